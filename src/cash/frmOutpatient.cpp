#include "cash/frmOutpatient.h"
#include "platform/program/DoctorBox.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/CashProgram.h"
#include "cash/rules/PaidRequests.h"
#include "patients/clsOutpatientSearch.h"
#include "pricing/rules/DoctorFee.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/text/NumberText.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

namespace cash {

namespace {

enum Col { Department = 1, Code = 2, Exam = 3, Price = 4, Quantity = 5, Amount = 6 };

ui::FloatingBoxSettings gridSettings()
{
    ui::FloatingBoxSettings s;
    s.columns = 7;
    s.rowsAtLoad = 1;
    s.skipAtLoad = {Exam, Price, Amount};
    s.lookupColumns = {Code};
    s.upperCaseColumns = {Department, Code};
    s.digitColumns = {Price, Quantity};
    s.digitKeys = QStringLiteral("1234567890.+");
    s.digitFilterFrom = 33;           // the space passes like the control keys
    s.priceColumns = {};
    s.selectOnShow = false;
    s.boxTextIntoCellWhileTyping = true;
    s.leaveCellHidesBox = true;
    // Typing lands only in the cell the box lies over, never in a closed one clicked meanwhile.
    s.keepBoxCellOnSkipClick = true;
    s.rowLimit = 0;                   // Enter on the last row always adds one
    s.dropApostrophe = false;
    s.numberRowsOnDelete = false;
    s.headers = {QString(), QStringLiteral("Department"), QStringLiteral("Code"), QStringLiteral("Exam"), QStringLiteral("Price"),
                 QStringLiteral("Quantity"), QStringLiteral("Amount")};
    s.widths = {200, 1000, 1000, 3000, 1000, 1000, 1000};
    s.amountColumn = Amount;
    s.priceColumn = Price;
    s.quantityColumn = Quantity;
    s.quantityAboveZero = true;   // a line of amount 0 is refused, a doctor's fee's excepted
    return s;
}

const ui::SaveFailure kSaveFailure{QStringLiteral("The paid request was not saved: "), ui::Icon::Critical,
                                   QStringLiteral("Process Paid Request")};

QString joinParts(const QStringList& parts)
{
    QString out;
    for (const QString& p : parts)
        if (!p.isEmpty())
            out += p + QStringLiteral(", ");
    return out;
}

} // namespace

QString PaidRequestAddress(bool cashPatient, const QString& houseStreet, const QString& barangay, const QString& town,
                           const QString& province)
{
    if (cashPatient)
        return joinParts({houseStreet, barangay, town}) + province;
    return joinParts({houseStreet, barangay}) + town + QStringLiteral(", ") + province;
}

frmOutpatient::frmOutpatient(Program& program)
    : m_program(program), m_input(program::state<PaidRequestInput>(program))
{
    setWindowTitle(QStringLiteral("Process Paid Request"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 9330, 6450);
    setFixedSize(size());
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    setFont(arial);
    auto label = [](QWidget* parent, ui::Tw at, const QString& text) { ui::make<QLabel>(parent, "", at, text); };
    auto box = [&program](QWidget* parent, const char* name, ui::Tw at, int length, bool locked,
                          const QString& field = QString()) -> QLineEdit* {
        QLineEdit* e = length > 0 ? ui::columnBox(parent, name, at, length, program::box(program), field)
                                  : ui::make<QLineEdit>(parent, name, at);
        // A box the program fills shows its text from its start.
        if (locked)
            ui::showFromStart(e);
        return e;
    };

    auto* fraName = ui::make<QGroupBox>(this, "fraFrame(0)", {60, 0, 3540, 1335}, QStringLiteral("Patient's Name"));
    label(fraName, {120, 270, 1080, 255}, QStringLiteral("Last Name "));
    txtSname = box(fraName, "txtSname", {1200, 240, 2220, 315}, 30, false, QStringLiteral("Last Name"));
    label(fraName, {120, 630, 1080, 255}, QStringLiteral("First Name  "));
    txtFname = box(fraName, "txtFname", {1200, 600, 2220, 315}, 30, true, QStringLiteral("First Name"));
    label(fraName, {120, 990, 1080, 255}, QStringLiteral("Middle Name "));
    txtMname = box(fraName, "txtMname", {1200, 960, 2220, 315}, 30, true, QStringLiteral("Middle Name"));

    auto* fraPersonal = ui::make<QGroupBox>(this, "fraFrame(3)", {60, 1380, 3540, 1815}, QStringLiteral("Personal Information"));
    label(fraPersonal, {120, 270, 1080, 255}, QStringLiteral("Civil Status"));
    cmbCivilStatus = ui::make<QComboBox>(fraPersonal, "cmbCivilStatus", {1200, 240, 2220, 315});
    cmbCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                              QStringLiteral("Widow(er)"), QStringLiteral("Separated"), QStringLiteral("Divorced")});
    label(fraPersonal, {120, 630, 1080, 255}, QStringLiteral("Sex"));
    cmbSex = ui::make<QComboBox>(fraPersonal, "cmbSex", {1200, 600, 1100, 315});
    cmbSex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    for (QComboBox* c : {cmbCivilStatus, cmbSex})
        c->setEnabled(false);
    label(fraPersonal, {120, 990, 1080, 255}, QStringLiteral("Birth Date"));
    txtBirth = box(fraPersonal, "txtBirth", {1200, 960, 1100, 315}, 0, true);
    label(fraPersonal, {2380, 990, 400, 255}, QStringLiteral("Age"));
    txtAge = box(fraPersonal, "txtAge", {2820, 960, 600, 315}, 0, true);
    label(fraPersonal, {120, 1350, 1080, 255}, QStringLiteral("Address"));
    txtAddress = box(fraPersonal, "txtAddress", {1200, 1320, 2220, 315}, 0, true);

