/*
 * Builds what the first-run dialog shows: a dialog font of at least 12 points, the sample text,
 * and three size rows chosen by the main font's size (9 to 12, larger sizes using the 12 rows). It
 * also supplies the explanation texts for the date-style and closing-unit choices.
 */
#include "app/session/firstrundialog.h"

#include <algorithm>

namespace vz {

namespace {
const char *const kSample = "サンプル文字　５月分電気料　8,930";
}

FirstRunDialogModel makeFirstRunDialog(int pixelsPerInch, int mainFontPoints)
{
    FirstRunDialogModel model;
    model.fontPoints = std::max(12, mainFontPoints);
    model.sampleText =
        std::string(kSample) +
        "\n「文字の大きさ」を変更してみて下さい。現金出納帳TMKで使用するフォントサイズが変わります。"
        "他の大きさを希望する方は後で変更して下さい。";
    // The rows follow the main window font's size; sizes above 12 use the 12 row.
    int size = std::clamp(mainFontPoints, 9, 12);
    switch (size) {
    case 9:
        model.sizes = {{"現在のサイズ(9P)", 9}, {"少し大きめ(10P)", 10}, {"大きめ(12P)", 12}};
        break;
    case 10:
        model.sizes = {{"現在のサイズ(10P)", 10}, {"少し大きめ(11P)", 11}, {"大きめ(12P)", 12}};
        break;
    case 11:
        model.sizes = {{"現在のサイズ(11P)", 11}, {"小さめ(9P)", 9}, {"大きめ(12P)", 12}};
        break;
    default:
        model.sizes = {{"現在のサイズ(12P)", 12}, {"小さめ(9P)", 9}, {"少し大きめ(10P)", 10}};
        break;
    }
    model.selectedSize = 0;
    // The 12-point row is preselected only at 96 pixels per inch. For example, a 10-point font
    // gives rows 10, 11 and 12 and selects index 2; any other scale keeps index 0, the current
    // size.
    if (pixelsPerInch == 96)
        for (std::size_t i = 0; i < model.sizes.size(); ++i)
            if (model.sizes[i].points == 12)
                model.selectedSize = static_cast<int>(i);
    return model;
}

const char *firstRunDateStyleText(int item)
{
    // Any item other than 0 gets the Western text.
    return item == 0 ? "和暦入力の場合、01.05.25と表示されます。"
                     : "西暦入力の場合、2019.05.25と表示されます。";
}

const char *firstRunClosingText(int item)
{
    return item == 0 ? "年次締めでは１年の最後に合計、繰り越しされ、サンプルは年次締用が表示されます。"
                     : "月次締めでは１ケ月ごとに合計、繰り越しとなり、サンプルは月次締用が表示されます。";
}

} // namespace vz
