#pragma once
#include "platform/reports/ReportDefinition.h"
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace reports {

// The rows a table of a report answered, converted to the column types of the report file.
struct DataTable {
    QStringList columns;
    QList<QVariantList> rows;
};

// Formats a value for print: numbers by a pattern such as "0", "0.00" or "#,##0.00", dates and
// times by a date pattern ("MM/dd/yyyy", "hh:mm AP"), with US conventions.
QString formatValue(const QVariant& value, ValueType type, const QString& pattern);

// A line chart of the values in order, each point labelled below the axis (a layout's chart).
QImage drawLineChart(const QStringList& labels, const QList<double>& values);

// What a layout needs while it is expanded.
struct TemplateData {
    const ReportDefinition* definition = nullptr;
    QList<QVariant> parameterValues;              // in the definition's order (invalid: no value)
    QStringList formulaTexts;                     // the formula fields' texts, in the definition's order
    QHash<QString, const DataTable*> tables;      // by lower-case name
    QHash<QString, QString> specials;             // @HeaderText, @SubHeaderText, @Title (lower-case keys)
    QDateTime printTime;
    // Expands a subreport by name into rich text.
    std::function<QString(const QString&)> subreport;
    // Receives the pictures the layout draws (charts), by the name its <img> tags give them.
    QHash<QString, QImage>* images = nullptr;
};

// A compiled layout: rich text with fields and repeating sections (Reports/FORMAT.md).
class Template {
public:
    // Compiles the layout of `definition`, checking every name it uses. Throws ReportError.
    static std::shared_ptr<Template> compile(const ReportDefinition& definition);
    ~Template();

    // The rich text (HTML) of the report for the given data; `groups` receives the headings
    // of the groups printed, in order.
    QString expand(const TemplateData& data, QStringList* groups = nullptr) const;

    struct Node;

private:
    Template() = default;
    std::unique_ptr<Node> m_root;
};

} // namespace reports
