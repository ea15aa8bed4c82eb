SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- PATIENT_DATA: the in-patient census.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after check.sql and schema.sql (see README.md).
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
USE PATIENT_DATA
GO
-- The program's procedures in PATIENT_DATA, each as it stands before this run (its object and when it was
-- last altered; none where it is not there yet): the last batch prints the outcome only where this run
-- created or altered every one.
IF OBJECT_ID('tempdb..#VelmorProcedures') IS NOT NULL
    DROP TABLE #VelmorProcedures
CREATE TABLE #VelmorProcedures (Name sysname COLLATE DATABASE_DEFAULT NOT NULL, ObjectId int NULL, ModifiedOn datetime NULL)
INSERT INTO #VelmorProcedures (Name, ObjectId, ModifiedOn)
SELECT v.Name, o.object_id, o.modify_date
FROM (VALUES ('spVelmor_InpatientCensus')) v (Name)
LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')
-- Without sqlcmd -b a USE that failed leaves the session in another database, and the batches after it run.
IF DB_NAME() <> N'PATIENT_DATA'
BEGIN
    RAISERROR('patient_data.sql: this session is not in PATIENT_DATA (USE PATIENT_DATA failed): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
ELSE IF EXISTS (SELECT 1 FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId
                WHERE p.ObjectId IS NOT NULL AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of PATIENT_DATA that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO

-- The in-patients not yet discharged, with room, station, account and days so far; by name, or by station and
-- name when @SortBy is STATION. StationPatients heads the station: "1 patient", "3 patients".
CREATE OR ALTER PROCEDURE dbo.spVelmor_InpatientCensus
    @SortBy varchar(20) = ''
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @ByStation bit = case when upper(ltrim(rtrim(@SortBy))) = 'STATION' then 1 else 0 end;
    SELECT X.*,
        case when count(*) over (partition by X.StationID) = 1 then '1 patient'
             else concat(count(*) over (partition by X.StationID), ' patients') end AS StationPatients
    FROM (SELECT P.IdNum, P.HospNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName, M.Sex, P.AdmDate, P.RoomID,
              isnull(RM.StationID, '') AS StationID, isnull(RC.Description, '') AS RoomClass, isnull(K.Company, '') AS Company,
              case when P.AdmDate is null then null
                   when datediff(day, P.AdmDate, getdate()) < 0 then 0 else datediff(day, P.AdmDate, getdate()) end AS Days,
              M.LastName, M.FirstName
          FROM PATIENT_DATA..tbPatient P
          LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum
          LEFT OUTER JOIN BUILD_FILE..tbCoRoom RM ON RM.RoomID = P.RoomID
          LEFT OUTER JOIN BUILD_FILE..tbCoRoomClass RC ON RC.RoomClassID = RM.RoomClassID
          LEFT OUTER JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum
          WHERE P.DcrDate IS NULL) X
    ORDER BY case when @ByStation = 1 then X.StationID else '' end, X.LastName, X.FirstName;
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
    RAISERROR('patient_data.sql: %d of the program''s procedures in PATIENT_DATA were not created or altered (the errors above say why). This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @failed)
    SET NOEXEC ON
END
ELSE
    PRINT 'patient_data.sql: the program''s procedures in PATIENT_DATA are in place (version 7).'
GO
