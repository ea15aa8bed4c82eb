// When the datasheet's result lists are read: once per opening, the first time each sub-tab is
// shown, and again by Refresh; ResultType names the radiology list read last through a tab.
#include "datasheet/results/ResultLists.h"
#include "platform/program/SharedState.h"
#include <QTabWidget>
#include <QTest>

using namespace datasheet::results;

class TestResultTabs : public QObject {
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<int>>("reads");      // the loaders run, by sub-tab, in order
        QTest::addColumn<QString>("resultType");
        QTest::addColumn<int>("shownTab");

        QTest::newRow("opening reads the X-ray list twice") << QStringList{"open", "timer"} << QList<int>{0, 0} << "XR" << 0;
        QTest::newRow("X-ray, CT, X-ray leaves CT")
            << QStringList{"open", "timer", "tab 2", "tab 0"} << QList<int>{0, 0, 2} << "CT" << 0;
        QTest::newRow("Refresh keeps ResultType and reads again")
            << QStringList{"open", "timer", "tab 2", "tab 0", "refresh 0"} << QList<int>{0, 0, 2, 0} << "CT" << 0;
        QTest::newRow("a second visit reads nothing")
            << QStringList{"open", "timer", "tab 3", "tab 4", "tab 3", "tab 4"} << QList<int>{0, 0, 3, 4} << "XR" << 4;
        QTest::newRow("F5 on CT-Scan brings X-ray forward without reading")
            << QStringList{"open", "timer", "tab 2", "F5"} << QList<int>{0, 0, 2} << "CT" << 0;
        QTest::newRow("the View Results page after the timer reads nothing")
            << QStringList{"open", "timer", "tab 5", "page"} << QList<int>{0, 0, 5} << "XR" << 5;
        QTest::newRow("the View Results page before the timer reads X-ray once")
            << QStringList{"open", "page", "timer"} << QList<int>{0, 0} << "XR" << 0;
        QTest::newRow("ResultType survives a new opening")
            << QStringList{"open", "timer", "tab 1", "open"} << QList<int>{0, 0, 1, 0} << "UL" << 1;
        QTest::newRow("the pulmonary sub-tab after the timer")
            << QStringList{"open", "timer", "tab 7", "tab 6"} << QList<int>{0, 0, 7, 6} << "XR" << 6;
    }

    void sequences()
    {
        QFETCH(QStringList, actions);
        QFETCH(QList<int>, reads);
        QFETCH(QString, resultType);
        QFETCH(int, shownTab);

        ResultTabLoadFlags flags;
        QList<int> done;
        ResultLoaders loaders;
        for (int i = 0; i < ResultTabCount; ++i)
            loaders[i] = [&done, i] { done << i; };
        // The sub-tab control as the datasheet creates it: eight sub-tabs, on the last.
        QTabWidget tabs;
        for (int i = 0; i < ResultTabCount; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        tabs.setCurrentIndex(tabPulmonary);
        connect(&tabs, &QTabWidget::currentChanged, &tabs, [&](int i) { SelectResultTab(flags, i, loaders); });

        for (const QString& a : actions) {
            if (a == QLatin1String("open")) {
                // The datasheet's load: every flag set, the X-ray list read once, the flag kept.
                flags.setAll(true);
                loaders[tabXray]();
            } else if (a == QLatin1String("timer") || a == QLatin1String("F5")) {
                tabs.setCurrentIndex(tabXray);
            } else if (a.startsWith(QLatin1String("tab "))) {
                tabs.setCurrentIndex(a.mid(4).toInt());
            } else if (a.startsWith(QLatin1String("refresh "))) {
                loaders[a.mid(8).toInt()]();
            } else if (a == QLatin1String("page")) {
                SelectViewResultsPage(flags, loaders[tabXray]);
            }
        }
        QCOMPARE(done, reads);
        QCOMPARE(flags.ResultType, resultType);
        QCOMPARE(tabs.currentIndex(), shownTab);
    }

    // A loader that fails leaves its flag set: the next visit tries again.
    void failingLoaderKeepsItsFlag()
    {
        ResultTabLoadFlags flags;
        flags.setAll(true);
        ResultLoaders loaders;
        loaders[tabNuclear] = [] { throw std::runtime_error("no procedure"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, SelectResultTab(flags, tabNuclear, loaders));
        QVERIFY(flags.nuclear);
    }
};

QTEST_MAIN(TestResultTabs)
#include "tst_result_tabs.moc"
