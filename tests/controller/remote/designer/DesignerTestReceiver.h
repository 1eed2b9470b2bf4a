#pragma once

#include <QObject>

// Stands in for the remote manager in the designer tests: counts the live
// updates of the controls and the re-sends that the touch commands ask for.
class DesignerTestReceiver : public QObject
{
    Q_OBJECT

public:
    int updates = 0;
    int reinits = 0;
    QObject *lastSender = nullptr;

public slots:
    void onUpdateRemoteControls()
    {
        ++updates;
        lastSender = sender();
    }
    void onReinitRemoteControls() { ++reinits; }
};
