// A file's folder is its namespace: everything a file under src/ defines lives in the namespace
// of its folder (src/cash -> cash, src/platform/ui -> ui, src/platform/program and its rules ->
// program, the stand-in src/hospitaldb -> hospitaldb), or in a namespace nested in it
// (datasheet::chart under src/datasheet). A file may forward-declare another namespace's classes,
// never define anything there. Two places keep the global namespace:
//   app/         main().
//   the program's layout: the program, the values it carries, the per-run state the windows share
//                and the hand-offs (kGlobalLayout), which every folder's namespace reaches
//                unqualified.
// And nothing below the shell names the shell (shell::...): the main window and the shell's own
// windows are reached through the platform (program::MainFrame), never by their class.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QStringList kGlobalLayout{
    QStringLiteral("platform/program/Program.h"),      QStringLiteral("platform/program/Program.cpp"),
    QStringLiteral("platform/program/ProgramValues.h"), QStringLiteral("platform/program/SharedState.h"),
    QStringLiteral("platform/program/rules/Rights.h")};

// The namespace of a file's folder (the file relative to src/); empty for app/.
QString folderNamespace(const QString& file)
{
    const QStringList parts = file.split(QLatin1Char('/'));
    if (parts.value(0) == QLatin1String("app"))
        return QString();
    if (parts.value(0) == QLatin1String("platform"))
        return parts.value(1);
    return parts.value(0);
}

// The source with its comments, string and character literals and preprocessor lines blanked,
// so that only code is left to read.
QString codeOnly(const QString& source)
{
    QString out;
    out.reserve(source.size());
    const qsizetype n = source.size();
    qsizetype i = 0;
    bool lineStart = true;
    while (i < n) {
        const QChar c = source.at(i);
        if (source.mid(i, 2) == QLatin1String("//")) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += QLatin1Char(' ');
            continue;
        }
        if (lineStart && c == QLatin1Char('#')) {
            // A directive, with its continued lines.
            while (i < n && !(source.at(i) == QLatin1Char('\n') && source.at(i - 1) != QLatin1Char('\\')))
                ++i;
            continue;
        }
        if (c == QLatin1Char('R') && i + 1 < n && source.at(i + 1) == QLatin1Char('"')) {
            // A raw string: R"delimiter( ... )delimiter"
            const qsizetype open = source.indexOf(QLatin1Char('('), i + 2);
            if (open > 0) {
                const QString close = QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype end = source.indexOf(close, open + 1);
                i = end < 0 ? n : end + close.size();
                out += QLatin1String("\"\"");
                lineStart = false;
                continue;
            }
        }
        const bool digitSeparator = c == QLatin1Char('\'') && i > 0 && source.at(i - 1).isDigit();
        if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !digitSeparator)) {
            qsizetype j = i + 1;
            while (j < n && source.at(j) != c && source.at(j) != QLatin1Char('\n'))
                j += source.at(j) == QLatin1Char('\\') ? 2 : 1;
            out += c;
            out += c;
            i = j + 1;
            lineStart = false;
            continue;
        }
        out += c;
        if (c == QLatin1Char('\n'))
            lineStart = true;
        else if (!c.isSpace())
            lineStart = false;
        ++i;
    }
    return out;
}

// The body of a namespace (or the file's text outside every namespace) declares nothing but
// other names: forward declarations and using-declarations.
bool onlyDeclaresOthers(const QString& body)
{
    static const QRegularExpression declarations(QStringLiteral(
        R"re(^\s*(((template\s*<[^>]*>\s*)?(class|struct|union|enum(\s+class)?)\s+\w+(\s*:\s*[\w:]+)?\s*;|using\s+(namespace\s+)?[\w:]+\s*;)\s*)*$)re"));
    return declarations.match(body).hasMatch();
}

struct Block {
    QString name;   // "" for an anonymous namespace
    QString body;
};

