#pragma once
#include "platform/db/Forward.h"
#include <QString>
#include <QVariant>

namespace testing {

// Rows of the patient tables, for tests that need a few known patients.
struct MasterRow {
    QString hospNum, lastName, firstName, middleName;
    QString sex = QStringLiteral("F");
    QVariant birthDate;          // "yyyy-MM-dd HH:mm:ss.zzz" or null
    QString civilStatus;
    QString kind;                // tbMaster.PatientType ("W" for walk-ins)
    QString zipCode;
};
void addMaster(db::Connection& db, const MasterRow& row);

// An admission (in-patient) or a registration (out-patient, cash "C" or walk-in "W").
struct StayRow {
    QString idNum, hospNum;
    QString admDate;             // "yyyy-MM-dd HH:mm:ss.zzz"
    QVariant billingDate, dcrDate;
    QString accountNum;
    QString kind;                // out-patient registrations only
};
void addAdmission(db::Connection& db, const StayRow& row);
void addRegistration(db::Connection& db, const StayRow& row);

// A small department: in-patients (one with a closed account, one discharged), out-patients
// (one closed, one discharged), a cash patient and a walk-in; names include O'BRIEN.
void seedSearchPatients(db::Connection& db);

} // namespace testing
