-- BILLING: the charge lines every report reads, the statement of account and the cash reports' data sources.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after schema.sql (see README.md).
USE BILLING
GO

-- The department's charges with their patient and department, as every report reads one line: what a
-- total sums is ChargedAmount (the lines that stand); cancelled lines are counted apart.
IF OBJECT_ID('dbo.vwVelmor_ChargeLines', 'V') IS NOT NULL
    DROP VIEW dbo.vwVelmor_ChargeLines
GO
CREATE VIEW dbo.vwVelmor_ChargeLines
AS
    SELECT C.ChargeID, C.RevokeDate, C.RevokeUserID, C.RevokeReason,
        C.TransDate, C.RefNum, C.HospNum, C.IdNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName,
        case when P.IdNum is not null then 'I' when O.PatientType = 'C' then 'C' else 'O' end AS PatientType, C.RevenueID,
        concat(C.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department, C.ItemID, C.Description, C.Quantity,
        C.Amount, C.ChargeType, C.DoctorName, C.UserID, C.Status,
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

-- A patient's charges that stand, by department.
CREATE OR ALTER PROCEDURE dbo.spVelmor_LedgerByDepartment
    @IdNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND C.Status IS NULL
    ORDER BY C.RevenueID, C.TransDate, C.ChargeID;
END
GO

-- The account's totals: hospital bill, professional fees, payments and balance.
CREATE OR ALTER PROCEDURE dbo.spVelmor_SOASummary
    @IdNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Id varchar(20) = ltrim(rtrim(@IdNum));
    DECLARE @HospitalBill numeric(18,4), @ProfessionalFees numeric(18,4), @Payments numeric(18,4);
    SELECT @HospitalBill = isnull(sum(case when ChargeType = 'P' then 0 else Amount end), 0),
           @ProfessionalFees = isnull(sum(case when ChargeType = 'P' then Amount else 0 end), 0)
    FROM BILLING..tbBillCharges WHERE IdNum = @Id AND Status IS NULL;
    SELECT @Payments = isnull(sum(Amount), 0) FROM BILLING..tbBillPayments WHERE IdNum = @Id;
    SELECT @HospitalBill AS HospitalBill, @ProfessionalFees AS ProfessionalFees,
        @HospitalBill + @ProfessionalFees AS TotalCharges, @Payments AS Payments,
        @HospitalBill + @ProfessionalFees - @Payments AS Balance;
END
GO

-- The hospital bill's lines (every charge but professional fees).
CREATE OR ALTER PROCEDURE dbo.spVelmor_SOAHospitalBill
    @IdNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND C.Status IS NULL AND isnull(C.ChargeType, 'D') <> 'P'
    ORDER BY C.RevenueID, C.TransDate, C.ChargeID;
END
GO

-- The professional fees' lines.
CREATE OR ALTER PROCEDURE dbo.spVelmor_SOAMedicalFee
    @IdNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND C.Status IS NULL AND C.ChargeType = 'P'
    ORDER BY C.DoctorName, C.TransDate, C.ChargeID;
END
GO

-- Every confinement and consultation of a hospital number that still has a balance.
CREATE OR ALTER PROCEDURE dbo.spVelmor_ConfinementBalances
    @HospNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Hosp varchar(20) = ltrim(rtrim(@HospNum));
    SELECT T.IdNum, T.Kind, T.AdmDate, T.DcrDate, T.BillingDate, T.Charges, T.Payments, T.Charges - T.Payments AS Balance
    FROM (SELECT V.IdNum, V.Kind, V.AdmDate, V.DcrDate, V.BillingDate,
              (SELECT isnull(sum(C.Amount), 0) FROM BILLING..tbBillCharges C WHERE C.IdNum = ltrim(rtrim(V.IdNum)) AND C.Status IS NULL) AS Charges,
              (SELECT isnull(sum(B.Amount), 0) FROM BILLING..tbBillPayments B WHERE B.IdNum = ltrim(rtrim(V.IdNum))) AS Payments
          FROM (SELECT IdNum, AdmDate, DcrDate, BillingDate, 'In-patient' AS Kind FROM PATIENT_DATA..tbPatient WHERE HospNum = @Hosp
                UNION ALL
                SELECT IdNum, AdmDate, DcrDate, BillingDate, 'Out-patient' AS Kind FROM PATIENT_DATA..tbOutPatient WHERE HospNum = @Hosp) V) T
    WHERE abs(T.Charges - T.Payments) >= 0.005
    ORDER BY T.AdmDate;
END
GO

-- The cash assessments of a period not yet paid nor revoked.
CREATE OR ALTER PROCEDURE dbo.spVelmor_UnpaidAssessments
    @StartDate datetime,
    @EndDate datetime
AS
BEGIN
    SET NOCOUNT ON;
    SELECT A.RefNum, A.TransDate, A.IdNum, A.HospNum, A.PatientName, A.RevenueID,
        concat(A.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department, A.ItemID, A.Description, A.Quantity, A.Amount,
        A.UserID
    FROM BILLING..tbCashAssessment A
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = A.RevenueID
    WHERE A.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND A.TransDate < dateadd(day, datediff(day, 0, @EndDate) + 1, 0)
        AND isnull(A.ORNumber, '') = '' AND isnull(A.Status, '') <> 'R'
    ORDER BY A.TransDate, A.RefNum, A.AssessmentID;
END
GO
