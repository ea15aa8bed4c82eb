#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace reports {

namespace {

// A table's column widths as its layout gives them, where the table was narrowed to be laid out
// (see fitColumns); the exports give its columns these widths.
constexpr int designedWidthsProperty = QTextFormat::UserProperty + 1;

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

// QFixed, the text layout's unit: 1/64 of a device unit.
qreal fixed(qreal v)
{
    return std::round(v * 64) / 64;
}

// Runs work(0) to work(count - 1), each on a thread of the pool while one is free (on this
// thread otherwise), and waits for them all.
void runTogether(int count, const std::function<void(int)>& work)
{
    QSemaphore done;
    for (int i = 1; i < count; ++i) {
        auto task = [&work, &done, i] {
            work(i);
            done.release();
        };
        if (!QThreadPool::globalInstance()->tryStart(task))
            task();
    }
    if (count > 0)
        work(0);
    done.acquire(std::max(0, count - 1));
}

} // namespace

// The two classes that a printed document keeps between its pages (PrintedPages::Data) have a
// name of their own: a member of a class that the header declares cannot be of a type that only
// this file can name.
namespace layout {

// A document as it is laid out, read once: where its paragraphs and table rows begin (for
// cutting the pages) and the geometry of its tables (for painting them). The text layout's own
// painting asks the layout for each table cell's position, spans, paddings and borders again on
// every page, saving and restoring the painter for each edge; a long report spends most of its
// painting time there. A document made only of paragraphs and tables of plain cells (the
// reports' layouts) is painted here from what was read, drawing what the text layout draws in
// the same places; any other document is painted by the text layout.
class Sheet {
public:
    struct Mark {
        qreal y;
        bool breakable;
        bool paragraph;
    };
    struct Cell {
        int column = 0;
        int columnSpan = 1;
        QPointF origin;            // where its content is drawn (document coordinates)
        QBrush background;
        QTextBlock first;          // its first block; its blocks end before `end`
        int end = 0;
    };
    struct Table {
        QRectF frame;              // as the layout answers it: at the first cell's content
        qreal top = 0;             // where its outer border begins
        QPointF position;          // the table's top left
        qreal leftMargin = 0;
        qreal topMargin = 0;
        int headerRows = 0;
        qreal headerBottom = 0;    // where its heading rows end (the frame's top without any)
        qreal lastRowTop = 0;      // where its last row begins
        qreal border = 0;
        qreal spacing = 0;
        QBrush borderBrush;
        QTextFrameFormat::BorderStyle borderStyle = QTextFrameFormat::BorderStyle_None;
        std::vector<qreal> rowTop, rowHeight, columnLeft, columnWidth;   // from the table's top left
        std::vector<Cell> cells;   // row by row
        std::vector<int> rowCells; // the index of each row's first cell, and the end
    };

    // Reads the parts of a text, each on a thread of its own when there are several.
    Sheet(const std::vector<LaidOutText::Part>& parts, QPaintDevice* device)
    {
        if (parts.size() == 1) {
            read(parts.front(), device);
        } else {
            std::vector<Sheet> sheets(parts.size());
            runTogether(int(parts.size()), [&](int i) { sheets[i].read(parts[i], device); });
            for (Sheet& sheet : sheets) {
                m_direct = m_direct && sheet.m_direct;
                std::move(sheet.m_marks.begin(), sheet.m_marks.end(), std::back_inserter(m_marks));
                std::move(sheet.m_tables.begin(), sheet.m_tables.end(), std::back_inserter(m_tables));
                std::move(sheet.m_paragraphs.begin(), sheet.m_paragraphs.end(), std::back_inserter(m_paragraphs));
            }
        }
        m_height = parts.back().top + parts.back().document->documentLayout()->documentSize().height();
        // The last paragraph stays with what comes before it.
        for (int i = int(m_marks.size()) - 1; i >= 0; --i)
            if (m_marks[i].paragraph) {
                m_marks[i].breakable = false;
                break;
            }
        std::sort(m_marks.begin(), m_marks.end(), [](const Mark& a, const Mark& b) { return a.y < b.y; });
    }

