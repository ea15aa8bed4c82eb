// Times the patient chart opening on an in-patient with five years of vital signs (about 7,300
// readings) and 300 medicine lines: the chart's load steps, the banner tick and the first visits
// of the vital-signs and summary-of-medicines tabs (the host's request lists do nothing).
// Usage: QT_QPA_PLATFORM=offscreen bench_chart_open [readings] [lines]   (BENCH_VERBOSE=1 prints every run)
#include "platform/program/CurrentPatient.h"
#include "datasheet/ChartTestHost.h"
#include "platform/ui/FlexGrid.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_chart_open {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int readings = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 7300;
    const int lines = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 300;
    testing::Fixture f(true);
    shell::frmMain* main = f.startAsNurse();
    if (!main)
        return 1;
    testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
    db::Connection& c = f.db();
    c.beginTrans();
    const QDateTime start = QDateTime(QDate::currentDate().addYears(-5), QTime(6, 0));
    for (int i = 0; i < readings; ++i)
        c.execute(QStringLiteral("insert into STATION..tbNurseVitalSigns (IdNum, TransDate, BloodPressure, Temperature, PulseRate,"
                                 " RespiratoryRate, UserID) values ('240101', ?, '120/80 ', '36.80', '78', '18', 'N0001')"),
                  {start.addSecs(qint64(i) * 6 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
    c.execute(QStringLiteral("delete from HEMODIALYSIS..tbhemosummarymeds where idnum = '240101'"));
    for (int i = 1; i <= lines; ++i)
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemosummarymeds (idnum, RowNum, DateOrdered, DrugName, Dosage,"
                                 " Frequency, DrugDate) values ('240101', ?, '03/01/2026', ?, '8 mg IV', 'q8h', '03/02/2026')"),
                  {i, QStringLiteral("Ondansetron 8mg/4ml amp %1").arg(i)});
    c.commitTrans();

    QList<double> runs;
    int rows = 0;
    for (int run = 0; run < 11; ++run) {
        testing::ChartTestHost host(*f.program);
        QElapsedTimer t;
        t.start();
        host.load(QStringLiteral("240101"), QStringLiteral("000123"));
        host.chart.Timer1_Timer();
        host.chart.tabSSTab1_Click(3);
        host.chart.tabSSTab1_Click(6);
        runs << double(t.nsecsElapsed()) / 1e6;
        rows = host.chart.vitalSigns()->mshflexProcessed3->Rows() + host.chart.medicines()->flxSummary->Rows();
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("run %d: %.1f ms\n", run, runs.last());
    }
    std::sort(runs.begin(), runs.end());
    std::printf("chart open, %d readings and %d medicine lines (%d grid rows): median %.1f ms, best %.1f ms\n", readings, lines,
                rows, runs[runs.size() / 2], runs.first());
    return 0;
}

} // namespace bench_chart_open
