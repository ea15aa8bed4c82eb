#pragma once
#include "platform/components/CodeSearch.h"
#include "platform/db/DbError.h"
#include <QMap>
#include <QStringList>
#include <functional>

namespace testing {

// The code search as the windows see it, without its list windows. Every question is recorded
// in `asked` ("kind:text", or "kind:section:text" with `recordSection`). Doctors answer by code
// (kind 1) and other-revenue items by section and code (kind 21) from the tables below; what the
// tables do not hold goes to `answers`, and is not found without it. `answer = false` finds
// nothing; `failNoRecord` fails that many questions as a result without a current record.
class ScriptedCodeSearch : public components::clsCodeSearch {
public:
    using clsCodeSearch::clsCodeSearch;
    using Answer = std::function<bool(ScriptedCodeSearch& search, int kind, const QString& text)>;
    QStringList asked;
    bool recordSection = false;
    bool answer = true;
    int failNoRecord = 0;
    QMap<QString, Doctor> doctors;                 // by code
    QMap<QString, OtherRevenueItem> items;         // by section + code
    Answer answers;

    bool SearchListing(const QString& text, int kind) override
    {
        asked << (recordSection ? QStringLiteral("%1:%2:%3").arg(kind).arg(OtherSectionID, text)
                                : QStringLiteral("%1:%2").arg(kind).arg(text));
        if (failNoRecord > 0) {
            --failNoRecord;
            throw db::DbError(db::errors::NoCurrentRecord, QStringLiteral("no current record"));
        }
        if (!answer)
            return false;
        if (kind == 1 && doctors.contains(text)) {
            DoctorRecord = doctors.value(text);
            return true;
        }
        if (kind == 21 && items.contains(OtherSectionID + text)) {
            OtherRevenueRecord = items.value(OtherSectionID + text);
            return true;
        }
        return answers && answers(*this, kind, text);
    }
};

} // namespace testing