    const std::vector<Mark>& marks() const { return m_marks; }
    const std::vector<Table>& tables() const { return m_tables; }
    qreal height() const { return m_height; }
    // Whether paint() draws this document (otherwise the text layout paints it).
    bool direct() const { return m_direct; }

    // Draws the part of the document within `clip` (document coordinates) as the text layout
    // would: paragraphs, then each table's frame, and each cell's border, background and text.
    // The part ends before its bottom edge: a paragraph or row that begins there is the next
    // page's, and is not drawn here too (out of sight below the clip, but still in the file).
    void paint(QPainter& painter, const QRectF& clip) const
    {
        painter.save();
        painter.setClipRect(clip);
        const QPen text(Qt::black);
        for (const Paragraph& paragraph : m_paragraphs) {
            const QTextLayout* layout = paragraph.block.layout();
            const QRectF r = layout->boundingRect().translated(layout->position()).translated(0, paragraph.top);
            if (r.bottom() <= clip.top() + 0.5 || r.top() >= clip.bottom() - 0.5)
                continue;
            painter.setPen(text);
            layout->draw(&painter, QPointF(0, paragraph.top), {}, clip);
        }
        for (const Table& t : m_tables)
            paintTable(painter, t, clip, text);
        painter.restore();
    }

    Sheet() = default;   // nothing read yet

private:
    void read(const LaidOutText::Part& part, QPaintDevice* device)
    {
        m_scale = device->logicalDpiY() / 96.0;
        m_part = part;
        m_layout = part.document->documentLayout();
        const QTextFrameFormat root = part.document->rootFrame()->frameFormat();
        m_direct = root.background().style() == Qt::NoBrush && root.border() == 0;
        collect(part.document->rootFrame(), true);
    }

    struct CellStyle {
        int columnSpan = 1;
        int rowSpan = 1;
        qreal leftPadding = 0;
        qreal topPadding = 0;
        QBrush background;
        bool plain = true;
    };

    // Where a block of the part being read lies on the long page.
    QRectF blockBox(const QTextBlock& block) const { return m_layout->blockBoundingRect(block).translated(0, m_part.top); }
    qreal blockTop(const QTextBlock& block) const { return blockBox(block).top(); }

    bool plainBlock(const QTextBlock& block)
    {
        const int index = block.blockFormatIndex();
        auto it = m_plainBlocks.find(index);
        if (it == m_plainBlocks.end()) {
            const QTextBlockFormat f = block.blockFormat();
            const bool plain = f.background().style() == Qt::NoBrush && !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
                               && f.objectIndex() < 0;
            it = m_plainBlocks.insert(index, plain);
        }
        return it.value();
    }

