#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace reports {

namespace {

// The height kept free at the foot of each page for its number.
qreal footerHeight(QPaintDevice* device)
{
    return device->logicalDpiY() * 0.3;
}

// The device's paintable area (its page layout's paint rectangle) less the footer.
QSizeF bodySize(QPaintDevice* device)
{
    return QSizeF(device->width(), device->height() - footerHeight(device));
}

// The document is laid out as one long page; the pages are cut from it where a break may fall
// (see Pages), never by the text layout, which would split a table row across two pages.
// A document already bound to the device keeps its layout: every change of the page size or
// margin lays the document out again from its start.
void bindToDevice(QTextDocument& document, QPaintDevice* device)
{
    const QSizeF page(bodySize(device).width(), -1);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (layout->paintDevice() == device && document.pageSize() == page && document.documentMargin() == 0)
        return;
    layout->setPaintDevice(device);
    document.setDocumentMargin(0);
    document.setPageSize(page);
}

// Painting keeps each paragraph's shaped text from the layout instead of shaping it a second
// time when it is drawn (a long report has tens of thousands of table cells).
void keepShapedText(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout())
            layout->setCacheEnabled(true);
}

// The PDF engine compresses each finished page through a buffer of several megabytes that it
// allocates and frees again. By default the C library hands a block that large back to the
// system each time and takes fresh, zeroed pages for the next one, which costs a few
// milliseconds a page; here such blocks stay in the process's heap for reuse. Set once, for
// the whole program (the blocks it keeps are given back when it grows past 64 MB).
void reuseLargeBuffers()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(done);
#endif
}

QString blockText(const QTextBlock& block)
{
    QString t = block.text();
    t.replace(QChar::LineSeparator, QLatin1Char(' '));
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    return t.simplified();
}

bool blockBold(const QTextBlock& block)
{
    bool anyText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.text().trimmed().isEmpty())
            continue;
        anyText = true;
        if (f.charFormat().fontWeight() < QFont::DemiBold)
            return false;
    }
    return anyText;
}

double blockPointSize(const QTextBlock& block)
{
    double size = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.isValid() && !f.text().trimmed().isEmpty())
            size = std::max(size, f.charFormat().font().pointSizeF());
    }
    return size > 0 ? size : block.charFormat().font().pointSizeF();
}

bool blockIsEmpty(const QTextBlock& block)
{
    return blockText(block).isEmpty();
}

// Where the pages of a document laid out as one long page begin and end. A page may begin at
// a paragraph or at a table row, except: between a table's heading rows and its first row,
// between a paragraph and the table right after it (a group heading stays with its table), and
// before the document's last paragraph (the "Printed ..." line never stands alone). A page that
// begins inside a table repeats that table's heading rows at its top. Only a unit taller than
// a whole page is cut where the page ends.
class Pages {
public:
    struct Page {
        qreal top = 0;           // the part of the document the page shows
        qreal bottom = 0;
        qreal headerTop = 0;     // the heading rows it repeats (empty when headerBottom <= headerTop)
        qreal headerBottom = 0;
    };

    Pages(QTextDocument& document, QPaintDevice* device) : m_doc(document)
    {
        m_scale = device->logicalDpiY() / 96.0;
        m_height = bodySize(device).height();
        collect(document.rootFrame());
        // The last paragraph stays with what comes before it.
        for (int i = int(m_marks.size()) - 1; i >= 0; --i)
            if (m_marks[i].paragraph) {
                m_marks[i].breakable = false;
                break;
            }
        cut(document.documentLayout()->documentSize().height());
    }

    const QList<Page>& pages() const { return m_pages; }
    int pageOf(qreal y) const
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

private:
    struct Mark {
        qreal y;
        bool breakable;
        bool paragraph;
    };
    struct TableSpan {
        qreal headerTop, headerBottom, bottom;
    };

    qreal blockTop(const QTextBlock& block) const { return m_doc.documentLayout()->blockBoundingRect(block).top(); }

