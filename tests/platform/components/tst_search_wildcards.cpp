// Every search box that lists rows by the first letters (or any part) of what is typed: a typed
// "%", "_" or "[" is a character like any other and matches only itself, on the pick lists of the
// components and of the program as on the hospital's procedures that the windows call.
#include "assessment/rules/AssessmentStatus.h"
#include "cash/rules/StoredProcs.h"
#include "platform/components/AddressList.h"
#include "platform/components/CodeList.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/Lists.h"
#include "platform/program/rules/Rights.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include <QTest>

using namespace testing;

namespace {

// Two rows for each box: one whose text holds the typed wildcard itself, one where a wildcard
// would stand for another character.
void seed(db::Connection& c)
{
    // Every row is dated on the day that initTestCase freezes the server clock to, an hour before
    // the frozen time.
    const QString today = QStringLiteral("2026-12-09 10:00:00.000");
    // Each table gets four rows: one holding "_", one with X in its place, one holding "%", and
    // one with 0 in its place. Read as wildcards, "A_" would also match "AXB" and "100%" would
    // also match "1000", so each box must answer a single row.
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values"
                             " ('9_01', 'A_B TOWN', 'P'), ('9X01', 'AXB TOWN', 'P'), ('9%01', '100% TOWN', 'P'),"
                             " ('9001', '1000 TOWN', 'P')"));
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoICD10 (ICDCode, Description) values"
                             " ('Z_1', 'A_B ILLNESS'), ('ZX1', 'AXB ILLNESS'), ('Z%1', '100% ILLNESS'), ('Z01', '1000 ILLNESS')"));
    c.execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam, RateA) values"
                             " ('U_1', 'A_B SCAN', 1), ('UX1', 'AXB SCAN', 1), ('U%1', '100% SCAN', 1), ('U01', '1000 SCAN', 1)"));
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive) values"
                             " ('Q_', 'A_B DEPARTMENT', 'Y'), ('QX', 'AXB DEPARTMENT', 'Y'), ('Q%', '100% DEPARTMENT', 'Y'),"
                             " ('Q0', '1000 DEPARTMENT', 'Y')"));
    c.execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName) values"
                             " ('W_1', 'A_B', 'ONE'), ('WX1', 'AXB', 'TWO'), ('W%1', '100%', 'THREE'), ('W01', '1000', 'FOUR')"));
    // names and keys pair by index. For key i, the patient is H plus the key, the registration C
    // plus the key, the request R plus the key plus 1, the slip K plus the key, and the assessment
    // OC9 plus i. The "100%" patient thus has H%, C%, R%1, K% and OC92.
    const QStringList names{"A_B", "AXB", "100%", "1000"};
    const QStringList keys{"_", "X", "%", "0"};
    for (int i = 0; i < names.size(); ++i) {
        const QString hosp = QStringLiteral("H") + keys[i];
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) values (?, ?, 'PAT')"),
                  {hosp, names[i]});
        // AccountNum is set to the hospital number.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, PatientType)"
                                 " values (?, ?, ?, ?, 'C')"),
                  {QStringLiteral("C") + keys[i], hosp, today, hosp});
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanRequest (PatientType, IdNum, HospNum, RefNum, Exam, TransDate)"
                                 " values ('C', ?, ?, ?, 'EXAM', ?)"),
                  {QStringLiteral("C") + keys[i], hosp, QStringLiteral("R") + keys[i] + QStringLiteral("1"), today});
        // PatientName is stored as the last name, a comma and the first name, so the last name
        // holding the wildcard comes first.
        c.execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName, ItemID,"
                                 " Description, Amount) values (?, ?, ?, ?, ?, 'I1', 'ITEM', 10)"),
                  {QStringLiteral("K") + keys[i], today, QStringLiteral("C") + keys[i], hosp, names[i] + QStringLiteral(", PAT")});
        c.execute(QStringLiteral("insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID,"
                                 " ItemID, Quantity, Amount) values (?, ?, ?, ?, ?, 'LB', 'CBC', 1, 10)"),
                  {QStringLiteral("OC9") + QString::number(i), today, QStringLiteral("C") + keys[i], hosp,
                   names[i] + QStringLiteral(", PAT")});
    }
}

// Reads one column of every row and sorts the values, so an answer compares without regard to row
// order; rs is a copy the loop may advance.
QStringList column(db::Recordset rs, const QString& name)
{
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.text(name);
    values.sort();
    return values;
}

// Reads one grid column from row 1 on, skipping the heading row and any empty cell, and sorts the
// values like column().
QStringList listed(const components::frmCodeList& list, int column)
{
    QStringList values;
    for (int r = 1; r < list.grdList->Rows(); ++r)
        if (!list.grdList->TextMatrix(r, column).isEmpty())
            values << list.grdList->TextMatrix(r, column);
    values.sort();
    return values;
}

} // namespace

// One fixture, seeded once, serves every row; m_f holds it from initTestCase until
// cleanupTestCase.
class TestSearchWildcards : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> m_f;

