/*
 * Shows what one posted package charge of a patient consists of, item by item. The constructor
 * lays out a fixed-size window with a title label, a reference box and a read-only grid.
 * ShowPackageBreakdown gets the window from program::window, sets its four keys, runs Form_Load
 * and then shows it modally. Form_Load has to come after the setters, because its query uses the
 * id, reference and package code they store.
 */
#include "packages/frmListPackageCharges.h"
#include "packages/rules/PackageStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace packages {

frmListPackageCharges::frmListPackageCharges(Program& program) : m_program(program)
{
    setWindowTitle(QStringLiteral("Package Breakdown"));
    setFixedSizeTw(7485, 3135);
    Frame1 = ui::make<QFrame>(this, "Frame1", {0, 0, 7485, 3135});
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: #FDF0DB; }"));
    lblExam = ui::make<QLabel>(Frame1, "lblExam", {60, 60, 5505, 345}, QString(),
                               ui::font(QStringLiteral("Times New Roman"), 12, true, true));
    lblExam->setStyleSheet(QStringLiteral("color: #0000C0; background: transparent;"));
    txtRefNum = ui::make<QLineEdit>(Frame1, "txtRefNum", {5640, 60, 1785, 345}, QString(),
                                    ui::font(QStringLiteral("Verdana"), 9));
    ui::showFromStart(txtRefNum);
    grdExams = ui::make<ui::FlexGrid>(Frame1, "grdExams", {60, 480, 7365, 2535});
    // With no edit triggers the grid cannot be edited; it only displays the breakdown.
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void frmListPackageCharges::Form_Load()
{
    // The grid is filled first, then the reference box and the title. For code "P01" and name
    // "Basic" the title reads "P01- Basic".
    LoadPackageBreakdown();
    txtRefNum->setText(m_refNum);
    lblExam->setText(m_packageCode + QStringLiteral("- ") + m_packageName);
}

void frmListPackageCharges::InitBreakdownGrid()
{
    grdExams->clearAll();
    const int widths[] = {100, 1000, 3500, 900, 1500};
    // Widths go only to columns the grid has, at most five; any further column keeps its width.
    for (int c = 0; c < 5 && c < grdExams->Cols(); ++c)
        grdExams->setColWidthTw(c, widths[c]);
}

void frmListPackageCharges::LoadPackageBreakdown()
{
    const db::Recordset rs = PackageCharges(program::connection(m_program), m_idNum, m_refNum, m_packageCode);
    // An empty result returns before the grid is cleared, so the grid keeps whatever it showed
    // before.
    if (rs.isEmpty())
        return;
    InitBreakdownGrid();
    grdExams->bind(rs);
    // The widths are set again once bind has filled the grid, so they reach the columns the grid
    // holds then.
    const int widths[] = {100, 1000, 3500, 900, 1500};
    for (int c = 0; c < 5 && c < grdExams->Cols(); ++c)
        grdExams->setColWidthTw(c, widths[c]);
}

void ShowPackageBreakdown(Program& program, const QString& idNum, const QString& refNum, const QString& packageCode,
                          const QString& packageName)
{
    // The order matters: the keys are set, then Form_Load reads the breakdown, then the window is
    // shown.
    frmListPackageCharges& w = program::window<frmListPackageCharges>(program);
    w.setIdNum(idNum);
    w.setRefNum(refNum);
    w.setPackageCode(packageCode);
    w.setPackageName(packageName);
    w.Form_Load();
    program::host(program).showModal(&w);
}

} // namespace packages
