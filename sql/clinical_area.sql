SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- CLINICAL_AREA: the department's period reports' data sources, read from the posted charges.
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
USE CLINICAL_AREA
GO
-- The program's procedures in CLINICAL_AREA, each as it stands before this run (its object and when it was
-- last altered; none where it is not there yet): the last batch prints the outcome only where this run
-- created or altered every one.
IF OBJECT_ID('tempdb..#VelmorProcedures') IS NOT NULL
    DROP TABLE #VelmorProcedures
CREATE TABLE #VelmorProcedures (Name sysname COLLATE DATABASE_DEFAULT NOT NULL, ObjectId int NULL, ModifiedOn datetime NULL)
INSERT INTO #VelmorProcedures (Name, ObjectId, ModifiedOn)
SELECT v.Name, o.object_id, o.modify_date
FROM (VALUES ('spVelmor_AuditReport'), ('spVelmor_MonthlyReport'), ('spVelmor_CensusReport'), ('spVelmor_DailyTransactionReport'), ('spVelmor_AdjustmentReport'), ('spVelmor_DailyAuditReport'), ('spVelmor_PatientChemoLedger')) v (Name)
LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')
-- Without sqlcmd -b a USE that failed leaves the session in another database, and the batches after it run.
IF DB_NAME() <> N'CLINICAL_AREA'
BEGIN
    RAISERROR('clinical_area.sql: this session is not in CLINICAL_AREA (USE CLINICAL_AREA failed): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
ELSE IF EXISTS (SELECT 1 FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId
                WHERE p.ObjectId IS NOT NULL AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of CLINICAL_AREA that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO

-- Every line of the department's slips over the period for a patient group (A, I, O or C), cancelled lines included.
CREATE OR ALTER PROCEDURE dbo.spVelmor_AuditReport
    @StartDate datetime,
    @EndDate datetime,
    @PatientGroup varchar(1),
    @SlipSuffix varchar(20) = ''
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    DECLARE @Group varchar(1) = ltrim(rtrim(@PatientGroup));
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0)) AND C.RefNum LIKE concat('%', @Suffix)
        AND (@Group = 'A' OR C.PatientType = @Group)
    ORDER BY C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- The period's charges of the department's slips for a patient group, by department.
CREATE OR ALTER PROCEDURE dbo.spVelmor_MonthlyReport
    @StartDate datetime,
    @EndDate datetime,
    @SlipSuffix varchar(20),
    @PatientGroup varchar(1)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    DECLARE @Group varchar(1) = ltrim(rtrim(@PatientGroup));
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0)) AND C.RefNum LIKE concat('%', @Suffix)
        AND C.Status IS NULL AND (@Group = 'A' OR C.PatientType = @Group)
    ORDER BY C.RevenueID, C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- The patients the department served over the period: one row per admission or registration with its slips and amount.
CREATE OR ALTER PROCEDURE dbo.spVelmor_CensusReport
    @StartDate datetime,
    @EndDate datetime,
    @SlipSuffix varchar(20) = ''
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    SELECT C.IdNum, C.HospNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName, case when P.IdNum is not null then 'I' when O.PatientType = 'C' then 'C' else 'O' end AS PatientType,
        case when P.IdNum is not null then 'In-patients' when O.PatientType = 'C' then 'Cash patients' else 'Out-patients' end AS PatientGroup,
        isnull(P.AdmDate, O.AdmDate) AS AdmDate, isnull(P.RoomID, 'OPD') AS RoomID, isnull(K.Company, '') AS Company,
        count(distinct C.RefNum) AS Slips, sum(C.Amount) AS Amount
    FROM BILLING..vwVelmor_ChargeLines C
    LEFT OUTER JOIN PATIENT_DATA..tbPatient P ON P.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbOutPatient O ON O.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = C.RevenueID
    LEFT OUTER JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = isnull(P.AccountNum, O.AccountNum)
    WHERE C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0)) AND C.Status IS NULL AND C.RefNum LIKE concat('%', @Suffix)
    GROUP BY C.IdNum, C.HospNum, M.LastName, M.FirstName, M.MiddleName, P.IdNum, O.PatientType,
        P.AdmDate, O.AdmDate, P.RoomID, K.Company
    ORDER BY 5, M.LastName, M.FirstName;
END
GO

-- The period's charges of the department's slips, day by day.
CREATE OR ALTER PROCEDURE dbo.spVelmor_DailyTransactionReport
    @StartDate datetime,
    @EndDate datetime,
    @SlipSuffix varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    SELECT C.TransDate AS TransDay, C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0)) AND C.RefNum LIKE concat('%', @Suffix)
        AND C.Status IS NULL
    ORDER BY C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- The lines cancelled over the period, with who and why.
CREATE OR ALTER PROCEDURE dbo.spVelmor_AdjustmentReport
    @StartDate datetime,
    @EndDate datetime,
    @SlipSuffix varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    SELECT C.RevokeDate, C.RevokeUserID, C.RevokeReason, C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.Status = 'R' AND C.RevokeDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.RevokeDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0))
        AND C.RefNum LIKE concat('%', @Suffix)
    ORDER BY C.RevokeDate, C.RefNum, C.ChargeID;
END
GO

-- Every line of the department's slips over the period, cancelled ones included.
CREATE OR ALTER PROCEDURE dbo.spVelmor_DailyAuditReport
    @StartDate datetime,
    @EndDate datetime,
    @SlipSuffix varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Suffix varchar(20) = isnull(ltrim(rtrim(@SlipSuffix)), '');
    SELECT C.TransDate AS TransDay, C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0)) AND C.RefNum LIKE concat('%', @Suffix)
    ORDER BY C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- A patient's charges over a period, every confinement and consultation of the hospital number.
CREATE OR ALTER PROCEDURE dbo.spVelmor_PatientChemoLedger
    @HospNum varchar(20),
    @StartDate datetime,
    @EndDate datetime
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.HospNum = ltrim(rtrim(@HospNum)) AND C.TransDate >= dateadd(day, datediff(day, 0, @StartDate), 0) AND C.TransDate <= dateadd(ms, 86399997, dateadd(day, datediff(day, 0, @EndDate), 0))
        AND C.Status IS NULL
    ORDER BY C.IdNum, C.TransDate, C.RefNum, C.ChargeID;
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
    RAISERROR('clinical_area.sql: %d of the program''s procedures in CLINICAL_AREA were not created or altered (the errors above say why). This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @failed)
    SET NOEXEC ON
END
ELSE
    PRINT 'clinical_area.sql: the program''s procedures in CLINICAL_AREA are in place (version 7).'
GO
