/*
 * Drives one shared remote manager as the designer and a tablet app would, and compares the JSON,
 * images, zip and network replies that come out. The tests build a small controller model in a
 * RemoteRig, and most hand it to the manager, call the manager directly or talk to it through
 * RemoteTestClient on loopback, then read back the model or the bytes. The manager, its settings
 * with the two ports and the ini file outlive the single tests, so a test that gives the manager a
 * device or a source takes it back before its rig dies. Tables of rows feed the checks of control
 * objects, app updates and images.
 */
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "EditTouchDeviceCommand.h"
#include "ColorKindInfo.h"
#include "KvlUndoStack.h"
#include "QGlobalIni.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <memory>

#include "RemoteTestClient.h"

namespace {

// A controller of type 0 with three zones of four scene entries and a
// touch device, in a configuration of its own.
struct RemoteRig
{
    // Builds from the outside in: the configuration first, since the device takes it, then the
    // zones with their scene entries, and the touch device last. The result depends on nothing but
    // touchKind, so two rigs give the same scene numbers for the same positions.
    explicit RemoteRig(int touchKind = CSATouchDevice::SmallPanel)
        : config(new CSAConfig(QStringLiteral("Config"), QColor(Qt::white), QString()))
    {
        controller = new CSAControllerDevice(config.get(), QStringLiteral("Controller"), QString());
        controller->setDeviceType(0);
        controller->setSerial(QStringLiteral("SN-0042"));
        controller->setAddress(QStringLiteral("192.168.1.20/255.255.255.0"));
        config->insertDevice(controller, -1);
        for (int z = 0; z < 3; ++z) {
            auto *page = new CSADevicePage(controller, QStringLiteral("Zone %1").arg(z + 1), 8);
            controller->insertPage(page, -1);
            for (int s = 0; s < 4; ++s) {
                // The page may refuse an entry. Only an accepted one is told its page; a refused
                // one still belongs to this loop and is deleted here.
                auto *entry = new CSAConfigScene(nullptr);
                if (page->addScene(entry, -1))
                    entry->setPage(page);
                else
                    delete entry;
            }
        }
        touch = addTouch(touchKind, QStringLiteral("Panel"));
    }

    // Adds the touch device behind those already there, and that order decides the order of views
    // and pages in the description. A test that takes one off again with removeFollower deletes it
    // itself.
    CSATouchDevice *addTouch(int kind, const QString &name)
    {
        auto *t = new CSATouchDevice(kind, name);
        controller->addFollower(t, -1);
        return t;
    }

    // Puts a control on the given page, or on the first page of the rig's own touch device.
    // Controls are appended, so the order of the calls is their order in the "controls" array that
    // the tests index.
    CTrovaPro2TouchControl *add(int kind, int target, CTrovaPro2TouchPage *page = nullptr)
    {
        if (!page)
            page = touch->pageAt(0);
        auto *c = new CTrovaPro2TouchControl(kind, page);
        // A negative target means the kind has none to choose here, and the control keeps what its
        // constructor gave it.
        if (target >= 0)
            c->setTarget(target);
        page->appendControl(c);
        return c;
    }

    // The only owner in the rig. The two pointers below it are plain views into the model and are
    // dead as soon as the configuration is.
    std::unique_ptr<CSAConfig> config;
    CSAControllerDevice *controller = nullptr;
    CSATouchDevice *touch = nullptr;
};

// Empty or malformed bytes give an empty object, so a test reading a key from them gets an
// undefined value and fails on its comparison instead of crashing.
QJsonObject showObject(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object();
}

// A small valid picture of one colour, made in memory. The tests compare served images with these
// bytes exactly, so they also show that the picture is passed on without being encoded again.
QByteArray pngBytes(const QColor &color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// A model edit the manager knows of only through the undo stack.
struct RemoteSerialCommand : QUndoCommand
{
    // Reads the serial to restore at construction, so the command must be made before the change
    // it stands for. It keeps a plain pointer to the device and must be gone from any stack before
    // the device is.
    RemoteSerialCommand(CSAControllerDevice *d, const QString &to) : device(d), before(d->serial()), after(to) {}
    void redo() override { device->setSerial(after); }
    void undo() override { device->setSerial(before); }
    CSAControllerDevice *device;
    QString before;
    QString after;
};

// True only when every byte was taken. The file closes as the function returns, which flushes it,
// so the manager can read the full content right after.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

// Qt Test runs initTestCase first, then the slots in the order declared here, then
// cleanupTestCase. A slot with a _data partner runs once per row, and the model is built anew for
// each row.
class tst_remotemanager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showDescription();
    void controlObjects_data();
    void controlObjects();
    void appUpdates_data();
    void appUpdates();
    void pageUpdates();
    void controlUpdates();
    void images_data();
    void images();
    void touchPanelExport();
    void exportFailures();
    void deletedDeviceIsNotUsed();
    void servesAppOverLoopback();
    void imageAskedWithTheDescriptionWaitsForIt();
    void requestFloodServesCopies();

private:
    void setTargetSceneIds(bool on);

    // Holds the ini file that setTargetSceneIds writes, so it has to last as long as the test
    // object.
    QTemporaryDir m_dir;
    // Kept after the manager is made: the tests read the ports from it, and one test copies it to
    // run a manager with a slower tick on the same ports.
    RemoteProtocolSettings m_settings;
    // Points at the one instance that createInstance and destroyInstance manage. It changes when a
    // test replaces that instance, so it must be set again after every createInstance.
    QTrovaPro2RemoteManager *m_manager = nullptr;
};

// The ini path and the interface source are set before the manager exists, so that it starts with
// the temporary file and the loopback interface already in place.
void tst_remotemanager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QGlobalIni::setFilePath(m_dir.filePath(QStringLiteral("_global.ini")));
    QtKvlRemoteProtocolManager::setInterfaceSource([]() {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        e.setPrefixLength(8);
        return QList<QNetworkAddressEntry>{e};
    });
    m_settings = QTrovaPro2RemoteManager::defaultSettings();
    m_settings.name = QStringLiteral("Test rig");
    // The two probes are different lambda types, so each has its own running port counter and both
    // start at the same place. With process id 1000 that is 97000 % 22000 = 9000, so port 19000 is
    // tried first for UDP and for TCP; the same number may serve both, as the protocols do not
    // share ports.
    m_settings.udpPort = RemoteTestClient::freeUdpPort();
    m_settings.tcpPort = RemoteTestClient::freeTcpPort();
    m_manager = QTrovaPro2RemoteManager::createInstance(m_settings);
    // Creating the instance also registers it as the receiver that touch controls report to;
    // without that, changes to a control would not reach the app.
    QCOMPARE(QTrovaPro2RemoteManager::instance(), m_manager);
    QCOMPARE(CTouchControl::remoteReceiver(), m_manager);
}

// Destroying the manager has to clear the receiver as well, or controls would go on reporting to a
// deleted object. m_manager is left dangling and is not used after this.
void tst_remotemanager::cleanupTestCase()
{
    QTrovaPro2RemoteManager::destroyInstance();
    QVERIFY(!CTouchControl::remoteReceiver());
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
}

// Chooses how actions name their target: on gives "zoneId" and "sceneId", off gives "zoneIndex"
// and "sceneIndex". The value stays in the ini file for the tests that follow, so a test whose
// result depends on it sets it itself.
void tst_remotemanager::setTargetSceneIds(bool on)
{
    QGlobalIni ini;
    ini.setValue(QStringLiteral("TargetSceneIDs"), on);
    ini.sync();
}

