// The main window's one-second timer: the idle and elapsed counters behind the automatic
// backup and the start guide, and what resets them.
#pragma once

namespace vz {

class Session;

// Counters wrap to 0 after this many seconds, each compared with its target first.
inline constexpr int kTimerCounterWrap = 7200;

struct TimerState {
    // `TimeOver`: seconds without a key or mouse movement in the ledger (backup method '1').
    int idle = 0;
    // Seconds since start-up or the last automatic backup (backup method '0').
    int elapsed = 0;
    // Idle seconds counted for the start guide, which restarts only this one when shown.
    int guideIdle = 0;
    // The timer showed the start guide in this run: it does not show it again (the help
    // menu still can).
    bool guideShown = false;
    // A menu, dialog or picker is open: the start guide's idle seconds are not counted.
    bool otherWindowOpen = false;
    // The first tick of a first run has fitted the columns to the chosen size.
    bool firstRunSettled = false;
    // A tick's message, save or guide is open: a nested tick does nothing.
    bool busy = false;
};

// The timer state of a session.
TimerState &timerState(Session &s);

// A key or mouse movement in the ledger grid, or a command that opens another window:
// the idle counters restart.
void userActivity(Session &s);
// Whether a menu, dialog or picker is open over the main window. While one is, the start
// guide's idle counter stays at 0: the guide never appears over a window the user works in.
void setOtherWindowOpen(Session &s, bool open);
// The program became the active application: the idle counters restart.
void applicationActivated(Session &s);

} // namespace vz
