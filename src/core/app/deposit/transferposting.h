// 預金への預入 and 預金からの払戻 span keystrokes: the command creates a cash line and turns
// its mode on, the user types the amount, Enter or Tab on that line posts it into the deposit
// book, and moving the cursor to another row gives the transfer up and deletes the line. The
// ledger's input asks this object first about those keys and moves. 指定行を預金へ預入 posts
// an existing income line at once.
#pragma once

#include <cstddef>
#include <string>

namespace vz {

class Session;

// The two posting modes (at most one is on).
enum class TransferMode { None, Deposit, Withdrawal };

class TransferPosting {
public:
    TransferMode mode() const { return m_mode; }
    // The created cash line's row while a mode is on.
    int row() const { return m_row; }

    // 預金への預入 or 預金からの払戻: a cash line at the cursor, waiting for its amount.
    bool start(Session &s, TransferMode mode);
    // 指定行を預金へ預入: the current income line is paid in now (a mode on ends).
    bool depositLine(Session &s);

    // Whether a mode is on and its created line is still where it was made (an undo may have
    // taken it away: then the mode ends and nothing is posted or deleted).
    bool active(Session &s);
    // Enter or Tab on `row`: on the created line the mode's posting step runs. True when the
    // key was the transfer's.
    bool enter(Session &s, int row);
    // The cursor goes to `row`: a row other than the created line's ends the mode and deletes
    // the line. Returns the row the cursor goes to afterwards (the rows below moved up).
    int leave(Session &s, int row);
    // The mode ends; the created line stays.
    void cancel() { m_mode = TransferMode::None; }

    // The posting step of a mode on the current line (what Enter or Tab on the created line
    // runs); false when nothing was posted.
    bool post(Session &s, TransferMode mode);
    bool post(Session &s) { return post(s, m_mode); }

private:
    bool postDeposit(Session &s, bool direct);
    bool postWithdrawal(Session &s);
    void deleteCreatedLine(Session &s, int row);

    TransferMode m_mode = TransferMode::None;
    int m_row = 0;               // the created cash line
    std::string m_description;   // its description when it was created
    std::size_t m_undoCount = 0; // the cash book's undo steps before it was created
};

} // namespace vz
