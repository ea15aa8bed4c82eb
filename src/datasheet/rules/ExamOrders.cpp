/*
 * Turns the station's exam catalogues into fixed-width item texts, keeps the chosen exams in an
 * in-memory order grid, checks an admission's account and pending exams, and writes the grid to
 * the log book. Each item text carries its department, section and code at fixed columns, so
 * AddOrderRow and the Item readers depend on ExamItemText's layout. A ListProfile names the list
 * an item came from. Rows from the nine linked lists keep their list name and index, so removing
 * such a row reports which list entry it came from. Each save first clears the employee's
 * stat-request rows, then appends every grid row in grid order.
 */
#include "datasheet/rules/ExamOrders.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/text/NumberText.h"

namespace datasheet::orders {

namespace {
// The stat request's date as bound: a date-time, or null when the request has none.
QVariant boundDate(const QDateTime& when) { return when.isValid() ? QVariant(text::boundDateTime(when)) : QVariant(); }
// leftJustified with truncate false pads short text with spaces up to the width but leaves longer
// text whole, so an overlong value widens the item and moves the fields after it.
QString pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), false); }
// Numeric means the trimmed text parses as a double: "12345" and " 42 " pass, "" and "A12" do not,
// and "1e3" also passes.
bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace

QString LabDepartmentText(const QVariant& section)
{
    // The section is trimmed and padded to three characters, giving a five-character department
    // text: section "7" becomes "LB7  ".
    return QStringLiteral("LB") + pad(section.toString().trimmed(), 3);
}

QString ExamItemText(const QVariant& description, const QString& departmentText, const QVariant& code, bool laboratory)
{
    // A null laboratory description becomes one space; a null description from any other catalogue
    // becomes QVariant's empty string.
    QString name = description.isNull() && laboratory ? QStringLiteral(" ") : description.toString();
    // At most 45 characters of the name are kept: the first is upper-cased and the next 44 are
    // lower-cased, so "COMPLETE blood" becomes "Complete blood", and the name then pads to exactly
    // 50.
    name = name.left(1).toUpper() + name.mid(1, 44).toLower();
    QString text = pad(name, 50) + departmentText;
    if (!code.isNull()) {
        const QString c = code.toString();
        // A code shorter than four characters is right-aligned in four. With lab section "7" and
        // code "12", the text is 50 name characters, then "LB7  ", then "  12", putting the code
        // at 55 to 58. With "XR " the code sits at 53 to 56.
        text += c.size() < 4 ? QString(4 - c.size(), QLatin1Char(' ')) + c : c;
    }
    return text;
}

QString DepartmentEntryText(const QString& itemName, const QString& revenueId)
{
    // Thirty spaces separate the name from the revenue ID, and EntryDepartment reads the entry's
    // last two characters, which are the end of the revenue ID.
    return itemName.trimmed() + QString(30, QLatin1Char(' ')) + revenueId.trimmed();
}

// These readers rely on ExamItemText's layout: the department at 50, the lab section at 52, the
// code as the last four characters and the name in the first 45.
QString ItemDepartment(const QString& item) { return item.mid(50, 2); }
QString ItemSection(const QString& item) { return item.mid(52, 3); }
QString ItemCode(const QString& item) { return item.right(4); }
QString ItemName(const QString& item) { return item.left(45); }
QString EntryDepartment(const QString& entry) { return entry.right(2); }

QString ExamAmountText(double amount)
{
    const QString digits = text::plainNumber(text::roundedMoney(amount));
    // A space takes the place of the minus sign, so positive and negative amounts share the same
    // sign column.
    return digits.startsWith(QLatin1Char('-')) ? digits : QLatin1Char(' ') + digits;
}

QString LookUpExamAmount(db::Connection& connection, const QString& department, const QString& roomClass,
                         const QString& code)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("STATION..Nurse_GetExamAmount"),
                                                      {department, roomClass, code});
    // No row, or a null first column, gives an empty text rather than a zero amount.
    if (rs.isEmpty() || rs.rows().first().value(0).isNull())
        return {};
    return ExamAmountText(rs.rows().first().value(0).toDouble());
}

