#pragma once
#include <QString>

namespace components {
class clsCodeSearch;
}

namespace patients {

// Looks an address up by zip code through the code-search component (kind 0); on success
// answers the zip code and "Town, Province".
struct AddressChoice {
    bool found = false;
    QString zipCode;
    QString townProvince;
};
AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text);

} // namespace patients
