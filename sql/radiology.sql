-- RADIOLOGY: the printed radiology result.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after schema.sql and billing.sql (see README.md).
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