namespace {
// One catalogue: its taken rows as item texts, sorted as the list sorts them.
QStringList catalogueItems(db::Connection& connection, const QString& catalogue, const QString& departmentText,
                           bool laboratory, bool commonOnly)
{
    db::Recordset rs = connection.callProcedure(catalogue);
    QStringList items;
    for (; !rs.eof(); rs.moveNext()) {
        // Only rows with Status "A" are listed; with commonOnly set, Common must also be "Y".
        if (rs.text(QStringLiteral("Status")) != QLatin1String("A"))
            continue;
        if (commonOnly && rs.text(QStringLiteral("Common")) != QLatin1String("Y"))
            continue;
        // Laboratory items take their department from each row's section code; every other
        // catalogue uses the fixed text passed in.
        const QString department = laboratory ? LabDepartmentText(rs.value(QStringLiteral("sectioncode"))) : departmentText;
        items.append(ExamItemText(rs.value(QStringLiteral("Description")), department, rs.value(QStringLiteral("Code")),
                                  laboratory));
    }
    // The sort is case-insensitive on the whole item text, which begins with the name.
    items.sort(Qt::CaseInsensitive);
    return items;
}
} // namespace

ExamCatalogues LoadExamCatalogues(db::Connection& connection)
{
    ExamCatalogues c;
    // The laboratory, X-ray and ultrasound lists hold only common active exams; the six catalogues
    // loaded after the other exams take every active one.
    c.laboratory = catalogueItems(connection, QStringLiteral("STATION..LaboratoryExams"), {}, true, true);
    c.xray = catalogueItems(connection, QStringLiteral("STATION..XrayExams"), QStringLiteral("XR "), false, true);
    c.ultrasound = catalogueItems(connection, QStringLiteral("STATION..UltraExams"), QStringLiteral("US "), false, true);
    // Other exams use the shorter department-entry form and are filtered by neither status nor
    // commonness.
    for (db::Recordset others = connection.callProcedure(QStringLiteral("STATION..OtherExams")); !others.eof(); others.moveNext())
        c.others.append(DepartmentEntryText(others.text(QStringLiteral("ItemName")), others.text(QStringLiteral("RevenueID"))));
    c.others.sort(Qt::CaseInsensitive);
    c.pt = catalogueItems(connection, QStringLiteral("STATION..PTExams"), QStringLiteral("PT "), false, false);
    c.ct = catalogueItems(connection, QStringLiteral("STATION..CTExams"), QStringLiteral("CT "), false, false);
    c.rts = catalogueItems(connection, QStringLiteral("STATION..RTSExams"), QStringLiteral("PA "), false, false);
    c.audio = catalogueItems(connection, QStringLiteral("STATION..AudioExams"), QStringLiteral("AU "), false, false);
    c.heart = catalogueItems(connection, QStringLiteral("STATION..HSExams"), QStringLiteral("HS "), false, false);
    c.nuclear = catalogueItems(connection, QStringLiteral("STATION..NuclearExams"), QStringLiteral("NU "), false, false);
    return c;
}

double HospitalBillTotal(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("billing..sp_pars_computehospitalbillsummarized"), {idNum});
    // An admission with no summary row totals 0.
    if (rs.isEmpty())
        return 0;
    return rs.number(QStringLiteral("HospitalBillSummarized"));
}

// ---- Profiles -------------------------------------------------------------------------------------

const ListProfile& ListProfile::laboratoryList()
{
    // Each profile is built once, on its first call, and then shared; its fourth value is one of
    // the account columns that PatientRecordAllowsAccount accepts.
    static const ListProfile p{QStringLiteral("lstListLaboratory"), QStringLiteral("LB"), true, QStringLiteral("Okeylab"),
                               QStringLiteral("Laboratory Charges")};
    return p;
}
const ListProfile& ListProfile::xrayList()
{
    static const ListProfile p{QStringLiteral("lstListXray"), QStringLiteral("XR"), false, QStringLiteral("Okeyxray"),
                               QStringLiteral("Xray Charges")};
    return p;
}
const ListProfile& ListProfile::ultrasoundList()
{
    static const ListProfile p{QStringLiteral("lstListUltra"), QStringLiteral("US"), false, QStringLiteral("Okeyultra"),
                               QStringLiteral("Ultrasound Charges")};
    return p;
}
bool ListProfile::isLinkedList(const QString& listName)
{
    static const QStringList names = {QStringLiteral("lstListUltra"), QStringLiteral("lstListXray"),
                                      QStringLiteral("lstListLaboratory"), QStringLiteral("lstListAudio"),
                                      QStringLiteral("lstListCT"), QStringLiteral("lstListHS"),
                                      QStringLiteral("lstListNuclear"), QStringLiteral("lstListPT"),
                                      QStringLiteral("lstListRTS")};
    // Only these nine list names count as linked; rows from any other list are removed without
    // filling an Untick.
    return names.contains(listName);
}

