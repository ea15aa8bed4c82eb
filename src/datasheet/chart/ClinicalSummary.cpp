/*
 * Builds the clinical summary of one chosen confinement as a list of styled text runs, and writes
 * such runs into a rich text box. BuildClinicalSummary first writes a centred header. It then
 * opens the confinement through the shared patient search, as an out-patient registration when the
 * key ends in 'B' and as an admission otherwise. If that succeeds, it writes the particulars and
 * details. Last comes one section per result kind read from the database. Since opening changes
 * which patient the search holds, ReopenChartPatient opens the chart's own admission or
 * registration in the search again, and AppendClinicalText renders one run at the box's cursor.
 */
#include "datasheet/chart/ClinicalSummary.h"
#include "datasheet/chart/Banner.h"
#include "platform/components/Components.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace datasheet::chart {

namespace {

// Runs end their lines with CR LF; AppendClinicalText turns each one into a single line break.
const QString kLineEnd = QStringLiteral("\r\n");

// Drops trailing whitespace only; leading blanks stay, unlike QString::trimmed.
QString trimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// A zero or negative count gives an empty string.
QString blanks(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }

// A date cell of the confinement list as "mm/dd/yyyy" (empty stays empty).
QString cellDate(const QString& cell)
{
    if (cell.trimmed().isEmpty())
        return QString();
    // A cell that does not parse as a date is shown as it came, untrimmed.
    const QDateTime when = db::Recordset::toDateTime(cell.trimmed());
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : cell;
}

QString sexText(const QString& sex)
{
    if (sex == QLatin1String("M"))
        return QStringLiteral("Male");
    if (sex == QLatin1String("F"))
        return QStringLiteral("Female");
    // Any code other than exactly "M" or "F", including lowercase or padded codes, shows nothing.
    return QString();
}

// Collects runs into the caller's list. label and value give the particulars' blue captions and
// black values, both in 10-point Courier New, a fixed-width font.
struct Writer {
    QList<ClinicalRun>& runs;
    void add(const QString& text, int size, const char* font, int color, bool italic = false)
    {
        runs << ClinicalRun{text, size, QString::fromLatin1(font), color, italic};
    }
    void label(const QString& text) { add(text, 10, "Courier New", kSummaryBlue); }
    void value(const QString& text) { add(text, 10, "Courier New", kSummaryBlack); }
};

// What the summary shows of the opened confinement.
struct Particulars {
    QString last, first, middle, age, sex, civil, birth, number, hospNum, room, attending, admitting, diagnosis, complaints,
        finalDiagnosis;
    bool outPatient = false;
};

} // namespace

// Trims the value and pads it with blanks to `width`. A trimmed value as long as the width or
// longer comes back as given, untrimmed and not cut, so it pushes the following columns right. For
// example, (" ANA ", 5) gives "ANA  " and ("REYES", 3) gives "REYES". The third argument is not
// used.
QString PadRight(const QString& value, int width, int)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() < width)
        return trimmed + blanks(int(width - trimmed.size()));
    return value;
}

// Counts the blanks that centre text on an 80-column line: 40 less half the trimmed length,
// rounded. A 7-character text gives 36.5, which rounds to 36; a 9-character one gives 35.5, which
// also rounds to 36. Empty text gives 40, and text longer than 80 gives 0.
int CentringBlanks(const QString& text)
{
    const double half = double(text.trimmed().size()) / 2.0;
    // Banker's rounding: a half goes to the even neighbour.
    const int n = int(std::nearbyint(40.0 - half));
    return qMax(0, n);
}

// A key whose trimmed form ends in uppercase 'B' counts as an out-patient key: "1023B " does,
// "1023b" does not.
bool IsOutPatientKey(const QString& key) { return key.trimmed().endsWith(QLatin1Char('B')); }

