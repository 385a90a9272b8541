// EditableGrid: the grid in which every table is shown and edited. A QTableView over a cell
// store with per-column rules (right-aligned numbers, separators, decimals), a fixed title
// row and line-number column (the view's headers), fixed row heights, and in OwnEditor mode
// its own calculator-style in-cell editor that draws the edit text and caret itself.
#pragma once

#include "grid/celleditor.h"
#include "grid/cellstore.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"

#include <QColor>
#include <QInputMethodEvent>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

namespace vz::ui {

class EditableGridModel;
class QtTextMeasurer;

enum class GridEditorKind { OwnEditor, QtEditor };

class EditableGrid : public QTableView {
    Q_OBJECT
public:
    // The grid shows `store`, which must outlive it (or be replaced with setStore).
    explicit EditableGrid(CellStore &store, QWidget *parent = nullptr);
    ~EditableGrid() override;

    // Cells in the store's numbering: row 0 titles, column 0 line numbers.
    CellStore &store() const;
    void setStore(CellStore &store);
    QString cellText(int row, int col) const;
    // Writes a cell, redraws it and reloads the editor when it is the current cell.
    void setCellText(int row, int col, const QString &text);
    // After the store changed behind the grid's back (rows added, a book loaded).
    void resetCells();
    int columnCount() const;
    int rowCount() const;
    // The current cell (store numbering); -1 when there is none.
    int currentColumn() const;
    int currentRow() const;
    void setCurrent(int row, int col, EnterCause enterCause = EnterCause::Program);

    // Column rules and widths. Assigning lengthList fits the widths to it. After changing
    // the tables of rules() directly (the decimals table), call rulesChanged().
    ColumnRules &rules() { return m_rules; }
    void rulesChanged();
    GridColumns &columns() { return m_columns; }
    CellEditor &editor() { return m_editor; }
    void setLengthList(const QString &list);
    void setDecimalsList(const QString &list);
    void setNumericList(const QString &list);
    void setMinusList(const QString &list);
    void setSeparatorList(const QString &list);
    void setZeroShownList(const QString &list);
    // -1 hides a column; column 0 is the line-number column.
    int storeColumnWidth(int col) const { return m_columns.width(col); }
    void setStoreColumnWidth(int col, int width) { m_columns.setWidth(col, width); }
    // Fixed height of every row and of the title row.
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;
    void setTitleRowVisible(bool visible);
    // Screen pixels per inch for the right margin (96 until set).
    void setPerInch(int perInch) { m_columns.setPerInch(perInch); }

    QString formatForColumn(int col, const QString &text, bool withSeparators, bool *error = nullptr) const;
    static QString stripSeparators(const QString &text);
    QString centredTitle(int col, const QString &title) const;
    int changeWidthSize(int col);

    GridEditorKind editorKind() const { return m_mode; }
    void setEditorKind(GridEditorKind mode);
    bool selectsAllOnEntry() const { return m_editor.selectsAllOnEntry(); }
    void setSelectsAllOnEntry(bool on);
    bool keepsCaretPosition() const { return m_editor.keepsCaretPosition; }
    void setKeepsCaretPosition(bool on) { m_editor.keepsCaretPosition = on; }
    bool insertMode() const { return m_editor.insertMode(); }
    bool isModified() const { return m_editor.isModified(); }
    QString shownText() const;
    // Background of the current cell without a selection; white means the grid's colour.
    QColor currentCellColor = Qt::white;
    // Input method per column (on for every column until switched off).
    void setColumnInputMethod(int col, bool enabled);

    void clearCell();
    void reloadCell();
    // Redraws the current cell (the caret hides itself while the cell is out of view).
    void repaintCurrentCell();
    // The clipboard's text into the current cell; beeps when a number cell cannot take it.
    void pasteFromClipboard();
    // The selected edit text (or the whole cell) to the clipboard.
    void copyToClipboard();

    // The owner's key handler, run before anything of the grid's own (the editor has not
    // seen the key yet, Enter and Tab included); returns true to consume the key.
    std::function<bool(QKeyEvent *)> keyHook;
    // Text committed by the input method goes to the owner first; true when it took it.
    std::function<bool(const QString &)> commitHook;
    // Replaces the system beep (tests count beeps with it).
    std::function<void()> beepHook;
    // Optional background per cell (store numbering), e.g. grey line numbers at page ends.
    void setCellBackground(std::function<QVariant(int row, int col)> background);
    // A cell shown in `color` whatever its state, also while it is current or being edited
    // (the found cell of the replace commands); row 0 clears the mark.
    void setMarkedCell(int row, int col, const QColor &color);

    // Painting of cells, used by the grid's delegate.
    bool paintsEditText(const QModelIndex &index) const;
    void paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index, bool selected) const;
    void paintEditCell(QPainter *painter, const QRect &rect) const;
    void paintCurrentFrame(QPainter *painter, const QRect &rect) const;
    // The caret in viewport coordinates; during a composition, the input method's cursor in it.
    QRect caretRect() const;

signals:
    // OnChange: the editor accepted a character, point or sign, or removed one.
    void changed();
    // set-edit-text: a cell's text was changed by the editor or Qt's editor.
    void cellTextEdited(int row, int col, const QString &text);
    // get-edit-text: a cell was entered.
    void cellEntering(int row, int col);
    void currentCellChanged(int row, int col);
    void insertModeChanged(bool insert);
    // The user dragged a column border; the column was fitted to whole characters.
    void columnResized(int col, int width);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void connectEditor();
    void applyWidth(int col, int width);
    void applyAllWidths();
    void applyInputMethod(bool force = false);
    int preeditWidth() const;
    int preeditCursorX() const;
    void paintPreedit(QPainter *painter, int x, int top) const;
    void updateCurrentCell();
    void restartCaret();
    void beep();
    int textLeft(const QRect &cellRect) const;
    int numberRight(const QRect &cellRect) const;
    int textTop(const QRect &cellRect) const;
    int textScroll(const QRect &cellRect) const;

    std::unique_ptr<QtTextMeasurer> m_measurer;
    ColumnRules m_rules;
    GridColumns m_columns;
    CellEditor m_editor;
    EditableGridModel *m_model = nullptr;
    GridEditorKind m_mode = GridEditorKind::OwnEditor;
    int m_markedRow = 0, m_markedCol = 0; // store numbering; row 0: none
    QColor m_markColor;
    EnterCause m_enterCause = EnterCause::Keyboard;
    bool m_programMove = false; // setCurrent is moving: a held Shift key does not extend
    std::vector<bool> m_inputMethodOff;
    QTimer m_caretTimer;
    bool m_caretOn = true;
    bool m_applyingWidth = false;
    int m_resizedColumn = -1;
    QModelIndex m_pressIndex;
    // The composition's formats (the segment being converted) and its cursor (-1: hidden).
    QList<QInputMethodEvent::Attribute> m_preeditFormats;
    int m_preeditCursor = -1;
};

} // namespace vz::ui
