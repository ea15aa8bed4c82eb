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

} // namespace requests
