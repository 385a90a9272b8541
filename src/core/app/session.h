// The running program without its windows: start-up state, the settings records and
// the commands of the main window. The GUI, the batch tool's script runner and the
// tests all drive this one object.
#pragma once

#include "app/commandtable.h"
#include "app/platform.h"
#include "app/userinterface.h"
#include "calendar/clock.h"
#include "settings/settingsfiles.h"
#include "settings/startupsettings.h"

#include <memory>
#include <string>

namespace vz {

struct StartupOptions {
    std::string dataFolderOption; // --data-folder
    std::string bookArgument;     // the one positional argument, a book path
    std::string fontName;         // the main window's font (the system message font)
    int fontSize = 12;            // in points
};

class Session {
public:
    Session(Platform &platform, UserInterface &ui, Clock &clock);

    // Whether a command is built. Commands that are not built stay disabled.
    bool isAvailable(Cmd cmd) const;
    // Runs a command; false when it did not do its work (or is not built).
    bool execute(Cmd cmd);
    // The check state of a checkable or radio command.
    bool isChecked(Cmd cmd) const;

    // How Enter moves in the ledger (F7, F8, F9); not saved.
    enum class EnterMode { Right, Down, Stay };
    EnterMode enterMode = EnterMode::Right;

    Platform &platform() { return m_platform; }
    UserInterface &ui() { return m_ui; }
    Messages &messages() { return m_ui.messages(); }
    const Clock &clock() const { return m_clock; }

    // Start-up, in the order the main window goes through it. Each step does nothing
    // after a failed start-up (instError).
    // Creation: data folder, first-run test, "VoroZer.ini" and "NoteCom.ini", folders.
    bool create(const StartupOptions &options);
    // Showing: a first run's dialog and files, the version upgrade, "gKouza.txt".
    void show();
    // First activation of the main window.
    void firstActivation();
    // The one-second timer while the window is the active one.
    void tick();

    // Settings records of the run (global for the whole run).
    SettingsRecords &settings() { return m_startup.records; }
    ComRecord &com() { return m_startup.records.com; }
    SettingsFiles *settingsFiles() { return m_files.get(); }

    // Start-up state.
    std::string programFolder;   // the program's own data (samples, help)
    std::string dataFolder;
    bool gStart = true;
    bool instError = false;
    bool newSetup = false;
    int instFontSize = 0;        // size chosen in the first-run dialog, 0 when none
    int oldVersion = 0;          // `gVersion` as read
    char defo22 = '0';           // `MonthDayOnly` as read at start
    int NewEraBaseYear = 2018;
    int pixelsPerInch = 96;
    std::string nSamplePath, tSamplePath;
    bool closing = false;        // the window was asked to close

private:
    bool fail(const std::string &message);

    Platform &m_platform;
    StartupOptions m_options;
    StartupSettings m_startup;
    std::unique_ptr<SettingsFiles> m_files;
    UserInterface &m_ui;
    Clock &m_clock;
};

} // namespace vz
