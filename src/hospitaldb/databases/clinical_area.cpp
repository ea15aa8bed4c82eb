// CLINICAL_AREA: the department's own tables: employees' rights.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema userSettings([] { return SchemaPart{
    QStringLiteral("CLINICAL_AREA.tbVelmorUserSetting"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbVelmorUserSetting ("
        " EmpID varchar(20) PRIMARY KEY, isCashAssessment bit, isNurseActivity bit, isPostCharge bit, isCSRReqeust bit,"
        " isPHRequest bit, isMaintenance bit, isReports bit, isReceivableEntry bit, isPatientLedger bit, isCancelCharges bit)")},
    [](db::Connection& c) {
        // N0001 has every right; C0002 is a clerk; N0003 has a row with every right refused; N0004 has no row.
        const QList<QVariantList> rows{
            {"N0001", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
            {"C0002", 1, 0, 1, 0, 0, 0, 1, 1, 1, 0},
            {"N0003", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        };
        for (const auto& r : rows)
            c.execute(QStringLiteral(
                "insert into CLINICAL_AREA..tbVelmorUserSetting (EmpID, isCashAssessment, isNurseActivity, isPostCharge,"
                " isCSRReqeust, isPHRequest, isMaintenance, isReports, isReceivableEntry, isPatientLedger, isCancelCharges)"
                " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), r);
    },
    {QStringLiteral("PASSWORD.tbpasswordmaster")}}; });

} // namespace
} // namespace hospitaldb
