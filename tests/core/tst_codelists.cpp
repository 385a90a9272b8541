// The lists as the pickers hold them: shown rows and usage order, choosing with the usage
// count written back in file order, the ledger's code and number entry, the description's
// linked subject, 科目コード自動入力, 摘要リストへの追加登録 and where the list in use is found.
#include "base/scriptedmessages.h"
#include "ledger/book.h"
#include "lists/codelist.h"
#include "lists/listtext.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;

namespace {

// Fixture with a temporary folder, a subject picker and a description picker, and their files
// inside that folder. dir is declared before the file paths, so it exists when the paths are built
// from it.
struct Lists {
    test::TempDir dir;
    ScriptedMessages messages;
    PickerList subjects{ListKind::Subject};
    PickerList descriptions{ListKind::Description};

    std::string subjectFile = dir.file("k.kmd");
    std::string descriptionFile = dir.file("t.tkd");

    // Writes the UTF-8 text as cp932 bytes and loads it; an empty string from load means the whole
    // file was read.
    void writeSubjects(const std::string &utf8)
    {
        test::writeBytes(subjectFile, test::cp932(utf8));
        EXPECT_EQ(subjects.load(subjectFile), "");
    }
    void writeDescriptions(const std::string &utf8)
    {
        test::writeBytes(descriptionFile, test::cp932(utf8));
        EXPECT_EQ(descriptions.load(descriptionFile), "");
    }
    // Picker positions are 1-based, running from 1 to size().
    std::vector<std::string> shownNames(const PickerList &l) const
    {
        std::vector<std::string> out;
        for (int p = 1; p <= l.size(); ++p)
            out.push_back(l.at(p).name);
        return out;
    }
};

// A book of `lines` empty ordinary lines and the total row.
Book emptyBook(int lines)
{
    // Rows 1 to lines are empty ordinary lines, and row lines + 1 carries mark::NGK as the total
    // row, hence the row count of lines + 2.
    Book b;
    b.setRowCount(lines + 2);
    b.set(lines + 1, col::Mark, mark::NGK);
    return b;
}

// Fields: number, code, name, shown flag, usage count. Only rows flagged 1 are shown, so 寄付金 (0)
// and 会議費 (empty) are hidden. The counts include empty ones and a non-number, x.
constexpr const char *kSubjects = "1,401,会費,1,\r\n"
                                  "2,402,寄付金,0,9\r\n"
                                  "3,111,現金,1,5\r\n"
                                  "4,513,会議費,,7\r\n"
                                  "5,514,交通費,1,x\r\n"
                                  "6,515,消耗品費,1,5\r\n"
                                  "7,,無コード,1,\r\n";

} // namespace

TEST(CodeLists, ThePickerShowsFlaggedSubjectsInFileOrUsageOrder)
{
    Lists l;
    l.writeSubjects(kSubjects);
    using V = std::vector<std::string>;
    EXPECT_EQ(l.shownNames(l.subjects), (V{"会費", "現金", "交通費", "消耗品費", "無コード"}));
    l.subjects.arrange(true);
    // Largest count first, equal counts (and non-numbers as 0) in file order.
    EXPECT_EQ(l.shownNames(l.subjects), (V{"現金", "消耗品費", "会費", "交通費", "無コード"}));
    // "No" is the position among the shown rows in file order, whatever the order shown.
    EXPECT_EQ(l.subjects.numberAt(1), 2);
    // numberAt(1) is 2 because 現金 is the second shown row in file order. 消耗品費 is the fourth, and
    // rowNumbered looks up by that number, not by the shown position.
    EXPECT_EQ(l.subjects.numberAt(2), 4);
    EXPECT_EQ(rowNumbered(l.subjects, 2)->name, "現金");
    l.subjects.arrange(false);
    EXPECT_EQ(l.subjects.numberAt(2), 2);

    // Without counts the usage order is the file order.
    l.writeDescriptions("1,01,a,,\r\n2,02,b,,\r\n3,03,c,,\r\n");
    l.descriptions.arrange(true);
    EXPECT_EQ(l.shownNames(l.descriptions), (V{"a", "b", "c"}));
}

