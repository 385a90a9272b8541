// 印刷 and 印刷プレビュー: the checks before the print window, the questions and the quick
// print settings after it, and the print source made from the session (account codes,
// the title's year while a view is shown).
#include "app/print/printcommands.h"
#include "documentsetup.h"
#include "print/pagination.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

struct PrintFixture : test::WindowFixture {
    PrintFixture()
    {
        EXPECT_TRUE(openSample());
        s().com().setPrintTested('1');
        s().com().setHidePrintNotice('1');
    }
};

} // namespace

TEST(PrintCommand, ChecksBeforeTheWindowOpens)
{
    struct Case {
        const char *name;
        std::function<void(PrintFixture &)> arrange;
        std::vector<std::string> messages;
        bool opens;
    } cases[] = {
        {"screen scale changed",
         [](PrintFixture &f) { f.platform.currentPpi = 120; },
         {print_text::kScaleChanged},
         false},
        {"no total row",
         [](PrintFixture &f) { f.s().document().typingRows().removeRow(f.s().book().maxl()); },
         {print_text::kNoTotalRow},
         false},
        {"row 1 without a date warns and prints",
         [](PrintFixture &f) { f.s().document().typeCell(1, col::Date, ""); },
         {print_text::kRow1DateEmpty},
         true},
        {"month-and-day dates with an empty year box on a continuous form",
         [](PrintFixture &f) {
             f.s().com().setMonthDayOnly(true);
             f.s().com().paperName = "JDL461";
             f.s().document().yearBox.clear();
         },
         {print_text::kYearBoxEmpty, print_text::kMonthDayOnForm},
         false},
        {"month-and-day dates on plain paper print",
         [](PrintFixture &f) { f.s().com().setMonthDayOnly(true); },
         {},
         true},
    };
    for (const Case &c : cases) {
        PrintFixture f;
        c.arrange(f);
        EXPECT_EQ(f.s().execute(Cmd::Print), c.opens) << c.name;
        std::vector<std::string> shown;
        for (const MessageRequest &m : f.messages.shown)
            shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages) << c.name;
        EXPECT_EQ(f.ui.printWindowsShown, c.opens ? 1 : 0) << c.name;
    }
}

TEST(PrintCommand, QuestionsAndSettingsAfterPrinting)
{
    PrintFixture f;
    f.s().com().setPrintTested('0');
    f.s().com().setHidePrintNotice('0');
    // A preview prints nothing: no question, no settings dialog.
    ASSERT_TRUE(f.s().execute(Cmd::PrintPreview));
    EXPECT_TRUE(f.ui.lastPrintPreview);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.ui.printSettingsShown, 0);

    // No: the help page on printing problems and the settings dialog; the question comes
    // again next time.
    f.messages.queue(Res::No);
    f.ui.printSettingsAnswers.push_back(14);
    ASSERT_TRUE(f.s().execute(Cmd::Print));
    EXPECT_TRUE(f.shown(print_text::kPrintedWell));
    EXPECT_EQ(f.platform.helpTopics, (std::vector<int>{kPrintProblemsHelpTopic}));
    EXPECT_EQ(f.ui.printSettingsShown, 1);
    EXPECT_EQ(f.s().com().printTested(), '0');
    // A larger font: fewer lines per page on A4, and the message about page breaks.
    EXPECT_EQ(f.s().com().fontSize, 14);
    EXPECT_EQ(f.s().document().linesPerPage, 25);
    EXPECT_TRUE(f.shown(print_text::kLinesChanged));

    // A failed pass asks nothing.
    f.messages.shown.clear();
    f.ui.printResults.push_back(PrintWindowResult{true, false});
    ASSERT_TRUE(f.s().execute(Cmd::Print));
    EXPECT_TRUE(f.messages.shown.empty());
    // Yes: tested, written to the settings file, and no settings dialog.
    f.messages.queue(Res::Yes);
    ASSERT_TRUE(f.s().execute(Cmd::Print));
    EXPECT_EQ(f.s().com().printTested(), '1');
    EXPECT_EQ(f.readIni().printTested(), '1');
    EXPECT_EQ(f.ui.printSettingsShown, 1);
    // Tested: later prints ask nothing and open no dialog.
    f.messages.shown.clear();
    ASSERT_TRUE(f.s().execute(Cmd::Print));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.ui.printSettingsShown, 1);
}

