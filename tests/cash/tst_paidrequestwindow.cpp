// The paid-request window: its entry grid (key walks, look-ups, messages), its fills by patient
// kind, its save for cash and other patients, and its slip.
#include "platform/program/CashState.h"
#include "cash/frmOutpatient.h"
#include "cash/CashProgram.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include "platform/program/ProgramValues.h"
#include "support/OtherStation.h"
#include "platform/components/CodeList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/text/NumberText.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include "support/core/DbHelpers.h"
#include "support/core/HeldWrite.h"
#include "platform/db/ApplicationLock.h"
#include "reporting/rules/Reprint.h"
#include "cash/rules/PaidRequests.h"
#include "cash/rules/StoredProcs.h"
#include "platform/db/Connection.h"
#include "platform/program/ProgramAccess.h"
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPrinter>
#include <QTest>

using namespace testing;
using namespace cash;

class TestPaidRequestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }

    frmOutpatient& open(const QString& kind, const QString& id, bool cash = false, const QString& receipt = QString())
    {
        program::unload<frmOutpatient>(program());
        program::state<PaidRequestInput>(program()) = {cash, id, receipt, kind};
        frmOutpatient& w = program::window<frmOutpatient>(program());
        f().server().clearCalls();
        return w;
    }
    QList<QVariantList> callsOf(const QString& procedure)
    {
        QList<QVariantList> out;
        for (const auto& c : f().server().calls())
            if (c.name.compare(procedure, Qt::CaseInsensitive) == 0)
                out << c.args;
        return out;
    }
    // Plays the keys: "=text" replaces the box's text, "^text" pastes it over the box's text,
    // "\r" Enter, "\x1b" Esc, anything else is typed.
    static void play(frmOutpatient& w, const QStringList& steps)
    {
        for (const QString& s : steps) {
            if (s.startsWith(QLatin1Char('^'))) {
                w.txtEntry->selectAll();
                QApplication::clipboard()->setText(s.mid(1));
                w.txtEntry->paste();
                QCoreApplication::processEvents();   // a refusal is told once the edit is over
            } else if (s == QLatin1String("\r"))
                QTest::keyClick(w.txtEntry, Qt::Key_Return);
            else if (s == QLatin1String("\x1b"))
                QTest::keyClick(w.txtEntry, Qt::Key_Escape);
            else if (s.startsWith(QLatin1Char('=')))
                w.txtEntry->setText(s.mid(1));
            else
                for (QChar c : s) {
                    // A character no key of the test's keyboard gives goes in as one typed.
                    if (c.unicode() < 128)
                        QTest::keyClicks(w.txtEntry, QString(c));
                    else
                        w.txtEntry->insert(QString(c));
                }
        }
    }
    // The last charge posted, and the charges posted after it: "item department quantity amount".
    double lastChargeId()
    {
        return f().db().openRecordset(QStringLiteral("select max(ChargeID) as n from BILLING..tbBillCharges")).number(QStringLiteral("n"));
    }
    QStringList chargesSince(double lastCharge)
    {
        const db::Recordset rs = f().db().openRecordset(
            QStringLiteral("select ItemID, RevenueID, Quantity, Amount from BILLING..tbBillCharges where ChargeID > ? order by ChargeID"),
            {lastCharge});
        QStringList lines;
        for (const QVariantList& r : rs.rows())
            lines << QStringLiteral("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(1).toString(), text::plainNumber(r.value(2).toDouble()),
                                                       text::plainNumber(r.value(3).toDouble()));
        return lines;
    }
    // Saves the window's lines (the box emptied first) and answers the charge posted for OC001.
    db::Recordset savedExamination(frmOutpatient& w)
    {
        play(w, {"="});
        w.cmdSave->click();
        if (program::isLoaded<frmOutpatient>(program()))
            failTest(QStringLiteral("the window stayed open"));
        return f().db().openRecordset(QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where ItemID = 'OC001'"
                                                     " and IdNum = '240101' order by TransDate desc"));
    }
    static void start(frmOutpatient& w)
    {
        w.editor().setCell(1, 1);
        w.editor().ShowEntryBox();
    }
    // Cancels every request standing under the receipt, as the request cancellation does.
    void cancelRequestsOf(const QString& receipt, int howMany = -1)
    {
        const db::Recordset rs = f().db().openRecordset(
            QStringLiteral("select RequestNum from HEMODIALYSIS..tbDorvanRequest where RefNum = ? and Status is null order by RequestNum"),
            {receipt});
        for (const QVariantList& row : rs.rows()) {
            if (howMany-- == 0)
                break;
            const PaidRequest r = LoadPaidRequest(f().db(), row.value(0).toString());
            Cancellation c;
            c.RequestNum = row.value(0).toString();
            c.PatientKind = CancellationKind(r.PatientType, r.RefNum);
            c.AdmNo = r.IdNum;
            c.HospNo = r.HospNum;
            c.RefNum = r.RefNum;
            c.RevenueID = r.RevenueID;
            c.ItemID = r.ItemID;
            c.AmountBox = text::formatNumber(r.Amount, QStringLiteral("0.00"));
            CancelPaidRequest(f().db(), StoredProcs(QStringLiteral("V001"), QStringLiteral("ON")), c);
        }
    }
    int standingRequests(const QString& receipt)
    {
        return int(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbDorvanRequest"
                                                         " where RefNum = ? and Status is null"), {receipt})
                       .number(QStringLiteral("n")));
    }
    void payUnder(const QString& receipt, const QStringList& paid)   // department, item, description, amount a line
    {
        for (const QString& spec : paid) {
            const QStringList v = spec.split(QLatin1Char('|'));
            f().db().execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName,"
                                            " ItemID, Description, Amount, RevenueID) values (?, getdate(), 'CS24-0001', '001819',"
                                            " 'AQUINO, TERESITA RAMOS', ?, ?, ?, ?)"),
                             {receipt, v[1], v[2], v[3].toDouble(), v[0]});
        }
    }
    qint64 slipCounter()
    {
        return qint64(f().db().openRecordset(QStringLiteral("select RefNum from STATION..tbDorvanSlip")).number(QStringLiteral("RefNum")));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>(true);
        // The window as it ships: its examinations are those of the user's department.
        QVERIFY(f().startAsNurse());
        // A code that is not one item opens the item list; the user leaves it without a choice.
        f().host.onModal<components::frmCodeList>([](components::frmCodeList*) {});
    }
    void cleanup()
    {
        f().verifyDoubles();
        m_fixture.reset();
    }

    void gridKeyWalks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("row1");     // Department .. Amount of row 1
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("boxShown");
        const QString enter = QStringLiteral("\r");
        QTest::newRow("exam row: department, code, quantity, then the new last row")
            << QStringList{enter, "oc001", enter, "2", enter} << QStringList{}
            << QStringList{"ON", "OC001", "Chemotherapy Administration", "3500.00", "2", "7000.00"} << 2 << 1 << 3 << true;
        QTest::newRow("doctor's fee: MD, doctor, amount")
            << QStringList{"=MD", enter, "295", enter, "500", enter} << QStringList{}
            << QStringList{"MD", "295", "(PF) DR. NEPHRO, RAMON", "", "", "500.00"} << 2 << 1 << 3 << true;
        QTest::newRow("bad department: refused, the department's code again")
            << QStringList{"=XX", enter} << QStringList{"Invalid Department Code"}
            << QStringList{"ON", "", "", "", "", ""} << 1 << 1 << 2 << true;
        // The whole code is checked: one that joins the department's code and "MD" is neither.
        QTest::newRow("both codes joined: refused") << QStringList{"=ON][MD", enter} << QStringList{"Invalid Department Code"}
                                                    << QStringList{"ON", "", "", "", "", ""} << 1 << 1 << 2 << true;
        QTest::newRow("department check ignores case") << QStringList{"=md", enter} << QStringList{}
                                                       << QStringList{"md", "", "", "", "", ""} << 1 << 2 << 2 << true;
        // A code no look-up found is never shown as the line's: the line shows what it showed.
        QTest::newRow("unknown exam code") << QStringList{enter, "NOPE", enter} << QStringList{"Invalid Code"}
                                           << QStringList{"ON", "", "", "", "", ""} << 1 << 2 << 2 << true;
        // Esc looks the code up as any way of leaving does: refused, the cell shows what it
        // showed, and the box stays over it.
        QTest::newRow("Esc looks the typing up") << QStringList{enter, "ON", "\x1b"} << QStringList{"Invalid Code"}
                                                 << QStringList{"ON", "", "", "", "", ""} << 1 << 2 << 2 << true;
        // A key the quantity cannot take is shown, not dropped (dropped, "1-a2.5" ran together
        // into 12.5): the entry is refused whole, naming the row.
        QTest::newRow("quantity refuses what is no number")
            << QStringList{enter, "OC001", enter, "1-a2.5", enter}
            << QStringList{"Row 1: \"1-a2.5\" is not a quantity. Please type the number only."}
            << QStringList{"ON", "OC001", "Chemotherapy Administration", "3500.00", "", ""} << 1 << 5 << 2 << true;
        // A fee's amount that is no number is refused as a sum is, not read as 0.00.
        const QString notAmount = QStringLiteral("Row 1: \"%1\" is not an amount. Please type the number only.");
        for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("O'Brien"), QStringLiteral("\u2212" "5"),
                                     QStringLiteral("\uFF15\uFF10\uFF10")})
            QTest::newRow(qPrintable(QStringLiteral("doctor's fee amount %1").arg(typed)))
                << QStringList{"=MD", enter, "295", enter, typed, enter} << QStringList{notAmount.arg(typed)}
                << QStringList{"MD", "295", "(PF) DR. NEPHRO, RAMON", "", "", ""} << 1 << 6 << 2 << true;
        QTest::newRow("doctor's fee amount pasted below zero")
            << QStringList{"=MD", enter, "295", enter, "^-500"}
            << QStringList{"Row 1: the amount -500 is below zero; type a number above 0."}
            << QStringList{"MD", "295", "(PF) DR. NEPHRO, RAMON", "", "", ""} << 1 << 6 << 2 << true;
        QTest::newRow("empty quantity gives 0.00") << QStringList{enter, "OC001", enter, enter} << QStringList{}
                                                   << QStringList{"ON", "OC001", "Chemotherapy Administration", "3500.00", "", "0.00"}
                                                   << 2 << 1 << 3 << true;
    }
    void gridKeyWalks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, row1);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, rows);
        QFETCH(bool, boxShown);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        for (const QString& m : messages)
            f().box.expect(m);
        start(w);
        QCOMPARE(w.txtEntry->text(), QStringLiteral("ON"));
        QVERIFY(!w.txtEntry->hasSelectedText());
        play(w, steps);
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << w.grdTable->TextMatrix(1, c);
        QCOMPARE(cells, row1);
        QCOMPARE(w.editor().row(), row);
        QCOMPARE(w.editor().column(), col);
        QCOMPARE(w.grdTable->Rows(), rows);
        QCOMPARE(w.txtEntry->isVisibleTo(&w), boxShown);
        QCOMPARE(f().box.texts(), messages);
    }

    // After Esc has put the box away, a click on the current cell, or Enter on the grid, lays the
    // box over that cell again with the focus; nothing is entered by it, and what is typed next
    // is entered there.
    void theBoxPutAwayByEscComesBackOverTheCurrentCell_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("a click on the cell") << true;
        QTest::newRow("Enter on the grid") << false;
    }
    void theBoxPutAwayByEscComesBackOverTheCurrentCell()
    {
        QFETCH(bool, click);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        start(w);
        play(w, {"\x1b"});
        QVERIFY(!w.txtEntry->isVisibleTo(&w));
        if (click)
            QTest::mouseClick(w.grdTable->viewport(), Qt::LeftButton, {}, w.grdTable->cellRect(1, 1, w.grdTable->viewport()).center());
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE((QList<int>{w.editor().row(), w.editor().column()}), (QList<int>{1, 1}));
        QVERIFY(w.txtEntry->isVisibleTo(&w));
        QCOMPARE(w.txtEntry->geometry(), w.grdTable->cellRect(1, 1, w.txtEntry->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), w.txtEntry);
        QCOMPARE(w.txtEntry->text(), QStringLiteral("ON"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("OC001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("OC001"));
        QCOMPARE(f().box.texts(), QStringList());
    }

    void duplicateExamIsRefusedAndItsCellEmptied()
    {
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "1", "\r"});
        // Told once: the refusal says why, and no "Invalid Code" follows it.
        f().box.expect(QStringLiteral("Exam already selected."));
        play(w, {"\r", "OC001", "\r"});
        QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Exam already selected.")});
        QCOMPARE(f().box.shown.at(0).title, QStringLiteral("Assessment"));
        QCOMPARE(w.grdTable->TextMatrix(2, 2), QString());
        QCOMPARE(w.editor().column(), 2);
    }

    // A Code or a Department retyped and left otherwise than by Enter (a click on another cell,
    // Down) is looked up as Enter looks it up, and refused by the look-up the cell shows again what
    // its look-up put there: Save posts the lines as they were looked up. A code its look-up
    // refused by Enter (one on another line, an emptied one) is refused by Save naming the row: no
    // charge without its item.
    void aTextCellLeftAnyWayIsPostedOnlyAsLookedUp_data()
    {
        QTest::addColumn<int>("column");         // of row 1
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");    // "click", "Down", "Enter", "Esc", "none" (Save at once)
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored"); // item, department, quantity, amount a line; empty: nothing saved
        const QStringList both{"OC001 ON 2 7000", "OC002 ON 1 450"};
        // Esc, which hides the box, looks the text up as leaving by a click or Down does.
        for (const char* leaving : {"click", "Down", "Esc"}) {
            QTest::addRow("code ZZ999 left by %s", leaving) << 2 << "ZZ999" << leaving << QStringList{"Invalid Code"} << both;
            QTest::addRow("code emptied, left by %s", leaving) << 2 << "" << leaving << QStringList{"Invalid Code"} << both;
            QTest::addRow("code of another line left by %s", leaving) << 2 << "OC002" << leaving
                                                                      << QStringList{"Exam already selected."} << both;
            for (const char* typed : {"ZZ", "3", ""})
                QTest::addRow("department \"%s\" left by %s", typed, leaving) << 1 << typed << leaving
                                                                           << QStringList{"Invalid Department Code"} << both;
        }
        // Refused by Enter, the line shows again what it showed, and Save posts it so.
        QTest::newRow("code on another line, Enter") << 2 << "OC002" << "Enter" << QStringList{"Exam already selected."} << both;
        QTest::newRow("code emptied, Enter") << 2 << "" << "Enter" << QStringList{"Invalid Code"} << both;
        // A complete line whose Department is emptied is not left out of the save without a word:
        // Save looks it up as Enter does, and refused, saves nothing.
        QTest::newRow("department emptied, then Save") << 1 << "" << "none" << QStringList{"Invalid Department Code"} << QStringList{};
    }
    void aTextCellLeftAnyWayIsPostedOnlyAsLookedUp()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "\r", "OC002", "\r", "1", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(2, 6), QStringLiteral("450.00"));
        const double lastCharge = lastChargeId();
        for (const QString& m : messages)
            f().box.expect(m);
        w.editor().setCell(1, column);
        w.editor().ShowEntryBox();
        play(w, {QStringLiteral("=") + typed});
        if (leaving == QLatin1String("Enter")) {
            play(w, {"\r"});
        } else if (leaving == QLatin1String("Esc")) {
            play(w, {"\x1b"});
        } else if (leaving == QLatin1String("Down")) {
            QTest::keyClick(w.txtEntry, Qt::Key_Down);
        } else if (leaving == QLatin1String("click")) {
            w.grdTable->setFocus(Qt::MouseFocusReason);
            w.grdTable->setCurrentCell(1, 4);
        }
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("7000.00"));
        w.cmdSave->click();
        QCOMPARE(f().box.texts(), messages);
        const QStringList lines = chargesSince(lastCharge);
        QCOMPARE(lines, stored);
        QCOMPARE(program::isLoaded<frmOutpatient>(program()), stored.isEmpty());
        if (stored.isEmpty()) {
            f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            w.cmdClose->click();
        }
    }

    // A department of another kind typed over a line begins it anew, however the box leaves it:
    // an exam is never posted as a doctor's fee. And whatever a line shows, Save posts it only as
    // an exam of the department or a doctor's fee, naming the row of one that is neither.
    void aDepartmentOfAnotherKindBeginsTheLineAnew_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");
        for (const char* typed : {"MD", "md"})
            for (const char* leaving : {"Enter", "click", "Down", "Esc"})
                QTest::addRow("%s left by %s", typed, leaving) << typed << leaving;
        // A line the grid shows with an exam's code under "MD" (as no look-up makes it).
        QTest::newRow("an exam's code beside MD, saved") << "" << "none";
    }
    void aDepartmentOfAnotherKindBeginsTheLineAnew()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "\r", "OC002", "\r", "3", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(2, 6), QStringLiteral("1350.00"));
        const double lastCharge = lastChargeId();
        QStringList stored{QStringLiteral("OC001 ON 2 7000")};
        if (leaving == QLatin1String("none")) {
            w.editor().setCellText(2, 1, QStringLiteral("MD"));
            f().box.expect(QStringLiteral("Row 2: the code OC002 is no doctor's. Type the line's department and code again, each followed by Enter."));
            stored.clear();
        } else {
            w.editor().setCell(2, 1);
            w.editor().ShowEntryBox();
            play(w, {QStringLiteral("=") + typed});
            if (leaving == QLatin1String("Enter"))
                play(w, {"\r"});
            else if (leaving == QLatin1String("Esc"))
                play(w, {"\x1b"});
            else if (leaving == QLatin1String("Down"))
                QTest::keyClick(w.txtEntry, Qt::Key_Down);
            else {
                w.grdTable->setFocus(Qt::MouseFocusReason);
                w.grdTable->setCurrentCell(0, 3);
            }
            QStringList line;
            for (int c = 1; c <= 6; ++c)
                line << w.grdTable->TextMatrix(2, c);
            QCOMPARE(line, (QStringList{typed, "", "", "", "", ""}));
        }
        w.cmdSave->click();
        f().box.verify();
        const QStringList lines = chargesSince(lastCharge);
        QCOMPARE(lines, stored);
        if (stored.isEmpty()) {
            f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            w.cmdClose->click();
        }
    }

    // A save never empties a line the user saw: "MD" typed over an exam line's department and not
    // entered, Save clicked (or run while the box keeps the focus) begins the line anew as it takes
    // the entry, and stops there: nothing is stored, the window stays, and the line shows "MD"
    // alone beside the other lines as they were. The next Save stores what the grid shows then.
    void aSaveThatBeginsALineAnewStopsThere_data()
    {
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<bool>("click");   // Save clicked with the mouse; else run with the box keeping the focus
        for (const bool two : {true, false})
            for (const bool click : {true, false})
                QTest::addRow("%s, Save %s", two ? "two lines" : "one line", click ? "clicked" : "run") << two << click;
    }
    void aSaveThatBeginsALineAnewStopsThere()
    {
        QFETCH(bool, twoLines);
        QFETCH(bool, click);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        start(w);
        play(w, {"\r", "OC002", "\r", "3", "\r"});
        if (twoLines)
            play(w, {"\r", "OC001", "\r", "1.5", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("1350.00"));
        const double lastCharge = lastChargeId();
        w.editor().setCell(1, 1);
        w.editor().ShowEntryBox();
        play(w, {"=MD"});
        const auto save = [&w, click] {
            if (click)
                QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            else
                w.cmdSave_Click();
        };
        save();
        QCOMPARE(f().box.texts(), QStringList());
        QCOMPARE(chargesSince(lastCharge), QStringList());
        QVERIFY(program::isLoaded<frmOutpatient>(program()));
        const auto line = [&w](int row) {
            QStringList cells;
            for (int c = 1; c <= 6; ++c)
                cells << w.grdTable->TextMatrix(row, c);
            return cells;
        };
        QCOMPARE(line(1), (QStringList{"MD", "", "", "", "", ""}));
        if (twoLines)
            QCOMPARE(line(2), (QStringList{"ON", "OC001", "Chemotherapy Administration", "3500.00", "1.5", "5250.00"}));
        QVERIFY(w.txtEntry->isVisibleTo(&w));
        QCOMPARE(QApplication::focusWidget(), w.txtEntry);
        // Seen so, the next Save stores the lines the grid shows ("MD" alone is no line).
        save();
        QCOMPARE(f().box.texts(), QStringList());
        QCOMPARE(chargesSince(lastCharge), twoLines ? QStringList{QStringLiteral("OC001 ON 1.5 5250")} : QStringList());
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
    }

    // Close closes whatever is typed in the grid's box and not entered: nothing is looked up or
    // refused first, and the one question asked is the window's own.
    // Answered No, the window stays and the line shows what it showed before the typing.
    void closeClosesWhateverIsTyped_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("yes");
        for (const bool yes : {true, false}) {
            QTest::addRow("a code no exam has, %s", yes ? "Yes" : "No") << 2 << "ZZZ" << yes;
            QTest::addRow("a department of neither kind, %s", yes ? "Yes" : "No") << 1 << "XX" << yes;
            QTest::addRow("a quantity that is no number, %s", yes ? "Yes" : "No") << 5 << "1-a" << yes;
        }
    }
    void closeClosesWhateverIsTyped()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        start(w);
        play(w, {"\r", "OC002", "\r", "3", "\r"});
        w.editor().setCell(1, column);
        w.editor().ShowEntryBox();
        play(w, {QStringLiteral("=") + typed});
        f().box.answer(QStringLiteral("Abandon current entry?"), yes ? ui::Answer::Yes : ui::Answer::No);
        const double lastCharge = lastChargeId();
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Abandon current entry?")});
        QCOMPARE(program::isLoaded<frmOutpatient>(program()), !yes);
        QCOMPARE(chargesSince(lastCharge), QStringList());
        if (yes)
            return;
        QStringList line;
        for (int c = 1; c <= 6; ++c)
            line << w.grdTable->TextMatrix(1, c);
        QCOMPARE(line, (QStringList{"ON", "OC002", "IV Insertion", "450.00", "3", "1350.00"}));
        QCOMPARE(w.txtEntry->text(), w.grdTable->TextMatrix(1, column));
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        w.cmdClose->click();
    }

    // A line shows its amount as its quantity times its price whatever came first: an exam
    // looked up on a line that shows a quantity, and a quantity left by Esc.
    void aLineIsPricedWhateverCameFirst_data()
    {
        QTest::addColumn<QStringList>("steps");   // from the Department of row 1
        QTest::addColumn<QStringList>("row1");    // Code .. Amount
        const QString enter = QStringLiteral("\r");
        QTest::newRow("a quantity, then the exam") << QStringList{"\t5", "=3", enter, "\t2", "=OC002", enter}
                                                   << QStringList{"OC002", "IV Insertion", "450.00", "3", "1350.00"};
        QTest::newRow("a quantity left by Esc, then the exam") << QStringList{"\t5", "=3", "\x1b", "\t2", "=OC002", enter}
                                                   << QStringList{"OC002", "IV Insertion", "450.00", "3", "1350.00"};
        QTest::newRow("the exam, then a quantity left by Esc") << QStringList{enter, "=OC001", enter, "=3", "\x1b"}
                                                   << QStringList{"OC001", "Chemotherapy Administration", "3500.00", "3", "10500.00"};
    }
    void aLineIsPricedWhateverCameFirst()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, row1);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        for (const QString& s : steps) {
            // "\tN": the box laid over column N of row 1.
            if (s.startsWith(QLatin1Char('\t'))) {
                w.editor().setCell(1, s.mid(1).toInt());
                w.editor().ShowEntryBox();
                continue;
            }
            play(w, {s});
        }
        QStringList cells;
        for (int c = 2; c <= 6; ++c)
            cells << w.grdTable->TextMatrix(1, c);
        QCOMPARE(cells, row1);
    }

    // A doctor's fee is charged by its amount: passed through Quantity with nothing or 0 it keeps
    // its amount (it became 0.00).
    void doctorsFeeKeepsItsAmountThroughQuantity()
    {
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"=MD", "\r", "295", "\r", "500", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("500.00"));
        for (const QString& quantity : {QString(), QStringLiteral("0")}) {
            w.editor().setCell(1, 5);
            w.editor().ShowEntryBox();
            play(w, {QStringLiteral("=") + quantity, "\r"});
            QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("500.00"));
        }
        QVERIFY(f().box.shown.isEmpty());
    }

    void doctorsFeeKeepsItsDepartmentWhenEnteredAgain()
    {
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"=MD", "\r", "295", "\r", "500", "\r"});
        w.editor().setCell(1, 1);
        w.editor().ShowEntryBox();
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("MD"));
        QCOMPARE(w.grdTable->TextMatrix(2, 1), QStringLiteral("ON"));
    }

    void saveSendsRequestsAndChargesOrCashUpdates_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::newRow("in-patient: requests and charges under a new slip") << false;
        QTest::newRow("cash patient: requests and the paid marks under the O.R.") << true;
    }
    void saveSendsRequestsAndChargesOrCashUpdates()
    {
        QFETCH(bool, cash);
        const qint64 before = slipCounter();
        if (cash)   // a paid examination of this department beside the laboratory's
            f().db().execute(QStringLiteral(
                "insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName, ItemID, Description,"
                " Amount, RevenueID) values ('OR-100021', getdate(), 'CS24-0001', '001819', 'AQUINO, TERESITA RAMOS', 'OC002',"
                " 'IV Insertion', 450, 'ON')"));
        frmOutpatient& w = cash ? open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, QStringLiteral("OR-100021"))
                                : open(QStringLiteral("I"), QStringLiteral("240101"));
        if (cash) {
            QVERIFY(!w.grdTable->isEnabled());
            QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("OC002"));
            QCOMPARE(w.grdTable->TextMatrix(1, 5), QStringLiteral("1.00"));
            QCOMPARE(w.grdTable->TextMatrix(2, 2), QString());   // the laboratory's are not this department's
        } else {
            start(w);
            play(w, {"\r", "OC001", "\r", "2", "\r", "=MD", "\r", "295", "\r", "500", "\r"});
            play(w, {"="});   // the new last line's pre-filled department is emptied, so it is not saved
        }
        w.cmdSave->click();
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        const auto requests = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest"));
        if (cash) {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(slipCounter(), before);
            QCOMPARE(requests[0], (QVariantList{"CS24-0001", "001819", "OR-100021", "ON", "OC002", 450.0, "", "O", "OPD", "TEST01"}));
            QCOMPARE(callsOf(QStringLiteral("BILLING..spGlobal_CashUpdate")), (QList<QVariantList>{{"OR-100021", "ON", "OC002", "Y"}}));
            QVERIFY(callsOf(QStringLiteral("STATION..spGlobal_SaveCharges")).isEmpty());
            return;
        }
        QCOMPARE(requests.size(), 2);
        QCOMPARE(slipCounter(), before + 1);
        const QString slip = QStringLiteral("G%1C").arg(before);
        QCOMPARE(requests[0], (QVariantList{"240101", "000123", slip, "ON", "OC001", 7000.0, "D0107", "O", "301", "TEST01"}));
        QCOMPARE(callsOf(QStringLiteral("STATION..spGlobal_SaveCharges")),
                 (QList<QVariantList>{{"O", "240101", "000123", slip, "ON", "OC001", 2.0, 7000.0, "D0107", "TEST01", "301", "D", "ON"},
                                      {"O", "240101", "000123", slip, "MD", "295", 0.0, 500.0, "D0107", "TEST01", "301", "P", "ON"}}));
        QVERIFY(callsOf(QStringLiteral("BILLING..spGlobal_CashUpdate")).isEmpty());
    }

    // A cash patient's O.R. loads the paid lines this window posts: the department's own and the
    // doctors' fees (shown without price or quantity); another department's line stays for its
    // own window. A save that would post nothing says so and keeps the window open.
    void paidDoctorsFeesLoadAndPost_data()
    {
        QTest::addColumn<QStringList>("paid");     // department, item, description, amount a line
        QTest::addColumn<QStringList>("loaded");   // the codes loaded, in order
        QTest::newRow("a doctor's fee and a hemodialysis line")
            << QStringList{"MD|D0107|(PF) DR. MARASIGAN, LUIS|1500", "HD|HD001|Hemodialysis Session|2500"} << QStringList{"D0107"};
        QTest::newRow("the department's exam and a doctor's fee")
            << QStringList{"ON|OC002|IV Insertion|450", "MD|D0107|(PF) DR. MARASIGAN, LUIS|1500"} << QStringList{"OC002", "D0107"};
        QTest::newRow("only another department's line") << QStringList{"HD|HD001|Hemodialysis Session|2500"} << QStringList{};
    }
    void paidDoctorsFeesLoadAndPost()
    {
        QFETCH(QStringList, paid);
        QFETCH(QStringList, loaded);
        const QString receipt = QStringLiteral("OR-100030");
        payUnder(receipt, paid);
        frmOutpatient& w = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QStringList codes;
        for (int r = 1; r < w.grdTable->Rows() && !w.grdTable->TextMatrix(r, 2).isEmpty(); ++r) {
            codes << w.grdTable->TextMatrix(r, 2);
            if (w.grdTable->TextMatrix(r, 1) == QLatin1String("MD")) {
                QCOMPARE(w.grdTable->TextMatrix(r, 4), QString());
                QCOMPARE(w.grdTable->TextMatrix(r, 5), QString());
                QCOMPARE(w.grdTable->TextMatrix(r, 6), QStringLiteral("1500.00"));
            }
        }
        QCOMPARE(codes, loaded);
        if (loaded.isEmpty())
            f().box.expect(QStringLiteral("O.R. OR-100030 has no paid examination to post here. Nothing was posted."));
        w.cmdSave->click();
        QList<QVariantList> marked;
        for (const QString& code : loaded)
            marked << QVariantList{receipt, code == QLatin1String("D0107") ? "MD" : "ON", code, "Y"};
        QCOMPARE(callsOf(QStringLiteral("BILLING..spGlobal_CashUpdate")), marked);
        QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).size(), loaded.size());
        QCOMPARE(program::isLoaded<frmOutpatient>(program()), loaded.isEmpty());
    }

    // A paid line is posted once: the receipt opened again after its posting loads nothing to
    // post, and a window that loaded it before another station posted it saves nothing; a
    // posting that was cancelled loads again.
    void aPaidLineIsPostedOnce_data()
    {
        QTest::addColumn<QString>("before");      // what happened to the receipt's lines before the window opens
        QTest::addColumn<QStringList>("loaded");  // the codes the window loads
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");        // request rows of the receipt after its Save
        QTest::newRow("posted, then opened again")
            << "posted" << QStringList{} << "O.R. OR-100030 has no paid examination to post here. Nothing was posted." << 2;
        QTest::newRow("posted by another station while the window was open")
            << "posted while open" << QStringList{"OC002", "D0107"}
            << "The paid request was not saved: the examination OC002 of O.R. OR-100030 is already posted." << 2;
        QTest::newRow("posting cancelled, then opened again") << "cancelled" << QStringList{"OC002", "D0107"} << "" << 4;
    }
    void aPaidLineIsPostedOnce()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, loaded);
        QFETCH(QString, message);
        QFETCH(int, requests);
        const QString receipt = QStringLiteral("OR-100030");
        f().db().execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName, ItemID,"
                                        " Description, Amount, RevenueID) values (?, getdate(), 'CS24-0001', '001819',"
                                        " 'AQUINO, TERESITA RAMOS', 'OC002', 'IV Insertion', 450, 'ON'), (?, getdate(), 'CS24-0001',"
                                        " '001819', 'AQUINO, TERESITA RAMOS', 'D0107', '(PF) DR. MARASIGAN, LUIS', 1500, 'MD')"),
                         {receipt, receipt});
        auto requestRows = [&] {
            return int(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbDorvanRequest where RefNum = ?"),
                                              {receipt}).number(QStringLiteral("n")));
        };
        auto codes = [](frmOutpatient& w) {
            QStringList out;
            for (int r = 1; r < w.grdTable->Rows() && !w.grdTable->TextMatrix(r, 2).isEmpty(); ++r)
                out << w.grdTable->TextMatrix(r, 2);
            return out;
        };
        // Another station's post of the receipt: its own window's save on its own connection.
        auto postElsewhere = [&] {
            PaidRequestSave save;
            save.CashPatient = true;
            save.ORNumber = receipt;
            save.HospNo = QStringLiteral("001819");
            save.AdmNo = QStringLiteral("CS24-0001");
            save.Lines = {{"ON", "OC002", "1.00", "450.00"}, {"MD", "D0107", "", "1500.00"}};
            const db::ConnectionPtr other = f().openOwnConnection();
            cash::SavePaidRequest(*other, StoredProcs(QStringLiteral("V001"), QStringLiteral("ON")), save);
        };
        if (before != QLatin1String("posted while open")) {
            frmOutpatient& first = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
            first.cmdSave->click();
            QVERIFY(!program::isLoaded<frmOutpatient>(program()));
            QCOMPARE(requestRows(), 2);
            if (before == QLatin1String("cancelled"))
                cancelRequestsOf(receipt);
        }
        frmOutpatient& w = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QCOMPARE(codes(w), loaded);
        if (before == QLatin1String("posted while open"))
            postElsewhere();
        if (!message.isEmpty())
            f().box.expect(message);
        w.cmdSave->click();
        QCOMPARE(requestRows(), requests);
        QCOMPARE(f().box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused save keeps the window and what it holds.
        QCOMPARE(program::isLoaded<frmOutpatient>(program()), !message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(codes(w), loaded);
            f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            w.cmdClose->click();
        }
    }

    // A save that waits out another station's write past the command time-out says so, keeps
    // nothing (no slip number either) and keeps the window with its lines; the next Save posts.
    void aSaveWaitingOutAnotherStationKeepsTheWindow()
    {
        const qint64 before = slipCounter();
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "="});
        for (db::Connection* c : {&program::connection(program()), &program::sharedConnection(program())})
            c->setCommandTimeout(1);
        const QString message = QStringLiteral("The paid request was not saved: Another station is saving; try again.");
        f().box.expect(message);
        {
            HeldWrite station(f(), HeldWrite::kUntilReleased);
            w.cmdSave->click();
        }
        QCOMPARE(f().box.texts(), QStringList{message});
        QCOMPARE(f().box.shown.first().title, QStringLiteral("Process Paid Request"));
        QVERIFY(program::isLoaded<frmOutpatient>(program()));
        QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("OC001"));
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("7000.00"));
        QCOMPARE(slipCounter(), before);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = ?"),
                                        {QStringLiteral("G%1C").arg(before)}).number(QStringLiteral("n")), 0.0);
        w.cmdSave->click();
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        QCOMPARE(slipCounter(), before + 1);
        QCOMPARE(callsOf(QStringLiteral("STATION..spGlobal_SaveCharges")).size(), 1);
    }

    // Numbers the window is given or loads are shown and saved whole, however long their box's
    // typing limit is: a 12-character receipt and an 18-character hospital number.
    void givenNumbersAreShownAndSavedWhole()
    {
        const QString hosp = QStringLiteral("001819-2024-000042"), receipt = QStringLiteral("OR-100021-07");
        for (const char* table : {"PATIENT_DATA..tbMaster", "PATIENT_DATA..tbOutPatient"})
            f().db().execute(QStringLiteral("update %1 set HospNum = ? where HospNum = '001819'").arg(QLatin1String(table)), {hosp});
        f().db().execute(QStringLiteral("update BILLING..tbCashCommunication set RefNum = ? where RefNum = 'OR-100021'"), {receipt});
        program::state<program::CashSession>(program()).OwnDepartmentCode.clear();
        // The demo's lines of this receipt are posted; here they are still to be posted (the
        // posting of the one with a request was cancelled).
        f().db().execute(QStringLiteral("update BILLING..tbCashCommunication set Posted = null where RefNum = ?"), {receipt});
        f().db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanRequest set Status = 'C' where RefNum = ?"), {receipt});
        frmOutpatient& w = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QCOMPARE(w.txtORNum->text(), receipt);
        QCOMPARE(w.txtHospNo->text(), hosp);
        w.cmdSave->click();
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        const auto requests = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest"));
        QCOMPARE(requests.size(), 2);
        for (const QVariantList& r : requests)
            QCOMPARE((QVariantList{r.value(1), r.value(2)}), (QVariantList{hosp, receipt}));
        for (const QVariantList& r : callsOf(QStringLiteral("BILLING..spGlobal_CashUpdate")))
            QCOMPARE(r.value(0), QVariant(receipt));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbDorvanRequest"
                                                       " where HospNum = ? and RefNum = ?"), {hosp, receipt})
                     .number(QStringLiteral("n")),
                 2.0);
    }

    // A typed quantity is read once, by the grids' one reading, and the number read is what is
    // stored beside the amount the grid shows; a date or a quantity too large for its column is
    // refused at entry, naming the row.
    void typedQuantities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << "2" << "" << 2.0 << "7000.00";
        QTest::newRow("sum") << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("second point") << "=1.5.2" << "Row 1: \"1.5.2\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("exponent") << "=1e5" << "Row 1: \"1e5\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("one decimal") << "1.5" << "" << 1.5 << "5250.00";
        QTest::newRow("date") << "=31/02/2025" << "Row 1: \"31/02/2025\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("too large") << "=100000000000000000000"
                                   << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.99."
                                   << 0.0 << "";
        // Typed or pasted, a quantity below zero or one that is no number is refused; a paste at
        // once, and the box keeps what it held.
        const QString belowZero = QStringLiteral("Row 1: the quantity -2 is below zero; type a number above 0.");
        QTest::newRow("typed below zero") << "-2" << belowZero << 0.0 << "";
        QTest::newRow("pasted below zero") << "^-2" << belowZero << 0.0 << "";
        QTest::newRow("pasted sum") << "^2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("pasted exponent") << "^1e5" << "Row 1: \"1e5\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("pasted decimal comma") << "^1,5" << "Row 1: \"1,5\" is not a quantity. Please type the number only." << 0.0
                                              << "";
        QTest::newRow("pasted past the scale") << "^0.004"
                                               << "Row 1: the quantity 0.004 has more decimals than it keeps; type at most 2 decimals."
                                               << 0.0 << "";
        // Blanks are taken around a quantity only: a blank, a tab or a comma and a blank between its
        // digits is refused, typed or pasted, never read as the digits joined ("2 3" is not 23).
        const QString notOne = QStringLiteral("Row 1: \"%1\" is not a quantity. Please type the number only.");
        QTest::newRow("typed blank between the digits") << "2 3" << notOne.arg("2 3") << 0.0 << "";
        QTest::newRow("pasted blank between the digits") << "^2 3" << notOne.arg("2 3") << 0.0 << "";
        QTest::newRow("typed blank before the point") << "12 .5" << notOne.arg("12 .5") << 0.0 << "";
        QTest::newRow("pasted comma and blank") << "^1, 500" << notOne.arg("1, 500") << 0.0 << "";
        QTest::newRow("a tab between the digits") << "=1\t5" << notOne.arg("1\t5") << 0.0 << "";
        QTest::newRow("typed blanks around") << " 2 " << "" << 2.0 << "7000.00";
        // A pasted quantity shows what is stored.
        QTest::newRow("pasted plus sign") << "^+2" << "" << 2.0 << "7000.00";
        QTest::newRow("pasted leading zeros") << "^0002" << "" << 2.0 << "7000.00";
    }
    void typedQuantities()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, quantity);
        QFETCH(QString, amount);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        if (!refusal.isEmpty())
            f().box.expect(refusal);
        play(w, {"\r", "OC001", "\r", typed});
        const bool refusedPaste = typed.startsWith(QLatin1Char('^')) && !refusal.isEmpty();
        if (refusedPaste)
            QCOMPARE(w.txtEntry->text(), QString());
        else
            play(w, {"\r"});
        if (!refusal.isEmpty()) {
            QCOMPARE(f().box.shown.size(), 1);
            QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 5), w.grdTable->TextMatrix(1, 6)}), (QStringList{"", ""}));
            QCOMPARE(w.editor().row(), 1);
            QCOMPARE(w.editor().column(), 5);
            play(w, {"=1", "\r", "="});   // a quantity that fits, so the window closes without asking
            f().box.clear();
            w.cmdSave->click();
            return;
        }
        QCOMPARE(w.grdTable->TextMatrix(1, 6), amount);
        const db::Recordset row = savedExamination(w);
        QCOMPARE(row.number(QStringLiteral("Quantity")), quantity);
        QCOMPARE(text::formatNumber(row.number(QStringLiteral("Amount")), QStringLiteral("0.00")), amount);
    }

    // An examination priced to the four decimals its rate column keeps shows that price; the
    // amount is the quantity times it, rounded once as money, and is what the save stores.
    void aFourDecimalPriceIsChargedToTheCent()
    {
        f().db().execute(QStringLiteral("update BUILD_FILE..TbCoOtherRevenue set RateA = 4.084 where OtherRevenueID = 'OC001'"));
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(1, 4), QStringLiteral("4.084"));
        play(w, {"3", "\r"});
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("12.25"));
        const db::Recordset row = savedExamination(w);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 12.25);
    }

    // A quantity below zero is refused naming the least the line takes: above 0 for an
    // examination (a line of amount 0 is refused), 0 for a doctor's fee.
    void aQuantityBelowZeroNamesTheLeast_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("examination") << "OC" << "Row 1: the quantity -2 is below zero; type a number above 0.";
        QTest::newRow("doctor's fee") << "MD" << "Row 1: the quantity -2 is below zero; type a number of 0 or more.";
    }
    void aQuantityBelowZeroNamesTheLeast()
    {
        QFETCH(QString, department);
        QFETCH(QString, refusal);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        w.editor().setCellText(1, 1, department);
        f().box.clear();
        f().box.expect(refusal);
        QVERIFY(!w.editor().PutNumber(1, 5, QStringLiteral("-2")));
        QCOMPARE(f().box.texts(), QStringList{refusal});
        QCOMPARE(w.grdTable->TextMatrix(1, 5), QString());
        f().box.clear();
        w.editor().setCellText(1, 1, QString());
    }

    // A quantity typed over an entered one and never entered shows in its cell: the save reads
    // it as an entered one is read, and refuses it naming the row; nothing is posted.
    void aQuantityNeverEnteredIsReadAtTheSave()
    {
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "="});
        w.editor().setCell(1, 5);
        w.editor().ShowEntryBox();
        play(w, {"=", "2+3"});
        QCOMPARE(w.grdTable->TextMatrix(1, 5), QStringLiteral("2+3"));
        f().box.expect(QStringLiteral("Row 1: \"2+3\" is not a quantity. Please type the number only."));
        w.cmdSave->click();
        QVERIFY(program::isLoaded<frmOutpatient>(program()));
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).isEmpty());
        play(w, {"=1", "\r", "="});   // a quantity that fits, so the window closes without asking
        w.cmdSave->click();
    }

    // The save prices every line again from what it shows: a quantity typed and never entered is
    // stored with the amount it makes; a number typed and never entered that the reader refuses
    // is refused in its words, naming the row (not "Enter the quantity ..."), and nothing is posted.
    void aLineIsSavedAsItShows_data()
    {
        QTest::addColumn<bool>("fee");          // the line is a doctor's fee (its amount typed)
        QTest::addColumn<QString>("typed");     // typed over the quantity (or the fee's amount), no Enter
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("quantity");   // stored
        QTest::addColumn<QString>("amount");    // stored, and shown
        QTest::newRow("quantity 5") << false << "5" << "" << 5.0 << "17500.00";
        QTest::newRow("quantity 0.5") << false << "0.5" << "" << 0.5 << "1750.00";
        QTest::newRow("quantity below zero") << false << "-2" << "Row 1: the quantity -2 is below zero; type a number above 0."
                                             << 0.0 << "";
        QTest::newRow("quantity with an exponent") << false << "1e5"
                                                   << "Row 1: \"1e5\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("fee amount") << true << "1234.5" << "" << 0.0 << "1234.50";
        QTest::newRow("fee amount that is no number") << true << "abc"
                                                      << "Row 1: \"abc\" is not an amount. Please type the number only." << 0.0 << "";
    }
    void aLineIsSavedAsItShows()
    {
        QFETCH(bool, fee);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, quantity);
        QFETCH(QString, amount);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        const int column = fee ? 6 : 5;
        if (fee) {
            play(w, {"=MD", "\r", "295", "\r"});
        } else {
            play(w, {"\r", "OC001", "\r", "2", "\r", "="});
            QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("7000.00"));
            w.editor().setCell(1, column);
            w.editor().ShowEntryBox();
        }
        QCOMPARE(w.editor().column(), column);
        play(w, {"=", typed});
        QCOMPARE(w.grdTable->TextMatrix(1, column), typed);
        const QString code = fee ? QStringLiteral("295") : QStringLiteral("OC001");
        if (!refusal.isEmpty()) {
            f().box.expect(refusal);
            w.cmdSave->click();
            QCOMPARE(f().box.texts(), QStringList{refusal});
            QVERIFY(program::isLoaded<frmOutpatient>(program()));
            QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).isEmpty());
            QCOMPARE((QList<int>{w.editor().row(), w.editor().column()}), (QList<int>{1, column}));
            f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            w.cmdClose->click();
            return;
        }
        w.cmdSave->click();
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        const db::Recordset charge = f().db().openRecordset(
            QStringLiteral("select Quantity, Amount, RefNum from BILLING..tbBillCharges where ItemID = ? and IdNum = '240101'"
                           " order by ChargeID desc"), {code});
        QCOMPARE(charge.number(QStringLiteral("Quantity")), quantity);
        QCOMPARE(text::formatNumber(charge.number(QStringLiteral("Amount")), QStringLiteral("0.00")), amount);
        const db::Recordset request = f().db().openRecordset(
            QStringLiteral("select Amount from HEMODIALYSIS..tbDorvanRequest where ItemID = ? and RefNum = ?"),
            {code, charge.text(QStringLiteral("RefNum"))});
        QCOMPARE(text::formatNumber(request.number(QStringLiteral("Amount")), QStringLiteral("0.00")), amount);
    }

    // A cash save posts only the O.R.'s paid lines still to be posted, as paid: once the grid is
    // opened again (Close, No), a line added or a paid line changed is refused, naming it, and
    // nothing is posted.
    void aCashSavePostsOnlyWhatWasPaid_data()
    {
        QTest::addColumn<QStringList>("steps");   // from row 2's Department, or row 1's Quantity
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unpaid line added") << QStringList{"\r", "OC001", "\r", "1", "\r", "="} << 2
            << "The paid request was not saved: the examination OC001 (row 2) is not paid under O.R. OR-100021 as it is shown.";
        QTest::newRow("a paid line's quantity raised") << QStringList{"=2", "\r", "="} << 1
            << "The paid request was not saved: the examination OC002 (row 1) is not paid under O.R. OR-100021 as it is shown.";
    }
    void aCashSavePostsOnlyWhatWasPaid()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, row);
        QFETCH(QString, message);
        payUnder(QStringLiteral("OR-100021"), {"ON|OC002|IV Insertion|450"});
        frmOutpatient& w = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, QStringLiteral("OR-100021"));
        QVERIFY(!w.grdTable->isEnabled());
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::No);
        w.cmdClose->click();
        QVERIFY(w.grdTable->isEnabled());
        f().box.clear();
        w.editor().setCell(row, row == 1 ? 5 : 1);
        w.editor().ShowEntryBox();
        play(w, steps);
        f().box.expect(message);
        w.cmdSave->click();
        QCOMPARE(f().box.texts(), QStringList{message});
        QVERIFY(program::isLoaded<frmOutpatient>(program()));
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).isEmpty());
        QVERIFY(callsOf(QStringLiteral("BILLING..spGlobal_CashUpdate")).isEmpty());
        QCOMPARE(standingRequests(QStringLiteral("OR-100021")), 1);   // the demo's own
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        w.cmdClose->click();
    }

    // Two equal paid lines under one O.R.: what is loaded (and so posted) again is what the O.R.
    // still holds paid less the requests still standing, so that the requests standing never
    // outnumber the paid lines. One of their requests cancelled: the other, still standing, is
    // not loaded again. One of them voided at the cashier as well: one live paid line with its
    // request standing, nothing more to post. Only one of them posted (the other's request never
    // stood): the other is still to post, although the posted mark of their item covers them both.
    void equalPaidLinesLoadWhatIsStillToPost_data()
    {
        QTest::addColumn<QString>("after");         // what follows the first posting of both lines
        QTest::addColumn<int>("standing");          // requests standing before the window opens again
        QTest::addColumn<int>("loaded");            // the lines it loads
        QTest::newRow("one request cancelled") << "cancelled" << 1 << 1;
        QTest::newRow("one voided at the cashier, one request cancelled") << "voided" << 1 << 0;
        QTest::newRow("only one posted") << "one posted" << 1 << 1;
    }
    void equalPaidLinesLoadWhatIsStillToPost()
    {
        QFETCH(QString, after);
        QFETCH(int, standing);
        QFETCH(int, loaded);
        const QString receipt = QStringLiteral("OR-100041");
        payUnder(receipt, {"ON|OC002|IV Insertion|450", "ON|OC002|IV Insertion|450"});
        auto lines = [](frmOutpatient& w) {
            int n = 0;
            for (int r = 1; r < w.grdTable->Rows(); ++r)
                n += w.grdTable->TextMatrix(r, 2) == QLatin1String("OC002") ? 1 : 0;
            return n;
        };
        frmOutpatient& first = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QCOMPARE(lines(first), 2);
        first.cmdSave->click();
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        QCOMPARE(standingRequests(receipt), 2);
        if (after == QLatin1String("one posted"))
            f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanRequest where RequestNum ="
                                            " (select max(RequestNum) from HEMODIALYSIS..tbDorvanRequest where RefNum = ?)"),
                             {receipt});
        if (after == QLatin1String("voided"))
            f().db().execute(QStringLiteral("update BILLING..tbCashCommunication set Cancelled = 1 where CommunicationID ="
                                            " (select min(CommunicationID) from BILLING..tbCashCommunication where RefNum = ?)"),
                             {receipt});
        if (after != QLatin1String("one posted"))
            cancelRequestsOf(receipt, 1);
        QCOMPARE(standingRequests(receipt), standing);
        frmOutpatient& again = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QCOMPARE(lines(again), loaded);
        const QString none = QStringLiteral("O.R. OR-100041 has no paid examination to post here. Nothing was posted.");
        if (loaded == 0)
            f().box.expect(none);
        again.cmdSave->click();
        QCOMPARE(standingRequests(receipt), standing + loaded);
        // Nothing is left to post: as many requests stand as the O.R. holds paid lines.
        if (loaded == 0) {
            f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            again.cmdClose->click();
            return;
        }
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        frmOutpatient& third = open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt);
        QCOMPARE(lines(third), 0);
        f().box.expect(none);
        third.cmdSave->click();
        QCOMPARE(standingRequests(receipt), 2);
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        third.cmdClose->click();
    }

    // The attending doctor saved is the one the boxes show: a code typed over the shown doctor's,
    // without its search, is looked up at the save and its doctor shown; a code no doctor has is
    // refused naming the box; a pasted text longer than the column is refused as it is pasted; a
    // box of blanks, typed or pasted, is no doctor: the request and its charge store "", as for an
    // emptied box, never the blanks.
    void aTypedDoctorIsLookedUpOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("message");   // a part of it
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("code");      // sent and shown
        QTest::addColumn<QString>("name");      // shown
        QTest::newRow("another doctor's code, typed") << "295" << false << "" << true << "295" << "RAMON NEPHRO";
        QTest::newRow("a code typed in lower case: the file's code") << "d0112" << false << "" << true << "D0112"
                                                                     << "CRISTINA VILLAREAL";
        QTest::newRow("a code no doctor has") << "ZZ9" << false << "Attending Doctor: no doctor has the code \"ZZ9\"" << false
                                              << "ZZ9" << "";
        QTest::newRow("the code emptied") << "" << false << "" << true << "" << "";
        QTest::newRow("three blanks typed: no doctor") << "   " << false << "" << true << "" << "";
        QTest::newRow("three blanks pasted: no doctor") << "   " << true << "" << true << "" << "";
        QTest::newRow("310 characters pasted") << QString(310, u'D') << true << "Attending Doctor" << true << "D0107"
                                               << "LUIS MARASIGAN";
    }
    void aTypedDoctorIsLookedUpOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        QFETCH(QString, code);
        QFETCH(QString, name);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("D0107"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "="});
        if (!message.isEmpty())
            f().box.expectContaining(message);
        w.txtDoctorID->setFocus();
        w.txtDoctorID->selectAll();
        if (pasted) {
            QApplication::clipboard()->setText(text);
            w.txtDoctorID->paste();
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
        } else if (text.isEmpty()) {
            QTest::keyClick(w.txtDoctorID, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(w.txtDoctorID, text);
        }
        QString ref;
        QCOMPARE(w.SavePaidRequest(ref), saved);
        QCOMPARE(w.txtDoctorID->text(), code);
        QCOMPARE(w.txtDoctor->text(), name);
        const auto requests = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest"));
        if (!saved) {
            QVERIFY(requests.isEmpty());
            return;
        }
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].value(6).toString(), code);
        // As the request and the charge store it.
        const db::Recordset request = f().db().openRecordset(
            QStringLiteral("select DoctorID from HEMODIALYSIS..tbDorvanRequest where IdNum = '240101' and ItemID = 'OC001'"
                           " order by RequestNum desc"));
        QVERIFY(!request.eof());
        QCOMPARE(request.text(QStringLiteral("DoctorID")), code);
        const db::Recordset charge = f().db().openRecordset(
            QStringLiteral("select DoctorCode from BILLING..tbBillCharges where IdNum = '240101' and ItemID = 'OC001'"
                           " order by ChargeID desc"));
        QVERIFY(!charge.eof());
        QCOMPARE(charge.text(QStringLiteral("DoctorCode")), code);
    }

    // A line without its amount stops the save, in words that ask for what it lacks: an exam's
    // quantity, a doctor's fee.
    void lineWithoutAmountStopsTheSave_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::newRow("an exam") << QStringList{"\r", "OC001", "\r"} << "Enter the quantity for the exam OC001.";
        QTest::newRow("a doctor's fee") << QStringList{"=MD", "\r", "295", "\r"} << "Enter the fee for the doctor 295.";
    }
    void lineWithoutAmountStopsTheSave()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        const qint64 before = slipCounter();
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, steps);
        f().box.expect(message);
        w.cmdSave->click();
        QVERIFY(program::isLoaded<frmOutpatient>(program()));
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).isEmpty());
        QCOMPARE(slipCounter(), before);
        QCOMPARE(w.editor().row(), 1);
        QCOMPARE(w.editor().column(), 1);
    }

    void saveWithoutLinesTakesNoSlipNumber()
    {
        const qint64 before = slipCounter();
        frmOutpatient& w = open(QStringLiteral("O"), QStringLiteral("OC24-0001"));
        QString ref;
        QVERIFY(w.SavePaidRequest(ref));
        QCOMPARE(ref, QString());
        QCOMPARE(slipCounter(), before);
        QVERIFY(f().server().calls().isEmpty() || callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).isEmpty());
        f().box.clear();
    }

    void fills_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("boxes");   // last, first, sex index, civil index, adm no, hosp no, room, doctor id
        QTest::newRow("cash patient") << "C" << "CS24-0001" << QStringList{"AQUINO", "TERESITA", "1", "3", "CS24-0001", "001819", "OPD", ""};
        QTest::newRow("in-patient") << "I" << "240101" << QStringList{"DELA CRUZ", "MARIA", "1", "2", "240101", "000123", "301", "D0107"};
        QTest::newRow("out-patient") << "O" << "OC24-0001" << QStringList{"SANTOS", "ELENA", "1", "1", "OC24-0001", "001011", "OPD", ""};
        QTest::newRow("other kind: every box empty") << "X" << "240101" << QStringList{"", "", "0", "0", "", "", "", ""};
    }
    void fills()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QStringList, boxes);
        frmOutpatient& w = open(kind, id);
        const QStringList shown{w.txtSname->text(), w.txtFname->text(), QString::number(w.cmbSex->currentIndex()),
                                QString::number(w.cmbCivilStatus->currentIndex()), w.txtAdmNo->text(), w.txtHospNo->text(),
                                w.txtRoomNo->text(), w.txtDoctorID->text()};
        QCOMPARE(shown, boxes);
        QVERIFY(w.txtORNum->isVisibleTo(&w));
        QCOMPARE(w.grdTable->Rows(), 2);
        // The properties read back what was set.
        w.setORNumber(QStringLiteral("OR-7"));
        QCOMPARE(w.ORNumber(), QStringLiteral("OR-7"));
        QCOMPARE(w.PatientType().toString(), kind);
    }

    void addressJoins_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("address");
        QTest::newRow("cash: all parts") << true << QStringList{"12 Mabini St.", "San Agustin", "San Fernando", "Pampanga"}
                                         << "12 Mabini St., San Agustin, San Fernando, Pampanga";
        QTest::newRow("cash: empty barangay and town left out") << true << QStringList{"12 Mabini St.", "", "", "Pampanga"}
                                                                << "12 Mabini St., Pampanga";
        QTest::newRow("out-patient: empty town keeps its comma") << false << QStringList{"12 Mabini St.", "", "", "Pampanga"}
                                                                 << "12 Mabini St., , Pampanga";
        QTest::newRow("in-patient: all parts") << false << QStringList{"", "Dau", "Mabalacat", "Pampanga"} << "Dau, Mabalacat, Pampanga";
    }
    void addressJoins()
    {
        QFETCH(bool, cash);
        QFETCH(QStringList, parts);
        QFETCH(QString, address);
        QCOMPARE(PaidRequestAddress(cash, parts[0], parts[1], parts[2], parts[3]), address);
    }

    void closeAsksWhileAPatientIsShown_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("No keeps the window") << ui::Answer::No << true;
        QTest::newRow("Yes closes it") << ui::Answer::Yes << false;
    }
    void closeAsksWhileAPatientIsShown()
    {
        QFETCH(ui::Answer, answer);
        QFETCH(bool, stays);
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        f().box.answer(QStringLiteral("Abandon current entry?"), answer);
        w.cmdClose->click();
        QCOMPARE(f().box.lastText(), QStringLiteral("Abandon current entry?"));
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Process Paid Request"));
        QCOMPARE(program::isLoaded<frmOutpatient>(program()), stays);
    }

    // Save/Print posts the lines, then stages and prints the slip straight to the printer. A slip
    // that fails after the save committed (its report file gone or damaged, the printer, the
    // staging's database, another station of the employee printing past the time-out) is told
    // with the slip the lines were saved under, why, and where to print it again, never to try
    // again; the employee's staging is let go before that message (another station takes it
    // while the message waits for the user); the window closes as after a print, and the program
    // goes on.
    void aSlipThatFailsAfterTheSaveSaysTheSlip_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("report file missing") << "missing" << "Load report failed: the report file ";
        QTest::newRow("report file damaged") << "damaged" << "cannot be read: the file does not start";
        QTest::newRow("printer") << "printer" << "The report could not be saved as ";
        QTest::newRow("staging, database") << "database" << "";
        QTest::newRow("another station printing") << "printing"
                                                  << "its slip was not printed: Another station signed in as the same employee is printing a slip.";
    }
    void aSlipThatFailsAfterTheSaveSaysTheSlip()
    {
        QFETCH(QString, fault);
        QFETCH(QString, why);
        placeReportFiles(f());
        if (fault == QLatin1String("missing") || fault == QLatin1String("damaged"))
            spoilReportFile(f(), QStringLiteral("ChargeSlip.rpt"), fault == QLatin1String("missing") ? SpoiltReport::Missing : SpoiltReport::Damaged);
        if (fault == QLatin1String("printer")) {
            const QString target = QDir(f().programFolder()).filePath(QStringLiteral("no/such/folder/slip.pdf"));
            reporting::state(program()).printer = [target](const QString&) {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(target);
                return printer;
            };
        }
        if (fault == QLatin1String("database"))
            f().db().execute(QStringLiteral("CREATE TRIGGER REPORTS.failStaging BEFORE INSERT ON tbDumpChargeSlip"
                                            " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const QString lock = reporting::stagedSlipLock(QStringLiteral("TEST01"));
        std::unique_ptr<db::ApplicationLock> elsewhere;
        if (fault == QLatin1String("printing")) {
            elsewhere = std::make_unique<db::ApplicationLock>(f().openOwnConnection(), QStringLiteral("REPORTS"), lock,
                                                              QStringLiteral("busy"), db::WaitFor::Printing);
            program::sharedConnection(program()).setCommandTimeout(1);
        }
        const qint64 counter = slipCounter();
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC001", "\r", "2", "\r", "="});
        const QString slip = QStringLiteral("G%1C").arg(counter);
        bool freeWhileTold = false;
        f().box.respond(QStringLiteral("The paid request was saved under slip %1; its slip was not printed: ").arg(slip),
                        [&](const ScriptedMessageBox::Shown&) {
                            elsewhere.reset();   // the other station has printed meanwhile
                            freeWhileTold = applicationLockFree(f(), QStringLiteral("REPORTS"), lock);
                            return ui::Answer::Ok;
                        });
        w.SaveAndPrint();
        QVERIFY2(f().box.lastText().contains(why), qPrintable(f().box.lastText()));
        QVERIFY2(f().box.lastText().endsWith(QStringLiteral("\nDo not save the request again: print its slip with Re-print ChargeSlip"
                                                             " on Post Charges' list of charges.")),
                 qPrintable(f().box.lastText()));
        QVERIFY2(!f().box.lastText().contains(QStringLiteral("try again"), Qt::CaseInsensitive), qPrintable(f().box.lastText()));
        QVERIFY(freeWhileTold);
        QCOMPARE(f().box.shown.size(), 1);
        QVERIFY(!program().ended());
        QVERIFY(!program::isLoaded<frmOutpatient>(program()));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = ?"), {slip})
                     .number(QStringLiteral("n")),
                 1.0);
        QVERIFY(!reporting::CurrentReport(program()));
    }

    void slipParametersAreRenderedByName()
    {
        placeReportFiles(f());
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        const QString text = w.ChargeSlipReport(QStringLiteral("G1234C"))->renderText();
        for (const QString& expected : {QStringLiteral("VELMOR CC. NO. G1234C"), QStringLiteral("DELA CRUZ, MARIA"),
                                        QStringLiteral("240101")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // The slip labels the number itself.
        QVERIFY2(!text.contains(QStringLiteral("ADM. NO.")), qPrintable(text));
        reporting::CurrentReport(program()).reset();
    }

    // Save/Print's slip prints each line as it was stored (a quantity with its decimals, amounts
    // as money, a doctor's fee without a quantity) and its total as the sum of the lines it
    // prints; the price goes to the staging's text argument as the grid shows it.
    void theSlipPrintsWhatWasSaved()
    {
        placeReportFiles(f());
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC002", "\r", "2.5", "\r", "=MD", "\r", "295", "\r", "1234.5", "\r", "="});
        QString ref;
        QVERIFY(w.SaveAndStageSlip(ref));
        const auto staged = callsOf(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"));
        QCOMPARE(staged.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(staged[i].value(3).typeId(), int(QMetaType::QString));
        QCOMPARE((QVariantList{staged[0].value(2), staged[0].value(3), staged[0].value(4)}), (QVariantList{2.5, "450.00", 1125.0}));
        QCOMPARE((QVariantList{staged[1].value(3), staged[1].value(4)}), (QVariantList{"", 1234.5}));
        const QString text = w.ChargeSlipReport(ref)->renderText();
        reporting::CurrentReport(program()).reset();
        const QStringList lines = text.split(QLatin1Char('\n'));
        auto lineOf = [&lines](const QString& part) {
            for (const QString& l : lines)
                if (l.contains(part))
                    return l.simplified();
            return QString();
        };
        QVERIFY2(lineOf(QStringLiteral("OC002")).endsWith(QStringLiteral("OC002 | IV Insertion | 2.50 | 1,125.00")), qPrintable(text));
        QVERIFY2(lineOf(QStringLiteral("(PF) DR.")).endsWith(QStringLiteral("NEPHRO, RAMON | | 1,234.50")), qPrintable(text));
        QVERIFY2(lineOf(QStringLiteral("TOTAL")).endsWith(QStringLiteral("TOTAL | 2,359.50")), qPrintable(text));
        QVERIFY2(lineOf(QStringLiteral("Adm./Reg. No.:")).endsWith(QStringLiteral("Adm./Reg. No.: | 240101")), qPrintable(text));
    }

    // A slip lists its own lines and only them, whatever ended the slip before it: a print that
    // failed (its report file missing or damaged, the database as it read the staged lines) takes
    // its lines out of the staging, and a program ended between the staging and the print leaves
    // them for the next staging of the employee to take out. The next patient's slip, printed
    // after the program went on or was started again, lists its one line and its own total.
    void aSlipListsOnlyItsOwnLines_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("walkIn");     // the first slip is a walk-in's O.R., else an in-patient's
        QTest::addColumn<bool>("restart");    // the program is started again before the next slip
        QTest::newRow("report file missing, a walk-in's O.R.") << "missing" << true << false;
        QTest::newRow("report file missing, a walk-in's O.R., started again") << "missing" << true << true;
        QTest::newRow("report file damaged, an in-patient") << "damaged" << false << false;
        QTest::newRow("report file damaged, an in-patient, started again") << "damaged" << false << true;
        QTest::newRow("database, an in-patient") << "database" << false << false;
        QTest::newRow("database, a walk-in's O.R., started again") << "database" << true << true;
        QTest::newRow("program ended before the print, an in-patient") << "ended" << false << true;
        QTest::newRow("program ended before the print, a walk-in's O.R.") << "ended" << true << true;
    }
    void aSlipListsOnlyItsOwnLines()
    {
        QFETCH(QString, fault);
        QFETCH(bool, walkIn);
        QFETCH(bool, restart);
        placeReportFiles(f());
        auto staged = [this] {
            return int(f().db().openRecordset(QStringLiteral("select count(*) as n from REPORTS..tbDumpChargeSlip where UserID = 'TEST01'"))
                           .number(QStringLiteral("n")));
        };
        const QString receipt = QStringLiteral("OR-100061");
        QString first;
        if (walkIn) {
            payUnder(receipt, {"ON|OC001|Chemo Infusion|3500"});
            first = QStringLiteral("O.R. ") + receipt;
        } else {
            first = QStringLiteral("slip G%1C").arg(slipCounter());
        }
        frmOutpatient& w = walkIn ? open(QStringLiteral("C"), QStringLiteral("CS24-0001"), true, receipt)
                                  : open(QStringLiteral("I"), QStringLiteral("240101"));
        if (!walkIn) {
            start(w);
            play(w, {"\r", "OC001", "\r", "2", "\r", "="});
        }
        if (fault == QLatin1String("ended")) {
            QString ref;
            QVERIFY(w.SaveAndStageSlip(ref));   // and nothing more: the program ends here
            QCOMPARE(staged(), 1);
        } else {
            if (fault == QLatin1String("database"))   // the print's reading of its staged lines fails, and so does taking them out
                f().db().execute(QStringLiteral("CREATE TRIGGER REPORTS.failTakeOut BEFORE DELETE ON tbDumpChargeSlip"
                                                " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
            else
                spoilReportFile(f(), QStringLiteral("ChargeSlip.rpt"), fault == QLatin1String("missing") ? SpoiltReport::Missing : SpoiltReport::Damaged);
            f().box.expectContaining(QStringLiteral("The paid request was saved under %1; its slip was not printed: ").arg(first));
            w.SaveAndPrint();
            // The print's own failure is the one told.
            QCOMPARE(f().box.shown.size(), 1);
            QVERIFY(!program::isLoaded<frmOutpatient>(program()));
            if (fault == QLatin1String("database")) {
                QVERIFY2(f().box.lastText().contains(QStringLiteral("disk full")), qPrintable(f().box.lastText()));
                f().db().execute(QStringLiteral("DROP TRIGGER REPORTS.failTakeOut"));
            } else {
                QCOMPARE(staged(), 0);
            }
            placeReportFiles(f());
        }
        if (restart)
            QVERIFY(f().restart());

        // The next patient's Save/Print: its slip as it prints, rendered to text.
        const QString slip = QStringLiteral("G%1C").arg(slipCounter());
        frmOutpatient& next = open(QStringLiteral("I"), QStringLiteral("240102"));
        start(next);
        play(next, {"\r", "OC002", "\r", "0.5", "\r", "="});
        QString ref;
        QVERIFY(next.SaveAndStageSlip(ref));
        QCOMPARE(ref, slip);
        QCOMPARE(staged(), 1);
        const QString text = next.ChargeSlipReport(ref)->renderText();
        reporting::CurrentReport(program()).reset();
        QVERIFY2(text.contains(QStringLiteral("OC002 | IV Insertion | 0.50 | 225.00")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OC001")) && !text.contains(QStringLiteral("Chemo")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL | 225.00")), qPrintable(text));
        QCOMPARE(staged(), 0);
    }

    // Two stations signed in as one employee: between this station's staging of its Save/Print
    // slip and the slip's read of it, the other station's older slip printer (which takes out what
    // the employee staged before it reads) comes. It waits for this slip (told as any wait is) and
    // fails at its time-out, taking out nothing; this slip lists its own line, and the printer,
    // run again, lists nothing of it.
    void twoStationsOfOneEmployeeEachListTheirOwnLines()
    {
        placeReportFiles(f());
        auto staged = [this] {
            return int(f().db().openRecordset(QStringLiteral("select count(*) as n from REPORTS..tbDumpChargeSlip where UserID = 'TEST01'"))
                           .number(QStringLiteral("n")));
        };
        frmOutpatient& w = open(QStringLiteral("I"), QStringLiteral("240101"));
        start(w);
        play(w, {"\r", "OC002", "\r", "0.5", "\r", "="});
        QString ref;
        QVERIFY(w.SaveAndStageSlip(ref));
        QCOMPARE(staged(), 1);

        OtherStation other(program::paths(program()), QStringLiteral("TEST01"), QStringLiteral("secret"), 1);
        auto heard = std::make_shared<WaitHeard>();
        other.user->SQLConnection()->setLockWaitListener(heard);
        bool waited = false;
        try {
            ChargeSlipByName(other.program, QStringLiteral("KS-1234"), QStringLiteral("REYES, JOSE"));
        } catch (const db::DbError& e) {
            waited = e.isLockConflict();
        }
        QVERIFY(waited);
        QVERIFY(heard->told);
        QVERIFY(!reporting::CurrentReport(other.program));
        QCOMPARE(staged(), 1);

        const QString text = w.ChargeSlipReport(ref)->renderText();
        reporting::CurrentReport(program()).reset();
        QVERIFY2(text.contains(QStringLiteral("OC002 | IV Insertion | 0.50 | 225.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL | 225.00")), qPrintable(text));
        QCOMPARE(staged(), 0);

        const QString its = ChargeSlipByName(other.program, QStringLiteral("KS-1234"), QStringLiteral("REYES, JOSE"))->renderText();
        reporting::CurrentReport(other.program).reset();
        QVERIFY2(!its.contains(QStringLiteral("OC002")), qPrintable(its));
        QVERIFY2(its.simplified().contains(QStringLiteral("TOTAL | 0.00")), qPrintable(its));
    }
};

QTEST_MAIN(TestPaidRequestWindow)
#include "tst_paidrequestwindow.moc"
