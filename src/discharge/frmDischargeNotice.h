#pragma once
#include "platform/ui/FixedDialog.h"
#include <QIcon>
#include <QString>

class Program;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class MemoBox;
}

namespace discharge {

// What the notice list hands back to the main window; it stays readable after the list has
// unloaded, until the list loads again.
struct NoticeListResult {
    QString IdNum;       // the admission number of the chosen notice, "" when none
    bool Valid = false;  // true when the user chose a notice with Select
};

// The list's two status pictures, by key: "clear" (cleared) and "open" (not cleared).
QIcon NoticeStatusIcon(const QString& key);

// "Discharge Notice": the notices, each marked cleared or not; Select hands one back.
class frmDischargeNotice : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmDischargeNotice(Program& program, QWidget* owner = nullptr);
    ~frmDischargeNotice() override;

    QString IdNum() const;
    bool Valid() const;

    void cmdSelect_Click();
    void cmdClose_Click();
    bool unloaded() const { return m_unloaded; }

    QTreeWidget* lvwRequest;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;
    QLabel* imgClear;
    QLabel* imgOpen;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    Program& m_program;
    bool m_unloaded = false;
};

// "Clear Patient": one notice's details, and its clearing with the user's remarks.
class frmClearPatient : public ui::FixedDialog {
    Q_OBJECT
public:
    // The admission number whose notice is shown is read while the window loads.
    frmClearPatient(Program& program, const QString& idNum, QWidget* owner = nullptr);
    ~frmClearPatient() override;

    QString IdNum() const { return m_idNum; }
    void cmdSave_Click();
    void cmdIgnore_Click();
    bool unloaded() const { return m_unloaded; }

    QLineEdit *txtSname, *txtFname, *txtMname;
    QLineEdit *txtHospNo, *txtAdmNo, *txtAdmDate, *txtRoomNo, *txtDoctor;
    QLineEdit *txtNoticeDate, *txtOrderDate, *txtDischargeNurse;
    QPlainTextEdit* txtRemarks;
    QLineEdit *txtClearedBy, *txtClearDate;
    ui::MemoBox* txtClearRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdIgnore;

    static constexpr int kClearRemarksLength = 500;

private:
    void build();
    void Form_Load();
    void finish();
    Program& m_program;
    QString m_idNum;
    bool m_unloaded = false;
};

} // namespace discharge
