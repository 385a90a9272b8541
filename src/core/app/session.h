// The running program without its windows: start-up state, the settings records and
// the commands of the main window. The GUI, the batch tool's script runner and the
// tests all drive this one object.
#pragma once

#include "app/commandtable.h"
#include "app/platform.h"
#include "app/userinterface.h"
#include "calendar/clock.h"

#include <string>

namespace vz {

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

    // Start-up state.
    std::string programFolder;
    std::string dataFolder;
    bool gStart = true;
    bool instError = false;
    bool newSetup = false;
    int instFontSize = 0;

private:
    Platform &m_platform;
    UserInterface &m_ui;
    Clock &m_clock;
};

} // namespace vz
