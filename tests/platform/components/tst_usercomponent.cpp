// Sign-in through the user component's own dialog.
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/PasswordHash.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/ProgramValues.h"
#include "platform/db/ConnectionString.h"
#include "platform/security/ScrambleCode.h"
#include "platform/text/SettingsFile.h"
#include "support/Fixture.h"
#include "support/core/ReadmeSettings.h"
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

// m_logDir holds the statement log when the environment names none. It lives as long as the test
// object, so the log stays readable by every test.
class TestUserComponent : public QObject {
    Q_OBJECT
    QTemporaryDir m_logDir;

    // The text in UTF-16, with or without its byte-order mark.
    static QByteArray utf16(const QByteArray& utf8, bool mark, bool littleEndian)
    {
        // Writes each UTF-16 unit as two bytes, low byte first when littleEndian. With mark set,
        // the text starts with U+FEFF, the byte-order mark. For example, "A" gives 41 00
        // little-endian and 00 41 big-endian.
        QByteArray out;
        const QString text = (mark ? QStringLiteral("\uFEFF") : QString()) + QString::fromUtf8(utf8);
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            out.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return out;
    }
    // Runs `read` on the settings file `ini`: read as written where `problem` is empty, else refused
    // saying so.
    template <class Read> static void readOrRefused(const QString& ini, const QString& problem, Read read)
    {
        // A read that throws nothing passes only when no refusal was expected. A SettingsFileError
        // passes only when one was expected, and its message must be the full refusal naming this
        // file and problem. Any other exception is not caught here.
        try {
            read();
            QVERIFY2(problem.isEmpty(), "read, not refused");
        } catch (const text::SettingsFileError& e) {
            QVERIFY2(!problem.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), refusal(ini, problem));
        }
    }
    // How the program refuses a settings file it cannot read as written.
    static QString refusal(const QString& file, const QString& problem)
    {
        // arg with two arguments fills %1 and %2 in one pass, so a % inside the file's path or the
        // problem is not itself replaced.
        return QStringLiteral("The settings file %1 cannot be used: %2.\nThe program has changed nothing. Ask the system "
                              "administrator to correct the file, then start the program again.")
            .arg(file, problem);
    }
