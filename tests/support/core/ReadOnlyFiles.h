#pragma once
#include <QString>
#include <QStringList>

namespace testing {

// Makes a data folder read-only for the calling thread while it lives, as a write-protected
// disk is: the folder and its files lose their write permissions, and a test run by root loses,
// on this thread only, the capability that would let it write them anyway. Everything is given
// back when it ends.
class ReadOnlyFiles {
public:
    explicit ReadOnlyFiles(const QString& folder);
    // The same for these files alone, their folder left writable.
    explicit ReadOnlyFiles(const QStringList& files);
    ~ReadOnlyFiles();
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    void dropOverrides();
    QString m_folder;   // empty when only files were made read-only
    QStringList m_files;
    bool m_capabilitiesDropped = false;
    unsigned m_savedEffective[2] = {0, 0};
};

} // namespace testing