    void collect(QTextFrame* frame)
    {
        bool afterParagraph = false;
        for (auto it = frame->begin(); it != frame->end(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child)) {
                    this->table(table, afterParagraph);
                } else {
                    collect(child);
                }
                afterParagraph = false;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (blockIsEmpty(block))
                continue;
            m_marks.push_back({blockTop(block), true, true});
            afterParagraph = true;
        }
    }

    // The top of a row: its cells' content less their padding and border.
    qreal rowTop(QTextTable* table, int row, qreal gap) const
    {
        qreal top = -1;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(row, c);
            if (cell.row() != row || cell.column() != c)
                continue;
            // The block at the cell's first position, found without placing a cursor in the cell.
            const qreal y = blockTop(m_doc.findBlock(cell.firstPosition()));
            if (top < 0 || y < top)
                top = y;
        }
        return top < 0 ? -1 : top - gap;
    }

    void table(QTextTable* table, bool afterParagraph)
    {
        const QTextTableFormat format = table->format();
        const qreal gap = (format.cellPadding() + format.border()) * m_scale;
        const QRectF box = m_doc.documentLayout()->frameBoundingRect(table);
        const int headerRows = std::min(format.headerRowCount(), table->rows() - 1);
        m_marks.push_back({box.top(), !afterParagraph, false});
        qreal headerBottom = box.top();
        for (int r = 1; r < table->rows(); ++r) {
            const qreal y = rowTop(table, r, gap);
            if (y < 0)
                continue;
            if (r == headerRows)
                headerBottom = y;
            m_marks.push_back({y, r > headerRows, false});
        }
        if (headerRows > 0)
            m_tables.push_back({box.top(), headerBottom, box.bottom()});
    }

    // The heading a page that starts at y repeats: that of the table whose rows it starts in.
    const TableSpan* headingAt(qreal y) const
    {
        for (const TableSpan& t : m_tables)
            if (y > t.headerBottom + 0.5 && y < t.bottom - 0.5)
                return &t;
        return nullptr;
    }

    void cut(qreal end)
    {
        std::sort(m_marks.begin(), m_marks.end(), [](const Mark& a, const Mark& b) { return a.y < b.y; });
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
                const Mark& m = m_marks[i];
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

    QTextDocument& m_doc;
    qreal m_scale = 1;
    qreal m_height = 0;
    std::vector<Mark> m_marks;
    std::vector<TableSpan> m_tables;
    QList<Page> m_pages;
};

class Reader {
public:
    Reader(QTextDocument& doc, const Pages& pages, double bodyWidthPoints)
        : m_doc(doc), m_pages(pages), m_bodyWidth(bodyWidthPoints)
    {
    }

    PrintedDocument run()
    {
        PrintedDocument out;
        frame(m_doc.rootFrame(), out);
        out.pageCount = std::max(1, int(m_pages.pages().size()));
        return out;
    }

private:
    int pageOf(const QTextBlock& block) const
    {
        return m_pages.pageOf(m_doc.documentLayout()->blockBoundingRect(block).top());
    }
    int lastPageOf(const QTextBlock& block) const
    {
        const QRectF r = m_doc.documentLayout()->blockBoundingRect(block);
        return m_pages.pageOf(std::max(r.top(), r.bottom() - 1));
    }
    // The first and last blocks of a table cell, found without placing a cursor in it.
    QTextBlock firstBlock(const QTextTableCell& cell) const { return m_doc.findBlock(cell.firstPosition()); }
    QTextBlock lastBlock(const QTextTableCell& cell) const { return m_doc.findBlock(cell.lastPosition()); }

