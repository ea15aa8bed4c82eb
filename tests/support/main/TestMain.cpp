// The main() of a folder's test program: runs the one test its first argument names, with the
// rest of the arguments as the test's own (see support/core/TestPrograms.h).

#include "support/core/TestPrograms.h"

#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Entry {
    QString name;
    testing::TestRun run;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> e;
    return e;
}

QString& running()
{
    static QString name;
    return name;
}

} // namespace

namespace testing {

int addTest(const char* sourceFile, TestRun run)
{
    entries().push_back({QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(), run});
    return 0;
}

QString runningTest()
{
    return running();
}

QStringList rerunArguments()
{
    return {running()};
}

} // namespace testing

int main(int argc, char** argv)
{
    const QString wanted = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Entry& entry : entries()) {
        if (entry.name != wanted)
            continue;
        running() = entry.name;
        // The process goes by the test's name, as it did when each test was a program: the
        // statement log and the messages of the C library name the test.
        program_invocation_short_name = argv[1];
        std::vector<char*> args{argv[0]};
        args.insert(args.end(), argv + 2, argv + argc);
        args.push_back(nullptr);
        return entry.run(static_cast<int>(args.size() - 1), args.data());
    }
    std::fprintf(stderr, "%s\nusage: %s <test> [the test's options]\nThe tests of this program:\n",
                 wanted.isEmpty() ? "No test named." : qPrintable(QStringLiteral("No test named %1 here.").arg(wanted)),
                 argv[0]);
    for (const Entry& entry : entries())
        std::fprintf(stderr, "  %s\n", qPrintable(entry.name));
    return 2;
}
