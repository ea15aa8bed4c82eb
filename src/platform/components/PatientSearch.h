#pragma once
#include "platform/components/SuiteComponent.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>

namespace components {

// Patient and admission search (Quorvane.clsPatientSearch).
class clsPatientSearch : public SuiteComponent {
public:
    clsPatientSearch() : SuiteComponent(QStringLiteral("Quorvane.clsPatientSearch")) {}

    struct PatientRecord {
        QString LastName;
        QString FirstName;
        QString MiddleName;
        QString Sex;
        QString CivilStatus;       // CivilStatus.Description
        QString BirthDate;         // "MM/dd/yyyy", "" when none is recorded
        QString Age;               // whole years at today's date, "" without a birth date
        QString bloodtype;
        QString BirthPlace;
        QString Nationality;       // Nationality.Description
        QString Religion;          // Religion.Description
        QString SpouseName;        // Spouse.SpouseName
        QString FatherName;        // Father.FatherName
        QString MotherName;        // Mother.MotherName
        QString CompleteAddress;   // Address.CompleteAddress
        QString AccountNumber;     // Account.AccountNumber: the patient's own account
        std::array<QString, 5> AllergyCode;   // Allergy1.Code .. Allergy5.Code
    };
    struct DoctorRecord {
        QString Code;
        QString completename;
    };
    struct HistoryRecord {
        QString AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, FinalDiagnosis;
        QString HowAdmitted;       // HowAdmitted.Description
        QString BloodPressure, Temperature, Weight;   // an out-patient's OPD history
    };
    struct AccountRecord {
        QString value;      // the admission's account number, as text
        QString Company;    // the account's company name
        operator QString() const { return value; }
    };
    struct AdmissionRecord {
        QString IDNumber;
        QString HospitalNumber;
        AccountRecord Account;
        QDateTime AdmissionDate;
        QDateTime dischargeDate;   // invalid (0) while the patient is not discharged
        QDateTime BillingDate;     // invalid (0) while the account is open
        // Per department, true when its charges may go on the account (false or null: cash basis).
        QVariant Okeylab, Okeyxray, Okeyultra, OkeyPT, OkeyCT, OkeyRTS, OkeyAU, OkeyNU, OkeyHS;
        QVariant flag(const QString& column) const;   // the member of that name, null when none
        QString RoomID;
        QString RoomClassID;       // Room.RoomClassID: the room's rate class
        QString RoomAccommodation; // Room.Accomodation.Description
        PatientRecord Patient;
        HistoryRecord History;
        QString Age;               // the patient's age, whole years
        DoctorRecord AttendingDoctor1, AttendingDoctor2, AdmittingDoctor;
    };
    // PatientClass.clsOutPatient: an out-patient registration and, once loaded, its patient.
    struct OutPatientRecord {
        QString IDNumber;
        QString HospitalNumber;
        QDateTime AdmissionDate;
        QDateTime dischargeDate;   // invalid (0) while not discharged
        DoctorRecord doctor1, doctor2;
        HistoryRecord OPDHistory;
        PatientRecord Patient;     // filled by LoadOutPatientPatient
    };

    // True when the component can work on the connection.
    virtual bool InitConnection(db::ConnectionPtr connection, const QString& text);
    // Looks the admission up by its number; true makes it the current admission.
    bool ValidateAdmission(QString& idNumber);
    const AdmissionRecord& Admission() const { return m_admission; }
    // Admission.Refresh: reloads the current admission from the server (none stays none).
    void RefreshAdmission();
    db::ConnectionPtr connection() const { return m_connection; }

    // PatientMaster.LoadPatient: the patient master record of the hospital number; true when
    // it exists (then PatientMaster() describes it, else it is empty).
    bool LoadPatientMaster(const QString& hospNum);
    // ValidatePatient: the same look-up, keeping the found patient as the component's patient.
    bool ValidatePatient(const QString& hospNum) { return LoadPatientMaster(hospNum); }
    const PatientRecord& PatientMaster() const { return m_master; }

    // PatientClass.clsOutPatient.OpenOutPatient: the registration of that number and hospital
    // number; true makes it the current out-patient record.
    bool OpenOutPatient(const QString& idNum, const QString& hospNum);
    // PatientClass.clsOutPatient.Patient.LoadPatient: the registration's patient record.
    bool LoadOutPatientPatient(const QString& hospNum);
    const OutPatientRecord& OutPatient() const { return m_outPatient; }

    // The patient record of a hospital number (false when there is none).
    static bool readPatient(db::Connection& connection, const QString& hospNum, PatientRecord& into);
    static QString civilStatusText(const QString& code);

private:
    DoctorRecord doctor(const QString& code) const;
    db::ConnectionPtr m_connection;
    AdmissionRecord m_admission;
    PatientRecord m_master;
    OutPatientRecord m_outPatient;
};

} // namespace components
