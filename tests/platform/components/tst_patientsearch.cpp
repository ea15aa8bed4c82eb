// The patient-search component's admission look-up.
#include "platform/components/PatientSearch.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;

class TestPatientSearch : public QObject {
    Q_OBJECT
private slots:
    // typed is the admission number as the user enters it; found says whether ValidateAdmission
    // accepts it.
    void validateAdmission_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << "A100" << true;
        // Lower case and trailing blanks still match the stored A100.
        QTest::newRow("lower case with trailing blanks") << "a100  " << true;
        QTest::newRow("unknown") << "A999" << false;
        // OPD1 exists, but as a registration added with addRegistration rather than as an
        // admission, so the look-up refuses it.
        QTest::newRow("out-patient registration is no admission") << "OPD1" << false;
    }
    void validateAdmission()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        Fixture f;
        // One patient record, H1, owns all three stays below.
        addMaster(f.db(), {QStringLiteral("H1"), QStringLiteral("O'BRIEN"), QStringLiteral("PAT"), QStringLiteral("L")});
        // The company row gives the admission's account its company name.
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values ('ACME', 'ACME CORP')"));
        StayRow stay{QStringLiteral("A100"), QStringLiteral("H1"), QStringLiteral("2026-03-01 09:30:00.000")};
        stay.accountNum = QStringLiteral("ACME");
        addAdmission(f.db(), stay);
        StayRow opd{QStringLiteral("OPD1"), QStringLiteral("H1"), QStringLiteral("2026-03-02 10:00:00.000")};
        addRegistration(f.db(), opd);
        // A200 is an earlier, discharged admission. It is looked up first, so a failed look-up
        // afterwards has stale fields it could leave behind.
        StayRow other{QStringLiteral("A200"), QStringLiteral("H1"), QStringLiteral("2026-01-01 08:00:00.000")};
        other.dcrDate = QStringLiteral("2026-01-05 16:45:00.000");
        addAdmission(f.db(), other);

        components::clsPatientSearch search;
        // Initialisation with a fresh connection and an empty second argument must succeed.
        QVERIFY(search.InitConnection(db::Connection::open(f.connectionString()), QString()));
        // A previous look-up must not show through a failed one.
        QString previous = QStringLiteral("A200");
        QVERIFY(search.ValidateAdmission(previous));
        QCOMPARE(search.Admission().dischargeDate, QDateTime(QDate(2026, 1, 5), QTime(16, 45)));

        // ValidateAdmission takes the text by reference. The copy shows that it leaves the
        // caller's text as typed, blanks and case included.
        const QString before = typed;
        QCOMPARE(search.ValidateAdmission(typed), found);
        QCOMPARE(typed, before);
        const auto& a = search.Admission();
        // A failed look-up clears the admission, so nothing of A200 remains.
        if (!found) {
            QVERIFY(a.IDNumber.isEmpty());
            QVERIFY(a.Patient.LastName.isEmpty());
            QVERIFY(!a.AdmissionDate.isValid());
            return;
        }
        QCOMPARE(a.IDNumber, QStringLiteral("A100"));
        QCOMPARE(a.HospitalNumber, QStringLiteral("H1"));
        // Account converts to its account number and also carries the company name read from the
        // company row.
        QCOMPARE(QString(a.Account), QStringLiteral("ACME"));
        QCOMPARE(a.Account.Company, QStringLiteral("ACME CORP"));
        QCOMPARE(a.AdmissionDate, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
        // A100 has no discharge, so unlike A200 its discharge date is invalid.
        QVERIFY(!a.dischargeDate.isValid());
        QCOMPARE(a.Patient.LastName, QStringLiteral("O'BRIEN"));
        QCOMPARE(a.Patient.FirstName, QStringLiteral("PAT"));
        QCOMPARE(a.Patient.MiddleName, QStringLiteral("L"));
    }
};

QTEST_MAIN(TestPatientSearch)
#include "tst_patientsearch.moc"
