/*
 * Maps a cursor position and the column options to the next cell. enterRight asks nextColumn for
 * the next input column on the row, and when there is none it falls back to nextRow for column 1
 * below; enterDown uses nextRow alone. arrowRight and arrowLeft add their own stops. The move
 * functions read only their arguments.
 */
#include "app/input/movement.h"

#include "settings/comrecord.h"

namespace vz {

MoveOptions moveOptionsFrom(const ComRecord &c)
{
    MoveOptions o;
    o.useSubjectCodes = c.usesSubjectCodes();
    o.useDescriptionCodes = c.usesDescriptionCodes();
    o.useMemoColumn = c.usesMemoColumn();
    o.useSectionColumn = c.usesSectionColumn();
    o.quantityCalc = c.calculatesQuantity();
    o.paperName = c.paperName;
    return o;
}

namespace {

// The column after `col` on the same row, by the Enter-right table.
int nextColumn(int row, int col, const MoveOptions &o)
{
    // Column 12 is reached only from column 11 of row 1; on other rows column 11 ends the row.
    if (row == 1 && col == 11)
        return 12;
    if (col == 1)
        return o.useSubjectCodes ? 2 : 3;
    if (col == 3 && !o.paperColumns()) {
        if (o.memoInUse())
            return 4;
        if (o.useSectionColumn)
            return 5;
        return o.useDescriptionCodes ? 6 : 7;
    }
    if (col == 4 && o.memoInUse()) {
        if (o.useSectionColumn)
            return 5;
        // JDL465 paper skips column 6 here even when description codes are on.
        return (!o.useDescriptionCodes || o.paperName == "JDL465") ? 7 : 6;
    }
    if (col == 5)
        return o.useDescriptionCodes ? 6 : 7;
    if (col == 7)
        return o.quantityCalc ? 8 : 10;
    if (col <= 10)
        return col + 1;
    // Columns 11 and up (and 12 on row 1) give 0, which enterRight turns into column 1 of the next
    // row.
    return 0; // to the next row
}

CellMove nextRow(int row, int maxl, int col)
{
    CellMove m;
    m.col = col;
    if (row >= maxl) {
        // On the total row itself: column 1 of the same row.
        m.row = row;
        return m;
    }
    // Example with maxl 10: row 8 gives row 9, and row 9 gives row 10 with addLine, so the caller
    // inserts a line and row 10 becomes that new line.
    m.row = row + 1;
    if (m.row >= maxl) {
        // The next row is the total row: a line is added and becomes the next row.
        m.addLine = true;
        m.row = maxl;
    }
    return m;
}

} // namespace

CellMove enterRight(int row, int col, int maxl, const MoveOptions &o)
{
    const int next = nextColumn(row, col, o);
    if (next)
        return CellMove{row, next, false};
    return nextRow(row, maxl, 1);
}

CellMove enterDown(int row, int col, int maxl)
{
    return nextRow(row, maxl, col);
}

CellMove arrowRight(int row, int col, int maxl, const MoveOptions &o)
{
    // These are the last input columns of each row, so the arrow stops instead of wrapping to the
    // next row.
    if ((row != 1 && col == 11) || (row == 1 && col == 12))
        return CellMove{row, col, false};
    return enterRight(row, col, maxl, o);
}

CellMove arrowLeft(int row, int col, const MoveOptions &o)
{
    CellMove m{row, col, false};
    if (col <= 1)
        return m;
    // Each branch undoes a skip made by nextColumn, e.g. from 7 without description codes back
    // past 6 to 5, 4 or 3.
    if (col == 3) {
        m.col = o.useSubjectCodes ? 2 : 1;
    } else if (col == 6 && !o.paperColumns() && !(o.useMemoColumn && o.useSectionColumn)) {
        m.col = (o.useSectionColumn || (o.useMemoColumn && o.useSubjectCodes)) ? 4 : 3;
    } else if (col == 7 && !o.useDescriptionCodes) {
        if (o.paperColumns() || (o.useMemoColumn && o.useSectionColumn))
            m.col = 5;
        else if (o.useSectionColumn || o.useMemoColumn || o.paperName == "JDL465")
            m.col = 4;
        else
            m.col = 3;
    } else if (col == 10 && !o.quantityCalc) {
        // Columns 8 and 9 are skipped without quantity calculation, mirroring 7 to 10 going right.
        m.col = 7;
    } else {
        m.col = col - 1;
    }
    return m;
}

} // namespace vz
