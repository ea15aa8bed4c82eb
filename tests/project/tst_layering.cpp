// Every #include in src/ goes in an allowed direction, so that the layers stay apart as the
// subsystems grow. The rules, from the bottom up:
//
//   platform/*   The platform's folders, each with a rank. A folder includes its own headers and
//                those of folders of a lower rank, never app/, shell/ or a subsystem:
//                  0  db, security, text  (the connection layer; hashing and scrambling; dates)
//                  1  ui, hospitaldb,     (windows' building blocks; the embedded stand-in;
//                     audit               the audit-trail writer)
//                  2  reports, agent,     (the report engine; the announcing character;
//                     numbering           the counters that slip and request numbers come from)
//                  3  components          (the suite's components)
//                So platform/db never includes platform/hospitaldb, and the stand-in server sees
//                no window or component. A new platform folder takes a rank here first.
//   shell/       The program itself: Program, its shared state and routines, the main window
//                and the windows every subsystem may call. It includes the platform and itself.
//                A shell header never includes a subsystem; only the sources that hand the main
//                window's commands to a subsystem's windows do (kShellHandOffs).
//   subsystems   Every other folder (patients, pricing, reporting, ...). Each includes the
//                platform, its own and its neighbours' headers (a neighbour that is not built yet
//                is reached through NeighbourWindows.cpp), and the shell's shared headers
//                (kSharedShellHeaders) - not the shell's own windows.
//   app/         main(): sees everything; nothing includes it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QHash<QString, int> kPlatformRanks{{QStringLiteral("db"), 0},         {QStringLiteral("security"), 0},
                                         {QStringLiteral("text"), 0},
                                         {QStringLiteral("ui"), 1},         {QStringLiteral("hospitaldb"), 1},
                                         {QStringLiteral("audit"), 1},
                                         {QStringLiteral("reports"), 2},    {QStringLiteral("agent"), 2},
                                         {QStringLiteral("numbering"), 2},
                                         {QStringLiteral("components"), 3},
                                         {QStringLiteral("program"), 4}};

// Shell headers a subsystem may include: the program, its shared state and routines, the main
// window whose banner and menus the subsystems fill, and the windows every subsystem may call
// (the second sign-in and the pick lists).
const QStringList kSharedShellHeaders{
    QStringLiteral("Program.h"),         QStringLiteral("SharedState.h"),   QStringLiteral("Session.h"),
    QStringLiteral("UserRights.h"),      QStringLiteral("EmployeeRights.h"), QStringLiteral("AuditTrail.h"),
    QStringLiteral("ProgramSettings.h"), QStringLiteral("SecondUserCheck.h"), QStringLiteral("clsGlobal.h"),
    QStringLiteral("Flash.h"),           QStringLiteral("frmMain.h"),       QStringLiteral("frmUserValidation.h"),
    QStringLiteral("PickListForm.h"),    QStringLiteral("frmSearch.h"),     QStringLiteral("frmSearcher.h"),
    QStringLiteral("PatientGates.h")};

// Shell sources that open subsystems' windows: the main window's commands and the password gate
// in front of the settings windows.
const QStringList kShellHandOffs{QStringLiteral("frmMain_commands.cpp"), QStringLiteral("frmDeletePassword.cpp")};

struct Place {
    enum Kind { App, Platform, Shell, Subsystem } kind;
    QString folder;   // the platform folder or the subsystem
};

Place placeOf(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString top = parts.value(0);
    if (top == QLatin1String("app"))
        return {Place::App, top};
    if (top == QLatin1String("platform"))
        return {Place::Platform, parts.value(1)};
    if (top == QLatin1String("shell"))
        return {Place::Shell, top};
    return {Place::Subsystem, top};
}

// Why `file` (relative to src/) may not include `included`; empty when it may.
QString refusal(const QString& file, const QString& included)
{
    if (!included.contains(QLatin1Char('/')))
        return QString();   // a file beside it
    const Place from = placeOf(file);
    const Place to = placeOf(included);
    const QString fileName = file.section(QLatin1Char('/'), -1);
    const QString includedName = included.section(QLatin1Char('/'), -1);
    if (to.kind == Place::App && from.kind != Place::App)
        return QStringLiteral("nothing includes app/");
    switch (from.kind) {
    case Place::App:
        return QString();
    case Place::Platform: {
        if (to.kind != Place::Platform)
            return QStringLiteral("the platform never includes shell/ or a subsystem");
        if (!kPlatformRanks.contains(from.folder))
            return QStringLiteral("platform/%1 has no rank in the layering").arg(from.folder);
        if (to.folder == from.folder)
            return QString();
        if (!kPlatformRanks.contains(to.folder))
            return QStringLiteral("platform/%1 has no rank in the layering").arg(to.folder);
        if (kPlatformRanks.value(to.folder) >= kPlatformRanks.value(from.folder))
            return QStringLiteral("platform/%1 may include only platform folders below it, not platform/%2")
                .arg(from.folder, to.folder);
        return QString();
    }
    case Place::Shell:
        if (to.kind != Place::Subsystem)
            return QString();
        if (fileName.endsWith(QLatin1String(".h")))
            return QStringLiteral("a shell header never includes a subsystem");
        if (!kShellHandOffs.contains(fileName))
            return QStringLiteral("only the shell's hand-offs to the subsystems' windows include a subsystem");
        return QString();
    case Place::Subsystem:
        if (to.kind == Place::Shell && !kSharedShellHeaders.contains(includedName))
            return QStringLiteral("a subsystem includes only the shell's shared headers");
        return QString();
    }
    return QString();
}

