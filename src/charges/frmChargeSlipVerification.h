#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QFrame;
class QLabel;
class QLineEdit;

namespace charges {

// "Charge Slip Sequence Number": shows and sets an employee's charge-slip sequence. Opened
// modally by the main window's hidden Maintenance entry "Change Charge Slip".
class frmChargeSlipVerification : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmChargeSlipVerification(Program& program, QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* lblheading;
    QLabel* imgLegend[2] = {};
    QLabel* lblInfo[2] = {};
    QLineEdit* txtChargeSlip;
    QLineEdit* txtEmployeeID;
    QLabel* lblEmployeeName[2] = {};
    QLabel* lblStation[1] = {};
    QLabel* imgSearch;
    QFrame* Line1;
    QLabel* imgOption[2] = {};
    QLabel* lblExit[2] = {};

    // Each activation: the signed-in employee's proposed number and name.
    void Form_Activate();
    // A key typed into the number box (its ASCII code); true when the box takes it.
    bool txtChargeSlip_KeyPress(int keyAscii);
    void txtEmployeeID_Enter();
    void lblExit_Click(int index);
    void imgLegend_Click();
    // The pointer over a button label (index) or over the dialog itself (-1).
    void Highlight(int index);
    // The picture a button shows: 4 normal, 5 highlighted (the image list's pictures).
    int buttonPicture(int index) const;
    // Saves the sequence and announces the free number; false when nothing was saved.
    bool SaveChargeSlipSequence();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // An empty box, or one without a number: the message and the focus back; true when refused.
    bool refuseInvalidNumber();

    Program& m_program;
};

} // namespace charges
