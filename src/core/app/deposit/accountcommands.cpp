// 預金口座名の作成: the account editor's commands, saving the account table with the
// books of new and dropped accounts, and the rename of an account with its book file.
#include "app/analysis/listcommands.h"
#include "app/deposit/accounteditorwindow.h"
#include "app/deposit/deposits.h"
#include "app/deposit/subjectlookup.h"
#include "app/session/commandactions.h"
#include "app/session/ownfolders.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "deposit/depositbooks.h"
#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/journal.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "settings/settingsformat.h"

#include <filesystem>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;
using namespace account_text;

namespace {

// What the journals of these commands name, for the message of a start that completes one.
const std::string kSaveLabel = "預金口座名の作成";
const std::string kRenameLabel = "口座名の変更　";

// Moves a file to a new name, never over an existing file (inside a journal batch: the
// new name's bytes and the old name's removal).
bool moveWithoutReplacing(const std::string &from, const std::string &to)
{
    std::string bytes;
    if (readFileBytes(from, bytes) != ReadStatus::Ok || !createFileAtomic(to, bytes).ok)
        return false;
    return removeFileAtomic(from).ok;
}

std::string shownDepositAccount(Session &s)
{
    const BookDocument &ob = s.document();
    if (!ob.file().deposit)
        return {};
    return baseNameOf(ob.file().path);
}

} // namespace

AccountEditorWindow::AccountEditorWindow(Session &s)
    : m_session(s), m_editor(
                        s.settings().accounts, s.com().usesDecimals(),
                        [&s](const std::string &code) { return subjectNameOfCode(s, code); }, s.messages())
{
}

bool AccountEditorWindow::isEnabled(const std::string &caption) const
{
    const bool renaming = m_editor.renaming();
    if (caption == "上書き保存" || caption == "切り取り" || caption == "コピー" || caption == "貼り付け" ||
        caption == "削除" || caption == "行の挿入")
        return !renaming;
    if (caption == "口座名の変更")
        return !renaming && !m_editor.cell(m_editor.currentRow, account_col::Mark).empty();
    if (caption == "口座名変更の確定")
        return renaming && m_editor.changed;
    if (caption == "変更中止")
        return renaming;
    return true;
}

bool AccountEditorWindow::command(const std::string &caption)
{
    if (!isEnabled(caption))
        return false;
    AccountEditor &e = m_editor;
    const bool depositShown = m_session.document().file().deposit;
    if (caption == "上書き保存")
        return save(true);
    if (caption == "閉じる") {
        closed = requestClose();
        return closed;
    }
    if (caption == "切り取り" || caption == "削除")
        return e.cut(selectionTop, selectionBottom, depositShown);
    if (caption == "コピー") {
        m_session.ui().setClipboardText(e.copy(selectionTop, selectionLeft, selectionBottom, selectionRight));
        return true;
    }
    if (caption == "貼り付け")
        return e.paste(m_session.ui().clipboardText(), e.currentRow, e.currentColumn);
    if (caption == "行の挿入")
        return e.insertLine();
    if (caption == "変更中止") {
        e.cancelRename();
        return true;
    }
    if (caption == "口座名の変更")
        return e.startRename(shownDepositAccount(m_session));
    if (caption == "口座名変更の確定")
        return confirmRename();
    if (caption == "科目リスト表示") {
        if (pickedCode.empty() && pickedName.empty()) {
            // The subject picker; its choice fills the current row's K code and deposit type.
            const std::optional<ListChoice> choice = showListPicker(m_session, ListKind::Subject);
            if (!choice || (choice->code.empty() && choice->name.empty()))
                return false;
            e.pickSubject(choice->code, choice->name);
            return true;
        }
        e.pickSubject(pickedCode, pickedName);
        pickedCode.clear();
        pickedName.clear();
        return true;
    }
    if (caption == "預金口座名の作成ヘルプ") {
        m_session.platform().openHelp(10079);
        return true;
    }
    return false;
}

