/*
 * Seeds demo rows on the given connection in three groups: patient master rows, then in-patient
 * admissions (each with a tbPatient2 row as well), then out-patient and cash registrations. Every
 * value is bound as a parameter. Admission, registration and billing times are counted back in
 * days from the current date, so the seeded data stays recent whenever it is written.
 */
#include "platform/hospitaldb/Demo.h"
#include <QDateTime>

namespace hospitaldb {

void seedDemoPatients(db::Connection& c)
{
    struct P { const char *hosp, *last, *first, *middle, *sex, *birth, *civil; };
    const P masters[] = {
        {"000123", "DELA CRUZ", "MARIA", "SANTOS", "F", "1961-03-14", "M"},
        {"000456", "REYES", "JOSE", "BAUTISTA", "M", "1954-11-02", "W"},
        {"000789", "O'BRIEN", "PATRICK", "LOPEZ", "M", "1972-07-21", "M"},
        {"001011", "SANTOS", "ELENA", "GARCIA", "F", "1980-01-30", "S"},
        {"001213", "MENDOZA", "RICARDO", "VILLANUEVA", "M", "1949-09-09", "M"},
        {"001415", "GARCIA", "LOURDES", "TAN", "F", "1966-05-05", "M"},
        {"001617", "NAVARRO", "ANTONIO", "CRUZ", "M", "1990-12-12", "S"},
        {"001819", "AQUINO", "TERESITA", "RAMOS", "F", "1958-02-17", "W"},
    };
    for (const P& p : masters)
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                                 " CivilStatus, SeniorCitizen) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.hosp, p.last, p.first, p.middle, p.sex, QString::fromLatin1(p.birth) + QStringLiteral(" 00:00:00.000"),
                   p.civil, QString::fromLatin1(p.birth) < QStringLiteral("1966-01-01") ? 1 : 0});

    const QDateTime today = QDateTime(QDate::currentDate(), QTime(8, 30));
    // when(n, h) gives the date n days before today at h:15, as yyyy-MM-dd HH:mm:ss.zzz text. Only
    // today's date is used, so when(4) is four days ago at 08:15:00.000.
    auto when = [&](int daysAgo, int hour = 8) {
        return QDateTime(today.date().addDays(-daysAgo), QTime(hour, 15)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    };
    // In-patients: admission numbers are numeric.
    struct A { const char *id, *hosp, *room, *account; int admitted; int billed; };
    // A billed value of -1 leaves BillingDate null. Otherwise BillingDate is that many days ago at
    // 16:15, so the fourth admission, admitted ten days ago, was billed yesterday.
    const A admissions[] = {
        {"240101", "000123", "301", "PHIC", 4, -1},
        {"240102", "000456", "310", "MAXI", 2, -1},
        {"240103", "000789", "315", "000789", 6, -1},
        {"240104", "001213", "320", "HARBOR", 10, 1},   // account closed: billing date set
        {"240105", "001415", "302", "PHIC", 1, -1},
    };
    for (const A& a : admissions) {
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum, BillingDate,"
                                 " Latecharges, Okeylab, Okeyxray, Okeyultra) values (?, ?, ?, ?, ?, ?, 0, 1, 1, 1)"),
                  {a.id, a.hosp, when(a.admitted), a.room, a.account, a.billed >= 0 ? QVariant(when(a.billed, 16)) : QVariant()});
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, Okeylab, Okeyxray, Okeyultra, OkeyCS, OkeyPH, OkeyDI)"
                                 " values (?, 1, 1, 1, ?, ?, 1)"),
                  {a.id, QString::fromLatin1(a.id) == QLatin1String("240105") ? 0 : 1, 1});
    }
    // Out-patient and cash registrations: numbers with letters.
    struct O { const char *id, *hosp, *kind; int registered; int billed; };
    const O outs[] = {
        {"OC24-0001", "001011", "O", 0, -1},
        {"OC24-0002", "001617", "O", 1, -1},
        {"OC24-0003", "000123", "O", 30, 29},           // an earlier visit, closed
        {"CS24-0001", "001819", "C", 0, -1},            // cash patient
    };
    for (const O& o : outs)
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, BillingDate, AccountNum, PatientType,"
                                 " Latecharges) values (?, ?, ?, ?, ?, ?, 0)"),
                  {o.id, o.hosp, when(o.registered, 9), o.billed >= 0 ? QVariant(when(o.billed, 15)) : QVariant(), o.hosp, o.kind});
}

} // namespace hospitaldb
