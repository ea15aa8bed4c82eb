// Typed and stored text shows as plain text wherever it reaches the screen: in message boxes
// (the sign-in refusal, the guard for errors no routine handles) and in the labels that show
// a stored name.
#include "patients/frmBalanceCheck.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "platform/program/frmSearch.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// If the markup were rendered, the label's text() would still return this string; the test
// therefore checks the label's text format as well.
const QString kMarkup = QStringLiteral("<h1>BIG</h1><hr>");

// A message box built as the screen builds it, kept open for inspection instead of shown.
class InspectedMessageBox : public ui::MessageBox {
public:
    // Builds the box the way the screen does but never runs it. It answers Ok and keeps the box so
    // its label can be read.
    ui::Answer show(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        box = std::make_unique<QMessageBox>();
        ui::ScreenMessageBox::prepare(*box, text, icon, buttons, title);
        return ui::Answer::Ok;
    }
    // qt_msgbox_label is the object name Qt gives the text label inside QMessageBox.
    QLabel* label() const { return box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr; }
    std::unique_ptr<QMessageBox> box;
};

} // namespace

class TestPlainText : public QObject {
    Q_OBJECT
private slots:
    void typedAndStoredTextShowsAsPlainText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");   // the text as shown, markup included
        QTest::newRow("sign-in refusal for an ID in markup")
            << "sign-in" << components::UserComponent::refusedMessage();
        QTest::newRow("error that no routine handles") << "guard" << QStringLiteral("Invalid column '%1'.").arg(kMarkup);
        QTest::newRow("message naming a typed value") << "box" << QStringLiteral("Employee ID %1").arg(kMarkup);
        QTest::newRow("unpaid-balance patient's name") << "balance" << kMarkup + QStringLiteral(", ANA");
        QTest::newRow("status bar employee's name") << "status bar" << QStringLiteral("ANA ") + kMarkup;
        QTest::newRow("pick list hospital's name") << "pick list" << kMarkup;
    }
    void typedAndStoredTextShowsAsPlainText()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Fixture f;
        InspectedMessageBox inspected;
        QLabel* shown = nullptr;
        std::unique_ptr<QWidget> window;
        if (path == QLatin1String("sign-in")) {
            components::UserComponent user(inspected, f.host);
            user.setEnvironment(program::paths(*f.program).userSettingsFile, f.programFolder());
            // The script types the markup as the ID and clicks OK, which is refused. It then
            // cancels so ShowMain returns.
            f.host.onceModal<components::frmSignIn>([](components::frmSignIn* d) {
                d->txtEmployeeID->setText(kMarkup);
                d->txtPassword->setText(QStringLiteral("x"));
                d->cmdOK->click();
                d->cmdCancel->click();
            });
            user.ShowMain();
            shown = inspected.label();
        } else if (path == QLatin1String("guard")) {
            QString text;
            // The error is thrown and caught so currentExceptionText reads an exception in flight,
            // as the guard does for errors no routine handles.
            try {
                throw db::DbError(QStringLiteral("Invalid column '%1'.").arg(kMarkup));
            } catch (...) {
                text = ui::Guard::currentExceptionText();
            }
            ui::Guard::reportUnhandled(inspected, text);
            shown = inspected.label();
        } else if (path == QLatin1String("box")) {
            inspected.show(expected, ui::Icon::Exclamation, ui::Buttons::Ok, QString());
            shown = inspected.label();
        } else if (path == QLatin1String("balance")) {
            QVERIFY(f.startAsNurse());
            // The patient's last name is the markup; the label shows it as last name, comma, first
            // name.
            seedPatient(f.db(), QStringLiteral("000777"), kMarkup, QStringLiteral("ANA"), QString());
            program::state<SelectedPatient>(*f.program).SelectedHospNum = QStringLiteral("000777");
            auto w = std::make_unique<patients::frmBalanceCheck>(*f.program);
            shown = w->lblPatientname;
            // The window is kept until the test ends so the label pointer stays valid.
            window = std::move(w);
        } else if (path == QLatin1String("status bar")) {
            // The employee's last name is the markup; the status bar shows first name, then last.
            f.addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), kMarkup, QStringLiteral("ANA"));
            f.allRights(QStringLiteral("TEST01"));
            f.addHospitalRow();
            shell::frmMain* main = f.start();
            QVERIFY(main);
            shown = main->findChild<QLabel*>(QStringLiteral("sbPanel1"));
        } else if (path == QLatin1String("pick list")) {
            QVERIFY(f.startAsNurse());
            // The hospital's name is changed before frmSearch is built, so the label reads the
            // marked-up value.
            program::hospital(*f.program).Company = kMarkup;
            auto w = std::make_unique<program::frmSearch>(*f.program);
            shown = w->lblHospital;
            window = std::move(w);
        }
        QVERIFY(shown);
        // Plain-text format plus identical text shows the markup reaches the screen as typed
        // characters.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        QCOMPARE(shown->text(), expected);
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
