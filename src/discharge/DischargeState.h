#pragma once
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// Discharge: the nurse's discharge order to billing, the discharge notices and their clearing,
// discharge and room transfer.
namespace discharge {

// The formula fields of the discharge-order report, filled when the order window loads and at
// Final Printing, printed by Print_DischargeOrder. They live for the whole run: a field that a
// load does not set keeps its earlier value (one never set is empty).
struct DischargeOrderReportValues {
    static const QStringList& names();   // the 19 field names, in the report's order
    QMap<QString, QString> values;       // by name as names() spells it
    QString value(const QString& name) const { return values.value(name); }
    void set(const QString& name, const QString& text) { values[name] = text; }
};

// The charted patient the discharge windows work on: the nurse datasheet's banner
// (ChartPatient) as it stands when the window opens, and what the windows do back to it.
struct ChartPatient {
    QString txtId;        // admission or registration number
    QString txtPno;       // hospital number
    QString txtPatient;   // name as shown
    QString txtStatus;    // civil status as shown
    QString txtRoom;      // room, "OPD" for an out-patient
    QString DoctorCode1;  // the first attending doctor's code
    // The registration's admission date-time of an out-patient (the datasheet's AdmissionDate);
    // invalid for an in-patient, whose admission the patient-search component holds.
    QDateTime registrationAdmission;
    // Re-arms the datasheet's Timer1, so its banner reloads once (after a room transfer).
    std::function<void()> restartBannerTimer;
    bool isInPatient() const;
};

} // namespace discharge
