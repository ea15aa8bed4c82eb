/*
 * Builds and runs the modal System's Settings dialog over the stored settings row. The constructor
 * lays out every widget and wires each switch's toggled signal to a rule that enables or disables
 * the matching rate boxes. It then loads the stored row, ticking switches so that those rules run.
 * Save gathers the widgets into SettingsEntries, checks them with ValidateSettings, turns them
 * into the save procedure's arguments and saves on the program's connection. The dialog closes as
 * accepted only when that save succeeds; Exit or Escape rejects it without saving.
 */
#include "pricing/frmOPDsettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/Session.h"
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pricing {

namespace {

// The window's one font family; only the two band labels of the weekend panel use another.
const QString kTahoma = QStringLiteral("Tahoma");

// A caption with a see-through background, so the window's gradient picture shows behind it.
QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h)
{
    auto* lbl = ui::make<QLabel>(parent, name, {l, t, w, h}, text);
    lbl->setStyleSheet(QStringLiteral("background: transparent;"));
    return lbl;
}

// A rate box holds a number: what is typed or pasted is shown as it is and read whole by the
// number reader (a rate its column holds, 0 or more, up to four decimals), refused in words that
// name the box. No key is dropped, so that "2.5" is never saved as 25. A value loaded from the
// settings row (100, 12.5) is shown and saved whole.
QLineEdit* rateBox(QWidget* parent, const char* name, int l, int t, int w, int h, ui::MessageBox& messages, const QString& caption)
{
    auto* box = ui::make<QLineEdit>(parent, name, {l, t, w, h});
    ui::numberBox(box, {RateField(), caption}, messages);
    return box;
}

// Captions drawn in the stand-in fonts can need a few points more than the designed width: such
// a caption widens to show its words whole (the blanks it is padded with may still be cut).
void fitCaptions(QWidget* window)
{
    // Labels and buttons alike are measured. Other widgets give an empty text and are skipped, and
    // so are word-wrapped labels, which wrap instead of widening.
    for (QWidget* c : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(c);
        const auto* button = qobject_cast<QAbstractButton*>(c);
        const QString text = label ? label->text() : button ? button->text() : QString();
        if (text.trimmed().isEmpty() || (label && label->wordWrap()))
            continue;
        const QFontMetrics fm = c->fontMetrics();
        // The size hint measures the caption with its padding blanks, and swapping that text's
        // width for the trimmed text's width gives what the words alone need. Example: a hint of
        // 120 pixels, padded text 100 wide and trimmed text 80 wide give 100. A widget 95 wide
        // widens to 100, and one 110 wide is left as it is, because captions only ever grow here.
        const int needed = c->sizeHint().width() - fm.horizontalAdvance(text) + fm.horizontalAdvance(text.trimmed());
        if (needed > c->width())
            c->resize(needed, c->height());
    }
}

QDateTimeEdit* timePicker(QWidget* parent, const char* name, int l, int t, const QTime& designed)
{
    // Every picker has the same size; only its place and its designed time differ.
    auto* picker = ui::make<QDateTimeEdit>(parent, name, {l, t, 1455, 270});
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // Only the time is shown, so the date part is fixed at 1 January 1900. A time loaded from the
    // row replaces the whole value.
    picker->setDateTime(QDateTime(QDate(1900, 1, 1), designed));
    return picker;
}

} // namespace

