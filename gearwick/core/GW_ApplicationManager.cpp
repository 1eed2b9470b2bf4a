/*
 * Owns the application's back-end objects and the QML engine, and ties them together from start to
 * shutdown. setupQmlContext() publishes the objects under fixed names and has to run before
 * loadMainWindow(), whose bindings look them up. When the current DALI interface changes, the
 * device manager's signal is passed on as daliInterfaceChange and the target tree is pointed at
 * the new interface. Preset edits reach the gear through forEachScene(), which walks the scenes of
 * the current device. The destructor takes things down in a set order: windows, connections, then
 * devices.
 */
#include "GW_ApplicationManager.h"

#include "GW_DaliGear.h"
#include "GW_DaliInterface.h"
#include "GW_DaliUniverseListModel.h"
#include "GW_Device.h"
#include "GW_QmlRegistration.h"
#include "GW_WindowFit.h"
#include "GearwickThemeFonts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlContext>
#include <QSettings>
#include <QSize>
#include <QUrl>
#include <QWindow>

const char *const GW_ApplicationManager::majorVersion = "1";
const char *const GW_ApplicationManager::minorVersion = "0";
const char *const GW_ApplicationManager::bugVersion = "0";
const char *const GW_ApplicationManager::buildVersion = "31175";
const char *const GW_ApplicationManager::revision = "84fceca";
const char *const GW_ApplicationManager::buildDate = "Jun 24 2025";

QString GW_ApplicationManager::buildTag()
{
    // QStringLiteral needs a string literal, so the macro must expand to one in quotes.
    return QStringLiteral(GEARWICK_BUILD_TAG);
}

GW_ApplicationManager::GW_ApplicationManager(QObject *parent)
    : QObject(parent),
      m_application(parent),
      m_deviceList(this, nullptr),
      m_frlk(this, &m_deviceList, nullptr),
      m_deviceManager(&m_frlk),
      m_targetTree(nullptr, nullptr),
      m_levelPresets(this),
      m_targetManager(this, &m_targetTree, &m_levelPresets),
      m_console(this),
      m_daliTypes(nullptr),
      m_toolTips(this)
{
    // The types must be known to the QML engine before it loads a document that uses them.
    GW_QmlRegistration::registerTypes();
    connect(this, &GW_ApplicationManager::daliInterfaceChange, this, &GW_ApplicationManager::onDaliInterfaceChanged);
    connect(&m_deviceManager, &GW_DeviceManager::currentDaliInterfaceChanged, this,
            &GW_ApplicationManager::daliInterfaceChange);
}

GW_ApplicationManager::~GW_ApplicationManager()
{
    // The windows go first, so that no binding reads a back-end object
    // while the members are destroyed.
    const QList<QObject *> roots = m_engine.rootObjects();
    for (QObject *root : roots)
        delete root;
    // Cut before the current device is cleared, so that the change does not come back to
    // onDaliInterfaceChanged() during shutdown. The tree gives up its interface next, before the
    // devices go.
    disconnect(&m_deviceManager, nullptr, this, nullptr);
    m_targetTree.setDaliInterface(nullptr);
    m_deviceManager.setCurrentDevice(nullptr);
    // The device and bus jobs still queued or running write to the console
    // and read the models below: the devices go now, each waiting for its
    // jobs and those of its buses, while all of these are still there.
    m_frlk.deleteDevices();
}

void GW_ApplicationManager::setupQmlContext()
{
    // QML resolves these names at run time, so one renamed only here still compiles and then fails
    // as an undefined reference in the QML.
    QQmlContext *context = m_engine.rootContext();
    context->setContextProperty(QStringLiteral("GW_MajorVersionStr"), QString::fromLatin1(majorVersion));
    context->setContextProperty(QStringLiteral("GW_MinorVersionStr"), QString::fromLatin1(minorVersion));
    context->setContextProperty(QStringLiteral("GW_BugVersionStr"), QString::fromLatin1(bugVersion));
    context->setContextProperty(QStringLiteral("GW_BuildVersionStr"), QString::fromLatin1(buildVersion));
    context->setContextProperty(QStringLiteral("GW_RevisionStr"), QString::fromLatin1(revision));
    context->setContextProperty(QStringLiteral("GW_BuildTagStr"), buildTag());
    context->setContextProperty(QStringLiteral("GW_BuildDateStr"), QString::fromLatin1(buildDate));
    context->setContextProperty(QStringLiteral("appManager"), this);
    context->setContextProperty(QStringLiteral("libFrlk"), &m_frlk);
    context->setContextProperty(QStringLiteral("deviceManager"), &m_deviceManager);
    context->setContextProperty(QStringLiteral("targetManager"), &m_targetManager);
    context->setContextProperty(QStringLiteral("targetTreeModel"), &m_targetTree);
    context->setContextProperty(QStringLiteral("levelPresetsModel"), &m_levelPresets);
    context->setContextProperty(QStringLiteral("ConsoleManager"), &m_console);
    context->setContextProperty(QStringLiteral("globalToolTipManager"), &m_toolTips);
    context->setContextProperty(QStringLiteral("DaliTypesAndConstants"), &m_daliTypes);
    // The maker's web pages that the help menu and the footer open.
    const QSettings settings;
    // The built-in address is only the default: a value stored under the key in the settings
    // replaces it.
    context->setContextProperty(
        QStringLiteral("GW_LegalNoticesUrl"),
        settings.value(QStringLiteral("links/legalNotices"), QStringLiteral("https://quorvex.example/legal-notices"))
            .toString());
    context->setContextProperty(
        QStringLiteral("GW_SupportUrl"),
        settings.value(QStringLiteral("links/support"), QStringLiteral("https://quorvex.example/support")).toString());
}

