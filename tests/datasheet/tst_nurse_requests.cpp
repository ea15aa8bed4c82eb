// Cancelling a pending request from the datasheet's lists, and the laboratory request form's
// parameters on a reprint.
#include "platform/db/Recordset.h"
#include "platform/security/ScrambleCode.h"
#include "datasheet/orders/NurseRequests.h"
#include "platform/components/NurseActivity.h"
#include "platform/db/DbError.h"
#include "hospitaldb/DepartmentAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmUserValidation.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QTest>

using namespace testing;
using namespace datasheet::orders;

// Each test starts from a fresh Fixture: signed in as a nurse, with a second user available, a
// fixed server time and two pending requests for admission 240101. The "1" request is a laboratory
// (LB) stat request and the "345" request is an x-ray (XR) routine request.
class TestNurseRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Counts calls of the refresh callback handed to CancelNurseRequest. init resets it, so each
    // test sees only its own cancel's refreshes.
    int refreshes = 0;

    // The hospital number 000123 and admission 240101 match the rows addPending writes, so the
    // banner points at the same stay as the pending requests.
    BannerPatient patient() const
    {
        return {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("45"),
                QStringLiteral("F"), QStringLiteral("301"), QStringLiteral("DR. REYES")};
    }
    // Writes one logbook row with the same request time and requester for every code. Only the
    // item, department and stat flag vary, and labRequestForm reads that stat flag back per
    // request.
    void addPending(const QString& code, const QString& dept, const QString& stat)
    {
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                   {QStringLiteral("ItemID"), code}, {QStringLiteral("RevenueID"), dept},
                   {QStringLiteral("RequestDate"), QStringLiteral("2026-03-01 09:30:00.000")},
                   {QStringLiteral("RequestBy"), QStringLiteral("N0001")}, {QStringLiteral("StatFlag"), stat}});
    }
    // Gives the request as the lists show it, with the 09:30 time as 12-hour month/day/year text.
    // The cancel call in cancel() expects the same moment as a QDateTime.
    PendingRequest pending(const QString& code, const QString& dept) const
    {
        return {dept, QStringLiteral("03/01/2026 09:30:00 AM"), code, QStringLiteral("N0001")};
    }
    // Two rows after init; a committed cancel leaves one, which is how cancel and
    // refreshFailureAfterCommit tell a cancel that stayed from one that did not.
    int pendingCount()
    {
        return components::clsRequest::GetRequests(f->db(), QStringLiteral("240101"), QStringLiteral("2")).recordCount();
    }
    // Queues the second user's answer to the validation before CancelNurseRequest asks for it.
    void scriptSecondUser(bool signIn)
    {
        if (signIn)
            f->answerValidation();
        else
            f->scriptCancelledValidation();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        QVERIFY(f->startAsNurse());
        f->addSecondUser();
        // Fixed so the cancel time sent to the server can be compared exactly: 2026-03-04
        // 15:04:05.
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2026, 3, 4), QTime(15, 4, 5));
        addPending(QStringLiteral("1"), QStringLiteral("LB"), QStringLiteral("Y"));
        addPending(QStringLiteral("345"), QStringLiteral("XR"), QStringLiteral("N"));
        refreshes = 0;
        // Cleared after the setup, so the messages and server calls checked belong to the cancel
        // alone.
        f->box.clear();
        f->server().clearCalls();
    }
    void cleanup() { f.reset(); }

    void cancel_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("refreshed");
        QTest::addColumn<QString>("firstMessage");
        const QString refused = QStringLiteral("Unable to Cancel Request, please call Laboratory department to cancel Request");
        const QString sure = QStringLiteral("Are you sure you want to Cancel this request?");
        // Client ZELTA with a laboratory request is refused outright, with no question and no
        // refresh, even though a Yes and a sign-in are queued.
        QTest::newRow("ZELTA, laboratory") << "ZELTA" << "LB" << int(ui::Answer::Yes) << true << false << 0 << refused;
        QTest::newRow("ZELTA, x-ray") << "ZELTA" << "XR" << int(ui::Answer::Yes) << true << true << 1 << sure;
        // The trailing space makes the client name differ from "ZELTA", so a laboratory request is
        // asked about and cancelled as at any other client.
        QTest::newRow("elsewhere, laboratory") << "ZELTA " << "LB" << int(ui::Answer::Yes) << true << true << 1 << sure;
        // Answering No cancels nothing yet still runs the refresh once; a refused second user
        // (next row) gives no refresh.
        QTest::newRow("No") << "" << "LB" << int(ui::Answer::No) << true << false << 1 << sure;
        QTest::newRow("second user refused") << "" << "LB" << int(ui::Answer::Yes) << false << false << 0 << sure;
    }
    void cancel()
    {
        QFETCH(QString, client);
        QFETCH(QString, dept);
        QFETCH(int, confirm);
        QFETCH(bool, signIn);
        QFETCH(bool, cancelled);
        QFETCH(int, refreshed);
        QFETCH(QString, firstMessage);
        program::hospital(*f->program).ClientName = client;
        f->box.answer(firstMessage, ui::Answer(confirm));
        scriptSecondUser(signIn);
        // Picks the code of the row init added for that department: LB gives "1", anything else
        // gives "345".
        const QString code = dept == QLatin1String("LB") ? QStringLiteral("1") : QStringLiteral("345");
        QCOMPARE(CancelNurseRequest(*f->program, patient(), pending(code, dept), [&] { ++refreshes; }), cancelled);
        QCOMPARE(refreshes, refreshed);
        // QList::value(0) yields an empty message if none was shown, so the comparison fails
        // rather than crashing.
        QCOMPARE(f->box.shown.value(0).text, firstMessage);
        QCOMPARE(pendingCount(), cancelled ? 1 : 2);
        if (cancelled) {
            const auto call = f->server().calls().last();
            QCOMPARE(call.name, QStringLiteral("STATION..Nurse_UpdateNurseLogBook"));
            // The call carries the request time parsed from the list text, a single space, the
            // server time from init and V001. V001 is what lands in CancelBy, not the requesting
            // nurse N0001.
            QCOMPARE(call.args, (QVariantList{"000123", "240101", code, dept, QDateTime(QDate(2026, 3, 1), QTime(9, 30)), " ",
                                              QDateTime(QDate(2026, 3, 4), QTime(15, 4, 5)), "V001"}));
            QCOMPARE(f->db().openRecordset(QStringLiteral("select CancelBy from CLINICAL_AREA..tbVelmorlogbook where ItemID = ?"),
                                           {code}).text(QStringLiteral("CancelBy")),
                     QStringLiteral("V001"));
        }
    }

    // The cancel committed, then the lists' refresh fails: its own error is shown, the cancel stays.
    void refreshFailureAfterCommit()
    {
        // Yes to the question and a signed-in second user, so the cancel itself goes through.
        f->box.answer(QStringLiteral("Are you sure you want to Cancel this request?"), ui::Answer::Yes);
        scriptSecondUser(true);
        f->box.expect(QStringLiteral("Could not find stored procedure."));
        // The refresh callback throws after the cancel has committed; CancelNurseRequest still
        // reports success.
        QVERIFY(CancelNurseRequest(*f->program, patient(), pending(QStringLiteral("1"), QStringLiteral("LB")),
                                   [] { throw db::DbError(2812, QStringLiteral("Could not find stored procedure.")); }));
        QCOMPARE(f->box.lastText(), QStringLiteral("Could not find stored procedure."));
        // One pending row left shows the failed refresh did not undo the cancel.
        QCOMPARE(pendingCount(), 1);
    }

    // The form says STAT for the reprinted request's own flag, whatever was ordered last.
    void labRequestForm_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stat");
        // Request "1" was added with stat flag Y and request "345" with N, so the form's stat text
        // follows the row, not state elsewhere.
        QTest::newRow("stat request") << "1" << "STAT";
        QTest::newRow("routine request") << "345" << "ROUTINE";
    }
    void labRequestForm()
    {
        QFETCH(QString, code);
        QFETCH(QString, stat);
        program::hospital(*f->program).Company = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
        // Patient type "I" is what the form turns into IN-PATIENT at position 16.
        program::state<SelectedPatient>(*f->program).PatientType = QStringLiteral("I");
        const PendingRequest request = pending(code, code == QLatin1String("1") ? QStringLiteral("LB") : QStringLiteral("XR"));
        // Reads the flag stored for this very request from the logbook, given the admission number
        // and the request.
        const QString flag = RequestStatFlag(program::connection(*f->program), QStringLiteral("240101"), request);
        const QVariantList p = LabRequestFormParameters(*f->program, patient(), request.requester, flag, QStringLiteral("Private"));
        // Only some of the 19 positions are checked; the others are left free.
        QCOMPARE(p.size(), 19);
        QCOMPARE(p.at(0).toString(), QStringLiteral("SAINT BRIGID MEDICAL CENTER"));
        QCOMPARE(p.at(5).toString(), QStringLiteral("DELA CRUZ, MARIA"));
        QCOMPARE(p.at(9).toString(), QStringLiteral("Private"));
        QCOMPARE(p.at(12).toString(), stat);
        QCOMPARE(p.at(16).toString(), QStringLiteral("IN-PATIENT"));
        QCOMPARE(p.at(17).toString(), QStringLiteral("N0001"));
        QCOMPARE(p.at(18).toString(), QStringLiteral("ON"));
    }
};

// Runs every private slot as a test, with init before and cleanup after each.
QTEST_MAIN(TestNurseRequests)
#include "tst_nurse_requests.moc"
