// What the program loads as it launches. Libraries that only some paths use (the export to a
// workbook, the SQL Server connection) are loaded at their first use: a launch that loaded them
// would pay for them, and for everything they bring, on every start.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestLaunch : public QObject {
    Q_OBJECT

    // The libraries the program's executable loads as it starts, as the loader lists them.
    static QString librariesAtLaunch()
    {
        const QString program = QDir(qEnvironmentVariable("VELMOR_BIN_DIR")).filePath(QStringLiteral("velmor"));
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
    }

    void launchLoadsNoLibraryOfALaterPath()
    {
        QFETCH(QString, library);
        static const QString loaded = librariesAtLaunch();
        QVERIFY2(loaded.contains(QLatin1String("libQt6Widgets.so")), "the program's libraries cannot be listed");
        QVERIFY2(!loaded.contains(library), qPrintable(library + QStringLiteral(" is loaded at launch")));
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
