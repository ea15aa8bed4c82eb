#include "cash/CashWindows.h"
#include "platform/program/DoctorBox.h"
#include "cash/CashProgram.h"
#include "cash/rules/CashPatients.h"
#include "platform/program/CashState.h"
#include "cash/ItemLookups.h"
#include "cash/frmAssessment.h"
#include "charges/frmCharge_hemodialysis.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/CodeSearch.h"
#include "platform/program/ChartValues.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Recordset.h"
#include "platform/program/Handoffs.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskedBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Save.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace cash {

namespace {

components::clshemomain& hemo(Program& program)
{
    return *program::components(program).hemoMain;
}

void setWidths(ui::FlexGrid* grid, std::initializer_list<int> widths)
{
    int c = 0;
    for (int w : widths)
        if (c < grid->Cols())
            grid->setColWidthTw(c++, w);
}

// A list grid laid out afresh: enabled, emptied, the header and one empty row.
void formatList(ui::FlexGrid* grid, const QString& format, std::initializer_list<int> widths)
{
    grid->setEnabled(true);
    grid->clearCells();
    grid->setFormatString(format);
    grid->setRows(2);
    setWidths(grid, widths);
}

// The result's rows under the result's column names, after the fixed column 0; an empty result
// leaves one empty, disabled row when `disableWhenEmpty`, the header row alone otherwise.
void showResult(ui::FlexGrid* grid, const db::Recordset& rs, bool disableWhenEmpty, std::initializer_list<int> widths)
{
    const int cols = grid->Cols();
    QList<int> kept;
    for (int c = 0; c < cols; ++c)
        kept << grid->colWidthTw(c);
    grid->bind(rs);
    for (int c = 0; c < grid->Cols() && c < kept.size(); ++c)
        grid->setColWidthTw(c, kept.at(c));
    setWidths(grid, widths);
    // A number or name longer than its column widens it: none shows cut.
    grid->fitColumnsToText();
    if (rs.isEmpty() && disableWhenEmpty) {
        grid->setRows(2);
        grid->setEnabled(false);
    }
}

QString dateText(const QDateTime& value)
{
    return value.isValid() ? ui::displayText(QVariant(value)) : QString();
}

} // namespace

void NextField(QWidget* from)
{
    QWidget* w = from->nextInFocusChain();
    while (w && w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(from->window())))
        w = w->nextInFocusChain();
    if (w && w != from)
        w->setFocus(Qt::TabFocusReason);
}

// ---- frmCashCom ----------------------------------------------------------------------------

frmCashCom::frmCashCom(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("CASH COMMUNICATION"));
    setFixedSizeTw(10215, 6840);
    setFont(ui::font(QStringLiteral("Arial"), 8.25));
    auto* band = ui::make<QLabel>(this, "picTitle", {0, 0, 10215, 735});
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: #000080;"));
    const QFont title = ui::font(QStringLiteral("Verdana"), 18, true, true);
    lblShadow = ui::make<QLabel>(this, "lblShadow", {765, 150, 6000, 450}, QStringLiteral("Cash Communication"), title);
    lblShadow->setStyleSheet(QStringLiteral("color: #005050;"));
    lblTitle = ui::make<QLabel>(this, "lblTitle", {720, 150, 6000, 450}, QStringLiteral("Cash Communication"), title);
    lblTitle->setStyleSheet(QStringLiteral("color: #ffff00;"));
    ui::make<QLabel>(this, "", {120, 900, 1200, 255}, QStringLiteral("Patient Name:"));
    txtSearch = ui::make<QLineEdit>(this, "txtSearch", {1320, 870, 4200, 315});
    MSHFlexCashcom = ui::make<ui::FlexGrid>(this, "MSHFlexCashcom", {120, 1320, 9960, 4680});
    cmdOption[1] = ui::make<QPushButton>(this, "cmdOption(1)", {7320, 6150, 1320, 450}, QStringLiteral("Adjust"));
    cmdOption[0] = ui::make<QPushButton>(this, "cmdOption(0)", {8760, 6150, 1320, 450}, QStringLiteral("Exit"));
    for (QPushButton* b : cmdOption)
        b->setAutoDefault(false);
    mnuMenu = new QMenu(QStringLiteral("Menu"), this);
    mnuMenu->setObjectName(QStringLiteral("mnuMenu"));
    mnuAdjust = mnuMenu->addAction(QStringLiteral("Adjust"));
    mnuAdjust->setObjectName(QStringLiteral("mnuAdjust"));

    ui::onKeyPress(txtSearch, [this](QKeyEvent* e) {
        if (!ui::isEnter(e))
            return false;
        txtSearch_KeyPress(13);
        return true;
    });
    ui::onDoubleClick(MSHFlexCashcom, [this] { MSHFlexCashcom_DblClick(); });
    MSHFlexCashcom->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connect(MSHFlexCashcom, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { MSHFlexCashcom_MouseDown(2, MSHFlexCashcom->viewport()->mapToGlobal(at)); });
    ui::connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    ui::connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    ui::connect(mnuAdjust, &QAction::triggered, this, [this] { cmdOption_Click(1); });

    FormatGrid();
    LoadList();
}

