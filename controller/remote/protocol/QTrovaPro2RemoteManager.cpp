/*
 * Describes the touch pages of one controller to the remote apps as JSON, serves the images they
 * use and applies the control changes the apps send. Requests arrive as signals of
 * QtKvlRemoteProtocolManager and are answered through showReady, imageReady and updateReady. The
 * finished description and the images read are cached; invalidate() marks them stale, and
 * sendShow() limits how often a description is built. touchPanelZip() takes the same description
 * and images through a temporary folder into an archive. Building a description also fills
 * m_images, so it has to come before writeImages().
 */
#include "QTrovaPro2RemoteManager.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CShow.h"
#include "CTouchControl.h"
#include "CTouchPage.h"
#include "CTrovaPro2TouchPage.h"
#include "ColorKindInfo.h"
#include "KvlUndoStack.h"
#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QKvlUuidManager.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Set by the constructor and cleared by the destructor, so after destroyInstance() a new instance
// can be created.
QTrovaPro2RemoteManager *g_remoteManager = nullptr;

// The form is "#aarrggbb": opaque red becomes "#ffff0000". An invalid colour counts as opaque
// black.
QString remoteArgb(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("#ff000000");
    return color.name(QColor::HexArgb);
}

QString remoteRgb(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// The state goes out as the text "true" or "false", not as a JSON boolean; onUpdateAppControls()
// compares with the same text. A value of 0.01 already counts as on, 0 and negative values as off.
QString remoteBoolText(float value)
{
    return value > 0.0f ? QStringLiteral("true") : QStringLiteral("false");
}

// The device's address text up to its last "/" (the mask follows it).
QString remoteAddressText(const QString &address)
{
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? address : address.left(slash);
}

// Takes what follows the last dot: "a.b.png" gives "png", a text without a dot gives an empty
// suffix. A dot in a folder name counts too, so a caller that must tell the two apart passes the
// bare file name.
QString remoteSuffix(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

// The comparison is exact, so "png" is served and "PNG" is not.
bool remoteServedSuffix(const QString &suffix)
{
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
           || suffix == QLatin1String("ico");
}

// The whole content of an image file, when it is small enough and decodes
// as an image; else empty bytes.
QByteArray remoteImageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > QTrovaPro2RemoteManager::MaxImageFileBytes) {
        qWarning() << "Remote: image file too large to serve:" << path;
        return QByteArray();
    }
    // One byte more than the limit is read: a file that grew after the size check then shows up as
    // too large instead of being cut off unnoticed. The decoded image serves as a check only; the
    // bytes of the file are returned unchanged.
    const QByteArray data = file.read(QTrovaPro2RemoteManager::MaxImageFileBytes + 1);
    if (data.size() > QTrovaPro2RemoteManager::MaxImageFileBytes || QImage::fromData(data).isNull()) {
        qWarning() << "Remote: not an image, not served:" << path;
        return QByteArray();
    }
    return data;
}

// Empty bytes mean that the image could not be encoded; imageData() then goes on searching.
QByteArray remotePng(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return data;
}

