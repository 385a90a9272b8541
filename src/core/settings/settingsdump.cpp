#include "settings/settingsdump.h"

#include "settings/settingsformat.h"

namespace vz {

std::vector<std::string> dumpSettings(const SettingsRecords &records)
{
    // The fields as held, each value as the writer would put it on its line.
    SettingsLineWriter writer;
    const ComRecord &com = records.com;
    writer.prefix = "com.";
    visitComLines(com, writer);
    for (const OptionName &o : kComOptionNames)
        writer.lines.push_back(
            {writer.prefix + o.name, std::string(1, com.option(static_cast<ComOption>(o.position)))});
    for (const OptionName &o : kShowOptionNames)
        writer.lines.push_back(
            {writer.prefix + o.name, std::string(1, com.option(static_cast<ShowOption>(o.position)))});
    for (std::size_t i = 0; i < records.BookSettings.size(); ++i) {
        writer.prefix = "BookSettings[" + std::to_string(i) + "].";
        visitBookSlotLines(records.BookSettings[i], writer);
    }
    writer.prefix = "brec.";
    visitBankItemLines(records.brec, writer);
    for (std::size_t i = 0; i < records.AccountRecord.size(); ++i) {
        writer.prefix = "AccountRecord[" + std::to_string(i) + "].";
        visitAccountLines(records.AccountRecord[i], writer);
    }
    std::vector<std::string> out;
    out.reserve(writer.lines.size());
    for (const SettingsLine &l : writer.lines)
        out.push_back(l.name + "=" + l.text);
    return out;
}

} // namespace vz
