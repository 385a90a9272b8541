// The system settings record `com` held in "VoroZer.ini": every line as a field, with
// the option characters of `ComList` and `ShowList` reached by name.
#pragma once

#include "settings/datestyle.h"
#include "settings/machinedefaults.h"
#include "settings/settingsformat.h"

#include <array>
#include <cstdint>
#include <string>

namespace vz {

// How a book closes its periods: the carry row it starts with and the totals it makes
// (the ClosingUnit option; the file keeps the character).
enum class ClosingUnit : char { Year = '0', Month = '1', Day = '2' };

// The A4 page's last row in a book that closes its periods (the A4LastRowMonthly option).
enum class A4LastRow : char { None = '0', PageSubtotal = '1', CarryToNextPage = '2' };

// When the automatic backup runs (the AutoBackupMethod option).
enum class AutoBackupWhen : char { AfterElapsed = '0', WhenIdle = '1' };

// Options of `ComList`, valued by their character position (1-based).
enum class ComOption {
    // Each value is a 1-based character position in systemOptions, and the values count on from 1,
    // so inserting a name here moves every later option onto another character of existing files.
    DateStyle = 1,
    BackupOnSave,
    ListDisplay,
    AutoBackup,
    // autoBackupWhen() casts this character directly, so '0' reads as AfterElapsed and '1' as
    // WhenIdle.
    AutoBackupMethod,
    InputMode,
    CursorRightEnd,
    HeadingWidth,
    CarryAmountDisplay,
    // closingUnit() casts the character directly, so the file's '0', '1' and '2' read as Year,
    // Month and Day.
    ClosingUnit,
    TitlePrint,
    UseSubjectCodes,
    UseDescriptionCodes,
    DepositInEntry,
    DepositOutEntry,
    UseDecimals,
    PrintLineNumbers,
    PrintMonthLabel,
    PrintOverflowTotal,
    // a4LastRow() casts this character directly to A4LastRow: '0' None, '1' PageSubtotal, '2'
    // CarryToNextPage.
    A4LastRowMonthly,
    UseMemoColumn,
    MonthDayOnly,
    HideMarkColumn,
    AlternateRowColor,
    QuantityCalc,
    ColorPrint,
    SummaryBalance,
    ExportTaxExclusive,
    SubjectPickerByUse,
};

// Options of `ShowList`, valued by their character position (1-based).
enum class ShowOption {
    // Each value is a 1-based character position in displayOptions, counted on from 1 in the same
    // way as ComOption.
    HidePrintNotice = 1,
    StartGuideState,
    PrintTested,
    DescriptionPickerByUse,
    UseSectionColumn,
    PrinterKind,
    SubjectSummaryBalance,
    SummaryCarry,
    PreviewSizeState,
    GridStyle,
    HideWesternDateColumn,
    MonthlyTotalSkipsFirstRow,
    FontScope,
    PreviewNoticeShown,
    JournalFormat, // the package last chosen for journal data: its place in the list, from '0'
};

// A 1-based option position paired with the name used for listings; the tables in the source file
// hold one entry per enum value.
struct OptionName {
    int position;
    const char *name;
};
// Every named option in position order (for listings).
extern const std::array<OptionName, 29> kComOptionNames;
extern const std::array<OptionName, 15> kShowOptionNames;

// One character per option from position 1. Here positions 1, 2 and 13 are '1' and position 20 is
// '2', so a new record does not use description codes and its A4 last row is CarryToNextPage.
constexpr const char *kDefaultSystemOptions = "11000000000010000002000000000";
// The only non-zero character is position 10, GridStyle, at '2'; the string has 29 characters
// while ShowOption names only the first 15.
constexpr const char *kDefaultDisplayOptions = "00000000020000000000000000000";

// File versions that first had the lines of the window bounds, the print margins and
// the "JDL465" adjustment.
constexpr int kSinceMainBounds = 190;
// These go as the third argument of the visitor's integer call for the lines that first appear in
// those file versions.
constexpr int kSinceMargins = 193;
constexpr int kSinceJdl465Offset = 228;

// The member initialisers are the table's defaults; the ones that depend on the machine
// (folders, fonts) are filled by defaultComRecord().
struct ComRecord {
    int dateWidth = 76;
    int subjectWidth = 91;
    int descriptionWidth = 210;
    int incomeWidth = 90;
    int expenseWidth = 90;
    int balanceWidth = 90;
    int firstVisibleRow = 1;
    int settingsVersion = kSettingsVersion;
    int subjectCodeWidth = 41;
    int descriptionCodeWidth = 41;
    int fiscalStartMonth = 0; // month the fiscal year starts in, 1..12; 0 (as files before it hold): April
    int reservedInt5 = 0;
    std::int64_t reservedMoney = 0; // 1/10000 units
    // Both option strings are read and written through option() and setOption(); a string shorter
    // than an option's position reads '0' there, and a set past its end pads it with '0'.
    std::string systemOptions = kDefaultSystemOptions;
    std::string displayOptions = kDefaultDisplayOptions;
    std::string cashBookPath;
    std::string cashBookFolder;
    std::string paperName = "A4";
    std::string reserved19; // kept as read
    std::string codeListFolder;
    std::string subjectListPath;
    std::string descriptionListPath;
    std::string currentAccountName;
    std::string currentDepositKind = "普通預金";
    std::array<std::string, 4> fileHistory; // most recent first, at most 255 characters each
    std::uint8_t rowHeightPixels = 0;
    std::string fontName;
    int fontSize = 9;
    std::uint8_t fontStyle = 0;
    int fontColor = 0;
    int autoBackupInterval = 20;
    std::int64_t reservedFontValue = 0; // 1/10000 units
    std::string depositBookPath;
    std::string depositBookFolder;
    std::string companyCode;
    std::string companyName;
    std::string sectionCode;
    std::string sectionName;
    std::string reservedProjectNumber;
    int a4PortraitOffsetX = 0, a4PortraitOffsetY = 0;
    int gb607OffsetX = 0, gb607OffsetY = 0;
    int jdl461OffsetX = 0, jdl461OffsetY = 0;
    std::string depositInSubject = "現金";
    std::string depositInDescription = "現金出納帳より";
    std::string depositOutSubject = "現金";
    std::string depositOutDescription = "現金出納帳へ";
    int firstToolBarColumn = 0, firstToolBarRow = 0, secondToolBarColumn = 0, secondToolBarRow = 1;
    int startGuideIdleSeconds = 15;
    int a4LandscapeOffsetX = 0, a4LandscapeOffsetY = 0;
    int jdl577OffsetX = 0, jdl577OffsetY = 0;
    int formSubCodeWidth = 91;
    int sectionCodeWidth = 41;
    std::string printFontName;
    int memoWidth = 91;
    int gb773OffsetX = 0, gb773OffsetY = 0;
    std::string printerPaperName = "A4";
    int printerPaperNumber = 9;
    int boxLineWidth = 2;
    int boxCornerRadius = 0;
    std::string saveYear;
    int a4CorporateOffsetX = 0, a4CorporateOffsetY = 0;
    int priceWidth = -1;
    int quantityWidth = -1;
    std::uint8_t quantityOperator = 0;
    std::uint8_t quantityResultColumn = 0;
    int reservedLineWidth = 1;
    // Each entry is a whole "ColorX=BBGGRR" line rather than a bare colour; customColoursOf and
    // customColourLines convert between the lines and colour values.
    std::array<std::string, 16> customColors = defaultUserColors(); // at most 16 characters each
    int printLineColor = 0;
    int printHeadingColor = 16309983;
    int gridAlternateRowColor = 16309983;
    int printAlternateRowColor = 16642802;
    std::string currentEraName = "令和";
    int currentEraBaseYear = 2018;
    int subjectPickerLeft = 0, subjectPickerTop = 0, subjectPickerWidth = 268, subjectPickerHeight = 487;
    int descriptionPickerLeft = 0, descriptionPickerTop = 0, descriptionPickerWidth = 0,
        descriptionPickerHeight = 0;
    int sectionColumnWidth = 91;
    int windowLeft = 0, windowTop = 0, windowWidth = 0, windowHeight = 0;
    int printLeftMargin = 15, printTopMargin = 20, printBottomMargin = 20;
    int jdl465OffsetX = 0, jdl465OffsetY = 0;
    int markWidth = 40;
    int westernDateWidth = 90;
    int currentEraStart = 20190501;
    int mrc32OffsetX = 0, mrc32OffsetY = 0;
    int previewLeft = 1, previewTop = 1, previewWidth = 980, previewHeight = 800;

