#pragma once
// Where the pages of a report laid out as one long page begin and end.
#include "platform/reports/LayoutGeometry.h"
#include <QList>

namespace reports::layout {

// A page may begin at a paragraph or at a table row, except: between a table's heading rows and
// its first row, before the rows that close what is above them (a table's totals, a table of
// totals after grouped tables: the rows of a <tfoot>, see Sheet::table), between a paragraph and
// the table right after it (a group heading stays with its table), and before the document's
// last paragraph (the "Printed ..." line never stands alone). A page that begins inside a table
// repeats that table's heading rows at its top. Only a unit taller than a whole page is cut
// where the page ends.
class Pages {
public:
    struct Page {
        qreal top = 0;           // the part of the document the page shows
        qreal bottom = 0;
        qreal headerTop = 0;     // the heading rows it repeats (empty when headerBottom <= headerTop)
        qreal headerBottom = 0;
    };

    Pages(const Sheet& sheet, const QPaintDevice* device);

    const QList<Page>& pages() const { return m_pages; }
    // The page (from 0) that shows the place y of the long page.
    int pageOf(qreal y) const;

private:
    struct TableSpan {
        qreal headerTop, headerBottom, lastRowTop;
    };
    const TableSpan* headingAt(qreal y) const;
    void cut(qreal end);

    const std::vector<Sheet::Mark>& m_marks;
    qreal m_height = 0;
    std::vector<TableSpan> m_tables;
    QList<Page> m_pages;
};

} // namespace reports::layout
