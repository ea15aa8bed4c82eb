#pragma once
#include "platform/reports/Rendering.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace reports {

// CRC-32 as zip files use it.
quint32 crc32(const QByteArray& data);

// A zip archive of stored (uncompressed) entries, in the order given.
QByteArray zipStored(const QList<QPair<QString, QByteArray>>& entries);

// An Excel workbook (.xlsx: Office Open XML) with one sheet holding the printed lines: a row
// per paragraph and per table row, numbers as numbers, bold lines in a bold style.
QByteArray excelWorkbook(const PrintedDocument& printed, const QString& sheetName);

// A rich-text document (.rtf) of the printed lines: paragraphs with their size, weight and
// alignment, tables as RTF tables, a page break where the report breaks its pages.
QByteArray richText(const PrintedDocument& printed);

} // namespace reports
