// The Post Charges window: its controls, opening steps, doctor boxes, department panel, command
// buttons and the posted-charges list. Item entry is in frmCharge_entry.cpp.
#include "charges/frmCharge.h"
#include "platform/program/DoctorBox.h"
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge_batch.h"
#include "charges/frmCharge_cancel.h"
#include "charges/frmCharge_packages.h"
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeChecks.h"
#include "charges/rules/PostedCharges.h"
#include "platform/components/CodeSearch.h"
#include "charges/rules/ChargeState.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/KeyPress.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Save.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/components/UserComponent.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/UserRights.h"
#include "platform/program/clsGlobal.h"
#include "platform/program/MainFrame.h"
#include "platform/program/frmUserValidation.h"
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace charges {

namespace {

// The entry grid's twelve headings in column order: 0 row number, 1 department, 2 item, 3
// description, 4 quantity, 5 unit price, 6 amount, 7 Stat, 8 location, 9 and 10 unnamed, 11
// DosageID. The rest of the window addresses cells by these indices.
const char* const kFormat = "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|< Amount |< Stat |< Location |||<DosageID";

// Gathers the entry grid's layout, length limits, number readers and hints for the EntryGridEditor
// built in buildControls. The result is returned by value.
ui::EntryGridSettings entrySettings()
{
    ui::EntryGridSettings s;
    s.formatString = QString::fromLatin1(kFormat);
    s.cols = 12;
    s.setWidths = [](ui::FlexGrid& g) {
        g.setColWidthTw(4, 1100);
        // Order matters here. Column 0 is taken from column 3's width as it stands at this point,
        // before the table below sets column 3 to 4400. Columns 1 and 2 are then taken from column
        // 0. With column 3 at 4400, column 0 would be 4400/3+50 = 1516, and columns 1 and 2 each
        // 2*1516-300 = 2732.
        g.setColWidthTw(0, g.colWidthTw(3) / 3 + 50);
        g.setColWidthTw(1, g.colWidthTw(0) * 2 - 300);
        g.setColWidthTw(2, g.colWidthTw(0) * 2 - 300);
        // Columns 9 and 10 get 2 twips, so they hold values without showing them.
        const int widths[][2] = {{3, 4400}, {5, 1000}, {6, 1200}, {7, 700}, {8, 700}, {9, 2}, {10, 2}, {11, 1000}};
        for (const auto& w : widths)
            g.setColWidthTw(w[0], w[1]);
        // A heading wider than its column ("Location") widens it.
        for (int c = 1; c < g.Cols(); ++c)
            g.fitColumnToText(c);
    };
    // Maximum lengths by column index: department code 6, item code 8, description 35.
    s.maxLen = {0, 6, 8, 35, 0, 0, 0, 0};
    // Columns 4 to 6 take only numbers, and column 4 only whole ones.
    s.numericCols = {4, 5, 6};
    s.wholeNumberCols = {4};
    // Quantities are whole numbers; a unit price keeps the four decimals of the price columns, an
    // amount cents.
    s.numberFields = {{4, {text::kQuantityColumn, 0, QStringLiteral("quantity"), false, true}},
                      // A unit price is typed only as a doctor's fee, which must be above 0.
                      {5, {text::kPriceColumn, text::kPriceColumn.scale, QStringLiteral("unit price"), false, true}},
                      {6, {text::kMoneyColumn, 2, QStringLiteral("amount")}}};
    s.skipCols = true;
    s.skipColCount = 9;
    s.leaveAddsRowBelow = 8;
    s.numberFirstRow = true;
    s.firstRowClearTo = 6;
    s.hints = {{1, QStringLiteral("Type the Charging Code..(See Department Codes for the list) click View help Code to view List of Code")},
               {2, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
               {4, QStringLiteral("Type how many quantity to charge...")},
               {6, QStringLiteral("Type the total amount to charge.....")}};
    return s;
}

} // namespace

// The dialog is parented to the program's main widget and keeps a reference to the program for its
// whole life.
frmCharge::frmCharge(Program& program) : QDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Post Charges"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::font(QStringLiteral("Arial"), 9));
    ui::sizeTw(this, 15945, 8700);
    // The twip size set just above becomes fixed, so the window cannot be resized.
    setFixedSize(size());
    buildControls();
    buildOlderControls();
    m_editor->forwardWindowKeys(this);
    // Exit closes (after its question), whatever is typed in the grid's box and not entered.
    m_editor->closeButtons = {vkCommand1[2], Command1[2]};
    // The kind of patient the window prices for is the banner's as the window opens, read once.
    readPatientKind();
    // FormLoad runs after readPatientKind because its doctor look-up depends on whether patInOut()
    // is "O".
    FormLoad();
}

void frmCharge::buildControls()
{
    // Positions are twips as {left, top, width, height}. The patient boxes are display boxes that
    // FormLoad fills.
    llbPatientName = ui::make<QLabel>(this, "llbPatientName", {120, 150, 1400, 285}, QStringLiteral("Patient Name : "));
    txtPxName = ui::displayBox(this, "txtPxName", {1560, 120, 5000, 315});
    Label8 = ui::make<QLabel>(this, "Label8", {6720, 150, 840, 285}, QStringLiteral("Hosp #: "));
    txtHospNum = ui::displayBox(this, "txtHospNum", {7560, 120, 1500, 315});
    Label7 = ui::make<QLabel>(this, "Label7", {9240, 150, 780, 285}, QStringLiteral("Adm #: "));
    txtIdnum = ui::displayBox(this, "txtIdnum", {10020, 120, 1800, 315});
    Label4 = ui::make<QLabel>(this, "Label4", {120, 570, 1800, 285}, QStringLiteral("Requesting Doctor : "));
    txtDoctorID = ui::columnBox(this, "txtDoctorID", {1920, 540, 1200, 315}, 8, program::box(m_program), QStringLiteral("Requesting Doctor"));
    cmdDoctor = ui::make<QPushButton>(this, QStringLiteral("cmdDoctor"), {3180, 540, 450, 315}, QStringLiteral(". . ."), ui::Enter::NeverPresses);
    txtDoctor = ui::displayBox(this, "txtDoctor", {3690, 540, 5000, 315});

    // The entry grid and its edit box share fraEntry. txtEntry starts hidden, and FormLoad's
    // PutTextBox places it on row 1, column 1.
    fraEntry = ui::make<QGroupBox>(this, "fraEntry", {120, 960, 13545, 3840}, QString());
    mshflexEntry = new ui::FlexGrid(fraEntry);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    ui::placeTw(mshflexEntry, 120, 240, 13305, 3480);
    txtEntry = new QLineEdit(fraEntry);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->setVisible(false);

    fraMessage = ui::make<QGroupBox>(this, "fraMessage", {120, 4860, 9000, 615}, QStringLiteral("Message"));
    lblMessage = ui::make<QLabel>(fraMessage, "lblMessage", {120, 240, 8760, 285}, QString());
    fraTotal = ui::make<QGroupBox>(this, "fraTotal", {9240, 4860, 4425, 615}, QStringLiteral("Grand Total"));
    txtTotal = ui::displayBox(fraTotal, "txtTotal", {120, 210, 4185, 360});
    txtTotal->setAlignment(Qt::AlignCenter);
    txtTotal->setFont(ui::font(QStringLiteral("Courier New"), 14.25, true));
    txtTotal->setStyleSheet(QStringLiteral("color: red;"));

    fraList = ui::make<QGroupBox>(this, "fraList", {120, 5520, 13545, 2955}, QStringLiteral("List of Charges Entered"));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    ui::placeTw(mshflexList, 120, 240, 13275, 2595);

    // The department panel lies over the right part of the entry frame and stays hidden until View
    // help Code is clicked. A click anywhere on it hides it again (fraDept_Click); the "Close X"
    // in its caption is only text.
    fraDept = ui::make<QGroupBox>(this, "fraDept", {8520, 960, 3900, 3840}, QStringLiteral("Department Codes                            Close X"));
    grdRevenue = new ui::FlexGrid(fraDept);
    grdRevenue->setObjectName(QStringLiteral("grdRevenue"));
    ui::placeTw(grdRevenue, 120, 240, 3660, 3480);
    fraDept->setVisible(false);

    const int x = 13800;
    vkcmdHelpCode = ui::make<QPushButton>(this, QStringLiteral("vkcmdHelpCode"), {x, 960, 2025, 495}, QStringLiteral("View help Code"), ui::Enter::NeverPresses);
    vkbtnHemoPckge = ui::make<QPushButton>(this, QStringLiteral("vkbtnHemoPckge"), {x, 1500, 2025, 495}, QStringLiteral("Velmor Package"), ui::Enter::NeverPresses);
    // Each entry's index is both the vkCommand1 slot and the case vkCommand1_Click handles. Table
    // order is top-to-bottom order, each button 540 twips below the last from 2160, so Print/Save
    // sits at 2160 and Exit at 4860. Slot 4 gets no button.
    const struct { int index; const char* caption; } buttons[] = {
        {5, "&Print/Save"}, {0, "&Save"}, {8, "&Delete"}, {1, "&Clear"}, {3, "&List of Charges Entered"}, {2, "E&xit"}};
    int top = 2160;
    for (const auto& b : buttons) {
        vkCommand1[b.index] = ui::make<QPushButton>(this, QStringLiteral("vkCommand1(%1)").arg(b.index), {x, top, 2025, 495}, QString::fromLatin1(b.caption), ui::Enter::NeverPresses);
        // The index is captured by value, so each button calls the handler with its own slot.
        ui::connect(vkCommand1[b.index], &QPushButton::clicked, this, [this, i = b.index] { vkCommand1_Click(i); });
        top += 540;
    }
    // The typed lines are kept until Exit's question is answered: Esc and the window system's close
    // do not close the window.
    ui::closeOnlyThrough(this, [this] { vkCommand1_Click(2); });
    // Reprint and Cancel Charges stay hidden until a posted line is clicked (mshflexList_Click).
    // The editor's onClick and Get_Charges hide them again.
    vkcmdOption[0] = ui::make<QPushButton>(this, QStringLiteral("vkcmdOption(0)"), {x, 5580, 2025, 495}, QStringLiteral("Re-print ChargeSlip"), ui::Enter::NeverPresses);
    vkcmdOption[1] = ui::make<QPushButton>(this, QStringLiteral("vkcmdOption(1)"), {x, 6120, 2025, 495}, QStringLiteral("Cancel Charges"), ui::Enter::NeverPresses);
    for (int i = 0; i < 2; ++i) {
        vkcmdOption[i]->setVisible(false);
        ui::connect(vkcmdOption[i], &QPushButton::clicked, this, [this, i] { vkcmdOption_Click(i); });
    }

    // The hidden room box holds the admission's room found in FormLoad. It goes into every batch
    // header, cancel header and package context.
    txtRoomid = ui::make<QLineEdit>(this, "txtRoomid", {0, 0, 900, 315});
    txtRoomid->setVisible(false);
    // Hidden labels used as values: lblDeptCode feeds the batch and package headers, while
    // lblPackageID and lblPackageName hold the package last taken.
    lblDeptCode = ui::make<QLabel>(this, "lblDeptCode", {0, 0, 600, 285}, QString());
    lblPackageID = ui::make<QLabel>(this, "lblPackageID", {0, 0, 600, 285}, QString());
    lblPackageName = ui::make<QLabel>(this, "lblPackageName", {0, 0, 600, 285}, QString());
    for (QWidget* w : {static_cast<QWidget*>(lblDeptCode), static_cast<QWidget*>(lblPackageID), static_cast<QWidget*>(lblPackageName)})
        w->setVisible(false);
    // The senior-citizen mark lies below the window's visible height.
    fmSenior = ui::make<QGroupBox>(this, "fmSenior", {120, 9000, 2400, 615}, QString());
    ui::make<QLabel>(fmSenior, "Label5", {120, 240, 2000, 285}, QStringLiteral("Senior Citizen"));
    fmSenior->setVisible(false);
    Picture1 = ui::make<QLabel>(this, "Picture1", {0, 0, 480, 480}, QString());
    Picture1->setVisible(false);
    // The timer runs from construction for the window's life, flipping Picture1's image every 500
    // ms through Timer1_Timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    ui::connect(Timer1, &QTimer::timeout, this, &frmCharge::Timer1_Timer);
    Timer1->start();

    // The editor handles the entry grid's keys and cells. The callbacks below tie it back to this
    // window's column entry, row completion, totals and department check.
    m_editor = new ui::EntryGridEditor(mshflexEntry, txtEntry, lblMessage, program::box(m_program), entrySettings(), this);
    m_editor->onEnter = [this](int col) { return EnterColumn(col); };
    // A discount row's typed number is its amount.
    m_editor->numberFieldOf = [this](int row, int col) -> std::optional<text::NumberField> {
        if (col == 4 && mshflexEntry->TextMatrix(row, 1) == QLatin1String("SM"))
            return text::NumberField{text::kMoneyColumn, 2, QStringLiteral("amount")};
        return std::nullopt;
    };
    m_editor->completeRow = [this](int row) { return CompleteRow(row); };
    // The department check is Check_LocationID, which also makes a found location the program's
    // current one.
    m_editor->isStockDepartment = [this](const QString& department) { return Check_LocationID(m_program, department); };
    m_editor->grandTotal = [this] { ComputeGrandTotal(); };
    m_editor->totalBox = txtTotal;
    m_editor->onClick = [this] {
        vkcmdOption[0]->setVisible(false);
        vkcmdOption[1]->setVisible(false);
    };
    // Without a key-press component, keys pass through unchanged.
    m_editor->allUppers = [this](int key) {
        const auto& keys = program::components(m_program).keyPress;
        return keys ? keys->AllUppers(key) : key;
    };

    // The box formats a looked-up doctor as "DR. first last", dropping the middle name.
    // txtDoctorID_Enter treats the code "0" as a doctor whose name is typed by hand.
    m_doctor = new program::DoctorBox(
        m_program, txtDoctorID, txtDoctor, QStringLiteral("Requesting Doctor"), QStringLiteral("Post Charges"),
        [](const QString& first, const QString&, const QString& last) { return QStringLiteral("DR. ") + first + QLatin1Char(' ') + last; },
        {QStringLiteral("0")});
    ui::onEnter(txtDoctorID, [this] { txtDoctorID_Enter(); });
    ui::onEnter(txtDoctor, [this] { txtDoctor_Enter(); });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmCharge::cmdDoctor_Click);
    ui::connect(vkcmdHelpCode, &QPushButton::clicked, this, &frmCharge::vkcmdHelpCode_Click);
    ui::connect(vkbtnHemoPckge, &QPushButton::clicked, this, &frmCharge::vkbtnHemoPckge_Click);
    ui::onClick(fraDept, [this] { fraDept_Click(); });
    ui::onClick(mshflexList, [this] { mshflexList_Click(); });

    // Tab runs from doctor code to its list button, the doctor name, then the entry grid.
    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, mshflexEntry});
}

