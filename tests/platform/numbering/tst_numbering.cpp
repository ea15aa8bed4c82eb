/*
 * Tests the numbering module's counters against a database the Fixture prepares: the shared G
 * sequence, distinct numbers for concurrent stations, a number given back by a rolled-back
 * transaction, refusal when a counter row is missing, and the slip class of an ID. One data-driven
 * case needs no database. It runs each counter path over a recording ODBC runner and requires an
 * update of a counter table before any select that reads it. The two helpers in the anonymous
 * namespace sort those recorded statements into tables read and tables written.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcBackend.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/core/OdbcRecordingRunner.h"
#include <QRegularExpression>
#include <QThread>
#include <QTest>
#include <atomic>
#include <mutex>

using namespace testing;

namespace {

// Reads the single value a query answers on the fixture's own connection; the tests use it to
// compare counters before and after numbers are taken.
qint64 scalar(Fixture& f, const QString& sql)
{
    return testing::scalar(f.db(), sql);
}

using Take = std::function<void(db::Connection&)>;

// The counter tables a statement reads: a select naming one, or the slip-format procedure
// (which reads the set-up row).
QStringList countersRead(const QString& statement)
{
    // Only these five tables count as counters, so a select naming any other table reads nothing
    // here. Each name must follow a dot, as in DB..table, and end at a word boundary, so a longer
    // table name that starts with a counter's name does not match.
    static const QStringList counters{QStringLiteral("tbGenericChargeslip"), QStringLiteral("tbDorvanSlip"),
                                      QStringLiteral("tbDorvanChargeSlip"), QStringLiteral("tbChargeSlipSetUp"),
                                      QStringLiteral("tbAssessmentNum")};
    // Tested before the select check, because the procedure call need not contain the word select
    // yet still reads the set-up row.
    if (statement.contains(QLatin1String("spGenerateChargeSlipFormat"), Qt::CaseInsensitive))
        return {QStringLiteral("tbChargeSlipSetUp")};
    if (!statement.contains(QLatin1String("select"), Qt::CaseInsensitive))
        return {};
    QStringList out;
    for (const QString& counter : counters)
        if (statement.contains(QRegularExpression(QStringLiteral("\\.%1\\b").arg(counter), QRegularExpression::CaseInsensitiveOption)))
            out << counter;
    return out;
}

// The counter table a statement writes first, when it starts with an update of one.
QString counterWritten(const QString& statement)
{
    // Captures the table of a statement that begins with an update of a three-part name,
    // optionally after one DECLARE running to its first semicolon; the middle part may be empty.
    // Example: "update STATION..tbDorvanSlip set RefNum = ..." captures tbDorvanSlip. Because of
    // the ^ anchor, an update that is not first in the statement is not seen.
    static const QRegularExpression update(QStringLiteral("^(?:DECLARE [^;]*;\\s*)?update \\w+\\.\\w*\\.(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(statement);
    // An empty result marks the statement as no counter write, and the caller then checks it for
    // reads instead.
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Registers the function alias as a meta-type so QTest can hold it in a data column and QFETCH can
// copy it back out.
Q_DECLARE_METATYPE(Take)

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    // The three "G" counters (Post Charges', the cash windows', the receivables' first row) hand
    // out one sequence: a number comes from the largest of them and all three move past it.
    void genericNumbersAreSharedByTheThreeCounters_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("slip");
        // With the seeded counters the number is 1601; the expected slip is G, the number, then
        // the suffix passed in.
        QTest::newRow("Post Charges' counter is ahead") << "" << "G1601C";
        QTest::newRow("the cash counter is ahead") << "update STATION..tbDorvanSlip set RefNum = 2000" << "G2000C";
        QTest::newRow("the receivables' first row is ahead")
            << "update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 2500 where Employeeid = 'C0002'" << "G2500C";
        // Only the C0002 row of the receivables' table joins the sequence, so a far larger value
        // in another employee's row leaves the number at 1601.
        QTest::newRow("another employee's row takes no part")
            << "update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 9000 where Employeeid = 'N0003'" << "G1601C";
    }
    void genericNumbersAreSharedByTheThreeCounters()
    {
        QFETCH(QString, setup);
        QFETCH(QString, slip);
        Fixture f(true);
        if (!setup.isEmpty())
            f.db().execute(setup);
        QCOMPARE(numbering::takeChargeSlip(f.db(), QStringLiteral("C")), slip);
        // Strips the leading G and the one-letter suffix to get the number issued. For example,
        // G2500C gives 2500, so all three counters must then read 2501, whichever one was ahead.
        const qint64 next = slip.mid(1, slip.size() - 2).toLongLong() + 1;
        QCOMPARE(scalar(f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), next);
        QCOMPARE(scalar(f, "select RefNum from STATION..tbDorvanSlip"), next);
        QCOMPARE(scalar(f, "select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = 'C0002'"), next);
    }

    // Eight stations, each with its own connection, take 20 numbers each on both schemes, each
    // inside a transaction that also posts a line: every number differs and each counter is
    // exactly 160 higher.
    void stationsNeverShareANumber_data()
    {
        // bir chooses the server-format scheme, reserving slips for department OC and class I;
        // false takes generic charge slips with suffix C.
        QTest::addColumn<bool>("bir");
        QTest::newRow("generic") << false;
        QTest::newRow("server format") << true;
    }
    void stationsNeverShareANumber()
    {
        QFETCH(bool, bir);
        Fixture f(true);
        const QString sql = bir ? QStringLiteral("select IPDSlip from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = 'OC'")
                                : QStringLiteral("select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip");
        const qint64 before = scalar(f, sql);
        std::mutex lock;
        QStringList numbers;
        // Exceptions cannot leave a QThread, so each thread counts its failure here and the main
        // thread checks the count once all have finished.
        std::atomic<int> failures{0};
        QList<QThread*> threads;
        for (int t = 0; t < 8; ++t) {
            // Each thread opens its own connection, so the stations contend through the server
            // instead of sharing one session. Capturing by reference holds only because every
            // thread is waited on before these locals go out of scope.
            threads << QThread::create([&, t] {
                try {
                    auto c = db::Connection::open(f.connectionString());
                    for (int i = 0; i < 20; ++i) {
                        // The number is taken inside the same transaction that posts a charge line
                        // carrying it, so the counter's change and the line commit together.
                        c->beginTrans();
                        const QString number = bir ? numbering::reserveServerSlip(*c, QStringLiteral("OC"), QStringLiteral("I"))
                                                   : numbering::takeChargeSlip(*c, QStringLiteral("C"));
                        c->callProcedure(QStringLiteral("Clinical_Area..spVelmor_Append_Charging"),
                                         {"000123", "240101", "LB0001", 350.0, 1.0, QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), "LB", "X",
                                          QStringLiteral("S%1").arg(t), "CBC", "I", "D", "301", "", "D0107", number, "", "", "", ""});
                        c->commitTrans();
                        // Only numbers whose save committed are collected; a thread that threw
                        // stops adding and raises the failure count instead.
                        std::lock_guard<std::mutex> g(lock);
                        numbers << number;
                    }
                } catch (...) {
                    ++failures;
                }
            });
        }
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QCOMPARE(failures.load(), 0);
        // 160 is 8 threads times 20 takes. A set of the same size proves no number repeated, and
        // the counter moving by exactly 160 proves each take advanced it once.
        QCOMPARE(numbers.size(), 160);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 160);
        QCOMPARE(scalar(f, sql), before + 160);
    }

    // Two stations draw slip numbers, cash slip numbers and request numbers interleaved, one
    // of them inside its own open transaction: none repeats.
    void twoStationsNeverShareANumber()
    {
        Fixture f(true);
        db::ConnectionPtr second = db::Connection::open(f.connectionString());
        db::Connection& a = f.db();
        db::Connection& b = *second;
        QSet<qint64> slips;
        QSet<QString> requests;
        // Each round takes two cash and two generic slip numbers from alternating connections into
        // one set, so a cash number equal to a generic one would also count as a repeat.
        for (int i = 0; i < 10; ++i) {
            slips << numbering::takeCashSlipNumber(a);
            slips << numbering::takeGenericSlipNumber(b);
            slips << numbering::takeCashSlipNumber(b);
            slips << numbering::takeGenericSlipNumber(a);
            requests << numbering::takeRequestNumber(a);
            requests << numbering::takeRequestNumber(b);
        }
        // 40 is 10 rounds times 4 slip takes and 20 is 10 rounds times 2 request numbers; any
        // repeat leaves a set smaller.
        QCOMPARE(slips.size(), 40);
        QCOMPARE(requests.size(), 20);
    }

    // Under the server's default isolation a read takes no lock that lasts: every counter path
    // writes (and so locks) a counter's row before anything reads it, as the SQL Server backend
    // sends the statements.
    void countersAreWrittenBeforeTheyAreRead_data()
    {
        QTest::addColumn<Take>("take");
        QTest::newRow("generic slip") << Take([](db::Connection& c) { numbering::takeGenericSlipNumber(c); });
        QTest::newRow("charge slip") << Take([](db::Connection& c) { numbering::takeChargeSlip(c, QStringLiteral("C")); });
        QTest::newRow("cash slip") << Take([](db::Connection& c) { numbering::takeCashSlipNumber(c); });
        QTest::newRow("server format, in-patient")
            << Take([](db::Connection& c) { numbering::reserveServerSlip(c, QStringLiteral("OC"), QStringLiteral("I")); });
        QTest::newRow("server format, out-patient")
            << Take([](db::Connection& c) { numbering::reserveServerSlip(c, QStringLiteral("OC"), QStringLiteral("O")); });
        QTest::newRow("assessment number") << Take([](db::Connection& c) { numbering::takeAssessmentNumber(c); });
        QTest::newRow("request number") << Take([](db::Connection& c) { numbering::takeRequestNumber(c); });
    }
    void countersAreWrittenBeforeTheyAreRead()
    {
        QFETCH(Take, take);
        // The backend takes ownership of the runner through the unique_ptr below; the raw pointer
        // stays usable for reading what was sent while c lives.
        auto* runner = new RecordingRunner;
        // One answer that serves every statement of the paths: a row with each value they read.
        runner->answer.fields = {QStringLiteral("GenericSlip"), QStringLiteral("CashSlip"), QStringLiteral("ReceivableSlip"),
                                 QStringLiteral("ChargeSlip"), QStringLiteral("SlipNum"), QStringLiteral("Value"),
                                 QStringLiteral("Labnum"), QStringLiteral("AssessmentNum"), QStringLiteral("Employeeid")};
        runner->answer.rows = {{qint64(1601), qint64(1500), qint64(1400), QStringLiteral("OC-I000001"), qint64(1), qint64(11),
                                QStringLiteral("1235"), qint64(10), QStringLiteral("C0002")}};
        runner->answer.rowsAffected = 1;
        // No server is reached, because every statement goes to the recording runner; the
        // connection string only has to be one the backend accepts.
        const QString cs = QStringLiteral("Driver=FreeTDS;Server=CHEMO01;Database=CLINICAL_AREA");
        db::Connection c(std::make_unique<db::OdbcBackend>(std::unique_ptr<db::OdbcRunner>(runner), cs), cs);
        take(c);
        QSet<QString> written;
        for (const QString& sent : runner->sent) {
            if (!sent.startsWith(QLatin1String("prepared: ")))
                continue;
            // Drops the 10-character "prepared: " prefix; entries without it were skipped above.
            const QString statement = sent.mid(10);
            // An update holds the rows it writes; what it reads to find them is part of it.
            if (const QString counter = counterWritten(statement); !counter.isEmpty()) {
                // Names are stored and compared lower-cased, since a statement may spell a table's
                // case differently from the list in countersRead.
                written << counter.toLower();
                continue;
            }
            for (const QString& counter : countersRead(statement))
                QVERIFY2(written.contains(counter.toLower()), qPrintable(counter + QStringLiteral(" read before it was written: ") + statement));
        }
        // At least one write must have been recognised, so a path whose updates the pattern misses
        // cannot pass with nothing checked.
        QVERIFY(!written.isEmpty());
    }

    // A number taken inside a save that rolls back goes back to its counter, whichever counter.
    void aRolledBackSaveGivesTheNumberBack_data()
    {
        QTest::addColumn<int>("counter");
        QTest::newRow("generic slip") << 0;
        QTest::newRow("charge slip") << 1;
        QTest::newRow("cash slip") << 2;
        QTest::newRow("server format") << 3;
        QTest::newRow("request number") << 4;
    }
    void aRolledBackSaveGivesTheNumberBack()
    {
        QFETCH(int, counter);
        Fixture f(true);
        auto take = [&]() -> QString {
            switch (counter) {
            case 0: return numbering::takeGenericSlip(f.db(), QStringLiteral("C"));
            case 1: return numbering::takeChargeSlip(f.db(), QStringLiteral("C"));
            // The cash number is turned into slip text so that every case returns a string that
            // can be compared.
            case 2: return numbering::genericSlip(numbering::takeCashSlipNumber(f.db()), QStringLiteral("C"));
            case 3: return numbering::reserveServerSlip(f.db(), QStringLiteral("OC"), QStringLiteral("O"));
            default: return numbering::takeRequestNumber(f.db());
            }
        };
        QString first;
        {
            // save goes out of scope at the closing brace without a commit; the test expects that
            // to roll back, and the two checks below confirm it.
            db::Transaction save(f.db());
            first = take();
        }
        QVERIFY(!f.db().inTransaction());
        // Taken again outside any transaction, the same number must come out, so the rolled-back
        // update left the counter untouched.
        QCOMPARE(take(), first);
    }

    // A counter the number cannot come from is refused in words and moves nothing.
    void missingCountersAreRefused_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("message");
        // Each row names the table emptied, the path to take by the same indexes as the
        // rolled-back test, and a fragment the error text must contain.
        QTest::newRow("generic") << "Clinical_Area..tbGenericChargeslip" << 0 << "no generic charge-slip counter";
        QTest::newRow("cash") << "STATION..tbDorvanSlip" << 2 << "STATION..tbDorvanSlip";
        QTest::newRow("request") << "Hemodialysis..tbDorvanChargeSlip" << 4 << "has no row";
        QTest::newRow("no slip format") << "CLINICAL_AREA..tbChargeSlipSetUp" << 3 << "gave no number";
    }
    void missingCountersAreRefused()
    {
        QFETCH(QString, emptied);
        QFETCH(int, counter);
        QFETCH(QString, message);
        Fixture f(true);
        f.db().execute(QStringLiteral("delete from ") + emptied);
        // Read after the delete as a witness: a path that moved the cash counter before refusing
        // would change this value.
        const qint64 cash = scalar(f, QStringLiteral("select RefNum from STATION..tbDorvanSlip"));
        try {
            switch (counter) {
            case 0: numbering::takeGenericSlipNumber(f.db()); break;
            case 2: numbering::takeCashSlipNumber(f.db()); break;
            case 3: numbering::reserveServerSlip(f.db(), QStringLiteral("OC"), QStringLiteral("O")); break;
            default: numbering::takeRequestNumber(f.db()); break;
            }
            QFAIL("a missing counter gave a number");
        } catch (const db::DbError& e) {
            // Only a DbError is caught; its text must hold the row's fragment, so each refusal is
            // told apart in words.
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
        QCOMPARE(scalar(f, QStringLiteral("select RefNum from STATION..tbDorvanSlip")), cash);
    }

    void slipClassFollowsTheNumber_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("slipClass");
        // The spaces around a numeric ID do not stop it being classed I; a registration ID and the
        // empty string are both classed O.
        QTest::newRow("admission") << " 240101 " << "I";
        QTest::newRow("registration") << "OC24-0006" << "O";
        QTest::newRow("empty") << "" << "O";
    }
    void slipClassFollowsTheNumber()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, slipClass);
        QCOMPARE(numbering::slipClass(idNum), slipClass);
    }
};

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
