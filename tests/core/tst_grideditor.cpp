// The grid's in-cell editor: key sequences through each kind of ledger column, and the
// events, widening, input-method text, pastes and pointer presses.
#include "base/textmeasurer.h"
#include "grid/celleditor.h"
#include "grid/ledgerrules.h"
#include "io/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vz;

namespace {

// Every case edits row 1, so the recorded events read "set column,1=text".
constexpr int kRow = 1;

// The members are built in the order they are declared. measurer, store, rules and columns must
// come before editor, and measurer before columns, because each is passed by reference to the ones
// after it; reordering them would hand over objects that are not yet built.
struct Editor {
    FixedAdvanceMeasurer measurer{8, 16};
    VectorCellStore store{4, ledgercol::kCount};
    ColumnRules rules;
    GridColumns columns{measurer, ledgercol::kCount};
    CellEditor editor{store, rules, columns};
    std::vector<std::string> events;
    int beeps = 0;

    explicit Editor(bool useDecimals = true)
    {
        // Passing &columns lets the ledger rules size the columns as well, for example income at
        // 15 × 8 + 2 + 8.
        applyLedgerRules(rules, useDecimals, &columns);
        editor.events.onChange = [this] { events.push_back("change"); };
        editor.events.onCellTextChanged = [this](int r, int c, const std::string &t) {
            // The events are logged with the column first and then the row, which is the reverse
            // order of the callback's arguments.
            events.push_back("set " + std::to_string(c) + "," + std::to_string(r) + "=" + t);
        };
        editor.events.onBeep = [this] { ++beeps; };
    }

    // Enters a cell as a window's load does: the caret at the end of the text.
    void enter(int col, const std::string &text = "")
    {
        store.setCell(kRow, col, text);
        // The cell is set before enter so that the editor loads that text. Clearing events
        // afterwards leaves only the events the script raises.
        editor.enter(kRow, col, EnterCause::Program);
        events.clear();
    }
    std::string cell() const { return store.cell(kRow, editor.col()); }

    // Characters are typed; <Name> presses a key: BS Del Enter Tab Ins Left Right S-Left
    // S-Right Up Home.
    void run(const std::string &script)
    {
        // Each "<" must have a matching ">". Any other text is read one code point at a time
        // through nextCodePoint, which advances pos, so multibyte Japanese characters are typed as
        // single characters.
        std::size_t pos = 0;
        while (pos < script.size()) {
            if (script[pos] == '<') {
                const std::size_t end = script.find('>', pos);
                key(script.substr(pos + 1, end - pos - 1));
                pos = end + 1;
            } else {
                editor.typeChar(nextCodePoint(script, pos));
            }
        }
    }
    KeyResult key(const std::string &name)
    {
        struct Named {
            const char *name;
            EditKey key;
            bool shift;
        } keys[] = {{"BS", EditKey::Backspace, false}, {"Del", EditKey::Delete, false},
                    {"Enter", EditKey::Enter, false},  {"Tab", EditKey::Tab, false},
                    {"Ins", EditKey::Insert, false},   {"Left", EditKey::Left, false},
                    {"Right", EditKey::Right, false},  {"S-Left", EditKey::Left, true},
                    {"S-Right", EditKey::Right, true}, {"Up", EditKey::Up, false},
                    {"Home", EditKey::Home, false},    {"End", EditKey::End, false},
                    {"S-Home", EditKey::Home, true}};
        // Only the S- names set shift; the other two modifier flags are always false here.
        for (const Named &k : keys)
            if (name == k.name)
                return editor.keyDown(k.key, KeyModifiers{k.shift, false, false});
        // An unknown name fails the case and returns PassOn, so the script goes on.
        ADD_FAILURE() << "unknown key " << name;
        return KeyResult::PassOn;
    }
};

struct Sequence {
    const char *name;
    bool useDecimals;
    int col;
    const char *before; // the cell's text when it is entered
    const char *keys;
    const char *cell;  // the cell afterwards
    const char *shown; // the editor's display text afterwards
    int beeps;
};

// Each case gets a fresh Editor, so beeps, widths and events never carry over from one case to the
// next.
void runSequences(const std::vector<Sequence> &cases)
{
    for (const Sequence &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.useDecimals);
        e.enter(c.col, c.before);
        e.run(c.keys);
        EXPECT_EQ(e.cell(), c.cell);
        EXPECT_EQ(e.editor.shownText(), c.shown);
        EXPECT_EQ(e.beeps, c.beeps);
    }
}

} // namespace

