/*
 * Backs the book-type and column-names dialogs with copies of the settings, exchanging values with
 * the form through controls looked up by id. show() fills the controls from the selected slot or
 * title set and store() writes them back; the changed and pressed hooks call one or the other as
 * the user edits. The title boxes t0 to t12 follow the TitleSet order used by titlesOf and
 * setTitles, so a cash slot and the deposit record share one layout. BookTypeModel::accept checks
 * the list paths and the name, writes every slot through the write callback and may then move
 * which slot is in use.
 */
#include "settings/booktypes.h"

#include <algorithm>

namespace vz {

using namespace booktype_text;

namespace {

// Labels of boxes t0 to t12 in TitleSet order; entries 4 and 5 can be replaced by addTitleBoxes.
const char *const kTitleLabels[13] = {"No",       "年月日",   "科目ｺｰﾄﾞ", "科目", "補助ｺｰﾄﾞ",
                                      "部門ｺｰﾄﾞ", "摘要ｺｰﾄﾞ", "摘要",     "定価", "数量",
                                      "収入金額", "支出金額", "差引残高"};

// Appends one text control per column with ids "t0" to "t12", all in one group; a box is enabled
// only where boxes.usable is true for its column.
void addTitleBoxes(SettingsForm &form, std::vector<Control> &controls, const TitleBoxes &boxes)
{
    (void)form;
    for (int k = 0; k < 13; ++k) {
        Control c;
        c.id = "t" + std::to_string(k);
        c.label = kTitleLabels[k];
        if (k == 4 && boxes.memoColumn)
            c.label = "補助欄";
        if (k == 5 && boxes.sectionColumn)
            c.label = "部門欄";
        c.kind = ControlKind::Text;
        c.group = "項目名";
        c.enabled = boxes.usable[static_cast<std::size_t>(k)];
        controls.push_back(c);
    }
}

// A list path with a file name after its last separator.
bool hasFileName(const std::string &path)
{
    // A path has a file name when it is non-empty and either has no separator or has characters
    // after its last one: "dir/Kamoku3.kmd" passes, "dir/" and "" fail.
    const std::size_t slash = path.find_last_of("/\\");
    return !path.empty() && (slash == std::string::npos || slash + 1 < path.size());
}

} // namespace

// Column order 0 to 12 here must match setTitles and the t-box ids, or show() and store() would
// put titles into the wrong fields.
TitleSet titlesOf(const BookSlot &s)
{
    return {s.lineNumberTitle, s.dateTitle,        s.subjectCodeTitle,     s.subjectTitle,
            s.memoTitle,       s.sectionCodeTitle, s.descriptionCodeTitle, s.descriptionTitle,
            s.priceTitle,      s.quantityTitle,    s.incomeTitle,          s.expenseTitle,
            s.balanceTitle};
}

void setTitles(BookSlot &s, const TitleSet &t)
{
    // Pointers in the same order as titlesOf, so setTitles(s, titlesOf(s)) leaves s unchanged.
    std::string *const f[] = {&s.lineNumberTitle,      &s.dateTitle,        &s.subjectCodeTitle,
                              &s.subjectTitle,         &s.memoTitle,        &s.sectionCodeTitle,
                              &s.descriptionCodeTitle, &s.descriptionTitle, &s.priceTitle,
                              &s.quantityTitle,        &s.incomeTitle,      &s.expenseTitle,
                              &s.balanceTitle};
    for (std::size_t k = 0; k < 13; ++k)
        *f[k] = t[k];
}

// Same order as the BookSlot overload, so one set of 13 boxes edits either record.
TitleSet titlesOf(const BankItemRecord &b)
{
    return {b.lineNumberTitle, b.dateTitle,        b.subjectCodeTitle,     b.subjectTitle,
            b.memoTitle,       b.sectionCodeTitle, b.descriptionCodeTitle, b.descriptionTitle,
            b.priceTitle,      b.quantityTitle,    b.incomeTitle,          b.expenseTitle,
            b.balanceTitle};
}

void setTitles(BankItemRecord &b, const TitleSet &t)
{
    std::string *const f[] = {&b.lineNumberTitle,      &b.dateTitle,        &b.subjectCodeTitle,
                              &b.subjectTitle,         &b.memoTitle,        &b.sectionCodeTitle,
                              &b.descriptionCodeTitle, &b.descriptionTitle, &b.priceTitle,
                              &b.quantityTitle,        &b.incomeTitle,      &b.expenseTitle,
                              &b.balanceTitle};
    for (std::size_t k = 0; k < 13; ++k)
        *f[k] = t[k];
}

// current is clamped to 0 to 49 before it is used as an index, and the selection starts on the
// open book's slot.
BookTypeModel::BookTypeModel(const BookSlots &slots, int current, const std::string &codeFolder,
                             const TitleBoxes &boxes, Messages &messages)
    : m_slots(slots), m_current(std::clamp(current, 0, static_cast<int>(kBookSlotCount) - 1)),
      m_selected(m_current), m_codeFolder(codeFolder), m_messages(messages)
{
    using K = ControlKind;
    m_title = kTitle;
    m_pages = {{"出納帳タイプ", kBookTypeHelp}};
    // The row box is 1-based (1 to 50) while m_selected is 0-based; show() and changed() convert
    // between them.
    add({.id = "row", .label = "行", .kind = K::Number, .minimum = 1, .maximum = 50});
    add({.id = "name", .label = "出納帳名称", .kind = K::Text});
    add({.id = "subjectList", .label = "科目リスト", .kind = K::Text, .group = "使用ファイル名"});
    add({.id = "descriptionList", .label = "摘要リスト", .kind = K::Text, .group = "使用ファイル名"});
    add({.id = "code", .label = "科目ｺｰﾄﾞ", .kind = K::Text, .group = "現金の科目"});
    add({.id = "kind", .label = "科目名", .kind = K::Text, .group = "現金の科目"});
    add({.id = "subCode", .label = "補助ｺｰﾄﾞ", .kind = K::Text, .group = "現金の科目"});
    // The title boxes are added after the fixed controls, and show() must run last because it
    // writes into every box, including the title boxes.
    addTitleBoxes(*this, m_controls, boxes);
    show();
}

void BookTypeModel::show()
{
    const BookSlot &s = m_slots[static_cast<std::size_t>(m_selected)];
    at("row").text = std::to_string(m_selected + 1);
    at("name").text = s.bookTitle;
    // An empty path shows the code folder plus "/", which hasFileName rejects, so accepting the
    // box unchanged stores an empty path again.
    at("subjectList").text = s.subjectListPath.empty() ? m_codeFolder + "/" : s.subjectListPath;
    at("descriptionList").text = s.descriptionListPath.empty() ? m_codeFolder + "/" : s.descriptionListPath;
    at("code").text = s.accountingCode;
    at("kind").text = s.moneyKind;
    at("subCode").text = s.subAccountCode;
    const TitleSet t = titlesOf(s);
    for (std::size_t k = 0; k < 13; ++k)
        at("t" + std::to_string(k)).text = t[k];
}

void BookTypeModel::store()
{
    BookSlot &s = m_slots[static_cast<std::size_t>(m_selected)];
    const std::string &name = text("name");
    // An empty name clears only the title and returns, leaving codes and column titles as they
    // were; accept then refuses the slot because its title is empty.
    if (name.empty()) {
        s.bookTitle.clear();
        return;
    }
    s.bookTitle = name;
    // List paths are not stored here; accept sets them only after the file checks pass.
    s.accountingCode = text("code");
    s.moneyKind = text("kind");
    s.subAccountCode = text("subCode");
    TitleSet t;
    for (std::size_t k = 0; k < 13; ++k)
        t[k] = text("t" + std::to_string(k));
    setTitles(s, t);
}

void BookTypeModel::select(int row)
{
    // Rows outside 0 to 49 are ignored, without refreshing the boxes or calling onChanged.
    if (row < 0 || row >= static_cast<int>(kBookSlotCount))
        return;
    m_selected = row;
    show();
    if (onChanged)
        onChanged();
}

void BookTypeModel::setName(const std::string &name)
{
    // The name is put into the name box first because store() reads every value from the boxes.
    at("name").text = name;
    store();
    if (onChanged)
        onChanged();
}

void BookTypeModel::changed(const std::string &id)
{
    if (id == "row") {
        // The row box is 1-based, so "7" selects slot 6; a row outside 0 to 49 keeps the
        // selection, and show() still rewrites the row box from it.
        const int row = numberOr(text("row"), m_selected + 1) - 1;
        if (row >= 0 && row < static_cast<int>(kBookSlotCount))
            m_selected = row;
        show();
        return;
    }
    // Edits in the two list boxes are not stored as they happen; accept checks them and stores
    // them.
    if (id != "subjectList" && id != "descriptionList")
        store();
}

void BookTypeModel::textLeft(const std::string &id)
{
    (void)id;
}

bool BookTypeModel::accept()
{
    // Each refusal beeps when a beep callback is set, shows its message and returns false so the
    // dialog stays open.
    auto refuse = [this](const char *message) {
        if (beep)
            beep();
        m_messages.information(message);
        return false;
    };
    const std::string subject = text("subjectList"), description = text("descriptionList");
    // A path with a file name must exist; with no fileExists callback set, any such path is
    // refused, while a path without a file name passes.
    if (hasFileName(subject) && !(fileExists && fileExists(subject)))
        return refuse(kNoSubjectFile);
    if (hasFileName(description) && !(fileExists && fileExists(description)))
        return refuse(kNoDescriptionFile);
    // store() comes after both file checks, so when a list file is refused this call changes
    // nothing in the slots.
    store();
    BookSlot &sel = m_slots[static_cast<std::size_t>(m_selected)];
    if (sel.bookTitle.empty())
        return refuse(kEmptyName);
    // A box without a file name is saved as an empty path, which show() then displays as the code
    // folder again.
    sel.subjectListPath = hasFileName(subject) ? subject : std::string();
    sel.descriptionListPath = hasFileName(description) ? description : std::string();
    // The first write saves the edits whether or not the type changes; a failed write returns
    // false without a message from this method.
    if (write && !write(m_slots))
        return false;
    // Editing the open book's own slot needs no change of type.
    if (m_selected == m_current)
        return true;
    // Declining still returns true: the edits are already written, and only the change of the slot
    // in use is skipped.
    if (m_messages.show(kAskChangeType, MsgKind::Confirmation, Btn::YesNo, Def::Yes) != Res::Yes)
        return true;
    // Exactly one slot is left in use, and all slots are written a second time with that change.
    for (BookSlot &s : m_slots)
        s.inUse = 0;
    sel.inUse = 1;
    m_current = m_selected;
    if (write && !write(m_slots))
        return false;
    return true;
}

ColumnNamesModel::ColumnNamesModel(const TitleSet &cash, const TitleSet &deposit, bool depositShown,
                                   const TitleBoxes &boxes)
    : m_cash(cash), m_deposit(deposit), m_showsDeposit(depositShown)
{
    using K = ControlKind;
    m_title = kColumnsTitle;
    m_pages = {{"項目", kColumnsHelp}};
    add({.id = "cash", .label = "現金設定", .kind = K::Button, .hint = "現金出納帳の項目を変更します。"});
    add({.id = "deposit", .label = "預金設定", .kind = K::Button, .hint = "預金出納帳の項目を変更します。"});
    addTitleBoxes(*this, m_controls, boxes);
    // A deposit book's window cannot name the cash book's columns.
    enable("cash", !depositShown);
    show();
}

void ColumnNamesModel::show()
{
    // The boxes show whichever set is active; store() writes back into the same set, so the two
    // must pick it by the same flag.
    const TitleSet &t = m_showsDeposit ? m_deposit : m_cash;
    for (std::size_t k = 0; k < 13; ++k)
        at("t" + std::to_string(k)).text = t[k];
    // Only the labels of boxes 10 and 11 follow the set shown; the others keep the labels
    // addTitleBoxes gave them.
    at("t10").label = m_showsDeposit ? "預入れ金額" : "収入金額";
    at("t11").label = m_showsDeposit ? "払戻し金額" : "支出金額";
}

void ColumnNamesModel::store()
{
    TitleSet &t = m_showsDeposit ? m_deposit : m_cash;
    for (std::size_t k = 0; k < 13; ++k)
        t[k] = text("t" + std::to_string(k));
}

void ColumnNamesModel::pressed(const std::string &id)
{
    // Any id other than "deposit" means the cash set; pressing the button of the set already shown
    // returns before storing or redrawing.
    const bool toDeposit = id == "deposit";
    if (toDeposit == m_showsDeposit)
        return;
    // The boxes are stored into the outgoing set before the switch, so edits made in both sets
    // survive until accept.
    store();
    m_showsDeposit = toDeposit;
    show();
}

void ColumnNamesModel::accept()
{
    // Only the set shown needs storing here, because the other set was stored when the dialog
    // switched away from it.
    store();
}

} // namespace vz
