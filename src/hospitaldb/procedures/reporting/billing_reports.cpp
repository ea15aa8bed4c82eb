// BILLING: the charges posted to patients' accounts, payments and unpaid assessments, and the
// statement-of-account procedures the patient ledger and the balance check print from.
#include "platform/db/Recordset.h"
#include "hospitaldb/ReportData.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

using namespace reportdata;

QString stamp(const QDateTime& dt)
{
    return db::Recordset::storedText(dt);
}

// Demo postings: a few charge slips per patient over the last weeks, with a doctor's fee, a
// discount and two cancelled lines; payments on the closed accounts; unpaid assessments.
void seedCharges(db::Connection& c)
{
    // The date is read once, so every seeded date in this function counts back from the same day
    // even if the seeding runs past midnight.
    const QDate today = QDate::currentDate();
    // The kind is "D" or "P". Only "P" lines get a doctor code and name at the insert below. A
    // negative price, as on the discount, gives a negative line amount.
    struct Item { const char *dept, *id, *description; double price; const char* kind; };
    const Item items[] = {
        {"OC", "OC001", "Chemotherapy Administration", 3500, "D"},
        {"OC", "OC002", "IV Insertion", 450, "D"},
        {"OC", "OC003", "Chemo Port Flushing", 800, "D"},
        {"PH", "PH1021", "Ondansetron 8mg/4ml amp", 185, "D"},
        {"PH", "PH2210", "Paclitaxel 300mg/50ml vial", 9800, "D"},
        {"PH", "PH1150", "Dexamethasone 4mg amp", 65, "D"},
        {"PH", "PH3001", "Sodium Chloride 0.9% 1L", 120, "D"},
        {"CS", "CS0101", "IV Set, Macro", 95, "D"},
        {"CS", "CS0220", "Chemo Gloves (pair)", 45, "D"},
        {"CS", "CS0305", "Syringe 10cc", 18, "D"},
        {"LB", "LB0001", "Complete Blood Count", 350, "D"},
        {"LB", "LB0045", "Creatinine", 280, "D"},
        {"XR", "XR0010", "Chest PA", 450, "D"},
        {"MD", "MD0001", "Oncologist Professional Fee", 5000, "P"},
        {"SM", "SM0001", "Senior Citizen Discount", -500, "D"},
    };
    // Each slip is a list of indexes into items. Its day is the visit's daysAgo less the slip's
    // position, floored at zero.
    struct Visit { const char *id, *hosp, *room; int daysAgo; QList<QList<int>> slips; };
    // Each slip lists item indexes; quantities follow the item's kind.
    const Visit visits[] = {
        {"240101", "000123", "301", 4, {{0, 4, 3, 7, 8}, {10, 11}, {13}, {5, 6, 9}}},
        {"240102", "000456", "310", 2, {{0, 3, 7}, {10, 12}, {14}}},
        {"240103", "000789", "315", 6, {{0, 1, 4, 3}, {10}, {13}, {2, 8, 9}}},
        {"240104", "001213", "320", 10, {{0, 4, 7}, {10, 11, 12}, {13}, {14}}},
        {"240105", "001415", "302", 1, {{1, 3, 6}}},
        {"OC24-0001", "001011", "", 0, {{0, 3, 7, 8}}},
        {"OC24-0002", "001617", "", 1, {{1, 5}, {10}}},
        {"OC24-0003", "000123", "", 30, {{0, 4, 3}, {13}}},
        {"CS24-0001", "001819", "", 0, {{10, 11}}},
    };
    // Lines take these users in turn by lineCount: odd lines get C0002 and even lines get N0001.
    const char* users[] = {"N0001", "C0002"};
    // Reference numbers run from G1501C in visit and slip order. Visit 240101 gets G1501C to
    // G1504C and 240102 gets G1505C to G1507C. The log book seed points at G1502C, G1506C and
    // G1509C, so reordering visits or slips breaks those links.
    int slipNumber = 1501;
    // The line count runs across all visits, not per slip, so the revoke and user choices depend
    // on every line posted before.
    int lineCount = 0;
    for (const Visit& v : visits) {
        for (int s = 0; s < v.slips.size(); ++s) {
            // Slips of one visit move a day closer per slip. Visit 240102 (2 days ago, three
            // slips) is posted 2, 1 and 0 days ago; the floor stops a slip landing in the future.
            const int daysAgo = std::max(0, v.daysAgo - s);
            // The hour stays between 8 and 16. For the first slip (s 0, number 1501): 1501 % 9 is
            // 7, so hour 15, and 10507 % 60 is 7, giving 15:07. This reads slipNumber before the
            // next line increments it.
            const QDateTime when(today.addDays(-daysAgo), QTime(8 + (s * 3 + slipNumber) % 9, (slipNumber * 7) % 60));
            const QString ref = QStringLiteral("G%1C").arg(slipNumber++);
            for (int index : v.slips[s]) {
                const Item& it = items[index];
                // Central supply items are charged two at a time and others one, with the amount
                // scaled to match. The 18-peso syringe posts as quantity 2, amount 36.
                const double qty = QString::fromLatin1(it.dept) == QLatin1String("CS") ? 2 : 1;
                const bool revoked = ++lineCount % 17 == 0;
                // Revoked lines get status "R", a revoke time one hour after the posting, a user
                // and a reason. Other lines leave those four columns null, which the readers'
                // "Status is null" filters rely on.
                c.execute(QStringLiteral(
                    "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description,"
                    " Quantity, Amount, ChargeType, RoomID, DoctorCode, DoctorName, UserID, Status, RevokeDate, RevokeUserID,"
                    " RevokeReason) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {ref, stamp(when), v.hosp, v.id, it.dept, it.id, it.description, qty, it.price * qty, it.kind, v.room,
                     QString::fromLatin1(it.kind) == QLatin1String("P") ? QVariant(QStringLiteral("D0107")) : QVariant(),
                     QString::fromLatin1(it.kind) == QLatin1String("P") ? QVariant(QStringLiteral("DR. LUIS MARASIGAN")) : QVariant(),
                     users[lineCount % 2], revoked ? QVariant(QStringLiteral("R")) : QVariant(),
                     revoked ? QVariant(stamp(when.addSecs(3600))) : QVariant(),
                     revoked ? QVariant(QStringLiteral("N0001")) : QVariant(),
                     revoked ? QVariant(QStringLiteral("Wrong item charged")) : QVariant()});
            }
        }
    }
    // Payments: the earlier out-patient visit is settled, the closed admission partly paid.
    c.execute(QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, PaymentDate, Amount, UserID)"
                             " select IdNum, 'OR-118204', max(TransDate), sum(Amount), 'C0002' from BILLING..tbBillCharges"
                             " where IdNum = 'OC24-0003' and Status is null group by IdNum"));
    // A fixed payment of 10000 for admission 240104, dated yesterday at 15:40, leaves that account
    // with a balance.
    c.execute(QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, PaymentDate, Amount, UserID) values (?, ?, ?, ?, ?)"),
              {QStringLiteral("240104"), QStringLiteral("OR-118377"), stamp(QDateTime(today.addDays(-1), QTime(15, 40))), 10000,
               QStringLiteral("C0002")});

    // A null orNumber leaves ORNumber null, meaning no receipt is recorded against the assessment.
    struct Assessment { const char *ref, *id, *hosp, *name, *dept, *item, *desc; double amount; int daysAgo; const char* orNumber; };
    const Assessment assessments[] = {
        {"OC-000201", "OC24-0001", "001011", "SANTOS, ELENA GARCIA", "LB", "LB0001", "Complete Blood Count", 350, 0, nullptr},
        {"OC-000201", "OC24-0001", "001011", "SANTOS, ELENA GARCIA", "LB", "LB0045", "Creatinine", 280, 0, nullptr},
        {"OC-000202", "CS24-0001", "001819", "AQUINO, TERESITA RAMOS", "XR", "XR0010", "Chest PA", 450, 1, nullptr},
        {"OC-000198", "OC24-0002", "001617", "NAVARRO, ANTONIO CRUZ", "OC", "OC002", "IV Insertion", 450, 3, "OR-118150"},
    };
    // Every assessment is written with quantity 1 and user C0002 at 10:05 on its day. The two
    // lines that share reference OC-000201 form one assessment of two items.
    for (const Assessment& a : assessments)
        c.execute(QStringLiteral(
            "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
            " Description, Quantity, Amount, UserID, ORNumber) values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 'C0002', ?)"),
            {a.ref, stamp(QDateTime(today.addDays(-a.daysAgo), QTime(10, 5))), a.id, a.hosp, a.name, a.dept, a.item, a.desc,
             a.amount, a.orNumber ? QVariant(QString::fromLatin1(a.orNumber)) : QVariant()});
}

