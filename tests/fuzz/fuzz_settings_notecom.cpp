// Fuzzes the reader of "NoteCom.ini" at the versions that gate its lines: any bytes
// read without a crash, and what is written from the result reads back unchanged.
#include "io/textfile.h"
#include "settings/settingscodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const vz::SettingsText text = vz::decodeSettingsBytes(input);
    const int versions[] = {117, 139, vz::kSettingsVersion};
#ifdef VZ_FUZZ_ONE_READING
    // The fuzzer reads an input at one version, chosen by its size, and so tries three
    // times the inputs a second; the replay of the seeds reads each at every version.
    const std::span<const int> tried(versions + size % 3, 1);
#else
    const std::span<const int> tried(versions);
#endif
    std::vector<std::string> checked; // the versions often read alike: check each file once
    for (int version : tried) {
        vz::BookSlots slots = vz::defaultBookSettings({"/data", "font", 9});
        vz::parseBookSettingsLines(text, slots, version);
        std::string first;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBookSettingsLines(slots)), first))
            continue;
        if (std::find(checked.begin(), checked.end(), first) != checked.end())
            continue;
        checked.push_back(first);
        vz::BookSlots again;
        if (!vz::parseBookSettingsLines(vz::decodeSettingsBytes(first), again, vz::kSettingsVersion).ok())
            std::abort();
        std::string second;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBookSettingsLines(again)), second) || second != first)
            std::abort();
    }
    return 0;
}
