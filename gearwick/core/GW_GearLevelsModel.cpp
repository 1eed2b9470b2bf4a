#include "GW_GearLevelsModel.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"

#include <QtConcurrent/QtConcurrentRun>

GW_GearLevelsModel::GW_GearLevelsModel(GW_DaliGear *gear) : QObject(gear), m_gear(gear)
{
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::refreshUiFromCache);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::minLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::maxLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::powerOnLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this,
            &GW_GearLevelsModel::systemFailureLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::minLevelUiChanged, this, &GW_GearLevelsModel::minLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::maxLevelUiChanged, this, &GW_GearLevelsModel::maxLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::powerOnLevelUiChanged, this,
            &GW_GearLevelsModel::powerOnLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::systemFailureLevelUiChanged, this,
            &GW_GearLevelsModel::systemFailureLevelUiModifiedChanged);
}

int GW_GearLevelsModel::getCurrentLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> fixture = m_gear->getFixture();
    return fixture ? int(fixture->getCurrentLevel().getLevel()) : 0;
}

int GW_GearLevelsModel::getPhysicalMinLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getPhysicalMinLevel()) : 0;
}

int GW_GearLevelsModel::getMinLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getMinLevel()) : 0;
}

int GW_GearLevelsModel::getMaxLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getMaxLevel()) : 0;
}

int GW_GearLevelsModel::getPowerOnLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getPowerOnLevel().getLevel()) : 0;
}

int GW_GearLevelsModel::getSystemFailureLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getSystemFailureLevel().getLevel()) : 0;
}

void GW_GearLevelsModel::setMinLevelUi(int level)
{
    if (level == m_minLevelUi)
        return;
    m_minLevelUi = level;
    emit minLevelUiChanged();
}

void GW_GearLevelsModel::setMaxLevelUi(int level)
{
    if (level == m_maxLevelUi)
        return;
    m_maxLevelUi = level;
    emit maxLevelUiChanged();
}

void GW_GearLevelsModel::setPowerOnLevelUi(int level)
{
    if (level == m_powerOnLevelUi)
        return;
    m_powerOnLevelUi = level;
    emit powerOnLevelUiChanged();
}

void GW_GearLevelsModel::setSystemFailureLevelUi(int level)
{
    if (level == m_systemFailureLevelUi)
        return;
    m_systemFailureLevelUi = level;
    emit systemFailureLevelUiChanged();
}

void GW_GearLevelsModel::refreshUiFromCache()
{
    setMinLevelUi(getMinLevel());
    setMaxLevelUi(getMaxLevel());
    setPowerOnLevelUi(getPowerOnLevel());
    setSystemFailureLevelUi(getSystemFailureLevel());
}

bool GW_GearLevelsModel::queue(std::function<void(GW_GearLevelsModel &)> job)
{
    const QSharedPointer<GW_DaliUniverse> universe = m_gear->getParentUniverse();
    const QSharedPointer<GW_DaliTarget> gear = m_gear->sharedFromThis();
    if (!universe || !gear)
        return false;
    (void)QtConcurrent::run(universe->threadPool(), [gear, this, job = std::move(job)] {
        Q_UNUSED(gear);
        job(*this);
    });
    return true;
}

void GW_GearLevelsModel::emitCacheChangedLater()
{
    QMetaObject::invokeMethod(this, &GW_GearLevelsModel::cacheChanged, Qt::QueuedConnection);
}

void GW_GearLevelsModel::playLevel(int level)
{
    queue([level](GW_GearLevelsModel &model) {
        const std::shared_ptr<Frlk_DaliFixture> f = model.m_gear->getFixture();
        if (!f)
            return;
        f->sendEnableDapcSequence();
        f->sendDapc(level);
    });
}

void GW_GearLevelsModel::playPhysicalMinLevel()
{
    queue([](GW_GearLevelsModel &model) {
        const std::shared_ptr<Frlk_DaliFixture> f = model.m_gear->getFixture();
        if (!f)
            return;
        f->sendEnableDapcSequence();
        f->sendDapc(model.getPhysicalMinLevel());
    });
}

void GW_GearLevelsModel::playMinLevel()
{
    playLevel(m_minLevelUi);
}

void GW_GearLevelsModel::playMaxLevel()
{
    playLevel(m_maxLevelUi);
}

void GW_GearLevelsModel::playPowerOnLevel()
{
    playLevel(m_powerOnLevelUi);
}

void GW_GearLevelsModel::playSystemFailureLevel()
{
    playLevel(m_systemFailureLevelUi);
}

void GW_GearLevelsModel::resetLevels()
{
    queue([](GW_GearLevelsModel &model) {
        GW_DaliGear *gear = model.m_gear;
        const std::shared_ptr<Frlk_DaliFixture> f = gear->getFixture();
        if (!f)
            return;
        const int physicalMin = model.getPhysicalMinLevel();
        gear->logProgressLine(QStringLiteral("Reset Min level to Physical min level : %1").arg(physicalMin));
        if (!f->setMinLevel(physicalMin))
            gear->logFailureLine(QStringLiteral("Failed to reset Minimum level"));
        gear->logProgressLine(QStringLiteral("Reset Max level to 254"));
        if (!f->setMaxLevel(254))
            gear->logFailureLine(QStringLiteral("Failed to reset Maximum level"));
        gear->logProgressLine(QStringLiteral("Reset Power ON level to 255 (no change)"));
        if (!f->setPowerOnLevel(255))
            gear->logFailureLine(QStringLiteral("Failed to reset Power ON level"));
        gear->logProgressLine(QStringLiteral("Reset System failure level to 254"));
        if (!f->setSystemFailureLevel(254))
            gear->logFailureLine(QStringLiteral("Failed to reset System failure level"));
        model.emitCacheChangedLater();
    });
}

void GW_GearLevelsModel::saveLevels()
{
    // The edited values as they are now.
    const int minUi = m_minLevelUi;
    const int maxUi = m_maxLevelUi;
    const int powerOnUi = m_powerOnLevelUi;
    const int failureUi = m_systemFailureLevelUi;
    queue([minUi, maxUi, powerOnUi, failureUi](GW_GearLevelsModel &model) {
        GW_DaliGear *gear = model.m_gear;
        const std::shared_ptr<Frlk_DaliFixture> f = gear->getFixture();
        if (!f)
            return;
        if (model.getMinLevel() != minUi) {
            gear->logProgressLine(QStringLiteral("Change Min level to %1").arg(minUi));
            if (!f->setMinLevel(minUi))
                gear->logFailureLine(QStringLiteral("Failed to change Minimum level"));
        }
        if (model.getMaxLevel() != maxUi) {
            gear->logProgressLine(QStringLiteral("Change Max level to %1").arg(maxUi));
            if (!f->setMaxLevel(maxUi))
                gear->logFailureLine(QStringLiteral("Failed to change Maximum level"));
        }
        if (model.getPowerOnLevel() != powerOnUi) {
            gear->logProgressLine(QStringLiteral("Change Power ON level to %1").arg(powerOnUi));
            if (!f->setPowerOnLevel(powerOnUi))
                gear->logFailureLine(QStringLiteral("Failed to change Power ON level"));
        }
        if (model.getSystemFailureLevel() != failureUi) {
            gear->logProgressLine(QStringLiteral("Change System failure level to %1").arg(failureUi));
            if (!f->setSystemFailureLevel(failureUi))
                gear->logFailureLine(QStringLiteral("Failed to change System failure level"));
        }
        model.emitCacheChangedLater();
    });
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
