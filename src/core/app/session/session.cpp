#include "app/session/session.h"

#include "app/file/filetext.h"
#include "app/session/ownfolders.h"
#include "app/session/startup.h"
#include "app/session/unfinishedwrites.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/editing.h"
#include "ledger/layout.h"

#include <filesystem>

namespace vz {

Session::Session(Platform &platform, UserInterface &ui, Clock &clock)
    : m_platform(platform), m_ui(ui), m_clock(clock), m_picker(clock)
{
    // The settings remember the file of the book shown: an undo that gives a view's rows
    // back to the book gives the remembered path back too.
    m_book.subscribe([this](BookChange change) {
        const BookFileIdentity &file = m_book.file();
        if (change == BookChange::File && file.remembered && !file.isNew && !file.path.empty())
            bookPath() = file.path;
    });
}

WindowSettingsState Session::windowState()
{
    const ComRecord &c = com();
    WindowSettingsState w;
    w.firstVisibleRow = c.firstVisibleRow;
    w.accountBoxText = c.currentAccountName;
    w.depositTypeBoxText = c.currentDepositKind;
    w.left = c.windowLeft;
    w.top = c.windowTop;
    w.width = c.windowWidth;
    w.height = c.windowHeight;
    w.startMonthDayOnly = start.startMonthDayOnly;
    m_ui.fillWindowState(w);
    return w;
}

bool Session::fail(const std::string &message)
{
    messages().warning(message);
    start.startupFailed = true;
    return false;
}

bool Session::create(const StartupOptions &options)
{
    m_options = options;
    start.startingUp = true;
    start.startupFailed = start.firstRun = false;
    start.pixelsPerInch = m_platform.pixelsPerInch();
    folders.programFolder = m_platform.programDataFolder();

    // The data folder, created when missing.
    folders.dataFolder = chooseDataFolder(options.dataFolderOption, m_platform);
    std::error_code ec;
    // A first run needs the program's samples and lists: without them it would leave a data
    // folder no later start can use, so nothing is created.
    if (!std::filesystem::exists(joinPath(folders.dataFolder, kSettingsFileName), ec)) {
        const std::vector<std::string> missing =
            missingInstallFiles(joinPath(folders.programFolder, kSamplesFolder), folders.dataFolder);
        if (!missing.empty()) {
            std::string text = startup_text::kInstallFilesMissing;
            for (const std::string &path : missing)
                text += "\r" + path;
            return fail(text);
        }
    }
    std::filesystem::create_directories(folders.dataFolder, ec);
    if (!folderExists(folders.dataFolder))
        return fail(folders.dataFolder + startup_text::kDataFolderMissing);

    // A data folder without "VoroZer.ini" gets a first run; any other must hold "CashBox".
    start.firstRun = !std::filesystem::exists(joinPath(folders.dataFolder, kSettingsFileName), ec);
    // A folder that takes no files cannot be installed into; an installed one opens for viewing.
    folders.dataFolderReadOnly = !folderIsWritable(folders.dataFolder);
    if (folders.dataFolderReadOnly && start.firstRun)
        return fail(std::string(startup_text::kDataFolderReadOnlyBefore) + folders.dataFolder +
                    startup_text::kDataFolderReadOnlyAfter);
    if (!start.firstRun && !folderExists(joinPath(folders.dataFolder, kCashBoxFolder)))
        return fail(joinPath(folders.dataFolder, kCashBoxFolder) + startup_text::kCashBoxMissing);
    if (folders.dataFolderReadOnly)
        messages().warning(std::string(startup_text::kDataFolderViewOnlyBefore) + folders.dataFolder +
                           startup_text::kDataFolderViewOnlyAfter);
    // Files a crash left half way through a command are completed before any is read.
    if (!folders.dataFolderReadOnly && !start.firstRun)
        completeUnfinishedWrites(folders.dataFolder, messages());

    m_files = std::make_unique<SettingsFiles>(folders.dataFolder, messages());
    MachineDefaults machine{folders.dataFolder, options.fontName, options.fontSize};
    m_startup = readSettingsAtCreation(*m_files, machine);
    ComRecord &c = com();
    // A copied, moved or restored data folder: its own BankBox, or the other folder's, asked once.
    if (!start.firstRun && !folders.dataFolderReadOnly &&
        settleOwnFolders(c, m_startup.records.bookSlots, folders.dataFolder, messages())) {
        // The book types first: a stop between the two asks again at the next start.
        m_files->writeBookSettings(m_startup.records.bookSlots);
        m_files->writeCom(c);
    }
    start.recordedCom = c;

    if (!options.bookArgument.empty()) {
        const std::string &arg = options.bookArgument;
        // A path the settings file could not hold is not taken.
        if (!isStorablePath(arg)) {
            messages().warning(file_text::kBadPath);
        } else {
            c.cashBookPath = absolutePath(arg);
            c.cashBookFolder = folderOf(c.cashBookPath);
        }
    }
    start.oldVersion = m_startup.oldVersion;
    start.startMonthDayOnly = c.monthDayOnly();
    start.newEraBaseYear = c.currentEraStart / 10000 - 1;

    const LocalDateTime now = m_clock.now();
    const int today = now.year * 10000 + now.month * 100 + now.day;
    if (c.currentEraName == "平成" && today >= c.currentEraStart)
        messages().information(startup_text::kNewEra);

    const std::string cashBox = joinPath(folders.dataFolder, kCashBoxFolder);
    if (!folderExists(cashBox)) {
        std::filesystem::create_directories(cashBox, ec);
        c.cashBookFolder = cashBox;
    }
    const std::string bankBox = joinPath(folders.dataFolder, kBankBoxFolder);
    if (!folderExists(bankBox)) {
        std::filesystem::create_directories(bankBox, ec);
        c.depositBookFolder = bankBox;
    }
    return true;
}

void Session::show()
{
    if (start.startupFailed)
        return;
    ComRecord &c = com();
    if (start.firstRun) {
        if (c.cashBookPath.empty()) {
            FirstRunDialogModel model = makeFirstRunDialog(start.pixelsPerInch, m_options.fontSize);
            FirstRunAnswer answer = m_ui.runFirstRunDialog(model);
            c.setClosingUnit(answer.closingUnit);
            start.firstRunFontSize = answer.fontPoints;
            // The stored 0 already means April, as in settings files from before the choice.
            if (answer.fiscalStartMonth >= 1 && answer.fiscalStartMonth <= 12 &&
                answer.fiscalStartMonth != kDefaultFiscalStartMonth)
                c.fiscalStartMonth = answer.fiscalStartMonth;
        }
        installFirstRunFiles(joinPath(folders.programFolder, kSamplesFolder), folders.dataFolder);
        c.codeListFolder = joinPath(folders.dataFolder, kCodeFolder);
        folders.annualSamplePath = joinPath(joinPath(folders.dataFolder, kCashBoxFolder), kAnnualSample);
        folders.monthlySamplePath = joinPath(joinPath(folders.dataFolder, kCashBoxFolder), kMonthlySample);
        if (c.cashBookPath.empty()) {
            c.cashBookFolder = joinPath(folders.dataFolder, kCashBoxFolder);
            c.cashBookPath =
                c.closingUnit() == ClosingUnit::Year ? folders.annualSamplePath : folders.monthlySamplePath;
        }
        messages().information(startup_text::kFirstRunNotice);
    }
    if (start.firstRunFontSize > 0) {
        // The window takes the chosen size; the screen and print fonts follow it.
        c.fontName = m_options.fontName;
        c.fontSize = start.firstRunFontSize;
        c.fontStyle = 0;
        c.printFontName = m_options.fontName;
    }
    takeShownSettings();

    // The last book, without a dialog; a missing one gives a new book.
    if (m_options.loadLastBook) {
        loadBook(LoadSender::Startup, false);
        // The first visible row saved at the last exit.
        int start = c.firstVisibleRow <= 0 ? 1 : c.firstVisibleRow;
        if (start >= book().rowCount())
            start = 1;
        m_book.setCursor(start, m_book.currentColumn());
        checkDailyCopy(c.cashBookPath);
    }
    readBankItemsOnce();
}

void Session::takeShownSettings()
{
    readSettingsAtShow(*m_files, m_startup);
    // The account box and the deposit-type box; the names the table holds now.
    fillAccountBoxes(*this);
    deposits.formerAccountNames.clear();
    for (const BankAccount &a : settings().accounts)
        if (!a.accountName.empty())
            deposits.formerAccountNames.push_back(a.accountName);
    applyLedgerRules();
    m_book.linesPerPage = pageLines("A4", com().fontSize, m_book.linesPerPage);
}

void Session::readBankItemsOnce()
{
    // The deposit books' titles are needed by the account box; a missing file gets its defaults.
    if (!m_startup.bankItemsRead) {
        m_startup.bankItemsReadOutcome = m_files->readBankItems(settings().depositTitles, start.oldVersion);
        m_startup.bankItemsRead = true;
    }
}

void Session::firstActivation()
{
    if (start.startupFailed || !start.startingUp)
        return;
    // A year box left empty by the book: the user is told, and a year is put in.
    if (m_book.yearBox.empty() && m_options.loadLastBook) {
        messages().warning(startup_text::kYearBoxEmpty);
        m_book.yearBox = com().dateStyle() == DateStyle::Western ? "2017" : "29";
    }
    if (start.firstRun && m_files->writeCom(com()))
        start.recordedCom = com();
    // A book saved at another screen scale: the window refits its columns (onScaleChanged),
    // the book is recalculated and remembers the new scale.
    if (m_options.loadLastBook && m_book.storedPixelsPerInch != start.pixelsPerInch && book().maxl() >= 1) {
        if (window.onScaleChanged)
            window.onScaleChanged();
        recalculate();
        m_book.storedPixelsPerInch = start.pixelsPerInch;
        if (start.firstRun) {
            if (com().fontSize < 12) {
                const int extra = m_book.linesPerPage - 30;
                // Fitting the book to the screen is no step the user could undo.
                m_book.changeWithoutStep([extra](Book &b) {
                    const int at = std::min(30, b.maxl());
                    for (int i = 0; i < extra; ++i)
                        b.insertRow(at);
                    for (int r = 1; r < b.maxl(); ++r)
                        b.set(r, col::LineNo, std::to_string(r));
                });
                recalculate();
                saveBook(SaveSender::Close);
            }
        } else {
            messages().information(startup_text::kScaleChanged);
        }
        m_book.changeWithoutStep([](Book &) {});
        m_book.markModified(ModifiedReason::ScreenFitted);
    }
    start.startingUp = false;
}

int Session::currentPage() const
{
    return pageOfRow(m_book.currentRow(), m_book.linesPerPage);
}

bool Session::commitEdits()
{
    return commitEdits(m_book.currentRow(), m_book.currentColumn());
}

void Session::setCarryAmountsRule()
{
    // Carry rows below row 1 show computed amounts unless carry amounts are typed by hand.
    m_book.setCarryAmountsComputed(!com().carryAmountsTyped());
}

bool Session::commitEdits(int undoRow, int undoColumn)
{
    setCarryAmountsRule();
    return m_book.commitTyping(undoRow, undoColumn);
}

bool Session::hasUncommittedEdits() const
{
    return m_book.hasUncommittedTyping();
}

bool Session::isBuilt(Cmd cmd) const
{
    const CommandRow *row = findCommand(cmd);
    return row && row->run;
}

bool Session::isAvailable(Cmd cmd)
{
    const CommandRow *row = findCommand(cmd);
    if (!row || !row->run)
        return false;
    if (start.startupFailed && cmd != Cmd::Exit)
        return false;
    return !row->enabled || row->enabled(*this);
}

bool Session::isChecked(Cmd cmd)
{
    const CommandRow *row = findCommand(cmd);
    return row && row->checked && row->checked(*this);
}

bool Session::execute(Cmd cmd)
{
    if (!isAvailable(cmd))
        return false;
    const CommandRow *row = findCommand(cmd);
    if (row->flags & OpensWindow)
        userActivity(*this);
    const bool done = row->run(*this);
    m_keys.commandRan();
    return done;
}

} // namespace vz
