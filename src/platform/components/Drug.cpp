// The drug component's item look-up, stock-card movement and pick list.
#include "platform/components/CodeList.h"
#include "platform/components/Components.h"
#include "platform/db/DbError.h"
#include "platform/hospitaldb/TextSearch.h"
#include "platform/ui/WindowHost.h"

namespace components {

bool clsDrug::SearchDrug(const QString& itemCode, const QString& locationId)
{
    if (!m_connection)
        return false;
    const db::Recordset rs = m_connection->openRecordset(QStringLiteral(
        "select M.ItemID, M.ItemName, M.SellingPriceIn, M.SellingPriceOut, isnull(I.OnHand, 0) as OnHand, isnull(M.Status, 'A') as Status"
        " from INVENTORY..tbInvMaster M left outer join INVENTORY..tbinvent I on I.ItemID = M.ItemID and I.LocationID = ?"
        " where M.ItemID = ?"), {locationId, itemCode.trimmed()});
    if (rs.isEmpty())
        return false;
    DrugCode = rs.text(QStringLiteral("ItemID"));
    DrugName = rs.text(QStringLiteral("ItemName"));
    Invent.SellingPriceIn = rs.text(QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOut = rs.text(QStringLiteral("SellingPriceOut"));
    Invent.stockOnhand = rs.number(QStringLiteral("OnHand"));
    Status = rs.text(QStringLiteral("Status")) == QLatin1String("I");
    return true;
}

bool clsDrug::GenericLookup::search(const QString& code)
{
    if (!m_drug.connection())
        return false;
    const db::Recordset rs = m_drug.connection()->openRecordset(
        QStringLiteral("select GenericName, ClassificationName from INVENTORY..tbInvGeneric where GenericID = ?"), {code.trimmed()});
    if (rs.isEmpty())
        return false;
    GenericName = rs.text(QStringLiteral("GenericName"));
    ClassificationName = rs.text(QStringLiteral("ClassificationName"));
    return true;
}

void clsDrug::AppendStockCard(db::Connection& connection, const QVariantList& arguments)
{
    if (arguments.size() != 26)
        throw db::DbError(QStringLiteral("AppendStockCard takes 26 arguments."), QStringLiteral("Brellin.clsDrug"));
    connection.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), arguments);
}

QString clsListDrugs::ShowList(const QString& text, bool, const QString& locationId)
{
    if (!m_connection)
        return QString();
    db::ConnectionPtr connection = m_connection;
    frmCodeList list(ListTitle.isEmpty() ? QStringLiteral("Medicines and Supplies") : ListTitle, text.trimmed(),
                     [connection, locationId](const QString& typed) {
        const QString prefix = typed.trimmed();
        const hospitaldb::Condition codeOrName =
            hospitaldb::eitherStartsWith(*connection, QStringLiteral("M.ItemID"), QStringLiteral("M.ItemName"), prefix);
        if (locationId.isEmpty())   // no location: every item of the master
            return connection->openRecordset(QStringLiteral(
                "select M.ItemID as Code, M.ItemName, M.SellingPriceIn, M.SellingPriceOut from INVENTORY..tbInvMaster M"
                " where %1 order by M.ItemName").arg(codeOrName.sql), codeOrName.params);
        return connection->openRecordset(QStringLiteral(
            "select M.ItemID as Code, M.ItemName, I.OnHand, M.SellingPriceIn, M.SellingPriceOut"
            " from INVENTORY..tbInvMaster M inner join INVENTORY..tbinvent I on I.ItemID = M.ItemID and I.LocationID = ?"
            " where %1 order by M.ItemName").arg(codeOrName.sql),
            QVariantList{locationId} + codeOrName.params);
    });
    ui::ScreenWindowHost screen;
    (m_host ? *m_host : static_cast<ui::WindowHost&>(screen)).showModal(&list);
    return list.Valid ? db::Recordset::toText(list.Chosen.value(QStringLiteral("Code"))) : QString();
}

} // namespace components
