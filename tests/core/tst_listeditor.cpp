// The list editors' model: cells and the code cut, the row limit, the undo history, copy,
// cut and paste, and the file commands with their checks on closing, on temporary folders.
#include "base/scriptedmessages.h"
#include "lists/listeditor.h"
#include "lists/listtext.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vz;
using C = ListEditor::Command;

namespace {

// Wraps a ListEditor on a temporary list file. Its hooks record every dialog, clipboard write,
// beep, file choice, standard-list choice and picker reload into the fields below, so tests can
// script answers and check effects.
struct Editor {
    explicit Editor(ListKind kind = ListKind::Subject, const std::string &utf8 = "") : kind(kind)
    {
        file = dir.file(kind == ListKind::Subject ? "k.kmd" : "t.tkd");
        // With no text given, no file is written before open.
        if (!utf8.empty())
            test::writeBytes(file, test::cp932(utf8));
        ListEditorHooks hooks;
        // Records each dialog and answers from fileAnswers in order. An empty queue gives nullopt,
        // the same as a queued cancel.
        hooks.chooseFile = [this](const ListFileDialog &d) {
            dialogs.push_back(d);
            std::optional<std::string> a;
            if (!fileAnswers.empty()) {
                a = fileAnswers.front();
                fileAnswers.pop_front();
            }
            return a;
        };
        hooks.clipboardText = [this] { return clipboard; };
        hooks.setClipboardText = [this](const std::string &t) { clipboard = t; };
        hooks.beep = [this] { ++beeps; };
        // subjects is the list the description editor checks subject names against. It stays empty
        // unless a test loads a file into it.
        hooks.subjects = [this]() -> const PickerList & { return subjects; };
        hooks.fileChosen = [this](const std::string &p, bool saved) { chosen.push_back({p, saved}); };
        hooks.useAsStandard = [this](const std::string &p) { standard = p; };
        hooks.reloadPicker = [this] { ++reloads; };
        // The hooks capture this, so an Editor must stay where it was built; copying or moving it
        // would leave the lambdas pointing at the old object.
        editor = std::make_unique<ListEditor>(kind, messages, hooks);
        ListEditorSetup setup;
        setup.file = file;
        setup.dataFolder = dir.path();
        setup.bookTypeName = "現金出納帳";
        editor->open(setup);
    }
    ListEditor &e() { return *editor; }
    // Types into a cell as the grid's editor does, then leaves it.
    void type(int row, int col, const std::string &text)
    {
        e().cellEntered(row, col);
        e().setCell(row, col, text);
        e().commitEdits();
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const ListRow &r : e().rows())
            out.push_back(r.name);
        return out;
    }

    ListKind kind;
    test::TempDir dir;
    std::string file;
    ScriptedMessages messages;
    std::string clipboard;
    int beeps = 0, reloads = 0;
    std::vector<ListFileDialog> dialogs;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<std::pair<std::string, bool>> chosen;
    std::string standard;
    PickerList subjects{ListKind::Subject};
    std::unique_ptr<ListEditor> editor;
};

// Builds n lines numbered and coded 1..n with 表示 1. With named false the name is empty; for
// example rowsText(2, false) gives "1,1,,1,\r\n2,2,,1,\r\n".
std::string rowsText(int n, bool named = true)
{
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += std::to_string(i) + "," + std::to_string(i) + "," + (named ? "n" + std::to_string(i) : "") +
             ",1,\r\n";
    return s;
}

} // namespace

// Grid row 0 holds the headings, so list row 1 is grid row 1. A subject code is cut to four
// characters (123456 becomes 1234), while a description code keeps all six.
TEST(ListEditor, ShowsTheListWithHeadingsAndCutsSubjectCodesToFourCharacters)
{
    Editor ed(ListKind::Subject, "1,401,会費,,3\r\n");
    EXPECT_EQ(ed.e().caption(), "科目リストの作成（k.kmd）");
    EXPECT_EQ(ed.e().cell(0, 1), " Kｺｰﾄﾞ");
    EXPECT_EQ(ed.e().cell(1, 0), "1");
    EXPECT_EQ(ed.e().cell(1, 4), "3");
    ed.e().setCell(1, 1, "123456");
    EXPECT_EQ(ed.e().cell(1, 1), "1234");
    EXPECT_TRUE(ed.e().isChanged());

    Editor desc(ListKind::Description, "1,01,お茶代,会議費,\r\n");
    desc.e().setCell(1, 1, "123456");
    EXPECT_EQ(desc.e().cell(1, 1), "123456");
    EXPECT_EQ(desc.e().cell(0, 3), " 　科目名");
}