void frmCashCom::FormatGrid()
{
    formatList(MSHFlexCashcom, QStringLiteral(" |<REFERENCE|<PATIENT NAME           |<CODE|<PROCEDURE           |<AMOUNT"),
               {1, 1200, 4000, 900, 2500, 1000});
}

void frmCashCom::ShowList(const db::Recordset& rs, bool disableWhenEmpty)
{
    MSHFlexCashcom->setEnabled(true);
    showResult(MSHFlexCashcom, rs, disableWhenEmpty, {1, 1200, 4000, 900, 2500, 1000});
}

void frmCashCom::LoadList()
{
    const db::Recordset rs = HemoCashList(program::connection(m_program));
    ShowList(rs, true);
    m_loadedEmpty = rs.isEmpty();
}

void frmCashCom::txtSearch_KeyPress(int keyAscii)
{
    // Enter with a search text searches whatever the list shows; only a list that loaded empty
    // has nothing to search in.
    if (keyAscii != 13 || txtSearch->text().isEmpty())
        return;
    if (m_loadedEmpty) {
        program::box(m_program).show(QStringLiteral("There are no records found..."));
        return;
    }
    ShowList(SearchHemoCashList(program::sharedConnection(m_program), txtSearch->text()),
             false);
}

void frmCashCom::MSHFlexCashcom_DblClick()
{
    const int row = MSHFlexCashcom->Row();
    if (!MSHFlexCashcom->isEnabled() || row < 1)
        return;
    const QString name = MSHFlexCashcom->TextMatrix(row, 2).trimmed();
    const QString reference = MSHFlexCashcom->TextMatrix(row, 1);
    Program& program = m_program;
    frmCashList& list = program::window<frmCashList>(program);
    list.txtCash->setText(name);
    hemo(program).strORRef = reference;
    unload();
    program::host(program).showModal(&list);
}

bool frmCashCom::MSHFlexCashcom_MouseDown(int button, const QPoint& at)
{
    if (button != 2 || !MSHFlexCashcom->isEnabled())
        return false;
    mnuMenu->popup(at);
    return true;
}

void frmCashCom::cmdOption_Click(int index)
{
    if (index == 0) {
        unload();
        return;
    }
    const int row = MSHFlexCashcom->Row();
    // The empty row of an empty list has no entry to adjust.
    if (!MSHFlexCashcom->isEnabled() || row < 1)
        return;
    hemo(m_program).GetPatientIdnum(MSHFlexCashcom->TextMatrix(row, 1));
    const db::Recordset rs = HemoCashList(program::sharedConnection(m_program));
    ShowList(rs, true);
    m_loadedEmpty = rs.isEmpty();
}

// ---- frmCashList ---------------------------------------------------------------------------

frmCashList::frmCashList(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QString());
    setFixedSizeTw(8280, 6660);
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    setFont(arial);
    txtCash = ui::make<QLineEdit>(this, "txtCash", {120, 240, 4200, 330});
    fraType = ui::make<QGroupBox>(this, "fraType", {120, 660, 5400, 615}, QStringLiteral("Patient Type"));
    const char* names[] = {"In Patient", "Out Patient", "Cash Patient"};
    for (int i = 0; i < 3; ++i)
        optType[i] = ui::make<QRadioButton>(fraType, QStringLiteral("optType(%1)").arg(i), {120 + i * 1740, 270, 1600, 255},
                                            QString::fromLatin1(names[i]));
    cmdSearch = ui::make<QPushButton>(this, "cmdSearch", {5640, 780, 1200, 450}, QStringLiteral("&Search"));
    cmdRegister = ui::make<QPushButton>(this, "cmdRegister", {6960, 780, 1200, 450}, QStringLiteral("&Register"));
    MSHFlexCash = ui::make<ui::FlexGrid>(this, "MSHFlexCash", {120, 1380, 8040, 5160});
    for (QPushButton* b : {cmdSearch, cmdRegister})
        b->setAutoDefault(false);

    ui::upperCaseTyping(txtCash);
    ui::onEnter(txtCash, [this] { cmdSearch_Click(); });
    ui::onDoubleClick(MSHFlexCash, [this] { MSHFlexCash_DblClick(); });
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmCashList::cmdSearch_Click);
    ui::connect(cmdRegister, &QPushButton::clicked, this, &frmCashList::cmdRegister_Click);

    FormatGrid();
    optType[0]->setChecked(true);
}

void frmCashList::FormatGrid()
{
    formatList(MSHFlexCash, QStringLiteral(" |<HOSP. #|<ADM. # |<PATIENT NAME                  |<ADM. DATE "),
               {1, 1200, 1200, 4000, 1500});
}

void frmCashList::cmdSearch_Click()
{
    const QString kind = optType[1]->isChecked() ? QStringLiteral("2") : optType[2]->isChecked() ? QStringLiteral("3")
                                                                                                 : QStringLiteral("1");
    FormatGrid();
    const db::Recordset rs = CashPatientList(program::connection(m_program), txtCash->text().trimmed(), kind);
    showResult(MSHFlexCash, rs, true, {1, 1200, 1200, 4000, 1500});
}

void frmCashList::cmdRegister_Click()
{
    program::host(m_program).showModal(&program::window<frmCashWalkInPatient>(m_program));
}