frmOPDsettings::frmOPDsettings(Program& program, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_program(program)
{
    // The widgets must exist before Form_Load fills them and before any of their handlers can run.
    buildWindow();
    Form_Load();
    // Centred on the owner's geometry; without an owner the window manager places it.
    if (owner)
        move(owner->geometry().center() - rect().center());
}

void frmOPDsettings::buildWindow()
{
    setWindowTitle(QStringLiteral("System's Settings"));
    setModal(true);
    setFont(ui::font(kTahoma, 8.25));
    // The window is sized once and then fixed, so the designed positions below never shift.
    ui::sizeTw(this, 10140, 6510);
    setFixedSize(size());

    // Created first as a full-window picture painted with a gradient. Qt stacks later siblings
    // above earlier ones, so it stays behind everything else.
    Image1 = ui::make<QLabel>(this, "Image1", {0, 0, 10140, 6510});
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dbe5f1);"));
    Label1 = label(this, "Label1", QStringLiteral("Stat Rate and Mark Up Setting"), 240, 120, 5235, 405);
    Label1->setFont(ui::font(kTahoma, 12, true));
    Label1->setStyleSheet(QStringLiteral("background: transparent; color: #000080;"));

    Frame1 = ui::make<QFrame>(this, "Frame1", {120, 600, 9855, 5205});
    Frame1->setFrameShape(QFrame::NoFrame);
    // The group's 14-point title font passes to every child that sets no font of its own, which is
    // why children below set theirs.
    fraNewOPRates = ui::make<QGroupBox>(Frame1, "fraNewOPRates", {0, 0, 9735, 5025}, QStringLiteral("New Mark-ups"));
    fraNewOPRates->setFont(ui::font(kTahoma, 14.25));
    fraNewOPRates->setStyleSheet(QStringLiteral("QGroupBox#fraNewOPRates { color: blue; }"));

    chkOPStatRate = ui::make<QCheckBox>(fraNewOPRates, "chkOPStatRate", {270, 330, 2415, 375}, QStringLiteral("Enable New Stat Rate"));
    chkOPStatRate->setFont(ui::font(kTahoma, 9.75));
    // Each rate box reports its refusals through the program's message box, naming itself by the
    // caption given here.
    txtStatRate = rateBox(fraNewOPRates, "txtStatRate", 3720, 360, 885, 315, program::box(m_program), QStringLiteral("Stat Rate"));
    Label25 = label(fraNewOPRates, "Label25", QStringLiteral("%"), 3480, 420, 240, 255);

    fraAllowNewRates = ui::make<QGroupBox>(fraNewOPRates, "fraAllowNewRates", {120, 720, 9255, 3735}, QStringLiteral("OPD Registration System Settings"));
    fraAllowNewRates->setFont(ui::font(kTahoma, 9, true));
    // The inner group that the stat switch enables or disables as a whole, with every switch and
    // box inside it.
    QWidget* rates = fraAllowNewRates;
    const QFont plain = ui::font(kTahoma, 8.25);
    chkHolidayRate = ui::make<QCheckBox>(rates, "chkHolidayRate", {120, 270, 2295, 255}, QStringLiteral("Holiday Rate          "));
    txtHolidayRate = rateBox(rates, "txtHolidayRate", 3600, 270, 855, 285, program::box(m_program), QStringLiteral("Holiday Rate"));
    Label18 = label(rates, "Label18", QStringLiteral("%"), 3360, 270, 240, 255);
    chkWeekendRate = ui::make<QCheckBox>(rates, "chkWeekendRate", {120, 570, 2295, 255}, QStringLiteral("Weekend Rate            "));
    txtWeekendRate = rateBox(rates, "txtWeekendRate", 3600, 570, 855, 285, program::box(m_program), QStringLiteral("Weekend Rate"));
    Label19 = label(rates, "Label19", QStringLiteral("%"), 3360, 570, 240, 255);

    // Holds the Saturday and Sunday mark-up times and is enabled only while the weekend switch is
    // ticked.
    picWeekendSetting = ui::make<QFrame>(rates, "picWeekendSetting", {150, 900, 3405, 2655});
    picWeekendSetting->setStyleSheet(QStringLiteral("QFrame#picWeekendSetting { background: #eef2f7; }"));
    const QString band = QStringLiteral("background: #8ea2bb; color: white;");
    Label24 = label(picWeekendSetting, "Label24", QStringLiteral("        Saturday Effectivity Time"), 0, 0, 4545, 255);
    Label24->setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label24->setStyleSheet(band);
    Label16 = label(picWeekendSetting, "Label16", QStringLiteral("Mark Up Start Time:"), 120, 300, 1560, 255);
    // Saturday defaults to a 5:00 PM start and an 8:00 AM end; Sunday below uses the same pair.
    dtStartTime = timePicker(picWeekendSetting, "dtStartTime", 1680, 270, QTime(17, 0));
    Label17 = label(picWeekendSetting, "Label17", QStringLiteral("Mark Up Start Time:"), 120, 540, 1560, 255);
    dtEndTime = timePicker(picWeekendSetting, "dtEndTime", 1680, 540, QTime(8, 0));
    Label23 = label(picWeekendSetting, "Label23", QStringLiteral("        Sunday Effectivity Time"), -30, 840, 4485, 255);
    Label23->setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label23->setStyleSheet(band);
    Label21 = label(picWeekendSetting, "Label21", QStringLiteral("Mark Up Start Time:"), 120, 1080, 1560, 255);
    dtStartTime2 = timePicker(picWeekendSetting, "dtStartTime2", 1680, 1080, QTime(17, 0));
    Label22 = label(picWeekendSetting, "Label22", QStringLiteral("Mark Up Start Time:"), 120, 1350, 1560, 255);
    dtEndTime2 = timePicker(picWeekendSetting, "dtEndTime2", 1680, 1350, QTime(8, 0));

    chkAfterFivePmRate = ui::make<QCheckBox>(rates, "chkAfterFivePmRate", {4590, 300, 2895, 255}, QStringLiteral("After Five Pm Rate"));
    txtAfterFivePmRate = rateBox(rates, "txtAfterFivePmRate", 8040, 300, 855, 285, program::box(m_program), QStringLiteral("After Five Pm Rate"));
    Label20 = label(rates, "Label20", QStringLiteral("%"), 7800, 300, 240, 255);
    Frame2 = ui::make<QGroupBox>(rates, "Frame2", {4560, 600, 4335, 450});
    // Chooses which revenues the after-five rate covers; chkAfterFivePmRate enables or disables
    // this group.
    optChemOnly = ui::make<QRadioButton>(Frame2, "optChemOnly", {360, 120, 1695, 255}, QStringLiteral("Chemistry Lab Only"));
    optAllRevenues = ui::make<QRadioButton>(Frame2, "optAllRevenues", {2400, 120, 1335, 255}, QStringLiteral("All Revenues"));
    // The load may clear both options, so they keep each other exclusive by hand.
    optChemOnly->setAutoExclusive(false);
    optAllRevenues->setAutoExclusive(false);
    // Chemistry only is the default until the load sets both options from the row.
    optChemOnly->setChecked(true);
    ui::connect(optChemOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) optAllRevenues->setChecked(false); });
    ui::connect(optAllRevenues, &QRadioButton::toggled, this, [this](bool on) { if (on) optChemOnly->setChecked(false); });
    // With auto-exclusivity off, a click on the selected option would untick it. Setting it
    // checked again on click keeps it selected.
    for (QRadioButton* o : {optChemOnly, optAllRevenues})
        ui::connect(o, &QRadioButton::clicked, o, [o] { o->setChecked(true); });

    // One row per combined-rate line, giving where to store each created widget, its object name,
    // its caption and its top. All rows share the same columns.
    struct Combination { QLabel** label; const char* labelName; const char* caption; QLineEdit** box; const char* boxName;
                         QLabel** percent; const char* percentName; int top; };
    const Combination combinations[] = {
        {&Label4, "Label4", "Holiday and Weekend Rate   ", &txtHolidayWeekend, "txtHolidayWeekend", &Label10, "Label10", 1110},
        {&Label5, "Label5", "Holiday and After Five PM Rate   ", &txtHolidayAfterFive, "txtHolidayAfterFive", &Label11, "Label11", 1470},
        {&Label6, "Label6", "Stat And Weekend Rate  ", &txtStatWeekend, "txtStatWeekend", &Label12, "Label12", 1830},
        {&Label7, "Label7", "Stat And After 5PM Rate  ", &txtStatAfterFive, "txtStatAfterFive", &Label13, "Label13", 2190},
        {&Label8, "Label8", "After Five PM and Weekend Rate   ", &txtAfterFiveWeekend, "txtAfterFiveWeekend", &Label14, "Label14", 2550},
        {&Label9, "Label9", "Maximum Rate", &txtMaximumRate, "txtMaximumRate", &Label15, "Label15", 2910},
    };
    // The caption, trimmed of its padding blanks, also names the box in the number reader's
    // refusals.
    for (const Combination& c : combinations) {
        *c.label = label(rates, c.labelName, QString::fromLatin1(c.caption), 5280, c.top, 2415, 255);
        (*c.label)->setFont(plain);
        *c.box = rateBox(rates, c.boxName, 8040, c.top, 855, 285, program::box(m_program), QString::fromLatin1(c.caption).trimmed());
        *c.percent = label(rates, c.percentName, QStringLiteral("%"), 7800, c.top, 240, 255);
    }
    // The daily-time box is a plain line edit outside the number reader, and it is not among
    // rateBoxes.
    chkDailytime = ui::make<QCheckBox>(rates, "chkDailytime", {4800, 3240, 2895, 255}, QStringLiteral("Daily Time Rate"));
    txtDailyTime = ui::make<QLineEdit>(rates, "txtDailyTime", {8040, 3310, 855, 285});
    Label29 = label(rates, "Label29", QStringLiteral("%"), 7800, 3310, 240, 255);
    // Every child of the inner group takes the plain font rather than the group's bold 9-point
    // one; only the two band labels keep the bold font they were given.
    for (QWidget* w : rates->findChildren<QWidget*>())
        w->setFont(w == Label24 || w == Label23 ? w->font() : plain);

    // A white strip drawn behind the three bottom check boxes, which sit on the outer group rather
    // than inside this frame.
    Picture1 = ui::make<QFrame>(fraNewOPRates, "Picture1", {360, 4440, 4575, 435});
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: white; border: none; }"));
    const QFont darkBlue = ui::font(kTahoma, 8.25);
    chkAssessment = ui::make<QCheckBox>(fraNewOPRates, "chkAssessment", {480, 4440, 1995, 375}, QStringLiteral("Assessment Mark-up"));
    chkPostCharge = ui::make<QCheckBox>(fraNewOPRates, "chkPostCharge", {2640, 4440, 2100, 375}, QStringLiteral("Post Charge Mark-up"));
    chkShowSpecimen = ui::make<QCheckBox>(fraNewOPRates, "chkShowSpecimen", {4800, 4440, 2565, 375}, QStringLiteral("Show Laboratory Specimen"));
    for (QCheckBox* c : {chkAssessment, chkPostCharge, chkShowSpecimen}) {
        c->setFont(darkBlue);
        c->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    // The stat rate box is a child of the outer group, so without this it would show the 14-point
    // title font.
    txtStatRate->setFont(plain);

    Label3 = label(this, "Label3", QStringLiteral("**MaxRate is any combination of three rates."), 240, 6000, 5085, 375);
    Label3->setFont(ui::font(kTahoma, 8.25, true));
    cmdSaveSettings = ui::make<QPushButton>(this, "cmdSaveSettings", {6360, 5880, 1545, 555}, QStringLiteral("&Save"));
    cmdExit = ui::make<QPushButton>(this, "cmdExit", {8040, 5880, 1545, 555}, QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdSaveSettings, cmdExit}) {
        b->setFont(ui::font(kTahoma, 9.75, true));
        // With auto-default off, pressing Enter in a rate box does not press Save.
        b->setAutoDefault(false);
    }

    // toggled fires for setChecked as well as for clicks, so each rule also runs when code changes
    // a switch.
    ui::connect(chkOPStatRate, &QCheckBox::toggled, this, &frmOPDsettings::chkOPStatRate_Click);
    ui::connect(chkHolidayRate, &QCheckBox::toggled, this, &frmOPDsettings::chkHolidayRate_Click);
    ui::connect(chkAfterFivePmRate, &QCheckBox::toggled, this, &frmOPDsettings::chkAfterFivePmRate_Click);
    ui::connect(chkWeekendRate, &QCheckBox::toggled, this, &frmOPDsettings::chkWeekendRate_Click);
    ui::connect(chkDailytime, &QCheckBox::toggled, this, &frmOPDsettings::chkDailytime_Click);
    ui::connect(cmdSaveSettings, &QPushButton::clicked, this, &frmOPDsettings::cmdSaveSettings_Click);
    // Escape presses Exit.
    ui::connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Run last, once every caption and font is set, because the widths depend on both.
    fitCaptions(this);
}

