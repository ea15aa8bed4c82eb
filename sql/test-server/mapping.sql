SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- NEVER FOR A HOSPITAL'S SERVER. The mapping points of a stand-alone test server: the charge and payment views
-- over the ledger tables that the stand-in's versions of the hospital's posting procedures fill (tbBillCharges,
-- tbBillPayments, created by hospital-tables.sql), the procedure that cancels a charge line in that ledger, and
-- the procedure that reads the slip lines the hospital's REPORTS..spGlobal_DumpChargeSlip staged. On a hospital's
-- server the DBA writes these four over the hospital's own tables instead (README.md, "The mapping points"): the
-- views must deliver the same columns and the procedures take the same parameters, which check.sql verifies
-- (contract.tsv lists them, owner "mapping").
-- Refuses a server that holds any object this script would create unless it is marked as a stand-alone test
-- server: a hospital's objects are never replaced by the test server's.
SET NOCOUNT ON
DECLARE @marked int = 0
IF DB_ID('CLINICAL_AREA') IS NOT NULL
    EXEC sp_executesql N'SELECT @mark = count(*) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorTestServer''',
        N'@mark int OUTPUT', @mark = @marked OUTPUT
DECLARE @objects TABLE (Name nvarchar(300))
INSERT INTO @objects VALUES (N'BILLING.dbo.vwVelmor_ChargeLines')
INSERT INTO @objects VALUES (N'BILLING.dbo.vwVelmor_PaymentLines')
INSERT INTO @objects VALUES (N'BILLING.dbo.spVelmor_RevokeChargeLine')
INSERT INTO @objects VALUES (N'REPORTS.dbo.spVelmor_StagedChargeSlip')
DECLARE @held int = (SELECT count(*) FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL)
IF @marked = 0 AND @held > 0
BEGIN
    SELECT Name AS HeldByThisServer FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL ORDER BY Name
    RAISERROR('mapping.sql is for a stand-alone test server only: this server is not marked as one and already holds %d of the objects it would create (listed above). Nothing was changed.', 16, 1, @held)
    SET NOEXEC ON
END
GO
USE BILLING
GO

-- One charge line as every report reads it: what a total sums is ChargedAmount (the lines that stand);
-- cancelled lines are counted apart. A line is cancelled through dbo.spVelmor_RevokeChargeLine (below), not
-- through the view, so the view need not be updatable.
CREATE OR ALTER VIEW dbo.vwVelmor_ChargeLines
AS
    SELECT
        C.ChargeID AS ChargeID,
        C.RevokeDate AS RevokeDate,
        C.RevokeUserID AS RevokeUserID,
        C.RevokeReason AS RevokeReason,
        C.TransDate AS TransDate,
        C.RefNum AS RefNum,
        C.HospNum AS HospNum,
        C.IdNum AS IdNum,
        rtrim(concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))) AS PatientName,
        case when P.IdNum is not null then 'I' when O.PatientType = 'C' then 'C' else 'O' end AS PatientType,
        C.RevenueID AS RevenueID,
        concat(C.RevenueID, ' - ', isnull(R.ItemName, '')) AS Department,
        C.ItemID AS ItemID,
        C.Description AS Description,
        C.Quantity AS Quantity,
        C.Amount AS Amount,
        C.ChargeType AS ChargeType,
        C.RoomID AS RoomID,
        C.DoctorName AS DoctorName,
        C.UserID AS UserID,
        C.Status AS Status,
        case when C.Status = 'R' then 'CANCELLED' else '' end AS StatusText,
        case when C.Status = 'R' then 0 else C.Amount end AS ChargedAmount,
        case when C.Status = 'R' then C.Amount else 0 end AS CancelledAmount,
        case when C.Status = 'R' then 0 else 1 end AS ChargedLines,
        case when C.Status = 'R' then 1 else 0 end AS CancelledLines
    FROM BILLING..tbBillCharges C
    LEFT OUTER JOIN PATIENT_DATA..tbPatient P ON P.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbOutPatient O ON O.IdNum = C.IdNum
    LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum
    LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = C.RevenueID
GO

-- One payment on an admission or registration.
CREATE OR ALTER VIEW dbo.vwVelmor_PaymentLines
AS
    SELECT
        B.PaymentID AS PaymentID,
        B.IdNum AS IdNum,
        B.ORNumber AS ORNumber,
        B.PaymentDate AS PaymentDate,
        B.Amount AS Amount
    FROM BILLING..tbBillPayments B
GO

-- Cancels one charge line (its ChargeID as the charge view gives it): Status R, the date and the employee. The
-- stock card's return runs it inside its transaction, after it has read the line under an update lock.
CREATE OR ALTER PROCEDURE dbo.spVelmor_RevokeChargeLine
    @ChargeID int,
    @RevokeDate datetime,
    @RevokeUserID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE BILLING..tbBillCharges SET Status = 'R', RevokeDate = @RevokeDate, RevokeUserID = @RevokeUserID
    WHERE ChargeID = @ChargeID;
END
GO

USE REPORTS
GO

-- The slip lines an employee staged (through the hospital's REPORTS..spGlobal_DumpChargeSlip) for the slip being
-- printed; reading them takes them out of the staging. Columns: LineID (orders the lines), ItemCode, Description,
-- Quantity, Remarks, Amount, UserID.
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

PRINT 'mapping.sql: the test server''s mapping points are in place.'
GO
