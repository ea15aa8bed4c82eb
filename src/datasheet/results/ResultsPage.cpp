/*
 * Builds the datasheet's results area: eight sub-tabs on tabSSTab2, each with a result grid,
 * detail boxes and buttons, wired to the list functions of ResultLists. A sub-tab's list is read
 * only when SelectResultTab finds its load-once flag set in the program's shared
 * ResultTabLoadFlags; it then calls the loader stored in m_loaders at that tab's index. Refresh
 * buttons call the same loaders directly. Clicking a row copies its cells into the sub-tab's
 * boxes, and the print, view and copy actions read those boxes or the current row back. Every exit
 * button goes through m_exit.
 */
#include "datasheet/results/ResultsPage.h"
#include "datasheet/results/clsLaboratoryTabularFormat.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/LabResultViewer.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Rtf.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

namespace datasheet::results {

namespace {

QFont arial9()
{
    return ui::font(QStringLiteral("Arial"), 9);
}

QFont headFont()
{
    return ui::font(QStringLiteral("Arial"), 14.25, true);
}

// A caption label: no border.
QLabel* caption(QWidget* parent, const QString& name, int left, int top, const QString& text, const QFont& font)
{
    // The label starts at 1400 x 255 twips and adjustSize then fits it to its text, so only its
    // left and top are fixed.
    auto* l = ui::make<QLabel>(parent, name, {left, top, 1400, 255}, text, font);
    l->adjustSize();
    return l;
}

// A detail box: a label with a single border on the window colour.
QLabel* detailBox(QWidget* parent, const QString& name, ui::Tw at, const QFont& font)
{
    // The box starts empty; row clicks fill it and loads clear it.
    auto* l = ui::make<QLabel>(parent, name, at, QString(), font);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    return l;
}

QLabel* heading(QWidget* parent, const QString& name, int left, int top, const QString& text, const QFont& font)
{
    auto* l = ui::make<QLabel>(parent, name, {left, top, 3500, 435}, text, font);
    QPalette p = l->palette();
    // The heading's text takes the palette's highlight colour; adjustSize then fits the label to
    // the text.
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    l->setPalette(p);
    l->adjustSize();
    return l;
}

QString arrayName(const char* name, int index)
{
    // Builds the control-array style object name: arrayName("lblHead", 9) gives "lblHead(9)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QPlainTextEdit* memo(QWidget* frame, const QString& name, ui::Tw at, bool locked)
{
    auto* t = ui::make<QPlainTextEdit>(frame, name, at);
    // locked makes the memo read-only; the rehabilitation and nuclear memos pass true, the
    // pulmonary one false.
    t->setReadOnly(locked);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

} // namespace

void ShowReading(QTextEdit* box, const QString& reading)
{
    QString html;
    // A reading that rtfToHtml converts is shown formatted; one it rejects is shown as plain text,
    // exactly as stored.
    if (text::rtfToHtml(reading, &html))
        box->setHtml(html);
    else
        box->setPlainText(reading);
}

ResultsPage::ResultsPage(Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    setObjectName(QStringLiteral("ResultsPage"));
    // This constructor owns its sub-tab widget, which is placed on the page itself.
    tabSSTab2 = ui::make<QTabWidget>(this, "tabSSTab2", {180, 390, 14055, 7360});
    build();
}

ResultsPage::ResultsPage(Program& program, QTabWidget* subTabs) : QWidget(subTabs->parentWidget()), m_program(program)
{
    setObjectName(QStringLiteral("ResultsPage"));
    // With a supplied tab widget, the page sits beside it under the same parent and takes no room;
    // the sub-tabs are added to the widget passed in.
    resize(0, 0);
    tabSSTab2 = subTabs;
    build();
}

void ResultsPage::build()
{
    // Captions are in ResultTab order, so page i is sub-tab i.
    const char* captions[] = {"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station", "Rehab. Medicine", "Nuclear",
                              "Pulmonary"};
    QWidget* pages[ResultTabCount];
    for (int i = 0; i < ResultTabCount; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("tabSSTab2Page%1").arg(i));
        tabSSTab2->addTab(pages[i], QString::fromLatin1(captions[i]));
    }
    buildRadiology(pages[tabXray], Radiology::Xray);
    buildRadiology(pages[tabUltrasound], Radiology::Ultrasound);
    buildRadiology(pages[tabCT], Radiology::CT);
    buildLaboratory(pages[tabLaboratory]);
    buildHeart(pages[tabHeart]);
    buildRehab(pages[tabRehab]);
    buildNuclear(pages[tabNuclear]);
    buildPulmonary(pages[tabPulmonary]);
    // Pages are placed only after every sub-tab's controls exist.
    for (QWidget* page : pages)
        ui::placeTabPage(tabSSTab2, page);

    // The order must match the ResultTab enum. SelectResultTab calls m_loaders[tab], so swapping
    // two entries would load one sub-tab's list when the other is selected.
    m_loaders = {[this] { LoadXrayResults(); },      [this] { LoadUltrasoundResults(); }, [this] { LoadCTResults(); },
                 [this] { LoadLabResults(); },       [this] { Get_HeartResults(); },      [this] { Get_PTResults(); },
                 [this] { Get_NuclearResults(); },   [this] { LoadPulmonaryResults(); }};
    // Created on the last sub-tab; the datasheet moves it to the first.
    tabSSTab2->setCurrentIndex(tabPulmonary);
    // Connected after the current index is set, so building the page reads no list; the first real
    // tab change runs tabSSTab2_Click.
    ui::connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(); });
}

