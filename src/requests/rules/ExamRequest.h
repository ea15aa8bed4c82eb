#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace requests {

// An ultrasound examination of build_file..tbcoultraexam by its identifier: its identifier and
// name as stored and its five rates (RateA to RateE); `found` false, and all empty, without a row.
struct UltraExam {
    bool found = false;
    QString id;
    QString name;
    QStringList rates;
};
UltraExam FindUltraExam(db::Connection& connection, const QString& ultraExamId);

// The AMOUNT of an examination priced at `rate` (its room class's rate, as the catalogue holds
// it): the rate keeps the price column's four decimals, and the amount of its one unit is
// computed from it and rounded once as money (800.125 gives "800.13", 800 gives "800"). A text
// that is not a rate is given back as it is, for the amount cell's reader to refuse in words.
QString ExamAmountOfRate(const QString& rate);

} // namespace requests
