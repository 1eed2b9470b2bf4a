/*
 * Makes the C++ back-end classes known to the QML type system under one module and version. The
 * classes are registered as uncreatable: QML documents can name them, hold them in typed
 * properties and read their enums, while the objects come from C++. The exception is the singleton
 * at the end, which the QML engine obtains through a factory function. One call to registerTypes()
 * does everything, and it has to come before an engine loads a document that imports the module,
 * because imports are resolved against what is registered at that moment.
 */
#include "GW_QmlRegistration.h"

#include "Frlk_Error.h"
#include "Frlk_Types.h"
#include "GW_ApplicationManager.h"
#include "GW_Bus.h"
#include "GW_ConsoleLogModel.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliBroadcast.h"
#include "GW_DaliCommandInfos.h"
#include "GW_DaliLevelPresetListItem.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "GW_DaliSequenceCommandItem.h"
#include "GW_DaliSequenceListModel.h"
#include "GW_DaliTypesAndConstants.h"
#include "CheckBoxBackEndListItem.h"
#include "GW_DaliGear.h"
#include "GW_DaliGearGroupItem.h"
#include "GW_DaliGearSceneListItem.h"
#include "GW_DaliGearScenesListModel.h"
#include "GW_DaliGroup.h"
#include "GW_DaliGroupGearItem.h"
#include "GW_DaliInterface.h"
#include "GW_DaliTarget.h"
#include "GW_DaliUniverse.h"
#include "GW_DaliUniverseListModel.h"
#include "GW_Device.h"
#include "GW_DeviceManager.h"
#include "GW_Frlk.h"
#include "GW_Frlk_Static.h"
#include "GW_GlobalToolTipManager.h"
#include "GW_FadesModel.h"
#include "GW_GearLevelsModel.h"
#include "GW_SerialNumberInterface.h"
#include "GW_TargetManager.h"
#include "GW_TargetTreeModel.h"
#include "GW_ThirdPartItem.h"

#include <QMetaType>
#include <QQmlEngine>

#include <mutex>

