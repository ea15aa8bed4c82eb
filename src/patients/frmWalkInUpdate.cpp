/*
 * Provides a two-tab dialog for correcting stored walk-in patients. On the search tab, Enter in
 * txtSearch fills the grid through ListWalkIns, and Edit, or choosing a row, loads that row's
 * record through LoadWalkIn into the edit tab. OpenRow keeps the stored civil status in
 * m_loadedCivilStatus, and cmdSave_Click reuses it when the civil list shows no choice. Save
 * checks the last name and birth date, then writes through UpdateWalkIn. After a success it clears
 * the edit page, returns to the search tab and searches again with the same text. Leaving the
 * birth-date picker recomputes the age.
 */
#include "patients/frmWalkInUpdate.h"
#include "patients/WalkInAddress.h"
#include "patients/rules/WalkIn.h"
#include "platform/db/Recordset.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace patients {

namespace {

// A box the program fills, in the tool-tip colours.
QLineEdit* tooltipColoured(QLineEdit* b)
{
    // It returns the same box so it can wrap make() inline, as txtHospNum and txtAddress3 are
    // built.
    ui::showFromStart(b);
    b->setStyleSheet(QStringLiteral("background: palette(tool-tip-base); color: palette(tool-tip-text);"));
    return b;
}

} // namespace

