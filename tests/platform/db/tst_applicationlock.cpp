// Application locks of the embedded stand-in: a named lock of one connection that every other
// connection to the same data folder waits for, held across transactions until it is let go or
// the connection closes.
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/db/ApplicationLock.h"
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/core/DataFolder.h"
#include "support/core/ReadOnlyFiles.h"
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace testing;

namespace {

const QString kBusy = QStringLiteral("Another station holds the staging.");

// What a wait was told, in order, shared with the thread that waits.
struct Events {
    QMutex mutex;
    QStringList list;
    void add(const QString& e)
    {
        QMutexLocker lock(&mutex);
        list << e;
    }
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return list;
    }
};

class RecordingListener : public db::LockWaitListener {
public:
    explicit RecordingListener(Events& events) : m_events(events) {}
    void waiting(qint64, db::WaitFor) override
    {
        // Recorded before it is known: whoever waits for `told` finds the event in its place.
        if (!told.load()) {
            m_events.add(QStringLiteral("waiting"));
            told.store(true);
        }
    }
    void waitEnded() override { m_events.add(QStringLiteral("wait ended")); }
    std::atomic<bool> told{false};

private:
    Events& m_events;
};

void setLockTimeoutMs(db::Connection& c, int ms)
{
    static_cast<hospitaldb::EmbeddedBackend&>(c.backend()).setLockTimeoutMs(ms);
}

// Whether `c` takes the lock within a short time-out: false when it waited past it (the error
// carries the caller's words and is a lock conflict).
bool takes(db::Connection& c, const QString& database, const QString& resource)
{
    setLockTimeoutMs(c, 100);
    try {
        c.takeApplicationLock(database, resource, kBusy, db::WaitFor::Printing);
    } catch (const db::DbError& e) {
        if (!e.isLockConflict() || e.description() != kBusy)
            throw;
        return false;
    }
    c.releaseApplicationLock(database, resource);
    return true;
}

} // namespace

class TestApplicationLock : public QObject {
    Q_OBJECT

private slots:
    // A second connection waits while the first holds the lock, told as for any lock, and takes
    // it once the first lets it go: never before.
    void aSecondConnectionWaitsForTheHolder()
    {
        DataFolder folder;
        db::ConnectionPtr first = folder.openConnection();
        db::ConnectionPtr second = folder.openConnection();
        Events events;
        auto listener = std::make_shared<RecordingListener>(events);
        second->setLockWaitListener(listener);
        second->setCommandTimeout(30);
        first->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
        std::thread station([&] {
            second->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
            events.add(QStringLiteral("second holds it"));
            second->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
        });
        while (!listener->told.load())
            std::this_thread::yield();
        events.add(QStringLiteral("first lets go"));
        first->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
        station.join();
        QCOMPARE(events.all(), (QStringList{QStringLiteral("waiting"), QStringLiteral("first lets go"), QStringLiteral("wait ended"),
                                            QStringLiteral("second holds it")}));
    }

    // Who waits for whom: the same name in the same database, for as long as it is held as often
    // as it was taken; nothing else.
    void whoWaits_data()
    {
        QTest::addColumn<int>("taken");      // times the first connection takes VelmorStagedSlip:N0001 in REPORTS
        QTest::addColumn<int>("letGo");      // times it lets it go
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("waits");     // the second connection's take runs out of time
        QTest::newRow("the same employee") << 1 << 0 << "REPORTS" << "VelmorStagedSlip:N0001" << true;
        QTest::newRow("another employee") << 1 << 0 << "REPORTS" << "VelmorStagedSlip:C0002" << false;
        QTest::newRow("the same name in another database") << 1 << 0 << "CLINICAL_AREA" << "VelmorStagedSlip:N0001" << false;
        QTest::newRow("let go") << 1 << 1 << "REPORTS" << "VelmorStagedSlip:N0001" << false;
        QTest::newRow("taken twice, let go once") << 2 << 1 << "REPORTS" << "VelmorStagedSlip:N0001" << true;
        QTest::newRow("taken twice, let go twice") << 2 << 2 << "REPORTS" << "VelmorStagedSlip:N0001" << false;
    }
    void whoWaits()
    {
        QFETCH(int, taken);
        QFETCH(int, letGo);
        QFETCH(QString, database);
        QFETCH(QString, resource);
        QFETCH(bool, waits);
        DataFolder folder;
        db::ConnectionPtr first = folder.openConnection();
        db::ConnectionPtr second = folder.openConnection();
        for (int i = 0; i < taken; ++i)
            first->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
        for (int i = 0; i < letGo; ++i)
            first->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
        QCOMPARE(!takes(*second, database, resource), waits);
    }

