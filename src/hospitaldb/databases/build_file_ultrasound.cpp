// BUILD_FILE: the ultrasound examinations and their rates by room class.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Creates the ultrasound exam table, with an index on the exam name.
const RegisterSchema ultrasoundExams([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbcoultraexam"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoultraexam (ultraexamid varchar(10) PRIMARY KEY,"
                    " ultraexam varchar(100), RateA numeric, RateB numeric, RateC numeric, RateD numeric, RateE numeric)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixUltraExamName ON tbcoultraexam (ultraexam)")},
    [](db::Connection& c) {
        struct U { const char *id, *name; double rate; };
        // Each row gives only a base rate; RateA to RateE are derived from it at insert.
        const U rows[] = {
            {"US001", "ABDOMEN, WHOLE", 1800},         {"US002", "ABDOMEN, UPPER", 1200},
            {"US003", "KIDNEYS, URETERS AND BLADDER", 1100}, {"US004", "BREAST, BOTH", 1500},
            {"US005", "BREAST, SINGLE", 900},          {"US006", "LIVER", 900},
            {"US007", "PELVIS", 1000},                 {"US008", "THYROID", 950},
            {"US009", "PROSTATE, TRANSRECTAL", 1600},  {"US010", "NECK MASS", 1000},
            {"US011", "TESTES", 950},                  {"US012", "CHEST, PLEURAL FLUID LOCALIZATION", 1100},
        };
        // The rates are the base times 1, 1.1, 1.25, 1.4 and 1.5, with steps unlike classRates and
        // without rounding. Example: US001 at 1800 gives 1800, about 1980, 2250, 2520 and 2700.
        for (const U& u : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam, RateA, RateB, RateC, RateD, RateE)"
                                     " values (?, ?, ?, ?, ?, ?, ?)"),
                      {u.id, u.name, u.rate, u.rate * 1.1, u.rate * 1.25, u.rate * 1.4, u.rate * 1.5});
    }}; });

} // namespace
} // namespace hospitaldb
