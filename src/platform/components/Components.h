#pragma once
#include "platform/components/HemoMain.h"
#include "platform/components/SuiteComponent.h"
#include "platform/db/Recordset.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QLineEdit;

namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

// Laboratory result viewer (Varnolt.LabResultViewer): the caller sets the properties of the
// result to show, then Show_Results shows, modally through `host`, the results of the request
// with the patient's particulars.
class LabResultViewer : public SuiteComponent {
public:
    explicit LabResultViewer(ui::WindowHost& host) : SuiteComponent(QStringLiteral("Varnolt.LabResultViewer")), m_host(host) {}
    QString CSNumber;          // the result's reference (charge-slip number)
    QString RequestNum;
    bool AutoPrint = false;
    qint16 ViewMode = 0;
    db::ConnectionPtr SQLConnection;
    QString HospitalNumber, IDNumber, RoomNumber, PatientName, Age, Sex, Status, StationID, UserId;
    db::Recordset Recordset;   // the admission's results as the results component answered them

    // Shows the results of RequestNum (of IDNumber) read on SQLConnection.
    virtual void Show_Results();

private:
    ui::WindowHost& m_host;
};

// Drug and stock-card component (Brellin.clsDrug).
class clsDrug : public SuiteComponent {
public:
    clsDrug() : SuiteComponent(QStringLiteral("Brellin.clsDrug")) {}
    // Connects the component on its own connection, for its look-ups; true when it works.
    // Its members that write take the caller's connection (see SuiteComponent).
    bool InitConnect(const QString& connectionString);
    db::ConnectionPtr connection() const { return m_connection; }
    int initConnectCalls() const { return m_initConnectCalls; }

    // The item at a location that SearchDrug found last.
    struct InventRecord {
        QString SellingPriceIn;    // the in-patient selling price, as the item master holds it
        QString SellingPriceOut;   // the out-patient selling price
        double stockOnhand = 0;    // on hand at the location
    };
    QString DrugCode;
    QString DrugName;
    bool Status = false;   // the item is inactive
    InventRecord Invent;

    // The generic names: search(code) is true when the text is a generic's code or name, which
    // GenericName and ClassificationName then describe.
    class GenericRecord {
    public:
        explicit GenericRecord(const clsDrug& drug) : m_drug(drug) {}
        bool search(const QString& code);
        QString GenericName;
        QString ClassificationName;

    private:
        const clsDrug& m_drug;
    };
    GenericRecord Generic{*this};

    // Looks the item code up (its stock at the location; without one, at every location); true
    // makes it the current item, until the next look-up anywhere in the program.
    virtual bool SearchDrug(const QString& itemCode, const QString& locationId = QString());
    // The stock-card movement of an issue to a patient: its 26 arguments in order (an omitted
    // argument is an invalid QVariant, the component's default). Written on the caller's
    // connection, so that it joins the caller's transaction.
    virtual void AppendStockCard(db::Connection& connection, const QVariantList& arguments);

private:
    db::ConnectionPtr m_connection;
    int m_initConnectCalls = 0;
};

// Drug pick list (Ostavel.clsListDrugs) and its by-generic-name sibling (Tamsoret.clsListGeneric).
// The list shows its window through the program's window host, given when it is created.
class clsListDrugs : public SuiteComponent {
public:
    explicit clsListDrugs(ui::WindowHost& host) : clsListDrugs(QStringLiteral("Ostavel.clsListDrugs"), host) {}
    clsListDrugs(const QString& progId, ui::WindowHost& host) : SuiteComponent(progId), m_host(host) {}
    bool InitConnection(const QString& connectionString);
    bool DrugsORCSR = true;
    db::ConnectionPtr connection() const { return m_connection; }
    void setConnection(db::ConnectionPtr connection) { m_connection = std::move(connection); }

    QString ListTitle;
    // The pick list of the items stocked at the location (without one, of every item), narrowed
    // to the text; answers the chosen item's code, "" when the list was left without a choice.
    virtual QString ShowList(const QString& text, bool byGeneric, const QString& locationId = QString());
    // The same, narrowed to what the entry box holds.
    QString ShowList(const QLineEdit* box, bool byGeneric, const QString& locationId = QString());

protected:
    ui::WindowHost& host() { return m_host; }

private:
    db::ConnectionPtr m_connection;
    ui::WindowHost& m_host;
};