void frmCashList::MSHFlexCash_DblClick()
{
    const int row = MSHFlexCash->Row();
    if (!MSHFlexCash->isEnabled() || row < 1)
        return;
    SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    selected.SelectedHospNum = MSHFlexCash->TextMatrix(row, 1);
    selected.SelectedIdNum = MSHFlexCash->TextMatrix(row, 2);
    const CashPatientKind kind = optType[0]->isChecked()   ? CashPatientKind::InPatient
                                 : optType[1]->isChecked() ? CashPatientKind::OutPatient
                                                           : CashPatientKind::Cash;
    Program& program = m_program;
    if (!FillCashPatient(program, kind, selected.SelectedHospNum, selected.SelectedIdNum))
        return;
    unload();
    program::host(program).showModal(&program::window<frmCash>(program));
}

bool FillCashPatient(Program& program, CashPatientKind kind, const QString& hospNum, const QString& idNum)
{
    frmCash& w = program::window<frmCash>(program);
    components::clshemomain& h = hemo(program);
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    auto& chart = program::state<program::ChartValues>(program);
    auto setSex = [&w](const QString& sex) {
        const bool male = sex == QLatin1String("M");
        w.optSex[0]->setEnabled(male);
        w.optSex[1]->setEnabled(!male);
        w.optSex[male ? 0 : 1]->setChecked(true);
    };
    auto loadExams = [&] {
        w.FormatPosted();
        const db::Recordset rs = CashExamsOfReference(program::connection(program), h.strORRef);
        showResult(w.MSHFlexPosted, rs, false, {1, 700, 5000, 900, 1200, 1200});
    };
    auto defaultDoctor = [&] {
        components::clsCodeSearch& codes = *program::components(program).codeSearch;
        if (codes.SearchListing(QStringLiteral("295"), 1)) {
            const auto& d = codes.DoctorRecord;
            w.showDoctor(CashPatientName(d.LastName, d.FirstName, d.MiddleName));
            h.strDoc = d.ResultCode;
        }
    };

    if (kind == CashPatientKind::Cash) {
        if (const std::optional<CashPatientInfo> info = LoadCashPatientInfo(program::connection(program), hospNum)) {
            selected.PatientType = QStringLiteral("O");
            w.txtName[0]->setText(info->LastName);
            w.txtName[1]->setText(info->FirstName);
            w.txtName[2]->setText(info->MiddleName);
            w.txtHospital[4]->setText(h.strORRef);
            w.txtHospital[3]->setText(QStringLiteral("OPD"));
            w.txtInfo[1]->setText(info->Age);
            w.txtHospital[0]->setText(hospNum);
            w.txtHospital[1]->setText(idNum);
            setSex(info->Sex);
            if (const auto civil = CashCivilStatus(info->CivilStatusId))
                w.txtInfo[0]->setText(*civil);
        }
        loadExams();
        defaultDoctor();
        return true;
    }

    if (search.ValidatePatient(hospNum.trimmed())) {
        const auto& p = search.PatientMaster();
        h.strName = CashPatientName(p.LastName.trimmed(), p.FirstName.trimmed(), p.MiddleName.trimmed());
        h.strAccountName = CashAccountName(p.AccountNumber, hospNum, p.AccountCompany);
        h.strPaddress = p.CompleteAddress;
        w.txtName[0]->setText(p.LastName.trimmed());
        w.txtName[1]->setText(p.FirstName.trimmed());
        w.txtName[2]->setText(p.MiddleName.trimmed());
        w.txtHospital[4]->setText(h.strORRef);
    }
    if (kind == CashPatientKind::InPatient) {
        QString id = idNum;
        if (!search.ValidateAdmission(id)) {
            program::box(program).show(QStringLiteral("No Records Found!"));
            return false;
        }
        const auto& a = search.Admission();
        selected.PatientType = QStringLiteral("I");
        selected.RoomClassID = a.RoomClassID;
        chart.RoomID = a.RoomID;
        w.txtHospital[3]->setText(a.RoomID);
        chart.AdmissionDate = dateText(a.AdmissionDate);
        chart.DischargeDate = dateText(a.dischargeDate);
        w.txtInfo[1]->setText(a.Age);
        w.txtHospital[0]->setText(a.HospitalNumber);
        w.txtHospital[1]->setText(a.IDNumber);
        setSex(a.Patient.Sex);
        w.txtInfo[0]->setText(a.Patient.CivilStatus);
    } else {
        auto& out = search.PatientClass().clsOutPatient;
        if (!out.OpenOutPatient(idNum, hospNum)) {
            program::box(program).show(QStringLiteral("No Records Found!"));
            return false;
        }
        out.LoadPatient(out.HospitalNumber);
        selected.PatientType = QStringLiteral("O");
        selected.RoomClassID = QStringLiteral("A");
        chart.AdmissionDate = dateText(out.AdmissionDate);
        chart.DischargeDate = dateText(out.dischargeDate);
        chart.RoomID = QStringLiteral("OPD");
        w.txtHospital[3]->setText(QStringLiteral("OPD"));
        w.txtInfo[1]->setText(out.Patient.Age);
        w.txtHospital[0]->setText(out.HospitalNumber);
        w.txtHospital[1]->setText(out.IDNumber);
        setSex(out.Patient.Sex);
        w.txtInfo[0]->setText(out.Patient.CivilStatus);
    }
    defaultDoctor();
    loadExams();
    return true;
}

