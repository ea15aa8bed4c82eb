#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcBackend.h"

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

QStringList connectionStringParts(const QString& text)
{
    QStringList parts;
    QString current;
    bool braced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (braced) {
            current += c;
            if (c == QLatin1Char('}')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}'))
                    current += text[++i];
                else
                    braced = false;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                parts << current;
            current.clear();
            continue;
        }
        // A value that starts with a brace runs to its closing brace.
        if (c == QLatin1Char('{') && current.contains(QLatin1Char('='))
            && current.mid(current.indexOf(QLatin1Char('=')) + 1).trimmed().isEmpty())
            braced = true;
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current;
    return parts;
}

QMap<QString, QString> parseConnectionString(const QString& text)
{
    QMap<QString, QString> out;
    for (const QString& part : connectionStringParts(text)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')) && value.size() >= 2)
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
        out.insert(part.left(eq).trimmed().toLower(), value);
    }
    return out;
}

QString connectionStringValue(const QString& value)
{
    const bool plain = value == value.trimmed() && !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
                       && !value.contains(QLatin1Char('}'));
    return plain ? value : QLatin1Char('{') + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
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
