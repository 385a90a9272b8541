// The two code lists as the pickers hold them: every row of the file in file order, the
// rows the picker shows (a subject only with display flag "1") in file or usage order,
// choosing with the usage count written back, and the lookups of the ledger and of other
// commands. The list in use is found from the settings and read when first needed.
#pragma once

#include "base/messages.h"
#include "lists/listfile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class Book;

struct PickerList {
    explicit PickerList(ListKind k) : kind(k) {}
    ListKind kind;
    std::string path;                                // the file read last
    std::vector<ListRow> rows;                       // every row of the file, file order
    std::vector<int> shown;                          // indexes into rows, in display order
    ListReadProblem problem = ListReadProblem::None; // of the last read
    bool loaded = false;
    bool byUse = false; // shown in usage order
    int currentRow = 1; // display position remembered for the next showing
    int topRow = 1;

    // Reads the file; returns the message to show ("" when none): the missing file, or what
    // stopped the read (the rows before it are kept, and the file is never written).
    std::string load(const std::string &file);
    bool partial() const { return problem != ListReadProblem::None && problem != ListReadProblem::Missing; }
    // The shown rows in file order (byUse false) or by usage count, largest first, equal
    // counts in file order.
    void arrange(bool usageOrder);
    int size() const { return static_cast<int>(shown.size()); }
    // The shown row at display position pos (1-based).
    const ListRow &at(int pos) const
    {
        return rows[static_cast<std::size_t>(shown[static_cast<std::size_t>(pos - 1)])];
    }
    // Its "No": its position among the shown rows in file order.
    int numberAt(int pos) const;
    // The shown rows in file order.
    std::vector<const ListRow *> inFileOrder() const;
};

// What a picker returns.
struct ListChoice {
    std::string code, name;
    std::string linkedSubject; // description list: the chosen row's subject
};

// OK on display position pos: the usage count raised (the chosen subject's own; for a
// description the first row with the same text, from the chosen row's count), the overflow
// reset, and the whole list written back to its file in file order, unless the list was read
// only in part. A failed write is told; the choice stands.
ListChoice chooseListRow(PickerList &list, int pos, Messages &messages);

// Lookups among the shown rows, in file order.
const ListRow *firstWithCode(const PickerList &list, std::string_view code);
const ListRow *firstWithName(const PickerList &list, std::string_view name);
// The row whose "No" is n, whatever the order shown.
const ListRow *rowNumbered(const PickerList &list, int n);

// The list file in use: the setting's file, else the book type's, else the data folder's
// "CashCode/Kamoku3.kmd" ("Tekiyou.tkd"); a name differing in letter case is found.
std::string resolveListFile(ListKind kind, const std::string &setting, const std::string &bookTypeFile,
                            const std::string &dataFolder);

// Where the lists in use come from: the settings of the run.
struct ListSettings {
    std::string dataFolder;
    std::string subjectSetting, descriptionSetting; // `KamokuName`, `TekiyouName`
    std::string subjectOfType, descriptionOfType;   // the book type's `useKamoku`, `useTekiyou`
    bool subjectsByUse = false, descriptionsByUse = false;
    std::string file(ListKind kind) const
    {
        return kind == ListKind::Subject
                   ? resolveListFile(kind, subjectSetting, subjectOfType, dataFolder)
                   : resolveListFile(kind, descriptionSetting, descriptionOfType, dataFolder);
    }
};

// The resident lists of a run.
class CodeLists {
public:
    PickerList subjects{ListKind::Subject};
    PickerList descriptions{ListKind::Description};
    PickerList &list(ListKind kind) { return kind == ListKind::Subject ? subjects : descriptions; }
    // The list in use, read again when its file changed in the settings (or was never read).
    // Messages of the read are shown.
    PickerList &inUse(ListKind kind, const ListSettings &settings, Messages &messages);
    // Reads the list in use again (a picker showing, an editor closing).
    PickerList &reload(ListKind kind, const ListSettings &settings, Messages &messages);
    // The subject editor opens where it was closed last.
    int editorRow = 1, editorTop = 1;
    // The part of the ledger's current cell selected in its editor ("" when none).
    std::function<std::string()> selectedCellText;
};

// The lookups other commands use: the subject of the list in use with K code `code` (first in
// file order among the shown rows), and the shown subjects in file order.
const ListRow *subjectWithCode(CodeLists &lists, const ListSettings &settings, Messages &messages,
                               std::string_view code);
std::vector<ListRow> subjectsInUse(CodeLists &lists, const ListSettings &settings, Messages &messages);

// Enter in the ledger's code cells. Each returns whether the line changed.
// Kｺｰﾄﾞ: the first shown subject with the code fills code and subject; none: "見つかりません。"
// and the code is emptied.
bool enterSubjectCode(Book &book, int row, const PickerList &subjects, Messages &messages);
// 科目: a whole number n (half- or full-width digits) of a shown row fills code and subject.
bool enterSubjectNumber(Book &book, int row, const PickerList &subjects);
// Tｺｰﾄﾞ while 摘要 is empty: the first description with the code fills code and description.
bool enterDescriptionCode(Book &book, int row, const PickerList &descriptions, Messages &messages);
// A chosen description into a line: code and text, and the linked subject when the subject
// list shows it (its code only when not empty).
void applyDescriptionChoice(Book &book, int row, const ListChoice &choice, const PickerList &subjects);
// 科目コード自動入力 without its question: every row's code from the first shown subject of
// the same name; returns how many cells changed.
int fillSubjectCodes(Book &book, const PickerList &subjects);

// 摘要リストへの追加登録 after its question: refused (with its message) when the text is
// listed already or the list was read in part; else the row is appended and the list written.
bool addDescription(PickerList &descriptions, const std::string &text, const std::string &subject,
                    Messages &messages);

// The message of a write that did not happen ("" when it did).
std::string listWriteMessage(const ListWriteResult &result, const std::string &path, ListKind kind);

} // namespace vz