// ---- frmCash -------------------------------------------------------------------------------

frmCash::frmCash(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Cash Patient"));
    setFixedSizeTw(9600, 7200);
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    setFont(arial);
    auto* fraName = ui::make<QGroupBox>(this, "fraName", {120, 60, 4560, 1440}, QStringLiteral("Patient Name"));
    const char* nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        ui::make<QLabel>(fraName, "", {120, 300 + i * 360, 1080, 255}, QString::fromLatin1(nameLabels[i]));
        txtName[i] = ui::make<QLineEdit>(fraName, QStringLiteral("txtName(%1)").arg(i), {1200, 270 + i * 360, 3240, 315});
    }
    // The last name may be typed over; a name the program fills in shows from its start.
    ui::fillFromStart(txtName[0]);
    ui::showFromStart(txtName[1]);
    ui::showFromStart(txtName[2]);
    auto* fraSex = ui::make<QGroupBox>(this, "fraSex", {4800, 60, 1560, 1440}, QStringLiteral("Sex"));
    optSex[0] = ui::make<QRadioButton>(fraSex, "optSex(0)", {120, 360, 1200, 255}, QStringLiteral("Male"));
    optSex[1] = ui::make<QRadioButton>(fraSex, "optSex(1)", {120, 780, 1200, 255}, QStringLiteral("Female"));
    ui::make<QLabel>(this, "", {6480, 300, 600, 255}, QStringLiteral("Status"));
    txtInfo[0] = ui::make<QLineEdit>(this, "txtInfo(0)", {7140, 270, 2340, 315});
    ui::make<QLabel>(this, "", {6480, 720, 600, 255}, QStringLiteral("Age"));
    txtInfo[1] = ui::make<QLineEdit>(this, "txtInfo(1)", {7140, 690, 900, 315});
    for (QLineEdit* e : txtInfo)
        ui::showFromStart(e);
    auto* fraHospital = ui::make<QGroupBox>(this, "fraHospital", {120, 1560, 9360, 1500}, QStringLiteral("Hospital Information"));
    const char* hospitalLabels[] = {"Hospital No.", "Admission No.", "Doctor", "Room", "OR. No."};
    const ui::Tw places[] = {{1200, 270, 1800, 315}, {4320, 270, 1800, 315}, {1200, 660, 4500, 315},
                             {7200, 270, 1980, 315}, {7200, 660, 1980, 315}};
    const int labelLeft[] = {120, 3180, 120, 6300, 6300};
    for (int i = 0; i < 5; ++i) {
        ui::make<QLabel>(fraHospital, "", {labelLeft[i], places[i].top + 30, 1080, 255}, QString::fromLatin1(hospitalLabels[i]));
        txtHospital[i] = ui::make<QLineEdit>(fraHospital, QStringLiteral("txtHospital(%1)").arg(i), places[i]);
        if (i != 2)
            ui::showFromStart(txtHospital[i]);
    }
    cmdDoctor = ui::make<QPushButton>(fraHospital, "cmdDoctor", {5760, 660, 360, 315}, QStringLiteral(".."), ui::Enter::NeverPresses);
    // The doctor is chosen by a search of the names: a name typed and not searched is no doctor.
    m_doctor = program::DoctorBox::byName(program, txtHospital[2], QStringLiteral("Doctor"), QStringLiteral("Cash Patient"));
    auto* fraPosted = ui::make<QGroupBox>(this, "fraPosted", {120, 3120, 9360, 3360}, QStringLiteral("Examination Posted"));
    MSHFlexPosted = ui::make<ui::FlexGrid>(fraPosted, "MSHFlexPosted", {120, 270, 9120, 2970});
    MSHFlexPosted->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {6840, 6600, 1260, 450}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdOptions = ui::make<QPushButton>(this, "cmdOptions", {8220, 6600, 1260, 450}, QStringLiteral("&Exit"), ui::Enter::NeverPresses);

    ui::upperCaseTyping(txtHospital[2]);
    ui::onEnter(txtHospital[2], [this] { txtDoctor_Enter(); });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmCash::cmdDoctor_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmCash::cmdSave_Click);
    ui::connect(cmdOptions, &QPushButton::clicked, this, &frmCash::cmdOptions_Click);
    ui::closeOnlyThrough(this, [this] { cmdOptions_Click(); });

    FormatPosted();
    // A doctor chosen in an earlier use of the window does not carry over.
    hemo(m_program).strDoctorID = QVariant(QString());
}

void frmCash::setUnloader(std::function<void()> unloader)
{
    ui::FixedDialog::setUnloader([this, unloader = std::move(unloader)] {
        hemo(m_program).blnCash = false;
        if (unloader)
            unloader();
    });
}

void frmCash::FormatPosted()
{
    formatList(MSHFlexPosted, QStringLiteral(" |<CODE  |<EXAMINATION               |QTY|PRICE   |AMOUNT "),
               {1, 700, 5000, 900, 1200, 1200});
}

