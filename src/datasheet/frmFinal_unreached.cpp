// Operations of the nurse work screen that no control, key or caller reaches; kept working so
// that a later change that wires one of them finds it sound.
#include "charges/frmCharge.h"
#include "datasheet/DatasheetState.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/frmExamPicker.h"
#include "datasheet/rules/DatasheetReports.h"
#include "datasheet/rules/HemoSlipReads.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace datasheet {

using namespace orders;

// Returns at once, closing nothing, when the patient box's text starts with a space. Otherwise it
// unloads the PT, CT, PA, HS and NU pickers, stops Timer1 only when the caller asks, and then
// unloads this window. m_closing is set before the unload, so code that runs during the unload can
// tell the screen is going away.
void frmFinal::CloseScreen(bool stopTimer)
{
    if (txtPatient->text().startsWith(QLatin1Char(' ')))
        return;
    for (const char* code : {"PT", "CT", "PA", "HS", "NU"})
        unloadPicker(QString::fromLatin1(code));
    if (stopTimer)
        Timer1->stop();
    m_closing = true;
    program::unload<frmFinal>(m_program);
}

// Makes Return or Enter move focus to the next control, as Tab does. It returns true when it
// handled the key, so the caller can consume the event; any other key returns false and is left
// alone.
bool frmFinal::EnterAsTab(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    focusNextChild();
    return true;
}

// For an in-patient, the admission is refreshed first so that its billing date and room class are
// current when they are tested.
void frmFinal::OpenPostChargesOlder(bool inPatientKindChosen)
{
    components::clsPatientSearch& search = *program::components(m_program).patientSearch;
    bool closed = false;
    if (inPatientKindChosen) {
        search.RefreshAdmission();
        if (search.Admission().BillingDate.isValid()) {
            closed = true;
        } else if (search.Admission().RoomClassID.trimmed().isEmpty()) {
            // A blank room class stops the posting here: the charge window is never opened. This
            // case is not treated as a closed account.
            program::box(m_program).show(QStringLiteral("Patient Has Incomplete Admission Records! Please Refer to the Admission Dept. To "
                                                "Check His/Her Record Especially the Room."),
                                 ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Message"));
            return;
        }
    } else {
        // An out-patient has no admission, so the out-patient record is refreshed and its billing
        // date alone decides whether the account is closed.
        auto& outPatient = search.PatientClass().clsOutPatient;
        outPatient.Refresh();
        closed = outPatient.BillingDate.isValid();
    }
    if (closed) {
        showClosedAccount();
        return;
    }
    // The charge window is tagged with the station code and shown modeless, so the datasheet stays
    // usable. Only the in-patient path puts focus on its entry box.
    charges::frmCharge& charge = program::window<charges::frmCharge>(m_program);
    charge.lblDeptCode->setText(program::codes(m_program).StationCode);
    charge.setWindowTitle(QStringLiteral("POST CHARGES"));
    program::host(m_program).showModeless(&charge);
    if (inPatientKindChosen)
        charge.txtEntry->setFocus();
}

QString frmFinal::HemoPatientType(const QString& idNum)
{
    // A thin delegation to the hemo rules, run on the program's shared connection.
    return GetHemoPatientType(program::connection(m_program), idNum);
}

QString frmFinal::NextNurseSlipNumber()
{
    return NextRequestNum(program::connection(m_program));
}

// Turns the transplant and dialysis settings into the words the form prints. A key outside the
// tables, for example "3", yields an empty string through QHash::value.
void frmFinal::PrintStatLabRequestForm()
{
    DatasheetState& state = program::state<DatasheetState>(m_program);
    static const QHash<QString, QString> transplant{{QStringLiteral("0"), QStringLiteral("Non_Transplant")},
                                                    {QStringLiteral("1"), QStringLiteral("Transplant")}};
    static const QHash<QString, QString> dialysis{{QStringLiteral("0"), QStringLiteral("None")},
                                                  {QStringLiteral("1"), QStringLiteral("Pre-Dialysis")},
                                                  {QStringLiteral("2"), QStringLiteral("Post-Dialysis")}};
    state.TransplantType = transplant.value(TransplantSetting);
    state.DialysisTiming = dialysis.value(DialysisSetting);
    // The user code is empty when no one is signed in. The same code goes into the form data and
    // into the print call.
    const QString user = program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode().trimmed() : QString();
    StatLabForm form;
    form.idNum = txtId->text();
    form.user = user;
    form.referenceNum = state.LabStatReferenceNum;
    form.account = program::components(m_program).patientSearch->Admission().Account.value.trimmed();
    form.doctorCode = DoctorCode1;
    form.statRequestDate = StatRequestDate;
    // The form rows are prepared on the connection first, and only then is the form printed.
    PrepareStatLabRequestForm(program::connection(m_program), form);
    PrintLabRequestForm(user);
}

} // namespace datasheet
