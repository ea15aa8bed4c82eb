// Every report file of Reports/ opens through the routine its callers use and prints the rows
// of a small department: one in-patient, one out-patient, one cash patient.
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "platform/db/Transaction.h"
#include "platform/program/ProgramAccess.h"
#include "platform/reports/Rendering.h"
#include "reporting/ReportRoutines.h"
#include "support/Fixture.h"
#include "support/Processors.h"
#include "support/ReportSupport.h"
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTest>
#include <tuple>

using namespace testing;
using namespace reporting;

namespace {

// Selects which opening routine open() calls: OpenReport, OpenReportHemo, OpenReportDb against
// "BILLING", or OpenBillingReport.
enum class Routine { Open, Hemo, Db, Billing };

// One opening of a report file. values are the positional parameters handed to the routine.
// subreports maps a subreport name to the values FillSubreport gives it after the report opens.
// prints and omits are substrings checked against the rendered text.
struct Case {
    QString file;
    Routine routine;
    QVariantList values;
    QMap<QString, QVariantList> subreports;
    QStringList prints;      // lines (or runs of lines) the report prints
    QStringList omits;       // texts it must not print
};

// H and A, the hospital's name and address, are passed by most cases and match the header the
// reports print ("TEST GENERAL HOSPITAL\n1 Test Street").
const QString H = QStringLiteral("TEST GENERAL HOSPITAL");
const QString A = QStringLiteral("1 Test Street");
// S and E bound the period as 06/01/2023–06/30/2023. aFarEndDatePrintsThePeriodsRows finds a
// period report by E appearing among its values, and replaces the first E it finds.
const QString S = QStringLiteral("06/01/2023");
const QString E = QStringLiteral("06/30/2023");

// Rebuilt on every call, and the data functions tag rows by index, so an entry's position is its
// identity. Several files appear more than once with different values (VelmorAudit, both
// Chargeslip cases, Posted Medicines, SummaryMeds). Tests that need one row per file skip repeats
// with a QSet.
QList<Case> cases()
{
    // The 16-value statement row shared by the two statement cases, in the same order the ledger
    // window passes. Admission 240001 is charged 3,500 + 9,800 + 5,000 + 1,150 (G900K) = 19,450;
    // less the 4,000 payment that leaves the 15,450 balance.
    const QVariantList ledger{QStringLiteral("240001"), QStringLiteral("PHIC"), A, QStringLiteral("DELA CRUZ, MARIA SANTOS"),
                              QStringLiteral("45 Mabini Street"), QStringLiteral("Philippine Health Insurance"), QStringLiteral("H1"),
                              QStringLiteral("06/10/2023"), QString(), QStringLiteral("301"), QStringLiteral("1200"),
                              QStringLiteral("08:00AM"), QString(), QStringLiteral("TESTING NURSE"), QString(), QString()};
    // The department's period figures that follow come from seed(). The "C" slips in June are
    // 3,500 + 9,800 + 5,000 (in-patient, 18,300), 3,500 (out-patient) and 350 (cash), which is
    // 22,150 over five lines; the cancelled 450 is listed but left out. The DorvanAudit's 19,800
    // is TEST01's five lines, G900K included: 3,500 + 9,800 + 5,000 + 350 + 1,150.
    return {
        {QStringLiteral("DataSheet.rpt"), Routine::Hemo, {QStringLiteral("240001"), H, A}, {},
         {QStringLiteral("TEST GENERAL HOSPITAL\n1 Test Street\nPATIENT DATA SHEET"),
          QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Hospital No.: | H1"),
          QStringLiteral("Sex / Age: | Female / 63 | Adm./Reg. No.: | 240001"),
          QStringLiteral("Address: | 45 Mabini Street | Room: | 301 Class A"),
          QStringLiteral("06/17/2023 09:40 AM | G100C | OC - Chemotherapy | Chemotherapy Administration | 1 | 3,500.00"),
          QStringLiteral("Total charges | 19,450.00")},
         {QStringLiteral("IV Insertion")}},
        {QStringLiteral("PHCSRequestForm.rpt"), Routine::Open, {QStringLiteral("240001"), QStringLiteral("1"), QStringLiteral("CS"), H, A}, {},
         {QStringLiteral("TEST GENERAL HOSPITAL\n1 Test Street"), QStringLiteral("Request 1 has no items.")},
         {}},
        {QStringLiteral("VelmorAudit.rpt"), Routine::Open,
         {S, E, QStringLiteral("A"), QStringLiteral("TEST01"), QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT"), H, A}, {},
         {QStringLiteral("VELMOR AUDIT REPORT ALLPATIENT\nPeriod: 06/01/2023 to 06/30/2023"),
          QStringLiteral("06/17/2023 09:40 AM | G100C | 240001 | DELA CRUZ, MARIA SANTOS | I | OC - Chemotherapy | Chemotherapy Administration | 1 | 3,500.00 | TEST01"),
          QStringLiteral("06/18/2023 11:00 AM | G102C | OC23-0001 | SANTOS, ELENA | O | OC - Chemotherapy | IV Insertion | 1 | 450.00 | C0002 | CANCELLED"),
          QStringLiteral("06/19/2023 02:15 PM | G103C | CS23-0001 | AQUINO, TERESITA | C | LB - Laboratory | Complete Blood Count | 1 | 350.00 | TEST01"),
          QStringLiteral("Total amount | (5 lines) |  | 22,150.00"),
          QStringLiteral("Amount cancelled, lines listed above and not in the total | (1 line) |  | 450.00"), QStringLiteral("Printed by: TEST01")},
         {QStringLiteral("G900K")}},
        {QStringLiteral("VelmorAudit.rpt"), Routine::Open,
         {S, E, QStringLiteral("C"), QStringLiteral("TEST01"), QStringLiteral("VELMOR AUDIT REPORT CASHPATIENT"), H, A}, {},
         {QStringLiteral("Complete Blood Count"), QStringLiteral("Total amount | (1 line) |  | 350.00"),
          QStringLiteral("not in the total | (0 lines) |  | 0.00")},
         {QStringLiteral("MARIA"), QStringLiteral("ELENA")}},
        {QStringLiteral("Monthly_Report.rpt"), Routine::Open,
         {H, A, QStringLiteral("Velmor Monthly Report"), S, E, QStringLiteral("C"), QStringLiteral("ALL PATIENT")}, {},
         {QStringLiteral("Velmor Monthly Report - ALL PATIENT"),
          QStringLiteral("OC - Chemotherapy\nDate | Slip No. | Adm./Reg. No. | Patient | Type | Code | Description | Qty | Amount\n"
                         "06/17/2023 09:40 AM | G100C | 240001 | DELA CRUZ, MARIA SANTOS | I | OC001 | Chemotherapy Administration | 1 | 3,500.00\n"
                         "06/18/2023 10:30 AM | G101C | OC23-0001 | SANTOS, ELENA | O | OC001 | Chemotherapy Administration | 1 | 3,500.00\n"
                         "Subtotal, OC - Chemotherapy | (2 lines) | 2 | 7,000.00"),
          QStringLiteral("Grand total | (5 lines) | 5 | 22,150.00")},
         {QStringLiteral("IV Insertion"), QStringLiteral("G900K")}},
        {QStringLiteral("Monthly_Report_INPATIENT.rpt"), Routine::Open,
         {H, A, QStringLiteral("Velmor Monthly Report"), S, E, QStringLiteral("C"), QStringLiteral("INPATIENT")}, {},
         {QStringLiteral("Velmor Monthly Report - INPATIENT"), QStringLiteral("Grand total | (3 lines) | 3 | 18,300.00")},
         {QStringLiteral("ELENA"), QStringLiteral("TERESITA")}},
        {QStringLiteral("Monthly_Report_OUTPATIENT.rpt"), Routine::Open,
         {H, A, QStringLiteral("Velmor Monthly Report"), S, E, QStringLiteral("C"), QStringLiteral("OUTPATIENT")}, {},
         {QStringLiteral("SANTOS, ELENA"), QStringLiteral("Grand total | (1 line) | 1 | 3,500.00")},
         {QStringLiteral("MARIA"), QStringLiteral("TERESITA")}},
        {QStringLiteral("Monthly_Report_CashPATIENT.rpt"), Routine::Open,
         {H, A, QStringLiteral("Velmor Monthly Report"), S, E, QStringLiteral("C"), QStringLiteral("CASH PATIENT")}, {},
         {QStringLiteral("LB - Laboratory"), QStringLiteral("Grand total | (1 line) | 1 | 350.00")},
         {QStringLiteral("MARIA"), QStringLiteral("ELENA")}},
        {QStringLiteral("CensusReport.rpt"), Routine::Open, {S, E, H, A}, {},
         {QStringLiteral("CHEMOTHERAPY DEPARTMENT CENSUS\nPeriod: 06/01/2023 to 06/30/2023"),
          QStringLiteral("Cash patients (1)"), QStringLiteral("In-patients (1)"), QStringLiteral("Out-patients (1)"),
          QStringLiteral("1 | 240001 | H1 | DELA CRUZ, MARIA SANTOS | 06/10/2023 | 301 | Philippine Health Insurance | 2 | 18,300.00"),
          QStringLiteral("Total amount | (3 patients served) |  | 22,150.00")},
         {}},
        {QStringLiteral("AdjustmentReport.rpt"), Routine::Open, {S, E, H, A, QStringLiteral("VELMOR TRANSACTION REPORT"), QStringLiteral("C")}, {},
         {QStringLiteral("ADJUSTMENTS AND CANCELLATIONS"),
          QStringLiteral("06/18/2023 01:00 PM | G102C | 06/18/2023 | OC23-0001 | SANTOS, ELENA | IV Insertion | 1 | 450.00 | C0002 | N0001 | Wrong patient"),
          QStringLiteral("Amount cancelled | (1 line) |  | 450.00")},
         {QStringLiteral("Paclitaxel")}},
        {QStringLiteral("DailyTransactionReport.rpt"), Routine::Open,
         {S, E, QStringLiteral("C"), A, H, QStringLiteral("VELMOR TRANSACTION REPORT")}, {},
         {QStringLiteral("Saturday, June 17, 2023"), QStringLiteral("Total for the day | (2 lines) |  | 13,300.00"),
          QStringLiteral("Monday, June 19, 2023"), QStringLiteral("Total for the period | (5 lines) |  | 22,150.00")},
         {QStringLiteral("IV Insertion")}},
        {QStringLiteral("UnpaidAssessmentReport.rpt"), Routine::Open, {H, A, QStringLiteral("TESTING NURSE"), S, E}, {},
         {QStringLiteral("UNPAID ASSESSMENT REPORT"), QStringLiteral("Assessment OC-000201 06/19/2023 10:05 AM SANTOS, ELENA (OC23-0001)"),
          QStringLiteral("LB - Laboratory | Creatinine | 1 | 280.00 | C0002"), QStringLiteral("Total unpaid |  | 630.00"),
          QStringLiteral("Prepared by: TESTING NURSE")},
         {QStringLiteral("OC-000198")}},
        {QStringLiteral("DailyAuditReport.rpt"), Routine::Open, {S, E, A, QStringLiteral("HEMODIALYSIS AUDIT REPORT"), QStringLiteral("C")}, {},
         {QStringLiteral("HEMODIALYSIS AUDIT REPORT"), QStringLiteral("06/18/2023"),
          QStringLiteral("11:00 AM | G102C | OC23-0001 | SANTOS, ELENA | IV Insertion | 1 | 450.00 | C0002 | CANCELLED"),
          QStringLiteral("Total amount | (5 lines) |  | 22,150.00"),
          QStringLiteral("Amount cancelled, lines listed above and not in the total | (1 line) |  | 450.00")},
         {}},
        {QStringLiteral("DorvanAudit.rpt"), Routine::Open, {H, A, S, E, QStringLiteral("TEST01")}, {},
         {QStringLiteral("Encoder TEST01 Period: 06/01/2023 to 06/30/2023"),
          QStringLiteral("06/17/2023 09:40 AM | G100C | 240001 | DELA CRUZ, MARIA SANTOS | Chemotherapy Administration | 1 | 3,500.00"),
          QStringLiteral("Total amount | (5 lines) |  | 19,800.00")},
         {QStringLiteral("IV Insertion")}},
        {QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"), Routine::Db, ledger, {},
         {QStringLiteral("TEST GENERAL HOSPITAL\n1 Test Street\nSTATEMENT OF ACCOUNT"),
          QStringLiteral("Subtotal, PH - Pharmacy | 9,800.00"), QStringLiteral("BALANCE DUE | 15,450.00")},
         {}},
        {QStringLiteral("SOACompleteDetailed.rpt"), Routine::Db, ledger,
         {{QStringLiteral("HospitalBill"), {QStringLiteral("240001"), QStringLiteral("PHIC")}},
          {QStringLiteral("MedicalFee"), {QStringLiteral("240001"), QStringLiteral("PHIC")}}},
         {QStringLiteral("STATEMENT OF ACCOUNT (COMPLETE, DETAILED)"), QStringLiteral("Total hospital bill | 14,450.00"),
          QStringLiteral("DR. LUIS MARASIGAN | 06/18/2023 | G101C | Oncologist Professional Fee | 5,000.00"),
          QStringLiteral("BALANCE DUE | 15,450.00")},
         {}},
        {QStringLiteral("HemoChargeSlip_New.RPT"), Routine::Open,
         {QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("KM"), QStringLiteral("TESTING NURSE"), H, A}, {},
         {QStringLiteral("CHARGE SLIP No. G100C (Section KM - REPRINT)"),
          QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Adm./Reg. No.: | 240001"),
          QStringLiteral("PH - Pharmacy | PH2210 | Paclitaxel 300mg/50ml vial | 1 | 9,800.00"), QStringLiteral("TOTAL | 13,300.00"),
          QStringLiteral("Prepared by: TESTING NURSE")},
         {QStringLiteral("Oncologist")}},
        {QStringLiteral("Chargeslip.RPT"), Routine::Open,
         {QStringLiteral("ChargeSlip Number : G100C"), QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("ON"), H, A,
          QStringLiteral("ORIGINAL COPY")}, {},
         {QStringLiteral("ChargeSlip Number : G100C\nORIGINAL COPY - ON"), QStringLiteral("TOTAL | 13,300.00")},
         {}},
        {QStringLiteral("Chargeslip.RPT"), Routine::Open,
         {QStringLiteral(" Assessment Slip :OC-000201"), QStringLiteral("OC-000201"), QStringLiteral("OC23-0001"), QStringLiteral("OC"), H, A,
          QStringLiteral("REPRINT COPY")}, {},
         {QStringLiteral("Assessment Slip :OC-000201\nREPRINT COPY - OC"), QStringLiteral("LB - Laboratory | LB0045 | Creatinine | 1 | 280.00"),
          QStringLiteral("TOTAL | 630.00")},
         {}},
        {QStringLiteral("CensusAll.rpt"), Routine::Open, {H, A}, {},
         {QStringLiteral("INPATIENT CENSUS\nAs of June 20, 2023 04:00 PM"),
          QStringLiteral("1 | DELA CRUZ, MARIA SANTOS | H1 | 240001 | 06/10/2023 | 10 | 301 ONC | Philippine Health Insurance"),
          QStringLiteral("Total in-patients: | 1")},
         {}},
        {QStringLiteral("CensusStation.rpt"), Routine::Open, {H, A}, {},
         {QStringLiteral("INPATIENT CENSUS BY STATION"), QStringLiteral("Station ONC (1 patient)"),
          QStringLiteral("1 | DELA CRUZ, MARIA SANTOS | H1 | 240001 | 06/10/2023 | 10 | 301 | Philippine Health Insurance")},
         {}},
        {QStringLiteral("ConfinementBalances.rpt"), Routine::Billing,
         {QStringLiteral("H1"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("45 Mabini Street"), QStringLiteral("false"), QString(), A},
         {},
         {QStringLiteral("UNPAID CONFINEMENT BALANCES"), QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Hospital No.: | H1"),
          QStringLiteral("240001 | In-patient | 06/10/2023 |  |  | 19,450.00 | 4,000.00 | 15,450.00"), QStringLiteral("TOTAL UNPAID | 15,450.00")},
         {}},
        // The nurse datasheet's statement of account (F11), request form and station reports.
        {QStringLiteral("StatementOfAccountPatientsLedger.rpt"), Routine::Billing,
         {QStringLiteral("240001"), A, QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("45 Mabini Street"), QStringLiteral("PHIC"),
          QStringLiteral("Philippine Health Insurance"), QStringLiteral("H1"), QStringLiteral("06/10/2023"), QString(), QStringLiteral("301"),
          QString(), QStringLiteral("08:00AM"), QString(), H},
         {{QStringLiteral("HospitalBill"), {QStringLiteral("240001")}}, {QStringLiteral("MedicalFee"), {QStringLiteral("240001"), 14450.0}}},
         {QStringLiteral("STATEMENT OF ACCOUNT"), QStringLiteral("Paclitaxel 300mg/50ml vial"), QStringLiteral("DR. LUIS MARASIGAN"),
          QStringLiteral("14,450.00")},
         {}},
        {QStringLiteral("LabRequestForm.RPT"), Routine::Open,
         {H, A, QStringLiteral("555-0100"), QStringLiteral("H1"), QStringLiteral("240009"), QStringLiteral("DELA CRUZ, MARIA SANTOS"),
          QStringLiteral("62"), QStringLiteral("F"), QStringLiteral("301"), QStringLiteral("Private"), QString(), QString(),
          QStringLiteral("STAT"), QString(), QString(), QStringLiteral("DR. LUIS MARASIGAN"), QStringLiteral("IN-PATIENT"),
          QStringLiteral("TEST01"), QStringLiteral("ON")},
         {},
         {QStringLiteral("LABORATORY REQUEST FORM"), QStringLiteral("STAT"), QStringLiteral("Platelet Count")},
         {QStringLiteral("Processed Count")}},
        {QStringLiteral("Hemo_RequestForm.rpt"), Routine::Open, {QStringLiteral("G1700C"), H, A}, {},
         {QStringLiteral("TEST GENERAL HOSPITAL\n1 Test Street\nHEMODIALYSIS REQUEST FORM\nCharge Slip No.: G1700C"),
          QStringLiteral("H1 | 240001 | KS1600 | HD | HD001 | Hemodialysis Session | 1 | 2,500.00"), QStringLiteral("TOTAL | 3,700.00")},
         {QStringLiteral("G1701C line")}},
        {QStringLiteral("Nurse_Request.RPT"), Routine::Open, {}, {},
         {QStringLiteral("LIST OF REQUESTS / ORDERS"), QStringLiteral("Platelet Count"), QStringLiteral("PENDING")},
         {}},
        {QStringLiteral("Posted Medicines.RPT"), Routine::Open, {QStringLiteral("240001")}, {},
         {QStringLiteral("LIST OF MEDICINES POSTED"), QStringLiteral("Paclitaxel 300mg/50ml vial"), QStringLiteral("9,800.00")},
         {QStringLiteral("Chemotherapy Administration")}},
        // Every stock line of its kind, whatever its department: a medicine posted under the
        // receivables pharmacy (HY) beside the pharmacy's, a supply of the receivables supply
        // room (HQ) beside the central supply's; the other kind and non-stock lines are left out.
        {QStringLiteral("Posted Supplies.RPT"), Routine::Open, {QStringLiteral("240009")}, {},
         {QStringLiteral("LIST OF SUPPLIES POSTED"), QStringLiteral("Surgical gloves"), QStringLiteral("Syringe 10cc"),
          QStringLiteral("Total | 78.00")},
         {QStringLiteral("Ondansetron"), QStringLiteral("Dexamethasone"), QStringLiteral("Platelet Count")}},
        {QStringLiteral("Posted Medicines.RPT"), Routine::Open, {QStringLiteral("240009")}, {},
         {QStringLiteral("LIST OF MEDICINES POSTED"), QStringLiteral("Ondansetron 8mg/4ml amp"), QStringLiteral("Dexamethasone 4mg amp"),
          QStringLiteral("Total | 615.00")},
         {QStringLiteral("Surgical gloves"), QStringLiteral("Syringe 10cc")}},
        {QStringLiteral("NurseDischargeReport.rpt"), Routine::Open, {QStringLiteral("ONCOLOGY WARD"), H, A}, {},
         {QStringLiteral("DISCHARGES FOR THE DAY - ONCOLOGY WARD"), QStringLiteral("SANTOS, ELENA")},
         {}},
        {QStringLiteral("Nurse_Report1.RPT"), Routine::Open, {H, A, QStringLiteral("ONCOLOGY WARD")}, {},
         {QStringLiteral("DIET LIST - ONCOLOGY WARD"), QStringLiteral("Low salt")},
         {}},
        {QStringLiteral("SummaryMeds.RPT"), Routine::Open,
         {QStringLiteral("240009"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("301"),
          QStringLiteral("DR. LUIS MARASIGAN")},
         {},
         {QStringLiteral("No summary of medicines saved for admission 240009")},
         {}},
        {QStringLiteral("NurseCensusByStation.rpt"), Routine::Open, {QStringLiteral("06/20/2023")}, {},
         {QStringLiteral("CENSUS REPORT BY STATION"), QStringLiteral("AQUINO, TERESITA")},
         {}},
        {QStringLiteral("PatientChemoLedger.rpt"), Routine::Open, {S, E, QStringLiteral("H1"), H, A}, {},
         {QStringLiteral("Hospital No. H1 Period: 06/01/2023 to 06/30/2023"), QStringLiteral("DELA CRUZ, MARIA SANTOS Adm./Reg. No. 240001"),
          QStringLiteral("Total for the period |  | 19,450.00")},
         {}},
        {QStringLiteral("SummaryMeds.RPT"), Routine::Open,
         {QStringLiteral("240009"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("301"),
          QStringLiteral("DR. LUIS MARASIGAN")},
         {},
         {QStringLiteral("No summary of medicines saved for admission 240009")},
         {}},
        // The datasheet's result prints.
        {QStringLiteral("radioresult.rpt"), Routine::Open,
         {QStringLiteral("X-RAY RESULT"), H, A, QStringLiteral("TEST01"), QStringLiteral("XR-1"), QStringLiteral("NURSE, TESTING"),
          QStringLiteral("RADIOLOGIST"), QStringLiteral("06/18/2023"), QStringLiteral("240001"), QStringLiteral("XR"), QStringLiteral("XR-1"),
          QStringLiteral("ROENTGENOLOGICAL REPORT"), QStringLiteral("06/18/2023")},
         {},
         {QStringLiteral("X-RAY RESULT"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("No active lung lesion."),
          QStringLiteral("DR. LUIS MARASIGAN")},
         {QStringLiteral("rtf1")}},
        {QStringLiteral("2decho1.RPT"), Routine::Open, {QString(), QStringLiteral("HS-1"), QStringLiteral("NURSE, TESTING"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("F"), QStringLiteral("Married"), QStringLiteral("301"), QStringLiteral("DR. LUIS MARASIGAN"), QStringLiteral("DR. CRISTINA VILLAREAL"), A, QStringLiteral("H1")}, {},
         {QStringLiteral("HEART STATION"), QStringLiteral("2D ECHO WITH DOPPLER")}, {}},
        {QStringLiteral("rptVenousLower.RPT"), Routine::Open, {QStringLiteral("HS-1"), QString(), QStringLiteral("NURSE, TESTING"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("F"), QString(), QStringLiteral("DR. LUIS MARASIGAN"), QStringLiteral("301"), QStringLiteral("DR. CRISTINA VILLAREAL"), A}, {},
         {QStringLiteral("HEART STATION"), QStringLiteral("2D ECHO WITH DOPPLER")}, {}},
        {QStringLiteral("rptcerebro.RPT"), Routine::Open, {QString(), QStringLiteral("HS-1"), QStringLiteral("NURSE, TESTING"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("F"), QString(), QStringLiteral("DR. LUIS MARASIGAN"), QStringLiteral("301"), QStringLiteral("DR. CRISTINA VILLAREAL"), A, QStringLiteral("H1")}, {},
         {QStringLiteral("HEART STATION"), QStringLiteral("2D ECHO WITH DOPPLER")}, {}},
        {QStringLiteral("rptECG.RPT"), Routine::Open, {QString(), QStringLiteral("HS-1"), QStringLiteral("NURSE, TESTING"), QStringLiteral("H1"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("62"), QStringLiteral("F"), QStringLiteral("301"), QString(), QStringLiteral("DR. CRISTINA VILLAREAL"), A}, {},
         {QStringLiteral("HEART STATION"), QStringLiteral("2D ECHO WITH DOPPLER")}, {}},
        {QStringLiteral("LabResultPrinting-Tabular.rpt"), Routine::Open,
         {QStringLiteral("H1"), QStringLiteral("DELA CRUZ, MARIA SANTOS"), QStringLiteral("F"), QStringLiteral("62"),
          QStringLiteral("DR. LUIS MARASIGAN"), QString(), QString(), QString(), QStringLiteral("O+")},
         {},
         {QStringLiteral("HEMATOLOGY"), QStringLiteral("Hemoglobin | 12-16 g/dL | 06/17/2023 07:00 AM | 11.4"),
          QStringLiteral("Hemoglobin | 12-16 g/dL | 06/19/2023 07:00 AM | 12.1")},
         {}},
        {QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"), Routine::Open, {QStringLiteral("240001"), QStringLiteral("HGB")}, {},
         {QStringLiteral("Hemoglobin"), QStringLiteral("06/17/2023 07:00 AM | 11.4 g/dL")},
         {}},
        // The discharge order prints its formula fields (set by the order window's print routine).
        {QStringLiteral("hbps.rpt"), Routine::Open, {}, {},
         {QStringLiteral("DISCHARGE ORDER"), QStringLiteral("Last Name"), QStringLiteral("Nurse on duty:")},
         {}},
    };
}

} // namespace

// One Fixture for the whole class, seeded once in initTestCase. Tests that change rows either
// restore them (civil status) or work inside a db::Transaction that rolls back. seedLongLedger
// adds rows for good, which is why its test is declared last.
class TestReportFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // The data-driven last test calls seedLongLedger once per row; this flag makes only the first
    // call insert.
    bool m_longLedger = false;

    // Three patients: H1, in-patient 240001; H2, out-patient OC23-0001; H3, cash CS23-0001. Around
    // them go June charges, one cancellation, one payment, cash assessments, and the rows the
    // nurse-station, result and census reports read.
    void seed()
    {
        db::Connection& c = f->db();
        seedPatient(c, QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"),
                    QStringLiteral("45 Mabini Street"));
        seedPatient(c, QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("ELENA"), QString());
        seedPatient(c, QStringLiteral("H3"), QStringLiteral("AQUINO"), QStringLiteral("TERESITA"), QString());
        seedCompany(c, QStringLiteral("PHIC"), QStringLiteral("Philippine Health Insurance"));
        seedRoom(c, QStringLiteral("301"), QStringLiteral("A"), QStringLiteral("ONC"), 1200);
        // Lines charged under two hemodialysis slips.
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanCharging (HospNum, IdNum, RequestNum, RevenueID, ItemID, Description,"
                                 " Quantity, Amount, ChargeSlip) values ('H1', '240001', 'KS1600', 'HD', 'HD001', 'Hemodialysis Session', 1, 2500, 'G1700C'),"
                                 " ('H1', '240001', 'KS1600', 'HC', 'HC001', 'Hemodialysis Kit', 1, 1200, 'G1700C'),"
                                 " ('H1', '240001', 'KS1601', 'HC', 'HC002', 'G1701C line', 1, 90, 'G1701C')"));
        // Admitted 06/10/2023 08:00. Against the frozen 06/20 16:00 this is the "10" that
        // CensusAll prints as the days confined.
        seedAdmission(c, QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2023, 6, 10), QTime(8, 0)));
        // Registrations with no company. The third argument is the patient kind ("O" or "C"),
        // which puts each in its group in the audit, monthly and census reports.
        seedRegistration(c, QStringLiteral("OC23-0001"), QStringLiteral("H2"), QStringLiteral("O"), QString(), QDateTime(QDate(2023, 6, 18), QTime(9, 0)));
        seedRegistration(c, QStringLiteral("CS23-0001"), QStringLiteral("H3"), QStringLiteral("C"), QString(), QDateTime(QDate(2023, 6, 19), QTime(9, 0)));
        // Each department prints as "code - name", for example "OC - Chemotherapy"; the subtotal
        // headings are built from these names.
        for (const auto& [code, name] : QList<QPair<QString, QString>>{{QStringLiteral("OC"), QStringLiteral("Chemotherapy")},
                                                                       {QStringLiteral("PH"), QStringLiteral("Pharmacy")},
                                                                       {QStringLiteral("LB"), QStringLiteral("Laboratory")},
                                                                       {QStringLiteral("MD"), QStringLiteral("Doctor's Fee")}})
            seedDepartment(c, code, name);
        const QDateTime d17(QDate(2023, 6, 17), QTime(9, 40));
        const QString user = QStringLiteral("TEST01");
        // G100C holds two lines, 3,500 and 9,800. Their sum, 13,300, is the total the two slip
        // prints and the "Total for the day" of 06/17 show.
        seedCharge(c, {QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("OC"), QStringLiteral("OC001"),
                       QStringLiteral("Chemotherapy Administration"), 1, 3500, d17, user});
        seedCharge(c, {QStringLiteral("G100C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("PH"), QStringLiteral("PH2210"),
                       QStringLiteral("Paclitaxel 300mg/50ml vial"), 1, 9800, d17, user});
        // A professional fee on its own slip, G101C, dated 06/18. The complete statement lists it
        // with its doctor.
        Charge fee{QStringLiteral("G101C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("MD"), QStringLiteral("MD0001"),
                   QStringLiteral("Oncologist Professional Fee"), 1, 5000, QDateTime(QDate(2023, 6, 18), QTime(8, 0)), user};
        fee.kind = QStringLiteral("P");
        fee.doctor = QStringLiteral("DR. LUIS MARASIGAN");
        seedCharge(c, fee);
        // The out-patient's line shares slip number G101C and is entered by C0002, so it falls
        // outside TEST01's DorvanAudit.
        seedCharge(c, {QStringLiteral("G101C"), QStringLiteral("OC23-0001"), QStringLiteral("H2"), QStringLiteral("OC"), QStringLiteral("OC001"),
                       QStringLiteral("Chemotherapy Administration"), 1, 3500, QDateTime(QDate(2023, 6, 18), QTime(10, 30)), QStringLiteral("C0002")});
        // Revoked at 13:00 with a reason. The audits list it marked CANCELLED and count it in "(1
        // line) … 450.00" apart from their totals, and the adjustment report prints its revoke
        // time and reason.
        Charge cancelled{QStringLiteral("G102C"), QStringLiteral("OC23-0001"), QStringLiteral("H2"), QStringLiteral("OC"), QStringLiteral("OC002"),
                         QStringLiteral("IV Insertion"), 1, 450, QDateTime(QDate(2023, 6, 18), QTime(11, 0)), QStringLiteral("C0002")};
        cancelled.revoked = true;
        cancelled.revokedAt = QDateTime(QDate(2023, 6, 18), QTime(13, 0));
        cancelled.reason = QStringLiteral("Wrong patient");
        seedCharge(c, cancelled);
        seedCharge(c, {QStringLiteral("G103C"), QStringLiteral("CS23-0001"), QStringLiteral("H3"), QStringLiteral("LB"), QStringLiteral("LB0001"),
                       QStringLiteral("Complete Blood Count"), 1, 350, QDateTime(QDate(2023, 6, 19), QTime(14, 15)), user});
        // Another module's slip: not the department's ("C" slips only) in its period reports.
        seedCharge(c, {QStringLiteral("G900K"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("LB"), QStringLiteral("LB0002"),
                       QStringLiteral("Lipid Profile"), 1, 1150, QDateTime(QDate(2023, 6, 19), QTime(8, 0)), user});
        // Charges outside the period.
        seedCharge(c, {QStringLiteral("G050C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("LB"), QStringLiteral("LB0001"),
                       QStringLiteral("Old Blood Count"), 1, 350, QDateTime(QDate(2023, 5, 31), QTime(23, 59)), user});
        // The out-of-period line is given IdNum 'X', which matches none of the seeded admissions
        // or registrations, and its own description, so its presence in a report can be told
        // apart.
        c.execute(QStringLiteral("update BILLING..tbBillCharges set Description = 'Complete Blood Count (May)', IdNum = 'X' where RefNum = 'G050C'"));
        // The only payment, on 240001: 19,450 − 4,000 = 15,450, the balance both statements and
        // ConfinementBalances print.
        c.execute(QStringLiteral("insert into BILLING..tbBillPayments (IdNum, ORNumber, PaymentDate, Amount) values ('240001', 'OR-9', "
                                 "'2023-06-19 10:00:00.000', 4000)"));
        // Two unpaid lines of assessment OC-000201 (350 + 280 = 630). An empty paid value binds
        // NULL for ORNumber, which the unpaid report reads as unpaid.
        for (const auto& [item, desc, amount, paid] : QList<std::tuple<QString, QString, double, QString>>{
                 {QStringLiteral("LB0001"), QStringLiteral("Complete Blood Count"), 350, QString()},
                 {QStringLiteral("LB0045"), QStringLiteral("Creatinine"), 280, QString()}})
            c.execute(QStringLiteral("insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
                                     " Description, Quantity, Amount, UserID, ORNumber) values ('OC-000201', '2023-06-19 10:05:00.000',"
                                     " 'OC23-0001', 'H2', 'SANTOS, ELENA', 'LB', ?, ?, 1, ?, 'C0002', ?)"),
                      {item, desc, amount, paid.isEmpty() ? QVariant() : QVariant(paid)});
        // An assessment with an OR number, dated before the period, which the unpaid report leaves
        // out.
        c.execute(QStringLiteral("insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
                                 " Description, Quantity, Amount, UserID, ORNumber) values ('OC-000198', '2023-06-12 10:05:00.000',"
                                 " 'OC23-0001', 'H2', 'SANTOS, ELENA', 'OC', 'OC002', 'IV Insertion', 1, 450, 'C0002', 'OR-118150')"));
        // Called once the charges are in, so it runs over them. seedLongLedger calls it again
        // after adding its lines.
        c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_LoadAuditReport"), {QStringLiteral("TEST01"), S, E});
        // The nurse station's reports: a pending and a processed laboratory request of another
        // admission, supplies posted to it before the period, and the rows the links prepare.
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, ItemID, RevenueID, Description, RequestDate,"
                                 " RequestBy, ProcessDate) values ('H1', '240009', '12', 'LB', 'Platelet Count', '2023-06-19 08:00:00.000',"
                                 " 'TEST01', null), ('H1', '240009', '13', 'LB', 'Processed Count', '2023-06-19 08:00:00.000', 'TEST01',"
                                 " '2023-06-19 09:00:00.000')"));
        // A supply posted to admission 240009 in May, before the period. It still appears on the
        // posted-supplies list, which has no period.
        seedCharge(c, {QStringLiteral("G010C"), QStringLiteral("240009"), QStringLiteral("H9"), QStringLiteral("CS"), QStringLiteral("CS0101"),
                       QStringLiteral("Surgical gloves"), 2, 60, QDateTime(QDate(2023, 5, 2), QTime(8, 0)), user});
        // Its medicines and supplies, posted from the stock departments' own locations: the
        // pharmacy's, the receivables pharmacy's (HY) and supply room's (HQ), each department
        // keeping its own kind of stock.
        seedDepartment(c, QStringLiteral("CS"), QStringLiteral("Central Supply"));
        // Receivables departments whose stock kind is set by the loop below, not by their codes.
        seedDepartment(c, QStringLiteral("HY"), QStringLiteral("Receivable Pharmacy"));
        seedDepartment(c, QStringLiteral("HQ"), QStringLiteral("Receivable Supplies"));
        // Each department gets a location and a stock-card department: type "C" maps to CS,
        // anything else to PH. A matching inventory location row with that type is also written,
        // so HY (155, "P") keeps medicines and HQ (156, "C") keeps supplies.
        for (const auto& [department, location, type] : {std::tuple{"PH", "PH01", "P"}, std::tuple{"CS", "CS01", "C"},
                                                         std::tuple{"HY", "155", "P"}, std::tuple{"HQ", "156", "C"}}) {
            c.execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set LocationID = ?, StockCardRevenueID = ? where RevenueID = ?"),
                      {QString::fromLatin1(location), QString::fromLatin1(type) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH"),
                       QString::fromLatin1(department)});
            c.execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID, Description, InventoryType) values (?, ?, ?)"),
                      {QString::fromLatin1(location), QString::fromLatin1(department), QString::fromLatin1(type)});
        }
        // Medicines and supplies for 240009. Supplies: gloves 60 + syringe 18 = 78. Medicines:
        // Dexamethasone 145 + Ondansetron 470 = 615. The laboratory line counts as neither.
        seedCharge(c, {QStringLiteral("G011C"), QStringLiteral("240009"), QStringLiteral("H9"), QStringLiteral("PH"), QStringLiteral("PH1150"),
                       QStringLiteral("Dexamethasone 4mg amp"), 2, 145, QDateTime(QDate(2023, 5, 2), QTime(9, 0)), user});
        seedCharge(c, {QStringLiteral("G012C"), QStringLiteral("240009"), QStringLiteral("H9"), QStringLiteral("HY"), QStringLiteral("PH1021"),
                       QStringLiteral("Ondansetron 8mg/4ml amp"), 2, 470, QDateTime(QDate(2023, 5, 3), QTime(9, 0)), user});
        seedCharge(c, {QStringLiteral("G012C"), QStringLiteral("240009"), QStringLiteral("H9"), QStringLiteral("HQ"), QStringLiteral("CS0305"),
                       QStringLiteral("Syringe 10cc"), 1, 18, QDateTime(QDate(2023, 5, 3), QTime(9, 5)), user});
        seedCharge(c, {QStringLiteral("G013C"), QStringLiteral("240009"), QStringLiteral("H9"), QStringLiteral("LB"), QStringLiteral("LB0012"),
                       QStringLiteral("Platelet Count"), 1, 300, QDateTime(QDate(2023, 5, 3), QTime(10, 0)), user});
        // The pending request the nurse request list prints as "PENDING".
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbNurseRequestStatus (IdNum, RevenueID, ItemID, Description, RequestDate, Status)"
                                 " values ('240009', 'LB', '12', 'Platelet Count', '2023-06-19 08:00:00.000', 'PENDING')"));
        // Dated so that SANTOS, ELENA appears on the discharge list of station ONC.
        c.execute(QStringLiteral("insert into STATION..tbNurseDischargeList (StationID, IdNum, HospNum, PatientName, RoomID, AdmDate, DcrDate)"
                                 " values ('ONC', 'OC23-0001', 'H2', 'SANTOS, ELENA', '301', '2023-06-18 09:00:00.000', '2023-06-20 10:00:00.000')"));
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbNurseDietList (IdNum, PatientName, RoomID, Diet)"
                                 " values ('240001', 'DELA CRUZ, MARIA SANTOS', '301', 'Low salt')"));
        // A reading, a heart-station result and two laboratory results of the in-patient.
        c.execute(QStringLiteral("insert into RADIOLOGY..tbRadioResult (RevenueID, TransNo, HospNum, IdNum, ExamName, TransDate,"
                                 " ResultDate, DrLastName, DrFirstName, DrMiddleName, Interpretation) values ('XR', 'XR-1', 'H1', '240001',"
                                 " 'CHEST PA', '2023-06-17 10:00:00.000', '2023-06-18 14:00:00.000', 'MARASIGAN', 'LUIS', 'REYES',"
                                 " '{\\rtf1\\ansi No active lung lesion.\\par}')"));
        // The heart-station result that 2decho1, rptVenousLower, rptcerebro and rptECG print under
        // "HEART STATION".
        c.execute(QStringLiteral("insert into STATION..tbHeartResult (IdNum, RequestNo, ExamName, TransDate, ResultDate, Form, AttnDoctor,"
                                 " Cardiologist) values ('240001', 'HS-1', '2D ECHO WITH DOPPLER', '2023-06-17 11:00:00.000',"
                                 " '2023-06-18 09:00:00.000', 'A', 'D0107', 'D0112')"));
        // Two hemoglobin results, on 06/17 and 06/19, so the tabular and graph reports show one
        // row per date.
        c.execute(QStringLiteral("insert into LABORATORY..tbLabResult (RequestNum, IdNum, HospNum, ResultDate, LabExamID, LabExam,"
                                 " SectionName, Result, Unit, NormalValue) values"
                                 " ('L1', '240001', 'H1', '2023-06-17 07:00:00.000', 'HGB', 'Hemoglobin', 'HEMATOLOGY', '11.4', 'g/dL', '12-16'),"
                                 " ('L2', '240001', 'H1', '2023-06-19 07:00:00.000', 'HGB', 'Hemoglobin', 'HEMATOLOGY', '12.1', 'g/dL', '12-16')"));
        // The station census row for 06/20 that NurseCensusByStation prints for AQUINO, TERESITA.
        c.execute(QStringLiteral("insert into REPORTS..tbCensusByStation (CensusDate, StationID, IdNum, PatientName, RoomID, AdmDate)"
                                 " values ('2023-06-20 00:00:00.000', 'ONC', 'CS23-0001', 'AQUINO, TERESITA', '301', '2023-06-19 09:00:00.000')"));
    }

