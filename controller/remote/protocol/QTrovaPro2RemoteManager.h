#pragma once

#include "KvlHook.h"
#include "QApplicationRemoteManager.h"
#include "RemoteProtocolSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class CSAControllerDevice;
class CSATouchDevice;
class CTouchControl;
class CTouchPage;

// The application side of the remote-app link: describes the touch pages
// of one stand-alone controller to the app ("show.json"), serves the images
// they name ("image/" and an image UID), turns each live change of a touch
// control into a control update, applies the states the app sends back and
// tells the app which page the designer shows. The same description and
// images make the touch panel that the show writer puts into a controller
// (touchPanelZip).
//
// One instance for the process, created at start-up; it starts the
// transport (QtKvlRemoteProtocolManager) and stops it when deleted.
// Everything here runs on the GUI thread: the transport's requests arrive
// queued, the replies leave as signals that the transport queues to its
// threads. The devices are not owned; one that is deleted meanwhile counts
// as not set.
//
// The apps are served from copies: the description is built again only
// after a change (an edit on the undo stack, a live state, another device
// or extra-colour map, the project's name or the "TargetSceneIDs" key) and
// at most once per showBuildMs; images are read once per change of the
// touch pages, and a UID that no page or control names is answered at
// once.
class QTrovaPro2RemoteManager : public QApplicationRemoteManager
{
    Q_OBJECT

public:
    // Image files larger than this are not served.
    static constexpr qint64 MaxImageFileBytes = 32 * 1024 * 1024;
    // Image bytes kept for the apps.
    static constexpr qint64 MaxImageCacheBytes = 64 * 1024 * 1024;

    // Creates the one manager with the settings of the global settings
    // file ("remoteName", else the host name) or with the given ones.
    static QTrovaPro2RemoteManager *createInstance();
    static QTrovaPro2RemoteManager *createInstance(const RemoteProtocolSettings &settings);
    // The manager; null, with a warning, before createInstance().
    static QTrovaPro2RemoteManager *instance();
    // Deletes the manager when there is one (shut-down).
    static void destroyInstance();
    static RemoteProtocolSettings defaultSettings();

    ~QTrovaPro2RemoteManager() override;

    // Also empties the extra-colour map and the image list.
    void setControllerDevice(CSAControllerDevice *device);
    void setTouchDevice(CSATouchDevice *device);
    // Extra colour kind id -> the number the show writer gives that kind.
    void setDeviceMap(const QMap<int, int> &map);
    CSAControllerDevice *controllerDevice() const;
    CSATouchDevice *touchDevice() const;
    const QMap<int, int> &deviceMap() const { return m_extraColors; }
    // The image UIDs the last description named, in the order met.
    const QStringList &imageList() const { return m_images; }

    // Empty when there is no controller device or it has no touch device.
    QByteArray buildShowJson();
    // How many descriptions were built for the apps (exports not counted).
    int showBuilds() const { return m_showBuilds; }
    QJsonObject controlJson(const CTouchControl *control, const CSATouchDevice *device) const;
    // The bytes of an image of the controller's touch pages; empty when
    // no page or control names it, or its file is missing, too large or
    // does not decode as an image.
    QByteArray imageData(const QString &imageUid) const;
    // Replaces the file only when everything was written; false when the
    // description is empty or the file could not be written.
    bool writeShowJson(const QString &filePath);
    // The images of the last description (call writeShowJson first), one
    // file per image named by its UID; false when the folder or a file
    // could not be written. An image that cannot be had is left out.
    bool writeImages(const QString &folderPath);

    // The touch panel of a controller as the bytes of "rctpanel.zip":
    // "rctpanel.json" and "images/<image UID>" for each image, written into
    // a temporary folder of its own and packed. The device becomes the
    // manager's controller device with that extra-colour map (the show
    // writer's). Empty bytes, with the reason in error, when the device has
    // no touch pages to describe or writing or packing failed. GUI thread
    // (it reads the touch model).
    QByteArray touchPanelZip(CSAControllerDevice *device, const QMap<int, int> &extraColors,
                             QString *error = nullptr);

    // The documents that leave as "update.json".
    static QByteArray controlUpdateJson(const CTouchControl *control);
    QByteArray pageUpdateJson(const CTouchPage *shownPage) const;

    // The page the touch designer shows, asked by onUpdateRemoteDevice();
    // none while there is no designer.
    using ShownPageSource = std::function<const CTouchPage *()>;
    void setShownPageSource(ShownPageSource source) { m_shownPage = std::move(source); }

    // Where a show request finds a controller while none is set: false
    // when there is no stand-alone configuration (nothing is sent), else
    // true with the configuration's first device when it is a controller.
    // The program must set it; the manager keeps the device it gives.
    using ControllerSource = std::function<bool(CSAControllerDevice *&device)>;
    void setControllerSource(ControllerSource source) { m_controllerSource = std::move(source); }

public slots:
    void onRequestShow();
    void onRequestImage(const QString &imageUuid);
    void onUpdateAppControls(const QJsonObject &jsonObj);
    void onUpdateRemoteControls() override;
    void onUpdateRemoteDevice();
    void onReinitRemoteControls() override;

signals:
    void showReady(const QByteArray &data);
    void updateReady(const QByteArray &data, const QString &controlUID);
    void imageReady(const QString &imageUuid, const QByteArray &data);

private:
    explicit QTrovaPro2RemoteManager(const RemoteProtocolSettings &settings);

    // What the apps were last served no longer holds (images too, or only
    // the description, which carries the live states).
    void invalidate(bool images);
    // Emits showReady with the current description, built now or, within
    // showBuildMs of the last build, when that time is up.
    void sendShow();
    void buildAndSendShow();
    // What the description depends on besides the model's changes.
    QString showKey();
    const QSet<QString> &imageIndex();

    // Append the object's text, written at that depth of the description.
    void writeControlObject(QByteArray &out, const CTouchControl *control, const CSATouchDevice *device,
                            bool targetIds, int depth) const;
    void writePageObject(QByteArray &out, const CTouchPage *page, const CSATouchDevice *device, bool targetIds,
                         int depth);
    bool isAppConnected() const;

    CSAControllerDevice *m_controller = nullptr;
    QString m_controllerUid;
    CSATouchDevice *m_touch = nullptr;
    QString m_touchUid;
    QStringList m_images;
    QMap<int, int> m_extraColors;
    quint16 m_tcpPort = 2432;
    int m_lastShowBytes = 0;
    KvlHook<const CTouchPage *()> m_shownPage{"QTrovaPro2RemoteManager::shownPageSource", KvlHookOptional};
    KvlHook<bool(CSAControllerDevice *&device)> m_controllerSource{"QTrovaPro2RemoteManager::controllerSource"};

    // The apps' copies.
    QByteArray m_show;
    QString m_showKey;
    bool m_showCurrent = false;
    int m_showBuildMs = 100;
    QElapsedTimer m_lastShowBuild;
    QTimer m_showTimer;
    int m_showBuilds = 0;
    QHash<QString, QByteArray> m_imageCache;
    qint64 m_imageCacheBytes = 0;
    QSet<QString> m_imageIndex;
    bool m_imageIndexCurrent = false;
};
