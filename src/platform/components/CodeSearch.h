#pragma once
#include "platform/components/SuiteComponent.h"
#include <QString>
#include <QVariantMap>

namespace ui {
class WindowHost;
}

namespace components {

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

} // namespace components
