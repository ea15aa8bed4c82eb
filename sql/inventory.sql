SET ANSI_NULLS ON
SET QUOTED_IDENTIFIER ON
GO
-- INVENTORY: the stock-card write and the tie of each posted stock line to its card row.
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
USE INVENTORY
GO
-- The program's procedures in INVENTORY, each as it stands before this run (its object and when it was
-- last altered; none where it is not there yet): the last batch prints the outcome only where this run
-- created or altered every one.
IF OBJECT_ID('tempdb..#VelmorProcedures') IS NOT NULL
    DROP TABLE #VelmorProcedures
CREATE TABLE #VelmorProcedures (Name sysname COLLATE DATABASE_DEFAULT NOT NULL, ObjectId int NULL, ModifiedOn datetime NULL)
INSERT INTO #VelmorProcedures (Name, ObjectId, ModifiedOn)
SELECT v.Name, o.object_id, o.modify_date
FROM (VALUES ('spInv_AppendStockCard'), ('spVelmor_TieStockLine')) v (Name)
LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')
-- Without sqlcmd -b a USE that failed leaves the session in another database, and the batches after it run.
IF DB_NAME() <> N'INVENTORY'
BEGIN
    RAISERROR('inventory.sql: this session is not in INVENTORY (USE INVENTORY failed): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
-- The program alters only its own procedures, whose definition carries the line "-- VelmorProgramModule": where one of
-- these names is another's (the hospital's), nothing below runs (check.sql names it).
ELSE IF EXISTS (SELECT 1 FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId
                WHERE p.ObjectId IS NOT NULL AND (m.definition IS NULL OR m.definition NOT LIKE '%-- VelmorProgramModule%'))