    // Opens a case's report through the routine its callers use, its subreports filled.
    reports::ReportPtr open(const Case& c)
    {
        // The case's file name is resolved against the program's report folder.
        const QString path = reportPath(*f->program, c.file);
        switch (c.routine) {
        case Routine::Open: OpenReport(*f->program, path, c.values); break;
        case Routine::Hemo: OpenReportHemo(*f->program, path, c.values); break;
        case Routine::Db: OpenReportDb(*f->program, path, QStringLiteral("BILLING"), c.values); break;
        case Routine::Billing: OpenBillingReport(*f->program, path, c.values); break;
        }
        // FillSubreport is given no report, so it must run after the routine has made this one
        // current.
        for (auto it = c.subreports.begin(); it != c.subreports.end(); ++it)
            FillSubreport(*f->program, it.key(), it.value());
        return CurrentReport(*f->program);
    }

    // Two thousand more lines over the period: three patients, three departments, every day,
    // long descriptions that wrap, and cancelled lines; laid in once, for the last test.
    void seedLongLedger()
    {
        // Every row of the last test calls this; only the first inserts.
        if (m_longLedger)
            return;
        m_longLedger = true;
        db::Connection& c = f->db();
        const QList<QPair<QString, QString>> patients{{QStringLiteral("240001"), QStringLiteral("H1")},
                                                      {QStringLiteral("OC23-0001"), QStringLiteral("H2")},
                                                      {QStringLiteral("CS23-0001"), QStringLiteral("H3")}};
        const QStringList departments{QStringLiteral("OC"), QStringLiteral("PH"), QStringLiteral("LB")};
        // The 2,100 inserts run in one transaction and are committed together.
        c.beginTrans();
        // Worked example for i = 5: patient CS23-0001/H3 (5 % 3 = 2); slip G2001C (every five
        // lines share a slip); department PH ((5 / 3) % 3 = 1); "Item 5"; June 6 at 12:05;
        // quantity 3; amount 50 + 5 × 1.25 = 56.25; user TEST01 (odd i); revoked at 13:05 (5 % 11
        // = 5).
        for (int i = 0; i < 2100; ++i) {
            const auto& [id, hosp] = patients[i % 3];
            QString description = QStringLiteral("Item %1").arg(i % 90);
            // One line in seven gets a long description, so some cells wrap over several lines.
            if (i % 7 == 3)
                description += QStringLiteral(" PACLITAXEL 300MG/50ML VIAL WITH PREMEDICATION, DIPHENHYDRAMINE AND RANITIDINE");
            const QDateTime when(QDate(2023, 6, 1 + i % 30), QTime(7 + i % 12, i % 60));
            Charge charge{QStringLiteral("G%1C").arg(2000 + i / 5), id, hosp, departments[(i / 3) % 3], QStringLiteral("IT%1").arg(i % 90),
                          description, double(1 + i % 3), 50 + (i % 400) * 1.25, when, i % 2 ? QStringLiteral("TEST01") : QStringLiteral("C0002")};
            if (i % 11 == 5) {
                charge.revoked = true;
                charge.revokedAt = when.addSecs(3600);
                charge.reason = QStringLiteral("Wrong patient");
            }
            seedCharge(c, charge);
        }
        c.commitTrans();
        // Reloaded so the audit table includes the new lines.
        c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_LoadAuditReport"), {QStringLiteral("TEST01"), S, E});
    }