void frmCash::searchDoctor(const QString& text)
{
    components::clsCodeSearch& codes = *program::components(m_program).codeSearch;
    if (!codes.SearchListing(text, 1))
        return;
    const auto& d = codes.DoctorRecord;
    showDoctor(CashPatientName(d.LastName, d.FirstName, d.MiddleName));
    hemo(m_program).strDoctorID = QVariant(d.ResultCode);
}

void frmCash::showDoctor(const QString& name)
{
    m_doctor->show(QString(), name);
}

void frmCash::cmdDoctor_Click()
{
    searchDoctor(QString());
}

void frmCash::txtDoctor_Enter()
{
    searchDoctor(txtHospital[2]->text());
}

void frmCash::cmdSave_Click()
{
    // The doctor saved is the one the box shows: a name typed there is searched first.
    if (!m_doctor->take())
        return;
    QList<CashExamLine> lines;
    for (int r = 1; r < MSHFlexPosted->Rows(); ++r)
        if (!MSHFlexPosted->TextMatrix(r, 1).isEmpty())
            lines << CashExamLine{MSHFlexPosted->TextMatrix(r, 1), MSHFlexPosted->TextMatrix(r, 3), MSHFlexPosted->TextMatrix(r, 5)};
    // Without an examination there is nothing to record, and no request number is drawn.
    if (lines.isEmpty()) {
        program::box(m_program).show(QStringLiteral("Can't Save Blank transactions !"), ui::Icon::None, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return;
    }
    components::clshemomain& h = hemo(m_program);
    CashSaveHeader header;
    header.HospNum = txtHospital[0]->text();
    header.IdNum = txtHospital[1]->text();
    header.Room = txtHospital[3]->text();
    // The doctor searched here; without one, the default doctor the list showed.
    header.DoctorID = h.strDoctorID.text().isEmpty() ? h.strDoc : h.strDoctorID.text();
    header.ORNum = txtHospital[4]->text();
    // A failure (another station's lock past the time-out) keeps nothing and keeps the window.
    if (!ui::runSave(program::box(m_program), program::connection(m_program), [&] { SaveCashExams(m_program, header, lines); },
                     {QStringLiteral("The examinations were not saved: "), ui::Icon::Critical, QStringLiteral("Cash Patient")}))
        return;
    unload();
}

void frmCash::cmdOptions_Click()
{
    if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                             QStringLiteral("Cash Patient"))
        == ui::Answer::Ok)
        unload();
}

// ---- frmCashWalkIn -------------------------------------------------------------------------

frmCashWalkIn::frmCashWalkIn(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QString());
    setFixedSizeTw(6900, 6300);
    setFont(ui::font(QStringLiteral("Arial"), 8.25));
    const QFont title = ui::font(QStringLiteral("Arial"), 14, true);
    Label2 = ui::make<QLabel>(this, "Label2", {150, 90, 4000, 420}, QStringLiteral("PATIENT'S LIST"), title);
    Label2->setStyleSheet(QStringLiteral("color: #000080;"));
    Label1 = ui::make<QLabel>(this, "Label1", {120, 60, 4000, 420}, QStringLiteral("PATIENT'S LIST"), title);
    Label1->setStyleSheet(QStringLiteral("color: #4080ff;"));
    auto* fraSearch = ui::make<QGroupBox>(this, "fraSearch", {120, 600, 6660, 660}, QString());
    txtCash = ui::make<QLineEdit>(fraSearch, "txtCash", {120, 210, 5400, 330});
    cmdSearch = ui::make<QPushButton>(fraSearch, "cmdSearch", {5640, 180, 480, 390});
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    MSHFlexCash = ui::make<ui::FlexGrid>(this, "MSHFlexCash", {120, 1380, 6660, 4140});
    cmdRegister = ui::make<QPushButton>(this, "cmdRegister", {120, 5640, 1320, 450}, QStringLiteral("&Register"));
    Command1 = ui::make<QPushButton>(this, "Command1", {5460, 5640, 1320, 450}, QStringLiteral("&Close"));
    for (QPushButton* b : {cmdSearch, cmdRegister, Command1})
        b->setAutoDefault(false);
    setCancelButton(Command1);

    ui::connect(txtCash, &QLineEdit::textEdited, this,
            [this](const QString& text) { program::state<program::CashSession>(m_program).WalkInSearchName = text; });
    ui::onEnter(txtCash, [this] { cmdSearch_Click(); });
    ui::onDoubleClick(MSHFlexCash, [this] { MSHFlexCash_DblClick(); });
    ui::onKeyPress(MSHFlexCash, [this](QKeyEvent* e) {
        if (e->text().isEmpty() && !ui::isEnter(e))
            return false;
        MSHFlexCash_DblClick();
        return true;
    });
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmCashWalkIn::cmdSearch_Click);
    ui::connect(cmdRegister, &QPushButton::clicked, this, &frmCashWalkIn::cmdRegister_Click);
    ui::connect(Command1, &QPushButton::clicked, this, &frmCashWalkIn::Command1_Click);

    formatList(MSHFlexCash, QStringLiteral(" |<HOSP. #|<PATIENT NAME                  |<ADM. DATE "), {1, 1200, 1000, 3000});
    txtCash->setText(program::state<program::CashSession>(m_program).WalkInSearchName);
    Search();
}

