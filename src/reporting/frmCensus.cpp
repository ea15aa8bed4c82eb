/*
 * Shows a fixed-size dialog that chooses between two census report files and previews the chosen
 * one. The constructor lays out the controls in twips and wires the two buttons. cmdView_Click
 * picks the file and the viewer caption from the first option, opens the report with the hospital
 * name and first address line, shows the viewer, then closes. Esc and the close button both end
 * the dialog as Rejected.
 */
#include "reporting/frmCensus.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "reporting/WindowParts.h"
#include "platform/program/ProgramValues.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace reporting {

frmCensus::frmCensus(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setWindowTitle(QStringLiteral("Inpatient Census"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 4680, 2445);
    // Pins the size just computed from twips, so the dialog cannot be resized.
    setFixedSize(size());
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#frmCensus { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #d8e2ef); }"));

    lblTitle = reporting::parts::titleBand(this, "lblTitle", QStringLiteral("Inpatient Census     "), 4680, 420);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::placeTw(Frame1, 120, 480, 4440, 975);
    optCensus[0] = new QRadioButton(QStringLiteral("All patients arranged alphabetically"), Frame1);
    optCensus[1] = new QRadioButton(QStringLiteral("All patients grouped by station"), Frame1);
    for (int i = 0; i < 2; ++i) {
        optCensus[i]->setObjectName(QStringLiteral("optCensus_%1").arg(i));
        optCensus[i]->setFont(ui::font(QStringLiteral("Verdana"), 8.25));
        ui::placeTw(optCensus[i], 240, 180 + i * 390, 4000, 300);
    }
    // One option is always checked, so the two-way choice in cmdView_Click covers every state: an
    // unchecked first option means by station.
    optCensus[0]->setChecked(true);

    cmdView = reporting::parts::commandButton(this, "cmdView", QStyle::SP_FileDialogContentsView, QStringLiteral("&View"), 2040, 1620, 1215, 555);
    cmdClose = reporting::parts::closeButton(this, 3345, 1620, 1215, 555);

    ui::connect(cmdView, &QPushButton::clicked, this, &frmCensus::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCensus::cmdClose_Click);
}

void frmCensus::cmdView_Click()
{
    const bool alphabetical = optCensus[0]->isChecked();
    const QString file = alphabetical ? QStringLiteral("CensusAll.rpt") : QStringLiteral("CensusStation.rpt");
    const QString caption = alphabetical ? QStringLiteral("Census Report all Patient") : QStringLiteral("Census Report by Station");
    // The values go in the report's parameter order: hospital name first, then its first address
    // line.
    reporting::OpenReport(m_program, reporting::reportPath(m_program, file), {program::hospital(m_program).Company, program::hospital(m_program).Address1});
    reporting::ShowReportViewer(m_program, false, caption, false);
    // Closing comes after the viewer is shown, so the dialog ends as Rejected even after a view,
    // and its result cannot tell a view from a cancel.
    cmdClose_Click();
}

void frmCensus::cmdClose_Click()
{
    done(QDialog::Rejected);
}

void frmCensus::reject()
try {
    // Any exception from closing goes to ui::handlerFailed instead of leaving the Esc handler.
    cmdClose_Click();
} catch (...) {
    ui::handlerFailed();
}

} // namespace reporting