// The file's outermost namespaces, and its text outside all of them.
QList<Block> outerNamespaces(const QString& code, QString& outside)
{
    static const QRegularExpression opening(QStringLiteral(R"re(\bnamespace\s*([\w:]*)\s*\{)re"));
    QList<Block> blocks;
    int depth = 0;
    qsizetype i = 0;
    while (i < code.size()) {
        const QRegularExpressionMatch m = opening.match(code, i);
        const qsizetype stop = m.hasMatch() ? m.capturedStart() : code.size();
        for (qsizetype k = i; k < stop; ++k) {
            if (depth == 0)
                outside += code.at(k);
            if (code.at(k) == QLatin1Char('{'))
                ++depth;
            else if (code.at(k) == QLatin1Char('}'))
                --depth;
        }
        if (!m.hasMatch())
            break;
        if (depth != 0) {   // nested: its braces count like any other
            ++depth;
            i = m.capturedEnd();
            continue;
        }
        qsizetype j = m.capturedEnd();
        for (int level = 1; j < code.size() && level > 0; ++j) {
            if (code.at(j) == QLatin1Char('{'))
                ++level;
            else if (code.at(j) == QLatin1Char('}'))
                --level;
        }
        blocks.append({m.captured(1), code.mid(m.capturedEnd(), j - 1 - m.capturedEnd())});
        i = j;
    }
    return blocks;
}

// What is wrong with the file (relative to src/), as "file: why"; empty when nothing is.
QStringList faults(const QString& file, const QString& source)
{
    QStringList out;
    const QString code = codeOnly(source);
    const QString own = folderNamespace(file);
    QString outside;
    for (const Block& block : outerNamespaces(code, outside)) {
        if (block.name.isEmpty())
            continue;   // file-local helpers
        if (block.name.section(QStringLiteral("::"), 0, 0) == own && !own.isEmpty())
            continue;
        if (!onlyDeclaresOthers(block.body))
            out << QStringLiteral("%1: defines in namespace %2, not %3").arg(file, block.name, own.isEmpty() ? QStringLiteral("the global one") : own);
    }
    if (!own.isEmpty() && !kGlobalLayout.contains(file) && !onlyDeclaresOthers(outside))
        out << QStringLiteral("%1: defines in the global namespace, not %2").arg(file, own);
    static const QRegularExpression namesShell(QStringLiteral(R"re(\bshell::|\bnamespace\s+shell\b)re"));
    if (own != QLatin1String("shell") && !own.isEmpty() && namesShell.match(code).hasMatch())
        out << QStringLiteral("%1: names the shell, which sits above it").arg(file);
    return out;
}

// Every fault of the sources under the folder.
QStringList faultsUnder(const QString& sourceRoot)
{
    QStringList out;
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out << QStringLiteral("%1: cannot be read").arg(root.relativeFilePath(path));
            continue;
        }
        out << faults(root.relativeFilePath(path), QString::fromUtf8(source.readAll()));
    }
    out.sort();
    return out;
}

} // namespace

