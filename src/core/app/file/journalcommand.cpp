/*
 * Turns the shown book, or the cash book together with each deposit book, into journal entries in
 * an accounting package's import layout and writes them to a file the user picks. exportJournal
 * collects the choices and confirms them, then calls buildJournalOf(Session), which calls the
 * document overload. That overload loads the subject table, gathers one source per book, calls
 * buildJournal, and refuses with a message on the first problem it finds. When subjects have no
 * account, the Session overload offers the mapping editor and builds once more. writeJournalFile
 * then guards the target, encodes, writes and reports what happened.
 */
#include "app/file/journalcommand.h"

#include "app/analysis/analysiscommands.h"
#include "app/deposit/deposits.h"
#include "app/file/bookopen.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "base/money.h"
#include "deposit/export.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <string>

namespace vz {

namespace {

namespace t = journal_text;
namespace ct = journal_command_text;

// Keeps the order of places so the listed rows match the refusal's order.
std::vector<std::string> placeTexts(const std::vector<BookPlace> &places)
{
    std::vector<std::string> out;
    for (const BookPlace &p : places)
        out.push_back(placeText(p));
    return out;
}

// countedHeading("X", 3) gives "X（3 件）".
std::string countedHeading(const char *text, std::size_t count)
{
    return std::string(text) + "（" + std::to_string(count) + " 件）";
}

} // namespace

// A missing table is an empty map, not an error. Only a table that exists but can't be read gives
// nullopt.
std::optional<AccountMap> loadAccountMap(const std::string &dataFolder, Messages &m)
{
    const std::string path = accountMapPathOf(dataFolder);
    if (!fileExists(path))
        return AccountMap{};
    std::string bytes;
    AccountMapRead read;
    if (readFileBytes(path, bytes) != ReadStatus::Ok) {
        // A failed read is reported as a bad first line, so one message covers both a failed read
        // and bad content.
        read.badLine = 1;
    } else {
        read = readAccountMap(bytes);
    }
    // Any bad line rejects the whole table. A partly read map is never used.
    if (read.badLine > 0) {
        m.warning(ct::kMapUnreadableBefore + fileNameOf(path) + ct::kMapUnreadableMiddle +
                  std::to_string(read.badLine) + ct::kMapUnreadableAfter);
        return std::nullopt;
    }
    return read.map;
}

bool saveAccountMap(const std::string &dataFolder, const AccountMap &map, Messages &m)
{
    std::string bytes, bad;
    // On failure accountMapBytes hands back the text that has no file form in bad, and nothing is
    // written.
    if (!accountMapBytes(map, bytes, &bad)) {
        m.warning(ct::kMapUnencodableBefore + bad + ct::kMapUnencodableAfter);
        return false;
    }
    const std::string path = accountMapPathOf(dataFolder);
    if (!writeFileAtomic(path, bytes).ok) {
        m.warning(ct::kMapWriteFailedBefore + path + ct::kMapWriteFailedAfter);
        return false;
    }
    return true;
}

std::optional<JournalBuild> buildJournalOf(const BookDocument &doc, const std::vector<std::string> &accounts,
                                           const std::string &dataFolder, BookOpenContext &context,
                                           const JournalExportRequest &request,
                                           std::vector<std::string> *unmapped)
{
    Messages &m = context.messages;
    // A combined journal starts from the cash book, so it is refused while a deposit book is
    // shown.
    if (request.combined && doc.deposit()) {
        m.warning(ct::kCombinedNeedsCash);
        return std::nullopt;
    }
    const std::optional<AccountMap> map = loadAccountMap(dataFolder, m);
    if (!map)
        return std::nullopt;
    // Finds the settings account by name, skipping accounts with empty names. The first match
    // wins. With no match the deposit kind passed on is empty.
    const auto accountOf = [&](const std::string &name) -> const BankAccount * {
        for (const BankAccount &a : context.settings.accounts)
            if (!a.accountName.empty() && a.accountName == name)
                return &a;
        return nullptr;
    };

    // sources[0] is always the shown book, and only it takes the request's row range. The combined
    // deposit sources keep JournalSource's own range.
    std::vector<JournalSource> sources(1);
    JournalSource &shown = sources.front();
    shown.rows = doc.book().rows();
    shown.firstRow = request.firstRow;
    shown.lastRow = request.lastRow;
    shown.deposit = doc.deposit();
    if (doc.deposit()) {
        // A deposit book is known by its file's base name, which is also its account name.
        const std::string name = baseNameOf(doc.file().path);
        const BankAccount *a = accountOf(name);
        shown.caption = name;
        shown.own = depositBookAccount(*map, name, a ? a->depositKind : std::string());
    } else {
        shown.caption = t::kCashBook;
        shown.own = cashBookAccount(*map);
    }
    if (request.combined) {
        for (const std::string &name : accounts) {
            // Any deposit book that can't be read stops the whole build with nullopt.
            std::optional<std::vector<BookRow>> lines = readDepositBookLines(doc, name, context);
            if (!lines)
                return std::nullopt;
            JournalSource src;
            src.caption = name;
            src.deposit = true;
            const BankAccount *a = accountOf(name);
            src.own = depositBookAccount(*map, name, a ? a->depositKind : std::string());
            // Padding with an empty row 0 makes each deposit source's lines start at row 1, like
            // the shown book's rows.
            src.rows.resize(1); // row 0: the titles, never exported
            src.rows.insert(src.rows.end(), std::make_move_iterator(lines->begin()),
                            std::make_move_iterator(lines->end()));
            sources.push_back(std::move(src));
        }
    }

    JournalBuild build = buildJournal(sources, *map, request.combined);
    // With a caller's vector, the unmapped subjects are handed back without a message, so the
    // Session overload can offer the editor. Without one they are warned about here.
    if (!build.unmappedSubjects.empty()) {
        if (unmapped) {
            *unmapped = std::move(build.unmappedSubjects);
            return std::nullopt;
        }
        m.warning(rowListMessage(countedHeading(t::kUnmapped, build.unmappedSubjects.size()),
                                 build.unmappedSubjects));
        return std::nullopt;
    }
    // The three refusals are checked in this order, and only the first non-empty list is reported.
    const std::pair<const std::vector<BookPlace> *, const char *> refusals[] = {
        {&build.noSubject, t::kNoSubject}, {&build.badDate, t::kBadDate}, {&build.badAmount, t::kBadAmount}};
    for (const auto &[places, text] : refusals) {
        if (!places->empty()) {
            m.warning(rowListMessage(countedHeading(text, places->size()), placeTexts(*places)));
            return std::nullopt;
        }
    }
    if (build.entries.empty()) {
        m.warning(t::kNothing);
        return std::nullopt;
    }
    // What the package would refuse whole is refused here, before a file is chosen.
    const JournalLimits limits = journalLimits(request.format);
    // A maxEntries of 0 means no limit. With a limit of 10000 and 10001 entries the build is
    // refused, and both counts are shown grouped, as in "10,000" and "10,001".
    if (limits.maxEntries > 0 && build.entries.size() > limits.maxEntries) {
        m.warning(journalFormatInfo(request.format).caption + std::string(t::kTooManyBefore) +
                  groupedNumber(std::to_string(limits.maxEntries)) + t::kTooManyMiddle +
                  groupedNumber(std::to_string(build.entries.size())) + t::kTooManyAfter);
        return std::nullopt;
    }
    const std::vector<BookPlace> tooLarge = entriesOverAmountLimit(request.format, build.entries);
    if (!tooLarge.empty()) {
        m.warning(rowListMessage(countedHeading(t::kAmountOverLimit, tooLarge.size()), placeTexts(tooLarge)));
        return std::nullopt;
    }
    return build;
}

std::optional<JournalBuild> buildJournalOf(Session &s, const JournalExportRequest &request)
{
    // The first context lives only in this block. A new context is taken after the editor has run,
    // so the rebuild reads the settings as they are then.
    std::vector<std::string> unmapped;
    {
        BookOpenContext context = s.openContext();
        std::optional<JournalBuild> build =
            buildJournalOf(s.document(), accountNames(s), s.folders.dataFolder, context, request, &unmapped);
        // Returns on success, and also on a refusal other than unmapped subjects, whose message
        // was already shown.
        if (build || unmapped.empty())
            return build;
    }
    const std::string ask = rowListMessage(countedHeading(t::kUnmappedHeading, unmapped.size()), unmapped) +
                            "\r" + t::kOpenMapQuestion;
    // Answering No, or an editor run that returns false, ends the command without a second build.
    if (s.messages().show(ask, MsgKind::Confirmation, Btn::YesNo, Def::Yes) != Res::Yes ||
        !action::editAccountMap(s))
        return std::nullopt;
    // The second build passes no vector, so subjects that are still unmapped are warned about
    // instead of asked again, and the question can't repeat.
    BookOpenContext context = s.openContext();
    return buildJournalOf(s.document(), accountNames(s), s.folders.dataFolder, context, request);
}

bool writeJournalFile(const std::string &dataFolder, const JournalExportRequest &request,
                      const JournalBuild &build, const std::string &target, Messages &m)
{
    const std::string targetName = fileNameOf(target);
    // Resolved absolute paths are compared, so a differently spelled path to the subject table is
    // still caught.
    if (resolvePath(absolutePath(target)) == resolvePath(accountMapPathOf(dataFolder))) {
        m.warning(export_text::kWriteFailedBefore + target + ct::kMapTargetAfter);
        return false;
    }
    // Only an existing file ending in .csv or .cs~ (in any case) is read to tell a book from other
    // CSV data.
    if (fileExists(target) &&
        (endsWithIgnoreCase(targetName, ".csv") || endsWithIgnoreCase(targetName, ".cs~"))) {
        // A book's file is never replaced by journal data; the packages' own CSV files are
        // told apart by their first line, which no book starts with.
        std::string head;
        readFileBytes(target, head);
        // rfind with position 0 tests for a prefix: a head starting "1," or "0," counts as a book.
        const bool isBook = head.rfind("1,", 0) == 0 || head.rfind("0,", 0) == 0;
        if (isBook) {
            m.warning(export_text::kWriteFailedBefore + target + ct::kBookTargetAfter);
            return false;
        }
    }
    const RenderedJournal rendered = renderJournal(request.format, build.entries);
    // Characters that can't be encoded are listed with their place before anything is written, so
    // a refused journal leaves no file.
    const std::vector<UnencodableText> bad = unencodableTexts(rendered, build.entries);
    if (!bad.empty()) {
        std::vector<std::string> rows;
        for (const UnencodableText &u : bad)
            rows.push_back(placeText(u.place) + "「" + u.character + "」");
        m.warning(rowListMessage(countedHeading(t::kUnencodable, bad.size()), rows));
        return false;
    }
    std::string bytes;
    // An encoding failure and a write failure share one message. The write goes to the absolute
    // form of the target.
    if (!encodeCp932Lines(rendered.lines, bytes) || !writeFileAtomic(absolutePath(target), bytes).ok) {
        m.warning(export_text::kWriteFailedBefore + target + ct::kWriteFailedAfter);
        return false;
    }
    // Only after a successful write come the notes: a warning for cut texts, information for
    // two-entry lines, a warning for unmatched transfers, then the count of entries.
    if (!rendered.cut.empty())
        m.warning(t::kCutBefore + std::to_string(rendered.cut.size()) + t::kCutAfter);
    if (!build.twoEntryLines.empty())
        m.information(rowListMessage(t::kTwoEntries, placeTexts(build.twoEntryLines)));
    if (!build.unmatchedTransfers.empty())
        m.warning(rowListMessage(t::kUnmatched, placeTexts(build.unmatchedTransfers)));
    m.information(t::kDoneBefore + std::string(journalFormatInfo(request.format).caption) + t::kDoneMiddle +
                  std::to_string(build.entries.size()) + t::kDoneAfter);
    return true;
}

namespace action {

bool exportJournal(Session &s)
{
    ListChoiceRequest choice;
    choice.caption = t::kChooseCaption;
    for (const JournalFormatInfo &f : journalFormats())
        choice.items.push_back(f.caption);
    // The package chosen last time is preselected; the settings keep its place in the list.
    const int count = static_cast<int>(journalFormats().size());
    // The option holds the index as a digit character: '3' gives 3. A value outside the list falls
    // back to the first format.
    const int last = s.com().option(ShowOption::JournalFormat) - '0';
    choice.current = last >= 0 && last < count ? last : 0;
    const std::optional<int> picked = s.ui().chooseListItem(choice);
    // Cancelling, or an index outside the list, returns before the stored choice is changed.
    if (!picked || *picked < 0 || *picked >= count)
        return false;
    // The choice is stored back as '0' + index, the same digit form that is read above.
    s.com().setOption(ShowOption::JournalFormat, static_cast<char>('0' + *picked));
    const JournalFormatInfo &info = journalFormats()[static_cast<std::size_t>(*picked)];
    // The general data layout keeps its own command's questions and messages.
    if (info.format == JournalFormat::Bugyou)
        return exportData(s);

    Messages &m = s.messages();
    const LedgerSelection sel = s.ledgerKeys().selection;
    // A range needs bottom > top. A single selected row counts as no range, and the whole book is
    // taken.
    const bool range = sel.bottom > sel.top;
    JournalExportRequest request;
    request.format = info.format;
    // The combined question is asked only for the whole cash book. Cancel stops the command, Yes
    // combines, and No takes the cash book alone.
    if (!range && !s.document().deposit()) {
        const int answer = m.show(t::kAskCombined, MsgKind::Confirmation, Btn::YesNoCancel, Def::No);
        if (answer == Res::Cancel)
            return false;
        request.combined = answer == Res::Yes;
    }
    if (range) {
        request.firstRow = sel.top;
        request.lastRow = sel.bottom;
    }
    const std::string ask = (range ? std::to_string(sel.top) + export_text::kAskRangeMiddle +
                                         std::to_string(sel.bottom) + t::kAskRangeAfter
                                   : std::string(t::kAskAllBefore)) +
                            info.caption + t::kAskAfter;
    if (m.show(ask, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // The build runs before the file dialog, so any refusal comes before a file is chosen.
    const std::optional<JournalBuild> build = buildJournalOf(s, request);
    if (!build)
        return false;

    FileDialogRequest file;
    file.save = true;
    file.title = "名前を付けて保存";
    file.folder = s.document().file().folder;
    std::string name = s.document().file().fileName;
    // A dot at position 0 is kept as part of the name. For "book.csv" with name N and suffix S,
    // the suggestion is "book_N.S".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    // A book without a file name gets no suggested name.
    file.fileName = name.empty() ? std::string() : name + "_" + info.name + "." + info.suffix;
    file.filter = std::string(info.caption) + " (*." + info.suffix + ");;すべてのﾌｧｲﾙ (*)";
    file.defaultSuffix = info.suffix;
    const std::optional<std::string> target = s.ui().chooseFile(file);
    if (!target)
        return false;
    return writeJournalFile(s.folders.dataFolder, request, *build, *target, s.messages());
}

} // namespace action

} // namespace vz
