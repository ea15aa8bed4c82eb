// The cash patient windows: the cash communication list, the cash patient list and its hand-over
// to the cash patient window, the cash save, the walk-in list in its two modes and the cash
// registration.
#include "cash/rules/CashPatients.h"
#include "cash/CashProgram.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "platform/components/CodeSearch.h"
#include "platform/program/ChartValues.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ScriptedCodeSearch.h"
#include <QAction>
#include "platform/ui/Controls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace testing;
using namespace cash;

namespace {

// The code search as the cash windows use it: doctors answer "295" (or the code given), civil
// statuses and addresses answer from small tables.
bool cashAnswers(ScriptedCodeSearch& s, int kind, const QString& text)
{
    // Kind 1 answers a doctor: an empty text or "295" gives doctor 295, any other code is echoed
    // with a different name; the window shows 295 as "NEPHRO ,RAMON CRUZ".
    if (kind == 1) {
        const QString code = text.isEmpty() || text == QLatin1String("295") ? QStringLiteral("295") : text;
        s.DoctorRecord = {code, QStringLiteral("RAMON"), QStringLiteral("NEPHRO"), QStringLiteral("CRUZ")};
        if (code != QLatin1String("295"))
            s.DoctorRecord = {code, QStringLiteral("LUIS"), QStringLiteral("MARASIGAN"), QStringLiteral("REYES")};
        return true;
    }
    // Kind 13 answers civil status code 2, MARRIED, whatever was typed.
    if (kind == 13) {
        s.CivilStatusRecord = {QStringLiteral("2"), QStringLiteral("MARRIED")};
        return true;
    }
    // Kind 0 answers an address with code 2000 and padded town and province; the registration
    // shows them trimmed as "SAN FERNANDO, PAMPANGA".
    if (kind == 0) {
        s.AddressRecord = {QStringLiteral("2000"), QStringLiteral(" SAN FERNANDO "), QStringLiteral("PAMPANGA ")};
        return true;
    }
    // Any other kind goes unanswered.
    return false;
}

} // namespace

class TestCashPatients : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    // Installed in init in place of the program's code search; its asked list records each lookup
    // as "kind:text".
    std::shared_ptr<ScriptedCodeSearch> m_codes;
    // The program's main hemodialysis component, which holds the cash values these tests set and
    // read: blnCash, strORRef, strDoc and strAccountName.
    components::clshemomain& hemo() { return *program::components(program()).hemoMain; }
    // Unlike the rules tests this matches names ignoring case, so a name spelled in lower case
    // still finds the recorded call.
    QList<QVariantList> callsOf(const QString& procedure)
    {
        QList<QVariantList> out;
        for (const auto& c : f().server().calls())
            if (c.name.compare(procedure, Qt::CaseInsensitive) == 0)
                out << c.args;
        return out;
    }
    // The cash patient window with the demo cash patient's numbers and the receipt.
    frmCash& cashWindowForTheReceipt()
    {
        // Boxes 0, 1, 3 and 4 receive the demo cash patient's hospital number, ID, OPD and the
        // O.R.; box 2 is the doctor.
        frmCash& w = program::window<frmCash>(program());
        w.txtHospital[0]->setText(QStringLiteral("001819"));
        w.txtHospital[1]->setText(QStringLiteral("CS24-0001"));
        w.txtHospital[3]->setText(QStringLiteral("OPD"));
        w.txtHospital[4]->setText(QStringLiteral("OR-100021"));
        return w;
    }
    // Grows the grid if needed, writes cells from column 1 on, then enables it and selects the
    // row, since the double-click handlers act on the selected row.
    static void setRow(ui::FlexGrid* grid, int row, const QStringList& cells)
    {
        if (grid->Rows() <= row)
            grid->setRows(row + 1);
        for (int c = 0; c < cells.size(); ++c)
            grid->setTextMatrix(row, c + 1, cells[c]);
        grid->setEnabled(true);
        grid->setRow(row);
    }

