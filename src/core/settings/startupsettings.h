// Reading the settings files at start-up, in the order start-up needs them, with the
// upgrade of files written before version 140.
#pragma once

#include "settings/machinedefaults.h"
#include "settings/settingsfiles.h"
#include "settings/settingsrecords.h"

namespace vz {

struct StartupSettings {
    SettingsRecords records;
    int oldVersion = kSettingsVersion; // `settingsVersion` as read from "VoroZer.ini"
    bool startMonthDayOnly = false;    // `MonthDayOnly` as read, restored at exit without a book save
    bool comMissing = false;           // "VoroZer.ini" did not exist (a first run)
    bool bankItemsRead = false;        // "BankItem.ini" was read (only when upgrading)
    SettingsReadOutcome comRead;
    SettingsReadOutcome bookSettingsRead;
    SettingsReadOutcome bankItemsReadOutcome;
    SettingsReadOutcome accountsRead;

    bool anyReadFailed() const
    {
        return comRead.failed() || bookSettingsRead.failed() || bankItemsReadOutcome.failed() ||
               accountsRead.failed();
    }
};

// While the main window is created: "VoroZer.ini" (defaults written when missing),
// then "NoteCom.ini". Files written before version 140 are upgraded: "VoroZer.ini" is
// written with the current version first, then "NoteCom.ini" is written back and
// "BankItem.ini" read and written back (skipped when "VoroZer.ini" cannot be written,
// so the three files keep one layout).
StartupSettings readSettingsAtCreation(SettingsFiles &files, const MachineDefaults &machine);

// While the main window is shown, after a first run has put its files in place:
// `settingsVersion` becomes the current version, "VoroZer.ini" is written when it was older
// than 140, and "gKouza.txt" is read (created with the sample accounts when missing).
void readSettingsAtShow(SettingsFiles &files, StartupSettings &startup);

// Both steps in a row (for callers with no first run between them).
StartupSettings readSettingsAtStartup(SettingsFiles &files, const MachineDefaults &machine);

} // namespace vz
