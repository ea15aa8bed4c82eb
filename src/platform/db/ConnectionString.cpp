#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcBackend.h"
#include <QLibrary>
#include <algorithm>

namespace db {

namespace {

EmbeddedDatabases& embeddedDatabases()
{
    static EmbeddedDatabases databases;
    return databases;
}

const EmbeddedDatabases& installedEmbeddedDatabases()
{
    if (!embeddedDatabases().open || !embeddedDatabases().prepare)
        throw DbError(QStringLiteral("The embedded databases are not available in this program."));
    return embeddedDatabases();
}

} // namespace

void setEmbeddedDatabases(EmbeddedDatabases databases)
{
    embeddedDatabases() = std::move(databases);
}

std::shared_ptr<Connection> prepareEmbeddedDatabases(const QString& folder, bool demo)
{
    return installedEmbeddedDatabases().prepare(folder, demo);
}

namespace {

// How the driver a connection string reaches ends a value in braces (ConnectionString.h); Unknown
// where the driver cannot be told (a data source that odbc.ini does not name).
enum class Braces { Odbc, FreeTds, Unknown };

struct Rule {
    Braces braces = Braces::Odbc;
    QString unknown;   // why the driver cannot be told, in words that show no value
};

bool isBlank(QChar c)
{
    return c.isSpace();
}

// One attribute as written: the text between two ';' that are not in braces.
struct Attribute {
    QString written;        // as written, braces kept
    qsizetype equals = -1;  // where its '=' is in `written`; -1 when it has none
    bool braced = false;    // its value starts with '{' right after the '='
    QString rest;           // what follows its closing brace before the ';' (ODBC's rule)
    bool endsString = false;   // no ';' follows it
    QString key() const { return equals < 0 ? QString() : written.left(equals); }
    QString value() const { return equals < 0 ? QString() : written.mid(equals + 1); }
};

struct Split {
    QList<Attribute> attributes;   // empty ones (";;") left out
    QString unclosed;              // the key whose value opens a brace that nothing closes, as written
    int unclosedAt = 0;            // its place among the attributes (1 for the first)
};

// Where a value in braces that opens at `open` ends under `braces` (the closing '}'), or -1.
qsizetype closingBrace(const QString& text, qsizetype open, Braces braces)
{
    if (braces == Braces::FreeTds) {
        for (qsizetype at = text.indexOf(QLatin1Char('}'), open + 1); at >= 0; at = text.indexOf(QLatin1Char('}'), at + 1))
            if (at + 1 == text.size() || text[at + 1] == QLatin1Char(';'))
                return at;
        return -1;
    }
    for (qsizetype at = open + 1; at < text.size(); ++at) {
        if (text[at] != QLatin1Char('}'))
            continue;
        if (at + 1 < text.size() && text[at + 1] == QLatin1Char('}')) {
            ++at;
            continue;
        }
        return at;
    }
    return -1;
}

// The attributes of `text` as a driver of the rule reads them: a key runs to the first '=', and a
// value to the next ';', or, when a brace follows the '=' at once, to where the rule ends the
// value. Every character is looked at a bounded number of times: a line of any length is read at
// once.
Split split(const QString& text, Braces braces)
{
    Split out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && text[end] != QLatin1Char(';') && text[end] != QLatin1Char('='))
            ++end;
        Attribute a;
        if (end == text.size() || text[end] == QLatin1Char(';')) {
            a.written = text.mid(i, end - i);
        } else {
            a.equals = end - i;
            const qsizetype value = end + 1;
            a.braced = value < text.size() && text[value] == QLatin1Char('{');
            if (a.braced) {
                const qsizetype close = closingBrace(text, value, braces == Braces::FreeTds ? Braces::FreeTds : Braces::Odbc);
                if (close < 0) {
                    out.unclosed = text.mid(i, a.equals).trimmed();
                    out.unclosedAt = int(out.attributes.size()) + 1;
                    a.written = text.mid(i);
                    out.attributes << a;
                    return out;
                }
                end = text.indexOf(QLatin1Char(';'), close + 1);
                if (end < 0)
                    end = text.size();
                a.rest = text.mid(close + 1, end - close - 1);
            } else {
                end = text.indexOf(QLatin1Char(';'), value);
                if (end < 0)
                    end = text.size();
            }
            a.written = text.mid(i, end - i);
        }
        a.endsString = end >= text.size();
        if (!a.written.isEmpty())
            out.attributes << a;
        i = end + 1;
    }
    return out;
}

QString valueOf(const Attribute& a, Braces braces)
{
    QString value = a.value();
    if (a.braced && a.rest.isEmpty() && value.size() >= 2 && value.endsWith(QLatin1Char('}'))) {
        value = value.mid(1, value.size() - 2);
        if (braces != Braces::FreeTds)
            value.replace(QStringLiteral("}}"), QStringLiteral("}"));
    }
    return value;
}

