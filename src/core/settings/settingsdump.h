// A listing of every settings field as "record.field=value" (UTF-8), for the batch
// tool and for comparing records in tests. Option characters are listed by name too.
#pragma once

#include "settings/settingsrecords.h"

#include <string>
#include <vector>

namespace vz {

std::vector<std::string> dumpSettings(const SettingsRecords &records);

} // namespace vz
