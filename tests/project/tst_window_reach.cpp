// Every window of the program, as it loads: no control that lies wholly outside the window's
// visible area can still be reached, by the focus (Tab, a click elsewhere) or by an access key
// (Alt+letter). Such a control is out of sight, so whatever it does happens unseen: it must be
// hidden (a hidden control takes neither the focus nor its access key).
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmChargeSlipNo.h"
#include "assessment/frmSpecimenEntry.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "cash/frmCancellation.h"
#include "cash/frmCashPickList.h"
#include "cash/frmOutpatient.h"
#include "cash/frmPendingList.h"
#include "cash/frmRates.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/ExamPickers.h"
#include "datasheet/orders/frmExamPicker.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "hemodialysis/frmCycle.h"
#include "packages/PackagePickers.h"
#include "packages/frmBuild_Package.h"
#include "packages/frmListPackageCharges.h"
#include "patients/frmBalanceCheck.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearchPatient.h"
#include "patients/frmWalkIn.h"
#include "patients/frmWalkInUpdate.h"
#include "platform/components/CodeList.h"
#include "platform/components/LabResultWindow.h"
#include "platform/db/Recordset.h"
#include "platform/components/UserComponent.h"
#include "pricing/frmOPDsettings.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmListReceivable.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "reporting/frmCensus.h"
#include "reporting/frmLedger.h"
#include "reporting/frmReport.h"
#include "reporting/frmReportRange.h"
#include "reporting/frmReprint.h"
#include "requests/frmPostDiet.h"
#include "requests/frmReprintRequestForm.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestEntry.h"
#include "shell/frmAbout.h"
#include "shell/frmDeletePassword.h"
#include "shell/frmMain.h"
#include "shell/frmSearch.h"
#include "shell/frmSearcher.h"
#include "shell/frmSplash.h"
#include "shell/frmStandBy.h"
#include "shell/frmTrails.h"
#include "shell/frmUserSearching.h"
#include "shell/frmUserSetting.h"
#include "shell/frmUserValidation.h"
#include "support/Fixture.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace testing;

namespace {

// Builds the window on a started program; the window is the program's shared instance or owned
// by `keep`.
using Build = std::function<QWidget*(Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep)>;

template <class W> Build shared()
{
    return [](Fixture& f, std::vector<std::unique_ptr<QWidget>>&) -> QWidget* { return &f.program->window<W>(); };
}

template <class W, class... Args> Build owned(Args... args)
{
    return [args...](Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep) -> QWidget* {
        keep.push_back(std::make_unique<W>(*f.program, args...));
        return keep.back().get();
    };
}

template <class W> Build plain()
{
    return [](Fixture&, std::vector<std::unique_ptr<QWidget>>& keep) -> QWidget* {
        keep.push_back(std::make_unique<W>());
        return keep.back().get();
    };
}

QString accessKeyText(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->buddy() ? l->text() : QString();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->isCheckable() ? g->title() : QString();
    return QString();
}

// True when an ancestor below `window` is a window of its own or scrolls its content.
bool outsideTheCheck(QWidget* w, QWidget* window)
{
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
        if (a->isWindow() || qobject_cast<QAbstractScrollArea*>(a))
            return true;
    return w->isWindow();
}

// The controls shown in the window's current state that no part of the window's area holds,
// yet take the focus or an access key.
QStringList reachableOutOfSight(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (outsideTheCheck(w, window) || !w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(accessKeyText(w));
        const bool focus = w->focusPolicy() != Qt::NoFocus;
        if (!focus && key.isEmpty())
            continue;
        QRect seen(w->mapTo(window, QPoint(0, 0)), w->size());
        for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
            seen &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        seen &= window->rect();
        if (seen.isEmpty())
            found << QStringLiteral("%1%2").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                          : w->objectName(),
                                                key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString() + QLatin1Char(')'));
    }
    return found;
}

// Every page of every tab control in turn, then the window as it loaded.
QStringList reachableOutOfSightOnEveryPage(QWidget* window)
{
    QStringList found = reachableOutOfSight(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (const QString& name : reachableOutOfSight(window))
                if (!found.contains(name))
                    found << name;
        }
        tabs->setCurrentIndex(current);
    }
    return found;
}

