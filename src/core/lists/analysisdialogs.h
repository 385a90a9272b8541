// What the sorting, summary and replace commands ask through the user interface: the
// file-selection dialog of the combined commands, the search-text dialog, the choice of a
// subject or description, and the answers a script queues for them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

// The file-selection dialog ("ファイル選択ダイアログ"): the account names to choose from
// (several may be chosen) and whether its check box "銀行間だけでの並べ替え" is offered.
struct FileSelectionRequest {
    static constexpr const char *kCaption = "ファイル選択ダイアログ";
    static constexpr const char *kDepositOnlyCaption = "銀行間だけでの並べ替え";
    static constexpr int kHelpTopic = 10057;
    std::vector<std::string> names;
    bool offersDepositOnly = true;
};
struct FileSelectionAnswer {
    std::vector<int> chosen;  // indices into names, in list order
    bool depositOnly = false; // 銀行間だけでの並べ替え ticked
};

// The search-text dialog of 摘要検索集計 ("摘要検索").
struct SearchTextRequest {
    static constexpr const char *kCaption = "摘要検索";
    static constexpr const char *kPrompt = "検索したい文字を入力して下さい。";
    std::string text; // what the box starts with
};

// The choice of one subject or description for 科目別集計 and 摘要別集計.
struct ListChoiceRequest {
    std::string caption;
    std::vector<std::string> items;
    int current = 0; // the item selected when the list opens
};

// The two boxes of the date-range dialog as typed.
struct DateRangeAnswer {
    std::string first, second;
};

// An answer a script queues for the search-text and replace dialogs.
struct ScriptedSearch {
    std::string text;
    std::optional<std::string> replacement; // nullopt: the box keeps what it shows
    std::optional<bool> fromTop;            // nullopt: the radio group keeps its choice
};

} // namespace vz