// ---- The orders grid ------------------------------------------------------------------------------

OrderGrid::OrderGrid() { clear(); }

void OrderGrid::clear()
{
    // A cleared grid is one row of OrderColumns empty cells, not zero rows.
    m_rows = {QStringList(OrderColumns)};
}

int OrderGrid::addRow(const QStringList& cells)
{
    QStringList row = cells;
    // A short cell list is padded with empty cells up to OrderColumns.
    while (row.size() < OrderColumns)
        row.append(QString());
    // The first added row replaces the blank placeholder row instead of following it, and becomes
    // row 1.
    if (isEmpty() && m_rows.size() == 1) {
        m_rows[0] = row;
        return 1;
    }
    m_rows.append(row);
    // Otherwise the row is appended, and its 1-based number equals the new row total.
    return int(m_rows.size());
}

void OrderGrid::removeRow(int row)
{
    // Rows are numbered from 1, so row r is m_rows[r-1]; numbers outside 1..rowCount are ignored.
    if (row < 1 || row > rowCount())
        return;
    // A lone row is blanked instead of removed, so the placeholder row remains.
    if (m_rows.size() == 1)
        m_rows[0] = QStringList(OrderColumns);
    else
        m_rows.removeAt(row - 1);
}

int OrderGrid::findItem(const QString& item) const
{
    // A linear scan compares the full item text; the first matching row wins, and 0 means the item
    // was not found.
    for (int r = 1; r <= rowCount(); ++r)
        if (cell(r, colString) == item)
            return r;
    return 0;
}

int AddOrderRow(OrderGrid& grid, const ListProfile& profile, const QString& item, int index, const OrderValues& values)
{
    QStringList cells(OrderColumns);
    cells[colDept] = ItemDepartment(item);
    // Where the code starts depends on the width of the department text: five characters for lab
    // items put it at 55, three for the others put it at 53.
    cells[colCode] = profile.laboratory ? item.mid(55, 4) : item.mid(53, 4);
    cells[colDescription] = ItemName(item);
    // Every new order starts with quantity 1.
    cells[colQty] = QStringLiteral("1");
    cells[colAmount] = values.amount;
    cells[colSection] = profile.laboratory ? ItemSection(item) : QString();
    cells[colStat] = values.statFlag;
    cells[colRemarks] = values.remarks;
    cells[colList] = profile.listName;
    cells[colString] = item;
    // The item's position in its source list is stored as text; RemoveGridRow parses it back.
    cells[colIndex] = QString::number(index);
    return grid.addRow(cells);
}

bool RemoveOrderRow(OrderGrid& grid, const QString& item)
{
    const int row = grid.findItem(item);
    if (row == 0)
        return false;
    grid.removeRow(row);
    return true;
}

bool IsItemOrdered(const OrderGrid& grid, const QString& item) { return grid.findItem(item) != 0; }

Untick RemoveGridRow(OrderGrid& grid, int row)
{
    Untick untick;
    // An out-of-range row removes nothing and returns a default Untick.
    if (row < 1 || row > grid.rowCount())
        return untick;
    const QString list = grid.cell(row, colList);
    // Only rows from linked lists fill the Untick. The index is parsed from the trimmed cell text,
    // and a non-number gives 0.
    if (ListProfile::isLinkedList(list)) {
        untick.listName = list;
        untick.index = grid.cell(row, colIndex).trimmed().toInt();
        untick.item = grid.cell(row, colString);
    }
    // The cells are read before removal, because removeRow shifts the later rows up by one.
    grid.removeRow(row);
    return untick;
}

