SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- RADIOLOGY: the printed radiology result.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after check.sql and schema.sql (see README.md).
-- Runs only on a server that passed check.sql at this version of the program's objects (schema.sql marks it).
DECLARE @checked int
IF DB_ID('CLINICAL_AREA') IS NOT NULL
    EXEC sp_executesql N'SELECT @mark = max(CAST(value AS int)) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorCheckedVersion''',
        N'@mark int OUTPUT', @mark = @checked OUTPUT
IF @checked IS NULL OR @checked <> 3
BEGIN
    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version 3 of the program''s objects.', 16, 1)
    SET NOEXEC ON
END
GO
USE RADIOLOGY
GO
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
IF EXISTS (SELECT 1 FROM sys.objects o LEFT OUTER JOIN sys.sql_modules m ON m.object_id = o.object_id
           WHERE o.schema_id = SCHEMA_ID('dbo') AND o.name IN ('spVelmor_RadioResultPrint')
               AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of RADIOLOGY that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed.', 16, 1)
    SET NOEXEC ON
END
GO

-- The result of a transaction number and kind (XR, UL or CT as the datasheet names its lists), with the patient's name.
CREATE OR ALTER PROCEDURE dbo.spVelmor_RadioResultPrint
    @TransNo varchar(20),
    @ResultType varchar(2),
    @IdNum varchar(20) = ''
AS
-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Kind varchar(2) = upper(ltrim(rtrim(@ResultType)));
    IF @Kind = 'UL' SET @Kind = 'US';
    SELECT r.ExamName, concat(p.LastName, ', ', p.FirstName, ' ', p.MiddleName) AS PatientName, r.HospNum, r.TransDate,
        concat('DR. ', r.DrFirstName, ' ', r.DrLastName) AS Doctor, r.Interpretation
    FROM RADIOLOGY..tbRadioResult r
    LEFT JOIN PATIENT_DATA..tbMaster p ON p.HospNum = r.HospNum
    WHERE r.TransNo = @TransNo AND r.RevenueID = @Kind;
END
GO

PRINT 'radiology.sql: the program''s procedures in RADIOLOGY are in place (version 3).'
GO
