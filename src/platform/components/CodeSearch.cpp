/*
 * Looks up codes of several kinds and stores the found row in that kind's record member.
 * SearchListing sends each kind number to its searcher. Most searchers first try an exact match on
 * the trimmed code and take it when exactly one row comes back. Otherwise they open a modal
 * frmCodeList through m_host to choose by code or name prefix; some do this only when SearchMode
 * is set. They answer false with no connection, a cancelled list, or no match allowed.
 */
#include "platform/components/AddressList.h"
#include "platform/components/CodeList.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/PrefixSearch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowHost.h"

namespace components {

namespace {
// Reads a field by name and converts it with Recordset::toText.
QString text(const QVariantMap& row, const char* name)
{
    return db::Recordset::toText(row.value(QString::fromLatin1(name)));
}
} // namespace

// Kinds 18 and 29 are matched before the default case, so they fill their full-rate records rather
// than the three-field Exam. Other exam kinds go through the catalogue table, and unknown kinds
// answer false without touching any record.
bool clsCodeSearch::SearchListing(const QString& searchText, int kind)
{
    switch (kind) {
    case 0: return searchAddress(searchText);
    case 1: return searchDoctor(searchText);
    case 16: return searchDosage(searchText);
    case 21: return searchOtherRevenue(searchText);
    case 13: {
        QVariantMap row;
        if (!searchCatalogue(searchText, QStringLiteral("Civil Status"),
                             QStringLiteral("select CivilStatusID as Code, CivilStatus from BUILD_FILE..tbCoCivilStatus "),
                             QStringLiteral("CivilStatusID"), QStringLiteral("CivilStatus"), row))
            return false;
        // The select aliases the id column to "Code", so the row holds the code under that name.
        CivilStatusRecord = {text(row, "Code"), text(row, "CivilStatus")};
        return true;
    }
    case 6: {
        QVariantMap row;
        if (!searchCatalogue(searchText, QStringLiteral("Diets"),
                             QStringLiteral("select DietID as Code, Diet, Remarks from BUILD_FILE..tbcoDiet "),
                             QStringLiteral("DietID"), QStringLiteral("Diet"), row))
            return false;
        DietRecord = {text(row, "Code"), text(row, "Diet"), text(row, "Remarks")};
        return true;
    }
    case 18: {
        const QString select = QStringLiteral("select LabExamID as Code, LabExamName, RateA, RateB, RateC, RateD, RateE, LabSectionID"
                                              " from BUILD_FILE..tbcoLabExam ");
        QVariantMap row;
        if (!searchCatalogue(searchText, QStringLiteral("Laboratory Examinations"), select, QStringLiteral("LabExamID"),
                             QStringLiteral("LabExamName"), row))
            return false;
        LABExamRecord = {text(row, "Code"), text(row, "LabExamName"), text(row, "RateA"), text(row, "RateB"), text(row, "RateC"),
                         text(row, "RateD"), text(row, "RateE"), text(row, "LabSectionID")};
        return true;
    }
    case 29: {
        const QString select = QStringLiteral("select XrayExamID as Code, XrayExam, RateA, RateB, RateC, RateD, RateE"
                                              " from BUILD_FILE..tbcoXrayExam ");
        QVariantMap row;
        if (!searchCatalogue(searchText, QStringLiteral("X-ray Examinations"), select, QStringLiteral("XrayExamID"),
                             QStringLiteral("XrayExam"), row))
            return false;
        XRayExamRecord = {text(row, "Code"), text(row, "XrayExam"), text(row, "RateA"), text(row, "RateB"), text(row, "RateC"),
                          text(row, "RateD"), text(row, "RateE")};
        return true;
    }
    default:
        if (isExamKind(kind))
            return searchExam(searchText, kind);
        return false;
    }
}

// Every select string ends with a space, so "where" can be appended. The exact lookup needs
// exactly one row; zero rows or several fall through to the list, which starts with the typed code
// and is ordered by the name column.
bool clsCodeSearch::searchCatalogue(const QString& typed, const QString& title, const QString& select,
                                    const QString& codeColumn, const QString& nameColumn, QVariantMap& row)
{
    if (!Connection)
        return false;
    const QString code = typed.trimmed();
    if (!code.isEmpty()) {
        // For civil status, for example, this becomes "select CivilStatusID as Code, CivilStatus
        // from BUILD_FILE..tbCoCivilStatus where CivilStatusID = ?", with the trimmed code as the
        // parameter.
        const db::Recordset rs = Connection->openRecordset(select + QStringLiteral("where ") + codeColumn + QStringLiteral(" = ?"), {code});
        if (rs.recordCount() == 1) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                row.insert(rs.fieldNames().at(i), rs.rows().first().value(i));
            return true;
        }
    }
    // Without SearchMode no list opens, and a failed exact lookup answers false.
    return SearchMode && chooseFromList(title, code, select + QStringLiteral("where "), codeColumn, nameColumn, nameColumn, row);
}

