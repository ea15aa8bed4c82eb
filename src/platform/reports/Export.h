#pragma once
#include "platform/reports/Rendering.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace reports {

// An Excel workbook (.xlsx) with one sheet holding the printed lines: a row per paragraph and
// per table row; each table heading once; right-aligned numbers (amounts, quantities, totals) as
// numbers in their printed format, printed dates as date cells, identifiers as text; bold lines
// bold; the columns as wide as the report's main table prints them. Throws ReportError.
QByteArray excelWorkbook(const PrintedDocument& printed, const QString& sheetName);

// A rich-text document (.rtf) of the printed lines on the report's own page (paper, orientation,
// margins): paragraphs with their size, weight and alignment, tables as RTF tables with the
// report's column widths, a page break where the report breaks its pages.
QByteArray richText(const PrintedDocument& printed);

} // namespace reports
