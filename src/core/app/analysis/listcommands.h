// The code lists in the main window: the pickers of the ledger, code entry on Enter, the
// list editors, 科目コード自動入力 and 摘要リストへの追加登録.
#pragma once

#include "lists/codelist.h"

#include <optional>
#include <string>

namespace vz {

class Session;
class BookDocument;
struct SettingsRecords;

// Where the lists in use come from now (settings and the open book's type).
ListSettings listSettings(Session &s);
// The same for a document of its own under the settings of a data folder.
ListSettings listSettingsOf(const BookDocument &doc, const SettingsRecords &settings,
                            const std::string &dataFolder);
// Reads the list in use when needed (messages shown) and returns it.
PickerList &listInUse(Session &s, ListKind kind);
// A picker shown over the list in use, read again for the showing; the choice written back.
std::optional<ListChoice> showListPicker(Session &s, ListKind kind);
// Enter in the ledger at (row, column) after the cell was committed: the subject code, the
// subject number and the description code; true when the line changed.
bool enterListCode(Session &s, int row, int column);

} // namespace vz