bool clsCodeSearch::searchAddress(const QString& text)
{
    if (!Connection)
        return false;
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        const db::Recordset rs = Connection->openRecordset(
            QStringLiteral("select ZipCode, Town, Province from BUILD_FILE..tbCoZipCode where ZipCode = ?"), {code});
        if (rs.recordCount() == 1) {
            AddressRecord = {rs.text(QStringLiteral("ZipCode")), rs.text(QStringLiteral("Town")), rs.text(QStringLiteral("Province"))};
            return true;
        }
    }
    if (!SearchMode)
        return false;
    // The address dialog lists zip code, town or province matches. Its Valid and fields are read
    // after showModal returns.
    frmAddressList list(Connection, code);
    ui::named(list);
    m_host.showModal(&list);
    if (!list.Valid)
        return false;
    AddressRecord = {list.ResultCode, list.Town, list.Province};
    return true;
}

QString clsCodeSearch::OtherRevenueItem::rate(const QString& roomClass) const
{
    const QString* rates[] = {&RateA, &RateB, &RateC, &RateD, &RateE, &RateF, &RateG, &RateH, &RateI};
    if (roomClass.size() == 1 && roomClass[0] >= QLatin1Char('A') && roomClass[0] <= QLatin1Char('I'))
        return *rates[roomClass[0].unicode() - 'A'];
    return RateA;
}

bool clsCodeSearch::chooseFromList(const QString& title, const QString& text, const QString& select,
                                   const QString& codeColumn, const QString& nameColumn, const QString& order,
                                   QVariantMap& chosen)
{
    // The lister captures a copy of the connection pointer and its strings by value, so it keeps
    // them for as long as the dialog lists.
    db::ConnectionPtr connection = Connection;
    frmCodeList list(title, text, [connection, select, codeColumn, nameColumn, order](const QString& typed) {
        const db::Condition codeOrName = db::eitherStartsWith(*connection, codeColumn, nameColumn, typed.trimmed());
        // The select passed in must end in "where ", because each listing appends the prefix
        // condition and then "order by" with the given order.
        return connection->openRecordset(select + QStringLiteral("%1 order by %2").arg(codeOrName.sql, order), codeOrName.params);
    });
    ui::named(list);
    m_host.showModal(&list);
    if (!list.Valid)
        return false;
    chosen = list.Chosen;
    return true;
}

