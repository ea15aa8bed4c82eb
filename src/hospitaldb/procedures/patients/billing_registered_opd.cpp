// BILLING: the registered out-patients, searched by last name or registration number.
#include "hospitaldb/PatientMatching.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

// spGlobal_RegisteredOPD current, kind, text.
// current "1": registrations without a discharge date only; "0": all of them.
// kind "0": last names starting with the text; "1": the registration number equal to the text.
// An empty text lists every registration of the kind asked.
db::Result registeredOPD(ProcedureCall& call)
{
    PatientFilter filter;
    if (call.arg("@Current").trimmed() == QLatin1String("1"))
        filter.add(QStringLiteral("O.DcrDate is null"));
    if (call.arg("@Kind").trimmed() == QLatin1String("1"))
        filter.equals(QStringLiteral("O.IdNum"), call.arg("@Text"));
    else
        filter.startsWith(QStringLiteral("M.LastName"), call.arg("@Text"));
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral(
            "select O.IdNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, C.Company,"
            " O.DcrDate, O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate, M.Age, M.HouseStreet, M.Barangay,"
            " Z.Town, Z.Province"
            " from PATIENT_DATA..tbOutPatient O join PATIENT_DATA..tbMaster M on M.HospNum = O.HospNum"
            " left outer join BUILD_FILE..tbCoCompany C on C.AccountNum = O.AccountNum"
            " left outer join BUILD_FILE..tbCoZipCode Z on Z.ZipCode = M.ZipCode%1"
            " order by M.LastName, M.FirstName, O.AdmDate desc")
            .arg(filter.whereClause()),
        filter.params());
    return toResult(rs);
}

const RegisterProcedure registeredOPDProc(u"BILLING.spGlobal_RegisteredOPD", {"@Current", "@Kind", "@Text"},
                                          registeredOPD);

} // namespace
} // namespace hospitaldb
