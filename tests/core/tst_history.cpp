// The file history: the order of its four entries, their captions, choosing an entry and
// clearing the history.
#include "app/session/history.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

TEST(History, EntriesMoveDownAndTheOldestFallsOut)
{
    // Each case gives the history before and after one rememberInHistory call. A new path goes on
    // top and pushes the rest down. Once four slots are full, the last entry falls out. A path
    // already present moves to the top instead of being added twice. Empty slots close up. Paths
    // are compared with their case, so "/A.csv" and "/a.csv" are two entries. An empty path leaves
    // the list as it was.
    struct Case {
        const char *name;
        FileHistory before;
        std::string path;
        FileHistory after;
    };
    const Case cases[] = {
        {"empty history", {}, "/a.csv", {"/a.csv", "", "", ""}},
        {"new path on top", {"/a", "/b", "", ""}, "/c", {"/c", "/a", "/b", ""}},
        {"fifth book pushes the oldest out", {"/a", "/b", "/c", "/d"}, "/e", {"/e", "/a", "/b", "/c"}},
        {"known path moves up without a duplicate", {"/a", "/b", "/c", "/d"}, "/c", {"/c", "/a", "/b", "/d"}},
        {"the top entry stays alone", {"/a", "/b", "", ""}, "/a", {"/a", "/b", "", ""}},
        {"gaps close", {"/a", "", "/b", "/c"}, "/d", {"/d", "/a", "/b", "/c"}},
        {"case differs: another file", {"/A.csv", "", "", ""}, "/a.csv", {"/a.csv", "/A.csv", "", ""}},
        {"empty path changes nothing", {"/a", "/b", "", ""}, "", {"/a", "/b", "", ""}},
    };
    for (const Case &c : cases) {
        // Each case works on its own copy of the before state, so no case sees another's result.
        FileHistory entries = c.before;
        rememberInHistory(entries, c.path);
        EXPECT_EQ(entries, c.after) << c.name;
    }
}

TEST(History, CaptionsShowTheStartOfThePathAndTheFileName)
{
    // Both captions keep the path's first 12 characters, then "..." and the file name.
    // "/srv/users/D" is 12 ASCII letters, and "/データ/出納帳フォルダ" is 12 characters of several bytes
    // each, so the cut never falls inside a character.
    EXPECT_EQ(historyCaption("/srv/users/Documents/rureVA/CashBox/令和１(年締用).csv"),
              "/srv/users/D.../令和１(年締用).csv");
    // Characters, not bytes.
    EXPECT_EQ(historyCaption("/データ/出納帳フォルダ/二〇二四/帳簿.csv"),
              "/データ/出納帳フォルダ.../帳簿.csv");
    ComRecord c;
    c.fileHistory = {"/srv/users/a.csv", "", "", ""};
    // Even a short path gets the 12-character prefix: "/srv/users/a" + "..." + "a.csv". The
    // caption can therefore be longer than the path itself.
    EXPECT_EQ(historyMenuCaption(c, 0), "/srv/users/a.../a.csv");
    EXPECT_EQ(historyMenuCaption(c, 1), "") << "an empty entry has no item";
}

TEST(History, ChoosingAnEntryLoadsItWithoutADialogAndMovesItUp)
{
    test::WindowFixture f;
    const std::string annual = f.cash("令和１(年締用).csv"), monthly = f.cash("令和１(月締用).csv");
    f.s().com().fileHistory = {annual, monthly, "", ""};
    // History2 is available because slot 2 holds a path; History3 is not because slot 3 is empty.
    ASSERT_TRUE(f.s().isAvailable(Cmd::History2));
    EXPECT_FALSE(f.s().isAvailable(Cmd::History3));
    // The dialog count is read before the command, so an equal count afterwards shows that loading
    // from the history opened no file dialog.
    const int dialogs = f.ui.fileDialogsShown;
    EXPECT_TRUE(f.s().execute(Cmd::History2));
    EXPECT_EQ(f.ui.fileDialogsShown, dialogs);
    EXPECT_EQ(f.s().com().cashBookPath, monthly);
    EXPECT_EQ(f.s().document().file().fileName, "令和１(月締用).csv");
    // After the load, the chosen entry sits on top and the former first entry moves down, the same
    // order rememberInHistory gives.
    EXPECT_EQ(f.s().com().fileHistory, (FileHistory{monthly, annual, "", ""}));
}