class TestNamespaces : public QObject {
    Q_OBJECT
private slots:
    // Files whose namespace is not their folder's: 0.
    void everyFileLivesInItsFoldersNamespace()
    {
        const QString src = QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("src"));
        QVERIFY2(QDir(src).exists(QStringLiteral("platform/program/Program.h")), qPrintable(src));
        const QStringList found = faultsUnder(src);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 files outside their folder's namespace:\n").arg(found.size()) +
                                             found.join(QLatin1Char('\n'))));
    }

    void theCheckerFindsEachFault_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fault");   // the start of the fault said; empty for none
        // The folder's own namespace, or one nested in it.
        QTest::newRow("the folder's namespace") << "platform/program/InstanceLock.h"
                                                << "namespace program {\nclass InstanceLock {\n};\n}\n" << "";
        QTest::newRow("another folder's namespace")
            << "platform/program/InstanceLock.h" << "namespace shell {\nclass InstanceLock {\n};\n} // namespace shell\n"
            << "platform/program/InstanceLock.h: defines in namespace shell, not program";
        QTest::newRow("the program's rules") << "platform/program/rules/Lists.h" << "namespace program {\nint count();\n}\n" << "";
        QTest::newRow("the program's rules in the shell's namespace")
            << "platform/program/rules/Lists.h" << "namespace shell {\nint count();\n}\n"
            << "platform/program/rules/Lists.h: defines in namespace shell, not program";
        QTest::newRow("a subsystem's rules") << "cash/rules/Receipt.h" << "namespace cash {\nstruct Receipt {};\n}\n" << "";
        QTest::newRow("the stand-in beside the platform")
            << "hospitaldb/PasswordHash.h" << "namespace hospitaldb {\nQByteArray newSalt();\n}\n" << "";
        QTest::newRow("the stand-in in a platform folder's namespace")
            << "hospitaldb/PasswordHash.h" << "namespace security {\nQByteArray newSalt();\n}\n"
            << "hospitaldb/PasswordHash.h: defines in namespace security, not hospitaldb";
        QTest::newRow("a nested namespace") << "datasheet/chart/Banner.h" << "namespace datasheet::chart {\nstruct Banner {};\n}\n" << "";
        QTest::newRow("a nested namespace written out")
            << "datasheet/frmFinal.h" << "namespace datasheet {\nnamespace chart {\nclass PatientChart;\n}\nclass frmFinal {};\n}\n" << "";
        QTest::newRow("a sub-folder's name alone")
            << "datasheet/chart/Banner.h" << "namespace chart {\nstruct Banner {};\n}\n"
            << "datasheet/chart/Banner.h: defines in namespace chart, not datasheet";
        QTest::newRow("a state struct in the program's folder")
            << "platform/program/CashState.h" << "#pragma once\nnamespace cash {\nstruct CashSession {\n    int count = 0;\n};\n}\n"
            << "platform/program/CashState.h: defines in namespace cash, not program";
        // Forward declarations of other namespaces' classes.
        QTest::newRow("forward declarations")
            << "cash/frmRates.h"
            << "class Program;\nnamespace ui {\nclass FlexGrid;\nstruct Place;\nenum class Icon : int;\n}\nnamespace cash {\nclass frmRates {};\n}\n"
            << "";
        QTest::newRow("a definition in another folder's namespace")
            << "cash/frmRates.cpp" << "namespace ui {\nvoid helper() {}\n}\n"
            << "cash/frmRates.cpp: defines in namespace ui, not cash";
        // File-local helpers, and the global namespace.
        QTest::newRow("file-local helpers") << "cash/frmRates.cpp"
                                            << "namespace {\nint helper() { return 1; }\n}\nnamespace cash {\nint f() { return helper(); }\n}\n"
                                            << "";
        QTest::newRow("a member defined from the global namespace")
            << "cash/frmRates.cpp" << "#include \"cash/frmRates.h\"\nvoid cash::frmRates::load() {}\n"
            << "cash/frmRates.cpp: defines in the global namespace, not cash";
        QTest::newRow("a global struct") << "platform/program/Other.h" << "struct Other {\n};\n"
                                         << "platform/program/Other.h: defines in the global namespace, not program";
        QTest::newRow("the program's layout") << "platform/program/Program.h" << "class Program {\n};\n" << "";
        QTest::newRow("main()") << "app/main.cpp" << "int main(int argc, char** argv) { return 0; }\n" << "";
        // Only code counts.
        QTest::newRow("comments, texts and directives")
            << "cash/frmRates.cpp"
            << "// namespace shell { int x; }\n/* namespace ui { int y; } */\n#define X namespace ui { int z; }\n"
               "namespace cash {\nconst char* a = \"namespace shell { int w; } shell::frmMain\";\nconst char* b = R\"(namespace ui { int v; })\";\n"
               "const char c = '{';\nconst int d = 1'000;\n}\n"
            << "";
        // The shell is above everything but app/.
        QTest::newRow("the platform forward-declares the main window")
            << "platform/program/Program.h" << "namespace shell {\nclass frmMain;\n}\nclass Program {\n};\n"
            << "platform/program/Program.h: names the shell, which sits above it";
        QTest::newRow("a window reaches the main window's class")
            << "charges/frmCharge.cpp" << "namespace charges {\nvoid f(Program& p) { shell::frmMain* m = nullptr; }\n}\n"
            << "charges/frmCharge.cpp: names the shell, which sits above it";
        QTest::newRow("the shell names itself") << "shell/frmMain.cpp" << "namespace shell {\nvoid frmMain::f() {}\n}\n" << "";
        QTest::newRow("main() builds the main window") << "app/main.cpp" << "int main() { shell::frmMain w; }\n" << "";
    }
    void theCheckerFindsEachFault()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, fault);
        // Read from a small source tree, as the sources are.
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const QDir root(tree.path());
        QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
        QFile f(root.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(source.toUtf8());
        f.close();
        const QStringList found = faultsUnder(tree.path());
        if (fault.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(std::any_of(found.begin(), found.end(), [&](const QString& said) { return said.startsWith(fault); }),
                 qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestNamespaces)
#include "tst_namespaces.moc"
