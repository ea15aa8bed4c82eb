/*
 * Builds the widgets of the datasheet's chart: the banner's boxes inside a given frame, and the
 * four tab pages for vital signs, profile, clinical summary and medicines. Each constructor
 * creates and places its controls through the ui helpers and keeps pointers to them in public
 * members. Every control gets the object name that other code finds it by. No page loads data or
 * connects a signal here. Positions are written as left, top, width and height in the units ui::Tw
 * and ui::placeTw take. The profile page starts with its frames disabled and its edit and save
 * buttons hidden, and several controls are passed to ui::outOfReach.
 */
#include "datasheet/chart/ChartPages.h"
#include "datasheet/rules/NurseProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskedBox.h"
#include "platform/program/ProgramAccess.h"

namespace datasheet::chart {

namespace {

// Finds or makes one banner box and its caption. A box already in the frame under `name` is
// returned untouched, so no second caption or box is added and its text is kept. Otherwise the
// caption goes at labelLeft, 30 units below the box's top. The box then starts with `initial`,
// which is a single blank unless the caller passes an empty string.
QLineEdit* bannerBox(QWidget* frame, const char* name, ui::Tw at, const char* label, int labelLeft, int labelWidth,
                     const QString& initial = QStringLiteral(" "))
{
    if (auto* existing = frame->findChild<QLineEdit*>(QLatin1String(name)))
        return existing;
    // A null or empty label makes no caption: txtAccountName sits right after txtAccountNum and
    // shares its "Account :" caption.
    if (label && *label)
        ui::make<QLabel>(frame, "", {labelLeft, at.top + 30, labelWidth, 255}, QString::fromLatin1(label), ui::font("Arial", 8.25));
    QLineEdit* box = ui::displayBox(frame, name, at, ui::font("Arial", 9));
    box->setText(initial);
    box->setStyleSheet(QStringLiteral("background: white"));
    return box;
}

} // namespace

// The frame is styled and placed only when it has no object name yet, so a frame that is already
// named keeps its look, name and place. The boxes are then found or made one by one through
// bannerBox, so building a second ChartBanner over the same frame yields the same boxes.
ChartBanner::ChartBanner(QFrame* frame) : frame(frame)
{
    QFrame* const self = frame;
    if (self->objectName().isEmpty()) {
        self->setObjectName(QStringLiteral("fraBanner"));
        self->setFrameShape(QFrame::Box);
        self->setAutoFillBackground(true);
        QPalette pal = self->palette();
        pal.setColor(QPalette::Window, Qt::white);
        self->setPalette(pal);
        ui::placeTw(self, 120, 0, 14295, 1275);
    }
    // The boxes form three rows at tops 180, 540 and 900 (890 for the account pair), each caption
    // to the left of its box; for example "Patient Name" is at 60 before txtPatient at 1080.
    txtPatient = bannerBox(self, "txtPatient", {1080, 180, 3615, 315}, "Patient Name", 60, 1000);
    txtId = bannerBox(self, "txtId", {5820, 180, 1455, 315}, "Admission#", 4800, 1000);
    // The room box holds the longest room the chart writes ("ER/OPD", after a clinical summary
    // of an out-patient); the birth date beside it keeps room for a whole date.
    txtRoom = bannerBox(self, "txtRoom", {8160, 180, 780, 315}, "Room #", 7380, 760);
    txtDob = bannerBox(self, "txtDob", {9810, 180, 1305, 315}, "Birthdate", 8970, 820);
    txtSex = bannerBox(self, "txtSex", {11700, 180, 375, 315}, "Sex", 11200, 480);
    txtStatus = bannerBox(self, "txtStatus", {12600, 180, 1575, 315}, "Status", 12100, 480);
    // Status is the only banner box this constructor makes editable after bannerBox returns it.
    txtStatus->setReadOnly(false);
    txtDoctor1 = bannerBox(self, "txtDoctor1", {1080, 540, 3615, 315}, "Admitting Dr.:", 60, 1000);
    txtDoctor2 = bannerBox(self, "txtDoctor2", {1080, 1380, 3615, 315}, "Attending Dr.:", 60, 1000);
    ui::outOfReach({txtDoctor2});   // below the banner's visible height; the prints read it
    txtPno = bannerBox(self, "txtPno", {5820, 540, 1455, 315}, "Hospital#", 4800, 1000);
    txtDiagnosis = bannerBox(self, "txtDiagnosis", {8160, 540, 2955, 315}, "Diagnosis", 7300, 840);
    // Blood type, age and diet start empty instead of holding a blank like the other boxes.
    txtBT = bannerBox(self, "txtBT", {12240, 540, 495, 315}, "Blood Type:", 11200, 1020, QString());
    txtAge = bannerBox(self, "txtAge", {13440, 540, 735, 315}, "Age", 12960, 460, QString());
    // The account number box ends at 1935 (1080 + 855), exactly where txtAccountName begins, so
    // the pair reads as one field under one caption.
    txtAccountNum = bannerBox(self, "txtAccountNum", {1080, 890, 855, 315}, "Account :", 60, 1000);
    txtAccountName = bannerBox(self, "txtAccountName", {1935, 890, 2760, 315}, "", 0, 0);
    txtDateAdmitted = bannerBox(self, "txtDateAdmitted", {5820, 900, 1455, 315}, "ADM. Date", 4800, 1000);
    txtBp = bannerBox(self, "txtBp", {8160, 900, 735, 315}, "BP:", 7700, 440);
    txtATemp = bannerBox(self, "txtATemp", {9480, 900, 615, 315}, "Temp:", 8950, 520);
    txtAWt = bannerBox(self, "txtAWt", {10560, 900, 555, 315}, "Wt.:", 10140, 420);
    txtAdiet = bannerBox(self, "txtAdiet", {11700, 900, 2475, 315}, "Diet:", 11200, 480, QString());
}

// Lays out the vital signs tab: the history grid on the left and, on the right, the data-entry
// group with four captioned inputs plus Save and Refresh; the page's Exit button sits outside the
// group.
VitalSignsPage::VitalSignsPage(Program& program, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageVitalSigns"));
    ui::make<QLabel>(this, "imgVitalSigns(0)", {120, 420, 4000, 300}, QStringLiteral("VITAL SIGNS HISTORY"),
                     ui::font("Arial", 9.75, true));
    mshflexProcessed3 = ui::make<ui::FlexGrid>(this, "mshflexProcessed(3)", {120, 780, 8100, 6780});
    frame5 = ui::make<QGroupBox>(this, "frame5", {8400, 420, 5700, 6300}, QStringLiteral("Vital Sign Data Entry:"));
    const QFont big = ui::font("Arial", 15.75);
    const char* captions[] = {"Blood Pressure", "Temperature", "Respiratory Rate", "Pulse Rate"};
    // Captions and inputs step down 1350 units each: caption i sits at 360 + i*1350 and its input
    // 360 below it. For example, Respiratory Rate (i = 2) is at 3060, with txtRespiratoryrate at
    // 3420.
    for (int i = 0; i < 4; ++i)
        ui::make<QLabel>(frame5, QStringLiteral("imgVitalSigns(%1)").arg(i + 1), {360, 360 + i * 1350, 4000, 330},
                         QString::fromLatin1(captions[i]), ui::font("Arial", 9.75, true));
    // The masked boxes take digits in their places; any other character typed, pasted or dropped
    // is refused in words naming the box, never dropped without a word.
    mskBloodP = ui::make<QLineEdit>(frame5, "mskBloodP", {360, 720, 2400, 555}, QString(), big);
    // Each mask string is handed to ui::maskedBox along with a caption naming the box in its
    // refusals. Blood pressure takes two three-place groups around a slash; temperature takes two
    // places, a point and two places.
    ui::maskedBox(mskBloodP, QStringLiteral("000/000; "), program::box(program), QStringLiteral("Blood Pressure"));
    mskTemp = ui::make<QLineEdit>(frame5, "mskTemp", {360, 2070, 2400, 555}, QString(), big);
    ui::maskedBox(mskTemp, QStringLiteral("00.00; "), program::box(program), QStringLiteral("Temperature"));
    // Respiratory and pulse rate are not masked; they go through ui::columnBox with the program's
    // box and a caption naming each.
    txtRespiratoryrate = ui::columnBox(frame5, "txtRespiratoryrate", {360, 3420, 2400, 555}, 10, program::box(program),
                                       QStringLiteral("Respiratory Rate"), big);
    txtPulserate = ui::columnBox(frame5, "txtPulserate", {360, 4770, 2400, 555}, 10, program::box(program), QStringLiteral("Pulse Rate"), big);
    cmdSaveVitalSign = ui::make<QPushButton>(frame5, "cmdSaveVitalSign", {3000, 5520, 1215, 495}, QStringLiteral("&Save"));
    // Index 1 of cmdVitalExit is the Refresh button inside the entry group; index 0 is the
    // icon-only Exit button on the page itself.
    cmdVitalExit[1] = ui::make<QPushButton>(frame5, "cmdVitalExit(1)", {4320, 5520, 1215, 495}, QStringLiteral("&Refresh"));
    cmdVitalExit[0] = ui::make<QPushButton>(this, "cmdVitalExit(0)", {13200, 6900, 855, 615});
    cmdVitalExit[0]->setToolTip(QStringLiteral("Exit"));
    cmdVitalExit[0]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The tab order runs through the four inputs, Save and Refresh; the page's Exit button is left
    // out of the chain.
    ui::tabOrder({mskBloodP, mskTemp, txtRespiratoryrate, txtPulserate, cmdSaveVitalSign, cmdVitalExit[1]});
}

// Builds the profile tab locked: all six frames are disabled at the end and the Edit and Save
// buttons are hidden, so after construction only the Exit button can be used.
ProfilePage::ProfilePage(Program& program, QWidget* parent) : QWidget(parent)
{
    Q_UNUSED(program);
    setObjectName(QStringLiteral("pageProfile"));
    // Label4 covers the tab area with a white background; the frames created after it are stacked
    // above it.
    auto* Label4 = ui::make<QLabel>(this, "Label4", {0, 330, 14295, 7485});
    Label4->setAutoFillBackground(true);
    Label4->setStyleSheet(QStringLiteral("background: white"));
    const QFont f = ui::font("Arial", 8.25);
    frame6 = ui::make<QGroupBox>(this, "frame6", {120, 360, 14055, 1455});
    // Each locked box gets a caption 1700 units to its left and 1680 wide, ending just before the
    // box; for a box at left 1800 the caption starts at 100.
    const auto lockedBox = [&](const char* name, const char* label, ui::Tw at) {
        ui::make<QLabel>(frame6, "", {at.left - 1700, at.top + 30, 1680, 255}, QString::fromLatin1(label), f);
        QLineEdit* box = ui::displayBox(frame6, name, at, f);
        return box;
    };
    txtMannerOfAdmission = lockedBox("txtMannerOfAdmission", "Manner of Admission:", {1800, 120, 2800, 300});
    txtADMDiagnosis = lockedBox("txtADMDiagnosis", "Admitting Diagnosis:", {1800, 450, 2800, 300});
    txtChiefComplaints = lockedBox("txtChiefComplaints", "Chief Complaints:", {6500, 120, 2800, 300});
    txtImpression = lockedBox("txtImpression", "Impression:", {6500, 450, 2800, 300});
    ui::make<QLabel>(frame6, "", {9400, 150, 1300, 255}, QStringLiteral("Brief History:"), f);
    txtBriefHistory = ui::make<QPlainTextEdit>(frame6, "txtBriefHistory", {10700, 120, 3240, 1215}, QString(), f);

    frame7 = ui::make<QGroupBox>(this, "frame7", {120, 1860, 14055, 2160}, QStringLiteral("Physical Examinations:"));
    const char* examLabels[] = {"Skin:", "Head/Neck:", "Thorax:", "Abdomen:", "Extremeties:", "Lymp Nodes:",
                                "Genitalia:", "Rectal:", "Neurological:"};
    QPlainTextEdit** exams[] = {&txtSkin, &txtHeadNeck, &txtThorax, &txtAbdomen, &txtExtremeties, &txtLympNodes,
                                &txtGenitalia, &txtRectal, &txtNeurological};
    // The nine exam boxes fill three columns of three, at column i / 3 and row i % 3. For example,
    // i = 4 (Extremeties) is captioned at 4800, 900 and boxed at 6000, 840. Each box takes its
    // object name from kExamBoxes[i].box, so examLabels, exams and kExamBoxes must stay in the
    // same order.
    for (int i = 0; i < 9; ++i) {
        const int col = i / 3, row = i % 3;
        ui::make<QLabel>(frame7, "", {120 + col * 4680, 300 + row * 600, 1200, 255}, QString::fromLatin1(examLabels[i]), f);
        *exams[i] = ui::make<QPlainTextEdit>(frame7, kExamBoxes[i].box, {1320 + col * 4680, 240 + row * 600, 3240, 555},
                                             QString(), f);
    }
    frame8 = ui::make<QGroupBox>(this, "frame8", {120, 4080, 5400, 2700}, QStringLiteral("Past History:"));
    // Past history checkboxes fill three columns of six, 1760 apart and 390 down, so chkPh(7) sits
    // at 1880, 660. The loop counts here (18, 12, 3, 8) must match the header's array sizes and
    // the caption tables.
    for (int i = 0; i < 18; ++i)
        chkPh[i] = ui::make<QCheckBox>(frame8, QStringLiteral("chkPh(%1)").arg(i), {120 + (i / 6) * 1760, 270 + (i % 6) * 390, 1700, 300},
                                       QString::fromLatin1(kPastHistoryCaptions[i]), f);
    frame9 = ui::make<QGroupBox>(this, "frame9", {5580, 4080, 4500, 2700}, QStringLiteral("Allergies:"));
    // Allergies use two columns of six, 2160 apart and 330 down; the last row ends at 2220, above
    // txtAllergyOthers at 2280.
    for (int i = 0; i < 12; ++i)
        chkAllergy[i] = ui::make<QCheckBox>(frame9, QStringLiteral("chkAllergy(%1)").arg(i),
                                            {120 + (i / 6) * 2160, 270 + (i % 6) * 330, 2100, 300},
                                            QString::fromLatin1(kAllergyCaptions[i]), f);
    txtAllergyOthers = ui::make<QPlainTextEdit>(frame9, "txtAllergyOthers", {120, 2280, 4260, 360}, QString(), f);
    frame10 = ui::make<QGroupBox>(this, "frame10", {10140, 4080, 4035, 1155}, QStringLiteral("Personal and Social History:"));
    for (int i = 0; i < 3; ++i)
        chkPSH[i] = ui::make<QCheckBox>(frame10, QStringLiteral("chkPSH(%1)").arg(i), {120, 270 + i * 270, 3800, 270},
                                        QString::fromLatin1(kSocialHistoryCaptions[i]), f);
    frame11 = ui::make<QGroupBox>(this, "frame11", {10140, 5280, 4035, 1500}, QStringLiteral("Family History:"));
    // Family history uses two columns of four, 1950 apart and 300 down.
    for (int i = 0; i < 8; ++i)
        chkFH[i] = ui::make<QCheckBox>(frame11, QStringLiteral("chkFH(%1)").arg(i), {120 + (i / 4) * 1950, 270 + (i % 4) * 300, 1900, 280},
                                       QString::fromLatin1(kFamilyHistoryCaptions[i]), f);
    // Beyond the frame's right edge and below the tab's visible area: never seen.
    txtFMOthers = ui::make<QPlainTextEdit>(frame11, "txtFMOthers", {4200, 270, 1500, 600}, QString(), f);
    txtOtherPE = ui::make<QLineEdit>(this, "txtOtherPE", {120, 8000, 3000, 300}, QStringLiteral("Text1"), f);
    // Beyond the frame's right edge and below the tab's visible area: never seen.
    ui::outOfReach({txtFMOthers, txtOtherPE});
    cmdUpdate = ui::make<QPushButton>(this, "cmdUpdate", {10140, 6900, 1215, 495}, QStringLiteral("&Edit"));
    cmdSaveprofile = ui::make<QPushButton>(this, "cmdSaveprofile", {11460, 6900, 1215, 495}, QStringLiteral("&Save"));
    cmdEXitProfile = ui::make<QPushButton>(this, "cmdEXitProfile", {13200, 6900, 855, 615});
    cmdEXitProfile->setToolTip(QStringLiteral("Exit"));
    cmdEXitProfile->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdUpdate->hide();
    cmdSaveprofile->hide();
    for (QGroupBox* g : frames())
        g->setEnabled(false);
}

// Answers the profile's free-text box with the given object name. txtBriefHistory comes from its
// member; any other name is searched among the page's descendants, giving null when no
// QPlainTextEdit carries it.
QPlainTextEdit* ProfilePage::examBox(const QString& name) const
{
    if (name == QLatin1String("txtBriefHistory"))
        return txtBriefHistory;
    return findChild<QPlainTextEdit*>(name);
}

// Builds the clinical summary tab: a personal-information frame of caption and value labels, a
// grid beside it, the rich text box the summary is written into, and View and Exit buttons.
ClinicalSummaryPage::ClinicalSummaryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageClinicalSummary"));
    // lblClinHEad has 19 slots, but only 0, 9, 10 and 12..18 get labels. Clearing the slots first
    // leaves the others null, so code reading the array must skip them.
    for (QLabel*& l : lblClinHEad)
        l = nullptr;
    auto* info = ui::make<QFrame>(this, "", {60, 360, 6735, 2475});
    info->setFrameShape(QFrame::Box);
    lblClinHEad[0] = ui::make<QLabel>(info, "lblClinHEad(0)", {120, 90, 6495, 285}, QStringLiteral("PERSONAL INFORMATION"),
                                      ui::font("Arial", 9.75, true));
    lblClinHEad[0]->setAlignment(Qt::AlignCenter);
    lblClinHEad[0]->setStyleSheet(QStringLiteral("color: #000040"));
    auto* line = ui::make<QFrame>(info, "", {120, 390, 6495, 15});
    line->setFrameShape(QFrame::HLine);
    const char* captions[] = {"ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :", "CIVIL STATUS :", "SPOUSE :",
                              "FATHER :", "MOTHER :"};
    // values maps row i to its label's slot: row 0 (ADDRESS) fills lblClinHEad[9] and row 7
    // (MOTHER) fills lblClinHEad[18]. Each label's object name carries the same slot number.
    const int values[] = {9, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 8; ++i) {
        auto* c = ui::make<QLabel>(info, "", {120, 480 + i * 240, 1275, 240}, QString::fromLatin1(captions[i]), ui::font("Arial", 8.25));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The address value is 4455 wide; the other values take 5100.
        lblClinHEad[values[i]] = ui::make<QLabel>(info, QStringLiteral("lblClinHEad(%1)").arg(values[i]),
                                                  {1500, 480 + i * 240, i == 0 ? 4455 : 5100, 240}, QString(),
                                                  ui::font("Arial", 8.25, true));
        lblClinHEad[values[i]]->setStyleSheet(QStringLiteral("color: blue"));
    }
    auto* list = ui::make<QFrame>(this, "", {6840, 360, 7335, 2475});
    list->setFrameShape(QFrame::Box);
    mshflexClin = ui::make<ui::FlexGrid>(list, "mshflexClin", {120, 120, 7095, 2235});
    lblClinHEad[10] = ui::make<QLabel>(this, "lblClinHEad(10)", {120, 3060, 1800, 285}, QStringLiteral("Clinical Summary"),
                                       ui::font("Arial", 9.75, true));
    lblClinHEad[10]->setStyleSheet(QStringLiteral("color: #000040"));
    rtbClinical = ui::make<QTextEdit>(this, "rtbClinical", {1980, 2880, 12195, 3675});
    // Lines are not wrapped, which keeps the summary's blank-padded columns on one line each.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
    cmdClinical[0] = ui::make<QPushButton>(this, "cmdClinical(0)", {11520, 6780, 975, 735}, QStringLiteral("&View"));
    cmdClinical[1] = ui::make<QPushButton>(this, "cmdClinical(1)", {12525, 6765, 975, 735});
    cmdClinical[1]->setToolTip(QStringLiteral("Exit"));
    cmdClinical[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

// Builds the summary-of-medicines tab: one group holds the grid, plus a hidden borderless column
// box and a hidden, checked AutoReturn box. The three action buttons are placed below the visible
// area.
MedicinesPage::MedicinesPage(Program& program, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageMedicines"));
    fraList = ui::make<QGroupBox>(this, "fraList", {135, 360, 14100, 7035}, QStringLiteral("List Of Medicines"));
    fraList->setStyleSheet(QStringLiteral("QGroupBox { color: blue }"));
    flxSummary = ui::make<ui::FlexGrid>(fraList, "flxSummary", {90, 270, 13950, 6630});
    // T1 is a column box made with 20 and captioned like the group; it is then left without a
    // frame and hidden.
    T1 = ui::columnBox(fraList, "T1", {0, 0, 1000, 255}, 20, program::box(program), QStringLiteral("List Of Medicines"));
    T1->setFrame(false);
    T1->hide();
    AutoReturn = ui::make<QCheckBox>(this, "AutoReturn", {135, 7450, 2500, 255}, QStringLiteral("Auto Return to Col. 1"));
    // AutoReturn starts checked while hidden, so its default holds even though it cannot be seen
    // or toggled.
    AutoReturn->setChecked(true);
    AutoReturn->hide();
    // Below the tab strip's visible area (it is 7815 high).
    cmdSummary[2] = ui::make<QPushButton>(this, "cmdSummary(2)", {9780, 7830, 1275, 705}, QStringLiteral("&Print/Save"));
    cmdSummary[1] = ui::make<QPushButton>(this, "cmdSummary(1)", {11130, 7830, 1275, 705}, QStringLiteral("&Save"));
    cmdSummary[0] = ui::make<QPushButton>(this, "cmdSummary(0)", {12480, 7830, 1275, 705}, QStringLiteral("&Exit"));
    ui::outOfReach({cmdSummary[2], cmdSummary[1], cmdSummary[0]});
}

} // namespace datasheet::chart
