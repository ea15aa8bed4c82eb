SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- REPORTS: the charge-slip lines and the staged slip lines, where the older slip printers point a slip's tables.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after check.sql and schema.sql (see README.md).
-- Runs only on a server that passed check.sql at this version of the program's objects (schema.sql records it).
IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion', 'U') IS NULL
    OR NOT EXISTS (SELECT 1 FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion WHERE Version = 2)
BEGIN
    RAISERROR('Run check.sql and schema.sql first (README.md): this server has not passed the check for version 2 of the program''s objects.', 16, 1)
    SET NOEXEC ON
END
GO
USE REPORTS
GO

-- HEMODIALYSIS..spVelmor_ChargeSlipLines: the lines of one charge slip (or assessment slip) with the patient and the room: the charges ledger,
-- the cash assessments, the older assessments and the stock card.
CREATE OR ALTER PROCEDURE dbo.spVelmor_ChargeSlipLines
    @RefNum varchar(20),
    @IdNum varchar(20) = ''
AS
BEGIN
    SET NOCOUNT ON;
    EXEC HEMODIALYSIS..spVelmor_ChargeSlipLines @RefNum, @IdNum;
END
GO

-- The lines an employee staged for the slip being printed; reading them takes them out of the staging.
CREATE OR ALTER PROCEDURE dbo.spVelmor_StagedChargeSlip
    @UserID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @User varchar(20) = ltrim(rtrim(@UserID));
    DECLARE @Last int;
    SELECT @Last = max(LineID) FROM REPORTS..tbDumpChargeSlip WHERE UserID = @User;
    SELECT LineID, ItemCode, Description, Quantity, Remarks, Amount, UserID
    FROM REPORTS..tbDumpChargeSlip WHERE UserID = @User AND LineID <= @Last ORDER BY LineID;
    DELETE FROM REPORTS..tbDumpChargeSlip WHERE UserID = @User AND LineID <= @Last;
END
GO