    // The lock is the connection's, not a transaction's: a commit or a rollback keeps it, and a
    // connection that closes (a station that ends) lets it go.
    void theLockOutlivesTransactionsAndNotTheConnection()
    {
        DataFolder folder;
        db::ConnectionPtr first = folder.openConnection();
        db::ConnectionPtr second = folder.openConnection();
        {
            db::ApplicationLock hold(first, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
            {
                db::Transaction t(*first);
                first->openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
                t.commit();
            }
            {
                db::Transaction t(*first);
                first->openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
            }
            QVERIFY(!takes(*second, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
        }
        QVERIFY(takes(*second, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
        first->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
        QVERIFY(!takes(*second, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
        first.reset();
        QVERIFY(takes(*second, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
    }

    // Past the time-out the waiting connection holds nothing and was told of the wait and its end.
    void pastTheTimeOutNothingIsHeld()
    {
        DataFolder folder;
        db::ConnectionPtr first = folder.openConnection();
        db::ConnectionPtr second = folder.openConnection();
        Events events;
        second->setLockWaitListener(std::make_shared<RecordingListener>(events));
        first->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
        QVERIFY(!takes(*second, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
        QCOMPARE(events.all(), (QStringList{QStringLiteral("waiting"), QStringLiteral("wait ended")}));
        first->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
        QVERIFY(takes(*first, QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, second->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001")));
    }

    // Whatever is removed from the data folder (a clean-up) or replaced by a rename over it (a
    // restore, a sync) while the stations run, the files of the databases aside: a connection that
    // opened the folder before and one that opens it after never hold one lock at once, whether the
    // lock was taken before the files went or after, and whichever takes it first; once the holder
    // lets it go, the other takes it. (`VelmorLocks`, the lock file of earlier versions, is among
    // what goes.)
    void theLockHoldsWhateverHappensToTheFolder_data()
    {
        QTest::addColumn<bool>("replaced");       // renamed over, else removed
        QTest::addColumn<bool>("earlierFirst");   // the connection that had opened the folder takes the lock first
        QTest::addColumn<bool>("heldMeanwhile");  // it holds the lock while the files go
        QTest::newRow("removed, the earlier connection first") << false << true << false;
        QTest::newRow("removed, the later connection first") << false << false << false;
        QTest::newRow("replaced, the earlier connection first") << true << true << false;
        QTest::newRow("replaced, the later connection first") << true << false << false;
        QTest::newRow("removed while held") << false << true << true;
        QTest::newRow("replaced while held") << true << true << true;
    }
    void theLockHoldsWhateverHappensToTheFolder()
    {
        QFETCH(bool, replaced);
        QFETCH(bool, earlierFirst);
        QFETCH(bool, heldMeanwhile);
        const QString database = QStringLiteral("REPORTS");
        const QString resource = QStringLiteral("VelmorStagedSlip:N0001");
        DataFolder folder;
        db::ConnectionPtr earlier = folder.openConnection();
        QVERIFY(takes(*earlier, database, resource));   // it opens what it locks, and keeps it open
        if (heldMeanwhile)
            earlier->takeApplicationLock(database, resource, kBusy, db::WaitFor::Printing);
        const QDir data(folder.dataFolder());
        QFile earlierVersions(data.filePath(QStringLiteral("VelmorLocks")));
        if (!earlierVersions.exists()) {
            QVERIFY(earlierVersions.open(QIODevice::WriteOnly));
            earlierVersions.close();
        }
        const QString left = tidyAsideTheDatabases(folder.dataFolder(), replaced);
        QVERIFY2(left.isEmpty(), qPrintable(left));
        db::ConnectionPtr later = folder.openConnection();
        if (heldMeanwhile) {
            QVERIFY2(!takes(*later, database, resource), "both connections held the lock");
            earlier->releaseApplicationLock(database, resource);
            QVERIFY(takes(*later, database, resource));
            return;
        }
        db::Connection& first = earlierFirst ? *earlier : *later;
        db::Connection& second = earlierFirst ? *later : *earlier;
        first.takeApplicationLock(database, resource, kBusy, db::WaitFor::Printing);
        QVERIFY2(!takes(second, database, resource), "both connections held the lock");
        first.releaseApplicationLock(database, resource);
        QVERIFY(takes(second, database, resource));
        QVERIFY(takes(first, database, resource));
    }

    // The file the locks are on is the database the connection opens first: one the station cannot
    // write (alone, or with its write-protected folder) is told naming it and the cause, never as a
    // read-only data folder. Nothing is made for the locks, so a folder where the earlier versions'
    // lock file was stops none.
    void aLockFileThatCannotBeUsedIsNamed_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("told");   // empty: the lock is taken
        QTest::newRow("the file not writable, its folder writable")
            << "file read-only" << "The database file %1 cannot be opened for the program's locks: Permission denied.";
        QTest::newRow("the folder read-only")
            << "folder read-only" << "The database file %1 cannot be opened for the program's locks: Permission denied.";
        QTest::newRow("a folder where the earlier lock file was") << "folder" << "";
    }
    void aLockFileThatCannotBeUsedIsNamed()
    {
        QFETCH(QString, state);
        QFETCH(QString, told);
        DataFolder folder;
        db::ConnectionPtr c = folder.openConnection();
        const QString path = QDir(folder.dataFolder()).filePath(QStringLiteral("REPORTS.db"));
        if (state == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(QDir(folder.dataFolder()).filePath(QStringLiteral("VelmorLocks"))));
        QString said;
        {
            std::unique_ptr<ReadOnlyFiles> readOnly;
            if (state == QLatin1String("file read-only"))
                readOnly = std::make_unique<ReadOnlyFiles>(QStringList{path});
            else if (state == QLatin1String("folder read-only"))
                readOnly = std::make_unique<ReadOnlyFiles>(folder.dataFolder());
            try {
                c->takeApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"), kBusy, db::WaitFor::Printing);
                c->releaseApplicationLock(QStringLiteral("REPORTS"), QStringLiteral("VelmorStagedSlip:N0001"));
            } catch (const db::DbError& e) {
                said = e.userText();
            }
        }
        QCOMPARE(said, told.isEmpty() ? QString() : told.arg(QDir::toNativeSeparators(path)));
    }
};

QTEST_MAIN(TestApplicationLock)
#include "tst_applicationlock.moc"
