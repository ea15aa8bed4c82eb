// The patient windows' statements without a window: the walk-in record's add, list, load and
// update, the unpaid-bill override's name, address and log, the registered out-patients and
// one registration's fields, and the patient search's rows as stored.
#include "patients/rules/BalanceCheck.h"
#include "patients/rules/Outpatients.h"
#include "patients/rules/PatientSearch.h"
#include "patients/rules/WalkIn.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;

class TestPatientRules : public QObject {
    Q_OBJECT

    // The search department, a zip code and two walk-ins of their own; the code under test runs
    // on a connection as the program opens one.
    std::unique_ptr<DataFolder> m_f;
    db::ConnectionPtr m_user;

    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(m_f->db(), sql, params);
    }

private slots:
    void initTestCase()
    {
        m_f = std::make_unique<DataFolder>();
        seedSearchPatients(m_f->db());
        m_f->db().execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province)"
                                         " values ('2000', 'SAN FERNANDO', 'PAMPANGA')"));
        addMaster(m_f->db(), {"004243", "MANALO", "RENATO", "SALAS", "M", "1983-02-02 00:00:00.000", "3", "W", "2000"});
        addMaster(m_f->db(), {"004445", "MANAOIS", "JOEL", "CRUZ", "M", QVariant(), QString(), "W"});
        m_user = m_f->openConnection();
    }
    void cleanupTestCase()
    {
        m_user.reset();
        m_f.reset();
    }

    // A walk-in's record as the update window opens it.
    void loadWalkIn_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");          // last|first|middle
        QTest::addColumn<QDate>("birthDate");
        QTest::addColumn<QString>("civilStatus");
        QTest::addColumn<QString>("address3");
        QTest::newRow("a full record") << "004243" << true << "MANALO|RENATO|SALAS" << QDate(1983, 2, 2) << "3"
                                       << "SAN FERNANDO, PAMPANGA";
        QTest::newRow("no birth date, no civil status, no zip code")
            << "004445" << true << "MANAOIS|JOEL|CRUZ" << QDate() << "" << "";
        QTest::newRow("the number with blanks") << "004243  " << true << "MANALO|RENATO|SALAS" << QDate(1983, 2, 2) << "3"
                                                << "SAN FERNANDO, PAMPANGA";
        QTest::newRow("no such patient") << "999999" << false << "||" << QDate() << "" << "";
    }
    void loadWalkIn()
    {
        QFETCH(QString, hospNum);
        QFETCH(bool, found);
        QFETCH(QString, name);
        QFETCH(QDate, birthDate);
        QFETCH(QString, civilStatus);
        QFETCH(QString, address3);
        const patients::StoredWalkIn w = patients::LoadWalkIn(*m_user, hospNum);
        QCOMPARE(w.found, found);
        QCOMPARE(QStringList({w.lastName, w.firstName, w.middleName}).join(QLatin1Char('|')), name);
        QCOMPARE(w.birthDate, birthDate);
        QCOMPARE(w.civilStatus, civilStatus);
        QCOMPARE(w.address3, address3);
    }

    // A new walk-in is registered, listed, loaded, updated; an update of a number nobody has
    // answers false and changes nothing.
    void walkInLifecycle()
    {
        patients::AddCashPatient(*m_user, {"MANAHAN", "ROSA", "LIM", "2", "F", QDate(1990, 4, 5), "36", "12 RIZAL ST", "STO. NINO",
                                           "2000"});
        const db::Recordset listed = patients::ListWalkIns(*m_user, 0, QStringLiteral("MANAH"));
        QCOMPARE(listed.recordCount(), 1);
        const QString hospNum = listed.text(QStringLiteral("HospNum"));
        QVERIFY(!hospNum.isEmpty());
        QCOMPARE(patients::ListWalkIns(*m_user, 1, hospNum).recordCount(), 1);

        patients::StoredWalkIn w = patients::LoadWalkIn(*m_user, hospNum);
        QVERIFY(w.found);
        QCOMPARE(w.birthDate, QDate(1990, 4, 5));
        QCOMPARE(w.civilStatus.trimmed(), QStringLiteral("2"));
        QCOMPARE(w.address1, QStringLiteral("12 RIZAL ST"));

        QVERIFY(patients::UpdateWalkIn(*m_user, {hospNum, "MANAHAN", "ROSARIO", "LIM", QDate(), "36", "F", "1", "12 RIZAL ST",
                                                 "STO. NINO", "2000"}));
        w = patients::LoadWalkIn(*m_user, hospNum);
        QCOMPARE(w.firstName, QStringLiteral("ROSARIO"));
        QCOMPARE(w.birthDate, QDate());

        const qint64 masters = count(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster"));
        QVERIFY(!patients::UpdateWalkIn(*m_user, {"999999", "NOBODY", "", "", QDate(), "", "M", "1", "", "", ""}));
        QCOMPARE(count(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster")), masters);
        QCOMPARE(count(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster where LastName = 'NOBODY'")), 0);
    }

    // The override's statements: the name and address by the hospital's functions (empty for a
    // number nobody has), and the log of who let the patient register.
    void balanceCheck_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("a patient with a zip code only") << "004243" << "MANALO, RENATO SALAS" << "2000";
        QTest::newRow("no such patient") << "999999" << "" << "";
    }
    void balanceCheck()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const patients::NameAndAddress patient = patients::ReadNameAndAddress(*m_user, hospNum);
        QVERIFY(patient.found);   // the statement answers one row, whoever the number names
        QCOMPARE(patient.name, name);
        QCOMPARE(patient.address, address);

        const qint64 before = count(QStringLiteral("select count(*) from PATIENT_DATA..tbAdmitWithBalanceLogs where HospNum = ?"), {hospNum});
        patients::LogAdmitWithBalance(*m_user, hospNum, QStringLiteral("N0001"));
        QCOMPARE(count(QStringLiteral("select count(*) from PATIENT_DATA..tbAdmitWithBalanceLogs where HospNum = ?"
                                      " and EmployeeID = 'N0001'"), {hospNum}),
                 before + 1);
    }

    // One registration's fields: dates and times in their shown forms, empty when null, a
    // missing civil status read as "1", the birth date as stored.
    void registration_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("admDate");
        QTest::addColumn<QString>("admTime");
        QTest::addColumn<QString>("dcrDate");
        QTest::addColumn<QString>("billingDate");
        QTest::addColumn<QString>("civilStatus");
        QTest::newRow("an open registration") << "OC24-0001" << "03/06/2026" << "09:15AM" << "" << "" << "1";
        QTest::newRow("a discharged, billed one") << "OC23-0415" << "12/01/2025" << "09:00AM" << "12/01/2025" << "12/01/2025" << "1";
        QTest::newRow("a walk-in") << "WI000001" << "03/06/2026" << "11:00AM" << "" << "" << "1";
    }
    void registration()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, admDate);
        QFETCH(QString, admTime);
        QFETCH(QString, dcrDate);
        QFETCH(QString, billingDate);
        QFETCH(QString, civilStatus);
        QString current = QStringLiteral("0"), byNumber = QStringLiteral("1");
        const db::Recordset rs = patients::RegisteredOutpatients(*m_user, patients::spOutpatient(current, byNumber, idNum));
        QCOMPARE(rs.recordCount(), 1);
        const patients::OutpatientRegistration r = patients::ReadRegistration(rs);
        QCOMPARE(r.IdNum, idNum);
        QCOMPARE(r.AdmDate, admDate);
        QCOMPARE(r.AdmTime, admTime);
        QCOMPARE(r.DcrDate, dcrDate);
        QCOMPARE(r.BillingDate, billingDate);
        QCOMPARE(r.CivilStatus, civilStatus);
        QVERIFY(db::Recordset::isNullValue(r.BirthDate));
    }

    // Current registrations only leave out the discharged one; no row is the recordset's error.
    void registeredList()
    {
        QString current = QStringLiteral("1"), byName = QStringLiteral("0"), santos = QStringLiteral("SANTOS");
        QCOMPARE(patients::RegisteredOutpatients(*m_user, patients::spOutpatient(current, byName, santos)).recordCount(), 1);
        current = QStringLiteral("0");
        QCOMPARE(patients::RegisteredOutpatients(*m_user, patients::spOutpatient(current, byName, santos)).recordCount(), 2);
        QString nobody = QStringLiteral("NOBODY");
        const db::Recordset none = patients::RegisteredOutpatients(*m_user, patients::spOutpatient(current, byName, nobody));
        QVERIFY_THROWS_EXCEPTION(db::DbError, patients::ReadRegistration(none));
    }

    // The search's rows carry the dates as stored: a null billing date stays null.
    void searchRowsKeepStoredDates()
    {
        const QList<patients::PatientSearchRow> rows =
            patients::GetPatient(*m_user, QStringLiteral("I"), QString(), QStringLiteral("000123"), QString());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].admissionNumber, QStringLiteral("240101"));
        QCOMPARE(db::Recordset::toDateTime(rows[0].admissionDate), QDateTime(QDate(2026, 3, 2), QTime(8, 15)));
        QVERIFY(db::Recordset::isNullValue(rows[0].billingDate));
    }
};

QTEST_MAIN(TestPatientRules)
#include "tst_patient_rules.moc"
