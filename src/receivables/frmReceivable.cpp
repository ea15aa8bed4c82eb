/*
 * Builds the older receivable entry window control by control, then wraps grdTable, txtEntry and
 * txtGross in a cash::OlderEntryGrid whose hooks read the senior flag and the patient's numbers
 * from this window when called. Work starts in the last-name box: Enter opens the patient search,
 * the chosen account is checked for closure, the grid is enabled and the patient header loaded.
 * Save and Save/Print both go through SaveReceivableCharges, which takes the open entry, checks
 * the rows and posts them under a slip in one runSave; the window unloads only after a save.
 * m_grid must exist before Form_Load, which initialises it.
 */
#include "receivables/frmReceivable.h"
#include "cash/ItemLookups.h"
#include "cash/rules/CashPatients.h"
#include "platform/program/ChartValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "receivables/frmARPatients.h"
#include "receivables/ReceivableProgram.h"
#include "receivables/rules/ReceivableAccount.h"
#include "receivables/rules/ReceivableSave.h"
#include "receivables/frmListReceivable.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace receivables {

frmReceivable::frmReceivable(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Receivable Entry"));
    setFixedSizeTw(13845, 6510);
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    const QFont arialTitle = ui::font(QStringLiteral("Arial"), 14.25);

    Shape2 = ui::make<QFrame>(this, "Shape2", {0, 0, 13845, 600});
    Shape2->setAutoFillBackground(true);
    Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { background: #445b91; }"));
    Label1[0] = ui::make<QLabel>(Shape2, "Label1(0)", {240, 120, 6000, 390}, QStringLiteral("Post Receivable Charges "), arialTitle);
    Label1[0]->setStyleSheet(QStringLiteral("color: #ffffff;"));

    fraType = ui::make<QGroupBox>(this, "fraType", {120, 690, 2400, 735}, QString(), arial);
    optType[0] = ui::make<QRadioButton>(fraType, "optType(0)", {120, 150, 2100, 255}, QStringLiteral("Out Patient"), arial);
    optType[1] = ui::make<QRadioButton>(fraType, "optType(1)", {120, 420, 2100, 255}, QStringLiteral("In Patient"), arial);

    Label1[1] = ui::make<QLabel>(this, "Label1(1)", {2640, 720, 2400, 255}, QStringLiteral(" Last Name "), arial);
    txtSname = ui::columnBox(this, "txtSname", {2640, 990, 2400, 315}, 30, program::box(program), QStringLiteral("Last Name"), arial);
    Label1[2] = ui::make<QLabel>(this, "Label1(2)", {5160, 720, 2400, 255}, QStringLiteral(" First Name  "), arial);
    txtFname = ui::make<QLineEdit>(this, "txtFname", {5160, 990, 2400, 315}, QString(), arial);
    ui::showFromStart(txtFname);
    Label1[3] = ui::make<QLabel>(this, "Label1(3)", {7680, 720, 2160, 255}, QStringLiteral(" Middle Name "), arial);
    txtMname = ui::make<QLineEdit>(this, "txtMname", {7680, 990, 2160, 315}, QString(), arial);
    ui::showFromStart(txtMname);
    // The hospital and ID numbers are disabled display boxes, filled only by LoadPatientHeader;
    // List of Charges refuses to open while txtIDNum is empty.
    txtHospNum = ui::displayBox(this, "txtHospNum", {9960, 990, 1500, 315}, arial);
    txtHospNum->setEnabled(false);
    txtIDNum = ui::displayBox(this, "txtIDNum", {11580, 990, 1500, 315}, arial);
    txtIDNum->setEnabled(false);
    txtRoomClassID = ui::make<QLineEdit>(this, "txtRoomClassID", {9960, 600, 600, 315});
    txtRoomClassID->setEnabled(false);
    txtRoomClassID->setVisible(false);
    // Hidden and disabled, yet read: frmListReceivable's patient() takes the room from this box.
    txtRoom = ui::make<QLineEdit>(this, "txtRoom", {10680, 600, 900, 315});
    txtRoom->setEnabled(false);
    txtRoom->setVisible(false);

    fmeGrid = ui::make<QGroupBox>(this, "fmeGrid", {120, 1500, 10080, 4140}, QString(), arial);
    grdTable = ui::make<ui::FlexGrid>(fmeGrid, "grdTable", {120, 180, 9840, 3300}, QString(), arial);
    // The floating entry box the grid editor types through, placed over the grid's first cell
    // until a cell is entered.
    txtEntry = ui::make<QLineEdit>(fmeGrid, "txtEntry", {120, 180, 1000, 255}, QString(), arial);
    fmSenior = ui::make<QLabel>(fmeGrid, "fmSenior", {120, 3660, 2000, 315}, QStringLiteral("Senior Citizen"),
                                ui::font(QStringLiteral("Arial"), 9.75, true));
    // Shown by LoadPatientHeader only when the chosen patient is found to be a senior citizen.
    fmSenior->setVisible(false);
    ui::make<QLabel>(fmeGrid, "lblGross", {5760, 3660, 1560, 315}, QStringLiteral("Gross Amount:"),
                     ui::font(QStringLiteral("Arial"), 9.75, true));
    txtGross = ui::make<QLineEdit>(fmeGrid, "txtGross", {7380, 3600, 2580, 405}, QStringLiteral("0.00"),
                                   ui::font(QStringLiteral("Courier New"), 12));
    ui::showFromStart(txtGross);
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setStyleSheet(QStringLiteral("color: #0000ff;"));

    fraDepartments = ui::make<QGroupBox>(this, "fraDepartments", {120, 5700, 6000, 700}, QStringLiteral("Department Codes"), arial);
    // Only the first two labels have a design caption. LoadDepartmentLabels overwrites labels 0 to
    // 3, so label 4 keeps its empty caption.
    const char* designCaptions[] = {"AP - Apparatus", "OX - Oxygen", "", "", ""};
    for (int i = 0; i < 5; ++i)
        lblDept[i] = ui::make<QLabel>(fraDepartments, QStringLiteral("lblDept(%1)").arg(i), {120 + 1150 * i, 300, 1100, 255},
                                      QString::fromLatin1(designCaptions[i]), arial);
    // The department frame is filled but never shown here.
    fraDepartments->setVisible(false);

    Label1[4] = ui::make<QLabel>(this, "Label1(4)", {10320, 1500, 3400, 390}, QStringLiteral("Revenue Codes"),
                                 ui::font(QStringLiteral("Arial"), 14.25, true));
    Label1[4]->setStyleSheet(QStringLiteral("color: #445b91;"));
    grdRevenue = ui::make<ui::FlexGrid>(this, "grdRevenue", {10320, 1920, 3405, 3720}, QString(), arial);
    grdRevenue->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdListCharges = ui::make<QPushButton>(this, "cmdListCharges", {120, 5820, 1800, 480}, QStringLiteral("List of Charges"), arial, ui::Enter::NeverPresses);
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {8520, 5820, 1140, 480}, QStringLiteral("&Save"), arial, ui::Enter::NeverPresses);
    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {9720, 5820, 1140, 480}, QStringLiteral("Save/&Print"), arial, ui::Enter::NeverPresses);
    cmdDelete = ui::make<QPushButton>(this, "cmdDelete", {10920, 5820, 1140, 480}, QStringLiteral("&Delete"), arial, ui::Enter::NeverPresses);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {12120, 5820, 600, 480}, QString(), ui::Enter::NeverPresses);
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui::tabStops({{optType[0], optType[1]}, {txtSname}, {grdTable}, {cmdListCharges}, {cmdSave}, {cmdPrint}, {cmdDelete}, {cmdClose}});

    ui::connect(cmdListCharges, &QPushButton::clicked, this, &frmReceivable::cmdListCharges_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmReceivable::cmdSave_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmReceivable::cmdPrint_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReceivable::cmdClose_Click);
    // Enter is passed as 13 and any other key with text as its first character's code, so the
    // patient kind is noted on every typed key. A key with no text (an arrow, a shift) goes to the
    // box untouched. Only Enter is consumed: the handler returns true for it alone.
    ui::onKeyPress(txtSname, [this](QKeyEvent* e) {
        const QString typed = e->text();
        const bool enter = ui::isEnter(e);
        if (typed.isEmpty() && !enter)
            return false;
        txtSname_KeyPress(enter ? 13 : typed.at(0).unicode());
        // Every other key reaches the box as typed.
        return enter;
    });

    cash::OlderGridHooks hooks;
    // A senior citizen's supplies take the in-patient price here whatever the hospital's senior
    // switch says (the switch is the assessment window's).
    hooks.seniorPrice = [this] { return m_senior; };
    // Both numbers are read from the boxes when the grid asks, so they follow the patient loaded
    // after construction.
    hooks.admissionNumber = [this] { return txtIDNum->text(); };
    hooks.hospitalNumber = [this] { return txtHospNum->text(); };
    // The window owns the grid through m_grid; the hooks above capture this, which outlives it.
    m_grid = std::make_unique<cash::OlderEntryGrid>(program, grdTable, txtEntry, txtGross,
                                                    cash::OlderGridSettings::Receivable(), std::move(hooks), this);
    m_grid->editor().closeButtons = {cmdClose};
    // Delete goes straight to the editor, which works on its own current row.
    ui::connect(cmdDelete, &QPushButton::clicked, this, [this] { m_grid->editor().DeleteEntryRow(); });

    // Runs last, once m_grid exists, since its first step initialises the grid.
    Form_Load();
}

