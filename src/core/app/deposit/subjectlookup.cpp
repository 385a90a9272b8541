/*
 * Looks subjects up in the list in use under the session's list settings: a name gives the first
 * matching row's code, and a code gives its name.
 */
#include "app/deposit/subjectlookup.h"

#include "app/analysis/listcommands.h"
#include "app/session/session.h"
#include "lists/codelist.h"

namespace vz {

std::string subjectCodeOfName(Session &s, const std::string &name)
{
    // An empty name returns "" without asking the list.
    if (name.empty())
        return {};
    PickerList &list = s.codeLists.inUse(ListKind::Subject, listSettings(s), s.messages());
    const ListRow *row = firstWithName(list, name);
    return row ? row->code : std::string();
}

std::optional<std::string> subjectNameOfCode(Session &s, const std::string &code)
{
    const ListRow *row = subjectWithCode(s.codeLists, listSettings(s), s.messages(), code);
    if (!row)
        return std::nullopt;
    return row->name;
}

} // namespace vz
