#pragma once

#include "QtCloudHelper.h"

// The controller's cloud profile-library client: stores downloads in the
// program's profile library, translates its messages and lets the
// application's event loop run while it waits.
class QtCloudHelperTrovaPro2 : public QtCloudHelper
{
    Q_OBJECT

public:
    explicit QtCloudHelperTrovaPro2(QObject *parent = nullptr);

    QString translate(const QString &text) const override;
    void processEvents() override;
};
