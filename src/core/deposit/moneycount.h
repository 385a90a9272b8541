// The denomination counter: how many notes and coins of each denomination are in the till,
// the amount per denomination, the totals and when each row was computed. The table is a
// cell store (row 0 headings, column 0 row numbers) that the window's grid shows directly;
// the last count is kept in "MoneyKind.csv" in the data folder.
#pragma once

#include "base/messages.h"
#include "base/money.h"
#include "calendar/clock.h"
#include "grid/cellstore.h"
#include "ledger/dates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vz {

namespace counter_text {
inline constexpr const char *kCaption = "金種計算";
inline constexpr const char *kFileName = "MoneyKind.csv";
inline constexpr const char *kTotal = "合計";
inline constexpr const char *kAskClear = "枚数や小計を空白とします。よろしいですか？";
inline constexpr const char *kSavedBefore = "保存完了しました。（";
inline constexpr const char *kSavedAfter = "）";
inline constexpr const char *kAskSaveOnClose = "内容が変更されています。\r保存しますか？";
// Messages of this program where the rules leave the case open.
inline constexpr const char *kReadFailedBefore = "「";
inline constexpr const char *kReadFailedAfter = "」が読み込めませんでした。前回の枚数は表示されていません。";
inline constexpr const char *kWriteFailedBefore = "「";
inline constexpr const char *kWriteFailedAfter = "」に保存できませんでした。ディスクの空き容量と書き込み権限"
                                                 "を確認して下さい。\r元のファイルはそのまま残っています。";
inline constexpr const char *kUnencodable =
    "保存できない文字が入っています。金種と枚数は半角の数字で入力して下さい。";
inline constexpr const char *kTooLarge = "金額が大きすぎて計算できません。金種と枚数を確認して下さい。";
} // namespace counter_text

namespace counter {
inline constexpr int kRows = 12; // the heading row, ten denominations, the total row
inline constexpr int kColumns = 6;
inline constexpr int kFirstRow = 1;
inline constexpr int kLastRow = 10;
inline constexpr int kTotalRow = 11;
// Columns.
inline constexpr int kNo = 0, kKind = 1, kCount = 2, kAmount = 3, kDate = 4, kTime = 5;
inline constexpr std::array<std::int64_t, 10> kDenominations = {10000, 5000, 2000, 1000, 500,
                                                                100,   50,   10,   5,    1};
inline constexpr std::array<const char *, kColumns> kHeadings = {"No",   "金種",   "枚数",
                                                                 "小計", "年月日", "時間"};
// Grid column settings, item k for column k: length in characters, numeric, grouped, zero shown.
inline constexpr const char *kLengths = "7,6,12,11,11";
inline constexpr const char *kNumeric = "1,1,1,0,0";
inline constexpr const char *kGrouped = "1,1,1,0,0";
inline constexpr const char *kShowZero = "0,1,1,0,0";
// Column widths in characters of the ledger grid's font.
inline constexpr std::array<int, kColumns> kWidthChars = {5, 9, 7, 12, 11, 10};
} // namespace counter

// What the printed denomination table shows: every row as the window shows it, and the values.
struct DenominationPrintRow {
    std::string number;       // "1".."10"
    std::string denomination; // "10,000"
    std::string count;        // "3" or ""
    std::string amount;       // "30,000" or ""
    std::string date;         // " 2023.04.30" or ""
    std::string time;         // " 9:05:00" or ""
    std::int64_t denominationYen = 0;
    std::int64_t countValue = 0;
    Money amountValue;
};
struct DenominationPrintTable {
    std::array<std::string, counter::kColumns> headings;
    std::vector<DenominationPrintRow> rows; // the ten denominations
    std::string totalLabel;                 // "合計" or " 合計"
    std::string totalCount, totalAmount;    // as shown ("" when zero)
    std::int64_t totalCountValue = 0;
    Money totalAmountValue;
    // The latest stamp of the rows ("08.12.13", "9:05:00"): when the count was made; empty
    // when no row was computed.
    std::string countedDate, countedTime;
};

// The counter's surroundings: the clock and date rules for the stamps, the data folder, the
// message path and the beep.
struct CounterEnvironment {
    const Clock *clock = nullptr;
    DateContext dates; // eraBook(): stamps carry era years
    std::string dataFolder;
    int gridFontPoints = 12; // " 合計" with a blank up to 12 points
    Messages *messages = nullptr;
    std::function<void()> beep;
};

class DenominationCounter : public CellStore {
public:
    explicit DenominationCounter(CounterEnvironment environment);

    int rowCount() const override { return counter::kRows; }
    int colCount() const override { return counter::kColumns; }
    std::string cell(int row, int col) const override;
    void setCell(int row, int col, std::string_view text) override;

    // 印刷 and 印刷プレビュー: what was typed is computed, then the table goes to onPrint (the
    // print window's denomination table, connected by the command that opens the counter).
    void print(bool preview)
    {
        computePending();
        if (onPrint)
            onPrint(printTable(), preview);
    }
    std::function<void(const DenominationPrintTable &, bool preview)> onPrint;

    // Opening the window: headings, denominations, row numbers and "合計", the saved count
    // when "MoneyKind.csv" exists (its denominations replaced by the ten defaults).
    void open();
    std::string filePath() const;

    // Computes one row (1..10): its amount and, for a positive amount, its stamps. False when
    // the amount is too large to compute (reported; the row's amount is emptied).
    bool computeRow(int row);
    // Sums rows 1..10 into the total row and marks the table changed.
    bool computeTotals();
    // 再計算: every row, then the totals.
    bool recalculate();
    // Computes what was typed since the last computation (before printing, saving, closing).
    void computePending();

    // A cell of a row was typed into: the table is changed and the row waits for its computation.
    void cellTyped(int row);
    bool changed() const { return m_changed; }
    bool typedSinceComputed() const;

    // Keys of the grid; each returns the row the cursor goes to.
    enum class Key { Enter, Up, Down };
    int key(Key key, int row);
    // A click on a row: the row the cursor goes to (the total row sends it to row 10).
    static int clickedRow(int row);
    // The column the cursor is kept in: 2, or 1 while denominations are being rewritten.
    int cursorColumn() const { return m_kindEdit ? counter::kKind : counter::kCount; }
    // 金種を書き換える, a toggle.
    void toggleKindEdit();
    bool kindEdit() const { return m_kindEdit; }

    // 枚数をクリア: asks, and on OK empties counts, amounts and stamps. True when cleared.
    bool clearCounts();
    // ファイル保存 (announce: beep and the completion message). False when it failed (reported).
    bool save(bool announce = true);
    // Closing: asks about unsaved changes; false keeps the window open.
    bool queryClose();

    // The window's beep (before the save completion and the closing question).
    void setBeep(std::function<void()> beep) { m_env.beep = std::move(beep); }

    // Everything the printed table needs.
    DenominationPrintTable printTable() const;

    // Values of a row (empty or invalid text reads 0; nullopt when the digits do not fit).
    static std::optional<std::int64_t> readCount(std::string_view text);

private:
    void setUpFixedCells();
    void setTotal(int col, std::optional<Money> value);
    bool load();
    Messages &messages() const { return *m_env.messages; }

    CounterEnvironment m_env;
    std::array<std::array<std::string, counter::kColumns>, counter::kRows> m_cells;
    bool m_changed = false;
    std::array<bool, counter::kRows> m_typed{};
    bool m_kindEdit = false;
};

// One line of "MoneyKind.csv": the six cells, each followed by a comma, quoted as in a book file.
std::string joinCounterLine(const std::array<std::string, counter::kColumns> &cells);

} // namespace vz
