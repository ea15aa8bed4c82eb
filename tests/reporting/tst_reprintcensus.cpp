// The charge-slip reprint window and the in-patient census window.
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmCensus.h"
#include "reporting/frmReprint.h"
#include "reporting/rules/Reprint.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/OtherStation.h"
#include "support/ReportSupport.h"
#include "support/core/DbHelpers.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "platform/program/ProgramAccess.h"
#include "platform/db/Backend.h"
#include "platform/program/ProgramValues.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace testing;

class TestReprintCensus : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    shell::frmMain* main = nullptr;
    QList<ShownReport> shown;
    PrintLog prints;

    reporting::frmReprint* openReprint()
    {
        auto* w = new reporting::frmReprint(*f->program);
        main->mdiArea()->addSubWindow(w)->show();
        return w;
    }
    QStringList row(reporting::frmReprint* w, int r) const
    {
        QStringList out;
        for (int c = 0; c < w->grdTable->columnCount(); ++c)
            out << (w->grdTable->item(r, c) ? w->grdTable->item(r, c)->text() : QString());
        return out;
    }
    void lookUp(reporting::frmReprint* w, const QString& number)
    {
        w->txtIDNum->setText(number);
        QTest::keyClick(w->txtIDNum, Qt::Key_Return);
    }
    // Another patient's slip G102C seeded under the same employee, and this station's slip G100C
    // (OC001 2 x 15.00 and OC009) staged by name; null when staging fails.
    reporting::frmReprint* stageSlipBesideAnotherPatients()
    {
        seedCharge(f->db(), {QStringLiteral("G102C"), QStringLiteral("240002"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC003"),
                             QStringLiteral("Hydration"), 1, 800, QDateTime(QDate(2023, 6, 13), QTime(10, 0)), QStringLiteral("C0002")});
        reporting::frmReprint* here = openReprint();
        lookUp(here, QStringLiteral("240001"));
        here->grdTable->setCurrentCell(1, 1);
        return here->StageSlipByName() ? here : nullptr;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        f->server().freezeAt(QDateTime(QDate(2023, 6, 20), QTime(16, 0)));
        main = f->startAsNurse();
        QVERIFY(main);
        main->show();
        placeReportFiles(*f);
        shown.clear();
        recordViewers(*f, shown, true);
        prints = {};
        capturePrints(*f, prints);
        db::Connection& c = f->db();
        seedPatient(c, QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"));
        seedCompany(c, QStringLiteral("PHIC"), QStringLiteral("Philippine Health Insurance"));
        seedRoom(c, QStringLiteral("301"), QStringLiteral("A"), QStringLiteral("ONC"), 1200);
        seedAdmission(c, QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 6, 10), QTime(8, 0)));
        seedAdmission(c, QStringLiteral("240002"), QStringLiteral("H1"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 6, 12), QTime(8, 0)));
        seedDepartment(c, QStringLiteral("OC"), QStringLiteral("Chemotherapy"));
        seedCharge(c, {QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC001"),
                       QStringLiteral("Chemotherapy Administration"), 2, 15, QDateTime(QDate(2023, 3, 5), QTime(14, 30)), QStringLiteral("TEST01")});
        seedCharge(c, {QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC009"),
                       QStringLiteral("Chemo Chair"), 0, 0, QDateTime(QDate(2023, 3, 5), QTime(14, 30)), QStringLiteral("TEST01")});
        seedCharge(c, {QStringLiteral("G101C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC002"),
                       QStringLiteral("IV Insertion"), 1, 450, QDateTime(QDate(2023, 3, 6), QTime(9, 0)), QStringLiteral("C0002")});
    }
    void cleanup() { f.reset(); }

    void typedLettersAreCapitals()
    {
        reporting::frmReprint* w = openReprint();
        QCOMPARE(w->windowTitle(), QStringLiteral("Reprint Charge Slip"));
        QCOMPARE(w->lblTitle->text(), QStringLiteral("Reprint Charge Slip       "));
        QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
        QTest::keyClicks(w->txtIDNum, QStringLiteral("abc1"));
        QCOMPARE(w->txtIDNum->text(), QStringLiteral("ABC1"));
        QTest::keyClick(w->cmbPatientCode, Qt::Key_O);
        QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Outpatient"));
        QCOMPARE(w->focusWidget(), w->txtIDNum);
    }

    void anAdmissionListsItsChargesSlipBySlip()
    {
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240001"));
        QCOMPARE(w->txtHospNum->text(), QStringLiteral("H1"));
        QCOMPARE(w->txtLastName->text(), QStringLiteral("DELA CRUZ"));
        QCOMPARE(w->txtMiddleName->text(), QStringLiteral("SANTOS"));
        QCOMPARE(w->keptName(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        QCOMPARE(w->keptCompany(), QStringLiteral("Philippine Health Insurance"));
        QCOMPARE(row(w, 0), (QStringList{QString(), QStringLiteral("REF. #"), QStringLiteral("DATE"), QStringLiteral("CODE"),
                                         QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("AMOUNT"),
                                         QStringLiteral("ENCODER"), QString()}));
        QCOMPARE(row(w, 1), (QStringList{QString(), QStringLiteral("G100C"), QStringLiteral("03/05/2023 02:30PM"), QStringLiteral("OC001"),
                                         QStringLiteral("Chemotherapy Administration"), QStringLiteral("2"), QStringLiteral("15.00"),
                                         QStringLiteral("TEST01"), QStringLiteral("OC")}));
        QCOMPARE(row(w, 2).mid(5, 2), (QStringList{QString(), QString()}));
        QCOMPARE(w->grdTable->rowCount(), 4);
        QVERIFY(w->grdTable->isColumnHidden(8));
        QVERIFY(w->cmdPrint->isEnabled());
        QCOMPARE(w->focusWidget(), w->grdTable);

        // Printing the current row: the reprint window stays with its grid.
        w->grdTable->setCurrentCell(1, 2);
        w->cmdPrint->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Print ChargeSlip"));
        QCOMPARE(shown[0].file, QStringLiteral("HemoChargeSlip_New.RPT"));
        QCOMPARE(shown[0].values, (QVariantList{QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("KM"),
                                               QStringLiteral("TESTING NURSE"), QStringLiteral("TEST GENERAL HOSPITAL"),
                                               QStringLiteral("1 Test Street")}));
        QVERIFY(shown[0].text.contains(QStringLiteral("TOTAL | 15.00")));
        QCOMPARE(w->keptChargeDate(), QStringLiteral("03/05/2023"));
        QCOMPARE(w->keptEncoder(), QStringLiteral("TEST01"));
        QVERIFY(w->isVisible());
        QCOMPARE(row(w, 3)[1], QStringLiteral("G101C"));
    }

    void theListingAloneEnablesPrintForTheFirstSlip()
    {
        reporting::frmReprint* w = openReprint();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        lookUp(w, QStringLiteral("240001"));
        // The grid has the focus; no row was clicked.
        QCoreApplication::processEvents();
        QCOMPARE(w->grdTable->currentRow(), 1);
        QVERIFY(w->cmdPrint->isEnabled());
        w->cmdPrint->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].values[0], QVariant(QStringLiteral("G100C")));
    }

    void printIsForRowsWithASlip()
    {
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240001"));
        // The other admission has no charges: the grid keeps its rows, all empty.
        lookUp(w, QStringLiteral("240002"));
        QCOMPARE(w->grdTable->rowCount(), 4);
        QCOMPARE(row(w, 0)[1], QStringLiteral("REF. #"));
        QCOMPARE(row(w, 1), QStringList(9));
        QVERIFY(!w->cmdPrint->isEnabled());
        w->grdTable->setCurrentCell(2, 1);
        QVERIFY(!w->cmdPrint->isEnabled());
        emit w->grdTable->cellDoubleClicked(2, 1);
        QVERIFY(shown.isEmpty());

        // A number not found: Print goes off and the grid stays as it was; no message.
        lookUp(w, QStringLiteral("240001"));
        QVERIFY(w->cmdPrint->isEnabled());
        lookUp(w, QStringLiteral("999999"));
        QVERIFY(!w->cmdPrint->isEnabled());
        QCOMPARE(row(w, 1)[1], QStringLiteral("G100C"));
        QVERIFY(f->box.shown.isEmpty());
        w->grdTable->setCurrentCell(3, 1);
        QVERIFY(w->cmdPrint->isEnabled());
        emit w->grdTable->cellDoubleClicked(3, 1);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].values[0], QVariant(QStringLiteral("G101C")));
    }

    void anOutPatientIsFoundThroughItsRegistration()
    {
        seedRegistration(f->db(), QStringLiteral("OC23-0009"), QStringLiteral("H1"), QStringLiteral("O"), QStringLiteral("PHIC"),
                         QDateTime(QDate(2023, 6, 18), QTime(9, 0)));
        reporting::frmReprint* w = openReprint();
        w->cmbPatientCode->setCurrentIndex(1);
        lookUp(w, QStringLiteral("OC23-0009"));
        QCOMPARE(w->txtHospNum->text(), QStringLiteral("H1"));
        QCOMPARE(w->keptName(), QStringLiteral("DELA CRUZ, MARIA"));
        QCOMPARE(w->keptCompany(), QStringLiteral("Philippine Health Insurance"));
    }

    void theSlipPrintedByNameGoesStraightToThePrinter()
    {
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240001"));
        w->grdTable->setCurrentCell(1, 1);
        f->server().clearCalls();
        w->PrintByName();
        QList<QVariantList> staged;
        for (const auto& c : f->server().calls())
            if (c.name == QLatin1String("REPORTS..spGlobal_DumpChargeSlip"))
                staged << c.args;
        QCOMPARE(staged, (QList<QVariantList>{
            {QStringLiteral("OCOC001"), QStringLiteral("Chemotherapy Administration"), 2.0, QString(), 15.0, QStringLiteral("TEST01")},
            // Quantities and amounts go as numbers: an empty cell as 0 (a server refuses empty text for a number).
            {QStringLiteral("OCOC009"), QStringLiteral("Chemo Chair"), 0.0, QString(), 0.0, QStringLiteral("TEST01")}}));
        QCOMPARE(prints.jobs, QStringList{QStringLiteral("Charge Slip")});
        QVERIFY(QFileInfo(prints.files.first()).size() > 1000);
        QVERIFY(!reporting::CurrentReport(*f->program));
        QVERIFY(shown.isEmpty());
        // The printed lines left the staging queue.
        QVERIFY(f->db().openRecordset(QStringLiteral("select * from REPORTS..tbDumpChargeSlip")).isEmpty());
        QCOMPARE(w->EncoderName(QStringLiteral("TEST01")), QStringLiteral("NURSE, TESTING"));
        QCOMPARE(w->EncoderName(QStringLiteral("NOBODY")), QString());
    }

    // A slip printed by name lists the lines staged for it and only them, whatever ended the slip
    // printed by name before it: a print that failed (its report file missing or damaged, the
    // database as it read the staged lines) takes its lines out of the staging and reaches the
    // caller; a program ended between the staging and the print leaves them for the employee's next
    // staging to take out. The next patient's slip, after the program went on or was started
    // again, lists its own line and its own total.
    void aSlipByNameListsOnlyItsOwnLines_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("restart");
        QTest::newRow("report file missing") << "missing" << false;
        QTest::newRow("report file damaged, started again") << "damaged" << true;
        QTest::newRow("database") << "database" << false;
        QTest::newRow("database, started again") << "database" << true;
        QTest::newRow("program ended before the print") << "ended" << true;
    }
    void aSlipByNameListsOnlyItsOwnLines()
    {
        QFETCH(QString, fault);
        QFETCH(bool, restart);
        auto staged = [this] {
            return int(f->db().openRecordset(QStringLiteral("select count(*) as n from REPORTS..tbDumpChargeSlip where UserID = 'TEST01'"))
                           .number(QStringLiteral("n")));
        };
        seedCharge(f->db(), {QStringLiteral("G102C"), QStringLiteral("240002"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC003"),
                             QStringLiteral("Hydration"), 1, 800, QDateTime(QDate(2023, 6, 13), QTime(10, 0)), QStringLiteral("C0002")});
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240001"));
        w->grdTable->setCurrentCell(1, 1);   // G100C: OC001 2 x 15.00 and OC009
        if (fault == QLatin1String("ended")) {
            QVERIFY(w->StageSlipByName());   // and nothing more: the program ends here
            QCOMPARE(staged(), 2);
        } else {
            if (fault == QLatin1String("database"))   // the print's reading of its staged lines fails, and so does taking them out
                f->db().execute(QStringLiteral("CREATE TRIGGER REPORTS.failTakeOut BEFORE DELETE ON tbDumpChargeSlip"
                                               " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
            else
                spoilReportFile(*f, QStringLiteral("ChargeSlip.rpt"), fault == QLatin1String("missing") ? SpoiltReport::Missing : SpoiltReport::Damaged);
            QString why;
            try {
                w->PrintByName();
            } catch (const std::exception& e) {
                why = QString::fromLocal8Bit(e.what());
            }
            QVERIFY2(!why.isEmpty(), "the print did not fail");
            QVERIFY(!reporting::CurrentReport(*f->program));
            if (fault == QLatin1String("database")) {
                QVERIFY2(why.contains(QStringLiteral("disk full")), qPrintable(why));
                f->db().execute(QStringLiteral("DROP TRIGGER REPORTS.failTakeOut"));
            } else {
                QVERIFY(prints.jobs.isEmpty());
                QCOMPARE(staged(), 0);
            }
            placeReportFiles(*f);
        }
        if (restart) {
            main = f->restart();
            QVERIFY(main);
            main->show();
            recordViewers(*f, shown, true);
            capturePrints(*f, prints);
        }

        // Another patient's slip printed by name, rendered to text as it prints.
        reporting::frmReprint* next = openReprint();
        lookUp(next, QStringLiteral("240002"));
        next->grdTable->setCurrentCell(1, 1);
        QCOMPARE(next->keptSlip(), QString());
        QVERIFY(next->StageSlipByName());
        QCOMPARE(next->keptSlip(), QStringLiteral("G102C"));
        QCOMPARE(staged(), 1);
        const QString text = next->SlipByNameReport()->renderText();
        reporting::CurrentReport(*f->program).reset();
        QVERIFY2(text.contains(QStringLiteral("OCOC003 | Hydration | 1 | 800.00")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OC001")) && !text.contains(QStringLiteral("OC009")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL | 800.00")), qPrintable(text));
        QCOMPARE(staged(), 0);
    }

    // The list shows a quantity as the charge keeps it, and both slips print it so: the window's
    // own reprint from the charge, the slip printed by name from the list's cell.
    void aQuantityShowsAndPrintsAsStored_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("listed");
        QTest::newRow("a half") << 0.5 << 225.0 << "0.50";
        QTest::newRow("a quarter") << 0.25 << 112.5 << "0.25";
        QTest::newRow("cents of a large quantity") << 116919.74 << 116919.74 << "116919.74";
        QTest::newRow("two and a half") << 2.5 << 1125.0 << "2.50";
        QTest::newRow("whole") << 3.0 << 1350.0 << "3";
    }
    void aQuantityShowsAndPrintsAsStored()
    {
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QString, listed);
        seedCharge(f->db(), {QStringLiteral("G200C"), QStringLiteral("240002"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC005"),
                             QStringLiteral("Hydration"), quantity, amount, QDateTime(QDate(2023, 6, 13), QTime(10, 0)), QStringLiteral("C0002")});
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240002"));
        QCOMPARE(row(w, 1).mid(3, 4), (QStringList{QStringLiteral("OC005"), QStringLiteral("Hydration"), listed,
                                                   text::formatNumber(amount, QStringLiteral("0.00"))}));
        const QString line = QStringLiteral("OC005 | Hydration | %1 | %2").arg(listed, text::formatNumber(amount, QStringLiteral("#,##0.00")));

        w->grdTable->setCurrentCell(1, 1);
        w->cmdPrint->click();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(line), qPrintable(shown[0].text));

        QVERIFY(w->StageSlipByName());
        const QString text = w->SlipByNameReport()->renderText();
        reporting::CurrentReport(*f->program).reset();
        QVERIFY2(text.contains(QStringLiteral("OC") + line), qPrintable(text));
    }

    // Two stations signed in as one employee print slips by name at once: the other station's
    // slip is staged between this station's staging and its slip's read of the staged lines. It
    // waits for this station's slip (told as any wait is) and, at its time-out, says it printed
    // nothing, rather than taking out or replacing this station's lines; tried again, it lists
    // its own line alone.
    void twoStationsOfOneEmployeeEachListTheirOwnLines()
    {
        reporting::frmReprint* here = stageSlipBesideAnotherPatients();
        QVERIFY(here);

        OtherStation other(program::paths(*f->program), QStringLiteral("TEST01"), QStringLiteral("secret"), 1);
        auto heard = std::make_shared<WaitHeard>();
        other.user->SQLConnection()->setLockWaitListener(heard);
        // Its window finds the admission through a patient search (read-only; the staging and the
        // slip's read are its own connection's).
        program::components(other.program).patientSearch = program::components(*f->program).patientSearch;
        reporting::frmReprint elsewhere(other.program);
        elsewhere.show();
        lookUp(&elsewhere, QStringLiteral("240002"));
        QCOMPARE(row(&elsewhere, 1)[1], QStringLiteral("G102C"));
        elsewhere.grdTable->setCurrentCell(1, 1);   // G102C: OC003 1 x 800.00
        other.box.expectContaining(QStringLiteral("The charge slip was not printed: "));
        QVERIFY(!elsewhere.StageSlipByName());
        QVERIFY(heard->told);
        // Told what kept it from printing, in the hold's own words.
        QCOMPARE(other.box.lastText(),
                 QStringLiteral("The charge slip was not printed: Another station signed in as the same employee is printing a slip."));

        const QString text = here->SlipByNameReport()->renderText();
        reporting::CurrentReport(*f->program).reset();
        QVERIFY2(text.contains(QStringLiteral("OCOC001 | Chemotherapy Administration | 2 | 15.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("OCOC009")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OC003")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL | 15.00")), qPrintable(text));

        QVERIFY(elsewhere.StageSlipByName());
        const QString its = elsewhere.SlipByNameReport()->renderText();
        reporting::CurrentReport(other.program).reset();
        QVERIFY2(its.contains(QStringLiteral("OCOC003 | Hydration | 1 | 800.00")), qPrintable(its));
        QVERIFY2(!its.contains(QStringLiteral("OC001")) && !its.contains(QStringLiteral("OC009")), qPrintable(its));
        QVERIFY2(its.contains(QStringLiteral("TOTAL | 800.00")), qPrintable(its));
        QVERIFY(f->db().openRecordset(QStringLiteral("select * from REPORTS..tbDumpChargeSlip")).isEmpty());
    }

    // The files of the data folder beside the databases removed (a clean-up) or replaced (a sync)
    // between this station's staging and its slip's read: another station of the employee that
    // opens the folder after it still waits for this station's slip and prints nothing, and this
    // station's slip lists its own lines alone.
    void aSlipListsItsOwnLinesWhateverHappensToTheFolder_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("removed") << false;
        QTest::newRow("replaced") << true;
    }
    void aSlipListsItsOwnLinesWhateverHappensToTheFolder()
    {
        QFETCH(bool, replaced);
        reporting::frmReprint* here = stageSlipBesideAnotherPatients();
        QVERIFY(here);
        const QString left = tidyAsideTheDatabases(f->dataFolder(), replaced);
        QVERIFY2(left.isEmpty(), qPrintable(left));

        OtherStation other(program::paths(*f->program), QStringLiteral("TEST01"), QStringLiteral("secret"), 1);
        program::components(other.program).patientSearch = program::components(*f->program).patientSearch;
        reporting::frmReprint elsewhere(other.program);
        elsewhere.show();
        lookUp(&elsewhere, QStringLiteral("240002"));
        elsewhere.grdTable->setCurrentCell(1, 1);   // G102C: OC003 1 x 800.00
        other.box.expect(QStringLiteral("The charge slip was not printed: Another station signed in as the same employee is printing a slip."));
        QVERIFY2(!elsewhere.StageSlipByName(), "both stations staged a slip at once");

        const QString text = here->SlipByNameReport()->renderText();
        reporting::CurrentReport(*f->program).reset();
        QVERIFY2(text.contains(QStringLiteral("OCOC001 | Chemotherapy Administration | 2 | 15.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("OCOC009")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OC003")), qPrintable(text));
        other.box.verify();
    }

    // A slip whose staging the database refuses says so with the employee's staging let go:
    // another station of the employee takes it while the message waits for the user.
    void aRefusedStagingHoldsNothingWhileItIsTold()
    {
        f->db().execute(QStringLiteral("CREATE TRIGGER REPORTS.failStaging BEFORE INSERT ON tbDumpChargeSlip"
                                       " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        reporting::frmReprint* w = openReprint();
        lookUp(w, QStringLiteral("240001"));
        w->grdTable->setCurrentCell(1, 1);
        bool freeWhileTold = false;
        f->box.respond(QStringLiteral("The charge slip was not printed: "), [&](const ScriptedMessageBox::Shown&) {
            freeWhileTold = applicationLockFree(*f, QStringLiteral("REPORTS"), reporting::stagedSlipLock(QStringLiteral("TEST01")));
            return ui::Answer::Ok;
        });
        QVERIFY(!w->StageSlipByName());
        QVERIFY2(f->box.lastText().contains(QStringLiteral("disk full")), qPrintable(f->box.lastText()));
        QVERIFY(freeWhileTold);
        f->verifyDoubles();
    }

    void escapeClosesAndActivationMovesItToTheCorner()
    {
        reporting::frmReprint* w = openReprint();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        sub->move(120, 80);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        QCOMPARE(sub->pos(), QPoint(0, 0));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!sub->isVisible());
    }

    void theCensusPrintsAsChosen_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("alphabetically") << 0 << QStringLiteral("CensusAll.rpt") << QStringLiteral("Census Report all Patient");
        QTest::newRow("by station") << 1 << QStringLiteral("CensusStation.rpt") << QStringLiteral("Census Report by Station");
    }
    void theCensusPrintsAsChosen()
    {
        QFETCH(int, option);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        reporting::frmCensus w(*f->program);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Inpatient Census"));
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Inpatient Census     "));
        QVERIFY(w.optCensus[0]->isChecked());
        w.optCensus[option]->setChecked(true);
        w.cmdView->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, file);
        QCOMPARE(shown[0].caption, caption);
        QCOMPARE(shown[0].values, (QVariantList{QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street")}));
        QVERIFY(shown[0].text.contains(QStringLiteral("DELA CRUZ, MARIA SANTOS")));
        QVERIFY(!w.isVisible());
    }

    void theCensusClosesWithoutPrinting()
    {
        reporting::frmCensus w(*f->program);
        w.show();
        w.cmdClose->click();
        QVERIFY(!w.isVisible());
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(shown.isEmpty());
    }
};

QTEST_MAIN(TestReprintCensus)
#include "tst_reprintcensus.moc"
