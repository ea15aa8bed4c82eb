#include "platform/reports/Pagination.h"
#include <algorithm>

namespace reports::layout {

Pages::Pages(const Sheet& sheet, const QPaintDevice* device) : m_marks(sheet.marks())
{
    m_height = bodySize(device).height();
    for (const Sheet::Table& t : sheet.tables())
        if (t.headerRows > 0)
            m_tables.push_back({t.top, t.headerBottom, t.lastRowTop});
    cut(sheet.height());
}

int Pages::pageOf(qreal y) const
{
    int lo = 0, hi = int(m_pages.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_pages[mid].top <= y + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::max(0, lo);
}

// The heading a page that starts at y repeats: that of the table whose rows it starts in, at one
// of its rows below the heading. A page that starts where the table ends (at its lower border,
// which the next paragraph or table may share) repeats none.
const Pages::TableSpan* Pages::headingAt(qreal y) const
{
    for (const TableSpan& t : m_tables)
        if (y > t.headerBottom + 0.5 && y < t.lastRowTop + 0.5)
            return &t;
    return nullptr;
}

void Pages::cut(qreal end)
{
    qreal top = 0;
    const TableSpan* heading = nullptr;
    while (true) {
        Page page;
        page.top = top;
        if (heading) {
            page.headerTop = heading->headerTop;
            page.headerBottom = heading->headerBottom;
        }
        qreal room = m_height - (page.headerBottom - page.headerTop);
        if (room < m_height / 4) {   // a heading that would fill the page is not repeated
            page.headerTop = page.headerBottom = 0;
            room = m_height;
        }
        if (top + room >= end - 0.5 || m_height < 1) {
            page.bottom = end;
            m_pages << page;
            break;
        }
        qreal next = top + room;   // a unit taller than the page is cut where the page ends
        for (int i = int(m_marks.size()) - 1; i >= 0; --i) {
            const Sheet::Mark& m = m_marks[i];
            if (m.y > top + room + 0.5)
                continue;
            if (m.y <= top + 0.5)
                break;
            if (m.breakable) {
                next = m.y;
                break;
            }
        }
        page.bottom = next;
        m_pages << page;
        top = next;
        heading = headingAt(top);
    }
}

} // namespace reports::layout
