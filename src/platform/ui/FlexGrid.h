#pragma once
#include "platform/db/Forward.h"
#include <QTableWidget>
#include <utility>
#include <vector>

namespace ui {

// A grid in the manner of a flex grid: row 0 is the fixed header row and column 0 the narrow
// fixed column; the data cells are rows 1.. and columns 1... Rows and Cols count the fixed row
// and column too. Bound to a recordset, the header row shows the field names and each record
// is one row, its fields from column 1 on.
// The width in pixels a heading needs to show whole in its header section.
int headingWidth(const QHeaderView& header, int section);

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int Cols() const { return columnCount() + 1; }
    void setCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell (row 0 while the grid has no data row).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // The first data row in view.
    int TopRow() const;
    void setTopRow(int row);

    // Rows sized for the grid's font, and a height that holds whole rows: every row, the header
    // row too, is at least a line of text and two pixels high, and as much taller as lets the
    // grid's inside hold a whole number of them; the height is trimmed to the rows it holds.
    void fitWholeRows();

    void setColWidthTw(int col, int twips);
    int colWidthTw(int col) const;
    // Widens a shown data column where its heading or the text of a row in view would be cut,
    // so that each shows whole; a hidden column (a width of a few pixels or none) stays as it
    // is. The cells shown are measured, not every cell of a long list: the column stays fitted,
    // and the rows that come into view later (the grid scrolled or made taller) widen it where
    // they need it, until the grid's columns are laid out anew (setCols, setFormatString).
    void fitColumnToText(int col);
    // The same for every shown data column.
    void fitColumnsToText();
    // The width in pixels that the column needs to show its heading and the text of each row
    // in view whole.
    int textWidth(int col) const;
    // The data rows (from 1) in view, or that would be in view once the grid is shown at its
    // size: from the top row to the last row whose top lies within the grid's height.
    std::pair<int, int> rowsInView() const;

    // The grid shows the recordset (its data source).
    void bind(const db::Recordset& rs);
    // Empties every cell, fixed ones included; the size stays.
    void clearCells();
    // The header row's texts in bold (or not).
    void setHeaderBold(bool bold);
    // A format string: the headers separated by '|', each led by its alignment ('<' left,
    // '>' right, '^' centre); Cols becomes their number and each column as wide as its header
    // text in the grid's font.
    void setFormatString(const QString& format);
    // What the program keeps with a data row beside its cells (where its line came from, such as
    // the stored row a package's line was loaded from): it moves with its row when rows above it
    // go or come, and goes with its row; emptied cells (clearCells, clearAll) keep none. Nothing
    // (an invalid value) for a row that keeps none.
    void setRowData(int row, const QVariant& data);
    QVariant RowData(int row) const;
    // Removes a data row; appends an empty one at the bottom.
    void RemoveItem(int row);
    void AddItem();
    // A data cell's rectangle in the coordinates of `ref` (a window or frame above the grid).
    QRect cellRect(int row, int col, const QWidget* ref) const;
    // Where a box laid over cell (row, col) shows, in `ref`'s coordinates: the part of `box` (a
    // rectangle over the cell, in the same coordinates) that lies within the grid's cells as they
    // show; where none of it does, an empty rectangle over no cell (outside the cells' area).
    QRect shownPart(const QRect& box, const QWidget* ref) const;
    // Whether cell (row, col) shows whole; and the grid scrolled so that it does.
    bool cellShown(int row, int col) const;
    void showCell(int row, int col);
    // The data cell under a point of the viewport, as (row, col); (0, 0) where there is none.
    std::pair<int, int> cellAt(const QPoint& onViewport) const;
    // Redrawing off while the grid is refilled.
    void setRedraw(bool on) { setUpdatesEnabled(on); }
    // Empties every cell and drops the cells' own colours (texts and cell formats); the size stays.
    void clearAll();
    // How many columns from the left stay fixed (column 0 at least); the grid keeps the number
    // for its callers and draws column 0 as the fixed one.
    void setFixedCols(int cols) { m_fixedCols = qMax(1, cols); }
    int FixedCols() const { return m_fixedCols; }
    // The background of the data cells (the cells without a colour of their own).
    void setBackColor(const QColor& colour);
    QColor BackColor() const;
    // A data cell's own background; an invalid colour when it has none.
    void setCellBackColor(int row, int col, const QColor& colour);
    QColor CellBackColor(int row, int col) const;
    // Every data cell of a row in the colours given (the cells that have an item).
    void setRowColours(int row, const QColor& back, const QColor& fore);

signals:
    // The current cell moved (by the user or by code).
    void RowColChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Widens the columns fitted to their text for the rows in view.
    void fitRowsInView();
    std::vector<bool> m_fitted;   // per data column: fitted to its text (fitColumnToText)
    void ensureHeaderItems();
    // The item of a data cell, made when the cell has none.
    QTableWidgetItem* dataItem(int row, int col);
    void keepCurrentCell();
    bool m_silent = false;
    QString m_corner;
    QWidget* m_cornerWidget = nullptr;   // where cell (0,0) is drawn
    int m_fixedCols = 1;
};

} // namespace ui
