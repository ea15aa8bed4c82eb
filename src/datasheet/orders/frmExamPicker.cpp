/*
 * Builds two dialogs: the examination picker, which is one layout sized and named from a
 * PickerProfile, and the remarks entry. The picker hands list clicks and Exit presses to its own
 * handlers. The remarks dialog clears the shared remarks when it is built and lets the user choose
 * Routine, Stat or Schedule. On Enter it writes the stat flag and remarks into DatasheetState,
 * where the caller reads them after the dialog returns.
 */
#include "datasheet/orders/frmExamPicker.h"
#include "datasheet/DatasheetState.h"
#include "datasheet/ExamCheckList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace datasheet::orders {

namespace {
// Each picker's size in twips, by department code.
QSize pickerSize(const QString& code)
{
    static const QHash<QString, QSize> sizes{{"PT", {5010, 7215}}, {"CT", {5475, 7080}}, {"PA", {4845, 7380}},
                                             {"AU", {4845, 7110}}, {"NU", {4845, 6945}}, {"HS", {4620, 6930}}};
    // An unknown code falls back to 4845 by 7110 twips, which is the same size as AU.
    return sizes.value(code, QSize(4845, 7110));
}
} // namespace

frmExamPicker::frmExamPicker(const PickerProfile& profile, QWidget* parent) : QDialog(parent), m_profile(profile)
{
    setObjectName(profile.window);
    setWindowTitle(profile.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QSize size = pickerSize(profile.code);
    ui::sizeTw(this, size.width(), size.height());
    setFixedSize(this->size());
    // The list fills the window above Exit, in a fixed-pitch font so the item columns line up.
    list = new ExamCheckList(this);
    list->setObjectName(profile.listName);
    list->setFont(ui::font(QStringLiteral("Courier New"), 9.75));
    // The list keeps a 60-twip margin and leaves room below for Exit. For PT, 5010 by 7215 gives a
    // list of 4770 by 6015.
    ui::placeTw(list, 60, 60, size.width() - 240, size.height() - 1200);
    deptBox = ui::make<QLineEdit>(this, profile.deptBox, {60, size.height() - 1020, 1200, 315});
    deptBox->setVisible(false);
    exitButton = ui::make<QPushButton>(this, profile.exitButton, {size.width() - 1500, size.height() - 1080, 1215, 495},
                                       QStringLiteral("&Exit"));
    // Not auto-default, so Enter pressed elsewhere in the dialog does not press Exit.
    exitButton->setAutoDefault(false);
    ui::connect(list, &ExamCheckList::clicked, this, &frmExamPicker::examClicked);
    ui::connect(exitButton, &QPushButton::clicked, this, &frmExamPicker::exitPressed);
}

frmRemarks::frmRemarks(Program& program, QWidget* parent) : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::font(QStringLiteral("Arial"), 9.75));
    ui::sizeTw(this, 5580, 1650);
    setFixedSize(size());
    auto* frame = ui::make<QGroupBox>(this, "Frame1", {60, 0, 1560, 1185}, QStringLiteral("Examination Type"));
    Option1[0] = ui::make<QRadioButton>(frame, "Option1_0", {120, 240, 1335, 255}, QStringLiteral("Routine"));
    Option1[1] = ui::make<QRadioButton>(frame, "Option1_1", {120, 540, 1335, 255}, QStringLiteral("Stat"));
    Option1[2] = ui::make<QRadioButton>(frame, "Option1_2", {120, 840, 1335, 255}, QStringLiteral("Schedule"));
    // Routine is the starting choice, and Schedule starts disabled, along with both pickers.
    Option1[0]->setChecked(true);
    Option1[2]->setEnabled(false);
    ui::make<QLabel>(this, "Label1", {1740, 60, 1575, 255}, QStringLiteral("Schedule Date"));
    DTPicker1 = ui::make<QDateTimeEdit>(this, "DTPicker1", {1740, 300, 1575, 315});
    DTPicker1->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DTPicker1->setEnabled(false);
    ui::make<QLabel>(this, "Label2", {3420, 60, 1575, 255}, QStringLiteral("ScheduleTime"));
    DTPicker2 = ui::make<QDateTimeEdit>(this, "DTPicker2", {3420, 300, 1575, 315});
    DTPicker2->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    DTPicker2->setEnabled(false);
    ui::make<QLabel>(this, "Label3", {1740, 720, 900, 255}, QStringLiteral("Remarks"));
    txtRemarks = ui::columnBox(this, "txtRemarks", {1740, 960, 2535, 315}, 100, program::box(program), QStringLiteral("Remarks"));
    Command1 = ui::make<QPushButton>(this, "Command1", {4380, 840, 1095, 435}, QStringLiteral("Enter"));
    Command1->setAutoDefault(false);
    ui::tabOrder({Option1[0], DTPicker1, DTPicker2, txtRemarks, Command1});
    txtRemarks->installEventFilter(this);
    for (int i = 0; i < 3; ++i)
        ui::connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    ui::connect(DTPicker1, &QDateTimeEdit::dateTimeChanged, this, [this] { if (DTPicker1->isEnabled()) writeSchedule(); });
    ui::connect(DTPicker2, &QDateTimeEdit::dateTimeChanged, this, [this] { if (DTPicker2->isEnabled()) writeSchedule(); });
    ui::connect(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);
    // The load.
    program::state<DatasheetState>(program).ExamRemarks.clear();
}

// Enter in the remarks box moves focus to the Enter button instead of pressing it. An exception is
// routed to ui::handlerFailed so that it does not leave the Qt event handler.
bool frmRemarks::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == txtRemarks && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

void frmRemarks::Option1_Click(int index)
{
    if (index == 2) {
        schedule();
        return;
    }
    // Routine and Stat disable both pickers. Because the change handlers test isEnabled, the
    // remarks text is then no longer overwritten.
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
}

void frmRemarks::schedule()
{
    const QDateTime server = program::session(m_program).ServerDateTime;
    // The pickers are disabled while their range and values are set, so those changes do not each
    // fire writeSchedule. The text is written once at the end instead.
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
    DTPicker1->setMinimumDate(server.date());
    // The date may run from the server's date up to seven days after the local machine's date.
    DTPicker1->setMaximumDate(QDate::currentDate().addDays(7));
    DTPicker1->setDate(server.date());
    DTPicker2->setTime(server.time());
    DTPicker1->setEnabled(true);
    DTPicker2->setEnabled(true);
    // The remarks box becomes read-only, so its text is always the chosen schedule.
    txtRemarks->setReadOnly(true);
    writeSchedule();
}

void frmRemarks::writeSchedule()
{
    // Formats the date as month/day/year, then the time in 12-hour form. The US locale keeps the
    // AM/PM marker in English whatever the system locale is.
    txtRemarks->setText(DTPicker1->date().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') +
                        ui::usLocale().toString(DTPicker2->time(), QStringLiteral("hh:mm:ss AP")));
}

void frmRemarks::Command1_Click()
{
    DatasheetState& state = program::state<DatasheetState>(m_program);
    // The flag is "Y" only for Stat; Routine and Schedule both store "N". The remarks are stored
    // as typed, or as the schedule text.
    state.StatFlag = Option1[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    state.ExamRemarks = txtRemarks->text();
    accept();
}

} // namespace datasheet::orders
