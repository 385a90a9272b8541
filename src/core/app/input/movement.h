// Where the cursor of the ledger goes on Enter, Tab and the arrow keys, by the options
// that show or hide columns. Table-driven so every combination can be tested.
#pragma once

#include <string>

namespace vz {

struct ComRecord;

struct MoveOptions {
    bool useSubjectCodes = true;      // UseSubjectCodes '0'
    bool useDescriptionCodes = false; // UseDescriptionCodes '0' (column 6 in use)
    bool useMemoColumn = false;       // UseMemoColumn '1'
    bool useSectionColumn = false;    // UseSectionColumn '1'
    bool quantityCalc = false;        // QuantityCalc '1'
    std::string paperName = "A4";

    // The memo is in use with UseMemoColumn or on "JDL465" paper.
    bool memoInUse() const { return useMemoColumn || paperName == "JDL465"; }
    // "A4YC", "JDL577" and "MRC32" print the memo and section columns.
    bool paperColumns() const { return paperName == "A4YC" || paperName == "JDL577" || paperName == "MRC32"; }
};

MoveOptions moveOptionsFrom(const ComRecord &com);

struct CellMove {
    int row = 1;
    int col = 1;
    bool addLine = false; // a line is added (before the total row) first
};

// Enter-right (and Tab): the next input column, or column 1 of the next row.
CellMove enterRight(int row, int col, int maxl, const MoveOptions &o);
// Enter-down: the next row, adding a line from the row above the total row.
CellMove enterDown(int row, int col, int maxl);
// Right arrow: as Enter-right, but it stays in column 11 (outside row 1) and in column 12 of row 1.
CellMove arrowRight(int row, int col, int maxl, const MoveOptions &o);
// Left arrow: the previous input column; column 1 stays.
CellMove arrowLeft(int row, int col, const MoveOptions &o);

} // namespace vz
