// LABORATORY and STATION: the laboratory results of an admission, one row per examination
// result with its section, normal values and the request it answers; the two STATION procedures
// of the datasheet's cumulative table (how many days the results span, and every result with its
// normal values in section, examination and date order).
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema labResults([] { return SchemaPart{
    QStringLiteral("LABORATORY.results"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS LABORATORY.tbLabResult ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RequestNum varchar(20), Reference varchar(20), IdNum varchar(20),"
         " HospNum varchar(20), ResultDate datetime, LabExamID varchar(8), LabExam varchar(100), SectionName varchar(50),"
         " Result varchar(50), Unit varchar(20), NormalValue varchar(100), MedTech varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResultId ON tbLabResult (IdNum, ResultDate)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResultRequest ON tbLabResult (RequestNum)")},
    [](db::Connection& c) {
        // Two weeks of results for the first in-patient: a blood count every other day, a
        // chemistry panel twice a week, two serology tests and one immunology test (a section
        // the list does not colour).
        struct E { const char *section, *id, *name, *normal, *unit; double base, step; int every; };
        const E exams[] = {
            {"HEMATOLOGY", "1", "HEMOGLOBIN", "120 - 160", "g/L", 112, 1.5, 2},
            {"HEMATOLOGY", "2", "WBC COUNT", "5.0 - 10.0", "x10^9/L", 3.4, 0.4, 2},
            {"HEMATOLOGY", "12", "PLATELET COUNT", "150 - 400", "x10^9/L", 160, 12, 2},
            {"BLOOD CHEMISTRY", "45", "CREATININE", " 53 - 115 ", "umol/L", 88, 2, 3},
            {"BLOOD CHEMISTRY", "47", "SERUM POTASSIUM", "3.5 - 5.1", "mmol/L", 3.9, 0.1, 3},
            {"BLOOD CHEMISTRY", "52", "SGPT (ALT)", "0 - 40", "U/L", 31, 3, 3},
            {"SEROLOGY", "60", "HBsAg", "NONREACTIVE", "", 0, 0, 14},
            {"IMMUNOLOGY", "120", "CARCINOEMBRYONIC ANTIGEN (CEA)", "0 - 5", "ng/mL", 8.2, -0.6, 7},
        };
        const QDate first = QDate::currentDate().addDays(-13);
        int request = 5100;
        for (int d = 0; d < 14; ++d) {
            for (const E& e : exams) {
                if (d % e.every != 0)
                    continue;
                const QDateTime at(first.addDays(d), QTime(6 + d % 3, 30));
                const QString result = e.step == 0 ? QStringLiteral("NONREACTIVE") : QString::number(e.base + e.step * d, 'f', 1);
                c.execute(QStringLiteral(
                    "insert into LABORATORY..tbLabResult (RequestNum, Reference, IdNum, HospNum, ResultDate, LabExamID, LabExam,"
                    " SectionName, Result, Unit, NormalValue, MedTech) values (?, ?, '240101', '000123', ?, ?, ?, ?, ?, ?, ?, 'MT014')"),
                    {QStringLiteral("L%1").arg(request + d), QStringLiteral("CS%1").arg(70200 + d),
                     db::Recordset::storedText(at), e.id, e.name, e.section, result, e.unit, e.normal});
            }
        }
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

// How many day columns the admission's results span (the first to the last result day, both
// counted) and the first day. No row when the admission has no result.
const RegisterProcedure maxCol(u"STATION..sp_Nurse_GetPatient_LabResult_MaxCol", {"@IdNum"},
                               [](ProcedureCall& call) {
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral("select min(ResultDate) as FirstDay, max(ResultDate) as LastDay from LABORATORY..tbLabResult where IdNum = ?"),
        {call.arg("@IdNum")});
    db::Result out;
    out.fields = QStringList{QStringLiteral("maxcol"), QStringLiteral("StartDate")};
    if (rs.isEmpty() || rs.isNull(QStringLiteral("FirstDay")))
        return out;
    const QDate firstDay = rs.dateTime(QStringLiteral("FirstDay")).date();
    const QDate lastDay = rs.dateTime(QStringLiteral("LastDay")).date();
    out.rows << QVariantList{int(firstDay.daysTo(lastDay)) + 1,
                             QDateTime(firstDay, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
    return out;
});

// Every result of the admission with its normal values, by section, examination and date.
const RegisterProcedure normalValues(u"STATION..sp_Nurse_GetPatient_LabResult_NormalValues", {"@IdNum"},
                                     [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select SectionName as Section, LabExam as Exam, NormalValue, LabExamID, ResultDate, Result as result"
        " from LABORATORY..tbLabResult where IdNum = ? order by SectionName, LabExam, ResultDate, LineID"),
        {call.arg("@IdNum")}));
});

} // namespace
} // namespace hospitaldb
