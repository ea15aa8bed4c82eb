#pragma once
#include "support/core/DataFolder.h"
#include "support/Scripted.h"
#include <QLineEdit>
#include <QTest>
#include <memory>

class Program;
namespace shell {
class frmMain;
}
namespace program {
struct CurrentPatient;
}

namespace testing {

// A fresh embedded database in a temporary folder (DataFolder), a program built on scripted
// message boxes and window host, and helpers to sign a test user in.
class Fixture : public DataFolder {
public:
    // With `demo` the demo department is seeded; otherwise only the schema exists.
    explicit Fixture(bool demo = false);
    ~Fixture() override;

    ScriptedMessageBox box;
    ScriptedWindowHost host;
    // Fails the running test for messages and modal windows it did not prepare for (a fixture
    // kept across test functions calls this from the test's cleanup()).
    void verifyDoubles()
    {
        box.verify();
        host.verify();
    }
    std::unique_ptr<Program> program;
    // Adds that second user and scripts every "User Validation" dialog to sign them in.
    void scriptSecondUser(const QString& id = QStringLiteral("V001"), const QString& accessCode = QStringLiteral("code9"));
    // Scripts every "User Validation" dialog to be answered by a second user already added.
    void answerValidation(const QString& id = QStringLiteral("V001"), const QString& accessCode = QStringLiteral("code9"));
    // The same, with the reason the caller asks for typed into the reason box.
    void scriptSecondUserWithReason(const QString& reason);
    // Scripts every "User Validation" dialog to be left with Esc.
    void scriptCancelledValidation();
    // Scripts the next sign-in dialog to sign in with the ID and password (or to cancel when id is empty).
    void scriptSignIn(const QString& id, const QString& password);
    // Runs start-up as the employee; answers the main window (null when the program ended).
    shell::frmMain* start(const QString& id = QStringLiteral("TEST01"), const QString& password = QStringLiteral("secret"));
    // A signed-in test user with every right and a hospital row, then start-up.
    shell::frmMain* startAsNurse();
    // Ends the program without anything more (its windows and connections let go, as when the
    // program is closed or killed) and launches a new one over the same data folder, started as
    // the employee: what a station meets after its program ended and was started again.
    shell::frmMain* restart(const QString& id = QStringLiteral("TEST01"), const QString& password = QStringLiteral("secret"));
    // Lists and selects, in the patient search, the patient `hospNum` with that billing date.
    void selectListedPatient(const QString& hospNum, const QString& billingDate);

private:
    std::unique_ptr<shell::frmMain> m_main;
};

// Sets one value of the current patient, as the patient search sets them (the main window's
// banner shows it).
void setPatient(shell::frmMain* main, QString program::CurrentPatient::*field, const QString& value);

} // namespace testing
