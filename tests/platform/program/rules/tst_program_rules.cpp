// The program's rights, employee search, second-user check, patient look-ups, server clock and
// audit lines, without a window.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/AuditLog.h"
#include "platform/program/rules/Patients.h"
#include "platform/program/rules/Rights.h"
#include "platform/program/rules/Settings.h"
#include "platform/security/ScrambleCode.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;

namespace {

// Lists the ten right flags in a fixed order; rightsOf must use the same order so that a
// QList<bool> round-trips through UserRights.
QList<bool> flags(const UserRights& r)
{
    return {r.isCashAssessment, r.isNurseActivity, r.isPostCharge, r.isCSRReqeust, r.isPHRequest,
            r.isMaintenance,    r.isReports,       r.isReceivableEntry, r.isPatientLedger, r.isCancelCharges};
}

UserRights rightsOf(const QList<bool>& f)
{
    UserRights r;
    // Pointers to the fields in flags()' order, so index i of the list sets the field flags()
    // reports at index i; the list must hold at least ten values.
    bool* fields[] = {&r.isCashAssessment, &r.isNurseActivity, &r.isPostCharge, &r.isCSRReqeust, &r.isPHRequest,
                      &r.isMaintenance,    &r.isReports,       &r.isReceivableEntry, &r.isPatientLedger, &r.isCancelCharges};
    for (int i = 0; i < 10; ++i)
        *fields[i] = f.at(i);
    return r;
}

// Each row as its first two columns joined by '|', for example an employee ID and the display
// name, in the order the recordset answered.
QStringList employees(const db::Recordset& rs)
{
    QStringList out;
    for (const QVariantList& row : rs.rows())
        out << db::Recordset::toText(row.value(0)) + QLatin1Char('|') + db::Recordset::toText(row.value(1));
    return out;
}

} // namespace

class TestProgramRules : public QObject {
    Q_OBJECT
private slots:
    // The stored row as read; nulls and a missing row grant nothing.
    void readRights_data()
    {
        QTest::addColumn<QVariantList>("row");   // empty: no row
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<bool>>("expected");
        const QList<bool> none(10, false);
        QTest::newRow("no row") << QVariantList{} << false << none;
        QTest::newRow("all") << QVariantList{1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << true << QList<bool>(10, true);
        QTest::newRow("some") << QVariantList{1, 0, 1, 0, 0, 0, 0, 1, 0, 1} << true
                              << QList<bool>{true, false, true, false, false, false, false, true, false, true};
        // A null column reads as false, while the one column set to 1 still reads true.
        QTest::newRow("nulls") << QVariantList{QVariant(), 1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                               QVariant(), QVariant(), QVariant()}
                               << true << QList<bool>{false, true, false, false, false, false, false, false, false, false};
    }
    void readRights()
    {
        QFETCH(QVariantList, row);
        QFETCH(bool, found);
        QFETCH(QList<bool>, expected);
        DataFolder f;
        // Another employee holds every right, so a read that ignored the ID and took any row would
        // wrongly return true flags in the no-row case.
        f.setRights(QStringLiteral("N0009"), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        if (!row.isEmpty())
            f.setRights(QStringLiteral("N0001"), row);
        const auto c = f.openConnection();
        const UserRights r = program::readUserRights(*c, QStringLiteral("N0001"));
        QCOMPARE(r.rowFound, found);
        QCOMPARE(flags(r), expected);
    }

    // A save stores each flag in its own column, over a row already there or as a new one.
    void saveRights_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::newRow("new row, first and last") << false << QList<bool>{true, false, false, false, false, false, false, false, false, true};
        QTest::newRow("over a full row, every other")
            << true << QList<bool>{false, true, false, true, false, true, false, true, false, true};
        QTest::newRow("over a full row, none") << true << QList<bool>(10, false);
    }
    void saveRights()
    {
        QFETCH(bool, existing);
        QFETCH(QList<bool>, ticked);
        DataFolder f;
        // The employee exists before the save; with existing set, a row with every right is stored
        // first, so the save must overwrite each column of it.
        f.addEmployee(QStringLiteral("N0001"), QStringLiteral("x"));
        if (existing)
            f.allRights(QStringLiteral("N0001"));
        const auto c = f.openConnection();
        program::saveUserRights(*c, QStringLiteral("N0001"), rightsOf(ticked));
        const UserRights r = program::readUserRights(*c, QStringLiteral("N0001"));
        QVERIFY(r.rowFound);
        QCOMPARE(flags(r), ticked);
        // Exactly one settings row must remain: a save over an existing row updates it instead of
        // adding a second one.
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorUserSetting")).rows().value(0).value(0).toInt(),
                 1);
    }

