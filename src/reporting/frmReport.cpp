/*
 * Hosts a report viewer that fills a child widget which deletes itself on close. show hands the
 * report to the viewer and previews it. Form_Unload runs once, from closing or from destruction,
 * and re-enables the hidden ledger entry.
 */
#include "reporting/frmReport.h"
#include "platform/ui/Handlers.h"
#include "platform/reports/ReportViewer.h"
#include "reporting/ReportRoutines.h"
#include <QAction>
#include <QCloseEvent>

namespace reporting {

frmReport::frmReport(Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    setWindowTitle(QStringLiteral("Form1"));
    // Because the widget deletes itself on close, the destructor follows closeEvent, and
    // m_unloaded keeps the second Form_Unload from acting.
    setAttribute(Qt::WA_DeleteOnClose);
    crvReport = new reports::ReportViewer(this);
    crvReport->setObjectName(QStringLiteral("crvReport"));
    resize(800, 600);
}

frmReport::~frmReport()
{
    Form_Unload();
}

void frmReport::show(reports::ReportPtr report)
{
    crvReport->setReport(std::move(report));
    crvReport->setDisplayGroupTree(false);
    crvReport->ViewReport();
}

void frmReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    crvReport->setGeometry(0, 0, width(), height());
}

void frmReport::closeEvent(QCloseEvent* event)
try {
    Form_Unload();
    QWidget::closeEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void frmReport::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    reporting::enableHiddenLedgerEntry(m_program);
}

} // namespace reporting
