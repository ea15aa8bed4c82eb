// The hand-offs by which a subsystem opens a window of one above it.
#include "platform/program/Handoffs.h"
#include "support/Fixture.h"
#include <QTest>
#include <stdexcept>

class TestHandoffs : public QObject {
    Q_OBJECT
private slots:
    // Nothing fills the registry while the libraries load (no static initialiser): before a
    // program starts, every hand-off is unset.
    void initTestCase()
    {
        QStringList unset = handoffs().unset();
        unset.sort();
        QCOMPARE(unset, (QStringList{"datasheetAdmissionNumber", "findOutpatient", "loadAssessPackage", "loadPackage",
                                     "openAssessmentPackagePicker", "openCentralSupplyEntry", "openDatasheet",
                                     "openExamRequest", "openPackageBreakdown", "openPackagePicker", "openPharmacyEntry",
                                     "openReceivableEntryList"}));
        QVERIFY(!handoffs().openPackagePicker.isSet());
    }

    // The program's start-up sets every hand-off from its one list of registrations; starting
    // another program sets them again, to the same effect.
    void everyHandoffIsRegistered()
    {
        {
            testing::Fixture f;
            QVERIFY(handoffs().openPackagePicker.isSet());
            QCOMPARE(handoffs().unset(), QStringList());
        }
        testing::Fixture again;
        QCOMPARE(handoffs().unset(), QStringList());
    }

    // One that nobody set fails at its first call, naming itself, and is listed as unset.
    void anUnregisteredHandoffFailsLoudly()
    {
        testing::Fixture f;
        Handoff<int(int)> missing("openSomething");
        QCOMPARE(handoffs().unset(), QStringList{QStringLiteral("openSomething")});
        try {
            missing(1);
            QFAIL("an unregistered hand-off ran");
        } catch (const std::logic_error& e) {
            QVERIFY2(QString::fromLatin1(e.what()).contains(QLatin1String("openSomething")), e.what());
        }
        missing.set([](int value) { return value + 1; });
        QCOMPARE(missing(1), 2);
        QVERIFY(handoffs().unset().isEmpty());
    }

    // A hand-off set back to nothing (a registration taken away) fails again.
    void aClearedHandoffFailsAgain()
    {
        testing::Fixture f;
        Handoff<QString(Program&)>& number = handoffs().datasheetAdmissionNumber;
        const auto kept = number.function();
        number.set(nullptr);
        QCOMPARE(handoffs().unset(), QStringList{QStringLiteral("datasheetAdmissionNumber")});
        number.set(kept);
        QVERIFY(handoffs().unset().isEmpty());
    }
};

QTEST_MAIN(TestHandoffs)
#include "tst_handoffs.moc"
