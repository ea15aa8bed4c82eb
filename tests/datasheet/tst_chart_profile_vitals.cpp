// The nurse profile (its two allergy sources, the limits of the user's clicks, the two saves) and
// the vital signs (completeness, keys, the reading saved in a transaction, the history).
#include "platform/program/CurrentPatient.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "ChartTestHost.h"
#include "datasheet/rules/NurseProfile.h"
#include "datasheet/chart/VitalSigns.h"
#include "platform/ui/FlexGrid.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/GridText.h"
#include "support/core/PatientSeed.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

using namespace testing;
using namespace datasheet::chart;

namespace {

// A grid's cell delegate that counts the cells it is asked to measure.
class MeasureCounter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Counts every call, not distinct cells, so a cell that is measured twice adds two; the test
    // needs only that the total stays below the number of readings.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // Mutable because sizeHint is const, yet each call must still raise the count.
    mutable int measured = 0;
};

} // namespace

// Each test function, and each data row, starts from a fresh Fixture built in init; a chart host
// exists only after open(), and cleanup drops it before the fixture's doubles are verified.
class TestChartProfileVitals : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Built anew by each open(), so a test that opens twice, as ratesAreReadWhole does, works on
    // the second chart only.
    std::unique_ptr<ChartTestHost> host;

    ProfilePage* profile() { return host->chart.profile(); }
    VitalSignsPage* vitals() { return host->chart.vitalSigns(); }
    // Collects the captions of the checked allergy boxes in box order, so the expected lists
    // follow the boxes' order, not the order of the codes in the sources.
    QStringList checkedAllergies()
    {
        QStringList out;
        for (QCheckBox* b : profile()->chkAllergy)
            if (b->isChecked())
                out << b->text();
        return out;
    }
    // Writes Allergy1 to Allergy5 of H100's master row; codes.value(i) yields an empty string past
    // the list's end, so {"M1", "F1"} also blanks Allergy3 to Allergy5.
    void setMasterAllergies(const QStringList& codes)
    {
        for (int i = 0; i < 5; ++i)
            f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set Allergy%1 = ? where HospNum = 'H100'").arg(i + 1),
                            {codes.value(i)});
    }
    // Loads admission 24001 of patient H100, so rows seeded before the call show on the chart;
    // rows added later show only after Get_VitalSigns, as in the last two tests.
    void open()
    {
        host = std::make_unique<ChartTestHost>(*f->program);
        host->load(QStringLiteral("24001"), QStringLiteral("H100"));
        host->show();
    }