// Builds a description of two touch devices with three pages in all and checks it first as text,
// then as parsed JSON. The text checks pin the indentation and the closing line break, which
// parsing would hide.
void tst_remotemanager::showDescription()
{
    setTargetSceneIds(true);
    RemoteRig rig(CSATouchDevice::SmallPanel);
    CSATouchDevice *large = rig.addTouch(CSATouchDevice::LargePanel, QString());
    CSATouchDeviceSettings s;
    // Settings are read, changed in one field and written back, so the device keeps the rest of
    // its values. The same pattern is used for page and control params throughout.
    large->getSettings(s);
    s.theme = 2;
    large->applySettings(s);
    auto *second = new CTrovaPro2TouchPage(QStringLiteral("Second"));
    large->appendPage(second);
    CTouchPage::params pp = second->getParams();
    // Only the identifier is set, with no image file behind it. The page must still name the
    // image, and imageList must still hold it, because both work from the identifier and not from
    // the file.
    pp.imageUid = CTouchControl::newImageUid();
    pp.imageFit = 3;
    second->setParams(pp);
    CTrovaPro2TouchControl *button = rig.add(CTouchControl::Button, 0);

    // Names with quotes, back-slashes, line breaks, control characters and
    // letters beyond ASCII come back as they were.
    const QString tricky = QStringLiteral("Say \"hi\" \\ there\nnext\tline \u00e9\u2713 \x01end");
    rig.touch->pageAt(0)->setName(tricky);
    CTouchControl::params bp = button->getParams();
    bp.name = tricky;
    button->setParams(bp);

    m_manager->setControllerDevice(rig.controller);
    QByteArray data = m_manager->buildShowJson();
    QVERIFY(data.contains("\n    \"controlBarMode\": \"static\""));
    QVERIFY(data.endsWith("}\n"));
    QJsonParseError parsed;
    const QJsonObject show = QJsonDocument::fromJson(data, &parsed).object();
    QCOMPARE(parsed.error, QJsonParseError::NoError);
    QCOMPARE(show.value("pages").toArray().at(0).toObject().value("label").toString(), tricky);
    QCOMPARE(show.value("pages").toArray().at(0).toObject().value("controls").toArray().at(0).toObject().value("label").toString(),
             tricky);
    // Byte for byte what Qt writes for the same document: keys ascending,
    // four spaces a level.
    QCOMPARE(data, QJsonDocument(show).toJson(QJsonDocument::Indented));
    QCOMPARE(show.value("version").toInt(), 3);
    QCOMPARE(show.value("sendPageUpdates").toBool(), true);
    // The default passed to toBool is the opposite of the wanted value, so a missing key would
    // read as true and fail. For the keys wanted as true, the plain default of false does the
    // same.
    QCOMPARE(show.value("sendV1Updates").toBool(true), false);
    QCOMPARE(show.value("sendV2Updates").toBool(), true);
    // No touch device has been set on the manager yet, so there is no view to open first and the
    // key is left out entirely.
    QVERIFY(!show.contains("initialViewUID"));
    const QJsonObject device = show.value("devices").toArray().at(0).toObject();
    QCOMPARE(device.value("uid").toString(), rig.controller->getUuid());
    QCOMPARE(device.value("serial").toString(), QStringLiteral("SN-0042"));
    QCOMPARE(device.value("ipAddress").toString(), QStringLiteral("192.168.1.20"));
    QCOMPARE(device.value("port").toInt(), int(m_settings.tcpPort));

    const QJsonArray views = show.value("views").toArray();
    QCOMPARE(views.size(), 2);
    QCOMPARE(views.at(0).toObject().value("label").toString(), QStringLiteral("Panel"));
    // The style follows the theme: the untouched panel gives TP2DarkNormal and theme 2 gives
    // TP2LightNormal. The network tests further down cover 1, TP2DarkMinimalistic, and 3,
    // TP2LightMinimalistic.
    QCOMPARE(views.at(0).toObject().value("style").toString(), QStringLiteral("TP2DarkNormal"));
    QCOMPARE(views.at(0).toObject().value("paviraType").toString(), QStringLiteral("pavira2-4"));
    // The large panel was added with an empty name, so its label falls back to the name of its
    // kind.
    QCOMPARE(views.at(1).toObject().value("label").toString(), CSATouchDevice::touchDeviceKindName(1));
    QCOMPARE(views.at(1).toObject().value("style").toString(), QStringLiteral("TP2LightNormal"));
    QCOMPARE(views.at(1).toObject().value("paviraType").toString(), QStringLiteral("pavira2-8"));
    // A touch device comes with a first page of its own, so the appended one is its second. The
    // view lists its pages by identity, in page order.
    QCOMPARE(views.at(1).toObject().value("associatedPages").toArray(),
             (QJsonArray{large->pageAt(0)->identity(), second->identity()}));

    const QJsonArray pages = show.value("pages").toArray();
    // The pages of all touch devices stand in one flat list, device after device: one from the
    // small panel, then two from the large one, so index 2 is the page called "Second".
    QCOMPARE(pages.size(), 3);
    const QJsonArray firstControls = pages.at(0).toObject().value("controls").toArray();
    // One control was added, but two entries come out: each page's list closes with a "GridSizer"
    // entry whose position depends on the kind of panel, (9, 9) on the small one and (19, 11) on
    // the large. Counts of controls elsewhere include this entry.
    QCOMPARE(firstControls.size(), 2);
    QCOMPARE(firstControls.at(0).toObject().value("uid").toString(), button->getUuid());
    QCOMPARE(firstControls.at(1).toObject(),
             (QJsonObject{{"uid", "GridSizer"}, {"type", "gsizer"}, {"gridPosX", 9}, {"gridPosY", 9}}));
    const QJsonObject last = pages.at(2).toObject();
    QCOMPARE(last.value("backgroundImageUID").toString(), pp.imageUid);
    QCOMPARE(last.value("backgroundImageFit").toString(), QStringLiteral("fitWidth"));
    const QJsonObject sizer = last.value("controls").toArray().last().toObject();
    QCOMPARE(sizer.value("gridPosX").toInt(), 19);
    QCOMPARE(sizer.value("gridPosY").toInt(), 11);
    QCOMPARE(m_manager->imageList(), QStringList{pp.imageUid});

    // With a touch device set, the app opens it first.
    m_manager->setTouchDevice(large);
    QCOMPARE(showObject(m_manager->buildShowJson()).value("initialViewUID").toString(), large->getUuid());
    // A controller without touch devices describes nothing.
    RemoteRig bare;
    // Taken off the controller first and then deleted, so the controller never holds a pointer to
    // a dead follower. The manager still has the large panel set as its touch device here, and the
    // description has to be empty all the same.
    bare.controller->removeFollower(bare.touch);
    delete bare.touch;
    m_manager->setControllerDevice(bare.controller);
    QVERIFY(m_manager->buildShowJson().isEmpty());
    m_manager->setControllerDevice(nullptr);
    m_manager->setTouchDevice(nullptr);
    QVERIFY(m_manager->buildShowJson().isEmpty());
}

