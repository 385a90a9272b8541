// Fuzzes the reader of "gKouza.txt", whose records gate their own last line: any
// bytes read without a crash, and what is written from the result reads back unchanged.
#include "io/textfile.h"
#include "settings/settingscodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const vz::SettingsText text = vz::decodeSettingsBytes(input);
    std::vector<std::string> checked; // the readings often agree: check each file once
    for (vz::DateStyle dateStyle : {vz::DateStyle::Western, vz::DateStyle::Era}) {
        vz::BankAccounts accounts;
        vz::parseAccountLines(text, accounts, dateStyle);
        std::string first;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatAccountLines(accounts)), first))
            continue;
        if (std::find(checked.begin(), checked.end(), first) != checked.end())
            continue;
        checked.push_back(first);
        vz::BankAccounts again;
        if (!vz::parseAccountLines(vz::decodeSettingsBytes(first), again, dateStyle).ok())
            std::abort();
        std::string second;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatAccountLines(again)), second) || second != first)
            std::abort();
    }
    return 0;
}
