#pragma once
#include "cash/rules/StoredProcs.h"
#include "platform/ui/FixedDialog.h"
#include <QStringList>
#include <functional>

class Program;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace cash {

// One instance of the older windows' pick list: what differs between the request list, the
// cash-patient list and the receivable patient search.
struct CashPickListDesign {
    QString caption;
    QString banner;
    int width = 0, height = 0;          // twips
    QStringList kinds;                  // the search kinds, in list order
    // The statement for a kind ("0"/"1") and the trimmed search text.
    std::function<ProcCall(const QString& kind, const QString& text)> statement;
    QList<int> widths;                  // column widths in twips, column 0 first
    QStringList headers;                // row 0, column 0 first
    QStringList fields;                 // the record's fields for columns 1..; "" leaves a column empty
    QString dateField;                  // a field written "mm/dd/yyyy"
    bool closeCaptioned = false;        // Close shows "&Close" (else a picture)
    // Keys reach the search box as typed and Enter searches; the list has no keys of its own
    // and a double click on it always selects.
    bool typedAsIs = false;
};

// The design of the older pick lists: a search kind, an upper-case search box, the result list,
// Select and Close (Esc). The caller shows it modally and then reads Valid and ResultCode.
class frmCashPickList : public ui::FixedDialog {
    Q_OBJECT
public:
    frmCashPickList(Program& program, CashPickListDesign design);

    QLabel* lblBanner;
    QFrame* fraSearch;
    QComboBox* cmbSearch;
    QLineEdit* txtSearch;
    QGroupBox* fraList;
    ui::FlexGrid* grdTable;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // Results, kept after the window unloads.
    QString ResultCode;
    bool Valid = false;

    virtual void FormatList();
    virtual void FillList();
    virtual void cmdSelect_Click();
    void cmdClose_Click();

protected:
    // Enter in the search box; the design searches.
    virtual void SearchEnter() { FillList(); }
    Program& m_program;
    CashPickListDesign m_design;
};

// "Search Request to Cancel": the paid requests that can be cancelled; ResultCode is the chosen
// request's number (the list's hidden column 1).
class frmCancelList : public frmCashPickList {
    Q_OBJECT
public:
    explicit frmCancelList(Program& program);
    static CashPickListDesign design();
};

// "Search Cash Patients": a walk-in (listed), out-patient or in-patient (found by number).
class frmCashPatients : public frmCashPickList {
    Q_OBJECT
public:
    explicit frmCashPatients(Program& program, const QString& patientRecord = QString());
    static CashPickListDesign design();

    QComboBox* cmbPatientType;
    QLabel* lblPatient;
    QPushButton* cmdAdd;

    // "C" walk-in, "O" out-patient, "I" in-patient, as Select chose it.
    QString PatientType;

    void cmdSelect_Click() override;
    void cmdAdd_Click();

protected:
    void SearchEnter() override;
    void showEvent(QShowEvent* event) override;

private:
    void patientTypeChanged();
    QString m_foundNumber;   // the number an out-patient or in-patient search accepted
};

} // namespace cash
