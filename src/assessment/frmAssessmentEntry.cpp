#include "assessment/frmAssessmentEntry.h"
#include "platform/program/DoctorBox.h"
#include "platform/program/CurrentPatient.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/frmChargeSlipNo.h"
#include "assessment/frmSpecimenEntry.h"
#include "assessment/rules/AssessmentSave.h"
#include "assessment/rules/AssessmentStatus.h"
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/CodeSearch.h"
#include "charges/rules/ChargeState.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/KeyPress.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Save.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "pricing/RateSettings.h"
#include "pricing/rules/DoctorFee.h"
#include "reporting/ReportRoutines.h"
#include "assessment/RevenuePickList.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/clsGlobal.h"
#include "platform/program/MainFrame.h"
#include "platform/program/frmSearch.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace assessment {

using ui::FloatingBoxEditor;

QString QuoteSqlText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

namespace {

// Departments whose Enter goes on to the code although they have no coded items.
const QStringList kCodedDepartments = {"LB", "XR", "CT", "US", "HS", "AU", "PA", "NU", "PT", "DA", "DZ", "MN", "UR", "HQ"};
// Departments without a catalogue search.
const QStringList kNoCatalogue = {"PH", "DA", "MN", "EM", "LM", "LC", "RS", "UR"};

// The catalogue search kind of a department (21, the other revenue items, for any other).
int catalogueKind(const QString& department)
{
    static const QHash<QString, int> kinds = {{"LB", 18}, {"PA", 25}, {"PT", 23}, {"XR", 29}, {"CT", 14},
                                              {"US", 27}, {"AU", 12}, {"NU", 20}, {"HS", 17}};
    return kinds.value(department, 21);
}

QString amountText(double value)
{
    return text::formatNumber(value, QStringLiteral("0.00"));
}

// A doctor's name as the window writes the doctor found.
QString doctorName(const QString& first, const QString& middle, const QString& last)
{
    return QStringLiteral("DR. ") + last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

} // namespace

frmAssessmentEntry::frmAssessmentEntry(Program& program) : m_program(program)
{
    setWindowTitle(QStringLiteral("Assessment Entry "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSizeTw(12975, 7275);

    lblMessageRates = ui::make<QLabel>(this, "lblMessageRates", {120, 120, 12585, 315}, QStringLiteral("Message"),
                                       ui::font("Tahoma", 14.25));
    lblMessageRates->setAlignment(Qt::AlignCenter);
    lblMessageRates->setStyleSheet(QStringLiteral("color: #000080;"));

    auto* patient = ui::make<QFrame>(this, "", {60, 720, 10185, 900});
    ui::make<QLabel>(patient, "", {120, 75, 1500, 255}, QStringLiteral("Patient Name "));
    txtSname = ui::displayBox(patient, "txtSname", {1680, 45, 5595, 315});
    ui::make<QLabel>(patient, "", {7380, 75, 1000, 255}, QStringLiteral("Hosp. Num."));
    txtHospNum = ui::displayBox(patient, "txtHospNum", {8430, 75, 1635, 285});
    ui::make<QLabel>(patient, "", {7380, 450, 1000, 255}, QStringLiteral("Adm. Num."));
    txtIdnum = ui::displayBox(patient, "txtIdnum", {8430, 450, 1635, 285});
    ui::make<QLabel>(patient, "", {120, 450, 1500, 255}, QStringLiteral("Requesting Doctor"));
    txtDoctorID = ui::columnBox(patient, "txtDoctorID", {1680, 420, 765, 315}, 10, program::box(program), QStringLiteral("Requesting Doctor"));
    cmdDoctor = ui::make<QPushButton>(patient, "cmdDoctor", {2490, 420, 315, 315}, QStringLiteral("..."));
    txtDoctor = ui::columnBox(patient, "txtDoctor", {2850, 420, 4425, 315}, 100, program::box(program), QStringLiteral("Doctor's Name"));

    auto* total = ui::make<QFrame>(this, "", {10320, 720, 2535, 1300});
    ui::make<QLabel>(total, "", {160, 200, 1000, 255}, QStringLiteral("Total "));
    txtGross = ui::displayBox(total, "txtGross", {160, 480, 2175, 705}, ui::font("Verdana", 12, true));
    txtGross->setAlignment(Qt::AlignCenter);

    fraExams = ui::make<QGroupBox>(this, "fraExams", {60, 1680, 10185, 4185}, QStringLiteral("Examinations"));
    fraExams->setEnabled(false);
    grdTable = ui::make<ui::FlexGrid>(fraExams, "grdTable", {120, 240, 9960, 3630});
    grdTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    txtEntry = ui::make<QLineEdit>(fraExams, "txtEntry", {120, 240, 1000, 255}, QString(), ui::font("Verdana", 8.25));
    txtEntry->setFrame(false);
    txtEntry->setStyleSheet(QStringLiteral("background-color: #00FFFF;"));
    txtEntry->hide();

    grdRevenue = ui::make<ui::FlexGrid>(this, "grdRevenue", {6240, 1080, 3495, 4695});
    grdRevenue->hide();

    cmdPackage = ui::make<QPushButton>(this, "cmdPackage", {10320, 2160, 2535, 735}, QStringLiteral("View Packages"));
    cmdSavePrint = ui::make<QPushButton>(this, "cmdSavePrint", {10320, 2880, 2535, 735}, QStringLiteral("Save/Print"));
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {10320, 3600, 2535, 735}, QStringLiteral("&Save"));
    cmdDelete = ui::make<QPushButton>(this, "cmdDelete", {10320, 4320, 2535, 735}, QStringLiteral("&Delete"));
    cmdExit = ui::make<QPushButton>(this, "cmdExit", {10320, 5040, 2535, 735}, QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdPackage, cmdSavePrint, cmdSave, cmdDelete})
        b->setEnabled(false);

    auto* remarks = ui::make<QGroupBox>(this, "", {120, 5880, 10095, 735}, QStringLiteral("Remarks"));
    txtRemarks = ui::columnBox(remarks, "txtRemarks", {120, 270, 9855, 285}, kRemarksLength, program::box(m_program),
                               QStringLiteral("Remarks"));
    lblRevenuecodes = ui::make<QLabel>(this, "lblRevenuecodes", {10320, 6105, 2565, 525},
                                       QStringLiteral("Click for help Revenue Codes"), ui::font("Verdana", 9.75, true));
    lblRevenuecodes->setAlignment(Qt::AlignCenter);
    lblRevenuecodes->setWordWrap(true);
    lblRevenuecodes->setFrameShape(QFrame::Box);
    lblRevenuecodes->setStyleSheet(QStringLiteral("color: #000040;"));
    lblRevenuecodes->setMouseTracking(true);
    ui::make<QLabel>(this, "", {120, 6720, 8000, 255},
                     QStringLiteral("Press Enter to see all the Departments under column Dept.Code."));
    // Below the window's lower edge: the user never sees it; the stat checks tick it.
    chkStat = ui::make<QCheckBox>(this, "chkStat", {360, 8040, 1000, 255}, QStringLiteral("Stat"));
    ui::outOfReach({chkStat});
    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtEntry, cmdPackage, cmdSavePrint, cmdSave, cmdDelete,
                  cmdExit, txtRemarks});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    ui::connect(Timer1, &QTimer::timeout, this, &frmAssessmentEntry::Timer1_Timer);

    m_editor = std::make_unique<FloatingBoxEditor>(grdTable, txtEntry, program::box(m_program), AssessmentGridSettings(), this);
    m_editor->totalBox = txtGross;
    m_editor->saveButton = cmdSave;
    m_editor->closeButtons = {cmdExit};
    m_editor->onBoxFocus = [this](int column) { SkipAutoColumns(column); };
    m_editor->onEnter = [this](int column) {
        switch (column) {
        case 1: CommitDepartment(); return FloatingBoxEditor::After::End;
        case 2: CommitCode(); break;
        case 4: CommitPrice(); break;
        case 5: CommitQuantity(); break;
        case 6: CommitAmount(); break;
        case 11: CommitStat(); break;
        default: break;
        }
        return FloatingBoxEditor::After::Filter;
    };

    m_doctor = new program::DoctorBox(program, txtDoctorID, txtDoctor, QStringLiteral("Requesting Doctor"), QStringLiteral("Assessment"),
                                      &doctorName, {QStringLiteral("0")});
    txtDoctorID->installEventFilter(this);
    // What is pasted or dropped is upper-cased as typed keys are.
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtDoctorID), static_cast<QLineEdit*>(txtDoctor)})
        ui::keepKeyRule(box, [](QChar c) { return std::optional<QChar>(QChar(UpperKeyAscii(c.unicode()))); }, nullptr, {});
    txtDoctor->installEventFilter(this);
    lblRevenuecodes->installEventFilter(this);
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmAssessmentEntry::cmdDoctor_Click);
    ui::connect(chkStat, &QCheckBox::clicked, this, &frmAssessmentEntry::chkStat_Click);
    ui::connect(cmdPackage, &QPushButton::clicked, this, &frmAssessmentEntry::cmdPackage_Click);
    ui::connect(cmdSavePrint, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSavePrint_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSave_Click);
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmAssessmentEntry::DeleteEntryRow);
    ui::connect(cmdExit, &QPushButton::clicked, this, &frmAssessmentEntry::cmdExit_Click);
    ui::connect(grdRevenue, &QTableWidget::cellClicked, this, [this] { grdRevenue_Click(); });

    FormLoad();
}