TEST(CellEditor, AmountColumns)
{
    using namespace ledgercol;
    // The names state the rules. When a cell is entered its whole amount is selected, so the first
    // digit, minus or Backspace acts on all of it. A minus typed after digits is held: the cell
    // stays "5" while the display shows "-5" until a digit, Enter or Tab commits it, and an arrow
    // drops it.
    runSequences({
        {"digits regroup from the right", false, Income, "", "1234567", "1,234,567", "1,234,567", 0},
        {"leading zeros dropped", false, Income, "", "007", "7", "7", 0},
        {"a lone zero is not shown in the cell", false, Income, "", "00", "", "0", 0},
        {"the first digit replaces the old amount", false, Income, "9,999", "12", "12", "12", 0},
        {"letters beep and change nothing", false, Income, "", "12a", "12", "12", 1},
        {"blank beeps", false, Income, "", "1 ", "1", "1", 1},
        {"no point without decimals", false, Income, "", "12.3", "123", "123", 1},
        {"thirteen integer digits, the fourteenth beeps", false, Expense, "", "12345678901234",
         "1,234,567,890,123", "1,234,567,890,123", 1},
        {"price column has the same limit", false, Price, "", "12345678901234", "1,234,567,890,123",
         "1,234,567,890,123", 1},
        {"two decimals: point and Enter complete", true, Income, "", "1234.5<Enter>", "1,234.50", "1,234.50",
         0},
        {"two decimals: Enter adds .00", true, Income, "", "12<Enter>", "12.00", "12.00", 0},
        {"two decimals: Enter after a point", true, Income, "", "12.<Enter>", "12.00", "12.00", 0},
        {"two decimals: a third decimal beeps", true, Income, "", "1234.567", "1,234.56", "1,234.56", 1},
        {"two decimals: ten integer digits still take two decimals", true, Income, "", "1234567890.12",
         "1,234,567,890.12", "1,234,567,890.12", 0},
        {"two decimals: length 14 counts separators without a point", true, Income, "", "123456789012",
         "12,345,678,901", "12,345,678,901", 1},
        {"lone point becomes 0.", true, Income, "", ".", "", "0.", 0},
        {"point then digit", true, Income, "", ".5", "0.5", "0.5", 0},
        {"second point beeps", true, Income, "", "1..", "1", "1.", 1},
        {"Enter on an existing amount completes it", true, Balance, "1,234.5", "<Enter>", "1,234.50",
         "1,234.50", 0},
        {"Enter on an empty cell adds nothing", true, Income, "", "<Enter>", "", "", 0},
        {"Backspace over 12.5 leaves 12", true, Income, "", "12.5<BS>", "12", "12", 0},
        {"Backspace regroups", false, Income, "", "12345<BS>", "1,234", "1,234", 0},
        {"Delete removes the last digit too", false, Income, "", "123<Del>", "12", "12", 0},
        {"Backspace on the selected amount removes it", false, Income, "1,234", "<BS>", "", "", 0},
        {"Backspace to empty", false, Income, "", "5<BS><BS>", "", "", 0},
        {"minus on a selected amount starts a negative one", false, Income, "1,234", "-5", "-5", "-5", 0},
        {"minus twice removes the sign", false, Income, "1,234", "--", "", "", 0},
        {"minus after digits waits for the next key", false, Income, "", "5-", "5", "-5", 0},
        {"the next digit writes the sign", false, Income, "", "5-3", "-53", "-53", 0},
        {"Enter commits a pending sign", false, Income, "", "5-<Enter>", "-5", "-5", 0},
        {"Tab commits a pending sign", false, Income, "", "5-<Tab>", "-5", "-5", 0},
        {"an arrow reloads the cell instead", false, Income, "", "5-<Right>", "5", "5", 0},
        {"Insert changes nothing in a number", false, Income, "", "1<Ins>23", "123", "123", 0},
    });
}

