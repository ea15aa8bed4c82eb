#pragma once
#include "platform/db/Recordset.h"
#include <QTableWidget>

namespace ui {

// A grid in the manner of a flex grid: row 0 is the fixed header row and column 0 the narrow
// fixed column; the data cells are rows 1.. and columns 1... Rows and Cols count the fixed row
// and column too. Bound to a recordset, the header row shows the field names and each record
// is one row, its fields from column 1 on.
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

    void setColWidthTw(int col, int twips);
    int colWidthTw(int col) const;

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
    // Removes a data row; appends an empty one at the bottom.
    void RemoveItem(int row);
    void AddItem();
    // A data cell's rectangle in the coordinates of `ref` (a window or frame above the grid).
    QRect cellRect(int row, int col, const QWidget* ref) const;
    // Redrawing off while the grid is refilled.
    void setRedraw(bool on) { setUpdatesEnabled(on); }

signals:
    // The current cell moved (by the user or by code).
    void RowColChange();

private:
    void ensureHeaderItems();
    void keepCurrentCell();
    bool m_silent = false;
    QString m_corner;
};

} // namespace ui