QByteArray remoteDocument(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The open project's file name without folder and suffix, as the apps
// show it; empty for a project never saved.
QString remoteProjectName()
{
    CShow *current = CShow::currentShow();
    if (!current || current->getFileName().isEmpty())
        return QString();
    return QFileInfo(current->getFileName()).completeBaseName();
}

// Read from the settings at each call, so a change needs no restart. showKey() includes the value,
// which makes a description built under the other setting count as outdated.
bool remoteTargetSceneIds()
{
    QGlobalIni ini;
    return ini.value(QStringLiteral("TargetSceneIDs"), true).toBool();
}

// The cases are sums of Qt::Alignment flags: 36 is AlignHCenter (4) plus AlignTop (32), hence
// "topCenter" with centred text. For any other sum both results are null and the caller leaves
// both alignment keys out.
const char *remoteLabelAlignment(int align, const char **text)
{
    switch (align) {
    case 33: *text = "left"; return "topLeft";
    case 34: *text = "right"; return "topRight";
    case 36: *text = "center"; return "topCenter";
    case 65: *text = "left"; return "bottomLeft";
    case 66: *text = "right"; return "bottomRight";
    case 68: *text = "center"; return "bottomCenter";
    case 129: *text = "left"; return "centerLeft";
    case 130: *text = "right"; return "centerRight";
    case 132: *text = "center"; return "center";
    default: *text = nullptr; return nullptr;
    }
}

// The position in the table is the target number of the control, so the order of the names must
// stay. Target 6 gives "standby"; a target outside 0 to 7 gives null, and the action then has no
// operation.
const char *remoteButtonOperation(int target)
{
    static const char *const names[] = {"startScene", "stopScene", "resetScene", "pauseScene",
                                        "nextScene",  "previousScene", "standby", "startZone"};
    return target >= 0 && target <= 7 ? names[target] : nullptr;
}

// What a fader's target adds to the description: operation goes into its action, style and track
// into the control itself. A null track leaves the active track colour out.
struct RemoteFaderTarget
{
    const char *operation;
    const char *style;
    const char *track;
};

// The rows belong to the targets 12 to 20 in order: target 17 takes row 5, "redColour" with a red
// track. Any other target gives null, and the fader is then written without operation and style.
const RemoteFaderTarget *remoteFaderTarget(int target)
{
    static const RemoteFaderTarget rows[] = {
        {"sceneDimmer", "white", nullptr},
        {"sceneSpeed", "white", nullptr},
        {"hueColour", "hue", nullptr},
        {"saturationColour", "saturation", nullptr},
        {"temperatureColour", "colourTemp", nullptr},
        {"redColour", "white", "#FFFF0000"},
        {"greenColour", "white", "#FF00FF00"},
        {"blueColour", "white", "#FF0000FF"},
        {"extraColour", "white", nullptr},
    };
    return target >= 12 && target <= 20 ? &rows[target - 12] : nullptr;
}

// One object of the show description, written straight into the indented
// form of the documents (four spaces a level, keys in ascending order) at
// a known depth. Values are kept as their JSON text, or as a writer that
// puts a large value (the page and control lists) straight into the
// output when its key comes; adding a key again replaces its value. Much
// cheaper than QJsonObject for the thousands of controls a description
// holds.
struct RemoteJsonObject
{
    using Writer = std::function<void(QByteArray &out)>;
    // A writer, when set, is used instead of value; addRaw() and addWriter() each clear the other
    // one, so the last addition for a key wins.
    struct Item
    {
        // Only the pointer is kept, so the key text must live as long as the object; string
        // literals do.
        const char *key;
        QByteArray value;
        Writer writer;
    };

    explicit RemoteJsonObject(int level) : depth(level) { items.reserve(24); }

    // Finds the item of a key or appends an empty one. The reference holds only until the next key
    // is appended, since the vector may then move its items.
    Item &slot(const char *key)
    {
        for (Item &item : items) {
            if (std::strcmp(item.key, key) == 0)
                return item;
        }
        items.push_back(Item{key, QByteArray(), Writer()});
        return items.back();
    }
    void addRaw(const char *key, QByteArray json)
    {
        Item &item = slot(key);
        item.value = std::move(json);
        item.writer = nullptr;
    }
    void addWriter(const char *key, Writer writer)
    {
        Item &item = slot(key);
        item.value.clear();
        item.writer = std::move(writer);
    }
    void add(const char *key, const QString &text) { addRaw(key, quoted(text)); }
    // Without this overload a string literal would convert to bool rather than to QString, and the
    // text would be written as true.
    void add(const char *key, const char *latin) { addRaw(key, quoted(QString::fromLatin1(latin))); }
    void add(const char *key, int value) { addRaw(key, QByteArray::number(value)); }
    void add(const char *key, bool value) { addRaw(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false")); }
    void addNumber(const char *key, double value) { addRaw(key, number(value)); }
    bool isEmpty() const { return items.empty(); }

    // Appends the object to out and runs the writers on the way, so whatever they refer to must
    // still exist at this call. The opening brace is not indented, because the caller has already
    // placed it behind a key or an array indent. At depth 2 the keys stand behind 12 spaces and
    // the closing brace behind 8.
    void writeTo(QByteArray &out)
    {
        // Sorts the items in place by the bytes of their keys; the order in which keys were added
        // has no effect on the output.
        std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return std::strcmp(a.key, b.key) < 0; });
        out += "{\n";
        for (size_t i = 0; i < items.size(); ++i) {
            out.append(4 * (depth + 1), ' ');
            out += '"';
            out += items[i].key;
            out += "\": ";
            if (items[i].writer)
                items[i].writer(out);
            else
                out += items[i].value;
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        out.append(4 * depth, ' ');
        out += '}';
    }
    QByteArray text()
    {
        QByteArray out;
        writeTo(out);
        return out;
    }

    // An array at this depth; write(i, out) puts its i-th value, written
    // at depth + 1, into the output.
    template <typename F>
    static void writeArray(QByteArray &out, int depth, int count, F write)
    {
        // At depth 1 the values stand behind 8 spaces and the closing bracket behind 4. With a
        // count of 0 the two brackets stand on separate lines with nothing between them.
        out += "[\n";
        for (int i = 0; i < count; ++i) {
            out.append(4 * (depth + 1), ' ');
            write(i, out);
            out += i + 1 < count ? ",\n" : "\n";
        }
        out.append(4 * depth, ' ');
        out += ']';
    }

    static QByteArray quoted(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        QByteArray out;
        out.reserve(utf8.size() + 2);
        out += '"';
        for (const char c : utf8) {
            // Where char is signed, a byte of 0x80 or more is negative and would pass the test for
            // control characters below; the unsigned copy prevents this.
            const uchar u = uchar(c);
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(u));
                    out += escaped;
                } else {
                    out += c;
                }
            }
        }
        out += '"';
        return out;
    }

    // Writes the shortest text that reads back as the same double, such as 0.5. JSON has no form
    // for infinity or NaN, so these become null.
    static QByteArray number(double value)
    {
        if (!std::isfinite(value))
            return QByteArrayLiteral("null");
        return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }

    int depth;
    std::vector<Item> items;
};

// A device pointer is used only while its UUID still finds it.
template <typename T>
T *remoteLive(T *device, const QString &uid)
{
    if (!device)
        return nullptr;
    // The UUID was copied when the device was set, so the lookup need not ask the device itself.
    // Comparing the pointers also rules out another object that now answers to the same UUID.
    return QKvlUuidManager::findObject(uid) == static_cast<QKvlUuidManager *>(device) ? device : nullptr;
}

} // namespace

QTrovaPro2RemoteManager *QTrovaPro2RemoteManager::createInstance()
{
    return createInstance(defaultSettings());
}

// The settings count only for the call that creates the manager; a later call returns the existing
// one and ignores them.
QTrovaPro2RemoteManager *QTrovaPro2RemoteManager::createInstance(const RemoteProtocolSettings &settings)
{
    if (!g_remoteManager)
        g_remoteManager = new QTrovaPro2RemoteManager(settings);
    return g_remoteManager;
}

QTrovaPro2RemoteManager *QTrovaPro2RemoteManager::instance()
{
    if (!g_remoteManager)
        qWarning() << "Application Remote manager not created yet! Call createInstance() first.";
    return g_remoteManager;
}

// The destructor resets the global pointer, so a second call deletes null, which does nothing.
void QTrovaPro2RemoteManager::destroyInstance()
{
    delete g_remoteManager;
}

RemoteProtocolSettings QTrovaPro2RemoteManager::defaultSettings()
{
    RemoteProtocolSettings settings;
    settings.identifier = QStringLiteral("TrovaPro");
    QGlobalIni ini;
    // A stored name wins even when it is empty; the host name stands in only while the setting
    // does not exist.
    settings.name = ini.contains(QStringLiteral("remoteName")) ? ini.value(QStringLiteral("remoteName")).toString()
                                                               : QHostInfo::localHostName();
    settings.announcedValue = 0;
    settings.tcpPort = 2432;
    return settings;
}

