// BUILD_FILE: towns and provinces by zip code, for the address look-up.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// SQLite puts the schema on the index name, and the indexed table must be in that same schema.
// Hence BUILD_FILE.ixZipTown ON an unqualified tbCoZipCode.
const RegisterSchema zipCodes([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbCoZipCode"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoZipCode (ZipCode varchar(10) PRIMARY KEY, Town varchar(60),"
                    " Province varchar(60))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixZipTown ON tbCoZipCode (Town)")},
    [](db::Connection& c) {
        // ZipCode is the primary key, but towns may repeat. SAN FERNANDO is both 2000 in PAMPANGA
        // and 2500 in LA UNION, so a look-up by town can return two rows.
        const QList<QStringList> rows{
            {"2000", "SAN FERNANDO", "PAMPANGA"},   {"2009", "ANGELES CITY", "PAMPANGA"},
            {"2010", "MABALACAT", "PAMPANGA"},      {"2019", "PORAC", "PAMPANGA"},
            {"2300", "TARLAC CITY", "TARLAC"},       {"2100", "BALANGA", "BATAAN"},
            {"2200", "OLONGAPO CITY", "ZAMBALES"},  {"3000", "MALOLOS", "BULACAN"},
            {"3020", "SAN JOSE DEL MONTE", "BULACAN"}, {"4000", "CALAMBA", "LAGUNA"},
            {"4026", "SANTA ROSA", "LAGUNA"},       {"4100", "CAVITE CITY", "CAVITE"},
            {"4114", "DASMARINAS", "CAVITE"},        {"4200", "BATANGAS CITY", "BATANGAS"},
            {"1100", "QUEZON CITY", "METRO MANILA"}, {"1000", "MANILA", "METRO MANILA"},
            {"1600", "PASIG CITY", "METRO MANILA"},  {"2400", "DAGUPAN CITY", "PANGASINAN"},
            {"2500", "SAN FERNANDO", "LA UNION"},    {"2600", "BAGUIO CITY", "BENGUET"},
        };
        // Each insert binds zip, town and province in the order of the column list.
        for (const auto& r : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values (?, ?, ?)"),
                      {r[0], r[1], r[2]});
    }}; });

} // namespace
} // namespace hospitaldb
