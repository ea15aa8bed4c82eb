#include "receivables/frmARPatients.h"
#include "receivables/rules/ReceivableAccount.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramAccess.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace receivables {

cash::CashPickListDesign frmARPatients::design()
{
    cash::CashPickListDesign d;
    d.caption = QStringLiteral("Search Patient");
    d.banner = QString();
    d.width = 9210;
    d.height = 7065;
    d.kinds = {QStringLiteral("Admission#"), QStringLiteral("Hospital#"), QStringLiteral("LastName")};
    d.widths = {100, 1200, 1200, 3000, 1800, 1800};
    d.headers = {QStringLiteral("Hospital Num "), QStringLiteral(" Adm. Num "), QStringLiteral(" Patient Name "),
                 QStringLiteral(" Adm. Date "), QStringLiteral(" Charging Status "), QStringLiteral(" Discharge Date ")};
    d.typedAsIs = true;
    return d;
}

frmARPatients::frmARPatients(Program& program, const QString& searchText, const QString& patientType)
    : cash::frmCashPickList(program, design()), SearchText(searchText), PatientType(patientType)
{
    fraList->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    // Load.
    Valid = false;
    cmbSearch->setCurrentIndex(2);
    FormatList();
    txtSearch->setText(SearchText);
    FillList();
}

void frmARPatients::FormatList()
{
    cash::frmCashPickList::FormatList();
    // Select stays available: the window makes no check of its own.
    cmdSelect->setEnabled(true);
}

void frmARPatients::FillList()
{
    // The kind box takes no part: the patient kind and the text as typed.
    const db::Recordset rs = SearchReceivablePatients(program::connection(m_program), PatientType, txtSearch->text());
    // No row: the list keeps what it showed.
    if (rs.isEmpty())
        return;
    FormatList();
    grdTable->bind(rs);
    for (int c = 0; c < m_design.widths.size(); ++c) {
        grdTable->setColWidthTw(c, m_design.widths.at(c));
        grdTable->setTextMatrix(0, c, m_design.headers.value(c));
    }
    // A name, number or date longer than its column widens it: none shows cut.
    grdTable->fitColumnsToText();
}

void frmARPatients::cmdSelect_Click()
{
    Valid = true;
    IdNum = grdTable->TextMatrix(grdTable->Row(), 2);
    unload();
}

} // namespace receivables
