// The SQL Server backend's plumbing run for real: unixODBC and Qt's ODBC driver, with the
// SQLite ODBC driver as the data source. Statements here are the ones both servers accept; what
// is checked is the path a value takes to the driver and back, not the dialect.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcBackend.h"
#include "platform/db/OdbcRunner.h"
#include "platform/db/ServerText.h"
#include "platform/db/SqlLog.h"
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString sqliteOdbcDriver()
{
    QDirIterator it(QStringLiteral("/usr/lib"), {QStringLiteral("libsqlite3odbc.so")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

class TestOdbcDriver : public QObject {
    Q_OBJECT
    // Everything this program sends exercises the ODBC path with the test's own statements and
    // tables: the statement log records it as the test's.
    const db::sqllog::Origin m_ownStatements{db::sqllog::Test};
    QTemporaryDir m_dir;
    QString m_driver;
    int m_files = 0;

    QString traceFile() const { return m_dir.filePath(QStringLiteral("trace.log")); }
    // A new database file; `busyMs` is how long the data source itself waits for a lock.
    QString dataSource(int busyMs = 100000)
    {
        return QStringLiteral("Driver=%1;Database=%2;Timeout=%3")
            .arg(m_driver, m_dir.filePath(QStringLiteral("db%1.sqlite").arg(++m_files)))
            .arg(busyMs);
    }
    static QString sameFile(const QString& dataSource, int busyMs)
    {
        QString s = dataSource;
        return s.replace(QRegularExpression(QStringLiteral("Timeout=\\d+")), QStringLiteral("Timeout=%1").arg(busyMs));
    }

private slots:
    void initTestCase()
    {
        m_driver = sqliteOdbcDriver();
        QVERIFY2(!m_driver.isEmpty(), "The SQLite ODBC driver is missing: tools/deps.sh installs it (libsqliteodbc).");
        // The driver manager's trace shows what the program set on each statement handle.
        QFile ini(m_dir.filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The driver also by a short name, so that the trace shows a connection string whole.
        ini.write(QStringLiteral("[ODBC]\nTrace=Yes\nTraceFile=%1\n[SQLite3]\nDriver=%2\n").arg(traceFile(), m_driver).toUtf8());
        ini.close();
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    }

    void valuesGoThereAndBack_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QDateTime when(QDate(2026, 3, 4), QTime(13, 5, 9, 250));
        QTest::newRow("text with quotes") << "varchar(60)" << QVariant(QStringLiteral("O'Brien'; --\" x"))
                                          << QVariant(QStringLiteral("O'Brien'; --\" x"));
        QTest::newRow("text in other scripts") << "varchar(60)" << QVariant(QStringLiteral("Niño Ñandú 张伟 Ωμέγα"))
                                               << QVariant(QStringLiteral("Niño Ñandú 张伟 Ωμέγα"));
        QTest::newRow("empty text") << "varchar(60)" << QVariant(QString(QLatin1String(""))) << QVariant(QString(QLatin1String("")));
        QTest::newRow("whole number") << "int" << QVariant(42) << QVariant(42);
        QTest::newRow("large whole number") << "bigint" << QVariant(qint64(9007199254740993)) << QVariant(qint64(9007199254740993));
        QTest::newRow("amount") << "numeric(12,2)" << QVariant(1234.5) << QVariant(1234.5);
        QTest::newRow("flag") << "bit" << QVariant(true) << QVariant(1);
        QTest::newRow("date and time") << "datetime" << QVariant(when) << QVariant(when);
        QTest::newRow("date") << "datetime" << QVariant(QDate(2026, 3, 4)) << QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        QTest::newRow("null") << "varchar(60)" << QVariant() << QVariant();
        QTest::newRow("null number") << "int" << QVariant(QMetaType(QMetaType::Int)) << QVariant();
    }
    void valuesGoThereAndBack()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        db::QtOdbcRunner runner(dataSource());
        runner.batch(QStringLiteral("create table tbValue (Id int, Value %1)").arg(type));
        QCOMPARE(runner.prepared(QStringLiteral("insert into tbValue (Id, Value) values (?, ?)"), {1, value}).rowsAffected, 1);
        runner.prepared(QStringLiteral("insert into tbValue (Id, Value) values (?, ?)"), {2, QStringLiteral("other")});
        const db::Result r = runner.prepared(QStringLiteral("select Id, Value from tbValue order by Id"), {});
        QCOMPARE(r.fields, (QStringList{QStringLiteral("Id"), QStringLiteral("Value")}));
        QCOMPARE(r.rows.size(), 2);
        const QVariant got = r.rows[0][1];
        if (!expected.isValid()) {
            QVERIFY(got.isNull());
            return;
        }
        QVERIFY(!got.isNull());
        switch (expected.typeId()) {
        case QMetaType::QDateTime:
            QCOMPARE(got.toDateTime(), expected.toDateTime());
            break;
        case QMetaType::Double:
            QCOMPARE(got.toDouble(), expected.toDouble());
            break;
        case QMetaType::QString:
            QCOMPARE(got.toString(), expected.toString());
            break;
        default:
            QCOMPARE(got.toLongLong(), expected.toLongLong());
        }
        // The value bound in a condition finds the row it was stored in, and only that one.
        if (value.typeId() != QMetaType::Bool) {
            const db::Result found = runner.prepared(QStringLiteral("select Id from tbValue where Value = ?"), {value});
            QCOMPARE(found.rows.size(), 1);
            QCOMPARE(found.rows[0][0].toInt(), 1);
        }
    }

    // The callers decide by the rows a statement changed (the first of two stations wins).
    void rowCountsReachTheCaller_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("changed");
        QTest::newRow("two rows") << "A" << 2;
        QTest::newRow("no row") << "Z" << 0;
    }
    void rowCountsReachTheCaller()
    {
        QFETCH(QString, code);
        QFETCH(int, changed);
        const QString source = dataSource();
        db::Connection station(std::make_unique<db::OdbcBackend>(source), source);
        station.execute(QStringLiteral("create table tbValue (Code varchar(5), Id int)"));
        for (const auto& [c, id] : {std::pair{"A", 1}, std::pair{"A", 2}, std::pair{"B", 3}})
            station.execute(QStringLiteral("insert into tbValue (Code, Id) values (?, ?)"), {QString::fromLatin1(c), id});
        QCOMPARE(station.execute(QStringLiteral("update tbValue set Id = Id + ? where Code = ?"), {10, code}), changed);
    }

    void anErrorInALaterRowFailsTheStatement()
    {
        db::QtOdbcRunner runner(dataSource());
        runner.batch(QStringLiteral("create table tbValue (Id int, Value bigint)"));
        runner.prepared(QStringLiteral("insert into tbValue (Id, Value) values (?, ?)"), {1, -5});
        runner.prepared(QStringLiteral("insert into tbValue (Id, Value) values (?, ?)"), {2, std::numeric_limits<qint64>::min()});
        QCOMPARE(runner.prepared(QStringLiteral("select abs(Value) from tbValue where Id = ?"), {1}).rows,
                 (QList<QVariantList>{{5}}));
        // abs() of the smallest number overflows on the second row, after the first was read.
        QVERIFY_THROWS_EXCEPTION(db::DbError, runner.prepared(QStringLiteral("select abs(Value) from tbValue order by Id"), {}));
        // The connection goes on.
        QCOMPARE(runner.prepared(QStringLiteral("select count(*) from tbValue"), {}).rows, (QList<QVariantList>{{2}}));
    }

    void aRefusedStatementCarriesTheDriversMessage()
    {
        db::QtOdbcRunner runner(dataSource());
        try {
            runner.prepared(QStringLiteral("select * from tbNoSuchTable where Id = ?"), {1});
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("tbNoSuchTable")), qPrintable(e.description()));
        }
    }

    void transactionsCommitAndRollBack_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("kept");
        QTest::newRow("commit") << "COMMIT TRANSACTION" << 1;
        QTest::newRow("roll back") << "ROLLBACK TRANSACTION" << 0;
    }
    void transactionsCommitAndRollBack()
    {
        QFETCH(QString, end);
        QFETCH(int, kept);
        const QString source = dataSource();
        db::QtOdbcRunner station(source);
        db::QtOdbcRunner other(source);
        station.batch(QStringLiteral("create table tbValue (Id int)"));
        station.batch(QStringLiteral("BEGIN TRANSACTION"));
        QCOMPARE(station.prepared(QStringLiteral("insert into tbValue (Id) values (?)"), {7}).rowsAffected, 1);
        QCOMPARE(station.prepared(QStringLiteral("select count(*) from tbValue"), {}).rows, (QList<QVariantList>{{1}}));
        station.batch(end);
        QCOMPARE(other.prepared(QStringLiteral("select count(*) from tbValue"), {}).rows, (QList<QVariantList>{{kept}}));
    }

    // Session statements go to the driver as plain, forward-only statements: a scrollable
    // cursor over a SET or a transaction statement would be opened by the server as a cursor of
    // its own (SQL Server refuses "cannot open SET query as cursor"), and what the statement
    // sets would not hold for the session.
    void sessionStatementsAreSentForwardOnly_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("date format") << db::servertext::dateFormat();
        QTest::newRow("begin") << db::servertext::begin();
        QTest::newRow("save") << db::servertext::savepoint(QStringLiteral("velmor_sp1"));
        QTest::newRow("back to a saved point") << db::servertext::rollbackToSavepoint(QStringLiteral("velmor_sp1"));
        QTest::newRow("commit") << db::servertext::commit();
        QTest::newRow("roll back") << db::servertext::rollback();
        QTest::newRow("default database") << db::servertext::use(QStringLiteral("CLINICAL_AREA"));
    }
    void sessionStatementsAreSentForwardOnly()
    {
        QFETCH(QString, statement);
        db::QtOdbcRunner runner(dataSource());
        QFile trace(traceFile());
        const qint64 before = trace.size();
        try {
            runner.batch(statement);
        } catch (const db::DbError&) {
            // SQLite's dialect lacks some of them; what the driver was asked for is what counts.
        }
        QVERIFY(trace.open(QIODevice::ReadOnly));
        trace.seek(before);
        const QString text = QString::fromLatin1(trace.readAll());
        QVERIFY2(text.contains(QStringLiteral("SQLExecDirect")) || text.contains(QStringLiteral("SQLPrepare")), qPrintable(text.right(2000)));
        for (qsizetype at = text.indexOf(QStringLiteral("Attribute = SQL_ATTR_CURSOR_TYPE")); at >= 0;
             at = text.indexOf(QStringLiteral("Attribute = SQL_ATTR_CURSOR_TYPE"), at + 1)) {
            const QString set = text.mid(at, 80);
            QVERIFY2(!set.contains(QRegularExpression(QStringLiteral("Value = 0x[1-9]"))), qPrintable(set));
        }
    }

    // A statement that waits for another station's lock ends with an error the window shows, and
    // the time-out the program set is on the statement the driver ran.
    void aBlockedStatementEndsWithAnError()
    {
        const QString source = dataSource();
        db::QtOdbcRunner holder(source);
        holder.batch(QStringLiteral("create table tbValue (Id int)"));
        holder.batch(QStringLiteral("BEGIN TRANSACTION"));
        holder.prepared(QStringLiteral("insert into tbValue (Id) values (?)"), {1});
        const QString waiting = sameFile(source, 300);
        db::Connection station(std::make_unique<db::OdbcBackend>(waiting), waiting);
        station.setCommandTimeout(7);
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(db::DbError, station.execute(QStringLiteral("insert into tbValue (Id) values (?)"), {2}));
        // It gave up after its own data source's wait (0.3 s), not the 100 s of the holder's: a
        // bound of a minute tells them apart on however busy a machine.
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        QFile trace(traceFile());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(trace.readAll());
        const qsizetype set = text.lastIndexOf(QStringLiteral("Attribute = SQL_ATTR_QUERY_TIMEOUT"));
        QVERIFY2(set >= 0, "no time-out was set on a statement");
        QVERIFY(text.mid(set, 120).contains(QStringLiteral("Value = 0x7")));
        // Once the lock is gone the same station writes.
        holder.batch(QStringLiteral("COMMIT TRANSACTION"));
        QCOMPARE(station.execute(QStringLiteral("insert into tbValue (Id) values (?)"), {2}), 1);
    }

    // The connection string reaches the driver as written, and no value carries the string's
    // terminating NUL whatever its last key: the driver manager's trace shows the string it was
    // handed (up to a NUL) and the length it was told, which may count the NUL.
    void theConnectionStringReachesTheDriverWhole_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("ends in a password") << "UID=velmor;PWD=s3cret";
        QTest::newRow("ends in a braced password") << "UID=velmor;PWD={s3;cr#t =x}}y}";
        QTest::newRow("ends in ;") << "UID=velmor;PWD=s3cret;";
        QTest::newRow("ends in a password and blanks") << "UID=velmor;PWD=s3cret  ";
    }
    void theConnectionStringReachesTheDriverWhole()
    {
        QFETCH(QString, ending);
        // Under a name the trace shows whole (it cuts long strings short).
        const QString source = QStringLiteral("Driver=SQLite3;Database=%1;").arg(m_dir.filePath(QStringLiteral("c.db"))) + ending;
        QFile trace(traceFile());
        const qint64 before = trace.size();
        db::QtOdbcRunner runner(source);
        QVERIFY(trace.open(QIODevice::ReadOnly));
        trace.seek(before);
        const QString text = QString::fromLatin1(trace.readAll());
        static const QRegularExpression handed(QStringLiteral("Str In = \\[(.*)\\]\\[length = (\\d+)\\]"));
        const QRegularExpressionMatch m = handed.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text.left(3000)));
        const QString shown = m.captured(1);
        const int length = m.captured(2).toInt();
        QVERIFY2(length >= shown.size(), qPrintable(m.captured(0)));
        // What the driver reads: as long as it is told, NULs past the end shown.
        const QString read = shown + QString(length - shown.size(), QChar(0));
        // The trace hides a password's characters up to the next ';'.
        QString written = source;
        const qsizetype pwd = written.indexOf(QStringLiteral("PWD=")) + 4;
        for (qsizetype i = pwd; i < written.size() && written[i] != QLatin1Char(';'); ++i)
            written[i] = QLatin1Char('*');
        // The string as written, then at most a ';' and the NUL.
        QVERIFY2(read.startsWith(written), qPrintable(m.captured(0)));
        QVERIFY2(QRegularExpression(QStringLiteral("^;?\\x{0}*$")).match(read.mid(written.size())).hasMatch(), qPrintable(m.captured(0)));
        for (const QString& part : db::connectionStringParts(read)) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            QVERIFY2(eq < 0 || !part.mid(eq + 1).contains(QChar(0)), qPrintable(QStringLiteral("a value carries the NUL: ") + m.captured(0)));
        }
    }

    void aConnectionThatCannotOpenSaysWhy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such driver") << QStringLiteral("Driver=/nonexistent/libnodriver.so;Database=x.db")
                                        << QStringLiteral("/nonexistent/libnodriver.so");
        QTest::newRow("no such folder") << QStringLiteral("Driver=<sqlite>;Database=/nonexistent/folder/x.db;NoCreat=1")
                                        << QStringLiteral("connect failed");
    }
    void aConnectionThatCannotOpenSaysWhy()
    {
        QFETCH(QString, source);
        QFETCH(QString, says);
        try {
            db::Connection::open(QString(source).replace(QStringLiteral("<sqlite>"), m_driver));
            QFAIL("opened");
        } catch (const db::DbError& e) {
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        }
    }
};

QTEST_MAIN(TestOdbcDriver)
#include "tst_odbcdriver.moc"