TEST(History, UnsavedChangesAreOfferedFirst)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    const std::string monthly = f.cash("令和１(月締用).csv");
    f.s().com().fileHistory = {monthly, "", "", ""};
    // Marking the book modified makes the history command ask about the unsaved changes before it
    // loads anything.
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    // No: loaded without saving.
    EXPECT_TRUE(f.s().execute(Cmd::History1));
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_EQ(f.messages.shown.front().buttons, Btn::YesNo);
    EXPECT_EQ(f.messages.shown.front().defaultButton, Def::No);
    EXPECT_EQ(f.s().com().cashBookPath, monthly);
    // Yes with a cancelled save dialog: nothing is loaded.
    ASSERT_TRUE(f.openSample());
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    f.messages.queue(Res::Yes);
    // A nullopt file answer cancels the save dialog. The command then returns false, the annual
    // book stays open and it keeps its modified state.
    f.ui.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(f.s().execute(Cmd::History1));
    EXPECT_EQ(f.s().document().file().fileName, "令和１(年締用).csv");
    EXPECT_TRUE(f.s().document().isModified());
}

TEST(History, DepositBooksNeitherUseNorJoinTheHistory)
{
    test::WindowFixture f;
    const std::string annual = f.cash("令和１(年締用).csv");
    f.s().com().fileHistory = {annual, "", "", ""};
    ASSERT_TRUE(f.open(f.bank("ＡＢＣ銀行普通.csv"), true));
    // With a deposit book open, choosing a history entry is refused with the kDepositBook message,
    // and the deposit book stays open.
    EXPECT_FALSE(f.s().execute(Cmd::History1));
    EXPECT_EQ(f.messages.lastText(), history_text::kDepositBook);
    EXPECT_TRUE(f.s().document().file().deposit);
    // Noting a deposit book's path leaves the history unchanged, and clearing is unavailable even
    // though one entry exists.
    noteBookInHistory(f.s(), f.bank("ＡＢＣ銀行普通.csv"));
    EXPECT_EQ(f.s().com().fileHistory, (FileHistory{annual, "", "", ""}));
    EXPECT_FALSE(f.s().isAvailable(Cmd::ClearHistory));
}

TEST(History, ClearingAsksAndWritesTheSettingsWithTheStartDateForm)
{
    test::WindowFixture f;
    // Nothing to clear.
    EXPECT_FALSE(f.s().execute(Cmd::ClearHistory));
    EXPECT_EQ(f.messages.lastText(), history_text::kNoHistory);

    f.s().com().fileHistory = {"/x/a.csv", "/x/b.csv", "", ""};
    // No is preselected.
    EXPECT_FALSE(f.s().execute(Cmd::ClearHistory));
    EXPECT_EQ(f.messages.shown.back().defaultButton, Def::No);
    EXPECT_EQ(f.s().com().fileHistory[0], "/x/a.csv");

    // The start setting and the open book's date form are made to differ. The written settings
    // must take the start value, while the session keeps the open book's form.
    const bool start = f.s().start.startMonthDayOnly;
    const bool shown = !start;
    f.s().com().setMonthDayOnly(shown); // the open book's form
    f.messages.queue(Res::Yes);
    EXPECT_TRUE(f.s().execute(Cmd::ClearHistory));
    EXPECT_EQ(f.s().com().fileHistory, FileHistory{});
    const ComRecord written = f.readIni();
    EXPECT_EQ(written.fileHistory, FileHistory{});
    EXPECT_EQ(written.monthDayOnly(), start);
    EXPECT_EQ(f.s().com().monthDayOnly(), shown) << "the open book keeps its date form";
}
