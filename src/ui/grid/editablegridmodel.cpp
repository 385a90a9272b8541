// The Qt table model over a grid's cell store.
#include "ui/grid/editablegridmodel.h"

#include "base/money.h"
#include "base/text.h"
#include "grid/numtext.h"
#include "ui/base/qtmeasurer.h"

namespace vz::ui {

// The model keeps a reference to the grid's rules, so those rules must live as long as the model.
// The store is held by pointer so that setStore can swap it.
EditableGridModel::EditableGridModel(CellStore &store, const ColumnRules &rules, QObject *parent)
    : QAbstractTableModel(parent), m_store(&store), m_rules(rules)
{
}

void EditableGridModel::setStore(CellStore &store)
{
    // The reset brackets the pointer swap, so views drop every index and count taken from the old
    // store before they read the new one.
    beginResetModel();
    m_store = &store;
    endResetModel();
}

void EditableGridModel::resetCells()
{
    // An empty reset pair is enough here. Counts and text are always read from the store on
    // demand, so the view simply asks again after the store changed elsewhere.
    beginResetModel();
    endResetModel();
}

void EditableGridModel::cellChanged(int row, int col)
{
    // Store row 0 is the horizontal header at section col - 1, and store column 0 is the vertical
    // header at section row - 1. For example, title cell (0, 3) refreshes header section 2. Cell
    // (0, 0) matches no branch and signals nothing.
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && col > 0) {
        const QModelIndex i = indexAt(row, col);
        // Both roles are named because data() returns the same store text for display and for
        // editing.
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

int EditableGridModel::rowCount(const QModelIndex &parent) const
{
    // Store row 0 is the header, so a store of 16 rows gives 15 view rows. An empty store gives 0
    // rather than -1. A valid parent gives 0 because the table is flat.
    return parent.isValid() ? 0 : std::max(m_store->rowCount() - 1, 0);
}

int EditableGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(m_store->colCount() - 1, 0);
}

QVariant EditableGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The view index is shifted to store numbering: view (0, 0) reads store cell (1, 1).
    const int col = storeCol(index), row = storeRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return qs(m_store->cell(row, col));
    case Qt::TextAlignmentRole:
        // Numeric columns are right-aligned and all other columns left-aligned, always centred
        // vertically.
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (m_rules.isNumeric(col) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        // When no hook is set, an empty QVariant leaves the view's default background.
        return cellBackground ? cellBackground(row, col) : QVariant();
    default:
        return {};
    }
}

QVariant EditableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal section s is title cell (0, s + 1), and vertical section s is line-number cell (s
    // + 1, 0).
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    switch (role) {
    case Qt::DisplayRole: {
        // Titles arrive centred with leading blanks for the grid's font; the blanks are drawn
        // in whatever font the title's script falls back to, so the header centres instead.
        const QString text = qs(m_store->cell(row, col));
        if (orientation == Qt::Vertical)
            return text;
        // Leading blanks are counted and cut, so "   Date" becomes "Date". A title made only of
        // blanks comes back empty.
        qsizetype blanks = 0;
        while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
            ++blanks;
        return text.mid(blanks);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (orientation == Qt::Horizontal ? Qt::AlignHCenter : Qt::AlignRight));
    case Qt::BackgroundRole:
        // The background hook is asked with row 0 for titles and column 0 for line numbers.
        return cellBackground ? cellBackground(row, col) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells are flagged editable only while setEditable(true) is in force. Otherwise Qt's editor
    // cannot open.
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditableGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes are taken, and only while the model is editable.
    if (!index.isValid() || role != Qt::EditRole || !m_editable)
        return false;
    const int col = storeCol(index), row = storeRow(index);
    std::string text = u8(value.toString());
    // For numeric columns, the stored text is the folded, trimmed, separator-free form, not what
    // was typed.
    if (m_rules.isNumeric(col)) {
        // An amount typed through the input method arrives in full-width forms; it is stored
        // as the number it is, or not at all.
        text = stripSeparators(trimSpaces(foldNumberText(text)));
        const MoneyRead read = parseMoney(text).status;
        // A text that is not a number, is out of range, or starts with '-' in a column without
        // minus is refused. The cell keeps its old text and refused() tells the owner.
        if (read == MoneyRead::NotANumber || read == MoneyRead::OutOfRange ||
            (!m_rules.allowsMinus(col) && text.starts_with('-'))) {
            emit refused();
            return false;
        }
    }
    // An unchanged text counts as success but emits nothing, so an edit that changes nothing does
    // not raise cellEdited.
    if (m_store->cell(row, col) == text)
        return true;
    m_store->setCell(row, col, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // cellEdited carries store numbering, unlike dataChanged, which carries the view index.
    emit cellEdited(row, col);
    return true;
}

} // namespace vz::ui