private slots:
    // Logs in as a nurse, sets the current patient's kind to "I", and seeds the master row H100
    // and admission 24001 that every test opens.
    void init()
    {
        f = std::make_unique<Fixture>();
        shell::frmMain* main = f->startAsNurse();
        QVERIFY(main);
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        addMaster(f->db(), {QStringLiteral("H100"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("LIM")});
        addAdmission(f->db(), {QStringLiteral("24001"), QStringLiteral("H100"), QStringLiteral("2026-03-01 08:15:00.000")});
    }
    // The host is reset first so the chart is gone before verifyDoubles checks what the doubles
    // expected.
    void cleanup()
    {
        host.reset();
        f->verifyDoubles();
    }

    void allergies_data()
    {
        QTest::addColumn<QStringList>("master");
        QTest::addColumn<QStringList>("row");        // AllergyID1.. of tbMasterAllergies; empty: no row
        QTest::addColumn<QStringList>("shown");
        // Master gives M1 and F1 and the allergy row gives O2; all three show as one union.
        QTest::newRow("union of both sources") << QStringList{"M1", "F1"} << QStringList{"O2"}
                                               << QStringList{"Fish (tuna)", "Penicillin", "House Dust"};
        // Codes match only exactly: an unknown code, a lower-case form of a known code and an
        // empty code each check nothing, and no allergy row is added.
        QTest::newRow("unknown, lower-case and empty codes") << QStringList{"F9", "f1", ""} << QStringList{}
                                                             << QStringList{};
        // Five codes from the master and two from the row, padded with ten blanks to twelve
        // AllergyID columns; all seven are checked on loading even though a click allows only
        // five.
        QTest::newRow("seven allergies all shown")
            << QStringList{"F1", "F2", "F3", "F4", "F5"} << QStringList{"F6", "F7", "", "", "", "", "", "", "", "", "", ""}
            << QStringList{"Fish (tuna)", "Eggs", "Shrimps", "Crabs", "Chicken", "Salted Fish", "Anchovy Sauce"};
    }
    void allergies()
    {
        QFETCH(QStringList, master);
        QFETCH(QStringList, row);
        QFETCH(QStringList, shown);
        setMasterAllergies(master);
        // An empty list adds no row at all, which differs from a row whose codes are all blank.
        if (!row.isEmpty()) {
            // The "Others" text is never among the expected captions, since only the checked boxes
            // are compared.
            QVariantMap values{{QStringLiteral("Hospnum"), QStringLiteral("H100")}, {QStringLiteral("Others"), QStringLiteral("Latex")}};
            for (int i = 0; i < row.size(); ++i)
                values[QStringLiteral("AllergyID%1").arg(i + 1)] = row[i];
            insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbMasterAllergies"), values);
        }
        open();
        QCOMPARE(checkedAllergies(), shown);
        // Loading shows no message even with seven allergies, more than the click limit of five.
        QVERIFY(f->box.shown.isEmpty());   // a view never hides an allergy behind a limit
    }

    // PH1 of 18 must check the box at index 17, so a stored code n maps to box n - 1; PH2 of 0
    // checks nothing.
    void historiesAndTexts()
    {
        insertRow(f->db(), QStringLiteral("STATION..tbNurseProfile"),
                  {{"Hospnum", "H100"}, {"IDNum", "24001"}, {"PH1", "18"}, {"PH2", "0"}, {"FH1", "8"}, {"PSH1", "3"},
                   {"briefhistory", "Two cycles so far"}, {"PElympnodes", "Not palpable"}});
        open();
        QVERIFY(profile()->chkPh[17]->isChecked());
        QCOMPARE(profile()->chkPh[17]->text(), QStringLiteral("Cyphilis"));
        QVERIFY(profile()->chkFH[7]->isChecked());
        QVERIFY(profile()->chkPSH[2]->isChecked());
        int checkedCount = 0;
        for (QCheckBox* b : profile()->findChildren<QCheckBox*>())
            checkedCount += b->isChecked();
        // Counts over every check box on the page: 18, 8 and 3 check one box each, and 0 checks
        // none, so the total is three.
        QCOMPARE(checkedCount, 3);
        QCOMPARE(profile()->txtBriefHistory->toPlainText(), QStringLiteral("Two cycles so far"));
        QCOMPARE(profile()->txtLympNodes->toPlainText(), QStringLiteral("Not palpable"));
        // After loading, the page is read-only: frame8 is disabled and the save button is hidden.
        QVERIFY(!profile()->frame8->isEnabled());
        QVERIFY(!profile()->cmdSaveprofile->isVisibleTo(profile()));
    }

    void clickLimits_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");
        QTest::newRow("allergies") << "chkAllergy" << 5 << "Choose only Five";
        QTest::newRow("past history") << "chkPh" << 4 << "Choose only Four";
        QTest::newRow("family history") << "chkFH" << 4 << "Choose only Four";
    }
    void clickLimits()
    {
        QFETCH(QString, group);
        QFETCH(int, limit);
        QFETCH(QString, message);
        open();
        // Update is clicked first, as in saveValues, before any box is clicked.
        host->chart.cmdUpdate_Click();
        // Clicks limit + 1 boxes. For allergies, boxes 0 to 4 stay checked, and the sixth click
        // shows "Choose only Five" and leaves box 5 unchecked.
        for (int i = 0; i <= limit; ++i) {
            // Boxes are found by object name, for example "chkFH(4)".
            auto* box = profile()->findChild<QCheckBox*>(QStringLiteral("%1(%2)").arg(group).arg(i));
            QVERIFY(box);
            // The message is expected only before the click past the limit.
            if (i == limit)
                f->box.expect(message);
            box->click();
            QCOMPARE(box->isChecked(), i < limit);
        }
        QCOMPARE(f->box.lastText(), message);
    }

    // The existing allergy row holds F6, Z9 and "Dust"; the save must send them together with the
    // boxes the nurse changed.
    void saveValues()
    {
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                  {{"Hospnum", "H100"}, {"AllergyID6", "F6"}, {"AllergyID12", "Z9"}, {"Others", "Dust"}});
        // Fixing the validated user and the server time makes the last arguments of the profile
        // save known in advance.
        program::state<UserValidation>(*f->program).ValidatedUserId = QStringLiteral("V001");
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2023, 6, 1), QTime(14, 5, 9));
        open();
        host->chart.cmdUpdate_Click();
        for (int i : {0, 7, 11})
            profile()->chkAllergy[i]->setChecked(true);
        profile()->chkAllergy[5]->setChecked(false);
        profile()->chkPh[2]->setChecked(true);
        profile()->chkFH[4]->setChecked(true);
        profile()->chkPSH[1]->setChecked(true);
        profile()->txtSkin->setPlainText(QStringLiteral("O'Brien's rash"));
        // Clears the calls so that only those made by the save are counted.
        f->server().clearCalls();
        f->box.expect(QStringLiteral("Patient Profile successfully save.."));
        host->chart.cmdSaveprofile_Click();
        const auto calls = f->server().calls();
        // Exactly two procedure calls, the allergies first and then the profile.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].name, QStringLiteral("CLINICAL_AREA..Nurse_Save_Allergy"));
        // Fourteen values: the hospital number, five codes, the Others text "Dust", and seven more
        // positions in which F6 and Z9 from the row still appear.
        QCOMPARE(calls[0].args, (QVariantList{"H100", "F1", "M1", "O2", "", "", "Dust", "F6", "", "", "", "", "", "Z9"}));
        QCOMPARE(calls[1].name, QStringLiteral("CLINICAL_AREA..Nurse_Save_Profile"));
        QCOMPARE(calls[1].args.size(), 27);
        // Hospital number, admission number, an empty value, then the skin text with its
        // apostrophes kept as typed.
        QCOMPARE(calls[1].args.mid(0, 4), (QVariantList{"H100", "24001", "", "O'Brien's rash"}));
        // Boxes chkPh[2], chkPSH[1] and chkFH[4] are sent as "3", "2" and "5", index plus one, the
        // same mapping that loading uses.
        QCOMPARE(calls[1].args.mid(12, 11), (QVariantList{"3", "", "", "", "2", "", "", "5", "", "", ""}));
        // Ends with the fixed server time, the validated user V001, an empty value and "Text1".
        QCOMPARE(calls[1].args.mid(23), (QVariantList{QDateTime(QDate(2023, 6, 1), QTime(14, 5, 9)), "V001", "", "Text1"}));
        // After the save, frame9 is disabled again.
        QVERIFY(!profile()->frame9->isEnabled());
        // Reads the row back from the table, showing that the quoted text was stored whole.
        const db::Recordset rs = f->db().openRecordset(QStringLiteral("select PEskin from STATION..tbNurseProfile"));
        QCOMPARE(rs.text(QStringLiteral("PEskin")), QStringLiteral("O'Brien's rash"));
    }

    void vitalSignsCompleteness_data()
    {
        QTest::addColumn<QString>("bp");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<bool>("complete");
        // Both the blood pressure and the temperature must be typed before anything is sent.
        QTest::newRow("untouched") << "" << "" << false;
        QTest::newRow("temperature missing") << "120080" << "" << false;
        QTest::newRow("blood pressure missing") << "" << "3680" << false;
        QTest::newRow("both typed") << "120080" << "3680" << true;
    }
    void vitalSignsCompleteness()
    {
        QFETCH(QString, bp);
        QFETCH(QString, temp);
        QFETCH(bool, complete);
        open();
        // Before any typing, each masked box shows its empty mask text.
        QCOMPARE(vitals()->mskBloodP->displayText(), kEmptyBloodPressure);
        QCOMPARE(vitals()->mskTemp->displayText(), kEmptyTemperature);
        QTest::keyClicks(vitals()->mskBloodP, bp);
        QTest::keyClicks(vitals()->mskTemp, temp);
        f->server().clearCalls();
        if (!complete)
            f->box.expect(QStringLiteral("Can't Save Incomplete Vital Signs"));
        vitals()->cmdSaveVitalSign->click();
        QCOMPARE(f->server().calls().size(), complete ? 1 : 0);
        if (complete) {
            // Six digits typed into the blood-pressure mask, 1 2 0 0 8 0, are sent as "120/080" in
            // the third argument.
            QCOMPARE(f->server().calls()[0].args.value(2), QVariant(QStringLiteral("120/080")));
            // After a good save the box is emptied, focus goes back to the blood pressure, and the
            // new reading is in row 1 of the history.
            QCOMPARE(vitals()->mskBloodP->displayText(), kEmptyBloodPressure);
            QCOMPARE(host->focusWidget(), vitals()->mskBloodP);
            QCOMPARE(vitals()->mshflexProcessed3->TextMatrix(1, 2), QStringLiteral("120/080"));
        }
    }

    // The masked boxes take digits in their places. Any other character, typed or pasted, is
    // refused in words naming the box and never dropped without a word to leave another reading
    // ("3x8.5" is not 38.5, nor 3, "1a3/0b5" not 13/05): the entry is refused whole, typed or
    // pasted alike, and the box is back to what it held when the entry began.
    void maskedBoxesRefuseWhatTheirMasksWouldDrop_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("refusedKey");   // typed: the first key refused
        // Only the first refused key is reported when typing: "x" here, and "a" for "1a3/0b5",
        // which has a second letter.
        QTest::newRow("temperature with a letter") << "mskTemp" << "Temperature" << "3x8.5" << "x";
        QTest::newRow("blood pressure with letters") << "mskBloodP" << "Blood Pressure" << "1a3/0b5" << "a";
        QTest::newRow("temperature with a comma") << "mskTemp" << "Temperature" << "36,5" << ",";
        QTest::newRow("blood pressure with a blank") << "mskBloodP" << "Blood Pressure" << "120 80" << " ";
    }
    void maskedBoxesRefuseWhatTheirMasksWouldDrop()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, given);
        QFETCH(QString, refusedKey);
        open();
        auto* edit = vitals()->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Records the empty mask text before any entry, so that each check can compare against it.
        const QString empty = edit->displayText();
        // Builds the expected refusal, naming the box's caption and quoting the refused text.
        const auto refusal = [&caption](const QString& text) {
            return QStringLiteral("%1 takes digits only; \"%2\" was not entered.").arg(caption, text);
        };
        // Typed: the first refused key is told, and the box holds none of the entry.
        f->box.expect(refusal(refusedKey));
        // The box gets focus so that the typed keys reach it.
        edit->setFocus();
        QTest::keyClicks(edit, given);
        // Processes pending events so that anything the box posted has run before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(f->box.texts(), QStringList{refusal(refusedKey)});
        // The box is empty again even though a digit such as "3" was accepted before the bad key.
        QCOMPARE(edit->displayText(), empty);
        f->box.clear();
        // Pasted: refused whole, in the same words; the box keeps what it held.
        edit->clear();
        QApplication::clipboard()->setText(given);
        // A paste is refused in the same words but quotes the whole pasted text, not its first bad
        // character.
        f->box.expect(refusal(given));
        QTest::keySequence(edit, QKeySequence::Paste);
        QCoreApplication::processEvents();
        QCOMPARE(f->box.texts(), QStringList{refusal(given)});
        QCOMPARE(edit->displayText(), empty);
        f->box.clear();
        // Digits and the mask's own characters are taken, typed or pasted.
        QApplication::clipboard()->setText(box == QLatin1String("mskTemp") ? QStringLiteral("38.5") : QStringLiteral("120/80"));
        QTest::keySequence(edit, QKeySequence::Paste);
        QCoreApplication::processEvents();
        QCOMPARE(f->box.texts(), QStringList());
        // The display keeps a trailing blank from the mask: "38.5" shows as "38.5 ".
        QCOMPARE(edit->displayText(), box == QLatin1String("mskTemp") ? QStringLiteral("38.5 ") : QStringLiteral("120/80 "));
    }

    // A rate box shows every key typed (none is dropped to leave another number); Enter moves on
    // in the tab order.
    void rateKeysAndEnterOrder()
    {
        open();
        // Letters, a comma, a blank and a point are all kept as typed; the rate box refuses
        // nothing while typing.
        QTest::keyClicks(vitals()->txtPulserate, QStringLiteral("8a,0. 5"));
        QCOMPARE(vitals()->txtPulserate->text(), QStringLiteral("8a,0. 5"));
        // Backspace removes only the last key, the "5".
        QTest::keyClick(vitals()->txtPulserate, Qt::Key_Backspace);
        QCOMPARE(vitals()->txtPulserate->text(), QStringLiteral("8a,0. "));
        vitals()->txtPulserate->clear();
        QTest::keyClicks(vitals()->txtRespiratoryrate, QStringLiteral("18"));
        vitals()->mskBloodP->setFocus();
        // Return moves focus from blood pressure to temperature, then to respiratory rate, then to
        // pulse rate.
        QTest::keyClick(vitals()->mskBloodP, Qt::Key_Return);
        QCOMPARE(host->focusWidget(), vitals()->mskTemp);
        QTest::keyClick(vitals()->mskTemp, Qt::Key_Return);
        QCOMPARE(host->focusWidget(), vitals()->txtRespiratoryrate);
        QTest::keyClick(vitals()->txtRespiratoryrate, Qt::Key_Return);
        QCOMPARE(host->focusWidget(), vitals()->txtPulserate);
    }

    // The two rates are read whole by the number reader, typed or pasted alike: a number is saved
    // as it is stored; any other text is refused in words that name the box, and nothing is saved.
    void ratesAreReadWhole_data()
    {
        QTest::addColumn<QString>("pulse");
        QTest::addColumn<QString>("respiratory");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("pulseSaved");
        QTest::addColumn<QString>("respiratorySaved");
        // Plain numbers are sent as typed, "72" and "18.5".
        QTest::newRow("numbers") << "72" << "18.5" << "" << "72" << "18.5";
        // Surrounding blanks and a leading zero are dropped, so " 072 " is sent as "72"; an empty
        // rate is sent empty.
        QTest::newRow("blanks and zeros") << " 072 " << "" << "" << "72" << "";
        // Exponent notation is refused as not being a rate, and a negative exponent form gives the
        // same words, not the below-zero message.
        QTest::newRow("an exponent below zero") << "-5e3" << "" << "Pulse Rate: \"-5e3\" is not a pulse rate. Please type the number only."
                                                << "" << "";
        QTest::newRow("a name and an exponent") << "" << "O'Brien 1e5"
                                                << "Respiratory Rate: \"O'Brien 1e5\" is not a respiratory rate. Please type the number only."
                                                << "" << "";
        // A plain negative number has its own message, which repeats the value read.
        QTest::newRow("below zero") << "-5" << "" << "Pulse Rate: the pulse rate -5 is below zero; type a number of 0 or more." << "" << "";
        QTest::newRow("a point alone") << "." << "" << "Pulse Rate: \".\" is not a pulse rate. Please type the number only." << "" << "";
        // 0.004 has three decimals; the rates keep at most two.
        QTest::newRow("three decimals") << "" << "0.004"
                                        << "Respiratory Rate: the respiratory rate 0.004 has more decimals than it keeps; type at most 2 decimals."
                                        << "" << "";
    }
    void ratesAreReadWhole()
    {
        QFETCH(QString, pulse);
        QFETCH(QString, respiratory);
        QFETCH(QString, refusal);
        QFETCH(QString, pulseSaved);
        QFETCH(QString, respiratorySaved);
        // Each row runs twice, first typing and then pasting, with a fresh chart each time, so
        // both routes must give the same outcome.
        for (const bool paste : {false, true}) {
            open();
            // The blood pressure and temperature are complete, so only the rates can decide
            // whether the save goes through.
            QTest::keyClicks(vitals()->mskBloodP, QStringLiteral("120080"));
            QTest::keyClicks(vitals()->mskTemp, QStringLiteral("3680"));
            for (const auto& [box, given] : {std::pair{vitals()->txtPulserate, pulse}, std::pair{vitals()->txtRespiratoryrate, respiratory}}) {
                box->clear();
                if (paste) {
                    QApplication::clipboard()->setText(given);
                    box->paste();
                } else {
                    QTest::keyClicks(box, given);
                }
                // Both routes leave the box holding exactly the given text, so any refusal happens
                // at the save, not during entry.
                QCOMPARE(box->text(), given);
            }
            QCoreApplication::processEvents();
            f->server().clearCalls();
            if (!refusal.isEmpty())
                f->box.expect(refusal);
            vitals()->cmdSaveVitalSign->click();
            const auto calls = f->server().calls();
            // One call when there is no refusal, none otherwise.
            QCOMPARE(calls.size(), refusal.isEmpty() ? 1 : 0);
            if (refusal.isEmpty()) {
                // Arguments four and five of the call are the pulse rate and the respiratory rate.
                QCOMPARE(calls[0].args.value(4), QVariant(pulseSaved));
                QCOMPARE(calls[0].args.value(5), QVariant(respiratorySaved));
            } else {
                // Exactly one message, even when both rates are wrong.
                QCOMPARE(f->box.shown.size(), 1);
                QCOMPARE(vitals()->txtPulserate->text(), pulse);   // kept for the nurse to mend
                QCOMPARE(vitals()->txtRespiratoryrate->text(), respiratory);
            }
            // The expectations are checked and cleared on each pass, so the paste pass starts
            // clean.
            f->box.verify();
            f->box.clear();
        }
    }

    void savedValues_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QDateTime>("sent");
        QTest::newRow("afternoon") << QTime(14, 5, 9) << QDateTime(QDate(2023, 6, 1), QTime(14, 5, 9));
        // At 00:30 the same date is sent, so the time is not shifted across midnight.
        QTest::newRow("half past midnight") << QTime(0, 30, 0) << QDateTime(QDate(2023, 6, 1), QTime(0, 30));
    }
    void savedValues()
    {
        QFETCH(QTime, at);
        QFETCH(QDateTime, sent);
        // The reading's time is taken from the session's server time, which is why "sent" matches
        // "at" on 1 June.
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2023, 6, 1), at);
        open();
        QTest::keyClicks(vitals()->mskBloodP, QStringLiteral("120080"));
        QTest::keyClicks(vitals()->mskTemp, QStringLiteral("3680"));
        QTest::keyClicks(vitals()->txtPulserate, QStringLiteral("78"));
        f->server().clearCalls();
        vitals()->cmdSaveVitalSign->click();
        const auto calls = f->server().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].name, QStringLiteral("STATION..Nurse_UpdateVitalSigns"));
        // Admission, time, "120/080", "36.80" (from the typed 3680), pulse "78", an empty
        // respiratory rate, and the user id "TEST01".
        QCOMPARE(calls[0].args, (QVariantList{"24001", sent, "120/080", "36.80", "78", "", "TEST01"}));
    }

    // A failed save is rolled back and shown; two stations' readings for one admission both stay.
    void failureAndTwoStations()
    {
        open();
        // The trigger aborts any insert whose pulse rate is '999' with the text 'disk full'.
        f->db().execute(QStringLiteral("CREATE TRIGGER STATION.failVitals BEFORE INSERT ON tbNurseVitalSigns"
                                       " WHEN NEW.PulseRate = '999' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QTest::keyClicks(vitals()->mskBloodP, QStringLiteral("120080"));
        QTest::keyClicks(vitals()->mskTemp, QStringLiteral("3680"));
        QTest::keyClicks(vitals()->txtPulserate, QStringLiteral("999"));
        f->box.expectContaining(QStringLiteral("disk full"));
        vitals()->cmdSaveVitalSign->click();
        // After the failure, the chart's connection is left outside any transaction.
        QVERIFY(!program::connection(*f->program).inTransaction());
        QCOMPARE(vitals()->txtPulserate->text(), QStringLiteral("999"));   // the entry stays for another try
        // N1 and N2 are saved through the chart's connection and N3 through a second connection,
        // all three at 08:00 on the same day for the same admission.
        SaveVitalSigns(program::connection(*f->program), VitalSignValues(QStringLiteral("24001"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                                    QStringLiteral("120/80 "), QStringLiteral("36.80"), QString(), QString(),
                                                    QStringLiteral("N1")));
        auto other = db::Connection::open(f->connectionString());
        SaveVitalSigns(program::connection(*f->program), VitalSignValues(QStringLiteral("24001"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                                    QStringLiteral("130/80 "), QStringLiteral("37.00"), QString(), QString(),
                                                    QStringLiteral("N2")));
        other->callProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                             VitalSignValues(QStringLiteral("24001"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                             QStringLiteral("140/90 "), QStringLiteral("37.20"), QString(), QString(),
                                             QStringLiteral("N3")));
        host->chart.Get_VitalSigns();
        // Four rows: the header plus the three readings, so none replaced another despite the
        // equal times, and the failed 999 left no row.
        QCOMPARE(vitals()->mshflexProcessed3->Rows(), 4);
    }

    // A stay of years holds thousands of readings: the history is fitted from the readings in
    // view, not by measuring each reading's cells, and a reading that comes into view later (the
    // grid scrolled to its end) widens its column where it needs it.
    void aLongHistoryIsFittedFromTheReadingsInView()
    {
        // 1500 readings six hours apart; the last one starts 1499 × 6 = 8994 hours after 06:00 on
        // 1 March 2022.
        const int readings = 1500;
        // Only i == 0, the oldest reading, gets the wide user id; with the latest first it lands
        // in row 1500.
        const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");   // the encoder of the oldest reading, listed last
        db::Connection& c = f->db();
        // All rows are committed before open() so that the chart loads them.
        c.beginTrans();
        const QDateTime start(QDate(2022, 3, 1), QTime(6, 0));
        for (int i = 0; i < readings; ++i)
            c.execute(QStringLiteral("insert into STATION..tbNurseVitalSigns (IdNum, TransDate, BloodPressure, Temperature, PulseRate,"
                                     " RespiratoryRate, UserID) values ('24001', ?, '120/80 ', '36.80', '78', '18', ?)"),
                      {start.addSecs(qint64(i) * 6 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                       i == 0 ? wide : QStringLiteral("N0001")});
        c.commitTrans();
        open();
        ui::FlexGrid* g = vitals()->mshflexProcessed3;
        // Parented to the grid and installed before the tab is switched, so measuring done on
        // showing is counted.
        auto* counting = new MeasureCounter(g);
        g->setItemDelegate(counting);
        host->tabs->setCurrentIndex(3);
        // 1501 rows: the header row plus one row per reading.
        QCOMPARE(g->Rows(), readings + 1);
        QCOMPARE(g->TextMatrix(readings, 6), wide);
        const auto [first, last] = g->rowsInView();
        // The first row in view is 1 and the last is between 6 and 59, so only a screenful is in
        // view.
        QVERIFY2(first == 1 && last > 5 && last < 60, qPrintable(QStringLiteral("%1 to %2").arg(first).arg(last)));
        // Fewer measurements than readings shows that not every reading's cells were measured.
        QVERIFY2(counting->measured < readings, qPrintable(QStringLiteral("%1 cells measured").arg(counting->measured)));
        // Out of view, the oldest reading's encoder is wider than its column; in view, it shows whole.
        const QModelIndex oldest = g->model()->index(readings - 1, 5);
        // The column must be one pixel wider than the cell's hint for the text to show whole.
        const int need = g->sizeHintForIndex(oldest).width() + 1;
        // Before scrolling, the oldest reading's column is narrower than it needs.
        QVERIFY2(g->columnWidth(5) < need, qPrintable(QStringLiteral("%1 of %2").arg(g->columnWidth(5)).arg(need)));
        g->scrollToBottom();
        QCOMPARE(g->rowsInView().second, readings);
        // Scrolling the oldest reading into view widens its column to exactly what it needs.
        QCOMPARE(g->columnWidth(5), need);
        // No text in columns 1 to 6 may be cut; any cut texts are listed in the failure message.
        const QStringList cut = cutGridTexts(*g, {1, 2, 3, 4, 5, 6});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void historyRowOneFree()
    {
        // One dated reading and one with a null TransDate.
        insertRow(f->db(), QStringLiteral("STATION..tbNurseVitalSigns"),
                  {{"IdNum", "24001"}, {"TransDate", "2026-03-02 08:00:00.000"}, {"BloodPressure", "120/80"}});
        insertRow(f->db(), QStringLiteral("STATION..tbNurseVitalSigns"),
                  {{"IdNum", "24001"}, {"TransDate", QVariant()}, {"BloodPressure", "999/99"}});
        open();
        ui::FlexGrid* g = vitals()->mshflexProcessed3;
        // The undated reading comes last (latest first), so row 1 is dated and both show.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("120/80"));
        QCOMPARE(g->TextMatrix(0, 1).trimmed(), QStringLiteral("Date / Time"));
        // With every reading deleted, reloading leaves the header and one empty row, not the
        // header alone.
        f->db().execute(QStringLiteral("delete from STATION..tbNurseVitalSigns"));
        host->chart.Get_VitalSigns();
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, 1), QString());
    }
};

// Creates the QApplication that the widgets, the clipboard and the key events need, then runs
// every slot.
QTEST_MAIN(TestChartProfileVitals)
#include "tst_chart_profile_vitals.moc"
