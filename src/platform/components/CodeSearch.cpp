#include "platform/components/AddressList.h"
#include "platform/components/CodeList.h"
#include "platform/components/Components.h"
#include "platform/hospitaldb/TextSearch.h"
#include "platform/ui/WindowHost.h"

namespace components {

bool clsCodeSearch::SearchListing(const QString& text, int kind)
{
    switch (kind) {
    case 0: return searchAddress(text);
    case 1: return searchDoctor(text);
    case 16: return searchDosage(text);
    case 21: return searchOtherRevenue(text);
    case 6: return searchDiet(text);
    case 18:
    case 29: {
        QVariantMap row;
        if (!searchExam(text, kind == 18 ? QStringLiteral("LB") : QStringLiteral("XR"), row))
            return false;
        const auto t = [&row](const char* name) { return db::Recordset::toText(row.value(QString::fromLatin1(name))); };
        if (kind == 18)
            LABExamRecord = {t("Code"), t("Description"), t("Section"), t("RateA"), t("RateB"), t("RateC"), t("RateD"), t("RateE")};
        else
            XRayExamRecord = {t("Code"), t("Description"), t("RateA"), t("RateB"), t("RateC"), t("RateD"), t("RateE")};
        return true;
    }
    default:
        // The other listings (diets, examinations) are searched by the windows that use them.
        return false;
    }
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
    frmAddressList list(Connection, code);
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
    db::ConnectionPtr connection = Connection;
    frmCodeList list(title, text, [connection, select, codeColumn, nameColumn, order](const QString& typed) {
        const hospitaldb::Condition codeOrName = hospitaldb::eitherStartsWith(*connection, codeColumn, nameColumn, typed.trimmed());
        return connection->openRecordset(select + QStringLiteral("%1 order by %2").arg(codeOrName.sql, order), codeOrName.params);
    });
    m_host.showModal(&list);
    if (!list.Valid)
        return false;
    chosen = list.Chosen;
    return true;
}

namespace {
QString text(const QVariantMap& row, const char* name)
{
    return db::Recordset::toText(row.value(QString::fromLatin1(name)));
}
} // namespace

bool clsCodeSearch::searchDoctor(const QString& typed)
{
    if (!Connection)
        return false;
    const QString select = QStringLiteral(
        "select DoctorID as Code, concat(LastName, ', ', FirstName, ' ', isnull(MiddleName, '')) as Name,"
        " FirstName, LastName, isnull(MiddleName, '') as MiddleName from BUILD_FILE..tbCoDoctor ");
    QVariantMap row;
    const QString code = typed.trimmed();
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
            const hospitaldb::Condition codeOrName = hospitaldb::eitherStartsWith(
                *connection, QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), t.trimmed());
            return connection->openRecordset(bySection + QStringLiteral("and %1 order by OtherRevenue").arg(codeOrName.sql),
                                             QVariantList{section} + codeOrName.params);
        });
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

bool clsCodeSearch::findOrChoose(const QString& title, const QString& text, const QString& select, const QString& byCode,
                                 const QString& byPrefix, const QVariantList& leading, QVariantMap& row)
{
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        const db::Recordset exact = Connection->openRecordset(select + byCode, leading + QVariantList{code});
        if (exact.recordCount() == 1) {
            for (int i = 0; i < exact.fieldCount(); ++i)
                row.insert(exact.fieldNames().at(i), exact.rows().first().value(i));
            return true;
        }
    }
    db::ConnectionPtr connection = Connection;
    frmCodeList list(title, code, [connection, select, byPrefix, leading](const QString& typed) {
        const QString prefix = typed + QStringLiteral("%");
        return connection->openRecordset(select + byPrefix, leading + QVariantList{prefix, prefix});
    });
    m_host.showModal(&list);
    if (!list.Valid)
        return false;
    row = list.Chosen;
    return true;
}

bool clsCodeSearch::searchDiet(const QString& typed)
{
    if (!Connection)
        return false;
    QVariantMap row;
    if (!findOrChoose(QStringLiteral("Diets"), typed,
                      QStringLiteral("select DietID as Code, Diet, isnull(Remarks, '') as Remarks from BUILD_FILE..tbCoDiet "),
                      QStringLiteral("where DietID = ?"), QStringLiteral("where DietID like ? or Diet like ? order by Diet"), {}, row))
        return false;
    DietRecord = {text(row, "Code"), text(row, "Diet"), text(row, "Remarks")};
    return true;
}

// The examinations come from the station's catalogue (active ones), with the prices of
// classes A to E beside each.
bool clsCodeSearch::searchExam(const QString& typed, const QString& department, QVariantMap& row)
{
    if (!Connection)
        return false;
    QString select = QStringLiteral("select E.Code, E.Description, isnull(E.sectioncode, '') as Section");
    for (const char* c : {"A", "B", "C", "D", "E"})
        select += QStringLiteral(", (select P.Amount from STATION..tbNurseExamPrices P where P.RevenueID = E.RevenueID"
                                 " and P.Code = E.Code and P.RoomClassID = '%1') as Rate%1").arg(QLatin1String(c));
    select += QStringLiteral(" from STATION..tbNurseExams E where E.RevenueID = ? and E.Status = 'A' ");
    return findOrChoose(department == QLatin1String("LB") ? QStringLiteral("Laboratory Examinations") : QStringLiteral("X-ray Examinations"),
                        typed, select, QStringLiteral("and E.Code = ?"),
                        QStringLiteral("and (E.Code like ? or E.Description like ?) order by E.Description"), {department}, row);
}

} // namespace components
