// The Qt user interface's dialogs of sorting, summaries, search and replace.
#include "ui/app/qtuserinterface.h"
#include "ui/lists/analysisdialogs.h"

namespace vz::ui {

// Runs the file selection dialog modally and returns its answer, or nullopt when the user cancels.
// The dialog's help requests go to the messages' openHelp.
std::optional<FileSelectionAnswer> QtUserInterface::chooseDepositBooks(const FileSelectionRequest &request)
{
    FileSelectionDialog dialog(request, m_window);
    dialog.openHelp = m_messages.openHelp;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

std::optional<DateRangeAnswer> QtUserInterface::askDateRange(const DateRangeDialogModel &model)
{
    DateRangeDialog dialog(model, m_messages, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

// When the editor has selected text, that text replaces the request's text in the box.
// selectedEditorText is called twice, so it is first checked for being set.
std::optional<std::string> QtUserInterface::askSearchText(const SearchTextRequest &request)
{
    SearchTextRequest shown = request;
    if (selectedEditorText && !selectedEditorText().empty())
        shown.text = selectedEditorText();
    SearchTextDialog dialog(shown, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

// A negative chosen() after OK counts as no choice, the same as a cancel.
std::optional<int> QtUserInterface::chooseListItem(const ListChoiceRequest &request)
{
    ListChoiceDialog dialog(request, m_window);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0)
        return std::nullopt;
    return dialog.chosen();
}

// The dialog writes into the model itself, so the result only tells whether it closed with OK. The
// editor's selection seeds the search text only when the model takes selected text.
bool QtUserInterface::askReplace(ReplaceDialogModel &model)
{
    if (model.takesSelectedText() && selectedEditorText && !selectedEditorText().empty())
        model.searchText = selectedEditorText();
    ReplaceDialog dialog(model, m_messages, m_window);
    dialog.openHelp = m_messages.openHelp;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vz::ui
