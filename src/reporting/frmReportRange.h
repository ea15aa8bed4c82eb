#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantList>

class Program;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace reporting {

// The launcher's public members. They belong to its one instance for the whole run: a caller
// sets them before it shows the window, and a menu choice sets them on the open window.
struct ReportRangeProperties {
    qint16 ReportType = 0;
    QString WhatReport;
    QString WhatIDnum;
};

// What the launcher prints for a report type, a group and a period.
struct RangeReport {
    bool prints = false;
    QString file;           // under the program's folder, e.g. "\Reports\VelmorAudit.rpt"
    QString caption;        // of the viewer
    QVariantList values;    // in the report's parameter order
};

struct RangeReportContext {
    QString hospitalName;
    QString hospitalAddress;
    QString employeeCode;
    QString employeeName;
};

// The report of a type and group for a period (dates go to the reports as "mm/dd/yyyy").
RangeReport planRangeReport(qint16 reportType, const QString& whatReport, const QString& whatIdNum, const QDate& start,
                            const QDate& end, const RangeReportContext& context);

// The date-range report launcher: asks for a period and prints the chosen period report.
class frmReportRange : public QDialog {
    Q_OBJECT
public:
    explicit frmReportRange(Program& program);   // the window's load
    ~frmReportRange() override;

    static ReportRangeProperties& properties(Program& program);

    QGroupBox* Frame1;
    QLabel* Label1;
    QDateTimeEdit* dtpStartDate;
    QLabel* Label2;
    QDateTimeEdit* dtpEndDate;
    QPushButton* cmdView;
    QPushButton* cmdClose;
    QLabel* Image1;

    void cmdView_Click();
    void cmdClose_Click();
    void reject() override;   // Esc

    // Report routines that nothing in the program calls.
    void PrintDailyAudit();
    void PrintSiblingAudit();

private:
    RangeReportContext context() const;
    Program& m_program;
};

} // namespace reporting
