#pragma once
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantList>
#include <memory>

namespace hospitaldb {

// What the stand-in keeps for one data folder, shared by every connection to it: the server
// clock and the log of procedure calls that tests read.
class EmbeddedServer {
public:
    static std::shared_ptr<EmbeddedServer> forFolder(const QString& folder);

    QString folder() const { return m_folder; }

    // getdate(): the host clock plus an offset, or a frozen instant.
    QDateTime now() const;
    void setNow(const QDateTime& serverTime);     // moves the offset; the clock keeps running
    void freezeAt(const QDateTime& serverTime);   // the clock stands still at that instant
    void resetClock();

    // Whether the folder's schema (and, with `demo`, its demo rows) is already in place for this run.
    bool prepared(bool demo) const;
    void setPrepared(bool demo);

    struct Call {
        QString name;
        QVariantList args;
    };
    void recordCall(const QString& name, const QVariantList& args);
    QList<Call> calls() const;
    void clearCalls();

    // The descriptors of the folder's lock file that closed connections left, holding no lock, for
    // the next connection that takes one (-1 when none is kept). A descriptor of a database file
    // is closed only here, when the folder's last connection has closed its database files: a
    // close while SQLite keeps its locks on the file in this process would let them go.
    int takeLockDescriptor();
    void keepLockDescriptor(int fd);
    ~EmbeddedServer();

private:
    explicit EmbeddedServer(QString folder) : m_folder(std::move(folder)) {}
    QString m_folder;
    mutable QMutex m_mutex;
    qint64 m_offsetMs = 0;
    QDateTime m_frozen;
    int m_prepared = 0;   // 0 nothing, 1 the schema, 2 the schema and the demo rows
    QList<Call> m_calls;
    QList<int> m_lockDescriptors;
};

} // namespace hospitaldb