// The part creates the charge, payment and cash assessment tables with their indexes, then seeds
// them through seedCharges. The charge view passes every ledger column except DoctorCode. Its
// INSTEAD OF UPDATE trigger raises error 8102 when an update changes ChargeID. Otherwise it copies
// each view column onto the ledger row with the old ChargeID. The closing list names other parts
// by the same kind of key as this part's own name.
const RegisterSchema charges([] { return SchemaPart{
    QStringLiteral("BILLING.reports"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BILLING.tbBillCharges ("
         " ChargeID integer PRIMARY KEY AUTOINCREMENT, RefNum varchar(20), TransDate datetime, HospNum varchar(20),"
         " IdNum varchar(20), RevenueID varchar(2), ItemID varchar(20), Description varchar(100), Quantity numeric(12,2),"
         " Amount numeric(15,2), ChargeType varchar(1), RoomID varchar(10), DoctorCode varchar(20), DoctorName varchar(100),"
         " UserID varchar(20), Status varchar(1), RevokeDate datetime, RevokeUserID varchar(20), RevokeReason varchar(200))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixChargesIdNum ON tbBillCharges (IdNum)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixChargesDate ON tbBillCharges (TransDate)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixChargesRefNum ON tbBillCharges (RefNum)"),
     // The charge and payment views that the program reads, here with the ledgers' own columns (a
     // view of the stand-in reads one database); a test server's whole views are
     // sql/test-server/mapping.sql.
     QStringLiteral(
         "CREATE VIEW IF NOT EXISTS BILLING.vwVelmor_ChargeLines AS SELECT ChargeID, RevokeDate, RevokeUserID, RevokeReason,"
         " TransDate, RefNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, ChargeType, RoomID, DoctorName,"
         " UserID, Status FROM tbBillCharges"),
     // A line written through the view is written to the ledger, as the server writes a view of
     // one table: every column the view passes through (the line's number, an identity, stays).
     QStringLiteral(
         "CREATE TRIGGER IF NOT EXISTS BILLING.trVelmor_ChargeLinesUpdate INSTEAD OF UPDATE ON vwVelmor_ChargeLines"
         " BEGIN"
         " SELECT server_error(8102, 'Cannot update identity column ''ChargeID''.') WHERE NEW.ChargeID IS NOT OLD.ChargeID;"
         " UPDATE tbBillCharges SET RevokeDate = NEW.RevokeDate, RevokeUserID = NEW.RevokeUserID,"
         " RevokeReason = NEW.RevokeReason, TransDate = NEW.TransDate, RefNum = NEW.RefNum, HospNum = NEW.HospNum,"
         " IdNum = NEW.IdNum, RevenueID = NEW.RevenueID, ItemID = NEW.ItemID, Description = NEW.Description,"
         " Quantity = NEW.Quantity, Amount = NEW.Amount, ChargeType = NEW.ChargeType, RoomID = NEW.RoomID,"
         " DoctorName = NEW.DoctorName, UserID = NEW.UserID, Status = NEW.Status WHERE ChargeID = OLD.ChargeID;"
         " END"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BILLING.tbBillPayments ("
         " PaymentID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), ORNumber varchar(20), PaymentDate datetime,"
         " Amount numeric(15,2), UserID varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixPaymentsIdNum ON tbBillPayments (IdNum)"),
     QStringLiteral(
         "CREATE VIEW IF NOT EXISTS BILLING.vwVelmor_PaymentLines AS SELECT PaymentID, IdNum, ORNumber, PaymentDate, Amount"
         " FROM tbBillPayments"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BILLING.tbCashAssessment ("
         " AssessmentID integer PRIMARY KEY AUTOINCREMENT, RefNum varchar(20), TransDate datetime, IdNum varchar(20),"
         " HospNum varchar(20), PatientName varchar(150), RevenueID varchar(2), ItemID varchar(20), Description varchar(100),"
         " Quantity numeric(12,2), Amount numeric(15,2), UserID varchar(20), ORNumber varchar(20), Status varchar(1), Remarks varchar(200),"
         " TransType varchar(2), DoctorCode varchar(20), DoctorName varchar(100), SpecimenID varchar(10),"
         " PackageCode varchar(20), RevokeDate datetime, RevokeUserID varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixCashAssessmentRefNum ON tbCashAssessment (RefNum)")},
    [](db::Connection& c) { seedCharges(c); },
    {QStringLiteral("PATIENT_DATA.patients"), QStringLiteral("BUILD_FILE.tbCoRevenueCode")}}; });


} // namespace
} // namespace hospitaldb
