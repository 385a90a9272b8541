// TStartGuide: スタートガイド, "困った時の小さなヘルプ": a list of help topics that open
// their pages, optionally pages of the settings dialogs, and the boxes that tick the
// guide off for this run or for good (`StartGuideState` '1' or '2').
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;

namespace vz::ui {

class TStartGuide : public QDialog {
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
    TStartGuide(Actions actions, char state, QWidget *parent = nullptr);

    // `StartGuideState` after the window closed.
    char chosenState() const;
    QListWidget *list() const { return m_list; }
    QCheckBox *notThisRunBox() const { return m_notThisRun; }
    QCheckBox *neverBox() const { return m_never; }
    // Opens the list item at `row`, as a double click or Enter does.
    void openItem(int row);

private:
    Actions m_actions;
    QListWidget *m_list = nullptr;
    QCheckBox *m_notThisRun = nullptr;
    QCheckBox *m_never = nullptr;
};

} // namespace vz::ui
