#pragma once
// What the report engine reads from a report's text once it is laid out: where its paragraphs
// and table rows begin (where a page may break) and the geometry of its tables (to paint them).
// The pages are cut from it (Pagination.h) and painted from it (Painting.cpp).
#include <QBrush>
#include <QHash>
#include <QPaintDevice>
#include <QRectF>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextFrameFormat>
#include <cmath>
#include <vector>

class QAbstractTextDocumentLayout;
class QPainter;
class QPen;
class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;

namespace reports::layout {

// A table's column widths as its layout gives them, where the table was narrowed to be laid out
// (see fitColumns in TextLayout.cpp); the exports give its columns these widths.
constexpr int designedWidthsProperty = QTextFormat::UserProperty + 1;

// What the cells of a layout's closing rows (its totals, the rows of a <tfoot>) carry into the
// laid-out document, since the rich-text reader keeps nothing of a <tfoot>: their tool tip, which
// prints nothing. The layout's compiler gives each <tfoot> of the layout this title; the pages keep
// the rows that carry it with the rows they close (see Sheet::table).
inline QString closingRowsMark()
{
    return QStringLiteral("velmor:closing-rows");
}

// The height kept free at the foot of each page for its number.
inline qreal footerHeight(const QPaintDevice* device)
{
    return device->logicalDpiY() * 0.3;
}

// The device's paintable area (its page layout's paint rectangle) less the footer.
inline QSizeF bodySize(const QPaintDevice* device)
{
    return QSizeF(device->width(), device->height() - footerHeight(device));
}

// QFixed, the text layout's unit: 1/64 of a device unit.
inline qreal fixed(qreal v)
{
    return std::round(v * 64) / 64;
}

// A block's text as it prints: line breaks and fixed spaces as spaces, runs of spaces as one.
QString blockText(const QTextBlock& block);
bool blockBold(const QTextBlock& block);
double blockPointSize(const QTextBlock& block);
inline bool blockIsEmpty(const QTextBlock& block)
{
    return blockText(block).isEmpty();
}

// A document laid out as one long page of the device's body width (see TextLayout.cpp).
void bindToDevice(QTextDocument& document, QPaintDevice* device);
// Painting keeps each paragraph's shaped text from the layout.
void keepShapedText(QTextDocument& document);

// A document as it is laid out, read once: where its paragraphs and table rows begin (for
// cutting the pages) and the geometry of its tables (for painting them). The text layout's own
// painting asks the layout for each table cell's position, spans, paddings and borders again on
// every page, saving and restoring the painter for each edge; a long report spends most of its
// painting time there. A document made only of paragraphs and tables of plain cells (the
// reports' layouts) is painted from what was read (Painting.cpp), drawing what the text layout
// draws in the same places; any other document is painted by the text layout.
class Sheet {
public:
    // A place where a page may begin (or may not: breakable false).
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

    // Reads the document, laid out for the device.
    Sheet(QTextDocument& document, const QPaintDevice* device);

    const std::vector<Mark>& marks() const { return m_marks; }
    const std::vector<Table>& tables() const { return m_tables; }
    qreal height() const { return m_height; }
    // Whether paint() draws this document (otherwise the text layout paints it).
    bool direct() const { return m_direct; }

    // Draws the part of the document within `clip` (document coordinates) as the text layout
    // would: paragraphs, then each table's frame, and each cell's border, background and text.
    // The part ends before its bottom edge: a paragraph or row that begins there is the next
    // page's, and is not drawn here too (out of sight below the clip, but still in the file).
    void paint(QPainter& painter, const QRectF& clip) const;

private:
    struct CellStyle {
        int columnSpan = 1;
        int rowSpan = 1;
        qreal leftPadding = 0;
        qreal topPadding = 0;
        QBrush background;
        bool plain = true;
        bool closing = false;   // a cell of a closing row (closingRowsMark)
    };

    QRectF blockBox(const QTextBlock& block) const;
    bool plainBlock(const QTextBlock& block);
    void collect(QTextFrame* frame, bool root);
    CellStyle style(const QTextTableCell& cell, qreal padding, QHash<int, CellStyle>& styles) const;
    void table(QTextTable* table, bool afterParagraph, bool root);
    static bool geometry(Table& t);
    void paintTable(QPainter& painter, const Table& t, const QRectF& clip, const QPen& text) const;

    QTextDocument* m_document;
    QAbstractTextDocumentLayout* m_layout;
    qreal m_scale = 1;
    qreal m_height = 0;
    bool m_direct = true;
    std::vector<Mark> m_marks;
    std::vector<Table> m_tables;
    std::vector<QTextBlock> m_paragraphs;   // the document's own (not in a table)
    QHash<int, bool> m_plainBlocks;
};

} // namespace reports::layout