BEGIN
    RAISERROR('A procedure of INVENTORY that is not the program''s has the name of one of the program''s (check.sql names it): nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1)
    SET NOEXEC ON
END
GO

-- One stock-card row (no package); the location's on-hand falls by the quantity. A location that holds no on-hand
-- row of the item is refused in words and nothing is written (the on-hand would change no row). A return (a
-- negative quantity) marked D in @Option2 also cancels the charge it returns, a live line of the charges ledger (read
-- through the charge view, BILLING..vwVelmor_ChargeLines) of the item under the reference, of that quantity and
-- amount, of the department in @Option1 (any department when it is empty), that was issued from the location.
-- @SelectedChargeID, the last parameter, names the line (its ChargeID as the charge view gives it): the program
-- passes the line the user selected, and only that line is cancelled, or the call is refused when it no longer
-- stands or does not agree with the other arguments. Without it (the hospital's own callers pass 26 arguments or
-- fewer, and so does the program where the hospital's list gives no key) a dosage in @DosageID names the line: the
-- oldest of them whose own card row holds that dosage, else the oldest of them without a card row of its own (another
-- writer's line, or one posted before the tie: nothing records its dosage, so it agrees with any). A line whose own
-- card row holds another dosage is another line, never taken for it; when no line that agrees stands the call is
-- refused and writes nothing. A slip may hold both kinds (the program's tied line beside another writer's equal
-- untied line): a dosage that no standing tied line holds takes the untied line. Without a dosage the line is the oldest of
-- them, one whose own card row holds no dosage first (README.md, "A stock line and its card row").
-- A line was issued from where its own stock-card row was written when it was posted (the department may keep its
-- stock elsewhere since): the posting ties each stock line to its card row in INVENTORY..tbVelmorStockLine, in its
-- own transaction (dbo.spVelmor_TieStockLine, below), so that no other line or card row of the same item, reference,
-- quantity and amount (a service line of the code, another writer's card row) is ever taken for it. A line without
-- a card row of its own (one posted before the tie, or by another writer) was issued from where its department keeps
-- its stock. Two stations returning the item under the same reference of the admission wait for each other: the
-- return takes an application lock of that item and reference (sp_getapplock, held to the end of the transaction)
-- before it reads the view, and locks no row of the view's tables (the hospital's patient tables among them; a lock
-- hint on a view reaches every table the view reads). When no line stands (the other station cancelled it first)
-- the call is refused and writes nothing. The line is cancelled through BILLING..spVelmor_RevokeChargeLine,
-- the mapping point that writes the hospital's ledger (README.md), which locks the ledger rows it writes. It writes
-- three tables: all or none.
CREATE OR ALTER PROCEDURE dbo.spInv_AppendStockCard
    @HospNum varchar(20),
    @IDNum varchar(20),
    @ItemID varchar(20),
    @TransDate datetime,
    @RefNum varchar(20),
    @Quantity numeric(18,4),
    @Flag1 int = 0,
    @Amount numeric(18,4),
    @UserID varchar(20),
    @DosageID varchar(20) = '',
    @Remarks varchar(200) = '',
    @LocationID varchar(10),
    @Reference varchar(20) = '',
    @RoomID varchar(10) = '',
    @Flag2 int = 1,
    @RevenueID varchar(2),
    @StockRevenueID varchar(2),
    @Option1 varchar(20) = null,
    @Option2 varchar(20) = null,
    @Option3 varchar(20) = null,
    @Option4 varchar(20) = null,
    @PatientType varchar(2) = '',
    @Option5 varchar(20) = null,
    @Option6 varchar(20) = null,
    @Option7 varchar(20) = null,
    @Flag3 int = 0,
    @SelectedChargeID int = null
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM INVENTORY..tbinvent WHERE ItemID = @ItemID AND LocationID = @LocationID)
    BEGIN
        DECLARE @NoStock varchar(300) = concat('The stock location ', ltrim(rtrim(@LocationID)), ' keeps no on-hand record of item ',
            ltrim(rtrim(@ItemID)), ': nothing was written. Ask the inventory section to add the item to that location.');
        THROW 50002, @NoStock, 1;
    END
    DECLARE @ChargeID int = NULL;
    IF @Quantity < 0 AND @Option2 = 'D'
    BEGIN
        DECLARE @Returning varchar(100) = concat('VelmorStockReturn ', upper(ltrim(rtrim(@IDNum))), '|', upper(ltrim(rtrim(@ItemID))),
            '|', upper(ltrim(rtrim(@RefNum))));
        DECLARE @Locked int = -999;
        EXEC @Locked = sp_getapplock @Returning, 'Exclusive', 'Transaction';
        IF @Locked < 0
            THROW 50003, 'Another station is returning this item of the slip: nothing was written. Try again.', 1;
        DECLARE @Department varchar(20) = nullif(ltrim(rtrim(@Option1)), '');
        DECLARE @Dosage varchar(20) = ltrim(rtrim(isnull(@DosageID, '')));
        -- Without the key, a dosage passed names the line: one whose own card row holds it (the program posted it),
        -- else one without a card row of its own; never one whose own card row holds another dosage.
        SELECT TOP 1 @ChargeID = C.ChargeID
        FROM BILLING..vwVelmor_ChargeLines C
        WHERE (@SelectedChargeID IS NULL OR C.ChargeID = @SelectedChargeID)
            AND C.IdNum = ltrim(rtrim(@IDNum)) AND C.ItemID = ltrim(rtrim(@ItemID)) AND C.RefNum = ltrim(rtrim(@RefNum))
            AND C.Quantity = -@Quantity AND C.Amount = -@Amount AND C.Status IS NULL
            AND (@Department IS NULL OR C.RevenueID = @Department)
            AND (@SelectedChargeID IS NOT NULL OR @Dosage = ''
                 OR NOT EXISTS (SELECT 1 FROM INVENTORY..tbVelmorStockLine T WHERE T.ChargeID = C.ChargeID)
                 OR EXISTS (SELECT 1 FROM INVENTORY..tbVelmorStockLine T
                            INNER JOIN INVENTORY..tbInvStockcard S ON S.SequenceNumber = T.SequenceNumber
                            WHERE T.ChargeID = C.ChargeID AND S.DosageID = @Dosage))
            AND isnull((SELECT S.LocationID FROM INVENTORY..tbVelmorStockLine T
                        INNER JOIN INVENTORY..tbInvStockcard S ON S.SequenceNumber = T.SequenceNumber
                        WHERE T.ChargeID = C.ChargeID),
                (SELECT R.LocationID FROM BUILD_FILE..tbCoRevenueCode R WHERE R.RevenueID = C.RevenueID)) = ltrim(rtrim(@LocationID))
        ORDER BY CASE WHEN (SELECT ltrim(rtrim(isnull(S.DosageID, ''))) FROM INVENTORY..tbVelmorStockLine T
                            INNER JOIN INVENTORY..tbInvStockcard S ON S.SequenceNumber = T.SequenceNumber
                            WHERE T.ChargeID = C.ChargeID) = @Dosage THEN 0 ELSE 1 END, C.ChargeID;
        IF @ChargeID IS NULL
            THROW 50001, 'There is no charge of this item under this reference left to return.', 1;
    END
    INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID, DosageID,
        LocationID, RoomID, RevenueID, StockRevenueID, PatientType, PackageID)
    VALUES (@HospNum, @IDNum, @ItemID, @TransDate, @RefNum, @Quantity, @Amount, @UserID, @DosageID,
        @LocationID, @RoomID, @RevenueID, @StockRevenueID, @PatientType, '');
    UPDATE INVENTORY..tbinvent SET OnHand = isnull(OnHand, 0) - @Quantity WHERE ItemID = @ItemID AND LocationID = @LocationID;
    IF @ChargeID IS NOT NULL
        EXEC BILLING..spVelmor_RevokeChargeLine @ChargeID, @TransDate, @UserID;
    COMMIT TRANSACTION;
END
GO

-- Ties a stock line that Post Charges has just posted to the stock-card row written for it (@SequenceNumber), in
-- the posting's transaction: the line is the newest of the item under the reference of the department on the
-- admission (through the charge view) that is tied to no card row yet; the posting has just written it, under a
-- reference of its own. A return and the posted list find the location the line was issued from by this tie. A
-- posting whose ledger line the charge view does not show, or without a card row, ties nothing: its line is then
-- one without a card row of its own.
CREATE OR ALTER PROCEDURE dbo.spVelmor_TieStockLine
    @IDNum varchar(20),
    @ItemID varchar(20),
    @RefNum varchar(20),
    @RevenueID varchar(2),
    @SequenceNumber int
AS
-- VelmorProgramModule version 7: the program's own procedure (its scripts alter no procedure without this line).
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @ChargeID int = NULL;
    SELECT @ChargeID = max(C.ChargeID)
    FROM BILLING..vwVelmor_ChargeLines C
    WHERE C.IdNum = ltrim(rtrim(@IDNum)) AND C.ItemID = ltrim(rtrim(@ItemID)) AND C.RefNum = ltrim(rtrim(@RefNum))
        AND C.RevenueID = ltrim(rtrim(@RevenueID))
        AND NOT EXISTS (SELECT 1 FROM INVENTORY..tbVelmorStockLine T WHERE T.ChargeID = C.ChargeID);
    IF @ChargeID IS NULL OR isnull(@SequenceNumber, 0) = 0
        RETURN;
    INSERT INTO INVENTORY..tbVelmorStockLine (ChargeID, SequenceNumber) VALUES (@ChargeID, @SequenceNumber);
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
    RAISERROR('inventory.sql: %d of the program''s procedures in INVENTORY were not created or altered (the errors above say why). This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @failed)
    SET NOEXEC ON
END
ELSE
    PRINT 'inventory.sql: the program''s procedures in INVENTORY are in place (version 7).'
GO
