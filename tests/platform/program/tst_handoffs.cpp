// The hand-offs by which a subsystem opens a window of one above it.
#include "platform/program/Handoffs.h"
#include <QTest>
#include <stdexcept>

class TestHandoffs : public QObject {
    Q_OBJECT
private slots:
    // The subsystems above set every hand-off as the program's windows load.
    void everyHandoffIsRegistered() { QCOMPARE(handoffs().unset(), QStringList()); }

    // One that nobody set fails at its first call, naming itself, and is listed as unset.
    void anUnregisteredHandoffFailsLoudly()
    {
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
