// Times the test fixture's set-up: a fresh set of the eleven embedded databases (with and without
// the demo department) and a program built on them, as every test starts.
// Run: QT_QPA_PLATFORM=offscreen ./build/bin/bench_fixture
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_fixture {

namespace {

void timeFixtures(const char* label, bool demo, int runs)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            testing::Fixture f(demo);
        }
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    std::printf("%-28s min %8.1f ms   median %8.1f ms   mean %8.1f ms  (%d runs)\n", label, ms.isEmpty() ? 0 : ms.first(),
                ms[ms.size() / 2], sum / ms.size(), runs);
}

} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QElapsedTimer first;
    first.start();
    {
        testing::Fixture f(false);
    }
    std::printf("%-28s %8.1f ms\n", "first fixture in a program", first.nsecsElapsed() / 1e6);
    timeFixtures("fixture, schema only", false, 20);
    timeFixtures("fixture, demo department", true, 10);
    return 0;
}

} // namespace bench_fixture