TEST(ListEditor, RowsStopAt999WithTheirMessage)
{
    // rowCount counts heading row 0. So 998 read rows plus one added make 1000, with list rows 1
    // to 999, the limit. AddRow and InsertRow then both refuse with kRowLimitSubject.
    Editor ed(ListKind::Subject, rowsText(998));
    EXPECT_TRUE(ed.e().run(C::AddRow));
    EXPECT_EQ(ed.e().rowCount(), 1000);
    for (C c : {C::AddRow, C::InsertRow}) {
        ed.messages.shown.clear();
        EXPECT_FALSE(ed.e().run(c));
        EXPECT_EQ(ed.messages.lastText(), list_text::kRowLimitSubject);
    }
    // Enter past the last row and Down on it append; at the limit they refuse.
    ed.e().cellEntered(999, 3);
    ed.messages.shown.clear();
    ed.e().key(ListEditor::Key::Enter);
    EXPECT_EQ(ed.messages.lastText(), list_text::kRowLimitSubject);
    EXPECT_EQ(ed.e().currentRow(), 999);

    // One description row gives rowCount 2. Enter on its column 3 appends row 2 and moves to
    // column 1 there (rowCount 3). ShiftDown on the last row appends nothing; Down appends row 3.
    Editor desc(ListKind::Description, "1,01,a,,\r\n");
    desc.e().cellEntered(1, 3);
    desc.e().key(ListEditor::Key::Enter);
    EXPECT_EQ(desc.e().rowCount(), 3);
    EXPECT_EQ(desc.e().currentRow(), 2);
    EXPECT_EQ(desc.e().currentColumn(), 1);
    desc.e().key(ListEditor::Key::ShiftDown);
    EXPECT_EQ(desc.e().rowCount(), 3);
    desc.e().key(ListEditor::Key::Down);
    EXPECT_EQ(desc.e().rowCount(), 4);
}

TEST(ListEditor, UndoStepsBackThroughEveryChangeAndRedoComesForward)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n2,402,寄付金,1,\r\n");
    ed.type(1, 2, "年会費");
    // InsertRow at row 2 puts an empty row before 寄付金. Undo then takes back the typed name and the
    // insert, one step each.
    ed.e().cellEntered(2, 1);
    ed.e().run(C::InsertRow);
    ed.type(2, 2, "新");
    using V = std::vector<std::string>;
    EXPECT_EQ(ed.names(), (V{"年会費", "新", "寄付金"}));
    ed.e().run(C::Undo);
    EXPECT_EQ(ed.names(), (V{"年会費", "", "寄付金"}));
    ed.e().run(C::Undo);
    EXPECT_EQ(ed.names(), (V{"年会費", "寄付金"}));
    ed.e().run(C::Redo);
    EXPECT_EQ(ed.names(), (V{"年会費", "", "寄付金"}));
    // After the redo, two undos remove the inserted row and then 年会費, reaching the names as read
    // from the file.
    ed.e().run(C::Undo);
    ed.e().run(C::Undo);
    EXPECT_EQ(ed.names(), (V{"会費", "寄付金"}));
    EXPECT_FALSE(ed.e().available(C::Undo));
    // A new change drops what could be redone.
    ed.type(2, 2, "x");
    EXPECT_FALSE(ed.e().available(C::Redo));
    // Copying is no step; after a key it waits for a new selection.
    EXPECT_FALSE(ed.e().available(C::Copy));
    // A selection is {top row, left column, bottom row, right column}, as the copy in the next
    // test shows.
    ed.e().setSelection({1, 1, 1, 1});
    EXPECT_TRUE(ed.e().run(C::Copy));
    // The undo after Copy takes back the typed x, not the copy, so the names return to 会費 and 寄付金.
    ed.e().run(C::Undo);
    EXPECT_EQ(ed.names(), (V{"会費", "寄付金"}));
}