// One row per rule for turning a control into JSON. Kind and target are the raw model numbers;
// zone and scene count from 0, and -1 stands for no zone. The expected object lists only the keys
// a row is about, not the whole control.
void tst_remotemanager::controlObjects_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("targetIds");
    // Keys of the control object and of its action ("action." before the
    // key); a null value means the key must be absent.
    QTest::addColumn<QJsonObject>("expected");

    const QJsonValue absent(QJsonValue::Null);
    // Type 0 numbers scenes from the page: entry 3 of zone 2 is 8 * 2 + 3
    // after the first number, entry 2 of zone 1 is 8 + 2 after it.
    RemoteRig rig;
    // Asked of a rig that lives only while the table is made. The number still fits the rig of the
    // test itself, because it depends on the position of the entry and both rigs are built alike.
    const int scene23 = rig.controller->sceneNumber(rig.controller->pageAt(2)->sceneAt(3));
    QVERIFY(scene23 >= 0);

    // A fader lies down only when it is wider than it is high: 8 by 2 gives "hslider", while the 2
    // by 2 of the next row, a tie, gives "vslider".
    QTest::newRow("fader 8x2 is horizontal")
        << 3 << 12 << QSize(8, 2) << 0 << 0 << true
        << QJsonObject{{"type", "hslider"}, {"style", "white"}, {"action.operation", "sceneDimmer"},
                       {"action.type", "controller"}, {"stateFraction", 0.0}};
    // Values are compared as exact text, so the case of the digits counts: the track colour is in
    // capitals here, while the label and shape colours of other rows are in small letters.
    QTest::newRow("square fader is vertical")
        << 3 << 17 << QSize(2, 2) << 0 << 0 << true
        << QJsonObject{{"type", "vslider"}, {"activeTrackARGB", "#FFFF0000"}, {"action.operation", "redColour"}};
    // The control does have zone 1 and scene 2 set. They must not show, because the operation
    // decides which parts of the target are written, not the values the model holds.
    QTest::newRow("standby button: no zone or scene")
        << 2 << 6 << QSize(2, 2) << 1 << 2 << true
        << QJsonObject{{"type", "button"}, {"action.operation", "standby"}, {"action.type", "controller"},
                       {"action.zoneId", absent}, {"action.sceneId", absent}, {"mode", "manual"}};
    // The same zone and scene as in the row before, but this operation works on a zone, so the
    // zone goes out and the scene does not.
    QTest::newRow("next-scene button: zone only")
        << 2 << 4 << QSize(2, 2) << 1 << 2 << true
        << QJsonObject{{"action.operation", "nextScene"}, {"action.zoneId", 1}, {"action.sceneId", absent}};
    QTest::newRow("colour wheel by index")
        << 7 << -1 << QSize(4, 4) << 2 << 3 << false
        << QJsonObject{{"type", "cwheel"}, {"stateRGB", "#ffffff"}, {"action.operation", "rgbColour"},
                       {"action.zoneIndex", 2}, {"action.sceneIndex", 3}, {"action.zoneId", absent}};
    QTest::newRow("colour wheel by number")
        << 7 << -1 << QSize(4, 4) << 2 << 3 << true
        << QJsonObject{{"action.zoneId", 2}, {"action.sceneId", scene23}, {"action.zoneIndex", absent}};
    // Each zone has entries 0 to 3, so scene 4 is the first that does not exist. It has no number
    // to send and is dropped, while the valid zone stays.
    QTest::newRow("scene past the zone's entries")
        << 7 << -1 << QSize(4, 4) << 2 << 4 << true << QJsonObject{{"action.zoneId", 2}, {"action.sceneId", absent}};
    // A scene number can only be found through its zone, so without a zone both keys go. In index
    // mode, the next row, the scene index needs no lookup and is written even though the zone is
    // missing.
    QTest::newRow("no zone, by number") << 9 << -1 << QSize(2, 2) << -1 << 0 << true
                                        << QJsonObject{{"action.zoneId", absent}, {"action.sceneId", absent},
                                                       {"shape", "circle"}, {"shapeARGB", "#ff000000"}};
    QTest::newRow("no zone, by index") << 9 << -1 << QSize(2, 2) << -1 << 0 << false
                                       << QJsonObject{{"action.zoneIndex", absent}, {"action.sceneIndex", 0}};
    // Target 20 is the extra colour, and controlObjects gives such a control colour 45. With no
    // map set, the id goes out as -1, but the track colour still comes from the table entry of 45.
    QTest::newRow("extra colour not in the map")
        << 3 << 20 << QSize(2, 6) << 0 << 0 << true
        << QJsonObject{{"action.extraColourId", -1}, {"action.operation", "extraColour"},
                       {"activeTrackARGB", colorKindInfo(45).color.mixToQColor().name(QColor::HexArgb)}};
    // Four kinds have no counterpart in the app: they go out with their type as "undefined" and
    // without an "actions" key, rather than being left out of the page.
    QTest::newRow("dial is undefined") << 4 << -1 << QSize(2, 2) << 0 << 0 << true
                                       << QJsonObject{{"type", "undefined"}, {"actions", absent}};
    QTest::newRow("xy grid is undefined") << 6 << -1 << QSize(4, 4) << 0 << 0 << true
                                          << QJsonObject{{"type", "undefined"}, {"actions", absent}};
    QTest::newRow("image is undefined") << 1 << -1 << QSize(2, 2) << 0 << 0 << true
                                        << QJsonObject{{"type", "undefined"}, {"actions", absent}};
    QTest::newRow("incremental wheel is undefined") << 5 << -1 << QSize(2, 2) << 0 << 0 << true
                                                    << QJsonObject{{"type", "undefined"}, {"actions", absent}};
    // Colours that were never set go out as opaque black instead of being omitted. The state is
    // the text "false", not a JSON boolean; the comparison tells the two apart.
    QTest::newRow("button colours never set")
        << 2 << 0 << QSize(2, 2) << 0 << 1 << true
        << QJsonObject{{"labelARGB", "#ff000000"}, {"labelHighlightedARGB", "#ff000000"},
                       {"backgroundARGB", "#ff000000"}, {"backgroundHighlightedARGB", "#ff000000"},
                       {"stateBoolean", "false"}, {"action.operation", "startScene"}, {"action.zoneId", 0},
                       {"action.sceneId", rig.controller->sceneNumber(rig.controller->pageAt(0)->sceneAt(1))}};
    // Paging is done inside the app, so the action type is "app" and the zone held by the control
    // is not written.
    QTest::newRow("next page arrow")
        << 8 << 9 << QSize(2, 2) << 0 << 0 << true
        << QJsonObject{{"shape", "rightArrow"}, {"action.type", "app"}, {"action.operation", "nextPage"},
                       {"action.zoneId", absent}};
    QTest::newRow("menu button") << 8 << 11 << QSize(2, 2) << 0 << 0 << true
                                 << QJsonObject{{"shape", "burger"}, {"action.operation", "navBarVisibility"}};
    QTest::newRow("label") << 0 << -1 << QSize(4, 2) << 0 << 0 << true
                           << QJsonObject{{"type", "static"}, {"labelAlignment", "centerLeft"},
                                          {"labelTextAlignment", "left"}, {"labelARGB", absent}, {"actions", absent}};
}

