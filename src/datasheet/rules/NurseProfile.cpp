/*
 * Holds the captions and codes behind the nurse profile's allergy, history and examination boxes,
 * and reads a patient's profile and allergy rows into ProfileData. It builds the argument lists of
 * the two save procedures from the checked boxes and runs both saves together. Box indexes become
 * allergy codes through kAllergyCodes and history values as index + 1, so reordering these tables
 * changes what is saved. The codes 6-12 from the load are passed back into AllergySaveValues,
 * because the boxes only ever fill codes 1-5.
 */
#include "datasheet/rules/NurseProfile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Dates.h"

namespace datasheet::chart {

// Box i's caption pairs with kAllergyCodes[i], so the two tables must keep the same order.
const char* const kAllergyCaptions[12] = {"Fish (tuna)", "Eggs", "Shrimps", "Crabs", "Chicken", "Salted Fish",
                                          "Anchovy Sauce", "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};
const char* const kAllergyCodes[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
const char* const kPastHistoryCaptions[18] = {"Measles", "Whooping Cough", "Mumps", "Chicken Pox", "Tonsilitis",
                                              "Scarlet Fever", "Diptheria", "Rhuematic Fever", "Typhoid Fever", "Malaria",
                                              "Pleurisy", "Asthma", "Influenza", "Arthritis", "Amebiasis", "Lues",
                                              "Gonorhea", "Cyphilis"};
const char* const kFamilyHistoryCaptions[8] = {"Cancer", "Tuberculosis", "Kidney Disease", "Heart Disease", "Diabetes",
                                               "Henophilia", "Arthritis", "Nervous"};
const char* const kSocialHistoryCaptions[3] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};
// ProfileSaveValues sends the boxes in this order, and the load fills each box from the column
// paired with it.
const ExamBox kExamBoxes[9] = {{"txtSkin", "PEskin"},           {"txtHeadNeck", "PEheadneck"},
                               {"txtThorax", "PEthorax"},       {"txtAbdomen", "PEabdomen"},
                               {"txtExtremeties", "PEextremeties"}, {"txtLympNodes", "PElympnodes"},
                               {"txtGenitalia", "PEgenitalia"}, {"txtRectal", "PErectal"},
                               {"txtNeurological", "PEneurological"}};

// The search is linear over the twelve codes, e.g. "F1" gives box 0 and "O2" gives box 11.
int AllergyBox(const QString& code)
{
    for (int i = 0; i < 12; ++i)
        if (code == QLatin1String(kAllergyCodes[i]))
            return i;
    return -1;
}

// The compare is as text against QString::number, e.g. "3" with a count of 18 gives box 2, while
// "03" or " 3" gives -1.
int HistoryBox(const QString& value, int count)
{
    for (int i = 0; i < count; ++i)
        if (value == QString::number(i + 1))
            return i;
    return -1;
}

ProfileData LoadPatientProfile(db::Connection& c, const std::array<QString, 5>& masterAllergyCodes, const QString& txtPno,
                               const QString& txtId)
{
    ProfileData d;
    // The master's five codes go into slots 0-4; slots 5-11 stay empty unless the allergy table
    // has a row.
    for (int i = 0; i < 5; ++i)
        d.AllergyCodes[i] = masterAllergyCodes[i];
    // The master codes are listed first, so a code found both here and in the allergy row appears
    // twice in allergiesShown.
    for (int i = 0; i < 5; ++i)
        d.allergiesShown << d.AllergyCodes[i];

    // Every box gets an empty entry first, so a patient without a profile row still has all his
    // boxes cleared.
    for (const ExamBox& e : kExamBoxes)
        d.texts[QLatin1String(e.box)] = QString();
    d.texts[QStringLiteral("txtBriefHistory")] = QString();
    const db::Recordset profile =
        c.openRecordset(QStringLiteral("Select * from STATION..tbNurseProfile where Hospnum = ? and IDNum = ?"), {txtPno, txtId});
    // Only PH1-4, FH1-4 and PSH1-3 are read, which matches the four, four and three places the
    // save writes.
    if (!profile.eof()) {
        for (int i = 0; i < 4; ++i) {
            d.PH[i] = profile.text(QStringLiteral("PH%1").arg(i + 1));
            d.FH[i] = profile.text(QStringLiteral("FH%1").arg(i + 1));
        }
        for (int i = 0; i < 3; ++i)
            d.PSH[i] = profile.text(QStringLiteral("PSH%1").arg(i + 1));
        d.texts[QStringLiteral("txtBriefHistory")] = profile.text(QStringLiteral("briefhistory"));
        for (const ExamBox& e : kExamBoxes)
            d.texts[QLatin1String(e.box)] = profile.text(QLatin1String(e.column));
    }

    const db::Recordset allergies =
        c.openRecordset(QStringLiteral("Select * from PATIENT_DATA..tbMasterAllergies Where Hospnum = ?"), {txtPno});
    if (!allergies.eof()) {
        // An allergy row overwrites all twelve slots, the master's codes 1-5 included.
        for (int i = 0; i < 12; ++i)
            d.AllergyCodes[i] = allergies.text(QStringLiteral("AllergyID%1").arg(i + 1));
        // allergyOthers is set only here, so it stays unset when the hospital number has no
        // allergy row.
        d.allergyOthers = allergies.text(QStringLiteral("Others"));
        for (int i = 0; i < 12; ++i)
            d.allergiesShown << d.AllergyCodes[i];
    }
    return d;
}

QString ProfileLimitMessage(ProfileGroup group, int checkedCount)
{
    switch (group) {
    // The count includes the box just checked, e.g. a sixth checked allergy gives "Choose only
    // Five", and five or fewer give "".
    case ProfileGroup::Allergy: return checkedCount >= 6 ? QStringLiteral("Choose only Five") : QString();
    case ProfileGroup::PastHistory:
    // Past and family history share the limit of four; social history never gets a message.
    case ProfileGroup::FamilyHistory: return checkedCount >= 5 ? QStringLiteral("Choose only Four") : QString();
    case ProfileGroup::SocialHistory: break;
    }
    return QString();
}

QVariantList AllergySaveValues(const QString& txtPno, const QList<int>& checkedAllergyBoxes, const QString& others,
                               const std::array<QString, 12>& loadedCodes)
{
    QVariantList v{txtPno};
    // Only the first five checked boxes are used: with two checked, codes 3-5 go empty. Each index
    // must lie within 0-11 because it indexes kAllergyCodes.
    for (int i = 0; i < 5; ++i)
        v << (i < checkedAllergyBoxes.size() ? QString::fromLatin1(kAllergyCodes[checkedAllergyBoxes[i]]) : QString());
    v << others;
    // Codes 6-12 come from the last load, not from the boxes.
    for (int i = 5; i < 12; ++i)
        v << loadedCodes[i];
    return v;
}

QVariantList ProfileSaveValues(const ProfileEntry& e)
{
    // The order is hospital number, stay, brief history, then the nine examination texts in
    // kExamBoxes order.
    QVariantList v{e.txtPno, e.txtId, e.texts.value(QStringLiteral("txtBriefHistory"))};
    for (const ExamBox& box : kExamBoxes)
        v << e.texts.value(QLatin1String(box.box));
    // Writes each checked index as index + 1 into a fixed number of places and pads with empty
    // texts; checks beyond the places are dropped.
    auto values = [&v](const QList<int>& checked, int places) {
        for (int i = 0; i < places; ++i)
            v << (i < checked.size() ? QString::number(checked[i] + 1) : QString());
    };
    // The histories go past, social, then family, which is not the field order of ProfileEntry. 3
    // + 9 + 4 + 3 + 4 + 4 gives the 27 values.
    values(e.pastHistory, 4);
    values(e.socialHistory, 3);
    values(e.familyHistory, 4);
    v << text::boundDateTime(e.serverDateTime) << e.validatedUserId << e.txtFMOthers << e.txtOtherPE;
    return v;
}

void SavePatientProfile(db::Connection& c, const QVariantList& allergyValues, const QVariantList& profileValues)
{
    // The commit comes only after both procedure calls, so the allergy and profile writes are
    // committed together.
    db::Transaction t(c);
    c.callProcedure(QStringLiteral("CLINICAL_AREA..Nurse_Save_Allergy"), allergyValues);
    c.callProcedure(QStringLiteral("CLINICAL_AREA..Nurse_Save_Profile"), profileValues);
    t.commit();
}

} // namespace datasheet::chart
