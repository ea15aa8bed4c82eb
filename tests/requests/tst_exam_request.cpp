// The exam request window: look-up by department, price by room class, the four checks, the
// editor keys, and the copy into the datasheet's orders.
#include "datasheet/orders/ExamOrders.h"
#include "platform/components/CodeList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "requests/DatasheetLink.h"
#include "requests/frmRequest.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmSearcher.h"
#include "support/Fixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace testing;
using requests::frmRequest;
namespace orders = datasheet::orders;

namespace {

struct Session {
    Fixture f{true};
    Session()
    {
        f.startAsNurse();
        patient(QStringLiteral("240102"), QStringLiteral("A"));
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam, RateA, RateB, RateC, RateD, RateE)"
                                      " values ('12', 'GALLBLADDER', 800, 850, 900, 950, 1000), ('0', 'RESERVED', 1, 1, 1, 1, 1)"));
    }
    Program& p() { return *f.program; }
    void patient(const QString& id, const QString& roomClass)
    {
        program::state<SelectedPatient>(p()).SelectedIdNum = id;
        program::state<SelectedPatient>(p()).RoomClassID = roomClass;
    }
    std::unique_ptr<frmRequest> open(const QString& dept)
    {
        auto w = std::make_unique<frmRequest>(p());
        w->setWindowTitle(QStringLiteral("Request Entry"));
        w->txtDept->setText(dept);
        return w;
    }
};

void enter(frmRequest* w, const QString& text)
{
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

QStringList rowCells(frmRequest* w, int row)
{
    QStringList out;
    for (int c = 1; c <= 7; ++c)
        out << w->mshflexEntry->TextMatrix(row, c);
    return out;
}

} // namespace

