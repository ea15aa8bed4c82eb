#include "patients/frmWalkIn.h"
#include "patients/WalkIn.h"
#include "platform/components/Components.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using patients::caption;
using patients::frame;
using patients::textBox;

frmWalkIn::frmWalkIn(Program& program) : ui::FixedDialog(program.mainWindow()), m_program(program)
{
    setObjectName(QStringLiteral("frmWalkIn"));
    setWindowTitle(QStringLiteral("Walk-in Patient Entry"));
    setFixedSizeTw(8670, 3225);
    setUnloader([&program] { program.unload<frmWalkIn>(); });

    fraName = frame(this, "fraName", QStringLiteral("Patient's Name"), 60, 0, 4260, 1320);
    caption(fraName, QStringLiteral("Last Name "), 120, 270, 1140);
    txtSname = textBox(fraName, "txtSname", 1320, 240, 2820, 30);
    caption(fraName, QStringLiteral("First Name  "), 120, 630, 1140);
    txtFname = textBox(fraName, "txtFname", 1320, 600, 2820, 30);
    caption(fraName, QStringLiteral("Middle Name "), 120, 990, 1140);
    txtMname = textBox(fraName, "txtMname", 1320, 960, 2820, 30);

    fraSex = frame(this, "fraSex", QStringLiteral("Sex"), 4380, 0, 1560, 1320);
    const QString sexes[] = {QStringLiteral("Male"), QStringLiteral("Female")};
    for (int i = 0; i < 2; ++i) {
        optSex[i] = new QRadioButton(sexes[i], fraSex);
        optSex[i]->setObjectName(QStringLiteral("optSex(%1)").arg(i));
        ui::placeTw(optSex[i], 180, 330 + i * 420, 1260, 300);
    }
    optSex[0]->setChecked(true);

    auto* fraBirth = frame(this, "fraBirth", QString(), 6000, 0, 2610, 1320);
    caption(fraBirth, QStringLiteral("Birth Date"), 120, 150, 1200);
    txtBirth = textBox(fraBirth, "txtBirth", 120, 420, 2340, 10);
    caption(fraBirth, QStringLiteral("Age"), 120, 750, 1200);
    txtAge = textBox(fraBirth, "txtAge", 120, 990, 900, 3);

    fraCivil = frame(this, "fraCivil", QStringLiteral("Civil Status"), 60, 1350, 4260, 1320);
    const QString civil[] = {QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                             QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")};
    for (int i = 0; i < 6; ++i) {
        optCivil[i] = new QRadioButton(civil[i], fraCivil);
        optCivil[i]->setObjectName(QStringLiteral("optCivil(%1)").arg(i));
        ui::placeTw(optCivil[i], 180 + (i / 3) * 2040, 270 + (i % 3) * 330, 1900, 300);
    }
    optCivil[1]->setChecked(true);

    fraAddress = frame(this, "fraAddress", QStringLiteral("Address"), 4380, 1350, 4230, 1320);
    caption(fraAddress, QStringLiteral("House No./Street"), 120, 270, 1440);
    txtHouse = textBox(fraAddress, "txtHouse", 1560, 240, 2550, 30);
    caption(fraAddress, QStringLiteral("Barangay"), 120, 630, 1440);
    txtBarangay = textBox(fraAddress, "txtBarangay", 1560, 600, 2550, 30);
    caption(fraAddress, QStringLiteral("Province/Town"), 120, 990, 1440);
    txtZipCode = textBox(fraAddress, "txtZipCode", 1560, 960, 600);
    txtZipCode->setReadOnly(true);
    cmdAddress = new QPushButton(QStringLiteral("..."), fraAddress);
    cmdAddress->setObjectName(QStringLiteral("cmdAddress"));
    ui::placeTw(cmdAddress, 2175, 960, 330, 300);
    txtTown = textBox(fraAddress, "txtTown", 2520, 960, 1590);
    txtTown->setReadOnly(true);

    cmdSave = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    ui::placeTw(cmdSave, 5880, 2730, 1335, 420);
    cmdClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ui::placeTw(cmdClose, 7275, 2730, 1335, 420);
    for (QPushButton* b : {cmdAddress, cmdSave, cmdClose})
        b->setAutoDefault(false);

    // The tab order, which Enter in the entry boxes follows.
    const QList<QList<QWidget*>> order{
        {txtSname}, {txtFname}, {txtMname}, {optSex[0], optSex[1]}, {txtBirth}, {txtAge},
        {optCivil[0], optCivil[1], optCivil[2], optCivil[3], optCivil[4], optCivil[5]},
        {txtHouse}, {txtBarangay}, {txtTown}, {cmdSave}, {cmdClose}, {cmdAddress}, {txtZipCode}};
    QWidget* previous = nullptr;
    for (const QList<QWidget*>& stop : order)
        for (QWidget* w : stop) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    for (QLineEdit* b : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay}) {
        ui::upperCaseTyping(b);
        ui::onEnter(b, [b, order] { patients::focusNextInOrder(b, order); });
    }
    ui::onEnter(txtZipCode, [this] { LookUpAddress(txtZipCode->text()); });
    connect(cmdAddress, &QPushButton::clicked, this, [this] { LookUpAddress(QString()); });
    connect(cmdSave, &QPushButton::clicked, this, &frmWalkIn::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmWalkIn::cmdClose_Click);
    txtSname->setFocus();
}

void frmWalkIn::LookUpAddress(const QString& text)
{
    const patients::AddressChoice choice = patients::LookUpAddress(m_program.components().codeSearch.get(), text);
    if (!choice.found)
        return;
    txtTown->setText(choice.townProvince);
    txtZipCode->setText(choice.zipCode);
}

void frmWalkIn::cmdSave_Click()
{
    // A patient without a last name, or with a birth date that does not exist, is not registered.
    const patients::WalkInCheck check = patients::checkWalkIn(txtSname->text(), txtBirth->text(), QDate::currentDate());
    if (check.refused != patients::WalkInCheck::None) {
        m_program.box().show(check.message, ui::Icon::Exclamation, ui::Buttons::Ok);
        QLineEdit* box = check.refused == patients::WalkInCheck::LastName ? txtSname : txtBirth;
        box->setFocus();
        box->selectAll();
        return;
    }
    int civil = 0;
    for (int i = 0; i < 6; ++i)
        if (optCivil[i]->isChecked())
            civil = i;
    const QString sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
        // The birth date goes with its four-digit year, so the server reads it as the clerk meant.
        m_program.session.SharedConnection->callProcedure(
            QStringLiteral("PATIENT_DATA..spAddCashPatient"),
            {txtSname->text(), txtFname->text(), txtMname->text(), patients::civilStatusCode(civil), sex, check.birthDate,
             txtAge->text(), txtHouse->text(), txtBarangay->text(), txtZipCode->text()});
    }
    unload();
}

void frmWalkIn::cmdClose_Click()
{
    unload();
}
