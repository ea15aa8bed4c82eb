// Walk-in patient entry and update, with the code-search component's address look-up.
#include "patients/frmWalkIn.h"
#include "patients/frmWalkInUpdate.h"
#include "platform/components/AddressList.h"
#include "platform/text/Dates.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace testing;

namespace {

// Tests the walk-in patient entry window and the walk-in update window against a fixture database.
// They check both the stored-procedure calls the windows make and the rows those calls leave
// behind. WalkInStarted seeds zip codes and master records, starts the program as a nurse and
// clears the call log, so each test sees only its own calls. Its helpers run a script inside the
// modal entry window, show the update window, or search for and open a record there. chooseZip
// queues an answer for the next address list so the zip-code look-up can be driven. Each test
// builds its own WalkInStarted, so no state carries over between tests or data rows.
struct WalkInStarted {
    // Holds the database, the embedded server's call log, the message-box recorder, the modal host
    // and the program that every helper below works through.
    Fixture f;
    WalkInStarted()
    {
        // The three zip codes fill the address list; addressLookUp expects four grid rows, which
        // are the header plus these three.
        for (const QStringList& z : {QStringList{"2000", "SAN FERNANDO", "PAMPANGA"}, QStringList{"2300", "TARLAC CITY", "TARLAC"},
                                     QStringList{"2009", "ANGELES CITY", "PAMPANGA"}})
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values (?, ?, ?)"), {z[0], z[1], z[2]});
        // Fields go as hospital number, the three names, sex, birth date, civil status, patient
        // type and zip code, as the update tests read them back. This walk-in has no sex, an empty
        // civil status, no birth date, and one of the seeded zip codes, so its town line fills in
        // when it is opened.
        addMaster(f.db(), {"004041", "MANALANG", "LORNA", "DAVID", QString(), QVariant(), QString(), "W", "2000"});
        // A walk-in with sex, birth date and civil status all set; code 3 shows as WIDOW/ER in the
        // update window.
        addMaster(f.db(), {"004243", "MANALO", "RENATO", "SALAS", "M", "1983-02-02 00:00:00.000", "3", "W"});
        addMaster(f.db(), {"004445", "MANAOIS", "JOEL", "CRUZ", "M", QVariant(), "9", "W"});   // a code the list lacks
        // Its last name also starts with MAN, but it is not given type W, so the search for "MAN"
        // lists only the three walk-ins.
        addMaster(f.db(), {"000123", "MANABAT", "MARIA", "SANTOS"});   // not a walk-in
        f.startAsNurse();
        // Clearing after start-up leaves in the log only the calls the test itself causes; counts
        // such as the two list calls in updateSavesAndSearchesAgain depend on this.
        f.server().clearCalls();
    }
    // Filters the server's recorded calls by procedure name and keeps their order, so last() is
    // the most recent call of that name.
    QList<hospitaldb::EmbeddedServer::Call> calls(const QString& name)
    {
        QList<hospitaldb::EmbeddedServer::Call> out;
        for (const auto& c : f.server().calls())
            if (c.name == name)
                out << c;
        return out;
    }
    // Plays the user in the entry window.
    void enter(std::function<void(patients::frmWalkIn*)> script)
    {
        // Registers the script for the next frmWalkIn shown modally, then shows that window. The
        // script runs while the window is open, and the caller's checks after enter run once the
        // script has saved or closed it.
        f.host.onceModal<patients::frmWalkIn>([script](patients::frmWalkIn* w) { script(w); });
        program::host(*f.program).showModal(&program::window<patients::frmWalkIn>(*f.program));
    }
    patients::frmWalkInUpdate& update()
    {
        // The update window is not run modally; it is shown and handed back so tests can drive its
        // controls directly.
        auto& w = program::window<patients::frmWalkInUpdate>(*f.program);
        w.show();
        return w;
    }
    // Searches the update window for a last name and opens the first row.
    patients::frmWalkInUpdate& open(const QString& last)
    {
        patients::frmWalkInUpdate& w = update();
        // Page 0 is the search page; switching to it first lets open be called again after a save
        // or an edit has moved the pages.
        w.ssWalkIn->setCurrentIndex(0);
        w.txtSearch->setText(last);
        // Return in the search box runs the list procedure, and Edit then opens the grid's current
        // row, which is the first match.
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.cmdEdit->click();
        return w;
    }
};

// Queues an answer for the next address list: it selects the grid row whose column 1 holds the zip
// code, scanning from row 1 below the header, then presses Return to pick that row. If no row
// matches, Return acts on whichever row is current.
void chooseZip(Fixture& f, const QString& zip)
{
    f.host.onceModal<components::frmAddressList>([zip](components::frmAddressList* list) {
        for (int r = 1; r < list->grdList->Rows(); ++r)
            if (list->grdList->TextMatrix(r, 1) == zip)
                list->grdList->setRow(r);
        QTest::keyClick(list->grdList, Qt::Key_Return);
    });
}

} // namespace

