#pragma once
#include "platform/components/CodeList.h"
#include "platform/db/Forward.h"

namespace components {

// The code-search component's address list: zip codes with their towns and provinces, narrowed
// by the first letters of a zip code, town or province (the components' search list).
class frmAddressList : public frmCodeList {
    Q_OBJECT
public:
    frmAddressList(db::ConnectionPtr connection, const QString& text, QWidget* owner = nullptr);

    QString ResultCode, Town, Province;

protected:
    void chosen() override;
};

} // namespace components
