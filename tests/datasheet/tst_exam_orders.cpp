// Ordering from the datasheet's checklists, the other departments' pending and processed-today
// checks, and the save of the orders to the department log book.
#include "platform/db/Recordset.h"
#include "platform/security/ScrambleCode.h"
#include "datasheet/orders/ExamOrders.h"
#include "datasheet/orders/ExamPickers.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/DbError.h"
#include "hospitaldb/DepartmentAccess.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/frmUserValidation.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QTest>

using namespace testing;
using namespace datasheet::orders;

namespace {

// The charted patient's account as the checks see it.
class FakeAccount : public ChartAccount {
public:
    // The account number the checks see; it matches the tbPatient2 row that init writes, and tests
    // change it to reach other cases.
    QString id = QStringLiteral("240101");
    // billed answers isAccountBilled and admissionClosed answers admissionBilled, so the account
    // check and the admission check can each be tripped on its own.
    bool billed = false, admissionClosed = false;
    // Returned for every column asked; tests set it to null or false to make the admission refuse.
    QVariant flag = true;
    // Counts refreshAdmission calls, so a test can see that a tick refreshed the admission once.
    int refreshes = 0;
    QString idNum() const override { return id; }
    // Class B matches the price rows the tests write, which is how " 350" and " 400" are found.
    QString roomClass() const override { return QStringLiteral("B"); }
    bool isAccountBilled() override { return billed; }
    void refreshAdmission() override { ++refreshes; }
    bool admissionBilled() override { return admissionClosed; }
    QVariant admissionFlag(const QString&) override { return flag; }
};

// Revenue id of the laboratory rows. Price and log-book rows use it, and the save sends it as
// argument 9 while the section HE goes as argument 7.
const QString kLab = QStringLiteral("LB");

} // namespace

class TestExamOrders : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    FakeAccount account;

    // The complete blood count item of section HE with code 1, ordered in every laboratory case.
    QString labItem() const
    {
        return ExamItemText(QStringLiteral("COMPLETE BLOOD COUNT"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("1"), true);
    }
    // Writes one log-book row for patient 000123 with quantity 1. Which dates are left null sets
    // its state: a request date alone is what these tests use as pending, and process and result
    // dates mark it processed and resulted.
    void addLogBook(const QString& id, const QString& item, const QString& dept, const QVariant& requested,
                    const QVariant& processed = {}, const QVariant& resulted = {})
    {
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), id},
                   {QStringLiteral("ItemID"), item}, {QStringLiteral("RevenueID"), dept},
                   {QStringLiteral("Description"), QStringLiteral("Exam ") + item}, {QStringLiteral("Quantity"), 1},
                   {QStringLiteral("RequestDate"), requested}, {QStringLiteral("RequestBy"), QStringLiteral("N0001")},
                   {QStringLiteral("ProcessDate"), processed}, {QStringLiteral("ResultDate"), resulted}});
    }
    int logBookRows()
    {
        // Counts every log-book row, whatever the patient.
        return f->db().openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook")).value(0).toInt();
    }
    // The save context every save test uses; its request time, 2026-03-04 14:05:09, arrives as
    // argument 9 of each log-book call.
    SaveContext context() const
    {
        SaveContext c;
        c.hospNum = QStringLiteral("000123");
        c.idNum = QStringLiteral("240101");
        c.patientKind = QStringLiteral("I");
        c.doctorCode = QStringLiteral("D014");
        c.validatedUserId = QStringLiteral("N0002");
        c.employeeCode = QStringLiteral("TEST01");
        c.stationCode = QStringLiteral("ON");
        c.requestTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
        return c;
    }