    void searchEmployees_data()
    {
        QTest::addColumn<bool>("byId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by ID") << true << "N0002" << QStringList{"N0002|OBRA , BEN"};
        // Search by ID matches the whole ID, so a prefix finds nothing, while search by last name
        // matches from the start of the name.
        QTest::newRow("by ID is whole") << true << "N000" << QStringList{};
        QTest::newRow("by last name's start") << false << "OB" << QStringList{"N0002|OBRA , BEN"};
        // The apostrophe must reach the query as data: it finds the one last name that contains it
        // and does not break the statement.
        QTest::newRow("an apostrophe is data") << false << "O'" << QStringList{"N0001|O'BRIEN , ANA"};
        QTest::newRow("no match") << false << "Z" << QStringList{};
    }
    void searchEmployees()
    {
        QFETCH(bool, byId);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        DataFolder f;
        // Both last names start with O, so the text "OB" and the text "O'" each select a different
        // single employee.
        f.addEmployee(QStringLiteral("N0001"), QStringLiteral("x"), QStringLiteral("O'BRIEN"), QStringLiteral("ANA"));
        f.addEmployee(QStringLiteral("N0002"), QStringLiteral("x"), QStringLiteral("OBRA"), QStringLiteral("BEN"));
        const auto c = f.openConnection();
        const db::Recordset rs = byId ? program::employeesById(*c, text) : program::employeesByLastName(*c, text);
        QCOMPARE(employees(rs), expected);
    }

