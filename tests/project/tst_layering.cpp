// Every #include in src/ goes in an allowed direction, so that the folders stay in one order
// and the picture of the folders has no cycle. The rules, from the bottom up:
//
//   platform/*   The platform's folders, each with a rank. A folder includes its own headers and
//                those of folders of a lower rank, never app/, shell/ or a subsystem:
//                  0  db, security, text  (the connection layer; the access-code scrambling; dates)
//                  1  audit               (the audit-trail writer)
//                  2  numbering           (the counters that slip and request numbers come from)
//                  1  ui                  (windows' building blocks)
//                  2  reports, agent      (the report engine; the announcing character)
//                  3  components          (the suite's components)
//                  4  program             (the program, the state it hands every window, what
//                                         the windows use of the main window (MainFrame), the
//                                         windows every subsystem opens, and the hand-offs)
//                  2  program/rules       (the program's own reads: settings and pick lists)
//                The first five and program/rules are the core (no window): a core folder includes only core
//                folders, so the core is below every window folder. A new platform folder
//                takes a rank here first.
//   hospitaldb/  The embedded stand-in of the hospital's databases, a library beside the
//                platform: it includes its own headers and the core platform folders alone, never
//                a subsystem (not even its rules/: what it knows of the hospital's tables and
//                procedures it holds itself), a window folder, shell/ or app/. Nothing includes
//                it but main() (app/) and the tests: the rest reaches it through the connection
//                layer.
//   subsystems   Every folder but platform/, hospitaldb/, shell/ and app/, in one order
//                (kSubsystemOrder, from the bottom up): a subsystem opens only the subsystems below
//                it. A window that a lower subsystem must open is reached through a named hand-off
//                (platform/program/Handoffs.h) that the higher subsystem sets.
//     <s>/rules/   A subsystem's rules and saves (core): they include the core platform
//                  folders, their own rules/ and the rules/ of subsystems below <s>.
//     <s>/ ...     A subsystem's window code: it includes the platform, its own folder, any
//                  subsystem's rules/ (the core is below every window) and the window code of
//                  the subsystems below <s>.
//                Program.h, the program's layout, is for main() and the program's own files in
//                platform/program: every other file (the main window's included)
//                reaches the program through the functions of namespace program
//                (ProgramAccess.h, ProgramValues.h, ProgramState.h, ProgramWindows.h), so that
//                a change to the program rebuilds a handful of units.
//   shell/       The main window, whole (the windows below reach it as program::MainFrame), and
//                the shell's own windows: it sits on top and opens every subsystem.
//   app/         main(): sees everything; nothing includes it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

struct PlatformFolder {
    int rank;
    bool core;
};
const QHash<QString, PlatformFolder> kPlatform{
    {QStringLiteral("db"), {0, true}},          {QStringLiteral("security"), {0, true}},
    {QStringLiteral("text"), {0, true}},        {QStringLiteral("audit"), {1, true}},
    {QStringLiteral("numbering"), {2, true}},   {QStringLiteral("ui"), {1, false}},
    {QStringLiteral("reports"), {2, false}},    {QStringLiteral("agent"), {2, false}},
    {QStringLiteral("components"), {3, false}}, {QStringLiteral("program"), {4, false}},
    {QStringLiteral("program/rules"), {2, true}}};
// The embedded stand-in: a folder of its own beside the platform (see the rules above).
const QString kStandIn = QStringLiteral("hospitaldb");

// The subsystems from the bottom up: each opens only those before it in this list.
const QStringList kSubsystemOrder{
    QStringLiteral("pricing"),     QStringLiteral("hemodialysis"), QStringLiteral("reporting"),
    QStringLiteral("patients"),    QStringLiteral("charges"),      QStringLiteral("assessment"),
    QStringLiteral("cash"),        QStringLiteral("packages"),     QStringLiteral("receivables"),
    QStringLiteral("discharge"),   QStringLiteral("datasheet"),    QStringLiteral("requests")};

struct Place {
    enum Kind { App, Platform, StandIn, Shell, Rules, Windows } kind;
    QString folder;   // the platform folder or the subsystem
    // The node of the folder picture: "platform/db", "cash", "cash/rules", "hospitaldb", "shell", "app".
    QString node() const
    {
        switch (kind) {
        case Platform:
            return QStringLiteral("platform/") + folder;
        case Rules:
            return folder + QStringLiteral("/rules");
        default:
            return folder;
        }
    }
};

