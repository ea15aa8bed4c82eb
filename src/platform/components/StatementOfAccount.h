#pragma once
#include "platform/components/SuiteComponent.h"

namespace components {

// Statement of account (Ulvenna.clsSOA): created and never called.
class clsSOA : public SuiteComponent {
public:
    clsSOA() : SuiteComponent(QStringLiteral("Ulvenna.clsSOA")) {}
};

} // namespace components
