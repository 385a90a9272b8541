// Which commands of the main window are enabled, by the state of the open book: the view
// it shows, the current column, the kind of book, the undo snapshot and the closing unit.
// The window evaluates them when a menu opens, at the first activation and after switching
// books; the command layer checks them before running a command.
#pragma once

#include "app/commandtable.h"
#include "ledger/bookdocument.h"
#include "settings/comrecord.h"

#include <optional>

namespace vz {

class Session;

struct EnablingState {
    bool deposit = false;         // a deposit book is shown
    int column = 1;               // the current column of the ledger
    BookView view = BookView::None;
    bool undoExists = false;      // an undo snapshot is held
    char closingUnit = '0';       // `ClosingUnit`
};

EnablingState enablingState(Session &s);
EnablingState enablingState(const BookDocument &book, const ComRecord &com);

// What the rules say of a command: nullopt when they say nothing about it.
std::optional<bool> ruleEnables(Cmd cmd, const EnablingState &state);
// The command is built, its own condition holds and the rules allow it.
bool commandEnabled(Session &s, Cmd cmd);

} // namespace vz
