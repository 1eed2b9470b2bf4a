#pragma once

#include "DaliColor.h"
#include "Frlk_DaliTypeAndConstant.h"

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>
#include <mutex>

class GW_DaliGear;
class Frlk_DaliFixture;

// The level settings of one gear as the "Levels" card shows them: the
// gear's levels as the library last read them, an editable copy with a
// modified flag each, the current level and colour, and jobs that play,
// reset and store levels on the bus. The power-on and system-failure
// colours of a colour gear travel with their levels.
class GW_GearLevelsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int physicalMinLevel READ getPhysicalMinLevel NOTIFY cacheChanged)
    Q_PROPERTY(int minLevel READ getMinLevel NOTIFY cacheChanged)
    Q_PROPERTY(int maxLevel READ getMaxLevel NOTIFY cacheChanged)
    Q_PROPERTY(int powerOnLevel READ getPowerOnLevel NOTIFY cacheChanged)
    Q_PROPERTY(const DaliColor *powerOnColor READ getPowerOnColor NOTIFY cacheChanged)
    Q_PROPERTY(int systemFailureLevel READ getSystemFailureLevel NOTIFY cacheChanged)
    Q_PROPERTY(const DaliColor *systemFailureColor READ getSystemFailureColor NOTIFY cacheChanged)
    Q_PROPERTY(int minLevelUi READ getMinLevelUi WRITE setMinLevelUi NOTIFY minLevelUiChanged)
    Q_PROPERTY(int maxLevelUi READ getMaxLevelUi WRITE setMaxLevelUi NOTIFY maxLevelUiChanged)
    Q_PROPERTY(int powerOnLevelUi READ getPowerOnLevelUi WRITE setPowerOnLevelUi NOTIFY powerOnLevelUiChanged)
    Q_PROPERTY(const DaliColor *powerOnColorUi READ getPowerOnColorUi WRITE setPowerOnColorUi NOTIFY
                   powerOnLevelUiChanged)
    Q_PROPERTY(int systemFailureLevelUi READ getSystemFailureLevelUi WRITE setSystemFailureLevelUi NOTIFY
                   systemFailureLevelUiChanged)
    Q_PROPERTY(const DaliColor *systemFailureColorUi READ getSystemFailureColorUi WRITE setSystemFailureColorUi
                   NOTIFY systemFailureLevelUiChanged)
    Q_PROPERTY(bool minLevelUiModified READ isMinLevelUiModified NOTIFY minLevelUiModifiedChanged)
    Q_PROPERTY(bool maxLevelUiModified READ isMaxLevelUiModified NOTIFY maxLevelUiModifiedChanged)
    Q_PROPERTY(bool powerOnLevelUiModified READ isPowerOnLevelUiModified NOTIFY powerOnLevelUiModifiedChanged)
    Q_PROPERTY(bool systemFailureLevelUiModified READ isSystemFailureLevelUiModified NOTIFY
                   systemFailureLevelUiModifiedChanged)
    Q_PROPERTY(int currentLevel READ getCurrentLevel NOTIFY currentLevelChanged)
    Q_PROPERTY(const DaliColor *currentColor READ getCurrentColor NOTIFY currentLevelChanged)