    void collect(QTextFrame* frame, bool root)
    {
        bool afterParagraph = false;
        for (auto it = frame->begin(); it != frame->end(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (child == m_part.lead) {
                    afterParagraph = false;
                } else if (auto* table = qobject_cast<QTextTable*>(child)) {
                    this->table(table, afterParagraph, root);
                } else {
                    m_direct = false;
                    collect(child, false);
                }
                afterParagraph = false;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (root) {
                m_paragraphs.push_back({block, m_part.top});
                if (!plainBlock(block) || !block.isVisible())
                    m_direct = false;
            }
            if (blockIsEmpty(block))
                continue;
            m_marks.push_back({blockTop(block), true, true});
            afterParagraph = true;
        }
    }

    CellStyle style(const QTextTableCell& cell, qreal padding, QHash<int, CellStyle>& styles) const
    {
        const int index = cell.tableCellFormatIndex();
        auto it = styles.find(index);
        if (it != styles.end())
            return it.value();
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        CellStyle s;
        s.columnSpan = std::max(1, f.tableCellColumnSpan());
        s.rowSpan = std::max(1, f.tableCellRowSpan());
        auto pad = [&](QTextFormat::Property p) { return f.hasProperty(p) ? fixed(f.doubleProperty(p) * m_scale) : padding; };
        s.leftPadding = pad(QTextFormat::TableCellLeftPadding);
        s.topPadding = pad(QTextFormat::TableCellTopPadding);
        s.background = f.background();
        for (QTextFormat::Property p : {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellBottomBorderStyle,
                                        QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellRightBorderStyle})
            if (f.hasProperty(p))
                s.plain = false;
        if (s.rowSpan > 1 || s.background.style() > Qt::SolidPattern)
            s.plain = false;
        styles.insert(index, s);
        return s;
    }

    void table(QTextTable* table, bool afterParagraph, bool root)
    {
        const QTextTableFormat format = table->format();
        Table t;
        t.frame = m_layout->frameBoundingRect(table).translated(0, m_part.top);
        t.top = t.frame.top();
        const int rows = table->rows();
        const int columns = table->columns();
        const int headerRows = std::min(format.headerRowCount(), rows - 1);
        t.headerRows = std::max(0, headerRows);
        t.headerBottom = t.frame.top();
        // The layout's lengths in device units: borders and margins whole, paddings in its unit.
        t.border = std::round(fixed(format.border() * m_scale));
        t.spacing = std::round(fixed(format.cellSpacing() * m_scale));
        t.leftMargin = std::round(fixed(format.leftMargin() * m_scale));
        t.topMargin = std::round(fixed(format.topMargin() * m_scale));
        t.borderBrush = format.borderBrush();
        t.borderStyle = format.borderStyle();
        const qreal padding = fixed(format.cellPadding() * m_scale);
        const qreal gap = (format.cellPadding() + format.border()) * m_scale;
        bool direct = root && table->childFrames().isEmpty() && !format.borderCollapse() && format.padding() == 0
                      && format.rightMargin() == 0 && format.bottomMargin() == 0 && format.background().style() == Qt::NoBrush
                      && (t.borderStyle == QTextFrameFormat::BorderStyle_Outset || t.borderStyle == QTextFrameFormat::BorderStyle_Inset
                          || t.borderStyle == QTextFrameFormat::BorderStyle_Solid || t.border == 0);

        const size_t startMark = m_marks.size();
        m_marks.push_back({t.frame.top(), !afterParagraph, false});
        QHash<int, CellStyle> styles;
        std::vector<int> above(columns, -1);   // the first position of the cell above each column
        const qreal unknown = std::numeric_limits<qreal>::quiet_NaN();
        t.rowTop.assign(rows, unknown);
        t.columnLeft.assign(columns, unknown);
        for (int r = 0; r < rows; ++r) {
            t.rowCells.push_back(int(t.cells.size()));
            qreal top = -1;
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = table->cellAt(r, c);
                const CellStyle s = style(cell, padding, styles);
                const int first = cell.firstPosition();
                const bool coveredFromAbove = above[c] == first;
                above[c] = first;
                if (coveredFromAbove) {   // a cell of a row above spanning this one
                    c += s.columnSpan;
                    continue;
                }
                if (!s.plain)
                    direct = false;
                const QTextBlock block = m_part.document->findBlock(first);
                const QRectF box = blockBox(block);
                if (top < 0 || box.top() < top)
                    top = box.top();
                const QTextLayout* layout = block.layout();
                Cell drawn;
                drawn.column = c;
                drawn.columnSpan = s.columnSpan;
                drawn.origin = box.topLeft() - layout->position() - layout->boundingRect().topLeft();
                drawn.background = s.background;
                drawn.first = block;
                const qreal rowTop = drawn.origin.y() - s.topPadding;
                if (std::isnan(t.rowTop[r]) || rowTop < t.rowTop[r])
                    t.rowTop[r] = rowTop;
                if (s.columnSpan == 1 && std::isnan(t.columnLeft[c]))
                    t.columnLeft[c] = drawn.origin.x() - s.leftPadding;
                if (!t.cells.empty() && t.cells.back().end == 0)
                    t.cells.back().end = first - 1;
                t.cells.push_back(drawn);
                c += s.columnSpan;
            }
            if (top >= 0) {
                if (r == headerRows && r > 0)
                    t.headerBottom = top - gap;
                if (r > 0)
                    m_marks.push_back({top - gap, r > headerRows, false});
                t.lastRowTop = top - gap;
            }
        }
        t.rowCells.push_back(int(t.cells.size()));
        if (!t.cells.empty())
            t.cells.back().end = table->lastPosition() + 1;
        // The table begins at its outer border, above its first row's border and padding (the
        // layout's frame begins at the first cell's content): a page that starts with the table,
        // or repeats its heading rows, starts there.
        if (!t.rowTop.empty() && !std::isnan(t.rowTop[0])) {
            const qreal outer = std::floor(t.rowTop[0] - 2 * t.border - t.spacing);
            t.top = std::min(t.frame.top(), outer);
            m_marks[startMark].y = t.top;
        }
        if (direct)
            direct = geometry(t);
        if (direct)
            for (const Cell& cell : t.cells)
                for (QTextBlock b = cell.first; b.isValid() && b.position() < cell.end; b = b.next())
                    if (!plainBlock(b) || !b.isVisible())
                        direct = false;
        m_direct = m_direct && direct;
        m_tables.push_back(std::move(t));
    }

