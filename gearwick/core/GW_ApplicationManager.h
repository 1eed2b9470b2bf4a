#pragma once

#include "Frlk_Error.h"
#include "GW_ConsoleManager.h"
#include "GW_DeviceListModel.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "GW_DaliTypesAndConstants.h"
#include "GW_DeviceManager.h"
#include "GW_Frlk.h"
#include "GW_GlobalToolTipManager.h"
#include "GW_TargetManager.h"
#include "GW_TargetTreeModel.h"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>

#include <functional>

// Owner of the QML engine and of every back-end object of the DALI tool.
// The members are built in a fixed order and destroyed in the reverse one;
// setupQmlContext publishes them to QML and loadMainWindow shows the main
// window and starts the first device enumeration.
class GW_DaliGearSceneListItem;

class GW_ApplicationManager : public QObject
{
    Q_OBJECT

public:
    // Program version, fixed at build time.
    static const char *const majorVersion;
    static const char *const minorVersion;
    static const char *const bugVersion;
    static const char *const buildVersion;
    static const char *const revision;
    static const char *const buildDate;
    static QString buildTag();

    explicit GW_ApplicationManager(QObject *parent = nullptr);
    ~GW_ApplicationManager() override;

    void setupQmlContext();
    // Loads the main window from the module's resources and starts the
    // first enumeration; false when the window could not be created (the
    // event loop then ends with -1).
    bool loadMainWindow();

    QQmlApplicationEngine *engine() { return &m_engine; }
    GW_ConsoleManager *consoleManager() { return &m_console; }
    GW_Frlk *frlk() { return &m_frlk; }
    const GW_Frlk *frlk() const { return &m_frlk; }
    GW_DeviceListModel *deviceListModel() { return &m_deviceList; }
    GW_DeviceManager *deviceManager() { return &m_deviceManager; }
    GW_TargetTreeModel *targetTreeModel() { return &m_targetTree; }
    GW_TargetManager *targetManager() { return &m_targetManager; }
    GW_DaliLevelPresetsListModel *levelPresetsModel() { return &m_levelPresets; }
    GW_GlobalToolTipManager *globalToolTipManager() { return &m_toolTips; }
    GW_DaliTypesAndConstants *daliTypesAndConstants() { return &m_daliTypes; }

    // Callable from any thread: they only read the library's last error and
    // emit; QML receives them through queued calls.
    void sendError(Frlk_ErrorCode code, const QString &title, const QString &eventMessage,
                   const QString &userDescription);
    void sendLastError(const QString &title, const QString &eventMessage);
    void sendMessage(const QString &title, const QString &message);

    // Keeps the gears' scenes in step with the level presets: a renamed
    // preset (to "" when it went) and a preset with new stored values.
    void renameLevelPresetInGears(const QString &oldName, const QString &newName);
    void updateLevelPresetInGears(const QString &name);

signals:
    void daliInterfaceChange();
    void error(Frlk_ErrorCode aError, const QString &aTitle = QStringLiteral("Error !"),
               const QString &aEventMessage = QString(), const QString &aErrorUserDescription = QString());
    void message(const QString &aTitle, const QString &aMessage);

protected slots:
    void onDaliInterfaceChanged();

private:
    void forEachScene(const std::function<void(GW_DaliGearSceneListItem &)> &visit);

    QObject *m_application;
    QQmlApplicationEngine m_engine;
    GW_DeviceListModel m_deviceList;
    GW_Frlk m_frlk;
    GW_DeviceManager m_deviceManager;
    GW_TargetTreeModel m_targetTree;
    GW_DaliLevelPresetsListModel m_levelPresets;
    GW_TargetManager m_targetManager;
    GW_ConsoleManager m_console;
    GW_DaliTypesAndConstants m_daliTypes;
    GW_GlobalToolTipManager m_toolTips;
};
