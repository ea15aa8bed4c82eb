#include "hospitaldb/DatabaseFileHeader.h"
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace hospitaldb {

namespace {

// SQLite's file header, and after it the b-tree header of page 1, whose first byte is the page's type.
constexpr int HeaderSize = 100;
constexpr int BytesRead = HeaderSize + 1;
// Where the header keeps the schema version (SQLite's user version).
constexpr int KeptVersionAt = 60;

quint32 word(const uchar* header, int at)
{
    return qFromBigEndian<quint32>(header + at);
}

// Whether `header` (the first BytesRead bytes of a file `size` bytes long) starts a database that
// SQLite reads. Each check is one that a file cut short or written over fails, or that SQLite
// itself refuses a file for; nothing is checked that a sound file may have either way.
bool startsADatabase(const uchar* header, qint64 size)
{
    static const char magic[] = "SQLite format 3";   // the 16 bytes include the closing zero
    if (std::memcmp(header, magic, sizeof magic) != 0)
        return false;
    // The page size: a power of two from 512 to 32768, kept as 1 for 65536.
    const quint32 kept = qFromBigEndian<quint16>(header + 16);
    const quint32 pageSize = kept == 1 ? 65536 : kept;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The write and read versions: 1 with a rollback journal, 2 with a write-ahead log.
    for (int at : {18, 19})
        if (header[at] != 1 && header[at] != 2)
            return false;
    // Bytes reserved at the end of every page leave at least 480 for the page's contents.
    if (pageSize - header[20] < 480)
        return false;
    // The payload fractions are fixed by the format: 64, 32 and 32.
    if (header[21] != 64 || header[22] != 32 || header[23] != 32)
        return false;
    // The file holds page 1 whole, and every page that the header counts. The count is valid
    // only when bytes 92-95 repeat the change counter (bytes 24-27): a program that changed the
    // file without keeping the count leaves them apart, and the file's length is the count.
    if (size < pageSize)
        return false;
    if (word(header, 92) == word(header, 24) && qint64(word(header, 28)) * pageSize > size)
        return false;
    // Page 1 is the root of the table of the schema: a table page, a leaf (13) or interior (5).
    return header[HeaderSize] == 13 || header[HeaderSize] == 5;
}

// A save that broke off (a station that stopped while writing) leaves its journal beside the
// file; the file may be half written until a connection puts the journal's pages back.
bool saveBrokeOff(const QString& path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

} // namespace

DatabaseFileHeader readDatabaseFileHeader(const QString& path)
{
    DatabaseFileHeader result;
    const QFileInfo info(path);
    if (!info.isFile())   // nothing there, or a folder in the file's place
        return result;
    // The file is opened through SQLite's own file layer, not QFile: the locks of a process's
    // connections on a file go when any descriptor of that file in the process closes, and
    // SQLite's layer keeps a descriptor open while a connection of this program holds a lock.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const sqlite3_filename name =
        sqlite3_create_filename(QFile::encodeName(info.absoluteFilePath()).constData(), "", "", 0, nullptr);
    const std::unique_ptr<char[]> storage(new char[size_t(vfs->szOsFile)]());
    auto* file = reinterpret_cast<sqlite3_file*>(storage.get());
    int openedAs = 0;
    const int opened = vfs->xOpen(vfs, name, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &openedAs);
    const auto close = qScopeGuard([&] {
        if (file->pMethods)
            file->pMethods->xClose(file);
        sqlite3_free_filename(name);
    });
    if (opened != SQLITE_OK)
        return result;
    const sqlite3_io_methods* io = file->pMethods;
    // A station that saves holds the file's lock while its pages go to the disk (the header may
    // already count pages not yet written): the shared lock is refused, and the file is busy.
    const int lock = io->xLock(file, SQLITE_LOCK_SHARED);
    const bool busy = lock == SQLITE_BUSY;
    sqlite3_int64 size = 0;
    uchar header[BytesRead] = {};
    bool read = io->xFileSize(file, &size) == SQLITE_OK;
    const int amount = int(qMin<sqlite3_int64>(size, BytesRead));
    read = read && (amount == 0 || io->xRead(file, header, amount, 0) == SQLITE_OK);
    if (lock == SQLITE_OK)
        io->xUnlock(file, SQLITE_LOCK_NONE);
    if (read && amount >= KeptVersionAt + 4)
        result.keptVersion = qFromBigEndian<qint32>(header + KeptVersionAt);
    result.readable = busy || (read && amount == BytesRead && startsADatabase(header, size)) || saveBrokeOff(path);
    return result;
}

} // namespace hospitaldb