    // Sixteen lines "ColorA=FFFFFF" to "ColorP=FFFFFF", so every custom colour starts white.
    static std::array<std::string, 16> defaultUserColors();

    // Option characters by name. A position beyond the string reads as '0'.
    char option(ComOption o) const { return charAt(systemOptions, static_cast<int>(o)); }
    // The enum value is used directly as the 1-based position, and the overload picks the string:
    // ComOption reads systemOptions, ShowOption reads displayOptions.
    char option(ShowOption o) const { return charAt(displayOptions, static_cast<int>(o)); }
    // Setting a position past the end of the string pads it with '0' up to that position.
    void setOption(ComOption o, char c) { setCharAt(systemOptions, static_cast<int>(o), c); }
    void setOption(ShowOption o, char c) { setCharAt(displayOptions, static_cast<int>(o), c); }

    // Casts the stored character straight to DateStyle, so the enum's character values decide
    // which style reads back.
    DateStyle dateStyle() const { return static_cast<DateStyle>(option(ComOption::DateStyle)); }
    void setDateStyle(DateStyle style) { setOption(ComOption::DateStyle, static_cast<char>(style)); }
    // These raw accessors return and store any character as it is, with no check that it is '0' or
    // '1'.
    char backupOnSave() const { return option(ComOption::BackupOnSave); }
    void setBackupOnSave(char c) { setOption(ComOption::BackupOnSave, c); }
    char listDisplay() const { return option(ComOption::ListDisplay); }
    void setListDisplay(char c) { setOption(ComOption::ListDisplay, c); }
    char autoBackup() const { return option(ComOption::AutoBackup); }
    void setAutoBackup(char c) { setOption(ComOption::AutoBackup, c); }
    char autoBackupMethod() const { return option(ComOption::AutoBackupMethod); }
    void setAutoBackupMethod(char c) { setOption(ComOption::AutoBackupMethod, c); }
    char inputMode() const { return option(ComOption::InputMode); }
    void setInputMode(char c) { setOption(ComOption::InputMode, c); }
    char cursorRightEnd() const { return option(ComOption::CursorRightEnd); }
    void setCursorRightEnd(char c) { setOption(ComOption::CursorRightEnd, c); }
    char headingWidth() const { return option(ComOption::HeadingWidth); }
    void setHeadingWidth(char c) { setOption(ComOption::HeadingWidth, c); }
    char carryAmountDisplay() const { return option(ComOption::CarryAmountDisplay); }
    void setCarryAmountDisplay(char c) { setOption(ComOption::CarryAmountDisplay, c); }
    // The character is cast directly to ClosingUnit, whose values are the characters the file
    // keeps.
    ClosingUnit closingUnit() const { return static_cast<ClosingUnit>(option(ComOption::ClosingUnit)); }
    void setClosingUnit(ClosingUnit unit) { setOption(ComOption::ClosingUnit, static_cast<char>(unit)); }
    char titlePrint() const { return option(ComOption::TitlePrint); }
    void setTitlePrint(char c) { setOption(ComOption::TitlePrint, c); }
    char useSubjectCodes() const { return option(ComOption::UseSubjectCodes); }
    void setUseSubjectCodes(char c) { setOption(ComOption::UseSubjectCodes, c); }
    char useDescriptionCodes() const { return option(ComOption::UseDescriptionCodes); }
    void setUseDescriptionCodes(char c) { setOption(ComOption::UseDescriptionCodes, c); }
    char depositInEntry() const { return option(ComOption::DepositInEntry); }
    void setDepositInEntry(char c) { setOption(ComOption::DepositInEntry, c); }
    char depositOutEntry() const { return option(ComOption::DepositOutEntry); }
    void setDepositOutEntry(char c) { setOption(ComOption::DepositOutEntry, c); }
    char useDecimals() const { return option(ComOption::UseDecimals); }
    void setUseDecimals(char c) { setOption(ComOption::UseDecimals, c); }
    char printLineNumbers() const { return option(ComOption::PrintLineNumbers); }
    void setPrintLineNumbers(char c) { setOption(ComOption::PrintLineNumbers, c); }
    char printMonthLabel() const { return option(ComOption::PrintMonthLabel); }
    void setPrintMonthLabel(char c) { setOption(ComOption::PrintMonthLabel, c); }
    char printOverflowTotal() const { return option(ComOption::PrintOverflowTotal); }
    void setPrintOverflowTotal(char c) { setOption(ComOption::PrintOverflowTotal, c); }
    char a4LastRowMonthly() const { return option(ComOption::A4LastRowMonthly); }
    void setA4LastRowMonthly(char c) { setOption(ComOption::A4LastRowMonthly, c); }
    char useMemoColumn() const { return option(ComOption::UseMemoColumn); }
    void setUseMemoColumn(char c) { setOption(ComOption::UseMemoColumn, c); }
    // Column 1 holds mm.dd ('1'); any other character is the full date.
    bool monthDayOnly() const { return option(ComOption::MonthDayOnly) == '1'; }
    // Unlike the raw setters, this writes only '1' or '0', replacing any other character the file
    // held.
    void setMonthDayOnly(bool on) { setOption(ComOption::MonthDayOnly, on ? '1' : '0'); }
    char hideMarkColumn() const { return option(ComOption::HideMarkColumn); }
    void setHideMarkColumn(char c) { setOption(ComOption::HideMarkColumn, c); }
    char alternateRowColor() const { return option(ComOption::AlternateRowColor); }
    void setAlternateRowColor(char c) { setOption(ComOption::AlternateRowColor, c); }
    char quantityCalc() const { return option(ComOption::QuantityCalc); }
    void setQuantityCalc(char c) { setOption(ComOption::QuantityCalc, c); }
    char colorPrint() const { return option(ComOption::ColorPrint); }
    void setColorPrint(char c) { setOption(ComOption::ColorPrint, c); }
    char summaryBalance() const { return option(ComOption::SummaryBalance); }
    void setSummaryBalance(char c) { setOption(ComOption::SummaryBalance, c); }
    char exportTaxExclusive() const { return option(ComOption::ExportTaxExclusive); }
    void setExportTaxExclusive(char c) { setOption(ComOption::ExportTaxExclusive, c); }
    char subjectPickerByUse() const { return option(ComOption::SubjectPickerByUse); }
    void setSubjectPickerByUse(char c) { setOption(ComOption::SubjectPickerByUse, c); }

