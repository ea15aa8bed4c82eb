// Every save writes its audit lines on its own connection, inside its own transaction: when the
// server refuses an audit line the save goes back with it (nothing committed, the window's error
// shown, the window kept), and a save that commits has its lines.
#include "platform/program/CurrentPatient.h"
#include "assessment/AssessmentWindows.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmChargeSlipNo.h"
#include "charges/ChargeSession.h"
#include "discharge/frmHBPS.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/text/NumberText.h"
#include "requests/RequestSave.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace testing;
using chargetest::scalar;

namespace {

const QString kRefusal = QStringLiteral("The audit trail refused the line.");

// From here on the server refuses every audit line, as it would a line it cannot store.
void refuseAuditLines(Fixture& f)
{
    f.db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.refuse_audit_line BEFORE INSERT ON tbUserLogs"
                                  " BEGIN SELECT server_error(50000, '%1'); END").arg(kRefusal));
}

struct Station {
    Fixture f{true};
    shell::frmMain* main = nullptr;
    QList<ShownReport> viewers;
    Station()
    {
        main = f.startAsNurse();
        placeReportFiles(f);
        recordViewers(f, viewers);
    }
    Program& p() { return *f.program; }

    charges::frmCharge* openCharges()
    {
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("PATIENT"));
        testing::setPatient(main, &program::CurrentPatient::BillingDate, QString());
        main->cmdPostCharge->setEnabled(true);
        f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
        main->cmdPostCharge_Click();
        return &program::window<charges::frmCharge>(p());
    }
    // Two complete laboratory rows and the entry row.
    void fillCharges(charges::frmCharge* w)
    {
        ui::FlexGrid* g = w->mshflexEntry;
        g->setRows(4);
        for (int r = 1; r <= 3; ++r) {
            g->setTextMatrix(r, 0, text::rowNumberText(r));
            if (r == 3)
                continue;
            const QStringList line{"LB", r == 1 ? "LB0001" : "LB0045", "Test", "1", "350", "350", "N"};
            for (int c = 0; c < line.size(); ++c)
                g->setTextMatrix(r, c + 1, line[c]);
        }
    }
};

// One save of the system: what it writes besides its audit lines, the audit lines it writes
// (a LIKE pattern and how many), what it asks before saving, what it says once saved, and the
// lead text of its error message.
struct Save {
    QString rows;
    QString audit;
    int auditLines = 0;
    QStringList asked;
    QStringList saidWhenSaved;
    QString failurePrefix;
    std::function<void(Station&)> prepare;   // before the server starts refusing audit lines
    std::function<void(Station&)> run;
};

