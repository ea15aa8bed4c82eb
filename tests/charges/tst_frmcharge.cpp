// The Post Charges window: its gate and opening, the entry grid editor, item entry by row kind,
// totals and the command buttons.
#include "platform/program/CurrentPatient.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge.h"
#include "charges/frmCharge_open.h"
#include "platform/components/CodeList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/QueuedWork.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/core/HeldWrite.h"
#include "platform/program/frmUserValidation.h"
#include "support/ReportSupport.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "charges/ChargeSession.h"
#include "support/GridText.h"
#include "support/TypedDoctor.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <tuple>

using namespace testing;
using namespace chargetest;
using charges::frmCharge;

namespace {

// The buttons that save a batch: vkCommand1's index, or 100 + the older Command1's.
const struct SavingButton {
    int index;
    const char* name;
} kSavingButtons[] = {{0, "Save"}, {5, "Print/Save"}, {100, "older Save"}, {105, "older Print/Save"}};

// A session that posts and prints: the report files placed, the viewers recorded, the second
// user scripted, and Post Charges open on the demo in-patient with one laboratory row entered.
struct PostingSession : Session {
    QList<ShownReport> viewers;
    frmCharge* w = nullptr;
    PostingSession()
    {
        placeReportFiles(f);
        recordViewers(f, viewers, true);
        f.scriptSecondUser();
        w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        typeAll(w, {"LB", "LB0001", "1", "N"});
    }
};

// Presses a saving button; `refusal` is the one message expected, by which nothing is posted
// and nobody is asked to sign in (none: the batch posts). `posted` gets the ledger lines added.
void pressSaving(Session& s, frmCharge* w, int button, const QString& refusal, qint64& posted)
{
    const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
    if (!refusal.isEmpty())
        s.f.box.expect(refusal);
    if (button >= 100)
        w->Command1_Click(button - 100);
    else
        w->vkCommand1_Click(button);
    posted = scalar(s.f, "select count(*) from BILLING..tbBillCharges") - charges;
    if (refusal.isEmpty())
        return;
    QCOMPARE(s.f.box.texts(), QStringList{refusal});
    QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
    QCOMPARE(posted, 0);
}

// The code search's next list picks `code`: its search typed and its first row chosen.
void pickNext(Session& s, const QString& code)
{
    s.f.host.onceModal(QStringLiteral("frmCodeList"), [code](QWidget* l) {
        auto* list = static_cast<components::frmCodeList*>(l);
        list->txtSearch->setText(code);
        list->FillList();
        list->grdList->setRow(1);
        list->cmdSelect_Click();
    });
}


// Leaves the entry box `way`: Enter, Tab, Shift+Tab, a click on row 2's department, Down, Home,
// or Save (the button).
void leaveBox(frmCharge* w, const QString& way)
{
    if (way == QLatin1String("Save"))
        w->vkCommand1_Click(0);
    else if (way == QLatin1String("Tab"))
        QTest::keyClick(w->txtEntry, Qt::Key_Tab);
    else if (way == QLatin1String("Shift+Tab"))
        QTest::keyClick(w->txtEntry, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (way == QLatin1String("a click on another cell"))
        QTest::mouseClick(w->mshflexEntry->viewport(), Qt::LeftButton, {},
                          w->mshflexEntry->cellRect(2, 1, w->mshflexEntry->viewport()).center());
    else
        QTest::keyClick(w->txtEntry, way == QLatin1String("Enter") ? Qt::Key_Return
                                     : way == QLatin1String("Down") ? Qt::Key_Down
                                                                    : Qt::Key_Home);
}

// The box over row 1's cell `col` (a click on it), with the focus and its text selected.
void openCell(frmCharge* w, int col)
{
    w->mshflexEntry->setCurrentCell(0, col - 1);
    w->txtEntry->setFocus();
    w->txtEntry->selectAll();
}

// The window shown and active, as the user has it, and `text` typed into the box over row 1's
// cell `col`; false when the window does not become active.
bool typeInShownWindow(frmCharge* w, int col, const QString& text)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    openCell(w, col);
    QTest::keyClicks(w->txtEntry, text);
    return true;
}

// Post Charges on the demo in-patient, a second user to sign in at the save, and row 1 typed as
// 2 of LB0045 marked stat (672.00: 560 plus the stat mark-up of 20 %).
frmCharge* statLineSession(Session& s)
{
    s.f.scriptSecondUser();
    frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
    typeAll(w, {"LB", "LB0045", "2", "y"});
    return w;
}

// Post Charges on the demo in-patient with the stock switch on, two supplies whose codes begin
// with a digit (305, 1,000 on hand; 410, 25 on hand, at the supply's location), and row 1 typed
// as 30 of 305.
frmCharge* stockSession(Session& s)
{
    for (const auto& [id, from, onHand] : {std::tuple{"305", "CS0305", 1000}, std::tuple{"410", "CS0410", 25}}) {
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn, SellingPriceOut,"
                                        " IsPNF, ClassificationType) select ?, ItemName, RevenueID, SellingPriceIn, SellingPriceOut,"
                                        " IsPNF, ClassificationType from INVENTORY..tbInvMaster where ItemID = ?"),
                         {QString::fromLatin1(id), QString::fromLatin1(from)});
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, 'CS01', ?)"),
                         {QString::fromLatin1(id), onHand});
    }
    program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
    frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
    typeAll(w, {"CS", "305", "30"});
    return w;
}

} // namespace