TEST(CellEditor, QuantityColumn)
{
    using namespace ledgercol;
    // Column 9 allows five decimals, shows zero and is not completed by Enter. Its length of eight
    // is counted against the grouped text until a point is typed.
    runSequences({
        {"five decimals", true, Quantity, "", "1.23456", "1.23456", "1.23456", 0},
        {"a sixth decimal beeps", true, Quantity, "", "1.234567", "1.23456", "1.23456", 1},
        {"no completion on Enter", true, Quantity, "", "12<Enter>", "12", "12", 0},
        {"a pending point is dropped on Enter", true, Quantity, "", "12.<Enter>", "12", "12", 0},
        {"zero is shown", true, Quantity, "", "0", "0", "0", 0},
        {"eight characters with separators, then beep", true, Quantity, "", "12345678", "1,234,567",
         "1,234,567", 1},
        {"with a point the digits are counted raw", true, Quantity, "", "1234.567", "1,234.567", "1,234.567",
         0},
        {"and stop at eight", true, Quantity, "", "1234.5678", "1,234.567", "1,234.567", 1},
    });
}

TEST(CellEditor, TextColumns)
{
    using namespace ledgercol;
    // Cells that are not numeric keep a caret, a selection and an insert or overwrite mode. In the
    // Date column a minus and a point are ordinary characters.
    runSequences({
        {"typing into an empty cell", true, Description, "", "abc", "abc", "abc", 0},
        {"Japanese text", true, Description, "", "現金売上", "現金売上", "現金売上", 0},
        {"the whole text is selected on entering, typing replaces it", true, Description, "old", "n", "n",
         "n", 0},
        {"insert after moving left", true, Description, "abd", "<Left>c", "abcd", "abcd", 0},
        {"overwrite replaces the next character", true, Description, "abcd", "<Left><Left><Ins>X", "abXd",
         "abXd", 0},
        {"overwrite at the end appends", true, Description, "ab", "<Ins><Left><Right>cd", "abcd", "abcd", 0},
        {"Backspace removes left of the caret", true, Subject, "abc", "<Left><BS>", "ac", "ac", 0},
        {"Delete removes right of the caret", true, Subject, "abc", "<Left><Left><Del>", "ac", "ac", 0},
        {"Delete at the end does nothing", true, Subject, "abc", "<Left><Right><Del>", "abc", "abc", 0},
        {"Backspace on Japanese", true, Subject, "売上高", "<Left><BS>", "売高", "売高", 0},
        // The selection is the second "ab": it is acted on where it stands, not where the
        // same text first occurs, and typing replaces only the span.
        {"typing replaces the selected span", true, Description, "abcabc",
         "<Left><Left><Left><S-Right><S-Right>Z", "abcZc", "abcZc", 0},
        {"Delete removes the selected span", true, Description, "abcabc",
         "<Left><Left><Left><S-Right><S-Right><Del>", "abcc", "abcc", 0},
        {"Backspace removes the selected span", true, Description, "abcabc",
         "<Left><Left><Left><S-Right><S-Right><BS>", "abcc", "abcc", 0},
        {"Shift+Left selects backwards", true, Description, "abcdef", "<Left><S-Left><S-Left>X", "abcXf",
         "abcXf", 0},
        {"minus and point are text here", true, Date, "", "05.20-", "05.20-", "05.20-", 0},
        {"Up reloads the cell", true, Date, "", "12<Up>", "12", "12", 0},
    });
}