// ---- Layout ---------------------------------------------------------------------------------------

void ResultsPage::buildRadiology(QWidget* page, Radiology kind)
{
    const QFont f = arial9();
    // Caption and box elements of lblXrayInfo by detail: trans. no, trans. date, result date,
    // exam, films, doctor; and the places of each sub-tab.
    struct Places {
        // These are indexes into lblXrayInfo, which all three radiology sub-tabs share. X-ray uses
        // 0 to 11 counting up, while ultrasound (23 down to 12) and CT (35 down to 24) count down.
        int captions[6], boxes[6];
        int captionX[3], boxX[3];   // the three columns' caption and box lefts
        int filmsCaptionX, filmsBoxX;
        const char* doctorCaption;
        // headIndex is the lblHead slot of the Interpretation heading; List of Examinations takes
        // the next slot, giving 0/1, 2/3 and 4/5.
        int headIndex;
        int headTops[2], headLefts[2];
        ui::Tw frame, interp, grid;
        ui::Tw buttons[3];   // Print, Refresh, exit
    };
    static const Places xray{{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {120, 3540, 7020}, {1140, 4680, 8040}, 9540, 10620,
                             "Radiologist", 0, {1200, 1200}, {120, 7230}, {60, 1500, 7035, 5775}, {60, 180, 6915, 5535},
                             {7350, 1650, 6495, 4455}, {{9060, 6300, 1215, 735}, {10320, 6300, 1215, 735}, {11580, 6300, 1215, 735}}};
    static const Places ultra{{23, 22, 21, 20, 19, 18}, {17, 16, 15, 14, 13, 12}, {60, 3480, 6960}, {1080, 4620, 7980}, 9480, 10560,
                              "Sonologist", 2, {1200, 1260}, {120, 7380}, {60, 1500, 7155, 5655}, {90, 150, 6915, 5445},
                              {7380, 1680, 6375, 4455}, {{9120, 6420, 1215, 735}, {10440, 6420, 1215, 735}, {11760, 6420, 1215, 735}}};
    static const Places ct{{35, 34, 33, 32, 31, 30}, {29, 28, 27, 26, 25, 24}, {60, 3480, 6960}, {1080, 4620, 7980}, 9480, 10560,
                           "Radiologist", 4, {1140, 1230}, {120, 7530}, {60, 1440, 7275, 5715}, {60, 150, 7155, 5535},
                           {7500, 1560, 6375, 4755}, {{8760, 6480, 1395, 675}, {10260, 6480, 1395, 675}, {11760, 6480, 1395, 675}}};
    // Any kind other than X-ray or ultrasound takes the CT places.
    const Places& p = kind == Radiology::Xray ? xray : kind == Radiology::Ultrasound ? ultra : ct;
    auto& info = lblXrayInfo;
    auto name = [](int i) { return arrayName("lblXrayInfo", i); };
    // Captions sit in two rows, at tops 480 and 840; each box sits 60 twips above its caption's
    // row.
    info[p.captions[0]] = caption(page, name(p.captions[0]), p.captionX[0], 480, QStringLiteral("Trans. No."), f);
    info[p.captions[1]] = caption(page, name(p.captions[1]), p.captionX[0], 840, QStringLiteral("Trans.Date"), f);
    info[p.captions[2]] = caption(page, name(p.captions[2]), p.captionX[1], 480, QStringLiteral("Result Date"), f);
    info[p.captions[3]] = caption(page, name(p.captions[3]), p.captionX[1], 840, QStringLiteral("Exam. Name"), f);
    info[p.captions[4]] = caption(page, name(p.captions[4]), p.filmsCaptionX, 840, QStringLiteral("No. of Films"), f);
    info[p.captions[5]] = caption(page, name(p.captions[5]), p.captionX[2], 480, QString::fromLatin1(p.doctorCaption), f);
    info[p.boxes[0]] = detailBox(page, name(p.boxes[0]), {p.boxX[0], 420, 1635, 315}, f);
    info[p.boxes[1]] = detailBox(page, name(p.boxes[1]), {p.boxX[0], 780, 2295, 315}, f);
    info[p.boxes[2]] = detailBox(page, name(p.boxes[2]), {p.boxX[1], 420, 2235, 315}, f);
    info[p.boxes[3]] = detailBox(page, name(p.boxes[3]), {p.boxX[1], 780, 4695, 315}, f);
    info[p.boxes[4]] = detailBox(page, name(p.boxes[4]), {p.filmsBoxX, 780, 855, 315}, f);
    info[p.boxes[5]] = detailBox(page, name(p.boxes[5]), {p.boxX[2], 420, 3435, 315}, f);
    lblHead[p.headIndex] = heading(page, arrayName("lblHead", p.headIndex), p.headLefts[0], p.headTops[0],
                                   QStringLiteral("Interpretation"), headFont());
    lblHead[p.headIndex + 1] = heading(page, arrayName("lblHead", p.headIndex + 1), p.headLefts[1], p.headTops[1],
                                       QStringLiteral("List of Examinations"), headFont());
    const char* frameName = kind == Radiology::Xray ? "fraXray" : kind == Radiology::Ultrasound ? "fraUltra" : "fraCT";
    const char* interpName = kind == Radiology::Xray ? "txtXrayInterp" : kind == Radiology::Ultrasound ? "txtUltraInterp" : "txtCTInterp";
    const char* gridName = kind == Radiology::Xray ? "mshflexXray" : kind == Radiology::Ultrasound ? "mshflexUltra" : "mshflexCT";
    const char* buttonName = kind == Radiology::Xray ? "cmdResultX" : kind == Radiology::Ultrasound ? "cmdResultU" : "cmdCtexit";
    auto* frame = ui::make<QGroupBox>(page, frameName, p.frame);
    auto* interp = ui::make<QTextEdit>(frame, interpName, p.interp);
    interp->setReadOnly(true);
    auto* grid = ui::make<ui::FlexGrid>(page, gridName, p.grid);
    std::array<QPushButton*, 3> buttons{};
    // Created in screen order Print, Refresh, exit, but stored by index as 0 Refresh, 1 exit and 2
    // Print, which is how radiologyButton dispatches.
    buttons[2] = ui::make<QPushButton>(page, arrayName(buttonName, 2), p.buttons[0], QStringLiteral("Print"));
    buttons[0] = ui::make<QPushButton>(page, arrayName(buttonName, 0), p.buttons[1], QStringLiteral("Refresh"));
    buttons[1] = ui::make<QPushButton>(page, arrayName(buttonName, 1), p.buttons[2], QString());
    buttons[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The Print buttons are stored hidden; nothing shows them.
    buttons[2]->setVisible(false);
    // CT's Print starts enabled; the X-ray and ultrasound ones stay disabled until a row click
    // enables them.
    if (kind != Radiology::CT)
        buttons[2]->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        ui::connect(buttons[i], &QPushButton::clicked, this, [this, kind, i] { radiologyButton(kind, i); });
    // radiologyClick works from the grid's current row, not from the clicked cell's coordinates.
    ui::connect(grid, &QTableWidget::cellClicked, this, [this, kind] { radiologyClick(kind); });
    switch (kind) {
    // The members are set last; the loaders and click handlers reach the three sub-tabs through
    // them.
    case Radiology::Xray: fraXray = frame; txtXrayInterp = interp; mshflexXray = grid; cmdResultX = buttons; break;
    case Radiology::Ultrasound: fraUltra = frame; txtUltraInterp = interp; mshflexUltra = grid; cmdResultU = buttons; break;
    case Radiology::CT: fraCT = frame; txtCTInterp = interp; mshflexCT = grid; cmdCtexit = buttons; break;
    }
}

void ResultsPage::buildLaboratory(QWidget* page)
{
    // lblHead slot 9. The radiology sub-tabs use slots 0 to 5, nuclear 6 and 7, heart 8 and
    // pulmonary 10 and 11.
    lblHead[9] = heading(page, arrayName("lblHead", 9), 120, 420, QStringLiteral("List of Examinations"), headFont());
    mshflexLab = ui::make<ui::FlexGrid>(page, "mshflexLab", {180, 780, 13695, 5595});
    // The tabular grid overlaps the full list and starts hidden; cmdTabular swaps which of the two
    // is shown.
    mshflexLabTabular = ui::make<ui::FlexGrid>(page, "mshflexLabTabular", {390, 780, 12975, 4530});
    mshflexLabTabular->setVisible(false);
    // cmdPrintTab starts disabled and hidden. cmdTabular_Click enables it only while the tabular
    // grid is shown, and nothing here makes it visible.
    cmdPrintTab = ui::make<QPushButton>(page, QStringLiteral("cmdPrintTab"), {240, 6540, 1695, 615}, QStringLiteral("Print Tabular Format"));
    cmdPrintTab->setEnabled(false);
    cmdPrintTab->setVisible(false);
    cmdTabular = ui::make<QPushButton>(page, QStringLiteral("cmdTabular"), {1950, 6540, 2310, 615}, QStringLiteral("View Tabular Format"));
    // Index 1 is Refresh and index 0 the exit, matching cmdExitResultL_Click.
    cmdExitResultL[1] = ui::make<QPushButton>(page, arrayName("cmdExitResultL", 1), {9060, 6420, 1335, 735}, QStringLiteral("Refresh"));
    cmdLabView = ui::make<QPushButton>(page, QStringLiteral("cmdLabView"), {10440, 6420, 1335, 735}, QStringLiteral("View"));
    cmdExitResultL[0] = ui::make<QPushButton>(page, arrayName("cmdExitResultL", 0), {11820, 6420, 1335, 735}, QString());
    cmdExitResultL[0]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdExitResultL[i], &QPushButton::clicked, this, [this, i] { cmdExitResultL_Click(i); });
    ui::connect(cmdLabView, &QPushButton::clicked, this, [this] { cmdLabView_Click(); });
    ui::connect(cmdTabular, &QPushButton::clicked, this, [this] { cmdTabular_Click(); });
    ui::connect(cmdPrintTab, &QPushButton::clicked, this, [this] { cmdPrintTab_Click(); });
    ui::connect(mshflexLab, &QTableWidget::cellClicked, this, [this] { mshflexLab_Click(); });
    ui::connect(mshflexLabTabular, &QTableWidget::cellClicked, this, [this] { mshflexLabTabular_Click(); });
}

void ResultsPage::buildHeart(QWidget* page)
{
    const QFont f = ui::font(QStringLiteral("Arial"), 9.75);
    fraHeart = ui::make<QGroupBox>(page, "fraHeart", {120, 360, 11295, 1155});
    const char* captions[] = {"Request No.", "Exam. Date", "Result Date", "Exam. Name", "Attending Doctor", "Cardiologist"};
    // Captions 0 to 2 go in the left column and 3 to 5 in the right, each 300 twips below the one
    // before.
    for (int i = 0; i < 6; ++i)
        lblHEart[i] = caption(fraHeart, arrayName("lblHEart", i), i < 3 ? 240 : 4440, 240 + 300 * (i % 3),
                              QString::fromLatin1(captions[i]), f);
    // Boxes 6 to 8 on the left take request number, exam date and result date; boxes 9 to 11 on
    // the right take exam name, attending doctor and cardiologist, as mshflexHeart_Click fills
    // them.
    lblHEart[6] = detailBox(fraHeart, arrayName("lblHEart", 6), {1740, 180, 1755, 315}, f);
    lblHEart[7] = detailBox(fraHeart, arrayName("lblHEart", 7), {1740, 480, 2475, 315}, f);
    lblHEart[8] = detailBox(fraHeart, arrayName("lblHEart", 8), {1740, 780, 2475, 315}, f);
    for (int i = 9; i < 12; ++i)
        lblHEart[i] = detailBox(fraHeart, arrayName("lblHEart", i), {6240, 180 + 300 * (i - 9), 4875, 315}, f);
    lblHead[8] = heading(page, arrayName("lblHead", 8), 120, 1500, QStringLiteral("List of Examinations"), headFont());
    mshflexHeart = ui::make<ui::FlexGrid>(page, "mshflexHeart", {120, 1800, 13575, 4335});
    // Index 2 is View, 1 Refresh and 0 the exit, as cmdExitResultE_Click reads them.
    cmdExitResultE[2] = ui::make<QPushButton>(page, arrayName("cmdExitResultE", 2), {9780, 6300, 1155, 735}, QStringLiteral("View"));
    cmdExitResultE[1] = ui::make<QPushButton>(page, arrayName("cmdExitResultE", 1), {11040, 6300, 1155, 735}, QStringLiteral("Refresh"));
    cmdExitResultE[0] = ui::make<QPushButton>(page, arrayName("cmdExitResultE", 0), {12300, 6300, 1155, 735}, QString());
    cmdExitResultE[0]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (int i = 0; i < 3; ++i)
        ui::connect(cmdExitResultE[i], &QPushButton::clicked, this, [this, i] { cmdExitResultE_Click(i); });
    ui::connect(mshflexHeart, &QTableWidget::cellClicked, this, [this] { mshflexHeart_Click(); });
    // mshflexHeart_DblClick reads the doctor boxes as the last click left them.
    ui::connect(mshflexHeart, &QTableWidget::cellDoubleClicked, this, [this] { mshflexHeart_DblClick(); });
}

void ResultsPage::buildRehab(QWidget* page)
{
    lblPT = heading(page, QStringLiteral("lblPT"), 180, 360, QStringLiteral("List of Examinations"),
                    ui::font(QStringLiteral("Arial"), 9, true));
    // It ends above the "Endorsement" frame below it, whose caption it would otherwise cross.
    mshflexPT = ui::make<ui::FlexGrid>(page, "mshflexPT", {120, 600, 6915, 3540});
    // The Result, Initial Evaluation and Endorsement frames; txtPT 0 to 2 take rehab grid columns
    // 5 to 7 in that order.
    const ui::Tw frames[] = {{7080, 480, 6855, 3735}, {7080, 4200, 6795, 3015}, {120, 4200, 6915, 3015}};
    const char* titles[] = {"Result", "Initial Evaluation", "Endorsement"};
    for (int i = 0; i < 3; ++i) {
        fraPT[i] = ui::make<QGroupBox>(page, arrayName("fraPT", i), frames[i], QString::fromLatin1(titles[i]));
        // Each memo fills its frame, inset 60 twips at each side and the bottom and 240 twips
        // below the top to clear the caption.
        txtPT[i] = memo(fraPT[i], arrayName("txtPT", i), {60, 240, frames[i].width - 120, frames[i].height - 300}, true);
    }
    ui::connect(mshflexPT, &QTableWidget::cellClicked, this, [this] { mshflexPT_Click(); });
}

void ResultsPage::buildNuclear(QWidget* page)
{
    const QFont f = arial9();
    auto name = [](int i) { return arrayName("lblNuclearInfo", i); };
    // Captions take indexes 0 to 4 and boxes 5 to 9, as doctorResultClick expects: box 5 trans.
    // no, 6 trans. date, 7 result date, 8 exam and 9 doctor.
    lblNuclearInfo[0] = caption(page, name(0), 120, 480, QStringLiteral("Trans. No."), f);
    lblNuclearInfo[2] = caption(page, name(2), 120, 840, QStringLiteral("Trans. Date"), f);
    lblNuclearInfo[4] = caption(page, name(4), 2880, 480, QStringLiteral("Result Date"), f);
    lblNuclearInfo[1] = caption(page, name(1), 3960, 840, QStringLiteral("Exam. Name"), f);
    lblNuclearInfo[3] = caption(page, name(3), 6780, 480, QStringLiteral("Attending Dr."), f);
    lblNuclearInfo[5] = detailBox(page, name(5), {1200, 420, 1515, 315}, f);
    lblNuclearInfo[6] = detailBox(page, name(6), {1200, 780, 2655, 315}, f);
    lblNuclearInfo[7] = detailBox(page, name(7), {3960, 420, 2655, 315}, f);
    lblNuclearInfo[8] = detailBox(page, name(8), {5100, 780, 4035, 315}, f);
    lblNuclearInfo[9] = detailBox(page, name(9), {8040, 420, 3375, 315}, f);
    lblHead[6] = heading(page, arrayName("lblHead", 6), 120, 1200, QStringLiteral("Interpretation"), headFont());
    lblHead[7] = heading(page, arrayName("lblHead", 7), 7740, 1260, QStringLiteral("List of Examinations"), headFont());
    fraInterpretation = ui::make<QGroupBox>(page, "fraInterpretation", {60, 1500, 7515, 5655});
    txtNucInterp = memo(fraInterpretation, QStringLiteral("txtNucInterp"), {60, 180, 7395, 5415}, true);
    mshflexNuclear = ui::make<ui::FlexGrid>(page, "mshflexNuclear", {7740, 1680, 6135, 4275});
    // Index 0 is Refresh and index 1 the exit, as cmdNuclear_Click reads them.
    cmdNuclear[0] = ui::make<QPushButton>(page, arrayName("cmdNuclear", 0), {11160, 6480, 1035, 690}, QStringLiteral("Refresh"));
    cmdNuclear[1] = ui::make<QPushButton>(page, arrayName("cmdNuclear", 1), {12300, 6480, 1035, 690}, QString());
    cmdNuclear[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdNuclear[i], &QPushButton::clicked, this, [this, i] { cmdNuclear_Click(i); });
    ui::connect(mshflexNuclear, &QTableWidget::cellClicked, this, [this] { mshflexNuclear_Click(); });
}

void ResultsPage::buildPulmonary(QWidget* page)
{
    const QFont f = arial9();
    auto name = [](int i) { return arrayName("lblPulmoInfo", i); };
    lblPulmoInfo[0] = caption(page, name(0), 60, 480, QStringLiteral("Trans. No."), f);
    lblPulmoInfo[1] = caption(page, name(1), 60, 840, QStringLiteral("Trans. Date"), f);
    lblPulmoInfo[2] = caption(page, name(2), 2820, 480, QStringLiteral("Result Date"), f);
    lblPulmoInfo[3] = caption(page, name(3), 3900, 840, QStringLiteral("Exam. Name"), f);
    lblPulmoInfo[4] = caption(page, name(4), 6720, 480, QStringLiteral("Doctor"), f);
    // Boxes 5 to 9 follow the same order as the nuclear ones, so doctorResultClick serves both
    // sub-tabs.
    lblPulmoInfo[5] = detailBox(page, name(5), {1140, 420, 1635, 315}, f);
    lblPulmoInfo[6] = detailBox(page, name(6), {1140, 780, 2715, 315}, f);
    lblPulmoInfo[7] = detailBox(page, name(7), {3900, 420, 2775, 315}, f);
    lblPulmoInfo[8] = detailBox(page, name(8), {5040, 780, 4095, 315}, f);
    lblPulmoInfo[9] = detailBox(page, name(9), {7320, 420, 4035, 315}, f);
    lblHead[11] = heading(page, arrayName("lblHead", 11), 120, 1200, QStringLiteral("Interpretation"), headFont());
    lblHead[10] = heading(page, arrayName("lblHead", 10), 7740, 1200, QStringLiteral("List of Examinations"), headFont());
    fraPulmo = ui::make<QGroupBox>(page, "fraPulmo", {60, 1560, 7515, 5715});
    // The user may type in the pulmonary reading; nothing reads it back.
    txtPulmoInterpretation = memo(fraPulmo, QStringLiteral("txtPulmoInterpretation"), {60, 180, 7395, 5475}, false);
    mshflexPulmo = ui::make<ui::FlexGrid>(page, "mshflexPulmo", {7740, 1680, 6015, 4035});
    cmdPulmo[0] = ui::make<QPushButton>(page, arrayName("cmdPulmo", 0), {11400, 6480, 915, 675}, QStringLiteral("Refresh"));
    cmdPulmo[1] = ui::make<QPushButton>(page, arrayName("cmdPulmo", 1), {12420, 6480, 915, 675}, QString());
    cmdPulmo[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdPulmo[i], &QPushButton::clicked, this, [this, i] { cmdPulmo_Click(i); });
    ui::connect(mshflexPulmo, &QTableWidget::cellClicked, this, [this] { mshflexPulmo_Click(); });
}

// ---- When the lists are read ------------------------------------------------------------------------

void ResultsPage::tabSSTab2_Click()
{
    // The flags belong to the program, so a list already read stays unread here until its flag is
    // set again.
    SelectResultTab(program::state<ResultTabLoadFlags>(m_program), tabSSTab2->currentIndex(), m_loaders);
}

void ResultsPage::ViewResultsSelected()
{
    // Loads through the same LoadXrayResults as a sub-tab selection and clears the same flag, so
    // the X-ray list is read at most once between the two.
    SelectViewResultsPage(program::state<ResultTabLoadFlags>(m_program), [this] { LoadXrayResults(); });
}

void ResultsPage::exitDatasheet()
{
    // With no exit handler set, the exit buttons do nothing.
    if (m_exit)
        m_exit();
}

// ---- Radiology --------------------------------------------------------------------------------------

void ResultsPage::loadRadiology(Radiology kind)
{
    if (kind == Radiology::Xray) {
        // Every X-ray load empties the detail boxes of all three radiology sub-tabs.
        for (int i = 6; i <= 17; ++i)
            lblXrayInfo[i]->clear();
        for (int i = 24; i <= 29; ++i)
            lblXrayInfo[i]->clear();
        txtXrayInterp->clear();
    }
    // The ultrasound and CT loads clear only their own interpretation; their detail boxes are
    // cleared by an X-ray load or by a row click on their own grid.
    ui::FlexGrid* grid = kind == Radiology::Xray ? mshflexXray : kind == Radiology::Ultrasound ? mshflexUltra : mshflexCT;
    if (kind == Radiology::Ultrasound)
        txtUltraInterp->clear();
    if (kind == Radiology::CT)
        txtCTInterp->clear();
    // The hospital number is passed untrimmed, and the radiology read uses the connection string
    // rather than the program's open connection.
    LoadRadiologyGrid(*grid, kind, program::connection(m_program).connectionString(), chart().txtPno);
}

void ResultsPage::LoadXrayResults() { loadRadiology(Radiology::Xray); }
void ResultsPage::LoadUltrasoundResults() { loadRadiology(Radiology::Ultrasound); }
void ResultsPage::LoadCTResults() { loadRadiology(Radiology::CT); }

void ResultsPage::radiologyClick(Radiology kind)
{
    // Boxes by detail: trans. no, trans. date, result date, exam, doctor.
    static const int xray[] = {6, 7, 8, 9, 11}, ultra[] = {17, 16, 15, 14, 12}, ct[] = {29, 28, 27, 26, 24};
    // The films boxes (10, 13 and 25) are not in these arrays, so a row click leaves them as they
    // are.
    const int* boxes = kind == Radiology::Xray ? xray : kind == Radiology::Ultrasound ? ultra : ct;
    ui::FlexGrid* grid = kind == Radiology::Xray ? mshflexXray : kind == Radiology::Ultrasound ? mshflexUltra : mshflexCT;
    QTextEdit* interp = kind == Radiology::Xray ? txtXrayInterp : kind == Radiology::Ultrasound ? txtUltraInterp : txtCTInterp;
    // A row click enables Print for X-ray and ultrasound, but the button stays hidden.
    if (kind == Radiology::Xray)
        cmdResultX[2]->setEnabled(true);
    if (kind == Radiology::Ultrasound)
        cmdResultU[2]->setEnabled(true);
    for (int i = 0; i < 5; ++i)
        lblXrayInfo[boxes[i]]->clear();
    interp->setPlainText(QString());
    // After any load the grid has at least rows 0 and 1, so an empty list passes this test and its
    // blank row 1 is copied.
    if (grid->Rows() == 1)
        return;
    const int r = grid->Row();
    // Columns 1, 3, 4 and 2 hold the trans. no, trans. date, result date and exam name; columns 5
    // to 7 hold the doctor's names and column 8 the reading, as RadiologyListOf lays them out.
    lblXrayInfo[boxes[0]]->setText(Cell(*grid, r, 1));
    lblXrayInfo[boxes[1]]->setText(Cell(*grid, r, 3));
    lblXrayInfo[boxes[2]]->setText(Cell(*grid, r, 4));
    lblXrayInfo[boxes[3]]->setText(Cell(*grid, r, 2));
    lblXrayInfo[boxes[4]]->setText(ReadingDoctorText(Cell(*grid, r, 5), Cell(*grid, r, 6), Cell(*grid, r, 7)));
    // The reading may be RTF, so it goes through ShowReading rather than setPlainText.
    ShowReading(interp, Cell(*grid, r, 8));
}

void ResultsPage::mshflexXray_Click() { radiologyClick(Radiology::Xray); }
void ResultsPage::mshflexUltra_Click() { radiologyClick(Radiology::Ultrasound); }
void ResultsPage::mshflexCT_Click() { radiologyClick(Radiology::CT); }

void ResultsPage::radiologyButton(Radiology kind, int index)
{
    // Index 0 refreshes, index 2 prints, and every other index, 1 included, exits.
    if (index == 0)
        loadRadiology(kind);
    else if (index == 2)
        radiologyPrint(kind);
    else
        exitDatasheet();
}

void ResultsPage::cmdResultX_Click(int index) { radiologyButton(Radiology::Xray, index); }
void ResultsPage::cmdResultU_Click(int index) { radiologyButton(Radiology::Ultrasound, index); }
void ResultsPage::cmdCtexit_Click(int index) { radiologyButton(Radiology::CT, index); }

void ResultsPage::radiologyPrint(Radiology kind)
{
    // The transaction-number and result-date boxes of the sub-tab, as the last row click left them.
    const int transBox = kind == Radiology::Xray ? 6 : kind == Radiology::Ultrasound ? 17 : 29;
    const int dateBox = kind == Radiology::Xray ? 8 : kind == Radiology::Ultrasound ? 15 : 27;
    ui::FlexGrid* grid = kind == Radiology::Xray ? mshflexXray : kind == Radiology::Ultrasound ? mshflexUltra : mshflexCT;
    const auto& user = *program::session(m_program).CurrentUser;
    // ResultType comes from the shared flags, set by the first load of a radiology sub-tab or the
    // View Results page, not from kind. The ID number is column 9 of the current row.
    const QVariantList values = RadiologyPrintValues(
        program::state<RadiologyPrintState>(m_program).texts, program::state<ResultTabLoadFlags>(m_program).ResultType, program::hospital(m_program),
        user.EmployeeCode(), lblXrayInfo[transBox]->text(), lblXrayInfo[dateBox]->text(), Cell(*grid, grid->Row(), 9));
    // The report opens with its 13 values, and the viewer is shown afterwards.
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("radioresult.rpt")), values);
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Radiology Test"), true);
}