    auto* fraAdm = ui::make<QGroupBox>(this, "fraFrame(4)", {3660, 0, 5580, 3195}, QStringLiteral("Admission Information"));
    label(fraAdm, {120, 270, 1300, 255}, QStringLiteral("Admission No."));
    txtAdmNo = box(fraAdm, "txtAdmNo", {1440, 240, 1800, 315}, 20, true, QStringLiteral("Admission No."));
    label(fraAdm, {120, 630, 1300, 255}, QStringLiteral("Hospital No."));
    txtHospNo = box(fraAdm, "txtHospNo", {1440, 600, 1800, 315}, 15, true, QStringLiteral("Hospital No."));
    label(fraAdm, {120, 990, 1300, 255}, QStringLiteral("Room No."));
    txtRoomNo = box(fraAdm, "txtRoomNo", {1440, 960, 1800, 315}, 0, true);
    label(fraAdm, {120, 1350, 1300, 255}, QStringLiteral("Admission Date"));
    txtAdmDate = box(fraAdm, "txtAdmDate", {1440, 1320, 1800, 315}, 10, true, QStringLiteral("Admission Date"));
    label(fraAdm, {120, 1710, 1300, 255}, QStringLiteral("Attending Doctor"));
    txtDoctorID = box(fraAdm, "txtDoctorID", {1440, 1680, 900, 315}, 10, false, QStringLiteral("Attending Doctor"));
    cmdDoctor = ui::make<QPushButton>(fraAdm, "cmdDoctor", {2370, 1680, 420, 315}, QStringLiteral("..."), ui::Enter::NeverPresses);
    txtDoctor = box(fraAdm, "txtDoctor", {2820, 1680, 2640, 315}, 0, true);
    lblORNum = ui::make<QLabel>(fraAdm, "lblORNum", {120, 2070, 1300, 255}, QStringLiteral("O.R. Num:"));
    txtORNum = box(fraAdm, "txtORNum", {1440, 2040, 1800, 315}, 10, true, QStringLiteral("O.R. Num"));
    lblORNum->setVisible(false);
    txtORNum->setVisible(false);

