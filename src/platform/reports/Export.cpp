#include "platform/reports/Export.h"
#include <QDateTime>
#include <QRegularExpression>
#include <QtEndian>
#include <array>

namespace reports {

quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// MS-DOS time and date of an instant.
QPair<quint16, quint16> dosStamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const quint16 time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    const quint16 date = quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    return {time, date};
}

QString xmlEscaped(QString s)
{
    // Characters XML 1.0 does not allow are dropped.
    s.remove(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]")));
    return s.toHtmlEscaped();
}

QString columnName(int index)
{
    QString name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

} // namespace

QByteArray zipStored(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray out;
    QByteArray central;
    const auto stamp = dosStamp(QDateTime::currentDateTime());
    for (const auto& [name, data] : entries) {
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32(data);
        const quint32 offset = quint32(out.size());
        // Local file header.
        put32(out, 0x04034b50);
        put16(out, 20);            // version needed
        put16(out, 0x0800);        // names in UTF-8
        put16(out, 0);             // stored
        put16(out, stamp.first);
        put16(out, stamp.second);
        put32(out, crc);
        put32(out, quint32(data.size()));
        put32(out, quint32(data.size()));
        put16(out, quint16(fileName.size()));
        put16(out, 0);
        out += fileName;
        out += data;
        // Its central directory entry.
        put32(central, 0x02014b50);
        put16(central, 20);        // made by
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, 0);
        put16(central, stamp.first);
        put16(central, stamp.second);
        put32(central, crc);
        put32(central, quint32(data.size()));
        put32(central, quint32(data.size()));
        put16(central, quint16(fileName.size()));
        put16(central, 0);         // extra
        put16(central, 0);         // comment
        put16(central, 0);         // disk
        put16(central, 0);         // internal attributes
        put32(central, 0);         // external attributes
        put32(central, offset);
        central += fileName;
    }
    const quint32 centralOffset = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

QByteArray excelWorkbook(const PrintedDocument& printed, const QString& sheetName)
{
    QString name = sheetName;
    name.remove(QRegularExpression(QStringLiteral("[\\\\/?*\\[\\]:]")));
    name = name.left(31).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Report");

    int widest = 1;
    QString rows;
    int r = 0;
    for (const PrintedLine& line : printed.lines) {
        ++r;
        rows += QStringLiteral("<row r=\"%1\">").arg(r);
        for (int c = 0; c < line.cells.size(); ++c) {
            const PrintedCell& cell = line.cells[c];
            if (cell.text.isEmpty())
                continue;
            widest = std::max(widest, c + 1);
            const QString ref = columnName(c) + QString::number(r);
            const QString style = cell.bold || line.bold ? QStringLiteral(" s=\"1\"") : QString();
            if (cell.numeric)
                rows += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, style, QString::number(cell.number, 'g', 15));
            else
                rows += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                            .arg(ref, style, xmlEscaped(cell.text));
        }
        rows += QStringLiteral("</row>");
    }
    QString cols;
    for (int c = 0; c < widest; ++c)
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(c + 1).arg(c == 0 ? 22 : 16);

    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const QByteArray workbook = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>").arg(xmlEscaped(name)).toUtf8();
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font><font><b/><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    const QByteArray sheet = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<cols>%1</cols><sheetData>%2</sheetData></worksheet>").arg(cols, rows).toUtf8();

    return zipStored({{QStringLiteral("[Content_Types].xml"), contentTypes},
                      {QStringLiteral("_rels/.rels"), rootRels},
                      {QStringLiteral("xl/workbook.xml"), workbook},
                      {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                      {QStringLiteral("xl/styles.xml"), styles},
                      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

namespace {

QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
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
    // Letter paper with half-inch margins: 7.5 inches of text, 10800 twips.
    constexpr int textWidth = 10800;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                     "\\paperw12240\\paperh15840\\margl720\\margr720\\margt720\\margb864\n";
    int page = 0;
    for (const PrintedLine& line : printed.lines) {
        if (line.page > page) {
            out += "\\page\n";
            page = line.page;
        }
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
            out += ' ' + rtfEscaped(line.cells.value(0).text) + "\\par}\n";
            continue;
        }
        const int columns = std::max(1, int(line.cells.size()));
        out += "\\trowd\\trgaph60\\trleft0";
        if (line.header)
            out += "\\trhdr";
        for (int c = 1; c <= columns; ++c)
            out += "\\cellx" + QByteArray::number(textWidth * c / columns);
        out += '\n';
        for (const PrintedCell& cell : line.cells) {
            out += "\\pard\\intbl";
            if (cell.numeric)
                out += "\\qr";
            out += "\\f0\\fs" + QByteArray::number(halfPoints);
            out += cell.bold ? "\\b " : "\\b0 ";
            out += rtfEscaped(cell.text) + "\\cell\n";
        }
        out += "\\row\n";
    }
    out += "\\pard\\par}\n";
    return out;
}

} // namespace reports
