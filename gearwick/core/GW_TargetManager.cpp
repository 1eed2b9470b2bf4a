/*
 * Follows the current index of the selection model and turns it into a target: a bus node gives
 * its broadcast, a gear or group node gives itself, and other nodes give none. Two timers act on
 * that target, one for blinking and one for reading the level, and both are moved over when the
 * target changes. Changes of the tree lead back to the same handler, so the target is worked out
 * in one place. Commands to the current target are held back while its bus runs a discovery.
 */
#include "GW_TargetManager.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliBroadcast.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GW_DaliInterface.h"
#include "GW_DaliUniverseListModel.h"
#include "GW_TargetTreeModel.h"

namespace {
// Half a blink: the target is 500 ms on and 500 ms off, so a full cycle takes one second.
constexpr int kIdentifyStepMs = 500;
constexpr int kGearLevelMs = 1000;
constexpr int kColourLevelMs = 5000;
} // namespace

GW_TargetManager::GW_TargetManager(GW_ApplicationManager *appManager, GW_TargetTreeModel *treeModel,
                                   GW_DaliLevelPresetsListModel *presetsModel)
    : m_appManager(appManager), m_treeModel(treeModel), m_presetsModel(presetsModel)
{
    m_identifyTimer.setInterval(kIdentifyStepMs);
    m_identifyTimer.setSingleShot(false);
    m_levelTimer.setSingleShot(false);
    connect(&m_identifyTimer, &QTimer::timeout, this, &GW_TargetManager::on_identifyTarget_changeState);
    connect(&m_levelTimer, &QTimer::timeout, this, &GW_TargetManager::autoLevelMonitoringCallBack);
    // Direct, so the current target has already changed when the call that moved the index
    // returns.
    connect(&m_selection, &QItemSelectionModel::currentChanged, this, &GW_TargetManager::onCurrentTargetChange,
            Qt::DirectConnection);
    if (m_treeModel) {
        connect(m_treeModel, &GW_TargetTreeModel::clearSelection, this, &GW_TargetManager::clearTreeSelection,
                Qt::DirectConnection);
        // Made before the view hands the tree to the selection model, so it
        // runs before the selection model's own handler of the removal.
        connect(m_treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &GW_TargetManager::onTreeRowsAboutToBeRemoved, Qt::DirectConnection);
        // A removed bus node takes its gear and group nodes with it, and the
        // selection need not report that: look again after every removal.
        connect(m_treeModel, &QAbstractItemModel::rowsRemoved, this, &GW_TargetManager::onCurrentTargetChange);
        connect(m_treeModel, &QAbstractItemModel::modelReset, this, &GW_TargetManager::onCurrentTargetChange);
    }
}

GW_TargetManager::~GW_TargetManager() = default;

// Both parts are needed: the index can be valid on a folder node, which has no target, and the
// guarded pointer turns null by itself when the target is destroyed.
bool GW_TargetManager::hasCurrentTarget() const
{
    return m_selection.currentIndex().isValid() && m_currentTarget;
}

GW_DaliTarget::TargetType GW_TargetManager::currentTargetType() const
{
    return m_currentTarget ? m_currentTarget->targetType() : GW_DaliTarget::TT_Invalid;
}

// The cast yields null for no target and for a target of another kind, so callers can test the
// result instead of asking for the type first.
GW_DaliGear *GW_TargetManager::currentGear() const
{
    return qobject_cast<GW_DaliGear *>(m_currentTarget.data());
}

GW_DaliGroup *GW_TargetManager::currentGroup() const
{
    return qobject_cast<GW_DaliGroup *>(m_currentTarget.data());
}

GW_DaliBroadcast *GW_TargetManager::currentBroadcast() const
{
    return qobject_cast<GW_DaliBroadcast *>(m_currentTarget.data());
}

// A null target, or one whose universe is gone, counts as not free. Callers can therefore use this
// as their single check before sending.
bool GW_TargetManager::targetBusFree(const GW_DaliTarget *target) const
{
    const QSharedPointer<GW_DaliUniverse> universe = target ? target->getParentUniverse() : nullptr;
    return universe && !universe->discoveryRunning();
}

void GW_TargetManager::clearTreeSelection()
{
    m_selection.clearCurrentIndex();
}

void GW_TargetManager::onTreeRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    // The selection model would move its current index to a neighbouring
    // row (the next group, the next gear): the page would switch by itself
    // to a target the user never chose, and the next click there would act
    // on it. A removed current node, or one below a removed node, leaves no
    // target instead.
    const QModelIndex current = m_selection.currentIndex();
    if (!current.isValid() || current.model() != m_treeModel)
        return;
    // Walks from the current node up to the root and compares each step with the removed range.
    // With a gear selected and its bus removed, gear and folder do not match, but the bus node has
    // the removed parent and row, so the selection is cleared.
    for (QModelIndex node = current; node.isValid(); node = node.parent()) {
        if (node.parent() == parent && node.row() >= first && node.row() <= last) {
            m_selection.clearCurrentIndex();
            return;
        }
    }
}

