// The Post Charges command bar and the posted-charges list: where each command stops and
// whether the cancel right is loaded again afterwards, row numbers after Delete and Clear, the
// stat mark-up, the list's colours, and the reprint and the cancellation of a posted line.
#include "charges/frmCharge_cancel.h"
#include "charges/ChargeSession.h"
#include "charges/frmChargeSlipVerification.h"
#include "platform/text/NumberText.h"
#include "platform/program/SharedState.h"
#include "support/ReportSupport.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/frmUserValidation.h"
#include <QGroupBox>
#include <QPushButton>

using namespace testing;
using namespace chargetest;

namespace {

// Scripts the second sign-in of V001 (with a reason), or one left with Esc.
void scriptValidation(Fixture& f, const QString& reason, bool signIn = true)
{
    // With signIn false the reason is never used, so callers that only need the cancelled sign-in
    // can pass an empty QString.
    if (signIn)
        f.scriptSecondUserWithReason(reason);
    else
        f.scriptCancelledValidation();
}

// Builds a grid of rows numbered lines, where every row but the last holds a charge line and the
// last is a numbered but empty entry row. Example: rows 3 gives Rows() 4, charge lines in rows 1
// and 2, and only the number in row 3.
void fillRows(frmCharge* w, int rows, const QString& lastAmount = QStringLiteral("10"))
{
    ui::FlexGrid* g = w->mshflexEntry;
    g->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        // Column 0 carries the row number for every row, the entry row included, in the text form
        // produced by text::rowNumberText.
        g->setTextMatrix(r, 0, text::rowNumberText(r));
        if (r == rows)
            continue;   // the entry row
        // The seven values go to columns 1 to 7 in this order: department, item code, description,
        // quantity, price, amount and stat. Only the last charge line (rows - 1) takes lastAmount,
        // so "blankamount" empties just that line's amount while quantity 1 times price 10 stays
        // intact.
        const QStringList line{"LB", "LB0001", "Complete Blood Count", "1", "10", r == rows - 1 ? lastAmount : QStringLiteral("10"), "N"};
        for (int c = 0; c < line.size(); ++c)
            g->setTextMatrix(r, c + 1, line[c]);
    }
}

} // namespace

class TestChargeCommands : public QObject {
    Q_OBJECT
private slots:
    // Each command's stop: the messages in order, whether the second sign-in was asked, and
    // whether the cancel right was loaded again (the tail).
    void commandsStopWithOrWithoutTheTail_data()
    {
        // The command index passed to vkCommand1_Click. In the row names, 0 is Save, 2 is Exit, 5
        // is Print/Save, 8 is Delete, and 6 has no button.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("state");   // closed, nodoctor, blank, nosignin, blankamount, emptyrow, cancel, ok
        // The message box texts expected in the order they appear; an empty list means no box at
        // all.
        QTest::addColumn<QStringList>("messages");
        // Whether frmUserValidation was shown modally during the click.
        QTest::addColumn<bool>("signIn");
        // Whether vkcmdOption[1] ends up enabled; the test disables it beforehand, so true means
        // the command ran the tail that loads the cancel right again.
        QTest::addColumn<bool>("tail");
        // The closed bill, the missing doctor and the blank grid are each refused with one
        // message, before any sign-in and without the tail.
        QTest::newRow("Print/Save, closed bill")
            << 5 << "closed" << QStringList{"Patient's bill has been closed.  Please verify with Billing section."} << false << false;
        QTest::newRow("Print/Save, no doctor")
            << 5 << "nodoctor" << QStringList{"Cannot save charges with no requesting doctor."} << false << false;
        QTest::newRow("Print/Save, blank grid")
            << 5 << "blank" << QStringList{"Can't Save a Blank Charge!! Enter a Charge first....."} << false << false;
        // A cancelled sign-in stops Print/Save silently: no message, no save, and the cancel right
        // is not reloaded.
        QTest::newRow("Print/Save, sign-in cancelled") << 5 << "nosignin" << QStringList{} << true << false;
        // Refused before anyone is asked to sign in.
        QTest::newRow("Print/Save, last amount empty")
            << 5 << "blankamount" << QStringList{"Can't Save Zero/Blank Amount..."} << false << false;
        QTest::newRow("Save, sign-in cancelled") << 0 << "nosignin" << QStringList{} << true << false;
        // The Delete refusal on an empty row still reaches the tail, unlike every Save refusal
        // above.
        QTest::newRow("Delete, empty row: the tail runs")
            << 8 << "emptyrow" << QStringList{"Row cannot be deleted because there are no entries yet."} << false << true;
        QTest::newRow("Exit, Cancel: the tail runs") << 2 << "cancel" << QStringList{"Are you sure to close this program?"} << false << true;
        // An index with no button does nothing but the tail.
        QTest::newRow("no button 6: the tail only") << 6 << "ok" << QStringList{} << false << true;
    }
    void commandsStopWithOrWithoutTheTail()
    {
        QFETCH(int, index);
        QFETCH(QString, state);
        QFETCH(QStringList, messages);
        QFETCH(bool, signIn);
        QFETCH(bool, tail);
        Session s;
        // Every state except "nosignin" scripts a successful second sign-in, which only matters
        // for the commands that reach it.
        scriptValidation(s.f, QString(), state != QLatin1String("nosignin"));
        // Only the "closed" case opens the window on 240104, the number whose bill this row
        // expects to read as closed; all other cases use 240101.
        frmCharge* w = s.open(state == QLatin1String("closed") ? QStringLiteral("240104") : QStringLiteral("240101"),
                              QStringLiteral("000123"), QStringLiteral("I"));
        // Both the doctor name and the doctor ID are cleared, so neither can supply the requesting
        // doctor.
        if (state == QLatin1String("nodoctor")) {
            w->txtDoctor->clear();
            w->txtDoctorID->clear();
        }
        // The "blank" and "emptyrow" cases keep the grid the window opened with. The others get
        // two charge lines plus the entry row, and "blankamount" leaves the second line's amount
        // empty.
        if (state != QLatin1String("blank") && state != QLatin1String("emptyrow"))
            fillRows(w, 3, state == QLatin1String("blankamount") ? QString() : QStringLiteral("10"));
        // Puts the editor on row 1 of the unfilled grid, so Delete finds no entry there.
        if (state == QLatin1String("emptyrow"))
            w->editor().setRow(1);
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        // Disabled here so that an enabled button after the click can only come from the tail.
        w->vkcmdOption[1]->setEnabled(false);
        // Clears the boxes and modal windows recorded while opening, so only what the click shows
        // is compared.
        s.f.box.clear();
        s.f.host.modalShown.clear();
        // The Exit question gets a scripted Cancel; every other expected message is registered so
        // it can be shown and recorded in order.
        if (state == QLatin1String("cancel"))
            s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        else
            for (const QString& message : messages)
                s.f.box.expect(message);
        w->vkCommand1_Click(index);
        QCOMPARE(s.f.box.texts(), messages);
        QCOMPARE(s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")), signIn);
        QCOMPARE(w->vkcmdOption[1]->isEnabled(), tail);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        // The window stays loaded in every row, including Exit answered with Cancel.
        QVERIFY(program::isLoaded<frmCharge>(s.p()));
        // The Exit question is the first box shown for index 2; its title and question icon are
        // checked.
        if (index == 2) {
            QCOMPARE(s.f.box.shown.first().title, QStringLiteral("Velmor Module"));
            QCOMPARE(s.f.box.shown.first().icon, ui::Icon::Question);
        }
        // The empty-row refusal of Delete is shown with the information icon.
        if (state == QLatin1String("emptyrow"))
            QCOMPARE(s.f.box.shown.first().icon, ui::Icon::Information);
    }

    // The grid holds two charge lines, yet Exit answered Ok unloads the window and the charge
    // count stays the same, so leaving never saves.
    void exitOkUnloadsWithoutSaving()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        fillRows(w, 3);
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w->vkCommand1_Click(2);
        QVERIFY(!program::isLoaded<frmCharge>(s.p()));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
    }

