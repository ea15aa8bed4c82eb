// Reading a report back as it prints: its paragraphs and table rows in print order, each with
// the page it falls on. The report's text, and its exports, are made from it.
#include "platform/reports/LayoutGeometry.h"
#include "platform/reports/Pagination.h"
#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace reports {

namespace {

using layout::blockBold;
using layout::blockPointSize;
using layout::blockText;
using layout::designedWidthsProperty;
using layout::Pages;

// Walks the document's root frame in print order and turns each non-empty paragraph and each table
// row into a PrintedLine, looking up the page of each line in the cut pages by its block's
// vertical position.
class Reader {
public:
    Reader(QTextDocument& document, const Pages& pages, double bodyWidthPoints)
        : m_document(document), m_pages(pages), m_bodyWidth(bodyWidthPoints)
    {
    }

    PrintedDocument run()
    {
        PrintedDocument out;
        frame(m_document.rootFrame(), out);
        // The count is at least 1, even when the cut yields no pages.
        out.pageCount = std::max(1, int(m_pages.pages().size()));
        return out;
    }

private:
    QRectF blockBox(const QTextBlock& block) const
    {
        return m_document.documentLayout()->blockBoundingRect(block);
    }
    // A block's page is the page that holds its top.
    int pageOf(const QTextBlock& block) const { return m_pages.pageOf(blockBox(block).top()); }
    int lastPageOf(const QTextBlock& block) const
    {
        const QRectF r = blockBox(block);
        // The bottom minus one keeps a block that ends exactly on a page's top on the page before;
        // the max keeps a block of zero height on its own top's page.
        return m_pages.pageOf(std::max(r.top(), r.bottom() - 1));
    }
    // The first and last blocks of a table cell, found without placing a cursor in it.
    QTextBlock firstBlock(const QTextTableCell& cell) const { return m_document.findBlock(cell.firstPosition()); }
    QTextBlock lastBlock(const QTextTableCell& cell) const { return m_document.findBlock(cell.lastPosition()); }

    // The widths of a table's columns in points, as its format gives them: percentages of the
    // page's width, fixed widths, and the rest shared by the others.
    QList<double> columnWidths(QTextTable* table) const
    {
        const QTextTableFormat format = table->format();
        // The widths saved under designedWidthsProperty come first, so a table whose constraints
        // were changed still reports the widths it was given.
        const QList<QTextLength> lengths = format.hasProperty(designedWidthsProperty)
                                               ? format.lengthVectorProperty(designedWidthsProperty)
                                               : format.columnWidthConstraints();
        const int columns = table->columns();
        // -1 marks a column whose width has yet to be shared out.
        QList<double> widths(columns, -1);
        double used = 0;
        int open = 0;
        for (int c = 0; c < columns; ++c) {
            // value() returns a default length for a missing entry, and that column then counts as
            // open, as does any other length type.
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
        // Empty blocks and frames were skipped, so the join never leaves doubled spaces.
        return parts.join(QLatin1Char(' '));
    }

    // True only when the cell has at least one non-empty block and every such block is bold; an
    // empty cell is not bold, and nested frames do not count.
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
                // A table is read whole by table(); any other frame is walked like the root.
                if (auto* table = qobject_cast<QTextTable*>(child))
                    this->table(table, out);
                else
                    frame(child, out);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QString text = blockText(block);
            // Empty paragraphs produce no line and do not move the page lookup.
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
        // Ids count tables in the order they are met, so a row's table id indexes
        // out.columnWidths.
        const int id = m_tables++;
        out.columnWidths << columnWidths(table);
        const int headerRows = table->format().headerRowCount();
        QList<PrintedLine> heading;
        // -1 until a row has been placed, so the first row never triggers a repeated heading.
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
                // Only the cell anchored at (r, c) is read; a position covered by a span becomes a
                // covered cell with no text.
                if (cell.row() == r && cell.column() == c) {
                    pc.text = flatText(cell.begin(), cell.end());
                    pc.bold = cellBold(cell.begin(), cell.end()) || line.header;
                    pc.numeric = readsAsNumber(pc.text, &pc.number);
                    const QTextBlock first = firstBlock(cell);
                    pc.alignment = first.blockFormat().alignment();
                    if (page < 0)
                        page = pageOf(first);
                    // lastPage follows the lowest page among the row's cells, so a row split
                    // across pages spans them all.
                    endPage = std::max(endPage, lastPageOf(lastBlock(cell)));
                } else {
                    pc.covered = true;
                }
                any = any || !pc.text.isEmpty();
                line.cells << pc;
            }
            // A row made only of covered cells has no page of its own and falls back to page 0.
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
            // A row with no text is left out, but its page still counts toward lastPage.
            if (any)
                out.lines << line;
        }
    }

    QTextDocument& m_document;
    const Pages& m_pages;
    double m_bodyWidth;
    int m_tables = 0;
};

} // namespace

// Accepts an optional minus, then 0, digits grouped by commas in threes, or ungrouped digits, then
// optional decimals. "1,234.5" gives 1234.5; "01", "1,23", "+5" and "1e3" are rejected.
bool readsAsNumber(const QString& text, double* value)
{
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9]\\d{0,2}(,\\d{3})*|[1-9]\\d*)(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    // A null value pointer only tests whether the text is a number.
    if (ok && value)
        *value = v;
    return ok;
}

PrintedDocument readPrinted(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& pageLayout)
{
    // The page layout is set before binding the document so that the body width it is laid out at
    // matches the layout.
    device->setPageLayout(pageLayout);
    layout::bindToDevice(text.document(), device);
    const layout::Sheet sheet(text.document(), device);
    const Pages pages(sheet, device);
    // Column widths are computed in points from the layout's paint rectangle, not in device units.
    Reader reader(text.document(), pages, pageLayout.paintRectPoints().width());
    PrintedDocument printed = reader.run();
    printed.pageLayout = pageLayout;
    return printed;
}

// Writes one line per printed line, with cells joined by " | ", and a "Page n of m" footer after
// each page's lines. Example: lines on pages 0 and 2 with a pageCount of 3 give the page-0 line,
// footers 1 and 2, the page-2 line, then footer 3.
QString printedText(const PrintedDocument& printed)
{
    QStringList out;
    int page = 0;
    auto footer = [&](int p) { out << QStringLiteral("-- Page %1 of %2 --").arg(p + 1).arg(printed.pageCount); };
    for (const PrintedLine& line : printed.lines) {
        while (line.page > page)
            footer(page++);
        QStringList cells;
        for (const PrintedCell& c : line.cells)
            if (!c.covered)
                cells << c.text;
        // Trailing empty cells are dropped so a row ends at its last text; covered cells were
        // already left out.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join(QStringLiteral(" | "));
    }
    while (page < printed.pageCount)
        footer(page++);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& pageLayout)
{
    // Wraps the caller's document without copying it, so the document is bound to the device in
    // place.
    return readPrinted(LaidOutText(document), device, pageLayout);
}

} // namespace reports