// ---- Station results --------------------------------------------------------------------------------

void ResultsPage::Get_HeartResults()
{
    // Only boxes 6 to 11 are cleared; captions 0 to 5 keep their text.
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
    // Station lists are read on the program's shared connection by admission number, unlike the
    // radiology lists.
    LoadStationGrid(*mshflexHeart, Station::Heart, program::connection(m_program), chart().txtId);
}

void ResultsPage::Get_PTResults()
{
    // All three rehab memos are emptied before the reload.
    for (QPlainTextEdit* t : txtPT)
        t->clear();
    LoadStationGrid(*mshflexPT, Station::Rehab, program::connection(m_program), chart().txtId);
}

void ResultsPage::Get_NuclearResults()
{
    for (int i = 5; i <= 9; ++i)
        lblNuclearInfo[i]->clear();
    txtNucInterp->clear();
    LoadStationGrid(*mshflexNuclear, Station::Nuclear, program::connection(m_program), chart().txtId);
}

void ResultsPage::LoadPulmonaryResults()
{
    for (int i = 5; i <= 9; ++i)
        lblPulmoInfo[i]->clear();
    txtPulmoInterpretation->clear();
    LoadStationGrid(*mshflexPulmo, Station::Pulmonary, program::connection(m_program), chart().txtId);
}

