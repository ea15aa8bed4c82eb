#pragma once
#include "cash/rules/PendingRequests.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FixedDialog.h"
#include <QStringList>
#include <optional>

class Program;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace cash {

// "Nurse Pending Requests": the hemodialysis unit's nurse requests by the patient's last name;
// Save and Print charges the chosen request under a new slip and prints its request form.
class frmPendingList : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmPendingList(Program& program);

    QLabel* lblHeader[4]{};
    QLabel* Label1;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    ui::FlexGrid* grdPendingList;
    QCheckBox* chkView;
    QPushButton* cmdPending[1];
    QPushButton* cmdClose;
    QLineEdit* Txtdate;

    // Public properties: a result set bound to the list at each activation, and a flag kept.
    std::optional<db::Recordset> rstPending;
    bool BBKPending = false;

    void Search();
    void cmdPending_Click();
    void cmdClose_Click();
    void Form_Activate();
    // The values of the list's data row (column 0 first), "" past the result's columns.
    QStringList rowValues(int row) const;
    QString lastSlip() const { return m_slip; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showList(const db::Recordset& rs);
    Program& m_program;
    db::Recordset m_list;
    QString m_slip;
    bool m_closeFlag = false;
};

} // namespace cash