    // The widths of a table's columns in points, as its format gives them: percentages of the
    // page's width, fixed widths, and the rest shared by the others.
    QList<double> columnWidths(QTextTable* table) const
    {
        const QList<QTextLength> lengths = table->format().columnWidthConstraints();
        const int columns = table->columns();
        QList<double> widths(columns, -1);
        double used = 0;
        int open = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength l = lengths.value(c);
            if (l.type() == QTextLength::PercentageLength)
                widths[c] = m_bodyWidth * l.rawValue() / 100;
            else if (l.type() == QTextLength::FixedLength)
                widths[c] = l.rawValue() * 0.75;   // CSS pixels to points
            if (widths[c] >= 0)
                used += widths[c];
            else
                ++open;
        }
        for (double& w : widths)
            if (w < 0)
                w = std::max(18.0, (m_bodyWidth - used) / std::max(1, open));
        return widths;
    }

    // The text of a frame's content (a table cell), nested tables included.
    static QString flatText(QTextFrame::iterator it, const QTextFrame::iterator& end)
    {
        QStringList parts;
        for (; it != end; ++it) {
            if (it.currentBlock().isValid()) {
                const QString t = blockText(it.currentBlock());
                if (!t.isEmpty())
                    parts << t;
            } else if (QTextFrame* f = it.currentFrame()) {
                const QString t = flatText(f->begin(), f->end());
                if (!t.isEmpty())
                    parts << t;
            }
        }
        return parts.join(QLatin1Char(' '));
    }

    static bool cellBold(QTextFrame::iterator it, const QTextFrame::iterator& end)
    {
        bool any = false;
        for (; it != end; ++it) {
            if (!it.currentBlock().isValid() || blockText(it.currentBlock()).isEmpty())
                continue;
            if (!blockBold(it.currentBlock()))
                return false;
            any = true;
        }
        return any;
    }

    void frame(QTextFrame* f, PrintedDocument& out)
    {
        for (auto it = f->begin(); it != f->end(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    this->table(table, out);
                else
                    frame(child, out);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QString text = blockText(block);
            if (text.isEmpty())
                continue;
            PrintedLine line;
            line.kind = PrintedLine::Paragraph;
            PrintedCell cell;
            cell.text = text;
            cell.bold = line.bold = blockBold(block);
            cell.numeric = readsAsNumber(text, &cell.number);
            cell.alignment = block.blockFormat().alignment();
            line.cells << cell;
            line.page = pageOf(block);
            line.lastPage = lastPageOf(block);
            line.pointSize = blockPointSize(block);
            line.alignment = block.blockFormat().alignment();
            out.lines << line;
        }
    }

    void table(QTextTable* table, PrintedDocument& out)
    {
        const int id = m_tables++;
        out.columnWidths << columnWidths(table);
        const int headerRows = table->format().headerRowCount();
        QList<PrintedLine> heading;
        int lastPage = -1;
        for (int r = 0; r < table->rows(); ++r) {
            PrintedLine line;
            line.kind = PrintedLine::TableRow;
            line.table = id;
            line.columns = table->columns();
            line.header = r < headerRows;
            bool any = false;
            int page = -1;
            int endPage = 0;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                PrintedCell pc;
                if (cell.row() == r && cell.column() == c) {
                    pc.text = flatText(cell.begin(), cell.end());
                    pc.bold = cellBold(cell.begin(), cell.end()) || line.header;
                    pc.numeric = readsAsNumber(pc.text, &pc.number);
                    const QTextBlock first = firstBlock(cell);
                    pc.alignment = first.blockFormat().alignment();
                    if (page < 0)
                        page = pageOf(first);
                    endPage = std::max(endPage, lastPageOf(lastBlock(cell)));
                } else {
                    pc.covered = true;
                }
                any = any || !pc.text.isEmpty();
                line.cells << pc;
            }
            line.page = std::max(0, page);
            line.lastPage = std::max(line.page, endPage);
            if (line.header) {
                heading << line;
            } else if (line.page > lastPage && lastPage >= 0 && !heading.isEmpty()) {
                // The heading rows print again at the top of each page the table runs onto.
                for (PrintedLine h : heading) {
                    h.page = h.lastPage = line.page;
                    out.lines << h;
                }
            }
            lastPage = std::max(lastPage, line.page);
            if (any)
                out.lines << line;
        }
    }

    QTextDocument& m_doc;
    const Pages& m_pages;
    double m_bodyWidth;
    int m_tables = 0;
};

} // namespace

bool readsAsNumber(const QString& text, double* value)
{
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9]\\d{0,2}(,\\d{3})*|[1-9]\\d*)(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

void bindBeforeContent(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(bodySize(device).width(), -1));
    document.documentLayout()->setPaintDevice(device);
}

PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    bindToDevice(document, device);
    const Pages pages(document, device);
    Reader reader(document, pages, layout.paintRectPoints().width());
    PrintedDocument printed = reader.run();
    printed.pageLayout = layout;
    return printed;
}

int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout, const PageProgress& progress)
{
    reuseLargeBuffers();
    device->setPageLayout(layout);
    keepShapedText(document);
    bindToDevice(document, device);
    const QSizeF body = bodySize(device);
    const Pages cut(document, device);
    const QList<Pages::Page>& pages = cut.pages();
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSizeF(8);
    const QFont font(footerFont, device);
    // Draws the part [top, bottom) of the document with its top at y on the page.
    auto slice = [&](qreal top, qreal bottom, qreal y) {
        if (bottom <= top)
            return;
        painter.save();
        painter.translate(0, y - top);
        document.drawContents(&painter, QRectF(0, top, body.width(), bottom - top));
        painter.restore();
    };
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        if (progress && !progress(p, count)) {
            painter.end();
            return -1;
        }
        if (p > 0)
            device->newPage();
        const Pages::Page& page = pages[p];
        slice(page.headerTop, page.headerBottom, 0);
        slice(page.top, page.bottom, std::max<qreal>(0, page.headerBottom - page.headerTop));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF foot(0, body.height(), body.width(), footerHeight(device));
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(p + 1).arg(count));
    }
    painter.end();
    return count;
}

} // namespace reports