QList<QLineEdit*> frmOPDsettings::rateBoxes() const
{
    // The stat rate first, then the three single rates and the six combined ones.
    return {txtStatRate, txtHolidayRate, txtWeekendRate, txtAfterFivePmRate, txtHolidayWeekend,
            txtHolidayAfterFive, txtStatWeekend, txtStatAfterFive, txtAfterFiveWeekend, txtMaximumRate};
}

void frmOPDsettings::Form_Load()
{
    program::RefreshServerDate(m_program);
    const StoredSettings stored = ReadStoredSettings(program::connection(m_program));
    // With no settings row, every widget keeps its built state.
    if (!stored.found)
        return;
    // In this order: a box the load ticks runs its rule there and then.
    if (stored.stat)
        chkOPStatRate->setChecked(true);
    if (stored.holiday)
        chkHolidayRate->setChecked(true);
    if (stored.afterFive)
        chkAfterFivePmRate->setChecked(true);
    if (stored.weekend)
        chkWeekendRate->setChecked(true);
    // Both options are set straight from the row, so both may end unticked. The toggled handlers
    // untick the other option only when one turns on.
    optChemOnly->setChecked(stored.chemOnly);
    optAllRevenues->setChecked(stored.allRevenues);
    const std::pair<QLineEdit*, const QString*> rates[] = {
        {txtStatRate, &stored.statRate},           {txtHolidayRate, &stored.holidayRate},
        {txtWeekendRate, &stored.weekendRate},     {txtAfterFivePmRate, &stored.afterFivePmRate},
        {txtHolidayAfterFive, &stored.holidayAfterFive}, {txtHolidayWeekend, &stored.holidayWeekend},
        {txtStatAfterFive, &stored.statAfterFive}, {txtStatWeekend, &stored.statWeekend},
        {txtAfterFiveWeekend, &stored.afterFiveWeekend}, {txtMaximumRate, &stored.maximumRate}};
    // Each text goes in as stored, whether or not its switch is ticked.
    for (const auto& [box, value] : rates)
        box->setText(*value);
    // The weekend times as stored, so that a save keeps them; a time the row lacks stays as designed.
    const std::pair<QDateTimeEdit*, QDateTime> times[] = {
        {dtStartTime, stored.saturdayStart}, {dtEndTime, stored.saturdayEnd},
        {dtStartTime2, stored.sundayStart}, {dtEndTime2, stored.sundayEnd}};
    for (const auto& [picker, time] : times)
        if (time.isValid())
            picker->setDateTime(time);
    if (stored.assessment)
        chkAssessment->setChecked(true);
    if (stored.postCharge)
        chkPostCharge->setChecked(true);
    // Ticking runs chkDailytime_Click, which enables txtDailyTime.
    if (stored.dailyTime)
        chkDailytime->setChecked(true);
    if (stored.showSpecimen)
        chkShowSpecimen->setChecked(true);
    // Applies the stat switch to the inner group even when the row left it unticked. No toggled
    // signal fired in that case, so the group would otherwise stay as built.
    EnableNewRates();
}

