// Writes the generated files of sql/ from the embedded stand-in's schema, the scripts of sql/ and
// the program's sources:
//     velmor_sqlschema <source dir> <output dir>
// (`build/bin/velmor_sqlschema . .` from the source folder rewrites them in place):
//   sql/contract.tsv               what the program needs of the hospital's databases (below);
//   sql/check.sql                  the read-only check of a server against the contract;
//   sql/schema.sql                 the program's own tables: created when missing, columns added
//                                  when an older version lacks them;
//   sql/test-server/hospital-tables.sql
//                                  the hospital's tables as the stand-in has them, for a
//                                  stand-alone test server only;
//   sql/test-server/hospital-stubs.sql
//                                  the hospital's procedures and functions as stubs with the
//                                  contract's signatures, for a stand-alone test server only;
//   src/hospitaldb/SchemaVersion.h
//                                  the schema's version, so that a start need not work it out.
// CI writes them again and fails when a committed one differs (tools/sqlschema/compare.cmake).
//
// The contract holds every table and column that the program's statements (src/, outside the
// stand-in), its report files (Reports/) and its own procedures (sql/*.sql) name, with SQL Server's type and the owner
// ("hospital" when sql/hospital-objects.txt lists it, "program" otherwise); the mapping views; every
// procedure the program calls with its parameters in order (the program's own from sql/*.sql,
// the hospital's from sql/hospital-procedures.tsv, written from the system's documentation); the
// hospital's functions; and the text key columns that statements compare with bound text. Each item
// says where it comes from (sql/hospital-documented.txt: named by the system's documentation; otherwise
// needed by the program's own sources, or a report table of the stand-in's alone) and which subsystems'
// sources name it; columns of the hospital's tables that no program source names are left out.
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// The version of the program's own objects that these scripts install. Raise it whenever a
// script changes what it creates, and bring the previous version's objects up in the scripts.
constexpr int SchemaVersion = 7;

// The line that every procedure of the program's scripts carries in its definition: the scripts alter
// no procedure without it, and check.sql names a procedure of the program's name that lacks it (the
// hospital's, which CREATE OR ALTER would replace). It is part of the CREATE itself, so that a
// procedure is never created without it.
const QString programMark = QStringLiteral("-- VelmorProgramModule");

// The same line as this version writes it ("-- VelmorProgramModule version 7:"): a procedure whose definition
// carries it was created or altered by this version's scripts; one that carries the line of an older version
// (or the line without a version, as version 5 and before wrote it) is as the older version left it, where this
// version's CREATE OR ALTER failed or was not run. rights.sql records the version only where every procedure
// carries it. It holds no LIKE wildcard (% _ [), so that a LIKE of it matches itself alone.
QString versionMark()
{
    return QStringLiteral("%1 version %2:").arg(programMark).arg(SchemaVersion);
}

