// Start-up, the server clock and shutdown of the main window.
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/components/KeyPress.h"
#include "platform/components/LabResultViewer.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/StatementOfAccount.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/agent/Character.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlLog.h"
#include "platform/program/InstanceLock.h"
#include "platform/program/Program.h"
#include "platform/program/Session.h"
#include "platform/program/SharedState.h"
#include "platform/ui/Save.h"
#include "shell/frmMain.h"
#include "platform/db/ConnectionString.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Registry.h"
#include "support/Fixture.h"
#include "support/core/HeldWrite.h"
#include "support/core/PatientSeed.h"
#include "support/core/ReadOnlyFiles.h"
#include "support/core/RefusingServer.h"
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QToolButton>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing;

namespace {
// A patient-search component that cannot work on the connection it is given.
class RefusingPatientSearch : public components::clsPatientSearch {
public:
    bool InitConnection(db::ConnectionPtr, const QString&) override { return false; }
};

void seedNurse(Fixture& f)
{
    f.addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), QStringLiteral("NURSE"), QStringLiteral("TESTING"));
    f.allRights(QStringLiteral("TEST01"));
}

// Whether the lock-wait notice showed while this lived: a statement of the program waited a
// second or more for another station.
class LockWaitSeen : public QObject {
public:
    LockWaitSeen() { qApp->installEventFilter(this); }
    ~LockWaitSeen() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("LockWaitNotice"))
            seen = true;
        return false;
    }
};

// A data folder of the test's own, started from the fixture's files (a nurse who may sign in, the
// hospital row and one patient), that the program's settings point at; nothing in this process
// has opened it yet, so a start prepares it as a station's first start of the day does.
struct OwnDataFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    QString file(const QString& database) const { return QDir(dir.path()).filePath(database + QStringLiteral(".db")); }
    explicit OwnDataFolder(Fixture& f, bool copyFiles = true)
    {
        seedNurse(f);
        f.addHospitalRow();
        addMaster(f.db(), {QStringLiteral("000777"), QStringLiteral("VALDEZ"), QStringLiteral("ROSA"), QStringLiteral("CRUZ")});
        if (copyFiles)
            for (const QString& name : QDir(f.dataFolder()).entryList({QStringLiteral("*.db")}, QDir::Files))
                QFile::copy(QDir(f.dataFolder()).filePath(name), QDir(dir.path()).filePath(name));
        f.writeUserSettings({{QStringLiteral("Database/Folder"), dir.path()}});
    }
};

// Tries the sign-in once as the test user, then gives it up: whether the sign-in window stayed
// after the try, usable, and start-up then ended.
bool signInStaysAfterOneTry(Fixture& f)
{
    bool stayedOpen = false;
    f.host.onceModal<components::frmSignIn>([&stayedOpen](components::frmSignIn* dialog) {
        dialog->txtEmployeeID->setText(QStringLiteral("TEST01"));
        dialog->txtPassword->setText(QStringLiteral("secret"));
        dialog->cmdOK->click();
        stayedOpen = dialog->isVisible() && dialog->isEnabled();
        dialog->cmdCancel->click();
    });
    shell::frmMain w(*f.program);
    const bool started = w.Form_Load();
    return stayedOpen && !started;
}

// What each file of a folder holds and when it was last written, by file name.
QMap<QString, QString> fileStates(const QString& folder)
{
    QMap<QString, QString> states;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        states.insert(info.fileName(), QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex())
                                           + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                                           + QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    return states;
}

QString readPatientName(Program& program, const QString& hospNum)
{
    components::clsPatientSearch::PatientRecord patient;
    if (!components::clsPatientSearch::readPatient(program::connection(program), hospNum, patient))
        return QString();
    return patient.LastName.trimmed();
}

// A database file as SQLite writes it: `pageSize`-byte pages and `tables` tables (enough of them
// spread the table of the schema over several pages, page 1 their interior page).
QByteArray soundDatabase(int pageSize, int tables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.db"));
    sqlite3* handle = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &handle);
    QByteArray script = "PRAGMA page_size = " + QByteArray::number(pageSize) + ";";
    for (int i = 0; i < tables; ++i)
        script += " CREATE TABLE t" + QByteArray::number(i) + " (id INTEGER PRIMARY KEY, name TEXT);";
    sqlite3_exec(handle, script.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A data folder whose eleven files are all the same sound database.
struct SoundDataFolder {
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name + QStringLiteral(".db")); }
    SoundDataFolder()
    {
        const QByteArray sound = soundDatabase(4096, 1);
        for (const QString& name : hospitaldb::databaseNames()) {
            QFile file(this->file(name));
            file.open(QIODevice::WriteOnly);
            file.write(sound);
        }
    }
};

// Big-endian numbers in a file's header, as the format keeps them.
void put16(QByteArray& bytes, int at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
}
void put32(QByteArray& bytes, int at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}
quint32 get32(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Whether another process sees a read lock on the database's shared-lock bytes of `path`
// (where SQLite keeps the shared lock of a connection that reads).
bool anotherProcessSeesASharedLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(name.constData(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000002;   // SQLite's shared-lock bytes, after its pending and reserved bytes
        lock.l_len = 510;
        const bool seen = fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_RDLCK;
        _exit(seen ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The size of the pages of a database file, from its header.
qint64 pageSizeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return 0;
    const quint16 kept = qFromBigEndian<quint16>(header.constData() + 16);
    return kept == 1 ? 65536 : kept;
}

// Writes bytes that no page holds over page `page` (counted from 1) of a database file, or, for
// page 1, over the cells at its end (the header and the page's own header stay sound); the
// file's length stays as it was.
bool damagePage(const QString& path, qint64 page)
{
    const qint64 size = pageSizeOf(path);
    const qint64 from = page == 1 ? size / 2 : (page - 1) * size;
    QFile file(path);
    if (size == 0 || page < 1 || !file.open(QIODevice::ReadWrite) || page * size > file.size() || !file.seek(from))
        return false;
    return file.write(QByteArray(int(page * size - from), char(0xA5))) == page * size - from;
}

// The page where a table or an index of a database file starts.
qint64 rootPageOf(const QString& path, const QString& table)
{
    sqlite3* handle = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(handle); });
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(handle, "SELECT rootpage FROM sqlite_schema WHERE type IN ('table', 'index') AND name = ? COLLATE NOCASE", -1,
                              &st, nullptr) != SQLITE_OK)
        return 0;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const qint64 page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return page;
}

// A page of the table of the schema behind page 1: the program's schemas fill several pages, so
// page 1 is the table's interior page, and the last page it points to holds part of the schema.
qint64 schemaPageOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray start = file.read(112);
    if (start.size() < 112 || start[100] != 5)
        return 0;
    return qFromBigEndian<quint32>(start.constData() + 108);
}

using Crafting = std::function<void(QByteArray&)>;
} // namespace

