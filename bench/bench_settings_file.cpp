// Times the reading of settings files that hold an over-long line: a connection string and a
// comment of some megabytes (each refused at that line), and a file of lines each as long as a
// line may be (read whole). Each shape is timed at the size asked and at twice it: reading is
// linear in the file when the second time is about twice the first.
// Usage: bench_settings_file [megabytes] [runs]   (BENCH_VERBOSE=1 prints every run)
#include "platform/text/SettingsFile.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

text::SettingsLayout layout()
{
    using Kind = text::SettingsKey::Kind;
    return {{QStringLiteral("Database"),
             {{QStringLiteral("Folder"), Kind::Text, {}}, {QStringLiteral("ConnectionString"), Kind::WholeLine, {}}}}};
}

// A file of `bytes` or about that, of one of the three shapes.
QByteArray fileOf(const char* shape, qsizetype bytes)
{
    const QByteArray shapeName(shape);
    if (shapeName == "connection string")
        return "[Database]\n; a note\nConnectionString=" + QByteArray(bytes, 'a') + "\n";
    if (shapeName == "comment")
        return "[Database]\n;" + QByteArray(bytes, ' ') + "\n";
    // A setting as long as a line may be, then comments of that length: the file is read whole.
    const QByteArray line = "Folder=" + QByteArray(text::SettingsFile::MaxLineLength - 7, 'f') + "\n";
    QByteArray file;
    file.reserve(bytes + line.size() * 2);
    file += "[Database]\n" + line;
    while (file.size() < bytes)
        file += "; " + QByteArray(text::SettingsFile::MaxLineLength - 2, 'c') + "\n";
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    const int megabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 4;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 7;
    const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");
    for (const char* shape : {"connection string", "comment", "lines of the limit"}) {
        double at[2] = {0, 0};
        for (int twice = 0; twice < 2; ++twice) {
            const QByteArray file = fileOf(shape, qsizetype(megabytes) * (twice + 1) << 20);
            QList<double> times;
            QString outcome;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer t;
                t.start();
                try {
                    const text::SettingsFile read = text::SettingsFile::parse(file, layout(), QStringLiteral("/bench/user-component.ini"));
                    outcome = QStringLiteral("read");
                } catch (const text::SettingsFileError& e) {
                    outcome = e.message().section(QLatin1Char('\n'), 0, 0);
                }
                times << t.nsecsElapsed() / 1e6;
                if (verbose)
                    std::printf("%s, %lld bytes, run %d: %.2f ms\n", shape, static_cast<long long>(file.size()), run + 1, times.last());
            }
            at[twice] = median(times);
            std::printf("%s, %lld bytes: median %.2f ms, best %.2f ms (%s)\n", shape, static_cast<long long>(file.size()), at[twice],
                        *std::min_element(times.begin(), times.end()), qPrintable(outcome));
        }
        std::printf("%s: twice the bytes took %.1f times as long\n", shape, at[0] > 0 ? at[1] / at[0] : 0.0);
    }
    return 0;
}