// SQL Server's type for a column the stand-in declares as `declared`.
QString serverType(const QString& declared)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*(n?varchar|n?char|numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sized.match(declared);
    if (m.hasMatch()) {
        const QString base = m.captured(1).toLower();
        if (base == QLatin1String("numeric") || base == QLatin1String("decimal"))
            return QStringLiteral("numeric(%1,%2)").arg(m.captured(2), m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
        return QStringLiteral("%1(%2)").arg(base, m.captured(2));
    }
    const QString t = declared.trimmed().toLower();
    if (t.startsWith(QLatin1String("varchar")) || t.startsWith(QLatin1String("nvarchar")) || t == QLatin1String("text"))
        return t.startsWith(QLatin1Char('n')) ? QStringLiteral("nvarchar(max)") : QStringLiteral("varchar(max)");
    if (t == QLatin1String("char"))
        return QStringLiteral("char(1)");
    if (t == QLatin1String("int") || t == QLatin1String("integer"))
        return QStringLiteral("int");
    if (t == QLatin1String("bigint"))
        return QStringLiteral("bigint");
    if (t == QLatin1String("smallint") || t == QLatin1String("tinyint"))
        return t;
    // Amounts, prices and quantities: four decimals hold the program's exact rounding.
    if (t == QLatin1String("numeric") || t == QLatin1String("decimal") || t == QLatin1String("money"))
        return QStringLiteral("numeric(18,4)");
    if (t == QLatin1String("double") || t == QLatin1String("real") || t == QLatin1String("float"))
        return QStringLiteral("float");
    if (t == QLatin1String("datetime") || t == QLatin1String("date") || t == QLatin1String("timestamp"))
        return QStringLiteral("datetime");
    if (t == QLatin1String("bit") || t == QLatin1String("boolean"))
        return QStringLiteral("bit");
    if (t == QLatin1String("blob") || t == QLatin1String("image") || t.isEmpty())
        return QStringLiteral("varbinary(max)");
    return t;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QString withoutComment(QString line)
{
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    return (hash < 0 ? line : line.left(hash)).trimmed();
}

// "database..object" in lower case, the key of every look-up here.
QString key(const QString& database, const QString& object)
{
    return database.toLower() + QStringLiteral("..") + object.toLower();
}

// A name as written (DB..x, DB.dbo.x, DB.x) as database and object, or empty.
std::pair<QString, QString> splitName(const QString& name)
{
    // The stand-in's own registrations may write "DB.object" too.
    static const QRegularExpression qualified(QStringLiteral("^\\[?(\\w+)\\]?\\.(?:\\[?dbo\\]?\\.)?\\.?\\[?(\\w+)\\]?$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = qualified.match(name.trimmed());
    return m.hasMatch() ? std::pair{m.captured(1), m.captured(2)} : std::pair<QString, QString>{};
}

// The hospital's objects: "DATABASE..object" and bare "object" lines, in lower case.
struct HospitalObjects {
    QSet<QString> qualified, bare;
    bool has(const QString& database, const QString& object) const
    {
        return qualified.contains(key(database, object)) || bare.contains(object.toLower());
    }
};

HospitalObjects hospitalObjects(const QString& path)
{
    HospitalObjects out;
    for (const QString& raw : readText(path).split(QLatin1Char('\n'))) {
        const QString line = withoutComment(raw);
        if (line.isEmpty())
            continue;
        const auto [database, object] = splitName(line);
        if (!database.isEmpty())
            out.qualified.insert(key(database, object));
        else
            out.bare.insert(line.toLower());
    }
    return out;
}

// Every database-qualified name written in the program's statements, report files and scripts (the
// stand-in's own code and the generated scripts excluded), as database..object keys with the name
// as written.
QMap<QString, std::pair<QString, QString>> namesUsed(const QString& sourceDir, QSet<QString>* written = nullptr,
                                                     QSet<QString>* words = nullptr)
{
    static const QRegularExpression word(QStringLiteral("\\b\\w+\\b"));
    QMap<QString, std::pair<QString, QString>> out;
    static const QRegularExpression write(
        QStringLiteral("\\b(?:insert\\s+into|update|delete\\s+from)\\s+(") + hospitaldb::databaseNames().join(QLatin1Char('|'))
            + QStringLiteral(")\\.(?:dbo)?\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(
        QStringLiteral("\\b(") + hospitaldb::databaseNames().join(QLatin1Char('|')) + QStringLiteral(")\\.(?:dbo)?\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    QDirIterator sources(QDir(sourceDir).filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString f = sources.next();
        if (!f.contains(QLatin1String("/src/hospitaldb/")))
            files << f;
    }
    // The report files name the tables and procedures they read.
    const QDir reports(QDir(sourceDir).filePath(QStringLiteral("Reports")));
    for (const QString& f : reports.entryList({QStringLiteral("*.RPT"), QStringLiteral("*.rpt")}, QDir::Files))
        files << reports.filePath(f);
    for (const QString& f : QDir(QDir(sourceDir).filePath(QStringLiteral("sql"))).entryList({QStringLiteral("*.sql")}))
        if (f != QLatin1String("schema.sql") && f != QLatin1String("check.sql"))
            files << QDir(QDir(sourceDir).filePath(QStringLiteral("sql"))).filePath(f);
    files.sort();
    for (const QString& f : files) {
        const QString text = readText(f);
        for (auto it = name.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString k = key(m.captured(1), m.captured(2));
            if (!out.contains(k))
                out.insert(k, {m.captured(1).toUpper(), m.captured(2)});
        }
        if (words)
            for (auto it = word.globalMatch(text); it.hasNext();)
                words->insert(it.next().captured(0).toLower());
        if (written)
            for (auto it = write.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                written->insert(key(m.captured(1), m.captured(2)));
            }
    }
    return out;
}

// Where the program's own sources name the hospital's objects: each file (src/ outside the stand-in,
// Reports/, the scripts of sql/) with the subsystem it belongs to (src/<subsystem>/, "components" for
// src/platform/components, "platform" for the rest of src/platform, "reports", "scripts").
struct SourceUse {
    QHash<QString, QSet<QString>> subsystems;   // database..object -> subsystems whose files name it
    QHash<QString, QSet<QString>> kinds;        // database..object -> "code", "report", "script"
    QHash<QString, QHash<QString, QSet<QString>>> columnSubsystems;   // database..object -> word -> subsystems
    QHash<QString, QSet<QString>> verbs;        // table key -> INSERT, UPDATE, DELETE the sources send to it
    // table key -> the writes the scripts' procedures send to a table of their own database, which the
    // procedure's owner makes (ownership chaining within one database) and the caller needs no right for
    // where the table is the program's own (a hospital's table may be a synonym of another database's).
    QHash<QString, QSet<QString>> inDatabaseVerbs;
    QHash<QString, QSet<QString>> statementWords;   // table key -> words of the statements that name it
};

QString subsystemOf(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.value(0) == QLatin1String("Reports"))
        return QStringLiteral("reports");
    if (parts.value(0) == QLatin1String("sql"))
        return QStringLiteral("scripts");
    if (parts.value(1) == QLatin1String("platform"))
        return parts.value(2) == QLatin1String("components") ? QStringLiteral("components") : QStringLiteral("platform");
    return parts.value(1);
}

SourceUse sourceUse(const QString& sourceDir)
{
    SourceUse out;
    const QDir root(sourceDir);
    QStringList files;
    QDirIterator sources(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString f = sources.next();
        if (!f.contains(QLatin1String("/src/hospitaldb/")))
            files << f;
    }
    const QDir reports(root.filePath(QStringLiteral("Reports")));
    for (const QString& f : reports.entryList({QStringLiteral("*.RPT"), QStringLiteral("*.rpt")}, QDir::Files))
        files << reports.filePath(f);
    const QDir sql(root.filePath(QStringLiteral("sql")));
    for (const QString& f : sql.entryList({QStringLiteral("*.sql")}, QDir::Files))
        if (f != QLatin1String("schema.sql") && f != QLatin1String("check.sql") && f != QLatin1String("rights.sql"))
            files << sql.filePath(f);
    files.sort();
    const QString databases = hospitaldb::databaseNames().join(QLatin1Char('|'));
    static const QRegularExpression word(QStringLiteral("\\b\\w+\\b"));
    const QRegularExpression name(QStringLiteral("\\b(") + databases + QStringLiteral(")\\.(?:dbo)?\\.(\\w+)"),
                                  QRegularExpression::CaseInsensitiveOption);
    // A write names its verb just before the table: INSERT [INTO], UPDATE, DELETE [FROM]; a counter
    // (Connection::advanceCounter) updates the table it is given.
    const QRegularExpression write(QStringLiteral("\\b(insert|update|delete|advanceCounter)(?:\\s+(?:(?:into|from)\\s+)?|\\(\\s*QStringLiteral\\(\")(")
                                       + databases + QStringLiteral(")\\.(?:dbo)?\\.(\\w+)"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : files) {
        const QString text = readText(f);
        const QString subsystem = subsystemOf(root.relativeFilePath(f));
        const QString kind = subsystem == QLatin1String("reports") ? QStringLiteral("report")
                             : subsystem == QLatin1String("scripts") ? QStringLiteral("script")
                                                                     : QStringLiteral("code");
        QSet<QString> words;
        for (auto it = word.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured(0).toLower());
        for (auto it = name.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString k = key(m.captured(1), m.captured(2));
            out.subsystems[k].insert(subsystem);
            out.kinds[k].insert(kind);
            for (const QString& w : std::as_const(words))
                out.columnSubsystems[k][w].insert(subsystem);
            // The statement that names it: from the end of the one before to the end of its own (a C++
            // or T-SQL statement ends with ';'; a report file's table block with "end").
            const qsizetype from = text.lastIndexOf(QLatin1Char(';'), m.capturedStart()) + 1;
            qsizetype to = text.indexOf(QLatin1Char(';'), m.capturedEnd());
            if (kind == QLatin1String("report"))
                to = text.indexOf(QRegularExpression(QStringLiteral("^end\\b"), QRegularExpression::MultilineOption), m.capturedEnd());
            for (auto w = word.globalMatch(text.mid(from, to < 0 ? -1 : to - from)); w.hasNext();)
                out.statementWords[k].insert(w.next().captured(0).toLower());
        }
        static const QRegularExpression use(QStringLiteral("^USE\\s+\\[?(\\w+)\\]?"),
                                            QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        for (auto it = write.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString verb = m.captured(1).toUpper();
            // A script writes in the database of the last USE before it.
            QString database;
            if (kind == QLatin1String("script"))
                for (auto u = use.globalMatch(text.left(m.capturedStart())); u.hasNext();)
                    database = u.next().captured(1);
            auto& verbs = database.compare(m.captured(2), Qt::CaseInsensitive) == 0 ? out.inDatabaseVerbs : out.verbs;
            verbs[key(m.captured(2), m.captured(3))].insert(verb == QLatin1String("ADVANCECOUNTER") ? QStringLiteral("UPDATE") : verb);
        }
    }
    return out;
}

// The hospital's tables and columns that the system's documentation names (sql/hospital-documented.txt),
// as database..table and database..table.column keys.
QSet<QString> documentedNames(const QString& path)
{
    QSet<QString> out;
    if (!QFileInfo::exists(path))
        return out;
    for (const QString& raw : readText(path).split(QLatin1Char('\n'))) {
        const QString line = withoutComment(raw);
        if (line.isEmpty())
            continue;
        const qsizetype dots = line.indexOf(QLatin1String(".."));
        const qsizetype member = line.indexOf(QLatin1Char('.'), dots + 2);
        out.insert(member < 0 ? key(line.left(dots), line.mid(dots + 2))
                              : key(line.left(dots), line.mid(dots + 2, member - dots - 2)) + QLatin1Char('.') + line.mid(member + 1).toLower());
    }
    return out;
}

struct Parameter {
    QString name, type;
    bool optional = false;
};

// A refusal that a mapping point must make, as the test server's version makes it: THROW `number`, 'words'.
struct Refusal {
    int number = 0;
    QString words;
};

struct ProcedureDecl {
    QString database, name, owner;
    QList<Parameter> params;
    bool writes = true;   // changes rows (a program's procedure whose body only reads does not)
    QStringList calls;    // the procedures its body runs, by bare name
    QList<Refusal> refusals;   // a mapping point's THROWs in test-server/mapping.sql: the DBA's version must make them too
};

// The procedures the scripts `files` create, with their declared parameters, owned by `owner`: the
// program's scripts ("program"; each must carry programMark) or the test server's versions of the
// mapping points ("mapping": the DBA writes them over the hospital's tables, as the views).
QList<ProcedureDecl> scriptProcedures(const QStringList& files, const QString& owner)
{
    QList<ProcedureDecl> out;
    static const QRegularExpression use(QStringLiteral("^USE\\s+\\[?(\\w+)\\]?"), QRegularExpression::MultilineOption);
    static const QRegularExpression create(QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+)((?:\\s+@\\w+[^\\n]*)*)\\s+AS\\b"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression param(QStringLiteral("^\\s*(@\\w+)\\s+(\\w+(?:\\s*\\([^)]*\\))?)([^,]*)"));
    for (const QString& file : files) {
        const QString text = readText(file);
        static const QRegularExpression calls(QStringLiteral("\\bEXEC(?:UTE)?\\s+(?:\\w+\\.(?:dbo)?\\.)?(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression writing(QStringLiteral("\\b(INSERT\\s+INTO|UPDATE|DELETE)\\s+(?!@)"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (auto it = create.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch c = it.next();
            // The database of the last USE before it.
            QString database;
            for (auto u = use.globalMatch(text.left(c.capturedStart())); u.hasNext();)
                database = u.next().captured(1).toUpper();
            ProcedureDecl p{database, c.captured(1), owner, {}};
            const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("^GO\\b"), QRegularExpression::MultilineOption), c.capturedEnd());
            const QString body = text.mid(c.capturedEnd(), end < 0 ? -1 : end - c.capturedEnd());
            if (owner == QLatin1String("program") && !body.contains(programMark))
                qFatal("%s: procedure %s lacks the line \"%s\" after AS", qPrintable(file), qPrintable(p.name), qPrintable(programMark));
            if (owner == QLatin1String("program") && !body.contains(versionMark()))
                qFatal("%s: procedure %s carries the program's line of another version: write \"%s\" (rights.sql records this version "
                       "only where every procedure carries it)",
                       qPrintable(file), qPrintable(p.name), qPrintable(versionMark()));
            if (owner == QLatin1String("mapping")) {
                // Its refusals, each with its words (comments left out, so that a comment naming a THROW is none).
                static const QRegularExpression refusal(QStringLiteral("\\bTHROW\\s+(5\\d{4,})\\s*,\\s*'((?:[^']|'')*)'"),
                                                        QRegularExpression::CaseInsensitiveOption);
                QString code;
                for (const QString& line : body.split(QLatin1Char('\n')))
                    code += line.left(line.indexOf(QLatin1String("--")) < 0 ? line.size() : line.indexOf(QLatin1String("--"))) + QLatin1Char('\n');
                for (auto r = refusal.globalMatch(code); r.hasNext();) {
                    const QRegularExpressionMatch m = r.next();
                    p.refusals.append({m.captured(1).toInt(), m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"))});
                }
            }
            p.writes = writing.match(body).hasMatch();
            for (auto e = calls.globalMatch(body); e.hasNext();)
                p.calls << e.next().captured(1).toLower();
            for (const QString& line : c.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = param.match(line);
                if (m.hasMatch())
                    p.params.append({m.captured(1), m.captured(2).toLower().remove(QLatin1Char(' ')),
                                     m.captured(3).contains(QLatin1Char('='))});
            }
            out.append(p);
        }
    }
    return out;
}

// The program's own scripts of sql/ (the generated ones aside).
QStringList programScripts(const QString& sqlDir)
{
    QStringList out;
    const QDir dir(sqlDir);
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (file != QLatin1String("schema.sql") && file != QLatin1String("check.sql") && file != QLatin1String("rights.sql"))
            out << dir.filePath(file);
    return out;
}

// A procedure that runs one that writes writes too.
void markWriters(QList<ProcedureDecl>& procedures)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (ProcedureDecl& p : procedures)
            for (const ProcedureDecl& q : std::as_const(procedures))
                if (!p.writes && q.writes && p.calls.contains(q.name.toLower()))
                    p.writes = changed = true;
    }
}

// The hospital's procedures that the program calls (by name, or by bare name where the documentation
// gives none): their parameters (names, order, which may be
// left out) as the stand-in's versions declare them, their types as sql/hospital-procedures.tsv gives
// them (one line a procedure: DATABASE..procedure, a tab, the types in order, separated by blanks,
// or one type followed by "*" when every parameter has it).
// A procedure the file does not type gets "-" (its arguments are counted, not typed).
QList<ProcedureDecl> hospitalProcedures(const QString& path, const HospitalObjects& hospital,
                                        const QMap<QString, std::pair<QString, QString>>& used, const QSet<QString>& words)
{
    QHash<QString, QStringList> types;
    for (const QString& raw : readText(path).split(QLatin1Char('\n'))) {
        const QString line = withoutComment(raw);
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const auto [database, object] = splitName(f.value(0));
        if (database.isEmpty())
            qFatal("hospital-procedures.tsv: not a qualified name: %s", qPrintable(f.value(0)));
        types.insert(key(database, object), f.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    QList<ProcedureDecl> out;
    for (const hospitaldb::ProcedureEntry* entry : hospitaldb::Registry::instance().procedures()) {
        const auto [database, object] = splitName(entry->name);
        const QString k = key(database, object);
        // Called by its qualified name, or by its bare name where the documentation names no database
        // (it runs in the connection's default database).
        const bool called = used.contains(k) || (hospital.bare.contains(object.toLower()) && words.contains(object.toLower()));
        if (database.isEmpty() || !called || !hospital.has(database, object))
            continue;
        QStringList typed = types.value(k);
        // "type*": every parameter has that type.
        if (typed.size() == 1 && typed.first().endsWith(QLatin1Char('*')))
            typed = QStringList(entry->params.size(), typed.first().chopped(1));
        if (types.contains(k) && typed.size() != entry->params.size())
            qFatal("hospital-procedures.tsv gives %s %d types for its %d parameters", qPrintable(entry->name), int(typed.size()),
                   int(entry->params.size()));
        ProcedureDecl p{database.toUpper(), object, QStringLiteral("hospital"), {}};
        for (int i = 0; i < entry->params.size(); ++i)
            p.params.append({entry->params[i].name, typed.value(i, QStringLiteral("-")), !entry->params[i].required});
        out.append(p);
    }
    return out;
}

struct Column {
    QString name, type;
    bool notNull = false, key = false;
};

struct Table {
    QString database, name;
    QList<Column> columns;
    QStringList primaryKey;
    bool autoNumber = false;
    QSet<QString> indexed;   // columns that lead an index or the primary key, lower case
    QString viewSelect;      // a view of the stand-in: its SELECT
};

// Every table of the stand-in, by database..table key.
QMap<QString, Table> standInTables(db::Connection& c)
{
    QMap<QString, Table> out;
    QStringList databases = hospitaldb::databaseNames();
    databases.sort();
    for (const QString& database : databases) {
        const QString schema = database.compare(QLatin1String("REPORTS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : database;
        const db::Recordset tables = c.openRecordset(
            QStringLiteral("select name, sql, type from %1.sqlite_master where type in ('table', 'view') and name not like 'sqlite%' order by name collate nocase").arg(schema));
        for (const QVariantList& t : tables.rows()) {
            Table table{database, t.value(0).toString(), {}, {}, t.value(1).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive), {}, {}};
            if (t.value(2).toString() == QLatin1String("view")) {
                static const QRegularExpression select(QStringLiteral("\\bAS\\s+(SELECT\\b.*)$"),
                                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
                table.viewSelect = select.match(t.value(1).toString()).captured(1);
            }
            if (schema == QLatin1String("main") && table.name == QLatin1String("seeded"))
                continue;   // the stand-in's own record of what it seeded
            const db::Recordset cols = c.openRecordset(
                QStringLiteral("select name, type, \"notnull\", pk from pragma_table_info(?, ?) order by cid"), {table.name, schema});
            QList<std::pair<int, QString>> keyed;
            for (const QVariantList& col : cols.rows()) {
                const bool isKey = col.value(3).toInt() > 0;
                // A view's column computed by an expression has no declared type: the contract leaves it open.
                const QString declared = col.value(1).toString();
                table.columns.append({col.value(0).toString(), table.viewSelect.isEmpty() || !declared.isEmpty() ? serverType(declared) : QStringLiteral("-"),
                                      col.value(2).toInt() != 0, isKey});
                if (isKey)
                    keyed.append({col.value(3).toInt(), col.value(0).toString()});
            }
            std::sort(keyed.begin(), keyed.end());
            for (const auto& k : keyed)
                table.primaryKey << k.second;
            if (!table.primaryKey.isEmpty())
                table.indexed.insert(table.primaryKey.first().toLower());
            const db::Recordset indexes = c.openRecordset(
                QStringLiteral("select ii.name from pragma_index_list(?, ?) il, pragma_index_info(il.name, ?) ii where ii.seqno = 0"),
                {table.name, schema, schema});
            for (const QVariantList& i : indexes.rows())
                table.indexed.insert(i.value(0).toString().toLower());
            out.insert(key(database, table.name), table);
        }
    }
    return out;
}

QString createTable(const Table& t)
{
    QStringList lines;
    for (const Column& col : t.columns) {
        QString type = col.type;
        // The stand-in's numbered rows: the server numbers them.
        if (col.key && t.autoNumber && type == QLatin1String("int"))
            type += QStringLiteral(" IDENTITY(1,1)");
        lines << QStringLiteral("    %1 %2 %3").arg(col.name, type, col.key || col.notNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    }
    if (!t.primaryKey.isEmpty())
        lines << QStringLiteral("    CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(t.name, t.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE dbo.%1 (\n%2\n)").arg(t.name, lines.join(QStringLiteral(",\n")));
}

// The test server's versions of the mapping points, which the DBA writes over the hospital's own tables
// on a hospital's server: the charge and payment views and the procedures that write or read the
// hospital's tables where their layout is the hospital's (README.md, "The mapping points").
const QString mappingScript = QStringLiteral("test-server/mapping.sql");

// The columns a mapping view must deliver: the names after AS in its stand-alone test server's
// definition (sql/test-server/mapping.sql), one select item a line.
QMap<QString, QStringList> mappingViews(const QString& path)
{
    QMap<QString, QStringList> out;
    static const QRegularExpression view(QStringLiteral("CREATE OR ALTER VIEW dbo\\.(\\w+)\\s+AS\\s+SELECT(.*?)\\n\\s*FROM\\b"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alias(QStringLiteral("\\bAS\\s+(\\w+)\\s*,?\\s*$"), QRegularExpression::MultilineOption);
    const QString text = readText(path);
    for (auto it = view.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch v = it.next();
        QStringList columns;
        for (auto a = alias.globalMatch(v.captured(2)); a.hasNext();)
            columns << a.next().captured(1);
        out.insert(QStringLiteral("BILLING..") + v.captured(1), columns);
    }
    return out;
}

struct Contract {
    QList<Table> tables;                       // hospital's and program's, in order
    QHash<QString, QString> owner;             // table key -> "hospital" / "program"
    QMap<QString, QStringList> views;          // BILLING..view -> columns
    QList<ProcedureDecl> procedures;
    QStringList functions;                     // DATABASE..fn_Name
    QSet<QString> written;                     // table keys the program's statements and scripts write
    QSet<QString> words;                       // every word of those sources, lower case
    // Where each item comes from, by table, table.column or procedure key: "documented" (the system's
    // documentation names it), "needed" (only the program's own statements and scripts name it) or
    // "stand-in" (only the stand-in's report tables, filled by its versions of the hospital's procedures:
    // listed by the check, never refused). Columns that no program source names leave the contract.
    QHash<QString, QString> source;
    QHash<QString, QStringList> uses;          // item key -> the subsystems whose sources name it
    QHash<QString, QSet<QString>> verbs;       // table key -> the writes the program sends to it
    QHash<QString, QStringList> readColumns;   // a password master's key -> the only columns the program reads
    int droppedColumns = 0;                    // the stand-in's columns that no program source names
};

// Whether a check may refuse a server for lacking the item.
bool blocks(const Contract& c, const QString& itemKey)
{
    return c.source.value(itemKey) != QLatin1String("stand-in");
}

QStringList sortedList(const QSet<QString>& set)
{
    QStringList out(set.cbegin(), set.cend());
    out.sort();
    return out;
}

// Marks each table and column of the contract with where it comes from and who uses it, and takes out
// the columns of the hospital's tables that no program source names (they are the stand-in's alone).
void markSources(Contract& c, const SourceUse& use, const QSet<QString>& documented)
{
    for (Table& t : c.tables) {
        const QString k = key(t.database, t.name);
        const bool hospitals = c.owner.value(k) == QLatin1String("hospital");
        const QSet<QString> kinds = use.kinds.value(k);
        const QString tableSource = documented.contains(k) ? QStringLiteral("documented")
                                    : hospitals && kinds == QSet<QString>{QStringLiteral("report")} ? QStringLiteral("stand-in")
                                                                                                     : QStringLiteral("needed");
        c.source.insert(k, tableSource);
        c.uses.insert(k, sortedList(use.subsystems.value(k)));
        const QHash<QString, QSet<QString>> named = use.columnSubsystems.value(k);
        QList<Column> kept;
        for (const Column& col : std::as_const(t.columns)) {
            const QString ck = k + QLatin1Char('.') + col.name.toLower();
            if (hospitals && !named.contains(col.name.toLower())) {
                ++c.droppedColumns;
                continue;
            }
            kept.append(col);
            c.source.insert(ck, tableSource == QLatin1String("stand-in") ? tableSource
                                : documented.contains(ck)                 ? QStringLiteral("documented")
                                                                          : QStringLiteral("needed"));
            c.uses.insert(ck, sortedList(named.value(col.name.toLower())));
        }
        t.columns = kept;
        if (k.startsWith(QLatin1String("password..")) && hospitals) {
            // The password masters: the program reads only the columns its statements on them name.
            QStringList read;
            for (const Column& col : std::as_const(t.columns))
                if (use.statementWords.value(k).contains(col.name.toLower()))
                    read << col.name;
            c.readColumns.insert(k, read);
        }
    }
    c.verbs = use.verbs;
    // A program's table written only by the program's procedures of its database is written under the
    // procedures' owner: the program's role gets EXECUTE on them and no write on it.
    for (auto it = use.inDatabaseVerbs.cbegin(); it != use.inDatabaseVerbs.cend(); ++it)
        if (c.owner.value(it.key()) != QLatin1String("program"))
            c.verbs[it.key()].unite(it.value());
}

Contract buildContract(const QString& sourceDir, const QMap<QString, Table>& standIn)
{
    const QString sqlDir = QDir(sourceDir).filePath(QStringLiteral("sql"));
    const HospitalObjects hospital = hospitalObjects(QDir(sqlDir).filePath(QStringLiteral("hospital-objects.txt")));
    Contract c;
    const QMap<QString, std::pair<QString, QString>> used = namesUsed(sourceDir, &c.written, &c.words);
    c.views = mappingViews(QDir(sqlDir).filePath(mappingScript));
    QSet<QString> viewKeys;
    for (auto it = c.views.cbegin(); it != c.views.cend(); ++it)
        viewKeys.insert(it.key().toLower());
    for (auto it = standIn.cbegin(); it != standIn.cend(); ++it) {
        if (!used.contains(it.key()) || viewKeys.contains(it.key()))
            continue;
        c.tables.append(it.value());
        c.owner.insert(it.key(), hospital.has(it.value().database, it.value().name) ? QStringLiteral("hospital") : QStringLiteral("program"));
    }
    QSet<QString> declared;
    QList<ProcedureDecl> own = scriptProcedures(programScripts(sqlDir), QStringLiteral("program"))
        + scriptProcedures({QDir(sqlDir).filePath(mappingScript)}, QStringLiteral("mapping"));
    markWriters(own);
    for (const ProcedureDecl& p : std::as_const(own)) {
        c.procedures.append(p);
        declared.insert(key(p.database, p.name));
    }
    for (const ProcedureDecl& p : hospitalProcedures(QDir(sqlDir).filePath(QStringLiteral("hospital-procedures.tsv")), hospital, used, c.words)) {
        if (declared.contains(key(p.database, p.name)))
            qFatal("%s is both the hospital's and created by a script", qPrintable(p.name));
        c.procedures.append(p);
        declared.insert(key(p.database, p.name));
    }
    std::sort(c.procedures.begin(), c.procedures.end(), [](const ProcedureDecl& a, const ProcedureDecl& b) {
        return key(a.database, a.name) < key(b.database, b.name);
    });
    const SourceUse use = sourceUse(sourceDir);
    markSources(c, use, documentedNames(QDir(sqlDir).filePath(QStringLiteral("hospital-documented.txt"))));
    for (const ProcedureDecl& p : std::as_const(c.procedures)) {
        const QString k = key(p.database, p.name);
        // A mapping procedure is the DBA's, written over the hospital's tables: the program's scripts need it.
        c.source.insert(k, p.owner == QLatin1String("hospital")  ? QStringLiteral("documented")
                           : p.owner == QLatin1String("mapping") ? QStringLiteral("needed")
                                                                 : QStringLiteral("program"));
        c.uses.insert(k, sortedList(use.subsystems.value(k)));
    }
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (it.value().second.startsWith(QLatin1String("fn_"), Qt::CaseInsensitive) && hospital.has(it.value().first, it.value().second)) {
            c.functions << it.value().first + QStringLiteral("..") + it.value().second;
            c.uses.insert(it.key(), sortedList(use.subsystems.value(it.key())));
        }
    return c;
}

bool isText(const QString& type)
{
    return type.startsWith(QLatin1String("varchar")) || type.startsWith(QLatin1String("char"));
}

QString contractText(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << "# What the program needs of the hospital's databases. Generated by velmor_sqlschema from the\n"
         "# stand-in's schema, the names the program's statements and scripts use, sql/hospital-objects.txt\n"
         "# (owner), the scripts' procedures and sql/hospital-procedures.tsv: do not edit (CI writes it again\n"
         "# and fails when it differs). One line an item, fields separated by tabs:\n"
         "#   table      DATABASE  table                        owner     source  uses\n"
         "#   column     DATABASE  table      column  type       owner     source  uses\n"
         "#   view       DATABASE  view                         mapping   (the DBA maps it onto the hospital's tables)\n"
         "#   column     DATABASE  view       column  -          mapping\n"
         "#   procedure  DATABASE  procedure                    owner     source  uses\n"
         "#   parameter  DATABASE  procedure  @name   type       required|optional   (in order)\n"
         "#   function   DATABASE  function                     owner     source  uses\n"
         "#   textkey    DATABASE  table      column  type       (a varchar key that statements compare with\n"
         "#              bound text, which arrives as nvarchar: see README.md, \"Text parameters over ODBC\")\n"
         "# owner: hospital (the hospital's databases hold it; the check script verifies it), program\n"
         "# (schema.sql and the per-database scripts create it) or mapping (the DBA writes it over the hospital's\n"
         "# tables; test-server/mapping.sql is the test server's version).\n"
         "# source: documented (the system's documentation names it), needed (only the program's own statements,\n"
         "# report files and scripts name it), stand-in (a report table that only the stand-in's versions of the\n"
         "# hospital's procedures fill: check.sql lists it and never refuses a server for it), program (a script\n"
         "# creates it). Columns of the hospital's tables that no program source names are not here.\n"
         "# uses: the subsystems whose sources name it (src/<subsystem>, components, platform, reports, scripts);\n"
         "# \"what does Post Charges need of the server?\" is every line whose uses holds charges.\n"
         "# A hospital or mapping procedure's parameters are compared by position and kind (text, number, date):\n"
         "# their names are labels only, every argument is passed by position.\n";
    s << "version\t" << SchemaVersion << "\n";
    for (const Table& t : c.tables) {
        const QString owner = c.owner.value(key(t.database, t.name));
        const QString k = key(t.database, t.name);
        s << "table\t" << t.database << '\t' << t.name << "\t\t\t" << owner << '\t' << c.source.value(k) << '\t'
          << c.uses.value(k).join(QLatin1Char(',')) << '\n';
        for (const Column& col : t.columns) {
            const QString ck = k + QLatin1Char('.') + col.name.toLower();
            s << "column\t" << t.database << '\t' << t.name << '\t' << col.name << '\t' << col.type << '\t' << owner << '\t'
              << c.source.value(ck) << '\t' << c.uses.value(ck).join(QLatin1Char(',')) << '\n';
        }
    }
    for (auto it = c.views.cbegin(); it != c.views.cend(); ++it) {
        const auto [database, view] = splitName(it.key());
        s << "view\t" << database << '\t' << view << "\t\t\tmapping\n";
        for (const QString& col : it.value())
            s << "column\t" << database << '\t' << view << '\t' << col << "\t-\tmapping\n";
    }
    for (const ProcedureDecl& p : c.procedures) {
        const QString k = key(p.database, p.name);
        s << "procedure\t" << p.database << '\t' << p.name << "\t\t\t" << p.owner << '\t' << c.source.value(k) << '\t'
          << c.uses.value(k).join(QLatin1Char(',')) << '\n';
        for (const Parameter& a : p.params)
            s << "parameter\t" << p.database << '\t' << p.name << '\t' << a.name << '\t' << a.type << '\t'
              << (a.optional ? "optional" : "required") << '\n';
    }
    for (const QString& f : c.functions) {
        const auto [database, name] = splitName(f);
        s << "function\t" << database << '\t' << name << "\t\t\thospital\tdocumented\t" << c.uses.value(key(database, name)).join(QLatin1Char(','))
          << '\n';
    }
    for (const Table& t : c.tables)
        for (const Column& col : t.columns)
            if (isText(col.type) && t.indexed.contains(col.name.toLower()))
                s << "textkey\t" << t.database << '\t' << t.name << '\t' << col.name << '\t' << col.type << '\n';
    return out;
}

const char* scriptHeader =
    "SET ANSI_NULLS ON\n"
    "SET QUOTED_IDENTIFIER ON\n"
    "GO\n";

QString sqlString(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// `text` with `indent` before each of its lines.
QString indented(const QString& text, const QString& indent)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (!line.isEmpty())
            line.prepend(indent);
    return lines.join(QLatin1Char('\n'));
}

// The kind of a type, as T-SQL over an expression that holds a type's name (a length or precision in
// brackets after it is ignored): text (char, varchar, nchar, nvarchar, text, ntext), number or date; any
// other type is its own kind. A parameter or column of an alias type is read by its base type.
QString kindOf(const QString& expression)
{
    const QString base = QStringLiteral("LEFT(%1, CHARINDEX('(', %1 + '(') - 1)").arg(expression);
    return QStringLiteral("CASE WHEN %1 IN ('char', 'varchar', 'nchar', 'nvarchar', 'text', 'ntext') THEN 'text'"
                          " WHEN %1 IN ('tinyint', 'smallint', 'int', 'bigint', 'numeric', 'decimal', 'money', 'smallmoney', 'float',"
                          " 'real', 'bit') THEN 'number'"
                          " WHEN %1 IN ('date', 'datetime', 'datetime2', 'smalldatetime', 'datetimeoffset', 'time') THEN 'date'"
                          " ELSE %1 END")
        .arg(base);
}

// The synonyms of every database of the contract, and the modules whose text the check reads: the procedures
// and views that the contract names (the hospital's procedures for their defaults, the mapping points for the
// ledger they read, the program's procedures for its line), and the objects that synonyms of those names
// point at. Each module's text is read once, and no other module's (a database holds many procedures the
// program never calls). The names are kept in a #table, which the dynamic SQL run in each database sees (a
// table variable it would not); they are compared there under that database's collation.
QString modulesToRead()
{
    return QStringLiteral(R"(-- The synonyms first: an object the contract names may be reached through one (in the same or another database).
DECLARE @synonyms TABLE (DatabaseName sysname, ObjectName sysname, BaseDatabase sysname, BaseObject sysname)
DECLARE @run nvarchar(300)
DECLARE synonymsIn CURSOR LOCAL FAST_FORWARD FOR SELECT DISTINCT DatabaseName FROM @expected WHERE DB_ID(DatabaseName) IS NOT NULL
OPEN synonymsIn
FETCH NEXT FROM synonymsIn INTO @database
WHILE @@FETCH_STATUS = 0
BEGIN
    -- Run in that database, so that its names resolve there.
    SET @run = QUOTENAME(@database) + N'.sys.sp_executesql'
    INSERT INTO @synonyms
    EXEC @run N'SELECT @db, s.name, isnull(PARSENAME(s.base_object_name, 3), @db), PARSENAME(s.base_object_name, 1)
        FROM sys.synonyms s WHERE PARSENAME(s.base_object_name, 4) IS NULL', N'@db sysname', @db = @database
    FETCH NEXT FROM synonymsIn INTO @database
END
CLOSE synonymsIn
DEALLOCATE synonymsIn
DELETE s FROM @synonyms s
WHERE NOT EXISTS (SELECT 1 FROM @expected e WHERE e.DatabaseName = s.DatabaseName AND e.ObjectName = s.ObjectName)
-- The modules whose text is read, each once: the procedures and views of the contract, and what their synonyms name.
IF OBJECT_ID('tempdb..#VelmorModules') IS NOT NULL
    DROP TABLE #VelmorModules
CREATE TABLE #VelmorModules (DatabaseName sysname NOT NULL, ObjectName sysname NOT NULL)
INSERT INTO #VelmorModules (DatabaseName, ObjectName)
SELECT DISTINCT DatabaseName, ObjectName FROM @expected WHERE Kind IN ('procedure', 'view')
UNION
SELECT s.BaseDatabase, s.BaseObject FROM @synonyms s
    JOIN @expected e ON e.DatabaseName = s.DatabaseName AND e.ObjectName = s.ObjectName AND e.Kind IN ('procedure', 'view')
-- Their procedures' signatures, read below with the objects of each database.
DECLARE @signature TABLE (DatabaseName sysname, ObjectName sysname, Position int, ParameterName sysname, BaseType sysname,
    TypeName varchar(40), IsClr bit, ClrDefault bit)
)");
}

// Reads, in the database @database (run there, @run), the procedures of #VelmorModules as signatures: each
// parameter by its position, with its base type and whether it is a CLR procedure's with a default. The read of
// every database's objects runs it, after it has read that database's objects and the modules' text.
QString signatureRead()
{
    return QStringLiteral(R"(-- The signatures of the procedures of #VelmorModules in that database, without their text (read above).
INSERT INTO @signature (DatabaseName, ObjectName, Position, ParameterName, BaseType, TypeName, IsClr, ClrDefault)
EXEC @run N'SELECT @db, o.name, p.parameter_id, p.name, b.name,
        CASE WHEN b.name IN (''varchar'', ''char'') THEN b.name + ''('' + CASE p.max_length WHEN -1 THEN ''max'' ELSE CAST(p.max_length AS varchar(10)) END + '')''
             WHEN b.name IN (''nvarchar'', ''nchar'') THEN b.name + ''('' + CASE p.max_length WHEN -1 THEN ''max'' ELSE CAST(p.max_length / 2 AS varchar(10)) END + '')''
             WHEN b.name IN (''numeric'', ''decimal'') THEN ''numeric('' + CAST(p.precision AS varchar(10)) + '','' + CAST(p.scale AS varchar(10)) + '')''
             ELSE b.name END, CASE o.type WHEN ''PC'' THEN 1 ELSE 0 END, p.has_default_value
    FROM sys.parameters p JOIN sys.objects o ON o.object_id = p.object_id
    JOIN sys.types b ON b.user_type_id = p.system_type_id
    JOIN #VelmorModules w ON w.DatabaseName = @db AND w.ObjectName COLLATE DATABASE_DEFAULT = o.name
    WHERE o.type IN (''P'', ''PC'') AND p.parameter_id > 0', N'@db sysname', @db = @database
)");
}

// The signatures read (signatureRead), each parameter's default: SQL Server keeps the default of a
// Transact-SQL procedure's parameter only in the procedure's definition (sys.parameters has it for CLR
// procedures alone), so it is read there, as the server reads it: the parameter list runs from the
// procedure's own PROC keyword to the AS that begins its body, with every comment, string literal and
// quoted name blanked out first (so that a header comment naming the procedure and its parameters, or an
// "=" or an "as" inside a comment, is never read as the list); a parameter has a default when an "="
// stands between its name and the next parameter's name (after the last one, the end of the list). The
// text is the one the read of the server's objects took (@found), once a procedure. A
// module whose text cannot be read (WITH ENCRYPTION, or one the check's login may not view: VIEW
// DEFINITION) or whose list cannot be found has defaults that are unknown (null): listed, never refused.
// Objects reached through a synonym (in the databases of the contract) are the objects they name: their
// members are copied under the synonym's name.
// A mapping point that must refuse a call (@refusals) is scanned to its end, and its whole text so blanked, with
// each run of blanks one space, is kept (Code) for the check of its refusal.
QString signatureCollection()
{
    return QStringLiteral(R"(-- Each parameter's default, and the members of the objects that synonyms name.
DECLARE @at int = 1, @last int
-- Each procedure's parameter list as the server reads it: from its own PROC keyword to the AS that begins its
-- body, read with every comment, string literal and quoted name blanked out (their places keep their numbers).
-- Scanned from the start, one comment, string or name at a time, until the list is found; a mapping point that
-- must refuse a call (@refusals) to its end, and its code kept: its whole text so blanked, each run of blanks
-- (spaces, tabs, line breaks) one space.
DECLARE @lists TABLE (DatabaseName sysname, ObjectName sysname, List nvarchar(max) NULL, Code nvarchar(max) NULL)
DECLARE @object sysname, @text nvarchar(max), @length int, @i int, @next int, @end int, @j int, @open int, @close int,
    @depth int, @procAt int, @bodyAt int, @clean nvarchar(max), @mark nchar(1)
DECLARE @whole bit, @code nvarchar(max)
DECLARE modules CURSOR LOCAL FAST_FORWARD FOR
    SELECT f.DatabaseName, f.ObjectName, f.Definition FROM @found f
    WHERE f.Kind = 'procedure' AND f.Definition IS NOT NULL
        AND EXISTS (SELECT 1 FROM @signature g WHERE g.DatabaseName = f.DatabaseName AND g.ObjectName = f.ObjectName
                    AND g.Position = 1 AND g.IsClr = 0)
OPEN modules
FETCH NEXT FROM modules INTO @database, @object, @text
WHILE @@FETCH_STATUS = 0
BEGIN
    SET @length = LEN(@text + N'x') - 1
    SET @i = 1
    SET @procAt = 0
    SET @bodyAt = 0
    SET @whole = CASE WHEN EXISTS (SELECT 1 FROM @refusals r
                                   WHERE (r.DatabaseName = @database AND r.ObjectName = @object)
                                       OR EXISTS (SELECT 1 FROM @synonyms s WHERE s.DatabaseName = r.DatabaseName AND s.ObjectName = r.ObjectName
                                                  AND s.BaseDatabase = @database AND s.BaseObject = @object)) THEN 1 ELSE 0 END
    WHILE (@bodyAt = 0 OR @whole = 1) AND @i <= @length
    BEGIN
        -- Up to the next - / ' " or [ the text is plain: look for the list there (padded, so that a word at
        -- either end is a word).
        SET @next = PATINDEX(N'%[-/''"[]%', SUBSTRING(@text, @i, @length))
        SET @end = CASE WHEN @next = 0 THEN @length + 1 ELSE @i + @next - 1 END
        IF @bodyAt = 0
        BEGIN
            SET @clean = N' ' + SUBSTRING(@text, 1, @end - 1) + N' '
            IF @procAt = 0
            BEGIN
                SET @open = PATINDEX(N'%[^a-zA-Z0-9_@#$]PROC[^a-zA-Z0-9_@#$]%', @clean COLLATE Latin1_General_CI_AS)
                SET @close = PATINDEX(N'%[^a-zA-Z0-9_@#$]PROCEDURE[^a-zA-Z0-9_@#$]%', @clean COLLATE Latin1_General_CI_AS)
                IF @open > 0 AND (@close = 0 OR @open < @close)
                    SET @procAt = @open + 4
                ELSE IF @close > 0
                    SET @procAt = @close + 9
            END
            IF @procAt > 0
            BEGIN
                SET @open = PATINDEX(N'%[^a-zA-Z0-9_@#$]AS[^a-zA-Z0-9_@#$]%', SUBSTRING(@clean, @procAt + 1, @length) COLLATE Latin1_General_CI_AS)
                IF @open > 0
                    SET @bodyAt = @procAt + @open
            END
        END
        IF @next = 0
            SET @i = @length + 1
        ELSE IF @bodyAt = 0 OR @whole = 1
        BEGIN
            SET @j = 0
            IF SUBSTRING(@text, @end, 2) = N'--'
                SET @j = isnull(NULLIF(CHARINDEX(NCHAR(10), @text, @end), 0), @length + 1)
            ELSE IF SUBSTRING(@text, @end, 2) = N'/*'
            BEGIN
                -- Block comments nest.
                SET @depth = 1
                SET @j = @end + 2
                WHILE @depth > 0
                BEGIN
                    SET @open = CHARINDEX(N'/*', @text, @j)
                    SET @close = CHARINDEX(N'*/', @text, @j)
                    IF @close = 0
                    BEGIN
                        SET @depth = 0
                        SET @j = @length + 1
                    END
                    ELSE IF @open > 0 AND @open < @close
                    BEGIN
                        SET @depth = @depth + 1
                        SET @j = @open + 2
                    END
                    ELSE
                    BEGIN
                        SET @depth = @depth - 1
                        SET @j = @close + 2
                    END
                END
            END
            ELSE IF SUBSTRING(@text, @end, 1) IN (N'''', N'"', N'[')
            BEGIN
                -- A string or a quoted name ends at its closing mark; a doubled mark stands for one inside it.
                SET @mark = CASE SUBSTRING(@text, @end, 1) WHEN N'[' THEN N']' ELSE SUBSTRING(@text, @end, 1) END
                SET @j = @end + 1
                WHILE @j <= @length
                BEGIN
                    SET @close = CHARINDEX(@mark, @text, @j)
                    IF @close = 0
                        SET @j = @length + 1
                    ELSE IF SUBSTRING(@text, @close + 1, 1) = @mark
                        SET @j = @close + 2
                    ELSE
                    BEGIN
                        SET @j = @close + 1
                        BREAK
                    END
                END
                IF @j > @length + 1
                    SET @j = @length + 1
            END
            IF @j > @end
            BEGIN
                SET @text = STUFF(@text, @end, @j - @end, REPLICATE(CAST(N' ' AS nvarchar(max)), @j - @end))
                SET @i = @j
            END
            ELSE
                SET @i = @end + 1
        END
    END
    SET @code = NULL
    IF @whole = 1
    BEGIN
        SET @code = N' ' + REPLACE(REPLACE(REPLACE(@text, NCHAR(9), N' '), NCHAR(10), N' '), NCHAR(13), N' ') + N' '
        SET @j = 0
        WHILE @j < 40 AND CHARINDEX(N'  ', @code COLLATE Latin1_General_BIN2) > 0
        BEGIN
            SET @code = REPLACE(@code COLLATE Latin1_General_BIN2, N'  ', N' ')
            SET @j = @j + 1
        END
    END
    INSERT INTO @lists VALUES (@database, @object, CASE WHEN @bodyAt > @procAt THEN SUBSTRING(@text, @procAt, @bodyAt - @procAt) END, @code)
    FETCH NEXT FROM modules INTO @database, @object, @text
END
CLOSE modules
DEALLOCATE modules
-- Where each parameter's name stands in the list: after the one before it. A name stands between two characters
-- that no name holds.
DECLARE @names TABLE (DatabaseName sysname, ObjectName sysname, Position int, NameStart int NULL, NameEnd int NULL)
SET @last = (SELECT max(Position) FROM @signature)
WHILE @at <= isnull(@last, 0)
BEGIN
    INSERT INTO @names
    SELECT g.DatabaseName, g.ObjectName, g.Position, f.SearchFrom + NULLIF(x.Found, 0), f.SearchFrom + NULLIF(x.Found, 0) + LEN(g.ParameterName)
    FROM @signature g
    JOIN @lists l ON l.DatabaseName = g.DatabaseName AND l.ObjectName = g.ObjectName
    CROSS APPLY (SELECT CASE WHEN g.Position = 1 THEN 1
                             ELSE (SELECT p.NameEnd FROM @names p WHERE p.DatabaseName = g.DatabaseName AND p.ObjectName = g.ObjectName
                                   AND p.Position = g.Position - 1) END AS SearchFrom) f
    CROSS APPLY (SELECT PATINDEX(N'%[^a-zA-Z0-9_@#$]' + REPLACE(REPLACE(g.ParameterName, N'[', N'[[]'), N'_', N'[_]') + N'[^a-zA-Z0-9_@#$]%',
                     SUBSTRING(l.List + N' ', f.SearchFrom, 2147483647) COLLATE Latin1_General_CI_AS) AS Found) x
    WHERE g.Position = @at
    SET @at = @at + 1
END
-- HasDefault: 1 or 0 where the list was read, null (unknown) where it could not be.
DECLARE @parameters TABLE (DatabaseName sysname, ObjectName sysname, Position int, ParameterName sysname, BaseType sysname,
    TypeName varchar(40), HasDefault bit NULL)
INSERT INTO @parameters
SELECT g.DatabaseName, g.ObjectName, g.Position, g.ParameterName, g.BaseType, g.TypeName,
    CASE WHEN g.IsClr = 1 THEN g.ClrDefault
         WHEN m.NameEnd IS NULL THEN NULL
         WHEN CHARINDEX(N'=', SUBSTRING(l.List, m.NameEnd, isnull(n.NameStart, LEN(l.List + N'x')) - m.NameEnd)) > 0 THEN 1
         ELSE 0 END
FROM @signature g
LEFT JOIN @lists l ON l.DatabaseName = g.DatabaseName AND l.ObjectName = g.ObjectName
LEFT JOIN @names m ON m.DatabaseName = g.DatabaseName AND m.ObjectName = g.ObjectName AND m.Position = g.Position
LEFT JOIN @names n ON n.DatabaseName = g.DatabaseName AND n.ObjectName = g.ObjectName AND n.Position = g.Position + 1
INSERT INTO @found (Kind, DatabaseName, ObjectName, MemberName, TypeName, Position, Definition)
SELECT f.Kind, s.DatabaseName, s.ObjectName, f.MemberName, f.TypeName, f.Position, f.Definition
FROM @synonyms s JOIN @found f ON f.DatabaseName = s.BaseDatabase AND f.ObjectName = s.BaseObject AND f.Kind <> 'nodatabase'
INSERT INTO @parameters
SELECT s.DatabaseName, s.ObjectName, g.Position, g.ParameterName, g.BaseType, g.TypeName, g.HasDefault
FROM @synonyms s JOIN @parameters g ON g.DatabaseName = s.BaseDatabase AND g.ObjectName = s.BaseObject
INSERT INTO @lists
SELECT s.DatabaseName, s.ObjectName, l.List, l.Code
FROM @synonyms s JOIN @lists l ON l.DatabaseName = s.BaseDatabase AND l.ObjectName = s.BaseObject
)");
}

// The hospital's procedures and the mapping procedures (test-server/mapping.sql; the DBA writes them over
// the hospital's tables) against their signatures in the contract. Every argument is passed by position,
// so a parameter's name is never compared: the server's procedure must take as
// many parameters as the program's longest call passes, every parameter after the fewest the program
// passes must have a default (or the call fails with error 201), and each argument's kind (text, number,
// date) must be the parameter's. A length or precision other than the contract's is listed, and only
// where the contract gives one.
QString signatureProblems()
{
    const QString expectedKind = kindOf(QStringLiteral("a.TypeName"));
    const QString serverKind = kindOf(QStringLiteral("g.BaseType"));
    return QStringLiteral(R"(-- The hospital's procedures and the mapping procedures as signatures: by position, never by parameter name.
INSERT INTO @problems
SELECT 'procedure ' + e.DatabaseName + '..' + e.ObjectName + ' takes ' + CAST(n.Parameters AS varchar(10))
    + ' arguments on this server; the program passes it up to ' + CAST(x.Parameters AS varchar(10)), 1
FROM @expected e
CROSS APPLY (SELECT count(*) AS Parameters FROM @expected a WHERE a.Kind = 'parameter' AND a.DatabaseName = e.DatabaseName
             AND a.ObjectName = e.ObjectName) x
CROSS APPLY (SELECT count(*) AS Parameters FROM @parameters g WHERE g.DatabaseName = e.DatabaseName AND g.ObjectName = e.ObjectName) n
WHERE e.Kind = 'procedure' AND e.Owner IN ('hospital', 'mapping') AND n.Parameters < x.Parameters
    AND EXISTS (SELECT 1 FROM @found f WHERE f.Kind = 'procedure' AND f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName)
INSERT INTO @problems
SELECT 'parameter ' + CAST(g.Position AS varchar(10)) + ' of ' + e.DatabaseName + '..' + e.ObjectName + ' (' + g.ParameterName
    + ') has no default, and the program passes it only ' + CAST(isnull(e.Position, 0) AS varchar(10)) + ' arguments: the call would fail (error 201)', 1
FROM @expected e JOIN @parameters g ON g.DatabaseName = e.DatabaseName AND g.ObjectName = e.ObjectName
WHERE e.Kind = 'procedure' AND e.Owner IN ('hospital', 'mapping') AND g.Position > isnull(e.Position, 0) AND g.HasDefault = 0
INSERT INTO @problems
SELECT 'parameter ' + CAST(g.Position AS varchar(10)) + ' of ' + e.DatabaseName + '..' + e.ObjectName + ' (' + g.ParameterName
    + '): its default cannot be read (the procedure is encrypted, or the check''s login lacks VIEW DEFINITION on it); the program passes it only '
    + CAST(isnull(e.Position, 0) AS varchar(10)) + ' arguments, so it needs one', 0
FROM @expected e JOIN @parameters g ON g.DatabaseName = e.DatabaseName AND g.ObjectName = e.ObjectName
WHERE e.Kind = 'procedure' AND e.Owner IN ('hospital', 'mapping') AND g.Position > isnull(e.Position, 0) AND g.HasDefault IS NULL
INSERT INTO @problems
SELECT 'argument ' + CAST(a.Position AS varchar(10)) + ' of ' + a.DatabaseName + '..' + a.ObjectName + ' is ' + %2 + ' on this server ('
    + g.ParameterName + ' ' + g.TypeName + '); the program passes ' + %1, 1
FROM @expected a JOIN @parameters g ON g.DatabaseName = a.DatabaseName AND g.ObjectName = a.ObjectName AND g.Position = a.Position
WHERE a.Kind = 'parameter' AND a.Owner IN ('hospital', 'mapping') AND a.TypeName <> '-' AND %1 <> %2
INSERT INTO @problems
SELECT 'argument ' + CAST(a.Position AS varchar(10)) + ' of ' + a.DatabaseName + '..' + a.ObjectName + ' is ' + g.TypeName + ' on this server ('
    + g.ParameterName + '); the program expects ' + a.TypeName, 0
FROM @expected a JOIN @parameters g ON g.DatabaseName = a.DatabaseName AND g.ObjectName = a.ObjectName AND g.Position = a.Position
WHERE a.Kind = 'parameter' AND a.Owner IN ('hospital', 'mapping') AND a.TypeName LIKE '%(%' AND %1 = %2 AND g.TypeName <> a.TypeName
)")
        .arg(expectedKind, serverKind);
}

// Reads the version of the program's objects that rights.sql recorded into @installed (declared by the
// caller; null when none is recorded). The table is named only in dynamic SQL, which the server compiles
// when it runs it: a statement that named a missing table would stop its batch (error 208) before any
// test of it ran. Every line starts with `indent`.
QString installedVersionRead(const QString& indent)
{
    return indent + QStringLiteral("IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion', 'U') IS NOT NULL\n") + indent
        + QStringLiteral("    EXEC sp_executesql N'SELECT @recorded = max(Version) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion',\n")
        + indent + QStringLiteral("        N'@recorded int OUTPUT', @recorded = @installed OUTPUT\n");
}

// The mark by which schema.sql says that this server passed the check at this version and holds the program's
// tables (an extended property of CLINICAL_AREA): the per-database scripts and rights.sql run only where it is.
// The recorded version (tbVelmorSchemaVersion) is rights.sql's, written last, once every object is there.
const QString checkedMarkName = QStringLiteral("VelmorCheckedVersion");

// Reads the mark into @checked (declared by the caller). Every line starts with `indent`.
QString checkedMarkRead(const QString& indent)
{
    return indent + QStringLiteral("IF DB_ID('CLINICAL_AREA') IS NOT NULL\n") + indent
        + QStringLiteral("    EXEC sp_executesql N'SELECT @mark = max(CAST(value AS int)) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''%1''',\n")
              .arg(checkedMarkName)
        + indent + QStringLiteral("        N'@mark int OUTPUT', @mark = @checked OUTPUT\n");
}

// The batch that opens every script that changes the server after the check (the per-database scripts
// carry the same text, which tst_dbascripts compares): it refuses to go on unless schema.sql marked the
// server as checked at this version, with an error (sqlcmd -b stops there) and SET NOEXEC ON (without -b,
// every later batch of the session is compiled and not run).
QString versionGuard()
{
    return QStringLiteral("-- Runs only on a server that passed check.sql at this version of the program's objects (schema.sql marks it).\n"
                          "DECLARE @checked int\n")
        + checkedMarkRead({})
        + QStringLiteral("IF @checked IS NULL OR @checked <> %1\n"
                         "BEGIN\n"
                         "    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version %1 of the program''s objects.', 16, 1)\n"
                         "    SET NOEXEC ON\n"
                         "END\nGO\n").arg(SchemaVersion);
}

// A script's outcome in one line.
QString outcomeStatement(const QString& script, const QString& outcome)
{
    return QStringLiteral("PRINT '%1: %2.'").arg(script, QString(outcome).replace(QLatin1Char('\''), QStringLiteral("''")));
}

// The last batch of a script: its outcome in one line (a script that was refused stops before it, with its error).
QString outcomeLine(const QString& script, const QString& outcome)
{
    return outcomeStatement(script, outcome) + QStringLiteral("\nGO\n");
}

// The session's record of the batches that ran to their end. Without sqlcmd -b a batch that fails does not stop
// the script: the batches after it run, and NOEXEC is set only by a refusal that ran. So a batch whose work the
// outcome depends on records, as its last statement, that every statement before it ran, and the outcome is
// printed only where each of them did. sqlcmd runs a script's batches on one session, where a #table lasts
// until the session ends; one left by an earlier script of the same session is dropped first. A script run
// elsewhere batch by batch on sessions of their own finds no #table at the end and prints no outcome.
const QString runRecord = QStringLiteral("#VelmorRun");

QString runRecordBatch()
{
    return QStringLiteral("-- Each batch below that the outcome depends on records here, as its last statement, that it ran to its end:\n"
                          "-- without sqlcmd -b a batch that fails does not stop the script, and the outcome is printed only where\n"
                          "-- every such batch ran (sqlcmd runs the batches on one session, where this table lasts).\n"
                          "IF OBJECT_ID('tempdb..%1') IS NOT NULL\n"
                          "    DROP TABLE %1\n"
                          "CREATE TABLE %1 (Step nvarchar(300) NOT NULL)\n"
                          "GO\n").arg(runRecord);
}

// What the check records in its session when it passes (sp_set_session_context: a value of the session, which a
// lost connection loses with it, and which no statement can find missing as it can a table).
const QString checkRecordKey = QStringLiteral("VelmorCheck");

QString checkRecordValue()
{
    return QStringLiteral("passed for version %1").arg(SchemaVersion);
}

// The condition under which the check of this session did not record that it passed.
QString checkRecordMissing()
{
    return QStringLiteral("isnull(CAST(SESSION_CONTEXT(N'%1') AS nvarchar(100)), N'') <> N'%2'").arg(checkRecordKey, checkRecordValue());
}

// The check of a server against the contract, as one batch: it lists what the server lacks or types
// otherwise and, when anything the program needs is missing, raises an error and stops the batches
// that follow it (SET NOEXEC ON), so that nothing after it changes the server. check.sql is this
// alone; schema.sql runs it before it changes anything. Counts the objects and members it verifies.
QString checkBatch(const Contract& c, int* verified = nullptr)
{
    QString out;
    QTextStream s(&out);
    s << "SET NOCOUNT ON\n"
         "DECLARE @expected TABLE (Kind varchar(10), DatabaseName sysname, ObjectName sysname, MemberName sysname NULL,\n"
         "    TypeName varchar(40) NULL, Position int NULL, Owner varchar(10), Blocks bit)\n"
         "-- Position: a parameter's place; on a procedure's own row, the fewest arguments the program passes it.\n"
         "-- Blocks: 0 for the stand-in's report tables (listed when missing, never refused).\n";
    int rows = 0;
    auto row = [&](const QString& kind, const QString& database, const QString& object, const QString& member,
                   const QString& type, int position, const QString& owner, bool blocking = true) {
        s << "INSERT INTO @expected VALUES (" << sqlString(kind) << ", " << sqlString(database) << ", " << sqlString(object) << ", "
          << (member.isEmpty() ? QStringLiteral("NULL") : sqlString(member)) << ", "
          << (type.isEmpty() ? QStringLiteral("NULL") : sqlString(type)) << ", "
          << (position > 0 ? QString::number(position) : QStringLiteral("NULL")) << ", " << sqlString(owner) << ", "
          << (blocking ? 1 : 0) << ")\n";
        ++rows;
    };
    for (const Table& t : c.tables) {
        const QString owner = c.owner.value(key(t.database, t.name));
        row(QStringLiteral("table"), t.database, t.name, {}, {}, 0, owner, blocks(c, key(t.database, t.name)));
        for (const Column& col : t.columns)
            row(QStringLiteral("column"), t.database, t.name, col.name, col.type, 0, owner,
                blocks(c, key(t.database, t.name) + QLatin1Char('.') + col.name.toLower()));
    }
    for (auto it = c.views.cbegin(); it != c.views.cend(); ++it) {
        const auto [database, view] = splitName(it.key());
        row(QStringLiteral("view"), database, view, {}, {}, 0, QStringLiteral("mapping"));
        for (const QString& col : it.value())
            row(QStringLiteral("column"), database, view, col, {}, 0, QStringLiteral("mapping"));
    }
    for (const ProcedureDecl& p : c.procedures) {
        qsizetype fewest = p.params.size();
        while (fewest > 0 && p.params[fewest - 1].optional)
            --fewest;
        row(QStringLiteral("procedure"), p.database, p.name, {}, {}, int(fewest), p.owner);
        for (int i = 0; i < p.params.size(); ++i)
            row(QStringLiteral("parameter"), p.database, p.name, p.params[i].name, p.params[i].type, i + 1, p.owner);
    }
    for (const QString& f : c.functions) {
        const auto [database, name] = splitName(f);
        row(QStringLiteral("function"), database, name, {}, {}, 0, QStringLiteral("hospital"));
    }
    s << "-- " << rows << " objects and members.\n";
    if (verified)
        *verified = rows;
    s << "-- The refusals the mapping points must make, as test-server/mapping.sql makes them (README.md, \"The mapping\n"
         "-- points\"): THROW with the error's number in the procedure's own text.\n"
         "DECLARE @refusals TABLE (DatabaseName sysname, ObjectName sysname, Number int, Words nvarchar(200))\n";
    for (const ProcedureDecl& p : c.procedures)
        if (p.owner == QLatin1String("mapping"))
            for (const Refusal& r : p.refusals)
                s << "INSERT INTO @refusals VALUES (" << sqlString(p.database) << ", " << sqlString(p.name) << ", " << r.number << ", N"
                  << sqlString(r.words.left(200)) << ")\n";
    s << R"(DECLARE @found TABLE (Kind varchar(10), DatabaseName sysname, ObjectName sysname, MemberName sysname NULL,
    TypeName varchar(40) NULL, Position int NULL, Definition nvarchar(max) NULL)
DECLARE @problems TABLE (Problem nvarchar(400), Blocking bit)
DECLARE @database sysname, @sql nvarchar(max), @testServer int = 0, @installed int
-- Whatever fails while the server is read (a database the login may not open, ...) stops the run as a missing
-- object does: it is caught below and listed.
BEGIN TRY
)" << installedVersionRead(QStringLiteral("    ")) << R"(    -- A stand-alone test server, which test-server/hospital-tables.sql marks (never a hospital's).
    IF DB_ID('CLINICAL_AREA') IS NOT NULL
        EXEC sp_executesql N'SELECT @marked = count(*) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorTestServer''',
            N'@marked int OUTPUT', @marked = @testServer OUTPUT
)" << indented(modulesToRead(), QStringLiteral("    ")) << R"(    DECLARE databases CURSOR LOCAL FAST_FORWARD FOR SELECT DISTINCT DatabaseName FROM @expected
    OPEN databases
    FETCH NEXT FROM databases INTO @database
    WHILE @@FETCH_STATUS = 0
    BEGIN
        IF DB_ID(@database) IS NULL
            INSERT INTO @found (Kind, DatabaseName, ObjectName) VALUES ('nodatabase', @database, '')
        ELSE
        BEGIN
            -- What the server holds in that database, read through its own catalog views, run in that database (a
            -- module's text from its sys.sql_modules: an object id means nothing in another database; only the
            -- text of the modules of #VelmorModules; a column's type by its base type, so that an alias type is the
            -- type it stands for).
            SET @run = QUOTENAME(@database) + N'.sys.sp_executesql'
            SET @sql = N'SELECT CASE o.type WHEN ''U'' THEN ''table'' WHEN ''V'' THEN ''view'' WHEN ''P'' THEN ''procedure''
                    ELSE ''function'' END, @db, o.name, NULL, NULL, NULL, m.definition
                FROM ' + QUOTENAME(@database) + N'.sys.objects o
                LEFT OUTER JOIN ' + QUOTENAME(@database) + N'.sys.sql_modules m ON m.object_id = o.object_id
                    AND EXISTS (SELECT 1 FROM #VelmorModules w WHERE w.DatabaseName = @db AND w.ObjectName COLLATE DATABASE_DEFAULT = o.name)
                WHERE o.type IN (''U'', ''V'', ''P'', ''FN'', ''IF'', ''TF'')
                UNION ALL
                SELECT ''column'', @db, o.name, c.name,
                    CASE WHEN t.name IN (''varchar'', ''char'', ''varbinary'', ''binary'') THEN t.name + ''('' + CASE c.max_length WHEN -1 THEN ''max'' ELSE CAST(c.max_length AS varchar(10)) END + '')''
                         WHEN t.name IN (''nvarchar'', ''nchar'') THEN t.name + ''('' + CASE c.max_length WHEN -1 THEN ''max'' ELSE CAST(c.max_length / 2 AS varchar(10)) END + '')''
                         WHEN t.name IN (''numeric'', ''decimal'') THEN ''numeric('' + CAST(c.precision AS varchar(10)) + '','' + CAST(c.scale AS varchar(10)) + '')''
                         ELSE t.name END, NULL, NULL
                FROM ' + QUOTENAME(@database) + N'.sys.columns c JOIN ' + QUOTENAME(@database) + N'.sys.objects o ON o.object_id = c.object_id
                JOIN ' + QUOTENAME(@database) + N'.sys.types t ON t.user_type_id = c.system_type_id WHERE o.type IN (''U'', ''V'')'
            INSERT INTO @found EXEC @run @sql, N'@db sysname', @db = @database
)" << indented(signatureRead(), QStringLiteral("            ")) << R"(        END
        FETCH NEXT FROM databases INTO @database
    END
    CLOSE databases
    DEALLOCATE databases
)" << indented(signatureCollection(), QStringLiteral("    ")) << R"(
    INSERT INTO @problems
    SELECT 'missing database ' + DatabaseName, 1 FROM @found WHERE Kind = 'nodatabase'
    -- The hospital's objects and the mapping points must be there; the program's own are created by the scripts.
    INSERT INTO @problems
    SELECT 'missing ' + e.Kind + ' ' + e.DatabaseName + '..' + e.ObjectName + isnull('.' + e.MemberName, ''), e.Blocks
    FROM @expected e
    WHERE e.Owner IN ('hospital', 'mapping') AND e.Kind IN ('table', 'view', 'procedure', 'function')
        AND NOT EXISTS (SELECT 1 FROM @found f WHERE f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName
                        AND (f.Kind = e.Kind OR (e.Kind = 'table' AND f.Kind = 'view')))
        AND NOT EXISTS (SELECT 1 FROM @found f WHERE f.Kind = 'nodatabase' AND f.DatabaseName = e.DatabaseName)
    INSERT INTO @problems
    SELECT 'missing ' + e.Kind + ' ' + e.DatabaseName + '..' + e.ObjectName + '.' + e.MemberName, e.Blocks
    FROM @expected e
    WHERE e.Owner IN ('hospital', 'mapping') AND e.Kind = 'column'
        AND EXISTS (SELECT 1 FROM @found f WHERE f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName AND f.Kind IN ('table', 'view'))
        AND NOT EXISTS (SELECT 1 FROM @found f WHERE f.Kind = e.Kind AND f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName
                        AND f.MemberName = e.MemberName)
    -- A type other than the contract's: listed; it stops the run where its kind differs (text, number, date;
    -- text and ntext are text, an alias type is its base type).
    INSERT INTO @problems
    SELECT e.Kind + ' ' + e.DatabaseName + '..' + e.ObjectName + '.' + e.MemberName + ' is ' + f.TypeName + ', the program expects ' + e.TypeName,
        CASE WHEN )" << kindOf(QStringLiteral("e.TypeName")) << R"( <> )" << kindOf(QStringLiteral("f.TypeName")) << R"( THEN e.Blocks ELSE 0 END
    FROM @expected e JOIN @found f ON f.Kind = e.Kind AND f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName AND f.MemberName = e.MemberName
    WHERE e.TypeName IS NOT NULL AND e.TypeName <> '-' AND f.TypeName <> e.TypeName AND e.Owner IN ('hospital', 'mapping')
)" << indented(signatureProblems(), QStringLiteral("    ")) << R"(    -- The mapping points read and write the hospital's own charge and payment tables, not the stand-alone test
    -- server's ledger (listed only where test-server/hospital-tables.sql marked the server as a test server).
    INSERT INTO @problems
    SELECT f.Kind + ' ' + f.DatabaseName + '..' + f.ObjectName + ' still reads the test server''s ledger (tbBillCharges or tbBillPayments): map it onto the hospital''s tables (README.md)',
        CASE WHEN @testServer > 0 THEN 0 ELSE 1 END
    FROM @found f JOIN @expected e ON e.Owner = 'mapping' AND e.Kind IN ('view', 'procedure') AND f.Kind = e.Kind
        AND e.DatabaseName = f.DatabaseName AND e.ObjectName = f.ObjectName
    WHERE f.Definition LIKE '%tbBillCharges%' OR f.Definition LIKE '%tbBillPayments%'
    -- The scripts alter only the program's own procedures, which carry the program's line: a procedure of one of
    -- their names without it is the hospital's, and CREATE OR ALTER would replace it.
    INSERT INTO @problems
    SELECT 'procedure ' + f.DatabaseName + '..' + f.ObjectName + ' is not the program''s (its definition lacks the line )"
      << programMark << R"(): the scripts would replace it (README.md, "The program''s own procedures")', 1
    FROM @found f JOIN @expected e ON e.Owner = 'program' AND e.Kind = 'procedure' AND f.Kind = 'procedure'
        AND e.DatabaseName = f.DatabaseName AND e.ObjectName = f.ObjectName
    WHERE f.Definition IS NULL OR f.Definition NOT LIKE '%)" << programMark << R"(%'
    -- A mapping point that must refuse a call does so in its own text: THROW and the error's number, read with every
    -- comment, string and quoted name blanked out (a comment or a message that names the refusal is none). Without
    -- it the call it must refuse goes through: the stock return cancels and returns a charge line that no longer
    -- stands. A text that cannot be read (WITH ENCRYPTION, a login without VIEW DEFINITION) is listed.
    INSERT INTO @problems
    SELECT left('procedure ' + r.DatabaseName + '..' + r.ObjectName + ' does not refuse what it must: its text holds no THROW '
        + CAST(r.Number AS varchar(10)) + ' outside comments and strings, the refusal "' + r.Words
        + '" (give it that refusal: README.md, "The mapping points")', 400), 1
    FROM @refusals r JOIN @lists l ON l.DatabaseName = r.DatabaseName AND l.ObjectName = r.ObjectName
    WHERE isnull(l.Code, N'') COLLATE Latin1_General_CI_AS NOT LIKE N'%[^a-zA-Z0-9_@#$]THROW ' + CAST(r.Number AS nvarchar(10)) + N'[^0-9]%'
    INSERT INTO @problems
    SELECT 'procedure ' + r.DatabaseName + '..' + r.ObjectName + ': whether it refuses with THROW ' + CAST(r.Number AS varchar(10))
        + ' cannot be read (the procedure is encrypted, or the check''s login lacks VIEW DEFINITION on it)', 0
    FROM @refusals r JOIN @found f ON f.Kind = 'procedure' AND f.DatabaseName = r.DatabaseName AND f.ObjectName = r.ObjectName
    WHERE f.Definition IS NULL
    -- The program's own objects of an older version: the scripts bring them up; a newer version is refused.
    -- The program's own procedures as an older version left them (their line without this version's): listed.
    INSERT INTO @problems
    SELECT 'the program''s procedure ' + f.DatabaseName + '..' + f.ObjectName + ' is of an older version (the per-database scripts alter it to version )"
      << SchemaVersion << R"()', 0
    FROM @found f JOIN @expected e ON e.Owner = 'program' AND e.Kind = 'procedure' AND f.Kind = 'procedure'
        AND e.DatabaseName = f.DatabaseName AND e.ObjectName = f.ObjectName
    WHERE f.Definition LIKE '%)" << programMark << R"(%' AND f.Definition NOT LIKE '%)" << versionMark() << R"(%'
    -- The program's own procedures, which the per-database scripts create: listed while they are not there.
    INSERT INTO @problems
    SELECT 'the program''s procedure ' + e.DatabaseName + '..' + e.ObjectName + ' is not on this server (the per-database scripts create it)', 0
    FROM @expected e
    WHERE e.Owner = 'program' AND e.Kind = 'procedure'
        AND NOT EXISTS (SELECT 1 FROM @found f WHERE f.Kind = 'procedure' AND f.DatabaseName = e.DatabaseName AND f.ObjectName = e.ObjectName)
    IF @installed > )" << SchemaVersion << R"(
        INSERT INTO @problems VALUES ('the program''s objects on this server are of a newer version than these scripts', 1)
    IF @testServer > 0
        INSERT INTO @problems VALUES ('a stand-alone test server (test-server/hospital-tables.sql marked it): its ledger is listed, not refused', 0)
END TRY
BEGIN CATCH
    INSERT INTO @problems VALUES (left(concat('the check could not read the server (error ', ERROR_NUMBER(), ': ', ERROR_MESSAGE(), ')'), 400), 1)
END CATCH

SELECT Problem, CASE Blocking WHEN 1 THEN 'stops' ELSE 'listed' END AS Outcome FROM @problems ORDER BY Blocking DESC, Problem
DECLARE @blocking int = (SELECT count(*) FROM @problems WHERE Blocking = 1)
-- A mapping point that is there but does not refuse what it must is named as such, not counted among the other
-- problems.
-- A variable's name is its batch's, whatever block declares it: one name for one variable (the server refuses a
-- batch that declares a name twice, error 134).
DECLARE @notRefusing nvarchar(1000) = N'', @refusing int = 0, @nextRefusing nvarchar(300) = N''
WHILE @nextRefusing IS NOT NULL
BEGIN
    SET @nextRefusing = (SELECT min(r.DatabaseName + N'..' + r.ObjectName) FROM @refusals r
                 WHERE r.DatabaseName + N'..' + r.ObjectName > @nextRefusing
                     AND EXISTS (SELECT 1 FROM @problems p WHERE p.Blocking = 1
                                 AND p.Problem LIKE N'procedure ' + r.DatabaseName + N'..' + r.ObjectName + N' does not refuse what it must:%'))
    IF @nextRefusing IS NOT NULL
        SELECT @notRefusing = @notRefusing + CASE WHEN @refusing > 0 THEN N', ' ELSE N'' END + @nextRefusing, @refusing = @refusing + 1
END
-- What stops the run is counted as problems: an object that is missing, and one that is there but of another shape
-- (a procedure that takes fewer arguments, a column of another kind), alike.
DECLARE @stop nvarchar(2000) = CASE WHEN @blocking - @refusing = 1 THEN N'1 problem stops the program on this server'
    WHEN @blocking > @refusing THEN CAST(@blocking - @refusing AS nvarchar(10)) + N' problems stop the program on this server' ELSE N'' END
IF @refusing > 0
    SET @stop = CASE WHEN @stop = N'' THEN N'The procedure' ELSE @stop + N', and the procedure' END
        + CASE WHEN @refusing > 1 THEN N's ' + @notRefusing + N' are there but do not refuse'
               ELSE N' ' + @notRefusing + N' is there but does not refuse' END + N' as the program needs'
IF @blocking > 0
BEGIN
    RAISERROR('%s (listed above): nothing was changed.', 16, 1, @stop)
    SET NOEXEC ON
END
ELSE
    -- The last act of the check: this session records that it ran to its end and passed.
    EXEC sys.sp_set_session_context @key = N')" << checkRecordKey << R"(', @value = N')" << checkRecordValue() << R"('
GO
)";
    return out;
}

// The batch before the check: it forgets what an earlier check of this session recorded, so that only a check that
// runs to its end here records that it passed.
QString checkRecordReset()
{
    return QStringLiteral("-- The check below records in this session, as its last act, that it passed. What an earlier check of this\n"
                          "-- session recorded is forgotten first: a check that does not run (a batch the server refuses to compile,\n"
                          "-- a connection lost) must never be taken for one that passed.\n"
                          "EXEC sys.sp_set_session_context @key = N'%1', @value = NULL\nGO\n")
        .arg(checkRecordKey);
}

// The batch right after the check: a check that did not record that it passed (the server refused to compile its
// batch, which then ran nothing; a connection lost on the way) is a failed check. It refuses as a failed check
// does: an error (sqlcmd -b stops there) and SET NOEXEC ON (without -b, no later batch of the session runs).
QString checkRecordGate(const QString& script, const QString& outcome)
{
    return QStringLiteral("-- Nothing below runs unless the check above ran to its end and passed in this session.\n"
                          "IF %1\n"
                          "BEGIN\n"
                          "    RAISERROR('%2: the check did not run to its end (the errors above say why): %3', 16, 1)\n"
                          "    SET NOEXEC ON\n"
                          "END\nGO\n")
        .arg(checkRecordMissing(), script, outcome);
}

QString checkScript(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << scriptHeader;
    s << "-- The read-only check of a server against what the program needs (contract.tsv). Run it first: it lists\n"
         "-- every table, column, view, procedure, parameter and function that the server lacks or types otherwise,\n"
         "-- and stops with an error when anything the program needs is missing. It changes nothing. schema.sql runs\n"
         "-- the same check before it changes anything, and the other scripts refuse to run until schema.sql has\n"
         "-- marked the server as checked at this version. Generated by velmor_sqlschema from contract.tsv: do not edit.\n";
    s << checkRecordReset() << checkBatch(c)
      << checkRecordGate(QStringLiteral("check.sql"), QStringLiteral("the server was not checked. Put right what stopped it and run check.sql again."))
      << outcomeLine(QStringLiteral("check.sql"), QStringLiteral("the check passed"));
    return out;
}

// A batch of schema.sql after the check that changes the server (`change`, a statement that tests what it would
// change): it asks again for this session's record of the check, and changes nothing without it. A client that
// connected again after the check batch was cut off runs the batches after it on a session of its own, on a server
// whose check never finished: the gate after the check refuses there, but a connection lost again after it leaves
// the next batch on yet another session, so each batch asks for itself, as the mark does.
QString askingForTheCheck(const QString& change)
{
    return QStringLiteral("IF %1\n"
                          "BEGIN\n"
                          "    RAISERROR('schema.sql: the check did not pass in this session (it did not run to its end, or the connection was made again since): nothing was changed.', 16, 1)\n"
                          "    SET NOEXEC ON\n"
                          "END\n"
                          "ELSE").arg(checkRecordMissing())
        + (change.startsWith(QLatin1Char('\n')) ? change : QLatin1Char(' ') + change) + QStringLiteral("\nGO\n");
}

// schema.sql's last change: the version table (the program's own) when missing, and the mark that the server
// passed the check at this version, set only where every column of the program's tables is there (without
// sqlcmd -b a batch that failed would go unnoticed). A second run changes nothing.
QString checkedMark(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << "\nUSE CLINICAL_AREA\nGO\n"
      << askingForTheCheck(QStringLiteral("IF OBJECT_ID('dbo.tbVelmorSchemaVersion', 'U') IS NULL\n"
                                          "CREATE TABLE dbo.tbVelmorSchemaVersion (\n    Version int NOT NULL,\n    InstalledOn datetime NOT NULL\n)"))
      << "-- The per-database scripts and rights.sql run only on a server with this mark, set only where the check of this\n"
         "-- session ran to its end and passed.\n"
         "DECLARE @missing int = 0\n";
    for (const Table& t : c.tables)
        if (c.owner.value(key(t.database, t.name)) == QLatin1String("program"))
            for (const Column& col : t.columns)
                s << "IF COL_LENGTH('" << t.database << ".dbo." << t.name << "', '" << col.name << "') IS NULL\n    SET @missing += 1\n";
    s << "IF " << checkRecordMissing() << "\n"
         "BEGIN\n"
         "    RAISERROR('schema.sql: the check did not run to its end in this session: the server is not marked as checked.', 16, 1)\n"
         "    SET NOEXEC ON\n"
         "END\n"
         "ELSE IF @missing > 0\n"
         "BEGIN\n"
         "    RAISERROR('%d of the program''s columns are missing (the errors above say why): the server is not marked as checked.', 16, 1, @missing)\n"
         "    SET NOEXEC ON\n"
         "END\n"
         "ELSE IF NOT EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = N'" << checkedMarkName << "')\n"
         "    EXEC sys.sp_addextendedproperty @name = N'" << checkedMarkName << "', @value = " << SchemaVersion << "\n"
         "ELSE IF NOT EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = N'" << checkedMarkName
      << "' AND CAST(value AS int) = " << SchemaVersion << ")\n"
         "    EXEC sys.sp_updateextendedproperty @name = N'" << checkedMarkName << "', @value = " << SchemaVersion << "\n"
         "GO\n";
    return out;
}

// rights.sql's first check after the guard: every procedure of the program's (the per-database scripts create
// them) must be on the server as this version made it, its definition carrying this version's line, or nothing is
// granted and no version is recorded; each one missing, or left as an older version (a CREATE OR ALTER that failed,
// without sqlcmd -b, or a script not run), is listed. The definitions are read in each procedure's own database
// (dynamic SQL run there), all in TRY: whatever fails there is refused too. Where every one is there as this
// version's, the batch records its step (`procedures`) in the session's #VelmorRun as its last statement; the
// version batch requires it, so that a run where this batch did not run to its end records no version.
QString everyProgramObjectThere(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << "-- Every procedure of the program's must be there as this version made it (the per-database scripts create or alter\n"
         "-- each, and each carries the line \"" << versionMark() << "\" in its definition): the version is recorded only then,\n"
         "-- so that a recorded version says the program's objects are all in place as this version's. A procedure whose\n"
         "-- CREATE OR ALTER failed (without sqlcmd -b the script goes on) keeps the definition of the version before.\n"
         "SET NOCOUNT ON\n"
         "DECLARE @modules TABLE (Name nvarchar(300))\n";
    for (const ProcedureDecl& p : c.procedures)
        if (p.owner == QLatin1String("program"))
            s << "INSERT INTO @modules VALUES (N'" << p.database << ".dbo." << p.name << "')\n";
    s << "-- The procedures of this version's, read in each database (run there, so that its names resolve there).\n"
         "DECLARE @current TABLE (Name nvarchar(300))\n"
         "DECLARE @database sysname, @run nvarchar(300), @read int = 0\n"
         "BEGIN TRY\n"
         "    DECLARE databases CURSOR LOCAL FAST_FORWARD FOR\n"
         "        SELECT DISTINCT PARSENAME(Name, 3) FROM @modules WHERE DB_ID(PARSENAME(Name, 3)) IS NOT NULL\n"
         "    OPEN databases\n"
         "    FETCH NEXT FROM databases INTO @database\n"
         "    WHILE @@FETCH_STATUS = 0\n"
         "    BEGIN\n"
         "        SET @run = QUOTENAME(@database) + N'.sys.sp_executesql'\n"
         "        INSERT INTO @current (Name)\n"
         "        EXEC @run N'SELECT @db + N''.dbo.'' + o.name FROM sys.objects o JOIN sys.sql_modules m ON m.object_id = o.object_id\n"
         "            WHERE o.type = ''P'' AND o.schema_id = SCHEMA_ID(''dbo'') AND m.definition LIKE @line',\n"
         "            N'@db sysname, @line nvarchar(100)', @db = @database, @line = N'%" << versionMark() << "%'\n"
         "        FETCH NEXT FROM databases INTO @database\n"
         "    END\n"
         "    CLOSE databases\n"
         "    DEALLOCATE databases\n"
         "    SET @read = 1\n"
         "END TRY\n"
         "BEGIN CATCH\n"
         "    DECLARE @error nvarchar(2048) = ERROR_MESSAGE(), @number int = ERROR_NUMBER()\n"
         "    RAISERROR('rights.sql: the program''s procedures could not be read (error %d: %s): nothing was granted, and the version is not recorded.', 16, 1, @number, @error)\n"
         "    SET NOEXEC ON\n"
         "END CATCH\n"
         "DECLARE @absent int = (SELECT count(*) FROM @modules WHERE OBJECT_ID(Name, 'P') IS NULL)\n"
         "DECLARE @older int = (SELECT count(*) FROM @modules m\n"
         "    WHERE OBJECT_ID(m.Name, 'P') IS NOT NULL AND NOT EXISTS (SELECT 1 FROM @current c WHERE c.Name = m.Name))\n"
         "IF @read = 1 AND @absent + @older > 0\n"
         "BEGIN\n"
         "    SELECT Name AS ProgramProcedure,\n"
         "        CASE WHEN OBJECT_ID(Name, 'P') IS NULL THEN 'not on this server'\n"
         "             ELSE 'of an older version: its script did not alter it (the errors of that script say why)' END AS Problem\n"
         "    FROM @modules m\n"
         "    WHERE OBJECT_ID(Name, 'P') IS NULL OR NOT EXISTS (SELECT 1 FROM @current c WHERE c.Name = m.Name)\n"
         "    ORDER BY Name\n"
         "    SET @absent = @absent + @older\n"
         "    RAISERROR('%d of the program''s procedures are not on this server as version " << SchemaVersion
      << " (listed above: missing, or left as an older version by a per-database script that failed): run the per-database scripts (README.md), then rights.sql again. Nothing was changed.', 16, 1, @absent)\n"
         "    SET NOEXEC ON\n"
         "END\n"
         "ELSE IF @read = 1\n"
         "    INSERT INTO " << runRecord << " (Step) VALUES (N'procedures')\n"
         "GO\n";
    return out;
}

// The version these scripts bring the server to (the first run of an older version's scripts reads it), recorded
// as rights.sql's last change, once every program procedure was found there as this version's (the step
// `procedures`) and every batch of grants recorded that it ran to its end (`databases`, one step each), in one
// transaction: the row is replaced whole or not at all. A second run changes nothing. It records its own step,
// which the outcome line requires.
QString versionRecord(const QStringList& databases)
{
    QStringList values;
    for (const QString& d : databases)
        values << QStringLiteral("(N'%1')").arg(d);
    return QStringLiteral("\nUSE CLINICAL_AREA\nGO\n"
                          "-- The version, last, and only where every batch of grants above ran to its end and every procedure of the\n"
                          "-- program's was found as this version's: every object of the program's is there as this version's, and granted.\n"
                          "DECLARE @ungranted int = %4 - (SELECT count(*) FROM (VALUES %2) d (DatabaseName)\n"
                          "    WHERE EXISTS (SELECT 1 FROM %3 r WHERE r.Step = N'grants ' + d.DatabaseName))\n"
                          "IF @ungranted IS NULL OR @ungranted > 0\n"
                          "BEGIN\n"
                          "    RAISERROR('The grants in %d of the %d databases did not all run (the errors above say which): the version is not recorded. Put them right and run rights.sql again.', 16, 1, @ungranted, %4)\n"
                          "    SET NOEXEC ON\n"
                          "END\n"
                          "ELSE IF NOT EXISTS (SELECT 1 FROM %3 WHERE Step = N'procedures')\n"
                          "BEGIN\n"
                          "    RAISERROR('rights.sql: the program''s procedures were not all found as version %1 (the errors above say why): the version is not recorded. Run the per-database scripts, then rights.sql again.', 16, 1)\n"
                          "    SET NOEXEC ON\n"
                          "END\n"
                          "ELSE\n"
                          "BEGIN\n"
                          "    SET XACT_ABORT ON\n"
                          "    BEGIN TRY\n"
                          "        IF NOT EXISTS (SELECT 1 FROM dbo.tbVelmorSchemaVersion WHERE Version = %1)\n"
                          "        BEGIN\n"
                          "            BEGIN TRANSACTION\n"
                          "            DELETE FROM dbo.tbVelmorSchemaVersion\n"
                          "            INSERT INTO dbo.tbVelmorSchemaVersion (Version, InstalledOn) VALUES (%1, getdate())\n"
                          "            COMMIT TRANSACTION\n"
                          "        END\n"
                          "        INSERT INTO %3 (Step) VALUES (N'version')\n"
                          "    END TRY\n"
                          "    BEGIN CATCH\n"
                          "        IF @@TRANCOUNT > 0\n"
                          "            ROLLBACK TRANSACTION\n"
                          "        DECLARE @error nvarchar(2048) = ERROR_MESSAGE(), @number int = ERROR_NUMBER()\n"
                          "        RAISERROR('rights.sql: the version could not be recorded (error %d: %s).', 16, 1, @number, @error)\n"
                          "        SET NOEXEC ON\n"
                          "    END CATCH\n"
                          "END\nGO\n")
        .arg(SchemaVersion)
        .arg(values.join(QStringLiteral(", ")), runRecord)
        .arg(databases.size());
}

QString schemaScript(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << scriptHeader;
    s << "-- The program's own tables (contract.tsv, owner \"program\"), with SQL Server's types: created when missing;\n"
         "-- a table of an older version gets the columns it lacks (ALTER TABLE ... ADD). The hospital's tables are not\n"
         "-- created here: check.sql verifies them. Generated by velmor_sqlschema from the embedded stand-in's schema:\n"
         "-- do not edit (CI writes it again and fails when it differs).\n";
    s << "-- The check of check.sql: nothing below runs on a server that fails it, nor where it did not run to its end.\n"
      << checkRecordReset() << checkBatch(c)
      << checkRecordGate(QStringLiteral("schema.sql"), QStringLiteral("nothing was changed. Put right what stopped it and run check.sql and schema.sql again."));
    s << "-- Each batch below that changes the server asks again for the record of the check of its session.\n";
    QString database;
    for (const Table& t : c.tables) {
        if (c.owner.value(key(t.database, t.name)) != QLatin1String("program"))
            continue;
        if (t.database != database) {
            database = t.database;
            s << "\nUSE " << database << "\nGO\n";
        }
        s << askingForTheCheck(QStringLiteral("IF OBJECT_ID('dbo.%1', 'U') IS NULL\n").arg(t.name) + createTable(t));
        for (const Column& col : t.columns)
            if (!col.key)
                s << askingForTheCheck(QStringLiteral("IF COL_LENGTH('dbo.%1', '%2') IS NULL\n    ALTER TABLE dbo.%1 ADD %2 %3 NULL")
                                           .arg(t.name, col.name, col.type));
    }
    s << checkedMark(c);
    // The outcome, too, only on the session whose check passed.
    s << askingForTheCheck(QStringLiteral("\n    ") + outcomeStatement(QStringLiteral("schema.sql"),
        QStringLiteral("the server passed the check and holds the program's tables of version %1; run the per-database scripts, then rights.sql").arg(SchemaVersion)));
    return out;
}

// The first batch of every script of test-server/ (mapping.sql's too: its guard batch is written here, the rest of it
// by hand): a server that holds any of the objects that any of the three scripts creates (the hospital's tables and
// views, its procedures and functions, the four mapping points), and is not marked as a stand-alone test server (the
// mark hospital-tables.sql records), is a hospital's: the script lists what it found and refuses, before it changes
// anything. Each script counts all three scripts' objects, not only its own: a hospital's server that has not got
// one script's objects yet (its mapping points, before the DBA writes them) holds the others'. Objects are named
// DATABASE.dbo.name; OBJECT_ID reads any database by such a name and answers null where the database or the object
// is not there. The refusal raises an error, which ends sqlcmd -b, and sets NOEXEC, under which every later batch
// of the script is compiled and not run (sqlcmd without -b).
// hospital-tables.sql, the first of the three, passes `marks`: the same batch, where it did not refuse, marks a
// server that held none of them. A server that holds the hospital's procedures and none of its tables is a
// hospital's too: it is neither marked (hospital-stubs.sql would replace its procedures) nor given the test server's
// tables.
QString testServerGuard(const QString& script, const QStringList& objects, bool marks = false)
{
    QString out;
    QTextStream s(&out);
    s << "-- Refuses a server that holds any object that this script or the other scripts of test-server/ would create unless\n"
         "-- it is marked as a stand-alone test server: a hospital's objects are never replaced by the test server's.\n"
      << (script == QLatin1String("mapping.sql") ? "-- Written by velmor_sqlschema from the three scripts' objects: do not edit this batch.\n" : "")
      << "SET NOCOUNT ON\n"
         "DECLARE @marked int = 0\n"
         "IF DB_ID('CLINICAL_AREA') IS NOT NULL\n"
         "    EXEC sp_executesql N'SELECT @mark = count(*) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorTestServer''',\n"
         "        N'@mark int OUTPUT', @mark = @marked OUTPUT\n"
         "DECLARE @objects TABLE (Name nvarchar(300))\n";
    for (const QString& o : objects)
        s << "INSERT INTO @objects VALUES (N'" << o << "')\n";
    s << "DECLARE @held int = (SELECT count(*) FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL)\n"
         "IF @marked = 0 AND @held > 0\n"
         "BEGIN\n"
         "    SELECT Name AS HeldByThisServer FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL ORDER BY Name\n"
         "    RAISERROR('"
      << script
      << " is for a stand-alone test server only: this server is not marked as one and already holds %d of the objects "
         "the test server''s scripts would create (listed above). Nothing was changed.', 16, 1, @held)\n"
         "    SET NOEXEC ON\n"
         "END\n";
    if (marks)
        s << "-- The mark by which check.sql knows a stand-alone test server (there it lists the views and procedures that read\n"
             "-- the test ledger, test-server/mapping.sql, instead of refusing them): only on a server that holds none of the\n"
             "-- objects above, in the batch that counted them.\n"
             "ELSE IF @marked = 0 AND @held = 0\n"
             "    EXEC CLINICAL_AREA.sys.sp_addextendedproperty @name = N'VelmorTestServer', @value = N'A stand-alone test server (sql/test-server), never a hospital''s.'\n";
    s << "GO\n";
    return out;
}

// The objects a hand-written script creates (CREATE OR ALTER VIEW / PROCEDURE / FUNCTION, CREATE TABLE), as
// DATABASE.dbo.name, the database of the last USE before each.
QStringList objectsCreatedBy(const QString& path)
{
    static const QRegularExpression statement(
        QStringLiteral("^(?:USE\\s+\\[?(\\w+)\\]?|(?:CREATE OR ALTER (?:VIEW|PROCEDURE|FUNCTION)|CREATE TABLE) dbo\\.(\\w+))"),
        QRegularExpression::MultilineOption);
    QStringList out;
    QString database;
    for (auto it = statement.globalMatch(readText(path)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            database = m.captured(1).toUpper();
        else
            out << database + QStringLiteral(".dbo.") + m.captured(2);
    }
    return out;
}

// The hospital's procedures and functions that hospital-stubs.sql makes, as DATABASE.dbo.name.
QStringList stubObjects(const Contract& c)
{
    QStringList made;
    for (const ProcedureDecl& p : c.procedures)
        if (p.owner == QLatin1String("hospital"))
            made << p.database + QStringLiteral(".dbo.") + p.name;
    for (const QString& f : c.functions) {
        const auto [db, name] = splitName(f);
        made << db + QStringLiteral(".dbo.") + name;
    }
    return made;
}

// The stand-in's tables and views that hospital-tables.sql makes: every one the contract does not mark as the
// program's own, the mapping views aside (mapping.sql's).
std::pair<QList<const Table*>, QList<const Table*>> testServerTables(const QMap<QString, Table>& standIn, const Contract& c)
{
    QList<const Table*> tables, views;
    for (auto it = standIn.cbegin(); it != standIn.cend(); ++it) {
        if (c.owner.value(it.key()) == QLatin1String("program") || it.key().contains(QLatin1String("..vwvelmor_")))
            continue;
        (it.value().viewSelect.isEmpty() ? tables : views) << &it.value();
    }
    return {tables, views};
}

// Every object that the three scripts of test-server/ create, as DATABASE.dbo.name: the hospital's tables and views,
// its procedures and functions, and the mapping points of mapping.sql (`mappingObjects`).
QStringList testServerObjects(const QMap<QString, Table>& standIn, const Contract& c, const QStringList& mappingObjects)
{
    const auto [tables, views] = testServerTables(standIn, c);
    QStringList made;
    for (const Table* t : tables + views)
        made << t->database + QStringLiteral(".dbo.") + t->name;
    return made + stubObjects(c) + mappingObjects;
}

// test-server/mapping.sql as written by hand, with its guard batch (from the line that starts it to the GO that
// ends it) written again from `objects`.
QString mappingScriptText(const QString& written, const QStringList& objects)
{
    const qsizetype start = written.indexOf(QLatin1String("-- Refuses a server that holds any object"));
    const qsizetype go = start < 0 ? -1 : written.indexOf(QLatin1String("\nGO\n"), start);
    if (go < 0)
        qFatal("test-server/mapping.sql has no guard batch (one that starts with \"-- Refuses a server that holds any object\")");
    return written.left(start) + testServerGuard(QStringLiteral("mapping.sql"), objects) + written.mid(go + 4);
}

QString testServerScript(const QMap<QString, Table>& standIn, const Contract& c, const QStringList& objects)
{
    QString out;
    QTextStream s(&out);
    s << scriptHeader;
    s << "-- NEVER FOR A HOSPITAL'S SERVER. The hospital's tables as the embedded stand-in has them, for a stand-alone\n"
         "-- test server that has none of the hospital's databases: the tables the program reads (contract.tsv, owner\n"
         "-- \"hospital\") and those behind the stand-in's versions of the hospital's procedures. Created when missing;\n"
         "-- every table before the views, each view after the views it reads. Generated by velmor_sqlschema from the\n"
         "-- stand-in's schema: do not edit.\n";
    auto [tables, views] = testServerTables(standIn, c);
    s << testServerGuard(QStringLiteral("hospital-tables.sql"), objects, true);
    // A view after every view of the list that it names.
    QList<const Table*> ordered;
    while (!views.isEmpty()) {
        const qsizetype before = views.size();
        for (qsizetype i = 0; i < views.size();) {
            const bool waits = std::any_of(views.cbegin(), views.cend(), [&](const Table* other) {
                return other != views[i] && views[i]->viewSelect.contains(QRegularExpression(
                    QStringLiteral("\\b%1\\b").arg(other->name), QRegularExpression::CaseInsensitiveOption));
            });
            if (waits)
                ++i;
            else
                ordered << views.takeAt(i);
        }
        if (views.size() == before)
            qFatal("the stand-in's views read each other in a circle");
    }
    QString database;
    for (const Table* t : tables + ordered) {
        if (t->database != database) {
            database = t->database;
            s << "\nUSE " << database << "\nGO\n";
        }
        if (!t->viewSelect.isEmpty())
            s << "CREATE OR ALTER VIEW dbo." << t->name << "\nAS\n    " << t->viewSelect << "\nGO\n";
        else
            s << "IF OBJECT_ID('dbo." << t->name << "', 'U') IS NULL\n" << createTable(*t) << "\nGO\n";
    }
    s << '\n' << outcomeLine(QStringLiteral("hospital-tables.sql"), QStringLiteral("the test server's tables and views are in place"));
    return out;
}

// The hospital's procedures and functions as stubs with the contract's signatures, for a stand-alone test
// server: the program's calls, check.sql and rights.sql find them there. A stub answers nothing and changes
// nothing; a parameter the contract does not type takes any value (sql_variant).
QString hospitalStubsScript(const Contract& c, const QStringList& objects)
{
    QString out;
    QTextStream s(&out);
    s << scriptHeader;
    s << "-- NEVER FOR A HOSPITAL'S SERVER. The hospital's procedures and functions that the program calls, as stubs\n"
         "-- with the contract's parameters in order, for a stand-alone test server: run after hospital-tables.sql. A stub\n"
         "-- answers nothing and changes nothing. Generated by velmor_sqlschema from contract.tsv: do not edit.\n";
    s << testServerGuard(QStringLiteral("hospital-stubs.sql"), objects);
    QString database;
    auto use = [&](const QString& db) {
        if (db != database) {
            database = db;
            s << "\nUSE " << database << "\nGO\n";
        }
    };
    for (const ProcedureDecl& p : c.procedures) {
        if (p.owner != QLatin1String("hospital"))
            continue;
        use(p.database);
        QStringList params;
        for (const Parameter& a : p.params)
            params << QStringLiteral("    %1 %2%3").arg(a.name, a.type == QLatin1String("-") ? QStringLiteral("sql_variant") : a.type,
                                                    a.optional ? QStringLiteral(" = NULL") : QString());
        s << "CREATE OR ALTER PROCEDURE dbo." << p.name << (params.isEmpty() ? QString() : QLatin1Char('\n') + params.join(QStringLiteral(",\n")))
          << "\nAS\nBEGIN\n    SET NOCOUNT ON;\nEND\nGO\n";
    }
    for (const QString& f : c.functions) {
        const auto [db, name] = splitName(f);
        int count = 0;
        for (const hospitaldb::FunctionEntry& entry : hospitaldb::Registry::instance().functions())
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                count = entry.argCount;
        QStringList params;
        for (int i = 1; i <= count; ++i)
            params << QStringLiteral("@Value%1 sql_variant").arg(i);
        use(db);
        s << "CREATE OR ALTER FUNCTION dbo." << name << " (" << params.join(QStringLiteral(", ")) << ")\nRETURNS varchar(8000)\nAS\nBEGIN\n"
             "    RETURN NULL;\nEND\nGO\n";
    }
    s << '\n' << outcomeLine(QStringLiteral("hospital-stubs.sql"), QStringLiteral("the stubs of the hospital's procedures and functions are in place"));
    return out;
}

// The grants on one table or view: SELECT to both roles (on a password master only the columns the
// program reads), and to the program's role each write the program's statements and scripts send to it,
// no other. The writes it does not send are revoked, so that a server whose rights an older version of
// this script wrote (every write on every table written at all) keeps none it does not need; so is
// SELECT on the whole of a password master before its columns are granted.
QStringList tableGrants(const Contract& c, const QString& database, const QString& table)
{
    const QString k = key(database, table);
    QStringList out;
    if (const auto read = c.readColumns.constFind(k); read != c.readColumns.cend()) {
        out << QStringLiteral("REVOKE SELECT ON dbo.%1 FROM VelmorProgram, VelmorReporting").arg(table);
        if (!read->isEmpty())
            out << QStringLiteral("GRANT SELECT ON dbo.%1 (%2) TO VelmorProgram, VelmorReporting").arg(table, read->join(QStringLiteral(", ")));
    } else {
        out << QStringLiteral("GRANT SELECT ON dbo.%1 TO VelmorProgram, VelmorReporting").arg(table);
    }
    QStringList granted, revoked;
    for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
        (c.verbs.value(k).contains(QLatin1String(verb)) ? granted : revoked) << QLatin1String(verb);
    if (!granted.isEmpty())
        out << QStringLiteral("GRANT %1 ON dbo.%2 TO VelmorProgram").arg(granted.join(QStringLiteral(", ")), table);
    if (!revoked.isEmpty())
        out << QStringLiteral("REVOKE %1 ON dbo.%2 FROM VelmorProgram").arg(revoked.join(QStringLiteral(", ")), table);
    return out;
}

// The rights of the program's two database roles in every database it uses: VelmorProgram (the
// program's login) reads every table and view of the contract, writes those the program writes,
// and runs every procedure; VelmorReporting (a login that only reports) reads, and runs only the
// program's procedures that change no row.
QString rightsScript(const Contract& c)
{
    QString out;
    QTextStream s(&out);
    s << scriptHeader;
    s << "-- The rights the program needs, as two database roles in every database it uses (README.md, \"Logins and\n"
         "-- rights\"): VelmorProgram for the program's login, VelmorReporting for a login that only reports (it never\n"
         "-- runs a procedure that changes rows). A table of the program's own that only the program's procedures of its\n"
         "-- database write (INVENTORY..tbVelmorStockLine) gets no write: the role runs the procedure, which reaches the\n"
         "-- table under its owner's rights. Generated by velmor_sqlschema from contract.tsv: do not edit.\n";
    s << versionGuard();
    s << runRecordBatch();
    s << everyProgramObjectThere(c);
    QMap<QString, QStringList> grants;   // database -> GRANT lines
    for (const Table& t : c.tables)
        grants[t.database] << tableGrants(c, t.database, t.name);
    for (auto it = c.views.cbegin(); it != c.views.cend(); ++it) {
        const auto [database, view] = splitName(it.key());
        grants[database] << tableGrants(c, database, view);
    }
    for (const ProcedureDecl& p : c.procedures)
        grants[p.database] << (p.owner == QLatin1String("program") && !p.writes
                                   ? QStringLiteral("GRANT EXECUTE ON dbo.%1 TO VelmorProgram, VelmorReporting").arg(p.name)
                                   : QStringLiteral("GRANT EXECUTE ON dbo.%1 TO VelmorProgram").arg(p.name));
    for (const QString& f : c.functions) {
        const auto [database, name] = splitName(f);
        grants[database] << QStringLiteral("GRANT EXECUTE ON dbo.%1 TO VelmorProgram, VelmorReporting").arg(name);
    }
    s << "-- The grants of each database are one batch, all in TRY: an error there, whatever it is, passes control to\n"
         "-- CATCH, which stops the script (sqlcmd -b at its error, SET NOEXEC ON without it). Without TRY, a GRANT on an\n"
         "-- object renamed since the check (error 15151) would end its own statement alone and the batch would go on;\n"
         "-- with it, the batch's last statement, its step in #VelmorRun, runs only where every grant before it ran. An\n"
         "-- error TRY cannot catch (a batch that does not compile) ends the batch before that step too.\n";
    for (auto it = grants.cbegin(); it != grants.cend(); ++it) {
        s << "\nUSE " << it.key() << "\nGO\n"
             "BEGIN TRY\n"
             "IF DATABASE_PRINCIPAL_ID('VelmorProgram') IS NULL\n    CREATE ROLE VelmorProgram\n"
             "IF DATABASE_PRINCIPAL_ID('VelmorReporting') IS NULL\n    CREATE ROLE VelmorReporting\n";
        for (const QString& g : it.value())
            s << g << '\n';
        // DB_NAME(): the database the grants went to, which is this one only where USE took.
        s << "INSERT INTO " << runRecord << " (Step) VALUES (N'grants ' + DB_NAME())\n"
             "END TRY\n"
             "BEGIN CATCH\n"
             "    DECLARE @error nvarchar(2048) = ERROR_MESSAGE(), @number int = ERROR_NUMBER(), @in sysname = DB_NAME()\n"
             "    RAISERROR('rights.sql: a grant in %s failed (error %d: %s): nothing after it is granted, and the version is not recorded.', 16, 1, @in, @number, @error)\n"
             "    SET NOEXEC ON\n"
             "END CATCH\nGO\n";
    }
    s << versionRecord(grants.keys());
    s << "-- The outcome, only where the version batch ran to its end.\n"
         "IF NOT EXISTS (SELECT 1 FROM " << runRecord << " WHERE Step = N'version')\n"
         "BEGIN\n"
         "    RAISERROR('rights.sql: the version was not recorded (the errors above say why).', 16, 1)\n"
         "    SET NOEXEC ON\n"
         "END\n"
         "ELSE\n    ";
    s << outcomeLine(QStringLiteral("rights.sql"), QStringLiteral("the program's objects of version %1 are in place and granted, and the version is recorded").arg(SchemaVersion));
    return out;
}

// What every refusal of the scripts says last. A refusal sets NOEXEC ON, which lasts for the rest of its session:
// in a window of the DBA's own (Management Studio, a sqlcmd prompt) every statement after it, the DBA's own
// included, is compiled and not run, and reports no error.
const QString noexecAdvice = QStringLiteral(" This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF"
                                            " (or connect again) before running anything else.");

// A script with the words of every refusal (a RAISERROR whose statement SET NOEXEC ON follows) ending in
// noexecAdvice, once.
QString refusalsAdvised(const QString& sql)
{
    static const QRegularExpression refusal(QStringLiteral("RAISERROR\\('((?:[^']|'')*)'(?=, 16, 1[^\\n]*\\)\\n\\s*SET NOEXEC ON\\b)"));
    QString out;
    qsizetype at = 0;
    for (auto it = refusal.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sql.mid(at, m.capturedEnd(1) - at);
        if (!m.captured(1).endsWith(noexecAdvice))
            out += noexecAdvice;
        at = m.capturedEnd(1);
    }
    return out + sql.mid(at);
}

// Writes a generated file; a script's refusals say how its session stands after them.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write((path.endsWith(QLatin1String(".sql")) ? refusalsAdvised(text) : text).toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmor_sqlschema <source dir> <output dir>\n");
        return 2;
    }
    const QString sourceDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;
    hospitaldb::prepareDatabases(dir.path(), false);
    db::Connection connection(std::make_unique<hospitaldb::EmbeddedBackend>(dir.path()), db::embeddedConnectionString(dir.path()));
    db::sqllog::setOrigin(&connection, db::sqllog::Server);
    const QMap<QString, Table> standIn = standInTables(connection);
    const Contract contract = buildContract(sourceDir, standIn);
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/contract.tsv")), contractText(contract));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/check.sql")), checkScript(contract));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/schema.sql")), schemaScript(contract));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/rights.sql")), rightsScript(contract));
    const QString mapping = QDir(sourceDir).filePath(QStringLiteral("sql/") + mappingScript);
    const QStringList testServer = testServerObjects(standIn, contract, objectsCreatedBy(mapping));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/test-server/hospital-tables.sql")), testServerScript(standIn, contract, testServer));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/test-server/hospital-stubs.sql")), hospitalStubsScript(contract, testServer));
    writeFile(QDir(outDir).filePath(QStringLiteral("sql/") + mappingScript), mappingScriptText(readText(mapping), testServer));
    writeFile(QDir(outDir).filePath(QStringLiteral("src/hospitaldb/SchemaVersion.h")),
              QStringLiteral("// The version of the stand-in's schema, kept in each database file once the schema is written.\n"
                             "// Generated by velmor_sqlschema from the schema's text: do not edit.\n"
                             "#pragma once\n\n"
                             "namespace hospitaldb {\n\n"
                             "inline constexpr int builtSchemaVersion = %1;\n\n"
                             "} // namespace hospitaldb\n")
                  .arg(hospitaldb::computedSchemaVersion()));
    int verified = 0;
    checkBatch(contract, &verified);
    int own = 0;
    for (const Table& t : contract.tables)
        own += contract.owner.value(key(t.database, t.name)) == QLatin1String("program") ? 1 : 0;
    std::fprintf(stderr, "contract: %d tables (%d the program's own), %d views, %d procedures; check.sql verifies %d objects and members\n",
                 int(contract.tables.size()), own, int(contract.views.size()), int(contract.procedures.size()), verified);
    return 0;
}
