#pragma once
#include "discharge/DischargeState.h"
#include "platform/ui/FixedDialog.h"
#include <QDateTime>

class Program;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace ui {
class TextBox;
}

namespace discharge {

// "Discharges /Room Transfer": discharges the charted patient, or moves the patient to another
// room, through the patient-search component. Every opening loads it afresh; the buttons that
// end an operation unload it.
class frmDischargeMenu : public ui::FixedDialog {
    Q_OBJECT
public:
    frmDischargeMenu(Program& program, ChartPatient chart, QWidget* owner = nullptr);
    ~frmDischargeMenu() override;

    // True when the discharge date lies between the admission's day and the server's day.
    bool Check_Dcr(const QDateTime& discharge) const;
    void optResults_Click(int index);
    void optDisposition_Click(int index);
    void cmdOptions_Click(int index);
    void cmdTransfer_Click(int index);
    // The new room's check (Enter, or leaving the box for a control that checks it).
    bool ValidateNewRoom();
    void Timer1_Timer();
    bool unloaded() const { return m_unloaded; }
    // The admission the window works on (the component's, or an out-patient's registration).
    QDateTime admission() const { return m_admission; }

    QTabWidget* SSTab1;
    QLineEdit* txtADMDate;
    QLineEdit* txtADMTime;
    QDateTimeEdit* dtpDCR[2];   // 0 the discharge date, 1 the discharge time
    QRadioButton* optResults[5];
    QRadioButton* optDisposition[6];
    QPushButton* cmdOptions[2];
    QLineEdit* txtOldRoom;
    QLineEdit* txtOldStation;
    ui::TextBox* txtNewRoom;
    QLineEdit* txtNewStation;
    QLineEdit* txtTimeTransfer;
    QPushButton* cmdTransfer[2];
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Load();
    void SaveDischarge();
    void SaveNewRoom();
    void finish();
    static int selected(QRadioButton* const* options, int count);
    QString employeeCode() const;

    Program& m_program;
    ChartPatient m_chart;
    QDateTime m_admission;
    bool m_unloaded = false;
};

} // namespace discharge
