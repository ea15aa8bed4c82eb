// The batch header the charge tests post with: the demo admission's doctor and room, the second
// user V001, a fixed server time.
#pragma once
#include "charges/rules/ChargePosting.h"

namespace chargetest {

inline charges::BatchHeader sampleBatchHeader(const QString& idNum = QStringLiteral("240101"),
                                              const QString& hospNum = QStringLiteral("000123"))
{
    charges::BatchHeader h;
    h.hospNum = hospNum;
    h.idNum = idNum;
    h.doctorId = QStringLiteral("D0107");
    h.doctorName = QStringLiteral("Dr. LUIS MARASIGAN");
    h.room = QStringLiteral("301");
    h.patInOut = QStringLiteral("I");
    h.userId = QStringLiteral("V001");
    h.postedAt = QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9));
    return h;
}

} // namespace chargetest
