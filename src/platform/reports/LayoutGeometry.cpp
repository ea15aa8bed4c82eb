#include "platform/reports/LayoutGeometry.h"
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace reports::layout {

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

Sheet::Sheet(QTextDocument& document, const QPaintDevice* device)
    : m_document(&document), m_layout(document.documentLayout())
{
    m_scale = device->logicalDpiY() / 96.0;
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    m_direct = root.background().style() == Qt::NoBrush && root.border() == 0;
    collect(document.rootFrame(), true);
    m_height = m_layout->documentSize().height();
    // The last paragraph stays with what comes before it.
    for (int i = int(m_marks.size()) - 1; i >= 0; --i)
        if (m_marks[i].paragraph) {
            m_marks[i].breakable = false;
            break;
        }
    std::sort(m_marks.begin(), m_marks.end(), [](const Mark& a, const Mark& b) { return a.y < b.y; });
}

QRectF Sheet::blockBox(const QTextBlock& block) const
{
    return m_layout->blockBoundingRect(block);
}

bool Sheet::plainBlock(const QTextBlock& block)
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

void Sheet::collect(QTextFrame* frame, bool root)
{
    bool afterParagraph = false;
    for (auto it = frame->begin(); it != frame->end(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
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
            m_paragraphs.push_back(block);
            if (!plainBlock(block) || !block.isVisible())
                m_direct = false;
        }
        if (blockIsEmpty(block))
            continue;
        m_marks.push_back({blockBox(block).top(), true, true});
        afterParagraph = true;
    }
}

Sheet::CellStyle Sheet::style(const QTextTableCell& cell, qreal padding, QHash<int, CellStyle>& styles) const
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
    s.closing = f.hasProperty(QTextFormat::TextToolTip) && f.toolTip() == closingRowsMark();
    for (QTextFormat::Property p : {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellBottomBorderStyle,
                                    QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellRightBorderStyle})
        if (f.hasProperty(p))
            s.plain = false;
    if (s.rowSpan > 1 || s.background.style() > Qt::SolidPattern)
        s.plain = false;
    styles.insert(index, s);
    return s;
}

// Reads a table: a page may begin at any of its rows but those that must stay with the row
// above them. A table's heading rows stay with its first row. The rows the layout marks as
// closing (the rows of a <tfoot>: a table's totals) stay with the row above them, whatever their
// cells hold, so that totals never stand on a page without a row they total, nor under a
// repeated heading alone; a table that begins with closing rows (the totals after grouped
// tables, a table of their own) stays with what comes before it, the last rows it totals.
void Sheet::table(QTextTable* table, bool afterParagraph, bool root)
{
    const QTextTableFormat format = table->format();
    Table t;
    t.frame = m_layout->frameBoundingRect(table);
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
    bool closesWhatComesBefore = false;
    for (int r = 0; r < rows; ++r) {
        t.rowCells.push_back(int(t.cells.size()));
        qreal top = -1;
        bool closing = false;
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
            closing = closing || s.closing;
            if (!s.plain)
                direct = false;
            const QTextBlock block = m_document->findBlock(first);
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
                m_marks.push_back({top - gap, r > headerRows && !closing, false});
            t.lastRowTop = top - gap;
        }
        if (r == 0)
            closesWhatComesBefore = closing;
    }
    if (closesWhatComesBefore)
        m_marks[startMark].breakable = false;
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

// The table's position, its rows' heights and its columns' widths, from where its cells were
// laid out: a row begins where its highest cell does (the others are aligned within it), rows
// and columns lie two borders and the cell spacing apart, and the first ones lie the table's
// margin and two borders and the spacing inside the table.
bool Sheet::geometry(Table& t)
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

} // namespace reports::layout