TEST(CodeLists, ChoosingASubjectRaisesItsOwnCountAndRewritesTheWholeFileInFileOrder)
{
    Lists l;
    l.writeSubjects(kSubjects + std::string("8,111,現金２,1,1\r\n"));
    l.subjects.arrange(true);
    // The shown order: 現金(5) 消耗品費(5) 現金２(1) 会費 交通費 無コード.
    ASSERT_EQ(l.subjects.at(3).name, "現金２");
    // 現金２ (count 1) comes third. Choosing it returns its code and name, raises its count from 1 to
    // 2, and rewrites every row with the number quoted and right-aligned in five places. The
    // hidden rows and the x count are written back unchanged.
    const ListChoice c = chooseListRow(l.subjects, 3, l.messages);
    EXPECT_EQ(c.code, "111");
    EXPECT_EQ(c.name, "現金２");
    EXPECT_TRUE(l.messages.shown.empty());
    // Hidden rows stay, in file order; only the chosen row's count changed.
    EXPECT_EQ(test::readBytes(l.subjectFile), test::cp932("\"    1\",401,会費,1,\r\n"
                                                          "\"    2\",402,寄付金,0,9\r\n"
                                                          "\"    3\",111,現金,1,5\r\n"
                                                          "\"    4\",513,会議費,,7\r\n"
                                                          "\"    5\",514,交通費,1,x\r\n"
                                                          "\"    6\",515,消耗品費,1,5\r\n"
                                                          "\"    7\",,無コード,1,\r\n"
                                                          "\"    8\",111,現金２,1,2\r\n"));
    // The picker shows the shown rows again, the chosen one current.
    EXPECT_EQ(l.subjects.size(), 6);
    EXPECT_EQ(l.subjects.at(l.subjects.currentRow).name, "現金２");
}

TEST(CodeLists, TheCountOverflowResetsEveryCountAtItsBoundary)
{
    const struct {
        const char *count;
        bool reset;
        const char *after;
    } cases[] = {{"2147483000", false, "2147483001"}, {"2147483001", true, ""}};
    // Choosing adds one to the count, so 2147483000 becomes 2147483001. Choosing a row already at
    // 2147483001 instead shows kCountOverflow and empties every count, the chosen row's and the
    // other row's 9 alike.
    for (const auto &c : cases) {
        Lists l;
        l.writeSubjects(std::string("1,401,会費,1,") + c.count + "\r\n2,402,寄付金,0,9\r\n");
        chooseListRow(l.subjects, 1, l.messages);
        EXPECT_EQ(l.messages.shown.size(), c.reset ? 1u : 0u) << c.count;
        if (c.reset) {
            EXPECT_EQ(l.messages.lastText(), list_text::kCountOverflow);
        }
        EXPECT_EQ(l.subjects.rows[0].count, c.after);
        EXPECT_EQ(l.subjects.rows[1].count, c.reset ? "" : "9");
    }
}

TEST(CodeLists, AListReadInPartIsNeverWrittenNotEvenByAUsageCount)
{
    Lists l;
    const std::string bytes = test::cp932("1,401,会費,1,\r\n2,\"402,寄付金,1,\r\n");
    test::writeBytes(l.subjectFile, bytes);
    const std::string message = l.subjects.load(l.subjectFile);
    EXPECT_NE(message.find("2行目から先が読み込めませんでした（引用符が閉じていません）"), std::string::npos)
        << message;
    ASSERT_EQ(l.subjects.size(), 1);
    EXPECT_EQ(chooseListRow(l.subjects, 1, l.messages).name, "会費");
    EXPECT_EQ(test::readBytes(l.subjectFile), bytes);

    test::writeBytes(l.descriptionFile, "");
    EXPECT_NE(l.descriptions.load(l.descriptionFile).find("空のファイルです"), std::string::npos);
    EXPECT_FALSE(addDescription(l.descriptions, "新しい摘要", "", l.messages));
    EXPECT_EQ(l.messages.lastText(), list_text::kPartialListNoAdd);
    EXPECT_EQ(test::readBytes(l.descriptionFile), "");
}

TEST(CodeLists, ChoosingADescriptionRaisesTheFirstRowOfTheSameTextFromTheChosenRowsCount)
{
    Lists l;
    l.writeDescriptions("1,01,お茶代,会議費,2\r\n2,02,電車代,交通費,\r\n3,03,お茶代,雑費,4\r\n");
    // Row 3 gives its own code and linked subject, but the count goes to row 1, the first お茶代: row
    // 3's 4 plus one makes 5, replacing 2, and row 1 becomes current.
    const ListChoice c = chooseListRow(l.descriptions, 3, l.messages);
    EXPECT_EQ(c.code, "03");
    EXPECT_EQ(c.linkedSubject, "雑費");
    EXPECT_EQ(test::readBytes(l.descriptionFile), test::cp932("\"    1\",01,お茶代,会議費,5\r\n"
                                                              "\"    2\",02,電車代,交通費,\r\n"
                                                              "\"    3\",03,お茶代,雑費,4\r\n"));
    EXPECT_EQ(l.descriptions.currentRow, 1);
}

