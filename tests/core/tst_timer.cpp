// The one-second timer: automatic backups by elapsed and by idle time, the start guide,
// the views that pause it and the first tick of a first run.
#include "app/session/columnwidths.h"
#include "app/session/timer.h"
#include "documentsetup.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

namespace {

struct TimerFixture : test::WindowFixture {
    std::string backup = cash("AutoBak/令和１(年締用).cs~");

    TimerFixture(char method, int autoBackupInterval)
    {
        ComRecord &c = s().com();
        c.setAutoBackup('1');
        c.setAutoBackupMethod(method);
        c.autoBackupInterval = autoBackupInterval;
        c.setStartGuideState('2'); // the guide is ticked off unless a test wants it
        openSample();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            s().tick();
    }
    bool backedUp()
    {
        const bool exists = fs::exists(backup);
        fs::remove(backup);
        return exists;
    }
};

} // namespace

TEST(Timer, ElapsedMethodBacksUpEveryIntervalWhateverTheUserDoes)
{
    TimerFixture f('0', 1);
    f.ticks(59);
    userActivity(f.s()); // keys do not hold back this method
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
    // Restarted after the backup.
    f.ticks(59);
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
    // The backup is a copy: the book keeps its state.
    EXPECT_FALSE(f.s().document().isModified());
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(Timer, IdleMethodBacksUpOnceAfterTheLastKey)
{
    TimerFixture f('1', 30);
    f.ticks(29);
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
    f.ticks(200);
    EXPECT_FALSE(f.backedUp()) << "only once until the next key";
    userActivity(f.s());
    f.ticks(29);
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
    // Becoming the active application counts as activity.
    f.ticks(10);
    applicationActivated(f.s());
    f.ticks(29);
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
}

TEST(Timer, LongestIntervalIsMetBeforeTheCounterWraps)
{
    TimerFixture f('0', 120);
    f.ticks(7199);
    EXPECT_FALSE(f.backedUp());
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
}

TEST(Timer, ShorterIntervalChosenMeanwhileStillTakesEffect)
{
    TimerFixture f('0', 10);
    f.ticks(200);
    EXPECT_FALSE(f.backedUp());
    f.s().com().autoBackupInterval = 2; // 200 seconds already counted
    f.ticks(1);
    EXPECT_TRUE(f.backedUp());
}

TEST(Timer, NoBackupWhenSwitchedOffOrForANewBook)
{
    {
        TimerFixture f('1', 5);
        f.s().com().setAutoBackup('0');
        f.ticks(100);
        EXPECT_FALSE(fs::exists(f.cash("AutoBak")));
    }
    {
        TimerFixture f('1', 5);
        f.s().makeNewBook(false);
        const int dialogs = f.ui.fileDialogsShown;
        f.ticks(10);
        EXPECT_FALSE(fs::exists(f.cash("AutoBak/新規１.cs~")));
        EXPECT_EQ(f.ui.fileDialogsShown, dialogs);
    }
}

TEST(Timer, SortAndSummaryViewsPauseTheTimer)
{
    for (BookView view : {BookView::SubjectSort, BookView::SummaryBySubject, BookView::AllSubjectTable}) {
        TimerFixture f('1', 5);
        test::showView(f.s().document(), view);
        f.ticks(50);
        EXPECT_EQ(timerState(f.s()).idle, 0);
        EXPECT_FALSE(f.backedUp());
    }
    // The date sort does not pause it.
    TimerFixture f('1', 5);
    test::showView(f.s().document(), BookView::DateSort);
    f.ticks(5);
    EXPECT_TRUE(f.backedUp());
}

TEST(Timer, StartGuideAppearsOnceAfterIdleSecondsNotWhileAnotherWindowIsOpen)
{
    TimerFixture f('1', 30);
    ComRecord &c = f.s().com();
    c.setStartGuideState('0');
    c.startGuideIdleSeconds = 15;
    // A menu, dialog or picker open over the window: no idle seconds are counted.
    setOtherWindowOpen(f.s(), true);
    f.ticks(100);
    EXPECT_EQ(f.ui.startGuideShown, 0);
    setOtherWindowOpen(f.s(), false);
    f.ticks(10);
    // Opening one restarts the count.
    setOtherWindowOpen(f.s(), true);
    setOtherWindowOpen(f.s(), false);
    f.ticks(14);
    EXPECT_EQ(f.ui.startGuideShown, 0);
    f.ticks(1);
    EXPECT_EQ(f.ui.startGuideShown, 1);
    EXPECT_EQ(f.ui.startGuideAsked, 0) << "the timer's guide does not take the keyboard";
    // Once per run: it does not come back, and the idle backup at 30 seconds still runs.
    f.ticks(15);
    EXPECT_TRUE(f.backedUp());
    userActivity(f.s());
    f.ticks(500);
    EXPECT_EQ(f.ui.startGuideShown, 1);
    // The help menu still opens it, as asked.
    f.s().execute(Cmd::StartGuide);
    EXPECT_EQ(f.ui.startGuideShown, 2);
    EXPECT_EQ(f.ui.startGuideAsked, 1);
}

TEST(Timer, StartGuideTickedOffStaysAway)
{
    for (char state : {'1', '2'}) {
        TimerFixture f('0', 30);
        ComRecord &c = f.s().com();
        c.setStartGuideState(state);
        c.startGuideIdleSeconds = 15;
        f.ticks(100);
        EXPECT_EQ(f.ui.startGuideShown, 0) << state;
    }
}

TEST(Timer, FirstRunGoesOnWithTheSampleAfterItsFirstTick)
{
    test::WindowFixture f(false);
    ASSERT_TRUE(f.s().start.firstRun);
    ASSERT_TRUE(f.openSample());
    f.s().com().setAutoBackup('1');
    f.s().com().setAutoBackupMethod('0');
    f.s().com().autoBackupInterval = 1;
    for (int i = 0; i < 61; ++i)
        f.s().tick();
    EXPECT_FALSE(f.ui.closed);
    EXPECT_TRUE(f.messages.shown.empty());
    // After the first tick the timer does its ordinary work.
    EXPECT_TRUE(fs::exists(f.cash("AutoBak/令和１(年締用).cs~")));
}

TEST(Timer, FirstRunWithAChosenSizeFitsAndKeepsTheColumns)
{
    test::WindowFixture f(false);
    ASSERT_TRUE(f.openSample());
    f.s().start.firstRunFontSize = 12;
    f.s().com().dateWidth = 20; // narrower than "01.04.01"
    f.s().tick();
    EXPECT_FALSE(f.ui.closed);
    // Eight characters of the fixed font (8 pixels each) and one digit width.
    EXPECT_EQ(f.s().com().dateWidth, 8 * 8 + 8);
    EXPECT_EQ(f.readIni().dateWidth, 8 * 8 + 8);
    // Fitted once: a width the user sets later stays.
    f.s().com().dateWidth = 100;
    f.s().tick();
    EXPECT_EQ(f.s().com().dateWidth, 100);
}
