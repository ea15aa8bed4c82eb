/*
 * Opens report files into the single CurrentReport held in ReportingState, points and logs on
 * their tables, fills their parameters, and shows them. Each OpenReport variant passes an Opening
 * to open(), which chooses the database name for table locations, the log-on database, whether the
 * settings' reports login is used, the header text, and whether date entries are converted.
 * reportEnvironment hands the engine callbacks for connections, printers and the clock;
 * connections for a login other than the signed-in user's are cached in
 * ReportingState::otherLogins. ShowReportViewer and ShowInReportWindow display whatever
 * CurrentReport holds, and printAfterSave turns a failed print into a message. StagingHold and
 * printStagedSlip keep an application lock from staging until the report has read its rows.
 */
#include "reporting/ReportRoutines.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/ApplicationLock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportViewer.h"
#include "platform/text/Quoted.h"
#include "platform/text/SettingsFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/WindowHost.h"
#include "reporting/frmReport.h"
#include "reporting/frmReportviewer.h"
#include "reporting/rules/Reprint.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
// Complete for the printers this lets go; it calls none of their members.
#include <QPrinter>

namespace reporting {

ReportingState& state(Program& program)
{
    return program::state<ReportingState>(program);
}

reports::ReportPtr& CurrentReport(Program& program)
{
    return state(program).CurrentReport;
}

QString reportPath(Program& program, const QString& fileName)
{
    // The folder is joined as stored, so a folder that ends in a separator gives a doubled
    // backslash.
    return program::paths(program).programFolder + QStringLiteral("\\Reports\\") + fileName;
}

ReportLogin reportsDatabaseLogin(Program& program)
{
    components::UserSettings settings;
    try {
        settings = components::UserSettings::load(program::paths(program).userSettingsFile, program::paths(program).programFolder);
    } catch (const text::SettingsFileError& e) {
        // The file was changed since the sign-in read it: the report is not printed.
        throw reports::ReportError(e.message());
    }
    // A named reports user takes precedence even when its password is empty; the signed-in user's
    // login is used only when no user ID is set.
    if (!settings.reportsUserId.isEmpty())
        return {settings.reportsUserId, settings.reportsPassword};
    const auto& current = program::session(program).CurrentUser;
    // With no one signed in the login is empty.
    return current ? ReportLogin{current->UserId(), current->serverpassword()} : ReportLogin{};
}

reports::EnvironmentPtr reportEnvironment(Program& program)
{
    auto env = std::make_shared<reports::Environment>();
    // The callbacks capture the program by pointer, so the program must outlive every report that
    // uses this environment.
    Program* p = &program;
    env->connect = [p](const reports::LogOnInfo& info) -> db::ConnectionPtr {
        db::ConnectionPtr own = program::connectionPtr(*p);
        // The embedded stand-in has every database on the one connection and no logins.
        if (db::isEmbedded(own->connectionString()))
            return own;
        const auto& user = program::session(*p).CurrentUser;
        // The signed-in user's own credentials reuse the program's connection instead of opening
        // another.
        if (user && info.user == user->UserId() && info.password == user->serverpassword())
            return own;
        // Another login (named by the settings): a connection of its own, kept for the run.
        const QString key = info.server.toLower() + QLatin1Char('|') + info.user.toLower();
        ReportingState& s = state(*p);
        if (auto it = s.otherLogins.constFind(key); it != s.otherLogins.constEnd())
            return it.value();
        db::ConnectionPtr other = db::Connection::open(db::connectionStringWithLogin(own->connectionString(), info.user, info.password));
        // Cached for the rest of the run; nothing in this code closes these connections.
        s.otherLogins.insert(key, other);
        return other;
    };
    env->printer = [p](const QString& job) {
        const auto& factory = state(*p).printer;
        // With no factory a null printer goes back to the engine.
        return factory ? factory(job) : std::unique_ptr<QPrinter>();
    };
    env->clock = [p] {
        const QDateTime server = program::session(*p).ServerDateTime;
        // Prefers the server's time so report dates match the database; the local clock is used
        // only before the server time is known.
        return server.isValid() ? server : QDateTime::currentDateTime();
    };
    return env;
}

QString rewriteLocation(const QString& location, const QString& database)
{
    const int dot = int(location.indexOf(QLatin1Char('.')));
    if (dot < 0)
        throw reports::ReportError(QStringLiteral("Invalid procedure call or argument: the table location \"%1\" names no database.").arg(location));
    // Everything from the first dot on is kept: "a.b.c" with "x" gives "x.b.c".
    return database + location.mid(dot);
}

QVariant toReportDate(const QVariant& entry, reports::ValueType type)
{
    QDateTime dt;
    // Typed dates are taken directly; anything else is read as trimmed text.
    switch (entry.typeId()) {
    case QMetaType::QDate: dt = entry.toDate().startOfDay(); break;
    case QMetaType::QDateTime: dt = entry.toDateTime(); break;
    default: {
        const QString text = entry.toString().trimmed();
        // Formats are tried in this order and the first that parses wins, so month-first readings
        // take precedence over ISO ones.
        for (const char* f : {"M/d/yyyy", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",
                              "M/d/yy", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "MMMM d, yyyy"}) {
            dt = QDateTime::fromString(text, QString::fromLatin1(f));
            if (!dt.isValid()) {
                // A text that is a date without a time parses only as a date and becomes midnight
                // of that day.
                const QDate d = QDate::fromString(text, QString::fromLatin1(f));
                if (d.isValid())
                    dt = d.startOfDay();
            }
            if (dt.isValid()) {
                // A two-digit year reads as the computer's date settings read it: 30 to 99 in the
                // 1900s, 00 to 29 in the 2000s (Qt alone would put every one in the 1900s).
                if (qstrcmp(f, "M/d/yy") == 0 && dt.date().year() < 1930)
                    dt = dt.addYears(100);
                break;
            }
        }
    }
    }
    if (!dt.isValid())
        throw reports::ReportError(QStringLiteral("Type mismatch: \"%1\" is not a date.").arg(text::quotedGiven(entry.toString())));
    // A Date parameter gets only the date part; a DateTime parameter keeps the time.
    return type == reports::ValueType::Date ? QVariant(dt.date()) : QVariant(dt);
}

void fillParametersByPosition(reports::Report& report, const QVariantList& values, bool convertDates)
{
    // n is the last usable index; an empty list returns without touching any parameter.
    const int n = int(values.size()) - 1;
    if (n < 0)
        return;
    int k = 0;
    for (reports::ParameterField* field : report.parameterFields()) {
        // With 3 values and 5 parameters, parameters 0 to 2 get values and 3 and 4 get none.
        if (k > n)
            break;
        QVariant entry = values[k];
        // Only date and date-time parameters are converted, and only when the caller asks; any
        // other entry goes in unchanged.
        if (convertDates && (field->valueType() == reports::ValueType::Date || field->valueType() == reports::ValueType::DateTime))
            entry = toReportDate(entry, field->valueType());
        field->AddCurrentValue(entry);
        ++k;
    }
}

void setParametersByName(reports::Report& report, const QList<QPair<QString, QVariant>>& values)
{
    for (reports::ParameterField* field : report.parameterFields()) {
        // Only the field name is upper-cased, so keys must already be upper-case to match; each
        // matching key is applied in list order.
        const QString name = field->Name().toUpper();
        for (const auto& [key, value] : values)
            if (key == name)
                field->SetCurrentValue(value);
    }
}

void enableHiddenLedgerEntry(Program& program)
{
    // Does nothing when there is no main frame.
    if (program::MainFrame* main = program::mainFrame(program))
        main->setCommandEnabled(program::MainCommand::mnuMLedger, true);
}

namespace {

enum class Header { None, HospitalName, SelectedHospNum };

// The settings that tell the five public opening routines apart.
struct Opening {
    QString locationDatabase;   // empty: locations stay as stored
    QString logOnDatabase;      // empty: the signed-in user's database
    bool reportsLogin = false;  // the login the original fixed to the server's administrator
    Header header = Header::None;
    bool convertDates = false;
};

void open(Program& program, const QString& path, const QVariantList& values, const Opening& how)
{
    auto& current = CurrentReport(program);
    reports::Application application(reportEnvironment(program));
    // The new report replaces CurrentReport before any setup, so if a later step throws,
    // CurrentReport holds the partly prepared report.
    current = application.OpenReport(path, 1);
    reports::Report& report = *current;
    if (how.header == Header::HospitalName)
        report.setHeaderText(program::hospital(program).Company);
    else if (how.header == Header::SelectedHospNum)
        report.setHeaderText(program::state<SelectedPatient>(program).SelectedHospNum);
    const auto& user = program::session(program).CurrentUser;
    const QString server = user ? user->ServerName() : QString();
    // An empty log-on database means the signed-in user's database, or none when no one is signed
    // in.
    const QString database = how.logOnDatabase.isEmpty() ? (user ? user->Database() : QString()) : how.logOnDatabase;
    const ReportLogin login = how.reportsLogin ? reportsDatabaseLogin(program)
                                               : ReportLogin{user ? user->UserId() : QString(), user ? user->serverpassword() : QString()};
    // The location is rewritten before the log-on, and a table without a dot in its location
    // throws partway through the loop.
    for (reports::DatabaseTable* table : report.tables()) {
        if (!how.locationDatabase.isEmpty())
            table->setLocation(rewriteLocation(table->Location(), how.locationDatabase));
        table->SetLogOnInfo(server, database, login.user, login.password);
    }
    // Parameters are filled last, after every table is logged on.
    fillParametersByPosition(report, values, how.convertDates);
}

} // namespace

void OpenReport(Program& program, const QString& path, const QVariantList& values)
{
    // Locations and log-on database stay as the user's, with date entries converted.
    open(program, path, values, {QString(), QString(), false, Header::None, true});
}

void OpenReportHemo(Program& program, const QString& path, const QVariantList& values)
{
    // Tables are moved to the hemodialysis database but logged on to the user's database.
    open(program, path, values, {QStringLiteral("hemodialysis"), QString(), false, Header::None, true});
}

void OpenReportDb(Program& program, const QString& path, const QString& database, const QVariantList& values)
{
    // Logs on to the given database and puts the hospital's company name in the header.
    open(program, path, values, {QString(), database, false, Header::HospitalName, true});
}

void OpenReportReportsDb(Program& program, const QString& path, const QVariantList& values)
{
    // Moves and logs tables on to Reports with the settings' login, uses the selected hospital
    // number as the header, and leaves dates unconverted.
    open(program, path, values, {QStringLiteral("Reports"), QStringLiteral("Reports"), true, Header::SelectedHospNum, false});
}

void OpenBillingReport(Program& program, const QString& path, const QVariantList& values)
{
    // Logs on to Billing without moving locations or converting dates.
    open(program, path, values, {QString(), QStringLiteral("Billing"), false, Header::None, false});
}

void FillSubreport(Program& program, const QString& name, const QVariantList& values)
{
    auto& current = CurrentReport(program);
    // Throws when no report is open, so an opening routine must run first.
    if (!current)
        throw reports::ReportError(QStringLiteral("Object variable or With block variable not set"));
    reports::ReportPtr sub = current->OpenSubreport(name);
    const auto& user = program::session(program).CurrentUser;
    const ReportLogin login = reportsDatabaseLogin(program);
    for (reports::DatabaseTable* table : sub->tables()) {
        // Subreport tables always go to the billing database with the reports login, whatever the
        // main report used.
        table->setLocation(rewriteLocation(table->Location(), QStringLiteral("billing")));
        table->SetLogOnInfo(user ? user->ServerName() : QString(), QStringLiteral("billing"), login.user, login.password);
    }
    // Subreport entries are never converted to dates.
    fillParametersByPosition(*sub, values, false);
}

void SetTableLogon(Program& program, reports::DatabaseTable& table, const QString& database)
{
    // Throws like the openings when the table's location has no dot.
    table.setLocation(rewriteLocation(table.Location(), database));
    const auto& user = program::session(program).CurrentUser;
    table.SetLogOnInfo(user ? user->ServerName() : QString(), database, user ? user->UserId() : QString(),
                       user ? user->serverpassword() : QString());
}

void ShowReportViewer(Program& program, bool showGroupTree, const QString& caption, bool directPrint)
{
    // The unique_ptr deletes the viewer if Form_Load throws, so the error reaches the caller
    // without leaking the window.
    std::unique_ptr<reporting::frmReportviewer> owned(new reporting::frmReportviewer(program, program::mainWidget(program)));
    ui::named(*owned);
    owned->ShowGroupTree = showGroupTree;
    owned->setWindowTitle(caption);
    owned->DirectPrint = directPrint;
    // The window shows CurrentReport as its flags say; what fails here reaches the caller.
    owned->Form_Load();
    // A preview whose preparation the user cancelled is not shown at all.
    if (owned->CRViewer1->cancelled()) {
        // A cancelled preview is unloaded and deleted by the unique_ptr as this returns.
        owned->Form_Unload();
        return;
    }
    // The QPointer turns null if the window is deleted while the modal loop runs, which keeps the
    // code below from unloading or deleting it twice.
    QPointer<reporting::frmReportviewer> viewer = owned.release();
    program::host(program).showModal(viewer);
    if (viewer) {
        viewer->Form_Unload();
        delete viewer;
    }
}

void ShowInReportWindow(Program& program, const QString& caption)
{
    auto* window = new reporting::frmReport(program);
    ui::named(*window);
    window->setWindowTitle(caption);
    // The window receives the report here, so clearing CurrentReport afterwards drops only the
    // program's reference.
    window->show(CurrentReport(program));
    program::host(program).showChild(window);
    CurrentReport(program).reset();
}

bool printAfterSave(Program& program, const SavedForPrint& save, const std::function<void()>& print)
{
    QString why;
    try {
        // Only a print that returns normally answers true; exceptions not derived from
        // std::exception still reach the caller.
        print();
        return true;
    } catch (const reports::ReportError& e) {
        why = e.description();
    } catch (const db::DbError& e) {
        why = ui::errorText(e);
    } catch (const std::exception& e) {
        why = ui::errorText(e);
    }
    // The failed report is let go so the next print starts clean.
    CurrentReport(program).reset();
    qWarning().noquote() << "A print after a committed save failed:" << save.saved << why;
    // Without a save (a form printed again) the sentence starts with what did not print.
    QString text = save.saved.isEmpty() ? save.printout : save.saved + QStringLiteral("; ") + save.printout;
    if (save.saved.isEmpty() && !text.isEmpty())
        text[0] = text[0].toUpper();
    text += QStringLiteral(" was not printed: ") + why;
    if (!save.advice.isEmpty())
        text += QLatin1Char('\n') + save.advice;
    program::box(program).show(text, ui::Icon::Exclamation, ui::Buttons::Ok, save.title);
    return false;
}

StagingHold::StagingHold(db::ConnectionPtr connection, const QString& database, const QString& resource, const QString& busyText)
    : m_lock(std::make_unique<db::ApplicationLock>(std::move(connection), database, resource, busyText, db::WaitFor::Printing))
{
}

StagingHold::~StagingHold() = default;

void StagingHold::read(reports::Report& report)
{
    // Rows are kept before the lock is released; if keepRows throws, the lock is still held.
    report.keepRows();
    m_lock->release();
}

bool StagingHold::held() const
{
    return m_lock->held();
}

db::Connection& StagingHold::connection()
{
    return m_lock->connection();
}

void StagingHold::release()
{
    m_lock->release();
}

std::unique_ptr<StagingHold> holdStagedSlip(Program& program, const QString& employeeCode)
{
    const db::ConnectionPtr& shared = program::session(program).SharedConnection;
    // The shared connection is preferred, where the slips stage their lines; without it the
    // program's own connection holds the lock.
    return std::make_unique<StagingHold>(shared ? shared : program::connectionPtr(program), QStringLiteral("REPORTS"),
                                         stagedSlipLock(employeeCode), stagedSlipBusyText());
}

QString stagedSlipBusyText()
{
    // Said after a save as well: the words say what kept the slip from printing, not to try again.
    return QStringLiteral("Another station signed in as the same employee is printing a slip.");
}

void printStagedSlip(StagingHold& hold, const QString& employeeCode, const std::function<void()>& print)
{
    // The guard releases the hold when the function exits, so on failure the taking out below
    // still runs under the hold before the release.
    const auto release = qScopeGuard([&hold] { hold.release(); });
    try {
        print();
    } catch (...) {
        // Read or not, the lines are gone from the staging once the report has read them; before
        // that, they are taken out while the staging is still held.
        if (hold.held()) {
            try {
                TakeOutStagedChargeSlip(hold.connection(), employeeCode);
            } catch (const std::exception& e) {
                qWarning().noquote() << "The lines staged for a slip that did not print stay staged until the employee's next slip:"
                                     << ui::errorText(e);
            } catch (...) {
                qWarning() << "The lines staged for a slip that did not print stay staged until the employee's next slip.";
            }
        }
        // The print's own exception goes on to the caller, whether or not the taking out
        // succeeded.
        throw;
    }
}

} // namespace reporting
