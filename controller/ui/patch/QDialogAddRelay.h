/*
 * Declares a QDialogAddLight whose accept supplies a fixed shape and profile.
 */
#pragma once

#include "QDialogAddLight.h"

// Adds relays.
class QDialogAddRelay : public QDialogAddLight
{
    Q_OBJECT
public:
    explicit QDialogAddRelay(QWidget *parent = nullptr);

public slots:
    void accept() override;
};
