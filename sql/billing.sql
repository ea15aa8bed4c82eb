SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- BILLING: the statement of account and the cash reports' data sources.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after check.sql and schema.sql (see README.md).
-- A period takes its whole last day: up to 23:59:59.997 of the end date, the last instant a datetime holds in a
-- day (the first instant of the next day would overflow for an end date of 12/31/9999).
-- Runs only on a server that passed check.sql at this version of the program's objects (schema.sql marks it).
DECLARE @checked int
IF DB_ID('CLINICAL_AREA') IS NOT NULL
    EXEC sp_executesql N'SELECT @mark = max(CAST(value AS int)) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorCheckedVersion''',
        N'@mark int OUTPUT', @mark = @checked OUTPUT
IF @checked IS NULL OR @checked <> 7
BEGIN
    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version 7 of the program''s objects. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO
USE BILLING
GO
-- The program's procedures in BILLING, each as it stands before this run (its object and when it was
-- last altered; none where it is not there yet): the last batch prints the outcome only where this run
-- created or altered every one.
IF OBJECT_ID('tempdb..#VelmorProcedures') IS NOT NULL
    DROP TABLE #VelmorProcedures
CREATE TABLE #VelmorProcedures (Name sysname COLLATE DATABASE_DEFAULT NOT NULL, ObjectId int NULL, ModifiedOn datetime NULL)
INSERT INTO #VelmorProcedures (Name, ObjectId, ModifiedOn)
SELECT v.Name, o.object_id, o.modify_date
FROM (VALUES ('spVelmor_LedgerByDepartment'), ('spVelmor_SOASummary'), ('spVelmor_SOAHospitalBill'), ('spVelmor_SOAMedicalFee'), ('spVelmor_PostedStockLines'), ('spVelmor_ConfinementBalances'), ('spVelmor_UnpaidAssessments')) v (Name)
LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')
-- Without sqlcmd -b a USE that failed leaves the session in another database, and the batches after it run.
IF DB_NAME() <> N'BILLING'
BEGIN
    RAISERROR('billing.sql: this session is not in BILLING (USE BILLING failed): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
ELSE IF EXISTS (SELECT 1 FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId
                WHERE p.ObjectId IS NOT NULL AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of BILLING that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO

-- The charge lines and payments that every report reads come from BILLING..vwVelmor_ChargeLines and
-- BILLING..vwVelmor_PaymentLines, the one place where the program meets the hospital's own charge and
-- payment tables: the DBA writes them (README.md, "The charge and payment views"); check.sql refuses a
-- server without them.

-- A patient's charges that stand, by department.
CREATE OR ALTER PROCEDURE dbo.spVelmor_LedgerByDepartment
    @IdNum varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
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
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Id varchar(20) = ltrim(rtrim(@IdNum));
    DECLARE @HospitalBill numeric(18,4), @ProfessionalFees numeric(18,4), @Payments numeric(18,4);
    SELECT @HospitalBill = isnull(sum(case when ChargeType = 'P' then 0 else Amount end), 0),
           @ProfessionalFees = isnull(sum(case when ChargeType = 'P' then Amount else 0 end), 0)
    FROM BILLING..vwVelmor_ChargeLines WHERE IdNum = @Id AND Status IS NULL;
    SELECT @Payments = isnull(sum(Amount), 0) FROM BILLING..vwVelmor_PaymentLines WHERE IdNum = @Id;
    SELECT @HospitalBill AS HospitalBill, @ProfessionalFees AS ProfessionalFees,
        @HospitalBill + @ProfessionalFees AS TotalCharges, @Payments AS Payments,
        @HospitalBill + @ProfessionalFees - @Payments AS Balance;
END
GO

-- The hospital bill's lines (every charge but professional fees).
CREATE OR ALTER PROCEDURE dbo.spVelmor_SOAHospitalBill
    @IdNum varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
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
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND C.Status IS NULL AND C.ChargeType = 'P'
    ORDER BY C.DoctorName, C.TransDate, C.ChargeID;
END
GO

-- The stock lines posted to an admission, of one kind: @Kind 'PH' the medicines, 'CS' the supplies. A line is of
-- a stock department (one with a stock location), and its kind is its department's own stock kind, as a
-- cancellation returns it to the stock card: a department whose stock-card revenue is PH keeps medicines, any
-- other supplies. Whatever the department's code (PH, a hemodialysis or receivables pharmacy, ...) and wherever it
-- keeps its stock. Revoked lines too: the report marks them.
CREATE OR ALTER PROCEDURE dbo.spVelmor_PostedStockLines
    @IdNum varchar(20),
    @Kind varchar(2)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    INNER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = C.RevenueID
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND isnull(R.LocationID, '') <> ''
        AND (CASE WHEN isnull(R.StockCardRevenueID, '') = 'PH' THEN 'PH' ELSE 'CS' END) = @Kind
    ORDER BY C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- Every confinement and consultation of a hospital number that still has a balance.
CREATE OR ALTER PROCEDURE dbo.spVelmor_ConfinementBalances
    @HospNum varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Hosp varchar(20) = ltrim(rtrim(@HospNum));
    SELECT T.IdNum, T.Kind, T.AdmDate, T.DcrDate, T.BillingDate, T.Charges, T.Payments, T.Charges - T.Payments AS Balance
    FROM (SELECT V.IdNum, V.Kind, V.AdmDate, V.DcrDate, V.BillingDate,
              (SELECT isnull(sum(C.Amount), 0) FROM BILLING..vwVelmor_ChargeLines C WHERE C.IdNum = ltrim(rtrim(V.IdNum)) AND C.Status IS NULL) AS Charges,
              (SELECT isnull(sum(B.Amount), 0) FROM BILLING..vwVelmor_PaymentLines B WHERE B.IdNum = ltrim(rtrim(V.IdNum))) AS Payments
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
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT A.RefNum, A.TransDate, A.IdNum, A.HospNum, A.PatientName, A.RevenueID,
        concat(A.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department, A.ItemID, A.Description, A.Quantity, A.Amount,
        A.UserID
    FROM BILLING..tbCashAssessment A
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = A.RevenueID
    WHERE A.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND A.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0))
        AND isnull(A.ORNumber, '') = '' AND isnull(A.Status, '') <> 'R'
    ORDER BY A.TransDate, A.RefNum, A.AssessmentID;
END
GO

-- The outcome, only where this run created or altered every procedure above: without sqlcmd -b a CREATE that failed
-- (a column renamed since the check, ...) ends its own batch alone, and the batches after it run. A procedure is this
-- run's where it is there and is not the object it was before, or was altered since (every ALTER sets modify_date).
DECLARE @failed int = (SELECT count(*) FROM #VelmorProcedures p
    LEFT OUTER JOIN sys.objects o ON o.object_id = OBJECT_ID(N'dbo.' + QUOTENAME(p.Name), 'P')
    WHERE o.object_id IS NULL OR (o.object_id = p.ObjectId AND o.modify_date = p.ModifiedOn))
IF @failed IS NULL OR @failed > 0
BEGIN
    RAISERROR('billing.sql: %d of the program''s procedures in BILLING were not created or altered (the errors above say why). This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @failed)
    SET NOEXEC ON
END
ELSE
    PRINT 'billing.sql: the program''s procedures in BILLING are in place (version 7).'
GO
