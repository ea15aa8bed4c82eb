#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace receivables {

struct RevokePatient;

class frmReceivable;

// "List of Receivable Charges": the late charges of the patient shown in the older receivable
// window, revoked one at a time (Select, or a double click on the row): a stock department's
// item goes back to the stock card, any other charge is revoked through the charging update.
class frmListReceivable : public ui::FixedDialog {
    Q_OBJECT
public:
    frmListReceivable(Program& program, frmReceivable& receivable);

    QGroupBox* fraList;
    ui::FlexGrid* grdCharges;
    QLabel* lblMessage;
    QPushButton* cmdCancel;

    // The department of the charge being revoked: its stock-card revenue code and location.
    QString StockRevenueID;
    QString StockLocationID;

    void ListCharges();
    void CancelCharges();
    bool IsStockRevenue(const QString& department);

private:
    RevokePatient patient() const;
    Program& m_program;
    frmReceivable& m_receivable;
};

} // namespace receivables
