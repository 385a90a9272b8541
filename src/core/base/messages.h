// The one path through which every command reports to the user: a message with a
// kind, a set of buttons and a preselected button, answered by the pressed button.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vz {

enum class MsgKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Button set bits.
namespace Btn {
constexpr int Yes = 1, No = 2, Ok = 4, Cancel = 8, Ignore = 64, All = 128, Help = 1024;
constexpr int OkOnly = Ok, YesNoCancel = Yes | No | Cancel, OkCancel = Ok | Cancel, YesNo = Yes | No,
              YesNoCancelAll = Yes | No | Cancel | All;
} // namespace Btn

// Results of the buttons.
namespace Res {
constexpr int Ok = 1, Cancel = 2, Ignore = 5, Yes = 6, No = 7, All = 12;
}

// Preselected (default) button values.
namespace Def {
constexpr int Yes = 0, No = 1, Ok = 2, Cancel = 3, OkWithCheckBox = 12, None = 11;
}

struct MessageRequest {
    std::string text; // lines separated by CR
    MsgKind kind = MsgKind::Information;
    int buttons = Btn::Ok;
    int defaultButton = Def::Ok;
};

struct MessageAnswer {
    int result = Res::Ok;
    bool checked = false; // the "今後、このメッセージは表示しない" box (default 12)
};

// Caption of the window for a request: by kind, or "ダイアログ" for default 12.
const char *messageCaption(const MessageRequest &request);
// "<caption>: <text>" with each CR as a line break: how the batch tool prints a message.
std::string messageLine(const MessageRequest &request);
// Result of the button a window preselects (the first button when none is named).
int preselectedResult(int buttons, int defaultButton);

// A fault found on many rows is told in one message, never one per row: the heading (which
// names the count), then the first ten rows' texts one a line, then how many more there are.
inline constexpr std::size_t kListedRows = 10;
inline constexpr const char *kMoreRowsBefore = "（ほか ";
inline constexpr const char *kMoreRowsAfter = " 件）";
std::string rowListMessage(const std::string &heading, const std::vector<std::string> &rows);
// The last line of such a list of `count` rows: "\r（ほか N 件）" past the first ten, else empty.
std::string moreRowsLine(std::size_t count);
// The heading of duplicates found in a list: "重複が " + count + " 件あります。"
inline constexpr const char *kDuplicatesBefore = "重複が ";
inline constexpr const char *kDuplicatesAfter = " 件あります。";

class Messages {
public:
    virtual ~Messages() = default;
    virtual MessageAnswer showMessage(const MessageRequest &request) = 0;

    int show(const std::string &text, MsgKind kind, int buttons = Btn::Ok, int defaultButton = Def::Ok)
    {
        return showMessage(MessageRequest{text, kind, buttons, defaultButton}).result;
    }
    void warning(const std::string &text) { show(text, MsgKind::Warning); }
    void error(const std::string &text) { show(text, MsgKind::Error); }
    void information(const std::string &text) { show(text, MsgKind::Information); }
};

// Takes every message unseen, answered by its preselected button (a repeated run whose
// warnings the user has already had).
class QuietMessages final : public Messages {
public:
    MessageAnswer showMessage(const MessageRequest &request) override
    {
        return MessageAnswer{preselectedResult(request.buttons, request.defaultButton)};
    }
};

} // namespace vz
