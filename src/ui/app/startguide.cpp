/*
 * Builds the non-modal start guide. Its list items carry a kind and a value in two data roles: the
 * fixed help topics always, and the settings pages and quick settings only when their actions are
 * set. openItem dispatches on that kind, and the settings items close the guide before their
 * action runs. The two check boxes start from the stored guide state; when the guide finishes they
 * go back into the record as '0', '1' or '2'. showBeside places the guide at the owner's right
 * and, unless the user asked for it, gives the keyboard back to the window that had it.
 */
#include "ui/app/startguide.h"

#include "settings/comrecord.h"
#include "ui/app/contexthelp.h"
#include "ui/base/screenfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vz::ui {

namespace {

// What a list item opens.
enum ItemKind { HelpTopic = 1, DetailedSettingsPage, QuickSettings };
// Each item stores its ItemKind under this role, and its topic number or sheet name under the next
// one.
constexpr int kKindRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;

struct Topic {
    const char *caption;
    int topic;
};

// The questions a beginner meets first, each with the page that answers it.
const Topic kTopics[] = {
    {"出納帳の入力のしかた（Enterキー・年月日）", 10006},
    {"メッセージが表示されたら", 10204},
    {"西暦と和暦、年次・月次・日次締め", 10083},
    {"入力モードと科目・摘要リストの表示", 10082},
    {"保存とバックアップ、バックアップからの復元", 10085},
    {"文字の大きさ・フォント", 10084},
    {"印刷がうまくいかない", 10094},
    {"新しいパソコンへの引越し", 10124},
    {"ユーザーサポート", 10003},
};

struct SettingsPage {
    const char *caption;
    const char *sheet;
};

const SettingsPage kSettingsPages[] = {
    {"詳細設定を開く（画面）", "InpSheet"},
    {"詳細設定を開く（画面と印刷）", "InitSheet1"},
    {"詳細設定を開く（フォント）", "FontSheet"},
};

} // namespace

StartGuide::StartGuide(Actions actions, char state, QWidget *parent)
    : QDialog(parent), m_actions(std::move(actions))
{
    setWindowTitle(QStringLiteral("スタートガイド"));
    setObjectName(QStringLiteral("StartGuide"));
    // The guide's own help page is the first topic's page.
    setHelpTopic(this, kTopics[0].topic);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("困った時の小さなヘルプ"), this);
    QFont big = heading->font();
    big.setBold(true);
    // The heading is bold and two points larger than the label's default font.
    big.setPointSize(big.pointSize() + 2);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("知りたい項目をダブルクリックして下さい。"), this));

    m_list = new QListWidget(this);
    auto add = [this](const QString &caption, int kind, const QVariant &value) {
        auto *item = new QListWidgetItem(caption, m_list);
        item->setData(kKindRole, kind);
        item->setData(kValueRole, value);
    };
    for (const Topic &t : kTopics)
        add(QString::fromUtf8(t.caption), HelpTopic, t.topic);
    // Settings items are added only when their action is set, which is why openItem can call those
    // actions without checking them.
    if (m_actions.openDetailedSettings)
        for (const SettingsPage &p : kSettingsPages)
            add(QString::fromUtf8(p.caption), DetailedSettingsPage, QString::fromLatin1(p.sheet));
    if (m_actions.openQuickSettings)
        add(QStringLiteral("簡単設定を開く"), QuickSettings, {});
    // Row 0 is always the first help topic, so 開く works before anything is clicked.
    m_list->setCurrentRow(0);
    layout->addWidget(m_list, 1);
    // Only a double click opens an item: Enter closes the guide (keyPressEvent).
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openItem(m_list->row(item)); });

    m_notThisRun = new QCheckBox(QStringLiteral("今回はもう表示しない"), this);
    m_never = new QCheckBox(QStringLiteral("今後は表示しない"), this);
    // Any state other than '1' or '2' leaves both boxes cleared. The boxes do not exclude each
    // other, and if both are ticked, chosenState gives '2'.
    m_notThisRun->setChecked(state == '1');
    m_never->setChecked(state == '2');
    layout->addWidget(m_notThisRun);
    layout->addWidget(m_never);

    auto *buttons = new QHBoxLayout;
    m_open = new QPushButton(QStringLiteral("開く"), this);
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    // No button is pressed by Enter: Enter closes the guide.
    m_open->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_open, &QPushButton::clicked, this, [this] { openItem(m_list->currentRow()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 420);
}

