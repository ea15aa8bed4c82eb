// What the program loads as it launches. Libraries that only some paths use (the export to a
// workbook, the SQL Server connection, Qt's print support) are loaded at their first use: a
// launch that loaded them would pay for them, and for everything they bring, on every start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestLaunch : public QObject {
    Q_OBJECT

    static QString binFile(const QString& name) { return QDir(qEnvironmentVariable("VELMOR_BIN_DIR")).filePath(name); }

    // The libraries the program's executable loads as it starts, as the loader lists them.
    static QString librariesAtLaunch()
    {
        const QString program = binFile(QStringLiteral("velmor"));
        if (!QFileInfo(program).isExecutable())
            return QString();
        QProcess loader;
        loader.start(QStringLiteral("ldd"), {program});
        if (!loader.waitForFinished(30000) || loader.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(loader.readAllStandardOutput());
    }

private slots:
    void launchLoadsNoLibraryOfALaterPath_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("the workbook writer") << "libxlsxwriter.so";
        QTest::newRow("the workbook writer's compression") << "libminizip.so";
        QTest::newRow("the workbook writer's cryptography") << "libcrypto.so";
        QTest::newRow("the ODBC driver manager") << "libodbc.so";
        QTest::newRow("the driver manager's module loader") << "libltdl.so";
        QTest::newRow("Qt's print support") << "libQt6PrintSupport.so";
    }

    void launchLoadsNoLibraryOfALaterPath()
    {
        QFETCH(QString, library);
        static const QString loaded = librariesAtLaunch();
        QVERIFY2(loaded.contains(QLatin1String("libQt6Widgets.so")), "the program's libraries cannot be listed");
        QVERIFY2(!loaded.contains(library), qPrintable(library + QStringLiteral(" is loaded at launch")));
    }

    // Neither the program nor the libraries the tests and tools link need Qt's print support:
    // only the print module does.
    void onlyThePrintModuleNeedsPrintSupport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("needs");
        QTest::newRow("the program") << "velmor" << false;
        QTest::newRow("the windows' library") << "libvelmorlib.so" << false;
        QTest::newRow("the core library") << "libvelmorcore.so" << false;
        QTest::newRow("the print module") << "libvelmorprint.so" << true;
    }
    void onlyThePrintModuleNeedsPrintSupport()
    {
        QFETCH(QString, file);
        QFETCH(bool, needs);
        QProcess readelf;
        readelf.start(qEnvironmentVariable("VELMOR_READELF"), {QStringLiteral("-d"), binFile(file)});
        QVERIFY2(readelf.waitForFinished(30000) && readelf.exitCode() == 0, qPrintable(readelf.readAllStandardError()));
        const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
        QVERIFY2(dynamic.contains(QLatin1String("(NEEDED)")) && dynamic.contains(QLatin1String("libQt6Core.so")),
                 qPrintable(dynamic));
        QCOMPARE(dynamic.contains(QLatin1String("[libQt6PrintSupport.so")), needs);
    }

    // The program, with its print module beside it in a folder of its own, started to its first
    // window (the sign-in, on the demo databases it creates there): the loader has loaded
    // neither the module nor Qt's print support by then.
    void theFirstWindowComesWithoutPrintSupport()
    {
        QTemporaryDir folder;
        for (const QString& name : {QStringLiteral("velmor"), QStringLiteral("libvelmorprint.so")})
            QVERIFY2(QFile::copy(binFile(name), QDir(folder.path()).filePath(name)), qPrintable(name));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMOR_EXIT_AT_FIRST_WINDOW"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());   // its own instance lock
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(QDir(folder.path()).filePath(QStringLiteral("velmor")), {});
        QVERIFY(program.waitForFinished(120000));
        const QString loads = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(loads.contains(QLatin1String("file=libQt6Widgets.so")), "the loader listed nothing");
        QVERIFY2(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("data/PATIENT_DATA.db"))), "the program did not start");
        QVERIFY2(!loads.contains(QLatin1String("libQt6PrintSupport.so")), "Qt's print support is loaded by the first window");
        QVERIFY2(!loads.contains(QLatin1String("libvelmorprint.so")), "the print module is loaded by the first window");
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
