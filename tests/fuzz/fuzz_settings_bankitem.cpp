// Fuzzes the reader of "BankItem.ini" at the versions that gate its lines: any bytes
// read without a crash, and what is written from the result reads back unchanged.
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
    for (int version : {117, 139, vz::kSettingsVersion}) {
        vz::BankItemRecord brec;
        vz::parseBankItemLines(text, brec, version);
        std::string first;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBankItemLines(brec)), first))
            continue;
        if (std::find(checked.begin(), checked.end(), first) != checked.end())
            continue;
        checked.push_back(first);
        vz::BankItemRecord again;
        if (!vz::parseBankItemLines(vz::decodeSettingsBytes(first), again, vz::kSettingsVersion).ok())
            std::abort();
        std::string second;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBankItemLines(again)), second) || second != first)
            std::abort();
    }
    return 0;
}
