// The list editor's key sequences of tests/data/list_editor_keys.txt through a script: the
// cell they end in and the rows they leave. ui_tst_lists runs the same table through the
// editor's window.
#include "app/script/scriptrunner.h"
#include "listkeycases.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vz;

TEST(ListEditorKeys, ScriptEndsInTheCellAndRowsOfTheTable)
{
    // The table gives one list text shared by all cases and, for each case, its steps and either
    // the expected cell and rows or a closed window.
    const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/list_editor_keys.txt");
    ASSERT_FALSE(table.cases.empty());
    for (const test::ListKeyCase &c : table.cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture, file and editor, so no case sees another's edits.
        test::WindowFixture f(false);
        ASSERT_TRUE(f.openSample());
        const std::string file = f.dir.file("k.kmd");
        test::writeBytes(file, test::cp932(table.list));
        // The editor gets empty hooks and is handed to f.ui.listEditor, where the script finds it.
        // e refers to that same object, so it is read only after checking listEditor is still set.
        auto editor = std::make_unique<ListEditor>(ListKind::Subject, f.messages, ListEditorHooks{});
        editor->open(ListEditorSetup{file, "", f.data, "現金出納帳", 1, 1});
        const ListEditor &e = *editor;
        f.ui.listEditor = std::move(editor);

        std::string script;
        for (const std::string &step : c.steps) {
            // A step without a colon is a key name. Otherwise the part before the colon is the
            // script command and the rest its arguments; for example "goto:1 2" becomes "goto 1
            // 2".
            const std::size_t colon = step.find(':');
            script += colon == std::string::npos ? "key " + step
                                                 : step.substr(0, colon) + " " + step.substr(colon + 1);
            script += "\n";
        }
        std::ostringstream out;
        ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
        EXPECT_TRUE(runner.run(script)) << out.str();
        // A closing case only checks the runner's output for the closed window and skips the cell
        // and row checks.
        if (c.closed) {
            EXPECT_NE(out.str().find("window closed\n"), std::string::npos) << out.str();
            continue;
        }
        ASSERT_TRUE(f.ui.listEditor) << out.str();
        EXPECT_EQ(e.currentRow(), c.row);
        EXPECT_EQ(e.currentColumn(), c.col);
        EXPECT_EQ(test::listKeyRows(e), c.rows);
    }
}

TEST(ListEditorKeys, TypingReplacesTheCellWhenTheSettingSelectsItOnEntry)
{
    // CursorRightEnd '0' (the default) selects a cell's text on entry, '1' does not, as in
    // the ledger.
    for (const bool selects : {false, true}) {
        SCOPED_TRACE(selects);
        test::WindowFixture f(false);
        ASSERT_TRUE(f.openSample());
        const std::string file = f.dir.file("k.kmd");
        test::writeBytes(file, test::cp932("1,401,会費,1,\r\n"));
        auto editor = std::make_unique<ListEditor>(ListKind::Subject, f.messages, ListEditorHooks{});
        ListEditorSetup setup{file, "", f.data, "現金出納帳", 1, 1};
        setup.selectsCellOnEntry = selects;
        editor->open(setup);
        const ListEditor &e = *editor;
        f.ui.listEditor = std::move(editor);
        std::ostringstream out;
        ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
        EXPECT_TRUE(runner.run("goto 1 2\ntype 年\nkey Enter\n")) << out.str();
        // When entry selects the text, typing 年 replaces 会費. Otherwise 年 is added at the end,
        // giving 会費年.
        EXPECT_EQ(e.cell(1, 2), selects ? "年" : "会費年");
    }
}
