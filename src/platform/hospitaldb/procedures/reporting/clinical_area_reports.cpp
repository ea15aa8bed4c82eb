// CLINICAL_AREA: the procedures behind the department's period reports (audit, monthly, census,
// daily transactions, adjustments and the daily audit), all read from the posted charges.
#include "platform/hospitaldb/ReportData.h"
#include "platform/hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

using namespace reportdata;

// Every line of the department's slips (slip numbers ending in the suffix; every slip when no
// suffix is given) posted over the period for a patient group ("A" all, "I", "O" or "C"),
// cancelled lines included: the audit of who charged what. Its total, like every period total,
// sums the lines that stand (ChargedAmount); the cancelled ones are counted apart.
const RegisterProcedure audit(QStringLiteral("CLINICAL_AREA..spVelmor_AuditReport"),
                              {"@StartDate", "@EndDate", "@PatientGroup", {"@SlipSuffix", ""}},
                              [](ProcedureCall& call) {
    const QString group = call.arg("@PatientGroup").trimmed();
    return select(call, QStringLiteral("select ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.TransDate >= ? and C.TransDate < ? and C.RefNum like concat('%', ?)"
                                             " and (? = 'A' or %1 = ?)"
                                             " order by C.TransDate, C.RefNum, C.ChargeID").arg(patientKindSql()),
                  {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), textArg(call.arg("@SlipSuffix").trimmed()), group, group});
});

// The period's charges of the department's slips (slip numbers ending in the suffix) for a
// patient group, by department; cancelled lines left out.
const RegisterProcedure monthly(QStringLiteral("CLINICAL_AREA..spVelmor_MonthlyReport"), {"@StartDate", "@EndDate", "@SlipSuffix", "@PatientGroup"},
                                [](ProcedureCall& call) {
    const QString group = call.arg("@PatientGroup").trimmed();
    return select(call, QStringLiteral("select ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.TransDate >= ? and C.TransDate < ? and C.RefNum like concat('%', ?)"
                                             " and C.Status is null and (? = 'A' or %1 = ?)"
                                             " order by C.RevenueID, C.TransDate, C.RefNum, C.ChargeID").arg(patientKindSql()),
                  {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), call.arg("@SlipSuffix").trimmed(), group, group});
});

// The patients the department served over the period (its slips: slip numbers ending in the
// suffix; every slip when no suffix is given): one row per admission or registration with the
// number of slips and the amount charged, cancelled lines left out.
const RegisterProcedure census(QStringLiteral("CLINICAL_AREA..spVelmor_CensusReport"), {"@StartDate", "@EndDate", {"@SlipSuffix", ""}},
                               [](ProcedureCall& call) {
    return select(call, QStringLiteral(
        "select C.IdNum, C.HospNum, %1 as PatientName, %2 as PatientType,"
        " case when P.IdNum is not null then 'In-patients' when O.PatientType = 'C' then 'Cash patients' else 'Out-patients' end as PatientGroup,"
        " isnull(P.AdmDate, O.AdmDate) as AdmDate, isnull(P.RoomID, 'OPD') as RoomID, isnull(K.Company, '') as Company,"
        " count(distinct C.RefNum) as Slips, sum(C.Amount) as Amount")
        .arg(patientNameSql(QStringLiteral("M")), patientKindSql())
        + chargesFrom()
        + QStringLiteral(" left outer join BUILD_FILE..tbCoCompany K on K.AccountNum = isnull(P.AccountNum, O.AccountNum)"
                         " where C.TransDate >= ? and C.TransDate < ? and C.Status is null and C.RefNum like concat('%', ?)"
                         " group by C.IdNum, C.HospNum, M.LastName, M.FirstName, M.MiddleName, P.IdNum, O.PatientType,"
                         " P.AdmDate, O.AdmDate, P.RoomID, K.Company"
                         " order by 5, M.LastName, M.FirstName"),
        {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), textArg(call.arg("@SlipSuffix").trimmed())});
});

// The period's charges of the department's slips, day by day.
const RegisterProcedure daily(QStringLiteral("CLINICAL_AREA..spVelmor_DailyTransactionReport"), {"@StartDate", "@EndDate", "@SlipSuffix"},
                              [](ProcedureCall& call) {
    return select(call, QStringLiteral("select C.TransDate as TransDay, ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.TransDate >= ? and C.TransDate < ? and C.RefNum like concat('%', ?)"
                                             " and C.Status is null order by C.TransDate, C.RefNum, C.ChargeID"),
                  {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), call.arg("@SlipSuffix").trimmed()});
});

// The lines cancelled over the period (by their cancellation date), with who and why.
const RegisterProcedure adjustments(QStringLiteral("CLINICAL_AREA..spVelmor_AdjustmentReport"), {"@StartDate", "@EndDate", "@SlipSuffix"},
                                    [](ProcedureCall& call) {
    return select(call, QStringLiteral("select C.RevokeDate, C.RevokeUserID, C.RevokeReason, ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.Status = 'R' and C.RevokeDate >= ? and C.RevokeDate < ?"
                                             " and C.RefNum like concat('%', ?) order by C.RevokeDate, C.RefNum, C.ChargeID"),
                  {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), call.arg("@SlipSuffix").trimmed()});
});

// Every line of the department's slips over the period, cancelled ones included.
const RegisterProcedure dailyAudit(QStringLiteral("CLINICAL_AREA..spVelmor_DailyAuditReport"), {"@StartDate", "@EndDate", "@SlipSuffix"},
                                   [](ProcedureCall& call) {
    return select(call, QStringLiteral("select C.TransDate as TransDay, ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.TransDate >= ? and C.TransDate < ? and C.RefNum like concat('%', ?)"
                                             " order by C.TransDate, C.RefNum, C.ChargeID"),
                  {dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate")), call.arg("@SlipSuffix").trimmed()});
});

// A patient's charges over a period, every confinement and consultation of the hospital
// number (the patient ledger's date-range ledger).
const RegisterProcedure patientLedger(QStringLiteral("CLINICAL_AREA..spVelmor_PatientChemoLedger"), {"@HospNum", "@StartDate", "@EndDate"},
                                      [](ProcedureCall& call) {
    return select(call, QStringLiteral("select ") + chargeColumns() + chargesFrom()
                            + QStringLiteral("where C.HospNum = ? and C.TransDate >= ? and C.TransDate < ? and C.Status is null"
                                             " order by C.IdNum, C.TransDate, C.RefNum, C.ChargeID"),
                  {call.arg("@HospNum").trimmed(), dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate"))});
});

} // namespace
} // namespace hospitaldb
