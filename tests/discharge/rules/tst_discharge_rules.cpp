// The discharge rules without a window: the notices and their clearing, the checks of Save
// Discharge, the discharge order's values, its round trip through the server and the
// out-patient's registration read at Final Printing.
#include "platform/db/Recordset.h"
#include "discharge/rules/DischargeNotices.h"
#include "discharge/rules/DischargeOrder.h"
#include "discharge/rules/DischargeRules.h"
#include "platform/db/Connection.h"
#include "support/core/RulesFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;
using namespace discharge;

namespace {

// The server's "now" handed to RulesFolder. It comes back as the clearing date, the sent time in
// the order's values and the notice date of a notice an order starts.
const QDateTime kNow(QDate(2026, 3, 4), QTime(14, 5, 9));
// Equals the AdmDate that notice() writes and the registration date outPatientRegistration adds.
// checkDischarge passes it as the admission time.
const QDateTime kAdmitted(QDate(2026, 3, 1), QTime(8, 30));

} // namespace

// Tests the discharge rules straight against the RulesFolder database: each test seeds notice,
// logbook, patient or doctor rows, calls one rule function and reads the results or the stored
// rows back.
class TestDischargeRules : public QObject {
    Q_OBJECT

    std::unique_ptr<RulesFolder> f;

    // Writes a notice row for the given admission with fixed patient columns. Entries in extra
    // replace a default of the same key or add a new column; a null QVariant stores a null.
    void notice(const QString& id, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("IdNum"), id},
                        {QStringLiteral("PatientName"), QStringLiteral("DELA CRUZ, MARIA")},
                        {QStringLiteral("LastName"), QStringLiteral("DELA CRUZ")},
                        {QStringLiteral("FirstName"), QStringLiteral("MARIA")},
                        {QStringLiteral("HospNum"), QStringLiteral("000123")},
                        {QStringLiteral("RoomID"), QStringLiteral("301")},
                        {QStringLiteral("DischargeNurse"), QStringLiteral("CORTEZ, ANNA")},
                        {QStringLiteral("AdmDate"), QStringLiteral("2026-03-01 08:30:00.000")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        insertRow(f->db(), QStringLiteral("HEMODIALYSIS..tbDorvanDischargeNotice"), row);
    }
    // An order without an operation, as typed in the discharge order window.
    static OrderBoxes sampleOrder()
    {
        OrderBoxes boxes;
        boxes.dtpOrder = QStringLiteral("03/03/2026");
        // The seconds are kept: orderRoundTrip reads the order time back as 17:20:30.
        boxes.dtpOrderTime = QStringLiteral("05:20:30 PM");
        boxes.dtpBill = QStringLiteral("03/04/2026");
        // kEmptyDate marks an order without an operation, so the saved order reads back with an
        // invalid OperationDate and withOperation() false.
        boxes.dtpOperation = kEmptyDate;
        boxes.txtMedDiagnosis = QStringLiteral("CA BREAST");
        boxes.txtOperation = QStringLiteral("NONE");
        boxes.txtMedicalFees = QStringLiteral("DR. LIM 5,000");
        // The apostrophe comes back unchanged from the saved order, unlike the clearing remarks,
        // which store a back-quote.
        boxes.txtRemarks = QStringLiteral("PATIENT'S MEDS");
        return boxes;
    }
    // Returns the clearer, clearing remarks and clearing date of one notice, or an empty list when
    // there is no row, so value(i) stays callable.
    QVariantList clearing(const QString& id)
    {
        const db::Recordset rs = f->db().openRecordset(
            QStringLiteral("select UserId, ClearRemarks, ClearDate from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ?"), {id});
        return rs.eof() ? QVariantList() : rs.rows().first();
    }

private slots:
    void init()
    {
        // A fresh folder per test, with kNow as the server time the rules read.
        f = std::make_unique<RulesFolder>(kNow);
    }
    void cleanup() { f.reset(); }

