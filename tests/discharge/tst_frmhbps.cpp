// The discharge order window: its load (notice, saved order, lock, report values), the date
// checks of its buttons, Save with the second sign-in, Final Printing, the close button, the
// time boxes' keys, the upper-casing of its texts and the discharge-order report.
#include "discharge/DischargeOrderReport.h"
#include "discharge/rules/DischargeOrder.h"
#include <QApplication>
#include <QClipboard>
#include "discharge/frmHBPS.h"
#include "datasheet/chart/ChartState.h"
#include "platform/db/Recordset.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/Controls.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

using namespace testing;
using discharge::frmHBPS;

namespace {

// The frozen server clock. New boxes read "03/04/2026" and "02:05 PM" from it, with the seconds
// dropped in the short time format. Save sends the full 14:05:09 as its fourth value.
const QDateTime kHbpsNow(QDate(2026, 3, 4), QTime(14, 5, 9));
// Admission date-time for both seeded patients. It shows as "08:30 AM" in the in-patient report
// values and as "03/01/2026 08:30:00 AM" in the out-patient chart values.
const QDateTime kHbpsAdmitted(QDate(2026, 3, 1), QTime(8, 30));

} // namespace

// Each slot gets a fresh Fixture from init, seeded with one in-patient admission and one
// out-patient registration. cleanup checks the fixture's scripted doubles and then drops it, so no
// rows, server calls, message-box scripts or program state carry from one slot to the next.
class TestFrmHBPS : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // Chart row for admission 240101 in room 301. Its id matches the tbPatient and
    // tbPatientHistory rows seeded in init, which supply the attending doctor and the diagnosis
    // that the load expects in the report values.
    discharge::ChartPatient inPatient() const
    {
        discharge::ChartPatient c;
        c.txtId = QStringLiteral("240101");
        c.txtPno = QStringLiteral("000123");
        c.txtPatient = QStringLiteral("DELA CRUZ, MARIA SANTOS");
        c.txtStatus = QStringLiteral("MARRIED");
        c.txtRoom = QStringLiteral("301");
        return c;
    }
    // Chart row for registration OC24-0001 with room "OPD". Its hospital number 000456 is the
    // master row seeded with a padded middle name, so the load's expected "REYES" shows the
    // trimming.
    discharge::ChartPatient outPatient() const
    {
        discharge::ChartPatient c;
        c.txtId = QStringLiteral("OC24-0001");
        c.txtPno = QStringLiteral("000456");
        c.txtPatient = QStringLiteral("O'BRIEN, JOHN");
        c.txtStatus = QStringLiteral("SINGLE");
        c.txtRoom = QStringLiteral("OPD");
        return c;
    }
    // Inserts one discharge-notice row for the id with four default columns. Each extra key is
    // laid over the defaults, so a caller can add columns or replace a default.
    void notice(const QString& id, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("IdNum"), id},
                        {QStringLiteral("noticedate"), QStringLiteral("2026-03-03 16:45:00.000")},
                        {QStringLiteral("billupto"), QStringLiteral("2026-03-03 00:00:00.000")},
                        {QStringLiteral("DischargeNurse"), QStringLiteral("CORTEZ, ANNA")}};
        // Later keys replace earlier ones, so an extra "noticedate" or "billupto" replaces the
        // default rather than duplicating it.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        insertRow(f->db(), QStringLiteral("HEMODIALYSIS..tbDorvanDischargeNotice"), row);
    }
    // A saved order over the notice.
    void saved(const QString& id, const QString& status, const QVariant& procedures, const QVariant& operation)
    {
        // These values are what load expects back on a saved order. The order time 17:20:30 should
        // show with its seconds as "05:20:30 PM", and the operation date/time and procedures come
        // from the caller per data row.
        notice(id, {{QStringLiteral("OrderedDate"), QStringLiteral("2026-03-03 17:20:30.000")},
                    {QStringLiteral("OperationDate"), operation},
                    {QStringLiteral("MedicalFees"), QStringLiteral("DR. LIM 5,000")},
                    {QStringLiteral("remarks"), QStringLiteral("HOME MEDS GIVEN")},
                    {QStringLiteral("FinalDiagnosis"), QStringLiteral("CA BREAST")},
                    {QStringLiteral("Procedures"), procedures},
                    {QStringLiteral("Recordstatus"), status},
                    {QStringLiteral("SentBy"), QStringLiteral("V001")},
                    {QStringLiteral("SentDate"), QStringLiteral("2026-03-03 17:21:00.000")}});
    }
    // The window is built over the fixture's program and the chart row and is owned by the caller.
    // It is destroyed at the end of the slot or loop body that opened it.
    std::unique_ptr<frmHBPS> open(const discharge::ChartPatient& chart)
    {
        return std::make_unique<frmHBPS>(*f->program, chart);
    }
    // Keeps only calls whose name ends with the send-notice procedure, compared
    // case-insensitively, so a database-qualified name still matches. Tests use the count of these
    // calls to tell whether Save or Final Printing reached the server.
    QList<hospitaldb::EmbeddedServer::Call> sends() const
    {
        QList<hospitaldb::EmbeddedServer::Call> out;
        for (const auto& c : f->server().calls())
            if (c.name.endsWith(QLatin1String("spDorvan_SendDcrNotice"), Qt::CaseInsensitive))
                out << c;
        return out;
    }
    // Reads the user-log rows for module 'OC' as "UserID|Remarks", ordered by TransDate. With the
    // clock frozen, two lines can share a time, which is why the two-patient test sorts before
    // comparing.
    QStringList auditLines()
    {
        QStringList lines;
        const db::Recordset rs = f->db().openRecordset(
            QStringLiteral("select UserID, Remarks from CLINICAL_AREA..tbUserLogs where ModuleCode = 'OC' order by TransDate"));
        for (const QVariantList& row : rs.rows())
            lines << row.value(0).toString() + QLatin1Char('|') + row.value(1).toString();
        return lines;
    }