    // Raw characters of displayOptions, passed through unchanged in the same way as the
    // systemOptions accessors.
    char hidePrintNotice() const { return option(ShowOption::HidePrintNotice); }
    void setHidePrintNotice(char c) { setOption(ShowOption::HidePrintNotice, c); }
    char startGuideState() const { return option(ShowOption::StartGuideState); }
    void setStartGuideState(char c) { setOption(ShowOption::StartGuideState, c); }
    char printTested() const { return option(ShowOption::PrintTested); }
    void setPrintTested(char c) { setOption(ShowOption::PrintTested, c); }
    char descriptionPickerByUse() const { return option(ShowOption::DescriptionPickerByUse); }
    void setDescriptionPickerByUse(char c) { setOption(ShowOption::DescriptionPickerByUse, c); }
    char useSectionColumn() const { return option(ShowOption::UseSectionColumn); }
    void setUseSectionColumn(char c) { setOption(ShowOption::UseSectionColumn, c); }
    char printerKind() const { return option(ShowOption::PrinterKind); }
    void setPrinterKind(char c) { setOption(ShowOption::PrinterKind, c); }
    char subjectSummaryBalance() const { return option(ShowOption::SubjectSummaryBalance); }
    void setSubjectSummaryBalance(char c) { setOption(ShowOption::SubjectSummaryBalance, c); }
    char summaryCarry() const { return option(ShowOption::SummaryCarry); }
    void setSummaryCarry(char c) { setOption(ShowOption::SummaryCarry, c); }
    char previewSizeState() const { return option(ShowOption::PreviewSizeState); }
    void setPreviewSizeState(char c) { setOption(ShowOption::PreviewSizeState, c); }
    char gridStyle() const { return option(ShowOption::GridStyle); }
    void setGridStyle(char c) { setOption(ShowOption::GridStyle, c); }
    char hideWesternDateColumn() const { return option(ShowOption::HideWesternDateColumn); }
    void setHideWesternDateColumn(char c) { setOption(ShowOption::HideWesternDateColumn, c); }
    char monthlyTotalSkipsFirstRow() const { return option(ShowOption::MonthlyTotalSkipsFirstRow); }
    void setMonthlyTotalSkipsFirstRow(char c) { setOption(ShowOption::MonthlyTotalSkipsFirstRow, c); }
    char fontScope() const { return option(ShowOption::FontScope); }
    void setFontScope(char c) { setOption(ShowOption::FontScope, c); }
    char previewNoticeShown() const { return option(ShowOption::PreviewNoticeShown); }
    void setPreviewNoticeShown(char c) { setOption(ShowOption::PreviewNoticeShown, c); }