void GW_TargetManager::onCurrentTargetChange()
{
    GW_DaliTarget *newTarget = nullptr;
    const QModelIndex current = m_selection.currentIndex();
    // The view can set another model on the selection model, and an index of a foreign model must
    // not be looked up in this tree.
    if (current.isValid() && m_treeModel && current.model() == m_treeModel) {
        if (Vantor::Datamodels::TreeItem_V2 *node = m_treeModel->itemAtIndex(current)) {
            switch (node->nodeType()) {
            case GW_TargetTreeModel::NT_Bus:
                if (auto *universe = qobject_cast<GW_DaliUniverse *>(node->dataObject()))
                    newTarget = universe->getBroadcast().data();
                break;
            case GW_TargetTreeModel::NT_GearTarget:
            case GW_TargetTreeModel::NT_GroupTarget:
                newTarget = qobject_cast<GW_DaliTarget *>(node->dataObject());
                break;
            default:
                break;
            }
        }
    }
    // Removals elsewhere in the tree also end up here. Without this return they would restart the
    // timers and send light commands although the target is the same.
    if (newTarget == m_currentTarget.data())
        return;
    // The old target is switched off before the pointer moves on, otherwise it would stay lit if
    // the change fell in the bright half of a blink. It may already be destroyed, hence the null
    // test.
    if (m_identifyActivated) {
        m_identifyTimer.stop();
        m_blinkState = false;
        if (m_currentTarget && targetBusFree(m_currentTarget))
            m_currentTarget->sendOff();
    }
    if (m_autoLevelMonitoringActivated)
        m_levelTimer.stop();
    // From here on the timers work for the new target. The signal comes last, so listeners find
    // pointer and timers in agreement.
    m_currentTarget = newTarget;
    if (newTarget) {
        if (m_identifyActivated) {
            m_identifyTimer.start();
            m_blinkState = true;
            if (targetBusFree(newTarget))
                newTarget->sendRecallMaxLevel();
        }
        if (m_autoLevelMonitoringActivated)
            startLevelMonitoring();
    }
    emit currentTargetChanged();
}

// Needs a current target. Gear with colour control is read every 5000 ms, other targets get 1000
// ms, and the direct call at the end does not wait for the first interval.
void GW_TargetManager::startLevelMonitoring()
{
    m_levelTimer.setInterval(m_currentTarget->supportColourControl() ? kColourLevelMs : kGearLevelMs);
    m_levelTimer.start();
    autoLevelMonitoringCallBack();
}

void GW_TargetManager::setIdentifyActivated(bool on)
{
    if (on == m_identifyActivated)
        return;
    m_identifyActivated = on;
    if (on) {
        if (m_appManager)
            m_appManager->consoleManager()->log(QStringLiteral("Identify mode activated"));
        // Darkens the buses first so that the blinking target stands out.
        sendToAllBroadcasts(false);
        // The handler flips the state before it sends. Starting from false, the direct call below
        // switches the target to maximum at once instead of after 500 ms.
        m_blinkState = false;
        on_identifyTarget_changeState();
        m_identifyTimer.start();
    } else {
        if (m_appManager)
            m_appManager->consoleManager()->log(QStringLiteral("Identify mode stopped : put all lights at MAX level"));
        sendToAllBroadcasts(true);
        m_identifyTimer.stop();
    }
    emit identifyActivateStateChanged();
}

void GW_TargetManager::on_identifyTarget_changeState()
{
    m_blinkState = !m_blinkState;
    if (!hasCurrentTarget() || !targetBusFree(m_currentTarget))
        return;
    if (m_blinkState)
        m_currentTarget->sendRecallMaxLevel();
    else
        m_currentTarget->sendOff();
    // The periodic reading pauses in identify mode, so the levels model of a gear is updated from
    // here after each blink command.
    if (m_autoLevelMonitoringActivated) {
        if (GW_DaliGear *gear = currentGear())
            gear->levelsModel()->updateCurrentLevel(false);
    }
}

void GW_TargetManager::sendToAllBroadcasts(bool aMax)
{
    GW_DaliInterface *dali = m_treeModel ? m_treeModel->getDaliInterface() : nullptr;
    GW_DaliUniverseListModel *universes = dali ? dali->daliUniverseModel() : nullptr;
    if (!universes)
        return;
    // Rows without a universe or broadcast are skipped, and the remaining buses still get the
    // command.
    for (int row = 0; row < universes->rowCount(); ++row) {
        const QSharedPointer<GW_DaliUniverse> universe = universes->universeAt(row);
        const QSharedPointer<GW_DaliBroadcast> broadcast = universe ? universe->getBroadcast() : nullptr;
        if (!broadcast)
            continue;
        if (aMax)
            broadcast->sendRecallMaxLevel();
        else
            broadcast->sendOff();
    }
    // A broadcast also reaches the selected gear, so its levels model is updated too.
    if (m_autoLevelMonitoringActivated) {
        if (GW_DaliGear *gear = currentGear())
            gear->levelsModel()->updateCurrentLevel(false);
    }
}

void GW_TargetManager::setAutoLevelMonitoringActivated(bool on)
{
    if (on == m_autoLevelMonitoringActivated)
        return;
    m_autoLevelMonitoringActivated = on;
    if (on) {
        if (m_currentTarget)
            startLevelMonitoring();
    } else {
        m_levelTimer.stop();
    }
    emit autoLevelMonitoringActivateStateChanged();
}

void GW_TargetManager::autoLevelMonitoringCallBack()
{
    // The timer also runs for groups and broadcasts, but a level is requested just for a single
    // gear. In identify mode the blink handler does the updating.
    if (!hasCurrentTarget() || currentTargetType() != GW_DaliTarget::TT_Gear || m_identifyActivated)
        return;
    GW_DaliGear *gear = currentGear();
    if (!gear || !targetBusFree(gear))
        return;
    gear->levelsModel()->updateCurrentLevel(true);
}
