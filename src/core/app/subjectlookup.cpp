#include "app/subjectlookup.h"

#include "app/session.h"

namespace vz {

// Until the subject list files are read, the list in use holds no subject.
std::string subjectCodeOfName(Session &, const std::string &)
{
    return {};
}

std::optional<std::string> subjectNameOfCode(Session &, const std::string &)
{
    return std::nullopt;
}

} // namespace vz
