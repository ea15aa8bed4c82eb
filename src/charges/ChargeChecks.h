#pragma once
#include <QString>
#include <optional>

class Program;

namespace charges {

// Item and account checks. Each runs one statement on the user component's connection, every
// value bound as a parameter.

bool IsPNFItem(Program& program, const QString& itemCode);
bool IsValidPHICPatient(Program& program, const QString& idNum);
bool CheckClassificationType(Program& program, const QString& itemCode);
bool ChargeSlipExists(Program& program, const QString& slipNumber);
// "" when the location is not found or its type is null.
QString GetInventoryType(Program& program, const QString& locationId);
// The open (not discharged) admission or registration has a billing date: its bill is closed.
bool IsBillingDateSet(Program& program, const QString& idNum);
// The department keeps stock: it has an inventory location, which becomes CurrentLocationID.
bool Check_LocationID(Program& program, const QString& departmentCode);
// "Y" when the patient is priced at the in-patient selling price; "N" otherwise.
QString GetIPDPriceFlag(Program& program, const QString& idNum);

// Look-ups of the Post Charges window.
// The item's quantity on hand at the location (0 when there is no stock row).
double GetStockOnHand(Program& program, const QString& itemCode, const QString& locationId);
bool isRevenueMedicine(Program& program, const QString& departmentCode);
// The room class letter of an admission: "A" when it is not found or its room has no class.
QString GetRoomClass(Program& program, const QString& idNum);
bool Check_IfICURate(Program& program, const QString& idNum);
double GetICURate(Program& program, const QString& itemCode);
bool Check_IfERRate(Program& program, const QString& idNum);
double GetERRate(Program& program, const QString& itemCode);
// The registration's account number is not numeric. A number without a registration is no HMO.
bool Check_IfHMO(Program& program, const QString& idNum);
double GetHMORate(Program& program, const QString& departmentCode, const QString& itemCode);
bool Check_IfPatientHMO(Program& program, const QString& idNum);
// The socialized rate of the class ("A".."J", "HMOICURATE"); 0 for another class or no row.
double GetSocializedPricing(Program& program, const QString& departmentCode, const QString& itemCode,
                            const QString& classCode);
// The patient master's senior-citizen mark.
bool IsSeniorCitizen(Program& program, const QString& hospNum);
// The employee's cancel right; nothing when the employee has no settings row.
std::optional<bool> CancelChargesRight(Program& program, const QString& employeeId);
// The stat mark-up percentage (0 without a settings row).
double HemoStatRate(Program& program);

} // namespace charges