Place placeOf(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString top = parts.value(0);
    if (top == QLatin1String("app"))
        return {Place::App, top};
    if (top == kStandIn)
        return {Place::StandIn, top};
    if (top == QLatin1String("platform")) {
        // The program's own reads (its settings and pick lists) are core: platform/program/rules.
        if (parts.size() > 3 && parts.value(2) == QLatin1String("rules"))
            return {Place::Platform, parts.value(1) + QStringLiteral("/rules")};
        return {Place::Platform, parts.value(1)};
    }
    if (top == QLatin1String("shell"))
        return {Place::Shell, top};
    if (parts.size() > 2 && parts.value(1) == QLatin1String("rules"))
        return {Place::Rules, top};
    return {Place::Windows, top};
}

bool isCorePlatform(const Place& p)
{
    return p.kind == Place::Platform && kPlatform.value(p.folder, {0, false}).core;
}

// Why a subsystem may not use `to` (a subsystem other than its own); empty when it may.
QString orderRefusal(const QString& from, const QString& to)
{
    for (const QString& s : {from, to})
        if (!kSubsystemOrder.contains(s))
            return QStringLiteral("%1 has no place in the order of the subsystems").arg(s);
    if (kSubsystemOrder.indexOf(to) > kSubsystemOrder.indexOf(from))
        return QStringLiteral("%1 is above %2 in the order of the subsystems: %2 opens it through a hand-off").arg(to, from);
    return QString();
}

// Why `file` (relative to src/) may not include `included`; empty when it may.
QString refusal(const QString& file, const QString& included)
{
    if (!included.contains(QLatin1Char('/')))
        return QString();   // a file beside it
    const Place from = placeOf(file);
    const Place to = placeOf(included);
    if (to.kind == Place::App && from.kind != Place::App)
        return QStringLiteral("nothing includes app/");
    if (to.kind == Place::StandIn && from.kind != Place::App && from.kind != Place::StandIn)
        return QStringLiteral("only main() includes the stand-in: reach it through the connection layer (db::EmbeddedDatabases)");
    if (from.kind == Place::StandIn) {
        if (isCorePlatform(to) || to.kind == Place::StandIn)
            return QString();
        return QStringLiteral("the stand-in builds on the core platform alone, not on %1").arg(to.node());
    }
    if (included == QLatin1String("platform/program/Program.h") && from.kind != Place::App &&
        !(from.kind == Place::Platform && from.folder == QLatin1String("program")))
        return QStringLiteral("Program.h is for main() and the program's own files: reach the program through namespace program");
    switch (from.kind) {
    case Place::App:
    case Place::Shell:
    case Place::StandIn:
        return QString();
    case Place::Platform: {
        if (to.kind != Place::Platform)
            return QStringLiteral("the platform never includes shell/ or a subsystem");
        if (!kPlatform.contains(from.folder))
            return QStringLiteral("platform/%1 has no rank in the layering").arg(from.folder);
        if (to.folder == from.folder)
            return QString();
        if (!kPlatform.contains(to.folder))
            return QStringLiteral("platform/%1 has no rank in the layering").arg(to.folder);
        if (isCorePlatform(from) && !isCorePlatform(to))
            return QStringLiteral("the core platform/%1 includes only the core, not platform/%2").arg(from.folder, to.folder);
        if (kPlatform.value(to.folder).rank >= kPlatform.value(from.folder).rank)
            return QStringLiteral("platform/%1 may include only platform folders below it, not platform/%2")
                .arg(from.folder, to.folder);
        return QString();
    }
    case Place::Rules:
        switch (to.kind) {
        case Place::Platform:
            return isCorePlatform(to) ? QString()
                                      : QStringLiteral("a subsystem's rules/ includes only the core platform folders, not platform/%1")
                                            .arg(to.folder);
        case Place::Rules:
            return to.folder == from.folder ? QString() : orderRefusal(from.folder, to.folder);
        default:
            return QStringLiteral("a subsystem's rules/ never includes window code (%1)").arg(to.node());
        }
    case Place::Windows:
        switch (to.kind) {
        case Place::Platform:
        case Place::Rules:
            return QString();
        case Place::Windows:
            return to.folder == from.folder ? QString() : orderRefusal(from.folder, to.folder);
        default:
            return QStringLiteral("shell/ sits above every subsystem");
        }
    }
    return QString();
}

