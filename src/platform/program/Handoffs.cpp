/*
 * Keeps a registry of every live hand-off slot so the program can list the ones no subsystem set.
 * Each slot adds itself when constructed and removes itself when destroyed. Handoffs holds its
 * slots as members of one function-local static.
 */
#include "platform/program/Handoffs.h"
#include <algorithm>
#include <vector>

namespace program {

namespace {
std::vector<const HandoffSlot*>& registeredSlots()
{
    static std::vector<const HandoffSlot*> all;
    return all;
}
} // namespace

HandoffSlot::HandoffSlot(const char* name) : m_name(name)
{
    registeredSlots().push_back(this);
}

HandoffSlot::~HandoffSlot()
{
    std::vector<const HandoffSlot*>& all = registeredSlots();
    // Erase-remove drops this slot, so unset() never walks a destroyed one.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void HandoffSlot::failUnset() const
{
    throw std::logic_error(std::string("The hand-off ") + m_name + " was called but no subsystem registered it.");
}

QStringList Handoffs::unset() const
{
    QStringList names;
    for (const HandoffSlot* slot : registeredSlots())
        if (!slot->isSet())
            names << QString::fromLatin1(slot->name());
    return names;
}

Handoffs& handoffs()
{
    static Handoffs all;
    return all;
}

} // namespace program