frmReceivable::~frmReceivable() = default;

void frmReceivable::Form_Load()
{
    // 1.
    m_grid->InitEntryGrid();
    // 2, 3.
    InitRevenueList();
    LoadDepartmentList();
    // 4. The editor's growth starts unarmed.
    // 5.
    LoadDepartmentLabels();
    // The grid frame stays disabled until txtSname_KeyPress takes a patient; Out Patient is the
    // kind preselected.
    fmeGrid->setEnabled(false);
    optType[0]->setChecked(true);
}

void frmReceivable::InitRevenueList()
{
    grdRevenue->setCols(2);
    // Only column 0 gets a header; column 1 is left blank.
    grdRevenue->setTextMatrix(0, 0, QStringLiteral("Code"));
    grdRevenue->setColWidthTw(0, 500);
    grdRevenue->setColWidthTw(1, 2500);
}

void frmReceivable::LoadDepartmentList()
{
    const QList<QPair<QString, QString>> departments = DepartmentList(program::connection(m_program));
    // With no departments nothing below the header row is written.
    if (departments.isEmpty())
        return;
    // One row per department plus the header: 12 departments give 13 rows, filled from row 1.
    grdRevenue->setRows(int(departments.size()) + 1);
    int row = 1;
    for (const auto& [code, name] : departments) {
        // The code is shown with a trailing dash, as "AP -", next to the name in column 1.
        grdRevenue->setTextMatrix(row, 0, code + QStringLiteral(" -"));
        grdRevenue->setTextMatrix(row, 1, name);
        ++row;
    }
}

