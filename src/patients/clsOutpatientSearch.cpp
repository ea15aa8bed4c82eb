#include "patients/clsOutpatientSearch.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/db/DbError.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/Program.h"

namespace patients {

namespace {

QString dateText(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString timeText(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mmAP")) : QString();
}

} // namespace

bool clsOutpatientSearch::ValidatePatient(QString& IdNum)
{
    if (!m_program)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    Program& p = *m_program;
    QString current = QStringLiteral("0");
    QString byNumber = QStringLiteral("1");
    OutpatientStatement statement = frmRegisteredOPD::spOutpatient(current, byNumber, IdNum);
    db::Recordset rs = p.connection().callProcedure(statement.procedure, statement.args);
    bool found = rs.recordCount() == 1;
    if (!found) {
        RegisteredOPDProperties& picker = frmRegisteredOPD::properties(p);
        picker.PatientRecord = IdNum;
        p.host().showModal(&p.window<frmRegisteredOPD>());
        found = picker.Valid;
        if (found) {
            QString chosen = picker.ResultCode;
            statement = frmRegisteredOPD::spOutpatient(current, byNumber, chosen);
            rs = p.connection().callProcedure(statement.procedure, statement.args);
        }
    }
    if (found)
        takeFields(rs);
    return found;
}

void clsOutpatientSearch::takeFields(const db::Recordset& rs)
{
    auto text = [&rs](const char* column) { return rs.text(QLatin1String(column)); };
    IDNumber = text("IdNum");
    HospitalNumber = text("HospNum");
    LastName = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    AccountNum = text("AccountNum");
    Company = text("Company");
    AdmDate = dateText(rs.value(QStringLiteral("AdmDate")));
    AdmTime = timeText(rs.value(QStringLiteral("AdmDate")));
    DcrDate = dateText(rs.value(QStringLiteral("DcrDate")));
    DcrTime = timeText(rs.value(QStringLiteral("DcrDate")));
    BillingDate = dateText(rs.value(QStringLiteral("BillingDate")));
    CivilStatus = text("CivilStatus");
    if (CivilStatus.isEmpty())
        CivilStatus = QStringLiteral("1");
    Sex = text("Sex");
    BirthDate = ui::displayText(rs.value(QStringLiteral("BirthDate")));
    Age = text("Age");
    HouseStreet = text("HouseStreet");
    Barangay = text("Barangay");
    Town = text("Town");
    Province = text("Province");
}

} // namespace patients
