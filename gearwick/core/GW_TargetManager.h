#pragma once

#include "GW_DaliTarget.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>

class GW_ApplicationManager;
class GW_DaliBroadcast;
class GW_DaliGear;
class GW_DaliGroup;
class GW_DaliLevelPresetsListModel;
class GW_TargetTreeModel;

// Which target the user works on: the current node of the target tree,
// with the identify mode (the target blinks while every bus is OFF) and
// the periodic reading of the current gear's level.
class GW_TargetManager : public QObject
{
    Q_OBJECT
    // Writable for the tree view, which sets its model on it.
    Q_PROPERTY(QItemSelectionModel *targetTreeSelectionModel READ targetTreeSelectionModelForView CONSTANT)
    Q_PROPERTY(bool hasCurrentTarget READ hasCurrentTarget NOTIFY currentTargetChanged)
    Q_PROPERTY(GW_DaliTarget::TargetType currentTargetType READ currentTargetType NOTIFY currentTargetChanged)
    Q_PROPERTY(GW_DaliTarget *currentTarget READ currentTarget NOTIFY currentTargetChanged)
    Q_PROPERTY(GW_DaliGear *currentGear READ currentGear NOTIFY currentTargetChanged)
    Q_PROPERTY(GW_DaliGroup *currentGroup READ currentGroup NOTIFY currentTargetChanged)
    Q_PROPERTY(GW_DaliBroadcast *currentBroadcast READ currentBroadcast NOTIFY currentTargetChanged)
    Q_PROPERTY(bool identifyActivated READ identifyActivated WRITE setIdentifyActivated NOTIFY
                   identifyActivateStateChanged)
    Q_PROPERTY(bool autoLevelMonitoringActivated READ autoLevelMonitoringActivated WRITE
                   setAutoLevelMonitoringActivated NOTIFY autoLevelMonitoringActivateStateChanged)

public:
    GW_TargetManager(GW_ApplicationManager *appManager, GW_TargetTreeModel *treeModel,
                     GW_DaliLevelPresetsListModel *presetsModel);
    ~GW_TargetManager() override;

    const QItemSelectionModel *targetTreeSelectionModel() const { return &m_selection; }
    QItemSelectionModel *targetTreeSelectionModelForView() { return &m_selection; }
    QItemSelectionModel *selectionModel() { return &m_selection; }
    bool hasCurrentTarget() const;
    GW_DaliTarget::TargetType currentTargetType() const;
    GW_DaliTarget *currentTarget() const { return m_currentTarget.data(); }
    GW_DaliGear *currentGear() const;
    GW_DaliGroup *currentGroup() const;
    GW_DaliBroadcast *currentBroadcast() const;
    bool identifyActivated() const { return m_identifyActivated; }
    void setIdentifyActivated(bool on);
    bool autoLevelMonitoringActivated() const { return m_autoLevelMonitoringActivated; }
    void setAutoLevelMonitoringActivated(bool on);

    int levelMonitoringInterval() const { return m_levelTimer.interval(); }
    bool isLevelMonitoringRunning() const { return m_levelTimer.isActive(); }
    bool isIdentifyRunning() const { return m_identifyTimer.isActive(); }

public slots:
    void clearTreeSelection();
    void onCurrentTargetChange();

signals:
    void currentTargetChanged();
    void identifyActivateStateChanged();
    void autoLevelMonitoringActivateStateChanged();

private slots:
    void on_identifyTarget_changeState();
    void autoLevelMonitoringCallBack();
    void onTreeRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);

private:
    void sendToAllBroadcasts(bool aMax);
    bool targetBusFree(const GW_DaliTarget *target) const;
    void startLevelMonitoring();

    GW_ApplicationManager *m_appManager;
    GW_TargetTreeModel *m_treeModel;
    GW_DaliLevelPresetsListModel *m_presetsModel;
    QItemSelectionModel m_selection;
    // The tree keeps the target alive; the guard only covers a target that
    // goes with an ancestor node before the selection reports it.
    QPointer<GW_DaliTarget> m_currentTarget;
    bool m_identifyActivated = false;
    QTimer m_identifyTimer;
    bool m_blinkState = false;
    bool m_autoLevelMonitoringActivated = true;
    QTimer m_levelTimer;
};
