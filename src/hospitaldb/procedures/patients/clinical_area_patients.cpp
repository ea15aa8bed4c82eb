// CLINICAL_AREA: the department's patient search (current and previous registrations).
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/PatientMatching.h"
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// spVelmor_GetPatient code, last name, hospital number, admission number.
// Codes: "I" current in-patients, "O" current out-patients, "C" cash and walk-in patients,
// "T" every admission, "D" every out-patient registration. "Current" is a stay without a
// discharge date; a closed account (billing date set) is still current until discharge.
// Empty texts do not narrow the list; the texts that are given must all match.
db::Result getPatient(ProcedureCall& call)
{
    const QString code = call.arg("@Code").trimmed().toUpper();
    const bool inpatient = code == QLatin1String("I") || code == QLatin1String("T");
    const bool outpatient = code == QLatin1String("O") || code == QLatin1String("D");
    const bool cash = code == QLatin1String("C");
    db::Result result;
    result.fields = QStringList{QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                                QStringLiteral("admission date"), QStringLiteral("Billing Date")};
    if (!inpatient && !outpatient && !cash)
        return result;

    PatientFilter filter;
    if (code == QLatin1String("I") || code == QLatin1String("O") || cash)
        filter.add(QStringLiteral("A.DcrDate is null"));
    if (outpatient)
        filter.add(QStringLiteral("ifnull(A.PatientType, '') not in ('C', 'W')"));
    if (cash)
        filter.add(QStringLiteral("A.PatientType in ('C', 'W')"));
    filter.startsWith(QStringLiteral("M.LastName"), call.arg("@LastName"));
    filter.equals(QStringLiteral("M.HospNum"), call.arg("@HospNum"));
    filter.equals(QStringLiteral("A.IdNum"), call.arg("@IdNum"));

    const QString stays = inpatient ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    const QString sql = QStringLiteral("select M.HospNum, A.IdNum, M.LastName, M.FirstName, M.MiddleName, A.AdmDate, A.BillingDate"
                                       " from %1 A join PATIENT_DATA..tbMaster M on M.HospNum = A.HospNum%2"
                                       " order by M.LastName, M.FirstName, A.AdmDate desc")
                            .arg(stays, filter.whereClause());
    // The search runs at every key the user types: its rows come straight from the stand-in.
    auto* embedded = dynamic_cast<EmbeddedBackend*>(&call.connection.backend());
    const db::Result rows = embedded ? embedded->readRows(sql, filter.params())
                                     : call.connection.backend().run(sql, filter.params());
    for (const QVariantList& r : rows.rows)
        result.rows << QVariantList{r[0], r[1], patientName(r[2].toString(), r[3].toString(), r[4].toString()), r[5], r[6]};
    return result;
}

const RegisterProcedure getPatientProc(u"CLINICAL_AREA.spVelmor_GetPatient",
                                      {"@Code", "@LastName", "@HospNum", "@IdNum"}, getPatient);

} // namespace
} // namespace hospitaldb