class TestFrmCharge : public QObject {
    Q_OBJECT
private slots:
    void postChargeGate_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right") << false << "000123" << "" << "240101" << "You don't have enough rights to perform this operation.";
        QTest::newRow("no patient") << true << "" << "" << "240101" << "Select a patient.";
        QTest::newRow("closed account")
            << true << "000123" << "12/11/2026" << "240101"
            << "The patient's account has already been closed . If you have charges to make, notify the Billing staff immediateley for further instructions.";
        QTest::newRow("no such admission") << true << "000123" << "" << "999999"
                                           << "This patient is under personal account. Please update account if necessary.";
        QTest::newRow("opens") << true << "000123" << "" << "240101" << "";
    }
    void postChargeGate()
    {
        QFETCH(bool, right);
        QFETCH(QString, hosp);
        QFETCH(QString, billing);
        QFETCH(QString, id);
        QFETCH(QString, message);
        Session s;
        testing::setPatient(s.main, &program::CurrentPatient::HospNum, hosp);
        testing::setPatient(s.main, &program::CurrentPatient::IdNum, id);
        testing::setPatient(s.main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        testing::setPatient(s.main, &program::CurrentPatient::Name, QStringLiteral("DELA CRUZ, MARIA"));
        testing::setPatient(s.main, &program::CurrentPatient::BillingDate, billing);
        s.main->cmdPostCharge->setEnabled(right);
        if (!message.isEmpty())
            s.f.box.expect(message);
        s.main->cmdPostCharge_Click();
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(s.f.host.modalShown.contains(QStringLiteral("frmCharge")), message.isEmpty());
        if (message.isEmpty()) {
            frmCharge& w = program::window<frmCharge>(s.p());
            QCOMPARE(w.txtPxName->text(), QStringLiteral("DELA CRUZ, MARIA"));
            QCOMPARE(w.txtIdnum->text(), QStringLiteral("240101"));
            QCOMPARE(program::state<SelectedPatient>(s.p()).RoomClassID, QStringLiteral("A"));
            QVERIFY(program::state<ChargeContext>(s.p()).FromMainWindow);
        }
    }

    void openingFillsPatientDoctorAndRoom_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("in-patient") << "240102" << "000456" << "I" << "310" << "D0112" << "Dr. CRISTINA VILLAREAL";
        QTest::newRow("out-patient") << "OC24-0002" << "001617" << "O" << "OPD" << "D0120" << "Dr. KEVIN O'HARA";
        QTest::newRow("cash kind: no OPD room") << "CS24-0001" << "001819" << "C" << "" << "" << "";
    }
    void openingFillsPatientDoctorAndRoom()
    {
        QFETCH(QString, id);
        QFETCH(QString, hosp);
        QFETCH(QString, kind);
        QFETCH(QString, room);
        QFETCH(QString, doctorId);
        QFETCH(QString, doctor);
        Session s;
        frmCharge* w = s.open(id, hosp, kind);
        QVERIFY(w);
        QCOMPARE(w->txtRoomid->text(), room);
        QCOMPARE(w->txtDoctorID->text(), doctorId);
        QCOMPARE(w->txtDoctor->text(), doctor);
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral(" 1"));
        QCOMPARE(w->mshflexEntry->Col(), 1);
        QCOMPARE(ui::typingLimit(w->txtEntry), 6);
        QVERIFY(w->lblMessage->text().startsWith(QStringLiteral("Type the Charging Code")));
        QVERIFY(!w->mshflexList->isEnabled());
        QVERIFY(!w->vkcmdOption[0]->isEnabled());
        QVERIFY(w->grdRevenue->Rows() > 5);
        QVERIFY(!program::state<charges::ChargeSlipState>(s.p()).SlipTaken);
    }

    // Opened from the datasheet the window stays open (modeless) while the patient search may
    // choose another patient: it prices by the kind of the patient it opened for, read once as it
    // opens. An out-patient of an HMO under the HMO price for all is priced at the HMO rate
    // (5950), an in-patient of class A at RateA (3500).
    void pricesByTheKindOfThePatientItOpenedFor()
    {
        Session s;
        s.f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isAllowHmoPriceToAllPatients = 1,"
                                        " isAllowERRate = 0, isAllowICURate = 0, AllowHMOSocializedPricing = 0"));
        program::setCurrentPatient(s.p(), {QStringLiteral("003031"), QStringLiteral("OC24-0005"), QStringLiteral("MAXI, PATIENT"),
                                           QStringLiteral("O"), QString()});
        ChargeContext& context = program::state<ChargeContext>(s.p());
        context.ChargeIdNum = QStringLiteral("OC24-0005");
        context.ChargeHospNum = QStringLiteral("003031");
        program::state<SelectedPatient>(s.p()).PatientType = QStringLiteral("O");
        program::state<SelectedPatient>(s.p()).RoomClassID = QStringLiteral("A");
        frmCharge& w = charges::PostChargesFor(s.p(), QStringLiteral("MAXI, PATIENT"), true);
        // Meanwhile the patient search makes an in-patient current.
        program::setCurrentPatient(s.p(), {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"),
                                           QStringLiteral("I"), QString()});
        type(&w, QStringLiteral("OC"));
        type(&w, QStringLiteral("OC001"));
        QCOMPARE(w.mshflexEntry->TextMatrix(1, 2), QStringLiteral("OC001"));
        QCOMPARE(w.mshflexEntry->TextMatrix(1, 5), QStringLiteral("5950"));
    }

    void doctorBoxes()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        // "0" enables the name box without a look-up.
        w->txtDoctorID->setText(QStringLiteral("0"));
        s.f.server().clearCalls();
        QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
        QVERIFY(w->txtDoctor->isEnabled());
        QVERIFY(s.f.host.modalShown.filter(QStringLiteral("frmCodeList")).isEmpty());
        // A code is looked up by code: "DR. " first and last name.
        w->txtDoctorID->setText(QStringLiteral("D0120"));
        QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
        QCOMPARE(w->txtDoctor->text(), QStringLiteral("DR. KEVIN O'HARA"));
        // The pick list: "DR. " last, first and middle; an empty name box searches with an empty text.
        w->txtDoctor->clear();
        QString searched = QStringLiteral("unset");
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [&](QWidget* l) {
            auto* list = static_cast<components::frmCodeList*>(l);
            searched = list->txtSearch->text();
            for (int r = 1; r < list->grdList->Rows(); ++r)
                if (list->grdList->TextMatrix(r, 1) == QLatin1String("D0131"))
                    list->grdList->setRow(r);
            list->cmdSelect_Click();
        });
        w->cmdDoctor_Click();
        QCOMPARE(searched, QString());
        QCOMPARE(w->txtDoctor->text(), QStringLiteral("DR. BAUTISTA,ANGELA CRUZ"));
        QCOMPARE(w->txtDoctorID->text(), QStringLiteral("D0131"));
    }

    void keysTypedIntoTheCurrentColumn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("box");
        QTest::newRow("department upper-cased") << 1 << "ab1" << "AB1";
        // A number cell drops no key (a dropped key would join the digits into another
        // number): what is typed is shown, and read whole when the entry is taken.
        QTest::newRow("quantity shows its point") << 4 << "1.5" << "1.5";
        QTest::newRow("unit price keeps the point") << 5 << "1.5" << "1.5";
        QTest::newRow("amount shows its letters") << 6 << "a2" << "a2";
    }
    void keysTypedIntoTheCurrentColumn()
    {
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, box);
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->editor().setCol(col);
        w->txtEntry->clear();
        QTest::keyClicks(w->txtEntry, keys);
        QCOMPARE(w->txtEntry->text(), box);
    }

    // A laboratory service: department, item, quantity, stat, then the next row; a stock item
    // skips the stat; a doctor's fee goes through the fee; a discount's amount is typed in the
    // quantity box.
    void rowKindsTakeTheirColumnSequence()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        type(w, QStringLiteral("LB"));
        QCOMPARE(g->Col(), 2);
        type(w, QStringLiteral("LB0001"));
        QCOMPARE(g->Col(), 4);
        QCOMPARE(rowTexts(w, 1).mid(1, 7), QStringList({"LB", "LB0001", "Complete Blood Count", "1", "350", "", "N"}));
        type(w, QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("1050"));
        QCOMPARE(g->Col(), 7);
        type(w, QStringLiteral("N"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("1050.00"));

        // A stock item typed by code: in-patient price, location; after the quantity, the next row.
        type(w, QStringLiteral("CS"));
        s.f.box.expect(QStringLiteral("Code Not Exists!"));
        type(w, QStringLiteral("0101"));   // not a known code
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Code Not Exists!"));
        w->editor().setCol(2);
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn, SellingPriceOut)"
                                        " values ('1010', 'Gauze Pad 4x4', 'CS', 12.5, 14)"));
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values ('1010', 'CS01', 50)"));
        type(w, QStringLiteral("1010"));
        QCOMPARE(rowTexts(w, 2).mid(1, 8), QStringList({"CS", "1010", "Gauze Pad 4x4", "", "12.5", "", "", "CS01"}));
        QCOMPARE(g->Col(), 4);
        type(w, QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("37.5"));
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 1);

        // A doctor's fee: the fee is typed as the unit price; lowering it is refused.
        type(w, QStringLiteral("MD"));
        type(w, QStringLiteral("D0112"));
        QCOMPARE(rowTexts(w, 3).mid(1, 6), QStringList({"MD", "D0112", "DR. CRISTINA VILLAREAL", "1", "0", "0"}));
        QCOMPARE(g->Col(), 4);
        type(w, QStringLiteral("1"));
        QCOMPARE(g->Col(), 5);
        type(w, QStringLiteral("5000"));
        QCOMPARE(g->TextMatrix(3, 6), QStringLiteral("5000"));
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
        // The same doctor again under "MD" is refused.
        type(w, QStringLiteral("MD"));
        s.f.box.expect(QStringLiteral("Can't charge the same Service !"));
        type(w, QStringLiteral("D0112"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Can't charge the same Service !"));
        QCOMPARE(g->TextMatrix(4, 2), QString());
    }

    // A doctor's fee is typed as its unit price, which must be above 0: a price below zero is
    // refused with that advice (it was told "0 or more", and 0 was then refused), 0 is refused,
    // and a fee above 0 is taken.
    void aDoctorsFeeIsAdvisedWhatItTakes()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        typeAll(w, {QStringLiteral("MD"), QStringLiteral("D0112"), QStringLiteral("1")});
        QCOMPARE(g->Col(), 5);
        s.f.box.clear();
        const QString belowZero = QStringLiteral("Row 1: the unit price -5 is below zero; type a number above 0.");
        s.f.box.expect(belowZero);
        w->txtEntry->clear();
        w->txtEntry->insert(QStringLiteral("-5"));
        QCoreApplication::processEvents();
        QCOMPARE(s.f.box.texts(), QStringList{belowZero});
        s.f.box.expect(QStringLiteral("Quantity should be greater than Zero!"));
        type(w, QStringLiteral("0"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Quantity should be greater than Zero!"));
        QCOMPARE(g->Col(), 5);
        type(w, QStringLiteral("0.01"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("0.01"));
        QCOMPARE(s.f.box.shown.size(), 2);
    }

    // A patient discount has no item and no unit price, so no batch can post it: the user is
    // told so when the row is begun, with advice that can be followed, and no row is begun.
    void discountRowIsRefusedWithAdvice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("SM") << "SM";
        QTest::newRow("sm, upper-cased by the key filter") << "sm";
    }
    void discountRowIsRefusedWithAdvice()
    {
        QFETCH(QString, typed);
        const QString discountAdvice = QStringLiteral("Patient discounts cannot be posted from Post Charges. "
                                                      "Please refer to the Billing Department for the discount.");
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        s.f.box.clear();
        s.f.box.expect(discountAdvice);
        type(w, typed);
        QCOMPARE(s.f.box.texts(), QStringList{discountAdvice});
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->TextMatrix(1, 3), QString());
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        // The row takes another department at once.
        type(w, QStringLiteral("LB"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("LB"));
        QCOMPARE(g->Col(), 2);
    }

    void quantityPriceAndStatChecks()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        type(w, QStringLiteral("LB"));
        type(w, QStringLiteral("LB0045"));
        s.f.box.expect(QStringLiteral("Quantity should be greater than Zero!"));
        type(w, QStringLiteral("0"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Quantity should be greater than Zero!"));
        // The line shows what it showed before the refused quantity: no amount yet (never the
        // refused text written over it).
        QCOMPARE(g->TextMatrix(1, 6), QString());
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("1"));
        QCOMPARE(g->Col(), 4);
        type(w, QStringLiteral("2"));
        s.f.box.expect(QStringLiteral("Invalid Stat Code!"));
        type(w, QStringLiteral("x"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Invalid Stat Code!"));
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("N"));
        // "y" arrives as "Y": the stat mark-up of 20% on 2 x 280.
        type(w, QStringLiteral("y"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("672.00"));
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("Y"));
        // A service row whose price is not a number gets the zero-price refusal.
        g->setTextMatrix(1, 5, QStringLiteral("abc"));
        w->editor().setRow(1);
        w->editor().setCol(4);
        s.f.box.expectContaining(QStringLiteral("Unable to proceed Zero Unit Price"));
        type(w, QStringLiteral("1"));
        QVERIFY(s.f.box.lastText().startsWith(QStringLiteral("Unable to proceed Zero Unit Price")));
    }

    // A quantity that is a date, or one too large for its column, passes the key filter but is
    // refused at entry, naming the row; the row keeps what it held.
    void typedQuantitiesAtEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");
        QTest::newRow("fits") << "2" << "" << "560";
        QTest::newRow("date") << "31/02/2025" << "Row 1: \"31/02/2025\" is not a quantity. Please type the number only." << "";
        QTest::newRow("too large") << "100000000000000000000"
                                   << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999."
                                   << "";
        QTest::newRow("amount too large") << "99999999999"
                                          << "Row 1: the quantity 99999999999 is too large; it can be at most 9,999,999,999."
                                          << "";
        QTest::newRow("largest whole quantity") << "9999999999" << "" << "2799999999720";
        // Pasted past the key filter: the whole text must be one whole number; what is taken is
        // written as it is stored.
        const QString notQuantity = QStringLiteral("Row 1: \"%1\" is not a quantity. Please type the number only.");
        QTest::newRow("pasted sum") << "=2+3" << notQuantity.arg("2+3") << "";
        QTest::newRow("pasted exponent") << "=1e5" << notQuantity.arg("1e5") << "";
        QTest::newRow("pasted second point") << "=1.2.3" << notQuantity.arg("1.2.3") << "";
        QTest::newRow("pasted decimal comma") << "=1,5" << notQuantity.arg("1,5") << "";
        QTest::newRow("pasted decimal") << "=1.5" << "Row 1: the quantity 1.5 must be a whole number." << "";
        QTest::newRow("pasted grouped") << "=1,000" << "" << "280000";
        QTest::newRow("pasted below zero") << "=-2" << "Row 1: the quantity -2 is below zero; type a number above 0." << "";
        QTest::newRow("pasted leading zeros") << "=0001000" << "" << "280000";
        // A typed key the quantity cannot take never joins the digits into another number: the
        // entry is refused whole, naming the row.
        QTest::newRow("typed decimal") << "2.5" << "Row 1: the quantity 2.5 must be a whole number." << "";
        QTest::newRow("typed decimal comma") << "1,5" << notQuantity.arg("1,5") << "";
        QTest::newRow("typed past the scale") << "0.004" << "Row 1: the quantity 0.004 must be a whole number." << "";
        QTest::newRow("typed exponent") << "1e5" << notQuantity.arg("1e5") << "";
    }
    void typedQuantitiesAtEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        const bool pasted = typed.startsWith(QLatin1Char('='));
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        type(w, QStringLiteral("LB"));
        type(w, QStringLiteral("LB0045"));
        s.f.box.clear();
        if (!message.isEmpty())
            s.f.box.expect(message);
        if (pasted) {
            // A paste the number reader refuses is refused as it is pasted; the box keeps what
            // it held (nothing), and the entry is not taken.
            w->txtEntry->clear();
            w->txtEntry->insert(typed.mid(1));
            QCoreApplication::processEvents();
            if (message.isEmpty())
                QTest::keyClick(w->txtEntry, Qt::Key_Return);
            else
                QCOMPARE(w->txtEntry->text(), QString());
        } else {
            type(w, typed);
        }
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(g->TextMatrix(1, 6), amount);
        if (pasted && message.isEmpty())
            QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("1000"));
        if (!message.isEmpty()) {
            QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("1"));
            QCOMPARE(g->Col(), 4);
        }
    }

    void stockEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listOpens");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters open the list") << "ABC" << true << "";
        QTest::newRow("a number is a code") << "12" << false << "Code Not Exists!";
        QTest::newRow("a leading number is a code") << "12AB" << false << "Code Not Exists!";
        QTest::newRow("zero opens the list") << "0" << true << "";
        QTest::newRow("zeros open the list") << "000" << true << "";
    }
    void stockEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, listOpens);
        QFETCH(QString, message);
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        type(w, QStringLiteral("CS"));
        s.f.box.clear();
        // The list is left without a choice: nothing changes and nothing is said.
        s.f.host.onModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        if (!message.isEmpty())
            s.f.box.expect(message);
        type(w, typed);
        QCOMPARE(s.f.host.modalShown.contains(QStringLiteral("frmCodeList")), listOpens);
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
        QCOMPARE(w->mshflexEntry->Col(), 2);
    }

    // A delete keeps the grid's entry row: a line refused half typed and deleted (by the Delete
    // button, the button-less delete, Clear or F3) leaves the complete line above it and the
    // empty row to type into, and the batch posts that line.
    void aDeletedEntryRowLeavesTheLinesAboveItToPost_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::newRow("Delete") << "Delete";
        QTest::newRow("the button-less delete") << "button-less";
        QTest::newRow("Clear") << "Clear";
        QTest::newRow("F3") << "F3";
    }
    void aDeletedEntryRowLeavesTheLinesAboveItToPost()
    {
        QFETCH(QString, deletion);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        type(w, QStringLiteral("CS"));
        pickNext(s, QStringLiteral("CS0220"));
        type(w, QStringLiteral("GLOVES"));
        type(w, QStringLiteral("2"));
        QCOMPARE(rowTexts(w, 1).mid(1, 6), QStringList({"CS", "CS0220", "Chemo Gloves (pair)", "2", "45", "90"}));
        // The same supply again is refused; the row keeps its department.
        type(w, QStringLiteral("CS"));
        pickNext(s, QStringLiteral("CS0220"));
        s.f.box.expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
        type(w, QStringLiteral("G"));
        QTest::keyClick(w->txtEntry, Qt::Key_Escape);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("CS"));
        if (deletion == QLatin1String("Delete") || deletion == QLatin1String("button-less")) {
            s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
            w->vkCommand1_Click(deletion == QLatin1String("Delete") ? 8 : 4);
        } else if (deletion == QLatin1String("Clear")) {
            w->vkCommand1_Click(1);
        } else {
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        }
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("CS0220"));
        QCOMPARE(rowTexts(w, 2).mid(1), QStringList(11, QString()));
        QCOMPARE(w->txtDoctorID->text(), QStringLiteral("D0107"));
        const QStringList told = s.f.box.texts();
        qint64 posted = 0;
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(s.f.box.texts(), told);
        QCOMPARE(posted, 1);
        const db::Recordset line = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where ItemID = 'CS0220' and IdNum = '240101'"
                           " order by ChargeID desc"));
        QCOMPARE(line.number(QStringLiteral("Quantity")), 2.0);
        QCOMPARE(line.number(QStringLiteral("Amount")), 90.0);
    }

    // The grand total follows the lines the grid shows: after a line deleted by F3, Clear or
    // Delete, and after a refusal that follows a save (which showed the total 0).
    void theTotalFollowsTheLinesShown_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"F3", "Clear", "Delete", "a refusal after a save"})
            QTest::newRow(way) << way;
    }
    void theTotalFollowsTheLinesShown()
    {
        QFETCH(QString, way);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        typeAll(w, {"LB", "LB0001", "2", "N", "XR", "XR0010", "1", "N"});
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("LB0001"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("XR0010"));
        const double first = text::leadingValue(g->TextMatrix(1, 6)), second = text::leadingValue(g->TextMatrix(2, 6));
        QVERIFY(first > 0 && second > 0);
        QCOMPARE(w->txtTotal->text(), text::formatNumber(first + second, QStringLiteral("0.00")));
        if (way == QLatin1String("a refusal after a save")) {
            qint64 posted = 0;
            pressSaving(s, w, 0, QString(), posted);
            QCOMPARE(posted, 2);
            s.f.box.clear();
            s.f.box.expect(QStringLiteral("Department Code Not Exist!!!"));
            type(w, QStringLiteral("ZZ"));
            QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Department Code Not Exist!!!")});
            QCOMPARE(g->TextMatrix(1, 1), QString());
            QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
            return;
        }
        w->editor().setRow(1);
        if (way == QLatin1String("F3")) {
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        } else if (way == QLatin1String("Clear")) {
            w->vkCommand1_Click(1);
        } else {
            s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
            w->vkCommand1_Click(8);
        }
        QCOMPARE(g->TextMatrix(1, 2), way == QLatin1String("F3") || way == QLatin1String("Clear") ? QString() : QStringLiteral("XR0010"));
        QCOMPARE(w->txtTotal->text(), text::formatNumber(second, QStringLiteral("0.00")));
        // The box lies over the cell whose text it holds, where what is typed next goes.
        if (way == QLatin1String("Delete")) {
            QCOMPARE(w->txtEntry->text(), g->TextMatrix(g->Row(), g->Col()));
            QVERIFY(g->cellRect(g->Row(), g->Col(), w->txtEntry->parentWidget()).contains(w->txtEntry->geometry().center()));
        }
    }

    void stockChecks()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        // A picked supply gets quantity 1; the same supply again is refused.
        type(w, QStringLiteral("CS"));
        pickNext(s, QStringLiteral("CS0220"));
        type(w, QStringLiteral("GLOVES"));
        QCOMPARE(rowTexts(w, 1).mid(1, 5), QStringList({"CS", "CS0220", "Chemo Gloves (pair)", "1", "45"}));
        type(w, QStringLiteral("2"));
        type(w, QStringLiteral("CS"));
        pickNext(s, QStringLiteral("CS0220"));
        s.f.box.expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
        type(w, QStringLiteral("G"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Can't charge the same Medicine/Supply !"));
        QCOMPARE(g->TextMatrix(2, 3), QString());
        // With AllowZeroOnHand on, an item with nothing on hand is refused.
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
        w->editor().setRow(2);
        w->editor().setCol(1);
        type(w, QStringLiteral("PH"));
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        s.f.box.expect(QStringLiteral("Code Not Exists!"));
        type(w, QStringLiteral("5120"));    // not a code: looked up as typed
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Code Not Exists!"));
        w->editor().setCol(2);
        type(w, QStringLiteral("PH5120"));   // letters: the list opens and is left
        s.f.db().execute(QStringLiteral("update INVENTORY..tbInvMaster set ItemID = '5120' where ItemID = 'PH5120'"));
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set ItemID = '5120' where ItemID = 'PH5120'"));
        w->editor().setCol(2);
        s.f.box.expect(QStringLiteral("Cisplatin 50mg vial has no stocks left. The system can't process the specified item."));
        type(w, QStringLiteral("5120"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Cisplatin 50mg vial has no stocks left. The system can't process the specified item."));
        QCOMPARE(g->TextMatrix(2, 2), QString());
        // A typed code whose flag-selected price is 0 is refused.
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("0");
        s.f.db().execute(QStringLiteral("update INVENTORY..tbInvMaster set SellingPriceIn = 0 where ItemID = '5120'"));
        w->editor().setCol(2);
        s.f.box.expect(QStringLiteral("Cant proceed with zero amount. Please contact MIS department."));
        type(w, QStringLiteral("5120"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Cant proceed with zero amount. Please contact MIS department."));
        // A medicine's dosage beyond what is on hand empties the row from column 2 on.
        s.f.db().execute(QStringLiteral("update INVENTORY..tbInvMaster set SellingPriceIn = 1750 where ItemID = '5120'"));
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 1 where ItemID = '5120'"));
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) {
            auto* list = static_cast<components::frmCodeList*>(l);
            for (int r = 1; r < list->grdList->Rows(); ++r)
                if (list->grdList->TextMatrix(r, 1) == QLatin1String("BID"))
                    list->grdList->setRow(r);
            list->cmdSelect_Click();
        });
        w->editor().setCol(2);
        s.f.box.expect(QStringLiteral("There is no stock left for Cisplatin 50mg vial. The system can't process the specified item."));
        type(w, QStringLiteral("5120"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("There is no stock left for Cisplatin 50mg vial. The system can't process the specified item."));
        QCOMPARE(g->TextMatrix(2, 2), QString());
        QCOMPARE(g->TextMatrix(2, 11), QString());
        QCOMPARE(g->Col(), 2);
    }

    void pnfQuestionAsksItsStatementsInOrder_data()
    {
        QTest::addColumn<bool>("pnf");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("switch off") << false << "240101" << "PH4410" << QStringList();
        QTest::newRow("not PHIC") << true << "240102" << "PH4410"
                                  << QStringList({"Hemodialysis..CheckClassificationType", "Station..CheckIfValidPHICPatient"});
        QTest::newRow("PHIC, not on the list") << true << "240101" << "PH4410"
            << QStringList({"Hemodialysis..CheckClassificationType", "Station..CheckIfValidPHICPatient", "Station..CheckIfPNF"});
        QTest::newRow("a supply is not classified") << true << "240101" << "CS0410"
                                                    << QStringList({"Hemodialysis..CheckClassificationType"});
    }
    void pnfQuestionAsksItsStatementsInOrder()
    {
        QFETCH(bool, pnf);
        QFETCH(QString, id);
        QFETCH(QString, item);
        QFETCH(QStringList, statements);
        Session s;
        s.f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set ActivatePNF = ?"), {pnf ? 1 : 0});
        s.f.db().execute(QStringLiteral("update INVENTORY..tbInvMaster set ItemID = substr(ItemID, 3) where ItemID = ?"), {item});
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set ItemID = substr(ItemID, 3) where ItemID = ?"), {item});
        frmCharge* w = s.open(id, id == QLatin1String("240101") ? QStringLiteral("000123") : QStringLiteral("000456"), QStringLiteral("I"));
        type(w, item.left(2));
        s.f.server().clearCalls();
        // Only a PHIC patient's item off the list is asked about.
        if (statements.contains(QLatin1String("Station..CheckIfPNF")))
            s.f.box.answerContaining(QStringLiteral(" is not under PNF List. Do you want to Proceed?"), ui::Answer::No);
        s.f.host.onModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        type(w, item.mid(2));
        QStringList sent;
        for (const auto& c : s.f.server().calls())
            if (c.name.contains(QLatin1String("Check")))
                sent << c.name;
        QCOMPARE(sent, statements);
        if (statements.size() == 3) {
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Filgrastim 300mcg PFS is not under PNF List. Do you want to Proceed?"));
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("PH"));
        }
    }

    void editorNavigationAndRows()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        ui::EntryGridEditor& e = w->editor();
        type(w, QStringLiteral("LB"));
        // End from column 2 of an ordinary row moves to 4 (3 is exempt); Home comes back to 2.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), 4);
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(g->Col(), 2);
        // Column 0 is always exempt; ExcemptCol1 tests col + 2.
        QVERIFY(e.ExcemptCol(0));
        QVERIFY(e.ExcemptCol1(4));   // 6 is a slot
        QVERIFY(!e.ExcemptCol1(6));
        // Clicking the amount cell of an ordinary row shows no box.
        g->setCurrentCell(0, 5);
        QVERIFY(!w->txtEntry->isVisible());
        // F3 on row 1 of one row empties columns 1 to 6 and keeps the row; the next row is 2.
        e.setRow(1);
        g->setTextMatrix(1, 1, QStringLiteral("LB"));
        g->setTextMatrix(1, 7, QStringLiteral("N"));
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(rowTexts(w, 1).mid(0, 8), QStringList({" 1", "", "", "", "", "", "", "N"}));
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(e.RowCounter, 1);
        for (const char* row : {"LB0001", "LB0045", "HS0001", "HS0010"}) {
            g->setTextMatrix(g->Rows() - 1, 1, QString::fromLatin1(row).left(2));
            g->setTextMatrix(g->Rows() - 1, 2, QString::fromLatin1(row));
            for (int c : {4, 5, 6})
                g->setTextMatrix(g->Rows() - 1, c, QStringLiteral("1"));
            e.AddRow(g->Rows() - 1);
        }
        QCOMPARE(g->Rows(), 6);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        // A complete last row adds exactly one row; leaving the new empty row adds none.
        e.LeaveCell(5, 2);
        QCOMPARE(g->Rows(), 6);
        // F3 on row 3 of 5 removes it; the others keep their numbers.
        e.setRow(3);
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(g->Rows(), 5);
        QStringList numbers;
        for (int r = 1; r < g->Rows(); ++r)
            numbers << g->TextMatrix(r, 0).trimmed();
        QCOMPARE(numbers, QStringList({"1", "2", "4", "5"}));
        QCOMPARE(e.RowCounter, 4);
        // With 10 rows or more, the box still lies over the cell it enters (row 10), not the
        // row above it, whose cell the typing would not reach.
        while (g->Rows() < 11)
            g->AddItem();
        w->show();
        e.PutTextBox(1, 10);
        const QRect cell = g->cellRect(10, 1, w->fraEntry);
        QCOMPARE(w->txtEntry->y(), cell.top() + 2);
        QCOMPARE(e.entry().row, 10);
        // The Clear button renumbers with a leading blank; Delete refuses an empty row.
        e.setRow(10);
        s.f.box.clear();
        s.f.box.expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w->vkCommand1_Click(8);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
        e.setRow(2);
        w->vkCommand1_Click(1);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral(" 3"));
    }

    // The entry grid's headings and the posted list's headings and lines show whole, the
    // posting's date and time among them.
    void headingsShowWhole()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(w);
        QStringList cut = testing::cutGridTexts(*w->mshflexEntry, {1, 2, 3, 4, 5, 6, 7, 8, 11});
        w->Get_Charges();
        QVERIFY(w->mshflexList->Rows() > 2);
        QList<int> listed;
        for (int c = 1; c < w->mshflexList->Cols(); ++c)
            listed << c;
        QVERIFY(w->mshflexList->TextMatrix(0, 8).contains(QStringLiteral("TransDate"), Qt::CaseInsensitive));
        cut << testing::cutGridTexts(*w->mshflexList, listed);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void totals()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        g->setRows(4);
        g->setTextMatrix(1, 6, QStringLiteral("10"));
        g->setTextMatrix(2, 6, QStringLiteral("2.5"));
        w->ComputeGrandTotal();
        QCOMPARE(w->txtTotal->text(), QStringLiteral("12.50"));
        // A posted slip's total, and the list's layout without rows.
        w->Get_Charges();
        QVERIFY(w->mshflexList->isEnabled());
        QVERIFY(w->mshflexList->Rows() > 2);
        w->mshflexList->setRow(1);
        const QString slip = w->mshflexList->TextMatrix(1, 6);
        w->mshflexList_Click();
        const qint64 sum = scalar(s.f, "select sum(Amount) from BILLING..tbBillCharges where RefNum = ? and IdNum = '240101' and Status is null",
                                  {slip});
        QCOMPARE(w->txtTotal->text(), QString::number(sum) + QStringLiteral(".00"));
        QVERIFY(w->vkcmdOption[0]->isVisible() && w->vkcmdOption[0]->isEnabled());
        // A click in the entry grid hides them again.
        w->editor().onClick();
        QVERIFY(!w->vkcmdOption[0]->isVisible());
    }

    // A supply priced to the four decimals its column keeps (4.0840 in the item master) is taken
    // at that price: its amount is the quantity times it, rounded once as money, and the batch
    // stores that amount. A quantity typed with a blank between its digits is refused, not joined.
    void aFourDecimalPriceIsChargedToTheCent()
    {
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        type(w, QStringLiteral("CS"));
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) {
            auto* list = static_cast<components::frmCodeList*>(l);
            for (int r = 1; r < list->grdList->Rows(); ++r)
                if (list->grdList->TextMatrix(r, 1) == QLatin1String("CS0512"))
                    list->grdList->setRow(r);
            list->cmdSelect_Click();
        });
        type(w, QStringLiteral("TRANSPARENT"));
        // Picked from the list: one item, until its quantity is typed.
        QCOMPARE(rowTexts(w, 1).mid(1, 5), QStringList({"CS", "CS0512", "Transparent Dressing 6x7cm", "1", "4.084"}));
        QCOMPARE(g->Col(), 4);
        const QString joined = QStringLiteral("Row 1: \"1 5\" is not a quantity. Please type the number only.");
        s.f.box.expect(joined);
        type(w, QStringLiteral("1 5"));
        QCOMPARE(s.f.box.texts(), QStringList{joined});
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("1"));
        QCOMPARE(g->Col(), 4);
        type(w, QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("12.25"));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("12.25"));
        w->vkCommand1_Click(0);
        const db::Recordset card = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from INVENTORY..tbInvStockcard where ItemId = 'CS0512' and RefNum = 'G1601C'"));
        QVERIFY(!card.eof());
        QCOMPARE(card.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(card.number(QStringLiteral("Amount")), 12.25);
    }

    void printSaveChecksSignsInPostsPrintsAndAudits()
    {
        Session s;
        placeReportFiles(s.f);
        QList<ShownReport> viewers;
        recordViewers(s.f, viewers, true);
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        // No doctor: refused before the sign-in.
        w->txtDoctor->clear();
        w->txtDoctorID->clear();
        s.f.box.expect(QStringLiteral("Cannot save charges with no requesting doctor."));
        w->vkCommand1_Click(5);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Cannot save charges with no requesting doctor."));
        QCOMPARE(s.f.box.shown.last().title, QStringLiteral("MEssage"));
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        w->txtDoctorID->setText(QStringLiteral("D0107"));
        type(w, QStringLiteral("LB"));
        type(w, QStringLiteral("LB0001"));
        type(w, QStringLiteral("1"));
        type(w, QStringLiteral("N"));
        w->vkCommand1_Click(5);
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers[0].caption, QStringLiteral("Print ChargeSlip"));
        QCOMPARE(viewers[0].values.mid(0, 7), QVariantList({"ChargeSlip Number : G1601C", "G1601C", "240101", "ON",
                                                            program::hospital(s.p()).Company, program::hospital(s.p()).Address1, "ORIGINAL COPY"}));
        QVERIFY(viewers[0].text.contains(QStringLiteral("Complete Blood Count")));
        QVERIFY(s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = 'G1601C'"), 1);
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs where UserID = 'V001' and Remarks = 'Charge Patient :G1601C'"), 1);
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs where UserID = 'V001'"
                             " and Remarks = 'Charge and Print Charge slip :G1601C'"), 1);
        QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QVERIFY(w->mshflexList->isEnabled());
        // A second Print/Save with nothing entered is refused: the last slip is not printed again.
        const int signIns = int(s.f.host.modalShown.count(QStringLiteral("frmUserValidation")));
        s.f.box.expect(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."));
        w->vkCommand1_Click(5);
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."));
        QCOMPARE(int(s.f.host.modalShown.count(QStringLiteral("frmUserValidation"))), signIns);
        QCOMPARE(viewers.size(), 1);
    }

    // A slip report that cannot be opened after the batch committed (the file gone or damaged) is
    // told with the slip the batch was saved under and why, and how to print it again; the
    // window goes on as after a print (the posted list shows the batch) and so does the program.
    void aSlipFileThatCannotBeOpenedAfterTheBatchSaysTheSlip_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<SpoiltReport>("how");
        QTest::newRow("Print/Save, report file missing") << 5 << SpoiltReport::Missing;
        QTest::newRow("Print/Save, report file damaged") << 5 << SpoiltReport::Damaged;
        QTest::newRow("Print/Save, report file empty") << 5 << SpoiltReport::Empty;
        QTest::newRow("Print/Save, report file cut to half") << 5 << SpoiltReport::CutInHalf;
        QTest::newRow("Print/Save, a folder in the report file's place") << 5 << SpoiltReport::Folder;
        QTest::newRow("older Print/Save, report file missing") << 105 << SpoiltReport::Missing;
    }
    void aSlipFileThatCannotBeOpenedAfterTheBatchSaysTheSlip()
    {
        QFETCH(int, button);
        QFETCH(SpoiltReport, how);
        PostingSession s;
        const QString why = spoilReportFile(s.f, QStringLiteral("Chargeslip.RPT"), how);
        const QString told = QStringLiteral("The charges were saved under slip G1601C; the slip was not printed: ");
        s.f.box.expectContaining(told);
        qint64 posted = 0;
        pressSaving(s, s.w, button, QString(), posted);
        QCOMPARE(posted, 1);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where RefNum = 'G1601C'"), 1);
        QCOMPARE(s.f.box.shown.size(), 1);
        const QString text = s.f.box.lastText();
        QVERIFY2(text.startsWith(told) && text.contains(why), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\nPrint it again with Re-print ChargeSlip on the list of charges.")));
        QVERIFY(!s.f.program->ended());
        QVERIFY(s.viewers.isEmpty());
        QVERIFY(program::isLoaded<frmCharge>(s.p()));
        bool listed = false;
        for (int r = 1; r < s.w->mshflexList->Rows(); ++r)
            for (int c = 0; c < s.w->mshflexList->Cols(); ++c)
                listed = listed || s.w->mshflexList->TextMatrix(r, c).trimmed() == QLatin1String("G1601C");
        QVERIFY(listed);
    }

    // A slip lists the lines posted under its number (the print table is emptied as the number is
    // taken): after a slip that did not print, the next patient's slip lists its own line and its
    // own total, whether the program went on or was started again.
    void aSlipListsOnlyItsOwnLines_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("the program goes on") << false;
        QTest::newRow("the program started again") << true;
    }
    void aSlipListsOnlyItsOwnLines()
    {
        QFETCH(bool, restart);
        PostingSession s;
        spoilReportFile(s.f, QStringLiteral("Chargeslip.RPT"), SpoiltReport::Missing);
        s.f.box.expectContaining(QStringLiteral("The charges were saved under slip G1601C; the slip was not printed: "));
        qint64 posted = 0;
        pressSaving(s, s.w, 5, QString(), posted);
        QCOMPARE(posted, 1);
        QVERIFY(s.viewers.isEmpty());
        placeReportFiles(s.f);
        if (restart) {
            s.main = s.f.restart();
            QVERIFY(s.main);
            recordViewers(s.f, s.viewers, true);
        } else {
            program::unload<frmCharge>(s.p());
        }
        frmCharge* w = s.open(QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("I"));
        QVERIFY(w);
        typeAll(w, {"LB", "LB0045", "1", "N"});
        pressSaving(s, w, 5, QString(), posted);
        QCOMPARE(posted, 1);
        QCOMPARE(s.viewers.size(), 1);
        QCOMPARE(s.viewers[0].values.value(1), QVariant(QStringLiteral("G1602C")));
        const QString text = s.viewers[0].text;
        QVERIFY2(text.contains(QStringLiteral("Creatinine")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Complete Blood Count")) && !text.contains(QStringLiteral("LB0001")), qPrintable(text));
        const double amount = double(scalar(s.f, "select sum(Amount) from BILLING..tbBillCharges where RefNum = 'G1602C'"));
        QVERIFY(amount > 0);
        QVERIFY2(text.simplified().contains(QStringLiteral("TOTAL | ") + text::formatNumber(amount, QStringLiteral("#,##0.00"))),
                 qPrintable(text));
    }

    // The controls below the visible height and the routines nothing calls still do their part.
    void olderControlsAndUncalledRoutines()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        ui::EntryGridEditor& e = w->editor();
        QVERIFY(w->Command1[5]->y() > w->height());
        // PutTextBoxReturn: the last department into column 1, the box emptied, column 1 current.
        type(w, QStringLiteral("LB"));
        int col = 2;
        w->txtEntry->setText(QStringLiteral("typed"));
        e.PutTextBoxReturn(col, 1);
        QCOMPARE(col, 1);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("LB"));
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"));
        col = 1;
        e.PutTextBoxReturn(col, 1);
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
        // The older Delete (index 4) renumbers without blanks.
        g->setRows(4);
        for (int r = 1; r <= 3; ++r)
            g->setTextMatrix(r, 2, QStringLiteral("X%1").arg(r));
        e.setRow(2);
        s.f.box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
        w->Command1_Click(4);
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("2"));
        // The discounted-price switch reprices rows whose column 7 names a location.
        g->setTextMatrix(1, 1, QStringLiteral("CS"));
        g->setTextMatrix(1, 2, QStringLiteral("CS0101"));
        g->setTextMatrix(1, 4, QStringLiteral("2"));
        g->setTextMatrix(1, 7, QStringLiteral("CS01"));
        w->chkDiscounted->setChecked(true);
        w->chkDiscounted_Click();
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("105"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("210"));
        w->chkDiscounted->setChecked(false);
        w->chkDiscounted_Click();
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("95"));
        // The VISA frame (its button is disabled and hidden) opens and closes, nothing more.
        QVERIFY(!w->Command2->isEnabled());
        w->Command2->setEnabled(true);
        w->Command2->click();
        QVERIFY(!w->fraVisa->isHidden());
        w->Command4->click();
        QVERIFY(w->fraVisa->isHidden());
        // A right click on a posted row never opens the package breakdown.
        w->Get_Charges();
        w->mshflexList->setRow(1);
        const int shown = int(s.f.host.modalShown.size());
        w->mshflexList_MouseDown(true);
        QCOMPARE(int(s.f.host.modalShown.size()), shown);
    }

    void cancelRightFollowsTheEmployee()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        QVERIFY(!w->vkcmdOption[1]->isEnabled());   // disabled by the opening steps
        w->Form_Activate();
        QVERIFY(w->vkcmdOption[1]->isEnabled());   // the test user holds every right
        s.f.db().execute(QStringLiteral("update CLINICAL_AREA..tbVelmorUserSetting set isCancelCharges = 0 where EmpID = 'TEST01'"));
        w->vkCommand1_Click(3);
        QVERIFY(!w->vkcmdOption[1]->isEnabled());
        QCOMPARE(w->txtTotal->text(), QString());
        // Without a settings row nothing changes.
        s.f.db().execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmorUserSetting where EmpID = 'TEST01'"));
        w->vkCommand1_Click(3);
        QVERIFY(!w->vkcmdOption[1]->isEnabled());
    }

    // A database error part-way through the batch rolls everything back, says so, and keeps the
    // window and its lines; Print/Save prints nothing and writes no audit line after it.
    void aFailedSaveKeepsTheWindowAndItsLines_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("failingRow");
        QTest::addColumn<QString>("failingDescription");
        QTest::addColumn<QString>("error");
        QTest::newRow("Save, no revenue row for row 2") << 0 << 2 << "Unknown" << "";
        // The print table's description holds 35 characters: the server refuses the 36th (8152).
        QTest::newRow("Print/Save, over-long text on row 3 of 5")
            << 5 << 3 << QString(40, QLatin1Char('X')) << "String or binary data would be truncated.";
    }
    void aFailedSaveKeepsTheWindowAndItsLines()
    {
        QFETCH(int, command);
        QFETCH(int, failingRow);
        QFETCH(QString, failingDescription);
        QFETCH(QString, error);
        Session s;
        placeReportFiles(s.f);
        QList<ShownReport> viewers;
        recordViewers(s.f, viewers, true);
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        g->setRows(7);
        for (int r = 1; r <= 5; ++r) {
            QStringList line{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"};
            if (r == 2)
                line = QStringList{"PH", "PH1021", "Ondansetron 8mg/4ml amp", "1", "185", "185", "", "PH01"};
            if (r == failingRow) {
                line[2] = failingDescription;
                if (error.isEmpty())
                    line[0] = QStringLiteral("ZZ");
            }
            for (int c = 0; c < line.size(); ++c)
                g->setTextMatrix(r, c + 1, line[c]);
        }
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        const qint64 cards = scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard");
        const qint64 onHand = scalar(s.f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'");
        const qint64 logs = scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs");
        const qint64 labs = scalar(s.f, "select count(*) from STATION..tbNurseLabMaster");
        s.f.box.expectContaining(QStringLiteral("The charges were not saved: "));
        w->vkCommand1_Click(command);
        QVERIFY(s.f.box.lastText().startsWith(QStringLiteral("The charges were not saved: ")));
        if (!error.isEmpty())
            QVERIFY(s.f.box.lastText().startsWith(QStringLiteral("The charges were not saved: ") + error));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        QCOMPARE(scalar(s.f, "select count(*) from INVENTORY..tbInvStockcard"), cards);
        QCOMPARE(scalar(s.f, "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = 'PH01'"), onHand);
        QCOMPARE(scalar(s.f, "select count(*) from STATION..tbNurseLabMaster"), labs);
        QCOMPARE(scalar(s.f, "select count(*) from CLINICAL_AREA..tbUserLogs"), logs);
        QCOMPARE(scalar(s.f, "select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip"), 1601);
        QVERIFY(viewers.isEmpty());
        QCOMPARE(g->Rows(), 7);
        QCOMPARE(g->TextMatrix(failingRow, 3), failingDescription);
        QCOMPARE(g->TextMatrix(5, 2), QStringLiteral("LB0001"));
        QVERIFY(program::isLoaded<frmCharge>(s.p()));
        QVERIFY(!program::state<charges::ChargeSlipState>(s.p()).SlipTaken);
        QVERIFY(!program::connection(s.p()).inTransaction());
    }

    // A second user's approval covers the one batch it was given for: a later batch, through
    // the older Save or Print/Save that callers may still run, asks for its own.
    void anApprovalIsSpentByTheSaveItApproved_data()
    {
        QTest::addColumn<int>("older");
        QTest::newRow("older Save") << 0;
        QTest::newRow("older Print/Save") << 5;
    }
    void anApprovalIsSpentByTheSaveItApproved()
    {
        QFETCH(int, older);
        PostingSession s;
        frmCharge* w = s.w;
        QList<ShownReport>& viewers = s.viewers;
        w->vkCommand1_Click(0);
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges where UserID = 'V001'"), 1);
        const UserValidation& approval = program::state<UserValidation>(s.p());
        QVERIFY(!approval.ValidationOK);
        QVERIFY(approval.ValidatedUserId.isEmpty());
        // The next batch; nobody signs in for it.
        s.f.scriptCancelledValidation();
        typeAll(w, {"LB", "LB0045", "1", "N"});
        const qsizetype signIns = s.f.host.modalShown.count(QStringLiteral("frmUserValidation"));
        w->Command1_Click(older);
        QCOMPARE(s.f.host.modalShown.count(QStringLiteral("frmUserValidation")), signIns + 1);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        QVERIFY(viewers.isEmpty());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("LB0045"));   // the lines stay
    }

    // The older buttons lie below the visible height and share the visible ones' access keys:
    // Alt+S twice and Space must not reach the older Save, which would post without a sign-in.
    void accessKeysReachOnlyTheVisibleButtons()
    {
        Session s;
        s.f.scriptCancelledValidation();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        typeAll(w, {"LB", "LB0001", "1", "N"});
        w->show();
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        // A button's access key holds it down for a short press and then clicks it: once neither
        // Save is down, whatever the key set off has run.
        const auto aSaveIsDown = [w] { return w->vkCommand1[0]->isDown() || (w->Command1[0] && w->Command1[0]->isDown()); };
        for (int i = 0; i < 2; ++i) {
            w->activateWindow();   // back from the sign-in dialog
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!aSaveIsDown());
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w, Qt::Key_Space);
        QTRY_VERIFY(!aSaveIsDown());
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        for (QPushButton* older : w->Command1)
            QVERIFY(!older || (older->isHidden() && !older->hasFocus()));
        // Alt+S pressed the visible Save, which asked for the second sign-in.
        QVERIFY(s.f.host.modalShown.count(QStringLiteral("frmUserValidation")) >= 1);
        w->hide();
    }

    // What a row shows is what the batch posts. A quantity typed in the entry box over an entered
    // row's, or over the row just entered, and not entered, is entered first by every button that
    // saves (its amount follows it); one the number reader refuses is refused in its words naming
    // the row: nothing is posted, nobody is asked to sign in, and every row stays for the user.
    void aQuantityTypedAndNotEnteredPostsAsShown_data()
    {
        QTest::addColumn<int>("button");       // vkCommand1's index, or 100 + the older Command1's
        QTest::addColumn<int>("row");          // 1: over the entered row's quantity; 2: the row just entered
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("quantity");  // posted for the row's item
        QTest::addColumn<double>("amount");
        for (const SavingButton& b : kSavingButtons) {
            QTest::addRow("%s, 5 over an entered 1", b.name) << b.index << 1 << "5" << "" << 5.0 << 1750.0;
            QTest::addRow("%s, 3 on the row just entered", b.name) << b.index << 2 << "3" << "" << 3.0 << 840.0;
            QTest::addRow("%s, 2+3 on the row just entered", b.name)
                << b.index << 2 << "2+3" << "Row 2: \"2+3\" is not a quantity. Please type the number only." << 0.0 << 0.0;
        }
        QTest::newRow("Save, 0 over an entered 1") << 0 << 1 << "0" << "Quantity should be greater than Zero!" << 0.0 << 0.0;
    }
    void aQuantityTypedAndNotEnteredPostsAsShown()
    {
        QFETCH(int, button);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        PostingSession s;
        frmCharge* w = s.w;
        if (row == 1)
            w->mshflexEntry->setCurrentCell(0, 3);   // a click on row 1's quantity
        else
            typeAll(w, {"LB", "LB0045"});            // the box stands over its quantity, 1
        QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{row, 4}));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, typed);
        const QString item = row == 1 ? QStringLiteral("LB0001") : QStringLiteral("LB0045");
        qint64 posted = 0;
        pressSaving(s, w, button, refusal, posted);
        if (!refusal.isEmpty()) {
            QVERIFY(s.viewers.isEmpty());
            // The rows stay as they were, and the box over the quantity with what was typed.
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("LB0001"));
            if (row == 2)
                QCOMPARE(w->mshflexEntry->TextMatrix(2, 2), QStringLiteral("LB0045"));
            QCOMPARE(w->mshflexEntry->TextMatrix(row, 4), QStringLiteral("1"));
            QCOMPARE(w->txtEntry->text(), typed);
            QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{row, 4}));
            return;
        }
        QCOMPARE(posted, row);
        const db::Recordset line = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where ItemID = ? and IdNum = '240101' order by ChargeID desc"),
            {item});
        QCOMPARE(line.number(QStringLiteral("Quantity")), quantity);
        QCOMPARE(line.number(QStringLiteral("Amount")), amount);
        QCOMPARE(s.viewers.size(), button == 5 || button == 105 ? 1 : 0);
    }

    // The requesting doctor posted is the one the boxes show. A code typed over the opening
    // doctor's and not looked up (no Enter) is looked up by every button that saves: found, the
    // batch posts that doctor's code and name; no doctor with the code, the save is refused naming
    // the box, and nothing is posted. "0" (a doctor typed by name) and an emptied box are not
    // looked up; a box of blanks, typed or pasted, is an emptied one (no doctor, never blanks).
    void aDoctorCodeTypedWithoutItsLookupIsLookedUpOrRefused_data()
    {
        QStringList buttons;
        for (const SavingButton& b : kSavingButtons)
            buttons << QString::fromLatin1(b.name);
        const QString noDoctor = QStringLiteral("Cannot save charges with no requesting doctor.");
        addTypedDoctorRows(buttons, QStringLiteral("Requesting Doctor"), QStringLiteral("DR. KEVIN O'HARA"), noDoctor, true);
        QTest::newRow("Save, the code emptied") << 0 << "" << false << noDoctor << "" << "";
    }
    void aDoctorCodeTypedWithoutItsLookupIsLookedUpOrRefused()
    {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, code);
        QFETCH(QString, name);
        button = kSavingButtons[button].index;
        PostingSession s;
        frmCharge* w = s.w;
        QCOMPARE(w->txtDoctorID->text(), QStringLiteral("D0107"));
        QVERIFY(!w->txtDoctor->text().isEmpty());
        typeOrPasteDoctor(w->txtDoctorID, typed, pasted);
        qint64 posted = 0;
        pressSaving(s, w, button, refusal, posted);
        if (!refusal.isEmpty()) {
            QCOMPARE(w->txtDoctorID->text(), code);
            QCOMPARE(w->txtDoctor->text(), name);
            return;
        }
        QCOMPARE(posted, 1);
        const db::Recordset line = s.f.db().openRecordset(
            QStringLiteral("select DoctorCode, DoctorName from BILLING..tbBillCharges where ItemID = 'LB0001' and IdNum = '240101'"
                           " order by ChargeID desc"));
        QCOMPARE(line.text(QStringLiteral("DoctorCode")), code);
        QCOMPARE(line.text(QStringLiteral("DoctorName")), name);
    }

    // A doctor typed by name ("0", Enter, then the name) is posted as the name typed, without
    // the blanks around it; a name of blanks, typed or pasted, or none, is no doctor, and every
    // button that saves refuses the batch as one without a doctor.
    void aDoctorTypedByNameIsTheNameTyped_data()
    {
        QStringList buttons;
        for (const SavingButton& b : kSavingButtons)
            buttons << QString::fromLatin1(b.name);
        addTypedNameRows(buttons, QStringLiteral("Cannot save charges with no requesting doctor."));
    }
    void aDoctorTypedByNameIsTheNameTyped()
    {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, name);
        button = kSavingButtons[button].index;
        PostingSession s;
        frmCharge* w = s.w;
        typeOrPasteDoctor(w->txtDoctorID, QStringLiteral("0"), false);
        QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
        QVERIFY(w->txtDoctor->isEnabled());
        typeOrPasteDoctor(w->txtDoctor, typed, pasted);
        qint64 posted = 0;
        pressSaving(s, w, button, refusal, posted);
        if (!refusal.isEmpty()) {
            QCOMPARE(w->txtDoctorID->text(), QStringLiteral("0"));
            QCOMPARE(w->txtDoctor->text(), name);
            return;
        }
        QCOMPARE(posted, 1);
        const db::Recordset line = s.f.db().openRecordset(
            QStringLiteral("select DoctorCode, DoctorName from BILLING..tbBillCharges where ItemID = 'LB0001' and IdNum = '240101'"
                           " order by ChargeID desc"));
        QCOMPARE(line.text(QStringLiteral("DoctorCode")), QStringLiteral("0"));
        QCOMPARE(line.text(QStringLiteral("DoctorName")), name);
    }

    // The rows a batch leaves out (no unit price, half typed) are named after the save.
    void rowsLeftOutOfABatchAreNamed_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");   // department, item, description, quantity, price, amount, stat
        QTest::addColumn<int>("posted");
        QTest::addColumn<QString>("message");
        const QStringList lab{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"};
        const QString discountAdvice = QStringLiteral("Patient discounts cannot be posted from Post Charges. "
                                                      "Please refer to the Billing Department for the discount.");
        // A discount (from a package, say) cannot be entered again with a unit price: the advice
        // is the one given when such a row is typed.
        QTest::newRow("a discount without a unit price")
            << QList<QStringList>{lab, {"SM", "", "PATIENT DISCOUNT ", "500", "", "500"}} << 1
            << "These rows were not posted (no Unit Price/Amount) :\r\n Row 2 : SM PATIENT DISCOUNT 500\r\n "
                   + discountAdvice;
        QTest::newRow("a discount and a row half typed")
            << QList<QStringList>{{"XR"}, lab, {"SM", "", "PATIENT DISCOUNT ", "500", "", "500"}} << 1
            << "These rows were not posted (no Unit Price/Amount) :\r\n Row 1 : XR\r\n Row 3 : SM PATIENT DISCOUNT 500"
               "\r\n Please enter them again with their Unit Price.\r\n "
                   + discountAdvice;
        QTest::newRow("a row half typed") << QList<QStringList>{{"XR"}, lab} << 1
                                          << "These rows were not posted (no Unit Price/Amount) :\r\n Row 1 : XR"
                                             "\r\n Please enter them again with their Unit Price.";
        QTest::newRow("every row posted")
            << QList<QStringList>{lab, {"LB", "LB0045", "Creatinine", "1", "280", "280", "N"}} << 2 << "";
    }
    void rowsLeftOutOfABatchAreNamed()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(int, posted);
        QFETCH(QString, message);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        g->setRows(int(lines.size()) + 2);
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                g->setTextMatrix(r + 1, c + 1, lines[r][c]);
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        if (!message.isEmpty())
            s.f.box.expect(message);
        w->vkCommand1_Click(0);
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges + posted);
        QStringList named;
        for (const QString& text : s.f.box.texts())
            if (text.startsWith(QStringLiteral("These rows were not posted")))
                named << text;
        QCOMPARE(named, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Save while another station holds a write: the second user signs in, the window is given
    // back the activation (its cancel right is read from the database then), and the save waits
    // for the other station instead of ending the program; the batch posts, the window stays.
    void aSaveWaitsForAnotherStationWithTheWindowKept()
    {
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        typeAll(w, {"LB", "LB0001", "1", "N"});
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        s.f.host.onceModal<program::frmUserValidation>([w](program::frmUserValidation* u) {
            QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
            QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
            w->activateWindow();   // the sign-in closes over Post Charges
        });
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        HeldWrite station(s.f, 1500);
        w->vkCommand1_Click(0);
        station.release();
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges + 1);
        // What the wait held back is delivered, in the order it came, before work queued now.
        bool delivered = false;
        ui::runLater(nullptr, [&delivered] { delivered = true; });
        QTRY_VERIFY(delivered);
        QVERIFY(program::isLoaded<frmCharge>(s.p()) && w->isVisible());
        w->hide();
    }

    // Every check of a batch runs before a second user is asked to sign in, from each button
    // that saves: nobody signs in for a batch that is then refused, and nothing is posted.
    void aRefusedBatchAsksNoSignIn_data()
    {
        QTest::addColumn<int>("button");   // vkCommand1's index, or 100 + the older Command1's
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        const struct { const char* name; const char* message; } situations[] = {
            {"blank grid", "Can't Save a Blank Charge!! Enter a Charge first....."},
            {"no doctor", "Cannot save charges with no requesting doctor."},
            {"blank amount", "Can't Save Zero/Blank Amount..."},
            {"no complete row", "There are no complete charges to save."},
            // A priced row whose quantity was emptied (or left so by a refused number) was left
            // out of the batch as having no unit price, or posted as 0 when blanks stood there.
            {"no quantity", "Row 1 (LB0001 Complete Blood Count) has no quantity. Enter its quantity or delete the row before saving."},
            {"blanks for a quantity",
             "Row 1 (LB0001 Complete Blood Count) has no quantity. Enter its quantity or delete the row before saving."},
            // A line alone in the grid (no entry row below it) is no blank charge: it is named.
            {"a lone line without its amount",
             "Row 1 (LB0001 Complete Blood Count) has no amount. Enter its quantity or delete the row before saving."},
            {"a lone line without its quantity",
             "Row 1 (LB0001 Complete Blood Count) has no quantity. Enter its quantity or delete the row before saving."}};
        for (const SavingButton& b : kSavingButtons)
            for (const auto& sit : situations)
                QTest::addRow("%s, %s", b.name, sit.name) << b.index << QString::fromLatin1(sit.name) << QString::fromLatin1(sit.message);
    }
    void aRefusedBatchAsksNoSignIn()
    {
        QFETCH(int, button);
        QFETCH(QString, situation);
        QFETCH(QString, message);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        const QStringList lab{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"};
        QStringList line = lab;
        if (situation == QLatin1String("blank amount"))
            line[5].clear();
        else if (situation == QLatin1String("no complete row"))
            line[4].clear();   // no unit price
        else if (situation == QLatin1String("no quantity"))
            line[3].clear();
        else if (situation == QLatin1String("blanks for a quantity"))
            line[3] = QStringLiteral("  ");
        else if (situation == QLatin1String("a lone line without its amount"))
            line[5].clear();
        else if (situation == QLatin1String("a lone line without its quantity"))
            line[3].clear();
        if (situation != QLatin1String("blank grid")) {
            g->setRows(situation.startsWith(QLatin1String("a lone line")) ? 2 : 3);
            for (int c = 0; c < line.size(); ++c)
                g->setTextMatrix(1, c + 1, line[c]);
        }
        if (situation == QLatin1String("no doctor")) {
            w->txtDoctorID->clear();
            w->txtDoctor->clear();
        }
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        s.f.box.expect(message);
        if (button >= 100)
            w->Command1_Click(button - 100);
        else
            w->vkCommand1_Click(button);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        QCOMPARE(g->TextMatrix(1, 2), situation == QLatin1String("blank grid") ? QString() : QStringLiteral("LB0001"));
    }

    // A refused quantity leaves the line, its amount and the Grand Total as they showed just
    // before it was typed, whatever entered the line last (Enter, Tab, a click on another cell)
    // and whichever way the refused text is left: one message, in the same words for the same
    // text; the box over the quantity showing it, selected (Save keeps what was typed there, for
    // the user to mend). The next Save posts the line as it shows.
    void aRefusedQuantityLeavesTheLineAsItShowed_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString zero = QStringLiteral("Quantity should be greater than Zero!");
        const QStringList leavings{"Enter", "Tab", "Shift+Tab", "a click on another cell", "Down", "Home", "Save"};
        for (const char* entered : {"Enter", "Tab", "a click on another cell"})
            for (const QString& leaving : leavings)
                QTest::addRow("5 by %s, 0 by %s", entered, qPrintable(leaving)) << entered << leaving << "0" << zero;
        for (const char* leaving : {"Enter", "Tab", "a click on another cell"})
            QTest::addRow("5 by Enter, emptied by %s", leaving) << "Enter" << leaving << "" << zero;
        QTest::newRow("5 by Tab, 2+3 by a click on another cell")
            << "Tab" << "a click on another cell" << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
    }
    void aRefusedQuantityLeavesTheLineAsItShowed()
    {
        QFETCH(QString, entered);
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PostingSession s;
        frmCharge* w = s.w;
        ui::FlexGrid* g = w->mshflexEntry;
        QVERIFY(typeInShownWindow(w, 4, QStringLiteral("5")));
        leaveBox(w, entered);
        const QStringList shown{"5", "1750", "1750.00"};
        QCOMPARE((QStringList{g->TextMatrix(1, 4), g->TextMatrix(1, 6), w->txtTotal->text()}), shown);
        openCell(w, 4);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("5"));
        if (typed.isEmpty())
            QTest::keyClick(w->txtEntry, Qt::Key_Backspace);
        else
            QTest::keyClicks(w->txtEntry, typed);
        s.f.box.clear();
        s.f.box.expect(message);
        leaveBox(w, leaving);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE((QStringList{g->TextMatrix(1, 4), g->TextMatrix(1, 6), w->txtTotal->text()}), shown);
        QCOMPARE((QList<int>{g->Row(), g->Col()}), (QList<int>{1, 4}));
        const bool command = leaving == QLatin1String("Save");
        QCOMPARE(w->txtEntry->text(), command ? typed : QStringLiteral("5"));
        QCOMPARE(w->txtEntry->selectedText(), w->txtEntry->text());
        if (command) {
            QTest::keyClicks(w->txtEntry, QStringLiteral("5"));
            QVERIFY(!w->editor().hasOpenEntry());
        }
        qint64 posted = 0;
        s.f.box.clear();
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE(posted, 1);
        const db::Recordset line = s.f.db().openRecordset(QStringLiteral(
            "select Quantity, Amount from BILLING..tbBillCharges where ItemID = 'LB0001' and IdNum = '240101' order by ChargeID desc"));
        QCOMPARE(line.number(QStringLiteral("Quantity")), 5.0);
        QCOMPARE(line.number(QStringLiteral("Amount")), 1750.0);
    }

    // Whatever refuses what is typed over a line (a department that does not exist, a quantity
    // of 0, a stat code that is not one, a supply already charged, a quantity above the stock),
    // no cell of the line nor the total changes before the refusal is told, and the line shows
    // after it what it showed before.
    void aRefusalChangesNoCellOfTheLine_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick");   // the supply the pick list chooses
        QTest::addColumn<QString>("message");
        QTest::newRow("a department that does not exist") << 1 << 1 << "ZZ" << "" << "Department Code Not Exist!!!";
        QTest::newRow("a quantity of 0") << 1 << 4 << "0" << "" << "Quantity should be greater than Zero!";
        QTest::newRow("a stat code that is not one") << 1 << 7 << "X" << "" << "Invalid Stat Code!";
        QTest::newRow("a supply already charged") << 3 << 2 << "GLOVES" << "CS0220" << "Can't charge the same Medicine/Supply !";
        QTest::newRow("a quantity above the stock")
            << 3 << 4 << "30" << ""
            << "Available stockOnhand for this item is : (25) \r\n Please enter quantity not greater than the stock onhand";
    }
    void aRefusalChangesNoCellOfTheLine()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(QString, message);
        PostingSession s;
        frmCharge* w = s.w;
        type(w, QStringLiteral("CS"));
        pickNext(s, QStringLiteral("CS0220"));
        typeAll(w, {"GLOVES", "2", "CS"});
        pickNext(s, QStringLiteral("CS0410"));
        typeAll(w, {"HUBER", "5"});
        program::hospital(s.p()).AllowZeroOnHand = QStringLiteral("1");
        const auto shown = [w, row] { return rowTexts(w, row) << w->txtTotal->text(); };
        const QStringList before = shown();
        QCOMPARE(before.mid(1, 6), row == 1 ? QStringList({"LB", "LB0001", "Complete Blood Count", "1", "350", "350"})
                                            : QStringList({"CS", "CS0410", "Huber Needle 20G", "5", "350", "1750"}));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->mshflexEntry->setCurrentCell(row - 1, col - 1);
        w->txtEntry->setFocus();
        w->txtEntry->selectAll();
        if (!pick.isEmpty())
            pickNext(s, pick);
        s.f.box.clear();
        QStringList whileTold;
        s.f.box.respond(message, [&](const testing::ScriptedMessageBox::Shown&) {
            whileTold = shown();
            return ui::Answer::Ok;
        });
        QTest::keyClicks(w->txtEntry, typed);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(s.f.box.texts(), QStringList{message});
        QCOMPARE(whileTold, before);
        QCOMPARE(shown(), before);
        QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{row, col}));
    }

    // An item code retyped over an entered line and left any way is looked up as Enter looks it
    // up: found, the line shows the item, its price and its amount at the line's quantity, and
    // Save posts it; not found (the list closed without a choice), the look-up says so and the
    // line keeps its item. Save never posts a code that was not looked up.
    void aRetypedItemCodeLeftAnyWayIsLookedUp_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notEntered = QStringLiteral("Code Not Exists!");
        for (const char* leaving : {"Tab", "Shift+Tab", "a click on another cell", "Down", "Home", "Save"}) {
            QTest::addRow("LB0045 left by %s", leaving) << leaving << "LB0045" << "";
            QTest::addRow("ZZ999 left by %s", leaving) << leaving << "ZZ999" << notEntered;
        }
    }
    void aRetypedItemCodeLeftAnyWayIsLookedUp()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PostingSession s;
        frmCharge* w = s.w;
        ui::FlexGrid* g = w->mshflexEntry;
        QVERIFY(typeInShownWindow(w, 2, typed));
        s.f.box.clear();
        const QString count = QStringLiteral("select count(*) from BILLING..tbBillCharges");
        const qint64 before = scalar(s.f, count);
        const auto stored = [&s] {
            return s.f.db().openRecordset(QStringLiteral(
                "select ItemID, Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' order by ChargeID desc"));
        };
        if (message.isEmpty()) {
            leaveBox(w, leaving);
            QCOMPARE(s.f.box.texts(), QStringList());
            // Save looks the code up and posts the line in the one click.
            if (leaving != QLatin1String("Save"))
                QCOMPARE((QStringList{g->TextMatrix(1, 2), g->TextMatrix(1, 4), g->TextMatrix(1, 5), g->TextMatrix(1, 6),
                                      w->txtTotal->text()}),
                         (QStringList{"LB0045", "1", "280", "280", "280.00"}));
        } else {
            s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
            s.f.box.expect(message);
            leaveBox(w, leaving);
            QCOMPARE(s.f.box.texts(), QStringList{message});
            QCOMPARE((QStringList{g->TextMatrix(1, 2), g->TextMatrix(1, 4), g->TextMatrix(1, 6), w->txtTotal->text()}),
                     (QStringList{"LB0001", "1", "350", "350.00"}));
            QCOMPARE((QList<int>{g->Row(), g->Col()}), (QList<int>{1, 2}));
            w->txtEntry->setText(g->TextMatrix(1, 2));
        }
        if (!(message.isEmpty() && leaving == QLatin1String("Save"))) {
            qint64 posted = 0;
            s.f.box.clear();
            pressSaving(s, w, 0, QString(), posted);
            QCOMPARE(posted, 1);
        }
        QCOMPARE(scalar(s.f, count), before + 1);
        const db::Recordset line = stored();
        QCOMPARE(line.text(QStringLiteral("ItemID")), message.isEmpty() ? QStringLiteral("LB0045") : QStringLiteral("LB0001"));
        QCOMPARE(line.number(QStringLiteral("Amount")), message.isEmpty() ? 280.0 : 350.0);
    }

    // With the stock switch on, the quantity a line goes on showing when another stock item is
    // typed over its code (a code that begins with a digit skips the pick list) is held to that
    // item's stock as a typed one is: 410 (25 on hand) over 305 x 30 is refused in the stock
    // words, once, whichever way the entry is left, and the line shows what it showed (it kept
    // 30, and the batch took 30 of 410: on hand -5). The next Save posts the line as it shows.
    void aStockItemTypedOverALineIsHeldToItsStock_data()
    {
        QTest::addColumn<QString>("leaving");
        for (const char* leaving : {"Enter", "Tab", "a click on another cell", "Down", "Save"})
            QTest::newRow(leaving) << leaving;
    }
    void aStockItemTypedOverALineIsHeldToItsStock()
    {
        QFETCH(QString, leaving);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = stockSession(s);
        ui::FlexGrid* g = w->mshflexEntry;
        const auto line = [w, g] {
            QStringList cells;
            for (int c = 1; c <= 6; ++c)
                cells << g->TextMatrix(1, c);
            return cells << w->txtTotal->text();
        };
        const QStringList before = line();
        QCOMPARE((QStringList{before[1], before[3], before[5]}), (QStringList{"305", "30", "540"}));
        QVERIFY(typeInShownWindow(w, 2, QStringLiteral("410")));
        const QString words = QStringLiteral("Available stockOnhand for this item is : (25) \r\n Please enter quantity not greater than the stock onhand");
        s.f.box.clear();
        s.f.box.expect(words);
        leaveBox(w, leaving);
        QCOMPARE(s.f.box.texts(), QStringList{words});
        QCOMPARE(line(), before);
        QCOMPARE((QList<int>{g->Row(), g->Col()}), (QList<int>{1, 2}));
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        w->txtEntry->setText(g->TextMatrix(1, 2));
        qint64 posted = 0;
        s.f.box.clear();
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(posted, 1);
        const db::Recordset stored = s.f.db().openRecordset(QStringLiteral(
            "select ItemID, Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' order by ChargeID desc"));
        QCOMPARE(stored.text(QStringLiteral("ItemID")), QStringLiteral("305"));
        QCOMPARE(stored.number(QStringLiteral("Quantity")), 30.0);
        QCOMPARE(stored.number(QStringLiteral("Amount")), 540.0);
        QCOMPARE(scalar(s.f, "select OnHand from INVENTORY..tbinvent where ItemID = '410'"), qint64(25));
    }

    // A line marked stat is charged with the mark-up whichever of its numbers is entered again:
    // its quantity retyped showed 840 (3 x 280) beside its "Y", and a save then posted it at
    // the mark-up the grid did not show, or at none.
    void aStatLineKeepsItsMarkUpWhenItsQuantityChanges()
    {
        Session s;
        frmCharge* w = statLineSession(s);
        ui::FlexGrid* g = w->mshflexEntry;
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("672.00"));
        w->editor().setRow(1);
        w->editor().setCol(4);
        w->editor().EnterCell();
        type(w, QStringLiteral("3"));
        // HemoStatRate 20: 3 x 280 = 840, plus 20 %.
        QCOMPARE((QStringList{g->TextMatrix(1, 4), g->TextMatrix(1, 7)}), (QStringList{"3", "Y"}));
        QCOMPARE(text::leadingValue(g->TextMatrix(1, 6)), 1008.0);
        qint64 posted = 0;
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(posted, 1);
        const db::Recordset stored = s.f.db().openRecordset(QStringLiteral(
            "select ItemID, Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' order by ChargeID desc"));
        QCOMPARE(stored.text(QStringLiteral("ItemID")), QStringLiteral("LB0045"));
        QCOMPARE(stored.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(stored.number(QStringLiteral("Amount")), 1008.0);
    }

    // A supply looked up over a line marked stat keeps the mark, and its amount is marked up
    // with it: it showed 30 x 18 = 540 beside the "Y".
    void aStockItemLookedUpOverAStatLineIsMarkedUp()
    {
        Session s;
        frmCharge* w = stockSession(s);
        ui::FlexGrid* g = w->mshflexEntry;
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 100 where ItemID = '410'"));
        w->editor().setRow(1);
        w->editor().setCol(7);
        w->editor().EnterCell();
        type(w, QStringLiteral("y"));
        QCOMPARE((QStringList{g->TextMatrix(1, 6), g->TextMatrix(1, 7)}), (QStringList{"648.00", "Y"}));
        w->editor().setRow(1);
        w->editor().setCol(2);
        w->editor().EnterCell();
        type(w, QStringLiteral("410"));
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE((QStringList{g->TextMatrix(1, 2), g->TextMatrix(1, 4), g->TextMatrix(1, 7)}), (QStringList{"410", "30", "Y"}));
        // HemoStatRate 20.
        const double product = 30 * text::leadingValue(g->TextMatrix(1, 5));
        QCOMPARE(text::leadingValue(g->TextMatrix(1, 6)), text::roundedMoney(product + product * 20 / 100));
    }

    // A save whose open entry prices another line again (a stat mark typed on row 2 and taken
    // by Save marks up every stat line at the rate as it is now, changed by another station
    // since row 1 was priced) goes no further: row 1 shows its new amount first, nothing is
    // posted and the box keeps the focus; the next click posts the lines as they show. It
    // posted row 1 at 840 while the grid showed 672.
    void aSaveWhoseEntryRepricesAnotherLineIsHeld_data()
    {
        QTest::addColumn<bool>("mouse");   // Save clicked with the mouse (the focus leaves the box first), or run
        QTest::newRow("Save run") << false;
        QTest::newRow("Save clicked") << true;
    }
    void aSaveWhoseEntryRepricesAnotherLineIsHeld()
    {
        QFETCH(bool, mouse);
        Session s;
        frmCharge* w = statLineSession(s);
        ui::FlexGrid* g = w->mshflexEntry;
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("672.00"));
        typeAll(w, {"XR", "XR0010", "1"});
        QCOMPARE((QList<int>{g->Row(), g->Col()}), (QList<int>{2, 7}));
        s.f.db().execute(QStringLiteral("update Clinical_Area..tbVelmor_settings set HemoStatRate = 50"));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtEntry->setFocus();
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, QStringLiteral("Y"));
        qint64 posted = 0;
        s.f.box.clear();
        if (mouse) {
            const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
            QTest::mouseClick(w->vkCommand1[0], Qt::LeftButton);
            posted = scalar(s.f, "select count(*) from BILLING..tbBillCharges") - charges;
        } else {
            pressSaving(s, w, 0, QString(), posted);
        }
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE(posted, 0);
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        // 2 x 280 and 1 x 450, each plus 50 %.
        QCOMPARE((QList<double>{text::leadingValue(g->TextMatrix(1, 6)), text::leadingValue(g->TextMatrix(2, 6))}),
                 (QList<double>{840.0, 675.0}));
        QCOMPARE(g->TextMatrix(2, 7), QStringLiteral("Y"));
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtEntry);
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(posted, 2);
        const db::Recordset stored = s.f.db().openRecordset(QStringLiteral(
            "select ItemID, Amount from BILLING..tbBillCharges where IdNum = '240101' order by ItemID"));
        QStringList lines;
        for (db::Recordset r = stored; !r.eof(); r.moveNext())
            lines << r.text(QStringLiteral("ItemID")) + QLatin1Char(' ') + QString::number(r.number(QStringLiteral("Amount")));
        QVERIFY2(lines.contains(QStringLiteral("LB0045 840")) && lines.contains(QStringLiteral("XR0010 675")), qPrintable(lines.join(", ")));
    }

    // Every saving button holds each line to the stock as it is now (another station took from
    // it since the line was entered): with the switch on, a line above it is named with its row
    // and the stock, before anyone is asked to sign in, and nothing is posted.
    void aLineAboveTheStockIsNamedAtSave_data()
    {
        QTest::addColumn<int>("button");
        for (const SavingButton& b : kSavingButtons)
            QTest::newRow(b.name) << b.index;
    }
    void aLineAboveTheStockIsNamedAtSave()
    {
        QFETCH(int, button);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = stockSession(s);
        s.f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 10 where ItemID = '305'"));
        qint64 posted = 0;
        pressSaving(s, w, button,
                    QStringLiteral("Row 1 (305 Syringe 10cc): Available stockOnhand for this item is : (10) \r\n"
                                   " Please enter quantity not greater than the stock onhand"),
                    posted);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), QStringLiteral("30"));
    }

    // A department retyped over an entered line and left by a click on another cell is looked
    // up as Enter looks it up: another department takes the line's item, price and amount away
    // (they were the other department's; the total follows), so that no line posts an item
    // under a department it was not looked up in; a department that does not exist is refused,
    // once, and the line keeps its department and item.
    void aRetypedDepartmentLeftByAClickIsLookedUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("line");   // row 1's department, item, quantity, price, amount, stat, and the total
        QTest::newRow("another department") << "XR" << "" << QStringList{"XR", "", "", "", "", "", "0.00"};
        QTest::newRow("no such department") << "ZZ" << "Department Code Not Exist!!!"
                                            << QStringList{"LB", "LB0001", "1", "350", "350", "N", "350.00"};
    }
    void aRetypedDepartmentLeftByAClickIsLookedUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, line);
        PostingSession s;
        frmCharge* w = s.w;
        ui::FlexGrid* g = w->mshflexEntry;
        QVERIFY(typeInShownWindow(w, 1, typed));
        s.f.box.clear();
        if (!message.isEmpty())
            s.f.box.expect(message);
        leaveBox(w, QStringLiteral("a click on another cell"));
        QCOMPARE(s.f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QStringList shown;
        for (int c : {1, 2, 4, 5, 6, 7})
            shown << g->TextMatrix(1, c);
        shown << w->txtTotal->text();
        QCOMPARE(shown, line);
        QCOMPARE(g->TextMatrix(1, 3).isEmpty(), message.isEmpty());
    }

    // A save never empties a line the user saw: another department typed over an entered line and
    // not entered, then Save (clicked, or run with the box keeping the focus), begins the line anew
    // as it takes the entry and stops there: nobody is asked to sign in, nothing is posted, and the
    // line shows the department alone beside the other line as it was.
    void aSaveThatBeginsALineAnewStopsThere_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("Save clicked") << true;
        QTest::newRow("Save run") << false;
    }
    void aSaveThatBeginsALineAnewStopsThere()
    {
        QFETCH(bool, click);
        PostingSession s;
        frmCharge* w = s.w;
        ui::FlexGrid* g = w->mshflexEntry;
        typeAll(w, {"XR", "XR0010", "1", "N"});
        const QStringList second = rowTexts(w, 2);
        QCOMPARE(second.at(2), QStringLiteral("XR0010"));
        QVERIFY(typeInShownWindow(w, 1, QStringLiteral("XR")));
        s.f.box.clear();
        const qint64 charges = scalar(s.f, "select count(*) from BILLING..tbBillCharges");
        if (click)
            QTest::mouseClick(w->vkCommand1[0], Qt::LeftButton);
        else
            w->vkCommand1_Click(0);
        QCOMPARE(s.f.box.texts(), QStringList());
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        QCOMPARE(scalar(s.f, "select count(*) from BILLING..tbBillCharges"), charges);
        QCOMPARE(rowTexts(w, 1).mid(1, 7), (QStringList{"XR", "", "", "", "", "", ""}));
        QCOMPARE(rowTexts(w, 2), second);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtEntry);
        QCOMPARE(g->Row(), 1);
    }

    // Exit closes (after its own question) whatever is typed in the box and not entered: nothing
    // is looked up or refused first.
    void exitClosesWhateverIsTyped_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a code no item has") << 2 << "ZZ999";
        QTest::newRow("a department that does not exist") << 1 << "ZZ";
        QTest::newRow("a quantity that is no number") << 4 << "abc";
    }
    void exitClosesWhateverIsTyped()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        PostingSession s;
        frmCharge* w = s.w;
        QVERIFY(typeInShownWindow(w, column, typed));
        s.f.box.clear();
        const QString question = QStringLiteral("Are you sure to close this program?");
        s.f.box.answer(question, ui::Answer::Ok);
        QTest::mouseClick(w->vkCommand1[2], Qt::LeftButton);
        QCOMPARE(s.f.box.texts(), QStringList{question});
        QVERIFY(!program::isLoaded<frmCharge>(s.p()));
    }

    // A package's code typed in the department cell and not entered, then a saving button: the
    // package is loaded as Enter loads it and the save goes no further, so that its lines show
    // before they are posted; the next press posts them as shown.
    void aPackageTypedAndNotEnteredShowsBeforeItPosts_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Save") << 0;
        QTest::newRow("Print/Save") << 5;
    }
    void aPackageTypedAndNotEnteredShowsBeforeItPosts()
    {
        QFETCH(int, button);
        Session s;
        placeReportFiles(s.f);
        QList<ShownReport> viewers;
        recordViewers(s.f, viewers);
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        w->txtEntry->clear();
        QTest::keyClicks(w->txtEntry, QStringLiteral("PK01"));
        s.f.box.expect(QStringLiteral("You have selected CHEMO STARTER"));
        qint64 posted = 0;
        pressSaving(s, w, button, QString(), posted);
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("You have selected CHEMO STARTER")});
        QCOMPARE(posted, 0);
        QVERIFY(!s.f.host.modalShown.contains(QStringLiteral("frmUserValidation")));
        QCOMPARE(w->mshflexEntry->Rows(), 5);
        QStringList shown;
        for (int r = 1; r < 4; ++r)
            shown << QStringLiteral("%1 %2 %3").arg(w->mshflexEntry->TextMatrix(r, 2), w->mshflexEntry->TextMatrix(r, 4),
                                                    w->mshflexEntry->TextMatrix(r, 6));
        pressSaving(s, w, button, QString(), posted);
        QCOMPARE(posted, 3);
        QStringList stored;
        db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select ItemID, Quantity, Amount from BILLING..tbBillCharges where IdNum = '240101' and PackageID = 'PK01' order by ChargeID"));
        for (; !rs.eof(); rs.moveNext())
            stored << QStringLiteral("%1 %2 %3").arg(rs.text(QStringLiteral("ItemID")).trimmed(),
                                                     text::plainNumber(rs.number(QStringLiteral("Quantity"))),
                                                     text::plainNumber(rs.number(QStringLiteral("Amount"))));
        QCOMPARE(stored, shown);
    }

    // Another code typed over a package's line whose look-up ends without an item (the list
    // closed): told, and the line stays the package's, with its item and its amount.
    void aPackageLineKeepsItsPackageWhenNoItemIsLookedUp()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        s.f.box.expect(QStringLiteral("You have selected CHEMO STARTER"));
        type(w, QStringLiteral("PK01"));
        ui::FlexGrid* g = w->mshflexEntry;
        QCOMPARE(g->TextMatrix(3, 9), QStringLiteral("PK01"));
        const QStringList line = rowTexts(w, 3);
        w->editor().setRow(3);
        w->editor().setCol(2);
        w->editor().EnterCell();
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        s.f.box.expect(QStringLiteral("Code Not Exists!"));
        type(w, QStringLiteral("ZZ"));
        QCOMPARE(rowTexts(w, 3), line);
    }

    // A package's line keeps the amount its package stores only while it shows the quantity
    // stored: 500 units for 10.00 (0.02 each) retyped to 501 is 10.02, shown and posted so.
    void aPackageLineIsPricedAnewForAnyOtherQuantity_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("501") << "501" << "10.02";
        QTest::newRow("499") << "499" << "9.98";
        QTest::newRow("500 again") << "500" << "10";
    }
    void aPackageLineIsPricedAnewForAnyOtherQuantity()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        Session s;
        s.f.scriptSecondUser();
        s.f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType, PackageAmount,"
                                        " RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PK77', 'UNITS', '0', 10, 'OC', 'OC001', 'Chemotherapy Administration', 500, 10)"));
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        s.f.box.expect(QStringLiteral("You have selected UNITS"));
        type(w, QStringLiteral("PK77"));
        ui::FlexGrid* g = w->mshflexEntry;
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("PK77"));
        QCOMPARE(text::leadingValue(g->TextMatrix(1, 6)), 10.0);
        w->editor().setRow(1);
        w->editor().setCol(4);
        w->editor().EnterCell();
        type(w, QStringLiteral("501"));
        if (quantity != QLatin1String("501")) {
            w->editor().setRow(1);
            w->editor().setCol(4);
            w->editor().EnterCell();
            type(w, quantity);
        }
        QCOMPARE(text::leadingValue(g->TextMatrix(1, 6)), text::leadingValue(amount));
        const qint64 before = scalar(s.f, "select max(ChargeID) from BILLING..tbBillCharges");
        qint64 posted = 0;
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(posted, 1);
        const db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where ChargeID > ?"), {before});
        QCOMPARE(text::plainNumber(rs.number(QStringLiteral("Quantity"))), quantity);
        QCOMPARE(text::plainNumber(rs.number(QStringLiteral("Amount"))), amount);
    }

    // A stored package's line takes no stat mark-up: given "Y" in its Stat cell, it keeps its
    // amount and shows "N", whatever lines follow it in the grid.
    void aPackageLineGivenAStatShowsNone()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        s.f.box.expect(QStringLiteral("You have selected CHEMO STARTER"));
        type(w, QStringLiteral("PK01"));
        typeAll(w, {"XR", "XR0010", "1", "N"});
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("LB0001"));
        // The package's laboratory line entered again up to its Stat, as it stands.
        w->editor().setRow(3);
        w->editor().setCol(1);
        w->editor().EnterCell();
        typeAll(w, {"LB", "LB0001", "1", "Y"});
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("You have selected CHEMO STARTER")});
        QCOMPARE((QStringList{g->TextMatrix(3, 2), g->TextMatrix(3, 4), g->TextMatrix(3, 7), g->TextMatrix(3, 9)}),
                 (QStringList{"LB0001", "1", "N", "PK01"}));
        QCOMPARE(text::leadingValue(g->TextMatrix(3, 6)), 350.0);
        QCOMPARE((QStringList{g->TextMatrix(4, 2), g->TextMatrix(4, 7)}), (QStringList{"XR0010", "N"}));
    }

    void packageCodeFillsTheGridThroughThePackageClass()
    {
        Session s;
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        s.f.box.expect(QStringLiteral("You have selected CHEMO STARTER"));
        type(w, QStringLiteral("PK01"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("You have selected CHEMO STARTER"));
        QCOMPARE(w->mshflexEntry->Rows(), 5);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("CS0101"));
        QCOMPARE(w->mshflexEntry->TextMatrix(3, 9), QStringLiteral("PK01"));
        QCOMPARE(w->packageName(), QStringLiteral("CHEMO STARTER"));
        // The box goes on to the entry row's department, after the package's lines.
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE((QList<int>{w->mshflexEntry->Row(), w->mshflexEntry->Col()}), (QList<int>{4, 1}));
        QCOMPARE(w->editor().RowCounter, 1);
    }

    // F3 or Clear on a line of a loaded package puts the box over the entry row's department,
    // and the next line typed there goes to that row: the package's other lines stay as loaded
    // and are posted with it.
    void aLineTypedAfterARowDeletedGoesToTheEntryRow_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::newRow("F3") << "F3";
        QTest::newRow("Clear") << "Clear";
    }
    void aLineTypedAfterARowDeletedGoesToTheEntryRow()
    {
        QFETCH(QString, deletion);
        Session s;
        s.f.scriptSecondUser();
        frmCharge* w = s.open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        ui::FlexGrid* g = w->mshflexEntry;
        s.f.box.expect(QStringLiteral("You have selected CHEMO STARTER"));
        type(w, QStringLiteral("PK01"));
        QCOMPARE(g->Rows(), 5);
        // The user clicks the syringes' department and deletes that line.
        g->setCurrentCell(1, 0);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("CS"));
        if (deletion == QLatin1String("F3"))
            QTest::keyClick(w->txtEntry, Qt::Key_F3);
        else
            w->vkCommand1_Click(1);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 1);
        typeAll(w, {"XR", "XR0010", "1", "N"});
        const auto line = [g](int r) {
            return QStringLiteral("%1 %2 %3 %4").arg(g->TextMatrix(r, 2), g->TextMatrix(r, 4), g->TextMatrix(r, 6), g->TextMatrix(r, 9));
        };
        QCOMPARE(QStringList({line(1), line(2), line(3)}),
                 QStringList({"CS0101 1 95 PK01", "LB0001 1 350 PK01", "XR0010 1 450 "}));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("895.00"));
        const qint64 before = scalar(s.f, "select max(ChargeID) from BILLING..tbBillCharges");
        qint64 posted = 0;
        pressSaving(s, w, 0, QString(), posted);
        QCOMPARE(posted, 3);
        QStringList stored;
        db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select ItemID, Quantity, Amount, PackageID from BILLING..tbBillCharges where ChargeID > ? order by ChargeID"),
            {before});
        for (; !rs.eof(); rs.moveNext())
            stored << QStringLiteral("%1 %2 %3 %4").arg(rs.text(QStringLiteral("ItemID")).trimmed(),
                                                        text::plainNumber(rs.number(QStringLiteral("Quantity"))),
                                                        text::plainNumber(rs.number(QStringLiteral("Amount"))),
                                                        rs.text(QStringLiteral("PackageID")).trimmed());
        QCOMPARE(stored, QStringList({"CS0101 1 95 PK01", "LB0001 1 350 PK01", "XR0010 1 450 "}));
    }
};

QTEST_MAIN(TestFrmCharge)
#include "tst_frmcharge.moc"
