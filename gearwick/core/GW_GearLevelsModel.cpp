#include "GW_GearLevelsModel.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"

#include <QtConcurrent/QtConcurrentRun>

GW_GearLevelsModel::GW_GearLevelsModel(GW_DaliGear *gear) : QObject(gear), m_gear(gear)
{
}

int GW_GearLevelsModel::getCurrentLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> fixture = m_gear->getFixture();
    return fixture ? int(fixture->getCurrentLevel().getLevel()) : 0;
}

bool GW_GearLevelsModel::isCurrentLevelUpdatePending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentLevelPending;
}

void GW_GearLevelsModel::updateCurrentLevel(bool aUpdateColour)
{
    const QSharedPointer<GW_DaliUniverse> universe = m_gear->getParentUniverse();
    // The job keeps the gear, and with it this model, alive until it ran.
    const QSharedPointer<GW_DaliTarget> gear = m_gear->sharedFromThis();
    if (!universe || !gear)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_currentLevelPending)
            return;
        m_currentLevelPending = true;
    }
    (void)QtConcurrent::run(universe->threadPool(), [gear, this, aUpdateColour] {
        Q_UNUSED(gear);
        updateCurrentLevelJob(aUpdateColour);
    });
}

void GW_GearLevelsModel::updateCurrentLevelJob(bool updateColour)
{
    // The mark clears whatever happens next, so a later request is never
    // ignored for good.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_currentLevelPending = false;
    }
    const std::shared_ptr<Frlk_DaliFixture> fixture = m_gear->getFixture();
    if (!fixture)
        return;
    if (!fixture->refreshCurrentLevel(updateColour))
        m_gear->logFailureLine(QStringLiteral("Failed to update current level"));
    // Reported on the model's own thread, where the pages read it.
    QMetaObject::invokeMethod(this, &GW_GearLevelsModel::currentLevelChanged, Qt::QueuedConnection);
}
