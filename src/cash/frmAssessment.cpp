/*
 * Builds the older assessment entry window and runs it: patient, requesting doctor, examinations
 * grid, department legend and save buttons. The grid's per-column work goes to an OlderEntryGrid
 * built with the Assessment settings. Its hooks read this window's senior box and hidden number
 * boxes, and they enable the buttons after each key. Form_Load fills the patient from the current
 * patient and leaves the examinations locked until the doctor list button is used or a cash
 * patient is chosen. Save and Save/Print both go through saveChecked, which takes open entries,
 * checks a draft and saves, after which the window unloads.
 */
#include "cash/frmAssessment.h"
#include "platform/program/DoctorBox.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/CashProgram.h"
#include "cash/rules/CashPatients.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace cash {

frmAssessment::frmAssessment(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Assessment Entry"));
    setFixedSizeTw(10125, 6705);
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    const QFont arialBold = ui::font(QStringLiteral("Arial"), 8.25, true);

    fraTitle = ui::make<QFrame>(this, "fraTitle", {0, 0, 10125, 570});
    fraTitle->setAutoFillBackground(true);
    fraTitle->setStyleSheet(QStringLiteral("QFrame#fraTitle { background: #000080; }"));
    lblHeader[0] = ui::make<QLabel>(fraTitle, "lblHeader", {600, 120, 5000, 360}, QStringLiteral("Assessment Entry     "),
                                    ui::font(QStringLiteral("Arial"), 14.25, true, true));
    lblHeader[0]->setStyleSheet(QStringLiteral("color: #ffffff;"));
    ShadowHeader(lblHeader[0], &lblHeader[1]);
    imgIcon = ui::make<QLabel>(fraTitle, "imgIcon", {120, 90, 420, 420});
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));

    fraPatientType = ui::make<QGroupBox>(this, "fraPatientType", {60, 630, 2280, 1170}, QStringLiteral("Patient Type"), arial);
    const char* types[] = {"InPatient", "Out Patient", "Walk-In Patient"};
    for (int i = 0; i < 3; ++i) {
        optType[i] = ui::make<QRadioButton>(fraPatientType, QStringLiteral("optType(%1)").arg(i), {180, 240 + 285 * i, 1900, 255},
                                            QString::fromLatin1(types[i]), arial);
        // Each button passes its own index, which optType_Click maps to the kind letters I, O and
        // W.
        ui::connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    }
    // The walk-in option is built but hidden, so only indexes 0 and 1 can be clicked, and
    // Form_Load also picks only those two.
    optType[2]->setVisible(false);

    fraName = ui::make<QGroupBox>(this, "fraName", {2400, 630, 4440, 1170}, QStringLiteral("Patient's Name"), arial);
    ui::make<QLabel>(fraName, "", {120, 300, 600, 255}, QStringLiteral("Name"), arial);
    txtSname = ui::columnBox(fraName, "txtSname", {720, 270, 3060, 315}, 50, program::box(program), QStringLiteral("Name"), arial);
    cmdSearch = ui::make<QPushButton>(fraName, "cmdSearch", {3840, 240, 480, 375}, QString(), ui::Enter::NeverPresses);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chkSenior = ui::make<QCheckBox>(fraName, "chkSenior", {720, 720, 2000, 255}, QStringLiteral("&Senior Citizen"), arial);

    fraDoctor = ui::make<QGroupBox>(this, "fraDoctor", {6900, 630, 3165, 1170}, QStringLiteral("Requesting Doctor"), arial);
    ui::make<QLabel>(fraDoctor, "", {120, 300, 1200, 255}, QStringLiteral("Doctor's Code :"), arial);
    txtDoctorID = ui::columnBox(fraDoctor, "txtDoctorID", {1320, 270, 1100, 315}, 10, program::box(program), QStringLiteral("Doctor's Code"), arial);
    cmdDoctor = ui::make<QPushButton>(fraDoctor, "cmdDoctor", {2460, 255, 540, 345}, QStringLiteral(". . ."), arial, ui::Enter::NeverPresses);
    txtDoctor = ui::columnBox(fraDoctor, "txtDoctor", {120, 720, 2880, 315}, 100, program::box(program), QStringLiteral("Requesting Doctor"), arial);
    txtDoctor->setEnabled(false);
    // The name formatter puts "DR. " before the first and last name and ignores the middle name.
    // "0" is given as the one extra code, the same code txtDoctorID_Enter treats as a doctor typed
    // by hand.
    m_doctor = new program::DoctorBox(
        program, txtDoctorID, txtDoctor, QStringLiteral("Doctor's Code"), QStringLiteral("Assessment"),
        [](const QString& first, const QString&, const QString& last) { return QStringLiteral("DR. ") + first + QStringLiteral(" ") + last; },
        {QStringLiteral("0")});

    fraExams = ui::make<QGroupBox>(this, "fraExams", {60, 1860, 10005, 3600}, QStringLiteral("Examinations"), arial);
    cmdPackage = ui::make<QPushButton>(fraExams, "cmdPackage", {120, 240, 1500, 375}, QStringLiteral("Hemo Package"), arial, ui::Enter::NeverPresses);
    ui::make<QLabel>(fraExams, "", {6960, 300, 1200, 255}, QStringLiteral("Total Amount"), arialBold);
    // The total box, handed to the grid as its total, which the grid refills as line amounts
    // change.
    txtGross = ui::make<QLineEdit>(fraExams, "txtGross", {8220, 270, 1650, 315}, QString(), arialBold);
    ui::showFromStart(txtGross);
    txtGross->setAlignment(Qt::AlignRight);
    grdTable = ui::make<ui::FlexGrid>(fraExams, "grdTable", {120, 690, 9765, 2790}, QString(), arial);
    // Hidden room id box that CashPatientChosen fills from the chosen walk-in patient.
    txtRoomid = ui::make<QLineEdit>(fraExams, "txtRoomid", {1800, 240, 900, 315});
    txtRoomid->setVisible(false);

    auto* legend = ui::make<QFrame>(this, "fraLegend", {60, 5520, 6480, 1080});
    legend->setAutoFillBackground(true);
    legend->setStyleSheet(QStringLiteral("QFrame#fraLegend { background: #c0c0c0; }"));
    lblLegendTitle = ui::make<QLabel>(legend, "lblLegendTitle", {60, 60, 1100, 255}, QStringLiteral("Dept. Codes : "), arialBold);
    for (int i = 1; i <= 6; ++i) {
        const int column = (i - 1) / 3, line = (i - 1) % 3;
        Label4[i] = ui::make<QLabel>(legend, QStringLiteral("Label4(%1)").arg(i), {1200 + 2640 * column, 60 + 330 * line, 2580, 255},
                                     QString(), arial);
        // Labels stay hidden until LoadDepartmentLegend gives them a department.
        Label4[i]->setVisible(false);
    }

    cmdCancel = ui::make<QPushButton>(this, "cmdCancel", {6480, 5640, 1020, 480}, QStringLiteral("&Clear"), arial, ui::Enter::NeverPresses);
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {7560, 5640, 1020, 480}, QStringLiteral("&Save"), arial, ui::Enter::NeverPresses);
    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {8640, 5640, 1020, 480}, QStringLiteral("Save/&Print"), arial, ui::Enter::NeverPresses);
    // The close button keeps a margin from the window's edge, as the others keep from each other.
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {9720, 5640, 300, 480}, QString(), ui::Enter::NeverPresses);
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    txtHospNum = ui::make<QLineEdit>(this, "txtHospNum", {60, 6900, 1200, 315});
    txtIdnum = ui::make<QLineEdit>(this, "txtIdnum", {1320, 6900, 1200, 315});
    ui::outOfReach({txtHospNum, txtIdnum});   // hidden boxes the walk-in list fills

    ui::connect(chkSenior, &QCheckBox::clicked, this, &frmAssessment::chkSenior_Click);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmAssessment::cmdSearch_Click);
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmAssessment::cmdDoctor_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmAssessment::cmdCancel_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmAssessment::cmdClose_Click);
    // Closing the window any other way goes through the same confirmation as the close button.
    ui::closeOnlyThrough(this, [this] { cmdClose_Click(); });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmAssessment::cmdSave_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmAssessment::cmdPrint_Click);
    // What is pasted or dropped is upper-cased as typed keys are.
    ui::keepKeyRule(txtSname, ui::keys::upper, nullptr, {});
    ui::onKeyPress(txtSname, [this](QKeyEvent* e) {
        const QString typed = e->text();
        // Returning false leaves the key to the box itself: nothing printable was typed, or the
        // name is locked after a walk-in patient was chosen.
        if (typed.isEmpty() || txtSname->isReadOnly())
            return false;
        // Enter is mapped to 13, and other keys to their first character's code. Control
        // characters below 32, other than Enter, are left to the box.
        const int key = ui::isEnter(e) ? 13 : typed.at(0).unicode();
        if (key != 13 && key < 32)
            return false;
        txtSname_KeyPress(key);
        return true;
    });
    ui::onEnter(txtDoctorID, [this] { txtDoctorID_Enter(); });
    // Enter in the doctor's name box moves to the grid only once the examinations are enabled.
    ui::onEnter(txtDoctor, [this] {
        if (fraExams->isEnabled())
            grdTable->setFocus();
    });

    // The grid's entry box, placed at the same left and top as grdTable and handed to the grid
    // editor.
    txtEntry = ui::make<QLineEdit>(fraExams, "txtEntry", {120, 690, 1000, 255}, QString(), arial);
    OlderGridHooks hooks;
    hooks.isPackageCode = [this](const QString& text) { return IsPackageCode(m_program, text); };
    hooks.loadPackage = [this](const QString& text) { LoadAssessPackage(m_program, text); };
    // Any key the grid did not end early makes the window savable and clearable again.
    hooks.afterKey = [this] {
        cmdPrint->setEnabled(true);
        cmdSave->setEnabled(true);
        cmdCancel->setEnabled(true);
    };
    // Senior pricing needs both the checked box and the hospital's setting; either one off gives
    // the normal price.
    hooks.seniorPrice = [this] { return chkSenior->isChecked() && program::hospital(m_program).SeniorGetsIpdPrice; };
    hooks.admissionNumber = [this] { return txtIdnum->text(); };
    hooks.hospitalNumber = [this] { return txtHospNum->text(); };
    m_grid = std::make_unique<OlderEntryGrid>(program, grdTable, txtEntry, txtGross, OlderGridSettings::Assessment(),
                                              std::move(hooks), this);
    m_grid->editor().closeButtons = {cmdClose};

    // Form_Load runs last because its InitEntryGrid goes through m_grid, which must already exist.
    Form_Load();
}

