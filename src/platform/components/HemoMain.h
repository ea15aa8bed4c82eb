#pragma once
#include "platform/db/Recordset.h"
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace db {
class Connection;
}
namespace ui {
class MessageBox;
}

namespace components {

// A property that takes any value with a text form and keeps that text.
class VariantText {
public:
    VariantText() = default;
    VariantText(const QVariant& value) : m_text(db::Recordset::toText(value)) {}
    VariantText& operator=(const QVariant& value)
    {
        m_text = db::Recordset::toText(value);
        return *this;
    }
    operator QString() const { return m_text; }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The members of the hemodialysis service: patient keys, the dialysis sheet and monitor, the
// dialysis master file and counts, the cash patient and request number, the summary of
// medicines, the log-book status of a request, the cash cancellation and the audit writer.
// One implementation serves twice, each instance with its own values: the program's clsGlobal
// and the suite's hemodialysis main component (components::clshemomain).
class HemoMain {
public:
    // What an instance runs on.
    struct Environment {
        std::function<db::Connection&()> userConnection;    // the signed-in user's, read at each call
        std::function<db::Connection&()> sharedConnection;  // the first sign-in's (SharedConnection)
        std::function<QString()> patientType;               // hPatienttype reads this...
        std::function<void(const QString&)> setPatientType; // ...and writes this
        std::function<ui::MessageBox&()> box;
    };
    using SheetValues = std::array<QString, 25>;
    using MonitorValues = std::array<QString, 14>;
    using MonitorUpdateValues = std::array<QString, 10>;

    explicit HemoMain(Environment environment);
    virtual ~HemoMain();
    HemoMain(const HemoMain&) = delete;
    HemoMain& operator=(const HemoMain&) = delete;

    // Patient keys kept for the caller.
    QString strGlobalIdnum;
    QString strGlobalHospnum;
    QString strGlobalPatientType;

    // Procedure calls that pass their arguments through in order (Hemodialysis..spDorvan_
    // SaveDialysisSheet, SaveDialysisMonitor, UpdateDialysisMonitor).
    //
    // Every member that writes also comes with the connection to write on as its first
    // argument, for a caller whose save holds a transaction there; without it the member
    // writes on the instance's own connection.
    void SaveHemodialysisSheet(const SheetValues& values) { SaveHemodialysisSheet(userConnection(), values); }
    void SaveHemodialysisSheet(db::Connection& on, const SheetValues& values);
    void SaveHemodialysisMonitor(const MonitorValues& values) { SaveHemodialysisMonitor(userConnection(), values); }
    void SaveHemodialysisMonitor(db::Connection& on, const MonitorValues& values);
    void UpdateHemodialysisMonitor(const MonitorUpdateValues& values) { UpdateHemodialysisMonitor(userConnection(), values); }
    void UpdateHemodialysisMonitor(db::Connection& on, const MonitorUpdateValues& values);

    // Other names of strHospnum and strIdnum.
    QString HospNum() const { return strHospnum; }
    void setHospNum(const QString& value) { strHospnum = value; }
    QString IdNum() const { return strIdnum; }
    void setIdNum(const QString& value) { strIdnum = value; }

    // The dialysis sheet.
    QString hDialysisNumber;
    QString hMachineNumber;
    // The program's selected patient type itself (not a copy).
    QString hPatienttype() const;
    void sethPatienttype(const QString& value);
    QString hPreviousDryWt;
    QString hPreHDWt;
    QString hWeightGain;
    QString hPostHDWt;
    QString hPreHDBP;
    QString hPostHDBP;
    QString hVascularAccess;
    QString hPhysicalFindings;
    QString hOrderTargetUF;
    QString hOrderOthers;
    QString hDialyzer;
    QString HNew;
    QString hReuse;
    QString hHeparin;
    QString hDialysisBath;
    QString hAdditives;
    QString hDialysate;
    QString hFlowRate;

