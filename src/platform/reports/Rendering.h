#pragma once
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace reports {

// A rendered report read back in print order: its paragraphs and table rows, each with the
// page it falls on. Text rendering and the exports are built on it.
struct PrintedCell {
    QString text;
    bool bold = false;
    bool numeric = false;   // the text reads as a number (1,234.50 or -3)
    double number = 0;
    bool covered = false;   // a place covered by the cell before it (a cell spanning columns)
};

struct PrintedLine {
    enum Kind { Paragraph, TableRow };
    Kind kind = Paragraph;
    QList<PrintedCell> cells;     // one cell for a paragraph
    int page = 0;                 // 0-based
    int table = -1;               // which table a row belongs to (in print order)
    int columns = 1;              // the table's column count
    bool header = false;          // a heading row of its table (repeated on every page)
    double pointSize = 9;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintedDocument {
    QList<PrintedLine> lines;
    int pageCount = 1;
};

// Lays the document out on pages of the device's size (the page layout's paint rectangle less
// the footer) and reads it back. The document's layout is bound to the device.
PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout);

// Draws the document page by page on the device, with "Page n of N" at the foot of each page.
int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout);

// Reads a number as a spreadsheet would: "1,234.50", "-3", "0.00" (not dates or codes like "0012").
bool readsAsNumber(const QString& text, double* value);

} // namespace reports
