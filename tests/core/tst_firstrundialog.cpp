// What the first-run dialog offers by screen scale and font size.
#include "app/session/firstrundialog.h"
#include "app/session/startup.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace vz;

namespace {
std::vector<int> points(const FirstRunDialogModel &m)
{
    std::vector<int> out;
    for (const auto &s : m.sizes)
        out.push_back(s.points);
    return out;
}
} // namespace

TEST(FirstRunDialog, ThreeSizesByTheMainFontOnEveryScale)
{
    struct Case {
        int font;
        std::vector<int> sizes;
        const char *first;
        int selectedAt96; // the 12-point size the samples were laid out at
    } cases[] = {
        {9, {9, 10, 12}, "現在のサイズ(9P)", 2},   {10, {10, 11, 12}, "現在のサイズ(10P)", 2},
        {11, {11, 9, 12}, "現在のサイズ(11P)", 2}, {12, {12, 9, 10}, "現在のサイズ(12P)", 0},
        {16, {12, 9, 10}, "現在のサイズ(12P)", 0}, // above 12 uses the 12 row
    };
    for (const Case &c : cases) {
        for (int ppi : {96, 120}) {
            FirstRunDialogModel m = makeFirstRunDialog(ppi, c.font);
            EXPECT_EQ(points(m), c.sizes) << c.font << " " << ppi;
            EXPECT_EQ(m.sizes[0].caption, c.first) << c.font << " " << ppi;
            EXPECT_EQ(m.selectedSize, ppi == 96 ? c.selectedAt96 : 0) << c.font << " " << ppi;
            EXPECT_NE(m.sampleText.find("「文字の大きさ」を変更してみて下さい。"), std::string::npos);
            EXPECT_GE(m.fontPoints, 12);
        }
    }
    EXPECT_STREQ(firstRunClosingText(1),
                 "月次締めでは１ケ月ごとに合計、繰り越しとなり、サンプルは月次締用が表示されます。");
}

// The date examples are the dates of the sample books as the window shows them: the era
// example in the samples' era year, the Western one in the year of their Western codes.
TEST(FirstRunDialog, DateExamplesAreInTheSamplesYear)
{
    const std::string era = firstRunDateStyleText(0);
    const std::string western = firstRunDateStyleText(1);
    std::ifstream in(VZ_SHARE_DIR "/samples/" + std::string(kAnnualSample), std::ios::binary);
    std::string header, carry;
    ASSERT_TRUE(std::getline(in, header) && std::getline(in, carry));
    std::vector<std::string> fields;
    std::istringstream line(carry);
    for (std::string field; std::getline(line, field, ',');)
        fields.push_back(field);
    ASSERT_GT(fields.size(), 14u);
    const std::string eraYear = fields[1].substr(0, 3);      // "01."
    const std::string westernYear = fields[14].substr(0, 4); // "2019"
    EXPECT_NE(era.find("、" + eraYear), std::string::npos) << era;
    EXPECT_NE(western.find("、" + westernYear + "."), std::string::npos) << western;
}