class TestExamRequest : public QObject {
    Q_OBJECT
private slots:
    void opens()
    {
        Session s;
        program::frmSearcher::values(s.p()).UltraExamId = QStringLiteral("US004");
        auto w = s.open(QStringLiteral("LB"));
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->Cols(), 8);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QString());   // row 1 is not numbered
        QCOMPARE(ui::typingLimit(w->txtEntry), 4);
        QCOMPARE(program::frmSearcher::values(s.p()).UltraExamId, QString());
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key"));
    }

    // Each department's source, priced by the room class (none for F), QTY "1", STAT "N".
    void lookUpAndPrice_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("LB A") << "LB" << "1" << "A" << QStringList{"1", "COMPLETE BLOOD COUNT", "1", "350", "HE", "N", ""};
        QTest::newRow("LB C") << "LB" << "1" << "C" << QStringList{"1", "COMPLETE BLOOD COUNT", "1", "300", "HE", "N", ""};
        QTest::newRow("LB F") << "LB" << "1" << "F" << QStringList{"1", "COMPLETE BLOOD COUNT", "1", "", "HE", "N", ""};
        QTest::newRow("XR A") << "XR" << "345" << "A" << QStringList{"345", "CHEST PA", "1", "520", "", "N", ""};
        QTest::newRow("XR C") << "XR" << "345" << "C" << QStringList{"345", "CHEST PA", "1", "450", "", "N", ""};
        QTest::newRow("XR F") << "XR" << "345" << "F" << QStringList{"345", "CHEST PA", "1", "", "", "N", ""};
        QTest::newRow("US A") << "US" << "12" << "A" << QStringList{"12", "GALLBLADDER", "1", "800", "", "N", ""};
        QTest::newRow("US C") << "US" << "12" << "C" << QStringList{"12", "GALLBLADDER", "1", "900", "", "N", ""};
        QTest::newRow("US F") << "US" << "12" << "F" << QStringList{"12", "GALLBLADDER", "1", "", "", "N", ""};
    }
    void lookUpAndPrice()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, roomClass);
        QFETCH(QStringList, cells);
        Session s;
        s.patient(QStringLiteral("240102"), roomClass);
        auto w = s.open(dept);
        enter(w.get(), typed);
        QCOMPARE(rowCells(w.get(), 1), cells);
        QCOMPARE(w->mshflexEntry->Col(), 6);   // on to STAT
        QCOMPARE(w->mshflexEntry->Rows(), 3);  // complete: an empty row follows
    }

    // Ultrasound: a code not in the table opens the pick list with the typed text; picked,
    // cancelled, closed by its box (an earlier pick is not taken), or its header chosen. Nothing
    // picked is told, and the line shows what it showed: no code that no look-up found.
    void ultrasoundPickList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("cells");
        const QStringList untouched{"", "", "", "", "", "", ""};
        QTest::newRow("picked") << "pick" << QStringList{"US004", "BREAST, BOTH", "1", "1500", "", "N", ""};
        QTest::newRow("cancelled") << "cancel" << untouched;
        QTest::newRow("closed") << "close" << untouched;
        QTest::newRow("header") << "header" << untouched;
    }
    void ultrasoundPickList()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, cells);
        Session s;
        program::frmSearcher::values(s.p()).UltraExamId = QStringLiteral("US009");   // an earlier pick
        program::frmSearcher::values(s.p()).UltraExamName = QStringLiteral("PROSTATE, TRANSRECTAL");
        QString searched;
        s.f.host.onceModal<program::frmSearcher>([&](program::frmSearcher* list) {
            program::UltraExamPick& pick = program::frmSearcher::values(s.p());
            searched = pick.UltraExamSearch;
            if (action == QLatin1String("pick")) {
                pick.UltraExamName = QStringLiteral("BREAST, BOTH");
                pick.UltraExamId = QStringLiteral("US004");
            } else if (action == QLatin1String("cancel")) {
                list->cmdCancel_Click();
            } else if (action == QLatin1String("header")) {
                pick.UltraExamId = QStringLiteral("ultraexamid");
            }
        });
        auto w = s.open(QStringLiteral("US"));
        program::frmSearcher::values(s.p()).UltraExamId = QStringLiteral("US009");
        if (action != QLatin1String("pick"))
            s.f.box.expect(QStringLiteral("Code Not Exists!"));
        enter(w.get(), QStringLiteral("ABDO"));
        QCOMPARE(searched, QStringLiteral("ABDO"));
        QCOMPARE(rowCells(w.get(), 1), cells);
        QCOMPARE(w->mshflexEntry->Col(), action == QLatin1String("pick") ? 6 : 1);
    }

    // An ultraexamid of 0 skips the pick list and goes to the checks with the code as typed.
    void ultrasoundIdZero()
    {
        Session s;
        auto w = s.open(QStringLiteral("US"));
        enter(w.get(), QStringLiteral("0"));
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmSearcher")));
        QCOMPARE(rowCells(w.get(), 1), (QStringList{"0", "", "", "", "", "", ""}));
        // Such a row is no examination: Save names it and copies nothing.
        s.f.box.expectContaining(QStringLiteral("Row 1: the code 0 was not found."));
        w->cmdOption[0]->click();
        QCOMPARE(s.f.box.shown.size(), 1);
        QVERIFY(s.f.box.lastText().startsWith(QStringLiteral("Row 1: the code 0 was not found.")));
        QVERIFY(requests::datasheetOrders(s.p()).isEmpty());
    }

    // The four checks in order: within the window, in the orders (same department only),
    // pending, processed today (No blanks the row).
    void checks_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("blanked");
        QTest::newRow("in the window") << "window" << "Can't request the same examination." << true;
        QTest::newRow("in the orders") << "orders" << "Examination is already in the Orders List." << true;
        QTest::newRow("in the orders of another department") << "otherDept" << "" << false;
        QTest::newRow("pending") << "pending" << "The same exam had been requested at" << true;
        QTest::newRow("processed today, repeat") << "processedYes" << "A request for this item was processed today at" << false;
        QTest::newRow("processed today, no") << "processedNo" << "A request for this item was processed today at" << true;
    }
    void checks()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(bool, blanked);
        Session s;
        orders::OrderGrid& grid = requests::datasheetOrders(s.p());
        QStringList row(orders::OrderColumns);
        row[orders::colCode] = QStringLiteral("345");
        if (setup == QLatin1String("orders")) {
            row[orders::colDept] = QStringLiteral("XR ");
            grid.addRow(row);
        } else if (setup == QLatin1String("otherDept")) {
            row[orders::colDept] = QStringLiteral("LB");
            grid.addRow(row);
        }
        const auto logBook = [&](bool processed) {
            s.f.db().execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, ItemID, RevenueID, RequestDate,"
                                            " ProcessDate) values ('000456', '240102', '345', 'XR', getdate(), %1)")
                                 .arg(processed ? QStringLiteral("getdate()") : QStringLiteral("null")));
        };
        if (setup == QLatin1String("pending"))
            logBook(false);
        if (setup.startsWith(QLatin1String("processed")))
            logBook(true);
        auto w = s.open(QStringLiteral("XR"));
        if (setup == QLatin1String("window")) {
            enter(w.get(), QStringLiteral("345"));
            w->editor().moveTo(2, 1);
        }
        const int at = w->mshflexEntry->Row();
        const auto line = [&w, at] { return rowCells(w.get(), at).mid(1); };
        const QStringList before = line();
        QStringList whileTold = before;
        s.f.box.clear();
        // The question about a repeat is answered; every other message is answered once, the
        // line read while it shows: the examination is the line's only once every check took it.
        if (setup.startsWith(QLatin1String("processed")))
            s.f.box.answerContaining(QStringLiteral("A request for this item was processed today at "),
                                      setup == QLatin1String("processedNo") ? ui::Answer::No : ui::Answer::Yes);
        else if (!message.isEmpty())
            s.f.box.respond(message, [&](const testing::ScriptedMessageBox::Shown& shown) {
                whileTold = line();
                return shown.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
            });
        enter(w.get(), QStringLiteral("345"));
        QCOMPARE(s.f.box.shown.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(s.f.box.shown.isEmpty() ? QString() : s.f.box.lastText().left(message.size()), message);
        QCOMPARE(w->mshflexEntry->TextMatrix(at, 2).isEmpty(), blanked);
        QCOMPARE(whileTold, before);
    }

    // Keys: Enter with an empty CODE, Home and End, Up and Down at the edges.
    void keys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Home in CODE stays") << 1 << int(Qt::Key_Home) << 1;
        QTest::newRow("End in CODE to STAT") << 1 << int(Qt::Key_End) << 6;
        QTest::newRow("Home in STAT to CODE") << 6 << int(Qt::Key_Home) << 1;
        QTest::newRow("End in REMARKS stays") << 7 << int(Qt::Key_End) << 7;
        QTest::newRow("Enter in STAT to REMARKS") << 6 << int(Qt::Key_Return) << 7;
    }
    void keys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Session s;
        auto w = s.open(QStringLiteral("LB"));
        w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("X"));
        // The box laid over the cell anew, given what the cell shows: nothing typed.
        w->editor().moveTo(1, from == 1 ? 7 : 1);
        w->editor().moveTo(1, from);
        QCOMPARE(w->txtEntry->text(), w->mshflexEntry->TextMatrix(1, from));
        QTest::keyClick(w->txtEntry, Qt::Key(key));
        QCOMPARE(w->mshflexEntry->Col(), to);
    }

    void enterWithEmptyCode()
    {
        Session s;
        auto w = s.open(QStringLiteral("LB"));
        w->editor().moveTo(1, 7);
        s.f.box.expect(QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key"));
        enter(w.get(), QStringLiteral("NOTE"));
        QCOMPARE(s.f.box.lastText(),
                 QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key"));
        QCOMPARE(w->mshflexEntry->Col(), 7);
        // The keys commit the box: the remark was written although the key stopped.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 7), QStringLiteral("NOTE"));
    }

    // Enter in REMARKS of a complete row goes to the next row's CODE; STAT "Y" is kept.
    void fullRowAndSave_data()
    {
        QTest::addColumn<bool>("filledOrders");
        QTest::newRow("empty orders") << false;
        QTest::newRow("filled orders") << true;
    }
    void fullRowAndSave()
    {
        QFETCH(bool, filledOrders);
        Session s;
        orders::OrderGrid& grid = requests::datasheetOrders(s.p());
        if (filledOrders) {
            QStringList row(orders::OrderColumns);
            row[orders::colDept] = QStringLiteral("XR");
            row[orders::colCode] = QStringLiteral("345");
            grid.addRow(row);
        }
        auto w = s.open(QStringLiteral("LB"));
        enter(w.get(), QStringLiteral("1"));
        enter(w.get(), QStringLiteral("Y"));
        enter(w.get(), QStringLiteral("FASTING"));
        QCOMPARE(w->mshflexEntry->Row(), 2);
        QCOMPARE(w->mshflexEntry->Col(), 1);
        enter(w.get(), QStringLiteral("45"));
        w->cmdOption[0]->click();
        QCOMPARE(grid.rowCount(), filledOrders ? 3 : 2);
        const int first = filledOrders ? 2 : 1;
        QCOMPARE(grid.row(first).mid(1, 8), (QStringList{"LB", "1", "COMPLETE BLOOD COUNT", "1", "350", "HE", "Y", "FASTING"}));
        QCOMPARE(grid.cell(first + 1, orders::colCode), QStringLiteral("45"));
        QCOMPARE(grid.cell(first + 1, orders::colList), QString());
    }

    // The room class's rate keeps its column's four decimals; the examination's amount (its one
    // unit) is computed from it and rounded once as money: shown so, copied into the orders and
    // stored so by the datasheet's save, and never refused as if the nurse had typed it.
    void theAmountIsTheRateRoundedOnceAsMoney_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("rate");   // the class A rate
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("three decimals, a half") << "US" << "15" << 800.125 << "800.13" << 800.13;
        QTest::newRow("four decimals") << "US" << "16" << 4.4925 << "4.49" << 4.49;
        QTest::newRow("a laboratory rate") << "LB" << "1" << 350.4999 << "350.5" << 350.5;
        QTest::newRow("a rate in pesos") << "US" << "12" << 800.0 << "800" << 800.0;
    }
    void theAmountIsTheRateRoundedOnceAsMoney()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(double, rate);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        Session s;
        if (dept == QLatin1String("LB"))
            s.f.db().execute(QStringLiteral("update BUILD_FILE..tbcoLabExam set RateA = ? where LabExamID = ?"), {rate, code});
        else if (code != QLatin1String("12"))
            s.f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam, RateA, RateB, RateC,"
                                            " RateD, RateE) values (?, 'RATED EXAM', ?, 1, 1, 1, 1)"),
                             {code, rate});
        auto w = s.open(dept);
        enter(w.get(), code);
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), shown);
        QCOMPARE(w->mshflexEntry->Col(), 6);   // the look-up went on to STAT
        w->cmdOption[0]->click();
        orders::OrderGrid& grid = requests::datasheetOrders(s.p());
        QCOMPARE(grid.cell(1, orders::colAmount), shown);
        orders::SaveContext context;
        context.hospNum = QStringLiteral("000123");
        context.idNum = QStringLiteral("240102");
        context.patientKind = QStringLiteral("I");
        context.validatedUserId = QStringLiteral("N0002");
        context.employeeCode = QStringLiteral("TEST01");
        context.stationCode = QStringLiteral("ON");
        context.requestTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
        orders::WriteOrders(program::connection(s.p()), grid, context);
        const db::Recordset row = s.f.db().openRecordset(
            QStringLiteral("select Amount from CLINICAL_AREA..tbVelmorlogbook where IdNum = '240102' and ItemID = ?"), {code});
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.number(QStringLiteral("Amount")), stored);
    }

    // F3 and the Delete button.
    void deleting()
    {
        Session s;
        auto w = s.open(QStringLiteral("LB"));
        for (const char* code : {"1", "45", "46"}) {
            enter(w.get(), QString::fromLatin1(code));
            w->editor().moveTo(w->mshflexEntry->Rows() - 1, 1);
        }
        QCOMPARE(w->mshflexEntry->Rows(), 5);
        w->editor().moveTo(2, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 1), QStringLiteral("46"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("3"));   // not renumbered by F3
        w->editor().moveTo(1, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
        // The Delete button: an empty row is refused; No changes only the numbers.
        w->editor().moveTo(1, 1);
        s.f.box.expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w->cmdOption[2]->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
        s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::No);
        w->editor().moveTo(2, 1);
        w->cmdOption[2]->click();
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 1), QStringLiteral("46"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
    }

    // A delete keeps the grid's entry row: a code half typed on it and deleted (the Delete
    // button's Yes, or F3) empties the row, which stays below the examinations.
    void aDeleteKeepsTheEntryRow_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Delete") << true;
        QTest::newRow("F3") << false;
    }
    void aDeleteKeepsTheEntryRow()
    {
        QFETCH(bool, button);
        Session s;
        auto w = s.open(QStringLiteral("LB"));
        enter(w.get(), QStringLiteral("1"));
        w->editor().moveTo(2, 1);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        w->mshflexEntry->setTextMatrix(2, 1, QStringLiteral("4"));   // half typed
        if (button) {
            s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
            w->cmdOption[2]->click();
        } else {
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        }
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("COMPLETE BLOOD COUNT"));
        QCOMPARE(rowCells(w.get(), 2), QStringList(7, QString()));
        // What is typed next goes into the entry row, not over the examination above it.
        QCOMPARE(w->mshflexEntry->Row(), 2);
    }

    // The close button copies nothing.
    void closeCopiesNothing()
    {
        Session s;
        auto w = s.open(QStringLiteral("LB"));
        enter(w.get(), QStringLiteral("1"));
        w->cmdOption[1]->click();
        QVERIFY(requests::datasheetOrders(s.p()).isEmpty());
    }

    void rateForClass_data()
    {
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("written");
        QTest::newRow("A") << "A" << "1" << true;
        QTest::newRow("E trimmed") << " E " << "5" << true;
        QTest::newRow("F") << "F" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("lower case") << "a" << "" << false;
    }
    void rateForClass()
    {
        QFETCH(QString, roomClass);
        QFETCH(QString, rate);
        QFETCH(bool, written);
        const std::optional<QString> r = requests::RateForClass(roomClass, {"1", "2", "3", "4", "5"});
        QCOMPARE(r.has_value(), written);
        if (written)
            QCOMPARE(*r, rate);
    }

    // Every way into a number cell goes through the one number reader, with its refusals naming
    // the row: a text the box would write into the quantity cell (Enter or an arrow key) is
    // refused before it reaches the cell, which keeps its earlier value; a rate the program puts
    // into the amount cell that the amount column cannot hold is refused and left out.
    // What is typed reaches only the cell under the box, and a code retyped there and left any
    // way (Down, Up, Left, Right, Home, End, Save) is looked up as Enter looks it up: found, the
    // line shows that examination; not found (the list closed without a choice), the look-up
    // says so, once, and the line keeps its examination. Save copies into the orders
    // only codes that were looked up, each with its own description.
    void aRetypedCodeLeftAnyWayIsLookedUp_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notEntered = QStringLiteral("Code Not Exists!");
        for (const char* leaving : {"Down", "Up", "Left", "Right", "Home", "End", "Save"}) {
            QTest::addRow("45 left by %s", leaving) << leaving << "45" << "";
            QTest::addRow("ZZZ left by %s", leaving) << leaving << "ZZZ" << notEntered;
        }
    }
    void aRetypedCodeLeftAnyWayIsLookedUp()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Session s;
        // The description Enter gives the code 45.
        QString description;
        {
            auto probe = s.open(QStringLiteral("LB"));
            enter(probe.get(), QStringLiteral("45"));
            description = probe->mshflexEntry->TextMatrix(1, 2);
        }
        QVERIFY(!description.isEmpty());
        QVERIFY(description != QLatin1String("COMPLETE BLOOD COUNT"));
        orders::OrderGrid& grid = requests::datasheetOrders(s.p());
        auto w = s.open(QStringLiteral("LB"));
        enter(w.get(), QStringLiteral("1"));
        w->editor().moveTo(1, 1);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, typed);
        const bool found = message.isEmpty();
        if (!found) {
            s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
            s.f.box.expect(message);
        }
        if (leaving == QLatin1String("Save")) {
            w->cmdOption[0]->click();
        } else {
            const QHash<QString, Qt::Key> keys{{QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Up"), Qt::Key_Up},
                                               {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
                                               {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End}};
            QTest::keyClick(w->txtEntry, keys.value(leaving));
        }
        QCOMPARE(s.f.box.texts(), found ? QStringList() : QStringList{message});
        if (!(found && leaving == QLatin1String("Save"))) {
            QCOMPARE(rowCells(w.get(), 1).mid(0, 4), found ? (QStringList{"45", description, "1", rowCells(w.get(), 1).at(3)})
                                                           : (QStringList{"1", "COMPLETE BLOOD COUNT", "1", "350"}));
            w->txtEntry->setText(w->mshflexEntry->TextMatrix(w->mshflexEntry->Row(), w->mshflexEntry->Col()));
            w->cmdOption[0]->click();
        }
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.cell(1, orders::colCode), found ? QStringLiteral("45") : QStringLiteral("1"));
        QCOMPARE(grid.cell(1, orders::colDescription), found ? description : QStringLiteral("COMPLETE BLOOD COUNT"));
    }

    void numberCellsPassTheReader_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("typed");    // into the quantity cell; empty: nothing typed
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("a sum") << "12" << "2+3" << int(Qt::Key_Return)
                               << "Row 1: \"2+3\" is not a quantity. Please type the number only." << "1" << "800";
        QTest::newRow("an exponent") << "12" << "1e5" << int(Qt::Key_Return)
                                     << "Row 1: \"1e5\" is not a quantity. Please type the number only." << "1" << "800";
        QTest::newRow("a decimal comma") << "12" << "1,5" << int(Qt::Key_Return)
                                         << "Row 1: \"1,5\" is not a quantity. Please type the number only." << "1" << "800";
        QTest::newRow("a decimal in a whole quantity") << "12" << "1.5" << int(Qt::Key_Return)
                                                       << "Row 1: the quantity 1.5 must be a whole number." << "1" << "800";
        // The quantity is a closed cell (the box never opens over it): a key that does not
        // enter writes nothing there, and Enter's number is read but not written into it.
        QTest::newRow("a sum, then Up") << "12" << "2+3" << int(Qt::Key_Up) << "" << "1" << "800";
        QTest::newRow("a whole number") << "12" << "2" << int(Qt::Key_Return) << "" << "1" << "800";
        QTest::newRow("a rate too large for the amount") << "14" << "" << 0
                                                         << "Row 1: the amount 99999999999999 is too large; it can be at most "
                                                            "9,999,999,999,999.99." << "1" << "";
    }
    void numberCellsPassTheReader()
    {
        QFETCH(QString, exam);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, message);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        Session s;
        s.f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam, RateA, RateB, RateC, RateD,"
                                        " RateE) values ('14', 'WHOLE ABDOMEN', 99999999999999, 1, 1, 1, 1)"));
        auto w = s.open(QStringLiteral("US"));
        if (typed.isEmpty() && !message.isEmpty())
            s.f.box.expect(message);
        enter(w.get(), exam);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), exam);
        if (!typed.isEmpty()) {
            w->editor().moveTo(1, 3);
            if (!message.isEmpty())
                s.f.box.expect(message);
            w->txtEntry->setText(typed);
            QTest::keyClick(w->txtEntry, Qt::Key(key));
        }
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), quantity);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), amount);
    }

    // A STAT typed on a line without an examination and entered by Save: the hint is told once
    // and the Save goes no further (nothing copied, the window stays), as Enter stops there; the
    // next Save copies the lines.
    void aHintOnALineWithoutACodeHoldsTheSave()
    {
        const QString hint = QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key");
        Session s;
        orders::OrderGrid& grid = requests::datasheetOrders(s.p());
        auto w = s.open(QStringLiteral("LB"));
        enter(w.get(), QStringLiteral("1"));
        w->editor().moveTo(2, 6);
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, QStringLiteral("Y"));
        s.f.box.expect(hint);
        w->cmdOption[0]->click();
        QCOMPARE(s.f.box.texts(), QStringList{hint});
        QVERIFY(grid.isEmpty());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        w->cmdOption[0]->click();
        QCOMPARE(s.f.box.texts(), QStringList{hint});
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.cell(1, orders::colCode), QStringLiteral("1"));
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestExamRequest)
#include "tst_exam_request.moc"
