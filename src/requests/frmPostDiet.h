#pragma once
#include <QDialog>

class Program;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace requests {

// "Post New Diet": the datasheet patient's new diet, chosen through the code search, posted with
// STATION..Nurse_AppendDiet in one transaction; the datasheet's diet box then shows it.
class frmPostDiet : public QDialog {
    Q_OBJECT
public:
    explicit frmPostDiet(Program& program, QWidget* owner = nullptr);   // the load

    QLineEdit* txtOldDiet;
    QLineEdit* txtNewDiet;
    QPlainTextEdit* txtRemarks;
    QLineEdit* txtDietCode;
    QCheckBox* chkExtraMeal;
    QPushButton* Command1[2] = {};

    // The diet look-up (Enter in the new-diet box, or leaving it for anything but Cancel).
    void LookUpDiet();
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& m_program;
};

} // namespace requests
