#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class FlexGrid;
}

namespace assessment {

// "Assessment Status": the saved assessments by the patient's last name with their status;
// revokes one the cashier has not processed and reprints a slip.
class frmAssessStatus : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmAssessStatus(Program& program);

    QLabel* lblTitle;
    QLineEdit* txtEntry;
    QCheckBox* chkShowPrevious;
    ui::FlexGrid* grdTable;
    QLabel* Picture1;
    QPushButton* cmdPrint;
    QPushButton* cmdRevoke;
    QPushButton* cmdClose;
    QTimer* Timer1;

    // Clears the grid and binds it to the status procedure's rows; the assessment that was
    // current stays current when it is still listed.
    void LoadStatusList();
    void chkShowPrevious_Click();
    void grdTable_RowColChange();
    void grdTable_Click();
    void grdTable_DblClick();
    void cmdRevoke_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString cell(int column) const;
    QString employeeCode() const;
    void audit(const QString& text);
    bool refuseRevoke(const QString& status);
    Program& m_program;
    bool m_secondImage = false;
};

} // namespace assessment