private slots:
    // Builds the fixture, signs in as the nurse and seeds every row the windows read. The freeze
    // and the UserValidation reset come last, so each slot starts from the same clock and with no
    // approved second user.
    void init()
    {
        f = std::make_unique<Fixture>();
        // Later slots expect "TEST01" as the sender, the audit user and the report's nurse
        // formula. That is the employee this sign-in leaves.
        QVERIFY(f->startAsNurse());
        seedPatient(f->db(), QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"));
        // The trailing spaces in the out-patient's middle name are deliberate: load expects
        // "REYES", so the value must be trimmed on the way in.
        seedPatient(f->db(), QStringLiteral("000456"), QStringLiteral("O'BRIEN"), QStringLiteral("JOHN"), QStringLiteral("REYES  "));
        // Sex and civil-status codes. The load expects the in-patient's sex as the word "Female"
        // but the out-patient's as the raw "M", so only one path maps the code to a word.
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set Sex = 'M', CivilStatus = '1' where HospNum = '000456'"));
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set Sex = 'F', CivilStatus = '2' where HospNum = '000123'"));
        seedRoom(f->db(), QStringLiteral("301"), QStringLiteral("B"), QStringLiteral("ONC"), 2500);
        // Ties admission 240101 to hospital number 000123 in room 301. The room's station "ONC" is
        // what the report test's nurse-station row describes.
        seedAdmission(f->db(), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"), kHbpsAdmitted);
        seedRegistration(f->db(), QStringLiteral("OC24-0001"), QStringLiteral("000456"), QStringLiteral("O"), QStringLiteral("000456"),
                         kHbpsAdmitted);
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{QStringLiteral("DoctorID"), QStringLiteral("D001")}, {QStringLiteral("LastName"), QStringLiteral("LIM")},
                   {QStringLiteral("FirstName"), QStringLiteral("ROSA")}});
        // Makes D001 the attending doctor of 240101. The in-patient report value "Doctor1" is
        // expected as that doctor's first name then last name.
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr = 'D001' where IdNum = '240101'"));
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("FinalDiagnosis"), QStringLiteral("CA BREAST")},
                   {QStringLiteral("Procedures"), QStringLiteral("CHEMO PORT")}});
        // The fixed server time makes every date and time comparison below repeatable.
        f->server().freezeAt(kHbpsNow);
        // Clears any approved second user left in program state. finalPrinting and closeButton set
        // ValidatedUserId themselves to show it does not become the sender or the audit user.
        program::state<UserValidation>(*f->program) = UserValidation();
    }
    void cleanup()
    {
        // Verifying here fails the slot if a scripted message was expected but never shown. The
        // null check guards a fixture that was never made.
        if (f)
            f->verifyDoubles();
        f.reset();
    }

    // The load: boxes, option, buttons and the report values, by what the admission has.
    void load_data()
    {
        QTest::addColumn<QString>("patient");      // "in" or "out"
        QTest::addColumn<QString>("status");       // "-": no notice; "": notice only; else a saved order's status
        QTest::addColumn<QVariant>("procedures");
        QTest::addColumn<QVariant>("operation");
        // Whether the "Yes" option (index 0) should be checked. The rows show "CHEMO PORT" giving
        // Yes and both "none " and "" giving No.
        QTest::addColumn<bool>("withOperation");
        // Whether Save and Final Printing are expected disabled. Only the capital "F" row sets it.
        QTest::addColumn<bool>("locked");
        // Operation date-time for the saved rows. It should load as "03/02/2026" and "09:15:00
        // AM".
        const QVariant op(QStringLiteral("2026-03-02 09:15:00.000"));
        QTest::newRow("no notice") << "in" << "-" << QVariant() << QVariant() << false << false;
        QTest::newRow("in-patient notice") << "in" << "" << QVariant() << QVariant() << false << false;
        QTest::newRow("out-patient notice") << "out" << "" << QVariant() << QVariant() << false << false;
        QTest::newRow("saved S") << "in" << "S" << QVariant("CHEMO PORT") << op << true << false;
        QTest::newRow("saved F locks") << "in" << "F" << QVariant("CHEMO PORT") << op << true << true;
        // A lower-case "f" does not lock, so the lock test is expected to compare the status
        // case-sensitively. The procedures "none " still read as no operation.
        QTest::newRow("saved f does not lock") << "in" << "f" << QVariant("none ") << op << false << false;
        QTest::newRow("saved P does not lock") << "in" << "P" << QVariant("") << op << false << false;
        // With a null operation date, the operation boxes fall back to the server date and short
        // time while the other saved values still load.
        QTest::newRow("null operation date") << "in" << "S" << QVariant("CHEMO PORT") << QVariant() << true << false;
    }
    void load()
    {
        QFETCH(QString, patient);
        QFETCH(QString, status);
        QFETCH(QVariant, procedures);
        QFETCH(QVariant, operation);
        QFETCH(bool, withOperation);
        QFETCH(bool, locked);
        // The patient column picks which seeded chart row the window opens over.
        const discharge::ChartPatient chart = patient == QLatin1String("in") ? inPatient() : outPatient();
        auto& rv = program::state<discharge::DischargeOrderReportValues>(*f->program);
        // A sentinel. The compare after the load proves the load never writes "Operation",
        // whatever the row.
        rv.set(QStringLiteral("Operation"), QStringLiteral("EARLIER"));
        // "" inserts a notice only, "-" inserts nothing, and any other status inserts a saved
        // order with that status.
        if (status == QLatin1String(""))
            notice(chart.txtId);
        else if (status != QLatin1String("-"))
            saved(chart.txtId, status, procedures, operation);
        auto w = open(chart);

        // Without a saved order, every date box takes the server date and both time boxes take the
        // short server time.
        if (status.isEmpty() || status == QLatin1String("-")) {
            // Server date and time everywhere; "No" with the operation boxes enabled.
            QCOMPARE(w->dtpOrder->Text(), QStringLiteral("03/04/2026"));
            QCOMPARE(w->dtpBill->Text(), QStringLiteral("03/04/2026"));
            QCOMPARE(w->dtpOperation->Text(), QStringLiteral("03/04/2026"));
            // The short format drops seconds ("02:05 PM"), while a loaded saved time keeps them
            // ("05:20:30 PM") further down.
            QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("02:05 PM"));
            QCOMPARE(w->dtpOperTime->text(), QStringLiteral("02:05 PM"));
            QVERIFY(w->optWithOperation[1]->isChecked());
            QVERIFY(w->dtpOperation->isEnabled());
            QVERIFY(w->dtpOperTime->isEnabled());
            // The operation text stays disabled and greyed with E0E0E0 while "No" is checked, even
            // though the operation date and time are enabled here.
            QVERIFY(!w->txtOperation->isEnabled());
            QVERIFY(w->txtOperation->styleSheet().contains(QLatin1String("E0E0E0")));
        } else {
            QCOMPARE(w->dtpOrder->Text(), QStringLiteral("03/03/2026"));
            QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("05:20:30 PM"));
            QCOMPARE(w->dtpBill->Text(), QStringLiteral("03/03/2026"));
            // A null stored operation date falls back to the server date, and its time to the
            // short server time.
            QCOMPARE(w->dtpOperation->Text(), operation.isNull() ? QStringLiteral("03/04/2026") : QStringLiteral("03/02/2026"));
            QCOMPARE(w->dtpOperTime->text(), operation.isNull() ? QStringLiteral("02:05 PM") : QStringLiteral("09:15:00 AM"));
            QCOMPARE(w->txtMedicalFees->text(), QStringLiteral("DR. LIM 5,000"));
            QCOMPARE(w->txtRemarks->text(), QStringLiteral("HOME MEDS GIVEN"));
            QCOMPARE(w->txtMedDiagnosis->text(), QStringLiteral("CA BREAST"));
            // Index 0 is "Yes". The date box and text box are expected enabled exactly when it is
            // checked.
            QCOMPARE(w->optWithOperation[0]->isChecked(), withOperation);
            QCOMPARE(w->dtpOperation->isEnabled(), withOperation);
            QCOMPARE(w->txtOperation->isEnabled(), withOperation);
            // The procedures text is shown as stored, trailing space of "none " included.
            QCOMPARE(w->txtOperation->text(), procedures.toString());
        }
        // Command1 indices as the slots use them: 0 is Save, 1 is Final Printing and 2 is the
        // close button, which stays enabled even on a locked order.
        QCOMPARE(w->Command1[0]->isEnabled(), !locked);
        QCOMPARE(w->Command1[1]->isEnabled(), !locked);
        QVERIFY(w->Command1[2]->isEnabled());
        // Final Printing's top edge is at or past the window height, so it lies outside the
        // visible client area.
        QVERIFY(w->Command1[1]->geometry().top() >= w->height());   // Final Printing lies below the client area

        // Report values: only a notice loads the patient; "Operation" is never set by the load.
        QCOMPARE(rv.value(QStringLiteral("Operation")), QStringLiteral("EARLIER"));
        // With no notice at all, the patient values stay empty.
        if (status == QLatin1String("-")) {
            QVERIFY(rv.value(QStringLiteral("Lastname")).isEmpty());
        } else if (patient == QLatin1String("in")) {
            QCOMPARE(rv.value(QStringLiteral("Lastname")), QStringLiteral("DELA CRUZ"));
            QCOMPARE(rv.value(QStringLiteral("Sex")), QStringLiteral("Female"));
            QCOMPARE(rv.value(QStringLiteral("RoomNum")), QStringLiteral("301"));
            QCOMPARE(rv.value(QStringLiteral("Idnum")), QStringLiteral("240101"));
            // Bill-up-to and notice time come from the notice row's billupto and noticedate (16:45
            // as "04:45 PM"). The discharge date is the server date.
            QCOMPARE(rv.value(QStringLiteral("Billupto")), QStringLiteral("03/03/2026"));
            QCOMPARE(rv.value(QStringLiteral("NoticeTime")), QStringLiteral("04:45 PM"));
            QCOMPARE(rv.value(QStringLiteral("AdmissionTime")), QStringLiteral("08:30 AM"));
            QCOMPARE(rv.value(QStringLiteral("DischargeDate")), QStringLiteral("03/04/2026"));
            QCOMPARE(rv.value(QStringLiteral("Doctor1")), QStringLiteral("ROSA LIM"));
            QCOMPARE(rv.value(QStringLiteral("Diagnosis")), QStringLiteral("CA BREAST"));
        } else {
            QCOMPARE(rv.value(QStringLiteral("Lastname")), QStringLiteral("O'BRIEN"));
            QCOMPARE(rv.value(QStringLiteral("Middlename")), QStringLiteral("REYES"));
            QCOMPARE(rv.value(QStringLiteral("Sex")), QStringLiteral("M"));
            QCOMPARE(rv.value(QStringLiteral("Status")), QStringLiteral("SINGLE"));
            // For an out-patient, Idnum stays empty. The load also writes room class "A" into
            // SelectedPatient and the room and admission date-time into ChartValues, leaving its
            // discharge date empty.
            QVERIFY(rv.value(QStringLiteral("Idnum")).isEmpty());
            QCOMPARE(program::state<SelectedPatient>(*f->program).RoomClassID, QStringLiteral("A"));
            const auto& chartValues = program::state<program::ChartValues>(*f->program);
            QCOMPARE(chartValues.RoomID, QStringLiteral("OPD"));
            QCOMPARE(chartValues.AdmissionDate, QStringLiteral("03/01/2026 08:30:00 AM"));
            QVERIFY(chartValues.DischargeDate.isEmpty());
        }
    }

    // The buttons' date check: the order date, then the operation date, then the bill date.
    void buttonDates_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("bill");
        // Only the first failing box's message is expected. The data rows show the order is
        // checked before the operation, and the operation before the bill.
        QTest::addColumn<QString>("message");   // "" passes the check
        const QString empty = QString();
        QTest::newRow("all valid") << "03/04/2026" << "03/02/2026" << "03/04/2026" << empty;
        // An empty order date is not an error, so the check moves on to the operation date.
        QTest::newRow("empty order, valid operation") << "" << "03/02/2026" << "03/04/2026" << empty;
        QTest::newRow("order invalid") << "13/45/2023" << "03/02/2026" << "03/04/2026"
                                       << "Invalid ORDER DATE -> 13/45/2023 e.g (01/18/2002)";
        // A partly typed date is reported as the masked text with its placeholders, e.g. "03/0"
        // becomes "03/0_/____".
        QTest::newRow("order partly typed") << "03/0" << "03/02/2026" << "03/04/2026"
                                            << "Invalid ORDER DATE -> 03/0_/____ e.g (01/18/2002)";
        // The operation message has no " -> " between its caption and the date. It is compared
        // verbatim.
        QTest::newRow("operation invalid") << "03/04/2026" << "02/30/2026" << "03/04/2026"
                                           << "Invalid OPERATION DATE02/30/2026 e.g (01/18/2002)";
        QTest::newRow("operation invalid, order empty") << "" << "02/30/2026" << "03/04/2026"
                                                        << "Invalid OPERATION DATE02/30/2026 e.g (01/18/2002)";
        QTest::newRow("both empty") << "" << "" << "03/04/2026" << empty;
        // The bill date is reached only because the order is valid and the operation is empty.
        QTest::newRow("bill partly typed") << "03/04/2026" << "" << "03/1" << "Invalid BILL UP TO DATE -> 03/1_/____ e.g (01/18/2002)";
    }
    void buttonDates()
    {
        QFETCH(QString, order);
        QFETCH(QString, operation);
        QFETCH(QString, bill);
        QFETCH(QString, message);
        // The second user is scripted once for all three buttons, so a Save that passes the dates
        // can complete its sign-in.
        f->scriptSecondUser();
        // Each button runs on a fresh window with the same boxes. Every button is expected to
        // apply the same date check before doing its own work.
        for (int button = 0; button < 3; ++button) {
            // Calls and shown messages are cleared per button, so the counts below belong to this
            // button only.
            f->server().clearCalls();
            f->box.clear();
            auto w = open(inPatient());
            w->dtpOrder->setText(order);
            w->dtpOperation->setText(operation);
            w->dtpBill->setText(bill);
            // The close button asks for confirmation only once the dates pass, and OK is scripted
            // so the window unloads.
            if (message.isEmpty() && button == 2)
                f->box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
            if (!message.isEmpty())
                f->box.expect(message);
            w->Command1_Click(button);
            const bool sent = !sends().isEmpty();
            if (!message.isEmpty()) {
                QCOMPARE(f->box.shown.size(), 1);
                QCOMPARE(f->box.shown.first().title, QStringLiteral("Notification"));
                QVERIFY(!sent);
                QVERIFY(!w->unloaded());
            } else {
                // On a pass, Save and Final Printing both send one notice, while the close button
                // sends nothing but still unloads.
                QCOMPARE(sent, button != 2);
                QVERIFY(w->unloaded());
            }
            // Checking per button pins an unconsumed expected message to the button that should
            // have shown it.
            f->verifyDoubles();
        }
    }

    // Save: the twelve values in order, apostrophes unchanged; empty date boxes send empty
    // date-times each on its own; the audit line names the second user.
    void saveSendsTheOrder()
    {
        auto w = open(inPatient());
        w->dtpOrder->setText(QStringLiteral("03/04/2026"));
        // A lower-case "pm" is accepted. With the date it becomes 22:30 on 03/04/2026, the fifth
        // value sent.
        w->dtpOrderTime->setText(QStringLiteral("10:30 pm"));
        // The operation date box is emptied, so the seventh value sent is a null QVariant rather
        // than a date-time.
        w->dtpOperation->setText(QString());   // emptied: sends no operation date-time
        w->dtpBill->setText(QStringLiteral("03/03/2026"));
        w->txtMedDiagnosis->setText(QStringLiteral("PATIENT'S CA"));
        w->txtOperation->setText(QStringLiteral("O'NEIL PORT"));
        w->txtMedicalFees->setText(QStringLiteral("DR. O'HARA 5,000"));
        w->txtRemarks->setText(QStringLiteral("IT'S DONE"));
        f->scriptSecondUser();
        w->Command1_Click(0);
        QVERIFY(w->unloaded());
        const auto calls = sends();
        QCOMPARE(calls.size(), 1);
        // The twelve values, in order: id, patient name, approving user, server now, order
        // date-time, bill date at midnight, operation date-time, diagnosis, operation, fees,
        // remarks and status "S". Apostrophes pass through unchanged.
        QCOMPARE(calls.first().args,
                 (QVariantList{"240101", "DELA CRUZ, MARIA SANTOS", "V001", QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)),
                               QDateTime(QDate(2026, 3, 4), QTime(22, 30)), QDateTime(QDate(2026, 3, 3), QTime(0, 0)), QVariant(),
                               "PATIENT'S CA", "O'NEIL PORT", "DR. O'HARA 5,000", "IT'S DONE", "S"}));
        // No notice was seeded in this slot, so the row read here is the one the send procedure
        // wrote.
        const db::Recordset row = f->db().openRecordset(QStringLiteral(
            "select FinalDiagnosis, MedicalFees, OrderedDate, OperationDate, Recordstatus, SentBy from HEMODIALYSIS..tbDorvanDischargeNotice"
            " where IdNum = '240101'"));
        QCOMPARE(row.text(QStringLiteral("FinalDiagnosis")), QStringLiteral("PATIENT'S CA"));
        QCOMPARE(row.text(QStringLiteral("MedicalFees")), QStringLiteral("DR. O'HARA 5,000"));
        QCOMPARE(row.dateTime(QStringLiteral("OrderedDate")), QDateTime(QDate(2026, 3, 4), QTime(22, 30)));
        QVERIFY(row.dateTime(QStringLiteral("OperationDate")).isNull());
        QCOMPARE(row.text(QStringLiteral("Recordstatus")), QStringLiteral("S"));
        // The audit line names V001, the colleague who signed in, not the signed-in nurse.
        QCOMPARE(auditLines(), QStringList{QStringLiteral("V001|Save and Send Discharge Order (HBPS) :240101")});
        // The order now loads back into a new window.
        auto again = open(inPatient());
        QCOMPARE(again->txtOperation->text(), QStringLiteral("O'NEIL PORT"));
        QVERIFY(again->optWithOperation[0]->isChecked());
    }

    // Save checks the time boxes before a colleague is asked to sign in: a time that is none
    // (sent with its date) is refused with a message naming the box, nothing is sent, and the
    // focus goes to the box. A time whose date box is empty is not sent, so not checked.
    void saveChecksTheTimesBeforeTheSignIn_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("operationTime");
        QTest::addColumn<QString>("message");   // "" is saved
        QTest::newRow("impossible order time") << "03/04/2026" << "99:99 PM" << "03/02/2026" << "10:00 AM"
                                               << "Invalid ORDERED TIME -> 99:99 PM e.g (10:30 AM)";
        // The time messages show the text as typed, "10:3" here, without the placeholder
        // characters the date messages carry.
        QTest::newRow("half-typed order time") << "03/04/2026" << "10:3" << "" << "" << "Invalid ORDERED TIME -> 10:3 e.g (10:30 AM)";
        QTest::newRow("impossible operation time") << "03/04/2026" << "10:30 PM" << "03/02/2026" << "25:00"
                                                   << "Invalid OPERATION TIME -> 25:00 e.g (10:30 AM)";
        QTest::newRow("AM and PM both") << "03/04/2026" << "10:30 AM PM" << "" << "" << "Invalid ORDERED TIME -> 10:30 AM PM e.g (10:30 AM)";
        // The order date is empty, so its time is not sent and not checked, and the save goes
        // ahead.
        QTest::newRow("a time without its date is not sent") << "" << "99:99 PM" << "" << "" << "";
        // 24-hour time with seconds and a lower-case "am" are both accepted.
        QTest::newRow("24-hour with seconds") << "03/04/2026" << "22:30:15" << "03/02/2026" << "09:05 am" << "";
    }
    void saveChecksTheTimesBeforeTheSignIn()
    {
        QFETCH(QString, order);
        QFETCH(QString, orderTime);
        QFETCH(QString, operation);
        QFETCH(QString, operationTime);
        QFETCH(QString, message);
        f->scriptSecondUser();
        auto w = open(inPatient());
        // The window is shown so that focusWidget can report where the refusal put the focus.
        w->show();
        w->dtpOrder->setText(order);
        w->dtpOrderTime->setText(orderTime);
        w->dtpOperation->setText(operation);
        w->dtpOperTime->setText(operationTime);
        w->dtpBill->setText(QStringLiteral("03/03/2026"));
        if (!message.isEmpty())
            f->box.expect(message);
        w->Command1_Click(0);
        QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The sign-in window is expected only when no time message was shown, which proves the
        // times are checked before the colleague is asked.
        QCOMPARE(f->host.modalShown.contains(QStringLiteral("frmUserValidation")), message.isEmpty());
        QCOMPARE(sends().size(), message.isEmpty() ? 1 : 0);
        QCOMPARE(w->unloaded(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(f->box.shown.first().title, QStringLiteral("Notification"));
            // The focus goes to the box the message names: the operation time for "OPERATION",
            // otherwise the order time.
            QCOMPARE(w->focusWidget(), message.contains(QLatin1String("OPERATION")) ? w->dtpOperTime : w->dtpOrderTime);
        }
        w->hide();
    }

    // A cancelled sign-in sends nothing and writes no audit line; the empty date boxes are left
    // empty and unmasked.
    void saveCancelled()
    {
        auto w = open(inPatient());
        // Both date boxes are emptied before Save. After the cancel they must still be empty and
        // unmasked.
        w->dtpOrder->setText(QString());
        w->dtpBill->setText(QString());
        // The colleague's sign-in is scripted to be cancelled.
        f->scriptCancelledValidation();
        w->Command1_Click(0);
        QVERIFY(sends().isEmpty());
        QVERIFY(auditLines().isEmpty());
        QVERIFY(!w->unloaded());
        QVERIFY(!w->dtpOrder->masked());
        QVERIFY(!w->dtpBill->masked());
        QCOMPARE(w->dtpOrder->Text(), QString());
        // The operation box was left with its loaded date, so it keeps its mask.
        QVERIFY(w->dtpOperation->masked());
    }

    // Final Printing: a bill date is required; no sign-in; the signed-in employee, also after a
    // second sign-in of an earlier save (that approval was spent by its save); values 5 and 7
    // empty; the report values.
    void finalPrinting_data()
    {
        QTest::addColumn<QString>("lastSignIn");
        QTest::addColumn<QString>("user");
        // V001 stands for an approval left by an earlier save. The sender must still be the
        // signed-in TEST01.
        QTest::newRow("after an earlier save's sign-in") << "V001" << "TEST01";
        QTest::newRow("no sign-in this run") << "" << "TEST01";
    }
    void finalPrinting()
    {
        QFETCH(QString, lastSignIn);
        QFETCH(QString, user);
        // Seeds the leftover approval, or none, before the window opens.
        program::state<UserValidation>(*f->program).ValidatedUserId = lastSignIn;
        auto w = open(inPatient());
        w->dtpBill->setText(QString());
        // An empty bill date stops Final Printing with this message, before any send.
        f->box.expect(QStringLiteral("You Must fill up 'Bill Up To' textbox first..."));
        w->Command1_Click(1);
        QVERIFY(sends().isEmpty());
        QVERIFY(!w->unloaded());
        w->dtpBill->setText(QStringLiteral("03/04/2026"));
        w->txtMedicalFees->setText(QStringLiteral("DR. LIM"));
        w->Command1_Click(1);
        // Final Printing never opens the colleague sign-in window.
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmUserValidation")));
        const auto calls = sends();
        QCOMPARE(calls.size(), 1);
        // Value 2 is the sender, expected to be the signed-in employee in both rows.
        QCOMPARE(calls.first().args.value(2).toString(), user);
        // Values 4 and 6 (order and operation date-times) are sent empty by Final Printing. Value
        // 11 is the status "F".
        QCOMPARE(calls.first().args.value(4).toString(), QString());
        QCOMPARE(calls.first().args.value(6).toString(), QString());
        QCOMPARE(calls.first().args.value(11).toString(), QStringLiteral("F"));
        QCOMPARE(auditLines(), QStringList{user + QStringLiteral("|Save and Send Discharge Order (HBPS) :240101")});
        // The patient search shows out-patients at design: the out-patient values, from the
        // registration and the boxes.
        const auto& rv = program::state<discharge::DischargeOrderReportValues>(*f->program);
        // Doctor1 takes the medical-fees box text here, as the out-patient path does in
        // reportValuesAtFinalPrinting.
        QCOMPARE(rv.value(QStringLiteral("Doctor1")), QStringLiteral("DR. LIM"));
        // A locked window next time.
        auto again = open(inPatient());
        QVERIFY(!again->Command1[0]->isEnabled());
    }

    // A Save approved by a colleague, then Final Printing for another patient: the sender, the
    // audit line and the notice list's discharge nurse are the signed-in employee who printed,
    // never the colleague who approved the other patient's save.
    void finalPrintingAfterAnotherPatientsSave()
    {
        // The out-patient's Save goes through the scripted colleague V001, who stays in
        // UserValidation afterwards.
        auto first = open(outPatient());
        first->dtpBill->setText(QStringLiteral("03/03/2026"));
        f->scriptSecondUser();
        first->Command1_Click(0);
        QVERIFY(first->unloaded());
        QCOMPARE(program::state<UserValidation>(*f->program).ValidatedUserId, QStringLiteral("V001"));
        auto w = open(inPatient());
        w->dtpBill->setText(QStringLiteral("03/04/2026"));
        w->Command1_Click(1);
        QVERIFY(w->unloaded());
        // Exactly one sign-in window over both actions, the save's. Final Printing adds none.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmUserValidation")), 1);   // the first save's only
        const auto calls = sends();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.last().args.value(0).toString(), QStringLiteral("240101"));
        QCOMPARE(calls.last().args.value(2).toString(), QStringLiteral("TEST01"));
        // The stored SentBy for the printed patient is the signed-in employee, not the earlier
        // approver.
        QCOMPARE(f->db().openRecordset(QStringLiteral("select SentBy from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = '240101'"))
                     .text(QStringLiteral("SentBy")),
                 QStringLiteral("TEST01"));
        // Both actions log under the same frozen clock, so the lines are sorted before comparing
        // instead of relying on TransDate order.
        QStringList lines = auditLines();
        lines.sort();
        QCOMPARE(lines, (QStringList{QStringLiteral("TEST01|Save and Send Discharge Order (HBPS) :240101"),
                                     QStringLiteral("V001|Save and Send Discharge Order (HBPS) :OC24-0001")}));
    }

    // Final Printing's report values by the patient search's kind; an out-patient without a
    // registration row keeps the earlier names.
    void reportValuesAtFinalPrinting()
    {
        auto& rv = program::state<discharge::DischargeOrderReportValues>(*f->program);
        // Plain box values passed straight to the report routine, without a window.
        discharge::OrderBoxes boxes;
        boxes.dtpBill = QStringLiteral("03/04/2026");
        boxes.dtpOrder = QStringLiteral("03/03/2026");
        boxes.dtpOrderTime = QStringLiteral("05:00 PM");
        boxes.txtMedicalFees = QStringLiteral("DR. LIM 5,000");
        boxes.txtOperation = QStringLiteral("NONE");
        boxes.txtMedDiagnosis = QStringLiteral("CA");
        // Set directly because no window load runs here to fill the session's server time.
        program::session(*f->program).ServerDateTime = kHbpsNow;
        // false takes the in-patient path. "Operation" comes from the patient history ("CHEMO
        // PORT"), not the "NONE" box, and Doctor1 from the attending doctor.
        discharge::Get_DischargeOrderValues(*f->program, inPatient(), boxes, false);
        QCOMPARE(rv.value(QStringLiteral("Operation")), QStringLiteral("CHEMO PORT"));
        QCOMPARE(rv.value(QStringLiteral("Billupto")), QStringLiteral("03/04/2026"));
        QCOMPARE(rv.value(QStringLiteral("Doctor1")), QStringLiteral("ROSA LIM"));
        QCOMPARE(rv.value(QStringLiteral("Sex")), QStringLiteral("Female"));

        // true takes the out-patient path. Names, admission date (date only), status and sex come
        // from the registration and master rows, and Doctor1 from the fees box.
        discharge::Get_DischargeOrderValues(*f->program, outPatient(), boxes, true);
        QCOMPARE(rv.value(QStringLiteral("Lastname")), QStringLiteral("O'BRIEN"));
        QCOMPARE(rv.value(QStringLiteral("AdmissionDate")), QStringLiteral("03/01/2026"));
        QCOMPARE(rv.value(QStringLiteral("Status")), QStringLiteral("SINGLE"));
        QCOMPARE(rv.value(QStringLiteral("Doctor1")), QStringLiteral("DR. LIM 5,000"));
        QCOMPARE(rv.value(QStringLiteral("Sex")), QStringLiteral("M"));

        // A hospital number with no registration row. The out-patient path is expected to leave
        // the names from the previous call in place.
        discharge::ChartPatient unknown = outPatient();
        unknown.txtPno = QStringLiteral("999999");
        discharge::Get_DischargeOrderValues(*f->program, unknown, boxes, true);
        QCOMPARE(rv.value(QStringLiteral("Lastname")), QStringLiteral("O'BRIEN"));
    }

    // The close button: Cancel keeps the window and writes nothing; OK closes it and writes the
    // line with the signed-in employee.
    void closeButton()
    {
        // An approver is preset to show that the close button's audit line still uses the
        // signed-in employee.
        program::state<UserValidation>(*f->program).ValidatedUserId = QStringLiteral("V001");
        auto w = open(inPatient());
        // The two answers are consumed in order: the first click gets Cancel and the second gets
        // OK.
        f->box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        f->box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w->Command1_Click(2);
        // After Cancel the window stays and no audit line is written.
        QVERIFY(!w->unloaded());
        QVERIFY(auditLines().isEmpty());
        w->Command1_Click(2);
        QVERIFY(w->unloaded());
        QCOMPARE(f->box.shown.last().text, QStringLiteral("Are you sure to close this program?"));
        QCOMPARE(f->box.shown.last().icon, ui::Icon::Question);
        // The close writes the same remarks text as Save, under TEST01, and sends nothing.
        QCOMPARE(auditLines(), QStringList{QStringLiteral("TEST01|Save and Send Discharge Order (HBPS) :240101")});
        QVERIFY(sends().isEmpty());
    }

    // Time boxes: "x" and Enter are refused with the clock as the title; "10:30 pm" is taken.
    void timeKeys()
    {
        auto w = open(inPatient());
        // The refusal messages take this time, in short format, as their title.
        program::session(*f->program).ServerDateTime = kHbpsNow;
        w->dtpOrderTime->clear();
        f->box.expect(QStringLiteral("Invalid Time..."));
        f->box.expect(QStringLiteral("Invalid Time..."));
        // "X" and Return on the empty box are each refused with "Invalid Time..." and a critical
        // icon. The box stays empty, so the refused key is not inserted.
        QTest::keyClick(w->dtpOrderTime, Qt::Key_X);
        QTest::keyClick(w->dtpOrderTime, Qt::Key_Return);
        QCOMPARE(f->box.shown.size(), 2);
        QCOMPARE(f->box.shown.first().title, QStringLiteral("02:05 PM"));
        QCOMPARE(f->box.shown.first().icon, ui::Icon::Critical);
        QCOMPARE(w->dtpOrderTime->text(), QString());
        // A time typed in lower case is kept as typed; the time boxes are not upper-cased.
        // Backspace then edits it without a message.
        QTest::keyClicks(w->dtpOrderTime, QStringLiteral("10:30 pm"));
        QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("10:30 pm"));
        QTest::keyClick(w->dtpOrderTime, Qt::Key_Backspace);
        QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("10:30 p"));
        QCOMPARE(f->box.shown.size(), 2);
        // The texts are upper-cased as typed.
        QTest::keyClicks(w->txtRemarks, QStringLiteral("home meds"));
        QCOMPARE(w->txtRemarks->text(), QStringLiteral("HOME MEDS"));
    }

    // Enter in the date boxes: the order date's message with its text, the operation date's
    // bare message; the focus goes back into the box.
    void dateBoxEnter()
    {
        auto w = open(inPatient());
        w->dtpOrder->setText(QString());
        w->dtpOperation->setText(QStringLiteral("02/30/2026"));
        // An empty order date reports its full placeholder mask, "__/__/____".
        f->box.expect(QStringLiteral("Invalid ORDER DATE -> __/__/____ e.g (01/18/2002)"));
        // On Enter the operation date's message is bare, without the date that the buttons'
        // version appends.
        f->box.expect(QStringLiteral("Invalid OPERATION DATE"));
        QTest::keyClick(w->dtpOrder, Qt::Key_Return);
        QTest::keyClick(w->dtpOperation, Qt::Key_Return);
        QCOMPARE(f->box.shown.size(), 2);
    }

    // A wrong date's message shows once, whether Enter or a move to another control finds it: the
    // message box taking the focus from the date box is not the box losing it.
    void dateMessageShownOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("message");
        QTest::newRow("Enter in the order date") << "dtpOrder" << true << "Invalid ORDER DATE -> 13/45/2026 e.g (01/18/2002)";
        QTest::newRow("Enter in the operation date") << "dtpOperation" << true << "Invalid OPERATION DATE";
        QTest::newRow("leaving the order date") << "dtpOrder" << false << "Invalid ORDER DATE -> 13/45/2026 e.g (01/18/2002)";
    }
    void dateMessageShownOnce()
    {
        QFETCH(QString, box);
        QFETCH(bool, enter);
        QFETCH(QString, message);
        auto w = open(inPatient());
        // The date box is found by object name, so the data rows name the control.
        auto* date = w->findChild<QLineEdit*>(box);
        QVERIFY(date);
        date->setText(QStringLiteral("13/45/2026"));
        // The message box takes the focus from the window while it shows, as a shown box does.
        bool tookFocus = false;
        // On the first show only (std::exchange returns the old false), the callback sends the
        // date box a focus-out, as a real message box taking the focus would. A check re-run by
        // that focus-out would show a second message, which the final compare rejects.
        f->box.respond(message, [&](const ScriptedMessageBox::Shown&) {
            if (!std::exchange(tookFocus, true)) {
                // This focus-out carries the active-window reason, while the move to another
                // control below carries the tab reason.
                QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(date, &out);
            }
            return ui::Answer::Ok;
        });
        if (enter) {
            QTest::keyClick(date, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(date, &out);
        }
        // Exactly one message, whichever way the check was reached.
        QCOMPARE(f->box.texts(), QStringList{message});
    }

    // What the user pastes is held to the column; what the program loads is shown whole.
    void textLimits()
    {
        auto w = open(inPatient());
        // A paste one character over kTextLength is refused with a "too long" message, and the
        // empty box stays empty.
        f->box.expectContaining(QStringLiteral("too long"));
        QApplication::clipboard()->setText(QString(frmHBPS::kTextLength + 1, QLatin1Char('A')));
        w->txtRemarks->paste();
        QVERIFY(w->txtRemarks->text().isEmpty());
        QCOMPARE(f->box.shown.size(), 1);
        const QString loaded(frmHBPS::kTextLength + 5, QLatin1Char('B'));
        // setText is the loading path. It reports success and keeps text longer than the column
        // without any message.
        QVERIFY(w->txtRemarks->setText(loaded));
        QCOMPARE(w->txtRemarks->text(), loaded);
        QCOMPARE(f->box.shown.size(), 1);
    }

    // What is pasted into the four text boxes passes the key filter as typed keys do (upper
    // case), and a paste that would make a box longer than its column is refused in words naming
    // the box, however little it is over; the box keeps what it held and takes the focus back.
    void pastedTextKeepsTheBoxRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("held");       // characters the box holds, all selected
        QTest::addColumn<int>("given");      // characters pasted over them
        QTest::addColumn<bool>("refused");
        QTest::newRow("remarks, lower case") << "txtRemarks" << "Remarks" << 0 << 5 << false;
        QTest::newRow("operation, lower case") << "txtOperation" << "Operation Procedure" << 0 << 5 << false;
        QTest::newRow("diagnosis, lower case") << "txtMedDiagnosis" << "Medical Diagnosis" << 0 << 5 << false;
        QTest::newRow("fees, lower case") << "txtMedicalFees" << "Medical Fees" << 0 << 5 << false;
        // With all held text selected, the paste replaces it, so the result is just the pasted
        // length. kTextLength fits, and kTextLength + 1 is refused.
        QTest::newRow("remarks, filled to the column") << "txtRemarks" << "Remarks" << frmHBPS::kTextLength << frmHBPS::kTextLength << false;
        QTest::newRow("remarks, one over over all it held") << "txtRemarks" << "Remarks" << frmHBPS::kTextLength
                                                            << frmHBPS::kTextLength + 1 << true;
        QTest::newRow("fees, one over into an empty box") << "txtMedicalFees" << "Medical Fees" << 0 << frmHBPS::kTextLength + 1 << true;
    }
    void pastedTextKeepsTheBoxRules()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(int, held);
        QFETCH(int, given);
        QFETCH(bool, refused);
        auto w = open(inPatient());
        auto* memo = w->findChild<ui::MemoBox*>(box);
        QVERIFY(memo);
        // The box is filled, focused and fully selected, so the paste replaces rather than
        // appends.
        const QString before(held, QLatin1Char('X'));
        memo->setText(before);
        memo->setFocus();
        memo->selectAll();
        if (refused)
            f->box.respond(QStringLiteral("The text for %1 is too long").arg(caption), [&w](const testing::ScriptedMessageBox::Shown&) {
                w->dtpOperation->setFocus();   // the message takes the focus while it shows
                return ui::Answer::Ok;
            });
        QApplication::clipboard()->setText(QString(given, QLatin1Char('r')));
        memo->paste();
        // Lets pending events run before the text and focus are checked.
        QCoreApplication::processEvents();
        // An accepted paste is upper-cased ("r" to "R"); a refused one leaves the earlier text
        // untouched.
        QCOMPARE(memo->text(), refused ? before : QString(given, QLatin1Char('R')));
        QCOMPARE(f->box.shown.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(memo));
    }

    // Typing stops at the column's length in each of the four text boxes, the letters that the
    // upper-casing key handler inserts in place of the typed ones included.
    void typedTextStopsAtTheLimit_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("end");
        QTest::newRow("remarks, small letters") << "txtRemarks" << "abc" << "XA";
        QTest::newRow("remarks, capitals") << "txtRemarks" << "ABC" << "XA";
        QTest::newRow("medical diagnosis, small letters") << "txtMedDiagnosis" << "abc" << "XA";
        QTest::newRow("operation, small letters") << "txtOperation" << "ab" << "XA";
        QTest::newRow("medical fees, small letters") << "txtMedicalFees" << "ab" << "XA";
    }
    void typedTextStopsAtTheLimit()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, end);
        auto w = open(inPatient());
        auto* memo = w->findChild<ui::MemoBox*>(box);
        QVERIFY(memo);
        // One character below the limit, with the cursor at the end. Typing "abc" lets only "A"
        // in, giving kTextLength characters ending "XA", while "b" and "c" are dropped.
        memo->setText(QString(frmHBPS::kTextLength - 1, QLatin1Char('X')));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, typed);
        QCOMPARE(memo->text().size(), frmHBPS::kTextLength);
        QVERIFY2(memo->text().endsWith(end), qPrintable(memo->text().right(3)));
        // Typing past the limit is silently dropped with no message, unlike a paste.
        QVERIFY(f->box.shown.isEmpty());
    }

    // The report: hbps.rpt with its formula fields set by name, whatever their case, in the
    // report window captioned "PATIENT'S LEDGER".
    void printDischargeOrder()
    {
        placeReportFiles(*f);
        // The report's table is the nurse-station table, and its description row for "ONC" is
        // expected in the rendered text.
        insertRow(f->db(), QStringLiteral("STATION..tbNurseStation"),
                  {{QStringLiteral("StationID"), QStringLiteral("ONC")}, {QStringLiteral("Description"), QStringLiteral("ONCOLOGY WARD")}});
        auto& rv = program::state<discharge::DischargeOrderReportValues>(*f->program);
        rv.set(QStringLiteral("Lastname"), QStringLiteral("O'BRIEN"));
        rv.set(QStringLiteral("Diagnosis"), QStringLiteral("CA LUNG"));
        // Prints from the report values set above, whatever the window would have loaded.
        discharge::Print_DischargeOrder(*f->program);
        QMdiArea* area = shell::mainWindow(*f->program)->mdiArea();
        QVERIFY(area);
        const auto windows = area->subWindowList();
        QVERIFY(!windows.isEmpty());
        QWidget* report = windows.last()->widget();
        QCOMPARE(report->windowTitle(), QStringLiteral("PATIENT'S LEDGER"));
        auto* viewer = report->findChild<reports::ReportViewer*>();
        QVERIFY(viewer && viewer->report());
        // After the window opens, no current report is left in program state.
        QVERIFY(!reporting::CurrentReport(*f->program));
        const reports::ReportPtr printed = viewer->report();
        QCOMPARE(printed->tables().front()->Location(), QStringLiteral("Station.dbo.tbNurseStation"));
        // Formula fields are looked up by name whatever their case. The nurse formula gets the
        // signed-in employee.
        QCOMPARE(printed->formulaField(QStringLiteral("LASTNAME"))->Text(), QStringLiteral("O'BRIEN"));
        QCOMPARE(printed->formulaField(QStringLiteral("nurse"))->Text(), QStringLiteral("TEST01"));
        const QString text = printed->renderText();
        QVERIFY2(text.contains(QLatin1String("O'BRIEN")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("CA LUNG")));
        QVERIFY(text.contains(QLatin1String("ONCOLOGY WARD")));
    }
};

// Runs every private slot with init and cleanup around each, over a full QApplication, since the
// slots use focus, the clipboard and the main window.
QTEST_MAIN(TestFrmHBPS)
#include "tst_frmhbps.moc"
