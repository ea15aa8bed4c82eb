// The request remarks dialog: routine or stat, a remark of at most 100 characters, Enter
// inside the box moves on, each showing starts afresh; the scheduling path no control reaches.
#include "datasheet/DatasheetState.h"
#include "datasheet/orders/frmExamPicker.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "support/Fixture.h"
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing;
using datasheet::DatasheetState;
using datasheet::orders::frmRemarks;

class TestRemarks : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
    }
    void cleanup()
    {
        f->verifyDoubles();
        f.reset();
    }

    void answers_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("remark");
        QTest::newRow("Enter at once") << 0 << "" << "N" << "";
        QTest::newRow("stat with a remark") << 1 << "  NPO since midnight " << "Y" << "  NPO since midnight ";
        QTest::newRow("routine with an apostrophe") << 0 << "O'Brien's sample" << "N" << "O'Brien's sample";
    }
    void answers()
    {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(QString, flag);
        QFETCH(QString, remark);
        DatasheetState& state = program::state<DatasheetState>(*f->program);
        state.ExamRemarks = QStringLiteral("left over");
        frmRemarks d(*f->program);
        QCOMPARE(d.windowTitle(), QStringLiteral("Remarks Entry"));
        QVERIFY(state.ExamRemarks.isEmpty());        // the load empties it
        QVERIFY(d.Option1[0]->isChecked());
        QVERIFY(!d.Option1[2]->isEnabled());
        d.Option1[option]->click();
        QTest::keyClicks(d.txtRemarks, typed);
        d.Command1->click();
        QCOMPARE(state.StatFlag, flag);
        QCOMPARE(state.ExamRemarks, remark);
    }

    // 100 characters at most; Enter in the box moves the focus on and does not close it; a
    // dialog closed without Enter leaves the flag of the showing before.
    void remarkBox()
    {
        DatasheetState& state = program::state<DatasheetState>(*f->program);
        state.StatFlag = QStringLiteral("Y");
        frmRemarks d(*f->program);
        d.show();
        QTest::keyClicks(d.txtRemarks, QString(101, QLatin1Char('r')));
        QCOMPARE(d.txtRemarks->text().size(), 100);
        d.txtRemarks->setFocus();
        QTest::keyClick(d.txtRemarks, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(!d.txtRemarks->hasFocus());
        d.close();
        QCOMPARE(state.StatFlag, QStringLiteral("Y"));
        QVERIFY(state.ExamRemarks.isEmpty());
    }

    // The schedule path: both pickers on, the date kept from the server's day to a week on, the
    // remark written from them and locked; the flag stays "N".
    void schedulePath()
    {
        frmRemarks d(*f->program);
        d.schedule();
        QVERIFY(d.DTPicker1->isEnabled() && d.DTPicker2->isEnabled());
        QCOMPARE(d.DTPicker1->minimumDate(), QDate(2026, 3, 4));
        QCOMPARE(d.txtRemarks->text(), QStringLiteral("03/04/2026 02:05:09 PM"));
        QVERIFY(d.txtRemarks->isReadOnly());
        d.DTPicker1->setDate(QDate(2026, 3, 5));
        QCOMPARE(d.txtRemarks->text(), QStringLiteral("03/05/2026 02:05:09 PM"));
        d.Option1[2]->setChecked(true);
        d.Command1->click();
        QCOMPARE(program::state<DatasheetState>(*f->program).StatFlag, QStringLiteral("N"));
        QCOMPARE(program::state<DatasheetState>(*f->program).ExamRemarks, QStringLiteral("03/05/2026 02:05:09 PM"));
        d.Option1[0]->click();
        QVERIFY(!d.DTPicker1->isEnabled() && !d.DTPicker2->isEnabled());
    }
};

QTEST_MAIN(TestRemarks)
#include "tst_remarks.moc"
