// Sign-in through the user component's own dialog.
#include "platform/components/UserComponent.h"
#include "platform/security/PasswordHash.h"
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
        QTest::newRow("wrong password") << "N0042" << "S3CRET!" << false << "The password is incorrect.";
        QTest::newRow("empty password") << "N0042" << "" << false << "The password is incorrect.";
        QTest::newRow("unknown id") << "X9999" << "s3cret!" << false << "Employee ID X9999 is not registered.";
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
        user.setEnvironment(f.program->paths().userSettingsFile, f.programFolder());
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

    void cancelGivesNotConnected()
    {
        Fixture f;
        components::UserComponent user(f.box, f.host);
        user.setEnvironment(f.program->paths().userSettingsFile, f.programFolder());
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
