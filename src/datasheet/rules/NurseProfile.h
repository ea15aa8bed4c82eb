#pragma once
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace datasheet::chart {

// The allergy boxes chkAllergy(0..11): their captions and codes.
extern const char* const kAllergyCaptions[12];
extern const char* const kAllergyCodes[12];
// chkPh(0..17), chkFH(0..7), chkPSH(0..2): captions (values are index + 1).
extern const char* const kPastHistoryCaptions[18];
extern const char* const kFamilyHistoryCaptions[8];
extern const char* const kSocialHistoryCaptions[3];

// The box of an allergy code, compared exactly ("f1" is no code); -1 when no box has it.
int AllergyBox(const QString& code);
// The box of a history value "1".."count" of a group of `count` boxes; -1 for anything else.
int HistoryBox(const QString& value, int count);

// The nine examination boxes and the profile columns they show, in the save's order.
struct ExamBox {
    const char* box;
    const char* column;
};
extern const ExamBox kExamBoxes[9];

// What LoadPatientProfile reads for the hospital number and stay.
struct ProfileData {
    std::array<QString, 12> AllergyCodes;   // after the load: master 1-5 replaced by the row's 1-12
    QStringList allergiesShown;             // every code to check, in load order (master 1-5, then row 1-12)
    std::array<QString, 4> PH, FH;
    std::array<QString, 3> PSH;
    QMap<QString, QString> texts;           // txtBriefHistory and the nine examination boxes
    std::optional<QString> allergyOthers;   // txtAllergyOthers, when the allergy table has a row
};
// `masterAllergyCodes` are the patient master's allergy codes 1-5 ("" each when the hospital
// number has no master record).
ProfileData LoadPatientProfile(db::Connection& connection, const std::array<QString, 5>& masterAllergyCodes,
                               const QString& txtPno, const QString& txtId);

// The selection limits: the message when a group now has too many boxes checked, else "".
enum class ProfileGroup { Allergy, PastHistory, FamilyHistory, SocialHistory };
QString ProfileLimitMessage(ProfileGroup group, int checkedCount);

// The 14 values of CLINICAL_AREA..Nurse_Save_Allergy: hospital number, codes 1-5 from the first
// five checked allergy boxes, the other allergies, codes 6-12 as the last load left them.
QVariantList AllergySaveValues(const QString& txtPno, const QList<int>& checkedAllergyBoxes, const QString& others,
                               const std::array<QString, 12>& loadedCodes);
// The 27 values of CLINICAL_AREA..Nurse_Save_Profile.
struct ProfileEntry {
    QString txtPno, txtId;
    QMap<QString, QString> texts;        // txtBriefHistory and the nine examination boxes
    QList<int> pastHistory, familyHistory, socialHistory;   // checked box indexes, ascending
    QDateTime serverDateTime;            // the server's time, bound as a date-time
    QString validatedUserId;
    QString txtFMOthers, txtOtherPE;
};
QVariantList ProfileSaveValues(const ProfileEntry& entry);
// Both saves, in one transaction on the user's connection.
void SavePatientProfile(db::Connection& connection, const QVariantList& allergyValues, const QVariantList& profileValues);

} // namespace datasheet::chart