frmAssessmentEntry::~frmAssessmentEntry() = default;

QString frmAssessmentEntry::cell(int row, int column) const
{
    return grdTable->TextMatrix(row, column);
}

void frmAssessmentEntry::setCell(int row, int column, const QString& text)
{
    grdTable->setTextMatrix(row, column, text);
}

QString frmAssessmentEntry::employeeCode() const
{
    const auto& user = program::session(m_program).CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

void frmAssessmentEntry::audit(const QString& text)
{
    program::clsGlobal::of(m_program).SaveAuditTrail_UserLogFile(QStringLiteral("OC"), employeeCode(), text);
}

void frmAssessmentEntry::FormLoad()
{
    if (program::mainFrame(m_program)) {
        const program::CurrentPatient& patient = program::currentPatient(m_program);
        txtSname->setText(patient.Name);
        txtIdnum->setText(patient.IdNum);
        txtHospNum->setText(patient.HospNum);
    }
    LoadDepartmentList();
    m_editor->InitEntryGrid();
    // The window loads the rate switches itself, so its prices do not depend on which screen
    // ran first.
    pricing::LoadRateSettings(m_program);
    if (program::state<pricing::RateSettings>(m_program).isAllowNewHemoStatRate) {
        CheckHolidayStat();
        CheckWeekendStat();
    }
    cmdPackage->setEnabled(false);
    Timer1->start();
}

void frmAssessmentEntry::LoadDepartmentList()
{
    const QList<Department> departments = ActiveDepartments(program::connection(m_program));
    grdRevenue->setCols(3);
    grdRevenue->setRows(qMax(2, int(departments.size()) + 1));
    grdRevenue->setColWidthTw(0, 0);
    grdRevenue->setColWidthTw(1, 400 * 2);
    grdRevenue->setColWidthTw(2, 2500);
    int r = 1;
    for (const Department& department : departments) {
        grdRevenue->setTextMatrix(r, 1, department.RevenueID + QStringLiteral(" -"));
        grdRevenue->setTextMatrix(r, 2, department.RevenueName);
        ++r;
    }
}

void frmAssessmentEntry::showEvent(QShowEvent* event)
try {
    FixedDialog::showEvent(event);
    FirstActivation();
} catch (...) {
    ui::handlerFailed();
}

void frmAssessmentEntry::FirstActivation()
{
    if (m_activated)
        return;
    txtDoctorID->setEnabled(true);
    txtDoctorID->setReadOnly(false);
    txtDoctorID->setFocus();
    m_activated = true;
}

// ---- Doctor boxes ---------------------------------------------------------------------------

void frmAssessmentEntry::txtDoctorID_Enter()
{
    if (txtDoctorID->text().trimmed() != QLatin1String("0"))
        cmdDoctor_Click();
    else
        txtDoctor->setFocus();
}

void frmAssessmentEntry::cmdDoctor_Click()
{
    auto search = program::components(m_program).codeSearch;
    if (!search)
        return;
    search->SearchMode = true;
    if (!search->SearchListing(txtDoctorID->text(), 1)) {
        // The list left without a doctor: the keyboard goes back to the box, not to the button.
        m_editor->FocusBox();
        return;
    }
    const auto& d = search->DoctorRecord;
    m_doctor->show(d.ResultCode, doctorName(d.FirstName, d.MiddleName, d.LastName));
    fraExams->setEnabled(true);
    txtDoctor_Enter();
    for (QPushButton* b : {cmdPackage, cmdSavePrint, cmdSave, cmdDelete})
        b->setEnabled(true);
}

void frmAssessmentEntry::txtDoctor_Enter()
{
    fraExams->setEnabled(true);
    if (grdTable->isVisible())
        grdTable->setFocus();
    m_editor->EnterCell();
    m_editor->FocusBox();
}

bool frmAssessmentEntry::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == lblRevenuecodes) {
        if (event->type() == QEvent::MouseButtonRelease)
            lblRevenuecodes_Click();
        else if (event->type() == QEvent::Enter)
            lblRevenuecodes->setStyleSheet(QStringLiteral("color: #FF0000;"));
        else if (event->type() == QEvent::Leave)
            lblRevenuecodes->setStyleSheet(QStringLiteral("color: #000080;"));
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != txtDoctorID && watched != txtDoctor))
        return FixedDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = static_cast<QLineEdit*>(watched);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == txtDoctorID)
            txtDoctorID_Enter();
        else
            txtDoctor_Enter();
        return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32) {
        const int upper = UpperKeyAscii(text.at(0).unicode());
        if (upper != text.at(0).unicode()) {
            box->insert(QString(QChar(upper)));
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

void frmAssessmentEntry::chkStat_Click()
{
    // The lines are priced again as the grid shows them: what is typed and not entered is
    // entered first; refused, the click is undone.
    if (!m_editor->TakeOpenEntry()) {
        chkStat->setChecked(!chkStat->isChecked());
        return;
    }
    if (cell(1, 2).isEmpty())
        return;
    if (!ApplyStatMarkup()) {
        // The lines keep their amounts, and the box what they were priced by.
        const QSignalBlocker quiet(chkStat);
        chkStat->setChecked(!chkStat->isChecked());
    }
    ComputeGrandTotal();
}

bool frmAssessmentEntry::takeLoadedPackage(int firstLoaded, int rowsBefore, const QStringList& rowOneBefore, const QString& packageCode)
{
    // Every line the picker put is read through its cells' readers before any is taken: a
    // package goes in whole or not at all.
    const int quantityColumn = m_editor->settings().quantityColumn, amountColumn = m_editor->settings().amountColumn;
    QStringList causes;
    for (int r = qMax(1, firstLoaded); r < grdTable->Rows(); ++r) {
        if (cell(r, 1).trimmed().isEmpty())
            continue;
        const QString lineName = (cell(r, 2).trimmed() + QLatin1Char(' ') + cell(r, 3).trimmed()).trimmed();
        causes << charges::PackageLineRefusals(lineName, cell(r, 1), charges::PackageLineNumber{cell(r, quantityColumn), m_editor->numberField(quantityColumn)},
                                      charges::PackageLineNumber{cell(r, amountColumn), m_editor->numberField(amountColumn)});
    }
    if (causes.isEmpty())
        return m_editor->TakePutNumbers(firstLoaded, {quantityColumn, amountColumn});
    // The package's own rows go; a row 1 it filled is as it was again, its row number included.
    grdTable->setRows(qMax(2, rowsBefore));
    for (int c = 0; c < rowOneBefore.size() && c < grdTable->Cols(); ++c)
        setCell(1, c, rowOneBefore.at(c));
    if (!rowOneBefore.isEmpty())
        grdTable->setRowData(1, QVariant());
    program::box(m_program).show(charges::PackageRefusedMessage(packageCode, causes), ui::Icon::Exclamation, ui::Buttons::Ok,
                                 QStringLiteral("Notification"));
    return false;
}

void frmAssessmentEntry::cmdPackage_Click()
{
    // The picker fills row 1 while it has no department, else it adds rows after the last. The
    // quantities and amounts it puts there pass the number reader as typed ones do (the unit
    // price it shows is the amount over the quantity).
    const bool rowOneEmpty = cell(1, 1).trimmed().isEmpty();
    QStringList rowOneBefore;
    for (int c = 0; rowOneEmpty && c < grdTable->Cols(); ++c)
        rowOneBefore << cell(1, c);
    const int rowsBefore = grdTable->Rows();
    const int firstLoaded = rowOneEmpty ? 1 : rowsBefore;
    QString& chosenCode = program::state<PackageSelection>(m_program).ChosenPackageCode;
    const QString earlierCode = chosenCode;
    // A package line put on row 1 is the package's whole: nothing left on the row before (a stat
    // mark, a specimen) stays beside it. Row 1 shows again what it showed when no line comes.
    for (int c = 1; rowOneEmpty && c < grdTable->Cols(); ++c)
        setCell(1, c, QString());
    program::handoffs().openAssessmentPackagePicker(m_program, *grdTable);
    for (int c = 1; rowOneEmpty && cell(1, 1).trimmed().isEmpty() && c < rowOneBefore.size() && c < grdTable->Cols(); ++c)
        setCell(1, c, rowOneBefore.at(c));
    if (!takeLoadedPackage(firstLoaded, rowsBefore, rowOneBefore, chosenCode)) {
        chosenCode = earlierCode;
        ComputeGrandTotal();
        m_editor->LineSetByProgram();
        m_editor->EnterCell();
        // The picker left: the keyboard goes back to the box, not to the button.
        m_editor->FocusBox();
        return;
    }
    // The lines the picker added are the package's own.
    const QString chosen = chosenCode.trimmed();
    bool added = false;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if ((r >= rowsBefore || (r == 1 && rowOneEmpty)) && !chosen.isEmpty() && cell(r, 10).trimmed() == chosen
            && !cell(r, 1).trimmed().isEmpty()) {
            setCell(r, kPackageLineColumn, chosen);
            added = true;
        }
    }
    fraExams->setEnabled(true);
    ComputeGrandTotal();
    // An empty line follows the package, and the entry goes on there: a new line never types
    // over a package's line.
    if (added) {
        grdTable->setRows(grdTable->Rows() + 1);
        m_editor->setCell(grdTable->Rows() - 1, 1);
    }
    m_editor->LineSetByProgram();
    m_editor->EnterCell();
    m_editor->FocusBox();
}

void frmAssessmentEntry::lblRevenuecodes_Click()
{
    grdRevenue->show();
    grdRevenue->raise();
}

void frmAssessmentEntry::grdRevenue_Click()
{
    grdRevenue->hide();
}

void frmAssessmentEntry::cmdExit_Click()
{
    close();
}

void frmAssessmentEntry::close()
{
    Timer1->stop();
    program::state<PackageSelection>(m_program).ChosenPackageCode.clear();
    unload();
}

void frmAssessmentEntry::closeEvent(QCloseEvent* event)
try {
    event->accept();
    close();
} catch (...) {
    ui::handlerFailed();
}

// ---- The grid's commits ---------------------------------------------------------------------
// The line under the box is the editor's: a commit reads what the box holds, looks it up or
// prices it, and hands the editor the cells it found (SetLine), or refuses (RefuseEntry), which
// puts back every cell of the line and the total. No commit writes a cell of that line itself.

clsRevenueCode::PickList frmAssessmentEntry::revenuePickList()
{
    return RevenueCodesPickList(m_program);
}

std::optional<charges::StoredPackageLine> frmAssessmentEntry::storedPackageLine(int row) const
{
    return charges::StoredPackageLine::carriedBy(grdTable->RowData(row), cell(row, 1), cell(row, 2));
}

QString frmAssessmentEntry::shownBeforeEntry(int row, int column) const
{
    return m_editor->shownBeforeEntry(row, column);
}

bool frmAssessmentEntry::keepsPackageLine(int row, int column)
{
    if (shownBeforeEntry(row, kPackageLineColumn).isEmpty())
        return false;
    // Compared with what the line showed before this entry: a refused value typed over the cell
    // and then the line's own one again keeps the line.
    return txtEntry->text().trimmed().compare(shownBeforeEntry(row, column).trimmed(), Qt::CaseInsensitive) == 0;
}

bool frmAssessmentEntry::keepsOwnCode(int row)
{
    const QString code = shownBeforeEntry(row, 2).trimmed();
    return !code.isEmpty() && !shownBeforeEntry(row, 3).trimmed().isEmpty()
           && txtEntry->text().trimmed().compare(code, Qt::CaseInsensitive) == 0;
}

QList<std::pair<int, QString>> frmAssessmentEntry::departmentCells() const
{
    return {{1, m_revenue.RevenueID()},
            {3, m_revenue.Revenue()},
            {7, m_revenue.WithItems()},
            {8, QStringLiteral("N")},
            {9, m_revenue.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N")},
            {10, m_revenue.LocationID()}};
}

void frmAssessmentEntry::CommitDepartment()
{
    const int row = m_editor->row();
    // A package's line passed with Enter keeps its item's name and its package: on to the code.
    if (keepsPackageLine(row, 1)) {
        m_editor->setCell(row, 2);
        m_editor->EnterCell();
        return;
    }
    m_editor->setSKIP(6, true);
    // The department the line showed before this entry: a line given another one begins anew.
    const QString earlier = shownBeforeEntry(row, 1).trimmed();
    const bool packageLine = !shownBeforeEntry(row, kPackageLineColumn).isEmpty();
    const clsRevenueCode::Outcome outcome = m_revenue.ValidateRevenue(program::connection(m_program), txtEntry->text(), revenuePickList());
    if (outcome != clsRevenueCode::Outcome::Found) {
        // Refused, or the list left without a choice: the line shows again what it showed (a
        // package's line stays the package's).
        m_editor->RefuseEntry(outcome == clsRevenueCode::Outcome::NotFound ? QStringLiteral("Item does not exists.") : QString());
        return;
    }
    const QString code = m_revenue.RevenueID();
    const bool another = earlier.isEmpty() ? packageLine : earlier.compare(code.trimmed(), Qt::CaseInsensitive) != 0;
    if (another) {
        // Another department: the item, its price, quantity and amount (and its stat mark,
        // specimen and package) of the earlier one go, and the total with them.
        QList<std::pair<int, QString>> cells = departmentCells();
        for (int c : {2, 4, 5, 6, 11, 12, kPackageLineColumn})
            cells.append({c, QString()});
        m_editor->SetLine(cells);
    } else if (earlier.isEmpty()) {
        m_editor->SetLine(departmentCells());
    }
    // The line's own department again (typed, or chosen from the list) keeps the line whole: its
    // item, its name, its numbers and its package.
    int next = 2;
    // An amount-only department: no code is entered, the amount is typed.
    if (!(packageLine && !another) && !HasItems(m_revenue.WithItems()) && !m_revenue.SearchInventory()
        && code != QLatin1String("MD") && !kCodedDepartments.contains(code)) {
        m_editor->setSKIP(6, false);
        next = 6;
    }
    m_editor->setCell(row, next);
    m_editor->EnterCell();
}

bool frmAssessmentEntry::FillDepartment(const QString& code)
{
    if (m_revenue.ValidateRevenue(program::connection(m_program), code, revenuePickList()) != clsRevenueCode::Outcome::Found)
        return false;
    m_editor->SetLine({{1, m_revenue.RevenueID()}, {3, m_revenue.Revenue()}, {10, m_revenue.LocationID()}});
    return true;
}

void frmAssessmentEntry::CommitCode()
{
    const int row = m_editor->row();
    const QString typed = txtEntry->text();
    const QString department = cell(row, 1);
    const bool packageLine = keepsPackageLine(row, 2);
    // The line's own code entered again keeps the line whole: a doctor's line goes on to its fee,
    // shown for the user to confirm or change, any other to its next cell.
    if (!packageLine && department == QLatin1String("MD") && keepsOwnCode(row)) {
        m_editor->LeaveCell();
        MoveToFeeCell();
        m_editor->ShowEntryBox();
        return;
    }
    if (packageLine || keepsOwnCode(row)) {
        m_editor->HideEntryBox();
        m_editor->MoveNextCell();
        m_editor->EnterCell();
        return;
    }
    if (department == QLatin1String("MD")) {
        const std::optional<QList<std::pair<int, QString>>> fee = LookupDoctorFee(typed);
        if (!fee) {
            m_editor->RefuseEntry(QStringLiteral("Invalid Code"), ui::Icon::None);
            return;
        }
        // The fee and the amount the line showed are its doctor's: the same doctor found again
        // keeps them; another doctor's line shows none until its own fee is entered (Save names
        // the line till then).
        QString doctor;
        for (const auto& [column, text] : *fee)
            if (column == 2)
                doctor = text.trimmed();
        const QString before = shownBeforeEntry(row, 2).trimmed();
        const bool sameDoctor = !before.isEmpty() && before.compare(doctor, Qt::CaseInsensitive) == 0;
        QList<std::pair<int, QString>> cells;
        for (const auto& found : *fee)
            if (!sameDoctor || found.first == 2 || found.first == 3)
                cells.append(found);
        if (!sameDoctor)
            cells.append({6, QString()});
        cells.append({kPackageLineColumn, QString()});
        m_editor->SetLine(cells);
        m_editor->LeaveCell();
        MoveToFeeCell();
        m_editor->ShowEntryBox();
        return;
    }
    // A package's line given another item is looked up in its department's own stock location
    // (column 10 of a package's line holds its package) and takes its department's own columns;
    // the item found, the line is entered by hand from now on.
    const bool fromPackage = !cell(row, kPackageLineColumn).isEmpty();
    QList<std::pair<int, QString>> cells;
    QString location = cell(row, 10);
    if (fromPackage
        && m_revenue.ValidateRevenue(program::connection(m_program), department, revenuePickList()) == clsRevenueCode::Outcome::Found) {
        cells = departmentCells();
        location = m_revenue.LocationID();
    }
    bool told = false;
    const std::optional<QList<std::pair<int, QString>>> found = LookupItem(typed, row, department, location, told);
    if (!found) {
        // Nothing found (a list left without a choice, a code no item has), or refused: said, and
        // the line shows again what it showed; what was typed stays in the box alone.
        m_editor->RefuseEntry(told ? QString() : QStringLiteral("Code Not Exists!"), ui::Icon::None);
        return;
    }
    cells.append(*found);
    cells.append({kPackageLineColumn, QString()});
    // The line found shows no amount of an earlier entry: it is priced when its quantity is
    // entered.
    if (!cell(row, 6).isEmpty())
        cells.append({6, QString()});
    m_editor->SetLine(cells);
    m_editor->HideEntryBox();
    m_editor->MoveNextCell();
    m_editor->EnterCell();
}

std::optional<QList<std::pair<int, QString>>> frmAssessmentEntry::LookupDoctorFee(const QString& code)
{
    const std::optional<pricing::DoctorFeeLine> fee = pricing::SearchDoctorFee(program::components(m_program).codeSearch, code);
    if (!fee)
        return std::nullopt;
    return QList<std::pair<int, QString>>{{2, fee->code}, {3, fee->description}, {4, QString()}, {5, QStringLiteral("1")}};
}

void frmAssessmentEntry::MoveToFeeCell()
{
    m_editor->setCell(m_editor->row(), 4);
    m_editor->setSKIP(4, false);
}

void frmAssessmentEntry::CommitPrice()
{
    const int row = m_editor->row();
    const std::optional<double> typed = m_editor->ReadNumber(4, txtEntry->text());
    if (!typed)
        return;
    const double price = *typed;
    const QString quantity = cell(row, 5);
    // A stat line (the whole assessment stat, or the line marked "Y") is priced by the mark-up
    // at its new price, as its quantity is: it never shows the plain amount beside its mark.
    const QString mark = cell(row, 11).trimmed();
    if (cell(row, 1) != QLatin1String("MD") && cell(row, kPackageLineColumn).isEmpty() && !quantity.isEmpty()
        && (chkStat->isChecked() || mark == QLatin1String("Y") || mark == QLatin1String("y"))) {
        if (!priceLines(row, {{4, text::priceText(price, text::PriceOrigin::Read)}})) {
            m_editor->RefuseEntry(QString());
            return;
        }
        m_editor->MoveOn();
        return;
    }
    const double count = quantity.isEmpty() ? 1.0 : text::leadingValue(quantity);
    // A package's line keeps the package's amount while it shows the quantity and price stored.
    const double amount = cell(row, kPackageLineColumn).isEmpty()
                              ? count * price
                              : charges::PackageLineAmount(count, price, storedPackageLine(row));
    if (const QString refusal = text::computedAmountRefusal(amount, row); !refusal.isEmpty()) {
        m_editor->RefuseEntry(refusal);
        return;
    }
    m_editor->SetLine({{4, text::priceText(price, text::PriceOrigin::Read)}, {6, amountText(amount)}});
    m_editor->MoveOn();
}

void frmAssessmentEntry::CommitQuantity()
{
    const int row = m_editor->row();
    // Read whole by the number reader, typed or pasted alike: a text that is not one quantity is
    // refused in its words, naming the row; an empty box or 0 is no quantity.
    const std::optional<double> read = m_editor->ReadNumber(5, txtEntry->text());
    if (!read)
        return;
    const double quantity = *read;
    if (quantity <= 0) {
        m_editor->RefuseEntry(QStringLiteral("Invalid Quantity.."), ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    if (text::leadingValue(cell(row, 4)) <= 0) {
        m_editor->RefuseEntry(QStringLiteral("Unable to proceed with Zero(0) amount Please Contact EDP for further instruction."),
                              ui::Icon::Question, ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    if (const QString refusal = text::computedAmountRefusal(quantity * text::leadingValue(cell(row, 4)), row); !refusal.isEmpty()) {
        m_editor->RefuseEntry(refusal);
        return;
    }
    // Only a quantity above the stock is refused; the line keeps the quantity it showed.
    if (charges::StockSwitchOn(m_program) && Check_LocationID(cell(row, 1).trimmed())) {
        if (const std::optional<double> onHand = charges::StockShortOf(m_program, cell(row, 2), CurrentLocationID(), quantity)) {
            m_editor->RefuseEntry(charges::AboveStockRefusal(*onHand), ui::Icon::Information);
            return;
        }
    }
    m_editor->setSKIP(11, false);
    m_editor->setSKIP(4, !pricing::IsNonFixedRateItem(m_program, cell(row, 1), cell(row, 2)));
    if (!priceLines(row, {{5, text::plainNumber(quantity)}})) {
        m_editor->RefuseEntry(QString());
        return;
    }
    m_editor->MoveOn();
}

void frmAssessmentEntry::CommitAmount()
{
    const std::optional<double> amount = m_editor->ReadNumber(6, txtEntry->text());
    if (!amount)
        return;
    m_editor->SetLine({{6, amountText(*amount)}});
    m_editor->MoveOn();
}

void frmAssessmentEntry::CommitStat()
{
    if (!priceLines(m_editor->row(), {{11, txtEntry->text()}})) {
        m_editor->RefuseEntry(QString());
        return;
    }
    m_editor->MoveOn();
}

void frmAssessmentEntry::SkipAutoColumns(int column)
{
    const int row = m_editor->row();
    if (column == 4) {
        if (pricing::IsNonFixedRateItem(m_program, cell(row, 1), cell(row, 2))) {
            m_editor->setSKIP(4, false);
            return;
        }
        m_editor->setSKIP(4, true);
        if (cell(row, 8) == QLatin1String("N"))
            m_editor->MoveOn();
    } else if (column == 6) {
        if (HasItems(cell(row, 7)))
            m_editor->MoveOn();
    }
}

void frmAssessmentEntry::ComputeGrandTotal()
{
    m_editor->ComputeGrandTotal();
}

void frmAssessmentEntry::DeleteEntryRow()
{
    m_editor->DeleteEntryRow();
}

// ---- Line pricing ---------------------------------------------------------------------------

QString frmAssessmentEntry::CurrentLocationID() const
{
    return program::state<charges::StockLocation>(m_program).CurrentLocationID;
}

bool frmAssessmentEntry::Check_LocationID(const QString& departmentCode)
{
    return charges::Check_LocationID(m_program, departmentCode);
}

void frmAssessmentEntry::GetStockOnHand(const QString& itemId, const QString& locationId)
{
    ItemOnHand = charges::GetStockOnHand(program::connection(m_program), itemId, locationId);
}

std::optional<QList<std::pair<int, QString>>> frmAssessmentEntry::LookupItem(const QString& typed, int row, const QString& department,
                                                                            const QString& location, bool& told)
{
    InventoryItemAccepted = false;
    told = false;
    auto search = program::components(m_program).codeSearch;
    if (!search)
        return std::nullopt;
    search->SearchMode = true;
    search->OtherSectionID = department;
    QList<std::pair<int, QString>> cells;

    // The catalogue of the department.
    bool found = false;
    QString code, name;
    double price = 0;
    // A catalogue price is shown as the catalogue holds it; one raised by a mark-up is rounded to
    // the cent, and the line's amount is computed from that.
    text::PriceOrigin origin = text::PriceOrigin::Read;
    bool zeroPrice = false;
    if (!kNoCatalogue.contains(department)) {
        const int kind = catalogueKind(department);
        if (search->SearchListing(typed, kind)) {
            found = true;
            const pricing::RateSettings& rates = program::state<pricing::RateSettings>(m_program);
            bool markUp = rates.isAllowNewHemoStatRate;
            if (kind == 21) {
                code = search->OtherRevenueRecord.ResultCode;
                name = search->OtherRevenueRecord.OtherRevenue;
                price = text::leadingValue(search->OtherRevenueRecord.RateA);
                markUp = rates.isAssesmentMarkUp;
            } else {
                const components::clsCodeSearch::Exam& exam = search->examRecord(kind);
                code = exam.ResultCode;
                name = exam.ExamName;
                price = text::leadingValue(exam.RateA);
            }
            zeroPrice = price == 0;
            program::state<pricing::MarkupInput>(m_program).MarkupBasePrice = price;
            if (markUp) {
                price = pricing::ComputeMarkupPrice(m_program);
                if (price != program::state<pricing::MarkupInput>(m_program).MarkupBasePrice)
                    origin = text::PriceOrigin::Computed;
            }
        }
    }

    // The inventory, for a department with a stock location.
    if (Check_LocationID(department)) {
        charges::StockLocation& stock = program::state<charges::StockLocation>(m_program);
        stock.CurrentLocationID = location;
        auto list = program::components(m_program).listDrugs;
        auto drug = program::components(m_program).drug;
        const QString listed = list ? list->ShowList(typed, false, stock.CurrentLocationID) : typed;
        if (!drug || !drug->SearchDrug(listed, stock.CurrentLocationID)) {
            program::box(m_program).show(QStringLiteral("Code Not Exists!"), ui::Icon::None);
            told = true;
        } else {
            const QString itemCode = drug->DrugCode;
            if (charges::StockSwitchOn(m_program)) {
                GetStockOnHand(itemCode, stock.CurrentLocationID);
                if (ItemOnHand <= 0) {
                    program::box(m_program).show(drug->DrugName
                                                     + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                                                 ui::Icon::Information);
                    told = true;
                    return std::nullopt;
                }
            }
            if (m_editor->Check_Code(itemCode)) {
                program::box(m_program).show(QStringLiteral("Can't charge the same Medicine/Supply !"), ui::Icon::None);
                told = true;
            } else {
                // The item's price passes the number reader as a typed one would.
                const text::NumberReading selling =
                    text::readNumber(drug->Invent.SellingPriceOut, m_editor->numberField(row, 4), text::rowPlace(row));
                if (!selling.taken()) {
                    program::box(m_program).show(selling.refusal, ui::Icon::Exclamation);
                    told = true;
                    return std::nullopt;
                }
                cells = {{2, itemCode}, {3, drug->DrugName}, {4, selling.shown}, {5, QStringLiteral("1")}, {7, stock.CurrentLocationID}};
                InventoryItemAccepted = true;
            }
        }
    }

    if (!found)
        return InventoryItemAccepted ? std::optional(cells) : std::nullopt;
    if (m_editor->IsDuplicateItem(row, department, code)) {
        if (!told)
            program::box(m_program).show(QStringLiteral("Exam already selected."), ui::Icon::Exclamation, ui::Buttons::Ok,
                                         QStringLiteral("Assessment"));
        told = true;
        InventoryItemAccepted = false;
        return std::nullopt;
    }
    cells.append({{2, code},
                  {3, name},
                  {4, text::priceText(price, origin)},
                  {8, zeroPrice ? QStringLiteral("Y") : QStringLiteral("N")},
                  {5, QStringLiteral("1")}});

    if (department == QLatin1String("LB") && program::state<pricing::RateSettings>(m_program).IsAllowOPDShowLabSpecimen) {
        frmSpecimenEntry& picker = program::window<frmSpecimenEntry>(m_program);
        picker.setItemID(code);
        picker.LoadData();
        if (picker.Morethan1())
            program::host(m_program).showModal(&picker);
        cells.append({12, program::state<SpecimenChoice>(m_program).SpecimenID});
    }
    return cells;
}

bool frmAssessmentEntry::LookupSupplyItem(QString code)
{
    const int row = m_editor->row();
    const QString location = cell(row, 10);
    auto drug = program::components(m_program).drug;
    if (!text::isNumeric(code)) {
        auto list = program::components(m_program).listDrugs;
        if (list) {
            list->DrugsORCSR = false;
            code = list->ShowList(code, false, location);
        }
    }
    if (!drug || !drug->SearchDrug(code, location))
        return false;
    const QString price = program::state<SelectedPatient>(m_program).PatientType == QLatin1String("O") ? drug->Invent.SellingPriceOut
                                                                                              : drug->Invent.SellingPriceIn;
    if (!m_editor->IsItemUnique(cell(row, 1), drug->DrugCode, row)) {
        program::box(m_program).show(QStringLiteral("Supply already selected."), ui::Icon::Exclamation, ui::Buttons::Ok,
                             QStringLiteral("Assessment"));
        setCell(row, m_editor->column(), QString());
        m_editor->ShowEntryBox();
        return false;
    }
    const double value = text::leadingValue(price);
    setCell(row, 2, drug->DrugCode);
    setCell(row, 3, drug->DrugName);
    setCell(row, 4, text::priceText(value, text::PriceOrigin::Read));
    setCell(row, 8, value == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    return true;
}

// ---- Stat mark-up, stat days, ticker --------------------------------------------------------

QList<AssessmentLine> frmAssessmentEntry::lines() const
{
    QList<AssessmentLine> result;
    for (int r = 1; r < grdTable->Rows(); ++r)
        result << AssessmentLine{cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5), cell(r, 6), cell(r, 11), cell(r, 12),
                                 cell(r, kPackageLineColumn), cell(r, 9), storedPackageLine(r), cell(r, 7)};
    return result;
}

bool frmAssessmentEntry::ApplyStatMarkup()
{
    return priceLines(0, {});
}

bool frmAssessmentEntry::priceLines(int row, const QList<std::pair<int, QString>>& pending)
{
    const bool ticked = chkStat->isChecked();
    // The lines as the grid shows them (the stat box's click has taken what was typed), the line
    // under the box with what its commit gives it.
    QList<AssessmentLine> all = lines();
    if (row >= 1 && row <= all.size())
        for (const auto& [c, value] : pending) {
            AssessmentLine& l = all[row - 1];
            QString* field = c == 4 ? &l.Price : c == 5 ? &l.Quantity : c == 6 ? &l.Amount : c == 11 ? &l.Stat : nullptr;
            if (field)
                *field = value;
        }
    const QString refusal = assessment::ApplyStatMarkup(
        all, ticked, LoadStatRates(program::connection(m_program)), [this] { return pricing::GetMarkupCase(m_program); },
        [this](const QString& d, const QString& c) { return pricing::GetOPDFirstRate(m_program, d, c); });
    if (!refusal.isEmpty()) {
        program::box(m_program).show(refusal, ui::Icon::Exclamation);
        return false;
    }
    for (int r = 1; r <= all.size(); ++r) {
        const bool priced = !cell(r, 2).isEmpty();
        const bool stat = priced && cell(r, 1) != QLatin1String("MD");
        if (r == row) {
            // The line under the box is set by the editor, with what its commit gave it.
            QList<std::pair<int, QString>> cells = pending;
            if (priced)
                cells.append({6, all[r - 1].Amount});
            if (stat)
                cells.append({11, all[r - 1].Stat});
            m_editor->SetLine(cells);
            continue;
        }
        if (!priced)
            continue;
        setCell(r, 6, all[r - 1].Amount);
        if (stat)
            setCell(r, 11, all[r - 1].Stat);
    }
    ComputeGrandTotal();
    return true;
}

void frmAssessmentEntry::CheckHolidayStat()
{
    if (IsHolidayStatToday(program::connection(m_program))) {
        chkStat->setChecked(true);
        chkStat_Click();
    }
}

void frmAssessmentEntry::CheckWeekendStat()
{
    if (IsWeekendStatToday(program::connection(m_program), program::hospital(m_program).ClientName)) {
        chkStat->setChecked(true);
        chkStat_Click();
    }
}

void frmAssessmentEntry::Timer1_Timer()
{
    lblMessageRates->hide();
    const pricing::RateSettings& rates = program::state<pricing::RateSettings>(m_program);
    if (!rates.isAllowNewHemoStatRate || !rates.isAssesmentMarkUp)
        return;
    // One character more per tick; the whole message for one tick, then gone for one. Under
    // another station's lock the mark-up case cannot be read: the ticker stays hidden, told once.
    QString markupCase;
    if (!m_markupRead.run(program::box(m_program), [&] { markupCase = pricing::GetMarkupCase(m_program); }))
        return;
    const QString message = TickerMessage(markupCase);
    const bool whole = lblMessageRates->text() == message;
    lblMessageRates->setText(NextTickerCaption(lblMessageRates->text(), message));
    lblMessageRates->setVisible(!whole);
}

// ---- Saving ---------------------------------------------------------------------------------

AssessmentDraft frmAssessmentEntry::draft() const
{
    AssessmentDraft d;
    d.PatientName = txtSname->text();
    d.IdNum = txtIdnum->text();
    d.HospNum = txtHospNum->text();
    d.DoctorCode = txtDoctorID->text();
    d.DoctorName = txtDoctor->text();
    d.Remarks = txtRemarks->text();
    d.EmployeeCode = employeeCode();
    d.Lines = lines();
    return d;
}

bool frmAssessmentEntry::SaveAssessment(QString& number, bool printing)
{
    const AssessmentDraft d = draft();
    const QString refusal = AssessmentRefusal(program::connection(m_program), d);
    if (!refusal.isEmpty()) {
        program::box(m_program).show(refusal, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Assessment"));
        return false;
    }
    ui::WaitCursor wait;
    pricing::LoadRateSettings(m_program);
    const bool isForBIR = program::state<pricing::RateSettings>(m_program).isForBIR;
    QString saved;
    db::Connection& c = program::connection(m_program);
    // The lines' audit lines, and Save and Print's own, are committed with the assessment.
    if (!ui::runSave(program::box(m_program), c, [&] {
            saved = SaveAssessmentLines(c, d, isForBIR);
            if (printing)
                program::clsGlobal::of(m_program).SaveAuditTrail_UserLogFile(
                    c, QStringLiteral("OC"), d.EmployeeCode, QStringLiteral("Print and Save Assessment for Patient: ") + d.PatientName);
        }, {QStringLiteral("The assessment was not saved: "), ui::Icon::Critical, QStringLiteral("Assessment")}))
        return false;
    number = saved;
    m_lastNumber = saved;
    program::state<PackageSelection>(m_program).ChosenPackageCode.clear();
    return true;
}

bool frmAssessmentEntry::noDataToSave()
{
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (!cell(r, 1).isEmpty())
            return false;
    program::box(m_program).show(QStringLiteral("Cannot continue. No Data to save !"), ui::Icon::Question, ui::Buttons::Ok,
                         QStringLiteral("Information"));
    return true;
}

bool frmAssessmentEntry::entriesTaken()
{
    return m_editor->TakeOpenEntry() && m_doctor->take();
}

void frmAssessmentEntry::cmdSave_Click()
{
    if (!entriesTaken() || noDataToSave())
        return;
    QString number;
    if (!SaveAssessment(number))
        return;
    frmChargeSlipNo& slip = program::window<frmChargeSlipNo>(m_program);
    slip.setChargeSlip(number.trimmed());
    program::host(m_program).showModal(&slip);
    close();
}

void frmAssessmentEntry::cmdSavePrint_Click()
{
    if (!entriesTaken() || noDataToSave())
        return;
    QString number;
    if (!SaveAssessment(number, true))
        return;
    // The assessment is saved: a slip that cannot be printed says under which number, so that it
    // is reprinted from the status list rather than saved again.
    const bool printed = reporting::printAfterSave(
        m_program,
        {QStringLiteral("Assessment ") + number + QStringLiteral(" was saved"), QStringLiteral("its slip"),
         QStringLiteral("Reprint it from the Assessment Status list."), QStringLiteral("Assessment")},
        [&] {
            ui::WaitCursor wait;
            reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("Chargeslip.RPT")),
                                  SlipValues(number, txtIdnum->text(), false, program::hospital(m_program).Company,
                                             program::hospital(m_program).Address1));
            reporting::ShowReportViewer(m_program, false, QStringLiteral("Print ChargeSlip"), false);
        });
    if (!printed) {
        close();
        return;
    }
    audit(QStringLiteral("Print Assessment for Patient: ") + txtSname->text() + QStringLiteral("( ") + number + QStringLiteral(" ) "));
    close();
}

} // namespace assessment
