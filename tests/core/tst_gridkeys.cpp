// The key tables of the account editor and the denomination counter through a script
// (tests/data/account_editor_keys.txt, denomination_keys.txt): the cell they end in and the
// rows they leave. ui_tst_deposit runs the same tables through the two windows.
#include "app/script/scriptrunner.h"
#include "listkeycases.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vz;

namespace {

// The steps of a case as script lines: key NAME, type TEXT, commit TEXT, goto ROW COL.
std::vector<std::string> scriptSteps(const test::ListKeyCase &c)
{
    std::vector<std::string> lines;
    for (const std::string &step : c.steps) {
        const std::size_t colon = step.find(':');
        if (colon == std::string::npos) {
            lines.push_back("key " + step);
            continue;
        }
        std::string word = step.substr(0, colon), rest = step.substr(colon + 1);
        if (word == "click") {
            word = "goto";
            rest[rest.find(',')] = ' ';
        }
        lines.push_back(word + " " + rest);
    }
    return lines;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> fieldsOf(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        fields.push_back(line.substr(at, tab - at));
    fields.push_back(line.substr(at));
    return fields;
}

} // namespace

TEST(GridKeys, AccountEditorScriptEndsInTheCellAndRowsOfTheTable)
{
    const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/account_editor_keys.txt");
    ASSERT_FALSE(table.cases.empty());
    for (const test::ListKeyCase &c : table.cases) {
        SCOPED_TRACE(c.name);
        test::WindowFixture f(false);
        ASSERT_TRUE(f.openSample());
        std::string script = "menu 預金口座名の作成\n";
        for (const std::string &line : scriptSteps(c))
            script += line + "\n";
        // Where the editor is and its rows; a closed editor leaves these to the main window.
        script += "where\ndump\n";
        std::ostringstream out;
        ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
        runner.run(script);
        const std::vector<std::string> lines = linesOf(out.str());
        // The editor's dump starts with its title row; "where" is the line before.
        std::size_t title = 0;
        while (title < lines.size() && lines[title].rfind(" No\t", 0) != 0)
            ++title;
        const bool closed = title == lines.size();
        EXPECT_EQ(closed, c.closed) << out.str();
        if (closed || c.closed)
            continue;
        ASSERT_GT(title, 0u);
        EXPECT_EQ(lines[title - 1], std::to_string(c.row) + " " + std::to_string(c.col)) << out.str();
        std::string rows;
        for (std::size_t i = title + 1; i < lines.size() && lines[i].rfind("[/", 0) != 0; ++i) {
            const std::vector<std::string> f = fieldsOf(lines[i]);
            if (f.size() != account_col::Count)
                continue; // a message of the closing question
            std::string row = std::to_string(std::atoi(f[0].c_str())) + ":";
            for (int col = 1; col < account_col::Count; ++col)
                row += (col > 1 ? "|" : "") + f[static_cast<std::size_t>(col)];
            rows += (rows.empty() ? "" : " / ") + row;
        }
        EXPECT_EQ(rows, c.rows) << out.str();
    }
}

TEST(GridKeys, CounterScriptEndsInTheCellAndRowsOfTheTable)
{
    const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/denomination_keys.txt");
    ASSERT_FALSE(table.cases.empty());
    for (const test::ListKeyCase &c : table.cases) {
        SCOPED_TRACE(c.name);
        test::WindowFixture f(false);
        ASSERT_TRUE(f.openSample());
        std::string script;
        for (const std::string &line : scriptSteps(c))
            script += "counter " + line + "\n";
        // Where the cursor is and the table, unless the window closed before.
        script += "counter where\ncounter dump\nanswer いいえ\nmenu 金種計算\n";
        std::ostringstream out;
        ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
        EXPECT_TRUE(runner.run(script)) << out.str();
        const std::vector<std::string> lines = linesOf(out.str());
        std::size_t where = 0;
        while (where < lines.size() && lines[where].rfind("counter ", 0) != 0)
            ++where;
        const bool closed = where == lines.size();
        EXPECT_EQ(closed, c.closed) << out.str();
        if (closed || c.closed)
            continue;
        EXPECT_EQ(lines[where], "counter " + std::to_string(c.row) + " " + std::to_string(c.col))
            << out.str();
        std::vector<std::vector<std::string>> cells;
        for (std::size_t i = where + 1; i < lines.size() && cells.size() < counter::kRows; ++i)
            cells.push_back(fieldsOf(lines[i]));
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(counter::kRows)) << out.str();
        const std::string rows = test::counterKeyRows([&cells](int r, int col) {
            const std::vector<std::string> &row = cells[static_cast<std::size_t>(r)];
            return static_cast<std::size_t>(col) < row.size() ? row[static_cast<std::size_t>(col)]
                                                              : std::string();
        });
        EXPECT_EQ(rows, c.rows) << out.str();
    }
}
