// Laying a report's text out: read once, whole, in one document, on one long page of the
// body's width.
#include "platform/reports/LayoutGeometry.h"
#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace reports {

namespace layout {

// The document is laid out as one long page; the pages are cut from it where a break may fall
// (see Pages), never by the text layout, which would split a table row across two pages. A
// document already bound to the device keeps its layout: every change of the page size or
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

} // namespace layout

namespace {

// Narrows a table whose columns take all of its width in percentages by a device unit or two.
// The layout rounds each column to whole device units; when the rounded columns come out wider
// than the table by a fraction of a unit, it takes the table for one that overflows and measures
// every cell once more, allowing words to break anywhere: a long report's tables would each be
// laid out half as long again, and the table would still overflow the page by a unit (its right
// border cut off). Fitted, the columns keep the widths of the first measure, and may lie up to a
// point or so left of where the second would put them (the monthly report's last columns lie
// 13 to 17 units of a 1200-dot printer left of them; the test comparing the engine's drawing
// with Qt's allows for it).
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
    format.setProperty(layout::designedWidthsProperty, format.property(QTextFormat::TableColumnWidthConstraints));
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

LaidOutText::LaidOutText(const QString& html, QPagedPaintDevice* device, const QPageLayout& pageLayout, const Prepare& prepare)
    : m_owned(std::make_unique<QTextDocument>()), m_document(m_owned.get())
{
    device->setPageLayout(pageLayout);
    const qreal width = layout::bodySize(device).width();
    QTextDocument& document = *m_document;
    if (prepare)
        prepare(document);
    document.setDocumentMargin(0);
    // A null page size holds the layout back while the content is added and prepared.
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout()->setPaintDevice(device);
    document.setHtml(html);
    fitTables(document.rootFrame(), width);
    layout::keepShapedText(document);
    document.setPageSize(QSizeF(width, -1));
}

LaidOutText::LaidOutText(QTextDocument& document) : m_document(&document) {}

LaidOutText::~LaidOutText() = default;

} // namespace reports
