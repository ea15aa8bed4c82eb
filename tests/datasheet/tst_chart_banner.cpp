// The chart banner: what LoadPatientBanner and LoadAccountName write, for in-patients and
// out-patients, found or not, on a first load and after F5; and the hidden values other windows
// print from.
#include "platform/program/CurrentPatient.h"
#include "ChartTestHost.h"
#include "datasheet/chart/Banner.h"
#include "datasheet/chart/ChartState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include "platform/program/ProgramState.h"
#include <QTest>

using namespace testing;
using namespace datasheet::chart;

class TestChartBanner : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    shell::frmMain* main = nullptr;

    void seed()
    {
        db::Connection& db = f->db();
        addMaster(db, {QStringLiteral("H100"), QStringLiteral("REYES  "), QStringLiteral("ANA "), QStringLiteral("LIM   "),
                       QStringLiteral("F"), QStringLiteral("1970-05-04 00:00:00.000"), QStringLiteral("2")});
        addMaster(db, {QStringLiteral("H200"), QStringLiteral(" SY"), QStringLiteral("BEN"), QStringLiteral("TAN"),
                       QStringLiteral("M"), QStringLiteral("1980-01-02 00:00:00.000"), QStringLiteral("1")});
        addAdmission(db, {QStringLiteral("24001"), QStringLiteral("H100"), QStringLiteral("2026-03-01 08:15:00.000"), {}, {},
                          QStringLiteral("PHIC")});
        addRegistration(db, {QStringLiteral("OC-01"), QStringLiteral("H200"), QStringLiteral("2026-03-02 09:00:00.000"), {},
                             {}, QStringLiteral("H200"), QStringLiteral("O")});
        addRegistration(db, {QStringLiteral("OC-02"), QStringLiteral("H200"), QStringLiteral("2026-02-02 09:00:00.000"), {},
                             QStringLiteral("2026-02-02 15:30:00.000"), QStringLiteral("H200"), QStringLiteral("O")});
        // A registration whose patient has no master record.
        addRegistration(db, {QStringLiteral("OC-03"), QStringLiteral("H999"), QStringLiteral("2026-03-03 10:00:00.000"), {},
                             {}, QStringLiteral("H999"), QStringLiteral("O")});
        addRegistration(db, {QStringLiteral("CS-01"), QStringLiteral("H200"), QStringLiteral("2026-03-04 10:00:00.000"), {},
                             {}, QStringLiteral("H200"), QStringLiteral("C")});
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoomClass (RoomClassID, Description) values ('C', 'Private')"));
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoom (RoomID, RoomClassID) values ('405', 'C')"));
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values ('PHIC', 'PHILHEALTH')"));
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName)"
                                  " values ('D1', 'CRUZ', 'JUAN', 'PEREZ'), ('D2', 'LEE', 'ANN', '')"));
        db.execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = '405', AttendingDr = 'D1', AttendingDr2 = 'D2'"));
        db.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID1 = 'D2' where IdNum = 'OC-01'"));
        db.execute(QStringLiteral("update PATIENT_DATA..tbMaster set BloodType = 'O+', Address = '  12 Mabini St., Tarlac  '"
                                  " where HospNum = 'H100'"));
        db.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, DietID) values ('24001', 'SOFT')"));
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoDiet (DietID, Diet) values ('SOFT', 'Soft Diet')"));
        db.execute(QStringLiteral("insert into PATIENT_DATA..tbPatientHistory (IdNum, HowAdmitted, AdmittingDiagnosis,"
                                  " ChiefComplaint, AdmittingImpression, BloodPressure, Temperature, Weight) values"
                                  " ('24001', 'Walk-in', 'CA breast', 'Cycle 3', 'For chemo', null, null, null),"
                                  " ('OC-01', 'Referred', null, 'Nausea', null, '120/80', '36.8', '54'),"
                                  " ('OC-03', 'Walk-in', null, 'Follow-up', null, '110/70', '37.0', '60')"));
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
        seed();
    }
    void cleanup() { f->verifyDoubles(); }

    void banner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QStringList>("expected");   // box=text, or @field=value for hidden values
        QTest::newRow("in-patient found") << "I" << "24001" << "H100"
            << QStringList{"txtPatient=REYES ,ANA LIM", "txtRoom=405", "txtSex=F", "txtStatus=MARRIED", "txtDob=05/04/1970",
                           "txtBT=O+", "txtDiagnosis=CA breast", "txtADMDiagnosis=CA breast", "txtChiefComplaints=Cycle 3",
                           "txtImpression=For chemo", "txtMannerOfAdmission=Walk-in", "txtDateAdmitted=03/01/2026",
                           "txtDoctor1=DR. JUAN P. CRUZ", "txtDoctor2=DR. ANN LEE", "txtAdiet=Soft Diet", "txtBp= ",
                           "@RoomClassID=C", "@DoctorCode1=D1", "@PatientFullName=ANA LIM REYES", "@RoomID=405",
                           "@AdmissionDate=03/01/2026 08:15:00 AM", "@DischargeDate=",
                           "@CompleteAddress=  12 Mabini St., Tarlac  ", "@AccountCompany=PHILHEALTH"};
        QTest::newRow("in-patient not found") << "I" << "24999" << "H100"
            << QStringList{"txtPatient= ", "txtRoom= ", "txtAdiet=", "@RoomClassID=", "@DoctorCode1=", "@RoomID="};
        QTest::newRow("out-patient with record") << "O" << "OC-01" << "H200"
            << QStringList{"txtPatient= SY ,BEN TAN", "txtRoom=OPD", "txtDoctor1=DR. ANN LEE", "txtBp=120/80",
                           "txtATemp=36.8", "txtAWt=54", "txtChiefComplaints=Nausea", "txtMannerOfAdmission=Referred",
                           "txtDateAdmitted=03/02/2026", "txtDiagnosis= ", "txtAdiet=", "@RoomClassID=A", "@RoomID=OPD",
                           "@DoctorCode1=D2", "@DischargeDate=", "@AdmissionDate=03/02/2026 09:00:00 AM"};
        QTest::newRow("out-patient discharged") << "O" << "OC-02" << "H200"
            << QStringList{"@DischargeDate=02/02/2026 03:30:00 PM", "txtRoom=OPD"};
        QTest::newRow("out-patient without record") << "O" << "OC-03" << "H999"
            << QStringList{"txtPatient= ", "txtRoom= ", "txtDoctor1= ", "txtBp=110/70", "txtChiefComplaints=Follow-up",
                           "txtDateAdmitted=03/03/2026", "@RoomClassID=A", "@RoomID=OPD"};
        QTest::newRow("lower-case i takes the out-patient path") << "i" << "24001" << "H100"
            << QStringList{"txtPatient= ", "@RoomClassID="};
        QTest::newRow("cash takes the out-patient path") << "C" << "CS-01" << "H200"
            << QStringList{"txtPatient= SY ,BEN TAN", "txtRoom=OPD", "@RoomClassID=A"};
    }
    void banner()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, hosp);
        QFETCH(QStringList, expected);
        f->server().freezeAt(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        testing::setPatient(main, &program::CurrentPatient::Kind, kind);
        program::state<SelectedPatient>(*f->program).RoomClassID.clear();
        ChartTestHost host(*f->program);
        host.load(id, hosp);
        host.chart.Timer1_Timer();
        QVERIFY(!host.chart.Timer1.isActive());
        QCOMPARE(host.calls, (QStringList{"show", "LoadRequestLists", "hide", "tabSSTab2=0"}));
        const program::ChartValues& v = program::state<program::ChartValues>(*f->program);
        const QMap<QString, QString> hidden{{"RoomClassID", program::state<SelectedPatient>(*f->program).RoomClassID},
                                            {"DoctorCode1", v.DoctorCode1}, {"PatientFullName", v.PatientFullName},
                                            {"RoomID", v.RoomID}, {"AdmissionDate", v.AdmissionDate},
                                            {"DischargeDate", v.DischargeDate}, {"CompleteAddress", v.CompleteAddress},
                                            {"AccountCompany", v.AccountCompany}};
        for (const QString& e : expected) {
            const QString name = e.section(QLatin1Char('='), 0, 0), text = e.section(QLatin1Char('='), 1);
            if (name.startsWith(QLatin1Char('@')))
                QCOMPARE(hidden.value(name.mid(1)), text);
            else {
                auto* box = host.findChild<QLineEdit*>(name);
                QVERIFY2(box, qPrintable(name));
                QCOMPARE(box->text(), text);
            }
        }
    }

    // F5 reloads the banner for the same numbers; a registration no longer found keeps what the
    // first load wrote. Hidden values never survive into the next opening.
    void reloadAndNextOpening()
    {
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        {
            ChartTestHost host(*f->program);
            host.load(QStringLiteral("24001"), QStringLiteral("H100"));
            host.chart.Timer1_Timer();
            f->db().execute(QStringLiteral("delete from PATIENT_DATA..tbPatient"));
            host.chart.restartTimer();
            QVERIFY(host.chart.Timer1.isActive());
            host.chart.Timer1_Timer();
            QCOMPARE(host.chart.banner()->txtPatient->text(), QStringLiteral("REYES ,ANA LIM"));
            QCOMPARE(host.calls.count(QStringLiteral("LoadRequestLists")), 2);
            QCOMPARE(program::state<program::ChartValues>(*f->program).CompleteAddress, QStringLiteral("  12 Mabini St., Tarlac  "));
        }
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("O"));
        ChartTestHost next(*f->program);
        next.load(QStringLiteral("OC-01"), QStringLiteral("H200"));
        next.chart.Timer1_Timer();
        QCOMPARE(next.chart.banner()->txtPatient->text(), QStringLiteral(" SY ,BEN TAN"));
        QCOMPARE(program::state<program::ChartValues>(*f->program).CompleteAddress, QString());
        QCOMPARE(program::state<program::ChartValues>(*f->program).PatientFullName, QString());
    }

    void accountName()
    {
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        ChartTestHost host(*f->program);
        host.load(QStringLiteral("24001"), QStringLiteral("H100"));
        QCOMPARE(host.chart.banner()->txtAccountNum->text(), QStringLiteral("PHIC"));
        QCOMPARE(host.chart.banner()->txtAccountName->text(), QStringLiteral("PHILHEALTH"));
        QCOMPARE(program::state<program::ChartValues>(*f->program).ChartAccountNumber, QStringLiteral("PHIC"));
        // No row: nothing changes.
        QVERIFY(LoadAccountName(*f->program, QStringLiteral("NONE")).isEmpty());
        // The patient's own account shows the patient's name.
        QCOMPARE(LoadAccountName(*f->program, QStringLiteral("OC-01")).value(QStringLiteral("txtAccountName")),
                 QStringLiteral(" SY, BEN"));
    }
};

QTEST_MAIN(TestChartBanner)
#include "tst_chart_banner.moc"
