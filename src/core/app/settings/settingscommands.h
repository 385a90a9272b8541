// The settings commands of the main window: 詳細設定, 簡単設定, 現金出納帳タイプの設定 and
// 項目の設定. Each runs its dialog over a model (settings/*.h) and, on OK, applies the
// settings to the open book as one edit; Cancel leaves settings, book and files as they were.
#pragma once

#include "settings/comrecord.h"

#include <array>
#include <string>

namespace vz {

class Session;

namespace settings_text {
inline constexpr const char *kAskDropFractions = "小数点以下の金額があります。小数点を使わない設定にすると小"
                                                 "数点以下が表示されなくなります。よろしいですか？";
} // namespace settings_text

// 詳細設定, opened at a page ("InitSheet1", "PrintSheet", "FontSheet", "InpSheet",
// "PaperSheet"; the first page for anything else).
bool openDetailedSettings(Session &s, const std::string &page = {});
bool openQuickSettings(Session &s);
bool openBookType(Session &s);
bool openColumnNames(Session &s);

// What OK of 詳細設定 does to the open book: the new settings taken, then dates, decimals,
// titles, the carry marker and the recalculations they need, as one edit.
void applyDetailedSettings(Session &s, ComRecord settings, const std::array<std::string, 15> &titles,
                           int newEraBaseYear);

// The visible columns of the ledger (0..14) under settings.
std::array<bool, 15> visibleColumns(const ComRecord &com);

} // namespace vz