    // A package accepted in Post Charges goes with that window: closed without saving, it
    // leaves no code for the next save's lines (an assessment's, or Post Charges' again).
    void aPackageOfAWindowClosedUnsavedIsForgotten()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        // Set directly in the shared state, standing for a package accepted in the picker while
        // this window is open.
        program::state<PackageSelection>(s.p()).ChosenPackageCode = QStringLiteral("PK01");   // accepted in the picker
        // Two answers are queued for the same question and used in order: the first click gets
        // Cancel, the second gets Ok.
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w->vkCommand1_Click(2);
        // After Cancel the window is still loaded, and the package code must survive with it.
        QCOMPARE(program::state<PackageSelection>(s.p()).ChosenPackageCode, QStringLiteral("PK01"));   // still open
        w->vkCommand1_Click(2);
        QVERIFY(!program::isLoaded<frmCharge>(s.p()));
        // Unloading with Ok clears the shared package code, so a later save cannot pick it up.
        QVERIFY(program::state<PackageSelection>(s.p()).ChosenPackageCode.isEmpty());
    }

    // Delete keeps the numbers below the removed row; Clear numbers them again with the leading
    // blank; the button-less index 4 numbers them without it, whatever the answer, and leaves
    // the total.
    void rowNumbersAfterDeleteAndClear_data()
    {
        // The command index: 8 is Delete, 1 is Clear, and 4 has no button.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        // The scripted answer to the delete question as an int; -1 scripts none, because Clear
        // asks nothing.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("total");
        // Delete keeps the old number texts of the rows below, so " 3" disappears. The total is
        // summed again over the four remaining rows of 10, giving 40.00.
        QTest::newRow("Delete row 3 of 5") << 8 << 5 << 3 << int(ui::Answer::Yes) << QStringList{" 1", " 2", " 4", " 5"} << "40.00";
        // Answering No keeps all five rows, but the total is still recalculated, giving 50.00 in
        // place of the placeholder.
        QTest::newRow("Delete answered No") << 8 << 5 << 3 << int(ui::Answer::No) << QStringList{" 1", " 2", " 3", " 4", " 5"} << "50.00";
        // Clear removes row 3 and numbers rows 1 to 4 again in the leading-blank form; four rows
        // of 10 give 40.00.
        QTest::newRow("Clear row 3 of 5") << 1 << 5 << 3 << -1 << QStringList{" 1", " 2", " 3", " 4"} << "40.00";
        // Index 4 renumbers without the leading blank and never touches the total, whatever the
        // answer.
        QTest::newRow("index 4, row 3 of 5") << 4 << 5 << 3 << int(ui::Answer::Yes) << QStringList{"1", "2", "3", "4"} << "total";
        QTest::newRow("index 4, No still numbers") << 4 << 5 << 3 << int(ui::Answer::No) << QStringList{"1", "2", "3", "4", "5"}
                                                  << "total";
        QTest::newRow("index 4 on the only row") << 4 << 1 << 1 << int(ui::Answer::Yes) << QStringList{"1"} << "total";
        QTest::newRow("Delete on the only row keeps it") << 8 << 1 << 1 << int(ui::Answer::Yes) << QStringList{" 1"} << "0.00";
    }
    void rowNumbersAfterDeleteAndClear()
    {
        QFETCH(int, index);
        QFETCH(int, rows);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, numbers);
        QFETCH(QString, total);
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        // Each row gets only a number, department, a distinct item code X1, X2 and so on, and an
        // amount of 10 in column 6, which is enough for the total and the numbering.
        g->setRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            g->setTextMatrix(r, 0, text::rowNumberText(r));
            g->setTextMatrix(r, 1, QStringLiteral("LB"));
            g->setTextMatrix(r, 2, QStringLiteral("X%1").arg(r));
            g->setTextMatrix(r, 6, QStringLiteral("10"));
        }
        // The editor's current row is the row the command acts on.
        w->editor().setRow(row);
        // A placeholder that no total calculation produces, so an unchanged text proves the total
        // was not recalculated.
        w->txtTotal->setText(QStringLiteral("total"));
        if (answer >= 0)
            s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer(answer));
        w->vkCommand1_Click(index);
        QStringList shown;
        // Reads column 0 of rows 1 to Rows() - 1, so the compared list also shows how many rows
        // remain.
        for (int r = 1; r < g->Rows(); ++r)
            shown << g->TextMatrix(r, 0);
        QCOMPARE(shown, numbers);
        QCOMPARE(w->txtTotal->text(), total);
        // On a lone row that Delete keeps, the item code must be cleared.
        if (rows == 1 && answer == int(ui::Answer::Yes))
            QCOMPARE(g->TextMatrix(1, 2), QString());
    }

    // The stat mark-up: the box's text goes into the current cell first; rows with an item are
    // priced, doctor's fees only reformatted; rows without an item are left alone.
    void statMarkup_data()
    {
        // "none" removes the settings row and "null" nulls the rate; both rows expect no mark-up,
        // as with a rate of 0.
        QTest::addColumn<QString>("rate");          // HemoStatRate; "none" deletes the row, "null" nulls it
        QTest::addColumn<QStringList>("row");       // department, item, quantity, price, amount, stat
        QTest::addColumn<QString>("box");           // typed over the Stat cell, not yet stored ("-": none)
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stat");
        // Lowercase "y" counts as stat: quantity 2 times price 150 is 300, plus 10 % gives 330.00,
        // and the cell is stored as "Y".
        QTest::newRow("y at 10 %") << "10" << QStringList{"LB", "LB0001", "2", "150.00", "300", "y"} << "-" << "330.00" << "Y";
        // Anything other than Y becomes "N": the amount is priced as 2 times 150, giving 300.00
        // with no mark-up, even though the amount cell was empty.
        QTest::newRow("X is no stat") << "10" << QStringList{"LB", "LB0001", "2", "150.00", "", "X"} << "-" << "300.00" << "N";
        // The stored stat is "N", but the "Y" still in the box is written to the cell first, so
        // the line is marked up to 330.00.
        QTest::newRow("uncommitted Y") << "10" << QStringList{"LB", "LB0001", "2", "150.00", "300", "N"} << "Y" << "330.00" << "Y";
        QTest::newRow("no settings row") << "none" << QStringList{"LB", "LB0001", "2", "150.00", "", "Y"} << "-" << "300.00" << "Y";
        QTest::newRow("null rate counts as 0") << "null" << QStringList{"LB", "LB0001", "2", "150.00", "", "Y"} << "-" << "300.00" << "Y";
        // Only the leading number of the quantity counts (3), and a non-numeric price counts as 0,
        // so the amount becomes 0.00 and replaces the 9 that was there.
        QTest::newRow("leading number of 3AB") << "10" << QStringList{"LB", "LB0001", "3AB", "ABC", "9", "N"} << "-" << "0.00" << "N";
        // Doctor's fee lines (department MD) get no mark-up even when stat is Y; 500 is only
        // reformatted to 500.00.
        QTest::newRow("doctor's fee 500") << "10" << QStringList{"MD", "D0112", "1", "500", "500", "Y"} << "-" << "500.00" << "Y";
        // An empty doctor's fee amount is not filled in by reformatting.
        QTest::newRow("doctor's fee, empty amount stays") << "10" << QStringList{"MD", "D0112", "1", "500", "", "Y"} << "-" << "" << "Y";
        // With no item code the line keeps even its amount of 7 and its unknown stat value Q.
        QTest::newRow("empty item code untouched") << "10" << QStringList{"LB", "", "2", "150", "7", "Q"} << "-" << "7" << "Q";
    }
    void statMarkup()
    {
        QFETCH(QString, rate);
        QFETCH(QStringList, row);
        QFETCH(QString, box);
        QFETCH(QString, amount);
        QFETCH(QString, stat);
        Session s;
        // The rate setting is changed before the window opens, so the mark-up reads the rate as
        // set here.
        if (rate == QLatin1String("none"))
            s.f.db().execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmor_settings"));
        else if (rate == QLatin1String("null"))
            s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmor_settings set HemoStatRate = null"));
        else
            s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmor_settings set HemoStatRate = ?"), {rate.toDouble()});
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        // Row 1 holds the line under test and row 2 stands for the entry row.
        g->setRows(3);
        // Column 3, the description, is skipped; the six values fill department, item, quantity,
        // price, amount and stat.
        const int cols[] = {1, 2, 4, 5, 6, 7};
        for (int i = 0; i < 6; ++i)
            g->setTextMatrix(1, cols[i], row[i]);
        // The box stands over the entry row's first cell, or over the Stat cell of row 1.
        const bool overStat = box != QLatin1String("-");
        g->setRow(overStat ? 1 : 2);
        g->setCol(overStat ? 7 : 1);
        w->txtEntry->setText(overStat ? box : QString());
        w->txtTotal->setText(QStringLiteral("before"));
        w->ApplyStatMarkup();
        QCOMPARE(g->TextMatrix(1, 6), amount);
        QCOMPARE(g->TextMatrix(1, 7), stat);
        QCOMPARE(w->txtTotal->text(), QStringLiteral("before"));
    }

    // A stat mark-up that would push a line's amount past what the Amount column holds is refused
    // at the line, naming its row: the line keeps its amount and is no stat line.
    void aStatMarkUpPastTheAmountColumnIsRefusedAtItsRow()
    {
        Session s;
        // At 20 %, the second line's 9,000,000,000,000 becomes 10,800,000,000,000.00, which
        // exceeds 9,999,999,999,999.99, the largest value the Amount column allows.
        s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmor_settings set HemoStatRate = 20"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        g->setRows(4);
        // Row 1 is already a stat line at 150; row 2 is not yet stat and carries the oversized
        // price and amount.
        const QStringList lines[] = {{"LB", "LB0001", "Complete Blood Count", "1", "150", "150", "Y"},
                                     {"XR", "XR0010", "Chest PA", "1", "9000000000000", "9000000000000", ""}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                g->setTextMatrix(r + 1, c + 1, lines[r][c]);
        // The editor stands on row 2's Stat cell, so typing Y marks that line as stat and starts
        // the mark-up.
        w->editor().setRow(2);
        w->editor().setCol(7);
        // The refusal names the grid row (2) and the marked-up amount that would not fit.
        const QString refusal =
            QStringLiteral("Row 2: the amount 10,800,000,000,000.00 is too large; it can be at most 9,999,999,999,999.99.");
        s.f.box.expect(refusal);
        type(w, QStringLiteral("Y"));
        QCOMPARE(s.f.box.texts(), QStringList{refusal});
        // The line as it showed before the refused stat: its amount, and its stat cell as it was.
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("9000000000000"));
        QCOMPARE(g->TextMatrix(2, 7), QString());
        QCOMPARE(w->txtEntry->text(), QString());
        // Row 1 keeps its raw "150" too, so the refusal stops the whole mark-up, not just row 2's.
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("150"));
        // After the refusal the cursor returns to the refused cell, row 2, column 7.
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 7);
        // Within the column, the mark-up is taken.
        g->setTextMatrix(2, 5, QStringLiteral("1000"));
        type(w, QStringLiteral("Y"));
        // 1 times 1000 plus 20 % gives 1200.00; row 1's 150 plus 20 % gives 180.00, so the
        // accepted mark-up reprices both stat lines.
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("1200.00"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("180.00"));
    }

    void listColoursAndCancelRight()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* list = w->mshflexList;
        list->setCols(9);
        list->setRows(6);
        // Column 5 is the amount. The text decides the colour: "-0.01" and "-5" start with a
        // minus, while "0", "" and "100" do not.
        const QStringList amounts{"100", "-0.01", "0", "", "-5"};
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c < 9; ++c)
                list->setTextMatrix(r, c, c == 5 ? amounts[r - 1] : QStringLiteral("x"));
        w->LoadColor();
        for (int r = 1; r <= 5; ++r) {
            // Grid row r is read through item(r - 1, ...): the item indices are one row behind
            // TextMatrix rows.
            const bool painted = list->item(r - 1, 2)->background().color() == QColor(221, 247, 40);
            // A row is painted only when its amount text starts with '-', whatever its numeric
            // value.
            QCOMPARE(painted, amounts[r - 1].startsWith(QLatin1Char('-')));
            if (painted)
                QCOMPARE(list->item(r - 1, 4)->foreground().color(), QColor(0, 0, 128));
        }
        // LoadColor leaves the current row on the last row it visited, row 5.
        QCOMPARE(list->Row(), 5);
        // The cancel right: true enables, null disables, no row leaves the button as it is.
        s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmorUserSetting set isCancelCharges = null where EmpID = 'TEST01'"));
        w->vkcmdOption[1]->setEnabled(true);
        w->LoadUserCancelRight(QStringLiteral("TEST01"));
        QVERIFY(!w->vkcmdOption[1]->isEnabled());
        w->LoadUserCancelRight(QStringLiteral("NOBODY"));
        QVERIFY(!w->vkcmdOption[1]->isEnabled());
        s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmorUserSetting set isCancelCharges = 1 where EmpID = 'TEST01'"));
        w->LoadUserCancelRight(QStringLiteral("TEST01"));
        QVERIFY(w->vkcmdOption[1]->isEnabled());
        w->LoadUserCancelRight(QStringLiteral("NOBODY"));
        QVERIFY(w->vkcmdOption[1]->isEnabled());
    }

    void seniorCitizen_data()
    {
        // The SeniorCitizen value written to the patient row before the window opens.
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("shown");
        // Only 1 shows the senior frame; 0 and null keep it hidden.
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void seniorCitizen()
    {
        QFETCH(QVariant, flag);
        QFETCH(bool, shown);
        Session s;
        s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set SeniorCitizen = ? where HospNum = '000123'"), {flag});
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QCOMPARE(!w->fmSenior->isHidden(), shown);
        // Whether shown or not, the frame sits below the window's height.
        QVERIFY(w->fmSenior->y() > w->height());
        // Hides the frame first, so the check below shows that a patient with no row does not
        // bring it back.
        w->fmSenior->setVisible(false);
        w->CheckSeniorCitizen(QStringLiteral("NOBODY"));
        QVERIFY(w->fmSenior->isHidden());
    }

    // From the list: a click shows both buttons; the reprint prints the row's slip as the
    // signed-in employee; the cancel asks, signs a second user in with a reason, cancels, audits,
    // reloads and colours the list, and hides the buttons until a row is clicked again.
    void reprintAndCancelFromTheList()
    {
        Session s;
        // Report files are put in place and every report viewer is recorded, so the reprint can be
        // read back as captions and values.
        placeReportFiles(s.f);
        QList<ShownReport> viewers;
        recordViewers(s.f, viewers);
        // Posts two lines on one slip and returns its number. The second line carries an eighth
        // value, PH01, so only it is a stock line.
        const QString slip = postRows(s.p(), {{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"},
                                              {"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "185", "370", "", "PH01"}});
        scriptValidation(s.f, QStringLiteral("O'Brien: wrong patient"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        // Command 3 loads the posted charges into mshflexList, which the lines below search.
        w->vkCommand1_Click(3);
        const int row = listRow(*w->mshflexList, slip, QStringLiteral("LB0001"));
        QVERIFY(row > 0);
        w->mshflexList->setRow(row);
        // The click that shows both option buttons: 0 reprints and 1 cancels.
        w->mshflexList_Click();
        QVERIFY(!w->vkcmdOption[0]->isHidden() && !w->vkcmdOption[1]->isHidden());

        w->vkcmdOption_Click(0);
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers[0].caption, QStringLiteral("RE-Print ChargeSlip"));
        // The first seven report values: the slip caption, the slip, the admission, "ON", the
        // hospital's name and first address line, and the reprint mark.
        QCOMPARE(viewers[0].values.mid(0, 7), QVariantList({"Velmor Slip No.: " + slip, slip, "240101", "ON", program::hospital(s.p()).Company,
                                                            program::hospital(s.p()).Address1, "REPRINT COPY"}));
        // The reprint asks for no second sign-in and leaves the entry total empty.
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        QCOMPARE(w->txtTotal->text(), QString());
        // The reprint is audited under TEST01, the signed-in employee, not under a second user.
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs where UserID = 'TEST01' and Remarks = ?",
                        {"Re-Print Charge Slip :" + slip}), 1);

        s.f.box.clear();
        s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Answer::Yes);
        w->vkcmdOption_Click(1);
        // The question is the only box shown; the reason is asked through the scripted sign-in,
        // not through a box.
        QCOMPARE(s.f.box.texts(), QStringList{"Are you sure you want to Cancel this Charge?"});
        QCOMPARE(s.f.box.shown.first().title, QStringLiteral("VELMOR"));
        // AskReason is back to false once the sign-in is done, so later sign-ins do not ask for a
        // reason.
        QVERIFY(!program::state<UserValidation>(s.p()).AskReason);
        // The revoked charge carries the reason typed at the second sign-in, quote included.
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = ? and ItemID = 'LB0001' and Status = 'R'"
                             " and RevokeReason = ?", {slip, "O'Brien: wrong patient"}), 1);
        // The cancellation is audited under V001, the user of the second sign-in.
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs where UserID = 'V001' and Remarks = ?",
                        {"Cancel Charge Slip :" + slip}), 1);
        ui::FlexGrid* list = w->mshflexList;
        int negative = 0;
        // The reloaded list shows the cancellation as a line of -350 for LB0001; that row must
        // carry the negative colour.
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 2) == QLatin1String("LB0001") && list->TextMatrix(r, 5) == QLatin1String("-350")) {
                negative = r;
                QCOMPARE(list->item(r - 1, 0)->background().color(), QColor(221, 247, 40));
            }
        QVERIFY(negative > 0);
        // After the cancel both option buttons are hidden until a row is clicked again; the slot
        // is still called directly below.
        QVERIFY(w->vkcmdOption[0]->isHidden() && w->vkcmdOption[1]->isHidden());

        // The same line again: nothing is left to cancel.
        list->setRow(listRow(*list, slip, QStringLiteral("LB0001")));
        s.f.box.clear();
        // The original line is now offset by its cancellation. The refusal is the only box, so it
        // comes before the confirmation question.
        s.f.box.expect(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
        w->vkcmdOption_Click(1);
        QCOMPARE(s.f.box.texts(), QStringList{"Can't Cancel this Charges. The Total Amount is already Zero!"});
        QCOMPARE(s.f.box.shown.first().title, QStringLiteral("Message"));
    }

    // Two live lines of PH1150 3 x 65 on one slip, TID and BID: the row selected in the list is
    // the line cancelled, its card row's stock returned, and the list shows its cancellation
    // under its dosage; the other line stands. The lines' keys are in the list, hidden.
    void cancelsTheRowSelected_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::newRow("BID") << "BID";
        QTest::newRow("TID") << "TID";
    }
    void cancelsTheRowSelected()
    {
        QFETCH(QString, selected);
        Session s;
        // The dosage is the eleventh value, which the list shows in column 11. Neither line gives
        // a location, yet the return below is written at PH01.
        const QString slip = postRows(s.p(), {{"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "TID"},
                                              {"PH", "PH1150", "Dexamethasone 4mg amp", "3", "65", "195", "", "", "", "", "BID"}});
        scriptValidation(s.f, QStringLiteral("wrong dosage"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->vkCommand1_Click(3);
        ui::FlexGrid* list = w->mshflexList;
        // The key column lies past column 11 and has zero width, so it is in the list but hidden.
        const int key = charges::KeyColumn(*list);
        QVERIFY(key > 11);
        QCOMPARE(list->colWidthTw(key), 0);
        // Finds the slip's PH1150 row with the given dosage; cancellation selects the row whose
        // amount starts with '-' (true) or the live line (false). Returns 0 when none matches.
        auto rowOf = [list, &slip](const QString& dosage, bool cancellation) {
            for (int r = 1; r < list->Rows(); ++r)
                if (list->TextMatrix(r, 6) == slip && list->TextMatrix(r, 2) == QLatin1String("PH1150") && list->TextMatrix(r, 11) == dosage
                    && list->TextMatrix(r, 5).startsWith(QLatin1Char('-')) == cancellation)
                    return r;
            return 0;
        };
        const int row = rowOf(selected, false);
        QVERIFY(row > 0);
        const QString line = list->TextMatrix(row, key);
        list->setRow(row);
        w->mshflexList_Click();
        s.f.box.clear();
        s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Answer::Yes);
        w->vkcmdOption_Click(1);
        QCOMPARE(s.f.box.texts(), QStringList{"Are you sure you want to Cancel this Charge?"});
        QCOMPARE(scalar(s.f, "select ChargeID from BILLING..tbBillCharges where RefNum = ? and Status = 'R'", {slip}), line.toLongLong());
        // Exactly one of the two identical lines stays live, so the cancel acted on one line, not
        // on every match.
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = ? and Status is null", {slip}), 1);
        // The return to stock is a stock card row of quantity -3 (the line's quantity) under the
        // selected dosage.
        QCOMPARE(scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and Quantity = -3 and DosageID = ?"
                             " and LocationID = 'PH01'", {slip, selected}),
                 1);
        // The reloaded list: the cancellation under the selected line's dosage, none under the other's.
        const QString other = selected == QLatin1String("BID") ? QStringLiteral("TID") : QStringLiteral("BID");
        QVERIFY(rowOf(selected, true) > 0);
        QCOMPARE(rowOf(other, true), 0);
        // The cancellation row carries the same key as the line it cancels.
        QCOMPARE(list->TextMatrix(rowOf(selected, true), key), line);
    }

    // Two stations cancel the same line: while the second sign-in is open on this station,
    // another station cancels the line; this station's cancellation then refuses with the
    // total-zero message and writes nothing: one return to stock, one cancellation, one audit line.
    void aLineCancelledMeanwhileIsRefused_data()
    {
        QTest::addColumn<QStringList>("posted");
        // The stock line's eighth value, CS01, is its location. The service line has none, so
        // nothing goes back to stock for it.
        QTest::newRow("stock line") << QStringList{"CS", "CS0410", "Huber Needle 20G", "2", "385", "770", "", "CS01"};
        QTest::newRow("service line") << QStringList{"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"};
    }
    void aLineCancelledMeanwhileIsRefused()
    {
        QFETCH(QStringList, posted);
        Session s;
        const QString item = posted[1];
        const QString slip = postRows(s.p(), {posted});
        // The second user is only added here: the sign-in window is answered by hand in onceModal
        // below.
        s.f.addSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->vkCommand1_Click(3);
        w->mshflexList->setRow(listRow(*w->mshflexList, slip, item));
        w->mshflexList_Click();
        // Taken from the selected row before anything is cancelled, the same way the other station
        // would see the line.
        const charges::PostedLine line = charges::PostedLineAt(*w->mshflexList, w->mshflexList->Row());
        // isnull makes an item with no inventory rows read as 0, so the service line compares 0
        // with 0.
        const QString onHand = QStringLiteral("select isnull(sum(OnHand), 0) from INVENTORY..tbinvent where ItemID = ?");
        const qint64 before = scalar(s.f, onHand, {item});
        // Runs once when the sign-in window opens modally, so the other station's cancellation
        // lands after the confirmation and before this station writes.
        s.f.host.onceModal<program::frmUserValidation>([&](program::frmUserValidation* u) {
            // The other station, on its own connection, cancels the line first.
            db::ConnectionPtr other = s.f.openConnection();
            // The other station cancels under V002 with its own reason and time. Its last argument
            // writes stock card lines through the stored procedure.
            charges::CancelPostedLine(*other, line,
                                      {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"), QStringLiteral("V002"),
                                       QStringLiteral("Station B"), QDateTime(QDate(2026, 12, 13), QTime(9, 0))},
                                      {}, QString(), [](db::Connection& c, const QVariantList& a) {
                                          c.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), a);
                                      });
            // Then signs V001 in with a reason and Return, so this station goes on to its own
            // cancel and meets the line already cancelled.
            QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
            u->txtReason->setText(QStringLiteral("Station A"));
            QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
        });
        s.f.box.clear();
        s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Answer::Yes);
        s.f.box.expect(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
        w->vkcmdOption_Click(1);
        QCOMPARE(s.f.box.texts(), (QStringList{"Are you sure you want to Cancel this Charge?",
                                               "Can't Cancel this Charges. The Total Amount is already Zero!"}));
        // The stock returned by the other station: the quantity (2) for the line with a location,
        // and 0 for the service line.
        const qint64 returned = posted.value(7).isEmpty() ? 0 : posted[3].toLongLong();
        // On hand rose once, by the other station's return; this station returned nothing.
        QCOMPARE(scalar(s.f, onHand, {item}), before + returned);
        QCOMPARE(scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard where ItemId = ? and Quantity < 0", {item}), returned ? 1 : 0);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = ? and Status = 'R'", {slip}), 1);
        // The one revoked charge belongs to V002, the other station.
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = ? and RevokeUserID = 'V002'", {slip}), 1);
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = ?", {"Cancel Charge Slip :" + slip}), 1);
        // The refusal leaves no transaction open on the window's connection.
        QVERIFY(!program::connection(s.p()).inTransaction());
    }

    // A hospital's list that gives no key (the program then passes none to the stock card): two
    // lines of PH1021 2 x 205.00 at PH01 on one slip that differ only in their dosage. Station A
    // cancels one; this station, its list loaded afresh (the cancelled line still listed, its
    // cancellation under it), selects that line and cancels it again: refused in words, and
    // nothing is written; the other line stands and no stock goes back for it.
    void aLineCancelledElsewhereWithoutKeysIsRefused_data()
    {
        // The dosage of the line that both stations cancel; an empty value checks a line with no
        // dosage at all.
        QTest::addColumn<QString>("selected");   // the dosage of the line cancelled twice
        QTest::addColumn<QString>("other");
        QTest::newRow("TID, beside BID") << "TID" << "BID";
        QTest::newRow("BID, beside TID") << "BID" << "TID";
        QTest::newRow("a line without a dosage, beside TID") << "" << "TID";
    }
    void aLineCancelledElsewhereWithoutKeysIsRefused()
    {
        QFETCH(QString, selected);
        QFETCH(QString, other);
        Session s;
        // Two lines of 2 times 205 at PH01 that differ only in their dosage, so without a key only
        // the dosage tells them apart.
        const QString slip = postRows(s.p(), {{"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "205", "410", "", "PH01", "", "", selected},
                                              {"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "205", "410", "", "PH01", "", "", other}});
        // Same search as in cancelsTheRowSelected, but over any grid, so it serves station A's own
        // list as well as the window's list.
        auto rowOf = [&slip](const ui::FlexGrid& list, const QString& dosage, bool cancellation) {
            for (int r = 1; r < list.Rows(); ++r)
                if (list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 2) == QLatin1String("PH1021") && list.TextMatrix(r, 11) == dosage
                    && list.TextMatrix(r, 5).startsWith(QLatin1Char('-')) == cancellation)
                    return r;
            return 0;
        };
        // Station A, on its own connection, from its own list without keys.
        {
            ui::FlexGrid list;
            listCharges(s.p(), list);
            // Cutting the list to 12 columns drops the key column, so the line read below carries
            // no ChargeID.
            list.setCols(12);
            const charges::PostedLine line = charges::PostedLineAt(list, rowOf(list, selected, false));
            QVERIFY(line.chargeId.isEmpty());
            db::ConnectionPtr other = s.f.openConnection();
            // Station A's cancellation is accepted, which gives this station a line already
            // cancelled by the time it loads its list.
            QCOMPARE(charges::CancelPostedLine(*other, line,
                                               {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                                QStringLiteral("V002"), QStringLiteral("Station A"),
                                                QDateTime(QDate(2026, 12, 13), QTime(9, 0))},
                                               {}, QString(), [](db::Connection& c, const QVariantList& a) {
                                                   c.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), a);
                                               }),
                     charges::CancelRefusal::None);
        }
        scriptValidation(s.f, QStringLiteral("Station B"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->vkCommand1_Click(3);
        ui::FlexGrid* list = w->mshflexList;
        // Cut to 12 columns as well, so KeyColumn finds no key and returns 0.
        list->setCols(12);   // the hospital's list: no key column
        QCOMPARE(charges::KeyColumn(*list), 0);
        const int row = rowOf(*list, selected, false);
        QVERIFY(row > 0);
        // The fresh list still shows the cancelled line, with its cancellation as a separate row
        // under the same dosage.
        QVERIFY(rowOf(*list, selected, true) > 0);
        list->setRow(row);
        w->mshflexList_Click();
        auto written = [&s, &slip] {
            QList<qint64> counts;
            for (const char* sql : {"select count(*) from INVENTORY..tbInvStockcard where RefNum = ?",
                                    "select count(*) from BILLING..tbBillCharges where RefNum = ? and Status = 'R'",
                                    "select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = concat('Cancel Charge Slip :', ?)"})
                counts << scalar(s.f, QString::fromLatin1(sql), {slip});
            counts << scalar(s.f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'");
            return counts;
        };
        const QList<qint64> before = written();
        s.f.box.clear();
        s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), ui::Answer::Yes);
        s.f.box.expect(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
        w->vkcmdOption_Click(1);
        QCOMPARE(s.f.box.texts(), (QStringList{"Are you sure you want to Cancel this Charge?",
                                               "Can't Cancel this Charges. The Total Amount is already Zero!"}));
        QCOMPARE(written(), before);
        // Station A's line alone is cancelled, with its one return under its dosage; the other stands.
        const QString tied = QStringLiteral(
            "select count(*) from BILLING..tbBillCharges C inner join INVENTORY..tbVelmorStockLine T on T.ChargeID = C.ChargeID"
            " inner join INVENTORY..tbInvStockcard S on S.SequenceNumber = T.SequenceNumber where C.RefNum = ? and isnull(S.DosageID, '') = ?"
            " and C.Status %1");
        // The revoked charge is tied to the selected dosage's stock row; the live charge is tied
        // to the other dosage's row.
        QCOMPARE(scalar(s.f, tied.arg(QStringLiteral("= 'R'")), {slip, selected}), 1);
        QCOMPARE(scalar(s.f, tied.arg(QStringLiteral("is null")), {slip, other}), 1);
        // Station A's cancellation had already revoked exactly one charge before this station's
        // attempt.
        QCOMPARE(before.value(1), 1);
        // Only one negative stock row exists, of -2, under the selected dosage, so the other
        // line's stock was never returned.
        QCOMPARE(scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and Quantity < 0", {slip}), 1);
        QCOMPARE(scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard where RefNum = ? and Quantity = -2 and isnull(DosageID, '') = ?",
                        {slip, selected}),
                 1);
        QVERIFY(!program::connection(s.p()).inTransaction());
    }

    // Refusals before any write: the answer No, a cancelled sign-in, the empty row of an empty
    // list; the reason is asked for no later sign-in.
    void cancelStopsWriteNothing_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("messages");
        // Answering No, and a cancelled sign-in after Yes, both show only the confirmation
        // question.
        QTest::newRow("No") << "no" << QStringList{"Are you sure you want to Cancel this Charge?"};
        QTest::newRow("sign-in cancelled") << "nosignin" << QStringList{"Are you sure you want to Cancel this Charge?"};
        // For the empty list the cancel shows its own refusal before any question.
        QTest::newRow("empty list") << "empty" << QStringList{"Select a posted charge in the list first."};
    }
    void cancelStopsWriteNothing()
    {
        QFETCH(QString, stop);
        QFETCH(QStringList, messages);
        Session s;
        const QString slip = postRows(s.p(), {{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"}});
        // Only "nosignin" scripts the sign-in as cancelled; the other cases script a successful
        // one, which they never reach.
        scriptValidation(s.f, QStringLiteral("reason"), stop != QLatin1String("nosignin"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->vkCommand1_Click(3);
        // Cuts the loaded list down to a single row and blanks every cell after column 0.
        if (stop == QLatin1String("empty")) {
            // What an admission without posted charges lists: one empty row.
            w->mshflexList->setRows(2);
            for (int c = 1; c < w->mshflexList->Cols(); ++c)
                w->mshflexList->setTextMatrix(1, c, QString());
        }
        // The slot is called without mshflexList_Click, so the test relies only on the current
        // row.
        w->mshflexList->setRow(stop == QLatin1String("empty") ? 1 : listRow(*w->mshflexList, slip, QStringLiteral("LB0001")));
        s.f.box.clear();
        QStringList shown = messages;
        if (stop == QLatin1String("empty")) {
            shown << messages;   // the reprint refuses it too
            for (const QString& message : shown)
                s.f.box.expect(message);
        } else {
            // The "nosignin" case answers Yes, so its stop comes from the cancelled sign-in.
            s.f.box.answer(QStringLiteral("Are you sure you want to Cancel this Charge?"), stop == QLatin1String("no") ? ui::Answer::No : ui::Answer::Yes);
        }
        w->vkcmdOption_Click(1);
        if (stop == QLatin1String("empty"))
            w->vkcmdOption_Click(0);
        QCOMPARE(s.f.box.texts(), shown);
        // No charge on the slip has any status, so none was revoked.
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where Status is not null and RefNum = ?", {slip}), 0);
        // AskReason is false even after a stop, so the next sign-in does not ask for a reason.
        QVERIFY(!program::state<UserValidation>(s.p()).AskReason);
    }
};

// Runs every private slot as a test; each slot with a _data function runs once per row.
QTEST_MAIN(TestChargeCommands)
#include "tst_charge_commands.moc"
