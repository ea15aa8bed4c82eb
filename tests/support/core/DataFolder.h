#pragma once
#include "hospitaldb/EmbeddedServer.h"
#include "platform/db/Connection.h"
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace testing {

// A file the build puts beside the program (the character file, the report files' folder), where
// the running program finds it: beside the running executable (a benchmark stands beside the
// program), else in the program's build folder that CTest names in VELMOR_BIN_DIR (the tests
// stand in a folder of their own).
QString besideProgram(const QString& name);

// What a clean-up (removed) or a sync or a restore (replaced by a copy renamed over it) does, while
// the stations run, to every file of a data folder but the databases' own. The first file it could
// not remove or replace, or empty.
QString tidyAsideTheDatabases(const QString& dataFolder, bool replace);

// A fresh copy of the embedded databases in a temporary folder, with a connection of the test's
// own for seeding and checking rows, and the seeding helpers every test shares. It needs no
// window: the tests of the rules and saves build on it alone, the window tests on Fixture.
class DataFolder {
public:
    // With `demo` the demo department is seeded; otherwise only the schema exists.
    explicit DataFolder(bool demo = false);
    virtual ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    QString dataFolder() const;
    QString programFolder() const;
    QString connectionString() const;
    // The temporary folder holding both.
    QString rootFolder() const { return m_dir.path(); }

    // A connection of the test's own, for seeding and checking rows.
    db::Connection& db() { return *m_admin; }
    hospitaldb::EmbeddedServer& server() { return *m_server; }
    // A new connection as the program opens one, for the code under test.
    db::ConnectionPtr openConnection() const;
    // A second connection of the test's own (another station holding a lock, a look from
    // outside the code under test): the statement log records what it sends as the test's.
    db::ConnectionPtr openOwnConnection() const;

    // Seeds an employee with a password and, when `rights` is given, a rights row
    // (ten flags in the table's order; null entries stay null).
    void addEmployee(const QString& id, const QString& password, const QString& lastName = QStringLiteral("TEST"),
                     const QString& firstName = QStringLiteral("USER"));
    void setRights(const QString& id, const QVariantList& tenFlags);
    void allRights(const QString& id);
    // The hospital row, with overrides by column.
    void addHospitalRow(const QVariantMap& overrides = {});
    // An employee who may confirm a second sign-in at the station with `accessCode`.
    void addSecondUser(const QString& id = QStringLiteral("V001"), const QString& accessCode = QStringLiteral("code9"));

    void writeUserSettings(const QVariantMap& values);
    void placeCharacterFile();

private:
    QTemporaryDir m_dir;
    db::ConnectionPtr m_admin;
    std::shared_ptr<hospitaldb::EmbeddedServer> m_server;
};

} // namespace testing
