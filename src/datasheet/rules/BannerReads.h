#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// What the nurse datasheet's banners read of the patient records, beside the patient-search
// component.
namespace datasheet {

// The admission's attending doctor's code (PATIENT_DATA..tbPatient), "" when there is no row.
QString AttendingDoctorOf(db::Connection& connection, const QString& idNum);

// The patient master's name, sex, birth date and address (PATIENT_DATA..tbMaster).
struct MasterRecord {
    QString LastName, FirstName, MiddleName, Sex, Address;
    QDateTime BirthDate;   // invalid when none is kept
};
std::optional<MasterRecord> LoadMasterRecord(db::Connection& connection, const QString& hospNum);

// A doctor as the banner names one: "DR. " then the first and last names, trimmed; "" when the
// doctor file has no such doctor.
QString DoctorBannerName(db::Connection& connection, const QString& doctorId);

// An out-patient registration may be charged on account while it has no billing date; a number
// without a registration may too.
bool OutPatientUnbilled(db::Connection& connection, const QString& idNum);

} // namespace datasheet

namespace datasheet::chart {

// The first doctor of the out-patient registration with the same number, none without one.
std::optional<QString> RegistrationDoctor(db::Connection& connection, const QString& idNum);

// The admission's diet as the diet file names it; "" when the admission has no record row.
QString AdmissionDiet(db::Connection& connection, const QString& idNum);

// The account of a stay (Clinical_Area..spVelmor_GetAccountName), none when it has no row.
struct AccountName {
    QString AccountNum, AccountName;
};
std::optional<AccountName> GetAccountName(db::Connection& connection, const QString& idNum);

} // namespace datasheet::chart
