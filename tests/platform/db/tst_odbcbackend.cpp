// The SQL Server backend without a server: what it sends, through a runner that records it, and
// how a statement's results are read, through a driver result that plays them back.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcBackend.h"
#include "platform/db/OdbcRunner.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Save.h"
#include "support/Scripted.h"
#include "support/core/OdbcRecordingRunner.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTest>
#include <optional>

namespace {

using testing::RecordingRunner;

// Holds a connection whose backend owns the recording runner: the runner goes into a unique_ptr,
// so `runner` is only a view for reading what was recorded, valid as long as `connection` lives.
struct Station {
    RecordingRunner* runner;
    db::Connection connection;
    Station(RecordingRunner* r)
        : runner(r),
          connection(std::make_unique<db::OdbcBackend>(std::unique_ptr<db::OdbcRunner>(r),
                                                       QStringLiteral("Driver=FreeTDS;Server=CHEMO01;Database=BILLING")),
                     QStringLiteral("Driver=FreeTDS;Server=CHEMO01;Database=BILLING"))
    {
        // What the connection sends as it opens (the date format) is checked on its own.
        connected = runner->sent;
        // `sent` and `values` are cleared together so they stay in step, one entry each per
        // statement; the counter test looks up a statement's bound values by that statement's
        // index in `sent`.
        runner->sent.clear();
        runner->values.clear();
    }
    // The statements sent while the connection opened, kept so a test can compare them on their
    // own; for this backend that is the single date-format batch.
    QStringList connected;
};

// The exact prepared text advanceCounter is expected to send: the first marker is the increment
// and the second belongs to the condition, so with values {2, "CA"} the row with Code 'CA' gets
// isnull(AssessNum, 0) + 2, and the new value comes back as a row selected from the table
// variable.
const QString counterText = QStringLiteral(
    "prepared: DECLARE @counter TABLE (Value bigint); UPDATE BILLING..tbAssessmentNum SET AssessNum = isnull(AssessNum, 0) + ?"
    " OUTPUT inserted.AssessNum INTO @counter WHERE Code = ?; SELECT Value FROM @counter");

// What a driver answers for one statement, in order: row counts, result sets and errors.
struct Step {
    // `kind` says which field counts: `count` for a Count step, `rows` for a Rows step, and
    // neither for an Error step.
    enum Kind { Count, Rows, Error } kind;
    int count = 0;
    QList<int> rows;
    // The factories fill the aggregate in declaration order (kind, count, rows), so each sets only
    // the field its kind uses.
    static Step rowCount(int n) { return {Count, n, {}}; }
    static Step resultSet(QList<int> r) { return {Rows, 0, std::move(r)}; }
    static Step error() { return {Error, 0, {}}; }
};

// A driver's result that plays back the steps; a result set has one column, "N".
class PlaybackResult : public QSqlResult {
public:
    // Keeps its own copy of the steps; exec always replays them from the first.
    PlaybackResult(const QSqlDriver* driver, QList<Step> steps) : QSqlResult(driver), m_steps(std::move(steps)) {}

protected:
    // The column index is ignored because a result set here has only one column; `rows.value`
    // gives an invalid QVariant when the row index is out of range.
    QVariant data(int) override { return m_steps[m_step].rows.value(at()); }
    bool isNull(int) override { return false; }
    // Unprepared execution is refused; statements here run only through prepare and exec.
    bool reset(const QString&) override { return false; }
    // Only a Rows step can be positioned, and only on an existing row: with rows {1, 2}, fetch(1)
    // succeeds and fetch(2) fails, which the caller reads as the end of the set.
    bool fetch(int index) override
    {
        if (m_steps[m_step].kind != Step::Rows || index < 0 || index >= m_steps[m_step].rows.size())
            return false;
        setAt(index);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    // With no rows this asks for fetch(-1), which fails.
    bool fetchLast() override { return fetch(int(m_steps[m_step].rows.size()) - 1); }
    // The size is reported as unknown, so a reader must fetch until a fetch fails instead of
    // relying on a row count.
    int size() override { return -1; }
    // A count is reported only for a Count step; for rows or an error it is -1.
    int numRowsAffected() override { return m_steps[m_step].kind == Step::Count ? m_steps[m_step].count : -1; }
    // An empty record for a count step and a one-column record for a rows step; this lets a reader
    // tell a count from a result set.
    QSqlRecord record() const override
    {
        QSqlRecord r;
        if (m_steps[m_step].kind == Step::Rows)
            r.append(QSqlField(QStringLiteral("N"), QMetaType(QMetaType::Int)));
        return r;
    }
    // Nothing is parsed: any text is accepted and only kept as the query.
    bool prepare(const QString& query) override
    {
        setQuery(query);
        return true;
    }
    // Starting from -1 lets enter() land on the first step, so exec replays from the first step
    // each time it is called.
    bool exec() override
    {
        m_step = -1;
        return enter();
    }
    // Advances exactly as exec does, without resetting, so it returns false once the steps run out
    // or when the next step is an error.
    bool nextResult() override { return enter(); }

private:
    // Moves to the next step: false at the end, or with the error set when the step is one.
    bool enter()
    {
        // The result is made inactive with no current row before the end check, so a result that
        // has run out or failed reads as inactive rather than still showing the last set.
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        if (m_step + 1 >= m_steps.size())
            return false;
        ++m_step;
        // An Error step sets the result's error (a statement error with native code 50000) and
        // fails the call; the test expects runPrepared to turn it into a DbError numbered
        // UserDefined.
        if (m_steps[m_step].kind == Step::Error) {
            setLastError(QSqlError(QStringLiteral("Driver"), QStringLiteral("raised after the rows"),
                                   QSqlError::StatementError, QStringLiteral("50000")));
            return false;
        }
        // Only a Rows step counts as a select.
        setSelect(m_steps[m_step].kind == Step::Rows);
        setActive(true);
        return true;
    }
    QList<Step> m_steps;
    int m_step = -1;
};

class PlaybackDriver : public QSqlDriver {
public:
    QList<Step> steps;
    // Prepared queries and multiple result sets are the only features this driver reports.
    bool hasFeature(DriverFeature f) const override { return f == PreparedQueries || f == MultipleResultSets; }
    bool open(const QString&, const QString&, const QString&, const QString&, int, const QString&) override
    {
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    // Each result takes a copy of `steps` as it is when the result is created, so the steps must
    // be assigned before createResult is called.
    QSqlResult* createResult() const override { return new PlaybackResult(this, steps); }
};

} // namespace

// Lets QList<Step> serve as a QTest data column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<Step>)

class TestOdbcBackend : public QObject {
    Q_OBJECT
    // Everything this program sends exercises the ODBC path with the test's own statements and
    // tables: the statement log records it as the test's.
    const db::sqllog::Origin m_ownStatements{db::sqllog::Test};
private slots:
    // Text dates (none should remain) are read month first whatever the login's language is.
    void theDateFormatIsSetAtConnect()
    {
        // The station takes ownership of the runner, so the test never deletes it.
        Station s(new RecordingRunner);
        // Opening sends exactly one batch and nothing else.
        QCOMPARE(s.connected, QStringList{QStringLiteral("batch: SET DATEFORMAT mdy")});
        // A DSN with no driver named, and a driver naming SQL Server, both count as SQL Server; a
        // driver path to the SQLite ODBC library does not.
        QVERIFY(db::OdbcBackend::isSqlServer(QStringLiteral("DSN=HOSPITAL;UID=velmor")));
        QVERIFY(db::OdbcBackend::isSqlServer(QStringLiteral("Driver={ODBC Driver 17 for SQL Server};Server=CHEMO01")));
        QVERIFY(!db::OdbcBackend::isSqlServer(QStringLiteral("Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=x")));
    }

