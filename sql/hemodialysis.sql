SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- HEMODIALYSIS: the patient data sheet, the charge-slip lines and the request form.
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
USE HEMODIALYSIS
GO
-- The program's procedures in HEMODIALYSIS, each as it stands before this run (its object and when it was
-- last altered; none where it is not there yet): the last batch prints the outcome only where this run
-- created or altered every one.
IF OBJECT_ID('tempdb..#VelmorProcedures') IS NOT NULL
    DROP TABLE #VelmorProcedures
CREATE TABLE #VelmorProcedures (Name sysname COLLATE DATABASE_DEFAULT NOT NULL, ObjectId int NULL, ModifiedOn datetime NULL)
INSERT INTO #VelmorProcedures (Name, ObjectId, ModifiedOn)
SELECT v.Name, o.object_id, o.modify_date
FROM (VALUES ('spVelmor_DataSheetPatient'), ('spVelmor_DataSheetCharges'), ('spVelmor_ChargeSlipLines'), ('spHemo_PHCSRequestForm')) v (Name)
LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')
-- Without sqlcmd -b a USE that failed leaves the session in another database, and the batches after it run.
IF DB_NAME() <> N'HEMODIALYSIS'
BEGIN
    RAISERROR('hemodialysis.sql: this session is not in HEMODIALYSIS (USE HEMODIALYSIS failed): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
ELSE IF EXISTS (SELECT 1 FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId
                WHERE p.ObjectId IS NOT NULL AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of HEMODIALYSIS that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO

-- The patient data sheet: who the patient is and the confinement or consultation (age on the admission day, or today
-- when there is none: the birthdays passed).
CREATE OR ALTER PROCEDURE dbo.spVelmor_DataSheetPatient
    @IdNum varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Id varchar(20) = isnull(ltrim(rtrim(@IdNum)), '');
    SELECT TOP 1 V.IdNum, V.HospNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName,
        case ltrim(rtrim(M.Sex)) when 'F' then 'Female' when 'M' then 'Male' else isnull(ltrim(rtrim(M.Sex)), '') end AS Sex,
        M.BirthDate,
        case when M.BirthDate is null then null
             else datediff(year, M.BirthDate, isnull(V.AdmDate, getdate()))
                  - case when month(isnull(V.AdmDate, getdate())) < month(M.BirthDate)
                              or (month(isnull(V.AdmDate, getdate())) = month(M.BirthDate)
                                  and day(isnull(V.AdmDate, getdate())) < day(M.BirthDate)) then 1 else 0 end
        end AS Age,
        -- The status is kept as its code: 0 child, 1 single, 2 married, 3 widowed, 4 separated,
        -- 5 divorced (older rows hold a letter).
        case upper(ltrim(rtrim(M.CivilStatus))) when '0' then 'Child' when '1' then 'Single' when '2' then 'Married'
             when '3' then 'Widowed' when '4' then 'Separated' when '5' then 'Divorced'
             when 'S' then 'Single' when 'M' then 'Married' when 'W' then 'Widowed'
             when 'D' then 'Separated' else isnull(ltrim(rtrim(M.CivilStatus)), '') end AS CivilStatus,
        -- The parts of the address that are given, joined by commas.
        substring(concat(case when ltrim(rtrim(M.HouseStreet)) <> '' then concat(', ', ltrim(rtrim(M.HouseStreet))) end,
            case when ltrim(rtrim(M.Barangay)) <> '' then concat(', ', ltrim(rtrim(M.Barangay))) end,
            case when ltrim(rtrim(M.Address)) <> '' then concat(', ', ltrim(rtrim(M.Address))) end), 3, 400) AS Address,
        case V.Kind when 'I' then 'In-patient' when 'C' then 'Cash patient' else 'Out-patient' end AS PatientType,
        V.AdmDate, case when V.Kind = 'I' then isnull(V.RoomID, '') else 'OPD' end AS RoomID,
        isnull(RC.Description, '') AS RoomClass, isnull(K.Company, '') AS Company, V.DcrDate
    FROM (SELECT IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, 'I' AS Kind
          FROM PATIENT_DATA..tbPatient WHERE IdNum = @Id
          UNION ALL
          SELECT IdNum, HospNum, AdmDate, DcrDate, BillingDate, null, AccountNum,
              case when PatientType = 'C' then 'C' else 'O' end FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Id) V
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum
    LEFT OUTER JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = V.AccountNum
    LEFT OUTER JOIN BUILD_FILE..tbCoRoom RM ON RM.RoomID = V.RoomID
    LEFT OUTER JOIN BUILD_FILE..tbCoRoomClass RC ON RC.RoomClassID = RM.RoomClassID;
END
GO

-- The charges of a patient's confinement or consultation, in posting order.
CREATE OR ALTER PROCEDURE dbo.spVelmor_DataSheetCharges
    @IdNum varchar(20)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT C.*
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IdNum)) AND C.Status IS NULL
    ORDER BY C.TransDate, C.RefNum, C.ChargeID;
END
GO