// Makes one control from the row, takes its JSON straight from controlJson and checks only the
// listed keys. No description is built and no connection is needed.
void tst_remotemanager::controlObjects()
{
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(QSize, size);
    QFETCH(int, zone);
    QFETCH(int, scene);
    QFETCH(bool, targetIds);
    QFETCH(QJsonObject, expected);
    setTargetSceneIds(targetIds);
    RemoteRig rig;
    CTrovaPro2TouchControl *control = rig.add(kind, target);
    CTouchControl::params p = control->getParams();
    p.gridSize = size;
    p.zoneIndex = zone;
    p.sceneIndex = scene;
    p.name.clear();
    // Only the extra-colour rows need a colour id; other rows keep the one the control came with.
    p.extraColorId = target == 20 ? 45 : p.extraColorId;
    control->setParams(p);
    m_manager->setControllerDevice(rig.controller);

    const QJsonObject object = m_manager->controlJson(control, rig.touch);
    QCOMPARE(object.value("uid").toString(), control->getUuid());
    QCOMPARE(object.value("gridWidth").toInt(), size.width());
    // For a control without actions the array is empty, at(0) is undefined and this becomes an
    // empty object, so looking up a key in it is still valid and finds nothing.
    const QJsonObject action = object.value("actions").toArray().at(0).toObject();
    if (object.contains("actions"))
        QCOMPARE(object.value("actions").toArray().size(), 1);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const bool inAction = it.key().startsWith(QLatin1String("action."));
        // "action.sceneId" loses its first seven characters and is looked up as "sceneId" in the
        // action; a key without that prefix is looked up in the control object itself.
        const QString key = inAction ? it.key().mid(7) : it.key();
        const QJsonObject &where = inAction ? action : object;
        if (it.value().isNull())
            QVERIFY2(!where.contains(key), qPrintable(it.key()));
        else
            QVERIFY2(where.value(key) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + QJsonDocument(object).toJson(QJsonDocument::Compact)));
    }
    if (action.value("type").toString() == QLatin1String("controller"))
        QCOMPARE(action.value("deviceUID").toString(), rig.controller->getUuid());

    // The extra-colour map gives the number the show writer chose.
    if (target == 20) {
        // The map goes from the model's colour number to the one sent, so colour 45, which gave -1
        // above, now gives 3.
        m_manager->setDeviceMap(QMap<int, int>{{45, 3}});
        const QJsonObject mapped = m_manager->controlJson(control, rig.touch);
        QCOMPARE(mapped.value("actions").toArray().at(0).toObject().value("extraColourId").toInt(), 3);
        // A new controller device forgets the map.
        m_manager->setControllerDevice(rig.controller);
        QVERIFY(m_manager->deviceMap().isEmpty());
    }
    m_manager->setControllerDevice(nullptr);
}

// Each row is a message from the app and the state wanted after it. The letters B, F and W stand
// for the identifiers of button, fader and wheel, which exist only once the test has made them.
// Before each message the button is on, the fader at 0.5 and the wheel white, so a control the row
// does not name must still show those values.
void tst_remotemanager::appUpdates_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<float>("buttonValue");
    QTest::addColumn<float>("faderValue");
    QTest::addColumn<QColor>("wheelColor");

    const QColor white(Qt::white);
    // Only the text "true" switches a button on. A real JSON boolean counts as off, whichever
    // value it has, which is why this row turns the button from 1 to 0.
    QTest::newRow("boolean true is off") << R"({"controls":[{"uid":"B","stateBoolean":true}]})" << 0.0f << 0.5f << white;
    QTest::newRow("text true is on") << R"({"controls":[{"uid":"B","stateBoolean":"true"}]})" << 1.0f << 0.5f << white;
    // The app sends a colour as one number: 1193046 is 0x123456, so red is 0x12, green 0x34 and
    // blue 0x56.
    QTest::newRow("fraction and colour")
        << R"({"controls":[{"uid":"F","stateFraction":0.25},{"uid":"W","stateRGB":1193046}]})" << 1.0f << 0.25f
        << QColor(0x12, 0x34, 0x56);
    QTest::newRow("unknown first, the rest applied")
        << R"({"controls":[{"uid":"00000000-0000-0000-0000-000000000000","stateFraction":1},{"uid":"F","stateFraction":0.75}]})"
        << 1.0f << 0.75f << white;
    // Neither the bare number nor the entry whose uid is a number may stop the loop; the valid
    // entry behind them is still applied.
    QTest::newRow("wrongly typed elements skipped")
        << R"({"controls":[7,{"uid":12,"stateFraction":1},{"uid":"F","stateFraction":0.1}]})" << 1.0f << 0.1f << white;
    // Naming a control without its state is not the same as leaving it out: the button goes off
    // and the fader falls from 0.5 to 0.
    QTest::newRow("missing state is off") << R"({"controls":[{"uid":"B"},{"uid":"F"}]})" << 0.0f << 0.0f << white;
    QTest::newRow("fraction held to 0..1") << R"({"controls":[{"uid":"F","stateFraction":7.5}]})" << 1.0f << 1.0f
                                           << white;
    // 1e300 does not fit an integer, so it must be caught before it is converted; the wheel turns
    // black instead of taking an arbitrary colour.
    QTest::newRow("colour out of range is black")
        << R"({"controls":[{"uid":"W","stateRGB":1e300}]})" << 1.0f << 0.5f << QColor(Qt::black);
    QTest::newRow("controls not an array") << R"({"controls":{"uid":"F"}})" << 1.0f << 0.5f << white;
}

// Passes the parsed message to the manager's slot without a network. No controller device is set
// here, so the controls have to be found by their identifiers alone.
void tst_remotemanager::appUpdates()
{
    QFETCH(QString, document);
    QFETCH(float, buttonValue);
    QFETCH(float, faderValue);
    QFETCH(QColor, wheelColor);
    RemoteRig rig;
    CTrovaPro2TouchControl *button = rig.add(CTouchControl::Button, 0);
    CTrovaPro2TouchControl *fader = rig.add(CTouchControl::Fader, 12);
    CTrovaPro2TouchControl *wheel = rig.add(CTouchControl::ColorWheel, -1);
    button->setStateBoolean(true);
    fader->setStateFraction(0.5f);
    // The spies start after the starting values are set, so those changes are not counted.
    QSignalSpy remote(fader, &CTouchControl::updateRemote);
    QSignalSpy app(fader, &CTouchControl::updateApp);
    // The quotes are part of the search text; without them the letter would also be replaced
    // inside keys such as "stateFraction".
    document.replace(QLatin1String("\"B\""), QLatin1Char('"') + button->getUuid() + QLatin1Char('"'));
    document.replace(QLatin1String("\"F\""), QLatin1Char('"') + fader->getUuid() + QLatin1Char('"'));
    document.replace(QLatin1String("\"W\""), QLatin1Char('"') + wheel->getUuid() + QLatin1Char('"'));
    m_manager->onUpdateAppControls(QJsonDocument::fromJson(document.toUtf8()).object());
    QCOMPARE(button->value(), buttonValue);
    QCOMPARE(fader->value(), faderValue);
    QCOMPARE(wheel->stateColor(), wheelColor);
    // Applied without an echo towards the app, and the widgets told.
    QCOMPARE(remote.count(), 0);
    // The widgets are told once per message that really reaches the fader. The bracket test covers
    // the last row, where the fader is named but "controls" is an object, so nothing is applied
    // and nothing is signalled.
    QCOMPARE(app.count(), document.contains(fader->getUuid()) && document.contains("[") ? 1 : 0);
}

