#pragma once
#include <QString>

namespace db {

class Connection;

// The statement log: with VELMOR_SQL_LOG=<file> in the environment, every statement a
// db::Connection hands to its backend is appended to that file as the server would receive it
// (before the embedded stand-in rewrites anything), so that a check can read it as T-SQL.
//
// One line a statement, its fields separated by tabs:
//     <program> <origin> <kind> <types> <text>
// - program: the executable that sent it (a test program's name under CTest);
// - origin: "program" for what the program's code sends, "test" for what a test's own code sends
//   to seed or inspect the stand-in (on its own connection, or inside a SqlLog::Origin scope).
//   The program's code (the core library and the windows' library, which registers itself with
//   ProgramCode) is the program's on any connection and in any scope but the server's: a rules
//   test that hands its own connection to a rule logs the rule's statements as the program's;
// - kind: "sql" (a statement with '?' markers), "exec" (a procedure call: text is the
//   procedure's name, a tab, its argument count), "batch" (transaction and USE statements),
//   "counter" (the statement advancing a counter); every text as the ODBC backend sends it
//   (servertext), whichever backend runs it;
// - types: the type each marker's value is bound with, comma-separated (servertext::argumentTypes),
//   empty when there is none;
// - text: the statement, with backslash, tab, carriage return and newline written as
//   \\, \t, \r and \n.
// Each distinct line is written once per process, in one write() on a file opened for
// appending, so several test programs may write to one log at the same time. The variable is
// read when the first statement is sent. Values are never written: statements carry markers.
namespace sqllog {

inline constexpr const char* Program = "program";
inline constexpr const char* Test = "test";
// Statements the embedded stand-in sends itself (its schema, its procedures' bodies) are
// the server's work, not statements the server receives: they are not written.
inline constexpr const char* Server = "server";

// True when VELMOR_SQL_LOG names a file.
bool enabled();
// Writes one line (origin as above; Server is never written).
void write(const QString& origin, const QString& kind, const QString& text, const QString& types = {});
// The field escaping used for the text.
QString escaped(const QString& text);

// Whose statements a connection sends: Program unless set (a test's own connection for
// seeding and checking is marked Test, the stand-in's own Server). forget() when it closes.
// A mark of Test holds only for statements the program's code does not send (originFor()).
void setOrigin(const Connection* connection, const char* origin);
const char* originOf(const Connection* connection);
void forget(const Connection* connection);

// The origin a statement is logged with: the innermost scope's, else the connection's; a
// statement that the program's code sent (`caller` is the address the connection's call returns
// to) is the program's unless it is the server's own work.
const char* originFor(const Connection* connection, const void* caller);

// True when `address` lies in the program's code: the library holding the connection layer, or
// one registered with ProgramCode.
bool isProgramCode(const void* address);

// Registers the library (or program) holding `address` as the program's code. A library of the
// program's holds one static ProgramCode.
class ProgramCode {
public:
    explicit ProgramCode(const void* address);
};

// Marks everything sent on this thread while it lives as coming from `origin`
// (the innermost scope wins over a connection's own origin).
class Origin {
public:
    explicit Origin(const char* origin);
    ~Origin();
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

    // The origin of the innermost scope on this thread, or null.
    static const char* current();

private:
    const char* m_previous;
};

} // namespace sqllog
} // namespace db
