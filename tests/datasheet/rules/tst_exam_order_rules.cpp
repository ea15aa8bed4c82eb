// The datasheet's order rules without a window: the catalogues and the bill total of the set-up,
// the pending and processed-today checks, the stat-laboratory save's writes and the numbers read
// after it, the cancel of a log-book request and its stat flag, the account's billing, the room
// check and the printouts' stat laboratory form.
#include "platform/db/Recordset.h"
#include "datasheet/rules/BannerReads.h"
#include "datasheet/rules/DatasheetReports.h"
#include "datasheet/rules/ExamOrders.h"
#include "datasheet/rules/NurseRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "support/core/RulesFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;
using namespace datasheet;
using namespace datasheet::orders;

namespace {

// The fixed clock for every test: RulesFolder is built with it and it is the request time of each
// save. It also falls on 2026-03-04, which makes the "processed today" and "processed yesterday"
// rows come out as they do.
const QDateTime kOrderNow(QDate(2026, 3, 4), QTime(14, 5, 9));

} // namespace

// Each slot runs against a fresh RulesFolder made in init() and dropped in cleanup(), so rows
// inserted by one test are never seen by another.
class TestExamOrderRules : public QObject {
    Q_OBJECT

    std::unique_ptr<RulesFolder> f;

    // Inserts one log-book line for patient 000123 / admission 240101 with quantity 1. ProcessDate
    // and StatFlag default to null QVariants, so a line added without them counts as a pending
    // request.
    void addLogBook(const QString& item, const QString& dept, const QVariant& requested, const QVariant& processed = {},
                    const QVariant& statFlag = {})
    {
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                   {QStringLiteral("ItemID"), item}, {QStringLiteral("RevenueID"), dept}, {QStringLiteral("Quantity"), 1},
                   {QStringLiteral("RequestDate"), requested}, {QStringLiteral("ProcessDate"), processed},
                   {QStringLiteral("StatFlag"), statFlag}});
    }
    // Builds the save context the stat-laboratory tests share. employeeCode TEST01 matches the
    // UserID of the stat request seeded before the save. V001 comes back as RequestBy and ON as
    // StationID and in the summary text.
    static SaveContext context()
    {
        SaveContext c;
        c.hospNum = QStringLiteral("000123");
        c.idNum = QStringLiteral("240101");
        c.patientKind = QStringLiteral("I");
        c.doctorCode = QStringLiteral("D014");
        c.validatedUserId = QStringLiteral("V001");
        c.employeeCode = QStringLiteral("TEST01");
        c.stationCode = QStringLiteral("ON");
        c.requestTime = kOrderNow;
        return c;
    }
    // Builds an order grid with a laboratory row, an x-ray row, or both. The laboratory row goes
    // in at list index 4 with flag "Y", and the stat request later stores exactly those as
    // ListIndex "4" and StatFlag "Y".
    static OrderGrid grid(bool laboratory, bool xray)
    {
        OrderGrid g;
        if (laboratory)
            AddOrderRow(g, ListProfile::laboratoryList(),
                        ExamItemText(QStringLiteral("COMPLETE BLOOD COUNT"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("1"), true),
                        4, {QStringLiteral(" 350"), QStringLiteral("Y"), QString()});
        if (xray)
            AddOrderRow(g, ListProfile::xrayList(), ExamItemText(QStringLiteral("CHEST PA"), QStringLiteral("XR "), QStringLiteral("345")),
                        0, {QStringLiteral(" 500"), QStringLiteral("N"), QString()});
        return g;
    }

private slots:
    // A new folder per test starts the tables empty and pins the folder's clock to kOrderNow.
    void init()
    {
        f = std::make_unique<RulesFolder>(kOrderNow);
    }
    void cleanup() { f.reset(); }

    // The pending check finds an unprocessed request of the exam; the repeat check a request
    // processed on the server's day; each answers its date, or nothing.
    void examChecks_data()
    {
        // A null QVariant already means "requested but not processed", so the string "-" is needed
        // to mean no request at all.
        QTest::addColumn<QVariant>("processed");   // "-": no request
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("processedToday");
        QTest::newRow("no request") << QVariant("-") << false << false;
        QTest::newRow("pending") << QVariant() << true << false;
        QTest::newRow("processed today") << QVariant("2026-03-04 07:00:00.000") << false << true;
        QTest::newRow("processed yesterday") << QVariant("2026-03-03 07:00:00.000") << false << false;
    }
    void examChecks()
    {
        QFETCH(QVariant, processed);
        QFETCH(bool, pending);
        QFETCH(bool, processedToday);
        // Only rows other than "no request" get a request for exam 345. The request date is the
        // day before, so only ProcessDate decides the "processed today" case.
        if (processed.toString() != QLatin1String("-"))
            addLogBook(QStringLiteral("345"), QStringLiteral("XR"), QStringLiteral("2026-03-03 09:30:00.000"), processed);
        addLogBook(QStringLiteral("346"), QStringLiteral("XR"), QStringLiteral("2026-03-03 09:30:00.000"));   // another exam
        // Each check returns an invalid QVariant when nothing matches, so isValid() is compared
        // with the expected flag.
        const QVariant pendingDate = PendingRequestDate(*f->connection, QStringLiteral("240101"), QStringLiteral("345"), QStringLiteral("XR"));
        const QVariant processedDate = ProcessedTodayDate(*f->connection, QStringLiteral("240101"), QStringLiteral("345"), QStringLiteral("XR"));
        QCOMPARE(pendingDate.isValid(), pending);
        QCOMPARE(processedDate.isValid(), processedToday);
        // The date is compared only when one is expected: it must be the stored ProcessDate, 07:00
        // on the folder's day.
        if (processedToday)
            QCOMPARE(db::Recordset::toDateTime(processedDate), QDateTime(QDate(2026, 3, 4), QTime(7, 0)));
        // Admission 240102 has no lines at all, so this shows the check filters by admission
        // number and not just by exam and department.
        QVERIFY(!ProcessedTodayDate(*f->connection, QStringLiteral("240102"), QStringLiteral("345"), QStringLiteral("XR")).isValid());
    }

    // The stat-laboratory writes: a log-book line per row with its 19th value, a stat request per
    // laboratory row, the user's earlier stat requests gone; the numbers read after it.
    void statLaboratory_data()
    {
        QTest::addColumn<bool>("laboratory");
        QTest::addColumn<bool>("xray");
        QTest::newRow("laboratory and xray") << true << true;
        QTest::newRow("xray only") << false << true;
    }
    void statLaboratory()
    {
        QFETCH(bool, laboratory);
        QFETCH(bool, xray);
        // Seeds an earlier stat request of user TEST01 (code 9). The expected counts (1 with a
        // laboratory row, 0 without) show it is deleted even when the save writes no stat request.
        insertRow(f->db(), QStringLiteral("STATION..tbNurse_StatRequest"),
                  {{QStringLiteral("UserID"), QStringLiteral("TEST01")}, {QStringLiteral("Code"), QStringLiteral("9")}});
        {
            // The save runs inside the caller's transaction and commits it. Its return value is
            // true only when the grid had a laboratory row.
            db::Transaction t(*f->connection);
            QCOMPARE(WriteOrdersStatLaboratory(*f->connection, grid(laboratory, xray), context(), kOrderNow), laboratory);
            t.commit();
        }
        // One log-book line per grid row: 2 for laboratory and x-ray, 1 for x-ray only.
        QCOMPARE(f->count(QStringLiteral("CLINICAL_AREA..tbVelmorlogbook")), int(laboratory) + int(xray));
        const db::Recordset stat = f->db().openRecordset(
            QStringLiteral("select Code, ListIndex, SectionCode, RequestBy, StatFlag, StationID from STATION..tbNurse_StatRequest"));
        QCOMPARE(stat.recordCount(), laboratory ? 1 : 0);
        if (!laboratory)
            return;
        // The code "1" comes from the item's 4-wide code column "   1" with its blanks gone. "4"
        // is the list index and "HE" the section. RequestBy is the validated user V001, not the
        // employee TEST01.
        QCOMPARE(stat.rows().first(), (QVariantList{"1", "4", "HE", "V001", "Y", "ON"}));
        // The numbers are read after the commit, from the rows just written. One stat request at
        // station ON gives the summary "1 stat request(s) for ON".
        const StatLaboratoryNumbers numbers = ReadStatLaboratoryNumbers(*f->connection, context(), kOrderNow);
        QVERIFY(numbers.referenceNum.startsWith(QLatin1String("REF")));
        QCOMPARE(numbers.summary, QStringLiteral("1 stat request(s) for ON"));
    }

    // A failure inside the caller's transaction leaves the log book and the stat requests as
    // they were.
    void statLaboratoryFailure()
    {
        // The trigger aborts every insert into the stat requests, so the save throws DbError
        // partway through the writes.
        f->db().execute(QStringLiteral("CREATE TRIGGER STATION.failStat BEFORE INSERT ON tbNurse_StatRequest"
                                            " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        bool failed = false;
        try {
            // The exception leaves this scope before commit(). The test then expects no open
            // transaction and zero log-book lines, so any lines inserted before the failure must
            // be undone.
            db::Transaction t(*f->connection);
            WriteOrdersStatLaboratory(*f->connection, grid(true, true), context(), kOrderNow);
            t.commit();
        } catch (const db::DbError&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!f->connection->inTransaction());
        QCOMPARE(f->count(QStringLiteral("CLINICAL_AREA..tbVelmorlogbook")), 0);
    }

    // The cancel marks the pending request with the time and the user, so that it is pending no
    // more; its stat flag is read by the list's date text; a request the log book lacks has none.
    void cancelAndStatFlag()
    {
        // A pending (no ProcessDate) laboratory request for item 1 with stat flag "Y".
        addLogBook(QStringLiteral("1"), QStringLiteral("LB"), QStringLiteral("2026-03-03 09:30:00.000"), QVariant(), QStringLiteral("Y"));
        // The request's date is display text, "03/03/2026 09:30:00 AM", for the stored 2026-03-03
        // 09:30. Finding the line shows the lookup matches that text against the stored date.
        const PendingRequest request{QStringLiteral("LB"), QStringLiteral("03/03/2026 09:30:00 AM"), QStringLiteral("1"),
                                     QStringLiteral("N0001")};
        // The trailing blank in "240101 " still finds the line. Another admission number gets an
        // empty string, not "N".
        QCOMPARE(RequestStatFlag(*f->connection, QStringLiteral("240101 "), request), QStringLiteral("Y"));
        QCOMPARE(RequestStatFlag(*f->connection, QStringLiteral("240102"), request), QString());
        QVERIFY(PendingRequestDate(*f->connection, QStringLiteral("240101"), QStringLiteral("1"), QStringLiteral("LB")).isValid());
        BannerPatient patient;
        patient.hospNum = QStringLiteral("000123");
        patient.idNum = QStringLiteral("240101");
        // Cancels with kOrderNow and user V001. Both values are read back from CancelDate and
        // CancelBy, and the pending check no longer finds the request.
        CancelLogBookRequest(*f->connection, patient, request, kOrderNow, QStringLiteral("V001"));
        const db::Recordset rs =
            f->db().openRecordset(QStringLiteral("select CancelDate, CancelBy from CLINICAL_AREA..tbVelmorlogbook"));
        QCOMPARE(db::Recordset::toDateTime(rs.value(0)), kOrderNow);
        QCOMPARE(rs.text(QStringLiteral("CancelBy")), QStringLiteral("V001"));
        QVERIFY(!PendingRequestDate(*f->connection, QStringLiteral("240101"), QStringLiteral("1"), QStringLiteral("LB")).isValid());
    }

    // The account's billing: an admission (numeric) by the admission, a registration by the
    // registration; a number without a row is open. The out-patient gate of Post Charges takes
    // a registration with a billing date as closed.
    void accountBilled_data()
    {
        // Admission 240101 is numeric and a registration OC24-0001 is not; IsAdmissionNumber
        // decides which table a stay row goes into.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("billingDate");   // "-": no row
        QTest::addColumn<bool>("billed");
        QTest::addColumn<bool>("outPatientUnbilled");
        // OutPatientUnbilled stays true for every admission row, even a billed one. Only a
        // registration with a billing date closes that gate.
        QTest::newRow("admission open") << "240101" << QVariant() << false << true;
        QTest::newRow("admission billed") << "240101" << QVariant("2026-03-03 00:00:00.000") << true << true;
        QTest::newRow("no admission") << "240101" << QVariant("-") << false << true;
        QTest::newRow("registration open") << "OC24-0001" << QVariant() << false << true;
        QTest::newRow("registration billed") << "OC24-0001" << QVariant("2026-03-03 00:00:00.000") << true << false;
        QTest::newRow("no registration") << "OC24-0001" << QVariant("-") << false << true;
    }
    void accountBilled()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, billingDate);
        QFETCH(bool, billed);
        QFETCH(bool, outPatientUnbilled);
        // "-" inserts no stay row, and a null billing date inserts an open one; both count as not
        // billed.
        if (billingDate.toString() != QLatin1String("-")) {
            // The stay fields are the number, hospital number 000123, an arrival on 2026-03-01,
            // and the billing date under test.
            StayRow stay{idNum, QStringLiteral("000123"), QStringLiteral("2026-03-01 08:30:00.000"), billingDate};
            if (IsAdmissionNumber(idNum))
                addAdmission(f->db(), stay);
            else
                addRegistration(f->db(), stay);
        }
        QCOMPARE(IsAccountBilled(*f->connection, idNum), billed);
        QCOMPARE(OutPatientUnbilled(*f->connection, idNum), outPatientUnbilled);
    }

    // The stat laboratory form: the user's earlier lines cleaned up and a line per stat request,
    // STAT or ROUTINE by its flag; without stat requests nothing is cleaned up or written.
    void statLabForm_data()
    {
        // One stat request per flag. The priorities are expected in LineID order and must include
        // any line that survives from before.
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("priorities");
        QTest::newRow("two requests") << QStringList{"Y", "N"} << QStringList{"STAT", "ROUTINE"};
        // With no stat requests the seeded "EARLIER" line must remain: nothing is deleted and
        // nothing is written.
        QTest::newRow("none") << QStringList() << QStringList{"EARLIER"};
    }
    void statLabForm()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, priorities);
        // An earlier form line of user TEST01. In the "two requests" case it must be gone, since
        // only STAT and ROUTINE are read back.
        insertRow(f->db(), QStringLiteral("LABORATORY..tbLabRequestForm"),
                  {{QStringLiteral("UserID"), QStringLiteral("TEST01")}, {QStringLiteral("Priority"), QStringLiteral("EARLIER")}});
        for (const QString& flag : flags)
            insertRow(f->db(), QStringLiteral("STATION..tbNurse_StatRequest"),
                      {{QStringLiteral("UserID"), QStringLiteral("TEST01")}, {QStringLiteral("Code"), QStringLiteral("1")},
                       {QStringLiteral("SectionCode"), QStringLiteral("HE")}, {QStringLiteral("StatFlag"), flag}});
        StatLabForm form;
        // Trailing blanks in idNum and referenceNum are part of the input the form has to cope
        // with.
        form.idNum = QStringLiteral("240101 ");
        form.user = QStringLiteral("TEST01");
        form.referenceNum = QStringLiteral("REF1 ");
        form.account = QStringLiteral("PHIC");
        form.doctorCode = QStringLiteral("D014");
        form.statRequestDate = kOrderNow;
        PrepareStatLabRequestForm(*f->connection, form);
        QStringList written;
        const db::Recordset rs = f->db().openRecordset(
            QStringLiteral("select Priority, AccountNum, DoctorCode, RequestBy from LABORATORY..tbLabRequestForm order by LineID"));
        for (const QVariantList& row : rs.rows())
            written << row.value(0).toString();
        QCOMPARE(written, priorities);
        // The account and RequestBy are checked only when lines were written. RequestBy is the
        // form's user, not the doctor.
        if (!flags.isEmpty()) {
            QCOMPARE(rs.rows().first().value(1).toString(), QStringLiteral("PHIC"));
            QCOMPARE(rs.rows().first().value(3).toString(), QStringLiteral("TEST01"));
        }
    }

    // The initialisation's lists: the checklists take active common exams, the pickers every
    // active exam of their department, the other departments every row; all in name order.
    void catalogues()
    {
        struct E { const char *dept, *code, *name, *section, *status, *common; };
        // Traced: laboratory keeps the active common LB rows (PLATELET COUNT, CREATININE), so 2
        // sorted with CREATININE first; BLEEDING TIME is inactive and CEA is not common. Heart
        // keeps 2D ECHO and 12-LEAD ECG but not the inactive HOLTER, with "12-lead ecg" first
        // because '1' sorts before '2'. No US rows leaves ultrasound empty.
        const E rows[] = {{"LB", "1", "PLATELET COUNT", "HE", "A", "Y"}, {"LB", "45", "CREATININE", "CC", "A", "Y"},
                          {"LB", "88", "BLEEDING TIME", "HE", "I", "Y"}, {"LB", "120", "CEA", "IS", "A", "N"},
                          {"XR", "345", "CHEST PA", "", "A", "Y"}, {"HS", "8", "2D ECHO", "", "A", ""},
                          {"HS", "7", "12-LEAD ECG", "", "A", "N"}, {"HS", "9", "HOLTER", "", "I", ""},
                          {"PA", "5", "ARTERIAL BLOOD GAS", "", "A", ""}};
        for (const E& e : rows)
            insertRow(f->db(), QStringLiteral("STATION..tbNurseExams"),
                      {{QStringLiteral("RevenueID"), e.dept}, {QStringLiteral("Code"), e.code}, {QStringLiteral("Description"), e.name},
                       {QStringLiteral("sectioncode"), e.section}, {QStringLiteral("Status"), e.status},
                       {QStringLiteral("Common"), e.common}});
        // Other departments come from their own table. In name order Audiometry sorts before Heart
        // Station, so the first entry's department is AU.
        const char* departments[][2] = {{"HS", "Heart Station"}, {"AU", "Audiometry"}};
        for (const auto& d : departments)
            insertRow(f->db(), QStringLiteral("STATION..tbNurseOtherDepartments"),
                      {{QStringLiteral("RevenueID"), d[0]}, {QStringLiteral("ItemName"), d[1]}});
        const ExamCatalogues c = LoadExamCatalogues(*f->connection);
        QCOMPARE(c.laboratory.size(), 2);
        QCOMPARE(c.laboratory.first(), ExamItemText(QStringLiteral("CREATININE"), LabDepartmentText(QStringLiteral("CC")),
                                                    QStringLiteral("45"), true));
        QCOMPARE(c.xray, QStringList{ExamItemText(QStringLiteral("CHEST PA"), QStringLiteral("XR "), QStringLiteral("345"))});
        QVERIFY(c.ultrasound.isEmpty());
        QCOMPARE(c.heart.size(), 2);                          // common or not, inactive left out
        QVERIFY(c.heart.first().startsWith(QStringLiteral("12-lead ecg")));
        QCOMPARE(ItemDepartment(c.rts.value(0)), QStringLiteral("PA"));
        QCOMPARE(c.others.size(), 2);
        QCOMPARE(EntryDepartment(c.others.first()), QStringLiteral("AU"));
        QCOMPARE(LoadExamCatalogues(*f->connection).laboratory, c.laboratory);   // twice: one copy each
    }

    // With no charges the total is 0.0. Then 100 + 250.5 = 350.5: the 999 row has a RevokeDate and
    // is left out.
    void hospitalBillTotal()
    {
        db::Connection& c = *f->connection;
        QCOMPARE(HospitalBillTotal(c, QStringLiteral("240101")), 0.0);
        for (const QVariantList& v : {QVariantList{100, QVariant()}, QVariantList{250.5, QVariant()},
                                      QVariantList{999, QStringLiteral("2026-03-01 10:00:00.000")}})
            insertRow(f->db(), QStringLiteral("BILLING..tbBillCharges"),
                      {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("Amount"), v.at(0)},
                       {QStringLiteral("RevokeDate"), v.at(1)}});
        QCOMPARE(HospitalBillTotal(c, QStringLiteral("240101")), 350.5);
    }

    // The patient is recorded in room 412 at station NS4. Passing 412 means not moved, and passing
    // 301 means moved, with text naming 412 and NS4. The registration OC24-0001 has no patient row
    // and is reported as not moved.
    void roomCheck()
    {
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoRoom"),
                  {{QStringLiteral("RoomID"), QStringLiteral("412")}, {QStringLiteral("StationID"), QStringLiteral("NS4")}});
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("HospNum"), QStringLiteral("000123")},
                   {QStringLiteral("RoomID"), QStringLiteral("412")}});
        db::Connection& c = *f->connection;
        QVERIFY(!CheckPatientRoom(c, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("412")).moved);
        const RoomChange moved = CheckPatientRoom(c, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"));
        QVERIFY(moved.moved);
        QCOMPARE(TransferText(moved), QStringLiteral("Patient is transfered to room 412  -NS4"));
        QVERIFY(!CheckPatientRoom(c, QStringLiteral("OC24-0001"), QStringLiteral("000123"), QStringLiteral("OPD")).moved);
    }
};

QTEST_GUILESS_MAIN(TestExamOrderRules)
#include "tst_exam_order_rules.moc"
