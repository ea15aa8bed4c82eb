// The patient ledger: who it finds, what its two statements receive and print, its date-range
// option, and the File menu entries that open it.
#include "platform/program/CurrentPatient.h"
#include "datasheet/frmFinal.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmLedger.h"
#include "reporting/frmReportRange.h"
#include "reporting/frmReportviewer.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing;

// Each test gets a fresh Fixture from init(), so the seeded in-patient, the main window and the
// recorded viewers and server calls start the same for every slot; cleanup() drops the fixture,
// and the next init() replaces main.
class TestLedger : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // The window startAsNurse returns; select() writes its banner, and the menu entries and the
    // datasheet button are triggered on it.
    shell::frmMain* main = nullptr;
    // Filled by recordViewers with each report the viewer is asked to show: its caption, file,
    // parameter values and rendered text. init() clears it, so shown[0] is the first report of the
    // running test.
    QList<ShownReport> shown;

    // The main window's banner, as the patient search leaves it.
    void select(const QString& hosp, const QString& id, const QString& kind)
    {
        // The three fields are written one at a time. An empty QString() is passed on purpose by
        // some tests, to reach the "no patient" path (empty hospital number) and the datasheet
        // fallback (empty id number).
        testing::setPatient(main, &program::CurrentPatient::HospNum, hosp);
        testing::setPatient(main, &program::CurrentPatient::IdNum, id);
        testing::setPatient(main, &program::CurrentPatient::Kind, kind);
    }

    // Opens the ledger from the File menu; `play` acts in the window.
    void openLedger(const std::function<void(reporting::frmLedger*)>& play)
    {
        // The handler is registered before the trigger because the ledger opens while trigger()
        // runs; play therefore runs inside that call, and anything it records is ready when
        // openLedger returns.
        f->host.onceModal<reporting::frmLedger>([play](reporting::frmLedger* w) { play(w); });
        main->mnuLedger->trigger();
    }

    // Keeps the server's recorded calls whose name matches exactly, in the order they were made.
    // Because init() clears the log after seeding, a single View gives exactly one
    // "HEMODIALYSIS..sp_Hemo_PatientInfoForSOA" entry.
    QList<hospitaldb::EmbeddedServer::Call> callsOf(const QString& name) const
    {
        QList<hospitaldb::EmbeddedServer::Call> out;
        for (const auto& c : f->server().calls())
            if (c.name == name)
                out << c;
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // The server clock is frozen at 06/20/2023 16:00, so anything the server derives from its
        // current time is the same on every run.
        f->server().freezeAt(QDateTime(QDate(2023, 6, 20), QTime(16, 0)));
        main = f->startAsNurse();
        QVERIFY(main);
        // The report files are put in place before the viewers are recorded and before any test
        // asks for a report.
        placeReportFiles(*f);
        shown.clear();
        recordViewers(*f, shown, true);

        // One in-patient (000123, admission 240101) with three charges and one payment. The totals
        // the statements print come from these rows.
        db::Connection& c = f->db();
        // The two address parts, "45 Mabini Street" and "4100", reach the statement joined by one
        // space as its fifth value.
        seedPatient(c, QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"),
                    QStringLiteral("45 Mabini Street"), QStringLiteral("4100"));
        seedCompany(c, QStringLiteral("PHIC"), QStringLiteral("Philippine Health Insurance"));
        seedRoom(c, QStringLiteral("301"), QStringLiteral("A"), QStringLiteral("ONC"), 1200);
        // Admitted 06/16/2023 at 08:15 with no discharge, so the statement prints "06/16/2023",
        // LedgerAdmTime becomes "08:15AM" and the discharge fields stay empty.
        seedAdmission(c, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 6, 16), QTime(8, 15)));
        seedDepartment(c, QStringLiteral("OC"), QStringLiteral("Chemotherapy"));
        seedDepartment(c, QStringLiteral("PH"), QStringLiteral("Pharmacy"));
        seedDepartment(c, QStringLiteral("MD"), QStringLiteral("Doctor's Fee"));
        const QDateTime t(QDate(2023, 6, 17), QTime(9, 40));
        // Two hospital lines under slip G1501C: 3,500 + 9,800 = 13,300, the complete statement's
        // "Total hospital bill".
        seedCharge(c, {QStringLiteral("G1501C"), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("OC"),
                       QStringLiteral("OC001"), QStringLiteral("Chemotherapy Administration"), 1, 3500, t});
        seedCharge(c, {QStringLiteral("G1501C"), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("PH"),
                       QStringLiteral("PH2210"), QStringLiteral("Paclitaxel 300mg/50ml vial"), 1, 9800, t});
        // Dated a day after t (06/18/2023) and under its own slip, G1502C.
        Charge fee{QStringLiteral("G1502C"), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("MD"),
                   QStringLiteral("MD0001"), QStringLiteral("Oncologist Professional Fee"), 1, 5000, t.addDays(1)};
        // Kind "P" together with a doctor is what the complete statement lists under MedicalFee,
        // as "DR. LUIS MARASIGAN | 06/18/2023 | G1502C |…", with 5,000 as "Professional fees".
        fee.kind = QStringLiteral("P");
        fee.doctor = QStringLiteral("DR. LUIS MARASIGAN");
        seedCharge(c, fee);
        // The only payment: 18,300 charged less 4,000 paid gives the "BALANCE DUE | 14,300.00"
        // that the by-department statement prints.
        c.execute(QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, PaymentDate, Amount) values ('240101', 'OR-9', "
                                 "'2023-06-19 10:00:00.000', 4000)"));
        // Run after every seeding statement, so callsOf only sees the calls the test makes itself.
        f->server().clearCalls();
    }
    void cleanup() { f.reset(); }

    // With the default option (optMode[0]), View calls the statement procedure once with (hospital
    // number, id number). It then shows StatementOfAccountPatientsLedgerByDepartment.rpt with 16
    // values and closes the ledger.
    void anInPatientsLedgerByDepartment()
    {
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        // These checks run while the ledger is modal, before View, and show what opening the
        // window fills in from the banner's patient.
        openLedger([&](reporting::frmLedger* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Patient's Ledger"));
            QCOMPARE(w->lblTitle->text(), QStringLiteral("PATIENTS LEDGER "));
            QCOMPARE(w->optMode[2]->text(), QStringLiteral("Complete  Patient Chemo Ledger"));
            QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
            QCOMPARE(w->txtLastName->text(), QStringLiteral("DELA CRUZ"));
            QCOMPARE(w->txtFirstName->text(), QStringLiteral("MARIA"));
            QCOMPARE(w->txtMiddleName->text(), QStringLiteral("SANTOS"));
            QCOMPARE(w->txtIDNum->text(), QStringLiteral("240101"));
            QCOMPARE(w->txtHospNum->text(), QStringLiteral("000123"));
            QVERIFY(w->optMode[0]->isChecked());
            w->cmdView->click();
        });
        // View leaves the admission time in the shared reporting state. The discharge time stays
        // empty because admission 240101 has no discharge.
        QCOMPARE(reporting::state(*f->program).LedgerAdmTime, QStringLiteral("08:15AM"));
        QCOMPARE(reporting::state(*f->program).LedgerDcrTime, QString());
        const auto statement = callsOf(QStringLiteral("HEMODIALYSIS..sp_Hemo_PatientInfoForSOA"));
        QCOMPARE(statement.size(), 1);
        QCOMPARE(statement[0].args, (QVariantList{QStringLiteral("000123"), QStringLiteral("240101")}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Patient Ledger"));
        QCOMPARE(shown[0].file, QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"));
        // In this in-patient case the values are, in order: id, account code, hospital address,
        // "LAST, FIRST MIDDLE", patient address, company name, hospital number, admitted date,
        // discharge date, room, rate, admission time, discharge time, preparer, and two empty
        // values. Other tests read values[0], [4], [7], [8], [9] and [12] by these positions.
        QCOMPARE(shown[0].values, (QVariantList{
            QStringLiteral("240101"), QStringLiteral("PHIC"), QStringLiteral("1 Test Street"), QStringLiteral("DELA CRUZ, MARIA SANTOS"),
            QStringLiteral("45 Mabini Street 4100"), QStringLiteral("Philippine Health Insurance"), QStringLiteral("000123"),
            QStringLiteral("06/16/2023"), QString(), QStringLiteral("301"), QStringLiteral("1200"), QStringLiteral("08:15AM"), QString(),
            QStringLiteral("TESTING NURSE"), QString(), QString()}));
        const QString text = shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("TEST GENERAL HOSPITAL\n1 Test Street\nSTATEMENT OF ACCOUNT\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Adm./Reg. No.: | 240101")));
        QVERIFY(text.contains(QStringLiteral("Admitted: | 06/16/2023 08:15AM | Room / Rate: | 301 / 1200")));
        QVERIFY(text.contains(QStringLiteral("OC - Chemotherapy\nDate | Slip No. | Description | Qty | Amount\n"
                                             "06/17/2023 09:40 AM | G1501C | Chemotherapy Administration | 1 | 3,500.00\n"
                                             "Subtotal, OC - Chemotherapy | 3,500.00")));
        QVERIFY(text.contains(QStringLiteral("06/19/2023 10:00 AM | OR-9 | 4,000.00")));
        // 3,500 + 9,800 + 5,000 = 18,300 charged; 18,300 − 4,000 paid = 14,300 due.
        QVERIFY(text.contains(QStringLiteral("Total charges | 18,300.00\nLess payments | 4,000.00\nBALANCE DUE | 14,300.00")));
        QVERIFY(text.contains(QStringLiteral("Prepared by: TESTING NURSE")));
        // The ledger closes after View, and gives the hidden ledger entry back.
        QVERIFY(!program::isLoaded<reporting::frmLedger>(*f->program));
        QVERIFY(enabledOnceShown(main->mnuMLedger));
    }

    // optMode[1] prints SOACompleteDetailed.rpt with two subreports. The viewer's handler is
    // registered first because the viewer opens inside the ledger's View click, which itself runs
    // inside the ledger's handler.
    void theCompleteLedgerFillsItsSubreports()
    {
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        // This local main hides the window member inside this test; it collects the main report's
        // parameter values, while bill and fee collect those of the HospitalBill and MedicalFee
        // subreports.
        QVariantList main, bill, fee;
        QString text;
        f->host.onceModal(QStringLiteral("frmReportviewer"), [&](QWidget* w) {
            // The current report is read while the viewer is still open. Once the viewer is closed
            // it may no longer be current, so everything needed is copied here.
            reports::ReportPtr r = reporting::CurrentReport(*f->program);
            QCOMPARE(QFileInfo(r->fileName()).fileName(), QStringLiteral("SOACompleteDetailed.rpt"));
            QCOMPARE(r->headerText(), QStringLiteral("TEST GENERAL HOSPITAL"));
            for (auto* p : r->parameterFields())
                main << p->currentValue();
            for (auto* p : r->OpenSubreport(QStringLiteral("HospitalBill"))->parameterFields())
                bill << p->currentValue();
            for (auto* p : r->OpenSubreport(QStringLiteral("MedicalFee"))->parameterFields())
                fee << p->currentValue();
            text = r->renderText();
            QCOMPARE(w->windowTitle(), QStringLiteral("Patient Ledger"));
            // Closing the viewer ends its modal run, which lets the ledger's click and then
            // openLedger return.
            w->close();
        });
        openLedger([](reporting::frmLedger* w) {
            w->optMode[1]->setChecked(true);
            w->cmdView->click();
        });
        // The complete statement takes the same 16 values as the by-department one. Position 1
        // carries the account code, which is also what the subreports receive.
        QCOMPARE(main.size(), 16);
        QCOMPARE(main[1], QVariant(QStringLiteral("PHIC")));   // the statement row's AccountNum
        // Both subreports are filled with (id number, account code) = ("240101", "PHIC").
        QCOMPARE(bill, (QVariantList{QStringLiteral("240101"), QStringLiteral("PHIC")}));
        QCOMPARE(fee, bill);
        QVERIFY(text.contains(QStringLiteral("HOSPITAL BILL")));
        QVERIFY(text.contains(QStringLiteral("Paclitaxel 300mg/50ml vial | 1 | 9,800.00")));
        // The hospital bill counts only the two non-fee lines (3,500 + 9,800). The 5,000 fee is
        // printed apart and added back in the summary.
        QVERIFY(text.contains(QStringLiteral("Total hospital bill | 13,300.00")));
        QVERIFY(text.contains(QStringLiteral("DR. LUIS MARASIGAN | 06/18/2023 | G1502C | Oncologist Professional Fee | 5,000.00")));
        QVERIFY(text.contains(QStringLiteral("Hospital bill | 13,300.00\nProfessional fees | 5,000.00")));
        QVERIFY(!program::isLoaded<reporting::frmLedger>(*f->program));
    }

    // A second, older admission of the same patient, discharged on 01/09/2023 at 13:05, is what
    // the edited number points to.
    void anEditedNumberGoesToTheStatementOnly()
    {
        seedAdmission(f->db(), QStringLiteral("230077"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 1, 5), QTime(7, 0)), QDateTime(QDate(2023, 1, 9), QTime(13, 5)));
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        openLedger([](reporting::frmLedger* w) {
            // The trailing space is kept: the procedure receives "230077 " exactly as typed, so
            // the text is not trimmed before the call.
            w->txtIDNum->setText(QStringLiteral("230077 "));
            w->cmdView->click();
        });
        QCOMPARE(callsOf(QStringLiteral("HEMODIALYSIS..sp_Hemo_PatientInfoForSOA"))[0].args,
                 (QVariantList{QStringLiteral("000123"), QStringLiteral("230077 ")}));
        // Position 0 still holds the banner's 240101, while the dates and discharge time
        // (positions 7, 8 and 12) come from admission 230077. Only the statement lookup follows
        // the edited field.
        QCOMPARE(shown[0].values[0], QVariant(QStringLiteral("240101")));
        QCOMPARE(shown[0].values[7], QVariant(QStringLiteral("01/05/2023")));
        QCOMPARE(shown[0].values[8], QVariant(QStringLiteral("01/09/2023")));
        QCOMPARE(shown[0].values[12], QVariant(QStringLiteral("01:05PM")));
    }

    // The three rows show how the two address parts combine: a null second part adds nothing (no
    // trailing space), and a null first part still leaves the joining space, giving " X".
    void thePatientAddressJoinsItsTwoLines_data()
    {
        QTest::addColumn<QVariant>("address1");
        QTest::addColumn<QVariant>("address2");
        QTest::addColumn<QString>("printed");
        QTest::newRow("no second line") << QVariant(QStringLiteral("12 Rizal Ave")) << QVariant() << QStringLiteral("12 Rizal Ave");
        QTest::newRow("both lines") << QVariant(QStringLiteral("12 Rizal Ave")) << QVariant(QStringLiteral("4100")) << QStringLiteral("12 Rizal Ave 4100");
        QTest::newRow("only the second") << QVariant() << QVariant(QStringLiteral("X")) << QStringLiteral(" X");
    }
    void thePatientAddressJoinsItsTwoLines()
    {
        QFETCH(QVariant, address1);
        QFETCH(QVariant, address2);
        QFETCH(QString, printed);
        // The values are bound as parameters, so an invalid QVariant() is written as NULL rather
        // than as the text "null".
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set Address = ?, ZipCode = ? where HospNum = '000123'"), {address1, address2});
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        openLedger([](reporting::frmLedger* w) { w->cmdView->click(); });
        // Position 4 of the statement's values is the joined patient address.
        QCOMPARE(shown[0].values[4], QVariant(printed));
    }

    // With no id number in the banner, the ledger takes the number from the datasheet window's
    // txtId and still finds the patient. Opening it leaves both numbers in SelectedPatient.
    void withoutANumberItReadsTheDatasheetBanner()
    {
        // This is set before the ledger opens, since the number is read when the window opens.
        program::window<datasheet::frmFinal>(*f->program).txtId->setText(QStringLiteral("240101"));
        select(QStringLiteral("000123"), QString(), QStringLiteral("I"));
        openLedger([](reporting::frmLedger* w) { QCOMPARE(w->txtLastName->text(), QStringLiteral("DELA CRUZ")); });
        QCOMPARE(program::state<SelectedPatient>(*f->program).SelectedIdNum, QStringLiteral("240101"));
        QCOMPARE(program::state<SelectedPatient>(*f->program).SelectedHospNum, QStringLiteral("000123"));
    }

    // The patient-code list reacts to the letters O and I: either one picks its entry and moves
    // focus to the id field. Another letter changes neither the entry nor the focus, and Return
    // moves focus on without a choice.
    void thePatientCodeListTakesIAndO()
    {
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        openLedger([](reporting::frmLedger* w) {
            w->cmbPatientCode->setFocus();
            QTest::keyClick(w->cmbPatientCode, Qt::Key_O);
            QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Outpatient"));
            QCOMPARE(w->focusWidget(), w->txtIDNum);
            w->cmbPatientCode->setFocus();
            // The capital I, typed with Shift, selects "Inpatient". Compare
            // onlyACapitalIMeansAnInPatient, where a banner kind of "i" is not taken as an
            // in-patient.
            QTest::keyClick(w->cmbPatientCode, Qt::Key_I, Qt::ShiftModifier);
            QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
            QCOMPARE(w->focusWidget(), w->txtIDNum);
            w->cmbPatientCode->setFocus();
            QTest::keyClick(w->cmbPatientCode, Qt::Key_X);
            QCOMPARE(w->cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
            QCOMPARE(w->focusWidget(), w->cmbPatientCode);
            QTest::keyClick(w->cmbPatientCode, Qt::Key_Return);
            QCOMPARE(w->focusWidget(), w->txtIDNum);
            w->cmdClose->click();
        });
        // Close prints nothing and unloads the window.
        QVERIFY(shown.isEmpty());
        QVERIFY(!program::isLoaded<reporting::frmLedger>(*f->program));
    }

    // optMode[2] goes through the date-range window. It opens from the ledger's View while the
    // ledger is still loaded, and prints PatientChemoLedger.rpt for the hospital number over the
    // chosen period.
    void theDateRangeOptionPrintsThePatientsChemoLedger()
    {
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        QString caption;
        // Registered before openLedger, because the range window opens inside the ledger's View
        // click. The caption is copied out, since neither window exists once the test checks it.
        f->host.onceModal<reporting::frmReportRange>([&](reporting::frmReportRange* range) {
            caption = range->windowTitle();
            const reporting::ReportRangeProperties& p = reporting::frmReportRange::properties(*f->program);
            // The properties the ledger hands the range window: report "D", the patient's hospital
            // number (not the admission number) and report type 7.
            QCOMPARE(p.WhatReport, QStringLiteral("D"));
            QCOMPARE(p.WhatIDnum, QStringLiteral("000123"));
            QCOMPARE(int(p.ReportType), 7);
            QVERIFY(program::isLoaded<reporting::frmLedger>(*f->program));
            // A start date of 06/01/2023 takes in all three charges of 06/17 and 06/18, so the
            // period total is 18,300.
            range->dtpStartDate->setDate(QDate(2023, 6, 1));
            range->cmdView->click();
        });
        openLedger([](reporting::frmLedger* w) {
            w->optMode[2]->setChecked(true);
            w->cmdView->click();
        });
        QCOMPARE(caption, QStringLiteral("Velmor Patient Ledger"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, QStringLiteral("PatientChemoLedger.rpt"));
        QCOMPARE(shown[0].caption, QStringLiteral("Velmor Patient Ledger"));
        QCOMPARE(shown[0].values.value(2), QVariant(QStringLiteral("000123")));
        QVERIFY(shown[0].text.contains(QStringLiteral("DELA CRUZ, MARIA SANTOS Adm./Reg. No. 240101")));
        QVERIFY(shown[0].text.contains(QStringLiteral("Total for the period |  | 18,300.00")));
        // After the chemo ledger prints, both the ledger and the range window are unloaded.
        QVERIFY(!program::isLoaded<reporting::frmLedger>(*f->program));
        QVERIFY(!program::isLoaded<reporting::frmReportRange>(*f->program));
    }

    // Admission 999999 does not exist, so the ledger opens with empty patient fields and no
    // message. Only View reports the missing patient, and the window stays open.
    void aPatientNotFoundHasNoLedgerToPrint()
    {
        select(QStringLiteral("000123"), QStringLiteral("999999"), QStringLiteral("I"));
        openLedger([&](reporting::frmLedger* w) {
            QVERIFY(w->txtLastName->text().isEmpty());
            QVERIFY(w->txtHospNum->text().isEmpty());
            QVERIFY(f->box.shown.isEmpty());
            // The expected text is registered before the click, because the message box is shown
            // while the click runs.
            f->box.expect(QStringLiteral("The patient was not found. There is no ledger to print."));
            w->cmdView->click();
            QCOMPARE(f->box.lastText(), QStringLiteral("The patient was not found. There is no ledger to print."));
            QVERIFY(w->isVisible());
            w->cmdClose->click();
        });
        QVERIFY(shown.isEmpty());
        // No admission time is stored when nothing was found.
        QCOMPARE(reporting::state(*f->program).LedgerAdmTime, QString());
    }

    void onlyACapitalIMeansAnInPatient()
    {
        // A lower-case "i" is not an in-patient: the number goes to the out-patient look-up,
        // which has no registration 240101.
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("i"));
        // The look-up offers its pick list of registrations, which the user closes.
        f->host.expectUnscripted(QStringLiteral("frmRegisteredOPD"));
        // The patient is not found through the out-patient path, so the name stays empty.
        openLedger([](reporting::frmLedger* w) {
            QVERIFY(w->txtLastName->text().isEmpty());
            w->cmdClose->click();
        });
        QVERIFY(reporting::state(*f->program).LedgerAdmTime.isEmpty());
    }

    // An out-patient registration with a company. The statement then carries the registration
    // number at position 0, the company's name (not its code) at position 1 and "OPD" in the room
    // position.
    void anOutPatientsLedgerCarriesTheCompany()
    {
        seedPatient(f->db(), QStringLiteral("001011"), QStringLiteral("SANTOS"), QStringLiteral("ELENA"), QStringLiteral("GARCIA"),
                    QStringLiteral("3 Sampaguita Road"));
        seedCompany(f->db(), QStringLiteral("HARBOR"), QStringLiteral("Harbor Shipping Lines Inc."));
        seedRegistration(f->db(), QStringLiteral("OC24-0001"), QStringLiteral("001011"), QStringLiteral("O"), QStringLiteral("HARBOR"),
                         QDateTime(QDate(2023, 6, 20), QTime(9, 10)));
        select(QStringLiteral("001011"), QStringLiteral("OC24-0001"), QStringLiteral("O"));
        openLedger([](reporting::frmLedger* w) {
            QCOMPARE(w->txtLastName->text(), QStringLiteral("SANTOS"));
            w->cmdView->click();
        });
        QCOMPARE(shown[0].values[0], QVariant(QStringLiteral("OC24-0001")));
        QCOMPARE(shown[0].values[1], QVariant(QStringLiteral("Harbor Shipping Lines Inc.")));
        QCOMPARE(shown[0].values[9], QVariant(QStringLiteral("OPD")));
    }

    // With an empty hospital number the entry shows one information box titled "Message" and opens
    // no ledger.
    void theMenuEntryNeedsAPatientAndIgnoresErrors()
    {
        select(QString(), QStringLiteral("240101"), QStringLiteral("I"));
        f->box.expect(QStringLiteral("Please Select a Patient to Edit Registration!"));
        main->mnuLedger->trigger();
        QCOMPARE(f->box.shown.size(), 1);
        QCOMPARE(f->box.shown[0].text, QStringLiteral("Please Select a Patient to Edit Registration!"));
        QCOMPARE(f->box.shown[0].title, QStringLiteral("Message"));
        QCOMPARE(f->box.shown[0].icon, ui::Icon::Information);
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmLedger")));

        // A look-up that fails: no window and no message.
        f->box.clear();
        // With the patient-search component reset, the look-up fails. The entry then opens no
        // window and shows no message, even though the banner holds a valid patient.
        program::components(*f->program).patientSearch.reset();
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        main->mnuLedger->trigger();
        QVERIFY(f->box.shown.isEmpty());
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmLedger")));
        QVERIFY(!program::isLoaded<reporting::frmLedger>(*f->program));
    }

    // The datasheet button prints directly, with no ledger window. The id number " 240101 "
    // reaches DataSheet.rpt trimmed to "240101", followed by the hospital's name and address.
    void theDatasheetButtonPrintsTheDataSheet()
    {
        select(QStringLiteral("000123"), QStringLiteral(" 240101 "), QStringLiteral("I"));
        main->cmdDatasheet->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Print DataSheet"));
        QCOMPARE(shown[0].file, QStringLiteral("DataSheet.rpt"));
        QCOMPARE(shown[0].values, (QVariantList{QStringLiteral("240101"), QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street")}));
        QVERIFY(shown[0].text.contains(QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Hospital No.: | 000123")));
        QVERIFY(shown[0].text.contains(QStringLiteral("Total charges | 18,300.00")));
        // No report is left current after the datasheet prints.
        QVERIFY(!reporting::CurrentReport(*f->program));
    }

    // Both entries show the banner's patient: the hidden one (the tool bar's LEDGER) as the File
    // menu's does, although the selection holds another patient (the cash list's double-click
    // writes it).
    void bothEntriesShowTheBannersPatient_data()
    {
        // A single bool chooses the entry: false goes through the File menu's modal path, true
        // calls the hidden entry's slot directly.
        QTest::addColumn<bool>("hidden");
        QTest::newRow("the File menu's Patient's Ledger") << false;
        QTest::newRow("the hidden entry") << true;
    }
    void bothEntriesShowTheBannersPatient()
    {
        QFETCH(bool, hidden);
        // A second real patient, so that the selection can hold another patient who exists.
        seedPatient(f->db(), QStringLiteral("000456"), QStringLiteral("O'BRIEN"), QStringLiteral("JOHN"), QString());
        seedAdmission(f->db(), QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 6, 18), QTime(10, 0)));
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        // The selection is overwritten after select(), so it now differs from the banner. Both
        // entries must still open the banner's patient, and doing so writes 240101 / 000123 back
        // into the selection.
        SelectedPatient& selected = program::state<SelectedPatient>(*f->program);
        selected.SelectedIdNum = QStringLiteral("240102");
        selected.SelectedHospNum = QStringLiteral("000456");
        QString idNum, lastName;
        const auto read = [&](reporting::frmLedger* w) {
            idNum = w->txtIDNum->text();
            lastName = w->txtLastName->text();
        };
        // The hidden entry opens the ledger modeless. The slot returns with the window still open,
        // so it is read from the program's loaded window rather than through a modal handler.
        if (hidden) {
            main->mnuMLedger_Click();
            read(&program::window<reporting::frmLedger>(*f->program));
        } else {
            openLedger(read);
        }
        QCOMPARE(idNum, QStringLiteral("240101"));
        QCOMPARE(lastName, QStringLiteral("DELA CRUZ"));
        QCOMPARE(selected.SelectedIdNum, QStringLiteral("240101"));
        QCOMPARE(selected.SelectedHospNum, QStringLiteral("000123"));
    }

    void theHiddenEntryOpensItModeless()
    {
        select(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("I"));
        // The selection is set to match the banner, so the only thing under test is how the window
        // is shown.
        program::state<SelectedPatient>(*f->program).SelectedIdNum = QStringLiteral("240101");
        main->mnuMLedger_Click();
        QVERIFY(f->host.modelessShown.contains(QStringLiteral("frmLedger")));
        QCOMPARE(program::window<reporting::frmLedger>(*f->program).txtIDNum->text(), QStringLiteral("240101"));
    }
};

QTEST_MAIN(TestLedger)
#include "tst_ledger.moc"