// The index in a page update runs over the pages of all touch devices of the controller. Here the
// panel has 0 and 1 and the other device 2 and 3, so its second page is 3.
void tst_remotemanager::pageUpdates()
{
    RemoteRig rig;
    auto *extra = new CTrovaPro2TouchPage(QStringLiteral("Two"));
    rig.touch->appendPage(extra);
    CSATouchDevice *other = rig.addTouch(CSATouchDevice::SmallPanel, QStringLiteral("Other"));
    auto *otherSecond = new CTrovaPro2TouchPage(QStringLiteral("Other two"));
    other->appendPage(otherSecond);
    m_manager->setControllerDevice(rig.controller);
    m_manager->setTouchDevice(other);

    QJsonObject update = showObject(m_manager->pageUpdateJson(otherSecond));
    QCOMPARE(update,
             (QJsonObject{{"initialViewUID", other->getUuid()}, {"pageUID", otherSecond->identity()}, {"pageIndex", 3}}));
    // A page of another touch device of the controller: counted, not named.
    update = showObject(m_manager->pageUpdateJson(extra));
    QCOMPARE(update, (QJsonObject{{"initialViewUID", other->getUuid()}, {"pageIndex", 1}}));
    // Without a touch device there is no view to name, so the whole message is empty, not just one
    // key.
    m_manager->setTouchDevice(nullptr);
    QVERIFY(m_manager->pageUpdateJson(extra).isEmpty());
    m_manager->setControllerDevice(nullptr);
}

// Covers the opposite direction to appUpdates, and the two formats differ: updates sent to the app
// use the key "uuid" where those from the app use "uid", and a colour leaves as text such as
// "#102030" where it arrives as a number. controlUpdateJson is static and needs only the control.
void tst_remotemanager::controlUpdates()
{
    RemoteRig rig;
    CTrovaPro2TouchControl *button = rig.add(CTouchControl::ColorButton, -1);
    CTrovaPro2TouchControl *fader = rig.add(CTouchControl::Fader, 12);
    CTrovaPro2TouchControl *wheel = rig.add(CTouchControl::ColorWheel, -1);
    CTrovaPro2TouchControl *menu = rig.add(CTouchControl::NavigationButton, 11);
    CTrovaPro2TouchControl *label = rig.add(CTouchControl::Label, -1);
    button->setStateBoolean(true);
    fader->setStateFraction(0.5f);
    wheel->setStateColor(QColor(0x10, 0x20, 0x30));
    auto state = [](const CTouchControl *c) {
        return showObject(QTrovaPro2RemoteManager::controlUpdateJson(c)).value("controls").toArray().at(0).toObject();
    };
    QCOMPARE(state(button), (QJsonObject{{"uuid", button->getUuid()}, {"stateBoolean", "true"}}));
    QCOMPARE(state(fader), (QJsonObject{{"uuid", fader->getUuid()}, {"stateFraction", 0.5}}));
    QCOMPARE(state(wheel), (QJsonObject{{"uuid", wheel->getUuid()}, {"stateRGB", "#102030"}}));
    // A navigation button reports a button state like the others, while a label has no state and
    // sends its identifier only.
    QCOMPARE(state(menu), (QJsonObject{{"uuid", menu->getUuid()}, {"stateBoolean", "false"}}));
    QCOMPARE(state(label), (QJsonObject{{"uuid", label->getUuid()}}));
}

// A page image is served only if its suffix passes and the content is a readable picture. The
// suffix need not match the format, as PNG bytes in a .jpeg file are served unchanged, but upper
// case is refused. An empty file name stands for a path where no file is written.
void tst_remotemanager::images_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<bool>("served");

    const QByteArray png = pngBytes(Qt::red);
    QTest::newRow("page png") << "bg.png" << png << true << true;
    QTest::newRow("page jpeg suffix, png bytes") << "bg.jpeg" << png << true << true;
    QTest::newRow("page suffix in upper case") << "photo.PNG" << png << true << false;
    QTest::newRow("page file not an image") << "notes.png" << QByteArray("not a picture") << true << false;
    QTest::newRow("page other suffix") << "bg.bmp" << png << true << false;
    QTest::newRow("page file missing") << "" << QByteArray() << true << false;
    QTest::newRow("control icon png") << "icon.png" << png << false << true;
    QTest::newRow("control icon not an image") << "icon.ico" << QByteArray(300, 'x') << false << false;
}

void tst_remotemanager::images()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, onPage);
    QFETCH(bool, served);
    QTemporaryDir dir;
    const QString path = file.isEmpty() ? dir.filePath(QStringLiteral("gone.png")) : dir.filePath(file);
    if (!file.isEmpty())
        QVERIFY(writeFile(path, content));
    RemoteRig rig;
    QString uid;
    // The two ways to get an image into the model: a page takes the identifier given to it, while
    // a control makes its own in setIcon, so that one can only be read afterwards.
    if (onPage) {
        CTrovaPro2TouchPage *page = rig.touch->pageAt(0);
        CTouchPage::params pp = page->getParams();
        pp.imagePath = path;
        pp.imageUid = CTouchControl::newImageUid();
        page->setParams(pp);
        uid = pp.imageUid;
    } else {
        CTrovaPro2TouchControl *c = rig.add(CTouchControl::Image, -1);
        c->setIcon(path, false);
        uid = c->imageUid();
    }
    QVERIFY(CTouchControl::isImageUid(uid));
    m_manager->setControllerDevice(rig.controller);
    // A refused image gives empty bytes, not an error, so callers have to test for that. An
    // unknown identifier gives the same result, as the next check shows.
    QCOMPARE(m_manager->imageData(uid), served ? content : QByteArray());
    QVERIFY(m_manager->imageData(CTouchControl::newImageUid()).isEmpty());
    m_manager->setControllerDevice(nullptr);
    // The same identifier finds nothing once the controller is cleared, since images are looked up
    // only in the model of the device that is set.
    QVERIFY(m_manager->imageData(uid).isEmpty());
}

// Exports a page with three kinds of image (a file, a plain colour and a missing file), unpacks
// the zip again and checks its exact list of entries.
void tst_remotemanager::touchPanelExport()
{
    setTargetSceneIds(true);
    QTemporaryDir dir;
    const QByteArray png = pngBytes(Qt::green);
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bg.png")), png));
    RemoteRig rig;
    CTrovaPro2TouchPage *page = rig.touch->pageAt(0);
    CTouchPage::params pp = page->getParams();
    pp.imagePath = dir.filePath(QStringLiteral("bg.png"));
    pp.imageUid = CTouchControl::newImageUid();
    page->setParams(pp);
    // A colour swatch: served as one pixel of its colour.
    CTrovaPro2TouchControl *swatch = rig.add(CTouchControl::Image, -1);
    CTouchControl::params sp = swatch->getParams();
    // An empty path is what makes this a swatch: with no file to read, the colour is turned into a
    // picture.
    sp.iconPath.clear();
    sp.imageUid = CTouchControl::newImageUid();
    sp.imageColor = QColor(0, 0, 255);
    swatch->setParams(sp);
    // An image whose file is gone is left out.
    CTrovaPro2TouchControl *gone = rig.add(CTouchControl::Image, -1);
    gone->setIcon(dir.filePath(QStringLiteral("gone.png")), false);
    rig.add(CTouchControl::Fader, 20);

    QString error;
    const QByteArray zipped = m_manager->touchPanelZip(rig.controller, QMap<int, int>{{31, 2}}, &error);
    QVERIFY2(!zipped.isEmpty(), qPrintable(error));
    // The export leaves its controller and colour map set on the manager. The comparison with
    // buildShowJson further down relies on that, as a different map could change the extra-colour
    // fader.
    QCOMPARE(m_manager->controllerDevice(), rig.controller);
    QCOMPARE(m_manager->deviceMap(), (QMap<int, int>{{31, 2}}));

    // The buffer needs an array it may point to and change, so the zip is read from a copy and the
    // exported bytes stay const.
    QByteArray copy = zipped;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QMap<QString, QByteArray> entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // Opens the entry the archive currently stands at. The object is made anew in each round,
        // so it is closed before the archive moves on.
        QuaZipFile f(&zip);
        QVERIFY(f.open(QIODevice::ReadOnly));
        entries.insert(f.getActualFileName(), f.readAll());
    }
    zip.close();
    QStringList names = entries.keys();
    names.sort();
    // The folder has an entry of its own beside its files. The missing picture's identifier is not
    // in the list, so an entry for it, even an empty one, would fail the comparison.
    QStringList wanted{"images/", "images/" + pp.imageUid, "images/" + sp.imageUid, "rctpanel.json"};
    wanted.sort();
    QCOMPARE(names, wanted);
    QCOMPARE(entries.value("images/" + pp.imageUid), png);
    const QImage pixel = QImage::fromData(entries.value("images/" + sp.imageUid));
    QCOMPARE(pixel.size(), QSize(1, 1));
    QCOMPARE(QColor(pixel.pixel(0, 0)), QColor(0, 0, 255));
    QCOMPARE(entries.value("rctpanel.json"), m_manager->buildShowJson());
    QVERIFY(showObject(entries.value("rctpanel.json")).value("pages").toArray().size() == 1);
    m_manager->setControllerDevice(nullptr);
}