// Every #include "..." line of the sources under the folder, as the including file (relative
// to it) and the included path.
struct Include {
    QString file;
    QString included;
};
QList<Include> includesUnder(const QString& sourceRoot, QStringList& unreadable)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QList<Include> out;
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = root.relativeFilePath(path);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            unreadable << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        while (!source.atEnd()) {
            const QRegularExpressionMatch m = includeLine.match(QString::fromUtf8(source.readLine()));
            if (m.hasMatch())
                out.append({file, m.captured(1)});
        }
    }
    return out;
}

// Every refused include under the source folder, as "file: #include "x" (why)".
QStringList violations(const QString& sourceRoot)
{
    QStringList out;
    for (const Include& i : includesUnder(sourceRoot, out)) {
        const QString why = refusal(i.file, i.included);
        if (!why.isEmpty())
            out << QStringLiteral("%1: #include \"%2\" (%3)").arg(i.file, i.included, why);
    }
    out.sort();
    return out;
}

// A cycle of the folder picture (a folder includes a header of the next, the last one's of the
// first), as "a -> b -> a"; empty when there is none. A subsystem's include of another
// subsystem's rules/ is also an edge between the two subsystems.
QString folderCycle(const QString& sourceRoot)
{
    QStringList unreadable;
    QMap<QString, QStringList> edges;   // ordered, so that the cycle said is always the same one
    for (const Include& i : includesUnder(sourceRoot, unreadable)) {
        if (!i.included.contains(QLatin1Char('/')))
            continue;
        const Place fromPlace = placeOf(i.file);
        const Place toPlace = placeOf(i.included);
        const auto addEdge = [&](const QString& from, const QString& to) {
            if (from != to && !edges.value(from).contains(to))
                edges[from] << to;
        };
        addEdge(fromPlace.node(), toPlace.node());
        // A subsystem that includes another's rules builds on that subsystem: its folder leans on
        // the other's, whichever of its own folders the include is in.
        const bool fromSubsystem = fromPlace.kind == Place::Rules || fromPlace.kind == Place::Windows;
        if (fromSubsystem && toPlace.kind == Place::Rules && fromPlace.folder != toPlace.folder)
            addEdge(fromPlace.folder, toPlace.folder);
    }
    enum Mark { Unseen, Open, Done };
    QHash<QString, Mark> marks;
    QStringList path;
    std::function<QString(const QString&)> visit = [&](const QString& node) -> QString {
        marks[node] = Open;
        path << node;
        QStringList next = edges.value(node);
        next.sort();
        for (const QString& to : next) {
            if (marks.value(to, Unseen) == Open)
                return (path.mid(path.indexOf(to)) << to).join(QStringLiteral(" -> "));
            if (marks.value(to, Unseen) == Unseen) {
                const QString found = visit(to);
                if (!found.isEmpty())
                    return found;
            }
        }
        marks[node] = Done;
        path.removeLast();
        return QString();
    };
    for (auto it = edges.cbegin(); it != edges.cend(); ++it)
        if (marks.value(it.key(), Unseen) == Unseen) {
            const QString found = visit(it.key());
            if (!found.isEmpty())
                return found;
        }
    return QString();
}

QString sourceFolder()
{
    return QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("src"));
}

