// daxilo-cli settings: reads the four settings files as start-up does and lists every
// field as "record.field=value"; with --write writes all four back as the program
// does when it closes.
#include "cli.h"

#include "io/paths.h"
#include "settings/settingsdump.h"
#include "settings/startupsettings.h"

#include <cstdlib>
#include <iostream>

namespace {

// The batch tool has no window font; it takes the program's standard screen font.
constexpr const char *kCliFontName = "ＭＳ ゴシック";
constexpr int kCliFontSize = 12;
constexpr const char *kDataFolderVariable = "VOZIROD_DATA";

int runSettings(vz::cli::Context &context, const std::vector<std::string> &args)
{
    bool write = false;
    for (const std::string &a : args) {
        if (a == "--write") {
            write = true;
        } else {
            std::cerr << "usage: daxilo-cli [--data-folder DIR] settings [--write]\n";
            return 2;
        }
    }
    std::string folder = context.dataFolder;
    if (folder.empty()) {
        if (const char *fromEnvironment = std::getenv(kDataFolderVariable))
            folder = fromEnvironment;
    }
    if (folder.empty()) {
        std::cerr << "daxilo-cli: settings needs --data-folder DIR or " << kDataFolderVariable << "\n";
        return 2;
    }
    if (!vz::folderExists(folder)) {
        std::cerr << "daxilo-cli: data folder not found: " << folder << "\n";
        return 1;
    }

    vz::SettingsFiles files(folder, *context.messages);
    vz::StartupSettings startup = vz::readSettingsAtStartup(files, {folder, kCliFontName, kCliFontSize});
    vz::SettingsRecords &records = startup.records;
    bool failed = startup.anyReadFailed();
    // Start-up reads the deposit titles only when upgrading; the listing shows them always.
    if (!startup.bankItemsRead)
        failed = files.readBankItems(records.depositTitles, startup.oldVersion).failed() || failed;

    for (const std::string &line : vz::dumpSettings(records))
        std::cout << line << "\n";
    std::cout.flush();

    if (write) {
        bool written = files.writeCom(records.com);
        written = files.writeBookSettings(records.bookSlots) && written;
        written = files.writeBankItems(records.depositTitles) && written;
        written = files.writeAccounts(records.accounts) && written;
        failed = failed || !written;
    }
    return failed ? 1 : 0;
}

vz::cli::CliCommand reg("settings",
                        "settings [--write] - list every settings field; --write writes the four files back",
                        &runSettings);

} // namespace