void ResultsPage::mshflexHeart_Click()
{
    // Cleared first, so a code the search cannot find leaves its doctor box empty.
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
    const int r = mshflexHeart->Row();
    components::clsCodeSearch& search = *program::components(m_program).codeSearch;
    // Columns 6 and 7 hold the attending doctor's and the cardiologist's codes; each is looked up
    // and shown as a name.
    lblHEart[10]->setText(HeartDoctorText(search, Cell(*mshflexHeart, r, 6)));
    lblHEart[11]->setText(HeartDoctorText(search, Cell(*mshflexHeart, r, 7)));
    lblHEart[6]->setText(Cell(*mshflexHeart, r, 1));
    lblHEart[7]->setText(Cell(*mshflexHeart, r, 3));
    lblHEart[8]->setText(Cell(*mshflexHeart, r, 4));
    lblHEart[9]->setText(Cell(*mshflexHeart, r, 2));
}

void ResultsPage::mshflexPT_Click()
{
    for (QPlainTextEdit* t : txtPT)
        t->clear();
    const int r = mshflexPT->Row();
    // Columns 5 to 7 hold the result, initial evaluation and endorsement fields of the rehab list.
    txtPT[0]->setPlainText(Cell(*mshflexPT, r, 5));
    txtPT[1]->setPlainText(Cell(*mshflexPT, r, 6));
    txtPT[2]->setPlainText(Cell(*mshflexPT, r, 7));
}

