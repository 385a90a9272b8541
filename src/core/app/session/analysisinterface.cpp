// The default user interface's answers to the dialogs of sorting, summaries, search and
// replace: what a script queued, in order, one answer per dialog shown.
#include "app/session/userinterface.h"

#include <algorithm>

namespace vz {

namespace {

template <class T> std::optional<T> takeAnswer(std::deque<std::optional<T>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer;
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

std::optional<FileSelectionAnswer>
DefaultUserInterface::chooseDepositBooks(const FileSelectionRequest &request)
{
    lastDialogCaption = FileSelectionRequest::kCaption;
    std::optional<FileSelectionAnswer> answer = takeAnswer(fileSelections);
    if (answer) {
        // Rows beyond the list are not there to choose; the list's order counts.
        std::erase_if(answer->chosen,
                      [&](int i) { return i < 0 || i >= static_cast<int>(request.names.size()); });
        std::sort(answer->chosen.begin(), answer->chosen.end());
        answer->chosen.erase(std::unique(answer->chosen.begin(), answer->chosen.end()), answer->chosen.end());
        if (!request.offersDepositOnly)
            answer->depositOnly = false;
    }
    return answer;
}

std::optional<DateRangeAnswer> DefaultUserInterface::askDateRange(const DateRangeDialogModel &model)
{
    lastDialogCaption = DateRangeDialogModel::kCaption;
    while (std::optional<DateRangeAnswer> answer = takeAnswer(dateRanges)) {
        const std::string message = model.check(answer->first, answer->second);
        if (message.empty())
            return answer;
        messages().warning(message);
    }
    return std::nullopt;
}

std::optional<std::string> DefaultUserInterface::askSearchText(const SearchTextRequest &request)
{
    (void)request;
    lastDialogCaption = SearchTextRequest::kCaption;
    std::optional<ScriptedSearch> answer = takeAnswer(searches);
    if (!answer)
        return std::nullopt;
    return answer->text;
}

std::optional<int> DefaultUserInterface::chooseListItem(const ListChoiceRequest &request)
{
    lastDialogCaption = request.caption;
    // The script's "choose N" answers pickers and this choice alike (rows from 1).
    std::optional<int> answer;
    if (!choices.empty()) {
        answer = takeAnswer(choices);
    } else if (!pickerAnswers.empty()) {
        answer = pickerAnswers.front();
        pickerAnswers.pop_front();
        // Row 0 ("choose ok") takes the item the list opens with.
        if (answer)
            *answer = *answer == 0 ? request.current : *answer - 1;
    }
    if (answer && (*answer < 0 || *answer >= static_cast<int>(request.items.size())))
        return std::nullopt;
    return answer;
}

bool DefaultUserInterface::askReplace(ReplaceDialogModel &model)
{
    lastDialogCaption = model.caption();
    while (std::optional<ScriptedSearch> answer = takeAnswer(searches)) {
        model.searchText = answer->text;
        if (answer->replacement)
            model.replacementText = *answer->replacement;
        if (answer->fromTop)
            model.fromTop = *answer->fromTop;
        if (model.accept(messages()))
            return true;
    }
    return false;
}

void DefaultUserInterface::markFoundCell(int row, int column)
{
    foundCells.emplace_back(row, column);
}

} // namespace vz
