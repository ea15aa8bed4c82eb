/*
 * Checks a walk-in record before saving and wraps the walk-in stored procedures: adding a cash
 * patient, listing walk-ins, loading one for editing and saving the edited one. checkWalkIn runs
 * first; its birthDate goes into NewWalkIn or WalkInUpdate, whose date is bound through
 * text::boundDate. Loading and updating both use the hospital number as the key. None of these
 * functions keeps state between calls.
 */
#include "patients/rules/WalkIn.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace patients {

QString civilStatusCode(int index)
{
    // The code is the chosen index in decimal, e.g. index 2 gives "2"; there is no range check, so
    // -1 gives "-1".
    return QString::number(index);
}

WalkInCheck checkWalkIn(const QString& lastName, const QString& typedBirthDate, const QDate& today)
{
    WalkInCheck check;
    // A last name made only of blanks is refused, but an accepted name is not trimmed here.
    if (lastName.trimmed().isEmpty()) {
        check.refused = WalkInCheck::LastName;
        check.message = QStringLiteral("Please enter the patient's last name.");
        return check;
    }
    const text::TypedDate birth = text::readBirthDate(typedBirthDate, today);
    // Only the Invalid status refuses; any other result that is not a valid date, such as an empty
    // box, is accepted with no birth date.
    if (birth.status == text::TypedDate::Invalid) {
        check.refused = WalkInCheck::BirthDate;
        check.message = text::invalidDateMessage(QStringLiteral("Birth Date"), typedBirthDate);
        return check;
    }
    if (birth.isValid())
        check.birthDate = birth.date;
    return check;
}

void AddCashPatient(db::Connection& connection, const NewWalkIn& patient)
{
    // The arguments are bound in the procedure's order, and the returned recordset is not read.
    connection.callProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"),
                             {patient.lastName, patient.firstName, patient.middleName, patient.civilStatus, patient.sex,
                              text::boundDate(patient.birthDate), patient.age, patient.house, patient.barangay, patient.zipCode});
}

db::Recordset ListWalkIns(db::Connection& connection, int searchBy, const QString& text)
{
    // searchBy is sent as its decimal text, e.g. 0 becomes "0".
    return connection.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {QString::number(searchBy), text});
}

StoredWalkIn LoadWalkIn(db::Connection& connection, const QString& hospNum)
{
    StoredWalkIn w;
    const db::Recordset rs = connection.callProcedure(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn"), {hospNum});
    // Without a row, found stays false and every field stays empty.
    if (rs.eof())
        return w;
    w.found = true;
    w.hospNum = rs.text(QStringLiteral("HospNum"));
    w.lastName = rs.text(QStringLiteral("LastName"));
    w.firstName = rs.text(QStringLiteral("FirstName"));
    w.middleName = rs.text(QStringLiteral("MiddleName"));
    // Only the date part is kept, so the stored time of day is dropped.
    w.birthDate = rs.dateTime(QStringLiteral("BirthDate")).date();
    w.age = rs.text(QStringLiteral("Age"));
    w.sex = rs.text(QStringLiteral("Sex"));
    w.civilStatus = rs.text(QStringLiteral("CivilStatusid"));
    w.address1 = rs.text(QStringLiteral("Address1"));
    w.address2 = rs.text(QStringLiteral("Address2"));
    w.address3 = rs.text(QStringLiteral("Address3"));
    w.zipCode = rs.text(QStringLiteral("ZipCode"));
    return w;
}

bool UpdateWalkIn(db::Connection& connection, const WalkInUpdate& u)
{
    const db::Recordset rs = connection.callProcedure(
        QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn"),
        {u.hospNum, u.lastName, u.firstName, u.middleName, text::boundDate(u.birthDate), u.age, u.sex, u.civilStatus, u.address1, u.address2,
         u.zipCode});
    // Any nonzero count is success, whatever the number of rows; zero means no row matched the
    // hospital number.
    return rs.recordsAffected() != 0;
}

} // namespace patients
