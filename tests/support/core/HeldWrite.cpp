#include "support/core/HeldWrite.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLog.h"
#include <chrono>

namespace testing {

HeldWrite::HeldWrite(const DataFolder& folder, int holdMs, Hold hold)
{
    std::promise<void> holding;
    std::future<void> held = holding.get_future();
    std::future<void> released = m_release.get_future();
    m_station = std::thread([connectionString = folder.connectionString(), holdMs, hold, holding = std::move(holding),
                             released = std::move(released)]() mutable {
        auto other = db::Connection::open(connectionString);
        // The other station's write is the test's own statement.
        db::sqllog::setOrigin(other.get(), db::sqllog::Test);
        if (hold == Hold::Files)
            other->execute(QStringLiteral("BEGIN EXCLUSIVE"));   // every file, against readers as well
        else
            other->beginTrans();
        other->execute(QStringLiteral("update CLINICAL_AREA..tbUserLogs set Remarks = Remarks"));
        holding.set_value();
        if (holdMs < 0)
            released.wait();
        else
            released.wait_for(std::chrono::milliseconds(holdMs));
        if (hold == Hold::Files)
            other->execute(QStringLiteral("COMMIT"));
        else
            other->commitTrans();
    });
    held.wait();
}

void HeldWrite::release()
{
    if (!m_station.joinable())
        return;
    m_release.set_value();
    m_station.join();
}

} // namespace testing
