/*
 * Builds the Patient Searching child window in the main window and keeps the shared
 * selected-patient state in step with the row the user clicks. Each search passes a code, chosen
 * by the category radio buttons, and all three search boxes to patients::GetPatient, and appends
 * the rows to ListView1. Clicking a row writes the hospital and ID numbers into SelectedPatient,
 * enables the ledger command and sets the main window's current-patient banner. The
 * receivable-entry link checks the user's rights into ChargeContext before handing off, and the
 * datasheet links mark result lists for reload before opening the datasheet. Closing happens only
 * through the static Unload, which sets m_unloading so the close filter lets the frame go.
 */
#include "patients/frmSearchPatient.h"
#include "platform/program/PatientGates.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/Handoffs.h"
#include "patients/rules/PatientSearch.h"
#include "platform/ui/DisplayText.h"
#include "platform/program/UserRights.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

namespace patients {

bool CheckReceivableRight(Program& program, QString& employeeId)
{
    ChargeContext& context = program::state<ChargeContext>(program);
    // No row grants nothing.
    context.ReceivableMode = program::LoadUserRights(program, employeeId).isReceivableEntry;
    // The same flag is stored in ChargeContext and returned, so callers can use either.
    return context.ReceivableMode;
}

namespace {

const QColor darkBlue(0, 0, 128);
const QColor lightBlue(192, 192, 255);

// A list row; header clicks sort the rows by the text shown.
class PatientRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // Rows compare as text, ignoring case: hospital number "900" sorts after "1000" because
        // '9' is greater than '1'.
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The light blue box with curved corners behind a link.
class RoundBox : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lightBlue);
        // The rectangle is shrunk by a pixel on the right and bottom so the rounded shape stays
        // inside the widget.
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
    }
};

QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h, const QFont& font,
              const QString& colour)
{
    auto* lbl = ui::make<QLabel>(parent, name, {l, t, w, h}, text, font);
    // Every label gets a transparent background, so the window's gradient shows through.
    lbl->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour));
    return lbl;
}

// The row icon is drawn at run time: a circle over a rounded body on a transparent 16-by-16
// pixmap.
QIcon patientPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 160));
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8, 11, 7.5), 3, 3);
    return QIcon(pm);
}

} // namespace

