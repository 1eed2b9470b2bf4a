/*
 * Connects a page's editable level fields to the values cached in the gear's fixture. The plain
 * getters read that cache; cacheChanged copies it into the edited fields through
 * refreshUiFromCache, and the setters signal only real changes, from which the modified flags are
 * announced again. Bus work runs as jobs on the universe's thread pool, with edited values copied
 * when the job is queued. Reset and save finish by queuing cacheChanged back to the model's
 * thread, which closes the loop. The pending mark of the current-level refresh is shared between
 * the threads under m_mutex.
 */
#include "GW_GearLevelsModel.h"

#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliTypesAndConstants.h"

#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

// The gear is also the QObject parent, so it deletes the model with itself and the plain m_gear
// pointer does not outlive its target.
GW_GearLevelsModel::GW_GearLevelsModel(GW_DaliGear *gear) : QObject(gear), m_gear(gear)
{
    // Connected first because slots run in connection order: the edited fields already hold the
    // cached values when the modified signals go out. Those signals need their own link to
    // cacheChanged. If the cached minimum moves from 10 to 20 while the edited one is already 20,
    // the setter stays silent, yet the flag turns from true to false.
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::refreshUiFromCache);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::minLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::maxLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this, &GW_GearLevelsModel::powerOnLevelUiModifiedChanged);
    connect(this, &GW_GearLevelsModel::cacheChanged, this,
            &GW_GearLevelsModel::systemFailureLevelUiModifiedChanged);
    // A modified flag compares two sides, so an edit has to announce it as well as a cache change.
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
    // Without a fixture the level reads as 0, a rule the other level getters share.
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
    // The preset carries a level and a colour; only the level is taken here, the colour goes
    // through gearColour.
    return f ? int(f->getPowerOnLevel().getLevel()) : 0;
}

int GW_GearLevelsModel::getSystemFailureLevel() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    return f ? int(f->getSystemFailureLevel().getLevel()) : 0;
}

void GW_GearLevelsModel::setMinLevelUi(int aMinLevelUi)
{
    // An equal value emits nothing, so a two-way binding that writes back what it has just read
    // does not go round in circles.
    if (aMinLevelUi == m_minLevelUi)
        return;
    m_minLevelUi = aMinLevelUi;
    emit minLevelUiChanged();
}

void GW_GearLevelsModel::setMaxLevelUi(int aMaxLevelUi)
{
    if (aMaxLevelUi == m_maxLevelUi)
        return;
    m_maxLevelUi = aMaxLevelUi;
    emit maxLevelUiChanged();
}

void GW_GearLevelsModel::setPowerOnLevelUi(int aPowerOnLevelUi)
{
    if (aPowerOnLevelUi == m_powerOnLevelUi)
        return;
    m_powerOnLevelUi = aPowerOnLevelUi;
    emit powerOnLevelUiChanged();
}

void GW_GearLevelsModel::setSystemFailureLevelUi(int aSystemFailureLevelUi)
{
    if (aSystemFailureLevelUi == m_systemFailureLevelUi)
        return;
    m_systemFailureLevelUi = aSystemFailureLevelUi;
    emit systemFailureLevelUiChanged();
}

void GW_GearLevelsModel::setPowerOnColorUi(const DaliColor *aPowerOnColorUi)
{
    // The colour has no signal of its own: it is announced with the level's signal, which also
    // re-evaluates the shared modified flag.
    if (setColourUi(m_powerOnColorUi, aPowerOnColorUi))
        emit powerOnLevelUiChanged();
}

void GW_GearLevelsModel::setSystemFailureColorUi(const DaliColor *aSystemFailureColorUi)
{
    if (setColourUi(m_systemFailureColorUi, aSystemFailureColorUi))
        emit systemFailureLevelUiChanged();
}

bool GW_GearLevelsModel::setColourUi(QSharedPointer<DaliColor> &ui, const DaliColor *colour)
{
    // Compared by value before copying, so an equal colour keeps the object QML may already hold.
    // Passing the model's own object back in also ends here.
    if (sameColour(ui.data(), colour))
        return false;
    ui = ownedCopy(colour);
    return true;
}

bool GW_GearLevelsModel::sameColour(const DaliColor *a, const DaliColor *b)
{
    // Two nulls count as equal, a null and a colour as different, and two colours are compared by
    // value.
    return a == b || (a && b && !(*a != *b));
}