bool AccountEditorWindow::confirmRename()
{
    AccountEditor &e = m_editor;
    const std::optional<AccountEditor::Rename> rename = e.pendingRename();
    if (!rename)
        return false;
    Messages &messages = m_session.messages();
    const std::string question =
        kRenameQuestion1 + rename->from + kRenameQuestion2 + rename->to + kRenameQuestion3;
    if (messages.show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // The new name must be a file name no other account or file has; the move never
    // replaces a file, and a book another running copy holds is not moved.
    const std::string folder = m_session.com().depositBookFolder;
    const std::string from = depositBookPathOf(folder, rename->from);
    const std::string to = depositBookPathOf(folder, rename->to);
    // The book's move and the table go through one journal.
    JournalBatch batch(m_session.folders.dataFolder, kRenameLabel + rename->from + "→" + rename->to);
    bool moved = e.namesCheck() && e.balancesCheck() && e.duplicateCheck() && !rename->to.empty();
    if (moved && rename->to != rename->from) {
        if (fileExists(to) || lockHolderOf(from) == LockHolder::Other)
            moved = false;
        else if (fileExists(from))
            moved = moveWithoutReplacing(from, to);
    }
    if (!moved) {
        messages.warning(kRenameFailed);
        e.finishRename(false);
        return false;
    }
    e.finishRename(true);
    std::vector<std::string> &former = m_session.deposits.formerAccountNames;
    former.push_back(rename->from);
    std::string &current = m_session.com().currentAccountName;
    const std::string currentBefore = current;
    if (current == rename->from)
        current = rename->to;
    const BankAccounts accountsBefore = m_session.settings().accounts;
    if (save(false)) {
        const JournalResult written = batch.commit();
        if (written.status != JournalResult::NotStarted) {
            if (!written.ok())
                messages.error(journalFailureText(written));
            return true;
        }
        messages.error(journalFailureText(written));
        m_session.settings().accounts = accountsBefore;
        fillAccountBoxes(m_session);
    }
    // The table still holds the former name (its message is shown): so do the book file
    // (nothing of the batch was written) and the editor.
    former.pop_back();
    current = currentBefore;
    e.undoRename(rename->row, rename->from);
    messages.warning(kRenameFailed);
    return false;
}

bool AccountEditorWindow::save(bool fromMenu)
{
    Session &s = m_session;
    AccountEditor &e = m_editor;
    if (fromMenu && !e.duplicateCheck())
        return false;
    if (!e.namesCheck() || !e.balancesCheck())
        return false;
    const std::string folder = s.com().depositBookFolder;
    BankAccounts accounts = s.settings().accounts;
    e.toRecords(accounts);
    std::vector<std::string> names;
    for (BankAccount &a : accounts) {
        if (a.accountName.empty())
            continue;
        names.push_back(a.accountName);
        if (a.writtenVersion == 0)
            a.writtenVersion = kSettingsVersion;
        // A book made now is written in the user's date style.
        if (!fileExists(depositBookPathOf(folder, a.accountName))) {
            if (a.accountOptions.empty())
                a.accountOptions = kAccountOptionPadding;
            a.accountOptions[0] = static_cast<char>(s.com().dateStyle());
        }
    }
    // The table, the books of dropped accounts and those of new ones through one journal;
    // when the table cannot be written, no book is deleted or created.
    JournalBatch batch(s.folders.dataFolder, kSaveLabel);
    if (SettingsFiles *files = s.settingsFiles(); files && !files->writeAccounts(accounts))
        return false;
    const BankAccounts accountsBefore = s.settings().accounts;
    const std::vector<std::string> formerBefore = s.deposits.formerAccountNames;
    s.settings().accounts = accounts;
    fillAccountBoxes(s);
    // The books of dropped accounts go; the book on screen never.
    const std::string shown = s.document().file().deposit ? s.document().file().path : std::string();
    for (const std::string &path : droppedAccountFiles(folder, s.deposits.formerAccountNames, names)) {
        if (!shown.empty() && equalsIgnoreCase(path, shown))
            continue;
        removeFileAtomic(path);
    }
    s.deposits.formerAccountNames = names;
    std::error_code ec;
    fs::create_directories(joinPath(s.folders.dataFolder, "BankBox"), ec);
    // New accounts get their book, its carry row holding the balance from the editor.
    for (const BankAccount &a : accounts)
        if (!a.accountName.empty() && !fileExists(depositBookPathOf(folder, a.accountName)))
            createAccountBook(s, a);
    // A copied data folder whose settings still name the other folder's books (a rename's
    // outer batch holds the book's move too).
    const std::string outside = refusedOutsideWrite(JournalBatch::active()->writes(), s.folders.dataFolder);
    const JournalResult written = outside.empty() ? batch.commit() : JournalResult{};
    if (!outside.empty() || written.status == JournalResult::NotStarted) {
        if (outside.empty())
            s.messages().error(journalFailureText(written));
        else
            s.messages().warning(own_folder_text::kOutsideBefore + outside + own_folder_text::kOutsideAfter);
        s.settings().accounts = accountsBefore;
        s.deposits.formerAccountNames = formerBefore;
        fillAccountBoxes(s);
        return false;
    }
    if (!written.ok())
        s.messages().error(journalFailureText(written));
    e.saved(accounts);
    if (fromMenu)
        s.messages().information(kSaved);
    return true;
}

bool AccountEditorWindow::requestClose()
{
    AccountEditor &e = m_editor;
    Messages &messages = m_session.messages();
    if (e.renaming()) {
        messages.warning(kRenameCloseRefused);
        return false;
    }
    if (!e.changed)
        return true;
    const std::string question = kCloseQuestion1 + m_session.com().depositBookFolder + kCloseQuestion2;
    const int answer = messages.show(question, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
    if (answer == Res::Cancel)
        return false;
    if (answer == Res::No)
        return true;
    return e.duplicateCheck() && save(false);
}

namespace action {
bool makeAccounts(Session &s)
{
    const std::string previous = s.deposits.boxes.account;
    AccountEditorWindow window(s);
    s.ui().runAccountEditor(window);
    // The box shows an account again after the editor.
    if (s.deposits.boxes.account.empty() && !previous.empty()) {
        s.com().currentAccountName = previous;
        fillAccountBoxes(s);
    }
    if (s.window.onLookChanged)
        s.window.onLookChanged();
    return true;
}
} // namespace action

} // namespace vz
