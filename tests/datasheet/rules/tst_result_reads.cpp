// The datasheet's result reads without a window: which rows each list reads and where, the heart
// station's view preparation and the double-click copy of a searched result.
#include "datasheet/rules/ResultReads.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "support/core/DbHelpers.h"
#include "support/core/RulesFolder.h"
#include <QTest>

using namespace testing;
using namespace datasheet::results;

namespace {

const QDateTime kReadNow(QDate(2026, 3, 4), QTime(9, 0));

ChartFields patient()
{
    ChartFields c;
    c.txtId = QStringLiteral("240101");
    c.txtPno = QStringLiteral("000123");
    c.txtPatient = QStringLiteral("O'BRIEN, PATRICK L.");
    c.txtAge = QStringLiteral("53");
    c.txtSex = QStringLiteral("M");
    c.txtRoom = QStringLiteral("301");
    c.CompleteAddress = QStringLiteral("7 Acacia Lane, Balibago");
    return c;
}

QStringList column(const db::Recordset& rs, const QString& field)
{
    QStringList out;
    const int i = rs.fieldIndex(field);
    for (const QVariantList& row : rs.rows())
        out << row.value(i).toString();
    return out;
}

} // namespace

class TestResultReads : public QObject {
    Q_OBJECT

    std::unique_ptr<RulesFolder> f;

    void addRadiology(const char* kind, const char* transNo, const char* hospNum)
    {
        insertRow(f->db(), QStringLiteral("RADIOLOGY..tbRadioResult"),
                  {{QStringLiteral("RevenueID"), kind}, {QStringLiteral("TransNo"), transNo}, {QStringLiteral("HospNum"), hospNum},
                   {QStringLiteral("IdNum"), "240101"}, {QStringLiteral("ExamName"), "CHEST PA"},
                   {QStringLiteral("TransDate"), "2026-03-01 08:00:00.000"}});
    }
    void addStation(const char* kind, const char* transNo, const char* idNum)
    {
        insertRow(f->db(), QStringLiteral("STATION..tbStationResult"),
                  {{QStringLiteral("RevenueID"), kind}, {QStringLiteral("IdNum"), idNum}, {QStringLiteral("TransNo"), transNo},
                   {QStringLiteral("ExamName"), "SCAN"}});
    }
private slots:
    void init() { f = std::make_unique<RulesFolder>(kReadNow); }
    void cleanup() { f.reset(); }