private slots:
    void init()
    {
        // A new fixture per test, started as a nurse, so windows and tables start afresh each
        // time.
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        m_codes = std::make_shared<ScriptedCodeSearch>(f().host);
        m_codes->answers = cashAnswers;
        // The scripted search replaces the program's own, so doctor, civil status and address
        // lookups answer from cashAnswers.
        program::components(program()).codeSearch = m_codes;
        // Cleared so the start-up's calls are not counted.
        f().server().clearCalls();
    }
    void cleanup()
    {
        // Checks that every expected message box was shown before the fixture goes.
        f().verifyDoubles();
        m_fixture.reset();
    }

    // ---- cash communication list -------------------------------------------------------------

    void communicationEnter_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");            // grid rows after Enter (header included)
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("message");
        // AQUINO has two entries: two rows under the header.
        QTest::newRow("several listed: Enter searches") << false << "AQUINO" << 3 << true << "";
        QTest::newRow("one found: Enter searches again") << false << "MANALANG" << 2 << true << "";
        QTest::newRow("nothing found: header only, enabled") << false << "ZZZ" << 1 << true << "";
        // An empty box sends nothing; the grid keeps its five rows as loaded.
        QTest::newRow("empty box: nothing happens") << false << "" << 5 << true << "";
        // With every entry cancelled the grid loads disabled; Enter shows the no-records message
        // instead of searching.
        QTest::newRow("list loaded empty: no records") << true << "AQUINO" << 2 << false << "There are no records found...";
    }
    void communicationEnter()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(bool, enabled);
        QFETCH(QString, message);
        if (emptyTable)
            f().db().execute(QStringLiteral("update BILLING..tbCashCommunication set Cancelled = 1"));
        frmCashCom& w = program::window<frmCashCom>(program());
        // The grid loads enabled only when the list has entries.
        QCOMPARE(w.MSHFlexCashcom->isEnabled(), !emptyTable);
        if (!message.isEmpty())
            f().box.expect(message);
        w.txtSearch->setText(text);
        // Cleared after loading so only Enter's search is counted.
        f().server().clearCalls();
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QCOMPARE(w.MSHFlexCashcom->Rows(), rows);
        QCOMPARE(w.MSHFlexCashcom->isEnabled(), enabled);
        // A search runs only for typed text when no message is expected, and it sends the text as
        // typed.
        const bool searched = !text.isEmpty() && message.isEmpty();
        QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spDorvan_HemoSearchCashList")).size(), searched ? 1 : 0);
        if (searched)   // sent as typed
            QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spDorvan_HemoSearchCashList")).first(), QVariantList{text});
        // A second Enter after a search searches again.
        if (searched) {
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
            QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spDorvan_HemoSearchCashList")).size(), 2);
        }
    }

    void communicationDoubleClickHandsTrimmedNameAndUntrimmedReference()
    {
        // An entry whose reference and name both carry blanks, to show which of the two is trimmed
        // on the hand-over.
        f().db().execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, IdNum, HospNum, PatientName, ItemID,"
                                        " Description, Amount) values ('OR-9  ', 'WI000001', '004041', '  MANALANG, LORNA  ',"
                                        " 'XR0010', 'Chest PA', 450)"));
        frmCashCom& w = program::window<frmCashCom>(program());
        int row = 0;
        // Finds the row by its reference in column 1.
        for (int r = 1; r < w.MSHFlexCashcom->Rows(); ++r)
            if (w.MSHFlexCashcom->TextMatrix(r, 1).startsWith(QLatin1String("OR-9")))
                row = r;
        QVERIFY(row > 0);
        w.MSHFlexCashcom->setRow(row);
        QString shownName;
        bool inPatient = false;
        // Runs while the cash list is shown modally, reading its name box and in-patient option
        // before the list closes.
        f().host.onceModal<frmCashList>([&](frmCashList* list) {
            shownName = list->txtCash->text();
            inPatient = list->optType[0]->isChecked();
        });
        w.MSHFlexCashcom_DblClick();
        QCOMPARE(shownName, QStringLiteral("MANALANG, LORNA"));
        QVERIFY(inPatient);
        // The reference keeps its trailing blanks, while the name box had the name trimmed.
        QCOMPARE(hemo().strORRef, QStringLiteral("OR-9  "));
        QVERIFY(!program::isLoaded<frmCashCom>(program()));
        // No search ran for the user.
        QVERIFY(callsOf(QStringLiteral("CLINICAL_AREA..sp_Get_PTCashPatient")).isEmpty());
    }

    void communicationAdjust_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<int>("rowsAfter");
        // OK cancels the selected entry's reference and reloads the full list, which then has 3
        // rows.
        QTest::newRow("OK: the entry's reference is cancelled, the full list returns") << ui::Answer::Ok << 3;
        // Cancel leaves the full list of five rows and sends no cancellation.
        QTest::newRow("Cancel: nothing is cancelled") << ui::Answer::Cancel << 5;
    }
    void communicationAdjust()
    {
        QFETCH(ui::Answer, answer);
        QFETCH(int, rowsAfter);
        frmCashCom& w = program::window<frmCashCom>(program());
        w.txtSearch->setText(QStringLiteral("AQUINO"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QCOMPARE(w.MSHFlexCashcom->Rows(), 3);
        w.MSHFlexCashcom->setRow(1);
        // The confirmation is answered ahead of the click.
        f().box.answer(QStringLiteral("Are You Sure?"), answer);
        w.cmdOption[1]->click();
        // The confirmation is asked in both cases.
        QCOMPARE(f().box.lastText(), QStringLiteral("Are You Sure?"));
        QCOMPARE(w.MSHFlexCashcom->Rows(), rowsAfter);
        QCOMPARE(callsOf(QStringLiteral("hemodialysis..spDorvan_SaveCashCancel")).size(), answer == ui::Answer::Ok ? 1 : 0);
    }

    void communicationMenuOnlyOnTheRightButtonOverAnEnabledGrid()
    {
        frmCashCom& w = program::window<frmCashCom>(program());
        // MouseDown returns whether the menu was shown: button 1 does not show it, button 2 does.
        QVERIFY(!w.MSHFlexCashcom_MouseDown(1, QPoint()));
        QVERIFY(w.MSHFlexCashcom_MouseDown(2, QPoint()));
        // Hidden again before the next case.
        w.mnuMenu->hide();
        w.MSHFlexCashcom->setEnabled(false);
        // A disabled grid shows no menu, even for button 2.
        QVERIFY(!w.MSHFlexCashcom_MouseDown(2, QPoint()));
    }

    void cashCommandSetsCashModeAndShowsTheCommunicationList()
    {
        bool cashDuring = false;
        // Reads blnCash while the communication list is up, showing cash mode was set before it
        // opened.
        f().host.onceModal<frmCashCom>([&](frmCashCom*) { cashDuring = hemo().blnCash; });
        shell::mainWindow(program())->mnuCash->trigger();
        QVERIFY(cashDuring);
        QCOMPARE(f().host.modalShown.last(), QStringLiteral("frmCashCom"));
    }

    // ---- cash patient list and the hand-over -------------------------------------------------

    void listHandOver_data()
    {
        QTest::addColumn<int>("option");           // 0 in, 1 out, 2 cash
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("boxes");    // last, first, age?, hosp, adm, room, OR
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("chartRoom");
        QTest::addColumn<bool>("discharged");      // DischargeDate filled
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("status");
        // An in-patient: type I, room class A and chart room 301.
        QTest::newRow("in-patient found")
            << 0 << "000123" << "240101" << true
            << QStringList{"DELA CRUZ", "MARIA", "000123", "240101", "301", "OR-100021"} << "I" << "A" << "301" << false << false << "MARRIED";
        // The admission number is not found: a message, and the cash list stays open.
        QTest::newRow("in-patient whose admission is not found") << 0 << "000123" << "999999" << false << QStringList{} << "" << "" << ""
                                                                 << false << false << "";
        QTest::newRow("out-patient found")
            << 1 << "001011" << "OC24-0001" << true
            << QStringList{"SANTOS", "ELENA", "001011", "OC24-0001", "OPD", "OR-100021"} << "O" << "A" << "OPD" << false << false << "SINGLE";
        QTest::newRow("out-patient not found") << 1 << "001011" << "OC99-9999" << false << QStringList{} << "" << "" << "" << false
                                               << false << "";
        QTest::newRow("cash patient found")
            << 2 << "001819" << "CS24-0001" << true
            << QStringList{"AQUINO", "TERESITA", "001819", "CS24-0001", "OPD", "OR-100021"} << "O" << "" << "" << false << false << "WIDOW";
        // A cash patient with no record still opens the window, with empty boxes; PatientType
        // stays "X" as preset.
        QTest::newRow("cash patient without a record: names and numbers stay empty")
            << 2 << "NOPE" << "CS99" << true << QStringList{"", "", "", "", "", ""} << "X" << "" << "" << false << false << "";
    }
    void listHandOver()
    {
        QFETCH(int, option);
        QFETCH(QString, hosp);
        QFETCH(QString, id);
        QFETCH(bool, opens);
        QFETCH(QStringList, boxes);
        QFETCH(QString, patientType);
        QFETCH(QString, roomClass);
        QFETCH(QString, chartRoom);
        QFETCH(bool, male);
        QFETCH(QString, status);
        // The posted grid lists what was paid under this O.R.; two examinations are expected.
        hemo().strORRef = QStringLiteral("OR-100021");
        // Preset so the checks show which values the hand-over sets.
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("X");
        program::state<SelectedPatient>(program()).RoomClassID.clear();
        frmCashList& list = program::window<frmCashList>(program());
        list.optType[option]->setChecked(true);
        // Row 1: hospital number, ID and a name.
        setRow(list.MSHFlexCash, 1, {hosp, id, QStringLiteral("SOMEONE")});
        QStringList shown;
        bool maleChecked = false, femaleChecked = false;
        QString statusShown;
        int posted = 0;
        if (opens)
            f().host.onceModal<frmCash>([&](frmCash* w) {
                shown = QStringList{w->txtName[0]->text(), w->txtName[1]->text(), w->txtHospital[0]->text(),
                                    w->txtHospital[1]->text(), w->txtHospital[3]->text(), w->txtHospital[4]->text()};
                maleChecked = w->optSex[0]->isChecked();
                femaleChecked = w->optSex[1]->isChecked();
                statusShown = w->txtInfo[0]->text();
                posted = w->MSHFlexPosted->Rows() - 1;
                // With no doctor searched the box shows doctor 295.
                QCOMPARE(w->txtHospital[2]->text(), QStringLiteral("NEPHRO ,RAMON CRUZ"));
            });
        else
            f().box.expect(QStringLiteral("No Records Found!"));
        list.MSHFlexCash_DblClick();
        const SelectedPatient& selected = program::state<SelectedPatient>(program());
        // The selected numbers are set even when nothing is found.
        QCOMPARE(selected.SelectedHospNum, hosp);
        QCOMPARE(selected.SelectedIdNum, id);
        if (!opens) {
            QVERIFY(program::isLoaded<frmCashList>(program()));
            QVERIFY(!f().host.modalShown.contains(QStringLiteral("frmCash")));
            return;
        }
        QVERIFY(!program::isLoaded<frmCashList>(program()));
        QCOMPARE(shown, boxes);
        QCOMPARE(selected.PatientType, patientType);
        QCOMPARE(selected.RoomClassID, roomClass);
        QCOMPARE(program::state<program::ChartValues>(program()).RoomID, chartRoom);
        QCOMPARE(program::state<program::ChartValues>(program()).DischargeDate, QString());
        // Sex is checked only where a status is expected; the no-record row has neither.
        if (!status.isEmpty()) {
            QCOMPARE(maleChecked, male);
            QCOMPARE(femaleChecked, !male);
        }
        QCOMPARE(statusShown, status);
        QCOMPARE(posted, 2);   // the two exams paid under OR-100021
        QCOMPARE(hemo().strDoc, QStringLiteral("295"));
        // The account name is PERSONAL for in- and out-patients; the cash row does not check it.
        if (option < 2 && opens)
            QCOMPARE(hemo().strAccountName, QStringLiteral("PERSONAL"));
        // Closing the cash patient window ends cash mode.
        QVERIFY(!hemo().blnCash);
    }

    void cashPatientSexAndCivilStatus_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("civil");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("status");
        // Sex "M" checks the male option; civil code 5 shows DIVORCED.
        QTest::newRow("M, divorced") << "M" << "5" << true << "DIVORCED";
        // The match on "M" is exact, so "m" checks the female option; civil code 7 leaves the box
        // empty.
        QTest::newRow("m is not male; 7 writes nothing") << "m" << "7" << false << "";
        // An empty sex also checks the female option; code 0 shows CHILD.
        QTest::newRow("empty sex; child") << "" << "0" << false << "CHILD";
    }
    void cashPatientSexAndCivilStatus()
    {
        QFETCH(QString, sex);
        QFETCH(QString, civil);
        QFETCH(bool, male);
        QFETCH(QString, status);
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set Sex = ?, CivilStatus = ? where HospNum = '001819'"), {sex, civil});
        // Filled straight from the cash rule for patient 001819 rather than through the list.
        QVERIFY(FillCashPatient(program(), CashPatientKind::Cash, QStringLiteral("001819"), QStringLiteral("CS24-0001")));
        frmCash& w = program::window<frmCash>(program());
        QCOMPARE(w.optSex[0]->isChecked(), male);
        QCOMPARE(w.optSex[1]->isChecked(), !male);
        // The option not checked is disabled.
        QCOMPARE(w.optSex[male ? 1 : 0]->isEnabled(), false);
        QCOMPARE(w.txtInfo[0]->text(), status);
    }

    // The window shows each of the patient's names from its start, the last name (which the
    // user may type over) too.
    void cashPatientNamesShowFromTheirStart()
    {
        // Names longer than their boxes, so the cursor position decides which part shows.
        const QString surname = QStringLiteral("DELOS SANTOS-VILLANUEVA Y MACAPAGAL-ARROYO");
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set LastName = ?, FirstName = ? where HospNum = '001819'"),
                         {surname, QStringLiteral("MARIA CONCEPCION LOURDES DE LOS REYES")});
        QVERIFY(FillCashPatient(program(), CashPatientKind::Cash, QStringLiteral("001819"), QStringLiteral("CS24-0001")));
        frmCash& w = program::window<frmCash>(program());
        QCOMPARE(w.txtName[0]->text(), surname);
        QVERIFY(!w.txtName[0]->isReadOnly());
        for (QLineEdit* name : w.txtName)
            QVERIFY2(name->cursorPosition() == 0, qPrintable(name->objectName()));
        // What the user types goes where the cursor is.
        w.txtName[0]->setFocus();
        // Moves to the end so the typed X lands after the surname.
        w.txtName[0]->end(false);
        QTest::keyClicks(w.txtName[0], QStringLiteral("X"));
        QCOMPARE(w.txtName[0]->text(), surname + QStringLiteral("X"));
    }

    void accountAndNameRules()
    {
        // When the first value, trimmed, equals the hospital number, the name is PERSONAL whatever
        // the third value says.
        QCOMPARE(CashAccountName(QStringLiteral(" 000123 "), QStringLiteral("000123"), QStringLiteral("PHIC")), QStringLiteral("PERSONAL"));
        // Otherwise it is the third value.
        QCOMPARE(CashAccountName(QStringLiteral("PHIC"), QStringLiteral("000123"), QStringLiteral("Philhealth")), QStringLiteral("Philhealth"));
        // The name is the last name, " ,", the first name, a blank and the middle name.
        QCOMPARE(CashPatientName(QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("LIM")), QStringLiteral("REYES ,ANA LIM"));
    }

    void listSearchSendsTrimmedTextAndKind_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("sent");
        QTest::addColumn<bool>("enabled");
        // The text is trimmed and upper-cased; options 0, 1 and 2 send kinds "1", "2" and "3".
        QTest::newRow("in-patients, lower case typed upper") << 0 << " dela" << QVariantList{"DELA", "1"} << true;
        QTest::newRow("out-patients") << 1 << "SANTOS" << QVariantList{"SANTOS", "2"} << true;
        // Nothing found leaves one disabled row under the header.
        QTest::newRow("cash, nothing found: one disabled row") << 2 << "ZZZ" << QVariantList{"ZZZ", "3"} << false;
        // An empty box still searches, with empty text.
        QTest::newRow("empty box sends empty text") << 2 << "" << QVariantList{"", "3"} << true;
    }
    void listSearchSendsTrimmedTextAndKind()
    {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(QVariantList, sent);
        QFETCH(bool, enabled);
        frmCashList& list = program::window<frmCashList>(program());
        list.optType[option]->setChecked(true);
        list.txtCash->clear();
        QTest::keyClicks(list.txtCash, typed);
        QTest::keyClick(list.txtCash, Qt::Key_Return);
        QCOMPARE(callsOf(QStringLiteral("CLINICAL_AREA..sp_Get_PTCashPatient")), QList<QVariantList>{sent});
        QCOMPARE(list.MSHFlexCash->isEnabled(), enabled);
        if (!enabled)
            QCOMPARE(list.MSHFlexCash->Rows(), 2);
    }

    // ---- cash patient window -----------------------------------------------------------------

    void cashSaveSendsOneCallPerRowUnderOneRequestNumber_data()
    {
        QTest::addColumn<bool>("searchDoctor");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("doctor searched in the window") << true << "D0107";
        QTest::newRow("no search: the list's default doctor") << false << "295";
    }
    void cashSaveSendsOneCallPerRowUnderOneRequestNumber()
    {
        QFETCH(bool, searchDoctor);
        QFETCH(QString, doctor);
        // The default doctor 295 is what the save uses when nothing is searched.
        hemo().strDoc = QStringLiteral("295");
        frmCash& w = cashWindowForTheReceipt();
        // A header and three examination rows.
        w.MSHFlexPosted->setRows(4);
        setRow(w.MSHFlexPosted, 1, {"LB0001", "CBC", "1", "350", "350"});
        setRow(w.MSHFlexPosted, 2, {"LB0045", "Creatinine", "2", "280", "560"});
        setRow(w.MSHFlexPosted, 3, {"XR0010", "Chest PA", "1", "450", "450"});
        if (searchDoctor) {
            w.txtHospital[2]->setText(QStringLiteral("D0107"));
            QTest::keyClick(w.txtHospital[2], Qt::Key_Return);
            // The search is asked for kind 1 with D0107.
            QCOMPARE(m_codes->asked.last(), QStringLiteral("1:D0107"));
        }
        f().server().clearCalls();
        w.cmdSave->click();
        const QList<QVariantList> calls = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient"));
        // One call per grid row.
        QCOMPARE(calls.size(), 3);
        // The request number is the twelfth value; all three calls must carry it.
        const QString request = calls[0].value(11).toString();
        QVERIFY(request.startsWith(QLatin1String("KS")));
        const QStringList codes{"LB0001", "LB0045", "XR0010"}, amounts{"350", "560", "450"}, quantities{"1", "2", "1"};
        for (int i = 0; i < 3; ++i) {
            // The amount sent is the row's total column, 560 for 2 × 280, not the unit price; the
            // doctor is the ninth value.
            QCOMPARE(calls[i], (QVariantList{"001819", "CS24-0001", codes[i], amounts[i], quantities[i], "TEST01", "C", "OPD", doctor,
                                             "OR-100021", "KS", request}));
        }
        // After the save the window closes and cash mode ends.
        QVERIFY(!program::isLoaded<frmCash>(program()));
        QVERIFY(!hemo().blnCash);
    }

    // The doctor saved is the one the box shows: a name (or code) typed over the doctor shown
    // and not searched, or the box emptied, is refused by Save naming the box, and nothing is
    // saved; searched with Enter, its doctor is the one saved.
    void cashSaveTakesOnlyTheDoctorSearched_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a name typed") << "SANTOS"
                                      << "Doctor: \"SANTOS\" is not a doctor chosen from the list. Press Enter in the box to choose the "
                                         "doctor from the list.";
        QTest::newRow("a code typed") << "X'9"
                                      << "Doctor: \"X'9\" is not a doctor chosen from the list. Press Enter in the box to choose the "
                                         "doctor from the list.";
        QTest::newRow("emptied") << "" << "Doctor: no doctor is chosen. Press Enter in the box to choose the doctor from the list.";
    }
    void cashSaveTakesOnlyTheDoctorSearched()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        hemo().strDoc = QStringLiteral("295");
        frmCash& w = cashWindowForTheReceipt();
        // The box shows a doctor as chosen, which the typing below replaces.
        w.showDoctor(QStringLiteral("NEPHRO ,RAMON CRUZ"));
        w.MSHFlexPosted->setRows(2);
        setRow(w.MSHFlexPosted, 1, {"LB0001", "CBC", "1", "350", "350"});
        w.txtHospital[2]->setFocus();
        // Selects the shown doctor so the keys replace it.
        w.txtHospital[2]->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(w.txtHospital[2], Qt::Key_Backspace);
        else
            QTest::keyClicks(w.txtHospital[2], typed);
        f().server().clearCalls();
        f().box.expect(refusal);
        w.cmdSave->click();
        QCOMPARE(f().box.lastText(), refusal);
        // The refusal's title is Cash Patient.
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Cash Patient"));
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient")).isEmpty());
        // The window stays open so the user can choose the doctor.
        QVERIFY(program::isLoaded<frmCash>(program()));
        // Searched, the doctor found is saved.
        w.txtHospital[2]->setText(QStringLiteral("D0107"));
        QTest::keyClick(w.txtHospital[2], Qt::Key_Return);
        w.cmdSave->click();
        const QList<QVariantList> calls = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].value(8).toString(), QStringLiteral("D0107"));
    }

    void cashSaveWithoutExaminationsIsRefusedAndDrawsNoNumber()
    {
        // The least Labnum before, so the check can show that no request number was drawn.
        const QString before = f().db().openRecordset(QStringLiteral("select min(Labnum) as n from HEMODIALYSIS..tbDorvanChargeSlip")).text(QStringLiteral("n"));
        frmCash& w = program::window<frmCash>(program());
        // The window opened with no examination rows.
        f().box.expect(QStringLiteral("Can't Save Blank transactions !"));
        w.cmdSave->click();
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Message"));
        QVERIFY(program::isLoaded<frmCash>(program()));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select min(Labnum) as n from HEMODIALYSIS..tbDorvanChargeSlip")).text(QStringLiteral("n")), before);
    }

    void cashSaveFailingRowRollsEveryRowBack()
    {
        const QString before = f().db().openRecordset(QStringLiteral("select min(Labnum) as n from HEMODIALYSIS..tbDorvanChargeSlip")).text(QStringLiteral("n"));
        // The second amount is more than the amount column holds: the server refuses it.
        const QList<CashExamLine> lines{{"LB0001", "1", "350"}, {"LB0045", "1", "100000000000000000"}};
        // This overload takes the program instead of a connection.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveCashExams(program(), {"001819", "CS24-0001", "OPD", "295", "OR-100021"}, lines));
        // Nothing stays: the first line, acceptable alone, was taken back with the second.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbHemoCashPatient")).number(QStringLiteral("n")), 0.0);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select min(Labnum) as n from HEMODIALYSIS..tbDorvanChargeSlip")).text(QStringLiteral("n")), before);
    }

    void cashExitAsks_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<bool>("open");
        QTest::newRow("Cancel keeps the window") << ui::Answer::Cancel << true;
        QTest::newRow("OK closes without saving") << ui::Answer::Ok << false;
    }
    void cashExitAsks()
    {
        QFETCH(ui::Answer, answer);
        QFETCH(bool, open);
        frmCash& w = program::window<frmCash>(program());
        // The close question is answered ahead of the click.
        f().box.answer(QStringLiteral("Are you sure to close this program?"), answer);
        w.cmdOptions->click();
        QCOMPARE(f().box.lastText(), QStringLiteral("Are you sure to close this program?"));
        QCOMPARE(program::isLoaded<frmCash>(program()), open);
        // Closing never saves.
        QVERIFY(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient")).isEmpty());
    }

    // ---- walk-in list ------------------------------------------------------------------------

    void walkInModes_data()
    {
        QTest::addColumn<bool>("cashMode");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<bool>("inPatientOption");
        QTest::addColumn<QString>("kind");        // "" nothing sent
        QTest::addColumn<bool>("registerEnabled");
        QTest::addColumn<QString>("typeAfter");
        // In assessment mode the assessment's in-patient option sends kind 1 whatever the type,
        // and the type becomes I.
        QTest::newRow("assessment, in-patient option: in-patients whatever the kind") << false << "O" << true << "1" << false << "I";
        QTest::newRow("assessment, out-patient") << false << "O" << false << "2" << false << "O";
        // A walk-in type sends kind 3 and enables registration.
        QTest::newRow("assessment, walk-in: register enabled") << false << "W" << false << "3" << true << "W";
        // Type C sends no search, yet registration is enabled.
        QTest::newRow("assessment, cash kind: nothing searched") << false << "C" << false << "" << true << "C";
        // In cash mode the assessment's option is not read: type O sends kind 2 although the
        // in-patient option is checked.
        QTest::newRow("cash mode: the assessment is not consulted") << true << "O" << true << "2" << false << "O";
        QTest::newRow("cash mode, walk-in") << true << "W" << true << "3" << true << "W";
    }
    void walkInModes()
    {
        QFETCH(bool, cashMode);
        QFETCH(QString, patientType);
        QFETCH(bool, inPatientOption);
        QFETCH(QString, kind);
        QFETCH(bool, registerEnabled);
        QFETCH(QString, typeAfter);
        hemo().blnCash = cashMode;
        program::window<frmAssessment>(program()).optType[inPatientOption ? 0 : 1]->setChecked(true);
        program::state<SelectedPatient>(program()).PatientType = patientType;
        // The stored search name is sent trimmed but with its case kept: " o'b " goes out as
        // "o'b".
        program::state<program::CashSession>(program()).WalkInSearchName = QStringLiteral(" o'b ");
        // Cleared before the window is opened, since the search runs as it loads.
        f().server().clearCalls();
        frmCashWalkIn& w = program::window<frmCashWalkIn>(program());
        const auto sent = callsOf(QStringLiteral("CLINICAL_AREA..sp_Get_PTCashPatient"));
        if (kind.isEmpty())
            QVERIFY(sent.isEmpty());
        else
            QCOMPARE(sent, (QList<QVariantList>{{"o'b", kind}}));
        QCOMPARE(w.cmdRegister->isEnabled(), registerEnabled);
        QCOMPARE(program::state<SelectedPatient>(program()).PatientType, typeAfter);
    }

    void walkInSearchButtonTakesTheBoxText()
    {
        hemo().blnCash = true;
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("W");
        frmCashWalkIn& w = program::window<frmCashWalkIn>(program());
        w.txtCash->setText(QStringLiteral("MANA"));
        f().server().clearCalls();
        w.cmdSearch->click();
        // The box text goes with kind 3, taken from the walk-in type.
        QCOMPARE(callsOf(QStringLiteral("CLINICAL_AREA..sp_Get_PTCashPatient")), (QList<QVariantList>{{"MANA", "3"}}));
        // The found patient's hospital number appears in column 1.
        QCOMPARE(w.MSHFlexCash->TextMatrix(1, 1), QStringLiteral("004041"));
    }

    void roomClassRule_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");
        // A blank ID gives A without a lookup.
        QTest::newRow("empty ID") << "" << "000123" << true << "A";
        QTest::newRow("blanks only") << "   " << "000123" << true << "A";
        // An ID ending in B after trimming gives A without a lookup.
        QTest::newRow("ID ending in B after trimming") << "2401B  " << "000123" << true << "A";
        // A hospital number that is not numeric gives A without a lookup.
        QTest::newRow("non-numeric hospital number") << "240101" << "WALK-1" << true << "A";
        // Otherwise the lookup decides: found, its value C is returned.
        QTest::newRow("admission found") << "240101" << "000123" << true << "C";
        // Not found, the current value E is kept.
        QTest::newRow("admission not found keeps the value") << "240199" << "000123" << false << "E";
    }
    void roomClassRule()
    {
        QFETCH(QString, id);
        QFETCH(QString, hosp);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        QStringList asked;
        // The lookup records each key it is asked for and answers C or nothing.
        const QString got = WalkInRoomClass(id, hosp, QStringLiteral("E"), [&](const QString& key) -> std::optional<QString> {
            asked << key;
            return found ? std::optional<QString>(QStringLiteral("C")) : std::nullopt;
        });
        QCOMPARE(got, expected);
        // The lookup is made exactly when the result is not A.
        QCOMPARE(asked.isEmpty(), expected == QLatin1String("A"));
    }

    void cashBasisCheck_data()
    {
        QTest::addColumn<QVariant>("okeyDI");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        // Only an OkeyDI of 0 on an existing row refuses; 1, null and a missing row all let the
        // patient through.
        QTest::newRow("false refuses") << QVariant(0) << "240101" << true;
        QTest::newRow("true lets through") << QVariant(1) << "240101" << false;
        QTest::newRow("null lets through") << QVariant() << "240101" << false;
        QTest::newRow("no row lets through") << QVariant(0) << "240199" << false;
    }
    void cashBasisCheck()
    {
        QFETCH(QVariant, okeyDI);
        QFETCH(QString, id);
        QFETCH(bool, refused);
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbPatient2 set OkeyDI = ? where IdNum = '240101'"), {okeyDI});
        QCOMPARE(NotUnderCashBasis(f().db(), id), refused);
    }

    void walkInAssessmentHandOver_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("okey");
        QTest::addColumn<bool>("handed");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("senior");
        // An in-patient under cash basis: handed over with the chosen admission's room 301 and the
        // senior box checked.
        QTest::newRow("in-patient, senior, room of the chosen admission")
            << QStringList{"000123", "240101", "DELA CRUZ, MARIA SANTOS"} << true << true << "301" << true;
        // An in-patient not under cash basis is refused; the list stays open and the examinations
        // stay disabled.
        QTest::newRow("in-patient not under cash basis: refused, list stays")
            << QStringList{"000123", "240101", "DELA CRUZ, MARIA SANTOS"} << false << false << "" << false;
        // A walk-in ID is not checked, so it goes through although OkeyDI is 0; no room and not
        // senior.
        QTest::newRow("walk-in: no check, no room") << QStringList{"004041", "WI000001", "MANALANG, LORNA DAVID"} << false << true << ""
                                                    << false;
    }
    void walkInAssessmentHandOver()
    {
        QFETCH(QStringList, row);
        QFETCH(bool, okey);
        QFETCH(bool, handed);
        QFETCH(QString, room);
        QFETCH(bool, senior);
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbPatient2 set OkeyDI = ? where IdNum = '240101'"), {okey ? 1 : 0});
        // Assessment mode: the double-click hands the row to the assessment window.
        hemo().blnCash = false;
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("W");
        frmAssessment& a = program::window<frmAssessment>(program());
        a.optType[1]->setChecked(true);
        frmCashWalkIn& w = program::window<frmCashWalkIn>(program());
        setRow(w.MSHFlexCash, 1, row);
        if (!handed)
            f().box.expect(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."));
        w.MSHFlexCash_DblClick();
        // The selected ID is set whether or not the row is handed over.
        QCOMPARE(program::state<SelectedPatient>(program()).SelectedIdNum, row[1]);
        QCOMPARE(program::isLoaded<frmCashWalkIn>(program()), !handed);
        if (!handed) {
            QCOMPARE(f().box.shown.last().title, QStringLiteral("Message Alert"));
            // The examinations frame stays disabled when refused.
            QVERIFY(!a.fraExams->isEnabled());
            return;
        }
        QVERIFY(a.fraExams->isEnabled());
        QCOMPARE(a.txtSname->text(), row[2]);
        QCOMPARE(a.txtHospNum->text(), row[0]);
        QCOMPARE(a.txtIdnum->text(), row[1]);
        QCOMPARE(a.txtRoomid->text(), room);
        QCOMPARE(a.chkSenior->isChecked(), senior);
        QVERIFY(a.cmdSave->isEnabled());
    }

    void walkInCashModeFillsTheCashWindowAndEndsCashMode()
    {
        hemo().blnCash = true;
        hemo().strORRef = QStringLiteral("OR-100022");
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("W");
        // The cash list is opened so its closing can be checked.
        program::window<frmCashList>(program());
        frmCashWalkIn& w = program::window<frmCashWalkIn>(program());
        setRow(w.MSHFlexCash, 1, {"004041", "WI000001", "MANALANG, LORNA DAVID"});
        QString name;
        f().host.onceModal<frmCash>([&](frmCash* c) { name = c->txtName[0]->text() + QLatin1Char('/') + c->txtHospital[1]->text(); });
        w.MSHFlexCash_DblClick();
        // The cash window's last name box gets the part of the row's name before the comma, and
        // the ID box the walk-in ID.
        QCOMPARE(name, QStringLiteral("MANALANG/WI000001"));
        QVERIFY(!program::isLoaded<frmCashList>(program()));
        QVERIFY(!program::isLoaded<frmCashWalkIn>(program()));
        QVERIFY(!hemo().blnCash);
    }

    // ---- registration ------------------------------------------------------------------------

    void registrationRefusesMissingNames_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::newRow("no first name") << "REYES" << "";
        QTest::newRow("no last name") << "" << "ANA";
        // Names of blanks only count as missing.
        QTest::newRow("blanks only") << "   " << "  ";
    }
    void registrationRefusesMissingNames()
    {
        QFETCH(QString, last);
        QFETCH(QString, first);
        frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
        w.txtInfo[0]->setText(last);
        w.txtInfo[1]->setText(first);
        f().box.expect(QStringLiteral("Please enter the Patient`s lastname and firstname!"));
        w.cmdOption[0]->click();
        // Nothing is sent when refused.
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Message"));
        QVERIFY(callsOf(QStringLiteral("CLINICAL_AREA..sp_Add_PTCashPatient")).isEmpty());
    }

    void registrationAge_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<int>("yearsBack");
        QTest::addColumn<QString>("age");
        // The age is counted in whole years: 364 days back gives 0.
        QTest::newRow("364 days: 0") << 364 << 0 << "0";
        // 365 days back from 15 June 2026 is 15 June 2025, giving 1.
        QTest::newRow("365 days: 1") << 365 << 0 << "1";
        QTest::newRow("100 years: kept whole") << 0 << 100 << "100";
    }
    void registrationAge()
    {
        QFETCH(int, daysBack);
        QFETCH(int, yearsBack);
        QFETCH(QString, age);
        // The age is counted against the server date, fixed here.
        program::session(program()).ServerDateTime = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        const QDate birth = QDate(2026, 6, 15).addDays(-daysBack).addYears(-yearsBack);
        frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
        // The birth date box takes the date as MMddyyyy; Enter fills the age box.
        w.mskBirth->setText(birth.toString(QStringLiteral("MMddyyyy")));
        QTest::keyClick(w.mskBirth, Qt::Key_Return);
        QCOMPARE(w.txtInfo[3]->text(), age);
    }

    void registrationSendsTenValuesAndFindsThePatient()
    {
        program::session(program()).ServerDateTime = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        hemo().blnCash = true;
        frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
        // Names typed in lower case are sent upper-cased, the apostrophe kept.
        QTest::keyClicks(w.txtInfo[0], QStringLiteral("o'brien"));
        QTest::keyClicks(w.txtInfo[1], QStringLiteral("kevin"));
        w.txtInfo[2]->setText(QStringLiteral("DIAZ"));
        w.mskBirth->setText(QStringLiteral("03141961"));
        w.txtInfo[3]->setText(QStringLiteral("65"));
        w.txtInfo[4]->setText(QStringLiteral("7 ACACIA"));
        w.txtInfo[5]->setText(QStringLiteral("DAU"));
        // The town button's address lookup fills the box with town and province trimmed and joined
        // by a comma, and the save sends the code 2000.
        w.cmdTown->click();
        QCOMPARE(w.txtInfo[6]->text(), QStringLiteral("SAN FERNANDO, PAMPANGA"));
        w.txtInfo[7]->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtInfo[7], Qt::Key_Return);
        w.cmdCivil->click();
        // Enter in the civil status box searches for "2", and the button then searches with empty
        // text.
        QCOMPARE(m_codes->asked.mid(m_codes->asked.size() - 2), (QStringList{"13:2", "13:"}));
        // Index 1 is sent as sex "F".
        w.cboSex->setCurrentIndex(1);
        int found = 0;
        // Counts the rows of the walk-in list, shown after the save, whose name begins with the
        // new patient's.
        f().host.onceModal<frmCashWalkIn>([&](frmCashWalkIn* list) {
            for (int r = 1; r < list->MSHFlexCash->Rows(); ++r)
                found += list->MSHFlexCash->TextMatrix(r, 3).startsWith(QLatin1String("O'BRIEN, KEVIN")) ? 1 : 0;
        });
        w.cmdOption[0]->click();
        // The birth date is sent as the start of 14 March 1961, and the age as text.
        QCOMPARE(callsOf(QStringLiteral("CLINICAL_AREA..sp_Add_PTCashPatient")),
                 (QList<QVariantList>{{"O'BRIEN", "KEVIN", "DIAZ", "7 ACACIA", "DAU", "2000", QDate(1961, 3, 14).startOfDay(), "65", "F", "2"}}));
        QCOMPARE(program::state<SelectedPatient>(program()).PatientType, QStringLiteral("W"));
        // The walk-in list is searched by the new last name.
        QCOMPARE(program::state<program::CashSession>(program()).WalkInSearchName, QStringLiteral("O'BRIEN"));
        QCOMPARE(found, 1);
    }

    void registrationRefusesAnImpossibleBirthDate()
    {
        frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
        w.txtInfo[0]->setText(QStringLiteral("REYES"));
        w.txtInfo[1]->setText(QStringLiteral("ANA"));
        // 30 February 2020 does not exist.
        w.mskBirth->setText(QStringLiteral("02302020"));
        // One message of any text is expected, and nothing is sent.
        f().box.expectOneMessage();
        w.cmdOption[0]->click();
        QVERIFY(callsOf(QStringLiteral("CLINICAL_AREA..sp_Add_PTCashPatient")).isEmpty());
        QVERIFY(program::isLoaded<frmCashWalkInPatient>(program()));
    }

    // The age box shows every key typed: none is dropped and typing does not stop at two
    // characters, so that no key left out turns one age into another.
    void registrationAgeShowsEveryKey()
    {
        frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
        QTest::keyClicks(w.txtInfo[3], QStringLiteral("4a7"));
        QCOMPARE(w.txtInfo[3]->text(), QStringLiteral("4a7"));
        QTest::keyClicks(w.txtInfo[3], QStringLiteral("9"));
        QCOMPARE(w.txtInfo[3]->text(), QStringLiteral("4a79"));
        // Left empty for whatever runs next.
        w.txtInfo[3]->clear();
    }

    // An age typed key by key and the same age pasted end alike: shown as given, then read whole
    // by the number reader as the save begins, a whole number of two digits at most. Anything
    // else is refused in words that name the box, and nothing is saved.
    void registrationAgeTypedOrPasted_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("saved");
        // The message for text that is no number; the row's text goes inside the quotes.
        const QString notAnAge = QStringLiteral("Age: \"%1\" is not an age. Please type the number only.");
        // 123 has more than two digits and is refused.
        QTest::newRow("three digits") << "123" << "Age: the age 123 is too large; it can be at most 99." << "";
        // A decimal is refused even when it is close to 0.
        QTest::newRow("decimals") << "0.004" << "Age: the age 0.004 must be a whole number." << "";
        QTest::newRow("a point and a stroke") << "./" << notAnAge.arg("./") << "";
        QTest::newRow("below zero") << "-5" << "Age: the age -5 is below zero; type a number of 0 or more." << "";
        QTest::newRow("an exponent") << "1e5" << notAnAge.arg("1e5") << "";
        QTest::newRow("a name") << "O'" << notAnAge.arg("O'") << "";
        QTest::newRow("a fraction") << "1/2" << notAnAge.arg("1/2") << "";
        // A blank between the digits is no thousands separator: "4 5" is not 45.
        QTest::newRow("a blank between the digits") << "4 5" << notAnAge.arg("4 5") << "";
        QTest::newRow("two digits") << "42" << "" << "42";
        // A leading zero is dropped: "07" is saved as "7".
        QTest::newRow("a leading zero") << "07" << "" << "7";
    }
    void registrationAgeTypedOrPasted()
    {
        QFETCH(QString, given);
        QFETCH(QString, message);
        QFETCH(QString, saved);
        // Each row runs twice, typed and then pasted, and must end the same way.
        for (const bool paste : {false, true}) {
            frmCashWalkInPatient& w = program::window<frmCashWalkInPatient>(program());
            w.txtInfo[0]->setText(QStringLiteral("REYES"));
            w.txtInfo[1]->setText(QStringLiteral("ANA"));
            if (paste) {
                QApplication::clipboard()->setText(given);
                // paste() takes the clipboard text as a user's paste would.
                w.txtInfo[3]->paste();
            } else {
                QTest::keyClicks(w.txtInfo[3], given);
            }
            // Lets queued events run before the box is compared.
            QCoreApplication::processEvents();
            QCOMPARE(w.txtInfo[3]->text(), given);
            if (!message.isEmpty())
                f().box.expect(message);
            else
                f().host.onceModal<frmCashWalkIn>([](frmCashWalkIn*) {});
            w.cmdOption[0]->click();
            const QList<QVariantList> calls = callsOf(QStringLiteral("CLINICAL_AREA..sp_Add_PTCashPatient"));
            // The only message shown is the expected one, or none at all.
            QCOMPARE(f().box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            if (message.isEmpty()) {
                QCOMPARE(calls.size(), 1);
                // The age is the eighth value and goes as text.
                QCOMPARE(calls[0].value(7), QVariant(saved));
            } else {
                QVERIFY(calls.isEmpty());
                QVERIFY(program::isLoaded<frmCashWalkInPatient>(program()));
                QCOMPARE(w.txtInfo[3]->text(), given);   // kept for the user to mend
                w.txtInfo[3]->clear();
                // Unloaded so the paste pass opens a fresh window.
                program::unload<frmCashWalkInPatient>(program());
            }
            // Checks this pass's expectations and clears the messages and calls, so the second
            // pass is judged on its own.
            f().box.verify();
            f().box.clear();
            f().server().clearCalls();
        }
    }
};

QTEST_MAIN(TestCashPatients)
#include "tst_cashpatients.moc"