void frmOPDsettings::EnableNewRates()
{
    fraAllowNewRates->setEnabled(chkOPStatRate->isChecked());
}

void frmOPDsettings::chkOPStatRate_Click()
{
    // Unticking disables the inner group with all its switches and boxes and resets the stat rate
    // to "0". The boxes inside keep their texts.
    if (chkOPStatRate->isChecked()) {
        fraAllowNewRates->setEnabled(true);
    } else {
        fraAllowNewRates->setEnabled(false);
        txtStatRate->setText(QStringLiteral("0"));
    }
}

void frmOPDsettings::chkHolidayRate_Click()
{
    const bool on = chkHolidayRate->isChecked();
    txtHolidayRate->setEnabled(on);
    // A combined box is enabled only when both of its switches are ticked. Example: holiday on and
    // after-five off leaves txtHolidayAfterFive disabled.
    txtHolidayAfterFive->setEnabled(on && chkAfterFivePmRate->isChecked());
    txtHolidayWeekend->setEnabled(on && chkWeekendRate->isChecked());
    // Only the single rate is reset; the combined boxes keep their texts while disabled.
    if (!on)
        txtHolidayRate->setText(QStringLiteral("0"));
}

void frmOPDsettings::chkAfterFivePmRate_Click()
{
    const bool on = chkAfterFivePmRate->isChecked();
    txtAfterFivePmRate->setEnabled(on);
    // The revenue options are enabled only while the after-five rate is ticked.
    Frame2->setEnabled(on);
    txtAfterFiveWeekend->setEnabled(on && chkWeekendRate->isChecked());
    txtHolidayAfterFive->setEnabled(on && chkHolidayRate->isChecked());
    if (!on)
        txtAfterFivePmRate->setText(QStringLiteral("0"));
}

