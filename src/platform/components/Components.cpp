/*
 * Implements several suite components: drug connections, hemodialysis package lookups, key
 * upper-casing, the factory that maps class names to constructors, and the clinical summaries for
 * confinements, results, requests and vital signs. Each summary runs one parameterized query,
 * rewrites its date columns into US-style text and returns a new Recordset whose column headers
 * are display titles. clshemomain reaches its connection, message box and window host through
 * members that may be set after construction; when one is unset at use, a DbError is thrown
 * instead of following a null pointer. The factory keys its makers by lower-cased class name, so
 * lookups ignore case.
 */
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/components/KeyPress.h"
#include "platform/components/LabResultViewer.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/StatementOfAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/text/Rtf.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FixedDialog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowHost.h"

namespace components {

// Success means openWorkingConnection gave a non-null connection; the call counter grows on every
// call, failed ones included.
bool clsDrug::InitConnect(const QString& connectionString)
{
    ++m_initConnectCalls;
    m_connection = openWorkingConnection(connectionString);
    return m_connection != nullptr;
}

bool clsListDrugs::InitConnection(const QString& connectionString)
{
    m_connection = openWorkingConnection(connectionString);
    return m_connection != nullptr;
}

// Both connection getters go through connection(), so each throws while Connection is unset. The
// lambdas capture this, so the environment is usable only while this component lives, and they
// share m_patientType with the component.
clshemomain::clshemomain()
    : SuiteComponent(QStringLiteral("Drossane.clshemomain")),
      components::HemoMain(Environment{
          [this]() -> db::Connection& { return connection(); },
          [this]() -> db::Connection& { return connection(); },
          [this] { return m_patientType; },
          [this](const QString& value) { m_patientType = value; },
          [this]() -> ui::MessageBox& {
              // The check runs at each use, not at construction, so m_box may be assigned any time
              // before the first message.
              if (!m_box)
                  throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
              return *m_box;
          }})
{
}

// Checked on every call, so assigning Connection after construction is enough; until then every
// query path throws.
db::Connection& clshemomain::connection()
{
    if (!Connection)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
    return *Connection;
}

// The second argument is ignored. Blank or whitespace-only text answers false without a query,
// e.g. "  " gives false.
bool clshemomain::IsPackageCode(const QString& text, int)
{
    if (text.trimmed().isEmpty())
        return false;
    return !connection()
                .openRecordset(QStringLiteral("select top 1 PackageCode from HEMODIALYSIS..tbhemopackage where PackageCode = ?"),
                               {text})
                .isEmpty();
}

// Because IsPackageCode answers false for blank text, a blank code counts as new: "" gives true.
bool clshemomain::IsNewPackageCode(const QString& code)
{
    return !IsPackageCode(code, 0);
}

// The host is checked before the query, so a missing host costs no database round trip.
void clshemomain::ViewPackageCode()
{
    if (!m_host)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
    // One row per package code; the CASE maps PackageType '1' to HMO, '0' to NON - HMO and
    // anything else to empty, and max() collapses the rows of each code into one.
    const db::Recordset rs = connection().openRecordset(QStringLiteral(
        "select PackageCode as Code, max(PackageName) as Name, max(case when PackageType = '1' then 'HMO' when PackageType = '0'"
        " then 'NON - HMO' else '' end) as Type from HEMODIALYSIS..tbhemopackage group by PackageCode order by PackageCode"));
    ui::FixedDialog window;
    window.setObjectName(QStringLiteral("frmPackageCodes"));
    window.setWindowTitle(QStringLiteral("Package Codes"));
    // Sizes are in twips; the window is then fixed to the size just placed, so the user cannot
    // resize it.
    ui::placeTw(&window, 0, 0, 6300, 4200);
    window.setFixedSize(window.size());
    auto* grid = ui::make<ui::FlexGrid>(&window, "grdPackageCodes", {60, 60, 6120, 3600});
    grid->bind(rs);
    // Column 0 gets width zero, so it is hidden; columns 1 to 3 then total 5800 twips inside the
    // 6120-twip grid.
    grid->setColWidthTw(0, 0);
    grid->setColWidthTw(1, 1000);
    grid->setColWidthTw(2, 3600);
    grid->setColWidthTw(3, 1200);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_host->showModal(&window);
}

// Values outside 1..0xFFFF come back unchanged (0 or -5 stay as they are); others are treated as
// one UTF-16 unit, so 97 ('a') becomes 65 ('A').
int KeyPress::upperCased(int keyAscii)
{
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    return QChar(static_cast<char16_t>(keyAscii)).toUpper().unicode();
}

ComponentFactory::ComponentFactory(ui::MessageBox& box, ui::WindowHost& host)
{
    // Keys are stored lower-cased, matching the lookup in create and setMaker, so
    // "fenwarra.CLSCODESEARCH" finds the same maker.
    auto add = [this](const QString& id, std::function<std::shared_ptr<SuiteComponent>()> f) {
        m_makers[id.toLower()] = std::move(f);
    };
    // The makers capture box and host by reference, so they must outlive every maker call made
    // through this factory.
    add(QStringLiteral("TORVIK_User.clsCurrentUser"), [&box, &host] { return std::make_shared<UserComponent>(box, host); });
    add(QStringLiteral("Varnolt.LabResultViewer"), [&host] { return std::make_shared<LabResultViewer>(host); });
    add(QStringLiteral("Brellin.clsDrug"), [] { return std::make_shared<clsDrug>(); });
    add(QStringLiteral("Quorvane.clsPatientSearch"), [] { return std::make_shared<clsPatientSearch>(); });
    add(QStringLiteral("Ostavel.clsListDrugs"), [&host] { return std::make_shared<clsListDrugs>(host); });
    add(QStringLiteral("Tamsoret.clsListGeneric"), [&host] { return std::make_shared<clsListGeneric>(host); });
    add(QStringLiteral("Pirlode.KeyPress"), [] { return std::make_shared<KeyPress>(); });
    add(QStringLiteral("Fenwarra.clsCodeSearch"), [&host] { return std::make_shared<clsCodeSearch>(host); });
    add(QStringLiteral("Ulvenna.clsSOA"), [] { return std::make_shared<clsSOA>(); });
    add(QStringLiteral("Nolvary.ICDCodeSearch"), [&host] { return std::make_shared<ICDCodeSearch>(&host); });
    add(QStringLiteral("Selvaro.clsRequest"), [] { return std::make_shared<clsRequest>(); });
    add(QStringLiteral("Selvaro.clsResults"), [] { return std::make_shared<clsResults>(); });
    add(QStringLiteral("Selvaro.clsConfinementResults"), [] { return std::make_shared<clsConfinementResults>(); });
    add(QStringLiteral("Selvaro.clsConfinement"), [] { return std::make_shared<clsConfinement>(); });
    add(QStringLiteral("Drossane.clshemomain"), [&host] {
        // clshemomain takes no host in its constructor; the host is attached afterwards, and
        // ViewPackageCode throws if it never is.
        auto hemo = std::make_shared<clshemomain>();
        hemo->setWindowHost(&host);
        return hemo;
    });
}

// An unknown name throws a DbError. A known name is recorded as passed, in its original case,
// before the maker runs, so a maker that throws still leaves the name in created().
std::shared_ptr<SuiteComponent> ComponentFactory::create(const QString& progId)
{
    const auto it = m_makers.find(progId.toLower());
    if (it == m_makers.end())
        throw db::DbError(QStringLiteral("ActiveX component can't create object (%1)").arg(progId), QStringLiteral("Components"));
    m_created << progId;
    return it->second();
}

} // namespace components