void frmCharge::buildOlderControls()
{
    // Below the window's visible height (8700 twips): no user reaches them.
    const struct { int index; const char* caption; int left; int top; } older[] = {
        {5, "&Print/Save", 120, 11520}, {0, "&Save", 2160, 11520}, {8, "&Delete", 4200, 11520},
        {1, "&Clear", 6240, 11520},     {3, "&List of Charges Entered", 8280, 11760}, {2, "E&xit", 10320, 11760}};
    // Each older button calls Command1_Click with its slot, the same slot numbers as the visible
    // column.
    for (const auto& b : older) {
        Command1[b.index] = ui::make<QPushButton>(this, QStringLiteral("Command1(%1)").arg(b.index), {b.left, b.top, 1935, 375}, QString::fromLatin1(b.caption), ui::Enter::NeverPresses);
        ui::connect(Command1[b.index], &QPushButton::clicked, this, [this, i = b.index] { Command1_Click(i); });
    }
    cmdOption[0] = ui::make<QPushButton>(this, QStringLiteral("cmdOption(0)"), {12360, 11760, 1935, 375}, QStringLiteral("Re-print ChargeSlip"), ui::Enter::NeverPresses);
    cmdOption[1] = ui::make<QPushButton>(this, QStringLiteral("cmdOption(1)"), {14340, 11760, 1935, 375}, QStringLiteral("Cancel Charges"), ui::Enter::NeverPresses);
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    btnHemoPckge = ui::make<QPushButton>(this, QStringLiteral("btnHemoPckge"), {12360, 11520, 1935, 375}, QStringLiteral("HEMO Package"), ui::Enter::NeverPresses);
    ui::connect(btnHemoPckge, &QPushButton::clicked, this, &frmCharge::btnHemoPckge_Click);
    // The discount box is hidden, yet its click handler reprices the grid (chkDiscounted_Click).
    chkDiscounted = new QCheckBox(QStringLiteral("&Discounted Price"), this);
    chkDiscounted->setObjectName(QStringLiteral("chkDiscounted"));
    ui::placeTw(chkDiscounted, 120, 11280, 2400, 255);
    chkDiscounted->setVisible(false);
    ui::connect(chkDiscounted, &QCheckBox::clicked, this, &frmCharge::chkDiscounted_Click);
    // The VISA button is hidden and disabled. The frame's SAVE and CANCEL only hide the frame
    // again; neither stores anything.
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), {2640, 10320, 1335, 375}, QStringLiteral("With VISA"), ui::Enter::NeverPresses);
    Command2->setVisible(false);
    Command2->setEnabled(false);
    fraVisa = ui::make<QGroupBox>(this, "fraVisa", {4080, 10560, 4200, 1200}, QString());
    ui::make<QLabel>(fraVisa, "lblVisa", {120, 120, 1500, 255}, QStringLiteral("WITH VISA"));
    ui::make<QLabel>(fraVisa, "lblPercentage", {120, 480, 1500, 255}, QStringLiteral("PERCENTAGE %"));
    txtVisa = ui::make<QLineEdit>(fraVisa, "txtVisa", {1680, 450, 900, 315});
    Command3 = ui::make<QPushButton>(fraVisa, QStringLiteral("Command3"), {2700, 120, 1335, 375}, QStringLiteral("SAVE"), ui::Enter::NeverPresses);
    Command4 = ui::make<QPushButton>(fraVisa, QStringLiteral("Command4"), {2700, 600, 1335, 375}, QStringLiteral("CANCEL"), ui::Enter::NeverPresses);
    fraVisa->setVisible(false);
    ui::connect(Command2, &QPushButton::clicked, this, [this] { fraVisa->setVisible(true); });
    ui::connect(Command3, &QPushButton::clicked, this, [this] { fraVisa->setVisible(false); });
    ui::connect(Command4, &QPushButton::clicked, this, [this] { fraVisa->setVisible(false); });
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    ui::placeTw(mshflexPackageItems, 120, 11640, 2000, 600);
    mshflexPackageItems->setVisible(false);
    // Out of sight is not out of reach: a shown button below the visible height still takes the
    // focus and shares its access key with the visible one, so the older Save would post
    // without the second sign-in. Hidden, they answer neither; their handlers stay for callers.
    ui::outOfReach({Command1[5], Command1[0], Command1[8], Command1[1], Command1[3], Command1[2], cmdOption[0], cmdOption[1],
                    btnHemoPckge});
}

