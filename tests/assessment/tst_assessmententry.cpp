// The assessment entry window on the demo department: the department and code commits, the
// item look-up with its specimens, the quantity checks, doctor's fees, and the saves.
#include "platform/program/CurrentPatient.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/AssessmentWindows.h"
#include "assessment/frmChargeSlipNo.h"
#include "assessment/frmSpecimenEntry.h"
#include "platform/components/CodeList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/text/NumberText.h"
#include "packages/PackagePickers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include "support/TypedDoctor.h"
#include "platform/ui/Controls.h"
#include "pricing/RateSettings.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/program/Program.h"
#include "support/core/HeldWrite.h"
#include <QTest>

using namespace assessment;
using namespace testing;

namespace {

// A signed-in nurse with a patient in the banner, on a Wednesday morning (no stat day, no
// time mark-up), and the entry window loaded.
struct Entry {
    Fixture f{true};
    frmAssessmentEntry* w = nullptr;
    // `prepare` runs before the window loads (settings rows, the clock).
    explicit Entry(const std::function<void(Fixture&)>& prepare = {})
    {
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        f.server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
        if (prepare)
            prepare(f);
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("O'NEIL, MARY"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("001011"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
        w = &program::window<frmAssessmentEntry>(*f.program);
        w->show();
    }
    qint64 scalar(const QString& sql) { return testing::scalar(f.db(), sql); }
    QString cell(int row, int col) const { return w->grdTable->TextMatrix(row, col); }
    void pickDoctor(const QString& code = QStringLiteral("D001"))
    {
        w->txtDoctorID->setText(code);
        QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
    }
    void type(const QString& text)
    {
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // Scripts the medicine list to pick the row holding `item` (or to be left without a choice),
    // noting in `listed` the rows it offered.
    void pickFromList(const QString& item, QStringList* listed = nullptr)
    {
        pickFromList([item] { return item; }, listed);
    }
    // The same, picking the item `item` answers as the list shows.
    void pickFromList(const std::function<QString()>& item, QStringList* listed = nullptr)
    {
        f.host.onModal<components::frmCodeList>([listed, item](components::frmCodeList* list) {
            for (int r = 1; r < list->grdList->Rows(); ++r) {
                if (listed)
                    *listed << list->grdList->TextMatrix(r, 0) + list->grdList->TextMatrix(r, 1);
                for (int c = 0; c < list->grdList->Cols(); ++c)
                    if (list->grdList->TextMatrix(r, c) == item()) {
                        list->grdList->setRow(r);
                        list->cmdSelect_Click();
                        return;
                    }
            }
            list->cmdCancel_Click();
        });
    }
    // Stores the package PK66 (OC003 300 for 1,000.00, OC001 150 for 100.00) and takes it in the
    // package picker.
    void pickPackage()
    {
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                      " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                      " ('PK66', 'PORT CARE', '1', 1100, 'OC', 'OC003', 'Chemo Port Flushing', 300, 1000),"
                                      " ('PK66', 'PORT CARE', '1', 1100, 'OC', 'OC001', 'Port Care Administration', 150, 100)"));
        pickPackage(QStringLiteral("PK66"));
    }
    // Takes the stored package of that code in the package picker.
    void pickPackage(const QString& code)
    {
        f.host.onceModal<packages::frmOPDPackage>([code](packages::frmOPDPackage* p) {
            for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                if (p->mshflexPackage->TextMatrix(r, 1) == code)
                    p->mshflexPackage_Click(r);
            p->cmdOption_Click(1);
        });
        w->cmdPackage->click();
    }
    // A department, a code and a quantity on the current row.
    void line(const QString& dept, const QString& code, const QString& qty)
    {
        type(dept);
        type(code);
        type(qty);
    }
};

} // namespace

class TestAssessmentEntry : public QObject {
    Q_OBJECT

private slots:
    void opensFromTheMainWindowOnTheBannerPatient()
    {
        Fixture f(true);
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("SANTOS, ELENA"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("001011"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
        bool shown = false;
        f.host.onceModal<frmAssessmentEntry>([&](frmAssessmentEntry* w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Assessment Entry "));
            QCOMPARE(w->txtSname->text(), QStringLiteral("SANTOS, ELENA"));
            QCOMPARE(w->txtIdnum->text(), QStringLiteral("OC24-0001"));
            QVERIFY(!w->fraExams->isEnabled());
            QVERIFY(!w->cmdSave->isEnabled() && !w->cmdSavePrint->isEnabled() && !w->cmdPackage->isEnabled());
            QCOMPARE(w->grdTable->Rows(), 2);
            w->cmdExit->click();
        });
        main->cmdCash_Click();
        QVERIFY(shown);
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*f.program));
    }

    void doctorCodeZeroOpensTheGridWithoutTheButtons()
    {
        Entry e;
        e.pickDoctor(QStringLiteral(" 0 "));
        QTest::keyClicks(e.w->txtDoctor, QStringLiteral("dr. o'hara"));
        QCOMPARE(e.w->txtDoctor->text(), QStringLiteral("DR. O'HARA"));
        QTest::keyClick(e.w->txtDoctor, Qt::Key_Return);
        QVERIFY(e.w->fraExams->isEnabled());
        QVERIFY(!e.w->cmdSave->isEnabled());
        e.pickDoctor(QStringLiteral("d003"));
        QCOMPARE(e.w->txtDoctor->text(), QStringLiteral("DR. O'BRIEN, PATRICK "));
        QVERIFY(e.w->cmdSave->isEnabled() && e.w->cmdDelete->isEnabled());
    }

