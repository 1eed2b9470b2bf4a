#pragma once

#include <QObject>

// What the touch model and its edit commands reach of the remote manager:
// a changed control leaves as a control update (onUpdateRemoteControls,
// called through a control's updateRemote()), an edit sends the show
// description again (onReinitRemoteControls). Both do nothing here; the
// controller's manager registers itself with CTouchControl::setRemoteReceiver.
class QApplicationRemoteManager : public QObject
{
    Q_OBJECT

public:
    explicit QApplicationRemoteManager(QObject *parent = nullptr);
    ~QApplicationRemoteManager() override;

public slots:
    virtual void onReinitRemoteControls();
    virtual void onUpdateRemoteControls();
};
