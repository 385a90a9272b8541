// The settings files on disk: reading them into their records with the failure
// messages, creating missing files with their defaults, and writing them atomically.
// A file that failed to read is copied to "<name>.bad" before it is first rewritten.
#pragma once

#include "base/messages.h"
#include "settings/accountrecord.h"
#include "settings/booksettings.h"
#include "settings/comrecord.h"
#include "settings/settingsformat.h"

#include <array>
#include <optional>
#include <string>

namespace vz {

enum class SettingsFileKind { Com = 0, BookSettings, BankItem, Accounts };

constexpr const char *kComFileName = "VoroZer.ini";
constexpr const char *kBookSettingsFileName = "NoteCom.ini";
constexpr const char *kBankItemFileName = "BankItem.ini";
constexpr const char *kAccountsFileName = "gKouza.txt";
constexpr const char *kBadCopySuffix = ".bad";

const char *settingsFileName(SettingsFileKind kind);

enum class SettingsReadState {
    Read,    // read completely
    Missing, // the file did not exist; the records got their defaults and the file was written
    Failed,  // the read stopped at a failure (shown to the user)
};

struct SettingsReadOutcome {
    SettingsReadState state = SettingsReadState::Read;
    SettingsParseResult failure; // where and why, when Failed
    bool failed() const { return state == SettingsReadState::Failed; }
};

class SettingsFiles {
public:
    SettingsFiles(std::string dataFolder, Messages &messages);

    const std::string &dataFolder() const { return m_dataFolder; }
    std::string path(SettingsFileKind kind) const;

    // Reads "VoroZer.ini"; when missing com becomes the defaults and is written.
    SettingsReadOutcome readCom(ComRecord &com, const MachineDefaults &machine);
    // Reads "NoteCom.ini" with the version of "VoroZer.ini"; when missing the slots
    // become the defaults and are written.
    SettingsReadOutcome readBookSettings(BookSlots &slots, int comVersion, const MachineDefaults &machine);
    // Reads "BankItem.ini" with the version of "VoroZer.ini"; when missing brec becomes
    // the defaults and is written.
    SettingsReadOutcome readBankItems(BankItemRecord &brec, int comVersion);
    // Reads "gKouza.txt"; when missing the sample accounts are written and read back.
    // dateStyle completes records written before account options existed.
    SettingsReadOutcome readAccounts(BankAccounts &accounts, DateStyle dateStyle);

    // Each write shows the file's message and returns false on failure; nothing is
    // written when a value cannot be stored in the file's encoding.
    bool writeCom(const ComRecord &com);
    bool writeBookSettings(const BookSlots &slots);
    bool writeBankItems(const BankItemRecord &brec);
    bool writeAccounts(const BankAccounts &accounts);

    // Reading only: what would be written (defaults for missing files, upgrades) is kept in
    // memory and read back from there, so the records are those a start would hold while
    // the data folder stays exactly as it was.
    void keepWritesInMemory() { m_inMemory = true; }

    // True while a file that failed to read still waits for its ".bad" copy.
    bool badCopyPending(SettingsFileKind kind) const { return m_badCopyPending[index(kind)]; }

private:
    static std::size_t index(SettingsFileKind kind) { return static_cast<std::size_t>(kind); }
    // Reads the file's bytes; Missing or Failed (unreadable) come back without parsing.
    SettingsReadOutcome load(SettingsFileKind kind, SettingsText &text);
    SettingsReadOutcome finish(SettingsFileKind kind, const SettingsParseResult &parse);
    bool write(SettingsFileKind kind, const std::vector<SettingsLine> &lines);

    std::string m_dataFolder;
    Messages &m_messages;
    std::array<bool, 4> m_badCopyPending{};
    bool m_inMemory = false;
    std::array<std::optional<std::string>, 4> m_written{}; // the bytes kept in memory
};

} // namespace vz
