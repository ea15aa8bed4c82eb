#include "patients/frmWalkInUpdate.h"
#include "patients/WalkIn.h"
#include "platform/components/Components.h"
#include "platform/text/Dates.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

using patients::caption;
using patients::frame;
using patients::textBox;

namespace {

void tooltipColoured(QLineEdit* b)
{
    b->setReadOnly(true);
    b->setStyleSheet(QStringLiteral("background: palette(tool-tip-base); color: palette(tool-tip-text);"));
}

} // namespace

frmWalkInUpdate::frmWalkInUpdate(Program& program) : ui::FixedDialog(program.mainWindow()), m_program(program)
{
    setObjectName(QStringLiteral("frmWalkInUpdate"));
    setWindowTitle(QStringLiteral("Update Walk-In File"));
    setFixedSizeTw(9030, 6480);
    setUnloader([&program] { program.unload<frmWalkInUpdate>(); });

    ssWalkIn = new QTabWidget(this);
    ssWalkIn->setObjectName(QStringLiteral("ssWalkIn"));
    ui::placeTw(ssWalkIn, 120, 120, 8790, 5640);
    auto* searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("pageSearch"));
    auto* editPage = new QWidget;
    editPage->setObjectName(QStringLiteral("pageEdit"));
    ssWalkIn->addTab(searchPage, QStringLiteral("&Search Entry"));
    ssWalkIn->addTab(editPage, QStringLiteral("&Edit Entry"));

    caption(searchPage, QStringLiteral("Search by"), 120, 180, 900);
    cmbSearchBy = new QComboBox(searchPage);
    cmbSearchBy->setObjectName(QStringLiteral("cmbSearchBy"));
    cmbSearchBy->setEnabled(false);
    ui::placeTw(cmbSearchBy, 1080, 120, 1800, 315);
    txtSearch = textBox(searchPage, "txtSearch", 2940, 120, 5580);
    fraSearchList = frame(searchPage, "fraSearchList", QStringLiteral("Search List"), 120, 540, 8400, 4020);
    grdTable = new ui::FlexGrid(fraSearchList);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    ui::placeTw(grdTable, 120, 270, 8160, 3630);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), searchPage);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    ui::placeTw(cmdEdit, 7200, 4680, 1320, 420);

    caption(editPage, QStringLiteral("Hospital #"), 120, 180, 1200);
    txtHospNum = textBox(editPage, "txtHospNum", 1320, 120, 1800);
    tooltipColoured(txtHospNum);
    fraName = frame(editPage, "fraName", QStringLiteral("Name"), 120, 540, 8400, 1260);
    caption(fraName, QStringLiteral("Last Name"), 120, 270, 2700);
    txtLastName = textBox(fraName, "txtLastName", 120, 540, 2700);
    caption(fraName, QStringLiteral("First Name"), 2880, 270, 2700);
    txtFirstName = textBox(fraName, "txtFirstName", 2880, 540, 2700);
    caption(fraName, QStringLiteral("Middle Name"), 5640, 270, 2640);
    txtMiddleName = textBox(fraName, "txtMiddleName", 5640, 540, 2640);

    fraPersonal = frame(editPage, "fraPersonal", QStringLiteral("Personal Information"), 120, 1860, 8400, 1020);
    caption(fraPersonal, QStringLiteral("Birth Date:"), 120, 270, 1800);
    dtpBirthDate = new ui::DatePicker(fraPersonal);
    dtpBirthDate->setObjectName(QStringLiteral("dtpBirthDate"));
    ui::placeTw(dtpBirthDate, 120, 540, 1800, 315);
    caption(fraPersonal, QStringLiteral("Age"), 2040, 270, 900);
    txtAge = textBox(fraPersonal, "txtAge", 2040, 540, 900);
    caption(fraPersonal, QStringLiteral("Sex:"), 3060, 270, 1800);
    cmbSex = new QComboBox(fraPersonal);
    cmbSex->setObjectName(QStringLiteral("cmbSex"));
    ui::placeTw(cmbSex, 3060, 540, 1800, 315);
    caption(fraPersonal, QStringLiteral("Civil Status"), 4980, 270, 2000);
    cmbCivil = new QComboBox(fraPersonal);
    cmbCivil->setObjectName(QStringLiteral("cmbCivil"));
    ui::placeTw(cmbCivil, 4980, 540, 2000, 315);

    fraAddress = frame(editPage, "fraAddress", QStringLiteral("Address"), 120, 2940, 8400, 1560);
    caption(fraAddress, QStringLiteral("House # / Street"), 120, 300, 1800);
    txtAddress1 = textBox(fraAddress, "txtAddress1", 1980, 270, 6300);
    caption(fraAddress, QStringLiteral("Barangay"), 120, 660, 1800);
    txtAddress2 = textBox(fraAddress, "txtAddress2", 1980, 630, 6300);
    caption(fraAddress, QStringLiteral("Town /  Province"), 120, 1020, 1800);
    txtZipCode = textBox(fraAddress, "txtZipCode", 1980, 990, 900);
    cmdZipCode = new QPushButton(fraAddress);
    cmdZipCode->setObjectName(QStringLiteral("cmdZipCode"));
    cmdZipCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui::placeTw(cmdZipCode, 2910, 990, 360, 315);
    txtAddress3 = textBox(fraAddress, "txtAddress3", 3300, 990, 4980);
    tooltipColoured(txtAddress3);
    cmdSave = new QPushButton(QStringLiteral("&Save"), editPage);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    ui::placeTw(cmdSave, 7200, 4620, 1320, 420);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ui::placeTw(cmdClose, 7590, 5880, 1320, 420);
    for (QPushButton* b : {cmdEdit, cmdZipCode, cmdSave, cmdClose})
        b->setAutoDefault(false);

    // Keys.
    for (QLineEdit* b : {txtSearch, txtLastName, txtFirstName, txtMiddleName, txtAddress1, txtAddress2, txtZipCode})
        ui::upperCaseTyping(b);
    ui::onKeyPress(txtSearch, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            grdTable->setFocus();
            return true;
        }
        if (!ui::isEnter(e))
            return false;
        Search();
        return true;
    });
    ui::onChoose(grdTable, cmdEdit, [this] { OpenRow(); });
    const QList<QPair<QWidget*, QWidget*>> enterMoves{
        {txtLastName, txtFirstName}, {txtFirstName, txtMiddleName}, {txtMiddleName, dtpBirthDate}, {dtpBirthDate, cmbSex},
        {cmbSex, cmbCivil},          {cmbCivil, txtAddress1},       {txtAddress1, txtAddress2},    {txtAddress2, txtZipCode}};
    for (const auto& [from, to] : enterMoves)
        ui::onEnter(from, [to] { to->setFocus(Qt::TabFocusReason); });
    ui::onEnter(txtZipCode, [this] { LookUpAddress(txtZipCode->text()); });
    connect(dtpBirthDate, &ui::DatePicker::focusLeft, this, &frmWalkInUpdate::dtpBirthDate_LostFocus);
    connect(cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::OpenRow);
    connect(cmdZipCode, &QPushButton::clicked, this, [this] { LookUpAddress(QString()); });
    connect(cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ui::FixedDialog::unload);

    // Opening.
    cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    cmbSearchBy->setCurrentIndex(0);
    cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    cmbSex->setCurrentIndex(-1);
    cmbCivil->addItems({QStringLiteral("CHILD"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED"), QStringLiteral("WIDOW/ER"),
                        QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED"), QString()});
    cmbCivil->setCurrentIndex(-1);
    ssWalkIn->setCurrentIndex(0);
    dtpBirthDate->setValue(QDate::currentDate());
    dtpBirthDate->setNoDate();
}

void frmWalkInUpdate::showEvent(QShowEvent* event)
{
    ui::FixedDialog::showEvent(event);
    txtSearch->setFocus();
}

void frmWalkInUpdate::changeEvent(QEvent* event)
{
    ui::FixedDialog::changeEvent(event);
    // Only while the search page is shown: on the edit page the box is out of sight, and the
    // focus stays where a message or the address list left it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ssWalkIn->currentIndex() == 0)
        txtSearch->setFocus();
}

void frmWalkInUpdate::Search()
{
    const db::Recordset rs = m_program.connection().callProcedure(
        QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {QString::number(cmbSearchBy->currentIndex()), txtSearch->text()});
    cmdEdit->setEnabled(!rs.isEmpty());
    grdTable->setRedraw(false);
    grdTable->bind(rs);
    static const int widths[] = {0, 1500, 2250, 2250, 2250};
    static const char* headers[] = {"Hospital #", "Last Name", "First Name", "Middle Name"};
    for (int c = 0; c < 5; ++c)
        grdTable->setColWidthTw(c, widths[c]);
    for (int c = 1; c < 5 && c < grdTable->Cols(); ++c)
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c - 1]));
    grdTable->setRedraw(true);
    txtSearch->setFocus();
}