QTrovaPro2RemoteManager::QTrovaPro2RemoteManager(const RemoteProtocolSettings &settings)
    : m_tcpPort(settings.tcpPort), m_showBuildMs(settings.showBuildMs)
{
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &QTrovaPro2RemoteManager::buildAndSendShow);
    // Every edit of the model is a step of the one undo stack.
    connect(undoStack(), &QUndoStack::indexChanged, this, [this]() { invalidate(true); });
    // Set before the protocol starts, so instance() already finds the manager in whatever start()
    // sets off.
    g_remoteManager = this;
    CTouchControl::setRemoteReceiver(this);
    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    connect(protocol, &QtKvlRemoteProtocolManager::requestShow, this, &QTrovaPro2RemoteManager::onRequestShow);
    connect(protocol, &QtKvlRemoteProtocolManager::requestImage, this, &QTrovaPro2RemoteManager::onRequestImage);
    connect(protocol, &QtKvlRemoteProtocolManager::updateControls, this, &QTrovaPro2RemoteManager::onUpdateAppControls);
    connect(this, &QTrovaPro2RemoteManager::imageReady, protocol, &QtKvlRemoteProtocolManager::imageReady);
    connect(this, &QTrovaPro2RemoteManager::updateReady, protocol, &QtKvlRemoteProtocolManager::updateReady);
    connect(this, &QTrovaPro2RemoteManager::showReady, protocol, &QtKvlRemoteProtocolManager::showReady);
    // Comes last: the request signals are connected by now, so the first request of an app finds
    // its slot.
    protocol->start(settings);
}

// The protocol is stopped and disconnected before the members go, so no request reaches a manager
// that is half destroyed. The receiver and the global pointer are reset only while they still name
// this object, which leaves those of another manager alone.
QTrovaPro2RemoteManager::~QTrovaPro2RemoteManager()
{
    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    protocol->stop();
    disconnect(protocol, nullptr, this, nullptr);
    if (CTouchControl::remoteReceiver() == this)
        CTouchControl::setRemoteReceiver(nullptr);
    if (g_remoteManager == this)
        g_remoteManager = nullptr;
}

// Keeps the UUID beside the pointer, for controllerDevice() to check later whether the device
// still exists. A null device leaves nothing to describe until another is set or onRequestShow()
// obtains one.
void QTrovaPro2RemoteManager::setControllerDevice(CSAControllerDevice *device)
{
    m_controller = device;
    m_controllerUid = device ? device->getUuid() : QString();
    // The colour map belongs to the previous controller. setDeviceMap() therefore has to follow
    // this call, as it does in touchPanelZip(); called earlier, its map would be lost here.
    m_extraColors.clear();
    m_images.clear();
    invalidate(true);
}

void QTrovaPro2RemoteManager::setTouchDevice(CSATouchDevice *device)
{
    m_touch = device;
    m_touchUid = device ? device->getUuid() : QString();
    invalidate(true);
}

// The map leads from a fader's extraColorId to the number written as "extraColourId"; an id that
// is not in the map is written as -1.
void QTrovaPro2RemoteManager::setDeviceMap(const QMap<int, int> &map)
{
    m_extraColors = map;
    invalidate(true);
}

// Null once the device is gone, even though m_controller still holds the old address; code that
// needs the device asks here instead of using the member.
CSAControllerDevice *QTrovaPro2RemoteManager::controllerDevice() const
{
    return remoteLive(m_controller, m_controllerUid);
}

CSATouchDevice *QTrovaPro2RemoteManager::touchDevice() const
{
    return remoteLive(m_touch, m_touchUid);
}

bool QTrovaPro2RemoteManager::isAppConnected() const
{
    return QtKvlRemoteProtocolManager::instance()->isConnected();
}

// Collects the keys of the description and writes them in one pass at the end. The result is empty
// when there is no live controller or it has no touch devices. m_images is emptied first and
// filled again by the page writers, so after an empty result it is empty too.
QByteArray QTrovaPro2RemoteManager::buildShowJson()
{
    m_images.clear();
    CSAControllerDevice *controller = controllerDevice();
    if (!controller)
        return QByteArray();
    const QList<CSATouchDevice *> touches = controller->touchDevices();
    if (touches.isEmpty())
        return QByteArray();
    const bool targetIds = remoteTargetSceneIds();

    RemoteJsonObject show(0);
    show.add("version", 3);
    const QString projectName = remoteProjectName();
    show.add("projectName", projectName);
    // Left out when no touch device is set or the one set no longer exists.
    if (CSATouchDevice *touch = touchDevice())
        show.add("initialViewUID", touch->getUuid());
    show.add("controlBarMode", "static");
    show.add("sendPageUpdates", true);
    show.add("sendV1Updates", false);
    show.add("sendV2Updates", true);

    // Level 2, because the object stands inside an array that itself stands at level 1 of the
    // document.
    RemoteJsonObject device(2);
    device.add("uid", controller->getUuid());
    device.add("serial", controller->serial());
    device.add("ipAddress", remoteAddressText(controller->address()));
    device.add("port", int(m_tcpPort));
    QByteArray devices;
    RemoteJsonObject::writeArray(devices, 1, 1, [&device](int, QByteArray &out) { device.writeTo(out); });
    show.addRaw("devices", devices);

    show.addWriter("views", [&touches](QByteArray &out) {
        RemoteJsonObject::writeArray(out, 1, touches.size(), [&touches](int i, QByteArray &o) {
            CSATouchDevice *touch = touches.at(i);
            RemoteJsonObject view(2);
            view.add("uid", touch->getUuid());
            view.add("label",
                     touch->name().isEmpty() ? CSATouchDevice::touchDeviceKindName(touch->deviceSize()) : touch->name());
            static const char *const styles[] = {"TP2DarkNormal", "TP2DarkMinimalistic", "TP2LightNormal",
                                                 "TP2LightMinimalistic"};
            // A theme outside the table gives a view without "style"; the bounds keep the index
            // within the four names.
            if (touch->theme() >= 0 && touch->theme() <= 3)
                view.add("style", styles[touch->theme()]);
            if (touch->deviceSize() == 0)
                view.add("paviraType", "pavira2-4");
            else if (touch->deviceSize() == 1)
                view.add("paviraType", "pavira2-8");
            view.addWriter("associatedPages", [touch](QByteArray &a) {
                const QList<CTrovaPro2TouchPage *> &pages = touch->pages();
                RemoteJsonObject::writeArray(a, 3, pages.size(), [&pages](int p, QByteArray &v) {
                    v += RemoteJsonObject::quoted(pages.at(p)->identity());
                });
            });
            view.writeTo(o);
        });
    });
    // The pages of the touch devices in one list, device after device. pageUpdateJson() counts
    // "pageIndex" in the same order, so the two must be changed together.
    QList<QPair<const CTouchPage *, const CSATouchDevice *>> pages;
    for (CSATouchDevice *touch : touches) {
        for (const CTrovaPro2TouchPage *page : touch->pages())
            pages.append(qMakePair(static_cast<const CTouchPage *>(page), static_cast<const CSATouchDevice *>(touch)));
    }
    show.addWriter("pages", [this, &pages, targetIds](QByteArray &out) {
        RemoteJsonObject::writeArray(out, 1, pages.size(), [this, &pages, targetIds](int i, QByteArray &o) {
            writePageObject(o, pages.at(i).first, pages.at(i).second, targetIds, 2);
        });
    });
    QByteArray out;
    // The size of the last description plus some slack is reserved, so that a large one is not
    // copied again and again while it grows.
    out.reserve(m_lastShowBytes + 1024);
    // The writers run here. They refer to touches, pages and other locals, so this has to happen
    // before the function returns; m_images is complete only afterwards.
    show.writeTo(out);
    out += '\n';
    m_lastShowBytes = out.size();
    return out;
}

