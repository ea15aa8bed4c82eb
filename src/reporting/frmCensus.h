#pragma once
#include <QDialog>

class Program;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace reporting {

// The Inpatient Census window: prints the census of in-patients, alphabetically or by station.
class frmCensus : public QDialog {
    Q_OBJECT
public:
    explicit frmCensus(Program& program, QWidget* owner = nullptr);

    QLabel* lblTitle;
    QGroupBox* Frame1;
    QRadioButton* optCensus[2];
    QPushButton* cmdView;
    QPushButton* cmdClose;

    void cmdView_Click();
    void cmdClose_Click();
    void reject() override;   // Esc

private:
    Program& m_program;
};

} // namespace reporting
