#include "patients/WalkIn.h"
#include "platform/components/Components.h"
#include "platform/db/DbError.h"
#include "platform/text/Dates.h"
#include "platform/ui/Twips.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace patients {

QString civilStatusCode(int index)
{
    return QString::number(index);
}

WalkInCheck checkWalkIn(const QString& lastName, const QString& typedBirthDate, const QDate& today)
{
    WalkInCheck check;
    if (lastName.trimmed().isEmpty()) {
        check.refused = WalkInCheck::LastName;
        check.message = QStringLiteral("Please enter the patient's last name.");
        return check;
    }
    const text::TypedDate birth = text::readBirthDate(typedBirthDate, today);
    if (birth.status == text::TypedDate::Invalid) {
        check.refused = WalkInCheck::BirthDate;
        check.message = text::invalidDateMessage(QStringLiteral("Birth Date"), typedBirthDate);
        return check;
    }
    if (birth.isValid())
        check.birthDate = birth.date.toString(QStringLiteral("MM/dd/yyyy"));
    return check;
}

AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text)
{
    if (!codeSearch)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    AddressChoice choice;
    if (!codeSearch->SearchListing(text, 0))
        return choice;
    choice.found = true;
    choice.zipCode = codeSearch->AddressRecord.ResultCode;
    choice.townProvince = codeSearch->AddressRecord.Town + QStringLiteral(", ") + codeSearch->AddressRecord.Province;
    return choice;
}

void focusNextInOrder(QWidget* from, const QList<QList<QWidget*>>& order)
{
    for (int i = 0; i < order.size(); ++i) {
        if (!order[i].contains(from))
            continue;
        const QList<QWidget*>& next = order[(i + 1) % order.size()];
        QWidget* target = next.first();
        for (QWidget* w : next)
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isChecked())
                target = w;
        target->setFocus(Qt::TabFocusReason);
        return;
    }
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    ui::placeTw(b, left, top, width, 315);
    return b;
}

void caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* lbl = new QLabel(text, parent);
    ui::placeTw(lbl, left, top, width, 255);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* f = new QGroupBox(text, parent);
    f->setObjectName(QLatin1String(name));
    ui::placeTw(f, left, top, width, height);
    return f;
}

} // namespace patients
