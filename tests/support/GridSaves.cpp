/*
 * Builds a table of grid-save cases, one per data-entry window. Each case names the window and its
 * grid and gives four more things. An opener sets the patient and opens a fresh window, a filler
 * puts one line in row 1 of the grid, and a saver clicks the window's save command. A query reads
 * back Quantity and Amount, newest row first, with a map from grid columns to those query columns.
 * Some cases also give a function that turns the run number into the query's parameters, so the
 * same case can be saved repeatedly and its own row found again. The list is rebuilt on each call;
 * the cases capture nothing from the caller.
 */
#include "support/GridSaves.h"
#include "assessment/frmAssessmentEntry.h"
#include "cash/frmAssessment.h"
#include "cash/frmOutpatient.h"
#include "charges/frmCharge.h"
#include "packages/frmBuild_Package.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmReceivable.h"
#include "requests/frmRequestEntry.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace testing {

// Grows the grid to at least rows rows but never shrinks it, then writes each cell of row 1 keyed
// by column. Passing the grid's own Rows() leaves its size unchanged.
void giveLine(ui::FlexGrid* grid, const QMap<int, QString>& cells, int rows)
{
    if (grid->Rows() < rows)
        grid->setRows(rows);
    for (auto it = cells.begin(); it != cells.end(); ++it)
        grid->setTextMatrix(1, it.key(), it.value());
}

// Sets the five patient fields one at a time through setPatient, each as a read-modify-write. The
// billing date is always cleared.
void bannerPatient(Fixture& f, const QString& id, const QString& hosp, const QString& kind, const QString& name)
{
    shell::frmMain* main = shell::mainWindow(*f.program);
    setPatient(main, &program::CurrentPatient::IdNum, id);
    setPatient(main, &program::CurrentPatient::HospNum, hosp);
    setPatient(main, &program::CurrentPatient::Kind, kind);
    setPatient(main, &program::CurrentPatient::Name, name);
    setPatient(main, &program::CurrentPatient::BillingDate, QString());
}


