/*
 * Queues the actions of "statement" lines and plays them on the statement-import dialog's model
 * once that dialog opens. statementScriptVerb checks only the first word, installs a driver on the
 * interface the first time, and appends the whole line to ui.statementActions. When the dialog
 * calls the driver, runActions takes the queued lines in order until ok, cancel or the end of the
 * queue, then drops what is left.
 */
#include "app/script/importscript.h"

#include "app/deposit/importcommands.h"
#include "app/session/userinterface.h"
#include "base/text.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <sstream>

namespace vz {

namespace {

// Runs the queued actions against the dialog's model; false for cancel.
bool runActions(StatementImportModel &model, std::ostream &out, std::deque<std::string> &actions)
{
    // With neither ok nor cancel queued, the dialog is accepted once the queue runs dry.
    bool accepted = true;
    while (!actions.empty()) {
        const std::string action = actions.front();
        actions.pop_front();
        // Each action is read word by word; a first word none of the branches below knows is
        // passed over.
        std::istringstream in(action);
        std::string word;
        in >> word;
        if (word == "ok")
            break;
        if (word == "cancel") {
            accepted = false;
            break;
        }
        if (word == "show") {
            out << importListing(model);
        } else if (word == "columns") {
            for (const std::string &c : model.columnCaptions())
                out << c << "\n";
        } else if (word == "map") {
            std::string field;
            int n = 0;
            in >> field >> n;
            // Changes are made on a copy of the mapping and handed back whole through setMapping.
            // Numbers in the script count from 1: "map first 3" sets the first data row to index
            // 2.
            StatementMapping m = model.mapping;
            if (field == "first")
                m.firstDataRow = n - 1;
            // A field may be named by its caption, by the number of its MappingField, or by one of
            // the English names below, each standing for the kMappingFields entry in the same
            // position.
            for (MappingField f : kMappingFields)
                if (field == mappingFieldCaption(f) || field == std::to_string(static_cast<int>(f)))
                    mappingColumn(m, f) = n - 1;
            static const char *const kNames[] = {"date",    "description", "memo",   "withdrawal",
                                                 "deposit", "amount",      "balance"};
            for (std::size_t k = 0; k < std::size(kNames); ++k)
                if (field == kNames[k])
                    mappingColumn(m, kMappingFields[k]) = n - 1;
            model.setMapping(m);
        } else if (word == "take") {
            std::size_t n = 0;
            std::string onOff;
            in >> n >> onOff;
            // Row numbers count from 1, and a zero or missing number is refused; any word but
            // "off", or none, turns taking on.
            if (n < 1 || !model.setTake(n - 1, onOff != "off"))
                out << "(refused)\n";
        } else if (word == "subject") {
            std::size_t n = 0;
            std::string code, remember;
            in >> n >> code >> remember;
            std::string text;
            std::getline(in, text);
            std::string name;
            for (const auto &[c, nm] : model.subjects)
                if (c == code) {
                    name = nm;
                    break;
                }
            // The code must be "-" or one of the model's subject codes, whose name is looked up;
            // "-" then clears the line's subject.
            if (n < 1 || n > model.lines.size() || (name.empty() && code != "-")) {
                out << "(refused)\n";
                continue;
            }
            if (code == "-")
                code.clear();
            // Only the exact word "remember" is stored as remembering; the rest of the line,
            // trimmed, is the text.
            model.setSubject(n - 1, code, name, remember == "remember", trimSpaces(text));
        }
    }
    // Actions queued after an ok or cancel are dropped, not kept for a later dialog.
    actions.clear();
    return accepted;
}

} // namespace

std::string statementScriptVerb(Session &, DefaultUserInterface &ui, std::ostream &out,
                                const std::string &rest)
{
    const std::string action = trimSpaces(rest);
    std::istringstream in(action);
    std::string word;
    in >> word;
    static const char *const kWords[] = {"show", "columns", "map", "take", "subject", "ok", "cancel"};
    // Only the first word is checked here; the arguments are read when the dialog plays the
    // action.
    if (std::find(std::begin(kWords), std::end(kWords), word) == std::end(kWords))
        return "statement takes show, columns, map FIELD N, take N on|off, subject N CODE [remember [TEXT]], "
               "ok or cancel";
    // The driver is installed once and holds the interface and output stream of that first line;
    // later lines only add to the queue it reads.
    if (!ui.statementImportDriver)
        ui.statementImportDriver = [&ui, &out](StatementImportModel &model) {
            return runActions(model, out, ui.statementActions);
        };
    ui.statementActions.push_back(action);
    return {};
}

} // namespace vz
