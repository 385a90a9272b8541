/*
 * Builds the rows of the subject-to-account mapping window, works out the account each row exports
 * under, and turns the edited rows back into a table. editAccountMap loads the table from the data
 * folder, gathers subjects from the subject list and then from every book row, and runs the window
 * over the model. It saves only when the window returns true. parseMappingEdit reads one table
 * line by encoding the text and passing it through the table reader.
 */
#include "app/deposit/accountmapeditor.h"

#include "app/analysis/analysiscommands.h"
#include "app/file/journalcommand.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "io/encoding.h"
#include "io/textfile.h"

#include <algorithm>

namespace vz {

namespace {

bool isStandardName(const std::string &name)
{
    const std::vector<std::string> &names = standardAccountNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Subjects keep their first-seen order, and empty or repeated names are skipped. Table rows that
// no subject matched are appended afterwards, so each subject appears once.
AccountMapEditorModel::AccountMapEditorModel(const AccountMap &map, const std::vector<std::string> &subjects)
{
    for (const std::string &s : subjects) {
        if (s.empty() || std::any_of(rows.begin(), rows.end(), [&](const auto &r) { return r.subject == s; }))
            continue;
        AccountMapEditorRow row;
        row.subject = s;
        row.standard = isStandardName(s);
        if (const AccountMapping *m = map.find(s)) {
            row.account = m->account;
            row.subAccount = m->subAccount;
            row.tax = m->tax;
        }
        rows.push_back(row);
    }
    for (const AccountMapping &m : map.rows)
        if (std::none_of(rows.begin(), rows.end(), [&](const auto &r) { return r.subject == m.subject; }))
            rows.push_back({m.subject, m.account, m.subAccount, m.tax, isStandardName(m.subject)});
}

std::string AccountMapEditorModel::effectiveAccount(std::size_t row) const
{
    const AccountMapEditorRow &r = rows[row];
    // For example, a standard subject 現金 with an empty account yields "現金". A non-standard subject
    // with an empty account yields "", which unmappedSubjects reports.
    return !r.account.empty() ? r.account : r.standard ? r.subject : std::string();
}

std::vector<std::string> AccountMapEditorModel::unmappedSubjects() const
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (effectiveAccount(i).empty())
            out.push_back(rows[i].subject);
    return out;
}

void AccountMapEditorModel::apply(const AccountMapping &m)
{
    for (AccountMapEditorRow &r : rows)
        if (r.subject == m.subject) {
            r.account = m.account;
            r.subAccount = m.subAccount;
            r.tax = m.tax;
            return;
        }
    rows.push_back({m.subject, m.account, m.subAccount, m.tax, isStandardName(m.subject)});
}

AccountMap AccountMapEditorModel::toMap() const
{
    AccountMap map;
    for (const AccountMapEditorRow &r : rows)
        if (!r.account.empty() || !r.subAccount.empty() || r.tax != TaxCategory::Exempt)
            map.rows.push_back({r.subject, r.account, r.subAccount, r.tax});
    return map;
}

bool parseMappingEdit(const std::string &text, AccountMapping &out)
{
    // The text is encoded to CP932 bytes so the reader sees the table file's own format. Empty
    // text passes empty bytes.
    const AccountMapRead read = readAccountMap(text.empty() ? std::string() : [&] {
        std::string bytes;
        encodeCp932Lines({text}, bytes);
        return bytes;
    }());
    // Any bad line fails, and so does any count of rows other than one. In both cases out is left
    // unchanged.
    if (read.badLine > 0 || read.map.rows.size() != 1)
        return false;
    out = read.map.rows.front();
    return true;
}

namespace action {

bool editAccountMap(Session &s)
{
    Messages &m = s.messages();
    const std::optional<AccountMap> map = loadAccountMap(s.folders.dataFolder, m);
    if (!map)
        return false;
    std::vector<std::string> subjects;
    for (const SubjectEntry &e : subjectListRows(s))
        subjects.push_back(e.name);
    const Book &book = s.book();
    // Book rows run from 1 to maxl. Their subjects may be empty or repeat, and the model's
    // constructor drops those.
    for (int r = 1; r <= book.maxl(); ++r)
        subjects.emplace_back(book.at(r, col::Subject));
    AccountMapEditorModel model(*map, subjects);
    if (!s.ui().runAccountMapEditor(model))
        return false;
    // A save that fails returns false even though the window was accepted.
    if (!saveAccountMap(s.folders.dataFolder, model.toMap(), m))
        return false;
    m.information(accountmap_editor_text::kSaved);
    return true;
}

} // namespace action

} // namespace vz