QString frmCharge::cell(int row, int col) const
{
    return mshflexEntry->TextMatrix(row, col);
}

void frmCharge::setCell(int row, int col, const QString& text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

// Empty when the program has no main frame; an empty kind matches neither "I" nor "O" in the
// checks that use it.
void frmCharge::readPatientKind()
{
    m_patInOut = program::mainFrame(m_program) ? program::currentPatient(m_program).Kind : QString();
}

QString frmCharge::patInOut() const
{
    return m_patInOut;
}

// Empty when no user is signed in. The cancel right and the reprint's audit line use this code.
QString frmCharge::employeeCode() const
{
    const auto& user = program::session(m_program).CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

// Prepares the window for a new batch. It runs at construction and again after each saved batch,
// so every step here is repeated on the same window.
void frmCharge::FormLoad()
{
    ChargeContext& context = program::state<ChargeContext>(m_program);
    // 1.
    program::state<ChargeSlipState>(m_program).SlipTaken = false;
    // 2, 8. The layout sets the maximum lengths and the digit-only columns.
    // 3.
    program::ApplyUserRights(m_program, employeeCode());
    // 4.
    if (context.ReceivableMode) {
        setWindowTitle(QStringLiteral("Receivable Entry"));
        if (program::MainFrame* main = program::mainFrame(m_program))
            main->switchOffForReceivableEntry();
    }
    // 5.
    txtEntry->clear();
    fraDept->setVisible(false);
    lblPackageID->clear();
    // 6.
    txtIdnum->setText(context.ChargeIdNum);
    txtHospNum->setText(context.ChargeHospNum);
    CheckSeniorCitizen(context.ChargeHospNum);
    // 7.
    if (const std::optional<StayDoctor> doctor =
            GetStayDoctor(program::connection(m_program), context.ChargeIdNum, patInOut() == QLatin1String("O"))) {
        m_doctor->show(doctor->id, doctor->name);
    } else {
        m_doctor->show(QString(), QString());
    }
    // 8.
    m_editor->Layout();
    // The editor applies entrySettings, then the edit box starts on row 1, column 1.
    m_editor->setRow(1);
    m_editor->setCol(1);
    m_editor->PutTextBox(1, 1);
    m_editor->LimitBoxTo(1);
    // 9.
    vkcmdOption[0]->setEnabled(false);
    vkcmdOption[1]->setEnabled(false);
    // 10.
    grdRevenue->bind(ChargingCodes(program::connection(m_program)));
    grdRevenue->setFormatString(QStringLiteral("  |<Code |  Description "));
    grdRevenue->setCols(3);
    grdRevenue->setColWidthTw(0, 35);
    grdRevenue->setColWidthTw(1, 600);
    grdRevenue->setColWidthTw(2, 2200);
    // 11.
    m_editor->SetSkipCols({3, 5, 6, 7, 8});
    // 12.
    if (text::isNumeric(txtIdnum->text())) {
        if (const std::optional<QString> room = GetAdmissionRoom(program::connection(m_program), txtIdnum->text()))
            txtRoomid->setText(*room);
    }
    // 13.
    mshflexList->setEnabled(false);
}

// A function try block wraps the whole handler. An exception from the activation step goes to
// ui::handlerFailed, whose result becomes the event's return value, so it does not leave the event
// loop.
bool frmCharge::event(QEvent* e)
try {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
} catch (...) {
    return ui::handlerFailed();
}

// Each activation re-reads the signed-in employee's cancel right, so the button follows a change
// made while the window was behind another.
void frmCharge::Form_Activate()
{
    LoadUserCancelRight(employeeCode());
}

void frmCharge::Timer1_Timer()
{
    // The hidden picture box alternates between the image list's two icons.
    m_pictureToggle = !m_pictureToggle;
    // The picture's "image" property alternates between 1 and 2 on each tick.
    Picture1->setProperty("image", m_pictureToggle ? 1 : 2);
}

void frmCharge::LoadUserCancelRight(const QString& employeeId)
{
    // Without a settings row, Cancel Charges keeps whatever enabled state it had.
    if (const std::optional<bool> right = CancelChargesRight(program::connection(m_program), employeeId))
        vkcmdOption[1]->setEnabled(*right);
}

void frmCharge::CheckSeniorCitizen(const QString& hospNum)
{
    // m_senior holds the text "True" or "False". The frame is shown for a senior and never hidden
    // here again.
    m_senior = QStringLiteral("False");
    if (IsSeniorCitizen(program::connection(m_program), hospNum)) {
        m_senior = QStringLiteral("True");
        fmSenior->setVisible(true);
    }
}

void frmCharge::GetStockOnHand(const QString& item, const QString& location)
{
    StockOnHand = 0;
    // StockOnHand keeps the result for the caller; the look-up gives 0 when no stock row exists.
    StockOnHand = charges::GetStockOnHand(program::connection(m_program), item, location);
}

// Requesting doctor.

void frmCharge::txtDoctorID_Enter()
{
    // The code "0" means a doctor outside the list: the name box is enabled and focused for
    // typing, and no search runs.
    if (txtDoctorID->text() == QLatin1String("0")) {
        txtDoctor->setEnabled(true);
        txtDoctor->setFocus();
        return;
    }
    auto& search = program::components(m_program).codeSearch;
    // The search runs in search mode with the typed code. If it finds no doctor, the boxes keep
    // their values and the focus stays where it is.
    search->SearchMode = true;
    if (!search->SearchListing(txtDoctorID->text(), 1))
        return;
    m_doctor->show(search->DoctorRecord.ResultCode,
                   QStringLiteral("DR. ") + search->DoctorRecord.FirstName + QLatin1Char(' ') + search->DoctorRecord.LastName);
    // A found doctor moves the focus to the next control in tab order.
    focusNextChild();
}

void frmCharge::cmdDoctor_Click()
{
    auto& search = program::components(m_program).codeSearch;
    // Searches with the typed name. A found doctor is shown as "DR. LAST,FIRST MIDDLE", unlike the
    // "DR. FIRST LAST" form used by txtDoctorID_Enter.
    if (search->SearchListing(txtDoctor->text().isEmpty() ? QString() : txtDoctor->text(), 1)) {
        const auto& d = search->DoctorRecord;
        m_doctor->show(d.ResultCode, QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    }
    // Back from the list, the user goes on in the grid.
    m_editor->FocusBox();
}

void frmCharge::txtDoctor_Enter()
{
    // Enter in the name box moves to the entry grid, but only while the grid is enabled.
    if (mshflexEntry->isEnabled())
        mshflexEntry->setFocus();
}

// Department codes panel.

void frmCharge::vkcmdHelpCode_Click()
{
    fraDept->setVisible(true);
}

void frmCharge::fraDept_Click()
{
    fraDept->setVisible(false);
}

void frmCharge::vkbtnHemoPckge_Click()
{
    // The picker adds the picked items to the grid (row 1 while it has no department, else
    // after the last); the package it leaves chosen is shown here.
    const int rowsBefore = mshflexEntry->Rows();
    // The first row the picker's items will fill. Example: a 5-row grid whose row 1 has a
    // department gives 5, the row after the current last one; a blank department in row 1 gives 1.
    const int firstLoaded = mshflexEntry->TextMatrix(1, 1).trimmed().isEmpty() ? 1 : rowsBefore;
    // The package labels from before the picker, put back if the loaded package is refused.
    const QString earlierCode = lblPackageID->text(), earlierName = lblPackageName->text();
    const std::optional<program::PackageChoice> chosen = program::handoffs().openPackagePicker(m_program, *mshflexEntry);
    // The picker writes its items into the grid's last rows: the grid keeps its entry row after
    // them, where the next line is typed and which the batch's checks take for that row.
    if (const int last = mshflexEntry->Rows() - 1; last >= 1 && m_editor->QualifiedRow(last)) {
        m_editor->RowCounter = last;
        m_editor->AddRow1(last);
    }
    if (chosen) {
        lblPackageID->setText(chosen->code);
        lblPackageName->setText(chosen->name);
    }
    dropLoadedDiscounts();
    // takeLoadedPackage gets the first loaded row, the old row count and the chosen name. When it
    // returns false, the earlier package labels are restored.
    const bool taken = takeLoadedPackage(firstLoaded, rowsBefore, chosen ? chosen->name : QString());
    if (!taken) {
        lblPackageID->setText(earlierCode);
        lblPackageName->setText(earlierName);
    }
    // The total is recomputed either way, since the picker may have added or removed rows.
    ComputeGrandTotal();
    // After a package (or one refused whole) the entry goes on from the entry row; a picker left
    // without one leaves the box where it was.
    if (!taken || mshflexEntry->Rows() > rowsBefore)
        goOnAfterPackage();
    else
        m_editor->FocusBox();
}

void frmCharge::btnHemoPckge_Click()
{
    // The hidden older package button runs the same code.
    vkbtnHemoPckge_Click();
}

// The command column.

std::optional<QString> frmCharge::takeApproval()
{
    // Reads and then spends the second sign-in. An approver is returned only when validation
    // succeeded with a non-empty user id. All three fields are emptied either way, so a second
    // call returns nothing until the user signs in again.
    UserValidation& validation = program::state<UserValidation>(m_program);
    std::optional<QString> approver;
    if (validation.ValidationOK && !validation.ValidatedUserId.isEmpty())
        approver = validation.ValidatedUserId;
    validation.ValidationOK = false;
    validation.ValidatedUserId.clear();
    validation.ValidationReason.clear();
    return approver;
}

bool frmCharge::SaveCharges(bool printing)
{
    // Posts the grid as one batch under the approver's id. It takes the approval, checks the batch
    // with the full header, posts inside ui::runSave, then finishes the batch, reports rows left
    // out, clears the grid and reruns FormLoad. It returns false on a missing approval, a refusal
    // or a failed save.
    BatchHeader h;
    h.hospNum = txtHospNum->text();
    h.idNum = txtIdnum->text();
    h.doctorId = txtDoctorID->text();
    h.doctorName = txtDoctor->text();
    h.room = txtRoomid->text();
    h.labelCode = lblDeptCode->text();
    h.patInOut = patInOut();
    // The approval is spent by this save whatever its outcome: no later batch posts under it.
    const std::optional<QString> approver = takeApproval();
    if (!approver)
        return false;
    h.userId = *approver;
    h.postedAt = program::session(m_program).ServerDateTime;
    h.printed = printing;
    // Checked here with the complete header. The earlier batchAccepted pre-check filled in only
    // the patient and the doctor.
    if (refused(CheckBatch(m_program, *mshflexEntry, h)))
        return false;
    ChargeSlipState& slip = program::state<ChargeSlipState>(m_program);
    // A copy of the slip state from before posting. PostBatch takes the slip number through this
    // state, and a failed save restores the copy, so the next try takes a number again instead of
    // reusing one from a batch that left the counters unchanged.
    const ChargeSlipState before = slip;
    // The rows that will not post are listed from the grid before posting and shown after the
    // batch is finished.
    const QList<int> leftOut = UnpostedRows(*mshflexEntry);
    int posted = 0;
    if (!ui::runSave(program::box(m_program), program::connection(m_program), [&] { posted = PostBatch(m_program, *mshflexEntry, h); },
                     {QStringLiteral("The charges were not saved: "), ui::Icon::Critical})) {
        slip = before;
        return false;
    }
    FinishBatch(m_program, h, posted);
    ShowUnpostedRows(m_program, *mshflexEntry, leftOut);
    mshflexEntry->clearCells();
    // FormLoad clears SlipTaken and resets the boxes, so the next batch starts fresh.
    FormLoad();
    txtEntry->setFocus();
    return true;
}

void frmCharge::printSlip(const QString& title, const QString& slip, const QString& section, const QString& copy,
                          const QString& caption)
{
    // The report gets the title, slip, admission number, section, company and first address line
    // in that order, then the copy caption only when it is not a null string. The "KS" prints pass
    // QString() and so send six values.
    QVariantList values{title, slip, txtIdnum->text(), section, program::hospital(m_program).Company, program::hospital(m_program).Address1};
    if (!copy.isNull())
        values << copy;
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("Chargeslip.RPT")), values);
    reporting::ShowReportViewer(m_program, false, caption, false);
}

void frmCharge::printSavedSlip(const std::function<void()>& print)
{
    // The batch is posted under its slip: a slip that cannot be printed is told with its number,
    // and the window goes on as after the print (the posted list shows the batch).
    const QString slip = program::state<ChargeSlipState>(m_program).CurrentSlip;
    // The print runs through reporting::printAfterSave with a notice built from the current slip
    // and the way to reprint it.
    reporting::printAfterSave(m_program,
                              {QStringLiteral("The charges were saved under slip %1").arg(slip), QStringLiteral("the slip"),
                               QStringLiteral("Print it again with Re-print ChargeSlip on the list of charges."), QString()},
                              print);
}

bool frmCharge::entriesTaken()
{
    // Short-circuit: the doctor box is taken only when the grid's open entry was accepted.
    return m_editor->TakeOpenEntry() && m_doctor->take();
}

bool frmCharge::batchAccepted()
{
    // A pre-check run before the second sign-in, with only patient and doctor filled in.
    BatchHeader h;
    h.idNum = txtIdnum->text();
    h.doctorId = txtDoctorID->text();
    h.doctorName = txtDoctor->text();
    return !refused(CheckBatch(m_program, *mshflexEntry, h));
}

bool frmCharge::refused(BatchRefusal refusal)
{
    if (refusal == BatchRefusal::None)
        return false;
    // The refusal is shown against the grid. Only a blank grid puts the focus back in the edit
    // box.
    ShowRefusal(m_program, refusal, *mshflexEntry);
    // The user goes on typing lines: the focus in the box over the current cell.
    if (refusal == BatchRefusal::BlankGrid)
        m_editor->FocusBox();
    return true;
}

void frmCharge::vkCommand1_Click(int index)
{
    // Slots follow the buttons table: 0 Save, 5 Print/Save, 1 Clear, 3 List, 8 Delete, 2 Exit; 4
    // has no visible button. Cases that break end by re-reading the cancel right, while cases that
    // return skip it.
    ChargeSlipState& slip = program::state<ChargeSlipState>(m_program);
    // A command that stops on a refusal, a cancelled sign-in or a failed batch skips the tail.
    switch (index) {
    case 0:
        // The chain runs left to right and stops at the first false: open entry and doctor taken,
        // batch pre-checked, second user signed in, batch saved.
        if (!entriesTaken() || !batchAccepted() || !program::frmUserValidation::Ask(m_program) || !SaveCharges())
            return;
        Get_Charges();
        // After a save, the total box shows 0 and the list is reloaded with the new batch.
        txtTotal->setText(QStringLiteral("0"));
        mshflexList->update();
        break;
    case 5: {
        if (!entriesTaken() || !batchAccepted() || !program::frmUserValidation::Ask(m_program))
            return;
        // A refused or failed batch prints nothing. The batch's audit lines record the printing
        // too, committed with the batch.
        if (!SaveCharges(true))
            return;
        txtTotal->setText(QStringLiteral("0"));
        // The lambda captures slip by reference, so it prints the CurrentSlip the save has just
        // set, as section "ON" with "ORIGINAL COPY".
        printSavedSlip([&] {
            printSlip(QStringLiteral("ChargeSlip Number : ") + slip.CurrentSlip, slip.CurrentSlip, QStringLiteral("ON"),
                      QStringLiteral("ORIGINAL COPY"), QStringLiteral("Print ChargeSlip"));
        });
        Get_Charges();
        mshflexList->update();
        break;
    }
    case 1:
        // Clear removes only the current row, then renumbers the rest with rowNumberText and
        // recomputes the total.
        deleteCurrentRow(true, true);
        break;
    case 3:
        Get_Charges();
        // List reloads the posted lines, colours the cancelled ones and empties the total box.
        LoadColor();
        txtTotal->clear();
        m_editor->FocusBox();
        break;
    case 8:
        m_editor->DeleteRowAsked(false);
        ComputeGrandTotal();
        m_editor->FocusBox();
        break;
    case 4:
        m_editor->DeleteRowAsked(true);   // the button-less Delete numbers the rows again
        m_editor->FocusBox();
        break;
    case 2:
        // Only OK closes the window. Cancel goes on to the cancel-right reload like the other
        // commands.
        if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                                 QStringLiteral("Velmor Module")) == ui::Answer::Ok) {
            // Returns before the tail, since the window is being unloaded.
            unloadWithoutSaving();
            return;
        }
        break;
    default:
        break;
    }
    LoadUserCancelRight(employeeCode());
}

