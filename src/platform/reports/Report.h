#pragma once
#include "platform/db/Forward.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/Template.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace reports {

class LaidOutText;

// The log-on of a table: server, database, login and password.
struct LogOnInfo {
    QString server;
    QString database;
    QString user;
    QString password;
};

// What the engine needs of the program it runs in.
struct Environment {
    // A connection for a table's log-on; throws (DbError) when the log-on fails.
    std::function<db::ConnectionPtr(const LogOnInfo&)> connect;
    // The printer of a print job; empty, or answering no printer: the machine's default printer,
    // or a PDF file in the user's documents when the machine has no printer.
    std::function<std::unique_ptr<QPrinter>(const QString& jobName)> printer;
    // The time printed as @PrintDate; empty: the computer's clock.
    std::function<QDateTime()> clock;
};
using EnvironmentPtr = std::shared_ptr<const Environment>;

// A printer for a job when the program names none (see Environment::printer).
std::unique_ptr<QPrinter> defaultPrinter(const QString& jobName);

// The file a job prints to on a machine without a printer: a new PDF named after the job and the
// time in `Velmor Printouts` of the user's documents. Printouts hold patients' records, so the
// folder is the owner's only (0700, made so when an earlier run left it open) and the file is
// created empty for the owner only (0600) before anything is written to it. When the folder or
// the file cannot be made, throws ReportError naming the folder and the cause (a file in the
// folder's place, no rights to make it, another user's folder).
QString newPrintoutFile(const QString& jobName);

// Where a print job went.
struct PrintJob {
    QString printer;   // the printer's name ("" for a PDF file)
    QString pdfFile;   // the PDF file the job became because the machine has no printer
    int pages = 0;
};

class Report;

// One table of a report's database: where its rows come from and its log-on.
class DatabaseTable {
public:
    QString name() const { return m_def.name; }
    bool isProcedure() const { return m_def.procedure; }
    QString Location() const { return m_location; }
    void setLocation(const QString& location);
    // Logs the table on; throws when the log-on fails.
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password);
    bool loggedOn() const { return m_connection != nullptr; }
    const LogOnInfo& logOnInfo() const { return m_logOn; }

private:
    friend class Report;
    DatabaseTable(Report* report, TableDef def) : m_report(report), m_def(std::move(def)), m_location(m_def.location) {}
    Report* m_report;
    TableDef m_def;
    QString m_location;
    LogOnInfo m_logOn;
    db::ConnectionPtr m_connection;
};

// One parameter field of a report, in the file's order.
class ParameterField {
public:
    QString Name() const { return m_def.name; }
    reports::ValueType valueType() const { return m_def.type; }
    int valueTypeCode() const { return int(m_def.type); }   // the engine's code: 10 date, 16 date-time, ...
    void AddCurrentValue(const QVariant& value);
    void SetCurrentValue(const QVariant& value);
    bool hasCurrentValue() const { return !m_values.isEmpty(); }
    QVariant currentValue() const { return m_values.isEmpty() ? QVariant() : m_values.last(); }
    QVariantList currentValues() const { return m_values; }

private:
    friend class Report;
    ParameterField(Report* report, ParameterDef def) : m_report(report), m_def(std::move(def)) {}
    Report* m_report;
    ParameterDef m_def;
    QVariantList m_values;
};

// One formula field of a report: a text the program may set by name before printing.
class FormulaField {
public:
    QString Name() const { return m_name; }
    QString Text() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

private:
    friend class Report;
    FormulaField(QString name, QString text) : m_name(std::move(name)), m_text(std::move(text)) {}
    QString m_name;
    QString m_text;
};

// Export codes of the engine.
enum ExportCode { DiskFileDestination = 1, RichTextFormat = 4, ExcelWorkbookFormat = 29 };

struct ExportOptions {
    int DestinationType = 0;
    int FormatType = 0;
    QString DiskFileName;
};

// An open report (or a subreport of one): its tables, parameter fields, header texts, export
// options, and its rendering to rich text, text, a printer or a PDF file.
class Report {
public:
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Opens a report file (found without regard to the case of its path); throws ReportError.
    static std::shared_ptr<Report> open(const QString& path, EnvironmentPtr environment);

    QString fileName() const { return m_path; }
    QString name() const { return m_def->name; }
    QString title() const { return m_def->title; }
    bool isSubreport() const { return m_parent != nullptr; }

