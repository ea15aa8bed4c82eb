// Sign-in through the user component's own dialog.
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/PasswordHash.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/ProgramValues.h"
#include "platform/db/ConnectionString.h"
#include "support/Fixture.h"
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TestUserComponent : public QObject {
    Q_OBJECT
    QTemporaryDir m_logDir;
private slots:
    void initTestCase()
    {
        // The statement log that signInNamesOnlyWhatTheHospitalHolds reads (CTest names the
        // suite's; a run on its own keeps one here).
        if (qEnvironmentVariableIsEmpty("VELMOR_SQL_LOG"))
            qputenv("VELMOR_SQL_LOG", QFile::encodeName(m_logDir.filePath(QStringLiteral("statements.log"))));
    }
    void signIn_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password") << "N0042" << "s3cret!" << true << "";
        QTest::newRow("id typed in lower case with blanks") << " n0042 " << "s3cret!" << true << "";
        // An unknown ID and a wrong password read alike: the dialog does not tell which IDs exist.
        QTest::newRow("wrong password") << "N0042" << "S3CRET!" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("empty password") << "N0042" << "" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("unknown id") << "X9999" << "s3cret!" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("unknown id in markup") << "<h1>BIG</h1><hr>" << "x" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("no id") << "" << "s3cret!" << false << "Please enter your employee ID.";
    }
    void signIn()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        QFETCH(QString, message);
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = QStringLiteral("9");
        // The user types once; a refusal leaves the dialog open, and then the user cancels.
        if (!message.isEmpty())
            f.box.expect(message);
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* d) {
            QVERIFY(d->txtPassword->echoMode() == QLineEdit::Password);
            d->txtEmployeeID->setText(id);
            d->txtPassword->setText(password);
            d->cmdOK->click();
            if (d->isVisible()) {
                QVERIFY(d->txtPassword->text().isEmpty());
                d->cmdCancel->click();
            }
        });
        user.ShowMain();
        QCOMPARE(user.Connected(), connected);
        QCOMPARE(f.box.lastText(), message);
        if (connected) {
            QCOMPARE(user.EmployeeCode(), QStringLiteral("N0042"));
            QCOMPARE(user.EmployeeName(), QStringLiteral("ANA CRUZ"));
            QVERIFY(user.SQLConnection());
            QCOMPARE(user.ServerName(), QStringLiteral("EMBEDDED"));
        }
    }

    void refusalsInARowWaitLongerFromTheFifth_data()
    {
        QTest::addColumn<QStringList>("tries");     // "ok" signs in; anything else is a refused password
        QTest::addColumn<QList<int>>("waits");      // milliseconds waited, in order
        QTest::newRow("four refusals: no wait") << QStringList{"x", "x", "x", "x"} << QList<int>{};
        QTest::newRow("fifth and later wait, growing")
            << QStringList{"x", "x", "x", "x", "x", "x", "x"} << QList<int>{1000, 2000, 4000};
        QTest::newRow("a sign-in starts the count again")
            << QStringList{"x", "x", "x", "x", "x", "ok", "x", "x", "x", "x", "x"} << QList<int>{1000, 1000};
        QTest::newRow("the wait stops growing at thirty seconds")
            << QStringList(14, QStringLiteral("x")) << QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000, 30000};
    }
    void refusalsInARowWaitLongerFromTheFifth()
    {
        QFETCH(QStringList, tries);
        QFETCH(QList<int>, waits);
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = QStringLiteral("9");
        QList<int> waited;
        user.setSignInDelay([&waited](int ms) { waited << ms; });
        for (const QString& t : tries)
            user.signIn(QStringLiteral("N0042"), t == QLatin1String("ok") ? QStringLiteral("s3cret!") : QStringLiteral("wrong"));
        QCOMPARE(waited, waits);
        // Unknown IDs count as well.
        const int before = user.failuresInARow();
        user.signIn(QStringLiteral("NOBODY"), QStringLiteral("x"));
        QCOMPARE(user.failuresInARow(), before + 1);
    }

    void aCancelledSecondSignInKeepsTheFirstUser()
    {
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        f.addEmployee(QStringLiteral("S0009"), QStringLiteral("super9"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = QStringLiteral("9");
        f.scriptSignIn(QStringLiteral("N0042"), QStringLiteral("s3cret!"));
        QVERIFY(user.ShowMain());
        const auto connection = user.SQLConnection();
        // The second sign-in: a refused try, then Cancel.
        f.box.expect(components::UserComponent::refusedMessage());
        f.host.onceModal<components::frmSignIn>([](components::frmSignIn* d) {
            d->txtEmployeeID->setText(QStringLiteral("S0009"));
            d->txtPassword->setText(QStringLiteral("wrong"));
            d->cmdOK->click();
            d->cmdCancel->click();
        });
        QVERIFY(!user.ShowMain());
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("N0042"));
        QCOMPARE(user.EmployeeName(), QStringLiteral("ANA CRUZ"));
        QCOMPARE(user.SQLConnection(), connection);
        // A second sign-in that succeeds describes the user who signed in last.
        f.scriptSignIn(QStringLiteral("S0009"), QStringLiteral("super9"));
        QVERIFY(user.ShowMain());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("S0009"));
    }

    void filesItCreatesAreReadableByTheirOwnerOnly()
    {
        QTemporaryDir dir;
        const QString programFolder = dir.path();
        const QString ini = QDir(programFolder).filePath(QStringLiteral("user-component.ini"));
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(ini, programFolder);
        f.scriptSignIn(QString(), QString());
        user.ShowMain();
        const auto ownerOnly = [](const QString& path) {
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            return QFileInfo::exists(path) && !(QFile::permissions(path) & others);
        };
        QVERIFY(ownerOnly(ini));
        const auto settings = components::UserSettings::load(ini, programFolder);
        QVERIFY(settings.embedded());
        QCOMPARE(settings.folder, QDir(programFolder).filePath(QStringLiteral("data")));
        QVERIFY(ownerOnly(settings.folder));
        for (const QString& name : {QStringLiteral("PATIENT_DATA.db"), QStringLiteral("PASSWORD.db"), QStringLiteral("REPORTS.db")})
            QVERIFY2(ownerOnly(QDir(settings.folder).filePath(name)), qPrintable(name));
        // A file the administrator wrote is left as it is.
        QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::ReadGroup);
        QVERIFY(components::UserSettings::createDefault(ini));
        QVERIFY(QFile::permissions(ini) & QFileDevice::ReadGroup);
    }

    void cancelGivesNotConnected()
    {
        Fixture f;
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        f.scriptSignIn(QString(), QString());
        user.ShowMain();
        QVERIFY(!user.Connected());
        QVERIFY(f.box.shown.isEmpty());
    }

    void passwordsAreKeptOnlyAsSaltedHashes()
    {
        Fixture f(true);
        for (const QString& table : {QStringLiteral("PASSWORD..tbpasswordmaster"), QStringLiteral("PASSWORD..tbDepartmentAccess")}) {
            const auto rs = f.db().openRecordset(QStringLiteral("select * from %1 where EmployeeID = 'N0001'").arg(table));
            QVERIFY(!rs.eof());
            for (const QString& field : rs.fieldNames())
                QVERIFY2(!rs.text(field).contains(QStringLiteral("nurse1")), qPrintable(field));
        }
        const auto all = f.db().openRecordset(QStringLiteral("select AccessCodeSalt from PASSWORD..tbDepartmentAccess"));
        QSet<QString> salts;
        for (const auto& row : all.rows())
            salts << row.value(0).toString();
        QCOMPARE(salts.size(), all.recordCount());   // every code has a salt of its own
        QVERIFY(hospitaldb::passwordHash(QStringLiteral("a"), "s1") != hospitaldb::passwordHash(QStringLiteral("a"), "s2"));
    }

    // The sign-in goes through the hospital's own access check, for the department it is for:
    // the demo employees sign in with their passwords, and a code for another station (the
    // second sign-in's "ON") does not sign anyone in.
    void signInIsTheDepartmentsAccessCheck_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::newRow("demo nurse") << "9" << "N0001" << "nurse1" << true;
        QTest::newRow("demo aide, who may not confirm for the station") << "9" << "N0004" << "nurse4" << true;
        QTest::newRow("another department") << "3" << "N0001" << "nurse1" << false;
        QTest::newRow("no department") << "" << "N0001" << "nurse1" << false;
        QTest::newRow("the station's confirmation code is not a sign-in") << "ON" << "N0004" << "nurse4" << false;
    }
    void signInIsTheDepartmentsAccessCheck()
    {
        QFETCH(QString, department);
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        Fixture f(true);
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = department;
        QCOMPARE(user.signIn(id, password).isEmpty(), connected);
        QCOMPARE(user.Connected(), connected);
        if (connected)
            QCOMPARE(user.EmployeeCode(), id);
    }

    // Every statement of the sign-in names only what the hospital's databases hold: objects of
    // sql/hospital-objects.txt, and of the employee master only the columns the hospital has.
    void signInNamesOnlyWhatTheHospitalHolds()
    {
        const QString logPath = qEnvironmentVariable("VELMOR_SQL_LOG");
        QVERIFY(!logPath.isEmpty());
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = QStringLiteral("9");
        user.setSignInDelay([](int) {});
        QVERIFY(!user.signIn(QStringLiteral("N0042"), QStringLiteral("wrong")).isEmpty());
        QVERIFY(!user.signIn(QStringLiteral("NOBODY"), QStringLiteral("s3cret!")).isEmpty());
        QVERIFY(user.signIn(QStringLiteral("N0042"), QStringLiteral("s3cret!")).isEmpty());

        QFile names(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("sql/hospital-objects.txt")));
        QVERIFY2(names.open(QIODevice::ReadOnly), qPrintable(names.fileName()));
        QSet<QString> held;
        for (const QByteArray& line : names.readAll().split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                held << QString::fromUtf8(line.trimmed()).toLower();
        // The employee master's columns that the hospital's own windows read.
        const QSet<QString> masterColumns{QStringLiteral("employeeid"), QStringLiteral("lastname"), QStringLiteral("firstname"),
                                          QStringLiteral("middlename")};
        // A key compared with text goes cast to varchar (the server's form of the statement).
        const QSet<QString> words{QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("and"),
                                  QStringLiteral("cast"), QStringLiteral("as"), QStringLiteral("varchar")};

        // What this program sent as the program's own: only the user component's statements.
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString program = testing::runningTest();
        static const QRegularExpression object(QStringLiteral("(\\w+)\\.(?:\\.|dbo\\.)(\\w+)"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z_]\\w*"));
        int statements = 0;
        bool checked = false;
        for (const QByteArray& raw : log.readAll().split('\n')) {
            const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char('\t'));
            // <program> <origin> <kind> <bound types> <text>
            if (fields.size() < 5 || fields[0] != program || fields[1] != QLatin1String("program"))
                continue;
            ++statements;
            QString text = fields.mid(4).join(QLatin1Char('\t'));
            if (fields[2] == QLatin1String("exec")) {
                // EXEC <procedure> ?, ?, ...
                text = text.section(QLatin1Char(' '), 1, 1);
                checked = checked || text.compare(QLatin1String("Clinical_Area..sp_Check_User_Department_Access"), Qt::CaseInsensitive) == 0;
            }
            QString rest = text;
            for (auto it = object.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString name = (m.captured(1) + QStringLiteral("..") + m.captured(2)).toLower();
                QVERIFY2(held.contains(name), qPrintable(name + QStringLiteral(" in ") + text));
                rest.replace(m.captured(0), QStringLiteral(" "));
            }
            if (fields[2] != QLatin1String("sql"))
                continue;
            for (auto it = word.globalMatch(rest); it.hasNext();) {
                const QString w = it.next().captured(0).toLower();
                QVERIFY2(words.contains(w) || masterColumns.contains(w), qPrintable(w + QStringLiteral(" in ") + text));
            }
        }
        QVERIFY(statements > 0);
        QVERIFY(checked);
    }

    // Every settings block the README shows, written into the settings file as the README writes
    // it (from README.md itself), is read as the README means it; a connection string and a
    // password keep their ';', '=', '#' and blanks.
    void readmeSettingsAreReadAsWritten_data()
    {
        QTest::addColumn<int>("block");         // the README's indented blocks of settings, in order
        QTest::addColumn<QString>("replace");   // text of the block to replace, with `with`
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("key");       // what the program reads
        QTest::addColumn<QString>("expected");
        const QString readmeLine = QStringLiteral("Driver=FreeTDS;Server=dbserver;Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;Database=CLINICAL_AREA;UID=velmor;PWD=...");
        const QString odbc17 = QStringLiteral("Driver={ODBC Driver 17 for SQL Server};Server=dbserver,1433;Database=CLINICAL_AREA;UID=velmor;PWD={s3;cr#t =x}}y}");
        QTest::newRow("embedded: backend") << 0 << "" << "" << "backend" << "Embedded";
        QTest::newRow("embedded: folder") << 0 << "" << "" << "folder" << "data";
        QTest::newRow("embedded: demo") << 0 << "" << "" << "demo" << "true";
        QTest::newRow("embedded, demo off") << 0 << "Demo=true" << "Demo=false" << "demo" << "false";
        QTest::newRow("server: backend") << 1 << "" << "" << "backend" << "SqlServer";
        QTest::newRow("server: the whole connection string") << 1 << "" << "" << "connection" << readmeLine;
        QTest::newRow("server: its server") << 1 << "" << "" << "server" << "dbserver";
        QTest::newRow("server: its login") << 1 << "" << "" << "uid" << "velmor";
        QTest::newRow("server: its database") << 1 << "" << "" << "database" << "CLINICAL_AREA";
        QTest::newRow("server: a driver with blanks, a password with ; # = and a brace") << 1 << readmeLine << odbc17
                                                                                         << "connection" << odbc17;
        QTest::newRow("server: that password") << 1 << readmeLine << odbc17 << "pwd" << "s3;cr#t =x}y";
        QTest::newRow("server: that driver") << 1 << readmeLine << odbc17 << "driver" << "ODBC Driver 17 for SQL Server";
        QTest::newRow("reports: login") << 2 << "" << "" << "reportsUser" << "reports_reader";
        QTest::newRow("reports: password") << 2 << "" << "" << "reportsPassword" << "...";
        QTest::newRow("reports: a password with ; and #") << 2 << "Password=..." << "Password=r3p ;rt#s" << "reportsPassword"
                                                          << "r3p ;rt#s";
        QTest::newRow("velmor.ini: the key before its comment") << 3 << "" << "" << "scrambleKey" << "...";
    }
    void readmeSettingsAreReadAsWritten()
    {
        QFETCH(int, block);
        QFETCH(QString, replace);
        QFETCH(QString, with);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFile readme(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("README.md")));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The indented blocks that hold a [section], from "Where the databases live" on.
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype from = text.indexOf(QStringLiteral("## Where the databases live"));
        QVERIFY(from >= 0);
        QStringList blocks;
        QString current;
        for (const QString& line : text.mid(from).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("    "))) {
                current += line.mid(4) + QLatin1Char('\n');
                continue;
            }
            if (current.trimmed().startsWith(QLatin1Char('[')))
                blocks << current;
            current.clear();
        }
        QVERIFY2(blocks.size() > block, qPrintable(blocks.join(QStringLiteral("----\n"))));
        QString written = blocks[block];
        if (!replace.isEmpty()) {
            QVERIFY2(written.contains(replace), qPrintable(written));
            written.replace(replace, with);
        }
        Fixture f;
        const QString programFolder = program::paths(*f.program).programFolder;
        const QString file = QDir(programFolder).filePath(written.startsWith(QLatin1String("[Validation]"))
                                                              ? QStringLiteral("velmor.ini") : QStringLiteral("user-component.ini"));
        QFile::remove(file);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written.toUtf8());
        out.close();
        const auto settings = components::UserSettings::load(file, programFolder);
        const auto keys = db::parseConnectionString(settings.connectionString);
        const QMap<QString, QString> read{
            {QStringLiteral("backend"), settings.backend},
            {QStringLiteral("folder"), QDir(programFolder).relativeFilePath(settings.folder)},
            {QStringLiteral("demo"), settings.demo ? QStringLiteral("true") : QStringLiteral("false")},
            {QStringLiteral("connection"), settings.effectiveConnectionString()},
            {QStringLiteral("server"), keys.value(QStringLiteral("server"))},
            {QStringLiteral("uid"), keys.value(QStringLiteral("uid"))},
            {QStringLiteral("pwd"), keys.value(QStringLiteral("pwd"))},
            {QStringLiteral("driver"), keys.value(QStringLiteral("driver"))},
            {QStringLiteral("database"), keys.value(QStringLiteral("database"))},
            {QStringLiteral("reportsUser"), settings.reportsUserId},
            {QStringLiteral("reportsPassword"), settings.reportsPassword},
            {QStringLiteral("scrambleKey"), program::settings::scrambleKey(*f.program)},
        };
        QVERIFY(read.contains(key));
        QCOMPARE(read.value(key), expected);
    }

    void settingsFileNamesTheBackend()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("u.ini"));
        auto defaults = components::UserSettings::load(ini, dir.path());
        QVERIFY(defaults.embedded());
        QCOMPARE(defaults.folder, QDir(dir.path()).filePath(QStringLiteral("data")));
        QVERIFY(defaults.effectiveConnectionString().startsWith(QStringLiteral("Provider=Embedded;Data Source=")));
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Backend"), QStringLiteral("SqlServer"));
        s.setValue(QStringLiteral("Database/ConnectionString"), QStringLiteral("Driver=FreeTDS;Server=db1;Database=CLINICAL_AREA"));
        s.sync();
        auto server = components::UserSettings::load(ini, dir.path());
        QVERIFY(!server.embedded());
        QCOMPARE(server.effectiveConnectionString(), QStringLiteral("Driver=FreeTDS;Server=db1;Database=CLINICAL_AREA"));
    }
};

QTEST_MAIN(TestUserComponent)
#include "tst_usercomponent.moc"
