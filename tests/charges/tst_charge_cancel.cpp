// Cancelling a posted charge line: the list's positions, the refusals, the stock return and its
// tag, the service line's cancellation, failures that leave nothing; and the package items
// posted or reversed with them.
#include "charges/frmCharge_cancel.h"
#include "charges/ChargeSession.h"
#include "charges/frmCharge_packages.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/NumberText.h"
#include "platform/program/SharedState.h"
#include "platform/program/ProgramAccess.h"
#include <QSet>
#include <QThread>

using namespace testing;
using namespace chargetest;

namespace {

const QList<QStringList> kBatch{
    {"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "185", "370", "", "PH01", "", "", "BID"},
    {"CS", "CS0305", "Syringe 10cc", "3", "18", "54", "", "CS01", "PK01", "54"},
    {"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"},
    {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"},
    {"KU", "CS0220", "Chemo Gloves (pair)", "2", "50", "100", "", "200"}};

// Two lines of PH1150 3 x 65 that differ only in their dosage, TID then BID.
const QList<QStringList> kTwoDosages{{"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "TID"},
                                     {"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "BID"}};

// The list's row of the slip's PH1150 line of that dosage (not a cancellation); 0 when none.
int dosageRow(const ui::FlexGrid& list, const QString& slip, const QString& dosage)
{
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 2) == QLatin1String("PH1150") && list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 11) == dosage
            && !list.TextMatrix(r, 5).startsWith(QLatin1Char('-')))
            return r;
    return 0;
}

// A cancellation by the second user V002 of the admission 240101.
charges::CancelHeader cancelHeader(const QString& reason)
{
    return {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"), QStringLiteral("V002"), reason,
            QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
}

struct Posted {
    Fixture f{true};
    QString slip;
    ui::FlexGrid list;
    Posted()
    {
        f.startAsNurse();
        slip = postRows(p(), kBatch);
        listCharges(p(), list);
        f.server().clearCalls();
    }
    Program& p() { return *f.program; }
    charges::PostedLine line(const QString& item) { return charges::PostedLineAt(list, listRow(list, slip, item)); }
    charges::CancelHeader header(const QString& reason = QStringLiteral("Wrong item"))
    {
        return {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"), QStringLiteral("V002"), reason,
                QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0))};
    }
    charges::PackageContext package()
    {
        return {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"), QStringLiteral("D0107"),
                QStringLiteral("Dr. LUIS MARASIGAN"), QString(), QStringLiteral("TEST01"), QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
    }
    qint64 scalar(const QString& sql, const QVariantList& params = {}) { return chargetest::scalar(f, sql, params); }
};

} // namespace

class TestChargeCancel : public QObject {
    Q_OBJECT
private slots:
    void listPositions()
    {
        Posted s;
        charges::PostedLine l = s.line(QStringLiteral("PH1021"));
        QCOMPARE(QStringList({l.department, l.itemCode, l.quantity, l.amount, l.slip, l.locationId, l.packageCode, l.dosage}),
                 QStringList({"PH", "PH1021", "2", "370", s.slip, "PH01", "", "BID"}));
        QCOMPARE(s.line(QStringLiteral("CS0305")).packageCode, QStringLiteral("PK01"));
        // Eleven columns or fewer: no dosage position.
        s.list.setCols(11);
        QCOMPARE(charges::PostedLineAt(s.list, listRow(s.list, s.slip, QStringLiteral("PH1021"))).dosage, QString());
        // The empty row of an empty list.
        ui::FlexGrid empty;
        empty.setCols(9);
        empty.setRows(2);
        QCOMPARE(charges::PostedLineAt(empty, 1).slip, QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<bool>("verifyAsked");
        using R = charges::CancelRefusal;
        QTest::newRow("result entered: before the total")
            << "LB0001" << "insert into CLINICAL_AREA..tbVelmorlogbook (IdNum, Refnum, Recordstatus) values ('240101', '%1', 'R')"
            << int(R::ResultEntered) << false;
        QTest::newRow("another status goes on")
            << "LB0001" << "insert into CLINICAL_AREA..tbVelmorlogbook (IdNum, Refnum, Recordstatus) values ('240101', '%1', 'P')"
            << int(R::None) << true;
        QTest::newRow("total zero") << "LB0001" << "update BILLING..tbBillCharges set Amount = 0 where RefNum = '%1' and ItemID = 'LB0001'"
                                    << int(R::TotalZero) << true;
        QTest::newRow("total below zero")
            << "LB0001" << "update BILLING..tbBillCharges set Amount = -1 where RefNum = '%1' and ItemID = 'LB0001'"
            << int(R::TotalZero) << true;
        QTest::newRow("no row passes") << "LB0001" << "delete from BILLING..tbBillCharges where RefNum = '%1' and ItemID = 'LB0001'"
                                       << int(R::None) << true;
        QTest::newRow("no line") << "" << "" << int(R::NoLine) << false;
    }
    void refusals()
    {
        QFETCH(QString, item);
        QFETCH(QString, setup);
        QFETCH(int, refusal);
        QFETCH(bool, verifyAsked);
        Posted s;
        if (!setup.isEmpty())
            s.f.db().execute(setup.arg(s.slip));
        const charges::PostedLine line = item.isEmpty() ? charges::PostedLine() : s.line(item);
        QCOMPARE(int(charges::CheckCancel(s.p(), line, QStringLiteral("240101"))), refusal);
        QCOMPARE(callCountOf(s.f, QStringLiteral("spVelmor_VerifyCharges")), verifyAsked ? 1 : 0);
        if (verifyAsked)
            QCOMPARE(callArgs(s.f, QStringLiteral("spVelmor_VerifyCharges")), QVariantList({"240101", item, s.slip, "LB"}));
    }

    // A stock line goes back to stock: the 26 positions by the location's type, the department's
    // stock-card revenue and the list's width, with the line's department; the ledger line is
    // cancelled with it.
    void stockReturn_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("dosage");
        QTest::addColumn<QString>("locationKind");
        QTest::addColumn<QString>("stockRevenue");
        QTest::newRow("pharmacy, twelve columns") << "PH1021" << "" << 12 << "BID" << "PH" << "PH";
        QTest::newRow("eleven columns: no dosage") << "PH1021" << "" << 11 << "" << "PH" << "PH";
        QTest::newRow("central supply location") << "CS0305" << "" << 12 << "" << "CS" << "CS";
        QTest::newRow("the hemodialysis supply room's location") << "CS0220" << "" << 12 << "" << "CS" << "CS";
        QTest::newRow("empty stock-card revenue")
            << "PH1021" << "update BUILD_FILE..tbCoRevenueCode set StockCardRevenueID = null where RevenueID = 'PH'" << 12 << "BID"
            << "PH" << "CS";
        QTest::newRow("location without a type")
            << "CS0305" << "update INVENTORY..tbInvLocation set InventoryType = null where LocationID = 'CS01'" << 12 << ""
            << "PH" << "CS";
    }
    void stockReturn()
    {
        QFETCH(QString, item);
        QFETCH(QString, setup);
        QFETCH(int, columns);
        QFETCH(QString, dosage);
        QFETCH(QString, locationKind);
        QFETCH(QString, stockRevenue);
        Posted s;
        if (!setup.isEmpty())
            s.f.db().execute(setup);
        s.list.setCols(columns);
        const charges::PostedLine line = s.line(item);
        const QString location = line.locationId;
        const qint64 onHand = s.scalar("select OnHand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?", {item, location});
        charges::CancelPostedLine(s.p(), line, s.header(), s.package());
        const QVariantList a = callArgs(s.f, QStringLiteral("spInv_AppendStockCard"));
        QCOMPARE(a.size(), 26);
        QCOMPARE(a.mid(0, 5), QVariantList({"000123", "240101", item, QDateTime(QDate(2026, 12, 13), QTime(9, 30)), s.slip}));
        QCOMPARE(a.value(5).toDouble(), -text::leadingValue(line.quantity));
        QCOMPARE(a.value(7).toDouble(), -text::leadingValue(line.amount));
        for (int i : {6, 14, 25})
            QCOMPARE(a.value(i).metaType().id(), int(QMetaType::Short));
        QCOMPARE(a.value(8).toString(), QStringLiteral("V002"));
        QCOMPARE(a.value(9).toString(), dosage);
        QCOMPARE(a.value(11).toString(), location);
        QCOMPARE(a.value(13).toString(), QStringLiteral("301"));
        QCOMPARE(a.value(15).toString(), locationKind);
        QCOMPARE(a.value(16).toString(), stockRevenue);
        QCOMPARE(a.value(17).toString(), line.department);
        QCOMPARE(a.value(18).toString(), QStringLiteral("D"));
        QCOMPARE(a.value(21).toString(), QStringLiteral("I"));
        for (int i : {19, 20, 22, 23, 24})
            QVERIFY2(!a.value(i).isValid(), qPrintable(QString::number(i + 1)));
        QCOMPARE(s.scalar("select OnHand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?", {item, location}),
                 onHand + qint64(text::leadingValue(line.quantity)));
        QCOMPARE(s.scalar("select count(*) from BILLING..tbBillCharges where RefNum = ? and ItemID = ? and Status = 'R'", {s.slip, item}), 1);
        QCOMPARE(callCountOf(s.f, QStringLiteral("spVelmor_UpdateCharging")), 0);
        // Nothing is left to cancel.
        QCOMPARE(charges::CheckCancel(s.p(), line, QStringLiteral("240101")), charges::CancelRefusal::TotalZero);
    }

    // A line posted under a package tags the stock-card line the look-up finds; a line under no
    // package gets no tag.
    void stockReturnTag()
    {
        Posted s;
        const qint64 tagged = s.scalar("select count(*) from INVENTORY..tbInvStockcard where isnull(PackageID, '') <> ''");
        charges::CancelPostedLine(s.p(), s.line(QStringLiteral("PH1021")), s.header(), s.package());
        QCOMPARE(s.scalar("select count(*) from INVENTORY..tbInvStockcard where isnull(PackageID, '') <> ''"), tagged);
        charges::CancelPostedLine(s.p(), s.line(QStringLiteral("CS0305")), s.header(), s.package());
        QCOMPARE(s.scalar("select count(*) from INVENTORY..tbInvStockcard where ItemId = 'CS0305' and RefNum = ? and Quantity < 0"
                          " and PackageID = 'PK01'", {s.slip}), 1);
    }

    // The package tag goes to the return's own card row, never to the card row of another line of
    // the item under the slip that is under no package.
    void aReturnTagsItsOwnCardRow()
    {
        Fixture f{true};
        f.startAsNurse();
        const QString slip = postRows(*f.program, {{"CS", "CS0305", "Syringe 10cc", "3", "18", "54", "", "CS01"},
                                                   {"CS", "CS0305", "Syringe 10cc", "2", "18", "36", "", "CS01", "PK01", "36"}});
        ui::FlexGrid list;
        listCharges(*f.program, list);
        int row = 0;
        for (int r = 1; r < list.Rows() && row == 0; ++r)
            if (list.TextMatrix(r, 2) == QLatin1String("CS0305") && list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 10) == QLatin1String("PK01"))
                row = r;
        QVERIFY(row > 0);
        QCOMPARE(charges::CancelPostedLine(*f.program, charges::PostedLineAt(list, row), cancelHeader(QStringLiteral("Wrong line")), {}),
                 charges::CancelRefusal::None);
        const db::Recordset cards = f.db().openRecordset(QStringLiteral(
            "select Quantity, isnull(PackageID, '') as PackageID from INVENTORY..tbInvStockcard where RefNum = ? order by SequenceNumber"), {slip});
        QStringList tagged;
        for (const QVariantList& r : cards.rows())
            tagged << text::plainNumber(r.value(0).toDouble()) + QLatin1Char(':') + r.value(1).toString();
        QCOMPARE(tagged, (QStringList{"3:", "2:PK01", "-2:PK01"}));
    }

    // A service line: the 15 values, untrimmed, the reason as typed (an apostrophe included).
    void serviceCancellation()
    {
        Posted s;
        const charges::PostedLine line = s.line(QStringLiteral("LB0001"));
        charges::CancelPostedLine(s.p(), line, s.header(QStringLiteral("O'Brien's duplicate request")), s.package());
        QCOMPARE(callArgs(s.f, QStringLiteral("spVelmor_UpdateCharging")),
                 QVariantList({"000123", "240101", "LB0001", "350", "1", QDateTime(QDate(2026, 12, 13), QTime(9, 30)), "LB", "V002", "I", "C", "301", s.slip,
                               "", "O'Brien's duplicate request", ""}));
        QCOMPARE(s.scalar("select count(*) from BILLING..tbBillCharges where RefNum = ? and ItemID = 'LB0001' and Status = 'R'"
                          " and RevokeUserID = 'V002' and RevokeReason = ?", {s.slip, "O'Brien's duplicate request"}), 1);
        QCOMPARE(callCountOf(s.f, QStringLiteral("spInv_AppendStockCard")), 0);
        // The list shows the cancellation under the line, negative.
        listCharges(s.p(), s.list);
        const int row = listRow(s.list, s.slip, QStringLiteral("LB0001"));
        bool negative = false;
        for (int r = 1; r < s.list.Rows(); ++r)
            negative |= s.list.TextMatrix(r, 2) == QLatin1String("LB0001") && s.list.TextMatrix(r, 5) == QLatin1String("-350");
        QVERIFY(row > 0 && negative);
    }

    // Two service lines of one slip that another writer posted, OC002 1 x 450, by two doctors:
    // the cancellation's values name the line where they tell the two apart (the package each was
    // posted under), and the line selected is the line cancelled; where the lines differ only in
    // what those values do not carry (the doctor), one of the two is cancelled, never both.
    void equalServiceLinesOfAnotherWriter_data()
    {
        QTest::addColumn<QString>("packageA");
        QTest::addColumn<QString>("packageB");
        QTest::addColumn<QString>("selected");   // the doctor of the line selected
        QTest::addColumn<bool>("named");         // the values tell the lines apart
        QTest::newRow("the newer, under a package") << "" << "PK01" << "D0201" << true;
        QTest::newRow("the older, the newer under a package") << "" << "PK01" << "D0107" << true;
        QTest::newRow("the newer, the older under a package") << "PK01" << "" << "D0201" << true;
        QTest::newRow("the newer, under another package") << "PK01" << "PK02" << "D0201" << true;
        QTest::newRow("the doctor alone differs") << "" << "" << "D0201" << false;
    }
    void equalServiceLinesOfAnotherWriter()
    {
        QFETCH(QString, packageA);
        QFETCH(QString, packageB);
        QFETCH(QString, selected);
        QFETCH(bool, named);
        Fixture f{true};
        f.startAsNurse();
        const QString slip = QStringLiteral("OC24-0091");
        for (const QStringList& line : {QStringList{"D0107", "Dr. LUIS MARASIGAN", packageA}, QStringList{"D0201", "Dr. ANA REYES", packageB}})
            f.db().execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID,"
                                          " Description, Quantity, Amount, ChargeType, RoomID, DoctorCode, DoctorName, UserID, PackageID)"
                                          " values (?, getdate(), '000123', '240101', 'OC', 'OC002', 'IV Insertion', 1, 450, 'D', '301',"
                                          " ?, ?, 'N0009', ?)"),
                           {slip, line[0], line[1], line[2].isEmpty() ? QVariant() : QVariant(line[2])});
        auto keyOf = [&f, &slip](const QString& doctor) {
            return scalar(f, QStringLiteral("select ChargeID from BILLING..tbBillCharges where RefNum = ? and DoctorCode = ?"), {slip, doctor});
        };
        ui::FlexGrid list;
        listCharges(*f.program, list);
        const int key = charges::KeyColumn(list);
        int row = 0;
        for (int r = 1; r < list.Rows() && row == 0; ++r)
            if (list.TextMatrix(r, key).toLongLong() == keyOf(selected))
                row = r;
        QVERIFY(row > 0);
        const charges::PostedLine line = charges::PostedLineAt(list, row);
        QCOMPARE(QStringList({line.department, line.itemCode, line.quantity, line.amount, line.slip}),
                 QStringList({"OC", "OC002", "1", "450", slip}));
        f.server().clearCalls();
        QCOMPARE(charges::CancelPostedLine(*f.program, line, cancelHeader(QStringLiteral("Wrong doctor")), {}), charges::CancelRefusal::None);
        QCOMPARE(callArgs(f, QStringLiteral("spVelmor_UpdateCharging")).value(14).toString(),
                 selected == QLatin1String("D0107") ? packageA : packageB);
        const db::Recordset revoked = f.db().openRecordset(
            QStringLiteral("select DoctorCode from BILLING..tbBillCharges where RefNum = ? and Status = 'R'"), {slip});
        QCOMPARE(revoked.recordCount(), 1);
        if (named)
            QCOMPARE(revoked.text(QStringLiteral("DoctorCode")), selected);
        QCOMPARE(scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ? and Status is null"), {slip}), 1);
    }