QSharedPointer<DaliColor> GW_GearLevelsModel::ownedCopy(const DaliColor *colour)
{
    if (!colour)
        return {};
    // Released from the event loop: a binding that read the previous colour
    // in this turn still finds it.
    QSharedPointer<DaliColor> copy(colour->clone(), &QObject::deleteLater);
    // QML may otherwise take ownership of a parentless object returned by an invokable method, and
    // its garbage collector would delete what the shared pointer still holds.
    QQmlEngine::setObjectOwnership(copy.data(), QQmlEngine::CppOwnership);
    return copy;
}

GW_GearLevelsModel::JobColour GW_GearLevelsModel::jobCopy(const DaliColor *colour)
{
    if (!colour)
        return {};
    // Cloned on the calling thread, so later edits do not reach the job. The move below also has
    // to happen here, since an object can only be pushed away from the thread it lives in.
    DaliColor *copy = colour->clone();
    // The job's thread uses and frees it.
    copy->moveToThread(nullptr);
    // Freed by a plain delete, unlike ownedCopy: an object without a thread has no event loop to
    // carry out a deleteLater.
    return JobColour(copy);
}

QSharedPointer<DaliColor> GW_GearLevelsModel::gearColour(const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset) const
{
    // A null colour fails both casts below and is returned as it is.
    const QSharedPointer<DaliColor> colour = GW_DaliTypesAndConstants::daliColorFromLevelPreset(preset);
    // The gear reports the RGBWAF channels and primaries it lacks as "no
    // change" (255): taken with the gear's own channel counts, they stay out
    // of the colour's text and preview, as they stay out of the light, and a
    // colour picked for this gear compares equal to the one it holds.
    if (auto *rgbwaf = qobject_cast<DaliColorRgbwaf *>(colour.data())) {
        const int channels = m_gear->getNumberOfRgbwafChannels();
        // A count of 0 leaves the colour with the channel count the conversion gave it.
        if (channels > 0)
            rgbwaf->setChannelCount(channels);
    } else if (auto *primary = qobject_cast<DaliColorPrimaryN *>(colour.data())) {
        const int primaries = m_gear->getNumberOfPrimaries();
        if (primaries > 0)
            primary->setChannelCount(primaries);
    }
    return colour;
}

const DaliColor *GW_GearLevelsModel::renewKeptColour(QSharedPointer<DaliColor> &kept, LevelPresetRead read)
{
    if (!m_gear->supportColourControl())
        return nullptr;
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    if (!f)
        return nullptr;
    // The member pointer selects the fixture's getter, so the power-on, system-failure and current
    // colours share this one path.
    const QSharedPointer<DaliColor> fresh = gearColour(((*f).*read)());
    // The object handed out before stays while the gear's colour is the same.
    if (!sameColour(kept.data(), fresh.data()))
        kept = ownedCopy(fresh.data());
    return kept.data();
}

const DaliColor *GW_GearLevelsModel::getPowerOnColor()
{
    return renewKeptColour(m_powerOnColor, &Frlk_DaliFixture::getPowerOnLevel);
}

const DaliColor *GW_GearLevelsModel::getSystemFailureColor()
{
    return renewKeptColour(m_systemFailureColor, &Frlk_DaliFixture::getSystemFailureLevel);
}

const DaliColor *GW_GearLevelsModel::getCurrentColor()
{
    return renewKeptColour(m_currentColor, &Frlk_DaliFixture::getCurrentLevel);
}

// Compares with the colour last handed out by getPowerOnColor, not with a fresh read. It therefore
// relies on refreshUiFromCache having renewed that colour after a cache change.
bool GW_GearLevelsModel::isPowerOnLevelUiModified() const
{
    // A gear without colour control is judged by its level alone.
    return getPowerOnLevel() != m_powerOnLevelUi
           || (m_gear->supportColourControl() && !sameColour(m_powerOnColor.data(), m_powerOnColorUi.data()));
}

bool GW_GearLevelsModel::isSystemFailureLevelUiModified() const
{
    return getSystemFailureLevel() != m_systemFailureLevelUi
           || (m_gear->supportColourControl()
               && !sameColour(m_systemFailureColor.data(), m_systemFailureColorUi.data()));
}