namespace components {

namespace {

// Null or empty values become a null variant; a value that does not parse as a date-time is
// returned unchanged rather than dropped.
QVariant dateTimeText(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    const QDateTime when = ui::asDateTime(v);
    return when.isValid() ? QVariant(ui::usLocale().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))) : v;
}

db::Recordset vitalSigns(db::Connection& connection, const QString& idNum)
{
    // Newest first; VitalID orders readings that share the same TransDate.
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select TransDate, BloodPressure, Temperature, RespiratoryRate, PulseRate, UserID"
                       " from STATION..tbNurseVitalSigns where IdNum = ? order by TransDate desc, VitalID desc"),
        {idNum.trimmed()});
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    // Only column 0, TransDate, is rewritten; the six headers below replace the selected column
    // names one for one.
    for (QVariantList row : rs.rows()) {
        row[0] = dateTimeText(row[0]);
        rows.append(row);
    }
    return db::Recordset({QStringLiteral("DATE / TIME"), QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
                          QStringLiteral("RESPIRATORY RATE"), QStringLiteral("PULSE RATE"), QStringLiteral("ENCODER")},
                         rows);
}

} // namespace

db::Recordset clsConfinement::GetConfinementPeriod(db::Connection& connection, const QString& hospNum,
                                                   const QDateTime& admissionDate)
{
    // Every confinement up to the admission's date; without an admission, every one (no bound
    // at all: the latest date-time the server holds is not one the program should make up).
    QString sql = QStringLiteral(
        "select IdNum, AdmDate, DcrDate, Room from ("
        " select IdNum, AdmDate, DcrDate, RoomID as Room from PATIENT_DATA..tbPatient where HospNum = ?"
        " union all select IdNum, AdmDate, DcrDate, 'OPD' from PATIENT_DATA..tbOutPatient where HospNum = ?) S");
    // The same trimmed hospital number is bound twice, once for each branch of the union.
    QVariantList params{hospNum.trimmed(), hospNum.trimmed()};
    // The filter is added outside the derived table S, so it bounds inpatient and outpatient rows
    // alike.
    if (admissionDate.isValid()) {
        sql += QStringLiteral(" where AdmDate <= ?");
        params << admissionDate;
    }
    const db::Recordset rs = connection.openRecordset(sql + QStringLiteral(" order by AdmDate desc"), params);
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (QVariantList row : rs.rows()) {
        // Columns 1 and 2 are AdmDate and DcrDate; a null discharge date stays null.
        row[1] = dateTimeText(row[1]);
        row[2] = dateTimeText(row[2]);
        rows.append(row);
    }
    return db::Recordset({QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                          QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")},
                         rows);
}

db::Recordset clsConfinementResults::GetConfinementResults(db::Connection& connection, const QString& idNum, const QString& kind)
{
    // Kind "1" lists pharmacy charge lines that carry no status, showing the date only, an
    // always-empty Dosage column and the quantity as number text (2.0 becomes "2").
    if (kind == QLatin1String("1")) {
        const db::Recordset rs = connection.openRecordset(
            QStringLiteral("select TransDate, Description, Quantity from BILLING..vwVelmor_ChargeLines"
                           " where IdNum = ? and RevenueID = 'PH' and Status is null order by TransDate, ChargeID"),
            {idNum.trimmed()});
        QList<QVariantList> rows;
        for (const QVariantList& row : rs.rows()) {
            const QDateTime when = db::Recordset::toDateTime(row[0]);
            rows << QVariantList{when.isValid() ? QVariant(when.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(), row[1],
                                 QString(), row[2].isNull() ? QVariant() : QVariant(QString::number(row[2].toDouble()))};
        }
        return db::Recordset({QStringLiteral("TransDate"), QStringLiteral("Drug Name"), QStringLiteral("Dosage"),
                              QStringLiteral("Quantity")},
                             rows);
    }
    // Kinds "2", "3" and CTScanKind select the radiology department; any other kind returns an
    // empty Recordset without a query.
    QString department;
    if (kind == QLatin1String("2"))
        department = QStringLiteral("XR");
    else if (kind == QLatin1String("3"))
        department = QStringLiteral("US");
    else if (kind == CTScanKind)
        department = QStringLiteral("CT");
    else
        return {};
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select ExamName, TransDate, Interpretation from RADIOLOGY..tbRadioResult"
                       " where IdNum = ? and RevenueID = ? order by TransDate, LineID"),
        {idNum.trimmed(), department});
    QList<QVariantList> rows;
    for (QVariantList row : rs.rows()) {
        row[1] = dateTimeText(row[1]);
        // The reading is kept as rich text; the summary shows its words.
        row[2] = text::rtfToPlainText(db::Recordset::toText(row[2]));
        rows << row;
    }
    return db::Recordset({QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("INTERPRETATION")}, rows);
}