Q_DECLARE_METATYPE(Crafting)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsSignedInWithCaptionAndClock()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        QVERIFY(!f.program->ended());
        QCOMPARE(w->windowTitle(), QStringLiteral("TORVIK - CHEMOTHERAPY DEPARTMENT. Version: 1.0.0"));
        QCOMPARE(program::connection(*f.program).defaultDatabase(), QStringLiteral("CLINICAL_AREA"));
        QCOMPARE(program::connection(*f.program).commandTimeout(), 120);
        QCOMPARE(program::session(*f.program).SharedConnection, program::connectionPtr(*f.program));
        QCOMPARE(program::session(*f.program).ServerDateTime, QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        QVERIFY(w->tmrServerDateTime->isActive());
        QCOMPARE(w->tmrServerDateTime->interval(), 1000);
        QVERIFY(w->Timer2->isActive());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->tmrNotice->isActive());
        QVERIFY(!w->mnuMLedger->isEnabled());
        QVERIFY(!w->fraPat->isVisible());
        QVERIFY(w->Agent1());
        QVERIFY(!w->Agent1()->isVisible());
        QCOMPARE(program::codes(*f.program).SystemCode, QStringLiteral("8"));
        QCOMPARE(program::codes(*f.program).ModuleWord, QStringLiteral("VELMOR"));
        QCOMPARE(program::codes(*f.program).PasswordDeptCode, QStringLiteral("9"));
        QCOMPARE(program::codes(*f.program).StationCode, QStringLiteral("ON"));
        QCOMPARE(program::codes(*f.program).SlipSuffix, QStringLiteral("C"));
        QCOMPARE(program::hospital(*f.program).Company, QStringLiteral("TEST GENERAL HOSPITAL"));
        QCOMPARE(program::hospital(*f.program).Address1, QStringLiteral("1 Test Street"));
        QCOMPARE(program::hospital(*f.program).PhoneNum, QStringLiteral("555-0100"));
        QCOMPARE(program::hospital(*f.program).AllowZeroOnHand, QStringLiteral("0"));
        // Components are created in their order, the user component first.
        QCOMPARE(program::factory(*f.program).created(),
                 (QStringList{"TORVIK_User.clsCurrentUser", "Varnolt.LabResultViewer", "Brellin.clsDrug",
                              "Quorvane.clsPatientSearch", "Ostavel.clsListDrugs", "Pirlode.KeyPress", "Fenwarra.clsCodeSearch",
                              "Pirlode.KeyPress", "Ulvenna.clsSOA", "Nolvary.ICDCodeSearch", "Selvaro.clsRequest",
                              "Selvaro.clsResults", "Selvaro.clsConfinementResults", "Selvaro.clsConfinement",
                              "Drossane.clshemomain", "Ostavel.clsListDrugs"}));
        auto& c = program::components(*f.program);
        QVERIFY(c.drug->connection());
        QVERIFY(c.drugList->connection());
        QVERIFY(!c.listDrugs->DrugsORCSR);
        QCOMPARE(c.drug->initConnectCalls(), 2);
        QCOMPARE(c.hemoMain->Connection, program::session(*f.program).SharedConnection);
        QCOMPARE(c.icdCodeSearch->ActiveConnection, program::connectionPtr(*f.program));
        QVERIFY(c.codeSearch->SearchMode && c.codeSearch->initialized());
        // The toolbar's pictures are there once the user has signed in.
        for (QToolButton* button : {w->cmdCash, w->cmdResultEntry, w->cmdPostCharge, w->cmdCSRRequest, w->cmdPharmacy, w->cmdDatasheet})
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    }

    void statusBarShowsInitialClockUntilFirstTick()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        QCOMPARE(w->statusPanel(1), QStringLiteral("TESTING NURSE"));
        QCOMPARE(w->statusPanel(2), QStringLiteral("Server :EMBEDDED"));
        QCOMPARE(w->statusPanel(3), QStringLiteral("Saturday, December 30, 1899"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("12:00 AM"));
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(3), QStringLiteral("Saturday, December 12, 2026"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("02:05 PM"));
        f.server().freezeAt(QDateTime(QDate(2026, 12, 13), QTime(0, 1, 0)));
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(3), QStringLiteral("Sunday, December 13, 2026"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("12:01 AM"));
    }

    // Another station holds the files over several of the clock's reads, each waiting out the
    // command time-out: the first says so, the others say nothing more, and the status bar's
    // clock goes on from the last server time read. Once a read succeeds again the server's time
    // shows, and a later lock is told again.
    void aLockOverSeveralClockReadsIsToldOnceAndTheClockGoesOn()
    {
        Fixture f;
        // A second before midnight: the status bar shows the server's minute however long a busy
        // machine takes from the read to the showing, and the waits below take it past midnight.
        const QDateTime server(QDate(2026, 12, 12), QTime(23, 59, 59));
        f.server().freezeAt(server);
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        w->tmrServerDateTime->stop();   // the test ticks the clock itself
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(4), QStringLiteral("11:59 PM"));
        program::connection(*f.program).setCommandTimeout(1);
        // Each wait ends as the second's would, after 0.7 s.
        dynamic_cast<hospitaldb::EmbeddedBackend&>(program::connection(*f.program).backend()).setLockTimeoutMs(700);
        const QString locked = QStringLiteral("Another station is saving; try again.");
        f.box.expect(locked);
        {
            HeldWrite station(f, HeldWrite::kUntilReleased, HeldWrite::Hold::Files);
            for (int tick = 0; tick < 3; ++tick)
                w->tmrServerDateTime_Timer();
            QCOMPARE(f.box.texts(), QStringList{locked});
            // Three waits of 0.7 s each: the clock has gone past midnight.
            QCOMPARE(w->statusPanel(3), QStringLiteral("Sunday, December 13, 2026"));
            QCOMPARE(w->statusPanel(4), QStringLiteral("12:00 AM"));
            QCOMPARE(program::session(*f.program).ServerDateTime, server);   // the server's, as last read
        }
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(3), QStringLiteral("Saturday, December 12, 2026"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("11:59 PM"));
        f.box.expect(locked);
        {
            HeldWrite station(f, HeldWrite::kUntilReleased, HeldWrite::Hold::Files);
            w->tmrServerDateTime_Timer();
        }
        QCOMPARE(f.box.texts(), (QStringList{locked, locked}));
        QVERIFY(!f.program->ended());
    }

    // The single-copy lock goes by whether a live copy holds the lock file, not by what the file
    // holds: every case starts from a file that an earlier copy left behind.
    void instanceLockGoesByWhoHoldsIt_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("taken");
        QTest::newRow("nobody") << "nobody" << true;
        QTest::newRow("a copy in this process") << "this process" << false;
        QTest::newRow("a copy in another process") << "another process" << false;
        QTest::newRow("a copy that was killed") << "killed process" << true;
    }

    void instanceLockGoesByWhoHoldsIt()
    {
        QFETCH(QString, holder);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velmor.lock"));
        {
            QFile left(path);
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("4194303\nvelmor\nstation\n");
        }
        program::InstanceLock other;
        QProcess process;
        if (holder == QLatin1String("this process"))
            QVERIFY(other.tryLock(path));
        if (holder.endsWith(QLatin1String("process")) && holder != QLatin1String("this process")) {
            // A shell that opens the file, locks it, says so and goes on holding it until it is ended.
            process.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                 QStringLiteral("exec 9>>\"$0\" && flock -n 9 && echo locked && exec sleep infinity"), path});
            QVERIFY(process.waitForReadyRead(-1));
            QCOMPARE(process.readAll().trimmed(), QByteArray("locked"));
            if (holder == QLatin1String("killed process")) {
                process.kill();
                QVERIFY(process.waitForFinished(-1));
            }
        }
        program::InstanceLock lock;
        QCOMPARE(lock.tryLock(path), taken);
        QCOMPARE(lock.isLocked(), taken);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // The lock file says nothing to other users of the machine.
    void instanceLockFileIsTheOwnersOnly()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        const QFileInfo file(program::paths(*f.program).instanceLockFile);
        QVERIFY(file.exists());
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The lock that the program takes lies in a folder of the user's own, which no other
    // account can write to: nobody else can create its name first.
    void instanceLockLiesInAFolderOfTheUsersOwn_data()
    {
        QTest::addColumn<bool>("session");   // the session has a runtime folder
        QTest::newRow("the session's runtime folder") << true;
        QTest::newRow("no session: the user's data folder") << false;
    }
    void instanceLockLiesInAFolderOfTheUsersOwn()
    {
        QFETCH(bool, session);
        QTemporaryDir runtime;
        QTemporaryDir data;
        const QByteArray keptRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray keptData = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", keptRuntime}, std::pair{"XDG_DATA_HOME", keptData}})
                value.isNull() ? qunsetenv(name) : qputenv(name, value);
        });
        if (session)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        const QString file = program::InstanceLock::defaultFile();
        const QFileInfo folder(QFileInfo(file).absolutePath());
        if (session)
            QCOMPARE(folder.absoluteFilePath(), QFileInfo(runtime.path()).absoluteFilePath());
        else
            QVERIFY2(folder.absoluteFilePath().startsWith(QFileInfo(data.path()).absoluteFilePath() + QLatin1Char('/')),
                     qPrintable(file));
        QVERIFY(folder.isDir());
        QVERIFY(folder.absoluteFilePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
        QCOMPARE(folder.ownerId(), uint(::geteuid()));
        QCOMPARE(folder.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        program::InstanceLock lock;
        QVERIFY(lock.tryLock(file));
    }

    // A lock that cannot be created is said as such, never as a copy already open; a folder
    // that others may write to is refused the same way.
    void aLockThatCannotBeCreatedIsNotAnOpenCopy_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("a folder where the file goes") << "folder";
        QTest::newRow("a file where the folder goes") << "file";
        QTest::newRow("a folder others may write to") << "shared";
    }
    void aLockThatCannotBeCreatedIsNotAnOpenCopy()
    {
        QFETCH(QString, place);
        QTemporaryDir dir;
        QString lockFile = dir.filePath(QStringLiteral("velmor.lock"));
        if (place == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(lockFile));
        } else if (place == QLatin1String("file")) {
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            lockFile = dir.filePath(QStringLiteral("plain/velmor.lock"));
        } else {
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        }
        Fixture f;
        ProgramPaths paths = program::paths(*f.program);
        paths.instanceLockFile = lockFile;
        Program program(f.box, f.host, paths);
        shell::frmMain w(program);
        f.box.expectContaining(QStringLiteral("cannot create its lock file"));
        QVERIFY(!w.Form_Load());
        QVERIFY(program.ended());
        QCOMPARE(f.box.shown.size(), 1);
        QVERIFY2(f.box.shown[0].text.contains(QDir::toNativeSeparators(lockFile)), qPrintable(f.box.shown[0].text));
        QVERIFY(f.box.shown[0].text != QStringLiteral("Program Already Open"));
        QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
        QVERIFY(program::factory(program).created().isEmpty());
    }

    void secondCopyIsRefused()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        Fixture other;
        ProgramPaths paths = program::paths(*f.program);
        Program second(other.box, other.host, paths);
        shell::frmMain w(second);
        other.box.expect(QStringLiteral("Program Already Open"));
        QVERIFY(!w.Form_Load());
        QVERIFY(second.ended());
        QCOMPARE(other.box.shown.size(), 1);
        QCOMPARE(other.box.shown[0].text, QStringLiteral("Program Already Open"));
        QCOMPARE(other.box.shown[0].title, QStringLiteral("Message"));
        QCOMPARE(other.box.shown[0].icon, ui::Icon::Information);
        QVERIFY(program::factory(second).created().isEmpty());
        QVERIFY(!f.program->ended());
    }

    void signInWindowIsShownBeforeTheMainWindowIsBuilt()
    {
        Fixture f;
        f.addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), QStringLiteral("NURSE"), QStringLiteral("TESTING"));
        f.allRights(QStringLiteral("TEST01"));
        f.addHospitalRow();
        shell::frmMain w(*f.program);
        bool builtBeforeSignIn = true;
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* dialog) {
            builtBeforeSignIn = w.findChild<QMenuBar*>() || w.findChild<QMdiArea*>() || w.findChild<QStatusBar*>();
            dialog->txtEmployeeID->setText(QStringLiteral("TEST01"));
            dialog->txtPassword->setText(QStringLiteral("secret"));
            dialog->cmdOK->click();
        });
        QVERIFY(w.Form_Load());
        QVERIFY(!builtBeforeSignIn);
        QVERIFY(w.findChild<QMenuBar*>());
        QCOMPARE(w.findChild<QMdiArea*>(), f.host.workspace());
        QCOMPARE(w.statusPanel(1), QStringLiteral("TESTING NURSE"));
        QVERIFY(!w.mnuMLedger->isEnabled());
    }

    // A server short of what sign-in and start-up read (a right, an object, the hospital's row)
    // is named with what to do; the sign-in dialog stays, nothing is written, and once the
    // server is put right the same dialog signs the user in.
    void aServerThatLacksWhatStartUpNeedsIsNamed_data()
    {
        QTest::addColumn<QString>("refused");    // statements holding this fail as below
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("says");
        QTest::newRow("no EXECUTE on the access check")
            << "sp_Check_User_Department_Access" << 229
            << "The EXECUTE permission was denied on the object 'sp_Check_User_Department_Access', database 'CLINICAL_AREA', schema 'dbo'."
            << "refuses the program's login the EXECUTE right on CLINICAL_AREA..sp_Check_User_Department_Access";
        QTest::newRow("no access check") << "sp_Check_User_Department_Access" << 2812
                                         << "Could not find stored procedure 'Clinical_Area..sp_Check_User_Department_Access'."
                                         << "The server has no procedure Clinical_Area..sp_Check_User_Department_Access.";
        QTest::newRow("no employee master") << "PASSWORD..tbpasswordmaster" << 208 << "Invalid object name 'PASSWORD..tbpasswordmaster'."
                                            << "The server has no table or view PASSWORD..tbpasswordmaster.";
        QTest::newRow("no SELECT on the hospital row")
            << "PATIENT_DATA..tbhospitalInfo" << 229
            << "The SELECT permission was denied on the object 'tbHospitalInfo', database 'PATIENT_DATA', schema 'dbo'."
            << "the SELECT right on PATIENT_DATA..tbHospitalInfo";
        QTest::newRow("a column of the hospital row missing") << "tbhospitalInfo" << 207 << "Invalid column name 'TinNo'."
                                                              << "The server has no column TinNo in PATIENT_DATA..tbhospitalInfo";
        QTest::newRow("no rights table") << "tbVelmorUserSetting" << 208 << "Invalid object name 'CLINICAL_AREA..tbVelmorUserSetting'."
                                         << "The server has no table or view CLINICAL_AREA..tbVelmorUserSetting.";
        QTest::newRow("the department database closed to the login")
            << "USE [CLINICAL_AREA]" << 916
            << "The server principal \"velmor\" is not able to access the database \"CLINICAL_AREA\" under the current security context."
            << "may not open the database";
        QTest::newRow("no hospital row") << QString() << 0 << QString()
                                         << "The server's table PATIENT_DATA..tbHospitalInfo holds no row: the program needs the hospital's row";
    }
    void aServerThatLacksWhatStartUpNeedsIsNamed()
    {
        QFETCH(QString, refused);
        QFETCH(int, number);
        QFETCH(QString, serverText);
        QFETCH(QString, says);
        Fixture f;
        seedNurse(f);
        if (!refused.isEmpty())
            f.addHospitalRow();
        const auto filesBefore = fileStates(f.dataFolder());
        RefusingServer server;
        if (!refused.isEmpty())
            server.refusals << qMakePair(refused, db::DbError(number, serverText));
        shell::frmMain w(*f.program);
        ui::named(w);
        bool stayed = false;
        QMap<QString, QString> filesAfterRefusal;
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* dialog) {
            dialog->txtEmployeeID->setText(QStringLiteral("TEST01"));
            dialog->txtPassword->setText(QStringLiteral("secret"));
            f.box.expectContaining(says);
            dialog->cmdOK->click();
            QCOMPARE(f.box.shown.size(), 1);
            QVERIFY2(f.box.lastText().contains(says), qPrintable(f.box.lastText()));
            if (!serverText.isEmpty())
                QVERIFY2(f.box.lastText().contains(serverText), qPrintable(f.box.lastText()));
            QCOMPARE(f.box.shown.last().icon, ui::Icon::Critical);
            stayed = dialog->result() != QDialog::Accepted && dialog->isEnabled() && !f.program->ended();
            QVERIFY(!program::session(*f.program).CurrentUser->Connected());
            filesAfterRefusal = fileStates(f.dataFolder());
            // The hospital's IT puts the server right; the same dialog signs the user in.
            server.refusals.clear();
            if (refused.isEmpty())
                f.addHospitalRow();
            dialog->cmdOK->click();
        });
        QVERIFY(w.Form_Load());
        QVERIFY(stayed);
        QCOMPARE(f.box.shown.size(), 1);
        QCOMPARE(program::hospital(*f.program).Company, QStringLiteral("TEST GENERAL HOSPITAL"));
        QCOMPARE(w.statusPanel(1), QStringLiteral("TESTING NURSE"));
        if (!refused.isEmpty())
            QCOMPARE(filesAfterRefusal, filesBefore);
    }

    // Given up after a refusal, the sign-in ends the program as any sign-in given up does, and
    // nothing was written.
    void aServerRefusalThenCancelEndsWithoutWriting()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        const auto filesBefore = fileStates(f.dataFolder());
        RefusingServer server;
        server.refusals << qMakePair(QStringLiteral("sp_Check_User_Department_Access"),
                                     db::DbError(229, QStringLiteral("The EXECUTE permission was denied on the object "
                                                                     "'sp_Check_User_Department_Access', database 'CLINICAL_AREA', schema 'dbo'.")));
        shell::frmMain w(*f.program);
        ui::named(w);
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* dialog) {
            dialog->txtEmployeeID->setText(QStringLiteral("TEST01"));
            dialog->txtPassword->setText(QStringLiteral("secret"));
            f.box.expectContaining(QStringLiteral("EXECUTE right"));
            dialog->cmdOK->click();
            dialog->cmdCancel->click();
        });
        QVERIFY(!w.Form_Load());
        QVERIFY(f.program->ended());
        QCOMPARE(program::factory(*f.program).created(), QStringList{"TORVIK_User.clsCurrentUser"});
        QCOMPARE(fileStates(f.dataFolder()), filesBefore);
    }

    void cancelledSignInEndsBeforeAnyOtherComponent()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        QVERIFY(!f.start(QString(), QString()));
        QVERIFY(f.program->ended());
        QCOMPARE(program::factory(*f.program).created(), QStringList{"TORVIK_User.clsCurrentUser"});
        QVERIFY(f.box.shown.isEmpty());
    }

    void missingCharacterFileEndsWithoutCaption()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        QFile::remove(QDir(f.programFolder()).filePath(QStringLiteral("merlin.acs")));
        const QString path = QDir::toNativeSeparators(QDir(f.programFolder()).filePath(QStringLiteral("merlin.acs")));
        f.box.expect(QStringLiteral("Verify ") + path);
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
        QCOMPARE(f.box.lastText(), QStringLiteral("Verify ") + path);
        QCOMPARE(f.box.shown.last().title, QStringLiteral("VELMOR"));
        QCOMPARE(shell::mainWindow(*f.program)->windowTitle(), QString());
        QCOMPARE(program::factory(*f.program).created().size(), 16);   // every component was created first
    }

    void backgroundFromProgramFolderElseParent_data()
    {
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("inParent");
        QTest::addColumn<QString>("expected");   // "program", "parent" or "" (none shown)
        QTest::newRow("program folder") << true << true << "program";
        QTest::newRow("parent only") << false << true << "parent";
        QTest::newRow("neither") << false << false << "";
    }
    void backgroundFromProgramFolderElseParent()
    {
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, inParent);
        QFETCH(QString, expected);
        Fixture f;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString here = QDir(f.programFolder()).filePath(QStringLiteral("background.jpg"));
        QDir parentDir(f.programFolder());
        parentDir.cdUp();
        const QString parent = parentDir.filePath(QStringLiteral("background.jpg"));
        if (inProgramFolder)
            QVERIFY(picture.save(here));
        if (inParent)
            QVERIFY(picture.save(parent));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        const QString shown = w->mdiArea()->background().textureImage().isNull() ? QString()
                              : (w->BackgroundPath == here ? QStringLiteral("program") : QStringLiteral("parent"));
        QCOMPARE(shown, expected);
    }

    void hospitalRowNullRules_data()
    {
        QTest::addColumn<QVariant>("clientName");
        QTest::addColumn<QVariant>("seniorIpd");
        QTest::addColumn<QVariant>("byGeneric");
        QTest::addColumn<QString>("expectedClient");
        QTest::addColumn<bool>("expectedSenior");
        QTest::addColumn<bool>("expectedGeneric");
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant() << "" << false << false;
        QTest::newRow("empty switch") << QVariant("ABC") << QVariant("") << QVariant(0) << "ABC" << false << false;
        QTest::newRow("set") << QVariant("ABC ") << QVariant(1) << QVariant(1) << "ABC " << true << true;
    }
    void hospitalRowNullRules()
    {
        QFETCH(QVariant, clientName);
        QFETCH(QVariant, seniorIpd);
        QFETCH(QVariant, byGeneric);
        QFETCH(QString, expectedClient);
        QFETCH(bool, expectedSenior);
        QFETCH(bool, expectedGeneric);
        Fixture f;
        seedNurse(f);
        f.addHospitalRow({{QStringLiteral("ClientName"), clientName}, {QStringLiteral("scdgetipdprice"), seniorIpd},
                          {QStringLiteral("ByGeneric"), byGeneric}, {QStringLiteral("Company"), QVariant()},
                          {QStringLiteral("PhoneNum"), QVariant()}});
        QVERIFY(f.start());
        const HospitalInfo& h = program::hospital(*f.program);
        QCOMPARE(h.ClientName, expectedClient);
        QCOMPARE(h.SeniorGetsIpdPrice, expectedSenior);
        QCOMPARE(h.ByGeneric, expectedGeneric);
        QCOMPARE(h.ByGenericSearch, expectedGeneric);
        QCOMPARE(h.Company, QString());
        QCOMPARE(h.PhoneNum, QString());
        // By generic names the request windows' pick list is the generic one.
        QCOMPARE(program::components(*f.program).drugList->progId(),
                 expectedGeneric ? QStringLiteral("Tamsoret.clsListGeneric") : QStringLiteral("Ostavel.clsListDrugs"));
    }

    void refusedPatientSearchStopsTheConnectionChain()
    {
        Fixture f;
        program::factory(*f.program).setMaker(QStringLiteral("Quorvane.clsPatientSearch"),
                                      [] { return std::make_shared<RefusingPatientSearch>(); });
        QVERIFY(f.startAsNurse());
        auto& c = program::components(*f.program);
        QCOMPARE(c.drug->initConnectCalls(), 1);   // only the second, unconditional connection
        QVERIFY(c.drug->connection());
        QVERIFY(!c.drugList->connection());
        QVERIFY(c.listDrugs->DrugsORCSR);
    }

    void hospitalInfoAndClockKeepValuesWithoutARow()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        shell::frmMain* w = shell::mainWindow(*f.program);
        program::session(*f.program).ServerDateTime = QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3));
        f.db().execute(QStringLiteral("delete from PATIENT_DATA..tbHospitalInfo"));
        QVERIFY(!w->GetHospitalInfo());
        QCOMPARE(program::hospital(*f.program).PhoneNum, QStringLiteral("555-0100"));
        w->tmrServerDateTime_Timer();
        QCOMPARE(program::session(*f.program).ServerDateTime, QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)));
    }

    void hospitalTableWithoutItsColumnsIsAnError()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        f.db().execute(QStringLiteral("alter table PATIENT_DATA.tbHospitalInfo drop column TinNo"));
        // Named at the sign-in, which stays; given up, the program ends.
        f.box.expectContaining(QStringLiteral("The server sent no column TinNo"));
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
    }

    void departmentSettingsAreNeverLoadedButTheLoaderWorks()
    {
        Fixture f;
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanSettings (HemoPackageId, EnableAssessment,"
                                      " AllowPrintRequestForm) values (null, 1, null)"));
        shell::frmMain* w = f.startAsNurse();
        const DepartmentSettings& d = program::state<DepartmentSettings>(*f.program);
        QVERIFY(!d.EnableAssessment);
        QVERIFY(d.HemoPackageId.isEmpty());
        w->LoadDepartmentSettings();
        QCOMPARE(d.HemoPackageId, QStringLiteral("0"));
        QCOMPARE(d.ShowPackagedetail, QStringLiteral("0"));
        QVERIFY(d.EnableAssessment);
        QVERIFY(!d.AllowPrintRequestForm);
    }

    void hiddenEntriesAndTheirKeysAreOutOfReach()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        int lockShown = 0;
        f.host.onModal(QStringLiteral("frmStandBy"), [&lockShown](QWidget* lock) { ++lockShown; static_cast<QDialog*>(lock)->reject(); });
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);   // hidden Request > Exit
        QVERIFY(!f.program->ended());
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);   // Maintenance > Lock
        QCOMPARE(lockShown, 1);
        // Without the Maintenance menu its key is out of reach too.
        w->mnuMaintenance->setEnabled(false);
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(lockShown, 1);
    }

    // A data folder that holds only some of the database files, or an empty one, is named to
    // the user and left exactly as it was; only a folder that holds none gets new files.
    void dataFolderIsCreatedOnlyWhenItHoldsNone_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QStringList>("named");
        const QStringList all = hospitaldb::databaseNames();
        QTest::newRow("one file deleted") << QStringList{"PATIENT_DATA"} << QStringList{} << false << QStringList{"Missing: PATIENT_DATA.db"};
        QTest::newRow("one file emptied") << QStringList{} << QStringList{"BILLING"} << false
                                          << QStringList{"Empty (0 bytes): BILLING.db"};
        QTest::newRow("one deleted, two emptied") << QStringList{"REPORTS"} << QStringList{"PASSWORD", "STATION"} << false
                                                  << QStringList{"Missing: REPORTS.db", "Empty (0 bytes): STATION.db, PASSWORD.db"};
        QTest::newRow("all but one deleted") << all.mid(1) << QStringList{} << false
                                             << QStringList{"Missing: STATION.db, BILLING.db"};
        QTest::newRow("all emptied") << QStringList{} << all << false << QStringList{"Empty (0 bytes): PATIENT_DATA.db, STATION.db"};
        QTest::newRow("all missing: created") << all << QStringList{} << true << QStringList{};
        QTest::newRow("all present: opened") << QStringList{} << QStringList{} << true << QStringList{};
    }
    void dataFolderIsCreatedOnlyWhenItHoldsNone()
    {
        QFETCH(QStringList, deleted);
        QFETCH(QStringList, emptied);
        QFETCH(bool, starts);
        QFETCH(QStringList, named);
        Fixture f;
        OwnDataFolder data(f);
        for (const QString& name : deleted)
            QVERIFY(QFile::remove(data.file(name)));
        for (const QString& name : emptied)
            QVERIFY(QFile::resize(data.file(name), 0));
        const bool creating = deleted.size() == hospitaldb::databaseNames().size();
        if (creating)   // a new demo department, with its own nurse
            f.writeUserSettings({{QStringLiteral("Database/Demo"), true}});
        const QMap<QString, QString> before = fileStates(data.path());
        if (!starts)
            f.box.expectContaining(QStringLiteral("is incomplete."));
        shell::frmMain* w = creating ? f.start(QStringLiteral("N0001"), QStringLiteral("nurse1")) : f.start();
        QCOMPARE(w != nullptr, starts);
        QCOMPARE(f.program->ended(), !starts);
        const QString shown = f.box.lastText();
        if (!starts) {
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
            QCOMPARE(f.box.shown[0].title, QStringLiteral("VELMOR"));
            for (const QString& part : named)
                QVERIFY2(shown.contains(part), qPrintable(shown));
            QVERIFY2(shown.contains(QDir::toNativeSeparators(data.path())), qPrintable(shown));
            QCOMPARE(fileStates(data.path()), before);   // nothing created, nothing written
            QCOMPARE(program::factory(*f.program).created(), QStringList{"TORVIK_User.clsCurrentUser"});
            return;
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        for (const QString& name : hospitaldb::databaseNames())
            QVERIFY(QFileInfo(data.file(name)).size() > 0);
        if (!creating)
            QCOMPARE(readPatientName(*f.program, QStringLiteral("000777")), QStringLiteral("VALDEZ"));
    }

    // A database file that is there but cannot be read as a database (cut short, overwritten,
    // a folder in its place) is named with the advice to restore it, as a missing one is; the
    // folder is left exactly as it was.
    void aDamagedDatabaseFileIsNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("damage");
        for (const QString& database : {QStringLiteral("PATIENT_DATA"), QStringLiteral("REPORTS")})
            for (const QString& damage : {QStringLiteral("truncated"), QStringLiteral("random bytes"), QStringLiteral("a folder")})
                QTest::newRow(qPrintable(database + QStringLiteral(", ") + damage)) << database << damage;
    }
    void aDamagedDatabaseFileIsNamed()
    {
        QFETCH(QString, database);
        QFETCH(QString, damage);
        Fixture f;
        OwnDataFolder data(f);
        const QString path = data.file(database);
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > 8192);
        if (damage == QLatin1String("truncated")) {
            QVERIFY(QFile::resize(path, size / 2));
        } else if (damage == QLatin1String("random bytes")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray bytes(int(size), Qt::Uninitialized);
            QRandomGenerator generator(36);
            for (char& c : bytes)
                c = char(generator.bounded(256));
            file.write(bytes);
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }
        const QMap<QString, QString> before = fileStates(data.path());
        f.box.expectContaining(QStringLiteral("Damaged (not readable as a database): ") + database + QStringLiteral(".db"));
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
        QCOMPARE(f.box.shown.size(), 1);
        const QString shown = f.box.lastText();
        QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
        QCOMPARE(f.box.shown[0].title, QStringLiteral("VELMOR"));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(data.path())), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Restore the files named from the last backup")), qPrintable(shown));
        for (const QString& other : hospitaldb::databaseNames())
            if (other != database)
                QVERIFY2(!shown.contains(other + QStringLiteral(".db")), qPrintable(shown));
        QCOMPARE(fileStates(data.path()), before);   // nothing created, nothing written
        QVERIFY(QFileInfo(path).exists());
    }

    // A file that SQLite reads as a database but that holds none of the program's tables for
    // its database (another program's file in its place) is refused as a damaged one is, named,
    // and left exactly as it was: the program writes none of its tables into it.
    void aForeignDatabaseFileIsRefused_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("from");        // the file of the folder it starts from; empty for a new one
        QTest::addColumn<QByteArray>("script");   // what is then done to it
        for (const QString& database : hospitaldb::databaseNames())
            QTest::newRow(qPrintable(database + QStringLiteral(", a table x"))) << database << QString()
                << QByteArray("CREATE TABLE x (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO x (name) VALUES ('other');");
        QTest::newRow("PASSWORD, no table at all") << QStringLiteral("PASSWORD") << QString() << QByteArray("PRAGMA user_version = 7;");
        QTest::newRow("PASSWORD, an older program's BILLING.db") << QStringLiteral("PASSWORD") << QStringLiteral("BILLING")
                                                                << QByteArray("PRAGMA user_version = 0;");
    }
    void aForeignDatabaseFileIsRefused()
    {
        QFETCH(QString, database);
        QFETCH(QString, from);
        QFETCH(QByteArray, script);
        Fixture f;
        OwnDataFolder data(f);
        const QString path = data.file(database);
        QVERIFY(QFile::remove(path));
        if (!from.isEmpty())
            QVERIFY(QFile::copy(data.file(from), path));
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_close(other), SQLITE_OK);
        const QMap<QString, QString> before = fileStates(data.path());
        f.box.expectContaining(QStringLiteral("Not the program's database (holds none of its tables): ") + database
                               + QStringLiteral(".db"));
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
        QCOMPARE(f.box.shown.size(), 1);
        const QString shown = f.box.lastText();
        QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
        QVERIFY2(shown.contains(QDir::toNativeSeparators(data.path())), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Restore the files named from the last backup")), qPrintable(shown));
        for (const QString& own : hospitaldb::databaseNames())
            if (own != database)
                QVERIFY2(!shown.contains(own + QStringLiteral(".db")), qPrintable(shown));
        QCOMPARE(fileStates(data.path()), before);   // nothing written into it, nor into the others
        QCOMPARE(program::factory(*f.program).created(), QStringList{"TORVIK_User.clsCurrentUser"});
    }

    // A file whose first page is sound (launch takes it) but a page behind it is damaged: a page
    // of its schema (met as the files are attached, at the first statement) or of a table (met by
    // the statement that reads or writes it). The one message names the file, with its folder,
    // and says to restore it; the sign-in window stays, and a failed save leaves the program
    // running. A statement on several files names the damaged one alone.
    void aFileDamagedBehindItsFirstPageIsNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");   // (or index) whose first page is damaged; "schema" for a page of the
                                              // schema's behind page 1, "page 1" for the cells of page 1
        QTest::addColumn<QString>("when");    // "sign-in", or "save"
        QTest::newRow("BILLING, a schema page, at sign-in") << "BILLING" << "schema" << "sign-in";
        QTest::newRow("REPORTS, the schema's cells in page 1, at sign-in") << "REPORTS" << "page 1" << "sign-in";
        QTest::newRow("PASSWORD, a data page, at sign-in") << "PASSWORD" << "tbpasswordmaster" << "sign-in";
        QTest::newRow("BILLING, a data page the save writes") << "BILLING" << "tbBillPayments" << "save";
        QTest::newRow("PATIENT_DATA, a data page the save reads") << "PATIENT_DATA" << "tbMaster" << "save";
        QTest::newRow("PATIENT_DATA, a data page the patient search's first list reads, after the sign-in")
            << "PATIENT_DATA" << "ixOutPatientHospSearch" << "sign-in";
    }
    void aFileDamagedBehindItsFirstPageIsNamed()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QString, when);
        Fixture f;
        OwnDataFolder data(f);
        const QString path = data.file(database);
        const qint64 page = table == QLatin1String("page 1") ? 1
                            : table == QLatin1String("schema") ? schemaPageOf(path) : rootPageOf(path, table);
        QVERIFY2(page > 1 || table == QLatin1String("page 1"), qPrintable(QStringLiteral("page %1").arg(page)));
        f.box.expectContaining(QStringLiteral("The database file ") + QDir::toNativeSeparators(path) + QStringLiteral(" is damaged"));
        if (when == QLatin1String("sign-in")) {
            QVERIFY(damagePage(path, page));
            QVERIFY(signInStaysAfterOneTry(f));
            QCOMPARE(f.box.shown.value(0).icon, ui::Icon::Critical);
        } else {
            QVERIFY(f.start());
            QVERIFY(damagePage(path, page));
            db::Connection& connection = program::connection(*f.program);
            const QString statement =
                table == QLatin1String("tbMaster")
                    ? QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, Amount, UserID)"
                                     " select HospNum, ?, 0, ? from PATIENT_DATA..tbMaster where Address is null or Address <> ''")
                    : QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, Amount, UserID) values ('000777', ?, 0, ?)");
            QVERIFY(!ui::runSave(f.box, connection, [&] {
                const db::sqllog::Origin own(db::sqllog::Test);
                connection.execute(statement, {QStringLiteral("OR-1"), QStringLiteral("TEST01")});
            }, {QStringLiteral("Error While Saving Request  ")}));
            QVERIFY(f.box.lastText().startsWith(QStringLiteral("Error While Saving Request  The database file ")));
            QVERIFY(!f.program->ended());
        }
        QCOMPARE(f.box.shown.size(), 1);
        const QString shown = f.box.lastText();
        QVERIFY2(shown.contains(QStringLiteral("Restore it from the last backup")), qPrintable(shown));
        for (const QString& other : hospitaldb::databaseNames())
            if (other != database)
                QVERIFY2(!shown.contains(other + QStringLiteral(".db")), qPrintable(shown));
    }

    // Another of the program's files copied in a database's place: its header keeps the program's
    // schema version, so launch takes it, and the first statement that names a table of that
    // database finds none of them. The one message names the file and says to restore it, as for
    // a damaged one; the sign-in window stays, and a read elsewhere leaves the program running.
    void aFileOfAnotherDatabaseInItsPlaceIsNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("when");   // "sign-in", or the table a read of the running program names
        QTest::newRow("PASSWORD, the program's BILLING.db, at sign-in") << "PASSWORD" << "BILLING" << "sign-in";
        QTest::newRow("HEMODIALYSIS, the program's BILLING.db, the notice list's read")
            << "HEMODIALYSIS" << "BILLING" << "HEMODIALYSIS..tbDorvanDischargeNotice";
        QTest::newRow("REPORTS, the program's LABORATORY.db, a report's read")
            << "REPORTS" << "LABORATORY" << "REPORTS..tbDumpChargeSlip";
    }
    void aFileOfAnotherDatabaseInItsPlaceIsNamed()
    {
        QFETCH(QString, database);
        QFETCH(QString, from);
        QFETCH(QString, when);
        Fixture f;
        OwnDataFolder data(f);
        const QString path = data.file(database);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(data.file(from), path));
        const QString named = QStringLiteral("The database file ") + QDir::toNativeSeparators(path) + QStringLiteral(" is damaged");
        QString shown;
        if (when == QLatin1String("sign-in")) {
            f.box.expectContaining(named);
            QVERIFY(signInStaysAfterOneTry(f));
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown.value(0).icon, ui::Icon::Critical);
            shown = f.box.lastText();
        } else {
            QVERIFY(f.start());
            try {
                const db::sqllog::Origin own(db::sqllog::Test);   // a read of the test's own
                program::connection(*f.program).openRecordset(QStringLiteral("select count(*) from ") + when);
                QFAIL("the read went through");
            } catch (const db::DbError& e) {
                QVERIFY(e.isDamagedFile());
                shown = e.userText();
            }
            QVERIFY(!f.program->ended());
        }
        QVERIFY2(shown.startsWith(named), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Restore it from the last backup")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("no such table")), qPrintable(shown));
        for (const QString& other : hospitaldb::databaseNames())
            if (other != database)
                QVERIFY2(!shown.contains(other + QStringLiteral(".db")), qPrintable(shown));
    }

    // At the sign-in the window stays open for another try, so the advice is to sign in again
    // once the file is restored, not to start the program again; and the next try reads the
    // files afresh: with the file restored meanwhile, it signs in.
    void aFileSwappedAtSignInIsToldToSignInAgain()
    {
        Fixture f;
        OwnDataFolder data(f);
        const QString path = data.file(QStringLiteral("PASSWORD"));
        const QString backup = path + QStringLiteral(".backup");
        QVERIFY(QFile::copy(path, backup));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(data.file(QStringLiteral("BILLING")), path));
        const QString told = QStringLiteral("The database file ") + QDir::toNativeSeparators(path)
                             + QStringLiteral(" is damaged: the program cannot read it.\n\nRestore it from the last backup, then sign in again.");
        f.box.expect(told);
        bool stayedOpen = false;
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* dialog) {
            dialog->txtEmployeeID->setText(QStringLiteral("TEST01"));
            dialog->txtPassword->setText(QStringLiteral("secret"));
            dialog->cmdOK->click();
            stayedOpen = dialog->isVisible() && dialog->isEnabled();
            // The file is restored while the window waits; the next try signs in.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::copy(backup, path));
            dialog->cmdOK->click();
        });
        shell::frmMain w(*f.program);
        QVERIFY(w.Form_Load());
        QVERIFY(stayedOpen);
        QCOMPARE(f.box.texts(), QStringList{told});
        QVERIFY(!f.program->ended());
    }

    // Outside demo mode the program creates no databases: a data folder that holds none of the
    // files, or is not there, is named with what to do, and left as it was.
    void anEmptyDataFolderOutsideDemoIsRefused_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("an empty folder") << true;
        QTest::newRow("no folder") << false;
    }
    void anEmptyDataFolderOutsideDemoIsRefused()
    {
        QFETCH(bool, exists);
        Fixture f;
        seedNurse(f);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        if (exists)
            QVERIFY(QDir().mkdir(folder));
        f.writeUserSettings({{QStringLiteral("Database/Folder"), folder}, {QStringLiteral("Database/Demo"), false}});
        f.box.expectContaining(QStringLiteral("The data folder ") + QDir::toNativeSeparators(folder)
                               + (exists ? QStringLiteral(" holds none of the database files.") : QStringLiteral(" does not exist.")));
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
        QCOMPARE(f.box.shown.size(), 1);
        QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
        QVERIFY2(f.box.lastText().contains(QStringLiteral("user-component.ini")), qPrintable(f.box.lastText()));
        QCOMPARE(QFileInfo(folder).exists(), exists);
        if (exists)
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QCOMPARE(program::factory(*f.program).created(), QStringList{"TORVIK_User.clsCurrentUser"});
    }

    // Launch checks the files before the sign-in window shows: it reads each file's header and
    // first page, and parses no schema (the eleven schemas took a third of the launch; the
    // connection parses them at its first statement). What SQLite holds at most while the check
    // runs shows it: one file's schema parsed is several hundred kB, a header and a page are not.
    void theDamageCheckParsesNoSchema()
    {
        Fixture f;
        OwnDataFolder data(f);
        hospitaldb::DataFolderContents contents = hospitaldb::inspectDataFolder(data.path());
        sqlite3_int64 before = 0, most = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &most, 1);
        hospitaldb::findDamagedFiles(data.path(), contents);
        sqlite3_int64 after = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &after, &most, 0);
        QVERIFY(contents.complete());
        QVERIFY2(most - before < 256 * 1024, qPrintable(QStringLiteral("%1 bytes held").arg(most - before)));
    }

    // Each file is judged by its header, as SQLite reads it: one file of a folder of sound files
    // is replaced by a sound file of another page size or a crafted one.
    void aFileIsJudgedByItsHeader_data()
    {
        QTest::addColumn<int>("pageSize");   // of the sound file the row starts from
        QTest::addColumn<int>("tables");
        QTest::addColumn<Crafting>("craft");
        QTest::addColumn<QString>("beside");   // "journal" of a save that broke off, "save" in flight
        QTest::addColumn<bool>("damaged");
        const Crafting none = [](QByteArray&) {};
        const Crafting pageMore = [](QByteArray& f) { put32(f, 28, get32(f, 28) + 1); };
        const Crafting countStale = [](QByteArray& f) { put32(f, 92, get32(f, 24) + 1); };
        const auto cut = [](qsizetype size) { return Crafting([size](QByteArray& f) { f.truncate(size); }); };
        const auto byte = [](int at, char value) { return Crafting([at, value](QByteArray& f) { f[at] = value; }); };

        QTest::newRow("sound, 4096-byte pages as the stand-in writes them") << 4096 << 1 << none << QString() << false;
        QTest::newRow("sound, 512-byte pages") << 512 << 1 << none << QString() << false;
        QTest::newRow("sound, 65536-byte pages (kept as 1)") << 65536 << 1 << none << QString() << false;
        QTest::newRow("sound, page 1 an interior table page") << 512 << 40 << none << QString() << false;
        QTest::newRow("sound, write-ahead log versions") << 4096 << 1
                                                       << Crafting([](QByteArray& f) { f[18] = 2; f[19] = 2; }) << QString() << false;
        QTest::newRow("sound, page count not kept: the length counts") << 4096 << 1
                                                                      << Crafting([=](QByteArray& f) { pageMore(f); countStale(f); })
                                                                      << QString() << false;

        QTest::newRow("magic written over") << 4096 << 1 << Crafting([](QByteArray& f) { f.replace(0, 16, QByteArray("SQLite format 2", 16)); })
                                            << QString() << true;
        QTest::newRow("page size not a power of two") << 4096 << 1 << Crafting([](QByteArray& f) { put16(f, 16, 1000); })
                                                      << QString() << true;
        QTest::newRow("page size under 512") << 4096 << 1 << Crafting([](QByteArray& f) { put16(f, 16, 256); }) << QString() << true;
        QTest::newRow("write version 3") << 4096 << 1 << byte(18, 3) << QString() << true;
        QTest::newRow("read version 3") << 4096 << 1 << byte(19, 3) << QString() << true;
        QTest::newRow("read version 0") << 4096 << 1 << byte(19, 0) << QString() << true;
        QTest::newRow("reserved bytes leave under 480 a page") << 512 << 1 << byte(20, 33) << QString() << true;
        QTest::newRow("maximum payload fraction not 64") << 4096 << 1 << byte(21, 65) << QString() << true;
        QTest::newRow("minimum payload fraction not 32") << 4096 << 1 << byte(22, 31) << QString() << true;
        QTest::newRow("leaf payload fraction not 32") << 4096 << 1 << byte(23, 33) << QString() << true;
        QTest::newRow("counts a page more than the file holds") << 4096 << 1 << pageMore << QString() << true;
        QTest::newRow("cut within the header") << 4096 << 1 << cut(60) << QString() << true;
        QTest::newRow("cut to the header") << 4096 << 1 << cut(100) << QString() << true;
        QTest::newRow("cut short of its first page") << 4096 << 1 << Crafting([=](QByteArray& f) { countStale(f); f.truncate(4000); })
                                                     << QString() << true;
        QTest::newRow("first page an index page") << 4096 << 1 << byte(100, 10) << QString() << true;
        QTest::newRow("first page zeroed") << 4096 << 1 << Crafting([](QByteArray& f) { f.replace(100, 4096 - 100, QByteArray(4096 - 100, 0)); })
                                           << QString() << true;

        QTest::newRow("counts a page more, the journal of a broken-off save beside") << 4096 << 1 << pageMore
                                                                                     << QStringLiteral("journal") << false;
        QTest::newRow("counts a page more while another station saves") << 4096 << 1 << pageMore << QStringLiteral("save") << false;
    }
    void aFileIsJudgedByItsHeader()
    {
        QFETCH(int, pageSize);
        QFETCH(int, tables);
        QFETCH(Crafting, craft);
        QFETCH(QString, beside);
        QFETCH(bool, damaged);
        SoundDataFolder data;
        const QString path = data.file(QStringLiteral("BILLING"));
        QByteArray bytes = soundDatabase(pageSize, tables);
        QCOMPARE(bytes.size() % pageSize, 0);
        QCOMPARE(int(bytes[100]), tables > 1 ? 5 : 13);
        // Another station's save holds the file's lock while it writes the pages its header counts.
        sqlite3* saving = nullptr;
        const auto endSave = qScopeGuard([&] { sqlite3_close(saving); });
        if (beside == QLatin1String("save")) {
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &saving), SQLITE_OK);
            QCOMPARE(sqlite3_exec(saving, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        craft(bytes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (beside == QLatin1String("journal")) {
            QFile journal(path + QStringLiteral("-journal"));
            QVERIFY(journal.open(QIODevice::WriteOnly));
            journal.write(QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, 0));
        }
        hospitaldb::DataFolderContents contents = hospitaldb::inspectDataFolder(data.dir.path());
        QVERIFY(contents.missing.isEmpty() && contents.empty.isEmpty());
        hospitaldb::findDamagedFiles(data.dir.path(), contents);
        QCOMPARE(contents.damaged, damaged ? QStringList{QStringLiteral("BILLING.db")} : QStringList{});
        if (saving)
            sqlite3_exec(saving, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // A connection of this program that reads a file holds the database's shared lock on it. The
    // check reads the same file and leaves that lock held: a process's locks on a file go when
    // any descriptor of the file in the process closes, and another station would write under
    // the reader's feet.
    void theDamageCheckLeavesThisProgramsLocks()
    {
        SoundDataFolder data;
        const QString path = data.file(QStringLiteral("REPORTS"));
        sqlite3* reader = nullptr;
        const auto close = qScopeGuard([&] { sqlite3_close(reader); });
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &reader), SQLITE_OK);
        QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(anotherProcessSeesASharedLock(path));
        hospitaldb::DataFolderContents contents = hospitaldb::inspectDataFolder(data.dir.path());
        hospitaldb::findDamagedFiles(data.dir.path(), contents);
        QVERIFY(contents.complete());
        QVERIFY(anotherProcessSeesASharedLock(path));
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    }

    // A station starts and reads when it cannot write: the files are read-only (a write-protected
    // disk behaves alike), or another station holds a write the whole time.
    void startsAndReadsOnReadOnlyFiles()
    {
        Fixture f;
        OwnDataFolder data(f);
        shell::frmMain* w = nullptr;
        {
            ReadOnlyFiles readOnly(data.path());
            w = f.start();
            QVERIFY(w);
            QCOMPARE(readPatientName(*f.program, QStringLiteral("000777")), QStringLiteral("VALDEZ"));
            // The files are read-only indeed: a save is refused (the test's own statement).
            const db::sqllog::Origin own(db::sqllog::Test);
            QVERIFY_THROWS_EXCEPTION(db::DbError, program::connection(*f.program).execute(
                QStringLiteral("update PATIENT_DATA..tbMaster set FirstName = ? where HospNum = ?"),
                {QStringLiteral("ROSARIO"), QStringLiteral("000777")}));
        }
        QVERIFY(!f.program->ended());
    }

    void startsWhileAnotherStationHoldsAWrite()
    {
        Fixture f;
        OwnDataFolder data(f);
        auto other = db::Connection::open(db::embeddedConnectionString(data.path()));
        db::sqllog::setOrigin(other.get(), db::sqllog::Test);   // the other station's lock is the test's
        other->setCommandTimeout(1);
        other->beginTrans();
        other->execute(QStringLiteral("update PATIENT_DATA..tbMaster set FirstName = ? where HospNum = ?"),
                       {QStringLiteral("ROSARIO"), QStringLiteral("000777")});
        LockWaitSeen lockWait;
        shell::frmMain* w = f.start();
        QVERIFY(w);
        // A statement that met the write would have waited out the command time-out, the notice showing.
        QVERIFY2(!lockWait.seen, "start-up waited for the other station's write");
        QCOMPARE(readPatientName(*f.program, QStringLiteral("000777")), QStringLiteral("VALDEZ"));
        other->rollbackTrans();
    }

    // Start-up writes the schema only when the version kept in a file is not the program's.
    void schemaIsWrittenOnlyWhenItsVersionChanged_data()
    {
        QTest::addColumn<QString>("older");   // the file kept with another version ("" for none)
        QTest::newRow("every file current: nothing written") << QString();
        QTest::newRow("one file with another version") << QStringLiteral("BILLING");
        QTest::newRow("one file never versioned") << QStringLiteral("LABORATORY");
    }
    void schemaIsWrittenOnlyWhenItsVersionChanged()
    {
        QFETCH(QString, older);
        Fixture f;
        OwnDataFolder data(f);
        if (!older.isEmpty()) {
            const db::sqllog::Origin own(db::sqllog::Test);
            auto c = db::Connection::open(db::embeddedConnectionString(data.path()));
            c->execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(older).arg(older == QLatin1String("BILLING") ? 12345 : 0));
            // The older program's schema had no length rule on this table yet.
            c->execute(QStringLiteral("drop trigger if exists %1.\"trTextLength_tbMaster_insert\"").arg(QStringLiteral("PATIENT_DATA")));
        }
        const QMap<QString, QString> before = fileStates(data.path());
        QVERIFY(f.start());
        const QMap<QString, QString> after = fileStates(data.path());
        if (older.isEmpty()) {
            QCOMPARE(after, before);
            return;
        }
        QVERIFY(after != before);
        const db::sqllog::Origin own(db::sqllog::Test);
        auto c = db::Connection::open(db::embeddedConnectionString(data.path()));
        for (const QString& name : hospitaldb::databaseNames()) {
            const QString schema = name == QLatin1String("REPORTS") ? QStringLiteral("main") : name;
            QCOMPARE(c->openRecordset(QStringLiteral("PRAGMA %1.user_version").arg(schema)).rows().value(0).value(0).toInt(),
                     hospitaldb::schemaVersion());
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, addMaster(*c, {QStringLiteral("000778"), QString(60, QLatin1Char('X')),
                                                                     QStringLiteral("A"), QStringLiteral("B")}));
    }

    // The version a start compares with the files' is the one the schema's text gives: a schema
    // changed without SchemaVersion.h written again would leave existing files unchanged.
    void keptSchemaVersionIsTheSchemasOwn()
    {
        QCOMPARE(hospitaldb::schemaVersion(), hospitaldb::computedSchemaVersion());
        QVERIFY(hospitaldb::schemaVersion() > 0);
    }

    void exitEndsTheProgram()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        w->mnuExit2->trigger();
        QVERIFY(f.program->ended());
        Fixture g;
        shell::frmMain* w2 = g.startAsNurse();
        w2->close();
        QVERIFY(g.program->ended());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
