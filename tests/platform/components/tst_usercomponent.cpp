// Sign-in through the user component's own dialog.
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/security/PasswordHash.h"
#include "platform/program/ProgramValues.h"
#include "support/Fixture.h"
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace testing;

class TestUserComponent : public QObject {
    Q_OBJECT
private slots:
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
        const auto rs = f.db().openRecordset(QStringLiteral("select * from PASSWORD..tbpasswordmaster where EmployeeID = 'N0001'"));
        QVERIFY(!rs.eof());
        for (const QString& field : rs.fieldNames())
            QVERIFY2(!rs.text(field).contains(QStringLiteral("nurse1")), qPrintable(field));
        const auto all = f.db().openRecordset(QStringLiteral("select PasswordSalt from PASSWORD..tbpasswordmaster"));
        QSet<QString> salts;
        for (const auto& row : all.rows())
            salts << row.value(0).toString();
        QCOMPARE(salts.size(), all.recordCount());   // every employee has a salt of their own
        QVERIFY(security::passwordHash(QStringLiteral("a"), "s1") != security::passwordHash(QStringLiteral("a"), "s2"));
    }

    // A password confirmed once is remembered; the memory never lets a wrong password through,
    // nor the old password once the stored hash changed.
    void aConfirmedPasswordIsRememberedForItsStoredHashOnly()
    {
        const QByteArray salt = security::newSalt();
        const QByteArray stored = security::passwordHash(QStringLiteral("n1ght-shift"), salt);
        const struct { const char* password; QByteArray salt, hash; bool matches; } cases[] = {
            {"n1ght-shift", salt, stored, true},
            {"n1ght-shift", salt, stored, true},     // remembered
            {"N1GHT-SHIFT", salt, stored, false},
            {"n1ght-shift ", salt, stored, false},
            {"", salt, stored, false},
            {"n1ght-shift", salt, QByteArray(), false},
            {"n1ght-shift", salt, security::passwordHash(QStringLiteral("day-shift"), salt), false},
            {"n1ght-shift", "other", stored, false},
        };
        for (const auto& c : cases)
            QVERIFY2(security::passwordMatches(QString::fromLatin1(c.password), c.salt, c.hash) == c.matches, c.password);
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
