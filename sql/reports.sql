-- REPORTS: the charge-slip lines and the staged slip lines, where the older slip printers point a slip's tables.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after schema.sql and billing.sql (see README.md).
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
