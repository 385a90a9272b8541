// Fuzzes the reader of "VoroZer.ini": any bytes read without a crash, and what is
// written from the result reads back to the same file.
#include "io/textfile.h"
#include "settings/settingscodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool writeBytes(const vz::ComRecord &com, std::string &bytes)
{
    return vz::encodeCp932Lines(vz::textsOf(vz::formatComLines(com)), bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    vz::ComRecord com = vz::defaultComRecord({"/data", "font", 9});
    const bool complete = vz::parseComLines(vz::decodeSettingsBytes(input), com).ok();
    std::string first;
    if (!writeBytes(com, first))
        return 0;
    vz::ComRecord again = vz::defaultComRecord({"/data", "font", 9});
    if (!vz::parseComLines(vz::decodeSettingsBytes(first), again).ok())
        std::abort(); // a written file must read
    std::string second;
    if (!writeBytes(again, second))
        std::abort();
    // After a complete read the corrections have run already, so nothing changes.
    if (complete && second != first)
        std::abort();
    vz::ComRecord third = vz::defaultComRecord({"/data", "font", 9});
    std::string last;
    if (!vz::parseComLines(vz::decodeSettingsBytes(second), third).ok() || !writeBytes(third, last) ||
        last != second)
        std::abort();
    return 0;
}
