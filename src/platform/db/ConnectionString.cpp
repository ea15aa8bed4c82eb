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

QMap<QString, QString> parseConnectionString(const QString& text)
{
    QMap<QString, QString> out;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        out.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return out;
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
