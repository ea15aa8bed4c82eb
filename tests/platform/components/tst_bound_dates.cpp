// Dates reach the server as dates it can hold: bound as date-times (text would be read by the
// login's date format), never outside its datetime range, and stored by the stand-in in its
// own form. A patient with no admission still gets a confinement list.
#include "charges/rules/ChargePosting.h"
#include "datasheet/orders/NurseRequests.h"
#include "datasheet/rules/DatasheetReports.h"
#include "datasheet/rules/ExamOrders.h"
#include "datasheet/rules/NurseProfile.h"
#include "datasheet/rules/NurseRequests.h"
#include "datasheet/rules/VitalSigns.h"
#include "discharge/rules/DischargeOrder.h"
#include "platform/db/DbError.h"
#include "platform/program/rules/AuditLog.h"
#include "pricing/rules/SystemSettings.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/rules/ReceivableSave.h"
#include "reporting/rules/AuditReport.h"
#include "requests/rules/DietAndForms.h"
#include "requests/rules/RequestRules.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Recordset.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include "support/core/RecordingBackend.h"
#include <QTest>

using namespace testing;

namespace {

// Every value of every statement sent bound as the server can read it.
void verifyDatesBound(const RecordingBackend& recorder)
{
    QVERIFY(!recorder.sent.isEmpty());
    for (const RecordingBackend::Sent& s : recorder.sent) {
        const QStringList wrong = misboundDates(s.values);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", ")) + QStringLiteral(" in ") + s.text));
    }
}

// Reads the first column of the first row; QList::value(0) gives an empty QVariant when a list is
// empty, so a missing row fails the comparison rather than crashing the test.
QVariant stored(db::Connection& db, const QString& sql)
{
    return db.openRecordset(sql).rows().value(0).value(0);
}

// The 250 ms part is there so that pathsSendDatesAsDateTimes can require every bound date-time to
// reach the server with milliseconds of zero.
const QDateTime kNow(QDate(2026, 3, 14), QTime(14, 5, 9, 250));

// A save or report path: it sends on the connection, and answers the value lists it builds for
// a procedure that a caller sends elsewhere.
using DatePath = std::function<QList<QVariantList>(db::Connection& c, db::Connection& seed)>;

} // namespace

// Registering DatePath lets it serve as a QTest data column, through addColumn<DatePath> and
// QFETCH.
Q_DECLARE_METATYPE(DatePath)

