/*
 * Provides the name tables for the option characters, the sixteen default custom colour lines, the
 * 1-based character access behind ComRecord's option accessors and the record of a missing
 * "VoroZer.ini" with its folders and fonts taken from the machine.
 */
#include "settings/comrecord.h"

#include "io/paths.h"

namespace vz {

// Positions match the values of ComOption one to one, 1 to 29; adding an option means adding it in
// both places at the same position.
const std::array<OptionName, 29> kComOptionNames = {{
    {1, "DateStyle"},
    {2, "BackupOnSave"},
    {3, "ListDisplay"},
    {4, "AutoBackup"},
    {5, "AutoBackupMethod"},
    {6, "InputMode"},
    {7, "CursorRightEnd"},
    {8, "HeadingWidth"},
    {9, "CarryAmountDisplay"},
    {10, "ClosingUnit"},
    {11, "TitlePrint"},
    {12, "UseSubjectCodes"},
    {13, "UseDescriptionCodes"},
    {14, "DepositInEntry"},
    {15, "DepositOutEntry"},
    {16, "UseDecimals"},
    {17, "PrintLineNumbers"},
    {18, "PrintMonthLabel"},
    {19, "PrintOverflowTotal"},
    {20, "A4LastRowMonthly"},
    {21, "UseMemoColumn"},
    {22, "MonthDayOnly"},
    {23, "HideMarkColumn"},
    {24, "AlternateRowColor"},
    {25, "QuantityCalc"},
    {26, "ColorPrint"},
    {27, "SummaryBalance"},
    {28, "ExportTaxExclusive"},
    {29, "SubjectPickerByUse"},
}};

// Positions match the values of ShowOption one to one, 1 to 15.
const std::array<OptionName, 15> kShowOptionNames = {{
    {1, "HidePrintNotice"},
    {2, "StartGuideState"},
    {3, "PrintTested"},
    {4, "DescriptionPickerByUse"},
    {5, "UseSectionColumn"},
    {6, "PrinterKind"},
    {7, "SubjectSummaryBalance"},
    {8, "SummaryCarry"},
    {9, "PreviewSizeState"},
    {10, "GridStyle"},
    {11, "HideWesternDateColumn"},
    {12, "MonthlyTotalSkipsFirstRow"},
    {13, "FontScope"},
    {14, "PreviewNoticeShown"},
    {15, "JournalFormat"},
}};

std::array<std::string, 16> ComRecord::defaultUserColors()
{
    std::array<std::string, 16> colors;
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = std::string("Color") + static_cast<char>('A' + i) + "=FFFFFF";
    return colors;
}

char ComRecord::charAt(const std::string &s, int position)
{
    // Position is 1-based; position 0 wraps to the largest index and, like any position past the
    // end, reads as '0'.
    const std::size_t index = static_cast<std::size_t>(position - 1);
    return index < s.size() ? s[index] : '0';
}

void ComRecord::setCharAt(std::string &s, int position, char c)
{
    const std::size_t index = static_cast<std::size_t>(position - 1);
    // Writing past the end pads with '0' first: setting position 5 of "11" to 'x' gives "1100x".
    if (s.size() <= index)
        s.resize(index + 1, '0');
    s[index] = c;
}

ComRecord defaultComRecord(const MachineDefaults &machine)
{
    // Every field not set here keeps its member initialiser; the print font starts as the window
    // font.
    ComRecord c;
    c.cashBookFolder = joinPath(machine.dataFolder, "CashBox");
    c.codeListFolder = joinPath(machine.dataFolder, "CashCode");
    c.depositBookFolder = joinPath(machine.dataFolder, "BankBox");
    c.fontName = machine.fontName;
    c.fontSize = machine.fontSize;
    c.printFontName = machine.fontName;
    return c;
}

} // namespace vz
