#include "cash/frmRates.h"
#include "assessment/RevenuePickList.h"
#include "cash/rules/Rates.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearch.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cash {

frmRates::frmRates(Program& program) : m_program(program)
{
    setWindowTitle(QStringLiteral("List of Rates"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 9465, 6870);
    setFixedSize(size());
    const QFont arial9i = ui::font(QStringLiteral("Arial"), 9, false, true);
    Label1 = ui::make<QLabel>(this, "Label1(1)", {0, 0, 9465, 375}, QStringLiteral("List of Rates     "),
                              ui::font(QStringLiteral("Arial"), 9.75, true, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background: #000080; color: #e0ffff;"));
    Label2 = ui::make<QLabel>(this, "Label2", {120, 480, 2400, 255}, QStringLiteral("Select Revenue Center"), arial9i);
    txtRevenueID = ui::make<QLineEdit>(this, "txtRevenueID", {120, 780, 900, 315});
    cmdSearch = ui::make<QPushButton>(this, "cmdSearch", {1050, 780, 420, 315}, QStringLiteral("..."), ui::Enter::NeverPresses);
    txtRevenueCenter = ui::make<QLineEdit>(this, "txtRevenueCenter", {1560, 780, 4500, 315});
    txtRevenueCenter->setEnabled(false);
    fraList = ui::make<QGroupBox>(this, "fraList", {120, 1200, 9225, 4920}, QString(), arial9i);
    fraList->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    grdRates = ui::make<ui::FlexGrid>(fraList, "grdRates", {120, 270, 8985, 4530});
    grdRates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {8100, 6240, 1245, 450}, QStringLiteral("Close"), ui::Enter::NeverPresses);

    ui::onEnter(txtRevenueID, [this] { cmdSearch_Click(); });
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmRates::cmdSearch_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmRates::cmdClose_Click);

    grdRates->setCols(8);
    grdRates->setColWidthTw(0, 300);
    grdRates->setColWidthTw(2, 3000);
}

void frmRates::cmdSearch_Click()
{
    assessment::clsRevenueCode revenue;
    const auto outcome =
        revenue.ValidateRevenue(program::connection(m_program), txtRevenueID->text(), assessment::RevenueCodesPickList(m_program));
    if (outcome == assessment::clsRevenueCode::Outcome::NotFound)
        program::box(m_program).show(QStringLiteral("Item does not exists."), ui::Icon::Exclamation);
    if (outcome != assessment::clsRevenueCode::Outcome::Found)
        return;
    txtRevenueID->setText(revenue.RevenueID());
    txtRevenueCenter->setText(revenue.Revenue());
    if (assessment::HasItems(revenue.WithItems())) {
        fraList->setTitle(revenue.Revenue());
        grdRates->bind(DepartmentRates(program::connection(m_program), revenue.RevenueID()));
        grdRates->setColWidthTw(0, 300);
        grdRates->setColWidthTw(2, 3000);
        return;
    }
    grdRates->clearCells();
    program::box(m_program).show(revenue.Revenue() + QStringLiteral(" does not have items."), ui::Icon::Exclamation);
}

void frmRates::cmdClose_Click()
{
    close();
}

clsDepartmentCode::clsDepartmentCode(Program& program) : m_program(program)
{
    const char* codes[] = {"HS", "CS", "CT", "LB", "PH", "PT", "US", "XR"};
    const char* names[] = {"HEART STATION", "CENTRAL SUPPLIES", "CT-SCAN", "LABORATORY", "PHARMACY", "REHAB", "ULTRASOUND", "X-RAY"};
    for (int i = 0; i < 8; ++i) {
        m_codes[i + 1] = QString::fromLatin1(codes[i]);
        m_names[i + 1] = QString::fromLatin1(names[i]);
    }
}

int clsDepartmentCode::FindDepartmentIndex(const QString& code) const
{
    for (int i = 1; i <= 8; ++i)
        if (m_codes[i] == code)
            return i;
    return 0;
}

bool clsDepartmentCode::ValidateDepartment(const QString& code)
{
    QString chosen = code;
    bool found = FindDepartmentIndex(code) > 0;
    program::frmSearchProperties& props = program::frmSearch::properties(m_program);
    if (!found) {
        props.SearchCaption = QStringLiteral("Departments");
        props.DisableSearch = true;
        props.Valid = false;
        program::frmSearch& list = program::window<program::frmSearch>(m_program);
        ui::FlexGrid* grid = list.grdDispWindow;
        grid->setRows(9);
        grid->setTextMatrix(0, 1, QStringLiteral("Description"));
        grid->setTextMatrix(0, 2, QStringLiteral("Code"));
        for (int i = 1; i <= 8; ++i) {
            grid->setTextMatrix(i, 1, m_names[i]);
            grid->setTextMatrix(i, 2, m_codes[i]);
        }
        program::host(m_program).showModal(&list);
        found = props.Valid;
        chosen = props.ResultCode;
    }
    if (found) {
        const int index = FindDepartmentIndex(chosen);
        m_revenueId = m_codes[index];
        m_revenue = m_names[index];
    }
    props.DisableSearch = false;
    return found;
}

} // namespace cash