TEST(ListEditor, CopyCutAndPasteOfCellsAndWholeRows)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n2,402,寄付金,1,\r\n3,403,助成金,1,\r\n");
    ed.e().setSelection({1, 1, 2, 3});
    ed.e().run(C::Copy);
    // Columns 1 to 3 of rows 1 and 2 are copied, with a tab between cells and CRLF after each row.
    EXPECT_EQ(ed.clipboard, "401\t会費\t1\r\n402\t寄付金\t1\r\n");
    // Whole rows go in as new rows at the selection's row, only from the code column.
    ed.e().setSelection({3, 2, 3, 2});
    // A whole-row paste whose selection starts at column 2 is refused with kPasteSubjectCell and
    // changes nothing.
    EXPECT_FALSE(ed.e().run(C::Paste));
    EXPECT_EQ(ed.messages.lastText(), list_text::kPasteSubjectCell);
    ed.e().setSelection({3, 1, 3, 1});
    // Pasting at row 3, column 1 inserts the two copied rows before 助成金.
    EXPECT_TRUE(ed.e().run(C::Paste));
    using V = std::vector<std::string>;
    EXPECT_EQ(ed.names(), (V{"会費", "寄付金", "会費", "寄付金", "助成金"}));
    // Cut removes the selected rows.
    ed.e().setSelection({3, 1, 4, 3});
    EXPECT_TRUE(ed.e().run(C::Cut));
    EXPECT_EQ(ed.names(), (V{"会費", "寄付金", "助成金"}));
    // Cells: LF or CR lines, a last line without an end, codes cut to four characters,
    // fields past the last column and rows past the last row dropped.
    ed.e().setSelection({1, 3, 1, 3});
    ed.e().run(C::Copy);
    // Pasted at row 2: the CR line fills row 2, cutting 12345 to 1234. X is not 0 or 1, so 表示
    // keeps 1, and Y past the last column is dropped. The LF line fills row 3. The unended line
    // would need row 4, which doesn't exist, so rowCount stays 4.
    ed.clipboard = "12345\tA\tX\tY\rabc\tB\n9\tC";
    ed.e().setSelection({2, 1, 2, 1});
    EXPECT_TRUE(ed.e().run(C::Paste));
    EXPECT_EQ(ed.e().rows()[1], (ListRow{"2", "1234", "A", "1", ""})) << "表示 takes only 1 or 0";
    EXPECT_EQ(ed.e().rows()[2], (ListRow{"3", "abc", "B", "1", ""}));
    EXPECT_EQ(ed.e().rowCount(), 4);

    // At 998 rows nothing is pasted; cutting a single row does nothing.
    Editor full(ListKind::Subject, rowsText(998));
    full.clipboard = "1\tx\r\n";
    EXPECT_FALSE(full.e().run(C::Paste));
    Editor one(ListKind::Subject, "1,401,会費,1,\r\n");
    // Cut on a list of one row returns false and keeps rowCount 2: the heading plus that row.
    EXPECT_FALSE(one.e().run(C::Cut));
    EXPECT_EQ(one.e().rowCount(), 2);
}

TEST(ListEditor, CtrlDDeletesTheSelectedRowsAsInTheBook)
{
    using V = std::vector<std::string>;
    for (ListKind kind : {ListKind::Subject, ListKind::Description}) {
        Editor ed(kind, "1,401,会費,1,\r\n2,402,寄付金,1,\r\n3,403,助成金,1,\r\n");
        // The menu item carries the book's key.
        bool found = false;
        // The shortcut is checked through the static menu tables, so each kind's menus must carry
        // a DeleteRows item labelled Ctrl+D.
        for (const ListEditor::Menu &menu : ListEditor::menus(kind))
            for (const ListEditor::MenuItem &item : menu.items)
                found = found || (item.command == C::DeleteRows && std::string(item.shortcut) == "Ctrl+D");
        EXPECT_TRUE(found);
        // A known clipboard text shows that DeleteRows leaves the clipboard alone, unlike Cut, and
        // that its deletion is still one undo step.
        ed.clipboard = "kept";
        ed.e().setSelection({2, 1, 2, 3});
        EXPECT_TRUE(ed.e().run(C::DeleteRows));
        EXPECT_EQ(ed.names(), (V{"会費", "助成金"}));
        EXPECT_EQ(ed.clipboard, "kept") << "deleting copies nothing";
        EXPECT_TRUE(ed.e().run(C::Undo));
        EXPECT_EQ(ed.names(), (V{"会費", "寄付金", "助成金"}));
    }
}

