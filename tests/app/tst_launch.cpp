// What the program loads as it launches. Libraries that only some paths use (the export to a
// workbook, the SQL Server connection, Qt's print support) are loaded at their first use: a
// launch that loaded them would pay for them, and for everything they bring, on every start.
#include "support/core/ReadmeSettings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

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
        if (!loader.waitForFinished(-1) || loader.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(loader.readAllStandardOutput());
    }

    struct Run {
        int exitCode = -1;
        QString output, errors;
    };
    // The program placed in `folder` run to its first window, with `settings` added to its
    // environment (the variables of its own instance lock among them).
    static Run runToFirstWindow(const QString& folder, const QMap<QString, QString>& settings)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMOR_EXIT_AT_FIRST_WINDOW"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (auto it = settings.begin(); it != settings.end(); ++it)
            environment.insert(it.key(), it.value());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder);
        program.start(QDir(folder).filePath(QStringLiteral("velmor")), {});
        if (!program.waitForFinished(-1))
            return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()), QString::fromLocal8Bit(program.readAllStandardError())};
    }

    // Every file and folder under `folder`, with what it holds.
    static QStringList contents(const QString& folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QString entry = QDir(folder).relativeFilePath(info.filePath());
            QFile file(info.filePath());
            if (info.isFile() && info.size() > 1 << 20)   // the program: its size and time
                entry += QStringLiteral(" %1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
            else if (info.isFile() && file.open(QIODevice::ReadOnly))
                entry += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
            out << entry;
        }
        out.sort();
        return out;
    }

    // The README's block `block` as it stands, with `replace` replaced.
    static QByteArray readmeBlock(int block, const QList<std::pair<QString, QString>>& replace = {})
    {
        QString text = testing::readmeSettingsBlocks().value(block);
        for (const auto& [from, to] : replace)
            text.replace(from, to);
        return text.toUtf8();
    }

    static QByteArray utf16WithItsMark(const QByteArray& utf8)
    {
        QByteArray out("\xFF\xFE");
        const QString text = QString::fromUtf8(utf8).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        for (const QChar c : text)
            out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return out;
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
        QVERIFY2(readelf.waitForFinished(-1) && readelf.exitCode() == 0, qPrintable(readelf.readAllStandardError()));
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
        const Run run = runToFirstWindow(folder.path(), {{QStringLiteral("XDG_RUNTIME_DIR"), folder.path()},   // its own instance lock
                                                         {QStringLiteral("LD_DEBUG"), QStringLiteral("files")}});
        const QString loads = run.errors;
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(loads.contains(QLatin1String("file=libQt6Widgets.so")), "the loader listed nothing");
        QVERIFY2(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("data/PATIENT_DATA.db"))), "the program did not start");
        QVERIFY2(!loads.contains(QLatin1String("libQt6PrintSupport.so")), "Qt's print support is loaded by the first window");
        QVERIFY2(!loads.contains(QLatin1String("libvelmorprint.so")), "the print module is loaded by the first window");
    }

    // The program started with a settings file beside it, to its first window. A file it cannot
    // read as written is refused in the sign-in's place with a message that names the file and the
    // line, and one it reads is read as written (here: a folder that is not there, outside demo
    // mode, or a server it cannot reach). Either way neither the folder the file names nor data/
    // appears, and nothing is written.
    void settingsFilesAreReadAsWrittenOrRefused_data()
    {
        QTest::addColumn<QString>("file");       // beside the program
        QTest::addColumn<QByteArray>("bytes");   // "<folder>": a folder in the file's place; "<unreadable>": mode 000
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");       // %1: the program's folder
        const QString user = QStringLiteral("user-component.ini");
        const QString cannotUse = QStringLiteral("The settings file %1/%2 cannot be used: %3.\nThe program has changed nothing. Ask the "
                                                 "system administrator to correct the file, then start the program again.");
        const auto refused = [&](const QString& file, const QString& problem) { return cannotUse.arg(QStringLiteral("%1"), file, problem); };
        const QString noFolder = QStringLiteral("The data folder %1/named does not exist.\n\nNo database was created. Set Folder in the "
                                                "[Database] section of user-component.ini to the folder that holds the hospital's "
                                                "databases, or restore them into this folder from the last backup, then start the "
                                                "program again.");
        // The README's driver, which the station's empty ODBC set-up does not know.
        const QString noServer = QStringLiteral("Cannot connect to the database server.\n[unixODBC][Driver Manager]Can't open lib "
                                                "'FreeTDS' : file not found QODBC: Unable to connect");
        const QByteArray server = readmeBlock(1);
        const QByteArray named = readmeBlock(0, {{"Folder=data", "Folder=named"}, {"Demo=true", "Demo=false"}});
        const QByteArray notUtf8 = "line %1 holds bytes that are not UTF-8 text (save the file as UTF-8)";

        QTest::newRow("the README's server block in UTF-16") << user << utf16WithItsMark(server) << "Sign In" << noServer;
        QTest::newRow("the README's server block with CR-only line ends") << user << QByteArray(server).replace('\n', '\r') << "Sign In"
                                                                          << noServer;
        QTest::newRow("a folder, in UTF-16") << user << utf16WithItsMark(named) << "VELMOR" << noFolder;
        QTest::newRow("a folder, with Demo=no") << user << QByteArray(named).replace("Demo=false", "Demo=no") << "VELMOR" << noFolder;
        QTest::newRow("a folder, with Demo=off") << user << QByteArray(named).replace("Demo=false", "Demo=off") << "VELMOR" << noFolder;
        QTest::newRow("a folder, without Demo") << user << QByteArray(named).replace("Demo=false", "") << "VELMOR" << noFolder;
        QTest::newRow("a line without =") << user << QByteArray(named).replace("Demo=false", "Demo false") << "VELMOR"
                                          << refused(user, QStringLiteral("line 4 is not a setting (Key=Value), a section or a comment"));
        QTest::newRow("Demo=maybe") << user << QByteArray(named).replace("Demo=false", "Demo=maybe") << "VELMOR"
                                    << refused(user, QStringLiteral("line 4 sets Demo, which takes true or false (also yes or no, on or "
                                                                    "off, 1 or 0)"));
        QTest::newRow("the README's server block in UTF-16 without its mark") << user << utf16WithItsMark(server).mid(2) << "VELMOR"
                                                                              << refused(user, QString::fromLatin1(notUtf8).arg(1));
        QTest::newRow("a Latin-1 letter in the folder") << user << QByteArray(named).replace("Folder=named", "Folder=caf\xE9") << "VELMOR"
                                                        << refused(user, QString::fromLatin1(notUtf8).arg(3));
        QTest::newRow("a Latin-1 letter in the reports' password") << user << named + readmeBlock(2).replace("Password=...", "Password=Pe\xF1" "a#1")
                                                                   << "VELMOR" << refused(user, QString::fromLatin1(notUtf8).arg(7));
        QTest::newRow("a backend of comment only") << user << QByteArray("[Database]\nBackend= ; none given\nFolder=named\n") << "VELMOR"
                                                   << refused(user, QStringLiteral("line 2 sets Backend, which takes Embedded or SqlServer"));
        QTest::newRow("an unknown key") << user << named + "Server=db1\n" << "VELMOR"
                                        << refused(user, QStringLiteral("line 5 sets Server, which is not a setting of [Database]"));
        QTest::newRow("a key set twice") << user << named + "Backend=SqlServer\n" << "VELMOR"
                                         << refused(user, QStringLiteral("lines 2 and 5 both set Backend in [Database]"));
        QTest::newRow("a brace that nothing closes in the connection string")
            << user << QByteArray(server).replace("PWD=...", "PWD={abc;def") << "VELMOR"
            << refused(user, QStringLiteral("line 3 sets ConnectionString, and the value of PWD opens a brace that nothing closes (the "
                                            "FreeTDS driver ends a value in braces at the first } that a ; follows)"));
        QTest::newRow("blanks around = in the connection string")
            << user << QByteArray(server).replace("UID=velmor;PWD=...", "UID = velmor;PWD = {pa;ss}") << "VELMOR"
            << refused(user, QStringLiteral("line 3 sets ConnectionString, and a blank stands beside the = of UID (write UID= and the "
                                            "value with no blank between)"));
        QTest::newRow("the reports' password with } followed by ;")
            << user << server + readmeBlock(2).replace("Password=...", "Password=pa};ss") << "VELMOR"
            << refused(user, QStringLiteral("line 6 sets the reports' Password, and the FreeTDS driver cannot be given a value that "
                                            "holds } followed by ;"));
        QTest::newRow("a megabyte on one line") << user << QByteArray(named).replace("Folder=named", "Folder=" + QByteArray(1 << 20, 'n'))
                                                << "VELMOR" << refused(user, QStringLiteral("line 3 is longer than 4096 characters"));
        const QString noBackend = QStringLiteral("it does not say which databases to use (its [Database] section needs the line "
                                                 "Backend=Embedded or Backend=SqlServer)");
        QTest::newRow("no Backend") << user << QByteArray(named).replace("Backend=Embedded", "") << "VELMOR" << refused(user, noBackend);
        QTest::newRow("an empty file") << user << QByteArray() << "VELMOR" << refused(user, noBackend);
        QTest::newRow("a folder in the file's place") << user << QByteArray("<folder>") << "VELMOR"
                                                      << QStringLiteral("The settings file %1/user-component.ini cannot be opened (file to open is a directory).\n"
                                                                        "The program has changed nothing. Ask the system administrator to let "
                                                                        "this account read the file, then start the program again.");
        QTest::newRow("a file the account cannot read") << user << QByteArray("<unreadable>") << "VELMOR"
                                                        << QStringLiteral("The settings file %1/user-component.ini cannot be opened (Permission denied).\n"
                                                                          "The program has changed nothing. Ask the system administrator to let "
                                                                          "this account read the file, then start the program again.");
        QTest::newRow("the program's own file, with a Latin-1 letter") << "velmor.ini" << QByteArray("[Validation]\nScrambleKey=PE\xD1" "A\n")
                                                                        << "VELMOR" << refused(QStringLiteral("velmor.ini"), QString::fromLatin1(notUtf8).arg(2));
    }
    void settingsFilesAreReadAsWrittenOrRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        if (bytes == "<unreadable>" && ::geteuid() == 0)
            QSKIP("the superuser reads every file");
        QVERIFY2(!testing::readmeSettingsBlocks().isEmpty(), "the README's settings blocks cannot be read");
        QTemporaryDir folder;
        QTemporaryDir own;   // the user's own folder (the instance lock) and home, and an empty ODBC set-up
        // The program in a folder of its own (a second name of the build's file, where the file
        // system allows it: a copy is tens of megabytes).
        const QByteArray built = QFile::encodeName(binFile(QStringLiteral("velmor")));
        const QByteArray placed = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("velmor")));
        if (::link(built.constData(), placed.constData()) != 0)
            QVERIFY(QFile::copy(binFile(QStringLiteral("velmor")), QDir(folder.path()).filePath(QStringLiteral("velmor"))));
        const QString path = QDir(folder.path()).filePath(file);
        if (bytes == "<folder>") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes == "<unreadable>" ? readmeBlock(0) : bytes);
            out.close();
            if (bytes == "<unreadable>")
                QVERIFY(QFile::setPermissions(path, {}));
        }
        if (file != QLatin1String("user-component.ini")) {   // the databases' settings, read as written
            QFile out(QDir(folder.path()).filePath(QStringLiteral("user-component.ini")));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(readmeBlock(0, {{"Folder=data", "Folder=named"}, {"Demo=true", "Demo=false"}}));
        }
        const QStringList before = contents(folder.path());
        const Run run = runToFirstWindow(folder.path(), {{QStringLiteral("XDG_RUNTIME_DIR"), own.path()},
                                                         {QStringLiteral("HOME"), own.path()},
                                                         {QStringLiteral("ODBCSYSINI"), own.path()},
                                                         {QStringLiteral("ODBCINI"), QDir(own.path()).filePath(QStringLiteral("odbc.ini"))}});
        const QString shown = run.output;
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(shown.startsWith(QLatin1String("first window: QMessageBox\n")), qPrintable(shown + run.errors));
        QCOMPARE(shown.section(QLatin1Char('\n'), 1, 1), QStringLiteral("title: ") + title);
        QCOMPARE(shown.section(QLatin1Char('\n'), 2).chopped(1), QStringLiteral("text: ") + text.arg(folder.path()));
        QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("named"))));
        QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("data"))));
        if (bytes == "<unreadable>")
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(contents(folder.path()), before);
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