private slots:
    void initTestCase()
    {
        m_f = std::make_unique<Fixture>();
        // The clock is frozen before seeding, so every row runs against the same moment the seeded
        // rows are dated on.
        m_f->server().freezeAt(QDateTime(QDate(2026, 12, 9), QTime(11, 0)));
        seed(m_f->db());
    }
    void cleanupTestCase() { m_f.reset(); }

    // Each box is tried three times, with "_", "%" and "[", and expects only its own row's value.
    // underscore[i] and percent[i] belong to boxes[i], so the three lists must keep the same
    // order.
    void typedWildcardsMatchThemselves_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QStringList boxes{"address list", "ICD-10 search", "ultrasound exams", "department pick list",
                                "department partial search", "cash cancel list by name", "cash cancel list by slip",
                                "cash patients", "cash list", "assessment status", "employees by last name"};
        // What each box answers for "A_", "100%" and "[": the value of its own row only.
        const QList<QStringList> underscore{{"9_01"}, {"Z_1"}, {"A_B SCAN"}, {"Q_"}, {"Q_"}, {"R_1"}, {"R_1"},
                                            {"H_"}, {"K_"}, {"OC90"}, {"W_1"}};
        const QList<QStringList> percent{{"9%01"}, {"Z%1"}, {"100% SCAN"}, {"Q%"}, {"Q%"}, {"R%1"}, {"R%1"},
                                         {"H%"}, {"K%"}, {"OC92"}, {"W%1"}};
        for (int i = 0; i < boxes.size(); ++i) {
            // The slip box searches by reference number, so it is typed R_, R% and R[. The partial
            // search matches any part of the name, so it gets _B and 0%, which as wildcards would
            // also hit AXB and 1000.
            const bool bySlip = boxes[i] == QLatin1String("cash cancel list by slip");
            const bool partial = boxes[i] == QLatin1String("department partial search");
            QTest::newRow(qPrintable(boxes[i] + QStringLiteral(": _")))
                << boxes[i] << (bySlip ? QStringLiteral("R_") : partial ? QStringLiteral("_B") : QStringLiteral("A_"))
                << underscore[i];
            QTest::newRow(qPrintable(boxes[i] + QStringLiteral(": %")))
                << boxes[i] << (bySlip ? QStringLiteral("R%") : partial ? QStringLiteral("0%") : QStringLiteral("100%"))
                << percent[i];
            // A "[" opens a character set in SQL Server's LIKE. Typed as text it matches no row,
            // so every box answers nothing.
            QTest::newRow(qPrintable(boxes[i] + QStringLiteral(": [")))
                << boxes[i] << (bySlip ? QStringLiteral("R[") : QStringLiteral("[")) << QStringList{};
        }
    }
    // Runs the search behind the named box and compares its sorted answer with the row's expected
    // values.
    void typedWildcardsMatchThemselves()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Fixture& f = *m_f;
        db::Connection& c = f.db();
        QStringList answer;
        if (box == QLatin1String("address list")) {
            // The address list searches when it is constructed, using the text it is given; column
            // 1 of its grid holds the zip code.
            components::frmAddressList list(db::Connection::open(f.connectionString()), typed);
            answer = listed(list, 1);
        } else if (box == QLatin1String("ICD-10 search")) {
            components::ICDCodeSearch search(&f.host);
            search.ActiveConnection = db::Connection::open(f.connectionString());
            // The ICD search shows its list in a window. The script reads the codes from column 1
            // and cancels, so ValidateICDCode gives back an empty code.
            f.host.onceModal<components::frmCodeList>([&answer](components::frmCodeList* list) {
                answer = listed(*list, 1);
                list->cmdCancel_Click();
            });
            QCOMPARE(search.ValidateICDCode(typed), QString());
        } else if (box == QLatin1String("ultrasound exams")) {
            answer = column(program::ultraExamsStartingWith(c, typed), QStringLiteral("ultraexam"));
        } else if (box == QLatin1String("department pick list")) {
            answer = column(program::revenuePickList(c, typed), QStringLiteral("Code"));
        } else if (box == QLatin1String("department partial search")) {
            answer = column(c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_SearchRevenue"), {QStringLiteral("2"), typed}),
                            QStringLiteral("RevenueID"));
        } else if (box.startsWith(QLatin1String("cash cancel list"))) {
            // The first argument picks the search: "1" searches by slip for the box whose name
            // ends in "slip", and "0" searches by name otherwise.
            const cash::ProcCall call = cash::StoredProcs::SqlCancelList(box.endsWith(QLatin1String("slip")) ? QStringLiteral("1")
                                                                                                           : QStringLiteral("0"),
                                                                          typed);
            answer = column(call.run(c), QStringLiteral("RefNum"));
        } else if (box == QLatin1String("cash patients")) {
            const cash::ProcCall call = cash::StoredProcs::SqlWalkIn(QStringLiteral("0"), typed);
            answer = column(call.run(c), QStringLiteral("HospNum"));
        } else if (box == QLatin1String("cash list")) {
            answer = column(c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_HemoSearchCashList"), {typed}),
                            QStringLiteral("REFERENCE"));
        } else if (box == QLatin1String("assessment status")) {
            answer = column(assessment::AssessmentStatusList(c, typed, QStringLiteral("Y")), QStringLiteral("AssessmentNo"));
        } else {
            // Only "employees by last name" reaches this branch.
            answer = column(program::employeesByLastName(c, typed), QStringLiteral("EmployeeID"));
        }
        QCOMPARE(answer, found);
    }
};

QTEST_MAIN(TestSearchWildcards)
#include "tst_search_wildcards.moc"
