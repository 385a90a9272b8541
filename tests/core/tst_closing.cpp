// The closing sequence with scripted answers: what is saved, what is asked and when the
// window stays open.
#include "app/file/filetext.h"
#include "app/session/closing.h"
#include "app/session/columnwidths.h"
#include "documentsetup.h"
#include "ledger/layout.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

struct ClosingFixture : test::WindowFixture {
    std::string book = cash("令和１(年締用).csv");
    std::string bookBytes, iniBytes;

    ClosingFixture()
    {
        openSample();
        bookBytes = test::readBytes(book);
        iniBytes = test::readBytes(ini());
    }
    // A change to the book in memory.
    void edit()
    {
        s().document().typeCell(3, col::Description, "変更");
        s().document().markModified(ModifiedReason::SettingsChanged);
    }
    bool bookWritten() const { return test::readBytes(book) != bookBytes; }
    bool iniWritten() const { return test::readBytes(ini()) != iniBytes; }
};

} // namespace

TEST(Closing, WithoutChangesNothingIsAskedOrSaved)
{
    ClosingFixture f;
    // The next run shows the same book: the last book and the history stay as written.
    ASSERT_TRUE(endRun(f.s()));
    f.start();
    f.openSample();
    f.iniBytes = test::readBytes(f.ini());
    f.s().com().startGuideIdleSeconds = 33; // a setting changed in memory only
    EXPECT_TRUE(endRun(f.s()));
    EXPECT_TRUE(f.ui.closed);
    EXPECT_FALSE(f.bookWritten());
    EXPECT_FALSE(f.iniWritten());
    // The untested printer is the only message.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.lastText(), closing_text::kPrintUntested);
}

TEST(Closing, PrinterReminderOnlyWhileUntested)
{
    ClosingFixture f;
    f.s().com().setPrintTested('1');
    EXPECT_TRUE(queryClose(f.s()));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(f.s().closing);
}

TEST(Closing, NoSavesTheSettingsButNotTheBook)
{
    ClosingFixture f;
    f.edit();
    const bool start = f.s().start.startMonthDayOnly;
    f.s().com().setMonthDayOnly(!start); // changed by the open book
    f.s().com().startGuideIdleSeconds = 33;
    f.messages.queue(Res::No);
    EXPECT_TRUE(endRun(f.s()));
    EXPECT_TRUE(f.ui.closed);
    const MessageRequest &question = f.messages.shown.front();
    EXPECT_EQ(question.text, file_text::kAskSave);
    EXPECT_EQ(question.buttons, Btn::YesNoCancel);
    EXPECT_EQ(question.defaultButton, Def::Yes);
    EXPECT_FALSE(f.bookWritten());
    const ComRecord written = f.readIni();
    EXPECT_EQ(written.startGuideIdleSeconds, 33);
    EXPECT_EQ(written.monthDayOnly(), start) << "set back to its value at start";
}

TEST(Closing, CancelKeepsEverythingOpen)
{
    ClosingFixture f;
    f.edit();
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(endRun(f.s()));
    EXPECT_FALSE(f.ui.closed);
    EXPECT_FALSE(f.s().closing);
    EXPECT_TRUE(f.s().document().isModified());
    EXPECT_FALSE(f.bookWritten());
    EXPECT_FALSE(f.iniWritten());
    EXPECT_EQ(f.messages.shown.size(), 1u) << "no printer reminder after Cancel";
}

TEST(Closing, YesSavesTheBookWithTheGridsColumnWidths)
{
    ClosingFixture f;
    f.edit();
    ledgerGridAccess(f.s()).columnWidths = [&f] {
        LedgerWidths w = ledgerColumnWidths(f.s().com());
        w[col::Description] = 321;
        return w;
    };
    f.messages.queue(Res::Yes);
    EXPECT_TRUE(endRun(f.s()));
    EXPECT_TRUE(f.ui.closed);
    EXPECT_TRUE(f.bookWritten());
    EXPECT_FALSE(f.s().document().isModified());
    EXPECT_EQ(f.readIni().descriptionWidth, 321);
}

TEST(Closing, FailedSaveKeepsTheWindowOpen)
{
    ClosingFixture f;
    f.s().makeNewBook(false); // a new book asks for its name
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    f.messages.shown.clear();
    f.ui.fileAnswers.push_back(std::nullopt);
    f.messages.queue(Res::Yes);
    EXPECT_FALSE(endRun(f.s()));
    EXPECT_FALSE(f.ui.closed);
    EXPECT_FALSE(f.s().closing);
}

