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
    startup.oldVersion = r.com.settingsVersion;
    startup.startMonthDayOnly = r.com.monthDayOnly();

    startup.bookSettingsRead = files.readBookSettings(r.BookSettings, startup.oldVersion, machine);
    if (startup.oldVersion < kUpgradeBelow && files.writeCom(r.com)) {
        files.writeBookSettings(r.BookSettings);
        startup.bankItemsReadOutcome = files.readBankItems(r.brec, startup.oldVersion);
        startup.bankItemsRead = true;
        files.writeBankItems(r.brec);
    }
    return startup;
}

void readSettingsAtShow(SettingsFiles &files, StartupSettings &startup)
{
    SettingsRecords &r = startup.records;
    r.com.settingsVersion = kSettingsVersion;
    if (startup.oldVersion < kUpgradeBelow)
        files.writeCom(r.com);
    startup.accountsRead = files.readAccounts(r.AccountRecord, r.com.dateStyle());
}

StartupSettings readSettingsAtStartup(SettingsFiles &files, const MachineDefaults &machine)
{
    StartupSettings startup = readSettingsAtCreation(files, machine);
    readSettingsAtShow(files, startup);
    return startup;
}

} // namespace vz
