#pragma once
#include "cash/ChildWindow.h"
#include "platform/reports/Report.h"
#include "platform/ui/FloatingBoxEditor.h"
#include <QVariant>
#include <memory>

class Program;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace program {
class DoctorBox;
}

namespace ui {
class FlexGrid;
class FloatingBoxEditor;
}

namespace reporting {
struct SavedForPrint;
class StagingHold;
}

namespace cash {

// What a caller hands to the paid-request window before it loads (its four properties).
struct PaidRequestInput {
    bool CashPatient = false;
    QString IDNumber;
    QString ORNumber;
    QString PatientType;   // "C" cash patient, "I" in-patient, "O" out-patient
};

// The patient's address as the paid-request window shows it: house and street, barangay and
// (for a cash patient) town each followed by ", " and left out when empty, then the province;
// for an in- or out-patient the town and ", " always stand before the province.
QString PaidRequestAddress(bool cashPatient, const QString& houseStreet, const QString& barangay, const QString& town,
                           const QString& province);

// "Process Paid Request": one patient's examinations and doctor's fees turned into department
// requests and charges (or, for a cash patient, the paid examinations of an O.R. marked posted).
// A child of the main window; it loads what PaidRequestInput holds when it is created.
class frmOutpatient : public ChildWindow {
    Q_OBJECT
public:
    explicit frmOutpatient(Program& program);
    ~frmOutpatient() override;

    QLineEdit* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QComboBox* cmbCivilStatus;
    QComboBox* cmbSex;
    QLineEdit* txtBirth;
    QLineEdit* txtAge;
    QLineEdit* txtAddress;
    QLineEdit* txtAdmNo;
    QLineEdit* txtHospNo;
    QLineEdit* txtRoomNo;
    QLineEdit* txtAdmDate;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;
    QLabel* lblORNum;
    QLineEdit* txtORNum;
    QGroupBox* fraExams;
    ui::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The public properties: each returns what was set.
    bool CashPatient() const { return m_input.CashPatient; }
    void setCashPatient(bool value) { m_input.CashPatient = value; }
    QString IDNumber() const { return m_input.IDNumber; }
    void setIDNumber(const QString& value) { m_input.IDNumber = value; }
    QString ORNumber() const { return m_input.ORNumber; }
    void setORNumber(const QString& value) { m_input.ORNumber = value; }
    QVariant PatientType() const { return m_input.PatientType; }
    void setPatientType(const QVariant& value) { m_input.PatientType = value.toString(); }

    ui::FloatingBoxEditor& editor() { return *m_editor; }
    QString company() const { return m_company; }

    void InitEntryGrid();
    void LoadPaidExams();
    // False (nothing sent) when a line lacks its amount; otherwise the reference in `refNum`.
    bool SavePaidRequest(QString& refNum);
    void cmdSave_Click();
    void SaveAndPrint();
    // SaveAndPrint's save and the staging of its slip's lines (the slip not printed): false when
    // the save was refused or failed; a staging that fails after the save is told as a print
    // that failed. The employee's staging is held from before the staging until the slip has read
    // it (ChargeSlipReport) or the window goes (reporting::StagingHold).
    bool SaveAndStageSlip(QString& refNum);
    // The charge slip of the reference, its parameters filled (not printed); the staged lines are
    // read at once (and kept for its printing) while the staging is held, which it then lets go.
    reports::ReportPtr ChargeSlipReport(const QString& refNum);
    void PrintChargeSlipReport(const QString& refNum);
    void ClearEntry();
    void cmdClose_Click();
    void txtDoctorID_Enter();

protected:
    // "Abandon current entry?" while a patient is shown.
    bool QueryUnload() override;

private:
    void Form_Load();
    void prefillDepartment();
    void lookupCellCode(const QString& code, const QString& department);
    // The exam a typed code finds, as the cells of its line (nothing written): nothing when none
    // was found, or refused with its own message (a duplicate, an error; `told`), which is then
    // the one the user sees.
    std::optional<ui::FloatingBoxEditor::LineCells> LookupItem(const QString& code, bool& told);
    // The doctor's fee line a typed code finds.
    std::optional<ui::FloatingBoxEditor::LineCells> LookupDoctorFee(const QString& code);
    bool IsDuplicateItem(int row, const QString& code) const;
    QString examDeptCode() const;
    // What a failed slip says was saved: the request and the number its lines were posted under.
    reporting::SavedForPrint savedUnder(const QString& refNum) const;
    Program& m_program;
    PaidRequestInput m_input;
    QString m_company;
    bool m_slipStaged = false;   // the last SaveAndStageSlip staged its slip's lines
    std::unique_ptr<reporting::StagingHold> m_staging;   // the staged lines, until the slip read them
    program::DoctorBox* m_doctor = nullptr;
    std::unique_ptr<ui::FloatingBoxEditor> m_editor;
};

} // namespace cash
