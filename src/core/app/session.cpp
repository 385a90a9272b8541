/*
 * Reports which main-window commands are available or checked, and runs them. Only Exit, About and
 * the three Enter-mode commands are available or carried out; any other command is reported
 * unavailable and execute returns false for it.
 */
#include "app/session.h"

namespace vz {

Session::Session(Platform &platform, UserInterface &ui, Clock &clock)
    : m_platform(platform), m_ui(ui), m_clock(clock)
{
}

bool Session::isAvailable(Cmd cmd) const
{
    switch (cmd) {
    case Cmd::Exit:
    case Cmd::About:
    case Cmd::EnterRight:
    case Cmd::EnterDown:
    case Cmd::EnterStay:
        return true;
    default:
        return false;
    }
}

bool Session::isChecked(Cmd cmd) const
{
    switch (cmd) {
    case Cmd::EnterRight:
        return enterMode == EnterMode::Right;
    case Cmd::EnterDown:
        return enterMode == EnterMode::Down;
    case Cmd::EnterStay:
        return enterMode == EnterMode::Stay;
    // ShowCash reads as checked even though it is not available.
    case Cmd::ShowCash:
        return true;
    default:
        return false;
    }
}

bool Session::execute(Cmd cmd)
{
    // After a failed start-up, Exit is the only command that still runs.
    if (instError && cmd != Cmd::Exit)
        return false;
    switch (cmd) {
    case Cmd::Exit:
        m_ui.closeMainWindow();
        return true;
    case Cmd::About:
        m_ui.showAbout();
        return true;
    case Cmd::EnterRight:
        enterMode = EnterMode::Right;
        return true;
    case Cmd::EnterDown:
        enterMode = EnterMode::Down;
        return true;
    case Cmd::EnterStay:
        enterMode = EnterMode::Stay;
        return true;
    default:
        return false;
    }
}

} // namespace vz