// Writes one page at the given depth and notes the images it uses in m_images. The same UID may be
// noted more than once; writeImages() skips repeats. The device must not be null, since its grid
// size is needed for the last entry.
void QTrovaPro2RemoteManager::writePageObject(QByteArray &out, const CTouchPage *page, const CSATouchDevice *device,
                                              bool targetIds, int depth)
{
    const CTouchPage::params &p = page->getParams();
    RemoteJsonObject object(depth);
    object.add("uid", page->identity());
    object.add("label", page->name());
    if (!p.imageUid.isEmpty()) {
        object.add("backgroundImageUID", p.imageUid);
        m_images.append(p.imageUid);
    }
    static const char *const fits[] = {"contain", "cover", "fill", "fitWidth", "fitHeight"};
    if (p.imageFit >= 0 && p.imageFit <= 4)
        object.add("backgroundImageFit", fits[p.imageFit]);
    object.addWriter("controls", [this, page, device, targetIds, depth](QByteArray &o) {
        const QList<CTouchControl *> &controls = page->controls();
        // One entry more than there are controls: the last is a "GridSizer" in the bottom right
        // cell, which tells the size of the grid. On a grid of 8 by 6 it stands at 7, 5. A page
        // without controls therefore still has one entry.
        RemoteJsonObject::writeArray(o, depth + 1, controls.size() + 1, [&](int i, QByteArray &c) {
            if (i < controls.size()) {
                const CTouchControl *control = controls.at(i);
                writeControlObject(c, control, device, targetIds, depth + 2);
                if (!control->imageUid().isEmpty())
                    m_images.append(control->imageUid());
                return;
            }
            const QSize grid = device->pageGridSize();
            RemoteJsonObject sizer(depth + 2);
            sizer.add("uid", "GridSizer");
            sizer.add("type", "gsizer");
            sizer.add("gridPosX", grid.width() - 1);
            sizer.add("gridPosY", grid.height() - 1);
            sizer.writeTo(c);
        });
    });
    object.writeTo(out);
}

// Parses the text that writeControlObject() makes, so a single control and the same control within
// a description cannot differ. A null control gives an empty object.
QJsonObject QTrovaPro2RemoteManager::controlJson(const CTouchControl *control, const CSATouchDevice *device) const
{
    if (!control)
        return QJsonObject();
    QByteArray text;
    writeControlObject(text, control, device, remoteTargetSceneIds(), 0);
    return QJsonDocument::fromJson(text).object();
}

