// The laboratory result viewer and the nurse-activity results component's laboratory list.
#include "platform/components/LabResultViewer.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/LabResultWindow.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include <QLabel>
#include <QPushButton>

namespace components {

// Opens its own connection from the connection string on every call, whatever the kind. Only kind
// "4" queries the server. Any other kind answers an empty recordset that has just the RequestNum
// and ResultDate columns.
db::Recordset clsResults::GetResults(const QString& connectionString, const QString& idNum, const QString& kind)
{
    const db::ConnectionPtr connection = db::Connection::open(connectionString);
    // The kind is trimmed before the comparison, so " 4 " is also read as the laboratory kind.
    if (kind.trimmed() != QLatin1String("4"))
        return db::Recordset({QStringLiteral("RequestNum"), QStringLiteral("ResultDate")}, {});
    return connection->openRecordset(QStringLiteral(
        "select RequestNum, ResultDate, LabExamID, LabExam, SectionName, Reference from LABORATORY..tbLabResult"
        " where IdNum = ? order by ResultDate, RequestNum, LineID"),
        {idNum});
}

// Every position and size here uses the same units as setFixedSizeTw. cmdClose both unloads the
// dialog when clicked and is set as the dialog's cancel button.
frmLabResult::frmLabResult(QWidget* parent) : ui::FixedDialog(parent)
{
    setWindowTitle(QStringLiteral("Laboratory Result"));
    setFixedSizeTw(11400, 6600);
    const QFont bold = ui::font("Arial", 9, true);
    ui::make<QLabel>(this, "", {120, 120, 1500, 255}, QStringLiteral("Patient"), bold);
    lblPatient = ui::make<QLabel>(this, "lblPatient", {1680, 120, 5000, 255});
    ui::make<QLabel>(this, "", {6900, 120, 1500, 255}, QStringLiteral("Hospital No."), bold);
    lblHospNum = ui::make<QLabel>(this, "lblHospNum", {8460, 120, 2800, 255});
    ui::make<QLabel>(this, "", {120, 420, 1500, 255}, QStringLiteral("Age / Sex"), bold);
    lblAgeSex = ui::make<QLabel>(this, "lblAgeSex", {1680, 420, 2000, 255});
    ui::make<QLabel>(this, "", {3900, 420, 1000, 255}, QStringLiteral("Room"), bold);
    lblRoom = ui::make<QLabel>(this, "lblRoom", {4920, 420, 1700, 255});
    ui::make<QLabel>(this, "", {6900, 420, 1500, 255}, QStringLiteral("Request No."), bold);
    lblRequest = ui::make<QLabel>(this, "lblRequest", {8460, 420, 2800, 255});
    ui::make<QLabel>(this, "", {120, 720, 1500, 255}, QStringLiteral("Reference"), bold);
    lblReference = ui::make<QLabel>(this, "lblReference", {1680, 720, 3000, 255});
    grdResults = ui::make<ui::FlexGrid>(this, "grdResults", {120, 1080, 11160, 4740});
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {9900, 5940, 1335, 420}, QStringLiteral("&Close"));
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmLabResult::unload);
    setCancelButton(cmdClose);
}

// Column 0 of the grid is a blank lead column kept 1 unit wide, and each record's six values fill
// columns 1 to 6. The grid starts with a header and one empty row. The first record fills row 1,
// and each later record appends a row with AddItem and writes to the new last row. For example,
// three records fill rows 1, 2 and 3, leaving Rows() at 4. With no records, row 1 stays blank.
void frmLabResult::fill(const LabResultViewer& v, const db::Recordset& results)
{
    lblPatient->setText(v.PatientName);
    lblHospNum->setText(v.HospitalNumber);
    lblAgeSex->setText(v.Age + QStringLiteral(" / ") + v.Sex);
    lblRoom->setText(v.RoomNumber);
    lblRequest->setText(v.RequestNum);
    lblReference->setText(v.CSNumber);
    grdResults->setFormatString(QStringLiteral(" |<Examination|<Result|<Unit|<Normal Values|<Section|<Result Date/Time"));
    grdResults->setRows(2);
    const int widths[] = {1, 3200, 1400, 1200, 1800, 1800, 2000};
    for (int c = 0; c < 7; ++c)
        grdResults->setColWidthTw(c, widths[c]);
    int row = 0;
    for (const QVariantList& r : results.rows()) {
        if (row == 0)
            row = 1;
        else {
            grdResults->AddItem();
            row = grdResults->Rows() - 1;
        }
        // Values are placed by position, so the column order of the query in Show_Results must
        // match the order of the grid headers.
        for (int c = 0; c < 6; ++c)
            grdResults->setTextMatrix(row, c + 1, ui::displayText(r.value(c)));
    }
}

void LabResultViewer::Show_Results()
{
    // Without a connection, no query is attempted; the call raises a DbError carrying the
    // component's progId.
    if (!SQLConnection)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
    // Both keys are trimmed before binding. Rows come grouped by section, then sorted by
    // examination and line.
    const db::Recordset results = SQLConnection->openRecordset(QStringLiteral(
        "select LabExam, Result, Unit, NormalValue, SectionName, ResultDate from LABORATORY..tbLabResult"
        " where RequestNum = ? and IdNum = ? order by SectionName, LabExam, LineID"),
        {RequestNum.trimmed(), IDNumber.trimmed()});
    // The window is local to this call, so it is destroyed as soon as showModal returns.
    frmLabResult window;
    window.setObjectName(QStringLiteral("frmLabResult"));
    window.fill(*this, results);
    m_host.showModal(&window);
}

} // namespace components
