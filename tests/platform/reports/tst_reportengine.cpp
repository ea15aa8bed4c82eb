// The report engine: report files, layouts, data, rendering to text and PDF, and the exports.
#include "platform/reports/Export.h"
#include "platform/reports/PrintSupport.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/Rendering.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/Template.h"
#include "support/Fixture.h"
#include "support/Processors.h"
#include "support/ReportSupport.h"
#include <QBuffer>
#include <algorithm>
#include <limits>
#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtMath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QTest>
#include <cstring>

using namespace testing;

namespace {

// A page painted on nothing: it records each piece of text drawn, and whether it lies within the
// painter's clip (text outside it does not show, but a printed file still holds it).
class TextRecorder : public QPaintDevice {
public:
    struct Drawn {
        QString text;
        bool seen = false;
        QPointF at;   // on the page
    };
    explicit TextRecorder(const QPaintDevice& like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Drawn> drawn() const { return m_engine.drawn; }
    void clear() { m_engine.drawn.clear(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmDpiX: case PdmPhysicalDpiX: return m_like.logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_like.logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 32;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QPainter* painter = this->painter();
            const bool seen = !painter->hasClipping() || painter->clipBoundingRect().contains(p);
            drawn.push_back({item.text(), seen, painter->transform().map(p)});
        }
        QList<Drawn> drawn;
    };
    const QPaintDevice& m_like;
    mutable Engine m_engine;
};

// A statement of one admission: grouped lines with subtotals, payments from a plain table,
// a subreport, conditions and formats.
const char* statementReport = R"(velmor-report 1
title Test Statement
parameter PatientNumber text
parameter Since date
parameter Note text

table Lines
  procedure BILLING.dbo.spVelmor_LedgerByDepartment
  arguments PatientNumber
  column Department text
  column TransDate datetime
  column Description text
  column Quantity number
  column Amount number
end

table Payments
  location BILLING.dbo.vwVelmor_PaymentLines
  where IdNum = PatientNumber
  order PaymentDate
  column ORNumber text
  column Amount number
end

subreport Fees
  parameter PatientNumber text
  table Fees
    procedure BILLING.dbo.spVelmor_SOAMedicalFee
    arguments PatientNumber
    column DoctorName text
    column Amount number
  end
  layout
<p>Fees of {{PatientNumber}}:</p>
{{#rows Fees}}<p>{{DoctorName}} {{Amount:#,##0.00}}</p>{{/rows}}
  end layout
end subreport

layout
<p>{{@HeaderText}}</p>
<p>Statement of {{PatientNumber}} since {{Since:MM/dd/yyyy}}</p>
{{#if Note}}<p>Note: {{Note}}</p>{{#else}}<p>No note</p>{{/if}}
{{#group Lines by Department}}<p>{{Department}}</p>
<table><thead><tr><th>#</th><th>Date</th><th>Item</th><th>Qty</th><th>Amount</th></tr></thead>
{{#rows}}<tr><td>{{rownum}}</td><td>{{TransDate:MM/dd/yyyy}}</td><td>{{Description}}</td><td align="right">{{Quantity:0}}</td><td align="right">{{Amount:#,##0.00}}</td></tr>{{/rows}}
<tr><td></td><td></td><td>Subtotal ({{count}})</td><td></td><td align="right">{{sum Amount:#,##0.00}}</td></tr></table>
{{/group}}
{{#empty Payments}}<p>No payments</p>{{/empty}}{{#rows Payments}}<p>Paid {{ORNumber}} {{Amount:0.00}}</p>{{/rows}}
{{subreport Fees}}
<p>Total {{sum Lines.Amount:#,##0.00}} in {{count Lines}} lines</p>
end layout
)";

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    db::ConnectionPtr connection;
    reports::EnvironmentPtr env;

    reports::ReportPtr openReport(const QString& name, const QString& text)
    {
        writeReportFile(*f, name, text);
        auto report = reports::Report::open(QDir(f->programFolder()).filePath(QStringLiteral("Reports/") + name), env);
        for (reports::DatabaseTable* t : report->tables())
            t->SetLogOnInfo(QStringLiteral("server"), QStringLiteral("db"), QString(), QString());
        return report;
    }

    // A report of admission 240001's ledger by department (department, quantity and amount of
    // each line), laid out as `layout`.
    reports::ReportPtr openLedgerReport(const QString& name, const QString& layout)
    {
        return openReport(name, QStringLiteral(R"(velmor-report 1
table Lines
  procedure BILLING.dbo.spVelmor_LedgerByDepartment
  arguments "240001"
  column RevenueID text
  column Quantity number
  column Amount number
end
layout
)") + layout + QStringLiteral("end layout\n"));
    }

    void seedStatement(int extraLines = 0)
    {
        db::Connection& c = f->db();
        seedDepartment(c, QStringLiteral("LB"), QStringLiteral("Laboratory"));
        seedDepartment(c, QStringLiteral("PH"), QStringLiteral("Pharmacy"));
        const QDateTime t(QDate(2023, 6, 2), QTime(9, 30));
        seedCharge(c, {QStringLiteral("G1C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("PH"),
                       QStringLiteral("P1"), QStringLiteral("Ondansetron"), 2, 370, t});
        seedCharge(c, {QStringLiteral("G1C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("LB"),
                       QStringLiteral("L1"), QStringLiteral("CBC"), 1, 1350.5, t.addDays(1)});
        seedCharge(c, {QStringLiteral("G2C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("PH"),
                       QStringLiteral("P2"), QStringLiteral("Paclitaxel"), 1, 9800, t.addDays(2)});
        Charge fee{QStringLiteral("G3C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("MD"),
                   QStringLiteral("M1"), QStringLiteral("Fee"), 1, 5000, t};
        fee.kind = QStringLiteral("P");
        fee.doctor = QStringLiteral("DR. REYES");
        seedCharge(c, fee);
        for (int i = 0; i < extraLines; ++i)
            seedCharge(c, {QStringLiteral("G9C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("PH"),
                           QStringLiteral("P9"), QStringLiteral("Saline %1").arg(i), 1, 10, t.addDays(3)});
    }

    // Exports a report to a workbook of the program's folder and unpacks it.
    QMap<QString, QByteArray> exportedWorkbook(reports::Report& report, const QString& name, QString* problem)
    {
        return testing::exportedWorkbook(report, QDir(f->programFolder()).filePath(name), problem);
    }

    // Reads a report back as it prints on letter paper.
    static reports::PrintedDocument printed(reports::Report& report)
    {
        auto doc = report.document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter measure(&sink);
        return reports::readPrinted(*doc, &measure, report.pageLayout());
    }

    // The monthly report's parameters' values: June 2023, every patient.
    static QVariantList monthlyValues()
    {
        return {QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("Velmor Monthly Report"), QStringLiteral("06/01/2023"),
                QStringLiteral("06/30/2023"), QStringLiteral("C"), QStringLiteral("ALL PATIENT")};
    }

    // One of the program's report files, logged on, with its parameters' values.
    reports::ReportPtr openPlacedReport(const QString& file, const QVariantList& values)
    {
        placeReportFiles(*f);
        auto report = reports::Report::open(QDir(f->programFolder()).filePath(QStringLiteral("Reports/") + file), env);
        for (reports::DatabaseTable* t : report->tables())
            t->SetLogOnInfo(QString(), QString(), QString(), QString());
        for (int k = 0; k < values.size(); ++k)
            report->parameterFields()[k]->AddCurrentValue(values[k]);
        return report;
    }

    // A month of charges whose rows differ in height (long descriptions and names wrap), so
    // that page ends fall where a row would be cut.
    double seedLongMonth(int lines = 180)
    {
        db::Connection& c = f->db();
        seedPatient(c, QStringLiteral("100234"), QStringLiteral("DELOS SANTOS-VILLANUEVA"), QStringLiteral("MARIA CONCEPCION"),
                    QStringLiteral("BARTOLOME"));
        seedAdmission(c, QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("301"), QString(),
                      QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
        for (const char* d : {"OC", "PH", "LB"})
            seedDepartment(c, QString::fromLatin1(d), QStringLiteral("Department %1 of the Cancer Institute").arg(QString::fromLatin1(d)));
        double total = 0;
        for (int i = 0; i < lines; ++i) {
            const QString dept = QString::fromLatin1(i % 3 == 0 ? "OC" : i % 3 == 1 ? "PH" : "LB");
            QString description = QStringLiteral("Item %1").arg(i);
            if (i % 4 == 1)
                description += QStringLiteral(" PACLITAXEL 300MG/50ML VIAL WITH PREMEDICATION, DIPHENHYDRAMINE AND RANITIDINE PROCEDURES");
            const double amount = 100 + i;
            total += amount;
            seedCharge(c, {QStringLiteral("G%1C").arg(1000 + i / 4), QStringLiteral("240001"), QStringLiteral("100234"), dept,
                           QStringLiteral("IT%1").arg(i), description, 1, amount,
                           QDateTime(QDate(2023, 6, 1 + i % 28), QTime(8 + i % 10, i % 60))});
        }
        return total;
    }

    // One in-patient's charges in one department in June 2023: line i (from 1) is named `name`
    // and i, costs i (plus 100 when `aDay`), and is charged on day i of the month when `aDay`,
    // else on its first day.
    void seedOneDepartment(int lines, const QString& name, bool aDay)
    {
        db::Connection& c = f->db();
        seedPatient(c, QStringLiteral("100234"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("S"));
        seedAdmission(c, QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("301"), QString(),
                      QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
        seedDepartment(c, QStringLiteral("OC"), QStringLiteral("Oncology"));
        for (int i = 1; i <= lines; ++i)
            seedCharge(c, {QStringLiteral("G%1C").arg(i), QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("OC"),
                           QStringLiteral("IT%1").arg(i), QStringLiteral("%1 %2").arg(name).arg(i), 1, (aDay ? 100.0 : 0.0) + i,
                           QDateTime(QDate(2023, 6, aDay ? i : 1), QTime(9, 0))});
    }

    // A page painted at 150 dots an inch (or `dpi`), directly or by the text layout.
    static QImage pagePicture(const reports::PrintedPages& pages, QPagedPaintDevice& device, int page, bool direct, int dpi = 150)
    {
        const qreal scale = qreal(dpi) / device.logicalDpiX();
        QImage image(qCeil(device.width() * scale), qCeil(device.height() * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        pages.paint(painter, page, direct);
        return image;
    }

    // Whether two pictures of a page look the same: no pixel differs visibly (a missing or
    // misplaced border, background or text does), and few at all.
    static bool alike(const QImage& one, const QImage& other)
    {
        qint64 differing = 0, visibly = 0;
        for (int y = 0; y < one.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
            // Most lines are alike to the byte: only the others are read pixel by pixel.
            if (std::memcmp(a, b, size_t(one.width()) * sizeof(QRgb)) == 0)
                continue;
            for (int x = 0; x < one.width(); ++x) {
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                differing += d > 0;
                visibly += d > 48;
            }
        }
        if (visibly > 0 || differing * 1000 > qint64(one.width()) * one.height())
            qWarning("%lld pixels differ, %lld visibly", differing, visibly);
        return visibly == 0 && differing * 1000 <= qint64(one.width()) * one.height();
    }

    // The marks two pictures of a page (at 150 dots an inch) do not share, where the columns may
    // lie a little apart: the pixels of either whose surroundings (the 3 by 3 pixels around them,
    // in grey) look neither lighter nor darker (by more than a tenth of the scale) than the other
    // picture shows somewhere within three pixels sideways. The column fitting moves a report's
    // columns sideways by up to a point (two pixels, see LaidOutText), and a glyph drawn a
    // fraction of a pixel aside covers its pixels otherwise, but nothing moves up or down: a text
    // left out, a column moved by three points or more, a line of text or a border a point higher
    // or lower, is not shared. The last pixels at the page's right edge are left out: a table that
    // fills the width overflows it by a unit or two unless it is fitted, and its right border,
    // beyond the page, is not drawn.
    static qsizetype unmatchedMarks(const QImage& one, const QImage& other)
    {
        if (one.size() != other.size())
            return qsizetype(one.width()) * one.height();
        constexpr int sideways = 3;
        constexpr int slack = 24 * 9;
        const int w = one.width(), h = one.height();
        // Each pixel's sum of the 3 by 3 pixels around it, in grey, within the picture.
        auto boxes = [w, h](const QImage& image) {
            std::vector<int> rows(size_t(w) * size_t(h)), sums(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                int* out = rows.data() + size_t(y) * size_t(w);
                int left = 0, here = qGray(line[0]);
                for (int x = 0; x < w; ++x) {
                    const int right = x + 1 < w ? qGray(line[x + 1]) : 0;
                    out[x] = left + here + right;
                    left = here;
                    here = right;
                }
            }
            const int* r = rows.data();
            int* out = sums.data();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    out[i] = r[i] + (y > 0 ? r[i - size_t(w)] : 0) + (y + 1 < h ? r[i + size_t(w)] : 0);
                }
            return sums;
        };
        const std::vector<int> a = boxes(one), b = boxes(other);
        // Whether the surroundings of the pixel i (at x) in `from` lie within what `in` shows beside them.
        auto shown = [w](const int* from, const int* in, size_t i, int x) {
            const int mine = from[i];
            const int* beside = in + i;
            int lightest = 0, darkest = 255 * 9;
            const int first = x < sideways ? -x : -sideways, last = x + sideways >= w ? w - 1 - x : sideways;
            for (int d = first; d <= last; ++d) {
                const int theirs = beside[d];
                if (theirs > lightest)
                    lightest = theirs;
                if (theirs < darkest)
                    darkest = theirs;
            }
            return mine >= darkest - slack && mine <= lightest + slack;
        };
        qsizetype unmatched = 0;
        for (int y = 0; y < h; ++y) {
            const QRgb* p = reinterpret_cast<const QRgb*>(one.constScanLine(y));
            const QRgb* q = reinterpret_cast<const QRgb*>(other.constScanLine(y));
            for (int x = 0; x < w - sideways - 1; ++x) {
                if (std::abs(qGray(p[x]) - qGray(q[x])) <= slack / 9)
                    continue;
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (!shown(a.data(), b.data(), i, x) || !shown(b.data(), a.data(), i, x))
                    ++unmatched;
            }
        }
        return unmatched;
    }

    // A page painted directly looks as it does painted by the text layout.
    static bool samePictures(const reports::PrintedPages& pages, QPagedPaintDevice& device, int page)
    {
        return alike(pagePicture(pages, device, page, true), pagePicture(pages, device, page, false));
    }

    // Reads a report back as the program prints it: its text laid out for the printer.
    static reports::PrintedDocument printedAsLaidOut(reports::Report& report)
    {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter measure(&sink);
        return reports::readPrinted(*report.laidOut(&measure), &measure, report.pageLayout());
    }

    // A printed line's first text (a total's label, after the empty cells it may begin with).
    static QString firstText(const reports::PrintedLine& line)
    {
        for (const reports::PrintedCell& cell : line.cells)
            if (!cell.text.isEmpty())
                return cell.text;
        return QString();
    }

    // How many of a document's rows (not headings) begin with a text `row` matches.
    static int countLines(const reports::PrintedDocument& doc, const QRegularExpression& row)
    {
        int n = 0;
        for (const reports::PrintedLine& line : doc.lines)
            n += !line.header && row.match(firstText(line)).hasMatch();
        return n;
    }

    // The totals (lines that `total` matches) printed on a page that holds no row they total
    // (a line that `row` matches) above them.
    static QStringList lonelyTotals(const reports::PrintedDocument& doc, const QRegularExpression& row, const QRegularExpression& total)
    {
        QStringList faults;
        int rowPage = -1;   // the page of the last row printed
        for (const reports::PrintedLine& line : doc.lines) {
            const QString text = firstText(line);
            if (line.header)
                continue;
            if (row.match(text).hasMatch())
                rowPage = line.page;
            else if (total.match(text).hasMatch() && line.page != rowPage)
                faults << QStringLiteral("\"%1\" stands on page %2 of %3 without a row it totals").arg(text).arg(line.page + 1).arg(doc.pageCount);
        }
        return faults;
    }

    // What a document reads back as: each line with its pages, and the page count.
    static QStringList printedLines(const reports::PrintedDocument& doc)
    {
        QStringList out{QStringLiteral("%1 pages").arg(doc.pageCount)};
        for (const reports::PrintedLine& line : doc.lines) {
            QStringList cells;
            for (const reports::PrintedCell& c : line.cells)
                cells << c.text;
            out << QStringLiteral("%1-%2%3 %4").arg(line.page).arg(line.lastPage).arg(line.header ? QStringLiteral(" heading") : QString(),
                                                                                      cells.join(QStringLiteral(" | ")));
        }
        return out;
    }

private slots:
    // Printed money is rounded as the screens round it: exactly, half away from zero.
    void printedNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("printed");
        QTest::newRow("grouped ten billion") << 10000000000.0 << "#,##0.00" << "10,000,000,000.00";
        QTest::newRow("grouped cents") << 12345678901.23 << "#,##0.00" << "12,345,678,901.23";
        QTest::newRow("half cent") << 0.125 << "#,##0.00" << "0.13";
        QTest::newRow("half cent, no pattern") << 0.125 << "" << "0.13";
        QTest::newRow("whole, no pattern") << 1500.0 << "" << "1500";
        QTest::newRow("quantity") << 2.5 << "0" << "3";
        QTest::newRow("negative zero") << -0.001 << "#,##0.00" << "0.00";
    }
    void printedNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, printed);
        QCOMPARE(reports::formatValue(value, reports::ValueType::Number, pattern), printed);
    }

    void init()
    {
        f = std::make_unique<Fixture>();
        connection = db::Connection::open(f->connectionString());
        auto e = std::make_shared<reports::Environment>();
        db::ConnectionPtr conn = connection;
        e->connect = [conn](const reports::LogOnInfo&) { return conn; };
        e->clock = [] { return QDateTime(QDate(2023, 7, 1), QTime(8, 0)); };
        env = e;
    }
    void cleanup()
    {
        connection.reset();
        f.reset();
    }

    void badFilesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("complaint");
        const QString head = QStringLiteral("velmor-report 1\nparameter A text\n");
        const QString table = QStringLiteral("table T\n  location BILLING.dbo.vwVelmor_PaymentLines\n  column Amount number\nend\n");
        QTest::newRow("no magic line") << QStringLiteral("report\n") << QStringLiteral("velmor-report 1");
        QTest::newRow("unknown type") << QStringLiteral("velmor-report 1\nparameter A money\n") << QStringLiteral("parameter Name type");
        QTest::newRow("parameter twice") << head + QStringLiteral("parameter a date\n") << QStringLiteral("declared twice");
        QTest::newRow("unknown argument") << head + QStringLiteral("table T\n  procedure X.dbo.y\n  arguments B\n  column C text\nend\n")
                                          << QStringLiteral("no parameter named B");
        QTest::newRow("location with quotes") << head + QStringLiteral("table T\n  location X.dbo.y;drop\n  column C text\nend\n")
                                              << QStringLiteral("DATABASE.dbo.object");
        QTest::newRow("table without end") << head + QStringLiteral("table T\n  location X.dbo.y\n  column C text\n")
                                           << QStringLiteral("no \"end\"");
        QTest::newRow("unknown field") << head + table + QStringLiteral("layout\n{{B}}\nend layout\n") << QStringLiteral("no parameter or column named B");
        QTest::newRow("column outside its rows") << head + table + QStringLiteral("layout\n{{Amount}}\nend layout\n")
                                                 << QStringLiteral("no parameter or column named Amount");
        QTest::newRow("rows never closed") << head + table + QStringLiteral("layout\n{{#rows T}}x\nend layout\n") << QStringLiteral("never closed");
        QTest::newRow("sum outside a group") << head + table + QStringLiteral("layout\n{{sum Amount}}\nend layout\n") << QStringLiteral("Table.Column");
        QTest::newRow("unknown subreport") << head + QStringLiteral("layout\n{{subreport X}}\nend layout\n") << QStringLiteral("no subreport named X");
        QTest::newRow("layout never ended") << head + QStringLiteral("layout\n<p>x</p>\n") << QStringLiteral("end layout");
        QTest::newRow("cut short after a table") << head + table << QStringLiteral("no layout (it may be cut short)");
        QTest::newRow("empty") << QString() << QStringLiteral("the file is empty");
    }
    void badFilesAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, complaint);
        writeReportFile(*f, QStringLiteral("Bad.rpt"), text);
        try {
            reports::Report::open(QDir(f->programFolder()).filePath(QStringLiteral("Reports/Bad.rpt")), env);
            QFAIL("the file was accepted");
        } catch (const reports::ReportError& e) {
            QVERIFY2(e.description().contains(complaint), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("Bad")), qPrintable(e.description()));
        }
    }

    void findsFilesWhateverTheCase()
    {
        writeReportFile(*f, QStringLiteral("Chargeslip.RPT"), QStringLiteral("velmor-report 1\nlayout\n<p>slip</p>\nend layout\n"));
        const QString asCalled = f->programFolder() + QStringLiteral("\\REPORTS\\ChargeSlip.rpt");
        auto report = reports::Report::open(asCalled, env);
        QCOMPARE(QFileInfo(report->fileName()).fileName(), QStringLiteral("Chargeslip.RPT"));
        QCOMPARE(report->renderText(), QStringLiteral("slip\n-- Page 1 of 1 --\n"));
        try {
            reports::Report::open(f->programFolder() + QStringLiteral("\\Reports\\Missing.rpt"), env);
            QFAIL("a missing file opened");
        } catch (const reports::ReportError& e) {
            QVERIFY(e.description().contains(QStringLiteral("does not exist")));
        }
    }

    void layoutPrintsGroupsTotalsAndSubreports()
    {
        seedStatement();
        f->db().execute(QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, PaymentDate, Amount) values (?, ?, ?, ?)"),
                        {QStringLiteral("240001"), QStringLiteral("OR-1"), QStringLiteral("2023-06-05 10:00:00.000"), 500});
        auto report = openReport(QStringLiteral("Statement.rpt"), QString::fromUtf8(statementReport));
        report->setHeaderText(QStringLiteral("SAINT BRIGID"));
        report->parameterField(QStringLiteral("PatientNumber"))->AddCurrentValue(QStringLiteral("240001"));
        report->parameterField(QStringLiteral("Since"))->AddCurrentValue(QDate(2023, 6, 1));
        auto fees = report->OpenSubreport(QStringLiteral("fees"));
        QCOMPARE(report->OpenSubreport(QStringLiteral("Fees")), fees);
        fees->tables().front()->SetLogOnInfo(QString(), QString(), QString(), QString());
        fees->parameterFields().front()->AddCurrentValue(QStringLiteral("240001"));

        const QString expected = QStringLiteral(
            "SAINT BRIGID\n"
            "Statement of 240001 since 06/01/2023\n"
            "No note\n"
            "LB - Laboratory\n"
            "# | Date | Item | Qty | Amount\n"
            "1 | 06/03/2023 | CBC | 1 | 1,350.50\n"
            " |  | Subtotal (1) |  | 1,350.50\n"
            "MD -\n"
            "# | Date | Item | Qty | Amount\n"
            "1 | 06/02/2023 | Fee | 1 | 5,000.00\n"
            " |  | Subtotal (1) |  | 5,000.00\n"
            "PH - Pharmacy\n"
            "# | Date | Item | Qty | Amount\n"
            "1 | 06/02/2023 | Ondansetron | 2 | 370.00\n"
            "2 | 06/04/2023 | Paclitaxel | 1 | 9,800.00\n"
            " |  | Subtotal (2) |  | 10,170.00\n"
            "Paid OR-1 500.00\n"
            "Fees of 240001:\n"
            "DR. REYES 5,000.00\n"
            "Total 16,520.50 in 4 lines\n"
            "-- Page 1 of 1 --\n");
        QCOMPARE(report->renderText(), expected);
        QCOMPARE(report->groupNames(), (QStringList{QStringLiteral("LB - Laboratory"), QStringLiteral("MD - "), QStringLiteral("PH - Pharmacy")}));

        // A value with markup prints as text; a second value of a parameter replaces the first.
        report->parameterField(QStringLiteral("Note"))->AddCurrentValue(QStringLiteral("<b>call</b> & pay"));
        QVERIFY(report->renderText().contains(QStringLiteral("Note: <b>call</b> & pay\n")));
    }

    // A date parameter reaches a procedure as a date-time, whatever form the program set it in:
    // text reads month first; none stays null.
    void dateParametersReachTheServerAsDateTimes_data()
    {
        QTest::addColumn<QVariant>("set");
        QTest::addColumn<QVariant>("bound");
        const QVariant firstOfJune(QDateTime(QDate(2023, 6, 1), QTime(0, 0)));
        QTest::newRow("text, month first") << QVariant(QStringLiteral("06/01/2023")) << firstOfJune;
        QTest::newRow("a date") << QVariant(QDate(2023, 6, 1)) << firstOfJune;
        QTest::newRow("a date-time") << QVariant(QDateTime(QDate(2023, 6, 1), QTime(23, 59, 59))) << QVariant(QDateTime(QDate(2023, 6, 1), QTime(23, 59, 59)));
        QTest::newRow("none") << QVariant() << QVariant();
    }
    void dateParametersReachTheServerAsDateTimes()
    {
        QFETCH(QVariant, set);
        QFETCH(QVariant, bound);
        auto report = openReport(QStringLiteral("Range.rpt"), QStringLiteral(
            "velmor-report 1\ntitle Range\nparameter From date\nparameter Group text\n"
            "table Lines\n  procedure CLINICAL_AREA.dbo.spVelmor_AuditReport\n  arguments From, From, Group, \"C\"\n"
            "  column RefNum text\nend\nlayout\n<p>{{#rows Lines}}{{RefNum}}{{/rows}}</p>\nend layout\n"));
        if (set.isValid())
            report->parameterField(QStringLiteral("From"))->AddCurrentValue(set);
        report->parameterField(QStringLiteral("Group"))->AddCurrentValue(QStringLiteral("I"));
        f->server().clearCalls();
        report->renderText();
        QVariantList args;
        for (const auto& call : f->server().calls())
            if (call.name.endsWith(QLatin1String("spVelmor_AuditReport"), Qt::CaseInsensitive))
                args = call.args;
        QCOMPARE(args.size(), 4);
        QCOMPARE(args.value(0), bound);
        QCOMPARE(args.value(1), bound);
        QCOMPARE(args.value(2), QVariant(QStringLiteral("I")));
    }

    void aTableNotLoggedOnCannotPrint()
    {
        writeReportFile(*f, QStringLiteral("Plain.rpt"), QString::fromUtf8(statementReport));
        auto report = reports::Report::open(QDir(f->programFolder()).filePath(QStringLiteral("Reports/Plain.rpt")), env);
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, report->renderText());
    }

    void longReportsBreakIntoNumberedPages()
    {
        seedStatement(150);
        auto report = openReport(QStringLiteral("Statement.rpt"), QString::fromUtf8(statementReport));
        report->parameterField(QStringLiteral("PatientNumber"))->AddCurrentValue(QStringLiteral("240001"));
        auto fees = report->OpenSubreport(QStringLiteral("Fees"));
        fees->tables().front()->SetLogOnInfo(QString(), QString(), QString(), QString());
        const QString text = report->renderText();
        const QRegularExpression footer(QStringLiteral("-- Page (\\d+) of (\\d+) --"));
        QList<int> pages;
        int total = 0;
        for (auto it = footer.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            pages << m.captured(1).toInt();
            total = m.captured(2).toInt();
        }
        QVERIFY2(total >= 3, qPrintable(text.right(200)));
        QCOMPARE(pages.size(), total);
        QCOMPARE(pages.last(), total);
        // The table's heading row is printed again on the pages it runs onto.
        // The table's heading row is printed again at the top of the pages it runs onto.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int continued = 0;
        for (int i = 0; i + 2 < lines.size(); ++i) {
            if (!lines[i].startsWith(QStringLiteral("-- Page")) || !lines[i + 2].contains(QStringLiteral("Saline")))
                continue;
            QCOMPARE(lines[i + 1], QStringLiteral("# | Date | Item | Qty | Amount"));
            ++continued;
        }
        QVERIFY(continued >= 2);
        QVERIFY(text.indexOf(QStringLiteral("Saline 149")) > text.indexOf(QStringLiteral("-- Page 2 of")));

        const QString pdf = QDir(f->programFolder()).filePath(QStringLiteral("statement.pdf"));
        QCOMPARE(report->renderPdf(pdf), total);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/")), total);
    }

    void exportsAWorkbookASpreadsheetOpens()
    {
        seedStatement();
        auto report = openReport(QStringLiteral("Statement.rpt"), QString::fromUtf8(statementReport));
        report->parameterField(QStringLiteral("PatientNumber"))->AddCurrentValue(QStringLiteral("240001"));
        report->OpenSubreport(QStringLiteral("Fees"))->tables().front()->SetLogOnInfo(QString(), QString(), QString(), QString());
        QString problem;
        const auto entries = exportedWorkbook(*report, QStringLiteral("statement.xlsx"), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
            QVERIFY2(entries.contains(QString::fromLatin1(part)), part);
        // Every part is well-formed XML.
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            QXmlStreamReader xml(it.value());
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(it.key() + QStringLiteral(": ") + xml.errorString()));
        }
        QVERIFY(entries.value(QStringLiteral("xl/workbook.xml")).contains("name=\"Test Statement\""));

        // The sheet: rows of cells; amounts as numbers, dates as dates, the rest as text.
        QMap<int, QStringList> rows;
        QStringList numbers;
        for (const SheetCell& cell : readWorkbookSheet(entries)) {
            rows[cell.row] << cell.value;
            if (cell.kind == SheetCell::Number)
                numbers << cell.value;
        }
        // 06/03/2023 is day 45080 of the spreadsheet calendar.
        QVERIFY(rows.values().contains(QStringList{QStringLiteral("1"), QStringLiteral("45080"), QStringLiteral("CBC"),
                                                   QStringLiteral("1"), QStringLiteral("1350.5")}));
        QVERIFY(numbers.contains(QStringLiteral("10170")));
        QVERIFY(rows.values().contains(QStringList{QStringLiteral("Total 16,520.50 in 4 lines")}));
    }

    void noPrintedRowIsSplitAcrossPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("totalLine");
        const QString s = QStringLiteral("06/01/2023"), e = QStringLiteral("06/30/2023");
        QTest::newRow("audit report") << QStringLiteral("VelmorAudit.rpt")
                                      << QVariantList{s, e, QStringLiteral("A"), QStringLiteral("TEST01"),
                                                      QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"), QStringLiteral("H"), QStringLiteral("A")}
                                      << QStringLiteral("Total amount");
        QTest::newRow("monthly report") << QStringLiteral("Monthly_Report.rpt")
                                        << monthlyValues() << QStringLiteral("Grand total");
    }
    void noPrintedRowIsSplitAcrossPages()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, totalLine);
        const double total = seedLongMonth();
        auto report = openPlacedReport(file, values);
        const reports::PrintedDocument doc = printed(*report);
        QVERIFY2(doc.pageCount >= 3, qPrintable(QString::number(doc.pageCount)));

        int bodyRows = 0;
        for (int i = 0; i < doc.lines.size(); ++i) {
            const reports::PrintedLine& line = doc.lines[i];
            // Rows, total lines and paragraphs stay whole on one page.
            QVERIFY2(line.lastPage == line.page, qPrintable(line.cells.value(0).text + QStringLiteral(" | ") + line.cells.value(6).text));
            if (line.kind == reports::PrintedLine::TableRow && !line.header)
                ++bodyRows;
            // A table's first row comes on the page of its heading rows, and a group heading
            // (the paragraph just before a table) with them.
            if (line.header && i + 1 < doc.lines.size() && !doc.lines[i + 1].header)
                QCOMPARE(doc.lines[i + 1].page, line.page);
            if (line.kind == reports::PrintedLine::Paragraph && i + 1 < doc.lines.size() && doc.lines[i + 1].header)
                QCOMPARE(doc.lines[i + 1].page, line.page);
            // A page that goes on with a table starts with its heading row.
            if (i > 0 && line.page > doc.lines[i - 1].page && line.kind == reports::PrintedLine::TableRow
                && doc.lines[i - 1].table == line.table)
                QVERIFY2(line.header, qPrintable(line.cells.value(0).text));
        }
        QVERIFY(bodyRows >= 180);
        // The "Printed ..." line shares its page with the total above it.
        const reports::PrintedLine& last = doc.lines.last();
        QVERIFY(last.cells[0].text.startsWith(QStringLiteral("Printed")));
        QCOMPARE(last.page, doc.lines[doc.lines.size() - 2].page);
        QCOMPARE(last.page, doc.pageCount - 1);
        // The total sums every line.
        bool found = false;
        for (const reports::PrintedLine& line : doc.lines) {
            QStringList texts;
            for (const reports::PrintedCell& cell : line.cells)
                texts << cell.text;
            if (texts.contains(totalLine)) {
                QVERIFY2(texts.contains(QLocale(QLocale::English).toString(total, 'f', 2)), qPrintable(texts.join(QStringLiteral(" | "))));
                found = true;
            }
        }
        QVERIFY(found);
        // The date and time of a line print on one line of their own column.
        auto laidOut = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter measure(&sink);
        reports::readPrinted(*laidOut, &measure, report->pageLayout());
        int dates = 0;
        for (QTextFrame* frame : laidOut->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
                    const QTextBlock block = table->cellAt(r, 0).firstCursorPosition().block();
                    if (!block.text().contains(QRegularExpression(QStringLiteral("^06/\\d\\d/2023"))))
                        continue;
                    QCOMPARE(block.layout()->lineCount(), 1);
                    ++dates;
                }
        QCOMPARE(dates, 180);
        // Printed, the pages are the ones read back.
        const QString pdf = QDir(f->programFolder()).filePath(QStringLiteral("long.pdf"));
        QCOMPARE(report->renderPdf(pdf), doc.pageCount);
    }

    // The reports' pages are drawn directly from their laid-out geometry; they show what the
    // text layout's own painting shows.
    void pagesDrawnDirectlyMatchTheTextLayout_data() { noPrintedRowIsSplitAcrossPages_data(); }
    void pagesDrawnDirectlyMatchTheTextLayout()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        seedLongMonth();
        auto report = openPlacedReport(file, values);
        auto doc = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const reports::PrintedPages pages(*doc, &device, report->pageLayout());
        QVERIFY(pages.direct());
        QVERIFY(pages.count() >= 3);
        for (int p = 0; p < pages.count(); ++p)
            QVERIFY2(samePictures(pages, device, p), qPrintable(QStringLiteral("page %1").arg(p + 1)));
    }

    // The engine draws a report's pages itself, from the geometry of its text laid out as it
    // prints (its tables narrowed by a unit or two of the printer, see LaidOutText); Qt's text
    // layout draws the same report read into a plain document. Pictures of the two drawings at
    // 300 dots an inch show the same marks within a pixel (see unmatchedMarks): the narrowing
    // moves the columns by half a pixel at most, while a column moved by less than a point, an
    // amount left out or a page begun a point lower is seen. A Qt whose drawing moves away from
    // what the engine draws fails here.
    void theEngineDrawsAReportAsQtDoes()
    {
        seedLongMonth(24);
        auto report = openPlacedReport(QStringLiteral("Monthly_Report.rpt"), monthlyValues());
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const std::unique_ptr<reports::LaidOutText> text = report->laidOut(&device);
        const reports::PrintedPages engine(*text, &device, report->pageLayout());
        QVERIFY(engine.direct());
        QVERIFY(engine.count() >= 2);
        QList<QImage> drawn;
        for (int p = 0; p < engine.count(); ++p)
            drawn << pagePicture(engine, device, p, true);

        // Qt's drawing of the report, as it is and changed: the pages it draws, and the marks
        // each does not share with the engine's drawing of the page.
        auto qtDrawing = [&](const std::function<void(QTextDocument&)>& change, QList<qsizetype>* unmatched) {
            auto doc = report->document();
            if (change)
                change(*doc);
            const reports::PrintedPages qt(*doc, &device, report->pageLayout());
            QCOMPARE(qt.count(), engine.count());
            for (int p = 0; p < qt.count() && (!change || p == 0); ++p)
                *unmatched << unmatchedMarks(drawn[p], pagePicture(qt, device, p, false));
        };
        QList<qsizetype> asPrinted;
        qtDrawing({}, &asPrinted);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(asPrinted.size(), engine.count());
        // A few specks, where a glyph or a cell's background drawn a fraction of a pixel aside
        // comes out otherwise; the smallest change below, an amount left out, leaves hundreds.
        for (int p = 0; p < asPrinted.size(); ++p)
            QVERIFY2(asPrinted[p] <= 20, qPrintable(QStringLiteral("page %1: %2 pixels unmatched").arg(p + 1).arg(asPrinted[p])));

        auto firstTable = [](QTextDocument& doc) -> QTextTable* {
            for (QTextFrame* frame : doc.rootFrame()->childFrames())
                if (auto* table = qobject_cast<QTextTable*>(frame); table && table->format().headerRowCount() > 0)
                    return table;
            return nullptr;
        };
        const QList<std::pair<const char*, std::function<void(QTextDocument&)>>> changes{
            {"the slip numbers' column begins 0.5% of the width (three points and a half) further right",
             [&](QTextDocument& doc) {
                 QTextTable* table = firstTable(doc);
                 QVERIFY(table);
                 QTextTableFormat format = table->format();
                 QList<QTextLength> widths = format.columnWidthConstraints();
                 widths[0] = QTextLength(QTextLength::PercentageLength, widths[0].rawValue() + 0.5);
                 widths[1] = QTextLength(QTextLength::PercentageLength, widths[1].rawValue() - 0.5);
                 format.setColumnWidthConstraints(widths);
                 table->setFormat(format);
             }},
            {"the first line's amount left out",
             [&](QTextDocument& doc) {
                 QTextTable* table = firstTable(doc);
                 QVERIFY(table);
                 QTextCursor cursor = table->cellAt(table->format().headerRowCount(), table->columns() - 1).firstCursorPosition();
                 cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                 double amount = 0;
                 QVERIFY(reports::readsAsNumber(cursor.selectedText(), &amount));
                 cursor.removeSelectedText();
             }},
            {"the page's second line and all below it a point lower",
             [&](QTextDocument& doc) {
                 QTextCursor cursor(doc.begin().next());
                 QTextBlockFormat format = cursor.blockFormat();
                 format.setTopMargin(format.topMargin() + 96.0 / 72);
                 cursor.setBlockFormat(format);
             }},
        };
        for (const auto& [what, change] : changes) {
            QList<qsizetype> changed;
            qtDrawing(change, &changed);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(changed.value(0) > 100, qPrintable(QStringLiteral("%1: %2 marks unmatched").arg(QLatin1String(what)).arg(changed.value(0))));
        }
    }

    // Each page draws its own part of the report and nothing more: a paragraph or a row that
    // begins where a page ends is drawn on the next page only, not also, out of sight, at the
    // foot of the page before (where a printed file would still hold it).
    void nothingIsDrawnBeyondItsPage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("totalLine");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("direct");
        const auto add = [](const char* name, const QString& file, const QVariantList& values, const QString& total, int lines) {
            for (const bool direct : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 lines, %3").arg(QLatin1String(name)).arg(lines)
                                             .arg(direct ? QStringLiteral("drawn directly") : QStringLiteral("by the text layout"))))
                    << file << values << total << lines << direct;
        };
        const QString s = QStringLiteral("06/01/2023"), e = QStringLiteral("06/30/2023");
        const QVariantList audit{s, e, QStringLiteral("A"), QStringLiteral("TEST01"), QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"),
                                 QStringLiteral("H"), QStringLiteral("A")};
        const QVariantList monthly = monthlyValues();
        add("audit report", QStringLiteral("VelmorAudit.rpt"), audit, QStringLiteral("Total amount"), 180);
        for (int lines : {180, 37, 43, 49})
            add("monthly report", QStringLiteral("Monthly_Report.rpt"), monthly, QStringLiteral("Grand total"), lines);
    }
    void nothingIsDrawnBeyondItsPage()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, totalLine);
        QFETCH(int, lines);
        QFETCH(bool, direct);
        seedLongMonth(lines);
        auto report = openPlacedReport(file, values);
        auto doc = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const reports::PrintedPages pages(*doc, &device, report->pageLayout());
        TextRecorder recorder(device);
        int totals = 0;
        for (int p = 0; p < pages.count(); ++p) {
            recorder.clear();
            {
                QPainter painter(&recorder);
                pages.paint(painter, p, direct);
            }
            for (const TextRecorder::Drawn& d : recorder.drawn()) {
                QVERIFY2(d.seen, qPrintable(QStringLiteral("page %1 holds \"%2\" out of sight").arg(p + 1).arg(d.text)));
                totals += d.text.contains(totalLine);
            }
        }
        QCOMPARE(totals, 1);
    }

    // A page repeats a table's heading row only above rows of that table: never alone above what
    // follows the table (the next department, the grand total), wherever the table ends.
    void aRepeatedHeadingStandsAboveItsRows_data()
    {
        QTest::addColumn<int>("lines");
        for (int lines = 30; lines <= 75; ++lines)
            QTest::addRow("%d lines", lines) << lines;
    }
    void aRepeatedHeadingStandsAboveItsRows()
    {
        QFETCH(int, lines);
        seedLongMonth(lines);
        auto report = openPlacedReport(QStringLiteral("Monthly_Report.rpt"), monthlyValues());
        auto doc = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const reports::PrintedPages pages(*doc, &device, report->pageLayout());
        TextRecorder recorder(device);
        static const QRegularExpression bodyRow(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4}|Subtotal)"));
        QStringList faults;
        for (int p = 0; p < pages.count(); ++p) {
            recorder.clear();
            {
                QPainter painter(&recorder);
                pages.paint(painter, p, true);
            }
            // The texts from the top of the page down.
            QList<TextRecorder::Drawn> drawn = recorder.drawn();
            std::stable_sort(drawn.begin(), drawn.end(), [](const TextRecorder::Drawn& a, const TextRecorder::Drawn& b) {
                return a.at.y() < b.at.y() - 0.5 || (std::abs(a.at.y() - b.at.y()) <= 0.5 && a.at.x() < b.at.x());
            });
            for (qsizetype i = 0; i < drawn.size(); ++i)
                if (drawn[i].text == QLatin1String("Amount")
                    && (i + 1 == drawn.size() || !bodyRow.match(drawn[i + 1].text).hasMatch()))
                    faults << QStringLiteral("page %1: the heading stands above \"%2\"")
                                  .arg(p + 1)
                                  .arg(i + 1 < drawn.size() ? drawn[i + 1].text : QString());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A page that repeats a table's heading shows at least one of its rows under it: the rows
    // that close the table (a department's subtotal, the audit's totals) stay with the row above
    // them, wherever the table ends. The end dates are searched for pages that end right above
    // a table's totals.
    void aRepeatedHeadingNeverStandsAloneAboveTotals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("endDateIndex");
        QTest::newRow("monthly report") << QStringLiteral("Monthly_Report.rpt") << monthlyValues() << 4;
        QTest::newRow("audit report") << QStringLiteral("VelmorAudit.rpt")
                                      << QVariantList{QStringLiteral("06/01/2023"), QStringLiteral("06/30/2023"), QStringLiteral("A"),
                                                      QStringLiteral("TEST01"), QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"),
                                                      QStringLiteral("H"), QStringLiteral("A")}
                                      << 1;
    }
    void aRepeatedHeadingNeverStandsAloneAboveTotals()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(int, endDateIndex);
        seedLongMonth(420);
        QStringList faults;
        int repeated = 0;   // pages that repeat a heading
        for (int day = 10; day <= 28; ++day) {
            values[endDateIndex] = QDate(2023, 6, day).toString(QStringLiteral("MM/dd/yyyy"));
            auto report = openPlacedReport(file, values);
            const reports::PrintedDocument doc = printed(*report);
            for (qsizetype i = 0; i + 1 < doc.lines.size(); ++i) {
                const reports::PrintedLine& heading = doc.lines[i];
                const reports::PrintedLine& next = doc.lines[i + 1];
                if (!heading.header || next.header || next.table != heading.table || next.page != heading.page || heading.page == 0)
                    continue;
                // A row whose first cell spans columns closes its table.
                const bool closing = next.cells.size() > 1 && next.cells[1].covered;
                if (closing)
                    faults << QStringLiteral("06/%1, page %2: the heading stands alone above \"%3\"").arg(day).arg(heading.page + 1).arg(next.cells.first().text);
                ++repeated;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(repeated > 0);
    }

    // A month's totals stay with its last lines: the department's subtotal and the grand total
    // after it never stand on a page without a line they total, wherever the page ends (one
    // department, a line a day, the month printed up to each of its last days: 28 lines fill
    // the first page up to the subtotal, and the grand total came alone on a second page with
    // the "Printed ..." line).
    void aMonthsTotalsStayWithItsLastLines()
    {
        seedOneDepartment(30, QStringLiteral("Item"), true);
        static const QRegularExpression line(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
        static const QRegularExpression total(QStringLiteral("^(Subtotal|Grand total)"));
        QStringList faults;
        for (int day = 24; day <= 30; ++day) {
            QVariantList values = monthlyValues();
            values[4] = QDate(2023, 6, day).toString(QStringLiteral("MM/dd/yyyy"));
            auto report = openPlacedReport(QStringLiteral("Monthly_Report.rpt"), values);
            const reports::PrintedDocument doc = printedAsLaidOut(*report);
            QCOMPARE(countLines(doc, line), day);
            if (day == 28)
                QCOMPARE(doc.pageCount, 2);
            for (const QString& fault : lonelyTotals(doc, line, total))
                faults << QStringLiteral("%1 lines: %2").arg(day).arg(fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The rows a layout marks as closing (a <tfoot>) stay with the row above them whatever their
    // first cell holds, and a table of totals of its own stays with the rows before it: a page
    // never begins with them, wherever the rows end.
    void closingRowsStayWithTheRowAboveWhateverTheirFirstCell()
    {
        seedOneDepartment(120, QStringLiteral("Line"), false);
        auto report = openReport(QStringLiteral("Closing.rpt"), QStringLiteral(R"(velmor-report 1
title Closing Rows
page letter portrait
parameter Last number
table Lines
  location BILLING.dbo.vwVelmor_ChargeLines
  where Amount <= Last
  order Amount
  column Description text
  column Amount number
end
layout
<p>Charges</p>
<table width="100%" cellspacing="0" cellpadding="2" border="1">
<thead><tr><th align="left" width="70%">Item</th><th align="right" width="30%">Amount</th></tr></thead>
{{#rows Lines}}<tr><td>{{Description}}</td><td align="right">{{Amount:#,##0.00}}</td></tr>{{/rows}}
<TFOOT><tr><td><b>Total</b></td><td align="right"><b>{{sum Lines.Amount:#,##0.00}}</b></td></tr>
<tr><td>Lines counted</td><td align="right">{{count Lines}}</td></tr></TFOOT>
</table>
<table width="100%" cellspacing="0" cellpadding="2" border="0">
<tfoot style="font-weight:bold"><tr><td width="70%">Grand total</td><td align="right" width="30%">{{sum Lines.Amount:#,##0.00}}</td></tr></tfoot>
</table>
<p>Printed</p>
end layout
)"));
        static const QRegularExpression line(QStringLiteral("^Line \\d+$"));
        static const QRegularExpression total(QStringLiteral("^(Total|Lines counted|Grand total)$"));
        // The rows the first page holds when the rows run on.
        report->parameterFields()[0]->SetCurrentValue(120);
        const reports::PrintedDocument longer = printedAsLaidOut(*report);
        QVERIFY(longer.pageCount >= 2);
        int firstPage = 0;
        for (const reports::PrintedLine& l : longer.lines)
            firstPage += l.page == 0 && !l.header && line.match(l.cells.value(0).text).hasMatch();
        // Each place where the first page could end within the totals.
        QStringList faults;
        int twoPages = 0;
        for (int rows = firstPage - 5; rows <= firstPage + 1; ++rows) {
            report->parameterFields()[0]->SetCurrentValue(rows);
            const reports::PrintedDocument doc = printedAsLaidOut(*report);
            QCOMPARE(countLines(doc, line), rows);
            twoPages += doc.pageCount == 2;
            for (const QString& fault : lonelyTotals(doc, line, total))
                faults << QStringLiteral("%1 rows: %2").arg(rows).arg(fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(twoPages > 0);
    }

    // A heading row repeated at the top of a page is drawn as the table's first: with its top
    // border and its padding above the text.
    void aRepeatedHeadingIsDrawnWhole()
    {
        seedLongMonth();
        auto report = openPlacedReport(QStringLiteral("VelmorAudit.rpt"),
                                       {QStringLiteral("06/01/2023"), QStringLiteral("06/30/2023"), QStringLiteral("A"), QStringLiteral("TEST01"),
                                        QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"), QStringLiteral("H"), QStringLiteral("A")});
        auto doc = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const reports::PrintedPages pages(*doc, &device, report->pageLayout());
        QVERIFY(pages.count() >= 2);
        const qreal scale = 150.0 / device.logicalDpiX();
        QImage image(qCeil(device.width() * scale), qCeil(device.height() * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            pages.paint(painter, 1);
        }
        // The first row drawn on the page is the heading's top border, grey across the table (not
        // the heading's blue background, nor its text).
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    top = y;
                    break;
                }
        QVERIFY(top >= 0);
        int grey = 0, other = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, top);
            if (c == qRgb(255, 255, 255))
                continue;
            (std::abs(qRed(c) - qBlue(c)) < 8 && std::abs(qRed(c) - qGreen(c)) < 8 ? grey : other)++;
        }
        QVERIFY2(grey > image.width() / 2 && other < grey / 10,
                 qPrintable(QStringLiteral("row %1: %2 grey, %3 other").arg(top).arg(grey).arg(other)));
        QVERIFY2(top <= 2, qPrintable(QString::number(top)));
    }

    // The viewer shows the pages that print: as many, broken at the same places.
    void thePreviewShowsThePagesThatPrint_data()
    {
        QTest::addColumn<int>("lines");
        for (int lines : {37, 43, 49, 180})
            QTest::newRow(qPrintable(QStringLiteral("%1 lines").arg(lines))) << lines;
    }
    void thePreviewShowsThePagesThatPrint()
    {
        QFETCH(int, lines);
        seedLongMonth(lines);
        auto report = openPlacedReport(QStringLiteral("Monthly_Report.rpt"), monthlyValues());
        const int printed = report->renderPdf(QDir(f->programFolder()).filePath(QStringLiteral("month.pdf")));
        reports::ReportViewer viewer;
        viewer.setReport(report);
        viewer.ViewReport();
        QCOMPARE(viewer.previewPageCount(), printed);
    }

    // Qt's print support comes with the print module beside the program: without a module that
    // loads, a print, a preview and a printer are refused in words naming the file (and a print
    // leaves no empty file behind); with it back, the same report previews.
    void aMissingPrintModuleIsToldInWords_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::newRow("no file") << "libvelmorprint.so" << QByteArray();
        QTest::newRow("not a library") << "libvelmorprint.so" << QByteArray("cut short");
        QTest::newRow("a library that is not the module") << "libvelmorcore.so" << QByteArray("core");
    }
    void aMissingPrintModuleIsToldInWords()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QString module = QDir(dir.path()).filePath(fileName);
        if (content == "core")
            module = QDir(qEnvironmentVariable("VELMOR_BIN_DIR")).filePath(fileName);
        else if (!content.isEmpty()) {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        const QString said = QStringLiteral("the print support of the program is missing: %1").arg(QDir::toNativeSeparators(module));
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir.path().toLocal8Bit());
        reports::setPrintModuleFile(module);
        auto report = openReport(QStringLiteral("Small.rpt"), QStringLiteral("velmor-report 1\nlayout\n<p>x</p>\nend layout\n"));
        reports::ReportViewer viewer;
        viewer.setReport(report);
        const std::vector<std::pair<const char*, std::function<void()>>> uses{
            {"print", [&] { report->PrintOut(false); }},
            {"preview", [&] { viewer.ViewReport(); }},
            {"printer", [] { reports::defaultPrinter(QStringLiteral("Ledger")); }},
        };
        QStringList wrong;
        for (const auto& [use, run] : uses) {
            try {
                run();
                wrong << QStringLiteral("%1 went ahead").arg(QLatin1String(use));
            } catch (const reports::ReportError& e) {
                if (e.description() != said)
                    wrong << QStringLiteral("%1: %2").arg(QLatin1String(use), e.description());
            }
        }
        const bool printoutLeft = QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Documents/Velmor Printouts")));
        reports::setPrintModuleFile(QString());
        qputenv("HOME", home);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(!viewer.previewing());
        QVERIFY(!printoutLeft);
        viewer.ViewReport();
        QCOMPARE(viewer.previewPageCount(), 1);
    }

    // Whatever a layout holds, its pages show the same, drawn directly or by the text layout
    // (which paints what the direct drawing does not know).
    void anyLayoutPaintsAsTheTextLayoutDoes_data()
    {
        QTest::addColumn<QString>("html");
        const QString table = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" style=\"border-color:#999999; font-size:8pt\">");
        const QString rows = QStringLiteral("<thead><tr bgcolor=\"#dde4ee\"><th align=\"left\" width=\"30%\">Date</th><th width=\"50%\">Item</th>"
                                            "<th align=\"right\">Amount</th></tr></thead>"
                                            "<tr><td nowrap>06/03/2023 10:02 AM</td><td>A description long enough to wrap over two lines"
                                            " of its narrow column and more</td><td align=\"right\">1,350.50</td></tr>"
                                            "<tr><td colspan=\"2\" align=\"right\"><b>Subtotal</b></td><td align=\"right\">1,350.50</td></tr></table>");
        QTest::newRow("report table") << QStringLiteral("<p align=\"center\"><b>TITLE</b></p><p>Heading</p>") + table + rows
                                             + QStringLiteral("<p>Printed 06/30/2023</p>");
        QTest::newRow("table margins and alignment")
            << QStringLiteral("<p>x</p><table width=\"60%\" align=\"right\" cellspacing=\"2\" cellpadding=\"3\" border=\"1\""
                              " style=\"margin-top:7px; font-size:9pt\"><tr><td>a</td><td valign=\"middle\">b<br>c</td></tr></table><p>y</p>");
        QTest::newRow("borderless table") << QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"3\"><tr><td>a</td><td>b</td></tr></table>");
        QTest::newRow("black border") << QStringLiteral("<table border=\"1\" cellspacing=\"0\"><tr><td>a</td><td bgcolor=\"#ffeeaa\">b</td></tr></table>");
        QTest::newRow("row span") << QStringLiteral("<table border=\"1\"><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>");
        QTest::newRow("nested table") << table + QStringLiteral("<tr><td>a</td><td><table border=\"1\"><tr><td>b</td></tr></table></td></tr></table>");
        QTest::newRow("list and rule") << QStringLiteral("<ul><li>one</li><li>two</li></ul><hr><p style=\"background:#eeeeee\">shaded</p>");
        QTest::newRow("pictures") << QStringLiteral("<p><img src=\"chart\" width=\"64\" height=\"32\"></p><table border=\"1\"><tr><td>a</td>"
                                                    "<td><img src=\"chart\" width=\"32\" height=\"16\"></td></tr></table>");
        QTest::newRow("collapsed borders") << QStringLiteral("<table border=\"1\" style=\"border-collapse:collapse\"><tr><td>a</td><td>b</td></tr></table>");
    }
    void anyLayoutPaintsAsTheTextLayoutDoes()
    {
        QFETCH(QString, html);
        QTextDocument doc;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9);
        doc.setDefaultFont(font);
        QImage chart(64, 32, QImage::Format_RGB32);
        chart.fill(Qt::darkBlue);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart")), chart);
        doc.setHtml(html);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const reports::PrintedPages pages(doc, &device, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.6), QPageLayout::Inch));
        QCOMPARE(pages.count(), 1);
        QVERIFY(samePictures(pages, device, 0));
    }

    // A long text prints as it does laid out whole in one document, on one processor and on
    // several: every line on the same page, every page drawn the same, whatever the number of
    // processors.
    void aTextPrintsAsLaidOutWholeOnAnyProcessors_data()
    {
        QTest::addColumn<QString>("html");
        const QString table = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" style=\"border-color:#999999; font-size:8pt\">"
                                             "<thead><tr bgcolor=\"#dde4ee\"><th align=\"left\" width=\"20%\">Date</th><th align=\"left\" width=\"60%\">Item</th>"
                                             "<th align=\"right\" width=\"20%\">Amount</th></tr></thead>");
        auto rows = [](int group) {
            QString out;
            for (int r = 0; r < 40; ++r)
                out += QStringLiteral("<tr><td nowrap>06/%1/2023 10:02 AM</td><td>Item %2%3</td><td align=\"right\">1,%4.50</td></tr>")
                           .arg(r % 28 + 1, 2, 10, QLatin1Char('0'))
                           .arg(group * 100 + r)
                           .arg(r % 5 == 2 ? QStringLiteral(" PACLITAXEL 300MG/50ML VIAL WITH PREMEDICATION, DIPHENHYDRAMINE AND RANITIDINE") : QString())
                           .arg(100 + r);
            return out;
        };
        auto group = [&](int g) { return table + rows(g) + QStringLiteral("</table>\n"); };
        QString report = QStringLiteral("<p align=\"center\" style=\"font-size:13pt; font-weight:bold; margin:0\">SAINT BRIGID MEDICAL CENTER</p>"
                                        "<p align=\"center\" style=\"margin-top:2px\">Period: 06/01/2023 to 06/30/2023</p>\n");
        for (int g = 0; g < 4; ++g)
            report += QStringLiteral("<p style=\"font-weight:bold; margin-top:8px; margin-bottom:2px\">Group %1</p>\n").arg(g) + group(g);
        report += QStringLiteral("<table width=\"100%\" border=\"0\" style=\"font-size:8pt\"><tr><td width=\"80%\" align=\"right\"><b>Grand total</b></td>"
                                 "<td align=\"right\"><b>123,456.00</b></td></tr></table>\n<p style=\"margin-top:16px\">Printed 06/30/2023 10:00 AM</p>");
        QTest::newRow("a report's groups") << report;
        QTest::newRow("tables one after another") << group(0) + group(1) + group(2) + group(3);
        QTest::newRow("empty paragraphs after tables") << group(0) + QStringLiteral("<p></p>") + group(1) + QStringLiteral("<p></p>\n<p>end</p>");
        QTest::newRow("line breaks after tables") << group(0) + QStringLiteral("<p><br>after</p>") + group(1) + QStringLiteral("<br>") + group(2);
        QTest::newRow("paragraphs with margins") << group(0) + QStringLiteral("<p style=\"margin-top:20px; margin-bottom:30px\">between</p>") + group(1)
                                                        + QStringLiteral("<p style=\"margin-top:3px\">end</p>");
        QTest::newRow("tables within tables") << QStringLiteral("<table border=\"1\"><tr><td>") + group(0) + QStringLiteral("</td><td>") + group(1)
                                                     + QStringLiteral("</td></tr></table><p>between</p>") + group(2) + group(3);
        QTest::newRow("pictures between tables") << group(0) + QStringLiteral("<p><img src=\"chart\" width=\"64\" height=\"32\"></p>") + group(1)
                                                         + QStringLiteral("<img src=\"chart\" width=\"32\" height=\"16\">") + group(2);
        QString middle = group(0);
        middle.replace(QStringLiteral("<th align=\"left\" width=\"20%\">Date</th>"), QStringLiteral("<th align=\"left\" width=\"20%\" valign=\"middle\">Date</th>"));
        middle.replace(QStringLiteral(">Item</th>"), QStringLiteral(">Item<br>of the<br>charge</th>"));
        QTest::newRow("a first cell set in the middle of its row") << middle + middle + middle;
        QString padded = group(0);
        padded.replace(QStringLiteral("<th align=\"left\" width=\"20%\">Date</th>"), QStringLiteral("<th align=\"left\" width=\"20%\" style=\"padding-top:9px\">Date</th>"));
        QTest::newRow("a first cell padded") << padded + padded + padded;
        QTest::newRow("a table left open") << group(0) + group(1) + table + rows(2) + QStringLiteral("<p>after</p>") + group(3);
    }
    void aTextPrintsAsLaidOutWholeOnAnyProcessors()
    {
        QFETCH(QString, html);
        QImage chart(64, 32, QImage::Format_RGB32);
        chart.fill(Qt::darkBlue);
        const auto prepare = [&chart](QTextDocument& doc) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(9);
            doc.setDefaultFont(font);
            doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart")), chart);
        };
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.6), QPageLayout::Inch);
        // The text read into one document reads back as it prints.
        QTextDocument plain;
        prepare(plain);
        plain.setHtml(html);
        const QStringList wholeLines = printedLines(reports::readPrinted(plain, &device, layout));
        // One whole layout, as the program lays the text out for printing, with the machine's
        // own processors.
        const reports::LaidOutText whole(html, &device, layout, prepare);
        QCOMPARE(printedLines(reports::readPrinted(whole, &device, layout)), wholeLines);
        const reports::PrintedPages wholePages(whole, &device, layout);
        QVERIFY(wholePages.count() >= 2);
        for (int processors : {1, 2, 8}) {
            const testing::Processors machine(processors);
            const QString on = QStringLiteral("on %1 processors, ").arg(processors);
            const reports::LaidOutText text(html, &device, layout, prepare);
            QCOMPARE(printedLines(reports::readPrinted(text, &device, layout)), wholeLines);
            const reports::PrintedPages pages(text, &device, layout);
            QCOMPARE(pages.count(), wholePages.count());
            QCOMPARE(pages.direct(), wholePages.direct());
            for (int p = 0; p < wholePages.count(); ++p) {
                const QString page = on + QStringLiteral("page %1").arg(p + 1);
                if (wholePages.direct())
                    QVERIFY2(pagePicture(pages, device, p, true, 96) == pagePicture(wholePages, device, p, true, 96), qPrintable(page));
                QVERIFY2(alike(pagePicture(pages, device, p, false), pagePicture(wholePages, device, p, false)), qPrintable(page));
            }
        }
    }

    // A report's totals reach the workbook as they print: the label in one cell, each figure a
    // number in its own column (the amount under the amounts, the count of lines beside the label
    // shown with its words).
    void exportedTotalsAreNumbersInTheirColumns_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("countColumn");
        QTest::addColumn<int>("amountColumn");
        const QString s = QStringLiteral("06/01/2023"), e = QStringLiteral("06/30/2023");
        QTest::newRow("monthly report's grand total")
            << QStringLiteral("Monthly_Report.rpt")
            << monthlyValues() << QStringLiteral("Grand total") << 6 << 8;
        QTest::newRow("audit report's total")
            << QStringLiteral("VelmorAudit.rpt")
            << QVariantList{s, e, QStringLiteral("A"), QStringLiteral("TEST01"), QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"),
                            QStringLiteral("H"), QStringLiteral("A")}
            << QStringLiteral("Total amount") << 6 << 8;
    }
    void exportedTotalsAreNumbersInTheirColumns()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, label);
        QFETCH(int, countColumn);
        QFETCH(int, amountColumn);
        const double total = seedLongMonth();
        auto report = openPlacedReport(file, values);
        QString problem;
        const auto entries = exportedWorkbook(*report, QStringLiteral("totals.xlsx"), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        QMap<int, QMap<int, SheetCell>> sheet;
        int labelRow = -1;
        for (const SheetCell& c : readWorkbookSheet(entries)) {
            sheet[c.row][c.column] = c;
            if (c.value == label)
                labelRow = c.row;
        }
        QVERIFY2(labelRow >= 0, qPrintable(label));
        const QMap<int, SheetCell>& row = sheet[labelRow];
        QCOMPARE(row.first().value, label);
        QCOMPARE(row.first().kind, SheetCell::Text);
        QCOMPARE(row[countColumn].kind, SheetCell::Number);
        QCOMPARE(row[countColumn].value.toDouble(), 180.0);
        QCOMPARE(row[countColumn].format, QStringLiteral("\"(\"#,##0\" lines)\""));
        QCOMPARE(row[amountColumn].kind, SheetCell::Number);
        QCOMPARE(row[amountColumn].value.toDouble(), total);
        QCOMPARE(row[amountColumn].format, QStringLiteral("#,##0.00"));
        // The amounts of the lines above stand in the same column.
        QCOMPARE(sheet[labelRow - 1][amountColumn].kind, SheetCell::Number);
    }

    // A right-aligned count printed with what it counts is a number in the workbook, shown with
    // its words; the same words aligned left, or a count not closed, stay text.
    void exportedCountsAreNumbers_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        const int number = SheetCell::Number, text = SheetCell::Text;
        QTest::newRow("lines in brackets") << QStringLiteral("<td align=\"right\">(49 lines)</td>") << number << QStringLiteral("49")
                                           << QStringLiteral("\"(\"#,##0\" lines)\"");
        QTest::newRow("one line") << QStringLiteral("<td align=\"right\">(1 line)</td>") << number << QStringLiteral("1")
                                  << QStringLiteral("\"(\"#,##0\" line)\"");
        QTest::newRow("thousands, several words") << QStringLiteral("<td align=\"right\">1,204 patients served</td>") << number
                                                  << QStringLiteral("1204") << QStringLiteral("#,##0\" patients served\"");
        QTest::newRow("aligned left") << QStringLiteral("<td>2 vials</td>") << text << QStringLiteral("2 vials") << QStringLiteral("General");
        QTest::newRow("bracket not closed") << QStringLiteral("<td align=\"right\">(3 lines</td>") << text << QStringLiteral("(3 lines")
                                            << QStringLiteral("General");
        QTest::newRow("words before the count") << QStringLiteral("<td align=\"right\">Lines 3</td>") << text << QStringLiteral("Lines 3")
                                                << QStringLiteral("General");
    }
    void exportedCountsAreNumbers()
    {
        QFETCH(QString, cell);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, format);
        auto report = openReport(QStringLiteral("Count.rpt"), QStringLiteral("velmor-report 1\nlayout\n<table><tr><td>Label</td>%1</tr></table>\nend layout\n").arg(cell));
        QString problem;
        const auto entries = exportedWorkbook(*report, QStringLiteral("count.xlsx"), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        const QList<SheetCell> cells = readWorkbookSheet(entries);
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells[0].value, QStringLiteral("Label"));
        QCOMPARE(int(cells[1].kind), kind);
        QCOMPARE(cells[1].value, value);
        QCOMPARE(cells[1].format, format);
    }

    // A count names what it counts in the singular for one: "(1 line)", "(2 lines)".
    void countsNameWhatTheyCount_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << 1 << QStringLiteral("OC (1 line) | 100.00\nAll: 1 line, 1 item");
        QTest::newRow("two") << 2 << QStringLiteral("OC (1 line) | 100.00\nPH (1 line) | 101.00\nAll: 2 lines, 2 items");
        QTest::newRow("none") << 0 << QStringLiteral("All: 0 lines, 0 items");
    }
    void countsNameWhatTheyCount()
    {
        QFETCH(int, lines);
        QFETCH(QString, expected);
        seedLongMonth(lines);
        auto report = openLedgerReport(QStringLiteral("Counts.rpt"), QStringLiteral(R"({{#group Lines by RevenueID}}<table><tr><td>{{RevenueID}} ({{count:0 line}})</td><td align="right">{{sum Amount:#,##0.00}}</td></tr></table>{{/group}}
<p>All: {{count Lines:0 line}}, {{sum Lines.Quantity:0 item}}</p>
)"));
        QVERIFY2(report->renderText().startsWith(expected + QLatin1Char('\n')), qPrintable(report->renderText()));
    }

    // A subtotal and a total are the exact sums of the stored decimals, whatever the number of
    // lines and their size, printed by their patterns (a total without one as a quantity prints).
    // The lines of OC are `lines` of quantity x amount, then those of `more` x `moreAmount`.
    void totalsAreExactSums_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("more");
        QTest::addColumn<double>("moreAmount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("470 of the largest quantity") << 470 << 9999999999.99 << 1.0 << 0.0 << 0.0
            << QStringLiteral("OC | 4,699,999,999,995.30 | 470.00\nAll: 4699999999995.30 | 4699999999995 items | 470.00");
        QTest::newRow("the largest amounts") << 3 << 1.0 << 9999999999999.99 << 0.0 << 0.0
            << QStringLiteral("OC | 3.00 | 29,999,999,999,999.97\nAll: 3 | 3 items | 29,999,999,999,999.97");
        QTest::newRow("a thousand of the largest amount") << 1000 << 1.0 << 9999999999999.99 << 0.0 << 0.0
            << QStringLiteral("OC | 1,000.00 | 9,999,999,999,999,990.00\nAll: 1000 | 1000 items | 9,999,999,999,999,990.00");
        QTest::newRow("tenths") << 3 << 0.1 << 0.1 << 0.0 << 0.0 << QStringLiteral("OC | 0.30 | 0.30\nAll: 0.30 | 0 items | 0.30");
        QTest::newRow("a quarter and a half, one item") << 1 << 0.25 << 112.5 << 0.75 << 337.5
            << QStringLiteral("OC | 1.00 | 450.00\nAll: 1 | 1 item | 450.00");
        QTest::newRow("stock returned: below zero") << 2 << 9999999999.99 << 0.01 << -9999999999.99 << -0.03
            << QStringLiteral("OC | 9,999,999,999.99 | -0.01\nAll: 9999999999.99 | 10000000000 items | -0.01");
    }
    void totalsAreExactSums()
    {
        QFETCH(int, lines);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, more);
        QFETCH(double, moreAmount);
        QFETCH(QString, expected);
        db::Connection& c = f->db();
        seedPatient(c, QStringLiteral("100234"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("S"));
        seedAdmission(c, QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("301"), QString(),
                      QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
        seedDepartment(c, QStringLiteral("OC"), QStringLiteral("Oncology"));
        const QDateTime when(QDate(2023, 6, 2), QTime(9, 0));
        for (int i = 0; i < lines; ++i)
            seedCharge(c, {QStringLiteral("G%1C").arg(i), QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("OC"),
                           QStringLiteral("IT%1").arg(i), QStringLiteral("Item %1").arg(i), quantity, amount, when});
        if (more != 0)
            seedCharge(c, {QStringLiteral("G9999C"), QStringLiteral("240001"), QStringLiteral("100234"), QStringLiteral("OC"),
                           QStringLiteral("IT9999"), QStringLiteral("Item 9999"), more, moreAmount, when});
        auto report = openLedgerReport(QStringLiteral("Sums.rpt"), QStringLiteral(R"({{#group Lines by RevenueID}}<table><tr><td>{{RevenueID}}</td><td align="right">{{sum Quantity:#,##0.00}}</td><td align="right">{{sum Amount:#,##0.00}}</td></tr></table>{{/group}}
<p>All: {{sum Lines.Quantity}} | {{sum Lines.Quantity:0 item}} | {{sum Lines.Amount:#,##0.00}}</p>
)"));
        QVERIFY2(report->renderText().startsWith(expected + QLatin1Char('\n')), qPrintable(report->renderText()));
    }

    void anExportedWorkbookReadsBack()
    {
        seedLongMonth();
        auto report = openReport(QStringLiteral("Charges.rpt"), QStringLiteral(R"(velmor-report 1
title Charges Export
page letter landscape
table Lines
  procedure BILLING.dbo.spVelmor_LedgerByDepartment
  arguments "240001"
  column TransDate datetime
  column IdNum text
  column HospNum text
  column Description text
  column Quantity number
  column Amount number
end
layout
<p>Charges of the month</p>
<table width="100%" cellspacing="0" cellpadding="2" border="1"><thead><tr><th width="15%">Date</th><th width="10%">Adm. No.</th>
<th width="10%">Hosp. No.</th><th width="45%">Description</th><th width="8%">Qty</th><th width="12%">Amount</th></tr></thead>
{{#rows Lines}}<tr><td nowrap>{{TransDate:MM/dd/yyyy hh:mm AP}}</td><td>{{IdNum}}</td><td>{{HospNum}}</td><td>{{Description}}</td>
<td align="right">{{Quantity:0}}</td><td align="right">{{Amount:#,##0.00}}</td></tr>{{/rows}}
<tr><td colspan="5" align="right"><b>Total</b></td><td align="right"><b>{{sum Lines.Amount:#,##0.00}}</b></td></tr>
</table>
end layout
)"));
        QVERIFY(printed(*report).pageCount >= 3);   // the printout repeats its heading on every page
        QString problem;
        const auto entries = exportedWorkbook(*report, QStringLiteral("charges.xlsx"), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        QMap<int, double> widths;
        const QList<SheetCell> cells = readWorkbookSheet(entries, &widths);

        // One heading row, right after the title.
        QList<int> headingRows;
        for (const SheetCell& c : cells)
            if (c.value == QLatin1String("Adm. No."))
                headingRows << c.row;
        QCOMPARE(headingRows, QList<int>{1});
        QMap<int, QMap<int, SheetCell>> sheet;
        for (const SheetCell& c : cells)
            sheet[c.row][c.column] = c;
        QCOMPARE(sheet[1][0].value, QStringLiteral("Date"));
        QCOMPARE(sheet[1][0].kind, SheetCell::Text);
        // Each charge: a date cell, the identifiers as text, quantity and amount as numbers.
        int charges = 0;
        for (int r = 2; sheet.contains(r) && sheet[r].contains(1); ++r, ++charges) {
            QCOMPARE(sheet[r][0].kind, SheetCell::Date);
            QVERIFY2(sheet[r][0].format.startsWith(QLatin1String("mm/dd/yyyy h")), qPrintable(sheet[r][0].format));
            QCOMPARE(sheet[r][1].kind, SheetCell::Text);
            QCOMPARE(sheet[r][1].value, QStringLiteral("240001"));
            QCOMPARE(sheet[r][2].kind, SheetCell::Text);
            QCOMPARE(sheet[r][2].value, QStringLiteral("100234"));
            QCOMPARE(sheet[r][3].kind, SheetCell::Text);
            QCOMPARE(sheet[r][4].kind, SheetCell::Number);
            QCOMPARE(sheet[r][5].kind, SheetCell::Number);
            QCOMPARE(sheet[r][5].format, QStringLiteral("#,##0.00"));
        }
        QCOMPARE(charges, 180);
        // The total is a number too: the sum of the amounts.
        const QMap<int, SheetCell>& totalRow = sheet[2 + charges];
        QCOMPARE(totalRow[0].value, QStringLiteral("Total"));
        QCOMPARE(totalRow[5].kind, SheetCell::Number);
        QCOMPARE(totalRow[5].value.toDouble(), 180 * 100 + 179 * 180 / 2.0);
        // The columns are as wide as the report prints them.
        QVERIFY(widths.value(3) > 3 * widths.value(1));
        QVERIFY(widths.value(0) > widths.value(4));

        // The rich-text export keeps the report's page too: landscape letter, half-inch margins,
        // and the table's columns as wide as printed (15% of 10 inches: 2160 twips).
        const QString rtfPath = QDir(f->programFolder()).filePath(QStringLiteral("charges.rtf"));
        report->exportOptions() = {reports::DiskFileDestination, reports::RichTextFormat, rtfPath};
        report->Export(false);
        QFile rtfFile(rtfPath);
        QVERIFY(rtfFile.open(QIODevice::ReadOnly));
        const QByteArray rtf = rtfFile.readAll();
        QVERIFY(rtf.contains("\\paperw15840\\paperh12240\\margl720\\margr720"));
        QVERIFY(rtf.contains("\\landscape"));
        QVERIFY(rtf.contains("\\trhdr\\cellx2160\\cellx3600\\cellx5040\\cellx11520\\cellx12672\\cellx14400"));
        // The total's label spans five columns: one cell up to the amount's.
        QVERIFY(rtf.contains("\\trowd\\trgaph60\\trleft0\\cellx12672\\cellx14400"));
    }

    void exportsRichTextAWordProcessorOpens()
    {
        seedStatement();
        auto report = openReport(QStringLiteral("Statement.rpt"), QString::fromUtf8(statementReport));
        report->setHeaderText(QStringLiteral("Niño {Hospital} \\ Ward"));
        report->parameterField(QStringLiteral("PatientNumber"))->AddCurrentValue(QStringLiteral("240001"));
        report->OpenSubreport(QStringLiteral("Fees"))->tables().front()->SetLogOnInfo(QString(), QString(), QString(), QString());
        const QString path = QDir(f->programFolder()).filePath(QStringLiteral("statement.rtf"));
        report->exportOptions() = {reports::DiskFileDestination, reports::RichTextFormat, path};
        report->Export(false);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        QVERIFY(rtf.contains("{\\fonttbl"));
        // Braces balance (escaped ones aside) and close at the very end.
        int depth = 0;
        for (int i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') {
                ++i;
                continue;
            }
            depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
            QVERIFY(depth >= 0);
            if (depth == 0) {
                QCOMPARE(rtf.mid(i).trimmed(), QByteArray("}"));
                break;
            }
        }
        QCOMPARE(depth, 0);
        // A table row per printed row: three department tables of 3, 3 and 4 rows.
        QCOMPARE(rtf.count("\\trowd"), 10);
        QCOMPARE(rtf.count("\\row\n"), 10);
        QCOMPARE(rtf.count("\\cell\n"), 50);
        QVERIFY(rtf.contains("Paclitaxel\\cell"));
        QVERIFY(rtf.contains("Ni\\u241?o \\{Hospital\\} \\\\ Ward"));
    }

    void refusedExportsRaise_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("not to a disk file") << 2 << int(reports::RichTextFormat) << QStringLiteral("x.rtf");
        QTest::newRow("unknown format") << 1 << 31 << QStringLiteral("x.pdf");
        QTest::newRow("no file name") << 1 << int(reports::RichTextFormat) << QString();
        QTest::newRow("folder missing") << 1 << int(reports::RichTextFormat) << QStringLiteral("no/such/folder/x.rtf");
    }
    void refusedExportsRaise()
    {
        QFETCH(int, destination);
        QFETCH(int, format);
        QFETCH(QString, file);
        auto report = openReport(QStringLiteral("Small.rpt"), QStringLiteral("velmor-report 1\nlayout\n<p>x</p>\nend layout\n"));
        report->exportOptions() = {destination, format, file.isEmpty() ? file : QDir(f->programFolder()).filePath(file)};
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, report->Export(false));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
