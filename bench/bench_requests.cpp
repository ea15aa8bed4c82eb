// Times the department requests on the embedded databases:
//  1. a 40-line pharmacy request saved (the second sign-in scripted): checks, sign-in, 40
//     log-book rows in one transaction, 40 audit lines;
//  2. the pharmacy's item look-up by name (the pick list's listing) over 20,000 items.
// Usage: bench_requests [runs]
#include "platform/program/CurrentPatient.h"
#include "platform/components/CodeList.h"
#include "platform/components/Components.h"
#include "platform/components/DrugList.h"
#include "platform/ui/FlexGrid.h"
#include "requests/RequestSave.h"
#include "platform/program/ProgramAccess.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_requests {

namespace {

// Sorts its own copy and returns the element at index size/2, so an even count gives the upper of
// the two middle values: 4 runs give index 2. An empty vector has no such element, so every caller
// here fills at least one run first.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int run(int argc, char** argv)
{
    // Set before the QApplication is built, so Qt starts on the offscreen platform and no window
    // reaches the screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or zero argument makes atoi give 0, which the max raises to 1, so the median
    // always has a value; 15 runs are timed when no argument is given.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    testing::Fixture f(true);
    shell::frmMain* main = f.startAsNurse();
    if (!main) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    // The save asks for a second sign-in, so the fixture is told to answer it before the timed
    // runs.
    f.scriptSecondUser();
    f.box.expectAnyMessage();
    Program& p = *f.program;
    // The patient is set on the main window once, so every timed save runs for the same patient.
    testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("001617"));
    testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0002"));
    testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("O"));

    QList<requests::RequestLine> lines;
    for (int i = 0; i < 40; ++i) {
        requests::RequestLine l;
        l.row = i + 1;
        l.code = QStringLiteral("PH1021");
        l.description = QStringLiteral("Ondansetron 8mg/4ml amp");
        l.dosage = QStringLiteral("OD");
        l.quantity = QStringLiteral("2");
        l.amount = QStringLiteral("370");
        l.remarks = QStringLiteral("LINE %1").arg(i + 1);
        l.last = QStringLiteral("0");
        lines << l;
    }
    std::vector<double> saves;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        // Each run saves the same 40 lines again. Any result other than Saved ends the benchmark
        // with code 1 and prints the message box's last text.
        if (requests::SaveRequest(p, requests::RequestKind::pharmacy(), lines, requests::SaveMode::Current) != requests::SaveResult::Saved) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(f.box.lastText()));
            return 1;
        }
        // Nanoseconds over 1e6 give fractional milliseconds: 12,345,678 ns gives 12.35 ms.
        saves.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("40-line pharmacy request saved: median %.1f ms over %d runs\n", median(saves), runs);

    // 20,000 items; the look-up lists those whose name starts with the typed letters.
    f.db().execute(QStringLiteral("begin"));
    // The inserts sit between begin and commit, so all 20,000 go in as one transaction, and none
    // of them is timed. For i = 1661 the ID is "X01661" (zero-padded to 5 digits) and the name is
    // 'A' + 1661 % 26 = 'A' + 23 = "X ITEM 1661", the name the look-up below types.
    for (int i = 0; i < 20000; ++i)
        f.db().execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn, SellingPriceOut,"
                                      " Inactive) values (?, ?, 'PH', 10, 12, 0)"),
                       {QStringLiteral("X%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("%1 ITEM %2").arg(QChar('A' + i % 26)).arg(i)});
    f.db().execute(QStringLiteral("commit"));
    // The list is given the program's connection only when it has none of its own.
    components::clsListDrugs& list = *program::components(p).drugList;
    if (!list.connection())
        list.setConnection(program::connectionPtr(p));
    // Whenever frmCodeList is shown modally, row 1 is picked and Select is pressed, so ShowList
    // returns without anyone choosing.
    f.host.onModal(QStringLiteral("frmCodeList"), [](QWidget* w) {
        auto* l = static_cast<components::frmCodeList*>(w);
        l->grdList->setRow(1);
        l->cmdSelect_Click();
    });
    std::vector<double> lookUps;
    QString chosen;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        // Every run types the same letters. `chosen` keeps only the last run's result for the
        // printout.
        chosen = list.ShowList(QStringLiteral("X ITEM 1661"), false, QString());
        lookUps.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("item look-up by name over 20,000 items (chose %s): median %.1f ms over %d runs\n", qPrintable(chosen),
                median(lookUps), runs);
    return 0;
}

} // namespace bench_requests
