// Opens the monthly report over 500 charge lines and renders it to a PDF file, a few times, on one
// processor and then on eight (or as many as the machine has); then draws the same pages' text
// with plain QPainter text, a few times, as the floor of what printing them can cost. It prints
// the elapsed and the processor time of each processor count beside the floor, and fails when
// the two counts print different pages. Last it shows where a rendering's time goes (reading
// the rows into the report's text, reading that text into a document, laying the document out,
// cutting and painting the pages into the PDF), beside the least that laying out the pages'
// text can cost: each table cell's text shaped and broken into lines once, on its own. A file name keeps the last PDF there (to compare two
// builds' output).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_reports [lines [pdf [runs]]]
#include "BenchSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/reports/Report.h"
#include "platform/reports/Rendering.h"
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#if defined(__linux__)
#include <sched.h>
#endif
#include <QThreadPool>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_reports {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 5;   // per processor count
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    hospitaldb::install();
    hospitaldb::prepareDatabases(data, false);
    auto connection = db::Connection::open(db::embeddedConnectionString(data));

    // A month of the department's charges over 40 patients and 6 departments.
    const char* departments[][2] = {{"OC", "Chemotherapy"}, {"PH", "Pharmacy"}, {"CS", "Central Supply"},
                                    {"LB", "Laboratory"}, {"XR", "X-Ray"}, {"MD", "Doctor's Fee"}};
    for (const auto& d : departments)
        connection->execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) values (?, ?)"), {d[0], d[1]});
    connection->beginTrans();
    for (int p = 0; p < 40; ++p) {
        connection->execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) values (?, ?, ?, ?)"),
                            {QStringLiteral("H%1").arg(p), QStringLiteral("PATIENT%1").arg(p), QStringLiteral("FIRST"), QStringLiteral("M")});
        connection->execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate) values (?, ?, '2023-06-01 08:00:00.000')"),
                            {QStringLiteral("2400%1").arg(p, 2, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(p)});
    }
    for (int i = 0; i < lines; ++i) {
        const int p = i % 40;
        const QDateTime when(QDate(2023, 6, 1 + i % 30), QTime(8 + i % 10, i % 60));
        connection->execute(QStringLiteral(
            "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, UserID)"
            " values (?, ?, ?, ?, ?, ?, ?, 1, ?, 'N0001')"),
            {QStringLiteral("G%1C").arg(1000 + i / 3), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), QStringLiteral("H%1").arg(p),
             QStringLiteral("2400%1").arg(p, 2, 10, QLatin1Char('0')), QString::fromLatin1(departments[i % 6][0]),
             QStringLiteral("IT%1").arg(i % 50), QStringLiteral("Item number %1").arg(i % 50), 100.0 + i});
    }
    connection->commitTrans();

    auto env = std::make_shared<reports::Environment>();
    env->connect = [connection](const reports::LogOnInfo&) { return connection; };
    // One printing time, so that the runs' files can be compared.
    env->clock = [] { return QDateTime(QDate(2023, 7, 1), QTime(9, 0)); };
    // The report files stand beside the program, as the build puts them.
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports/Monthly_Report.rpt"));
    const QVariantList values{QStringLiteral("SAINT BRIGID MEDICAL CENTER"), QStringLiteral("1200 Riverside Avenue"),
                              QStringLiteral("Velmor Monthly Report"), QDate(2023, 6, 1), QDate(2023, 6, 30), QStringLiteral("C"),
                              QStringLiteral("ALL PATIENT")};
    // The processor time of the run besides the elapsed time: on a machine shared with other
    // work the elapsed time says more about the load than about the report.
    auto cpuMs = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    // Keeps the process to `count` of the processors it may use (all of them back with 0).
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
#endif
    const int poolThreads = QThreadPool::globalInstance()->maxThreadCount();
    auto useProcessors = [&](int count) {
#if defined(__linux__)
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && (count == 0 || taken < count); ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        sched_setaffinity(0, sizeof some, &some);
#endif
        QThreadPool::globalInstance()->setMaxThreadCount(count == 0 ? poolThreads : count);
    };
    int pages = 0;
    QByteArray firstPages;   // the first count's PDF, without the time it was written
    bool samePages = true;
    QStringList figures;
    for (const int processors : {1, 8}) {
        useProcessors(processors);
        QList<double> elapsed, processor;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = cpuMs();
            reports::Application application(env);
            reports::ReportPtr report = application.OpenReport(file);
            for (reports::DatabaseTable* t : report->tables())
                t->SetLogOnInfo(QString(), QString(), QString(), QString());
            for (int k = 0; k < values.size(); ++k)
                report->parameterFields()[k]->AddCurrentValue(values[k]);
            pages = report->renderPdf(dir.filePath(QStringLiteral("monthly.pdf")));
            const double ms = timer.nsecsElapsed() / 1e6;
            elapsed << ms;
            processor << cpuMs() - cpuStart;
            std::printf("%d processor(s), run %d: %d lines, %d pages, %.1f ms (processor %.1f ms)\n", processors, run + 1, lines, pages, ms,
                        processor.last());
        }
        QFile written(dir.filePath(QStringLiteral("monthly.pdf")));
        written.open(QIODevice::ReadOnly);
        const QByteArray pdf = QString::fromLatin1(written.readAll()).remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)"))).toLatin1();
        if (firstPages.isEmpty())
            firstPages = pdf;
        samePages = samePages && pdf == firstPages;
        figures << QString::asprintf("%d processor(s): median %.1f ms, best %.1f ms (processor: median %.1f ms, best %.1f ms)", processors,
                                     bench::median(elapsed), *std::min_element(elapsed.begin(), elapsed.end()), bench::median(processor),
                                     *std::min_element(processor.begin(), processor.end()));
    }
    useProcessors(0);
    for (const QString& line : figures)
        std::printf("%s for %d lines (%d pages) opened and rendered to PDF\n", qPrintable(line), lines, pages);
    std::printf("the pages on one processor and on eight are %s\n", samePages ? "the same" : "DIFFERENT");
    if (argc > 2 && argv[2][0]) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(dir.filePath(QStringLiteral("monthly.pdf")), QString::fromLocal8Bit(argv[2]));
    }

    // The floor: the same pages, each line of text drawn where the next line goes, in one run.
    reports::ReportPtr report = reports::Application(env).OpenReport(file);
    for (reports::DatabaseTable* t : report->tables())
        t->SetLogOnInfo(QString(), QString(), QString(), QString());
    for (int k = 0; k < values.size(); ++k)
        report->parameterFields()[k]->AddCurrentValue(values[k]);
    const QStringList printed = report->renderText().split(QLatin1Char('\n'));
    QList<double> floor;
    int floorPages = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        floorPages = 0;
        QPdfWriter writer(dir.filePath(QStringLiteral("floor.pdf")));
        writer.setPageLayout(report->pageLayout());
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        painter.setFont(QFont(font, &writer));
        const int step = painter.fontMetrics().lineSpacing();
        int y = step;
        for (const QString& line : printed) {
            if (line.startsWith(QLatin1String("-- Page "))) {
                painter.drawText(writer.width() / 2, writer.height() - step, line);
                if (++floorPages < pages)
                    writer.newPage();
                y = step;
                continue;
            }
            painter.drawText(0, y, line);
            y += step;
        }
        painter.end();
        floor << timer.nsecsElapsed() / 1e6;
    }
    std::printf("floor: median %.1f ms, best %.1f ms for the same %d pages drawn as plain QPainter text\n", bench::median(floor),
                *std::min_element(floor.begin(), floor.end()), floorPages);

    // Where a rendering's time goes, phase by phase (the best of three runs of each).
    QList<double> expand, import, laidOut, painted, cells;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QString body = report->html();
        expand << timer.nsecsElapsed() / 1e6;
        timer.restart();
        {
            QTextDocument document;
            document.setHtml(body);
        }
        import << timer.nsecsElapsed() / 1e6;
        QPdfWriter writer(dir.filePath(QStringLiteral("phases.pdf")));
        timer.restart();
        const reports::LaidOutText text(body, &writer, report->pageLayout(), [](QTextDocument& document) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(9);
            document.setDefaultFont(font);
        });
        text.document().documentLayout()->documentSize();
        laidOut << timer.nsecsElapsed() / 1e6;
        timer.restart();
        reports::paintPages(text, &writer, report->pageLayout());
        painted << timer.nsecsElapsed() / 1e6;

        // Each cell's text on its own, in the tables' 8 point type, shaped and broken once.
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        const QFont cellFont(font, &writer);
        const qreal width = writer.width() / 9.0;
        timer.restart();
        for (const QString& line : printed) {
            if (line.startsWith(QLatin1String("-- Page ")))
                continue;
            for (const QString& cell : line.split(QStringLiteral(" | "))) {
                QTextLayout layout(cell, cellFont, &writer);
                layout.beginLayout();
                for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine())
                    l.setLineWidth(width);
                layout.endLayout();
            }
        }
        cells << timer.nsecsElapsed() / 1e6;
    }
    auto best = [](const QList<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("where the time goes (best of 3): rows read into the report's text %.1f ms; the text read into a document %.1f ms;"
                " read and laid out %.1f ms (so the layout about %.1f ms); pages cut and painted into the PDF %.1f ms\n",
                best(expand), best(import), best(laidOut), best(laidOut) - best(import), best(painted));
    std::printf("least cost of laying the pages' text out: %.1f ms for each cell's text shaped and broken once, on its own\n", best(cells));
    return samePages ? 0 : 1;
}

} // namespace bench_reports
