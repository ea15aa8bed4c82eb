// The supply and pharmacy request windows: controls, load, the grid editor's settings, the
// buttons. The item entry (Enter in each column) is in frmRequestEntry_items.cpp.
#include "requests/frmRequestEntry.h"
#include "requests/RequestSave.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/KeyPress.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "requests/frmReprintRequestForm.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include <array>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace requests {

namespace {

// Shown as the Code column's hint and set as the first message when the window loads.
const QString kItemHint = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

// The pharmacy grid has 8 columns, the eighth all but hidden; the supply grid has 7.
ui::EntryGridSettings editorSettings(const RequestKind& kind, int gridWidthTw)
{
    ui::EntryGridSettings s;
    s.style = ui::EntryGridSettings::Style::Request;
    s.formatString = kind.isPharmacy
        ? QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |")
        : QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ");
    s.cols = kind.isPharmacy ? 8 : 7;
    const bool pharmacy = kind.isPharmacy;
    // Quantity is a whole eleventh of the grid: 10860 / 11 = 987 for pharmacy and 10395 / 11 = 945
    // for supply. Amount equals it and Remarks doubles it. Column 0 is read from column 3 before
    // column 3 is set below, so it follows column 3's earlier width.
    s.setWidths = [pharmacy, gridWidthTw](ui::FlexGrid& g) {
        g.setColWidthTw(4, gridWidthTw / 11);
        g.setColWidthTw(0, g.colWidthTw(3) / 3 + 50);
        g.setColWidthTw(1, g.colWidthTw(0) + (pharmacy ? 800 : 900));
        g.setColWidthTw(2, g.colWidthTw(1) * 4);
        // Supply hides Dosage with width 0; pharmacy makes it 500 wider than column 0.
        g.setColWidthTw(3, pharmacy ? g.colWidthTw(0) + 500 : 0);
        g.setColWidthTw(5, g.colWidthTw(4));
        g.setColWidthTw(6, g.colWidthTw(4) * 2);
        // Pharmacy's last column is 1 wide, out of sight but still read into RequestLine::last.
        if (pharmacy)
            g.setColWidthTw(7, 1);
        // The headings show whole ("Dosage" is wider than its share of the grid).
        g.fitColumnsToText();
    };
    // Length limits by column: Code 6, Description 35, Dosage 8, Quantity 5, Amount 5, Remarks 30.
    s.maxLen = {0, 6, 35, 8, 5, 5, 30, 0};
    s.numericCols = {4, 5};
    s.wholeNumberCols = {4};
    // A quantity is a whole number of items; the amount of a pharmacy row coded "00" keeps cents.
    s.numberFields = {{4, {text::kQuantityColumn, 0, QStringLiteral("quantity"), false, true}},
                      {5, {text::kMoneyColumn, 2, QStringLiteral("amount")}}};
    s.programKeepsLength = {4};   // a dosage's frequency is held to the Quantity's length
    s.skipCols = false;
    s.leaveAddsRowBelow = 7;
    s.numberFirstRow = true;
    s.plainRowNumbers = true;
    s.firstRowClearTo = 6;
    s.endBoundFromLast = 3;
    s.wrapColumn = 6;
    s.renumberAfterDelete = true;
    s.windowIgnoresEnterEsc = true;
    // Only the pharmacy window loads the cell's text into the box, and only when the box is
    // placed.
    s.putTextBoxLoads = pharmacy ? ui::EntryGridSettings::BoxText::WhenPlaced : ui::EntryGridSettings::BoxText::Never;
    s.hints = {{1, kItemHint},
               {3, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
               {4, QStringLiteral("Type Quantity to request then Press <Enter>....")},
               {6, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}};
    return s;
}

} // namespace

// The parent is always the main widget; no owner can be passed.
frmRequestEntry::frmRequestEntry(Program& program, const RequestKind& kind)
    : QDialog(program::mainWidget(program)), m_program(program), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    // No control box, no minimise or maximise button, not movable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (kind.isPharmacy)
        ui::sizeTw(this, 13125, 5970);
    else
        ui::sizeTw(this, 12450, 5700);
    setFixedSize(size());
    buildControls();
    m_editor->forwardWindowKeys(this);