// Every refused include under the source folder, as "file: #include "x" (why)".
QStringList violations(const QString& sourceRoot)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QStringList out;
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = root.relativeFilePath(path);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine());
            const QRegularExpressionMatch m = includeLine.match(line);
            if (!m.hasMatch())
                continue;
            const QString why = refusal(file, m.captured(1));
            if (!why.isEmpty())
                out << QStringLiteral("%1: #include \"%2\" (%3)").arg(file, m.captured(1), why);
        }
    }
    out.sort();
    return out;
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void theSourcesKeepTheLayers()
    {
        const QString src = QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("src"));
        QVERIFY2(QDir(src).exists(QStringLiteral("shell/Program.h")), qPrintable(src));
        const QStringList found = violations(src);
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }

    void theCheckerRefusesEachWrongDirection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("included");
        QTest::addColumn<bool>("refused");
        QTest::newRow("db includes the stand-in") << "platform/db/Connection.cpp" << "platform/hospitaldb/EmbeddedBackend.h" << true;
        QTest::newRow("db includes itself") << "platform/db/Connection.cpp" << "platform/db/DbError.h" << false;
        QTest::newRow("stand-in includes a component") << "platform/hospitaldb/databases/password.cpp" << "platform/components/UserComponent.h" << true;
        QTest::newRow("stand-in includes hashing") << "platform/hospitaldb/databases/password.cpp" << "platform/security/PasswordHash.h" << false;
        QTest::newRow("stand-in includes the shell") << "platform/hospitaldb/procedures/shell/clinical_area_access.cpp" << "shell/ProgramSettings.h" << true;
        QTest::newRow("ui includes a subsystem") << "platform/ui/Grid.cpp" << "patients/WalkIn.h" << true;
        QTest::newRow("component includes the stand-in") << "platform/components/User.cpp" << "platform/hospitaldb/EmbeddedBackend.h" << false;
        QTest::newRow("a platform folder without a rank") << "platform/grids/Grid.cpp" << "platform/db/Connection.h" << true;
        QTest::newRow("subsystem includes Program") << "patients/frmWalkIn.cpp" << "shell/Program.h" << false;
        QTest::newRow("subsystem includes the main window") << "patients/frmWalkIn.cpp" << "shell/frmMain.h" << false;
        QTest::newRow("subsystem includes the lock window") << "patients/frmWalkIn.cpp" << "shell/frmStandBy.h" << true;
        QTest::newRow("subsystem includes a neighbour") << "reporting/Ledger.cpp" << "patients/clsOutpatientSearch.h" << false;
        QTest::newRow("subsystem includes the platform") << "pricing/Rates.cpp" << "platform/db/Connection.h" << false;
        QTest::newRow("subsystem includes app") << "pricing/Rates.cpp" << "app/Main.h" << true;
        QTest::newRow("shell header includes a subsystem") << "shell/frmMain.h" << "reporting/Seams.h" << true;
        QTest::newRow("shell command hands off") << "shell/frmMain_commands.cpp" << "reporting/frmLedger.h" << false;
        QTest::newRow("other shell source includes a subsystem") << "shell/Session.cpp" << "patients/WalkIn.h" << true;
        QTest::newRow("app sees everything") << "app/main.cpp" << "patients/frmWalkIn.h" << false;
    }
    void theCheckerRefusesEachWrongDirection()
    {
        QFETCH(QString, file);
        QFETCH(QString, included);
        QFETCH(bool, refused);
        // A small source tree of two files: the one under test and a harmless neighbour.
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const QDir root(tree.path());
        const auto write = [&root](const QString& path, const QByteArray& text) {
            QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
            QFile f(root.filePath(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(QStringLiteral("platform/db/DbError.h"), "#pragma once\n#include <QString>\n");
        write(file, "// fixture\n#include \"platform/db/DbError.h\"\n  #  include \"" + included.toUtf8() + "\"\n");
        const QStringList found = violations(tree.path());
        if (!refused) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        const QString expected = file + QStringLiteral(": #include \"") + included + QLatin1Char('"');
        QVERIFY2(std::any_of(found.begin(), found.end(), [&](const QString& v) { return v.startsWith(expected); }),
                 qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLayering)
#include "tst_layering.moc"
