#pragma once
#include "platform/reports/Report.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class Program;
class QPrinter;

namespace db {
class ApplicationLock;
}

// The report helpers every printing window uses: open a report file into CurrentReport, point
// and log its tables on, fill its parameters by position, and show it in the modal viewer.
namespace reporting {

// Module-level values of the report helpers.
struct ReportingState {
    // The one open report: every opening replaces it; the viewer releases it when it closes.
    reports::ReportPtr CurrentReport;
    // The admission and discharge times of the patient the ledger last loaded ("hh:mmAM/PM").
    QString LedgerAdmTime;
    QString LedgerDcrTime;
    // Where print jobs go; empty: the machine's default printer (a PDF file when it has none).
    std::function<std::unique_ptr<QPrinter>(const QString& jobName)> printer;
    // Connections opened for a report login other than the signed-in user's, by login.
    QHash<QString, db::ConnectionPtr> otherLogins;
};

ReportingState& state(Program& program);
reports::ReportPtr& CurrentReport(Program& program);

// The program's folder followed by "\Reports\" and the file name, as the printing windows
// build a report path.
QString reportPath(Program& program, const QString& fileName);

// The engine's view of the program: table log-ons connect through the signed-in user's
// connection (or a login that the settings name), prints go to ReportingState::printer.
reports::EnvironmentPtr reportEnvironment(Program& program);

// The log-on that the original gave the server's built-in administrator with an empty
// password: the user component's settings may name a login for it ([Reports] UserId and
// Password); otherwise it is the signed-in user's own. Never shown or logged.
struct ReportLogin {
    QString user;
    QString password;
};
ReportLogin reportsDatabaseLogin(Program& program);

// A table location moved to another database: the database word followed by the location from
// its first "." ("PATIENT_DATA.dbo.tbPatient" with "hemodialysis" gives
// "hemodialysis.dbo.tbPatient"). A location without "." is an invalid argument (throws).
QString rewriteLocation(const QString& location, const QString& database);

// Reads a list entry as a date for a date (10) or date-time (16) parameter, under month-first
// date settings; throws "Type mismatch" when it cannot.
QVariant toReportDate(const QVariant& entry, reports::ValueType type);

// Gives the report's parameters, in order, entries 0..n of the list; stops past the last entry
// (the remaining parameters get no value) and never reads entries beyond the parameters.
void fillParametersByPosition(reports::Report& report, const QVariantList& values, bool convertDates);

// Sets the report's parameters by their names upper-cased ("TITLE", "PATIENT", ...), as the
// older printers fill them; parameters of other names are left as they are.
void setParametersByName(reports::Report& report, const QList<QPair<QString, QVariant>>& values);

// Enables the main window's hidden Patient's Ledger entry again (the report and ledger windows
// do it when they unload).
void enableHiddenLedgerEntry(Program& program);

// The opening routines. None answers; each leaves its report in CurrentReport and raises its
// errors to the caller (CurrentReport then holds the report as far as it got).
void OpenReport(Program& program, const QString& path, const QVariantList& values);
void OpenReportHemo(Program& program, const QString& path, const QVariantList& values);
void OpenReportDb(Program& program, const QString& path, const QString& database, const QVariantList& values);
void OpenReportReportsDb(Program& program, const QString& path, const QVariantList& values);
void OpenBillingReport(Program& program, const QString& path, const QVariantList& values);
// Fills a subreport of CurrentReport; CurrentReport stays the main report.
void FillSubreport(Program& program, const QString& name, const QVariantList& values);
// Points one table at a database and logs it on with the signed-in user's login.
void SetTableLogon(Program& program, reports::DatabaseTable& table, const QString& database);

// Shows CurrentReport in a new modal viewer; returns when the viewer has closed (and released
// CurrentReport).
void ShowReportViewer(Program& program, bool showGroupTree, const QString& caption, bool directPrint);

// Shows CurrentReport in a new report window inside the main window (modeless), then lets
// CurrentReport go: the window keeps its report.
void ShowInReportWindow(Program& program, const QString& caption);

// What a print that follows a committed save says when the print fails: the save stands, so the
// message names what was saved and under which slip (nobody saves the lines again), then why the
// print failed, then where it can be printed again.
struct SavedForPrint {
    QString saved;                              // "The charges were saved under slip G1500C"
    QString printout = QStringLiteral("the slip");   // what was not printed
    QString advice;                             // where to print it again (may be empty)
    QString title;                              // the message's title (the program's when empty)
};

// Runs `print` after a save that committed. Whatever stops it (a report file missing or damaged,
// the database, the printer, any other error of the print) is told as
//     <saved>; <printout> was not printed: <why>
//     <advice>
// CurrentReport is let go and the answer is false; the caller then goes on as after a print
// (closes its window, refreshes its lists): the program never ends for it. True when printed.
bool printAfterSave(Program& program, const SavedForPrint& save, const std::function<void()>& print);

// A staging table and the report's read of it, held together against every other station: the
// staging's application lock (db::ApplicationLock, held by the connection that stages) from before
// the staging's first statement (its taking out of what was staged before) to the end of the
// report's read. Another station that stages into the same rows meanwhile (the same employee
// signed in there, or any station for a table kept for no employee) waits, told by the lock-wait
// notice that another station is printing, and fails as a statement does when the command
// time-out passes first (DbError LockTimeout, told as `busyText`: what the other station is
// printing, and nothing that invites a save again): no station takes out or reads another's rows.
// Take it before the staging's transaction begins: a station waiting inside a transaction would
// hold the write the holder's read needs. Let it go before any message the user must answer
// (a failed staging's, a failed print's): another station would wait on the message meanwhile.
class StagingHold {
public:
    StagingHold(db::ConnectionPtr connection, const QString& database, const QString& resource, const QString& busyText);
    ~StagingHold();
    StagingHold(const StagingHold&) = delete;
    StagingHold& operator=(const StagingHold&) = delete;

    // Reads the report's rows once (reports::Report::keepRows: its preview, print and export lay
    // out those rows), then lets the staging go. A read that fails keeps the hold.
    void read(reports::Report& report);
    bool held() const;
    db::Connection& connection();
    void release();

private:
    std::unique_ptr<db::ApplicationLock> m_lock;
};

// The hold of the slip lines an employee stages in REPORTS (REPORTS..spGlobal_DumpChargeSlip,
// read by ChargeSlip.rpt through spVelmor_StagedChargeSlip), one for each employee code, on the
// connection where the slips stage their lines (program::sharedConnection). Past the time-out:
// stagedSlipBusyText().
std::unique_ptr<StagingHold> holdStagedSlip(Program& program, const QString& employeeCode);
QString stagedSlipBusyText();

// Runs the print of a slip whose lines the employee staged (ChargeSlip.rpt printed by parameter
// names, which takes them out of the staging as it reads them), `hold` held since the staging:
// `print` reads the report through hold.read. When the print fails before that read (its report
// file missing or damaged, the database), the lines are taken out of the staging under the hold,
// and the failure goes on to the caller as it was: no other slip lists them. A failure of that
// taking out is logged, never told in the print's place (the employee's next staging takes them
// out first; see TakeOutStagedChargeSlip). The hold is let go either way.
void printStagedSlip(StagingHold& hold, const QString& employeeCode, const std::function<void()>& print);

} // namespace reporting