// ---- Checks ---------------------------------------------------------------------------------------

namespace {
QVariant firstValue(db::Connection& connection, const QString& procedure, const QString& idNum, const QString& code,
                    const QString& department)
{
    // The arguments are bound in this order: admission, code, department.
    const db::Recordset rs = connection.callProcedure(procedure, {idNum, code, department});
    if (rs.isEmpty())
        return {};
    const QVariant v = rs.rows().first().value(0);
    return v.isNull() ? QVariant(QString()) : v;
}
} // namespace

QVariant PendingRequestDate(db::Connection& connection, const QString& idNum, const QString& code,
                            const QString& department)
{
    return firstValue(connection, QStringLiteral("STATION..Nurse_CheckExamStatus"), idNum, code, department);
}

QVariant ProcessedTodayDate(db::Connection& connection, const QString& idNum, const QString& code,
                            const QString& department)
{
    return firstValue(connection, QStringLiteral("STATION..Nurse_CheckExam_Posted"), idNum, code, department);
}

bool PatientRecordAllowsAccount(db::Connection& connection, const QString& idNum, const QString& column)
{
    static const QStringList columns = {QStringLiteral("Okeylab"), QStringLiteral("Okeyxray"), QStringLiteral("Okeyultra"),
                                        QStringLiteral("OkeyCS"), QStringLiteral("OkeyPH"), QStringLiteral("OkeyDI")};
    // The column name goes into the query text, so only these six names are accepted; any other
    // name returns false without running a query.
    if (!columns.contains(column))
        return false;
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select %1 from patient_data..tbpatient2 where idnum = ?").arg(column), {idNum});
    // With no tbpatient2 row the account is allowed; with a row, a null or zero flag refuses it.
    if (rs.isEmpty())
        return true;
    const QVariant v = rs.rows().first().value(0);
    return !v.isNull() && v.toInt() != 0;
}

QString ClosedAccountText()
{
    return QStringLiteral("The patient's account has already been closed . If you have charges to make, notify the "
                          "Billing staff immediateley for further instructions.....");
}
QString PatientRecordCashBasisText()
{
    return QStringLiteral("The patient's account has been placed under cash basis by the Billing Officer. Please refer "
                          "to Billing Department for further instructions.");
}
QString AdmissionCashBasisText(const QString& chargesWords)
{
    return QStringLiteral("The patient's account has been placed under cash basis for ( ") + chargesWords +
           QStringLiteral(" ) by the Billing Officer. Please refer to Billing Department for further instructions.");
}

// ---- Saving ---------------------------------------------------------------------------------------

QVariantList LogBookArguments(const OrderGrid& grid, int row, const SaveContext& c)
{
    // Every grid cell is trimmed before it is sent.
    const auto cell = [&](int col) { return grid.cell(row, col).trimmed(); };
    // These are 18 positional arguments in the procedure's order. The amount is parsed as money
    // with rowPlace naming the row, the quantity is always 1, and fixed single spaces fill two
    // positions.
    return {c.hospNum,
            c.idNum,
            c.patientKind,
            cell(colCode),
            program::numberArgument(cell(colAmount), program::moneyField(QStringLiteral("amount")), text::rowPlace(row)),
            1,
            QStringLiteral(" "),
            cell(colSection),
            text::boundDateTime(c.requestTime),
            cell(colDept),
            c.doctorCode,
            QStringLiteral(" "),
            c.validatedUserId,
            cell(colRemarks),
            cell(colDescription),
            c.stationCode,
            cell(colStat),
            QStringLiteral("0")};
}

void WriteOrders(db::Connection& connection, const OrderGrid& grid, const SaveContext& context)
{
    // The user's stat-request rows go with the save: a failed save leaves them as they were.
    connection.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest Where UserID = ?"), {context.employeeCode});
    // Rows are sent in grid order from 1 to rowCount, one procedure call each.
    for (int row = 1; row <= grid.rowCount(); ++row)
        connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook"), LogBookArguments(grid, row, context));
}

