// Windows that hold entries not yet saved close only through their Exit command and its
// question: Esc does not close them, and the window system's close (the title bar's box, Alt+F4)
// asks the question first, keeping the window and its entries when it is cancelled.
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "charges/ChargeSession.h"
#include "discharge/DischargeState.h"
#include "discharge/frmHBPS.h"
#include "platform/program/ProgramWindows.h"
#include "platform/ui/Controls.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace testing;

namespace {

// Opens the window as it ships and shows it.
using Opener = std::function<QWidget*(Fixture&, shell::frmMain*)>;

// The window system asks the window to close, as its close box or Alt+F4 does.
void closeFromTheWindowSystem(QWidget* w)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(w->windowHandle(), &close);
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestCloseOnlyThrough : public QObject {
    Q_OBJECT
private slots:
    void windowsWithEntriesAskBeforeClosing_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("question");
        QTest::newRow("Post Charges") << Opener([](Fixture& f, shell::frmMain* main) -> QWidget* {
            charges::frmCharge* w = chargetest::openPostCharges(f, main, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
            w->txtEntry->setText(QStringLiteral("LB"));
            return w;
        }) << "Are you sure to close this program?";
        QTest::newRow("discharge order") << Opener([](Fixture& f, shell::frmMain* main) -> QWidget* {
            discharge::ChartPatient chart;
            chart.txtId = QStringLiteral("240101");
            chart.txtPno = QStringLiteral("000123");
            chart.txtPatient = QStringLiteral("PATIENT");
            auto* w = new discharge::frmHBPS(*f.program, chart, main);
            w->txtRemarks->setPlainText(QStringLiteral("HOME MEDS GIVEN"));
            w->show();
            return w;
        }) << "Are you sure to close this program?";
        QTest::newRow("older assessment") << Opener([](Fixture& f, shell::frmMain*) -> QWidget* {
            auto& w = program::window<cash::frmAssessment>(*f.program);
            w.show();
            return &w;
        }) << "Are you sure to close this program?";
        QTest::newRow("cash patient") << Opener([](Fixture& f, shell::frmMain*) -> QWidget* {
            auto& w = program::window<cash::frmCash>(*f.program);
            w.show();
            return &w;
        }) << "Are you sure to close this program?";
        QTest::newRow("register cash patient") << Opener([](Fixture& f, shell::frmMain*) -> QWidget* {
            auto& w = program::window<cash::frmCashWalkInPatient>(*f.program);
            w.txtInfo[0]->setText(QStringLiteral("DELA CRUZ"));
            w.show();
            return &w;
        }) << "Are you sure to close this program?";
    }
    void windowsWithEntriesAskBeforeClosing()
    {
        QFETCH(Opener, open);
        QFETCH(QString, question);
        Fixture f(true);
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        QPointer<QWidget> w = open(f, main);
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // Esc, wherever the focus is, does not close the window and asks nothing.
        QWidget* focused = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(focused, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w && w->isVisible());
        QVERIFY2(f.box.shown.isEmpty(), qPrintable(f.box.texts().join(QLatin1Char('|'))));

        // The close box asks Exit's question; Cancel keeps the window.
        f.box.answer(question, ui::Answer::Cancel);
        closeFromTheWindowSystem(w);
        QCOMPARE(f.box.texts(), QStringList{question});
        QVERIFY(w && w->isVisible());

        // OK closes it.
        f.box.answer(question, ui::Answer::Ok);
        closeFromTheWindowSystem(w);
        QCOMPARE(f.box.texts(), (QStringList{question, question}));
        QTRY_VERIFY(!w || !w->isVisible());
    }
};

QTEST_MAIN(TestCloseOnlyThrough)
#include "tst_closeonlythrough.moc"
