// Reading the four settings files from decoded lines and producing their lines, with
// the version gates of each file and the corrections made after "VoroZer.ini" is read.
// Nothing here touches the disk (see settingsfiles.h for that).
#pragma once

#include "settings/accountrecord.h"
#include "settings/booksettings.h"
#include "settings/comrecord.h"
#include "settings/settingsformat.h"

#include <vector>

namespace vz {

// Line counts of the files as written.
constexpr std::size_t kComLineCount = 128;
constexpr std::size_t kBookSlotLineCount = 27;
constexpr std::size_t kBankItemLineCount = 14;
constexpr std::size_t kAccountLineCount = 9;

// Reads "VoroZer.ini" into com, gated by its own line 8. On success the corrections
// are applied; on failure the lines before the failing one are read and the rest of
// com keeps what it held.
SettingsParseResult parseComLines(const SettingsText &text, ComRecord &com);
// The corrections made after a complete read, by the version com was read with.
void applyComCorrections(ComRecord &com);
// The 128 lines of "VoroZer.ini", with the current version on line 8.
std::vector<SettingsLine> formatComLines(const ComRecord &com);

// "NoteCom.ini", gated by the version of "VoroZer.ini".
SettingsParseResult parseBookSettingsLines(const SettingsText &text, BookSlots &slots, int comVersion);
std::vector<SettingsLine> formatBookSettingsLines(const BookSlots &slots);

// "BankItem.ini", gated by the version of "VoroZer.ini".
SettingsParseResult parseBankItemLines(const SettingsText &text, BankItemRecord &brec, int comVersion);
std::vector<SettingsLine> formatBankItemLines(const BankItemRecord &brec);

// "gKouza.txt", each record gated by its own line 7; a record without the option line
// takes dateStyle's character followed by 28 '0'.
SettingsParseResult parseAccountLines(const SettingsText &text, BankAccounts &accounts, DateStyle dateStyle);
// The 450 lines, every record with the current version.
std::vector<SettingsLine> formatAccountLines(const BankAccounts &accounts);

} // namespace vz
