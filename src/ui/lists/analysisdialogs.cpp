/*
 * Qt dialogs for choosing files, entering a date range, a search text, a choice from a numbered
 * list, and replace settings. Each dialog builds its widgets from a request or model object; after
 * it closes, the caller reads the result through answer(), text() or chosen(). DateRangeDialog and
 * ReplaceDialog override accept() to validate through their model and stay open when the check
 * fails. ReplaceDialog also writes the typed values back into its model first. The shared okCancel
 * helper puts the same button row under every dialog.
 */
#include "ui/lists/analysisdialogs.h"

#include "ui/app/contexthelp.h"
#include "ui/base/qtmeasurer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// OK and キャンセル (and ヘルプ when a topic is given) under a dialog.
QDialogButtonBox *okCancel(QDialog *dialog, const QString &helpCaption = {},
                           const std::function<void()> &help = {})
{
    // OK is the default button, so Enter accepts. A help button is added only when a callback is
    // given, and only then is helpCaption used.
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    if (help) {
        QPushButton *h = buttons->addButton(helpCaption, QDialogButtonBox::HelpRole);
        // The lambda holds its own copy of the callback, because `help` is a reference that does
        // not outlive this call.
        QObject::connect(h, &QPushButton::clicked, dialog, [help] { help(); });
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

FileSelectionDialog::FileSelectionDialog(const FileSelectionRequest &request, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(FileSelectionRequest::kCaption));
    setHelpTopic(this, FileSelectionRequest::kHelpTopic);
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    // In MultiSelection mode each click toggles one item, so several files can be picked without
    // modifier keys.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string &name : request.names)
        m_list->addItem(qs(name));
    layout->addWidget(m_list);
    m_depositOnly = new QCheckBox(qs(FileSelectionRequest::kDepositOnlyCaption), this);
    // The deposit-only box is shown only when the request offers it.
    m_depositOnly->setVisible(request.offersDepositOnly);
    layout->addWidget(m_depositOnly);
    // openHelp is checked when the button is clicked rather than when the dialog is built, so it
    // may be set after construction.
    layout->addWidget(okCancel(this, QStringLiteral("ヘルプ"), [this] {
        if (openHelp)
            openHelp(FileSelectionRequest::kHelpTopic);
    }));
    resize(360, 300);
}

FileSelectionAnswer FileSelectionDialog::answer() const
{
    FileSelectionAnswer a;
    // Indexes are pushed in list order, which is the order of request.names.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            a.chosen.push_back(i);
    // A hidden box counts as unchecked whatever its check state.
    a.depositOnly = !m_depositOnly->isHidden() && m_depositOnly->isChecked();
    return a;
}

DateRangeDialog::DateRangeDialog(const DateRangeDialogModel &model, Messages &messages, QWidget *parent)
    : QDialog(parent), m_model(model), m_messages(messages)
{
    setWindowTitle(qs(DateRangeDialogModel::kCaption));
    auto *grid = new QGridLayout(this);
    // The validator accepts digits only, including none. With setMaxLength(8), each box holds at
    // most eight digits.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_first = new QLineEdit(this);
    m_second = new QLineEdit(this);
    for (QLineEdit *box : {m_first, m_second}) {
        box->setValidator(digits);
        box->setMaxLength(8);
    }
    grid->addWidget(m_first, 0, 0);
    grid->addWidget(new QLabel(qs(DateRangeDialogModel::kFromLabel), this), 0, 1);
    grid->addWidget(m_second, 1, 0);
    grid->addWidget(new QLabel(qs(DateRangeDialogModel::kToLabel), this), 1, 1);
    grid->addWidget(new QLabel(qs(model.exampleTitle()), this), 2, 0, 1, 2);
    grid->addWidget(new QLabel(qs(model.firstExample()), this), 3, 0, 1, 2);
    grid->addWidget(new QLabel(qs(model.secondExample()), this), 4, 0, 1, 2);
    QDialogButtonBox *buttons = okCancel(this);
    grid->addWidget(buttons, 5, 0, 1, 2);
    // Enter in the first box goes to the second; in the second it presses OK.
    for (QPushButton *b : buttons->findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Enter in the first box only moves focus. Validation waits until the second box.
    connect(m_first, &QLineEdit::returnPressed, m_second, [this] { m_second->setFocus(); });
    // Enter in the second box goes through the accept() override, so the model's check still runs.
    connect(m_second, &QLineEdit::returnPressed, this, &DateRangeDialog::accept);
}

DateRangeAnswer DateRangeDialog::answer() const
{
    // The texts are returned raw, because accept() has already run the model's check on them.
    return DateRangeAnswer{u8(m_first->text()), u8(m_second->text())};
}

void DateRangeDialog::accept()
{
    // An empty message means the range passed. Otherwise the warning is shown and the dialog stays
    // open for correction.
    const std::string message = m_model.check(u8(m_first->text()), u8(m_second->text()));
    if (!message.empty()) {
        m_messages.warning(message);
        return;
    }
    QDialog::accept();
}

SearchTextDialog::SearchTextDialog(const SearchTextRequest &request, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(qs(SearchTextRequest::kCaption));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qs(SearchTextRequest::kPrompt), this));
    // The box starts with the request's previous text, so the last search can be repeated with OK.
    m_box = new QLineEdit(qs(request.text), this);
    m_box->setMinimumWidth(280);
    layout->addWidget(m_box);
    layout->addWidget(okCancel(this));
}

