// Editing amounts in the ledger.
#include "ledger/amountedit.h"

#include "base/messages.h"
#include "grid/numtext.h"

#include <string>

namespace vz {

namespace {

// True for empty text too.
bool isBlankCell(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Works on a copy of ctx with the partial flag set, grouping off and the current row set, so the
// recalculation starts from row.
RecalcResult partialRun(Book &book, int row, const RecalcContext &ctx, Messages &messages)
{
    RecalcContext partial = ctx;
    partial.partial = true;
    partial.grouping = false;
    partial.currentRow = row;
    return recalculate(book, partial, messages);
}

void showRowFailure(int row, Messages &messages)
{
    messages.error(std::to_string(row) + recalc_text::kRowFailed);
}

} // namespace

// Division by zero is refused before dividing. A Money operation that gives no value is reported
// as Overflow. For price 1200 and quantity 3, Multiply gives 3600 and Divide gives 400.
FormulaValue quantityFormula(Money price, Money quantity, std::uint8_t quantityOperator)
{
    std::optional<Money> v;
    switch (quantityOperator) {
    case formula_op::Multiply:
        v = mulMoney(price, quantity);
        break;
    case formula_op::Divide:
        if (quantity.isZero())
            return {Money(), FormulaError::DivideByZero};
        v = divMoney(price, quantity);
        break;
    case formula_op::Add:
        v = addMoney(price, quantity);
        break;
    case formula_op::Subtract:
        v = subMoney(price, quantity);
        break;
    default:
        return {Money(), FormulaError::UnknownOperator};
    }
    if (!v)
        return {Money(), FormulaError::Overflow};
    return {*v, FormulaError::None};
}

bool quantityFormulaApplies(char quantityCalc, int column)
{
    // With QuantityCalc '1' the column does not matter.
    return quantityCalc == '1' || column == col::Price || column == col::Quantity;
}

FormulaResult applyQuantityFormula(Book &book, int row, std::uint8_t quantityOperator,
                                   std::uint8_t quantityResultColumn, const RecalcContext &ctx,
                                   Messages &messages)
{
    FormulaResult result;
    // Rows outside 1..maxl and blank cells give NotFilled, with no message.
    if (row < 1 || row > book.maxl())
        return result;
    const std::string_view priceText = book.at(row, col::Price);
    const std::string_view quantityText = book.at(row, col::Quantity);
    if (isBlankCell(priceText) || isBlankCell(quantityText))
        return result;
    const MoneyParse price = parseMoney(priceText);
    const MoneyParse quantity = parseMoney(quantityText);
    // Only OutOfRange stops here; any other parse status goes on with the parsed value.
    if (price.status == MoneyRead::OutOfRange || quantity.status == MoneyRead::OutOfRange) {
        showRowFailure(row, messages);
        result.outcome = FormulaOutcome::Failed;
        return result;
    }
    const FormulaValue value = quantityFormula(price.value, quantity.value, quantityOperator);
    switch (value.error) {
    case FormulaError::None:
        break;
    // An unknown operator gives no message and leaves the outcome at NotFilled.
    case FormulaError::UnknownOperator:
        return result;
    case FormulaError::DivideByZero:
        messages.warning(amountedit_text::kQuantityZero);
        result.outcome = FormulaOutcome::Refused;
        return result;
    case FormulaError::Overflow:
        showRowFailure(row, messages);
        result.outcome = FormulaOutcome::Failed;
        return result;
    }
    // Any value other than 1 sends the result to the expense column.
    result.column = quantityResultColumn == 1 ? col::Income : col::Expense;
    result.value = value.value;
    writeAmount(book, row, result.column, ctx.rules, value.value);
    result.outcome = FormulaOutcome::Written;
    result.recalc = partialRun(book, row, ctx, messages);
    return result;
}

void AmountEditTracker::enter(const Book &book, int row, int column)
{
    // Entering any other cell forgets the cell remembered before, so a later leave returns
    // nullopt.
    m_active = row >= 1 && row <= book.maxl() && (column == col::Income || column == col::Expense);
    if (!m_active)
        return;
    m_row = row;
    m_column = column;
    m_value = parseMoney(book.at(row, column)).value;
}

std::optional<RecalcResult> AmountEditTracker::leave(Book &book, const RecalcContext &ctx, char inputMode,
                                                     Messages &messages)
{
    // A remembered row that now lies past maxl, because rows were removed after enter, changes
    // nothing.
    if (!m_active || m_row > book.maxl())
        return std::nullopt;
    // Reformatting before the run: the balances must come from the amount the cell shows.
    if (inputMode == '1') {
        bool err = false;
        std::string shown = formatForColumn(ctx.rules, m_column, stripSeparators(book.at(m_row, m_column)),
                                            ctx.rules.groupsThousands(m_column), err);
        // When formatting fails, the cell keeps the text as typed.
        if (!err)
            book.set(m_row, m_column, shown);
    }
    const Money value = parseMoney(book.at(m_row, m_column)).value;
    // A difference that overflows counts as no change.
    const Money change = subMoney(value, m_value).value_or(Money());
    (m_column == col::Income ? m_incomeChange : m_expenseChange) = change;
    // The tracker stays active. A second leave without a new enter measures from this value, so
    // its change is 0.
    m_value = value;
    if (m_row == 1 && m_column == col::Income && !value.isZero())
        writeAmount(book, 1, col::Balance, ctx.rules, value);
    return partialRun(book, m_row, ctx, messages);
}

std::optional<RecalcResult> confirmOpeningBalance(Book &book, int row, int column, const RecalcContext &ctx,
                                                  Messages &messages)
{
    // Only row 1's balance cell, and only when the book has a row 1.
    if (row != 1 || column != col::Balance || book.maxl() < 1)
        return std::nullopt;
    return partialRun(book, 1, ctx, messages);
}

} // namespace vz