    // The line cancelled is the line selected, and a stock line goes back to the location it
    // came from: one item under two departments, two lines of one item (stock or service) on one
    // slip, told apart by their department, quantity and amount. The location is the one the
    // line was issued from, also when its department keeps its stock elsewhere since (HC, 45,
    // moved): the list shows it, and the line is cancelled and its stock returned there.
    void cancelsTheSelectedLine_data()
    {
        QTest::addColumn<QStringList>("batch");      // "department item quantity price" a line
        QTest::addColumn<QString>("department");     // the line cancelled
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("location");       // where its stock goes back ("" for a service)
        QTest::addColumn<QString>("moved");          // HC's location after the posting ("" unchanged)
        QTest::newRow("one item under two stock departments")
            << QStringList{"CS CS0410 3 1050", "HC CS0410 1 1050"} << "HC" << "CS0410" << "1" << "45" << "";
        QTest::newRow("the other department's line") << QStringList{"HC CS0410 1 1050", "CS CS0410 3 1050"} << "CS" << "CS0410" << "3"
                                                     << "CS01" << "";
        QTest::newRow("two lines of one stock item") << QStringList{"CS CS0410 3 1050", "CS CS0410 1 1050"} << "CS" << "CS0410" << "1"
                                                     << "CS01" << "";
        QTest::newRow("two lines of one service") << QStringList{"HS HS0001 1 400", "HS HS0001 2 400"} << "HS" << "HS0001" << "2" << ""
                                                  << "";
        QTest::newRow("HC moved to a new location") << QStringList{"HC CS0410 1 1050"} << "HC" << "CS0410" << "1" << "45" << "47";
        QTest::newRow("HC moved to the hemodialysis pharmacy's") << QStringList{"HC CS0410 1 1050"} << "HC" << "CS0410" << "1" << "45"
                                                                  << "46";
        QTest::newRow("HC moved where another line of the item was issued")
            << QStringList{"CS CS0410 3 1050", "HC CS0410 1 1050"} << "HC" << "CS0410" << "1" << "45" << "CS01";
        QTest::newRow("that other line, after HC's move")
            << QStringList{"CS CS0410 3 1050", "HC CS0410 1 1050"} << "CS" << "CS0410" << "3" << "CS01" << "CS01";
        // A service line of the same code, quantity and amount on the slip (a ledger line without
        // a card row) takes no stock line's place.
        QTest::newRow("a service line of the code before the stock lines")
            << QStringList{"OC CS0410 1 1050", "CS CS0410 1 1050", "HC CS0410 1 1050"} << "CS" << "CS0410" << "1" << "CS01" << "";
        QTest::newRow("the other stock line after that service line")
            << QStringList{"OC CS0410 1 1050", "CS CS0410 1 1050", "HC CS0410 1 1050"} << "HC" << "CS0410" << "1" << "45" << "";
        QTest::newRow("that service line itself") << QStringList{"OC CS0410 1 1050", "CS CS0410 1 1050"} << "OC" << "CS0410" << "1" << ""
                                                  << "";
    }
    void cancelsTheSelectedLine()
    {
        QFETCH(QStringList, batch);
        QFETCH(QString, department);
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, location);
        QFETCH(QString, moved);
        Fixture f{true};
        f.startAsNurse();
        QList<QStringList> rows;
        for (const QString& spec : batch) {
            const QStringList v = spec.split(QLatin1Char(' '));
            const bool stock = v[0] != QLatin1String("HS") && v[0] != QLatin1String("OC");
            rows << QStringList{v[0], v[1], QStringLiteral("Line"), v[2], v[3], QString::number(v[2].toDouble() * v[3].toDouble()),
                                stock ? QString() : QStringLiteral("N")};
        }
        const QString slip = postRows(*f.program, rows);
        if (!moved.isEmpty())
            f.db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set LocationID = ? where RevenueID = 'HC'"), {moved});
        ui::FlexGrid list;
        listCharges(*f.program, list);
        int row = 0;
        for (int r = 1; r < list.Rows() && row == 0; ++r)
            if (list.TextMatrix(r, 1) == department && list.TextMatrix(r, 2) == item && list.TextMatrix(r, 4) == quantity)
                row = r;
        QVERIFY(row > 0);
        const charges::PostedLine line = charges::PostedLineAt(list, row);
        QCOMPARE(line.locationId, location);
        auto onHand = [&f, &item] {
            QMap<QString, qint64> at;
            const db::Recordset rs = f.db().openRecordset(QStringLiteral("select LocationID, OnHand from INVENTORY..tbinvent where ItemID = ?"),
                                                          {item});
            for (const QVariantList& r : rs.rows())
                at.insert(r.value(0).toString(), r.value(1).toLongLong());
            return at;
        };
        QMap<QString, qint64> expected = onHand();
        if (!location.isEmpty())
            expected[location] += quantity.toLongLong();
        charges::CancelPostedLine(*f.program, line, {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                                     QStringLiteral("V002"), QStringLiteral("Wrong line"), QDateTime(QDate(2026, 12, 13), QTime(9, 30))},
                                  {});
        QCOMPARE(onHand(), expected);
        const db::Recordset revoked = f.db().openRecordset(
            QStringLiteral("select RevenueID, Quantity from BILLING..tbBillCharges where RefNum = ? and Status = 'R'"), {slip});
        QCOMPARE(revoked.recordCount(), 1);
        QCOMPARE(revoked.text(QStringLiteral("RevenueID")), department);
        QCOMPARE(revoked.number(QStringLiteral("Quantity")), quantity.toDouble());
    }

    // Two equal lines of one item under two stock departments on one slip (same quantity, same
    // amount), each issued from its own department's location: whichever is posted first, in
    // whichever order they are cancelled, and after either department keeps its stock elsewhere,
    // each cancellation revokes the selected department's own line and returns the stock to the
    // location that line was issued from; the list shows every line and cancellation at that
    // location, and a line already cancelled is refused.
    void equalLinesOfTwoDepartments_data()
    {
        QTest::addColumn<QStringList>("posted");     // "department location" a line, in the batch's order
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("price");
        QTest::addColumn<QStringList>("cancelled");  // departments, in the order cancelled
        QTest::addColumn<QString>("moved");          // "department location" changed after posting ("" none)
        struct Pair { const char *name, *first, *second, *item; double price; const char *newPlace; };
        const Pair pairs[] = {{"supplies", "CS CS01", "HC 45", "CS0410", 350, "47"}, {"medicines", "PH PH01", "H2 46", "PH1021", 185, "48"}};
        for (const Pair& pair : pairs) {
            const QString a = QString::fromLatin1(pair.first), b = QString::fromLatin1(pair.second);
            const QString da = a.section(QLatin1Char(' '), 0, 0), db = b.section(QLatin1Char(' '), 0, 0);
            const QString la = a.section(QLatin1Char(' '), 1), lb = b.section(QLatin1Char(' '), 1);
            const QStringList moves{QString(), db + QLatin1Char(' ') + la, da + QLatin1Char(' ') + lb,
                                    db + QLatin1Char(' ') + QString::fromLatin1(pair.newPlace)};
            for (const QStringList& posted : {QStringList{a, b}, QStringList{b, a}})
                for (const QStringList& cancelled : {QStringList{da, db}, QStringList{db, da}})
                    for (const QString& moved : moves)
                        QTest::addRow("%s: %s posted first, %s cancelled first%s", pair.name, qPrintable(posted.first().left(2)),
                                      qPrintable(cancelled.first()), moved.isEmpty() ? "" : qPrintable(QStringLiteral(", ") + moved.left(2)
                                          + QStringLiteral(" moved to ") + moved.mid(3)))
                            << posted << QString::fromLatin1(pair.item) << pair.price << cancelled << moved;
        }
    }
    void equalLinesOfTwoDepartments()
    {
        QFETCH(QStringList, posted);
        QFETCH(QString, item);
        QFETCH(double, price);
        QFETCH(QStringList, cancelled);
        QFETCH(QString, moved);
        Fixture f{true};
        f.startAsNurse();
        QMap<QString, QString> issuedFrom;  // department -> location
        QList<QStringList> rows;
        for (const QString& line : posted) {
            const QString department = line.section(QLatin1Char(' '), 0, 0);
            issuedFrom.insert(department, line.section(QLatin1Char(' '), 1));
            rows << QStringList{department, item, QStringLiteral("Line"), QStringLiteral("2"), text::plainNumber(price),
                                text::plainNumber(2 * price), QString()};
        }
        for (const QString& location : issuedFrom)
            f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 20 where ItemID = ? and LocationID = ?"), {item, location});
        const QString slip = postRows(*f.program, rows);
        if (!moved.isEmpty())
            f.db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set LocationID = ? where RevenueID = ?"),
                           {moved.section(QLatin1Char(' '), 1), moved.section(QLatin1Char(' '), 0, 0)});
        auto onHand = [&] {
            QMap<QString, qint64> at;
            for (const QString& location : issuedFrom)
                at.insert(location, chargetest::scalar(f, QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?"),
                                                       {item, location}));
            return at;
        };
        // The slip's lines as the list shows them: department, quantity, amount, location.
        auto listed = [&] {
            ui::FlexGrid list;
            listCharges(*f.program, list);
            QStringList out;
            for (int r = 1; r < list.Rows(); ++r)
                if (list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 2) == item)
                    out << QStringList{list.TextMatrix(r, 1), list.TextMatrix(r, 4), list.TextMatrix(r, 5), list.TextMatrix(r, 9)}.join(
                        QLatin1Char(' '));
            out.sort();
            return out;
        };
        const QString amount = text::plainNumber(2 * price);
        QMap<QString, qint64> expectedOnHand = onHand();
        QCOMPARE(expectedOnHand, (QMap<QString, qint64>{{issuedFrom.first(), 18}, {issuedFrom.last(), 18}}));
        QStringList expectedList;
        for (const QString& department : issuedFrom.keys())
            expectedList << QStringList{department, QStringLiteral("2"), amount, issuedFrom[department]}.join(QLatin1Char(' '));
        QStringList revokedSoFar;
        for (const QString& department : cancelled) {
            ui::FlexGrid list;
            listCharges(*f.program, list);
            int row = 0;
            for (int r = 1; r < list.Rows() && row == 0; ++r)
                if (list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 1) == department && list.TextMatrix(r, 4) == QLatin1String("2"))
                    row = r;
            QVERIFY(row > 0);
            const charges::PostedLine line = charges::PostedLineAt(list, row);
            QCOMPARE(line.locationId, issuedFrom[department]);
            QCOMPARE(charges::CheckCancel(*f.program, line, QStringLiteral("240101")), charges::CancelRefusal::None);
            const charges::CancelHeader header{QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                               QStringLiteral("V002"), QStringLiteral("Wrong line"),
                                               QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
            QCOMPARE(charges::CancelPostedLine(*f.program, line, header, {}), charges::CancelRefusal::None);
            revokedSoFar << department;
            expectedOnHand[issuedFrom[department]] += 2;
            expectedList << QStringList{department, QStringLiteral("-2"), QStringLiteral("-") + amount, issuedFrom[department]}.join(
                QLatin1Char(' '));
            expectedList.sort();
            QCOMPARE(onHand(), expectedOnHand);
            const db::Recordset revoked = f.db().openRecordset(
                QStringLiteral("select RevenueID from BILLING..tbBillCharges where RefNum = ? and Status = 'R' order by RevenueID"), {slip});
            QStringList revokedDepartments;
            for (const QVariantList& r : revoked.rows())
                revokedDepartments << r.value(0).toString();
            QStringList expectedRevoked = revokedSoFar;
            expectedRevoked.sort();
            QCOMPARE(revokedDepartments, expectedRevoked);
            QCOMPARE(listed(), expectedList);
            // The line just cancelled is refused, and a second cancellation of it writes nothing.
            QCOMPARE(charges::CheckCancel(*f.program, line, QStringLiteral("240101")), charges::CancelRefusal::TotalZero);
            QCOMPARE(charges::CancelPostedLine(*f.program, line, header, {}), charges::CancelRefusal::TotalZero);
            QCOMPARE(onHand(), expectedOnHand);
        }
    }

    // Two live lines of one department that agree in item, slip, quantity, amount and location
    // but not in dosage (posted in one batch): the line selected is the line cancelled, and its
    // own card row is returned (the return's card row holds its dosage), whether the list holds
    // the lines' keys (the return is given the key) or not (the dosage passed tells them apart);
    // the other line stands, and is cancelled in its turn.
    void twoLinesDifferingInDosage_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("keyed");
        for (const bool keyed : {true, false})
            for (const char* dosage : {"BID", "TID"})
                QTest::addRow("%s selected, %s", dosage, keyed ? "the list holds the keys" : "a list without keys")
                    << QString::fromLatin1(dosage) << keyed;
    }
    void twoLinesDifferingInDosage()
    {
        QFETCH(QString, selected);
        QFETCH(bool, keyed);
        Fixture f{true};
        f.startAsNurse();
        const QString slip = postRows(*f.program, kTwoDosages);
        // Each dosage's ledger line, by the card row tied to it at posting.
        QMap<QString, qint64> keyOf;
        const db::Recordset ties = f.db().openRecordset(QStringLiteral(
            "select S.DosageID, C.ChargeID from BILLING..tbBillCharges C inner join INVENTORY..tbVelmorStockLine T on T.ChargeID = C.ChargeID"
            " inner join INVENTORY..tbInvStockcard S on S.SequenceNumber = T.SequenceNumber where C.RefNum = ?"), {slip});
        for (const QVariantList& r : ties.rows())
            keyOf.insert(r.value(0).toString(), r.value(1).toLongLong());
        QCOMPARE(keyOf.keys(), (QStringList{"BID", "TID"}));
        const QString onHand = QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'PH1150' and LocationID = 'PH01'");
        const qint64 posted = scalar(f, onHand);
        const QString other = selected == QLatin1String("BID") ? QStringLiteral("TID") : QStringLiteral("BID");
        QStringList cancelled;
        for (const QString& dosage : {selected, other}) {
            ui::FlexGrid list;
            listCharges(*f.program, list);
            if (!keyed)
                list.setCols(12);   // the list's own eleven columns
            const int row = dosageRow(list, slip, dosage);
            QVERIFY(row > 0);
            const charges::PostedLine line = charges::PostedLineAt(list, row);
            QCOMPARE(line.chargeId, keyed ? QString::number(keyOf[dosage]) : QString());
            f.server().clearCalls();
            QCOMPARE(charges::CancelPostedLine(*f.program, line, cancelHeader(QStringLiteral("Wrong dosage")), {}),
                     charges::CancelRefusal::None);
            const QVariantList a = callArgs(f, QStringLiteral("spInv_AppendStockCard"));
            QCOMPARE(a.size(), keyed ? 27 : 26);
            if (keyed)
                QCOMPARE(a.value(26).toLongLong(), keyOf[dosage]);
            cancelled << dosage;
            // The ledger lines cancelled are the lines selected, by their keys.
            QStringList revoked;
            for (auto it = keyOf.cbegin(); it != keyOf.cend(); ++it)
                if (scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where ChargeID = ? and Status = 'R'"), {it.value()}))
                    revoked << it.key();
            QStringList expected = cancelled;
            expected.sort();
            QCOMPARE(revoked, expected);
            // Each return's card row: the dosage of the line it returns, at the location it came from.
            const db::Recordset returns = f.db().openRecordset(QStringLiteral(
                "select DosageID, LocationID from INVENTORY..tbInvStockcard where RefNum = ? and Quantity = -3 order by SequenceNumber"), {slip});
            QStringList returned;
            for (const QVariantList& r : returns.rows())
                returned << r.value(0).toString() + QLatin1Char('@') + r.value(1).toString();
            QStringList expectedReturns;
            for (const QString& d : std::as_const(cancelled))
                expectedReturns << d + QStringLiteral("@PH01");
            QCOMPARE(returned, expectedReturns);
            QCOMPARE(scalar(f, onHand), posted + 3 * qint64(cancelled.size()));
        }
    }

    // The line selected was cancelled by another station since the list was read, while the
    // other line of another dosage stands: this station's cancellation is refused and writes
    // nothing; the other line is not taken for it.
    void theSelectedLineCancelledMeanwhileTakesNoOther()
    {
        Fixture f{true};
        f.startAsNurse();
        const QString slip = postRows(*f.program, kTwoDosages);
        ui::FlexGrid list;
        listCharges(*f.program, list);
        const charges::PostedLine line = charges::PostedLineAt(list, dosageRow(list, slip, QStringLiteral("BID")));
        QVERIFY(!line.chargeId.isEmpty());
        const charges::CancelHeader header = cancelHeader(QStringLiteral("Wrong dosage"));
        db::ConnectionPtr other = f.openConnection();
        QCOMPARE(charges::CancelPostedLine(*other, line, header, {}, QString(),
                                           [](db::Connection& c, const QVariantList& a) {
                                               c.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), a);
                                           }),
                 charges::CancelRefusal::None);
        auto written = [&f, &slip] {
            QList<qint64> counts;
            for (const char* sql : {"select count(*) from INVENTORY..tbInvStockcard where RefNum = ?",
                                    "select count(*) from BILLING..tbBillCharges where RefNum = ? and Status = 'R'",
                                    "select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = concat('Cancel Charge Slip :', ?)"})
                counts << scalar(f, QString::fromLatin1(sql), {slip});
            return counts;
        };
        const QList<qint64> before = written();
        QCOMPARE(before.value(1), 1);
        QCOMPARE(charges::CancelPostedLine(*f.program, line, header, {}), charges::CancelRefusal::TotalZero);
        QCOMPARE(written(), before);
        QCOMPARE(scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where ChargeID = ? and Status is null"),
                        {line.chargeId.toLongLong()}),
                 0);
    }

    // Two stations whose lists give no keys (the hospital's list procedure has no ChargeID)
    // cancel the same lines at once: twenty slips, each of two lines of PH1150 3 x 65 that differ
    // only in their dosage, TID and BID; each station cancels every slip's TID line, one from the
    // first slip on, the other from the last. Each TID line is cancelled once, by one station,
    // with one return to stock under its dosage; the other station's cancellation of it is
    // refused and writes nothing; no BID line is cancelled.
    void twoStationsWithoutKeysCancelEachLineOnce()
    {
        Fixture f{true};
        f.startAsNurse();
        constexpr int kSlips = 20;
        QStringList slips;
        for (int i = 0; i < kSlips; ++i)
            slips << postRows(*f.program, kTwoDosages);
        QCOMPARE(QSet<QString>(slips.cbegin(), slips.cend()).size(), kSlips);
        ui::FlexGrid list;
        listCharges(*f.program, list);
        list.setCols(12);   // the list's own eleven columns: no key
        QList<charges::PostedLine> lines;
        for (const QString& slip : std::as_const(slips)) {
            const int row = dosageRow(list, slip, QStringLiteral("TID"));
            QVERIFY(row > 0);
            lines << charges::PostedLineAt(list, row);
            QVERIFY(lines.last().chargeId.isEmpty());
        }
        const QString onHand = QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'PH1150' and LocationID = 'PH01'");
        const qint64 before = scalar(f, onHand);
        // Per station and slip: "cancelled", "refused", or the error that ended it.
        QStringList outcomes[2];
        const QString cs = f.connectionString();
        QList<QThread*> stations;
        for (int station = 0; station < 2; ++station)
            stations << QThread::create([&, station] {
                QStringList& out = outcomes[station];
                out = QStringList(kSlips, QStringLiteral("not run"));
                try {
                    db::ConnectionPtr c = db::Connection::open(cs);
                    c->setCommandTimeout(120);
                    const charges::CancelHeader header = cancelHeader(station ? QStringLiteral("Station B") : QStringLiteral("Station A"));
                    for (int k = 0; k < kSlips; ++k) {
                        const int i = station ? kSlips - 1 - k : k;
                        try {
                            const charges::CancelRefusal answer = charges::CancelPostedLine(
                                *c, lines.at(i), header, {}, QString(), [](db::Connection& on, const QVariantList& a) {
                                    on.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), a);
                                });
                            out[i] = answer == charges::CancelRefusal::None ? QStringLiteral("cancelled") : QStringLiteral("refused");
                        } catch (const db::DbError& e) {
                            // The stock card's own refusal of a line that no longer stands, in words.
                            out[i] = e.number() == 50001 ? QStringLiteral("refused") : e.description();
                        }
                    }
                } catch (const std::exception& e) {
                    out << QString::fromLocal8Bit(e.what());
                }
            });
        for (QThread* t : stations)
            t->start();
        for (QThread* t : stations) {
            t->wait();
            delete t;
        }
        for (int i = 0; i < kSlips; ++i) {
            QStringList both{outcomes[0].value(i), outcomes[1].value(i)};
            both.sort();
            QCOMPARE(both, (QStringList{"cancelled", "refused"}));
        }
        QCOMPARE(outcomes[0].size(), kSlips);
        QCOMPARE(outcomes[1].size(), kSlips);
        // The ledger lines cancelled, by the dosage of the card row tied to each at posting.
        const db::Recordset revoked = f.db().openRecordset(QStringLiteral(
            "select S.DosageID, count(*) as Lines from BILLING..tbBillCharges C inner join INVENTORY..tbVelmorStockLine T"
            " on T.ChargeID = C.ChargeID inner join INVENTORY..tbInvStockcard S on S.SequenceNumber = T.SequenceNumber"
            " where C.ItemID = 'PH1150' and C.Status = 'R' group by S.DosageID"));
        QCOMPARE(revoked.recordCount(), 1);
        QCOMPARE(revoked.text(QStringLiteral("DosageID")), QStringLiteral("TID"));
        QCOMPARE(revoked.number(QStringLiteral("Lines")), double(kSlips));
        // One return a slip, under the dosage of the line it returns; one audit line a slip.
        for (const QString& slip : std::as_const(slips)) {
            QCOMPARE(scalar(f, QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and Quantity = -3"
                                              " and DosageID = 'TID'"), {slip}),
                     1);
            QCOMPARE(scalar(f, QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and Quantity < 0"), {slip}), 1);
            QCOMPARE(scalar(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = concat('Cancel Charge Slip :', ?)"),
                            {slip}),
                     1);
        }
        QCOMPARE(scalar(f, onHand), before + 3 * kSlips);
    }

    // The stock card's return with a line's key cancels that line or nothing: a key whose line no
    // longer stands or does not agree with the item, slip, quantity, amount, department or
    // location passed is refused and nothing is written. Without a key (as the hospital's own
    // callers call it, and the program where the hospital's list gives no key) a dosage passed
    // names the line: a line whose own card row holds it is cancelled, else a line without a card
    // row of its own (another writer's, whose dosage nothing records) that agrees, the oldest; a
    // line whose card row holds another dosage is never taken, and none standing is refused. A
    // mixed slip (the program's tied TID line beside another writer's equal untied line) is never
    // refused while the untied line stands. Without a dosage, the oldest that agrees.
    void theReturnsKeyNamesItsLineOrNothing_data()
    {
        QTest::addColumn<QString>("key");        // the line whose key is passed: a dosage, "cancelled", "other item", "" none
        QTest::addColumn<QString>("dosage");     // position 10
        QTest::addColumn<QString>("change");     // "" or "location", "department", "amount", "untied", "mixed",
                                                 // "mixed, untied cancelled"
        QTest::addColumn<QString>("revoked");    // the dosage of the line cancelled, "" when refused
        QTest::newRow("the key's line, whatever the dosage passed") << "BID" << "TID" << "" << "BID";
        QTest::newRow("the key's line, the other one") << "TID" << "BID" << "" << "TID";
        QTest::newRow("a key whose line was cancelled") << "cancelled" << "BID" << "" << "";
        QTest::newRow("a key of another item's line") << "other item" << "BID" << "" << "";
        QTest::newRow("a key, another location") << "BID" << "BID" << "location" << "";
        QTest::newRow("a key, another department") << "BID" << "BID" << "department" << "";
        QTest::newRow("a key, another amount") << "BID" << "BID" << "amount" << "";
        QTest::newRow("no key: the dosage passed") << "" << "BID" << "" << "BID";
        QTest::newRow("no key: the dosage passed, as typed") << "" << " bid " << "" << "BID";
        QTest::newRow("no key, the dosage of a cancelled line: refused") << "" << "PRN" << "" << "";
        QTest::newRow("no key, a dosage of no line: refused") << "" << "QID" << "" << "";
        QTest::newRow("no key, no dosage: the oldest") << "" << "" << "" << "TID";
        QTest::newRow("no key, lines without card rows of their own: the oldest") << "" << "QID" << "untied" << "TID";
        QTest::newRow("no key, no dosage, lines without card rows of their own") << "" << "" << "untied" << "TID";
        // A mixed slip: the TID line keeps its card row, the BID line is another writer's (none).
        QTest::newRow("no key, a mixed slip: the tied line of the dosage") << "" << "TID" << "mixed" << "TID";
        QTest::newRow("no key, a mixed slip: another dosage, the untied line") << "" << "BID" << "mixed" << "BID";
        QTest::newRow("no key, a mixed slip: a dosage of no line, the untied line") << "" << "QID" << "mixed" << "BID";
        QTest::newRow("no key, a mixed slip: a cancelled line's dosage, the untied line") << "" << "PRN" << "mixed" << "BID";
        QTest::newRow("no key, a mixed slip, no dosage: the oldest") << "" << "" << "mixed" << "TID";
        QTest::newRow("no key, a mixed slip, the untied line cancelled: refused") << "" << "BID" << "mixed, untied cancelled" << "";
        QTest::newRow("no key, a mixed slip, the untied line cancelled: the tied line") << "" << "TID" << "mixed, untied cancelled"
                                                                                         << "TID";
        QTest::newRow("a key on a mixed slip: the untied line") << "BID" << "TID" << "mixed" << "BID";
    }
    void theReturnsKeyNamesItsLineOrNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, dosage);
        QFETCH(QString, change);
        QFETCH(QString, revoked);
        Fixture f{true};
        f.startAsNurse();
        const QString slip = postRows(*f.program, {{"PH", "PH1021", "Ondansetron 8mg/4ml amp", "3", "65", "195", "", "", "", "", "BID"},
                                                   {"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "TID"},
                                                   {"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "BID"},
                                                   {"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "PRN"}});
        // Each line's key, by the card row tied to it at posting: "item dosage".
        QMap<QString, qint64> keys;
        const db::Recordset ties = f.db().openRecordset(QStringLiteral(
            "select C.ItemID, S.DosageID, C.ChargeID from BILLING..tbBillCharges C inner join INVENTORY..tbVelmorStockLine T"
            " on T.ChargeID = C.ChargeID inner join INVENTORY..tbInvStockcard S on S.SequenceNumber = T.SequenceNumber where C.RefNum = ?"),
            {slip});
        for (const QVariantList& r : ties.rows())
            keys.insert(r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString(), r.value(2).toLongLong());
        auto keyOf = [&keys](const char* item, const QString& dose) { return keys.value(QString::fromLatin1(item) + QLatin1Char(' ') + dose); };
        QCOMPARE(keys.size(), 4);
        f.db().execute(QStringLiteral("update BILLING..tbBillCharges set Status = 'R' where ChargeID = ?"), {keyOf("PH1150", "PRN")});
        // Lines posted without a card row of their own (by another writer, or before the tie).
        if (change == QLatin1String("untied"))
            f.db().execute(QStringLiteral("delete from INVENTORY..tbVelmorStockLine where ChargeID in (?, ?, ?)"),
                           {keyOf("PH1150", "TID"), keyOf("PH1150", "BID"), keyOf("PH1150", "PRN")});
        if (change.startsWith(QLatin1String("mixed")))
            f.db().execute(QStringLiteral("delete from INVENTORY..tbVelmorStockLine where ChargeID = ?"), {keyOf("PH1150", "BID")});
        if (change == QLatin1String("mixed, untied cancelled"))
            f.db().execute(QStringLiteral("update BILLING..tbBillCharges set Status = 'R' where ChargeID = ?"), {keyOf("PH1150", "BID")});
        const QVariant omitted;
        QVariantList a{"000123", "240101", "PH1150", QDateTime(QDate(2026, 12, 13), QTime(9, 30)), slip, -3.0, qint16(0),
                       change == QLatin1String("amount") ? -190.0 : -195.0, "V002", dosage, "",
                       change == QLatin1String("location") ? "46" : "PH01", "", "301", qint16(1), "PH", "PH",
                       change == QLatin1String("department") ? "H2" : "PH", "D", omitted, omitted, "I", omitted, omitted, omitted, qint16(0)};
        if (key == QLatin1String("cancelled"))
            a << keyOf("PH1150", "PRN");
        else if (key == QLatin1String("other item"))
            a << keyOf("PH1021", "BID");
        else if (!key.isEmpty())
            a << keyOf("PH1150", key);
        f.db().execute(QStringLiteral("delete from INVENTORY..tbinvent where ItemID = 'PH1150' and LocationID = '46'"));
        f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values ('PH1150', '46', 10)"));
        const QString cards = QStringLiteral("select count(*) from INVENTORY..tbInvStockcard");
        const qint64 before = scalar(f, cards);
        const QString standing = QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ? and Status is null");
        const qint64 live = scalar(f, standing, {slip});
        try {
            db::Transaction t(f.db());
            f.db().callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), a);
            t.commit();
            QVERIFY2(!revoked.isEmpty(), "the return was written");
        } catch (const db::DbError& e) {
            QVERIFY2(revoked.isEmpty(), qPrintable(e.description()));
            QCOMPARE(e.number(), 50001);
        }
        QCOMPARE(scalar(f, cards), before + (revoked.isEmpty() ? 0 : 1));
        QCOMPARE(scalar(f, standing, {slip}), live - (revoked.isEmpty() ? 0 : 1));
        if (!revoked.isEmpty())
            QCOMPARE(scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where ChargeID = ? and Status = 'R'"),
                            {keyOf("PH1150", revoked)}),
                     1);
    }

    // A card row of the line's item, slip, quantity and amount that another writer wrote before
    // the posting (at another location) is not the line's: the line is listed where it was
    // issued from, and cancelled and returned there.
    void aForeignCardRowOfTheLineIsNotItsOwn()
    {
        Fixture f{true};
        f.startAsNurse();
        const QString slip = QStringLiteral("G%1C").arg(scalar(f, QStringLiteral("select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip")));
        f.db().execute(QStringLiteral("insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount,"
                                      " UserID, LocationID, RevenueID, StockRevenueID, PatientType, PackageID) values ('000123', '240101',"
                                      " 'CS0410', getdate(), ?, 1, 350, 'N0001', '45', 'HC', 'CS', 'I', '')"),
                       {slip});
        QCOMPARE(postRows(*f.program, {{"CS", "CS0410", "Huber Needle 20G", "1", "350", "350"}}), slip);
        ui::FlexGrid list;
        listCharges(*f.program, list);
        const charges::PostedLine line = charges::PostedLineAt(list, listRow(list, slip, QStringLiteral("CS0410")));
        QCOMPARE(line.locationId, QStringLiteral("CS01"));
        auto onHand = [&f](const char* location) {
            return scalar(f, QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'CS0410' and LocationID = ?"),
                          {QString::fromLatin1(location)});
        };
        const qint64 atSupply = onHand("CS01"), atHemo = onHand("45");
        QCOMPARE(charges::CancelPostedLine(*f.program, line, {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                                              QStringLiteral("V002"), QStringLiteral("Wrong line"),
                                                              QDateTime(QDate(2026, 12, 13), QTime(9, 30))},
                                           {}),
                 charges::CancelRefusal::None);
        QCOMPARE(onHand("CS01"), atSupply + 1);
        QCOMPARE(onHand("45"), atHemo);
        QCOMPARE(scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ? and Status = 'R'"), {slip}), 1);
    }

    // The demo's lines were posted without a card row of their own: each is listed, cancelled
    // and returned at the location its department keeps its stock now.
    void aLineWithoutItsCardRowIsAtItsDepartmentsLocation_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("moved");      // "department location" changed before the list ("" none)
        QTest::addColumn<QString>("location");
        QTest::newRow("a medicine of G1501C") << "G1501C" << "PH2210" << "" << "PH01";
        QTest::newRow("a supply of G1501C") << "G1501C" << "CS0101" << "" << "CS01";
        QTest::newRow("a supply of G1504C") << "G1504C" << "CS0305" << "" << "CS01";
        QTest::newRow("a medicine of G1504C, the pharmacy moved") << "G1504C" << "PH1150" << "PH 46" << "46";
    }
    void aLineWithoutItsCardRowIsAtItsDepartmentsLocation()
    {
        QFETCH(QString, slip);
        QFETCH(QString, item);
        QFETCH(QString, moved);
        QFETCH(QString, location);
        Fixture f{true};
        f.startAsNurse();
        QCOMPARE(scalar(f, QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = ?"), {slip}), 0);
        if (!moved.isEmpty())
            f.db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set LocationID = ? where RevenueID = ?"),
                           {moved.section(QLatin1Char(' '), 1), moved.section(QLatin1Char(' '), 0, 0)});
        ui::FlexGrid list;
        listCharges(*f.program, list);
        const charges::PostedLine line = charges::PostedLineAt(list, listRow(list, slip, item));
        QCOMPARE(line.locationId, location);
        const QString onHand = QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?");
        const qint64 before = scalar(f, onHand, {item, location});
        QCOMPARE(charges::CheckCancel(*f.program, line, QStringLiteral("240101")), charges::CancelRefusal::None);
        QCOMPARE(charges::CancelPostedLine(*f.program, line, {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                                              QStringLiteral("V002"), QStringLiteral("Wrong line"),
                                                              QDateTime(QDate(2026, 12, 13), QTime(9, 30))},
                                           {}),
                 charges::CancelRefusal::None);
        QCOMPARE(scalar(f, onHand, {item, location}), before + qint64(text::leadingValue(line.quantity)));
        QCOMPARE(scalar(f, QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ? and ItemID = ? and Status = 'R'"),
                        {slip, item}),
                 1);
    }

    // A location that keeps no on-hand record of the item takes no stock movement: the posting or
    // the return is refused in words and nothing of it is written.
    void aLocationWithoutTheItemIsRefused_data()
    {
        QTest::addColumn<bool>("returning");
        QTest::newRow("a posting") << false;
        QTest::newRow("a return") << true;
    }
    void aLocationWithoutTheItemIsRefused()
    {
        QFETCH(bool, returning);
        Fixture f{true};
        f.startAsNurse();
        const QList<QStringList> rows{{"CS", "CS0410", "Huber Needle 20G", "1", "350", "350"}};
        const QString slip = returning ? postRows(*f.program, rows) : QString();
        ui::FlexGrid list;
        listCharges(*f.program, list);
        f.db().execute(QStringLiteral("delete from INVENTORY..tbinvent where ItemID = 'CS0410' and LocationID = 'CS01'"));
        auto written = [&f] {
            QList<qint64> counts;
            for (const char* sql : {"select count(*) from INVENTORY..tbInvStockcard", "select count(*) from BILLING..tbBillCharges",
                                    "select count(*) from BILLING..tbBillCharges where Status is not null",
                                    "select count(*) from INVENTORY..tbVelmorStockLine", "select count(*) from CLINICAL_AREA..tbUserLogs",
                                    "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"})
                counts << scalar(f, QString::fromLatin1(sql));
            return counts;
        };
        const QList<qint64> before = written();
        try {
            if (returning)
                charges::CancelPostedLine(*f.program, charges::PostedLineAt(list, listRow(list, slip, QStringLiteral("CS0410"))),
                                          {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"), QStringLiteral("V002"),
                                           QStringLiteral("Wrong line"), QDateTime(QDate(2026, 12, 13), QTime(9, 30))},
                                          {});
            else
                postRows(*f.program, rows);
            QFAIL("the stock movement was written");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 50002);
            QCOMPARE(e.description(), QStringLiteral("The stock location CS01 keeps no on-hand record of item CS0410: nothing was written."
                                                     " Ask the inventory section to add the item to that location."));
        }
        QCOMPARE(written(), before);
        QVERIFY(!program::connection(*f.program).inTransaction());
    }

    // A database error part-way leaves nothing written and is raised with its text.
    void failuresLeaveNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("reasonLength");
        QTest::newRow("tag refused after the stock return") << "CS0305" << QString(25, QLatin1Char('P')) << 10;
        QTest::newRow("a 500-character reason") << "LB0001" << "" << 500;
    }
    void failuresLeaveNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, package);
        QFETCH(int, reasonLength);
        Posted s;
        charges::PostedLine line = s.line(item);
        if (!package.isEmpty())
            line.packageCode = package;
        const qint64 cards = s.scalar("select count(*) from INVENTORY..tbInvStockcard");
        const qint64 onHand = s.scalar("select sum(OnHand) from INVENTORY..tbinvent");
        try {
            charges::CancelPostedLine(s.p(), line, s.header(QString(reasonLength, QLatin1Char('R'))), s.package());
            QFAIL("the cancellation was written");
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 8152);
        }
        QCOMPARE(s.scalar("select count(*) from INVENTORY..tbInvStockcard"), cards);
        QCOMPARE(s.scalar("select sum(OnHand) from INVENTORY..tbinvent"), onHand);
        QCOMPARE(s.scalar("select count(*) from BILLING..tbBillCharges where Status is not null and RefNum = ?", {s.slip}), 0);
        QVERIFY(!program::connection(s.p()).inTransaction());
    }

    // Posting and reversing a package's items: one routine with a sign. The code is trimmed for
    // the look-up only, the slip in the charging line only; a blank-only location is no stock.
    void packageItems_data()
    {
        QTest::addColumn<int>("sign");
        QTest::newRow("post") << 1;
        QTest::newRow("cancel") << -1;
    }
    void packageItems()
    {
        QFETCH(int, sign);
        Posted s;
        s.f.db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set LocationID = '   ' where RevenueID = 'LB'"));
        const QString slip = QStringLiteral(" G77C ");
        charges::PackageItems(s.p(), slip, QStringLiteral(" PK01 "), sign, s.package());
        QCOMPARE(callArgs(s.f, QStringLiteral("spVelmor_GetPackageItems")), QVariantList({"PK01"}));
        QCOMPARE(callCountOf(s.f, QStringLiteral("spInv_AppendStockCard")), 2);
        const QVariantList charge = callArgs(s.f, QStringLiteral("spVelmor_AppendChargingNew"));
        const QString amount = sign > 0 ? QStringLiteral("350") : QStringLiteral("-350");
        const QString quantity = sign > 0 ? QStringLiteral("1") : QStringLiteral("-1");
        QCOMPARE(charge, QVariantList({"000123", "240101", "LB0001", amount, quantity, QDateTime(QDate(2026, 12, 13), QTime(9, 30)), "LB", "X", "TEST01",
                                       "Complete Blood Count", "I", "D", "301", "", "D0107", "G77C", "", "Dr. LUIS MARASIGAN",
                                       " PK01 "}));
        const QVariantList card = callArgs(s.f, QStringLiteral("spInv_AppendStockCard"), 1);
        QCOMPARE(card.size(), 26);
        QCOMPARE(card.value(2).toString(), QStringLiteral("CS0305"));
        QCOMPARE(card.value(4).toString(), slip);
        QCOMPARE(card.value(5).toDouble(), 2.0 * sign);
        QCOMPARE(card.value(7).toDouble(), 36.0 * sign);
        QCOMPARE(card.value(8).toString(), QStringLiteral("TEST01"));
        QCOMPARE(card.value(9).toString(), QStringLiteral("PRN"));
        QCOMPARE(card.value(15).toString(), QStringLiteral("CS"));
        QCOMPARE(card.value(16).toString(), QStringLiteral("CS"));
        QVERIFY(!card.value(18).isValid());
        // The tag: every card line of the item under the slip as passed, the code as passed.
        QCOMPARE(s.scalar("select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and PackageID = ' PK01 '", {slip}), 2);
    }

    void packageWithoutItemsWritesNothing()
    {
        Posted s;
        const qint64 cards = s.scalar("select count(*) from INVENTORY..tbInvStockcard");
        charges::PostPackageItems(s.p(), s.slip, QStringLiteral("NONE"), s.package());
        QCOMPARE(s.scalar("select count(*) from INVENTORY..tbInvStockcard"), cards);
        QCOMPARE(callCountOf(s.f, QStringLiteral("spVelmor_AppendChargingNew")), 0);
    }
};

QTEST_MAIN(TestChargeCancel)
#include "tst_charge_cancel.moc"