    fraExams = ui::make<QGroupBox>(this, "fraFrame(1)", {60, 3240, 9180, 2565}, QStringLiteral("Examinations"));
    grdTable = ui::make<ui::FlexGrid>(fraExams, "grdTable", {120, 270, 8940, 2175});
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtEntry = ui::make<QLineEdit>(fraExams, "txtEntry", {0, 0, 1000, 285}, QStringLiteral("Entry"));
    txtEntry->setFrame(false);
    txtEntry->setStyleSheet(QStringLiteral("background: #00ffff;"));
    txtEntry->setVisible(false);
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {6600, 5880, 1260, 450}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {7980, 5880, 1260, 450}, QString(), ui::Enter::NeverPresses);
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    m_editor = std::make_unique<ui::FloatingBoxEditor>(grdTable, txtEntry, program::box(program), gridSettings(), this);
    m_editor->closeButtons = {cmdClose};
    m_editor->takesZeroQuantity = [this](int row) { return m_editor->cell(row, Department).trimmed() == QLatin1String("MD"); };
    m_editor->beforeShow = [this] { prefillDepartment(); };
    m_editor->onLookup = [this](const QString& code, bool) { lookupCellCode(code, m_editor->cell(Department)); };
    m_editor->onEnter = [this](int column) {
        using After = ui::FloatingBoxEditor::After;
        ui::FloatingBoxEditor& e = *m_editor;
        if (column == Department) {
            // The whole code is the department's or "MD", whatever its case: no part of either
            // nor a text that joins them ("ON][MD").
            const QString typed = e.cell(Department);
            if (typed.compare(examDeptCode(), Qt::CaseInsensitive) != 0 && typed.compare(QLatin1String("MD"), Qt::CaseInsensitive) != 0) {
                e.RefuseEntry(QStringLiteral("Invalid Department Code"));
                return After::End;
            }
            // A department of another kind begins the line anew: an exam is no doctor's fee.
            const int row = e.row();
            const QString before = e.shownBeforeEntry(row, Department).trimmed();
            if (before.compare(e.cell(Department).trimmed(), Qt::CaseInsensitive) != 0)
                e.SetLine({{Code, QString()}, {Exam, QString()}, {Price, QString()}, {Quantity, QString()}, {Amount, QString()}});
        } else if (column == Price) {
            // A typed price is read whole, as a pasted one is.
            if (!e.TakeNumber(Price))
                return After::End;
        } else if (column == Quantity) {
            if (!e.ComputeLineAmount())
                return After::End;
        } else if (column == Amount) {
            if (!e.TakeNumber(Amount))
                return After::End;
            e.SetLine({{Amount, text::formatNumber(text::leadingValue(e.cell(Amount)), QStringLiteral("0.00"))}});
        }
        e.GeneralContinuation();
        return After::End;
    };

    ui::upperCaseTyping(txtSname);
    ui::onEnter(txtSname, [this] { NextField(txtSname); });
    ui::onEnter(txtDoctorID, [this] { txtDoctorID_Enter(); });
    m_doctor = new program::DoctorBox(program, txtDoctorID, txtDoctor, QStringLiteral("Attending Doctor"),
                                      QStringLiteral("Process Paid Request"),
                                      [](const QString& first, const QString&, const QString& last) { return first + QLatin1Char(' ') + last; });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmOutpatient::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmOutpatient::cmdClose_Click);

    Form_Load();
}

frmOutpatient::~frmOutpatient() = default;

QString frmOutpatient::examDeptCode() const
{
    return program::state<program::CashSession>(m_program).OwnDepartmentCode;
}

