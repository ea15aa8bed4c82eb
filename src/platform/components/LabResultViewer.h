#pragma once
#include "platform/components/SuiteComponent.h"
#include "platform/db/Recordset.h"
#include <QString>

namespace ui {
class WindowHost;
}

namespace components {

// Laboratory result viewer (Varnolt.LabResultViewer): the caller sets the properties of the
// result to show, then Show_Results shows, modally through `host`, the results of the request
// with the patient's particulars.
class LabResultViewer : public SuiteComponent {
public:
    explicit LabResultViewer(ui::WindowHost& host) : SuiteComponent(QStringLiteral("Varnolt.LabResultViewer")), m_host(host) {}
    QString CSNumber;          // the result's reference (charge-slip number)
    QString RequestNum;
    bool AutoPrint = false;
    qint16 ViewMode = 0;
    db::ConnectionPtr SQLConnection;
    QString HospitalNumber, IDNumber, RoomNumber, PatientName, Age, Sex, Status, StationID, UserId;
    db::Recordset Recordset;   // the admission's results as the results component answered them

    // Shows the results of RequestNum (of IDNumber) read on SQLConnection.
    virtual void Show_Results();

private:
    ui::WindowHost& m_host;
};

} // namespace components
