// Fuzzes the reader of "BankItem.ini" at the versions that gate its lines: any bytes
// read without a crash, and what is written from the result reads back unchanged.
#include "io/textfile.h"
#include "settings/settingscodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const vz::SettingsText text = vz::decodeSettingsBytes(input);
    for (int version : {117, 139, vz::kSettingsVersion}) {
        vz::BankItemRecord brec;
        vz::parseBankItemLines(text, brec, version);
        std::string first;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBankItemLines(brec)), first))
            continue;
        vz::BankItemRecord again;
        if (!vz::parseBankItemLines(vz::decodeSettingsBytes(first), again, vz::kSettingsVersion).ok())
            std::abort();
        std::string second;
        if (!vz::encodeCp932Lines(vz::textsOf(vz::formatBankItemLines(again)), second) || second != first)
            std::abort();
    }
    return 0;
}
