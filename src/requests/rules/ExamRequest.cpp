/*
 * Reads one ultrasound examination's catalogue row, and separately turns a rate text into an
 * amount text; the two functions share no state.
 */
#include "requests/rules/ExamRequest.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/NumberText.h"

namespace requests {

UltraExam FindUltraExam(db::Connection& connection, const QString& ultraExamId)
{
    UltraExam exam;
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select * from build_file..tbcoultraexam where ultraexamid = ?"), {ultraExamId});
    // With no row, the default exam comes back: found is false and there are no rates.
    if (rs.isEmpty())
        return exam;
    exam.found = true;
    exam.id = rs.text(QStringLiteral("ultraexamid"));
    exam.name = rs.text(QStringLiteral("Ultraexam"));
    // Rates are appended in column order, so rates[0] is RateA and rates[4] is RateE.
    for (const char* c : {"RateA", "RateB", "RateC", "RateD", "RateE"})
        exam.rates << rs.text(QString::fromLatin1(c));
    return exam;
}

QString ExamAmountOfRate(const QString& rate)
{
    const text::NumberReading read = text::readNumber(rate, program::priceField(QStringLiteral("rate")), QString());
    // A blank rate, or one the price reader does not take, comes back unchanged: "abc" stays
    // "abc".
    if (rate.trimmed().isEmpty() || !read.taken())
        return rate;
    const double quantity = 1;   // the look-up's QTY
    // With one unit the amount is the rate itself, and the product is rounded once as money before
    // it becomes text.
    return text::plainNumber(text::roundedMoney(read.value * quantity));
}

} // namespace requests
