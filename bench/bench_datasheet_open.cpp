// Times opening the nurse datasheet for a patient holding 2,000 log-book requests, on the
// embedded databases: the window's load (bill total, the ten exam lists, the pickers, the
// orders grid), the banner tick and the three request lists, then the unload.
// Usage: bench_datasheet_open [requests]   (BENCH_VERBOSE=1 prints every run)
#include "platform/program/CurrentPatient.h"
#include "datasheet/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_datasheet_open {

int run(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int requests = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 2000;
    testing::Fixture f(true);
    shell::frmMain* main = f.startAsNurse();
    if (!main)
        return 1;
    db::Connection& c = f.db();

    // The patient's requests, a third each pending, processed and resulted, and as many again
    // spread over 200 other admissions.
    c.beginTrans();
    const QDateTime start(QDate(2026, 1, 5), QTime(6, 0));
    for (int i = 0; i < requests * 2; ++i) {
        const bool ours = i < requests;
        const QString id = ours ? QStringLiteral("240101") : QStringLiteral("25%1").arg(i % 200, 4, 10, QLatin1Char('0'));
        const QString at = start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QString later = start.addSecs(i * 60 + 1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity,"
                                 " RequestDate, RevenueID, RequestBy, Description, StationID, StatFlag, RequestFlag,"
                                 " ProcessDate, ProcessBy, ResultDate, ResultBy) values (?, ?, 'I', ?, 350, 1, ?, 'LB', 'N0001',"
                                 " 'Complete Blood Count', 'ON', 'N', '0', ?, ?, ?, ?)"),
                  {QStringLiteral("000123"), id, QString::number(i % 50), at, i % 3 ? QVariant(later) : QVariant(),
                   i % 3 ? QVariant(QStringLiteral("MT001")) : QVariant(), i % 3 == 2 ? QVariant(later) : QVariant(),
                   i % 3 == 2 ? QVariant(QStringLiteral("MT001")) : QVariant()});
    }
    c.commitTrans();

    Program& p = *f.program;
    testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
    SelectedPatient& selected = program::state<SelectedPatient>(p);
    selected.PatientType = QStringLiteral("I");
    selected.SelectedIdNum = QStringLiteral("240101");
    selected.SelectedHospNum = QStringLiteral("000123");
    std::vector<double> runs;
    int rows = 0;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer t;
        t.start();
        datasheet::frmFinal& w = program::window<datasheet::frmFinal>(p);
        w.Timer1_Timer();
        rows = w.mshflexProcessed[0]->Rows() + w.mshflexProcessed[1]->Rows() + w.mshflexProcessed[2]->Rows() - 3;
        const QString name = w.txtPatient->text();
        program::unload<datasheet::frmFinal>(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double ms = t.nsecsElapsed() / 1e6;
        runs.push_back(ms);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("run %d: %.1f ms (%d request rows, %s)\n", run, ms, rows, qPrintable(name));
    }
    std::sort(runs.begin(), runs.end());
    std::printf("datasheet opened with its banner tick and request lists, %d requests of the patient (%d listed): median %.1f ms,"
                " best %.1f ms, worst %.1f ms\n",
                requests, rows, runs[runs.size() / 2], runs.front(), runs.back());
    return 0;
}

} // namespace bench_datasheet_open
