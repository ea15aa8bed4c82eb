#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// SQL Server's error numbers that the program tells apart. Both backends report them: the
// ODBC backend as the server sends them, the embedded stand-in by mapping its own failures
// onto the same numbers (a duplicate key, a lock wait that ran out, ...).
namespace errors {
inline constexpr int DuplicateKey = 2627;        // primary key or unique constraint
inline constexpr int DuplicateKeyIndex = 2601;   // unique index
inline constexpr int Truncation = 8152;          // "String or binary data would be truncated."
inline constexpr int TruncationVerbose = 2628;   // the same, naming table and column (newer servers)
inline constexpr int Deadlock = 1205;            // chosen as the deadlock victim; the transaction is gone
inline constexpr int LockTimeout = 1222;         // waited for another station's lock too long
inline constexpr int NullNotAllowed = 515;
inline constexpr int ConstraintConflict = 547;   // check or foreign-key constraint
inline constexpr int MissingParameter = 201;     // a procedure called without a required parameter
inline constexpr int TooManyArguments = 8144;    // a procedure called with more arguments than parameters
inline constexpr int ProcedureNotFound = 2812;
inline constexpr int UndeclaredVariable = 137;   // a procedure body reading a parameter it does not declare
inline constexpr int ConversionFailed = 8114;    // "Error converting data type varchar to numeric."
inline constexpr int DateConversion = 241;       // text that is no date where a date-time is taken
inline constexpr int ArithmeticOverflow = 8115;  // a number too large for its numeric(p, s) column
inline constexpr int NoTransaction = 3902;       // a commit or rollback with no transaction open
inline constexpr int UserDefined = 50000;        // RAISERROR with a text of its own
inline constexpr int NoCurrentRecord = 3021;     // a field read where the result has no current record
inline constexpr int DiskFull = 1105;            // no room left in the database's files
inline constexpr int LogFull = 9002;             // no room left in the transaction log
inline constexpr int ReadOnly = 3906;            // the database cannot be written
inline constexpr int DamagedFile = 824;          // a page of a database file cannot be read as written
inline constexpr int PermissionDenied = 229;     // the login lacks a right (EXECUTE, SELECT, ...) on an object
inline constexpr int ColumnPermissionDenied = 230;   // the same on a column
inline constexpr int InvalidObject = 208;        // no table or view of that name
inline constexpr int InvalidColumn = 207;        // no column of that name
inline constexpr int ItemNotFound = 3265;        // a field read by a name the result does not have
inline constexpr int DatabaseNotAccessible = 916;    // the login may not open the database
inline constexpr int CannotOpenDatabase = 4060;  // the database named at connect cannot be opened
} // namespace errors

// A failure reported by the database layer: a statement the server refused, a field that is
// not in a result, a connection that cannot be opened. `number()` is the server's error number
// (0 when the failure has none, e.g. a field missing from a result); code decides on the
// number, never on the text, which is for the user.
//
// `description()` is the server's own message; the statement that failed is kept apart
// (`statement()`) for the log, never shown. What a message box shows is `userText()`.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, const QString& source = QStringLiteral("Database"));
    DbError(int number, const QString& description, const QString& source = QStringLiteral("Database"));
    QString description() const { return m_description; }
    QString source() const { return m_source; }
    int number() const { return m_number; }
    QString statement() const { return m_statement; }
    void setStatement(const QString& statement) { m_statement = statement; }

    bool isDuplicateKey() const { return m_number == errors::DuplicateKey || m_number == errors::DuplicateKeyIndex; }
    bool isTruncation() const { return m_number == errors::Truncation || m_number == errors::TruncationVerbose; }
    // Another station held the rows: the same work may succeed when tried again.
    bool isLockConflict() const { return m_number == errors::Deadlock || m_number == errors::LockTimeout; }
    bool isDiskFull() const { return m_number == errors::DiskFull || m_number == errors::LogFull; }
    bool isReadOnly() const { return m_number == errors::ReadOnly; }
    // A database file that cannot be read (damaged, or not the program's): the text names the
    // file and says to restore it.
    bool isDamagedFile() const { return m_number == errors::DamagedFile; }

    // What the user is told, in words a nurse can act on: words given to this failure (tellAs),
    // else a full disk, a read-only data folder and another station's lock each in a sentence of
    // their own; otherwise the server's message.
    QString userText() const;
    // Gives the failure the words it is told in, whatever its number: a lock that another station
    // held past the time-out says what that station was doing.
    void tellAs(const QString& words) { m_told = words; }
    // The whole failure for the log: number, source, message and the statement.
    QString logText() const;

private:
    QString m_description;
    QString m_source;
    QString m_statement;
    QString m_told;
    int m_number = 0;
};

// A data folder of the embedded databases that the program cannot start on (files missing,
// emptied, damaged or not the program's; outside demo mode, a folder that holds none of them):
// nothing was created or changed, and the text names the files or the folder and says what to
// do, in words shown as they are.
class DataFolderError : public DbError {
public:
    using DbError::DbError;
};

// The advice that ends the text of a data folder or a database file the program cannot work on
// ("then start the program again."): once the files are put right, the program is started
// again. A window that stays open for another try (the sign-in) tells its own way on instead:
// `withRetryAdvice` gives the text with `retry` in that advice's place.
QString startAgainAdvice();
QString withRetryAdvice(const QString& text, const QString& retry);

// A look-up step that may read a field of an empty result: when it fails for want of a current
// record (3021) the code is emptied and the step runs once more with it; failing so again, the
// item counts as not found (false). Other errors reach the caller.
template <class Step> bool lookupStep(QString& code, Step step)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return step();
        } catch (const DbError& e) {
            if (e.number() != errors::NoCurrentRecord)
                throw;
            code.clear();
        }
    }
    return false;
}

} // namespace db
