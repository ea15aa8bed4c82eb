// The stand-in's patient and revenue-code procedures and the demo department.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;

class TestPatientProcedures : public QObject {
    Q_OBJECT
private slots:
    void demoDepartmentHasEveryKindOfPatient()
    {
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
        QCOMPARE(count("I", "o'brien"), 1);
        const db::Recordset closed = c.openRecordset(QStringLiteral(
            "select count(*) as n from PATIENT_DATA..tbPatient where BillingDate is not null and DcrDate is null"));
        QVERIFY(closed.number("n") >= 2);
        QCOMPARE(c.callProcedure(QStringLiteral("CLINICAL_AREA..spVelmor_SearchRevenue"), {"1", "LB"}).text("Revenue"),
                 QStringLiteral("LABORATORY"));
    }

    void demoAddressesAgreeWithTheirZipCodes()
    {
        Fixture f(true);
        db::Connection& c = f.db();
        const db::Recordset masters = c.openRecordset(QStringLiteral(
            "select M.HospNum, M.HouseStreet, M.Barangay, M.Address, M.ZipCode, Z.Town, Z.Province from PATIENT_DATA..tbMaster M"
            " left outer join BUILD_FILE..tbCoZipCode Z on Z.ZipCode = M.ZipCode"));
        QVERIFY(masters.recordCount() >= 20);
        for (const QVariantList& row : masters.rows()) {
            // The one-line remainder is the town and province of the zip code, nothing more.
            QCOMPARE(row.value(3).toString(), row.value(5).toString() + QStringLiteral(", ") + row.value(6).toString());
        }
        const db::Recordset obrien = c.openRecordset(QStringLiteral(
            "select Patient_Data.dbo.fn_GetCompleteAddress('000789') as PxAddress"));
        QCOMPARE(obrien.text(QStringLiteral("PxAddress")), QStringLiteral("7 Acacia Lane, Balibago, ANGELES CITY, PAMPANGA 2009"));
        // The data sheet prints the same address, once.
        const db::Recordset sheet = c.callProcedure(QStringLiteral("HEMODIALYSIS..spVelmor_DataSheetPatient"), {QStringLiteral("240103")});
        QCOMPARE(sheet.text(QStringLiteral("Address")), QStringLiteral("7 Acacia Lane, Balibago, ANGELES CITY, PAMPANGA"));
    }

    void walkInSavesKeepTheAddressPartsApart()
    {
        Fixture f;
        db::Connection& c = f.db();
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values ('2009', 'ANGELES CITY', 'PAMPANGA')"));
        const QString hosp = c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"),
                                             {"CRUZ", "ANA", "", "1", "F", "", "", "7 Acacia Lane", "Balibago", "2009"})
                                 .text("HospNum");
        auto complete = [&] {
            return c.openRecordset(QStringLiteral("select Patient_Data.dbo.fn_GetCompleteAddress(?) as A"), {hosp}).text("A");
        };
        QCOMPARE(complete(), QStringLiteral("7 Acacia Lane, Balibago, ANGELES CITY, PAMPANGA 2009"));
        c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn"),
                        {hosp, "CRUZ", "ANA", "", "", "", "F", "1", "9 Narra St.", "Cutcut", "9999"});
        QCOMPARE(complete(), QStringLiteral("9 Narra St., Cutcut 9999"));   // a zip code not on file names no town
    }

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
        QCOMPARE(c.openRecordset(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster")).value(0).toInt(), 3);
        args[5] = QString();
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), args).text("HospNum"), QStringLiteral("005004"));
        const db::Recordset listed = c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"1", "005003 "});
        QCOMPARE(listed.recordCount(), 1);
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"0", "cr"}).recordCount(), 3);
        QCOMPARE(c.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {"0", "TAKEN"}).recordCount(), 0);
    }
};

QTEST_MAIN(TestPatientProcedures)
#include "tst_patient_procedures.moc"
