#pragma once
#include "support/core/DataFolder.h"
#include <QDateTime>

namespace testing {

// What the tests of the rules work on: a fresh data folder whose server clock stands at `now`,
// and a connection opened as the program opens one, for the rules under test.
struct RulesFolder {
    explicit RulesFolder(const QDateTime& now);
    DataFolder folder;
    db::ConnectionPtr connection;
    db::Connection& db() { return folder.db(); }
    // How many rows the table holds.
    int count(const QString& table);
};

} // namespace testing
