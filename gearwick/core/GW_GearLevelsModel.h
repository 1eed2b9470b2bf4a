#pragma once

#include <QObject>

#include <functional>
#include <mutex>

class GW_DaliGear;

// The level settings of one gear as the "Levels" card shows them: the
// gear's levels as the library last read them, an editable copy with a
// modified flag each, the current level, and jobs that play, reset and
// store levels on the bus.
class GW_GearLevelsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int physicalMinLevel READ getPhysicalMinLevel NOTIFY cacheChanged)
    Q_PROPERTY(int minLevel READ getMinLevel NOTIFY cacheChanged)
    Q_PROPERTY(int maxLevel READ getMaxLevel NOTIFY cacheChanged)
    Q_PROPERTY(int powerOnLevel READ getPowerOnLevel NOTIFY cacheChanged)
    Q_PROPERTY(int systemFailureLevel READ getSystemFailureLevel NOTIFY cacheChanged)
    Q_PROPERTY(int minLevelUi READ getMinLevelUi WRITE setMinLevelUi NOTIFY minLevelUiChanged)
    Q_PROPERTY(int maxLevelUi READ getMaxLevelUi WRITE setMaxLevelUi NOTIFY maxLevelUiChanged)
    Q_PROPERTY(int powerOnLevelUi READ getPowerOnLevelUi WRITE setPowerOnLevelUi NOTIFY powerOnLevelUiChanged)
    Q_PROPERTY(int systemFailureLevelUi READ getSystemFailureLevelUi WRITE setSystemFailureLevelUi NOTIFY
                   systemFailureLevelUiChanged)
    Q_PROPERTY(bool minLevelUiModified READ isMinLevelUiModified NOTIFY minLevelUiModifiedChanged)
    Q_PROPERTY(bool maxLevelUiModified READ isMaxLevelUiModified NOTIFY maxLevelUiModifiedChanged)
    Q_PROPERTY(bool powerOnLevelUiModified READ isPowerOnLevelUiModified NOTIFY powerOnLevelUiModifiedChanged)
    Q_PROPERTY(bool systemFailureLevelUiModified READ isSystemFailureLevelUiModified NOTIFY
                   systemFailureLevelUiModifiedChanged)
    Q_PROPERTY(int currentLevel READ getCurrentLevel NOTIFY currentLevelChanged)

public:
    explicit GW_GearLevelsModel(GW_DaliGear *gear);

    Q_INVOKABLE int getPhysicalMinLevel() const;
    Q_INVOKABLE int getMinLevel() const;
    Q_INVOKABLE int getMaxLevel() const;
    Q_INVOKABLE int getPowerOnLevel() const;
    Q_INVOKABLE int getSystemFailureLevel() const;
    Q_INVOKABLE int getMinLevelUi() const { return m_minLevelUi; }
    Q_INVOKABLE int getMaxLevelUi() const { return m_maxLevelUi; }
    Q_INVOKABLE int getPowerOnLevelUi() const { return m_powerOnLevelUi; }
    Q_INVOKABLE int getSystemFailureLevelUi() const { return m_systemFailureLevelUi; }
    void setMinLevelUi(int level);
    void setMaxLevelUi(int level);
    void setPowerOnLevelUi(int level);
    void setSystemFailureLevelUi(int level);
    Q_INVOKABLE bool isMinLevelUiModified() const { return getMinLevel() != m_minLevelUi; }
    Q_INVOKABLE bool isMaxLevelUiModified() const { return getMaxLevel() != m_maxLevelUi; }
    Q_INVOKABLE bool isPowerOnLevelUiModified() const { return getPowerOnLevel() != m_powerOnLevelUi; }
    Q_INVOKABLE bool isSystemFailureLevelUiModified() const
    {
        return getSystemFailureLevel() != m_systemFailureLevelUi;
    }
    Q_INVOKABLE int getCurrentLevel() const;

    // Bus jobs: ENABLE DAPC SEQUENCE and DAPC with the level.
    Q_INVOKABLE void playPhysicalMinLevel();
    Q_INVOKABLE void playMinLevel();
    Q_INVOKABLE void playMaxLevel();
    Q_INVOKABLE void playPowerOnLevel();
    Q_INVOKABLE void playSystemFailureLevel();
    // Bus jobs storing the factory levels or the edited ones.
    Q_INVOKABLE void resetLevels();
    Q_INVOKABLE void saveLevels();

    // Queues one refresh of the current level on the bus thread; ignored
    // while one is queued and not yet started.
    Q_INVOKABLE void updateCurrentLevel(bool aUpdateColour);
    Q_INVOKABLE void updateCurrentLevel() { updateCurrentLevel(true); }

    bool isCurrentLevelUpdatePending() const;

public slots:
    void refreshUiFromCache();

signals:
    void cacheChanged();
    void minLevelUiChanged();
    void maxLevelUiChanged();
    void powerOnLevelUiChanged();
    void systemFailureLevelUiChanged();
    void minLevelUiModifiedChanged();
    void maxLevelUiModifiedChanged();
    void powerOnLevelUiModifiedChanged();
    void systemFailureLevelUiModifiedChanged();
    void currentLevelChanged();

private:
    void updateCurrentLevelJob(bool updateColour);
    // Queues a job that holds the gear; false when no bus is left.
    bool queue(std::function<void(GW_GearLevelsModel &)> job);
    void playLevel(int level);
    void emitCacheChangedLater();

    int m_minLevelUi = 0;
    int m_maxLevelUi = 0;
    int m_powerOnLevelUi = 0;
    int m_systemFailureLevelUi = 0;

    GW_DaliGear *m_gear;
    mutable std::mutex m_mutex;
    bool m_currentLevelPending = false;
};
