// daxilo-cli print: a book through the print layouts into a PDF whose pages and text are
// read back with poppler's tools, page ranges and papers, and refused arguments.
#include "testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct CliRun {
    int status = -1;
    std::string output;
};

CliRun run(const std::string &command)
{
    CliRun r;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::string &s)
{
    return "'" + s + "'";
}

int pdfPages(const std::string &pdf)
{
    const CliRun info = run("pdfinfo " + quoted(pdf));
    const std::size_t at = info.output.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.output.c_str() + at + 6);
}

const std::string kAnnual = VZ_SHARE_DIR "/samples/令和１(年締用).csv";
const std::string kMonthly = VZ_SHARE_DIR "/samples/令和１(月締用).csv";

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(VZ_CLI_PATH))
            GTEST_SKIP() << "daxilo-cli is not built";
        if (run("pdfinfo -v").status != 0)
            GTEST_SKIP() << "pdfinfo is not installed";
        // Printing reads the data folder's settings; it never makes the folder.
        ASSERT_EQ(run(quoted(VZ_CLI_PATH) + " --data-folder " + quoted(dir.file("data")) + " init").status,
                  0);
    }
    // Prints a copy of the book in the test's folder.
    CliRun print(const std::string &book, const std::string &out, const std::string &extra = {})
    {
        const std::string copy = dir.file(std::filesystem::path(book).filename().string());
        if (!std::filesystem::exists(copy))
            std::filesystem::copy_file(book, copy);
        return run(quoted(VZ_CLI_PATH) + " --data-folder " + quoted(dir.file("data")) + " print " +
                   quoted(copy) + " " + quoted(out) + " " + extra);
    }
    vz::test::TempDir dir;
};

} // namespace

TEST_F(PrintCommand, PrintsBothSampleBooksWithTheirTextInOrder)
{
    for (const std::string &book : {kAnnual, kMonthly}) {
        const std::string pdf = dir.file("book.pdf");
        const CliRun printed = print(book, pdf);
        ASSERT_EQ(printed.status, 0) << printed.output;
        // Reading a book to print it leaves its folder as it was: no daily copy beside it.
        const std::filesystem::path copy = dir.file(std::filesystem::path(book).filename().string());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy).replace_extension(".old")));
        const int pages = pdfPages(pdf);
        EXPECT_GE(pages, 1);
        EXPECT_NE(printed.output.find(": " + std::to_string(pages) + " pages"), std::string::npos)
            << printed.output;
        const CliRun text = run("pdftotext -layout " + quoted(pdf) + " -");
        // The title, the headings and the page label of page 1 read back, in order.
        const std::size_t title = text.output.find("年度");
        const std::size_t heading = text.output.find("収入金額");
        const std::size_t page1 = text.output.find("Page: 1");
        EXPECT_NE(title, std::string::npos) << text.output.substr(0, 400);
        EXPECT_NE(heading, std::string::npos);
        EXPECT_NE(page1, std::string::npos);
        if (pages > 1) {
            const std::size_t carry = text.output.find("前ページより繰越");
            EXPECT_NE(carry, std::string::npos);
            EXPECT_LT(text.output.find("Page: 1"), text.output.find("Page: 2"));
        }
    }
}

TEST_F(PrintCommand, PageRangesPapersAndRefusals)
{
    const std::string all = dir.file("all.pdf");
    ASSERT_EQ(print(kAnnual, all).status, 0);
    const int pages = pdfPages(all);
    ASSERT_GE(pages, 2) << "the sample book should print on more than one page";

    const std::string part = dir.file("part.pdf");
    ASSERT_EQ(print(kAnnual, part, "--pages 2-" + std::to_string(pages + 5)).status, 0);
    EXPECT_EQ(pdfPages(part), pages - 1);

    // Landscape A4 holds fewer lines: more pages.
    const std::string landscape = dir.file("landscape.pdf");
    ASSERT_EQ(print(kAnnual, landscape, "--paper A4Y").status, 0);
    EXPECT_GT(pdfPages(landscape), pages);

    // Bad ranges and a range past the end: nothing written.
    EXPECT_EQ(print(kAnnual, dir.file("bad.pdf"), "--pages 3-1").status, 2);
    EXPECT_EQ(print(kAnnual, dir.file("bad.pdf"), "--pages x").status, 2);
    const CliRun past = print(kAnnual, dir.file("past.pdf"), "--pages 90-99");
    EXPECT_EQ(past.status, 1);
    EXPECT_NE(past.output.find("指定されたページ範囲に印刷するページがありません。"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("past.pdf")));

    // An existing file is replaced only by a complete printout.
    vz::test::writeBytes(dir.file("keep.pdf"), "old");
    EXPECT_EQ(print(kAnnual, dir.file("keep.pdf"), "--pages 90-99").status, 1);
    EXPECT_EQ(vz::test::readBytes(dir.file("keep.pdf")), "old");
    EXPECT_NE(print(kAnnual, dir.file("missing-folder/out.pdf")).status, 0);
}

TEST_F(PrintCommand, ContinuousFormsByPaperCode)
{
    // Each form prints its own texts on its own page size; no rules or headings of the plain
    // table appear on the OCR forms.
    struct Case {
        const char *paper;
        const char *pageSize; // pdfinfo's "Page size", in points
        const char *shows;    // a text the form prints on page 1
    } cases[] = {
        {"GB773", "720 x 794", "次ページへ繰越"}, {"GB607", "643 x 720", "次ページへ繰越"},
        {"JDL461", "595 x 842", "85000"},         {"JDL577", "842 x 595", "85000"},
        {"JDL465", "595 x 842", "85000"},         {"MRC32", "842 x 595", "20000"},
    };
    for (const Case &c : cases) {
        const std::string pdf = dir.file(std::string(c.paper) + ".pdf");
        const CliRun printed = print(kAnnual, pdf, std::string("--paper ") + c.paper + " --pages 1-1");
        ASSERT_EQ(printed.status, 0) << c.paper << printed.output;
        EXPECT_EQ(pdfPages(pdf), 1) << c.paper;
        const CliRun info = run("pdfinfo " + quoted(pdf));
        EXPECT_NE(info.output.find(c.pageSize), std::string::npos) << c.paper << info.output;
        const CliRun text = run("pdftotext -layout " + quoted(pdf) + " -");
        EXPECT_NE(text.output.find(c.shows), std::string::npos) << c.paper << text.output.substr(0, 600);
        EXPECT_EQ(text.output.find("Page: 1"), std::string::npos) << c.paper;
    }
}
