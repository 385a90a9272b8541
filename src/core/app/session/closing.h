// The closing sequence of the main window (終了, the window's close button and the
// commands that end the run): the sibling-edition check, the unsaved-changes question,
// the untested-printer reminder and the settings saved at exit.
#pragma once

namespace vz {

class Session;

namespace closing_text {
inline constexpr const char *kSiblingBook =
    "このファイルは「zudidOR」で作られたものです。必ず保存後に終了して下さい。";
inline constexpr const char *kPrintUntested =
    "印刷テストが済んでいません。納得いく印刷ができるかどうか早急にプリントして下さい。";
} // namespace closing_text

enum class CloseMode {
    // The whole sequence, with its question.
    Ask,
    // The user already chose to end without saving the book (最新版のダウンロード): the
    // sequence goes on as after the answer No.
    DiscardBook,
    // Nothing is asked or written (the settings file was just deleted); only the printer
    // reminder is shown.
    Silent,
    // Nothing is asked, shown or written: a restore has replaced the data and its own last
    // message said that the program ends.
    AfterRestore,
};

// Runs the closing sequence; returns whether the window may close. When it may, the
// session is marked closing, so the window's own close event accepts without asking again.
bool queryClose(Session &s, CloseMode mode = CloseMode::Ask);
// Ends the run from a command: the closing sequence, then the main window closes when it
// allows. Returns whether the window closes.
bool endRun(Session &s, CloseMode mode = CloseMode::Ask);

} // namespace vz
