// What FreeTDS, the driver the README names (Debian's tdsodbc), reads of a connection string: the password
// it sends a server in its login. A server of the test's own on a local port answers the driver's pre-login
// and reads the login packet, in which the protocol only scrambles the password; then it closes, the connection
// fails at once, and the test has what the driver would have signed in with. The README's forms of a password
// in braces are read so by the driver, by the program (the login the reports reuse) and by the server test's
// own sessions, and the reports' other login is written so that the driver reads it back.
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/text/SettingsFile.h"
#include "support/core/ReadmeSettings.h"
#include "support/core/ServerSession.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

QString freeTdsDriver()
{
    QDirIterator it(QStringLiteral("/usr/lib"), {QStringLiteral("libtdsodbc.so")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// A server on 127.0.0.1 that takes one connection, answers its pre-login (no encryption), and keeps the
// password of the login that follows.
class LoginCatcher {
public:
    LoginCatcher()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoginCatcher()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    LoginCatcher(const LoginCatcher&) = delete;
    LoginCatcher& operator=(const LoginCatcher&) = delete;

    int port() const { return m_port; }
    // What the login signed in with, after the connection ended: "user | password"; "<no login>" when the driver
    // connected and sent none; what went wrong otherwise, in <>.
    QString sent()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_problem.startsWith(QLatin1String("no login came")))
            return QStringLiteral("<no login>");
        return m_problem.isEmpty() ? m_user + QStringLiteral(" | ") + m_password : QLatin1Char('<') + m_problem + QLatin1Char('>');
    }
    // Ends the wait of a server that nobody is to connect to.
    void release() const
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::close(socket);
    }
    // The password of the login, after the connection ended; what went wrong otherwise.
    QString password()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_password;
    }
    QString problem()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_problem;
    }

private:
    // One packet of the protocol: its type and what follows its 8-byte header; type -1 when none came.
    static std::pair<int, QByteArray> packet(int socket)
    {
        const auto read = [socket](qsizetype size) {
            QByteArray out;
            while (out.size() < size) {
                pollfd p{socket, POLLIN, 0};
                if (::poll(&p, 1, 10000) <= 0)
                    return QByteArray();
                char buffer[4096];
                const ssize_t got = ::recv(socket, buffer, size_t(qMin<qsizetype>(size - out.size(), qsizetype(sizeof buffer))), 0);
                if (got <= 0)
                    return QByteArray();
                out.append(buffer, got);
            }
            return out;
        };
        const QByteArray header = read(8);
        if (header.size() < 8)
            return {-1, {}};
        const int length = (static_cast<unsigned char>(header[2]) << 8) | static_cast<unsigned char>(header[3]);
        return {static_cast<unsigned char>(header[0]), read(length - 8)};
    }

    void serve()
    {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) {
            m_problem = QStringLiteral("the driver did not connect");
            return;
        }
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) {
            m_problem = QStringLiteral("the connection could not be taken");
            return;
        }
        auto [type, body] = packet(socket);
        if (type == 0x12) {
            // The pre-login's answer: the version and "encryption not supported", then the login comes in clear.
            const QByteArray options = QByteArray::fromHex("00000b0006" "0100110001" "ff" "0f0007d00000" "02");
            QByteArray answer = QByteArray::fromHex("0401");
            answer.append(char((8 + options.size()) >> 8)).append(char((8 + options.size()) & 0xff));
            answer.append(QByteArray::fromHex("00000100")).append(options);
            ::send(socket, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            std::tie(type, body) = packet(socket);
        }
        if (type != 0x10 || body.size() < 48) {
            m_problem = QStringLiteral("no login came (packet type %1)").arg(type);
        } else {
            // The login's user and password: their offsets and lengths in characters, UTF-16, the password's bytes
            // scrambled (each byte's halves swapped, then XOR 0xA5).
            const auto word = [&body](int at) { return static_cast<unsigned char>(body[at]) | (static_cast<unsigned char>(body[at + 1]) << 8); };
            const QByteArray user = body.mid(word(40), 2 * word(42));
            m_user = QString::fromUtf16(reinterpret_cast<const char16_t*>(user.constData()), user.size() / 2);
            QByteArray bytes = body.mid(word(44), 2 * word(46));
            for (char& b : bytes) {
                const unsigned x = static_cast<unsigned char>(b) ^ 0xA5u;
                b = char(((x << 4) & 0xF0u) | (x >> 4));
            }
            m_password = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        }
        ::close(socket);
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    QString m_user, m_password, m_problem;
};

} // namespace

