// What the first-run dialog offers by screen scale and font size.
#include "app/firstrundialog.h"

#include <gtest/gtest.h>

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

TEST(FirstRunDialog, StandardScaleShowsTheSizesDisabled)
{
    FirstRunDialogModel m = makeFirstRunDialog(96, 9);
    EXPECT_FALSE(m.sizeChoiceEnabled);
    EXPECT_EQ(m.fontPoints, 12); // the dialog's font is at least 12 points
    EXPECT_EQ(m.sizes[2].caption, "大きめ(12P)");
    EXPECT_EQ(m.selectedSize, 2);
    EXPECT_NE(m.sampleText.find("ここでの変更はできません。"), std::string::npos);
}

TEST(FirstRunDialog, OtherScalesOfferThreeSizesByTheMainFont)
{
    struct Case {
        int font;
        std::vector<int> sizes;
        const char *first;
    } cases[] = {
        {9, {9, 10, 12}, "現在のサイズ(9P)"},   {10, {10, 11, 12}, "現在のサイズ(10P)"},
        {11, {11, 9, 12}, "現在のサイズ(11P)"}, {12, {12, 9, 10}, "現在のサイズ(12P)"},
        {16, {12, 9, 10}, "現在のサイズ(12P)"}, // above 12 uses the 12 row
    };
    for (const Case &c : cases) {
        FirstRunDialogModel m = makeFirstRunDialog(120, c.font);
        EXPECT_TRUE(m.sizeChoiceEnabled) << c.font;
        EXPECT_EQ(points(m), c.sizes) << c.font;
        EXPECT_EQ(m.sizes[0].caption, c.first) << c.font;
        EXPECT_EQ(m.selectedSize, 0) << c.font;
    }
    EXPECT_STREQ(firstRunClosingText(1),
                 "月次締めでは１ケ月ごとに合計、繰り越しとなり、サンプルは月次締用が表示されます。");
}
