/*
 * Builds the cash module's pick-list dialogs from a CashPickListDesign, plus the two designs that
 * use it. The base constructor lays out the banner, search row, list and buttons from the design's
 * sizes and wires their keys. It then resets the results and formats an empty list. Enter in the
 * search box calls SearchEnter, which by default runs FillList: the design's statement for the
 * chosen kind and the trimmed text fills the grid from row 1. Select sets Valid and ResultCode
 * from column 1 of the current row, and Close clears Valid; both unload, and the caller reads the
 * results afterwards. frmCashPatients adds a patient type that finds out-patients and in-patients
 * by number instead of listing them.
 */
#include "cash/frmCashPickList.h"
#include "cash/rules/PickLists.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/frmWalkIn.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace cash {

// The dialog's parent is the main widget. The design is moved in and kept, because the later
// layout, filling and selecting all read it.
frmCashPickList::frmCashPickList(Program& program, CashPickListDesign design)
    : ui::FixedDialog(program::mainWidget(program)), m_program(program), m_design(std::move(design))
{
    setWindowTitle(m_design.caption);
    setFixedSizeTw(m_design.width, m_design.height);
    const QFont arial9 = ui::font(QStringLiteral("Arial"), 9);
    lblBanner = ui::make<QLabel>(this, "lblBanner", {0, 0, m_design.width, 330}, m_design.banner,
                                 ui::font(QStringLiteral("Arial"), 9.75, true, true));
    lblBanner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBanner->setAutoFillBackground(true);
    lblBanner->setStyleSheet(QStringLiteral("background: #000080; color: #e0ffff;"));

    fraSearch = ui::make<QFrame>(this, "fraSearch", {45, 360, m_design.width - 150, 600});
    fraSearch->setFrameShape(QFrame::StyledPanel);
    ui::make<QLabel>(fraSearch, "", {180, 210, 800, 240}, QStringLiteral("Search"), arial9);
    cmbSearch = ui::make<QComboBox>(fraSearch, "cmbSearch", {990, 180, 1590, 315});
    txtSearch = ui::make<QLineEdit>(fraSearch, "txtSearch", {2610, 180, 4200, 330});

    // The list's frame ends above the buttons, however low the window is.
    const int buttonsTop = m_design.height - 945;
    const int listHeight = qMin(5445, buttonsTop - 15 - 990);
    fraList = ui::make<QGroupBox>(this, "fraList", {45, 990, m_design.width - 150, listHeight}, QStringLiteral("Patient List"),
                                  ui::font(QStringLiteral("Arial"), 9, false, true));
    grdTable = ui::make<ui::FlexGrid>(fraList, "grdTable", {135, 270, m_design.width - 420, listHeight - 445}, QString(),
                                      ui::font(QStringLiteral("Arial"), 8.25));

    // Select and Close are right-aligned, 2640 and 1320 twips from the right edge. Enter never
    // presses them, so Enter stays with the search box and the list.
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {m_design.width - 2640, buttonsTop, 1230, 500},
                                      QStringLiteral("&Select"), arial9, ui::Enter::NeverPresses);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {m_design.width - 1320, buttonsTop, 1230, 500},
                                     m_design.closeCaptioned ? QStringLiteral("&Close") : QString(), arial9,
                                     ui::Enter::NeverPresses);
    if (!m_design.closeCaptioned)
        cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Esc presses Close, which clears Valid.
    setCancelButton(cmdClose);

    // Neither design in this file sets typedAsIs, so both take the searchListKeys path, where the
    // search box and the list share keys.
    if (m_design.typedAsIs) {
        ui::onEnter(txtSearch, [this] { SearchEnter(); });
        ui::onDoubleClick(grdTable, [this] { cmdSelect_Click(); });
    } else {
        ui::searchListKeys(txtSearch, grdTable, cmdSelect, [this] { SearchEnter(); }, [this] { cmdSelect_Click(); });
    }
    // The lambdas call the virtual methods only after construction, so frmCashPatients'
    // SearchEnter and cmdSelect_Click overrides are the ones that handle these events.
    ui::connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCashPickList::cmdClose_Click);

    // Load.
    ResultCode.clear();
    Valid = false;
    // Index 0 of the kinds is selected first; FillList sends that index as the kind "0".
    cmbSearch->addItems(m_design.kinds);
    cmbSearch->setCurrentIndex(0);
    // FormatList is called from the base constructor, so C++ runs this class's version here even
    // when a derived class overrides it.
    FormatList();
}

