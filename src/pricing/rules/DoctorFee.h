#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace pricing {

// A doctor as the doctors' listing answers one.
struct Doctor {
    QString code;
    QString firstName;
    QString lastName;
};

// What a doctor's professional fee writes into an entry grid's line: the doctor's code and the
// fee's description. The price is the user's to type; each grid says what its other cells hold.
struct DoctorFeeLine {
    QString code;
    QString description;
};

// The doctor a typed text finds, nothing when it finds none.
using DoctorFinder = std::function<std::optional<Doctor>(const QString& typed)>;

// The entry grids' doctor's-fee look-up: the doctor `find` answers for the text as typed, as a
// fee line ("(PF) DR. " last name ", " first name; the middle name is not shown). Nothing when
// no doctor is found or there is nothing to find with.
std::optional<DoctorFeeLine> LookupDoctorFee(const QString& typed, const DoctorFinder& find);

// The code search's doctors' listing (kind 1) as a finder: an exact code at once, else the list
// the search opens for the user to choose from. The search is the caller's, in the mode the
// caller set.
template <class CodeSearch>
DoctorFinder DoctorsListing(CodeSearch& search)
{
    return [&search](const QString& typed) -> std::optional<Doctor> {
        if (!search.SearchListing(typed, 1))
            return std::nullopt;
        return Doctor{search.DoctorRecord.ResultCode, search.DoctorRecord.FirstName, search.DoctorRecord.LastName};
    };
}

// The entry grids' doctor's-fee look-up through the code search (a pointer to it, nothing
// without one): the search put in its search mode, then its doctors' listing.
template <class CodeSearchPointer>
std::optional<DoctorFeeLine> SearchDoctorFee(const CodeSearchPointer& search, const QString& typed)
{
    if (!search)
        return std::nullopt;
    search->SearchMode = true;
    return LookupDoctorFee(typed, DoctorsListing(*search));
}

} // namespace pricing