// A small source tree in a temporary folder: each file holds the include lines given.
void writeTree(const QDir& root, const QList<Include>& lines)
{
    for (const Include& line : lines) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(line.file)).path()));
        QFile f(root.filePath(line.file));
        QVERIFY(f.open(QIODevice::Append));
        f.write("// fixture\n  #  include \"" + line.included.toUtf8() + "\"\n");
    }
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void theSourcesKeepTheLayers()
    {
        const QString src = sourceFolder();
        QVERIFY2(QDir(src).exists(QStringLiteral("platform/program/Program.h")), qPrintable(src));
        const QStringList found = violations(src);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 includes against the layers:\n").arg(found.size()) +
                                             found.join(QLatin1Char('\n'))));
    }

    // Folder cycles: 0.
    void theFoldersHaveNoCycle()
    {
        const QString cycle = folderCycle(sourceFolder());
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }

    // Every folder of the sources has its place: a rank or a place in the order. The stand-in
    // is a folder of its own beside the platform, not one of the platform's.
    void everyFolderHasItsPlace()
    {
        const QDir src(sourceFolder());
        QVERIFY2(src.exists(kStandIn), qPrintable(src.filePath(kStandIn)));
        for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder == QLatin1String("platform")) {
                for (const QString& p : QDir(src.filePath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    QVERIFY2(kPlatform.contains(p), qPrintable(QStringLiteral("platform/") + p));
            } else if (folder != QLatin1String("shell") && folder != QLatin1String("app") && folder != kStandIn) {
                QVERIFY2(kSubsystemOrder.contains(folder), qPrintable(folder));
            }
        }
    }

    // The current patient is one value of the program's state; the main window's banner only
    // shows it. Nothing outside the shell reaches the banner's boxes: no file names them through
    // the main window, and the frame the windows see offers none.
    void onlyTheShellTouchesTheBanner()
    {
        static const QRegularExpression banner(
            QStringLiteral(R"re(\bBannerBox\b|\b(set)?[bB]annerText\s*\(|\bmainWindow\s*\(|main\w*->txt(PatName|HospNum|IDNum|PatInOut|BillingDate)\b)re"));
        const QDir root(sourceFolder());
        QStringList found;
        QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = root.relativeFilePath(it.next());
            if (file.startsWith(QLatin1String("shell/")))
                continue;
            QFile source(root.filePath(file));
            QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
            int line = 0;
            while (!source.atEnd()) {
                ++line;
                const QString text = QString::fromUtf8(source.readLine());
                if (banner.match(text).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text.trimmed());
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theCheckerRefusesEachWrongDirection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("included");
        QTest::addColumn<bool>("refused");
        // The platform's ranks.
        QTest::newRow("db includes itself") << "platform/db/Connection.cpp" << "platform/db/DbError.h" << false;
        QTest::newRow("ui includes a subsystem") << "platform/ui/Grid.cpp" << "patients/WalkIn.h" << true;
        QTest::newRow("a platform folder without a rank") << "platform/grids/Grid.cpp" << "platform/db/Connection.h" << true;
        // The stand-in: beside the platform, on top of the core platform alone, and included by main() alone.
        QTest::newRow("stand-in includes a component") << "hospitaldb/databases/password.cpp" << "platform/components/UserComponent.h" << true;
        QTest::newRow("stand-in includes its hashing") << "hospitaldb/databases/password.cpp" << "hospitaldb/PasswordHash.h" << false;
        QTest::newRow("stand-in includes scrambling") << "hospitaldb/procedures/shell/clinical_area_access.cpp" << "platform/security/ScrambleCode.h" << false;
        QTest::newRow("stand-in includes the connection layer") << "hospitaldb/Registry.h" << "platform/db/Connection.h" << false;
        QTest::newRow("stand-in includes the program's own reads") << "hospitaldb/Demo.cpp" << "platform/program/rules/Lists.h" << false;
        QTest::newRow("stand-in includes itself") << "hospitaldb/procedures/x.cpp" << "hospitaldb/Registry.h" << false;
        QTest::newRow("stand-in includes a subsystem's rules") << "hospitaldb/procedures/hemodialysis/records.cpp" << "hemodialysis/rules/TreatmentRecordFields.h" << true;
        QTest::newRow("stand-in includes the lowest subsystem's rules") << "hospitaldb/procedures/pricing/rates.cpp" << "pricing/rules/Rates.h" << true;
        QTest::newRow("stand-in includes a subsystem's windows") << "hospitaldb/procedures/hemodialysis/records.cpp" << "hemodialysis/frmRecord.h" << true;
        QTest::newRow("stand-in includes ui") << "hospitaldb/Demo.cpp" << "platform/ui/MessageBox.h" << true;
        QTest::newRow("stand-in includes the program") << "hospitaldb/Demo.cpp" << "platform/program/ProgramAccess.h" << true;
        QTest::newRow("stand-in includes the shell") << "hospitaldb/procedures/shell/clinical_area_access.cpp" << "shell/frmAbout.h" << true;
        QTest::newRow("stand-in includes app") << "hospitaldb/Install.cpp" << "app/main.h" << true;
        QTest::newRow("the stand-in under the platform") << "platform/hospitaldb/Registry.cpp" << "platform/db/Connection.h" << true;
        QTest::newRow("db includes the stand-in") << "platform/db/Connection.cpp" << "hospitaldb/EmbeddedBackend.h" << true;
        QTest::newRow("security includes the stand-in's hashing") << "platform/security/ScrambleCode.cpp" << "hospitaldb/PasswordHash.h" << true;
        QTest::newRow("component includes the stand-in") << "platform/components/User.cpp" << "hospitaldb/EmbeddedBackend.h" << true;
        QTest::newRow("numbering includes the stand-in") << "platform/numbering/Counters.cpp" << "hospitaldb/EmbeddedBackend.h" << true;
        QTest::newRow("the program includes the stand-in") << "platform/program/Program.cpp" << "hospitaldb/Install.h" << true;
        QTest::newRow("rules include the stand-in") << "hemodialysis/rules/Record.h" << "hospitaldb/Registry.h" << true;
        QTest::newRow("windows include the stand-in") << "cash/frmOutpatient.cpp" << "hospitaldb/Demo.h" << true;
        QTest::newRow("the shell includes the stand-in") << "shell/frmAbout.cpp" << "hospitaldb/EmbeddedBackend.h" << true;
        QTest::newRow("main() includes the stand-in") << "app/main.cpp" << "hospitaldb/Install.h" << false;
        // The core is below every window folder.
        QTest::newRow("numbering includes ui") << "platform/numbering/Counters.cpp" << "platform/ui/MessageBox.h" << true;
        QTest::newRow("ui includes numbering") << "platform/ui/Grid.cpp" << "platform/numbering/Counters.h" << true;
        QTest::newRow("program includes components") << "platform/program/Program.cpp" << "platform/components/Components.h" << false;
        QTest::newRow("components include program") << "platform/components/User.cpp" << "platform/program/Program.h" << true;
        QTest::newRow("program includes a subsystem") << "platform/program/frmMain.cpp" << "cash/CashWindows.h" << true;
        // A subsystem's rules.
        QTest::newRow("rules include the core") << "cash/rules/Receipt.cpp" << "platform/numbering/Counters.h" << false;
        QTest::newRow("rules include ui") << "cash/rules/Receipt.cpp" << "platform/ui/FlexGrid.h" << true;
        QTest::newRow("rules include the program") << "cash/rules/Receipt.cpp" << "platform/program/Program.h" << true;
        QTest::newRow("rules include their own windows") << "cash/rules/Receipt.cpp" << "cash/frmOutpatient.h" << true;
        QTest::newRow("rules include lower rules") << "cash/rules/Receipt.cpp" << "charges/rules/ChargeChecks.h" << false;
        QTest::newRow("rules include higher rules") << "charges/rules/ChargeChecks.cpp" << "cash/rules/Receipt.h" << true;
        QTest::newRow("rules include lower windows") << "cash/rules/Receipt.cpp" << "patients/frmWalkIn.h" << true;
        QTest::newRow("rules include the shell") << "cash/rules/Receipt.cpp" << "shell/frmAbout.h" << true;
        // A subsystem's windows.
        QTest::newRow("windows include the program's functions") << "patients/frmWalkIn.cpp" << "platform/program/ProgramAccess.h" << false;
        QTest::newRow("windows include the program's layout") << "patients/frmWalkIn.cpp" << "platform/program/Program.h" << true;
        QTest::newRow("the shell includes the program's layout") << "shell/frmStandBy.cpp" << "platform/program/Program.h" << true;
        QTest::newRow("the program's own files include its layout") << "platform/program/Program.cpp" << "platform/program/Program.h" << false;
        QTest::newRow("the main window includes the program's layout") << "shell/frmMain.cpp" << "platform/program/Program.h" << true;
        QTest::newRow("the program includes the main window") << "platform/program/UserRights.cpp" << "shell/frmMain.h" << true;
        QTest::newRow("windows include the main window") << "charges/PostChargesGate.cpp" << "shell/frmMain.h" << true;
        QTest::newRow("windows include what they use of the main window") << "charges/PostChargesGate.cpp" << "platform/program/MainFrame.h" << false;
        QTest::newRow("windows include the shell") << "patients/frmWalkIn.cpp" << "shell/frmStandBy.h" << true;
        QTest::newRow("windows include their rules") << "cash/frmOutpatient.cpp" << "cash/rules/Receipt.h" << false;
        QTest::newRow("windows include higher rules") << "patients/frmWalkIn.cpp" << "cash/rules/Receipt.h" << false;
        QTest::newRow("windows include lower windows") << "cash/frmAssessment.cpp" << "patients/frmSearchPatient.h" << false;
        QTest::newRow("windows include higher windows") << "patients/frmSearchPatient.cpp" << "datasheet/frmFinal.h" << true;
        QTest::newRow("a subsystem out of the order") << "wards/frmWard.cpp" << "patients/frmWalkIn.h" << true;
        QTest::newRow("subsystem includes app") << "pricing/Rates.cpp" << "app/Main.h" << true;
        // The shell and main().
        QTest::newRow("shell opens the top subsystem") << "shell/frmMain_commands.cpp" << "requests/RequestGates.h" << false;
        QTest::newRow("shell header includes a subsystem") << "shell/frmAbout.h" << "reporting/frmLedger.h" << false;
        QTest::newRow("shell includes app") << "shell/frmAbout.cpp" << "app/main.h" << true;
        QTest::newRow("app sees everything") << "app/main.cpp" << "patients/frmWalkIn.h" << false;
        QTest::newRow("main() builds the program") << "app/main.cpp" << "platform/program/Program.h" << false;
    }
    void theCheckerRefusesEachWrongDirection()
    {
        QFETCH(QString, file);
        QFETCH(QString, included);
        QFETCH(bool, refused);
        // A small source tree: the file under test, with a harmless include beside the one tried.
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        writeTree(QDir(tree.path()), {{QStringLiteral("platform/db/DbError.h"), QStringLiteral("QString")},
                                      {file, QStringLiteral("platform/db/DbError.h")}, {file, included}});
        const QStringList found = violations(tree.path());
        if (!refused) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        const QString expected = file + QStringLiteral(": #include \"") + included + QLatin1Char('"');
        QVERIFY2(std::any_of(found.begin(), found.end(), [&](const QString& v) { return v.startsWith(expected); }),
                 qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theCycleFinder_data()
    {
        QTest::addColumn<QStringList>("lines");   // file, included, file, included, ...
        QTest::addColumn<QString>("cycle");
        QTest::newRow("two folders include each other")
            << QStringList{"cash/A.cpp", "patients/B.h", "patients/B.cpp", "cash/A.h"} << "cash -> patients -> cash";
        QTest::newRow("three folders round")
            << QStringList{"cash/A.cpp", "charges/B.h", "charges/B.cpp", "pricing/C.h", "pricing/C.cpp", "cash/D.h"}
            << "cash -> charges -> pricing -> cash";
        QTest::newRow("rules and windows of one subsystem are two folders")
            << QStringList{"cash/rules/A.cpp", "cash/B.h", "cash/B.cpp", "cash/rules/A.h"} << "cash -> cash/rules -> cash";
        QTest::newRow("one direction only")
            << QStringList{"cash/A.cpp", "patients/B.h", "cash/C.cpp", "patients/D.h", "patients/B.cpp", "platform/db/E.h"} << QString();
        QTest::newRow("files of one folder") << QStringList{"cash/A.cpp", "cash/B.h", "cash/B.cpp", "cash/A.h"} << QString();
        QTest::newRow("windows include a higher subsystem's rules")
            << QStringList{"datasheet/A.cpp", "requests/rules/B.h", "requests/C.cpp", "datasheet/D.h"}
            << "datasheet -> requests -> datasheet";
        QTest::newRow("rules include a higher subsystem's rules")
            << QStringList{"cash/rules/A.cpp", "packages/rules/B.h", "packages/C.cpp", "cash/D.h"}
            << "cash -> packages -> cash";
        QTest::newRow("windows include a lower subsystem's rules")
            << QStringList{"cash/A.cpp", "charges/rules/B.h", "charges/C.cpp", "pricing/D.h"} << QString();
    }
    void theCycleFinder()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, cycle);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QList<Include> includes;
        for (int i = 0; i + 1 < lines.size(); i += 2)
            includes.append({lines.at(i), lines.at(i + 1)});
        writeTree(QDir(tree.path()), includes);
        QCOMPARE(folderCycle(tree.path()), cycle);
    }
};

QTEST_MAIN(TestLayering)
#include "tst_layering.moc"
