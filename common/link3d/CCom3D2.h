#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

#include "Com3D2Records.h"

class Com3D2_SharedSettings;

namespace com3d2 {
class CDmxDataChannel;
class CFixturesChannel;
class CFixturesPosChannel;
class CTriggeringThread;
} // namespace com3d2

// The one object through which a program takes part in the visualizer link:
// the controller creates it with host kind 5 at start-up, the visualizer with
// host kind 0. It owns the settings block, the DMX, patch and position
// wrappers and the polling thread, which every 40 ms while the peer is
// present (every 250 ms, or when this process writes the settings, while it
// is absent) turns what the peer wrote into the signals below (emitted from
// the thread that ran the pass; receivers in the GUI thread get them queued).
//
// When both sides run with different link versions at creation, the link
// opens no data channels and does not poll.
//
// The segments' real names carry the token of the link's run, learnt from
// (or announced in) the login's announcement in the user's runtime folder
// (CLinkAnnouncement): a program of another user cannot take them first.
// Without a runtime folder of this user's alone the link opens nothing and
// says why (refusal()).
class CCom3D2 : public QObject
{
    Q_OBJECT

public:
    CCom3D2(int hostKind, const QString &softwareName, const QString &brandName, QObject *parent = nullptr);
    ~CCom3D2() override;

    // The link created last, while it lives.
    static CCom3D2 *instance();
    static void destroyInstance();

    // Stops and deletes the polling thread (passes can still be run by hand
    // through settings()->checkChanges()).
    void stopPolling();
    bool isPolling() const { return thread != nullptr; }

    int hostKind() const { return kind; }
    QString softwareName() const { return software; }
    QString brandName() const { return brand; }
    bool isVisualizerPresent() const { return visualizerPresent.load(); }
    bool isControllerPresent() const { return controllerPresent.load(); }
    // Controller side: the visualizer is not present; visualizer side: the
    // controller is not present.
    bool isPeerAbsent() const;

    // The real name of one of the link's segments ("Com3D2_DMX"...); ""
    // when the link has no token.
    QString segmentKey(const QString &name) const;
    QString token() const { return linkToken; }

    Com3D2_SharedSettings *settings() const { return sharedSettings; }
    com3d2::CDmxDataChannel *dmxChannel() const { return dmx.get(); }
    com3d2::CFixturesChannel *fixturesChannel() const { return fixtures.get(); }
    com3d2::CFixturesPosChannel *fixturesPosChannel() const { return positions.get(); }

    // Recomputes both presence flags from a settings block.
    void updatePresence(const com3d2::SSettings &block);
    // Called with every settings block read: the version of the controller
    // it shows (0 when none runs). On the visualizer side a controller of
    // another version is refused with a warning and a note.
    void noteSettings(const com3d2::SSettings &block);
    // Visualizer side: whether the data segments may be attached (a
    // controller of this link's version runs). Always true on the
    // controller side.
    bool mayAttachData() const;
    // The last segment this link refused, as a sentence; empty when none
    // was refused since the peer last changed.
    QString refusal() const;
    void noteRefusal(const QString &line);
    // Forgets the last refusal when it named that segment key.
    void clearRefusal(const QString &key);

    // The default names of a host kind when the caller passes none.
    static QString defaultSoftwareName(int hostKind);
    static QString defaultBrandName(int hostKind);

signals:
    void onDmxDataReceived();
    void onFixturesChanged();
    void onFixturesPosChanged();
    void onFullModeChanged();
    void onLanguageChanged();
    void onDarevevaVidawareChanged();
    void onOemCodeChanged();
    void onShowFileOpened();
    void onShowFileRequested();
    void onShutdownRequested();
    void onStartedClosed();

private:
    // Learns the token of the link's run, or announces a new one, and opens
    // the settings while the announcement is locked.
    void openSettings(const QString &softwareName, const QString &brandName);

    int kind;
    QString linkDisplay;
    QString linkToken;
    QString software;
    QString brand;
    Com3D2_SharedSettings *sharedSettings = nullptr;
    std::unique_ptr<com3d2::CDmxDataChannel> dmx;
    std::unique_ptr<com3d2::CFixturesChannel> fixtures;
    std::unique_ptr<com3d2::CFixturesPosChannel> positions;
    std::atomic<bool> visualizerPresent;
    std::atomic<bool> controllerPresent;
    com3d2::CTriggeringThread *thread = nullptr;
    std::atomic<quint32> controllerVersion{0};
    mutable QMutex refusalMutex;
    QString lastRefusal;
};
