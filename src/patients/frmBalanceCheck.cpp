/*
 * Builds and runs the unpaid-bill warning shown before a patient with a balance is registered.
 * Construction reads the name and address for SelectedPatient's hospital number. Yes asks for
 * confirmation, a fresh sign-in and a written log line before it sets UnpaidBalance and accepts.
 * No clears the flag and rejects, and Print Balance opens a Billing report with the patient's
 * details. The caller sees the outcome both in the dialog result and in the shared UnpaidBalance
 * state.
 */
#include "patients/frmBalanceCheck.h"
#include "platform/components/UserComponent.h"
#include "patients/rules/BalanceCheck.h"
#include "platform/reports/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "reporting/WindowParts.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace patients {

// Traced: "mARIA dela-cruz" gives "maria Dela-Cruz". The first character is not upper-cased, and
// the letters after it are lowered unless a blank, comma or hyphen comes before them. Empty text
// gives empty text.
QString ProperCase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (i == 0) {
            out += text[i];
            continue;
        }
        const QChar before = text[i - 1];
        const bool startsWord = before == QLatin1Char(',') || before == QLatin1Char('-') || before == QLatin1Char(' ');
        out += startsWord ? text[i].toUpper() : text[i].toLower();
    }
    return out;
}

namespace {

QLabel* band(QWidget* parent, int top, int height)
{
    // Each band spans the dialog's full 9105-twip width from its left edge.
    return reporting::parts::band(parent, QStringLiteral("#0b2a6b"), 0, top, 9105, height);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left)
{
    // All three buttons share the same top and size; only their left edge differs.
    return ui::make<QPushButton>(parent, name, {left, 2130, 1935, 555}, caption, ui::font(QStringLiteral("Verdana"), 12, true));
}

} // namespace

