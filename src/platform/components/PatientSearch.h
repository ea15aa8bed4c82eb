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
        QString AccountCompany;    // Account.Company: the account's company ("" for a personal account)
        QString CivilStatusCode;   // the civil-status code as stored ("0" child ... "5" divorced)
        // Address.HouseStreet, Barangay, Town, Province (town and province of the zip code).
        QString HouseStreet, Barangay, Town, Province;
        std::array<QString, 5> AllergyCode;   // Allergy1.Code .. Allergy5.Code
    };
    struct DoctorRecord {
        QString Code;
        QString completename;
        QString FirstName, LastName;   // "" when the doctor is not found
        QString MiddleName;
    };
    struct HistoryRecord {
        QString AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, FinalDiagnosis;
        QString HowAdmitted;       // HowAdmitted.Description
        QString BloodPressure, Temperature, Weight;   // an out-patient's OPD history
        QString Procedures;        // the stay's operation procedures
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
    // The out-patient record (PatientClass.clsOutPatient): the registration last opened and,
    // once loaded, its patient.
    class OutPatientRecord {
    public:
        QString IDNumber;
        QString HospitalNumber;
        QDateTime AdmissionDate;   // the registration's date
        QDateTime BillingDate;     // invalid (0) while the account is open
        QDateTime dischargeDate;   // invalid (0) while not discharged
        QString DoctorID1;
        QString AccountNum;
        DoctorRecord doctor1, doctor2;
        HistoryRecord OPDHistory;
        PatientRecord Patient;     // filled by LoadPatient
        // Opens the registration by its number and hospital number; false when there is none
        // (the record is then empty).
        bool OpenOutPatient(const QString& idNum, const QString& hospNum);
        // Reloads the registration last opened.
        void Refresh();
        // Patient.LoadPatient: the patient record of the hospital number; false when there is none.
        bool LoadPatient(const QString& hospNum);

    private:
        friend class clsPatientSearch;
        db::ConnectionPtr m_connection;
        QString m_openedId, m_openedHosp;
    };
    struct PatientClassRecord {
        OutPatientRecord clsOutPatient;
    };
    PatientClassRecord& PatientClass()
    {
        m_patientClass.clsOutPatient.m_connection = m_connection;
        return m_patientClass;
    }

    // True when the component can work on the connection.
    virtual bool InitConnection(db::ConnectionPtr connection, const QString& text);
    // Looks the admission up by its number; true makes it the current admission.
    bool ValidateAdmission(QString& idNumber);
    const AdmissionRecord& Admission() const { return m_admission; }
    // Admission.Refresh: reloads the current admission from the server (none stays none).
    void RefreshAdmission();

    // Admission.DischargePatient: discharges the stay (an admission, or an out-patient
    // registration when the number is not numeric): its discharge date-time (a month-first text
    // such as "3/14/2026 10:30:00 AM"), result and disposition codes and the discharging employee
    // are stored. Room and doctor are the caller's record of the stay and are not checked. False,
    // with nothing written, for an unknown or already discharged stay. Writes in a transaction of
    // its own on the component's connection (joining one the caller holds there); a date-time the
    // server cannot read is a DbError, and nothing is written.
    bool DischargePatient(const QString& idNum, const QString& dischargeDate, const QString& result,
                          const QString& disposition, const QString& employee, const QString& room, const QString& doctor);
    // Admission.RoomTransfer: moves an admission to another room and records the move (old and
    // new room, the month-first transfer date-time, employee, remarks, flag). False, with nothing
    // written, for an unknown, discharged or out-patient stay, or a room that does not exist.
    bool RoomTransfer(const QString& idNum, const QString& newRoom, const QString& transferDate, const QString& employee,
                      const QString& remarks, const QString& flag);

    struct StationRecord {
        QString StationID;
        QString Description;
    };
    struct RoomRecord {
        QString RoomID;
        QString RoomClassID;
        StationRecord Station;
    };
    // Looks the room up by its number; true makes it Room(). A room that is not found leaves
    // Room() empty.
    bool ValidateRoom(const QString& roomNumber);
    const RoomRecord& Room() const { return m_room; }
    db::ConnectionPtr connection() const { return m_connection; }

    // PatientMaster.LoadPatient: the patient master record of the hospital number; true when
    // it exists (then PatientMaster() describes it, else it is empty).
    bool LoadPatientMaster(const QString& hospNum);
    // ValidatePatient: the same look-up, keeping the found patient as the component's patient.
    bool ValidatePatient(const QString& hospNum) { return LoadPatientMaster(hospNum); }
    const PatientRecord& PatientMaster() const { return m_master; }

    // The patient record of a hospital number (false when there is none).
    static bool readPatient(db::Connection& connection, const QString& hospNum, PatientRecord& into);
    static QString civilStatusText(const QString& code);
    // A doctor's code as the doctor file holds it and complete name ("DR. FIRST M. LAST"); only
    // the code given when none is found.
    static DoctorRecord doctor(db::Connection* connection, const QString& code);

private:
    db::ConnectionPtr m_connection;
    AdmissionRecord m_admission;
    RoomRecord m_room;
    PatientRecord m_master;
    PatientClassRecord m_patientClass;
};

} // namespace components
