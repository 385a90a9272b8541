// daxilo-cli chart: the three charts of the annual sample as one landscape A4 page each, drawn
// as vectors with their font embedded (read back with poppler's tools), a PNG and an SVG,
// the cash book combined with the sample's deposit books, and refused arguments.
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using CliRun = vz::test::CommandRun;

CliRun run(const std::string &command)
{
    return vz::test::runCommand(command);
}

std::string shellQuoted(const std::string &s)
{
    return "'" + s + "'";
}

class ChartCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(VZ_CLI_PATH))
            GTEST_SKIP() << "daxilo-cli is not built";
        if (run("pdfinfo -v").status != 0)
            GTEST_SKIP() << "pdfinfo is not installed";
        // A first run puts the sample books and deposit books into the data folder.
        ASSERT_EQ(cli("init").status, 0);
    }
    CliRun cli(const std::string &args)
    {
        return run("ASAN_OPTIONS=detect_leaks=0 " + shellQuoted(VZ_CLI_PATH) + " --data-folder " +
                   shellQuoted(data) + " " + args);
    }
    CliRun chart(const std::string &out, const std::string &extra = {})
    {
        return cli("chart " + shellQuoted(data + "/CashBox/令和１(年締用).csv") + " " + shellQuoted(out) +
                   " " + extra);
    }
    vz::test::TempDir dir;
    std::string data = dir.file("data");
};

} // namespace

TEST_F(ChartCommand, EachChartIsOneVectorPageWithItsFontEmbedded)
{
    struct Case {
        const char *args;
        std::vector<const char *> texts; // read back from the page
    };
    const std::vector<Case> cases = {
        {"", {"令和元年度", "月別の収入と支出", "252,340"}},
        {"--kind subjects", {"科目別の収入と支出", "220,000円 (78.6%)", "行事費"}},
        {"--kind balance", {"残高の推移", "期末 252,340円"}},
        {"--kind balance --combined", {"現金・預金連結", "高ノ宮信用金庫", "期末 1,590,394円"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        const std::string pdf = dir.file("chart.pdf");
        const CliRun made = chart(pdf, c.args);
        ASSERT_EQ(made.status, 0) << made.output;
        const CliRun info = run("pdfinfo " + shellQuoted(pdf));
        const std::size_t pages = info.output.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info.output;
        EXPECT_EQ(std::atoi(info.output.c_str() + pages + 6), 1) << info.output;
        EXPECT_NE(info.output.find("842 x 595 pts"), std::string::npos) << info.output;
        // Vectors only: no picture on the page.
        const CliRun images = run("pdfimages -list " + shellQuoted(pdf));
        EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;
        // Every font embedded: the "emb" column says yes on each font's line.
        const CliRun fonts = run("pdffonts " + shellQuoted(pdf));
        const std::size_t emb = fonts.output.find("emb");
        ASSERT_NE(emb, std::string::npos) << fonts.output;
        const std::size_t header = fonts.output.rfind('\n', emb) + 1;
        int embedded = 0;
        for (std::size_t line = fonts.output.find('\n', fonts.output.find("---")) + 1;
             line < fonts.output.size(); line = fonts.output.find('\n', line) + 1) {
            EXPECT_EQ(fonts.output.substr(line + emb - header, 3), "yes") << fonts.output;
            ++embedded;
        }
        EXPECT_GE(embedded, 1) << fonts.output;
        const CliRun text = run("pdftotext -layout " + shellQuoted(pdf) + " -");
        for (const char *t : c.texts)
            EXPECT_NE(text.output.find(t), std::string::npos) << t << "\n" << text.output.substr(0, 600);
    }
}

TEST_F(ChartCommand, PngAndSvgAndRefusals)
{
    const std::string png = dir.file("chart.png");
    ASSERT_EQ(chart(png, "--kind subjects").status, 0);
    const std::string bytes = vz::test::readBytes(png);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    const std::string svg = dir.file("chart.svg");
    ASSERT_EQ(chart(svg, "--kind balance --combined").status, 0);
    EXPECT_NE(vz::test::readBytes(svg).find("ＡＢＣ銀行普通"), std::string::npos);

    const std::string kept = dir.file("kept.svg");
    vz::test::writeBytes(kept, "old");
    for (const char *args : {"--kind pies", "--kind"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(chart(kept, args).status, 2);
    }
    EXPECT_EQ(chart(dir.file("chart.txt")).status, 2);
    // A combined chart with a deposit book gone writes nothing over the old file.
    std::filesystem::remove(data + "/BankBox/東京下町銀行.csv");
    const CliRun refused = chart(kept, "--combined");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("東京下町銀行.csv"), std::string::npos) << refused.output;
    EXPECT_EQ(vz::test::readBytes(kept), "old");
}