TEST(Closing, SiblingEditionBookIsOfferedForSaving)
{
    ClosingFixture f;
    test::changeFile(f.s().document(), [&](BookFileIdentity &file) { file.sibling = true; });
    f.messages.queue(Res::Ok);
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(queryClose(f.s()));
    ASSERT_GE(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[0].text, closing_text::kSiblingBook);
    EXPECT_EQ(f.messages.shown[1].text, file_text::kAskSave);
    EXPECT_TRUE(f.s().document().isModified());
}

TEST(Closing, OtherWaysOut)
{
    // A first run shows no printer reminder.
    {
        test::WindowFixture f(false);
        EXPECT_TRUE(queryClose(f.s()));
        EXPECT_TRUE(f.messages.shown.empty());
    }
    // Ending without the book (the download): no question; the settings as after No.
    {
        ClosingFixture f;
        f.edit();
        f.s().com().startGuideIdleSeconds = 44;
        EXPECT_TRUE(endRun(f.s(), CloseMode::DiscardBook));
        EXPECT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.lastText(), closing_text::kPrintUntested);
        EXPECT_FALSE(f.bookWritten());
        EXPECT_EQ(f.readIni().startGuideIdleSeconds, 44);
    }
    // Silent: nothing asked or written, even for a changed book; only the printer reminder.
    {
        ClosingFixture f;
        f.edit();
        EXPECT_TRUE(endRun(f.s(), CloseMode::Silent));
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.lastText(), closing_text::kPrintUntested);
        EXPECT_FALSE(f.bookWritten());
        EXPECT_FALSE(f.iniWritten());
    }
    // Once allowed, the window's own close event passes without a second round.
    {
        ClosingFixture f;
        f.edit();
        f.messages.queue(Res::No);
        ASSERT_TRUE(queryClose(f.s()));
        const std::size_t shown = f.messages.shown.size();
        EXPECT_TRUE(queryClose(f.s()));
        EXPECT_EQ(f.messages.shown.size(), shown);
    }
}

TEST(Closing, AnUnsavedNewBookIsNotRememberedAsTheLastBook)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    const std::string book = f.s().com().cashBookPath;
    f.messages.queue(Res::No); // 新規作成: do not save the sample
    ASSERT_TRUE(f.s().execute(Cmd::FileNew));
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    f.messages.queue(Res::No); // closing: leave the new book unsaved
    EXPECT_TRUE(queryClose(f.s()));
    EXPECT_EQ(f.readIni().cashBookPath, book);
}

// The last book, the file history and the window's bounds are written at exit whenever they
// changed, whatever happened to the book: the next start finds the book the user was in.
TEST(Closing, WhereTheUserWasIsRememberedWithoutSavingTheBook)
{
    struct Case {
        const char *name;
        bool openOther;
        bool edit;
        int answer; // the save question's answer; 0 when nothing is asked
        int width;  // the window's width at exit; 0 unchanged
    } cases[] = {
        {"another book, changed, いいえ", true, true, Res::No, 0},
        {"another book, unchanged", true, false, 0, 0},
        {"the window resized", false, false, 0, 777},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture f;
        ASSERT_TRUE(endRun(f.s())); // the sample is the remembered book
        f.start();
        f.openSample();
        const std::string other = f.cash("令和１(月締用).csv");
        const std::string otherBytes = test::readBytes(other);
        if (c.openOther) {
            ASSERT_TRUE(f.open(other));
        }
        if (c.edit)
            f.edit();
        if (c.answer)
            f.messages.queue(c.answer);
        if (c.width)
            f.s().com().windowWidth = c.width;
        EXPECT_TRUE(endRun(f.s()));
        EXPECT_EQ(f.messages.shown.size(), c.answer ? 2u : 1u) << "the question and the printer reminder";
        EXPECT_EQ(test::readBytes(other), otherBytes);
        EXPECT_FALSE(f.bookWritten());
        const ComRecord next = f.readIni();
        const std::string expected = c.openOther ? other : f.book;
        EXPECT_EQ(next.cashBookPath, expected);
        EXPECT_EQ(next.fileHistory[0], expected);
        if (c.openOther) {
            EXPECT_EQ(next.fileHistory[1], f.book);
        }
        if (c.width) {
            EXPECT_EQ(next.windowWidth, c.width);
        }
    }
}
