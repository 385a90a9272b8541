// The account editor's window without its widgets: the editor model with the commands of
// its menus (saving the account table with the books of new and dropped accounts, the
// rename with its book file, closing). The Qt dialog and the script runner drive it.
#pragma once

#include "deposit/accounteditor.h"

#include <string>

namespace vz {

class Session;

class AccountEditorWindow {
public:
    explicit AccountEditorWindow(Session &s);

    AccountEditor &editor() { return m_editor; }
    // The selection of the grid (rows and columns, top <= bottom).
    int selectionTop = 1, selectionLeft = 1, selectionBottom = 1, selectionRight = 1;

    // A menu command by its caption without "(&X)"; false when it did nothing or is unknown.
    bool command(const std::string &caption);
    // Whether a menu command is enabled now.
    bool isEnabled(const std::string &caption) const;
    // Saves the table (上書き保存 when fromMenu: with the duplicate check and "保存しました。").
    bool save(bool fromMenu);
    // Closing: the rename guard and the changed question; true when the window may close.
    bool requestClose();
    bool closed = false;
    // A choice for 科目リスト表示 given beforehand (the script runner); else the picker is shown.
    std::string pickedCode, pickedName;

private:
    bool confirmRename();
    Session &m_session;
    AccountEditor m_editor;
};

} // namespace vz
