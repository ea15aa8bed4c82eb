// The core as the hospital runs it against its server: this program is linked with the core
// library alone, without the embedded stand-in and without a window. It connects through the
// SQL Server path (ODBC, with the SQLite ODBC driver as the data source), finds no stand-in
// behind an embedded connection string, and reads the core library's own file: no symbol of the
// stand-in and no need of its library.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <link.h>

namespace {

QString sqliteOdbcDriver()
{
    QDirIterator it(QStringLiteral("/usr/lib"), {QStringLiteral("libsqlite3odbc.so")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// The file names of the libraries loaded into this process.
QStringList loadedLibraries()
{
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList*>(out)->append(QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName());
            return 0;
        },
        &names);
    return names;
}

// What a binary tool prints about the core library; the test fails when it cannot run.
QString toolOutput(const char* tool, const QStringList& arguments)
{
    const QString program = qEnvironmentVariable(tool);
    if (program.isEmpty())
        qFatal("%s is not set (the build sets it for CTest)", tool);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s could not read the core library: %s", tool, process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString coreLibrary()
{
    return qEnvironmentVariable("VELMOR_CORE_LIBRARY");
}

} // namespace

class TestCoreAlone : public QObject {
    Q_OBJECT
    const db::sqllog::Origin m_ownStatements{db::sqllog::Test};
    QTemporaryDir m_dir;

private slots:
    void theServerPathRuns()
    {
        const QString driver = sqliteOdbcDriver();
        QVERIFY2(!driver.isEmpty(), "The SQLite ODBC driver is missing: tools/deps.sh installs it (libsqliteodbc).");
        const QString source =
            QStringLiteral("Driver=%1;Database=%2").arg(driver, m_dir.filePath(QStringLiteral("server.sqlite")));
        const db::ConnectionPtr connection = db::Connection::open(source);
        connection->execute(QStringLiteral("create table tbValue (Code varchar(10), Amount numeric(12,2))"));
        QCOMPARE(connection->execute(QStringLiteral("insert into tbValue (Code, Amount) values (?, ?)"),
                                     {QStringLiteral("O'Brien"), 12.5}),
                 1);
        db::Recordset rs = connection->openRecordset(QStringLiteral("select Amount from tbValue where Code = ?"),
                                                     {QStringLiteral("O'Brien")});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(QStringLiteral("Amount")).toDouble(), 12.5);
    }

    // Without the stand-in an embedded connection string, and a sign-in whose settings name the
    // embedded databases, are refused with the connection layer's message.
    void theStandInIsNotThere()
    {
        const QString said = QStringLiteral("The embedded databases are not available in this program.");
        const QString folder = m_dir.filePath(QStringLiteral("data"));
        try {
            db::Connection::open(db::embeddedConnectionString(folder));
            QFAIL("an embedded connection opened");
        } catch (const db::DbError& e) {
            QCOMPARE(e.description(), said);
        }
        try {
            db::prepareEmbeddedDatabases(folder, true);
            QFAIL("an embedded data folder was prepared");
        } catch (const db::DbError& e) {
            QCOMPARE(e.description(), said);
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    void theProgramLoadedTheCoreAlone()
    {
        const QStringList loaded = loadedLibraries();
        QVERIFY2(loaded.contains(QFileInfo(coreLibrary()).fileName()), qPrintable(loaded.join(QLatin1Char(' '))));
        for (const QString& name : loaded)
            QVERIFY2(!name.contains(QLatin1String("velmorstandin")), qPrintable(name));
    }

    // The core library names none of the stand-in's symbols, defined or needed, and does not need
    // the stand-in's library or SQLite's.
    void theCoreLibraryHoldsNoStandIn()
    {
        const QString symbols = toolOutput("VELMOR_NM", {QStringLiteral("-D"), QStringLiteral("-C"), coreLibrary()});
        QVERIFY2(symbols.contains(QLatin1String("db::Connection::open")), "the symbol table was not read");
        QStringList found;
        for (const QString& line : symbols.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("hospitaldb::")) || line.contains(QLatin1String("sqlite3_")))
                found << line;
        QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 20).join(QLatin1Char('\n'))));
        const QString headers = toolOutput("VELMOR_OBJDUMP", {QStringLiteral("-p"), coreLibrary()});
        QVERIFY2(headers.contains(QLatin1String("NEEDED")), "the library's needs were not read");
        for (const QString& line : headers.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("NEEDED")))
                QVERIFY2(!line.contains(QLatin1String("velmorstandin")) && !line.contains(QLatin1String("libsqlite3.")),
                         qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestCoreAlone)
#include "core_alone.moc"
