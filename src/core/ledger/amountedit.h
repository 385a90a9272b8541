// Editing amounts in the ledger: the price × quantity formula of a line, and the income and
// expense cells whose change is remembered and followed by a partial recalculation.
#pragma once

#include "base/money.h"
#include "ledger/book.h"
#include "ledger/recalc.h"

#include <cstdint>
#include <optional>

namespace vz {

class Messages;

namespace amountedit_text {
// Division by a quantity of 0 in the price × quantity formula.
inline constexpr const char *kQuantityZero = "数量が０のため割り算ができません。数量を確認して下さい。";
} // namespace amountedit_text

// Operators of the formula (quantityOperator).
namespace formula_op {
constexpr std::uint8_t Multiply = 0, Divide = 1, Add = 2, Subtract = 3;
}

enum class FormulaError { None, DivideByZero, Overflow, UnknownOperator };

struct FormulaValue {
    Money value;
    FormulaError error = FormulaError::None;
};

// Price (op) quantity, rounded to 1/10000 yen, halves to even. Division is the real quotient.
FormulaValue quantityFormula(Money price, Money quantity, std::uint8_t quantityOperator);

// The formula runs on Enter or Tab when QuantityCalc is '1' or the cursor is in the price or
// quantity column.
bool quantityFormulaApplies(char quantityCalc, int column);

enum class FormulaOutcome {
    NotFilled, // price or quantity empty, or an unknown operator: nothing happens
    Written,   // the result was written and the recalculation ran
    Refused,   // division by a quantity of 0: the message was shown, nothing changed
    Failed,    // an amount out of range or an overflow: the row's failure message, nothing changed
};

struct FormulaResult {
    FormulaOutcome outcome = FormulaOutcome::NotFilled;
    int column = 0; // where the result went
    Money value;
    RecalcResult recalc;
};

// The formula for `row`: written to the income column when quantityResultColumn is 1, else to the
// expense column, then a partial recalculation from that row (ctx gives the rest).
FormulaResult applyQuantityFormula(Book &book, int row, std::uint8_t quantityOperator,
                                   std::uint8_t quantityResultColumn, const RecalcContext &ctx,
                                   Messages &messages);

// Remembers the income or expense cell the cursor is in, so that leaving it knows the change.
class AmountEditTracker {
public:
    // The cursor entered (row, column); only income and expense cells are remembered.
    void enter(const Book &book, int row, int column);
    // The cursor leaves the remembered cell (Enter, Tab or a click elsewhere). With InputMode
    // '1' the cell is reformatted for its column first. incomeChange or expenseChange becomes the
    // new value minus the remembered one; a non-zero income in row 1 becomes row 1's balance too;
    // then a partial recalculation runs from the row. nullopt when no amount cell was remembered.
    std::optional<RecalcResult> leave(Book &book, const RecalcContext &ctx, char inputMode,
                                      Messages &messages);
    // Forgets the cell (the book was replaced, rows moved).
    void reset() { m_active = false; }
    // Whether (row, column) is the cell remembered now.
    bool isOn(int row, int column) const { return m_active && m_row == row && m_column == column; }

    Money incomeChange() const { return m_incomeChange; }
    Money expenseChange() const { return m_expenseChange; }

private:
    bool m_active = false;
    int m_row = 0, m_column = 0;
    Money m_value;
    Money m_incomeChange, m_expenseChange;
};

// Enter or Tab in a cell: in row 1's balance cell (the opening balance) a partial
// recalculation runs. nullopt for any other cell.
std::optional<RecalcResult> confirmOpeningBalance(Book &book, int row, int column, const RecalcContext &ctx,
                                                  Messages &messages);

} // namespace vz