void frmWalkInUpdate::OpenRow()
{
    const QString hospNum = grdTable->TextMatrix(grdTable->Row(), 1);
    const db::Recordset rs = m_program.connection().callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn"), {hospNum});
    if (!rs.eof()) {
        txtHospNum->setText(rs.text(QStringLiteral("HospNum")));
        txtLastName->setText(rs.text(QStringLiteral("LastName")));
        txtFirstName->setText(rs.text(QStringLiteral("FirstName")));
        txtMiddleName->setText(rs.text(QStringLiteral("MiddleName")));
        dtpBirthDate->setValue(QDate::currentDate());
        dtpBirthDate->setValue(rs.dateTime(QStringLiteral("BirthDate")).date());
        txtAge->setText(rs.text(QStringLiteral("Age")));
        cmbSex->setCurrentIndex(rs.text(QStringLiteral("Sex")) == QLatin1String("M") ? 0 : 1);
        const QString civil = rs.text(QStringLiteral("CivilStatusid")).trimmed();
        m_loadedCivilStatus = rs.text(QStringLiteral("CivilStatusid"));
        bool numeric = false;
        const int index = civil.toInt(&numeric);
        cmbCivil->setCurrentIndex(civil.isEmpty() ? 6 : (numeric && index >= 0 && index <= 6 ? index : -1));
        txtAddress1->setText(rs.text(QStringLiteral("Address1")));
        txtAddress2->setText(rs.text(QStringLiteral("Address2")));
        txtAddress3->setText(rs.text(QStringLiteral("Address3")));
        txtZipCode->setText(rs.text(QStringLiteral("ZipCode")));
    }
    ssWalkIn->setCurrentIndex(1);
}