void frmReceivable::LoadDepartmentLabels()
{
    // Four labels take a department; the fifth keeps its design caption.
    int i = 0;
    for (const QString& label : DepartmentLabels(program::connection(m_program))) {
        // Stops after labels 0 to 3: a fifth department is dropped; fewer than four leave the rest
        // with their design captions.
        if (i > 3)
            break;
        lblDept[i++]->setText(label);
    }
}

void frmReceivable::txtSname_KeyPress(int keyAscii)
{
    // 1. The patient kind of the moment of the key.
    ChosenPatientType = optType[0]->isChecked() ? QStringLiteral("O") : QStringLiteral("I");
    // 2.
    if (keyAscii != 13)
        return;
    // 3.
    frmARPatients search(m_program, txtSname->text(), ChosenPatientType);
    ui::named(search);
    // Modal, so the dialog's Valid and IdNum are read only after it closes, while the stack object
    // still lives.
    program::host(m_program).showModal(&search);
    // Closed without a choice: nothing to check, nothing changes.
    if (!search.Valid)
        return;
    // 4.
    const AccountCheck check = IsAccountClosed(program::connection(m_program), search.IdNum);
    // An account that cannot be read is not taken: the error text is shown as it came, without
    // title or icon.
    if (check.state == AccountCheck::Unreadable) {
        program::box(m_program).show(check.error, ui::Icon::None, ui::Buttons::Ok, QString());
        return;
    }
    // A closed account is refused and the earlier patient, if any, stays in place.
    if (check.state == AccountCheck::Closed) {
        program::box(m_program).show(QStringLiteral("Patient`s account has already been closed.\nIf you have charges to make, pls. notify the "
                                            "Credit/Collections for further instructions."),
                             ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // 5. Rows typed for an earlier patient do not carry over.
    if (!ChosenIdNum.isEmpty())
        emptyGrid();
    // Set before LoadPatientHeader, which looks the patient up by it.
    ChosenIdNum = search.IdNum;
    // The frame is enabled first: a widget inside a disabled frame cannot take the focus given
    // below.
    fmeGrid->setEnabled(true);
    m_grid->editor().EnterCell();
    txtEntry->setVisible(true);
    txtEntry->setEnabled(true);
    txtEntry->setFocus();
    LoadPatientHeader();
}

void frmReceivable::emptyGrid()
{
    grdTable->clearCells();
    m_grid->InitEntryGrid();
    txtGross->setText(QStringLiteral("0.00"));
}

void frmReceivable::LoadPatientHeader()
{
    // The header lookup follows the kind option as it stands, true meaning out-patient.
    const bool outPatient = optType[0]->isChecked();
    // When no header comes back the boxes keep what they held, and the senior check below still
    // runs on whatever txtHospNum shows.
    if (const std::optional<PatientHeader> h = receivables::LoadPatientHeader(program::connection(m_program), outPatient, ChosenIdNum)) {
        txtFname->setText(h->FirstName);
        txtSname->setText(h->LastName);
        txtMname->setText(h->MiddleName);
        txtIDNum->setText(h->IdNum);
        txtHospNum->setText(h->HospNum);
        txtRoomClassID->setText(h->RoomClassID);
        // The room class and room also go to shared program state; batch() reads the room back
        // from ChartValues, not from txtRoom.
        program::state<SelectedPatient>(m_program).RoomClassID = h->RoomClassID;
        program::state<program::ChartValues>(m_program).RoomID = h->RoomID;
        txtRoom->setText(h->RoomID);
    }
    // m_senior feeds the grid's seniorPrice hook, so prices entered afterwards follow it.
    m_senior = cash::CheckSeniorCitizen(program::connection(m_program), txtHospNum->text().trimmed());
    fmSenior->setVisible(m_senior);
}

bool frmReceivable::QualifiedRow(int row) const
{
    return m_grid->editor().QualifiedRow(row);
}

bool frmReceivable::Check_Code(const QString& code) const
{
    return m_grid->editor().Check_Code(code);
}

QString frmReceivable::NewChargeSlip()
{
    return receivables::NewChargeSlip(program::sharedConnection(m_program), program::codes(m_program).SlipSuffix);
}

ReceivableBatch frmReceivable::batch()
{
    ReceivableBatch b;
    // The patient kind is the one noted at the last key in the name box, and the room comes from
    // shared state.
    b.Patient = {txtIDNum->text(), txtHospNum->text(), ChosenPatientType,
                 program::state<program::ChartValues>(m_program).RoomID};
    // Every row from 1 to the last is sent, blank ones too, for CheckReceivableRows to judge;
    // columns 1 to 6 and 10 are read, 7 to 9 are not.
    for (int row = 1; row < grdTable->Rows(); ++row) {
        auto cell = [&](int col) { return grdTable->TextMatrix(row, col); };
        b.Lines << ReceivableLine{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(10)};
    }
    return b;
}

bool frmReceivable::SaveReceivableCharges(QString& slip)
{
    // What is typed in the grid's box and not entered is entered first, or the save is refused.
    if (!m_grid->editor().TakeOpenEntry())
        return false;
    const ReceivableBatch b = batch();
    const RowRefusal refusal = CheckReceivableRows(b.Lines);
    if (refusal.refused()) {
        // A zero-amount refusal is shown with no icon, any other as information.
        program::box(m_program).show(refusal.text, refusal.zeroAmount ? ui::Icon::None : ui::Icon::Information, ui::Buttons::Ok, QString());
        // The entry box goes to the row's cell to mend.
        if (refusal.row > 0) {
            // Only a refusal naming a row (above 0) moves the entry box; one with row 0 just shows
            // its message.
            m_grid->editor().setCell(refusal.row, refusal.column);
            m_grid->editor().EnterCell();
        }
        return false;
    }
    // On a failure nothing is kept: the number and every row go back; the rows stay for another try.
    db::Connection& c = program::sharedConnection(m_program);
    if (!ui::runSave(program::box(m_program), c, [&] {
            // The wait cursor lasts only while the save runs inside the lambda.
            ui::WaitCursor hourglass;
            slip = receivables::SaveReceivableCharges(m_program, b);
        }, {QStringLiteral("The receivable charges were not saved: "), ui::Icon::Critical, QStringLiteral("Message")}))
        return false;
    // Set only after a successful save; Save/Print puts this slip in its message and on the print.
    ReceivableSlip = slip;
    return true;
}

void frmReceivable::cmdSave_Click()
{
    QString slip;
    if (!SaveReceivableCharges(slip))
        return;
    program::box(m_program).show(QStringLiteral("Record Saved!"), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
    txtSname->setText(QString());
    unload();
}

void frmReceivable::cmdPrint_Click()
{
    QString slip;
    if (!SaveReceivableCharges(slip))
        return;
    // The charges are posted under the slip: a slip that cannot be printed is told, and the window
    // closes all the same, so that nobody posts the same lines again under another slip.
    reporting::printAfterSave(m_program,
                              {QStringLiteral("The receivable charges were saved under slip %1").arg(ReceivableSlip),
                               QStringLiteral("the slip"), QString(), QStringLiteral("Message")},
                              [&] { PrintReceivableSlip(m_program, batch(), ReceivableSlip); });
    // Cleared after the print attempt whatever its outcome; the batch printed is read again from
    // the grid, which still holds the saved rows.
    txtSname->setText(QString());
    unload();
}

void frmReceivable::cmdClose_Click()
{
    unload();
}

void frmReceivable::cmdListCharges_Click()
{
    // txtIDNum is filled only once a patient has been taken, so this stops the list before any
    // search.
    if (txtIDNum->text().isEmpty()) {
        program::box(m_program).show(QStringLiteral("No Patient Found."), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("Message Alert"));
        return;
    }
    // The list reads this window's boxes through the reference; the modal show keeps this window
    // alive meanwhile.
    frmListReceivable list(m_program, *this);
    ui::named(list);
    program::host(m_program).showModal(&list);
    // Back from the list, the user goes on in the grid.
    m_grid->editor().FocusBox();
}

} // namespace receivables
