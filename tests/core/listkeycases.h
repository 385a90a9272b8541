// The key sequences of a grid's key table (tests/data/list_editor_keys.txt,
// account_editor_keys.txt, denomination_keys.txt), which the grid's window and a script both
// run and which must end in the same cell with the same rows.
#pragma once

#include "deposit/accounteditor.h"
#include "deposit/moneycount.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vz::test {

struct ListKeyCase {
    std::string name;
    std::vector<std::string> steps; // "Enter", "type:TEXT", "commit:TEXT", "click:ROW,COL"
    bool closed = false;
    int row = 0, col = 0;
    std::string rows; // "code|name|flag / ..."
};

struct ListKeyCases {
    std::string list; // the list file (UTF-8, CR LF)
    std::vector<ListKeyCase> cases;
};

inline ListKeyCases readListKeyCases(const std::string &path)
{
    ListKeyCases all;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (word == "list") {
            all.list += rest + "\r\n";
        } else if (word == "case") {
            all.cases.push_back(ListKeyCase{rest, {}, false, 0, 0, {}});
        } else if (word == "keys") {
            std::istringstream steps(rest);
            for (std::string step; steps >> step;)
                all.cases.back().steps.push_back(step);
        } else if (word == "at") {
            ListKeyCase &c = all.cases.back();
            c.closed = rest == "closed";
            if (!c.closed)
                std::istringstream(rest) >> c.row >> c.col;
        } else if (word == "rows") {
            all.cases.back().rows = rest;
        }
    }
    return all;
}

// The rows of a list editor in the form of the cases.
template <class Editor> std::string listKeyRows(const Editor &e)
{
    std::string out;
    for (int r = 1; r < e.rowCount(); ++r)
        out += (r > 1 ? " / " : "") + e.cell(r, 1) + "|" + e.cell(r, 2) + "|" + e.cell(r, 3);
    return out;
}

// Rows ROW:CELLS of a table in the form of the account and counter cases: the cells of
// columns first..last joined by "|", rows with a cell in `used` joined by " / ".
template <class Cell>
std::string usedKeyRows(int rows, int first, int last, const std::vector<int> &used, Cell cell)
{
    std::string out;
    for (int r = 1; r < rows; ++r) {
        bool any = false;
        for (int c : used)
            any = any || !cell(r, c).empty();
        if (!any)
            continue;
        out += (out.empty() ? "" : " / ") + std::to_string(r) + ":";
        for (int c = first; c <= last; ++c)
            out += (c > first ? "|" : "") + cell(r, c);
    }
    return out;
}

// The account editor's rows with any cell: code|name|K code|type|balance|mark.
inline std::string accountKeyRows(const AccountEditor &e)
{
    return usedKeyRows(AccountEditor::kRows + 1, 1, 6, {1, 2, 3, 4, 5, 6},
                       [&e](int r, int c) { return e.cell(r, c); });
}

// The counter's rows with a count or an amount (the total row 11 too): denomination|count|amount.
template <class Cells> std::string counterKeyRows(const Cells &cells)
{
    return usedKeyRows(counter::kRows, counter::kKind, counter::kAmount, {counter::kCount, counter::kAmount},
                       [&cells](int r, int c) { return std::string(cells(r, c)); });
}

} // namespace vz::test
