#include "requests/rules/ExamRequest.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace requests {

UltraExam FindUltraExam(db::Connection& connection, const QString& ultraExamId)
{
    UltraExam exam;
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select * from build_file..tbcoultraexam where ultraexamid = ?"), {ultraExamId});
    if (rs.isEmpty())
        return exam;
    exam.found = true;
    exam.id = rs.text(QStringLiteral("ultraexamid"));
    exam.name = rs.text(QStringLiteral("Ultraexam"));
    for (const char* c : {"RateA", "RateB", "RateC", "RateD", "RateE"})
        exam.rates << rs.text(QString::fromLatin1(c));
    return exam;
}

} // namespace requests