// Overwrites every edited field, so unsaved edits are dropped at each cacheChanged. The colour
// getters called here also renew the kept colours used by the modified flags; for a gear without
// colour control they return null, which clears the edited colour.
void GW_GearLevelsModel::refreshUiFromCache()
{
    setMinLevelUi(getMinLevel());
    setMaxLevelUi(getMaxLevel());
    setPowerOnLevelUi(getPowerOnLevel());
    setPowerOnColorUi(getPowerOnColor());
    setSystemFailureLevelUi(getSystemFailureLevel());
    setSystemFailureColorUi(getSystemFailureColor());
}

bool GW_GearLevelsModel::queue(std::function<void(GW_GearLevelsModel &)> job)
{
    const QSharedPointer<GW_DaliUniverse> universe = m_gear->getParentUniverse();
    const QSharedPointer<GW_DaliTarget> gear = m_gear->sharedFromThis();
    if (!universe || !gear)
        return false;
    (void)QtConcurrent::run(universe->threadPool(), [gear, this, job = std::move(job)] {
        // Captured only for its reference: the gear owns the model, so holding the gear keeps this
        // valid while the job runs.
        Q_UNUSED(gear);
        job(*this);
    });
    return true;
}

void GW_GearLevelsModel::emitCacheChangedLater()
{
    // Called from pool threads; the queued call makes the signal, and the field updates it
    // triggers, run on the model's own thread.
    QMetaObject::invokeMethod(this, &GW_GearLevelsModel::cacheChanged, Qt::QueuedConnection);
}

void GW_GearLevelsModel::playLevel(int level, bool withColour, const DaliColor *colour)
{
    queue([level, withColour, colour = jobCopy(colour)](GW_GearLevelsModel &model) {
        const std::shared_ptr<Frlk_DaliFixture> f = model.m_gear->getFixture();
        if (!f)
            return;
        // The temporary colour has to be in the gear before the DAPC that starts the level.
        if (withColour && model.m_gear->supportColourControl())
            model.m_gear->sendTemporaryColor(GW_DaliTypesAndConstants::byteColourAsSent(colour.get()).data());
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
        // Read inside the job rather than captured, as this is the gear's own value and not an
        // edited one.
        f->sendDapc(model.getPhysicalMinLevel());
    });
}

void GW_GearLevelsModel::playMinLevel()
{
    // Minimum and maximum have no colour stored with them, so only the level is played.
    playLevel(m_minLevelUi, false, nullptr);
}

void GW_GearLevelsModel::playMaxLevel()
{
    playLevel(m_maxLevelUi, false, nullptr);
}

void GW_GearLevelsModel::playPowerOnLevel()
{
    playLevel(m_powerOnLevelUi, true, m_powerOnColorUi.data());
}

void GW_GearLevelsModel::playSystemFailureLevel()
{
    playLevel(m_systemFailureLevelUi, true, m_systemFailureColorUi.data());
}

// Each failed write is logged and the next one is still tried. The minimum can go first without
// the check saveLevels makes, because the physical minimum does not lie above the stored maximum.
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
        // Reached after failed writes too, so the page goes back to what the cache holds.
        model.emitCacheChangedLater();
    });
}

