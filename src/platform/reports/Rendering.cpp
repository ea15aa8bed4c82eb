#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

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

void bindToDevice(QTextDocument& document, QPaintDevice* device)
{
    document.documentLayout()->setPaintDevice(device);
    document.setDocumentMargin(0);
    document.setPageSize(bodySize(device));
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

class Reader {
public:
    Reader(QTextDocument& doc, double pageHeight) : m_doc(doc), m_pageHeight(pageHeight) {}

    PrintedDocument run()
    {
        PrintedDocument out;
        frame(m_doc.rootFrame(), out);
        out.pageCount = std::max(1, m_doc.pageCount());
        return out;
    }

private:
    int pageOf(const QTextBlock& block) const
    {
        if (m_pageHeight <= 0)
            return 0;
        const QRectF r = m_doc.documentLayout()->blockBoundingRect(block);
        return std::max(0, int(std::floor((r.top() + 0.5) / m_pageHeight)));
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
            line.cells << cell;
            line.page = pageOf(block);
            line.pointSize = blockPointSize(block);
            line.alignment = block.blockFormat().alignment();
            out.lines << line;
        }
    }

    void table(QTextTable* table, PrintedDocument& out)
    {
        const int id = m_tables++;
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
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                PrintedCell pc;
                if (cell.row() == r && cell.column() == c) {
                    pc.text = flatText(cell.begin(), cell.end());
                    pc.bold = cellBold(cell.begin(), cell.end()) || line.header;
                    pc.numeric = readsAsNumber(pc.text, &pc.number);
                    if (page < 0)
                        page = pageOf(cell.firstCursorPosition().block());
                } else {
                    pc.covered = true;
                }
                any = any || !pc.text.isEmpty();
                line.cells << pc;
            }
            line.page = std::max(0, page);
            if (line.header) {
                heading << line;
            } else if (line.page > lastPage && lastPage >= 0 && !heading.isEmpty()) {
                // The heading rows print again at the top of each page the table runs onto.
                for (PrintedLine h : heading) {
                    h.page = line.page;
                    out.lines << h;
                }
            }
            lastPage = std::max(lastPage, line.page);
            if (any)
                out.lines << line;
        }
    }

    QTextDocument& m_doc;
    double m_pageHeight;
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

PrintedDocument readPrinted(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    bindToDevice(document, device);
    Reader reader(document, document.pageSize().height());
    return reader.run();
}

int paintPages(QTextDocument& document, QPagedPaintDevice* device, const QPageLayout& layout)
{
    device->setPageLayout(layout);
    bindToDevice(document, device);
    const QSizeF body = document.pageSize();
    const int pages = std::max(1, document.pageCount());
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSizeF(8);
    const QFont font(footerFont, device);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device->newPage();
        painter.save();
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        document.drawContents(&painter, view);
        painter.restore();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF foot(0, body.height(), body.width(), footerHeight(device));
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace reports
