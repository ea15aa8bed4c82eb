#pragma once
#include "support/core/DataFolder.h"
#include <future>
#include <thread>

namespace testing {

// Another station saving: its own connection to the data folder holds a write on CLINICAL_AREA
// (as a save in progress does) until it is released, at the latest after `holdMs`, and then
// commits. A statement of the program that writes there meanwhile waits for it.
class HeldWrite {
public:
    HeldWrite(const DataFolder& folder, int holdMs);
    ~HeldWrite() { release(); }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    void release();

private:
    std::promise<void> m_release;
    std::thread m_station;
};

} // namespace testing
