// Saves in one transaction: db::Transaction, its nesting, counters inside it, the window-side
// save helper, and the server's error numbers that callers decide on.
#include "platform/components/SuiteComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Save.h"
#include "platform/db/SqlLog.h"
#include "support/Fixture.h"
#include <QTest>

using namespace testing;

namespace {

// Sets up the tables every test uses. The unique index on Item means a new LineNo with an Item
// already present is still refused. The counter row 'OC' starts at 100, so the first number taken
// is 101.
void createLines(db::Connection& c)
{
    c.execute(QStringLiteral("create table if not exists BILLING.tbTestLines (LineNo int PRIMARY KEY, Item varchar(10) NOT NULL)"));
    c.execute(QStringLiteral("create unique index if not exists BILLING.ixTestLinesItem on tbTestLines (Item)"));
    c.execute(QStringLiteral("create table if not exists BILLING.tbTestCounter (Code varchar(5), Num int)"));
    c.execute(QStringLiteral("insert into BILLING..tbTestCounter (Code, Num) values ('OC', 100)"));
}

// Passes lineNo and item as bound parameters. The tests force a failing write by repeating a
// LineNo or an Item, which the server refuses with a DbError.
void addLine(db::Connection& c, int lineNo, const QString& item)
{
    c.execute(QStringLiteral("insert into BILLING..tbTestLines (LineNo, Item) values (?, ?)"), {lineNo, item});
}

// Returns line numbers in ascending order so tests can compare with a fixed list. An empty table
// gives an empty list.
QList<int> lines(db::Connection& c)
{
    QList<int> out;
    const db::Recordset rs = c.openRecordset(QStringLiteral("select LineNo from BILLING..tbTestLines order by LineNo"));
    for (const QVariantList& row : rs.rows())
        out << row.first().toInt();
    return out;
}

// Tests call this on the fixture's own connection, after the save's connection has finished, to
// see what was kept.
qint64 counter(db::Connection& c)
{
    return c.openRecordset(QStringLiteral("select Num from BILLING..tbTestCounter")).value(QStringLiteral("Num")).toLongLong();
}

// Advances the 'OC' counter and returns the new value. Starting from 100, successive calls return
// 101 and then 102, as the tests check.
qint64 takeNumber(db::Connection& c)
{
    return c.advanceCounter(QStringLiteral("BILLING..tbTestCounter"), QStringLiteral("Num"), QStringLiteral("Code = ?"), {QStringLiteral("OC")});
}

// Returns the number carried by the DbError that the statement throws, or -1 if it completes. Any
// other exception type passes through uncaught.
int numberOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const db::DbError& e) {
        return e.number();
    }
    return -1;
}

// A component built as the suite's are: look-ups on a connection of its own (opened from the
// connection string at start-up), writes on the connection its caller gives it.
class StockComponent : public components::SuiteComponent {
public:
    StockComponent() : SuiteComponent(QStringLiteral("Test.clsStock")) {}
    // Opens a second connection from the given string and reports success only when one came back.
    // On failure, `own` stays null.
    bool InitConnect(const QString& connectionString)
    {
        own = components::openWorkingConnection(connectionString);
        return own != nullptr;
    }
    // Writes on whichever connection it is given, so the line belongs to that connection's
    // transaction, not to `own`'s.
    void AppendStockLine(db::Connection& connection, int lineNo, const QString& item) { addLine(connection, lineNo, item); }
    db::ConnectionPtr own;
};

} // namespace

