/*
 * Lists the saved request forms of one department in a flex grid and reprints the chosen one as a
 * report. The constructor does not read the list. The first setCaption call loads it, once, using
 * WhatRevenueID, so callers set the caption before showing the window. Reprint runs from the
 * button or from a double-click on the enabled grid. It takes the chosen row's request number and
 * ID number and opens PHCSRequestForm.rpt with them, plus the department and the hospital record's
 * Company and Address1, then shows the viewer.
 */
#include "requests/frmReprintRequestForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "requests/rules/DietAndForms.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QGroupBox>
#include <QPushButton>

namespace requests {

frmReprintRequestForm::frmReprintRequestForm(Program& program, const QString& whatRevenueId, QWidget* owner)
    : QDialog(owner ? owner : program::mainWidget(program)), WhatRevenueID(whatRevenueId), m_program(program)
{
    setWindowTitle(QStringLiteral("Reprint Request Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    ui::sizeTw(this, 11175, 6615);
    fraDetails = ui::make<QGroupBox>(this, "fraDetails", {120, 120, 10935, 5535}, QStringLiteral("Details"),
                                     ui::font(QStringLiteral("Verdana"), 9.75, true));
    MSHFlexGrid1 = ui::make<ui::FlexGrid>(fraDetails, "MSHFlexGrid1", {120, 360, 10695, 5055});
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdRePrint = ui::make<QPushButton>(this, "cmdRePrint", {6600, 5760, 2055, 735}, QStringLiteral("&Reprint"), ui::font(QStringLiteral("Verdana"), 9, true), ui::Enter::NeverPresses);
    vkcmdClose = ui::make<QPushButton>(this, "vkcmdClose", {8760, 5760, 2055, 735}, QStringLiteral("&Close"), ui::font(QStringLiteral("Verdana"), 9, true), ui::Enter::NeverPresses);
    ui::connect(cmdRePrint, &QPushButton::clicked, this, &frmReprintRequestForm::cmdRePrint_Click);
    // A double-click on a disabled, empty list does nothing, so Reprint never runs without rows.
    ui::connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (MSHFlexGrid1->isEnabled())
            cmdRePrint_Click();
    });
    ui::connect(vkcmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReprintRequestForm::setCaption(const QString& caption)
{
    // m_loaded keeps later caption changes from reloading the grid.
    if (!m_loaded) {
        m_loaded = true;
        LoadRequestFormList();
    }
    setWindowTitle(caption);
}

void frmReprintRequestForm::LoadRequestFormList()
{
    MSHFlexGrid1->setRedraw(false);
    MSHFlexGrid1->clearCells();
    // Column 0 is given zero width and stays out of sight. Columns 1 and 5 hold the request number
    // and the ID number that Reprint reads.
    MSHFlexGrid1->setRows(7);
    MSHFlexGrid1->setFormatString(QStringLiteral("  |<Request.# |<RequestDate |< PatientName |< HostNum |< Idnum |< DoctorName"));
    MSHFlexGrid1->setCols(7);
    const int widths[] = {0, 1000, 1300, 4000, 1000, 1000, 2500};
    for (int c = 0; c < 7; ++c)
        MSHFlexGrid1->setColWidthTw(c, widths[c]);
    const db::Recordset rs = RequestFormsToReprint(program::connection(m_program), WhatRevenueID);
    // With no forms the grid is not bound, and both the grid and Reprint are disabled.
    const bool any = !rs.isEmpty();
    if (any)
        MSHFlexGrid1->bind(rs);
    MSHFlexGrid1->setEnabled(any);
    cmdRePrint->setEnabled(any);
    MSHFlexGrid1->setRedraw(true);
}

void frmReprintRequestForm::cmdRePrint_Click()
{
    const QList<QTableWidgetSelectionRange> ranges = MSHFlexGrid1->selectedRanges();
    // With no selection the grid's current row is used. Otherwise it is the last range's bottom
    // row plus one: a range ending at bottomRow 2 reads row 3.
    const int row = ranges.isEmpty() ? MSHFlexGrid1->Row() : ranges.last().bottomRow() + 1;
    const QString idNum = MSHFlexGrid1->TextMatrix(row, 5);
    const QString requestNum = MSHFlexGrid1->TextMatrix(row, 1);
    // The report receives, in order: ID number, request number, department, hospital company and
    // first address line.
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("PHCSRequestForm.rpt")),
                          {idNum, requestNum, WhatRevenueID, program::hospital(m_program).Company, program::hospital(m_program).Address1});
    reporting::ShowReportViewer(m_program, false, QStringLiteral("RePrint Pharmacy Request Form"), false);
}

} // namespace requests