void frmWalkInUpdate::dtpBirthDate_LostFocus()
{
    if (!dtpBirthDate->hasDate())
        return;
    const int age = text::ageInYears(dtpBirthDate->value(), QDate::currentDate());
    bool numeric = false;
    int typed = txtAge->text().trimmed().toInt(&numeric);
    if (!numeric)
        typed = 0;
    if (typed == age)
        return;
    m_program.box().show(QStringLiteral("The patient's age will be updated to ") + QString::number(age) + QStringLiteral("."),
                         ui::Icon::None, ui::Buttons::Ok);
    txtAge->setText(QString::number(age));
}

void frmWalkInUpdate::LookUpAddress(const QString& text)
{
    components::clsCodeSearch* codeSearch = m_program.components().codeSearch.get();
    if (codeSearch)
        codeSearch->SearchMode = true;
    const patients::AddressChoice choice = patients::LookUpAddress(codeSearch, text);
    if (!choice.found)
        return;
    txtZipCode->setText(choice.zipCode);
    txtAddress3->setText(choice.townProvince);
    cmdSave->setFocus();
}

void frmWalkInUpdate::cmdSave_Click()
{
    // Nothing to save before a patient is opened (the edit page shown first, or again after a save).
    if (txtHospNum->text().trimmed().isEmpty()) {
        m_program.box().show(QStringLiteral("No patient is open. Search for the patient and choose Edit first."),
                             ui::Icon::Exclamation, ui::Buttons::Ok);
        return;
    }
    const patients::WalkInCheck check = patients::checkWalkIn(txtLastName->text(), dtpBirthDate->text(), QDate::currentDate());
    if (check.refused != patients::WalkInCheck::None) {
        m_program.box().show(check.message, ui::Icon::Exclamation, ui::Buttons::Ok);
        QLineEdit* box = check.refused == patients::WalkInCheck::LastName ? txtLastName : dtpBirthDate;
        box->setFocus();
        box->selectAll();
        return;
    }
    // A stored civil status that the list does not hold stays as it was unless the user chose one.
    const QString civil = cmbCivil->currentIndex() >= 0 ? patients::civilStatusCode(cmbCivil->currentIndex()) : m_loadedCivilStatus;
    const db::Recordset rs = m_program.connection().callProcedure(
        QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn"),
        {txtHospNum->text(), txtLastName->text(), txtFirstName->text(), txtMiddleName->text(), check.birthDate, txtAge->text(),
         cmbSex->currentText().left(1), civil, txtAddress1->text(), txtAddress2->text(), txtZipCode->text()});
    if (rs.recordsAffected() == 0) {
        // The record is gone (another station, or a number typed over): nothing was saved, and
        // the edit page keeps what the user typed.
        m_program.box().show(QStringLiteral("The patient's information was not saved: no patient has the hospital number ")
                                 + txtHospNum->text().trimmed() + QStringLiteral("."),
                             ui::Icon::Exclamation, ui::Buttons::Ok);
        return;
    }
    m_program.box().show(QStringLiteral("Patient's information has been updated."), ui::Icon::Information, ui::Buttons::Ok);
    clearEditPage();
    ssWalkIn->setCurrentIndex(0);
    Search();
}

void frmWalkInUpdate::clearEditPage()
{
    for (QLineEdit* b : {txtAddress1, txtAddress2, txtAddress3, txtAge, txtFirstName, txtHospNum, txtLastName, txtMiddleName, txtZipCode})
        b->clear();
    dtpBirthDate->setValue(QDate::currentDate());
    dtpBirthDate->setNoDate();
}