// Writes the keys common to the kinds of control first, then those of its own kind, then the zone
// and scene its action aims at. The device may be null: the label is then the control's own name,
// even if empty, and the action names the controller returned by controllerDevice().
void QTrovaPro2RemoteManager::writeControlObject(QByteArray &out, const CTouchControl *control,
                                                 const CSATouchDevice *device, bool targetIds, int depth) const
{
    RemoteJsonObject object(depth);
    const CTouchControl::params &p = control->getParams();
    const int kind = p.type;
    const int target = p.target;
    object.add("uid", control->getUuid());
    const QPoint pos = control->gridPos();
    object.add("gridPosX", pos.x());
    object.add("gridPosY", pos.y());
    object.add("label", !p.name.isEmpty() || !device ? p.name : device->controlText(control));
    object.add("gridWidth", p.gridSize.width());
    object.add("gridHeight", p.gridSize.height());
    // A first value only: a button replaces it with its label colour further down, and a label
    // does so when its label colour is valid.
    if (p.color.isValid())
        object.add("labelARGB", remoteArgb(p.color));
    if (!p.imageUid.isEmpty())
        object.add("backgroundImageUID", p.imageUid);
    if (kind == CTouchControl::Button || kind == CTouchControl::NavigationButton || kind == CTouchControl::ColorButton) {
        static const char *const modes[] = {"momentary", "toggle", "latchRelease", "manual"};
        if (p.buttonMode >= 0 && p.buttonMode <= 3)
            object.add("mode", modes[p.buttonMode]);
    }

    // The controller the touch device belongs to (else the described one).
    const CSAControllerDevice *owner = device ? dynamic_cast<const CSAControllerDevice *>(device->leaderDevice()) : nullptr;
    // Reached without a touch device, or when its leader is not a controller. If there is no live
    // controller either, "deviceUID" stays empty and no number can be looked up for a zone or
    // scene.
    if (!owner)
        owner = controllerDevice();
    const QString ownerUid = owner ? owner->getUuid() : QString();

    // Two levels deeper than the control, since the action stands inside the "actions" array of
    // the control. The flags below record whether the operation needs a zone and a scene.
    RemoteJsonObject action(depth + 2);
    bool zoneKey = false;
    bool sceneKey = false;
    // Names the controller as the target of the action. A null operation leaves out that key
    // alone; type and device are still written.
    auto controllerAction = [&](const char *operation) {
        action.add("type", "controller");
        action.add("deviceUID", ownerUid);
        if (operation)
            action.add("operation", operation);
    };
    switch (kind) {
    case CTouchControl::Label: {
        object.add("type", "static");
        if (p.labelColor.isValid())
            object.add("labelARGB", remoteArgb(p.labelColor));
        if (p.backgroundColor.isValid())
            object.add("backgroundARGB", remoteArgb(p.backgroundColor));
        const char *text = nullptr;
        if (const char *align = remoteLabelAlignment(p.textAlign, &text)) {
            object.add("labelAlignment", align);
            object.add("labelTextAlignment", text);
        }
        break;
    }
    case CTouchControl::Button:
        object.add("type", "button");
        object.add("labelARGB", remoteArgb(p.labelColor));
        object.add("labelHighlightedARGB", remoteArgb(p.labelHighlightColor));
        object.add("backgroundARGB", remoteArgb(p.backgroundColor));
        object.add("backgroundHighlightedARGB", remoteArgb(p.color));
        object.add("stateBoolean", remoteBoolText(p.value));
        controllerAction(remoteButtonOperation(target));
        // Targets 0 to 3 (start, stop, reset, pause) name a zone and a scene. Next and previous
        // scene (4, 5) and "startZone" (7) need the zone only, and "standby" (6) needs neither.
        zoneKey = (target >= 0 && target <= 5) || target == 7;
        sceneKey = target >= 0 && target <= 3;
        break;
    case CTouchControl::Fader: {
        // Only a fader wider than it is high is horizontal; a square one of 2 by 2 cells becomes
        // "vslider".
        object.add("type", p.gridSize.height() < p.gridSize.width() ? "hslider" : "vslider");
        object.addNumber("stateFraction", double(p.value));
        const RemoteFaderTarget *row = remoteFaderTarget(target);
        controllerAction(row ? row->operation : nullptr);
        if (row) {
            object.add("style", row->style);
            if (row->track)
                object.add("activeTrackARGB", row->track);
            // The extra colour has no fixed track colour in its row. A fader without a name and
            // with an id above 0 gets the colour of its colour kind; otherwise the key stays out.
            if (target == 20) {
                action.add("extraColourId", m_extraColors.value(p.extraColorId, -1));
                if (p.name.isEmpty() && p.extraColorId > 0)
                    object.add("activeTrackARGB", remoteArgb(colorKindInfo(p.extraColorId).color.mixToQColor()));
            }
        }
        zoneKey = sceneKey = true;
        break;
    }
    case CTouchControl::ColorWheel:
        object.add("type", "cwheel");
        object.add("stateRGB", remoteRgb(p.stateColor));
        controllerAction("rgbColour");
        zoneKey = sceneKey = true;
        break;
    case CTouchControl::NavigationButton:
        object.add("type", "button");
        // A navigation button acts within the app, so its action names no controller, zone or
        // scene. A target outside 8 to 11 leaves an action that has a type but no operation.
        action.add("type", "app");
        switch (target) {
        case 8:
            action.add("operation", "gotoPage");
            action.add("pageUID", p.pageId);
            break;
        case 9:
            object.add("shape", "rightArrow");
            action.add("operation", "nextPage");
            break;
        case 10:
            object.add("shape", "leftArrow");
            action.add("operation", "previousPage");
            break;
        case 11:
            action.add("operation", "navBarVisibility");
            object.add("shape", "burger");
            break;
        default: break;
        }
        break;
    case CTouchControl::ColorButton:
        object.add("type", "button");
        // Normal and highlighted shape get the same colour. The operation is that of the colour
        // wheel, and zone and scene are written for both alike.
        object.add("shape", "circle");
        object.add("shapeARGB", remoteArgb(p.color));
        object.add("shapeHighlightedARGB", remoteArgb(p.color));
        object.add("stateBoolean", remoteBoolText(p.value));
        controllerAction("rgbColour");
        zoneKey = sceneKey = true;
        break;
    // No action is filled in for an unknown kind, so such a control is written without "actions".
    default: object.add("type", "undefined"); break;
    }

    // Zones and scenes are named in one of two ways: by the numbers the controller gives them, or
    // by their position in the project. A negative index means that none is set, and the key is
    // left out.
    if (zoneKey && p.zoneIndex >= 0) {
        if (targetIds) {
            if (owner)
                action.add("zoneId", owner->zoneNumber(p.zoneIndex));
        } else {
            action.add("zoneIndex", p.zoneIndex);
        }
    }
    if (sceneKey && p.sceneIndex >= 0) {
        if (targetIds) {
            // A scene index counts within its zone, so the zone has to be found first. If the zone
            // is missing or has fewer scenes, "sceneId" is left out rather than naming a wrong
            // scene: index 5 in a zone of 5 scenes is already outside.
            const CSADevicePage *zone = owner && p.zoneIndex >= 0 ? owner->pageAt(p.zoneIndex) : nullptr;
            if (zone && p.sceneIndex < zone->sceneCount())
                action.add("sceneId", owner->sceneNumber(zone->sceneAt(p.sceneIndex)));
        } else {
            action.add("sceneIndex", p.sceneIndex);
        }
    }
    if (!action.isEmpty()) {
        // The writer refers to the local action and runs inside writeTo() below, while action
        // still exists.
        object.addWriter("actions", [&action, depth](QByteArray &o) {
            RemoteJsonObject::writeArray(o, depth + 1, 1, [&action](int, QByteArray &a) { action.writeTo(a); });
        });
    }
    object.writeTo(out);
}