    // The list keeps the server's order; a notice is cleared by its clearing date alone, and a
    // notice without a date reads as none.
    void noticeList()
    {
        // 240101 has a notice date but no clearing date; 240102 has both and a name with an
        // apostrophe; 240103 has no notice date and a null room.
        notice(QStringLiteral("240101"), {{QStringLiteral("noticedate"), QStringLiteral("2026-03-03 16:45:00.000")}});
        notice(QStringLiteral("240102"), {{QStringLiteral("PatientName"), QStringLiteral("O'BRIEN, JOHN")},
                                          {QStringLiteral("noticedate"), QStringLiteral("2026-03-02 09:05:00.000")},
                                          {QStringLiteral("ClearDate"), QStringLiteral("2026-03-02 11:00:00.000")}});
        notice(QStringLiteral("240103"), {{QStringLiteral("RoomID"), QVariant()}});
        // The rows come back in insertion order here, which the index checks rely on.
        const QList<NoticeListRow> rows = LoadDischargeNotices(*f->connection);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].IdNum, QStringLiteral("240101"));
        QCOMPARE(rows[0].DischargeNurse, QStringLiteral("CORTEZ, ANNA"));
        QCOMPARE(rows[0].noticedate.toDateTime(), QDateTime(QDate(2026, 3, 3), QTime(16, 45)));
        QVERIFY(!rows[0].cleared);
        QCOMPARE(rows[1].PatientName, QStringLiteral("O'BRIEN, JOHN"));
        // Cleared only because its ClearDate is set; no clearer or remarks were given.
        QVERIFY(rows[1].cleared);
        QCOMPARE(rows[2].IdNum, QStringLiteral("240103"));
        // A null room reads as an empty string.
        QCOMPARE(rows[2].RoomID, QString());
        QVERIFY(!rows[2].noticedate.isValid());
    }

    // One notice's details: none for an admission without one; an open notice has no clearer
    // and no clearing date, a cleared one both.
    void noticePatient()
    {
        // No notice row exists yet, so no details.
        QVERIFY(!LoadNoticePatient(*f->connection, QStringLiteral("240101")));
        notice(QStringLiteral("240101"), {{QStringLiteral("noticedate"), QStringLiteral("2026-03-03 16:45:00.000")},
                                          {QStringLiteral("remarks"), QStringLiteral("FOR HOME")}});
        notice(QStringLiteral("240102"), {{QStringLiteral("ClearDate"), QStringLiteral("2026-03-02 11:00:00.000")},
                                          {QStringLiteral("UserId"), QStringLiteral("N0002")},
                                          {QStringLiteral("ClearRemarks"), QStringLiteral("DONE")}});
        const std::optional<NoticePatient> open = LoadNoticePatient(*f->connection, QStringLiteral("240101"));
        // 240101 has no UserId or ClearDate, so clearedBy is empty and cleared() is false; 240102
        // has both.
        QVERIFY(open);
        QCOMPARE(open->LastName, QStringLiteral("DELA CRUZ"));
        QCOMPARE(open->HospNum, QStringLiteral("000123"));
        QCOMPARE(open->remarks, QStringLiteral("FOR HOME"));
        QCOMPARE(open->AdmDate.toDateTime(), kAdmitted);
        // OrderedDate stays invalid because no order was sent for this notice.
        QVERIFY(!open->OrderedDate.isValid());
        QVERIFY(!open->clearedBy);
        QVERIFY(!open->cleared());
        const std::optional<NoticePatient> cleared = LoadNoticePatient(*f->connection, QStringLiteral("240102"));
        QVERIFY(cleared);
        QCOMPARE(cleared->clearedBy.value_or(QString()), QStringLiteral("N0002"));
        QVERIFY(cleared->cleared());
        QCOMPARE(cleared->ClearRemarks, QStringLiteral("DONE"));
    }

    // The clearing stores the employee and the remarks, an apostrophe kept as a back-quote; a
    // notice already cleared keeps its first clearing.
    void clearing_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "BILL SETTLED" << "BILL SETTLED";
        // Each apostrophe is stored as a back-quote: "PATIENT'S BILL O'K" becomes "PATIENT`S BILL
        // O`K".
        QTest::newRow("apostrophes") << "PATIENT'S BILL O'K" << "PATIENT`S BILL O`K";
        QTest::newRow("empty") << "" << "";
    }
    void clearing()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, stored);
        notice(QStringLiteral("240101"));
        ClearPatientForDischarge(*f->connection, QStringLiteral("240101"), QStringLiteral("N0001"), remarks);
        QVariantList row = clearing(QStringLiteral("240101"));
        QCOMPARE(row.value(0).toString(), QStringLiteral("N0001"));
        QCOMPARE(row.value(1).toString(), stored);
        // The clearing date is the folder's server time, not the machine clock.
        QCOMPARE(db::Recordset::toDateTime(row.value(2)), kNow);
        // A second clearing by another employee leaves the first clearer in place.
        ClearPatientForDischarge(*f->connection, QStringLiteral("240101"), QStringLiteral("N0009"), QStringLiteral("AGAIN"));
        QCOMPARE(clearing(QStringLiteral("240101")).value(0).toString(), QStringLiteral("N0001"));
    }

    // Save Discharge's checks, in their order: the order sent, processed ("P" exactly), the
    // discharge date within the stay, no pending request.
    void checkDischarge_data()
    {
        // A status of "-" writes no notice at all; a null QVariant writes a notice with a null
        // Recordstatus.
        QTest::addColumn<QVariant>("status");   // "-": no order sent
        // Days added to kNow's date; the discharge time is that day's midnight.
        QTest::addColumn<int>("dayShift");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("refusal");
        // The first check decides: this row also has a date before admission and a pending
        // request, yet the refusal is NoOrderSent.
        QTest::newRow("no order") << QVariant("-") << -9 << true << int(DischargeRefusal::NoOrderSent);
        QTest::newRow("status S") << QVariant("S") << -9 << true << int(DischargeRefusal::NotProcessed);
        // Lowercase "p" is refused, so the status must match exactly.
        QTest::newRow("status p") << QVariant("p") << 0 << false << int(DischargeRefusal::NotProcessed);
        QTest::newRow("status null") << QVariant() << 0 << false << int(DischargeRefusal::NotProcessed);
        // -9 gives 2026-02-23, before the 2026-03-01 admission. The pending request is never
        // reached because the date check comes first.
        QTest::newRow("before admission") << QVariant("P") << -9 << true << int(DischargeRefusal::InvalidDate);
        // +1 gives 2026-03-05, after today's 2026-03-04.
        QTest::newRow("after today") << QVariant("P") << 1 << false << int(DischargeRefusal::InvalidDate);
        QTest::newRow("pending request") << QVariant("P") << 0 << true << int(DischargeRefusal::PendingRequests);
        // -3 gives 2026-03-01 at midnight. This is earlier than the 08:30 admission time yet
        // accepted, so the stay is compared by day.
        QTest::newRow("admission day") << QVariant("P") << -3 << false << int(DischargeRefusal::None);
        QTest::newRow("today") << QVariant("P") << 0 << false << int(DischargeRefusal::None);
    }
    void checkDischarge()
    {
        QFETCH(QVariant, status);
        QFETCH(int, dayShift);
        QFETCH(bool, pending);
        QFETCH(int, refusal);
        if (status.toString() != QLatin1String("-"))
            notice(QStringLiteral("240101"), {{QStringLiteral("Recordstatus"), status},
                                              {QStringLiteral("SentDate"), QStringLiteral("2026-03-03 17:21:00.000")}});
        // A logbook row for the same admission with no cancel data counts as a pending request.
        if (pending)
            insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                      {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                       {QStringLiteral("ItemID"), QStringLiteral("345")}, {QStringLiteral("RevenueID"), QStringLiteral("XR")},
                       {QStringLiteral("RequestDate"), QStringLiteral("2026-03-03 09:00:00.000")}});
        // Example: dayShift -3 turns 2026-03-04 into 2026-03-01 00:00.
        const QDateTime when = kNow.date().addDays(dayShift).startOfDay();
        QCOMPARE(int(CheckDischarge(*f->connection, QStringLiteral("240101"), when, kAdmitted, kNow)), refusal);
    }

    // The order's twelve values: Save sends the typed date-times (null for an empty box) and "S";
    // Final Printing leaves both date-times out and sends "F"; the bill date goes as midnight.
    // Dates go as date-times; a box that holds no date goes as typed.
    void noticeValues_data()
    {
        QTest::addColumn<bool>("finalPrinting");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QVariantList>("expected");
        // The sent time is always kNow, the time passed to NoticeValues.
        const QDateTime sent(QDate(2026, 3, 4), QTime(14, 5, 9));
        // "03/03/2026" with "05:20 PM" makes 17:20 on that day.
        const QDateTime ordered(QDate(2026, 3, 3), QTime(17, 20));
        // The bill date becomes midnight whatever its form; "3/3/2026" without leading zeros is
        // read the same as "03/03/2026".
        const QDateTime billed(QDate(2026, 3, 3), QTime(0, 0));
        const QDateTime operated(QDate(2026, 3, 2), QTime(9, 0));
        QTest::newRow("save") << false << "03/03/2026" << "3/3/2026"
                              << QVariantList{"240101", "DELA CRUZ, MARIA", "V001", sent, ordered, billed, operated, "CA", "PORT",
                                              "5,000", "OK", "S"};
        // An empty order date and an empty bill box both go as nulls, while the operation date
        // still goes.
        QTest::newRow("empty boxes") << false << kEmptyDate << ""
                                     << QVariantList{"240101", "DELA CRUZ, MARIA", "V001", sent, QVariant(), QVariant(), operated,
                                                     "CA", "PORT", "5,000", "OK", "S"};
        // Final Printing nulls the order and operation date-times but keeps the bill date and
        // sends "F" as the status.
        QTest::newRow("final printing") << true << "03/03/2026" << "03/03/2026"
                                        << QVariantList{"240101", "DELA CRUZ, MARIA", "V001", sent, QVariant(), billed, QVariant(),
                                                        "CA", "PORT", "5,000", "OK", "F"};
        // Month 13 and day 45 make no date, so the box's text goes unchanged in the bill's place.
        QTest::newRow("no date in the bill box") << false << "03/03/2026" << "13/45/2026"
                                                 << QVariantList{"240101", "DELA CRUZ, MARIA", "V001", sent, ordered, "13/45/2026",
                                                                 operated, "CA", "PORT", "5,000", "OK", "S"};
    }
    void noticeValues()
    {
        QFETCH(bool, finalPrinting);
        QFETCH(QString, order);
        QFETCH(QString, bill);
        QFETCH(QVariantList, expected);
        // Unlike sampleOrder, this order has an operation at 2026-03-02 09:00.
        OrderBoxes boxes;
        boxes.dtpOrder = order;
        boxes.dtpOrderTime = QStringLiteral("05:20 PM");
        boxes.dtpBill = bill;
        boxes.dtpOperation = QStringLiteral("03/02/2026");
        boxes.dtpOperTime = QStringLiteral("09:00 AM");
        boxes.txtMedDiagnosis = QStringLiteral("CA");
        boxes.txtOperation = QStringLiteral("PORT");
        boxes.txtMedicalFees = QStringLiteral("5,000");
        boxes.txtRemarks = QStringLiteral("OK");
        // The values in order are the admission, name, user, sent time, order time, bill date,
        // operation time, diagnosis, operation text, fees, remarks and status: twelve in all.
        QCOMPARE(NoticeValues(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), boxes, QStringLiteral("V001"), kNow,
                              finalPrinting),
                 expected);
    }

    // An order sent reads back as the saved order; the notice it is written over keeps its
    // notice date; an admission with neither has no saved order and no notice.
    void orderRoundTrip()
    {
        // With no notice row, neither the saved order nor the notice is found.
        QVERIFY(!CheckDcrNotice(*f->connection, QStringLiteral("240101")));
        QVERIFY(!SearchNotice(*f->connection, QStringLiteral("240101")));
        notice(QStringLiteral("240101"), {{QStringLiteral("noticedate"), QStringLiteral("2026-03-03 16:45:00.000")},
                                          {QStringLiteral("billupto"), QStringLiteral("2026-03-03 00:00:00.000")}});
        // The notice row exists, but without a sent order CheckDcrNotice still finds nothing.
        QVERIFY(!CheckDcrNotice(*f->connection, QStringLiteral("240101")));   // a notice, no order yet
        // Saves sampleOrder with status "S" over the existing notice row.
        SendDcrNotice(*f->connection, NoticeValues(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), sampleOrder(),
                                                QStringLiteral("V001"), kNow, false));
        const std::optional<SavedOrder> saved = CheckDcrNotice(*f->connection, QStringLiteral("240101"));
        QVERIFY(saved);
        QCOMPARE(saved->OrderedDate, QDateTime(QDate(2026, 3, 3), QTime(17, 20, 30)));
        // The bill date comes from the order's 03/04/2026, replacing the notice's earlier billupto
        // of 2026-03-03.
        QCOMPARE(saved->billupto, QDate(2026, 3, 4).startOfDay());
        QVERIFY(!saved->OperationDate.isValid());
        QCOMPARE(saved->remarks, QStringLiteral("PATIENT'S MEDS"));
        QCOMPARE(saved->Recordstatus, QStringLiteral("S"));
        QVERIFY(!saved->withOperation());
        const std::optional<NoticeRow> noticeRow = SearchNotice(*f->connection, QStringLiteral("240101"));
        QVERIFY(noticeRow);
        // The notice date stays at 16:45 and is not replaced by the send time kNow.
        QCOMPARE(noticeRow->noticedate, QDateTime(QDate(2026, 3, 3), QTime(16, 45)));
    }

    // An order sent from the station for a stay that has no notice yet starts the notice: the
    // attending doctor of an admission or the doctor of an out-patient registration (none when
    // the stay has none) and the day it was sent as the notice date, beside the stay's particulars.
    void orderStartsTheNotice_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("admission") << "240101" << "SANTOS";
        QTest::newRow("out-patient registration") << "OC24-0001" << "REYES";
        QTest::newRow("out-patient registration without a doctor") << "OC24-0002" << "";
    }
    void orderStartsTheNotice()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, doctor);
        // The master record for 000123, with its last, first and middle names.
        addMaster(f->db(), {QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS")});
        addAdmission(f->db(), {QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("2026-03-01 08:30:00.000")});
        addRegistration(f->db(), {QStringLiteral("OC24-0001"), QStringLiteral("000123"), QStringLiteral("2026-03-02 09:00:00.000")});
        addRegistration(f->db(), {QStringLiteral("OC24-0002"), QStringLiteral("000123"), QStringLiteral("2026-03-03 09:00:00.000")});
        // The admission's attending doctor is D01; the first out-patient registration's doctor is
        // D02; the second registration gets no doctor.
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr = 'D01' where IdNum = '240101'"));
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID1 = 'D02' where IdNum = 'OC24-0001'"));
        // The doctor table maps each doctor ID to the last name the notice should carry.
        for (const auto& [id, name] : {std::pair{"D01", "SANTOS"}, std::pair{"D02", "REYES"}})
            insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoDoctor"),
                      {{QStringLiteral("DoctorID"), QString::fromLatin1(id)}, {QStringLiteral("LastName"), QString::fromLatin1(name)}});
        // No notice row exists for any of the three stays, so this send has to create it.
        SendDcrNotice(*f->connection, NoticeValues(idNum, QStringLiteral("DELA CRUZ, MARIA"), sampleOrder(), QStringLiteral("V001"), kNow, false));
        const db::Recordset row = f->db().openRecordset(
            QStringLiteral("select Doctor, noticedate, HospNum from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ?"), {idNum});
        QVERIFY(!row.eof());
        QCOMPARE(row.text(QStringLiteral("HospNum")), QStringLiteral("000123"));
        // A stay without a doctor stores an empty string, not a null.
        QVERIFY(!row.isNull(QStringLiteral("Doctor")));
        QCOMPARE(row.text(QStringLiteral("Doctor")), doctor);
        // The created notice takes the send time as its notice date, and SearchNotice reads the
        // same value back.
        QCOMPARE(row.dateTime(QStringLiteral("noticedate")), kNow);
        const std::optional<NoticeRow> noticeRow = SearchNotice(*f->connection, idNum);
        QVERIFY(noticeRow);
        QCOMPARE(noticeRow->noticedate, kNow);
    }

    // Final Printing's registration of an out-patient: its names and admission; none for a
    // hospital number without one.
    void outPatientRegistration()
    {
        // With no master record and no registration for 000456, there is no registration to read.
        QVERIFY(!GetOPDPatient(*f->connection, QStringLiteral("000456")));
        addMaster(f->db(), {QStringLiteral("000456"), QStringLiteral("O'BRIEN"), QStringLiteral("JOHN"), QStringLiteral("REYES")});
        QVERIFY(!GetOPDPatient(*f->connection, QStringLiteral("000456")));   // a master record is no registration
        // The registration date equals kAdmitted, so the admitted time can be compared to that
        // constant.
        addRegistration(f->db(), {QStringLiteral("OC24-0001"), QStringLiteral("000456"), QStringLiteral("2026-03-01 08:30:00.000")});
        const std::optional<OutPatientRegistration> r = GetOPDPatient(*f->connection, QStringLiteral("000456"));
        QVERIFY(r);
        QCOMPARE(r->LastName, QStringLiteral("O'BRIEN"));
        QCOMPARE(r->MiddleName, QStringLiteral("REYES"));
        QCOMPARE(r->admitted, kAdmitted);
    }
};

// Runs the tests without a GUI application, since none of these rules opens a window.
QTEST_GUILESS_MAIN(TestDischargeRules)
#include "tst_discharge_rules.moc"
