#pragma once
#include "platform/db/Forward.h"
#include "platform/ui/FixedDialog.h"

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace components {

class LabResultViewer;

// The laboratory result viewer's window: the patient's particulars and the results of one
// request, examination by examination.
class frmLabResult : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmLabResult(QWidget* parent = nullptr);
    // Shows the viewer's patient and request and the request's results.
    void fill(const LabResultViewer& viewer, const db::Recordset& results);

    QLabel *lblPatient, *lblHospNum, *lblAgeSex, *lblRoom, *lblRequest, *lblReference;
    ui::FlexGrid* grdResults;
    QPushButton* cmdClose;
};

} // namespace components
