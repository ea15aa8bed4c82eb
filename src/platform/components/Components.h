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

namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

// Laboratory result viewer (Varnolt.LabResultViewer).
class LabResultViewer : public SuiteComponent {
public:
    LabResultViewer() : SuiteComponent(QStringLiteral("Varnolt.LabResultViewer")) {}
    db::ConnectionPtr SQLConnection;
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

private:
    db::ConnectionPtr m_connection;
    int m_initConnectCalls = 0;
};

// Drug pick list (Ostavel.clsListDrugs) and its by-generic-name sibling (Tamsoret.clsListGeneric).
class clsListDrugs : public SuiteComponent {
public:
    clsListDrugs() : SuiteComponent(QStringLiteral("Ostavel.clsListDrugs")) {}
    explicit clsListDrugs(const QString& progId) : SuiteComponent(progId) {}
    bool InitConnection(const QString& connectionString);
    bool DrugsORCSR = true;
    db::ConnectionPtr connection() const { return m_connection; }

private:
    db::ConnectionPtr m_connection;
};

class clsListGeneric : public clsListDrugs {
public:
    clsListGeneric() : clsListDrugs(QStringLiteral("Tamsoret.clsListGeneric")) {}
};

// Key filter (Pirlode.KeyPress): upper-cases a typed key.
class KeyPress : public SuiteComponent {
public:
    KeyPress() : SuiteComponent(QStringLiteral("Pirlode.KeyPress")) {}
    // Answers the key code upper-cased (letters only; other keys unchanged).
    int UpperCase(int keyAscii) const;
};

// Code search (Fenwarra.clsCodeSearch).
class clsCodeSearch : public SuiteComponent {
public:
    clsCodeSearch() : SuiteComponent(QStringLiteral("Fenwarra.clsCodeSearch")) {}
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

    // Searches the listing of `kind` for `text` and fills that kind's record; true when found.
    // Kind 0, addresses: a text that is exactly one zip code is found at once; otherwise, in
    // search mode, the address list opens narrowed to the text (zip codes, towns or provinces
    // starting with it) for the user to choose; without search mode nothing else is found.
    bool SearchListing(const QString& text, int kind);
    // Where the component's own list windows are shown (the screen when not set).
    void setWindowHost(ui::WindowHost* host) { m_host = host; }

private:
    bool searchAddress(const QString& text);
    bool m_initialized = false;
    ui::WindowHost* m_host = nullptr;
};

// Statement of account (Ulvenna.clsSOA): created and never called.
class clsSOA : public SuiteComponent {
public:
    clsSOA() : SuiteComponent(QStringLiteral("Ulvenna.clsSOA")) {}
};

// Diagnosis-code search (Nolvary.ICDCodeSearch).
class ICDCodeSearch : public SuiteComponent {
public:
    ICDCodeSearch() : SuiteComponent(QStringLiteral("Nolvary.ICDCodeSearch")) {}
    db::ConnectionPtr ActiveConnection;
};

// Nurse-activity data (Selvaro.*).
class clsRequest : public SuiteComponent {
public:
    clsRequest() : SuiteComponent(QStringLiteral("Selvaro.clsRequest")) {}
};
class clsResults : public SuiteComponent {
public:
    clsResults() : SuiteComponent(QStringLiteral("Selvaro.clsResults")) {}
};
class clsConfinementResults : public SuiteComponent {
public:
    clsConfinementResults() : SuiteComponent(QStringLiteral("Selvaro.clsConfinementResults")) {}
};
class clsConfinement : public SuiteComponent {
public:
    clsConfinement() : SuiteComponent(QStringLiteral("Selvaro.clsConfinement")) {}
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

private:
    db::Connection& connection();
    ui::MessageBox* m_box = nullptr;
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
    ComponentFactory();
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
