/*
 * Builds a fixed-size dialog where a clerk types a walk-in patient's name, sex, birth date, age,
 * civil status and address, then saves them as a new cash patient. The constructor lays out the
 * boxes and wires Enter, the address look-up and the two buttons. Save first runs checkWalkIn on
 * the last name and birth text. It then inserts the record through AddCashPatient inside runSave,
 * and unloads the dialog only when the insert succeeded. Town and zip code come from a code-search
 * choice, not from typing.
 */
#include "patients/frmWalkIn.h"
#include "patients/WalkInAddress.h"
#include "patients/rules/WalkIn.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace patients {

// The parent is the program's main widget, and m_program is kept because the handlers later need
// its message box, session and components.
frmWalkIn::frmWalkIn(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Walk-in Patient Entry"));
    setFixedSizeTw(8670, 3225);

    ui::MessageBox& box = program::box(program);
    fraName = ui::make<QGroupBox>(this, "fraName", {60, 0, 4260, 1320}, QStringLiteral("Patient's Name"));
    ui::make<QLabel>(fraName, "", {120, 270, 1140, 255}, QStringLiteral("Last Name "));
    txtSname = ui::columnBox(fraName, "txtSname", {1320, 240, 2820, 315}, 30, box, QStringLiteral("Last Name"));
    ui::make<QLabel>(fraName, "", {120, 630, 1140, 255}, QStringLiteral("First Name  "));
    txtFname = ui::columnBox(fraName, "txtFname", {1320, 600, 2820, 315}, 30, box, QStringLiteral("First Name"));
    ui::make<QLabel>(fraName, "", {120, 990, 1140, 255}, QStringLiteral("Middle Name "));
    txtMname = ui::columnBox(fraName, "txtMname", {1320, 960, 2820, 315}, 30, box, QStringLiteral("Middle Name"));

    fraSex = ui::make<QGroupBox>(this, "fraSex", {4380, 0, 1560, 1320}, QStringLiteral("Sex"));
    const QString sexes[] = {QStringLiteral("Male"), QStringLiteral("Female")};
    for (int i = 0; i < 2; ++i)
        optSex[i] = ui::make<QRadioButton>(fraSex, QStringLiteral("optSex(%1)").arg(i), {180, 330 + i * 420, 1260, 300}, sexes[i]);
    // Male starts checked; cmdSave_Click reads only optSex[0], so any state without it checked is
    // saved as "F".
    optSex[0]->setChecked(true);

    auto* fraBirth = ui::make<QGroupBox>(this, "fraBirth", {6000, 0, 2610, 1320});
    ui::make<QLabel>(fraBirth, "", {120, 150, 1200, 255}, QStringLiteral("Birth Date"));
    txtBirth = ui::columnBox(fraBirth, "txtBirth", {120, 420, 2340, 315}, 10, box, QStringLiteral("Birth Date"));
    ui::make<QLabel>(fraBirth, "", {120, 750, 1200, 255}, QStringLiteral("Age"));
    txtAge = ui::columnBox(fraBirth, "txtAge", {120, 990, 900, 315}, 3, box, QStringLiteral("Age"));

    fraCivil = ui::make<QGroupBox>(this, "fraCivil", {60, 1350, 4260, 1320}, QStringLiteral("Civil Status"));
    const QString civil[] = {QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                             QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")};
    // The six options sit in two columns of three: i / 3 picks the column, 2040 apart, and i % 3
    // the row, 330 apart. For example, i = 4 (Separated) lands at x 2220, y 600.
    for (int i = 0; i < 6; ++i)
        optCivil[i] = ui::make<QRadioButton>(fraCivil, QStringLiteral("optCivil(%1)").arg(i),
                                             {180 + (i / 3) * 2040, 270 + (i % 3) * 330, 1900, 300}, civil[i]);
    // Single starts checked, so the save loop always finds a checked option and its default of 0
    // only matters if none is.
    optCivil[1]->setChecked(true);

    fraAddress = ui::make<QGroupBox>(this, "fraAddress", {4380, 1350, 4230, 1320}, QStringLiteral("Address"));
    ui::make<QLabel>(fraAddress, "", {120, 270, 1440, 255}, QStringLiteral("House No./Street"));
    txtHouse = ui::columnBox(fraAddress, "txtHouse", {1560, 240, 2550, 315}, 30, box, QStringLiteral("House No./Street"));
    ui::make<QLabel>(fraAddress, "", {120, 630, 1440, 255}, QStringLiteral("Barangay"));
    txtBarangay = ui::columnBox(fraAddress, "txtBarangay", {1560, 600, 2550, 315}, 30, box, QStringLiteral("Barangay"));
    ui::make<QLabel>(fraAddress, "", {120, 990, 1440, 255}, QStringLiteral("Province/Town"));
    txtZipCode = ui::displayBox(fraAddress, "txtZipCode", {1560, 960, 600, 315});
    cmdAddress = ui::make<QPushButton>(fraAddress, "cmdAddress", {2175, 960, 330, 300}, QStringLiteral("..."), ui::Enter::NeverPresses);
    txtTown = ui::displayBox(fraAddress, "txtTown", {2520, 960, 1590, 315});

    cmdSave = ui::make<QPushButton>(this, "cmdSave", {5880, 2730, 1335, 420}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Close has no caption, only the style's standard close icon.
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {7275, 2730, 1335, 420}, QString(), ui::Enter::NeverPresses);
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // The tab order, which Enter in the entry boxes follows.
    const ui::TabStops order{
        {txtSname}, {txtFname}, {txtMname}, {optSex[0], optSex[1]}, {txtBirth}, {txtAge},
        {optCivil[0], optCivil[1], optCivil[2], optCivil[3], optCivil[4], optCivil[5]},
        {txtHouse}, {txtBarangay}, {txtTown}, {cmdSave}, {cmdClose}, {cmdAddress}, {txtZipCode}};
    // Enter in each of the seven typed boxes moves focus to the next stop of this same order. The
    // lambda captures order by value, so the list lives on after the constructor returns.
    ui::tabStops(order);
    for (QLineEdit* b : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay}) {
        ui::upperCaseTyping(b);
        ui::onEnter(b, [b, order] { ui::focusNext(b, order); });
    }
    // Enter in the zip box searches with the zip code typed there, while the "..." button searches
    // with an empty text.
    ui::onEnter(txtZipCode, [this] { LookUpAddress(txtZipCode->text()); });
    ui::connect(cmdAddress, &QPushButton::clicked, this, [this] { LookUpAddress(QString()); });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmWalkIn::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmWalkIn::cmdClose_Click);
    // Entry starts at the last name, the first tab stop.
    txtSname->setFocus();
}

