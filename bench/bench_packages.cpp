// Times a 60-line package placed into the Post Charges entry grid: through the package class's
// loader (a package code typed in the department column) and through the picker's Accept.
//   build/bin/bench_packages [rounds]
#include "charges/frmCharge_packages.h"
#include "packages/PackagePickers.h"
#include "packages/clsBuildPack.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramWindows.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_packages {

namespace {
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each round gets a new 12-column, 2-row grid, so the row checks below start from the same size.
// The loader is expected to add its 60 lines to the 2 rows (62), and the picker to fill 60 rows
// after row 0 (61).
std::unique_ptr<ui::FlexGrid> entryGrid()
{
    auto g = std::make_unique<ui::FlexGrid>();
    g->setCols(12);
    g->setRows(2);
    return g;
}
} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    testing::Fixture f(true);
    if (!f.startAsNurse()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    f.box.expectAnyMessage();
    // All 60 rows share package code B60 and differ by item (OC001 to OC060, three digits,
    // zero-padded). They are inserted once, before any round, and outside a transaction.
    for (int i = 1; i <= 60; ++i)
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                      " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                      " ('B60', 'SIXTY LINES', '1', 6000, 'OC', ?, ?, 3, 100)"),
                       {QStringLiteral("OC%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Service %1").arg(i)});
    QList<double> loader, picker;
    for (int r = 0; r < rounds; ++r) {
        auto g = entryGrid();
        QElapsedTimer t;
        t.start();
        // The timed span covers building the BuildPack, loading the package and appending its
        // lines to the grid.
        charges::AppendPackageLines(*g, packages::BuildPack(*f.program).LoadPackage(QStringLiteral("B60")));
        loader << t.nsecsElapsed() / 1e6;
        // A wrong row count is only reported on stderr; the round's time is still kept.
        if (g->Rows() != 62)
            std::fprintf(stderr, "loader placed %d rows\n", g->Rows() - 2);

        auto h = entryGrid();
        packages::frmListPackage& w = program::window<packages::frmListPackage>(*f.program);
        w.setSourceGrid(h.get());
        // Searches the picker's rows from 1 for the one whose column 1 reads B60. If none does,
        // row ends at Rows() and is passed to the click as it is.
        int row = 1;
        while (row < w.mshflexPackage->Rows() && w.mshflexPackage->TextMatrix(row, 1) != QLatin1String("B60"))
            ++row;
        // The row is selected before the timer restarts, so only the Accept (option 1) is timed.
        w.mshflexPackage_Click(row);
        t.restart();
        w.cmdOption_Click(1);
        picker << t.nsecsElapsed() / 1e6;
        if (h->Rows() != 61)
            std::fprintf(stderr, "picker placed %d rows\n", h->Rows() - 1);
        // Deferred deletions are only processed by an event loop, which this code never runs; this
        // frees each round's deleteLater objects before the next round starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("60-line package, median of %d rounds: LoadPackage %.2f ms, picker Accept %.2f ms (limit 50 ms)\n", rounds,
                median(loader), median(picker));
    return 0;
}

} // namespace bench_packages