class TestWalkIn : public QObject {
    Q_OBJECT
private slots:
    // Saving with no last name shows one message and writes nothing; once a name is typed, the
    // same Save adds the walk-in and closes the window.
    void savingAtOnceAsksForTheLastName()
    {
        WalkInStarted s;
        s.f.box.expect(QStringLiteral("Please enter the patient's last name."));
        s.enter([&s](patients::frmWalkIn* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Walk-in Patient Entry"));
            w->cmdSave->click();
            // Nothing is written without a last name; the window stays open on the box.
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Please enter the patient's last name."));
            QVERIFY(s.calls(QStringLiteral("PATIENT_DATA..spAddCashPatient")).isEmpty());
            // Focus goes back to the last-name box so the user can type the missing name straight
            // away.
            QCOMPARE(w->focusWidget(), w->txtSname);
            QTest::keyClicks(w->txtSname, QStringLiteral("cruz"));
            w->cmdSave->click();
        });
        const auto added = s.calls(QStringLiteral("PATIENT_DATA..spAddCashPatient"));
        QCOMPARE(added.size(), 1);
        // The name is sent upper-cased. With nothing chosen, civil status goes as "1", sex as "M"
        // and the birth date as null; the remaining text fields go empty.
        QCOMPARE(added[0].args, (QVariantList{"CRUZ", "", "", "1", "M", QVariant(), "", "", "", ""}));
        QVERIFY(!program::isLoaded<patients::frmWalkIn>(*s.f.program));
        // Only the refusal message was shown; the successful save adds none.
        QCOMPARE(s.f.box.shown.size(), 1);
        // A new walk-in on the patient's own account.
        const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select O.IdNum, O.HospNum, O.AccountNum, O.PatientType, M.PatientType as MasterKind from PATIENT_DATA..tbOutPatient O"
            " join PATIENT_DATA..tbMaster M on M.HospNum = O.HospNum"));
        QCOMPARE(rs.recordCount(), 1);
        // The outpatient row is charged to the patient's own hospital number, and both it and the
        // master row carry type W.
        QCOMPARE(rs.text("AccountNum"), rs.text("HospNum"));
        QCOMPARE(rs.text("PatientType"), QStringLiteral("W"));
        QCOMPARE(rs.text("MasterKind"), QStringLiteral("W"));
        // Walk-in visit numbers start with the WI prefix.
        QVERIFY(rs.text("IdNum").startsWith(QStringLiteral("WI")));
    }

    // Each row types a last name and a birth date, presses Save, and checks the message and which
    // box then has focus. Blanks alone count as no last name, and a birth date must be a real
    // calendar date that is not after today.
    void entryRefusals_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blanks for a name") << "   " << "" << "Please enter the patient's last name." << "txtSname";
        QTest::newRow("30 February") << "CRUZ" << "02/30/2020" << "Birth Date \"02/30/2020\" is not a valid date." << "txtBirth";
        QTest::newRow("month 13, two-digit year") << "CRUZ" << "13/45/99" << "Birth Date \"13/45/99\" is not a valid date." << "txtBirth";
        // The message quotes the typed text upper-cased, so "abc" comes back as "ABC".
        QTest::newRow("words") << "CRUZ" << "abc" << "Birth Date \"ABC\" is not a valid date." << "txtBirth";
        // Built when the test runs, so this row always holds a date one day in the future.
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
        QTest::newRow("after today") << "CRUZ" << tomorrow << QStringLiteral("Birth Date \"%1\" is not a valid date.").arg(tomorrow)
                                     << "txtBirth";
    }
    void entryRefusals()
    {
        QFETCH(QString, last);
        QFETCH(QString, birth);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        WalkInStarted s;
        s.f.box.expect(message);
        s.enter([&](patients::frmWalkIn* w) {
            QTest::keyClicks(w->txtSname, last);
            QTest::keyClicks(w->txtBirth, birth);
            w->cmdSave->click();
            QCOMPARE(s.f.box.lastText(), message);
            QCOMPARE(s.f.box.shown.last().icon, ui::Icon::Exclamation);
            QCOMPARE(w->focusWidget()->objectName(), focus);
            // The window stays open after a refusal; Close ends the modal run so that enter
            // returns.
            QVERIFY(w->isVisible());
            w->cmdClose->click();
        });
        QVERIFY(s.calls(QStringLiteral("PATIENT_DATA..spAddCashPatient")).isEmpty());
        // A refusal leaves no trace: there is no add call and no outpatient row.
        QCOMPARE(s.f.db().openRecordset(QStringLiteral("select count(*) from PATIENT_DATA..tbOutPatient")).value(0).toInt(), 0);
    }

    // Each row gives the typed birth date and the sex and civil-status option indexes, together
    // with the date expected in the call and the text expected in the table.
    void typedEntry_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("civil");
        QTest::addColumn<QDate>("sentBirth");
        QTest::addColumn<QString>("storedBirth");
        // The date goes as a date-time (the day at midnight), however it was typed; none goes as null.
        QTest::newRow("mm/dd/yyyy") << "03/14/1961" << 1 << 2 << QDate(1961, 3, 14) << "1961-03-14 00:00:00.000";
        QTest::newRow("m/d/yyyy") << "3/4/1961" << 0 << 0 << QDate(1961, 3, 4) << "1961-03-04 00:00:00.000";
        QTest::newRow("iso") << "1961-03-14" << 1 << 5 << QDate(1961, 3, 14) << "1961-03-14 00:00:00.000";
        // A two-digit year is placed in a century: here 61 reads as 1961, and in the next row 05
        // reads as 2005. Single-digit parts and dashes are accepted too.
        QTest::newRow("two-digit year 61") << "03/14/61" << 0 << 3 << QDate(1961, 3, 14) << "1961-03-14 00:00:00.000";
        QTest::newRow("two-digit year 05") << "1-2-05" << 1 << 0 << QDate(2005, 1, 2) << "2005-01-02 00:00:00.000";
        // An empty box sends null and stores an empty text.
        QTest::newRow("no birth date") << "" << 0 << 4 << QDate() << "";
    }
    void typedEntry()
    {
        QFETCH(QString, birth);
        QFETCH(int, sex);
        QFETCH(int, civil);
        QFETCH(QDate, sentBirth);
        QFETCH(QString, storedBirth);
        WalkInStarted s;
        s.enter([&](patients::frmWalkIn* w) {
            QTest::keyClicks(w->txtSname, QStringLiteral("o'neil"));
            QTest::keyClicks(w->txtFname, QStringLiteral("bridget 2nd"));
            QTest::keyClicks(w->txtBirth, birth);
            // The age box takes letters as typed; they reach the procedure upper-cased as "6X".
            QTest::keyClicks(w->txtAge, QStringLiteral("6x"));
            QTest::keyClicks(w->txtHouse, QStringLiteral("40 tulip st."));
            // Sex option index 0 sends "M" and index 1 sends "F", as the expected arguments below
            // show.
            w->optSex[sex]->setChecked(true);
            w->optCivil[civil]->setChecked(true);
            QTest::keyClicks(w->txtZipCode, QStringLiteral("99"));   // read-only: the look-up fills it
            // setText gets past the read-only box. Return then runs the look-up, which fills the
            // town box from the seeded zip code in the form "TOWN, PROVINCE".
            w->txtZipCode->setText(QStringLiteral("2300"));
            QTest::keyClick(w->txtZipCode, Qt::Key_Return);
            QCOMPARE(w->txtTown->text(), QStringLiteral("TARLAC CITY, TARLAC"));
            w->cmdSave->click();
        });
        const auto added = s.calls(QStringLiteral("PATIENT_DATA..spAddCashPatient"));
        QCOMPARE(added.size(), 1);
        // Every text is upper-cased, civil status goes as its option index written as text, and
        // the birth date goes as that day at midnight.
        QCOMPARE(added[0].args, (QVariantList{"O'NEIL", "BRIDGET 2ND", "", QString::number(civil), sex == 0 ? "M" : "F",
                                              sentBirth.isValid() ? QVariant(sentBirth.startOfDay()) : QVariant(),
                                              "6X", "40 TULIP ST.", "", "2300"}));
        const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select * from PATIENT_DATA..tbMaster where LastName = ?"), {QStringLiteral("O'NEIL")});
        QCOMPARE(rs.recordCount(), 1);
        // The stored date reads back as date-time text with milliseconds.
        QCOMPARE(rs.text("BirthDate"), storedBirth);
        QCOMPARE(rs.text("CivilStatus"), QString::number(civil));
        QCOMPARE(rs.text("ZipCode"), QStringLiteral("2300"));
    }

    void enterFollowsTheTabOrder()
    {
        WalkInStarted s;
        s.enter([](patients::frmWalkIn* w) {
            w->optSex[1]->setChecked(true);
            // With sex option 1 checked, Return from the middle name lands on that option rather
            // than on option 0.
            QTest::keyClick(w->txtMname, Qt::Key_Return);
            QCOMPARE(w->focusWidget(), w->optSex[1]);
            QTest::keyClick(w->txtAge, Qt::Key_Return);
            QCOMPARE(w->focusWidget(), w->optCivil[1]);
            QTest::keyClick(w->txtSname, Qt::Key_Return);
            QCOMPARE(w->focusWidget(), w->txtFname);
            QCOMPARE(w->txtSname->text(), QString());   // Enter is not typed
            w->cmdClose->click();
        });
        // Closing without saving writes nothing.
        QVERIFY(s.calls(QStringLiteral("PATIENT_DATA..spAddCashPatient")).isEmpty());
    }

    void addressLookUp()
    {
        WalkInStarted s;
        s.enter([&s](patients::frmWalkIn* w) {
            // The "..." button and Enter in the empty box open the list with an empty text.
            chooseZip(s.f, QStringLiteral("2009"));
            // The queued chooseZip answer picks 2009. The zip box gets the code, and the town box
            // gets the town and province joined by a comma.
            w->cmdAddress->click();
            QCOMPARE(w->txtZipCode->text(), QStringLiteral("2009"));
            QCOMPARE(w->txtTown->text(), QStringLiteral("ANGELES CITY, PAMPANGA"));
            // The second opening checks that the list starts with an empty search text and shows
            // the header plus all three seeded codes; Escape then dismisses it.
            s.f.host.onceModal<components::frmAddressList>([](components::frmAddressList* list) {
                QCOMPARE(list->txtSearch->text(), QString());
                QCOMPARE(list->grdList->Rows(), 4);
                QTest::keyClick(list, Qt::Key_Escape);
            });
            w->txtZipCode->clear();
            // Return in the emptied box opens the list, just as the button did.
            QTest::keyClick(w->txtZipCode, Qt::Key_Return);
            // Nothing found: the town and the zip code stay as they were.
            QCOMPARE(w->txtTown->text(), QStringLiteral("ANGELES CITY, PAMPANGA"));
            QCOMPARE(w->txtZipCode->text(), QString());
            w->cmdClose->click();
        });
        // Both openings, by the button and by Return, went through the modal host as address
        // lists.
        QCOMPARE(s.f.host.modalShown.count(QStringLiteral("frmAddressList")), 2);
    }

    void updateSearchesAndOpensARow()
    {
        WalkInStarted s;
        patients::frmWalkInUpdate& w = s.update();
        QCOMPARE(w.windowTitle(), QStringLiteral("Update Walk-In File"));
        QVERIFY(w.cmdEdit->isEnabled());
        // Before any search, Edit is already enabled, the search-by list is disabled and the birth
        // date picker holds no date.
        QVERIFY(!w.cmbSearchBy->isEnabled());
        QVERIFY(!w.dtpBirthDate->hasDate());
        QTest::keyClicks(w.txtSearch, QStringLiteral("man"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        // The list procedure receives the search-by choice as the text "0" and the typed text
        // upper-cased.
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn")).last().args, (QVariantList{"0", "MAN"}));
        QVERIFY(w.cmdEdit->isEnabled());
        // The grid holds the header plus the three walk-in matches; the seeded patient that is not
        // a walk-in stays out of the list.
        QCOMPARE(w.grdTable->Rows(), 4);
        QCOMPARE(w.grdTable->TextMatrix(0, 1), QStringLiteral("Hospital #"));
        QCOMPARE(w.grdTable->TextMatrix(2, 2), QStringLiteral("MANALO"));
        // Open the second row with Enter in the grid.
        w.grdTable->setRow(2);
        QTest::keyClick(w.grdTable, Qt::Key_Return);
        // Page 1 is the edit page; the opened record's sex, civil status code 3 and birth date
        // appear in its controls.
        QCOMPARE(w.ssWalkIn->currentIndex(), 1);
        QCOMPARE(w.txtHospNum->text(), QStringLiteral("004243"));
        QCOMPARE(w.cmbSex->currentText(), QStringLiteral("MALE"));
        QCOMPARE(w.cmbCivil->currentText(), QStringLiteral("WIDOW/ER"));
        QCOMPARE(w.dtpBirthDate->value(), QDate(1983, 2, 2));
        // This record has no zip code, so its town line stays empty.
        QCOMPARE(w.txtAddress3->text(), QString());

        // A search without rows disables Edit; a double-click then does nothing.
        w.ssWalkIn->setCurrentIndex(0);
        w.txtSearch->setText(QStringLiteral("ZZZ"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        // A search that finds nothing leaves only the header row and disables Edit.
        QVERIFY(!w.cmdEdit->isEnabled());
        QCOMPARE(w.grdTable->Rows(), 1);
        // Neither a double-click nor Return on a grid holding only the header leaves the search
        // page.
        QTest::mouseDClick(w.grdTable->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(w.grdTable, Qt::Key_Return);
        QCOMPARE(w.ssWalkIn->currentIndex(), 0);
    }

    void updateSavesAndSearchesAgain()
    {
        WalkInStarted s;
        patients::frmWalkInUpdate& w = s.update();
        w.txtSearch->setText(QStringLiteral("MANALANG"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.cmdEdit->click();
        // Null sex shows FEMALE, empty civil status the blank item, no birth date none.
        QCOMPARE(w.cmbSex->currentText(), QStringLiteral("FEMALE"));
        QCOMPARE(w.cmbCivil->currentIndex(), 6);
        QVERIFY(!w.dtpBirthDate->hasDate());
        QCOMPARE(w.txtAddress3->text(), QStringLiteral("SAN FERNANDO, PAMPANGA"));
        QTest::keyClicks(w.txtAddress1, QStringLiteral("19 camia st."));
        w.txtZipCode->setText(QStringLiteral("2300"));
        QTest::keyClick(w.txtZipCode, Qt::Key_Return);
        // Return in the zip box redoes the look-up and replaces the town line.
        QCOMPARE(w.txtAddress3->text(), QStringLiteral("TARLAC CITY, TARLAC"));
        s.f.box.expect(QStringLiteral("Patient's information has been updated."));
        w.cmdSave->click();
        // The arguments are the hospital number, the three names, the birth date (null here), age,
        // sex, civil status, house and street, barangay and zip code. The null sex is sent as "F"
        // and the empty civil status as "6".
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")).last().args,
                 (QVariantList{"004041", "MANALANG", "LORNA", "DAVID", QVariant(), "", "F", "6", "19 CAMIA ST.", "", "2300"}));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Patient's information has been updated."));
        QCOMPARE(s.f.box.shown.last().icon, ui::Icon::Information);
        // After a save the window returns to the search page and clears the edit boxes.
        QCOMPARE(w.ssWalkIn->currentIndex(), 0);
        QCOMPARE(w.txtHospNum->text(), QString());
        QCOMPARE(w.txtAddress3->text(), QString());
        QCOMPARE(w.cmbSex->currentText(), QStringLiteral("FEMALE"));   // the lists keep their choice
        // There are two list calls: the original search and the one repeated after the save.
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn")).size(), 2);
        const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select HouseStreet, ZipCode, CivilStatus, Sex from PATIENT_DATA..tbMaster where HospNum = '004041'"));
        QCOMPARE(rs.text("HouseStreet"), QStringLiteral("19 CAMIA ST."));
        QCOMPARE(rs.text("ZipCode"), QStringLiteral("2300"));
        QCOMPARE(rs.text("CivilStatus"), QStringLiteral("6"));

        // A birth date goes as a date-time, and the edit page shows it again as it was chosen.
        w.txtSearch->setText(QStringLiteral("MANALANG"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.cmdEdit->click();
        w.dtpBirthDate->setValue(QDate(1978, 5, 21));
        s.f.box.expect(QStringLiteral("Patient's information has been updated."));
        w.cmdSave->click();
        // Argument 4 carries the chosen date as midnight of that day.
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")).last().args.value(4), QVariant(QDate(1978, 5, 21).startOfDay()));
    }

    void activationFocusesTheSearchBox()
    {
        WalkInStarted s;
        patients::frmWalkInUpdate& w = s.update();
        // Activation depends on the window system, so the test waits for it instead of assuming it
        // has happened.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Switches to a throwaway window and back, so the update window is activated afresh each
        // time this is called.
        auto reactivate = [&w] {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.close();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        };
        w.cmdClose->setFocus();
        reactivate();
        // On the search page, activation moves focus to the search box and away from the Close
        // button that held it.
        QCOMPARE(QApplication::focusWidget(), w.txtSearch);
        // On the edit page (after a message or the address list) the focus stays where it was:
        // the search box is out of sight there.
        w.txtSearch->setText(QStringLiteral("MANALANG"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.cmdEdit->click();
        w.cmdSave->setFocus();
        reactivate();
        QCOMPARE(QApplication::focusWidget(), w.cmdSave);
    }

    void ageFromTheBirthDate_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("age");
        const QDate today = QDate::currentDate();
        // The age is the number of birthdays passed.
        QTest::newRow("26th birthday tomorrow") << today.addYears(-26).addDays(1) << "" << "The patient's age will be updated to 25." << "25";
        QTest::newRow("26th birthday today") << today.addYears(-26) << "25" << "The patient's age will be updated to 26." << "26";
        // The age works out to 0; with an empty box, no message appears and the box stays empty.
        QTest::newRow("first birthday tomorrow, empty box") << today.addYears(-1).addDays(1) << "" << "" << "";
        // When the box already holds the right age, nothing is shown and the text stays as typed.
        QTest::newRow("already right") << today.addYears(-40) << "40" << "" << "40";
        // Text that is not a number is replaced; one day past the 40th birthday still gives 40.
        QTest::newRow("not a number") << today.addYears(-40).addDays(-1) << "abc" << "The patient's age will be updated to 40." << "40";
    }
    void ageFromTheBirthDate()
    {
        QFETCH(QDate, birth);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, age);
        WalkInStarted s;
        patients::frmWalkInUpdate& w = s.update();
        w.txtAge->setText(typed);
        w.dtpBirthDate->setValue(birth);
        if (!message.isEmpty())
            s.f.box.expect(message);
        // The handler is called directly rather than by moving the focus, so the result does not
        // depend on window activation.
        w.dtpBirthDate_LostFocus();
        // lastText is empty when no message was shown, which is how the rows with an empty message
        // check that none appeared.
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(w.txtAge->text(), age);
    }

    void updateRefusals_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("updates");   // update calls made, the refused Save's included
        const QString noPatient = QStringLiteral("No patient is open. Search for the patient and choose Edit first.");
        // The edit page is shown without any record having been chosen.
        QTest::newRow("edit page shown first") << 0 << noPatient << 0;
        // A save clears the edit page, so showing it again means no patient is open; the one
        // update call counted is that earlier save.
        QTest::newRow("again after a save") << 1 << noPatient << 1;
        QTest::newRow("last name cleared") << 2 << "Please enter the patient's last name." << 0;
        QTest::newRow("30 February typed") << 3 << "Birth Date \"02/30/2020\" is not a valid date." << 0;
        // The record is deleted after it is opened. Save still makes the update call, and the
        // failure is reported with the hospital number.
        QTest::newRow("record gone") << 4 << "The patient's information was not saved: no patient has the hospital number 004041." << 1;
    }
    void updateRefusals()
    {
        QFETCH(int, scenario);
        QFETCH(QString, message);
        QFETCH(int, updates);
        WalkInStarted s;
        patients::frmWalkInUpdate* w = &s.update();
        // Each case leaves the window in a state that Save must refuse; case 0 uses the window as
        // update() returned it.
        switch (scenario) {
        case 0:
            w->ssWalkIn->setCurrentIndex(1);
            break;
        case 1:
            w = &s.open(QStringLiteral("MANALANG"));
            s.f.box.expect(QStringLiteral("Patient's information has been updated."));
            w->cmdSave->click();
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Patient's information has been updated."));
            w->ssWalkIn->setCurrentIndex(1);
            break;
        case 2:
            w = &s.open(QStringLiteral("MANALANG"));
            w->txtLastName->setText(QStringLiteral("  "));
            break;
        case 3:
            w = &s.open(QStringLiteral("MANALANG"));
            w->dtpBirthDate->setText(QStringLiteral("02/30/2020"));
            break;
        case 4:
            w = &s.open(QStringLiteral("MANALANG"));
            s.f.db().execute(QStringLiteral("delete from PATIENT_DATA..tbMaster where HospNum = '004041'"));
            break;
        }
        // Read before Save, so the checks below can show that the refusal kept the edit page
        // unchanged.
        const QString hospNum = w->txtHospNum->text();
        const QString last = w->txtLastName->text();
        s.f.box.expect(message);
        w->cmdSave->click();
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(s.f.box.shown.last().icon, ui::Icon::Exclamation);
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")).size(), updates);
        // The edit page keeps what the user typed.
        QCOMPARE(w->ssWalkIn->currentIndex(), 1);
        QCOMPARE(w->txtHospNum->text(), hospNum);
        QCOMPARE(w->txtLastName->text(), last);
    }

    // The boxes filled from the record show their text from the first character, however long
    // the name or the address.
    void openedRecordShowsFromTheStart_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* name : {"txtLastName", "txtFirstName", "txtMiddleName", "txtAge", "txtAddress1", "txtAddress2",
                                 "txtAddress3", "txtZipCode", "txtHospNum"})
            QTest::newRow(name) << name;
    }
    void openedRecordShowsFromTheStart()
    {
        QFETCH(QString, box);
        WalkInStarted s;
        const QString longName = QStringLiteral("MANALANG-DE LOS SANTOS Y GUTIERREZ DEL ROSARIO");
        // Makes the stored names and address long enough to overflow their boxes. Cursor position
        // 0 then shows that each box displays its text from the start and not scrolled to the end.
        s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set LastName = ?, FirstName = ?, MiddleName = ?,"
                                        " HouseStreet = ?, Barangay = ?, Age = ? where HospNum = '004041'"),
                         {longName, QStringLiteral("MARIA LORNA CONCEPCION"), QStringLiteral("DAVID"),
                          QStringLiteral("BLOCK 12 LOT 34 PHASE 5 SAMPAGUITA STREET CORNER DAMA DE NOCHE"),
                          QStringLiteral("SAN AGUSTIN NORTE POBLACION"), QStringLiteral("45")});
        patients::frmWalkInUpdate& w = s.open(QStringLiteral("MANALANG"));
        auto* shown = w.findChild<QLineEdit*>(box);
        QVERIFY(shown);
        QVERIFY(!shown->text().isEmpty());
        QCOMPARE(shown->cursorPosition(), 0);
        // Typing after the load still goes where the user puts the cursor.
        if (!shown->isReadOnly()) {
            shown->end(false);
            QTest::keyClicks(shown, QStringLiteral("X"));
            QVERIFY(shown->text().endsWith(u'X'));
        }
    }

    void civilStatusKeptUnlessChosen_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("choose");   // -1: leave the list as loaded
        QTest::addColumn<int>("shown");    // the item the loaded code shows
        QTest::addColumn<QString>("sent");
        // Stored code 9 matches no item, so the list shows nothing selected (-1), and Save sends
        // the stored code unchanged.
        QTest::newRow("stored code the list lacks") << "MANAOIS" << -1 << -1 << "9";
        // A choice made by the user wins over the stored code: item 1 is sent as "1".
        QTest::newRow("chosen over it") << "MANAOIS" << 1 << -1 << "1";
        QTest::newRow("widow/er kept") << "MANALO" << -1 << 3 << "3";
        // The empty stored code shows blank item 6 and is saved as "6".
        QTest::newRow("empty code, blank item") << "MANALANG" << -1 << 6 << "6";
    }
    void civilStatusKeptUnlessChosen()
    {
        QFETCH(QString, last);
        QFETCH(int, choose);
        QFETCH(int, shown);
        QFETCH(QString, sent);
        WalkInStarted s;
        s.f.box.expect(QStringLiteral("Patient's information has been updated."));
        patients::frmWalkInUpdate& w = s.open(last);
        QCOMPARE(w.cmbCivil->currentIndex(), shown);
        if (choose >= 0)
            w.cmbCivil->setCurrentIndex(choose);
        const QString hospNum = w.txtHospNum->text();
        w.cmdSave->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Patient's information has been updated."));
        // Argument 7 is the civil status, and the table must hold the same code after the save.
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")).last().args.value(7).toString(), sent);
        QCOMPARE(s.f.db().openRecordset(QStringLiteral("select CivilStatus from PATIENT_DATA..tbMaster where HospNum = ?"), {hospNum})
                     .text(QStringLiteral("CivilStatus")),
                 sent);
    }

    void birthDatePickerTakesTypingAndOpensAtToday()
    {
        WalkInStarted s;
        patients::frmWalkInUpdate& w = s.open(QStringLiteral("MANALANG"));
        QVERIFY(!w.dtpBirthDate->hasDate());
        // The empty picker's calendar opens at today's month.
        const QDate today = QDate::currentDate();
        w.dtpBirthDate->showCalendar();
        QCOMPARE(w.dtpBirthDate->calendar()->yearShown(), today.year());
        QCOMPARE(w.dtpBirthDate->calendar()->monthShown(), today.month());
        w.dtpBirthDate->calendar()->hide();
        // Opening and hiding the calendar must not set a date.
        QVERIFY(!w.dtpBirthDate->hasDate());
        // A typed two-digit year reads as 1930-2029; leaving the box shows the date in full and the age.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The expected age comes from the same date helper with today's date, so the test holds on
        // any day it runs.
        const int age = text::ageInYears(QDate(1961, 3, 14), today);
        s.f.box.expect(QStringLiteral("The patient's age will be updated to %1.").arg(age));
        w.dtpBirthDate->setFocus();
        QTest::keyClicks(w.dtpBirthDate, QStringLiteral("03/14/61"));
        w.txtAge->setFocus();
        // Leaving the box rewrites the typed two-digit year in full.
        QCOMPARE(w.dtpBirthDate->text(), QStringLiteral("03/14/1961"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("The patient's age will be updated to %1.").arg(age));
        QCOMPARE(w.txtAge->text(), QString::number(age));
        // With a date, the calendar opens at it; a day chosen there becomes the date.
        w.dtpBirthDate->showCalendar();
        QCOMPARE(w.dtpBirthDate->calendar()->yearShown(), 1961);
        QCOMPARE(w.dtpBirthDate->calendar()->monthShown(), 3);
        // Emitting clicked stands in for a click on a day: the calendar closes and the picker
        // takes that date.
        emit w.dtpBirthDate->calendar()->clicked(QDate(1961, 3, 15));
        QVERIFY(!w.dtpBirthDate->calendar()->isVisible());
        QCOMPARE(w.dtpBirthDate->value(), QDate(1961, 3, 15));
        s.f.box.expect(QStringLiteral("Patient's information has been updated."));
        w.cmdSave->click();
        QCOMPARE(s.calls(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")).last().args.value(4), QVariant(QDate(1961, 3, 15).startOfDay()));
    }

    void typedBoxesHoldTheirColumnsLength_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        // The entry window keeps its own shorter limits; the update window those of tbMaster.
        for (const char* name : {"txtSname", "txtFname", "txtMname", "txtHouse", "txtBarangay"})
            QTest::newRow(name) << "frmWalkIn" << name << 30;
        QTest::newRow("txtAge") << "frmWalkIn" << "txtAge" << 3;
        for (const char* name : {"txtLastName", "txtFirstName", "txtMiddleName"})
            QTest::newRow(name) << "frmWalkInUpdate" << name << 50;
        QTest::newRow("txtAddress1") << "frmWalkInUpdate" << "txtAddress1" << 100;
        QTest::newRow("txtAddress2") << "frmWalkInUpdate" << "txtAddress2" << 100;
        QTest::newRow("update txtAge") << "frmWalkInUpdate" << "txtAge" << 10;
        QTest::newRow("txtZipCode") << "frmWalkInUpdate" << "txtZipCode" << 10;
    }
    void typedBoxesHoldTheirColumnsLength()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, length);
        WalkInStarted s;
        // The window comes from the program and is shown without running it modally, so no script
        // is needed to drive it.
        QWidget* w = window == QLatin1String("frmWalkIn") ? static_cast<QWidget*>(&program::window<patients::frmWalkIn>(*s.f.program))
                                                         : &program::window<patients::frmWalkInUpdate>(*s.f.program);
        w->show();
        auto* b = child<QLineEdit>(w, box);
        QVERIFY(b);
        b->setFocus();
        // Typing five characters past the limit stops at the limit, and no message is shown.
        QTest::keyClicks(b, QString(length + 5, QLatin1Char('A')));
        QCOMPARE(b->text().size(), length);
        QVERIFY(s.f.box.shown.isEmpty());
        // Longer text arriving whole is refused with a message; the box keeps what it had.
        b->clear();
        // Text inserted in one piece that is longer than the limit is refused whole, with a
        // message naming the limit.
        s.f.box.expectContaining(QStringLiteral(" is too long: it holds at most %1 characters").arg(length));
        b->insert(QString(length + 1, QLatin1Char('B')));
        // Pending events are processed before the checks, so work queued by the insert has already
        // run.
        QCoreApplication::processEvents();
        QCOMPARE(b->text(), QString());
        QCOMPARE(s.f.box.shown.size(), 1);
    }
};

QTEST_MAIN(TestWalkIn)
#include "tst_walkin.moc"
