#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

namespace hemodialysis {

// "Cycle Entry": up to six treatment cycles, each with a date and three sessions, each session
// with a date and remarks. It only switches its fields on and off; it keeps, loads and prints
// nothing, and closes only through "&Close".
class frmCycle : public ui::FixedDialog {
    Q_OBJECT
public:
    static constexpr int Cycles = 6;
    static constexpr int SessionsPerCycle = 3;

    explicit frmCycle(Program& program);

    struct Session {
        QCheckBox* check;
        ui::DatePicker* picker;
        QPlainTextEdit* remarks;
    };

    QFrame* fraCycle[Cycles];
    QCheckBox* chkCycle[Cycles];          // chkCycle1 ... chkCycle6
    ui::DatePicker* dptcycle[Cycles];     // dptcycle1 ... dptcycle6
    QGroupBox* frmRemarks[Cycles];        // frmRemarks1 ... frmRemarks6
    Session session[Cycles][SessionsPerCycle];
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace hemodialysis