db::Recordset clsRequest::GetRequests(db::Connection& connection, const QString& idNum, const QString& kind)
{
    // Kind 1 is processed but without a result, 2 is not yet processed, 3 has a result, 4 returns
    // vital signs instead, and any other kind returns an empty Recordset.
    QString filter;
    if (kind == QLatin1String("1"))
        filter = QStringLiteral("ProcessDate is not null and ResultDate is null");
    else if (kind == QLatin1String("2"))
        filter = QStringLiteral("ProcessDate is null");
    else if (kind == QLatin1String("3"))
        filter = QStringLiteral("ResultDate is not null");
    else if (kind == QLatin1String("4"))
        return vitalSigns(connection, idNum);
    else
        return {};
    // The filter is spliced into the SQL text, but it only ever holds one of the three fixed
    // strings above; the patient number stays a bound parameter.
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select Description, Quantity, RevenueID, RequestDate, ItemID, RequestBy, ProcessDate, ProcessBy,"
                       " ResultDate, ResultBy from CLINICAL_AREA..tbVelmorlogbook"
                       " where IdNum = ? and CancelDate is null and %1 order by RequestDate, LogID").arg(filter),
        {idNum.trimmed()});
    const QStringList fields = {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("DEPT"),
                                QStringLiteral("REQUEST DATE/TIME"), QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                                QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
                                QStringLiteral("RESULT DATE/TIME"), QStringLiteral("RESULT BY")};
    const auto dateText = [](const QVariant& v) -> QVariant {
        if (v.isNull() || v.toString().isEmpty())
            return {};
        const QDateTime when = ui::asDateTime(v);
        return when.isValid() ? QVariant(ui::usLocale().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))) : v;
    };
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (QVariantList row : rs.rows()) {
        // Columns 3, 6 and 8 are the request, process and result dates, formatted the same way as
        // dateTimeText does.
        for (int i : {3, 6, 8})
            row[i] = dateText(row[i]);
        // The quantity becomes number text, so 1.0 shows as "1"; null stays null.
        if (!row[1].isNull())
            row[1] = QString::number(row[1].toDouble());
        rows.append(row);
    }
    return db::Recordset(fields, rows);
}

} // namespace components
