-- STATION: the charge-slip lines and the staged slip lines, where the older assessment's slip printer points a slip's tables.
-- Safe to run again: every procedure is CREATE OR ALTER. Run after schema.sql and billing.sql (see README.md).
USE STATION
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

-- REPORTS..spVelmor_StagedChargeSlip: the lines an employee staged for the slip being printed; reading them takes them out of the staging.
CREATE OR ALTER PROCEDURE dbo.spVelmor_StagedChargeSlip
    @UserID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    EXEC REPORTS..spVelmor_StagedChargeSlip @UserID;
END
GO
