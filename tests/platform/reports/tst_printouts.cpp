// Printouts on a machine without a printer: PDF files in `Velmor Printouts` of the user's
// documents, the folder and every file readable by their owner only, whatever the umask and
// whatever an earlier run left behind.
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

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
    QString path() const { return m_dir.path(); }
    QString documents() const { return QDir(m_dir.path()).filePath(QStringLiteral("Documents")); }
    QString printouts() const { return QDir(m_dir.path()).filePath(QStringLiteral("Documents/Velmor Printouts")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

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

    // A printouts folder that cannot be made is told with the folder and what stands in its way,
    // as a printout saved names its file; nothing is printed and nothing is left in its place.
    void aFolderThatCannotBeMadeIsToldWithItsCause_data()
    {
        QTest::addColumn<QString>("blocked");   // what is in the way
        QTest::addColumn<QString>("cause");     // %1: the test's home
        QTest::newRow("a file in its place") << "file" << "a file of that name is in its place";
        QTest::newRow("a file in the documents' place") << "documents file" << "%1/Documents is a file, not a folder";
        QTest::newRow("no rights to make it") << "no rights" << "you have no rights to make the folder Velmor Printouts in %1/Documents";
    }
    void aFolderThatCannotBeMadeIsToldWithItsCause()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, cause);
        if (blocked == QLatin1String("no rights") && ::geteuid() == 0)
            QSKIP("rights do not bind the superuser");
        Home home;
        const QString inTheWay = blocked == QLatin1String("file") ? home.printouts() : home.documents();
        if (blocked == QLatin1String("no rights")) {
            QVERIFY(QDir().mkpath(home.documents()));
            QVERIFY(::chmod(QFile::encodeName(home.documents()).constData(), 0500) == 0);
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(inTheWay).absolutePath()));
            QFile file(inTheWay);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        }
        QString told;
        try {
            reports::newPrintoutFile(QStringLiteral("Ledger"));
        } catch (const reports::ReportError& e) {
            told = e.description();
        }
        if (blocked == QLatin1String("no rights"))
            ::chmod(QFile::encodeName(home.documents()).constData(), 0700);
        if (cause.contains(QLatin1String("%1")))
            cause = cause.arg(QDir::toNativeSeparators(home.path()));
        QCOMPARE(told, QStringLiteral("No printer is set up on this computer, and the report could not be saved in the folder %1: %2.")
                           .arg(QDir::toNativeSeparators(home.printouts()), cause));
        // What was in the way is kept as it was.
        if (blocked != QLatin1String("no rights")) {
            QCOMPARE(modeOf(inTheWay), 0666 & ~int(currentUmask()));
            QFile file(inTheWay);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        } else {
            QVERIFY(!QFileInfo::exists(home.printouts()));
        }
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