// The items listed by their generic names: the text narrows the generic name (or the item's code).
class clsListGeneric : public clsListDrugs {
public:
    explicit clsListGeneric(ui::WindowHost& host) : clsListDrugs(QStringLiteral("Tamsoret.clsListGeneric"), host) {}
    QString ShowList(const QString& text, bool byGeneric, const QString& locationId = QString()) override;
    using clsListDrugs::ShowList;
};

// Key filter (Pirlode.KeyPress): upper-cases a typed key.
class KeyPress : public SuiteComponent {
public:
    KeyPress() : SuiteComponent(QStringLiteral("Pirlode.KeyPress")) {}
    // Answers the key code upper-cased: every letter that has a one-character capital (accented
    // letters included); other keys unchanged.
    int AllUppers(int keyAscii) const { return upperCased(keyAscii); }
    static int upperCased(int keyAscii);
    // The older name of AllUppers.
    int UpperCase(int keyAscii) const { return AllUppers(keyAscii); }
};

// Code search (Fenwarra.clsCodeSearch).
class clsCodeSearch : public SuiteComponent {
public:
    // `host` shows the component's own list windows.
    explicit clsCodeSearch(ui::WindowHost& host) : SuiteComponent(QStringLiteral("Fenwarra.clsCodeSearch")), m_host(host) {}
    QString MTS_Server;
    bool SearchMode = false;
    void Initialize_Classes() { m_initialized = true; }
    bool initialized() const { return m_initialized; }
    db::ConnectionPtr Connection;
    QString CompanyName;

    // What the last successful address search found (kind 0).
    struct Address {
        QString ResultCode;   // the zip code
        QString Town;
        QString Province;
    };
    Address AddressRecord;

    // Kind 1, doctors.
    struct Doctor {
        QString ResultCode, FirstName, LastName, MiddleName;
    };
    Doctor DoctorRecord;
    // Kind 13, civil statuses.
    struct CivilStatusItem {
        QString ResultCode, CivilStatus;
    };
    CivilStatusItem CivilStatusRecord;
    // Kind 16, dosages.
    struct Dosage {
        QString ResultCode;
        QString Frequency;   // doses, as text
    };
    Dosage DosageRecord;
    // Kind 21, the other-revenue items of the section in OtherSectionID, with the class rates
    // as the item table holds them.
    QString OtherSectionID;
    struct OtherRevenueItem {
        QString ResultCode, OtherRevenue;
        QString RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI;
        // The rate of a class letter "A".."I"; RateA for any other.
        QString rate(const QString& roomClass) const;
    };
    OtherRevenueItem OtherRevenueRecord;
    // Kind 6, diets.
    struct DietItem {
        QString ResultCode, Diet, remarks;
    };
    DietItem DietRecord;
    // Kind 18, laboratory examinations, with their rates by room class and their section.
    struct LabExamItem {
        QString ResultCode, LabExam, RateA, RateB, RateC, RateD, RateE, LabSectionID;
    };
    LabExamItem LABExamRecord;
    // Kind 29, X-ray examinations, with their rates by room class.
    struct XRayExamItem {
        QString ResultCode, XrayExam, RateA, RateB, RateC, RateD, RateE;
    };
    XRayExamItem XRayExamRecord;
    // The department catalogues: each kind's exam with its code, its name and its first rate.
    // Kinds 12 audiometry, 14 CT scan, 17 heart station, 18 laboratory, 20 nuclear medicine,
    // 23 rehabilitation medicine, 25 pulmonary, 27 ultrasound, 29 x-ray.
    struct Exam {
        QString ResultCode, ExamName, RateA;
    };
    Exam AudioExamRecord, CTExamRecord, HSExamRecord, NuclearExamRecord, PTExamRecord, RTSExamRecord, UltraSoundRecord;
    // The record of an exam kind in that shape, the laboratory's and the X-ray's included (an
    // empty one for any other kind).
    Exam examRecord(int kind) const;
    static bool isExamKind(int kind);