private slots:
    // Each test gets a fresh fixture. The account member lives on the single test object across
    // all slots, so it is reset to its defaults here. The patient record allows the laboratory
    // (1), refuses x-ray (0) and leaves ultrasound null, and laboratory code 1 costs 350 for class
    // B.
    void init()
    {
        f = std::make_unique<Fixture>();
        QVERIFY(f->startAsNurse());
        account = FakeAccount();
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient2"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("Okeylab"), 1},
                   {QStringLiteral("Okeyxray"), 0}, {QStringLiteral("Okeyultra"), QVariant()}});
        insertRow(f->db(), QStringLiteral("STATION..tbNurseExamPrices"),
                  {{QStringLiteral("RevenueID"), kLab}, {QStringLiteral("Code"), QStringLiteral("1")},
                   {QStringLiteral("RoomClassID"), QStringLiteral("B")}, {QStringLiteral("Amount"), 350}});
        // Messages shown so far are cleared, so each test sees only its own.
        f->box.clear();
    }
    void cleanup() { f.reset(); }

    // Each refusal: its message and title, the tick it leaves, and no row added or removed.
    void toggleRefusals_data()
    {
        // The six refusals of a tick. Each one returns false and leaves the row count as it was. A
        // closed account, record cash basis and a row already ordered keep the tick, while
        // admission cash basis and a pending exam clear it.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tickAfter");
        QTest::newRow("closed by IsAccountBilled") << "billed" << ClosedAccountText() << "Message" << true;
        QTest::newRow("patient-record cash basis") << "record" << PatientRecordCashBasisText() << "Message" << true;
        QTest::newRow("closed admission") << "admission" << ClosedAccountText() << "Message" << true;
        QTest::newRow("admission cash basis") << "flag" << AdmissionCashBasisText(QStringLiteral("Laboratory Charges"))
                                              << "Message" << false;
        // The pending refusal's title is "Message " with a trailing blank; its text runs the time
        // in after "requested at..." and pads it with blanks.
        QTest::newRow("pending") << "pending"
                                 << "The same exam had been requested at...3/1/2026 9:30:00 AM   and it is Pending..."
                                 << "Message " << false;
        // A row that is already ordered is refused without any message or title.
        QTest::newRow("already ordered") << "ordered" << QString() << QString() << true;
    }
    void toggleRefusals()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, tickAfter);
        OrderGrid grid;
        // An unrelated creatinine row is added beforehand, so a refusal that removed rows would
        // change the count.
        const QString other = ExamItemText(QStringLiteral("CREATININE"), LabDepartmentText(QStringLiteral("CC")),
                                           QStringLiteral("45"), true);
        AddOrderRow(grid, ListProfile::laboratoryList(), other, 3, {});
        if (refusal == QLatin1String("billed"))
            account.billed = true;
        if (refusal == QLatin1String("record"))
            f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient2 set Okeylab = 0"));
        if (refusal == QLatin1String("admission"))
            account.admissionClosed = true;
        if (refusal == QLatin1String("flag"))
            account.flag = QVariant();
        if (refusal == QLatin1String("pending"))
            addLogBook(QStringLiteral("240101"), QStringLiteral("1"), kLab, QStringLiteral("2026-03-01 09:30:00.000"));
        if (refusal == QLatin1String("ordered"))
            AddOrderRow(grid, ListProfile::laboratoryList(), labItem(), 0, {});
        const int rowsBefore = grid.rowCount();
        // ticked goes in by reference; the refusals that untick clear it.
        bool ticked = true;
        bool remarksAsked = false;
        if (!text.isEmpty())
            f->box.expect(text);
        // The remarks callback only records that it ran; no refusal may reach the remarks
        // question.
        QVERIFY(!ToggleExamOrder(*f->program, account, grid,
                                 {ListProfile::laboratoryList(), labItem(), 0, ticked, nullptr,
                                  [&](OrderValues&) { remarksAsked = true; }}));
        QCOMPARE(ticked, tickAfter);
        QCOMPARE(grid.rowCount(), rowsBefore);
        QVERIFY(!remarksAsked);
        // An empty expected text means no message box at all.
        if (text.isEmpty()) {
            QVERIFY(f->box.shown.isEmpty());
        } else {
            QCOMPARE(f->box.shown.size(), 1);
            QCOMPARE(f->box.shown.first().text, text);
            QCOMPARE(f->box.shown.first().title, title);
        }
    }

    // A tick orders the exam: remarks asked, the class price (" 350") and the code with its
    // leading blanks; the untick removes it again.
    void toggleOrdersAndUnorders()
    {
        OrderGrid grid;
        bool ticked = true;
        // Stands in for the remarks question, giving a stat flag and a remark.
        const auto remarks = [](OrderValues& v) {
            v.statFlag = QStringLiteral("Y");
            v.remarks = QStringLiteral("patient's fasting since 10 PM");
        };
        // Orders at list index 2. The amount is the class B price with a leading blank, and the
        // code is right-aligned in four characters, so "1" becomes "   1". The stat flag comes
        // from the callback, and the admission is refreshed once.
        QVERIFY(ToggleExamOrder(*f->program, account, grid, {ListProfile::laboratoryList(), labItem(), 2, ticked, nullptr, remarks}));
        QVERIFY(ticked);
        QCOMPARE(grid.cell(1, colAmount), QStringLiteral(" 350"));
        QCOMPARE(grid.cell(1, colCode), QStringLiteral("   1"));
        QCOMPARE(grid.cell(1, colStat), QStringLiteral("Y"));
        QCOMPARE(grid.cell(1, colIndex), QStringLiteral("2"));
        QCOMPARE(account.refreshes, 1);
        // Unticking the same item removes its row without any message.
        ticked = false;
        QVERIFY(ToggleExamOrder(*f->program, account, grid, {ListProfile::laboratoryList(), labItem(), 2, ticked, nullptr, remarks}));
        QVERIFY(grid.isEmpty());
        QVERIFY(f->box.shown.isEmpty());
    }

    // No patient-record row: the patient is not under cash basis, whatever an earlier patient's
    // flag left in CashBasisAllowed. An out-patient number skips the record check.
    void cashBasisWithoutRecordRow_data()
    {
        // 240199 has no tbPatient2 row; OC24-0001 is an out-patient registration.
        QTest::addColumn<QString>("idNum");
        QTest::newRow("in-patient without a record row") << QStringLiteral("240199");
        QTest::newRow("out-patient registration") << QStringLiteral("OC24-0001");
    }
    void cashBasisWithoutRecordRow()
    {
        QFETCH(QString, idNum);
        account.id = idNum;
        OrderGrid grid;
        bool ticked = true;
        bool cashBasisAllowed = false;    // as the last patient's check left it
        // The cash-basis pointer is given this time; the tick is accepted without a message and
        // the row is added.
        QVERIFY(ToggleExamOrder(*f->program, account, grid,
                                {ListProfile::laboratoryList(), labItem(), 0, ticked, &cashBasisAllowed, {}}));
        QVERIFY(f->box.shown.isEmpty());
        QVERIFY(!grid.isEmpty());
        // A 0 and a null column both count as not allowed.
        QVERIFY(!PatientRecordAllowsAccount(f->db(), QStringLiteral("240101"), QStringLiteral("Okeyxray")));
        QVERIFY(!PatientRecordAllowsAccount(f->db(), QStringLiteral("240101"), QStringLiteral("Okeyultra")));   // null
    }

    // The other departments' pending and processed-today checks. A pending row refuses after Ok, a
    // row processed today asks whether to repeat it, and the answer No refuses.
    void pickerChecks_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("processedToday");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("nothing found") << false << false << int(ui::Answer::Ok) << false << QString() << QString();
        QTest::newRow("pending") << true << true << int(ui::Answer::Ok) << true
                                 << "The same exam had been requested at 3/1/2026 9:30:00 AM and it is pending." << "Confirmation";
        QTest::newRow("processed today, Yes") << false << true << int(ui::Answer::Yes) << false
                                              << "A request for this item was processed today at %1. Do you wish to repeat it?"
                                              << "Message ";
        QTest::newRow("processed today, No") << false << true << int(ui::Answer::No) << true
                                             << "A request for this item was processed today at %1. Do you wish to repeat it?"
                                             << "Message ";
    }
    void pickerChecks()
    {
        QFETCH(bool, pending);
        QFETCH(bool, processedToday);
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // The server time is frozen at 2026-03-04 08:00, so "today" is that date.
        const QDateTime now(QDate(2026, 3, 4), QTime(8, 0));
        f->server().freezeAt(now);
        if (pending)
            addLogBook(QStringLiteral("240101"), QStringLiteral("7"), QStringLiteral("HS"), QStringLiteral("2026-03-01 09:30:00.000"));
        if (processedToday)
            addLogBook(QStringLiteral("240101"), QStringLiteral("7"), QStringLiteral("HS"), QStringLiteral("2026-03-04 06:00:00.000"),
                       QStringLiteral("2026-03-04 07:15:00.000"));
        addLogBook(QStringLiteral("240101"), QStringLiteral("7"), QStringLiteral("HS"), QStringLiteral("2026-03-02 06:00:00.000"),
                   QStringLiteral("2026-03-02 07:15:00.000"));      // processed another day: no question
        // Only the question the case leads to is answered; when both rows exist, the pending one
        // is the question asked.
        if (pending || processedToday)
            f->box.answerContaining(pending ? QStringLiteral("The same exam had been requested at ")
                                            : QStringLiteral("A request for this item was processed today at "),
                                    ui::Answer(answer));
        f->server().clearCalls();
        // Blanks around the arguments (a code cut from a right-aligned item) do not reach the server.
        const bool r = ConfirmPendingExam(*f->program, QStringLiteral(" 240101 "), QStringLiteral("   7"), QStringLiteral("HS")) ||
                       ConfirmRepeatPostedExam(*f->program, QStringLiteral(" 240101 "), QStringLiteral("   7"), QStringLiteral("HS"));
        QCOMPARE(r, refused);
        const auto calls = f->server().calls();
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls.first().args, (QVariantList{QStringLiteral("240101"), QStringLiteral("7"), QStringLiteral("HS")}));
        QCOMPARE(calls.size(), pending ? 1 : 2);    // a pending exam is not asked about today's
        if (message.isEmpty()) {
            QVERIFY(f->box.shown.isEmpty());
        } else {
            QCOMPARE(f->box.shown.size(), 1);
            // The processed-today message gets the process time, 3/4/2026 7:15:00 AM, in place of
            // %1; the pending text has no placeholder, so arg leaves it as it is.
            QCOMPARE(f->box.shown.first().text, message.arg(QStringLiteral("3/4/2026 7:15:00 AM")));
            QCOMPARE(f->box.shown.first().title, title);
        }
    }

    // Three orders: the user's stat rows deleted and three log-book calls of 18 arguments, in
    // grid order, in one transaction; a remark with an apostrophe arrives unchanged.
    void saveWritesEveryRow()
    {
        // A stat-request row of user TEST01, the context's employee code; the save is expected to
        // delete it.
        insertRow(f->db(), QStringLiteral("STATION..tbNurse_StatRequest"), {{QStringLiteral("UserID"), QStringLiteral("TEST01")}});
        OrderGrid grid;
        const auto& lab = ListProfile::laboratoryList();
        // Three rows: a laboratory row priced " 350", stat Y, with a remark holding apostrophes;
        // an x-ray row at index 1 with no price; and an ultrasound row priced " 125.5" with a
        // 100-character remark.
        AddOrderRow(grid, lab, labItem(), 0, {QStringLiteral(" 350"), QStringLiteral("Y"), QStringLiteral("O'Brien's request")});
        AddOrderRow(grid, ListProfile::xrayList(), ExamItemText(QStringLiteral("CHEST PA"), QStringLiteral("XR "), QStringLiteral("345")),
                    1, {QString(), QStringLiteral("N"), QString()});
        AddOrderRow(grid, ListProfile::ultrasoundList(),
                    ExamItemText(QStringLiteral("WHOLE ABDOMEN"), QStringLiteral("US "), QStringLiteral("10")), 0,
                    {QStringLiteral(" 125.5"), QStringLiteral("N"), QString(100, QLatin1Char('r'))});
        f->server().clearCalls();
        const bool saved = SaveOrders(*f->program, grid, context());
        QVERIFY2(saved, qPrintable(f->box.lastText()));
        QVERIFY(f->box.shown.isEmpty());
        const auto calls = f->server().calls();
        QCOMPARE(calls.size(), 3);
        // The first row's 18 arguments. The price " 350" becomes the number 350.0 and the code "
        // 1" goes trimmed. The section HE comes from the item, and the description is sent as
        // "Complete blood count" though the item reads in capitals.
        const QVariantList first{"000123", "240101", "I", "1", 350.0, 1, " ", "HE", QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)), "LB", "D014",
                                 " ", "N0002", "O'Brien's request", "Complete blood count", "ON", "Y", "0"};
        QCOMPARE(calls.at(0).args, first);
        QCOMPARE(calls.at(1).args.at(3), QVariant(QStringLiteral("345")));
        QCOMPARE(calls.at(1).args.at(4), QVariant(0.0));          // no price: the amount goes as the number 0
        QCOMPARE(calls.at(1).args.at(7), QVariant(QString()));    // no section outside the laboratory
        // The ultrasound item's "US " is sent trimmed.
        QCOMPARE(calls.at(2).args.at(9), QVariant(QStringLiteral("US")));
        // Three rows are written, and the remark reads back with its apostrophes.
        QCOMPARE(logBookRows(), 3);
        QCOMPARE(f->db().openRecordset(QStringLiteral("select Remarks from CLINICAL_AREA..tbVelmorlogbook where ItemID = '1'"))
                     .text(QStringLiteral("Remarks")),
                 QStringLiteral("O'Brien's request"));
        // The TEST01 stat row is gone.
        QCOMPARE(f->db().openRecordset(QStringLiteral("select count(*) from STATION..tbNurse_StatRequest")).value(0).toInt(), 0);
        // The lists read them back as pending.
        QCOMPARE(components::clsRequest::GetRequests(f->db(), QStringLiteral("240101 "), QStringLiteral("2")).recordCount(), 3);
    }

    // The second of three calls fails: the message, and nothing of the save is left (the stat
    // rows' delete goes back with it).
    void saveFailureRollsBackWhole()
    {
        // As in the save test there is a stat row for TEST01; this time it must survive the failed
        // save.
        insertRow(f->db(), QStringLiteral("STATION..tbNurse_StatRequest"), {{QStringLiteral("UserID"), QStringLiteral("TEST01")}});
        OrderGrid grid;
        const auto& lab = ListProfile::laboratoryList();
        AddOrderRow(grid, lab, labItem(), 0, {QStringLiteral(" 350"), QStringLiteral("N"), QString()});
        AddOrderRow(grid, lab, ExamItemText(QStringLiteral("X"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("2"), true), 1,
                    {QStringLiteral("3 5 0"), QStringLiteral("N"), QString()});      // not a number: refused before it is sent
        AddOrderRow(grid, lab, ExamItemText(QStringLiteral("Y"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("3"), true), 2,
                    {QStringLiteral(" 90"), QStringLiteral("N"), QString()});
        f->server().clearCalls();
        // The expected message is matched by its prefix.
        f->box.expectContaining(QStringLiteral("Error While Saving Request  "));
        QVERIFY(!SaveOrders(*f->program, grid, context()));
        QCOMPARE(f->server().calls().size(), 1);         // the first went in; the second's price is no number and is never sent
        QCOMPARE(f->box.shown.size(), 1);
        QVERIFY(f->box.shown.first().text.startsWith(QStringLiteral("Error While Saving Request  ")));
        // The prefix "Error While Saving Request  " is 28 characters with its two blanks, so a
        // longer text means more follows it.
        QVERIFY(f->box.shown.first().text.size() > 28);
        // Nothing is written, the stat row is restored, the grid keeps its three rows and no
        // transaction stays open, so the first row's insert went back with the rest.
        QCOMPARE(logBookRows(), 0);
        QCOMPARE(f->db().openRecordset(QStringLiteral("select count(*) from STATION..tbNurse_StatRequest")).value(0).toInt(), 1);
        QCOMPARE(grid.rowCount(), 3);
        QVERIFY(!program::connection(*f->program).inTransaction());
    }

    // The account the checklists test: an in-patient through the component's refreshed
    // admission; an out-patient through the charted registration, never another admission.
    void chartedAccount_data()
    {
        // In-patient 240101 is open, with the laboratory allowed, x-ray 0 and ultrasound null.
        // 240104 has a billing date and every flag 1. Both out-patient registrations allow all
        // three whether open or billed, and OC24-0006 is the billed one.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("billed");
        QTest::addColumn<bool>("labAllowed");
        QTest::addColumn<bool>("xrayAllowed");
        QTest::addColumn<bool>("ultraAllowed");
        QTest::newRow("open in-patient") << "240101" << false << true << false << false;
        QTest::newRow("closed in-patient") << "240104" << true << true << true << true;
        QTest::newRow("open out-patient") << "OC24-0002" << false << true << true << true;
        QTest::newRow("closed out-patient") << "OC24-0006" << true << true << true << true;
    }
    void chartedAccount()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, billed);
        QFETCH(bool, labAllowed);
        QFETCH(bool, xrayAllowed);
        QFETCH(bool, ultraAllowed);
        // The columns both in-patient rows share; the closed row adds a billing date and turns
        // x-ray and ultrasound on.
        const QVariantMap in{{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("Okeylab"), 1},
                             {QStringLiteral("Okeyxray"), 0}, {QStringLiteral("Okeyultra"), QVariant()}};
        QVariantMap open = in, closed = in;
        open.insert(QStringLiteral("IdNum"), QStringLiteral("240101"));
        closed.insert(QStringLiteral("IdNum"), QStringLiteral("240104"));
        closed.insert(QStringLiteral("BillingDate"), QStringLiteral("2026-03-01 16:00:00.000"));
        closed.insert(QStringLiteral("Okeyxray"), 1);
        closed.insert(QStringLiteral("Okeyultra"), 1);
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient"), open);
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient"), closed);
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  {{QStringLiteral("IdNum"), QStringLiteral("OC24-0002")}, {QStringLiteral("HospNum"), QStringLiteral("000123")}});
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  {{QStringLiteral("IdNum"), QStringLiteral("OC24-0006")}, {QStringLiteral("HospNum"), QStringLiteral("000123")},
                   {QStringLiteral("BillingDate"), QStringLiteral("2026-03-02 15:00:00.000")}});
        components::clsPatientSearch search;
        QVERIFY(search.InitConnection(program::connectionPtr(*f->program), QString()));
        QString other = QStringLiteral("240101");          // the component's last admission: an open one
        QVERIFY(search.ValidateAdmission(other));
        QString charted = idNum;
        search.ValidateAdmission(charted);                 // the banner validates in-patients only
        // The account is built for the charted number; its answers must come from that number's
        // own row, not from the component's last admission, 240101, validated above.
        ChartedAccount account(program::connection(*f->program), search, idNum, QStringLiteral("A"));
        QCOMPARE(account.isAccountBilled(), billed);
        account.refreshAdmission();
        QCOMPARE(account.admissionBilled(), billed);
        // A null flag counts as not allowed, the same as false.
        const auto allowed = [&](const char* column) {
            const QVariant v = account.admissionFlag(QString::fromLatin1(column));
            return !v.isNull() && v.toBool();
        };
        QCOMPARE(allowed("Okeylab"), labAllowed);
        QCOMPARE(allowed("Okeyxray"), xrayAllowed);
        QCOMPARE(allowed("Okeyultra"), ultraAllowed);
    }

    // The Save button: empty grid, a moved patient with a sign-in and with Esc, a plain save.
    void saveButton_data()
    {
        // The room passed in is where the screen believes the patient is. The record puts 240101
        // in room 412 of station NS4, so "301" makes the patient moved and brings the transfer
        // message.
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("written");
        QTest::newRow("empty grid") << true << "301" << true << int(SaveOutcome::NothingToSave) << "No data to be saved!" << 0;
        QTest::newRow("moved, signed in") << false << "301" << true << int(SaveOutcome::Dropped)
                                          << "Patient is transfered to room 412  -NS4" << 0;
        QTest::newRow("moved, Esc") << false << "301" << false << int(SaveOutcome::Abandoned)
                                    << "Patient is transfered to room 412  -NS4" << 0;
        QTest::newRow("saved") << false << "412" << true << int(SaveOutcome::Saved) << QString() << 1;
    }
    void saveButton()
    {
        QFETCH(bool, empty);
        QFETCH(QString, room);
        QFETCH(bool, signIn);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(int, written);
        // Room 412 belongs to station NS4, which the transfer message names.
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoRoom"),
                  {{QStringLiteral("RoomID"), QStringLiteral("412")}, {QStringLiteral("StationID"), QStringLiteral("NS4")}});
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("HospNum"), QStringLiteral("000123")},
                   {QStringLiteral("RoomID"), QStringLiteral("412")}});
        // Adds a second user for the sign-in the save asks for; answerValidation signs that user
        // in, and scriptCancelledValidation answers as Esc does.
        f->addSecondUser();
        if (signIn)
            f->answerValidation();
        else
            f->scriptCancelledValidation();
        OrderGrid grid;
        if (!empty)
            AddOrderRow(grid, ListProfile::laboratoryList(), labItem(), 0, {QStringLiteral(" 350"), QStringLiteral("N"), QString()});
        int refreshes = 0;
        if (!message.isEmpty())
            f->box.expect(message);
        // The refresh callback counts calls and must run once per written row: once in the saved
        // case and never otherwise.
        QCOMPARE(int(SaveButton(*f->program, grid, context(), room, [&] { ++refreshes; })), outcome);
        QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The sign-in is shown modally for every non-empty grid, whether or not the patient moved;
        // an empty grid is turned away without it.
        QCOMPARE(f->host.modalShown.contains(QStringLiteral("frmUserValidation")), !empty);
        QCOMPARE(logBookRows(), written);
        QCOMPARE(refreshes, written);
        // The written row's RequestBy is V001, not the context's N0002, so the user who signed in
        // is the one recorded.
        if (written)
            QCOMPARE(f->db().openRecordset(QStringLiteral("select RequestBy from CLINICAL_AREA..tbVelmorlogbook"))
                         .text(QStringLiteral("RequestBy")),
                     QStringLiteral("V001"));
    }

    // The other departments' entry: the account checks, then the picker or its cash-basis refusal.
    void departmentEntry_data()
    {
        // A closed admission refuses and keeps the tick. A false flag refuses with the cash-basis
        // text naming the department's charges and clears the tick. A tick with the flag on
        // returns the picker whose window is frmPTFile, while an untick and the unknown code ZZ
        // return no picker and show nothing.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("tickAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed") << "closed" << "PT" << QString() << true << ClosedAccountText();
        QTest::newRow("flag off") << "off" << "HS" << QString() << false
                                  << AdmissionCashBasisText(QStringLiteral("Heart Station Charges"));
        QTest::newRow("flag off, audiometry")
            << "off" << "AU" << QString() << false
            << "The patient's account has been placed under cash basis for ( Audiometry Charges ) by the Credit & Collection "
               "Officer. Please refer to Credit & Collection Department for further instructions.";
        QTest::newRow("flag on") << "on" << "PT" << "frmPTFile" << true << QString();
        QTest::newRow("untick") << "untick" << "PT" << QString() << false << QString();
        QTest::newRow("unknown code") << "on" << "ZZ" << QString() << true << QString();
    }
    void departmentEntry()
    {
        QFETCH(QString, situation);
        QFETCH(QString, code);
        QFETCH(QString, opens);
        QFETCH(bool, tickAfter);
        QFETCH(QString, message);
        // The situation sets the fake account: "closed" closes the admission, "off" makes the flag
        // false, and "untick" clears the tick.
        account.admissionClosed = situation == QLatin1String("closed");
        account.flag = situation != QLatin1String("off");
        bool ticked = situation != QLatin1String("untick");
        if (!message.isEmpty())
            f->box.expect(message);
        const PickerProfile* picker =
            DepartmentEntryClick(*f->program, account, DepartmentEntryText(QStringLiteral("Department"), code), ticked);
        // A null picker compares as an empty window name.
        QCOMPARE(picker ? picker->window : QString(), opens);
        QCOMPARE(ticked, tickAfter);
        QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A picker's exam: pending and declined repeats untick it; frmAudio writes no price or stat.
    void pickerExam_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("logBook");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stat");
        QTest::newRow("heart station") << "HS" << "" << 0 << true << " 400" << "Y";
        QTest::newRow("pending") << "HS" << "pending" << int(ui::Answer::Ok) << false << "" << "";
        QTest::newRow("processed today, Yes") << "HS" << "processed" << int(ui::Answer::Yes) << true << " 400" << "Y";
        QTest::newRow("processed today, No") << "HS" << "processed" << int(ui::Answer::No) << false << "" << "";
        QTest::newRow("audiometry") << "AU" << "" << 0 << true << "" << "";
    }
    void pickerExam()
    {
        QFETCH(QString, code);
        QFETCH(QString, logBook);
        QFETCH(int, answer);
        QFETCH(bool, ordered);
        QFETCH(QString, amount);
        QFETCH(QString, stat);
        // The server time is frozen at 2026-03-04 09:00, so a process time of 07:00 that day
        // counts as today.
        f->server().freezeAt(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        // Code 7 of the department costs 400 for class B, which the grid shows as " 400".
        insertRow(f->db(), QStringLiteral("STATION..tbNurseExamPrices"),
                  {{QStringLiteral("RevenueID"), code}, {QStringLiteral("Code"), QStringLiteral("7")},
                   {QStringLiteral("RoomClassID"), QStringLiteral("B")}, {QStringLiteral("Amount"), 400}});
        if (logBook == QLatin1String("pending"))
            addLogBook(QStringLiteral("240101"), QStringLiteral("7"), code, QStringLiteral("2026-03-03 09:30:00.000"));
        if (logBook == QLatin1String("processed"))
            addLogBook(QStringLiteral("240101"), QStringLiteral("7"), code, QStringLiteral("2026-03-04 06:00:00.000"),
                       QStringLiteral("2026-03-04 07:00:00.000"));
        // A log-book row asks (or tells) once, answered as the case says.
        if (!logBook.isEmpty())
            f->box.answerContaining(logBook == QLatin1String("pending") ? QStringLiteral("The same exam had been requested at")
                                                                         : QStringLiteral("A request for this item was processed today at "),
                                    ui::Answer(answer));
        // byCode is dereferenced directly, so HS and AU must both have pickers.
        const PickerProfile& picker = *PickerProfile::byCode(code);
        // The department part of the item is the code followed by a blank, as "XR " and "US " are
        // in the save tests.
        const QString item = ExamItemText(QStringLiteral("SOME EXAM"), code + QLatin1Char(' '), QStringLiteral("7"));
        OrderGrid grid;
        bool ticked = true;
        // Orders at list index 5; the callback gives stat Y and a remark.
        QCOMPARE(PickerExamClick(*f->program, account, grid, picker, item, 5, ticked,
                                 [](OrderValues& v) {
                                     v.statFlag = QStringLiteral("Y");
                                     v.remarks = QStringLiteral("after meals");
                                 }),
                 ordered);
        QCOMPARE(ticked, ordered);
        QCOMPARE(grid.isEmpty(), !ordered);
        if (ordered) {
            // For audiometry the amount and the stat flag stay empty, even though a price row and
            // the callback's Y both exist.
            QCOMPARE(grid.cell(1, colAmount), amount);
            QCOMPARE(grid.cell(1, colStat), stat);
            QCOMPARE(grid.cell(1, colRemarks), QStringLiteral("after meals"));
            QCOMPARE(grid.cell(1, colList), picker.listName);
            QCOMPARE(grid.cell(1, colCode), QStringLiteral("   7"));
            // Picker rows carry no section, and their list column holds the picker's list name.
            QVERIFY(grid.cell(1, colSection).isEmpty());
            ticked = false;                                 // and the untick removes it
            // The untick needs no remarks callback.
            QVERIFY(PickerExamClick(*f->program, account, grid, picker, item, 5, ticked, {}));
            QVERIFY(grid.isEmpty());
        }
        // These wordings differ from the checklist toggle's pending message, which reads
        // "requested at...", pads the time with blanks and says "Pending...".
        const QStringList asked{QStringLiteral("The same exam had been requested at 3/3/2026 9:30:00 AM and it is pending."),
                                QStringLiteral("A request for this item was processed today at 3/4/2026 7:00:00 AM. Do you wish to repeat it?")};
        QCOMPARE(f->box.texts(), logBook == QLatin1String("pending")     ? QStringList{asked[0]}
                                 : logBook == QLatin1String("processed") ? QStringList{asked[1]}
                                                                         : QStringList());
    }

    // The three kinds of the request lists and the cancel of a pending request as the list shows it.
    void requestListsAndCancel()
    {
        // Four rows: code 1 requested only; code 345 of XR processed; code 45 processed and
        // resulted; and the same code 1 pending for another admission, 240102.
        addLogBook(QStringLiteral("240101"), QStringLiteral("1"), kLab, QStringLiteral("2026-03-01 09:30:00.000"));
        addLogBook(QStringLiteral("240101"), QStringLiteral("345"), QStringLiteral("XR"), QStringLiteral("2026-03-01 10:00:00.000"),
                   QStringLiteral("2026-03-01 11:00:00.000"));
        addLogBook(QStringLiteral("240101"), QStringLiteral("45"), kLab, QStringLiteral("2026-03-01 08:00:00.000"),
                   QStringLiteral("2026-03-01 08:30:00.000"), QStringLiteral("2026-03-01 12:00:00.000"));
        addLogBook(QStringLiteral("240102"), QStringLiteral("1"), kLab, QStringLiteral("2026-03-01 09:30:00.000"));
        db::Connection& c = program::connection(*f->program);
        const db::Recordset pending = components::clsRequest::GetRequests(c, QStringLiteral("240101"), QStringLiteral("2"));
        QCOMPARE(pending.recordCount(), 1);
        // The pending list has ten columns; dates read back as 03/01/2026 09:30:00 AM, and a
        // pending row's process date is null.
        QCOMPARE(pending.fieldNames().size(), 10);
        QCOMPARE(pending.text(QStringLiteral("REQUEST DATE/TIME")), QStringLiteral("03/01/2026 09:30:00 AM"));
        QVERIFY(pending.value(QStringLiteral("PROCESS DATE/TIME")).isNull());
        // List "1" gives the x-ray code 345 on its first record, and list "3" reads an empty
        // RESULT BY.
        QCOMPARE(components::clsRequest::GetRequests(c, QStringLiteral("240101"), QStringLiteral("1")).text(QStringLiteral("Code")),
                 QStringLiteral("345"));
        QCOMPARE(components::clsRequest::GetRequests(c, QStringLiteral("240101"), QStringLiteral("3")).text(QStringLiteral("RESULT BY")),
                 QString());
        // The update procedure gets the patient, item 1 of LB and its 09:30 request time, which
        // identify the pending row, plus a time and a user; afterwards 240101 has no pending
        // request.
        c.callProcedure(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                        {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("1"), kLab,
                         QDateTime(QDate(2026, 3, 1), QTime(9, 30)), QStringLiteral(" "),
                         QDateTime(QDate(2026, 3, 4), QTime(8, 0)), QStringLiteral("N0002")});
        QCOMPARE(components::clsRequest::GetRequests(c, QStringLiteral("240101"), QStringLiteral("2")).recordCount(), 0);
        // The other admission's identical request is left untouched.
        QCOMPARE(components::clsRequest::GetRequests(c, QStringLiteral("240102"), QStringLiteral("2")).recordCount(), 1);
    }
};

// Generates main(), which runs every private slot of the class, each one between init and cleanup.
QTEST_MAIN(TestExamOrders)
#include "tst_exam_orders.moc"
