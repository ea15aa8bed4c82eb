// What the department requests read and write besides the log book: the stock of the central
// supply ("21") and pharmacy ("20") locations, the hemodialysis master and nurse slip, the diets
// and their postings, the saved request forms and the demo patients these windows are tried on.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema items([] { return SchemaPart{
    QStringLiteral("INVENTORY.requests"),
    {},
    [](db::Connection& c) {
        // The supply items at the central supply's location, the medicines at the pharmacy's.
        c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand)"
                                 " select ItemID, case when LocationID = 'CS01' then '21' else '20' end, OnHand"
                                 " from INVENTORY..tbinvent where LocationID in ('CS01', 'PH01')"));
        // An inactive medicine and supply, still stocked.
        struct I { const char *id, *name, *revenue, *location; double priceIn, priceOut, onHand; };
        const I inactive[] = {{"PH6001", "Ranitidine 50mg amp", "PH", "20", 45, 50, 40},
                              {"CS0999", "Scalp Vein Set G23", "CS", "21", 25, 28, 60}};
        for (const I& i : inactive) {
            c.execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn, SellingPriceOut,"
                                     " IsPNF, ClassificationType, Inactive) values (?, ?, ?, ?, ?, 0, ?, 1)"),
                      {i.id, i.name, i.revenue, i.priceIn, i.priceOut, QString::fromLatin1(i.revenue) == QLatin1String("PH") ? "D" : "S"});
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {i.id, i.location, i.onHand});
        }
    },
    {QStringLiteral("BUILD_FILE.catalogues")}}; });

// The laboratory's and the X-ray's exam masters list the station's active laboratory and X-ray
// examinations under the same codes and prices (class E as class D), so that an exam looked up
// for a request is the one the datasheet's checklists order.
const RegisterSchema stationExamsInMasters([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.stationExams"),
    {},
    [](db::Connection& c) {
        const QString price = QStringLiteral(
            "(select P.Amount from STATION..tbNurseExamPrices P where P.RevenueID = E.RevenueID and P.Code = E.Code"
            " and P.RoomClassID = '%1')");
        c.execute(QStringLiteral("insert into BUILD_FILE..tbcoLabExam (LabExamID, LabExamName, LabSectionID, RateA, RateB, RateC,"
                                 " RateD, RateE) select E.Code, E.Description, E.sectioncode, %1, %2, %3, %4, %4"
                                 " from STATION..tbNurseExams E where E.RevenueID = 'LB' and E.Status = 'A'")
                      .arg(price.arg(QLatin1Char('A')), price.arg(QLatin1Char('B')), price.arg(QLatin1Char('C')),
                           price.arg(QLatin1Char('D'))));
        c.execute(QStringLiteral("insert into BUILD_FILE..tbcoXrayExam (XrayExamID, XrayExam, RateA, RateB, RateC, RateD, RateE)"
                                 " select E.Code, E.Description, %1, %2, %3, %4, %4"
                                 " from STATION..tbNurseExams E where E.RevenueID = 'XR' and E.Status = 'A'")
                      .arg(price.arg(QLatin1Char('A')), price.arg(QLatin1Char('B')), price.arg(QLatin1Char('C')),
                           price.arg(QLatin1Char('D'))));
    },
    {QStringLiteral("BUILD_FILE.catalogues"), QStringLiteral("STATION.tbNurseExams")}}; });

const RegisterSchema hemodialysis([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.requests"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemoMaster ("
                    " IDnum varchar(20) PRIMARY KEY, HospNum varchar(20), PatientType varchar(1))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbNurseHemoSlip (RequestNum numeric)")},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemoMaster (IDnum, HospNum, PatientType) values"
                                 " ('240101', '000123', 'I'), ('OC24-0002', '001617', 'O')"));
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbNurseHemoSlip (RequestNum) values (1000)"));
    },
    {}}; });

const RegisterSchema diets([] { return SchemaPart{
    QStringLiteral("STATION.diets"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbNurseDiet ("
                    " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), HospNum varchar(20), DietID varchar(6),"
                    " DietDate datetime, Remarks varchar(500), EncodedBy varchar(100), ExtraMeal varchar(1))")},
    [](db::Connection& c) {
        // One more diet beside the build file's.
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoDiet (DietID, Diet, Remarks) values ('LS', 'LOW SALT DIET', 'Sodium 2 g a day')"));
    },
    {QStringLiteral("BUILD_FILE.catalogues")}}; });

// Out-patients whose registration number ends in "B" (one on a personal account, one on an HMO
// account), an in-patient in a class F room with no cash-basis flag, and the pharmacy's cash
// basis of the in-patient the supply requests already refuse.
const RegisterSchema patients([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.requests"),
    {},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoomClass (RoomClassID, Description) values ('F', 'Isolation')"));
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, Description)"
                                 " values ('330', 'F', 'ONC', 'Isolation 330')"));
        const QString today = QDateTime(QDate::currentDate(), QTime(9, 10)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, PatientType, Latecharges)"
                                 " values ('OC24-0008B', '003839', ?, '003839', 'O', 0), ('OC24-0009B', '002627', ?, 'MAXI', 'O', 0)"),
                  {today, today});
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum, Latecharges,"
                                 " Okeylab, Okeyxray, Okeyultra) values ('240111', '001011', ?, '330', 'PHIC', 0, 1, 1, 1)"),
                  {today});
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, Okeylab, Okeyxray, Okeyultra, OkeyCS, OkeyPH, OkeyDI)"
                                 " values ('240111', 1, 1, 1, null, null, 1)"));
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient2 set OkeyPH = 0 where IdNum = '240105'"));
    },
    {QStringLiteral("PATIENT_DATA.patients"), QStringLiteral("BUILD_FILE.rooms")}}; });

// The saved request forms of a department ("CS" or "PH"; the first argument is not used): one
// form per save, numbered by its first log-book row.
const RegisterProcedure loadForms(u"HemoDialysis..spHemo_LoadPHCSRequest", {"@Reserved", "@RevenueID"},
                                  [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select min(L.LogID) as RequestNum, L.RequestDate, concat(M.LastName, ', ', M.FirstName) as PatientName,"
        " L.HospNum, L.IdNum, concat(D.FirstName, ' ', D.LastName) as DoctorName"
        " from CLINICAL_AREA..tbVelmorlogbook L"
        " left outer join PATIENT_DATA..tbMaster M on M.HospNum = L.HospNum"
        " left outer join BUILD_FILE..tbCoDoctor D on D.DoctorID = L.DoctorCode"
        " where L.RevenueID = ? and L.CancelDate is null"
        " group by L.IdNum, L.HospNum, L.RequestDate, M.LastName, M.FirstName, D.FirstName, D.LastName"
        " order by min(L.LogID) desc"), {call.arg("@RevenueID").trimmed()}));
});


// A diet posting: admission, hospital number, diet code, date-time,
// remarks, the nurse's name, "Y" for an extra meal.
const RegisterProcedure appendDiet(u"STATION..Nurse_AppendDiet",
    {"@IdNum", "@HospNum", "@DietID", "@DietDate", "@Remarks", "@EncodedBy", "@ExtraMeal"}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("insert into STATION..tbNurseDiet (IdNum, HospNum, DietID, DietDate, Remarks, EncodedBy,"
                                           " ExtraMeal) values (?, ?, ?, ?, ?, ?, ?)"),
                            {call.arg("@IdNum"), call.arg("@HospNum"), call.arg("@DietID"),
                             call.dateTime("@DietDate"), call.arg("@Remarks"), call.arg("@EncodedBy"),
                             call.arg("@ExtraMeal")});
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
