// The code lists through the main window's commands: the pickers writing into the line,
// 科目コード自動入力 with OK and Cancel, 摘要リストへの追加登録 with and without a selection,
// and この科目リストを使う in the settings, on a data folder with the shipped lists.
#include "app/session/session.h"
#include "lists/listtext.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Each test builds its own Fixture. `book` points at the open document's typing rows, so it holds
// only while the fixture and its document live.
struct Fixture : test::WindowFixture {
    Fixture()
    {
        EXPECT_TRUE(open(cash("令和１(月締用).csv")));
        book = &s().document().typingRows();
    }
    BookDocument &ob() { return s().document(); }
    // Changes the row first, keeping the current column, then the column on the new row, so each
    // setCursor call moves along one axis only.
    void at(int row, int column)
    {
        ob().setCursor(row, ob().currentColumn());
        ob().setCursor(ob().currentRow(), column);
    }
    // Both lists sit under the data folder's CashCode folder. Tests read their raw bytes to see
    // what a command wrote to disk.
    std::string subjectsFile() const { return data + "/CashCode/kamoku3.kmd"; }
    std::string descriptionsFile() const { return data + "/CashCode/tekiyou.tkd"; }
    Book *book = nullptr;
};

} // namespace

TEST(ListCommands, PickersWriteTheChosenRowIntoTheLineAndCancelLeavesIt)
{
    Fixture f;
    const int row = 28;
    f.at(row, col::Subject);
    // A nullopt answer is a picker closed without a choice: execute returns false and the book is
    // not marked modified.
    f.ui.pickerAnswers.push_back(std::nullopt);
    EXPECT_FALSE(f.s().execute(Cmd::SubjectList));
    EXPECT_FALSE(f.ob().isModified());
    EXPECT_EQ(f.ui.lastPickerCaption, "科目リスト（kamoku3.kmd）");

    f.ui.pickerAnswers.push_back(5);
    EXPECT_TRUE(f.s().execute(Cmd::SubjectList));
    EXPECT_EQ(f.book->at(row, col::SubjectCode), "111");
    EXPECT_EQ(f.book->at(row, col::Subject), "現金");
    EXPECT_TRUE(f.ob().isModified());
    // The list file is matched as CP932 bytes: the number is quoted and padded to five characters,
    // and the line ends in CRLF.
    EXPECT_NE(test::readBytes(f.subjectsFile()).find(test::cp932("\"    5\",111,現金,1,1\r\n")),
              std::string::npos);
    // One undo step takes the choice back.
    EXPECT_TRUE(f.s().execute(Cmd::EditUndo));
    EXPECT_EQ(f.book->at(row, col::Subject), "");

    // A description brings its linked subject.
    f.at(row, col::Description);
    // Description row 3 carries description code 11 and the linked subject 会議費 with code 513, so
    // one pick fills all four cells of the line.
    f.ui.pickerAnswers.push_back(3);
    EXPECT_TRUE(f.s().execute(Cmd::DescriptionList));
    EXPECT_EQ(f.book->at(row, col::DescriptionCode), "11");
    EXPECT_EQ(f.book->at(row, col::Description), "役員会お茶代");
    EXPECT_EQ(f.book->at(row, col::SubjectCode), "513");
    EXPECT_EQ(f.book->at(row, col::Subject), "会議費");
}

TEST(ListCommands, AutomaticCodeFillAsksAndIsOneUndoStep)
{
    Fixture f;
    // Code 999 is paired with 通信費 on row 28. commitEdits and markSaved then make this the saved
    // state, so isModified below reflects only what the fill does.
    f.book->set(28, col::Subject, "通信費");
    f.book->set(28, col::SubjectCode, "999");
    f.s().commitEdits();
    f.ob().markSaved();
    // Cancel on the question kAutoFillAsk makes execute return false and leaves 999 in the cell.
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(f.s().execute(Cmd::SubjectCodeFill));
    EXPECT_EQ(f.messages.lastText(), list_text::kAutoFillAsk);
    EXPECT_EQ(f.book->at(28, col::SubjectCode), "999");

    f.messages.queue(Res::Ok);
    EXPECT_TRUE(f.s().execute(Cmd::SubjectCodeFill));
    // With OK the stale 999 is replaced by 516, the code the fill takes from the subject list for
    // 通信費, and the whole change undoes in one step back to 999.
    EXPECT_EQ(f.book->at(28, col::SubjectCode), "516");
    EXPECT_TRUE(f.ob().isModified());
    EXPECT_TRUE(f.s().execute(Cmd::EditUndo));
    EXPECT_EQ(f.book->at(28, col::SubjectCode), "999");
    // Redo puts 516 back. The next fill finds every code already matching, so it returns false and
    // leaves the freshly saved book unmodified.
    EXPECT_TRUE(f.s().execute(Cmd::EditRedo));

    // Nothing to change: the book stays unchanged.
    f.ob().markSaved();
    f.messages.queue(Res::Ok);
    EXPECT_FALSE(f.s().execute(Cmd::SubjectCodeFill));
    EXPECT_FALSE(f.ob().isModified());
}