bool GW_ApplicationManager::loadMainWindow()
{
    QObject *context = m_application ? m_application : this;
    // Queued, because load() reports a failure while it runs, possibly before the event loop has
    // started, and QCoreApplication::exit() has no effect until then. The call waits and ends the
    // loop with -1 once it runs.
    connect(&m_engine, &QQmlApplicationEngine::objectCreationFailed, context, [] { QCoreApplication::exit(-1); },
            Qt::QueuedConnection);
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    GearwickThemeFonts::installFamilySubstitutions();
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Gearwick_Module/GW_MainWindow.qml")));
    // The window keeps its designed minimum only where the screen holds it.
    for (QObject *root : m_engine.rootObjects()) {
        // The design size comes from properties of the QML window; a property it lacks reads as 0.
        // Root objects that are not windows are passed over.
        if (auto *window = qobject_cast<QWindow *>(root))
            new GW_WindowFit(window, QSize(window->property("designWidth").toInt(),
                                           window->property("designHeight").toInt()));
    }
    m_frlk.enumerateAssyncStart();
    // An engine without root objects means that the main window could not be created.
    return !m_engine.rootObjects().isEmpty();
}

void GW_ApplicationManager::sendError(Frlk_ErrorCode code, const QString &title, const QString &eventMessage,
                                      const QString &userDescription)
{
    emit error(code, title, eventMessage, userDescription);
}

void GW_ApplicationManager::sendLastError(const QString &title, const QString &eventMessage)
{
    // Reads the error at the moment of the call, so call it straight after the operation that
    // failed, before another one can replace the error.
    emit error(m_frlk.getLastError(), title, eventMessage, QString());
}

void GW_ApplicationManager::sendMessage(const QString &title, const QString &message)
{
    // The parameter hides the signal of the same name, hence the explicit this.
    emit this->message(title, message);
}

void GW_ApplicationManager::onDaliInterfaceChanged()
{
    GW_Device *device = m_deviceManager.currentDevice();
    // Without a current device the tree gets null and so lets go of the former interface.
    m_targetTree.setDaliInterface(device ? device->getDaliInterface() : nullptr);
}

void GW_ApplicationManager::forEachScene(const std::function<void(GW_DaliGearSceneListItem &)> &visit)
{
    // Each link of this chain may be null, for instance with no device selected; the walk then
    // ends without a visit and without an error.
    GW_Device *device = m_deviceManager.currentDevice();
    GW_DaliInterface *dali = device ? device->getDaliInterface() : nullptr;
    GW_DaliUniverseListModel *universes = dali ? dali->daliUniverseModel() : nullptr;
    if (!universes)
        return;
    for (int row = 0; row < universes->rowCount(); ++row) {
        const QSharedPointer<GW_DaliUniverse> universe = universes->universeAt(row);
        if (!universe)
            continue;
        // Ascending short address: the map's order.
        const QMap<int, QSharedPointer<GW_DaliGear>> gears = universe->getGears();
        // The local map holds shared pointers, so the gears stay alive during the walk even if a
        // visit changes the universe.
        for (const QSharedPointer<GW_DaliGear> &gear : gears) {
            GW_DaliGearScenesListModel *scenes = gear->scenesModel();
            for (int scene = 0; scene < scenes->rowCount(); ++scene) {
                if (GW_DaliGearSceneListItem *item = scenes->sceneAt(scene))
                    visit(*item);
            }
        }
    }
}

void GW_ApplicationManager::renameLevelPresetInGears(const QString &oldName, const QString &newName)
{
    // An empty name stands for no preset; searching for it would match every scene without one and
    // assign the new name to them all.
    if (oldName.isEmpty())
        return;
    // Renaming Evening to Night treats two cases: a scene saved with Evening gets Night as its
    // saved name, while one saved with Day but with Evening chosen and unsaved keeps Day and gets
    // Night as its pending choice. The pending test comes first because it compares with the saved
    // name, which the next step may change.
    forEachScene([&](GW_DaliGearSceneListItem &scene) {
        // A pending choice of the preset follows its name too, so that a
        // later save does not take the gear out of the scene.
        const bool pending = scene.getAssignedPresetNameUi() == oldName
                             && scene.getAssignedPresetNameUi() != scene.getAssignedPresetName();
        if (scene.getAssignedPresetName() == oldName) {
            scene.setAssignedPresetName(newName);
            // An empty new name takes the preset away from the scene, which the gear has to be
            // told. A plain rename changes no values, so nothing is sent.
            if (newName.isEmpty())
                scene.writeToGear();
        }
        if (pending)
            scene.setAssignedPresetNameUi(newName);
    });
}

void GW_ApplicationManager::updateLevelPresetInGears(const QString &name)
{
    // Goes by the saved name only: a scene where the preset is merely chosen in the user interface
    // is not written. Each match is written to its own gear, so a preset used by 3 scenes causes 3
    // writes.
    forEachScene([&](GW_DaliGearSceneListItem &scene) {
        if (scene.getAssignedPresetName() == name)
            scene.writeToGear();
    });
}
