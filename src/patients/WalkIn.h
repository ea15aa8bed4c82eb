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

// What a walk-in record needs before either walk-in window saves it: a last name, and a birth
// date that is empty or a real date not after today (two-digit years as text::readDate reads
// them). A refused record names the field to correct and the message that says why; an
// accepted one carries the birth date to send, as mm/dd/yyyy or empty.
struct WalkInCheck {
    enum Field { None, LastName, BirthDate };
    Field refused = None;
    QString message;
    QString birthDate;
};
WalkInCheck checkWalkIn(const QString& lastName, const QString& typedBirthDate, const QDate& today);

// Looks an address up by zip code through the code-search component (kind 0); on success
// answers the zip code and "Town, Province".
struct AddressChoice {
    bool found = false;
    QString zipCode;
    QString townProvince;
};
AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text);

} // namespace patients
