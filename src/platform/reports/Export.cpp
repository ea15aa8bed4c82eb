/*
 * Turns a printed report into the bytes of an Excel workbook or an RTF document. The workbook path
 * loads the spreadsheet writer library on first use and writes one sheet to a file in a temporary
 * folder. It writes through a Workbook that makes each cell format once, then reads the file back.
 * Helper readers decide cell by cell whether printed text becomes a number, a count, a date or
 * plain text. The RTF path builds the document in memory, escaping the text and mapping each
 * printed line to a paragraph or a table row.
 */
#include "platform/reports/Export.h"
#include "platform/reports/ReportError.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>
#include <cmath>

namespace reports {

namespace {

// A printed date ("06/17/2023") or date and time ("06/17/2023 09:40 AM") as a spreadsheet date.
bool readsAsDate(const QString& text, lxw_datetime* out, bool* withTime)
{
    // The pattern is two-digit month and day, a four-digit year, and an optional 12-hour time
    // whose space before AM/PM may be left out; case is ignored, so "pm" is accepted.
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(?: (\\d{1,2}):(\\d{2}) ?([AP]M))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    // The captures come month, day, year, while QDate takes year, month, day. An impossible date
    // such as 02/30/2023 fails isValid and the cell stays text.
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid())
        return false;
    int hour = 0, minute = 0;
    *withTime = m.capturedLength(4) > 0;
    if (*withTime) {
        // Taking the hour modulo 12 before adding 12 for PM puts the 12 o'clock hours in place.
        // "12:15 AM" becomes 0:15, "12:15 PM" becomes 12:15, and "09:40 PM" becomes 21:40.
        hour = m.captured(4).toInt() % 12;
        minute = m.captured(5).toInt();
        if (m.captured(6).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0)
            hour += 12;
        // Minutes above 59 reject the whole cell as a date. Seconds are always written as 0.
        if (minute > 59)
            return false;
    }
    *out = lxw_datetime{date.year(), date.month(), date.day(), hour, minute, 0};
    return true;
}

// The spreadsheet format of a printed number: its decimals, thousands grouped ("#,##0.00").
QByteArray numberFormat(const QString& text)
{
    // Decimals are counted from the first dot to the end of the text. "1,234.50" has its dot at 5
    // and length 8, giving 2 decimals and "#,##0.00"; "1,234" gives "#,##0".
    const int dot = int(text.indexOf(QLatin1Char('.')));
    const int decimals = dot < 0 ? 0 : int(text.size()) - dot - 1;
    QByteArray format = "#,##0";
    if (decimals > 0)
        format += '.' + QByteArray(decimals, '0');
    return format;
}

// A printed count and what it counts ("49 lines", "(1 line)", "(3 patients served)"): the count as
// a number, and the spreadsheet format that shows it with its words as printed.
bool readsAsCount(const QString& text, double* value, QByteArray* format)
{
    // An optional "(" comes first, then the count, either comma-grouped ("1,250") or plain digits.
    // One space follows, then letter-only words separated by single spaces, then an optional ")".
    static const QRegularExpression re(QStringLiteral("^(\\(?)(\\d{1,3}(?:,\\d{3})+|\\d+) ([A-Za-z]+(?: [A-Za-z]+)*)(\\)?)$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    // The parentheses must come as a pair or not at all: "(3 patients" is refused.
    if (!m.hasMatch() || m.capturedLength(1) != m.capturedLength(4))
        return false;
    bool ok = false;
    *value = m.captured(2).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        return false;
    const QByteArray open = m.capturedLength(1) ? "\"(\"" : "";
    const QByteArray close = m.capturedLength(4) ? ")" : "";
    *format = open + "#,##0\" " + m.captured(3).toLatin1() + close + '"';
    return true;
}

// The widths of the report's main table (the one with the most rows): the sheet's columns.
QList<double> mainColumnWidths(const PrintedDocument& printed)
{
    // Counts table rows per table index. A tie goes to the lowest index. With no table rows at
    // all, no widths come back and the sheet keeps its default column widths.
    QHash<int, int> rows;
    for (const PrintedLine& line : printed.lines)
        if (line.kind == PrintedLine::TableRow)
            ++rows[line.table];
    int best = -1;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (best < 0 || it.value() > rows.value(best) || (it.value() == rows.value(best) && it.key() < best))
            best = it.key();
    return best >= 0 ? printed.columnWidths.value(best) : QList<double>();
}

// The spreadsheet writer's functions, loaded at the first export: launch does not load the
// writer, nor the compression and cryptography libraries that it brings.
#define VELMOR_XLSX_FUNCTIONS(F)                                                                  \
    F(workbook_new) F(workbook_close) F(workbook_add_format) F(workbook_add_worksheet)          \
    F(format_set_font_name) F(format_set_font_size) F(format_set_bold) F(format_set_num_format) \
    F(worksheet_set_column) F(worksheet_write_number) F(worksheet_write_datetime)               \
    F(worksheet_write_string)

// Each pointer's type comes from the writer header's own declaration through decltype, so a
// resolved symbol is called with the declared signature.
struct XlsxWriter {
#define VELMOR_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    VELMOR_XLSX_FUNCTIONS(VELMOR_XLSX_POINTER)
#undef VELMOR_XLSX_POINTER
    QString error;   // empty once every function is found

    static const XlsxWriter& loaded()
    {
        // The static is built once per run, under the language's thread-safe static
        // initialisation. A failed load is stored too, so every later export throws the same error
        // without trying to load again.
        static const XlsxWriter writer = [] {
            XlsxWriter w;
            QLibrary library(QStringLiteral(VELMOR_XLSXWRITER_LIBRARY));
            if (!library.load()) {
                w.error = library.errorString();
                return w;
            }
// Resolving goes on after a miss, but only the first missing function's message is kept in error.
#define VELMOR_XLSX_RESOLVE(name)                                                   \
    w.name = reinterpret_cast<decltype(w.name)>(library.resolve(#name));            \
    if (!w.name && w.error.isEmpty())                                               \
        w.error = library.errorString();
            VELMOR_XLSX_FUNCTIONS(VELMOR_XLSX_RESOLVE)
#undef VELMOR_XLSX_RESOLVE
            return w;   // the library stays loaded for the rest of the run
        }();
        if (!writer.error.isEmpty())
            throw ReportError(QStringLiteral("Export failed: the spreadsheet writer cannot be loaded (%1).").arg(writer.error));
        return writer;
    }
};

class Workbook {
public:
    // workbook_new can return null, leaving m_book null. excelWorkbook checks book() before using
    // it, and the destructor skips closing it.
    explicit Workbook(const QString& path)
        : m_xlsx(XlsxWriter::loaded()), m_book(m_xlsx.workbook_new(QFile::encodeName(path).constData()))
    {
    }
    // Closes the workbook when close() was never reached, as when an exception leaves
    // excelWorkbook. close() sets m_book to null, so the book is never closed twice.
    ~Workbook()
    {
        if (m_book)
            m_xlsx.workbook_close(m_book);
    }
    const XlsxWriter& writer() const { return m_xlsx; }
    lxw_workbook* book() const { return m_book; }
    lxw_error close()
    {
        lxw_error error = m_xlsx.workbook_close(m_book);
        m_book = nullptr;
        return error;
    }

    // One format per weight and number format, made once.
    lxw_format* format(bool bold, const QByteArray& numbers)
    {
        // The "b|" or "|" prefix keeps a bold format apart from a plain one with the same number
        // format. An empty number format gives the writer's general format, used for text.
        const QByteArray key = (bold ? "b|" : "|") + numbers;
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = m_xlsx.workbook_add_format(m_book);
        m_xlsx.format_set_font_name(f, "Arial");
        m_xlsx.format_set_font_size(f, 10);
        if (bold)
            m_xlsx.format_set_bold(f);
        if (!numbers.isEmpty())
            m_xlsx.format_set_num_format(f, numbers.constData());
        m_formats.insert(key, f);
        return f;
    }

private:
    const XlsxWriter& m_xlsx;
    lxw_workbook* m_book;
    QHash<QByteArray, lxw_format*> m_formats;
};

} // namespace

QByteArray excelWorkbook(const PrintedDocument& printed, const QString& sheetName)
{
    QString name = sheetName;
    // Removes the characters a sheet name may not hold, cuts the name to 31 characters and trims
    // it. A name with nothing left becomes "Report".
    name.remove(QRegularExpression(QStringLiteral("[\\\\/?*\\[\\]:']")));
    name = name.left(31).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Report");

    // The folder and the file inside it are removed when folder goes out of scope, after the bytes
    // have been read.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ReportError(QStringLiteral("Export failed: no temporary folder for the workbook."));
    const QString path = folder.filePath(QStringLiteral("export.xlsx"));
    // Declared after folder, the workbook is destroyed first, so any pending close happens before
    // the folder is removed.
    Workbook workbook(path);
    const XlsxWriter& xlsx = workbook.writer();
    if (!workbook.book())
        throw ReportError(QStringLiteral("Export failed: the workbook cannot be made."));
    lxw_worksheet* sheet = xlsx.workbook_add_worksheet(workbook.book(), name.toUtf8().constData());
    // The writer rejects some names by returning null; the sheet is then named "Report" instead.
    if (!sheet)
        sheet = xlsx.workbook_add_worksheet(workbook.book(), "Report");
    if (!sheet)
        throw ReportError(QStringLiteral("Export failed: the workbook cannot be made."));

    const QList<double> widths = mainColumnWidths(printed);
    for (int c = 0; c < widths.size(); ++c)   // points to characters of the default font
        xlsx.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, widths[c] / 5.25 + 0.7), nullptr);

    // A table's heading rows come once: the printout repeats them at the top of each page (and
    // each group's table repeats the same heading), the sheet does not.
    QSet<QString> headings;
    lxw_row_t r = 0;
    for (const PrintedLine& line : printed.lines) {
        if (line.header) {
            QStringList texts;
            for (const PrintedCell& cell : line.cells)
                texts << cell.text;
            // Joining with the 0x1f separator keeps cell boundaries in the key, so ["A B","C"] and
            // ["A","B C"] differ. The set spans all tables, so an identical heading of another
            // table is dropped as well.
            const QString key = texts.join(QChar(0x1f));
            if (headings.contains(key))
                continue;
            headings.insert(key);
        }
        for (int c = 0; c < line.cells.size(); ++c) {
            const PrintedCell& cell = line.cells[c];
            // Skipped cells still advance c, so each later cell lands in its printed column.
            if (cell.text.isEmpty() || cell.covered)
                continue;
            const bool bold = cell.bold || line.bold;
            const lxw_col_t col = lxw_col_t(c);
            lxw_datetime when;
            bool withTime = false;
            // Numbers are the right-aligned ones (amounts, quantities, totals) and the centred
            // ones (a row's place in its list); a number printed to the left is an identifier
            // (admission, room or hospital number) and stays text. A count printed with what it
            // counts is a number too, shown with its words.
            double count = 0;
            QByteArray countFormat;
            // The checks run in order: numeric cell, count, date, then text. Heading lines always
            // become text. The value is the cell's number, and the format comes from its printed
            // text, so "1,234.50" shows two decimals.
            if (!line.header && cell.numeric && (cell.alignment & (Qt::AlignRight | Qt::AlignHCenter))) {
                xlsx.worksheet_write_number(sheet, r, col, cell.number, workbook.format(bold, numberFormat(cell.text.trimmed())));
            } else if (!line.header && (cell.alignment & Qt::AlignRight) && readsAsCount(cell.text, &count, &countFormat)) {
                xlsx.worksheet_write_number(sheet, r, col, count, workbook.format(bold, countFormat));
            } else if (!line.header && readsAsDate(cell.text, &when, &withTime)) {
                xlsx.worksheet_write_datetime(sheet, r, col, &when,
                                         workbook.format(bold, withTime ? "mm/dd/yyyy hh:mm AM/PM" : "mm/dd/yyyy"));
            } else {
                xlsx.worksheet_write_string(sheet, r, col, cell.text.toUtf8().constData(), workbook.format(bold, QByteArray()));
            }
        }
        // Every line that is not a repeated heading takes one row, even when all its cells are
        // empty, so a blank printed line leaves an empty row.
        ++r;
    }
    // Closing writes the file to disk; only after a successful close is the file complete and
    // worth reading back.
    if (workbook.close() != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Export failed: the workbook cannot be written."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Export failed: the workbook cannot be read back."));
    return file.readAll();
}

namespace {

QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        // The three RTF control characters are escaped with a backslash, and a tab becomes the
        // \tab control word.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray richText(const PrintedDocument& printed)
{
    // The report's own page: paper, orientation and margins, in twips.
    const QPageLayout& layout = printed.pageLayout;
    // One point is 20 twips, rounded to the nearest whole twip: 612 points give 12240.
    auto twips = [](double points) { return QByteArray::number(qint64(std::lround(points * 20))); };
    const QRectF paper = layout.fullRectPoints();
    const QMarginsF margins = layout.marginsPoints();
    // The width between the margins; a table's columns share it equally when its stored widths do
    // not match its cell count.
    const double textWidth = paper.width() - margins.left() - margins.right();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}";
    out += "\\paperw" + twips(paper.width()) + "\\paperh" + twips(paper.height()) + "\\margl" + twips(margins.left())
           + "\\margr" + twips(margins.right()) + "\\margt" + twips(margins.top()) + "\\margb" + twips(margins.bottom());
    if (layout.orientation() == QPageLayout::Landscape)
        out += "\\landscape";
    out += '\n';
    int page = 0;
    for (const PrintedLine& line : printed.lines) {
        // A line on a later page than the last one emits one \page, however many pages it jumps.
        // Lines on page 0 emit none.
        if (line.page > page) {
            out += "\\page\n";
            page = line.page;
        }
        // RTF font size is in half-points, with a floor of 6 points: 10 pt gives \fs20, 9.5 pt
        // gives \fs19, and 4 pt gives \fs12.
        const int halfPoints = int(std::lround(std::max(6.0, line.pointSize) * 2));
        if (line.kind == PrintedLine::Paragraph) {
            out += "{\\pard";
            if (line.alignment & Qt::AlignHCenter)
                out += "\\qc";
            else if (line.alignment & Qt::AlignRight)
                out += "\\qr";
            out += "\\f0\\fs" + QByteArray::number(halfPoints);
            if (line.bold)
                out += "\\b";
            // A paragraph's text is its first cell; with no cell, value(0) gives an empty cell and
            // an empty paragraph.
            out += ' ' + rtfEscaped(line.cells.value(0).text) + "\\par}\n";
            continue;
        }
        // The table's own column widths; a cell spanning columns takes theirs together.
        const int columns = std::max(1, int(line.cells.size()));
        const QList<double> widths = printed.columnWidths.value(line.table);
        out += "\\trowd\\trgaph60\\trleft0";
        if (line.header)
            out += "\\trhdr";
        double right = 0;
        QList<double> edges;
        for (int c = 0; c < columns; ++c) {
            right += widths.size() == columns ? widths[c] : textWidth / columns;
            edges << right;
        }
        // A column's edge is written only when the next column is not covered, so a spanning cell
        // ends at its last covered column. With cells [A, covered, B] and widths 100, 50, 80, the
        // edges are 100, 150, 230, and only 150 and 230 are written: A spans to 150 points (3000
        // twips).
        for (int c = 0; c < columns; ++c)
            if (c + 1 == columns || !line.cells.value(c + 1).covered)
                out += "\\cellx" + twips(edges[c]);
        out += '\n';
        // Covered cells are skipped here as well, so the written cells pair one to one with the
        // \cellx edges above.
        for (const PrintedCell& cell : line.cells) {
            if (cell.covered)
                continue;
            out += "\\pard\\intbl";
            if (cell.alignment & Qt::AlignRight)
                out += "\\qr";
            else if (cell.alignment & Qt::AlignHCenter)
                out += "\\qc";
            out += "\\f0\\fs" + QByteArray::number(halfPoints);
            // Each cell sets its weight from cell.bold alone, with \b0 switching off bold left by
            // an earlier cell in the same row.
            out += cell.bold ? "\\b " : "\\b0 ";
            out += rtfEscaped(cell.text) + "\\cell\n";
        }
        out += "\\row\n";
    }
    // A closing paragraph follows the last table row, and the final brace closes the document
    // group.
    out += "\\pard\\par}\n";
    return out;
}

} // namespace reports