frmSearchPatient::frmSearchPatient(Program& program) : QWidget(nullptr), m_program(program)
{
    setWindowTitle(QStringLiteral(" "));
    ui::sizeTw(this, 14115, 7920);
    const QFont labelFont = ui::font(QStringLiteral("Verdana"), 9, true);

    Label1 = label(this, "Label1", QStringLiteral("Patient Searching"), 120, 120, 3135, 975,
                   ui::font(QStringLiteral("Verdana"), 18, true), QStringLiteral("white"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    const char* optNames[] = {"optPatientType(0)", "optPatientType(1)", "optPatientType(2)"};
    const int optPlaces[3][4] = {{120, 1440, 1575, 255}, {1560, 1440, 1815, 255}, {4800, 1320, 1575, 255}};
    // Options 1 and 2 share the caption "Out Patient"; option 2 sits under the result list.
    const QString optCaptions[] = {QStringLiteral("In Patient"), QStringLiteral("Out Patient"), QStringLiteral("Out Patient")};
    for (int i = 0; i < 3; ++i) {
        optPatientType[i] = new QRadioButton(optCaptions[i], this);
        optPatientType[i]->setObjectName(QLatin1String(optNames[i]));
        optPatientType[i]->setFont(ui::font(QStringLiteral("Verdana"), 9.75, true));
        // White circles with a dark dot for the chosen one, so both show on the dark window.
        optPatientType[i]->setStyleSheet(QStringLiteral(
            "QRadioButton { background: transparent; color: yellow; }"
            " QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid #404040; border-radius: 6px; background: white; }"
            " QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
            " stop:0 black, stop:0.4 black, stop:0.5 white, stop:1 white); }"
            " QRadioButton::indicator:disabled { background: #c0c0c0; }"));
        ui::placeTw(optPatientType[i], optPlaces[i][0], optPlaces[i][1], optPlaces[i][2], optPlaces[i][3]);
        ui::connect(optPatientType[i], &QRadioButton::clicked, this, [this, i] { optPatientType_Click(i); });
    }
    // Out Patient starts chosen, so the first search lists out-patients.
    optPatientType[1]->setChecked(true);
    // The arrow keys move between the two reachable categories only: the cash option lies
    // under the list, out of the user's reach.
    for (int i = 0; i < 2; ++i)
        ui::onKeyPress(optPatientType[i], [i](QKeyEvent* e) {
            return e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || (i == 1 && e->key() == Qt::Key_Right);
        });

    const int lines[2][3] = {{120, 1860, 3240}, {60, 4860, 3180}};
    for (int i = 0; i < 2; ++i) {
        Line3[i] = new QFrame(this);
        Line3[i]->setObjectName(QStringLiteral("Line3(%1)").arg(i));
        Line3[i]->setStyleSheet(QStringLiteral("background: lightgrey;"));
        // Each line is 2 pixels high and as wide as the twip span between its ends: 3240 minus 120
        // gives 3120 twips for the first.
        Line3[i]->setGeometry(ui::px(lines[i][0]), ui::px(lines[i][1]), ui::px(lines[i][2] - lines[i][0]), 2);
    }
    Label6[0] = label(this, "Label6(0)", QStringLiteral("Search Category"), 240, 2040, 2295, 255, labelFont, QStringLiteral("white"));
    Label3 = label(this, "Label3", QStringLiteral("Enter Lastname :"), 240, 2400, 3195, 255, labelFont, QStringLiteral("white"));
    Label4 = label(this, "Label4", QStringLiteral("Enter Hospital Number :"), 240, 3240, 3075, 255, labelFont, QStringLiteral("white"));
    Label5 = label(this, "Label5", QStringLiteral("Enter Admission Number :"), 240, 4050, 3075, 255, labelFont, QStringLiteral("white"));
    // Box 0 takes a last name, box 1 a hospital number and box 2 an admission number, as the
    // labels above them read.
    const int boxTops[] = {2640, 3480, 4320};
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(this);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch(%1)").arg(i));
        txtSearch[i]->setFont(ui::font(QStringLiteral("Verdana"), 9.75));
        txtSearch[i]->setStyleSheet(QStringLiteral("background: white;"));
        ui::placeTw(txtSearch[i], 240, boxTops[i], 2775, 435);
        // Enter in any box runs a current-registration search with that box's index.
        ui::onEnter(txtSearch[i], [this, i] { txtSearch_Enter(i); });
    }

    Image1[1] = new QLabel(this);
    Image1[1]->setObjectName(QStringLiteral("Image1(1)"));
    Image1[1]->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(28, 28));
    Image1[1]->setStyleSheet(QStringLiteral("background: transparent;"));
    ui::placeTw(Image1[1], 720, 5160, 495, 480);
    vkCommand1 = new QPushButton(QStringLiteral("&Search"), this);
    vkCommand1->setObjectName(QStringLiteral("vkCommand1"));
    vkCommand1->setFont(ui::font(QStringLiteral("Verdana"), 9));
    ui::placeTw(vkCommand1, 1320, 5160, 1695, 495);
    ui::connect(vkCommand1, &QPushButton::clicked, this, &frmSearchPatient::vkCommand1_Click);

    Shape2 = new RoundBox(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    ui::placeTw(Shape2, 480, 6000, 2415, 495);
    lblReceivableEntry = label(this, "lblReceivableEntry", QStringLiteral("(Receivable Entry )"), 600, 6120, 2295, 375,
                               ui::font(QStringLiteral("Verdana"), 9.75, true), darkBlue.name());
    lblReceivableEntry->setCursor(Qt::PointingHandCursor);
    ui::onHover(lblReceivableEntry, [this](bool entered) {
        lblReceivableEntry->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                                              .arg(entered ? QStringLiteral("red") : darkBlue.name()));
    });
    ui::onClick(lblReceivableEntry, [this] { lblReceivableEntry_Click(); });

    // Out of reach: the three datasheet links below the design height.
    const int linkPlaces[3][4] = {{120, 7320, 2535, 315}, {120, 7560, 2295, 315}, {120, 7860, 2295, 315}};
    const QString linkCaptions[] = {QStringLiteral("Send Requests / Post charges"), QStringLiteral("View Clinical Results"),
                                    QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        // The name is given right after, with the index in it.
        Label7[i] = label(this, "", linkCaptions[i], linkPlaces[i][0], linkPlaces[i][1], linkPlaces[i][2], linkPlaces[i][3],
                          ui::font(QStringLiteral("Arial"), 9), QStringLiteral("blue"));
        Label7[i]->setObjectName(QStringLiteral("Label7(%1)").arg(i));
        Label7[i]->setVisible(false);
        ui::onHover(Label7[i], [this, i](bool entered) {
            if (!entered)
                return;
            // Entering a link first repaints every link blue, so only the hovered one is red;
            // leaving changes nothing, so the last hovered link stays red.
            paintLinksBlue();
            Label7[i]->setStyleSheet(QStringLiteral("background: transparent; color: red;"));
        });
        ui::onClick(Label7[i], [this, i] { Label7_Click(i); });
    }
    chkPrevious = new QCheckBox(QStringLiteral("View &Previous Registration"), this);
    chkPrevious->setObjectName(QStringLiteral("chkPrevious"));
    ui::placeTw(chkPrevious, 120, 8010, 3015, 375);
    chkPrevious->setVisible(false);
    lblEditShape = new RoundBox(this);
    lblEditShape->setObjectName(QStringLiteral("lblEditShape"));
    ui::placeTw(lblEditShape, 4515, 4995, 2655, 375);
    lblEdit = label(this, "lblEdit", QStringLiteral("( New Registration )"), 4515, 4995, 2655, 375,
                    ui::font(QStringLiteral("Verdana"), 9.75, true), darkBlue.name());
    ui::onHover(lblEdit, [this](bool entered) {
        lblEdit->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(entered ? QStringLiteral("red") : darkBlue.name()));
    });
    // The left edge is negative, so the label starts off the window's left side.
    lblProcedures[3] = label(this, "lblProcedures(3)", QStringLiteral("Label2"), -1560, 7680, 855, 255,
                             ui::font(QStringLiteral("Verdana"), 8.25), QStringLiteral("black"));
    ui::onClick(lblProcedures[3], [this] { lblProcedures_Click(3); });

    // The result list lies over the cash option and the registration link.
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->header()->setStretchLastSection(false);
    ui::placeTw(ListView1, 3480, 0, 11115, 8115);
    // Raised so it paints above every control created earlier in the same area.
    ListView1->raise();
    ImageList2Patient = patientPicture();
    ui::connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmSearchPatient::ListView1_ColumnClick);
    // Only a click on a row chooses a patient; a click on the list's blank area chooses nobody
    // (the row the keyboard or an earlier click highlighted included).
    ui::connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { SelectPatient(row); });
    // A plain click acts only when the list has no rows, and then SelectPatient shows the "No
    // Patient searched." message.
    ui::onClick(ListView1, [this] {
        if (ListView1->topLevelItemCount() == 0)
            SelectPatient(nullptr);
    });

    // The window sits in the main window as a child window without a control box.
    m_frame = program::host(m_program).adopt(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Without a frame, resizeEvent falls back to the window's own geometry, and the close filter
    // is never installed.
    if (m_frame) {
        m_frame->setObjectName(QStringLiteral("frmSearchPatientFrame"));
        m_frame->setWindowTitle(QStringLiteral(" "));
        // The filter lets eventFilter refuse close requests on the frame.
        m_frame->installEventFilter(this);
    }

    // Load.
    paintLinksBlue();
    ListView1->clear();
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({QStringLiteral("HOSPITAL #"), QStringLiteral("ADMISSION #"), QStringLiteral("PATIENT NAME"),
                                QStringLiteral("ADMISSION DATE"), QStringLiteral("BILLING DATE")});
    const int widths[] = {1500, 1500, 5200, 2500, 2000};
    for (int c = 0; c < 5; ++c)
        ListView1->setColumnWidth(c, ui::px(widths[c]));
    for (QLineEdit* box : txtSearch)
        box->clear();
    try {
        // The first search runs during construction, with Out Patient chosen.
        SearchCurrentPatients();
    } catch (...) {
        // A list that could not be read leaves no empty frame in the main window.
        m_unloading = true;
        program::host(m_program).release(this);
        m_frame = nullptr;
        throw;
    }
    // PatientListOpen is set only after the first search has succeeded.
    program::state<ChargeContext>(m_program).PatientListOpen = true;
}

