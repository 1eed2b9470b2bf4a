/*
 * Sets up and tears down one program's end of the visualizer link and keeps the state its channels
 * share. The constructor settles the run's token and opens the settings, then builds the three
 * data wrappers, and starts the polling thread last, if the versions agree. Settings blocks that
 * are read come back through updatePresence() and noteSettings(), which feed the presence flags
 * and the version test behind mayAttachData(). Flags and version are atomics and the refusal text
 * has its own mutex, because the polling thread and other threads may use them at once.
 */
#include "CCom3D2.h"

#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CLinkAnnouncement.h"
#include "CSharedMemory.h"
#include "CSharedSegment.h"
#include "CTriggeringThread.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <memory>

namespace {

// A plain pointer without ownership: creating a second link replaces it but does not delete the
// first.
std::atomic<CCom3D2 *> g_com3d2Instance{nullptr};

} // namespace

// This program's own side counts as present from the start, the peer as absent until a settings
// block shows otherwise.
CCom3D2::CCom3D2(int hostKind, const QString &softwareName, const QString &brandName, QObject *parent)
    : QObject(parent)
    , kind(hostKind)
    , software(softwareName.isEmpty() ? defaultSoftwareName(hostKind) : softwareName)
    , brand(brandName.isEmpty() ? defaultBrandName(hostKind) : brandName)
    , visualizerPresent(hostKind == 0)
    , controllerPresent(hostKind != 0)
{
    g_com3d2Instance.store(this);
    // Has to precede the lines below: it creates sharedSettings, which they dereference, and sets
    // the token that segmentKey() needs.
    openSettings(software, brand);
    const int versions = sharedSettings->compareVersions();
    fixtures = std::make_unique<com3d2::CFixturesChannel>(this, sharedSettings->compareVersions() == 0);
    positions = std::make_unique<com3d2::CFixturesPosChannel>(this, sharedSettings->compareVersions() == 0);
    dmx = std::make_unique<com3d2::CDmxDataChannel>(this, sharedSettings->compareVersions() == 0);
    if (versions == 0) {
        thread = new com3d2::CTriggeringThread(this);
        thread->start(QThread::HighPriority);
    }
}

void CCom3D2::openSettings(const QString &softwareName, const QString &brandName)
{
    // Set before any key is built, since the display is part of each segment's real name.
    linkDisplay = com3d2::currentDisplay();
    com3d2::CLinkAnnouncement announcement(linkDisplay);
    if (!announcement.open()) {
        com3d2::logWarning(announcement.refusal());
        // The settings object is created even without a token, because the constructor calls
        // compareVersions() on it right after this returns.
        noteRefusal(announcement.refusal());
        // No token: every channel stays closed.
        sharedSettings = new Com3D2_SharedSettings(this, kind, softwareName, brandName);
        return;
    }
    // The announced run goes on while a program holds its settings; any
    // other token (none, of an ended run, or a name somebody else took
    // since) makes way for a fresh one.
    std::unique_ptr<com3d2::CSharedSegment> probe;
    QString token = announcement.announced();
    if (!token.isEmpty()) {
        probe = std::make_unique<com3d2::CSharedSegment>(
            com3d2::segmentKey(QStringLiteral("Com3D2_Settings"), com3d2::currentUserId(), linkDisplay, token));
        bool fresh = false;
        // A fresh segment means that open() had to create it, so no program was holding that run's
        // settings and its token is dropped. A probe that succeeds stays attached until the link's
        // own settings object exists, which keeps the run from ending in between.
        if (!probe->open(com3d2::CSharedMemory<com3d2::SSettings>::segmentSize(), &fresh) || fresh) {
            probe.reset();
            token.clear();
        }
    }
    if (token.isEmpty()) {
        token = com3d2::CLinkAnnouncement::freshToken();
        // A failed announcement is no reason to stop: the link goes on under the new token, but
        // other programs cannot learn it from the announcement.
        if (!announcement.announce(token))
            com3d2::logWarning(QStringLiteral("Com3D2 : The link's announcement %1 could not be written.")
                                   .arg(announcement.path()));
    }
    linkToken = token;
    sharedSettings = new Com3D2_SharedSettings(this, kind, softwareName, brandName);
    // The settings segment is held by the channel now; then the lock goes.
    probe.reset();
}

