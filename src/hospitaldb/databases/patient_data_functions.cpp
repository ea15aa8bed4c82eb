// PATIENT_DATA: the scalar functions that give a patient's name and complete address.
#include "hospitaldb/PatientAddress.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

db::Result masterRow(FunctionCall& call)
{
    return call.query(QStringLiteral("select LastName, FirstName, MiddleName, HouseStreet, Barangay, Address, ZipCode"
                                     " from PATIENT_DATA..tbMaster where HospNum = ?"), {call.arg(0)});
}

QString field(const db::Result& r, const char* name)
{
    const int i = int(r.fields.indexOf(QLatin1String(name)));
    return i < 0 || r.rows.isEmpty() ? QString() : db::Recordset::toText(r.rows.first().value(i)).trimmed();
}

// fn_GetPatientName(hospital number): "LAST, FIRST MIDDLE"; null when there is no such patient.
const RegisterFunction patientName(u"fn_GetPatientName", 1, [](FunctionCall& call) -> QVariant {
    const db::Result r = masterRow(call);
    if (r.rows.isEmpty())
        return {};
    return (field(r, "LastName") + QStringLiteral(", ") + field(r, "FirstName") + QLatin1Char(' ') + field(r, "MiddleName")).trimmed();
});

// fn_GetCompleteAddress(hospital number): house and street, barangay, and town or city with its
// province, as many as the record holds, joined by ", ", then the zip code; null when there is no
// such patient.
const RegisterFunction completeAddress(u"fn_GetCompleteAddress", 1, [](FunctionCall& call) -> QVariant {
    const db::Result r = masterRow(call);
    if (r.rows.isEmpty())
        return {};
    return (addressLine({field(r, "HouseStreet"), field(r, "Barangay"), field(r, "Address")}) + QLatin1Char(' ')
            + field(r, "ZipCode")).trimmed();
});

} // namespace
} // namespace hospitaldb