void frmOPDsettings::chkWeekendRate_Click()
{
    const bool on = chkWeekendRate->isChecked();
    txtWeekendRate->setEnabled(on);
    picWeekendSetting->setEnabled(on);
    // txtStatWeekend follows the weekend switch alone, and no rule here switches txtStatAfterFive.
    txtStatWeekend->setEnabled(on);
    txtHolidayWeekend->setEnabled(on && chkHolidayRate->isChecked());
    txtAfterFiveWeekend->setEnabled(on && chkAfterFivePmRate->isChecked());
    if (!on)
        txtWeekendRate->setText(QStringLiteral("0"));
}

void frmOPDsettings::chkDailytime_Click()
{
    const bool on = chkDailytime->isChecked();
    txtDailyTime->setEnabled(on);
    // Unticking resets the daily-time text to "0".
    if (!on)
        txtDailyTime->setText(QStringLiteral("0"));
}

SettingsEntries frmOPDsettings::entries() const
{
    // A snapshot of the widgets as they stand, disabled ones included. Of the two options, only
    // whether chemistry alone is chosen is read.
    SettingsEntries e;
    e.stat = chkOPStatRate->isChecked();
    e.holiday = chkHolidayRate->isChecked();
    e.afterFive = chkAfterFivePmRate->isChecked();
    e.weekend = chkWeekendRate->isChecked();
    e.chemOnly = optChemOnly->isChecked();
    e.assessment = chkAssessment->isChecked();
    e.postCharge = chkPostCharge->isChecked();
    e.showSpecimen = chkShowSpecimen->isChecked();
    e.statRate = txtStatRate->text();
    e.holidayRate = txtHolidayRate->text();
    e.afterFivePmRate = txtAfterFivePmRate->text();
    e.weekendRate = txtWeekendRate->text();
    e.maximumRate = txtMaximumRate->text();
    e.statAfterFive = txtStatAfterFive->text();
    e.statWeekend = txtStatWeekend->text();
    e.holidayWeekend = txtHolidayWeekend->text();
    e.holidayAfterFive = txtHolidayAfterFive->text();
    e.afterFiveWeekend = txtAfterFiveWeekend->text();
    // The pickers' full date-time values, each with the date 1 January 1900 unless the load
    // replaced it.
    e.saturdayStart = dtStartTime->dateTime();
    e.saturdayEnd = dtEndTime->dateTime();
    e.sundayStart = dtStartTime2->dateTime();
    e.sundayEnd = dtEndTime2->dateTime();
    return e;
}

void frmOPDsettings::cmdSaveSettings_Click()
{
    // Every rate as the number reader reads it, or refused naming its box.
    if (!ui::numbersTaken(this))
        return;
    // Read only after every number box has been accepted.
    const SettingsEntries e = entries();
    const SettingsCheck check = ValidateSettings(e);
    // Only the first failing check is reported, with its message and the name of the box to focus.
    if (!check.ok) {
        program::box(m_program).show(check.message, ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Warning"));
        // A box inside a disabled frame cannot take the focus; the message says where to look.
        if (auto* box = findChild<QLineEdit*>(check.focus))
            box->setFocus();
        return;
    }
    // A row the server refuses is told, and the window keeps what the user entered.
    if (!ui::runSave(program::box(m_program), program::connection(m_program), [&] { SaveSettings(program::connection(m_program), SaveSettingsArguments(e, check)); },
                     {QString(), ui::Icon::Critical, QStringLiteral("Warning")}))
        return;
    // Reached only when runSave reports success; accept() then closes the dialog with the Accepted
    // result.
    program::box(m_program).show(QStringLiteral("Data was successfully save."), ui::Icon::None, ui::Buttons::Ok);
    accept();
}

} // namespace pricing
