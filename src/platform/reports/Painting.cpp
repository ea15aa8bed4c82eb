// Painting a report's pages: each page's part of the long page, under the heading rows it
// repeats, with "Page n of N" at its foot.
#include "platform/reports/LayoutGeometry.h"
#include "platform/reports/Pagination.h"
#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace reports {

namespace layout {

namespace {

// A border as the text layout draws it, in its order: the left and top edges, then the right and
// bottom ones; an inset border lights its bottom and right edges, an outset one its top and left
// edges. `lit` is the border's brush lightened.
void border(QPainter& painter, const QRectF& rect, qreal width, const QBrush& brush, const QBrush& lit, QTextFrameFormat::BorderStyle style)
{
    const QRectF r = rect.toRect();
    const QRectF topLeft[2] = {QRectF(QPointF(r.left(), r.top()), QPointF(r.left() + width, r.bottom() + width)),
                               QRectF(QPointF(r.left() + width, r.top()), QPointF(r.right() + width, r.top() + width))};
    const QRectF bottomRight[2] = {QRectF(QPointF(r.right(), r.top() + width), QPointF(r.right() + width, r.bottom())),
                                   QRectF(QPointF(r.left() + width, r.bottom()), QPointF(r.right() + width, r.bottom() + width))};
    painter.setBrush(style == QTextFrameFormat::BorderStyle_Outset ? lit : brush);
    painter.drawRects(topLeft, 2);
    painter.setBrush(style == QTextFrameFormat::BorderStyle_Inset ? lit : brush);
    painter.drawRects(bottomRight, 2);
}

QTextFrameFormat::BorderStyle cellBorderStyle(QTextFrameFormat::BorderStyle table)
{
    switch (table) {
    case QTextFrameFormat::BorderStyle_Inset: return QTextFrameFormat::BorderStyle_Outset;
    case QTextFrameFormat::BorderStyle_Outset: return QTextFrameFormat::BorderStyle_Inset;
    default: return table;
    }
}

} // namespace

void Sheet::paint(QPainter& painter, const QRectF& clip) const
{
    painter.save();
    painter.setClipRect(clip);
    const QPen text(Qt::black);
    for (const QTextBlock& paragraph : m_paragraphs) {
        const QTextLayout* layout = paragraph.layout();
        const QRectF r = layout->boundingRect().translated(layout->position());
        if (r.bottom() <= clip.top() + 0.5 || r.top() >= clip.bottom() - 0.5)
            continue;
        painter.setPen(text);
        layout->draw(&painter, QPointF(0, 0), {}, clip);
    }
    for (const Table& t : m_tables)
        paintTable(painter, t, clip, text);
    painter.restore();
}

// Paints a table as the text layout does, its frame, then row by row each cell's border and
// background, and then the row's text (which the borders and backgrounds do not reach).
void Sheet::paintTable(QPainter& painter, const Table& t, const QRectF& clip, const QPen& text) const
{
    // The text layout draws a table at its position rounded to whole device units.
    const QPointF off = QPointF(t.position.toPoint());
    if (off.y() >= clip.bottom() - 0.5 || off.y() + t.frame.height() <= clip.top() + 0.5)
        return;
    const qreal b = t.border;
    const QTextFrameFormat::BorderStyle cellStyle = cellBorderStyle(t.borderStyle);
    const QBrush lit(t.borderBrush.color().lighter());
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);   // as the layout draws borders
    if (b != 0) {
        const qreal left = t.leftMargin, top = t.topMargin;
        border(painter, QRectF(off.x() + left, off.y() + top, t.frame.width() - 2 * b - left + b, t.frame.height() - 2 * b - top + b), b,
               t.borderBrush, lit, t.borderStyle);
    }
    // The rows within the clip.
    const qreal from = clip.top() - off.y(), to = clip.bottom() - off.y();
    int firstRow = int(std::upper_bound(t.rowTop.begin(), t.rowTop.end(), from) - t.rowTop.begin()) - 1;
    firstRow = std::max(0, firstRow);
    const int rows = int(t.rowTop.size());
    for (int r = firstRow; r < rows && t.rowTop[r] - b < to - 0.5; ++r) {
        if (t.rowTop[r] + t.rowHeight[r] + b <= from + 0.5)
            continue;
        painter.setPen(Qt::NoPen);
        for (int i = t.rowCells[r]; i < t.rowCells[r + 1]; ++i) {
            const Cell& cell = t.cells[i];
            const int last = cell.column + cell.columnSpan - 1;
            const QRectF rect(off.x() + t.columnLeft[cell.column], off.y() + t.rowTop[r],
                              t.columnLeft[last] + t.columnWidth[last] - t.columnLeft[cell.column], t.rowHeight[r]);
            if (b != 0)
                border(painter, QRectF(rect.left() - b, rect.top() - b, rect.width() + b, rect.height() + b), b, t.borderBrush, lit, cellStyle);
            if (cell.background.style() != Qt::NoBrush) {
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.fillRect(rect, cell.background);
                painter.setRenderHint(QPainter::Antialiasing, true);
            }
        }
        painter.setPen(text);
        for (int i = t.rowCells[r]; i < t.rowCells[r + 1]; ++i) {
            const Cell& cell = t.cells[i];
            const QPointF at = off + (cell.origin - t.position);
            for (QTextBlock block = cell.first; block.isValid(); block = block.next()) {
                block.layout()->draw(&painter, at, {}, clip);
                if (block.next().isValid() && block.next().position() >= cell.end)
                    break;
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace layout

struct PrintedPages::Data {
    Data(QTextDocument& text, QPagedPaintDevice* on) : document(text), device(on), sheet(text, on), cut(sheet, on) {}
    QTextDocument& document;
    QPagedPaintDevice* device;
    layout::Sheet sheet;
    layout::Pages cut;
};

PrintedPages::PrintedPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& pageLayout)
{
    device->setPageLayout(pageLayout);
    layout::keepShapedText(text.document());
    layout::bindToDevice(text.document(), device);
    m_data = std::make_unique<Data>(text.document(), device);
}

PrintedPages::PrintedPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& pageLayout)
    : PrintedPages(LaidOutText(document), device, pageLayout)
{
}

PrintedPages::~PrintedPages() = default;

int PrintedPages::count() const
{
    return int(m_data->cut.pages().size());
}

bool PrintedPages::direct() const
{
    return m_data->sheet.direct();
}

void PrintedPages::paint(QPainter& painter, int page, bool direct) const
{
    const Data& d = *m_data;
    const QSizeF body = layout::bodySize(d.device);
    // Draws the part [top, bottom) of the document with its top at y on the page.
    auto slice = [&](qreal top, qreal bottom, qreal y) {
        if (bottom <= top)
            return;
        painter.save();
        painter.translate(0, y - top);
        const QRectF clip(0, top, body.width(), bottom - top);
        if (direct && d.sheet.direct()) {
            d.sheet.paint(painter, clip);
        } else {
            // The text layout draws what touches the part's edges too (the next page's first
            // paragraph, the paragraph above a repeated heading), out of sight: it is asked for
            // what lies just inside them, and paints within the whole part.
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip.adjusted(0, 0.5, 0, -0.5);
            d.document.documentLayout()->draw(&painter, context);
        }
        painter.restore();
    };
    const layout::Pages::Page& p = d.cut.pages()[page];
    slice(p.headerTop, p.headerBottom, 0);
    slice(p.top, p.bottom, std::max<qreal>(0, p.headerBottom - p.headerTop));
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSizeF(8);
    painter.setFont(QFont(footerFont, d.device));
    painter.setPen(Qt::black);
    const QRectF foot(0, body.height(), body.width(), layout::footerHeight(d.device));
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
}

int paintPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& pageLayout, const PageProgress& progress)
{
    const PrintedPages pages(text, device, pageLayout);
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    const int count = pages.count();
    for (int p = 0; p < count; ++p) {
        if (progress && !progress(p, count)) {
            painter.end();
            return -1;
        }
        if (p > 0)
            device->newPage();
        pages.paint(painter, p);
    }
    painter.end();
    return count;
}

int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& pageLayout, const PageProgress& progress)
{
    return paintPages(LaidOutText(document), device, pageLayout, progress);
}

} // namespace reports
