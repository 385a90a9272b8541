/*
 * Turns settings text into records, and records into settings lines, through shared visit
 * functions that both the line reader and the line writer drive, so one field order serves reading
 * and writing. Versions gate optional lines: the system file follows its own version line, two
 * files use the system file's version, and each account record follows its own.
 */
#include "settings/settingscodec.h"

namespace vz {

SettingsParseResult parseComLines(const SettingsText &text, ComRecord &com)
{
    // Line 8 decides which of lines 111-119 are there; it is read before them.
    SettingsLineReader reader(text, 0);
    // The reader starts at version 0 and follows settingsVersion, so the lines after it are gated
    // by the value just read.
    reader.followVersion(&com.settingsVersion);
    visitComLines(com, reader);
    if (reader.failed())
        return reader.result();
    applyComCorrections(com);
    return {};
}

void applyComCorrections(ComRecord &com)
{
    // version is the value read from the file, so each gate below changes only records written
    // before that version; formatComLines later stamps the current version.
    const int version = com.settingsVersion;
    const ComRecord defaults;
    if (com.startGuideIdleSeconds < 5)
        com.startGuideIdleSeconds = 15;
    // A preview width below 100 replaces the whole preview geometry with fixed values.
    if (com.previewWidth < 100) {
        com.previewLeft = 50;
        com.previewTop = 50;
        com.previewWidth = 980;
        com.previewHeight = 800;
    }
    if (version < 121)
        com.setA4LastRowMonthly('1');
    if (com.printFontName.empty())
        com.printFontName = com.fontName;
    if (version < 133)
        com.boxLineWidth = 2;
    // The quantity widths become -1 whenever quantity calculation is off, and the section width
    // below follows the same rule.
    if (!com.calculatesQuantity()) {
        com.priceWidth = -1;
        com.quantityWidth = -1;
    }
    if (version < 140) {
        com.reservedLineWidth = 1;
        com.customColors = defaults.customColors;
        com.printLineColor = defaults.printLineColor;
        com.printHeadingColor = defaults.printHeadingColor;
        com.gridAlternateRowColor = defaults.gridAlternateRowColor;
        com.printAlternateRowColor = defaults.printAlternateRowColor;
        com.currentEraName = defaults.currentEraName;
        com.currentEraBaseYear = defaults.currentEraBaseYear;
    }
    if (!com.usesSectionColumn())
        com.sectionColumnWidth = -1;
    if (version < 190) {
        com.windowLeft = 0;
        com.windowTop = 0;
        com.windowWidth = 0;
        com.windowHeight = 0;
    }
    if (version < 193) {
        com.printLeftMargin = 12;
        com.printTopMargin = 20;
        com.printBottomMargin = 20;
    }
    // An era start below 20190501 resets the mark and western-date widths and raises the start to
    // that value, so a later read skips this step.
    if (com.currentEraStart < 20190501) {
        com.markWidth = 40;
        com.westernDateWidth = 90;
        com.currentEraStart = 20190501;
    }
}

std::vector<SettingsLine> formatComLines(const ComRecord &com)
{
    // The current version is stamped on a copy, so the caller's record keeps the version it was
    // read with.
    ComRecord written = com;
    written.settingsVersion = kSettingsVersion;
    SettingsLineWriter writer;
    writer.lines.reserve(kComLineCount);
    writer.record = "com";
    visitComLines(written, writer);
    return std::move(writer.lines);
}

SettingsParseResult parseBookSettingsLines(const SettingsText &text, BookSlots &slots, int comVersion)
{
    SettingsLineReader reader(text, comVersion);
    // Reading stops at the first slot that fails, and the later slots keep what they held.
    for (BookSlot &slot : slots) {
        visitBookSlotLines(slot, reader);
        if (reader.failed())
            break;
    }
    return reader.result();
}

std::vector<SettingsLine> formatBookSettingsLines(const BookSlots &slots)
{
    SettingsLineWriter writer;
    writer.lines.reserve(slots.size() * kBookSlotLineCount);
    writer.record = "BookSettings";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        writer.index = static_cast<int>(i);
        visitBookSlotLines(slots[i], writer);
    }
    return std::move(writer.lines);
}

SettingsParseResult parseBankItemLines(const SettingsText &text, BankItemRecord &brec, int comVersion)
{
    SettingsLineReader reader(text, comVersion);
    visitBankItemLines(brec, reader);
    return reader.result();
}

std::vector<SettingsLine> formatBankItemLines(const BankItemRecord &brec)
{
    SettingsLineWriter writer;
    writer.lines.reserve(kBankItemLineCount);
    writer.record = "brec";
    visitBankItemLines(brec, writer);
    return std::move(writer.lines);
}

SettingsParseResult parseAccountLines(const SettingsText &text, BankAccounts &accounts, DateStyle dateStyle)
{
    // Each record's own line 7 gates its line 9.
    SettingsLineReader reader(text, 0);
    // Each record's version field is followed in turn, and a failed record breaks out before its
    // option default is filled. A record older than kSinceAccountOptions gets dateStyle's
    // character followed by kOptionLength - 1 '0' characters.
    for (BankAccount &account : accounts) {
        reader.followVersion(&account.writtenVersion);
        visitAccountLines(account, reader);
        if (reader.failed())
            break;
        if (account.writtenVersion < kSinceAccountOptions)
            account.accountOptions =
                std::string(1, static_cast<char>(dateStyle)) + std::string(kOptionLength - 1, '0');
    }
    return reader.result();
}

std::vector<SettingsLine> formatAccountLines(const BankAccounts &accounts)
{
    SettingsLineWriter writer;
    writer.lines.reserve(accounts.size() * kAccountLineCount);
    writer.record = "AccountRecord";
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        // Each account is copied so the current version can be stamped without changing the
        // caller's records.
        BankAccount written = accounts[i];
        written.writtenVersion = kSettingsVersion;
        writer.index = static_cast<int>(i);
        visitAccountLines(written, writer);
    }
    return std::move(writer.lines);
}

} // namespace vz