    // The table's position, its rows' heights and its columns' widths, from where its cells
    // were laid out: a row begins where its highest cell does (the others are aligned within
    // it), rows and columns lie two borders and the cell spacing apart, and the first ones lie
    // the table's margin and two borders and the spacing inside the table.
    static bool geometry(Table& t)
    {
        const int rows = int(t.rowTop.size());
        const int columns = int(t.columnLeft.size());
        if (rows == 0 || columns == 0 || std::isnan(t.rowTop[0]) || std::isnan(t.columnLeft[0]))
            return false;
        const qreal between = 2 * t.border + t.spacing;
        t.position = QPointF(t.columnLeft[0] - t.leftMargin - between, t.rowTop[0] - t.topMargin - between);
        for (qreal& y : t.rowTop)
            y -= t.position.y();
        for (qreal& x : t.columnLeft)
            x -= t.position.x();
        t.rowHeight.assign(rows, 0);
        for (int r = 0; r < rows; ++r) {
            if (std::isnan(t.rowTop[r]))
                return false;
            t.rowHeight[r] = (r + 1 < rows ? t.rowTop[r + 1] : t.frame.height()) - t.rowTop[r] - between;
            if (t.rowHeight[r] < 0)
                return false;
        }
        t.columnWidth.assign(columns, 0);
        for (int c = 0; c < columns; ++c) {
            if (std::isnan(t.columnLeft[c]))
                return false;
            t.columnWidth[c] = (c + 1 < columns ? t.columnLeft[c + 1] : t.frame.width()) - t.columnLeft[c] - between;
            if (t.columnWidth[c] <= 0)
                return false;
        }
        return true;
    }

    // A border as the text layout draws it, in its order: the left and top edges, then the right
    // and bottom ones; an inset border lights its bottom and right edges, an outset one its top
    // and left edges. `lit` is the border's brush lightened.
    static void border(QPainter& painter, const QRectF& rect, qreal width, const QBrush& brush, const QBrush& lit,
                       QTextFrameFormat::BorderStyle style)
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

    static QTextFrameFormat::BorderStyle cellBorderStyle(QTextFrameFormat::BorderStyle table)
    {
        switch (table) {
        case QTextFrameFormat::BorderStyle_Inset: return QTextFrameFormat::BorderStyle_Outset;
        case QTextFrameFormat::BorderStyle_Outset: return QTextFrameFormat::BorderStyle_Inset;
        default: return table;
        }
    }

    // Paints a table as the text layout does, its frame, then row by row each cell's border and
    // background, and then the row's text (which the borders and backgrounds do not reach).
    void paintTable(QPainter& painter, const Table& t, const QRectF& clip, const QPen& text) const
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
            border(painter, QRectF(off.x() + left, off.y() + top, t.frame.width() - 2 * b - left + b, t.frame.height() - 2 * b - top + b),
                   b, t.borderBrush, lit, t.borderStyle);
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

