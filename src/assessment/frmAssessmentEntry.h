#pragma once
#include "assessment/rules/AssessmentRules.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/ui/FixedDialog.h"
#include "platform/ui/RepeatedRead.h"
#include <QList>
#include <memory>
#include <optional>
#include <utility>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace program {
class DoctorBox;
}

namespace ui {
class FlexGrid;
class FloatingBoxEditor;
class TextBox;
}

namespace assessment {

struct AssessmentDraft;

// "Assessment Entry ": prices the services about to be rendered to the patient of the main
// window's banner: the requesting doctor, up to eight lines in the entry grid (more by
// package), stat and time mark-ups, then one assessment number for all lines, with the number
// shown or the slip printed.
class frmAssessmentEntry : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmAssessmentEntry(Program& program);
    ~frmAssessmentEntry() override;

    QLabel* lblMessageRates;
    QLineEdit* txtSname;
    QLineEdit* txtHospNum;
    QLineEdit* txtIdnum;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;
    QLineEdit* txtGross;
    QGroupBox* fraExams;
    ui::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    ui::FlexGrid* grdRevenue;
    QPushButton* cmdPackage;
    QPushButton* cmdSavePrint;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;
    ui::TextBox* txtRemarks;
    QLabel* lblRevenuecodes;
    QCheckBox* chkStat;
    QTimer* Timer1;

    ui::FloatingBoxEditor& editor() { return *m_editor; }

    // Loading and the first activation.
    void LoadDepartmentList();
    void FirstActivation();

    // The doctor boxes.
    void txtDoctorID_Enter();
    void cmdDoctor_Click();
    void txtDoctor_Enter();

    void chkStat_Click();
    void cmdPackage_Click();
    // The package the picker put from row firstLoaded on, taken whole or removed whole (told):
    // row 1, which the picker fills while it has no department, gets back `rowOneBefore` (its
    // cells before the picker; none when the picker left it alone).
    bool takeLoadedPackage(int firstLoaded, int rowsBefore, const QStringList& rowOneBefore, const QString& packageCode);
    void lblRevenuecodes_Click();
    void grdRevenue_Click();
    void cmdExit_Click();

    // The grid's commits (Enter in the entry box, by column).
    void CommitDepartment();
    void CommitCode();
    void CommitPrice();
    void CommitQuantity();
    void CommitAmount();
    void CommitStat();
    void SkipAutoColumns(int column);
    // The doctor's fee line a typed code finds (code, name, no price, a quantity of 1), by column.
    std::optional<QList<std::pair<int, QString>>> LookupDoctorFee(const QString& code);
    void MoveToFeeCell();
    void ComputeGrandTotal();
    void DeleteEntryRow();
    // The department-fill routine: the validated department's code, name and location into
    // columns 1, 3 and 10 of the current row (no event calls it).
    bool FillDepartment(const QString& code);

    // Line pricing. The item a typed code finds for a line of the department, by column (nothing
    // written); nothing when none was found or it was refused (`told` when a message said why).
    std::optional<QList<std::pair<int, QString>>> LookupItem(const QString& typed, int row, const QString& department,
                                                            const QString& location, bool& told);
    bool Check_LocationID(const QString& departmentCode);
    void GetStockOnHand(const QString& itemId, const QString& locationId);
    // The older supply look-up (no event calls it).
    bool LookupSupplyItem(QString code);
    bool InventoryItemAccepted = false;
    double ItemOnHand = 0;
    QString CurrentLocationID() const;

    // Stat mark-up, stat days and the ticker. The mark-up answers false when an amount it would
    // give does not fit the Amount column: told, naming the row, and no line changed.
    bool ApplyStatMarkup();
    void CheckHolidayStat();
    void CheckWeekendStat();
    void Timer1_Timer();

    // Saving.
    bool SaveAssessment(QString& number, bool printing = false);
    void cmdSave_Click();
    void cmdSavePrint_Click();
    QString lastNumber() const { return m_lastNumber; }
    AssessmentDraft draft() const;
    QList<AssessmentLine> lines() const;

    clsRevenueCode& revenueCode() { return m_revenue; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The close box closes as Exit does.
    void closeEvent(QCloseEvent* event) override;

private:
    // The ticker's reads of the mark-up case, a failure told once while it lasts.
    ui::RepeatedRead m_markupRead;
    // The stored row a package's line carries (nothing for a line entered by hand).
    std::optional<charges::StoredPackageLine> storedPackageLine(int row) const;
    // The lines priced again by the stat mark-up, the line under the box (row; 0: none) with the
    // cells its commit gives it; refused (told), nothing changes.
    bool priceLines(int row, const QList<std::pair<int, QString>>& pending);
    // Enter on a package's line (its department or item): true when the box holds the value the
    // line showed before this entry, so the line is kept as the package gave it (the cell shows
    // that value again). Another value takes the line out of its package only once its look-up
    // finds it: a value refused leaves the line as the package gave it, its package included.
    bool keepsPackageLine(int row, int column);
    // Enter on a line's code: true when the box holds the code the line showed before this entry
    // (its item or doctor found, its description shown), so the line is kept whole, its quantity,
    // price and amount included.
    bool keepsOwnCode(int row);
    // The text a cell showed before the entry open over it (the cell as it shows, where no entry
    // is open over it).
    QString shownBeforeEntry(int row, int column) const;
    // The validated department's columns (code, name, items flag, price flag, stock flag and
    // location), for a line.
    QList<std::pair<int, QString>> departmentCells() const;
    void FormLoad();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QString employeeCode() const;
    void audit(const QString& text);
    bool noDataToSave();
    // What is typed and not entered, in the grid's box or the doctor's code box, taken before a
    // save reads them (or refused, told): true when the save may go on.
    bool entriesTaken();
    // Closes the window. A package accepted here travels only with this assessment: one that a
    // save did not take is forgotten, so the next assessment's lines do not carry it.
    void close();
    clsRevenueCode::PickList revenuePickList();

    Program& m_program;
    std::unique_ptr<ui::FloatingBoxEditor> m_editor;
    program::DoctorBox* m_doctor = nullptr;
    clsRevenueCode m_revenue;
    bool m_activated = false;
    QString m_lastNumber;
};

// A text as a statement of the older saves wrote it between quotes: trimmed, each apostrophe
// doubled. Values are bound as parameters here, so nothing sends it; kept for the reports.
QString QuoteSqlText(const QString& text);

} // namespace assessment