QList<ClinicalRun> BuildClinicalSummary(Program& program, const Confinement& chosen, const QString& txtPno)
{
    QList<ClinicalRun> runs;
    Writer w{runs};
    // With empty hospital texts, each header line becomes 40 blanks and a line end.
    const QString hospitalName = program::state<DatasheetTexts>(program).HospitalNameText.trimmed();
    const QString hospitalAddress = program::state<DatasheetTexts>(program).HospitalAddressText.trimmed();
    w.add(kLineEnd, 14, "Arial", kSummaryBlue);
    w.add(blanks(CentringBlanks(hospitalName)) + hospitalName + kLineEnd, 10, "Courier New", kSummaryBlack);
    w.add(blanks(CentringBlanks(hospitalAddress)) + hospitalAddress + kLineEnd, 10, "Courier New", kSummaryBlack);
    w.add(blanks(62) + QStringLiteral("Clinical Summary") + kLineEnd, 14, "Monotype Corsiva", kSummaryBlue);
    w.add(kLineEnd, 14, "Arial", kSummaryBlue);

    components::clsPatientSearch& search = *program::components(program).patientSearch;
    Particulars p;
    bool opened = false;
    // For an out-patient, the registration is opened for this key and hospital number, then its
    // patient is loaded. The room always shows as ER/OPD, and the admitting doctor, admitting
    // diagnosis and final diagnosis stay empty.
    if (IsOutPatientKey(chosen.key)) {
        p.outPatient = true;
        if (search.PatientClass().clsOutPatient.OpenOutPatient(chosen.key, txtPno)) {
            opened = true;
            search.PatientClass().clsOutPatient.LoadPatient(txtPno);
            const auto& o = search.PatientClass().clsOutPatient;
            p.last = o.Patient.LastName;
            p.first = o.Patient.FirstName;
            p.middle = o.Patient.MiddleName;
            p.age = o.Patient.Age;
            p.sex = o.Patient.Sex;
            p.civil = o.Patient.CivilStatus;
            p.birth = o.Patient.BirthDate;
            p.number = o.IDNumber;
            p.hospNum = o.HospitalNumber;
            p.room = QStringLiteral("ER/OPD");
            p.attending = o.doctor1.completename;
            p.complaints = o.OPDHistory.ChiefComplaint;
        }
    } else {
        // The admission is validated on a copy, so chosen.key itself is never changed by the
        // search.
        QString key = chosen.key;
        if (search.ValidateAdmission(key)) {
            opened = true;
            const auto& a = search.Admission();
            p.last = a.Patient.LastName;
            p.first = a.Patient.FirstName;
            p.middle = a.Patient.MiddleName;
            p.age = a.Age;
            p.sex = a.Patient.Sex;
            p.civil = a.Patient.CivilStatus;
            p.birth = a.Patient.BirthDate;
            p.number = a.IDNumber;
            p.hospNum = a.HospitalNumber;
            p.room = a.RoomID;
            p.attending = a.AttendingDoctor1.completename;
            p.admitting = a.AdmittingDoctor.completename;
            p.diagnosis = a.History.AdmittingDiagnosis;
            p.complaints = a.History.ChiefComplaint;
            p.finalDiagnosis = a.History.FinalDiagnosis;
        }
    }

    // When the opening fails, the particulars and details are skipped, but the header and the
    // result sections are still written.
    if (opened) {
        const QString b = QStringLiteral(" ");
        // Writes three rows of three label/value pairs. Names are padded to 15 and age, sex and
        // civil status to 10, so the later columns start at the same place on every row as long as
        // no value overflows its width.
        w.label(QStringLiteral("Lastname   :"));
        w.value(b + PadRight(p.last, 15));
        w.label(b + QStringLiteral("Age         :"));
        w.value(b + PadRight(p.age, 10));
        w.label(b + QStringLiteral("Admission Number :"));
        w.value(b + p.number + kLineEnd);
        w.label(QStringLiteral("Firstname  :"));
        w.value(b + PadRight(p.first, 15));
        w.label(b + QStringLiteral("Sex         :"));
        w.value(b + PadRight(sexText(p.sex), 10));
        w.label(b + QStringLiteral("Hospital Number  :"));
        w.value(b + p.hospNum + kLineEnd);
        w.label(QStringLiteral("Middlename :"));
        w.value(b + PadRight(p.middle, 15));
        w.label(b + QStringLiteral("Civil Status:"));
        w.value(b + PadRight(p.civil, 10));
        w.label(b + QStringLiteral("Room/Ward Number :"));
        w.value(b + p.room + kLineEnd);
        w.label(QStringLiteral("Birthdate  :"));
        w.value(b + trimmedRight(p.birth) + kLineEnd);
        w.add(QString(57, QLatin1Char('_')) + kLineEnd, 14, "Arial", kSummaryBlack);
        w.add(kLineEnd, 14, "Arial", kSummaryBlue);

        // Each detail line pairs a 10-point italic blue label with an 8-point black value set off
        // by five blanks.
        const auto detail = [&](const char* label, const QString& value) {
            w.add(QString::fromLatin1(label), 10, "Courier New", kSummaryBlue, true);
            w.add(blanks(5) + value + kLineEnd, 8, "Arial", kSummaryBlack);
        };
        detail("Date Admitted        :", cellDate(chosen.admitted));
        detail("Date Discharged      :", cellDate(chosen.discharged));
        detail("Attending Physician  :", p.attending);
        detail("Admitting Doctor     :", p.admitting);
        detail("Admitting Diagnosis  :", p.diagnosis);
        detail("Chief Complaints     :", p.complaints);
        // An out-patient's Final Diagnosis caption has no value and no line end of its own; the
        // line end written right after it closes the line.
        if (p.outPatient)
            w.add(QStringLiteral("Final Diagnosis      :"), 10, "Courier New", kSummaryBlue, true);
        else
            detail("Final Diagnosis      :", p.finalDiagnosis);
        w.add(kLineEnd, 14, "Arial", kSummaryBlue, true);
    }

    db::Connection& c = program::connection(program);
    struct Section {
        QString kind;
        const char* heading;
    };
    // Result kinds 1 to 3 and the CT-scan kind from clsConfinementResults are read for the chosen
    // key in this order.
    const Section sections[] = {{QStringLiteral("1"), "Medications :"},
                                {QStringLiteral("2"), "Xray Examinations :"},
                                {QStringLiteral("3"), "Ultrasound Examinations :"},
                                {components::clsConfinementResults::CTScanKind, "CT-Scan Examinations :"}};
    for (const Section& s : sections) {
        db::Recordset rs = components::clsConfinementResults::GetConfinementResults(c, chosen.key, s.kind);
        // The heading appears only when the section has rows; the closing line end below is
        // written either way.
        if (!rs.eof())
            w.add(QString::fromLatin1(s.heading) + kLineEnd, 10, "Arial", kSummaryBlue, true);
        if (s.kind == QLatin1String("1")) {
            // Medications get a header at fixed widths, then one row per record whose TransDate is
            // not null. The columns are padded by PadRight and followed by blanks (10+3, 30+5,
            // 20+5, 3+2).
            if (!rs.eof())
                w.add(blanks(7) + PadRight(QStringLiteral("Rx Date"), 13) + PadRight(QStringLiteral("Brand Name"), 35)
                          + PadRight(QStringLiteral("Dosage"), 25) + PadRight(QStringLiteral("Qty"), 5) + kLineEnd,
                      8, "Courier New", kSummaryBlack);
            for (; !rs.eof(); rs.moveNext()) {
                if (rs.isNull(QStringLiteral("TransDate")))
                    continue;
                w.add(PadRight(rs.text(QStringLiteral("TransDate")), 10) + blanks(3)
                          + PadRight(rs.text(QStringLiteral("Drug Name")), 30) + blanks(5)
                          + PadRight(rs.text(QStringLiteral("Dosage")), 20) + blanks(5)
                          + PadRight(rs.text(QStringLiteral("Quantity")), 3) + blanks(2) + kLineEnd,
                      8, "Courier New", kSummaryBlack);
            }
        } else {
            for (; !rs.eof(); rs.moveNext()) {
                // For other kinds, each record gives a blue line with the examination and its
                // date, a black line with the interpretation, and a blank line.
                w.add(blanks(10) + rs.text(QStringLiteral("Examination")) + QLatin1Char(' ') + rs.text(QStringLiteral("Exam. Date"))
                          + kLineEnd,
                      8, "Arial", kSummaryBlue);
                w.add(rs.text(QStringLiteral("INTERPRETATION")) + kLineEnd, 8, "Arial", kSummaryBlack);
                w.add(kLineEnd, 8, "Arial", kSummaryBlack);
            }
        }
        w.add(kLineEnd, 14, "Arial", kSummaryBlue, true);
    }
    return runs;
}

