#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QLabel;
class QPushButton;

namespace assessment {

// "Charge Slip": the number just saved, in large red type, until OK (Enter or Esc).
class frmChargeSlipNo : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmChargeSlipNo(Program& program);

    // The number to show (kept as text).
    void setChargeSlip(const QString& number);

    QLabel* lblChargeSlip;
    QPushButton* cmdOK;

protected:
    // OK is the default button: Enter presses it, as Esc does.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace assessment
