/*
 * Maps the three search categories to one-letter codes and runs the patient search procedure,
 * copying its rows into PatientSearchRow values. It also decides from an admission number alone
 * whether it is an in-patient's. CheckCash reads the out-patient table directly. None of the
 * functions keeps state between calls.
 */
#include "patients/rules/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <cmath>

namespace patients {

namespace {
// Picks the category's letter from a three-character string; a category outside 0..2 gives an
// empty text, e.g. category 1 with "TDC" gives "D" and category 3 gives "".
QString letter(int category, const char* letters)
{
    return category >= 0 && category < 3 ? QString(QLatin1Char(letters[category])) : QString();
}
} // namespace

QString currentSearchCode(int category) { return letter(category, "IOC"); }
QString previousSearchCode(int category) { return letter(category, "TDC"); }
QString patientTypeOf(int category) { return letter(category, "IOC"); }

QList<PatientSearchRow> GetPatient(db::Connection& connection, const QString& code, const QString& lastName,
                                   const QString& hospitalNumber, const QString& admissionNumber)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"),
                                                      {code, lastName, hospitalNumber, admissionNumber});
    QList<PatientSearchRow> rows;
    // recordCount only sizes the reservation; the loop itself stops at eof.
    rows.reserve(rs.recordCount());
    // rs is const, so the loop advances a separate Recordset initialised from it.
    for (db::Recordset r = rs; !r.eof(); r.moveNext())
        rows.append({r.text(QStringLiteral("Hospital #")), r.text(QStringLiteral("Admission #")),
                     r.text(QStringLiteral("Patient Name")), r.value(QStringLiteral("admission date")),
                     r.value(QStringLiteral("Billing Date"))});
    return rows;
}

bool IsInPatientNumber(const QString& idNum)
{
    const QString s = idNum.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double value = s.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString BannerKind(const QString& idNum)
{
    return IsInPatientNumber(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

bool CheckCash(db::Connection& connection, QString& idNum)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral("Select * from Patient_data..tboutPatient where idnum = ?"), {idNum});
    // True only when a row exists, its PatientType is exactly "W", and HospNum equals AccountNum
    // when compared as texts.
    return !rs.eof() && rs.text(QStringLiteral("PatientType")) == QLatin1String("W")
        && rs.text(QStringLiteral("HospNum")) == rs.text(QStringLiteral("AccountNum"));
}

} // namespace patients
