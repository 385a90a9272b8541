// 勘定奉行汎用データ作成: the shown book's lines as general journal data in a text file.
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "deposit/export.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <string>

namespace vz {

namespace {

// The book's own codes: the shown account's while a deposit book is shown, else the book
// slot's; the section and tax mark from the settings.
ExportCodes exportCodes(Session &s)
{
    ExportCodes codes;
    ComRecord &c = s.com();
    if (s.document().file().deposit) {
        // The account whose book is shown (its file's name), whatever the account box shows.
        const std::string shown = baseNameOf(s.document().file().path);
        for (const BankAccount &a : s.settings().accounts) {
            if (!a.accountName.empty() && a.accountName == shown) {
                codes.accountCode = a.depositCode;
                codes.subAccountCode = a.accountCode;
                break;
            }
        }
    } else {
        const BookSlot &slot = s.settings().bookSlots[static_cast<std::size_t>(s.document().slot)];
        codes.accountCode = slot.accountingCode;
        codes.subAccountCode = slot.subAccountCode;
    }
    codes.sectionCode = c.sectionCode;
    codes.taxExclusive = c.exportsTaxExclusive();
    return codes;
}

// The rows of a message: the first ten, then how many more.
std::string joinedRows(const std::vector<int> &rows)
{
    std::string out;
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i)
        out += (out.empty() ? "" : ", ") + std::to_string(rows[i]);
    return out;
}

// The column of a row holding a character without a CP932 form (the first such cell).
int unencodableColumn(const Book &book, int row)
{
    for (int c : {col::SubjectCode, col::Memo, col::SectionCode, col::Description, col::Income, col::Expense,
                  col::WesternDate})
        if (!isCp932Encodable(book.at(row, c)))
            return c;
    return col::Description;
}

} // namespace

namespace action {

bool exportData(Session &s)
{
    namespace t = export_text;
    Messages &m = s.messages();
    const Book &book = s.book();
    const LedgerSelection sel = s.ledgerKeys().selection;
    const bool range = sel.bottom > sel.top;
    const std::string ask =
        range ? std::to_string(sel.top) + t::kAskRangeMiddle + std::to_string(sel.bottom) + t::kAskRangeAfter
              : std::string(t::kAskAll);
    if (m.show(ask, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;

    const ExportLines ex =
        makeExportLines(book, exportCodes(s), range ? sel.top : 1, range ? sel.bottom : book.maxl());
    // An amount is never cut: nothing is written.
    if (ex.overlongAmountRow > 0) {
        m.warning(std::to_string(ex.overlongAmountRow) + t::kAmountTooLong);
        return false;
    }
    if (ex.badDateCodeRow > 0) {
        m.warning(std::to_string(ex.badDateCodeRow) + t::kBadDateCodeMiddle +
                  std::string(book.at(ex.badDateCodeRow, col::WesternDate)) + t::kBadDateCodeAfter);
        return false;
    }

    FileDialogRequest request;
    request.save = true;
    request.title = "名前を付けて保存";
    request.folder = s.document().file().folder;
    std::string name = s.document().file().fileName;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    request.fileName = name.empty() ? std::string() : name + ".txt";
    request.filter = s.bookName() + " (*.txt);;すべてのﾌｧｲﾙ (*)";
    request.defaultSuffix = "txt";
    const std::optional<std::string> target = s.ui().chooseFile(request);
    if (!target)
        return false;

    // A book's file (the shown one, or any other) is never replaced by the data.
    const std::string targetName = fileNameOf(*target);
    if (fileExists(*target) &&
        (endsWithIgnoreCase(targetName, ".csv") || endsWithIgnoreCase(targetName, ".cs~"))) {
        m.warning(t::kWriteFailedBefore + *target + t::kBookTargetAfter);
        return false;
    }
    // No line: nothing is written over the chosen file.
    if (ex.lines.empty()) {
        m.warning(t::kFailed);
        return false;
    }
    std::string bytes;
    EncodeFailure failure;
    if (!encodeCp932Lines(ex.lines, bytes, &failure)) {
        const int row = ex.rows[failure.line];
        m.warning(std::to_string(row) + t::kUnencodableBefore +
                  std::string(book.at(0, unencodableColumn(book, row))) + t::kUnencodableAfter);
        return false;
    }
    const WriteResult written = writeFileAtomic(absolutePath(*target), bytes);
    if (!written.ok) {
        m.warning(t::kWriteFailedBefore + *target + t::kWriteFailedAfter);
        return false;
    }
    if (ex.cuts > 0)
        m.warning(t::kCutBefore + std::to_string(ex.cuts) + t::kCutAfter);
    if (!ex.bothSidesRows.empty())
        m.warning(t::kBothSidesBefore + joinedRows(ex.bothSidesRows) + t::kBothSidesAfter +
                  moreRowsLine(ex.bothSidesRows.size()));
    m.information(t::kDone);
    return true;
}

} // namespace action

} // namespace vz
