/*
 * Runs the four settings dialogs and applies what they return to the session and the open book.
 * Each opener builds a model from the current settings record and the titles in row 0 of the book,
 * then hands it to UserInterface::runSettingsForm together with a support record. Two dialogs set
 * a preview callback; it briefly swaps the working settings into the session so the window can
 * redraw them. On OK, results are written back inside a BookEdit, which is committed before the
 * document is marked modified for a settings change. Row 0 holds the column titles, and only its
 * first 13 cells are written here.
 */
#include "app/settings/settingscommands.h"

#include "app/edit/editcommands.h"
#include "app/session/columnwidths.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "app/session/timer.h"
#include "app/session/unfinishedwrites.h"
#include "grid/numtext.h"
#include "io/journal.h"
#include "io/paths.h"
#include "ledger/layout.h"
#include "settings/booktypes.h"
#include "settings/detailedsettings.h"
#include "settings/quicksettings.h"

#include <algorithm>

namespace vz {

namespace {

// What a journal left by 項目の設定 says the command was.
constexpr const char *kColumnNamesLabel = "項目の設定";

// Copies all 15 cells of row 0, the title row, so the dialogs start from the titles the book shows
// now.
std::array<std::string, 15> currentTitles(Session &s)
{
    std::array<std::string, 15> titles;
    for (std::size_t k = 0; k < titles.size(); ++k)
        titles[k] = s.book().row(0)[k];
    return titles;
}

// Packs the clock's date as year * 10000 + month * 100 + day, which gives month and day two digits
// each.
int todayCode(Session &s)
{
    const LocalDateTime t = s.clock().now();
    return t.year * 10000 + t.month * 100 + t.day;
}

// Uses the grid's font when there is one. Otherwise it falls back to a function-static measurer,
// so the returned reference stays valid after the call.
const TextMeasurer &measurer(Session &s)
{
    static const FixedAdvanceMeasurer fallback;
    const LedgerGridAccess &grid = ledgerGridAccess(s);
    return grid.font ? *grid.font : fallback;
}

// Any amount of price, quantity, income, expense or balance with a fraction other than zero.
bool hasFractions(const Book &b)
{
    for (int r = 1; r <= b.maxl(); ++r)
        for (int c = col::Price; c <= col::Balance; ++c) {
            // Separators are stripped first, then any digit other than 0 after the dot counts. For
            // example, "1,200.50" becomes "1200.50" and is a fraction, while "1,200.00" is not.
            // Only rows 1 to maxl are checked, so the title row is skipped.
            const std::string digits = stripSeparators(b.at(r, c));
            const std::size_t dot = digits.find('.');
            if (dot != std::string::npos && digits.find_first_not_of('0', dot + 1) != std::string::npos)
                return true;
        }
    return false;
}

const char *carryMarkerOf(ClosingUnit unit)
{
    // ClosingUnit::Month maps to TKR and Day maps to HKR; every other unit maps to NKR.
    return unit == ClosingUnit::Month ? mark::TKR : unit == ClosingUnit::Day ? mark::HKR : mark::NKR;
}

// A real change of the closing unit makes a carry row 1 the new unit's carry row.
void followClosingUnit(BookEdit &edit, ClosingUnit before, ClosingUnit after)
{
    Book &b = edit.book();
    // Nothing changes when the unit stayed the same, the book has no data rows, or row 1 is not
    // already a carry row. The new marker keeps the "X" suffix while sorted data is shown.
    if (before == after || b.maxl() < 1 || !isCarryMarker(trimmedMarker(b.marker(1))))
        return;
    b.set(1, col::Mark, std::string(carryMarkerOf(after)) + (edit.document().showsSortedData ? "X" : ""));
}

TitleBoxes titleBoxes(const ComRecord &com)
{
    TitleBoxes boxes;
    const std::array<bool, 15> visible = visibleColumns(com);
    // Only the first 13 columns get title boxes, and each box is usable exactly when
    // visibleColumns reports that column as shown.
    for (std::size_t k = 0; k < 13; ++k)
        boxes.usable[k] = visible[k];
    boxes.memoColumn = com.usesMemoColumn();
    boxes.sectionColumn = com.usesSectionColumn();
    return boxes;
}

UserInterface::SettingsDialogSupport supportFor(Session &s)
{
    UserInterface::SettingsDialogSupport support;
    support.pixelsPerInch = s.platform().currentPixelsPerInch();
    // The help callback captures the session by reference, so the support record must not outlive
    // it.
    support.help = [&s](int topic) { s.platform().openHelp(topic); };
    return support;
}

void refreshWindow(Session &s)
{
    if (s.window.onLookChanged)
        s.window.onLookChanged();
}

// Shows a dialog's working settings in the window while it is open (column widths, fonts,
// the input mode); the session keeps its own settings and titles until OK.
void preview(Session &s, const ComRecord &working, const std::array<std::string, 15> &titles)
{
    // Without a look callback nothing could be redrawn, so the session is left untouched.
    if (!s.window.onLookChanged)
        return;
    // The session's settings and title row are saved, swapped for the dialog's, drawn, and then
    // restored. Afterwards the session holds its own values again, and titles 13 and 14 are never
    // replaced.
    const ComRecord kept = s.com();
    const BookRow keptTitles = s.book().row(0);
    s.com() = working;
    BookRow shown = keptTitles;
    for (std::size_t k = 0; k < 13; ++k)
        shown.set(k, titles[k]);
    s.document().setTitles(shown);
    s.window.onLookChanged();
    s.com() = kept;
    s.document().setTitles(keptTitles);
}

} // namespace

std::array<bool, 15> visibleColumns(const ComRecord &com)
{
    const std::array<int, col::Count> widths = ledgerColumnWidths(com);
    std::array<bool, 15> visible{};
    // Column 0 is always visible; every other column is visible only when ledgerColumnWidths gives
    // it a width above 0.
    for (std::size_t k = 0; k < visible.size(); ++k)
        visible[k] = k == 0 || widths[k] > 0;
    return visible;
}

void applyDetailedSettings(Session &s, ComRecord next, const std::array<std::string, 15> &titles,
                           int newEraBaseYear)
{
    // The old record is copied because s.com() is overwritten below, and every comparison with
    // next needs the previous values.
    const ComRecord before = s.com();
    BookDocument &ob = s.document();
    // Amounts with fractions are not cut without the user's word.
    if (before.usesDecimals() && !next.usesDecimals() && hasFractions(ob.book()) &&
        s.messages().show(settings_text::kAskDropFractions, MsgKind::Confirmation, Btn::OkCancel,
                          Def::Cancel) != Res::Ok)
        next.setUseDecimals('1');
    // A recalculation is requested only when the carry display, the monthly-total first-row rule
    // or the decimals setting changes.
    const bool recalc = before.carryAmountDisplay() != next.carryAmountDisplay() ||
                        before.monthlyTotalSkipsFirstRow() != next.monthlyTotalSkipsFirstRow() ||
                        before.useDecimals() != next.useDecimals();
    BookEdit edit(s, recalc ? unsigned{BookEdit::Recalculate} : 0u);
    Book &b = edit.book();
    s.com() = next;
    s.start.newEraBaseYear = newEraBaseYear;
    // Only titles 0 to 12 go into row 0; cells 13 and 14 keep their values.
    for (std::size_t k = 0; k < 13; ++k)
        b.set(0, static_cast<int>(k), titles[k]);

    // The decimals table first, then the amounts shown with it.
    s.applyLedgerRules();
    if (before.useDecimals() != next.useDecimals()) {
        // Income through Balance are reformatted from their separator-free text under the new
        // rules. Empty cells stay empty, and the error flag is not checked.
        for (int r = 1; r <= b.maxl(); ++r)
            for (int c = col::Income; c <= col::Balance; ++c) {
                bool err = false;
                const std::string plain = stripSeparators(b.at(r, c));
                if (!plain.empty())
                    b.set(r, c, formatForColumn(s.ledgerRules(), c, plain, true, err));
            }
    }
    const bool styleChanged = before.dateStyle() != next.dateStyle();
    // A change in either the date style or month-day-only restyles the book's dates, resets the
    // year and era boxes, and points the picker at today.
    if (styleChanged || before.monthDayOnly() != next.monthDayOnly()) {
        const DateStyleChange change = changeDateStyle(b, s.dateContext());
        ob.yearBox = change.boxes.yearBox;
        ob.eraBox = change.boxes.eraBox;
        ob.eraBoxVisible = change.boxes.eraBoxVisible;
        s.picker().setJumpToToday();
        if (styleChanged) {
            // Western dates first get at least 91. If any date has content, the width then becomes
            // the widest content plus a pad, which overrides that floor. The pad is 20 at 144 ppi
            // or more and 13 below that, so widest 80 at 96 ppi gives 93.
            if (next.dateStyle() == DateStyle::Western)
                s.com().dateWidth = std::max(s.com().dateWidth, 91);
            const int pad = s.platform().currentPixelsPerInch() >= 144 ? 20 : 13;
            const int widest = widestContent(b, col::Date, measurer(s));
            if (widest > 0)
                s.com().dateWidth = widest + pad;
        }
    }
    // The date title follows month-day-only: "月日" when it is set, otherwise "年月日".
    if (before.monthDayOnly() != next.monthDayOnly())
        b.set(0, col::Date, next.monthDayOnly() ? "月日" : "年月日");
    // An era base year change only produces this message; nothing else here acts on it.
    if (before.currentEraBaseYear != next.currentEraBaseYear)
        s.messages().information(settings_text::kRestartForEraYear);
    followClosingUnit(edit, before.closingUnit(), next.closingUnit());
    // When the carry display changes, every row whose marker starts with TKR, the month carry
    // marker, has its income and expense cleared.
    if (before.carryAmountDisplay() != next.carryAmountDisplay())
        for (int r = 1; r <= b.maxl(); ++r)
            if (trimmedMarker(b.marker(r)).substr(0, 3) == mark::TKR) {
                b.set(r, col::Income, {});
                b.set(r, col::Expense, {});
            }
    edit.commit();
    ob.markModified(ModifiedReason::SettingsChanged);
}

bool openDetailedSettings(Session &s, const std::string &page)
{
    userActivity(s);
    // Column widths are read back first so the dialog starts from the widths now in the grid.
    readBackColumnWidths(s);
    DetailedSettingsInput in;
    in.com = s.com();
    in.titles = currentTitles(s);
    in.pixelsPerInch = s.platform().currentPixelsPerInch();
    in.startPixelsPerInch = s.start.pixelsPerInch;
    in.today = todayCode(s);
    in.newEraBaseYear = s.start.newEraBaseYear;
    in.startPage = page;
    in.systemFontName = s.platform().systemFontName();
    const SettingsServices services = s.platform().settingsServices();
    DetailedSettingsModel model(in, services, s.messages());
    UserInterface &ui = s.ui();
    UserInterface::SettingsDialogSupport support = supportFor(s);
    // These callbacks hold references to locals and to the session; they are only valid while
    // runSettingsForm runs.
    model.beep = [&s] { s.ui().beep(); };
    model.runQuantityFormula = [&ui, &s](QuantityFormulaModel &formula) {
        UserInterface::SettingsDialogSupport sub = supportFor(s);
        // The quantity-formula sub-dialog gets its own support record and an accept step that
        // always succeeds.
        return ui.runSettingsForm(formula, sub, [] { return true; });
    };
    support.startPage = model.startPage();
    support.preview = [&s, &model] { preview(s, model.working(), model.titles()); };
    support.sizeListPointed = [&model] { model.sizeListPointed(); };
    // The dialog edits the custom colours through a pointer into this local copy. After OK, the
    // copy's colours replace those in the model's result.
    ComRecord colours = s.com();
    support.customColours = &colours.customColors;
    // model.accept decides whether OK may close the dialog; on Cancel only the window is
    // refreshed.
    const bool ok = ui.runSettingsForm(model, support, [&model] { return model.accept(); });
    if (!ok) {
        // The window drops what it showed while the dialog was open.
        refreshWindow(s);
        return false;
    }
    ComRecord result = model.result();
    result.customColors = colours.customColors;
    applyDetailedSettings(s, result, model.titles(), model.newEraBaseYear());
    return true;
}

bool openQuickSettings(Session &s)
{
    userActivity(s);
    const std::string &paper = s.com().paperName;
    // Only the A4, A4Y and A4YC papers are accepted; any other paper gets a message and false
    // before a dialog opens.
    if (paper != "A4" && paper != "A4Y" && paper != "A4YC") {
        s.messages().information(settings_text::kA4Only);
        return false;
    }
    readBackColumnWidths(s);
    QuickSettingsModel model(s.com(), currentTitles(s), s.platform().currentPixelsPerInch(), s.messages());
    UserInterface::SettingsDialogSupport support = supportFor(s);
    support.preview = [&s, &model] { preview(s, model.working(), model.titles()); };
    if (!s.ui().runSettingsForm(model, support, [] { return true; })) {
        refreshWindow(s);
        return false;
    }
    const ComRecord before = s.com();
    const ComRecord next = model.result();
    {
        // Recalculation happens only on a decimals change. Unlike the detailed path, amounts are
        // not reformatted, the date width is kept, and only the date title is taken from the
        // dialog.
        BookEdit edit(s, before.useDecimals() != next.useDecimals() ? unsigned{BookEdit::Recalculate} : 0u);
        s.com() = next;
        edit.book().set(0, col::Date, model.titles()[col::Date]);
        followClosingUnit(edit, before.closingUnit(), next.closingUnit());
        if (before.monthDayOnly() != next.monthDayOnly()) {
            const DateStyleChange change = changeDateStyle(edit.book(), s.dateContext());
            s.document().yearBox = change.boxes.yearBox;
            s.document().eraBox = change.boxes.eraBox;
            s.document().eraBoxVisible = change.boxes.eraBoxVisible;
        }
        edit.commit();
        s.document().markModified(ModifiedReason::SettingsChanged);
    }
    // Runs after the edit is committed, and only when the dialog asked for a preview and the
    // command is currently available.
    if (model.previewRequested && s.isAvailable(Cmd::PrintPreview))
        s.execute(Cmd::PrintPreview);
    return true;
}

bool openBookType(Session &s)
{
    userActivity(s);
    // Deposit books are refused without any message.
    if (s.document().file().deposit)
        return false;
    SettingsRecords &rec = s.settings();
    BookTypeModel model(rec.bookSlots, s.document().slot, rec.com.codeListFolder, titleBoxes(rec.com),
                        s.messages());
    model.fileExists = [](const std::string &path) { return fileExists(resolvePath(path)); };
    model.beep = [&s] { s.ui().beep(); };
    // With no settings files the write counts as success, so the dialog can still close.
    model.write = [&s](const BookSlots &slots) {
        SettingsFiles *files = s.settingsFiles();
        return !files || files->writeBookSettings(slots);
    };
    UserInterface::SettingsDialogSupport support = supportFor(s);
    const bool ok = s.ui().runSettingsForm(model, support, [&model] { return model.accept(); });
    if (!ok)
        return false;
    // The session's slots change only after OK. Row 0 then takes the chosen slot's first 13
    // titles, with "月日" replacing the date title when month-day-only is on.
    rec.bookSlots = model.bookSlots();
    BookDocument &ob = s.document();
    ob.slot = model.current();
    const BookSlot &slot = rec.bookSlots[static_cast<std::size_t>(ob.slot)];
    BookEdit edit(s);
    const BookRow titles = bookTitles(slot, rec.depositTitles, false);
    for (int k = 0; k < 13; ++k)
        edit.book().set(0, k, titles[static_cast<std::size_t>(k)]);
    if (rec.com.monthDayOnly())
        edit.book().set(0, col::Date, "月日");
    edit.commit();
    BookFileIdentity file = ob.file();
    file.caption = bookCaption(slot, rec.com.cashBookPath, false);
    ob.setFile(file);
    // An empty list path in the slot falls back to Kamoku3.kmd or Tekiyou.tkd inside the code list
    // folder.
    rec.com.subjectListPath =
        slot.subjectListPath.empty() ? joinPath(rec.com.codeListFolder, "Kamoku3.kmd") : slot.subjectListPath;
    rec.com.descriptionListPath = slot.descriptionListPath.empty()
                                      ? joinPath(rec.com.codeListFolder, "Tekiyou.tkd")
                                      : slot.descriptionListPath;
    ob.markModified(ModifiedReason::SettingsChanged);
    return true;
}

bool openColumnNames(Session &s)
{
    userActivity(s);
    SettingsRecords &rec = s.settings();
    BookDocument &ob = s.document();
    TitleSet cash;
    const TitleSet deposit = titlesOf(rec.depositTitles);
    // For a deposit book, row 0 holds deposit titles, so the cash titles are taken from the book's
    // slot instead.
    if (ob.file().deposit)
        cash = titlesOf(rec.bookSlots[static_cast<std::size_t>(ob.slot)]);
    else
        for (std::size_t k = 0; k < 13; ++k)
            cash[k] = ob.book().at(0, static_cast<int>(k));
    ColumnNamesModel model(cash, deposit, ob.file().deposit, titleBoxes(rec.com));
    UserInterface::SettingsDialogSupport support = supportFor(s);
    BookSlots slots;
    // The accept step writes both files inside one journal batch before OK can close the dialog.
    // The in-memory records are updated only after it returns true.
    const bool ok = s.ui().runSettingsForm(model, support, [&] {
        model.accept();
        BankItemRecord brec = rec.depositTitles;
        setTitles(brec, model.deposit());
        // The cash titles belong to the book's type too: a new book and the type dialog
        // show them. "月日" is the date title of month-and-day dates, not a name.
        slots = rec.bookSlots;
        BookSlot &slot = slots[static_cast<std::size_t>(ob.slot)];
        TitleSet named = model.cash();
        if (rec.com.monthDayOnly() && named[col::Date] == "月日")
            named[col::Date] = slot.dateTitle;
        setTitles(slot, named);
        SettingsFiles *files = s.settingsFiles();
        // Without settings files, accept succeeds and slots already holds the new cash titles.
        if (!files)
            return true;
        JournalBatch batch(s.folders.dataFolder, kColumnNamesLabel);
        // A failed write returns false before the batch is committed.
        if (!files->writeBankItems(brec) || !files->writeBookSettings(slots))
            return false;
        // A commit failure shows its error text. OK still succeeds unless the journal reports
        // NotStarted.
        const JournalResult written = batch.commit();
        if (!written.ok())
            s.messages().error(journalFailureText(written));
        return written.status != JournalResult::NotStarted;
    });
    if (!ok)
        return false;
    setTitles(rec.depositTitles, model.deposit());
    rec.bookSlots = slots;
    BookEdit edit(s);
    // Row 0 takes the deposit titles for a deposit book and the cash titles otherwise.
    const TitleSet &shown = ob.file().deposit ? model.deposit() : model.cash();
    for (std::size_t k = 0; k < 13; ++k)
        edit.book().set(0, static_cast<int>(k), shown[k]);
    edit.commit();
    ob.markModified(ModifiedReason::SettingsChanged);
    return true;
}

bool action::detailedSettings(Session &s)
{
    // Opens the detailed dialog without naming a start page.
    return openDetailedSettings(s);
}
bool action::quickSettings(Session &s)
{
    return openQuickSettings(s);
}
bool action::bookType(Session &s)
{
    return openBookType(s);
}
bool action::columnNames(Session &s)
{
    return openColumnNames(s);
}

} // namespace vz