// Each test builds a fresh Fixture and creates the tables. It saves on `station`, a separate
// connection opened from the same string, and reads results back through f.db().
class TestTransactions : public QObject {
    Q_OBJECT
    // Everything this program sends exercises the stand-in and the connection on the test's own
    // tables: the statement log records it as the test's.
    const db::sqllog::Origin m_ownStatements{db::sqllog::Test};

private slots:
    void saveWritesAllOrNothing_data()
    {
        // Picks which of the five inserts reuses item ITEM1 and so is refused.
        QTest::addColumn<int>("failingWrite");   // 0: none fails
        QTest::newRow("all five written") << 0;
        QTest::newRow("third of five fails") << 3;
        QTest::newRow("last fails") << 5;
    }
    void saveWritesAllOrNothing()
    {
        QFETCH(int, failingWrite);
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        db::Connection& conn = *station;
        const QString prefix = QStringLiteral("The charges were not saved: ");
        int written = 0;
        // A message is only expected when a write is set to fail. The success row instead checks
        // that nothing was shown.
        if (failingWrite != 0)
            f.box.expectContaining(prefix);
        // runSave returns true when the body completes. When the body fails with a database error,
        // it rolls back and shows a message built from the prefix, icon and title in the third
        // argument.
        const bool saved = ui::runSave(f.box, conn, [&] {
            takeNumber(conn);
            for (int i = 1; i <= 5; ++i) {
                // A duplicate item is what the server refuses.
                addLine(conn, i, i == failingWrite ? QStringLiteral("ITEM1") : QStringLiteral("ITEM%1").arg(i));
                ++written;
            }
        }, {prefix, ui::Icon::Critical, QStringLiteral("Warning")});

        QCOMPARE(saved, failingWrite == 0);
        // Whether the save succeeds or fails, no transaction is left open on the connection.
        QVERIFY(!conn.inTransaction());
        if (failingWrite == 0) {
            QCOMPARE(lines(f.db()), (QList<int>{1, 2, 3, 4, 5}));
            QCOMPARE(counter(f.db()), 101);
            QVERIFY(f.box.shown.isEmpty());
            return;
        }
        // The failing insert throws before ++written runs, so only the writes before it are
        // counted.
        QCOMPARE(written, failingWrite - 1);
        QVERIFY(lines(f.db()).isEmpty());
        QCOMPARE(counter(f.db()), 100);   // the number taken goes back too
        QCOMPARE(f.box.shown.size(), 1);
        QVERIFY(f.box.lastText().startsWith(prefix));
        // Text follows the prefix, so the message carries more than the fixed wording.
        QVERIFY(f.box.lastText().size() > prefix.size());
        QCOMPARE(f.box.shown.last().icon, ui::Icon::Critical);
        QCOMPARE(f.box.shown.last().title, QStringLiteral("Warning"));
        // The connection takes the next save as usual.
        QVERIFY(ui::runSave(f.box, conn, [&] { addLine(conn, 9, QStringLiteral("ITEM9")); }));
        QCOMPARE(lines(f.db()), QList<int>{9});
    }