// Checks that each export reports failure by its result, leaves an existing file alone and
// recovers afterwards. The good file is written first so that there is something a failed attempt
// could damage.
void tst_remotemanager::exportFailures()
{
    RemoteRig rig;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("rctpanel.json"));
    m_manager->setControllerDevice(rig.controller);
    QVERIFY(m_manager->writeShowJson(good));
    QFile written(good);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    QVERIFY(!before.isEmpty());

    // Nothing to describe: no file, false, the old one kept.
    m_manager->setControllerDevice(nullptr);
    QVERIFY(!m_manager->writeShowJson(good));
    // The same QFile is opened a second time, so it reads from the start what is on disk now and
    // not what was read before.
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);
    written.close();
    // A folder that cannot be made or written into.
    m_manager->setControllerDevice(rig.controller);
    QVERIFY(!m_manager->writeShowJson(dir.filePath(QStringLiteral("no/such/folder/rctpanel.json"))));
    CTouchPage::params pp = rig.touch->pageAt(0)->getParams();
    pp.imagePath = dir.filePath(QStringLiteral("bg.png"));
    pp.imageUid = CTouchControl::newImageUid();
    QVERIFY(writeFile(pp.imagePath, pngBytes(Qt::red)));
    rig.touch->pageAt(0)->setParams(pp);
    QVERIFY(m_manager->writeShowJson(good));
    // writeImages makes the last folder of its path but not the parents: "images" inside the
    // temporary folder is created, "no/such/images" is not.
    QVERIFY(!m_manager->writeImages(dir.filePath(QStringLiteral("no/such/images"))));
    QVERIFY(m_manager->writeImages(dir.filePath(QStringLiteral("images"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("images/")) + pp.imageUid));

    QString error;
    QVERIFY(m_manager->touchPanelZip(nullptr, QMap<int, int>(), &error).isEmpty());
    QVERIFY(!error.isEmpty());
    RemoteRig bare;
    bare.controller->removeFollower(bare.touch);
    delete bare.touch;
    // Cleared so that the message checked below must come from this second failure and not be left
    // over from the first.
    error.clear();
    QVERIFY(m_manager->touchPanelZip(bare.controller, QMap<int, int>(), &error).isEmpty());
    QVERIFY(!error.isEmpty());
    m_manager->setControllerDevice(nullptr);
}

// The rig is held by pointer so that it can be destroyed while the manager still has its devices
// set. The manager must notice by itself and then answer as if none had been set.
void tst_remotemanager::deletedDeviceIsNotUsed()
{
    auto rig = std::make_unique<RemoteRig>();
    m_manager->setControllerDevice(rig->controller);
    m_manager->setTouchDevice(rig->touch);
    QVERIFY(!m_manager->buildShowJson().isEmpty());
    rig.reset();
    QVERIFY(!m_manager->controllerDevice());
    QVERIFY(!m_manager->touchDevice());
    QVERIFY(m_manager->buildShowJson().isEmpty());
    QVERIFY(m_manager->pageUpdateJson(nullptr).isEmpty());
}