private slots:
    void initTestCase()
    {
        // The statement log that signInNamesOnlyWhatTheHospitalHolds reads (CTest names the
        // suite's; a run on its own keeps one here).
        if (qEnvironmentVariableIsEmpty("VELMOR_SQL_LOG"))
            qputenv("VELMOR_SQL_LOG", QFile::encodeName(m_logDir.filePath(QStringLiteral("statements.log"))));
    }
    // id and password are given as typed; connected and the message-box text are what is expected,
    // the text being empty where no box is shown.
    void signIn_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password") << "N0042" << "s3cret!" << true << "";
        // The ID is matched trimmed and in upper case.
        QTest::newRow("id typed in lower case with blanks") << " n0042 " << "s3cret!" << true << "";
        // An unknown ID and a wrong password read alike: the dialog does not tell which IDs exist.
        QTest::newRow("wrong password") << "N0042" << "S3CRET!" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("empty password") << "N0042" << "" << false << "The employee ID or the password is incorrect.";
        QTest::newRow("unknown id") << "X9999" << "s3cret!" << false << "The employee ID or the password is incorrect.";
        // An ID holding markup gets the same plain refusal; the message does not repeat the ID.
        QTest::newRow("unknown id in markup") << "<h1>BIG</h1><hr>" << "x" << false << "The employee ID or the password is incorrect.";
        // An empty ID gets its own request instead of the refusal.
        QTest::newRow("no id") << "" << "s3cret!" << false << "Please enter your employee ID.";
    }
    void signIn()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        QFETCH(QString, message);
        Fixture f;
        // The employee is added with a password, a last name and a first name; EmployeeName is
        // later expected with the first name before the last.
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        // The department whose access check the sign-in goes through, as
        // signInIsTheDepartmentsAccessCheck shows.
        user.PasswordDeptCode = QStringLiteral("9");
        // The user types once; a refusal leaves the dialog open, and then the user cancels.
        if (!message.isEmpty())
            f.box.expect(message);
        // The script runs when ShowMain opens the dialog. The password field must hide its text;
        // then the ID and password are typed and OK is clicked.
        f.host.onceModal<components::frmSignIn>([&](components::frmSignIn* d) {
            QVERIFY(d->txtPassword->echoMode() == QLineEdit::Password);
            d->txtEmployeeID->setText(id);
            d->txtPassword->setText(password);
            d->cmdOK->click();
            // A dialog still open means the try was refused; its password field must then be empty
            // before Cancel closes it.
            if (d->isVisible()) {
                QVERIFY(d->txtPassword->text().isEmpty());
                d->cmdCancel->click();
            }
        });
        user.ShowMain();
        QCOMPARE(user.Connected(), connected);
        // lastText is empty when no message was shown, which is what a successful sign-in expects.
        QCOMPARE(f.box.lastText(), message);
        if (connected) {
            QCOMPARE(user.EmployeeCode(), QStringLiteral("N0042"));
            QCOMPARE(user.EmployeeName(), QStringLiteral("ANA CRUZ"));
            QVERIFY(user.SQLConnection());
            // The fixture's databases are the embedded ones, which the component names EMBEDDED.
            QCOMPARE(user.ServerName(), QStringLiteral("EMBEDDED"));
        }
    }

    void refusalsInARowWaitLongerFromTheFifth_data()
    {
        QTest::addColumn<QStringList>("tries");     // "ok" signs in; anything else is a refused password
        QTest::addColumn<QList<int>>("waits");      // milliseconds waited, in order
        // The fifth refusal waits 1000 ms and each refusal after it doubles the wait: 2000 at the
        // sixth and 4000 at the seventh.
        QTest::newRow("four refusals: no wait") << QStringList{"x", "x", "x", "x"} << QList<int>{};
        QTest::newRow("fifth and later wait, growing")
            << QStringList{"x", "x", "x", "x", "x", "x", "x"} << QList<int>{1000, 2000, 4000};
        QTest::newRow("a sign-in starts the count again")
            << QStringList{"x", "x", "x", "x", "x", "ok", "x", "x", "x", "x", "x"} << QList<int>{1000, 1000};
        // Fourteen refusals give ten waits: 1000, 2000, 4000, 8000 and 16000, then 32000 held at
        // 30000 for the sixth wait through the tenth.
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
        // The recorder replaces the real wait, so the test never sleeps and can compare each wait
        // that was asked for.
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
        // The first sign-in is scripted and must succeed.
        f.scriptSignIn(QStringLiteral("N0042"), QStringLiteral("s3cret!"));
        QVERIFY(user.ShowMain());
        // Kept to show that the cancelled second sign-in leaves the first user's connection in
        // place.
        const auto connection = user.SQLConnection();
        // The second sign-in: a refused try, then Cancel.
        f.box.expect(components::UserComponent::refusedMessage());
        f.host.onceModal<components::frmSignIn>([](components::frmSignIn* d) {
            d->txtEmployeeID->setText(QStringLiteral("S0009"));
            d->txtPassword->setText(QStringLiteral("wrong"));
            d->cmdOK->click();
            // A refused OK keeps the dialog open, so Cancel can still be clicked.
            d->cmdCancel->click();
        });
        // ShowMain reports the cancelled sign-in as false, yet the first user stays signed in with
        // the same name and connection.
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
        // A fresh folder, so every file checked below is one the component creates itself.
        QTemporaryDir dir;
        const QString programFolder = dir.path();
        const QString ini = QDir(programFolder).filePath(QStringLiteral("user-component.ini"));
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(ini, programFolder);
        // An empty ID and password cancel the sign-in, as cancelGivesNotConnected shows. The
        // settings file and the embedded databases exist afterwards all the same.
        f.scriptSignIn(QString(), QString());
        user.ShowMain();
        // A path passes only if it exists and has no group or other permission bit set, so a file
        // that was never created fails too.
        const auto ownerOnly = [](const QString& path) {
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            return QFileInfo::exists(path) && !(QFile::permissions(path) & others);
        };
        QVERIFY(ownerOnly(ini));
        const auto settings = components::UserSettings::load(ini, programFolder);
        QVERIFY(settings.embedded());
        // With no folder written, the embedded databases go into data under the program folder.
        QCOMPARE(settings.folder, QDir(programFolder).filePath(QStringLiteral("data")));
        QVERIFY(ownerOnly(settings.folder));
        for (const QString& name : {QStringLiteral("PATIENT_DATA.db"), QStringLiteral("PASSWORD.db"), QStringLiteral("REPORTS.db")})
            QVERIFY2(ownerOnly(QDir(settings.folder).filePath(name)), qPrintable(name));
        // A file the administrator wrote is left as it is.
        QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::ReadGroup);
        // createDefault on a file that is already there returns true and keeps the group-read bit
        // added just above.
        QVERIFY(components::UserSettings::createDefault(ini));
        QVERIFY(QFile::permissions(ini) & QFileDevice::ReadGroup);
    }

    void cancelGivesNotConnected()
    {
        Fixture f;
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        // Empty answers cancel the dialog, and no message box of any kind is shown.
        f.scriptSignIn(QString(), QString());
        user.ShowMain();
        QVERIFY(!user.Connected());
        QVERIFY(f.box.shown.isEmpty());
    }

    void passwordsAreKeptOnlyAsSaltedHashes()
    {
        // Built with true, so the demo employees, N0001 among them, are in the tables.
        Fixture f(true);
        // Every column of the employee's rows in both tables is searched for the demo password as
        // plain text.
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
        // The same password under two salts gives two different hashes.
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
        // Each row gives a department code, the credentials, and whether the sign-in must connect.
        QTest::newRow("demo nurse") << "9" << "N0001" << "nurse1" << true;
        // Signing in is not the station's confirmation: this employee signs in to department 9 all
        // the same.
        QTest::newRow("demo aide, who may not confirm for the station") << "9" << "N0004" << "nurse4" << true;
        QTest::newRow("another department") << "3" << "N0001" << "nurse1" << false;
        // An empty department signs nobody in, even with the right password.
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
        // signIn answers an empty text on success and the refusal's text otherwise.
        QCOMPARE(user.signIn(id, password).isEmpty(), connected);
        QCOMPARE(user.Connected(), connected);
        if (connected)
            QCOMPARE(user.EmployeeCode(), id);
    }

    // Every statement of the sign-in names only what the hospital's databases hold: objects of
    // sql/hospital-objects.txt, and of the employee master only the columns the hospital has.
    void signInNamesOnlyWhatTheHospitalHolds()
    {
        // Set by CTest or by initTestCase; each statement sent is logged there as one line, which
        // the loop below parses.
        const QString logPath = qEnvironmentVariable("VELMOR_SQL_LOG");
        QVERIFY(!logPath.isEmpty());
        Fixture f;
        f.addEmployee(QStringLiteral("N0042"), QStringLiteral("s3cret!"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
        user.PasswordDeptCode = QStringLiteral("9");
        // A no-op wait keeps the refused tries from slowing the test.
        user.setSignInDelay([](int) {});
        // A wrong password, an unknown ID and a right one, so the statements of every path of the
        // sign-in reach the log.
        QVERIFY(!user.signIn(QStringLiteral("N0042"), QStringLiteral("wrong")).isEmpty());
        QVERIFY(!user.signIn(QStringLiteral("NOBODY"), QStringLiteral("s3cret!")).isEmpty());
        QVERIFY(user.signIn(QStringLiteral("N0042"), QStringLiteral("s3cret!")).isEmpty());

        // VELMOR_SOURCE_DIR locates the list of the hospital's objects in the source tree.
        QFile names(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("sql/hospital-objects.txt")));
        QVERIFY2(names.open(QIODevice::ReadOnly), qPrintable(names.fileName()));
        QSet<QString> held;
        // Each line that is not blank and not a # comment names one object, kept in lower case as
        // database..object.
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
        // Only lines written by this test program are checked, since the log may hold lines from
        // other suites.
        const QString program = testing::runningTest();
        // object matches both db..name and db.dbo.name and brings each to db..name; for example,
        // PASSWORD.dbo.tbpasswordmaster becomes password..tbpasswordmaster.
        static const QRegularExpression object(QStringLiteral("(\\w+)\\.(?:\\.|dbo\\.)(\\w+)"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z_]\\w*"));
        int statements = 0;
        bool checked = false;
        // Fields are split on tabs, and the text, which may hold tabs itself, is rejoined from the
        // fifth field on.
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
                // Each object name is blanked out of rest, so the word check sees only what is
                // left.
                rest.replace(m.captured(0), QStringLiteral(" "));
            }
            // Other kinds of statement stop after the object check; plain SQL also has each
            // remaining word checked.
            if (fields[2] != QLatin1String("sql"))
                continue;
            for (auto it = word.globalMatch(rest); it.hasNext();) {
                const QString w = it.next().captured(0).toLower();
                // Every other word must be one of the keywords listed above or a column of the
                // employee master.
                QVERIFY2(words.contains(w) || masterColumns.contains(w), qPrintable(w + QStringLiteral(" in ") + text));
            }
        }
        // The log must hold statements from this program, and the access-check procedure must be
        // among them; otherwise the checks above proved nothing.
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
        // The connection string as the README shows it, password included as written there.
        const QString readmeLine = QStringLiteral("Driver=FreeTDS;Server=dbserver;Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;Database=CLINICAL_AREA;UID=velmor;PWD=...");
        // Inside braces "}}" stands for one "}", so the pwd row expects the braces' content with
        // the doubled } read as one, keeping its ;, # and blank.
        const QString odbc17 = QStringLiteral("Driver={ODBC Driver 17 for SQL Server};Server=dbserver,1433;Database=CLINICAL_AREA;UID=velmor;PWD={s3;cr#t =x}}y}");
        QTest::newRow("embedded: backend") << 0 << "" << "" << "backend" << "Embedded";
        QTest::newRow("embedded: folder") << 0 << "" << "" << "folder" << "data";
        QTest::newRow("embedded: demo") << 0 << "" << "" << "demo" << "true";
        // The replace and with columns edit the README's block before it is written; here they
        // turn its demo off.
        QTest::newRow("embedded, demo off") << 0 << "Demo=true" << "Demo=false" << "demo" << "false";
        QTest::newRow("server: backend") << 1 << "" << "" << "backend" << "SqlServer";
        QTest::newRow("server: the whole connection string") << 1 << "" << "" << "connection" << readmeLine;
        QTest::newRow("server: its server") << 1 << "" << "" << "server" << "dbserver";
        QTest::newRow("server: its login") << 1 << "" << "" << "uid" << "velmor";
        QTest::newRow("server: its database") << 1 << "" << "" << "database" << "CLINICAL_AREA";
        // The README's line is swapped for one with a braced driver name and a braced password,
        // and the whole string must come back unchanged.
        QTest::newRow("server: a driver with blanks, a password with ; # = and a brace") << 1 << readmeLine << odbc17
                                                                                         << "connection" << odbc17;
        QTest::newRow("server: that password") << 1 << readmeLine << odbc17 << "pwd" << "s3;cr#t =x}y";
        QTest::newRow("server: that driver") << 1 << readmeLine << odbc17 << "driver" << "ODBC Driver 17 for SQL Server";
        QTest::newRow("reports: login") << 2 << "" << "" << "reportsUser" << "reports_reader";
        QTest::newRow("reports: password") << 2 << "" << "" << "reportsPassword" << "...";
        QTest::newRow("reports: a password with ; and #") << 2 << "Password=..." << "Password=r3p ;rt#s" << "reportsPassword"
                                                          << "r3p ;rt#s";
        // The scramble key is read without the comment that follows it on the README's line.
        QTest::newRow("velmor.ini: the key before its comment") << 3 << "" << "" << "scrambleKey" << "...";
    }
    void readmeSettingsAreReadAsWritten()
    {
        QFETCH(int, block);
        QFETCH(QString, replace);
        QFETCH(QString, with);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The blocks come from README.md itself, so any change to the README is checked here.
        const QStringList blocks = testing::readmeSettingsBlocks();
        // On failure, the message lists every block found, separated by ----.
        QVERIFY2(blocks.size() > block, qPrintable(blocks.join(QStringLiteral("----\n"))));
        QString written = blocks[block];
        // The reports' login is named in the same file as the databases.
        if (written.startsWith(QLatin1String("[Reports]")))
            written = blocks[0] + written;
        if (!replace.isEmpty()) {
            // The text to replace must be in the block, so a README that drops it fails the row
            // instead of passing unedited.
            QVERIFY2(written.contains(replace), qPrintable(written));
            written.replace(replace, with);
        }
        Fixture f;
        const QString programFolder = program::paths(*f.program).programFolder;
        // A [Validation] block is written to the program's own velmor.ini; every other block goes
        // to the user component's file.
        const QString file = QDir(programFolder).filePath(written.startsWith(QLatin1String("[Validation]"))
                                                              ? QStringLiteral("velmor.ini") : QStringLiteral("user-component.ini"));
        QFile::remove(file);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written.toUtf8());
        out.close();
        // load reads the user settings file under the program folder, while the program's key is
        // read through scrambleKey below.
        const auto settings = components::UserSettings::load(program::paths(*f.program).userSettingsFile, programFolder);
        const auto keys = db::parseConnectionString(settings.connectionString);
        // Maps every value the program reads to the key column's names. The folder is made
        // relative, so the README's data compares as written.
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
        // A key in the data that the map lacks fails here instead of being compared with an empty
        // value.
        QVERIFY(read.contains(key));
        QCOMPARE(read.value(key), expected);
    }

    // A settings file is read as written (UTF-8 with or without its mark, UTF-16 with its mark,
    // any line ends), or refused with a message that names the file and the line and never shows
    // a value; a file that is there is never taken for the demo.
    void settingsFilesAreReadAsWrittenOrRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("read");      // backend | folder | demo | connection string | reports' login | password
        QTest::addColumn<QString>("problem");   // what a refusal says, after the file's name
        // A server file with Windows line ends and a braced password that holds a ;.
        const QByteArray server = "[Database]\r\nBackend=SqlServer\r\nConnectionString=Driver=FreeTDS;Server=db1;UID=velmor;PWD={p;w}\r\n";
        // The expected form joins backend, folder, demo, connection string, and the reports' login
        // and password with " | ". Here the folder falls back to data and the reports' fields stay
        // empty.
        const QString serverRead = QStringLiteral("SqlServer | data | no demo | Driver=FreeTDS;Server=db1;UID=velmor;PWD={p;w} |  | ");
        const QByteArray embedded = "[Database]\nBackend=Embedded\nFolder=named\n";
        // The wording that every refusal of a Demo value ends with.
        const QString truths = QStringLiteral("true or false (also yes or no, on or off, 1 or 0)");
        QTest::newRow("UTF-8") << server << serverRead << "";
        // The three bytes are UTF-8's byte-order mark, which is skipped.
        QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + server << serverRead << "";
        // UTF-16 with its mark, little-endian here and big-endian below; both must read like the
        // UTF-8 file.
        QTest::newRow("UTF-16 with its mark (a Windows editor's Unicode)") << utf16(server, true, true) << serverRead << "";
        QTest::newRow("UTF-16, big-endian, with its mark") << utf16(server, true, false) << serverRead << "";
        QTest::newRow("CR-only line ends") << QByteArray(server).replace("\r\n", "\r") << serverRead << "";
        QTest::newRow("LF line ends, none after the last") << QByteArray(server).replace("\r\n", "\n").chopped(1) << serverRead << "";
        // Each accepted spelling of true, then of false, in mixed case, on an embedded file whose
        // folder is named.
        for (const char* yes : {"true", "Yes", "ON", "1"})
            QTest::newRow(qPrintable(QStringLiteral("Demo=%1").arg(QLatin1String(yes))))
                << embedded + "Demo=" + yes << "Embedded | named | demo |  |  | " << "";
        for (const char* no : {"false", "no", "Off", "0"})
            QTest::newRow(qPrintable(QStringLiteral("Demo=%1").arg(QLatin1String(no))))
                << embedded + "Demo=" + no << "Embedded | named | no demo |  |  | " << "";
        QTest::newRow("no Demo line: no demo") << embedded << "Embedded | named | no demo |  |  | " << "";
        // The backend in lower case, with a comment after it, still reads as Embedded; with no
        // Folder line the folder is data.
        QTest::newRow("no Folder line: data") << QByteArray("[Database]\nBackend=embedded ; the stand-in\n")
                                              << "Embedded | data | no demo |  |  | " << "";
        // Unlike the backend's comment above, a password keeps its #, its blank, its ; and what
        // follows them.
        QTest::newRow("letters beyond ASCII in UTF-8") << QByteArray("[Database]\nBackend=Embedded\nFolder=/srv/caf\xC3\xA9\n[Reports]\nUserId=r\nPassword=Pe\xC3\xB1" "a#1 ;x\n")
                                                       << "Embedded | /srv/café | no demo |  | r | Peña#1 ;x" << "";
        // Quotes around a value, as QSettings writes it, are taken off.
        QTest::newRow("values in quotes, as Qt writes them")
            << QByteArray("[Database]\nBackend=SqlServer\nConnectionString=\"Driver=FreeTDS;Server=db1\"\n")
            << "SqlServer | data | no demo | Driver=FreeTDS;Server=db1 |  | " << "";
        QTest::newRow("a comment after a heading and on a line") << QByteArray("; where\n[Database] ; the databases\n# note\nBackend=Embedded\n")
                                                                 << "Embedded | data | no demo |  |  | " << "";

        // Without its mark, UTF-16 is read as UTF-8 and refused at the first line.
        QTest::newRow("UTF-16 without its mark") << utf16(server, false, true) << ""
                                                 << "line 1 holds bytes that are not UTF-8 text (save the file as UTF-8)";
        // A byte that is not UTF-8 is refused by line number, and the refusal never quotes the
        // value.
        QTest::newRow("a Latin-1 letter in the folder") << QByteArray("[Database]\nBackend=Embedded\nFolder=/srv/caf\xE9\n") << ""
                                                        << "line 3 holds bytes that are not UTF-8 text (save the file as UTF-8)";
        QTest::newRow("a Latin-1 letter in a password") << QByteArray("[Database]\nBackend=Embedded\n[Reports]\nUserId=r\nPassword=Pe\xF1" "a#1\n")
                                                        << "" << "line 5 holds bytes that are not UTF-8 text (save the file as UTF-8)";
        QTest::newRow("a letter cut short by the line's end") << QByteArray("[Database]\nBackend=Embedded\nFolder=caf\xC3\nDemo=no\n") << ""
                                                              << "line 3 holds bytes that are not UTF-8 text (save the file as UTF-8)";
        QTest::newRow("a UTF-16 file that breaks a pair") << utf16("[Database]\r\nBackend=Embedded\r\n", true, true) + QByteArray("\x00\xD8\x41\x00", 4)
                                                          << "" << "line 3 holds bytes that are not UTF-16 text (save the file as UTF-8)";
        QTest::newRow("a line without =") << embedded + "Demo false\n" << ""
                                          << "line 4 is not a setting (Key=Value), a section or a comment";
        // A value outside the accepted spellings, or no value at all, is refused with the
        // spellings Demo takes.
        QTest::newRow("Demo=maybe") << embedded + "Demo=maybe\n" << "" << "line 4 sets Demo, which takes " + truths;
        QTest::newRow("Demo with no value") << embedded + "Demo=\n" << "" << "line 4 sets Demo, which takes " + truths;
        // A value that is only a comment counts as no backend.
        QTest::newRow("a backend of comment only") << QByteArray("[Database]\nBackend= ; none given\n") << ""
                                                   << "line 2 sets Backend, which takes Embedded or SqlServer";
        // "Sql Server" with a blank is not SqlServer.
        QTest::newRow("an unknown backend") << QByteArray("[Database]\nBackend=Sql Server\n") << ""
                                            << "line 2 sets Backend, which takes Embedded or SqlServer";
        QTest::newRow("an unknown key in [Database]") << QByteArray("[Database]\nBackend=SqlServer\nServer=db1\n") << ""
                                                      << "line 3 sets Server, which is not a setting of [Database]";
        QTest::newRow("an unknown key in [Reports]") << embedded + "[Reports]\nLogin=r\n" << ""
                                                     << "line 5 sets Login, which is not a setting of [Reports]";
        // A misspelt section is refused where it starts instead of its keys being ignored.
        QTest::newRow("an unknown section") << QByteArray("[Databases]\nBackend=Embedded\n") << ""
                                            << "line 1 starts the section [Databases], which the program does not read";
        QTest::newRow("a heading not closed") << QByteArray("[Database\nBackend=Embedded\n") << ""
                                              << "line 1 is not a section heading such as [Database]";
        // A key before any heading is refused, even when the same key follows in its section.
        QTest::newRow("a key outside any section") << QByteArray("Backend=Embedded\n[Database]\nBackend=Embedded\n") << ""
                                                   << "line 1 sets Backend outside any section";
        QTest::newRow("a key set twice") << QByteArray("[Database]\nBackend=SqlServer\nFolder=data\nbackend=Embedded\n") << ""
                                         << "lines 2 and 4 both set Backend in [Database]";
        const QString noBackend = QStringLiteral("it does not say which databases to use (its [Database] section needs the line "
                                                 "Backend=Embedded or Backend=SqlServer)");
        // No Backend line, a file with only a [Reports] section, and an empty file all get the
        // same refusal, since none of them says which databases to use.
        QTest::newRow("no Backend") << QByteArray("[Database]\nFolder=data\nDemo=true\n") << "" << noBackend;
        QTest::newRow("the reports' login alone") << QByteArray("[Reports]\nUserId=r\nPassword=p\n") << "" << noBackend;
        QTest::newRow("an empty file") << QByteArray() << "" << noBackend;
        // An empty ConnectionString counts as none, and the refusal points to the Backend line
        // that needs it.
        QTest::newRow("SqlServer without a connection string") << QByteArray("[Database]\nBackend=SqlServer\nConnectionString=\n") << ""
                                                               << "line 2 sets Backend=SqlServer, and no line sets its ConnectionString";
        // A folder of only blanks and a comment names no folder.
        QTest::newRow("a folder with no name") << QByteArray("[Database]\nBackend=Embedded\nFolder=  ; none\n") << ""
                                               << "line 3 sets Folder, and names no folder";

        // A connection string and the reports' login are read as the driver they reach reads them, or refused.
        const QByteArray freeTds = "[Database]\nBackend=SqlServer\nConnectionString=Driver=FreeTDS;Server=db1;";
        const QByteArray odbc17 = "[Database]\nBackend=SqlServer\nConnectionString=Driver={ODBC Driver 17 for SQL Server};Server=db1;";
        const QByteArray nowhere = "[Database]\nBackend=SqlServer\nConnectionString=DSN=velmor_nowhere;";
        const QString unknownDriver = QStringLiteral("no odbc.ini names the data source that DSN names");
        QTest::newRow("a blank beside the = of a key") << freeTds + "UID = velmor;PWD=p\n" << ""
                                                       << "line 3 sets ConnectionString, and a blank stands beside the = of UID (write "
                                                          "UID= and the value with no blank between)";
        // Blanks beside the = of the Driver, the Server or the DSN too: the first blank is told, not what Qt's
        // ODBC layer would make of a string in which "Driver=" and "Server=" are not written.
        const QByteArray sqlServer = "[Database]\nBackend=SqlServer\nConnectionString=";
        const QString blankBeside = QStringLiteral("line 3 sets ConnectionString, and a blank stands beside the = of %1 (write %1= and "
                                                   "the value with no blank between)");
        // With blanks beside every =, only the first, at Driver, is named.
        QTest::newRow("blanks beside every =") << sqlServer + "Driver = FreeTDS ; Server = h ; UID = u ; PWD = {a;b}\n" << ""
                                               << blankBeside.arg(QStringLiteral("Driver"));
        QTest::newRow("a blank before the = of Driver and Server") << sqlServer + "Driver =FreeTDS;Server =db1;UID=velmor;PWD=p\n" << ""
                                                                   << blankBeside.arg(QStringLiteral("Driver"));
        QTest::newRow("a blank before the = of the Server alone") << sqlServer + "Server =db1;UID=velmor;PWD=p\n" << ""
                                                                  << blankBeside.arg(QStringLiteral("Server"));
        // The first blank in the string's order is named, here UID's, even though Driver and
        // Server follow with blanks.
        QTest::newRow("the login's blank told first") << sqlServer + "UID = velmor;PWD=p;Driver = FreeTDS;Server = db1\n" << ""
                                                      << blankBeside.arg(QStringLiteral("UID"));
        QTest::newRow("blanks beside the = of DSN") << sqlServer + "DSN = velmor_nowhere;UID=velmor;PWD=p\n" << ""
                                                    << blankBeside.arg(QStringLiteral("DSN"));
        QTest::newRow("a blank between = and {") << freeTds + "UID=velmor;PWD= {p;w}\n" << ""
                                                 << "line 3 sets ConnectionString, and a blank stands beside the = of PWD (write "
                                                    "PWD= and the value with no blank between)";
        // PWD=p;w leaves w as an attribute with no =, which is refused.
        QTest::newRow("a password cut by a ; outside braces") << freeTds + "UID=velmor;PWD=p;w\n" << ""
                                                              << "line 3 sets ConnectionString, and a ; ends the value of PWD, and "
                                                                 "what follows it is no key=value (a value that holds ; is put in braces)";
        // FreeTDS ends a braced value at the first } followed by ;, so {p};w} would leave ;w}
        // behind, and the string is refused.
        QTest::newRow("a password cut by }; inside FreeTDS's braces")
            << freeTds + "UID=velmor;PWD={p};w}\n" << ""
            << "line 3 sets ConnectionString, and the value of PWD in braces ends at the first } that a ; follows, and what follows "
               "it is no key=value (the FreeTDS driver cannot be given a value that holds } followed by ;)";
        // ODBC 17 takes }} inside braces as one }, so the same password written with a doubled }
        // is accepted as written.
        QTest::newRow("}; inside ODBC 17's braces, written }};") << odbc17 + "UID=velmor;PWD={p}};w}\n"
                                                                << "SqlServer | data | no demo | Driver={ODBC Driver 17 for SQL Server};"
                                                                   "Server=db1;UID=velmor;PWD={p}};w} |  | "
                                                                << "";
        // With FreeTDS, PWD={p} ends at the first };, leaving "w=x} " as the fifth attribute after
        // Driver, Server, UID and PWD. Its value ends in a blank, and it is named by its place.
        QTest::newRow("an unknown key cut short, named by its place") << freeTds + "UID=velmor;PWD={p};w=x} ;APP=a\n" << ""
                                                                      << "line 3 sets ConnectionString, and the value of its attribute "
                                                                         "5 ends in a blank before its ; (a value that must end in one "
                                                                         "is put in braces)";
        // A data source with its login, whose password holds no }, is accepted even though no
        // odbc.ini names it.
        QTest::newRow("a data source with its login") << QByteArray("[Database]\nBackend=SqlServer\nConnectionString=DSN=velmor_nowhere;"
                                                                    "UID=velmor;PWD={p;w}\n")
                                                      << "SqlServer | data | no demo | DSN=velmor_nowhere;UID=velmor;PWD={p;w} |  | " << "";
        // The driver behind the DSN cannot be found, so a } inside braces, which drivers end at
        // different places, is refused.
        QTest::newRow("a } in braces where the data source's driver is not found")
            << nowhere + "UID=velmor;PWD={p}w}\n" << ""
            << "line 3 sets ConnectionString, and the value of PWD holds a } inside its braces, and which driver reads it cannot be "
               "told (" + unknownDriver + "), while drivers end such a value at different places";
        // A DSN written after another key is refused, since Qt's ODBC layer would put DSN= before
        // the whole string.
        QTest::newRow("a data source named after another key") << QByteArray("[Database]\nBackend=SqlServer\nConnectionString=UID=velmor;"
                                                                             "DSN=velmor_nowhere\n")
                                                               << ""
                                                               << "line 3 sets ConnectionString, and it names no Driver and no Server "
                                                                  "and does not begin with DSN=: Qt's ODBC layer would put DSN= before "
                                                                  "it, and the driver would be handed another string (write DSN=... first)";
        // .DSN in the password is caught whatever its case, as the refusal's .dsn shows.
        QTest::newRow(".dsn in a password") << freeTds + "UID=velmor;PWD=p.DSN\n" << ""
                                            << "line 3 sets ConnectionString, and it holds .dsn, which Qt's ODBC layer takes for the "
                                               "name of a file data source: the driver would be handed another string";
        // The reports' password goes into a connection string for the same driver, so FreeTDS
        // refuses its }; while ODBC 17, below, accepts it as written.
        QTest::newRow("the reports' password with }; for FreeTDS") << freeTds + "UID=velmor;PWD=p\n[Reports]\nUserId=r\nPassword=p};w\n"
                                                                   << ""
                                                                   << "line 6 sets the reports' Password, and the FreeTDS driver cannot "
                                                                      "be given a value that holds } followed by ;";
        QTest::newRow("the reports' password with }; for ODBC 17") << odbc17 + "UID=velmor;PWD=p\n[Reports]\nUserId=r\nPassword=p};w\n"
                                                                   << "SqlServer | data | no demo | Driver={ODBC Driver 17 for SQL Server};"
                                                                      "Server=db1;UID=velmor;PWD=p | r | p};w"
                                                                   << "";
        QTest::newRow("the reports' password with } where the data source's driver is not found")
            << nowhere + "UID=velmor;PWD=p\n[Reports]\nUserId=r\nPassword=p}w\n" << ""
            << "line 6 sets the reports' Password, and it holds a }, which drivers read differently in braces, and which driver reads "
               "it cannot be told (" + unknownDriver + ")";
        QTest::newRow("the reports' password with .dsn") << freeTds + "UID=velmor;PWD=p\n[Reports]\nUserId=r\nPassword=p.dsn\n" << ""
                                                         << "lines 5 and 6 set the reports' login, and the connection string written with "
                                                            "it cannot be read as written: it holds .dsn, which Qt's ODBC layer takes for "
                                                            "the name of a file data source: the driver would be handed another string";
        // With the embedded backend no connection string is built from the reports' login, so its
        // }; is accepted.
        QTest::newRow("the reports' login with an embedded backend is not written") << QByteArray("[Database]\nBackend=Embedded\n[Reports]\n"
                                                                                                  "UserId=r\nPassword=p};w\n")
                                                                                    << "Embedded | data | no demo |  | r | p};w" << "";
    }
    void settingsFilesAreReadAsWrittenOrRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, read);
        QFETCH(QString, problem);
        // Each row writes its bytes, unchanged, into a file in its own temporary folder.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("user-component.ini"));
        QFile out(ini);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        // The read column is checked inside the lambda, so a file that loads but reads otherwise
        // fails there, while a refusal is judged by readOrRefused.
        readOrRefused(ini, problem, [&] {
            const auto s = components::UserSettings::load(ini, dir.path());
            // A folder inside the temporary folder is made relative, so data and named compare as
            // written; a folder outside it, such as /srv/café, stays absolute.
            const QString folder = s.folder.startsWith(dir.path() + QLatin1Char('/')) ? QDir(dir.path()).relativeFilePath(s.folder) : s.folder;
            // The read values are joined with " | " in the order the read column lists them.
            QCOMPARE(QStringList({s.backend, folder, s.demo ? QStringLiteral("demo") : QStringLiteral("no demo"), s.connectionString,
                                  s.reportsUserId, s.reportsPassword})
                         .join(QStringLiteral(" | ")),
                     read);
        });
    }

    // The program's own settings file: the key as written, the standard key without the file or
    // the line, and a file it cannot read refused as the user component's is.
    void theProgramsOwnSettingsAreReadAsWrittenOrRefused_data()
    {
        QTest::addColumn<QByteArray>("file");   // "none": no file
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("problem");
        // With no file, or with no key in it, the standard key is used.
        QTest::newRow("no file") << QByteArray("none") << security::defaultScrambleKey() << "";
        QTest::newRow("no key") << QByteArray("[Validation]\n") << security::defaultScrambleKey() << "";
        // The key is read without the comment after it, and the CRLF line ends are read as line
        // ends.
        QTest::newRow("a key and a comment") << QByteArray("[Validation]\r\nScrambleKey=K3Y#1 ; the server's\r\n") << "K3Y#1" << "";
        QTest::newRow("a Latin-1 letter") << QByteArray("[Validation]\nScrambleKey=PE\xD1" "A\n") << ""
                                          << "line 2 holds bytes that are not UTF-8 text (save the file as UTF-8)";
        QTest::newRow("an unknown key") << QByteArray("[Validation]\nScrambleKy=K\n") << ""
                                        << "line 2 sets ScrambleKy, which is not a setting of [Validation]";
        QTest::newRow("a line without =") << QByteArray("[Validation]\nScrambleKey K\n") << ""
                                          << "line 2 is not a setting (Key=Value), a section or a comment";
    }
    void theProgramsOwnSettingsAreReadAsWrittenOrRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, problem);
        Fixture f;
        const QString ini = program::settings::settingsFile(*f.program);
        // "none" leaves the file unwritten; the QFile's scope closes a written file before it is
        // read.
        if (file != "none") {
            QFile out(ini);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // The same readOrRefused check as for the user component's file, so a refusal here must
        // take the same message form.
        readOrRefused(ini, problem, [&] { QCOMPARE(program::settings::scrambleKey(*f.program), key); });
    }

    void settingsFileNamesTheBackend()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("u.ini"));
        // A missing file reads as the defaults: embedded databases in data under the folder given.
        auto defaults = components::UserSettings::load(ini, dir.path());
        QVERIFY(defaults.embedded());
        QCOMPARE(defaults.folder, QDir(dir.path()).filePath(QStringLiteral("data")));
        QVERIFY(defaults.effectiveConnectionString().startsWith(QStringLiteral("Provider=Embedded;Data Source=")));
        // QSettings writes the file in Qt's own INI form, which load must read.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Backend"), QStringLiteral("SqlServer"));
        s.setValue(QStringLiteral("Database/ConnectionString"), QStringLiteral("Driver=FreeTDS;Server=db1;Database=CLINICAL_AREA"));
        // sync writes the values out before load reads the file.
        s.sync();
        auto server = components::UserSettings::load(ini, dir.path());
        QVERIFY(!server.embedded());
        // The connection string comes back exactly as it was set.
        QCOMPARE(server.effectiveConnectionString(), QStringLiteral("Driver=FreeTDS;Server=db1;Database=CLINICAL_AREA"));
    }
};

QTEST_MAIN(TestUserComponent)
#include "tst_usercomponent.moc"
