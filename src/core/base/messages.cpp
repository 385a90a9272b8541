/*
 * Formats message requests for display: the window caption, the one-line form the batch tool
 * prints, and the result a window's preselected button gives. It also builds the single message
 * that reports a fault found on many rows.
 */
#include "base/messages.h"

namespace vz {

const char *messageCaption(const MessageRequest &request)
{
    if (request.defaultButton == Def::OkWithCheckBox)
        return "ダイアログ";
    switch (request.kind) {
    case MsgKind::Warning:
        return "警告";
    case MsgKind::Error:
        return "エラー";
    case MsgKind::Information:
        return "情報";
    case MsgKind::Confirmation:
        return "確認";
    }
    return "情報";
}

std::string messageLine(const MessageRequest &request)
{
    std::string text = request.text;
    for (char &c : text)
        if (c == '\r')
            c = '\n';
    return std::string(messageCaption(request)) + ": " + text;
}

// A set holding Yes treats Yes as its first button, otherwise Ok. With YesNoCancel and Def::Cancel
// the result is Res::Cancel; with OkOnly and Def::No, where No is absent, it is Res::Ok.
int preselectedResult(int buttons, int defaultButton)
{
    const int first = (buttons & Btn::Yes) ? Res::Yes : Res::Ok;
    switch (defaultButton) {
    case Def::No:
        return (buttons & Btn::No) ? Res::No : first;
    case Def::Cancel:
        return (buttons & Btn::Cancel) ? Res::Cancel : first;
    default:
        return first;
    }
}

// Rows after the tenth are only counted, through moreRowsLine. With 12 rows, the heading is
// followed by ten lines and "（ほか 2 件）".
std::string rowListMessage(const std::string &heading, const std::vector<std::string> &rows)
{
    std::string text = heading;
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i)
        text += "\r" + rows[i];
    return text + moreRowsLine(rows.size());
}

std::string moreRowsLine(std::size_t count)
{
    if (count <= kListedRows)
        return {};
    return "\r" + std::string(kMoreRowsBefore) + std::to_string(count - kListedRows) + kMoreRowsAfter;
}

} // namespace vz
