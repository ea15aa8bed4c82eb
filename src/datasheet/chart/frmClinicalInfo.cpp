#include "datasheet/chart/frmClinicalInfo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/Program.h"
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

QString frmClinicalInfo::hospNum() const { return m_program.state<SelectedPatient>().SelectedHospNum.trimmed(); }

void frmClinicalInfo::LoadMasterFile()
{
    const db::Recordset rs = m_program.connection().callProcedure(
        QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"),
        {QString(), QString(), QString(), QString(), hospNum(), QString(), QString(), QString()});
    if (rs.eof())
        return;
    txtLastName->setText(rs.text(QStringLiteral("Last Name")));
    txtFirstName->setText(rs.text(QStringLiteral("First Name")));
    txtMiddleName->setText(rs.text(QStringLiteral("Middle Name")));
    txtBirthDate->setText(rs.text(QStringLiteral("birth Date")));
    txtAge->setText(rs.text(QStringLiteral("Age")));
}

void frmClinicalInfo::LoadCosultation()
{
    const int widths[] = {1, 1000, 2000, 2000, 2000, 3000};
    grdConsultation->setCols(6);
    for (int c = 0; c < 6; ++c)
        grdConsultation->setColWidthTw(c, widths[c]);
    const db::Recordset rs =
        m_program.connection().callProcedure(QStringLiteral("Patient_data..sp_AOPD_LoadConsultation"), {hospNum()});
    if (rs.isEmpty())
        return;
    grdConsultation->bind(rs);
    for (int c = 0; c < 6 && c < grdConsultation->Cols(); ++c)
        grdConsultation->setColWidthTw(c, widths[c]);
}

} // namespace datasheet::chart