    // Counts the monitor rows of the admission and request into HMonitor.
    void CheckMonitor(const QString& idNum, const QString& requestNum);
    qint16 HMonitor = 0;
    bool Dialysis = false;
    // Reloads the 20 sheet values from the stored treatment row (writes nothing); no row
    // changes nothing, a null gives "".
    void UpdateDialysis(const QString& idNum, const QString& requestNum);
    // Reads the admission's monitor readings, ordered by their time, into MonitorRows.
    void UpdateMonitor(const QString& idNum);
    db::Recordset MonitorRows;
    VariantText hUpdateMonitor;

    // The dialysis master file and the whole-table counts.
    void hemofilemaster(const QString& value1, const QString& value2, const QString& value3, const QString& value4)
    {
        hemofilemaster(userConnection(), value1, value2, value3, value4);
    }
    void hemofilemaster(db::Connection& on, const QString& value1, const QString& value2, const QString& value3,
                        const QString& value4);
    void checkdialysisfile(const QString& hospNum);
    QString DialysisNumber;
    QString filenumber;
    void CheckHemologbook();
    QString checkLogbook;
    void CheckHemoTBResult();
    QString checkTBResult;

    // The cash patient.
    QString strName;
    QString strAccountName;
    QString strPaddress;
    QString strORRef;
    QString strDoc;
    bool blnCash = false;
    VariantText strDoctorID;
    void LoadCashPatient(const QString& key1, const QString& key2);
    QString strFirstName;
    QString strLastName;
    QString strMiddleName;
    QString strSex;
    VariantText strCivilStatus;
    QString strAge;
    QString strHospnum;
    VariantText strIdnum;
    QString strRoom;
    QString strDoctor;
    QString strTransdate;
    QString strRequestNumber;
    // Draws the next hemodialysis request number into strHnumber ("KS" and the number) and
    // advances the counter, both in one transaction; an empty counter table is an error.
    void strHemoRequesNum() { strHemoRequesNum(userConnection()); }
    void strHemoRequesNum(db::Connection& on);
    QString strHnumber;

    // The summary of medicines and the log-book status of a request.
    void SaveSummaryMeds(const QString& idNum, const QString& value1, const QString& value2, const QString& value3,
                         const QString& value4, const QString& value5, const QString& rowNumber)
    {
        SaveSummaryMeds(userConnection(), idNum, value1, value2, value3, value4, value5, rowNumber);
    }
    void SaveSummaryMeds(db::Connection& on, const QString& idNum, const QString& value1, const QString& value2,
                         const QString& value3, const QString& value4, const QString& value5, const QString& rowNumber);
    void CheckSummary(const QString& idNum);
    bool blnCheckSummary = false;
    qint16 CountSummary = 0;
    // Recordstatus of the log-book row of the request; "" when the log book does not hold it.
    void CheckRecordstatus(const QString& idNum, const QString& refNum);
    QString Recordstatus;
    // Asks "Are You Sure?" and on OK records the cancellation of the cash communication.
    void GetPatientIdnum(const QString& refNum);
    QString GetCashPatient;

    // One audit-trail line (module, user, remarks) on the first sign-in's connection, for an
    // action that writes nothing else (a reprint, a window closed). A line the database refuses
    // is told in a message; it never ends the program.
    void SaveAuditTrail_UserLogFile(const QString& module, const QString& user, const QString& remarks);
    // The audit lines of a save: on the save's connection, inside its transaction (joined when
    // open), so that the save and its lines land together or not at all.
    void SaveAuditTrail_UserLogFile(db::Connection& on, const QString& module, const QString& user, const QString& remarks);
    void SaveAuditTrail_UserLogFiles(db::Connection& on, const QString& module, const QString& user, const QStringList& remarks);

private:
    db::Connection& userConnection() { return m_env.userConnection(); }
    db::Connection& sharedConnection() { return m_env.sharedConnection(); }
    Environment m_env;
};

} // namespace components
