/*
 * A modal pick list of revenue codes whose outcome lives in frmSearchProperties, a per-program
 * state object shared by every construction. The constructor resets Valid and ResultCode, then
 * either fills the grid from Criteria or, with DisableSearch, leaves the rows to the caller.
 * Typing in the search box stores the text as Criteria and rebinds the grid. Moving in the grid
 * copies the row's name back into the box without rebinding, because only key presses set m_typed.
 * Select, Enter or choosing a row writes column 2 to ResultCode and sets Valid; Cancel clears
 * Valid, and both close the window.
 */
#include "platform/db/Recordset.h"
#include "platform/program/frmSearch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/QueuedWork.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/rules/Lists.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace program {

frmSearchProperties& frmSearch::properties(Program& program)
{
    return program::state<frmSearchProperties>(program);
}

namespace {
const PickListPlaces places{{0, 15, 8400, 600},     {300, 75, 480, 480},     {330, 645, 6525, 375},
                            {7080, 720, 1185, 645}, {7080, 1440, 1185, 585}, {330, 1095, 6525, 5175},
                            {6930, 5985, 1365, 345}, {270, 6315, 465, 435},  {750, 6405, 6075, 345},
                            QStringLiteral("background: palette(midlight); color: palette(shadow);"),
                            QStringLiteral("Help Tip")};
} // namespace

frmSearch::frmSearch(Program& program)
    : PickListForm(program::mainWidget(program), places), m_program(program), m_props(properties(program))
{
    setFixedSizeTw(8400, 6870);

    lblSTitle = ui::make<QLabel>(this, "lblSTitle", {135, -45, 8235, 705});
    lblSTitle->setTextFormat(Qt::PlainText);
    lblSTitle->setFont(ui::font(QStringLiteral("Tahoma"), 18, true));
    lblSTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSTitle->setStyleSheet(QStringLiteral("background: transparent; color: palette(highlighted-text);"));
    lblHospital = ui::make<QLabel>(this, "lblHospital", {780, 345, 5850, 255});
    lblHospital->setTextFormat(Qt::PlainText);   // the hospital's name as stored
    lblHospital->setFont(ui::font(QStringLiteral("Arial"), 9.75, true, true));
    lblHospital->setStyleSheet(QStringLiteral("background: transparent; color: yellow;"));

    // Keys of the search box: the upper-casing runs after the key-down handling.
    ui::upperCaseTyping(txtSearchStr);
    ui::onKeyPress(txtSearchStr, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            grdDispWindow->setRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus();
            return true;
        }
        if (ui::isEnter(e)) {
            // Row 0 is the header, so more than one row means at least one code. Enter picks the
            // top visible row, not the one last highlighted; with no code it is still consumed.
            if (grdDispWindow->Rows() > 1) {
                grdDispWindow->setRow(grdDispWindow->TopRow());
                cmdSelect_Click();
            }
            return true;
        }
        // Tab only moves the focus on: it is no typing.
        if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)
            m_typed = true;
        return false;
    });
    // Deferred so the whole text is selected after the focus change has been handled, letting the
    // next keystroke replace it.
    ui::onFocusIn(txtSearchStr, [this] { ui::runLater(txtSearchStr, [box = txtSearchStr] { box->selectAll(); }); });
    ui::connect(txtSearchStr, &QLineEdit::textChanged, this, &frmSearch::txtSearchStr_Change);
    ui::connect(grdDispWindow, &ui::FlexGrid::RowColChange, this, &frmSearch::grdDispWindow_RowColChange);
    ui::onChoose(grdDispWindow, cmdSelect, [this] { cmdSelect_Click(); });
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearch::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmSearch::cmdCancel_Click);

    // Load.
    m_props.Valid = false;
    // The properties outlive the window, so an earlier choice is cleared before this showing.
    m_props.ResultCode.clear();
    m_typed = false;
    lblHospital->setText(program::hospital(m_program).Company);
    setWindowTitle(m_props.SearchCaption);
    lblSTitle->setText(m_props.SearchCaption);
    lblTitle->setText(m_props.SearchCaption);
    // In caller-filled mode the grid is not bound here, so the caller's rows are kept.
    if (m_props.DisableSearch)
        txtSearchStr->setEnabled(false);
    else
        FillList();
    grdDispWindow->setHeaderBold(true);
    // With a data row, row 1 is selected and its name copied into the search box; m_typed is still
    // false, so that copy does not rebind the list.
    if (grdDispWindow->Rows() > 1) {
        grdDispWindow->setRow(1);
        grdDispWindow->setCol(1);
        grdDispWindow_RowColChange();
    } else {
        grdDispWindow->setCol(1);
    }
    // Widths are set again here because caller-filled mode never passes through FillList.
    grdDispWindow->setColWidthTw(0, 200);
    grdDispWindow->setColWidthTw(1, 4150);
    grdDispWindow->setColWidthTw(2, 1500);
}

void frmSearch::showEvent(QShowEvent* event)
try {
    PickListForm::showEvent(event);
    // The search box is disabled in caller-filled mode, so the grid takes the focus.
    if (m_props.DisableSearch)
        grdDispWindow->setFocus();
    else
        txtSearchStr->setFocus();
} catch (...) {
    ui::handlerFailed();
}

void frmSearch::FillList()
{
    grdDispWindow->bind(revenuePickList(program::connection(m_program), m_props.Criteria));
    grdDispWindow->setColWidthTw(0, 200);
    grdDispWindow->setColWidthTw(1, 4150);
    grdDispWindow->setColWidthTw(2, 1500);
    grdDispWindow->setHeaderBold(true);
    // Select works only with at least one data row below the header.
    cmdSelect->setEnabled(grdDispWindow->Rows() > 1);
}

void frmSearch::txtSearchStr_Change()
{
    // Text set by code, such as a row change, is ignored; only typed text replaces Criteria.
    if (!m_typed)
        return;
    // Criteria is kept in the shared properties, so the next showing lists from this text too.
    m_props.Criteria = txtSearchStr->text();
    FillList();
    // Cleared so that the next text change made by code does not rebind.
    m_typed = false;
}

void frmSearch::grdDispWindow_RowColChange()
{
    txtSearchStr->setText(grdDispWindow->TextMatrix(grdDispWindow->Row(), 1));
}

void frmSearch::cmdSelect_Click()
{
    // Column 2 holds the code; column 1 holds the name shown in the search box.
    m_props.ResultCode = grdDispWindow->TextMatrix(grdDispWindow->Row(), 2);
    m_props.Valid = true;
    unload();
}

void frmSearch::cmdCancel_Click()
{
    m_props.Valid = false;
    unload();
}

} // namespace program
