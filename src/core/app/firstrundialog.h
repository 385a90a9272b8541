// What the first-run dialog offers and what its answer means: the closing unit of the
// sample books and the character size, chosen by the screen's pixels per inch and the
// size of the dialog's font.
#pragma once

#include "settings/comrecord.h"

#include <string>
#include <vector>

namespace vz {

struct FirstRunSizeItem {
    std::string caption;
    int points = 0;
};

struct FirstRunDialogModel {
    static constexpr const char *kTitle = "インストール時の初期設定";
    int fontPoints = 12; // the dialog's font size, at least 12 points
    bool sizeChoiceEnabled = true;
    std::vector<FirstRunSizeItem> sizes;
    int selectedSize = 0;   // index into sizes
    std::string sampleText; // two lines separated by "\n"
};

// mainFontPoints: the main window font's size before the 12-point minimum is applied.
FirstRunDialogModel makeFirstRunDialog(int pixelsPerInch, int mainFontPoints);

// The explanation shown under "年月日の入力" for its item (0 era, 1 Western).
const char *firstRunDateStyleText(int item);
// The explanation shown under "合計、繰り越し" for its item (0 annual, 1 monthly).
const char *firstRunClosingText(int item);

struct FirstRunAnswer {
    ClosingUnit closingUnit = ClosingUnit::Year; // 年次締め or 月次締め
    int fontPoints = 0;                          // 0 when no size was chosen (96 pixels per inch)
};

} // namespace vz