// Serves both the nuclear and pulmonary sub-tabs, whose grids have the same columns and whose
// boxes 5 to 9 are in the same order. Unlike radiology, the reading is shown as plain text.
void ResultsPage::doctorResultClick(ui::FlexGrid* grid, std::array<QLabel*, 10>& boxes, QPlainTextEdit* interpretation)
{
    for (int i = 5; i <= 9; ++i)
        boxes[i]->clear();
    interpretation->clear();
    // After a load the grid has row 1 even for an empty list, so this return only happens for a
    // grid with a single row.
    if (grid->Rows() == 1)
        return;
    const int r = grid->Row();
    boxes[5]->setText(Cell(*grid, r, 1));
    boxes[6]->setText(Cell(*grid, r, 3));
    boxes[7]->setText(Cell(*grid, r, 4));
    boxes[8]->setText(Cell(*grid, r, 2));
    boxes[9]->setText(ReadingDoctorText(Cell(*grid, r, 5), Cell(*grid, r, 6), Cell(*grid, r, 7)));
    interpretation->setPlainText(Cell(*grid, r, 8));
}

void ResultsPage::mshflexNuclear_Click() { doctorResultClick(mshflexNuclear, lblNuclearInfo, txtNucInterp); }
void ResultsPage::mshflexPulmo_Click() { doctorResultClick(mshflexPulmo, lblPulmoInfo, txtPulmoInterpretation); }

