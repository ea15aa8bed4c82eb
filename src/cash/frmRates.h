#pragma once
#include "cash/ChildWindow.h"
#include <QString>

class Program;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace cash {

// "List of Rates": the items of one revenue centre with their rates. Each activation moves the
// window to the top left corner of the screen.
class frmRates : public ChildWindow {
    Q_OBJECT
public:
    explicit frmRates(Program& program);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtRevenueID;
    QPushButton* cmdSearch;
    QLineEdit* txtRevenueCenter;
    QGroupBox* fraList;
    ui::FlexGrid* grdRates;
    QPushButton* cmdClose;

    void cmdSearch_Click();
    void cmdClose_Click();

private:
    Program& m_program;
};

// The department-code check of the older windows: eight departments, and the "Departments" pick
// list (frmSearch filled by the caller) for a code that is not one of them.
class clsDepartmentCode {
public:
    explicit clsDepartmentCode(Program& program);
    // True when the code is one of the eight (compared exactly) or the user chose one; false
    // when the pick list was cancelled (the properties then keep what they held).
    bool ValidateDepartment(const QString& code);
    QString RevenueID() const { return m_revenueId; }
    QString Revenue() const { return m_revenue; }
    QString WithItems() const { return QString(); }

private:
    int FindDepartmentIndex(const QString& code) const;
    Program& m_program;
    QString m_codes[9];
    QString m_names[9];
    QString m_revenueId, m_revenue;
};

} // namespace cash
