#pragma once
// What the benchmark programs share: message boxes that only print, a window host that signs
// the demo nurse in and closes every other modal window at once, and the median of the timings.
#include "platform/components/UserComponent.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace bench {

class SilentBox : public ui::MessageBox {
public:
    ui::Answer show(const QString& text, ui::Icon, ui::Buttons, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Ok;
    }
};

class AutoHost : public ui::WindowHost {
public:
    void showModal(QWidget* w) override
    {
        if (auto* d = qobject_cast<components::frmSignIn*>(w)) {
            d->txtEmployeeID->setText(QStringLiteral("N0001"));
            d->txtPassword->setText(QStringLiteral("nurse1"));
            d->cmdOK->click();
        }
    }
    void showModeless(QWidget* w) override { w->show(); }
};

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