// Resets the grid to a header row and one empty row, with one column per design width. Select
// stays disabled until a search returns rows.
void frmCashPickList::FormatList()
{
    grdTable->clearCells();
    grdTable->setRows(2);
    grdTable->setCols(int(m_design.widths.size()));
    for (int c = 0; c < m_design.widths.size(); ++c) {
        grdTable->setColWidthTw(c, m_design.widths.at(c));
        // headers.value gives an empty header to any column past the end of the header list.
        grdTable->setTextMatrix(0, c, m_design.headers.value(c));
    }
    cmdSelect->setEnabled(false);
}

void frmCashPickList::FillList()
{
    ui::WaitCursor hourglass;
    // The kind is the combo index as text, so the first kind is "0" and the second is "1".
    const QString kind = QString::number(cmbSearch->currentIndex());
    const QString text = txtSearch->text().trimmed();
    const QList<QStringList> rows =
        pickListRows(program::connection(m_program), m_design.statement(kind, text), m_design.fields, m_design.dateField);
    FormatList();
    // When the search finds nothing, the list stays freshly formatted and Select stays disabled.
    if (rows.isEmpty())
        return;
    grdTable->setRedraw(false);
    int row = 1;
    // Row 1 already exists from FormatList, so the first record reuses it and each later record
    // adds one row. Field f goes to column f + 1, and column 0 is never written. In the cancel
    // list, for example, RequestNum goes to column 1, which has width 0, and TransDate goes to
    // column 5.
    for (const QStringList& texts : rows) {
        if (row == grdTable->Rows())
            grdTable->setRows(row + 1);
        for (int f = 0; f < m_design.fields.size(); ++f) {
            if (!m_design.fields.at(f).isEmpty())
                grdTable->setTextMatrix(row, f + 1, texts.at(f));
        }
        ++row;
    }
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

void frmCashPickList::cmdSelect_Click()
{
    Valid = true;
    // The result is column 1 of the current row: the hidden RequestNum in the cancel list and the
    // HospNum shown under "Adm #" in the cash-patient list.
    ResultCode = grdTable->TextMatrix(grdTable->Row(), 1);
    unload();
}

void frmCashPickList::cmdClose_Click()
{
    // Close leaves ResultCode as it was, so callers must check Valid before reading it.
    Valid = false;
    unload();
}

// ---- the request list ----------------------------------------------------------------------

CashPickListDesign frmCancelList::design()
{
    CashPickListDesign d;
    d.caption = QStringLiteral("Search Request to Cancel");
    d.banner = QStringLiteral("Cancellation List    ");
    d.width = 9120;
    d.height = 7395;
    d.kinds = {QStringLiteral("Patient"), QStringLiteral("Charge Slip #")};
    d.statement = [](const QString& kind, const QString& text) { return StoredProcs::SqlCancelList(kind, text); };
    // Column 1 has width 0, so the request number is stored in the row but never seen.
    d.widths = {200, 0, 1250, 3000, 3000, 1000};
    d.headers = {QString(), QString(), QStringLiteral("Charge Slip"), QStringLiteral("Patient"), QStringLiteral("Exam"),
                 QStringLiteral("Date")};
    d.fields = {QStringLiteral("RequestNum"), QStringLiteral("RefNum"), QStringLiteral("Patient"), QStringLiteral("Exam"),
                QStringLiteral("TransDate")};
    d.dateField = QStringLiteral("TransDate");
    return d;
}

frmCancelList::frmCancelList(Program& program) : frmCashPickList(program, design())
{
    setObjectName(QStringLiteral("frmCancelList"));
}

// ---- the cash-patient list -------------------------------------------------------------------

CashPickListDesign frmCashPatients::design()
{
    CashPickListDesign d;
    d.caption = QStringLiteral("Search Cash Patients");
    d.banner = QStringLiteral("Cash Patients    ");
    d.width = 9225;
    d.height = 7395;
    d.kinds = {QStringLiteral("Last Name"), QStringLiteral("Cash Patient #")};
    d.statement = [](const QString& kind, const QString& text) { return StoredProcs::SqlWalkIn(kind, text); };
    d.widths = {200, 1000, 2500, 2500, 2500};
    d.headers = {QString(), QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                 QStringLiteral("Middle Name")};
    d.fields = {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")};
    // Only this design captions Close "&Close"; the cancel list shows the close picture instead.
    d.closeCaptioned = true;
    return d;
}

frmCashPatients::frmCashPatients(Program& program, const QString& patientRecord) : frmCashPickList(program, design())
{
    setObjectName(QStringLiteral("frmCashPatients"));
    const QFont arial9 = ui::font(QStringLiteral("Arial"), 9);
    // The search row is shared with the kind of patient and the record label above the list.
    cmbPatientType = ui::make<QComboBox>(fraSearch, "cmbPatientType", {6900, 180, 1950, 315});
    lblPatient = ui::make<QLabel>(fraList, "lblPatient", {135, 5130, 5000, 240}, QStringLiteral("Search record of "), arial9);
    // Add sits at the same top as Select and Close, at the window's left edge.
    cmdAdd = ui::make<QPushButton>(this, "cmdAdd", {45, m_design.height - 945, 1600, 500}, QStringLiteral("&Add Patient"), arial9);
    cmdAdd->setAutoDefault(false);
    ui::tabOrder({cmbPatientType, cmbSearch, txtSearch, grdTable, cmdSelect, cmdClose, cmdAdd});

    ui::connect(cmbPatientType, &QComboBox::currentIndexChanged, this, &frmCashPatients::patientTypeChanged);
    // W, O and I, in either case, pick walk-in, out-patient or in-patient and move the focus to
    // the search box, and so does Enter. Any other key returns false and is left to the combo box.
    ui::onKeyPress(cmbPatientType, [this](QKeyEvent* e) {
        const QString key = e->text().toUpper();
        const int index = key == QLatin1String("W") ? 0 : key == QLatin1String("O") ? 1 : key == QLatin1String("I") ? 2 : -1;
        if (index >= 0) {
            cmbPatientType->setCurrentIndex(index);
            txtSearch->setFocus();
            return true;
        }
        if (ui::isEnter(e)) {
            txtSearch->setFocus();
            return true;
        }
        return false;
    });
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmCashPatients::cmdAdd_Click);

    // Load.
    if (!patientRecord.isEmpty())
        lblPatient->setText(patientRecord);
    cmbPatientType->addItems({QStringLiteral("WALK-IN"), QStringLiteral("OUTPATIENT"), QStringLiteral("INPATIENT")});
    cmbPatientType->setCurrentIndex(0);
    // Add is enabled only while WALK-IN (index 0) is chosen.
    patientTypeChanged();
}

void frmCashPatients::showEvent(QShowEvent* event)
try {
    frmCashPickList::showEvent(event);
    cmbPatientType->setFocus();
} catch (...) {
    ui::handlerFailed();
}

void frmCashPatients::patientTypeChanged()
{
    cmdAdd->setEnabled(cmbPatientType->currentIndex() == 0);
}

void frmCashPatients::cmdAdd_Click()
{
    // Walk-in entry opens modally; the list is not searched again afterwards.
    patients::frmWalkIn entry(m_program);
    program::host(m_program).showModal(&entry);
}

void frmCashPatients::SearchEnter()
{
    // A walk-in search lists the matches. An out-patient or in-patient search validates the typed
    // number and, once it is accepted, selects at once with the found ID number. A refused number
    // returns without selecting.
    switch (cmbPatientType->currentIndex()) {
    case 1: {
        auto& outpatients = program::state<patients::clsOutpatientSearch>(m_program);
        // The out-patient search is attached to the program before it validates anything.
        outpatients.attach(m_program);
        QString text = txtSearch->text();
        if (!outpatients.ValidatePatient(text))
            return;
        m_foundNumber = outpatients.IDNumber;
        break;
    }
    case 2: {
        components::clsPatientSearch* search = program::components(m_program).patientSearch.get();
        QString text = txtSearch->text();
        if (!search || !search->ValidateAdmission(text))
            return;
        m_foundNumber = search->Admission().IDNumber;
        break;
    }
    default:
        FillList();
        return;
    }
    // ResultCode is set before selecting; for out-patients and in-patients, cmdSelect_Click keeps
    // this value rather than reading the grid.
    ResultCode = m_foundNumber;
    cmdSelect_Click();
}

void frmCashPatients::cmdSelect_Click()
{
    const int kind = cmbPatientType->currentIndex();
    // An out-patient or in-patient is chosen only by a search that found a number.
    if (kind != 0 && m_foundNumber.isEmpty())
        return;
    // Index 0 becomes "C", 1 becomes "O" and 2 becomes "I".
    PatientType = kind == 0 ? QStringLiteral("C") : kind == 1 ? QStringLiteral("O") : QStringLiteral("I");
    Valid = true;
    // Only a walk-in takes its number from the list, from column 1 of the current row.
    if (kind == 0)
        ResultCode = grdTable->TextMatrix(grdTable->Row(), 1);
    unload();
}

} // namespace cash
