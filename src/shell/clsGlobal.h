#pragma once
#include <QString>

class Program;

// The program's one clsGlobal object: the audit-trail writer.
//
//   clsGlobal::of(program).SaveAuditTrail_UserLogFile("OC", userId, "Charge Patient :" + slip);
class clsGlobal {
public:
    explicit clsGlobal(Program& program) : m_program(program) {}
    // The one instance of the run, created on first use.
    static clsGlobal& of(Program& program);

    // Writes one audit line (module, user, remarks) through Clinical_Area..spSaveUserLogs on the
    // connection opened at start-up (SharedConnection), which stays the first sign-in's after a lock.
    void SaveAuditTrail_UserLogFile(const QString& module, const QString& user, const QString& remarks);

private:
    Program& m_program;
};