QHash<QString, Save> saves()
{
    QHash<QString, Save> all;
    // Save (button 0) writes a line per posted row; Print/Save (button 5) one more for the print.
    const auto postCharges = [](int button) {
        return Save{QStringLiteral("select count(*) from BILLING..tbBillCharges"),
                    button == 5 ? QStringLiteral("Charge%") : QStringLiteral("Charge Patient :%"), button == 5 ? 3 : 2, {}, {},
                    QStringLiteral("The charges were not saved: "),
                    [](Station& s) {
                        s.f.scriptSecondUser();
                        s.fillCharges(s.openCharges());
                    },
                    [button](Station& s) { program::window<charges::frmCharge>(s.p()).vkCommand1_Click(button); }};
    };
    all.insert(QStringLiteral("Post Charges: Save"), postCharges(0));
    all.insert(QStringLiteral("Post Charges: Print/Save"), postCharges(5));
    all.insert(QStringLiteral("Post Charges: cancelling a posted line"),
               {QStringLiteral("select count(*) from BILLING..tbBillCharges where Status is not null"),
                QStringLiteral("Cancel Charge Slip :%"), 1, {QStringLiteral("Are you sure you want to Cancel this Charge?")}, {},
                QStringLiteral("The charge was not cancelled: "),
                [](Station& s) {
                    const QString slip = chargetest::postRows(s.p(), {{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"}});
                    s.f.scriptSecondUserWithReason(QStringLiteral("wrong patient"));
                    charges::frmCharge* w = s.openCharges();
                    w->vkCommand1_Click(3);
                    w->mshflexList->setRow(chargetest::listRow(*w->mshflexList, slip, QStringLiteral("LB0001")));
                },
                [](Station& s) {
                    s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Answer::Yes);
                    program::window<charges::frmCharge>(s.p()).vkcmdOption_Click(1);
                }});
    all.insert(QStringLiteral("supply request"),
               {QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook"), QStringLiteral("Request to Central Supply :%"), 2,
                {}, {QStringLiteral("Successfully Saved...")}, QString(),
                [](Station& s) {
                    testing::setPatient(s.main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0002"));
                    testing::setPatient(s.main, &program::CurrentPatient::HospNum, QStringLiteral("001617"));
                    testing::setPatient(s.main, &program::CurrentPatient::Kind, QStringLiteral("O"));
                    s.f.scriptSecondUser();
                },
                [](Station& s) {
                    QList<requests::RequestLine> lines;
                    for (const char* code : {"CS0305", "CS0220"}) {
                        requests::RequestLine l;
                        l.row = int(lines.size()) + 1;
                        l.code = QString::fromLatin1(code);
                        l.description = QStringLiteral("Supply");
                        l.quantity = QStringLiteral("1");
                        l.amount = QStringLiteral("40");
                        l.dosage = QStringLiteral("OD");
                        lines << l;
                    }
                    requests::SaveRequest(s.p(), requests::RequestKind::centralSupply(), lines, requests::SaveMode::Current);
                }});
    const auto assessment = [](bool print) {
        return Save{QStringLiteral("select count(*) from BILLING..tbCashAssessment"), QStringLiteral("%Assessment for Patient:%"),
                    print ? 3 : 1, {}, {}, QStringLiteral("The assessment was not saved: "),
                    [](Station& s) {
                        s.f.server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
                        testing::setPatient(s.main, &program::CurrentPatient::Name, QStringLiteral("O'NEIL, MARY"));
                        testing::setPatient(s.main, &program::CurrentPatient::HospNum, QStringLiteral("001011"));
                        testing::setPatient(s.main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
                        auto& w = program::window<assessment::frmAssessmentEntry>(s.p());
                        w.show();
                        const auto type = [&w](const QString& text) {
                            w.txtEntry->selectAll();
                            QTest::keyClicks(w.txtEntry, text);
                            QTest::keyClick(w.txtEntry, Qt::Key_Return);
                        };
                        w.txtDoctorID->setText(QStringLiteral("D003"));
                        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
                        type(QStringLiteral("LB"));
                        type(QStringLiteral("CBC"));
                        type(QStringLiteral("2"));
                        s.f.host.onceModal<assessment::frmChargeSlipNo>([](assessment::frmChargeSlipNo* d) { QTest::keyClick(d, Qt::Key_Return); });
                    },
                    [print](Station& s) {
                        auto& w = program::window<assessment::frmAssessmentEntry>(s.p());
                        (print ? w.cmdSavePrint : w.cmdSave)->click();
                    }};
    };
    all.insert(QStringLiteral("assessment: Save"), assessment(false));
    all.insert(QStringLiteral("assessment: Save and Print"), assessment(true));
    all.insert(QStringLiteral("assessment: revoking"),
               {QStringLiteral("select count(*) from BILLING..tbCashAssessment where Status = 'R'"),
                QStringLiteral("Cancel Assessment Slip :%"), 1, {QStringLiteral("Are you sure to revoke?")},
                {QStringLiteral("Assessment has been revoked.")},
                QStringLiteral("The assessment was not revoked: "),
                [](Station& s) {
                    s.f.db().execute(QStringLiteral(
                        "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
                        " Description, Quantity, Amount, UserID, TransType, DoctorCode)"
                        " values ('OC7001', getdate(), 'OC24-0009', '009009', 'ZAMORA, LUIS', 'LB', 'A', 'x', 1, 350, 'C0002', 'OC', 'D001')"));
                    auto& w = program::window<assessment::frmAssessStatus>(s.p());
                    w.txtEntry->setText(QStringLiteral("ZAMORA"));
                    QTest::keyClick(w.txtEntry, Qt::Key_Return);
                    for (int r = 1; r < w.grdTable->Rows(); ++r)
                        if (w.grdTable->TextMatrix(r, 5) == QLatin1String("OC7001"))
                            w.grdTable->setRow(r);
                    w.grdTable_Click();
                },
                [](Station& s) {
                    s.f.box.answer(QStringLiteral("Are you sure to revoke?"), ui::Answer::Yes);
                    program::window<assessment::frmAssessStatus>(s.p()).cmdRevoke->click();
                }});
    const auto dischargeOrder = [](int button) {
        return Save{QStringLiteral("select count(*) from HEMODIALYSIS..tbDorvanDischargeNotice where SentBy = 'V001'"),
                    QStringLiteral("Save and Send Discharge Order (HBPS) :%"), 1, {}, {},
                    QStringLiteral("The discharge order was not saved: "),
                    [](Station& s) { s.f.scriptSecondUser(); },
                    [button](Station& s) {
                        discharge::ChartPatient c;
                        c.txtId = QStringLiteral("240101");
                        c.txtPno = QStringLiteral("000123");
                        c.txtPatient = QStringLiteral("DELA CRUZ, MARIA SANTOS");
                        c.txtRoom = QStringLiteral("301");
                        discharge::frmHBPS w(s.p(), c);
                        w.dtpOrder->setText(QStringLiteral("03/04/2026"));
                        w.dtpBill->setText(QStringLiteral("03/03/2026"));
                        w.txtMedDiagnosis->setText(QStringLiteral("CA BREAST"));
                        w.Command1_Click(button);
                        QCOMPARE(w.unloaded(), s.f.box.shown.isEmpty());
                    }};
    };
    all.insert(QStringLiteral("discharge order: Save"), dischargeOrder(0));
    return all;
}

qint64 count(Fixture& f, const QString& sql, const QVariantList& params = {})
{
    return scalar(f.db(), sql, params);
}

} // namespace

class TestSaveAudit : public QObject {
    Q_OBJECT
private slots:
    void auditLinesLandWithTheSave_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("refused");
        QStringList names = saves().keys();
        names.sort();
        for (const QString& name : names) {
            QTest::newRow(qPrintable(name + QStringLiteral(", audit line refused"))) << name << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", audit line written"))) << name << false;
        }
    }
    void auditLinesLandWithTheSave()
    {
        QFETCH(QString, save);
        QFETCH(bool, refused);
        const Save s = saves().value(save);
        Station station;
        Fixture& f = station.f;
        s.prepare(station);
        f.box.clear();
        const qint64 rows = count(f, s.rows);
        const qint64 lines = count(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs"));
        const qint64 audit = count(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks like ?"), {s.audit});
        QStringList said = s.asked;
        if (refused) {
            refuseAuditLines(f);
            said << s.failurePrefix + kRefusal;
        } else {
            said << s.saidWhenSaved;
        }
        // The questions are answered by the run itself; the rest is only said.
        for (const QString& text : said.mid(s.asked.size()))
            f.box.expect(text);
        s.run(station);
        QCOMPARE(f.box.texts(), said);
        QVERIFY(!program::connection(*f.program).inTransaction());
        if (refused) {
            QCOMPARE(count(f, s.rows), rows);
            QCOMPARE(count(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs")), lines);
            QVERIFY(station.viewers.isEmpty());
        } else {
            QVERIFY(count(f, s.rows) > rows);
            QCOMPARE(count(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks like ?"), {s.audit}),
                     audit + s.auditLines);
        }
        f.verifyDoubles();
    }
};

QTEST_MAIN(TestSaveAudit)
#include "tst_save_audit.moc"