TEST(CellEditor, EventsOfEachEdit)
{
    using namespace ledgercol;
    // Every accepted edit raises "change" and then writes the cell. A pending point or sign raises
    // only "change", because nothing can be written until a digit follows.
    struct Case {
        const char *name;
        int col;
        const char *before, *keys;
        std::vector<std::string> events;
    } cases[] = {
        {"a digit", Income, "", "1", {"change", "set 10,1=1"}},
        {"a point writes nothing yet", Income, "", ".", {"change"}},
        {"a sign writes nothing yet", Income, "", "-", {"change"}},
        {"a sign on a selected amount empties the cell", Income, "1,234", "-", {"change", "set 10,1="}},
        {"a point on a selected amount empties the cell", Income, "1,234", ".", {"change", "set 10,1="}},
        {"Backspace in a number",
         Income,
         "",
         "12<BS>",
         {"change", "set 10,1=1", "change", "set 10,1=12", "change", "set 10,1=1"}},
        {"Enter completes and writes",
         Income,
         "",
         "5<Enter>",
         {"change", "set 10,1=5", "change", "set 10,1=5.00"}},
        {"Enter on a complete amount writes nothing", Income, "5.00", "<Enter>", {}},
        {"a refused key raises nothing", Income, "", "x", {}},
        {"Delete of a selected span in text", Description, "abc", "<Del>", {"change", "set 7,1="}},
        {"Backspace in text", Description, "abc", "<Left><BS>", {"change", "set 7,1=ac"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.enter(c.col, c.before);
        e.run(c.keys);
        EXPECT_EQ(e.events, c.events);
    }
}

// Moving the caret does not set the modified flag. enteredText keeps the text the cell had on
// entry. clearCell empties the cell, resets the flag and still writes the cell, as the last event
// shows.
TEST(CellEditor, ModifiedAndClear)
{
    Editor e;
    e.enter(ledgercol::Description, "abc");
    EXPECT_FALSE(e.editor.isModified());
    e.run("<Left>");
    EXPECT_FALSE(e.editor.isModified());
    e.run("x");
    EXPECT_TRUE(e.editor.isModified());
    EXPECT_EQ(e.editor.enteredText(), "abc");
    e.editor.clearCell();
    EXPECT_FALSE(e.editor.isModified());
    EXPECT_EQ(e.cell(), "");
    EXPECT_EQ(e.events.back(), "set 7,1=");
    e.enter(ledgercol::Income, "5.00");
    e.run("<Enter>");
    EXPECT_FALSE(e.editor.isModified()) << "a complete amount is not changed by Enter";
    e.run("<BS>");
    EXPECT_TRUE(e.editor.isModified());
}

// In a text cell Left and Right are consumed while the caret can move, and are passed on from the
// ends. Insert is consumed and turns insert mode off. An amount cell passes arrows on at once,
// also with the second modifier flag set.
TEST(CellEditor, ArrowsLeaveTextCellsOnlyFromTheirEnds)
{
    Editor e;
    e.enter(ledgercol::Description, "ab");
    EXPECT_EQ(e.editor.caretIndex(), 2);
    EXPECT_EQ(e.key("Right"), KeyResult::PassOn);
    EXPECT_EQ(e.key("Left"), KeyResult::Consumed);
    EXPECT_EQ(e.key("Left"), KeyResult::Consumed);
    EXPECT_EQ(e.editor.caretIndex(), 0);
    EXPECT_EQ(e.key("Left"), KeyResult::PassOn);
    EXPECT_EQ(e.key("Ins"), KeyResult::Consumed);
    EXPECT_FALSE(e.editor.insertMode());
    e.enter(ledgercol::Income, "1,000");
    EXPECT_EQ(e.key("Left"), KeyResult::PassOn) << "numbers move out at once";
    EXPECT_EQ(e.editor.keyDown(EditKey::Left, KeyModifiers{false, true, false}), KeyResult::PassOn);
}

// caretIndex counts characters, not bytes: "NTT電話代" ends at 6. Home and End are consumed while
// they move the caret or extend the selection, and are passed to the grid once the caret is
// already there.
TEST(CellEditor, HomeAndEndMoveTheCaretOfATextCellThenTheGrid)
{
    Editor e;
    e.enter(ledgercol::Description, "電話代");
    EXPECT_EQ(e.key("Home"), KeyResult::Consumed);
    EXPECT_EQ(e.editor.caretIndex(), 0);
    e.run("NTT");
    EXPECT_EQ(e.cell(), "NTT電話代") << "typing after Home goes to the start of the text";
    EXPECT_EQ(e.key("End"), KeyResult::Consumed);
    EXPECT_EQ(e.editor.caretIndex(), 6);
    EXPECT_EQ(e.key("End"), KeyResult::PassOn) << "from the end the key moves in the grid";
    EXPECT_EQ(e.key("S-Home"), KeyResult::Consumed);
    EXPECT_EQ(e.editor.selectedText(), "NTT電話代");
    EXPECT_EQ(e.key("Home"), KeyResult::PassOn);
    // Numbers have no caret to move: the grid moves at once.
    e.enter(ledgercol::Income, "1,000");
    EXPECT_EQ(e.key("Home"), KeyResult::PassOn);
    EXPECT_EQ(e.cell(), "1,000");
}

TEST(CellEditor, EnteringTextCellsPlacesTheCaret)
{
    Editor e;
    e.store.setCell(kRow, 3, "abcdef");
    e.store.setCell(kRow, 4, "abcdefgh");
    e.store.setCell(kRow, 5, "xy");
    e.editor.enter(kRow, 3, EnterCause::Program);
    EXPECT_EQ(e.editor.selectedText(), "abcdef");
    // With select-all on entry (CursorRightEnd '0') a filled cell entered by keyboard is
    // wholly selected, so typing replaces it ("0501" over "08.12.01" is not "050108.12.01").
    e.run("<Left><Left>");
    // The cell is entered by keyboard with the caret at index 4, yet the whole text is selected
    // because select-all on entry is still on.
    e.editor.enter(kRow, 4, EnterCause::Keyboard);
    EXPECT_EQ(e.editor.selectedText(), "abcdefgh") << "select all by keyboard";
    e.run("x");
    EXPECT_EQ(e.store.cell(kRow, 4), "x") << "typing replaces the text";
    // Without it the caret keeps its character position by keyboard.
    e.editor.setSelectsAllOnEntry(false);
    e.store.setCell(kRow, 4, "abcdefgh");
    e.editor.enter(kRow, 3, EnterCause::Program);
    e.run("<Left><Left>");
    e.editor.enter(kRow, 4, EnterCause::Keyboard);
    EXPECT_EQ(e.editor.caretIndex(), 4) << "keeps the character position";
    EXPECT_FALSE(e.editor.hasSelection());
    e.editor.enter(kRow, 5, EnterCause::Keyboard);
    EXPECT_EQ(e.editor.caretIndex(), 2) << "limited to the text";
    e.editor.keepsCaretPosition = false;
    e.editor.enter(kRow, 4, EnterCause::Keyboard);
    EXPECT_EQ(e.editor.caretIndex(), 8);
    EXPECT_FALSE(e.editor.hasSelection());
}

// Without decimals a full amount column widens to fit the grouped text plus one digit width and
// raises onWidthChanged. A text column widens only when less than one digit width is left. With
// decimals the key is refused with a beep instead.
TEST(CellEditor, FullColumnsWiden)
{
    Editor e(false);
    std::vector<std::pair<int, int>> widths;
    e.columns.onWidthChanged = [&](int c, int w) { widths.emplace_back(c, w); };
    const int income = e.columns.width(ledgercol::Income);
    EXPECT_EQ(income, 15 * 8 + 2 + 8);
    e.enter(ledgercol::Income);
    e.run("1234567890123");
    EXPECT_EQ(e.beeps, 0);
    // "1,234,567,890,123": 17 characters + 2, a digit width and the margin.
    EXPECT_EQ(e.columns.width(ledgercol::Income), 17 * 8 + 2 + 8 + 8);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.back().first, ledgercol::Income);

    // Text cell of length 5 (6 characters wide): widened when less than a digit is left.
    const int code = e.columns.width(ledgercol::SubjectCode);
    EXPECT_EQ(code, 6 * 8 + 2 + 8);
    e.enter(ledgercol::SubjectCode);
    e.run("abcdefg");
    EXPECT_EQ(e.columns.width(ledgercol::SubjectCode), code);
    e.run("h");
    EXPECT_EQ(e.columns.width(ledgercol::SubjectCode), 8 * 8 + 2 + 8 + 8);

    // A decimal column refuses instead of widening.
    Editor d(true);
    const int before = d.columns.width(ledgercol::Income);
    d.enter(ledgercol::Income);
    d.run("123456789012");
    EXPECT_EQ(d.columns.width(ledgercol::Income), before);
    EXPECT_EQ(d.beeps, 1);
}

// setPreedit runs first so that each case can check that a commit clears the preedit text whether
// it is taken or not. Full-width digits, signs, separators and points are mapped into amounts, but
// a text column keeps them as typed.
TEST(CellEditor, InputMethodText)
{
    // An amount cell takes the whole commit or nothing: a number cut short at a refused
    // character would be a wrong amount.
    struct Case {
        const char *name;
        int col;
        const char *before, *text, *cell;
        int beeps;
        bool taken;
    } cases[] = {
        {"full-width digits in an amount", ledgercol::Income, "", "１２３４", "1,234", 0, true},
        {"full-width point and minus", ledgercol::Income, "", "－１．５", "-1.5", 0, true},
        {"full-width separator", ledgercol::Income, "", "１，２００", "1,200", 0, true},
        {"ideographic comma and full stop", ledgercol::Income, "", "１、２００。５", "1,200.5", 0, true},
        {"minus sign replaces the amount", ledgercol::Expense, "7", "−５００", "-500", 0, true},
        {"long-vowel mark as minus", ledgercol::Expense, "", "ー５００", "-500", 0, true},
        {"half-width digits too", ledgercol::Income, "", "12", "12", 0, true},
        {"kana in an amount changes nothing", ledgercol::Income, "9", "１あ２", "9", 1, false},
        {"a third decimal changes nothing", ledgercol::Income, "", "１．２３４", "", 1, false},
        {"text column takes the text", ledgercol::Description, "", "現金", "現金", 0, true},
        {"full-width digits stay in text", ledgercol::Description, "", "１２", "１２", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.enter(c.col, c.before);
        e.editor.setPreedit("かな");
        EXPECT_EQ(e.editor.inputMethodCommit(c.text), c.taken);
        EXPECT_EQ(e.cell(), c.cell);
        EXPECT_EQ(e.beeps, c.beeps);
        EXPECT_EQ(e.editor.preedit(), "");
    }
}

// An amount paste trims blanks and line breaks and must pass the same checks as typing, or it
// beeps and leaves the cell unchanged. A text paste keeps only the text before the first line
// break and turns a tab into a blank.
TEST(CellEditor, Paste)
{
    struct Case {
        const char *name;
        bool useDecimals;
        int col;
        const char *before, *keys, *clip, *cell;
        int beeps;
    } cases[] = {
        {"grouped amount", true, ledgercol::Income, "", "", "1,234.5", "1,234.5", 0},
        {"replaces the amount", true, ledgercol::Income, "99", "", "-7", "-7", 0},
        {"blanks around", true, ledgercol::Income, "", "", "  500 \r\n", "500", 0},
        {"not a number beeps", true, ledgercol::Income, "5", "", "12abc", "5", 1},
        {"exponent is no typed number", true, ledgercol::Income, "5", "", "1e3", "5", 1},
        {"too many decimals beeps", true, ledgercol::Income, "5", "", "1.234", "5", 1},
        {"point without decimals beeps", false, ledgercol::Income, "5", "", "1.5", "5", 1},
        {"fourteen digits beep", false, ledgercol::Income, "5", "", "12345678901234", "5", 1},
        {"text cell inserts at the caret", true, ledgercol::Description, "ab", "<Left>", "XY\r\nZ", "aXYb",
         0},
        {"text cell replaces the selection", true, ledgercol::Description, "ab", "", "c\td", "c d", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.useDecimals);
        e.enter(c.col, c.before);
        e.run(c.keys);
        e.editor.pasteFromClipboard(c.clip);
        EXPECT_EQ(e.cell(), c.cell);
        EXPECT_EQ(e.beeps, c.beeps);
    }
}

TEST(CellEditor, PointerPlacesTheCaretAndSelects)
{
    Editor e;
    e.store.setCell(kRow, ledgercol::Description, "abcdef");
    // Mouse entry is used so that the first press can be shown to select all; later presses place
    // the caret.
    e.editor.enter(kRow, ledgercol::Description, EnterCause::Mouse);
    e.editor.mousePress(19);
    EXPECT_EQ(e.editor.selectedText(), "abcdef") << "the first press on a cell selects all";
    e.editor.mousePress(19);
    EXPECT_FALSE(e.editor.hasSelection()) << "a second press places the caret";
    // At 8 pixels a character, the boundaries near x = 19 lie at 16 and 24. Index 2 at 16 is
    // nearer; x = 21 is nearer to 24, which gives index 3. Positions past either end are clamped
    // to 0 or to the text's length.
    EXPECT_EQ(e.editor.caretIndex(), 2) << "nearest boundary: 16 rather than 24";
    e.editor.mousePress(21);
    EXPECT_EQ(e.editor.caretIndex(), 3);
    e.editor.mousePress(500);
    EXPECT_EQ(e.editor.caretIndex(), 6);
    e.editor.mousePress(-5);
    EXPECT_EQ(e.editor.caretIndex(), 0);

    // The press at 9 anchors the selection at index 1. A drag to 31 gives indexes 1 to 4, "bcd"; a
    // drag back to 0 selects from 0 to the anchor and leaves the caret at 0.
    e.editor.mousePress(9);
    e.editor.mouseDrag(31);
    EXPECT_EQ(e.editor.selectedText(), "bcd");
    e.editor.mouseDrag(0);
    EXPECT_EQ(e.editor.selectedText(), "a");
    EXPECT_EQ(e.editor.caretIndex(), 0);
    e.run("Z");
    EXPECT_EQ(e.cell(), "Zbcdef");

    // A numeric cell reloads its number and the caret stays at the right.
    e.store.setCell(kRow, ledgercol::Income, "1,200");
    e.editor.enter(kRow, ledgercol::Income, EnterCause::Mouse);
    // In a numeric cell a press loads the number without separators, selects all of it and keeps
    // the caret at its right end.
    e.editor.mousePress(3);
    EXPECT_EQ(e.editor.editText(), "1200");
    EXPECT_EQ(e.editor.selectedText(), "1200");
    EXPECT_EQ(e.editor.caretIndex(), 4);
}

TEST(CellEditor, LeavingByMouseCommitsAPendingSign)
{
    Editor e(false);
    e.enter(ledgercol::Expense);
    e.run("80-");
    EXPECT_TRUE(e.editor.hasPending());
    // Leaving by mouse commits the held sign just as Enter and Tab do, and writes the cell.
    e.editor.leaveCell(LeaveCause::Mouse);
    EXPECT_EQ(e.cell(), "-80");
    EXPECT_FALSE(e.editor.hasPending());
    EXPECT_EQ(e.events.back(), "set 11,1=-80");
}

TEST(CellEditor, MinusRefusedWhereTheColumnTakesNone)
{
    Editor e;
    // Clearing the minus entry of column 10 makes a minus a refused key: it beeps and leaves the
    // selection in place.
    e.rules.minusTable[10] = 0;
    e.enter(ledgercol::Income, "5");
    e.run("-");
    EXPECT_EQ(e.beeps, 1);
    EXPECT_EQ(e.cell(), "5");
    EXPECT_EQ(e.editor.selectedText(), "5") << "a refused key leaves the selection";
}

TEST(CellEditorFixes, LeavingACellNeverRewritesTextThatIsNotANumber)
{
    struct Case {
        const char *name;
        int col;
        const char *text;
        const char *key;
    } cases[] = {
        {"words kept in the price column by Tab", ledgercol::Price, "abc def", "<Tab>"},
        {"an exponent in an income cell by Enter", ledgercol::Income, "1e5", "<Enter>"},
    };
    // Text that is not a number is left as it is when the cell is left by Tab or Enter, and no
    // change or write event is raised.
    for (const Case &c : cases) {
        Editor e;
        e.enter(c.col, c.text);
        e.run(c.key);
        EXPECT_EQ(e.cell(), c.text) << c.name;
        EXPECT_TRUE(e.events.empty()) << c.name;
    }
}

TEST(CellEditorFixes, NegativeZeroIsCommittedWithoutItsSign)
{
    Editor e;
    e.enter(ledgercol::Price);
    // Minus zero is committed as zero, and zero is hidden in this column, so the cell ends up
    // empty.
    e.run("-0<Enter>");
    EXPECT_EQ(e.cell(), "");
}

TEST(CellEditorFixes, PasteKeepsTheLengthTypingKeeps)
{
    Editor e; // income with two decimals, 14 characters
    e.enter(ledgercol::Income);
    // The paste is measured like typed text. Thirteen integer digits with two decimals are refused
    // with a beep, while eleven integer digits with two decimals are taken and grouped.
    e.editor.pasteFromClipboard("1234567890123.45");
    EXPECT_EQ(e.beeps, 1);
    EXPECT_EQ(e.cell(), "");
    e.editor.pasteFromClipboard("12345678901.25");
    EXPECT_EQ(e.cell(), "12,345,678,901.25");
    Editor q;
    q.enter(ledgercol::Quantity);
    q.editor.pasteFromClipboard("1000000000000000");
    EXPECT_EQ(q.beeps, 1);
}

TEST(CellEditorFixes, OverwritingASelectionReplacesExactlyIt)
{
    Editor e;
    e.enter(ledgercol::Description, "abcdef");
    // Insert switches to overwrite mode. Typing then replaces exactly the two selected characters
    // and does not overwrite a third.
    e.run("<Left><Left><Left><S-Right><S-Right><Ins>X");
    EXPECT_EQ(e.cell(), "abcXf");
}
