#pragma once
#include "support/core/DataFolder.h"
#include <future>
#include <thread>

namespace testing {

// Another station saving: its own connection to the data folder holds a write on CLINICAL_AREA
// (as a save in progress does) until it is released, at the latest after `holdMs`, and then
// commits. A statement of the program that writes there meanwhile waits for it. With
// Hold::Files the station holds every file as a save does while it writes them out: a statement
// that only reads waits for it too. With kUntilReleased the station holds until release() or
// the end of its scope, however long the program takes to meet the lock.
class HeldWrite {
public:
    enum class Hold { Write, Files };
    static constexpr int kUntilReleased = -1;
    HeldWrite(const DataFolder& folder, int holdMs, Hold hold = Hold::Write);
    ~HeldWrite() { release(); }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    void release();

private:
    std::promise<void> m_release;
    std::thread m_station;
};

} // namespace testing