    // A report's printed text as Report::renderText gives it, page by page.
    static QStringList pagesOf(const QString& text)
    {
        // Each page runs up to and including its "-- Page " line. Anything after the last marker,
        // including the empty piece left by the final newline, is dropped. For example "a\n-- Page
        // 1 of 2 --\nb\n-- Page 2 of 2 --\n" gives two pages.
        QStringList pages;
        QString page;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            page += line + QLatin1Char('\n');
            if (line.startsWith(QLatin1String("-- Page "))) {
                pages << page;
                page.clear();
            }
        }
        return pages;
    }
    // A PDF painted by `paint` on a writer set as Report::renderPdf sets its own, without the time
    // it was written.
    static QByteArray pdf(const QString& title, const std::function<int(QPdfWriter&)>& paint, int* pages)
    {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&sink);
            // The same title and creator on every run, so two files can differ only in what is
            // painted.
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Velmor"));
            *pages = paint(writer);
        }
        // The creation-date entry is cut out so that files written at different moments compare
        // byte for byte. Latin-1 maps each byte to one character and back, which leaves the rest
        // unchanged.
        static const QRegularExpression written(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(sink.data()).remove(written).toLatin1();
    }

private slots:
    // Runs once before every test. The clock is frozen before seeding, as in tst_ledger, and all
    // data is seeded after the report files are placed.
    void initTestCase()
    {
        f = std::make_unique<Fixture>();
        f->server().freezeAt(QDateTime(QDate(2023, 6, 20), QTime(16, 0)));
        QVERIFY(f->startAsNurse());
        placeReportFiles(*f);
        seed();
    }
    void cleanupTestCase() { f.reset(); }

    void everyReportFilePrintsItsRows_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        // Tags such as "3 VelmorAudit.rpt" keep repeated files apart, and the index is all a test
        // needs to rebuild its case.
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("%d %s", i, qPrintable(all[i].file)) << i;
    }
    void everyReportFilePrintsItsRows()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        reports::ReportPtr report = open(c);
        // A report may take more parameters than a case passes, never fewer.
        QCOMPARE(int(report->parameterFields().size()) >= c.values.size(), true);
        const QString text = report->renderText();
        for (const QString& expected : c.prints)
            QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("missing:\n%1\nin:\n%2").arg(expected, text)));
        for (const QString& absent : c.omits)
            QVERIFY2(!text.contains(absent), qPrintable(QStringLiteral("printed %1").arg(absent)));
        // The seeded data fits one page for every report. This holds only before the long ledger
        // is added, which is why that test is declared last.
        QVERIFY(text.endsWith(QStringLiteral("-- Page 1 of 1 --\n")));
    }

    // Every report's table headings fit their columns (a heading breaks only between words),
    // a date and time prints on one line of its column, and a count of one is said in the singular.
    void everyReportFitsItsHeadingsAndDates_data() { everyReportFilePrintsItsRows_data(); }
    // The document is laid out against a PDF writer with the report's page layout, so its line
    // breaks are those of the printed page. Text cells in a table are then checked block by block.
    void everyReportFitsItsHeadingsAndDates()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        reports::ReportPtr report = open(c);
        // "1 lines" as a whole phrase. A count such as "11 lines" does not match, because of the
        // word boundary.
        QVERIFY(!report->renderText().contains(QRegularExpression(QStringLiteral("\\b1 lines\\b"))));
        auto doc = report->document();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter measure(&sink);
        reports::readPrinted(*doc, &measure, report->pageLayout());
        static const QRegularExpression dateTime(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M$"));
        QStringList faults;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            // The cursor's current frame is the table when the block lies in a cell. Blocks
            // outside tables are skipped.
            auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentFrame());
            if (!table)
                continue;
            const QTextTableCell cell = table->cellAt(block.position());
            const QTextLayout* layout = block.layout();
            // Only header rows are checked for breaks. Every line except the last must end on
            // whitespace, so a heading that wraps does so between words.
            if (cell.row() < table->format().headerRowCount()) {
                for (int l = 0; l + 1 < layout->lineCount(); ++l) {
                    const QTextLine line = layout->lineAt(l);
                    if (!block.text().at(line.textStart() + line.textLength() - 1).isSpace())
                        faults << QStringLiteral("heading \"%1\" breaks inside a word").arg(block.text());
                }
            }
            // A date and time such as "06/17/2023 09:40 AM" that fills the whole cell must take
            // one line, in any row.
            if (dateTime.match(block.text()).hasMatch() && layout->lineCount() > 1)
                faults << QStringLiteral("\"%1\" takes %2 lines").arg(block.text()).arg(layout->lineCount());
        }
        // The same heading repeats on every page and in every table, so each fault is reported
        // once.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // Every figure of a report reaches the workbook as a number of its own cell: no text cell
    // holds a count with what it counts ("5 lines", "(1 line)") or a total's figure ("Total: 3").
    void noExportedCellHoldsAFigureAsText_data() { everyReportFilePrintsItsRows_data(); }
    void noExportedCellHoldsAFigureAsText()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        reports::ReportPtr report = open(c);
        QString problem;
        // Writes the workbook into the program's folder. An empty result means the export failed,
        // and problem holds the reason.
        const auto entries = exportedWorkbook(*report, QDir(f->programFolder()).filePath(QStringLiteral("figures.xlsx")), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        static const QList<QRegularExpression> figures{
            QRegularExpression(QStringLiteral("\\b\\d[\\d,]* lines?\\b"), QRegularExpression::CaseInsensitiveOption),   // "Grand total (49 lines)"
            QRegularExpression(QStringLiteral("\\blines?\\b\\W+\\d"), QRegularExpression::CaseInsensitiveOption),        // "Lines: 45"
            QRegularExpression(QStringLiteral("\\btotal\\b[^:]*:\\s*-?\\d"), QRegularExpression::CaseInsensitiveOption), // "Total in-patients: 12"
            QRegularExpression(QStringLiteral("\\b[Tt]otal\\b.*\\d[\\d,]* [a-z]+")),                                    // "Total amount, 3 patients served"
            QRegularExpression(QStringLiteral("\\d,\\d{3}\\b|\\b\\d+\\.\\d\\d\\b")),                                  // "Hospital bill: 14,450.00"
        };
        QStringList faults;
        // Number cells pass whatever their value. Only text cells are searched for figures.
        for (const SheetCell& cell : readWorkbookSheet(entries)) {
            if (cell.kind != SheetCell::Text)
                continue;
            for (const QRegularExpression& figure : figures)
                if (cell.value.contains(figure))
                    faults << QStringLiteral("row %1, column %2: \"%3\"").arg(cell.row + 1).arg(cell.column + 1).arg(cell.value);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The census's row numbers reach the workbook as numbers.
    void censusRowNumbersAreNumberCells()
    {
        OpenReport(*f->program, reportPath(*f->program, QStringLiteral("CensusReport.rpt")), {S, E, H, A});
        QString problem;
        const auto entries = exportedWorkbook(*CurrentReport(*f->program),
                                              QDir(f->programFolder()).filePath(QStringLiteral("census.xlsx")), &problem);
        QVERIFY2(!entries.isEmpty(), qPrintable(problem));
        const QList<SheetCell> cells = readWorkbookSheet(entries);
        // The "#" heading marks the row-number column. The last cell with that text is the one
        // kept.
        int column = -1;
        for (const SheetCell& cell : cells)
            if (cell.value == QLatin1String("#"))
                column = cell.column;
        QVERIFY(column >= 0);
        static const QRegularExpression place(QStringLiteral("^\\d+$"));
        int rowNumbers = 0;
        for (const SheetCell& cell : cells) {
            // Only whole numbers in that column are row numbers. Blank cells and other text in it
            // are skipped.
            if (cell.column != column || !place.match(cell.value).hasMatch())
                continue;
            QVERIFY2(cell.kind == SheetCell::Number, qPrintable(QStringLiteral("row %1: \"%2\"").arg(cell.row + 1).arg(cell.value)));
            ++rowNumbers;
        }
        QCOMPARE(rowNumbers, 3);   // the first row of each of the three patient groups
    }

    // The data sheet prints the patient's civil status in words, whatever code it is kept as.
    void dataSheetPrintsTheCivilStatusInWords_data()
    {
        // Codes 0–5 and the letter "M" are stored in the patient row; each must print as a word.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("printed");
        QTest::newRow("child") << "0" << "Child";
        QTest::newRow("single") << "1" << "Single";
        QTest::newRow("married") << "2" << "Married";
        QTest::newRow("widowed") << "3" << "Widowed";
        QTest::newRow("separated") << "4" << "Separated";
        QTest::newRow("divorced") << "5" << "Divorced";
        QTest::newRow("older letter") << "M" << "Married";
    }
    void dataSheetPrintsTheCivilStatusInWords()
    {
        QFETCH(QString, code);
        QFETCH(QString, printed);
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set CivilStatus = ? where HospNum = 'H1'"), {code});
        // Opened through the same routine as the DataSheet case.
        OpenReportHemo(*f->program, reportPath(*f->program, QStringLiteral("DataSheet.rpt")), {QStringLiteral("240001"), H, A});
        const QString text = CurrentReport(*f->program)->renderText();
        // Restored before the check, so a failed QVERIFY2, which returns at once, cannot leave H1
        // with another code for the tests that follow.
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbMaster set CivilStatus = 'M' where HospNum = 'H1'"));
        QVERIFY2(text.contains(QStringLiteral("Civil status: | %1 | Admitted:").arg(printed)), qPrintable(text));
    }

    // The audit, the monthly report and the census of one period and patient group agree on
    // what was charged: the department's slips, cancelled lines left out of every total.
    void periodTotalsAgree_data()
    {
        // The group code goes to the audit and the monthly report. The census label picks that
        // group's total line; it is empty for all patients, which selects the census's grand total
        // instead.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("monthlyFile");
        QTest::addColumn<QString>("censusGroup");
        QTest::newRow("all patients") << QStringLiteral("A") << QStringLiteral("Monthly_Report.rpt") << QString();
        QTest::newRow("in-patients") << QStringLiteral("I") << QStringLiteral("Monthly_Report_INPATIENT.rpt") << QStringLiteral("In-patients");
        QTest::newRow("out-patients") << QStringLiteral("O") << QStringLiteral("Monthly_Report_OUTPATIENT.rpt") << QStringLiteral("Out-patients");
        QTest::newRow("cash patients") << QStringLiteral("C") << QStringLiteral("Monthly_Report_CashPATIENT.rpt") << QStringLiteral("Cash patients");
    }
    void periodTotalsAgree()
    {
        QFETCH(QString, group);
        QFETCH(QString, monthlyFile);
        QFETCH(QString, censusGroup);
        auto printed = [this](const QString& file, const QVariantList& values) {
            OpenReport(*f->program, reportPath(*f->program, file), values);
            return CurrentReport(*f->program)->renderText();
        };
        // Returns the first captured group, or "(none)" when the pattern finds no line, so the
        // compare message shows which report lacked its total.
        auto amount = [](const QString& text, const QString& pattern) {
            const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
            return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
        };
        // Expected results: all 22,150, in-patients 18,300, out-patients 3,500, cash 350. The
        // cancelled 450 is left out of each.
        const QString audit = printed(QStringLiteral("VelmorAudit.rpt"), {S, E, group, QStringLiteral("TEST01"), QStringLiteral("AUDIT"), H, A});
        const QString monthly = printed(monthlyFile, {H, A, QStringLiteral("Velmor Monthly Report"), S, E, QStringLiteral("C"), group});
        const QString census = printed(QStringLiteral("CensusReport.rpt"), {S, E, H, A});
        // For example "Total amount | (5 lines) |  | 22,150.00" captures "22,150.00".
        const QString auditTotal = amount(audit, QStringLiteral("Total amount \\| \\(\\d+ lines?\\) \\|  \\| ([0-9,.]+)"));
        QCOMPARE(amount(monthly, QStringLiteral("Grand total \\| \\(\\d+ lines?\\) \\| \\d+ \\| ([0-9,.]+)")), auditTotal);
        QCOMPARE(amount(census, censusGroup.isEmpty() ? QStringLiteral("Total amount \\| \\(\\d+ patients? served\\) \\|  \\| ([0-9,.]+)")
                                                      : QStringLiteral("Total, %1 \\| ([0-9,.]+)").arg(censusGroup)),
                 auditTotal);
        // The audit lists the cancelled line of the out-patient and keeps it out of its total.
        if (group == QLatin1String("A") || group == QLatin1String("O"))
            QVERIFY(audit.contains(QStringLiteral("IV Insertion | 1 | 450.00 | C0002 | CANCELLED")));
    }

    // An end date of 12/31/9999, the last day a date-time holds, prints what the period's end
    // prints when no line lies after it: every report that takes a period, the same rows and totals.
    void aFarEndDatePrintsThePeriodsRows_data()
    {
        // Only cases with E among their values, meaning the reports that take a period end.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].values.contains(E))
                QTest::addRow("%d %s", i, qPrintable(all[i].file)) << i;
    }
    void aFarEndDatePrintsThePeriodsRows()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        const QString far = QStringLiteral("12/31/9999");
        Case farCase = c;
        // The first value equal to E is the one replaced.
        farCase.values[farCase.values.indexOf(E)] = far;
        const QString expected = open(c)->renderText();
        const QString printed = open(farCase)->renderText();
        // The far date is swapped back to E before comparing, so the printed period heading is the
        // only text allowed to differ.
        QCOMPARE(QString(printed).replace(far, E), expected);
    }

    // The staged slip is opened by name through its own Application, not through OpenReport. Its
    // tables are logged on to REPORTS and its parameters are set by name.
    void theStagedSlipPrintsOnceByName()
    {
        db::Connection& c = f->db();
        // A line is staged with its quantity and amount given as text. It prints with the amount
        // as money: "3500.00" becomes "3,500.00".
        c.callProcedure(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                        {QStringLiteral("OCOC001"), QStringLiteral("Chemotherapy Administration"), QStringLiteral("1"), QString(),
                         QStringLiteral("3500.00"), QStringLiteral("TEST01")});
        reports::Application application(reportEnvironment(*f->program));
        reports::ReportPtr report = application.OpenReport(reportPath(*f->program, QStringLiteral("ChargeSlip.rpt")));
        // Each table of the report is logged on to REPORTS before printing.
        for (reports::DatabaseTable* t : report->tables())
            SetTableLogon(*f->program, *t, QStringLiteral("REPORTS"));
        const QList<QPair<QString, QString>> named{{"TITLE", "VELMOR CC NO. G100C"}, {"PATIENT", "DELA CRUZ, MARIA SANTOS"},
                                                   {"COMPANY", "Philippine Health Insurance"}, {"ADMNO", "240001"},
                                                   {"ISSUER", "NURSE, TESTING"}, {"REMARKS", "/"}, {"USERID", "TEST01"},
                                                   {"CHARGEDATE", "06/17/2023"}};
        for (const auto& [name, value] : named)
            report->parameterField(name)->SetCurrentValue(value);
        const QString text = report->renderText();
        QVERIFY2(text.contains(QStringLiteral("VELMOR CC NO. G100C")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Patient: | DELA CRUZ, MARIA SANTOS | Adm./Reg. No.: | 240001")));
        QVERIFY(text.contains(QStringLiteral("Issued by: | NURSE, TESTING | Remarks: | /")));
        // Each line as staged, its amount as money; the total adds up the lines printed.
        QVERIFY2(text.contains(QStringLiteral("OCOC001 | Chemotherapy Administration | 1 | 3,500.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL | 3,500.00")), qPrintable(text));
        // The staging is a print queue: printed lines do not come back on the next slip.
        QVERIFY(!report->renderText().contains(QStringLiteral("OCOC001")));
    }

    void theDemoDepartmentPrintsSomethingReal()
    {
        // A separate fixture with its own data, alongside f. Its period comes from the machine's
        // current date: the 40 days up to today.
        Fixture demo(true);
        QVERIFY(demo.startAsNurse());
        placeReportFiles(demo);
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        const QString monthAgo = QDate::currentDate().addDays(-40).toString(QStringLiteral("MM/dd/yyyy"));
        OpenReport(*demo.program, reportPath(*demo.program, QStringLiteral("Monthly_Report.rpt")),
                   {H, A, QStringLiteral("Velmor Monthly Report"), monthAgo, today, QStringLiteral("C"), QStringLiteral("ALL PATIENT")});
        QString text = CurrentReport(*demo.program)->renderText();
        QVERIFY2(text.contains(QStringLiteral("Subtotal, PH - PHARMACY")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("DELA CRUZ, MARIA SANTOS")));
        OpenReport(*demo.program, reportPath(*demo.program, QStringLiteral("AdjustmentReport.rpt")),
                   {monthAgo, today, H, A, QStringLiteral("VELMOR TRANSACTION REPORT"), QStringLiteral("C")});
        QVERIFY(CurrentReport(*demo.program)->renderText().contains(QStringLiteral("Wrong item charged")));
        OpenReport(*demo.program, reportPath(*demo.program, QStringLiteral("CensusStation.rpt")), {H, A});
        const QString census = CurrentReport(*demo.program)->renderText();
        // Any positive patient count passes: "1 patient", or "2"–"9" or any count of two or more
        // digits followed by "patients".
        QVERIFY2(census.contains(QRegularExpression(QStringLiteral("Station ONC \\((1 patient|[2-9] patients|[1-9][0-9]+ patients)\\)"))), qPrintable(census.left(400)));
        OpenBillingReport(*demo.program, reportPath(*demo.program, QStringLiteral("ConfinementBalances.rpt")), {QStringLiteral("001213")});
        QVERIFY(CurrentReport(*demo.program)->renderText().contains(QStringLiteral("240104 | In-patient")));
    }

    // Every report that prints a quantity prints what was charged: a quarter, a half and a whole
    // (the numeric(12,2) a line keeps) as stored, never rounded to a whole number; totals of
    // quantities add up what was charged.
    void everyQuantityPrintsAsCharged_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("printed");
        const QList<Case> all = cases();
        // The report files are read from the source tree's Reports folder named by
        // VELMOR_SOURCE_DIR, not from the program's copies.
        const QDir folder(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        QSet<QString> files;
        for (int i = 0; i < all.size(); ++i) {
            QFile file(folder.filePath(all[i].file));
            // One set of rows per file, taken from its first case. A file qualifies when its bytes
            // contain "column Quantity ".
            if (files.contains(all[i].file) || !file.open(QIODevice::ReadOnly) || !file.readAll().contains("column Quantity "))
                continue;
            files << all[i].file;
            // Each quantity with the text it must print: 0.25 as "0.25", 2.5 as "2.50", 3.0 as
            // "3".
            for (const auto& [quantity, printed] : {std::pair{0.25, "0.25"}, std::pair{2.5, "2.50"}, std::pair{3.0, "3"}})
                QTest::addRow("%d %s, %s", i, qPrintable(all[i].file), printed) << i << quantity << QString::fromLatin1(printed);
        }
        // At least 20 files must qualify. An unreadable folder therefore fails here instead of
        // running no rows.
        QVERIFY(files.size() >= 20);
    }
    void everyQuantityPrintsAsCharged()
    {
        QFETCH(int, index);
        QFETCH(double, quantity);
        QFETCH(QString, printed);
        Case c = cases()[index];
        // Every line charged in that quantity, for this print only: the transaction rolls back. The
        // test's own statements, on the program's connection so that the print reads them.
        const db::sqllog::Origin seeding(db::sqllog::Test);
        db::Connection& on = program::connection(*f->program);
        db::Transaction charged(on);
        // With no where clause, every line of all five tables gets the quantity, so whichever
        // table a report reads holds it.
        for (const char* table : {"BILLING..tbBillCharges", "BILLING..tbCashAssessment", "HEMODIALYSIS..tbDorvanCharging",
                                  "STATION..tbDorvanAuditReport", "CLINICAL_AREA..tbVelmorlogbook"})
            on.execute(QStringLiteral("update %1 set Quantity = ?").arg(QString::fromLatin1(table)), {quantity});
        if (c.file == QLatin1String("PHCSRequestForm.rpt")) {
            // The request form prints a request saved for it.
            on.execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, ItemID, RevenueID, Description,"
                                      " Quantity, Amount, RequestDate, RequestBy) values ('H1', '240001', 'CS0101', 'CS',"
                                      " 'Surgical gloves', ?, 60, '2023-06-19 08:00:00.000', 'TEST01')"),
                       {quantity});
            // The new request's LogID becomes the form's second parameter, the request number it
            // prints.
            c.values[1] = on.openRecordset(QStringLiteral("select max(LogID) as n from CLINICAL_AREA..tbVelmorlogbook"))
                              .text(QStringLiteral("n"));
        }
        const QString text = open(c)->renderText();
        CurrentReport(*f->program).reset();
        // The separators on both sides make the match a whole cell, so "3" cannot be found inside
        // "3,500.00".
        QVERIFY2(text.contains(QStringLiteral(" | ") + printed + QStringLiteral(" | ")), qPrintable(text));
    }

    // A quantity prints whole, on one line of its column, however large a line keeps it: the
    // numeric(12,2) of every table a report reads (the charge ledger, the cash assessments, the
    // hemodialysis charging, the request log book), which the quantity reader takes up to
    // 9999999999.99 (thirteen characters as stored). A charge slip also lists the stock returned
    // under it (the stock card's return of an issue, below zero: fourteen characters), and the
    // slip printed by name the lines staged for it, a cancelled one below zero. In the monthly
    // reports the department's subtotal and the grand total of the quantities print whole in the
    // same column, up to the largest total printed to the cent (fifteen digits, sixteen
    // characters: here some 300 lines of the largest quantity, which print like 3079999999996.92).
    void everyQuantityFitsItsColumn_data()
    {
        // totals is true only for the monthly reports, returned only for the two slips, and staged
        // only for the extra Chargeslip row.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("totals");     // the report totals its quantities
        QTest::addColumn<bool>("returned");   // a slip: it lists a return to stock of the largest quantity
        QTest::addColumn<bool>("staged");     // the slip printed by name from lines staged for it
        const QList<Case> all = cases();
        // The reports whose tables give their quantity column a width. (A table that gives its
        // columns none, as the nurse request form's, the datasheet's statement of account's and its
        // lists of medicines and supplies posted do, sizes each column to what it prints.)
        const QStringList others{QStringLiteral("DataSheet.rpt"), QStringLiteral("PHCSRequestForm.rpt"),
                                 QStringLiteral("UnpaidAssessmentReport.rpt"),
                                 QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"),
                                 QStringLiteral("SOACompleteDetailed.rpt")};
        const QStringList slips{QStringLiteral("Chargeslip.RPT"), QStringLiteral("HemoChargeSlip_New.RPT")};
        QSet<QString> files;
        for (int i = 0; i < all.size(); ++i) {
            const QString& file = all[i].file;
            const bool monthly = file.startsWith(QLatin1String("Monthly_Report"));
            // One row per file: the monthly reports, every file with "Audit" in its name, the
            // adjustment, daily transaction and chemo-ledger reports, the five others and the two
            // slips.
            if (files.contains(file)
                || !(monthly || file.contains(QLatin1String("Audit")) || file == QLatin1String("AdjustmentReport.rpt")
                     || file == QLatin1String("DailyTransactionReport.rpt") || file == QLatin1String("PatientChemoLedger.rpt")
                     || others.contains(file) || slips.contains(file)))
                continue;
            files << file;
            QTest::addRow("%d %s", i, qPrintable(file)) << i << monthly << slips.contains(file) << false;
            if (file == QLatin1String("Chargeslip.RPT"))
                QTest::addRow("%d %s, lines staged for it", i, qPrintable(file)) << i << false << false << true;
        }
        // 4 monthly + 3 audit + adjustment + daily transaction + chemo ledger + 5 others + 2 slips
        // = 17.
        QCOMPARE(files.size(), 17);
    }
    void everyQuantityFitsItsColumn()
    {
        QFETCH(int, index);
        QFETCH(bool, totals);
        QFETCH(bool, returned);
        QFETCH(bool, staged);
        Case c = cases()[index];
        // 9999999999.99 is thirteen characters. Its negative, used for returns and cancelled
        // staged lines, is fourteen.
        const QString largest = QStringLiteral("9999999999.99");
        const QString returnedLargest = QLatin1Char('-') + largest;
        const db::sqllog::Origin seeding(db::sqllog::Test);
        db::Connection& on = program::connection(*f->program);
        db::Transaction charged(on);
        for (const char* table : {"BILLING..tbBillCharges", "STATION..tbDorvanAuditReport", "BILLING..tbCashAssessment",
                                  "HEMODIALYSIS..tbDorvanCharging", "CLINICAL_AREA..tbVelmorlogbook"})
            on.execute(QStringLiteral("update %1 set Quantity = ?").arg(QString::fromLatin1(table)), {largest.toDouble()});
        // 101 lines is the smallest count that reaches sixteen characters: 100 × 9999999999.99 =
        // 999999999999.00 (fifteen), while 101 gives 1009999999998.99. With all groups, the grand
        // total is 5 seeded lines + 303 = 308, or 3079999999996.92.
        if (totals) {
            // A hundred and one more lines of each patient under one department: its subtotal and
            // the grand total run to sixteen characters in every patient group.
            const QList<std::tuple<QString, QString>> patients{{QStringLiteral("240001"), QStringLiteral("H1")},
                                                               {QStringLiteral("OC23-0001"), QStringLiteral("H2")},
                                                               {QStringLiteral("CS23-0001"), QStringLiteral("H3")}};
            for (const auto& [id, hosp] : patients)
                for (int i = 0; i < 101; ++i)
                    on.execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID,"
                                              " Description, Quantity, Amount, UserID) values ('G300C', '2023-06-20 08:00:00.000', ?, ?, 'PH',"
                                              " 'PH2210', 'Paclitaxel 300mg/50ml vial', ?, 9800, 'TEST01')"),
                               {hosp, id, largest.toDouble()});
        }
        // An issue and its return on the stock card, under slip G100C at ±18. The slip must print
        // both quantities.
        if (returned)
            // Supplies issued under the slip from the stock card alone (as the receivables window
            // issues them), and returned: the return is the issue below zero.
            for (const QString& quantity : {largest, returnedLargest})
                on.execute(QStringLiteral("insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                          " Amount, UserID, LocationID, RevenueID, StockRevenueID) values ('H1', '240001', 'CS0305',"
                                          " '2023-06-17 10:00:00.000', 'G100C', ?, ?, 'TEST01', 'CS01', 'CS', 'CS')"),
                           {quantity.toDouble(), quantity.startsWith(QLatin1Char('-')) ? -18 : 18});
        if (c.file == QLatin1String("PHCSRequestForm.rpt")) {
            // The request form prints a request saved for it.
            on.execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, ItemID, RevenueID, Description,"
                                      " Quantity, Amount, RequestDate, RequestBy) values ('H1', '240001', 'CS0101', 'CS',"
                                      " 'Surgical gloves', ?, 60, '2023-06-19 08:00:00.000', 'TEST01')"),
                       {largest.toDouble()});
            c.values[1] = on.openRecordset(QStringLiteral("select max(LogID) as n from CLINICAL_AREA..tbVelmorlogbook"))
                              .text(QStringLiteral("n"));
        }
        reports::ReportPtr report;
        // The largest quantity and its negative are staged, so the slip printed by name shows
        // both.
        if (staged) {
            // The older slip printers stage the slip's lines as the list shows them (a cancelled
            // line below zero) and fill the slip's parameters by name.
            for (const QString& quantity : {largest, returnedLargest})
                on.callProcedure(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                                 {QStringLiteral("PHPH2210"), QStringLiteral("Paclitaxel 300mg/50ml vial"), quantity.toDouble(), QString(),
                                  quantity.startsWith(QLatin1Char('-')) ? -9800 : 9800, QStringLiteral("TEST01")});
            reports::Application application(reportEnvironment(*f->program));
            report = application.OpenReport(reportPath(*f->program, c.file));
            for (reports::DatabaseTable* t : report->tables())
                SetTableLogon(*f->program, *t, QStringLiteral("REPORTS"));
            for (const auto& [name, value] : QList<QPair<QString, QString>>{{"TITLE", "VELMOR CC NO. G100C"}, {"PATIENT", "DELA CRUZ, MARIA SANTOS"},
                                                                            {"ADMNO", "240001"}, {"USERID", "TEST01"}})
                report->parameterField(name)->SetCurrentValue(value);
        } else {
            report = open(c);
        }
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter measure(&sink);
        // Laid out against the PDF writer, as for printing. readPrinted then lays the pages out so
        // that each block's layout and bounding rect match print.
        const auto laidOut = report->laidOut(&measure);
        QTextDocument& doc = laidOut->document();
        reports::readPrinted(*laidOut, &measure, report->pageLayout());
        // The report is released before the transaction object goes out of scope.
        CurrentReport(*f->program).reset();
        // Ten or more digits and no thousands separator, so only the raw quantity and the quantity
        // totals match. Amounts such as "9,800.00" do not.
        static const QRegularExpression quantity(QStringLiteral("^-?\\d{10,}\\.\\d\\d$"));
        QStringList faults;
        QSet<QString> printed;
        int widestTotal = 0;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (!quantity.match(text).hasMatch() || !qobject_cast<QTextTable*>(QTextCursor(block).currentFrame()))
                continue;
            printed << text;
            // Anything other than the raw value or its negative is a total. Its length is compared
            // with sixteen below.
            if (text != largest && text != returnedLargest)
                widestTotal = std::max(widestTotal, int(text.size()));
            const QTextLayout* layout = block.layout();
            // The width of the block within its cell is the room the quantity has.
            const qreal room = doc.documentLayout()->blockBoundingRect(block).width();
            if (layout->lineCount() != 1)
                faults << QStringLiteral("\"%1\" takes %2 lines").arg(text).arg(layout->lineCount());
            else if (layout->lineAt(0).naturalTextWidth() > room)
                faults << QStringLiteral("\"%1\" is wider than its column").arg(text);
        }
        // Every table keeps to the page's width.
        const qreal body = doc.pageSize().width();
        // The root frame's children are the top-level tables. The half point allows for rounding
        // in the layout.
        for (QTextFrame* frame : doc.rootFrame()->childFrames())
            if (doc.documentLayout()->frameBoundingRect(frame).width() > body + 0.5)
                faults << QStringLiteral("a table is wider than the page");
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(printed.contains(largest));
        if (returned || staged)
            QVERIFY2(printed.contains(returnedLargest), qPrintable(QStringList(printed.begin(), printed.end()).join(QLatin1Char(' '))));
        // For example 3079999999996.92, the grand total over all groups, is sixteen characters.
        if (totals)
            QCOMPARE(widestTotal, 16);
    }

    void everyFileInTheFolderIsCovered()
    {
        QStringList covered;
        for (const Case& c : cases())
            covered << c.file;
        const QDir folder(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        // Both spellings of the extension are listed so that files of either case are found. A
        // file counts as covered only when its name appears exactly in a case.
        for (const QString& file : folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files))
            QVERIFY2(covered.contains(file), qPrintable(file));
    }

    // Every report prints over a long ledger as its text laid out whole in one document reads,
    // on one processor and on several: the same lines on the same pages; and it prints the same
    // file (so the same pixels, page for page) on several processors as on one, where the
    // program lays a text out whole. (It runs last: it adds lines the tests above do not expect.)
    void everyReportPrintsAsLaidOutWholeOverALongLedger_data() { everyReportFilePrintsItsRows_data(); }
    // The whole-document layout is the reference. The printed text must match it page for page
    // with one processor and with eight, and the PDF made with eight must equal the one made with
    // one, byte for byte.
    void everyReportPrintsAsLaidOutWholeOverALongLedger()
    {
        QFETCH(int, index);
        // Only the first row inserts the 2,100 lines. Every row after it prints over the same
        // data.
        seedLongLedger();
        const Case c = cases()[index];
        reports::ReportPtr report = open(c);
        QStringList wholePages;
        {
            // The report is laid out as one document and split into pages with the same pagesOf
            // used for the printed text.
            auto whole = report->document();
            QBuffer sink;
            sink.open(QIODevice::WriteOnly);
            QPdfWriter measure(&sink);
            wholePages = pagesOf(reports::printedText(reports::readPrinted(*whole, &measure, report->pageLayout())));
        }
        QByteArray onOne;
        for (int processors : {1, 8}) {
            // Processors is held for one pass of the loop, so renderText and renderTo run with
            // that processor count.
            const Processors machine(processors);
            const QStringList printedPages = pagesOf(report->renderText());
            // Pages are compared first, up to the shorter count, so a difference reports the page
            // where it appears. The page counts are compared after that.
            for (int p = 0; p < std::min(printedPages.size(), wholePages.size()); ++p)
                QVERIFY2(printedPages[p] == wholePages[p], qPrintable(QStringLiteral("on %1 processors, page %2 prints\n%3\nand laid out whole\n%4")
                                                                          .arg(processors).arg(p + 1).arg(printedPages[p], wholePages[p])));
            QCOMPARE(printedPages.size(), wholePages.size());
            int count = 0;
            // renderTo returns the number of pages it painted, which must equal the page count
            // laid out whole.
            const QByteArray printed = pdf(report->title(), [&](QPdfWriter& writer) { return report->renderTo(&writer); }, &count);
            QCOMPARE(count, int(wholePages.size()));
            // The one-processor file is kept from the first pass. The eight-processor pass must
            // reproduce it exactly.
            if (onOne.isEmpty())
                onOne = printed;
            QVERIFY2(printed == onOne, qPrintable(QStringLiteral("on %1 processors the printed file differs from one processor's").arg(processors)));
        }
    }
};

// Runs the private slots in declaration order, which keeps the long-ledger test last.
QTEST_MAIN(TestReportFiles)
#include "tst_reportfiles.moc"
