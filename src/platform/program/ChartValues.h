#pragma once
#include <QString>

namespace program {

// The chart patient's values without a box of their own (ChartPatient's hidden fields), read by
// the orders save, the discharge windows and the statement-of-account print. The shared room
// class is SelectedPatient::RoomClassID. Every opening of the datasheet starts them empty, so no
// print ever shows an earlier patient's address, dates, room or doctor.
struct ChartValues {
    QString DoctorCode1;
    QString AccountCompany;
    QString ChartAccountNumber;
    QString CompleteAddress;
    QString PatientFullName;
    QString AdmissionDate;
    QString DischargeDate;
    QString RoomID;
};

} // namespace program
