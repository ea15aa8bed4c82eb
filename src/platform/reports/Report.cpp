/*
 * Opens report files and renders them. Report::open finds the file whatever the case of its path,
 * loads its definition, and builds one DatabaseTable, ParameterField and FormulaField per
 * definition entry; each is owned by a unique_ptr, with a parallel raw-pointer vector handed out
 * to callers. Every rendering goes through expand, which fetches each table's rows (or copies the
 * rows keepRows kept) and feeds them, with parameter values, formula texts and header texts, to
 * the compiled template. html, document, laidOut, renderTo, renderText, Export and PrintOut all
 * build on that expansion, and every table must be logged on through SetLogOnInfo first, because
 * fetch throws otherwise. When the machine has no printer, printing becomes a PDF in a folder of
 * the user's documents that only the owner can use.
 */
#include "platform/reports/Report.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/db/Recordset.h"
#include "platform/reports/Export.h"
#include "platform/reports/PrintSupport.h"
#include "platform/reports/Rendering.h"
#include "platform/reports/ReportError.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rtf.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
// Complete for the printers the engine lets go; every call on one goes through PrintSupport.h.
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace reports {

// Walks the path one part at a time from "/" or the current folder, taking an exact name when one
// exists and otherwise the first entry that matches without regard to case.
QString findFileIgnoringCase(const QString& path, bool* folder)
{
    if (folder)
        *folder = false;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Fast path: the path as written already names a file, so no walk is needed.
    if (QFileInfo(p).isFile())
        return QFileInfo(p).absoluteFilePath();
    const bool absolute = p.startsWith(QLatin1Char('/'));
    // SkipEmptyParts makes "a//b" and "a/b/" walk the same parts as "a/b".
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDir dir(absolute ? QStringLiteral("/") : QDir::currentPath());
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i == parts.size() - 1;
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // When cdUp fails, the path leads nowhere, so nothing is found.
            if (!dir.cdUp())
                return QString();
            continue;
        }
        QString match;
        if (QFileInfo(dir.filePath(part)).exists()) {
            match = part;
        } else {
            // A case-only match considers files for the last part and folders for the others, so a
            // folder at the end is reported through *folder only when its name matches exactly.
            const QStringList entries = dir.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
        }
        if (match.isEmpty())
            return QString();
        // A folder in the last place sets *folder and answers "", which lets open report "is a
        // folder" instead of "does not exist".
        if (last) {
            const QFileInfo info(dir.filePath(match));
            if (folder)
                *folder = info.isDir();
            return info.isFile() ? info.absoluteFilePath() : QString();
        }
        if (!dir.cd(match))
            return QString();
    }
    // Reached only when no part remains after skipping, as for "/" or ".", so a path that names no
    // file answers "".
    return QString();
}

namespace {

// The owner may read and write; group and others get nothing (mode 0600).
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A printout that cannot be saved where printouts go: the folder and the cause.
[[noreturn]] void printoutNotSaved(const QString& folder, const QString& cause)
{
    throw ReportError(QStringLiteral("No printer is set up on this computer, and the report could not be saved in the folder %1: %2.")
                          .arg(QDir::toNativeSeparators(folder), cause));
}

// The C library's message for an errno value, decoded from the local 8-bit encoding.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the printouts folder (the owner's only) and every folder above it that is missing; an
// error names what stands in the way.
void makeFolder(const QString& printouts, const QString& path)
{
    // Recurses upward first, so missing ancestors are made top-down before the printouts folder
    // itself.
    const QFileInfo info(path);
    if (info.isDir())
        return;
    // isSymLink catches a dangling link, which exists() reports as missing because it follows the
    // link, while mkdir would still fail on it.
    if (info.exists() || info.isSymLink())
        printoutNotSaved(printouts, path == printouts ? QStringLiteral("a file of that name is in its place")
                                                      : QStringLiteral("%1 is a file, not a folder").arg(QDir::toNativeSeparators(path)));
    const QString parent = info.absolutePath();
    // At the root the parent path equals the path itself, which ends the recursion.
    if (parent != info.absoluteFilePath())
        makeFolder(printouts, parent);
    // Only the printouts folder gets 0700; ancestors ask for 0777, which the umask narrows. EEXIST
    // with a folder now in place means something else made it after the check above, and that is
    // accepted.
    if (::mkdir(QFile::encodeName(path).constData(), path == printouts ? 0700 : 0777) == 0 || (errno == EEXIST && QFileInfo(path).isDir()))
        return;
    // errno is copied before any Qt call can overwrite it.
    const int error = errno;
    if (error == EACCES || error == EPERM)
        printoutNotSaved(printouts, QStringLiteral("you have no rights to make the folder %1 in %2")
                                        .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(parent)));
    printoutNotSaved(printouts, QStringLiteral("the folder %1 cannot be made (%2)").arg(QDir::toNativeSeparators(path), systemError(error)));
}

} // namespace

