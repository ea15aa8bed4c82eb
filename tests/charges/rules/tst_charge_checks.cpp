// The item and account checks and the Post Charges window's look-ups, on a data folder alone.
#include "charges/rules/ChargeChecks.h"
#include "charges/rules/PostedCharges.h"
#include "platform/program/rules/Patients.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;

class TestChargeChecks : public QObject {
    Q_OBJECT
private slots:
    void checks()
    {
        DataFolder f(true);
        db::Connection& c = f.db();
        // The bill is closed only for an open stay with a billing date; the kind follows the number.
        QVERIFY(charges::IsBillingDateSet(c, QStringLiteral("240104")));
        QVERIFY(!charges::IsBillingDateSet(c, QStringLiteral("230871")));   // discharged
        QVERIFY(!charges::IsBillingDateSet(c, QStringLiteral("240101")));
        QVERIFY(charges::IsBillingDateSet(c, QStringLiteral("OC24-0006")));
        QVERIFY(!charges::IsBillingDateSet(c, QStringLiteral("999999")));
        // Inventory types: trimmed; not found and null both "".
        QCOMPARE(charges::GetInventoryType(c, QStringLiteral(" CS01 ")), QStringLiteral("C"));
        f.db().execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID) values ('NT01')"));
        QCOMPARE(charges::GetInventoryType(c, QStringLiteral("NT01")), QString());
        QCOMPARE(charges::GetInventoryType(c, QStringLiteral("XX")), QString());
        // A stock department answers its location (the code trimmed); another none.
        QCOMPARE(charges::StockLocationOf(c, QStringLiteral(" PH ")).value_or(QStringLiteral("none")), QStringLiteral("PH01"));
        QVERIFY(!charges::StockLocationOf(c, QStringLiteral("LB")));
        QVERIFY(!charges::StockLocationOf(c, QStringLiteral("ZZ")));
        // The price flag: "N" when the function answers null.
        QCOMPARE(charges::GetIPDPriceFlag(c, QStringLiteral("240101")), QStringLiteral("Y"));
        QCOMPARE(charges::GetIPDPriceFlag(c, QStringLiteral("OC24-0001")), QStringLiteral("N"));
        // A number without a registration is no HMO patient (no error).
        QVERIFY(!charges::Check_IfHMO(c, QStringLiteral("240101")));
        QVERIFY(charges::Check_IfHMO(c, QStringLiteral("OC24-0005")));
        // PNF and PHIC answer by rows; an apostrophe reaches the server unchanged.
        QVERIFY(charges::IsPNFItem(c, QStringLiteral("PH1021")));
        QVERIFY(!charges::IsPNFItem(c, QStringLiteral("O'BRIEN")));
        QVERIFY(charges::IsValidPHICPatient(c, QStringLiteral("240101")));
        QVERIFY(!charges::IsValidPHICPatient(c, QStringLiteral("240102")));
        QVERIFY(!charges::ChargeSlipExists(c, QStringLiteral("CG1601CK")));
        QCOMPARE(program::GetRoomClass(c, QStringLiteral("240102")), QStringLiteral("B"));
        QCOMPARE(program::GetRoomClass(c, QStringLiteral("999999")), QStringLiteral("A"));
        QCOMPARE(charges::HemoStatRate(c), 20.0);
    }

    // A package's line is charged the amount of the stored row it carries only while it shows the
    // quantity stored and the price that amount gives; any other quantity or price, however close,
    // is charged as any line. A line that carries no row, or shows another department or item than
    // the row it carries, is charged so too. Each line carries its own row: the second line of an
    // item (150 for 100.00 after 300 for 1,000.00) is charged as its own row stores it.
    void aPackageLineKeepsItsAmountOnlyAsStored_data()
    {
        QTest::addColumn<QStringList>("carried");   // the row carried: department, item, quantity, amount; empty: none
        QTest::addColumn<QString>("department");    // what the line shows
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("itsRow");           // the line is its row's still
        QTest::addColumn<double>("amount");
        // OC001: 500 units for 10.00 (0.02 each); OC003: 300 for 1,000.00 (3.3333 each).
        const QStringList units{"OC", "OC001", "500", "10"}, thirds{"OC", "OC003", "300", "1000"};
        QTest::newRow("as stored") << units << "OC" << "OC001" << 500.0 << 0.02 << true << 10.0;
        QTest::newRow("one unit more, the same price shown") << units << "OC" << "OC001" << 501.0 << 0.02 << true << 10.02;
        QTest::newRow("one unit less") << units << "OC" << "OC001" << 499.0 << 0.02 << true << 9.98;
        QTest::newRow("another price") << units << "OC" << "OC001" << 500.0 << 0.03 << true << 15.0;
        QTest::newRow("a third, as stored") << thirds << "OC" << "OC003" << 300.0 << 3.3333 << true << 1000.0;
        QTest::newRow("a third, one more") << thirds << "OC" << "OC003" << 301.0 << 3.3333 << true << 1003.32;
        QTest::newRow("no line of the package") << QStringList() << "OC" << "OC002" << 300.0 << 3.3333 << false << 999.99;
        QTest::newRow("the second line of an item, its own row")
            << QStringList{"OC", "OC003", "150", "100"} << "OC" << "OC003" << 150.0 << 0.6667 << true << 100.0;
        QTest::newRow("codes compared as the server compares them") << thirds << " oc" << "oc003 " << 300.0 << 3.3333 << true << 1000.0;
        QTest::newRow("another item since") << thirds << "OC" << "OC002" << 300.0 << 3.3333 << false << 999.99;
        QTest::newRow("another department since") << thirds << "LB" << "OC003" << 300.0 << 3.3333 << false << 999.99;
        // A line charged by its amount alone (no item) keeps it too.
        QTest::newRow("a line without an item") << QStringList{"OR", "", "300", "1000"} << "OR" << "" << 300.0 << 3.3333 << true
                                                << 1000.0;
    }
    void aPackageLineKeepsItsAmountOnlyAsStored()
    {
        QFETCH(QStringList, carried);
        QFETCH(QString, department);
        QFETCH(QString, item);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(bool, itsRow);
        QFETCH(double, amount);
        const QVariant data =
            carried.isEmpty()
                ? QVariant()
                : charges::StoredPackageLine{carried.at(0), carried.at(1), carried.at(2).toDouble(), carried.at(3).toDouble()}.carried();
        const std::optional<charges::StoredPackageLine> stored = charges::StoredPackageLine::carriedBy(data, department, item);
        QCOMPARE(stored.has_value(), itsRow);
        QCOMPARE(charges::PackageLineAmount(quantity, price, stored), amount);
    }

    // The pricing look-ups: function, set-up, argument -> answer ("=Column" reads OC001's
    // column of section OC).
    void lookups_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("answer");
        const QString account = QStringLiteral("update PATIENT_DATA..tbOutPatient set AccountNum = %1 where IdNum = 'OC24-0001'");
        QTest::newRow("account 00123: personal") << "Check_IfHMO" << account.arg("'00123'") << "OC24-0001" << "false";
        QTest::newRow("account MAXI: HMO") << "Check_IfHMO" << account.arg("'MAXI'") << "OC24-0001" << "true";
        QTest::newRow("empty account: HMO") << "Check_IfHMO" << account.arg("''") << "OC24-0001" << "true";
        QTest::newRow("no registration: no HMO") << "Check_IfHMO" << "" << "240101" << "false";
        const QString station = QStringLiteral("update BUILD_FILE..TbCoRoom set StationID = %1 where RoomID = '301'");
        QTest::newRow("station NUR") << "Check_IfICURate" << station.arg("'NUR'") << "240101" << "true";
        QTest::newRow("station icu (lower case)") << "Check_IfICURate" << station.arg("'icu'") << "240101" << "false";
        QTest::newRow("station null") << "Check_IfICURate" << station.arg("null") << "240101" << "false";
        QTest::newRow("fn_IsHMO Y, trimmed") << "Check_IfPatientHMO" << "" << " OC24-0005 " << "true";
        QTest::newRow("fn_IsHMO N") << "Check_IfPatientHMO" << "" << "OC24-0001" << "false";
        QTest::newRow("class A") << "GetSocializedPricing" << "" << "A" << "=HMORateA";
        QTest::newRow("class J") << "GetSocializedPricing" << "" << "J" << "=HMORateJ";
        QTest::newRow("class HMOICURATE") << "GetSocializedPricing" << "" << "HMOICURATE" << "=HMOICURATE";
        QTest::newRow("class a") << "GetSocializedPricing" << "" << "a" << "0";
        QTest::newRow("class K") << "GetSocializedPricing" << "" << "K" << "0";
        QTest::newRow("class empty") << "GetSocializedPricing" << "" << "" << "0";
        QTest::newRow("class C, null column")
            << "GetSocializedPricing" << "update BUILD_FILE..TbCoOtherRevenue set HMORateC = null where OtherRevenueID = 'OC001'"
            << "C" << "0";
        QTest::newRow("ER rate of an unknown item") << "GetERRate" << "" << "ZZ999" << "0";
        QTest::newRow("unknown admission: class A") << "GetRoomClass" << "" << "999999" << "A";
        // One room-class look-up serves the main window and the class prices: a room without a
        // class answers "" (the class price then is RateA, as for any letter outside A to I).
        QTest::newRow("a room without a class: empty")
            << "GetRoomClass" << "update BUILD_FILE..TbCoRoom set RoomClassID = null where RoomID = '310'" << "240102" << "";
        QTest::newRow("no stock row: 0") << "GetStockOnHand" << "" << "LB0001" << "0";
        QTest::newRow("ER: any registration") << "Check_IfERRate" << "update PATIENT_DATA..tbOutPatient set ERNum = null" << "OC24-0001"
                                              << "true";
    }
    void lookups()
    {
        QFETCH(QString, function);
        QFETCH(QString, setup);
        QFETCH(QString, argument);
        QFETCH(QString, answer);
        DataFolder f(true);
        db::Connection& c = f.db();
        if (!setup.isEmpty())
            f.db().execute(setup);
        const auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        QString got;
        if (function == QLatin1String("Check_IfHMO"))
            got = yes(charges::Check_IfHMO(c, argument));
        else if (function == QLatin1String("Check_IfICURate"))
            got = yes(charges::Check_IfICURate(c, argument));
        else if (function == QLatin1String("Check_IfPatientHMO"))
            got = yes(charges::Check_IfPatientHMO(c, argument));
        else if (function == QLatin1String("Check_IfERRate"))
            got = yes(charges::Check_IfERRate(c, argument));
        else if (function == QLatin1String("GetSocializedPricing"))
            got = QString::number(charges::GetSocializedPricing(c, QStringLiteral("OC"), QStringLiteral("OC001"), argument));
        else if (function == QLatin1String("GetERRate"))
            got = QString::number(charges::GetERRate(c, argument));
        else if (function == QLatin1String("GetRoomClass"))
            got = program::GetRoomClass(c, argument);
        else if (function == QLatin1String("GetStockOnHand"))
            got = QString::number(charges::GetStockOnHand(c, argument, QStringLiteral("PH01")));
        if (answer.startsWith(QLatin1Char('='))) {
            const db::Recordset rs = f.db().openRecordset(
                QStringLiteral("select %1 from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = 'OC' and OtherRevenueID = 'OC001'")
                    .arg(answer.mid(1)));
            answer = QString::number(rs.value(0).toDouble());
            QVERIFY(rs.value(0).toDouble() > 0);
        }
        QCOMPARE(got, answer);
    }

    // The doctor the window starts with: the column follows the patient kind the window says.
    void stayDoctor_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("answer");   // "id|name", or "none"
        const QString attending = QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr = %1 where IdNum = '240101'");
        QTest::newRow("admission, attending doctor") << attending.arg("'D001'") << "240101" << false << "D001|Dr. MARIA REYES";
        QTest::newRow("admission read as an out-patient: no code") << attending.arg("'D001'") << "240101" << true
                                                                  << "|Dr. MARIA REYES";
        QTest::newRow("unknown doctor: code without a name") << attending.arg("'D999'") << "240101" << false << "D999|";
        QTest::newRow("registration")
            << "update PATIENT_DATA..tbOutPatient set DoctorID1 = 'D001' where IdNum = 'OC24-0001'" << "OC24-0001" << true
            << "D001|Dr. MARIA REYES";
        QTest::newRow("no stay") << "" << "999999" << false << "none";
    }
    void stayDoctor()
    {
        QFETCH(QString, setup);
        QFETCH(QString, idNum);
        QFETCH(bool, outPatient);
        QFETCH(QString, answer);
        DataFolder f(true);
        if (!setup.isEmpty())
            f.db().execute(setup);
        const std::optional<charges::StayDoctor> doctor = charges::GetStayDoctor(f.db(), idNum, outPatient);
        QCOMPARE(doctor ? doctor->id + QLatin1Char('|') + doctor->name : QStringLiteral("none"), answer);
    }

    void admissionRoom()
    {
        DataFolder f(true);
        QCOMPARE(charges::GetAdmissionRoom(f.db(), QStringLiteral("240101")).value_or(QStringLiteral("none")), QStringLiteral("301"));
        QVERIFY(!charges::GetAdmissionRoom(f.db(), QStringLiteral("OC24-0001")));
    }

    // A slip's total counts its live lines only; a slip without one has no total.
    void slipTotal()
    {
        DataFolder f(true);
        f.db().execute(QStringLiteral("insert into BILLING..tbBillCharges (HospNum, IdNum, RefNum, RevenueID, ItemID, Amount, Status)"
                                      " values ('H1', '240101', 'CS-1', 'LB', 'CBC', 350, null),"
                                      " ('H1', '240101', 'CS-1', 'XR', 'CXR', 520.5, null),"
                                      " ('H1', '240101', 'CS-1', 'LB', 'FBS', 99, 'C'),"
                                      " ('H1', '240101', 'CS-2', 'LB', 'FBS', 99, 'C')"));
        QCOMPARE(charges::ChargeSlipTotal(f.db(), QStringLiteral("H1"), QStringLiteral("240101"), QStringLiteral("CS-1")).value_or(-1),
                 870.5);
        QVERIFY(!charges::ChargeSlipTotal(f.db(), QStringLiteral("H1"), QStringLiteral("240101"), QStringLiteral("CS-2")));
        QVERIFY(!charges::ChargeSlipTotal(f.db(), QStringLiteral("H1"), QStringLiteral("240101"), QStringLiteral("CS-9")));
    }
};

QTEST_MAIN(TestChargeChecks)
#include "tst_charge_checks.moc"