TEST(ListEditor, SavingNormalisesFlagsAndRefusesUnstorableText)
{
    Editor ed(ListKind::Subject, "\"    1\",401,会費,,3\r\n2,402,寄付金,0,\r\n3,403,x,5,\r\n");
    ed.type(1, 2, "年会費");
    EXPECT_TRUE(ed.e().run(C::Save));
    EXPECT_EQ(test::readBytes(ed.file), test::cp932("1,401,年会費,1,3\r\n2,402,寄付金,0,\r\n3,403,x,1,\r\n"));
    EXPECT_FALSE(ed.e().isChanged());

    const std::string before = test::readBytes(ed.file);
    // 𠮷 cannot be encoded in CP932. Save fails with a message naming row 3 and 科目名, leaves the
    // file as it was and puts the cursor on row 3.
    ed.type(3, 2, "𠮷");
    EXPECT_FALSE(ed.e().run(C::Save));
    EXPECT_EQ(
        ed.messages.lastText(),
        "3行目の科目名に、ファイルに保存できない文字があります。\rその文字を直してから保存して下さい。");
    EXPECT_EQ(test::readBytes(ed.file), before);
    EXPECT_EQ(ed.e().currentRow(), 3);
}

TEST(ListEditor, EmptyEndRowsAreNotSavedAndTheShowColumnTakesOnlyOneOrZero)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n2,402,寄付金,1,\r\n");
    ed.e().setSelection({2, 2, 2, 2});
    ASSERT_TRUE(ed.e().run(C::AddRow));
    ASSERT_TRUE(ed.e().run(C::AddRow));
    // 表示: 0 or 1; other text is refused with a beep and the cell keeps its value.
    ed.type(2, 3, "0");
    EXPECT_EQ(ed.e().cell(2, 3), "0");
    ed.type(2, 3, "x");
    EXPECT_EQ(ed.e().cell(2, 3), "0");
    EXPECT_EQ(ed.beeps, 1);
    EXPECT_TRUE(ed.e().run(C::Save));
    EXPECT_EQ(test::readBytes(ed.file), test::cp932("1,401,会費,1,\r\n2,402,寄付金,0,\r\n"));
    EXPECT_GE(ed.e().rowCount(), 4) << "the rows for typing stay in the editor";

    Editor desc(ListKind::Description, "1,,お茶代,会議費,\r\n");
    desc.e().setSelection({1, 2, 1, 2});
    ASSERT_TRUE(desc.e().run(C::AddRow));
    // The description list's added empty row is not written either, so the file holds only its one
    // named line.
    EXPECT_TRUE(desc.e().run(C::Save));
    EXPECT_EQ(test::readBytes(desc.file), test::cp932("1,,お茶代,会議費,\r\n"));
}

TEST(ListEditor, APartlyReadListIsSavedOnlyUnderAnotherName)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n2,\"402,x,1,\r\n");
    EXPECT_TRUE(ed.e().isPartial());
    const std::string before = test::readBytes(ed.file);
    ed.type(1, 2, "年会費");
    EXPECT_FALSE(ed.e().run(C::Save));
    EXPECT_EQ(ed.messages.lastText(), list_text::kPartialNoWrite);
    // Yes on closing tries to save over the partial file. That save is refused, so Close returns
    // false, the editor stays open and the file is untouched.
    ed.messages.queue(Res::Yes);
    EXPECT_FALSE(ed.e().run(C::Close));
    EXPECT_TRUE(ed.e().isOpen());
    EXPECT_EQ(test::readBytes(ed.file), before);
    // SaveAs to another file writes only the loaded row and clears the partial mark. fileChosen
    // reports the new path with saved true.
    ed.fileAnswers.push_back(ed.dir.file("other.kmd"));
    EXPECT_TRUE(ed.e().run(C::SaveAs));
    EXPECT_FALSE(ed.e().isPartial());
    EXPECT_EQ(ed.chosen.back(), (std::pair<std::string, bool>{ed.dir.file("other.kmd"), true}));
    EXPECT_EQ(test::readBytes(ed.dir.file("other.kmd")), test::cp932("1,401,年会費,1,\r\n"));
}

