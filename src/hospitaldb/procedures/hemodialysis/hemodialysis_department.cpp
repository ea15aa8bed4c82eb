// HEMODIALYSIS: the department switches row shared with the hemodialysis module.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Registers the settings table and the seed that fills it. Unlike the other schema parts, it lists
// no other parts it depends on. The table has no key column, so its one row is the one the seed
// inserts.
const RegisterSchema departmentSettings([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.tbDorvanSettings"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanSettings ("
        " HemoPackageId varchar(20), ShowPackagedetail varchar(5), EnableAssessment bit, AllowEditAmount bit,"
        " IsAllowAssessmentRateG bit, AllowRegisterPatient bit, AllowPrintRequestForm bit)")},
    [](db::Connection& c) {
        // The seed row turns assessment, patient registration and request-form printing on, and
        // turns amount editing and rate-G assessment off. ShowPackagedetail is varchar(5), so it
        // holds the text '1', not a bit.
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanSettings (HemoPackageId, ShowPackagedetail, EnableAssessment,"
                                 " AllowEditAmount, IsAllowAssessmentRateG, AllowRegisterPatient, AllowPrintRequestForm)"
                                 " values ('HP01', '1', 1, 0, 0, 1, 1)"));
    }}; });

} // namespace
} // namespace hospitaldb
