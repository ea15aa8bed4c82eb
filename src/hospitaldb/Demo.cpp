/*
 * Seeds the demo department's patients through one connection, in order: master rows, then
 * admissions (each with a second status row), then out-patient, cash and walk-in registrations,
 * and last the walk-in counter. Admissions and registrations name their patient by the hospital
 * number of a master row. Every date is counted back from today, so the data look current on any
 * day the program runs.
 */
#include "hospitaldb/Demo.h"
#include "hospitaldb/PatientAddress.h"
#include "platform/db/Connection.h"
#include <QDateTime>

namespace hospitaldb {

// The statements run one by one with no transaction of their own. Every key is a fixed number, so
// a second run on the same tables repeats the same keys.
void seedDemoPatients(db::Connection& c)
{
    // Civil status codes: 0 child, 1 single, 2 married, 3 widow/er, 4 separated, 5 divorced.
    struct P { const char *hosp, *last, *first, *middle, *sex, *birth, *civil, *house, *barangay, *zip, *kind; };
    // kind goes to PatientType: it is null for most patients and "W" for the three walk-ins.
    const P masters[] = {
        {"000123", "DELA CRUZ", "MARIA", "SANTOS", "F", "1961-03-14", "2", "12 Mabini St.", "San Agustin", "2000", nullptr},
        {"000456", "REYES", "JOSE", "BAUTISTA", "M", "1954-11-02", "3", "45 Rizal Ave.", "Del Pilar", "2000", nullptr},
        {"000789", "O'BRIEN", "PATRICK", "LOPEZ", "M", "1972-07-21", "2", "7 Acacia Lane", "Balibago", "2009", nullptr},
        {"001011", "SANTOS", "ELENA", "GARCIA", "F", "1980-01-30", "1", "88 Luna St.", "Poblacion", "2300", nullptr},
        {"001213", "MENDOZA", "RICARDO", "VILLANUEVA", "M", "1949-09-09", "2", "3 Burgos St.", "Santo Rosario", "2000", nullptr},
        {"001415", "GARCIA", "LOURDES", "TAN", "F", "1966-05-05", "2", "21 Jasmine St.", "Dau", "2010", nullptr},
        {"001617", "NAVARRO", "ANTONIO", "CRUZ", "M", "1990-12-12", "1", "9 Sampaguita Rd.", "Sindalan", "2000", nullptr},
        {"001819", "AQUINO", "TERESITA", "RAMOS", "F", "1958-02-17", "3", "15 Magsaysay Blvd.", "Lourdes", "2000", nullptr},
        {"002021", "SANTOS", "ROBERTO", "DIZON", "M", "1957-06-18", "2", "101 MacArthur Hwy.", "Dolores", "2000", nullptr},
        {"002223", "SANTIAGO", "CARMELITA", "LIM", "F", "1969-10-03", "4", "6 Orchid St.", "Telabastagan", "2000", nullptr},
        {"002425", "VILLANUEVA", "EDUARDO", "PINEDA", "M", "1963-04-25", "2", "17 Gen. Luna St.", "Baliti", "2000", nullptr},
        {"002627", "LIM", "JOCELYN", "SY", "F", "1975-08-08", "1", "30 Narra Ave.", "Cutcut", "2009", nullptr},
        {"002829", "TORRES", "MANUEL", "AGUILAR", "M", "1952-01-15", "3", "4 Kalayaan St.", "Pulung Bulu", "2009", nullptr},
        {"003031", "CASTILLO", "ROSARIO", "DE LEON", "F", "1970-12-01", "2", "55 Maharlika Rd.", "Capaya", "2009", nullptr},
        {"003233", "FERNANDEZ", "RAMON", "SORIANO", "M", "1985-03-09", "1", "2 Ilang-Ilang St.", "Camachiles", "2010", nullptr},
        {"003435", "DELOS REYES", "AMELIA", "CORTEZ", "F", "1948-07-30", "3", "78 Bonifacio St.", "San Jose", "2100", nullptr},
        {"003637", "DEL ROSARIO", "GERARDO", "MANALO", "M", "1967-11-11", "5", "12 Molave St.", "Malabanias", "2009", nullptr},
        {"003839", "PASCUAL", "NORMA", "ESPIRITU", "F", "1959-09-19", "2", "5 Dama de Noche St.", "Sta. Lucia", "2000", nullptr},
        // Walk-in cash patients: their account is their own hospital number.
        {"004041", "MANALANG", "LORNA", "DAVID", "F", "1978-05-21", "2", "19 Camia St.", "Calulut", "2000", "W"},
        {"004243", "BAUTISTA", "RENATO", "SALAS", "M", "1983-02-02", "1", "8 Dahlia St.", "Maimpis", "2000", "W"},
        {"004445", "O'NEIL", "BRIDGET", "LAXA", "F", "1991-09-30", "1", "40 Tulip St.", "Sapang Bato", "2009", "W"},
    };
    for (const P& p : masters) {
        // The ISO text is used three ways: with a midnight time appended for BirthDate, compared
        // as text for the senior flag, and parsed for the age.
        const QString birth = QString::fromLatin1(p.birth);
        // The senior flag compares text, which orders ISO dates correctly: "1961-03-14" gives 1
        // and "1966-05-05" gives 0, against a fixed cutoff. Age is only the difference of the
        // years, stored as text, so someone born 1980-01-30 counts a full year older on every day
        // before their birthday. Address comes from townAndProvince for the ZIP code, which is a
        // lookup through the same connection.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                                 " CivilStatus, SeniorCitizen, HouseStreet, Barangay, ZipCode, Address, Age, PatientType)"
                                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.hosp, p.last, p.first, p.middle, p.sex, birth + QStringLiteral(" 00:00:00.000"), p.civil,
                   birth < QStringLiteral("1966-01-01") ? 1 : 0, p.house, p.barangay, p.zip,
                   townAndProvince(c, QString::fromLatin1(p.zip)),
                   QString::number(QDate::currentDate().year() - QDate::fromString(birth, Qt::ISODate).year()),
                   p.kind ? QVariant(p.kind) : QVariant()});
    }

    // Only the date part is used; when supplies its own time.
    const QDateTime today = QDateTime(QDate::currentDate(), QTime(8, 30));
    auto when = [&](int daysAgo, int hour = 8) {
        // when gives the date daysAgo before today at hour:15, in stored text: when(4) is four
        // days ago at 08:15:00.000.
        return QDateTime(today.date().addDays(-daysAgo), QTime(hour, 15)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    };
    // A negative daysAgo (-1, "not yet") becomes null, so billing and discharge stay empty.
    auto at = [&](int daysAgo, int hour) { return daysAgo >= 0 ? QVariant(when(daysAgo, hour)) : QVariant(); };
    // In-patients: admission numbers are numeric. billed/discharged: days ago, -1 when not yet.
    struct A { const char *id, *hosp, *room, *account; int admitted; int billed; int discharged; };
    // account is either a named account code or, for self-paying patients, the patient's own
    // hospital number.
    const A admissions[] = {
        {"240101", "000123", "301", "PHIC", 4, -1, -1},
        {"240102", "000456", "310", "MAXI", 2, -1, -1},
        {"240103", "000789", "315", "000789", 6, -1, -1},
        {"240104", "001213", "320", "HARBOR", 10, 1, -1},   // account closed: billing date set
        {"240105", "001415", "302", "PHIC", 1, -1, -1},
        {"240106", "002021", "301", "PHIC", 3, -1, -1},
        {"240107", "002425", "310", "MAXI", 5, 0, -1},      // closed this morning, awaiting discharge
        {"240108", "002829", "ICU1", "PHIC", 8, -1, -1},
        {"240109", "003435", "302", "003435", 2, -1, -1},
        {"240110", "003839", "315", "HARBOR", 1, -1, -1},
        // Earlier admissions, discharged: found among previous registrations only.
        {"230871", "000123", "302", "PHIC", 95, 90, 90},
        {"230912", "002223", "310", "MAXI", 60, 55, 55},
        {"231005", "003637", "301", "003637", 40, 37, 37},
    };
    for (const A& a : admissions) {
        // The bound values put billing at 16:15 and discharge at 17:15, while the statement text
        // sets Latecharges to 0 and the three Okey flags to 1.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum, BillingDate,"
                                 " DcrDate, Latecharges, Okeylab, Okeyxray, Okeyultra) values (?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 1)"),
                  {a.id, a.hosp, when(a.admitted), a.room, a.account, at(a.billed, 16), at(a.discharged, 17)});
        // This adds one companion row per admission. OkeyCS is 0 only for admission 240105 and 1
        // for all others, and OkeyPH is bound as 1.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, Okeylab, Okeyxray, Okeyultra, OkeyCS, OkeyPH, OkeyDI)"
                                 " values (?, 1, 1, 1, ?, ?, 1)"),
                  {a.id, QString::fromLatin1(a.id) == QLatin1String("240105") ? 0 : 1, 1});
    }
    // Out-patient and cash registrations: numbers with letters.
    struct O { const char *id, *hosp, *kind, *account; int registered; int billed; int discharged; };
    // kind is the registration type: O for out-patient, C for cash, W for walk-in. A null account
    // stands for the patient's own hospital number.
    const O outs[] = {
        {"OC24-0001", "001011", "O", nullptr, 0, -1, -1},
        {"OC24-0002", "001617", "O", nullptr, 1, -1, -1},
        {"OC24-0003", "000123", "O", nullptr, 30, 29, -1},           // an earlier visit, closed
        {"CS24-0001", "001819", "C", nullptr, 0, -1, -1},            // cash patient
        {"OC24-0004", "002627", "O", "PHIC", 0, -1, -1},
        {"OC24-0005", "003031", "O", "MAXI", 0, -1, -1},
        {"OC24-0006", "003233", "O", nullptr, 2, 2, -1},             // closed, not yet discharged
        {"OC24-0007", "002223", "O", nullptr, 0, -1, -1},
        {"OC23-0415", "001011", "O", nullptr, 45, 45, 45},           // discharged: previous registrations only
        {"OC23-0502", "003637", "O", "MAXI", 20, 20, 20},
        {"CS24-0002", "002021", "C", nullptr, 14, 14, 14},
        {"WI000001", "004041", "W", nullptr, 0, -1, -1},             // walk-ins: cash, own account
        {"WI000002", "004243", "W", nullptr, 1, -1, -1},
        {"WI000003", "004445", "W", nullptr, 0, 0, -1},
    };
    // Registration is stamped at 09:15, billing at 15:15 and discharge at 16:15. An account left
    // null is written as the hospital number itself, so every row gets an account.
    for (const O& o : outs)
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, BillingDate, DcrDate, AccountNum,"
                                 " PatientType, Latecharges) values (?, ?, ?, ?, ?, ?, ?, 0)"),
                  {o.id, o.hosp, when(o.registered, 9), at(o.billed, 15), at(o.discharged, 16),
                   o.account ? QString::fromLatin1(o.account) : QString::fromLatin1(o.hosp), o.kind});
    // The counter matches the three walk-in registrations above, WI000001 to WI000003. If the
    // table has no 'WalkIn' row, the update changes nothing.
    c.execute(QStringLiteral("update PATIENT_DATA..tbPatientNumbers set LastNumber = 3 where Name = 'WalkIn'"));
}

} // namespace hospitaldb