// Searches the touch devices of the controller for a user of the UID and returns the first picture
// that can be produced. A match that yields nothing does not end the search, as another control
// with the same UID may have a readable file. Empty bytes mean that the UID is unknown or no
// source could be read.
QByteArray QTrovaPro2RemoteManager::imageData(const QString &imageUid) const
{
    CSAControllerDevice *controller = controllerDevice();
    if (!controller || imageUid.isEmpty())
        return QByteArray();
    for (CSATouchDevice *touch : controller->touchDevices()) {
        for (const CTrovaPro2TouchPage *page : touch->pages()) {
            const CTouchPage::params &pp = page->getParams();
            if (pp.imageUid == imageUid) {
                if (remoteServedSuffix(remoteSuffix(pp.imagePath))) {
                    const QByteArray data = remoteImageFile(pp.imagePath);
                    if (!data.isEmpty())
                        return data;
                }
                continue;
            }
            for (const CTouchControl *control : page->controls()) {
                const CTouchControl::params &p = control->getParams();
                if (p.imageUid != imageUid)
                    continue;
                const QString icon = control->iconPath();
                // Without an icon the picture is a flat colour, served as a PNG of a single pixel.
                // A control with neither icon nor valid image colour has nothing to offer.
                if (icon.isEmpty()) {
                    if (p.imageColor.isValid()) {
                        QImage pixel(1, 1, QImage::Format_ARGB32);
                        pixel.fill(p.imageColor);
                        const QByteArray data = remotePng(pixel);
                        if (!data.isEmpty())
                            return data;
                    }
                    continue;
                }
                // Only the file name is looked at, so a dot in a folder name does not pass for a
                // suffix.
                const QString suffix = remoteSuffix(QFileInfo(icon).fileName());
                // An icon without a suffix is handed to the style, which draws it at 100 by 100 in
                // the control's colour, or in white when that is invalid. Without a GUI
                // application object the pixel ratio is taken as 1.
                if (suffix.isEmpty()) {
                    QKvlStyle *style = QKvlStyle::instance();
                    if (!style)
                        continue;
                    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
                    const QPixmap picture = style->svgPixmap(icon, p.color.isValid() ? p.color : QColor(Qt::white),
                                                             QSize(100, 100), float(ratio));
                    if (!picture.isNull()) {
                        const QByteArray data = remotePng(picture.toImage());
                        if (!data.isEmpty())
                            return data;
                    }
                    continue;
                }
                if (remoteServedSuffix(suffix)) {
                    const QByteArray data = remoteImageFile(icon);
                    if (!data.isEmpty())
                        return data;
                }
            }
        }
    }
    return QByteArray();
}

// Builds the description anew, which also sets the image list that writeImages() works from.
// QSaveFile puts the file in place only at commit(), so a failed write leaves an existing file as
// it was. An empty description counts as failure and writes nothing.
bool QTrovaPro2RemoteManager::writeShowJson(const QString &filePath)
{
    const QByteArray data = buildShowJson();
    if (data.isEmpty())
        return false;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qWarning() << "Remote: could not write the show description" << filePath << file.errorString();
        return false;
    }
    return true;
}

// Writes the images noted by the last buildShowJson(), each under its bare UID as file name. An
// image that cannot be read is left out with a warning and the rest go on, whereas a failed write
// ends the whole step. Without images it succeeds and creates no folder.
bool QTrovaPro2RemoteManager::writeImages(const QString &folderPath)
{
    if (m_images.isEmpty())
        return true;
    QDir folder(folderPath);
    // mkdir() creates one level only, so the parent folder must exist.
    if (!folder.exists() && !QDir().mkdir(folderPath)) {
        qWarning() << "Remote: could not create the image folder" << folderPath;
        return false;
    }
    QStringList written;
    for (const QString &uid : qAsConst(m_images)) {
        // The UID names the file: only the form the model makes is taken.
        if (written.contains(uid) || !CTouchControl::isImageUid(uid))
            continue;
        const QByteArray data = imageData(uid);
        if (data.isEmpty()) {
            qWarning() << "Remote: image" << uid << "left out, it cannot be read";
            continue;
        }
        QSaveFile file(folder.filePath(uid));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            qWarning() << "Remote: could not write the image" << uid << file.errorString();
            return false;
        }
        written.append(uid);
    }
    return true;
}

// Makes the archive in three steps: description and images go into a temporary folder, their names
// are listed, and the files are packed in memory. The device and the colour map stay set in the
// manager afterwards, and its caches are dropped. On failure the result is empty and error, when
// given, receives the text.
QByteArray QTrovaPro2RemoteManager::touchPanelZip(CSAControllerDevice *device, const QMap<int, int> &extraColors,
                                                  QString *error)
{
    // Logs the text, hands it to the caller if wanted, and gives the empty result, so that a
    // failing step can report and return in one statement.
    auto fail = [error](const QString &text) {
        qWarning() << "Remote: touch panel:" << text;
        if (error)
            *error = text;
        return QByteArray();
    };
    setControllerDevice(device);
    setDeviceMap(extraColors);
    QTemporaryDir temp;
    if (!temp.isValid())
        return fail(tr("Could not create a temporary folder for the touch panel."));
    const QString jsonPath = temp.filePath(QStringLiteral("rctpanel.json"));
    const QString imagesPath = temp.filePath(QStringLiteral("images"));
    if (!writeShowJson(jsonPath))
        return fail(device ? tr("The touch panel description could not be written.")
                           : tr("No controller to write a touch panel for."));
    if (!writeImages(imagesPath))
        return fail(tr("The touch panel images could not be written."));

    // The description comes first, then the folder entry, then the images sorted by name, so the
    // order does not depend on the file system. The folder entry is present only when there are
    // images.
    QStringList entries{QStringLiteral("rctpanel.json")};
    const QStringList images = QDir(imagesPath).entryList(QDir::Files, QDir::Name);
    if (!images.isEmpty())
        entries.append(QStringLiteral("images/"));
    for (const QString &name : images)
        entries.append(QStringLiteral("images/") + name);

    QByteArray zipped;
    QBuffer buffer(&zipped);
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return fail(tr("The touch panel archive could not be created."));
    for (const QString &entry : qAsConst(entries)) {
        QByteArray data;
        // An entry that ends in "/" is a folder: it has no file to read and is packed with no
        // data.
        if (!entry.endsWith(QLatin1Char('/'))) {
            QFile source(temp.filePath(entry));
            if (!source.open(QIODevice::ReadOnly)) {
                zip.close();
                return fail(tr("The touch panel file %1 could not be read back.").arg(entry));
            }
            data = source.readAll();
        }
        QuaZipFile file(&zip);
        bool ok = file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry));
        ok = ok && file.write(data) == data.size();
        file.close();
        // Checked after close(), because finishing an entry can fail as well, and that shows only
        // in the zip error.
        if (!ok || file.getZipError() != ZIP_OK) {
            zip.close();
            return fail(tr("The touch panel file %1 could not be packed.").arg(entry));
        }
    }
    // Closing writes the directory of the archive into the buffer. Before that zipped is not a
    // complete archive, so the last check and the return have to follow.
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        return fail(tr("The touch panel archive could not be completed."));
    return zipped;
}

