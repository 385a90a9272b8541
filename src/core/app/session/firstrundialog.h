// What the first-run dialog offers and what its answer means: the closing unit of the
// sample books and the character size, offered by the size of the main window's font.
// At the standard scale (96 pixels per inch) the 12-point size the samples were laid out
// at comes preselected; at any other scale the current size.
#pragma once

#include "ledger/fiscalyear.h"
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
    std::vector<FirstRunSizeItem> sizes;
    int selectedSize = 0;   // index into sizes
    std::string sampleText; // two lines separated by "\n"
};

// mainFontPoints: the main window font's size before the 12-point minimum is applied.
FirstRunDialogModel makeFirstRunDialog(int pixelsPerInch, int mainFontPoints);

// The explanation shown under "年月日の入力" for its item (0 era, 1 Western); the example
// is a date of the sample books, as they show it.
const char *firstRunDateStyleText(int item);
// The explanation shown under "合計、繰り越し" for its item (0 annual, 1 monthly).
const char *firstRunClosingText(int item);

struct FirstRunAnswer {
    ClosingUnit closingUnit = ClosingUnit::Year; // 年次締め or 月次締め
    int fontPoints = 0;                          // 0 when no size was chosen
    // The month fiscal years start in: the first day of a new book's year (April unless chosen).
    int fiscalStartMonth = kDefaultFiscalStartMonth;
};

} // namespace vz
