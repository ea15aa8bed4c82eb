#include "platform/components/HemoMain.h"
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include <algorithm>
#include <limits>

namespace components {

namespace {

template <std::size_t N> QVariantList argumentsOf(const std::array<QString, N>& values)
{
    QVariantList args;
    args.reserve(int(N));
    for (const QString& v : values)
        args << (v.isNull() ? QStringLiteral("") : v);
    return args;
}

// A count as the 16-bit properties hold it: at most 32,767.
qint16 shortCount(qint64 n)
{
    return qint16(std::clamp<qint64>(n, 0, std::numeric_limits<qint16>::max()));
}

qint64 countOf(const db::Recordset& rs, const QString& column)
{
    return rs.eof() ? 0 : qint64(rs.number(column));
}

} // namespace

HemoMain::HemoMain(Environment environment) : m_env(std::move(environment)) {}

HemoMain::~HemoMain() = default;

void HemoMain::SaveHemodialysisSheet(db::Connection& on, const SheetValues& values)
{
    on.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SaveDialysisSheet"), argumentsOf(values));
}

void HemoMain::SaveHemodialysisMonitor(db::Connection& on, const MonitorValues& values)
{
    on.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SaveDialysisMonitor"), argumentsOf(values));
}

void HemoMain::UpdateHemodialysisMonitor(db::Connection& on, const MonitorUpdateValues& values)
{
    on.callProcedure(QStringLiteral("Hemodialysis..spDorvan_UpdateDialysisMonitor"), argumentsOf(values));
}

QString HemoMain::hPatienttype() const
{
    return m_env.patientType();
}

void HemoMain::sethPatienttype(const QString& value)
{
    m_env.setPatientType(value);
}

void HemoMain::CheckMonitor(const QString& idNum, const QString& requestNum)
{
    const db::Recordset rs = userConnection().openRecordset(
        QStringLiteral("select count(*) as Monitor from hemodialysis..tbHemodialysisMonitor where idnum = ? and requestnum = ?"),
        {idNum, requestNum});
    if (!rs.eof())
        HMonitor = shortCount(qint64(rs.number(QStringLiteral("monitor"))));
}

void HemoMain::UpdateDialysis(const QString& idNum, const QString& requestNum)
{
    const db::Recordset rs = userConnection().openRecordset(
        QStringLiteral("select * from hemodialysis..tbHemodialysisResultEntry where idnum = ? and requestnum = ?"),
        {idNum, requestNum});
    if (rs.eof())
        return;
    // One after another: a failing column leaves the earlier values loaded.
    const auto take = [&rs](QString& property, const char* column) { property = rs.text(QString::fromLatin1(column)); };
    take(hDialysisNumber, "DialysisNumber");
    take(hMachineNumber, "MachineNumber");
    take(hPreviousDryWt, "PreviousDryWt");
    take(hPreHDWt, "PreHDWt");
    take(hWeightGain, "WeightGain");
    take(hPostHDWt, "PostHDWt");
    take(hPreHDBP, "PreHDBP");
    take(hPostHDBP, "PostHDBP");
    take(hVascularAccess, "VascularAccess");
    take(hPhysicalFindings, "PhysicalFindings");
    take(hOrderTargetUF, "OrderTargetUF");
    take(hOrderOthers, "OrderOthers");
    take(hDialyzer, "Dialyzer");
    take(HNew, "New");
    take(hReuse, "Reuse");
    take(hHeparin, "Heparin");
    take(hDialysisBath, "DialysisBath");
    take(hAdditives, "Additives");
    take(hDialysate, "Dialysate");
    take(hFlowRate, "FlowRate");
}

void HemoMain::UpdateMonitor(const QString& idNum)
{
    MonitorRows = sharedConnection().openRecordset(
        QStringLiteral("Select DialysisTime,DialysisBP,DialysisCR,PressureArterial,PressureVenous,BloodFlowRate,DialysisNP,"
                       "DialysisTMP,AssessmentInterventions from hemodialysis..tbHemodialysisMonitor where idnum = ?"
                       " order by DialysisTime"),
        {idNum});
}

void HemoMain::hemofilemaster(db::Connection& on, const QString& value1, const QString& value2, const QString& value3,
                              const QString& value4)
{
    on.callProcedure(QStringLiteral("Hemodialysis..spDorvan_DialysisFile"),
                                   argumentsOf(std::array<QString, 4>{value1, value2, value3, value4}));
}

void HemoMain::checkdialysisfile(const QString& hospNum)
{
    const db::Recordset rs = userConnection().openRecordset(
        QStringLiteral("select * from hemodialysis..tbhemodialysismasterfile where hospnum = ?"), {hospNum});
    if (rs.eof())
        return;
    DialysisNumber = rs.textOr(QStringLiteral("DialysisNumber"), QStringLiteral("0"));
    filenumber = rs.textOr(QStringLiteral("filenumber"), QStringLiteral("0"));
}

void HemoMain::CheckHemologbook()
{
    // Rows with a null status are not counted: the comparison is not true for them.
    const db::Recordset rs = userConnection().openRecordset(
        QStringLiteral("select count(*) as n from hemodialysis..tbhemodialysisLogbook where recordstatus <> 'R'"));
    checkLogbook = QString::number(countOf(rs, QStringLiteral("n")));
}

void HemoMain::CheckHemoTBResult()
{
    const db::Recordset rs =
        userConnection().openRecordset(QStringLiteral("select count(*) as n from hemodialysis..tbHemodialysisResultEntry"));
    checkTBResult = QString::number(countOf(rs, QStringLiteral("n")));
}

void HemoMain::LoadCashPatient(const QString& key1, const QString& key2)
{
    const db::Recordset rs =
        userConnection().callProcedure(QStringLiteral("hemodialysis..spDorvan_LoadCashPatient"), {key1, key2});
    if (rs.eof())
        return;
    strLastName = rs.text(QStringLiteral("LastName"));
    strFirstName = rs.text(QStringLiteral("FirstName"));
    strMiddleName = rs.text(QStringLiteral("MiddleName"));
    strSex = rs.text(QStringLiteral("Sex"));
    strCivilStatus = rs.text(QStringLiteral("CivilStatus"));
    strAge = rs.text(QStringLiteral("Age"));
    strHospnum = rs.text(QStringLiteral("HospNum"));
    strIdnum = rs.text(QStringLiteral("IdNum"));
    strRoom = rs.text(QStringLiteral("Room"));
    strDoctor = rs.text(QStringLiteral("Doctor"));
    strTransdate = rs.text(QStringLiteral("TransDate"));
}

void HemoMain::strHemoRequesNum(db::Connection& c)
{
    strHnumber = numbering::takeRequestNumber(c);
}

void HemoMain::SaveSummaryMeds(db::Connection& on, const QString& idNum, const QString& value1, const QString& value2,
                               const QString& value3, const QString& value4, const QString& value5, const QString& rowNumber)
{
    on.callProcedure(
        QStringLiteral("Hemodialysis..spDorvan_SaveSummaryMeds"),
        argumentsOf(std::array<QString, 7>{idNum, value1, value2, value3, value4, value5, rowNumber}));
}

void HemoMain::CheckSummary(const QString& idNum)
{
    db::Connection& c = userConnection();
    const qint64 saved = countOf(
        c.openRecordset(QStringLiteral("select count(*) as n from hemodialysis..tbhemosummarymeds where idnum = ?"), {idNum}),
        QStringLiteral("n"));
    if (saved > 0) {
        blnCheckSummary = true;
        CountSummary = shortCount(saved);
        return;
    }
    const db::Recordset drugs = c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_ListOfDrugs"), {idNum});
    CountSummary = shortCount(drugs.recordCount());
    blnCheckSummary = false;
}

void HemoMain::CheckRecordstatus(const QString& idNum, const QString& refNum)
{
    const db::Recordset rs = userConnection().openRecordset(
        QStringLiteral("select Recordstatus from Clinical_Area..tbVelmorlogbook where idnum = ? and Refnum = ?"),
        {idNum, refNum});
    // No row: no status, never the one of an earlier request.
    Recordstatus = rs.eof() ? QString() : rs.text(QStringLiteral("Recordstatus"));
}

void HemoMain::GetPatientIdnum(const QString& refNum)
{
    QString idNum;
    {
        const db::Recordset rs = userConnection().openRecordset(
            QStringLiteral("select idnum from billing..tbCashCommunication where refnum = ?"), {refNum});
        if (!rs.eof())
            idNum = rs.text(QStringLiteral("IdNum"));
    }
    const QString patientClass =
        idNum.startsWith(QLatin1Char('T')) || idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("B") : QStringLiteral("I");
    if (m_env.box().show(QStringLiteral("Are You Sure?"), ui::Icon::Question, ui::Buttons::OkCancel, QStringLiteral("Adjust"))
        != ui::Answer::Ok)
        return;
    db::Connection& on = sharedConnection();
    ui::runSave(m_env.box(), on, [&] { on.callProcedure(QStringLiteral("hemodialysis..spDorvan_SaveCashCancel"), {refNum, patientClass}); },
                {QStringLiteral("The cancellation was not recorded: "), ui::Icon::Critical, QStringLiteral("Adjust")});
}

void HemoMain::SaveAuditTrail_UserLogFile(const QString& module, const QString& user, const QString& remarks)
{
    // The action the line records is done: a line that cannot be written (another station's lock
    // past the time-out, a full disk) is told, and the action goes on.
    db::Connection& on = sharedConnection();
    ui::runSave(m_env.box(), on, [&] { audit::WriteAuditLines(on, module, user, {remarks}); },
                {QStringLiteral("The audit trail line was not written: "), ui::Icon::Exclamation});
}

void HemoMain::SaveAuditTrail_UserLogFile(db::Connection& on, const QString& module, const QString& user, const QString& remarks)
{
    audit::WriteAuditLines(on, module, user, {remarks});
}

void HemoMain::SaveAuditTrail_UserLogFiles(db::Connection& on, const QString& module, const QString& user, const QStringList& remarks)
{
    audit::WriteAuditLines(on, module, user, remarks);
}

} // namespace components
