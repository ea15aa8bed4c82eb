#pragma once
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace reports {

// Value types of parameter fields and columns, by the engine's codes.
enum class ValueType { Number = 7, Boolean = 9, Date = 10, Text = 12, DateTime = 16 };

QString valueTypeName(ValueType type);
bool parseValueType(const QString& word, ValueType* type);

struct ParameterDef {
    QString name;
    ValueType type = ValueType::Text;
};

// A formula field: a named text the program may set before printing (by name, whatever its
// case); the layout prints it as {{Name}}.
struct FormulaDef {
    QString name;
    QString text;   // the file's own text, printed unless the program sets another
};

struct ColumnDef {
    QString name;
    ValueType type = ValueType::Text;
    bool richText = false;   // "richtext": text stored as rich text, read as its plain text
};

// One value a table's query receives: a parameter of the report (by name) or a literal text.
struct ValueRef {
    bool literal = false;
    QString text;   // the parameter's name, or the literal itself
};

struct Condition {
    QString column;
    QString op;     // =, <>, <, <=, >, >=, like
    ValueRef value;
};

// A table of the report: where its rows come from (a table or view, or a procedure) and the
// columns the layout shows, with their types.
struct TableDef {
    QString name;
    bool procedure = false;
    QString location;              // DATABASE.dbo.object, as stored in the file
    QList<ValueRef> arguments;     // procedure arguments, in order
    QList<Condition> where;        // tables: row filter, all conditions must hold
    QStringList order;             // tables: order by these columns
    QList<ColumnDef> columns;
    int columnIndex(const QString& column) const;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsInches{0.5, 0.5, 0.5, 0.6};
};

// The content of a report file (or of one subreport inside it).
struct ReportDefinition {
    QString name;          // the subreport's name; the file's base name for a report
    QString title;
    PageSetup page;
    QList<ParameterDef> parameters;
    QList<FormulaDef> formulas;
    QList<TableDef> tables;
    QList<std::shared_ptr<ReportDefinition>> subreports;
    QString layout;        // rich-text template (see Reports/FORMAT.md)

    int parameterIndex(const QString& name) const;
    int formulaIndex(const QString& name) const;   // without regard to case; -1 when none
    const TableDef* table(const QString& name) const;
    std::shared_ptr<ReportDefinition> subreport(const QString& name) const;

    // Parses the text of a report file; `origin` names it in error messages. Throws ReportError.
    static std::shared_ptr<ReportDefinition> parse(const QString& text, const QString& origin);
    static std::shared_ptr<ReportDefinition> load(const QString& path);
};

} // namespace reports
