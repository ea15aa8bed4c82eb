// Saves a 30-line cash assessment with its number on the embedded databases, a few times.
//   build/bin/bench_assessment [lines] [rounds]
#include "assessment/rules/AssessmentSave.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_assessment {

// Builds one draft with the given number of lines, saves it once per round on a fresh set of
// embedded databases, and prints the median and slowest round.
int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for a non-number, and std::max lifts that or any negative to 1, so a bad
    // argument runs one line or round; without arguments the run is 30 lines and 20 rounds.
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    // The databases live inside this temporary folder, which is removed when dir goes out of scope
    // at return.
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    hospitaldb::install();
    hospitaldb::prepareDatabases(data, true);
    auto connection = db::Connection::open(db::embeddedConnectionString(data));

    assessment::AssessmentDraft d;
    d.PatientName = QStringLiteral("SANTOS, ELENA GARCIA");
    d.IdNum = QStringLiteral("OC24-0001");
    d.HospNum = QStringLiteral("001011");
    d.DoctorCode = QStringLiteral("D001");
    d.DoctorName = QStringLiteral("REYES, MARIA");
    d.Remarks = QStringLiteral("bench");
    d.EmployeeCode = QStringLiteral("BENCH");
    for (int i = 0; i < lines; ++i) {
        assessment::AssessmentLine l;
        l.Department = QStringLiteral("LB");
        // Even lines get CREA and odd lines CBC, so 30 lines hold 15 of each.
        l.Code = i % 2 ? QStringLiteral("CBC") : QStringLiteral("CREA");
        l.Quantity = QStringLiteral("1");
        l.Amount = QStringLiteral("350.00");
        d.Lines << l;
    }
    QList<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        // The same draft is saved every round and the result is not checked, so the time includes
        // saves that may fail.
        assessment::SaveAssessmentLines(*connection, d, false);
        times << t.nsecsElapsed() / 1e6;
    }
    // After sorting, index size/2 is the median (element 10 of 20 rounds) and last() is the worst.
    std::sort(times.begin(), times.end());
    std::printf("%d-line assessment save: median %.1f ms, worst %.1f ms over %d rounds\n", lines, times[times.size() / 2],
                times.last(), rounds);
    return 0;
}

} // namespace bench_assessment