QString newPrintoutFile(const QString& jobName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        throw ReportError(QStringLiteral("No printer is set up on this computer, and the report could not be saved: this user has no "
                                         "documents folder."));
    const QString folder = QDir(documents).filePath(QStringLiteral("Velmor Printouts"));
    makeFolder(folder, folder);
    // Exactly the owner's, whatever the umask and whatever an earlier run left.
    if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
        const int error = errno;
        // chmod answers EPERM when the caller does not own the folder.
        printoutNotSaved(folder, error == EPERM ? QStringLiteral("it belongs to another user, and only its owner may use it")
                                                : QStringLiteral("its rights cannot be set to its owner's alone (%1)").arg(systemError(error)));
    }
    QString base = jobName;
    // Every character outside letters, digits, space, "_" and "-" becomes "_", so "A/B:C" gives
    // "A_B_C" and the name stays a single path part.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    const QString stem = QStringLiteral("%1 %2").arg(base.trimmed(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
    // The first try is "stem.pdf", then "stem (2).pdf" up to "stem (100).pdf".
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(attempt == 0 ? stem + QStringLiteral(".pdf")
                                                                : QStringLiteral("%1 (%2).pdf").arg(stem).arg(attempt + 1));
        // Created here, new and the owner's, so the printer only ever writes into a private file.
        QFile file(path);
        // NewOnly fails on any existing path, so nothing already there, not even a link, is ever
        // opened; a taken name moves on to the next one, and any other failure throws.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
            if (QFileInfo::exists(path))
                continue;
            printoutNotSaved(folder, QStringLiteral("the file %1 cannot be made (%2)").arg(QFileInfo(path).fileName(), file.errorString()));
        }
        file.close();
        // The mode is set once more after creation; if that fails, the empty file is removed so
        // that no printout file with other rights is left behind.
        if (!QFile::setPermissions(path, kOwnerFile)) {
            QFile::remove(path);
            printoutNotSaved(folder, QStringLiteral("the file %1 cannot be made its owner's alone").arg(QFileInfo(path).fileName()));
        }
        return path;
    }
    // Reached only when all 100 names were already taken.
    printoutNotSaved(folder, QStringLiteral("it already holds 100 printouts of this job made in the same instant"));
}

std::unique_ptr<QPrinter> defaultPrinter(const QString& jobName)
{
    // printerNames() comes from PrintSupport; any known printer means the system printer is used.
    if (!printerNames().isEmpty())
        return newSystemPrinter(jobName);
    // No printer on this machine: the job becomes a PDF file in the user's documents.
    return newPdfPrinter(jobName, newPrintoutFile(jobName));
}

void DatabaseTable::setLocation(const QString& location)
{
    m_location = location;
}

