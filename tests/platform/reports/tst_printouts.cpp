// Printouts on a machine without a printer: PDF files in `Velmor Printouts` of the user's
// documents, the folder and every file readable by their owner only, whatever the umask and
// whatever an earlier run left behind.
#include "platform/reports/Report.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// The permission bits as the file system holds them (Qt adds the user's own to the owner's).
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The user's documents in a folder of the test's own.
class Home {
public:
    Home() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~Home()
    {
        qputenv("HOME", m_home);
        if (!m_config.isEmpty())
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString printouts() const { return QDir(m_dir.path()).filePath(QStringLiteral("Documents/Velmor Printouts")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
private slots:
    void printoutsAreTheOwnersOnly_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("leftBefore");   // the folder's mode from an earlier run; 0: no folder yet
        QTest::newRow("first printout, usual umask") << 022 << 0;
        QTest::newRow("first printout, open umask") << 0 << 0;
        QTest::newRow("folder left readable by all") << 022 << 0755;
        QTest::newRow("folder left writable by all") << 0 << 0777;
    }
    void printoutsAreTheOwnersOnly()
    {
        QFETCH(int, umask);
        QFETCH(int, leftBefore);
        Home home;
        if (leftBefore) {
            QVERIFY(QDir().mkpath(home.printouts()));
            QVERIFY(::chmod(QFile::encodeName(home.printouts()).constData(), mode_t(leftBefore)) == 0);
        }
        const mode_t before = ::umask(mode_t(umask));
        const QString file = reports::newPrintoutFile(QStringLiteral("Charge Slip: G1601C/1"));
        const QString second = reports::newPrintoutFile(QStringLiteral("Charge Slip: G1601C/1"));
        ::umask(before);

        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(home.printouts()).absoluteFilePath());
        QVERIFY2(QFileInfo(file).fileName().startsWith(QStringLiteral("Charge Slip_ G1601C_1 ")), qPrintable(file));
        QCOMPARE(modeOf(home.printouts()), 0700);
        QCOMPARE(modeOf(file), 0600);
        // Two jobs in the same instant get two files.
        QVERIFY(second != file);
        QCOMPARE(modeOf(second), 0600);
        QCOMPARE(QFileInfo(file).size(), 0);
    }

    // What the printer writes keeps the file the owner's.
    void thePrintedFileStaysTheOwnersOnly()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this computer has a printer: printouts do not go to files here");
        Home home;
        const mode_t before = ::umask(0);
        std::unique_ptr<QPrinter> printer = reports::defaultPrinter(QStringLiteral("Ledger"));
        {
            QPainter painter;
            QVERIFY(painter.begin(printer.get()));
            painter.drawText(100, 100, QStringLiteral("DELA CRUZ, MARIA"));
        }
        ::umask(before);
        const QString file = printer->outputFileName();
        QVERIFY(file.startsWith(home.printouts()));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(modeOf(file), 0600);
        QCOMPARE(modeOf(home.printouts()), 0700);
    }
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
