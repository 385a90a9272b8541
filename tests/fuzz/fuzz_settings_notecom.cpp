// Fuzzes the reader of "NoteCom.ini" at the versions that gate its lines: any bytes
// read without a crash, and what is written from the result reads back unchanged.
#include "io/textfile.h"
#include "settings/settingscodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <unordered_set>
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
    // The slots of a missing file, made once: every reading starts from a copy.
    static const vz::BookSlots defaults = vz::defaultBookSettings({"/data", "font", 9});
    // Many inputs read alike (a reading that stops early leaves the same slots): the round
    // trip depends only on the lines written, so each set of lines is checked once per run.
    static std::unordered_set<std::size_t> checked;
    for (int version : tried) {
        vz::BookSlots slots = defaults;
        vz::parseBookSettingsLines(text, slots, version);
        std::vector<std::string> lines = vz::textsOf(vz::formatBookSettingsLines(slots));
        std::size_t key = lines.size();
        for (const std::string &line : lines)
            key = key * 1099511628211u ^ std::hash<std::string>{}(line);
        if (!checked.insert(key).second)
            continue;
        std::string first;
        if (!vz::encodeCp932Lines(lines, first))
            continue;
        vz::BookSlots again;
        if (!vz::parseBookSettingsLines(vz::decodeSettingsBytes(first), again, vz::kSettingsVersion).ok())
            std::abort();
        // Written again, the file is the same (compared as text: the encoding is the same).
        if (vz::textsOf(vz::formatBookSettingsLines(again)) != lines)
            std::abort();
    }
    return 0;
}
