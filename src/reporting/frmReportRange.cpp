/*
 * Maps a report type, a group letter and a period to a report file, a viewer caption and parameter
 * values, and hosts the date-range dialog that applies this mapping. planRangeReport depends only
 * on its arguments and returns a plan whose prints is false when nothing matches. The dialog reads
 * the shared ReportRangeProperties at load for its title and sets both dates to the server time.
 * cmdView_Click checks the order of the dates, plans the report, opens and shows it, then closes
 * through the program's unload. PrintDailyAudit and PrintSiblingAudit open other reports from the
 * same two dates.
 */
#include "reporting/frmReportRange.h"
#include "reporting/rules/AuditReport.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/reports/Report.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "reporting/WindowParts.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QDateTimeEdit>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace reporting {

namespace {

QString mmddyyyy(const QDate& d)
{
    // Month and day are padded to two digits, so every date string is ten characters, month first.
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

RangeReport planRangeReport(qint16 reportType, const QString& whatReport, const QString& whatIdNum, const QDate& start,
                            const QDate& end, const RangeReportContext& c)
{
    const QString from = mmddyyyy(start);
    const QString to = mmddyyyy(end);
    RangeReport r;
    // Each case fills the same RangeReport shape, but the order of the values differs per case and
    // must match that report file's parameters.
    switch (reportType) {
    case 1: {
        static const QHash<QString, QString> titles{{QStringLiteral("A"), QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT")},
                                                    {QStringLiteral("I"), QStringLiteral("VELMOR AUDIT REPORT INPATIENT")},
                                                    {QStringLiteral("O"), QStringLiteral("VELMOR AUDIT REPORT OUTPATIENT")},
                                                    {QStringLiteral("C"), QStringLiteral("VELMOR AUDIT REPORT CASHPATIENT")}};
        // Only groups A, I, O and C have audit titles; any other group returns the default plan,
        // whose prints is false.
        if (!titles.contains(whatReport))
            return r;
        r = {true, QStringLiteral("\\Reports\\VelmorAudit.rpt"), QStringLiteral("Audit Report"),
             {from, to, whatReport, c.employeeCode, titles.value(whatReport), c.hospitalName, c.hospitalAddress}};
        return r;
    }
    case 2:
    // Types 2 and 7 share the monthly table, so type 7 with A, I, O or C also prints a monthly
    // report; the two types differ only for group D.
    case 7: {
        static const QHash<QString, QPair<QString, QString>> monthly{
            {QStringLiteral("A"), {QStringLiteral("\\Reports\\Monthly_Report.rpt"), QStringLiteral("ALL PATIENT")}},
            {QStringLiteral("I"), {QStringLiteral("\\Reports\\Monthly_Report_INPATIENT.rpt"), QStringLiteral("INPATIENT")}},
            {QStringLiteral("O"), {QStringLiteral("\\Reports\\Monthly_Report_OUTPATIENT.rpt"), QStringLiteral("OUTPATIENT")}},
            {QStringLiteral("C"), {QStringLiteral("\\Reports\\Monthly_Report_CashPATIENT.rpt"), QStringLiteral("CASH PATIENT")}}};
        if (monthly.contains(whatReport)) {
            const auto& m = monthly.value(whatReport);
            r = {true, m.first, QStringLiteral("Monthly Report"),
                 {c.hospitalName, c.hospitalAddress, QStringLiteral("Velmor Monthly Report"), from, to, QStringLiteral("C"), m.second}};
        } else if (whatReport == QLatin1String("E")) {
            r = {true, QStringLiteral("\\Reports\\CensusReport.rpt"), QStringLiteral("Census Report"),
                 {from, to, c.hospitalName, c.hospitalAddress}};
        } else if (reportType == 7 && whatReport == QLatin1String("D")) {
            // The patient ledger's date-range ledger: the patient's chemotherapy charges over
            // the period, every confinement and consultation of the hospital number.
            r = {true, QStringLiteral("\\Reports\\PatientChemoLedger.rpt"), QStringLiteral("Velmor Patient Ledger"),
                 {from, to, whatIdNum, c.hospitalName, c.hospitalAddress}};
        }
        // A group outside these, or D under type 2, leaves r at its default, and nothing prints.
        return r;
    }
    case 3:
        // The unpaid assessment report ignores the group and takes the employee name rather than
        // the code.
        return {true, QStringLiteral("\\Reports\\UnpaidAssessmentReport.rpt"), QStringLiteral("Unpaid Assessment Report (Daily)"),
                {c.hospitalName, c.hospitalAddress, c.employeeName, from, to}};
    case 4:
    case 6:
        // Types 4 and 6 print the same file with the same values; only the caption tells daily
        // from monthly.
        return {true, QStringLiteral("\\Reports\\DailyTransactionReport.rpt"),
                reportType == 4 ? QStringLiteral("Daily Transaction Report") : QStringLiteral("Monthly Transaction Report"),
                {from, to, QStringLiteral("C"), c.hospitalAddress, c.hospitalName, QStringLiteral("VELMOR TRANSACTION REPORT")}};
    case 5:
        // Unlike types 4 and 6, the adjustment report takes the hospital name before the address
        // and the title before the "C" flag.
        return {true, QStringLiteral("\\Reports\\AdjustmentReport.rpt"), QStringLiteral("Adjustment Report"),
                {from, to, c.hospitalName, c.hospitalAddress, QStringLiteral("VELMOR TRANSACTION REPORT"), QStringLiteral("C")}};
    default:
        // Any other type prints nothing, including 0, which new properties start with.
        return r;
    }
}

ReportRangeProperties& frmReportRange::properties(Program& program)
{
    // The properties live in program state, so they outlive any one window and every caller shares
    // them.
    return program::state<ReportRangeProperties>(program);
}

// Without a parent the dialog is top-level and is not owned by the window that opens it.
frmReportRange::frmReportRange(Program& program) : QDialog(nullptr), m_program(program)
{
    setWindowTitle(QStringLiteral("Range"));
    // A fixed dialog without a control box that the user cannot move.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::sizeTw(this, 5475, 2310);
    setFixedSize(size());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #d8e2ef);"));
    // The picture reaches far past the dialog on every side (left -11760 and width 20490, against
    // a dialog 5475 wide) and is lowered, so its gradient fills the whole background.
    ui::placeTw(Image1, -11760, -120, 20490, 11520);
    Image1->lower();

    Frame1 = ui::make<QGroupBox>(this, "Frame1", {360, 120, 4650, 1320}, QStringLiteral("Select Range"),
                                 ui::font(QStringLiteral("Arial"), 9, true));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: #0000c0; }"));
    // A labelled date picker of the frame.
    auto picker = [this](QLabel*& label, const char* labelName, const QString& text, const char* name, int top) {
        // The label sits 45 twips below its picker's top, so its 255-twip text lines up lower,
        // toward the middle of the 375-twip picker.
        label = ui::make<QLabel>(Frame1, labelName, {180, top + 45, 1095, 255}, text, ui::font(QStringLiteral("Verdana"), 9));
        auto* p = ui::make<QDateTimeEdit>(Frame1, name, {1305, top, 2670, 375});
        p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        p->setCalendarPopup(true);
        return p;
    };
    dtpStartDate = picker(Label1, "Label1", QStringLiteral("Start Date"), "dtpStartDate", 315);
    dtpEndDate = picker(Label2, "Label2", QStringLiteral("End Date"), "dtpEndDate", 720);

    cmdView = reporting::parts::commandButton(this, "cmdView", QStyle::SP_FileDialogContentsView, QStringLiteral("&View"), 2640, 1680, 1185, 555);
    cmdView->setFont(ui::font(QStringLiteral("Arial"), 9));
    cmdClose = reporting::parts::closeButton(this, 3900, 1695, 1185, 555);
    ui::tabOrder({dtpStartDate, dtpEndDate, cmdView, cmdClose});

    ui::connect(cmdView, &QPushButton::clicked, this, &frmReportRange::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReportRange::cmdClose_Click);

    // Load.
    if (properties(program).ReportType == 1)
        setWindowTitle(QStringLiteral("Audit Report"));
    // Both dates start at the server's time, so a view with no changes covers one day. The
    // properties are read only at load, so a ReportType set after loading, as frmLedger sets it,
    // does not change the title.
    dtpStartDate->setDateTime(program::session(program).ServerDateTime);
    dtpEndDate->setDateTime(program::session(program).ServerDateTime);
}

frmReportRange::~frmReportRange() = default;

RangeReportContext frmReportRange::context() const
{
    const auto& user = program::session(m_program).CurrentUser;
    // With no current user, the employee code and name are empty strings and the reports get blank
    // user fields.
    return {program::hospital(m_program).Company, program::hospital(m_program).Address1, user ? user->EmployeeCode() : QString(),
            user ? user->EmployeeName() : QString()};
}

void frmReportRange::cmdView_Click()
{
    // Equal dates pass; only a start after the end is refused, and the dialog stays open.
    if (dtpStartDate->dateTime() > dtpEndDate->dateTime()) {
        program::box(m_program).show(QStringLiteral("End date must be greater than start date."), ui::Icon::Exclamation, ui::Buttons::Ok);
        return;
    }
    {
        // A report that cannot be printed is told past this handler: the window stays, as it
        // was before the click.
        setCursor(Qt::WaitCursor);
        // The guard resets the cursor on a throw as well; a throw skips cmdClose_Click below, so
        // the window stays open.
        const auto restore = qScopeGuard([this] { unsetCursor(); });
        const ReportRangeProperties& p = properties(m_program);
        const RangeReport report = planRangeReport(p.ReportType, p.WhatReport, p.WhatIDnum, dtpStartDate->date(),
                                                   dtpEndDate->date(), context());
        // An unmatched type or group prints nothing but still closes the window.
        if (report.prints) {
            // The plan's file starts with a backslash, so it is appended directly to the program
            // folder.
            reporting::OpenReport(m_program, program::paths(m_program).programFolder + report.file, report.values);
            reporting::ShowReportViewer(m_program, false, report.caption, false);
        }
    }
    cmdClose_Click();
}

void frmReportRange::cmdClose_Click()
{
    program::unload<frmReportRange>(m_program);
    // A window that no caller loaded through the program closes itself.
    if (isVisible())
        hide();
}

void frmReportRange::reject()
try {
    cmdClose_Click();
} catch (...) {
    ui::handlerFailed();
}

void frmReportRange::PrintDailyAudit()
{
    // The order is start, end, address, title, then the slip suffix, matching the report's
    // parameters; the hospital name is not passed.
    const QVariantList values{dtpStartDate->date().toString(QStringLiteral("MM/dd/yyyy")),
                              dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy")), program::hospital(m_program).Address1,
                              QStringLiteral("HEMODIALYSIS AUDIT REPORT"), program::codes(m_program).SlipSuffix};
    reporting::OpenReport(m_program, program::paths(m_program).programFolder + QStringLiteral("\\Reports\\DailyAuditReport.rpt"), values);
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Audit Report"), false);
}

void frmReportRange::PrintSiblingAudit()
{
    const QString start = dtpStartDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    const QString encoder = context().employeeCode;
    // The audit data is loaded for this encoder and period on the program's connection before the
    // report is opened.
    LoadAuditReport(program::connection(m_program), encoder, dtpStartDate->date(), dtpEndDate->date());

    reports::Application application(reporting::reportEnvironment(m_program));
    auto& current = reporting::CurrentReport(m_program);
    // This path does not go through OpenReport. It opens the file into the shared current report
    // itself, logs each table on with STATION, and sets the parameters by name rather than by
    // order.
    current = application.OpenReport(program::paths(m_program).programFolder + QStringLiteral("\\Reports\\DorvanAudit.rpt"), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(m_program, *table, QStringLiteral("STATION"));
    reporting::setParametersByName(*current, {{QStringLiteral("HOSPITAL"), program::hospital(m_program).Company},
                                              {QStringLiteral("ADDRESS"), program::hospital(m_program).Address1},
                                              {QStringLiteral("STARTDATE"), start},
                                              {QStringLiteral("ENDDATE"), end},
                                              {QStringLiteral("ENCODER"), encoder}});
    // The report shows in the older report window rather than in the viewer dialog the other
    // routines use.
    reporting::ShowInReportWindow(m_program, QStringLiteral("AUDIT REPORT"));
}

} // namespace reporting
