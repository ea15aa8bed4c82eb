#pragma once
#include <QDate>
#include <QString>

namespace components {
class clsCodeSearch;
}

// Routines shared by the walk-in entry and update windows.
namespace patients {

// Civil status is kept as the index of the item chosen: 0 child, 1 single, 2 married,
// 3 widow/er, 4 separated, 5 divorced (6: the update window's blank item).
QString civilStatusCode(int index);

// The age from the birth date: the calendar years between it and today, whatever the month and day.
int ageInYears(const QDate& birth, const QDate& today);

// Looks an address up by zip code through the code-search component (kind 0); on success
// answers the zip code and "Town, Province".
struct AddressChoice {
    bool found = false;
    QString zipCode;
    QString townProvince;
};
AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text);

} // namespace patients