void ResultsPage::cmdExitResultE_Click(int index)
{
    if (index == 0) {
        exitDatasheet();
        return;
    }
    if (index == 1) {
        Get_HeartResults();
        return;
    }
    // View: the row's form chooses the report.
    const auto user = program::session(m_program).CurrentUser;
    // RunHeartView chooses the report from the row's form; when it gives no value there is nothing
    // to show and the method returns without opening a report.
    const std::optional<HeartView> view = RunHeartView(program::connection(m_program), heartRow(), chart(), user->EmployeeName());
    if (!view)
        return;
    reporting::OpenReport(m_program, reporting::reportPath(m_program, view->reportFile), view->parameters);
    reporting::ShowReportViewer(m_program, false, view->caption, false);
}

// Builds the current row's cells that RunHeartView and CopyHeartResult read; it is rebuilt on
// every call and never stored.
HeartRow ResultsPage::heartRow() const
{
    const int r = mshflexHeart->Row();
    return {Cell(*mshflexHeart, r, 1), Cell(*mshflexHeart, r, 4), Cell(*mshflexHeart, r, 5),
            Cell(*mshflexHeart, r, 7), Cell(*mshflexHeart, r, 8), Cell(*mshflexHeart, r, 10)};
}

void ResultsPage::mshflexHeart_DblClick()
{
    // The doctor texts are those the last row click put in boxes 10 and 11, not looked up again
    // from the row.
    CopyHeartResult(program::connection(m_program), heartRow(), chart(), lblHEart[10]->text(), lblHEart[11]->text());
}

