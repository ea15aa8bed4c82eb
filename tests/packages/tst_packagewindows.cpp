// The package windows: the pickers of Post Charges and of the assessment, and the package
// builder with its two item grids.
#include "platform/program/CurrentPatient.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmChargeSlipNo.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "platform/components/CodeList.h"
#include "assessment/frmSpecimenEntry.h"
#include "charges/ChargeSession.h"
#include <QTimer>
#include "packages/PackagePickers.h"
#include "packages/clsBuildPack.h"
#include "packages/frmBuild_Package.h"
#include "platform/text/NumberText.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/text/NumberText.h"
#include "pricing/RateSettings.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "packages/PackageGrids.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/GridText.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace testing;
using packages::frmBuild_Package;
using packages::frmListPackage;
using packages::frmOPDPackage;

namespace {

using packagetest::cells;
using packagetest::grid;

// The list row of a package code.
int listRow(const packages::PackagePicker* w, const QString& code)
{
    for (int r = 1; r < w->mshflexPackage->Rows(); ++r)
        if (w->mshflexPackage->TextMatrix(r, 1) == code)
            return r;
    return -1;
}

qint64 scalar(Fixture& f, const QString& sql, const QVariantList& params = {})
{
    return testing::scalar(f.db(), sql, params);
}

// Loads package `code` into Post Charges, accepted in the picker or typed as a code (which first
// names the package), and checks that `message` follows (none when it is empty).
void loadPostChargesPackage(chargetest::Session& s, charges::frmCharge* w, bool picker, const QString& code, const QString& name,
                            const QString& message)
{
    QStringList shown;
    if (picker) {
        s.f.host.onceModal<frmListPackage>([&](frmListPackage* p) {
            p->mshflexPackage_Click(listRow(p, code));
            p->cmdOption_Click(1);
        });
    } else {
        shown << QStringLiteral("You have selected ") + name;
    }
    if (!message.isEmpty())
        shown << message;
    for (const QString& text : std::as_const(shown))
        s.f.box.expect(text);
    if (picker)
        w->vkbtnHemoPckge_Click();
    else
        chargetest::type(w, code);
    QCOMPARE(s.f.box.texts(), shown);
}

struct Started {
    Fixture f{true};
    Started()
    {
        f.startAsNurse();
        // The code search's list, left without a choice.
        f.host.onModal(QStringLiteral("frmCodeList"), [](QWidget*) {});
    }
    Program& p() { return *f.program; }
    // Stores package E1 ("EDIT ME") with the lines given as SQL values after its code and name
    // (type, package amount, department, item, description, quantity, amount).
    void storeE1(const QStringList& lines, const QVariantList& params = {})
    {
        QStringList rows;
        for (const QString& line : lines)
            rows << QStringLiteral("('E1', 'EDIT ME', ") + line + QLatin1Char(')');
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                      " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values ")
                           + rows.join(QStringLiteral(", ")),
                       params);
    }
};

// Types `text` into the builder's edit grid over (row, col) and enters it.
void enterEditCell(frmBuild_Package& w, int row, int col, const QString& text)
{
    ui::FloatingBoxEditor& e = w.editEditor();
    e.setCell(row, col);
    e.ShowEntryBox();
    w.txtEdit->selectAll();
    QTest::keyClicks(w.txtEdit, text);
    QTest::keyClick(w.txtEdit, Qt::Key_Return);
}

// The older assessment for Maria with her doctor, package `code` typed in row 1's department and
// its lines placed.
cash::frmAssessment& olderAssessmentWithPackage(Started& s, const QString& code)
{
    program::setCurrentPatient(s.p(), {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"),
                                       QStringLiteral("I"), QString()});
    cash::frmAssessment& w = program::window<cash::frmAssessment>(s.p());
    w.txtDoctorID->setText(QStringLiteral("D0107"));
    w.grdTable->setRow(1);
    w.grdTable->setTextMatrix(1, 1, code);
    cash::LoadAssessPackage(s.p(), code);
    return w;
}

// Types `text` into the older assessment's grid over (row, col) and enters it.
void enterOlderCell(cash::frmAssessment& w, int row, int col, const QString& text)
{
    ui::FloatingBoxEditor& e = w.entryGrid().editor();
    e.setCell(row, col);
    e.ShowEntryBox();
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// Package PK66 as stored: two lines whose unit price, the amount over the quantity, the price
// column holds only to four decimals (1,000.00 for 300 shows 3.3333, which 300 times is 999.99).
void storePK66(Fixture& f)
{
    f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                  " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                  " ('PK66', 'PORT CARE', '1', 1100, 'OC', 'OC003', 'Chemo Port Flushing', 300, 1000),"
                                  " ('PK66', 'PORT CARE', '1', 1100, 'OC', 'OC001', 'Chemotherapy Administration', 150, 100)"));
}

// The lines stored in `table` as "item quantity / amount", in the order they were written.
QStringList storedLines(Fixture& f, const QString& table, const QString& order)
{
    QStringList lines;
    for (db::Recordset rs = f.db().openRecordset(QStringLiteral("select ItemID, Quantity, Amount from %1 order by %2").arg(table, order));
         !rs.eof(); rs.moveNext())
        lines << rs.text(QStringLiteral("ItemID")) + QLatin1Char(' ') + text::plainNumber(rs.number(QStringLiteral("Quantity")))
                     + QStringLiteral(" / ") + text::formatNumber(rs.number(QStringLiteral("Amount")), QStringLiteral("0.00"));
    return lines;
}

// Saves the builder's tab (Update on the edit tab, Save on the first) and checks that `message`
// is what it says last.
void saveBuilderTab(Started& s, frmBuild_Package& w, bool editTab, const QString& message)
{
    s.f.box.expect(message);
    if (editTab)
        w.cmdEditPack_Click(1);
    else
        w.cmdPackage_Click(0);
    QCOMPARE(s.f.box.lastText(), message);
}

// A package K1 of two lines, the second of department `department` with the stored quantity
// `quantity`, and the cases of its load: whole, or refused whole with a message naming the line.
void seedTwoLinePackage(Started& s, const QString& department, double quantity)
{
    s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                    " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                    " ('K1', 'CHEMO KIT', '1', 460, 'LB', 'LB0001', 'CBC', 1, 350),"
                                    " ('K1', 'CHEMO KIT', '1', 460, ?, 'OC001', 'Chemo', ?, 110)"),
                     {department, quantity});
}

void packageLoadCases()
{
    QTest::addColumn<QString>("department");   // the second line's
    QTest::addColumn<double>("quantity");      // the second line's, as stored
    QTest::addColumn<QString>("refusal");      // a part of the refusal; empty: the package goes in
    QTest::newRow("decimal quantity") << "OC" << 1.5 << "";
    QTest::newRow("doctor's fee of 0") << "MD" << 0.0 << "";
    QTest::newRow("quantity 0") << "OC" << 0.0 << "OC001 Chemo: the quantity must be greater than zero.";
    QTest::newRow("quantity the reader refuses") << "OC" << -2.0 << "OC001 Chemo: the quantity -2";
}