class TestFreeTdsLogin : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The README's settings block for SQL Server with its server at `port` on this machine and `password` for its
    // PWD=..., written into a settings file and read as a station reads it (a refusal is thrown).
    components::UserSettings readmeSettings(int port, const QString& password)
    {
        QString block = testing::readmeSettingsBlocks().value(1);
        block.replace(QStringLiteral("Server=dbserver;Port=1433"), QStringLiteral("Server=127.0.0.1;Port=%1").arg(port));
        block.replace(QStringLiteral("PWD=..."), password);
        const QString file = m_dir.filePath(QStringLiteral("user-component.ini"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(block.toUtf8());
        out.close();
        return components::UserSettings::load(file, m_dir.path());
    }

    // What the driver signs in with for `connectionString`, through the program's connection.
    static QString sentThroughTheProgram(LoginCatcher& server, const QString& connectionString)
    {
        try {
            db::Connection::open(connectionString);
            return QStringLiteral("<connected>");
        } catch (const db::DbError&) {
        }
        return server.problem().isEmpty() ? server.password() : QStringLiteral("<%1>").arg(server.problem());
    }

    // The README's connection string with its server at `port` on this machine and `login` in the place of its
    // UID=velmor;PWD=...; through the data source velmor (odbc.ini) in the place of the driver and the server when
    // `dataSource` is set.
    static QString connectionLine(bool dataSource, int port, const QString& login)
    {
        QString line = testing::readmeSettingsBlocks().value(1).section(QLatin1Char('\n'), 2, 2);
        line = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        line.replace(QStringLiteral("Server=dbserver;Port=1433"), QStringLiteral("Server=127.0.0.1;Port=%1").arg(port));
        if (dataSource)
            line.replace(QStringLiteral("Driver=FreeTDS;Server=127.0.0.1;"), QStringLiteral("DSN=velmor;"));
        line.replace(QStringLiteral("UID=velmor;PWD=..."), login);
        return line;
    }

    // The settings file of the README's server block with `line` for its connection string, and `more` after it.
    QString settingsFile(const QString& line, const QString& more = QString())
    {
        const QString file = m_dir.filePath(QStringLiteral("user-component.ini"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(QStringLiteral("[Database]\nBackend=SqlServer\nConnectionString=%1\n%2").arg(line, more).toUtf8());
        return file;
    }

    // The user and the password the driver signs in with for `connectionString`, through the program's connection.
    static QString signedInThroughTheProgram(LoginCatcher& server, const QString& connectionString)
    {
        try {
            db::Connection::open(connectionString);
            return QStringLiteral("<connected>");
        } catch (const db::DbError&) {
        }
        return server.sent();
    }

    // What the driver signs in with for `connectionString` handed to it as the program hands a string (ended with
    // ';', and a data source's without its "DSN=", which Qt's ODBC driver puts back), whatever the program would
    // make of it.
    static QString sentByTheDriver(LoginCatcher& server, const QString& connectionString)
    {
        bool connected = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("the driver alone"));
            db.setDatabaseName((connectionString.startsWith(QLatin1String("DSN=")) ? connectionString.mid(4) : connectionString)
                               + QLatin1Char(';'));
            connected = db.open();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("the driver alone"));
        return connected ? QStringLiteral("<connected>") : server.sent();
    }

private slots:
    void initTestCase()
    {
        const QString driver = freeTdsDriver();
        QVERIFY2(!driver.isEmpty(), "The FreeTDS ODBC driver is missing: tools/deps.sh installs it (tdsodbc).");
        QFile ini(m_dir.filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[FreeTDS]\nDriver=%1\n").arg(driver).toUtf8());
        ini.close();
        QFile conf(m_dir.filePath(QStringLiteral("freetds.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.close();
        // A data source of the driver, as a hospital may name its server (the port is the string's).
        QFile sources(m_dir.filePath(QStringLiteral("odbc.ini")));
        QVERIFY(sources.open(QIODevice::WriteOnly));
        sources.write("[velmor]\nDriver=FreeTDS\nServer=127.0.0.1\nTDS_Version=7.4\n");
        sources.close();
        // The driver's set-up and FreeTDS's own of this test only.
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
        qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("odbc.ini"))));
        qputenv("FREETDSCONF", QFile::encodeName(conf.fileName()));
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        QVERIFY(!testing::readmeSettingsBlocks().value(1).isEmpty());
    }

    // Each form, last in the string as the README writes it or followed by another key: the password the driver
    // sends is the one the README says, and the one the program reads.
    void theReadmesFormsSignInWithTheirPassword_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "PWD=s3cret" << "s3cret";
        QTest::newRow("in braces, with ; and #") << "PWD={pa;ss#word}" << "pa;ss#word";
        QTest::newRow("in braces, then another key") << "PWD={pa;ss#word};APP=velmor" << "pa;ss#word";
        QTest::newRow("a } inside, written once") << "PWD={pa}ss;word}" << "pa}ss;word";
        QTest::newRow("a } at its end, written once") << "PWD={pass}}" << "pass}";
        QTest::newRow("a } inside, then another key") << "PWD={pa}ss;word};APP=velmor" << "pa}ss;word";
    }
    void theReadmesFormsSignInWithTheirPassword()
    {
        QFETCH(QString, written);
        QFETCH(QString, password);
        for (const QString& through : {QStringLiteral("the program"), QStringLiteral("the server test's session"),
                                       QStringLiteral("the reports' own login")}) {
            LoginCatcher server;
            QVERIFY(server.port() > 0);
            components::UserSettings settings;
            try {
                settings = readmeSettings(server.port(), written);
            } catch (const text::SettingsFileError& e) {
                QFAIL(qPrintable(e.message()));
            }
            QVERIFY(settings.connectionString.contains(QStringLiteral("Server=127.0.0.1")));
            QCOMPARE(db::parseConnectionString(settings.connectionString).value(QStringLiteral("pwd")), password);
            QString sent;
            if (through == QLatin1String("the program")) {
                sent = sentThroughTheProgram(server, settings.effectiveConnectionString());
            } else if (through == QLatin1String("the server test's session")) {
                const testing::ServerSession session(settings.connectionString);
                QVERIFY(!session.openError().isEmpty());
                sent = server.problem().isEmpty() ? server.password() : QStringLiteral("<%1>").arg(server.problem());
            } else {
                // As the reports connect under a login of their own: the string without its login, then the login's
                // values written for the driver.
                QStringList parts;
                for (const QString& part : db::connectionStringParts(settings.connectionString))
                    if (!part.startsWith(QLatin1String("PWD="), Qt::CaseInsensitive) && !part.startsWith(QLatin1String("UID="), Qt::CaseInsensitive))
                        parts << part;
                parts << QStringLiteral("UID=velmor") << QStringLiteral("PWD=") + db::connectionStringValue(password, settings.connectionString);
                sent = sentThroughTheProgram(server, parts.join(QLatin1Char(';')));
            }
            QVERIFY2(sent == password, qPrintable(QStringLiteral("through %1: the driver sent \"%2\"").arg(through, sent)));
        }
    }

    // Each form of a login in the settings file's connection string, by the README's driver and through a data
    // source of it: what FreeTDS signs in with when it is handed the string, and what the program does with the
    // same line: it reads and signs in with the user and the password the driver reads, or refuses the file at
    // start naming the file, the line and the key, and showing no value. A form that the driver reads by a rule of
    // its own (a blank beside a key or its =, a ; or a }; that ends a value where the line goes on) is refused.
    void eachFormIsReadAsTheDriverReadsItOrRefused_data()
    {
        QTest::addColumn<bool>("dataSource");
        QTest::addColumn<QString>("login");     // in the place of the README's UID=velmor;PWD=...
        QTest::addColumn<QString>("sent");      // what FreeTDS signs in with: "user | password", or "<no login>"
        QTest::addColumn<QString>("refused");   // what the refusal says of line 3, the connection string; empty: read
        const QString blankBeside = QStringLiteral("a blank stands beside the = of %1 (write %1= and the value with no blank between)");
        const QString cutBySemicolon = QStringLiteral("a ; ends the value of %1, and what follows it is no key=value (a value that "
                                                      "holds ; is put in braces)");
        const QString cutByBrace = QStringLiteral("the value of PWD in braces ends at the first } that a ; follows, and what follows "
                                                  "it is no key=value (the FreeTDS driver cannot be given a value that holds } "
                                                  "followed by ;)");
        for (const bool dataSource : {false, true}) {
            const QString via = dataSource ? QStringLiteral("through a data source: ") : QString();
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(via + QLatin1String(name))) << dataSource; };
            row("blanks around =") << "UID = kestrel;PWD = {Kz9;q}" << "<no login>" << blankBeside.arg(QStringLiteral("UID"));
            row("a blank between = and {") << "UID=kestrel;PWD= {Kz9;q}" << "kestrel |  {Kz9" << blankBeside.arg(QStringLiteral("PWD"));
            row("a blank between = and the value") << "UID=kestrel;PWD= Kz9q" << "kestrel |  Kz9q" << blankBeside.arg(QStringLiteral("PWD"));
            row("a blank before ; and before =") << "UID=kestrel ;PWD =Kz9q" << "kestrel  | "
                                                 << "the value of UID ends in a blank before its ; (a value that must end in one is "
                                                    "put in braces)";
            row("a blank before a key") << "UID=kestrel; PWD=Kz9q" << "kestrel | Kz9q" << "a blank stands before the key PWD";
            row("a tab before a key") << "UID=kestrel;\tPWD=Kz9q" << "kestrel | " << "a blank stands before the key PWD";
            row("}; inside braces") << "UID=kestrel;PWD={Kz9};q}" << "kestrel | Kz9" << cutByBrace;
            row("}; inside braces, then another key") << "UID=kestrel;PWD={Kz9};q};APP=velmor" << "kestrel | Kz9" << cutByBrace;
            row("a ; not in braces") << "UID=kestrel;PWD=Kz9;q" << "kestrel | Kz9" << cutBySemicolon.arg(QStringLiteral("PWD"));
            row("a part without = takes the key after it") << "UID=kestrel;q;PWD=Kz9q" << "kestrel | "
                                                            << cutBySemicolon.arg(QStringLiteral("UID"));
            row("User ID and Password") << "User ID=kestrel;Password=Kz9q" << "<no login>"
                                        << "it gives User ID, which the FreeTDS driver does not read (it takes the login from UID "
                                           "and PWD)";
            row("a key set twice") << "UID=kestrel;PWD=Kz9q;PWD=Kz9r" << "kestrel | Kz9r" << "it sets PWD twice";
            row("keys in lower case") << "uid=kestrel;pwd=Kz9q" << "kestrel | Kz9q" << "";
            row("an empty attribute") << "UID=kestrel;;PWD=Kz9q" << "kestrel | Kz9q" << "";
            row("a } inside braces, written once") << "UID=kestrel;PWD={Kz9}q;r}" << "kestrel | Kz9}q;r" << "";
            row("}} in braces, two braces") << "UID=kestrel;PWD={Kz9}}q}" << "kestrel | Kz9}}q" << "";
            row("a } at the end, written once") << "UID=kestrel;PWD={Kz9}}" << "kestrel | Kz9}" << "";
            row("blanks inside braces") << "UID=kestrel;PWD={ Kz9 q }" << "kestrel |  Kz9 q " << "";
        }
    }
    void eachFormIsReadAsTheDriverReadsItOrRefused()
    {
        QFETCH(bool, dataSource);
        QFETCH(QString, login);
        QFETCH(QString, sent);
        QFETCH(QString, refused);
        {
            LoginCatcher server;
            QVERIFY(server.port() > 0);
            QCOMPARE(sentByTheDriver(server, connectionLine(dataSource, server.port(), login)), sent);
        }
        LoginCatcher server;
        const QString file = settingsFile(connectionLine(dataSource, server.port(), login));
        components::UserSettings settings;
        try {
            settings = components::UserSettings::load(file, m_dir.path());
        } catch (const text::SettingsFileError& e) {
            server.release();
            QVERIFY2(!refused.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("The settings file %1 cannot be used: line 3 sets ConnectionString, and %2.\nThe program "
                                                 "has changed nothing. Ask the system administrator to correct the file, then start "
                                                 "the program again.")
                                      .arg(file, refused));
            for (const char* value : {"kestrel", "Kz9"})
                QVERIFY(!e.message().contains(QLatin1String(value)));
            QCOMPARE(server.sent(), QStringLiteral("<no login>"));
            return;
        }
        QVERIFY2(refused.isEmpty(), "read, not refused");
        const auto keys = db::parseConnectionString(settings.connectionString);
        QCOMPARE(keys.value(QStringLiteral("uid")) + QStringLiteral(" | ") + keys.value(QStringLiteral("pwd")), sent);
        QCOMPARE(signedInThroughTheProgram(server, settings.effectiveConnectionString()), sent);
    }

    // The reports' own login is written into the connection string for the driver it reaches, by name or through a
    // data source (FreeTDS: a } once, never doubled), and the driver signs in with it; a password the driver cannot
    // be given is refused at start, naming the line.
    void theReportsOwnLoginIsWrittenForItsDriver_data()
    {
        QTest::addColumn<bool>("dataSource");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refused");
        for (const bool dataSource : {false, true}) {
            const QString via = dataSource ? QStringLiteral("through a data source: ") : QString();
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(via + QLatin1String(name))) << dataSource; };
            row("plain") << "Kz9q" << "";
            row("with ; = and blanks") << "Kz9 ;q=r" << "";
            row("with a } inside") << "Kz9}q" << "";
            row("with a } at its end") << "Kz9}" << "";
            row("with }}") << "Kz9}}q" << "";
            row("with } followed by ;") << "Kz9};q" << "line 6 sets the reports' Password, and the FreeTDS driver cannot be given "
                                                       "a value that holds } followed by ;";
        }
    }
    void theReportsOwnLoginIsWrittenForItsDriver()
    {
        QFETCH(bool, dataSource);
        QFETCH(QString, password);
        QFETCH(QString, refused);
        LoginCatcher server;
        const QString file = settingsFile(connectionLine(dataSource, server.port(), QStringLiteral("UID=velmor;PWD=s3cret")),
                                          QStringLiteral("[Reports]\nUserId=reports_reader\nPassword=%1\n").arg(password));
        components::UserSettings settings;
        try {
            settings = components::UserSettings::load(file, m_dir.path());
        } catch (const text::SettingsFileError& e) {
            server.release();
            QVERIFY2(!refused.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral(": %1.\n").arg(refused)), qPrintable(e.message()));
            QVERIFY(!e.message().contains(password));
            return;
        }
        QVERIFY2(refused.isEmpty(), "read, not refused");
        QCOMPARE(settings.reportsPassword, password);
        // As the reports connect under a login of their own.
        const QString reports = db::connectionStringWithLogin(settings.connectionString, settings.reportsUserId, settings.reportsPassword);
        QCOMPARE(signedInThroughTheProgram(server, reports), QStringLiteral("reports_reader | ") + password);
    }

    // FreeTDS reads "}}" as two braces: the README shows no form that the rows above do not show the driver reading.
    void theReadmeShowsOnlyFormsTheDriverReads()
    {
        QFile readme(QDir(QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"))).filePath(QStringLiteral("README.md")));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        QStringList rows;
        for (const char* form : {"PWD={pa;ss#word}", "PWD={pa}ss;word}", "PWD={pass}}"})
            rows << QString::fromLatin1(form);
        static const QRegularExpression shown(QStringLiteral("`(PWD=[^`]*)`"));
        int forms = 0;
        for (auto m = shown.globalMatch(text); m.hasNext(); ++forms) {
            const QString form = m.next().captured(1);
            QVERIFY2(rows.contains(form), qPrintable(QStringLiteral("the README shows %1, which no row shows FreeTDS reading").arg(form)));
        }
        QCOMPARE(forms, rows.size());
    }

    // A brace that nothing closes is never handed to the driver, which would take the rest of the string for the
    // password and answer only that it cannot connect.
    void aBraceNothingClosesIsNotHandedToTheDriver()
    {
        LoginCatcher server;
        const QString cs = QStringLiteral("Driver=FreeTDS;Server=127.0.0.1;Port=%1;UID=velmor;PWD={abc;def").arg(server.port());
        try {
            db::Connection::open(cs);
            QFAIL("opened");
        } catch (const db::DbError& e) {
            QCOMPARE(e.description(), QStringLiteral("The connection string cannot be read: the value of PWD opens a brace that nothing "
                                                     "closes (the FreeTDS driver ends a value in braces at the first } that a ; follows)."));
        }
        // Nobody connected: let the server's wait end.
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(server.port()));
        QCOMPARE(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(socket);
        QVERIFY(server.password().isEmpty());
    }
};

QTEST_MAIN(TestFreeTdsLogin)
#include "tst_freetdslogin.moc"