// Builds the message for one changed control, with the state key that its kind has in the
// description. A kind without a state sends its UUID alone. The key is "uuid" here, while the
// description and the updates from the app use "uid".
QByteArray QTrovaPro2RemoteManager::controlUpdateJson(const CTouchControl *control)
{
    RemoteJsonObject state(2);
    state.add("uuid", control->getUuid());
    switch (control->type()) {
    case CTouchControl::Button:
    case CTouchControl::ColorButton: state.add("stateBoolean", remoteBoolText(control->value())); break;
    case CTouchControl::Fader: state.addNumber("stateFraction", double(control->value())); break;
    case CTouchControl::ColorWheel: state.add("stateRGB", remoteRgb(control->stateColor())); break;
    case CTouchControl::NavigationButton:
        // Of the navigation buttons only target 11, which shows or hides the navigation bar,
        // carries an on/off state.
        if (control->target() == 11)
            state.add("stateBoolean", remoteBoolText(control->value()));
        break;
    default: break;
    }
    RemoteJsonObject update(0);
    update.addWriter("controls", [&state](QByteArray &out) {
        RemoteJsonObject::writeArray(out, 1, 1, [&state](int, QByteArray &o) { state.writeTo(o); });
    });
    QByteArray out;
    out.reserve(160);
    update.writeTo(out);
    out += '\n';
    return out;
}

// Tells the app which view and page are shown. Without a live controller and touch device the
// result is empty; with a null page it names the view only.
QByteArray QTrovaPro2RemoteManager::pageUpdateJson(const CTouchPage *shownPage) const
{
    CSAControllerDevice *controller = controllerDevice();
    CSATouchDevice *touch = touchDevice();
    QJsonObject update;
    if (!controller || !touch)
        return QByteArray();
    update.insert(QStringLiteral("initialViewUID"), touch->getUuid());
    if (shownPage) {
        for (const CTrovaPro2TouchPage *page : touch->pages()) {
            // "pageUID" is written only for a page of the current touch device, while "pageIndex"
            // below is found on any touch device of the controller.
            if (page == shownPage)
                update.insert(QStringLiteral("pageUID"), page->identity());
        }
        // Counts on across the devices: if the first has 3 pages, the second page of the next one
        // has index 4.
        int index = 0;
        for (CSATouchDevice *t : controller->touchDevices()) {
            for (const CTrovaPro2TouchPage *page : t->pages()) {
                if (page == shownPage)
                    update.insert(QStringLiteral("pageIndex"), index);
                ++index;
            }
        }
    }
    return remoteDocument(update);
}

// Answers an app's request for the description. If no live controller is set, m_controllerSource
// is asked for one: false ends the request without an answer, while true with a null device goes
// on and sends an empty description.
void QTrovaPro2RemoteManager::onRequestShow()
{
    if (!isAppConnected())
        return;
    if (!controllerDevice()) {
        CSAControllerDevice *device = nullptr;
        if (!m_controllerSource(device))
            return;
        if (device) {
            // Setting the members directly keeps m_extraColors, which setControllerDevice() would
            // clear.
            m_controller = device;
            m_controllerUid = device->getUuid();
            invalidate(true);
        }
    }
    sendShow();
}

void QTrovaPro2RemoteManager::onReinitRemoteControls()
{
    invalidate(true);
    onRequestShow();
}

// Marks the description as outdated; nothing is rebuilt until it is asked for. With images set,
// the index and the cached image data go too. Callers that changed only a control's state pass
// false, since reading the images again would gain nothing.
void QTrovaPro2RemoteManager::invalidate(bool images)
{
    m_showCurrent = false;
    if (images) {
        m_imageIndexCurrent = false;
        m_imageCache.clear();
        m_imageCacheBytes = 0;
    }
}

// Holds what the description depends on without invalidate() being told: whether the devices still
// exist, the ID setting and the project name. The project name is filled in last, so a "%1" within
// it is not taken for a placeholder.
QString QTrovaPro2RemoteManager::showKey()
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(quintptr(controllerDevice()), 0, 16)
        .arg(quintptr(touchDevice()), 0, 16)
        .arg(remoteTargetSceneIds() ? 1 : 0)
        .arg(remoteProjectName());
}

// Sends the finished description again while it is current. Otherwise builds are kept at least
// m_showBuildMs apart: with 1000 ms set and 300 ms passed since the last build, the next one waits
// 700 ms. The first build has no predecessor and starts at once.
void QTrovaPro2RemoteManager::sendShow()
{
    if (m_showCurrent && m_showKey == showKey()) {
        emit showReady(m_show);
        return;
    }
    // A build is already due, and its showReady will answer this request as well.
    if (m_showTimer.isActive())
        return;
    const qint64 wait = m_lastShowBuild.isValid() ? m_showBuildMs - m_lastShowBuild.elapsed() : 0;
    if (wait > 0)
        m_showTimer.start(int(wait));
    else
        buildAndSendShow();
}