bool sameKey(const QString& key, const char* name)
{
    return key.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A setting of the ODBC configuration as the driver manager reads it: in the user's file, then
// in the system's (`file` is "ODBC.INI" or "ODBCINST.INI"); empty when neither has it or the
// configuration library cannot be loaded.
QString odbcSetting(const QString& section, const char* key, const char* file, bool userFirst)
{
    using Get = int (*)(const char*, const char*, const char*, char*, int, const char*);
    using GetMode = int (*)(unsigned short*);
    using SetMode = int (*)(unsigned short);
    static const auto get = reinterpret_cast<Get>(QLibrary::resolve(QStringLiteral(VELMOR_ODBCINST_LIBRARY), "SQLGetPrivateProfileString"));
    static const auto getMode = reinterpret_cast<GetMode>(QLibrary::resolve(QStringLiteral(VELMOR_ODBCINST_LIBRARY), "SQLGetConfigMode"));
    static const auto setMode = reinterpret_cast<SetMode>(QLibrary::resolve(QStringLiteral(VELMOR_ODBCINST_LIBRARY), "SQLSetConfigMode"));
    if (!get || !getMode || !setMode || section.isEmpty())
        return {};
    const QByteArray name = section.toUtf8();
    const auto read = [&] {
        char buffer[1024] = {};
        get(name.constData(), key, "", buffer, int(sizeof buffer), file);
        return QString::fromUtf8(buffer).trimmed();
    };
    if (!userFirst)
        return read();
    // The user's data sources, then the system's (1: ODBC_USER_DSN, 2: ODBC_SYSTEM_DSN).
    unsigned short mode = 0;
    getMode(&mode);
    setMode(1);
    QString found = read();
    if (found.isEmpty()) {
        setMode(2);
        found = read();
    }
    setMode(mode);
    return found;
}

// The library of the driver named `driver` in odbcinst.ini; empty when it names none.
QString driverLibrary(const QString& driver)
{
    QString library = odbcSetting(driver, "Driver64", "ODBCINST.INI", false);
    return library.isEmpty() ? odbcSetting(driver, "Driver", "ODBCINST.INI", false) : library;
}

bool isFreeTdsLibrary(const QString& library)
{
    return library.section(QLatin1Char('/'), -1).contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// The rule of the driver the string reaches (ConnectionString.h). Its Driver and DSN values hold
// no brace in practice, and the two rules read them alike.
Rule ruleOf(const QString& text)
{
    QString driver, dsn;
    bool provider = false;
    for (const Attribute& a : split(text, Braces::Odbc).attributes) {
        const QString key = a.key();
        if (sameKey(key, "driver") || sameKey(key, "dsn")) {
            (sameKey(key, "driver") ? driver : dsn) = valueOf(a, Braces::Odbc).trimmed();
            break;
        }
        provider = provider || sameKey(key, "provider");
    }
    if (driver.isEmpty() && dsn.isEmpty()) {
        if (provider)
            return {};   // the embedded stand-in's
        dsn = QStringLiteral("DEFAULT");
    }
    if (!driver.isEmpty()) {
        const QString library = driverLibrary(driver);
        if (library.isEmpty())
            return {isFreeTdsLibrary(driver) || driver.contains(QLatin1String("freetds"), Qt::CaseInsensitive) ? Braces::FreeTds
                                                                                                                : Braces::Odbc,
                    {}};
        return {isFreeTdsLibrary(library) ? Braces::FreeTds : Braces::Odbc, {}};
    }
    QString named = odbcSetting(dsn, "Driver", "ODBC.INI", true);
    if (named.isEmpty())
        return {Braces::Unknown, QStringLiteral("no odbc.ini names the data source that DSN names")};
    const QString library = named.startsWith(QLatin1Char('/')) ? named : driverLibrary(named);
    if (library.isEmpty())
        return {Braces::Unknown, QStringLiteral("odbcinst.ini does not know the driver of the data source that DSN names")};
    return {isFreeTdsLibrary(library) ? Braces::FreeTds : Braces::Odbc, {}};
}

// How a string is split: the rule matters only for a value in braces.
Braces splitRule(const QString& text)
{
    if (!text.contains(QLatin1Char('{')))
        return Braces::Odbc;
    const Braces braces = ruleOf(text).braces;
    return braces == Braces::FreeTds ? Braces::FreeTds : Braces::Odbc;
}

// A key as a refusal names it: the keys drivers read by name as written, any other by its place
// (a key that is none of them may be a piece of a value cut by a ';').
QString named(const Attribute& a, int place)
{
    static const char* const known[] = {"Driver", "DSN", "FILEDSN", "Server", "Servername", "Address", "Port", "Database",
                                        "UID", "PWD", "User ID", "Password", "TDS_Version", "ClientCharset", "APP", "WSID",
                                        "Language", "Trusted_Connection", "Encrypt", "TrustServerCertificate", "Timeout"};
    const QString key = a.key().trimmed();
    for (const char* k : known)
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return key;
    return QStringLiteral("its attribute %1").arg(place);
}

// A blank that a driver would read as part of a key or of its value: before the key, or beside
// its =; empty when there is none.
QString blankProblem(const Attribute& a, int place)
{
    const QString key = a.key();
    const QString value = a.value();
    if (a.equals < 0 || key.trimmed().isEmpty())
        return {};
    if (isBlank(key.front()))
        return QStringLiteral("a blank stands before the key %1").arg(named(a, place));
    if (isBlank(key.back()) || (!value.isEmpty() && isBlank(value.front()))) {
        const QString name = named(a, place);
        return QStringLiteral("a blank stands beside the = of %1 (write %2 and the value with no blank between)")
            .arg(name, name == key.trimmed() ? name + QLatin1Char('=') : QStringLiteral("the key, the ="));
    }
    return {};
}

} // namespace

QStringList connectionStringParts(const QString& text)
{
    QStringList out;
    for (const Attribute& a : split(text, splitRule(text)).attributes)
        if (!a.written.trimmed().isEmpty())
            out << a.written;
    return out;
}

QMap<QString, QString> parseConnectionString(const QString& text)
{
    const Braces braces = splitRule(text);
    QMap<QString, QString> out;
    for (const Attribute& a : split(text, braces).attributes) {
        if (a.equals <= 0)
            continue;
        out.insert(a.key().trimmed().toLower(), valueOf(a, braces));
    }
    return out;
}

QString connectionStringProblem(const QString& text)
{
    // Qt's ODBC driver hands on a string that holds ".dsn" as a file data source ("FILEDSN=" put
    // before it), and one that names neither a driver nor a server after "DSN=": the program hands
    // it such a string without its leading "DSN=" (OdbcRunner.cpp), and refuses the others.
    if (text.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return QStringLiteral("it holds .dsn, which Qt's ODBC layer takes for the name of a file data source: the driver would be "
                              "handed another string");
    if (!text.contains(QLatin1String("driver="), Qt::CaseInsensitive) && !text.contains(QLatin1String("server="), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive)) {
        // A string that names its Driver, its Server or its DSN with a blank beside the = is told
        // the first blank that stands beside a key or its =, as a string with one such blank is.
        const Split parts = split(text, splitRule(text));
        const bool namesOne = std::any_of(parts.attributes.begin(), parts.attributes.end(), [](const Attribute& a) {
            return a.equals > 0 && (sameKey(a.key(), "driver") || sameKey(a.key(), "server") || sameKey(a.key(), "dsn"));
        });
        for (int n = 0; namesOne && n < parts.attributes.size(); ++n)
            if (const QString blank = blankProblem(parts.attributes[n], n + 1); !blank.isEmpty())
                return blank;
        return QStringLiteral("it names no Driver and no Server and does not begin with DSN=: Qt's ODBC layer would put DSN= before "
                              "it, and the driver would be handed another string (write DSN=... first)");
    }
    const Rule rule = ruleOf(text);
    const Braces braces = rule.braces == Braces::FreeTds ? Braces::FreeTds : Braces::Odbc;
    const Split parts = split(text, braces);
    QStringList keys;
    for (int n = 0; n < parts.attributes.size(); ++n) {
        const Attribute& a = parts.attributes[n];
        const int place = n + 1;
        if (place == parts.unclosedAt)
            break;
        if (a.equals < 0) {
            if (n == 0)
                return QStringLiteral("it begins with a part that is no key=value");
            const Attribute& before = parts.attributes[n - 1];
            if (before.braced && braces == Braces::FreeTds)
                return QStringLiteral("the value of %1 in braces ends at the first } that a ; follows, and what follows it is no "
                                      "key=value (the FreeTDS driver cannot be given a value that holds } followed by ;)")
                    .arg(named(before, place - 1));
            return QStringLiteral("a ; ends the value of %1, and what follows it is no key=value (a value that holds ; is put in "
                                  "braces)")
                .arg(named(before, place - 1));
        }
        const QString key = a.key();
        const QString value = a.value();
        if (key.trimmed().isEmpty())
            return QStringLiteral("its attribute %1 has no key before its =").arg(place);
        if (const QString blank = blankProblem(a, place); !blank.isEmpty())
            return blank;
        if (!a.braced && !a.endsString && !value.isEmpty() && isBlank(value.back()))
            return QStringLiteral("the value of %1 ends in a blank before its ; (a value that must end in one is put in braces)")
                .arg(named(a, place));
        if (rule.braces == Braces::Unknown && a.braced && (!a.rest.isEmpty() || value.mid(1, value.size() - 2).contains(QLatin1Char('}'))))
            return QStringLiteral("the value of %1 holds a } inside its braces, and which driver reads it cannot be told (%2), "
                                  "while drivers end such a value at different places")
                .arg(named(a, place), rule.unknown);
        if (a.braced && !a.rest.isEmpty())
            return QStringLiteral("the value of %1 goes on after its closing brace (a value in braces ends at its })").arg(named(a, place));
        if (keys.contains(key.toLower()))
            return QStringLiteral("it sets %1 twice").arg(named(a, place));
        keys << key.toLower();
        if (braces == Braces::FreeTds && (sameKey(key, "user id") || sameKey(key, "password")))
            return QStringLiteral("it gives %1, which the FreeTDS driver does not read (it takes the login from UID and PWD)")
                .arg(named(a, place));
    }
    if (parts.unclosed.isEmpty())
        return {};
    const QString key = named(parts.attributes.value(parts.unclosedAt - 1), parts.unclosedAt);
    if (rule.braces == Braces::Unknown)
        return QStringLiteral("the value of %1 opens a brace that nothing closes as ODBC reads braces, and which driver reads it "
                              "cannot be told (%2)").arg(key, rule.unknown);
    return braces == Braces::FreeTds
               ? QStringLiteral("the value of %1 opens a brace that nothing closes (the FreeTDS driver ends a value in braces at "
                                "the first } that a ; follows)").arg(key)
               : QStringLiteral("the value of %1 opens a brace that nothing closes (a } inside braces is written }})").arg(key);
}

namespace {

bool plainValue(const QString& value)
{
    return (value.isEmpty() || (!isBlank(value.front()) && !isBlank(value.back()))) && !value.contains(QLatin1Char(';'))
           && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'));
}

} // namespace

QString connectionStringValueProblem(const QString& value, const QString& connectionString)
{
    if (plainValue(value) || !value.contains(QLatin1Char('}')))
        return {};
    const Rule rule = ruleOf(connectionString);
    if (rule.braces == Braces::FreeTds && value.contains(QLatin1String("};")))
        return QStringLiteral("the FreeTDS driver cannot be given a value that holds } followed by ;");
    if (rule.braces == Braces::Unknown)
        return QStringLiteral("it holds a }, which drivers read differently in braces, and which driver reads it cannot be told (%1)")
            .arg(rule.unknown);
    return {};
}

QString connectionStringValue(const QString& value, const QString& connectionString)
{
    if (plainValue(value))
        return value;
    if (const QString problem = connectionStringValueProblem(value, connectionString); !problem.isEmpty())
        throw DbError(QStringLiteral("A login's value cannot be written into the connection string: %1.").arg(problem));
    if (!value.contains(QLatin1Char('}')) || ruleOf(connectionString).braces == Braces::FreeTds)
        return QLatin1Char('{') + value + QLatin1Char('}');
    return QLatin1Char('{') + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
}

QString connectionStringWithLogin(const QString& connectionString, const QString& user, const QString& password)
{
    QStringList parts;
    for (const QString& part : connectionStringParts(connectionString)) {
        const QString k = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (k != QLatin1String("uid") && k != QLatin1String("user id") && k != QLatin1String("pwd") && k != QLatin1String("password")
            && k != QLatin1String("trusted_connection"))
            parts << part;
    }
    parts << QStringLiteral("UID=") + connectionStringValue(user, connectionString)
          << QStringLiteral("PWD=") + connectionStringValue(password, connectionString);
    return parts.join(QLatin1Char(';'));
}

bool isEmbedded(const QString& connectionString)
{
    return parseConnectionString(connectionString).value(QStringLiteral("provider")).compare(
               QStringLiteral("Embedded"), Qt::CaseInsensitive) == 0;
}

QString embeddedConnectionString(const QString& folder)
{
    return QStringLiteral("Provider=Embedded;Data Source=%1").arg(folder);
}

std::unique_ptr<Backend> openBackend(const QString& connectionString)
{
    if (isEmbedded(connectionString)) {
        const QString folder = parseConnectionString(connectionString).value(QStringLiteral("data source"));
        if (folder.isEmpty())
            throw DbError(QStringLiteral("The connection string names no data folder."));
        return installedEmbeddedDatabases().open(folder);
    }
    return std::make_unique<OdbcBackend>(connectionString);
}

} // namespace db
