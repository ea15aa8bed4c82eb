#pragma once
// What a grid cuts: the headings and cell texts of its shown columns that need more room than
// their column has, measured as the grid's own header and delegate measure them. A cell draws in
// its column's width less the grid line at its right edge.
#include "platform/ui/FlexGrid.h"
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace testing {

// The headings and cells of the view's columns in `cols` (0-based model columns; every shown
// column when empty) that their column cuts.
inline QStringList cutViewTexts(const QTableView& view, QList<int> cols = {})
{
    QStringList cut;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return cut;
    if (cols.isEmpty())
        for (int c = 0; c < model->columnCount(); ++c)
            cols << c;
    const QHeaderView* header = view.horizontalHeader();
    const int gridLine = view.showGrid() ? 1 : 0;
    for (int c : cols) {
        // A hidden column (a width of a few pixels or none) shows nothing.
        const int width = view.columnWidth(c);
        if (c < 0 || c >= model->columnCount() || view.isColumnHidden(c) || width <= 3)
            continue;
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        if (!header->isHidden() && !heading.trimmed().isEmpty() && ui::headingWidth(*header, c) > width)
            cut << QStringLiteral("heading \"%1\" needs %2, has %3").arg(heading).arg(ui::headingWidth(*header, c)).arg(width);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty() || view.isRowHidden(r))
                continue;
            const int need = view.sizeHintForIndex(index).width();
            if (need > width - gridLine)
                cut << QStringLiteral("row %1 \"%2\" needs %3, has %4").arg(r + 1).arg(text).arg(need).arg(width - gridLine);
        }
    }
    return cut;
}

// The same for a grid's columns in `cols`, numbered as the grid numbers them (1 the first data column).
inline QStringList cutGridTexts(const ui::FlexGrid& grid, const QList<int>& cols)
{
    QList<int> columns;
    for (int c : cols)
        if (c >= 1 && c < grid.Cols())
            columns << c - 1;
    return columns.isEmpty() ? QStringList() : cutViewTexts(grid, columns);
}

} // namespace testing