// Also runs from the timer, by which time the app may have gone; nothing is built then, and the
// description stays marked as outdated. The time of the build starts after the work, so the pause
// counts from its end.
void QTrovaPro2RemoteManager::buildAndSendShow()
{
    if (!isAppConnected())
        return;
    m_showKey = showKey();
    m_show = buildShowJson();
    m_showCurrent = true;
    m_lastShowBuild.start();
    ++m_showBuilds;
    emit showReady(m_show);
}

// The image UIDs used on the pages, collected on demand and kept until invalidate(true). A request
// for an unknown UID can thus be refused without searching the pages or opening a file.
const QSet<QString> &QTrovaPro2RemoteManager::imageIndex()
{
    if (m_imageIndexCurrent)
        return m_imageIndex;
    m_imageIndex.clear();
    if (CSAControllerDevice *controller = controllerDevice()) {
        for (CSATouchDevice *touch : controller->touchDevices()) {
            for (const CTrovaPro2TouchPage *page : touch->pages()) {
                if (!page->getParams().imageUid.isEmpty())
                    m_imageIndex.insert(page->getParams().imageUid);
                for (const CTouchControl *control : page->controls()) {
                    if (!control->imageUid().isEmpty())
                        m_imageIndex.insert(control->imageUid());
                }
            }
        }
    }
    m_imageIndexCurrent = true;
    return m_imageIndex;
}

void QTrovaPro2RemoteManager::onRequestImage(const QString &imageUuid)
{
    // Always answered, so that the transport asks the next one.
    const auto cached = m_imageCache.constFind(imageUuid);
    if (cached != m_imageCache.constEnd()) {
        emit imageReady(imageUuid, cached.value());
        return;
    }
    if (!imageIndex().contains(imageUuid)) {
        emit imageReady(imageUuid, QByteArray());
        return;
    }
    const QByteArray data = imageData(imageUuid);
    // Nothing is evicted: an image that no longer fits is sent but not kept, and is read again at
    // the next request. Empty data is kept too, so an unreadable image is not tried again until
    // the images are invalidated.
    if (m_imageCacheBytes + data.size() <= MaxImageCacheBytes) {
        m_imageCache.insert(imageUuid, data);
        m_imageCacheBytes += data.size();
    }
    emit imageReady(imageUuid, data);
}

// Has to be called through a signal of a control, as it learns from sender() which one changed.
// The description is marked outdated before the connection is checked, so an app that connects
// later still gets the current states.
void QTrovaPro2RemoteManager::onUpdateRemoteControls()
{
    // The description carries the live states.
    invalidate(false);
    if (!isAppConnected())
        return;
    auto *control = qobject_cast<CTouchControl *>(sender());
    if (!control)
        return;
    emit updateReady(controlUpdateJson(control), control->getUuid());
}

// Reports the page now shown. The empty second argument goes with an update that belongs to no
// single control.
void QTrovaPro2RemoteManager::onUpdateRemoteDevice()
{
    if (!isAppConnected() || !controllerDevice() || !touchDevice())
        return;
    emit updateReady(pageUpdateJson(m_shownPage()), QString());
}

// Applies the changes an app sent, element by element and in their order. A missing "controls"
// counts as an empty list, and elements beyond MaxUpdateControls are ignored.
void QTrovaPro2RemoteManager::onUpdateAppControls(const QJsonObject &jsonObj)
{
    const QJsonArray controls = jsonObj.value(QLatin1String("controls")).toArray();
    const int count = std::min(int(controls.size()), QtKvlRemoteProtocolManager::MaxUpdateControls);
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = controls.at(i);
        const QJsonValue uid = element.toObject().value(QLatin1String("uid"));
        // An element that names no control is skipped; the others apply.
        if (!element.isObject() || !uid.isString())
            continue;
        // The UUID may belong to any kind of object; the cast lets only touch controls through.
        auto *control = dynamic_cast<CTouchControl *>(QKvlUuidManager::findObject(uid.toString()));
        if (!control)
            continue;
        const QJsonObject state = element.toObject();
        // While the signals are blocked, nothing connected to the control hears of the change, so
        // it is not reported back as an update. For the same reason invalidate() is called
        // explicitly below.
        const bool wasBlocked = control->blockSignals(true);
        switch (control->type()) {
        case CTouchControl::Button:
        case CTouchControl::ColorButton:
            // Only the text "true" switches on; a missing value, or one that is not text, switches
            // off.
            control->setStateBoolean(state.value(QLatin1String("stateBoolean")).toString() == QLatin1String("true"));
            control->stateEdited(0);
            break;
        case CTouchControl::Fader:
            // Kept within 0 to 1: 1.7 becomes 1, and a missing or non-numeric value becomes 0.
            control->setStateFraction(float(qBound(0.0, state.value(QLatin1String("stateFraction")).toDouble(0.0), 1.0)));
            control->stateEdited(0);
            break;
        case CTouchControl::ColorWheel: {
            // 0xRRGGBB; anything else counts as missing (black).
            const double rgb = state.value(QLatin1String("stateRGB")).toDouble(0.0);
            // 16711680 is 0xff0000 and gives red. The range is checked before the conversion,
            // because converting a double that does not fit into quint32 is undefined. The alpha
            // byte added below makes the colour opaque.
            const quint32 value = rgb >= 0.0 && rgb <= double(0xffffff) ? quint32(rgb) : 0u;
            control->setStateColor(QColor::fromRgb(QRgb(0xff000000u | value)));
            control->stateEdited(0);
            break;
        }
        default: break;
        }
        // Restores the earlier state instead of simply unblocking. It must come before updateApp,
        // which would otherwise be held back as well.
        control->blockSignals(wasBlocked);
        invalidate(false);
        emit control->updateApp();
    }
}