    // The ID and the code are trimmed; the code is scrambled with the key given.
    void stationUser_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("otherKey");
        QTest::addColumn<bool>("accepted");
        // The stored code is scrambled with the default key; a typed code scrambled with any other
        // key cannot match, so the user is refused.
        QTest::newRow("right code") << "V001" << "code9" << false << true;
        QTest::newRow("spaces around both") << " V001 " << " code9  " << false << true;
        QTest::newRow("wrong code") << "V001" << "code8" << false << false;
        QTest::newRow("unknown user") << "V002" << "code9" << false << false;
        QTest::newRow("another key") << "V001" << "code9" << true << false;
    }
    void stationUser()
    {
        QFETCH(QString, id);
        QFETCH(QString, code);
        QFETCH(bool, otherKey);
        QFETCH(bool, accepted);
        DataFolder f;
        f.addSecondUser(QStringLiteral("V001"), QStringLiteral("code9"));
        const auto c = f.openConnection();
        const QString key = otherKey ? QStringLiteral("another key") : security::defaultScrambleKey();
        const std::optional<QString> name = program::stationUserName(*c, id, code, key);
        QCOMPARE(name.has_value(), accepted);
        if (accepted)
            QCOMPARE(*name, QStringLiteral("TEST, USER "));   // no middle name
    }

    void patientAccount_data()
    {
        QTest::addColumn<bool>("admission");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("exists");
        // Admissions and registrations are looked up separately: an ID present only in the other
        // kind counts as absent.
        QTest::newRow("an admission") << true << "240001" << true;
        QTest::newRow("a registration looked for among admissions") << true << "OC01" << false;
        QTest::newRow("a registration") << false << "OC01" << true;
        QTest::newRow("an admission looked for among registrations") << false << "240001" << false;
        QTest::newRow("unknown") << true << "999" << false;
    }
    void patientAccount()
    {
        QFETCH(bool, admission);
        QFETCH(QString, idNum);
        QFETCH(bool, exists);
        DataFolder f;
        addAdmission(f.db(), {QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("2026-01-02 08:00:00.000")});
        addRegistration(f.db(), {QStringLiteral("OC01"), QStringLiteral("H2"), QStringLiteral("2026-01-02 08:00:00.000")});
        const auto c = f.openConnection();
        QCOMPARE(program::patientAccountExists(*c, admission, idNum), exists);
    }

    void roomClass_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a room of class C") << "240001" << "C";
        QTest::newRow("a room without a class") << "240002" << "";
        QTest::newRow("no room") << "240003" << "";
        // An unknown admission gives A, unlike an admission whose room has no class or which has
        // no room, both of which give an empty text.
        QTest::newRow("no such admission") << "999" << "A";
    }
    void roomClass()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, expected);
        DataFolder f;
        // Room 301 carries class C and room 302 has no class at all.
        insertRow(f.db(), QStringLiteral("BUILD_FILE..tbCoRoom"), {{QStringLiteral("RoomID"), QStringLiteral("301")}, {QStringLiteral("RoomClassID"), QStringLiteral("C")}});
        insertRow(f.db(), QStringLiteral("BUILD_FILE..tbCoRoom"), {{QStringLiteral("RoomID"), QStringLiteral("302")}});
        // Admission 24000n gets the nth entry of rooms; the empty entry is stored as a null
        // RoomID, so the third admission has no room.
        const QStringList rooms{QStringLiteral("301"), QStringLiteral("302"), QString()};
        for (int i = 0; i < rooms.size(); ++i) {
            const QString id = QStringLiteral("24000%1").arg(i + 1);
            addAdmission(f.db(), {id, QStringLiteral("H1"), QStringLiteral("2026-01-02 08:00:00.000")});
            f.db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = ? where IdNum = ?"),
                           {rooms.at(i).isEmpty() ? QVariant() : QVariant(rooms.at(i)), id});
        }
        const auto c = f.openConnection();
        QCOMPARE(program::GetRoomClass(*c, idNum), expected);
    }

    // No hospital row leaves the clock as it was.
    void serverDate()
    {
        DataFolder f;
        const auto c = f.openConnection();
        // Before any hospital row exists the read gives no value; once a row is added, the
        // server's date-time comes back valid.
        QVERIFY(!program::readServerDate(*c));
        f.addHospitalRow();
        const std::optional<QDateTime> now = program::readServerDate(*c);
        QVERIFY(now && now->isValid());
    }

    // Whole days from the first to the last, the module "OC" and the trimmed user only.
    void userLogs_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("expected");   // "stamp|remarks"
        // The range covers whole days: lines at the first second of the start day and the last
        // second of the end day are in, while the lines one second outside either edge are out.
        // The user ID is given with spaces to show it is trimmed.
        QTest::newRow("two days") << QDate(2026, 12, 10) << QDate(2026, 12, 11) << " N0001 "
                                  << QStringList{"12/10/2026 12:00:00 AM|first second", "12/10/2026 02:05:09 PM|slip",
                                                 "12/11/2026 11:59:59 PM|last second"};
        QTest::newRow("one day") << QDate(2026, 12, 11) << QDate(2026, 12, 11) << "N0001"
                                 << QStringList{"12/11/2026 11:59:59 PM|last second"};
        // A start later than the end is not swapped, so nothing is found.
        QTest::newRow("start after the end") << QDate(2026, 12, 11) << QDate(2026, 12, 10) << "N0001" << QStringList{};
        QTest::newRow("another user") << QDate(2026, 12, 10) << QDate(2026, 12, 11) << "C0002"
                                      << QStringList{"12/10/2026 10:00:00 AM|other user"};
    }
    void userLogs()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, user);
        QFETCH(QStringList, expected);
        DataFolder f;
        const QDate d1(2026, 12, 10), d2(2026, 12, 11);
        // Inserts one audit line; module defaults to OC, so only the line logged under HD falls
        // outside the module filter.
        const auto log = [&](const QString& who, const QString& remarks, const QDateTime& at, const QString& module = QStringLiteral("OC")) {
            f.db().execute(QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, ?)"),
                           {module, who, remarks, at});
        };
        // One second before the start day, so every range starting on that day must leave it out.
        log(QStringLiteral("N0001"), QStringLiteral("before"), QDateTime(d1.addDays(-1), QTime(23, 59, 59)));
        log(QStringLiteral("N0001"), QStringLiteral("first second"), QDateTime(d1, QTime(0, 0, 0)));
        log(QStringLiteral("N0001"), QStringLiteral("slip"), QDateTime(d1, QTime(14, 5, 9)));
        log(QStringLiteral("N0001"), QStringLiteral("last second"), QDateTime(d2, QTime(23, 59, 59)));
        // The first second after the end day, kept out by the whole-day upper bound.
        log(QStringLiteral("N0001"), QStringLiteral("after"), QDateTime(d2.addDays(1), QTime(0, 0, 0)));
        log(QStringLiteral("C0002"), QStringLiteral("other user"), QDateTime(d1, QTime(10, 0, 0)));
        log(QStringLiteral("N0001"), QStringLiteral("other module"), QDateTime(d1, QTime(10, 0, 0)), QStringLiteral("HD"));
        const auto c = f.openConnection();
        QStringList got;
        for (const program::AuditLogLine& line : program::readUserLogs(*c, start, end, user))
            got << line.TransDate + QLatin1Char('|') + line.remarks;
        QCOMPARE(got, expected);
    }
};

// Runs the slots with a core application only, since no test here opens a window.
QTEST_GUILESS_MAIN(TestProgramRules)
#include "tst_program_rules.moc"
