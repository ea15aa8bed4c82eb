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
};

} // namespace components
