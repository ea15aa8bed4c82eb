#include "support/core/PatientSeed.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLog.h"

namespace testing {

namespace {
QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
} // namespace

void addMaster(db::Connection& db, const MasterRow& r)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    db.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                              " CivilStatus, PatientType, ZipCode) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.hospNum, r.lastName, r.firstName, r.middleName, r.sex, r.birthDate, orNull(r.civilStatus), orNull(r.kind),
                orNull(r.zipCode)});
}

void addAdmission(db::Connection& db, const StayRow& r)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    db.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, BillingDate, DcrDate, AccountNum)"
                              " values (?, ?, ?, ?, ?, ?)"),
               {r.idNum, r.hospNum, r.admDate, r.billingDate, r.dcrDate, orNull(r.accountNum)});
}

void addRegistration(db::Connection& db, const StayRow& r)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    db.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, BillingDate, DcrDate, AccountNum,"
                              " PatientType) values (?, ?, ?, ?, ?, ?, ?)"),
               {r.idNum, r.hospNum, r.admDate, r.billingDate, r.dcrDate, orNull(r.accountNum), orNull(r.kind)});
}

void seedSearchPatients(db::Connection& db)
{
    addMaster(db, {"000123", "DELA CRUZ", "MARIA", "SANTOS"});
    addMaster(db, {"000456", "REYES", "JOSE", "BAUTISTA", "M"});
    addMaster(db, {"000789", "O'BRIEN", "PATRICK", "LOPEZ", "M"});
    addMaster(db, {"001011", "SANTOS", "ELENA", "GARCIA"});
    addMaster(db, {"001213", "SANTIAGO", "RICARDO", "VILLANUEVA", "M"});
    addMaster(db, {"001415", "OBRERO", "LOURDES", "TAN"});
    addMaster(db, {"001819", "AQUINO", "TERESITA", "RAMOS"});
    addMaster(db, {"004041", "MANALANG", "LORNA", "DAVID", "F", QVariant(), QString(), "W"});

    addAdmission(db, {"240101", "000123", "2026-03-02 08:15:00.000", {}, {}, "PHIC"});
    addAdmission(db, {"240103", "000789", "2026-03-04 14:30:00.000", {}, {}, "000789"});
    addAdmission(db, {"240104", "001213", "2026-02-26 09:00:00.000", "2026-03-05 16:15:00.000", {}, "HARBOR"});
    addAdmission(db, {"230871", "000456", "2025-11-02 08:00:00.000", "2025-11-09 16:00:00.000", "2025-11-09 17:00:00.000", "PHIC"});

    addRegistration(db, {"OC24-0001", "001011", "2026-03-06 09:15:00.000", {}, {}, "001011", "O"});
    addRegistration(db, {"OC24-0003", "000123", "2026-02-05 09:15:00.000", "2026-02-06 15:15:00.000", {}, "000123", "O"});
    addRegistration(db, {"OC24-0008", "001415", "2026-03-06 10:00:00.000", {}, {}, "001415", "O"});
    addRegistration(db, {"OC23-0415", "001011", "2025-12-01 09:00:00.000", "2025-12-01 15:00:00.000", "2025-12-01 16:00:00.000",
                         "001011", "O"});
    addRegistration(db, {"CS24-0001", "001819", "2026-03-06 08:00:00.000", {}, {}, "001819", "C"});
    addRegistration(db, {"WI000001", "004041", "2026-03-06 11:00:00.000", {}, {}, "004041", "W"});
}

} // namespace testing
