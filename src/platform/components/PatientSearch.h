#pragma once
#include "platform/components/SuiteComponent.h"
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace components {

// Patient and admission search (Quorvane.clsPatientSearch).
class clsPatientSearch : public SuiteComponent {
public:
    clsPatientSearch() : SuiteComponent(QStringLiteral("Quorvane.clsPatientSearch")) {}

    struct PatientRecord {
        QString LastName;
        QString FirstName;
        QString MiddleName;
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
    };

    // The out-patient record (PatientClass.clsOutPatient): the registration last opened.
    class OutPatientRecord {
    public:
        QString IDNumber;
        QString HospitalNumber;
        QDateTime AdmissionDate;   // the registration's date
        QDateTime BillingDate;     // invalid (0) while the account is open
        QString DoctorID1;
        QString AccountNum;
        // Opens the registration by its number and hospital number; false when there is none
        // (the record is then empty).
        bool OpenOutPatient(const QString& idNum, const QString& hospNum);
        // Reloads the registration last opened.
        void Refresh();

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
    db::ConnectionPtr connection() const { return m_connection; }

private:
    db::ConnectionPtr m_connection;
    AdmissionRecord m_admission;
    PatientClassRecord m_patientClass;
};

} // namespace components