    // One "?" per argument, joined by ", ", and no trailing marker when there are no arguments; a
    // null argument still takes its marker.
    void proceduresAreCalledWithOneMarkerAnArgument_data()
    {
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("sent");
        QTest::newRow("none") << QVariantList{} << QStringLiteral("prepared: EXEC Clinical_Area..spVelmor_GetPatient");
        QTest::newRow("one") << QVariantList{QStringLiteral("0012")}
                             << QStringLiteral("prepared: EXEC Clinical_Area..spVelmor_GetPatient ?");
        QTest::newRow("three, a null among them")
            << QVariantList{QStringLiteral("O'Brien"), QVariant(), 3}
            << QStringLiteral("prepared: EXEC Clinical_Area..spVelmor_GetPatient ?, ?, ?");
    }
    void proceduresAreCalledWithOneMarkerAnArgument()
    {
        QFETCH(QVariantList, args);
        QFETCH(QString, sent);
        Station s(new RecordingRunner);
        s.connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"), args);
        QCOMPARE(s.runner->sent, QStringList{sent});
        // The arguments are bound exactly as given, the null included.
        QCOMPARE(s.runner->values.last(), args);
    }

    // Text is bound as nvarchar: compared with a varchar key of the hospital's, the marker goes
    // cast to varchar, so that the server seeks the key's index instead of converting the column.
    void textKeysAreComparedWithVarchar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sent");
        QTest::newRow("key named alone")
            << "select LastName from PATIENT_DATA..tbMaster where HospNum = ?"
            << "select LastName from PATIENT_DATA..tbMaster where HospNum = cast(? as varchar(8000))";
        QTest::newRow("key by its alias, marker first")
            << "select m.LastName from PATIENT_DATA..tbMaster m where ? = m.HospNum"
            << "select m.LastName from PATIENT_DATA..tbMaster m where cast(? as varchar(8000)) = m.HospNum";
        // A LIKE pattern is cast as well, and the ESCAPE clause after it is left as it is.
        QTest::newRow("prefix search on a key")
            << "select HospNum from PATIENT_DATA.dbo.tbMaster where LastName like ? escape '\\'"
            << "select HospNum from PATIENT_DATA.dbo.tbMaster where LastName like cast(? as varchar(8000)) escape '\\'";
        // Nothing is rewritten in this row: FirstName is not a key, the "?" inside the quoted
        // literal is text rather than a marker, and the marker compared with that literal is left
        // alone too.
        QTest::newRow("a column that is no key, and markers in a literal")
            << "select HospNum from PATIENT_DATA..tbMaster where FirstName = ? and 'HospNum = ?' <> ?"
            << "select HospNum from PATIENT_DATA..tbMaster where FirstName = ? and 'HospNum = ?' <> ?";
        // The key is recognised through the alias of a different table, and its spelling (Hospnum)
        // differs in case from HospNum; only that comparison is cast, and m.Sex stays a plain
        // marker.
        QTest::newRow("a key of another table")
            << "select a.Remarks from PATIENT_DATA..tbMasterAllergies a join PATIENT_DATA..tbMaster m on m.HospNum = a.Hospnum"
               " where a.Hospnum = ? and m.Sex = ?"
            << "select a.Remarks from PATIENT_DATA..tbMasterAllergies a join PATIENT_DATA..tbMaster m on m.HospNum = a.Hospnum"
               " where a.Hospnum = cast(? as varchar(8000)) and m.Sex = ?";
    }
    void textKeysAreComparedWithVarchar()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sent);
        Station s(new RecordingRunner);
        // The two values are bound but not checked here; only the rewritten text is compared.
        s.connection.openRecordset(sql, {QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(s.runner->sent, QStringList{QStringLiteral("prepared: ") + sent});
    }

    void aProcedureNameThatIsNotANameIsNeverSent()
    {
        Station s(new RecordingRunner);
        try {
            // A name carrying a semicolon and a second statement is refused as ProcedureNotFound
            // rather than quoted and sent.
            s.connection.callProcedure(QStringLiteral("spX; DROP TABLE tbMaster"), {});
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), db::errors::ProcedureNotFound);
        }
        // The refusal happens before anything reaches the runner.
        QVERIFY(s.runner->sent.isEmpty());
    }

    void transactionsAndTheirPartsAreBatches()
    {
        Station s(new RecordingRunner);
        {
            // The outermost Transaction begins a real transaction; each nested one takes a
            // savepoint, and both parts here reuse the name sp1 because the first part has ended
            // before the second starts.
            db::Transaction save(s.connection);
            s.connection.execute(QStringLiteral("update BILLING..tbBillCharges set Status = ? where ChargeID = ?"),
                                 {QStringLiteral("C"), 7});
            {
                db::Transaction part(s.connection);
                // Committing a part sends nothing; its savepoint is simply left in place.
                part.commit();
            }
            try {
                db::Transaction part(s.connection);
                // Unwinding destroys the uncommitted part, which rolls back to its savepoint only
                // while the transaction can still be committed (XACT_STATE() = 1); the outer
                // transaction carries on and still commits.
                throw db::DbError(QStringLiteral("a part that fails"));
            } catch (const db::DbError&) {
            }
            save.commit();
        }
        {
            // Left without a commit, the destructor sends a rollback guarded by @@TRANCOUNT, so it
            // is harmless if the server has already ended the transaction.
            db::Transaction refused(s.connection);
        }
        QCOMPARE(s.runner->sent, (QStringList{
                                     QStringLiteral("batch: BEGIN TRANSACTION"),
                                     QStringLiteral("prepared: update BILLING..tbBillCharges set Status = ? where ChargeID = ?"),
                                     QStringLiteral("batch: SAVE TRANSACTION velmor_sp1"),
                                     QStringLiteral("batch: SAVE TRANSACTION velmor_sp1"),
                                     QStringLiteral("batch: IF XACT_STATE() = 1 ROLLBACK TRANSACTION velmor_sp1"),
                                     QStringLiteral("batch: COMMIT TRANSACTION"),
                                     QStringLiteral("batch: BEGIN TRANSACTION"),
                                     QStringLiteral("batch: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"),
                                 }));
    }

    void theDefaultDatabaseIsChangedByABatch()
    {
        Station s(new RecordingRunner);
        s.connection.setDefaultDatabase(QStringLiteral("CLINICAL_AREA"));
        // A name containing a closing bracket is refused with a DbError before anything is sent,
        // and the default database stays the last one accepted.
        QVERIFY_THROWS_EXCEPTION(db::DbError, s.connection.setDefaultDatabase(QStringLiteral("X]; DROP DATABASE BILLING --")));
        QCOMPARE(s.runner->sent, QStringList{QStringLiteral("batch: USE [CLINICAL_AREA]")});
        QCOMPARE(s.connection.defaultDatabase(), QStringLiteral("CLINICAL_AREA"));
    }

    void counterReturnsItsValueThroughATableVariable_data()
    {
        QTest::addColumn<bool>("inSave");
        QTest::addColumn<QStringList>("sent");
        // On its own, advanceCounter opens and commits its own transaction around the counter
        // statement.
        QTest::newRow("on its own") << false
                                    << QStringList{QStringLiteral("batch: BEGIN TRANSACTION"), counterText,
                                                   QStringLiteral("batch: COMMIT TRANSACTION")};
        // Inside an open transaction it takes a savepoint instead, and the only COMMIT is the one
        // from the outer save.
        QTest::newRow("inside a save") << true
                                       << QStringList{QStringLiteral("batch: BEGIN TRANSACTION"),
                                                      QStringLiteral("batch: SAVE TRANSACTION velmor_sp1"), counterText,
                                                      QStringLiteral("batch: COMMIT TRANSACTION")};
    }
    void counterReturnsItsValueThroughATableVariable()
    {
        QFETCH(bool, inSave);
        QFETCH(QStringList, sent);
        auto* runner = new RecordingRunner;
        // Every prepared statement is answered with this single row, so the value 4711 read back
        // from the table variable is what advanceCounter must return.
        runner->answer.fields = {QStringLiteral("Value")};
        runner->answer.rows = {{qint64(4711)}};
        Station s(runner);
        // The outer transaction exists only for the inSave row, and it must be open before the
        // counter is advanced.
        std::optional<db::Transaction> save;
        if (inSave)
            save.emplace(s.connection);
        QCOMPARE(s.connection.advanceCounter(QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("AssessNum"),
                                             QStringLiteral("Code = ?"), {QStringLiteral("CA")}, 2),
                 qint64(4711));
        if (save)
            save->commit();
        QCOMPARE(runner->sent, sent);
        // The counter's bound values are found at the same index as its text in `sent`: the
        // increment 2 first, then the condition's "CA".
        QCOMPARE(runner->values[runner->sent.indexOf(counterText)], (QVariantList{qint64(2), QStringLiteral("CA")}));
    }

    // An application lock goes to the server's own sp_getapplock in the database named, exclusive and
    // owned by the session, each ask waiting a short while on the server: held at once (0) or after
    // a wait there (1); not held (-1), it is asked again with the listener told; refused (-999), it
    // fails. It is let go through sp_releaseapplock.
    void applicationLocksAreTheServersOwn_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("asks");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("refused");
        QTest::newRow("held at once") << QList<int>{0} << 1 << false << false;
        QTest::newRow("held after a wait on the server") << QList<int>{1} << 1 << false << false;
        QTest::newRow("held when asked again") << QList<int>{-1, 0} << 2 << true << false;
        QTest::newRow("refused") << QList<int>{-999} << 1 << false << true;
    }
    void applicationLocksAreTheServersOwn()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, asks);
        QFETCH(bool, told);
        QFETCH(bool, refused);
        // Clears the answer on every prepared call, so only sp_getapplock statements get a Granted
        // row, taking the scripted answers in order; once they run out the answer stays empty.
        struct AnsweringRunner : RecordingRunner {
            QList<int> granted;
            db::Result prepared(const QString& sql, const QVariantList& params) override
            {
                answer = {};
                if (sql.contains(QLatin1String("sp_getapplock")) && !granted.isEmpty()) {
                    answer.fields = {QStringLiteral("Granted")};
                    answer.rows = {{granted.takeFirst()}};
                }
                return RecordingRunner::prepared(sql, params);
            }
        };
        // Records the listener's calls in order, so the test can check that one wait was announced
        // and then ended.
        struct Heard : db::LockWaitListener {
            QStringList events;
            void waiting(qint64, db::WaitFor) override { events << QStringLiteral("waiting"); }
            void waitEnded() override { events << QStringLiteral("ended"); }
        };
        auto* runner = new AnsweringRunner;
        runner->granted = answers;
        Station s(runner);
        auto heard = std::make_shared<Heard>();
        s.connection.setLockWaitListener(heard);
        const QString lockText = QStringLiteral(
            "prepared: DECLARE @granted int; EXEC @granted = REPORTS.sys.sp_getapplock @Resource = ?, @LockMode = 'Exclusive',"
            " @LockOwner = 'Session', @LockTimeout = ?; SELECT @granted AS Granted");
        try {
            s.connection.takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), QStringLiteral("busy"), db::WaitFor::Printing);
            QVERIFY(!refused);
        } catch (const db::DbError& e) {
            QVERIFY2(refused, qPrintable(e.description()));
        }
        // `asks` copies of the same text: a lock answered -1 and then 0 sends it twice.
        QCOMPARE(runner->sent, QStringList(asks, lockText));
        for (const QVariantList& values : std::as_const(runner->values))
            QCOMPARE(values, (QVariantList{QStringLiteral("VelmorStagedSlip:N0001"), 50}));
        // The listener hears of a wait only when the lock had to be asked for again, as a
        // "waiting" followed by an "ended".
        QCOMPARE(heard->events, (told ? QStringList{QStringLiteral("waiting"), QStringLiteral("ended")} : QStringList{}));
        // A refused lock is not held, so there is nothing to release.
        if (refused)
            return;
        // Cleared so that only the release statement and its values are compared.
        runner->sent.clear();
        runner->values.clear();
        s.connection.releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
        QCOMPARE(runner->sent, QStringList{QStringLiteral("prepared: EXEC REPORTS.sys.sp_releaseapplock @Resource = ?, @LockOwner = 'Session'")});
        QCOMPARE(runner->values, (QList<QVariantList>{{QStringLiteral("VelmorStagedSlip:N0001")}}));
    }

    void counterWithNoRowFails()
    {
        Station s(new RecordingRunner);
        // The runner's default answer has no rows, so there is no counter value to return and the
        // call throws.
        QVERIFY_THROWS_EXCEPTION(db::DbError, s.connection.advanceCounter(QStringLiteral("BILLING..tbAssessmentNum"),
                                                                          QStringLiteral("AssessNum"), QStringLiteral("1 = 1")));
        // The counter's own transaction is then rolled back with the guarded rollback, which is
        // the last thing sent.
        QCOMPARE(s.runner->sent.last(), QStringLiteral("batch: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
    }

    void commandTimeoutReachesTheDriver()
    {
        Station s(new RecordingRunner);
        // The connection's own default holds from the start.
        QCOMPARE(s.runner->timeouts, QList<int>{s.connection.commandTimeout()});
        s.connection.setCommandTimeout(120);
        // Each change is passed straight on to the runner.
        QCOMPARE(s.runner->timeouts.last(), 120);
    }

    void aTimedOutStatementTakesTheSavesErrorPath()
    {
        auto* runner = new RecordingRunner;
        // The runner fails any statement naming tbBillCharges; the expected message shows that
        // error's text is "Query timeout expired".
        runner->failOn = QStringLiteral("tbBillCharges");
        Station s(runner);
        testing::ScriptedMessageBox box;
        // The message box must show the save's prefix followed by the statement's error text.
        box.expect(QStringLiteral("Error While Saving Request  Query timeout expired"));
        const bool saved = ui::runSave(box, s.connection, [&] {
            s.connection.execute(QStringLiteral("insert into BILLING..tbBillCharges (IdNum) values (?)"), {QStringLiteral("0012")});
        }, {QStringLiteral("Error While Saving Request  ")});
        QVERIFY(!saved);
        // After the failure no transaction is left open, and the guarded rollback is the last
        // statement sent.
        QVERIFY(!s.connection.inTransaction());
        QCOMPARE(runner->sent.last(), QStringLiteral("batch: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
        box.verify();
    }

    void resultsAreReadOnToTheFirstRows_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("rowsAffected");
        QTest::addColumn<bool>("fails");
        QTest::newRow("rows alone") << QList<Step>{Step::resultSet({1, 2})} << QList<int>{1, 2} << 0 << false;
        // Counts of 3 and 1 followed by rows {7}: the rows are read, and rowsAffected keeps the
        // first count, 3, not the sum.
        QTest::newRow("counts before the rows")
            << QList<Step>{Step::rowCount(3), Step::rowCount(1), Step::resultSet({7})} << QList<int>{7} << 3 << false;
        // Reading stops at the first result set; the second set is never read.
        QTest::newRow("a second set after the first")
            << QList<Step>{Step::resultSet({1}), Step::resultSet({2})} << QList<int>{1} << 0 << false;
        // With no rows at all, rowsAffected is still the first count: 2, not 5.
        QTest::newRow("counts only") << QList<Step>{Step::rowCount(2), Step::rowCount(5)} << QList<int>{} << 2 << false;
        // An error that comes after the rows fails the whole call even though rows were already
        // read.
        QTest::newRow("an error after the rows")
            << QList<Step>{Step::resultSet({1}), Step::rowCount(1), Step::error()} << QList<int>{} << 0 << true;
        QTest::newRow("an error after a count") << QList<Step>{Step::rowCount(1), Step::error()} << QList<int>{} << 0 << true;
    }
    void resultsAreReadOnToTheFirstRows()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<int>, rows);
        QFETCH(int, rowsAffected);
        QFETCH(bool, fails);
        PlaybackDriver driver;
        driver.steps = steps;
        // Opening the driver marks it open; the QSqlQuery then takes over the result made from the
        // steps set just above.
        driver.open(QString(), QString(), QString(), QString(), -1, QString());
        QSqlQuery query(driver.createResult());
        QVERIFY(query.prepare(QStringLiteral("EXEC BILLING..spTest")));
        try {
            // runPrepared is driven directly on this query, so the playback result stands in for
            // the server's answers.
            const db::Result r = db::runPrepared(query, QStringLiteral("EXEC BILLING..spTest"), {}, false);
            QVERIFY(!fails);
            QList<int> got;
            for (const QVariantList& row : r.rows)
                got << row.value(0).toInt();
            QCOMPARE(got, rows);
            QCOMPARE(r.rowsAffected, rowsAffected);
        } catch (const db::DbError& e) {
            QVERIFY2(fails, qPrintable(e.description()));
            // Both failing rows must come out as UserDefined errors.
            QCOMPARE(e.number(), db::errors::UserDefined);
        }
    }
};

// Q_OBJECT is declared inside this .cpp file, so the moc output included below is needed for the
// test slots to be found.
QTEST_MAIN(TestOdbcBackend)
#include "tst_odbcbackend.moc"