// Copies the edited fields before queuing, since the page may change them while the job waits, and
// then writes only what differs from the cache.
void GW_GearLevelsModel::saveLevels()
{
    // The edited values as they are now.
    const int minUi = m_minLevelUi;
    const int maxUi = m_maxLevelUi;
    const int powerOnUi = m_powerOnLevelUi;
    const int failureUi = m_systemFailureLevelUi;
    const JobColour powerOnColourUi = jobCopy(m_powerOnColorUi.data());
    const JobColour failureColourUi = jobCopy(m_systemFailureColorUi.data());
    queue([minUi, maxUi, powerOnUi, failureUi, powerOnColourUi, failureColourUi](GW_GearLevelsModel &model) {
        GW_DaliGear *gear = model.m_gear;
        const std::shared_ptr<Frlk_DaliFixture> f = gear->getFixture();
        if (!f)
            return;
        auto writeMin = [&] {
            if (model.getMinLevel() == minUi)
                return;
            gear->logProgressLine(QStringLiteral("Change Min level to %1").arg(minUi));
            if (!f->setMinLevel(minUi))
                gear->logFailureLine(QStringLiteral("Failed to change Minimum level"));
        };
        auto writeMax = [&] {
            if (model.getMaxLevel() == maxUi)
                return;
            gear->logProgressLine(QStringLiteral("Change Max level to %1").arg(maxUi));
            if (!f->setMaxLevel(maxUi))
                gear->logFailureLine(QStringLiteral("Failed to change Maximum level"));
        };
        // The gear keeps its minimum at or below its maximum: a minimum
        // above the stored maximum only holds once the maximum is raised.
        if (minUi > model.getMaxLevel()) {
            // With 100 to 150 stored and 200 to 220 edited, 200 is above 150: the maximum goes to
            // 220 first, then the minimum to 200.
            writeMax();
            writeMin();
        } else {
            // With 100 to 200 stored and 20 to 50 edited, the minimum drops to 20 first; writing
            // 50 first would put the maximum below the stored minimum of 100.
            writeMin();
            writeMax();
        }
        // The level store takes the temporary colour sent just before it.
        const bool powerOnColourChanged = model.sendColourWhenChanged(&Frlk_DaliFixture::getPowerOnLevel,
                                                                      powerOnColourUi);
        // A changed colour alone forces the store: with level 200 on both sides, 200 is written
        // again to take the colour along. The colour call stands before this test because inside
        // it, after the ||, it would be skipped whenever the level differs.
        if (model.getPowerOnLevel() != powerOnUi || powerOnColourChanged) {
            gear->logProgressLine(QStringLiteral("Change Power ON level to %1").arg(powerOnUi));
            if (!f->setPowerOnLevel(powerOnUi))
                gear->logFailureLine(QStringLiteral("Failed to change Power ON level"));
        }
        // Has to follow the power-on store, or this colour would replace the temporary one meant
        // for that level.
        const bool failureColourChanged = model.sendColourWhenChanged(&Frlk_DaliFixture::getSystemFailureLevel,
                                                                      failureColourUi);
        if (model.getSystemFailureLevel() != failureUi || failureColourChanged) {
            gear->logProgressLine(QStringLiteral("Change System failure level to %1").arg(failureUi));
            if (!f->setSystemFailureLevel(failureUi))
                gear->logFailureLine(QStringLiteral("Failed to change System failure level"));
        }
        model.emitCacheChangedLater();
    });
}

// True tells the caller that the level has to be stored next, even if the level itself is
// unchanged.
bool GW_GearLevelsModel::sendColourWhenChanged(LevelPresetRead read, const JobColour &edited)
{
    if (!m_gear->supportColourControl())
        return false;
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear->getFixture();
    if (!f)
        return false;
    // Read afresh instead of from the kept colours, which belong to the model's thread and may be
    // renewed there meanwhile.
    const QSharedPointer<DaliColor> held = gearColour(((*f).*read)());
    if (sameColour(held.data(), edited.get()))
        return false;
    // Nothing goes out for an absent colour; its level is stored all the same.
    m_gear->sendTemporaryColor(GW_DaliTypesAndConstants::byteColourAsSent(edited.get()).data());
    return true;
}

// Turns false when the job starts, not when its bus read is done.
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
    // Checked before the mark is set: returning afterwards would leave it set with no job to clear
    // it.
    if (!universe || !gear)
        return;
    {
        // Test and set share one lock, so two callers cannot both queue a job.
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
        // Cleared before the bus read, so a request made during the read queues another one
        // instead of settling for a value that may already be old.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_currentLevelPending = false;
    }
    // A gear that a discovery has just replaced keeps its library gear
    // without an address until the page's side lets it go: it is not asked.
    const std::shared_ptr<Frlk_DaliFixture> fixture = m_gear->getFixture();
    // Short addresses run from 0 to 63. Returning here emits nothing, so the page keeps its last
    // value.
    if (!fixture || fixture->getShortAddress() > 63)
        return;
    // A failed read is logged, and the change is still signalled below.
    if (!fixture->refreshCurrentLevel(updateColour))
        m_gear->logFailureLine(QStringLiteral("Failed to update current level"));
    // Reported on the model's own thread, where the pages read it.
    QMetaObject::invokeMethod(this, &GW_GearLevelsModel::currentLevelChanged, Qt::QueuedConnection);
}
