/*
 * A pick list of ultrasound examinations that reports through UltraExamPick, a per-program state
 * object. UltraExamSearch seeds the search box, and Choose writes UltraExamName and UltraExamId
 * from columns 1 and 2 of the current grid row. The grid starts with every examination. Focusing
 * the search box or pressing Enter in it rebinds the grid to the names starting with the box's
 * text, and Enter then moves the focus to the grid.
 */
#include "platform/db/Recordset.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearcher.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/rules/Lists.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace program {

UltraExamPick& frmSearcher::values(Program& program)
{
    return program::state<UltraExamPick>(program);
}

namespace {
const PickListPlaces searcherPlaces{{0, 0, 8340, 600},      {180, 0, 975, 600},      {195, 690, 6525, 375},
                            {6930, 660, 1185, 645}, {6915, 1410, 1185, 645}, {195, 1140, 6525, 5175},
                            {6780, 6105, 1365, 345}, {0, 6300, 465, 435},    {540, 6360, 6255, 345},
                            QStringLiteral("background: palette(midlight); color: palette(window);"),
                            QStringLiteral("Press [Select] Enter or Double Click on the Table to Select, Cancel to Abort")};
} // namespace

frmSearcher::frmSearcher(Program& program)
    : PickListForm(program::mainWidget(program), searcherPlaces), m_program(program), m_values(values(program))
{
    setWindowTitle(QStringLiteral("Search Ultra Exam"));
    setFixedSizeTw(8310, 6765);

    lblTitle->setText(QStringLiteral("Ultra Exam "));
    // The search box is first in the tab order, so it takes the focus when the window opens.
    txtSearchStr->setFocus();

    // Each focus-in filters again, so returning to the box after browsing rebinds the grid to the
    // box's text.
    ui::onFocusIn(txtSearchStr, [this] { ShowSearch(); });
    ui::onEnter(txtSearchStr, [this] {
        ShowSearch();
        grdDispWindow->setFocus();
    });
    ui::onDoubleClick(grdDispWindow, [this] { Choose(); });
    // For example, typing a letter on a row chooses that row rather than searching the grid.
    ui::onKeyPress(grdDispWindow, [this](QKeyEvent* e) {
        // Any character key chooses (Esc is the window's cancel key; Tab moves the focus on).
        if (e->text().isEmpty() || e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        Choose();
        return true;
    });
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::Choose);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmSearcher::cmdCancel_Click);

    // Load.
    txtSearchStr->setText(m_values.UltraExamSearch);
    // The box holds the passed search text, but the grid shows every examination until the box
    // takes the focus or Enter is pressed.
    ShowFullList();
}

void frmSearcher::bindGrid(const db::Recordset& rows)
{
    grdDispWindow->bind(rows);
    // Widths are reapplied after each bind, since binding sets the grid's rows afresh.
    grdDispWindow->setColWidthTw(0, 100);
    grdDispWindow->setColWidthTw(1, 4200);
    grdDispWindow->setColWidthTw(2, 1500);
}

void frmSearcher::ShowFullList()
{
    bindGrid(ultraExams(program::connection(m_program)));
}

void frmSearcher::ShowSearch()
{
    bindGrid(ultraExamsStartingWith(program::connection(m_program), txtSearchStr->text()));
}

void frmSearcher::Choose()
{
    // Only whether the examination table has any row is used here.
    if (hasUltraExams(program::connection(m_program))) {
        const int row = grdDispWindow->Row();
        m_values.UltraExamName = grdDispWindow->TextMatrix(row, 1);
        m_values.UltraExamId = grdDispWindow->TextMatrix(row, 2);
    }
    unload();
}

void frmSearcher::cmdCancel_Click()
{
    // Only the ID is emptied; UltraExamName keeps whatever an earlier choice left.
    m_values.UltraExamId.clear();
    unload();
}

} // namespace program