void frmCharge::unloadWithoutSaving()
{
    // The chosen package code in PackageSelection is emptied before the window unloads.
    program::state<PackageSelection>(m_program).ChosenPackageCode.clear();
    program::unload<frmCharge>(m_program);
}

void frmCharge::AddRowDoctor()
{
    // The new row goes after the grid's last row.
    m_editor->AddRow1(mshflexEntry->Rows() - 1);
}

PackageContext frmCharge::packageContext() const
{
    // Built fresh from the boxes and the session's server time on each call.
    return {txtHospNum->text(), txtIdnum->text(), txtRoomid->text(), txtDoctorID->text(), txtDoctor->text(),
            lblDeptCode->text(), employeeCode(), program::session(m_program).ServerDateTime};
}

void frmCharge::deleteCurrentRow(bool renumberWithBlank, bool recomputeTotal)
{
    m_editor->DeleteRow(mshflexEntry->Row());
    // After the delete, every row from 1 on is renumbered: through rowNumberText when
    // renumberWithBlank is set, otherwise as plain numbers. Deleting row 2 of rows 1 to 3 leaves
    // rows 1 and 2 numbered 1 and 2.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        setCell(r, 0, renumberWithBlank ? text::rowNumberText(r) : QString::number(r));
    if (recomputeTotal)
        ComputeGrandTotal();
    txtEntry->setFocus();
}