bool WriteOrdersStatLaboratory(db::Connection& connection, const OrderGrid& grid, const SaveContext& context,
                               const QDateTime& statRequestDate)
{
    bool laboratory = false;
    connection.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest Where UserID = ?"), {context.employeeCode});
    for (int row = 1; row <= grid.rowCount(); ++row) {
        QVariantList arguments = LogBookArguments(grid, row, context);
        // The stat-laboratory save sends a 19th argument, an empty string, after the log-book
        // ones.
        arguments << QString();
        connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook"), arguments);
        // Only rows whose trimmed department is "LB" also save a stat request. That call sends the
        // untrimmed index cell and the stat request date, or null when the date is invalid.
        if (grid.cell(row, colDept).trimmed() != QLatin1String("LB"))
            continue;
        laboratory = true;
        connection.callProcedure(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                                 {grid.cell(row, colCode).trimmed(), grid.cell(row, colIndex), grid.cell(row, colSection).trimmed(),
                                  context.validatedUserId, grid.cell(row, colStat).trimmed(), context.stationCode, boundDate(statRequestDate)});
    }
    // True when at least one laboratory row was saved.
    return laboratory;
}

StatLaboratoryNumbers ReadStatLaboratoryNumbers(db::Connection& connection, const SaveContext& context,
                                                const QDateTime& statRequestDate)
{
    StatLaboratoryNumbers result;
    const auto numbers = [&](const QString& requestNum, const QString& kind) {
        return connection.callProcedure(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                        {context.idNum, context.employeeCode, requestNum, kind});
    };
    // The request number is read with an empty request number and an empty kind. The reference
    // number is read afterwards, following the charging procedure, by passing that request number
    // back with kind "X".
    const db::Recordset request = numbers(QString(), QString());
    const QString requestNum = request.isEmpty() ? QString() : request.text(QStringLiteral("RequestNum"));
    const db::Recordset summary =
        connection.callProcedure(QStringLiteral("STATION..spNurse_PrintToWard"), {boundDate(statRequestDate), context.stationCode});
    // No summary row leaves the summary empty; the same holds for the reference number below.
    result.summary = summary.isEmpty() ? QString() : summary.text(QStringLiteral("Summary"));
    // The admission is sent trimmed here, while both number reads send it untrimmed.
    connection.callProcedure(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {context.idNum.trimmed()});
    const db::Recordset reference = numbers(requestNum, QStringLiteral("X"));
    result.referenceNum = reference.isEmpty() ? QString() : reference.text(QStringLiteral("ReferenceNum"));
    return result;
}

RoomChange CheckPatientRoom(db::Connection& connection, const QString& idNum, const QString& hospNum, const QString& room)
{
    RoomChange change;
    const db::Recordset rs = connection.callProcedure(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospNum, room});
    // Any returned row means the patient has moved, and its room and station are kept; with no
    // row, moved stays false.
    if (!rs.isEmpty()) {
        change.moved = true;
        change.roomId = rs.text(QStringLiteral("RoomID"));
        change.stationId = rs.text(QStringLiteral("StationID"));
    }
    return change;
}

QString TransferText(const RoomChange& change)
{
    // Room "301" at station "2F" gives "Patient is transfered to room 301  -2F".
    return QStringLiteral("Patient is transfered to room ") + change.roomId + QStringLiteral("  -") + change.stationId;
}

bool IsAdmissionNumber(const QString& idNum) { return isNumeric(idNum); }

bool IsAccountBilled(db::Connection& sharedConnection, const QString& idNum)
{
    // A numeric number is looked up in tbpatient; any other number is looked up in tbOutpatient.
    const QString sql = isNumeric(idNum) ? QStringLiteral("select BillingDate from Patient_data..tbpatient where idnum = ?")
                                         : QStringLiteral("select BillingDate from Patient_data..tbOutpatient where idnum = ?");
    const db::Recordset rs = sharedConnection.openRecordset(sql, {idNum});
    if (rs.isEmpty())
        return false;
    const QVariant v = rs.value(QStringLiteral("BillingDate"));
    // Billed only when a row exists and its BillingDate is neither null nor the text "0".
    return !db::Recordset::isNullValue(v) && v.toString() != QLatin1String("0");
}

} // namespace datasheet::orders
