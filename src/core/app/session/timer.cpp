// The one-second timer of the main window while it is the active window.
#include "app/session/timer.h"

#include "app/session/closing.h"
#include "app/session/columnwidths.h"
#include "app/session/session.h"

namespace vz {

namespace {

// One more second on a counter; true when it reached its target. The comparison comes
// before the wrap, so a target of 7200 is still met.
bool count(int &counter, long long target)
{
    ++counter;
    const bool reached = counter == target;
    if (counter >= kTimerCounterWrap)
        counter = 0;
    return reached;
}

// The first tick of a first run fits the columns to the character size chosen in the
// first-run dialog and keeps the widths; the window goes on with the sample book.
void settleFirstRun(Session &s, TimerState &t)
{
    t.firstRunSettled = true;
    if (s.start.firstRunFontSize <= 0)
        return;
    fitAllColumns(s);
    // The settings were written at the first activation, before the widths were fitted.
    if (SettingsFiles *files = s.settingsFiles())
        files->writeCom(s.com());
}

} // namespace

TimerState &timerState(Session &s)
{
    return s.timer;
}

void userActivity(Session &s)
{
    TimerState &t = timerState(s);
    t.idle = 0;
    t.guideIdle = 0;
}

void setOtherWindowOpen(Session &s, bool open)
{
    TimerState &t = timerState(s);
    t.otherWindowOpen = open;
    if (open)
        t.guideIdle = 0;
}

void applicationActivated(Session &s)
{
    userActivity(s);
}

void Session::tick()
{
    if (closing)
        return;
    if (start.startupFailed) {
        // A failed start-up closes at the first tick.
        endRun(*this);
        return;
    }
    TimerState &t = timerState(*this);
    if (t.busy)
        return;
    if (m_book.view() == BookView::SubjectSort || isSummaryView(m_book.view()))
        return;
    struct Busy {
        bool &flag;
        explicit Busy(bool &f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(t.busy);
    if (start.firstRun && !t.firstRunSettled) {
        settleFirstRun(*this, t);
        return;
    }
    const ComRecord &c = com();
    const bool idleReached = count(t.idle, c.autoBackupInterval);
    // The elapsed counter is met at or past its target, so a shorter interval chosen in
    // the settings meanwhile still takes effect.
    const long long interval = 60LL * c.autoBackupInterval;
    const bool elapsedReached = count(t.elapsed, interval) || (interval > 0 && t.elapsed > interval);
    const bool guideReached = !t.otherWindowOpen && count(t.guideIdle, c.startGuideIdleSeconds);
    if (c.autoBackupOn()) {
        if (c.autoBackupWhen() == AutoBackupWhen::AfterElapsed && elapsedReached) {
            saveBook(SaveSender::Timer);
            t.elapsed = 0;
        } else if (c.autoBackupWhen() == AutoBackupWhen::WhenIdle && idleReached) {
            saveBook(SaveSender::Timer);
        }
    }
    // Shown once per run at most: a guide that keeps coming back takes the keyboard from
    // someone who is typing.
    if (c.startGuideState() == '0' && guideReached && !t.guideShown) {
        t.guideShown = true;
        t.guideIdle = 0;
        m_ui.showStartGuide(false);
    }
}

} // namespace vz
