#pragma once
#include <any>
#include <memory>
#include <typeindex>

class Program;

namespace program {

// The program's slot for a subsystem's module-level values (empty until first use).
std::any& stateSlot(Program& p, std::type_index type);

// Module-level values of a subsystem, one instance per run, created on first use.
template <class T> T& state(Program& p)
{
    std::any& slot = stateSlot(p, std::type_index(typeid(T)));
    if (!slot.has_value())
        slot = std::make_shared<T>();
    return *std::any_cast<std::shared_ptr<T>&>(slot);
}

} // namespace program
