// Posting a batch of charges: the calls it makes in order, its numbering on both schemes, the
// refusals, and that a failure leaves no trace.
#include "charges/frmCharge_batch.h"
#include "charges/rules/BatchSample.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge_slips.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "charges/ChargeSession.h"
#include <QTest>

using namespace testing;
using chargetest::scalar;
using charges::BatchHeader;

namespace {

// Department, item, description, quantity, unit price, amount, stat, location, package, package value, dosage.
using Row = QStringList;

// Lays rows into a grid the way the charge form holds them: a header row, then one grid row per
// entry, then an empty entry row.
void fill(ui::FlexGrid& grid, const QList<Row>& rows)
{
    grid.setCols(12);
    // With no rows this leaves only the header and the entry row, the "entry row only" case below.
    grid.setRows(int(rows.size()) + 2);   // the header, the rows and the empty entry row
    // Row r goes to grid row r + 1 and cell c to column c + 1, so column 0 stays empty.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c + 1, rows[r][c]);
}

BatchHeader header(const QString& idNum = QStringLiteral("240101"), const QString& hospNum = QStringLiteral("000123"))
{
    return chargetest::sampleBatchHeader(idNum, hospNum);
}

// Lists the procedure names the batch called, in order, without the database prefix. Format, check
// and user-log calls are dropped: "INVENTORY..spInv_AppendStockCard" becomes
// "spInv_AppendStockCard". "Format" matches in any case; "Check" only as written.
QStringList postingCalls(Fixture& f)
{
    QStringList names;
    for (const auto& call : f.server().calls())
        if (!call.name.contains(QLatin1String("Format"), Qt::CaseInsensitive) && !call.name.contains(QLatin1String("Check"))
            && !call.name.contains(QLatin1String("spSaveUserLogs")))
            names << call.name.section(QStringLiteral(".."), 1);
    return names;
}

// Switches between the two numbering schemes. On, the slip comes from the set-up table through the
// format procedure; off, from the generic counter.
void setBir(Fixture& f, bool on)
{
    f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isForBIR = ?"), {on ? 1 : 0});
}

} // namespace