-- The lines of one charge slip (or assessment slip) with the patient and the room: the charges ledger,
-- the cash assessments, the older assessments and the stock card.
CREATE OR ALTER PROCEDURE dbo.spVelmor_ChargeSlipLines
    @RefNum varchar(20),
    @IdNum varchar(20) = ''
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    DECLARE @Ref varchar(20) = isnull(ltrim(rtrim(@RefNum)), '');
    DECLARE @Id varchar(20) = isnull(ltrim(rtrim(@IdNum)), '');
    SELECT C.RefNum, C.TransDate, C.IdNum, C.HospNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName, isnull(C.RoomID, '') AS RoomID,
        concat(C.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department, C.ItemID, C.Description, C.Quantity, C.Amount,
        C.UserID, isnull(C.DoctorName, '') AS DoctorName, C.ChargeID AS LineID
    FROM BILLING..vwVelmor_ChargeLines C
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = C.RevenueID
    WHERE C.RefNum = @Ref AND (@Id = '' OR C.IdNum = @Id) AND C.Status IS NULL
    UNION ALL
    SELECT A.RefNum, A.TransDate, A.IdNum, A.HospNum, A.PatientName, '' AS RoomID,
        concat(A.RevenueID, ' - ', isnull(R.ItemName, '')), A.ItemID, A.Description, A.Quantity, A.Amount,
        A.UserID, '' AS DoctorName, A.AssessmentID
    FROM BILLING..tbCashAssessment A
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = A.RevenueID
    WHERE A.RefNum = @Ref AND (@Id = '' OR A.IdNum = @Id) AND isnull(A.Status, '') <> 'R'
    UNION ALL
    SELECT K.RefNum, K.TransDate, K.IdNum, K.HospNum, K.PatientName, '' AS RoomID,
        concat(K.RevenueID, ' - ', isnull(R.ItemName, '')), K.ItemID, K.Description, K.Quantity, K.Amount,
        K.UserID, isnull(K.DoctorName, '') AS DoctorName, K.LineID
    FROM HEMODIALYSIS..tbDorvanAssessment K
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = K.RevenueID
    WHERE K.RefNum = @Ref AND (@Id = '' OR K.IdNum = @Id)
    UNION ALL
    -- Stock issues posted without a ledger line of their own (the older receivable window's).
    SELECT S.RefNum, S.TransDate, S.IDNum, S.HospNum, rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))), isnull(S.RoomID, ''),
        concat(isnull((SELECT min(D.RevenueID) FROM BUILD_FILE..tbCoRevenueCode D WHERE D.LocationID = S.LocationID), S.RevenueID),
            ' - ', isnull((SELECT min(D.ItemName) FROM BUILD_FILE..tbCoRevenueCode D WHERE D.LocationID = S.LocationID), '')),
        S.ItemId, isnull(I.ItemName, S.ItemId), S.Quantity, S.Amount, S.UserID, '' AS DoctorName, S.SequenceNumber
    FROM INVENTORY..tbInvStockcard S
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = S.HospNum
    LEFT OUTER JOIN INVENTORY..tbInvMaster I ON I.ItemID = S.ItemId
    WHERE S.RefNum = @Ref AND (@Id = '' OR S.IDNum = @Id)
        AND NOT EXISTS (SELECT 1 FROM BILLING..vwVelmor_ChargeLines B WHERE B.RefNum = S.RefNum AND B.ItemID = S.ItemId)
    ORDER BY 2, 14;
END
GO

-- The rows of one saved request form: the rows saved with the form's first row.
CREATE OR ALTER PROCEDURE dbo.spHemo_PHCSRequestForm
    @IdNum varchar(20),
    @RequestNum numeric(18,0),
    @RevenueID varchar(2)
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SELECT L.LogID AS RequestNum, L.RequestDate, L.HospNum, L.IdNum, concat(M.LastName, ', ', M.FirstName) AS PatientName,
        L.ItemID, L.Description, L.Dosage, L.Quantity, L.Amount, L.Remarks, L.RequestBy,
        case L.RevenueID when 'CS' then 'CENTRAL SUPPLY' when 'PH' then 'PHARMACY' else L.RevenueID end AS DepartmentName
    FROM CLINICAL_AREA..tbVelmorlogbook L
    INNER JOIN CLINICAL_AREA..tbVelmorlogbook F ON F.LogID = @RequestNum AND F.IdNum = L.IdNum AND F.RevenueID = L.RevenueID
        AND F.RequestDate = L.RequestDate
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = L.HospNum
    WHERE L.IdNum = ltrim(rtrim(@IdNum)) AND L.RevenueID = ltrim(rtrim(@RevenueID))
    ORDER BY L.LogID;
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
    RAISERROR('hemodialysis.sql: %d of the program''s procedures in HEMODIALYSIS were not created or altered (the errors above say why). This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @failed)
    SET NOEXEC ON
END
ELSE
    PRINT 'hemodialysis.sql: the program''s procedures in HEMODIALYSIS are in place (version 7).'
GO
