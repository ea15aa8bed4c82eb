// The list of receivable charges and their revoke: the refusals, the stock return and the
// charging update with their values, and a second revoke of one charge.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmListReceivable.h"
#include "receivables/frmReceivable.h"
#include "support/Fixture.h"
#include "support/core/DbHelpers.h"
#include "receivables/ReceivableWindow.h"
#include "platform/program/ProgramValues.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing;
using namespace receivables;

class TestReceivableRevoke : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }

    frmReceivable& openFor(bool outPatient, const QString& lastName, const QString& idNum)
    {
        return receivabletest::openFor(f(), outPatient, lastName, idNum);
    }
    int rowOf(frmListReceivable& list, const QString& slip)
    {
        for (int r = 1; r < list.grdCharges->Rows(); ++r)
            if (list.grdCharges->TextMatrix(r, 2) == slip)
                return r;
        return 0;
    }
    // Opens the list over the window and plays `user` in it.
    void inList(frmReceivable& w, std::function<void(frmListReceivable*)> user)
    {
        f().host.onceModal<frmListReceivable>(std::move(user));
        w.cmdListCharges_Click();
    }
    QList<QVariantList> callsOf(const QString& name)
    {
        QList<QVariantList> out;
        for (const auto& c : f().server().calls())
            if (c.name == name)
                out << c.args;
        return out;
    }
    double standing(const QString& slip, const QString& item)
    {
        const db::Recordset rs = f().db().callProcedure(QStringLiteral("Hemodialysis..spHemo_VerifyCharges"),
                                                        {QStringLiteral("240104"), item, slip});
        return rs.number(QStringLiteral("Amount"));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        program::session(program()).ServerDateTime = QDateTime(QDate(2026, 3, 5), QTime(9, 4, 5));
        // A supply issued after the billing: three syringes under G1592C from location 156.
        f().db().execute(QStringLiteral(
            "insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID,"
            " LocationID, RoomID, RevenueID, StockRevenueID, PatientType, PackageID) values"
            " ('001213', '240104', 'CS0101', getdate(), 'G1592C', 3, 45, 'N0001', '156', '320', 'CS', 'CS', 'I', '')"));
        f().server().clearCalls();
    }
    void cleanup()
    {
        f().verifyDoubles();
        m_fixture.reset();
    }

    // The list: the late charges of the window's patient, service and stock lines, by slip.
    void list()
    {
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().server().clearCalls();
        inList(w, [&](frmListReceivable* list) {
            QCOMPARE(list->windowTitle(), QStringLiteral("List of Receivable Charges"));
            QCOMPARE(list->grdCharges->Cols(), 8);
            const int service = rowOf(*list, QStringLiteral("G1590C"));
            const int drug = rowOf(*list, QStringLiteral("G1591C"));
            const int supply = rowOf(*list, QStringLiteral("G1592C"));
            QVERIFY(service && drug && supply);
            QCOMPARE(list->grdCharges->TextMatrix(service, 1), QStringLiteral("XR"));
            QCOMPARE(list->grdCharges->TextMatrix(service, 4), QStringLiteral("XR0010"));
            QCOMPARE(list->grdCharges->TextMatrix(drug, 1), QStringLiteral("HY"));
            QCOMPARE(list->grdCharges->TextMatrix(supply, 1), QStringLiteral("HQ"));
            QVERIFY(qAbs(list->grdCharges->colWidthTw(5) - 2500) < 15);   // a pixel's rounding
        });
        QCOMPARE(callsOf(QStringLiteral("CLINICAL_AREA..spHemo_ShowRecievable")), (QList<QVariantList>{{"240104"}}));
    }

    void stockReturn_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("inPatientOption");
        QTest::addColumn<QVariantList>("expected");   // positions 3, 6, 8, 12, 16, 17, 19, 22
        QTest::newRow("HY, in-patient option") << "G1591C" << true
                                               << QVariantList{"PH1021", -2.0, -90.0, "155", "PH", "PH", "C", "I"};
        QTest::newRow("HQ, out-patient option") << "G1592C" << false
                                                << QVariantList{"CS0101", -3.0, -45.0, "156", "CS", "CS", "C", "O"};
    }
    // A stock charge goes back to the stock card, negated, at 156 for HQ and 155 otherwise; the
    // kind follows the window's options. Then the list reloads without it, and a second revoke of
    // the row as it was listed is refused.
    void stockReturn()
    {
        QFETCH(QString, slip);
        QFETCH(bool, inPatientOption);
        QFETCH(QVariantList, expected);
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        w.optType[inPatientOption ? 1 : 0]->setChecked(true);
        f().server().clearCalls();
        f().box.answer(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Answer::Yes);
        f().box.expect(QStringLiteral("Receivable charges has been revoked."));
        f().box.expect(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
        inList(w, [&](frmListReceivable* list) {
            const int row = rowOf(*list, slip);
            QStringList shown;
            for (int c = 0; c < list->grdCharges->Cols(); ++c)
                shown << list->grdCharges->TextMatrix(row, c);
            list->grdCharges->setRow(row);
            list->cmdCancel->click();
            QCOMPARE(list->StockLocationID, slip == QLatin1String("G1592C") ? QStringLiteral("156") : QStringLiteral("155"));
            // Returned, the line leaves the list; selected again as a list read before showed it,
            // it is refused by what stands of it.
            QCOMPARE(rowOf(*list, slip), 0);
            for (int c = 0; c < shown.size(); ++c)
                list->grdCharges->setTextMatrix(1, c, shown[c]);
            list->grdCharges->setRow(1);
            list->CancelCharges();
        });
        const QList<QVariantList> returns = callsOf(QStringLiteral("INVENTORY..spInv_AppendStockCard"));
        QCOMPARE(returns.size(), 1);
        const QVariantList& v = returns[0];
        QCOMPARE(v.size(), 26);
        QCOMPARE((QVariantList{v[2], v[5], v[7], v[11], v[15], v[16], v[18], v[21]}), expected);
        QCOMPARE((QVariantList{v[0], v[1], v[3], v[4], v[6], v[8], v[13], v[14], v[25]}),
                 (QVariantList{"001213", "240104", QDateTime(QDate(2026, 3, 5), QTime(9, 4, 5)), slip, 0, "TEST01", "320", 1, 0}));
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spHemo_UpdateCharging")).isEmpty());
        QCOMPARE(standing(slip, expected[0].toString()), 0.0);
        const QStringList texts = f().box.texts();
        QCOMPARE(texts.last(), QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
        QCOMPARE(f().box.shown.last().icon, ui::Icon::Critical);
    }

    // Any other charge: the charging update with plain numbers; a double click does as Select.
    void chargingUpdate()
    {
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().server().clearCalls();
        f().box.answer(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Answer::Yes);
        f().box.expect(QStringLiteral("Receivable charges has been revoked."));
        inList(w, [&](frmListReceivable* list) {
            // The oldest late charge is the first row.
            const int row = rowOf(*list, QStringLiteral("G1590C"));
            QCOMPARE(row, 1);
            list->grdCharges->setRow(row);
            list->grdCharges->setTextMatrix(row, 7, QStringLiteral("450.00"));
            QTest::mouseDClick(list->grdCharges->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            QCOMPARE(rowOf(*list, QStringLiteral("G1590C")), 0);
        });
        QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spHemo_UpdateCharging")),
                 (QList<QVariantList>{{"001213", "240104", "XR0010", "450", "1", QDateTime(QDate(2026, 3, 5), QTime(9, 4, 5)), "XR", "TEST01", "I", "C", "",
                                       "G1590C", ""}}));
        QVERIFY(callsOf(QStringLiteral("INVENTORY..spInv_AppendStockCard")).isEmpty());
        QCOMPARE(standing(QStringLiteral("G1590C"), QStringLiteral("XR0010")), 0.0);
    }

    // One older receivable save of two lines of one item under one slip that differ in their
    // quantity and amount: the line selected in the list is the line revoked, and what stands of
    // the item is the other. Two lines equal in both, which nothing the revoke passes tells apart,
    // lose one of the two, never both.
    void theLineSelectedIsRevoked_data()
    {
        QTest::addColumn<QStringList>("quantities");   // the lines saved, in order
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("selected");             // the line selected, in the save's order
        QTest::newRow("the newer, 1 x 450.00") << QStringList{"2", "1"} << QStringList{"900.00", "450.00"} << 1;
        QTest::newRow("the older, 2 x 900.00") << QStringList{"2", "1"} << QStringList{"900.00", "450.00"} << 0;
        QTest::newRow("the older, 1 x 450.00") << QStringList{"1", "2"} << QStringList{"450.00", "900.00"} << 0;
        QTest::newRow("equal lines") << QStringList{"1", "1"} << QStringList{"450.00", "450.00"} << 1;
    }
    void theLineSelectedIsRevoked()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, amounts);
        QFETCH(int, selected);
        frmReceivable& entry = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        QList<ReceivableLine> lines;
        for (int i = 0; i < quantities.size(); ++i)
            lines << ReceivableLine{QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("Chest PA"), QString(), quantities[i],
                                    amounts[i], QString()};
        receivabletest::fill(entry, lines);
        const QVariant last = f().db().openRecordset(QStringLiteral("select max(ChargeID) from BILLING..tbBillCharges")).rows().value(0).value(0);
        f().box.expect(QStringLiteral("Record Saved!"));
        entry.cmdSave_Click();
        const db::Recordset saved = f().db().openRecordset(QStringLiteral(
            "select RefNum, Quantity, Amount from BILLING..tbBillCharges where ChargeID > ? order by ChargeID"), {last});
        QCOMPARE(saved.recordCount(), 2);
        const QString slip = saved.text(QStringLiteral("RefNum"));
        QCOMPARE(saved.rows().at(1).value(0).toString(), slip);
        const double total = amounts[0].toDouble() + amounts[1].toDouble();
        QCOMPARE(standing(slip, QStringLiteral("XR0010")), total);

        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().box.answer(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Answer::Yes);
        f().box.expect(QStringLiteral("Receivable charges has been revoked."));
        inList(w, [&](frmListReceivable* list) {
            QList<int> rows;
            for (int r = 1; r < list->grdCharges->Rows(); ++r)
                if (list->grdCharges->TextMatrix(r, 2) == slip)
                    rows << r;
            QCOMPARE(rows.size(), 2);
            const int row = rows[selected];
            auto number = [&](int col) { return list->grdCharges->TextMatrix(row, col).remove(QLatin1Char(',')).toDouble(); };
            QCOMPARE(number(6), quantities[selected].toDouble());
            QCOMPARE(number(7), amounts[selected].toDouble());
            list->grdCharges->setRow(row);
            list->cmdCancel->click();
        });
        const db::Recordset revoked = f().db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where RefNum = ? and Status = 'R'"), {slip});
        QCOMPARE(revoked.recordCount(), 1);
        QCOMPARE(revoked.number(QStringLiteral("Quantity")), quantities[selected].toDouble());
        QCOMPARE(revoked.number(QStringLiteral("Amount")), amounts[selected].toDouble());
        QCOMPARE(standing(slip, QStringLiteral("XR0010")), total - amounts[selected].toDouble());
    }

    // No to the confirmation changes nothing; a charge the verify does not know is revoked
    // without the amount check; an empty row is refused.
    void refusals()
    {
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().server().clearCalls();
        f().box.answer(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Answer::No);
        f().box.answer(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Answer::Yes);
        // The list shows no such charge: told so, never as revoked, and nothing is sent to revoke it.
        f().box.expectContaining(QStringLiteral("The receivable charge was not revoked: XR0010 of slip G0001C "));
        inList(w, [&](frmListReceivable* list) {
            const int row = rowOf(*list, QStringLiteral("G1590C"));
            list->grdCharges->setRow(row);
            list->CancelCharges();
            QCOMPARE(f().box.shown.last().buttons, ui::Buttons::YesNo);
            QVERIFY(callsOf(QStringLiteral("Hemodialysis..spHemo_UpdateCharging")).isEmpty());
            // A slip the verify finds nothing under.
            list->grdCharges->setTextMatrix(row, 2, QStringLiteral("G0001C"));
            list->CancelCharges();
        });
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spHemo_UpdateCharging")).isEmpty());
        QCOMPARE(standing(QStringLiteral("G1590C"), QStringLiteral("XR0010")), 450.0);

        frmReceivable& none = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        f().box.expect(QStringLiteral("There are no charges to be revoke."));
        inList(none, [&](frmListReceivable* list) { list->CancelCharges(); });
        QCOMPARE(f().box.shown.last().icon, ui::Icon::Critical);
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Message"));
    }

    // The line the list shows is the line revoked: a late charge of the admission that another
    // program wrote without a hospital number is revoked. A revoke that revoked nothing (another
    // station revoked the charge while the question was open, a charging update that changes
    // nothing) is told so, never as revoked; nothing is changed, and the list shows the charges
    // as they stand.
    void theLineListedIsTheLineRevoked_data()
    {
        QTest::addColumn<QString>("meanwhile");   // while the question is open
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("revokedLines");     // of G7001C, after the revoke
        QTest::newRow("a line without a hospital number") << "" << "Receivable charges has been revoked." << 1;
        QTest::newRow("revoked by another station first")
            << "another station revokes it"
            << "The receivable charge was not revoked: XR0010 of slip G7001C (1 x 450) is no longer among the patient's"
               " receivable charges; another station may have revoked it. Nothing was changed."
            << 1;
        QTest::newRow("a charging update that changes nothing")
            << "the update changes nothing"
            << "The receivable charge was not revoked: XR0010 of slip G7001C (1 x 450) cannot be revoked from this list, and"
               " nothing was changed: ask billing to revoke it. For IT: the charging update Hemodialysis..spHemo_UpdateCharging"
               " left it listed (lines of it that CLINICAL_AREA..spHemo_ShowRecievable listed: 1 before, 1 after)."
            << 0;
    }
    void theLineListedIsTheLineRevoked()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, told);
        QFETCH(int, revokedLines);
        f().db().execute(QStringLiteral(
            "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
            " Amount, ChargeType, RoomID, UserID) values ('G7001C', getdate(), null, '240104', 'XR', 'XR0010', 'Chest PA', 1, 450,"
            " 'D', '320', 'X0001')"));
        if (meanwhile == QLatin1String("the update changes nothing"))
            f().db().execute(QStringLiteral("CREATE TRIGGER BILLING.keepCharges BEFORE UPDATE ON tbBillCharges"
                                            " BEGIN SELECT RAISE(IGNORE); END"));
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().box.respond(QStringLiteral("Are you sure you want to Cancel this item?"), [&](const ScriptedMessageBox::Shown&) {
            if (meanwhile == QLatin1String("another station revokes it"))
                f().db().execute(QStringLiteral("update BILLING..tbBillCharges set Status = 'R' where RefNum = 'G7001C'"));
            return ui::Answer::Yes;
        });
        f().box.expect(told);
        bool listedAfter = true;
        inList(w, [&](frmListReceivable* list) {
            const int row = rowOf(*list, QStringLiteral("G7001C"));
            QVERIFY(row);
            list->grdCharges->setRow(row);
            list->cmdCancel->click();
            listedAfter = rowOf(*list, QStringLiteral("G7001C")) != 0;
        });
        QCOMPARE(f().box.lastText(), told);
        QCOMPARE(testing::scalar(f().db(), QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = 'G7001C' and Status = 'R'")),
                 qint64(revokedLines));
        QCOMPARE(listedAfter, revokedLines == 0);
        QCOMPARE(standing(QStringLiteral("G1590C"), QStringLiteral("XR0010")), 450.0);
    }

    // The revoke stands only where exactly the line selected is gone, on the stock path as on the
    // service path. Two stock lines of one item under one slip (CS0512 2 x 4.4925 = 8.99 and
    // 3 x 4.4925 = 13.48, 45 on hand): the 3 / 13.48 line is returned once, whether this list
    // selects it again as it listed it before the return or another station returns it after the
    // list was read; two equal service lines under one slip, with a hospital's charging update that
    // revokes every line agreeing with the values passed (a plain update), lose neither. What is
    // not revoked is rolled back and told with what the nurse can do.
    void onlyTheLineSelectedGoes_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<double>("onHand");       // CS0512 at 156 after it all
        QTest::addColumn<int>("listedAfter");     // rows of the selected charge the list shows then
        QTest::addColumn<int>("slipListedAfter"); // rows of the slip the list shows then
        const QString returned = QStringLiteral("Receivable charges has been revoked.");
        const QString gone = QStringLiteral("The receivable charge was not revoked: CS0512 of slip G7002C (3 x 13.48) is no longer"
                                            " among the patient's receivable charges; another station may have revoked it."
                                            " Nothing was changed.");
        QTest::newRow("stock, returned once") << "G7002C" << "" << QStringList{returned} << 48.0 << 0 << 1;
        QTest::newRow("stock, selected again as the list showed it before")
            << "G7002C" << "selected again" << QStringList{returned, gone} << 48.0 << 0 << 1;
        QTest::newRow("stock, returned by another station after the list was read")
            << "G7002C" << "another station returns it" << QStringList{gone} << 48.0 << 0 << 1;
        QTest::newRow("service, an update that revokes every equal line")
            << "G7001C" << "plain update"
            << QStringList{QStringLiteral(
                   "The receivable charge was not revoked: XR0010 of slip G7001C (1 x 450) cannot be revoked from this list, and"
                   " nothing was changed: ask billing to revoke it. For IT: the charging update"
                   " Hemodialysis..spHemo_UpdateCharging took 2 listed lines of it, not the one selected (lines of it that"
                   " CLINICAL_AREA..spHemo_ShowRecievable listed: 2 before, 0 after).")}
            << 45.0 << 2 << 2;
    }
    void onlyTheLineSelectedGoes()
    {
        QFETCH(QString, slip);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, told);
        QFETCH(double, onHand);
        QFETCH(int, listedAfter);
        QFETCH(int, slipListedAfter);
        f().db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values ('CS0512', '156', 45)"));
        f().db().execute(QStringLiteral(
            "insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID,"
            " LocationID, RoomID, RevenueID, StockRevenueID, PatientType, PackageID) values"
            " ('001213', '240104', 'CS0512', getdate(), 'G7002C', 2, 8.99, 'N0001', '156', '320', 'CS', 'CS', 'I', ''),"
            " ('001213', '240104', 'CS0512', getdate(), 'G7002C', 3, 13.48, 'N0001', '156', '320', 'CS', 'CS', 'I', '')"));
        for (int i = 0; i < 2; ++i)
            f().db().execute(QStringLiteral(
                "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
                " Amount, ChargeType, RoomID, UserID) values ('G7001C', getdate(), '001213', '240104', 'XR', 'XR0010', 'Chest PA',"
                " 1, 450, 'D', '320', 'X0001')"));
        if (meanwhile == QLatin1String("plain update"))
            f().db().execute(QStringLiteral(
                "CREATE TRIGGER BILLING.everyEqualLine AFTER UPDATE OF Status ON tbBillCharges WHEN new.Status = 'R'"
                " BEGIN UPDATE tbBillCharges SET Status = 'R', RevokeDate = new.RevokeDate, RevokeUserID = new.RevokeUserID"
                " WHERE IdNum = new.IdNum AND ItemID = new.ItemID AND RefNum = new.RefNum AND RevenueID = new.RevenueID"
                " AND Quantity = new.Quantity AND Amount = new.Amount AND Status IS NULL; END"));
        const RevokeRow selected = slip == QLatin1String("G7002C")
            ? RevokeRow{QStringLiteral("HQ"), slip, QStringLiteral("CS0512"), QStringLiteral("3"), QStringLiteral("13.48")}
            : RevokeRow{QStringLiteral("XR"), slip, QStringLiteral("XR0010"), QStringLiteral("1"), QStringLiteral("450")};
        const auto isSelected = [&](frmListReceivable& list, int r) {
            auto number = [&](int col) { return list.grdCharges->TextMatrix(r, col).remove(QLatin1Char(',')).toDouble(); };
            return list.grdCharges->TextMatrix(r, 2) == slip && number(6) == selected.Quantity.toDouble()
                && number(7) == selected.Amount.toDouble();
        };
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        f().box.respond(QStringLiteral("Are you sure you want to Cancel this item?"), [&](const ScriptedMessageBox::Shown&) {
            if (meanwhile == QLatin1String("another station returns it"))
                f().db().callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"),
                                       ReturnStockCardValues(QStringLiteral("N0002"), program::session(program()).ServerDateTime,
                                                             {QStringLiteral("001213"), QStringLiteral("240104"), QStringLiteral("320"), false},
                                                             selected, {true, QStringLiteral("CS"), QStringLiteral("156")},
                                                             QStringLiteral("C")));
            return ui::Answer::Yes;
        });
        for (const QString& t : told)
            f().box.expect(t);
        int listed = -1;
        int slipListed = -1;
        inList(w, [&](frmListReceivable* list) {
            int row = 0;
            for (int r = 1; r < list->grdCharges->Rows() && !row; ++r)
                if (isSelected(*list, r))
                    row = r;
            QVERIFY(row);
            QStringList shown;
            for (int c = 0; c < list->grdCharges->Cols(); ++c)
                shown << list->grdCharges->TextMatrix(row, c);
            list->grdCharges->setRow(row);
            list->cmdCancel->click();
            if (meanwhile == QLatin1String("selected again")) {
                for (int c = 0; c < shown.size(); ++c)
                    list->grdCharges->setTextMatrix(1, c, shown[c]);
                list->grdCharges->setRow(1);
                list->cmdCancel->click();
            }
            listed = slipListed = 0;
            for (int r = 1; r < list->grdCharges->Rows(); ++r) {
                listed += isSelected(*list, r) ? 1 : 0;
                slipListed += list->grdCharges->TextMatrix(r, 2) == slip ? 1 : 0;
            }
        });
        QStringList texts = f().box.texts();
        texts.removeAll(QStringLiteral("Are you sure you want to Cancel this item?"));
        QCOMPARE(texts, told);
        QCOMPARE(listed, listedAfter);
        QCOMPARE(slipListed, slipListedAfter);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'CS0512' and LocationID = '156'"))
                     .number(QStringLiteral("OnHand")),
                 onHand);
        QCOMPARE(testing::scalar(f().db(), QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = 'G7001C' and Status = 'R'")),
                 qint64(0));
        QCOMPARE(testing::scalar(f().db(), QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = 'G7002C' and Quantity < 0")),
                 qint64(slip == QLatin1String("G7002C") ? 1 : 0));
    }

    void updateValues_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QVariantList>("expected");   // positions 4, 5, 9
        QTest::newRow("admission") << "240104" << "150.00" << "2" << QVariantList{150.0, 2.0, "I"};
        QTest::newRow("final B") << "T24-0009B" << "1,250.50" << "1.5" << QVariantList{1250.5, 1.5, "O"};
        // Read by the one number reader: text that is no number is refused in its words, never
        // revoked as 0.
        QTest::newRow("no numbers") << "OC24-0006" << "abc" << "x" << QVariantList{};
    }
    void updateValues()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QVariantList, expected);
        const auto values = [&] {
            return UpdateChargingValues(QStringLiteral("TEST01"), program::session(program()).ServerDateTime,
                                        {QStringLiteral("H1"), idNum, QStringLiteral("301"), true},
                                        {QStringLiteral("XR"), QStringLiteral("G1C"), QStringLiteral("XR0010"), quantity, amount});
        };
        if (expected.isEmpty()) {
            try {
                values();
                QFAIL("revoked");
            } catch (const db::DbError& e) {
                QCOMPARE(e.description(), QStringLiteral("The line of XR0010: \"abc\" is not an amount. Please type the number only."));
            }
            return;
        }
        const QVariantList v = values();
        QCOMPARE((QVariantList{v[3], v[4], v[8]}), expected);
    }
};

QTEST_MAIN(TestReceivableRevoke)
#include "tst_receivablerevoke.moc"
