/*
 * Builds the first-run dialog from a FirstRunDialogModel. It has a disabled date-style box, a
 * closing unit choice whose explanation follows the button clicked, a fiscal start month, and
 * character sizes. A click on a size resizes the whole dialog's font at once. The model is copied
 * in, so the size handler and answer() look up points by button id on their own. answer() reads
 * the widgets' current states back into a FirstRunAnswer.
 */
#include "ui/app/firstrundialog.h"

#include "ui/app/contexthelp.h"
#include "ui/base/qtmeasurer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vz::ui {

FirstRunDialog::FirstRunDialog(const FirstRunDialogModel &model, const QFont &mainFont, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(qs(FirstRunDialogModel::kTitle));
    // F1: font and character size (詳細設定：フォント).
    setHelpTopic(this, 10084);
    QFont f = mainFont;
    // The dialog starts in the model's character size, not the main font's size.
    f.setPointSize(model.fontPoints);
    setFont(f);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    // The window takes the height its wrapped texts need at its width, also after the
    // character size changes; a window sized by its plain size hint cut the sample text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *dateBox = new QGroupBox(QStringLiteral("年月日の入力"), this);
    auto *dateLayout = new QVBoxLayout(dateBox);
    auto *era = new QRadioButton(QStringLiteral("和暦を使用する"), dateBox);
    auto *western = new QRadioButton(QStringLiteral("西暦を使用する"), dateBox);
    era->setChecked(true);
    dateLayout->addWidget(era);
    dateLayout->addWidget(western);
    dateLayout->addWidget(new QLabel(qs(firstRunDateStyleText(0)), dateBox));
    // Shown but disabled: answer() does not read this choice.
    dateBox->setEnabled(false);
    layout->addWidget(dateBox);

    auto *closingBox = new QGroupBox(QStringLiteral("合計、繰り越し"), this);
    auto *closingLayout = new QVBoxLayout(closingBox);
    m_closing = new QButtonGroup(this);
    auto *annual = new QRadioButton(QStringLiteral("年次締め"), closingBox);
    auto *monthly = new QRadioButton(QStringLiteral("月次締め"), closingBox);
    annual->setChecked(true);
    // Ids 0 and 1 are what answer() maps: 1 becomes monthly closing, anything else yearly.
    m_closing->addButton(annual, 0);
    m_closing->addButton(monthly, 1);
    closingLayout->addWidget(annual);
    closingLayout->addWidget(monthly);
    m_closingText = new QLabel(qs(firstRunClosingText(0)), closingBox);
    m_closingText->setWordWrap(true);
    closingLayout->addWidget(m_closingText);
    // setChecked above emits no idClicked, so the first text comes from firstRunClosingText(0)
    // when the label is made.
    connect(m_closing, &QButtonGroup::idClicked, this,
            [this](int id) { m_closingText->setText(qs(firstRunClosingText(id))); });
    layout->addWidget(closingBox);

    auto *yearBox = new QGroupBox(QStringLiteral("年度の始まり"), this);
    auto *yearLayout = new QHBoxLayout(yearBox);
    m_startMonth = new QComboBox(yearBox);
    for (int month = 1; month <= 12; ++month)
        m_startMonth->addItem(QStringLiteral("%1月").arg(month));
    // Index is month minus one; for example, a start month of 4 selects item 3, "4月".
    m_startMonth->setCurrentIndex(kDefaultFiscalStartMonth - 1);
    yearLayout->addWidget(m_startMonth);
    auto *yearText = new QLabel(QStringLiteral("新しい出納帳は、この月の１日から始まります。"), yearBox);
    yearText->setWordWrap(true);
    yearLayout->addWidget(yearText, 1);
    layout->addWidget(yearBox);

    auto *sizeBox = new QGroupBox(QStringLiteral("文字の大きさ"), this);
    sizeBox->setToolTip(
        QStringLiteral("「現在のサイズ」とは、あなたのマシンがいつも使っている文字の大きさです。"));
    auto *sizeLayout = new QVBoxLayout(sizeBox);
    m_sizes = new QButtonGroup(this);
    for (std::size_t i = 0; i < model.sizes.size(); ++i) {
        auto *button = new QRadioButton(qs(model.sizes[i].caption), sizeBox);
        // Button ids are indexes into model.sizes, which both the click handler and answer() use
        // to look up points.
        m_sizes->addButton(button, static_cast<int>(i));
        sizeLayout->addWidget(button);
        // If selectedSize matches no index, no size starts checked and answer() leaves fontPoints
        // as FirstRunAnswer gives it.
        if (static_cast<int>(i) == model.selectedSize)
            button->setChecked(true);
    }
    auto *sample = new QLabel(qs(model.sampleText), sizeBox);
    sample->setWordWrap(true);
    sizeLayout->addWidget(sample);
    connect(m_sizes, &QButtonGroup::idClicked, this, [this](int id) {
        // Setting the dialog's font re-lays it out; with SetFixedSize the window grows or shrinks
        // to the new text.
        QFont font = this->font();
        font.setPointSize(m_model.sizes[static_cast<std::size_t>(id)].points);
        setFont(font);
    });
    layout->addWidget(sizeBox);

    auto *note1 =
        new QLabel(QStringLiteral("『設定．．．オプション』で後からでも自由に変更できます。"), this);
    auto *note2 = new QLabel(QStringLiteral("ここでの設定は最初に表示されるサンプルで利用されます。"), this);
    layout->addWidget(note1);
    layout->addWidget(note2);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

FirstRunAnswer FirstRunDialog::answer() const
{
    FirstRunAnswer a;
    a.closingUnit = m_closing->checkedId() == 1 ? ClosingUnit::Month : ClosingUnit::Year;
    // Combo index 0..11 back to month 1..12.
    a.fiscalStartMonth = m_startMonth->currentIndex() + 1;
    // checkedId() is -1 while no size button is checked; then fontPoints stays unset.
    if (m_sizes->checkedId() >= 0)
        a.fontPoints = m_model.sizes[static_cast<std::size_t>(m_sizes->checkedId())].points;
    return a;
}

} // namespace vz::ui