frmBalanceCheck::frmBalanceCheck(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setWindowTitle(QStringLiteral("Unpaid Bill Detected"));
    // No control box: the dialog ends only through Yes or No.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#frmBalanceCheck { background: white; }"));
    ui::sizeTw(this, 9105, 2865);
    // The size is fixed after sizing in twips, so the user cannot resize the dialog.
    setFixedSize(size());

    QLabel* top = band(this, 0, 615);
    const QFont bold = ui::font(QStringLiteral("Verdana"), 14.25, true);
    lblPatientname = ui::make<QLabel>(top, "lblPatientname", {0, 60, 9105, 495}, QString(), bold);
    lblPatientname->setTextFormat(Qt::PlainText);   // the name as stored, never read as markup
    lblPatientname->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblPatientname->setAlignment(Qt::AlignCenter);
    QLabel* second = band(this, 735, 1215);
    Label1 = ui::make<QLabel>(second, "Label1", {120, 60, 8865, 1095},
                              QStringLiteral("Computer record shows that the patient has an unpaid bill, Do you wish to continue?."), bold);
    Label1->setStyleSheet(QStringLiteral("color: palette(highlighted-text); background: transparent;"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);

    Command3 = button(this, "Command3", QStringLiteral("&Print Balance"), 240);
    Command1 = button(this, "Command1", QStringLiteral("&Yes"), 4800);
    Command2 = button(this, "Command2", QStringLiteral("&No"), 6840);
    ui::connect(Command1, &QPushButton::clicked, this, &frmBalanceCheck::Command1_Click);
    ui::connect(Command2, &QPushButton::clicked, this, &frmBalanceCheck::Command2_Click);
    ui::connect(Command3, &QPushButton::clicked, this, &frmBalanceCheck::Command3_Click);

    // Load: the patient's name and complete address.
    const QString hosp = program::state<SelectedPatient>(program).SelectedHospNum;
    // When no record is found, the name label and m_name and m_address stay empty, and Print
    // Balance then passes empty name and address values.
    const NameAndAddress patient = ReadNameAndAddress(program::connection(program), hosp);
    if (patient.found) {
        m_name = patient.name;
        m_address = patient.address;
        lblPatientname->setText(m_name);
    }
}

// The function-try-block sends any exception to ui::handlerFailed instead of letting it leave the
// event handler.
void frmBalanceCheck::reject() try {} catch (...) {
    ui::handlerFailed();
}

void frmBalanceCheck::Command1_Click()
{
    // Answering No to the confirmation leaves the warning open, and the flag stays unchanged.
    if (program::box(m_program).show(QStringLiteral("Are you sure you want to allowed this patient to Register?"), ui::Icon::Question,
                             ui::Buttons::YesNo) == ui::Answer::No)
        return;
    auto user = program::session(m_program).CurrentUser;
    // With nobody signed in, the click ends silently and the dialog stays open.
    if (!user)
        return;
    // The department code is set on the user component before its sign-in window is shown.
    user->PasswordDeptCode = QStringLiteral("9");
    // A cancelled second sign-in leaves the signed-in user as they were, so only a sign-in
    // that happened just now authorises the override.
    const bool signedInNow = user->ShowMain();
    if (signedInNow && user->Connected()) {
        // The override stands only once its log line is written; a failure is told and the
        // question stays open.
        db::Connection& connection = program::connection(m_program);
        // If the log line fails, runSave reports it, and the early return leaves
        // UnpaidBalanceAllowed untouched and the dialog open.
        if (!ui::runSave(program::box(m_program), connection, [&] {
                LogAdmitWithBalance(connection, program::state<SelectedPatient>(m_program).SelectedHospNum, user->EmployeeCode());
            }, {QStringLiteral("The override was not recorded: "), ui::Icon::Critical, QStringLiteral("Information")}))
            return;
        // The flag is raised only after the log line is written, just before the dialog is
        // accepted.
        program::state<UnpaidBalance>(m_program).UnpaidBalanceAllowed = true;
        done(QDialog::Accepted);
        return;
    }
    // This message is reached when the sign-in was cancelled or left the user unconnected; the
    // dialog stays open for another try.
    program::box(m_program).show(QStringLiteral("Unauthorized User Please Verify MIS Department"), ui::Icon::Critical, ui::Buttons::Ok,
                         QStringLiteral("Information"));
}

void frmBalanceCheck::Command2_Click()
{
    // No always clears the shared flag, so an earlier Yes in the same run does not carry over.
    program::state<UnpaidBalance>(m_program).UnpaidBalanceAllowed = false;
    done(QDialog::Rejected);
}

void frmBalanceCheck::Command3_Click()
{
    // The report is looked up in the REPORTS folder under the program folder.
    const QString path = program::paths(m_program).programFolder + QStringLiteral("\\REPORTS\\ConfinementBalances.rpt");
    // The values are matched by position: the hospital number, the name, the address, "false", an
    // empty text, then the hospital's first address line.
    QVariantList values{program::state<SelectedPatient>(m_program).SelectedHospNum, m_name, m_address, QStringLiteral("false"),
                        QString(), program::hospital(m_program).Address1};
    OpenMainFinancialReport(path, values);
    // The cursor is restored before the viewer opens.
    QApplication::restoreOverrideCursor();
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Balance Check Report"), false);
}

void frmBalanceCheck::OpenMainFinancialReport(const QString& strReportFileName, QVariantList& strParameters)
{
    auto& current = reporting::CurrentReport(m_program);
    // Any earlier report is released before the new one is opened into the shared CurrentReport.
    current.reset();
    reports::Application application(reporting::reportEnvironment(m_program));
    current = application.OpenReport(strReportFileName, 1);
    // The header and sub-header go through ProperCase, so the hospital name and address keep their
    // first character as stored.
    current->setHeaderText(ProperCase(program::hospital(m_program).Company));
    current->setSubHeaderText(ProperCase(program::hospital(m_program).Address1));
    const auto& user = program::session(m_program).CurrentUser;
    // Every table is repointed at the Billing database and logged on with the signed-in user's
    // server details; with no user, the logon gets empty strings.
    for (reports::DatabaseTable* table : current->tables()) {
        table->setLocation(reporting::rewriteLocation(table->Location(), QStringLiteral("Billing")));
        table->SetLogOnInfo(user ? user->ServerName() : QString(), QStringLiteral("Billing"), user ? user->UserId() : QString(),
                            user ? user->serverpassword() : QString());
    }
    reporting::fillParametersByPosition(*current, strParameters, false);
}

} // namespace patients