void frmCharge::vkcmdOption_Click(int index)
{
    // Both options act on the line at the list's current row.
    const PostedLine line = PostedLineAt(*mshflexList, mshflexList->Row());
    if (index == 0) {
        // Reprint: the slip of the selected line, as the signed-in employee, no second sign-in.
        const QString slip = line.slip.trimmed();
        if (slip.isEmpty()) {
            ShowCancelRefusal(m_program, CancelRefusal::NoLine);
            return;
        }
        printSlip(QStringLiteral("Velmor Slip No.: ") + slip, slip, QStringLiteral("ON"), QStringLiteral("REPRINT COPY"),
                  QStringLiteral("RE-Print ChargeSlip"));
        // The reprint is written to the user log under "OC" with the signed-in employee, not a
        // second user.
        program::clsGlobal::of(m_program).SaveAuditTrail_UserLogFile(QStringLiteral("OC"), employeeCode(),
                                                            QStringLiteral("Re-Print Charge Slip :") + slip);
        txtTotal->clear();
        mshflexList->update();
        return;
    }
    // Cancel runs in order: the checks, a Yes/No question, a second sign-in with a reason, then
    // the cancellation inside ui::runSave. Stopping at any step cancels nothing.
    const CancelRefusal refusal = CheckCancel(m_program, line, txtIdnum->text());
    if (refusal != CancelRefusal::None) {
        ShowCancelRefusal(m_program, refusal);
        return;
    }
    if (program::box(m_program).show(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Icon::Question,
                             ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The second user signs in with a reason (the reason is asked for this sign-in only).
    if (!program::frmUserValidation::Ask(m_program, true))
        return;
    // Copied before takeApproval empties ValidatedUserId and ValidationReason, which the header
    // still needs.
    const UserValidation validation = program::state<UserValidation>(m_program);
    takeApproval();   // spent by this cancellation
    const CancelHeader header{txtHospNum->text(), txtIdnum->text(), txtRoomid->text(), validation.ValidatedUserId,
                              validation.ValidationReason, program::session(m_program).ServerDateTime};
    // CancelPostedLine can still refuse from inside the save after the earlier check passed. That
    // refusal is shown once runSave returns.
    CancelRefusal meanwhile = CancelRefusal::None;
    if (!ui::runSave(program::box(m_program), program::connection(m_program),
                     [&] { meanwhile = CancelPostedLine(m_program, line, header, packageContext()); },
                     {QStringLiteral("The charge was not cancelled: "), ui::Icon::Critical}))
        return;
    if (meanwhile != CancelRefusal::None) {
        ShowCancelRefusal(m_program, meanwhile);
        return;
    }
    // On success, the list is reloaded and recoloured.
    mshflexList->update();
    Get_Charges();
    LoadColor();
}

// The older controls.

void frmCharge::Command1_Click(int index)
{
    ChargeSlipState& slip = program::state<ChargeSlipState>(m_program);
    // Unlike vkCommand1_Click, these cases do not re-read the cancel right at the end. Delete is
    // the exception, because it runs the visible handler.
    switch (index) {
    case 0:
        // No batch posts without a second user's sign-in, from whichever button; nor is the
        // sign-in asked for a batch that would be refused.
        if (entriesTaken() && batchAccepted() && program::frmUserValidation::Ask(m_program))
            SaveCharges();
        break;
    case 5: {
        if (!entriesTaken() || !batchAccepted() || !program::frmUserValidation::Ask(m_program) || !SaveCharges())
            break;
        // The older print uses section "KS" with no copy caption and leaves the total box as it
        // is.
        printSavedSlip([&] {
            printSlip(QStringLiteral("ChargeSlip Number : ") + slip.CurrentSlip, slip.CurrentSlip, QStringLiteral("KS"), QString(),
                      QStringLiteral("Print ChargeSlip"));
        });
        Get_Charges();
        break;
    }
    case 1:
        deleteCurrentRow(true, true);
        break;
    case 8:
        vkCommand1_Click(8);
        return;
    case 4:
        m_editor->DeleteRowAsked(true);   // the button-less Delete numbers the rows again
        break;
    case 3:
        Get_Charges();
        break;
    case 2:
        if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::None, ui::Buttons::OkCancel)
            != ui::Answer::Cancel)
            unloadWithoutSaving();
        break;
    default:
        break;
    }
}

