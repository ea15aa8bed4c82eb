SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- NEVER FOR A HOSPITAL'S SERVER. The charge and payment views of a stand-alone test server, over the ledger
-- tables that the stand-in's versions of the hospital's posting procedures fill (tbBillCharges, tbBillPayments,
-- created by hospital-tables.sql). On a hospital's server the DBA writes these two views over the hospital's
-- own charge and payment tables instead (README.md, "The charge and payment views"): they must deliver the
-- same columns, which check.sql verifies (contract.tsv lists them).
USE BILLING
GO

-- One charge line as every report reads it: what a total sums is ChargedAmount (the lines that stand);
-- cancelled lines are counted apart. The program marks a line cancelled through the view (Status,
-- RevokeDate, RevokeUserID): those three must stay updatable.
CREATE OR ALTER VIEW dbo.vwVelmor_ChargeLines
AS
    SELECT
        C.ChargeID AS ChargeID,
        C.RevokeDate AS RevokeDate,
        C.RevokeUserID AS RevokeUserID,
        C.RevokeReason AS RevokeReason,
        C.TransDate AS TransDate,
        C.RefNum AS RefNum,
        C.HospNum AS HospNum,
        C.IdNum AS IdNum,
        rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName,
        case when P.IdNum is not null then 'I' when O.PatientType = 'C' then 'C' else 'O' end AS PatientType,
        C.RevenueID AS RevenueID,
        concat(C.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department,
        C.ItemID AS ItemID,
        C.Description AS Description,
        C.Quantity AS Quantity,
        C.Amount AS Amount,
        C.ChargeType AS ChargeType,
        C.RoomID AS RoomID,
        C.DoctorName AS DoctorName,
        C.UserID AS UserID,
        C.Status AS Status,
        case when C.Status = 'R' then 'CANCELLED' else '' end AS StatusText,
        case when C.Status = 'R' then 0 else C.Amount end AS ChargedAmount,
        case when C.Status = 'R' then C.Amount else 0 end AS CancelledAmount,
        case when C.Status = 'R' then 0 else 1 end AS ChargedLines,
        case when C.Status = 'R' then 1 else 0 end AS CancelledLines
    FROM BILLING..tbBillCharges C
    LEFT OUTER JOIN PATIENT_DATA..tbPatient P ON P.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbOutPatient O ON O.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = C.RevenueID
GO

-- One payment on an admission or registration.
CREATE OR ALTER VIEW dbo.vwVelmor_PaymentLines
AS
    SELECT
        B.PaymentID AS PaymentID,
        B.IdNum AS IdNum,
        B.ORNumber AS ORNumber,
        B.PaymentDate AS PaymentDate,
        B.Amount AS Amount
    FROM BILLING..tbBillPayments B
GO
