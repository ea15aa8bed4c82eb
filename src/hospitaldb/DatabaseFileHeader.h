#pragma once
#include <QString>

namespace hospitaldb {

// What launch learns of a database file from its first bytes, before any connection opens.
struct DatabaseFileHeader {
    bool readable = false;   // holds a database, or is busy with another station's save
    int keptVersion = -1;    // the schema version the file keeps; -1 when its header cannot be read
};

// Reads the 100-byte header that SQLite keeps at the start of a database file, and the type of
// its first page after it, without opening a connection (a connection costs far more than the
// read, eleven times at every launch). The file is damaged (not readable) when it is not a file
// that can be read, is shorter than its header or its first page, or has a header that SQLite
// refuses or that counts more pages than the file holds; see the checks in the source.
// The header is read under the database's shared lock, as SQLite reads it: a file that another
// station is saving at that moment counts as readable (its pages may not all be written yet),
// and so does a file beside the journal of a save that broke off (the connection restores it
// from the journal before it reads). Either way the kept version is read.
DatabaseFileHeader readDatabaseFileHeader(const QString& path);

} // namespace hospitaldb