// Needs no object and keeps no state besides the once flag, so it can be called from several
// start-up paths. A new back-end type that QML names, or that a property exposes by pointer, needs
// its own line here.
void GW_QmlRegistration::registerTypes()
{
    static std::once_flag once;
    // A caller that arrives while another thread is still inside the lambda waits for it to
    // finish. On return the whole list is therefore registered for both of them, which a plain
    // boolean flag would not guarantee.
    std::call_once(once, [] {
        // These are value types, not QML types. Registering them with the meta-object system lets
        // them travel in a QVariant or as arguments of a queued signal, and the text is the name
        // under which they are looked up.
        qRegisterMetaType<Frlk_ErrorCode>("Frlk_ErrorCode");
        qRegisterMetaType<Frlk_DeviceState>("Frlk_DeviceState");
        qRegisterMetaType<Frlk_BusType>("Frlk_BusType");
        // QML reaches the types with "import Gearwick_Module 1.0". The uri and the two version
        // numbers must stay the same in the calls below, or a type drops out of that import.
        const char *uri = "Gearwick_Module";
        // The last argument of an uncreatable registration is the error text the engine reports
        // when a document tries to instantiate the type. It has no effect on documents that merely
        // refer to the type.
        const QString fromCpp = QStringLiteral("This must be instanciated from c++");
        const QString fromCppSide = QStringLiteral("This Object is instancied from C++ side");
        // The order of the module's type list.
        qmlRegisterUncreatableType<CheckBoxBackEndListItem>(uri, 1, 0, "CheckBoxBackEndListItem", fromCpp);
        qmlRegisterUncreatableType<GW_ApplicationManager>(uri, 1, 0, "GW_ApplicationManager",
                                                          QStringLiteral("GW_ApplicationManager is instancied on C++ side"));
        qmlRegisterUncreatableType<GW_Bus>(uri, 1, 0, "GW_Bus", fromCpp);
        qmlRegisterUncreatableType<GW_ConsoleLogModel>(uri, 1, 0, "GW_ConsoleLogModel", fromCpp);
        qmlRegisterUncreatableType<GW_ConsoleManager>(uri, 1, 0, "GW_ConsoleManager",
                                                      QStringLiteral("GW_ConsoleManager is instancied on C++ side"));
        qmlRegisterUncreatableType<GW_DaliBroadcast>(uri, 1, 0, "GW_DaliBroadcast", fromCpp);
        // An abstract class cannot be registered as creatable, since the engine would have to
        // construct it. Registering it as uncreatable still lets a QML property be typed with the
        // base class and accept objects of derived classes.
        qmlRegisterUncreatableType<GW_DaliCommandInfos>(uri, 1, 0, "GW_DaliCommandInfos",
                                                        QStringLiteral("GW_DaliCommandInfos is an abstract base class"));
        qmlRegisterUncreatableType<GW_DaliGear>(uri, 1, 0, "GW_DaliGear", fromCpp);
        qmlRegisterUncreatableType<GW_DaliGearGroupItem>(uri, 1, 0, "GW_DaliGearGroupItem", fromCpp);
        qmlRegisterUncreatableType<GW_DaliGroup>(uri, 1, 0, "GW_DaliGroup", fromCpp);
        qmlRegisterUncreatableType<GW_DaliGroupGearItem>(uri, 1, 0, "GW_DaliGroupGearItem", fromCpp);
        qmlRegisterUncreatableType<GW_DaliInterface>(uri, 1, 0, "GW_DaliInterface", fromCpp);
        qmlRegisterUncreatableType<GW_DaliSequenceCommandItem>(uri, 1, 0, "GW_DaliSequenceCommandItem", QString());
        qmlRegisterUncreatableType<GW_DaliSequenceListModel>(uri, 1, 0, "GW_DaliSequenceListModel", fromCppSide);
        // The base type needs its own entry beside the gear, group and broadcast types:
        // GW_TargetManager exposes the current target both as this base pointer and as the three
        // concrete pointers.
        qmlRegisterUncreatableType<GW_DaliTarget>(uri, 1, 0, "GW_DaliTarget",
                                                  QStringLiteral("GW_DaliTarget is an abstract base class"));
        qmlRegisterUncreatableType<GW_DaliTypesAndConstants>(uri, 1, 0, "GW_DaliTypesAndConstants",
                                                             QStringLiteral("This object must be instancied in c++"));
        qmlRegisterUncreatableType<GW_DaliUniverse>(uri, 1, 0, "GW_DaliUniverse", fromCpp);
        qmlRegisterUncreatableType<GW_DaliUniverseListModel>(uri, 1, 0, "GW_DaliUniverseListModel", fromCpp);
        qmlRegisterUncreatableType<GW_Device>(uri, 1, 0, "GW_Device", fromCpp);
        qmlRegisterUncreatableType<GW_DeviceManager>(uri, 1, 0, "GW_DeviceManager", fromCppSide);
        qmlRegisterUncreatableType<GW_FadesModel>(uri, 1, 0, "GW_FadesModel",
                                                  QStringLiteral("GW_FadesModel is an backend class"));
        qmlRegisterUncreatableType<GW_GearLevelsModel>(uri, 1, 0, "GW_GearLevelsModel",
                                                       QStringLiteral("GW_GearLevelsModel is an backend class"));
        qmlRegisterUncreatableType<GW_GlobalToolTipManager>(
            uri, 1, 0, "GW_GlobalToolTipManager", QStringLiteral("GW_GlobalToolTipManager is instancied on C++ side"));
        // Read through its properties isAvailable and serialNumber, which share one change signal.
        qmlRegisterUncreatableType<GW_SerialNumberInterface>(uri, 1, 0, "GW_SerialNumberInterface", fromCpp);
        qmlRegisterUncreatableType<GW_TargetManager>(uri, 1, 0, "GW_TargetManager", fromCppSide);
        qmlRegisterUncreatableType<GW_TargetTreeModel>(uri, 1, 0, "GW_TargetTreeModel",
                                                       QStringLiteral("GW_TargetTreeModel is instancied on C++ side"));
        qmlRegisterUncreatableType<GW_ThirdPartItem>(uri, 1, 0, "GW_ThirdPartItem", fromCpp);
        qmlRegisterUncreatableType<GW_Frlk>(uri, 1, 0, "GW_Frlk", fromCppSide);
        // The rows and lists of scenes and level presets, which the pages
        // reach through properties, after the list.
        qmlRegisterUncreatableType<GW_DaliGearSceneListItem>(uri, 1, 0, "GW_DaliGearSceneListItem", fromCpp);
        qmlRegisterUncreatableType<GW_DaliGearScenesListModel>(uri, 1, 0, "GW_DaliGearScenesListModel", fromCpp);
        qmlRegisterUncreatableType<GW_DaliLevelPresetListItem>(uri, 1, 0, "GW_DaliLevelPresetListItem", fromCpp);
        qmlRegisterUncreatableType<GW_DaliLevelPresetsListModel>(uri, 1, 0, "GW_DaliLevelPresetsListModel",
                                                                 fromCpp);
        // Passes the address of the factory, so nothing is created here: the engine calls it when
        // the singleton is first used. The QML name is Frlk, which differs from the C++ class
        // name, so documents write Frlk and not GW_Frlk_Static.
        qmlRegisterSingletonType<GW_Frlk_Static>(uri, 1, 0, "Frlk", &GW_Frlk_Static::create);
    });
}
