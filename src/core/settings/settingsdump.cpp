/*
 * Runs the same visit functions as the file writers over every record, without stamping versions,
 * adds one line for each named option character, and joins each line's name and text with "=".
 */
#include "settings/settingsdump.h"

#include "settings/settingsformat.h"

namespace vz {

std::vector<std::string> dumpSettings(const SettingsRecords &records)
{
    // The fields as held, each value as the writer would put it on its line.
    SettingsLineWriter writer;
    const ComRecord &com = records.com;
    writer.record = "com";
    visitComLines(com, writer);
    // Option characters go in as extra com lines with index -1, each read at the position its name
    // gives.
    for (const OptionName &o : kComOptionNames)
        writer.lines.push_back(
            {{"com", -1, o.name}, std::string(1, com.option(static_cast<ComOption>(o.position)))});
    for (const OptionName &o : kShowOptionNames)
        writer.lines.push_back(
            {{"com", -1, o.name}, std::string(1, com.option(static_cast<ShowOption>(o.position)))});
    writer.record = "BookSettings";
    for (std::size_t i = 0; i < records.bookSlots.size(); ++i) {
        writer.index = static_cast<int>(i);
        visitBookSlotLines(records.bookSlots[i], writer);
    }
    writer.record = "brec";
    // The index is reset to -1 because the book-slot loop left it at the last slot.
    writer.index = -1;
    visitBankItemLines(records.depositTitles, writer);
    writer.record = "AccountRecord";
    for (std::size_t i = 0; i < records.accounts.size(); ++i) {
        writer.index = static_cast<int>(i);
        visitAccountLines(records.accounts[i], writer);
    }
    std::vector<std::string> out;
    out.reserve(writer.lines.size());
    for (const SettingsLine &l : writer.lines)
        out.push_back(l.name.text() + "=" + l.text);
    return out;
}

} // namespace vz
