// Times the older assessment's save on the embedded databases: a 30-line assessment (its KS-
// number and one call per line, in one transaction), several rounds.
//   build/bin/bench_older_assessment [lines] [rounds]
#include "cash/CashProgram.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_older_assessment {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    testing::Fixture f(true);
    if (!f.startAsNurse()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    cash::OlderAssessment a;
    a.PatientName = QStringLiteral("SANTOS, ELENA GARCIA");
    a.HospNum = QStringLiteral("001011");
    a.IdNum = QStringLiteral("OC24-0001");
    a.DoctorCode = QStringLiteral("D0107");
    a.DoctorName = QStringLiteral("DR. LUIS MARASIGAN");
    const char* codes[][3] = {{"LB", "LB0001", "Complete Blood Count"}, {"XR", "XR0010", "Chest PA"},
                              {"PA", "PA0001", "Spirometry"}};
    for (int i = 0; i < lines; ++i) {
        const auto& c = codes[i % 3];
        a.Lines << cash::OlderAssessmentLine{QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]),
                                             QStringLiteral("350.00"), QStringLiteral("1"), QStringLiteral("350.00"), QString(),
                                             QStringLiteral("0"), QString()};
    }
    QList<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        cash::SaveHemoAssessment(*f.program, a);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    std::printf("%d-line older assessment save: median %.1f ms, worst %.1f ms over %d rounds\n", lines,
                times[times.size() / 2], times.last(), rounds);
    return 0;
}

} // namespace bench_older_assessment
