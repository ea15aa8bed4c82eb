/*
 * Address search dialog. It is a frmCodeList whose lister matches the trimmed search text against
 * the start of the zip code, town or province. Its chosen() copies the chosen row into ResultCode,
 * Town and Province.
 */
#include "platform/components/AddressList.h"
#include "platform/db/Connection.h"
#include "platform/db/PrefixSearch.h"
#include "platform/ui/FlexGrid.h"
#include <QLabel>

namespace components {

frmAddressList::frmAddressList(db::ConnectionPtr connection, const QString& text, QWidget* owner)
    : frmCodeList(QStringLiteral("Town / Province"), text,
                  [connection](const QString& typed) {
                      // The condition's SQL fills the where clause, while its values travel
                      // separately as the recordset's parameters.
                      const db::Condition any = db::anyStartsWith(
                          *connection, {QStringLiteral("ZipCode"), QStringLiteral("Town"), QStringLiteral("Province")},
                          typed.trimmed());
                      return connection->openRecordset(
                          QStringLiteral("select ZipCode, Town, Province from BUILD_FILE..tbCoZipCode where %1 order by Town, Province")
                              .arg(any.sql),
                          any.params);
                  },
                  owner,
                  [](ui::FlexGrid& grid) {
                      // Runs after every listing: row 0 is the header row, and the three data
                      // columns get fixed widths. The 7200-twip window leaves a 5400-twip list.
                      grid.setTextMatrix(0, 1, QStringLiteral("Zip Code"));
                      grid.setColWidthTw(1, 1100);
                      grid.setColWidthTw(2, 2200);
                      grid.setColWidthTw(3, 1800);
                  },
                  7200)
{
    lblTitle->setText(QStringLiteral("Search zip code, town or province"));
}

void frmAddressList::chosen()
{
    // Chosen is already filled from the selected row, keyed by the query's column names, when
    // cmdSelect_Click calls this.
    ResultCode = db::Recordset::toText(Chosen.value(QStringLiteral("ZipCode")));
    Town = db::Recordset::toText(Chosen.value(QStringLiteral("Town")));
    Province = db::Recordset::toText(Chosen.value(QStringLiteral("Province")));
}

} // namespace components