TEST(ListEditor, SavingUnderANameNeverReplacesAFileOfAnotherKind)
{
    // An existing target without a kmd extension (any case) is refused with kNotAListAfter and
    // left as it was. An existing .KMD, or any new file, is written.
    struct Case {
        const char *name;
        bool exists;
        bool saved;
    } cases[] = {{"book.csv", true, false},
                 {"VoroZer.ini", true, false},
                 {"other.KMD", true, true},
                 {"other.kmd", false, true},
                 {"new.txt", false, true}};
    for (const Case &c : cases) {
        Editor ed(ListKind::Subject, "1,401,会費,1,\r\n");
        const std::string target = ed.dir.file(c.name);
        if (c.exists)
            test::writeBytes(target, "not a list");
        ed.fileAnswers.push_back(target);
        EXPECT_EQ(ed.e().run(C::SaveAs), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(test::readBytes(target), test::cp932("1,401,会費,1,\r\n")) << c.name;
        } else {
            EXPECT_EQ(test::readBytes(target), "not a list") << c.name;
            EXPECT_EQ(ed.messages.lastText(), "「" + target + list_text::kNotAListAfter) << c.name;
        }
    }
}

TEST(ListEditor, ClosingChecksDuplicateCodesAndDropsEmptyEndRowsOfLongLists)
{
    // Codes at rows 1, 3 and 5 equal: one message names both pairs, the editor stays open.
    Editor dup(ListKind::Subject, "1,7,a,1,\r\n2,8,b,1,\r\n3,7,c,1,\r\n4,,d,1,\r\n5,7,e,1,\r\n6,,f,1,\r\n");
    dup.type(2, 2, "bb");
    // The queued Yes answers the save question, the first message. The duplicate report is the
    // second, and the editor stays open.
    dup.messages.queue(Res::Yes);
    EXPECT_FALSE(dup.e().run(C::Close));
    ASSERT_EQ(dup.messages.shown.size(), 2u);
    EXPECT_EQ(
        dup.messages.shown[1].text,
        "重複が 2 件あります。\r1行と3行のコードが重複しています。\r3行と5行のコードが重複しています。");
    EXPECT_TRUE(dup.e().isOpen());
    // No closes the editor even though the duplicates are still there.
    dup.messages.queue(Res::No);
    EXPECT_TRUE(dup.e().run(C::Close));
    EXPECT_FALSE(dup.e().isOpen());

    const struct {
        int named, empty;
        int rowsAfter;
    } cases[] = {{15, 3, 18}, {15, 4, 15}};
    for (const auto &c : cases) {
        Editor ed(ListKind::Subject, rowsText(c.named) + rowsText(c.empty, false).substr(0));
        ed.type(1, 2, "changed");
        ed.messages.queue(Res::Cancel);
        EXPECT_FALSE(ed.e().run(C::Close));
        // One is taken off rowCount for the heading row.
        EXPECT_EQ(ed.e().rowCount() - 1, c.rowsAfter) << c.named + c.empty;
    }

    // Yes saves and the picker reads the list again.
    Editor ok(ListKind::Subject, "1,401,会費,1,\r\n");
    ok.type(1, 2, "年会費");
    ok.messages.queue(Res::Yes);
    EXPECT_TRUE(ok.e().run(C::Close));
    // A save on Close asks the picker to reload once, through reloadPicker.
    EXPECT_EQ(ok.reloads, 1);
    EXPECT_EQ(test::readBytes(ok.file), test::cp932("1,401,年会費,1,\r\n"));
}

