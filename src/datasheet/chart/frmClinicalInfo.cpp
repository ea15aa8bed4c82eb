#include "datasheet/chart/frmClinicalInfo.h"
#include "datasheet/rules/ClinicalInfo.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include <QGroupBox>
#include <QLabel>

namespace datasheet::chart {

frmClinicalInfo::frmClinicalInfo(Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    setWindowTitle(QStringLiteral("Clinical Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 8415, 5445);
    const QFont tahoma = ui::font("Tahoma", 9.75);
    auto* upper = ui::make<QGroupBox>(this, "", {30, 0, 8355, 1365});
    const char* labels[] = {"Last Name", "First Name", "Middle Name", "HospNum", "BirthDate", "Age"};
    const char* names[] = {"txtLastName", "txtFirstName", "txtMiddleName", "txtHospNum", "txtBirthDate", "txtAge"};
    QLineEdit** boxes[] = {&txtLastName, &txtFirstName, &txtMiddleName, &txtHospNum, &txtBirthDate, &txtAge};
    for (int i = 0; i < 6; ++i) {
        const int left = i < 3 ? 1410 : 5880, top = (i < 3 ? 180 : 150) + (i % 3) * 360, width = i < 3 ? 3135 : 1935;
        ui::make<QLabel>(upper, "", {left - 1300, top + 30, 1250, 285}, QString::fromLatin1(labels[i]), tahoma);
        *boxes[i] = ui::displayBox(upper, names[i], {left, top, width, 345});
    }
    auto* lower = ui::make<QGroupBox>(this, "", {30, 1380, 8325, 3495}, QStringLiteral("List of Consultation"), tahoma);
    grdConsultation = ui::make<ui::FlexGrid>(lower, "grdConsultation", {45, 240, 8235, 3195});
    LoadMasterFile();
    LoadCosultation();
}

QString frmClinicalInfo::hospNum() const { return program::state<SelectedPatient>(m_program).SelectedHospNum.trimmed(); }

void frmClinicalInfo::LoadMasterFile()
{
    const std::optional<MasterSearchRow> master = MasterPatientSearch(program::connection(m_program), hospNum());
    if (!master)
        return;
    txtLastName->setText(master->LastName);
    txtFirstName->setText(master->FirstName);
    txtMiddleName->setText(master->MiddleName);
    txtBirthDate->setText(master->BirthDate);
    txtAge->setText(master->Age);
}

void frmClinicalInfo::LoadCosultation()
{
    const int widths[] = {1, 1000, 2000, 2000, 2000, 3000};
    grdConsultation->setCols(6);
    for (int c = 0; c < 6; ++c)
        grdConsultation->setColWidthTw(c, widths[c]);
    const db::Recordset rs = LoadConsultations(program::connection(m_program), hospNum());
    if (rs.isEmpty())
        return;
    grdConsultation->bind(rs);
    for (int c = 0; c < 6 && c < grdConsultation->Cols(); ++c)
        grdConsultation->setColWidthTw(c, widths[c]);
    // A heading or a consultation's text longer than its column widens it: none shows cut.
    grdConsultation->fitColumnsToText();
}

} // namespace datasheet::chart
