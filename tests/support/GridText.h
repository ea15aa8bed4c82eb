#pragma once
// What a grid cuts: the headings and cell texts of its shown columns that need more room than
// their column has, measured as the grid's own header and delegate measure them.
#include "platform/ui/FlexGrid.h"
#include <QHeaderView>
#include <QStringList>

namespace testing {

inline QStringList cutGridTexts(const ui::FlexGrid& grid, const QList<int>& cols)
{
    QStringList cut;
    for (int c : cols) {
        const int room = grid.columnWidth(c - 1);
        if (c < 1 || c >= grid.Cols() || room <= 3)
            continue;
        if (!grid.TextMatrix(0, c).isEmpty() && grid.horizontalHeader()->sectionSizeHint(c - 1) > room)
            cut << QStringLiteral("heading \"%1\" needs %2, has %3").arg(grid.TextMatrix(0, c)).arg(grid.horizontalHeader()->sectionSizeHint(c - 1)).arg(room);
        for (int r = 1; r < grid.Rows(); ++r) {
            const int need = grid.sizeHintForIndex(grid.model()->index(r - 1, c - 1)).width();
            if (!grid.TextMatrix(r, c).isEmpty() && need > room)
                cut << QStringLiteral("row %1 \"%2\" needs %3, has %4").arg(r).arg(grid.TextMatrix(r, c)).arg(need).arg(room);
        }
    }
    return cut;
}

} // namespace testing
