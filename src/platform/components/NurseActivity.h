#pragma once
#include "platform/components/SuiteComponent.h"
#include <QDateTime>
#include <QString>

namespace components {

// Nurse-activity data (Selvaro.*).
class clsRequest : public SuiteComponent {
public:
    clsRequest() : SuiteComponent(QStringLiteral("Selvaro.clsRequest")) {}
    // The admission's requests of one kind from the department log book: "1" processed (no
    // result yet), "2" pending, "3" with results. Ten columns: ITEM DESCRIPTION, QTY, DEPT,
    // REQUEST DATE/TIME, Code, REQUESTED BY, PROCESS DATE/TIME, PROCESSED BY, RESULT DATE/TIME,
    // RESULT BY; dates as "MM/dd/yyyy hh:mm:ss AM"; cancelled requests are left out.
    // Kind "4", the stay's vital-sign readings, latest first: DATE / TIME ("MM/dd/yyyy hh:mm:ss AM"),
    // BLOOD PRESSURE, Temperature, RESPIRATORY RATE, PULSE RATE, ENCODER.
    static db::Recordset GetRequests(db::Connection& connection, const QString& idNum, const QString& kind);
};
class clsResults : public SuiteComponent {
public:
    clsResults() : SuiteComponent(QStringLiteral("Selvaro.clsResults")) {}
    // The admission's results of a kind, read on a connection opened from the connection string.
    // Kind "4", laboratory: one record per result in result order, with RequestNum, ResultDate,
    // LabExamID, LabExam, SectionName and Reference. Other kinds answer no record.
    virtual db::Recordset GetResults(const QString& connectionString, const QString& idNum, const QString& kind);
};
class clsConfinementResults : public SuiteComponent {
public:
    clsConfinementResults() : SuiteComponent(QStringLiteral("Selvaro.clsConfinementResults")) {}
    // What one stay (admission or registration) left: kind "1" its medicines (TransDate, Drug Name,
    // Dosage, Quantity: the pharmacy charges still standing), "2" X-ray, "3" ultrasound and "4"
    // CT-scan results (Examination, Exam. Date, INTERPRETATION), in date order.
    static db::Recordset GetConfinementResults(db::Connection& connection, const QString& idNum, const QString& kind);
    static inline const QString CTScanKind = QStringLiteral("4");
};
class clsConfinement : public SuiteComponent {
public:
    clsConfinement() : SuiteComponent(QStringLiteral("Selvaro.clsConfinement")) {}
    // The patient's stays, admissions and registrations, latest first: Admision No.,
    // Admision Date/Time, Discharged Date/Time, Room ("OPD" for a registration). Stays that began
    // after `admissionDate` are left out when it is a date.
    static db::Recordset GetConfinementPeriod(db::Connection& connection, const QString& hospNum, const QDateTime& admissionDate);
};

} // namespace components
