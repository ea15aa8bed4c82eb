#pragma once
#include <QString>

// Module-level values shared between windows, one instance per run through program::state<T>().

// The patient the work windows act on, as the patient search (or a command) last set it.
struct SelectedPatient {
    QString PatientType;      // "I" in-patient, "O" out-patient, "C" cash; "T", "D" previous registrations
    QString SelectedHospNum;
    QString SelectedIdNum;
    QString RoomClassID;
};

// What the main window's commands hand to the work windows.
struct ChargeContext {
    QString ChargeIdNum;
    QString ChargeHospNum;
    bool FromMainWindow = false;
    bool ReceivableMode = false;
    bool PatientListOpen = false;
};

// The result of the second sign-in dialog.
struct UserValidation {
    bool ValidationOK = false;
    QString ValidatedUserId;
    QString ValidatedUserName;
    QString ValidationReason;
    bool AskReason = false;
};

// The nurse datasheet's load-once flags and the radiology list its result tab works on.
struct ResultTabLoadFlags {
    bool xray = false, ultrasound = false, ctScan = false, laboratory = false, heartStation = false,
         rehabilitation = false, nuclear = false, pulmonary = false, clinicalSummary = false;
    QString ResultType;
    void setAll(bool value)
    {
        xray = ultrasound = ctScan = laboratory = heartStation = rehabilitation = nuclear = pulmonary = clinicalSummary = value;
    }
};

// The department switches of the hemodialysis settings row. Nothing loads them while the
// program runs, so every switch stays empty or false.
struct DepartmentSettings {
    QString HemoPackageId;
    QString ShowPackagedetail;
    bool EnableAssessment = false;
    bool AllowEditAmount = false;
    bool IsAllowAssessmentRateG = false;
    bool AllowRegisterPatient = false;
    bool AllowPrintRequestForm = false;
};

// The package chosen for the batch being entered and how many packages were loaded into it.
struct PackageSelection {
    QString ChosenPackageCode;
    int PackageLoadCount = 0;
};