void frmCharge::cmdOption_Click(int index)
{
    // Only the reprint slot does anything. Its slip is column 6 of the current list row, printed
    // as section "KS".
    if (index != 0)
        return;
    const QString slip = mshflexList->TextMatrix(mshflexList->Row(), 6).trimmed();
    printSlip(QStringLiteral("Hemodialysis Slip No.: ") + slip, slip, QStringLiteral("KS"), QString(),
              QStringLiteral("RE-Print ChargeSlip"));
}

void frmCharge::chkDiscounted_Click()
{
    // The rows are priced again as the grid shows them: what is typed and not entered first;
    // refused, the click is undone.
    if (!m_editor->TakeOpenEntry()) {
        // An open entry that is refused undoes the click by flipping the box back.
        chkDiscounted->setChecked(!chkDiscounted->isChecked());
        return;
    }
    // The patient's price flag is read once for all rows.
    const QString flag = GetIPDPriceFlag(program::connection(m_program), txtIdnum->text().trimmed());
    auto& drug = program::components(m_program).drug;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        // Only rows with item, department and column 7 filled, whose item the drug component
        // finds, are repriced.
        if (cell(r, 2).isEmpty() || cell(r, 1).isEmpty() || cell(r, 7).isEmpty())
            continue;
        if (!drug->SearchDrug(cell(r, 2), cell(r, 7)))
            continue;
        const double quantity = text::leadingValue(cell(r, 4));
        // The price passes the Unit Price cell's reader; the amount is rounded once as money.
        const QString price = chkDiscounted->isChecked() || flag != QLatin1String("Y") ? drug->Invent.SellingPriceOut
                                                                                       : drug->Invent.SellingPriceIn;
        // A price the unit-price reader refuses leaves that row as it was.
        if (!m_editor->PutNumber(r, 5, price))
            continue;
        // Amount = quantity × the unit price as stored, rounded once to cents: 3 × 12.3456 =
        // 37.0368 gives 37.04.
        setCell(r, 6, text::plainNumber(text::roundedMoney(quantity * text::leadingValue(cell(r, 5)))));
        // The total is recomputed after each repriced row.
        ComputeGrandTotal();
    }
}

