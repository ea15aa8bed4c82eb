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
        QStringList unset = program::handoffs().unset();
        unset.sort();
        QCOMPARE(unset, (QStringList{"datasheetAdmissionNumber", "findOutpatient", "loadAssessPackage", "loadPackage",
                                     "openAssessmentPackagePicker", "openCentralSupplyEntry", "openDatasheet",
                                     "openExamRequest", "openPackageBreakdown", "openPackagePicker", "openPharmacyEntry",
                                     "openReceivableEntryList", "receivableListOffers"}));
        QVERIFY(!program::handoffs().openPackagePicker.isSet());
    }

    // The program's start-up sets every hand-off from its one list of registrations; starting
    // another program sets them again, to the same effect.
    void everyHandoffIsRegistered()
    {
        {
            testing::Fixture f;
            QVERIFY(program::handoffs().openPackagePicker.isSet());
            QCOMPARE(program::handoffs().unset(), QStringList());
        }
        testing::Fixture again;
        QCOMPARE(program::handoffs().unset(), QStringList());
    }

    // One that nobody set fails at its first call, naming itself, and is listed as unset.
    void anUnregisteredHandoffFailsLoudly()
    {
        testing::Fixture f;
        program::Handoff<int(int)> missing("openSomething");
        QCOMPARE(program::handoffs().unset(), QStringList{QStringLiteral("openSomething")});
        try {
            missing(1);
            QFAIL("an unregistered hand-off ran");
        } catch (const std::logic_error& e) {
            QVERIFY2(QString::fromLatin1(e.what()).contains(QLatin1String("openSomething")), e.what());
        }
        missing.set([](int value) { return value + 1; });
        QCOMPARE(missing(1), 2);
        QVERIFY(program::handoffs().unset().isEmpty());
    }

    // A hand-off set back to nothing (a registration taken away) fails again.
    void aClearedHandoffFailsAgain()
    {
        testing::Fixture f;
        program::Handoff<QString(Program&)>& number = program::handoffs().datasheetAdmissionNumber;
        const auto kept = number.function();
        number.set(nullptr);
        QCOMPARE(program::handoffs().unset(), QStringList{QStringLiteral("datasheetAdmissionNumber")});
        number.set(kept);
        QVERIFY(program::handoffs().unset().isEmpty());
    }
};

QTEST_MAIN(TestHandoffs)
#include "tst_handoffs.moc"
