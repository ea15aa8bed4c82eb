#include "assessment/frmSpecimenEntry.h"
#include "assessment/rules/AssessmentRules.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

frmSpecimenEntry::frmSpecimenEntry(Program& program) : m_program(program)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(ui::font("Arial", 11.25));
    setFixedSizeTw(4530, 3165);
    auto* band = ui::make<QLabel>(this, "Picture1", {0, 0, 4530, 495});
    band->setStyleSheet(QStringLiteral("background-color: #000080;"));
    lblTitle = ui::make<QLabel>(band, "lblTitle", {120, 60, 4200, 375}, QStringLiteral("Specimen Entry"),
                                ui::font("Arial", 14.25, true));
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    txtSpecimen = ui::make<QLineEdit>(this, "txtSpecimen", {120, 600, 3975, 375});
    cmdSearch = ui::make<QPushButton>(this, "cmdSearch", {4110, 600, 315, 375}, QStringLiteral("..."));
    grdSpecimen = ui::make<ui::FlexGrid>(this, "grdSpecimen", {120, 1020, 3975, 1455});
    grdSpecimen->hide();
    // The list shows whole rows for its font; its one column of names is as wide as the list,
    // so no scroll bar takes the room of a row.
    grdSpecimen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdSpecimen->fitWholeRows();
    cmdEnter = ui::make<QPushButton>(this, "cmdEnter", {3000, 2580, 1425, 435}, QStringLiteral("&Enter"));
    ui::tabOrder({txtSpecimen, cmdSearch, grdSpecimen, cmdEnter});

    ui::connect(grdSpecimen, &QTableWidget::cellDoubleClicked, this, [this] { grdSpecimen_DblClick(); });
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmSpecimenEntry::cmdSearch_Click);
    ui::connect(cmdEnter, &QPushButton::clicked, this, &frmSpecimenEntry::unload);
    ui::connect(txtSpecimen, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            showListAgain();
    });
    LoadData();
}

void frmSpecimenEntry::Grid_Init()
{
    grdSpecimen->setCols(3);
    grdSpecimen->setColWidthTw(0, 0);
    grdSpecimen->setColWidthTw(1, 0);
    grdSpecimen->setColWidthTw(2, 3975);
}

void frmSpecimenEntry::LoadData()
{
    SpecimenChoice& choice = program::state<SpecimenChoice>(m_program);
    m_moreThanOne = false;
    choice.SpecimenID.clear();
    const db::Recordset rs = LabExamSpecimens(program::connection(m_program), m_itemId);
    QSignalBlocker quiet(txtSpecimen);
    if (rs.recordCount() == 1) {
        txtSpecimen->setText(rs.text(QStringLiteral("Specimen")));
        choice.SpecimenID = rs.text(QStringLiteral("SpecimenID"));
        txtSpecimen->setReadOnly(true);
        grdSpecimen->hide();
    } else if (rs.recordCount() == 0) {
        txtSpecimen->clear();
        grdSpecimen->hide();
    } else {
        // The ID in the grid's first column, the name in the second. The box starts empty: the
        // picker stays loaded between exams, and the previous exam's specimen is not among these.
        txtSpecimen->clear();
        grdSpecimen->setEnabled(true);
        grdSpecimen->show();
        grdSpecimen->bind(rs);
        Grid_Init();
        txtSpecimen->setReadOnly(false);
        m_moreThanOne = true;
    }
}

void frmSpecimenEntry::grdSpecimen_DblClick()
{
    const int row = grdSpecimen->Row();
    if (row < 1)
        return;
    program::state<SpecimenChoice>(m_program).SpecimenID = grdSpecimen->TextMatrix(row, 1);
    QSignalBlocker quiet(txtSpecimen);
    txtSpecimen->setText(grdSpecimen->TextMatrix(row, 2));
    grdSpecimen->hide();
}

void frmSpecimenEntry::cmdSearch_Click()
{
    if (txtSpecimen->text().isEmpty())
        showListAgain();
}

void frmSpecimenEntry::showListAgain()
{
    if (!m_moreThanOne)
        return;
    grdSpecimen->show();
    // The current row goes back to the header row: no specimen is marked.
    grdSpecimen->setCurrentCell(-1, -1);
}

} // namespace assessment