void ResultsPage::cmdNuclear_Click(int index)
{
    // Index 0 refreshes; any other index exits.
    if (index == 0)
        Get_NuclearResults();
    else
        exitDatasheet();
}

void ResultsPage::cmdPulmo_Click(int index)
{
    if (index == 0)
        LoadPulmonaryResults();
    else
        exitDatasheet();
}

// ---- Laboratory -------------------------------------------------------------------------------------

void ResultsPage::LoadLabResults()
{
    // The chart is copied once, so the list and the tabular grid use the same admission number.
    const ChartFields p = chart();
    // Reads through the results component on the connection string, passing the admission number
    // and "4". LoadLabList then lays out and colours whatever it returns.
    LoadLabList(*mshflexLab, program::components(m_program).results->GetResults(program::connection(m_program).connectionString(), p.txtId,
                                                                        QStringLiteral("4")));
    // The tabular format object is shared through the program, so its admission number is set
    // before each load into the hidden tabular grid.
    clsLaboratoryTabularFormat& table = SharedTabularFormat(m_program);
    table.setAdmissionNumber(p.txtId);
    table.Load_Results(*mshflexLabTabular);
    // View Tabular Format is enabled only when row 2, column 0 of the tabular grid holds text.
    cmdTabular->setEnabled(!Cell(*mshflexLabTabular, 2, 0).isEmpty());
}

