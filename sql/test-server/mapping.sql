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
-- Refuses a server that holds any object that this script or the other scripts of test-server/ would create unless
-- it is marked as a stand-alone test server: a hospital's objects are never replaced by the test server's.
-- Written by velmor_sqlschema from the three scripts' objects: do not edit this batch.
SET NOCOUNT ON
DECLARE @marked int = 0
IF DB_ID('CLINICAL_AREA') IS NOT NULL
    EXEC sp_executesql N'SELECT @mark = count(*) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorTestServer''',
        N'@mark int OUTPUT', @mark = @marked OUTPUT
DECLARE @objects TABLE (Name nvarchar(300))
INSERT INTO @objects VALUES (N'BILLING.dbo.tbAssessmentNum')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbBillCharges')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbBillExamListing')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbBillPayments')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbCashAssessment')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbCashCommunication')
INSERT INTO @objects VALUES (N'BILLING.dbo.tbReceivableOtherInfo')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoAudioExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoCivilStatus')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoCompany')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoCTExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoDiet')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoDoctor')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoDosage')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoHolidays')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoHSExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoICD10')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoLabExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoLabSpecimen')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoLabSpecimenExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoNuclearExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.TbCoOtherRevenue')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoPTExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoRevenueCode')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoRoom')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoRoomClass')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoRTSExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoultraexam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbcoXrayExam')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.tbCoZipCode')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbChargeSlipSetUp')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbGenericChargeslip')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbNurseDietList')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbNurseEcgReport')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbNursePulmoReport')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbNurseRequestStatus')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbPulmoRequest')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbPulmoRequestNum')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbUserLogs')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbVelmor_settings')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbVelmorChargePrint')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbVelmorlogbook')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.tbVelmorUserSetting')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanAssessment')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanChargePrint')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanChargeSlip')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanCharging')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanDischargeNotice')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbDorvanSettings')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemo_settings')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemoCashPatient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbhemodialysisLogbook')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbhemodialysismasterfile')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemodialysisMonitor')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemodialysisResultEntry')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemoMaster')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbHemoNurseRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbhemopackage')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbhemosummarymeds')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.tbNurseHemoSlip')
INSERT INTO @objects VALUES (N'INVENTORY.dbo.tbinvent')
INSERT INTO @objects VALUES (N'INVENTORY.dbo.tbInvGeneric')
INSERT INTO @objects VALUES (N'INVENTORY.dbo.tbInvLocation')
INSERT INTO @objects VALUES (N'INVENTORY.dbo.tbInvMaster')
INSERT INTO @objects VALUES (N'INVENTORY.dbo.tbInvStockcard')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.tbLabRequestForm')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.tbLabResult')
INSERT INTO @objects VALUES (N'PASSWORD.dbo.tbDepartmentAccess')
INSERT INTO @objects VALUES (N'PASSWORD.dbo.tbpasswordmaster')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbAdmitWithBalanceLogs')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbHospitalInfo')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbMaster')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbMasterAllergies')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbOutPatient')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbPatient')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbPatient2')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbPatientHistory')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbPatientNumbers')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.tbPatientRoomTransfer')
INSERT INTO @objects VALUES (N'RADIOLOGY.dbo.tbRadioRequest')
INSERT INTO @objects VALUES (N'RADIOLOGY.dbo.tbRadioResult')
INSERT INTO @objects VALUES (N'REPORTS.dbo.tbCensusByStation')
INSERT INTO @objects VALUES (N'REPORTS.dbo.tbDumpChargeSlip')
INSERT INTO @objects VALUES (N'STATION.dbo.tbDorvanAuditReport')
INSERT INTO @objects VALUES (N'STATION.dbo.tbDorvanSlip')
INSERT INTO @objects VALUES (N'STATION.dbo.tbHeartResult')
INSERT INTO @objects VALUES (N'STATION.dbo.tbHeartResultDetail')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurse_StatRequest')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseDiet')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseDischargeList')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseExamPrices')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseExams')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseLabMaster')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseOtherDepartments')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseProfile')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseStation')
INSERT INTO @objects VALUES (N'STATION.dbo.tbNurseVitalSigns')
INSERT INTO @objects VALUES (N'STATION.dbo.tbORChargePrint')
INSERT INTO @objects VALUES (N'STATION.dbo.tbRehabResult')
INSERT INTO @objects VALUES (N'STATION.dbo.tbStationResult')
INSERT INTO @objects VALUES (N'PASSWORD.dbo.tbPasswordMain')
INSERT INTO @objects VALUES (N'BILLING.dbo.sp_pars_computehospitalbillsummarized')
INSERT INTO @objects VALUES (N'BILLING.dbo.sp_Pars_UpdateReceivableOtherInfo')
INSERT INTO @objects VALUES (N'BILLING.dbo.spGlobal_CashUpdate')
INSERT INTO @objects VALUES (N'BILLING.dbo.spGlobal_RegisteredOPD')
INSERT INTO @objects VALUES (N'BUILD_FILE.dbo.Build_GetHolidayToday')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.List_All_VelmorCharges')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.List_All_VelmorCharges_TotalAmountPerChargeSlip')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.LoadUserLogs')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.Nurse_addecg_rep')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.Nurse_addpulmo_rep')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.Nurse_Save_Allergy')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.Nurse_Save_Profile')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Add_PTCashPatient')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Check_User_Department_Access')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Get_ADMPackage_Items')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Get_AdmPackages')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Get_PTCashPatient')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_GetPTCashInfo')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_hrtsearchresult')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_PulmoAddRequest')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_pulmogetrequestnum')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_pulmoincrequestnum')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.sp_Velmor_SaveUserSetting')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spDorvan_AppendVelmorLogBook')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spGenerateChargeSlipFormat')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spHemo_ShowRecievable')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spSaveUserLogs')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_Append_Charging')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_Append_LogBook')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_AppendChargingNew')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_AppendVelmorLogBook')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_AssessmentStatusNew')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_ChargingCodes')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_DietList')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_GetAccountName')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_GetCT')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_GetDoctor')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_GetPackageItems')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_GetPatient')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_getultra')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_getxray')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_ListOfDrugs')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_LoadDischargeNoticeCount')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_LoadReceivable_Patient')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_LoadReceivable_Patient_Seach')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_LoadReceivable_Patient_SeachbyIdnum')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_LoadupdatedSummary')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_RequestStatus')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_SaveChargePrint')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_SearchRevenue')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_UpdateCharging')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.spVelmor_VerifyCharges')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.CheckClassificationType')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.Hemo_UpdateNurse')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.sp_Hemo_PatientInfoForSOA')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spdorvan_Append_Charging')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_Assessment')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_AssessRevoke')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_BuildPackage')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_CancelList')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_CancelRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_CashExams')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_ChargesbyPatient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_CheckDcrNotice')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_ClearPatientForDischarge')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_DialysisFile')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spdorvan_DumpChargeSlip')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_GetHemodCashExams')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spdorvan_GetOPD_Patient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_GetPackageCharges')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_GlobalDumpChargeSlip')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_HemoCashList')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_HemoSearchCashList')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_ListOfDrugs')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_LoadAuditReport')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_LoadCashPatient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spdorvan_LoadDischargeNotice')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spdorvan_LoadDischargeNoticePatient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_LoadRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_Rates')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveCashCancel')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveChargePrint')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveDialysisMonitor')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveDialysisSheet')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveHemoCashPatient')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveHemodialysisTreatMentRecord')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SaveSummaryMeds')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SearchNurseDischargeOrder')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_SendDcrNotice')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_UpdateDialysisMonitor')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spDorvan_UpdatePackage')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spHemo_LoadPHCSRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spHemo_NurseRequest')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spHEmo_SaveSettings')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spHemo_UpdateCharging')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.spHemo_VerifyCharges')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.Update_Chargeslip')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.Lab_CleanUp_tbLabRequestForm')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.Lab_NurseCharging2')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.Lab_SaveRequestForm')
INSERT INTO @objects VALUES (N'LABORATORY.dbo.Verifiy_Chargeslip')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.OPD_GetFirstRate')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.sp_Adm_CensusByStation')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.sp_Adm_MasterPatientSearch')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.sp_Adm_SaveAdmitWithBalanceLogs')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.sp_AOPD_LoadConsultation')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spAddCashPatient')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spGlobal_ListWalkIn')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spGlobal_LoadWalkIn')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spGlobal_OutMaster')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spGlobal_UpdateWalkIn')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spGlobal_WalkIn')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.spPatient_data_Assessment')
INSERT INTO @objects VALUES (N'RADIOLOGY.dbo.spGlobal_ConfinedPatients')
INSERT INTO @objects VALUES (N'RADIOLOGY.dbo.spGlobal_RegisteredOPD')
INSERT INTO @objects VALUES (N'RADIOLOGY.dbo.spRadio_SaveRequestOnly')
INSERT INTO @objects VALUES (N'REPORTS.dbo.spGlobal_DumpChargeSlip')
INSERT INTO @objects VALUES (N'STATION.dbo.AudioExams')
INSERT INTO @objects VALUES (N'STATION.dbo.CheckIfPNF')
INSERT INTO @objects VALUES (N'STATION.dbo.CheckIfValidPHICPatient')
INSERT INTO @objects VALUES (N'STATION.dbo.CTExams')
INSERT INTO @objects VALUES (N'STATION.dbo.HSExams')
INSERT INTO @objects VALUES (N'STATION.dbo.LaboratoryExams')
INSERT INTO @objects VALUES (N'STATION.dbo.List_PendingRequest')
INSERT INTO @objects VALUES (N'STATION.dbo.NuclearExams')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_AppendDiet')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_CheckDischargeNotice')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_CheckExam_Posted')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_CheckExamStatus')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_CheckPatientRoom')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_dischargeList')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_GetExamAmount')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_GetHrt')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_GetNuclear')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_GetPT')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_GetPulmo')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_SaveLabMaster')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_UpdateNurseLogBook')
INSERT INTO @objects VALUES (N'STATION.dbo.Nurse_UpdateVitalSigns')
INSERT INTO @objects VALUES (N'STATION.dbo.OtherExams')
INSERT INTO @objects VALUES (N'STATION.dbo.PTExams')
INSERT INTO @objects VALUES (N'STATION.dbo.RTSExams')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Dorvan_SaveChargePrint')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Get_ADMPackage_Items')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse__GetLabStatRequest_RequestNumber')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_Get_2dechoResults')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_Get_RequestNum_ReferenceNum')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_GetCerebroResult')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_GetECGResult')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_GetPatient_LabResult_MaxCol')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_GetPatient_LabResult_NormalValues')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_GetVenousDuplexResult')
INSERT INTO @objects VALUES (N'STATION.dbo.sp_Nurse_SaveStatRequest')
INSERT INTO @objects VALUES (N'STATION.dbo.spDorvan_SearchPatient')
INSERT INTO @objects VALUES (N'STATION.dbo.spGlobal_SaveCharges')
INSERT INTO @objects VALUES (N'STATION.dbo.spNurse_PrintToWard')
INSERT INTO @objects VALUES (N'STATION.dbo.UltraExams')
INSERT INTO @objects VALUES (N'STATION.dbo.XrayExams')
INSERT INTO @objects VALUES (N'CLINICAL_AREA.dbo.fn_IsHMO')
INSERT INTO @objects VALUES (N'HEMODIALYSIS.dbo.fn_HemoIPDPrice')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.fn_GetCompleteAddress')
INSERT INTO @objects VALUES (N'PATIENT_DATA.dbo.fn_GetPatientName')
INSERT INTO @objects VALUES (N'BILLING.dbo.vwVelmor_ChargeLines')
INSERT INTO @objects VALUES (N'BILLING.dbo.vwVelmor_PaymentLines')
INSERT INTO @objects VALUES (N'BILLING.dbo.spVelmor_RevokeChargeLine')
INSERT INTO @objects VALUES (N'REPORTS.dbo.spVelmor_StagedChargeSlip')
DECLARE @held int = (SELECT count(*) FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL)
IF @marked = 0 AND @held > 0
BEGIN
    SELECT Name AS HeldByThisServer FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL ORDER BY Name
    RAISERROR('mapping.sql is for a stand-alone test server only: this server is not marked as one and already holds %d of the objects the test server''s scripts would create (listed above). Nothing was changed. This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF (or connect again) before running anything else.', 16, 1, @held)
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
-- stock card's return runs it inside its transaction, after it has found the line through the view without a lock:
-- the line is locked here, its row alone, and one that no longer stands (cancelled meanwhile by another writer of
-- the ledger) is refused, so that the return writes nothing and no line is cancelled twice.
CREATE OR ALTER PROCEDURE dbo.spVelmor_RevokeChargeLine
    @ChargeID int,
    @RevokeDate datetime,
    @RevokeUserID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    IF NOT EXISTS (SELECT 1 FROM BILLING..tbBillCharges WITH (UPDLOCK, ROWLOCK) WHERE ChargeID = @ChargeID AND Status IS NULL)
        THROW 50001, 'The charge line to cancel no longer stands (another station cancelled it): nothing was written.', 1;
    UPDATE BILLING..tbBillCharges SET Status = 'R', RevokeDate = @RevokeDate, RevokeUserID = @RevokeUserID
    WHERE ChargeID = @ChargeID AND Status IS NULL;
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