void DatabaseTable::SetLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password)
{
    // The new connection is made before any member changes, so a failed log-on keeps the earlier
    // log-on info and connection; exceptions from connect pass through uncaught.
    const LogOnInfo info{server, database, user, password};
    const EnvironmentPtr& env = m_report->environment();
    if (!env || !env->connect)
        throw ReportError(QStringLiteral("Logon failed: the report engine has no database to log on to."));
    db::ConnectionPtr connection = env->connect(info);
    if (!connection)
        throw ReportError(QStringLiteral("Logon failed for the table %1.").arg(name()));
    m_logOn = info;
    m_connection = std::move(connection);
}

void ParameterField::AddCurrentValue(const QVariant& value)
{
    // Values accumulate; currentValue() answers the last one added, and that one reaches the
    // queries.
    m_values.append(value);
}

void ParameterField::SetCurrentValue(const QVariant& value)
{
    // Replaces every earlier value with this one.
    m_values = {value};
}

Report::Report(std::shared_ptr<ReportDefinition> def, QString path, EnvironmentPtr env, Report* parent)
    : m_def(std::move(def)), m_path(std::move(path)), m_env(std::move(env)), m_parent(parent)
{
    // Tables, parameters and formulas are built in the definition's order, so a definition index
    // also indexes the pointer vectors, as parameterField, formulaField and expand's data[i]
    // require.
    m_template = Template::compile(*m_def);
    for (const TableDef& t : m_def->tables) {
        m_tables.push_back(std::unique_ptr<DatabaseTable>(new DatabaseTable(this, t)));
        m_tablePointers.push_back(m_tables.back().get());
    }
    for (const ParameterDef& p : m_def->parameters) {
        m_parameters.push_back(std::unique_ptr<ParameterField>(new ParameterField(this, p)));
        m_parameterPointers.push_back(m_parameters.back().get());
    }
    for (const FormulaDef& f : m_def->formulas) {
        m_formulas.push_back(std::unique_ptr<FormulaField>(new FormulaField(f.name, f.text)));
        m_formulaPointers.push_back(m_formulas.back().get());
    }
}

Report::~Report() = default;

std::shared_ptr<Report> Report::open(const QString& path, EnvironmentPtr environment)
{
    bool folder = false;
    const QString found = findFileIgnoringCase(path, &folder);
    // The folder flag separates a folder standing at the path from a path that names nothing.
    if (found.isEmpty() && folder)
        throw ReportError(QStringLiteral("Load report failed: the report file %1 is a folder, not a file.").arg(shownPath(path)));
    if (found.isEmpty())
        throw ReportError(QStringLiteral("Load report failed: the report file %1 does not exist.").arg(shownPath(path)));
    auto def = ReportDefinition::load(found);
    // The constructor is private, so the shared_ptr is built from new rather than make_shared; a
    // report opened this way has no parent.
    return std::shared_ptr<Report>(new Report(std::move(def), found, std::move(environment), nullptr));
}

ParameterField* Report::parameterField(const QString& name) const
{
    // A negative index means the definition has no parameter of that name.
    const int i = m_def->parameterIndex(name);
    return i < 0 ? nullptr : m_parameterPointers[i];
}

FormulaField* Report::formulaField(const QString& name) const
{
    const int i = m_def->formulaIndex(name);
    return i < 0 ? nullptr : m_formulaPointers[i];
}

std::shared_ptr<Report> Report::OpenSubreport(const QString& name)
{
    // Names match without regard to case, so "Detail" and "detail" answer the same object.
    for (const auto& s : m_subreports)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    auto def = m_def->subreport(name);
    if (!def)
        throw ReportError(QStringLiteral("Invalid subreport name: the report %1 has no subreport %2.").arg(m_def->name, name));
    // A subreport shares the parent's file path and environment; the parent keeps it alive through
    // m_subreports.
    std::shared_ptr<Report> sub(new Report(def, m_path, m_env, this));
    m_subreports.push_back(sub);
    return sub;
}