// Name is assembled by the query as "Last, First Middle". The list is ordered by last then first
// name. This searcher does not check SearchMode, so the list opens whenever no single exact match
// is found.
bool clsCodeSearch::searchDoctor(const QString& typed)
{
    if (!Connection)
        return false;
    const QString select = QStringLiteral(
        "select DoctorID as Code, concat(LastName, ', ', FirstName, ' ', isnull(MiddleName, '')) as Name,"
        " FirstName, LastName, isnull(MiddleName, '') as MiddleName from BUILD_FILE..tbCoDoctor ");
    QVariantMap row;
    const QString code = typed.trimmed();
    // An empty code runs no exact query.
    const db::Recordset exact = code.isEmpty() ? db::Recordset()
                                               : Connection->openRecordset(select + QStringLiteral("where DoctorID = ?"), {code});
    if (exact.recordCount() == 1) {
        for (int i = 0; i < exact.fieldCount(); ++i)
            row.insert(exact.fieldNames().at(i), exact.rows().first().value(i));
    } else if (!chooseFromList(QStringLiteral("Doctors"), code, select + QStringLiteral("where "), QStringLiteral("DoctorID"),
                               QStringLiteral("LastName"), QStringLiteral("LastName, FirstName"), row)) {
        return false;
    }
    DoctorRecord = {text(row, "Code"), text(row, "FirstName"), text(row, "LastName"), text(row, "MiddleName")};
    return true;
}

// There is no exact lookup: the list always opens, ordered by DosageID, and only Code and
// Frequency are kept.
bool clsCodeSearch::searchDosage(const QString& typed)
{
    if (!Connection)
        return false;
    QVariantMap row;
    if (!chooseFromList(QStringLiteral("Dosages"), typed.trimmed(),
                        QStringLiteral("select DosageID as Code, Dosage, Frequency from BUILD_FILE..tbCoDosage where "),
                        QStringLiteral("DosageID"), QStringLiteral("Dosage"), QStringLiteral("DosageID"), row))
        return false;
    DosageRecord = {text(row, "Code"), text(row, "Frequency")};
    return true;
}

bool clsCodeSearch::searchOtherRevenue(const QString& typed)
{
    if (!Connection)
        return false;
    // The section is copied once at entry, so the exact query and every listing use the same
    // OtherSectionID.
    const QString section = OtherSectionID;
    QVariantMap row;
    const QString code = typed.trimmed();
    const QString bySection = QStringLiteral(
        "select OtherRevenueID as Code, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI"
        " from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = ? ");
    const db::Recordset exact = code.isEmpty() ? db::Recordset()
        : Connection->openRecordset(bySection + QStringLiteral("and OtherRevenueID = ?"), {section, code});
    if (exact.recordCount() == 1) {
        for (int i = 0; i < exact.fieldCount(); ++i)
            row.insert(exact.fieldNames().at(i), exact.rows().first().value(i));
    } else {
        db::ConnectionPtr connection = Connection;
        frmCodeList list(QStringLiteral("Services"), code, [connection, bySection, section](const QString& t) {
            const db::Condition codeOrName = db::eitherStartsWith(
                *connection, QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), t.trimmed());
            return connection->openRecordset(bySection + QStringLiteral("and %1 order by OtherRevenue").arg(codeOrName.sql),
                                             QVariantList{section} + codeOrName.params);
        });
        ui::named(list);
        m_host.showModal(&list);
        if (!list.Valid)
            return false;
        row = list.Chosen;
    }
    OtherRevenueRecord = {text(row, "Code"), text(row, "OtherRevenue"), text(row, "RateA"), text(row, "RateB"),
                          text(row, "RateC"), text(row, "RateD"), text(row, "RateE"), text(row, "RateF"),
                          text(row, "RateG"), text(row, "RateH"), text(row, "RateI")};
    return true;
}

