// The tool bar's gate before a patient's work window: the right, a selected patient, an open
// account read where the window's gate reads the billing date.
#include "platform/program/CurrentPatient.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QLineEdit>
#include <QTest>

using namespace testing;
using program::BillingDateSource;

// Registering the enum as a metatype lets QTest::addColumn and QFETCH carry BillingDateSource
// values through the data table.
Q_DECLARE_METATYPE(program::BillingDateSource)

namespace {

// Each failing row expects exactly one of these texts, and kClosed is also handed to the gate as
// the text it shows for a closed account.
const QString kRights = QStringLiteral("You don't have enough rights to perform this operation.");
const QString kPatient = QStringLiteral("Select a patient.");
const QString kClosed = QStringLiteral("The account is closed.");

} // namespace

class TestWorkGate : public QObject {
    Q_OBJECT

private slots:
    void gate_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("patient");
        // Only matters when both the right and the patient are missing: false makes the gate name
        // the missing right, true the missing patient (rows "neither" and "neither, patient
        // first").
        QTest::addColumn<bool>("patientFirst");
        QTest::addColumn<BillingDateSource>("source");
        QTest::addColumn<QString>("closedIn");   // "main", "search", "receivable" (main, in receivable entry) or
                                                 // "offered" (the same, an account the receivable list offers)
        QTest::addColumn<QString>("said");       // empty: the gate lets the user through

        QTest::newRow("all there") << true << true << false << BillingDateSource::BannerUnlessReceivable << QString() << QString();
        QTest::newRow("no right") << false << true << false << BillingDateSource::BannerUnlessReceivable << QString() << kRights;
        QTest::newRow("no patient") << true << false << false << BillingDateSource::BannerUnlessReceivable << QString() << kPatient;
        QTest::newRow("neither: the right is said first") << false << false << false << BillingDateSource::None << QString() << kRights;
        QTest::newRow("neither, patient first") << false << false << true << BillingDateSource::None << QString() << kPatient;
        QTest::newRow("closed in the main window's box")
            << true << true << false << BillingDateSource::BannerUnlessReceivable << "main" << kClosed;
        // Same billing date as the "receivable" row; only the tbPatient row added in gate() tells
        // the two apart.
        QTest::newRow("receivable entry takes a closed account its list offers")
            << true << true << false << BillingDateSource::BannerUnlessReceivable << "offered" << QString();
        QTest::newRow("receivable entry keeps any other closed account closed")
            << true << true << false << BillingDateSource::BannerUnlessReceivable << "receivable" << kClosed;
        // Here the billing date sits only on the patient list's selected row, never on the main
        // window's current patient, so the gate passes.
        QTest::newRow("the patient list's date is not the main window's")
            << true << true << false << BillingDateSource::BannerUnlessReceivable << "search" << QString();
        // The banner's patient is the one the window opens for: the patient list's highlighted
        // row (another patient after a second search or an arrow key) is not looked at.
        QTest::newRow("closed in the banner") << true << true << false << BillingDateSource::Banner << "main" << kClosed;
        QTest::newRow("closed only in the patient list") << true << true << false << BillingDateSource::Banner << "search" << QString();
        QTest::newRow("closed in the banner, in receivable entry")
            << true << true << false << BillingDateSource::Banner << "receivable" << kClosed;
        // With BillingDateSource::None a billing date in the main window is ignored and the gate
        // passes.
        QTest::newRow("no account check") << true << true << false << BillingDateSource::None << "main" << QString();
    }
    void gate()
    {
        QFETCH(bool, right);
        QFETCH(bool, patient);
        QFETCH(bool, patientFirst);
        QFETCH(BillingDateSource, source);
        QFETCH(QString, closedIn);
        QFETCH(QString, said);
        // Each row builds its own Fixture and logs in as a nurse, so no patient or message carries
        // over between rows.
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        if (patient) {
            // HospNum 000123 and IdNum 240101 match the tbPatient row inserted below for the
            // "offered" row.
            testing::setPatient(w, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
            testing::setPatient(w, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        }
        // True for both "receivable" and "offered": both put the billing date in the main window
        // and switch on ReceivableMode.
        const bool receivable = closedIn == QLatin1String("receivable") || closedIn == QLatin1String("offered");
        if (closedIn == QLatin1String("main") || receivable)
            testing::setPatient(w, &program::CurrentPatient::BillingDate, QStringLiteral("3/1/2026"));
        if (closedIn == QLatin1String("offered")) {
            // Billed and discharged, open to late charges.
            addMaster(f.db(), {QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QString()});
            // The row uses the current patient's IdNum and HospNum with a billing date and
            // Latecharges 1, so the receivable list offers this account.
            f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, Latecharges)"
                                          " values ('240101', '000123', '2026-02-20 08:00:00.000', '2026-02-28 10:00:00.000',"
                                          " '2026-03-01 09:00:00.000', 1)"));
        }
        // Assigned on every row, so it is false for "", "main" and "search".
        program::state<ChargeContext>(*f.program).ReceivableMode = receivable;
        if (closedIn == QLatin1String("search"))
            f.selectListedPatient(QStringLiteral("000123"), QStringLiteral("3/1/2026"));
        // Clearing drops any message shown during setup, so only what the gate shows is checked;
        // the expected text is registered before the call.
        f.box.clear();
        if (!said.isEmpty())
            f.box.expect(said);
        // The braces pass the right flag, the closed-account text, the billing-date source and the
        // patient-first flag, in that order.
        const bool passed = program::PassWorkGate(*f.program, {right, kClosed, source, patientFirst});
        // The gate passes exactly when the row expects no message.
        QCOMPARE(passed, said.isEmpty());
        if (said.isEmpty()) {
            QVERIFY(f.box.shown.isEmpty());
        } else {
            // A failing gate shows exactly one message: a row lacking both the right and the
            // patient still gets a single text.
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown.first().text, said);
        }
    }
};

QTEST_MAIN(TestWorkGate)
#include "tst_workgate.moc"
