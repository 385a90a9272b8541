// The key sequences of tests/data/list_editor_keys.txt, which a list editor's window and a
// script both run and which must end in the same cell with the same rows.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vz::test {

struct ListKeyCase {
    std::string name;
    std::vector<std::string> steps; // "Enter", "type:TEXT", "commit:TEXT"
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

} // namespace vz::test
