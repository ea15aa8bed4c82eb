// The supply and pharmacy request windows: their grid editor, the item entry paths, prices,
// stock and PNF checks, and the differences between the two windows.
#include "platform/program/CurrentPatient.h"
#include "platform/components/CodeList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/text/NumberText.h"
#include "requests/frmRequestEntry.h"
#include "datasheet/frmFinal.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include "platform/program/ProgramValues.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTest>
#include <memory>

using namespace testing;
using requests::frmCSREntry;
using requests::frmPHEntry;
using requests::frmRequestEntry;

namespace {

struct EntrySession {
    Fixture f{true};
    shell::frmMain* main = nullptr;
    EntrySession()
    {
        main = f.startAsNurse();
        if (!main)
            qWarning() << "start failed" << f.box.texts() << f.host.modalShown << f.host.unscripted;
        banner(QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("I"));
    }
    Program& p() { return *f.program; }
    void banner(const QString& id, const QString& hosp, const QString& kind)
    {
        testing::setPatient(main, &program::CurrentPatient::IdNum, id);
        testing::setPatient(main, &program::CurrentPatient::HospNum, hosp);
        testing::setPatient(main, &program::CurrentPatient::Kind, kind);
    }
    std::unique_ptr<frmRequestEntry> open(bool pharmacy)
    {
        if (pharmacy)
            return std::make_unique<frmPHEntry>(p());
        return std::make_unique<frmCSREntry>(p());
    }
    // The pick list: chooses the row with `code`, or cancels when it is empty.
    void pick(const QString& code)
    {
        f.host.onceModal(QStringLiteral("frmCodeList"), [code](QWidget* w) {
            auto* list = static_cast<components::frmCodeList*>(w);
            if (code.isEmpty()) {
                list->cmdCancel_Click();
                return;
            }
            list->txtSearch->setText(code);
            list->FillList();
            for (int r = 1; r < list->grdList->Rows(); ++r)
                if (list->grdList->TextMatrix(r, 1) == code)
                    list->grdList->setRow(r);
            list->cmdSelect_Click();
        });
    }
    void addItem(const QString& id, const QString& name, double in, double out, const QVariant& stock20, const QVariant& stock21)
    {
        f.db().execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn, SellingPriceOut,"
                                      " IsPNF, ClassificationType) values (?, ?, 'PH', ?, ?, 1, 'D')"),
                       {id, name, in, out});
        if (stock20.isValid())
            f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, '20', ?)"), {id, stock20});
        if (stock21.isValid())
            f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, '21', ?)"), {id, stock21});
    }
};

// Types into the box and presses Enter.
void enter(frmRequestEntry* w, const QString& text)
{
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

// Enters an item code in the Code column: a code that starts with letters takes the name path,
// so the pick list is scripted to choose it.
void enterItem(EntrySession& s, frmRequestEntry* w, const QString& code)
{
    if (text::leadingValue(code) <= 0)
        s.pick(code);
    enter(w, code);
}

QString cell(frmRequestEntry* w, int row, int col)
{
    return w->mshflexEntry->TextMatrix(row, col);
}

// Item 12 entered on row 1 at `quantity`; the pharmacy's line takes its frequency, BID, first.
void enterItemTwelve(EntrySession& s, frmRequestEntry* w, bool pharmacy, const QString& quantity)
{
    enter(w, QStringLiteral("12"));
    if (pharmacy) {
        s.pick(QStringLiteral("BID"));
        enter(w, QStringLiteral("BID"));
    }
    enter(w, quantity);
}

// The box moved over (row, col) and `text` typed over what it showed there, which it gives.
QString typeOver(frmRequestEntry* w, int row, int col, const QString& text)
{
    w->editor().moveTo(row, col);
    const QString shown = w->txtEntry->text();
    w->txtEntry->selectAll();
    QTest::keyClicks(w->txtEntry, text);
    return shown;
}

// The logbook's latest line of item 12: its quantity and amount.
db::Recordset lastLogOfTwelve(EntrySession& s)
{
    return s.f.db().openRecordset(
        QStringLiteral("select Quantity, Amount from Clinical_Area..tbVelmorlogbook where ItemID = '12' order by LogID desc"));
}

// Save clicked, and the save told as done.
void saveSuccessfully(EntrySession& s, frmRequestEntry* w)
{
    s.f.box.clear();
    s.f.box.expect(QStringLiteral("Successfully Saved..."));
    w->saveButton->click();
    QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Successfully Saved...")});
}

} // namespace

