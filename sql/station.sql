SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- STATION: the charge-slip lines and the staged slip lines, where the older assessment's slip printer points a slip's tables.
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
USE STATION
GO
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
IF EXISTS (SELECT 1 FROM sys.objects o LEFT OUTER JOIN sys.sql_modules m ON m.object_id = o.object_id
           WHERE o.schema_id = SCHEMA_ID('dbo') AND o.name IN ('spVelmor_ChargeSlipLines', 'spVelmor_StagedChargeSlip')
               AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of STATION that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed.', 16, 1)
    SET NOEXEC ON
END
GO

-- HEMODIALYSIS..spVelmor_ChargeSlipLines: the lines of one charge slip (or assessment slip) with the patient and the room: the charges ledger,
-- the cash assessments, the older assessments and the stock card.
CREATE OR ALTER PROCEDURE dbo.spVelmor_ChargeSlipLines
    @RefNum varchar(20),
    @IdNum varchar(20) = ''
AS
-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    EXEC HEMODIALYSIS..spVelmor_ChargeSlipLines @RefNum, @IdNum;
END
GO

-- REPORTS..spVelmor_StagedChargeSlip: the lines an employee staged for the slip being printed; reading them takes them out of the staging.
CREATE OR ALTER PROCEDURE dbo.spVelmor_StagedChargeSlip
    @UserID varchar(20)
AS
-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    EXEC REPORTS..spVelmor_StagedChargeSlip @UserID;
END
GO

PRINT 'station.sql: the program''s procedures in STATION are in place (version 3).'
GO
