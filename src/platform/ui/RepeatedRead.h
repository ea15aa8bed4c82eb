#pragma once
#include <functional>

namespace ui {

class MessageBox;

// A read that a timer repeats (the server clock, the mark-up ticker). Under another station's
// lock held for minutes every tick would wait out the time-out and say so again: while the read
// fails, the first failure is told in the guard's words and the others only logged, until a read
// succeeds again. An error that is not the database's goes on to the handler's boundary.
class RepeatedRead {
public:
    // Runs `read`; true when it succeeded.
    bool run(MessageBox& box, const std::function<void()>& read);
    // The last read failed (and that was told).
    bool failing() const { return m_failing; }

private:
    bool m_failing = false;
};

} // namespace ui