    // Searches the listing of `kind` for `text` and fills that kind's record; true when found.
    // Kind 0, addresses: a text that is exactly one zip code is found at once; otherwise, in
    // search mode, the address list opens narrowed to the text (zip codes, towns or provinces
    // starting with it) for the user to choose; without search mode nothing else is found.
    // Kind 1, doctors; kind 21, other-revenue items: a text that is exactly one code is found at
    // once; otherwise the list opens narrowed to the text (codes and names starting with it).
    // Kind 13 (civil statuses): as kind 0, an exact code at once, else in search mode the list.
    // Kind 16, dosages: the list opens. Kinds 6 (diets), 18 (laboratory examinations) and 29
    // (X-ray examinations): as kind 0, an exact code at once, else in search mode the list
    // narrowed to the text (codes and names starting with it). Leaving a list without a choice
    // answers false.
    // The exam kinds: a text that is exactly one code is found at once; otherwise, in search
    // mode, the list opens narrowed to the text (codes and names starting with it).
    virtual bool SearchListing(const QString& text, int kind);

private:
    bool searchExam(const QString& text, int kind);
    bool searchAddress(const QString& text);
    bool searchDoctor(const QString& text);
    bool searchDosage(const QString& text);
    bool searchOtherRevenue(const QString& text);
    // An exact code in `codeColumn` of `select` (which ends before its where clause), else in
    // search mode a choice from the list searched by code or name, ordered by name; the row found
    // in `row`.
    bool searchCatalogue(const QString& text, const QString& title, const QString& select, const QString& codeColumn,
                         const QString& nameColumn, QVariantMap& row);
    bool chooseFromList(const QString& title, const QString& text, const QString& select, const QString& codeColumn,
                        const QString& nameColumn, const QString& order, QVariantMap& chosen);
    bool m_initialized = false;
    ui::WindowHost& m_host;
};

// Statement of account (Ulvenna.clsSOA): created and never called.
class clsSOA : public SuiteComponent {
public:
    clsSOA() : SuiteComponent(QStringLiteral("Ulvenna.clsSOA")) {}
};

// Diagnosis-code search (Nolvary.ICDCodeSearch).
class ICDCodeSearch : public SuiteComponent {
public:
    explicit ICDCodeSearch(ui::WindowHost* host = nullptr) : SuiteComponent(QStringLiteral("Nolvary.ICDCodeSearch")), m_host(host) {}
    db::ConnectionPtr ActiveConnection;
    // Looks a diagnosis code up: a search window over the diagnosis codes; answers the code
    // chosen, or "" when none was (or there is no connection).
    virtual QString ValidateICDCode(const QString& code = QString());

private:
    ui::WindowHost* m_host = nullptr;
};

// Nurse-activity data (Selvaro.*).
class clsRequest : public SuiteComponent {
public:
    clsRequest() : SuiteComponent(QStringLiteral("Selvaro.clsRequest")) {}
    // The admission's requests of one kind from the department log book: "1" processed (no
    // result yet), "2" pending, "3" with results. Ten columns: ITEM DESCRIPTION, QTY, DEPT,
    // REQUEST DATE/TIME, Code, REQUESTED BY, PROCESS DATE/TIME, PROCESSED BY, RESULT DATE/TIME,
    // RESULT BY; dates as "MM/dd/yyyy hh:mm:ss AM"; cancelled requests are left out.
    // Kind "4", the stay's vital-sign readings, latest first: DATE / TIME ("MM/dd/yyyy hh:mm:ss AM"),
    // BLOOD PRESSURE, Temperature, RESPIRATORY RATE, PULSE RATE, ENCODER.
    static db::Recordset GetRequests(db::Connection& connection, const QString& idNum, const QString& kind);
};
class clsResults : public SuiteComponent {
public:
    clsResults() : SuiteComponent(QStringLiteral("Selvaro.clsResults")) {}
    // The admission's results of a kind, read on a connection opened from the connection string.
    // Kind "4", laboratory: one record per result in result order, with RequestNum, ResultDate,
    // LabExamID, LabExam, SectionName and Reference. Other kinds answer no record.
    virtual db::Recordset GetResults(const QString& connectionString, const QString& idNum, const QString& kind);
};
class clsConfinementResults : public SuiteComponent {
public:
    clsConfinementResults() : SuiteComponent(QStringLiteral("Selvaro.clsConfinementResults")) {}
    // What one stay (admission or registration) left: kind "1" its medicines (TransDate, Drug Name,
    // Dosage, Quantity: the pharmacy charges still standing), "2" X-ray, "3" ultrasound and "4"
    // CT-scan results (Examination, Exam. Date, INTERPRETATION), in date order.
    static db::Recordset GetConfinementResults(db::Connection& connection, const QString& idNum, const QString& kind);
    static inline const QString CTScanKind = QStringLiteral("4");
};
class clsConfinement : public SuiteComponent {
public:
    clsConfinement() : SuiteComponent(QStringLiteral("Selvaro.clsConfinement")) {}
    // The patient's stays, admissions and registrations, latest first: Admision No.,
    // Admision Date/Time, Discharged Date/Time, Room ("OPD" for a registration). Stays that began
    // after `admissionDate` are left out when it is a date.
    static db::Recordset GetConfinementPeriod(db::Connection& connection, const QString& hospNum, const QDateTime& admissionDate);
};