TEST(CodeLists, CodesAndNumbersTypedIntoTheLedgerFillTheLine)
{
    Lists l;
    l.writeSubjects(kSubjects);
    l.writeDescriptions("1,01,月分会費,会費,\r\n2,02,お茶代,会議費,\r\n");
    // Codes are looked up among shown rows only, so the unknown 999 and the hidden 402 clear both
    // cells and show one message. Numbers are positions among shown rows in file order: 2 is 現金,
    // the full-width ３ is 交通費, and 5 is 無コード with its empty code. 6 (past the five shown rows), 0,
    // 2a and a name stay as typed, with no message.
    const struct {
        int column;
        const char *typed;
        const char *code, *subject; // the line afterwards
        bool notFound;
    } cases[] = {
        {col::SubjectCode, "111", "111", "現金", false},
        {col::SubjectCode, "999", "", "", true},
        {col::SubjectCode, "402", "", "", true}, // hidden
        {col::Subject, "2", "111", "現金", false},
        {col::Subject, "３", "514", "交通費", false},
        {col::Subject, "5", "", "無コード", false},
        {col::Subject, "6", "", "6", false},
        {col::Subject, "0", "", "0", false},
        {col::Subject, "2a", "", "2a", false},
        {col::Subject, "会費", "", "会費", false},
    };
    for (const auto &c : cases) {
        Book b = emptyBook(3);
        b.set(1, c.column, c.typed);
        l.messages.shown.clear();
        if (c.column == col::SubjectCode)
            enterSubjectCode(b, 1, l.subjects, l.messages);
        else
            enterSubjectNumber(b, 1, l.subjects);
        EXPECT_EQ(b.at(1, col::SubjectCode), c.code) << c.typed;
        EXPECT_EQ(b.at(1, col::Subject), c.subject) << c.typed;
        EXPECT_EQ(l.messages.shown.size(), c.notFound ? 1u : 0u) << c.typed;
    }

    // A description code fills the description text but not the linked subject. Once the line has
    // a description, the call returns false and leaves the code. An unknown code on an empty line
    // returns true, shows kNotFound and clears the code.
    Book b = emptyBook(3);
    b.set(1, col::DescriptionCode, "02");
    EXPECT_TRUE(enterDescriptionCode(b, 1, l.descriptions, l.messages));
    EXPECT_EQ(b.at(1, col::Description), "お茶代");
    EXPECT_EQ(b.at(1, col::Subject), ""); // the link is not applied on this path
    // With a description already there the code is left alone.
    b.set(1, col::DescriptionCode, "99");
    EXPECT_FALSE(enterDescriptionCode(b, 1, l.descriptions, l.messages));
    EXPECT_EQ(b.at(1, col::DescriptionCode), "99");
    b.set(2, col::DescriptionCode, "99");
    l.messages.shown.clear();
    EXPECT_TRUE(enterDescriptionCode(b, 2, l.descriptions, l.messages));
    EXPECT_EQ(l.messages.lastText(), list_text::kNotFound);
    EXPECT_EQ(b.at(2, col::DescriptionCode), "");
}

TEST(CodeLists, AChosenDescriptionFillsItsLinkedSubjectOnlyWhenThePickerShowsIt)
{
    Lists l;
    l.writeSubjects(kSubjects);
    const struct {
        const char *link;
        const char *code, *subject;
    } cases[] = {
        {"現金", "111", "現金"},
        {"寄付金", "K", "S"},          // hidden subject
        {"無コード", "K", "無コード"}, // empty code keeps the line's code
        {"", "K", "S"},
        {"ない科目", "K", "S"},
    };
    // The code and text are always written; the link fills the subject only from a shown row. 現金
    // writes 111 and its name, and 無コード writes its name but keeps K because its code is empty. A
    // hidden, empty or unknown link keeps K and S.
    for (const auto &c : cases) {
        Book b = emptyBook(2);
        b.set(1, col::SubjectCode, "K");
        b.set(1, col::Subject, "S");
        applyDescriptionChoice(b, 1, ListChoice{"07", "説明", c.link}, l.subjects);
        EXPECT_EQ(b.at(1, col::DescriptionCode), "07");
        EXPECT_EQ(b.at(1, col::Description), "説明");
        EXPECT_EQ(b.at(1, col::SubjectCode), c.code) << c.link;
        EXPECT_EQ(b.at(1, col::Subject), c.subject) << c.link;
    }
}