// Goes through a whole session in order: discovery, connection, description and image, an app
// update, a local change, an oversize message, a page change and an edit, and the disconnect.
// Later steps rely on the earlier ones, for example on the fader standing at 0.25.
void tst_remotemanager::servesAppOverLoopback()
{
    setTargetSceneIds(true);
    QTemporaryDir dir;
    const QByteArray png = pngBytes(Qt::blue);
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bg.png")), png));
    RemoteRig rig;
    CTrovaPro2TouchPage *page = rig.touch->pageAt(0);
    CTouchPage::params pp = page->getParams();
    pp.imagePath = dir.filePath(QStringLiteral("bg.png"));
    pp.imageUid = CTouchControl::newImageUid();
    page->setParams(pp);
    CTrovaPro2TouchControl *fader = rig.add(CTouchControl::Fader, 12);
    CTrovaPro2TouchControl *button = rig.add(CTouchControl::Button, 0);
    // No controller set: the first show request takes the one the program
    // names.
    CSAControllerDevice *named = rig.controller;
    m_manager->setControllerSource([named](CSAControllerDevice *&device) {
        device = named;
        return true;
    });
    m_manager->setTouchDevice(rig.touch);
    m_manager->setShownPageSource([page]() { return page; });

    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    // Connected before discovery is sent, since the listener may start at once and the signal
    // would be missed. Only successful listens are added. The lambda refers to this local
    // variable, so the connection is cut before the test returns.
    int listening = 0;
    connect(protocol, &QtKvlRemoteProtocolManager::tcpListening, this,
            [&](const QHostAddress &, int, bool ok) { listening += ok; });
    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    RemoteTestClient client;
    // The name starts at byte 10 of the discovery reply; "Test rig" from the settings is eight
    // characters long.
    QCOMPARE(client.discover(controller, m_settings.udpPort).mid(10, 8), QByteArray("Test rig"));
    QTRY_COMPARE_WITH_TIMEOUT(listening, 1, 10000);
    client.tcp.connectToHost(controller, m_settings.tcpPort);
    QVERIFY(client.tcp.waitForConnected(10000));
    QTRY_VERIFY_WITH_TIMEOUT(protocol->isConnected(), 10000);

    // The description and an image asked back to back: both answered.
    client.tcp.write(RemoteTestClient::request("show.json") + RemoteTestClient::request("image/" + pp.imageUid.toLatin1()));
    // Replies gather here over many calls, because takeReplies hands out complete ones only and
    // each just once. When time runs out, the message gives the names that came and how many bytes
    // of an unfinished reply are still held.
    QList<RemoteTestClient::Reply> replies;
    if (!QTest::qWaitFor([&]() { return (replies += client.takeReplies()).size() >= 2; }, 10000)) {
        QStringList got;
        for (const RemoteTestClient::Reply &r : qAsConst(replies))
            got << r.name;
        QFAIL(qPrintable(QStringLiteral("replies: [%1], %2 bytes held").arg(got.join(", ")).arg(client.received.size())));
    }
    QCOMPARE(replies.at(0).name, QStringLiteral("show.json"));
    const QJsonObject show = showObject(replies.at(0).data);
    QCOMPARE(show.value("initialViewUID").toString(), rig.touch->getUuid());
    // The fader, the button and the closing "GridSizer" entry.
    QCOMPARE(show.value("pages").toArray().at(0).toObject().value("controls").toArray().size(), 3);
    QCOMPARE(m_manager->controllerDevice(), rig.controller);
    QCOMPARE(replies.at(1).name, "image/" + pp.imageUid);
    QCOMPARE(replies.at(1).data, png);

    // The app moves the fader: the model follows, nothing goes back.
    QSignalSpy app(fader, &CTouchControl::updateApp);
    const QByteArray update =
        QJsonDocument(QJsonObject{{"controls", QJsonArray{QJsonObject{{"uid", fader->getUuid()}, {"stateFraction", 0.25}}}}})
            .toJson(QJsonDocument::Compact);
    // request() leaves the last six header bytes at zero, so nothing in the header gives the
    // length of the JSON behind it, and the server has to find its end in the text.
    client.tcp.write(RemoteTestClient::request("update.json") + update);
    QTRY_COMPARE_WITH_TIMEOUT(fader->value(), 0.25f, 10000);
    QCOMPARE(app.count(), 1);
    // A change made here leaves as a control update; it is the only one.
    button->setStateBoolean(true);
    replies.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
    // An echo of the fader move would have been sent before this update and would show up here as
    // an additional reply.
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.at(0).name, QStringLiteral("update.json"));
    QCOMPARE(showObject(replies.at(0).data),
             (QJsonObject{{"controls", QJsonArray{QJsonObject{{"uuid", button->getUuid()}, {"stateBoolean", "true"}}}}}));

    // An oversize update closes that connection only.
    QJsonArray many;
    // The loop runs up to and including the limit, which makes one entry too many. All of them ask
    // for 1.0, so the check for 0.25 below would notice if even one were applied.
    for (int i = 0; i <= QtKvlRemoteProtocolManager::MaxUpdateControls; ++i)
        many.append(QJsonObject{{"uid", fader->getUuid()}, {"stateFraction", 1.0}});
    // A separate socket, so that the app's own connection can be shown to survive; the steps after
    // this still use it.
    QTcpSocket bad;
    bad.connectToHost(controller, m_settings.tcpPort);
    QVERIFY(bad.waitForConnected(10000));
    bad.write(RemoteTestClient::request("update.json")
              + QJsonDocument(QJsonObject{{"controls", many}}).toJson(QJsonDocument::Compact));
    // The update is dropped and the connection, which never asked anything
    // the server takes, is closed at the first-request time: wait past it.
    QTRY_COMPARE_WITH_TIMEOUT(bad.state(), QAbstractSocket::UnconnectedState, m_settings.firstRequestMs + 20000);
    QCOMPARE(fader->value(), 0.25f);

    // The page the designer shows, and a re-sent description after an edit
    // of the touch device.
    m_manager->onUpdateRemoteDevice();
    CSATouchDeviceSettings edited;
    rig.touch->getSettings(edited);
    edited.theme = 3;
    // Run by hand and not pushed, so the edit reaches the manager through the command itself and
    // nothing stays on the shared undo stack.
    EditTouchDeviceCommand edit(rig.touch, edited);
    edit.redo();
    replies.clear();
    // The page update and the description may come in either order, so each is checked by its name
    // and the names are sorted before they are compared.
    QTRY_VERIFY_WITH_TIMEOUT((replies += client.takeReplies()).size() >= 2, 10000);
    QStringList names;
    for (const RemoteTestClient::Reply &r : qAsConst(replies)) {
        names << r.name;
        if (r.name == QLatin1String("update.json"))
            QCOMPARE(showObject(r.data),
                     (QJsonObject{{"initialViewUID", rig.touch->getUuid()}, {"pageUID", page->identity()}, {"pageIndex", 0}}));
        else
            QCOMPARE(showObject(r.data).value("views").toArray().at(0).toObject().value("style").toString(),
                     QStringLiteral("TP2LightMinimalistic"));
    }
    names.sort();
    QCOMPARE(names, (QStringList{"show.json", "update.json"}));

    client.tcp.disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!protocol->isConnected(), 10000);
    // Without an app nothing is sent.
    QSignalSpy shows(m_manager, &QTrovaPro2RemoteManager::showReady);
    m_manager->onRequestShow();
    QCOMPARE(shows.count(), 0);
    disconnect(protocol, nullptr, this, nullptr);
    // The sources capture pointers into the rig, which dies as this test returns; the manager
    // lives on and must not call them again.
    m_manager->setShownPageSource(nullptr);
    m_manager->setControllerSource(nullptr);
    m_manager->setControllerDevice(nullptr);
    m_manager->setTouchDevice(nullptr);
}

// An app that asks for the description and an image together is answered
// in the order it asked, also when the link's periodic check runs while
// the two wait for their request tick: the image is looked up after the
// description has named the controller it belongs to.
void tst_remotemanager::imageAskedWithTheDescriptionWaitsForIt()
{
    setTargetSceneIds(true);
    // A long tick, so that the check (every 100 ms) surely runs in it.
    QTrovaPro2RemoteManager::destroyInstance();
    // Only the tick differs, the ports are the same, which is why the running manager has to be
    // destroyed before this one is created.
    RemoteProtocolSettings slow = m_settings;
    slow.requestTickMs = 1000;
    m_manager = QTrovaPro2RemoteManager::createInstance(slow);
    {
        // In a block of its own, so that the rig and the client are gone before the slow manager
        // is destroyed.
        QTemporaryDir dir;
        const QByteArray png = pngBytes(Qt::darkCyan);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("bg.png")), png));
        RemoteRig rig;
        CTrovaPro2TouchPage *page = rig.touch->pageAt(0);
        CTouchPage::params pp = page->getParams();
        pp.imagePath = dir.filePath(QStringLiteral("bg.png"));
        pp.imageUid = CTouchControl::newImageUid();
        page->setParams(pp);
        // The program names no controller at the first request, then this one.
        CSAControllerDevice *named = rig.controller;
        int asked = 0;
        m_manager->setControllerSource([named, &asked](CSAControllerDevice *&device) {
            // The first call gets no controller and later ones get the rig's. Both return true, so
            // an empty answer also counts as an answer.
            device = asked++ ? named : nullptr;
            return true;
        });
        m_manager->setTouchDevice(rig.touch);

        // Fetched after the manager was made anew; a pointer taken earlier would belong to the
        // instance before it.
        QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
        int listening = 0;
        connect(protocol, &QtKvlRemoteProtocolManager::tcpListening, this,
                [&](const QHostAddress &, int, bool ok) { listening += ok; });
        const QHostAddress controller(QStringLiteral("127.0.0.1"));
        RemoteTestClient client;
        QCOMPARE(client.discover(controller, slow.udpPort).mid(10, 8), QByteArray("Test rig"));
        QTRY_COMPARE_WITH_TIMEOUT(listening, 1, 10000);
        QVERIFY(client.connectTo(controller, slow.tcpPort));
        QTRY_VERIFY_WITH_TIMEOUT(protocol->isConnected(), 10000);

        // Nothing named yet: an empty description. It starts a tick.
        client.tcp.write(RemoteTestClient::request("show.json"));
        QList<RemoteTestClient::Reply> replies;
        QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
        QCOMPARE(replies.at(0).name, QStringLiteral("show.json"));
        QVERIFY(replies.at(0).data.isEmpty());

        // Both at once, inside that tick.
        client.tcp.write(RemoteTestClient::request("show.json") + RemoteTestClient::request("image/" + pp.imageUid.toLatin1()));
        replies.clear();
        QTRY_VERIFY_WITH_TIMEOUT((replies += client.takeReplies()).size() >= 2, 10000);
        QCOMPARE(replies.size(), 2);
        QCOMPARE(replies.at(0).name, QStringLiteral("show.json"));
        QCOMPARE(showObject(replies.at(0).data).value("initialViewUID").toString(), rig.touch->getUuid());
        QCOMPARE(replies.at(1).name, "image/" + pp.imageUid);
        // This is the real proof of the order: with the image looked up first, no controller would
        // be set yet and the data would be empty.
        QCOMPARE(replies.at(1).data, png);

        client.tcp.disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(!protocol->isConnected(), 10000);
        disconnect(protocol, nullptr, this, nullptr);
        m_manager->setControllerSource(nullptr);
        m_manager->setControllerDevice(nullptr);
        m_manager->setTouchDevice(nullptr);
    }
    // The later tests expect the usual tick, so a manager with the common settings is put back,
    // and it has to register as receiver again.
    QTrovaPro2RemoteManager::destroyInstance();
    m_manager = QTrovaPro2RemoteManager::createInstance(m_settings);
    QCOMPARE(CTouchControl::remoteReceiver(), m_manager);
}

