// The patient search: categories, searches, the list, the selection and the receivable link.
#include "patients/rules/PatientSearch.h"
#include "patients/frmSearchPatient.h"
#include "receivables/frmReceivableEntry.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "shell/frmTrails.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QStyleOptionButton>
#include <QTest>

using namespace testing;

namespace {

// A hidden menu entry always reports itself disabled; its own state shows once it is visible.
bool enabledState(QAction* action)
{
    // The action is hidden again after the read, so the helper leaves the menu hidden whatever its
    // state was before; callers use it on menu entries the tests expect to be hidden.
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(false);
    return enabled;
}

// Each instance builds its own fixture, seeds the search patients, starts the program as a nurse
// and keeps the search window that start-up opens. Tests that change rows or program state build a
// fresh one; the table-driven cases share one through shared().
struct SearchStarted {
    Fixture f;
    shell::frmMain* main = nullptr;
    patients::frmSearchPatient* search = nullptr;
    SearchStarted()
    {
        // Seeding must come before start-up because the search window fills its list when it
        // loads: the start-up test sees three out-patients without any click.
        seedSearchPatients(f.db());
        // When start-up yields no main window, search is left null; startUpShowsCurrentOutpatients
        // is the test that checks for this.
        main = f.startAsNurse();
        if (main) {
            main->show();
            search = &program::window<patients::frmSearchPatient>(*f.program);
        }
        // Start-up itself runs the first list statement, so clearing here makes lastArgs() and
        // calls() in each test see only statements the test caused.
        f.server().clearCalls();
    }
    // Both accessors read the program's shared state objects, so values the search window sets are
    // checked here without going through the window's widgets.
    SelectedPatient& selected() { return program::state<SelectedPatient>(*f.program); }
    ChargeContext& context() { return program::state<ChargeContext>(*f.program); }
    // Collects column c of every top-level row in display order, so a comparison checks order as
    // well as content. In these tests column 1 holds the admission number, 2 the name and 4 the
    // billing date.
    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < search->ListView1->topLevelItemCount(); ++i)
            out << search->ListView1->topLevelItem(i)->text(c);
        return out;
    }
    // An empty list comes back when no call was recorded, so a test expecting no search can
    // compare against an empty list instead of reading past the end.
    QVariantList lastArgs()
    {
        const auto calls = f.server().calls();
        return calls.isEmpty() ? QVariantList() : calls.last().args;
    }
    // Sets the text directly without key events, so no Enter handling runs; a search happens only
    // on a later button click, option click or pressEnter.
    void typeInto(int box, const QString& text)
    {
        search->txtSearch[box]->setText(text);
    }
    // Return goes to the box itself, so the box's own Enter handling runs, as when a user presses
    // it there.
    void pressEnter(int box) { QTest::keyClick(search->txtSearch[box], Qt::Key_Return); }
    // Finds the row whose admission column matches exactly and clicks its centre on the viewport,
    // so the list's mouse handling runs as for a real click. If no row matches, QVERIFY fails the
    // test and returns from this helper.
    void clickRow(const QString& admission)
    {
        QTreeWidget* list = search->ListView1;
        const auto found = list->findItems(admission, Qt::MatchExactly, 1);
        QVERIFY(!found.isEmpty());
        const QRect r = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

class TestPatientSearch : public QObject {
    Q_OBJECT
    // One started program for the table-driven cases that change no rows.
    std::unique_ptr<SearchStarted> m_shared;
    // Creates the shared program on first use. On every call it empties the three search boxes,
    // the recorded server calls and the recorded message boxes. The checked category and the list
    // stay from the previous data row, so each shared case sets its category itself before
    // checking anything.
    SearchStarted& shared()
    {
        if (!m_shared)
            m_shared = std::make_unique<SearchStarted>();
        for (QLineEdit* box : m_shared->search->txtSearch)
            box->clear();
        m_shared->f.server().clearCalls();
        m_shared->f.box.clear();
        return *m_shared;
    }

private slots:
    // Runs after every test function but checks only the shared fixture; a SearchStarted built
    // inside a test is not checked here.
    void cleanup()
    {
        if (m_shared)
            m_shared->f.verifyDoubles();
    }
    // Destroys the shared program once, after the last test function.
    void cleanupTestCase() { m_shared.reset(); }

    void startUpShowsCurrentOutpatients()
    {
        SearchStarted s;
        QVERIFY(s.search);
        QVERIFY(s.f.host.modelessShown.contains(QStringLiteral("frmSearchPatient")));
        // Option 1 is the out-patient category; it is checked on load and PatientType starts as
        // its code "O".
        QVERIFY(s.search->optPatientType[1]->isChecked());
        QCOMPARE(s.selected().PatientType, QStringLiteral("O"));
        QVERIFY(s.context().PatientListOpen);
        // Current out-patients only: no cash, walk-in or discharged registration.
        QCOMPARE(s.column(1), (QStringList{"OC24-0003", "OC24-0008", "OC24-0001"}));
        QCOMPARE(s.search->ListView1->headerItem()->text(4), QStringLiteral("BILLING DATE"));
        // The first row is OC24-0003, not OC24-0001, so the list is not sorted by admission number
        // on load; dates show month/day/year with a 12-hour time and seconds.
        QCOMPARE(s.column(4).first(), QStringLiteral("2/6/2026 3:15:00 PM"));
        // A maximised child of the main window with a blank caption.
        QMdiSubWindow* frame = s.main->mdiArea()->subWindowList().value(0);
        QVERIFY(frame && frame->widget() == s.search);
        QVERIFY(frame->isMaximized());
        // The caption is a single space.
        QCOMPARE(frame->windowTitle(), QStringLiteral(" "));
        // The patient banner stays hidden until a row is chosen.
        QVERIFY(!s.main->fraPat->isVisible());
    }

    // Category 0 is in-patients, 1 out-patients, 2 cash; the three texts go to the last-name,
    // hospital-number and admission-number boxes; code is the first argument the search statement
    // must receive.
    void searches_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("admissions");
        QTest::newRow("in-patients by partial name") << 0 << QStringList{"dela", "", ""} << "I" << QStringList{"240101"};
        QTest::newRow("apostrophe") << 0 << QStringList{"O'Brien", "", ""} << "I" << QStringList{"240103"};
        // Searching "O'" finds neither O'BRIEN nor OBRERO among out-patients, so the apostrophe is
        // matched literally.
        QTest::newRow("apostrophe does not widen") << 1 << QStringList{"O'", "", ""} << "O" << QStringList{};
        QTest::newRow("trailing blanks") << 1 << QStringList{"SANTOS   ", "", ""} << "O" << QStringList{"OC24-0001"};
        // OBR finds OBRERO but not O'BRIEN: the name is matched from its start.
        QTest::newRow("prefix is not a substring") << 1 << QStringList{"OBR", "", ""} << "O" << QStringList{"OC24-0008"};
        QTest::newRow("hospital number untrimmed") << 0 << QStringList{"", " 000123  ", ""} << "I" << QStringList{"240101"};
        QTest::newRow("admission number") << 1 << QStringList{"", "", "oc24-0001 "} << "O" << QStringList{"OC24-0001"};
        // A name and a hospital number that belong to different patients give no rows, so filled
        // boxes narrow the search together.
        QTest::newRow("name and number together") << 1 << QStringList{"DELA", "001011", ""} << "O" << QStringList{};
        QTest::newRow("closed but not discharged") << 0 << QStringList{"SANTIAGO", "", ""} << "I" << QStringList{"240104"};
        QTest::newRow("discharged is not current") << 0 << QStringList{"REYES", "", ""} << "I" << QStringList{};
        // The cash category with all boxes blank lists both the cash and the walk-in registration.
        QTest::newRow("cash and walk-in") << 2 << QStringList{"", "", ""} << "C" << QStringList{"CS24-0001", "WI000001"};
    }
    void searches()
    {
        QFETCH(int, category);
        QFETCH(QStringList, texts);
        QFETCH(QString, code);
        QFETCH(QStringList, admissions);
        SearchStarted& s = shared();
        // setChecked alone does not search; the button click below does, using whichever category
        // is checked.
        s.search->optPatientType[category]->setChecked(true);
        for (int i = 0; i < 3; ++i)
            s.typeInto(i, texts[i]);
        s.search->vkCommand1->click();
        // The texts reach the procedure exactly as typed.
        QCOMPARE(s.lastArgs(), (QVariantList{code, texts[0], texts[1], texts[2]}));
        QCOMPARE(s.column(1), admissions);
        // A button search also sets PatientType to the category's code;
        // enterSearchesWithAllBoxesAndKeepsTheKind shows Enter does not.
        QCOMPARE(s.selected().PatientType, patients::patientTypeOf(category));
    }

    void enterSearchesWithAllBoxesAndKeepsTheKind()
    {
        SearchStarted s;
        // The category changes without a click: Enter takes it but leaves PatientType alone.
        s.search->optPatientType[0]->setChecked(true);
        s.typeInto(0, QStringLiteral("DELA"));
        s.typeInto(1, QStringLiteral("000123"));
        // Enter in the admission box still sends all three boxes, with the checked in-patient code
        // "I".
        s.pressEnter(2);
        QCOMPARE(s.lastArgs(), (QVariantList{"I", "DELA", "000123", ""}));
        QCOMPARE(s.column(1), QStringList{"240101"});
        QCOMPARE(s.selected().PatientType, QStringLiteral("O"));
        // After Enter in a box other than the last-name one, the row carries no icon.
        QVERIFY(s.search->ListView1->topLevelItem(0)->icon(0).isNull());
        // Only Enter in the last-name box gives the rows the patient picture.
        s.pressEnter(0);
        QVERIFY(!s.search->ListView1->topLevelItem(0)->icon(0).isNull());
    }

    // The option click runs the search at once with the name already typed and sets PatientType to
    // "I", with no button press.
    void optionClickSearchesAtOnce()
    {
        SearchStarted s;
        s.typeInto(0, QStringLiteral("O'BRIEN"));
        QTest::mouseClick(s.search->optPatientType[0], Qt::LeftButton);
        QCOMPARE(s.lastArgs(), (QVariantList{"I", "O'BRIEN", "", ""}));
        QCOMPARE(s.column(1), QStringList{"240103"});
        QCOMPARE(s.selected().PatientType, QStringLiteral("I"));
    }

    void categoryCirclesShowOnTheDarkBackground()
    {
        SearchStarted& s = shared();
        s.search->show();
        const QImage window = s.search->grab().toImage();
        // How much of an option's circle is light, and how much of its surroundings is.
        auto lightShare = [&window](const QRect& r) {
            int light = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    light += qGray(window.pixel(x, y)) > 180;
            return double(light) / (r.width() * r.height());
        };
        // Only the in-patient and out-patient options are checked; the cash option lies under the
        // list.
        for (int i = 0; i < 2; ++i) {
            QRadioButton* option = s.search->optPatientType[i];
            QStyleOptionButton opt;
            opt.initFrom(option);
            // The style gives the circle in the option's own coordinates; translating by the
            // option's position in the search window matches it to the grabbed image.
            const QRect circle = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option)
                                     .translated(option->mapTo(s.search, QPoint(0, 0)));
            QVERIFY2(lightShare(circle) > 0.4, qPrintable(QStringLiteral("option %1: %2").arg(i).arg(lightShare(circle))));
            // The area one circle height plus two pixels above must be nearly all dark, so the
            // light circle is a contrast and not a light background.
            QVERIFY(lightShare(circle.translated(0, -circle.height() - 2)) < 0.1);   // the dark background above it
        }
    }

    void arrowKeysStayOffTheCoveredCategory_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::newRow("right to out-patients") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("left to in-patients") << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("right past out-patients") << 1 << int(Qt::Key_Right) << 1;
        QTest::newRow("up from out-patients") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("up from in-patients") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("down from out-patients") << 1 << int(Qt::Key_Down) << 1;
    }
    // optPatientType_Click runs the click handling directly, which also searches. The window is
    // activated, given focus and awaited as active because key events go only to the focused
    // widget of the active window.
    void arrowKeysStayOffTheCoveredCategory()
    {
        // The cash category lies under the list: no key reaches it.
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, selected);
        SearchStarted& s = shared();
        s.search->optPatientType_Click(from);
        s.search->activateWindow();
        s.search->optPatientType[from]->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(s.search->window()));
        QTest::keyClick(s.search->optPatientType[from], Qt::Key(key));
        QVERIFY(s.search->optPatientType[selected]->isChecked());
        // No arrow key, from either option, checks the cash option.
        QVERIFY(!s.search->optPatientType[2]->isChecked());
        QCOMPARE(s.selected().PatientType, patients::patientTypeOf(selected));
    }

    void searchButtonWithEmptyBoxes()
    {
        SearchStarted s;
        // Three blanks still count as a search text to pass on: no message, the text is sent
        // untrimmed and all three current out-patients match.
        s.typeInto(0, QStringLiteral("   "));
        s.search->vkCommand1->click();
        QVERIFY(s.f.box.shown.isEmpty());
        QCOMPARE(s.lastArgs(), (QVariantList{"O", "   ", "", ""}));
        QCOMPARE(s.column(1).size(), 3);
        // Only the (unreachable) previous-registration switch asks for a text.
        s.f.server().clearCalls();
        // With the previous-registration switch on, the search code becomes "D" and blank-only
        // boxes count as empty: the message is shown and no statement runs.
        s.search->chkPrevious->setChecked(true);
        // The expected message is registered before the click that shows it.
        s.f.box.expect(QStringLiteral("Please enter a search text."));
        s.search->vkCommand1->click();
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Please enter a search text."));
        QCOMPARE(s.f.box.shown.last().title, QStringLiteral("VELMOR"));
        QVERIFY(s.f.server().calls().isEmpty());
        s.typeInto(1, QStringLiteral("001011"));
        s.search->vkCommand1->click();
        QCOMPARE(s.lastArgs(), (QVariantList{"D", "   ", "001011", ""}));
        // The hospital number finds both the current registration and an earlier one of the same
        // patient.
        QCOMPARE(s.column(1), (QStringList{"OC24-0001", "OC23-0415"}));
    }

    void clickFillsBannerAndSelection_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("admission");
        // closed account is the only row with a billing date, and a cash registration shows "O" as
        // its kind.
        QTest::addColumn<QStringList>("banner");   // hosp, id, name, billing date, kind
        QTest::newRow("in-patient") << 0 << "240103"
                                    << QStringList{"000789", "240103", "O'BRIEN, PATRICK LOPEZ", "", "I"};
        QTest::newRow("closed account") << 0 << "240104"
                                        << QStringList{"001213", "240104", "SANTIAGO, RICARDO VILLANUEVA", "3/5/2026 4:15:00 PM", "I"};
        QTest::newRow("out-patient") << 1 << "OC24-0001" << QStringList{"001011", "OC24-0001", "SANTOS, ELENA GARCIA", "", "O"};
        QTest::newRow("cash shows O") << 2 << "CS24-0001" << QStringList{"001819", "CS24-0001", "AQUINO, TERESITA RAMOS", "", "O"};
    }
    void clickFillsBannerAndSelection()
    {
        QFETCH(int, category);
        QFETCH(QString, admission);
        QFETCH(QStringList, banner);
        SearchStarted& s = shared();
        // The ledger menu is disabled first, so the enabled state read after the click shows the
        // click enabled it.
        s.main->mnuMLedger->setEnabled(false);
        s.search->optPatientType_Click(category);
        // The category click runs a search; clearing afterwards leaves only what the row click
        // does for the check that no statement ran.
        s.f.server().clearCalls();
        s.clickRow(admission);
        QCOMPARE(s.main->txtHospNum->text(), banner[0]);
        QCOMPARE(s.main->txtIDNum->text(), banner[1]);
        QCOMPARE(s.main->txtPatName->text(), banner[2]);
        QCOMPARE(s.main->txtPatName->cursorPosition(), 0);   // the surname in view, however long the name
        QCOMPARE(s.main->txtBillingDate->text(), banner[3]);
        QCOMPARE(s.main->txtPatInOut->text(), banner[4]);
        QVERIFY(s.main->fraPat->isVisible());
        QVERIFY(enabledState(s.main->mnuMLedger));
        QCOMPARE(s.selected().SelectedHospNum, banner[0]);
        QCOMPARE(s.selected().SelectedIdNum, banner[1]);
        QCOMPARE(s.search->ListView1->selectedItems().size(), 1);
        // The single selected row is the clicked one: its billing date column matches the banner.
        QCOMPARE(s.search->ListView1->selectedItems().first()->text(4), banner[3]);
        QVERIFY(s.f.server().calls().isEmpty());   // a click runs no statement
        QVERIFY(s.f.box.shown.isEmpty());
    }

    // The banner's kind is the selected row's own: an Enter search after the category changed
    // without a search keeps the earlier kind, and a row of the other kind still shows its own,
    // which Post Charge then finds in its table.
    void bannerKindFollowsTheRow_data()
    {
        QTest::addColumn<int>("searched");   // the category of the last search (a click)
        QTest::addColumn<int>("category");   // the category then chosen, searched by Enter
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("postCharge");   // Post Charge is tried on the selection
        QTest::newRow("out-patient after an in-patient search") << 0 << 1 << "OC24-0001" << "O" << true;
        QTest::newRow("cash after an in-patient search") << 0 << 2 << "CS24-0001" << "O" << false;
        QTest::newRow("in-patient after an out-patient search") << 1 << 0 << "240101" << "I" << true;
    }
    void bannerKindFollowsTheRow()
    {
        QFETCH(int, searched);
        QFETCH(int, category);
        QFETCH(QString, admission);
        QFETCH(QString, kind);
        QFETCH(bool, postCharge);
        SearchStarted s;
        // A click search takes searched's category and sets PatientType to its code; setChecked
        // then changes the category without touching PatientType.
        s.search->optPatientType_Click(searched);
        s.search->optPatientType[category]->setChecked(true);
        s.typeInto(2, admission);
        // Enter searches the newly checked category for the exact admission number, so the list
        // holds just that row.
        s.pressEnter(2);
        QCOMPARE(s.column(1), QStringList{admission});
        s.clickRow(admission);
        QCOMPARE(s.main->txtPatInOut->text(), kind);
        if (!postCharge)
            return;
        // Post Charge takes the patient from the table of its kind.
        s.f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
        s.main->cmdPostCharge_Click();
        QVERIFY(s.f.box.shown.isEmpty());
        QVERIFY(s.f.host.modalShown.contains(QStringLiteral("frmCharge")));
    }

    void bannerStaysUntilTheNextClick()
    {
        SearchStarted s;
        s.clickRow(QStringLiteral("OC24-0001"));
        s.search->optPatientType_Click(0);
        // Changing category with its search leaves the banner on the earlier patient.
        QCOMPARE(s.main->txtIDNum->text(), QStringLiteral("OC24-0001"));
        QCOMPARE(s.main->txtPatInOut->text(), QStringLiteral("O"));
        // A click on the emptied list changes nothing.
        s.typeInto(0, QStringLiteral("NOBODY"));
        s.search->vkCommand1->click();
        QCOMPARE(s.search->ListView1->topLevelItemCount(), 0);
        // On an empty list a click shows this message, unlike a blank-area click in a list with
        // rows, which shows none.
        s.f.box.expect(QStringLiteral("No Patient searched."));
        QTest::mouseClick(s.search->ListView1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("No Patient searched."));
        // The earlier selection survives in both the shared state and the banner.
        QCOMPARE(s.selected().SelectedIdNum, QStringLiteral("OC24-0001"));
        QCOMPARE(s.main->txtIDNum->text(), QStringLiteral("OC24-0001"));
    }

    void blankAreaClickSelectsNobody_data()
    {
        QTest::addColumn<bool>("rowFirst");     // a row was clicked before
        // The first key is Home and every later one Down, so 2 moves from the first row to the
        // second.
        QTest::addColumn<int>("arrowKeys");     // keys pressed in the list before the blank click
        QTest::addColumn<int>("blankClicks");
        QTest::newRow("after a row click") << true << 0 << 1;
        QTest::newRow("two clicks") << true << 0 << 2;
        QTest::newRow("after arrow keys") << true << 2 << 1;
        QTest::newRow("after arrow keys, twice") << true << 1 << 2;
        QTest::newRow("no row clicked yet") << false << 0 << 1;
        QTest::newRow("arrow keys only") << false << 2 << 1;
    }
    void blankAreaClickSelectsNobody()
    {
        QFETCH(bool, rowFirst);
        QFETCH(int, arrowKeys);
        QFETCH(int, blankClicks);
        SearchStarted s;
        QTreeWidget* list = s.search->ListView1;
        QCOMPARE(list->topLevelItemCount(), 3);
        if (rowFirst)
            s.clickRow(QStringLiteral("OC24-0008"));
        // With no row clicked first, the banner texts and the selection are expected to stay
        // empty.
        const QString id = rowFirst ? QStringLiteral("OC24-0008") : QString();
        const QString name = rowFirst ? QStringLiteral("OBRERO, LOURDES TAN") : QString();
        // The keyboard highlights other rows but chooses no patient.
        list->setFocus();
        for (int i = 0; i < arrowKeys; ++i)
            QTest::keyClick(list, i == 0 ? Qt::Key_Home : Qt::Key_Down);
        QCOMPARE(s.main->txtIDNum->text(), id);
        // Ten pixels above the viewport's bottom lies below the three rows; the next check
        // confirms no item is there before clicking.
        const QPoint blank(20, list->viewport()->height() - 10);
        QVERIFY(!list->itemAt(blank));
        for (int i = 0; i < blankClicks; ++i)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, blank);
        QVERIFY(s.f.box.shown.isEmpty());
        QCOMPARE(s.main->txtIDNum->text(), id);
        QCOMPARE(s.main->txtPatName->text(), name);
        QCOMPARE(s.selected().SelectedIdNum, id);
        // The banner is visible only when a row was clicked before; blank clicks and keys never
        // show or hide it.
        QCOMPARE(s.main->fraPat->isVisible(), rowFirst);
        // A row click still chooses.
        s.clickRow(QStringLiteral("OC24-0001"));
        QCOMPARE(s.selected().SelectedIdNum, QStringLiteral("OC24-0001"));
    }

    void headerClicksFlipTheOrder()
    {
        SearchStarted s;
        QHeaderView* header = s.search->ListView1->header();
        // Each click lands five pixels inside the section, near the top of the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
        // The first click sorts by admission number in ascending order.
        QCOMPARE(s.column(1), (QStringList{"OC24-0001", "OC24-0003", "OC24-0008"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, 5));
        // The second click, though on the name column, gives descending order: the direction
        // alternates with every header click.
        QCOMPARE(s.column(2), (QStringList{"SANTOS, ELENA GARCIA", "OBRERO, LOURDES TAN", "DELA CRUZ, MARIA SANTOS"}));
    }

    void receivableRight_data()
    {
        // The flag is the eighth value of the user's rights; a null string stands for a null
        // column value.
        QTest::addColumn<QVariant>("flag");   // invalid: no settings row
        QTest::addColumn<bool>("granted");
        QTest::newRow("true") << QVariant(1) << true;
        QTest::newRow("false") << QVariant(0) << false;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << false;
        QTest::newRow("no row") << QVariant() << false;
    }
    void receivableRight()
    {
        QFETCH(QVariant, flag);
        QFETCH(bool, granted);
        SearchStarted s;
        if (flag.isValid())
            s.f.setRights(QStringLiteral("TEST01"), {1, 1, 1, 1, 1, 1, 1, flag, 1, 1});
        else
            s.f.db().execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmorUserSetting where EmpID = 'TEST01'"));
        // The mode is set true first, so a denied attempt must clear it for the check below to
        // pass.
        s.context().ReceivableMode = true;
        if (!granted)
            s.f.box.expect(QStringLiteral("Unauthorized user"));
        s.search->lblReceivableEntry_Click();
        QCOMPARE(s.context().ReceivableMode, granted);
        // Granting disables these five buttons; a denial leaves them enabled.
        for (QToolButton* b : {s.main->cmdPatientList, s.main->cmdRegister, s.main->cmdPharmacy, s.main->cmdCSRRequest,
                               s.main->cmdResultEntry})
            QCOMPARE(b->isEnabled(), !granted);
        QCOMPARE(s.main->cmdPostCharge->text(), granted ? QStringLiteral("Receivable Entry") : QStringLiteral("Post &Charge"));
        if (granted) {
            QVERIFY(s.f.box.shown.isEmpty());
        } else {
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Unauthorized user"));
            // The denial uses the question icon under an "Information" title.
            QCOMPARE(s.f.box.shown.last().icon, ui::Icon::Question);
            QCOMPARE(s.f.box.shown.last().title, QStringLiteral("Information"));
        }
    }

    void patientListUnloadsAndRegisterShowsAgain()
    {
        SearchStarted s;
        // Register while the search is open disables these five buttons and the View Results menu
        // entry.
        s.main->cmdRegister_Click();
        for (QToolButton* b : {s.main->cmdCash, s.main->cmdPostCharge, s.main->cmdResultEntry, s.main->cmdCSRRequest,
                               s.main->cmdPharmacy})
            QVERIFY(!b->isEnabled());
        QVERIFY(!enabledState(s.main->mnuViewResults));
        s.clickRow(QStringLiteral("OC24-0001"));
        // Patient List unloads the search window, yet PatientListOpen stays true; the buttons and
        // View Results come back, while the ledger menu is left disabled.
        s.main->cmdPatientList_Click();
        QVERIFY(!program::isLoaded<patients::frmSearchPatient>(*s.f.program));
        for (QToolButton* b : {s.main->cmdCash, s.main->cmdPostCharge, s.main->cmdResultEntry, s.main->cmdCSRRequest,
                               s.main->cmdPharmacy})
            QVERIFY(b->isEnabled());
        QVERIFY(enabledState(s.main->mnuViewResults));
        QVERIFY(!enabledState(s.main->mnuMLedger));
        QVERIFY(s.context().PatientListOpen);
        // Register loads it afresh: the out-patient list again.
        s.main->cmdRegister_Click();
        QVERIFY(program::isLoaded<patients::frmSearchPatient>(*s.f.program));
        // The reloaded window lists the same three current out-patients as at start-up.
        QCOMPARE(program::window<patients::frmSearchPatient>(*s.f.program).ListView1->topLevelItemCount(), 3);
    }

    // Close Patient: the banner emptied and hidden, every window but the main one unloaded.
    void closePatientEmptiesTheBannerAndUnloadsTheWindows()
    {
        SearchStarted s;
        s.clickRow(QStringLiteral("OC24-0001"));
        QVERIFY(s.main->fraPat->isVisible());
        // The trails window is shown as a modeless window, so Close Patient must unload it as well
        // as the search window.
        program::host(*s.f.program).showModeless(&program::window<shell::frmTrails>(*s.f.program));
        s.main->cmdClosePatient_Click();
        // Posted deferred deletions are processed so that any window scheduled for deletion is
        // gone before the loaded and sub-window checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* box : {s.main->txtPatName, s.main->txtHospNum, s.main->txtIDNum})
            QCOMPARE(box->text(), QString());
        QVERIFY(!s.main->fraPat->isVisible());
        QVERIFY(!program::isLoaded<patients::frmSearchPatient>(*s.f.program));
        QVERIFY(!program::isLoaded<shell::frmTrails>(*s.f.program));
        QCOMPARE(s.main->mdiArea()->subWindowList(), QList<QMdiSubWindow*>());   // no empty frame left behind
        QVERIFY(s.main->isVisible());
        // Register shows the search again.
        s.main->cmdRegister_Click();
        QVERIFY(program::isLoaded<patients::frmSearchPatient>(*s.f.program));
    }

    // The receivable entry list opens over the patient search; once it closes the search is
    // shown again, maximised and current, for the rest of the run.
    void theSearchComesBackWhenTheReceivableListCloses()
    {
        SearchStarted s;
        // The same link as in receivableRight opens the receivable entry list here.
        s.search->lblReceivableEntry_Click();
        QVERIFY(program::isLoaded<receivables::frmReceivableEntry>(*s.f.program));
        program::window<receivables::frmReceivableEntry>(*s.f.program).cmdClose_Click();
        // Deferred deletions run before the checks so the closed list is really destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program::isLoaded<receivables::frmReceivableEntry>(*s.f.program));
        QVERIFY(program::isLoaded<patients::frmSearchPatient>(*s.f.program));
        // The search window sits inside an MDI frame, which must be the only frame left.
        QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(s.search->parentWidget());
        QVERIFY(frame);
        QCOMPARE(s.main->mdiArea()->subWindowList(), QList<QMdiSubWindow*>{frame});
        QVERIFY(frame->isVisible() && s.search->isVisible());
        QVERIFY(frame->isMaximized());
        QCOMPARE(s.main->mdiArea()->activeSubWindow(), frame);
        // A maximised frame fills the whole viewport of the MDI area.
        QCOMPARE(frame->geometry(), s.main->mdiArea()->viewport()->rect());
    }

    void datasheetLinksSetTheLoadFlags()
    {
        SearchStarted s;
        ResultTabLoadFlags& flags = program::state<ResultTabLoadFlags>(*s.f.program);
        // Every list is marked but the CT scan and rehabilitation ones.
        flags.setAll(false);
        s.search->lblProcedures_Click(3);
        QVERIFY(flags.xray && flags.ultrasound && flags.laboratory && flags.heartStation && flags.nuclear && flags.pulmonary
                && flags.clinicalSummary);
        QVERIFY(!flags.ctScan && !flags.rehabilitation);
        // Label 0 leaves ResultType empty, while label 1 sets the X-ray code "XR".
        s.search->Label7_Click(0);
        QVERIFY(flags.ResultType.isEmpty());
        s.search->Label7_Click(1);
        QCOMPARE(flags.ResultType, QStringLiteral("XR"));
    }

    void numbersAndCash()
    {
        // Surrounding blanks are allowed; letters, an empty string and "inf" are rejected, though
        // some number parsers read "inf" as infinity.
        QVERIFY(patients::IsInPatientNumber(QStringLiteral(" 240101 ")));
        QVERIFY(!patients::IsInPatientNumber(QStringLiteral("OC24-0001")));
        QVERIFY(!patients::IsInPatientNumber(QString()));
        QVERIFY(!patients::IsInPatientNumber(QStringLiteral("inf")));
        SearchStarted s;
        QString walkIn = QStringLiteral("WI000001"), cash = QStringLiteral("CS24-0001"), none = QStringLiteral("X");
        // Of the three numbers only the walk-in one counts as cash; the cash-category admission
        // CS24-0001 and a bare "X" do not.
        QVERIFY(s.search->CheckCash(walkIn));
        QVERIFY(!s.search->CheckCash(cash));
        QVERIFY(!s.search->CheckCash(none));
    }
};

// QTEST_MAIN builds the application object and runs each private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPatientSearch)
#include "tst_patient_search.moc"