void frmWalkIn::LookUpAddress(const QString& text)
{
    // When the user makes no choice, found is false and town and zip keep what they held.
    const patients::AddressChoice choice = patients::LookUpAddress(program::components(m_program).codeSearch.get(), text);
    if (!choice.found)
        return;
    // Town and zip are always set together from the same choice.
    txtTown->setText(choice.townProvince);
    txtZipCode->setText(choice.zipCode);
}

void frmWalkIn::cmdSave_Click()
{
    // A patient without a last name, or with a birth date that does not exist, is not registered.
    const patients::WalkInCheck check = patients::checkWalkIn(txtSname->text(), txtBirth->text(), QDate::currentDate());
    if (check.refused != patients::WalkInCheck::None) {
        program::box(m_program).show(check.message, ui::Icon::Exclamation, ui::Buttons::Ok);
        // Focus goes back to the box at fault, with its text selected so the next keystroke
        // replaces it.
        QLineEdit* box = check.refused == patients::WalkInCheck::LastName ? txtSname : txtBirth;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The loop keeps the last checked index, and these options share one group box, so at most one
    // is checked.
    int civil = 0;
    for (int i = 0; i < 6; ++i)
        if (optCivil[i]->isChecked())
            civil = i;
    const QString sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    // The birth date goes with its four-digit year, so the server reads it as the clerk meant. A
    // failure keeps the window and what was typed.
    db::Connection& connection = *program::session(m_program).SharedConnection;
    // runSave runs the insert under a wait cursor, with the given prefix and icon for the failure
    // message. A false result returns before unload.
    if (!ui::runSave(program::box(m_program), connection, [&] {
            ui::WaitCursor wait;
            // civilStatusCode turns the option index into the stored code, and check.birthDate is
            // the date checkWalkIn parsed.
            patients::AddCashPatient(connection, {txtSname->text(), txtFname->text(), txtMname->text(), patients::civilStatusCode(civil),
                                                  sex, check.birthDate, txtAge->text(), txtHouse->text(), txtBarangay->text(),
                                                  txtZipCode->text()});
        }, {QStringLiteral("The patient was not registered: "), ui::Icon::Critical}))
        return;
    // The dialog unloads only after the insert went through.
    unload();
}

void frmWalkIn::cmdClose_Click()
{
    // Close unloads without saving and without asking.
    unload();
}

} // namespace patients