void frmCashWalkIn::Search()
{
    const QString text = program::state<program::CashSession>(m_program).WalkInSearchName.trimmed();
    SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    if (!hemo(m_program).blnCash && program::window<frmAssessment>(m_program).optType[0]->isChecked())
        selected.PatientType = QStringLiteral("I");
    const WalkInSearch how = WalkInKind(selected.PatientType);
    if (!how.search)
        return;
    cmdRegister->setEnabled(how.registerEnabled);
    MSHFlexCash->setEnabled(true);
    const db::Recordset rs = CashPatientList(program::connection(m_program), text, how.kind);
    showResult(MSHFlexCash, rs, true, {1, 1200, 1000, 3000});
}

void frmCashWalkIn::cmdSearch_Click()
{
    // The search takes what the box holds now.
    program::state<program::CashSession>(m_program).WalkInSearchName = txtCash->text();
    Search();
}

void frmCashWalkIn::MSHFlexCash_DblClick()
{
    const int row = MSHFlexCash->Row();
    if (!MSHFlexCash->isEnabled() || row < 1)
        return;
    Program& program = m_program;
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    const QString hospNum = MSHFlexCash->TextMatrix(row, 1);
    const QString idNum = MSHFlexCash->TextMatrix(row, 2);
    const QString name = MSHFlexCash->TextMatrix(row, 3);
    selected.SelectedHospNum = hospNum;
    selected.SelectedIdNum = idNum;
    if (text::isNumeric(idNum) && NotUnderCashBasis(program::connection(program), idNum)) {
        program::box(program).show(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."), ui::Icon::Information,
                           ui::Buttons::Ok, QStringLiteral("Message Alert"));
        return;
    }
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    if (!hemo(program).blnCash) {
        frmAssessment::CashPatient patient;
        patient.Name = name;
        patient.HospNum = hospNum;
        patient.IdNum = idNum;
        // The room of the admission chosen here (none for an out-patient or walk-in).
        QString id = idNum;
        if (text::isNumeric(idNum) && search.ValidateAdmission(id))
            patient.RoomID = search.Admission().RoomID;
        patient.Senior = text::isNumeric(hospNum.trimmed()) && CheckSeniorCitizen(program::connection(program), hospNum.trimmed());
        patient.RoomClassID = WalkInRoomClass(idNum, selected.SelectedHospNum, selected.RoomClassID,
                                              [&search](const QString& idNumber) -> std::optional<QString> {
                                                  QString key = idNumber;
                                                  if (!search.ValidateAdmission(key))
                                                      return std::nullopt;
                                                  return search.Admission().RoomClassID;
                                              });
        program::window<frmAssessment>(program).CashPatientChosen(patient);
        unload();
        return;
    }
    // Cash mode: the cash patient window is filled with the chosen patient as the cash patient
    // list fills it, then shown.
    const CashPatientKind kind = selected.PatientType == QLatin1String("I")   ? CashPatientKind::InPatient
                                 : selected.PatientType == QLatin1String("O") ? CashPatientKind::OutPatient
                                                                              : CashPatientKind::Cash;
    if (!FillCashPatient(program, kind, hospNum, idNum))
        return;
    unload();
    if (program::isLoaded<frmCashList>(program))
        program::unload<frmCashList>(program);
    program::host(program).showModal(&program::window<frmCash>(program));
    hemo(program).blnCash = false;
}

void frmCashWalkIn::cmdRegister_Click()
{
    Program& program = m_program;
    unload();
    program::host(program).showModal(&program::window<frmCashWalkInPatient>(program));
}

void frmCashWalkIn::Command1_Click()
{
    unload();
}

// ---- frmCashWalkInPatient ------------------------------------------------------------------

