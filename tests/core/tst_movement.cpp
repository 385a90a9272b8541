// Cursor movement of the ledger over the option and paper combinations.
#include "app/input/movement.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Brace order for cases is subjectCodes, descriptionCodes, memo, section, quantity, then paper;
// defaults are subject codes only, on A4.
struct Opt {
    bool subjectCodes = true, descriptionCodes = false, memo = false, section = false, quantity = false;
    const char *paper = "A4";
    MoveOptions get() const
    {
        MoveOptions o;
        o.useSubjectCodes = subjectCodes;
        o.useDescriptionCodes = descriptionCodes;
        o.useMemoColumn = memo;
        o.useSectionColumn = section;
        o.quantityCalc = quantity;
        o.paperName = paper;
        return o;
    }
};

// The columns Enter-right visits on an ordinary row, from column 1 to the next row.
std::vector<int> enterPath(const MoveOptions &o)
{
    // Starts at column 1 of row 5 with 20 rows and records each column until a move leaves the
    // row; the guard caps the walk at 20 steps.
    std::vector<int> path{1};
    int row = 5, col = 1;
    for (int guard = 0; guard < 20; ++guard) {
        CellMove m = enterRight(row, col, 20, o);
        if (m.row != row)
            break;
        col = m.col;
        path.push_back(col);
    }
    return path;
}

} // namespace

// Some papers add columns of their own: A4YC visits 4 and 5, JDL465 visits 4, and MRC32 visits 4
// and 5 along with section and description codes.
TEST(Movement, EnterRightPathsByOptions)
{
    struct Case {
        const char *name;
        Opt opt;
        std::vector<int> path;
    } cases[] = {
        {"defaults", {}, {1, 2, 3, 7, 10, 11}},
        {"no subject codes", {false}, {1, 3, 7, 10, 11}},
        {"description codes", {true, true}, {1, 2, 3, 6, 7, 10, 11}},
        {"memo", {true, false, true}, {1, 2, 3, 4, 7, 10, 11}},
        {"memo and section", {true, false, true, true}, {1, 2, 3, 4, 5, 7, 10, 11}},
        {"section only", {true, false, false, true}, {1, 2, 3, 5, 7, 10, 11}},
        {"memo with description codes", {true, true, true}, {1, 2, 3, 4, 6, 7, 10, 11}},
        {"quantity", {true, false, false, false, true}, {1, 2, 3, 7, 8, 9, 10, 11}},
        {"A4YC paper columns", {true, false, false, false, false, "A4YC"}, {1, 2, 3, 4, 5, 7, 10, 11}},
        {"JDL465 memo", {true, true, false, false, false, "JDL465"}, {1, 2, 3, 4, 7, 10, 11}},
        {"MRC32 with section", {true, true, false, true, false, "MRC32"}, {1, 2, 3, 4, 5, 6, 7, 10, 11}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(enterPath(c.opt.get()), c.path) << c.name;
}

TEST(Movement, RowEndsAndTheTotalRow)
{
    // Row 1 visits column 12 after 11; other rows go from 11 or 12 to column 1 of the next row.
    // Leaving the row above the total row asks for a new line, but pressing Enter on the total row
    // itself does not.
    const MoveOptions o;
    // maxl 10: row 10 is the total row.
    struct Case {
        const char *name;
        int row, col;
        CellMove expected;
    } cases[] = {
        {"column 12 of row 5", 5, 12, {6, 1, false}},
        {"column 11 of row 5", 5, 11, {6, 1, false}},
        {"row 1 column 11 goes to the balance", 1, 11, {1, 12, false}},
        {"row 1 column 12", 1, 12, {2, 1, false}},
        {"row above the total row adds a line", 9, 12, {10, 1, true}},
        {"on the total row itself", 10, 12, {10, 1, false}},
    };
    for (const Case &c : cases) {
        CellMove m = enterRight(c.row, c.col, 10, o);
        EXPECT_EQ(m.row, c.expected.row) << c.name;
        EXPECT_EQ(m.col, c.expected.col) << c.name;
        EXPECT_EQ(m.addLine, c.expected.addLine) << c.name;
    }
    CellMove down = enterDown(9, 7, 10);
    EXPECT_EQ(down.row, 10);
    EXPECT_EQ(down.col, 7);
    EXPECT_TRUE(down.addLine);
    EXPECT_FALSE(enterDown(4, 7, 10).addLine);
}

TEST(Movement, ArrowsFollowTheirTables)
{
    const MoveOptions defaults;
    // Arrow right reaches column 12 only on row 1, and from column 7 it skips to 10 with the
    // defaults.
    EXPECT_EQ(arrowRight(5, 11, 20, defaults).col, 11); // column 12 is not entered by arrow
    EXPECT_EQ(arrowRight(1, 11, 20, defaults).col, 12);
    EXPECT_EQ(arrowRight(1, 12, 20, defaults).col, 12);
    EXPECT_EQ(arrowRight(5, 7, 20, defaults).col, 10);

    struct Case {
        const char *name;
        Opt opt;
        int from, to;
    } cases[] = {
        {"column 1 stays", {}, 1, 1},
        {"column 3 with subject codes", {}, 3, 2},
        {"column 3 without subject codes", {false}, 3, 1},
        {"column 10 without quantity", {}, 10, 7},
        {"column 10 with quantity", {true, false, false, false, true}, 10, 9},
        {"column 7 without description codes", {}, 7, 3},
        {"column 7 with memo", {true, false, true}, 7, 4},
        {"column 7 with memo and section", {true, false, true, true}, 7, 5},
        {"column 7 on A4YC", {true, false, false, false, false, "A4YC"}, 7, 5},
        {"column 7 with description codes", {true, true}, 7, 6},
        {"column 6 plain", {true, true}, 6, 3},
        {"column 6 with section", {true, true, false, true}, 6, 4},
        {"column 6 with memo and subject codes", {true, true, true}, 6, 4},
        {"column 6 with memo, no subject codes", {false, true, true}, 6, 3},
        {"column 12", {}, 12, 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(arrowLeft(5, c.from, c.opt.get()).col, c.to) << c.name;
}
