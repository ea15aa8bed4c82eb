// The out-patient record look-up and its pick list of registered out-patients.
#include "patients/clsOutpatientSearch.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include "support/GridText.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// A fixture with the shared search patients seeded, one out-patient given full personal details
// and a zip code, and one registration charged to an insurance company; search points at the
// program's clsOutpatientSearch state once the nurse sign-in succeeds, and stays null otherwise.
struct Started {
    Fixture f;
    patients::clsOutpatientSearch* search = nullptr;
    Started()
    {
        seedSearchPatients(f.db());
        // Patient 001011 gets the details oneRegistrationIsFoundAtOnce reads back; zip 2300 is
        // joined to TARLAC CITY and TARLAC by the row inserted below.
        f.db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set CivilStatus = '2', BirthDate = '1980-01-30 00:00:00.000',"
                                      " Age = '46', HouseStreet = '88 Luna St.', Barangay = 'Poblacion', ZipCode = '2300'"
                                      " where HospNum = '001011'"));
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values ('2300', 'TARLAC CITY', 'TARLAC')"));
        // OC24-0008 is charged to PHIC, so its look-up yields the company name that
        // cancelledPickerKeepsTheProperties checks.
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values ('PHIC', 'Philippine Health Insurance')"));
        f.db().execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set AccountNum = 'PHIC' where IdNum = 'OC24-0008'"));
        if (f.startAsNurse()) {
            search = &program::state<patients::clsOutpatientSearch>(*f.program);
            search->attach(*f.program);
        }
        // Clears the setup's calls so calls() lists only the look-ups a test triggers.
        f.server().clearCalls();
    }
    // Keeps only each call's arguments, in order; for the look-up these are the current flag, the
    // by-number flag and the search text, as spOutpatient takes them.
    QList<QVariantList> calls()
    {
        QList<QVariantList> out;
        for (const auto& c : f.server().calls())
            out << c.args;
        return out;
    }
};


} // namespace

class TestOutpatientSearch : public QObject {
    Q_OBJECT
private slots:
    // A number matching one registration fills every property without the picker, after a single
    // all-registrations, by-number call.
    void oneRegistrationIsFoundAtOnce()
    {
        Started s;
        QString number = QStringLiteral("OC24-0001");
        QVERIFY(s.search->ValidatePatient(number));
        QCOMPARE(number, QStringLiteral("OC24-0001"));
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmRegisteredOPD")));
        QCOMPARE(s.calls(), (QList<QVariantList>{{"0", "1", "OC24-0001"}}));
        QCOMPARE(s.search->IDNumber, QStringLiteral("OC24-0001"));
        QCOMPARE(s.search->HospitalNumber, QStringLiteral("001011"));
        QCOMPARE(s.search->LastName, QStringLiteral("SANTOS"));
        QCOMPARE(s.search->AccountNum, QStringLiteral("001011"));
        QCOMPARE(s.search->AdmDate, QStringLiteral("03/06/2026"));
        QCOMPARE(s.search->AdmTime, QStringLiteral("09:15AM"));
        QCOMPARE(s.search->DcrDate, QString());
        QCOMPARE(s.search->DcrTime, QString());
        QCOMPARE(s.search->BillingDate, QString());
        QCOMPARE(s.search->CivilStatus, QStringLiteral("2"));
        // The birth date drops leading zeros, unlike the admission date 03/06/2026.
        QCOMPARE(s.search->BirthDate, QStringLiteral("1/30/1980"));
        QCOMPARE(s.search->Age, QStringLiteral("46"));
        QCOMPARE(s.search->HouseStreet, QStringLiteral("88 Luna St."));
        QCOMPARE(s.search->Town, QStringLiteral("TARLAC CITY"));
        QCOMPARE(s.search->Province, QStringLiteral("TARLAC"));
        // A discharged registration is found as well, with its discharge and billing dates.
        number = QStringLiteral("OC23-0415 ");
        QVERIFY(s.search->ValidatePatient(number));
        QCOMPARE(s.search->DcrDate, QStringLiteral("12/01/2025"));
        QCOMPARE(s.search->DcrTime, QStringLiteral("04:00PM"));
        QCOMPARE(s.search->BillingDate, QStringLiteral("12/01/2025"));
    }