TEST(ListCommands, AddingADescriptionTakesTheSelectedPartOrTheWholeCell)
{
    const struct {
        const char *selected;
        const char *added;
    } cases[] = {{"", "夏祭り　景品代"}, {"景品代", "景品代"}};
    for (const auto &c : cases) {
        Fixture f;
        f.book->set(28, col::Description, "夏祭り　景品代");
        f.book->set(28, col::Subject, "行事費");
        f.at(28, col::Description);
        // selectedCellText is replaced by a lambda returning the case's text, so the command sees
        // a selection without any grid.
        f.s().codeLists.selectedCellText = [&c] { return std::string(c.selected); };
        f.messages.queue(Res::Ok);
        EXPECT_TRUE(f.s().execute(Cmd::AddDescription));
        EXPECT_EQ(f.messages.shown.front().text,
                  std::string("「") + c.added + "」 を摘要リストに登録します。");
        const std::string bytes = test::readBytes(f.descriptionsFile());
        // The new line gets the number 11 in quotes, an empty code, the added text and the row's
        // subject 行事費.
        EXPECT_NE(bytes.find(test::cp932(std::string("\"   11\",,") + c.added + ",行事費,\r\n")),
                  std::string::npos)
            << c.added;
        // The same text again is refused.
        f.messages.queue(Res::Ok);
        // Adding the same text a second time shows kAddDuplicate and leaves the file byte for byte
        // as it was after the first add.
        EXPECT_FALSE(f.s().execute(Cmd::AddDescription));
        EXPECT_EQ(f.messages.lastText(), list_text::kAddDuplicate);
        EXPECT_EQ(test::readBytes(f.descriptionsFile()), bytes);
    }
    // Outside the 摘要 column the command is not available.
    Fixture f;
    f.at(28, col::Subject);
    EXPECT_FALSE(f.s().isAvailable(Cmd::AddDescription));
}

TEST(ListCommands, UsingAListMakesItTheBookTypesListAndTheOneInUse)
{
    Fixture f;
    // MakeSubjectList opens the editor on the list in use, which names kamoku3.kmd in its caption.
    EXPECT_TRUE(f.s().execute(Cmd::MakeSubjectList));
    ASSERT_TRUE(f.ui.listEditor);
    ListEditor &e = *f.ui.listEditor;
    EXPECT_EQ(e.caption(), "科目リストの作成（kamoku3.kmd）");
    // Saving under mine.kmd moves the session's subject list path and code list folder to it
    // straight away, before UseThis is run.
    f.ui.fileAnswers.push_back(f.data + "/CashCode/mine.kmd");
    EXPECT_TRUE(e.run(ListEditor::Command::SaveAs));
    EXPECT_EQ(f.s().com().subjectListPath, f.data + "/CashCode/mine.kmd");
    EXPECT_EQ(f.s().com().codeListFolder, f.data + "/CashCode");
    f.messages.queue(Res::Ok);
    // UseThis asks first. OK writes the path into the first book slot of the settings and into
    // NoteCom.ini.
    EXPECT_TRUE(e.run(ListEditor::Command::UseThis));
    EXPECT_EQ(f.s().settings().bookSlots[0].subjectListPath, f.data + "/CashCode/mine.kmd");
    EXPECT_NE(test::readBytes(f.data + "/NoteCom.ini").find("mine.kmd"), std::string::npos);
    EXPECT_TRUE(e.run(ListEditor::Command::Close));
    // The picker reads the list in use from its next showing.
    f.at(28, col::Subject);
    f.ui.pickerAnswers.push_back(std::nullopt);
    f.s().execute(Cmd::SubjectList);
    // The caption shows the picker now reads mine.kmd, the list set by UseThis.
    EXPECT_EQ(f.ui.lastPickerCaption, "科目リスト（mine.kmd）");
}

TEST(ListCommands, EnterLooksUpOnlyACodeTypedSinceTheCellWasEntered)
{
    Fixture f;
    // An old line whose code the list lacks: moving through it with Enter keeps the code.
    f.book->set(28, col::SubjectCode, "999");
    f.book->set(28, col::Subject, "旧科目");
    f.s().commitEdits();
    f.s().ledgerKeys().cellEntered(28, col::SubjectCode);
    f.s().ledgerKeys().key(LedgerKey::Enter);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.book->at(28, col::SubjectCode), "999");
    // Typed: looked up, and a code the list lacks is emptied with its message.
    f.s().ledgerKeys().cellEntered(28, col::SubjectCode);
    f.book->set(28, col::SubjectCode, "998");
    f.s().ledgerKeys().key(LedgerKey::Enter);
    EXPECT_EQ(f.messages.lastText(), list_text::kNotFound);
    EXPECT_EQ(f.book->at(28, col::SubjectCode), "");
    f.s().ledgerKeys().cellEntered(28, col::SubjectCode);
    // A typed code the list holds, 517, fills the subject cell with 行事費 on Enter.
    f.book->set(28, col::SubjectCode, "517");
    f.s().ledgerKeys().key(LedgerKey::Enter);
    EXPECT_EQ(f.book->at(28, col::Subject), "行事費");
}