    // The tables of the report's database, in the file's order.
    const std::vector<DatabaseTable*>& tables() const { return m_tablePointers; }
    // The parameter fields, in the file's order.
    const std::vector<ParameterField*>& parameterFields() const { return m_parameterPointers; }
    ParameterField* parameterField(const QString& name) const;   // null when there is none
    // The formula fields, in the file's order; one by name without regard to case (null when none).
    const std::vector<FormulaField*>& formulaFields() const { return m_formulaPointers; }
    FormulaField* formulaField(const QString& name) const;

    // Opens a subreport by name (the same object on every call); throws when there is none.
    std::shared_ptr<Report> OpenSubreport(const QString& name);

    QString headerText() const { return m_headerText; }
    void setHeaderText(const QString& text) { m_headerText = text; }
    QString subHeaderText() const { return m_subHeaderText; }
    void setSubHeaderText(const QString& text) { m_subHeaderText = text; }

    ExportOptions& exportOptions() { return m_export; }
    // Exports to the options' disk file without prompting; throws on failure.
    void Export(bool prompt = false);
    // Prints without prompting; throws on failure, naming the printer or the file.
    PrintJob PrintOut(bool prompt = false);

    // Reads every table's rows now and keeps them: every later rendering (preview, print, export)
    // lays out these rows rather than reading the tables again. A report of rows staged for it is
    // read so, once, while its staging is held (reporting::StagingHold), and then prints what it
    // read whatever the staging holds later.
    void keepRows();
    bool keepsRows() const { return m_keptRows != nullptr; }

    // Rendering. Each reads the tables' rows afresh (unless keepRows() read them).
    QString html(QStringList* groups = nullptr);
    std::unique_ptr<QTextDocument> document(QStringList* groups = nullptr);
    // What the report prints, as text: one line per paragraph and per table row (cells joined
    // by " | "), and a "-- Page n of N --" line after each page.
    QString renderText();
    // Told as a rendering goes, in percent (the data and the layout first, then page by page);
    // answering false stops the rendering.
    using Progress = std::function<bool(int percent)>;
    // Prints every page on the device (a printer or a PDF writer); answers the page count, 0
    // when the device cannot be painted on, -1 when `progress` stopped it.
    int renderTo(QPagedPaintDevice* device, const Progress& progress = {});
    int renderPdf(const QString& path);
    QPageLayout pageLayout() const;
    // The report's text laid out for the device, as it prints, previews, renders to text and
    // exports (reading the tables' rows afresh).
    std::unique_ptr<LaidOutText> laidOut(QPagedPaintDevice* device);
    // The headings of the report's groups, as the last rendering printed them.
    QStringList groupNames() const { return m_groups; }

    EnvironmentPtr environment() const { return m_env; }

private:
    Report(std::shared_ptr<ReportDefinition> def, QString path, EnvironmentPtr env, Report* parent);
    DataTable fetch(const DatabaseTable& table) const;
    QString expand(QStringList* groups);
    void prepare(QTextDocument& document) const;
    QVariant parameterValue(const QString& name) const;

    std::shared_ptr<ReportDefinition> m_def;
    std::shared_ptr<Template> m_template;
    QString m_path;
    EnvironmentPtr m_env;
    Report* m_parent;
    std::vector<std::unique_ptr<DatabaseTable>> m_tables;
    std::vector<DatabaseTable*> m_tablePointers;
    std::vector<std::unique_ptr<ParameterField>> m_parameters;
    std::vector<ParameterField*> m_parameterPointers;
    std::vector<std::unique_ptr<FormulaField>> m_formulas;
    std::vector<FormulaField*> m_formulaPointers;
    std::vector<std::shared_ptr<Report>> m_subreports;   // opened ones
    QString m_headerText;
    QString m_subHeaderText;
    ExportOptions m_export;
    QStringList m_groups;
    std::unique_ptr<std::vector<DataTable>> m_keptRows;   // keepRows()'s rows, by table
    QHash<QString, QImage> m_images;   // the pictures of the last expansion (charts), by name
};

using ReportPtr = std::shared_ptr<Report>;

// The engine's application object: opens report files.
class Application {
public:
    explicit Application(EnvironmentPtr environment) : m_env(std::move(environment)) {}
    // Open method 1: the engine works on its own copy of the file, which may stay open elsewhere.
    ReportPtr OpenReport(const QString& path, int openMethod = 1);

private:
    EnvironmentPtr m_env;
};

// Finds a file whatever the case of each part of its path ("\REPORTS\ChargeSlip.rpt" finds
// Reports/Chargeslip.RPT); backslashes count as separators. Answers "" when there is none, and
// then sets *folder when a folder stands where the file would be.
QString findFileIgnoringCase(const QString& path, bool* folder = nullptr);

} // namespace reports
