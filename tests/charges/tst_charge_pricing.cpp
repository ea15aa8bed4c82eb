// Service prices by patient kind, ICU station, ER registration, HMO status and room class; the
// item and account checks; and the number texts the grid writes.
#include "charges/ChargeChecks.h"
#include "platform/program/ChargeState.h"
#include "charges/ServicePricing.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include <QTest>

using namespace testing;

namespace {

components::clsCodeSearch::OtherRevenueItem chemoItem()
{
    // As the code search gives OC001's class rates.
    components::clsCodeSearch::OtherRevenueItem item;
    item.ResultCode = QStringLiteral("OC001");
    item.RateA = QStringLiteral("3500");
    item.RateB = QStringLiteral("3850");
    item.RateC = QStringLiteral("4200");
    item.RateD = QStringLiteral("4550");
    item.RateE = QStringLiteral("4900");
    item.RateF = QStringLiteral("5250");
    item.RateG = QStringLiteral("5600");
    item.RateH = QStringLiteral("5950");
    item.RateI = QStringLiteral("6300");
    return item;
}

} // namespace

class TestChargePricing : public QObject {
    Q_OBJECT
private slots:
    void servicePrice_data()
    {
        QTest::addColumn<QString>("switches");   // any of: ICU ER HMO SOC
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("roomClassId");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("price");
        // In-patients. 240101: ward (A), PHIC; 240102: semi-private (B), an HMO; 240108: ICU room (C), PHIC.
        QTest::newRow("ICU station, ICU rate on") << "ICU" << "I" << "240108" << "C" << "" << "5250.00";
        QTest::newRow("ICU station, ICU rate off: class price") << "" << "I" << "240108" << "C" << "" << "4200";
        QTest::newRow("NUR station counts as ICU")
            << "ICU" << "I" << "240101" << "A" << "update BUILD_FILE..TbCoRoom set StationID = 'NUR' where RoomID = '301'" << "5250.00";
        QTest::newRow("ward class price") << "ICU" << "I" << "240101" << "A" << "" << "3500";
        QTest::newRow("socialized: HMO in ICU asks ICU again, switch off")
            << "SOC" << "I" << "240108" << "C" << "update PATIENT_DATA..tbPatient set AccountNum = 'MAXI' where IdNum = '240108'"
            << "5600.00";
        QTest::newRow("socialized: HMO by RoomClassID") << "SOC ICU" << "I" << "240102" << "B" << "" << "4025.00";
        QTest::newRow("socialized: HMO with no RoomClassID keeps the base") << "SOC" << "I" << "240102" << "" << "" << "3850";
        QTest::newRow("socialized: not HMO in ICU pays the class price") << "SOC ICU" << "I" << "240108" << "C" << "" << "4200";
        QTest::newRow("class J without socialized pricing: RateA")
            << "" << "I" << "240102" << "J"
            << "update BUILD_FILE..TbCoRoom set RoomClassID = 'J' where RoomID = '310'" << "3500";
        QTest::newRow("class J, socialized HMO: HMORateJ")
            << "SOC" << "I" << "240102" << "J"
            << "update BUILD_FILE..TbCoRoom set RoomClassID = 'J' where RoomID = '310'" << "6825.00";
        QTest::newRow("an ICU rate of 0 is .00")
            << "ICU" << "I" << "240108" << "C" << "update BUILD_FILE..TbCoOtherRevenue set IcuRate = 0 where OtherRevenueID = 'OC001'"
            << ".00";
        // Out-patients. OC24-0005: MAXI (an HMO); OC24-0001: the account is the hospital number.
        QTest::newRow("ER beats HMO-all") << "ER HMO" << "O" << "OC24-0005" << "A" << "" << "6300.00";
        QTest::newRow("ER on, no registration: unchanged") << "ER" << "O" << "240101" << "A" << "" << "77";
        QTest::newRow("HMO-all, account not numeric: HMO rate") << "HMO" << "O" << "OC24-0005" << "A" << "" << "5950.00";
        QTest::newRow("HMO-all, numeric account: RateA") << "HMO" << "O" << "OC24-0001" << "A" << "" << "3500";
        QTest::newRow("no switch: RateA") << "" << "O" << "OC24-0005" << "A" << "" << "3500";
        QTest::newRow("socialized HMO out-patient: class A") << "SOC" << "O" << "OC24-0005" << "A" << "" << "3675.00";
        QTest::newRow("socialized, not HMO: RateA after the ER rate") << "SOC ER" << "O" << "OC24-0001" << "A" << "" << "3500";
        QTest::newRow("kind 'i' is an out-patient") << "" << "i" << "240101" << "A" << "" << "3500";
        QTest::newRow("empty kind is an out-patient") << "ICU" << "" << "240108" << "C" << "" << "3500";
    }
    void servicePrice()
    {
        QFETCH(QString, switches);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, roomClassId);
        QFETCH(QString, setup);
        QFETCH(QString, price);
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isAllowICURate = ?, isAllowERRate = ?,"
                                      " isAllowHmoPriceToAllPatients = ?, AllowHMOSocializedPricing = ?"),
                       {switches.contains(QLatin1String("ICU")) ? 1 : 0, switches.contains(QLatin1String("ER")) ? 1 : 0,
                        switches.contains(QLatin1String("HMO")) ? 1 : 0, switches.contains(QLatin1String("SOC")) ? 1 : 0});
        if (!setup.isEmpty())
            f.db().execute(setup);
        charges::ServicePriceInput in;
        in.department = QStringLiteral("OC");
        in.itemCode = QStringLiteral("OC001");
        in.patInOut = kind;
        in.idNum = id;
        in.roomClassId = roomClassId;
        in.currentPrice = QStringLiteral("77");
        in.item = chemoItem();
        QCOMPARE(charges::ServiceUnitPrice(*f.program, in), price);
    }

    void checks()
    {
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        // The bill is closed only for an open stay with a billing date; the kind follows the number.
        QVERIFY(charges::IsBillingDateSet(p, QStringLiteral("240104")));
        QVERIFY(!charges::IsBillingDateSet(p, QStringLiteral("230871")));   // discharged
        QVERIFY(!charges::IsBillingDateSet(p, QStringLiteral("240101")));
        QVERIFY(charges::IsBillingDateSet(p, QStringLiteral("OC24-0006")));
        QVERIFY(!charges::IsBillingDateSet(p, QStringLiteral("999999")));
        // Inventory types: trimmed; not found and null both "".
        QCOMPARE(charges::GetInventoryType(p, QStringLiteral(" CS01 ")), QStringLiteral("C"));
        f.db().execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID) values ('NT01')"));
        QCOMPARE(charges::GetInventoryType(p, QStringLiteral("NT01")), QString());
        QCOMPARE(charges::GetInventoryType(p, QStringLiteral("XX")), QString());
        // A stock department sets the location; another leaves it.
        QVERIFY(charges::Check_LocationID(p, QStringLiteral("PH")));
        QCOMPARE(p.state<charges::StockLocation>().CurrentLocationID, QStringLiteral("PH01"));
        QVERIFY(!charges::Check_LocationID(p, QStringLiteral("LB")));
        QVERIFY(!charges::Check_LocationID(p, QStringLiteral("ZZ")));
        QCOMPARE(p.state<charges::StockLocation>().CurrentLocationID, QStringLiteral("PH01"));
        // The price flag: "N" when the function answers null.
        QCOMPARE(charges::GetIPDPriceFlag(p, QStringLiteral("240101")), QStringLiteral("Y"));
        QCOMPARE(charges::GetIPDPriceFlag(p, QStringLiteral("OC24-0001")), QStringLiteral("N"));
        // A number without a registration is no HMO patient (no error).
        QVERIFY(!charges::Check_IfHMO(p, QStringLiteral("240101")));
        QVERIFY(charges::Check_IfHMO(p, QStringLiteral("OC24-0005")));
        // PNF and PHIC answer by rows; an apostrophe reaches the server unchanged.
        QVERIFY(charges::IsPNFItem(p, QStringLiteral("PH1021")));
        QVERIFY(!charges::IsPNFItem(p, QStringLiteral("O'BRIEN")));
        QVERIFY(charges::IsValidPHICPatient(p, QStringLiteral("240101")));
        QVERIFY(!charges::IsValidPHICPatient(p, QStringLiteral("240102")));
        QVERIFY(!charges::ChargeSlipExists(p, QStringLiteral("CG1601CK")));
        QCOMPARE(charges::GetRoomClass(p, QStringLiteral("240102")), QStringLiteral("B"));
        QCOMPARE(charges::GetRoomClass(p, QStringLiteral("999999")), QStringLiteral("A"));
        QCOMPARE(charges::HemoStatRate(p), 20.0);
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
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        if (!setup.isEmpty())
            f.db().execute(setup);
        const auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        QString got;
        if (function == QLatin1String("Check_IfHMO"))
            got = yes(charges::Check_IfHMO(p, argument));
        else if (function == QLatin1String("Check_IfICURate"))
            got = yes(charges::Check_IfICURate(p, argument));
        else if (function == QLatin1String("Check_IfPatientHMO"))
            got = yes(charges::Check_IfPatientHMO(p, argument));
        else if (function == QLatin1String("Check_IfERRate"))
            got = yes(charges::Check_IfERRate(p, argument));
        else if (function == QLatin1String("GetSocializedPricing"))
            got = QString::number(charges::GetSocializedPricing(p, QStringLiteral("OC"), QStringLiteral("OC001"), argument));
        else if (function == QLatin1String("GetERRate"))
            got = QString::number(charges::GetERRate(p, argument));
        else if (function == QLatin1String("GetRoomClass"))
            got = charges::GetRoomClass(p, argument);
        else if (function == QLatin1String("GetStockOnHand"))
            got = QString::number(charges::GetStockOnHand(p, argument, QStringLiteral("PH01")));
        if (answer.startsWith(QLatin1Char('='))) {
            const db::Recordset rs = f.db().openRecordset(
                QStringLiteral("select %1 from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = 'OC' and OtherRevenueID = 'OC001'")
                    .arg(answer.mid(1)));
            answer = QString::number(rs.value(0).toDouble());
            QVERIFY(rs.value(0).toDouble() > 0);
        }
        QCOMPARE(got, answer);
    }

    void numberTexts()
    {
        QCOMPARE(text::formatNumber(0.5, QStringLiteral("####.00")), QStringLiteral(".50"));
        QCOMPARE(text::formatNumber(1500, QStringLiteral("####.00")), QStringLiteral("1500.00"));
        QCOMPARE(text::formatNumber(12.5, QStringLiteral("####.00")), QStringLiteral("12.50"));
        QCOMPARE(text::formatNumber(0, QStringLiteral("####.00")), QStringLiteral(".00"));
        QCOMPARE(text::formatNumber(0.5, QStringLiteral("##0.00")), QStringLiteral("0.50"));
        QCOMPARE(text::formatNumber(1500, QStringLiteral("##0.00")), QStringLiteral("1500.00"));
        QCOMPARE(text::formatNumber(0.125, QStringLiteral("0.00")), QStringLiteral("0.13"));
        QCOMPARE(text::formatNumber(1234, QStringLiteral("0")), QStringLiteral("1234"));
        QCOMPARE(text::leadingValue(QStringLiteral("12AB")), 12.0);
        QCOMPARE(text::leadingValue(QStringLiteral("ABC")), 0.0);
        QCOMPARE(text::leadingValue(QStringLiteral(" 1 2")), 12.0);
        QCOMPARE(text::leadingValue(QStringLiteral("1.5.2")), 1.5);
        QVERIFY(!text::strictNumber(QString()).has_value());
        QVERIFY(!text::strictNumber(QStringLiteral("12AB")).has_value());
        QCOMPARE(text::strictNumber(QStringLiteral(" 12.5 ")).value_or(-1), 12.5);
        QCOMPARE(text::plainNumber(3 * 12.5), QStringLiteral("37.5"));
        QCOMPARE(text::plainNumber(2 * 150), QStringLiteral("300"));
        QCOMPARE(text::rowNumberText(1), QStringLiteral(" 1"));
    }
};

QTEST_MAIN(TestChargePricing)
#include "tst_charge_pricing.moc"