void StartGuide::keyPressEvent(QKeyEvent *event)
{
    // Enter accepts and Esc rejects, so finished fires either way; every other key gets QDialog's
    // usual handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void StartGuide::showBeside(QWidget *owner, bool asked)
{
    setWindowModality(Qt::NonModal);
    // Unless asked, the guide is shown without being activated, so typing goes on in the ledger.
    setAttribute(Qt::WA_ShowWithoutActivating, !asked);
    // The focus and the active window are noted before show(), so they can be restored below.
    QWidget *focus = asked ? nullptr : QApplication::focusWidget();
    QWidget *active = asked ? nullptr : QApplication::activeWindow();
    // The guide is placed only when it is not already visible, so an open guide stays where the
    // user moved it.
    if (owner && !isVisible()) {
        // At the owner's right edge, where it covers the least of the ledger.
        const QRect area = owner->geometry();
        // For an owner spanning x 0 to 999 and a guide 420 wide, x = 999 − 420 − 20 = 559, and y
        // is the owner's top plus 80. An owner narrower than the guide gives its own left edge
        // instead.
        move(std::max(area.left(), area.right() - width() - 20), area.top() + 80);
    }
    clampToScreen(this);
    show();
    if (asked) {
        raise();
        activateWindow();
        m_list->setFocus();
        return;
    }
    // A window system that activates every new window anyway: the keyboard goes back.
    if (active && active != this) {
        active->activateWindow();
        if (focus)
            focus->setFocus();
    }
}

StartGuide *StartGuide::open(QPointer<StartGuide> &guide, const Actions &actions, ComRecord &com,
                             QWidget *owner, bool asked)
{
    // A guide that is still open is reused. WA_DeleteOnClose deletes it when it closes, the
    // QPointer then turns null, and the next call builds a fresh guide from the stored state.
    if (!guide) {
        guide = new StartGuide(actions, com.startGuideState(), owner);
        guide->setAttribute(Qt::WA_DeleteOnClose);
        StartGuide *g = guide;
        // com is captured by reference, so the record must outlive the guide. finished fires on
        // accept and reject alike, so Enter, Esc, 閉じる and the window's close button all save the
        // boxes.
        connect(g, &QDialog::finished, g, [g, &com] { com.setStartGuideState(g->chosenState()); });
    }
    guide->showBeside(owner, asked);
    return guide;
}

bool otherWindowOpen(const QWidget *mainWindow)
{
    // Any popup menu or modal dialog counts, whichever window it belongs to.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return true;
    const QWidget *active = QApplication::activeWindow();
    // When no window of the program is active, as when another application has the focus, nothing
    // counts as open.
    return active && active != mainWindow;
}

void StartGuide::openItem(int row)
{
    QListWidgetItem *item = m_list->item(row);
    // A row out of range, such as -1 when there is no current row, does nothing.
    if (!item)
        return;
    switch (item->data(kKindRole).toInt()) {
    case HelpTopic:
        if (m_actions.openTopic)
            m_actions.openTopic(item->data(kValueRole).toInt());
        break;
    case DetailedSettingsPage:
        // Accepting first closes the guide and saves its boxes before the settings dialog appears.
        accept();
        m_actions.openDetailedSettings(item->data(kValueRole).toString());
        break;
    case QuickSettings:
        accept();
        m_actions.openQuickSettings();
        break;
    }
}

char StartGuide::chosenState() const
{
    // 'Never' takes precedence, so both boxes ticked give '2'.
    if (m_never->isChecked())
        return '2';
    if (m_notThisRun->isChecked())
        return '1';
    // Both boxes cleared: shown again when idle.
    return '0';
}

} // namespace vz::ui