    struct Paragraph {
        QTextBlock block;
        qreal top;   // its part's
    };

    LaidOutText::Part m_part{nullptr, 0, nullptr};   // the part being read
    QAbstractTextDocumentLayout* m_layout = nullptr;
    qreal m_scale = 1;
    qreal m_height = 0;
    bool m_direct = true;
    std::vector<Mark> m_marks;
    std::vector<Table> m_tables;
    std::vector<Paragraph> m_paragraphs;
    QHash<int, bool> m_plainBlocks;
};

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

    Pages(const Sheet& sheet, QPaintDevice* device) : m_marks(sheet.marks())
    {
        m_height = bodySize(device).height();
        for (const Sheet::Table& t : sheet.tables())
            if (t.headerRows > 0)
                m_tables.push_back({t.top, t.headerBottom, t.lastRowTop});
        cut(sheet.height());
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
    struct TableSpan {
        qreal headerTop, headerBottom, lastRowTop;
    };

    // The heading a page that starts at y repeats: that of the table whose rows it starts in, at
    // one of its rows below the heading. A page that starts where the table ends (at its lower
    // border, which the next paragraph or table may share) repeats none.
    const TableSpan* headingAt(qreal y) const
    {
        for (const TableSpan& t : m_tables)
            if (y > t.headerBottom + 0.5 && y < t.lastRowTop + 0.5)
                return &t;
        return nullptr;
    }

    void cut(qreal end)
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

    const std::vector<Sheet::Mark>& m_marks;
    qreal m_height = 0;
    std::vector<TableSpan> m_tables;
    QList<Page> m_pages;
};

} // namespace layout

namespace {

using layout::Pages;
using layout::Sheet;

class Reader {
public:
    Reader(const std::vector<LaidOutText::Part>& parts, const Pages& pages, double bodyWidthPoints)
        : m_parts(parts), m_pages(pages), m_bodyWidth(bodyWidthPoints)
    {
    }

    PrintedDocument run()
    {
        PrintedDocument out;
        for (const LaidOutText::Part& part : m_parts) {
            m_part = part;
            frame(part.document->rootFrame(), out);
        }
        out.pageCount = std::max(1, int(m_pages.pages().size()));
        return out;
    }

private:
    QRectF blockBox(const QTextBlock& block) const
    {
        return m_part.document->documentLayout()->blockBoundingRect(block).translated(0, m_part.top);
    }
    int pageOf(const QTextBlock& block) const { return m_pages.pageOf(blockBox(block).top()); }
    int lastPageOf(const QTextBlock& block) const
    {
        const QRectF r = blockBox(block);
        return m_pages.pageOf(std::max(r.top(), r.bottom() - 1));
    }
    // The first and last blocks of a table cell, found without placing a cursor in it.
    QTextBlock firstBlock(const QTextTableCell& cell) const { return m_part.document->findBlock(cell.firstPosition()); }
    QTextBlock lastBlock(const QTextTableCell& cell) const { return m_part.document->findBlock(cell.lastPosition()); }

