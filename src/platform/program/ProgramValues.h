#pragma once
#include "platform/db/Forward.h"
#include <QDateTime>
#include <QString>
#include <memory>

class Program;
namespace components {
class UserComponent;
}

// The values start-up sets and every window reads. Program and these structs stay in the global
// namespace: every folder's namespace reaches them unqualified.

// Constants set at start-up.
struct SystemCodes {
    QString SystemCode;
    QString ModuleWord;
    QString PasswordDeptCode;
    bool SystemCodeSet = false;
    QString StationCode;
    QString ServiceTitle;
    QString SlipSuffix;
};

// The installation's row of the hospital table, as start-up keeps it.
struct HospitalInfo {
    QString Company;
    QString Address1;
    QString ClientName;
    bool SeniorGetsIpdPrice = false;
    bool ByGeneric = false;
    bool ByGenericSearch = false;
    QString AllowZeroOnHand;
    QString PhoneNum;
};

// The signed-in user, the connection it provides and the server's clock.
struct UserSession {
    std::shared_ptr<components::UserComponent> CurrentUser;
    db::ConnectionPtr SharedConnection;
    QDateTime ServerDateTime;
};

// Where the program's files are: the report files, the character file, the background picture
// and the user component's settings.
struct ProgramPaths {
    QString programFolder;
    QString userSettingsFile;
    QString instanceLockFile;    // held while the program runs: a second copy is refused
};

namespace program {

UserSession& session(Program& p);
SystemCodes& codes(Program& p);
HospitalInfo& hospital(Program& p);
const ProgramPaths& paths(const Program& p);

} // namespace program
