/*
 * Builds the fixed-size, white "Cycle Entry" dialog. It has six cycle rows stacked top to bottom,
 * each a framed check box and date picker on the left and a remarks group of three sessions on the
 * right, with three buttons along the bottom. Object names come from the sessionNames table and
 * from the cycle number. Ticks only switch controls on and off: a cycle's tick governs its picker
 * and remarks group, and a session's tick governs its remarks box. The close event is refused, so
 * the window ends only when the close button calls unload().
 */
#include "hemodialysis/frmCycle.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramWindows.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hemodialysis {

namespace {

// The session controls of each cycle, left to right: check box, date picker, remarks box.
struct SessionNames {
    // Object names given to the session's three controls, read as Latin-1 text.
    const char *check, *picker, *remarks;
};
// Indexed [cycle][session]. The numbers inside the names do not follow the position (the second
// cycle runs Check7, Check6, Check5 and Text3, Text2, Text1), so the row and column in this table,
// not the number in the name, decide which control gets it.
constexpr SessionNames sessionNames[frmCycle::Cycles][frmCycle::SessionsPerCycle] = {
    {{"Check1", "DTPicker1", "txtSession1"}, {"Check2", "DTPicker2", "txtSession2"}, {"Check3", "DTPicker3", "txtSession3"}},
    {{"Check7", "DTPicker4", "Text3"}, {"Check6", "DTPicker5", "Text2"}, {"Check5", "DTPicker6", "Text1"}},
    {{"Check9", "DTPicker7", "Text4"}, {"Check10", "DTPicker8", "Text5"}, {"Check11", "DTPicker9", "Text6"}},
    {{"Check13", "DTPicker10", "Text7"}, {"Check14", "DTPicker11", "Text8"}, {"Check15", "DTPicker12", "Text9"}},
    {{"Check17", "DTPicker13", "Text10"}, {"Check18", "DTPicker14", "Text11"}, {"Check19", "DTPicker15", "Text12"}},
    {{"Check21", "DTPicker16", "Text13"}, {"Check22", "DTPicker17", "Text14"}, {"Check23", "DTPicker18", "Text15"}},
};

// The date every picker holds when the window opens.
const QDate storedDate(2015, 9, 14);

// Every picker has the same 1695 by 315 size and opens on storedDate, so callers give only its
// name and corner.
ui::DatePicker* datePicker(QWidget* parent, const QString& name, int left, int top)
{
    auto* picker = ui::make<ui::DatePicker>(parent, name, {left, top, 1695, 315});
    picker->setValue(storedDate);
    return picker;
}

} // namespace

frmCycle::frmCycle(Program& program) : ui::FixedDialog(program::mainWidget(program))
{
    setWindowTitle(QStringLiteral("Cycle Entry"));
    // No close box and no window menu: "&Close" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSizeTw(14370, 9060);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    for (int c = 0; c < Cycles; ++c) {
        // Rows step down 1320 units: the sixth cycle (c = 5) starts at 120 + 6600 = 6720, and its
        // remarks group reaches 6720 + 1335 = 8055, above the buttons at 8280.
        const int top = 120 + 1320 * c;
        const QString n = QString::number(c + 1);

        fraCycle[c] = ui::make<QFrame>(this, QStringLiteral("fraCycle") + n, {120, top, 3015, 735});
        fraCycle[c]->setFrameShape(QFrame::StyledPanel);
        chkCycle[c] = ui::make<QCheckBox>(fraCycle[c], QStringLiteral("chkCycle") + n, {120, 255, 1035, 255},
                                          QStringLiteral("Cycle ") + n);
        dptcycle[c] = datePicker(fraCycle[c], QStringLiteral("dptcycle") + n, 1200, 210);

        frmRemarks[c] = ui::make<QGroupBox>(this, QStringLiteral("frmRemarks") + n, {3195, top, 11055, 1335},
                                            QStringLiteral("Remarks"));
        // Starts disabled to match the unticked cycle box; a disabled group box also disables the
        // session controls inside it.
        frmRemarks[c]->setEnabled(false);
        for (int s = 0; s < SessionsPerCycle; ++s) {
            // Sessions sit 3600 units apart, at 120, 3720 and 7320, each remarks box 3555 wide.
            const int left = 120 + 3600 * s;
            const SessionNames& names = sessionNames[c][s];
            // this-> is needed because the local reference has the same name as the member array.
            Session& session = this->session[c][s];
            session.check = ui::make<QCheckBox>(frmRemarks[c], QString::fromLatin1(names.check), {left, 255, 1095, 255},
                                                QStringLiteral("Session %1 ").arg(s + 1));
            session.picker = datePicker(frmRemarks[c], QString::fromLatin1(names.picker), left + 1200, 210);
            session.remarks = ui::make<QPlainTextEdit>(frmRemarks[c], QString::fromLatin1(names.remarks), {left, 600, 3555, 600});
            session.remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            session.remarks->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFC0; }"));
            session.remarks->setEnabled(false);
            // Each session's tick opens its own remarks box.
            QPlainTextEdit* remarks = session.remarks;
            // The remarks box is the context object, so the connection is dropped when the box is
            // destroyed.
            ui::connect(session.check, &QCheckBox::toggled, remarks, [remarks](bool on) { remarks->setEnabled(on); });
        }
        // A cleared cycle keeps its entries, unusable until it is ticked again.
        QGroupBox* frame = frmRemarks[c];
        ui::DatePicker* picker = dptcycle[c];
        ui::connect(chkCycle[c], &QCheckBox::toggled, this, [frame, picker](bool on) {
            picker->setEnabled(on);
            frame->setEnabled(on);
        });
    }

    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {9345, 8280, 1575, 615}, QStringLiteral("&PrintSave"));
    cmdSave = ui::make<QPushButton>(this, "cmdSave", {10980, 8280, 1575, 615}, QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {12615, 8280, 1575, 615}, QStringLiteral("&Close"));
    // Save and PrintSave have no action: the window has no patient and no store behind it.
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

// The function try-block keeps any exception inside the handler and hands it to ui::handlerFailed.
void frmCycle::closeEvent(QCloseEvent* event)
try {
    // Only "&Close" closes the window.
    event->ignore();
} catch (...) {
    ui::handlerFailed();
}

} // namespace hemodialysis
