#pragma once

#include <QObject>

#include <mutex>

class GW_DaliGear;

// The level settings of one gear as the pages show them. For now it offers
// the gear's current level and its refresh from the bus.
class GW_GearLevelsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentLevel READ getCurrentLevel NOTIFY currentLevelChanged)

public:
    explicit GW_GearLevelsModel(GW_DaliGear *gear);

    int getCurrentLevel() const;

    // Queues one refresh of the current level on the bus thread; ignored
    // while one is queued and not yet started.
    Q_INVOKABLE void updateCurrentLevel(bool aUpdateColour);
    Q_INVOKABLE void updateCurrentLevel() { updateCurrentLevel(true); }

    bool isCurrentLevelUpdatePending() const;

signals:
    void currentLevelChanged();

private:
    void updateCurrentLevelJob(bool updateColour);

    GW_DaliGear *m_gear;
    mutable std::mutex m_mutex;
    bool m_currentLevelPending = false;
};
