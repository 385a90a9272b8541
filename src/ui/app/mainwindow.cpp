#include "ui/app/mainwindow.h"

#include "app/session.h"
#include "ui/base/qtmeasurer.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// Short texts of the main toolbar's buttons; the hints carry the full names.
const char *toolText(Cmd cmd)
{
    switch (cmd) {
    case Cmd::FileNew: return "新規";
    case Cmd::FileOpen: return "開く";
    case Cmd::FileSave: return "保存";
    case Cmd::Print: return "印刷";
    case Cmd::PrintPreview: return "ﾌﾟﾚﾋﾞｭｰ";
    case Cmd::EditCut: return "切取";
    case Cmd::EditCopy: return "ｺﾋﾟｰ";
    case Cmd::EditPaste: return "貼付";
    case Cmd::EditUndo: return "戻す";
    case Cmd::JumpFirst: return "先頭";
    case Cmd::JumpLast: return "最終";
    case Cmd::StartScreen: return "初期";
    case Cmd::EnterRight: return "→";
    case Cmd::EnterDown: return "↓";
    case Cmd::EnterStay: return "・";
    case Cmd::ShowCash: return "現金";
    case Cmd::ShowDeposit: return "預金";
    case Cmd::DepositIn: return "預入";
    case Cmd::DepositOut: return "払戻";
    case Cmd::DepositLine: return "指定";
    default: return "";
    }
}

} // namespace

TForm1::TForm1(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("vozirOD"));
    buildMenus();
    buildToolBars();

    m_gridArea = new QWidget(this);
    auto *layout = new QVBoxLayout(m_gridArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(m_gridArea);
    updateCommandStates();
}

void TForm1::buildMenus()
{
    QActionGroup *enterModes = new QActionGroup(this);
    QActionGroup *bookKinds = new QActionGroup(this);
    for (const Menu &menu : mainMenus()) {
        QMenu *m = menuBar()->addMenu(qs(menu.caption));
        for (const MenuItem &item : menu.items) {
            if (item.cmd == Cmd::None) {
                m->addSeparator();
                continue;
            }
            QAction *a = m->addAction(qs(item.caption));
            a->setObjectName(QStringLiteral("cmd%1").arg(static_cast<int>(item.cmd)));
            if (*item.shortcut) {
                a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                // The window's shortcuts win over the grid's own Ctrl+A/C/V/X.
                a->setShortcutContext(Qt::WindowShortcut);
            }
            if (item.flags & (CheckableCommand | RadioCommand))
                a->setCheckable(true);
            if (item.flags & HiddenCommand)
                a->setVisible(false);
            if (item.cmd == Cmd::EnterRight || item.cmd == Cmd::EnterDown || item.cmd == Cmd::EnterStay)
                enterModes->addAction(a);
            if (item.cmd == Cmd::ShowCash || item.cmd == Cmd::ShowDeposit)
                bookKinds->addAction(a);
            // History entries have no caption until a book is remembered.
            if (!*item.caption)
                a->setVisible(false);
            const Cmd cmd = item.cmd;
            connect(a, &QAction::triggered, this, [this, cmd] { run(cmd); });
            m_actions.insert(static_cast<int>(cmd), a);
        }
    }
    if (QAction *a = action(Cmd::EnterRight))
        a->setChecked(true);
    if (QAction *a = action(Cmd::ShowCash))
        a->setChecked(true);
}

void TForm1::buildToolBars()
{
    m_toolBar1 = addToolBar(QStringLiteral("標準"));
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar1->setMovable(false);
    for (const ToolButton &b : mainToolButtons()) {
        // Toolbar buttons share the menu's actions, so both always agree.
        QAction *a = action(b.cmd);
        if (!a)
            continue;
        auto *button = new QAction(qs(toolText(b.cmd)), this);
        button->setToolTip(qs(b.hint));
        button->setCheckable(a->isCheckable());
        connect(button, &QAction::triggered, a, &QAction::trigger);
        connect(a, &QAction::changed, button, [a, button] {
            button->setEnabled(a->isEnabled());
            button->setChecked(a->isChecked());
        });
        button->setEnabled(a->isEnabled());
        button->setChecked(a->isChecked());
        m_toolBar1->addAction(button);
        if (b.cmd == Cmd::StartScreen || b.cmd == Cmd::EditUndo || b.cmd == Cmd::PrintPreview)
            m_toolBar1->addSeparator();
        if (b.cmd == Cmd::EnterStay) {
            m_toolBar1->addSeparator();
            m_pageLabel = new QLabel(QStringLiteral("Page:1"), this);
            m_maxLabel = new QLabel(QStringLiteral("Max:0"), this);
            m_pageLabel->setMinimumWidth(70);
            m_maxLabel->setMinimumWidth(80);
            m_toolBar1->addWidget(m_pageLabel);
            m_toolBar1->addWidget(m_maxLabel);
            m_toolBar1->addSeparator();
        }
    }
    m_toolBar1->addSeparator();
    m_accountBox = new QComboBox(this);
    m_accountBox->setToolTip(QStringLiteral("預金口座名"));
    m_accountBox->setMinimumContentsLength(10);
    m_toolBar1->addWidget(m_accountBox);
    m_depositKindBox = new QComboBox(this);
    m_depositKindBox->setToolTip(QStringLiteral("預金種類"));
    m_depositKindBox->addItems({QStringLiteral("普通預金"), QStringLiteral("当座預金"), QStringLiteral("定期預金")});
    m_toolBar1->addWidget(m_depositKindBox);

    addToolBarBreak();
    m_toolBar2 = addToolBar(QStringLiteral("年"));
    m_toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar2->setMovable(false);
    m_eraBox = new QComboBox(this);
    m_eraBox->addItems({QStringLiteral("平成"), QStringLiteral("令和")});
    m_eraBox->setCurrentIndex(-1);
    m_toolBar2->addWidget(m_eraBox);
    m_yearBox = new QLineEdit(this);
    m_yearBox->setMaximumWidth(60);
    m_toolBar2->addWidget(m_yearBox);
    m_toolBar2->addWidget(new QLabel(QStringLiteral("年 "), this));
    m_titleLabel = new QLabel(this);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setMinimumWidth(240);
    m_toolBar2->addWidget(m_titleLabel);
    m_toolBar2->addSeparator();
    m_gridStyleBox = new QComboBox(this);
    m_gridStyleBox->addItems(
        {QStringLiteral("標準タイプ"), QStringLiteral("OS依存タイプ"), QStringLiteral("グラデーション")});
    m_gridStyleBox->setCurrentIndex(2);
    m_toolBar2->addWidget(m_gridStyleBox);
}

void TForm1::updateCommandStates()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const Cmd cmd = static_cast<Cmd>(it.key());
        // Modes and views whose commands come later still show their state.
        it.value()->setEnabled(m_session.isAvailable(cmd));
        if (it.value()->isCheckable())
            it.value()->setChecked(m_session.isChecked(cmd));
    }
}

void TForm1::run(Cmd cmd)
{
    m_session.execute(cmd);
    updateCommandStates();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
}

} // namespace vz::ui