void frmCharge::UpdateInventoryBalance(const QString& first, const QString& second)
{
    charges::UpdateInventoryBalance(program::connection(m_program), first, second);
}

// The posted-charges list.

void frmCharge::Get_Charges()
{
    // Twip widths for the list's first eight columns, applied after both branches below.
    const int widths[] = {1, 500, 800, 3700, 800, 900, 1800, 2000};
    const db::Recordset rs = PostedCharges(program::connection(m_program), txtHospNum->text(), txtIdnum->text());
    if (rs.isEmpty()) {
        // No line: the empty list under its own headings.
        mshflexList->setRows(2);
        mshflexList->setFormatString(QStringLiteral(
            "  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip |<Initial |< Location #"));
        mshflexList->setCols(8);
        mshflexList->clearContents();
    } else {
        // The lines under the procedure's column names; the first seven columns as wide as the
        // list's own headings would have them, the others at the grid's default width.
        mshflexList->bind(rs);
        mshflexList->setTextMatrix(0, 0, QStringLiteral("  "));
        // Columns past the eighth take the header's default width, which is in pixels, converted
        // to twips.
        for (int c = 8; c < mshflexList->Cols(); ++c)
            mshflexList->setColWidthTw(c, mshflexList->horizontalHeader()->defaultSectionSize() * ui::twipsPerPixel);
        // The lines' keys are the cancellation's, not the user's to read: their column is hidden.
        if (const int key = KeyColumn(*mshflexList); key > 0)
            mshflexList->setColWidthTw(key, 0);
    }
    for (int c = 0; c < 8; ++c)
        mshflexList->setColWidthTw(c, widths[c]);
    // The procedure's column names ("RevenueID") and the lines show whole, those of the columns
    // past the list's own headings (the posting's date and time) too.
    mshflexList->fitColumnsToText();
    mshflexList->update();
    // Enabled here, after FormLoad left it disabled.
    mshflexList->setEnabled(true);
    // The list buttons act on a row the user clicks, never on the row a reload leaves current.
    vkcmdOption[0]->setVisible(false);
    vkcmdOption[1]->setVisible(false);
}