    // Each radiology list reads its own kind of the patient's results, by hospital number as the
    // box holds it, on a connection opened from the connection string.
    void radiologyReads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QStringList>("transNos");
        QTest::newRow("X-ray") << int(Radiology::Xray) << "Clinical_Area..spVelmor_getxray" << "000123" << QStringList{"X1"};
        QTest::newRow("ultrasound") << int(Radiology::Ultrasound) << "Clinical_Area..spVelmor_getultra" << "000123"
                                    << QStringList{"U1"};
        QTest::newRow("CT") << int(Radiology::CT) << "Clinical_Area..spVelmor_GetCT" << "000123" << QStringList{"C1"};
        QTest::newRow("another patient") << int(Radiology::Xray) << "Clinical_Area..spVelmor_getxray" << "000999"
                                         << QStringList{};
    }
    void radiologyReads()
    {
        QFETCH(int, kind);
        QFETCH(QString, procedure);
        QFETCH(QString, hospNum);
        QFETCH(QStringList, transNos);
        addRadiology("XR", "X1", "000123");
        addRadiology("US", "U1", "000123");
        addRadiology("CT", "C1", "000123");
        addRadiology("XR", "X9", "000888");
        f->folder.server().clearCalls();
        const db::Recordset rs = ReadRadiologyResults(f->connection->connectionString(), Radiology(kind), hospNum);
        QCOMPARE(column(rs, QStringLiteral("TRANS. NO")), transNos);
        QCOMPARE(callCount(f->folder.server(), procedure), 1);
        QCOMPARE(f->folder.server().calls().last().args, (QVariantList{hospNum}));
    }

    // Each station list reads its own results of the admission, on the connection given.
    void stationReads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("heart") << int(Station::Heart) << "STATION..Nurse_GetHrt" << "REQUEST NO." << QStringList{"H1"};
        QTest::newRow("rehabilitation") << int(Station::Rehab) << "STATION..Nurse_GetPT" << "REF. NO" << QStringList{"PT-1"};
        QTest::newRow("nuclear") << int(Station::Nuclear) << "STATION..Nurse_GetNuclear" << "TRANS. NO." << QStringList{"N1"};
        QTest::newRow("pulmonary") << int(Station::Pulmonary) << "STATION..Nurse_GetPulmo" << "TRANS. NO." << QStringList{"P1"};
    }
    void stationReads()
    {
        QFETCH(int, kind);
        QFETCH(QString, procedure);
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        insertRow(f->db(), QStringLiteral("STATION..tbHeartResult"),
                  {{QStringLiteral("IdNum"), "240101"}, {QStringLiteral("RequestNo"), "H1"}, {QStringLiteral("Form"), "A"}});
        insertRow(f->db(), QStringLiteral("STATION..tbRehabResult"),
                  {{QStringLiteral("IdNum"), "240101"}, {QStringLiteral("RefNo"), "PT-1"}, {QStringLiteral("RequestNo"), "R-1"}});
        addStation("NU", "N1", "240101");
        addStation("PA", "P1", "240101");
        addStation("NU", "N9", "230871");
        f->folder.server().clearCalls();
        const db::Recordset rs = ReadStationResults(*f->connection, Station(kind), QStringLiteral("240101"));
        QCOMPARE(column(rs, field), values);
        QCOMPARE(callCount(f->folder.server(), procedure), 1);
        QVERIFY(ReadStationResults(*f->connection, Station(kind), QStringLiteral("249999")).isEmpty());
    }

    // View runs the procedure of the row's form and answers the report to open; a form without
    // a report runs nothing.
    void heartView_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("file");
        QTest::newRow("A") << "A" << "STATION..sp_Nurse_Get_2dechoResults" << "2decho1.RPT";
        QTest::newRow("B") << "B" << "STATION..sp_Nurse_GetVenousDuplexResult" << "rptVenousLower.RPT";
        QTest::newRow("C") << "C" << "STATION..sp_Nurse_GetCerebroResult" << "rptcerebro.RPT";
        QTest::newRow("D") << "D" << "STATION..sp_Nurse_GetECGResult" << "rptECG.RPT";
        QTest::newRow("lower case") << "a" << "" << "";
        QTest::newRow("no form") << "" << "" << "";
    }
    void heartView()
    {
        QFETCH(QString, form);
        QFETCH(QString, procedure);
        QFETCH(QString, file);
        HeartRow row;
        row.requestNo = QStringLiteral("H1");
        row.form = form;
        row.cardiologist = QStringLiteral("D0112");
        f->folder.server().clearCalls();
        const std::optional<HeartView> view = RunHeartView(*f->connection, row, patient(), QStringLiteral("NURSE, ANA"));
        if (procedure.isEmpty()) {
            QVERIFY(!view);
            QCOMPARE(f->folder.server().calls().size(), 0);
            return;
        }
        QVERIFY(view);
        QCOMPARE(view->reportFile, file);
        QCOMPARE(f->folder.server().calls().size(), 1);
        QCOMPARE(f->folder.server().calls().first().name.toLower(), procedure.toLower());
        QCOMPARE(f->folder.server().calls().first().args.first().toString(), QStringLiteral("H1"));
    }

    // The double-click copies a searched result into the nurse's report table of its type; a
    // type without a search, or a search that finds nothing, copies nothing.
    void heartCopy_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("detailType");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("ecgRows");
        QTest::addColumn<int>("pulmoRows");
        QTest::newRow("ECG") << "E" << "E" << true << 1 << 0;
        QTest::newRow("ECG, padded code") << " E " << "E" << true << 1 << 0;
        QTest::newRow("pulmonary") << "R" << "R" << true << 0 << 1;
        QTest::newRow("no search for the type") << "X" << "X" << false << 0 << 0;
        QTest::newRow("nothing found") << "R" << "E" << false << 0 << 0;
    }
    void heartCopy()
    {
        QFETCH(QString, type);
        QFETCH(QString, detailType);
        QFETCH(bool, copied);
        QFETCH(int, ecgRows);
        QFETCH(int, pulmoRows);
        insertRow(f->db(), QStringLiteral("STATION..tbHeartResultDetail"),
                  {{QStringLiteral("TypeCode"), detailType}, {QStringLiteral("RequestNo"), "H7"},
                   {QStringLiteral("rhythm"), "SINUS"}, {QStringLiteral("result"), "FEV1 80%"}});
        {
            // The program's connection works in the clinical database: the search is named without it.
            db::sqllog::Origin own(db::sqllog::Test);
            f->connection->setDefaultDatabase(QStringLiteral("CLINICAL_AREA"));
        }
        HeartRow row;
        row.requestNo = QStringLiteral("H7 ");
        row.typeCode = type;
        QCOMPARE(CopyHeartResult(*f->connection, row, patient(), QStringLiteral("DR. LUIS MARASIGAN"), QString()), copied);
        QCOMPARE(f->count(QStringLiteral("CLINICAL_AREA..tbNurseEcgReport")), ecgRows);
        QCOMPARE(f->count(QStringLiteral("CLINICAL_AREA..tbNursePulmoReport")), pulmoRows);
        if (ecgRows) {
            const db::Recordset rs = f->db().openRecordset(QStringLiteral("select * from CLINICAL_AREA..tbNurseEcgReport"));
            QCOMPARE(rs.text(QStringLiteral("rhythm")), QStringLiteral("SINUS "));
            QCOMPARE(rs.text(QStringLiteral("atrial")), QStringLiteral(" "));
            QCOMPARE(rs.text(QStringLiteral("AttendingDoctor")), QStringLiteral("DR. LUIS MARASIGAN"));
            QCOMPARE(rs.text(QStringLiteral("IdNum")), QStringLiteral("240101"));
        }
        if (pulmoRows) {
            const db::Recordset rs = f->db().openRecordset(QStringLiteral("select * from CLINICAL_AREA..tbNursePulmoReport"));
            QCOMPARE(rs.text(QStringLiteral("result")), QStringLiteral("FEV1 80% "));
            QCOMPARE(rs.text(QStringLiteral("PatientName")), QStringLiteral("O'BRIEN, PATRICK L."));
        }
    }
};

QTEST_GUILESS_MAIN(TestResultReads)
#include "tst_result_reads.moc"