frmSearchPatient::~frmSearchPatient() = default;

void frmSearchPatient::setVisible(bool visible)
try {
    QWidget::setVisible(visible);
    // The first show maximises the frame; once the frame is visible, later shows leave its size
    // alone.
    if (visible && m_frame && !m_frame->isVisible())
        m_frame->showMaximized();
} catch (...) {
    ui::handlerFailed();
}

bool frmSearchPatient::eventFilter(QObject* watched, QEvent* event)
try {
    // The user cannot close the child window; only an unload does.
    if (watched == m_frame && event->type() == QEvent::Close && !m_unloading) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    // The value ui::handlerFailed returns becomes the filter's answer.
    return ui::handlerFailed();
}

void frmSearchPatient::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient runs diagonally, from the top-left to 40% of the width at the bottom.
    QLinearGradient g(0, 0, width() * 0.4, height());
    g.setColorAt(0, QColor(54, 89, 131));
    g.setColorAt(1, QColor(18, 36, 64));
    p.fillRect(rect(), g);
}

void frmSearchPatient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect outer = m_frame ? m_frame->frameGeometry() : frameGeometry();
    // The list grows to the frame's right edge less 350 twips and to its height less 650 twips.
    // For example, a frame 14115 twips wide gives 14115 − 3480 − 350 = 10285 twips; qMax keeps
    // both sizes at zero or more.
    ListView1->resize(qMax(0, outer.width() - ListView1->x() - ui::px(350)), qMax(0, outer.height() - ui::px(650)));
}

