// Times the older receivable window's save on the embedded databases: a 100-line receivable,
// half stock issues and half services (its slip number, the stock card or the request, charge
// and cash update of each line, the receivable information, in one transaction), several rounds.
//   build/bin/bench_receivable_save [lines] [rounds]
#include "receivables/ReceivableProgram.h"
#include "receivables/rules/ReceivableSave.h"
#include "platform/program/ProgramValues.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_receivable_save {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    testing::Fixture f(true);
    if (!f.startAsNurse()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    program::session(*f.program).ServerDateTime = QDateTime::currentDateTime();
    receivables::ReceivableBatch b;
    b.Patient = {QStringLiteral("240104"), QStringLiteral("001213"), QStringLiteral("I"), QStringLiteral("320")};
    for (int i = 0; i < lines; ++i) {
        if (i % 2 == 0)
            b.Lines << receivables::ReceivableLine{QStringLiteral("HY"), QStringLiteral("PH1021"), QStringLiteral("Ondansetron"),
                                                   QStringLiteral("45.00"), QStringLiteral("1"), QStringLiteral("45.00"),
                                                   QStringLiteral("155")};
        else
            b.Lines << receivables::ReceivableLine{QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("Chest PA"),
                                                   QStringLiteral("450.00"), QStringLiteral("1"), QStringLiteral("450.00"),
                                                   QString()};
    }
    QList<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        receivables::SaveReceivableCharges(*f.program, b);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    std::printf("%d-line receivable save: median %.1f ms, worst %.1f ms over %d rounds\n", lines, times[times.size() / 2],
                times.last(), rounds);
    return 0;
}

} // namespace bench_receivable_save