class TestRequestEntry : public QObject {
    Q_OBJECT
private slots:
    void opensWithOneNumberedRow_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("caption");
        QTest::newRow("supply") << false << 7 << "Central Supply Request Entry";
        QTest::newRow("pharmacy") << true << 8 << "Pharmacy Request Entry";
    }
    void opensWithOneNumberedRow()
    {
        QFETCH(bool, pharmacy);
        QFETCH(int, cols);
        QFETCH(QString, caption);
        EntrySession s;
        auto w = s.open(pharmacy);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->Cols(), cols);
        QCOMPARE(cell(w.get(), 1, 0), QStringLiteral("1"));
        QCOMPARE(ui::typingLimit(w->txtEntry), 6);
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
        QVERIFY(!w->reprintButton->isVisibleTo(w.get()));
        QCOMPARE(w->LastRowNo(), 1);
    }

    // The hint line shows whole, the tails of its letters included, inside the window.
    void theHintLineShowsWhole_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::newRow("supply") << false;
        QTest::newRow("pharmacy") << true;
    }
    void theHintLineShowsWhole()
    {
        QFETCH(bool, pharmacy);
        EntrySession s;
        auto w = s.open(pharmacy);
        QLabel* hint = w->lblMessage;
        const QFontMetrics& m = hint->fontMetrics();
        const QRect line = QStyle::alignedRect(hint->layoutDirection(), hint->alignment(),
                                               QSize(m.horizontalAdvance(hint->text()), m.height()), hint->contentsRect());
        const QRect onWindow(hint->mapTo(w.get(), line.topLeft()), line.size());
        QVERIFY2(w->rect().contains(onWindow), qPrintable(QStringLiteral("the line %1..%2 in a window %3 high")
                                                               .arg(onWindow.top()).arg(onWindow.bottom()).arg(w->height())));
    }

    // Numeric columns take digits, "/" and (in Amount only) "."; the others are upper-cased.
    void keyFilter_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("code upper-cased") << 1 << "ab1" << "AB1";
        // A number cell drops no key (a dropped key would join the digits into another
        // number): what is typed is shown, and read whole at Enter.
        QTest::newRow("quantity shows what is typed") << 4 << "1a.5/" << "1a.5/";
        QTest::newRow("amount shows what is typed") << 5 << "1x.5" << "1x.5";
        QTest::newRow("remarks upper-cased") << 6 << "o'brien" << "O'BRIEN";
    }
    void keyFilter()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        EntrySession s;
        auto w = s.open(true);
        w->editor().setCol(col);
        w->txtEntry->clear();
        w->editor().LimitBoxTo(col);   // the column's own length, as a move there gives it
        QTest::keyClicks(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), kept);
    }

    // Typing stops at the column's length.
    void typingStopsAtMaxLen()
    {
        EntrySession s;
        auto w = s.open(false);
        QTest::keyClicks(w->txtEntry, QStringLiteral("CS0305XYZ"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("CS0305"));
    }

    // A cell's text that the box takes over is shown whole, however long, and typing onto it
    // is not taken.
    void theBoxTakesACellWhole()
    {
        EntrySession s;
        auto w = s.open(true);
        const QString description = QStringLiteral("SODIUM CHLORIDE 0.9% 1 LITER, INTRAVENOUS INFUSION BOTTLE");
        QVERIFY(description.size() > 35);
        w->mshflexEntry->setTextMatrix(1, 2, description);
        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(2);
        w->editor().EnterCell();
        QCOMPARE(w->txtEntry->text(), description);
        QCOMPARE(ui::typingLimit(w->txtEntry), 35);
        w->txtEntry->end(false);
        QTest::keyClicks(w->txtEntry, QStringLiteral("X"));
        QCOMPARE(w->txtEntry->text(), description);
    }

    // The code path (a text whose value is above 0) and the name path (the pick list), with and
    // without the stock switch, at an item with stock and one without.
    void itemPaths_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("stockSwitch");
        QTest::addColumn<int>("stock");
        QTest::addColumn<bool>("listOpens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        const QString noStock = QStringLiteral("Item Twelve has no stocks left. The system can't process the specified item.");
        for (bool ph : {false, true}) {
            const char* w = ph ? "PH " : "CS ";
            for (int stock : {0, 5}) {
                for (bool sw : {false, true}) {
                    const bool refused = sw && stock == 0;
                    const QString tag = QStringLiteral("%1stock %2 switch %3 ").arg(QLatin1String(w)).arg(stock).arg(sw);
                    QTest::newRow(qPrintable(tag + QStringLiteral("12")))
                        << ph << "12" << "" << sw << stock << false << (refused ? noStock : QString())
                        << (refused ? QString() : QStringLiteral("12"));
                    // The whole text is looked up: no item is coded so.
                    for (const char* typed : {"0012", "12AB"})
                        QTest::newRow(qPrintable(tag + QString::fromLatin1(typed)))
                            << ph << typed << "" << sw << stock << false << QStringLiteral("Code Not Exists!") << QString::fromLatin1(typed);
                    for (const char* typed : {"0", "PARA", "-5"})
                        QTest::newRow(qPrintable(tag + QStringLiteral("name ") + QString::fromLatin1(typed)))
                            << ph << typed << "12" << sw << stock << true << (refused ? noStock : QString())
                            << (refused ? QString() : QStringLiteral("12"));
                }
            }
            QTest::newRow(qPrintable(QString::fromLatin1(w) + QStringLiteral("nothing picked")))
                << ph << "PARA" << "" << false << 5 << true << (ph ? QStringLiteral("Please Enter Quantity!") : QStringLiteral("Code Not Exists!"))
                << "PARA";
            QTest::newRow(qPrintable(QString::fromLatin1(w) + QStringLiteral("no such code")))
                << ph << "9999" << "" << false << 5 << false << QStringLiteral("Code Not Exists!") << "9999";
        }
    }
    void itemPaths()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(bool, stockSwitch);
        QFETCH(int, stock);
        QFETCH(bool, listOpens);
        QFETCH(QString, message);
        QFETCH(QString, code);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, stock, stock);
        program::hospital(s.p()).AllowZeroOnHand = stockSwitch ? QStringLiteral("1") : QStringLiteral("0");
        auto w = s.open(pharmacy);
        if (listOpens)
            s.pick(picked);
        if (!message.isEmpty())
            s.f.box.expect(message);
        enter(w.get(), typed);
        QCOMPARE(s.f.host.modalShown.contains(QStringLiteral("frmCodeList")), listOpens);
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused look-up leaves the line as it showed: no code that was not looked up.
        QCOMPARE(cell(w.get(), 1, 1), message.isEmpty() ? code : QString());
        const bool found = code == QLatin1String("12");
        QCOMPARE(cell(w.get(), 1, 2), found ? QStringLiteral("Item Twelve") : QString());
        QCOMPARE(cell(w.get(), 1, 5), found ? QStringLiteral("12.5") : QString());
        // Found: the box moves on (supply to Quantity, pharmacy to Dosage); otherwise it stays.
        QCOMPARE(w->mshflexEntry->Col(), found ? (pharmacy ? 3 : 4) : 1);
        if (pharmacy && found)
            QCOMPARE(cell(w.get(), 1, 7), QStringLiteral("0"));
    }

    // Inactive items are refused after the look-up.
    void inactiveItem_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("code");
        QTest::newRow("supply") << false << "CS0999";
        QTest::newRow("pharmacy") << true << "PH6001";
    }
    void inactiveItem()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, code);
        EntrySession s;
        auto w = s.open(pharmacy);
        s.f.box.expect(QStringLiteral("Record is inactive...please reenter..."));
        enterItem(s, w.get(), code);
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Record is inactive...please reenter...")});
        QCOMPARE(s.f.box.shown.last().title, QStringLiteral("Message"));
        QCOMPARE(cell(w.get(), 1, 2), QString());
    }

    // Unit prices by the account rule: an ID ending "B" by its registration's account.
    void accountPrice_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient: in") << "240102" << "I" << "185";
        QTest::newRow("out-patient without B: in") << "OC24-0002" << "O" << "185";
        QTest::newRow("B, personal (digits): out") << "OC24-0008B" << "O" << "205";
        QTest::newRow("B, HMO (letters): in") << "OC24-0009B" << "O" << "185";
        QTest::newRow("B, no registration: out") << "ZZ99B" << "O" << "205";
    }
    void accountPrice()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, price);
        EntrySession s;
        s.banner(id, QStringLiteral("003839"), kind);
        auto w = s.open(true);
        enterItem(s, w.get(), QStringLiteral("PH1021"));
        QCOMPARE(cell(w.get(), 1, 5), price);
    }

    // Quantity: 3 of 12.5 is 37.5; a quantity entered again keeps its own item's price even after
    // other look-ups; 0, "1/2" refused; above the stock (switch on) refused with Quantity "1".
    void quantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("allowZero");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("3 at 12.5") << "3" << "0" << "" << "3" << "37.5";
        QTest::newRow("zero") << "0" << "0" << "Quantity should be greater than zero!" << "" << "12.5";
        // Read by the one number reader first, which names the row.
        QTest::newRow("a half") << "1/2" << "0" << "Row 1: \"1/2\" is not a quantity. Please type the number only." << "" << "12.5";
        QTest::newRow("an exponent") << "1e5" << "0" << "Row 1: \"1e5\" is not a quantity. Please type the number only." << ""
                                     << "12.5";
        QTest::newRow("a decimal") << "1.5" << "0" << "Row 1: the quantity 1.5 must be a whole number." << "" << "12.5";
        QTest::newRow("below zero") << "-3" << "0" << "Row 1: the quantity -3 is below zero; type a number above 0." << ""
                                    << "12.5";
        // Refused: the line as it showed before (no quantity yet), never a quantity of 1 beside
        // an amount that is not its own.
        QTest::newRow("above the stock") << "9" << "1"
                                         << "Available stockOnhand for this item is : (5) \r\n Please enter quantity not greater than the stock onhand"
                                         << "" << "12.5";
        QTest::newRow("within the stock") << "5" << "1" << "" << "5" << "62.5";
        QTest::newRow("above a stock the switch ignores") << "9" << "0" << "" << "9" << "112.5";
    }
    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, allowZero);
        QFETCH(QString, message);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        program::hospital(s.p()).AllowZeroOnHand = allowZero;
        auto w = s.open(false);
        enter(w.get(), QStringLiteral("12"));
        s.f.box.clear();
        if (!message.isEmpty())
            s.f.box.expect(message);
        enter(w.get(), typed);
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(cell(w.get(), 1, 4), quantity);
        QCOMPARE(cell(w.get(), 1, 5), amount);
    }

    // What a row shows is what the log book gets. A quantity typed over an entered one and not
    // entered is entered by Save (and the older Save) first, its amount following it; one the
    // number reader refuses is refused in its words naming the row, nothing is written, nobody is
    // asked to sign in, and the window keeps the row.
    void aQuantityTypedAndNotEnteredIsSavedAsShown_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        for (bool ph : {false, true})
            for (bool older : {false, true}) {
                const char* w = ph ? "PH" : "CS";
                const char* button = older ? "older Save" : "Save";
                QTest::addRow("%s %s, 7 over 2", w, button) << ph << older << "7" << "";
                QTest::addRow("%s %s, 2+3 over 2", w, button)
                    << ph << older << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
            }
        QTest::newRow("CS Save, 0 over 2") << false << false << "0" << "Quantity should be greater than zero!";
    }
    void aQuantityTypedAndNotEnteredIsSavedAsShown()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, older);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 50, 50);
        auto w = s.open(pharmacy);
        enterItemTwelve(s, w.get(), pharmacy, QStringLiteral("2"));   // BID, a frequency of 2, gives the same quantity
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("25"));
        QCOMPARE(typeOver(w.get(), 1, 4, typed), QStringLiteral("2"));
        const QString logged = QStringLiteral("select count(*) from Clinical_Area..tbVelmorlogbook");
        const qint64 before = scalar(s.f.db(), logged);
        s.f.box.clear();
        s.f.box.expect(refusal.isEmpty() ? QStringLiteral("Successfully Saved...") : refusal);
        (older ? w->cmdMedOption[0] : w->saveButton)->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(s.f.box.texts(), QStringList{refusal});
            QCOMPARE(scalar(s.f.db(), logged), before);
            QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
            QCOMPARE(cell(w.get(), 1, 4), QStringLiteral("2"));
            QCOMPARE(w->txtEntry->text(), typed);
            QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{1, 4}));
            return;
        }
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Successfully Saved...")});
        QCOMPARE(cell(w.get(), 1, 4), QStringLiteral("7"));
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("87.5"));
        const db::Recordset row = lastLogOfTwelve(s);
        QCOMPARE(scalar(s.f.db(), logged), before + 1);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 7.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 87.5);
    }

    // A refused quantity leaves the line as it showed just before it was typed, whichever way
    // the refused text is left: the stock refusal no longer writes a quantity of 1 beside the
    // amount of 3. One message; the box over the quantity showing it (Save keeps what was typed);
    // the next Save stores the line as it shows.
    void aRefusedQuantityLeavesTheLineAsItShowed_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString stock =
            QStringLiteral("Available stockOnhand for this item is : (5) \r\n Please enter quantity not greater than the stock onhand");
        for (const char* leaving : {"Enter", "Down", "Right", "Save"}) {
            QTest::addRow("CS, 9 above the stock by %s", leaving) << false << leaving << "9" << stock;
            QTest::addRow("CS, 0 by %s", leaving) << false << leaving << "0" << "Quantity should be greater than zero!";
        }
        QTest::newRow("PH, 9 above the stock by Enter") << true << "Enter" << "9" << stock;
        QTest::newRow("PH, 9 above the stock by Left") << true << "Left" << "9" << stock;
    }
    void aRefusedQuantityLeavesTheLineAsItShowed()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
        auto w = s.open(pharmacy);
        enterItemTwelve(s, w.get(), pharmacy, QStringLiteral("3"));
        QCOMPARE((QStringList{cell(w.get(), 1, 4), cell(w.get(), 1, 5)}), (QStringList{"3", "37.5"}));
        QCOMPARE(typeOver(w.get(), 1, 4, typed), QStringLiteral("3"));
        s.f.box.clear();
        s.f.box.expect(message);
        if (leaving == QLatin1String("Save"))
            w->saveButton->click();
        else
            QTest::keyClick(w->txtEntry, leaving == QLatin1String("Enter") ? Qt::Key_Return
                                         : leaving == QLatin1String("Down") ? Qt::Key_Down
                                         : leaving == QLatin1String("Left") ? Qt::Key_Left
                                                                            : Qt::Key_Right);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE((QStringList{cell(w.get(), 1, 4), cell(w.get(), 1, 5)}), (QStringList{"3", "37.5"}));
        QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{1, 4}));
        QCOMPARE(w->txtEntry->text(), leaving == QLatin1String("Save") ? typed : QStringLiteral("3"));
        QCOMPARE(w->txtEntry->selectedText(), w->txtEntry->text());
        w->txtEntry->setText(QStringLiteral("3"));
        saveSuccessfully(s, w.get());
        const db::Recordset row = lastLogOfTwelve(s);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 37.5);
    }

    // With the stock switch on, a quantity the program writes is held to the stock as a typed
    // one is: the 30 a line keeps when another item (5 on hand) is typed over its code, a
    // dosage's frequency (QID, 4) above what is on hand (3). Refused in the stock words, once,
    // whichever way the entry is left, and the line shows what it showed (the 30 and 4 were
    // shown and saved without a word). Put right, Save stores the line as it shows.
    void aQuantityTheProgramWritesIsHeldToTheStock_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("typed");   // over row 1's code, or "QID" as its dosage
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("message");
        const auto words = [](int onHand) {
            return QStringLiteral("Available stockOnhand for this item is : (%1) \r\n Please enter quantity not greater than the stock onhand")
                .arg(onHand);
        };
        for (const char* leaving : {"Enter", "Down", "Save"}) {
            QTest::addRow("CS, 13 over 12 x 30 by %s", leaving) << false << "13" << leaving << words(5);
            QTest::addRow("PH, 13 over 12 x 30 by %s", leaving) << true << "13" << leaving << words(5);
            QTest::addRow("PH, QID over 3 on hand by %s", leaving) << true << "QID" << leaving << words(3);
        }
    }
    void aQuantityTheProgramWritesIsHeldToTheStock()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, message);
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 50, 50);
        s.addItem(QStringLiteral("13"), QStringLiteral("Item Thirteen"), 20, 22, 5, 5);
        s.addItem(QStringLiteral("14"), QStringLiteral("Item Fourteen"), 2450, 2680, 3, 3);
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
        auto w = s.open(pharmacy);
        const bool dosage = typed == QLatin1String("QID");
        if (dosage)
            enter(w.get(), QStringLiteral("14"));   // on to its Dosage
        else
            enterItemTwelve(s, w.get(), pharmacy, QStringLiteral("30"));
        const auto line = [&w] {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << cell(w.get(), 1, c);
            return cells;
        };
        const QStringList before = line();
        const QStringList entered = dosage ? QStringList{"14", "Item Fourteen", "", "", "2450"}
                                           : QStringList{"12", "Item Twelve", pharmacy ? "BID" : "", "30", "375"};
        QCOMPARE(before, entered);
        if (dosage) {
            s.pick(QStringLiteral("QID"));
            w->txtEntry->selectAll();
            QTest::keyClicks(w->txtEntry, typed);
        } else {
            typeOver(w.get(), 1, 1, typed);
        }
        const int column = w->mshflexEntry->Col();
        s.f.box.clear();
        s.f.box.expect(message);
        if (leaving == QLatin1String("Save"))
            w->saveButton->click();
        else
            QTest::keyClick(w->txtEntry, leaving == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Down);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE(line(), before);
        QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{1, column}));
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        // Put right: the line's own code back, or a dosage within the stock (BID, 2).
        if (dosage) {
            s.pick(QStringLiteral("BID"));
            enter(w.get(), QStringLiteral("BID"));
        } else {
            w->txtEntry->setText(cell(w.get(), 1, column));
        }
        saveSuccessfully(s, w.get());
        const db::Recordset row = s.f.db().openRecordset(
            QStringLiteral("select ItemID, Quantity, Amount from Clinical_Area..tbVelmorlogbook order by LogID desc"));
        QCOMPARE(row.text(QStringLiteral("ItemID")), dosage ? QStringLiteral("14") : QStringLiteral("12"));
        QCOMPARE(row.number(QStringLiteral("Quantity")), dosage ? 2.0 : 30.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), dosage ? 4900.0 : 375.0);
    }

    // Save holds every line to the stock again, as the stock is now (another station took from
    // it since the line was entered): with the switch on, a line above it is named with its row
    // and the stock, nothing is stored and nobody is asked to sign in; with it off, the line is
    // stored.
    void aLineAboveTheStockIsNamedAtSave_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("allowZero");
        QTest::addColumn<QString>("message");
        const QString above = QStringLiteral("Row 1 (12 Item Twelve): Available stockOnhand for this item is : (2) \r\n"
                                             " Please enter quantity not greater than the stock onhand");
        for (bool ph : {false, true})
            for (bool older : {false, true})
                QTest::addRow("%s %s", ph ? "PH" : "CS", older ? "older Save" : "Save") << ph << older << "1" << above;
        QTest::newRow("CS Save, the switch off") << false << false << "0" << "Successfully Saved...";
    }
    void aLineAboveTheStockIsNamedAtSave()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, older);
        QFETCH(QString, allowZero);
        QFETCH(QString, message);
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 50, 50);
        program::hospital(s.p()).AllowZeroOnHand = allowZero;
        auto w = s.open(pharmacy);
        enterItemTwelve(s, w.get(), pharmacy, QStringLiteral("5"));
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 2 where ItemID = '12'"));
        const QString logged = QStringLiteral("select count(*) from Clinical_Area..tbVelmorlogbook");
        const qint64 before = scalar(s.f.db(), logged);
        s.f.box.clear();
        s.f.box.expect(message);
        (older ? w->cmdMedOption[0] : w->saveButton)->click();
        QCOMPARE(s.f.box.texts(), QStringList{message});
        const bool saved = allowZero == QLatin1String("0");
        QCOMPARE(scalar(s.f.db(), logged), before + (saved ? 1 : 0));
        if (!saved) {
            QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
            QCOMPARE((QStringList{cell(w.get(), 1, 1), cell(w.get(), 1, 4), cell(w.get(), 1, 5)}), (QStringList{"12", "5", "62.5"}));
        }
    }

    // A code retyped over an entered line and left any way (Down, Up, Left, Right, Home, End,
    // Save) is looked up as Enter looks it up: found, the line shows the item priced at the
    // line's quantity; not found, it is refused in the look-up's words, once, and the line keeps
    // its item. Save stores what the line shows, never a code that was not looked up.
    void aRetypedCodeLeftAnyWayIsLookedUp_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const char* leaving : {"Down", "Up", "Left", "Right", "Home", "End", "Save"}) {
            QTest::addRow("13 left by %s", leaving) << leaving << "13" << "";
            QTest::addRow("99 left by %s", leaving) << leaving << "99" << "Code Not Exists!";
        }
    }
    void aRetypedCodeLeftAnyWayIsLookedUp()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 50, 50);
        s.addItem(QStringLiteral("13"), QStringLiteral("Item Thirteen"), 20, 22, 50, 50);
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("0");
        auto w = s.open(false);
        enterItemTwelve(s, w.get(), false, QStringLiteral("3"));
        QCOMPARE(typeOver(w.get(), 1, 1, typed), QStringLiteral("12"));
        s.f.box.clear();
        const bool found = message.isEmpty();
        if (!found)
            s.f.box.expect(message);
        else if (leaving == QLatin1String("Save"))
            s.f.box.expect(QStringLiteral("Successfully Saved..."));
        if (leaving == QLatin1String("Save")) {
            w->saveButton->click();
        } else {
            const QHash<QString, Qt::Key> keys{{QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Up"), Qt::Key_Up},
                                               {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
                                               {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End}};
            QTest::keyClick(w->txtEntry, keys.value(leaving));
        }
        if (found && leaving == QLatin1String("Save")) {
            QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Successfully Saved...")});
        } else {
            QCOMPARE(s.f.box.texts(), found ? QStringList() : QStringList{message});
            const QStringList line{cell(w.get(), 1, 1), cell(w.get(), 1, 2), cell(w.get(), 1, 4), cell(w.get(), 1, 5)};
            const QStringList expected = found ? QStringList{"13", "Item Thirteen", "3", "60"} : QStringList{"12", "Item Twelve", "3", "37.5"};
            QCOMPARE(line, expected);
            if (!found)
                QCOMPARE(w->txtEntry->text(), leaving == QLatin1String("Save") ? typed : QStringLiteral("12"));
            w->txtEntry->setText(cell(w.get(), w->mshflexEntry->Row(), w->mshflexEntry->Col()));
            if (!found) {
                w->editor().moveTo(1, 1);
                w->txtEntry->setText(QStringLiteral("12"));
            }
            saveSuccessfully(s, w.get());
        }
        const db::Recordset row = s.f.db().openRecordset(
            QStringLiteral("select ItemID, Quantity, Amount from Clinical_Area..tbVelmorlogbook order by LogID desc"));
        QCOMPARE(row.text(QStringLiteral("ItemID")), found ? QStringLiteral("13") : QStringLiteral("12"));
        QCOMPARE(row.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), found ? 60.0 : 37.5);
    }

    // The pharmacy request the datasheet opens saves what its rows show as well.
    void theDatasheetsPharmacyRequestSavesWhatItShows()
    {
        EntrySession s;
        s.f.scriptSecondUser();
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 50, 50);
        SelectedPatient& selected = program::state<SelectedPatient>(s.p());
        selected.PatientType = QStringLiteral("I");
        selected.SelectedIdNum = QStringLiteral("240102");
        selected.SelectedHospNum = QStringLiteral("000456");
        datasheet::frmFinal& sheet = program::window<datasheet::frmFinal>(s.p());
        sheet.Timer1_Timer();
        bool shown = false;
        s.f.host.onceModal(QStringLiteral("frmPHEntry"), [&](QWidget* window) {
            shown = true;
            auto* w = static_cast<frmRequestEntry*>(window);
            enter(w, QStringLiteral("12"));
            s.pick(QStringLiteral("BID"));
            enter(w, QStringLiteral("BID"));
            QCOMPARE(cell(w, 1, 4), QStringLiteral("2"));
            QCOMPARE(w->txtEntry->text(), QStringLiteral("2"));
            w->txtEntry->selectAll();
            QTest::keyClicks(w->txtEntry, QStringLiteral("7"));
            s.f.box.expect(QStringLiteral("Successfully Saved..."));
            w->saveButton->click();
            QCOMPARE(cell(w, 1, 4), QStringLiteral("7"));
        });
        sheet.OpenPharmacyRequest();
        QVERIFY(shown);
        const db::Recordset row = lastLogOfTwelve(s);
        QCOMPARE(row.number(QStringLiteral("Quantity")), 7.0);
        QCOMPARE(row.number(QStringLiteral("Amount")), 87.5);
    }

    // A supply priced to the four decimals its column keeps (4.0840) is amounted to the cent:
    // one item's amount, then the quantity's, each the quantity times that price rounded once as
    // money.
    void aFourDecimalPriceIsAmountedToTheCent()
    {
        EntrySession s;
        auto w = s.open(false);
        enterItem(s, w.get(), QStringLiteral("CS0512"));
        QCOMPARE(cell(w.get(), 1, 1), QStringLiteral("CS0512"));
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("4.08"));
        enter(w.get(), QStringLiteral("3"));
        QCOMPARE(cell(w.get(), 1, 4), QStringLiteral("3"));
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("12.25"));
    }

    void reenteredQuantityKeepsItsItemsPrice()
    {
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        auto w = s.open(false);
        enter(w.get(), QStringLiteral("12"));
        enter(w.get(), QStringLiteral("2"));
        enter(w.get(), QString());   // remarks: to row 2's code
        QCOMPARE(w->mshflexEntry->Row(), 2);
        enterItem(s, w.get(), QStringLiteral("CS0410"));   // another item: 350
        // Back up to row 1's quantity and enter 4: 4 x 12.5.
        w->editor().moveTo(1, 4);
        enter(w.get(), QStringLiteral("4"));
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("50"));
    }

    // The duplicate test ignores the last row; the windows differ in message and effect.
    void duplicate_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("codeAfter");
        QTest::newRow("supply empties the code") << false << "CS0305" << "Can't Request the Same Supply!" << "";
        // The line shows what it showed before the refused code, in both windows.
        QTest::newRow("pharmacy keeps the code") << true << "PH1021" << "Can't Request the Same Medicine!" << "";
    }
    void duplicate()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, codeAfter);
        EntrySession s;
        auto w = s.open(pharmacy);
        QVERIFY(!w->Check_Code(code));
        enterItem(s, w.get(), code);
        if (pharmacy)
            w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("PRN"));
        w->editor().moveTo(1, 4);
        enter(w.get(), QStringLiteral("2"));
        enter(w.get(), QString());
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QVERIFY(w->Check_Code(code + QStringLiteral(" ")));
        s.f.box.expect(message);
        enterItem(s, w.get(), code);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE(cell(w.get(), 2, 1), codeAfter);
        QCOMPARE(w->txtEntry->text(), QString());
        // The code only on the last row is no duplicate.
        w->mshflexEntry->setTextMatrix(2, 1, QStringLiteral("XYZ"));
        QVERIFY(!w->Check_Code(QStringLiteral("XYZ")));
    }

    // Whatever refuses what is typed over a line (a quantity above the stock, an item already on
    // another line), no cell of the line changes before the refusal is told, and the line shows
    // after it what it showed before.
    void aRefusalChangesNoCellOfTheLine_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString stock =
            QStringLiteral("Available stockOnhand for this item is : (5) \r\n Please enter quantity not greater than the stock onhand");
        QTest::newRow("CS, a quantity above the stock") << false << 4 << "9" << stock;
        QTest::newRow("PH, a quantity above the stock") << true << 4 << "9" << stock;
        QTest::newRow("CS, an item already requested") << false << 1 << "12" << "Can't Request the Same Supply!";
        QTest::newRow("PH, an item already requested") << true << 1 << "12" << "Can't Request the Same Medicine!";
    }
    void aRefusalChangesNoCellOfTheLine()
    {
        QFETCH(bool, pharmacy);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        s.addItem(QStringLiteral("13"), QStringLiteral("Item Thirteen"), 10, 11, 5, 5);
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
        auto w = s.open(pharmacy);
        enterItemTwelve(s, w.get(), pharmacy, QStringLiteral("3"));
        w->editor().moveTo(2, 1);
        enter(w.get(), QStringLiteral("13"));
        if (pharmacy) {
            s.pick(QStringLiteral("BID"));
            enter(w.get(), QStringLiteral("BID"));
        }
        w->editor().moveTo(2, 4);
        enter(w.get(), QStringLiteral("2"));
        const auto shown = [&w] {
            QStringList line;
            for (int c = 0; c < w->mshflexEntry->Cols(); ++c)
                line << cell(w.get(), 2, c);
            return line;
        };
        const QStringList before = shown();
        QCOMPARE((QStringList{before.value(1), before.value(4), before.value(5)}), (QStringList{"13", "2", "20"}));
        typeOver(w.get(), 2, col, typed);
        s.f.box.clear();
        QStringList whileTold;
        s.f.box.respond(message, [&](const testing::ScriptedMessageBox::Shown&) {
            whileTold = shown();
            return ui::Answer::Ok;
        });
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE(whileTold, before);
        QCOMPARE(shown(), before);
    }

    // Pharmacy: the PNF prompt only with the switch on, a PHIC patient and an item off the list;
    // No empties the row's columns 1 to 5.
    void pnfPrompt_data()
    {
        QTest::addColumn<int>("activate");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("asked");
        QTest::newRow("switch off") << 0 << "240101" << "PH4410" << false;
        QTest::newRow("not PHIC") << 1 << "240102" << "PH4410" << false;
        QTest::newRow("on the list") << 1 << "240101" << "PH1021" << false;
        QTest::newRow("asked") << 1 << "240101" << "PH4410" << true;
    }
    void pnfPrompt()
    {
        QFETCH(int, activate);
        QFETCH(QString, id);
        QFETCH(QString, item);
        QFETCH(bool, asked);
        EntrySession s;
        s.f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbHemo_settings"));
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbHemo_settings (ActivatePNF) values (?)"), {activate});
        s.banner(id, QStringLiteral("000123"), QStringLiteral("I"));
        auto w = s.open(true);
        const QString prompt = QStringLiteral("Filgrastim 300mcg PFS is not under PNF List. Do you want to Proceed?");
        if (asked)
            s.f.box.answer(prompt, ui::Answer::No);
        enterItem(s, w.get(), item);
        QCOMPARE(s.f.box.texts().contains(prompt), asked);
        QCOMPARE(cell(w.get(), 1, 1), asked ? QString() : item);
        QCOMPARE(cell(w.get(), 1, 2).isEmpty(), asked);
    }

    // Pharmacy "00": stored without look-up, every column open, the typed amount kept.
    void handTypedRow()
    {
        EntrySession s;
        auto w = s.open(true);
        enter(w.get(), QStringLiteral("00"));
        QCOMPARE(w->mshflexEntry->Col(), 2);
        enter(w.get(), QStringLiteral("HERBAL TEA"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("OD"));
        w->editor().moveTo(1, 4);
        enter(w.get(), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->Col(), 5);
        QCOMPARE(cell(w.get(), 1, 5), QString());
        enter(w.get(), QStringLiteral("150"));
        QCOMPARE(cell(w.get(), 1, 5), QStringLiteral("150"));
        QCOMPARE(w->mshflexEntry->Col(), 6);
        QCOMPARE(w->mshflexEntry->Rows(), 3);   // complete: a row follows
        // A later code other than "00" closes Item Description on ordinary rows.
        enter(w.get(), QString());
        enterItem(s, w.get(), QStringLiteral("PH1021"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        QVERIFY(w->ExcemptCol(2));
    }

    // What goes into a quantity or a hand-typed amount, typed or pasted, passes the one number
    // reader at entry, naming the row: a paste at once (the box keeps what it held), typing at
    // Enter. Nothing reaches the row other than it shows.
    void numbersAtEntry_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString notAmount = QStringLiteral("Row 1: \"%1\" is not an amount. Please type the number only.");
        QTest::newRow("supply quantity pasted below zero")
            << false << 4 << true << "-3" << "Row 1: the quantity -3 is below zero; type a number above 0." << "";
        QTest::newRow("supply quantity pasted leading zeros") << false << 4 << true << "0002" << "" << "2";
        QTest::newRow("supply quantity pasted plus sign") << false << 4 << true << "+2" << "" << "2";
        QTest::newRow("pharmacy amount pasted below zero")
            << true << 5 << true << "-5" << "Row 1: the amount -5 is below zero; type a number of 0 or more." << "";
        QTest::newRow("pharmacy amount pasted sum") << true << 5 << true << "2+3" << notAmount.arg("2+3") << "";
        QTest::newRow("pharmacy amount pasted exponent") << true << 5 << true << "1e5" << notAmount.arg("1e5") << "";
        QTest::newRow("pharmacy amount pasted decimal comma") << true << 5 << true << "1,5" << notAmount.arg("1,5") << "";
        // A number cell keeps its column's length, typed or pasted alike: typing does not stop
        // short (which would cut one number into another), and a longer number is refused in
        // words at once when pasted, at Enter when typed.
        QTest::newRow("pharmacy amount pasted twenty digits")
            << true << 5 << true << QString(20, u'9') << "Row 1: the amount 99999999999999999999 is too long; type at most 5 characters."
            << "";
        QTest::newRow("pharmacy amount typed twenty digits")
            << true << 5 << false << QString(20, u'9') << "Row 1: the amount 99999999999999999999 is too long; type at most 5 characters."
            << "";
        QTest::newRow("supply quantity typed six digits")
            << false << 4 << false << "123456" << "Row 1: the quantity 123456 is too long; type at most 5 characters." << "";
        QTest::newRow("supply quantity pasted six digits")
            << false << 4 << true << "123456" << "Row 1: the quantity 123456 is too long; type at most 5 characters." << "";
        QTest::newRow("supply quantity typed five digits") << false << 4 << false << "12345" << "" << "12345";
        // A text longer than the cell that is no number is told that it is none: shortening it
        // would not make it one.
        QTest::newRow("supply quantity typed a word")
            << false << 4 << false << "O'Brien" << "Row 1: \"O'Brien\" is not a quantity. Please type the number only." << "";
        QTest::newRow("supply quantity pasted a word")
            << false << 4 << true << "O'Brien" << "Row 1: \"O'Brien\" is not a quantity. Please type the number only." << "";
        QTest::newRow("pharmacy amount typed a long sum") << true << 5 << false << "2+3+4+5" << notAmount.arg("2+3+4+5") << "";
        QTest::newRow("pharmacy amount pasted a long date") << true << 5 << true << "31/02/2025" << notAmount.arg("31/02/2025") << "";
        // A long paste is quoted by its start and its length, to stay readable.
        QTest::newRow("supply quantity pasted 300 digits")
            << false << 4 << true << QString(300, u'9')
            << "Row 1: the quantity " + QString(30, u'9') + "... (300 characters) is too long; type at most 5 characters." << "";
        // Blanks are taken around a number only.
        QTest::newRow("supply quantity typed blank between digits")
            << false << 4 << false << "2 3" << "Row 1: \"2 3\" is not a quantity. Please type the number only." << "";
        QTest::newRow("supply quantity pasted blanks around") << false << 4 << true << " 2 " << "" << "2";
        QTest::newRow("pharmacy amount typed past the scale")
            << true << 5 << false << "0.004" << "Row 1: the amount 0.004 has more decimals than it keeps; type at most 2 decimals."
            << "";
        QTest::newRow("pharmacy amount typed sum") << true << 5 << false << "2+3" << notAmount.arg("2+3") << "";
        QTest::newRow("pharmacy amount typed letters") << true << 5 << false << "abc" << notAmount.arg("abc") << "";
        QTest::newRow("pharmacy amount typed cents") << true << 5 << false << "1.25" << "" << "1.25";
    }
    void numbersAtEntry()
    {
        QFETCH(bool, pharmacy);
        QFETCH(int, col);
        QFETCH(bool, pasted);
        QFETCH(QString, given);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("0");
        auto w = s.open(pharmacy);
        if (pharmacy) {
            enter(w.get(), QStringLiteral("00"));
            enter(w.get(), QStringLiteral("HERBAL TEA"));
            w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("OD"));
            w->editor().moveTo(1, 4);
            enter(w.get(), QStringLiteral("2"));
        } else {
            enter(w.get(), QStringLiteral("12"));
        }
        QCOMPARE(w->mshflexEntry->Col(), col);
        const QString before = cell(w.get(), 1, col);
        s.f.box.clear();
        if (!message.isEmpty())
            s.f.box.expect(message);
        w->txtEntry->clear();
        if (pasted) {
            QApplication::clipboard()->setText(given);
            w->txtEntry->paste();
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
            if (!message.isEmpty())
                QCOMPARE(w->txtEntry->text(), QString());
        } else {
            QTest::keyClicks(w->txtEntry, given);
            QCOMPARE(w->txtEntry->text(), given);
        }
        if (message.isEmpty() || !pasted)
            QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(cell(w.get(), 1, col), message.isEmpty() ? stored : before);
        if (!message.isEmpty())
            QCOMPARE(w->mshflexEntry->Col(), col);
    }

    // Pharmacy by generic names: a generic row, and a drug row with PRN, 1 and the patient-kind price.
    void byGeneric_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("cells");   // columns 1 to 7
        QTest::newRow("generic") << "501" << "I" << QStringList{"501", "ONDANSETRON(ANTIEMETIC)", "", "", "0", "", "1"};
        QTest::newRow("drug, in-patient") << "1021" << "I" << QStringList{"1021", "Ondansetron 4mg", "PRN", "1", "185", "", ""};
        QTest::newRow("drug, out-patient") << "1021" << "O" << QStringList{"1021", "Ondansetron 4mg", "PRN", "1", "205", "", ""};
    }
    void byGeneric()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QStringList, cells);
        EntrySession s;
        s.addItem(QStringLiteral("1021"), QStringLiteral("Ondansetron 4mg"), 185, 205, 0, 0);
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName)"
                                        " values ('501', 'ONDANSETRON', 'ANTIEMETIC')"));
        program::hospital(s.p()).ByGenericSearch = true;
        s.banner(QStringLiteral("240102"), QStringLiteral("000456"), kind);
        auto w = s.open(true);
        enter(w.get(), typed);
        QStringList got;
        for (int c = 1; c <= 7; ++c)
            got << cell(w.get(), 1, c);
        QCOMPARE(got, cells);
    }

    void dosageLookUp()
    {
        EntrySession s;
        auto w = s.open(true);
        enterItem(s, w.get(), QStringLiteral("PH1021"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        s.f.box.expect(QStringLiteral("Dosage Code Does not Exist !"));
        enter(w.get(), QStringLiteral("ZZZ"));
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Dosage Code Does not Exist !")});
        QCOMPARE(w->mshflexEntry->Col(), 3);
        s.pick(QStringLiteral("BID"));
        enter(w.get(), QStringLiteral("BID"));
        QCOMPARE(cell(w.get(), 1, 3), QStringLiteral("BID"));
        QCOMPARE(cell(w.get(), 1, 4), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->Col(), 4);
    }

    // A dosage's frequency becomes the quantity only as the Quantity cell takes a typed one:
    // one whole number above zero. Any other frequency is refused, naming the row, the quantity
    // is left empty for the user to type, and Save names the row as incomplete (0, -1 and 0.5
    // were saved as the quantity). A frequency taken prices the row at it (the amount of one
    // item showed beside it).
    void dosageFrequencyPassesTheQuantityRules_data()
    {
        QTest::addColumn<QString>("dosage");
        QTest::addColumn<QVariant>("frequency");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusal");   // its start; empty: taken
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << "BID" << QVariant() << "2" << "" << "370";
        QTest::newRow("three") << "TID" << QVariant() << "3" << "" << "555";
        QTest::newRow("zero") << "ZERO" << QVariant(0) << "" << "Row 1: the quantity 0 should be greater than zero!" << "185";
        QTest::newRow("below zero") << "NEG" << QVariant(-1) << "" << "Row 1: the quantity -1 " << "185";
        QTest::newRow("a half") << "HALF" << QVariant(0.5) << "" << "Row 1: the quantity 0.5 must be a whole number." << "185";
        // The Quantity holds five characters, typed or entered by the program alike.
        QTest::newRow("longer than the cell") << "LONG" << QVariant(123456) << ""
                                              << "Row 1: the quantity 123456 is too long; type at most 5 characters." << "185";
        QTest::newRow("as long as the cell") << "FULL" << QVariant(99999) << "99999" << "" << "18499815";
    }
    void dosageFrequencyPassesTheQuantityRules()
    {
        QFETCH(QString, dosage);
        QFETCH(QVariant, frequency);
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        QFETCH(QString, amount);
        EntrySession s;
        if (frequency.isValid())
            s.f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency) values (?, ?, ?)"),
                             {dosage, dosage, frequency});
        auto w = s.open(true);
        enterItem(s, w.get(), QStringLiteral("PH1021"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        s.f.box.clear();
        s.pick(dosage);
        if (!refusal.isEmpty())
            s.f.box.expectContaining(refusal);
        enter(w.get(), dosage);
        QCOMPARE(cell(w.get(), 1, 3), dosage);
        QCOMPARE(cell(w.get(), 1, 4), quantity);
        QCOMPARE(cell(w.get(), 1, 5), amount);
        QCOMPARE(w->mshflexEntry->Col(), 4);
        if (refusal.isEmpty()) {
            QVERIFY(s.f.box.texts().isEmpty());
            return;
        }
        QCOMPARE(s.f.box.texts().size(), 1);
        QVERIFY2(s.f.box.texts().first().startsWith(refusal), qPrintable(s.f.box.texts().first()));
        const QString incomplete = QStringLiteral("Row 1 (%1) is not complete. Enter its code, dosage, quantity and amount or"
                                                  " delete the row before saving.").arg(cell(w.get(), 1, 2).trimmed());
        const QString logged = QStringLiteral("select count(*) from Clinical_Area..tbVelmorlogbook");
        const qint64 before = scalar(s.f.db(), logged);
        s.f.box.expect(incomplete);
        w->saveButton->click();
        QCOMPARE(s.f.box.lastText(), incomplete);
        QCOMPARE(scalar(s.f.db(), logged), before);
    }

    // Home, End and the arrows per window; Left and Right reload the box from its cell.
    void navigation_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("CS End from Code") << false << 1 << int(Qt::Key_End) << 4;
        QTest::newRow("CS End from Quantity") << false << 4 << int(Qt::Key_End) << 4;
        QTest::newRow("CS Home from Quantity") << false << 4 << int(Qt::Key_Home) << 1;
        QTest::newRow("CS Home from Remarks") << false << 6 << int(Qt::Key_Home) << 4;
        QTest::newRow("PH End from Code") << true << 1 << int(Qt::Key_End) << 3;
        QTest::newRow("PH End from Quantity stays") << true << 4 << int(Qt::Key_End) << 4;
        QTest::newRow("PH Home from Dosage") << true << 3 << int(Qt::Key_Home) << 1;
        QTest::newRow("Left stays") << false << 4 << int(Qt::Key_Left) << 4;
    }
    void navigation()
    {
        QFETCH(bool, pharmacy);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        EntrySession s;
        auto w = s.open(pharmacy);
        w->editor().ExemptCols[1] = pharmacy ? 2 : w->editor().ExemptCols[1];
        w->editor().moveTo(1, from);
        QTest::keyClick(w->txtEntry, Qt::Key(key));
        QCOMPARE(w->mshflexEntry->Col(), to);
    }

    void arrowsReloadTheBox()
    {
        EntrySession s;
        auto w = s.open(false);
        w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("KEPT"));
        w->txtEntry->setText(QStringLiteral("TYPED"));
        // What was typed is looked up first (its pick list closed without a choice: refused in
        // the look-up's words), and the box shows the cell again.
        s.pick(QString());
        const QString notEntered = QStringLiteral("Code Not Exists!");
        s.f.box.expect(notEntered);
        QTest::keyClick(w->txtEntry, Qt::Key_Right);
        QCOMPARE(s.f.box.texts(), QStringList{notEntered});
        QCOMPARE(w->txtEntry->text(), QStringLiteral("KEPT"));
        QTest::keyClick(w->txtEntry, Qt::Key_Up);   // row 1: stays
        QCOMPARE(w->mshflexEntry->Row(), 1);
        QTest::keyClick(w->txtEntry, Qt::Key_Down);   // the last row: stays
        QCOMPARE(w->mshflexEntry->Row(), 1);
        QTest::keyClick(w->txtEntry, Qt::Key_Escape);
        QVERIFY(w->txtEntry->isVisibleTo(w.get()));
    }

    // Enter in Remarks: a complete last row gets its successor and the box goes to its Code; an
    // incomplete one keeps the box on its own Code.
    void remarksWrap_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete") << true;
        QTest::newRow("incomplete") << false;
    }
    void remarksWrap()
    {
        QFETCH(bool, complete);
        EntrySession s;
        auto w = s.open(false);
        enterItem(s, w.get(), QStringLiteral("CS0305"));
        if (complete)
            enter(w.get(), QStringLiteral("2"));
        else
            w->editor().moveTo(1, 6);
        enter(w.get(), QStringLiteral("FOR TODAY"));
        QCOMPARE(cell(w.get(), 1, 6), QStringLiteral("FOR TODAY"));
        QCOMPARE(w->mshflexEntry->Rows(), complete ? 3 : 2);
        QCOMPARE(w->mshflexEntry->Row(), complete ? 2 : 1);
        QCOMPARE(w->mshflexEntry->Col(), 1);
        if (complete)
            QCOMPARE(cell(w.get(), 2, 0), QStringLiteral("2"));
    }

    // F3 on row 1 empties it; on row 3 of four it removes it and renumbers; the next row is 4.
    void f3_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::newRow("supply") << false;
        QTest::newRow("pharmacy") << true;
    }
    void f3()
    {
        QFETCH(bool, pharmacy);
        EntrySession s;
        auto w = s.open(pharmacy);
        const char* codes[] = {"CS0101", "CS0220", "CS0305"};
        for (const char* code : codes) {
            enterItem(s, w.get(), QString::fromLatin1(code));
            if (pharmacy)
                w->mshflexEntry->setTextMatrix(w->mshflexEntry->Row(), 3, QStringLiteral("OD"));
            w->editor().moveTo(w->mshflexEntry->Row(), 4);
            enter(w.get(), QStringLiteral("1"));
            enter(w.get(), QString());
        }
        QCOMPARE(w->mshflexEntry->Rows(), 5);
        w->editor().moveTo(3, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QStringList numbers, items;
        for (int r = 1; r < 4; ++r) {
            numbers << cell(w.get(), r, 0);
            items << cell(w.get(), r, 1);
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(items, (QStringList{"CS0101", "CS0220", ""}));
        QCOMPARE(w->LastRowNo(), 3);
        w->editor().moveTo(1, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QCOMPARE(cell(w.get(), 1, 1), QString());
        QCOMPARE(cell(w.get(), 1, 0), QStringLiteral("1"));
        // The box stands over the last row's Code.
        QCOMPARE(w->mshflexEntry->Row(), 3);
        enterItem(s, w.get(), QStringLiteral("CS0410"));
        if (pharmacy)
            w->mshflexEntry->setTextMatrix(3, 3, QStringLiteral("OD"));
        w->editor().moveTo(3, 4);
        enter(w.get(), QStringLiteral("1"));
        QCOMPARE(cell(w.get(), 4, 0), QStringLiteral("4"));
    }

    // The Delete button: no data, an empty row, the question, and the renumbering whatever the
    // answer; the only row is emptied and keeps LastRowNo, so the next row is 2.
    void deleteButton()
    {
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        {
            auto empty = s.open(false);
            s.f.box.expect(QStringLiteral("Cannot continue. No Data to delete !"));
            empty->vkcmdDelete->click();
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Cannot continue. No Data to delete !"));
        }
        auto w = s.open(false);
        enter(w.get(), QStringLiteral("12"));
        enter(w.get(), QStringLiteral("2"));
        QCOMPARE(cell(w.get(), 1, 2), QStringLiteral("Item Twelve"));
        w->mshflexEntry->setTextMatrix(1, 0, QStringLiteral("9"));
        s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::No);
        w->editor().moveTo(1, 1);
        w->vkcmdDelete->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Are you sure to delete the request?"));
        QCOMPARE(cell(w.get(), 1, 0), QStringLiteral("1"));
        QCOMPARE(cell(w.get(), 1, 1), QStringLiteral("12"));
        w->editor().moveTo(2, 1);
        s.f.box.expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w->vkcmdDelete->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
        // Remove row 2, then empty the only row.
        w->mshflexEntry->RemoveItem(2);
        s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
        w->editor().moveTo(1, 1);
        w->vkcmdDelete->click();
        QCOMPARE(cell(w.get(), 1, 1), QString());
        QCOMPARE(w->LastRowNo(), 2);
    }

    // A delete keeps the grid's entry row: a code half typed on it and deleted (the Delete
    // button's Yes, or F3) empties the row, which stays, numbered as it was, below the line.
    void aDeleteKeepsTheEntryRow_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("button");
        for (bool pharmacy : {false, true}) {
            QTest::addRow("%s, Delete", pharmacy ? "pharmacy" : "central supply") << pharmacy << true;
            QTest::addRow("%s, F3", pharmacy ? "pharmacy" : "central supply") << pharmacy << false;
        }
    }
    void aDeleteKeepsTheEntryRow()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, button);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        auto w = s.open(pharmacy);
        enter(w.get(), QStringLiteral("12"));
        if (pharmacy)
            w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("OD"));
        w->editor().moveTo(1, 4);
        enter(w.get(), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        const int lastRowNo = w->LastRowNo();
        w->mshflexEntry->setTextMatrix(2, 1, QStringLiteral("9"));   // half typed
        w->editor().moveTo(2, 1);
        if (button) {
            s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
            w->vkcmdDelete->click();
        } else {
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        }
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(cell(w.get(), 1, 2), QStringLiteral("Item Twelve"));
        QCOMPARE(cell(w.get(), 2, 1), QString());
        QCOMPARE(cell(w.get(), 2, 0), QStringLiteral("2"));
        QCOMPARE(w->LastRowNo(), lastRowNo);
    }

    // A pharmacy row coded "00" is typed in every column; once a code other than "00" has been
    // entered, Item Description is closed on every other row. The Delete button's Yes over the
    // hand-typed row's Item Description (the only row emptied, or the row removed and the entry
    // row below taking its place) leaves no box over that cell, now closed: what the user types
    // next and leaves reaches no Item Description ("6" landed there and was saved as the item).
    void aDeletedHandTypedRowLeavesNoBoxOverAClosedCell_data()
    {
        QTest::addColumn<bool>("itemAbove");
        QTest::newRow("the only row emptied") << false;
        QTest::newRow("the row removed") << true;
    }
    void aDeletedHandTypedRowLeavesNoBoxOverAClosedCell()
    {
        QFETCH(bool, itemAbove);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        auto w = s.open(true);
        enter(w.get(), QStringLiteral("12"));   // a code other than "00": Item Description closes
        if (itemAbove) {
            w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("OD"));
            w->editor().moveTo(1, 4);
            enter(w.get(), QStringLiteral("2"));
            w->editor().moveTo(2, 1);
        } else {
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        }
        const int row = itemAbove ? 2 : 1;
        QCOMPARE(w->mshflexEntry->Row(), row);
        enter(w.get(), QStringLiteral("00"));
        QCOMPARE(w->mshflexEntry->Col(), 2);
        enter(w.get(), QStringLiteral("HERBAL TEA"));
        if (itemAbove) {
            // Complete, so that a row follows and the Delete removes this one.
            w->mshflexEntry->setTextMatrix(row, 3, QStringLiteral("OD"));
            w->editor().moveTo(row, 4);
            enter(w.get(), QStringLiteral("1"));
            enter(w.get(), QStringLiteral("150"));
            QCOMPARE(w->mshflexEntry->Rows(), 4);
        }
        w->editor().moveTo(row, 2);
        QVERIFY(!w->txtEntry->isHidden());
        s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
        w->vkcmdDelete->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Are you sure to delete the request?"));
        QCOMPARE(w->mshflexEntry->Rows(), itemAbove ? 3 : 2);
        QCOMPARE(cell(w.get(), row, 1), QString());
        QVERIFY(w->ExcemptCol(2));
        QVERIFY(w->txtEntry->isHidden());
        QCOMPARE(w->editor().entry().row, 0);
        // Typed and left: nothing reaches the closed Item Description.
        QTest::keyClicks(w->txtEntry, QStringLiteral("6"));
        QTest::keyClick(w->txtEntry, Qt::Key_Down);
        QCOMPARE(cell(w.get(), row, 2), QString());
        if (itemAbove)
            QCOMPARE(cell(w.get(), 1, 2), QStringLiteral("Item Twelve"));
        // A click on the row's Code cell puts the box there.
        w->editor().moveTo(row, 1);
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->editor().entry().col, 1);
    }

    // Up or Down from a cell of a hand-typed pharmacy row onto a row where that cell is closed
    // (Item Description or Amount of a coded line, of the empty row) lays the box over the
    // nearest cell of that row it lies over, before it if any, with the focus: the box hidden
    // left the focus on the grid, and what the user typed next reached no cell.
    void upOrDownOntoAClosedCellLaysTheBoxOnTheRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<QPoint>("to");   // (row, column)
        QTest::newRow("Up from Item Description") << int(Qt::Key_Up) << 2 << QPoint(1, 1);
        QTest::newRow("Up from Amount") << int(Qt::Key_Up) << 5 << QPoint(1, 4);
        QTest::newRow("Down from Item Description") << int(Qt::Key_Down) << 2 << QPoint(3, 1);
    }
    void upOrDownOntoAClosedCellLaysTheBoxOnTheRow()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(QPoint, to);
        EntrySession s;
        s.addItem(QStringLiteral("12"), QStringLiteral("Item Twelve"), 12.5, 14, 5, 5);
        auto w = s.open(true);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        enterItemTwelve(s, w.get(), true, QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        // Row 2 coded "00" by hand, complete, so that an empty row follows.
        w->editor().moveTo(2, 1);
        enter(w.get(), QStringLiteral("00"));
        enter(w.get(), QStringLiteral("HERBAL TEA"));
        w->mshflexEntry->setTextMatrix(2, 3, QStringLiteral("OD"));
        w->editor().moveTo(2, 4);
        enter(w.get(), QStringLiteral("1"));
        enter(w.get(), QStringLiteral("150"));
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        w->editor().moveTo(2, from);
        w->txtEntry->setFocus();
        QVERIFY(w->txtEntry->isVisible() && w->txtEntry->hasFocus());
        QVERIFY(w->ExcemptCol(from) == false);
        QTest::keyClick(w->txtEntry, Qt::Key(key));
        QCOMPARE(QPoint(w->mshflexEntry->Row(), w->mshflexEntry->Col()), to);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(QPoint(w->editor().entry().row, w->editor().entry().col), to);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtEntry));
        QCOMPARE(w->txtEntry->text(), cell(w.get(), to.x(), to.y()));
        QCOMPARE(s.f.box.texts(), QStringList());
        // Typed there, it reaches that cell only.
        const QString description = cell(w.get(), 1, 2);
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, QStringLiteral("7"));
        QCOMPARE(cell(w.get(), 1, 2), description);
        QCOMPARE(cell(w.get(), 2, 2), QStringLiteral("HERBAL TEA"));
    }
};

QTEST_MAIN(TestRequestEntry)
#include "tst_request_entry.moc"