    // Only database errors become a message. A std::runtime_error leaves runSave unchanged with no
    // box shown, yet the line written before it is still undone and the transaction is closed.
    void saveLeavesOtherErrorsToTheGuard()
    {
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        db::Connection& conn = *station;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ui::runSave(f.box, conn, [&] {
            addLine(conn, 1, QStringLiteral("ITEM1"));
            throw std::runtime_error("not a database failure");
        }));
        QVERIFY(f.box.shown.isEmpty());
        QVERIFY(!conn.inTransaction());
        QVERIFY(lines(f.db()).isEmpty());
    }

    void nestedTransactionsJoinTheOuterOne_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("both commit") << true << true << QList<int>{1, 2, 3};
        QTest::newRow("inner fails, outer goes on") << false << true << QList<int>{1, 3};
        QTest::newRow("inner commits, outer rolls back") << true << false << QList<int>{};
        QTest::newRow("both roll back") << false << false << QList<int>{};
    }
    void nestedTransactionsJoinTheOuterOne()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(QList<int>, kept);
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        db::Connection& conn = *station;
        {
            db::Transaction outer(conn);
            // The first Transaction on an idle connection is not nested and owns the real
            // transaction.
            QVERIFY(!outer.nested());
            addLine(conn, 1, QStringLiteral("A"));
            try {
                db::Transaction inner(conn);
                QVERIFY(inner.nested());
                addLine(conn, 2, QStringLiteral("B"));
                if (!innerCommits)
                    addLine(conn, 2, QStringLiteral("C"));   // refused: a duplicate key
                inner.commit();
            } catch (const db::DbError& e) {
                QVERIFY(e.isDuplicateKey());
            }
            QVERIFY(conn.inTransaction());
            addLine(conn, 3, QStringLiteral("D"));
            // Leaving the block without a commit makes the outer destructor roll back all three
            // lines.
            if (outerCommits)
                outer.commit();
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(lines(f.db()), kept);
    }

    void transactionJoinsAPlainBeginTrans()
    {
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        db::Connection& conn = *station;
        conn.beginTrans();
        {
            db::Transaction part(conn);
            QVERIFY(part.nested());
            addLine(conn, 1, QStringLiteral("A"));
            part.commit();
        }
        QVERIFY(conn.inTransaction());
        conn.rollbackTrans();
        QVERIFY(lines(f.db()).isEmpty());
        // A part still open when the caller rolls everything back has nothing left to undo.
        conn.beginTrans();
        {
            db::Transaction part(conn);
            addLine(conn, 1, QStringLiteral("A"));
            // The caller rolls back while the part is still open. The part's destructor then finds
            // no transaction, and nothing is left afterwards.
            conn.rollbackTrans();
        }
        QVERIFY(!conn.inTransaction());
        QVERIFY(lines(f.db()).isEmpty());
    }

    // Inside a Transaction, counter increments belong to it, so 101 and 102 are kept only by the
    // commit. A counter with no matching row throws but leaves the transaction open.
    void counterJoinsTheOpenTransaction()
    {
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        db::Connection& conn = *station;
        {
            db::Transaction save(conn);
            QCOMPARE(takeNumber(conn), 101);
            QCOMPARE(takeNumber(conn), 102);
            QVERIFY(conn.inTransaction());
            // A counter with no row fails on its own part; the save is still open and decides.
            QVERIFY_THROWS_EXCEPTION(db::DbError, conn.advanceCounter(QStringLiteral("BILLING..tbTestCounter"),
                                                                      QStringLiteral("Num"), QStringLiteral("Code = 'XX'")));
            QVERIFY(conn.inTransaction());
            addLine(conn, 1, QStringLiteral("A"));
            save.commit();
        }
        QCOMPARE(counter(f.db()), 102);
        QCOMPARE(lines(f.db()), QList<int>{1});
        // Outside a transaction the counter commits on its own.
        QCOMPARE(takeNumber(conn), 103);
        QVERIFY(!conn.inTransaction());
        QCOMPARE(counter(f.db()), 103);
    }

    void componentWriteJoinsTheSave_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("save commits") << false;
        QTest::newRow("save fails after the component wrote") << true;
    }
    void componentWriteJoinsTheSave()
    {
        QFETCH(bool, saveFails);
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        StockComponent stock;
        // Same connection string, but `own` is a connection separate from `station`.
        QVERIFY(stock.InitConnect(station->connectionString()));
        if (saveFails)
            f.box.expectOneMessage();
        const bool saved = ui::runSave(f.box, *station, [&] {
            addLine(*station, 1, QStringLiteral("A"));
            stock.AppendStockLine(*station, 2, QStringLiteral("B"));
            if (saveFails)
                addLine(*station, 3, QStringLiteral("A"));
        });
        QCOMPARE(saved, !saveFails);
        QCOMPARE(lines(f.db()), saveFails ? QList<int>{} : (QList<int>{1, 2}));
    }

    // Why a component never writes on a connection of its own inside a save: on the embedded
    // files that connection waits for the save's lock and then fails.
    void componentWriteOnItsOwnConnectionFailsTheSave()
    {
        Fixture f;
        createLines(f.db());
        const db::ConnectionPtr station = db::Connection::open(f.connectionString());
        StockComponent stock;
        QVERIFY(stock.InitConnect(station->connectionString()));
        // A command timeout of 1 makes the blocked write on `own` give up with LockTimeout rather
        // than wait on the save's lock.
        stock.own->setCommandTimeout(1);
        int number = 0;
        f.box.expectOneMessage();
        const bool saved = ui::runSave(f.box, *station, [&] {
            addLine(*station, 1, QStringLiteral("A"));
            try {
                stock.AppendStockLine(*stock.own, 2, QStringLiteral("B"));
            } catch (const db::DbError& e) {
                number = e.number();
                throw;
            }
        });
        QVERIFY(!saved);
        QCOMPARE(number, db::errors::LockTimeout);
        QCOMPARE(f.box.shown.size(), 1);
        QVERIFY(lines(f.db()).isEmpty());
    }

    void errorsCarryTheServersNumber_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("number");
        QTest::newRow("duplicate primary key") << "insert into BILLING..tbTestLines (LineNo, Item) values (1, 'Z')" << 2627;
        QTest::newRow("duplicate unique index") << "insert into BILLING..tbTestLines (LineNo, Item) values (7, 'A')" << 2601;
        QTest::newRow("null in a not-null column") << "insert into BILLING..tbTestLines (LineNo, Item) values (8, null)" << 515;
        QTest::newRow("raised by a trigger") << "insert into BILLING..tbTestLines (LineNo, Item) values (9, 'TOOLONGTEXT')" << 8152;
        QTest::newRow("no such table") << "select * from BILLING..tbNoSuchTable" << 0;
    }
    void errorsCarryTheServersNumber()
    {
        QFETCH(QString, statement);
        QFETCH(int, number);
        Fixture f;
        createLines(f.db());
        // The trigger raises 8152 itself for items over 10 characters; 'TOOLONGTEXT' has 11.
        f.db().execute(QStringLiteral(
            "create trigger BILLING.trTestLinesLength before insert on tbTestLines when length(new.Item) > 10"
            " begin select server_error(8152, 'String or binary data would be truncated.'); end"));
        addLine(f.db(), 1, QStringLiteral("A"));
        QCOMPARE(numberOf([&] { f.db().execute(statement); }), number);
        QCOMPARE(lines(f.db()), QList<int>{1});
    }

    void unknownProcedureIsTheServersError()
    {
        Fixture f;
        // Calling a procedure that does not exist throws a DbError numbered ProcedureNotFound.
        QCOMPARE(numberOf([&] { f.db().callProcedure(QStringLiteral("BILLING..spNoSuchProcedure")); }), db::errors::ProcedureNotFound);
    }
};

QTEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