    // The widths of a table's columns in points, as its format gives them: percentages of the
    // page's width, fixed widths, and the rest shared by the others.
    QList<double> columnWidths(QTextTable* table) const
    {
        const QTextTableFormat format = table->format();
        const QList<QTextLength> lengths = format.hasProperty(designedWidthsProperty)
                                               ? format.lengthVectorProperty(designedWidthsProperty)
                                               : format.columnWidthConstraints();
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
                if (child == m_part.lead)
                    continue;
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

    const std::vector<LaidOutText::Part>& m_parts;
    LaidOutText::Part m_part{nullptr, 0, nullptr};   // the part being read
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

namespace {

// Narrows a table whose columns take all of its width in percentages by a device unit or two.
// The layout rounds each column to whole device units; when the rounded columns come out wider
// than the table by a fraction of a unit, it takes the table for one that overflows and measures
// every cell once more, allowing words to break anywhere, for nothing (the columns stay as they
// were). A long report's tables would each be laid out half as long again.
void fitColumns(QTextTable* table, qreal availableWidth)
{
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    double percent = 0;
    for (const QTextLength& w : widths) {
        if (w.type() != QTextLength::PercentageLength)
            return;
        percent += w.rawValue();
    }
    if (widths.size() != table->columns() || percent < 99.99 || availableWidth < 1)
        return;
    const double factor = 1 - 2 / availableWidth;
    format.setProperty(designedWidthsProperty, format.property(QTextFormat::TableColumnWidthConstraints));
    for (QTextLength& w : widths)
        w = QTextLength(QTextLength::PercentageLength, w.rawValue() * factor);
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

void fitTables(QTextFrame* frame, qreal availableWidth)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            fitColumns(table, availableWidth);
        fitTables(child, availableWidth);
    }
}

} // namespace

namespace {

// Sets the rich text of a document laid out on `metrics` (the device or its stand-in) at the
// body's width, and lays it out.
void setHtmlFor(QTextDocument& document, const QString& html, QPaintDevice* metrics, qreal width)
{
    document.setDocumentMargin(0);
    // A null page size holds the layout back while the content is added and prepared.
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout()->setPaintDevice(metrics);
    document.setHtml(html);
    fitTables(document.rootFrame(), width);
    keepShapedText(document);
    document.setPageSize(QSizeF(width, -1));
}

// A paint device's metrics, answered to the threads that lay out the parts of a long text
// while the device itself belongs to the thread that paints it. Nothing is painted on it.
class DeviceMetrics final : public QPaintDevice {
public:
    explicit DeviceMetrics(const QPaintDevice& device)
        : m_type(device.devType()),
          m_values{0,
                   device.width(),
                   device.height(),
                   device.widthMM(),
                   device.heightMM(),
                   device.colorCount(),
                   device.depth(),
                   device.logicalDpiX(),
                   device.logicalDpiY(),
                   device.physicalDpiX(),
                   device.physicalDpiY(),
                   int(device.devicePixelRatio()),
                   int(device.devicePixelRatio() * QPaintDevice::devicePixelRatioFScale())}
    {
    }
    int devType() const override { return m_type; }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        return m > 0 && m < int(std::size(m_values)) ? m_values[m] : QPaintDevice::metric(m);
    }

private:
    int m_type;
    int m_values[PdmDevicePixelRatioScaled + 1];
};

// A top-level table of a report's text: where it begins, where its opening tag ends and where
// it ends.
struct TopTable {
    qsizetype begin, tagEnd, end;
};

QList<TopTable> topTables(const QString& html)
{
    QList<TopTable> tables;
    int depth = 0;
    TopTable table{0, 0, 0};
    for (qsizetype i = html.indexOf(QLatin1Char('<')); i >= 0; i = html.indexOf(QLatin1Char('<'), i + 1)) {
        const QStringView tag = QStringView(html).mid(i + 1);
        const bool closing = tag.startsWith(u'/');
        const QStringView name = closing ? tag.mid(1) : tag;
        if (!name.startsWith(u"table", Qt::CaseInsensitive) || (name.size() > 5 && name[5].isLetterOrNumber()))
            continue;
        const qsizetype end = html.indexOf(QLatin1Char('>'), i);
        if (end < 0)
            return {};
        if (!closing) {
            if (depth++ == 0)
                table = {i, end + 1, 0};
        } else {
            if (depth == 0)
                return {};
            if (--depth == 0) {
                table.end = end + 1;
                tables << table;
            }
        }
        i = end;
    }
    return depth == 0 ? tables : QList<TopTable>();
}

// A part of a long text: a piece that ends after a top-level table (or with the text), and,
// for every part but the first, before it a table of one blank cell opened as the table
// before the piece is. The piece is laid out after that lead table exactly as it is after its
// own table in the whole text: the text layout goes on from where a table ends, and tucks the
// empty paragraph that follows a table into the table. The lead table is not printed.
struct PartText {
    QString lead;
    QStringView piece;
};

// The parts a text is laid out in: pieces of about an equal share of the threads' work.
QList<PartText> cutIntoParts(const QString& html, int partLength)
{
    const int threads = QThread::idealThreadCount();
    if (threads < 2 || html.size() < 2 * qsizetype(partLength))
        return {{QString(), QStringView(html)}};
    const qsizetype share = std::max<qsizetype>(partLength, html.size() / (2 * threads));
    QList<PartText> parts;
    PartText part;
    qsizetype start = 0;
    for (const TopTable& t : topTables(html))
        if (t.end - start >= share && !QStringView(html).mid(t.end).trimmed().isEmpty()) {
            part.piece = QStringView(html).mid(start, t.end - start);
            parts << part;
            part.lead = html.mid(t.begin, t.tagEnd - t.begin) + QLatin1String("<tr><td>&nbsp;</td></tr></table>");
            start = t.end;
        }
    part.piece = QStringView(html).mid(start);
    parts << part;
    return parts;
}

// A part's last top-level table, when only the empty paragraph that closes its document
// follows it (null when the part does not end so).
QTextTable* lastTable(QTextDocument& part)
{
    QTextTable* last = nullptr;
    for (auto it = part.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            last = qobject_cast<QTextTable*>(frame);
        else if (it.currentBlock().length() > 1)
            last = nullptr;
    }
    return last;
}

// The layout answers a table's rectangle from its first cell's content down, and the lead
// table stands for the table before its part by that rectangle: it does only where the first
// cells lie alike, at the top of their row and padded as their table pads its cells.
bool firstCellAtRowTop(QTextTable* table)
{
    const QTextTableCellFormat f = table->cellAt(0, 0).format().toTableCellFormat();
    const QTextCharFormat::VerticalAlignment v = f.verticalAlignment();
    return !f.hasProperty(QTextFormat::TableCellTopPadding) && v != QTextCharFormat::AlignMiddle && v != QTextCharFormat::AlignBottom;
}

// Where the text layout goes on after a part's lead table: the layout puts the table, after
// the empty paragraph that begins the document, at that paragraph's top margin, and goes on
// from the table's foot (its rectangle is as tall as the table, but lies from its first cell).
qreal leadEnd(QTextDocument& part, const QTextFrame* lead)
{
    return fixed(std::max<qreal>(0, part.begin().blockFormat().topMargin()))
           + part.documentLayout()->frameBoundingRect(const_cast<QTextFrame*>(lead)).height();
}

// A part's lead table: the first thing in its document (after the empty paragraph that opens
// every document).
QTextTable* leadTable(QTextDocument& part)
{
    auto it = part.rootFrame()->begin();
    if (!it.atEnd() && !it.currentFrame() && it.currentBlock().length() == 1)
        ++it;
    return it.atEnd() ? nullptr : qobject_cast<QTextTable*>(it.currentFrame());
}

} // namespace

LaidOutText::LaidOutText(const QString& html, QPagedPaintDevice* device, const QPageLayout& layout, const Prepare& prepare, int partLength)
{
    device->setPageLayout(layout);
    const qreal width = bodySize(device).width();
    const QList<PartText> pieces = cutIntoParts(html, partLength);
    if (pieces.size() > 1) {
        DeviceMetrics metrics(*device);
        QThread* home = QThread::currentThread();
        std::vector<std::unique_ptr<QTextDocument>> documents(pieces.size());
        auto layOut = [&](int i) {
            auto document = std::make_unique<QTextDocument>();
            if (prepare)
                prepare(*document);
            setHtmlFor(*document, pieces[i].lead + pieces[i].piece.toString(), &metrics, width);
            document->documentLayout()->documentSize();   // laid out whole, on this thread
            document->moveToThread(home);
            documents[i] = std::move(document);
        };
        runTogether(int(pieces.size()), layOut);
        for (const auto& document : documents) {
            // The layout's timers came along with the document; they are taken up here now
            // rather than when this thread next handles its events, or stopping one would fail.
            QCoreApplication::sendPostedEvents(document->documentLayout(), QEvent::MetaCall);
            document->documentLayout()->setPaintDevice(device);
        }
        qreal end = 0;   // where the part before ends: the foot of its last table
        for (size_t i = 0; i < documents.size(); ++i) {
            QTextDocument& part = *documents[i];
            QTextTable* lead = i > 0 ? leadTable(part) : nullptr;
            if (i > 0 && !(lead && firstCellAtRowTop(lead)))
                break;
            // The lead table is opened as the table it stands for: its rectangle lies as far
            // from where it begins.
            const qreal top = lead ? end - part.documentLayout()->frameBoundingRect(lead).bottom() : 0;
            m_parts.push_back({&part, top, lead});
            if (i + 1 < documents.size()) {
                QTextTable* last = lastTable(part);
                if (!(last && firstCellAtRowTop(last)))
                    break;
                end = top + part.documentLayout()->frameBoundingRect(last).bottom();
            }
        }
        if (m_parts.size() == documents.size()) {
            m_documents = std::move(documents);
            return;
        }
        m_parts.clear();
    }
    auto document = std::make_unique<QTextDocument>();
    if (prepare)
        prepare(*document);
    setHtmlFor(*document, html, device, width);
    m_parts.push_back({document.get(), 0, nullptr});
    m_documents.push_back(std::move(document));
}

LaidOutText::LaidOutText(QTextDocument& document) : m_parts{{&document, 0, nullptr}} {}

LaidOutText::~LaidOutText() = default;

PrintedDocument readPrinted(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    for (const LaidOutText::Part& part : text.parts())
        bindToDevice(*part.document, device);
    const Sheet sheet(text.parts(), device);
    const Pages pages(sheet, device);
    Reader reader(text.parts(), pages, layout.paintRectPoints().width());
    PrintedDocument printed = reader.run();
    printed.pageLayout = layout;
    return printed;
}

PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
{
    return readPrinted(LaidOutText(document), device, layout);
}

struct PrintedPages::Data {
    Data(const std::vector<LaidOutText::Part>& parts, QPagedPaintDevice* device)
        : parts(parts), device(device), sheet(this->parts, device), cut(sheet, device)
    {
    }
    std::vector<LaidOutText::Part> parts;
    QPagedPaintDevice* device;
    Sheet sheet;
    Pages cut;
};

PrintedPages::PrintedPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    for (const LaidOutText::Part& part : text.parts()) {
        keepShapedText(*part.document);
        bindToDevice(*part.document, device);
    }
    m_data = std::make_unique<Data>(text.parts(), device);
}