    // The load: tables, the grid's layout and widths, the first cell, the hint, the box.
    m_editor->ExemptCols = kind.isPharmacy ? std::array<int, 8>{0, 0, 5, 0, 0, 0, 0, 0} : std::array<int, 8>{0, 2, 3, 5, 0, 0, 0, 0};
    m_editor->Layout();
    m_editor->setRow(1);
    m_editor->setCol(1);
    lblMessage->setText(kItemHint);
    txtEntry->setFixedHeight(mshflexEntry->rowHeight(0));
    m_editor->LimitBoxTo(1);
    m_editor->PutTextBox(1, 1);
    // The entry box over the first cell takes the focus, so typing starts in Code.
    txtEntry->setFocus();
    // The department switch that would show the reprint button is never loaded.
    reprintButton->setVisible(program::state<DepartmentSettings>(program).AllowPrintRequestForm);
}

void frmRequestEntry::buildControls()
{
    const bool ph = m_kind.isPharmacy;
    // Image1 spans the whole window and, as the first child made, lies beneath every later
    // control.
    Image1 = ui::make<QLabel>(this, "Image1", {0, 0, ph ? 13125 : 12450, ph ? 5970 : 5700});
    Image1->setScaledContents(true);
    mshflexEntry = ui::make<ui::FlexGrid>(this, "mshflexEntry", ph ? ui::Tw{0, 0, 10860, 5520} : ui::Tw{0, 0, 10395, 5280});
    txtEntry = ui::make<QLineEdit>(this, "txtEntry", {0, 0, 900, 285}, QString(), ui::font(QStringLiteral("Arial"), 9, true));
    txtEntry->setFrame(false);
    txtEntry->setStyleSheet(QStringLiteral("background-color: #C0FFFF; color: palette(tooltip-text);"));
    txtEntry->setVisible(false);
    // The pharmacy window's hint line ends at the window's lower edge, so that its text, centred
    // in it, shows whole.
    lblMessage = ui::make<QLabel>(this, "lblMessage", ph ? ui::Tw{60, 5640, 9855, 330} : ui::Tw{120, 5400, 9315, 375}, QString(),
                                  ui::font(QStringLiteral("Verdana"), 9, true));
    lblMessage->setStyleSheet(QStringLiteral("color: #000080; background: transparent;"));

    // The visible command buttons share one column, placed and sized for each kind.
    const int x = ph ? 11040 : 10560;
    const int w = ph ? 1935 : 1815;
    // Command buttons: Enter in the entry box never presses them.
    const QFont commandFont = ui::font(QStringLiteral("Verdana"), 9, true);
    saveButton = ui::make<QPushButton>(this, ph ? QStringLiteral("vkCommand1") : QStringLiteral("vkcmdSave"), {x, ph ? 120 : 195, w, 735}, QStringLiteral("&Save"), commandFont, ui::Enter::NeverPresses);
    vkcmdDelete = ui::make<QPushButton>(this, QStringLiteral("vkcmdDelete"), {x, ph ? 900 : 1005, w, 735}, QStringLiteral("&Delete"), commandFont, ui::Enter::NeverPresses);
    vkcmdClose = ui::make<QPushButton>(this, QStringLiteral("vkcmdClose"), {x, ph ? 1680 : 1800, w, 735}, QStringLiteral("&Close"), commandFont, ui::Enter::NeverPresses);
    reprintButton = ui::make<QPushButton>(this, ph ? QStringLiteral("cmdReprint") : QStringLiteral("cmdRePrint"), {ph ? 13560 : 12720, 120, w, 735}, ph ? QStringLiteral("Reprint") : QStringLiteral("&Reprint"), commandFont, ui::Enter::NeverPresses);
    // The older buttons lie below the window's lower edge: hidden below, so that neither Tab nor
    // their access keys reach them unseen.
    using Places = std::array<ui::Tw, 3>;
    const Places older = ph ? Places{{{6240, 7980, 1095, 615}, {7440, 7980, 1095, 615}, {4980, 7980, 1095, 615}}}
                            : Places{{{8160, 8520, 975, 615}, {9600, 8760, 975, 615}, {6840, 8640, 975, 615}}};
    const QString captions[3] = {QStringLiteral("&Save"), QString(), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i) {
        cmdMedOption[i] = ui::make<QPushButton>(this, QStringLiteral("cmdMedOption(%1)").arg(i), older[i], captions[i],
                                                ui::font(QStringLiteral("Arial"), 9));
        cmdMedOption[i]->setAutoDefault(false);
        ui::connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    ui::outOfReach({cmdMedOption[0], cmdMedOption[1], cmdMedOption[2]});
    ui::connect(saveButton, &QPushButton::clicked, this, &frmRequestEntry::SaveRequest);
    ui::connect(vkcmdDelete, &QPushButton::clicked, this, &frmRequestEntry::DeleteRequestRow);
    ui::connect(vkcmdClose, &QPushButton::clicked, this, &frmRequestEntry::unloadWindow);
    ui::connect(reprintButton, &QPushButton::clicked, this, &frmRequestEntry::Reprint_Click);

    // setTabOrder links each widget to the next. Pharmacy tabs Save before Delete; supply tabs
    // Delete before Save.
    QWidget* order[] = {txtEntry, mshflexEntry, cmdMedOption[0], cmdMedOption[1], cmdMedOption[2], vkcmdClose,
                        ph ? saveButton : vkcmdDelete, ph ? vkcmdDelete : saveButton, reprintButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The editor is built after every control it uses exists, with the grid width that matches the
    // kind.
    m_editor = new ui::EntryGridEditor(mshflexEntry, txtEntry, lblMessage, program::box(m_program), editorSettings(m_kind, ph ? 10860 : 10395),
                                       this);
    m_editor->onEnter = [this](int col) { return EnterColumn(col); };
    m_editor->closeButtons = {vkcmdClose};
    m_editor->completeRow = [this](int row) { return CompleteRow(row); };
    components::SharedComponents& shared = program::components(m_program);
    if (shared.keyPress)
        m_editor->allUppers = [key = shared.keyPress](int k) { return key->AllUppers(k); };
    if (ph) {
        // In the pharmacy window the exemptions apply unless the current row's code is exactly
        // "00".
        m_editor->exemptionsApply = [this] { return cell(mshflexEntry->Row(), 1) != QLatin1String("00"); };
        // Pharmacy only: the drug component's stockOnhand is zeroed in the editor's beforeKey
        // hook, if the component exists.
        m_editor->beforeKey = [this] {
            if (program::components(m_program).drug)
                program::components(m_program).drug->Invent.stockOnhand = 0;
        };
    }
}

// Esc and other closes reach reject(). Without m_closing they are ignored, and any exception goes
// to handlerFailed.
void frmRequestEntry::reject()
try {
    // The window has no close box and Esc does nothing: only its buttons unload it.
    if (m_closing)
        QDialog::reject();
} catch (...) {
    ui::handlerFailed();
}

// Every button that unloads the window comes here, so the flag is set just before the base reject.
void frmRequestEntry::unloadWindow()
{
    m_closing = true;
    QDialog::reject();
}

QString frmRequestEntry::cell(int row, int col) const
{
    return mshflexEntry->TextMatrix(row, col);
}

void frmRequestEntry::setCell(int row, int col, const QString& text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

// Only the code, dosage, quantity and amount are passed; CompleteLine decides by the kind what a
// complete line needs.
bool frmRequestEntry::CompleteRow(int row) const
{
    RequestLine line;
    line.code = cell(row, 1);
    line.dosage = cell(row, 3);
    line.quantity = cell(row, 4);
    line.amount = cell(row, 5);
    return CompleteLine(m_kind, line);
}

// Same scan as the exam window: rows 1 to Rows()-2, minus the current row, trimmed and
// case-sensitive.
bool frmRequestEntry::Check_Code(const QString& code) const
{
    // The line being entered is no duplicate of itself (its code typed again).
    const QString wanted = code.trimmed();
    for (int r = 1; r < mshflexEntry->Rows() - 1; ++r)
        if (r != mshflexEntry->Row() && cell(r, 1).trimmed() == wanted)
            return true;
    return false;
}

bool frmRequestEntry::Check_IfHMO(const QString& idNum)
{
    return charges::Check_IfHMO(program::connection(m_program), idNum);
}

// Every row from 1 to Rows()-1 is returned, empty ones included. Each keeps its grid row number,
// and last is column 7 for pharmacy and empty for supply.
QList<RequestLine> frmRequestEntry::lines() const
{
    QList<RequestLine> out;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        RequestLine l;
        l.row = r;
        l.code = cell(r, 1);
        l.description = cell(r, 2);
        l.dosage = cell(r, 3);
        l.quantity = cell(r, 4);
        l.amount = cell(r, 5);
        l.remarks = cell(r, 6);
        l.last = m_kind.isPharmacy ? cell(r, 7) : QString();
        out << l;
    }
    return out;
}

// Current mode saves through the requests rules; the window unloads only on Saved.
void frmRequestEntry::SaveRequest()
{
    // What is typed in the grid's box and not entered is entered first, or the save is refused.
    if (!m_editor->TakeOpenEntry())
        return;
    if (requests::SaveRequest(m_program, m_kind, lines(), SaveMode::Current) == SaveResult::Saved)
        unloadWindow();
    else
        m_editor->FocusBox();   // refused: the user mends the lines
}

// Whether there is anything to delete is judged by the Description column alone.
void frmRequestEntry::DeleteRequestRow()
{
    bool anyItem = false;
    // Once a row with a description is found, the flag stays true.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        anyItem = anyItem || !cell(r, 2).isEmpty();
    if (!anyItem) {
        program::box(m_program).show(QStringLiteral("Cannot continue. No Data to delete !"), ui::Icon::Question, ui::Buttons::Ok,
                             QStringLiteral("Information"));
        return;
    }
    m_editor->DeleteRowAsked(true, true);
    // The box left over a cell takes the focus back from the button (a box put away stays so).
    if (!m_editor->box()->isHidden())
        m_editor->box()->setFocus();
}

// These are the hidden older buttons: index 0 saves in Older mode, 1 closes, and 2 deletes the
// same way as vkcmdDelete.
void frmRequestEntry::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        if (m_editor->TakeOpenEntry() && requests::SaveRequest(m_program, m_kind, lines(), SaveMode::Older) == SaveResult::Saved)
            unloadWindow();
        break;
    case 1:
        // Supply closes at once; pharmacy asks and closes on any answer other than Cancel.
        if (!m_kind.isPharmacy
            || program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                                    m_kind.caption) != ui::Answer::Cancel)
            unloadWindow();
        break;
    case 2:
        m_editor->DeleteRowAsked(true, true);
        break;
    default:
        break;
    }
}

void frmRequestEntry::Reprint_Click()
{
    // The reprint window is given the department code PH or CS. setCaption loads its list before
    // the window is shown modally over this one.
    frmReprintRequestForm reprint(m_program, m_kind.isPharmacy ? QStringLiteral("PH") : QStringLiteral("CS"), this);
    reprint.setCaption(m_kind.isPharmacy ? QStringLiteral("Reprint Pharmacy Request Form") : QStringLiteral("Reprint CSR Request Form"));
    ui::named(reprint);
    program::host(m_program).showModal(&reprint);
}

} // namespace requests
