// The stand-in's patient and revenue-code procedures and the demo department.
#include "platform/db/DbError.h"
#include "support/Fixture.h"
#include "support/PatientSeed.h"
#include <QtTest>

using namespace testing;

class TestPatientProcedures : public QObject {
    Q_OBJECT
private slots:
    void demoDepartmentHasEveryKindOfPatient()
    {
        // Fixture(true) loads the demo department. The count lambda calls the patient procedure
        // with a type code and an optional last name, leaving the last two arguments empty.
        Fixture f(true);
        db::Connection& c = f.db();
        auto count = [&c](const QString& code, const QString& last = QString()) {
            return c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"), {code, last, QString(), QString()}).recordCount();
        };
        QVERIFY(count("I") >= 8);
        QVERIFY(count("T") > count("I"));
        QVERIFY(count("O") >= 6);
        QVERIFY(count("D") > count("O"));
        QVERIFY(count("C") >= 3);
        // A lowercase last name containing an apostrophe still matches exactly one patient.
        QCOMPARE(count("I", "o'brien"), 1);
        // Counts patients with a BillingDate but no DcrDate; at least two must exist.
        const db::Recordset closed = c.openRecordset(QStringLiteral(
            "select count(*) as n from PATIENT_DATA..tbPatient where BillingDate is not null and DcrDate is null"));
        QVERIFY(closed.number("n") >= 2);
        QCOMPARE(c.callProcedure(QStringLiteral("CLINICAL_AREA..spVelmor_SearchRevenue"), {"1", "LB"}).text("Revenue"),
                 QStringLiteral("LABORATORY"));
    }

    // Each call takes the next free hospital number. Because 005001 is seeded as taken, two calls
    // give 005002 and 005003, each with its own IdNum. The month/day/year birth date is stored as
    // a full timestamp.
    void cashPatientsGetFreshNumbers()
    {
        Fixture f;
        db::Connection& c = f.db();
        // A hospital number already taken is skipped.
        addMaster(c, {"005001", "TAKEN", "ALREADY", ""});
        QVariantList args{"CRUZ", "ANA", "", "1", "F", "02/28/1990", "3", "", "", ""};
        const db::Recordset first = c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), args);
        const db::Recordset second = c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), args);
        QCOMPARE(first.text("HospNum"), QStringLiteral("005002"));
        QCOMPARE(second.text("HospNum"), QStringLiteral("005003"));
        QVERIFY(first.text("IdNum") != second.text("IdNum"));
        QCOMPARE(c.openRecordset(QStringLiteral("select BirthDate from PATIENT_DATA..tbMaster where HospNum = '005002'")).text("BirthDate"),
                 QStringLiteral("1990-02-28 00:00:00.000"));
        // An impossible date is refused, as the server refuses it: nothing written, no number taken.
        args[5] = QStringLiteral("02/30/1990");
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), args));
        // Three rows: the seeded master and the two added patients. The refused call wrote
        // nothing.
        QCOMPARE(c.openRecordset(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster")).value(0).toInt(), 3);
        args[5] = QString();
        // An empty birth date is accepted, and the next number is 005004, which confirms the
        // refused call took no number.
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), args).text("HospNum"), QStringLiteral("005004"));
        // Mode "1" finds the one patient despite the trailing space in "005003 ". Mode "0" with
        // "cr" finds all three CRUZ patients, while the seeded TAKEN master is not listed.
        const db::Recordset listed = c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"1", "005003 "});
        QCOMPARE(listed.recordCount(), 1);
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"0", "cr"}).recordCount(), 3);
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"0", "TAKEN"}).recordCount(), 0);
    }
};

QTEST_MAIN(TestPatientProcedures)
#include "tst_patient_procedures.moc"
