/*
 * Keeps the four-entry file history in the common settings. It reorders the entries when a cash
 * book is remembered, builds the menu captions, opens an entry after the unsaved-changes question,
 * and clears the list, then writes the settings file.
 */
#include "app/session/history.h"

#include "app/session/session.h"
#include "io/encoding.h"
#include "io/paths.h"

#include <vector>

namespace vz {

void rememberInHistory(FileHistory &entries, const std::string &path)
{
    if (path.empty())
        return;
    // `kept` starts with the path and takes the other non-empty, different entries until it is
    // full. For example, {A,B,C,D} with C gives {C,A,B,D}, and with E gives {E,A,B,C}.
    std::vector<std::string> kept{path};
    for (const std::string &entry : entries)
        if (!entry.empty() && entry != path && kept.size() < entries.size())
            kept.push_back(entry);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = i < kept.size() ? kept[i] : std::string();
}

std::string historyCaption(const std::string &path)
{
    std::string head;
    std::size_t pos = 0;
    // Steps by code point, not byte, so a multibyte character is never cut. ".../" is appended
    // even when the path is 12 characters or shorter.
    for (int n = 0; n < 12 && pos < path.size(); ++n) {
        const std::size_t start = pos;
        nextCodePoint(path, pos);
        head.append(path, start, pos - start);
    }
    return head + ".../" + fileNameOf(path);
}

std::string historyMenuCaption(const ComRecord &com, int index)
{
    if (index < 0 || index >= static_cast<int>(com.fileHistory.size()))
        return {};
    const std::string &path = com.fileHistory[static_cast<std::size_t>(index)];
    return path.empty() ? std::string() : historyCaption(path);
}

bool historyIsEmpty(const ComRecord &com)
{
    for (const std::string &entry : com.fileHistory)
        if (!entry.empty())
            return false;
    return true;
}

void noteBookInHistory(Session &s, const std::string &path)
{
    if (!s.document().file().deposit)
        rememberInHistory(s.com().fileHistory, path);
}

bool openHistoryEntry(Session &s, int index)
{
    if (s.document().file().deposit) {
        s.messages().warning(history_text::kDepositBook);
        return false;
    }
    if (index < 0 || index >= static_cast<int>(s.com().fileHistory.size()))
        return false;
    // This is a copy, because noteBookInHistory below rewrites the entries a reference would point
    // into.
    const std::string path = s.com().fileHistory[static_cast<std::size_t>(index)];
    if (path.empty())
        return false;
    if (!s.offerSave(Def::No))
        return false;
    const bool read = s.loadBook(LoadSender::History, false, path);
    if (read)
        noteBookInHistory(s, path);
    return read;
}

bool clearHistory(Session &s)
{
    ComRecord &c = s.com();
    if (historyIsEmpty(c)) {
        s.messages().information(history_text::kNoHistory);
        return false;
    }
    if (s.messages().show(history_text::kAskClear, MsgKind::Confirmation, Btn::YesNo, Def::No) != Res::Yes)
        return false;
    c.fileHistory.fill(std::string());
    if (SettingsFiles *files = s.settingsFiles()) {
        // The settings are written from a copy whose MonthDayOnly is the start-up value, so the
        // open book's own setting never reaches the file.
        ComRecord written = c;
        written.setMonthDayOnly(s.start.startMonthDayOnly);
        files->writeCom(written);
    }
    return true;
}

} // namespace vz