namespace {
// Each exam kind's catalogue: its table, code column and name column (every one has RateA).
// The laboratory (18) and X-ray (29) kinds are searched above with their full rate records.
struct ExamCatalogue {
    int kind;
    const char* title;
    const char* table;
    const char* code;
    const char* name;
};
// Searched linearly. 18 and 29 appear here too, which makes isExamKind true for them, although
// SearchListing takes both in its own cases first.
const ExamCatalogue kExamCatalogues[] = {
    {12, "Audiometry", "BUILD_FILE..tbcoAudioExam", "AudioExamID", "AudioExam"},
    {14, "CT Scan", "BUILD_FILE..tbcoCTExam", "CTExamID", "CTExam"},
    {17, "Heart Station", "BUILD_FILE..tbcoHSExam", "HSExamID", "HSExam"},
    {18, "Laboratory", "BUILD_FILE..tbcoLabExam", "LabExamID", "LabExamName"},
    {20, "Nuclear Medicine", "BUILD_FILE..tbcoNuclearExam", "NuclearExamID", "NuclearExam"},
    {23, "Rehabilitation Medicine", "BUILD_FILE..tbcoPTExam", "PTExamID", "PTExam"},
    {25, "Pulmonary", "BUILD_FILE..tbcoRTSExam", "RTSExamID", "RTSExam"},
    {27, "Ultrasound", "BUILD_FILE..tbcoultraexam", "ultraexamid", "ultraexam"},
    {29, "X-Ray", "BUILD_FILE..tbcoXrayExam", "XrayExamID", "XrayExam"},
};
const ExamCatalogue* catalogueOf(int kind)
{
    for (const ExamCatalogue& c : kExamCatalogues)
        if (c.kind == kind)
            return &c;
    return nullptr;
}
} // namespace

bool clsCodeSearch::isExamKind(int kind)
{
    return catalogueOf(kind) != nullptr;
}

// Gives every exam kind one shape: laboratory and X-ray are reduced to code, name and RateA. An
// unknown kind gives an empty Exam.
clsCodeSearch::Exam clsCodeSearch::examRecord(int kind) const
{
    switch (kind) {
    case 12: return AudioExamRecord;
    case 14: return CTExamRecord;
    case 17: return HSExamRecord;
    case 18: return {LABExamRecord.ResultCode, LABExamRecord.LabExam, LABExamRecord.RateA};
    case 20: return NuclearExamRecord;
    case 23: return PTExamRecord;
    case 25: return RTSExamRecord;
    case 27: return UltraSoundRecord;
    case 29: return {XRayExamRecord.ResultCode, XRayExamRecord.XrayExam, XRayExamRecord.RateA};
    default: return {};
    }
}

bool clsCodeSearch::searchExam(const QString& typed, int kind)
{
    const ExamCatalogue* catalogue = catalogueOf(kind);
    if (!Connection || !catalogue)
        return false;
    // The code and name columns are aliased to Code and Name so one Exam shape fits every
    // catalogue. Kind 12, for example, gives "select AudioExamID as Code, AudioExam as Name, RateA
    // from BUILD_FILE..tbcoAudioExam ".
    const QString select = QStringLiteral("select %1 as Code, %2 as Name, RateA from %3 ")
                               .arg(QLatin1String(catalogue->code), QLatin1String(catalogue->name), QLatin1String(catalogue->table));
    QVariantMap row;
    const QString code = typed.trimmed();
    const db::Recordset exact = code.isEmpty() ? db::Recordset()
        : Connection->openRecordset(select + QStringLiteral("where %1 = ?").arg(QLatin1String(catalogue->code)), {code});
    if (exact.recordCount() == 1) {
        for (int i = 0; i < exact.fieldCount(); ++i)
            row.insert(exact.fieldNames().at(i), exact.rows().first().value(i));
    } else if (!SearchMode
               || !chooseFromList(QString::fromLatin1(catalogue->title), code, select + QStringLiteral("where "),
                                  QString::fromLatin1(catalogue->code), QString::fromLatin1(catalogue->name),
                                  QString::fromLatin1(catalogue->name), row)) {
        return false;
    }
    const Exam found{text(row, "Code"), text(row, "Name"), text(row, "RateA")};
    // Through SearchListing only kind 27 reaches the default branch, because 18 and 29 have their
    // own cases there.
    switch (kind) {
    case 12: AudioExamRecord = found; break;
    case 14: CTExamRecord = found; break;
    case 17: HSExamRecord = found; break;
    case 20: NuclearExamRecord = found; break;
    case 23: PTExamRecord = found; break;
    case 25: RTSExamRecord = found; break;
    default: UltraSoundRecord = found; break;
    }
    return true;
}

} // namespace components