    // The pick list shows registration numbers and names whole, however long: two numbers that
    // differ only at their end read apart.
    void thePickListShowsItsTextsWhole()
    {
        // Two registrations of patient 001415 whose numbers differ only in the digit before the
        // final B.
        Started s;
        addRegistration(s.f.db(), {QStringLiteral("OC24-0009B"), QStringLiteral("001415"), QStringLiteral("2026-03-07 10:00:00.000"), {}, {},
                                   QStringLiteral("001415"), QStringLiteral("O")});
        addRegistration(s.f.db(), {QStringLiteral("OC24-0008B"), QStringLiteral("001415"), QStringLiteral("2026-03-07 11:00:00.000"), {}, {},
                                   QStringLiteral("001415"), QStringLiteral("O")});
        QStringList numbers;
        QStringList cut;
        // When the picker opens, the handler reads column 1 of every data row (row 0 is the
        // header), asks cutGridTexts for columns 1 to 5 expecting nothing cut, then picks row 1
        // with Enter.
        s.f.host.onceModal<patients::frmRegisteredOPD>([&](patients::frmRegisteredOPD* p) {
            for (int r = 1; r < p->grdTable->Rows(); ++r)
                numbers << p->grdTable->TextMatrix(r, 1);
            cut = cutGridTexts(*p->grdTable, {1, 2, 3, 4, 5});
            p->grdTable->setRow(1);
            QTest::keyClick(p->grdTable, Qt::Key_Return);
        });
        // OBR matches no registration number, so the picker opens, and its list includes the two
        // registrations added above.
        QString number = QStringLiteral("OBR");
        QVERIFY(s.search->ValidatePatient(number));
        QVERIFY2(numbers.contains(QStringLiteral("OC24-0009B")) && numbers.contains(QStringLiteral("OC24-0008B")), qPrintable(numbers.join(u',')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void notFoundThenChosenInThePicker()
    {
        Started s;
        s.f.host.onceModal<patients::frmRegisteredOPD>([](patients::frmRegisteredOPD* p) {
            // It opens searching current registrations by last name with the number not found.
            QCOMPARE(p->windowTitle(), QStringLiteral("Registered Outpatients"));
            QCOMPARE(p->txtSearch->text(), QStringLiteral("OBR"));
            QCOMPARE(p->cmbSearch->currentText(), QStringLiteral("Last Name"));
            QVERIFY(p->chkCurrent->isChecked());
            QCOMPARE(p->grdTable->Rows(), 2);
            QCOMPARE(p->grdTable->TextMatrix(1, 1), QStringLiteral("OC24-0008"));
            QCOMPARE(p->grdTable->TextMatrix(0, 5), QStringLiteral("Adm. Date"));
            QCOMPARE(p->grdTable->Cols(), 6);
            QVERIFY(p->cmdSelect->isEnabled());
            // By number among all registrations.
            p->cmbSearch->setCurrentIndex(1);
            p->chkCurrent->click();
            // setText bypasses the upper-casing of typed keys: the search is sent trimmed but
            // lower-case, while the grid still shows OC23-0415.
            p->txtSearch->setText(QStringLiteral("  oc23-0415 "));
            QTest::keyClick(p->txtSearch, Qt::Key_Return);
            QCOMPARE(p->grdTable->TextMatrix(1, 1), QStringLiteral("OC23-0415"));
            // Down in the search box moves the grid to its first data row.
            QTest::keyClick(p->txtSearch, Qt::Key_Down);
            QCOMPARE(p->grdTable->Row(), 1);
            QTest::keyClick(p->grdTable, Qt::Key_Return);
        });
        QString number = QStringLiteral("OBR");
        QVERIFY(s.search->ValidatePatient(number));
        QCOMPARE(s.search->IDNumber, QStringLiteral("OC23-0415"));
        // The number look-up, the picker's opening search, one search after the option changes,
        // the typed search, then the chosen number looked up again by number.
        QCOMPARE(s.calls(), (QList<QVariantList>{{"0", "1", "OBR"}, {"1", "0", "OBR"}, {"0", "1", "OBR"},
                                                 {"0", "1", "oc23-0415"}, {"0", "1", "OC23-0415"}}));
        // The chosen number stays in the properties after the picker is unloaded.
        QCOMPARE(patients::frmRegisteredOPD::properties(*s.f.program).ResultCode, QStringLiteral("OC23-0415"));
        QVERIFY(!program::isLoaded<patients::frmRegisteredOPD>(*s.f.program));
    }

    // A first look-up succeeds; a second opens the picker, which is escaped, and the first one's
    // properties remain.
    void cancelledPickerKeepsTheProperties()
    {
        Started s;
        QString first = QStringLiteral("OC24-0008");
        QVERIFY(s.search->ValidatePatient(first));
        QCOMPARE(s.search->Company, QStringLiteral("Philippine Health Insurance"));
        QCOMPARE(s.search->CivilStatus, QStringLiteral("1"));   // empty civil status
        s.f.host.onceModal<patients::frmRegisteredOPD>([](patients::frmRegisteredOPD* p) {
            // No match: the header and one empty row, Select disabled; Enter and a double-click do nothing.
            QCOMPARE(p->grdTable->Rows(), 2);
            QCOMPARE(p->grdTable->TextMatrix(1, 1), QString());
            QCOMPARE(p->grdTable->TextMatrix(0, 1), QStringLiteral("Adm #"));
            QVERIFY(!p->cmdSelect->isEnabled());
            QTest::keyClick(p->txtSearch, Qt::Key_Down);
            QCOMPARE(p->grdTable->Row(), 1);
            QTest::keyClick(p->grdTable, Qt::Key_Return);
            QTest::mouseDClick(p->grdTable->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
            QVERIFY(p->isVisible());
            // Typed keys arrive upper-cased.
            p->txtSearch->clear();
            QTest::keyClicks(p->txtSearch, QStringLiteral("dela"));
            QCOMPARE(p->txtSearch->text(), QStringLiteral("DELA"));
            QTest::keyClick(p, Qt::Key_Escape);
        });
        QString missing = QStringLiteral("NOSUCH");
        // Escaping the picker makes the look-up answer false with Valid false.
        QVERIFY(!s.search->ValidatePatient(missing));
        QCOMPARE(s.search->IDNumber, QStringLiteral("OC24-0008"));
        QVERIFY(!patients::frmRegisteredOPD::properties(*s.f.program).Valid);
        QVERIFY(!program::isLoaded<patients::frmRegisteredOPD>(*s.f.program));
    }

    void closeBoxAfterAnEarlierChoiceReportsNoChoice()
    {
        // An empty number matches every registration: the picker opens. Its load starts with no
        // choice, so closing it by its close box reports none, whatever an earlier use chose.
        Started s;
        // Sets the properties as if an earlier use had chosen OC24-0001, with Valid true.
        patients::frmRegisteredOPD::properties(*s.f.program) = {QStringLiteral("X"), QStringLiteral("OC24-0001"), true};
        // Matched by name as a plain widget; close() takes the close-box path rather than Escape
        // or Select.
        s.f.host.onceModal(QStringLiteral("frmRegisteredOPD"), [](QWidget* w) { w->close(); });
        QString blank;
        QVERIFY(!s.search->ValidatePatient(blank));
        // The empty number opens the picker exactly once.
        QCOMPARE(s.f.host.modalShown.count(QStringLiteral("frmRegisteredOPD")), 1);
        QVERIFY(!patients::frmRegisteredOPD::properties(*s.f.program).Valid);
        QCOMPARE(patients::frmRegisteredOPD::properties(*s.f.program).ResultCode, QString());
        QCOMPARE(patients::frmRegisteredOPD::properties(*s.f.program).PatientRecord, QString());
    }
};

QTEST_MAIN(TestOutpatientSearch)
#include "tst_outpatient_search.moc"