std::string SearchTextDialog::text() const
{
    return u8(m_box->text());
}

ListChoiceDialog::ListChoiceDialog(const ListChoiceRequest &request, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(qs(request.caption));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    // Items are shown numbered from 1, while chosen() returns the 0-based row.
    int number = 1;
    // The numbers start each line: padding them with spaces would follow the font the rest
    // of the line falls back to, and lines of kana and of kanji would not line up.
    for (const std::string &item : request.items)
        m_list->addItem(QStringLiteral("%1  %2").arg(number++).arg(qs(item)));
    // An out-of-range current index falls back to the first item. An empty list sets no current
    // row, so chosen() returns -1.
    if (m_list->count() > 0)
        m_list->setCurrentRow(request.current >= 0 && request.current < m_list->count() ? request.current
                                                                                        : 0);
    // Activating an item (double-click or Enter) closes the dialog as if OK were pressed.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(m_list);
    layout->addWidget(okCancel(this));
    resize(320, 400);
}

int ListChoiceDialog::chosen() const
{
    return m_list->currentRow();
}

ReplaceDialog::ReplaceDialog(ReplaceDialogModel &model, Messages &messages, QWidget *parent)
    : QDialog(parent), m_model(model), m_messages(messages)
{
    setWindowTitle(qs(model.caption()));
    setHelpTopic(this, model.helpTopic());
    auto *layout = new QVBoxLayout(this);
    const auto combo = [this](const std::vector<std::string> &history, const std::string &text) {
        auto *box = new QComboBox(this);
        box->setEditable(true);
        // With NoInsert, typed text is never added to the drop-down, so the history stays as the
        // model gave it.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The history is offered in a list; what is typed is never completed in place.
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseSensitive);
        for (const std::string &entry : history)
            box->addItem(qs(entry));
        // The edit text is set after the items are added, so the box shows the model's text rather
        // than the first history entry.
        box->setEditText(qs(text));
        box->setMinimumWidth(300);
        return box;
    };
    layout->addWidget(new QLabel(QStringLiteral("検索文字列"), this));
    m_search = combo(model.searchHistory, model.searchText);
    layout->addWidget(m_search);
    layout->addWidget(new QLabel(QStringLiteral("置換文字列"), this));
    m_replacement = combo(model.replaceHistory, model.replacementText);
    layout->addWidget(m_replacement);
    auto *start = new QGroupBox(QStringLiteral("置換開始位置"), this);
    auto *startLayout = new QVBoxLayout(start);
    m_fromCursor = new QRadioButton(QStringLiteral("カーソル位置から"), start);
    m_fromTop = new QRadioButton(QStringLiteral("ノートの先頭から"), start);
    (model.fromTop ? m_fromTop : m_fromCursor)->setChecked(true);
    startLayout->addWidget(m_fromCursor);
    startLayout->addWidget(m_fromTop);
    layout->addWidget(start);
    layout->addWidget(okCancel(this, QStringLiteral("ヘルプ(&H)"), [this] {
        if (openHelp)
            openHelp(m_model.helpTopic());
    }));
}

void ReplaceDialog::accept()
{
    // The values are written into the model before its accept(), so they remain in the model even
    // when the check fails and the dialog stays open.
    m_model.searchText = u8(m_search->currentText());
    m_model.replacementText = u8(m_replacement->currentText());
    m_model.fromTop = m_fromTop->isChecked();
    // A false result from the model keeps the dialog open. The model is given the Messages object
    // to report why.
    if (!m_model.accept(m_messages))
        return;
    QDialog::accept();
}

} // namespace vz::ui