TEST(PrintCommand, FontSizeChangedAfterPrintingIsShownInTheWindow)
{
    struct Case {
        const char *paper;
        int size;
        int refreshes;
        bool linesMessage;
    } cases[] = {
        {"A4", 14, 1, true},    // fewer lines per page
        {"A4YC", 10, 1, false}, // new page each month: no page-break message
        {"A4", 12, 0, false},   // unchanged
    };
    for (const Case &c : cases) {
        PrintFixture f;
        f.s().com().paperName = c.paper;
        f.s().com().setHidePrintNotice('0');
        f.s().com().setPrintTested('0');
        f.messages.queue(Res::No); // did not print well: the settings dialog
        f.messages.queue(Res::Ok); // the page-break message
        int refreshes = 0;
        f.s().window.onLookChanged = [&] { ++refreshes; };
        f.ui.printSettingsAnswers.push_back(c.size);
        ASSERT_TRUE(f.s().execute(Cmd::Print)) << c.paper << c.size;
        EXPECT_EQ(f.s().com().fontSize, c.size) << c.paper << c.size;
        EXPECT_EQ(refreshes, c.refreshes) << c.paper << c.size;
        EXPECT_EQ(f.shown(print_text::kLinesChanged), c.linesMessage) << c.paper << c.size;
    }
}

TEST(PrintCommand, SourceTakesTheShownBooksAccountAndTheBooksYear)
{
    PrintFixture f;
    SettingsRecords &r = f.s().settings();
    r.accounts[0].accountName = "小口現金";
    r.accounts[0].depositCode = "100";
    r.accounts[1].accountName = "ABC銀行普通預金";
    r.accounts[1].depositCode = "131";
    r.accounts[1].accountCode = "1";
    r.accounts[2].accountName = "ABC銀行";
    r.accounts[2].depositCode = "132";
    r.accounts[2].accountCode = "2";
    print::PrintSource cash = printSourceOf(f.s());
    EXPECT_EQ(cash.accountCode, "100"); // the first account whose name contains 現金
    EXPECT_EQ(cash.accountName, "現金");
    // A deposit book: the account named exactly, not the first one containing the name.
    test::setDeposit(f.s().document(), true);
    f.s().com().currentAccountName = "ABC銀行";
    print::PrintSource deposit = printSourceOf(f.s(), "A4YC");
    EXPECT_EQ(deposit.accountCode, "132");
    EXPECT_EQ(deposit.subCode, "2");
    EXPECT_EQ(deposit.paper.code, "A4YC");
    EXPECT_EQ(deposit.linesPerPage, 19);

    // While a view is shown, the title's year is that of the book's own row 1.
    test::setDeposit(f.s().document(), false);
    BookDocument &doc = f.s().document();
    const std::string before = print::buildTitle(printSourceOf(f.s()));
    test::showView(doc, BookView::SummaryBySubject);
    doc.typeCell(1, col::Date, "09.01.01");
    const std::string during = print::buildTitle(printSourceOf(f.s()));
    EXPECT_EQ(during, before + "（科目別集計表）");
}

TEST(PrintCommand, ContinuousFormsTakeTheBooksOwnAccountAndTheBankAccount)
{
    struct Case {
        const char *name;
        std::string bookCode, bookKind; // the cash book's nDepoCode and nDepoKind
        bool deposit;
        std::string code, accountName, subCode, subName;
    } cases[] = {
        {"cash book with the default code and kind", "111", "現金", false, "100", "現金", "", ""},
        {"cash book with codes of its own", "121", "小口現金", false, "121", "小口現金", "", ""},
        {"cash book with empty codes", "", "", false, "100", "現金", "", ""},
        {"deposit book", "121", "小口現金", true, "132", "ABC銀行", "2", "ABC銀行"},
    };
    for (const Case &c : cases) {
        PrintFixture f;
        SettingsRecords &r = f.s().settings();
        r.accounts[0].accountName = "小口現金";
        r.accounts[0].depositCode = "100";
        r.accounts[0].accountCode = "9";
        r.accounts[1].accountName = "ABC銀行";
        r.accounts[1].depositCode = "132";
        r.accounts[1].accountCode = "2";
        BookSlot &slot = r.bookSlots[static_cast<std::size_t>(f.s().document().slot)];
        slot.accountingCode = c.bookCode;
        slot.moneyKind = c.bookKind;
        test::setDeposit(f.s().document(), c.deposit);
        f.s().com().currentAccountName = "ABC銀行";
        const print::PrintSource src = printSourceOf(f.s(), "JDL461");
        EXPECT_EQ(src.paper.layout, print::Layout::Continuous) << c.name;
        EXPECT_EQ(src.formAccountCode, c.code) << c.name;
        EXPECT_EQ(src.formAccountName, c.accountName) << c.name;
        EXPECT_EQ(src.formSubCode, c.subCode) << c.name;
        EXPECT_EQ(src.formSubName, c.subName) << c.name;
    }
}
