// Times the patient search by last name over 100,000 patients (or as many as given) on the embedded databases.
// Usage: bench_patient_search [patients] [folder]   (BENCH_VERBOSE=1 prints every run)
// Beside each case: the same statement run bare on SQLite's handle, and the search's time over it.
// With a folder, the databases are kept there and a later run with the same folder skips the load.
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_patient_search {

namespace {

// Last and middle names are both drawn at random from this table. It includes two-word names,
// apostrophes, hyphens and two-letter names.
const char* const surnames[] = {
    "SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES", "TOMAS", "ANDRADA", "CASTILLO", "FLORES",
    "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA", "AQUINO", "NAVARRO", "SALAZAR", "MERCADO", "DELA CRUZ", "DEL ROSARIO",
    "DELOS SANTOS", "DELOS REYES", "DE LEON", "DE GUZMAN", "GONZALES", "LOPEZ", "HERNANDEZ", "PEREZ", "SANTIAGO", "SORIANO",
    "MANALO", "MANALANG", "DIZON", "DAVID", "PINEDA", "ESPIRITU", "LIM", "TAN", "SY", "CO", "ONG", "CHUA", "GO", "UY",
    "PASCUAL", "AGUILAR", "CORTEZ", "VALDEZ", "SALVADOR", "MARQUEZ", "FERNANDEZ", "ROXAS", "LAXA", "O'BRIEN", "O'NEIL",
    "MACARAEG", "GUEVARRA", "YAP", "ESTRADA", "VILLAR", "ABAD", "ABELLA", "ACOSTA", "ADRIANO", "AGBAYANI", "ALCANTARA",
    "ALVAREZ", "AMOR", "ANGELES", "AQUINO-LIM", "ARCE", "ASUNCION", "BALAGTAS", "BARRETO", "BELTRAN", "BERNARDO", "BLANCO",
    "CABRERA", "CALDERON", "CAMACHO", "CANLAS", "CARPIO", "CORPUZ", "CUNANAN", "DALISAY", "DIMAGIBA", "DIMACULANGAN",
    "DOMINGO", "DUNGCA", "ENRIQUEZ", "ESCOBAR", "FAJARDO", "FRANCISCO", "GALANG", "GATCHALIAN", "GERONIMO", "GUTIERREZ",
    "IBARRA", "ILAGAN", "JACINTO", "JAVIER", "LACSON", "LAUREL", "LEGASPI", "LUCERO", "MACAPAGAL", "MALLARI", "MANANSALA",
    "MATEO", "MIRANDA", "MORALES", "NAKPIL", "OLIVAREZ", "PADILLA", "PANGILINAN", "PEREZ-TAN", "QUIAMBAO", "QUIZON",
    "RODRIGUEZ", "ROQUE", "SAMSON", "SARMIENTO", "SERRANO", "SISON", "TAGLE", "TOLENTINO", "TUAZON", "VALENZUELA", "VERGARA",
    "YABUT", "ZAMORA", "ZAPANTA"};
const char* const firstNames[] = {"MARIA", "JOSE", "JUAN", "ANA", "ROSARIO", "RICARDO", "LOURDES", "ANTONIO", "TERESITA",
                                  "ELENA", "ROBERTO", "CARMELITA", "EDUARDO", "JOCELYN", "MANUEL", "ROSA", "RAMON", "NORMA"};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The statement the search answers with, as SQLite runs it, on the bare handle: the same rows
// from the same indexes, every column read, and nothing else.
struct BareQuery {
    // Prepared once in the constructor and finalized in the destructor. If preparing fails, SQLite
    // leaves it null, and sqlite3_finalize accepts null.
    sqlite3_stmt* statement = nullptr;
    // Kept as a member because the values are bound with SQLITE_STATIC, which makes SQLite read
    // these bytes in place, so they must outlive every run.
    std::vector<QByteArray> params;
    BareQuery(sqlite3* handle, const char* code, const char* last, const char* hosp, const char* adm)
    {
        const std::string c(code);
        const bool inpatient = c == "I" || c == "T";
        QStringList where;
        if (c == "I" || c == "O" || c == "C")
            where << QStringLiteral("A.DcrDate is null");
        if (c == "O" || c == "D")
            where << QStringLiteral("ifnull(A.PatientType, '') not in ('C', 'W')");
        if (c == "C")
            where << QStringLiteral("A.PatientType in ('C', 'W')");
        const QString lastName = QString::fromLatin1(last).trimmed();
        // A name prefix becomes a range: at least the name, and below the name followed by U+FFFF.
        // So SANTOS matches SANTOSx but not DELOS SANTOS. Trimming first turns "O'BRIEN  " into
        // "O'BRIEN".
        if (!lastName.isEmpty()) {
            where << QStringLiteral("M.LastName >= ? and M.LastName < ?");
            params.push_back(lastName.toUtf8());
            params.push_back((lastName + QChar(0xFFFF)).toUtf8());
        }
        if (const QString h = QString::fromLatin1(hosp).trimmed(); !h.isEmpty()) {
            where << QStringLiteral("M.HospNum = ?");
            params.push_back(h.toUtf8());
        }
        if (const QString a = QString::fromLatin1(adm).trimmed(); !a.isEmpty()) {
            where << QStringLiteral("A.IdNum = ?");
            params.push_back(a.toUtf8());
        }
        // %1 is the table and %2 the conditions joined by "and". With no conditions there is no
        // where clause. The parameters were pushed in the same order as their conditions, so the
        // bind index i+1 lines up with each placeholder.
        const QByteArray sql = QStringLiteral("select M.HospNum, A.IdNum, M.LastName, M.FirstName, M.MiddleName, A.AdmDate, A.BillingDate"
                                              " from PATIENT_DATA.%1 A join PATIENT_DATA.tbMaster M on M.HospNum = A.HospNum%2"
                                              " order by M.LastName, M.FirstName, A.AdmDate desc")
                                   .arg(inpatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient"),
                                        where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")))
                                   .toUtf8();
        // A failed prepare is only printed; the object is still built.
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "bare statement: %s\n", sqlite3_errmsg(handle));
    }
    ~BareQuery() { sqlite3_finalize(statement); }
    // Binds every parameter again on each call, steps through all rows, and reads each of the 7
    // columns as text, so values are converted the way a caller reading them would see them. The
    // reset lets the prepared statement run again. It returns the row count only when some bytes
    // were read, so no rows, or rows that are all empty, give 0.
    int run()
    {
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(statement, int(i + 1), params[i].constData(), int(params[i].size()), SQLITE_STATIC);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 7; ++c) {
                sqlite3_column_text(statement, c);
                bytes += size_t(sqlite3_column_bytes(statement, c));
            }
        }
        sqlite3_reset(statement);
        return bytes > 0 ? rows : 0;
    }
};

} // namespace

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // There is no lower bound here: a non-numeric argument gives 0, which makes the count check
    // below true, so nothing is loaded.
    const int patients = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir temporary;
    // The temporary folder is removed when run returns; a folder given as an argument stays, with
    // its databases.
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    hospitaldb::prepareDatabases(folder, false);
    auto embedded = std::make_unique<hospitaldb::EmbeddedBackend>(folder);
    hospitaldb::EmbeddedBackend& backend = *embedded;
    db::Connection c(std::move(embedded), db::embeddedConnectionString(folder));
    // Counts as already loaded when tbMaster holds at least `patients` rows. For example, a kept
    // folder with 100,000 rows and a request for 50,000 skips the load. With no result row,
    // value() yields an empty variant, which reads as 0.
    const bool loaded = c.openRecordset(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster")).rows().value(0).value(0).toInt() >= patients;

    QElapsedTimer load;
    load.start();
    // A fixed seed, so every load produces the same names, sexes and dates.
    QRandomGenerator rng(20260306);
    const QDateTime start(QDate(2021, 1, 1), QTime(8, 0));
    // The whole load runs inside one transaction, begun and committed only when loading.
    if (!loaded)
        c.beginTrans();
    const int surnameCount = int(sizeof(surnames) / sizeof(surnames[0]));
    const int firstCount = int(sizeof(firstNames) / sizeof(firstNames[0]));
    for (int i = 1; i <= patients && !loaded; ++i) {
        // The hospital number is i as 7 zero-padded digits: i=50000 gives "0050000", the number
        // the hospital-number case searches for.
        const QString hosp = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) values (?, ?, ?, ?, ?)"),
                  {hosp, QString::fromLatin1(surnames[rng.bounded(surnameCount)]),
                   QString::fromLatin1(firstNames[rng.bounded(firstCount)]),
                   QString::fromLatin1(surnames[rng.bounded(surnameCount)]), rng.bounded(2) ? "M" : "F"});
        // Admission falls on a whole hour within 5×365×24 = 43,800 hours after the start time.
        const QDateTime admitted = start.addSecs(qint64(rng.bounded(5 * 365 * 24)) * 3600);
        const QString adm = admitted.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // Most visits are over; about one in twenty is still open.
        const QVariant discharged = rng.bounded(20) ? QVariant(admitted.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
        // Every third patient is an inpatient, with IdNum 100000+i. The others are outpatients
        // with IdNum "OC-" plus 7 digits, and type C when i%10 is 1, otherwise O. For example,
        // 50000%3 is 2 and 50000%10 is 0, so patient 50000 is outpatient "OC-0050000" of type O,
        // which the admission-number case looks up.
        if (i % 3 == 0)
            c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate) values (?, ?, ?, ?, ?)"),
                      {QString::number(100000 + i), hosp, adm, discharged, discharged});
        else
            c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum,"
                                     " PatientType) values (?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("OC-%1").arg(i, 7, 10, QLatin1Char('0')), hosp, adm, discharged, discharged, hosp,
                       i % 10 == 1 ? "C" : "O"});
    }
    if (!loaded) {
        c.commitTrans();
        // SQLite's ANALYZE records table and index statistics for its query planner, taken after
        // the committed load.
        c.execute(QStringLiteral("analyze"));
        std::printf("%d patients loaded in %.1f s\n", patients, load.elapsed() / 1000.0);
    }

    // BENCH_SQL can hold extra statements, separated by semicolons, to run on the connection
    // before the cases; empty pieces are skipped.
    for (const QString& sql : qEnvironmentVariable("BENCH_SQL").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        c.execute(sql);
    struct Case { const char *code, *last, *hosp, *adm; };
    const Case cases[] = {{"O", "SANTOS", "", ""}, {"D", "SANTOS", "", ""}, {"D", "dela", "", ""}, {"T", "O'BRIEN  ", "", ""},
                          {"I", "ZAP", "", ""},    {"D", "", "0050000 ", ""}, {"O", "", "", "OC-0050000"}};
    const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");   // every run's time too
    // The search and its bare statement take turns, so that both see the machine alike; the
    // ratio is the median of each pair's. Quick cases run more pairs (at least 15, and 200 ms).
    for (const Case& k : cases) {
        const QVariantList args{k.code, k.last, k.hosp, k.adm};
        // This first call runs before any timing. Its row count is replaced by the last timed
        // call's count before printing.
        int rows = c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"), args).recordCount();
        // Built on the embedded backend's own SQLite handle, with the same four inputs as the
        // search. Its first run's row count is printed beside the search's.
        BareQuery bare(backend.handle(), k.code, k.last, k.hosp, k.adm);
        const int bareRows = bare.run();
        std::vector<double> ms, bareMs, ratios;
        QElapsedTimer total;
        total.start();
        // Runs at least 15 pairs, then keeps going while the case's total is under 200 ms,
        // stopping at 5000 pairs. For example, at 2 ms a pair, 15 pairs take 30 ms, and the loop
        // goes on to about 100 pairs.
        while (ms.size() < 15 || (total.elapsed() < 200 && ms.size() < 5000)) {
            QElapsedTimer t;
            t.start();
            rows = c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"), args).recordCount();
            ms.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            bare.run();
            bareMs.push_back(t.nsecsElapsed() / 1e6);
            // The ratio is taken per pair, and its median is printed; this is not the same as the
            // ratio of the two medians.
            ratios.push_back(ms.back() / bareMs.back());
            if (verbose)
                std::printf("%.3f / %.3f ms\n", ms.back(), bareMs.back());
        }
        // The last name is printed in quotes, so trailing spaces such as in "O'BRIEN  " stay
        // visible.
        std::printf("code %-2s last %-12s hosp %-9s adm %-11s %6d rows  median %7.3f ms  worst %7.2f ms"
                    "  bare query %7.3f ms (%d rows)  ratio %.2f\n", k.code,
                    ('"' + std::string(k.last) + '"').c_str(), k.hosp, k.adm, rows, median(ms), *std::max_element(ms.begin(), ms.end()),
                    median(bareMs), bareRows, median(ratios));
    }
    // Asks SQLite how it would run the outpatient join over the SANTOS name range. The last column
    // of each plan row holds its description.
    const db::Recordset plan = c.openRecordset(QStringLiteral(
        "explain query plan select M.HospNum from PATIENT_DATA..tbOutPatient A join PATIENT_DATA..tbMaster M on M.HospNum = A.HospNum"
        " where M.LastName >= ? and M.LastName < ?"), {QStringLiteral("SANTOS"), QStringLiteral("SANTOS") + QChar(0xFFFF)});
    for (const QVariantList& row : plan.rows())
        std::printf("plan: %s\n", qPrintable(row.last().toString()));
    return 0;
}

} // namespace bench_patient_search