TEST(CodeLists, AutomaticCodeFillTakesTheFirstShownSubjectOfTheName)
{
    Lists l;
    l.writeSubjects("1,401,会費,1,\r\n2,402,会費,1,\r\n3,111,現金,0,\r\n4,,無コード,1,\r\n");
    Book b = emptyBook(5);
    const char *names[] = {"会費", "現金", "無コード", "ない", ""};
    for (int r = 1; r <= 5; ++r) {
        b.set(r, col::Subject, names[r - 1]);
        b.set(r, col::SubjectCode, "X");
    }
    // Two shown rows are named 会費, and the first, 401, wins. 現金 is hidden and ない is absent, so
    // their X stays, while 無コード writes its empty code. The return value 2 counts the changed rows,
    // and a second run changes none.
    EXPECT_EQ(fillSubjectCodes(b, l.subjects), 2);
    EXPECT_EQ(b.at(1, col::SubjectCode), "401");
    EXPECT_EQ(b.at(2, col::SubjectCode), "X"); // hidden
    EXPECT_EQ(b.at(3, col::SubjectCode), "");  // an empty code is written too
    EXPECT_EQ(b.at(4, col::SubjectCode), "X");
    EXPECT_EQ(fillSubjectCodes(b, l.subjects), 0);
}

TEST(CodeLists, AddingADescriptionAppendsItOnceAndWritesTheList)
{
    Lists l;
    l.writeDescriptions("1,01,お茶代,会議費,3\r\n");
    l.descriptions.arrange(true);
    // The new row is numbered 2, with an empty code and count and its link in the fourth field. A
    // second お茶代 is refused by its text with kAddDuplicate, and the list stays at two rows.
    EXPECT_TRUE(addDescription(l.descriptions, "電車代", "交通費", l.messages));
    EXPECT_EQ(test::readBytes(l.descriptionFile),
              test::cp932("\"    1\",01,お茶代,会議費,3\r\n\"    2\",,電車代,交通費,\r\n"));
    EXPECT_FALSE(addDescription(l.descriptions, "お茶代", "", l.messages));
    EXPECT_EQ(l.messages.lastText(), list_text::kAddDuplicate);
    EXPECT_EQ(l.descriptions.size(), 2);
}

TEST(CodeLists, TheListInUseComesFromTheSettingTheBookTypeOrTheDataFolder)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("CashCode"));
    test::writeBytes(dir.file("CashCode/kamoku3.kmd"), "1,1,a,1,\r\n");
    const std::string fallback = dir.file("CashCode/kamoku3.kmd");
    // The list is chosen from the setting first, then the book type's file, then the CashCode file
    // in the data folder (kamoku3.kmd or Tekiyou.tkd). The description path is returned even
    // though that file was never written.
    EXPECT_EQ(resolveListFile(ListKind::Subject, "", "", dir.path()), fallback);
    EXPECT_EQ(resolveListFile(ListKind::Subject, "", dir.file("type.kmd"), dir.path()), dir.file("type.kmd"));
    EXPECT_EQ(resolveListFile(ListKind::Subject, dir.file("set.kmd"), dir.file("type.kmd"), dir.path()),
              dir.file("set.kmd"));
    EXPECT_EQ(resolveListFile(ListKind::Description, "", "", dir.path()), dir.file("CashCode/Tekiyou.tkd"));

    // A missing list gives its message and no rows.
    CodeLists lists;
    ScriptedMessages messages;
    ListSettings settings;
    settings.dataFolder = dir.path();
    settings.descriptionSetting = dir.file("none.tkd");
    // A missing set file yields no rows and a message naming its path. The subject calls, with no
    // setting given, fall back to kamoku3.kmd and find its single row, a.
    EXPECT_EQ(lists.inUse(ListKind::Description, settings, messages).size(), 0);
    EXPECT_EQ(messages.lastText(),
              "前回の摘要リスト（" + dir.file("none.tkd") +
                  "）が見つかりません。\r＜設定．．．摘要リストの作成＞をクリックして下さい。");
    EXPECT_EQ(subjectWithCode(lists, settings, messages, "1")->name, "a");
    EXPECT_EQ(subjectsInUse(lists, settings, messages).size(), 1u);
}