QList<GridSave> gridSaves()
{
    QList<GridSave> all;
    // For grids with Quantity in column 5 and Amount in column 6. The assessment, older
    // assessment, receivable, paid-request and package lines below all use that layout.
    const QMap<int, QString> quantityAmount5{{5, QStringLiteral("Quantity")}, {5 + 1, QStringLiteral("Amount")}};
    // Post Charges, on the demo in-patient: a laboratory line.
    all.push_back({QStringLiteral("frmCharge"), QStringLiteral("mshflexEntry"),
                   [](Fixture& f, int) -> QWidget* {
                       // The window is unloaded so the Post Charges button opens a fresh one. The
                       // empty handler answers frmCharge being shown modally, so the host does not
                       // fail the test for a window it did not expect.
                       program::unload<charges::frmCharge>(*f.program);
                       bannerPatient(f, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
                       f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
                       shell::frmMain* main = shell::mainWindow(*f.program);
                       // The button is enabled by hand before its click handler is called
                       // directly.
                       main->cmdPostCharge->setEnabled(true);
                       main->cmdPostCharge_Click();
                       return &program::window<charges::frmCharge>(*f.program);
                   },
                   [](QWidget*, ui::FlexGrid* g) {
                       // Here Quantity is column 4 and Amount column 6, which is why this case's
                       // map differs from quantityAmount5.
                       giveLine(g, {{1, "LB"}, {2, "LB0001"}, {3, "Complete Blood Count"}, {4, "1"}, {5, "350"}, {6, "350"}, {7, "N"}});
                   },
                   [](QWidget* w) { static_cast<charges::frmCharge*>(w)->vkCommand1_Click(0); },
                   QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' and ItemID = 'LB0001'"
                                  " order by ChargeID desc"),
                   {{4, QStringLiteral("Quantity")}, {6, QStringLiteral("Amount")}}});
    // The supply and pharmacy requests, on the demo in-patient.
    for (bool pharmacy : {false, true}) {
        // One case per pass, frmCSREntry with CS0410 and frmPHEntry with PH1021. The item is
        // captured so the parameter function can bind it to the query's ItemID placeholder.
        const QString item = pharmacy ? QStringLiteral("PH1021") : QStringLiteral("CS0410");
        all.push_back({pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSREntry"), QStringLiteral("mshflexEntry"),
                       [pharmacy](Fixture& f, int) -> QWidget* {
                           bannerPatient(f, QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("I"));
                           if (pharmacy)
                               return reopened<requests::frmPHEntry>(f);
                           return reopened<requests::frmCSREntry>(f);
                       },
                       [item, pharmacy](QWidget*, ui::FlexGrid* g) {
                           // Quantity 1 goes in column 4 and 100 in column 5. Pharmacy lines also
                           // fill columns 3 and 7.
                           QMap<int, QString> line{{1, item}, {2, QStringLiteral("ITEM")}, {4, "1"}, {5, "100"}};
                           if (pharmacy) {
                               line[3] = QStringLiteral("BID");
                               line[7] = QStringLiteral("0");
                           }
                           giveLine(g, line);
                       },
                       [](QWidget* w) { static_cast<requests::frmRequestEntry*>(w)->saveButton->click(); },
                       QStringLiteral("select Quantity, Amount from CLINICAL_AREA..tbVelmorlogbook where IdNum = '240102' and ItemID = ?"
                                      " order by LogID desc"),
                       {{4, QStringLiteral("Quantity")}, {5, QStringLiteral("Amount")}}, [item](int) { return QVariantList{item}; }});
    }
    // The assessment, on the demo out-patient, its doctor chosen.
    all.push_back({QStringLiteral("frmAssessmentEntry"), QStringLiteral("grdTable"),
                   [](Fixture& f, int) -> QWidget* {
                       // The doctor ID is entered with a Return key press, so the window handles
                       // it as typed entry before the grid is filled.
                       bannerPatient(f, QStringLiteral("OC24-0001"), QStringLiteral("001011"), QStringLiteral("O"));
                       auto* w = reopened<assessment::frmAssessmentEntry>(f);
                       w->txtDoctorID->setText(QStringLiteral("D001"));
                       QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
                       return w;
                   },
                   [](QWidget*, ui::FlexGrid* g) {
                       // Column 8 gets N, and column 7 is left empty.
                       giveLine(g, {{1, "LB"}, {2, "CBC"}, {3, "Complete Blood Count"}, {4, "350.00"}, {5, "1"}, {6, "350.00"}, {8, "N"}});
                   },
                   [](QWidget* w) { static_cast<assessment::frmAssessmentEntry*>(w)->cmdSave->click(); },
                   QStringLiteral("select Quantity, Amount from BILLING..tbCashAssessment where IdNum = 'OC24-0001' and ItemID = 'CBC'"
                                  " order by AssessmentID desc"),
                   quantityAmount5});
    // The older assessment, on the demo in-patient, its doctor found.
    all.push_back({QStringLiteral("frmAssessment"), QStringLiteral("grdTable"),
                   [](Fixture& f, int) -> QWidget* {
                       // The same in-patient bannerPatient uses elsewhere, ID 240101 with hospital
                       // number 000123, is set here in one call instead of field by field.
                       program::setCurrentPatient(*f.program, {QStringLiteral("000123"), QStringLiteral("240101"),
                                                               QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("I"), QString()});
                       auto* w = reopened<cash::frmAssessment>(f);
                       w->txtDoctorID->setText(QStringLiteral("D0107"));
                       QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
                       // The exams frame and the Save button are enabled by hand so the fill and
                       // the click can act on them.
                       w->fraExams->setEnabled(true);
                       w->cmdSave->setEnabled(true);
                       return w;
                   },
                   [](QWidget*, ui::FlexGrid* g) {
                       // Unlike the assessment entry, this line also sets column 7, to Y.
                       giveLine(g, {{1, "LB"}, {2, "LB0001"}, {3, "Complete Blood Count"}, {4, "350.00"}, {5, "1"}, {6, "350.00"}, {7, "Y"}, {8, "N"}});
                   },
                   [](QWidget* w) { static_cast<cash::frmAssessment*>(w)->cmdSave->click(); },
                   QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbDorvanAssessment where IdNum = '240101'"
                                  " and ItemID = 'LB0001' order by LineID desc"),
                   quantityAmount5});
    // The older receivable charges, on the demo out-patient its search finds; the price is typed.
    all.push_back({QStringLiteral("frmReceivable"), QStringLiteral("grdTable"),
                   [](Fixture& f, int) -> QWidget* {
                       // optType[0] is chosen before the search. The picker answer is registered
                       // before the surname and Return are entered, so it handles the picker if
                       // that search shows one.
                       auto* w = reopened<receivables::frmReceivable>(f);
                       w->optType[0]->setChecked(true);
                       f.host.onceModal<receivables::frmARPatients>([](receivables::frmARPatients* s) {
                           // Selects the row whose column 2 is OC24-0006. If several match, the
                           // last one wins, and if none does, the current row stays.
                           for (int r = 1; r < s->grdTable->Rows(); ++r)
                               if (s->grdTable->TextMatrix(r, 2) == QLatin1String("OC24-0006"))
                                   s->grdTable->setRow(r);
                           s->cmdSelect_Click();
                       });
                       w->txtSname->setText(QStringLiteral("FERNANDEZ"));
                       QTest::keyClick(w->txtSname, Qt::Key_Return);
                       return w;
                   },
                   [](QWidget*, ui::FlexGrid* g) {
                       // The grid's own row count is passed, so it is never resized here.
                       giveLine(g, {{1, "XR"}, {2, "XR0010"}, {3, "Chest PA"}, {4, "450.00"}, {5, "1"}, {6, "450.00"}}, g->Rows());
                   },
                   [](QWidget* w) { static_cast<receivables::frmReceivable*>(w)->cmdSave->click(); },
                   QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where IdNum = 'OC24-0006' and ItemID = 'XR0010'"
                                  " order by ChargeID desc"),
                   quantityAmount5});
    // The paid-request window, for the demo in-patient: an examination typed in.
    all.push_back({QStringLiteral("frmOutpatient"), QStringLiteral("grdTable"),
                   [](Fixture& f, int) -> QWidget* {
                       // Unloaded, and its paid-request input replaced, before it is reopened. The
                       // new window therefore opens with this input rather than the last one.
                       program::unload<cash::frmOutpatient>(*f.program);
                       program::state<cash::PaidRequestInput>(*f.program) = {false, QStringLiteral("240101"), QString(), QStringLiteral("I")};
                       return reopened<cash::frmOutpatient>(f);
                   },
                   [](QWidget* w, ui::FlexGrid*) {
                       // The line is entered through the floating entry box rather than by setting
                       // grid cells. Cell (1, 1) is opened, then three entries are typed, each
                       // with Return: an empty one, OC001, then 2. selectAll makes each entry
                       // replace whatever the box still holds.
                       ui::FloatingBoxEditor& e = static_cast<cash::frmOutpatient*>(w)->editor();
                       e.setCell(1, 1);
                       e.ShowEntryBox();
                       for (const char* typed : {"", "OC001", "2"}) {
                           e.box()->selectAll();
                           QTest::keyClicks(e.box(), QString::fromLatin1(typed));
                           QTest::keyClick(e.box(), Qt::Key_Return);
                       }
                   },
                   [](QWidget* w) { static_cast<cash::frmOutpatient*>(w)->cmdSave->click(); },
                   QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' and ItemID = 'OC001'"
                                  " order by ChargeID desc"),
                   quantityAmount5});
    // The package builder: a new package of one line, under a code of the run's own; and the demo
    // package P0002 loaded in the edit tab.
    const QString packageLine =
        QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbhemopackage where PackageCode = ? and ItemID = 'CBC'");
    // The package code takes the run number, so run 3 saves NG3. Each run creates a package under
    // a code not used before, and the parameter function binds that same code.
    all.push_back({QStringLiteral("frmBuild_Package"), QStringLiteral("grdTable"),
                   [](Fixture& f, int run) -> QWidget* {
                       auto* w = reopened<packages::frmBuild_Package>(f);
                       w->txtPackageCode->setText(QStringLiteral("NG%1").arg(run));
                       w->txtPackagename->setText(QStringLiteral("GRID SAVE"));
                       // The second package type is chosen and the exams frame enabled by hand
                       // before the line goes in.
                       w->optPackageType[1]->click();
                       w->fraExams->setEnabled(true);
                       return w;
                   },
                   [](QWidget*, ui::FlexGrid* g) {
                       giveLine(g, {{1, "LB"}, {2, "CBC"}, {3, "Complete Blood Count"}, {4, "350.00"}, {5, "1"}, {6, "350.00"}});
                   },
                   [](QWidget* w) { static_cast<packages::frmBuild_Package*>(w)->cmdPackage[0]->click(); },
                   packageLine, quantityAmount5, [](int run) { return QVariantList{QStringLiteral("NG%1").arg(run)}; }});
    // Switches to the edit tab and loads P0002 through its enter handler. Nothing is filled, so
    // the grid is saved as loaded with cmdEditPack[1], and the query reads P0002's CBC line.
    all.push_back({QStringLiteral("frmBuild_Package"), QStringLiteral("mshFgEditPackage"),
                   [](Fixture& f, int) -> QWidget* {
                       auto* w = reopened<packages::frmBuild_Package>(f);
                       w->SSTab1->setCurrentIndex(1);
                       w->txtEditPack->setText(QStringLiteral("P0002"));
                       w->txtEditPack_Enter();
                       return w;
                   },
                   [](QWidget*, ui::FlexGrid*) {},
                   [](QWidget* w) { static_cast<packages::frmBuild_Package*>(w)->cmdEditPack[1]->click(); },
                   packageLine, quantityAmount5, [](int) { return QVariantList{QStringLiteral("P0002")}; }, 0});
    // The list holds nine cases: Post Charges, the two requests, both assessments, the receivable,
    // the paid request, and the two package-builder tabs.
    return all;
}

} // namespace testing