TEST(ListEditor, ANewListIsNeverLostOnClosingAndChangesNoSettingUntilSaved)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n");
    // New gives an empty, unsaved list: rowCount 15 including the heading, the caption naming
    // NewFile.kmd, and no fileChosen call.
    ed.e().run(C::New);
    EXPECT_EQ(ed.e().rowCount(), 15);
    EXPECT_EQ(ed.e().caption(), "科目リストの作成（NewFile.kmd)");
    EXPECT_TRUE(ed.chosen.empty());
    // この科目リストを使う on a list never saved.
    EXPECT_FALSE(ed.e().run(C::UseThis));
    EXPECT_EQ(ed.beeps, 1);
    EXPECT_EQ(ed.messages.lastText(), list_text::kNotSavedYet);
    ed.type(1, 2, "新科目");
    // Yes with a cancelled save dialog keeps the editor open.
    ed.messages.queue(Res::Yes);
    // The nullopt answer cancels the save dialog, which leaves the editor open. The dialog offers
    // NewFile.kmd, the kmd suffix and a filter headed by the book type name.
    ed.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(ed.e().run(C::Close));
    EXPECT_TRUE(ed.e().isOpen());
    EXPECT_EQ(ed.dialogs.back().fileName, "NewFile.kmd");
    EXPECT_EQ(ed.dialogs.back().suffix, "kmd");
    EXPECT_EQ(ed.dialogs.back().filter, "現金出納帳 (*.kmd *.KMD);;すべてのﾌｧｲﾙ (*)");
    ed.messages.queue(Res::Yes);
    // With a path given, the save goes through, fileChosen records new.kmd once, and Close returns
    // true.
    ed.fileAnswers.push_back(ed.dir.file("new.kmd"));
    EXPECT_TRUE(ed.e().run(C::Close));
    ASSERT_EQ(ed.chosen.size(), 1u);
    EXPECT_EQ(ed.chosen[0].first, ed.dir.file("new.kmd"));
    // The named row only: the empty rows after it are the editor's room for typing.
    EXPECT_EQ(test::readBytes(ed.dir.file("new.kmd")), test::cp932("1,,新科目,1,\r\n"));
}

TEST(ListEditor, OpeningChecksTheExtensionAndUsingTheListAsksFirst)
{
    Editor ed(ListKind::Subject, "1,401,会費,1,\r\n");
    test::writeBytes(ed.dir.file("other.txt"), "1,1,x,1,\r\n");
    test::writeBytes(ed.dir.file("OTHER.KMD"), test::cp932("1,9,他,1,\r\n"));
    ed.fileAnswers.push_back(ed.dir.file("other.txt"));
    // other.txt is refused with a message naming the book type. OTHER.KMD opens despite its
    // upper-case extension.
    EXPECT_FALSE(ed.e().run(C::Open));
    EXPECT_EQ(ed.messages.lastText(), "現金出納帳以外が指定されました。");
    ed.fileAnswers.push_back(ed.dir.file("OTHER.KMD"));
    EXPECT_TRUE(ed.e().run(C::Open));
    EXPECT_EQ(ed.e().cell(1, 2), "他");
    // Opening reports the path with saved false, unlike a save.
    EXPECT_EQ(ed.chosen.back(), (std::pair<std::string, bool>{ed.dir.file("OTHER.KMD"), false}));
    // Cancel leaves useAsStandard uncalled. OK then passes it the path of the open file.
    ed.messages.queue(Res::Cancel);
    EXPECT_FALSE(ed.e().run(C::UseThis));
    EXPECT_EQ(ed.standard, "");
    ed.messages.queue(Res::Ok);
    EXPECT_TRUE(ed.e().run(C::UseThis));
    EXPECT_EQ(ed.standard, ed.dir.file("OTHER.KMD"));
}

TEST(ListEditor, TheDescriptionEditorRefusesAWrongSubjectNameBeforeSaving)
{
    std::string rows;
    for (int i = 1; i <= 6; ++i)
        rows += std::to_string(i) + ",0" + std::to_string(i) + ",d,,\r\n";
    // Rows 1 to 6 have no subject. Row 7 names a subject that k.kmd lacks, while row 8's 会費 is in
    // k.kmd, so only row 7 is wrong.
    Editor ed(ListKind::Description, rows + "7,07,x,ない科目,\r\n8,08,y,会費,\r\n");
    test::writeBytes(ed.dir.file("k.kmd"), test::cp932("1,401,会費,1,\r\n"));
    ed.subjects.load(ed.dir.file("k.kmd"));
    ed.type(1, 2, "changed");
    // Yes to save runs the check: one beep, a message starting with row 7, the cursor on row 7's
    // subject column 3, and the editor left open. No then closes without saving.
    ed.messages.queue(Res::Yes);
    EXPECT_FALSE(ed.e().run(C::Close));
    EXPECT_EQ(ed.beeps, 1);
    EXPECT_EQ(ed.messages.lastText().find("7 行目の［科目名］が間違っています。"), 0u);
    EXPECT_EQ(ed.e().currentRow(), 7);
    EXPECT_EQ(ed.e().currentColumn(), 3);
    EXPECT_TRUE(ed.e().isOpen());
    ed.messages.queue(Res::No);
    EXPECT_TRUE(ed.e().run(C::Close));
}
