// Book documents: golden book files (each tests/data/books/<case>.csv is opened as the window
// opens it; the grid and what was detected must equal <case>.dump, and 名前を付けて保存 must
// write <case>.resaved byte for byte), the pure reading of a file, and a second document
// changed and saved while another book is shown.
// VZ_UPDATE_GOLDEN=1 rewrites the .dump and .resaved files (review the diff before committing).
#include "app/script/scriptrunner.h"
#include "grid/ledgerrules.h"
#include "io/textfile.h"
#include "ledger/bookdocument.h"
#include "ledger/recalc.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// Builds one text line of what the load detected: date style and closing unit each as a single
// char cast from the enum, the month-day flag and the document's partial, modified and sibling
// flags as 0 or 1, then the year and era boxes, so the golden .dump compares them as plain text.
std::string detectedState(Session &s)
{
    const BookDocument &doc = s.document();
    const ComRecord &c = s.com();
    std::string out;
    out += "DateStyle=" + std::string(1, static_cast<char>(c.dateStyle()));
    out += std::string(" MonthDayOnly=") + (c.monthDayOnly() ? "1" : "0");
    out += " ClosingUnit=" + std::string(1, static_cast<char>(c.closingUnit()));
    out += std::string(" partial=") + (doc.file().partial ? "1" : "0");
    out += std::string(" changed=") + (doc.isModified() ? "1" : "0");
    out += std::string(" sibling=") + (doc.file().sibling ? "1" : "0");
    out += " yearBox=" + doc.yearBox + " eraBox=" + doc.eraBox + "\n";
    return out;
}

} // namespace

TEST(BookDocument, GoldenBooksReadAndResaveExactly)
{
    const std::string folder = VZ_TEST_DATA_DIR "/books";
    // Only presence counts: any value of the variable, even an empty one or "0", turns on
    // rewriting.
    const bool update = std::getenv("VZ_UPDATE_GOLDEN") != nullptr;
    int books = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv")
            continue;
        ++books;
        const std::string name = entry.path().filename().string();
        // A fresh fixture for every book, so nothing detected or remembered while loading one book
        // carries into the next.
        test::WindowFixture f(false);
        // The book is opened from a copy in the fixture's cash folder; the file under tests/data
        // is never opened and is compared with the copy at the end.
        const std::string input = f.cash(name);
        fs::copy_file(entry.path(), input);
        // Five-character dates take the file's year: pin it.
        fs::last_write_time(input, fs::file_time_type::clock::now());
        // nextFile is the name the open dialog hands back, so loadBook reads the copy just made.
        f.ui.nextFile = input;
        f.s().loadBook(LoadSender::Open);
        std::string dump;
        // Messages come first in the dump, so a warning that appears or disappears changes the
        // golden comparison too.
        for (const MessageRequest &m : f.messages.shown)
            dump += "message: " + m.text + "\n";
        dump += detectedState(f.s());
        dump += ScriptRunner::dump(f.s().book());
        // Saving under another name keeps the loaded copy unchanged for the last check.
        const std::string out = f.cash("resaved.csv");
        f.ui.nextFile = out;
        EXPECT_TRUE(f.s().saveBook(SaveSender::SaveAs)) << name;
        const std::string resaved = test::readBytes(out);
        // replace_extension() with no argument drops the extension: books/a.csv gives books/a,
        // then .dump and .resaved are added.
        const std::string stem = fs::path(entry.path()).replace_extension().string();
        // In update mode the golden files are written from this run before being read back, so the
        // two comparisons below pass by construction; only the input check and the book count
        // still test anything.
        if (update) {
            test::writeBytes(stem + ".dump", dump);
            test::writeBytes(stem + ".resaved", resaved);
        }
        EXPECT_EQ(dump, test::readBytes(stem + ".dump")) << name;
        EXPECT_EQ(resaved, test::readBytes(stem + ".resaved")) << name;
        // The input file itself is never touched by reading it.
        EXPECT_EQ(test::readBytes(input), test::readBytes(entry.path().string())) << name;
    }
    // Guards against a wrong or empty folder, where the loop would check nothing and pass.
    EXPECT_GT(books, 5);
}

