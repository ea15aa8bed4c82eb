#pragma once
// What a grid cuts: the headings and cell texts of its shown columns that need more room than
// their column has. A cell is measured as the grid's delegate measures it, and draws in its
// column's width less the grid line at its right edge. A heading is measured by what its header
// draws, not by a measure of its text: blanks before a heading are drawn and push its letters to
// the right, and a heading is cut wherever its letters reach the section's edge.
#include "platform/ui/FlexGrid.h"
#include <QHeaderView>
#include <QImage>
#include <QStringList>
#include <QTableView>

namespace testing {

// How far the letters of heading `c` reach, in pixels from the left edge of its section, as the
// view's header draws them: the heading is drawn alone in a header of the same kind (the view's
// model, font, alignment and eliding) whose section is wide enough for any text, and its letters
// are the pixels that differ from the section's plain background on their line. -1 when the
// heading draws nothing.
inline int headingReach(const QTableView& view, int c)
{
    const QHeaderView* header = view.horizontalHeader();
    const QString heading = view.model()->headerData(c, Qt::Horizontal).toString();
    const int wide = view.columnWidth(c) + header->fontMetrics().horizontalAdvance(heading) + 100;
    QHeaderView probe(Qt::Horizontal);
    probe.setModel(const_cast<QAbstractItemModel*>(view.model()));
    probe.setFont(header->font());
    probe.setDefaultAlignment(header->defaultAlignment());
    probe.setTextElideMode(header->textElideMode());
    for (int s = 0; s < view.model()->columnCount(); ++s)
        probe.setSectionHidden(s, s != c);
    probe.resizeSection(c, wide);
    probe.resize(wide, header->height());
    const QImage drawn = probe.grab().toImage();
    int reach = -1;
    // The section's edge lines (its last column and its first and last lines) are no letters.
    for (int y = 1; y < drawn.height() - 1; ++y) {
        const QRgb plain = drawn.pixel(wide - 6, y);
        for (int x = wide - 7; x > reach; --x)
            if (drawn.pixel(x, y) != plain) {
                reach = x;
                break;
            }
    }
    return reach;
}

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
        // The letters stop short of the line that ends the section. A heading far narrower than
        // its column, blanks and all, is not drawn to know it.
        const QVariant font = model->headerData(c, Qt::Horizontal, Qt::FontRole);
        const bool roomy = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : header->font()).horizontalAdvance(heading) + 32 < width;
        if (!header->isHidden() && !heading.trimmed().isEmpty() && !roomy)
            if (const int reach = headingReach(view, c); reach >= width - 1)
                cut << QStringLiteral("heading \"%1\" reaches %2, has %3").arg(heading).arg(reach + 1).arg(width - 1);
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