frmCashWalkInPatient::frmCashWalkInPatient(Program& program) : ui::FixedDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Register Cash Patient"));
    setFixedSizeTw(6120, 5160);
    const QFont arial = ui::font(QStringLiteral("Arial"), 9);
    setFont(arial);
    auto* frame = ui::make<QGroupBox>(this, "Frame1", {120, 60, 5880, 4320}, QString());
    ui::MessageBox& box = program::box(program);
    struct Box { const char* label; int length; const char* field; };
    // Lengths of the patient master's columns; the age box holds a number of two digits.
    const Box boxes[] = {{"Lastname :", 50, "Lastname"},       {"Firstname :", 50, "Firstname"},
                         {"Middlename :", 50, "Middlename"},   {"Age :", 10, "Age"},
                         {"St./House No. :", 100, "St./House No."}, {"Barangay :", 100, "Barangay"},
                         {"Town/Province :", 200, "Town/Province"}, {"Civil Status :", 20, "Civil Status"}};
    const int tops[] = {240, 600, 960, 1680, 2040, 2400, 2760, 3120};
    ui::make<QLabel>(frame, "", {120, 1350, 1560, 255}, QStringLiteral("Date of Birth :"));
    mskBirth = ui::make<QLineEdit>(frame, "mskBirth", {1740, 1320, 1500, 315});
    ui::maskedBox(mskBirth, QStringLiteral("99/99/9999; "), box, QStringLiteral("Date of Birth"));
    for (int i = 0; i < 8; ++i) {
        ui::make<QLabel>(frame, "", {120, tops[i] + 30, 1560, 255}, QString::fromLatin1(boxes[i].label));
        const int width = i == 3 ? 600 : (i >= 6 ? 3480 : 3960);
        txtInfo[i] = ui::columnBox(frame, QStringLiteral("txtInfo(%1)").arg(i), {1740, tops[i], width, 315}, boxes[i].length, box,
                                   QString::fromLatin1(boxes[i].field));
    }
    txtInfo[6]->setReadOnly(false);
    cmdTown = ui::make<QPushButton>(frame, "cmdTown", {5280, 2760, 420, 315}, QStringLiteral(".."));
    cmdCivil = ui::make<QPushButton>(frame, "cmdCivil", {5280, 3120, 420, 315}, QStringLiteral(".."));
    ui::make<QLabel>(frame, "", {120, 3510, 1560, 255}, QStringLiteral("Sex :"));
    cboSex = ui::make<QComboBox>(frame, "cboSex", {1740, 3480, 1500, 315});
    cboSex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    cmdOption[0] = ui::make<QPushButton>(this, "cmdOption(0)", {3360, 4500, 1260, 450}, QStringLiteral("&Save"));
    cmdOption[1] = ui::make<QPushButton>(this, "cmdOption(1)", {4740, 4500, 1260, 450}, QStringLiteral("&Cancel"));
    for (QPushButton* b : {cmdTown, cmdCivil, cmdOption[0], cmdOption[1]})
        b->setAutoDefault(false);
    ui::tabOrder({txtInfo[0], txtInfo[1], txtInfo[2], mskBirth, txtInfo[3], txtInfo[4], txtInfo[5], txtInfo[6], cmdTown,
                  txtInfo[7], cmdCivil, cboSex, cmdOption[0], cmdOption[1]});

    for (int i : {0, 1, 2, 4, 5, 6, 7}) {
        ui::upperCaseTyping(txtInfo[i]);
        QLineEdit* e = txtInfo[i];
        ui::onEnter(e, [this, i, e] {
            if (i == 6)
                AddressSearch();
            else if (i == 7)
                CivilStatusSearch(txtInfo[7]->text());
            else
                NextField(e);
        });
    }
    // The age holds a number: what is typed or pasted is shown as it is and read whole by the
    // number reader (a whole number of two digits at most), refused in words that name the box;
    // no key is dropped and typing does not stop short, so that "123" is never saved as 12. An
    // age the program computes is shown and saved whole.
    ui::numberBox(txtInfo[3], {{text::NumericColumn{2, 0}, 0, QStringLiteral("age")}, QStringLiteral("Age")}, box);
    ui::onEnter(txtInfo[3], [this] { NextField(txtInfo[3]); });
    ui::onEnter(mskBirth, [this] {
        ComputeAge();
        NextField(mskBirth);
    });
    ui::connect(cmdTown, &QPushButton::clicked, this, &frmCashWalkInPatient::AddressSearch);
    ui::connect(cmdCivil, &QPushButton::clicked, this, [this] { CivilStatusSearch(QString()); });
    ui::connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    ui::connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    ui::closeOnlyThrough(this, [this] { cmdOption_Click(1); });

    cboSex->setCurrentIndex(0);
}

void frmCashWalkInPatient::AddressSearch()
{
    components::clsCodeSearch& codes = *program::components(m_program).codeSearch;
    if (!codes.SearchListing(txtInfo[6]->text(), 0)) {
        program::box(m_program).show(QStringLiteral("Code not exist!"));
        return;
    }
    m_addressCode = codes.AddressRecord.ResultCode;
    txtInfo[6]->setText(codes.AddressRecord.Town.trimmed() + QStringLiteral(", ") + codes.AddressRecord.Province.trimmed());
    NextField(txtInfo[6]);
}

void frmCashWalkInPatient::CivilStatusSearch(const QString& text)
{
    components::clsCodeSearch& codes = *program::components(m_program).codeSearch;
    if (!codes.SearchListing(text, 13)) {
        program::box(m_program).show(QStringLiteral("Code not exist!"));
        return;
    }
    m_civilStatusCode = codes.CivilStatusRecord.ResultCode;
    txtInfo[7]->setText(codes.CivilStatusRecord.CivilStatus);
    NextField(txtInfo[7]);
}

