#pragma once
// How the patient master keeps an address: the house and street, the barangay, and in
// `Address` the town or city and province of the zip code. Every save and every reader keeps
// to it, so the parts of one patient's address never disagree.
#include "platform/db/Forward.h"
#include <QString>
#include <QStringList>

namespace hospitaldb {

// The parts that are not blank, trimmed, joined by ", ".
QString addressLine(const QStringList& parts);

// "TOWN, PROVINCE" of a zip code; empty when the zip code is not known.
QString townAndProvince(db::Connection& c, const QString& zipCode);

} // namespace hospitaldb