public:
    explicit GW_GearLevelsModel(GW_DaliGear *gear);

    Q_INVOKABLE int getPhysicalMinLevel() const;
    Q_INVOKABLE int getMinLevel() const;
    Q_INVOKABLE int getMaxLevel() const;
    Q_INVOKABLE int getPowerOnLevel() const;
    // The colours the gear holds, converted from the library's records at
    // each read; null for a gear without colour control. The model keeps
    // the colour it hands out (an equal colour keeps its object).
    Q_INVOKABLE const DaliColor *getPowerOnColor();
    Q_INVOKABLE int getSystemFailureLevel() const;
    Q_INVOKABLE const DaliColor *getSystemFailureColor();
    Q_INVOKABLE int getMinLevelUi() const { return m_minLevelUi; }
    Q_INVOKABLE int getMaxLevelUi() const { return m_maxLevelUi; }
    Q_INVOKABLE int getPowerOnLevelUi() const { return m_powerOnLevelUi; }
    Q_INVOKABLE const DaliColor *getPowerOnColorUi() const { return m_powerOnColorUi.data(); }
    Q_INVOKABLE int getSystemFailureLevelUi() const { return m_systemFailureLevelUi; }
    Q_INVOKABLE const DaliColor *getSystemFailureColorUi() const { return m_systemFailureColorUi.data(); }
    Q_INVOKABLE bool isMinLevelUiModified() const { return getMinLevel() != m_minLevelUi; }
    Q_INVOKABLE bool isMaxLevelUiModified() const { return getMaxLevel() != m_maxLevelUi; }
    Q_INVOKABLE bool isPowerOnLevelUiModified() const;
    Q_INVOKABLE bool isSystemFailureLevelUiModified() const;
    Q_INVOKABLE int getCurrentLevel() const;
    Q_INVOKABLE const DaliColor *getCurrentColor();

    Q_INVOKABLE void setMinLevelUi(int aMinLevelUi);
    Q_INVOKABLE void setMaxLevelUi(int aMaxLevelUi);
    Q_INVOKABLE void setPowerOnLevelUi(int aPowerOnLevelUi);
    // The model stores its own copy of the colour, never the caller's.
    Q_INVOKABLE void setPowerOnColorUi(const DaliColor *aPowerOnColorUi);
    Q_INVOKABLE void setSystemFailureLevelUi(int aSystemFailureLevelUi);
    Q_INVOKABLE void setSystemFailureColorUi(const DaliColor *aSystemFailureColorUi);

    // Bus jobs: ENABLE DAPC SEQUENCE and DAPC with the level, the
    // power-on and system-failure levels of a colour gear after their
    // colour as temporary colour.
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
    using LevelPresetRead = Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset (Frlk_DaliFixture::*)() const;
    // A colour as a job holds it: a copy of no thread, shared by the job.
    using JobColour = std::shared_ptr<const DaliColor>;

    void updateCurrentLevelJob(bool updateColour);
    // Queues a job that holds the gear; false when no bus is left.
    bool queue(std::function<void(GW_GearLevelsModel &)> job);
    void playLevel(int level, bool withColour, const DaliColor *colour);
    void emitCacheChangedLater();
    // The gear's colour of that record, renewing the kept one.
    // The colour a preset read from the gear holds, with the gear's channel
    // counts.
    QSharedPointer<DaliColor> gearColour(const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset) const;
    const DaliColor *renewKeptColour(QSharedPointer<DaliColor> &kept, LevelPresetRead read);
    bool setColourUi(QSharedPointer<DaliColor> &ui, const DaliColor *colour);
    // On the bus thread: the gear's colour of that record compared with
    // the edited one, which goes out as temporary colour when they differ.
    bool sendColourWhenChanged(LevelPresetRead read, const JobColour &edited);

    static bool sameColour(const DaliColor *a, const DaliColor *b);
    // A copy the model owns and QML only reads; released later.
    static QSharedPointer<DaliColor> ownedCopy(const DaliColor *colour);
    static JobColour jobCopy(const DaliColor *colour);

    int m_minLevelUi = 0;
    int m_maxLevelUi = 254;
    int m_powerOnLevelUi = 255;
    int m_systemFailureLevelUi = 255;
    QSharedPointer<DaliColor> m_powerOnColorUi;
    QSharedPointer<DaliColor> m_systemFailureColorUi;
    // The colours last handed out for the gear's own values.
    QSharedPointer<DaliColor> m_powerOnColor;
    QSharedPointer<DaliColor> m_systemFailureColor;
    QSharedPointer<DaliColor> m_currentColor;

    GW_DaliGear *m_gear;
    mutable std::mutex m_mutex;
    bool m_currentLevelPending = false;
};