// The assessment window on a banner patient, a Wednesday morning (no stat day, no time
// mark-up), its doctor picked and package `code` accepted in its picker (none for no code).
struct AssessedPackage {
    Started s;
    assessment::frmAssessmentEntry* w = nullptr;
    // `seed` runs first; `refusal`: a part of the message the package is refused with (none
    // expected when empty).
    explicit AssessedPackage(const QString& code, const std::function<void(Started&)>& seed = {}, const QString& refusal = QString())
    {
        if (seed)
            seed(s);
        s.f.server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
        shell::frmMain* main = shell::mainWindow(s.p());
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("O'NEIL, MARY"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("001011"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
        w = &program::window<assessment::frmAssessmentEntry>(s.p());
        w->show();
        w->txtDoctorID->setText(QStringLiteral("D001"));
        QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
        // No code: no package is picked.
        if (code.isEmpty())
            return;
        s.f.host.onceModal<frmOPDPackage>([code](frmOPDPackage* p) {
            p->mshflexPackage_Click(listRow(p, code));
            p->cmdOption_Click(1);
        });
        if (!refusal.isEmpty())
            s.f.box.expectContaining(refusal);
        w->cmdPackage->click();
    }
    QString cell(int row, int column) const { return w->grdTable->TextMatrix(row, column); }
    void type(const QString& text)
    {
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // Saves with the cursor on the last row; answers package `code`'s lines stored, as storedLines.
    QStringList savePackage(const QString& code)
    {
        save(w->grdTable->Rows() - 1);
        return storedLines(s.f, QStringLiteral("BILLING..tbCashAssessment where PackageCode = '%1'").arg(code),
                           QStringLiteral("AssessmentID"));
    }
    // Saves with the cursor on `row`; answers the lines stored as "item|package code|description".
    QStringList save(int row)
    {
        const QString number = QStringLiteral("OC")
            + QString::number(scalar(s.f, QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        w->editor().setCell(row, 1);
        s.f.host.onceModal<assessment::frmChargeSlipNo>([](assessment::frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        w->cmdSave->click();
        QStringList stored;
        for (db::Recordset rs = s.f.db().openRecordset(QStringLiteral("select ItemID, PackageCode, Description from"
                                                                      " BILLING..tbCashAssessment where RefNum = ? order by AssessmentID"),
                                                       {number});
             !rs.eof(); rs.moveNext())
            stored << QStringList{rs.text(QStringLiteral("ItemID")), rs.text(QStringLiteral("PackageCode")),
                                  rs.text(QStringLiteral("Description"))}.join(QLatin1Char('|'));
        return stored;
    }
};

} // namespace

class TestPackageWindows : public QObject {
    Q_OBJECT

private slots:
    // Post Charges' package picker shows each package's code whole.
    void thePickerShowsTheCodesWhole()
    {
        chargetest::Session s;
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(w);
        QStringList codes;
        QStringList cut;
        s.f.host.onceModal<frmListPackage>([&](frmListPackage* p) {
            for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                codes << p->mshflexPackage->TextMatrix(r, 1);
            cut = cutGridTexts(*p->mshflexPackage, {1});
        });
        w->vkbtnHemoPckge_Click();
        QVERIFY(!codes.isEmpty());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // ---- Post Charges picker ----

    void postChargesAccept_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("rows");          // of the entry grid afterwards
        QTest::addColumn<QStringList>("row1");  // columns 0 to 11 of the first written row
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillOpen");
        const QStringList cbc{"1", "LB", "CBC", "Complete Blood Count", "1", "350", "350", "", "", "P0001", "350", ""};
        QTest::newRow("empty grid") << "empty" << 6 << cbc << 1 << "" << false;
        QTest::newRow("typed row 1") << "typed" << 7
                                     << QStringList{"2", "LB", "CBC", "Complete Blood Count", "1", "350", "350", "", "", "P0001",
                                                    "350", ""}
                                     << 2 << "" << false;
        QTest::newRow("A then A") << "A again" << 6 << cbc << 1 << "Package was previously added to the list of charges."
                                  << false;
        QTest::newRow("A then B") << "B after A" << 6 << cbc << 1
                                  << "Please don't mix two or more packages in a single chargeslip." << true;
        QTest::newRow("all crossed") << "all crossed" << 2 << QStringList(QList<QString>(12)) << 1
                                     << "Please select Package Items!" << true;
        QTest::newRow("one kept") << "one kept" << 2 << cbc << 1 << "" << false;
        QTest::newRow("other states") << "other states" << 2 << QStringList(QList<QString>(12)) << 1
                                      << "Please select Package Items!" << true;
        QTest::newRow("quantity zero") << "quantity zero" << 6
                                       << QStringList{"1", "LB", "CBC", "Complete Blood Count", "0", "350", "350", "", "",
                                                      "P0001", "350", ""}
                                       << 1 << "" << false;
    }
    void postChargesAccept()
    {
        QFETCH(QString, setup);
        QFETCH(int, rows);
        QFETCH(QStringList, row1);
        QFETCH(int, firstRow);
        QFETCH(QString, message);
        QFETCH(bool, stillOpen);
        Started s;
        auto entry = grid(12);
        if (setup == QLatin1String("typed"))
            entry->setTextMatrix(1, 1, QStringLiteral("XR"));
        auto accept = [&](const QString& code, const std::function<void(frmListPackage*)>& before) {
            s.f.host.onceModal<frmListPackage>([&, code, before](frmListPackage* w) {
                QVERIFY(!w->cmdOption[1]->isEnabled());
                w->mshflexPackage_Click(listRow(w, code));
                QCOMPARE(w->lblInfo[1]->text(), code == QLatin1String("P0001") ? QStringLiteral("DIALYSIS SET")
                                                                                : QStringLiteral("CHEMO DAY CARE"));
                if (before)
                    before(w);
                w->cmdOption_Click(1);
            });
            packages::ShowPostChargesPackagePicker(s.p(), *entry);
        };
        if (setup == QLatin1String("A again") || setup == QLatin1String("B after A"))
            accept(QStringLiteral("P0001"), nullptr);
        s.f.box.clear();
        const QString code = setup == QLatin1String("B after A") ? QStringLiteral("P0002") : QStringLiteral("P0001");
        accept(code, [&](frmListPackage* w) {
            QCOMPARE(w->mshflexPackageItems->Rows(), code == QLatin1String("P0001") ? 7 : 5);
            const int items = w->mshflexPackageItems->Rows() - 1;
            if (setup == QLatin1String("all crossed")) {
                for (int r = 1; r <= items; ++r)
                    if (w->mshflexPackageItems->TextMatrix(r, 8) == QLatin1String("1"))
                        w->mshflexPackageItems_Click(r);
            } else if (setup == QLatin1String("one kept")) {
                for (int r = 2; r <= items; ++r)
                    if (w->mshflexPackageItems->TextMatrix(r, 8) == QLatin1String("1"))
                        w->TogglePackageItem(r);
            } else if (setup == QLatin1String("other states")) {
                for (int r = 1; r <= items; ++r)
                    w->mshflexPackageItems->setTextMatrix(r, 8, QStringLiteral("3"));
            } else if (setup == QLatin1String("quantity zero")) {
                w->mshflexPackageItems->setTextMatrix(1, 5, QStringLiteral("0"));
            }
            if (!message.isEmpty())
                s.f.box.expect(message);
        });
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(program::isLoaded<frmListPackage>(s.p()), stillOpen);
        QCOMPARE(entry->Rows(), rows);
        QCOMPARE(cells(*entry, firstRow, 0, 11), row1);
        if (setup == QLatin1String("empty")) {
            // The unused item (state "2") stays out; the medicine keeps its store and price.
            QCOMPARE(cells(*entry, 3, 1, 10),
                     (QStringList{"KM", "PH1021", "Ondansetron 8mg/4ml amp", "2", "170", "340", "", "199", "P0001", "170"}));
            QCOMPARE(entry->TextMatrix(5, 2), QStringLiteral("OC0001"));
            QCOMPARE(entry->TextMatrix(5, 0), QStringLiteral("5"));
        }
    }

    void postChargesButtonsOpenThePicker()
    {
        chargetest::Session s;
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(w);
        s.f.host.onceModal<frmListPackage>([&](frmListPackage* p) {
            p->mshflexPackage_Click(listRow(p, QStringLiteral("P0002")));
            // The picker writes none of Post Charges' controls: the window shows the choice
            // the picker answers once it is back.
            QVERIFY(w->lblPackageID->text().isEmpty());
            p->cmdOption_Click(1);
        });
        w->vkbtnHemoPckge_Click();
        QCOMPARE(w->lblPackageID->text(), QStringLiteral("P0002"));
        QCOMPARE(w->lblPackageName->text(), QStringLiteral("CHEMO DAY CARE"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 9), QStringLiteral("P0002"));
        QCOMPARE(w->mshflexEntry->TextMatrix(3, 2), QStringLiteral("CS0220"));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("2190.00"));
        // Exit empties the labels; the hidden button opens the same picker.
        s.f.host.onceModal<frmListPackage>([&](frmListPackage* p) {
            p->mshflexPackage_Click(listRow(p, QStringLiteral("P0001")));
            p->cmdOption_Click(0);
        });
        w->btnHemoPckge_Click();
        QVERIFY(w->lblPackageID->text().isEmpty());
        QVERIFY(w->lblPackageName->text().isEmpty());
    }

    // A package may hold a patient-discount line, which no batch of Post Charges can post: the
    // user is told as the package is loaded (typed as a code or accepted in the picker), with
    // the advice given when "SM" is typed, and the line leaves the grid.
    void postChargesPackageDiscountIsToldAtLoad_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("package code typed") << false;
        QTest::newRow("package picker") << true;
    }
    void postChargesPackageDiscountIsToldAtLoad()
    {
        QFETCH(bool, picker);
        const QString advice = QStringLiteral("Patient discounts cannot be posted from Post Charges. "
                                              "Please refer to the Billing Department for the discount.");
        chargetest::Session s;
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                        " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount, EmployeeID,"
                                        " IsOptional) values ('P0002', 'CHEMO DAY CARE', '0', 0, 'SM', '', 'PATIENT DISCOUNT',"
                                        " 1, 200, 'N0001', 0)"));
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(w);
        s.f.box.clear();
        loadPostChargesPackage(s, w, picker, QStringLiteral("P0002"), QStringLiteral("CHEMO DAY CARE"), advice);
        ui::FlexGrid* g = w->mshflexEntry;
        QStringList departments;
        for (int r = 1; r < g->Rows(); ++r) {
            QVERIFY2(g->TextMatrix(r, 1) != QLatin1String("SM"), qPrintable(QStringLiteral("row %1").arg(r)));
            if (!g->TextMatrix(r, 1).isEmpty())
                departments << g->TextMatrix(r, 1);
            QCOMPARE(g->TextMatrix(r, 0).trimmed(), QString::number(r));
        }
        // The picker leaves out the optional item it offers unticked; the typed code loads it.
        const QStringList loaded = picker ? QStringList{"LB", "KM", "KU"} : QStringList{"LB", "KM", "KU", "KU"};
        QCOMPARE(departments, loaded);
        QCOMPARE(w->txtTotal->text(), picker ? QStringLiteral("2190.00") : QStringLiteral("2540.00"));
    }

    // A package is charged whole or refused whole. Its quantities and amounts reach Post
    // Charges' cells through the number reader, as typed ones do; a line the window cannot
    // charge (a quantity it keeps whole, a quantity of 0) takes the whole package out of the
    // grid, whichever way it was loaded, with one message naming each such line and its cause
    // (the package was posted in part, "no Unit Price/Amount"); a package whose lines all read
    // is loaded whole, a doctor's fee without a quantity included.
    void postChargesPackageIsChargedWhole_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QList<QVariantList>>("lines");   // department, item, description, quantity, amount
        QTest::addColumn<QStringList>("causes");          // none: loaded whole
        const QVariantList cbc{"LB", "CBC", "Complete Blood Count", 1, 350};
        const QVariantList fee{"MD", "D0120", "(PF) DR. O'HARA, KEVIN", 0, 1500};
        const QList<QVariantList> decimals{cbc, {"KU", "CS0101", "IV Set, Macro", 2.5, 237.5},
                                           {"KM", "PH1021", "Ondansetron 8mg/4ml amp", 1.5, 277.5}, fee};
        const QList<QVariantList> zero{cbc, {"XR", "XR0010", "X-RAY", 0, 450}};
        const QStringList decimalCauses{"CS0101 IV Set, Macro: the quantity 2.5 must be a whole number.",
                                        "PH1021 Ondansetron 8mg/4ml amp: the quantity 1.5 must be a whole number."};
        const QStringList zeroCauses{"XR0010 X-RAY: the quantity must be greater than zero."};
        // Causes of every kind at once: each line is named with its own.
        const QList<QVariantList> several{{"KU", "CS0101", "IV Set, Macro", 2.5, 237.5}, {"XR", "XR0010", "X-RAY", 0, 450},
                                          {"LB", "CBC", "Complete Blood Count", 1, QVariant()}, fee};
        const QStringList severalCauses{"CS0101 IV Set, Macro: the quantity 2.5 must be a whole number.",
                                        "XR0010 X-RAY: the quantity must be greater than zero.",
                                        "CBC Complete Blood Count: the line has no unit price or amount."};
        for (bool picker : {false, true}) {
            const char* way = picker ? "package picker" : "package code typed";
            QTest::addRow("decimal quantities, %s", way) << picker << decimals << decimalCauses;
            QTest::addRow("quantity 0, %s", way) << picker << zero << zeroCauses;
            QTest::addRow("several kinds of cause, %s", way) << picker << several << severalCauses;
            QTest::addRow("whole, %s", way) << picker << QList<QVariantList>{cbc, {"KU", "CS0101", "IV Set, Macro", 2, 190}, fee}
                                            << QStringList();
        }
    }
    void postChargesPackageIsChargedWhole()
    {
        QFETCH(bool, picker);
        QFETCH(QList<QVariantList>, lines);
        QFETCH(QStringList, causes);
        chargetest::Session s;
        for (const QVariantList& line : lines)
            s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                            " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount, EmployeeID,"
                                            " IsOptional) values ('P0003', 'HALF SET', '0', 0, ?, ?, ?, ?, ?, 'N0001', 0)"),
                             line);
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(w);
        s.f.box.clear();
        const QString refusal = causes.isEmpty() ? QString()
                                                 : QStringLiteral("The package HALF SET was not added: a package is charged whole,"
                                                                  " and these lines cannot be charged:\r\n ")
                                                       + causes.join(QStringLiteral("\r\n "));
        loadPostChargesPackage(s, w, picker, QStringLiteral("P0003"), QStringLiteral("HALF SET"), refusal);
        ui::FlexGrid* g = w->mshflexEntry;
        QStringList items;
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 1).isEmpty())
                items << QStringList{g->TextMatrix(r, 2), g->TextMatrix(r, 4), g->TextMatrix(r, 6)}.join(QLatin1Char('|'));
        if (!causes.isEmpty()) {
            QVERIFY2(items.isEmpty(), qPrintable(items.join(QLatin1Char(','))));
            QCOMPARE(g->Rows(), 2);
            QCOMPARE(w->lblPackageID->text(), QString());
            QCOMPARE(w->packageName(), QString());
            QCOMPARE(w->txtTotal->text(), QStringLiteral("0.00"));
            return;
        }
        QCOMPARE(items, (QStringList{"CBC|1|350", "CS0101|2|190", "D0120|0|1500"}));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("2040.00"));
    }

    // The picker answers the package last clicked, an empty choice after Exit, and nothing when
    // it was closed untouched.
    void postChargesPickerAnswersTheChoice_data()
    {
        QTest::addColumn<QStringList>("clicks");   // package codes clicked in turn
        QTest::addColumn<int>("button");           // 1 Accept, 0 Exit, -1 the legend's close
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("accept") << QStringList{"P0001"} << 1 << true << "P0001" << "DIALYSIS SET";
        QTest::newRow("two clicks, the last counts") << QStringList{"P0001", "P0002"} << 1 << true << "P0002" << "CHEMO DAY CARE";
        QTest::newRow("clicked, then closed") << QStringList{"P0002"} << -1 << true << "P0002" << "CHEMO DAY CARE";
        QTest::newRow("exit forgets it") << QStringList{"P0002"} << 0 << true << "" << "";
        QTest::newRow("exit untouched") << QStringList{} << 0 << true << "" << "";
        QTest::newRow("closed untouched") << QStringList{} << -1 << false << "" << "";
    }
    void postChargesPickerAnswersTheChoice()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, button);
        QFETCH(bool, answered);
        QFETCH(QString, code);
        QFETCH(QString, name);
        Started s;
        auto entry = grid(12);
        s.f.host.onceModal<frmListPackage>([&](frmListPackage* w) {
            for (const QString& c : clicks)
                w->mshflexPackage_Click(listRow(w, c));
            if (button < 0)
                w->imgLegend_Click(1);
            else
                w->cmdOption_Click(button);
        });
        const std::optional<program::PackageChoice> choice = packages::ShowPostChargesPackagePicker(s.p(), *entry);
        QCOMPARE(choice.has_value(), answered);
        if (answered) {
            QCOMPARE(choice->code, code);
            QCOMPARE(choice->name, name);
        }
    }

    void emptyPackageListSaysSo()
    {
        Started s;
        s.f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbhemopackage"));
        auto entry = grid(12);
        s.f.host.onceModal<frmListPackage>([](frmListPackage* w) {
            QVERIFY(!w->mshflexPackage->isEnabled());
            w->cmdOption_Click(0);
        });
        s.f.box.expect(QStringLiteral("There is no Package Build in Buildfile Program.."));
        packages::ShowPostChargesPackagePicker(s.p(), *entry);
        QCOMPARE(s.f.box.texts(), QStringList{"There is no Package Build in Buildfile Program.."});
        QCOMPARE(s.f.box.shown[0].title, QStringLiteral("Information"));
    }

    // ---- The assessment's picker ----

    void assessmentSpecimens_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("pickers");
        QTest::addColumn<QStringList>("specimens");   // column 12 of the rows written
        QTest::addColumn<QStringList>("sections");    // item column 10
        QTest::newRow("on: one and several") << true << "P0001" << 1 << QStringList{"WB", "PL", "", "", ""}
                                             << QStringList{"HEM", "CHE"};
        QTest::newRow("off") << false << "P0001" << 0 << QStringList{"", "", "", "", ""} << QStringList{"", ""};
        QTest::newRow("on: no specimen") << true << "S1" << 0 << QStringList{""} << QStringList{""};
    }
    void assessmentSpecimens()
    {
        QFETCH(bool, switchOn);
        QFETCH(QString, package);
        QFETCH(int, pickers);
        QFETCH(QStringList, specimens);
        QFETCH(QStringList, sections);
        Started s;
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                        " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('S1', 'SEND OUT', '1', 900, 'LB', 'MISC', 'Send-out Test', 1, 900)"));
        program::state<pricing::RateSettings>(s.p()).IsAllowOPDShowLabSpecimen = switchOn;
        int shown = 0;
        s.f.host.onModal<assessment::frmSpecimenEntry>([&](assessment::frmSpecimenEntry* w) {
            ++shown;
            w->grdSpecimen->setRow(1);   // PLASMA, the first by name
            w->grdSpecimen_DblClick();
        });
        auto table = grid(14);
        QStringList itemSections;
        s.f.host.onceModal<frmOPDPackage>([&](frmOPDPackage* w) {
            QCOMPARE(w->mshflexPackage->colWidthTw(3), 0);
            w->mshflexPackage_Click(listRow(w, package));
            for (int r = 1; r < w->mshflexPackageItems->Rows(); ++r)
                if (w->mshflexPackageItems->TextMatrix(r, 3) == QLatin1String("LB"))
                    itemSections << w->mshflexPackageItems->TextMatrix(r, 10);
            w->cmdOption_Click(1);
        });
        packages::ShowAssessmentPackagePicker(s.p(), *table);
        QCOMPARE(shown, pickers);
        QCOMPARE(itemSections, sections);
        QStringList written;
        for (int r = 1; r < table->Rows(); ++r) {
            written << table->TextMatrix(r, 12);
            QCOMPARE(table->TextMatrix(r, 10), package);
        }
        QCOMPARE(written, specimens);
        QCOMPARE(program::state<PackageSelection>(s.p()).ChosenPackageCode, package);
        // Assessment columns: 4 price, 5 quantity.
        if (package == QLatin1String("P0001"))
            QCOMPARE(cells(*table, 3, 1, 6), (QStringList{"KM", "PH1021", "Ondansetron 8mg/4ml amp", "170", "2", "340"}));
    }

    void chosenPackageCodeLifecycle()
    {
        Started s;
        QString& chosen = program::state<PackageSelection>(s.p()).ChosenPackageCode;
        auto table = grid(14);
        auto run = [&](const QString& code, int button) {
            s.f.host.onceModal<frmOPDPackage>([&, code, button](frmOPDPackage* w) {
                if (!code.isEmpty())
                    w->mshflexPackage_Click(listRow(w, code));
                if (button >= 0)
                    w->cmdOption_Click(button);
                else
                    w->imgLegend_Click(1);
            });
            packages::ShowAssessmentPackagePicker(s.p(), *table);
        };
        run(QStringLiteral("P0001"), 1);
        QCOMPARE(chosen, QStringLiteral("P0001"));
        const int rows = table->Rows();
        // A refused mix leaves the code of the package in the grid.
        s.f.box.expect(QStringLiteral("Please don't mix two or more packages in a single chargeslip."));
        run(QStringLiteral("P0002"), 1);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Please don't mix two or more packages in a single chargeslip."));
        QCOMPARE(chosen, QStringLiteral("P0001"));
        QCOMPARE(table->Rows(), rows);
        program::unload<frmOPDPackage>(s.p());
        // The picture closes and changes nothing.
        run(QStringLiteral("P0002"), -1);
        QCOMPARE(chosen, QStringLiteral("P0001"));
        // Exit keeps the code while the grid carries the package's rows...
        run(QString(), 0);
        QCOMPARE(chosen, QStringLiteral("P0001"));
        // ...and empties it once none does.
        for (int r = 1; r < table->Rows(); ++r)
            table->setTextMatrix(r, 10, QString());
        run(QString(), 0);
        QVERIFY(chosen.isEmpty());
    }

    void assessmentViewPackagesFillsItsGrid()
    {
        Started s;
        shell::frmMain* main = shell::mainWindow(s.p());
        QVERIFY(main);
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("O'NEIL, MARY"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("001011"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
        assessment::frmAssessmentEntry& w = program::window<assessment::frmAssessmentEntry>(s.p());
        s.f.host.onceModal<frmOPDPackage>([&](frmOPDPackage* p) {
            QCOMPARE(p->ChargesType(), QStringLiteral("Assessment"));
            p->mshflexPackage_Click(listRow(p, QStringLiteral("P0002")));
            p->cmdOption_Click(1);
        });
        w.cmdPackage_Click();
        QCOMPARE(w.grdTable->TextMatrix(1, 10), QStringLiteral("P0002"));
        QCOMPARE(w.grdTable->TextMatrix(3, 2), QStringLiteral("CS0220"));
        QCOMPARE(w.txtGross->text(), QStringLiteral("2190.00"));
        QCOMPARE(program::state<PackageSelection>(s.p()).ChosenPackageCode, QStringLiteral("P0002"));
        w.Timer1->stop();
    }

    // After Accept the entry goes on in an empty line below the package's lines.
    void assessmentEntryGoesOnBelowThePackage()
    {
        AssessedPackage a(QStringLiteral("P0002"));
        QCOMPARE(a.w->grdTable->Rows(), 5);
        QCOMPARE(a.w->editor().row(), 4);
        QCOMPARE(a.w->editor().column(), 1);
        QVERIFY(a.w->txtEntry->isVisible());
        QVERIFY(a.w->txtEntry->text().isEmpty());
        a.type(QStringLiteral("XR"));
        QCOMPARE(a.cell(4, 1), QStringLiteral("XR"));
        QCOMPARE(cells(*a.w->grdTable, 1, 1, 3), (QStringList{"LB", "CBC", "Complete Blood Count"}));
    }

    // Enter through a package's line keeps it as the package gave it: its item's name, its
    // package code, and the look-ups of a line entered by hand do not run.
    void assessmentEnterThroughAPackageLine_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line");   // item|package code|description as stored
        QTest::newRow("an examination") << 1 << "CBC|P0002|Complete Blood Count";
        QTest::newRow("a hemodialysis supply") << 3 << "CS0220|P0002|Chemo Gloves (pair)";
    }
    void assessmentEnterThroughAPackageLine()
    {
        QFETCH(int, row);
        QFETCH(QString, line);
        AssessedPackage a(QStringLiteral("P0002"));
        const QStringList before = cells(*a.w->grdTable, row, 1, 5);
        const double amount = a.cell(row, 6).toDouble();
        a.w->editor().setCell(row, 1);
        a.w->editor().EnterCell();
        a.type(a.cell(row, 1));   // Department
        QCOMPARE(a.w->editor().column(), 2);
        a.type(a.cell(row, 2));   // Code
        QCOMPARE(a.w->editor().column(), 5);
        a.type(a.cell(row, 5));   // Quantity
        QCOMPARE(cells(*a.w->grdTable, row, 1, 5), before);
        QCOMPARE(a.cell(row, 6).toDouble(), amount);
        QCOMPARE(a.cell(row, 10), QStringLiteral("P0002"));
        const QStringList stored = a.save(4);
        QCOMPARE(stored.size(), 3);
        QVERIFY2(stored.contains(line), qPrintable(stored.join(QLatin1Char(','))));
    }

    // A package's code goes with its own lines only: not with a line entered by hand beside
    // them, nor after its lines were deleted.
    void assessmentPackageCodeOnlyOnItsLines_data()
    {
        QTest::addColumn<bool>("deleteThePackage");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("beside the package") << false
            << QStringList{"CBC|P0002|Complete Blood Count", "PH5120|P0002|Cisplatin 50mg vial", "CS0220|P0002|Chemo Gloves (pair)",
                           "XR001||CHEST PA"};
        QTest::newRow("the package's lines deleted") << true << QStringList{"XR001||CHEST PA"};
    }
    void assessmentPackageCodeOnlyOnItsLines()
    {
        QFETCH(bool, deleteThePackage);
        QFETCH(QStringList, stored);
        AssessedPackage a(QStringLiteral("P0002"));
        if (deleteThePackage) {
            a.w->editor().setCell(1, 1);
            for (int i = 0; i < 3; ++i) {
                a.s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
                a.w->cmdDelete->click();
            }
            QCOMPARE(a.w->grdTable->Rows(), 2);
            a.w->editor().setCell(1, 1);
            a.w->editor().EnterCell();
        }
        const int row = a.w->editor().row();
        a.type(QStringLiteral("XR"));
        a.type(QStringLiteral("XR001"));
        a.type(QStringLiteral("1"));
        a.type(QString());
        QCOMPARE(a.cell(row, 2), QStringLiteral("XR001"));
        QCOMPARE(a.save(row + 1), stored);
        QVERIFY(program::state<PackageSelection>(a.s.p()).ChosenPackageCode.isEmpty());
    }

    void assessmentMixIgnoresStockLocations()
    {
        Started s;
        auto table = grid(14);
        // A hand-entered medicine line carries its store in column 10.
        table->setTextMatrix(1, 1, QStringLiteral("PH"));
        table->setTextMatrix(1, 10, QStringLiteral("PH01"));
        s.f.host.onceModal<frmOPDPackage>([&](frmOPDPackage* w) {
            w->mshflexPackage_Click(listRow(w, QStringLiteral("P0002")));
            w->cmdOption_Click(1);
        });
        packages::ShowAssessmentPackagePicker(s.p(), *table);
        QCOMPARE(table->TextMatrix(2, 2), QStringLiteral("CBC"));
        QCOMPARE(table->TextMatrix(2, 0), QStringLiteral("2"));
    }

    void postChargesLayoutOfTheAssessmentPicker()
    {
        Started s;
        auto source = grid(16);
        auto unused = grid(8);
        frmOPDPackage& w = program::window<frmOPDPackage>(s.p());
        w.setSourceGrid(source.get());
        w.setPackageGrid(unused.get());
        w.setChargesType(QStringLiteral("Post Charges"));
        QCOMPARE(w.ChargesType(), QStringLiteral("Post Charges"));
        w.mshflexPackage_Click(listRow(&w, QStringLiteral("P0001")));
        w.cmdOption_Click(1);
        QCOMPARE(source->Rows(), 6);
        QCOMPARE(cells(*source, 3, 1, 15), (QStringList{"KM", "PH1021", "Ondansetron 8mg/4ml amp", "2", "170", "340", "199", "",
                                                         "", "170", "", "", "", "", "P0001"}));
        // The unused item goes to the package grid, without a row number.
        QCOMPARE(cells(*unused, 1, 0, 7), (QStringList{"", "CS0305", "KU", "Syringe 10cc", "3", "18", "200", "P0001"}));
    }

    // ---- The builder ----

    void builderSaveRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lines");   // "ok", "zero", "none", "no item" (an item's department without its item)
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stored");
        QTest::newRow("no name") << "N1" << "" << 0 << "ok" << "Input Package Name..." << 0;
        QTest::newRow("HMO without amount") << "N1" << "NEW" << 0 << "none" << "Package Amount Left Blank..." << 0;
        QTest::newRow("no code") << "" << "NEW" << 1 << "ok" << "Input Package Code..." << 0;
        QTest::newRow("zero amount") << "N1" << "NEW" << 1 << "zero" << "Please enter the quantity for the exam X-RAY." << 0;
        QTest::newRow("no lines") << "N1" << "NEW" << 1 << "none" << "Cannot continue. No Data to save !" << 0;
        QTest::newRow("a line of an item's department without its item")
            << "N1" << "NEW" << 1 << "no item" << "Row 2: the line has no Code. Type it and press Enter in the cell." << 0;
        QTest::newRow("used code") << "P0001" << "NEW" << 1 << "ok" << "Package Code Already Exist!" << 6;
        QTest::newRow("saved") << "N1" << "O'NEW" << 1 << "ok" << "Package Successfully Saved" << 3;
    }
    void builderSaveRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, lines);
        QFETCH(QString, message);
        QFETCH(int, stored);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.txtPackageCode->setText(code);
        w.txtPackagename->setText(name);
        if (!name.isEmpty())
            QCOMPARE(w.fraExams->isEnabled(), !code.isEmpty());
        w.optPackageType[type]->click();
        ui::FlexGrid& g = *w.grdTable;
        if (lines != QLatin1String("none")) {
            const QStringList rows[] = {{"LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00"},
                                        {"XR", "XR0010", "X-RAY", "450.00", "1", lines == QLatin1String("zero") ? "" : "450.00"},
                                        {},
                                        {},
                                        {"MD", "D0120", "(PF) DR. O'HARA, KEVIN", "", "", "1500.00"}};
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    g.setTextMatrix(r + 1, c + 1, rows[r][c]);
            if (lines == QLatin1String("no item")) {
                // As its department's entry marks it: a department with items.
                g.setTextMatrix(2, 2, QString());
                g.setTextMatrix(2, 7, QStringLiteral("Y"));
            }
        }
        s.f.server().clearCalls();
        if (!message.isEmpty())
            s.f.box.expect(message);
        w.cmdPackage_Click(0);
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = ?", {code}), stored);
        components::clshemomain& hemo = *program::components(s.p()).hemoMain;
        if (message == QLatin1String("Package Amount Left Blank...")) {
            QCOMPARE(hemo.PackType, QStringLiteral("1"));
            QCOMPARE(hemo.PackAmount, QStringLiteral("0.00"));
        }
        if (message == QLatin1String("Package Successfully Saved")) {
            // One call per line with a department, in row order, each with the same header.
            const auto calls = s.f.server().calls();
            QCOMPARE(calls.size(), 3);
            QCOMPARE(calls[0].args, (QVariantList{"N1", "LB0001", "LB", 1.0, 350.0, "TEST01", "Complete Blood Count", "0",
                                                  "O'NEW", 0.0}));
            QCOMPARE(calls[2].args[1].toString(), QStringLiteral("D0120"));
            QCOMPARE(calls[2].args[4], QVariant(1500.0));
            QCOMPARE(s.f.db().openRecordset(QStringLiteral("select PackageName, EmployeeID, ItemDescription from"
                                                           " HEMODIALYSIS..tbhemopackage where ItemID = 'D0120'")).rows().value(0),
                     (QVariantList{"O'NEW", "TEST01", "(PF) DR. O'HARA, KEVIN"}));
            QCOMPARE(g.Rows(), 9);
            QVERIFY(g.TextMatrix(1, 1).isEmpty());
            QVERIFY(!w.fraExams->isEnabled());
            QCOMPARE(w.txtPackageCode->text(), QStringLiteral("N1"));
        } else if (message != QLatin1String("Input Package Name...") && lines != QLatin1String("none")) {
            QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("LB0001"));
        }
    }

    void builderLoadsAStoredPackage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("option");      // -1 none
        QTest::addColumn<bool>("amountOn");
        QTest::newRow("HMO") << "1" << 0 << true;
        QTest::newRow("NON - HMO") << "0" << 1 << false;
        QTest::newRow("other") << "7" << -1 << true;
    }
    void builderLoadsAStoredPackage()
    {
        QFETCH(QString, type);
        QFETCH(int, option);
        QFETCH(bool, amountOn);
        Started s;
        s.storeE1({QStringLiteral("?, 120, 'LB', 'LB0001', 'CBC', 4, 10"), QStringLiteral("?, 120, 'OC', 'OC001', 'Chemo', 0, 110")}, {type, type});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.txtEditPack->setText(QStringLiteral("E1"));
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        QCOMPARE(w.optEditPackType[0]->isChecked(), option == 0);
        QCOMPARE(w.optEditPackType[1]->isChecked(), option == 1);
        QCOMPARE(w.txtEditPackAmount->isEnabled(), amountOn);
        QCOMPARE(w.txtEditPackAmount->text(), QStringLiteral("120"));
        QCOMPARE(w.txtEditPackName->text(), QStringLiteral("EDIT ME"));
        QVERIFY(w.Frame1->isEnabled());
        QCOMPARE(w.mshFgEditPackage->Rows(), 4);
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 1, 10), (QStringList{"LB", "LB0001", "CBC", "2.5", "4", "10", "", "", "", ""}));
        QCOMPARE(cells(*w.mshFgEditPackage, 2, 4, 6), (QStringList{"110", "0", "110"}));
        // A tab click lays the edit grid out anew; the first tab's grid keeps its rows.
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("LB"));
        w.SSTab1_Click();
        QCOMPARE(w.mshFgEditPackage->Rows(), 2);
        QVERIFY(w.mshFgEditPackage->TextMatrix(1, 1).isEmpty());
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("LB"));
    }

    // A doctor's fee is charged by its amount and keeps no quantity: passed through Quantity with
    // 0 it keeps its amount (it became 0.00, and the package was then refused at Update), and
    // Update stores it; an ordinary line's amount follows its quantity.
    void builderDoctorsFeeKeepsItsAmountThroughQuantity()
    {
        Started s;
        s.storeE1({QStringLiteral("'0', 0, 'LB', 'LB0001', 'CBC', 1, 350"), QStringLiteral("'0', 0, 'MD', 'D0120', '(PF) DR. O''HARA, KEVIN', 0, 1500")});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtEditPack->setText(QStringLiteral("E1"));
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        QCOMPARE(cells(*w.mshFgEditPackage, 2, 1, 6), (QStringList{"MD", "D0120", "(PF) DR. O'HARA, KEVIN", "1500", "0", "1500"}));
        const auto quantity = [&](int row, const QString& typed) {
            enterEditCell(w, row, 5, typed);
        };
        quantity(2, QStringLiteral("0"));
        QCOMPARE(cells(*w.mshFgEditPackage, 2, 5, 6), (QStringList{"0", "1500"}));
        quantity(1, QStringLiteral("2"));
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 5, 6), (QStringList{"2", "700.00"}));
        QCOMPARE(w.txtEditPackAmount->text(), QStringLiteral("2200.00"));
        saveBuilderTab(s, w, true, QStringLiteral("Package Successfully Added"));
        QCOMPARE(scalar(s.f, "select Amount from HEMODIALYSIS..tbhemopackage where PackageCode = 'E1' and RevenueID = 'MD'"), 1500);
    }

    // An amount typed over a loaded line is stored as typed; the price shown follows it, the
    // amount over the quantity, as a loaded line's price shows.
    void builderAmountTypedOverALoadedLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("line");   // price, quantity, amount shown
        QTest::addColumn<qint64>("stored");
        QTest::newRow("a whole share") << "12" << QStringList{"3", "4", "12.00"} << qint64(12);
        QTest::newRow("a share of four decimals") << "1000" << QStringList{"333.3333", "3", "1000.00"} << qint64(1000);
    }
    void builderAmountTypedOverALoadedLine()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, line);
        QFETCH(qint64, stored);
        Started s;
        s.storeE1({QStringLiteral("'0', 0, 'LB', 'LB0001', 'CBC', ?, 30")}, {line.at(1).toDouble()});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtEditPack->setText(QStringLiteral("E1"));
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        enterEditCell(w, 1, 6, typed);
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 4, 6), line);
        saveBuilderTab(s, w, true, QStringLiteral("Package Successfully Added"));
        QCOMPARE(scalar(s.f, "select Amount from HEMODIALYSIS..tbhemopackage where PackageCode = 'E1' and ItemID = 'LB0001'"), stored);
    }

    void builderUpdateAddAndDelete()
    {
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        auto stored = [&] {
            QStringList out;
            const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
                "select ItemID, Amount, PackageName, PackageType, PackageAmount from HEMODIALYSIS..tbhemopackage"
                " where PackageCode = 'P0002' order by LineID"));
            for (const QVariantList& row : rs.rows()) {
                QStringList r;
                for (const QVariant& v : row)
                    r << v.toString();
                out << r.join(QLatin1Char('|'));
            }
            return out;
        };
        auto load = [&] {
            w.txtEditPack->setText(QStringLiteral("P0002"));
            w.txtEditPack_Enter();
        };
        load();
        QCOMPARE(w.mshFgEditPackage->Rows(), 6);
        QVERIFY(w.optEditPackType[1]->isChecked());
        // A refused line leaves the stored package whole.
        w.mshFgEditPackage->setTextMatrix(2, 6, QStringLiteral("abc"));
        s.f.box.expect(QStringLiteral("Row 2: \"abc\" is not an amount. Please type the number only."));
        w.cmdEditPack_Click(1);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Row 2: \"abc\" is not an amount. Please type the number only."));
        QCOMPARE(stored().size(), 4);
        // Update: the package holds exactly the grid's lines.
        w.mshFgEditPackage->setTextMatrix(2, 6, QStringLiteral("1800.00"));
        w.mshFgEditPackage->setTextMatrix(3, 1, QString());
        w.txtEditPackName->setText(QStringLiteral("CHEMO DAY CARE II"));
        s.f.box.expect(QStringLiteral("Package Successfully Added"));
        w.cmdEditPack_Click(1);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Successfully Added"));
        QCOMPARE(stored(), (QStringList{"CBC|350|CHEMO DAY CARE II|0|0", "PH5120|1800|CHEMO DAY CARE II|0|0",
                                        "CS0220|90|CHEMO DAY CARE II|0|0"}));
        QVERIFY(!w.Frame1->isEnabled());
        QCOMPARE(w.mshFgEditPackage->Rows(), 2);
        // Add after a tab click (an empty grid): refused, nothing removed.
        load();
        w.SSTab1_Click();
        s.f.box.expect(QStringLiteral("Cannot continue. No Data to save !"));
        w.cmdEditPack_Click(2);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Cannot continue. No Data to save !"));
        QCOMPARE(stored().size(), 3);
        // A failure in the middle of the writes undoes the removal too, and is told; the builder
        // keeps its lines (it never ends the program).
        load();
        w.mshFgEditPackage->setTextMatrix(2, 3, QString(101, QLatin1Char('X')));
        const QString refused = QStringLiteral("The package was not saved: String or binary data would be truncated.");
        s.f.box.expect(refused);
        w.cmdEditPack_Click(2);
        QCOMPARE(s.f.box.lastText(), refused);
        QCOMPARE(w.mshFgEditPackage->TextMatrix(2, 3), QString(101, QLatin1Char('X')));
        QCOMPARE(stored().size(), 3);
        QVERIFY(!program::connection(s.p()).inTransaction());
        // Delete, then a second Delete of a code with no rows.
        s.f.box.expect(QStringLiteral("Package Successfully Deleted"));
        w.cmdEditPack_Click(3);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Successfully Deleted"));
        QVERIFY(stored().isEmpty());
        s.f.box.expect(QStringLiteral("Package Successfully Deleted"));
        w.cmdEditPack_Click(3);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Successfully Deleted"));
        // An unknown code that is no other-revenue item either.
        w.txtEditPack->setText(QStringLiteral("ZZ9"));
        s.f.box.expect(QStringLiteral("Package Does not Exists"));
        w.txtEditPack_Enter();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Does not Exists"));
    }

    // A quantity emptied in either grid (typed away, then Enter, which says "Input quantity.")
    // shows its quantity again, and Save stores the line with it: never as 0 with the line's old
    // amount. A doctor's fee keeps no quantity and is saved.
    void builderEmptiedQuantityIsRefused_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::newRow("new-package grid") << false;
        QTest::newRow("edit-package grid") << true;
    }
    void builderEmptiedQuantityIsRefused()
    {
        QFETCH(bool, editGrid);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        ui::FloatingBoxEditor& e = editGrid ? w.editEditor() : w.newEditor();
        QLineEdit* box = editGrid ? w.txtEdit : w.txtEntry;
        const auto type = [box](const QString& text) {
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        int row = 2;
        if (editGrid) {
            w.txtEditPack->setText(QStringLiteral("P0002"));
            w.txtEditPack_Enter();
        } else {
            w.txtPackageCode->setText(QStringLiteral("N3"));
            w.txtPackagename->setText(QStringLiteral("EMPTIED"));
            w.optPackageType[1]->click();
            e.setCell(1, 1);
            e.ShowEntryBox();
            for (const QString& t : {QStringLiteral("LB"), QStringLiteral("LB0001"), QString(), QStringLiteral("2")})
                type(t);
            QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("700.00"));
            row = 1;
        }
        e.setCell(row, 5);
        e.ShowEntryBox();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        s.f.box.expect(QStringLiteral("Input quantity."));
        QTest::keyClick(box, Qt::Key_Return);
        // Refused, the line shows its quantity again, and is saved with it.
        QCOMPARE(e.cell(row, 5), editGrid ? QStringLiteral("1") : QStringLiteral("2"));
        saveBuilderTab(s, w, editGrid, editGrid ? QStringLiteral("Package Successfully Added") : QStringLiteral("Package Successfully Saved"));
        const QString code = editGrid ? QStringLiteral("P0002") : QStringLiteral("N3");
        QCOMPARE(scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = ? and Quantity = 0", {code}), 0);
        QCOMPARE(scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = ?", {code}), editGrid ? 4 : 1);
    }

    // Every number the package save binds is read whole by the grid's number reader: a cell
    // that does not read is refused, naming its row, before anything is written (it was bound
    // as its leading number: "2+3" as 2, "1e5" as 1, "12abc" as 12, "abc" as 0); one that reads
    // is stored as read, decimals and thousands commas included.
    void builderSaveReadsNumbersWhole_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<double>("storedQuantity");
        QTest::addColumn<double>("storedAmount");
        for (bool edit : {false, true}) {
            const char* grid = edit ? "edit" : "new";
            const QString saved = edit ? QStringLiteral("Package Successfully Added") : QStringLiteral("Package Successfully Saved");
            QTest::addRow("%s: quantity 2+3", grid) << edit << "2+3" << "350.00"
                                                    << "Row 1: \"2+3\" is not a quantity. Please type the number only." << 0.0 << 0.0;
            QTest::addRow("%s: quantity 1e5", grid) << edit << "1e5" << "350.00"
                                                    << "Row 1: \"1e5\" is not a quantity. Please type the number only." << 0.0 << 0.0;
            QTest::addRow("%s: amount 12abc", grid) << edit << "1" << "12abc"
                                                    << "Row 1: \"12abc\" is not an amount. Please type the number only." << 0.0 << 0.0;
            QTest::addRow("%s: amount abc", grid) << edit << "1" << "abc"
                                                  << "Row 1: \"abc\" is not an amount. Please type the number only." << 0.0 << 0.0;
            QTest::addRow("%s: quantity 0", grid) << edit << "0" << "350.00"
                                                  << "Please enter the quantity for the exam Complete Blood Count." << 0.0 << 0.0;
            QTest::addRow("%s: decimals", grid) << edit << "2.5" << "875.00" << saved << 2.5 << 875.0;
            QTest::addRow("%s: thousands", grid) << edit << "4" << "1,400.00" << saved << 4.0 << 1400.0;
        }
    }
    void builderSaveReadsNumbersWhole()
    {
        QFETCH(bool, editGrid);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(double, storedQuantity);
        QFETCH(double, storedAmount);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        const QString code = editGrid ? QStringLiteral("P0002") : QStringLiteral("N4");
        ui::FlexGrid& g = editGrid ? *w.mshFgEditPackage : *w.grdTable;
        if (editGrid) {
            w.txtEditPack->setText(code);
            w.txtEditPack_Enter();
            QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("Complete Blood Count"));
        } else {
            w.txtPackageCode->setText(code);
            w.txtPackagename->setText(QStringLiteral("READ WHOLE"));
            w.optPackageType[1]->click();
            const QStringList line{"LB", "CBC", "Complete Blood Count", "350.00"};
            for (int c = 0; c < line.size(); ++c)
                g.setTextMatrix(1, c + 1, line[c]);
        }
        g.setTextMatrix(1, 5, quantity);
        g.setTextMatrix(1, 6, amount);
        const qint64 before = scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = ?", {code});
        s.f.server().clearCalls();
        saveBuilderTab(s, w, editGrid, message);
        const bool saved = message.startsWith(QLatin1String("Package Successfully"));
        if (!saved) {
            QVERIFY(s.f.server().calls().isEmpty());
            QCOMPARE(scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = ?", {code}), before);
            QCOMPARE(g.TextMatrix(1, 5), quantity);
            return;
        }
        const QVariantList stored = s.f.db().openRecordset(QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbhemopackage"
                                                                          " where PackageCode = ? and ItemID = 'CBC'"), {code}).rows().value(0);
        QCOMPARE(stored.value(0).toDouble(), storedQuantity);
        QCOMPARE(stored.value(1).toDouble(), storedAmount);
    }

    // Both builder grids: what is typed goes into the cell the box is over and nowhere else (after
    // a click on the line's Particular, the keys typed back in the box reach the quantity, and
    // Particular keeps the item's name); and a refusal after a quantity entered as the box left
    // it (Tab) puts back that quantity and its amount. The package is stored as the line shows.
    void builderTypingAndRefusalsKeepTheLine_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::addColumn<QString>("way");
        QTest::addColumn<double>("quantity");   // stored
        QTest::addColumn<double>("amount");
        for (bool edit : {false, true}) {
            const char* grid = edit ? "edit" : "new";
            QTest::addRow("%s: 5 left by Tab, then 2 3 refused", grid) << edit << "refused after Tab" << 5.0 << 1750.0;
            QTest::addRow("%s: 5, a click on Particular, then 6", grid) << edit << "typed after a click on Particular" << 56.0 << 19600.0;
        }
    }
    void builderTypingAndRefusalsKeepTheLine()
    {
        QFETCH(bool, editGrid);
        QFETCH(QString, way);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        ui::FloatingBoxEditor& e = editGrid ? w.editEditor() : w.newEditor();
        ui::FlexGrid& g = editGrid ? *w.mshFgEditPackage : *w.grdTable;
        QLineEdit* box = editGrid ? w.txtEdit : w.txtEntry;
        const QString code = editGrid ? QStringLiteral("P0002") : QStringLiteral("N5");
        if (editGrid) {
            w.SSTab1->setCurrentIndex(1);
            w.txtEditPack->setText(code);
            w.txtEditPack_Enter();
        } else {
            w.txtPackageCode->setText(code);
            w.txtPackagename->setText(QStringLiteral("ONE CELL"));
            w.optPackageType[1]->click();
            e.setCell(1, 1);
            e.ShowEntryBox();
            for (const QString& t : {QStringLiteral("LB"), QStringLiteral("LB0001"), QString()}) {
                box->selectAll();
                QTest::keyClicks(box, t);
                QTest::keyClick(box, Qt::Key_Return);
            }
        }
        QCOMPARE(text::leadingValue(g.TextMatrix(1, 4)), 350.0);
        const QString item = g.TextMatrix(1, 2), name = g.TextMatrix(1, 3);
        e.setCell(1, 5);
        e.ShowEntryBox();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        if (way == QLatin1String("refused after Tab")) {
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(g.TextMatrix(1, 6), QStringLiteral("1750.00"));
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("2 3"));
            const QString refusal = QStringLiteral("Row 1: \"2 3\" is not a quantity. Please type the number only.");
            s.f.box.expect(refusal);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(s.f.box.texts(), QStringList{refusal});
            s.f.box.clear();
        } else {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(1, 3, g.viewport()).center());
            QVERIFY(box->isVisible());
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, QStringLiteral("6"));
            QCOMPARE(g.TextMatrix(1, 3), name);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE((QStringList{g.TextMatrix(1, 3), g.TextMatrix(1, 5), g.TextMatrix(1, 6)}),
                 (QStringList{name, text::plainNumber(quantity), text::formatNumber(amount, QStringLiteral("0.00"))}));
        saveBuilderTab(s, w, editGrid, editGrid ? QStringLiteral("Package Successfully Added") : QStringLiteral("Package Successfully Saved"));
        const QVariantList stored = s.f.db().openRecordset(QStringLiteral("select ItemDescription, Quantity, Amount from HEMODIALYSIS..tbhemopackage"
                                                                          " where PackageCode = ? and ItemID = ?"), {code, item}).rows().value(0);
        QCOMPARE(stored, (QVariantList{name, quantity, amount}));
    }

    // A loaded line's department entered again keeps the line as stored; another department
    // begins the line anew, without the item, price and amount of the one it leaves (Save then
    // refuses it until it is complete). The package is stored as the grid shows it.
    void builderDepartmentEnteredOnALoadedLine_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("line");      // row 4: Department .. Amount
        QTest::addColumn<QStringList>("messages");  // at Update
        QTest::addColumn<QVariantList>("stored");   // row 4's item: quantity, amount; empty: not saved
        QTest::newRow("its own department") << "KU" << QStringList{"KU", "CS0220", "Chemo Gloves (pair)", "45", "2", "90"}
                                           << QStringList{"Package Successfully Added"} << QVariantList{2.0, 90.0};
        QTest::newRow("another department") << "LB" << QStringList{"LB", "", "LABORATORY", "", "1", ""}
                                            << QStringList{"Please enter the quantity for the exam LABORATORY."} << QVariantList{};
    }
    void builderDepartmentEnteredOnALoadedLine()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, line);
        QFETCH(QStringList, messages);
        QFETCH(QVariantList, stored);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.SSTab1->setCurrentIndex(1);
        w.txtEditPack->setText(QStringLiteral("P0002"));
        w.txtEditPack_Enter();
        QCOMPARE(cells(*w.mshFgEditPackage, 4, 1, 6), (QStringList{"KU", "CS0220", "Chemo Gloves (pair)", "45", "2", "90"}));
        enterEditCell(w, 4, 1, department);
        QCOMPARE(cells(*w.mshFgEditPackage, 4, 1, 6), line);
        for (const QString& m : messages)
            s.f.box.expect(m);
        w.cmdEditPack[1]->click();
        QCOMPARE(s.f.box.texts(), messages);
        const db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbhemopackage where PackageCode = 'P0002' and ItemID = 'CS0220'"));
        if (stored.isEmpty())   // refused: the stored package is as it was
            QCOMPARE(rs.rows().value(0), (QVariantList{2.0, 90.0}));
        else
            QCOMPARE(rs.rows().value(0), stored);
    }

    // A quantity below zero put into either grid is refused naming the least the line takes:
    // above 0 for an examination (a quantity of 0 is refused at Save), 0 for a doctor's fee.
    void builderQuantityBelowZeroNamesTheLeast_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("refusal");
        for (bool edit : {false, true}) {
            const char* grid = edit ? "edit" : "new";
            QTest::addRow("%s: examination", grid) << edit << "LB" << "Row 1: the quantity -2 is below zero; type a number above 0.";
            QTest::addRow("%s: doctor's fee", grid) << edit << "MD"
                                                    << "Row 1: the quantity -2 is below zero; type a number of 0 or more.";
        }
    }
    void builderQuantityBelowZeroNamesTheLeast()
    {
        QFETCH(bool, editGrid);
        QFETCH(QString, department);
        QFETCH(QString, refusal);
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        ui::FloatingBoxEditor& e = editGrid ? w.editEditor() : w.newEditor();
        e.setCellText(1, 1, department);
        s.f.box.expect(refusal);
        QVERIFY(!e.PutNumber(1, 5, QStringLiteral("-2")));
        QCOMPARE(s.f.box.texts(), QStringList{refusal});
        QCOMPARE(e.cell(1, 5), QString());
    }

    void builderSecondSaveOfANewCodeIsRefused()
    {
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        auto save = [&] {
            w.txtPackageCode->setText(QStringLiteral("N2"));
            w.txtPackagename->setText(QStringLiteral("TWICE"));
            w.optPackageType[1]->click();
            w.grdTable->setTextMatrix(1, 1, QStringLiteral("LB"));
            w.grdTable->setTextMatrix(1, 5, QStringLiteral("1"));
            w.grdTable->setTextMatrix(1, 6, QStringLiteral("350.00"));
            w.cmdPackage_Click(0);
        };
        s.f.box.expect(QStringLiteral("Package Successfully Saved"));
        save();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Successfully Saved"));
        s.f.box.expect(QStringLiteral("Package Code Already Exist!"));
        save();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Package Code Already Exist!"));
        QCOMPARE(scalar(s.f, "select count(*) from HEMODIALYSIS..tbhemopackage where PackageCode = 'N2'"), 1);
        QVERIFY(!program::connection(s.p()).inTransaction());
    }

    void builderEditorWalk_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("row");       // columns 1 to 8 afterwards
        QTest::addColumn<int>("column");            // the current column afterwards
        QTest::newRow("department with items") << QStringList{"lb", "lb0001", "", "2"}
                                               << QStringList{"LB", "LB0001", "Complete Blood Count", "350.00", "2", "700.00",
                                                              "Y", "N"}
                                               << -1;
        QTest::newRow("doctor") << QStringList{"MD", "D0120"}
                                << QStringList{"MD", "D0120", "(PF) DR. O'HARA, KEVIN", "", "", "", "N", "N"} << 6;
        QTest::newRow("department without items") << QStringList{"SM"}
                                                  << QStringList{"SM", "", "PATIENT DISCOUNT", "", "1", "", "N", "N"} << 6;
        // A code no look-up found is never shown as the line's.
        QTest::newRow("item not found") << QStringList{"LB", "NOPE"}
                                        << QStringList{"LB", "", "LABORATORY", "", "1", "", "Y", "N"} << 2;
        // A price or a quantity that is not one number is refused at Enter, naming the row (a
        // price was read by its leading number, and a dropped key joined "1a.5" into 1.5); the
        // number typed again is taken.
        QTest::newRow("price refused unless one number")
            << QStringList{"LB", "LB0001", "12abc", "12", "2"}
            << QStringList{"LB", "LB0001", "Complete Blood Count", "12.00", "2", "24.00", "Y", "N"} << -1;
        QTest::newRow("medicine from the store's list") << QStringList{"KM", "PH"}
                                                        << QStringList{"KM", "PH1021", "Ondansetron 8mg/4ml amp", "185.00", "1",
                                                                       "", "Y", "N"}
                                                        << 4;
        QTest::newRow("quantity keys") << QStringList{"LB", "LB0045", "", "1a.5", "1.5"}
                                       << QStringList{"LB", "LB0045", "Creatinine", "280.00", "1.5", "420.00", "Y", "N"} << -1;
    }
    void builderEditorWalk()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, row);
        QFETCH(int, column);
        Started s;
        // The medicines' store holds the item; its list is answered with it.
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 40 where ItemID = 'PH1021' and LocationID = '199'"));
        if (typed.first() == QLatin1String("KM"))
            s.f.host.onceModal<components::frmCodeList>([](components::frmCodeList* list) {
                list->Valid = true;
                list->Chosen = {{QStringLiteral("Code"), QStringLiteral("PH1021")}};
            });
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtPackageCode->setText(QStringLiteral("W1"));
        w.txtPackagename->setText(QStringLiteral("WALK"));
        ui::FloatingBoxEditor& e = w.newEditor();
        e.setCell(1, 1);
        e.ShowEntryBox();
        // A code that no item has is refused.
        if (typed.value(1) == QLatin1String("NOPE"))
            s.f.box.expect(QStringLiteral("Invalid Code"));
        if (typed.contains(QStringLiteral("12abc")))
            s.f.box.expect(QStringLiteral("Row 1: \"12abc\" is not a price. Please type the number only."));
        if (typed.contains(QStringLiteral("1a.5")))
            s.f.box.expect(QStringLiteral("Row 1: \"1a.5\" is not a quantity. Please type the number only."));
        for (const QString& t : typed) {
            w.txtEntry->selectAll();
            QTest::keyClicks(w.txtEntry, t);
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
        QCOMPARE(cells(*w.grdTable, 1, 1, 8), row);
        if (column >= 0)
            QCOMPARE(e.column(), column);
        if (row[0] == QLatin1String("MD")) {
            // The doctor's switch of the passed-over columns is undone.
            QVERIFY(!e.SKIP(4));
            QVERIFY(!e.SKIP(5));
        }
        if (typed.size() > 2)
            QCOMPARE(w.txtPackageAmount->text(), row[5]);
        if (row[0] == QLatin1String("KM"))
            QCOMPARE(program::state<program::CashSession>(s.p()).CurrentLocationID, QStringLiteral("199"));
    }

    void builderCellsChosenByTheUser()
    {
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        ui::FloatingBoxEditor& e = w.newEditor();
        for (int c = 1; c <= 6; ++c)
            w.grdTable->setTextMatrix(1, c, QStringList{"LB", "LB0001", "CBC", "350.00", "1", "350.00"}[c - 1]);
        // An empty cell sends the cursor to Department.
        w.grdTable->setCurrentCell(2, 3);
        QCOMPARE(e.row(), 3);
        QCOMPARE(e.column(), 1);
        // A filled Code, Price or Amount cell too, and the box is hidden.
        for (int c : {2, 4, 6}) {
            e.setCell(3, 1);
            w.grdTable->setCurrentCell(0, c - 1);
            QCOMPARE(e.column(), 1);
            QVERIFY(!w.txtEntry->isVisible());
        }
        // A filled Quantity cell stays current.
        w.grdTable->setCurrentCell(0, 4);
        QCOMPARE(e.column(), 5);
    }

    // A package is charged whole or refused whole: one line that does not read, or a quantity of
    // 0 on a line other than a doctor's fee, keeps every line of it out of the grid.
    void olderAssessmentTakesAPackageWhole_data() { packageLoadCases(); }
    void olderAssessmentTakesAPackageWhole()
    {
        QFETCH(QString, department);
        QFETCH(double, quantity);
        QFETCH(QString, refusal);
        Started s;
        seedTwoLinePackage(s, department, quantity);
        cash::frmAssessment& w = program::window<cash::frmAssessment>(s.p());
        w.grdTable->setRow(1);
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("K1"));
        const int rowsBefore = w.grdTable->Rows();
        if (!refusal.isEmpty()) {
            s.f.box.expectContaining(QStringLiteral("The package K1 was not added"));
        }
        cash::LoadAssessPackage(s.p(), QStringLiteral("K1"));
        if (refusal.isEmpty()) {
            QCOMPARE(cells(*w.grdTable, 1, 1, 2), (QStringList{"LB", "LB0001"}));
            QCOMPARE(cells(*w.grdTable, 2, 1, 2), (QStringList{department, "OC001"}));
            QCOMPARE(w.grdTable->TextMatrix(2, 5).toDouble(), quantity);
            QCOMPARE(program::state<PackageSelection>(s.p()).PackageLoadCount, 1);
            return;
        }
        QCOMPARE(s.f.box.shown.size(), 1);
        QVERIFY2(s.f.box.lastText().contains(refusal), qPrintable(s.f.box.lastText()));
        QCOMPARE(w.grdTable->Rows(), rowsBefore);
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("K1"));
        for (int r = 1; r < w.grdTable->Rows(); ++r)
            QVERIFY(w.grdTable->TextMatrix(r, 2).isEmpty());
        // Not placed: the one package the window allows is still to come.
        QCOMPARE(program::state<PackageSelection>(s.p()).PackageLoadCount, 0);
    }

    void assessmentTakesAPackageWhole_data() { packageLoadCases(); }
    void assessmentTakesAPackageWhole()
    {
        QFETCH(QString, department);
        QFETCH(double, quantity);
        QFETCH(QString, refusal);
        AssessedPackage a(QStringLiteral("K1"), [&](Started& s) { seedTwoLinePackage(s, department, quantity); },
                          refusal.isEmpty() ? QString() : QStringLiteral("The package K1 was not added"));
        if (refusal.isEmpty()) {
            QCOMPARE(cells(*a.w->grdTable, 1, 1, 2), (QStringList{"LB", "LB0001"}));
            QCOMPARE(cells(*a.w->grdTable, 2, 1, 2), (QStringList{department, "OC001"}));
            QCOMPARE(a.cell(2, 5).toDouble(), quantity);
            QCOMPARE(program::state<PackageSelection>(a.s.p()).ChosenPackageCode, QStringLiteral("K1"));
            return;
        }
        QCOMPARE(a.s.f.box.shown.size(), 1);
        QVERIFY2(a.s.f.box.lastText().contains(refusal), qPrintable(a.s.f.box.lastText()));
        // Nothing of the package stays, its row number in row 1 included.
        for (int r = 1; r < a.w->grdTable->Rows(); ++r)
            QCOMPARE(cells(*a.w->grdTable, r, 0, 6), QStringList(7, QString()));
        QVERIFY(program::state<PackageSelection>(a.s.p()).ChosenPackageCode.isEmpty());
        QCOMPARE(a.w->txtGross->text().toDouble(), 0.0);
    }

    // A stored package line is taken as stored, in every window that takes packages, and saved
    // so: its amount (1,050.35 for 3, not a unit price times 3 to the cent) is the amount stored,
    // its unit price the amount over the quantity with the price column's four decimals, and no
    // number the package wrote is refused as typed. One package line alone is a batch too.
    void aStoredLineIsSavedWithItsStoredAmount_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("secondLine");
        for (const char* window : {"Post Charges, the code typed", "Post Charges, the picker"}) {
            QTest::addRow("%s, the one line", window) << QString::fromLatin1(window) << false;
            QTest::addRow("%s, with another line", window) << QString::fromLatin1(window) << true;
        }
        QTest::newRow("the assessment's picker") << "assessment" << false;
        QTest::newRow("the older assessment") << "older assessment" << false;
    }
    void aStoredLineIsSavedWithItsStoredAmount()
    {
        QFETCH(QString, window);
        QFETCH(bool, secondLine);
        const auto store = [secondLine](Fixture& f) {
            f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                          " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                          " ('K3', 'THREE SESSIONS', '1', 1400.35, 'OC', 'OC0001', 'Dialysis Procedure Fee', 3,"
                                          " 1050.35)"));
            if (secondLine)
                f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                              " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                              " ('K3', 'THREE SESSIONS', '1', 1400.35, 'LB', 'CBC', 'Complete Blood Count', 1, 350)"));
        };
        const auto seed = [store](Started& s) { store(s.f); };
        const QString price = QStringLiteral("350.1167");
        const auto storedAmount = [](Fixture& f, const QString& table) {
            const db::Recordset rs = f.db().openRecordset(QStringLiteral("select Amount from %1 where ItemID = 'OC0001'").arg(table));
            return rs.recordCount() == 1 ? rs.number(QStringLiteral("Amount")) : -1.0;
        };
        if (window.startsWith(QLatin1String("Post Charges"))) {
            chargetest::Session s;
            store(s.f);
            s.f.scriptSecondUser();
            charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
            loadPostChargesPackage(s, w, window.endsWith(QLatin1String("picker")), QStringLiteral("K3"),
                                   QStringLiteral("THREE SESSIONS"), QString());
            const bool picker = window.endsWith(QLatin1String("picker"));
            // The package value beside the package code: the package's amount, or the picked
            // item's unit price as money.
            const QString packageValue = picker ? QStringLiteral("350.12") : QStringLiteral("1400.35");
            QCOMPARE(cells(*w->mshflexEntry, 1, 4, 10), (QStringList{"3", price, "1050.35", "", "", "K3", packageValue}));
            // The grid still ends with the row the next line is typed into.
            QVERIFY(cells(*w->mshflexEntry, w->mshflexEntry->Rows() - 1, 1, 11).join(QString()).isEmpty());
            s.f.box.clear();
            w->vkCommand1_Click(0);
            QCOMPARE(s.f.box.texts(), QStringList());
            QCOMPARE(storedAmount(s.f, QStringLiteral("BILLING..tbBillCharges")), 1050.35);
            QCOMPARE(s.f.db().openRecordset(QStringLiteral("select PackageAmount from CLINICAL_AREA..tbVelmorChargePrint"
                                                           " where ItemID = 'OC0001'")).number(QStringLiteral("PackageAmount")),
                     packageValue.toDouble());
            return;
        }
        if (window == QLatin1String("assessment")) {
            AssessedPackage a(QStringLiteral("K3"), seed);
            QCOMPARE(cells(*a.w->grdTable, 1, 4, 6), (QStringList{price, "3", "1050.35"}));
            QCOMPARE(a.save(2), QStringList{QStringLiteral("OC0001|K3|Dialysis Procedure Fee")});
            QCOMPARE(a.s.f.box.texts(), QStringList());
            QCOMPARE(storedAmount(a.s.f, QStringLiteral("BILLING..tbCashAssessment")), 1050.35);
            return;
        }
        Started s;
        seed(s);
        program::setCurrentPatient(s.p(), {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"),
                                           QStringLiteral("I"), QString()});
        cash::frmAssessment& w = program::window<cash::frmAssessment>(s.p());
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.grdTable->setRow(1);
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("K3"));
        cash::LoadAssessPackage(s.p(), QStringLiteral("K3"));
        QCOMPARE(cells(*w.grdTable, 1, 4, 6), (QStringList{price, "3", "1050.35"}));
        w.cmdSave_Click();
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE(storedAmount(s.f, QStringLiteral("HEMODIALYSIS..tbDorvanAssessment")), 1050.35);
    }

    // Post Charges charges a stored package's lines as stored, whatever it computes again once
    // they are in: the stat mark-up of a line typed after them, or Enter through a package
    // line's quantity or item code (whose look-up prices by the patient's room class). The line
    // typed straight after the package goes into the grid's empty last row, not over the
    // package's first line.
    void postChargesKeepsAStoredPackageLine_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<int>("enteredAgain");   // the column of the package's first line entered again; 0: none
        for (const bool picker : {false, true}) {
            const char* way = picker ? "picked" : "typed by its code";
            QTest::addRow("%s, a stat line next", way) << picker << 0;
            QTest::addRow("%s, its quantity entered again", way) << picker << 4;
            QTest::addRow("%s, its item code entered again", way) << picker << 2;
        }
    }
    void postChargesKeepsAStoredPackageLine()
    {
        QFETCH(bool, picker);
        QFETCH(int, enteredAgain);
        chargetest::Session s;
        storePK66(s.f);
        s.f.scriptSecondUser();
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid& g = *w->mshflexEntry;
        loadPostChargesPackage(s, w, picker, QStringLiteral("PK66"), QStringLiteral("PORT CARE"), QString());
        const QStringList first = cells(g, 1, 1, 6), second = cells(g, 2, 1, 6);
        QCOMPARE(first, (QStringList{"OC", "OC003", "Chemo Port Flushing", "300", "3.3333", "1000"}));
        QCOMPARE(second, (QStringList{"OC", "OC001", "Chemotherapy Administration", "150", "0.6667", "100"}));
        if (enteredAgain != 0) {
            // A click on the cell, its text entered as it stands, then a click on the last row.
            g.setCurrentCell(0, enteredAgain - 1);
            QVERIFY(w->txtEntry->isVisible());
            chargetest::type(w, g.TextMatrix(1, enteredAgain));
            QCOMPARE(cells(g, 1, 1, 6).mid(0, 5), first.mid(0, 5));
            QCOMPARE(text::leadingValue(g.TextMatrix(1, 6)), 1000.0);
            g.setCurrentCell(g.Rows() - 2, 0);
        }
        const int entryRow = g.Rows() - 1;
        QCOMPARE(entryRow, 3);
        chargetest::typeAll(w, {QStringLiteral("OC"), QStringLiteral("OC002"), QStringLiteral("1"), QStringLiteral("Y")});
        QCOMPARE(cells(g, 1, 1, 5), first.mid(0, 5));
        QCOMPARE(cells(g, 2, 1, 5), second.mid(0, 5));
        QCOMPARE(cells(g, 1, 6, 9), (QStringList{"1000.00", "N", "", "PK66"}));
        QCOMPARE(g.TextMatrix(2, 6), QStringLiteral("100.00"));
        // The stat line is marked up: its quantity times its price and 20% of it.
        QCOMPARE(cells(g, entryRow, 1, 4), (QStringList{"OC", "OC002", "IV Insertion", "1"}));
        const double statAmount = text::roundedMoney(text::leadingValue(g.TextMatrix(entryRow, 5)) * 1.2);
        QCOMPARE(cells(g, entryRow, 6, 9), (QStringList{text::formatNumber(statAmount, QStringLiteral("0.00")), "Y", "", ""}));
        QCOMPARE(w->txtTotal->text(), text::formatNumber(1100 + statAmount, QStringLiteral("0.00")));
        s.f.box.clear();
        w->vkCommand1_Click(0);
        QCOMPARE(s.f.box.texts(), QStringList());
        const QString statLine = QStringLiteral("OC002 1 / ") + text::formatNumber(statAmount, QStringLiteral("0.00"));
        const QString slip = program::state<charges::ChargeSlipState>(s.p()).CurrentSlip.trimmed();
        QCOMPARE(storedLines(s.f, QStringLiteral("BILLING..tbBillCharges where RefNum = '%1'").arg(slip), QStringLiteral("ChargeID")),
                 (QStringList{"OC003 300 / 1000.00", "OC001 150 / 100.00", statLine}));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where PackageID = 'PK66'"), 2);
    }

    // Another item typed over a package's line in Post Charges makes it a line of its own: it is
    // priced and posted as any line, without the package's code; the package's other line keeps
    // its code and its amount.
    void postChargesLineGivenAnotherItemLeavesThePackage()
    {
        chargetest::Session s;
        storePK66(s.f);
        s.f.scriptSecondUser();
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid& g = *w->mshflexEntry;
        loadPostChargesPackage(s, w, false, QStringLiteral("PK66"), QStringLiteral("PORT CARE"), QString());
        g.setCurrentCell(0, 1);
        chargetest::type(w, QStringLiteral("OC002"));
        QCOMPARE(cells(g, 1, 1, 4), (QStringList{"OC", "OC002", "IV Insertion", "1"}));
        QCOMPARE(cells(g, 1, 9, 10), (QStringList{"", ""}));
        g.setCurrentCell(0, 3);
        chargetest::type(w, QStringLiteral("1"));
        const QString amount = text::formatNumber(text::leadingValue(g.TextMatrix(1, 5)), QStringLiteral("0.00"));
        QCOMPARE(text::leadingValue(g.TextMatrix(1, 6)), text::leadingValue(amount));
        s.f.box.clear();
        w->vkCommand1_Click(0);
        QCOMPARE(s.f.box.texts(), QStringList());
        const QString slip = program::state<charges::ChargeSlipState>(s.p()).CurrentSlip.trimmed();
        QCOMPARE(storedLines(s.f, QStringLiteral("BILLING..tbBillCharges where RefNum = '%1'").arg(slip), QStringLiteral("ChargeID")),
                 (QStringList{QStringLiteral("OC002 1 / ") + amount, "OC001 150 / 100.00"}));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where PackageID = 'PK66' and ItemID = 'OC001'"), 1);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where PackageID = 'PK66'"), 1);
    }

    // After a package, accepted in the picker or typed by its code, the box and the focus are on
    // the entry row's department (the grid's empty last row), also after a second package with a
    // stat line between: what the user types next, at the focus, after a click on that current
    // cell, is a new line, no package's line is typed over, and Save posts every line shown.
    void postChargesGoesOnFromTheEntryRowAfterAPackage_data()
    {
        // "picker PK66", "code PK66" (and Enter), "left PK66" (and a click on row 1's Item Code),
        // or a line typed: "OC OC002 1 Y"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("stored");   // item and quantity of each line posted
        const QStringList lastLine{"XR0010 2"};
        QTest::newRow("picked") << QStringList{"picker PK66"} << (QStringList{"OC003 300", "OC001 150"} + lastLine);
        QTest::newRow("typed by its code") << QStringList{"code PK66"} << (QStringList{"OC003 300", "OC001 150"} + lastLine);
        QTest::newRow("typed by its code, left by a click") << QStringList{"left PK66"}
                                                            << (QStringList{"OC003 300", "OC001 150"} + lastLine);
        QTest::newRow("two packages, a stat line between")
            << QStringList{"code PK65", "OC OC002 1 Y", "code PK66"}
            << (QStringList{"LB0001 1", "OC002 1", "OC003 300", "OC001 150"} + lastLine);
    }
    void postChargesGoesOnFromTheEntryRowAfterAPackage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, stored);
        chargetest::Session s;
        storePK66(s.f);
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                        " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PK65', 'LAB START', '1', 350, 'LB', 'LB0001', 'Complete Blood Count', 1, 350)"));
        s.f.scriptSecondUser();
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid& g = *w->mshflexEntry;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtEntry->setFocus();
        // Typed where the focus is, each entry followed by Enter.
        const auto typeAtFocus = [](const QStringList& entries) {
            for (const QString& entry : entries) {
                QTest::keyClicks(QApplication::focusWidget(), entry);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        };
        // The box over the entry row's department, with the focus and nothing in it.
        const auto onTheEntryRow = [&] {
            const int last = g.Rows() - 1;
            QCOMPARE((QList<int>{g.Row(), g.Col()}), (QList<int>{last, 1}));
            QVERIFY(w->txtEntry->isVisible());
            QCOMPARE(w->txtEntry->geometry(), g.cellRect(last, 1, w->txtEntry->parentWidget()));
            QCOMPARE(QApplication::focusWidget(), w->txtEntry);
            QCOMPARE(w->txtEntry->text(), QString());
        };
        s.f.box.clear();
        for (const QString& step : std::as_const(steps)) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words.first() == QLatin1String("picker")) {
                s.f.host.onceModal<frmListPackage>([&](frmListPackage* p) {
                    p->mshflexPackage_Click(listRow(p, words.at(1)));
                    p->cmdOption_Click(1);
                });
                QTest::mouseClick(w->vkbtnHemoPckge, Qt::LeftButton);
            } else if (words.first() == QLatin1String("code") || words.first() == QLatin1String("left")) {
                s.f.box.expect(QStringLiteral("You have selected ")
                               + (words.at(1) == QLatin1String("PK65") ? QStringLiteral("LAB START") : QStringLiteral("PORT CARE")));
                if (words.first() == QLatin1String("code")) {
                    typeAtFocus({words.at(1)});
                } else {
                    QTest::keyClicks(QApplication::focusWidget(), words.at(1));
                    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(1, 2, g.viewport()).center());
                }
            } else {
                typeAtFocus(words);
                continue;
            }
            onTheEntryRow();
            if (QTest::currentTestFailed())
                return;
        }
        // A click on the entry row's department, the current cell, keeps the box there.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(g.Rows() - 1, 1, g.viewport()).center());
        onTheEntryRow();
        if (QTest::currentTestFailed())
            return;
        typeAtFocus({QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("2"), QStringLiteral("N")});
        w->vkCommand1_Click(0);
        QStringList told;
        for (const QString& step : std::as_const(steps))
            if (!step.startsWith(QLatin1String("picker")) && step.split(QLatin1Char(' ')).size() == 2)
                told << QStringLiteral("You have selected ")
                            + (step.endsWith(QLatin1String("PK65")) ? QStringLiteral("LAB START") : QStringLiteral("PORT CARE"));
        QCOMPARE(s.f.box.texts(), told);
        const QString slip = program::state<charges::ChargeSlipState>(s.p()).CurrentSlip.trimmed();
        QStringList posted;
        for (db::Recordset rs = s.f.db().openRecordset(
                 QStringLiteral("select ItemID, Quantity from BILLING..tbBillCharges where RefNum = ? order by ChargeID"), {slip});
             !rs.eof(); rs.moveNext())
            posted << rs.text(QStringLiteral("ItemID")).trimmed() + QLatin1Char(' ') + text::plainNumber(rs.number(QStringLiteral("Quantity")));
        QCOMPARE(posted, stored);
    }

    // After an entry, a refusal or the picker, the keyboard focus is in the box over the grid's
    // current cell: never in the Grand Total box, nor on the package button the picker left. A
    // line typed at the focus next is a line of the grid, and Save posts it.
    void postChargesKeepsTheFocusInTheBoxOverTheCurrentCell_data()
    {
        // "picker PK66" (accepted), "exit" (the picker left), "mix PK65" (accepted, refused as a
        // second package, then left), "cell r c" (a click), or entries typed at the focus with Enter.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("told");
        QTest::newRow("a package line's quantity entered") << QStringList{"picker PK66", "cell 1 4", "2"} << QString();
        QTest::newRow("the picker left without a package") << QStringList{"exit"} << QString();
        QTest::newRow("the picker left after a package") << QStringList{"picker PK66", "exit"} << QString();
        QTest::newRow("a second package refused, the picker left")
            << QStringList{"picker PK66", "mix PK65"} << QStringLiteral("Please don't mix two or more packages in a single chargeslip.");
        QTest::newRow("an item code on a line without a department") << QStringList{"cell 1 2", "OC002"} << QString();
    }
    void postChargesKeepsTheFocusInTheBoxOverTheCurrentCell()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, told);
        chargetest::Session s;
        storePK66(s.f);
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                        " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PK65', 'LAB START', '1', 350, 'LB', 'LB0001', 'Complete Blood Count', 1, 350)"));
        s.f.scriptSecondUser();
        charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid& g = *w->mshflexEntry;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtEntry->setFocus();
        if (!told.isEmpty())
            s.f.box.expect(told);
        const auto pick = [&](const QString& code, bool thenExit) {
            s.f.host.onceModal<frmListPackage>([&, code, thenExit](frmListPackage* p) {
                p->mshflexPackage_Click(listRow(p, code));
                p->cmdOption_Click(1);
                if (thenExit && p->isVisible())
                    p->cmdOption_Click(0);
            });
            QTest::mouseClick(w->vkbtnHemoPckge, Qt::LeftButton);
        };
        for (const QString& step : std::as_const(steps)) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words.first() == QLatin1String("picker")) {
                pick(words.at(1), false);
            } else if (words.first() == QLatin1String("mix")) {
                pick(words.at(1), true);
            } else if (words.first() == QLatin1String("exit")) {
                s.f.host.onceModal<frmListPackage>([](frmListPackage* p) { p->cmdOption_Click(0); });
                QTest::mouseClick(w->vkbtnHemoPckge, Qt::LeftButton);
            } else if (words.first() == QLatin1String("cell")) {
                const QRect cell = g.cellRect(words.at(1).toInt(), words.at(2).toInt(), g.viewport());
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                QTest::keyClicks(QApplication::focusWidget(), step);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        }
        QCOMPARE(s.f.box.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(QApplication::focusWidget(), w->txtEntry);
        QVERIFY(w->txtEntry->isVisible());
        QVERIFY(g.cellRect(g.Row(), g.Col(), w->txtEntry->parentWidget()).contains(w->txtEntry->geometry().center()));
        // A line typed at the focus, from the entry row, lands in the grid.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(g.Rows() - 1, 1, g.viewport()).center());
        for (const QString& entry : {QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("2"), QStringLiteral("N")}) {
            QTest::keyClicks(QApplication::focusWidget(), entry);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        bool shown = false;
        for (int r = 1; r < g.Rows(); ++r)
            shown = shown || (g.TextMatrix(r, 2) == QLatin1String("XR0010") && g.TextMatrix(r, 4) == QLatin1String("2"));
        QVERIFY(shown);
    }

    // The other windows that take a stored package keep its lines' amounts through what they
    // compute again: the assessment's stat mark-up (a stat line, the Stat box, a quantity
    // entered) and its amount of a price entered, the older assessment's and the package
    // builder's amount of a quantity entered.
    void otherWindowsKeepAStoredPackageLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("step");
        QTest::newRow("assessment, a stat line next") << "assessment" << "stat line";
        QTest::newRow("assessment, the Stat box ticked") << "assessment" << "stat box";
        QTest::newRow("assessment, its quantity entered again") << "assessment" << "quantity";
        QTest::newRow("assessment, its price entered again") << "assessment" << "price";
        QTest::newRow("older assessment, its quantity entered again") << "older assessment" << "quantity";
        QTest::newRow("package builder, its quantity entered again") << "builder" << "quantity";
    }
    void otherWindowsKeepAStoredPackageLine()
    {
        QFETCH(QString, window);
        QFETCH(QString, step);
        const QStringList stored{"OC003 300 / 1000.00", "OC001 150 / 100.00"};
        if (window == QLatin1String("assessment")) {
            AssessedPackage a(QStringLiteral("PK66"), [](Started& s) {
                storePK66(s.f);
                // A price that is not fixed: the price cell opens once the quantity is entered.
                s.f.db().execute(QStringLiteral("update BILLING..tbBillExamListing set FixRate = 'N'"
                                                " where RevenueID = 'OC' and ItemID = 'OC003'"));
            });
            QCOMPARE(cells(*a.w->grdTable, 1, 4, 6), (QStringList{"3.3333", "300", "1000"}));
            if (step == QLatin1String("stat line")) {
                for (const char* entry : {"XR", "XR001", "1", "Y"})
                    a.type(QString::fromLatin1(entry));
                QCOMPARE(a.cell(3, 11), QStringLiteral("Y"));
                QCOMPARE(a.cell(3, 6), text::formatNumber(text::leadingValue(a.cell(3, 4)) * 1.2, QStringLiteral("0.00")));
            } else if (step == QLatin1String("stat box")) {
                a.w->chkStat->click();
                QVERIFY(a.w->chkStat->isChecked());
            } else {
                a.w->editor().setCell(1, 5);
                a.w->editor().EnterCell();
                a.type(QStringLiteral("300"));
                if (step == QLatin1String("price")) {
                    QCOMPARE(text::leadingValue(a.cell(1, 6)), 1000.0);
                    a.w->editor().setCell(1, 4);
                    a.w->editor().EnterCell();
                    QVERIFY(a.w->txtEntry->isVisible());
                    a.type(QStringLiteral("3.3333"));
                }
            }
            QCOMPARE(text::leadingValue(a.cell(1, 6)), 1000.0);
            QCOMPARE(text::leadingValue(a.cell(2, 6)), 100.0);
            const QStringList saved = a.savePackage(QStringLiteral("PK66"));
            QCOMPARE(a.s.f.box.texts(), QStringList());
            QCOMPARE(saved, stored);
            return;
        }
        Started s;
        storePK66(s.f);
        if (window == QLatin1String("older assessment")) {
            cash::frmAssessment& w = olderAssessmentWithPackage(s, QStringLiteral("PK66"));
            QCOMPARE(cells(*w.grdTable, 1, 4, 6), (QStringList{"3.3333", "300", "1000"}));
            enterOlderCell(w, 1, 5, QStringLiteral("300"));
            QCOMPARE(text::leadingValue(w.grdTable->TextMatrix(1, 6)), 1000.0);
            w.cmdSave_Click();
            QCOMPARE(s.f.box.texts(), QStringList());
            QCOMPARE(storedLines(s.f, QStringLiteral("HEMODIALYSIS..tbDorvanAssessment"), QStringLiteral("LineID")), stored);
            return;
        }
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtEditPack->setText(QStringLiteral("PK66"));
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 4, 6), (QStringList{"3.3333", "300", "1000"}));
        enterEditCell(w, 1, 5, QStringLiteral("300"));
        QCOMPARE(text::leadingValue(w.mshFgEditPackage->TextMatrix(1, 6)), 1000.0);
        QCOMPARE(w.txtEditPackAmount->text(), QStringLiteral("1100.00"));
        saveBuilderTab(s, w, true, QStringLiteral("Package Successfully Added"));
        QCOMPARE(storedLines(s.f, QStringLiteral("HEMODIALYSIS..tbhemopackage where PackageCode = 'PK66'"), QStringLiteral("rowid")),
                 stored);
    }

    // Each line of a stored package keeps the amount of its own stored row, the row it was loaded
    // from, through what the window computes again (a stat line after it, a quantity entered
    // again), and Save stores it so, in every window that takes a package: also the second line of
    // an item a package lists twice (PK67: OC003 300 for 1,000.00, then OC003 150 for 100.00), and
    // whatever another station's builder does to the package while its lines are on screen (PK66
    // deleted, or OC003's amount made 1,200.00).
    void eachPackageLineKeepsItsOwnStoredRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("meanwhile");
        for (const char* window : {"Post Charges, typed by its code", "Post Charges, picked", "assessment", "older assessment", "builder"})
            for (const char* meanwhile : {"one item on two lines", "the package deleted", "an amount changed"})
                QTest::addRow("%s, %s", window, meanwhile) << window << meanwhile;
    }
    void eachPackageLineKeepsItsOwnStoredRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, meanwhile);
        const bool twice = meanwhile == QLatin1String("one item on two lines");
        const QString code = twice ? QStringLiteral("PK67") : QStringLiteral("PK66");
        const QString name = twice ? QStringLiteral("TWO FLUSHES") : QStringLiteral("PORT CARE");
        const QStringList stored = twice ? QStringList{"OC003 300 / 1000.00", "OC003 150 / 100.00"}
                                         : QStringList{"OC003 300 / 1000.00", "OC001 150 / 100.00"};
        const auto seed = [](Fixture& f) {
            storePK66(f);
            f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                          " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                          " ('PK67', 'TWO FLUSHES', '1', 1100, 'OC', 'OC003', 'Chemo Port Flushing', 300, 1000),"
                                          " ('PK67', 'TWO FLUSHES', '1', 1100, 'OC', 'OC003', 'Chemo Port Flushing', 150, 100)"));
        };
        // What another station's builder does once the lines show.
        const auto another = [&meanwhile, &code](Fixture& f) {
            if (meanwhile == QLatin1String("the package deleted"))
                f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbhemopackage where PackageCode = ?"), {code});
            else if (meanwhile == QLatin1String("an amount changed"))
                f.db().execute(QStringLiteral("update HEMODIALYSIS..tbhemopackage set Amount = 1200 where PackageCode = ? and ItemID = 'OC003'"),
                               {code});
        };
        const QStringList shown{"3.3333 300", "0.6667 150"};   // each line's price and quantity as loaded
        if (window.startsWith(QLatin1String("Post Charges"))) {
            chargetest::Session s;
            seed(s.f);
            s.f.scriptSecondUser();
            charges::frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
            ui::FlexGrid& g = *w->mshflexEntry;
            loadPostChargesPackage(s, w, window.endsWith(QLatin1String("picked")), code, name, QString());
            QCOMPARE((QStringList{g.TextMatrix(1, 5) + ' ' + g.TextMatrix(1, 4), g.TextMatrix(2, 5) + ' ' + g.TextMatrix(2, 4)}), shown);
            another(s.f);
            // A stat line next prices every line again.
            chargetest::typeAll(w, {QStringLiteral("OC"), QStringLiteral("OC002"), QStringLiteral("1"), QStringLiteral("Y")});
            QCOMPARE((QStringList{g.TextMatrix(1, 6), g.TextMatrix(2, 6)}), (QStringList{"1000.00", "100.00"}));
            s.f.box.clear();
            w->vkCommand1_Click(0);
            QCOMPARE(s.f.box.texts(), QStringList());
            const QString slip = program::state<charges::ChargeSlipState>(s.p()).CurrentSlip.trimmed();
            QCOMPARE(storedLines(s.f, QStringLiteral("BILLING..tbBillCharges where RefNum = '%1' and PackageID = '%2'").arg(slip, code),
                                 QStringLiteral("ChargeID")),
                     stored);
            return;
        }
        if (window == QLatin1String("assessment")) {
            AssessedPackage a(code, [&seed](Started& s) { seed(s.f); });
            QCOMPARE((QStringList{a.cell(1, 4) + ' ' + a.cell(1, 5), a.cell(2, 4) + ' ' + a.cell(2, 5)}), shown);
            another(a.s.f);
            for (const char* entry : {"XR", "XR001", "1", "Y"})
                a.type(QString::fromLatin1(entry));
            QCOMPARE(a.cell(3, 11), QStringLiteral("Y"));
            QCOMPARE((QStringList{a.cell(1, 6), a.cell(2, 6)}), (QStringList{"1000.00", "100.00"}));
            const QStringList saved = a.savePackage(code);
            QCOMPARE(a.s.f.box.texts(), QStringList());
            QCOMPARE(saved, stored);
            return;
        }
        Started s;
        seed(s.f);
        if (window == QLatin1String("older assessment")) {
            cash::frmAssessment& w = olderAssessmentWithPackage(s, code);
            QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 4) + ' ' + w.grdTable->TextMatrix(1, 5),
                                  w.grdTable->TextMatrix(2, 4) + ' ' + w.grdTable->TextMatrix(2, 5)}),
                     shown);
            another(s.f);
            // Each line's own quantity entered again.
            for (int row : {1, 2})
                enterOlderCell(w, row, 5, shown.at(row - 1).section(QLatin1Char(' '), 1));
            QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 6), w.grdTable->TextMatrix(2, 6)}), (QStringList{"1000.00", "100.00"}));
            w.cmdSave_Click();
            QCOMPARE(s.f.box.texts(), QStringList());
            QCOMPARE(storedLines(s.f, QStringLiteral("HEMODIALYSIS..tbDorvanAssessment"), QStringLiteral("LineID")), stored);
            return;
        }
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtEditPack->setText(code);
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        ui::FlexGrid& g = *w.mshFgEditPackage;
        QCOMPARE((QStringList{g.TextMatrix(1, 4) + ' ' + g.TextMatrix(1, 5), g.TextMatrix(2, 4) + ' ' + g.TextMatrix(2, 5)}), shown);
        another(s.f);
        for (int row : {1, 2})
            enterEditCell(w, row, 5, shown.at(row - 1).section(QLatin1Char(' '), 1));
        QCOMPARE((QStringList{text::plainNumber(text::leadingValue(g.TextMatrix(1, 6))), text::plainNumber(text::leadingValue(g.TextMatrix(2, 6)))}),
                 (QStringList{"1000", "100"}));
        saveBuilderTab(s, w, true, QStringLiteral("Package Successfully Added"));
        QCOMPARE(storedLines(s.f, QStringLiteral("HEMODIALYSIS..tbhemopackage where PackageCode = '%1'").arg(code), QStringLiteral("rowid")),
                 stored);
    }

    // A department's items flag is read one way by every entry and every save, as the server
    // compares it: "y" is "Y" (the line takes its item by its code, and is saved with it), and
    // "N", empty and null charge the amount typed (the line is saved without a code).
    void theItemsFlagIsReadOneWay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("items");
        for (const char* window : {"assessment", "older assessment", "builder"}) {
            QTest::addRow("%s, y", window) << window << QVariant(QStringLiteral("y")) << true;
            QTest::addRow("%s, Y", window) << window << QVariant(QStringLiteral("Y")) << true;
            QTest::addRow("%s, N", window) << window << QVariant(QStringLiteral("N")) << false;
            QTest::addRow("%s, empty", window) << window << QVariant(QString()) << false;
            QTest::addRow("%s, null", window) << window << QVariant() << false;
        }
    }
    void theItemsFlagIsReadOneWay()
    {
        QFETCH(QString, window);
        QFETCH(QVariant, flag);
        QFETCH(bool, items);
        const auto seed = [&flag](Fixture& f) {
            f.db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set WithItems = ? where RevenueID = 'OC'"),
                           {flag.isValid() ? flag : QVariant(QMetaType::fromType<QString>())});
        };
        // The line's department entered, then its item and quantity, or its amount, each entered in
        // its cell; answers the column the box went to after the department.
        const auto enterLine = [items](ui::FloatingBoxEditor& e, QLineEdit* box) {
            const auto enter = [&](int column, const QString& text) {
                e.setCell(1, column);
                e.ShowEntryBox();
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Return);
            };
            enter(1, QStringLiteral("OC"));
            const int next = e.column();
            if (items) {
                enter(2, QStringLiteral("OC001"));
                enter(5, QStringLiteral("2"));
            } else {
                enter(6, QStringLiteral("250"));
            }
            return next;
        };
        // What was stored: "item amount", the item empty for a line charged by its amount.
        const auto stored = [](Fixture& f, const QString& table) {
            QStringList lines;
            for (db::Recordset rs = f.db().openRecordset(QStringLiteral("select ItemID, Amount from %1").arg(table)); !rs.eof(); rs.moveNext())
                lines << rs.text(QStringLiteral("ItemID")).trimmed() + QLatin1Char(' ')
                             + text::formatNumber(rs.number(QStringLiteral("Amount")), QStringLiteral("0.00"));
            return lines;
        };
        const QString amountAlone = QStringLiteral(" 250.00");
        if (window == QLatin1String("assessment")) {
            AssessedPackage a(QString(), [&seed](Started& s) { seed(s.f); });
            QCOMPARE(enterLine(a.w->editor(), a.w->txtEntry), items ? 2 : 6);
            const qint64 before = scalar(a.s.f, QStringLiteral("select max(AssessmentID) from BILLING..tbCashAssessment"));
            a.save(2);
            QCOMPARE(a.s.f.box.texts(), QStringList());
            const QStringList lines = stored(a.s.f, QStringLiteral("BILLING..tbCashAssessment where AssessmentID > %1").arg(before));
            QCOMPARE(lines.size(), 1);
            QVERIFY2(items ? lines.first().startsWith(QLatin1String("OC001 ")) : lines.first() == amountAlone, qPrintable(lines.first()));
            return;
        }
        Started s;
        seed(s.f);
        if (window == QLatin1String("older assessment")) {
            program::setCurrentPatient(s.p(), {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"),
                                               QStringLiteral("I"), QString()});
            cash::frmAssessment& w = program::window<cash::frmAssessment>(s.p());
            w.txtDoctorID->setText(QStringLiteral("D0107"));
            w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
            w.fraExams->setEnabled(true);
            w.show();
            QCOMPARE(enterLine(w.entryGrid().editor(), w.txtEntry), items ? 2 : 6);
            w.cmdSave_Click();
            QCOMPARE(s.f.box.texts(), QStringList());
            const QStringList lines = stored(s.f, QStringLiteral("HEMODIALYSIS..tbDorvanAssessment"));
            QCOMPARE(lines.size(), 1);
            QVERIFY2(items ? lines.first().startsWith(QLatin1String("OC001 ")) : lines.first() == amountAlone, qPrintable(lines.first()));
            return;
        }
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.txtPackageCode->setText(QStringLiteral("F1"));
        w.txtPackagename->setText(QStringLiteral("FLAGS"));
        w.optPackageType[1]->click();
        QCOMPARE(enterLine(w.newEditor(), w.txtEntry), items ? 2 : 6);
        saveBuilderTab(s, w, false, QStringLiteral("Package Successfully Saved"));
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Package Successfully Saved")});
        const QStringList lines = stored(s.f, QStringLiteral("HEMODIALYSIS..tbhemopackage where PackageCode = 'F1'"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(items ? lines.first().startsWith(QLatin1String("OC001 ")) : lines.first() == amountAlone, qPrintable(lines.first()));
    }

    void olderAssessmentPlacesOnePackage()
    {
        Started s;
        cash::frmAssessment& w = program::window<cash::frmAssessment>(s.p());
        QVERIFY(cash::IsPackageCode(s.p(), QStringLiteral("P0002")));
        QVERIFY(!cash::IsPackageCode(s.p(), QStringLiteral("XR")));
        w.grdTable->setRow(1);
        cash::LoadAssessPackage(s.p(), QStringLiteral("P0002"));
        QCOMPARE(cells(*w.grdTable, 1, 0, 2), (QStringList{"*", "LB", "CBC"}));
        QCOMPARE(w.grdTable->TextMatrix(4, 2), QStringLiteral("CS0220"));
        QVERIFY(w.grdTable->TextMatrix(1, 11).isEmpty());   // NON - HMO
        QCOMPARE(w.grdTable->TextMatrix(1, 13), QStringLiteral("CHEMO DAY CARE"));
        QCOMPARE(program::state<PackageSelection>(s.p()).PackageLoadCount, 1);
        // Unloading the window allows one package again.
        w.unload();
        QCOMPARE(program::state<PackageSelection>(s.p()).PackageLoadCount, 0);
    }

    void builderGridGrowsOnTheSecondRunPastTheLastRow()
    {
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        ui::FloatingBoxEditor& e = w.newEditor();
        e.setCell(8, 6);
        QVERIFY(!e.MoveNextCell());
        QCOMPARE(w.grdTable->Rows(), 9);
        QCOMPARE(e.row(), 8);
        // The flag is the window's: the edit grid's next run already grows.
        ui::FloatingBoxEditor& edit = w.editEditor();
        edit.setCell(1, 6);
        QVERIFY(edit.MoveNextCell());
        QCOMPARE(w.mshFgEditPackage->Rows(), 3);
        QCOMPARE(edit.row(), 2);
        QCOMPARE(edit.column(), 1);
    }

    void hiddenMenuEntryOpensTheBuilder()
    {
        Started s;
        shell::frmMain* main = shell::mainWindow(s.p());
        QVERIFY(!main->mnuBuildPack->isVisible());
        bool shown = false;
        s.f.host.onceModal<frmBuild_Package>([&](frmBuild_Package* w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Build Package"));
            QCOMPARE(w->SSTab1->currentIndex(), 0);
            QVERIFY(w->optPackageType[0]->isChecked());
            QVERIFY(!w->fraExams->isEnabled());
            QVERIFY(!w->Frame1->isEnabled());
            QCOMPARE(w->grdTable->Rows(), 9);
            QCOMPARE(w->mshFgEditPackage->Rows(), 2);
        });
        main->mnuBuildPack->trigger();
        QVERIFY(shown);
    }

    void builderClosingAsks()
    {
        Started s;
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        w.cmdPackage_Click(1);
        QVERIFY(program::isLoaded<frmBuild_Package>(s.p()));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Are you sure to close this program?"));
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w.cmdEditPack_Click(0);
        QVERIFY(!program::isLoaded<frmBuild_Package>(s.p()));
    }

    // An amount typed over a line whose quantity was made 0: no price makes it, so it is refused
    // naming the row, and the line shows again its amount of 0 (the box over it, selected).
    void builderAmountTypedOverNoQuantity()
    {
        Started s;
        s.storeE1({QStringLiteral("'0', 0, 'LB', 'LB0001', 'CBC', 2, 30")});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        ui::FloatingBoxEditor& e = w.editEditor();
        w.txtEditPack->setText(QStringLiteral("E1"));
        QTest::keyClick(w.txtEditPack, Qt::Key_Return);
        enterEditCell(w, 1, 5, QStringLiteral("0"));
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 4, 6), (QStringList{"15", "0", "0.00"}));
        QCOMPARE((QPoint{e.row(), e.column()}), QPoint(1, 6));
        s.f.box.expect(QStringLiteral("Row 1: the amount 5.00 needs a quantity above 0; type the line's quantity first."));
        w.txtEdit->selectAll();
        QTest::keyClicks(w.txtEdit, QStringLiteral("5"));
        QTest::keyClick(w.txtEdit, Qt::Key_Return);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Row 1: the amount 5.00 needs a quantity above 0; type the line's quantity first."));
        QCOMPARE(cells(*w.mshFgEditPackage, 1, 4, 6), (QStringList{"15", "0", "0.00"}));
        QCOMPARE((QPoint{e.row(), e.column()}), QPoint(1, 6));
        QCOMPARE(w.txtEdit->text(), QStringLiteral("0.00"));
        QCOMPARE(w.txtEdit->selectedText(), QStringLiteral("0.00"));
    }
    // An emptied quantity in either builder grid (or one left blanks only) is refused in the
    // window's words however it is left (Save included), and the line shows again what it showed
    // before: its quantity, price and amount, and the package's amount; the box over the quantity
    // with its text selected.
    void builderEmptiedQuantityIsRefusedAndPutBack_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        for (bool editGrid : {false, true}) {
            for (const char* way : {"Enter", "Tab", "Shift+Tab", "click", "Down", "Save"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(editGrid ? "edit" : "new", way))) << editGrid << QString::fromLatin1(way)
                                                                                                       << QString();
            for (const char* way : {"Enter", "Tab", "Save"})
                QTest::newRow(qPrintable(QStringLiteral("%1, three blanks, %2").arg(editGrid ? "edit" : "new", way)))
                    << editGrid << QString::fromLatin1(way) << QStringLiteral("   ");
        }
    }
    void builderEmptiedQuantityIsRefusedAndPutBack()
    {
        QFETCH(bool, editGrid);
        QFETCH(QString, way);
        QFETCH(QString, typed);
        Started s;
        s.storeE1({QStringLiteral("'0', 700, 'LB', 'LB0001', 'CBC', 2, 700")});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        ui::FloatingBoxEditor& e = editGrid ? w.editEditor() : w.newEditor();
        ui::FlexGrid& g = editGrid ? *w.mshFgEditPackage : *w.grdTable;
        QLineEdit* box = editGrid ? w.txtEdit : w.txtEntry;
        QLineEdit* total = editGrid ? w.txtEditPackAmount : w.txtPackageAmount;
        if (editGrid) {
            w.SSTab1->setCurrentIndex(1);
            w.txtEditPack->setText(QStringLiteral("E1"));
            w.txtEditPack_Enter();
        } else {
            w.txtPackageCode->setText(QStringLiteral("N5"));
            w.txtPackagename->setText(QStringLiteral("ONE CELL"));
            w.optPackageType[1]->click();
            e.setCell(1, 1);
            e.ShowEntryBox();
            for (const QString& t : {QStringLiteral("LB"), QStringLiteral("LB0001"), QString(), QStringLiteral("2")}) {
                box->selectAll();
                QTest::keyClicks(box, t);
                QTest::keyClick(box, Qt::Key_Return);
            }
        }
        e.setCell(1, 5);
        e.ShowEntryBox();
        const QStringList before = cells(g, 1, 4, 6) << total->text();
        QCOMPARE(before.at(1), QStringLiteral("2"));
        QCOMPARE(text::leadingValue(before.at(2)), 700.0);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(g.TextMatrix(1, 5), typed);
        s.f.box.clear();
        s.f.box.expect(QStringLiteral("Input quantity."));
        if (way == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (way == QLatin1String("Tab"))
            QTest::keyClick(box, Qt::Key_Tab);
        else if (way == QLatin1String("Shift+Tab"))
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (way == QLatin1String("click"))
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(1, 1, g.viewport()).center());
        else if (way == QLatin1String("Down"))
            QTest::keyClick(box, Qt::Key_Down);
        else if (editGrid)
            w.cmdEditPack_Click(1);
        else
            w.cmdPackage_Click(0);
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Input quantity.")});
        QCOMPARE(cells(g, 1, 4, 6) << total->text(), before);
        QCOMPARE((QPoint{e.row(), e.column()}), QPoint(1, 5));
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("2"));
        QCOMPARE(box->selectedText(), QStringLiteral("2"));
    }

    // The package type NON-HMO empties the Package Amount: a refusal after it puts back the
    // line and the Package Amount as they showed, the box emptied (an amount-only line's amount
    // typed and refused, the cell showing what was typed as it was typed).
    void builderRefusalAfterThePackageTypeKeepsTheAmountEmpty_data()
    {
        QTest::addColumn<bool>("editGrid");
        QTest::newRow("new") << false;
        QTest::newRow("edit") << true;
    }
    void builderRefusalAfterThePackageTypeKeepsTheAmountEmpty()
    {
        QFETCH(bool, editGrid);
        Started s;
        s.storeE1({QStringLiteral("'0', 250, 'ER', '', 'EMERGENCY ROOM FEE', 1, 250")});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        ui::FloatingBoxEditor& e = editGrid ? w.editEditor() : w.newEditor();
        ui::FlexGrid& g = editGrid ? *w.mshFgEditPackage : *w.grdTable;
        QLineEdit* box = editGrid ? w.txtEdit : w.txtEntry;
        QLineEdit* total = editGrid ? w.txtEditPackAmount : w.txtPackageAmount;
        if (editGrid) {
            w.SSTab1->setCurrentIndex(1);
            w.txtEditPack->setText(QStringLiteral("E1"));
            w.txtEditPack_Enter();
        } else {
            w.txtPackageCode->setText(QStringLiteral("N5"));
            w.txtPackagename->setText(QStringLiteral("ONE CELL"));
            e.setCell(1, 1);
            e.ShowEntryBox();
            for (const QString& t : {QStringLiteral("ER"), QStringLiteral("250")}) {
                box->selectAll();
                QTest::keyClicks(box, t);
                QTest::keyClick(box, Qt::Key_Return);
            }
        }
        QCOMPARE(text::leadingValue(total->text()), 250.0);
        e.setCell(1, 6);
        e.ShowEntryBox();
        QCOMPARE((QPoint{e.row(), e.column()}), QPoint(1, 6));
        (editGrid ? w.optEditPackType[1] : w.optPackageType[1])->click();
        QCOMPARE(total->text(), QString());
        const QStringList before = cells(g, 1, 1, 6);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2x5"));
        s.f.box.expect(QStringLiteral("Row 1: \"2x5\" is not an amount. Please type the number only."));
        QTest::keyClick(box, Qt::Key_Return);
        s.f.box.verify();
        QCOMPARE(cells(g, 1, 1, 6), before);
        QCOMPARE(total->text(), QString());
    }

    // A quantity of 0 typed over a stored line, entered or left by a click: a line of some
    // quantity (its amount its price, 1 x 1,750.00) makes the amount 0, as on any other line; a
    // line stored at 0 (its amount shown as its price) keeps the amount it stores. Update refuses
    // either line, and the stored package stays as it was.
    void builderQuantityOfZeroOverAStoredLine_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("line");      // Price, Quantity, Amount
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("message");       // at Update
        QTest::addColumn<QVariantList>("stored");   // the line's quantity and amount after Update
        for (const char* way : {"Enter", "click"}) {
            QTest::newRow(qPrintable(QStringLiteral("a line of one, %1").arg(way)))
                << 1 << QString::fromLatin1(way) << QStringList{"1750", "0", "0.00"} << 500.0
                << "Please enter the quantity for the exam CBC." << QVariantList{1.0, 1750.0};
            QTest::newRow(qPrintable(QStringLiteral("a line stored at 0, %1").arg(way)))
                << 2 << QString::fromLatin1(way) << QStringList{"500", "0", "500"} << 2250.0
                << "Please enter the quantity for the exam CREA." << QVariantList{0.0, 500.0};
        }
    }
    void builderQuantityOfZeroOverAStoredLine()
    {
        QFETCH(int, row);
        QFETCH(QString, way);
        QFETCH(QStringList, line);
        QFETCH(double, total);
        QFETCH(QString, message);
        QFETCH(QVariantList, stored);
        Started s;
        s.storeE1({QStringLiteral("'0', 2250, 'LB', 'LB0001', 'CBC', 1, 1750"), QStringLiteral("'0', 2250, 'LB', 'LB0045', 'CREA', 0, 500")});
        frmBuild_Package& w = program::window<frmBuild_Package>(s.p());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        w.SSTab1->setCurrentIndex(1);
        w.txtEditPack->setText(QStringLiteral("E1"));
        w.txtEditPack_Enter();
        ui::FloatingBoxEditor& e = w.editEditor();
        ui::FlexGrid& g = *w.mshFgEditPackage;
        e.setCell(row, 5);
        e.ShowEntryBox();
        w.txtEdit->selectAll();
        QTest::keyClicks(w.txtEdit, QStringLiteral("0"));
        if (way == QLatin1String("Enter"))
            QTest::keyClick(w.txtEdit, Qt::Key_Return);
        else
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(3 - row, 6, g.viewport()).center());
        QCOMPARE(s.f.box.texts(), QStringList{});
        QCOMPARE(cells(g, row, 4, 6), line);
        QCOMPARE(text::leadingValue(w.txtEditPackAmount->text()), total);
        s.f.box.expect(message);
        w.cmdEditPack[1]->click();
        QCOMPARE(s.f.box.texts(), QStringList{message});
        const db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbhemopackage where PackageCode = 'E1' and ItemID = ?"),
            {row == 1 ? QStringLiteral("LB0001") : QStringLiteral("LB0045")});
        QCOMPARE(rs.rows().value(0), stored);
    }
};

QTEST_MAIN(TestPackageWindows)
#include "tst_packagewindows.moc"
