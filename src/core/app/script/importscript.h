// The script verb of the import dialog: `statement ACTION` queues an action for the next
// dialog of 入出金明細の取り込み, which runs them in order when it opens.
#pragma once

#include <iosfwd>
#include <string>

namespace vz {

class DefaultUserInterface;
class Session;

// Queues `rest` (show, map FIELD N, take N on|off, subject N CODE [remember [TEXT]], ok,
// cancel). Returns the error text ("" when queued).
std::string statementScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out,
                                const std::string &rest);

} // namespace vz