// Hemodialysis main component (Drossane.clshemomain): the hemodialysis service's members
// (components::HemoMain) with values of its own, apart from clsGlobal's, run on the
// connection start-up gives it (SharedConnection). Its hPatienttype is its own value.
class clshemomain : public SuiteComponent, public components::HemoMain {
public:
    clshemomain();
    db::ConnectionPtr Connection;
    // Where GetPatientIdnum asks its question (start-up gives the program's message boxes).
    void setMessageBox(ui::MessageBox* box) { m_box = box; }
    // Where the package-code view shows itself (the factory gives the program's host).
    void setWindowHost(ui::WindowHost* host) { m_host = host; }

    // The package header the package builder hands to the package class: each reads back the
    // text last set, until the next set.
    QString PackType;     // "1" HMO, "0" NON - HMO
    QString PackName;
    QString PackAmount;
    // True when the package table holds the code (Post Charges and the older assessment ask
    // with the typed text and 0; the kind is not consulted). A blank text is no package.
    bool IsPackageCode(const QString& text, int kind = 0);
    // The new-package-code check: true when no stored package has the code.
    bool IsNewPackageCode(const QString& code);
    // The package-code view: the stored packages' codes, names and types in a list window,
    // shown modally; nothing is read back.
    void ViewPackageCode();

private:
    db::Connection& connection();
    ui::MessageBox* m_box = nullptr;
    ui::WindowHost* m_host = nullptr;
    QString m_patientType;
};

class clsPatientSearch;

// The suite components that start-up creates, in their order, kept for the whole run.
struct SharedComponents {
    std::shared_ptr<LabResultViewer> labResultViewer;        // 1
    std::shared_ptr<clsDrug> drug;                            // 2
    std::shared_ptr<clsPatientSearch> patientSearch;          // 3
    std::shared_ptr<clsListDrugs> listDrugs;                  // 4
    std::shared_ptr<KeyPress> keyPress;                       // 5
    std::shared_ptr<clsCodeSearch> codeSearch;                // 6
    std::shared_ptr<KeyPress> keyPress2;                      // 7
    std::shared_ptr<clsSOA> soa;                              // 8
    std::shared_ptr<ICDCodeSearch> icdCodeSearch;             // 9
    std::shared_ptr<clsRequest> request;                      // 10
    std::shared_ptr<clsResults> results;                      // 11
    std::shared_ptr<clsConfinementResults> confinementResults;// 12
    std::shared_ptr<clsConfinement> confinement;              // 13
    std::shared_ptr<clshemomain> hemoMain;                    // 14
    std::shared_ptr<clsListDrugs> drugList;                   // 15: generic or a second drug list
};

// Creates components by their class names and remembers what it created, in order.
class ComponentFactory {
public:
    // Components that show messages or windows show them through `box` and `host`.
    ComponentFactory(ui::MessageBox& box, ui::WindowHost& host);
    std::shared_ptr<SuiteComponent> create(const QString& progId);
    template <class T> std::shared_ptr<T> make(const QString& progId)
    {
        return std::dynamic_pointer_cast<T>(create(progId));
    }
    const QStringList& created() const { return m_created; }
    // Replaces how a class is created (a different implementation of the same component).
    void setMaker(const QString& progId, std::function<std::shared_ptr<SuiteComponent>()> maker)
    {
        m_makers[progId.toLower()] = std::move(maker);
    }

private:
    std::map<QString, std::function<std::shared_ptr<SuiteComponent>()>> m_makers;
    QStringList m_created;
};

} // namespace components
