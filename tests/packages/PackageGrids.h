// Grids for the package tests: bare flex grids shaped as their windows set them up.
#pragma once
#include "platform/ui/FlexGrid.h"
#include <QStringList>
#include <memory>

namespace packagetest {

// `cols` columns (the fixed one included) and `rows` rows (the header row included).
inline std::unique_ptr<ui::FlexGrid> grid(int cols, int rows = 2)
{
    auto g = std::make_unique<ui::FlexGrid>();
    g->setCols(cols);
    g->setRows(rows);
    return g;
}

// The texts of columns `from` to `to` of a row.
inline QStringList cells(const ui::FlexGrid& g, int row, int from, int to)
{
    QStringList out;
    for (int c = from; c <= to; ++c)
        out << g.TextMatrix(row, c);
    return out;
}

} // namespace packagetest
