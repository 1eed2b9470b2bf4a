#pragma once

#include <QObject>

// Stands in for the remote manager in the touch model tests: counts what
// the controls and the touch commands send it.
class TouchTestReceiver : public QObject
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
