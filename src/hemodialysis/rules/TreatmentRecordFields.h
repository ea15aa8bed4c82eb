#pragma once
#include <QStringList>

// The fields of a hemodialysis treatment record, in their fixed order: the order of the save's
// arguments and of the columns the load reads. Everything about the record's fields is generated
// from this one list:  HEMO_TREATMENT_RECORD_FIELDS(X) expands X(name) for each field in order.
//
// Like-named fields are separate: BFR (20) and Bfr1-Bfr4 (35-38); Time1-Time4 (31-34) and
// TIMETIME1-TIMETIME10 (51-60). The odd spellings (HeartRhyth..., PDEvalDcrOThers) are the columns'.
#define HEMO_TREATMENT_RECORD_FIELDS(X) \
    /* 1-30: Treatment and prescription */ \
    X(HospNum) X(IdNum) X(RequestNum) X(DialysisNumber) X(MachineNumber) X(PatientType) \
    X(ResultDate) X(UserId) X(HdStartTime) X(HdEndTime) X(DryWeight) X(WtPreHD) \
    X(WtPostHD) X(PostHDRemarks) X(HdNursePatient1) X(HdNursePatient2) X(HdNurseMachine1) X(HdNurseMachine2) \
    X(UFV) X(BFR) X(DFR) X(Duration) X(Bath) X(Heparin) \
    X(TxParameters) X(DialyzerType) X(DialyzerUse) X(BloodLineUse) X(PhysiciansOrders) X(SignificantData) \
    /* 31-100: Intradialytic readings: four machine readings, then ten vital-sign readings, family by family */ \
    X(Time1) X(Time2) X(Time3) X(Time4) X(Bfr1) X(Bfr2) \
    X(Bfr3) X(Bfr4) X(AP1) X(AP2) X(AP3) X(AP4) \
    X(VP1) X(VP2) X(VP3) X(VP4) X(TMP1) X(TMP2) \
    X(TMP3) X(TMP4) X(TIMETIME1) X(TIMETIME2) X(TIMETIME3) X(TIMETIME4) \
    X(TIMETIME5) X(TIMETIME6) X(TIMETIME7) X(TIMETIME8) X(TIMETIME9) X(TIMETIME10) \
    X(BP1) X(BP2) X(BP3) X(BP4) X(BP5) X(BP6) \
    X(BP7) X(BP8) X(BP9) X(BP10) X(CR1) X(CR2) \
    X(CR3) X(CR4) X(CR5) X(CR6) X(CR7) X(CR8) \
    X(CR9) X(CR10) X(RR1) X(RR2) X(RR3) X(RR4) \
    X(RR5) X(RR6) X(RR7) X(RR8) X(RR9) X(RR10) \
    X(TEMP1) X(TEMP2) X(TEMP3) X(TEMP4) X(TEMP5) X(TEMP6) \
    X(TEMP7) X(TEMP8) X(TEMP9) X(TEMP10) \
    /* 101-155: Pre-dialysis assessment */ \
    X(Arrived) X(ArrAmbulatory) X(ArrWheelChair) X(ArrOther) X(ArrText) X(GaitSteady) \
    X(GaitAssisted) X(GaitOther) X(GaitText) X(LOCAlert) X(LOCConfused) X(LOCDrowsy) \
    X(LOCStupor) X(LOCOthers) X(LOCText) X(NVENone) X(NVEProminent) X(NVEOthers) \
    X(NVEText) X(BreathingNormal) X(BreathingDyspneic) X(BreathingOthers) X(BreathingText) X(LungsClear) \
    X(LungsRales) X(LungsRalesText) X(LungsOthers) X(LungsText) X(HeartRhythRegular) X(HeartRhythIrregular) \
    X(HeartRhythOthers) X(HeartRhythText) X(EdemaNone) X(EdemaFaceEyes) X(EdemaAscites) X(EdemaUpperExt) \
    X(EdemaLowerExt) X(EdemaText) X(EmotionalAppropriate) X(EmotionalIndifferent) X(EmotionalOthers) X(EmotionalText) \
    X(SleepGood) X(SleepFair) X(SleepPoor) X(AppetiteGood) X(AppetiteFair) X(AppetitePoor) \
    X(AccessCondGood) X(AccessCondOthers) X(AccessCondText) X(ComplaintsNone) X(ComplaintsOthers) X(ComplaintsText) \
    X(PreDialysisNurse) \
    /* 156-186: Machine checks, dialysate and intradialytic events */ \
    X(SCCond) X(SCTemp) X(SCIntrlk) X(SCByPass) X(SCBleak) X(SCAirDTK) \
    X(DialysateNa) X(DialysateBIC) X(DialysateK) X(DialysateCa) X(DialysateDex) X(DialysateT) \
    X(DialysateCond) X(Prime) X(Resid) X(ID1) X(ID2) X(TreatmentUneventful) \
    X(TreatmentEventful) X(IntraDialyticTime1) X(IntraDialyticTime2) X(IntraDialyticTime3) X(IntraDialyticTime4) X(IntraDialyticTime5) \
    X(IntraDialyticTime6) X(IntraDialyticEvent1) X(IntraDialyticEvent2) X(IntraDialyticEvent3) X(IntraDialyticEvent4) X(IntraDialyticEvent5) \
    X(IntraDialyticEvent6) \
    /* 187-203: Post-dialysis evaluation */ \
    X(PDEvalAccessCare) X(PDEvalAccessText) X(PDEvalEPO) X(PDEvalEPOText) X(PDEvalPxCondFair) X(PDEvalPxCondOthers) \
    X(PDEvalPxCondText) X(PDEvalBreathNormal) X(PDEvalBreathDysp) X(PDEvalBreathOthers) X(PDEvalBreathText) X(PDEvalDischarge) \
    X(PDEvalDcrAmbulatory) X(PDEvalDcrWheel) X(PDEvalDcrOThers) X(PDEvalDcrText) X(PDEvalNurse)

namespace hemodialysis {

// The 203 names in order: the columns of HEMODIALYSIS..tbHemodialysisResultEntry that hold a
// record, and the parameters of its save procedure.
const QStringList& treatmentRecordFieldNames();

} // namespace hemodialysis