    // The options as the program reads them: one reading per option, named by what is
    // true. The characters above are what the file and the settings dialogs keep; the
    // dialogs write '0' and '1' (some options are on at '0').
    bool backsUpOnSave() const { return backupOnSave() == '1'; }
    // Position 4 of the default string is '0', so a new record has automatic backup off.
    bool autoBackupOn() const { return autoBackup() == '1'; }
    AutoBackupWhen autoBackupWhen() const { return static_cast<AutoBackupWhen>(autoBackupMethod()); }
    bool usesQtEditor() const { return inputMode() == '1'; }
    // On at '0': position 7 of the default string is '0', so a new record selects the cell on
    // entry.
    bool selectsCellOnEntry() const { return cursorRightEnd() == '0'; }
    bool carryAmountsTyped() const { return carryAmountDisplay() == '1'; }
    // On at '0', like the code, mark-column, colour-printing and print-notice readings below.
    bool titleShowsFiscalYear() const { return titlePrint() == '0'; }
    // Both code readings are on at '0': with the default string, position 12 is '0' so subject
    // codes are used, while position 13 is '1' so description codes are not.
    bool usesSubjectCodes() const { return useSubjectCodes() == '0'; }
    bool usesDescriptionCodes() const { return useDescriptionCodes() == '0'; }
    bool depositTransferEntered() const { return depositInEntry() == '1'; }
    bool withdrawalTransferEntered() const { return depositOutEntry() == '1'; }
    bool usesDecimals() const { return useDecimals() == '1'; }
    bool printsLineNumbers() const { return printLineNumbers() == '1'; }
    bool printsMonthLabel() const { return printMonthLabel() == '1'; }
    bool printsOverflowTotal() const { return printOverflowTotal() == '1'; }
    // With the default string, position 20 is '2', so a new record reads CarryToNextPage here.
    A4LastRow a4LastRow() const { return static_cast<A4LastRow>(a4LastRowMonthly()); }
    bool usesMemoColumn() const { return useMemoColumn() == '1'; }
    bool usesSectionColumn() const { return useSectionColumn() == '1'; }
    bool showsMarkColumn() const { return hideMarkColumn() == '0'; }
    bool showsWesternDateColumn() const { return hideWesternDateColumn() == '0'; }
    bool alternatesRowColours() const { return alternateRowColor() == '1'; }
    bool calculatesQuantity() const { return quantityCalc() == '1'; }
    // On at '0', so the default '0' at position 26 means a new record prints in colour.
    bool printsInColour() const { return colorPrint() == '0'; }
    bool summaryShowsBalance() const { return summaryBalance() == '1'; }
    bool subjectSummaryShowsBalance() const { return subjectSummaryBalance() == '1'; }
    bool summaryKeepsCarry() const { return summaryCarry() == '1'; }
    bool exportsTaxExclusive() const { return exportTaxExclusive() == '1'; }
    bool subjectsPickedByUse() const { return subjectPickerByUse() == '1'; }
    bool descriptionsPickedByUse() const { return descriptionPickerByUse() == '1'; }
    bool showsPrintNotice() const { return hidePrintNotice() == '0'; }
    // Any character other than '0' counts here, unlike the tests against '1', so a '2' also reads
    // as true; the same holds for previewNoticeDone.
    bool printerTested() const { return printTested() != '0'; }
    bool previewNoticeDone() const { return previewNoticeShown() != '0'; }
    bool fontForWholeWindow() const { return fontScope() == '1'; }
    bool monthlyTotalLeavesOutFirstRow() const { return monthlyTotalSkipsFirstRow() == '1'; }

private:
    // Shared by both option strings; positions are 1-based, matching the enum values.
    static char charAt(const std::string &s, int position);
    static void setCharAt(std::string &s, int position, char c);
};

// The record of a missing "VoroZer.ini": the table's defaults, the folders under the
// data folder and the window's font.
ComRecord defaultComRecord(const MachineDefaults &machine);

// Every line of "VoroZer.ini" in file order, for SettingsLineReader and SettingsLineWriter.
template <class Record, class Visitor> void visitComLines(Record &c, Visitor &v)
{
    // The calls run in the file's line order, so a reader and a writer driven by this function
    // agree on the layout; moving a call moves its line for both.
    v.integer("ymdWd", c.dateWidth);
    v.integer("kamokuWd", c.subjectWidth);
    v.integer("tekiyouWd", c.descriptionWidth);
    v.integer("inkinWd", c.incomeWidth);
    v.integer("outkinWd", c.expenseWidth);
    v.integer("zanWd", c.balanceWidth);
    v.integer("StartRow", c.firstVisibleRow);
    v.integer("gVersion", c.settingsVersion);
    v.integer("kcodeWd", c.subjectCodeWidth);
    v.integer("tcodeWd", c.descriptionCodeWidth);
    v.integer("dmyint4", c.fiscalStartMonth);
    v.integer("dmyint5", c.reservedInt5);
    // money lines fill int64 fields held in 1/10000 units, like dmyfont below.
    v.money("dmyCur", c.reservedMoney);
    v.options("ComList", c.systemOptions, kDefaultSystemOptions);
    v.options("ShowList", c.displayOptions, kDefaultDisplayOptions);
    v.text("PathName", c.cashBookPath);
    v.text("DataDir", c.cashBookFolder);
    v.text("PaperName", c.paperName);
    v.text("reserved19", c.reserved19);
    v.text("CodeDir", c.codeListFolder);
    v.text("KamokuName", c.subjectListPath);
    v.text("TekiyouName", c.descriptionListPath);
    v.text("useKouzaName", c.currentAccountName);
    v.text("DepoKind", c.currentDepositKind);
    // Four history lines; the third argument 0 is the version slot and the fourth caps each entry
    // at 255 characters.
    static const char *const fileNames[] = {"BfileName[0]", "BfileName[1]", "BfileName[2]", "BfileName[3]"};
    for (std::size_t i = 0; i < 4; ++i)
        v.text(fileNames[i], c.fileHistory[i], 0, 255);
    // CellPixels, FoStyle, multiMark and calcOutput go through the byte call because their fields
    // are uint8_t.
    v.byte("CellPixels", c.rowHeightPixels);
    v.text("FoName", c.fontName);
    v.integer("FoSize", c.fontSize);
    v.byte("FoStyle", c.fontStyle);
    v.integer("FoColor", c.fontColor);
    v.integer("bakTime", c.autoBackupInterval);
    v.money("dmyfont", c.reservedFontValue);
    v.text("BankPathName", c.depositBookPath);
    v.text("BankDir", c.depositBookFolder);
    v.text("pUserCode", c.companyCode);
    v.text("pUserName", c.companyName);
    v.text("pSectCode", c.sectionCode);
    v.text("pSectionName", c.sectionName);
    v.text("pKoujiNum", c.reservedProjectNumber);
    v.integer("xMoveT", c.a4PortraitOffsetX);
    v.integer("yMoveT", c.a4PortraitOffsetY);
    v.integer("xMove607", c.gb607OffsetX);
    v.integer("yMove607", c.gb607OffsetY);
    v.integer("xMove461", c.jdl461OffsetX);
    v.integer("yMove461", c.jdl461OffsetY);
    v.text("ynkKamoku", c.depositInSubject);
    v.text("ynkTekiyou", c.depositInDescription);
    v.text("yskKamoku", c.depositOutSubject);
    v.text("yskTekiyou", c.depositOutDescription);
    v.integer("ToolBar1Col", c.firstToolBarColumn);
    v.integer("ToolBar1Row", c.firstToolBarRow);
    v.integer("ToolBar2Col", c.secondToolBarColumn);
    v.integer("ToolBar2Row", c.secondToolBarRow);
    v.integer("hintTime", c.startGuideIdleSeconds);
    v.integer("xMoveY", c.a4LandscapeOffsetX);
    v.integer("yMoveY", c.a4LandscapeOffsetY);
    v.integer("xMove577", c.jdl577OffsetX);
    v.integer("yMove577", c.jdl577OffsetY);
    v.integer("hcodeWd", c.formSubCodeWidth);
    v.integer("bcodeWd", c.sectionCodeWidth);
    v.text("prtFoName", c.printFontName);
    v.integer("memoWd", c.memoWidth);
    v.integer("xMove773", c.gb773OffsetX);
    v.integer("yMove773", c.gb773OffsetY);
    v.text("prtPapName", c.printerPaperName);
    v.integer("papNumber", c.printerPaperNumber);
    v.integer("BoxLineWidth", c.boxLineWidth);
    v.integer("BoxRound", c.boxCornerRadius);
    v.text("saveYear", c.saveYear);
    v.integer("xMoveC", c.a4CorporateOffsetX);
    v.integer("yMoveC", c.a4CorporateOffsetY);
    v.integer("teikaWd", c.priceWidth);
    v.integer("sryouWd", c.quantityWidth);
    v.byte("multiMark", c.quantityOperator);
    v.byte("calcOutput", c.quantityResultColumn);
    v.integer("iLineWidth", c.reservedLineWidth);
    // Sixteen custom colour lines, each capped at 16 characters; a default line such as
    // "ColorA=FFFFFF" has 13.
    static const char *const colorNames[] = {
        "UserColor[0]",  "UserColor[1]",  "UserColor[2]",  "UserColor[3]", "UserColor[4]",  "UserColor[5]",
        "UserColor[6]",  "UserColor[7]",  "UserColor[8]",  "UserColor[9]", "UserColor[10]", "UserColor[11]",
        "UserColor[12]", "UserColor[13]", "UserColor[14]", "UserColor[15]"};
    for (std::size_t i = 0; i < 16; ++i)
        v.text(colorNames[i], c.customColors[i], 0, 16);
    v.integer("LineColor", c.printLineColor);
    v.integer("TitleColor", c.printHeadingColor);
    v.integer("sRowColor", c.gridAlternateRowColor);
    v.integer("pRowColor", c.printAlternateRowColor);
    v.text("jpNengou", c.currentEraName);
    v.integer("jpSeireki", c.currentEraBaseYear);
    v.integer("kmkLeft", c.subjectPickerLeft);
    v.integer("kmkTop", c.subjectPickerTop);
    v.integer("kmkWidth", c.subjectPickerWidth);
    v.integer("kmkHeight", c.subjectPickerHeight);
    v.integer("tekLeft", c.descriptionPickerLeft);
    v.integer("tekTop", c.descriptionPickerTop);
    v.integer("tekWidth", c.descriptionPickerWidth);
    v.integer("tekHeight", c.descriptionPickerHeight);
    v.integer("sectWd", c.sectionColumnWidth);
    // The window bounds, print margins and "JDL465" offsets are the only lines here with a
    // non-zero version argument.
    v.integer("mainLeft", c.windowLeft, kSinceMainBounds);
    v.integer("mainTop", c.windowTop, kSinceMainBounds);
    v.integer("mainWidth", c.windowWidth, kSinceMainBounds);
    v.integer("mainHeight", c.windowHeight, kSinceMainBounds);
    v.integer("PapLMergin", c.printLeftMargin, kSinceMargins);
    v.integer("PapTMergin", c.printTopMargin, kSinceMargins);
    v.integer("PapBMergin", c.printBottomMargin, kSinceMargins);
    v.integer("xMove465", c.jdl465OffsetX, kSinceJdl465Offset);
    v.integer("yMove465", c.jdl465OffsetY, kSinceJdl465Offset);
    // The lines from here on carry no version argument even though they come after version-tagged
    // ones in the file.
    v.integer("markWd", c.markWidth);
    v.integer("seirekiWd", c.westernDateWidth);
    v.integer("jpToday", c.currentEraStart);
    v.integer("xMove32", c.mrc32OffsetX);
    v.integer("yMove32", c.mrc32OffsetY);
    // The print preview's position and size end the file; a line added after them keeps every
    // existing line in its place.
    v.integer("PrintFormLeft", c.previewLeft);
    v.integer("PrintFormTop", c.previewTop);
    v.integer("PrintFormWidth", c.previewWidth);
    v.integer("PrintFormHeight", c.previewHeight);
}

} // namespace vz