TEST(BookDocument, ReadingAsksNothingAndReportsTheEraQuestion)
{
    // A header and two rows of 14 fields with no western date code, so the reader has to make the
    // codes from the dates, and year 31 cannot be placed without an era.
    const std::string bytes = "0,a,b,c,d,e,f,g,h,i,j,k,l,m,\r\n1,30.04.01,,,,,,x,,,,,1000,NKR,\r\n"
                              "2,31.04.30,,,,,,y,,,,100,900, ,\r\n";
    ColumnRules rules;
    applyLedgerRules(rules, false);
    BookReadRules read;
    read.rules = &rules;
    read.dateStyle = DateStyle::Western;
    // The first read has no era answer, so it reports needsEraAnswer instead of asking.
    BookReadResult first = interpretBookFile(bytes, read);
    EXPECT_TRUE(first.needsEraAnswer);
    struct Case {
        const char *name;
        bool heisei;
        const char *row2Code;
    } cases[] = {{"answered 平成", true, "20190430"}, {"answered 令和", false, "20490430"}};
    for (const Case &c : cases) {
        read.eraIsHeisei = c.heisei;
        BookReadResult again = interpretBookFile(bytes, read);
        EXPECT_FALSE(again.needsEraAnswer) << c.name;
        EXPECT_EQ(again.book.at(2, col::WesternDate), c.row2Code) << c.name;
        EXPECT_TRUE(again.codesMade) << c.name;
        // The detected style is Era although read.dateStyle was Western.
        EXPECT_EQ(again.dateStyle, std::optional<DateStyle>(DateStyle::Era)) << c.name;
    }
}

TEST(BookDocument, ASecondBookChangesAndSavesWithoutTouchingTheShownOne)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    Session &s = f.s();
    // A snapshot of the shown book, its modified flag, the remembered settings and its file bytes,
    // compared after the second book is written.
    const std::string shownPath = s.document().file().path;
    const std::vector<BookRow> shownRows = s.book().rows();
    const bool shownChanged = s.document().isModified();
    const std::string settingsBefore =
        s.com().systemOptions + s.com().displayOptions + s.com().cashBookPath + s.com().depositBookPath;
    const std::string shownFileBytes = test::readBytes(shownPath);

    // Another book on disk: a deposit book in era form.
    const std::string other = f.bank("普通預金.csv");
    test::writeBytes(other, test::readBytes(VZ_TEST_DATA_DIR "/books/current-era.csv"));
    std::string bytes;
    ASSERT_EQ(readFileBytes(other, bytes), ReadStatus::Ok);
    BookReadRules rules;
    rules.deposit = true;
    rules.dateStyle = s.com().dateStyle();
    rules.rules = &s.ledgerRules();
    // The second document is built and saved directly, without the session, so the session's
    // document and settings cannot be reached through it.
    BookDocument second;
    const BookReadResult read = interpretBookFile(bytes, rules);
    second.replace(Book(read.book), readBookIdentity(read, other, true), BookView::None, 1, 1);
    ASSERT_FALSE(second.file().partial);
    // Typed with a thousands comma; the written file is then expected to hold 2000.
    second.typeCell(2, col::Income, "2,000");
    RecalcContext ctx = RecalcContext::fromSettings(s.com(), s.ledgerRules());
    // The copy of the settings is marked as a deposit book to match rules.deposit; s.com() itself
    // is not changed.
    ctx.depositBook = true;
    // Messages of the recalculation go to this local queue, so f.messages stays empty for the last
    // check.
    ScriptedMessages quiet;
    ASSERT_TRUE(second.derive([&](Book &b) { return recalculate(b, ctx, quiet).ok; }));
    std::string out;
    ASSERT_TRUE(bookFileBytes(second.book(), BookWriteRules{DateStyle::Era, "2.46", 96, ""}, out));
    ASSERT_TRUE(writeBookFileBytes(second.file().path, out, true).ok);

    EXPECT_NE(test::readBytes(other).find("2000"), std::string::npos);
    // For 普通預金.csv the backup is 普通預金.cs~.
    EXPECT_EQ(test::readBytes(other.substr(0, other.size() - 1) + "~"),
              test::readBytes(VZ_TEST_DATA_DIR "/books/current-era.csv"));
    // The shown book, its state, the settings and its file are untouched.
    EXPECT_EQ(s.document().file().path, shownPath);
    EXPECT_EQ(s.book().rows(), shownRows);
    EXPECT_EQ(s.document().isModified(), shownChanged);
    EXPECT_EQ(s.com().systemOptions + s.com().displayOptions + s.com().cashBookPath + s.com().depositBookPath,
              settingsBefore);
    EXPECT_EQ(test::readBytes(shownPath), shownFileBytes);
    EXPECT_TRUE(f.messages.shown.empty());
}