discharge::ChartPatient chartPatient()
{
    discharge::ChartPatient chart;
    chart.txtId = QStringLiteral("240101");
    chart.txtPno = QStringLiteral("000123");
    chart.txtPatient = QStringLiteral("DELA CRUZ, MARIA");
    chart.txtRoom = QStringLiteral("301");
    return chart;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestWindowReach : public QObject {
    Q_OBJECT
private slots:
    void noControlOutOfSightIsReachable_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("messages");   // what the window's load says with the demo data
        const QStringList none;
        QTest::newRow("frmMain") << Build([](Fixture& f, auto&) -> QWidget* { return f.program->mainWindow(); }) << none;
        QTest::newRow("frmCharge") << shared<charges::frmCharge>() << none;
        QTest::newRow("frmChargeSlipVerification") << owned<charges::frmChargeSlipVerification>() << none;
        QTest::newRow("frmUserValidation") << owned<shell::frmUserValidation>() << none;
        QTest::newRow("frmDeletePassword") << owned<shell::frmDeletePassword>() << none;
        QTest::newRow("frmUserSetting") << owned<shell::frmUserSetting>() << none;
        QTest::newRow("frmUserSearching") << Build([](Fixture& f, auto& keep) -> QWidget* {
            keep.push_back(std::make_unique<shell::frmUserSetting>(*f.program));
            auto& editor = static_cast<shell::frmUserSetting&>(*keep.back());
            // Destroyed before its editor, which may own it.
            keep.insert(keep.begin(), std::make_unique<shell::frmUserSearching>(*f.program, editor));
            return keep.front().get();
        }) << none;
        QTest::newRow("frmCodeList") << Build([](Fixture& f, auto& keep) -> QWidget* {
            db::Connection& c = f.program->connection();
            keep.push_back(std::make_unique<components::frmCodeList>(
                QStringLiteral("Doctors"), QString(),
                [&c](const QString&) { return c.openRecordset(QStringLiteral("select DoctorID, LastName from BUILD_FILE..tbCoDoctor")); }));
            return keep.back().get();
        }) << none;
        QTest::newRow("frmSearch") << shared<shell::frmSearch>() << none;
        QTest::newRow("frmSearcher") << shared<shell::frmSearcher>() << none;
        QTest::newRow("frmTrails") << shared<shell::frmTrails>() << none;
        QTest::newRow("frmAbout") << plain<shell::frmAbout>() << none;
        QTest::newRow("frmSplash") << plain<shell::frmSplash>() << none;
        QTest::newRow("frmStandBy") << Build([](Fixture& f, auto& keep) -> QWidget* {
            keep.push_back(std::make_unique<shell::frmStandBy>(*f.program, f.program->mainWindow()));
            return keep.back().get();
        }) << none;
        QTest::newRow("frmSignIn") << Build([](Fixture& f, auto& keep) -> QWidget* {
            keep.push_back(std::make_unique<components::frmSignIn>(f.program->box()));
            return keep.back().get();
        }) << none;
        QTest::newRow("frmLabResult") << plain<components::frmLabResult>() << none;
        QTest::newRow("frmSearchPatient") << shared<patients::frmSearchPatient>() << none;
        QTest::newRow("frmWalkIn") << shared<patients::frmWalkIn>() << none;
        QTest::newRow("frmWalkInUpdate") << shared<patients::frmWalkInUpdate>() << none;
        QTest::newRow("frmRegisteredOPD") << shared<patients::frmRegisteredOPD>() << none;
        QTest::newRow("frmBalanceCheck") << owned<patients::frmBalanceCheck>() << none;
        QTest::newRow("frmFinal") << shared<datasheet::frmFinal>() << none;
        QTest::newRow("frmRemarks") << owned<datasheet::orders::frmRemarks>() << none;
        for (const datasheet::orders::PickerProfile& profile : datasheet::orders::PickerProfile::all())
            QTest::newRow(qPrintable(profile.window)) << Build([profile](Fixture&, auto& keep) -> QWidget* {
                keep.push_back(std::make_unique<datasheet::orders::frmExamPicker>(profile, nullptr));
                return keep.back().get();
            }) << none;
        QTest::newRow("frmAssessmentEntry") << shared<assessment::frmAssessmentEntry>() << none;
        QTest::newRow("frmAssessStatus") << shared<assessment::frmAssessStatus>() << none;
        QTest::newRow("frmChargeSlipNo") << shared<assessment::frmChargeSlipNo>() << none;
        QTest::newRow("frmSpecimenEntry") << shared<assessment::frmSpecimenEntry>() << none;
        QTest::newRow("frmAssessment") << shared<cash::frmAssessment>() << none;
        QTest::newRow("frmCashCom") << shared<cash::frmCashCom>() << none;
        QTest::newRow("frmCashList") << shared<cash::frmCashList>() << none;
        QTest::newRow("frmCash") << shared<cash::frmCash>() << none;
        QTest::newRow("frmCashWalkIn") << shared<cash::frmCashWalkIn>() << none;
        QTest::newRow("frmCashWalkInPatient") << shared<cash::frmCashWalkInPatient>() << none;
        QTest::newRow("frmOutpatient") << shared<cash::frmOutpatient>() << none;
        QTest::newRow("frmRates") << shared<cash::frmRates>() << none;
        QTest::newRow("frmCancelList") << shared<cash::frmCancelList>() << none;
        QTest::newRow("frmCancellation") << shared<cash::frmCancellation>() << none;
        QTest::newRow("frmPendingList") << shared<cash::frmPendingList>() << none;
        QTest::newRow("frmBuild_Package") << shared<packages::frmBuild_Package>() << none;
        QTest::newRow("frmListPackageCharges") << shared<packages::frmListPackageCharges>() << none;
        QTest::newRow("frmListPackage") << shared<packages::frmListPackage>() << none;
        QTest::newRow("frmOPDPackage") << shared<packages::frmOPDPackage>() << none;
        QTest::newRow("frmCycle") << shared<hemodialysis::frmCycle>() << none;
        QTest::newRow("frmDischargeMenu") << owned<discharge::frmDischargeMenu>(chartPatient()) << none;
        QTest::newRow("frmHBPS") << owned<discharge::frmHBPS>(chartPatient()) << none;
        QTest::newRow("frmDischargeNotice") << owned<discharge::frmDischargeNotice>() << none;
        QTest::newRow("frmClearPatient") << owned<discharge::frmClearPatient>(QStringLiteral("240101")) << none;
        QTest::newRow("frmReceivable") << shared<receivables::frmReceivable>() << none;
        QTest::newRow("frmReceivableEntry") << shared<receivables::frmReceivableEntry>() << none;
        QTest::newRow("frmListReceivable") << Build([](Fixture& f, auto& keep) -> QWidget* {
            keep.push_back(std::make_unique<receivables::frmListReceivable>(*f.program,
                                                                            f.program->window<receivables::frmReceivable>()));
            return keep.back().get();
        }) << none;
        QTest::newRow("frmARPatients") << owned<receivables::frmARPatients>(QStringLiteral("DELA"), QStringLiteral("I")) << none;
        QTest::newRow("frmLedger") << shared<reporting::frmLedger>() << none;
        QTest::newRow("frmReportRange") << shared<reporting::frmReportRange>() << none;
        QTest::newRow("frmCensus") << owned<reporting::frmCensus>() << none;
        QTest::newRow("frmReport") << owned<reporting::frmReport>() << none;
        QTest::newRow("frmReprint") << owned<reporting::frmReprint>() << none;
        QTest::newRow("frmRequest") << owned<requests::frmRequest>() << none;
        QTest::newRow("frmCSREntry") << shared<requests::frmCSREntry>() << none;
        QTest::newRow("frmPHEntry") << shared<requests::frmPHEntry>() << none;
        QTest::newRow("frmPostDiet") << owned<requests::frmPostDiet>() << none;
        QTest::newRow("frmReprintRequestForm") << owned<requests::frmReprintRequestForm>(QStringLiteral("LB")) << none;
        QTest::newRow("frmOPDsettings") << owned<pricing::frmOPDsettings>() << none;
    }
    void noControlOutOfSightIsReachable()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, messages);
        Fixture f(true);
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        // A selected in-patient, as most work windows expect.
        main->txtHospNum->setText(QStringLiteral("000123"));
        main->txtIDNum->setText(QStringLiteral("240101"));
        main->txtPatInOut->setText(QStringLiteral("I"));
        main->txtPatName->setText(QStringLiteral("DELA CRUZ, MARIA"));
        for (const QString& m : messages)
            f.box.expect(m);
        std::vector<std::unique_ptr<QWidget>> keep;
        QWidget* window = build(f, keep);
        QVERIFY(window);
        // Shown as the user sees it: sized, laid out, a child window in its frame.
        main->show();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->show();
        window->show();
        QCoreApplication::processEvents();
        const QStringList found = reachableOutOfSightOnEveryPage(window);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("reachable out of sight: ") + found.join(QStringLiteral(", "))));
        keep.clear();
        f.verifyDoubles();
    }
};

QTEST_MAIN(TestWindowReach)
#include "tst_window_reach.moc"