void frmAssessment::setUnloader(std::function<void()> unloader)
{
    // The caller's unloader is wrapped so the entry line count and package load count are reset
    // before it runs. An empty unloader is allowed and only the reset happens.
    ui::FixedDialog::setUnloader([this, unloader = std::move(unloader)] {
        program::state<program::CashSession>(m_program).EntryLineCount = 0;
        program::state<PackageSelection>(m_program).PackageLoadCount = 0;
        if (unloader)
            unloader();
    });
}

void frmAssessment::Form_Load()
{
    // The current patient, as the banner shows it: the patient list's highlighted row may be
    // another one (a row the keyboard moved to, or a search made since).
    const program::CurrentPatient& patient = program::currentPatient(m_program);
    txtSname->setText(patient.Name);
    txtIdnum->setText(patient.IdNum);
    txtHospNum->setText(patient.HospNum);
    chkSenior->setChecked(CheckSeniorCitizen(program::connection(m_program), txtHospNum->text()));
    // Any kind other than "I" selects Out Patient; for example, "O" or "W" both give index 1.
    const int type = patient.Kind == QLatin1String("I") ? 0 : 1;
    optType[type]->setChecked(true);
    // setChecked does not emit clicked, so optType_Click is called directly to store the type.
    optType_Click(type);
    // With a patient from the list, every key in the name box first opens the doctor list (see
    // txtSname_KeyPress).
    PatientFromList = true;
    // The patient type stays locked until Clear.
    fraPatientType->setEnabled(false);
    LoadDepartmentLegend();
    InitEntryGrid();
    fraExams->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
}

