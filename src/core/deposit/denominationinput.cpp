/*
 * Turns grid events into calls on the cell editor and the counter, and reports where the cursor
 * should be. Every key or button that moves the cursor or computes first calls leaveCell, so the
 * typed text is completed before the counter moves the row or acts. m_row holds the cursor's row,
 * and its column is always the counter's cursorColumn. m_closed is set only by a Close that the
 * counter allows.
 */
#include "deposit/denominationinput.h"

namespace vz {

void applyCounterGridRules(ColumnRules &rules, GridColumns *columns)
{
    rules.setNumericList(counter::kNumeric);
    rules.setSeparatorList(counter::kGrouped);
    rules.setZeroShownList(counter::kShowZero);
    if (columns)
        assignLengthList(rules, *columns, counter::kLengths);
    else
        rules.setLengthList(counter::kLengths);
}

DenominationInput::DenominationInput(DenominationCounter &counter, CellEditor &cells)
    : m_counter(counter), m_cells(cells)
{
}

// moved is the inverse of closed: once the window may close, the outcome asks for no cursor move.
DenominationInput::Outcome DenominationInput::current(EnterCause cause) const
{
    Outcome out;
    out.closed = m_closed;
    out.moved = !m_closed;
    out.row = m_row;
    out.col = column();
    out.cause = cause;
    return out;
}

DenominationInput::Outcome DenominationInput::shown() const
{
    return current(EnterCause::Program);
}

DenominationInput::Outcome DenominationInput::key(GridKey key)
{
    using K = DenominationCounter::Key;
    switch (key) {
    case GridKey::Enter:
    case GridKey::ShiftEnter:
    case GridKey::Up:
    case GridKey::ShiftUp:
    case GridKey::Down:
    case GridKey::ShiftDown:
        m_cells.leaveCell(LeaveCause::EnterKey);
        // Leaving with EnterKey completes the cell for computation before the counter picks the
        // next row from the key and the row just left.
        m_row = m_counter.key(key == GridKey::Up || key == GridKey::ShiftUp       ? K::Up
                              : key == GridKey::Down || key == GridKey::ShiftDown ? K::Down
                                                                                  : K::Enter,
                              m_row);
        return current(EnterCause::Keyboard);
    case GridKey::PageUp:
    case GridKey::PageDown:
        m_cells.keyDown(*editKeyOf(key));
        // Leaving with the Mouse cause reloads the cell without the Enter key's computation, as a
        // click would; the row is then set directly.
        m_cells.leaveCell(LeaveCause::Mouse);
        m_row = key == GridKey::PageUp ? counter::kFirstRow : counter::kLastRow;
        return current(EnterCause::Keyboard);
    case GridKey::Left:
    case GridKey::Right:
    case GridKey::Home:
    case GridKey::End:
        // The cells are numbers: the cell is loaded again and stays current.
        m_cells.keyDown(*editKeyOf(key));
        m_cells.leaveCell(LeaveCause::Mouse);
        return current(EnterCause::Program);
    case GridKey::Tab:
    case GridKey::ShiftTab:
        m_cells.leaveCell(LeaveCause::TabKey);
        return current(EnterCause::Program);
    case GridKey::Delete:
    case GridKey::BackSpace:
    case GridKey::Insert:
        m_cells.keyDown(*editKeyOf(key));
        // These keys edit inside the cell, so the cursor does not move and an empty outcome is
        // returned.
        return Outcome{};
    case GridKey::Escape:
        return command(Command::Close);
    case GridKey::ShiftLeft:
    case GridKey::ShiftRight:
    case GridKey::ShiftHome:
    case GridKey::ShiftEnd:
        return Outcome::viewSelects();
    default:
        return Outcome{};
    }
}

void DenominationInput::type(std::string_view utf8)
{
    m_cells.typeKeys(utf8);
}

bool DenominationInput::commitInputMethod(std::string_view utf8)
{
    return m_cells.inputMethodCommit(utf8);
}

void DenominationInput::preeditInputMethod(std::string_view utf8)
{
    m_cells.setPreedit(utf8);
}

DenominationInput::Outcome DenominationInput::clicked(int row, int col)
{
    // The clicked row is first mapped to a row the cursor may take. When the result is exactly the
    // clicked cell, the view is already right and nothing is asked; otherwise the outcome moves
    // the cursor to the mapped row in the cursor's column.
    m_row = DenominationCounter::clickedRow(row);
    if (row == m_row && col == column())
        return Outcome{};
    return current(EnterCause::Program);
}

void DenominationInput::cellTextChanged(int row)
{
    m_counter.cellTyped(row);
}

DenominationInput::Outcome DenominationInput::command(Command command)
{
    // The cell is left before any button acts, so the counter works with what was typed.
    m_cells.leaveCell(LeaveCause::Mouse);
    switch (command) {
    case Command::Print:
    case Command::Preview:
        m_counter.print(command == Command::Preview);
        break;
    case Command::Recalculate:
        m_counter.recalculate();
        break;
    case Command::KindEdit:
        m_counter.toggleKindEdit();
        break;
    case Command::Save:
        m_counter.save();
        break;
    case Command::Clear:
        m_counter.clearCounts();
        break;
    case Command::Close:
        m_closed = m_counter.queryClose();
        break;
    }
    return current(EnterCause::Program);
}

} // namespace vz
