// The Qt table model over a grid's cell store. Row 0 of the store (titles) is the view's
// horizontal header and column 0 (line numbers) its vertical header, so view cell (r, c)
// is store cell (r + 1, c + 1) and Cells[c][r] keeps the store's numbering.
// The header shows a title without the leading blanks that centre it, centred.
#pragma once

#include "grid/cellstore.h"
#include "grid/columnrules.h"

#include <QAbstractTableModel>

#include <functional>

namespace vz::ui {

class EditableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    EditableGridModel(CellStore &store, const ColumnRules &rules, QObject *parent = nullptr);

    CellStore &store() const { return *m_store; }
    // A different table: the view is reset.
    void setStore(CellStore &store);
    // Cells may be edited with Qt's ordinary editor (string-grid mode).
    void setEditable(bool editable) { m_editable = editable; }

    // Tells the view that store cells changed without going through the model.
    void cellChanged(int row, int col);
    void resetCells();

    static int storeRow(const QModelIndex &index) { return index.row() + 1; }
    static int storeCol(const QModelIndex &index) { return index.column() + 1; }
    QModelIndex indexAt(int row, int col) const { return index(row - 1, col - 1); }

    // Optional background of a cell (col, row in store numbering; row or col 0 for headers).
    std::function<QVariant(int row, int col)> cellBackground;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A cell was changed through Qt's editor.
    void cellEdited(int row, int col);
    // Qt's editor gave a numeric cell a text that is not a number it takes; the cell is kept.
    void refused();

private:
    CellStore *m_store;
    const ColumnRules &m_rules;
    bool m_editable = false;
};

} // namespace vz::ui
