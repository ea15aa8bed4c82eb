#pragma once
#include "datasheet/orders/ExamPickers.h"
#include <QDialog>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace datasheet {
class ExamCheckList;
}

namespace datasheet::orders {

// One department's examination picker (frmPTFile, frmCTfile, frmRTfile, frmAudio, frmNuclear,
// frmHeart): a check-box list of the department's examinations, a hidden box holding the
// other-departments entry that opened it, and Exit. The work screen loads it hidden, fills its
// list and handles its clicks; Exit unticks the department's entry and hides the picker, which
// keeps its ticks.
class frmExamPicker : public QDialog {
    Q_OBJECT
public:
    frmExamPicker(const PickerProfile& profile, QWidget* parent);
    const PickerProfile& profile() const { return m_profile; }

    ExamCheckList* list;        // lstListPT ...
    QLineEdit* deptBox;         // txtPtDept ...: the entry that opened the picker
    QPushButton* exitButton;    // cmdPTExit ...

signals:
    // An examination was ticked or unticked.
    void examClicked(int index, bool ticked);
    // Exit was pressed: the screen unticks the entry, then the picker hides.
    void exitPressed();

private:
    const PickerProfile& m_profile;
};

// "Remarks Entry": routine or stat, and a remark of at most 100 characters. Enter sets the
// screen's StatFlag and ExamRemarks and closes it; the load empties ExamRemarks.
class frmRemarks : public QDialog {
    Q_OBJECT
public:
    explicit frmRemarks(Program& program, QWidget* parent = nullptr);

    QRadioButton* Option1[3] = {};
    QDateTimeEdit* DTPicker1;
    QDateTimeEdit* DTPicker2;
    QLineEdit* txtRemarks;
    QPushButton* Command1;

    void Option1_Click(int index);
    void Command1_Click();
    // The scheduling path (its option is never enabled): both pickers on, the date limited to
    // the server's date and a week after, the remark written from date and time and locked.
    void schedule();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeSchedule();
    Program& m_program;
};

} // namespace datasheet::orders
