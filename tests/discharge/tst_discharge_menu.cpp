// Discharge and room transfer: Save Discharge's refusals in order, the option rules, the date
// check, the component's arguments and what it stores, the transfer, the datasheet's F8.
#include "platform/program/CurrentPatient.h"
#include "discharge/rules/DischargeRules.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmHBPS.h"
#include "datasheet/frmFinal.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using namespace testing;
using discharge::frmDischargeMenu;

namespace {

// Drives the discharge window against a Fixture signed in as a nurse. The fixture holds one
// in-patient, 240101, admitted at kAdmitted into room 301, a spare room 315 and an out-patient
// registration, OC24-0001, with the server clock frozen at kNow. Each test opens the window
// through open(), which validates the admission in the patient-search component first. The tests
// then check the window's boxes, the message boxes it shows and the rows it writes. stay() reads
// the rows back as DcrDate, DcrResult, DcrDisposition, DischargedBy and RoomID, in that order.
// kAdmitted's day is the lower limit of the discharge date and kNow's day is the upper one.
const QDateTime kNow(QDate(2026, 3, 4), QTime(14, 5, 9));
const QDateTime kAdmitted(QDate(2026, 3, 1), QTime(8, 30));

} // namespace

class TestDischargeMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    shell::frmMain* main = nullptr;
    // Counts calls of the chart's restartBannerTimer callback; init sets it to zero, so a test
    // sees only the calls its own transfers made.
    int restarts = 0;

    // The chart keys match the rows seeded in init: admission 240101 by default, hospital number
    // 000123 and room 301, so the window's lookups find the seeded admission.
    discharge::ChartPatient chart(const QString& id = QStringLiteral("240101"))
    {
        discharge::ChartPatient c;
        c.txtId = id;
        c.txtPno = QStringLiteral("000123");
        c.txtPatient = QStringLiteral("DELA CRUZ, MARIA");
        c.txtRoom = QStringLiteral("301");
        c.DoctorCode1 = QStringLiteral("D001");
        // The lambda captures this, so a chart must not outlive the test object; a successful
        // transfer is expected to call it once.
        c.restartBannerTimer = [this] { ++restarts; };
        return c;
    }
    // The order sent to billing with a status (null: sent without one); "-": none sent.
    void order(const QVariant& status)
    {
        // SentDate is before kNow. A null status is written as a database null, which the refusal
        // rows expect to count as not processed.
        insertRow(f->db(), QStringLiteral("HEMODIALYSIS..tbDorvanDischargeNotice"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("Recordstatus"), status},
                   {QStringLiteral("SentDate"), QStringLiteral("2026-03-03 17:21:00.000")}});
    }
    void pendingRequest()
    {
        // One logbook row for this admission. Once the order and date checks pass, this row makes
        // Save Discharge refuse with PendingRequests.
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                   {QStringLiteral("ItemID"), QStringLiteral("345")}, {QStringLiteral("RevenueID"), QStringLiteral("XR")},
                   {QStringLiteral("RequestDate"), QStringLiteral("2026-03-03 09:00:00.000")}});
    }
    std::unique_ptr<frmDischargeMenu> open(const discharge::ChartPatient& c)
    {
        QString id = c.txtId;
        // The component's admission is set before the window is built; load() relies on the window
        // showing that admission's date and room.
        program::components(*f->program).patientSearch->ValidateAdmission(id);
        return std::make_unique<frmDischargeMenu>(*f->program, c);
    }
    QVariantList stay(const QString& id)
    {
        const db::Recordset rs = f->db().openRecordset(
            QStringLiteral("select DcrDate, DcrResult, DcrDisposition, DischargedBy, RoomID from PATIENT_DATA..tbPatient where IdNum = ?"), {id});
        // No matching row gives an empty list, and value(i) on it is a null QVariant, so the
        // isNull checks also pass when the row is missing.
        return rs.eof() ? QVariantList() : rs.rows().first();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
        // The window shows this session title in txtOldStation, not the station table's
        // description; newRoomBox expects that description in txtNewStation.
        program::codes(*f->program).ServiceTitle = QStringLiteral("ONCOLOGY WARD");
        seedPatient(f->db(), QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"));
        seedRoom(f->db(), QStringLiteral("301"), QStringLiteral("B"), QStringLiteral("ONC"), 2500);
        seedRoom(f->db(), QStringLiteral("315"), QStringLiteral("C"), QStringLiteral("ONC"), 3500);
        insertRow(f->db(), QStringLiteral("STATION..tbNurseStation"),
                  {{QStringLiteral("StationID"), QStringLiteral("ONC")}, {QStringLiteral("Description"), QStringLiteral("ONCOLOGY WARD - 3RD FLOOR")}});
        seedAdmission(f->db(), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"), kAdmitted);
        // The out-patient registration of 3/3 at 09:00 is used by load's second window and by
        // dischargeComponent.
        seedRegistration(f->db(), QStringLiteral("OC24-0001"), QStringLiteral("000123"), QStringLiteral("O"), QStringLiteral("000123"),
                         QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        f->server().freezeAt(kNow);
        // The server and the session's cached server time are both kNow, so the picker's maximum
        // day, its starting time and the transfer's date all come from one clock.
        program::session(*f->program).ServerDateTime = kNow;
        restarts = 0;
    }
    void cleanup()
    {
        // Checks the doubles the test set up before the fixture goes; skipped when f was never
        // made.
        if (f)
            f->verifyDoubles();
        f.reset();
    }

    // The load: admission boxes, the date picker's day and limits, the time at the server's,
    // the old room and station, the clock.
    void load()
    {
        auto w = open(chart());
        // The date is shown as MM/dd/yyyy and the time in 12-hour form with seconds: kAdmitted's
        // 8:30 becomes 08:30:00 AM.
        QCOMPARE(w->txtADMDate->text(), QStringLiteral("03/01/2026"));
        QCOMPARE(w->txtADMTime->text(), QStringLiteral("08:30:00 AM"));
        // dtpDCR[0] carries the date and dtpDCR[1] the time; the date starts at the server's day
        // and is held between the admission day and the server day.
        QCOMPARE(w->dtpDCR[0]->date(), kNow.date());
        QCOMPARE(w->dtpDCR[0]->minimumDate(), kAdmitted.date());
        QCOMPARE(w->dtpDCR[0]->maximumDate(), kNow.date());
        QCOMPARE(w->dtpDCR[1]->time(), kNow.time());
        QCOMPARE(w->txtOldRoom->text(), QStringLiteral("301"));
        QCOMPARE(w->txtOldStation->text(), QStringLiteral("ONCOLOGY WARD"));
        // The clock is running and its box is already filled when the constructor returns.
        QVERIFY(w->Timer1->isActive());
        QVERIFY(!w->txtTimeTransfer->text().isEmpty());
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // No result is preselected when the window opens.
        for (QRadioButton* o : w->optResults)
            QVERIFY(!o->isChecked());

        // An out-patient's stay is the registration the datasheet charted, not the
        // component's last admission.
        discharge::ChartPatient out = chart(QStringLiteral("OC24-0001"));
        // With registrationAdmission set, the window takes the admission from the chart. The
        // component still holds 240101's 3/1 admission, so 03/03/2026 can only come from the
        // chart.
        out.registrationAdmission = QDateTime(QDate(2026, 3, 3), QTime(9, 0));
        auto o = std::make_unique<frmDischargeMenu>(*f->program, out);
        QCOMPARE(o->txtADMDate->text(), QStringLiteral("03/03/2026"));
        QCOMPARE(o->dtpDCR[0]->minimumDate(), QDate(2026, 3, 3));
    }

    // Check_Dcr: the admission day and the server day pass, days outside do not.
    void checkDcr_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<bool>("passes");
        // Midnight on the admission day passes although it is before the 08:30 admission, so the
        // lower bound is compared by day.
        QTest::newRow("admission day") << QDateTime(kAdmitted.date(), QTime(0, 0)) << true;
        QTest::newRow("server day") << QDateTime(kNow.date(), QTime(0, 0)) << true;
        QTest::newRow("day before admission") << QDateTime(kAdmitted.date().addDays(-1), QTime(0, 0)) << false;
        QTest::newRow("day after server") << QDateTime(kNow.date().addDays(1), QTime(0, 0)) << false;
        // 00:01 on the server day fails while midnight on that day passes, so the upper bound is
        // not a plain comparison of days.
        QTest::newRow("later on the server day") << QDateTime(kNow.date(), QTime(0, 1)) << false;
    }
    void checkDcr()
    {
        QFETCH(QDateTime, when);
        QFETCH(bool, passes);
        auto w = open(chart());
        QCOMPARE(w->Check_Dcr(when), passes);
    }

    // The option rules: Autopsied selects Died; other dispositions clear only Died; results
    // clicked while Discharged is set are undone.
    void optionRules()
    {
        // Indices as used below: results 0 Recovered, 1 Improved, 3 Died; dispositions 0
        // Discharged, 1 Transferred, 2 Absconded, 3 Autopsied. The handlers are called directly,
        // with no clicks on the buttons.
        auto w = open(chart());
        w->optResults_Click(1);                 // Improved
        QVERIFY(w->optResults[1]->isChecked());
        w->optDisposition_Click(3);             // Autopsied
        QVERIFY(w->optResults[3]->isChecked());
        QVERIFY(!w->optResults[1]->isChecked());
        w->optDisposition_Click(1);             // Transferred: Died goes
        QVERIFY(!w->optResults[3]->isChecked());
        w->optResults_Click(0);                 // Recovered
        w->optDisposition_Click(2);             // Absconded: another result stays
        QVERIFY(w->optResults[0]->isChecked());
        w->optDisposition_Click(0);             // Discharged: the result chosen before stays
        QVERIFY(w->optResults[0]->isChecked());
        w->optResults_Click(2);                 // clicked while Discharged: none selected
        for (QRadioButton* o : w->optResults)
            QVERIFY(!o->isChecked());
        // Undoing the result leaves the disposition alone: Discharged stays, and Absconded,
        // clicked earlier, does not come back.
        QVERIFY(w->optDisposition[0]->isChecked());
        QVERIFY(!w->optDisposition[2]->isChecked());
    }

    // Save Discharge refuses in order: no order sent, not processed ("P" exactly), the date,
    // pending requests; then the confirmation.
    void refusals_data()
    {
        QTest::addColumn<QVariant>("status");       // "-": no order sent
        QTest::addColumn<int>("dayShift");          // days added to the discharge date
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("message");
        using discharge::DischargeRefusal;
        // Rows with dayShift -9 put the date before admission (3/4 minus 9 is 2/23) and add a
        // pending request. These rows still refuse for no order or status S, which shows those
        // checks run before the date and request checks.
        QTest::newRow("no order") << QVariant("-") << -9 << true << discharge::RefusalText(DischargeRefusal::NoOrderSent);
        QTest::newRow("status S") << QVariant("S") << -9 << true << discharge::RefusalText(DischargeRefusal::NotProcessed);
        // Lower-case p and a null status both fail; only the exact text P passes.
        QTest::newRow("status p") << QVariant("p") << 0 << false << discharge::RefusalText(DischargeRefusal::NotProcessed);
        QTest::newRow("status null") << QVariant() << 0 << false << discharge::RefusalText(DischargeRefusal::NotProcessed);
        // With P, the date is the first check to fail, although a request is pending too.
        QTest::newRow("date before admission") << QVariant("P") << -9 << true << discharge::RefusalText(DischargeRefusal::InvalidDate);
        QTest::newRow("pending request") << QVariant("P") << 0 << true << discharge::RefusalText(DischargeRefusal::PendingRequests);
        // When every check passes there is no refusal, and the confirmation question is the next
        // message shown.
        QTest::newRow("confirmation") << QVariant("P") << 0 << false
                                      << "The Patient is about to be discharged. Do you want to proceed?";
    }
    void refusals()
    {
        QFETCH(QVariant, status);
        QFETCH(int, dayShift);
        QFETCH(bool, pending);
        QFETCH(QString, message);
        // "-" means no order row at all, which differs from a row with a null status.
        if (status.toString() != QLatin1String("-"))
            order(status);
        if (pending)
            pendingRequest();
        auto w = open(chart());
        // The picker keeps to its limits; the check works on the value it is asked about.
        const QDateTime when = kNow.date().addDays(dayShift).startOfDay();
        // CheckDischarge is called directly with the window's connection and admission and the
        // frozen clock. The lambda maps the expected message back to its refusal, or to None when
        // the message is the confirmation.
        QCOMPARE(discharge::CheckDischarge(program::connection(*f->program), QStringLiteral("240101"), when, w->admission(), kNow),
                 [&] {
                     for (auto r : {discharge::DischargeRefusal::NoOrderSent, discharge::DischargeRefusal::NotProcessed,
                                    discharge::DischargeRefusal::InvalidDate, discharge::DischargeRefusal::PendingRequests})
                         if (discharge::RefusalText(r) == message)
                             return r;
                     return discharge::DischargeRefusal::None;
                 }());
        // Only rows whose date the picker can hold go through the button, since the picker keeps
        // its date inside its limits.
        if (dayShift == 0) {
            // The question is answered No; a refusal is only said.
            if (message == QLatin1String("The Patient is about to be discharged. Do you want to proceed?"))
                f->box.answer(message, ui::Answer::No);
            else
                f->box.expect(message);
            w->cmdOptions_Click(0);
            // Exactly one box is shown: a refusal stops before the question, and No stops before
            // any write.
            QCOMPARE(f->box.shown.size(), 1);
            QCOMPARE(f->box.shown.first().text, message);
            QVERIFY(!w->unloaded());
            // DcrDate stays null, so nothing was stored.
            QVERIFY(stay(QStringLiteral("240101")).value(0).isNull());
        }
    }

    // The discharge: the component's seven arguments and what it stores; a second discharge
    // answers false and says so, the window staying open.
    void discharge()
    {
        order(QStringLiteral("P"));
        auto w = open(chart());
        w->optDisposition_Click(3);   // Autopsied: Died
        // The date and time are set on separate pickers; the stored DcrDate combines them into 3/3
        // at 15:04:05.
        w->dtpDCR[0]->setDate(QDate(2026, 3, 3));
        w->dtpDCR[1]->setTime(QTime(15, 4, 5));
        f->box.answer(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), ui::Answer::Yes);
        f->box.expect(QStringLiteral("Patient Successfully Discharged !"));
        w->cmdOptions_Click(0);
        QVERIFY(w->unloaded());
        // The first box is the confirmation, shown as a critical WARNING.
        QCOMPARE(f->box.shown.first().title, QStringLiteral("WARNING"));
        QCOMPARE(f->box.shown.first().icon, ui::Icon::Critical);
        const QVariantList row = stay(QStringLiteral("240101"));
        QCOMPARE(db::Recordset::toDateTime(row.value(0)), QDateTime(QDate(2026, 3, 3), QTime(15, 4, 5)));
        // Index 3 in each option group is stored as the text 4, for the result and for the
        // disposition.
        QCOMPARE(row.value(1).toString(), QStringLiteral("4"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("4"));
        // DischargedBy is the signed-in user's code.
        QCOMPARE(row.value(3).toString(), QStringLiteral("TEST01"));
        // The date-time text given to the component drops leading zeros from month and day but
        // keeps a two-digit 12-hour hour: 15:04:05 becomes 03:04:05 PM.
        QCOMPARE(discharge::DischargeDateText(QDate(2026, 3, 3), QTime(15, 4, 5)), QStringLiteral("3/3/2026 03:04:05 PM"));
        // A discharge never calls restartBannerTimer.
        QCOMPARE(restarts, 0);

        // Another station discharges the same patient: false, reported, the window stays.
        auto again = open(chart());
        f->box.clear();
        f->box.answer(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), ui::Answer::Yes);
        f->box.expectContaining(QStringLiteral("not discharged"));
        again->cmdOptions_Click(0);
        QVERIFY(!again->unloaded());
        QCOMPARE(f->box.shown.last().title, QStringLiteral("Message"));
    }

    // No option in either frame passes both codes empty; the component's own arguments.
    void dischargeComponent()
    {
        components::clsPatientSearch& search = *program::components(*f->program).patientSearch;
        // The fifth argument is stored as DischargedBy (N1 below). An id with no stay returns
        // false.
        QVERIFY(!search.DischargePatient(QStringLiteral("999999"), QStringLiteral("3/3/2026 10:00:00 AM"), "", "", "N1", "301", "D1"));
        // An out-patient id is written to tbOutPatient rather than tbPatient, and an empty result
        // is stored as empty text.
        QVERIFY(search.DischargePatient(QStringLiteral("OC24-0001"), QStringLiteral("3/4/2026 10:00:00 AM"), "", "", "N1", "OPD", "D1"));
        const db::Recordset out = f->db().openRecordset(
            QStringLiteral("select DcrDate, DcrResult, DischargedBy from PATIENT_DATA..tbOutPatient where IdNum = 'OC24-0001'"));
        QCOMPARE(out.dateTime(QStringLiteral("DcrDate")), QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        QCOMPARE(out.text(QStringLiteral("DcrResult")), QString());
        QCOMPARE(out.text(QStringLiteral("DischargedBy")), QStringLiteral("N1"));
        // A date-time the server cannot read: an error, nothing written.
        QVERIFY_THROWS_EXCEPTION(db::DbError, search.DischargePatient(QStringLiteral("240101"), QStringLiteral("13/45/2026 x"), "", "", "N1", "301", "D1"));
        QVERIFY(stay(QStringLiteral("240101")).value(0).isNull());
    }

    // A database error while discharging: the message, the window open, nothing written.
    void dischargeError()
    {
        order(QStringLiteral("P"));
        auto w = open(chart());
        // Dropping the request logbook makes the save fail inside its database work after the
        // order check has passed.
        f->db().execute(QStringLiteral("drop table CLINICAL_AREA.tbVelmorlogbook"));
        f->box.expectContaining(QStringLiteral("Error While Discharging Patient  "));
        w->cmdOptions_Click(0);
        QVERIFY(!w->unloaded());
        // After the error no transaction is left open, and nothing is stored.
        QVERIFY(!program::connection(*f->program).inTransaction());
        QVERIFY(stay(QStringLiteral("240101")).value(0).isNull());
    }

    // Room transfer: a known room moves the patient and restarts the banner timer; an unknown
    // room is said before any question, and the window stays; blank, No and Cancel.
    void transfer_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("answer");   // "yes", "no"
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("closes");
        // The closes column records whether the window unloads: a move and a No both close it,
        // while a refusal and an empty box leave it open.
        QTest::newRow("known room") << "315" << "yes" << true << true;
        QTest::newRow("unknown room") << "999" << "yes" << false << false;
        // Blanks alone do not count as empty: the room is looked up, not found and refused.
        QTest::newRow("blank-only room") << "   " << "yes" << false << false;
        QTest::newRow("answer no") << "315" << "no" << false << true;
        // An empty box gets its own message before any lookup or question.
        QTest::newRow("empty box") << "" << "" << false << false;
    }
    void transfer()
    {
        QFETCH(QString, room);
        QFETCH(QString, answer);
        QFETCH(bool, moved);
        QFETCH(bool, closes);
        auto w = open(chart());
        w->txtNewRoom->setText(room);
        // A room that is not found is said before any question.
        const bool refusedFirst = !room.isEmpty() && !moved && answer == QLatin1String("yes");
        if (answer == QLatin1String("yes") && !refusedFirst)
            f->box.answerContaining(QStringLiteral("Are you sure you want to Transfer this patient "), ui::Answer::Yes);
        else if (answer == QLatin1String("no"))
            f->box.answerContaining(QStringLiteral("Are you sure you want to Transfer this patient "), ui::Answer::No);
        // The question (answered above), then what became of the transfer.
        QStringList messages;
        if (room.isEmpty())
            messages << QStringLiteral("Can't Save a Blank New Room");
        else if (refusedFirst)
            messages << QStringLiteral("The patient was not transferred: the admission or the room is not found, or the "
                                       "patient is already discharged.");
        else
            messages << QStringLiteral("Are you sure you want to Transfer this patient  to Room ") + room;
        if (moved)
            messages << QStringLiteral("Patient Successfully Transfered to 315");
        // Only statements are registered here; the question was registered by answerContaining
        // above, so texts() still lists it in its place.
        for (const QString& message : messages)
            if (!message.startsWith(QLatin1String("Are you sure")))
                f->box.expect(message);
        w->cmdTransfer_Click(0);
        QCOMPARE(f->box.texts(), messages);
        QCOMPARE(w->unloaded(), closes);
        // Column 4 of stay() is RoomID.
        QCOMPARE(stay(QStringLiteral("240101")).value(4).toString(), moved ? QStringLiteral("315") : QStringLiteral("301"));
        QCOMPARE(restarts, moved ? 1 : 0);
        // Each move writes one tbPatientRoomTransfer row.
        const int transfers = f->db().openRecordset(QStringLiteral("select count(*) from PATIENT_DATA..tbPatientRoomTransfer")).value(0).toInt();
        QCOMPARE(transfers, moved ? 1 : 0);
        if (room.isEmpty()) {
            QCOMPARE(f->box.lastText(), QStringLiteral("Can't Save a Blank New Room"));
            return;
        }
        if (!moved && answer == QLatin1String("yes")) {
            // The room is looked at first: no question about a room that does not exist.
            QCOMPARE(f->box.texts().size(), 1);
            QVERIFY(f->box.lastText().contains(QLatin1String("not transferred")));
            return;
        }
        QCOMPARE(f->box.shown.first().text, QStringLiteral("Are you sure you want to Transfer this patient  to Room ") + room);
        if (moved) {
            QCOMPARE(f->box.lastText(), QStringLiteral("Patient Successfully Transfered to 315"));
            const db::Recordset t = f->db().openRecordset(
                QStringLiteral("select OldRoomID, NewRoomID, TransferDate, UserID, Remarks, TransferFlag from PATIENT_DATA..tbPatientRoomTransfer"));
            // TransferDate drops kNow's seconds (14:05:09 is stored as 14:05:00); Remarks is empty
            // and TransferFlag is 0.
            QCOMPARE(t.rows().first(), (QVariantList{"301", "315", "2026-03-04 14:05:00.000", "TEST01", "", "0"}));
        }
    }

    // The new-room box: keys upper-cased, Enter validates (room and station), an unknown room
    // leaves the station as it was.
    void newRoomBox()
    {
        auto w = open(chart());
        w->SSTab1->setCurrentIndex(1);
        // Typed lower case, shown upper case.
        QTest::keyClicks(w->txtNewRoom, QStringLiteral("icu"));
        QCOMPARE(w->txtNewRoom->text(), QStringLiteral("ICU"));
        // n with tilde, u with diaeresis
        QTest::sendKeyEvent(QTest::Click, w->txtNewRoom, Qt::Key_Ntilde, QStringLiteral("\u00F1"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w->txtNewRoom, Qt::Key_Udiaeresis, QStringLiteral("\u00FC"), Qt::NoModifier);
        QCOMPARE(w->txtNewRoom->text(), QStringLiteral("ICU\u00D1\u00DC"));
        w->txtNewRoom->setText(QStringLiteral("315"));
        // Return runs the validation, which fills the new station from the station table's
        // description for 315.
        QTest::keyClick(w->txtNewRoom, Qt::Key_Return);
        QCOMPARE(w->txtNewStation->text(), QStringLiteral("ONCOLOGY WARD - 3RD FLOOR"));
        w->txtNewRoom->setText(QStringLiteral("999"));
        // A failed validation returns false and leaves the station of the last valid room in place
        // rather than clearing it.
        QVERIFY(!w->ValidateNewRoom());
        QCOMPARE(w->txtNewStation->text(), QStringLiteral("ONCOLOGY WARD - 3RD FLOOR"));
        // Button 1 unloads the window.
        w->cmdTransfer_Click(1);
        QVERIFY(w->unloaded());
    }

    // The datasheet's F8 writes the admission's date and time into the window before it shows;
    // after a transfer the datasheet's banner timer runs once. F9 opens the discharge order.
    void datasheetKeys()
    {
        // The patient is set both as the main window's current patient and in the SelectedPatient
        // state.
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        SelectedPatient& selected = program::state<SelectedPatient>(*f->program);
        selected.PatientType = QStringLiteral("I");
        selected.SelectedIdNum = QStringLiteral("240101");
        selected.SelectedHospNum = QStringLiteral("000123");
        datasheet::frmFinal& screen = program::window<datasheet::frmFinal>(*f->program);
        // One tick run by hand leaves Timer1 stopped, so the later isActive check can only pass if
        // the transfer started it again.
        screen.Timer1_Timer();
        QVERIFY(!screen.Timer1->isActive());
        // The handler runs once the window is shown modally, so these checks see the admission
        // data F8 wrote in before showing it.
        f->host.onceModal<frmDischargeMenu>([](frmDischargeMenu* w) {
            QCOMPARE(w->txtADMDate->text(), QStringLiteral("03/01/2026"));
            QCOMPARE(w->txtADMTime->text(), QStringLiteral("08:30:00 AM"));
            QCOMPARE(w->txtOldRoom->text(), QStringLiteral("301"));
            w->txtNewRoom->setText(QStringLiteral("315"));
            w->cmdTransfer_Click(0);
        });
        f->box.answerContaining(QStringLiteral("Are you sure you want to Transfer this patient "), ui::Answer::Yes);
        f->box.expect(QStringLiteral("Patient Successfully Transfered to 315"));
        // F8 shows the discharge window; the transfer inside it is confirmed and reported as
        // successful.
        screen.functionKey(Qt::Key_F8);
        QVERIFY(screen.Timer1->isActive());
        // The next tick refreshes the banner, which now shows the new room.
        screen.Timer1_Timer();
        QCOMPARE(screen.txtRoom->text(), QStringLiteral("315"));

        f->host.onceModal<discharge::frmHBPS>([](discharge::frmHBPS* w) {
            // The order date starts at the server day.
            QCOMPARE(w->dtpOrder->Text(), QStringLiteral("03/04/2026"));
            w->Command1[2]->click();
        });
        f->box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        screen.functionKey(Qt::Key_F9);
        // F9 showed frmHBPS exactly once.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmHBPS")), 1);
    }
};

QTEST_MAIN(TestDischargeMenu)
#include "tst_discharge_menu.moc"