void ResultsPage::mshflexLab_Click()
{
    // Column 6 is Reference; its trimmed value is kept in SelectedLabReference.
    SelectedLabReference = Cell(*mshflexLab, mshflexLab->Row(), 6).trimmed();
}

void ResultsPage::cmdLabView_Click()
{
    const ChartFields p = chart();
    // The results are read again rather than taken from the grid, so the viewer gets the current
    // records.
    const db::Recordset results =
        program::components(m_program).results->GetResults(program::connection(m_program).connectionString(), p.txtId, QStringLiteral("4"));
    components::LabResultViewer& viewer = *program::components(m_program).labResultViewer;
    // The reference and the request of one row, the current one (a click makes it current).
    viewer.CSNumber = Cell(*mshflexLab, mshflexLab->Row(), 6).trimmed();
    viewer.RequestNum = Cell(*mshflexLab, mshflexLab->Row(), 1).trimmed();
    viewer.AutoPrint = true;
    viewer.ViewMode = 0;
    // When the read is empty, the row fields and flags above are already set on the shared viewer,
    // while the patient fields and Recordset keep their previous values.
    if (results.isEmpty())
        return;
    // The viewer gets the program's connection pointer, the trimmed numbers and room, and the
    // name, age and sex untrimmed.
    viewer.SQLConnection = program::connectionPtr(m_program);
    viewer.HospitalNumber = p.txtPno.trimmed();
    viewer.IDNumber = p.txtId.trimmed();
    viewer.RoomNumber = p.txtRoom.trimmed();
    viewer.PatientName = p.txtPatient;
    viewer.Age = p.txtAge;
    viewer.Sex = p.txtSex;
    viewer.Status = QString();
    viewer.StationID = QStringLiteral("KS");
    viewer.UserId = program::session(m_program).CurrentUser->EmployeeCode();
    viewer.Recordset = results;
    viewer.Show_Results();
}

void ResultsPage::cmdTabular_Click()
{
    // Each press swaps which grid is shown and relabels the button; printing is enabled only while
    // the tabular grid is visible.
    if (mshflexLabTabular->isHidden()) {
        mshflexLabTabular->setVisible(true);
        mshflexLab->setVisible(false);
        cmdTabular->setText(QStringLiteral("View Complete List"));
        cmdPrintTab->setEnabled(true);
    } else {
        mshflexLabTabular->setVisible(false);
        mshflexLab->setVisible(true);
        cmdTabular->setText(QStringLiteral("View Tabular Format"));
        cmdPrintTab->setEnabled(false);
    }
}

void ResultsPage::cmdPrintTab_Click()
{
    // The values come from the chart alone; nothing about the selected row is sent.
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("LabResultPrinting-Tabular.rpt")),
                          LabTabularPrintValues(chart()));
    reporting::ShowReportViewer(m_program, false, QStringLiteral("LABORATORY Result"), false);
}

void ResultsPage::mshflexLabTabular_Click()
{
    // Any answer other than Yes returns without opening a report.
    if (program::box(m_program).show(QStringLiteral("View Graph?"), ui::Icon::None, ui::Buttons::YesNo, QStringLiteral("Message"))
        != ui::Answer::Yes)
        return;
    const int r = mshflexLabTabular->Row();
    // The last column of the tabular grid holds the examination code the graph needs; Cell returns
    // empty text for a row out of range.
    const QVariantList values = LabGraphValues(chart(), Cell(*mshflexLabTabular, r, mshflexLabTabular->Cols() - 1));
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt")),
                          values);
    reporting::ShowReportViewer(m_program, false, QString(), false);
}

void ResultsPage::cmdExitResultL_Click(int index)
{
    // Index 0 exits; every other index refreshes.
    if (index == 0)
        exitDatasheet();
    else
        LoadLabResults();
}

} // namespace datasheet::results
