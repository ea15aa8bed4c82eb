// Times the discharge-notice list with 5,000 notices (loaded and shown) and the main window's
// notice check (one count). Target: the list under 200 ms, the check under 2 ms.
// Run: QT_QPA_PLATFORM=offscreen ./build/bin/bench_discharge_notice
#include "BenchSupport.h"
#include "discharge/frmDischargeNotice.h"
#include "platform/agent/Character.h"
#include "platform/db/Transaction.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_discharge_notice {

// Seeds 5,000 notices, then times opening the notice list 15 times and the main window's notice
// check 200 times.
int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::Fixture f;
    shell::frmMain* main = f.startAsNurse();
    if (!main)
        return 1;
    {
        // All 5,000 inserts share one transaction that the commit below ends.
        db::Transaction seed(f.db());
        for (int i = 0; i < 5000; ++i)
            f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanDischargeNotice (IdNum, PatientName, RoomID,"
                                          " DischargeNurse, noticedate, ClearDate) values (?, ?, ?, ?, ?, ?)"),
                           {QString::number(300000 + i), QStringLiteral("PATIENT %1, ANA MARIA").arg(i), QStringLiteral("30%1").arg(i % 10),
                            QStringLiteral("CORTEZ, ANNA"), QStringLiteral("2026-03-03 16:45:00.000"),
                            i % 3 ? QVariant() : QVariant(QStringLiteral("2026-03-04 10:00:00.000"))});
        seed.commit();
    }
    QList<double> lists, checks;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        {
            // Each round builds the window in its own scope, so its construction, load and show
            // fall inside the timing, and its destruction happens after the time is taken.
            discharge::frmDischargeNotice list(*f.program);
            list.show();
            // Runs the events that show() posted before the rows are counted.
            QCoreApplication::processEvents();
            // Exits with 2 unless all 5,000 rows are listed, so only complete loads are timed.
            if (list.lvwRequest->topLevelItemCount() != 5000)
                return 2;
            lists << t.nsecsElapsed() / 1e6;
            list.cmdClose->click();
        }
        // The agent is hidden after every list round and every check, so each round starts from
        // the same state.
        main->Agent1()->Hide();
    }
    for (int run = 0; run < 200; ++run) {
        QElapsedTimer t;
        t.start();
        main->tmrNotice_Timer();
        checks << t.nsecsElapsed() / 1e6;
        main->Agent1()->Hide();
    }
    // bench::median sorts a copy and takes element size/2: the 8th of 15 list times and the 101st
    // of 200 check times.
    std::printf("notice list, 5,000 notices loaded and shown: median %.1f ms (best %.1f)\n", bench::median(lists),
                *std::min_element(lists.begin(), lists.end()));
    std::printf("notice check: median %.3f ms (best %.3f)\n", bench::median(checks), *std::min_element(checks.begin(), checks.end()));
    return 0;
}

} // namespace bench_discharge_notice