frmWalkInUpdate::frmWalkInUpdate(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Update Walk-In File"));
    setFixedSizeTw(9030, 6480);

    ui::MessageBox& box = program::box(program);
    // The pages are told apart by index (0 search, 1 edit) everywhere below.
    ssWalkIn = ui::make<QTabWidget>(this, "ssWalkIn", {120, 120, 8790, 5640});
    auto* searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("pageSearch"));
    auto* editPage = new QWidget;
    editPage->setObjectName(QStringLiteral("pageEdit"));
    ssWalkIn->addTab(searchPage, QStringLiteral("&Search Entry"));
    ssWalkIn->addTab(editPage, QStringLiteral("&Edit Entry"));

    ui::make<QLabel>(searchPage, "", {120, 540, 900, 255}, QStringLiteral("Search by"));
    cmbSearchBy = ui::make<QComboBox>(searchPage, "cmbSearchBy", {1080, 480, 1800, 315});
    // The mode box is disabled, so the user cannot change it. Search passes its index, 0 (Last
    // Name) as set below, to ListWalkIns.
    cmbSearchBy->setEnabled(false);
    txtSearch = ui::make<QLineEdit>(searchPage, "txtSearch", {2940, 480, 5580, 315});
    fraSearchList = ui::make<QGroupBox>(searchPage, "fraSearchList", {120, 900, 8400, 4020}, QStringLiteral("Search List"));
    grdTable = ui::make<ui::FlexGrid>(fraSearchList, "grdTable", {120, 270, 8160, 3630});
    cmdEdit = ui::make<QPushButton>(searchPage, "cmdEdit", {7200, 5040, 1320, 420}, QStringLiteral("&Edit"), ui::Enter::NeverPresses);

    ui::make<QLabel>(editPage, "", {120, 540, 1200, 255}, QStringLiteral("Hospital #"));
    txtHospNum = tooltipColoured(ui::make<QLineEdit>(editPage, "txtHospNum", {1320, 480, 1800, 315}));
    fraName = ui::make<QGroupBox>(editPage, "fraName", {120, 900, 8400, 1260}, QStringLiteral("Name"));
    ui::make<QLabel>(fraName, "", {120, 270, 2700, 255}, QStringLiteral("Last Name"));
    txtLastName = ui::columnBox(fraName, "txtLastName", {120, 540, 2700, 315}, 50, box, QStringLiteral("Last Name"));
    ui::make<QLabel>(fraName, "", {2880, 270, 2700, 255}, QStringLiteral("First Name"));
    txtFirstName = ui::columnBox(fraName, "txtFirstName", {2880, 540, 2700, 315}, 50, box, QStringLiteral("First Name"));
    ui::make<QLabel>(fraName, "", {5640, 270, 2640, 255}, QStringLiteral("Middle Name"));
    txtMiddleName = ui::columnBox(fraName, "txtMiddleName", {5640, 540, 2640, 315}, 50, box, QStringLiteral("Middle Name"));

    fraPersonal = ui::make<QGroupBox>(editPage, "fraPersonal", {120, 2220, 8400, 1020}, QStringLiteral("Personal Information"));
    ui::make<QLabel>(fraPersonal, "", {120, 270, 1800, 255}, QStringLiteral("Birth Date:"));
    dtpBirthDate = ui::make<ui::DatePicker>(fraPersonal, "dtpBirthDate", {120, 540, 1800, 315});
    ui::make<QLabel>(fraPersonal, "", {2040, 270, 900, 255}, QStringLiteral("Age"));
    txtAge = ui::columnBox(fraPersonal, "txtAge", {2040, 540, 900, 315}, 10, box, QStringLiteral("Age"));
    ui::make<QLabel>(fraPersonal, "", {3060, 270, 1800, 255}, QStringLiteral("Sex:"));
    cmbSex = ui::make<QComboBox>(fraPersonal, "cmbSex", {3060, 540, 1800, 315});
    ui::make<QLabel>(fraPersonal, "", {4980, 270, 2000, 255}, QStringLiteral("Civil Status"));
    cmbCivil = ui::make<QComboBox>(fraPersonal, "cmbCivil", {4980, 540, 2000, 315});

    fraAddress = ui::make<QGroupBox>(editPage, "fraAddress", {120, 3300, 8400, 1560}, QStringLiteral("Address"));
    ui::make<QLabel>(fraAddress, "", {120, 300, 1800, 255}, QStringLiteral("House # / Street"));
    txtAddress1 = ui::columnBox(fraAddress, "txtAddress1", {1980, 270, 6300, 315}, 100, box, QStringLiteral("House # / Street"));
    ui::make<QLabel>(fraAddress, "", {120, 660, 1800, 255}, QStringLiteral("Barangay"));
    txtAddress2 = ui::columnBox(fraAddress, "txtAddress2", {1980, 630, 6300, 315}, 100, box, QStringLiteral("Barangay"));
    ui::make<QLabel>(fraAddress, "", {120, 1020, 1800, 255}, QStringLiteral("Town /  Province"));
    txtZipCode = ui::columnBox(fraAddress, "txtZipCode", {1980, 990, 900, 315}, 10, box, QStringLiteral("Zip Code"));
    cmdZipCode = ui::make<QPushButton>(fraAddress, "cmdZipCode", {2910, 990, 360, 315}, QString(), ui::Enter::NeverPresses);
    cmdZipCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtAddress3 = tooltipColoured(ui::make<QLineEdit>(fraAddress, "txtAddress3", {3300, 990, 4980, 315}));
    cmdSave = ui::make<QPushButton>(editPage, "cmdSave", {7200, 4980, 1320, 420}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    for (QWidget* page : {searchPage, editPage})
        ui::placeTabPage(ssWalkIn, page);

    cmdClose = ui::make<QPushButton>(this, "cmdClose", {7590, 5880, 1320, 420}, QStringLiteral("&Close"), ui::Enter::NeverPresses);

    // Keys.
    for (QLineEdit* b : {txtSearch, txtLastName, txtFirstName, txtMiddleName, txtAddress1, txtAddress2, txtZipCode})
        ui::upperCaseTyping(b);
    // Down arrow hands focus to the grid, and Enter runs the search. Other keys return false and
    // are handled by the box as usual.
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
    // Choosing a grid row opens it just as the Edit button does.
    ui::onChoose(grdTable, cmdEdit, [this] { OpenRow(); });
    const QList<QPair<QWidget*, QWidget*>> enterMoves{
        {txtLastName, txtFirstName}, {txtFirstName, txtMiddleName}, {txtMiddleName, dtpBirthDate}, {dtpBirthDate, cmbSex},
        {cmbSex, cmbCivil},          {cmbCivil, txtAddress1},       {txtAddress1, txtAddress2},    {txtAddress2, txtZipCode}};
    // Each Enter moves focus one field along. The chain ends at txtZipCode, whose Enter starts the
    // address look-up instead.
    for (const auto& [from, to] : enterMoves)
        ui::onEnter(from, [to] { to->setFocus(Qt::TabFocusReason); });
    ui::onEnter(txtZipCode, [this] { LookUpAddress(txtZipCode->text()); });
    // Leaving the picker checks the typed age against the birth date.
    ui::connect(dtpBirthDate, &ui::DatePicker::focusLeft, this, &frmWalkInUpdate::dtpBirthDate_LostFocus);
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::OpenRow);
    ui::connect(cmdZipCode, &QPushButton::clicked, this, [this] { LookUpAddress(QString()); });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &ui::FixedDialog::unload);

    // Opening.
    cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    cmbSearchBy->setCurrentIndex(0);
    cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    // Sex shows no choice until a record is loaded.
    cmbSex->setCurrentIndex(-1);
    // The empty seventh item, index 6, stands for a stored blank civil status, and OpenRow selects
    // it for one.
    cmbCivil->addItems({QStringLiteral("CHILD"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED"), QStringLiteral("WIDOW/ER"),
                        QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED"), QString()});
    cmbCivil->setCurrentIndex(-1);
    ssWalkIn->setCurrentIndex(0);
    // The picker is set to today and then to no date, the same two steps clearEditPage repeats
    // after a save.
    dtpBirthDate->setValue(QDate::currentDate());
    dtpBirthDate->setNoDate();
}

// Any exception goes to handlerFailed, so none leaves the Qt event handler.
void frmWalkInUpdate::showEvent(QShowEvent* event)
try {
    ui::FixedDialog::showEvent(event);
    txtSearch->setFocus();
} catch (...) {
    ui::handlerFailed();
}

void frmWalkInUpdate::changeEvent(QEvent* event)
try {
    ui::FixedDialog::changeEvent(event);
    // Only while the search page is shown: on the edit page the box is out of sight, and the
    // focus stays where a message or the address list left it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ssWalkIn->currentIndex() == 0)
        txtSearch->setFocus();
} catch (...) {
    ui::handlerFailed();
}

void frmWalkInUpdate::Search()
{
    const db::Recordset rs = patients::ListWalkIns(program::connection(m_program), cmbSearchBy->currentIndex(), txtSearch->text());
    // Edit is enabled only when rows came back, so the button cannot open a row from an empty
    // list.
    cmdEdit->setEnabled(!rs.isEmpty());
    // Redraw is off while binding and sizing, so the grid repaints once at the end.
    grdTable->setRedraw(false);
    grdTable->bind(rs);
    // A width of 0 hides column 0, and columns 1 to 4 get their own widths.
    static const int widths[] = {0, 1500, 2250, 2250, 2250};
    static const char* headers[] = {"Hospital #", "Last Name", "First Name", "Middle Name"};
    for (int c = 0; c < 5; ++c)
        grdTable->setColWidthTw(c, widths[c]);
    // Headers go only to columns the bound result has. For example, with 3 columns only columns 1
    // and 2 get "Hospital #" and "Last Name".
    for (int c = 1; c < 5 && c < grdTable->Cols(); ++c)
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c - 1]));
    grdTable->setRedraw(true);
    // Focus returns to the search box so the text can be refined and searched again.
    txtSearch->setFocus();
}