class TestChargeBatch : public QObject {
    Q_OBJECT
private slots:
    void eachDepartmentIsPostedByItsPath()
    {
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        ui::FlexGrid grid;
        // Seven rows, one per posting path: a stock row with location, package, package value and
        // dosage, then lab, radiology, a service, two pulmonary rows and a doctor's fee.
        fill(grid, {{"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "185", "370", "", "PH01", "PK01", "150", "BID"},
                    {"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"},
                    {"CT", "CT0003", "CT Scan Chest w/ Contrast", "1", "9500", "9500", "N"},
                    {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"},
                    {"PA", "PA0001", "Spirometry", "1", "1500", "1500", "N"},
                    {"PA", "PA0004", "Nebulization", "2", "250", "500", "N"},
                    {"MD", "D0112", "DR. CRISTINA VILLAREAL", "1", "5000", "5000"}});
        // Clears the sign-in's calls so that only the batch's calls are compared.
        f.server().clearCalls();
        const qint64 onHand = scalar(f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'");
        QCOMPARE(charges::SaveBatch(p, grid, header()), 7);

        // Each row ends with a print-save call. The stock row also writes its card, a log-book
        // entry and the tie to its card row. The lab row saves a lab master, radiology saves a
        // request, and each pulmonary row reads then advances its request counter before adding
        // the request.
        QCOMPARE(postingCalls(f), QStringList({
            "spInv_AppendStockCard", "spVelmor_SaveChargePrint", "spVelmor_Append_LogBook", "spVelmor_TieStockLine",
            "Nurse_SaveLabMaster", "spVelmor_Append_Charging", "spVelmor_SaveChargePrint",
            "spRadio_SaveRequestOnly", "spVelmor_Append_Charging", "spVelmor_SaveChargePrint",
            "spVelmor_Append_Charging", "spVelmor_SaveChargePrint",
            "sp_pulmogetrequestnum", "sp_pulmoincrequestnum", "sp_PulmoAddRequest", "spVelmor_Append_Charging", "spVelmor_SaveChargePrint",
            "sp_pulmogetrequestnum", "sp_pulmoincrequestnum", "sp_PulmoAddRequest", "spVelmor_Append_Charging", "spVelmor_SaveChargePrint",
            "spVelmor_Append_Charging", "spVelmor_SaveChargePrint"}));

        const QString slip = program::state<charges::ChargeSlipState>(p).CurrentSlip;
        // On the generic scheme, one number is taken for the whole batch and shared by all seven
        // rows.
        QCOMPARE(slip, QStringLiteral("G1601C"));
        const auto calls = f.server().calls();
        // Returns the arguments of the nth call whose name ends with name. The post-decrement
        // makes nth = 0 the first match. An empty list means no such call was made.
        auto argsOf = [&](const QString& name, int nth = 0) {
            for (const auto& c : calls)
                if (c.name.endsWith(name) && nth-- == 0)
                    return c.args;
            return QVariantList();
        };
        // The stock card: 26 arguments, the slip fifth, the dosage tenth, the patient kind 22nd.
        const QVariantList card = argsOf(QStringLiteral("spInv_AppendStockCard"));
        QCOMPARE(card.size(), 26);
        // Hospital number, admission, item, the header's time and the slip, in that order.
        QCOMPARE(card.mid(0, 5), QVariantList({"000123", "240101", "PH1021", QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), "G1601C"}));
        QCOMPARE(card.value(5).toDouble(), 2.0);
        QCOMPARE(card.value(9).toString(), QStringLiteral("BID"));
        QCOMPARE(card.value(11).toString(), QStringLiteral("PH01"));
        QCOMPARE(card.value(15).toString(), QStringLiteral("PH"));
        // Patient kind "I", since the header's id is an admission.
        QCOMPARE(card.value(21).toString(), QStringLiteral("I"));
        // The eighteenth argument is passed as a null value.
        QVERIFY(!card.value(17).isValid());
        // The stock row's posting is charge kind "D" with an empty label code; the doctor's fee "P".
        const QVariantList logBook = argsOf(QStringLiteral("spVelmor_Append_LogBook"));
        QCOMPARE(logBook.size(), 20);
        QCOMPARE(logBook.value(11).toString(), QStringLiteral("D"));
        QCOMPARE(logBook.value(13).toString(), QString());
        QCOMPARE(logBook.value(19).toString(), QStringLiteral("PK01"));
        // Charging calls run lab, radiology, service, pulmonary, pulmonary, doctor, so the sixth
        // is the doctor's fee.
        QCOMPARE(argsOf(QStringLiteral("spVelmor_Append_Charging"), 5).value(11).toString(), QStringLiteral("P"));
        // Each pulmonary row takes its own request number and passes it twice.
        const QVariantList pulmo1 = argsOf(QStringLiteral("sp_PulmoAddRequest"), 0);
        const QVariantList pulmo2 = argsOf(QStringLiteral("sp_PulmoAddRequest"), 1);
        QCOMPARE(pulmo1.size(), 18);
        QCOMPARE(pulmo1.value(2).toString(), QStringLiteral("5001"));
        QCOMPARE(pulmo1.value(9).toString(), QStringLiteral("5001"));
        // The second pulmonary row gets the number after the first one's, because the counter is
        // advanced between rows.
        QCOMPARE(pulmo2.value(2).toString(), QStringLiteral("5002"));

        // What the databases hold: seven ledger lines under the slip, the card marked with its
        // package, the stock lowered, the print table holding this slip's rows, seven audit lines.
        QCOMPARE(scalar(f, "select count(*) from BILLING..tbBillCharges where RefNum = 'G1601C'"), 7);
        QCOMPARE(scalar(f, "select count(*) from INVENTORY..tbInvStockcard where RefNum = 'G1601C' and PackageID = 'PK01'"), 1);
        // The stock line is tied to its card row; no other line is.
        QCOMPARE(scalar(f, "select count(*) from INVENTORY..tbVelmorStockLine T inner join BILLING..tbBillCharges C on C.ChargeID = T.ChargeID"
                           " inner join INVENTORY..tbInvStockcard S on S.SequenceNumber = T.SequenceNumber where C.RefNum = 'G1601C'"
                           " and C.ItemID = 'PH1021' and S.RefNum = 'G1601C' and S.ItemId = 'PH1021' and S.LocationID = 'PH01'"), 1);
        // Only the stock line is tied to a card row.
        QCOMPARE(scalar(f, "select count(*) from INVENTORY..tbVelmorStockLine"), 1);
        // Stock on hand drops by the quantity posted, 2.
        QCOMPARE(scalar(f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'"), onHand - 2);
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbVelmorChargePrint"), 7);
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbUserLogs where UserID = 'V001' and Remarks = 'Charge Patient :G1601C'"), 7);
        // The counter moved one step for the whole batch, from the number used to the next.
        QCOMPARE(scalar(f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), 1602);
    }

    void aFailureOnRowThreeLeavesNoTrace()
    {
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        // A slip from an earlier batch that the failure must leave in place.
        program::state<charges::ChargeSlipState>(p).CurrentSlip = QStringLiteral("G1500C");
        ui::FlexGrid grid;
        // Row 3's department has no revenue row: posting it fails.
        fill(grid, {{"PH", "PH1021", "Ondansetron", "1", "185", "185", "", "PH01"},
                    {"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"},
                    {"ZZ", "ZZ0001", "Unknown", "1", "10", "10", "N"},
                    {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"},
                    {"PA", "PA0001", "Spirometry", "1", "1500", "1500", "N"}});
        const qint64 charges = scalar(f, "select count(*) from BILLING..tbBillCharges");
        const qint64 cards = scalar(f, "select count(*) from INVENTORY..tbInvStockcard");
        const qint64 onHand = scalar(f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'");
        const qint64 logs = scalar(f, "select count(*) from CLINICAL_AREA..tbUserLogs");
        const qint64 labs = scalar(f, "select count(*) from STATION..tbNurseLabMaster");
        // Posting row three throws after the stock and lab rows were written.
        QVERIFY_THROWS_EXCEPTION(db::DbError, charges::SaveBatch(p, grid, header()));
        QCOMPARE(scalar(f, "select count(*) from BILLING..tbBillCharges"), charges);
        QCOMPARE(scalar(f, "select count(*) from INVENTORY..tbInvStockcard"), cards);
        QCOMPARE(scalar(f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'"), onHand);
        QCOMPARE(scalar(f, "select count(*) from STATION..tbNurseLabMaster"), labs);
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbUserLogs"), logs);
        // The generic counter is back where it was, so the number taken for the batch is not used
        // up.
        QCOMPARE(scalar(f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), 1601);
        QCOMPARE(program::state<charges::ChargeSlipState>(p).CurrentSlip, QStringLiteral("G1500C"));
        // The failed batch leaves the slip marked as not taken.
        QVERIFY(!program::state<charges::ChargeSlipState>(p).SlipTaken);
        // The program's connection is left with no transaction open.
        QVERIFY(!program::connection(p).inTransaction());
    }

    void genericNumberIsTakenAtTheFirstCompleteRow()
    {
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        // Both counters start at 57, so this batch's slip is G57C and both end at 58.
        f.db().execute(QStringLiteral("update CLINICAL_AREA..tbGenericChargeslip set ChargeSlip = 57"));
        f.db().execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = 57"));
        // An older print row; the generic scheme clears the print table before the batch writes
        // its own rows.
        f.db().execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorChargePrint (ItemID) values ('OLD')"));
        ui::FlexGrid grid;
        // The first row's zero price makes it incomplete. The number is still taken once, at the
        // first complete row.
        fill(grid, {{"LB", "LB0001", "Complete Blood Count", "1", "0", "0", "N"},      // incomplete: skipped
                    {"LB", "LB0045", "Creatinine", "1", "280", "280", "N"},
                    {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"}});
        QCOMPARE(charges::SaveBatch(p, grid, header()), 2);
        QCOMPARE(scalar(f, "select count(*) from BILLING..tbBillCharges where RefNum = 'G57C'"), 2);
        QCOMPARE(scalar(f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), 58);
        QCOMPARE(scalar(f, "select RefNum from STATION..tbDorvanSlip"), 58);
        // The older print row is gone, and only the batch's two rows remain.
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbVelmorChargePrint where ItemID = 'OLD'"), 0);
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbVelmorChargePrint"), 2);
    }

    void serverFormatIsReservedOncePerBatch_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("slipClass");
        QTest::addColumn<QString>("counter");
        QTest::newRow("admission") << "240101" << "I" << "IPDSlip";
        // Blanks around an admission id still give the in-patient class.
        QTest::newRow("admission with blanks") << " 240101 " << "I" << "IPDSlip";
        QTest::newRow("registration") << "OC24-0001" << "O" << "OPDSlip";
    }
    void serverFormatIsReservedOncePerBatch()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, slipClass);
        QFETCH(QString, counter);
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        setBir(f, true);
        f.db().execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorChargePrint (ItemID) values ('OLD')"));
        // The set-up counter for the "OC" department, read in the column the row's patient class
        // uses.
        const qint64 before = scalar(f, QStringLiteral("select %1 from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = 'OC'").arg(counter));
        ui::FlexGrid grid;
        fill(grid, {{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"},
                    {"LB", "LB0045", "Creatinine", "1", "280", "280", "N"},
                    {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"}});
        f.server().clearCalls();
        QCOMPARE(charges::SaveBatch(p, grid, header(idNum)), 3);
        // One format call serves all three rows.
        QCOMPARE(callCount(f.server(), QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat")), 1);
        // Calls were cleared just before, so the first call is the format call.
        const QVariantList formatArgs = f.server().calls().first().args;
        QCOMPARE(formatArgs, QVariantList({"OC", slipClass}));
        const QString slip = QStringLiteral("OC%1%2").arg(slipClass).arg(before, 7, 10, QLatin1Char('0'));
        QCOMPARE(program::state<charges::ChargeSlipState>(p).CurrentSlip, slip);
        QCOMPARE(scalar(f, "select count(*) from BILLING..tbBillCharges where RefNum = ?", {slip}), 3);
        QCOMPARE(scalar(f, QStringLiteral("select %1 from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = 'OC'").arg(counter)),
                 before + 1);
        // On this scheme the print table keeps its older rows.
        QCOMPARE(scalar(f, "select count(*) from CLINICAL_AREA..tbVelmorChargePrint where ItemID = 'OLD'"), 1);
        // The generic counter is not touched on this scheme.
        QCOMPARE(scalar(f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), 1601);
    }

    void missingCountersRefuseTheBatch_data()
    {
        QTest::addColumn<bool>("bir");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("message");
        // With BIR off, a missing generic counter row refuses the batch.
        QTest::newRow("no generic counter row") << false << "delete from CLINICAL_AREA..tbGenericChargeslip"
                                                << "There is no generic charge-slip counter.";
        // With BIR on, a missing set-up row makes the format call return no number.
        QTest::newRow("no set-up row OC") << true << "delete from CLINICAL_AREA..tbChargeSlipSetUp"
                                          << "The charge-slip format gave no number for \"OC\".";
    }
    void missingCountersRefuseTheBatch()
    {
        QFETCH(bool, bir);
        QFETCH(QString, removal);
        QFETCH(QString, message);
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        setBir(f, bir);
        f.db().execute(removal);
        ui::FlexGrid grid;
        fill(grid, {{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"}});
        const qint64 charges = scalar(f, "select count(*) from BILLING..tbBillCharges");
        // The call must throw: reaching QFAIL means the batch posted despite the missing counter.
        try {
            charges::SaveBatch(*f.program, grid, header());
            QFAIL("the batch was posted");
        } catch (const db::DbError& e) {
            QCOMPARE(e.description(), message);
        }
        QCOMPARE(scalar(f, "select count(*) from BILLING..tbBillCharges"), charges);
        // A refused batch sets no current slip.
        QCOMPARE(program::state<charges::ChargeSlipState>(*f.program).CurrentSlip, QString());
    }

    void refusalsComeInOrder_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastAmount");
        // before is CheckBeforeSignIn's refusal, after is CheckAfterSignIn's, each held as an int.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        using R = charges::BatchRefusal;
        // A closed bill is reported ahead of the missing doctor.
        QTest::newRow("closed bill first") << "240104" << "" << 0 << "" << int(R::BillClosed) << int(R::BlankAmount);
        QTest::newRow("no doctor") << "240101" << "" << 0 << "" << int(R::NoDoctor) << int(R::BlankAmount);
        // An empty grid passes the doctor check but is refused as blank. After sign-in, an empty
        // grid gives BlankAmount.
        QTest::newRow("entry row only") << "240101" << "D0107" << 0 << "" << int(R::BlankGrid) << int(R::BlankAmount);
        // The second row's blank amount passes the first check but is refused after sign-in.
        QTest::newRow("blank amount above the entry row") << "240101" << "D0107" << 2 << "" << int(R::None) << int(R::BlankAmount);
        // An amount of "0" is not blank, but it leaves no complete row.
        QTest::newRow("nothing complete") << "240101" << "D0107" << 1 << "0" << int(R::None) << int(R::NoCompleteRow);
        QTest::newRow("ready") << "240101" << "D0107" << 1 << "350" << int(R::None) << int(R::None);
    }
    void refusalsComeInOrder()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, doctor);
        QFETCH(int, rows);
        QFETCH(QString, lastAmount);
        QFETCH(int, before);
        QFETCH(int, after);
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        ui::FlexGrid grid;
        QList<Row> data;
        // Only the last row takes lastAmount; the others carry a normal amount.
        for (int i = 0; i < rows; ++i)
            data << Row{"LB", "LB0001", "Complete Blood Count", "1", "350", i == rows - 1 ? lastAmount : QStringLiteral("350"), "N"};
        fill(grid, data);
        BatchHeader h = header(idNum);
        h.doctorId = doctor;
        // The doctor's name is cleared so that the doctor check rests on the id alone.
        h.doctorName.clear();
        QCOMPARE(int(charges::CheckBeforeSignIn(*f.program, grid, h)), before);
        QCOMPARE(int(charges::CheckAfterSignIn(grid)), after);
    }

    // A batch stores every line of an item it shows, or none: a line whose amount is not there
    // yet (its quantity not entered, on the entry row or among the others) is named, never left
    // out of the batch. A row that holds only a department shows no line.
    void aLineOfAnItemLeftIncompleteIsNamed_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("entryRow");   // what the entry row holds: "", a department, a half line
        QTest::addColumn<int>("named");          // 0: the batch goes on
        const Row complete{"XR", "XR0010", "Chest PA", "3", "450", "1350", "N"};
        const Row half{"LB", "LB0001", "Complete Blood Count", "1", "350", "", "N"};
        // The header is row 0 and the complete line row 1, so the entry row is row 2 and that
        // number is named.
        QTest::newRow("a half line on the entry row") << QList<Row>{complete} << "line" << 2;
        QTest::newRow("a department alone on the entry row") << QList<Row>{complete} << "department" << 0;
        // The half line sits at grid row 2, between two complete rows.
        QTest::newRow("a half line among others") << QList<Row>{complete, half, complete} << "" << 2;
        QTest::newRow("every line complete") << QList<Row>{complete, complete} << "" << 0;
    }
    void aLineOfAnItemLeftIncompleteIsNamed()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, entryRow);
        QFETCH(int, named);
        ui::FlexGrid grid;
        fill(grid, rows);
        // The last grid row is the entry row fill leaves empty.
        const int last = grid.Rows() - 1;
        if (entryRow == QLatin1String("line"))
            for (int c = 0; c < 7; ++c)
                grid.setTextMatrix(last, c + 1, Row{"LB", "LB0001", "Complete Blood Count", "1", "350", "", "N"}[c]);
        else if (entryRow == QLatin1String("department"))
            grid.setTextMatrix(last, 1, QStringLiteral("LB"));
        // Returns the grid row of the first incomplete line, or 0 when there is none.
        QCOMPARE(charges::IncompleteItemRow(grid), named);
        // The after-sign-in check refuses exactly when a row is named.
        QCOMPARE(charges::CheckAfterSignIn(grid), named ? charges::BatchRefusal::IncompleteRow : charges::BatchRefusal::None);
    }
};

QTEST_MAIN(TestChargeBatch)
#include "tst_charge_batch.moc"
