/*
 * Reads and writes the four settings files. A read goes through load for the bytes, a codec parse,
 * and finish, which turns a failure into a message and a pending ".bad" copy. A write encodes the
 * formatted lines and replaces the file atomically, first copying a file that failed to read. A
 * missing file gets its defaults written, and in memory mode the written bytes are kept per kind
 * and returned by load in place of the disk.
 */
#include "settings/settingsfiles.h"

#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "settings/settingscodec.h"

namespace vz {

namespace {

struct FileTexts {
    const char *name;
    const char *readFailure;
    const char *writeFailure;
};

// Indexed by the value of SettingsFileKind, so the rows must stay in the enum's order.
const FileTexts kFiles[] = {
    {kComFileName, "コマンドファイルがオープンできません。", "コマンドファイルが書き込みできません。"},
    {kBookSettingsFileName, "出納帳ファイルがオープンできません。", "出納帳ファイルが書き込みできません。"},
    {kBankItemFileName, "預金出納帳項目ファイルがオープンできません。",
     "預金出納帳項目ファイルが書き込みできません。"},
    {kAccountsFileName, "口座名ファイルがオープンできません。", "口座名ファイルが書き込みできません。"},
};

const FileTexts &fileTexts(SettingsFileKind kind)
{
    return kFiles[static_cast<std::size_t>(kind)];
}

// A value with a character the file's encoding cannot hold: the write is refused.
std::string unencodableMessage(const char *fileName, const std::string &field)
{
    return std::string("「") + fileName + "」の項目「" + field +
           "」にファイルへ保存できない文字が含まれているため、書き込みを中止しました。文字を修正して下さい。";
}

} // namespace

const char *settingsFileName(SettingsFileKind kind)
{
    return fileTexts(kind).name;
}

SettingsFiles::SettingsFiles(std::string dataFolder, Messages &messages)
    : m_dataFolder(std::move(dataFolder)), m_messages(messages)
{
}

std::string SettingsFiles::path(SettingsFileKind kind) const
{
    return joinPath(m_dataFolder, settingsFileName(kind));
}

SettingsReadOutcome SettingsFiles::load(SettingsFileKind kind, SettingsText &text)
{
    std::string bytes;
    // Bytes kept by an in-memory write take precedence over the disk, so a file written during
    // this run reads back exactly as written.
    if (m_written[index(kind)]) {
        text = decodeSettingsBytes(*m_written[index(kind)]);
        return {};
    }
    switch (readFileBytes(path(kind), bytes)) {
    case ReadStatus::Missing:
        return {SettingsReadState::Missing, {}};
    case ReadStatus::Ok:
        text = decodeSettingsBytes(bytes);
        return {};
    default:
        return finish(kind, SettingsParseResult{SettingsFault::Unreadable, 0});
    }
}

SettingsReadOutcome SettingsFiles::finish(SettingsFileKind kind, const SettingsParseResult &parse)
{
    if (parse.ok())
        return {};
    // Marking the bad copy makes the next write of this kind save the unreadable file first.
    m_badCopyPending[index(kind)] = true;
    m_messages.error(fileTexts(kind).readFailure);
    return {SettingsReadState::Failed, parse};
}

SettingsReadOutcome SettingsFiles::readCom(ComRecord &com, const MachineDefaults &machine)
{
    SettingsText text;
    SettingsReadOutcome outcome = load(SettingsFileKind::Com, text);
    // A missing file becomes the defaults and is written; the write's result is not checked here,
    // and the outcome stays Missing.
    if (outcome.state == SettingsReadState::Missing) {
        com = defaultComRecord(machine);
        writeCom(com);
        return outcome;
    }
    if (outcome.failed())
        return outcome;
    return finish(SettingsFileKind::Com, parseComLines(text, com));
}

SettingsReadOutcome SettingsFiles::readBookSettings(BookSlots &slots, int comVersion,
                                                    const MachineDefaults &machine)
{
    SettingsText text;
    SettingsReadOutcome outcome = load(SettingsFileKind::BookSettings, text);
    if (outcome.state == SettingsReadState::Missing) {
        slots = defaultBookSettings(machine);
        writeBookSettings(slots);
        return outcome;
    }
    if (outcome.failed())
        return outcome;
    return finish(SettingsFileKind::BookSettings, parseBookSettingsLines(text, slots, comVersion));
}

SettingsReadOutcome SettingsFiles::readBankItems(BankItemRecord &brec, int comVersion)
{
    SettingsText text;
    SettingsReadOutcome outcome = load(SettingsFileKind::BankItem, text);
    if (outcome.state == SettingsReadState::Missing) {
        brec = BankItemRecord();
        writeBankItems(brec);
        return outcome;
    }
    if (outcome.failed())
        return outcome;
    return finish(SettingsFileKind::BankItem, parseBankItemLines(text, brec, comVersion));
}

SettingsReadOutcome SettingsFiles::readAccounts(BankAccounts &accounts, DateStyle dateStyle)
{
    SettingsText text;
    SettingsReadOutcome outcome = load(SettingsFileKind::Accounts, text);
    if (outcome.state == SettingsReadState::Missing) {
        // The created file is read back so the records hold it on this run too.
        if (!writeAccounts(sampleAccounts(kSettingsVersion)))
            return outcome;
        // A failed sample write returned Missing above, leaving the accounts untouched. Otherwise
        // the bytes just written, or their in-memory copy, are parsed so the records match the
        // file.
        SettingsReadOutcome reread = load(SettingsFileKind::Accounts, text);
        if (reread.state != SettingsReadState::Read)
            return reread;
        reread = finish(SettingsFileKind::Accounts, parseAccountLines(text, accounts, dateStyle));
        // A successful read-back still reports Missing, so callers can tell the file was created.
        return reread.failed() ? reread : outcome;
    }
    if (outcome.failed())
        return outcome;
    return finish(SettingsFileKind::Accounts, parseAccountLines(text, accounts, dateStyle));
}

bool SettingsFiles::write(SettingsFileKind kind, const std::vector<SettingsLine> &lines)
{
    const FileTexts &texts = fileTexts(kind);
    std::string bytes;
    EncodeFailure where;
    if (!encodeCp932Lines(textsOf(lines), bytes, &where)) {
        // where.line points at the first line that cannot be encoded; its name goes into the
        // message, nothing is written, and the bad-copy flag is left unchanged.
        m_messages.error(unencodableMessage(texts.name, lines[where.line].name.text()));
        return false;
    }
    // In memory mode the bytes are kept for load, and both the disk and the pending flag are left
    // alone.
    if (m_inMemory) {
        m_written[index(kind)] = std::move(bytes);
        return true;
    }
    const std::string target = path(kind);
    if (m_badCopyPending[index(kind)]) {
        // Keep the file that could not be read before it is replaced.
        if (fileExists(target) && !copyFileAtomic(target, target + kBadCopySuffix).ok) {
            m_messages.error(texts.writeFailure);
            return false;
        }
        // The flag clears only after the copy succeeds or when no file exists; a failed copy
        // aborts the write, so the unreadable file is not overwritten.
        m_badCopyPending[index(kind)] = false;
    }
    if (!writeFileAtomic(target, bytes).ok) {
        m_messages.error(texts.writeFailure);
        return false;
    }
    return true;
}

bool SettingsFiles::writeCom(const ComRecord &com)
{
    return write(SettingsFileKind::Com, formatComLines(com));
}

bool SettingsFiles::writeBookSettings(const BookSlots &slots)
{
    return write(SettingsFileKind::BookSettings, formatBookSettingsLines(slots));
}

bool SettingsFiles::writeBankItems(const BankItemRecord &brec)
{
    return write(SettingsFileKind::BankItem, formatBankItemLines(brec));
}

bool SettingsFiles::writeAccounts(const BankAccounts &accounts)
{
    return write(SettingsFileKind::Accounts, formatAccountLines(accounts));
}

} // namespace vz