void frmWalkInUpdate::OpenRow()
{
    // Column 1 holds the hospital number, and it is the key that LoadWalkIn looks up.
    const QString hospNum = grdTable->TextMatrix(grdTable->Row(), 1);
    const patients::StoredWalkIn w = patients::LoadWalkIn(program::connection(m_program), hospNum);
    // When no record comes back, the edit fields keep what they held and the tab still switches.
    // Save refuses while txtHospNum is empty.
    if (w.found) {
        txtHospNum->setText(w.hospNum);
        txtLastName->setText(w.lastName);
        txtFirstName->setText(w.firstName);
        txtMiddleName->setText(w.middleName);
        dtpBirthDate->setValue(QDate::currentDate());
        dtpBirthDate->setValue(w.birthDate);
        txtAge->setText(w.age);
        // Any stored sex other than "M" shows as FEMALE.
        cmbSex->setCurrentIndex(w.sex == QLatin1String("M") ? 0 : 1);
        const QString civil = w.civilStatus.trimmed();
        m_loadedCivilStatus = w.civilStatus;
        // The trimmed civil status picks the list item. Blank gives 6, the empty item, and a
        // number from 0 to 6 gives that item, so " 2" shows MARRIED. Anything else, such as "X",
        // gives -1, no choice, and the untrimmed stored value is kept for the save.
        bool numeric = false;
        const int index = civil.toInt(&numeric);
        cmbCivil->setCurrentIndex(civil.isEmpty() ? 6 : (numeric && index >= 0 && index <= 6 ? index : -1));
        txtAddress1->setText(w.address1);
        txtAddress2->setText(w.address2);
        txtAddress3->setText(w.address3);
        txtZipCode->setText(w.zipCode);
    }
    // The edit tab is shown whether or not the record was found.
    ssWalkIn->setCurrentIndex(1);
}

