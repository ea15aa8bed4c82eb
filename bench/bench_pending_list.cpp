// Times the nurse pending-request list with many requests: the search (statement, result and
// grid) until the list is shown, several rounds on the embedded databases.
//   build/bin/bench_pending_list [requests] [rounds]
#include "cash/frmPendingList.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramWindows.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_pending_list {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Both counts are at least 1, so the sorted list below always has a first, a middle and a last
    // element.
    const int requests = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    testing::Fixture f(true);
    if (!f.startAsNurse()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    f.box.expectAnyMessage();
    {
        db::Connection& c = f.db();
        db::Transaction t(c);
        const char* hosps[] = {"000123", "000456", "000789", "001011", "001213"};
        // Hospital numbers cycle over five values. Every three requests share one request number
        // (i of 0 to 2 give KS20000, 3 gives KS20001), and the item cycles through HD0, HD1 and
        // HD2.
        for (int i = 0; i < requests; ++i)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemoNurseRequest (HospNum, RequestNum, IdNum, ItemID, Description,"
                                     " RevenueID, Quantity, Amount, RequestDate, RoomID, DoctorID, UserID, PatientType)"
                                     " values (?, ?, '240101', ?, 'Hemodialysis Session', 'HD', 1, 2500, getdate(), '301', '295',"
                                     " 'N0001', 'I')"),
                      {hosps[i % 5], QStringLiteral("KS%1").arg(20000 + i / 3), QStringLiteral("HD%1").arg(i % 3)});
        t.commit();
    }
    cash::frmPendingList& w = program::window<cash::frmPendingList>(*f.program);
    w.show();
    QList<double> times;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        // Processing events after the search lets the posted layout and paint work run inside the
        // timed span, so the time runs until the list is shown.
        w.Search();
        QApplication::processEvents();
        times << t.nsecsElapsed() / 1e6;
        // Row 0 is not counted; the printed figure is the last round's count.
        rows = w.grdPendingList->Rows() - 1;
    }
    // After sorting, the first value is the best, the last the worst, and size/2 the median.
    std::sort(times.begin(), times.end());
    std::printf("%d requests listed (%d rows): search to list shown median %.1f ms (best %.1f, worst %.1f), %d rounds\n",
                requests, rows, times[times.size() / 2], times.first(), times.last(), rounds);
    return 0;
}

} // namespace bench_pending_list
