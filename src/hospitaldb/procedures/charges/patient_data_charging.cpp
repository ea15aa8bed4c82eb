// PATIENT_DATA: what charge posting reads of a registration besides its owner's columns: the
// first doctor and the emergency-room number; and the demo stays' doctors.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema chargingColumns([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.chargingColumns"),
    {QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN DoctorID1 varchar(8)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN ERNum varchar(20)")},
    [](db::Connection& c) {
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr = case when IdNum in ('240102', '240108')"
                                 " then 'D0112' else 'D0107' end"));
        c.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID1 = case when IdNum = 'OC24-0002' then 'D0120'"
                                 " else 'D0107' end where PatientType = 'O'"));
        c.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set ERNum = 'ER24-0091' where IdNum = 'OC24-0005'"));
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

} // namespace
} // namespace hospitaldb
