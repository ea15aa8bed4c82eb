// Saving supply and pharmacy requests (the log book, the audit lines, one transaction), the
// older buttons, the request numbers, and the main window's gates that open the windows.
#include "platform/program/CurrentPatient.h"
#include "patients/frmSearchPatient.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "requests/RequestSave.h"
#include "requests/frmRequestEntry.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <memory>

using namespace testing;
using requests::RequestKind;
using requests::RequestLine;
using requests::SaveMode;
using requests::SaveResult;

namespace {

// Each test builds its own session, so no database rows, message-box expectations or modal
// handlers carry over from one test to the next; the constructor signs in, shows a patient and
// pins the clock before any test step runs.
struct SaveSession {
    // Declared before main, so the fixture exists before the constructor body asks it to start the
    // main window.
    Fixture f{true};
    shell::frmMain* main = nullptr;
    SaveSession()
    {
        // The main window must exist before banner(), which writes the patient through it.
        main = f.startAsNurse();
        // The default patient is the out-patient OC24-0002 (kind "O"), whose bill lives in the
        // out-patient table that refusals closes.
        banner(QStringLiteral("OC24-0002"), QStringLiteral("001617"), QStringLiteral("O"));
        // A fixed server time gives every run the same session clock instead of the machine's.
        program::session(p()).ServerDateTime = QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9));
    }
    Program& p() { return *f.program; }
    // Sets id, hospital number and kind on the main window's current patient; gates and
    // cashBasisReadAfresh call it again to switch patients mid-test.
    void banner(const QString& id, const QString& hosp, const QString& kind)
    {
        testing::setPatient(main, &program::CurrentPatient::IdNum, id);
        testing::setPatient(main, &program::CurrentPatient::HospNum, hosp);
        testing::setPatient(main, &program::CurrentPatient::Kind, kind);
    }
    // Runs a single-value query; with no params the SQL must carry no placeholders.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(f.db(), sql, params);
    }
    // Reads the id from the main window's id box at call time, so the count follows whatever
    // patient the banner shows when it is called.
    qint64 logRows() { return count(QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook where IdNum = ?"), {main->txtIDNum->text()}); }
    // Counts every audit row, not one patient's, so tests compare against a count taken earlier
    // rather than against zero.
    qint64 auditRows() { return count(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs")); }
};

// Builds one grid row as the save sees it; leaving code, quantity and amount empty gives the blank
// entry row that the tests always place last.
RequestLine line(int row, const QString& code, const QString& description, const QString& quantity, const QString& amount,
                 const QString& dosage = QString(), const QString& remarks = QString(), const QString& last = QString())
{
    RequestLine l;
    l.row = row;
    l.code = code;
    l.description = description;
    l.quantity = quantity;
    l.amount = amount;
    l.dosage = dosage;
    l.remarks = remarks;
    l.last = last;
    return l;
}

// Returns the shared kind object by reference, so the data column's bool chooses between the two
// kinds without copying.
const RequestKind& kindOf(bool pharmacy)
{
    return pharmacy ? RequestKind::pharmacy() : RequestKind::centralSupply();
}

} // namespace

class TestRequestSave : public QObject {
    Q_OBJECT
private slots:
    // A save writes one log-book row per complete row and, after the commit, one audit line per
    // row naming the trimmed code; the window closes.
    void saveWritesRowsAndAudit_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("audit");
        // The expected audit text carries the code without its trailing space, although the log
        // book keeps it.
        QTest::newRow("supply") << false << "Request to Central Supply :CS0305";
        QTest::newRow("pharmacy") << true << "Request to Pharmacy :CS0305";
    }
    void saveWritesRowsAndAudit()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, audit);
        SaveSession s;
        // Answers the second sign-in that the save asks for; the "sign-in cancelled" row of
        // refusals shows that rejecting it stops the save.
        s.f.scriptSecondUser();
        // Row 1 carries a trailing space in its code, apostrophes in its remarks and padded spaces
        // in its last field; row 3 is blank and must be skipped, so two log rows are expected, not
        // three.
        const QList<RequestLine> lines{line(1, QStringLiteral("CS0305 "), QStringLiteral("Syringe 10cc"), QStringLiteral("2"),
                                            QStringLiteral("40"), QStringLiteral("OD"), QStringLiteral("O'BRIEN'S"), QStringLiteral(" 0 ")),
                                       line(2, QStringLiteral("CS0220"), QStringLiteral("Chemo Gloves (pair)"), QStringLiteral("1"),
                                            QStringLiteral("45"), QStringLiteral("OD")),
                                       line(3, QString(), QString(), QString(), QString())};
        s.f.box.expect(QStringLiteral("Successfully Saved..."));
        QCOMPARE(requests::SaveRequest(s.p(), kindOf(pharmacy), lines, SaveMode::Current), SaveResult::Saved);
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Successfully Saved...")});
        // Both kinds show the same title in the current mode; only the older pharmacy save
        // differs.
        QCOMPARE(s.f.box.shown.last().title, QStringLiteral("Hemodialysis"));
        const db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select ItemID, Remarks, RequestBy, DoctorCode, RevenueID, StatFlag, RequestFlag from CLINICAL_AREA..tbVelmorlogbook"
                           " where IdNum = 'OC24-0002' order by LogID"));
        // Two rows: the blank row 3 writes nothing.
        QCOMPARE(rs.recordCount(), 2);
        // The item code is stored as entered, trailing space included; only the audit text trims
        // it.
        QCOMPARE(rs.text(QStringLiteral("ItemID")), QStringLiteral("CS0305 "));
        // The apostrophes survive the insert unchanged.
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("O'BRIEN'S"));
        // V001 is both the requester here and the UserID the audit query below filters on.
        QCOMPARE(rs.text(QStringLiteral("RequestBy")), QStringLiteral("V001"));
        QCOMPARE(rs.text(QStringLiteral("DoctorCode")), QStringLiteral("D0120"));
        // The revenue code follows the kind: PH for pharmacy, CS for central supply.
        QCOMPARE(rs.text(QStringLiteral("RevenueID")), pharmacy ? QStringLiteral("PH") : QStringLiteral("CS"));
        const db::Recordset logs = s.f.db().openRecordset(
            QStringLiteral("select Remarks, UserID from CLINICAL_AREA..tbUserLogs where UserID = 'V001' order by rowid"));
        QStringList remarks;
        // The loop walks a copy of the recordset, so logs itself stays at its first row.
        for (db::Recordset r = logs; !r.eof(); r.moveNext())
            remarks << r.text(QStringLiteral("Remarks"));
        QVERIFY(remarks.contains(audit));
        // Exactly two audit lines, one per saved row; the blank row adds none.
        QCOMPARE(remarks.filter(QStringLiteral("Request to")).size(), 2);
    }

    // The checks and their order: no data and bill closed (supply: data first; pharmacy: bill
    // first), an incomplete row with an item, a cancelled sign-in. None writes anything.
    void refusals_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<QString>("message");
        const QString noData = QStringLiteral("Cannot continue. No Data to save !");
        const QString closed = QStringLiteral("Patient's bill has been closed.  Please verify with Billing section.");
        // With no rows and a closed bill, supply reports the missing data first.
        QTest::newRow("CS empty, closed: no data") << false << false << true << false << true << noData;
        // The same input for pharmacy reports the closed bill first, so the order of the two
        // checks differs by kind.
        QTest::newRow("PH empty, closed: closed") << true << false << true << false << true << closed;
        QTest::newRow("CS empty, open") << false << false << false << false << true << noData;
        QTest::newRow("PH data, closed") << true << true << true << false << true << closed;
        // The row has an item but no quantity; the message names its row number and its
        // description.
        QTest::newRow("CS incomplete row named") << false << true << false << true << true
                                                 << "Row 2 (Chemo Gloves (pair)) is not complete. Enter its code, quantity and amount or delete the row before saving.";
        // An empty message means no box may appear at all.
        QTest::newRow("CS sign-in cancelled") << false << true << false << false << false << "";
    }
    void refusals()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, data);
        QFETCH(bool, closed);
        QFETCH(bool, incomplete);
        QFETCH(bool, signIn);
        QFETCH(QString, message);
        SaveSession s;
        // The bill is closed in the out-patient table because the banner's patient is of kind "O".
        if (closed)
            s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set BillingDate = getdate() where IdNum = 'OC24-0002'"));
        if (signIn)
            s.f.scriptSecondUser();
        else
            s.f.host.onModal(QStringLiteral("frmUserValidation"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QList<RequestLine> lines;
        if (data)
            lines << line(1, QStringLiteral("CS0305"), QStringLiteral("Syringe 10cc"), QStringLiteral("2"), QStringLiteral("40"), QStringLiteral("OD"));
        if (incomplete)
            lines << line(2, QStringLiteral("CS0220"), QStringLiteral("Chemo Gloves (pair)"), QString(), QStringLiteral("45"));
        // A blank row is always appended, numbered after the others; with data and an incomplete
        // row it becomes row 3.
        lines << line(lines.size() + 1, QString(), QString(), QString(), QString());
        if (!message.isEmpty())
            s.f.box.expect(message);
        const SaveResult result = requests::SaveRequest(s.p(), kindOf(pharmacy), lines, SaveMode::Current);
        // Only asserts "not Saved", so any other result passes.
        QVERIFY(result != SaveResult::Saved);
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // No refusal may leave a row in the log book.
        QCOMPARE(s.logRows(), 0);
        QVERIFY(!s.f.box.texts().contains(QStringLiteral("Successfully Saved...")));
    }

    // A failure at row 3 (an amount larger than its column holds, refused by the number reader
    // naming its row before anything is sent) leaves no row and no audit line; the window shows
    // its message and keeps its grid.
    void failureRollsBack_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("prefix");
        // Supply shows the amount message bare; pharmacy puts its own prefix in front of it.
        QTest::newRow("supply") << false << "";
        QTest::newRow("pharmacy") << true << "Error While Saving Pharmacy Requests  ";
    }
    void failureRollsBack()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, prefix);
        SaveSession s;
        s.f.scriptSecondUser();
        const qint64 auditBefore = s.auditRows();
        // Each kind gets its concrete window, both driven through the shared entry base.
        auto w = pharmacy ? std::unique_ptr<requests::frmRequestEntry>(new requests::frmPHEntry(s.p()))
                          : std::unique_ptr<requests::frmRequestEntry>(new requests::frmCSREntry(s.p()));
        ui::FlexGrid* g = w->mshflexEntry;
        // Four rows: row 0 is not filled, and rows 1 to 3 hold the data, with columns from 1
        // holding code, description, dosage, quantity and amount.
        g->setRows(4);
        const char* rows[][5] = {{"CS0305", "Syringe 10cc", "OD", "2", "40"}, {"CS0220", "Chemo Gloves (pair)", "OD", "1", "45"},
                                 {"CS0101", "IV Set, Macro", "OD", "1", "1000000000000000000"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                g->setTextMatrix(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
        const QString kTooLarge = QStringLiteral("Row 3: the amount 1000000000000000000 is too large; it can be at most 9,999,999,999,999.99.");
        s.f.box.expect(prefix + kTooLarge);
        // Drives the window's own save, which reads the grid rather than a prepared list.
        w->SaveRequest();
        QCOMPARE(s.f.box.texts(), QStringList{prefix + kTooLarge});
        QCOMPARE(s.logRows(), 0);
        // The audit count is unchanged, since audit lines follow only a commit.
        QCOMPARE(s.auditRows(), auditBefore);
        // The failing row keeps its code, so the user can correct the grid and save again.
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("CS0101"));
        QVERIFY(!s.f.box.texts().contains(QStringLiteral("Successfully Saved...")));
    }

    // The older save: the datasheet's patient, the hemodialysis patient type, the signed-in
    // employee, its own title; it asks the second sign-in and refuses a closed bill.
    void olderSave_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("title");
        // The older save titles its message "Hemodialysis" for supply but "VELMOR DEPARTMENT" for
        // pharmacy.
        QTest::newRow("supply") << false << "Hemodialysis";
        QTest::newRow("pharmacy") << true << "VELMOR DEPARTMENT";
    }
    void olderSave()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, title);
        SaveSession s;
        // The older mode takes its patient from the selected-patient state, not from the banner
        // set up by SaveSession.
        program::state<SelectedPatient>(s.p()).SelectedIdNum = QStringLiteral("240101");
        program::state<SelectedPatient>(s.p()).SelectedHospNum = QStringLiteral("000123");
        s.f.scriptSecondUser();
        const QList<RequestLine> lines{line(1, QStringLiteral("CS0305"), QStringLiteral("Syringe 10cc"), QStringLiteral("2"),
                                            QStringLiteral("40"), QStringLiteral("OD"))};
        s.f.box.expect(QStringLiteral("Successfully Saved..."));
        QCOMPARE(requests::SaveRequest(s.p(), kindOf(pharmacy), lines, SaveMode::Older), SaveResult::Saved);
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Successfully Saved...")});
        QCOMPARE(s.f.box.shown.last().title, title);
        QVERIFY(s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select HospNum, PatientType, RequestBy from CLINICAL_AREA..tbVelmorlogbook where IdNum = '240101' and ItemID = 'CS0305'"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("HospNum")), QStringLiteral("000123"));
        // PatientType is "I" although the banner's kind is "O".
        QCOMPARE(rs.text(QStringLiteral("PatientType")), QStringLiteral("I"));
        // The requester is the signed-in employee TEST01, where the current mode stored V001.
        QCOMPARE(rs.text(QStringLiteral("RequestBy")), QStringLiteral("TEST01"));
        // A closed bill is refused.
        s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set BillingDate = getdate() where IdNum = '240101'"));
        s.f.box.expect(QStringLiteral("Patient's bill has been closed.  Please verify with Billing section."));
        // The second save returns Refused and writes nothing more.
        QCOMPARE(requests::SaveRequest(s.p(), kindOf(pharmacy), lines, SaveMode::Older), SaveResult::Refused);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Patient's bill has been closed.  Please verify with Billing section."));
    }

    // The main window's gates: right, patient, closed account, cash basis by the department's
    // flag (true, false, null, no row) for numeric admissions only.
    void gates_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        const QString rights = QStringLiteral("You don't have enough rights to perform this operation.");
        const QString cash = QStringLiteral("The patient's account has been placed under cash basis by the Billing Officer. "
                                            "Please refer to Billing Department for further instructions.");
        // Seven rows for each kind, fourteen in all.
        for (bool ph : {false, true}) {
            const QString w = ph ? QStringLiteral("PH ") : QStringLiteral("CS ");
            // The hospital number is also empty here, yet the rights message wins: the right is
            // checked before the patient.
            QTest::newRow(qPrintable(w + "no right")) << ph << false << "" << "240101" << rights;
            // An empty hospital number stands for no selected patient.
            QTest::newRow(qPrintable(w + "no patient")) << ph << true << "" << "240101" << "Select a patient.";
            QTest::newRow(qPrintable(w + "flag true")) << ph << true << "000123" << "240101" << "";
            QTest::newRow(qPrintable(w + "flag false")) << ph << true << "001415" << "240105" << cash;
            QTest::newRow(qPrintable(w + "flag null")) << ph << true << "001011" << "240111" << cash;
            // A patient with no cash-basis row still opens the window.
            QTest::newRow(qPrintable(w + "no row")) << ph << true << "002627" << "240199" << "";
            // The out-patient's id is not numeric, so the cash-basis check does not apply.
            QTest::newRow(qPrintable(w + "out-patient")) << ph << true << "001617" << "OC24-0002" << "";
        }
    }
    void gates()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, right);
        QFETCH(QString, hosp);
        QFETCH(QString, id);
        QFETCH(QString, message);
        SaveSession s;
        const QString window = pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSREntry");
        // An empty handler records that the window was shown and returns at once.
        s.f.host.onModal(window, [](QWidget*) {});
        s.banner(id, hosp, QStringLiteral("I"));
        QToolButton* button = pharmacy ? s.main->cmdPharmacy : s.main->cmdCSRRequest;
        // The right is modelled by the button's enabled state.
        button->setEnabled(right);
        if (!message.isEmpty())
            s.f.box.expect(message);
        if (pharmacy)
            s.main->cmdPharmacy_Click();
        else
            s.main->cmdCSRRequest_Click();
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The window opens exactly when no message was shown.
        QCOMPARE(s.f.host.modalShown.contains(window), message.isEmpty());
    }

    // The flag is read afresh for each patient: a patient without a row after one under cash
    // basis still opens the window.
    void cashBasisReadAfresh()
    {
        SaveSession s;
        s.f.host.onModal(QStringLiteral("frmCSREntry"), [](QWidget*) {});
        // 240105 is the "flag false" patient from the gates data, so the first click is refused.
        s.banner(QStringLiteral("240105"), QStringLiteral("001415"), QStringLiteral("I"));
        const QString cash = QStringLiteral("The patient's account has been placed under cash basis by the Billing Officer. "
                                            "Please refer to Billing Department for further instructions.");
        s.f.box.expect(cash);
        s.main->cmdCSRRequest_Click();
        QCOMPARE(s.f.box.texts(), QStringList{cash});
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmCSREntry")));
        // Switching to a patient without a row must not reuse the earlier refusal.
        s.banner(QStringLiteral("240199"), QStringLiteral("002627"), QStringLiteral("I"));
        s.main->cmdCSRRequest_Click();
        // The window now opens, so the flag is not carried over from the previous patient.
        QVERIFY(s.f.host.modalShown.contains(QStringLiteral("frmCSREntry")));
    }

    // Pharmacy sets RoomClassID for every patient kind; supply leaves it.
    void roomClass()
    {
        SaveSession s;
        s.f.host.onModal(QStringLiteral("frmPHEntry"), [](QWidget*) {});
        s.f.host.onModal(QStringLiteral("frmCSREntry"), [](QWidget*) {});
        // A preset value shows which click overwrites the field.
        program::state<SelectedPatient>(s.p()).RoomClassID = QStringLiteral("Z");
        s.banner(QStringLiteral("240103"), QStringLiteral("000789"), QStringLiteral("I"));
        s.main->cmdCSRRequest_Click();
        // The supply click leaves the preset untouched.
        QCOMPARE(program::state<SelectedPatient>(s.p()).RoomClassID, QStringLiteral("Z"));
        s.main->cmdPharmacy_Click();
        // The pharmacy click replaces it for this in-patient.
        QCOMPARE(program::state<SelectedPatient>(s.p()).RoomClassID, QStringLiteral("C"));
        // It also records the banner's patient as the one being charged.
        QCOMPARE(program::state<ChargeContext>(s.p()).ChargeIdNum, QStringLiteral("240103"));
    }
};

// Generates main() to run every private slot, data rows included.
QTEST_MAIN(TestRequestSave)
#include "tst_request_save.moc"