class TestBoundDates : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Each test gets a new fixture, seeded with three confinements for 000123: 240101 admitted
    // 2026-03-02 08:15 and still open, 230871 from 2025-11-02 to 2025-11-09, and registration
    // OC26-0007 on 2026-04-01.
    void init()
    {
        f = std::make_unique<Fixture>();
        addAdmission(f->db(), {"240101", "000123", "2026-03-02 08:15:00.000", {}, {}, "PHIC"});
        addAdmission(f->db(), {"230871", "000123", "2025-11-02 08:00:00.000", {}, "2025-11-09 17:00:00.000", "PHIC"});
        addRegistration(f->db(), {"OC26-0007", "000123", "2026-04-01 09:15:00.000", {}, {}, "000123", "O"});
    }
    void cleanup()
    {
        // The doubles are verified before the fixture is destroyed, so an unmet expectation fails
        // the test that left it.
        f->verifyDoubles();
        f.reset();
    }

    // The admission acts as an inclusive upper bound on the seeded dates, and rows come newest
    // first. A null date lists all three. 2026-03-02 08:15 drops OC26-0007 (2026-04-01) and keeps
    // 240101, whose date equals the bound. 2024-01-01 precedes every confinement and lists none.
    void confinementPeriod_data()
    {
        QTest::addColumn<QDateTime>("admission");
        QTest::addColumn<QStringList>("confinements");
        QTest::newRow("no admission: every confinement")
            << QDateTime() << QStringList{QStringLiteral("OC26-0007"), QStringLiteral("240101"), QStringLiteral("230871")};
        QTest::newRow("up to the admission")
            << QDateTime(QDate(2026, 3, 2), QTime(8, 15)) << QStringList{QStringLiteral("240101"), QStringLiteral("230871")};
        QTest::newRow("before every confinement") << QDateTime(QDate(2024, 1, 1), QTime(0, 0)) << QStringList{};
    }
    void confinementPeriod()
    {
        QFETCH(QDateTime, admission);
        QFETCH(QStringList, confinements);
        RecordedConnection c(f->connectionString());
        // The null QDateTime row passes through here as well, and whatever it sends must still be
        // bound correctly.
        const db::Recordset rs = components::clsConfinement::GetConfinementPeriod(*c.connection, QStringLiteral("000123"), admission);
        QStringList got;
        // Only the first column, the confinement id, is compared, and the order is compared along
        // with it.
        for (const QVariantList& row : rs.rows())
            got << row.value(0).toString();
        QCOMPARE(got, confinements);
        verifyDatesBound(*c.recorder);
    }

    // The transfer and discharge times go in as month/day/year text with a 12-hour clock. The
    // reads below show 1:05:09 PM coming back as 13:05:09.
    void dischargeAndTransferDatesAreBoundAsDates()
    {
        addMaster(f->db(), {"000123", "DELA CRUZ", "MARIA", "S"});
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoRoom"), {{QStringLiteral("RoomID"), QStringLiteral("402")}});
        RecordedConnection c(f->connectionString());
        components::clsPatientSearch search;
        // InitConnection is given the recorded connection, so every statement the search object
        // sends is captured for verifyDatesBound.
        QVERIFY(search.InitConnection(c.connection, QString()));
        QVERIFY(search.RoomTransfer(QStringLiteral("240101"), QStringLiteral("402"), QStringLiteral("3/4/2026 1:05:09 PM"),
                                    QStringLiteral("N1"), QString(), QStringLiteral("T")));
        QVERIFY(search.DischargePatient(QStringLiteral("240101"), QStringLiteral("3/14/2026 10:30:00 AM"), QStringLiteral("1"),
                                        QStringLiteral("2"), QStringLiteral("N1"), QStringLiteral("402"), QString()));
        verifyDatesBound(*c.recorder);
        // The stand-in keeps them in its stored form.
        QCOMPARE(stored(f->db(), QStringLiteral("select TransferDate from PATIENT_DATA..tbPatientRoomTransfer where IdNum = '240101'")),
                 QVariant(QStringLiteral("2026-03-04 13:05:09.000")));
        QCOMPARE(stored(f->db(), QStringLiteral("select DcrDate from PATIENT_DATA..tbPatient where IdNum = '240101'")),
                 QVariant(QStringLiteral("2026-03-14 10:30:00.000")));
    }

    // Every save and report path that sends a date sends it as a date-time (to the second, as
    // the program shows it), never as text that a login's date format reads.
    void pathsSendDatesAsDateTimes_data()
    {
        // Each row gets the recorded connection to act on and the fixture's own connection for
        // seeding. Rows that only build value lists ignore both, and rows that only send return an
        // empty list.
        QTest::addColumn<DatePath>("path");
        QTest::newRow("charge cancellation") << DatePath([](db::Connection& c, db::Connection& seed) -> QList<QVariantList> {
            insertRow(seed, QStringLiteral("BUILD_FILE..tbCoRevenueCode"), {{QStringLiteral("RevenueID"), QStringLiteral("LB")}});
            // The line stands on the account, as the posted list showed it.
            insertRow(seed, QStringLiteral("BILLING..tbBillCharges"),
                      {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                       {QStringLiteral("RevenueID"), QStringLiteral("LB")}, {QStringLiteral("ItemID"), QStringLiteral("345")},
                       {QStringLiteral("RefNum"), QStringLiteral("G41C")}, {QStringLiteral("Quantity"), 1},
                       {QStringLiteral("Amount"), 350}, {QStringLiteral("TransDate"), QStringLiteral("2026-03-14 10:00:00.000")}});
            // These line fields repeat the seeded charge: LB, 345, G41C, quantity 1, amount 350.
            charges::PostedLine line{QStringLiteral("LB"), QStringLiteral("345"), QStringLiteral("1"), QStringLiteral("350"),
                                     QStringLiteral("G41C"), QString(), QString(), QString()};
            charges::CancelHeader header{QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("402"),
                                         QStringLiteral("V001"), QStringLiteral("WRONG ITEM"), kNow};
            // The empty callback takes the values built for the procedure and drops them, so only
            // what CancelPostedLine sends itself is checked.
            charges::CancelPostedLine(c, line, header, {}, QStringLiteral("PK"), [](db::Connection&, const QVariantList&) {});
            return {};
        });
        QTest::newRow("receivable stock cards") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            receivables::ReceivableBatch batch;
            batch.Patient = {QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), QStringLiteral("402")};
            const receivables::ReceivableLine line{QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("DRUG"),
                                                   QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1")};
            const receivables::RevokePatient patient{QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("402")};
            const receivables::RevokeRow row{QStringLiteral("PH"), QStringLiteral("G41C"), QStringLiteral("D1"), QStringLiteral("1"),
                                             QStringLiteral("10")};
            // All three stock-card lists are built from kNow and checked as returned, without
            // being sent.
            return {receivables::IssueStockCardValues(QStringLiteral("N1"), kNow, batch, line, QStringLiteral("G41C")),
                    receivables::ReturnStockCardValues(QStringLiteral("N1"), kNow, patient, row, {}, QStringLiteral("C")),
                    receivables::UpdateChargingValues(QStringLiteral("N1"), kNow, patient, row)};
        });
        QTest::newRow("vital signs") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            return {datasheet::chart::VitalSignValues(QStringLiteral("240101"), kNow, QStringLiteral("120/80"), QStringLiteral("37"),
                                                      QStringLiteral("80"), QStringLiteral("18"), QStringLiteral("N1"))};
        });
        QTest::newRow("nurse profile") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            datasheet::chart::ProfileEntry e;
            e.txtPno = QStringLiteral("000123");
            e.txtId = QStringLiteral("240101");
            e.serverDateTime = kNow;
            return {datasheet::chart::ProfileSaveValues(e)};
        });
        QTest::newRow("nurse request cancelled") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            // The request date is the program's displayed text, and the cancellation time is kNow.
            datasheet::orders::PendingRequest request{QStringLiteral("LB"), QStringLiteral("03/04/2026 01:05:09 PM"), QStringLiteral("345"),
                                                      QStringLiteral("N1")};
            datasheet::orders::CancelLogBookRequest(c, {QStringLiteral("000123"), QStringLiteral("240101")}, request, kNow,
                                                    QStringLiteral("V001"));
            return {};
        });
        QTest::newRow("exam orders") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            datasheet::orders::OrderGrid grid;
            datasheet::orders::SaveContext context;
            context.idNum = QStringLiteral("240101");
            context.requestTime = kNow;
            // The laboratory-number read sends on the connection; the log-book arguments below are
            // built from an empty grid for row 1.
            datasheet::orders::ReadStatLaboratoryNumbers(c, context, kNow);
            return {datasheet::orders::LogBookArguments(grid, 1, context)};
        });
        QTest::newRow("datasheet reports") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            datasheet::PrepareCensusByStation(c, kNow, QStringLiteral("ON"));
            datasheet::PrepareDischargeList(c, QStringLiteral("ON"), kNow);
            return {};
        });
        QTest::newRow("diet") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            requests::AppendDiet(c, {QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("D1"), kNow});
            return {};
        });
        QTest::newRow("supply and pharmacy requests") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            requests::RequestHeader header;
            header.requestedAt = kNow;
            return {requests::LogBookValues(requests::RequestKind::centralSupply(), header, {})};
        });
        QTest::newRow("discharge order") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            discharge::OrderBoxes boxes;
            // The order, bill and operation boxes hold month/day/year and 12-hour text, which
            // NoticeValues has to turn into date-time values.
            boxes.dtpOrder = QStringLiteral("03/14/2026");
            boxes.dtpOrderTime = QStringLiteral("10:30:00 AM");
            boxes.dtpBill = QStringLiteral("03/15/2026");
            boxes.dtpOperation = QStringLiteral("03/13/2026");
            boxes.dtpOperTime = QStringLiteral("08:00:00 AM");
            return {discharge::NoticeValues(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), boxes, QStringLiteral("N1"),
                                            kNow, false)};
        });
        QTest::newRow("system settings") << DatePath([](db::Connection&, db::Connection&) -> QList<QVariantList> {
            pricing::SettingsEntries e;
            // All four weekend bounds share kNow, and the validation result is passed straight
            // into the argument builder.
            e.saturdayStart = e.saturdayEnd = e.sundayStart = e.sundayEnd = kNow;
            return {pricing::SaveSettingsArguments(e, pricing::ValidateSettings(e))};
        });
        QTest::newRow("audit trail") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            // Only QDate limits go in here, so this row passes only if they are sent as
            // date-times, because the test counts QDateTime values.
            program::readUserLogs(c, QDate(2026, 3, 1), QDate(2026, 3, 14), QStringLiteral("N1"));
            return {};
        });
        QTest::newRow("audit report") << DatePath([](db::Connection& c, db::Connection&) -> QList<QVariantList> {
            reporting::LoadAuditReport(c, QStringLiteral("N1"), QDate(2026, 3, 1), QDate(2026, 3, 14));
            return {};
        });
    }
    void pathsSendDatesAsDateTimes()
    {
        QFETCH(DatePath, path);
        RecordedConnection c(f->connectionString());
        QList<QVariantList> built;
        // A path that throws partway still has its earlier statements in the recorder, and the
        // loop below checks those.
        try {
            built = path(*c.connection, f->db());
        } catch (const db::DbError&) {
            // What the path sent before the stand-in refused is what is checked.
        }
        // Values that were sent and values that were only built are checked by the same rules.
        for (const RecordingBackend::Sent& s : c.recorder->sent)
            built << s.values;
        int dates = 0;
        for (const QVariantList& values : built) {
            const QStringList wrong = misboundDates(values);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
            for (const QVariant& v : values)
                if (v.typeId() == QMetaType::QDateTime) {
                    ++dates;
                    // kNow carries 250 ms, so a path that binds it without truncating to the
                    // second fails here.
                    QCOMPARE(v.toDateTime().time().msec(), 0);
                }
        }
        // A row whose path sent no date-time at all fails here, even when misboundDates found
        // nothing wrong.
        QVERIFY(dates > 0);
    }

    void requestIsFoundByItsDate()
    {
        // The stored RequestDate is the same instant as the displayed "03/04/2026 01:05:09 PM"
        // used below.
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("ItemID"), QStringLiteral("345")},
                   {QStringLiteral("RevenueID"), QStringLiteral("LB")},
                   {QStringLiteral("RequestDate"), QStringLiteral("2026-03-04 13:05:09.000")},
                   {QStringLiteral("StatFlag"), QStringLiteral("1")}});
        RecordedConnection c(f->connectionString());
        datasheet::orders::PendingRequest request;
        request.department = QStringLiteral("LB");
        request.code = QStringLiteral("345");
        request.requestDate = QStringLiteral("03/04/2026 01:05:09 PM");
        // The expected "1" is the StatFlag of the seeded row, so the lookup has to match that row
        // through its date.
        QCOMPARE(datasheet::orders::RequestStatFlag(*c.connection, QStringLiteral("240101"), request), QStringLiteral("1"));
        verifyDatesBound(*c.recorder);
    }
};

QTEST_MAIN(TestBoundDates)
#include "tst_bound_dates.moc"