void frmAssessment::optType_Click(int index)
{
    // Index 0, 1 and 2 give "I", "O" and "W", stored as the selected patient's type.
    static const char* kinds[] = {"I", "O", "W"};
    program::state<SelectedPatient>(m_program).PatientType = QString::fromLatin1(kinds[index]);
}

void frmAssessment::chkSenior_Click()
{
    // Lines priced under the old senior setting are dropped. New lines read the box again through
    // the seniorPrice hook.
    InitEntryGrid();
    // The lines are gone, and their total with them.
    txtGross->clear();
}

void frmAssessment::LoadDepartmentLegend()
{
    const QList<QPair<QString, QString>> departments = ActiveDepartments(program::connection(m_program));
    // Six labels: more active departments than that are not listed.
    for (int i = 1; i <= 6 && i <= departments.size(); ++i) {
        // Each label shows the pair's first and second parts joined by a hyphen, so a pair (A, B)
        // shows "A-B".
        Label4[i]->setText(departments.at(i - 1).first + QStringLiteral("-") + departments.at(i - 1).second);
        Label4[i]->setVisible(true);
    }
}

void frmAssessment::LoadFirstDepartmentLegend()
{
    const QList<QPair<QString, QString>> departments = ActiveDepartments(program::connection(m_program));
    // With no active department, label 1 keeps whatever it showed.
    if (departments.isEmpty())
        return;
    Label4[1]->setText(departments.first().first + QStringLiteral("-") + departments.first().second);
    Label4[1]->setVisible(true);
}

