#pragma once
#include <QString>

class Program;

namespace program {

// The server's check of a second user for the nurse station: the ID and the access code
// (scrambled with the key of the program's settings) go to
// Clinical_Area..sp_Check_User_Department_Access with the station code "ON". Sets
// UserValidation's ValidationOK and ValidatedUserName and answers ValidationOK.
bool CheckUserAccess(Program& program, const QString& userId, const QString& accessCode);

} // namespace program
