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
IF @checked IS NULL OR @checked <> 3
BEGIN
    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version 3 of the program''s objects.', 16, 1)
    SET NOEXEC ON
END
GO
USE PATIENT_DATA
GO
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
IF EXISTS (SELECT 1 FROM sys.objects o LEFT OUTER JOIN sys.sql_modules m ON m.object_id = o.object_id
           WHERE o.schema_id = SCHEMA_ID('dbo') AND o.name IN ('spVelmor_InpatientCensus')
               AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of PATIENT_DATA that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed.', 16, 1)
    SET NOEXEC ON
END
GO

-- The in-patients not yet discharged, with room, station, account and days so far; by name, or by station and
-- name when @SortBy is STATION. StationPatients heads the station: "1 patient", "3 patients".
CREATE OR ALTER PROCEDURE dbo.spVelmor_InpatientCensus
    @SortBy varchar(20) = ''
AS
-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line).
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

PRINT 'patient_data.sql: the program''s procedures in PATIENT_DATA are in place (version 3).'
GO
