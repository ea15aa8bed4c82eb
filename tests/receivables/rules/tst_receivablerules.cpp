// The receivable save and revoke without a window: the rows routed to the stock card or posted
// as requests and charges under one slip, all or nothing, and a revoke routed by its department.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/rules/ReceivableSave.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;
using namespace receivables;

class TestReceivableRules : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> m_folder;
    db::ConnectionPtr m_shared;
    db::ConnectionPtr m_user;
    QList<QVariantList> m_stockCards;
    QStringList m_locations;

    db::Connection& db() { return m_folder->db(); }
    static QDateTime serverTime() { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); }
    // The stock card as the drug component writes it, on the connection it is given.
    StockCardWriter stockCard()
    {
        return [this](db::Connection& on, const QVariantList& values) {
            m_stockCards << values;
            on.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), values);
        };
    }
    ReceivableContext context()
    {
        return {cash::StoredProcs(QStringLiteral("TEST01"), QStringLiteral("ON")), QStringLiteral("C"), serverTime(), stockCard()};
    }
    QStringList callNames() const
    {
        QStringList out;
        for (const auto& c : m_folder->server().calls())
            out << c.name.section(QLatin1Char('.'), -1);
        return out;
    }
    double number(const QString& sql, const QVariantList& values = {})
    {
        return db().openRecordset(sql, values).rows().value(0).value(0).toDouble();
    }
    static ReceivableBatch batchOf(const QList<ReceivableLine>& lines)
    {
        return {{QStringLiteral("OC24-0006"), QStringLiteral("003233"), QStringLiteral("O"), QStringLiteral("OPD")}, lines};
    }

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<DataFolder>(true);
        m_shared = m_folder->openConnection();
        m_user = m_folder->openConnection();
    }
    void init()
    {
        db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 1500"));
        db().execute(QStringLiteral("update CLINICAL_AREA..tbGenericChargeslip set ChargeSlip = 1400"));
        db().execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = 1400"));
        db().execute(QStringLiteral("delete from INVENTORY..tbInvStockcard where RefNum = 'G1500C'"));
        db().execute(QStringLiteral("delete from BILLING..tbBillCharges where RefNum = 'G1500C'"));
        db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G1500C'"));
        db().execute(QStringLiteral("delete from BILLING..tbReceivableOtherInfo"));
        m_folder->server().clearCalls();
        m_stockCards.clear();
        m_locations.clear();
    }

    // A stock row goes to the stock card through the writer, any other row as a request, a
    // charge and a cash update, in grid order under one slip; a row without a department takes
    // no part; the account's receivable information comes last.
    void saveRoutesEveryRowUnderOneSlip()
    {
        const ReceivableBatch batch = batchOf({{"HY", "PH1021", "Paracetamol", "", "2", "90.00", "155"},
                                               {"  ", "", "", "", "", "", ""},
                                               {"XR", "XR0010", "Chest PA", "", "1", "450.00", ""}});
        QCOMPARE(SaveReceivableCharges(*m_shared, context(), batch), QStringLiteral("G1500C"));
        QCOMPARE(callNames(), (QStringList{"spInv_AppendStockCard", "spDorvan_SaveRequest", "spGlobal_SaveCharges",
                                           "spGlobal_CashUpdate", "sp_Pars_UpdateReceivableOtherInfo"}));
        QCOMPARE(m_stockCards.size(), 1);
        const QVariantList& card = m_stockCards[0];
        QCOMPARE((QVariantList{card[2], card[3], card[4], card[5], card[7], card[8], card[11], card[15], card[21]}),
                 (QVariantList{"PH1021", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), "G1500C", 2.0, 90.0, "TEST01", "155", "PH", "O"}));
        QCOMPARE(number(QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip order by Employeeid")), 1501.0);
        QCOMPARE(number(QStringLiteral("select count(*) from BILLING..tbReceivableOtherInfo where IdNum = 'OC24-0006'")), 1.0);
    }

    // A row the server refuses takes every row, the stock card, the account's information and
    // the slip number back with it.
    void aRefusedRowLeavesNothing()
    {
        const ReceivableBatch batch = batchOf({{"HY", "PH1021", "Paracetamol", "", "1", "45.00", "155"},
                                               {"XR", "XR0010", "Chest PA", "", "1", "450.00", ""},
                                               {"XRX", "XR0011", "Skull AP", "", "1", "500.00", ""}});
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveReceivableCharges(*m_shared, context(), batch));
        QCOMPARE(number(QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip order by Employeeid")), 1500.0);
        for (const char* table : {"INVENTORY..tbInvStockcard", "BILLING..tbBillCharges", "HEMODIALYSIS..tbDorvanRequest"})
            QCOMPARE(number(QStringLiteral("select count(*) from %1 where RefNum = 'G1500C'").arg(QLatin1String(table))), 0.0);
        QCOMPARE(number(QStringLiteral("select count(*) from BILLING..tbReceivableOtherInfo")), 0.0);
    }

    // A stock department's charge goes back to the stock card (its location's inventory type
    // asked for), any other through the charging update.
    void revokeRoutesByDepartment_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("stock department") << "HY" << QStringList{"spInv_AppendStockCard"} << QStringList{"155"};
        QTest::newRow("service department") << "XR" << QStringList{"spHemo_UpdateCharging"} << QStringList{};
    }
    void revokeRoutesByDepartment()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, locations);
        RevokeContext revoke;
        revoke.EmployeeCode = QStringLiteral("TEST01");
        revoke.ServerDateTime = serverTime();
        revoke.inventoryType = [this](const QString& location) {
            m_locations << location;
            return QStringLiteral("C");
        };
        revoke.AppendStockCard = stockCard();
        const RevokePatient patient{QStringLiteral("001213"), QStringLiteral("240104"), QStringLiteral("320"), false};
        RevokeCharge(*m_shared, *m_user, revoke, patient,
                     {department, QStringLiteral("G1591C"), QStringLiteral("PH1150"), QStringLiteral("1"), QStringLiteral("25.00")});
        QCOMPARE(callNames(), calls);
        QCOMPARE(m_locations, locations);
        if (!m_stockCards.isEmpty())
            QCOMPARE((QVariantList{m_stockCards[0][5], m_stockCards[0][7], m_stockCards[0][15], m_stockCards[0][21]}),
                     (QVariantList{-1.0, -25.0, "CS", "I"}));
    }
};

QTEST_MAIN(TestReceivableRules)
#include "tst_receivablerules.moc"