void frmCashWalkInPatient::ComputeAge()
{
    if (QString(mskBirth->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
        return;
    const text::TypedDate birth = text::readBirthDate(mskBirth->text().trimmed(), program::session(m_program).ServerDateTime.date());
    if (!birth.isValid())
        return;
    // The whole age, however many digits it has (the two-character limit is for typing).
    txtInfo[3]->setText(QString::number(text::ageInYears(birth.date, program::session(m_program).ServerDateTime.date())));
}

void frmCashWalkInPatient::cmdOption_Click(int index)
{
    if (index == 1) {
        if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                                 QStringLiteral("Register Cash Patient"))
            == ui::Answer::Ok)
            unload();
        return;
    }
    if (txtInfo[0]->text().trimmed().isEmpty() || txtInfo[1]->text().trimmed().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Please enter the Patient`s lastname and firstname!"), ui::Icon::None, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        txtInfo[0]->setFocus();
        return;
    }
    if (!ui::numbersTaken(this))
        return;
    // The birth date goes as a date, or none when none was typed; a date that does not exist is
    // refused before anything is sent.
    QDate birth;
    const QString typed = mskBirth->text().trimmed();
    if (!QString(typed).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        const text::TypedDate date = text::readBirthDate(typed, program::session(m_program).ServerDateTime.date());
        if (!date.isValid()) {
            program::box(m_program).show(text::invalidDateMessage(QStringLiteral("Date of Birth"), typed), ui::Icon::Exclamation);
            mskBirth->setFocus();
            return;
        }
        birth = date.date;
    }
    CashRegistration r;
    r.LastName = txtInfo[0]->text();
    r.FirstName = txtInfo[1]->text();
    r.MiddleName = txtInfo[2]->text();
    r.HouseStreet = txtInfo[4]->text();
    r.Barangay = txtInfo[5]->text();
    r.AddressCode = m_addressCode;
    r.BirthDate = birth;
    r.Age = txtInfo[3]->text();
    r.Sex = RegistrationSex(cboSex->currentText());
    r.CivilStatus = m_civilStatusCode;
    Program& program = m_program;
    // A failure keeps the window and what was typed.
    if (!ui::runSave(program::box(program), program::connection(program), [&] { RegisterCashPatient(program::connection(program), r); },
                     {QStringLiteral("The patient was not registered: "), ui::Icon::Critical, QStringLiteral("Register Cash Patient")}))
        return;
    program::state<SelectedPatient>(program).PatientType = QStringLiteral("W");
    program::state<program::CashSession>(program).WalkInSearchName = r.LastName;
    unload();
    program::host(program).showModal(&program::window<frmCashWalkIn>(program));
}

// ---- the main window's command -------------------------------------------------------------

void ShowCashPatients(Program& program)
{
    hemo(program).blnCash = true;
    program::host(program).showModal(&program::window<frmCashCom>(program));
}

void ShowCashWalkIn(Program& program)
{
    program::host(program).showModal(&program::window<frmCashWalkIn>(program));
}

bool IsPackageCode(Program& program, const QString& text)
{
    return charges::IsPackageCode(program, text);
}

void LoadAssessPackage(Program& program, const QString& packageCode)
{
    if (!program::isLoaded<frmAssessment>(program))
        return;
    frmAssessment& window = program::window<frmAssessment>(program);
    ui::FlexGrid& grid = *window.grdTable;
    ui::FloatingBoxEditor& editor = window.entryGrid().editor();
    // The grid as it was: a refused package leaves it so. The loader marks each line it puts
    // with "*" in column 0, from the current row down.
    const auto marked = [&grid] {
        int count = 0;
        for (int r = 1; r < grid.Rows(); ++r)
            count += grid.TextMatrix(r, 0) == QLatin1String("*") ? 1 : 0;
        return count;
    };
    const int rowsBefore = grid.Rows(), colsBefore = grid.Cols(), keepRow = grid.Row(), keepCol = grid.Col();
    const int start = qMax(1, keepRow), markedBefore = marked();
    QList<QStringList> before;
    for (int r = 0; r < rowsBefore; ++r) {
        QStringList row;
        for (int c = 0; c < colsBefore; ++c)
            row << grid.TextMatrix(r, c);
        before << row;
    }
    program::handoffs().loadAssessPackage(program, grid, packageCode);
    const int end = qMin(grid.Rows(), start + marked() - markedBefore);
    const int quantityColumn = editor.settings().quantityColumn, amountColumn = editor.settings().amountColumn;
    QStringList causes;
    for (int r = start; r < end; ++r) {
        const QString lineName = (grid.TextMatrix(r, 2).trimmed() + QLatin1Char(' ') + grid.TextMatrix(r, 3).trimmed()).trimmed();
        causes << charges::PackageLineRefusals(lineName, grid.TextMatrix(r, 1),
                                               charges::PackageLineNumber{grid.TextMatrix(r, quantityColumn), editor.numberField(quantityColumn)},
                                               charges::PackageLineNumber{grid.TextMatrix(r, amountColumn), editor.numberField(amountColumn)});
    }
    if (causes.isEmpty()) {
        for (int r = start; r < end; ++r)
            for (int c : {quantityColumn, amountColumn})
                editor.PutNumber(r, c, grid.TextMatrix(r, c));
        return;
    }
    grid.setRows(rowsBefore);
    for (int r = 0; r < rowsBefore; ++r)
        for (int c = 0; c < colsBefore; ++c)
            grid.setTextMatrix(r, c, before[r][c]);
    grid.setRow(keepRow);
    grid.setCol(keepCol);
    // The package was not placed: the one package the window allows is still to come.
    int& loaded = program::state<PackageSelection>(program).PackageLoadCount;
    loaded = qMax(0, loaded - 1);
    program::box(program).show(charges::PackageRefusedMessage(packageCode, causes), ui::Icon::Exclamation, ui::Buttons::Ok,
                               QStringLiteral("Notification"));
}

} // namespace cash
