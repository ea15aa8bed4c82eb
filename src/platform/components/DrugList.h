#pragma once
#include "platform/components/SuiteComponent.h"
#include <QString>

class QLineEdit;

namespace ui {
class WindowHost;
}

namespace components {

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

} // namespace components
