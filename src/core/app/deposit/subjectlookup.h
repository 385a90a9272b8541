// The subject list in use, as the deposit commands and the account editor ask it.
#pragma once

#include <optional>
#include <string>

namespace vz {

class Session;

// The code of the first subject with this name; "" when the list has none.
std::string subjectCodeOfName(Session &s, const std::string &name);
// The name of the subject with exactly this code; nullopt when the list has none.
std::optional<std::string> subjectNameOfCode(Session &s, const std::string &code);

} // namespace vz