void frmOutpatient::Form_Load()
{
    lblORNum->setVisible(true);
    txtORNum->setVisible(true);
    txtORNum->setText(m_input.ORNumber);
    const QString kind = m_input.PatientType;
    if (kind == QLatin1String("C")) {
        if (const std::optional<OutMasterPatient> p = LoadOutMaster(program::connection(m_program), QStringLiteral("C"), m_input.IDNumber)) {
            txtSname->setText(p->LastName);
            txtFname->setText(p->FirstName);
            txtMname->setText(p->MiddleName);
            cmbCivilStatus->setCurrentIndex(p->CivilStatus.isEmpty() ? 1 : int(text::leadingValue(p->CivilStatus)));
            cmbSex->setCurrentIndex(p->Sex == QLatin1String("M") ? 0 : 1);
            txtBirth->setText(p->BirthDate.isValid() ? p->BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
            txtAge->setText(p->Age);
            txtAddress->setText(PaidRequestAddress(true, p->HouseStreet, p->Barangay, p->Town, p->Province));
            txtAdmNo->setText(p->IdNum);
            txtHospNo->setText(p->HospNum);
            txtRoomNo->setText(p->RoomID);
            txtAdmDate->setText(p->AdmDate.isValid() ? p->AdmDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
            m_doctor->show(p->DoctorID, p->DRFirstName + QLatin1Char(' ') + p->DRLastName);
            m_company = p->AccountNum.isEmpty() ? QString() : p->Company;
        }
    } else if (kind == QLatin1String("I")) {
        components::clsPatientSearch* search = program::components(m_program).patientSearch.get();
        QString id = m_input.IDNumber;
        if (search && search->ValidateAdmission(id)) {
            const auto& a = search->Admission();
            const auto& p = a.Patient;
            txtSname->setText(p.LastName);
            txtFname->setText(p.FirstName);
            txtMname->setText(p.MiddleName);
            cmbCivilStatus->setCurrentIndex(int(text::leadingValue(p.CivilStatusCode)));
            cmbSex->setCurrentIndex(p.Sex == QLatin1String("M") ? 0 : 1);
            txtBirth->setText(p.BirthDate);
            txtAge->setText(p.Age);
            txtAddress->setText(PaidRequestAddress(false, p.HouseStreet, p.Barangay, p.Town, p.Province));
            txtAdmNo->setText(a.IDNumber);
            txtHospNo->setText(a.HospitalNumber);
            txtRoomNo->setText(a.RoomID);
            txtAdmDate->setText(a.AdmissionDate.isValid() ? ui::displayText(QVariant(a.AdmissionDate)) : QString());
            m_doctor->show(a.AttendingDoctor1.Code, a.AttendingDoctor1.FirstName + QLatin1Char(' ') + a.AttendingDoctor1.LastName);
        }
    } else if (kind == QLatin1String("O")) {
        patients::clsOutpatientSearch& out = program::state<patients::clsOutpatientSearch>(m_program);
        out.attach(m_program);
        QString id = m_input.IDNumber;
        if (out.ValidatePatient(id)) {
            txtSname->setText(out.LastName);
            txtFname->setText(out.FirstName);
            txtMname->setText(out.MiddleName);
            cmbCivilStatus->setCurrentIndex(int(text::leadingValue(out.CivilStatus)));
            cmbSex->setCurrentIndex(out.Sex == QLatin1String("M") ? 0 : 1);
            txtBirth->setText(out.BirthDate);
            txtAge->setText(out.Age);
            txtAddress->setText(PaidRequestAddress(false, out.HouseStreet, out.Barangay, out.Town, out.Province));
            txtAdmNo->setText(out.IDNumber);
            txtHospNo->setText(out.HospitalNumber);
            txtRoomNo->setText(QStringLiteral("OPD"));
            txtAdmDate->setText(out.AdmDate);
        }
    }
    InitEntryGrid();
    if (m_input.CashPatient)
        LoadPaidExams();
}

void frmOutpatient::InitEntryGrid()
{
    m_editor->InitEntryGrid();
}

void frmOutpatient::LoadPaidExams()
{
    const QList<PaidExam> exams = cash::LoadPaidExams(program::connection(m_program), ProcsOf(m_program), m_input.ORNumber);
    ui::FloatingBoxEditor& e = *m_editor;
    int row = 1;
    for (const PaidExam& exam : exams) {
        const bool fee = exam.RevenueID == QLatin1String("MD");
        if (row >= grdTable->Rows())
            grdTable->setRows(row + 1);
        e.setCellText(row, Department, exam.RevenueID);
        e.setCellText(row, Code, exam.Code);
        e.setCellText(row, Exam, exam.Description);
        e.setCellText(row, Price, fee ? QString() : text::priceText(exam.Amount / exam.Quantity, text::PriceOrigin::Computed));
        e.setCellText(row, Quantity, fee ? QString() : text::formatNumber(exam.Quantity, QStringLiteral("0.00")));
        e.setCellText(row, Amount, text::formatNumber(exam.Amount, QStringLiteral("0.00")));
        if (row + 1 >= grdTable->Rows())
            grdTable->setRows(row + 2);
        ++row;
    }
    if (!exams.isEmpty())
        grdTable->setEnabled(false);
}

void frmOutpatient::prefillDepartment()
{
    ui::FloatingBoxEditor& e = *m_editor;
    // Only an empty Department cell takes the department's code: a doctor's fee keeps its "MD".
    if (e.column() == Department && e.row() >= 1 && e.cell(Department).isEmpty())
        e.setCellText(Department, examDeptCode());
}

void frmOutpatient::lookupCellCode(const QString& code, const QString& department)
{
    ui::FloatingBoxEditor& e = *m_editor;
    if (e.column() != Code)
        return;
    if (department == examDeptCode()) {
        // One message for one look-up: a refusal that said why is not followed by "Invalid Code".
        // Refused, the line shows again what it showed: a code no look-up found is never the line's.
        bool told = false;
        const std::optional<ui::FloatingBoxEditor::LineCells> found = LookupItem(code, told);
        if (!found) {
            e.RefuseEntry(told ? QString() : QStringLiteral("Invalid Code"), ui::Icon::None);
            return;
        }
        e.SetLine(*found);
        e.MoveOn();
        return;
    }
    if (department == QLatin1String("MD")) {
        const std::optional<ui::FloatingBoxEditor::LineCells> fee = LookupDoctorFee(code);
        if (!fee) {
            e.RefuseEntry(QStringLiteral("Invalid Code."));
            return;
        }
        e.SetLine(*fee);
        const bool kept[] = {e.SKIP(Price), e.SKIP(Quantity), e.SKIP(Amount)};
        e.setSKIP(Price, true);
        e.setSKIP(Quantity, true);
        e.setSKIP(Amount, false);
        e.MoveOn();
        e.setSKIP(Price, kept[0]);
        e.setSKIP(Quantity, kept[1]);
        e.setSKIP(Amount, kept[2]);
    }
}

std::optional<ui::FloatingBoxEditor::LineCells> frmOutpatient::LookupItem(const QString& code, bool& told)
{
    components::clsCodeSearch& codes = *program::components(m_program).codeSearch;
    ui::FloatingBoxEditor& e = *m_editor;
    codes.OtherSectionID = examDeptCode();
    QString text = code;
    bool found = false;
    told = false;
    // A look-up that finds no current record (3021) runs once more with an empty code; any other
    // error, or that error a second time, is an unknown error.
    for (int attempt = 0;; ++attempt) {
        try {
            found = codes.SearchListing(text, 21);
            break;
        } catch (const db::DbError& error) {
            if (error.number() == 3021 && attempt == 0) {
                text.clear();
                continue;
            }
            program::box(m_program).show(QStringLiteral("Unknown error occurred."));
            told = true;
            return std::nullopt;
        }
    }
    if (!found)
        return std::nullopt;
    const int row = e.row();
    if (IsDuplicateItem(row, codes.OtherRevenueRecord.ResultCode)) {
        program::box(m_program).show(QStringLiteral("Exam already selected."), ui::Icon::Exclamation, ui::Buttons::Ok,
                                     QStringLiteral("Assessment"));
        told = true;
        return std::nullopt;
    }
    const double price = text::leadingValue(codes.OtherRevenueRecord.RateA);
    ui::FloatingBoxEditor::LineCells cells{{Code, codes.OtherRevenueRecord.ResultCode},
                                           {Exam, codes.OtherRevenueRecord.OtherRevenue},
                                           {Price, text::priceText(price, text::PriceOrigin::Read)}};
    // A line given another exam: its amount is the new price times the quantity it shows, or
    // empty, with the quantity, when that quantity does not read (the line waits for one).
    const QString quantity = e.cell(Quantity).trimmed();
    QString amount;
    if (!quantity.isEmpty()) {
        const text::NumberReading read = text::readNumber(quantity, e.numberField(row, Quantity), text::rowPlace(row));
        const double value = text::leadingValue(text::priceText(price, text::PriceOrigin::Read)) * read.value;
        if (read.taken() && text::computedAmountRefusal(value, row).isEmpty())
            amount = text::formatNumber(value, QStringLiteral("0.00"));
        else
            cells.append({Quantity, QString()});
    }
    cells.append({Amount, amount});
    return cells;
}

std::optional<ui::FloatingBoxEditor::LineCells> frmOutpatient::LookupDoctorFee(const QString& code)
{
    const std::optional<pricing::DoctorFeeLine> fee
        = pricing::LookupDoctorFee(code, pricing::DoctorsListing(*program::components(m_program).codeSearch));
    if (!fee)
        return std::nullopt;
    return ui::FloatingBoxEditor::LineCells{
        {Code, fee->code}, {Exam, fee->description}, {Quantity, QString()}, {Price, QString()}, {Amount, QString()}};
}

bool frmOutpatient::IsDuplicateItem(int row, const QString& code) const
{
    grdTable->setRedraw(false);
    bool found = false;
    for (int r = 1; r < grdTable->Rows() && !found; ++r)
        found = r != row && grdTable->TextMatrix(r, Code) == code;
    grdTable->setRedraw(true);
    return found;
}

bool frmOutpatient::SavePaidRequest(QString& refNum)
{
    ui::FloatingBoxEditor& e = *m_editor;
    // What is typed in the grid's box and not entered is entered first, or the save is refused.
    if (!e.TakeOpenEntry())
        return false;
    // What a line shows is what is stored: its numbers are read whole as an entered cell's are,
    // a quantity typed and never entered too, and a line is priced again from what it shows. A
    // cell that does not read is refused in the reader's words, naming its row, and becomes
    // current; nothing is sent.
    QList<PaidRequestLine> lines;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // The open row below the lines holds only the department the window put there as the box
        // reached it (an entry taken moves the box on to it): it is no line.
        bool onlyDepartment = true;
        for (int c : {Code, Exam, Price, Quantity, Amount})
            onlyDepartment = onlyDepartment && e.cell(r, c).trimmed().isEmpty();
        if (onlyDepartment)
            continue;
        // A line shown is posted as its look-ups made it, or the save says which one is not.
        for (const auto& [column, name] : {std::pair{int(Department), QStringLiteral("Department")}, std::pair{int(Code), QStringLiteral("Code")}}) {
            if (!e.cell(r, column).trimmed().isEmpty())
                continue;
            program::box(m_program).show(text::rowPlace(r) + QStringLiteral(": the line has no ") + name
                                             + QStringLiteral(". Type it and press Enter in the cell."),
                                         ui::Icon::Exclamation);
            e.setCell(r, column);
            e.ShowEntryBox();
            return false;
        }
        const PaidRequestLine line{e.cell(r, Department), e.cell(r, Code), e.cell(r, Quantity), e.cell(r, Amount), e.cell(r, Price), r};
        // A line is posted only as an exam of the department or a doctor's fee, never a code of
        // another kind of line (a cash patient's lines are the O.R.'s own).
        if (!m_input.CashPatient) {
            if (const QString refusal = PaidLineCodeRefusal(program::connection(m_program), line, examDeptCode()); !refusal.isEmpty()) {
                program::box(m_program).show(refusal, ui::Icon::Exclamation);
                e.setCell(r, Code);
                e.ShowEntryBox();
                return false;
            }
        }
        const PaidLineNumbers numbers = ReadPaidRequestLine(line, m_input.CashPatient);
        if (!numbers.read()) {
            program::box(m_program).show(numbers.Refusal, ui::Icon::Exclamation);
            const int column = numbers.RefusedCell == QLatin1String("Price")      ? Price
                               : numbers.RefusedCell == QLatin1String("Quantity") ? Quantity
                                                                                   : Amount;
            e.setCell(r, column);
            e.ShowEntryBox();
            return false;
        }
        if (numbers.Amount == 0) {
            // A doctor's fee is charged by its amount, which the user types: the words ask for it.
            const bool fee = e.cell(r, Department).trimmed().compare(QLatin1String("MD"), Qt::CaseInsensitive) == 0;
            program::box(m_program).show((fee ? QStringLiteral("Enter the fee for the doctor ") : QStringLiteral("Enter the quantity for the exam "))
                                         + e.cell(r, Code) + QStringLiteral("."));
            e.setCell(r, Department);
            e.ShowEntryBox();
            return false;
        }
        if (!e.cell(r, Department).trimmed().isEmpty())
            lines << line;
    }
    // The grid shows what is stored: a line priced again shows its amount.
    for (PaidRequestLine& line : lines) {
        const PaidLineNumbers numbers = ReadPaidRequestLine(line, m_input.CashPatient);
        if (line.Department.trimmed() == QLatin1String("MD") || m_input.CashPatient)
            continue;
        line.Quantity = text::plainNumber(numbers.Quantity);
        line.Amount = text::formatNumber(numbers.Amount, QStringLiteral("0.00"));
        e.setCellText(line.Row, Quantity, line.Quantity);
        e.setCellText(line.Row, Amount, line.Amount);
    }
    // A cash patient's save posts the O.R.'s paid lines: one that posts none is not done, and
    // says so instead of closing as if it were.
    if (m_input.CashPatient && lines.isEmpty()) {
        program::box(m_program).show(QStringLiteral("O.R. ") + txtORNum->text().trimmed()
                                         + QStringLiteral(" has no paid examination to post here. Nothing was posted."),
                                     ui::Icon::Exclamation);
        return false;
    }
    if (!m_doctor->take())
        return false;
    PaidRequestSave save;
    save.CashPatient = m_input.CashPatient;
    save.ORNumber = txtORNum->text();
    save.HospNo = txtHospNo->text();
    save.AdmNo = txtAdmNo->text();
    save.DoctorID = txtDoctorID->text();
    save.RoomNo = txtRoomNo->text();
    save.SlipSuffix = program::codes(m_program).SlipSuffix;
    save.Lines = lines;
    // As every save: a failure (another station's lock past the time-out, a line posted since it
    // was loaded) is told, nothing is kept, and the window keeps its lines for another try.
    db::Connection& connection = program::sharedConnection(m_program);
    return ui::runSave(program::box(m_program), connection, [&] {
        ui::WaitCursor hourglass;
        refNum = cash::SavePaidRequest(connection, ProcsOf(m_program), save);
    }, kSaveFailure);
}

void frmOutpatient::cmdSave_Click()
{
    QString ref;
    if (!SavePaidRequest(ref))
        return;
    txtSname->clear();
    unload();
}

bool frmOutpatient::SaveAndStageSlip(QString& refNum)
{
    if (!SavePaidRequest(refNum))
        return false;
    ui::FloatingBoxEditor& e = *m_editor;
    // The lines as the grid shows them after the save: each as it was stored.
    QList<PaidSlipLine> lines;
    for (int r = 1; r < grdTable->Rows(); ++r)
        lines << PaidSlipLine{e.cell(r, Code), e.cell(r, Exam), e.cell(r, Quantity), e.cell(r, Price), e.cell(r, Amount)};
    // The lines are posted: a slip that cannot be staged is told, and the window closes all the
    // same, so that nobody posts them again.
    db::Connection& connection = program::sharedConnection(m_program);
    m_staging.reset();
    m_slipStaged = reporting::printAfterSave(m_program, savedUnder(refNum), [&] {
        ui::WaitCursor hourglass;
        // Held before the staging's transaction begins, until the slip has read the lines; kept by
        // the window only once the lines are staged. A staging that fails lets it go before the
        // failure is told: no other station waits on the message.
        std::unique_ptr<reporting::StagingHold> hold = reporting::holdStagedSlip(m_program, ProcsOf(m_program).EmployeeCode());
        db::Transaction staging(connection);
        DumpPaidChargeSlip(connection, ProcsOf(m_program).EmployeeCode(), lines);
        staging.commit();
        m_staging = std::move(hold);
    });
    return true;
}

reporting::SavedForPrint frmOutpatient::savedUnder(const QString& refNum) const
{
    // A cash patient's lines are posted under the O.R. number, the others' under a slip number,
    // as charges of the patient's account: Post Charges lists them and prints their slip again.
    const QString advice = m_input.CashPatient
        ? QStringLiteral("Do not save the request again.")
        : QStringLiteral("Do not save the request again: print its slip with Re-print ChargeSlip on Post Charges' list of charges.");
    return {QStringLiteral("The paid request was saved under %1 %2")
                .arg(m_input.CashPatient ? QStringLiteral("O.R.") : QStringLiteral("slip"), refNum.trimmed()),
            QStringLiteral("its slip"), advice, QStringLiteral("Process Paid Request")};
}

void frmOutpatient::SaveAndPrint()
{
    QString ref;
    if (!SaveAndStageSlip(ref))
        return;
    // A slip that does not print takes its lines out of the staging: no other slip lists them.
    if (m_slipStaged)
        reporting::printAfterSave(m_program, savedUnder(ref), [&] {
            ui::WaitCursor hourglass;
            reporting::printStagedSlip(*m_staging, ProcsOf(m_program).EmployeeCode(), [&] { PrintChargeSlipReport(ref); });
        });
    m_staging.reset();
    txtSname->clear();
    unload();
}

reports::ReportPtr frmOutpatient::ChargeSlipReport(const QString& refNum)
{
    reports::Application application(reporting::reportEnvironment(m_program));
    auto& current = reporting::CurrentReport(m_program);
    current = application.OpenReport(reporting::reportPath(m_program, QStringLiteral("ChargeSlip.rpt")), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(m_program, *table, QStringLiteral("REPORTS"));
    const auto& user = program::session(m_program).CurrentUser;
    reporting::setParametersByName(
        *current, {{QStringLiteral("TITLE"), program::codes(m_program).ModuleWord.toUpper() + QStringLiteral(" CC. NO. ") + refNum},
                   {QStringLiteral("PATIENT"), txtSname->text() + QStringLiteral(", ") + txtFname->text()},
                   {QStringLiteral("COMPANY"), m_company},
                   // The slip labels the number itself ("Adm./Reg. No.:"), as it does on every slip.
                   {QStringLiteral("ADMNO"), txtAdmNo->text()},
                   {QStringLiteral("ISSUER"), user ? user->EmployeeName() : QString()},
                   {QStringLiteral("REMARKS"), QString()},
                   {QStringLiteral("USERID"), user ? user->EmployeeCode() : QString()},
                   {QStringLiteral("CHARGEDATE"), program::session(m_program).ServerDateTime.toString(QStringLiteral("MM/dd/yyyy"))}});
    if (m_staging && m_staging->held())
        m_staging->read(*current);
    return current;
}

void frmOutpatient::PrintChargeSlipReport(const QString& refNum)
{
    reports::ReportPtr report = ChargeSlipReport(refNum);
    report->PrintOut(false);
    reporting::CurrentReport(m_program).reset();
}

void frmOutpatient::ClearEntry()
{
    for (QLineEdit* e : {txtAddress, txtAdmDate, txtAdmNo, txtAge, txtBirth, txtFname, txtHospNo, txtMname, txtRoomNo, txtSname})
        e->clear();
    m_doctor->show(QString(), QString());
    grdTable->clearCells();
    InitEntryGrid();
}

void frmOutpatient::cmdClose_Click()
{
    grdTable->setEnabled(true);
    unload();
}

void frmOutpatient::txtDoctorID_Enter()
{
    components::clsCodeSearch& codes = *program::components(m_program).codeSearch;
    if (!codes.SearchListing(QString(), 1))
        return;
    m_doctor->show(codes.DoctorRecord.ResultCode, codes.DoctorRecord.FirstName + QLatin1Char(' ') + codes.DoctorRecord.LastName);
    grdTable->setFocus();
}

bool frmOutpatient::QueryUnload()
{
    return txtSname->text().isEmpty()
           || program::box(m_program).show(QStringLiteral("Abandon current entry?"), ui::Icon::Question, ui::Buttons::YesNo,
                                   QStringLiteral("Process Paid Request"))
                  == ui::Answer::Yes;
}

} // namespace cash
