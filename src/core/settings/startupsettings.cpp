/*
 * Reads the settings files in two start-up steps and, for files older than version 140, writes
 * them back in the current layout. The records start from machine defaults, so a missing or
 * failing file leaves those defaults in place. Each read's outcome is kept for the caller.
 */
#include "settings/startupsettings.h"

namespace vz {

namespace {
// Files older than this lack the price and quantity titles and are rewritten at start.
constexpr int kUpgradeBelow = 140;
} // namespace

StartupSettings readSettingsAtCreation(SettingsFiles &files, const MachineDefaults &machine)
{
    StartupSettings startup;
    startup.records = defaultSettingsRecords(machine);
    SettingsRecords &r = startup.records;

    startup.comRead = files.readCom(r.com, machine);
    startup.comMissing = startup.comRead.state == SettingsReadState::Missing;
    // Taken before any write, so both steps compare against the file's own version.
    startup.oldVersion = r.com.settingsVersion;
    startup.startMonthDayOnly = r.com.monthDayOnly();

    startup.bookSettingsRead = files.readBookSettings(r.bookSlots, startup.oldVersion, machine);
    // This short-circuits: when writeCom fails, the book settings are not written back and the
    // bank items are not read, so bankItemsRead stays false.
    if (startup.oldVersion < kUpgradeBelow && files.writeCom(r.com)) {
        files.writeBookSettings(r.bookSlots);
        startup.bankItemsReadOutcome = files.readBankItems(r.depositTitles, startup.oldVersion);
        startup.bankItemsRead = true;
        files.writeBankItems(r.depositTitles);
    }
    return startup;
}

void readSettingsAtShow(SettingsFiles &files, StartupSettings &startup)
{
    SettingsRecords &r = startup.records;
    // Set before the write so that the rewritten file carries the current version.
    r.com.settingsVersion = kSettingsVersion;
    if (startup.oldVersion < kUpgradeBelow)
        files.writeCom(r.com);
    // The accounts are read with the date style of the com record as read.
    startup.accountsRead = files.readAccounts(r.accounts, r.com.dateStyle());
}

StartupSettings readSettingsAtStartup(SettingsFiles &files, const MachineDefaults &machine)
{
    StartupSettings startup = readSettingsAtCreation(files, machine);
    readSettingsAtShow(files, startup);
    return startup;
}

} // namespace vz
