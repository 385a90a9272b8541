// 現金出納帳タイプの設定 and 項目の設定 without their windows. The book-type dialog edits
// a copy of the 50 book slots, the column-names dialog copies of the open cash book's titles
// and of the deposit books' titles; Cancel drops the copies.
#pragma once

#include "base/messages.h"
#include "settings/booksettings.h"
#include "settings/settingsform.h"

#include <array>
#include <functional>
#include <string>

namespace vz {

namespace booktype_text {
inline constexpr const char *kTitle = "現金出納帳タイプの設定";
inline constexpr const char *kNoSubjectFile =
    "登録された科目ファイルはありません。詳しくはヘルプをご覧下さい。";
inline constexpr const char *kNoDescriptionFile =
    "登録された摘要ファイルはありません。詳しくはヘルプをご覧下さい。";
inline constexpr const char *kAskChangeType = "出納帳名称を変更してよろしいですか？";
inline constexpr const char *kEmptyName = "選択されている出納帳名称が空白です。指定しなおして下さい。";
inline constexpr const char *kColumnsTitle = "項目の設定";
inline constexpr int kBookTypeHelp = 10078;
inline constexpr int kColumnsHelp = 10080;
} // namespace booktype_text

using TitleSet = std::array<std::string, 13>;

// The 13 title boxes: their labels (column 4 and 5 read 補助欄/部門欄 when those columns are
// used) and which of them can be used (a column the book shows).
struct TitleBoxes {
    std::array<bool, 13> usable{};
    bool memoColumn = false, sectionColumn = false;
};
TitleSet titlesOf(const BookSlot &slot);
void setTitles(BookSlot &slot, const TitleSet &titles);
TitleSet titlesOf(const BankItemRecord &brec);
void setTitles(BankItemRecord &brec, const TitleSet &titles);

class BookTypeModel : public SettingsForm {
public:
    // current: the slot of the open cash book; codeFolder: shown for an empty list path.
    BookTypeModel(const BookSlots &slots, int current, const std::string &codeFolder, const TitleBoxes &boxes,
                  Messages &messages);

    const BookSlots &bookSlots() const { return m_slots; }
    int selected() const { return m_selected; }
    int current() const { return m_current; }
    // Selecting a row (0..49) shows its slot.
    void select(int row);
    // Typing a name into the grid's name cell of the selected row.
    void setName(const std::string &name);

    // OK: the checks, then "NoteCom.ini" written (write returns false on failure: the dialog
    // stays open), the change of type asked and written again. False: the dialog stays open.
    bool accept();
    std::function<bool(const std::string &path)> fileExists;
    std::function<bool(const BookSlots &slots)> write;
    std::function<void()> beep;

protected:
    void changed(const std::string &id) override;
    void textLeft(const std::string &id) override;

private:
    void show();
    void store();

    BookSlots m_slots;
    int m_current, m_selected;
    std::string m_codeFolder;
    Messages &m_messages;
};

class ColumnNamesModel : public SettingsForm {
public:
    // cash: the open cash book's titles (columns 0..12); deposit: the deposit books' titles.
    ColumnNamesModel(const TitleSet &cash, const TitleSet &deposit, bool depositShown,
                     const TitleBoxes &boxes);

    bool showsDeposit() const { return m_showsDeposit; }
    // OK: the boxes into the set shown.
    void accept();
    const TitleSet &cash() const { return m_cash; }
    const TitleSet &deposit() const { return m_deposit; }

protected:
    void pressed(const std::string &id) override;

private:
    void show();
    void store();

    TitleSet m_cash, m_deposit;
    bool m_showsDeposit;
};

} // namespace vz