void frmAssessment::InitEntryGrid()
{
    m_grid->InitEntryGrid();
}

int frmAssessment::UpperKeyToGrid(int keyAscii)
{
    // Returns the upper-cased key; Enter also sends the focus to the grid.
    keyAscii = components::KeyPress::upperCased(keyAscii);
    if (keyAscii == 13)
        grdTable->setFocus();
    return keyAscii;
}

void frmAssessment::txtSname_KeyPress(int keyAscii)
{
    // Enter becomes empty text, and any other key becomes its character upper-cased.
    const QString typed = keyAscii == 13 ? QString() : QString(QChar(keyAscii)).toUpper();
    // For a patient from the list, any key, Enter included, opens the doctor list first, and only
    // then is a typed character added to the name.
    if (PatientFromList) {
        cmdDoctor_Click();
        if (!typed.isEmpty())
            txtSname->insert(typed);
    } else if (keyAscii == 13) {
        cmdSearch_Click();
    } else {
        txtSname->insert(typed);
    }
    // Enter leaves the name box only when the grid can take the focus.
    if (keyAscii == 13 && grdTable->isEnabled())
        grdTable->setFocus();
}

void frmAssessment::cmdSearch_Click()
{
    // The typed name is stored in the cash session before the walk-in list opens.
    program::state<program::CashSession>(m_program).WalkInSearchName = txtSname->text();
    ShowCashWalkIn(m_program);
    // Back from the list, the user goes on in the grid (where it takes lines).
    m_grid->editor().FocusBox();
}

void frmAssessment::CashPatientChosen(const CashPatient& patient)
{
    // Choosing a patient unlocks the examinations and makes the name read-only, so the name box's
    // key handler no longer intercepts keys.
    fraExams->setEnabled(true);
    txtSname->setText(patient.Name);
    txtSname->setReadOnly(true);
    txtHospNum->setText(patient.HospNum);
    txtIdnum->setText(patient.IdNum);
    txtRoomid->setText(patient.RoomID);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    // The box is only ever turned on here, so a check left from before stays for a non-senior
    // patient. Setting it this way does not emit clicked, so the grid is not cleared.
    if (patient.Senior)
        chkSenior->setChecked(true);
    program::state<SelectedPatient>(m_program).RoomClassID = patient.RoomClassID;
}

void frmAssessment::cmdDoctor_Click()
{
    components::clsCodeSearch& search = *program::components(m_program).codeSearch;
    const QString text = txtDoctor->text().isEmpty() ? QString() : txtDoctor->text();
    // When the listing returns a doctor, the code and "DR. Last,First Middle" are shown.
    if (search.SearchListing(text, 1)) {
        const auto& d = search.DoctorRecord;
        m_doctor->show(d.ResultCode, QStringLiteral("DR. ") + d.LastName + QStringLiteral(",") + d.FirstName + QStringLiteral(" ") + d.MiddleName);
    }
    // The examinations are enabled even when the list is left without a choice.
    fraExams->setEnabled(true);
    // Back from the list, the user goes on in the grid.
    m_grid->editor().FocusBox();
}

