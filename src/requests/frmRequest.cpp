/*
 * Runs the exam request dialog: a grid of examination lines edited through ui::EntryGridEditor
 * with the settings built here, with Enter routed to EnterColumn. The look-up depends on txtDept,
 * which the caller sets after construction. LB and XR use the shared code search; US reads the
 * ultrasound exam or falls back to the searcher window; any other department only checks the typed
 * code. A found exam gets the amount for the patient's room class, quantity 1 and STAT "N". It is
 * checked against the grid, the datasheet's orders and pending or posted exams before it fills the
 * line. Save copies every coded line into the datasheet's order grid.
 */
#include "requests/frmRequest.h"
#include "requests/rules/ExamRequest.h"
#include "datasheet/orders/ExamOrders.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "requests/DatasheetLink.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearcher.h"
#include <QStyle>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace requests {

namespace {

// Used both as the CODE column's hint and as the message when Enter is pressed on a line with no
// code.
const QString kCodeHint = QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key");
// Grid width, shared by the grid's rectangle and the column widths derived from it.
constexpr int kGridWidthTw = 11295;

// Runs a routine of the window; a database error goes on with the routine's name as its source.
template <class F> auto withSource(const char* source, F&& f)
{
    // The rethrown error keeps its number, description and statement; only the source changes, to
    // the routine's name. Other exceptions pass through unchanged.
    try {
        return f();
    } catch (const db::DbError& e) {
        db::DbError named(e.number(), e.description(), QString::fromLatin1(source));
        named.setStatement(e.statement());
        throw named;
    }
}

ui::EntryGridSettings editorSettings()
{
    ui::EntryGridSettings s;
    s.style = ui::EntryGridSettings::Style::ExamRequest;
    s.formatString = QStringLiteral(" |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS");
    s.cols = 8;
    s.setWidths = [](ui::FlexGrid& g) {
        // Each narrow column is a thirteenth of the grid: 11295 / 13 ≈ 868.8, rounded to 869.
        // AMOUNT and SECTION get 1068.8 rounded to 1069, and REMARKS gets 2468.8 rounded to 2469.
        const int w = int(std::lround(kGridWidthTw / 13.0));
        // Column 0 is 1 wide, all but hidden. DESCRIPTION is set from column 0's width plus 4000,
        // so it must follow this line.
        g.setColWidthTw(0, 1);
        g.setColWidthTw(2, g.colWidthTw(0) + 4000);
        g.setColWidthTw(1, w);
        g.setColWidthTw(3, w);
        g.setColWidthTw(4, int(std::lround(kGridWidthTw / 13.0 + 200)));
        g.setColWidthTw(5, int(std::lround(kGridWidthTw / 13.0 + 200)));
        g.setColWidthTw(6, w);
        g.setColWidthTw(7, int(std::lround(kGridWidthTw / 13.0 + 1600)));
    };
    // Length limits by column: CODE 4, DESCRIPTION 45, QTY 1, AMOUNT 6, SECTION 3, STAT 1, REMARKS
    // 100.
    s.maxLen = {0, 4, 45, 1, 6, 3, 1, 100};
    s.numericCols = {3};
    // The quantity is a whole number; the amount keeps cents.
    s.numberFields = {{3, {text::kQuantityColumn, 0, QStringLiteral("quantity")}},
                      {4, {text::kMoneyColumn, 2, QStringLiteral("amount")}}};
    s.programKeepsLength = {3};   // the quantity the look-up enters is held to its length
    s.skipCols = false;
    s.leaveAddsRowBelow = 7;
    s.numberFirstRow = false;
    s.plainRowNumbers = true;
    s.firstRowClearTo = 7;
    s.endBoundFromLast = 1;
    s.wrapColumn = 7;
    s.putTextBoxLoads = ui::EntryGridSettings::BoxText::Always;
    s.windowIgnoresEnterEsc = true;
    s.hints = {{1, kCodeHint},
               {6, QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine")},
               {7, QStringLiteral("Type additional Remarks.....")}};
    return s;
}

} // namespace

// Trims the class and accepts exactly one uppercase letter from A to E, returning the rate at its
// index: " C " becomes "C" and picks ratesAtoE[2]. A lowercase "c" is refused. A list too short
// for the index gives an empty string, not nullopt, because QStringList::value returns a default.
std::optional<QString> RateForClass(const QString& roomClass, const QStringList& ratesAtoE)
{
    const QString c = roomClass.trimmed();
    if (c.size() != 1 || c[0] < QLatin1Char('A') || c[0] > QLatin1Char('E'))
        return std::nullopt;
    return ratesAtoE.value(c[0].unicode() - 'A');
}

frmRequest::frmRequest(Program& program, QWidget* owner) : QDialog(owner ? owner : program::mainWidget(program)), m_program(program)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    setFont(ui::font(QStringLiteral("Arial"), 8.25));
    ui::sizeTw(this, 11520, 5085);
    setFixedSize(size());
    fraReq = ui::make<QGroupBox>(this, "fraReq", {60, 0, 11415, 4335});
    mshflexEntry = ui::make<ui::FlexGrid>(fraReq, "mshflexEntry", {60, 180, kGridWidthTw, 3960});
    txtEntry = ui::make<QLineEdit>(fraReq, "txtEntry", {0, 0, 900, 285}, QString(), ui::font(QStringLiteral("Arial"), 9, true));
    txtEntry->setFrame(false);
    txtEntry->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    txtEntry->setVisible(false);
    // The hint line takes the width up to the buttons and two lines: the longest hint is shown whole.
    fraMessage = ui::make<QGroupBox>(this, "fraMessage", {60, 4320, 7800, 720}, QStringLiteral("Message"));
    lblMessage = ui::make<QLabel>(fraMessage, "lblMessage", {60, 180, 7680, 495}, QString(), ui::font(QStringLiteral("Arial"), 9.75));
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setWordWrap(true);
    txtDept = ui::make<QLineEdit>(this, "txtDept", {7320, 4560, 400, 285});
    txtDept->setReadOnly(true);
    txtDept->setVisible(false);
    // The buttons are created in the order Delete, Save, close but keep the indices 2, 0 and 1
    // that cmdOption_Click switches on. Qt's default tab order follows this creation order.
    const struct { int index; const char* caption; ui::Tw at; } buttons[] = {
        {2, "&Delete", {7920, 4380, 1035, 615}}, {0, "&Save", {9120, 4380, 1035, 615}}, {1, "", {10260, 4380, 1035, 615}}};
    for (const auto& b : buttons) {
        cmdOption[b.index] = ui::make<QPushButton>(this, QStringLiteral("cmdOption(%1)").arg(b.index), b.at, QString::fromLatin1(b.caption));
        cmdOption[b.index]->setAutoDefault(false);
        ui::connect(cmdOption[b.index], &QPushButton::clicked, this, [this, i = b.index] { cmdOption_Click(i); });
    }
    // The close button is a picture only.
    cmdOption[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdOption[1]->setIconSize(QSize(32, 32));
    cmdOption[1]->setToolTip(QStringLiteral("Close"));
    // The editor drives the grid and its floating box. The callbacks below hand Enter, row
    // completeness, upper-casing and committed text back to this window.
    m_editor = new ui::EntryGridEditor(mshflexEntry, txtEntry, lblMessage, program::box(program), editorSettings(), this);
    m_editor->onEnter = [this](int col) { return EnterColumn(col); };
    m_editor->closeButtons = {cmdOption[1]};
    m_editor->completeRow = [this](int row) { return CompleteRow(row); };
    if (program::components(program).keyPress)
        m_editor->allUppers = [key = program::components(program).keyPress](int k) { return key->AllUppers(k); };
    // Each text the editor commits is stored as the searcher's UltraExamSearch.
    m_editor->committed = [this](const QString& text) { program::frmSearcher::values(m_program).UltraExamSearch = text; };
    m_editor->forwardWindowKeys(this);

    // The load runs inside withSource, so a database error is reported with FrmRequest_FormLoad as
    // its source.
    withSource("FrmRequest_FormLoad", [&] {
        txtEntry->clear();
        m_editor->ExemptCols = {2, 3, 4, 5, 0, 0, 0, 0};
        // Redraw is off while the editor lays out the grid, so the layout is painted once.
        mshflexEntry->setRedraw(false);
        m_editor->Layout();
        mshflexEntry->setRedraw(true);
        m_editor->setRow(1);
        m_editor->setCol(1);
        // The box is as tall as a grid row so that it fits over a cell.
        txtEntry->setFixedHeight(mshflexEntry->rowHeight(0));
        m_editor->LimitBoxTo(1);
        PutTextBox(1, 1);
        // Clearing the id keeps an earlier window's ultrasound pick out of this one.
        program::frmSearcher::values(m_program).UltraExamId.clear();
    });
}

QString frmRequest::cell(int row, int col) const
{
    return mshflexEntry->TextMatrix(row, col);
}

void frmRequest::setCell(int row, int col, const QString& text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

void frmRequest::PutTextBox(int col, int row)
{
    withSource("FrmRequest_PutTextBox", [&] { m_editor->PutTextBox(col, row); });
}

// A line is complete only when QTY, DESCRIPTION and CODE all hold text. AMOUNT, SECTION, STAT and
// REMARKS are not required.
bool frmRequest::CompleteRow(int row) const
{
    return withSource("FrmRequest_CompleteRow",
                      [&] { return !cell(row, 3).isEmpty() && !cell(row, 2).isEmpty() && !cell(row, 1).isEmpty(); });
}

void frmRequest::AddRow(int row)
{
    withSource("FrmRequest_AddRow", [&] { m_editor->AddRow(row); });
}

// Scans rows 1 to Rows()-2, skipping the current row, with trimmed, case-sensitive comparison.
// With 5 rows and the current row 2, rows 1 and 3 are compared.
bool frmRequest::Check_Code(const QString& code) const
{
    // The line being entered is no duplicate of itself (its code typed again).
    const QString wanted = code.trimmed();
    for (int r = 1; r < mshflexEntry->Rows() - 1; ++r)
        if (r != mshflexEntry->Row() && cell(r, 1).trimmed() == wanted)
            return true;
    return false;
}

// A match needs both the department and the code, trimmed and case-sensitive. The same code under
// another department does not count.
bool frmRequest::Check_Code_Exist(const QString& code) const
{
    const datasheet::orders::OrderGrid& orders = datasheetOrders(m_program);
    const QString dept = txtDept->text().trimmed();
    const QString wanted = code.trimmed();
    for (int r = 1; r <= orders.rowCount(); ++r)
        if (orders.cell(r, datasheet::orders::colDept).trimmed() == dept && orders.cell(r, datasheet::orders::colCode).trimmed() == wanted)
            return true;
    return false;
}

// The cells come out as DESCRIPTION, then CODE, then AMOUNT if the room class has a rate. lookUp
// reads the code back as cells.at(1), so this order must hold. If NumberForCell gives nothing,
// AMOUNT gets an empty text.
ui::EntryGridEditor::LineCells frmRequest::examCells(const QString& name, const QString& code, const QStringList& rates)
{
    const int row = mshflexEntry->Row();
    ui::EntryGridEditor::LineCells cells{{2, name}, {1, code}};
    if (const std::optional<QString> rate = RateForClass(datasheetRoomClass(m_program), rates))
        cells.append({4, m_editor->NumberForCell(row, 4, ExamAmountOfRate(*rate)).value_or(QString())});
    return cells;
}

// Returns false on no hit, on a cancelled pick or on a refusal by runChecks. Only in the last case
// is m_checksRefused left true.
bool frmRequest::lookUp()
{
    const int row = mshflexEntry->Row();
    const QString dept = txtDept->text().trimmed();
    components::clsCodeSearch* search = program::components(m_program).codeSearch.get();
    ui::EntryGridEditor::LineCells cells;
    if (dept == QLatin1String("XR") || dept == QLatin1String("LB")) {
        const bool lab = dept == QLatin1String("LB");
        // Listing 18 is searched for LB and 29 for XR. A missing search component counts as no
        // hit.
        if (!search || !search->SearchListing(txtEntry->text().trimmed(), lab ? 18 : 29))
            return false;
        if (lab) {
            const auto& r = search->LABExamRecord;
            cells = examCells(r.LabExam, r.ResultCode, {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE});
            // Lab exams also fill SECTION.
            cells.append({5, r.LabSectionID});
        } else {
            const auto& r = search->XRayExamRecord;
            cells = examCells(r.XrayExam, r.ResultCode, {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE});
        }
    } else if (dept == QLatin1String("US")) {
        // The ultrasound look-up uses the cell's text, not the trimmed box text.
        const UltraExam exam = FindUltraExam(program::connection(m_program), cell(row, 1));
        if (exam.found) {
            // An identifier of 0 reads as false: the code goes to the checks as typed.
            if (text::leadingValue(exam.id) == 0)
                return runChecks(cell(row, 1));
            cells = examCells(exam.name, exam.id, exam.rates);
        } else {
            program::UltraExamPick& pick = program::frmSearcher::values(m_program);
            // Emptied first, so that closing the list by its close box reads as cancelled, not as
            // the pick of an earlier search.
            pick.UltraExamId.clear();
            pick.UltraExamName.clear();
            program::frmSearcher searcher(m_program);
            program::host(m_program).showModal(&searcher);
            // An empty id, or the literal text "ultraexamid" in any case, means no choice was
            // made.
            if (pick.UltraExamId.isEmpty() || pick.UltraExamId.compare(QLatin1String("ultraexamid"), Qt::CaseInsensitive) == 0)
                return false;
            // The pick supplies the id and name; the rates come from a second FindUltraExam by
            // that id.
            cells = examCells(pick.UltraExamName, pick.UltraExamId, FindUltraExam(program::connection(m_program), pick.UltraExamId).rates);
        }
    } else {
        // Other departments have no look-up: an accepted code stays as typed with no description,
        // so CompleteRow and Save both refuse that line.
        return runChecks(cell(row, 1));
    }
    // A found exam defaults to quantity 1 (if NumberForCell accepts it) and STAT "N".
    cells.append({3, m_editor->NumberForCell(row, 3, QStringLiteral("1")).value_or(QString())});
    cells.append({6, QStringLiteral("N")});
    // cells.at(1) is the CODE entry that examCells placed second.
    if (!runChecks(cells.at(1).second))
        return false;
    // The line is written only after every check has passed.
    m_editor->SetLine(cells);
    return true;
}

// The flag is set first and cleared only at the end, so every refusal leaves it true and
// EnterColumn adds no second message. A true from either Confirm call refuses the code.
bool frmRequest::runChecks(const QString& code)
{
    m_checksRefused = true;
    ui::MessageBox& box = program::box(m_program);
    if (Check_Code(code)) {
        box.show(QStringLiteral("Can't request the same examination."), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Notification"));
        return false;
    }
    if (Check_Code_Exist(code)) {
        box.show(QStringLiteral("Examination is already in the Orders List."), ui::Icon::Exclamation, ui::Buttons::Ok,
                 QStringLiteral("Notification"));
        return false;
    }
    const QString idNum = datasheetPatient(m_program).idNum;
    const QString dept = txtDept->text().trimmed();
    if (datasheet::orders::ConfirmPendingExam(m_program, idNum, code.trimmed(), dept)
        || datasheet::orders::ConfirmRepeatPostedExam(m_program, idNum, code.trimmed(), dept))
        return false;
    m_checksRefused = false;
    return true;
}

// Returns Refuse to keep the line as it was, EnterCell to take the typed text into the cell, or
// Complete once a look-up or a non-CODE column succeeds.
ui::EntryGridEditor::EnterOutcome frmRequest::EnterColumn(int col)
{
    using Next = ui::EntryGridEditor::Next;
    const int row = mshflexEntry->Row();
    if (cell(row, 1).isEmpty()) {
        // No code: said; an emptied code is refused (the line keeps its examination), a remark
        // or a stat typed on a line without one stays as the key wrote it. Entered by a click or
        // a button, the hint is what the user sees: the click goes no further.
        program::box(m_program).show(kCodeHint);
        // Any column other than CODE also holds back the pending command.
        if (col != 1)
            m_editor->holdCommand();
        return {col == 1 ? Next::Refuse : Next::EnterCell};
    }
    // A look-up refused by its checks has said why; one that finds nothing (a list closed without
    // a choice) says so. Either way the line shows again what it showed: a code no look-up found
    // is never the line's.
    m_checksRefused = false;
    if (col == 1 && !lookUp()) {
        if (!m_checksRefused)
            program::box(m_program).show(QStringLiteral("Code Not Exists!"), ui::Icon::Exclamation, ui::Buttons::Ok,
                                         QStringLiteral("Notification"));
        return {Next::Refuse};
    }
    // Columns other than CODE need no look-up and complete as typed.
    return {Next::Complete};
}

void frmRequest::cmdOption_Click(int index)
{
    switch (index) {
    case 0: {
        // What is typed in the grid's box and not entered is entered first, or nothing is taken.
        if (!m_editor->TakeOpenEntry())
            return;
        // A code that no look-up accepted would reach the orders with no examination behind it.
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            // A line with a code but no DESCRIPTION was never filled by a look-up.
            if (!cell(r, 1).isEmpty() && cell(r, 2).isEmpty()) {
                program::box(m_program).show(QStringLiteral("Row %1: the code %2 was not found. Look it up again (Enter) or delete the row.")
                                         .arg(r)
                                         .arg(cell(r, 1)),
                                     ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Notification"));
                return;
            }
        }
        datasheet::orders::OrderGrid& orders = datasheetOrders(m_program);
        const QString dept = txtDept->text().trimmed();
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (cell(r, 1).isEmpty())
                continue;
            // Each order row starts from the OrderColumns template. DEPT goes in colDept, and grid
            // columns 1 to 7 fill the seven columns after it, so the orders must keep CODE through
            // REMARKS in that order after DEPT.
            QStringList cells(datasheet::orders::OrderColumns);
            cells[datasheet::orders::colDept] = dept;
            for (int c = 1; c <= 7; ++c)
                cells[datasheet::orders::colDept + c] = cell(r, c);
            orders.addRow(cells);
        }
        // The datasheet is told once, after every row has been added; nothing is written to the
        // database here.
        datasheetOrdersChanged(m_program);
        accept();
        break;
    }
    case 1:
        reject();
        break;
    case 2:
        m_editor->DeleteRowAsked(true);
        break;
    default:
        break;
    }
}

// The window lives on the stack for the modal show. The title is set first and the department
// before showing, because every look-up and check reads txtDept.
void OpenRequestEntry(Program& program, const QString& caption, const QString& department)
{
    frmRequest window(program);
    window.setWindowTitle(caption);
    window.txtDept->setText(department);
    ui::named(window);
    program::host(program).showModal(&window);
}

} // namespace requests