// Thousands of show and image requests cost one description and one read
// of each image; the app beside the flooder is sent nothing of it. After a
// change (an edit, a live state from an app, an edit only the undo stack
// tells of) the next request builds anew, and a changed description
// reaches every app.
void tst_remotemanager::requestFloodServesCopies()
{
    setTargetSceneIds(true);
    QTemporaryDir dir;
    const QByteArray png = pngBytes(Qt::green);
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bg.png")), png));
    RemoteRig rig;
    CTouchPage::params pp = rig.touch->pageAt(0)->getParams();
    pp.imagePath = dir.filePath(QStringLiteral("bg.png"));
    pp.imageUid = CTouchControl::newImageUid();
    rig.touch->pageAt(0)->setParams(pp);
    CTrovaPro2TouchControl *fader = rig.add(CTouchControl::Fader, 12);
    m_manager->setControllerDevice(rig.controller);
    m_manager->setTouchDevice(rig.touch);

    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    RemoteTestClient app;
    QCOMPARE(app.discover(controller, m_settings.udpPort).size(), 58);
    // The listener may not be up yet when the discovery reply arrives, so connecting is tried
    // again until it works. connectTo aborts and clears first, which makes it fit to be repeated.
    QTRY_VERIFY_WITH_TIMEOUT(app.connectTo(controller, m_settings.tcpPort), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(protocol->isConnected(), 10000);
    // The checks compare with this count and not with fixed numbers, since tests before this one
    // may have built descriptions with the same manager.
    const int before = m_manager->showBuilds();
    app.ask("show.json");
    QList<RemoteTestClient::Reply> appReplies;
    QTRY_VERIFY_WITH_TIMEOUT(!(appReplies += app.takeReplies()).isEmpty(), 10000);
    QCOMPARE(m_manager->showBuilds(), before + 1);

    RemoteTestClient flooder(QHostAddress(QStringLiteral("127.0.0.3")));
    QVERIFY(flooder.connectTo(controller, m_settings.tcpPort));
    QByteArray flood;
    // 9000 requests of 48 bytes, 432000 bytes in one write. Every third asks for an identifier
    // made on the spot that belongs to no image, so no stored copy can answer it.
    for (int i = 0; i < 3000; ++i) {
        flood += RemoteTestClient::request("show.json");
        flood += RemoteTestClient::request("image/" + pp.imageUid.toLatin1());
        flood += RemoteTestClient::request("image/" + CTouchControl::newImageUid().toLatin1());
    }
    flooder.tcp.write(flood);
    QList<RemoteTestClient::Reply> flooderReplies;
    // Takes what has arrived and counts over everything received so far, so the condition can be
    // evaluated again and again while waiting.
    auto flooderGot = [&](const QString &name) {
        flooderReplies += flooder.takeReplies();
        return std::count_if(flooderReplies.begin(), flooderReplies.end(),
                             [&name](const RemoteTestClient::Reply &r) { return r.name == name; });
    };
    // One reply of each kind is enough; the server is not expected to answer all 3000 of them.
    QTRY_VERIFY_WITH_TIMEOUT(flooderGot(QStringLiteral("show.json")) > 0 && flooderGot("image/" + pp.imageUid) > 0, 10000);
    QVERIFY(!flooder.isClosed());
    for (const RemoteTestClient::Reply &r : qAsConst(flooderReplies)) {
        // Whatever is not a description must carry the picture, so an empty reply to one of the
        // unknown identifiers would fail here.
        if (r.name != QLatin1String("show.json"))
            QCOMPARE(r.data, png);
    }
    QCOMPARE(m_manager->showBuilds(), before + 1);
    // Replaces the list instead of adding to it, so only what reached the app during the flood is
    // counted.
    appReplies = app.takeReplies();
    QCOMPARE(appReplies.size(), 0);

    // An edit: built once more, and sent to both.
    CSATouchDeviceSettings edited;
    rig.touch->getSettings(edited);
    edited.theme = 1;
    EditTouchDeviceCommand edit(rig.touch, edited);
    edit.redo();
    QTRY_VERIFY_WITH_TIMEOUT(!(appReplies += app.takeReplies()).isEmpty(), 10000);
    QCOMPARE(showObject(appReplies.last().data).value("views").toArray().at(0).toObject().value("style").toString(),
             QStringLiteral("TP2DarkMinimalistic"));
    // More than one description may already have come from the flood, so the count alone proves
    // nothing; the wait ends when the flooder's last reply equals the one the app got. flooderGot
    // stands first because it fills the list that last() reads.
    QTRY_VERIFY_WITH_TIMEOUT(flooderGot(QStringLiteral("show.json")) > 1 && flooderReplies.last().data == appReplies.last().data, 10000);
    QCOMPARE(m_manager->showBuilds(), before + 2);

    // An edit on the undo stack, and a live state from the app sent with
    // the next request: the description carries each.
    undoStack()->push(new RemoteSerialCommand(rig.controller, QStringLiteral("SN-7777")));
    appReplies.clear();
    // Both go out in one write with the update in front, so the description asked for behind it
    // has to contain the new fader value already.
    app.tcp.write(RemoteTestClient::updateRequest(QJsonObject{
                      {"controls", QJsonArray{QJsonObject{{"uid", fader->getUuid()}, {"stateFraction", 0.75}}}}})
                  + RemoteTestClient::request("show.json"));
    QTRY_VERIFY_WITH_TIMEOUT(!(appReplies += app.takeReplies()).isEmpty(), 10000);
    const QJsonObject show = showObject(appReplies.last().data);
    QCOMPARE(show.value("devices").toArray().at(0).toObject().value("serial").toString(), QStringLiteral("SN-7777"));
    QCOMPARE(show.value("pages").toArray().at(0).toObject().value("controls").toArray().at(0).toObject().value("stateFraction").toDouble(),
             0.75);
    QCOMPARE(fader->value(), 0.75f);
    // The command on the shared stack points at this rig's controller, so the stack is emptied
    // while the rig is still alive.
    clearUndoStack();
    m_manager->setControllerDevice(nullptr);
    m_manager->setTouchDevice(nullptr);
}

// Supplies main with the application object, which the sockets, timers and signals here need. The
// include after it is required because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(tst_remotemanager)
#include "tst_remotemanager.moc"