void frmAssessment::txtDoctorID_Enter()
{
    // Code "0" stands for a doctor typed by hand: the name box is opened for typing, and no search
    // is made.
    if (txtDoctorID->text() == QLatin1String("0")) {
        txtDoctor->setEnabled(true);
        txtDoctor->setFocus();
        return;
    }
    components::clsCodeSearch& search = *program::components(m_program).codeSearch;
    search.SearchMode = true;
    // With no match, nothing is shown and the focus stays in the code box.
    if (!search.SearchListing(txtDoctorID->text(), 1))
        return;
    const auto& d = search.DoctorRecord;
    // This path shows "DR. First Last", unlike the list button's "Last,First Middle".
    m_doctor->show(d.ResultCode, QStringLiteral("DR. ") + d.FirstName + QStringLiteral(" ") + d.LastName);
    ui::focusNext(txtDoctorID, {{txtDoctorID}, {cmdDoctor}, {txtDoctor}, {grdTable}});
    // The grid is told its box arrived from elsewhere, so automatic columns of the current line
    // are passed over.
    m_grid->SkipAutoColumns();
}

void frmAssessment::cmdCancel_Click()
{
    // Resets the window for a patient typed by hand: with PatientFromList false, Enter in the name
    // box runs the walk-in search.
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    txtSname->setReadOnly(false);
    fraExams->setEnabled(false);
    txtSname->setText(QString());
    txtGross->clear();
    txtSname->setFocus();
    InitEntryGrid();
    fraPatientType->setEnabled(true);
    PatientFromList = false;
}

void frmAssessment::cmdClose_Click()
{
    // The window unloads only on OK; Cancel leaves everything as it was.
    if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                             QStringLiteral("Assessment Entry"))
        == ui::Answer::Ok)
        unload();
}

OlderAssessment frmAssessment::draft() const
{
    OlderAssessment a;
    a.PatientName = txtSname->text();
    a.HospNum = txtHospNum->text();
    a.IdNum = txtIdnum->text();
    a.DoctorCode = txtDoctorID->text();
    a.DoctorName = txtDoctor->text();
    // Row 0 is the heading row. Each later row becomes one line from columns 1 to 6, then the
    // package columns 11 to 13, then 7 and 9.
    for (int row = 1; row < grdTable->Rows(); ++row) {
        auto cell = [&](int col) { return grdTable->TextMatrix(row, col); };
        a.Lines << OlderAssessmentLine{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(11), cell(12), cell(13), cell(7), cell(9)};
    }
    return a;
}

bool frmAssessment::saveChecked(QString& number)
{
    // What is typed and not entered, in the grid's box or the doctor's code box, is taken first.
    if (!m_grid->editor().TakeOpenEntry() || !m_doctor->take())
        return false;
    const OlderAssessment a = draft();
    // The doctor check runs before the save check, and the first refusal found is the only one
    // shown.
    for (const Refusal& r : {DoctorRefusal(a), SaveRefusal(a)}) {
        if (r.refused()) {
            // A refusal whose title is exactly "MEssage" gets the information icon; any other gets
            // the exclamation icon.
            const bool doctor = r.title == QLatin1String("MEssage");
            program::box(m_program).show(r.text, doctor ? ui::Icon::Information : ui::Icon::Exclamation, ui::Buttons::Ok, r.title);
            // The box goes to the cell to mend.
            if (r.row > 0) {
                m_grid->editor().setCell(r.row, r.column);
                m_grid->editor().ShowEntryBox();
            } else {
                // The keys go back to the box over the current cell, not to the button clicked.
                m_grid->editor().FocusBox();
            }
            return false;
        }
    }
    // On a failure nothing is kept: the number and every line go back; the lines stay for another try.
    return ui::runSave(program::box(m_program), program::connection(m_program), [&] {
        ui::WaitCursor hourglass;
        // number is set only when SaveHemoAssessment returns; the caller receives it through the
        // reference.
        number = SaveHemoAssessment(m_program, a);
    }, {QString(), ui::Icon::Critical, QStringLiteral("Assessment")});
}

void frmAssessment::cmdSave_Click()
{
    QString number;
    if (!saveChecked(number))
        return;
    // The name is emptied before the window unloads after a successful save.
    txtSname->setText(QString());
    unload();
}

void frmAssessment::cmdPrint_Click()
{
    QString number;
    if (!saveChecked(number))
        return;
    // The slip is printed from a fresh draft of the window's contents and the number the save
    // returned.
    PrintHemoAssessmentSlip(m_program, draft(), number);
    txtSname->setText(QString());
    unload();
}

} // namespace cash
