#include "platform/db/SqlLog.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqllog {

namespace {

thread_local const char* t_origin = nullptr;

// The connections whose statements are not the program's.
struct Origins {
    QMutex mutex;
    QHash<const Connection*, const char*> byConnection;
};

Origins& origins()
{
    static Origins o;
    return o;
}

// The load addresses of the objects (shared libraries, or the program) that hold the program's code.
struct ProgramObjects {
    QMutex mutex;
    QSet<const void*> bases;
};

ProgramObjects& programObjects()
{
    static ProgramObjects o;
    return o;
}

// The load address of the object holding `address`, or null.
const void* objectOf(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info))
        return nullptr;
    return info.dli_fbase;
}

// This library, the connection layer's, is the program's.
const ProgramCode connectionLayer(reinterpret_cast<const void*>(&objectOf));

QString programName()
{
#ifdef __GLIBC__
    if (program_invocation_short_name && *program_invocation_short_name)
        return QString::fromLocal8Bit(program_invocation_short_name);
#endif
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("velmor");
}

// The log file of this process: opened once, on first use, for appending.
struct LogFile {
    int fd = -1;
    QString program;
    QMutex mutex;
    QSet<QByteArray> written;

    LogFile()
    {
        const QByteArray path = qgetenv("VELMOR_SQL_LOG");
        if (path.isEmpty())
            return;
        // Readable by its owner only, as every file the program writes.
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // The mode above holds only for a file this opening creates: a log that was already
        // there keeps the mode it was made with until it is set here. One that cannot be made
        // the owner's only (another user's file) is not written to.
        if (fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            ::close(fd);
            fd = -1;
        }
        program = escaped(programName());
    }
    ~LogFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

LogFile& logFile()
{
    static LogFile file;
    return file;
}

} // namespace

bool enabled()
{
    return logFile().fd >= 0;
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

void write(const QString& origin, const QString& kind, const QString& text, const QString& types)
{
    LogFile& file = logFile();
    if (file.fd < 0 || origin == QLatin1String(Server))
        return;
    const QByteArray line = (file.program + QLatin1Char('\t') + origin + QLatin1Char('\t') + kind + QLatin1Char('\t')
                             + escaped(types) + QLatin1Char('\t') + escaped(text) + QLatin1Char('\n')).toUtf8();
    QMutexLocker lock(&file.mutex);
    if (file.written.contains(line))
        return;
    file.written.insert(line);
    // One write() of the whole line: with O_APPEND, lines from several processes never interleave.
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(file.fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

void setOrigin(const Connection* connection, const char* origin)
{
    Origins& o = origins();
    QMutexLocker lock(&o.mutex);
    o.byConnection.insert(connection, origin);
}

const char* originOf(const Connection* connection)
{
    Origins& o = origins();
    QMutexLocker lock(&o.mutex);
    return o.byConnection.value(connection, Program);
}

void forget(const Connection* connection)
{
    Origins& o = origins();
    QMutexLocker lock(&o.mutex);
    o.byConnection.remove(connection);
}

ProgramCode::ProgramCode(const void* address)
{
    const void* base = objectOf(address);
    if (!base)
        return;
    ProgramObjects& o = programObjects();
    QMutexLocker lock(&o.mutex);
    o.bases.insert(base);
}

bool isProgramCode(const void* address)
{
    const void* base = objectOf(address);
    if (!base)
        return false;
    ProgramObjects& o = programObjects();
    QMutexLocker lock(&o.mutex);
    return o.bases.contains(base);
}

const char* originFor(const Connection* connection, const void* caller)
{
    const char* scope = Origin::current();
    if (scope && qstrcmp(scope, Server) == 0)
        return Server;
    const char* marked = scope ? scope : originOf(connection);
    if (qstrcmp(marked, Test) == 0 && isProgramCode(caller))
        return Program;
    return marked;
}

Origin::Origin(const char* origin) : m_previous(t_origin)
{
    t_origin = origin;
}

Origin::~Origin()
{
    t_origin = m_previous;
}

const char* Origin::current()
{
    return t_origin;
}

} // namespace db::sqllog