    // Enter on the department: the code validated, then the code column, the amount column
    // for a department charged by amount only, or the department again.
    void departmentCommit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("particular");
        QTest::addColumn<int>("nextColumn");
        QTest::addColumn<QString>("message");
        QTest::newRow("lb") << "lb" << "LB" << "LABORATORY" << 2 << "";
        QTest::newRow("doctor's fee") << "md" << "MD" << "DOCTOR'S FEE" << 2 << "";
        QTest::newRow("amount only") << "er" << "ER" << "EMERGENCY ROOM FEE" << 6 << "";
        // Refused: the line shows what it showed, what was typed stays in the box alone.
        QTest::newRow("unknown") << "qq" << "" << "" << 1 << "Item does not exists.";
    }
    void departmentCommit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, department);
        QFETCH(QString, particular);
        QFETCH(int, nextColumn);
        QFETCH(QString, message);
        Entry e;
        e.pickDoctor();
        if (!message.isEmpty())
            e.f.box.expect(message);
        e.type(typed);
        QCOMPARE(e.cell(1, 1), department);
        QCOMPARE(e.cell(1, 3), particular);
        if (!message.isEmpty())
            QCOMPARE(e.w->txtEntry->text(), typed.toUpper());
        QCOMPARE(e.w->editor().column(), nextColumn);
        QCOMPARE(e.w->editor().SKIP(6), nextColumn != 6);
    }

    // The item look-up: price, the zero-price flag, the specimen of a laboratory exam.
    void lookupItem_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("particular");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("zeroFlag");
        QTest::addColumn<QString>("specimen");
        QTest::newRow("one specimen, taken at once") << "LB" << "CBC" << "Complete Blood Count" << "350.00" << "N" << "WB";
        QTest::newRow("three specimens, picked") << "LB" << "CREA" << "Creatinine" << "280.00" << "N" << "SR";
        QTest::newRow("no specimen, zero price") << "LB" << "MISC" << "Laboratory Send-out Test" << "0.00" << "Y" << "";
        QTest::newRow("x-ray") << "XR" << "CXRPA" << "Chest X-ray PA" << "520.00" << "N" << "";
    }
    void lookupItem()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, particular);
        QFETCH(QString, price);
        QFETCH(QString, zeroFlag);
        QFETCH(QString, specimen);
        Entry e;
        int pickerShown = 0;
        e.f.host.onModal<frmSpecimenEntry>([&](frmSpecimenEntry* picker) {
            ++pickerShown;
            // Sorted by name: PLASMA, SERUM, URINE; the second is taken.
            picker->grdSpecimen->setRow(2);
            picker->grdSpecimen_DblClick();
            picker->cmdEnter->click();
        });
        e.pickDoctor();
        e.type(dept);
        e.type(code.toLower());
        QCOMPARE(e.cell(1, 2), code);
        QCOMPARE(e.cell(1, 3), particular);
        QCOMPARE(e.cell(1, 4), price);
        QCOMPARE(e.cell(1, 5), QStringLiteral("1"));
        QCOMPARE(e.cell(1, 8), zeroFlag);
        QCOMPARE(e.cell(1, 12), specimen);
        QCOMPARE(pickerShown, code == QLatin1String("CREA") ? 1 : 0);
        QCOMPARE(e.w->editor().column(), 5);
        QCOMPARE(e.w->txtEntry->text(), QStringLiteral("1"));
    }

    // The picker stays loaded between exams; each exam with several specimens opens it empty,
    // whatever the exam before it left in its box, and Enter without a pick hands back none.
    // The specimen list shows its specimens whole, each on a row tall enough for the form's
    // font, and as many whole rows as its height holds: no row is cut by its lower edge and no
    // scroll bar takes the room of a row.
    void specimenListShowsWholeRows()
    {
        Fixture f{true};
        QVERIFY(f.startAsNurse());
        frmSpecimenEntry& picker = program::window<frmSpecimenEntry>(*f.program);
        picker.setItemID(QStringLiteral("CREA"));
        picker.LoadData();
        picker.setAttribute(Qt::WA_DontShowOnScreen);
        picker.show();
        QCoreApplication::processEvents();
        ui::FlexGrid* g = picker.grdSpecimen;
        QVERIFY(g->isVisible());
        QCOMPARE(g->Rows(), 4);
        const int line = g->fontMetrics().height();
        for (int r = 0; r < g->rowCount(); ++r)
            QVERIFY2(g->rowHeight(r) > line, qPrintable(QStringLiteral("row %1: %2 high for a line of %3").arg(r + 1).arg(g->rowHeight(r)).arg(line)));
        QVERIFY(!g->horizontalScrollBar()->isVisible());
        QVERIFY(!g->verticalScrollBar()->isVisible());
        const int last = g->rowCount() - 1;
        QVERIFY2(g->rowViewportPosition(last) + g->rowHeight(last) <= g->viewport()->height(), "the last specimen is cut");
        // The height holds whole rows: none is cut at the lower edge.
        QCOMPARE(g->viewport()->height() % g->rowHeight(0), 0);
    }

    void specimenPickerOpensEmpty_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("shownBefore");
        QTest::newRow("after an exam of one specimen") << "CBC" << "WHOLE BLOOD";
        QTest::newRow("after a pick among several") << "CREA" << "SERUM";
        QTest::newRow("after an exam without specimen") << "MISC" << "";
    }
    void specimenPickerOpensEmpty()
    {
        QFETCH(QString, before);
        QFETCH(QString, shownBefore);
        Fixture f{true};
        QVERIFY(f.startAsNurse());
        frmSpecimenEntry& picker = program::window<frmSpecimenEntry>(*f.program);
        picker.setItemID(before);
        picker.LoadData();
        if (picker.Morethan1()) {
            picker.grdSpecimen->setRow(2);
            picker.grdSpecimen_DblClick();
        }
        QCOMPARE(picker.txtSpecimen->text(), shownBefore);

        picker.setItemID(QStringLiteral("CREA"));
        picker.LoadData();
        QVERIFY(picker.Morethan1());
        QCOMPARE(picker.txtSpecimen->text(), QString());
        QCOMPARE(program::state<SpecimenChoice>(*f.program).SpecimenID, QString());
    }

    // The quantity commit's checks in order: a quantity above 0, a price above 0.
    // Enter on a complete line's code: the line's own code again (whatever its case) keeps the
    // line whole, with no word, and the box goes on to the next cell (a doctor's fee, shown for
    // the user to confirm); another item found gets a quantity of 1, and the amount of the earlier
    // quantity goes with it, and the total with that, until the quantity is entered.
    void aLinesCodeEnteredAgain_data()
    {
        QTest::addColumn<QStringList>("line");     // department, code, then the quantity or the fee
        QTest::addColumn<QString>("typed");        // over the line's code
        QTest::addColumn<QStringList>("shown");    // code, description, price, quantity, amount, total
        QTest::addColumn<int>("column");           // the box's cell after it
        QTest::addColumn<QString>("box");
        QTest::newRow("its own code") << QStringList{"LB", "CBC", "8"} << "CBC"
                                      << QStringList{"CBC", "Complete Blood Count", "350.00", "8", "2800.00", "2800.00"} << 5 << "8";
        QTest::newRow("its own code, lower case") << QStringList{"XR", "CXRPA", "8"} << "cxrpa"
                                                  << QStringList{"CXRPA", "Chest X-ray PA", "520.00", "8", "4160.00", "4160.00"} << 5 << "8";
        QTest::newRow("a doctor's own code") << QStringList{"MD", "D001", "500"} << "D001"
                                             << QStringList{"D001", "(PF) DR. REYES, MARIA", "500.00", "1", "500.00", "500.00"} << 4 << "500.00";
        QTest::newRow("another item") << QStringList{"LB", "CBC", "8"} << "CREA"
                                      << QStringList{"CREA", "Creatinine", "280.00", "1", "", "0.00"} << 5 << "1";
    }
    void aLinesCodeEnteredAgain()
    {
        QFETCH(QStringList, line);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(int, column);
        QFETCH(QString, box);
        Entry e;
        // An exam of several specimens takes the second one listed.
        e.f.host.onModal<frmSpecimenEntry>([](frmSpecimenEntry* picker) {
            picker->grdSpecimen->setRow(2);
            picker->grdSpecimen_DblClick();
            picker->cmdEnter->click();
        });
        e.pickDoctor();
        for (const QString& entry : line)
            e.type(entry);
        e.w->editor().setCell(1, 2);
        e.w->editor().EnterCell();
        e.type(typed);
        QCOMPARE(e.f.box.texts(), QStringList());
        QCOMPARE((QStringList{e.cell(1, 2), e.cell(1, 3), e.cell(1, 4), e.cell(1, 5), e.cell(1, 6), e.w->txtGross->text()}), shown);
        QCOMPARE((QList<int>{e.w->editor().row(), e.w->editor().column()}), (QList<int>{1, column}));
        QCOMPARE(e.w->txtEntry->text(), box);
    }

    void quantityCommit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("pasted");   // put in the box past the key filter
        QTest::newRow("three") << "CBC" << "3" << "" << "1050.00" << "1050.00" << false;
        QTest::newRow("zero") << "CBC" << "0" << "Invalid Quantity.." << "" << "" << false;
        QTest::newRow("emptied") << "CBC" << "" << "Invalid Quantity.." << "" << "" << false;
        QTest::newRow("zero price") << "MISC" << "2" << "Unable to proceed with Zero(0) amount Please Contact EDP for further instruction."
                                    << "" << "" << false;
        // A paste the number reader refuses is refused as it is pasted, naming the row.
        QTest::newRow("pasted, no leading number") << "CBC" << ",5" << "Row 1: \",5\" is not a quantity. Please type the number only."
                                                   << "" << "" << true;
        // The least quantity taken is above 0 (0 is "Invalid Quantity..").
        QTest::newRow("pasted, below zero") << "CBC" << "-2" << "Row 1: the quantity -2 is below zero; type a number above 0."
                                            << "" << "" << true;
        // Typed, a text that is not one quantity is refused as a paste is, in the reader's words
        // naming the row.
        QTest::newRow("typed, below zero") << "CBC" << "-2" << "Row 1: the quantity -2 is below zero; type a number above 0."
                                           << "" << "" << false;
        QTest::newRow("typed, no number") << "CBC" << "abc" << "Row 1: \"abc\" is not a quantity. Please type the number only."
                                          << "" << "" << false;
        QTest::newRow("typed, a name") << "CBC" << "O'" << "Row 1: \"O'\" is not a quantity. Please type the number only."
                                       << "" << "" << false;
        QTest::newRow("typed, a sum") << "CBC" << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only."
                                      << "" << "" << false;
        QTest::newRow("typed, an exponent") << "CBC" << "1e5" << "Row 1: \"1e5\" is not a quantity. Please type the number only."
                                            << "" << "" << false;
        // Typed, the decimals the column keeps are kept (a dropped point made 0.5 into 5).
        QTest::newRow("typed half") << "CBC" << "0.5" << "" << "175.00" << "175.00" << false;
        QTest::newRow("typed decimal comma") << "CBC" << "1,5" << "Row 1: \"1,5\" is not a quantity. Please type the number only."
                                             << "" << "" << false;
        // A pasted quantity is one number the column keeps, or it is refused, naming the row.
        QTest::newRow("pasted, a decimal comma") << "CBC" << "3,5"
                                                 << "Row 1: \"3,5\" is not a quantity. Please type the number only." << "" << "" << true;
        QTest::newRow("pasted, a sum") << "CBC" << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only." << ""
                                       << "" << true;
        QTest::newRow("pasted, an exponent") << "CBC" << "1e5" << "Row 1: \"1e5\" is not a quantity. Please type the number only."
                                             << "" << "" << true;
        QTest::newRow("pasted, past the scale") << "CBC" << "0.004"
                                                << "Row 1: the quantity 0.004 has more decimals than it keeps; type at most 2 decimals."
                                                << "" << "" << true;
        QTest::newRow("pasted, two decimals") << "CBC" << "1.25" << "" << "437.50" << "437.50" << true;
    }
    void quantityCommit()
    {
        QFETCH(QString, code);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(bool, pasted);
        Entry e;
        e.pickDoctor();
        e.type(QStringLiteral("LB"));
        e.type(code);
        if (!message.isEmpty())
            e.f.box.expect(message);
        e.w->txtEntry->clear();
        if (pasted) {
            e.w->txtEntry->insert(quantity);
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
            if (message.startsWith(QLatin1String("Row ")))
                QCOMPARE(e.w->txtEntry->text(), QString());   // refused whole: the box keeps what it held
            else
                QTest::keyClick(e.w->txtEntry, Qt::Key_Return);
        } else {
            e.type(quantity);
        }
        QCOMPARE(e.cell(1, 6), amount);
        QCOMPARE(e.w->txtGross->text(), total);
        if (message.isEmpty()) {
            QCOMPARE(e.cell(1, 11), QStringLiteral("N"));
            QCOMPARE(e.w->editor().row(), 1);
            QCOMPARE(e.w->editor().column(), 11);   // Stat opens after the first quantity
        } else {
            QCOMPARE(e.w->editor().column(), 5);
            if (!message.startsWith(QLatin1String("Row ")))
                QCOMPARE(e.f.box.shown.last().title, QStringLiteral("Information"));
        }
    }

    // Letters typed into the quantity never join its digits into another number ("2x'5" was
    // 25): what is typed is shown, and refused at Enter, naming the row.
    void lettersNeverJoinTheQuantity()
    {
        Entry e;
        e.pickDoctor();
        e.type(QStringLiteral("LB"));
        e.type(QStringLiteral("CBC"));
        e.w->txtEntry->clear();
        QTest::keyClicks(e.w->txtEntry, QStringLiteral("2x'5"));
        QCOMPARE(e.w->txtEntry->text(), QStringLiteral("2x'5"));
        e.f.box.expect(QStringLiteral("Row 1: \"2x'5\" is not a quantity. Please type the number only."));
        QTest::keyClick(e.w->txtEntry, Qt::Key_Return);
        QCOMPARE(e.cell(1, 6), QString());
        QCOMPARE(e.w->editor().column(), 5);
    }

    // A doctor's fee is typed as the line's price, and a line of amount 0 is not saved: a fee
    // below zero is advised above 0 (it was told "0 or more", and 0 was then refused at Save).
    void aDoctorsFeeBelowZeroIsAdvisedAbove0()
    {
        Entry e;
        e.pickDoctor();
        e.type(QStringLiteral("md"));
        e.type(QStringLiteral("d001"));
        QCOMPARE(e.w->editor().column(), 4);
        e.f.box.expect(QStringLiteral("Row 1: the price -2 is below zero; type a number above 0."));
        e.type(QStringLiteral("-2"));
        QCOMPARE(e.f.box.texts(), QStringList{QStringLiteral("Row 1: the price -2 is below zero; type a number above 0.")});
        QCOMPARE(e.cell(1, 4), QString());
        QCOMPARE(e.w->editor().column(), 4);
    }

    void doctorsFee()
    {
        Entry e;
        e.pickDoctor();
        e.type(QStringLiteral("md"));
        e.type(QStringLiteral("d001"));
        QCOMPARE(e.cell(1, 2), QStringLiteral("D001"));
        QCOMPARE(e.cell(1, 3), QStringLiteral("(PF) DR. REYES, MARIA"));
        QCOMPARE(e.w->editor().column(), 4);
        QCOMPARE(e.w->txtEntry->text(), QString());
        e.type(QStringLiteral("500"));
        QCOMPARE(e.cell(1, 4), QStringLiteral("500.00"));
        QCOMPARE(e.cell(1, 6), QStringLiteral("500.00"));
        // The total follows the amount the fee makes.
        QCOMPARE(e.w->txtGross->text(), QStringLiteral("500.00"));
        // A code that is not a doctor's: the doctor list, left without a choice.
        e.f.host.onModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        e.f.box.expect(QStringLiteral("Invalid Code"));
        e.w->editor().setCell(1, 2);
        e.w->editor().ShowEntryBox();
        e.type(QStringLiteral("NOSUCH"));
        QCOMPARE(e.cell(1, 3), QStringLiteral("(PF) DR. REYES, MARIA"));
        QCOMPARE(e.w->editor().column(), 2);
    }

    // A doctor's fee line given another doctor is priced anew: the line shows no fee and no
    // amount until that doctor's fee is entered, whether the code is entered by Enter or left by
    // a click elsewhere (it showed D001 beside D002's 500.00, and Save stored D001 / 500), and
    // Save names the line till then, storing nothing. The same doctor found again keeps the fee.
    void aDoctorsFeeLineGivenAnotherDoctorIsPricedAnew_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QStringList>("shown");   // code | description | price | amount
        QTest::addColumn<QString>("refusal");     // at Save; empty: stored as shown
        const QStringList reyes{"D001", "(PF) DR. REYES, MARIA", "", ""};
        const QString noFee = QStringLiteral("Row 1 ((PF) DR. REYES, MARIA): the doctor's fee has no amount. Type the fee and press Enter"
                                             " in the cell.");
        QTest::newRow("another doctor by Enter") << "D001" << "Enter" << reyes << noFee;
        QTest::newRow("another doctor by a click elsewhere") << "D001" << "a click elsewhere" << reyes << noFee;
        QTest::newRow("the same doctor by Enter")
            << "D002" << "Enter" << QStringList{"D002", "(PF) DR. DELA CRUZ, JOSE", "500.00", "500.00"} << "";
    }
    void aDoctorsFeeLineGivenAnotherDoctorIsPricedAnew()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QStringList, shown);
        QFETCH(QString, refusal);
        Entry e;
        e.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.w->window()));
        e.pickDoctor();
        e.line(QStringLiteral("MD"), QStringLiteral("D002"), QStringLiteral("500"));
        const auto line = [&e] { return QStringList{e.cell(1, 2), e.cell(1, 3), e.cell(1, 4), e.cell(1, 6)}; };
        QCOMPARE(line(), (QStringList{"D002", "(PF) DR. DELA CRUZ, JOSE", "500.00", "500.00"}));
        e.w->grdTable->setCurrentCell(0, 1);   // a click on the line's code
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, typed);
        if (leaving == QLatin1String("Enter"))
            QTest::keyClick(e.w->txtEntry, Qt::Key_Return);
        else
            e.w->grdTable->setCurrentCell(0, 2);   // Particular
        QCOMPARE(e.f.box.texts(), QStringList());
        QCOMPARE(line(), shown);
        QCOMPARE(e.w->txtGross->text(), refusal.isEmpty() ? QStringLiteral("500.00") : QStringLiteral("0.00"));
        const QString saved = QStringLiteral("select count(*) from BILLING..tbCashAssessment");
        const qint64 before = e.scalar(saved);
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        if (refusal.isEmpty())
            e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        else
            e.f.box.expect(refusal);
        e.w->cmdSave->click();
        QCOMPARE(e.f.box.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!refusal.isEmpty()) {
            QCOMPARE(e.scalar(saved), before);
            return;
        }
        const db::Recordset row = e.f.db().openRecordset(
            QStringLiteral("select ItemID, Amount from BILLING..tbCashAssessment where RefNum = ?"), {QStringLiteral("OC") + QString::number(counter)});
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text(QStringLiteral("ItemID")), QStringLiteral("D002"));
        QCOMPARE(row.number(QStringLiteral("Amount")), 500.0);
    }

    void sameExamTwiceIsRefused()
    {
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        e.type(QString());   // the Stat cell
        QCOMPARE(e.w->editor().row(), 2);
        e.type(QStringLiteral("LB"));
        e.f.box.expect(QStringLiteral("Exam already selected."));
        e.type(QStringLiteral("CBC"));
        QCOMPARE(e.f.box.shown.last().title, QStringLiteral("Assessment"));
        QCOMPARE(e.cell(2, 2), QString());
        QCOMPARE(e.w->editor().column(), 2);
    }

    void amountOnlyDepartment()
    {
        Entry e;
        e.pickDoctor();
        e.type(QStringLiteral("er"));
        e.type(QStringLiteral("250"));
        QCOMPARE(e.cell(1, 6), QStringLiteral("250.00"));
        QCOMPARE(e.w->txtGross->text(), QStringLiteral("250.00"));
    }

    void saveShowsTheNumberAndWritesEveryLine()
    {
        Entry e;
        e.pickDoctor(QStringLiteral("D003"));
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"));
        e.type(QString());
        e.line(QStringLiteral("XR"), QStringLiteral("CXRPA"), QStringLiteral("1"));
        e.w->txtRemarks->setText(QStringLiteral("Patient's own film"));
        program::state<PackageSelection>(*e.f.program).ChosenPackageCode = QStringLiteral("PK01");
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        const QString number = QStringLiteral("OC") + QString::number(counter);
        QString shown;
        e.f.host.onceModal<frmChargeSlipNo>([&](frmChargeSlipNo* d) {
            shown = d->lblChargeSlip->text();
            QTest::keyClick(d, Qt::Key_Return);
        });
        e.w->cmdSave->click();
        QCOMPARE(shown, number);
        QCOMPARE(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")), counter + 1);
        const db::Recordset rows = e.f.db().openRecordset(
            QStringLiteral("select ItemID, Quantity, Amount, PatientName, DoctorCode, PackageCode, Remarks from BILLING..tbCashAssessment"
                           " where RefNum = ? order by ItemID"), {number});
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.rows()[0].value(0).toString(), QStringLiteral("CBC"));
        QCOMPARE(rows.rows()[0].value(1).toDouble(), 2.0);
        QCOMPARE(rows.rows()[0].value(2).toDouble(), 700.0);
        QCOMPARE(rows.rows()[0].value(3).toString(), QStringLiteral("O'NEIL, MARY"));
        // The package chosen before (its lines since deleted) goes with none of these lines.
        QCOMPARE(rows.rows()[0].value(5).toString(), QString());
        QCOMPARE(rows.rows()[1].value(5).toString(), QString());
        QCOMPARE(rows.rows()[1].value(6).toString(), QStringLiteral("Patient's own film"));
        QCOMPARE(e.scalar(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = 'Saved Assessment for Patient: "
                                         "O''NEIL, MARY( ") + number + QStringLiteral(" - CBC ) '")),
                 1);
        QVERIFY(program::state<PackageSelection>(*e.f.program).ChosenPackageCode.isEmpty());
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*e.f.program));
    }

    // A package travels only with the assessment in which it was accepted: one left without
    // saving leaves no code for the next assessment's lines, for this patient or another.
    void aPackageOfAnAbandonedAssessmentIsForgotten_data()
    {
        QTest::addColumn<QString>("leftBy");
        QTest::newRow("Exit") << "exit";
        QTest::newRow("the close box") << "close box";
    }
    void aPackageOfAnAbandonedAssessmentIsForgotten()
    {
        QFETCH(QString, leftBy);
        Entry e;
        e.pickDoctor();
        program::state<PackageSelection>(*e.f.program).ChosenPackageCode = QStringLiteral("PK01");   // accepted in the picker
        if (leftBy == QLatin1String("exit"))
            e.w->cmdExit->click();
        else
            static_cast<QWidget*>(e.w)->close();
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*e.f.program));
        QVERIFY(program::state<PackageSelection>(*e.f.program).ChosenPackageCode.isEmpty());
        // The next assessment, for another patient.
        testing::setPatient(shell::mainWindow(*e.f.program), &program::CurrentPatient::IdNum, QStringLiteral("OC24-0008"));
        testing::setPatient(shell::mainWindow(*e.f.program), &program::CurrentPatient::HospNum, QStringLiteral("001415"));
        e.w = &program::window<frmAssessmentEntry>(*e.f.program);
        e.w->show();
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        const db::Recordset rows = e.f.db().openRecordset(
            QStringLiteral("select PackageCode from BILLING..tbCashAssessment where IdNum = 'OC24-0008' and ItemID = 'CBC'"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.text(QStringLiteral("PackageCode")), QString());
    }

    // Each line is saved and printed with the description its Particular cell shows, whatever
    // catalogue it came from: a medicine, a supply, a doctor's fee, a department charged by amount.
    void linesKeepTheDescriptionShown_data()
    {
        QTest::addColumn<QStringList>("typed");   // department, code (picked from the list when asked), then the rest
        QTest::addColumn<QString>("description");
        QTest::newRow("medicine") << QStringList{"PH", "PH1021", "1"} << "Ondansetron 8mg/4ml amp";
        QTest::newRow("supply") << QStringList{"CS", "CS0101", "2"} << "IV Set, Macro";
        QTest::newRow("doctor's fee") << QStringList{"MD", "D001", "500"} << "(PF) DR. REYES, MARIA";
        QTest::newRow("emergency room") << QStringList{"ER", "250"} << "EMERGENCY ROOM FEE";
    }
    void linesKeepTheDescriptionShown()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, description);
        Entry e;
        placeReportFiles(e.f);
        QList<ShownReport> shown;
        recordViewers(e.f, shown, true);
        e.pickDoctor();
        // Medicines and supplies are picked from the medicine list.
        if (typed[0] == QLatin1String("PH") || typed[0] == QLatin1String("CS"))
            e.pickFromList(typed[1]);
        for (const QString& t : typed)
            e.type(t);
        QCOMPARE(e.cell(1, 3), description);
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.w->cmdSavePrint->click();
        QCOMPARE(e.f.db().openRecordset(QStringLiteral("select Description from BILLING..tbCashAssessment where RefNum = ?"), {number})
                     .text(QStringLiteral("Description")),
                 description);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(description), qPrintable(shown[0].text));
    }

    // Whatever refuses what is typed over a line (a code no look-up finds, a medicine already on
    // another line, a quantity above the stock, an emptied quantity), every cell of the line and
    // the total show again what they showed, and what was typed stays in the box alone; the
    // line's own department typed again keeps the line whole. An emptied box holds nothing to
    // mend: it shows the cell again, and a save goes on with the line as it shows. Saved, the line
    // is stored as it shows.
    void aRefusalLeavesTheWholeLine_data()
    {
        QTest::addColumn<QStringList>("lines");   // department, code, quantity (a medicine picked from its list)
        QTest::addColumn<int>("column");          // the cell of row 1 clicked
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");     // empty: taken, the line kept whole
        QTest::addColumn<QString>("stored");      // row 1 as saved: code | description | quantity | amount
        const QStringList cbc{"LB", "CBC", "2"};
        QTest::newRow("a code no look-up finds") << cbc << 2 << "ZZZ" << "Code Not Exists!"
                                                 << "CBC | Complete Blood Count | 2 | 700.00";
        QTest::newRow("a medicine already on another line")
            << QStringList{"PH", "PH1021", "5", "PH", "PH1150", "2"} << 2 << "PH1150" << "Can't charge the same Medicine/Supply !"
            << "PH1021 | Ondansetron 8mg/4ml amp | 5 | 1025.00";
        QTest::newRow("its own department typed again") << cbc << 1 << "LB" << "" << "CBC | Complete Blood Count | 2 | 700.00";
        QTest::newRow("a quantity above the stock") << QStringList{"PH", "PH1021", "5"} << 5 << "stock+1"
                                                    << "Available stockOnhand for this item is : (stock) \r\n Please enter quantity not greater than the stock onhand"
                                                    << "PH1021 | Ondansetron 8mg/4ml amp | 5 | 1025.00";
        QTest::newRow("an emptied quantity") << cbc << 5 << "" << "Invalid Quantity.." << "CBC | Complete Blood Count | 2 | 700.00";
    }
    void aRefusalLeavesTheWholeLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        Entry e;
        program::hospital(*e.f.program).AllowZeroOnHand = QStringLiteral("1");
        const QString stock = QString::number(e.scalar(QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'")));
        typed.replace(QLatin1String("stock+1"), QString::number(stock.toLongLong() + 1));
        refusal.replace(QLatin1String("(stock)"), QLatin1Char('(') + stock + QLatin1Char(')'));
        // The medicine list picks the medicine typed, or is left without a choice.
        QString pick;
        e.pickFromList([&pick] { return pick; });
        e.pickDoctor();
        for (int i = 0; i + 2 < lines.size(); i += 3) {
            pick = lines[i + 1];
            e.line(lines[i], lines[i + 1], lines[i + 2]);
            e.type(QStringLiteral("N"));   // its Stat: on to the next line
        }
        const auto shown = [&e] {
            QStringList line;
            for (int c = 1; c < e.w->grdTable->Cols(); ++c)
                line << e.cell(1, c);
            return line << e.w->txtGross->text();
        };
        const QStringList before = shown();
        e.w->grdTable->setCurrentCell(0, column - 1);   // a click on row 1's cell
        QVERIFY(e.w->txtEntry->isVisible());
        pick = typed;
        if (!refusal.isEmpty())
            e.f.box.expect(refusal);
        e.w->txtEntry->selectAll();
        QTest::keyClick(e.w->txtEntry, Qt::Key_Backspace);
        e.type(typed);
        e.f.box.verify();
        QCOMPARE(shown(), before);
        if (!refusal.isEmpty()) {
            const QString kept = typed.isEmpty() ? before.value(column - 1) : typed;
            QCOMPARE(e.w->txtEntry->text(), kept);
            QCOMPARE(e.w->txtEntry->selectedText(), kept);
            QCOMPARE((QList<int>{e.w->editor().row(), e.w->editor().column()}), (QList<int>{1, column}));
            // The line's own value typed back: nothing is open any more.
            if (!typed.isEmpty()) {
                e.w->txtEntry->selectAll();
                QTest::keyClicks(e.w->txtEntry, before.value(column - 1));
            }
        }
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        const db::Recordset rs = e.f.db().openRecordset(QStringLiteral("select ItemID, Description, Quantity, Amount from BILLING..tbCashAssessment"
                                                                       " where RefNum = ? order by AssessmentID"),
                                                        {number});
        QVERIFY(!rs.eof());
        QCOMPARE(QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(rs.text(QStringLiteral("ItemID")).trimmed(), rs.text(QStringLiteral("Description")).trimmed(),
                          text::plainNumber(rs.number(QStringLiteral("Quantity"))),
                          text::formatNumber(rs.number(QStringLiteral("Amount")), QStringLiteral("0.00"))),
                 stored);
    }

    // The banner's name is shown and saved whole: the assessment's name column holds 150
    // characters.
    void theBannerNameIsTakenWhole()
    {
        Entry e;
        const QString name = QStringLiteral("DELA CRUZ-VILLANUEVA, ") + QString(128, QLatin1Char('M'));
        QCOMPARE(name.size(), 150);
        testing::setPatient(shell::mainWindow(*e.f.program), &program::CurrentPatient::Name, name);
        program::unload<frmAssessmentEntry>(*e.f.program);
        e.w = &program::window<frmAssessmentEntry>(*e.f.program);
        e.w->show();
        QCOMPARE(e.w->txtSname->text(), name);
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        QCOMPARE(e.f.db().openRecordset(QStringLiteral("select PatientName from BILLING..tbCashAssessment where ItemID = 'CBC'"))
                     .text(QStringLiteral("PatientName")),
                 name);
    }

    // What a line shows is what Save and Save/Print store and print. A quantity typed over an
    // entered line's and not entered is entered first (its amount follows it); one refused (by
    // the number reader, naming the row, or by the window's own check) leaves nothing saved, no
    // number taken and the window with its lines, the box over the quantity with what was typed.
    void aQuantityTypedAndNotEnteredIsSavedAndPrintedAsShown_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        for (bool print : {false, true}) {
            const char* button = print ? "Save/Print" : "Save";
            QTest::addRow("%s, 5 over 1", button) << print << "5" << "";
            QTest::addRow("%s, 2+3 over 1", button) << print << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
            QTest::addRow("%s, 0 over 1", button) << print << "0" << "Invalid Quantity..";
        }
    }
    void aQuantityTypedAndNotEnteredIsSavedAndPrintedAsShown()
    {
        QFETCH(bool, print);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Entry e;
        placeReportFiles(e.f);
        QList<ShownReport> shown;
        recordViewers(e.f, shown, true);
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        QCOMPARE(e.cell(1, 6), QStringLiteral("350.00"));
        e.w->grdTable->setCurrentCell(0, 4);   // a click on the line's quantity
        QCOMPARE(e.w->txtEntry->text(), QStringLiteral("1"));
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, typed);
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        const QString number = QStringLiteral("OC") + QString::number(counter);
        if (!refusal.isEmpty())
            e.f.box.expect(refusal);
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        (print ? e.w->cmdSavePrint : e.w->cmdSave)->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(e.f.box.texts(), QStringList{refusal});
            QCOMPARE(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")), counter);
            QCOMPARE(e.scalar(QStringLiteral("select count(*) from BILLING..tbCashAssessment where ItemID = 'CBC'")), 0);
            QVERIFY(program::isLoaded<frmAssessmentEntry>(*e.f.program));
            QVERIFY(shown.isEmpty());
            QCOMPARE(e.cell(1, 5), QStringLiteral("1"));
            QCOMPARE(e.w->txtEntry->text(), typed);
            QCOMPARE((QList<int>{e.w->editor().row(), e.w->editor().column()}), (QList<int>{1, 5}));
            return;
        }
        const db::Recordset row = e.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbCashAssessment where RefNum = ? and ItemID = 'CBC'"), {number});
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 5.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 1750.0);
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*e.f.program));
        QCOMPARE(shown.size(), print ? 1 : 0);
        if (print)
            QVERIFY2(shown[0].text.contains(QStringLiteral("1,750.00")) && !shown[0].text.contains(QStringLiteral("350.00")),
                     qPrintable(shown[0].text));
    }

    // A refusal puts back the line as it showed just before the refused text was typed: a
    // quantity entered as the box left its cell (Tab, Down on the last row, a click on a closed
    // cell), the box staying over it, then "2 3" refused by Enter or by Tab leaves the line at that
    // quantity and its amount, and Save stores them.
    void aRefusalAfterAnEntryByLeavingKeepsThatEntry_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("refused");
        for (const char* entered : {"Tab", "Down on the last row", "a click on a closed cell"})
            for (const char* refused : {"Enter", "Tab"})
                QTest::addRow("5 left by %s, 2 3 by %s", entered, refused) << entered << refused;
    }
    void aRefusalAfterAnEntryByLeavingKeepsThatEntry()
    {
        QFETCH(QString, entered);
        QFETCH(QString, refused);
        Entry e;
        e.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.w->window()));
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        e.w->grdTable->setCurrentCell(0, 4);   // a click on the line's quantity
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, QStringLiteral("5"));
        const auto leave = [&e](const QString& way) {
            if (way == QLatin1String("Enter"))
                QTest::keyClick(e.w->txtEntry, Qt::Key_Return);
            else if (way == QLatin1String("Tab"))
                QTest::keyClick(e.w->txtEntry, Qt::Key_Tab);
            else if (way.startsWith(QLatin1String("Down")))
                QTest::keyClick(e.w->txtEntry, Qt::Key_Down);
            else
                e.w->grdTable->setCurrentCell(0, 2);   // Particular
        };
        const auto line = [&e] { return QStringList{e.cell(1, 5), e.cell(1, 6), e.w->txtGross->text()}; };
        leave(entered);
        QCOMPARE(line(), (QStringList{"5", "1750.00", "1750.00"}));
        QVERIFY(e.w->txtEntry->isVisible());
        e.w->txtEntry->setFocus(Qt::MouseFocusReason);   // back in the box, still over the quantity
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, QStringLiteral("2 3"));
        const QString refusal = QStringLiteral("Row 1: \"2 3\" is not a quantity. Please type the number only.");
        e.f.box.expect(refusal);
        leave(refused);
        QCOMPARE(e.f.box.texts(), QStringList{refusal});
        QCOMPARE(line(), (QStringList{"5", "1750.00", "1750.00"}));
        QCOMPARE(e.w->txtEntry->text(), QStringLiteral("5"));
        QCOMPARE(e.w->txtEntry->selectedText(), QStringLiteral("5"));
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        const db::Recordset row = e.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbCashAssessment where RefNum = ? and ItemID = 'CBC'"),
            {QStringLiteral("OC") + QString::number(counter)});
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 5.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 1750.0);
    }

    // The requesting doctor saved is the one the boxes show: a code typed over the chosen
    // doctor's without its look-up is looked up by Save and Save/Print (found: that doctor's code
    // and name are saved), or refused naming the box, nothing saved; "0" (a doctor typed by name)
    // is not looked up; a box of blanks, typed or pasted, holds no doctor and is refused as an
    // empty one.
    void aDoctorCodeTypedWithoutItsLookupIsLookedUpOrRefused_data()
    {
        addTypedDoctorRows({QStringLiteral("Save"), QStringLiteral("Save/Print")}, QStringLiteral("Requesting Doctor"),
                           QStringLiteral("DR. O'HARA, KEVIN DIAZ"), QStringLiteral("Please enter patient's requesting doctor"));
    }
    void aDoctorCodeTypedWithoutItsLookupIsLookedUpOrRefused()
    {
        QFETCH(int, button);
        const bool print = button == 1;
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, code);
        QFETCH(QString, name);
        Entry e;
        placeReportFiles(e.f);
        QList<ShownReport> shown;
        recordViewers(e.f, shown, true);
        e.pickDoctor();
        QCOMPARE(e.w->txtDoctor->text(), QStringLiteral("DR. REYES, MARIA LOPEZ"));
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        typeOrPasteDoctor(e.w->txtDoctorID, typed, pasted);
        QCOMPARE(e.w->txtDoctor->text(), QString());   // the name went with the code typed over it
        if (!refusal.isEmpty())
            e.f.box.expect(refusal);
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        (print ? e.w->cmdSavePrint : e.w->cmdSave)->click();
        QCOMPARE(e.w->txtDoctorID->text(), code);
        QCOMPARE(e.w->txtDoctor->text(), name);
        const db::Recordset row = e.f.db().openRecordset(
            QStringLiteral("select DoctorCode, DoctorName from BILLING..tbCashAssessment where ItemID = 'CBC'"));
        if (!refusal.isEmpty()) {
            QCOMPARE(e.f.box.texts(), QStringList{refusal});
            QCOMPARE(row.recordCount(), 0);
            QVERIFY(program::isLoaded<frmAssessmentEntry>(*e.f.program));
            return;
        }
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text(QStringLiteral("DoctorCode")), code);
        QCOMPARE(row.text(QStringLiteral("DoctorName")), name);
    }

    void emptyGridIsRefusedByBothButtons_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("Save") << false;
        QTest::newRow("Save/Print") << true;
    }
    void emptyGridIsRefusedByBothButtons()
    {
        QFETCH(bool, print);
        Entry e;
        e.pickDoctor();
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        e.f.box.expect(QStringLiteral("Cannot continue. No Data to save !"));
        (print ? e.w->cmdSavePrint : e.w->cmdSave)->click();
        QCOMPARE(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")), counter);
        QVERIFY(program::isLoaded<frmAssessmentEntry>(*e.f.program));
    }

    void savePrintPrintsTheOriginalCopy()
    {
        Entry e;
        placeReportFiles(e.f);
        QList<ShownReport> shown;
        recordViewers(e.f, shown);
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        const QString number = QStringLiteral("OC") + QString::number(counter);
        e.w->cmdSavePrint->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Print ChargeSlip"));
        QCOMPARE(shown[0].file, QStringLiteral("Chargeslip.RPT"));
        QCOMPARE(shown[0].values.value(0).toString(), QStringLiteral(" Assessment Slip :") + number);
        QCOMPARE(shown[0].values.value(2).toString(), QStringLiteral("OC24-0001"));
        QCOMPARE(shown[0].values.value(3).toString(), QStringLiteral("OC"));
        QCOMPARE(shown[0].values.value(6).toString(), QStringLiteral("ORIGINAL COPY"));
        QCOMPARE(e.scalar(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = 'Print Assessment for Patient: "
                                         "O''NEIL, MARY( ") + number + QStringLiteral(" ) '")),
                 1);
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*e.f.program));
    }

    void aPrintFailureNamesTheSavedNumber()
    {
        Entry e;   // no report files placed: the slip cannot be opened
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        const QString number = QStringLiteral("OC") + QString::number(counter);
        e.f.box.expectContaining(QStringLiteral("Assessment ") + number + QStringLiteral(" was saved"));
        e.w->cmdSavePrint->click();
        QCOMPARE(e.scalar(QStringLiteral("select count(*) from BILLING..tbCashAssessment where RefNum = '") + number + "'"), 1);
        QVERIFY(!program::isLoaded<frmAssessmentEntry>(*e.f.program));
    }

    // The catalogue price, raised by the case in force when the department's switch is on.
    void markUpOnLookup_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("ticker");
        QTest::newRow("morning, no case") << 10 << true << "350.00" << "";
        QTest::newRow("after 5 PM") << 18 << true << "402.50" << "After 5P";
        QTest::newRow("after 5 PM, switch off") << 18 << false << "350.00" << "Message";
    }
    void markUpOnLookup()
    {
        QFETCH(int, hour);
        QFETCH(bool, switchOn);
        QFETCH(QString, price);
        QFETCH(QString, ticker);
        Entry e([&](Fixture& f) {
            f.server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(hour, 0)));
            f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isAllowNewHemoStatRate = ?"), {switchOn ? 1 : 0});
        });
        // The ticker's first frame after opening: eight characters ("Message" has seven); with
        // no case it shows nothing; with the switch off it stays hidden as it was.
        e.w->Timer1_Timer();
        QCOMPARE(e.w->lblMessageRates->text(), ticker);
        if (!switchOn)
            QVERIFY(!e.w->lblMessageRates->isVisible());
        else if (!ticker.isEmpty())
            QVERIFY(e.w->lblMessageRates->isVisible());
        e.pickDoctor();
        e.type(QStringLiteral("LB"));
        e.type(QStringLiteral("CBC"));
        QCOMPARE(e.cell(1, 4), price);
    }

    // A catalogue price raised by a mark-up is rounded to the cent, and the line's amount is that
    // price times the quantity, shown and saved alike: under every case of the mark-up, for the
    // examinations' switch and the other revenue items' switch, with prices in cents. A price
    // left as the catalogue holds it (no case in force) keeps the catalogue's four decimals. The
    // demo's percentages: holiday 10, after 5 PM 15, weekend 10, weekend after 5 PM 20, holiday
    // on a weekend 20, holiday after 5 PM 25, all three 30; its weekend mark-up runs from 17:00
    // to 08:00.
    void aMarkedUpPriceIsRoundedToTheCentBeforeItsAmount_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<QString>("setup");   // run before the window loads; "stat" keeps a stat day's tick
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("rate");   // the item's catalogue price
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        const QDate wednesday(2026, 12, 9), saturday(2026, 12, 12);
        const QDateTime wednesdayEvening(wednesday, QTime(18, 0)), wednesdayMorning(wednesday, QTime(10, 0));
        const QDateTime saturdayEarly(saturday, QTime(7, 0)), saturdayEvening(saturday, QTime(18, 0));
        // 280.35 x 1.15 is 322.4025: 322.40, and 7 of it 2,256.80 (not 2,256.82).
        QTest::newRow("after 5 PM at the demo's 15 %") << wednesdayEvening << false << "" << "LB" << "CREA" << 280.35 << "7"
                                                         << "322.40" << "2256.80";
        // 350 x 1.1003 is 385.105: 385.11, and 3 of it 1,155.33 (not 1,155.32).
        QTest::newRow("after 5 PM at 10.03 %") << wednesdayEvening << false
                                                << "update HEMODIALYSIS..tbHemo_settings set AfterFivePmRate = 10.03" << "LB"
                                                << "CBC" << 350.0 << "3" << "385.11" << "1155.33";
        QTest::newRow("holiday") << wednesdayMorning << true << "" << "LB" << "CREA" << 280.35 << "3" << "308.39" << "925.17";
        QTest::newRow("weekend") << saturdayEarly << false << "" << "LB" << "CREA" << 280.35 << "3" << "308.39" << "925.17";
        // The weekend's stat, ticked as the window opens, raises the line as the grid shows it:
        // 308.39 x 3 x 1.3 is 1,202.72 (from 308.385, 1,202.70).
        QTest::newRow("weekend, its stat kept") << saturdayEarly << false << "stat" << "LB" << "CREA" << 280.35 << "3" << "308.39"
                                                << "1202.72";
        QTest::newRow("weekend after 5 PM") << saturdayEvening << false << "" << "LB" << "CREA" << 280.37 << "3" << "336.44"
                                            << "1009.32";
        QTest::newRow("holiday on a weekend") << saturdayEarly << true << "" << "LB" << "CREA" << 280.37 << "3" << "336.44"
                                              << "1009.32";
        QTest::newRow("holiday after 5 PM") << wednesdayEvening << true << "" << "LB" << "CREA" << 280.35 << "3" << "350.44"
                                            << "1051.32";
        QTest::newRow("holiday on a weekend after 5 PM") << saturdayEvening << true << "" << "LB" << "CREA" << 280.37 << "7"
                                                         << "364.48" << "2551.36";
        QTest::newRow("an other revenue item after 5 PM") << wednesdayEvening << false << "" << "OC" << "OC002" << 450.35 << "3"
                                                          << "517.90" << "1553.70";
        QTest::newRow("no case: the catalogue's four decimals") << wednesdayMorning << false << "" << "LB" << "CBC" << 350.1234
                                                                << "3" << "350.1234" << "1050.37";
        QTest::newRow("a mark-up of 0 %: the catalogue's four decimals")
            << wednesdayEvening << false << "update HEMODIALYSIS..tbHemo_settings set AfterFivePmRate = 0" << "LB" << "CBC" << 350.1234
            << "3" << "350.1234" << "1050.37";
    }
    void aMarkedUpPriceIsRoundedToTheCentBeforeItsAmount()
    {
        QFETCH(QDateTime, when);
        QFETCH(bool, holiday);
        QFETCH(QString, setup);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(double, rate);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        Entry e([&](Fixture& f) {
            f.server().freezeAt(when);
            if (holiday)
                f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed) values (?, ?, 0)"),
                               {QDateTime(when.date(), QTime(0, 0)), QStringLiteral("Test")});
            if (!setup.isEmpty() && setup != QLatin1String("stat"))
                f.db().execute(setup);
            if (dept == QLatin1String("LB"))
                f.db().execute(QStringLiteral("update BUILD_FILE..tbcoLabExam set RateA = ? where LabExamID = ?"), {rate, code});
            else
                f.db().execute(QStringLiteral("update BUILD_FILE..TbCoOtherRevenue set RateA = ? where OtherSectionID = ? and OtherRevenueID = ?"),
                               {rate, dept, code});
        });
        e.f.host.onModal<frmSpecimenEntry>([](frmSpecimenEntry* picker) { picker->cmdEnter->click(); });
        // A weekend or a holiday ticks the stat box as the window opens; the line is priced
        // plainly unless the row keeps it.
        if (setup != QLatin1String("stat") && e.w->chkStat->isChecked())
            e.w->chkStat->click();
        e.pickDoctor();
        e.line(dept, code, quantity);
        QCOMPARE(e.cell(1, 2), code);
        QCOMPARE(e.cell(1, 4), price);
        QCOMPARE(e.cell(1, 6), amount);
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        const QString number = QStringLiteral("OC") + QString::number(counter);
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        const db::Recordset row = e.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbCashAssessment where RefNum = ? and ItemID = ?"), {number, code});
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.number(QStringLiteral("Quantity")), quantity.toDouble());
        QCOMPARE(row.number(QStringLiteral("Amount")), amount.toDouble());
    }

    // Under another station's lock held over several ticks, the ticker's read of the mark-up case
    // is told once while it lasts, and again only for a later lock.
    void aLockOverSeveralTickerReadsIsToldOnce()
    {
        Entry e([](Fixture& f) {
            f.server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(18, 0)));
            f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isAllowNewHemoStatRate = 1"));
        });
        e.w->Timer1->stop();   // the test ticks the ticker itself
        // Each read waits a tenth of a second for the station, which holds the files far longer.
        program::connection(*e.f.program).setCommandTimeout(1);
        dynamic_cast<hospitaldb::EmbeddedBackend&>(program::connection(*e.f.program).backend()).setLockTimeoutMs(100);
        const QString locked = QStringLiteral("Another station is saving; try again.");
        e.f.box.expect(locked);
        {
            testing::HeldWrite station(e.f, testing::HeldWrite::kUntilReleased, testing::HeldWrite::Hold::Files);
            for (int tick = 0; tick < 3; ++tick)
                e.w->Timer1_Timer();
            QCOMPARE(e.f.box.texts(), QStringList{locked});
        }
        e.w->Timer1_Timer();
        QCOMPARE(e.w->lblMessageRates->text(), QStringLiteral("After 5P"));
        e.f.box.expect(locked);
        {
            testing::HeldWrite station(e.f, testing::HeldWrite::kUntilReleased, testing::HeldWrite::Hold::Files);
            e.w->Timer1_Timer();
        }
        QCOMPARE(e.f.box.texts(), (QStringList{locked, locked}));
        QVERIFY(!e.f.program->ended());
    }

    // A stock department's quantity: refused only above the stock on hand.
    void quantityAgainstStock_data()
    {
        QTest::addColumn<int>("aboveStock");
        QTest::newRow("above") << 1;
        QTest::newRow("equal passes") << 0;
    }
    void quantityAgainstStock()
    {
        QFETCH(int, aboveStock);
        Entry e;
        program::hospital(*e.f.program).AllowZeroOnHand = QStringLiteral("1");
        const qint64 onHand = e.scalar(QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'"));
        QVERIFY(onHand > 0);
        e.pickDoctor();
        e.w->grdTable->setTextMatrix(1, 1, QStringLiteral("PH"));
        e.w->grdTable->setTextMatrix(1, 2, QStringLiteral("PH1021"));
        e.w->grdTable->setTextMatrix(1, 4, QStringLiteral("10.00"));
        e.w->editor().setCell(1, 5);
        e.w->editor().ShowEntryBox();
        const QString typed = QString::number(onHand + aboveStock);
        if (aboveStock)
            e.f.box.expect(QStringLiteral("Available stockOnhand for this item is : (") + QString::number(onHand)
                           + QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand"));
        e.type(typed);
        // Refused, the line keeps the quantity it showed (none yet here).
        QCOMPARE(e.cell(1, 5), aboveStock ? QString() : typed);
        QCOMPARE(e.cell(1, 6), aboveStock ? QString() : QString::number(onHand * 10) + QStringLiteral(".00"));
    }

    // Medicines and supplies come from the medicine list, connected from start-up: the
    // assessment finds them although no other window has used the list in this run.
    void medicinesAndSuppliesBeforeAnyOtherWindow_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("pharmacy") << "PH" << "PH1021" << "Ondansetron 8mg/4ml amp";
        QTest::newRow("central supply") << "CS" << "CS0101" << "IV Set, Macro";
    }
    void medicinesAndSuppliesBeforeAnyOtherWindow()
    {
        QFETCH(QString, department);
        QFETCH(QString, item);
        QFETCH(QString, name);
        Entry e;
        e.pickDoctor();
        QStringList listed;
        e.pickFromList(item, &listed);
        e.type(department);
        e.type(item);
        QVERIFY(!listed.isEmpty());
        QCOMPARE(e.cell(1, 2), item);
        QCOMPARE(e.cell(1, 3), name);
    }

    // The routines nothing in the window calls, on their own.
    void uncalledRoutines()
    {
        Entry e;
        QCOMPARE(QuoteSqlText(QStringLiteral("  O'NEIL ''x ")), QStringLiteral("O''NEIL ''''x"));
        QCOMPARE(GetLabSectionID(program::connection(*e.f.program), QStringLiteral("CBC")), QStringLiteral("HEM"));
        QCOMPARE(GetLabSectionID(program::connection(*e.f.program), QStringLiteral("MISC")), QString());
        QCOMPARE(GetLabSectionID(program::connection(*e.f.program), QStringLiteral("NOSUCH")), QString());
        QVERIFY(e.w->FillDepartment(QStringLiteral("XR")));
        QCOMPARE(e.cell(1, 1), QStringLiteral("XR"));
        QCOMPARE(e.cell(1, 3), QStringLiteral("X-RAY"));
        QCOMPARE(e.cell(1, 2), QString());
    }

    // On a weekend evening or a holiday the stat lines are priced from the items' out-patient
    // first rates: every service, medicine and supply the demo department assesses has one, so
    // the assessment is priced and saved.
    void statDaysPriceTheDemoItems_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QStringList>("typed");   // department, code (picked from the list when asked), quantity
        QTest::addColumn<QString>("amount");
        const QDateTime saturdayEvening(QDate(2026, 12, 12), QTime(18, 0));
        const QDateTime christmas(QDate(2026, 12, 25), QTime(10, 0));
        // MaxMarkupRate 30 on the first rate.
        QTest::newRow("weekend evening, a service") << saturdayEvening << QStringList{"OC", "OC001", "1"} << "4550.00";
        QTest::newRow("weekend evening, a medicine") << saturdayEvening << QStringList{"PH", "PH1021", "2"} << "533.00";
        QTest::newRow("holiday, a supply") << christmas << QStringList{"CS", "CS0101", "1"} << "136.50";
        QTest::newRow("holiday, an examination") << christmas << QStringList{"US", "US001", "1"} << "2340.00";
    }
    void statDaysPriceTheDemoItems()
    {
        QFETCH(QDateTime, when);
        QFETCH(QStringList, typed);
        QFETCH(QString, amount);
        Entry e([&](Fixture& f) {
            f.server().freezeAt(when);
            pricing::LoadRateSettings(*f.program);
        });
        QVERIFY(e.w->chkStat->isChecked());
        e.pickDoctor();
        if (typed[0] == QLatin1String("PH") || typed[0] == QLatin1String("CS"))
            e.pickFromList(typed[1]);
        e.line(typed[0], typed[1], typed[2]);
        QCOMPARE(e.cell(1, 6), amount);
        QCOMPARE(e.cell(1, 11), QStringLiteral("Y"));
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.type(QString());
        e.w->cmdSave->click();
        QCOMPARE(e.f.db().openRecordset(QStringLiteral("select Amount from BILLING..tbCashAssessment where RefNum = ?"), {number})
                     .text(QStringLiteral("Amount")).toDouble(),
                 amount.toDouble());
    }

    // The stat box prices the lines again as the grid shows them: a quantity typed and not
    // entered is entered first; one refused leaves the box as it was and the line unpriced.
    void statTickedTakesTheQuantityTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("3 over 1") << "3" << "" << true << "3" << "1260.00";
        QTest::newRow("2+3 over 1") << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only." << false << "1"
                                    << "350.00";
    }
    void statTickedTakesTheQuantityTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(bool, ticked);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        e.w->grdTable->setCurrentCell(0, 4);   // a click on the line's quantity
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, typed);
        if (!refusal.isEmpty())
            e.f.box.expect(refusal);
        e.w->chkStat->click();
        QCOMPARE(e.w->chkStat->isChecked(), ticked);
        QCOMPARE(e.cell(1, 5), quantity);
        QCOMPARE(e.cell(1, 6), amount);
    }

    // A supply priced to the four decimals its column keeps (the out-patient 4.4925) keeps them
    // in the Price cell; its amount is the quantity times it, rounded once as money, and is
    // what the save stores.
    void aFourDecimalPriceIsAssessedToTheCent()
    {
        Entry e;
        e.pickDoctor();
        e.pickFromList(QStringLiteral("CS0512"));
        e.line(QStringLiteral("CS"), QStringLiteral("CS0512"), QStringLiteral("3"));
        QCOMPARE(e.cell(1, 2), QStringLiteral("CS0512"));
        QCOMPARE(e.cell(1, 4), QStringLiteral("4.4925"));
        QCOMPARE(e.cell(1, 6), QStringLiteral("13.48"));
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.type(QString());
        e.w->cmdSave->click();
        const db::Recordset saved = e.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbCashAssessment where RefNum = ?"), {number});
        QVERIFY(!saved.eof());
        QCOMPARE(saved.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(saved.number(QStringLiteral("Amount")), 13.48);
    }

    // A stat mark-up that would push a line's amount past what the Amount column holds is
    // refused at the line, naming its row: the lines keep their amounts and the box its state.
    void aStatMarkUpPastTheAmountColumnIsRefusedAtItsRow()
    {
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"));
        e.w->grdTable->setTextMatrix(1, 4, QStringLiteral("9000000000000"));
        e.w->grdTable->setTextMatrix(1, 6, QStringLiteral("9000000000000.00"));
        // HemoStatRate 20.
        const QString refusal =
            QStringLiteral("Row 1: the amount 10,800,000,000,000.00 is too large; it can be at most 9,999,999,999,999.99.");
        e.f.box.expect(refusal);
        e.w->chkStat->click();
        QCOMPARE(e.f.box.texts(), QStringList{refusal});
        QVERIFY(!e.w->chkStat->isChecked());
        QCOMPARE(e.cell(1, 6), QStringLiteral("9000000000000.00"));
        QCOMPARE(e.cell(1, 11), QStringLiteral("N"));
    }

    // A command whose entry prices another line again goes no further: row 2's X-ray left with
    // its quantity not entered shows no amount; the quantity typed on row 1 and taken by Save
    // prices every line through the mark-up, row 2 too. Save stops there, storing nothing (it
    // stored row 2 at an amount the grid had not shown), and the next click stores the lines
    // as they then show.
    void aCommandWhoseEntryPricesAnotherLineIsHeld_data()
    {
        QTest::addColumn<bool>("mouse");   // Save clicked with the mouse (the focus leaves the box first), or run
        QTest::newRow("Save run") << false;
        QTest::newRow("Save clicked") << true;
    }
    void aCommandWhoseEntryPricesAnotherLineIsHeld()
    {
        QFETCH(bool, mouse);
        Entry e;
        e.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.w->window()));
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"));
        e.type(QString());   // the Stat cell
        e.type(QStringLiteral("XR"));
        e.type(QStringLiteral("CXRPA"));
        QCOMPARE((QList<int>{e.w->editor().row(), e.w->editor().column()}), (QList<int>{2, 5}));
        QCOMPARE(e.cell(2, 6), QString());
        QTest::keyClick(e.w->txtEntry, Qt::Key_Up);   // row 2's quantity left as the look-up put it
        QCOMPARE((QList<int>{e.w->editor().row(), e.w->editor().column()}), (QList<int>{1, 5}));
        QCOMPARE(e.cell(2, 6), QString());
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, QStringLiteral("3"));
        const QString saved = QStringLiteral("select count(*) from BILLING..tbCashAssessment");
        const qint64 before = e.scalar(saved);
        const qint64 counter = e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"));
        if (mouse)
            QTest::mouseClick(e.w->cmdSave, Qt::LeftButton);
        else
            e.w->cmdSave->click();
        QCOMPARE(e.f.box.texts(), QStringList());
        QCOMPARE(e.scalar(saved), before);
        QCOMPARE(e.cell(1, 6), QStringLiteral("1050.00"));
        const QString chest = text::formatNumber(text::leadingValue(e.cell(2, 4)), QStringLiteral("0.00"));
        QVERIFY(text::leadingValue(chest) > 0);
        QCOMPARE(e.cell(2, 6), chest);
        QVERIFY(e.w->txtEntry->isVisible());
        QCOMPARE(QApplication::focusWidget(), e.w->txtEntry);
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        QCOMPARE(e.f.box.texts(), QStringList());
        const db::Recordset rows = e.f.db().openRecordset(
            QStringLiteral("select ItemID, Amount from BILLING..tbCashAssessment where RefNum = ? order by ItemID"),
            {QStringLiteral("OC") + QString::number(counter)});
        QStringList stored;
        for (db::Recordset r = rows; !r.eof(); r.moveNext())
            stored << r.text(QStringLiteral("ItemID")) + QLatin1Char(' ') + text::formatNumber(r.number(QStringLiteral("Amount")), QStringLiteral("0.00"));
        QCOMPARE(stored, (QStringList{QStringLiteral("CBC 1050.00"), QStringLiteral("CXRPA ") + chest}));
    }

    // A stat line whose price is entered again (an exam of no fixed rate) is priced by the
    // mark-up at its new price, as its quantity is: it never shows the plain amount beside its
    // "Y", which Save stored (800.00 for 2 x 400 marked stat).
    void aStatLineRepricedKeepsItsMarkUp_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("the line marked Y") << false;
        QTest::newRow("the whole assessment stat") << true;
    }
    void aStatLineRepricedKeepsItsMarkUp()
    {
        QFETCH(bool, ticked);
        Entry e;
        e.f.db().execute(QStringLiteral("update Billing..tbBillExamListing set FixRate = 'N' where RevenueID = 'LB' and ItemID = 'CBC'"));
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"));
        if (ticked)
            e.w->chkStat->click();
        else
            e.type(QStringLiteral("y"));
        // HemoStatRate 20: 2 x 350 = 700, plus 20 %.
        QCOMPARE(e.cell(1, 6), QStringLiteral("840.00"));
        e.w->grdTable->setCurrentCell(0, 3);   // a click on the line's price
        e.w->txtEntry->selectAll();
        QTest::keyClicks(e.w->txtEntry, QStringLiteral("400"));
        QTest::keyClick(e.w->txtEntry, Qt::Key_Return);
        QCOMPARE(e.f.box.texts(), QStringList());
        QCOMPARE((QStringList{e.cell(1, 4), e.cell(1, 6), e.cell(1, 11)}), (QStringList{"400.00", "960.00", "Y"}));
        QCOMPARE(e.w->txtGross->text(), QStringLiteral("960.00"));
    }

    void statTickedRepricesEveryLine()
    {
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("3"));
        e.w->chkStat->click();
        // HemoStatRate 20: 3 x 350 = 1050, plus 20 %.
        QCOMPARE(e.cell(1, 6), QStringLiteral("1260.00"));
        QCOMPARE(e.cell(1, 5), QStringLiteral("3"));
        QCOMPARE(e.cell(1, 11), QStringLiteral("Y"));
        QCOMPARE(e.w->txtGross->text(), QStringLiteral("1260.00"));
    }

    // A line a stored package put in the grid (OC001 150 for 100.00, its price shown 0.6667) stays
    // the package's, at the amount the package stores, until another department or item is
    // found for it: a department or a code refused by its look-up, by Enter or as the box leaves
    // by a click, leaves the line as the package gave it, and its own value entered again keeps
    // it so. Another item or department found makes it a line like any other, priced as its
    // quantity times its price and saved without the package.
    void aPackageLineLeavesItsPackageOnlyForAnotherItemFound_data()
    {
        QTest::addColumn<int>("column");
        // What is typed into the box over row 2's cell, each entered by Enter, or "click": a
        // click on row 1's Particular, typed text left so.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("refusals");
        // Row 2 as saved: "item quantity / amount package".
        QTest::addColumn<QString>("saved");
        const QString notFound = QStringLiteral("Item does not exists.");
        const QString kept = QStringLiteral("OC001 150 / 100.00 PK66");
        QTest::newRow("a department not found, left by a click") << 1 << QStringList{"CS0101", "click"} << QStringList{notFound} << kept;
        QTest::newRow("a department not found, then its own") << 1 << QStringList{"CS0101", "OC"} << QStringList{notFound} << kept;
        const QString codeNotFound = QStringLiteral("Code Not Exists!");
        QTest::newRow("a code not found, left by a click") << 2 << QStringList{"ZZ999", "click"} << QStringList{codeNotFound} << kept;
        QTest::newRow("a code not found, then its own") << 2 << QStringList{"ZZ999", "OC001"} << QStringList{codeNotFound} << kept;
        QTest::newRow("another code") << 2 << QStringList{"OC002", "2"} << QStringList() << "OC002 2 / 900.00 ";
        QTest::newRow("another department") << 1 << QStringList{"LB", "CBC", "2"} << QStringList() << "CBC 2 / 700.00 ";
    }
    void aPackageLineLeavesItsPackageOnlyForAnotherItemFound()
    {
        QFETCH(int, column);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, refusals);
        QFETCH(QString, saved);
        Entry e;
        e.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.w->window()));
        e.pickDoctor();
        e.pickPackage();
        const auto line = [&e] {
            return QStringList{e.cell(2, 1), e.cell(2, 2), e.cell(2, 4), e.cell(2, 5), e.cell(2, 6), e.cell(2, 13)};
        };
        QCOMPARE(line(), (QStringList{"OC", "OC001", "0.6667", "150", "100", "PK66"}));
        // The catalogue's list offered for a code it does not hold is left without a choice.
        e.pickFromList(QStringLiteral("ZZ999"));
        e.w->grdTable->setCurrentCell(1, column - 1);
        for (const QString& refusal : refusals)
            e.f.box.expect(refusal);
        for (int i = 0; i < steps.size(); ++i) {
            if (steps.at(i) == QLatin1String("click")) {
                e.w->grdTable->setCurrentCell(0, 2);
            } else if (steps.value(i + 1) == QLatin1String("click")) {
                e.w->txtEntry->selectAll();
                QTest::keyClicks(e.w->txtEntry, steps.at(i));
            } else {
                e.type(steps.at(i));
            }
        }
        e.f.box.verify();
        if (saved.endsWith(QLatin1String("PK66"))) {
            QCOMPARE(line(), (QStringList{"OC", "OC001", "0.6667", "150", "100", "PK66"}));
            QCOMPARE(e.w->txtGross->text(), QStringLiteral("1100.00"));
        }
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        QStringList stored;
        for (db::Recordset rs = e.f.db().openRecordset(QStringLiteral("select ItemID, Quantity, Amount, PackageCode from BILLING..tbCashAssessment"
                                                                      " where RefNum = ? order by AssessmentID"),
                                                       {number});
             !rs.eof(); rs.moveNext())
            stored << QStringLiteral("%1 %2 / %3 %4")
                          .arg(rs.text(QStringLiteral("ItemID")).trimmed(), text::plainNumber(rs.number(QStringLiteral("Quantity"))),
                               text::formatNumber(rs.number(QStringLiteral("Amount")), QStringLiteral("0.00")),
                               rs.text(QStringLiteral("PackageCode")).trimmed());
        QCOMPARE(stored, (QStringList{QStringLiteral("OC003 300 / 1000.00 PK66"), saved}));
    }

    // A package taken onto row 1 emptied by a deletion (the entry row below it, given a stat mark,
    // moved up) puts its line there whole: nothing the row showed before stays beside it. The
    // picker left without a package leaves the row as it showed.
    void aPackageOnAnEmptiedRowIsTheWholeLine_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("rowOne");   // department, code, quantity, amount, stat
        QTest::newRow("a package taken") << true << QStringList{"OC", "OC003", "300", "1000", ""};
        QTest::newRow("the picker left") << false << QStringList{"", "", "", "", "Y"};
    }
    void aPackageOnAnEmptiedRowIsTheWholeLine()
    {
        QFETCH(bool, taken);
        QFETCH(QStringList, rowOne);
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"));
        e.type(QStringLiteral("N"));
        QCOMPARE(e.w->editor().row(), 2);
        e.w->editor().setCell(2, 11);
        e.w->editor().EnterCell();
        e.type(QStringLiteral("Y"));
        QCOMPARE(e.cell(2, 11), QStringLiteral("Y"));
        e.w->editor().setCell(1, 1);
        e.w->editor().EnterCell();
        e.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
        e.w->cmdDelete->click();
        QCOMPARE((QStringList{e.cell(1, 1), e.cell(1, 11)}), (QStringList{"", "Y"}));
        if (taken) {
            e.pickPackage();
        } else {
            e.f.host.onceModal<packages::frmOPDPackage>([](packages::frmOPDPackage* p) { p->cmdOption_Click(0); });
            e.w->cmdPackage->click();
        }
        QCOMPARE((QStringList{e.cell(1, 1), e.cell(1, 2), e.cell(1, 5), e.cell(1, 6), e.cell(1, 11)}), rowOne);
    }

    // A package's line keeps the amount its package stores only while it shows the quantity
    // stored: 500 units for 10.00 (0.02 each) retyped to 501 shows and stores 10.02.
    void aPackageLineIsPricedAnewForAnyOtherQuantity_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("amount");
        QTest::newRow("501") << QStringList{"501"} << "10.02";
        QTest::newRow("501, then 500 again") << QStringList{"501", "500"} << "10.00";
    }
    void aPackageLineIsPricedAnewForAnyOtherQuantity()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QString, amount);
        Entry e;
        e.pickDoctor();
        e.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                        " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PK77', 'UNITS', '1', 10, 'OC', 'OC001', 'Chemotherapy Administration', 500, 10)"));
        e.pickPackage(QStringLiteral("PK77"));
        QCOMPARE(e.cell(1, 13), QStringLiteral("PK77"));
        for (const QString& q : quantities) {
            e.w->grdTable->setCurrentCell(0, 4);
            e.type(q);
        }
        QCOMPARE(e.cell(1, 6), amount);
        QCOMPARE(e.w->txtGross->text(), amount);
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        QCOMPARE(text::formatNumber(e.f.db().openRecordset(QStringLiteral("select Amount from BILLING..tbCashAssessment where RefNum = ?"), {number})
                                        .number(QStringLiteral("Amount")),
                                    QStringLiteral("0.00")),
                 amount);
    }

    // An item entered by hand and the same item among a package's lines are saved each with the
    // description its line shows.
    void anItemOnTwoLinesIsSavedWithEachLinesDescription()
    {
        Entry e;
        e.pickDoctor();
        e.line(QStringLiteral("OC"), QStringLiteral("OC001"), QStringLiteral("1"));
        e.pickPackage();
        QCOMPARE(e.cell(1, 3), QStringLiteral("Chemotherapy Administration"));
        QCOMPARE(e.cell(3, 3), QStringLiteral("Port Care Administration"));
        const QString number = QStringLiteral("OC") + QString::number(e.scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")));
        e.f.host.onceModal<frmChargeSlipNo>([](frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
        e.w->cmdSave->click();
        QStringList stored;
        for (db::Recordset rs = e.f.db().openRecordset(QStringLiteral("select ItemID, Description, PackageCode from BILLING..tbCashAssessment"
                                                                      " where RefNum = ? order by AssessmentID"),
                                                       {number});
             !rs.eof(); rs.moveNext())
            stored << QStringLiteral("%1 %2 %3").arg(rs.text(QStringLiteral("ItemID")).trimmed(), rs.text(QStringLiteral("Description")).trimmed(),
                                                    rs.text(QStringLiteral("PackageCode")).trimmed()).trimmed();
        QCOMPARE(stored, (QStringList{"OC001 Chemotherapy Administration", "OC003 Chemo Port Flushing PK66",
                                      "OC001 Port Care Administration PK66"}));
    }
};

QTEST_MAIN(TestAssessmentEntry)
#include "tst_assessmententry.moc"
