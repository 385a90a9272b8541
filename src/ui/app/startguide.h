// StartGuide: スタートガイド, "困った時の小さなヘルプ": a list of help topics that open
// their pages, optionally pages of the settings dialogs, and the boxes that tick the
// guide off for this run or for good (`StartGuideState` '1' or '2'). It is not modal: the
// idle timer shows it beside the ledger, which keeps the keyboard.
#pragma once

#include <QDialog>

#include <QPointer>

#include <functional>

class QCheckBox;
class QKeyEvent;
class QListWidget;
class QPushButton;

namespace vz {
struct ComRecord;
}

namespace vz::ui {

class StartGuide : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int topic)> openTopic;
        // A page of the detailed settings ("InpSheet", "InitSheet1", "PaperSheet",
        // "PrintSheet", "FontSheet"); the item is offered only when set.
        std::function<void(const QString &sheet)> openDetailedSettings;
        // The quick settings; offered only when set.
        std::function<void()> openQuickSettings;
    };

    // state: `StartGuideState` as it stands ('0' shown when idle, '1' not this run, '2' never).
    StartGuide(Actions actions, char state, QWidget *parent = nullptr);

    // `StartGuideState` after the window closed.
    char chosenState() const;
    QListWidget *list() const { return m_list; }
    QCheckBox *notThisRunBox() const { return m_notThisRun; }
    QCheckBox *neverBox() const { return m_never; }
    QPushButton *openButton() const { return m_open; }
    // Opens the list item at `row`, as a double click or 開く does.
    void openItem(int row);

    // Shows the guide beside `owner`. Unless `asked` (chosen from the help menu) it appears
    // without taking the keyboard: typing goes on into the window that had it.
    void showBeside(QWidget *owner, bool asked);

    // Opens the main window's guide, or brings back the one that is open; the boxes start
    // from `StartGuideState` and go back into it when the guide closes.
    static StartGuide *open(QPointer<StartGuide> &guide, const Actions &actions, ComRecord &com,
                            QWidget *owner, bool asked);

protected:
    // Enter and Esc close the guide wherever its focus is; neither opens a page.
    void keyPressEvent(QKeyEvent *event) override;

private:
    Actions m_actions;
    QListWidget *m_list = nullptr;
    QCheckBox *m_notThisRun = nullptr;
    QCheckBox *m_never = nullptr;
    QPushButton *m_open = nullptr;
};

// A menu, a modal dialog (a message, a picker) or another window of the program is open
// over the main window: its idle seconds do not count.
bool otherWindowOpen(const QWidget *mainWindow);

} // namespace vz::ui