// Makes the chart's own patient current in the patient search again. For an in-patient, the
// admission number is validated on a copy, the result is ignored, and no box is rewritten. For an
// out-patient, the registration is opened the clinical-summary way, which writes room "ER/OPD"
// among its boxes.
BoxTexts ReopenChartPatient(Program& program, bool inPatientOption, const QString& txtId, const QString& txtPno)
{
    BoxTexts boxes;
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    if (inPatientOption) {
        QString id = txtId;
        search.ValidateAdmission(id);
        return boxes;
    }
    return OpenChartOutPatient(program, txtId, txtPno, OutPatientOpening::ClinicalSummary);
}

namespace {
// Colour ints hold red in the low byte, green in the next byte and blue in bits 16 to 23; 0xFF0000
// gives pure blue and 0x0000FF pure red.
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
} // namespace

// Inserts one run at the box's cursor, starting from the cursor's own format and overriding only
// family, colour, point size and italics. Setting the cursor back on the box leaves it after the
// insert, so the next run follows on.
void AppendClinicalText(QTextEdit* box, const ClinicalRun& run)
{
    QTextCursor cursor = box->textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamilies({run.font});
    format.setForeground(fromBgr(run.color));
    format.setFontPointSize(run.size);
    format.setFontItalic(run.italic);
    QString text = run.text;
    // QTextCursor::insertText starts a new block at each "\n", so each CR LF is first reduced to
    // one "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(text, format);
    box->setTextCursor(cursor);
}

} // namespace datasheet::chart