void frmSearchPatient::paintLinksBlue()
{
    for (QLabel* link : Label7)
        link->setStyleSheet(QStringLiteral("background: transparent; color: blue;"));
}

int frmSearchPatient::selectedCategory() const
{
    for (int i = 0; i < 3; ++i)
        if (optPatientType[i]->isChecked())
            return i;
    // With no option checked, the search falls back to category 1, Out Patient.
    return 1;
}

void frmSearchPatient::runSearch(const QString& code, bool withPicture)
{
    // All three box texts are sent whatever the category, and the rows are appended to whatever
    // the list already holds.
    const QList<patients::PatientSearchRow> rows = patients::GetPatient(
        program::connection(m_program), code, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
    for (const patients::PatientSearchRow& r : rows) {
        auto* item = new PatientRow(QStringList{r.hospitalNumber, r.admissionNumber, r.patientName, ui::displayText(r.admissionDate),
                                                    ui::displayText(r.billingDate)});
        if (withPicture)
            item->setIcon(0, ImageList2Patient);
        ListView1->addTopLevelItem(item);
    }
    // A list with rows always has a selected row (the first, until the user clicks another).
    if (ListView1->selectedItems().isEmpty() && ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void frmSearchPatient::SearchCurrentPatients()
{
    const int category = selectedCategory();
    // PatientType follows the category even when the search returns no rows.
    program::state<SelectedPatient>(m_program).PatientType = patients::patientTypeOf(category);
    runSearch(patients::currentSearchCode(category), true);
}

void frmSearchPatient::SearchPreviousRegistrations()
{
    const int category = selectedCategory();
    program::state<SelectedPatient>(m_program).PatientType = patients::patientTypeOf(category);
    runSearch(patients::previousSearchCode(category), true);
}

void frmSearchPatient::optPatientType_Click(int index)
{
    optPatientType[index]->setChecked(true);
    // The list is cleared first because runSearch only appends.
    ListView1->clear();
    SearchCurrentPatients();
}

void frmSearchPatient::txtSearch_Enter(int index)
{
    // Enter always uses the current-registration code, even when chkPrevious is checked.
    const QString code = patients::currentSearchCode(selectedCategory());
    ListView1->clear();
    // Only a search from the last-name box puts the patient picture on its rows.
    runSearch(code, index == 0);
}

void frmSearchPatient::vkCommand1_Click()
{
    const bool empty = txtSearch[0]->text().trimmed().isEmpty() && txtSearch[1]->text().trimmed().isEmpty()
        && txtSearch[2]->text().trimmed().isEmpty();
    // Empty boxes are refused only for a search of previous registrations; a current search with
    // all boxes empty still runs.
    if (empty && chkPrevious->isChecked()) {
        program::box(m_program).show(QStringLiteral("Please enter a search text."), ui::Icon::Information, ui::Buttons::Ok);
        txtSearch[0]->setFocus();
        return;
    }
    ListView1->clear();
    if (chkPrevious->isChecked())
        SearchPreviousRegistrations();
    else
        SearchCurrentPatients();
}

void frmSearchPatient::ListView1_ColumnClick(int column)
{
    // One flag serves every column, so the first click on a new column just flips the last
    // direction used.
    m_sortAscending = !m_sortAscending;
    ListView1->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmSearchPatient::SelectPatient(const QTreeWidgetItem* row)
{
    // A null row only informs the user when the list is empty; otherwise nothing happens.
    if (!row) {
        if (ListView1->topLevelItemCount() == 0)
            program::box(m_program).show(QStringLiteral("No Patient searched."), ui::Icon::None, ui::Buttons::Ok);
        return;
    }
    SelectedPatient& patient = program::state<SelectedPatient>(m_program);
    // Column 0 holds the hospital number and column 1 the admission number.
    patient.SelectedHospNum = row->text(0);
    patient.SelectedIdNum = row->text(1);
    program::MainFrame* main = program::mainFrame(m_program);
    // Without a main frame, the selection is stored, but the ledger command and banner stay as
    // they were.
    if (!main)
        return;
    main->setCommandEnabled(program::MainCommand::mnuMLedger, true);
    // The kind follows the row itself: an Enter search keeps the category of an earlier search,
    // so the category cannot tell an out-patient row from an admission.
    program::setCurrentPatient(m_program, {row->text(0), row->text(1), row->text(2), patients::BannerKind(row->text(1)), row->text(4)});
    main->setBannerVisible(true);
}

void frmSearchPatient::lblReceivableEntry_Click()
{
    QString employee = program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode() : QString();
    ChargeContext& context = program::state<ChargeContext>(m_program);
    // The returned flag is not used here; the result is read back from ChargeContext on the next
    // line.
    patients::CheckReceivableRight(m_program, employee);
    if (!context.ReceivableMode) {
        program::box(m_program).show(QStringLiteral("Unauthorized user"), ui::Icon::Question, ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    context.ReceivableMode = true;
    if (program::MainFrame* main = program::mainFrame(m_program)) {
        // The main window is switched into receivable entry before the receivable list is opened.
        main->switchOffForReceivableEntry();
        main->setPostChargeCaption(QStringLiteral("Receivable Entry"));
    }
    try {
        program::handoffs().openReceivableEntryList(m_program);
    } catch (...) {
        // A list that could not be loaded leaves no receivable entry behind: only its Close
        // would end it.
        program::EndReceivableEntry(m_program);
        throw;
    }
}

void frmSearchPatient::Label7_Click(int index)
{
    // Link 0 opens datasheet tab 0, link 1 tab 2 and link 2 tab 5.
    static const int tabs[] = {0, 2, 5};
    ResultTabLoadFlags& flags = program::state<ResultTabLoadFlags>(m_program);
    // Only View Clinical Results sets ResultType; the other links leave it as it was.
    if (index == 1)
        flags.ResultType = QStringLiteral("XR");
    markResultsForReload(flags);
    program::handoffs().openDatasheet(m_program, tabs[index]);
}

void frmSearchPatient::lblProcedures_Click(int)
{
    // Every procedure label marks the same result lists, whatever its index.
    markResultsForReload(program::state<ResultTabLoadFlags>(m_program));
}

void frmSearchPatient::markResultsForReload(ResultTabLoadFlags& flags)
{
    // Every result list but the CT scan and rehabilitation ones.
    flags.xray = flags.ultrasound = flags.laboratory = flags.heartStation = flags.nuclear = flags.pulmonary =
        flags.clinicalSummary = true;
}

void frmSearchPatient::Form_Unload()
{
    if (program::MainFrame* main = program::mainFrame(m_program)) {
        main->setCommandEnabled(program::MainCommand::cmdCash, true);
        main->setCommandEnabled(program::MainCommand::cmdPostCharge, true);
        // The ledger command, which SelectPatient turns on, goes off again; the other commands are
        // turned back on.
        main->setCommandEnabled(program::MainCommand::mnuMLedger, false);
        main->setCommandEnabled(program::MainCommand::cmdResultEntry, true);
        main->setCommandEnabled(program::MainCommand::cmdCSRRequest, true);
        main->setCommandEnabled(program::MainCommand::cmdPharmacy, true);
        main->setCommandEnabled(program::MainCommand::mnuViewResults, true);
    }
}

void frmSearchPatient::Unload(Program& program)
{
    // Unloading a window that was never loaded does nothing.
    if (!program::isLoaded<frmSearchPatient>(program))
        return;
    frmSearchPatient& window = program::window<frmSearchPatient>(program);
    window.Form_Unload();
    // m_unloading is set before the frame goes, so eventFilter lets its close through.
    window.m_unloading = true;
    if (window.m_frame) {
        window.m_frame->hide();
        // The frame is hidden at once and deleted later through the event loop.
        window.m_frame->deleteLater();
    }
    program::unload<frmSearchPatient>(program);
}

bool frmSearchPatient::CheckCash(QString& idNum)
{
    // This forwards the caller's number, unchanged, to the rule that runs on the program's
    // connection.
    return patients::CheckCash(program::connection(m_program), idNum);
}

} // namespace patients
