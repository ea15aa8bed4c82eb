SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- RADIOLOGY: the printed radiology result.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after check.sql and schema.sql (see README.md).
-- Runs only on a server that passed check.sql at this version of the program's objects (schema.sql records it).
IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion', 'U') IS NULL
    OR NOT EXISTS (SELECT 1 FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion WHERE Version = 2)
BEGIN
    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version 2 of the program''s objects.', 16, 1)
    SET NOEXEC ON
END
GO
USE RADIOLOGY
GO

-- The result of a transaction number and kind (XR, UL or CT as the datasheet names its lists), with the patient's name.
CREATE OR ALTER PROCEDURE dbo.spVelmor_RadioResultPrint
    @TransNo varchar(20),
    @ResultType varchar(2),
    @IdNum varchar(20) = ''
AS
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
