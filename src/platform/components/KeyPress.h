#pragma once
#include "platform/components/SuiteComponent.h"

namespace components {

// Key filter (Pirlode.KeyPress): upper-cases a typed key.
class KeyPress : public SuiteComponent {
public:
    KeyPress() : SuiteComponent(QStringLiteral("Pirlode.KeyPress")) {}
    // Answers the key code upper-cased: every letter that has a one-character capital (accented
    // letters included); other keys unchanged.
    int AllUppers(int keyAscii) const { return upperCased(keyAscii); }
    static int upperCased(int keyAscii);
    // The older name of AllUppers.
    int UpperCase(int keyAscii) const { return AllUppers(keyAscii); }
};

} // namespace components
