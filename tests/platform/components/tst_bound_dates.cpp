// Dates reach the server as dates it can hold: bound as date-times (text would be read by the
// login's date format), never outside its datetime range, and stored by the stand-in in its
// own form. A patient with no admission still gets a confinement list.
#include "datasheet/orders/NurseRequests.h"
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

QVariant stored(db::Connection& db, const QString& sql)
{
    return db.openRecordset(sql).rows().value(0).value(0);
}

} // namespace

class TestBoundDates : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        addAdmission(f->db(), {"240101", "000123", "2026-03-02 08:15:00.000", {}, {}, "PHIC"});
        addAdmission(f->db(), {"230871", "000123", "2025-11-02 08:00:00.000", {}, "2025-11-09 17:00:00.000", "PHIC"});
        addRegistration(f->db(), {"OC26-0007", "000123", "2026-04-01 09:15:00.000", {}, {}, "000123", "O"});
    }
    void cleanup()
    {
        f->verifyDoubles();
        f.reset();
    }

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
        const db::Recordset rs = components::clsConfinement::GetConfinementPeriod(*c.connection, QStringLiteral("000123"), admission);
        QStringList got;
        for (const QVariantList& row : rs.rows())
            got << row.value(0).toString();
        QCOMPARE(got, confinements);
        verifyDatesBound(*c.recorder);
    }

    void dischargeAndTransferDatesAreBoundAsDates()
    {
        addMaster(f->db(), {"000123", "DELA CRUZ", "MARIA", "S"});
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoRoom"), {{QStringLiteral("RoomID"), QStringLiteral("402")}});
        RecordedConnection c(f->connectionString());
        components::clsPatientSearch search;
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

    void requestIsFoundByItsDate()
    {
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
        QCOMPARE(datasheet::orders::RequestStatFlag(*c.connection, QStringLiteral("240101"), request), QStringLiteral("1"));
        verifyDatesBound(*c.recorder);
    }
};

QTEST_MAIN(TestBoundDates)
#include "tst_bound_dates.moc"