// A parameter's value as the queries receive it. A date or date-time parameter goes as a
// date-time whatever form the program set it in (a text such as "06/01/2023" reads month first),
// never as text that a login's date format could read otherwise.
QVariant Report::parameterValue(const QString& name) const
{
    const ParameterField* p = parameterField(name);
    if (!p)
        return QVariant();
    const QVariant value = p->currentValue();
    // A number parameter goes as the number its text holds (a request number from a list), never
    // as text the server would have to convert; text that holds no number goes as null.
    if (p->valueType() == ValueType::Number && value.typeId() == QMetaType::QString) {
        const std::optional<double> number = text::strictNumber(value.toString());
        return number ? QVariant(*number) : QVariant();
    }
    // Non-date types, nulls and values already date-times pass through unchanged; when toDateTime
    // cannot read the value, the original value is passed instead of a null.
    if ((p->valueType() != ValueType::Date && p->valueType() != ValueType::DateTime) || db::Recordset::isNullValue(value)
        || value.typeId() == QMetaType::QDateTime)
        return value;
    const QDateTime when = db::Recordset::toDateTime(value);
    return when.isValid() ? QVariant(when) : value;
}

namespace {

// Converts one column value to the column's type; a number that does not convert becomes null,
// never 0.
QVariant converted(const QVariant& raw, ValueType type)
{
    if (db::Recordset::isNullValue(raw))
        return QVariant();
    switch (type) {
    case ValueType::Number: {
        bool ok = false;
        const double v = raw.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case ValueType::Boolean:
        return db::Recordset::toFlag(raw);
    case ValueType::Date:
    case ValueType::DateTime: {
        const QDateTime dt = db::Recordset::toDateTime(raw);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ValueType::Text:
        break;
    }
    // Text, and any value that reaches here, goes as toText's result.
    return db::Recordset::toText(raw);
}

} // namespace

// A procedure table is called with its arguments in order. Any other table is queried by a select
// such as "select id, name from Visits where seen >= ? order by name", whose condition values go
// as bound parameters.
DataTable Report::fetch(const DatabaseTable& table) const
{
    if (!table.m_connection)
        throw ReportError(QStringLiteral("Logon failed: the table %1 of the report %2 is not logged on.").arg(table.name(), m_def->name));
    const QString location = table.Location();
    // The location is checked before it reaches the SQL text or the procedure call.
    if (!db::isPlainIdentifier(location))
        throw ReportError(QStringLiteral("The table %1 has an invalid location: %2").arg(table.name(), location));
    // A literal ValueRef goes as its text; any other ValueRef is the name of a parameter, resolved
    // through parameterValue.
    auto value = [this](const ValueRef& ref) { return ref.literal ? QVariant(ref.text) : parameterValue(ref.text); };

    db::Recordset rs;
    if (table.isProcedure()) {
        QVariantList args;
        for (const ValueRef& a : table.m_def.arguments)
            args << value(a);
        rs = table.m_connection->callProcedure(location, args);
    } else {
        QStringList columns;
        for (const ColumnDef& c : table.m_def.columns)
            columns << c.name;
        QString sql = QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), location);
        QVariantList params;
        QStringList where;
        for (const Condition& c : table.m_def.where) {
            where << QStringLiteral("%1 %2 ?").arg(c.column, c.op);
            params << value(c.value);
        }
        if (!where.isEmpty())
            sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
        if (!table.m_def.order.isEmpty())
            sql += QStringLiteral(" order by ") + table.m_def.order.join(QStringLiteral(", "));
        rs = table.m_connection->openRecordset(sql, params);
    }

