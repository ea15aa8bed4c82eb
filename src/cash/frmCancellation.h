#pragma once
#include "cash/ChildWindow.h"

class Program;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cash {

// What the opener hands to the cancellation window before it loads.
struct CancellationRequest {
    QString RequestNum;
};

// "Request Cancellation Entry": one paid examination request, cancelled with one button.
// A child window of the main window, shown modeless; it loads the request that
// CancellationRequest names when it is created.
class frmCancellation : public ChildWindow {
    Q_OBJECT
public:
    explicit frmCancellation(Program& program);

    QGroupBox* fraName;
    QLineEdit* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QGroupBox* fraAdmission;
    QLineEdit* txtAdmNo;
    QLineEdit* txtHospNo;
    QLineEdit* txtRoomNo;
    QGroupBox* fraExam;
    QLineEdit* txtRefNum;
    QLineEdit* txtExam;
    QLineEdit* txtAmount;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdSave_Click();
    void cmdClose_Click();

protected:
    // The close question, while a patient is shown.
    bool QueryUnload() override;

private:
    void Form_Load();
    Program& m_program;
    QString m_requestNum;
    QString m_patientKind, m_revenueId, m_itemId;
};

// The main window's request cancellation: the request pick list, then this window for the
// request chosen there.
void OpenRequestCancellation(Program& program);

} // namespace cash