QString CCom3D2::segmentKey(const QString &name) const
{
    return linkToken.isEmpty() ? QString()
                               : com3d2::segmentKey(name, com3d2::currentUserId(), linkDisplay, linkToken);
}

CCom3D2::~CCom3D2()
{
    // The order matters: the thread must be gone before the objects its passes use. The pointer to
    // the settings is cleared at once, because CDmxDataChannel tests it before asking for a change
    // pass. The wrappers go while this object is still whole, as the DMX one asks for hostKind()
    // on its way out.
    stopPolling();
    delete sharedSettings;
    sharedSettings = nullptr;
    dmx.reset();
    fixtures.reset();
    positions.reset();
    CCom3D2 *self = this;
    // Clears the global only if it still points here. When link B was created after link A,
    // deleting A leaves B registered.
    g_com3d2Instance.compare_exchange_strong(self, nullptr);
}

CCom3D2 *CCom3D2::instance()
{
    return g_com3d2Instance.load();
}

void CCom3D2::destroyInstance()
{
    // Deleting null does nothing, so a call without a link is allowed; the destructor empties the
    // global itself.
    delete g_com3d2Instance.load();
}

void CCom3D2::stopPolling()
{
    if (!thread)
        return;
    thread->stop();
    delete thread;
    thread = nullptr;
}

bool CCom3D2::isPeerAbsent() const
{
    return kind != 0 ? !isVisualizerPresent() : !isControllerPresent();
}

void CCom3D2::updatePresence(const com3d2::SSettings &block)
{
    // The flag of this program's own side stays true whatever the block says: with host kind 5
    // only visualizerPresent follows the block.
    visualizerPresent.store(kind == 0 || Com3D2_SharedSettings::isVisualizerPresent(block));
    controllerPresent.store(kind != 0 || Com3D2_SharedSettings::isControllerPresent(block));
}

void CCom3D2::noteSettings(const com3d2::SSettings &block)
{
    const quint32 version = Com3D2_SharedSettings::isControllerPresent(block) ? block.controllerVersion : 0;
    // The exchange stores the new version and yields the old one in a single step, so the warning
    // is logged when the version changes and not again with every block read.
    const quint32 before = controllerVersion.exchange(version);
    if (version == before || kind != 0)
        return;
    if (version != 0 && version != com3d2::kLinkVersion) {
        const QString line = QStringLiteral("Com3D2 : The controller runs link version %1, this program %2: "
                                            "its segments are not used.")
                                 .arg(version)
                                 .arg(com3d2::kLinkVersion);
        com3d2::logWarning(line);
        noteRefusal(line);
    } else if (version == com3d2::kLinkVersion) {
        noteRefusal(QString());
    }
}

bool CCom3D2::mayAttachData() const
{
    return kind != 0 || controllerVersion.load() == com3d2::kLinkVersion;
}

QString CCom3D2::refusal() const
{
    QMutexLocker lock(&refusalMutex);
    return lastRefusal;
}

void CCom3D2::noteRefusal(const QString &line)
{
    QMutexLocker lock(&refusalMutex);
    lastRefusal = line;
}

void CCom3D2::clearRefusal(const QString &key)
{
    QMutexLocker lock(&refusalMutex);
    // The parentheses keep one key from matching the start of a longer one: "(Com3D2_Fixtures)"
    // does not occur in "(Com3D2_FixturesPos)". A refusal must therefore quote its key in
    // parentheses to be cleared here.
    if (lastRefusal.contains(QLatin1Char('(') + key + QLatin1Char(')')))
        lastRefusal.clear();
}

QString CCom3D2::defaultSoftwareName(int hostKind)
{
    // Kinds without a case, 0 and 5 among them, get an empty name, so their callers should pass
    // one if it is to be shown.
    switch (hostKind) {
    case 1:
        return QStringLiteral("Demo app");
    case 2:
        return QStringLiteral("Orlenda 4");
    case 3:
        return QStringLiteral("Trova 2");
    case 4:
        return QStringLiteral("Belmora Suite 3");
    case 7:
        return QStringLiteral("Orlenda 5");
    default:
        return QString();
    }
}

QString CCom3D2::defaultBrandName(int hostKind)
{
    switch (hostKind) {
    case 2:
    case 7:
        return QStringLiteral("ORLENDA");
    case 3:
    case 4:
        return QStringLiteral("BELMORA");
    default:
        return QString();
    }
}
