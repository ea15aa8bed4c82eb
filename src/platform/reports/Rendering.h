#pragma once
#include <QList>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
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
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintedLine {
    enum Kind { Paragraph, TableRow };
    Kind kind = Paragraph;
    QList<PrintedCell> cells;     // one cell for a paragraph
    int page = 0;                 // 0-based
    int lastPage = 0;             // the page its last line of text falls on (page: it is whole)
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
    QPageLayout pageLayout;                 // the report's paper, orientation and margins
    QList<QList<double>> columnWidths;      // per table (in print order): its columns' widths in points
};

// Told before each page is painted (page from 0, of pages); answering false stops the painting.
using PageProgress = std::function<bool(int page, int pages)>;

// A report's rich text read and laid out once, whole, in one document, for a paint device as
// one long page, from which the pages are cut (see paintPages). Its pages are a function of the
// text alone: nothing of the machine (its processors, its load) takes part in laying it out.
class LaidOutText {
public:
    // What the document needs before its text is set: its default font, its pictures.
    using Prepare = std::function<void(QTextDocument&)>;

    // Lays the rich text out for the device and the page layout, once, as it is read: a long
    // report would otherwise be laid out again for each change of its page. Tables whose
    // columns' percentages fill their width are narrowed by a device unit or two (see
    // fitColumns in TextLayout.cpp).
    LaidOutText(const QString& html, QPagedPaintDevice* device, const QPageLayout& layout, const Prepare& prepare = {});
    // A document set elsewhere (the caller keeps it).
    explicit LaidOutText(QTextDocument& document);
    ~LaidOutText();
    LaidOutText(const LaidOutText&) = delete;
    LaidOutText& operator=(const LaidOutText&) = delete;

    QTextDocument& document() const { return *m_document; }

private:
    std::unique_ptr<QTextDocument> m_owned;
    QTextDocument* m_document;
};

// Lays the document out on pages of the device's size (the page layout's paint rectangle less
// the footer) and reads it back. The document's layout is bound to the device. Pages break
// between rows and paragraphs, never inside a table row (see paintPages).
PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout);
PrintedDocument readPrinted(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout);

// A printed document as text: each line its cells joined by " | " (without the places spanned
// and the empty cells at its end), and "-- Page n of N --" after each page.
QString printedText(const PrintedDocument& printed);

// Draws the document page by page on the device, with "Page n of N" at the foot of each page.
// A page breaks between paragraphs or table rows, never inside a row; a table's heading rows
// stay with its first row and repeat at the top of each page it runs onto; the rows that close
// what is above them (a table's totals, a table of totals: the rows of a <tfoot>) stay with the
// row above them; a group heading stays with its table; the last paragraph never stands alone
// on a page. Answers the page
// count, 0 when the device cannot be painted on, -1 when `progress` stopped it.
int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout,
               const PageProgress& progress = {});
int paintPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout, const PageProgress& progress = {});

// The pages of a document as paintPages prints them, cut once and painted one at a time.
class PrintedPages {
public:
    PrintedPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout);
    // The text is painted on the device it was laid out for.
    PrintedPages(const LaidOutText& text, QPagedPaintDevice* device, const QPageLayout& layout);
    ~PrintedPages();
    int count() const;
    // Paints a page (from 0) with the painter, which paints on the device or on a picture of the
    // page in the device's units. A document made only of paragraphs and tables of plain cells
    // (the reports' layouts) is drawn directly from its laid-out geometry; `direct` false has
    // the text layout paint it, as it paints any other document.
    void paint(QPainter& painter, int page, bool direct = true) const;
    // Whether paint() draws the document directly.
    bool direct() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Reads a number as a spreadsheet would: "1,234.50", "-3", "0.00" (not dates or codes like "0012").
bool readsAsNumber(const QString& text, double* value);

} // namespace reports