void frmCharge::mshflexList_Click()
{
    // Column 6 holds the line's slip. The box shows that slip's total as "##0.00", or stays empty
    // when there is none.
    const QString slip = mshflexList->TextMatrix(mshflexList->Row(), 6);
    const std::optional<double> total = ChargeSlipTotal(program::connection(m_program), txtHospNum->text(), txtIdnum->text(), slip);
    txtTotal->setText(total ? text::formatNumber(*total, QStringLiteral("##0.00")) : QString());
    vkcmdOption[0]->setVisible(true);
    // Both option buttons appear, but only Reprint is enabled here; Cancel Charges keeps the state
    // the user's right gave it.
    vkcmdOption[1]->setVisible(true);
    vkcmdOption[0]->setEnabled(true);
}

void frmCharge::mshflexList_MouseDown(bool rightButton)
{
    const int row = mshflexList->Row();
    // A row without a department, such as the blank row of an empty list, is ignored.
    if (mshflexList->TextMatrix(row, 1).isEmpty())
        return;
    const QString department = mshflexList->TextMatrix(row, 1).trimmed();
    // The package breakdown opens for the hemodialysis package department, which is never
    // loaded: no department matches it.
    const QString packageDepartment = program::state<DepartmentSettings>(m_program).HemoPackageId;
    // A right click on a line of the package department opens its breakdown with the slip (column
    // 6), package code (column 2) and name (column 3).
    if (rightButton && department == packageDepartment)
        program::handoffs().openPackageBreakdown(m_program, txtIdnum->text(), mshflexList->TextMatrix(row, 6).trimmed(),
                             mshflexList->TextMatrix(row, 2).trimmed(), mshflexList->TextMatrix(row, 3).trimmed());
}

void frmCharge::ComputeGrandTotal()
{
    double total = 0;
    // Sums the leading number of each amount cell from row 1: 12.50 and 7 make "19.50".
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        total += text::leadingValue(cell(r, 6));
    txtTotal->setText(text::formatNumber(total, QStringLiteral("0.00")));
}

void frmCharge::LoadColor()
{
    // Cancelled (negative) lines in yellow-green behind navy text; the last row is left current.
    mshflexList->setRedraw(false);
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        // A line is coloured only when column 5 is filled and its leading value is below zero.
        if (mshflexList->TextMatrix(r, 5).isEmpty() || text::leadingValue(mshflexList->TextMatrix(r, 5)) >= 0)
            continue;
        mshflexList->setRowColours(r, QColor(221, 247, 40), QColor(0, 0, 128));
    }
    mshflexList->setRow(mshflexList->Rows() - 1);
    mshflexList->setRedraw(true);
}

} // namespace charges
