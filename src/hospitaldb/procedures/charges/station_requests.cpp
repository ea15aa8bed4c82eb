// STATION, RADIOLOGY, LABORATORY, HEMODIALYSIS: the department requests that a posted charge
// opens (laboratory and imaging), and the item and patient checks of charge posting: the PNF
// list, valid PHIC members, the drug classification, the in-patient price flag and the slip
// numbers the laboratory already holds.
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

const RegisterSchema requests([] { return SchemaPart{
    QStringLiteral("STATION.chargeRequests"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurseLabMaster ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), IdNum varchar(20), ItemID varchar(8),"
         " Amount numeric(15,2), Quantity numeric(12,2), RevenueID varchar(6), UserID varchar(20), RoomID varchar(10),"
         " DoctorCode varchar(8), DoctorName varchar(100), RefNum varchar(20), LocationID varchar(10), RequestDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixNurseLabMasterRef ON tbNurseLabMaster (RefNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioRequest ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RevenueID varchar(6), HospNum varchar(20), IdNum varchar(20),"
         " ItemID varchar(8), DoctorCode varchar(8), Quantity numeric(12,2), Amount numeric(15,2), RoomID varchar(10),"
         " RefNum varchar(20), SectionID varchar(6), UserID varchar(20), RequestDate datetime)")},
    nullptr, {}}; });


// 12 values: hospital number, admission, item, amount, quantity, department, user, room,
// doctor code, doctor name, slip, location.
const RegisterProcedure labMaster(u"Station..Nurse_SaveLabMaster",
    {"@HospNum", "@IdNum", "@ItemID", "@Amount", "@Quantity", "@RevenueID", "@UserID", "@RoomID", "@DoctorCode", "@DoctorName",
     "@RefNum", {"@LocationID", ""}},
    [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into STATION..tbNurseLabMaster (HospNum, IdNum, ItemID, Amount, Quantity, RevenueID, UserID, RoomID, DoctorCode,"
        " DoctorName, RefNum, LocationID, RequestDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
        {call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@ItemID"), moneyArg(call.value("@Amount")),
         quantityArg(call.value("@Quantity")), call.arg("@RevenueID"), call.arg("@UserID"), call.arg("@RoomID"),
         call.arg("@DoctorCode"), call.arg("@DoctorName"), call.arg("@RefNum"), call.arg("@LocationID")});
    return db::Result{};
});

// 11 values: department, hospital number, admission, item, doctor, quantity, amount, room, slip,
// section, user.
const RegisterProcedure radioRequest(u"RADIOLOGY..spRadio_SaveRequestOnly",
    {"@RevenueID", "@HospNum", "@IdNum", "@ItemID", "@DoctorCode", "@Quantity", "@Amount", "@RoomID", "@RefNum", "@SectionID",
     "@UserID"},
    [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into RADIOLOGY..tbRadioRequest (RevenueID, HospNum, IdNum, ItemID, DoctorCode, Quantity, Amount, RoomID, RefNum,"
        " SectionID, UserID, RequestDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
        {call.arg("@RevenueID"), call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@ItemID"), call.arg("@DoctorCode"),
         quantityArg(call.value("@Quantity")), moneyArg(call.value("@Amount")), call.arg("@RoomID"), call.arg("@RefNum"),
         call.arg("@SectionID"), call.arg("@UserID")});
    return db::Result{};
});

// Item: a row when it is on the PNF list.
const RegisterProcedure checkPnf(u"Station..CheckIfPNF", {"@ItemID"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select ItemID from INVENTORY..tbInvMaster where ItemID = ? and IsPNF = 1"), {call.arg("@ItemID")}));
});

// Admission or registration: a row when its account is PHIC.
const RegisterProcedure checkPhic(u"Station..CheckIfValidPHICPatient", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select IdNum from PATIENT_DATA..tbPatient where IdNum = ? and AccountNum = 'PHIC'"
        " union all select IdNum from PATIENT_DATA..tbOutPatient where IdNum = ? and AccountNum = 'PHIC'"),
        {call.arg("@IdNum"), call.arg("@IdNum")}));
});

// Item: a row when it is a drug (classification "D"), the items the PNF question applies to.
const RegisterProcedure checkClass(u"Hemodialysis..CheckClassificationType", {"@ItemID"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select ItemID from INVENTORY..tbInvMaster where ItemID = ? and ClassificationType = 'D'"),
        {call.arg("@ItemID")}));
});

// Slip number: the laboratory's lines under it.
const RegisterProcedure verifySlip(u"laboratory..Verifiy_Chargeslip", {"@ChargeSlip"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select RefNum from STATION..tbNurseLabMaster where RefNum = ?"), {call.arg("@ChargeSlip")}));
});

// fn_HemoIPDPrice(admission or registration): "Y" for an admission (in-patient selling price),
// null otherwise.
const RegisterFunction ipdPrice(u"fn_HemoIPDPrice", 1, [](FunctionCall& call) -> QVariant {
    const db::Result r = call.query(QStringLiteral("select IdNum from PATIENT_DATA..tbPatient where IdNum = ?"), {call.arg(0)});
    return r.rows.isEmpty() ? QVariant() : QVariant(QStringLiteral("Y"));
});

} // namespace
} // namespace hospitaldb