    DataTable out;
    // source[c] is the recordset index of definition column c, found by name, so the order of the
    // answered columns does not matter, but a missing column throws.
    QList<int> source;
    for (const ColumnDef& c : table.m_def.columns) {
        out.columns << c.name;
        const int i = rs.fieldIndex(c.name);
        if (i < 0)
            throw ReportError(QStringLiteral("The table %1 (%2) answered no column %3.").arg(table.name(), location, c.name));
        source << i;
    }
    out.rows.reserve(rs.recordCount());
    for (const QVariantList& row : rs.rows()) {
        QVariantList values;
        values.reserve(source.size());
        for (int c = 0; c < source.size(); ++c) {
            const ColumnDef& column = table.m_def.columns[c];
            // Rich-text columns become plain text; every other column is converted to its declared
            // type.
            values << (column.richText ? QVariant(text::rtfToPlainText(db::Recordset::toText(row.value(source[c]))))
                                       : converted(row.value(source[c]), column.type));
        }
        out.rows << values;
    }
    return out;
}

void Report::keepRows()
{
    // Rows are gathered into a new vector and stored only after every fetch succeeds, so a failing
    // fetch leaves rows kept earlier untouched.
    auto kept = std::make_unique<std::vector<DataTable>>();
    kept->reserve(m_tables.size());
    for (const auto& t : m_tables)
        kept->push_back(fetch(*t));
    m_keptRows = std::move(kept);
}

QString Report::expand(QStringList* groups)
{
    std::vector<DataTable> data;
    if (m_keptRows) {
        // A copy, so kept rows stay as read whatever the expansion does with its data.
        data = *m_keptRows;
    } else {
        data.reserve(m_tables.size());
        for (const auto& t : m_tables)
            data.push_back(fetch(*t));
    }
    TemplateData td;
    td.definition = m_def.get();
    for (const auto& p : m_parameters)
        td.parameterValues << p->currentValue();
    for (const auto& f : m_formulas)
        td.formulaTexts << f->Text();
    for (size_t i = 0; i < m_tables.size(); ++i)
        td.tables.insert(m_tables[i]->name().toLower(), &data[i]);
    td.specials.insert(QStringLiteral("headertext"), m_headerText);
    td.specials.insert(QStringLiteral("subheadertext"), m_subHeaderText);
    td.specials.insert(QStringLiteral("title"), m_def->title);
    td.printTime = m_env && m_env->clock ? m_env->clock() : QDateTime::currentDateTime();
    // A subreport is opened when the template asks for it, reusing any one already opened, and its
    // groups are not collected.
    td.subreport = [this](const QString& name) { return OpenSubreport(name)->expand(nullptr); };
    // The template refills m_images on each expansion, so prepare only adds the pictures of the
    // latest one.
    m_images.clear();
    td.images = &m_images;
    return m_template->expand(td, groups);
}

QString Report::html(QStringList* groups)
{
    QStringList found;
    const QString body = expand(&found);
    // m_groups changes only after expand returns, so a failed rendering leaves the previous group
    // names.
    m_groups = found;
    if (groups)
        *groups = found;
    return body;
}

// A new document of the report's text: its default font and its pictures.
void Report::prepare(QTextDocument& document) const
{
    // html() must run before prepare, because expand refills m_images, which prepare copies into
    // the document.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    for (auto it = m_images.cbegin(); it != m_images.cend(); ++it)
        document.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
}

std::unique_ptr<QTextDocument> Report::document(QStringList* groups)
{
    auto doc = std::make_unique<QTextDocument>();
    const QString body = html(groups);
    prepare(*doc);
    doc->setHtml(body);
    return doc;
}

std::unique_ptr<LaidOutText> Report::laidOut(QPagedPaintDevice* device)
{
    const QString body = html(nullptr);
    // prepare is handed over as a callback, so each document LaidOutText makes gets the same font,
    // margin and pictures that html() just produced.
    return std::make_unique<LaidOutText>(body, device, pageLayout(), [this](QTextDocument& document) { prepare(document); });
}

QPageLayout Report::pageLayout() const
{
    const PageSetup& p = m_def->page;
    return QPageLayout(QPageSize(p.size), p.orientation, p.marginsInches, QPageLayout::Inch);
}