PrintedPages::PrintedPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
    : PrintedPages(LaidOutText(document), device, layout)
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
    const QSizeF body = bodySize(d.device);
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
            for (const LaidOutText::Part& part : d.parts) {
                painter.save();
                painter.translate(0, part.top);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = clip.adjusted(0, 0.5, 0, -0.5).translated(0, -part.top);
                if (part.lead) {   // not the lead table, which lies over the part before
                    const qreal from = leadEnd(*part.document, part.lead);
                    context.clip.setTop(std::max(context.clip.top(), from));
                    painter.setClipRect(QRectF(0, from, body.width(), std::max<qreal>(0, clip.bottom() - part.top - from)), Qt::IntersectClip);
                }
                part.document->documentLayout()->draw(&painter, context);
                painter.restore();
            }
        }
        painter.restore();
    };
    const Pages::Page& p = d.cut.pages()[page];
    slice(p.headerTop, p.headerBottom, 0);
    slice(p.top, p.bottom, std::max<qreal>(0, p.headerBottom - p.headerTop));
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSizeF(8);
    painter.setFont(QFont(footerFont, d.device));
    painter.setPen(Qt::black);
    const QRectF foot(0, body.height(), body.width(), footerHeight(d.device));
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
}

int paintPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout, const PageProgress& progress)
{
    reuseLargeBuffers();
    const PrintedPages pages(text, device, layout);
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

int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout, const PageProgress& progress)
{
    return paintPages(LaidOutText(document), device, layout, progress);
}

} // namespace reports