void frmWalkInUpdate::dtpBirthDate_LostFocus()
{
    // With no date there is nothing to compare, and the typed age stays.
    if (!dtpBirthDate->hasDate())
        return;
    const int age = text::ageInYears(dtpBirthDate->value(), QDate::currentDate());
    bool numeric = false;
    // A blank or non-numeric age counts as 0, so any real age differs from it and gets written in.
    int typed = txtAge->text().trimmed().toInt(&numeric);
    if (!numeric)
        typed = 0;
    // For a birth date 30 years back with 29 typed, the message is shown and the age becomes 30.
    if (typed == age)
        return;
    program::box(m_program).show(QStringLiteral("The patient's age will be updated to ") + QString::number(age) + QStringLiteral("."),
                         ui::Icon::None, ui::Buttons::Ok);
    txtAge->setText(QString::number(age));
}

void frmWalkInUpdate::LookUpAddress(const QString& text)
{
    components::clsCodeSearch* codeSearch = program::components(m_program).codeSearch.get();
    // SearchMode is set only when the component exists. A null pointer is passed to LookUpAddress
    // as it is.
    if (codeSearch)
        codeSearch->SearchMode = true;
    const patients::AddressChoice choice = patients::LookUpAddress(codeSearch, text);
    if (!choice.found)
        return;
    txtZipCode->setText(choice.zipCode);
    txtAddress3->setText(choice.townProvince);
    // After a choice, focus moves on to Save, the next step.
    cmdSave->setFocus();
}

void frmWalkInUpdate::cmdSave_Click()
{
    // Nothing to save before a patient is opened (the edit page shown first, or again after a save).
    if (txtHospNum->text().trimmed().isEmpty()) {
        program::box(m_program).show(QStringLiteral("No patient is open. Search for the patient and choose Edit first."),
                             ui::Icon::Exclamation, ui::Buttons::Ok);
        return;
    }
    // The birth date is checked from the picker's text, the same way frmWalkIn checks its typed
    // box.
    const patients::WalkInCheck check = patients::checkWalkIn(txtLastName->text(), dtpBirthDate->text(), QDate::currentDate());
    if (check.refused != patients::WalkInCheck::None) {
        program::box(m_program).show(check.message, ui::Icon::Exclamation, ui::Buttons::Ok);
        // The picker is used as a QLineEdit here, so it takes focus and selects all like the name
        // box.
        QLineEdit* box = check.refused == patients::WalkInCheck::LastName ? txtLastName : dtpBirthDate;
        box->setFocus();
        box->selectAll();
        return;
    }
    // A stored civil status that the list does not hold stays as it was unless the user chose one.
    const QString civil = cmbCivil->currentIndex() >= 0 ? patients::civilStatusCode(cmbCivil->currentIndex()) : m_loadedCivilStatus;
    bool updated = false;
    db::Connection& connection = program::connection(m_program);
    // A failure (another station's lock past the time-out) keeps the edit page as typed.
    if (!ui::runSave(program::box(m_program), connection, [&] {
            // The sex code is the first letter of MALE or FEMALE, and check.birthDate is the
            // parsed date, not the picker's text.
            updated = patients::UpdateWalkIn(connection, {txtHospNum->text(), txtLastName->text(), txtFirstName->text(),
                                                          txtMiddleName->text(), check.birthDate, txtAge->text(),
                                                          cmbSex->currentText().left(1), civil, txtAddress1->text(),
                                                          txtAddress2->text(), txtZipCode->text()});
        }, {QStringLiteral("The patient's information was not saved: "), ui::Icon::Critical}))
        return;
    // updated being false means the update touched no row.
    if (!updated) {
        // The record is gone (another station, or a number typed over): nothing was saved, and
        // the edit page keeps what the user typed.
        program::box(m_program).show(QStringLiteral("The patient's information was not saved: no patient has the hospital number ")
                                 + txtHospNum->text().trimmed() + QStringLiteral("."),
                             ui::Icon::Exclamation, ui::Buttons::Ok);
        return;
    }
    program::box(m_program).show(QStringLiteral("Patient's information has been updated."), ui::Icon::Information, ui::Buttons::Ok);
    // Clearing empties txtHospNum, so pressing Save again is refused until another row is opened.
    clearEditPage();
    ssWalkIn->setCurrentIndex(0);
    // The search reruns with the unchanged search text, so the list shows the saved change.
    Search();
}

void frmWalkInUpdate::clearEditPage()
{
    // Every typed and filled box on the edit page is cleared, but sex and civil status keep their
    // selection.
    for (QLineEdit* b : {txtAddress1, txtAddress2, txtAddress3, txtAge, txtFirstName, txtHospNum, txtLastName, txtMiddleName, txtZipCode})
        b->clear();
    dtpBirthDate->setValue(QDate::currentDate());
    dtpBirthDate->setNoDate();
}

} // namespace patients