int Report::renderTo(QPagedPaintDevice* device, const Progress& progress)
{
    // Percent runs 0 before the data, 15 after layout, then 30 to 100 by page; page 3 of 10 gives
    // 30 + 70*3/10 = 51. std::max(1, count) avoids a division by zero when the count is 0.
    if (progress && !progress(0))
        return -1;
    const auto text = laidOut(device);
    if (progress && !progress(15))
        return -1;
    PageProgress pages;
    if (progress)
        pages = [&progress](int page, int count) { return progress(30 + 70 * page / std::max(1, count)); };
    return paintPages(*text, device, pageLayout(), pages);
}

int Report::renderPdf(const QString& path)
{
    // The PDF's title is the report's title.
    QPdfWriter writer(path);
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("Velmor"));
    return renderTo(&writer);
}

QString Report::renderText()
{
    // The in-memory PDF writer serves only as a paged device to lay out and read pages against;
    // its bytes are discarded.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    return printedText(readPrinted(*laidOut(&measure), &measure, pageLayout()));
}

void Report::Export(bool)
{
    // Options are checked before anything is rendered.
    if (m_export.DestinationType != DiskFileDestination)
        throw ReportError(QStringLiteral("Invalid export destination."));
    if (m_export.DiskFileName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Invalid export file name."));
    if (m_export.FormatType != ExcelWorkbookFormat && m_export.FormatType != RichTextFormat)
        throw ReportError(QStringLiteral("Invalid export format."));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    const PrintedDocument printed = readPrinted(*laidOut(&measure), &measure, pageLayout());
    const QByteArray bytes = m_export.FormatType == ExcelWorkbookFormat
                                 ? excelWorkbook(printed, title().isEmpty() ? name() : title())
                                 : richText(printed);
    // An export holds patients' records, as a printout does: the file is the owner's only, made so
    // before anything is written to it, whether it is new or replaces a file that others could read.
    QSaveFile file(m_export.DiskFileName);
    // QSaveFile writes to a temporary file and replaces DiskFileName only on commit, so any
    // failure here leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("Export failed: %1 cannot be written.").arg(m_export.DiskFileName));
}

PrintJob Report::PrintOut(bool)
{
    // The job is named after the title, or the report's name when the title is empty.
    const QString job = title().isEmpty() ? name() : title();
    std::unique_ptr<QPrinter> printer = m_env && m_env->printer ? m_env->printer(job) : nullptr;
    // Only when the environment gave no printer is a PDF result reported as pdfFile; a PDF printer
    // the program chose is not.
    const bool fallback = !printer;
    if (!printer)
        printer = defaultPrinter(job);
    const PrinterTarget target = printerTarget(*printer);
    // The job counts as a file only for a PDF target with an output file set.
    const bool toFile = target.pdf && !target.outputFile.isEmpty();
    PrintJob done;
    done.printer = toFile ? QString() : target.printerName;
    const QString where = toFile ? QDir::toNativeSeparators(target.outputFile)
                                 : (done.printer.isEmpty() ? QStringLiteral("the default printer") : done.printer);
    // A printer that this computer's printing system does not know prints nothing.
    if (!toFile && !target.native)
        throw ReportError(QStringLiteral("The report could not be printed on %1.").arg(where));
    done.pages = renderTo(paintDevice(*printer));
    // Without a progress callback renderTo never answers -1; 0 means the device could not be
    // painted on.
    if (done.pages == 0)
        throw ReportError(toFile ? QStringLiteral("The report could not be saved as %1.").arg(where)
                                 : QStringLiteral("The report could not be printed on %1.").arg(where));
    if (toFile && fallback)
        done.pdfFile = QDir::toNativeSeparators(target.outputFile);
    return done;
}

ReportPtr Application::OpenReport(const QString& path, int)
{
    // Every report opened here shares the application's environment.
    return Report::open(path, m_env);
}

} // namespace reports
