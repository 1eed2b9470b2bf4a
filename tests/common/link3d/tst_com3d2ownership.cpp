// The link belongs to one user and one login: the segment keys carry both
// and the token of the link's run, announced in the user's runtime folder;
// two logins of one machine each follow their own controller, names taken
// by others before do not block the link, segments of the run of another
// owner or open to other users are refused with a message, a controller of
// another link version is not followed, and a segment cut short under a
// reader is read without fault.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CLinkAnnouncement.h"
#include "CSharedSegment.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "Link3dTestSupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace com3d2;

namespace {

std::unique_ptr<CCom3D2> ownershipTestLink(int hostKind)
{
    auto link = std::make_unique<CCom3D2>(hostKind, hostKind ? QStringLiteral("TROVAPRO2") : QString(),
                                          hostKind ? QStringLiteral("BELMORA") : QString());
    link->stopPolling();
    return link;
}

QByteArray ownershipTestDmx(CCom3D2 &link)
{
    QByteArray area(kDmxAreaSize, '\0');
    int n = 0;
    if (!link.dmxChannel()->readDmx(reinterpret_cast<quint8 *>(area.data()), area.size(), &n))
        return QByteArray();
    return area.left(n);
}

// Runs with DISPLAY set to a login's display, restoring it afterwards.
class OwnershipTestLogin
{
public:
    explicit OwnershipTestLogin(const QByteArray &display)
        : saved(qgetenv("DISPLAY"))
        , had(qEnvironmentVariableIsSet("DISPLAY"))
    {
        qputenv("DISPLAY", display);
    }
    ~OwnershipTestLogin()
    {
        if (had)
            qputenv("DISPLAY", saved);
        else
            qunsetenv("DISPLAY");
    }

private:
    QByteArray saved;
    bool had;
};

// A POSIX object under a key, made by hand (by default the segment's key
// in the run announced now).
int ownershipTestObjectAt(const QString &key, qint64 size)
{
    const QByteArray path = QByteArray("/") + key.toLocal8Bit();
    const int fd = shm_open(path.constData(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR);
    if (fd >= 0 && ftruncate(fd, off_t(size)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ownershipTestObject(const QString &name, qint64 size)
{
    return ownershipTestObjectAt(segmentKey(name), size);
}

void ownershipTestRemoveAt(const QString &key)
{
    const QByteArray path = QByteArray("/") + key.toLocal8Bit();
    shm_unlink(path.constData());
}

// The key a segment had before runs carried a token: anybody could tell it.
QString ownershipTestOldKey(const QString &name)
{
    return segmentKey(name, currentUserId(), currentDisplay());
}

// Makes the object another user's (as root) or open to everybody.
bool ownershipTestSquat(int fd, bool foreign)
{
    return foreign ? fchown(fd, link3dtest::otherUser, link3dtest::otherUser) == 0 : fchmod(fd, 0666) == 0;
}

// Names in /dev/shm that hold the text.
QStringList ownershipTestShmNames(const QString &text)
{
    QStringList names;
    for (const QString &name : QDir(QStringLiteral("/dev/shm")).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (name.contains(text))
            names << name;
    }
    return names;
}

// Runs with XDG_RUNTIME_DIR set to a folder, restoring it afterwards.
class OwnershipTestRuntime
{
public:
    explicit OwnershipTestRuntime(const QString &folder)
        : saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~OwnershipTestRuntime() { qputenv("XDG_RUNTIME_DIR", saved); }

private:
    QByteArray saved;
};

} // namespace

class TestCom3D2Ownership : public QObject
{
    Q_OBJECT

    int round = 0;

private slots:
    void init() { setKeyPrefix(QStringLiteral("tow%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round)); }
    void cleanup() { setKeyPrefix(QString()); }

    void keysCarryTheUserAndTheLogin_data()
    {
        QTest::addColumn<quint32>("user");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("no display") << 1000u << QString() << QStringLiteral("Com3D2_DMX.u1000");
        QTest::newRow("display") << 1000u << QStringLiteral(":0") << QStringLiteral("Com3D2_DMX.u1000.d0");
        QTest::newRow("screen dropped") << 1000u << QStringLiteral(":1.0") << QStringLiteral("Com3D2_DMX.u1000.d1");
        QTest::newRow("other user") << 1001u << QStringLiteral(":1") << QStringLiteral("Com3D2_DMX.u1001.d1");
        QTest::newRow("remote display") << 0u << QStringLiteral("host.lan:10.0")
                                        << QStringLiteral("Com3D2_DMX.u0.dhost_lan10");
        QTest::newRow("wayland") << 7u << QStringLiteral("wayland-0") << QStringLiteral("Com3D2_DMX.u7.dwayland-0");
        QTest::newRow("slashes") << 7u << QStringLiteral("../../x") << QStringLiteral("Com3D2_DMX.u7.d______x");
    }
    void keysCarryTheUserAndTheLogin()
    {
        QFETCH(quint32, user);
        QFETCH(QString, display);
        QFETCH(QString, key);
        setKeyPrefix(QString());
        QCOMPARE(segmentKey(QStringLiteral("Com3D2_DMX"), user, display), key);
    }

    void twoLoginsEachFollowTheirOwnController()
    {
        QByteArray frames[2] = {QByteArray(512, '\x11'), QByteArray(512, '\x22')};
        std::unique_ptr<CCom3D2> controllers[2];
        const QByteArray displays[2] = {":71", ":72.0"};
        for (int i = 0; i < 2; ++i) {
            OwnershipTestLogin login(displays[i]);
            controllers[i] = ownershipTestLink(5);
            QVERIFY(controllers[i]->dmxChannel()->writeUniverse(frames[i], 0));
        }
        for (int i = 0; i < 2; ++i) {
            OwnershipTestLogin login(displays[i]);
            auto visualizer = ownershipTestLink(0);
            visualizer->settings()->checkChanges();
            QVERIFY(visualizer->isControllerPresent());
            QCOMPARE(ownershipTestDmx(*visualizer), frames[i]);
            QCOMPARE(visualizer->settings()->controllerProcessId(), quint32(QCoreApplication::applicationPid()));
            QVERIFY(visualizer->refusal().isEmpty());
        }
        // A visualizer of a third login finds no controller.
        OwnershipTestLogin login(":73");
        auto stranger = ownershipTestLink(0);
        stranger->settings()->checkChanges();
        QVERIFY(!stranger->isControllerPresent());
        QCOMPARE(ownershipTestDmx(*stranger), QByteArray());
    }

    void acceptance_data()
    {
        QTest::addColumn<bool>("regular");
        QTest::addColumn<quint32>("owner");
        QTest::addColumn<quint32>("mode");
        QTest::addColumn<int>("status");
        const int open = int(CSharedSegment::Status::Open);
        const int foreign = int(CSharedSegment::Status::Foreign);
        const int exposed = int(CSharedSegment::Status::Exposed);
        QTest::newRow("own, 0600") << true << 1000u << quint32(S_IFREG | 0600) << open;
        QTest::newRow("own, 0400") << true << 1000u << quint32(S_IFREG | 0400) << open;
        QTest::newRow("own, group reads") << true << 1000u << quint32(S_IFREG | 0640) << exposed;
        QTest::newRow("own, all write") << true << 1000u << quint32(S_IFREG | 0666) << exposed;
        QTest::newRow("own, others execute") << true << 1000u << quint32(S_IFREG | 0601) << exposed;
        QTest::newRow("another user's") << true << 1001u << quint32(S_IFREG | 0600) << foreign;
        QTest::newRow("root's") << true << 0u << quint32(S_IFREG | 0666) << foreign;
        QTest::newRow("not regular") << false << 1000u << quint32(S_IFIFO | 0600) << foreign;
    }
    void acceptance()
    {
        QFETCH(bool, regular);
        QFETCH(quint32, owner);
        QFETCH(quint32, mode);
        QFETCH(int, status);
        QCOMPARE(int(CSharedSegment::acceptance(regular, owner, mode, 1000u)), status);
    }

    // Another user who made the segments under the names they had before
    // runs carried a token blocks nothing: the link's names are its run's.
    void aSquattedOldStyleNameDoesNotBlockTheLink_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("foreign");
        for (const char *segment : {"Com3D2_Settings", "Com3D2_DMX", "Com3D2_Fixtures", "Com3D2_FixturesPos"}) {
            QTest::addRow("%s open to others", segment) << QString::fromLatin1(segment) << false;
            QTest::addRow("%s of another user", segment) << QString::fromLatin1(segment) << true;
        }
    }
    void aSquattedOldStyleNameDoesNotBlockTheLink()
    {
        QFETCH(QString, segment);
        QFETCH(bool, foreign);
        if (foreign && !link3dtest::canActAsAnotherUser())
            QSKIP("giving an object to another user needs root of the machine");
        const QString oldKey = ownershipTestOldKey(segment);
        const int fd = ownershipTestObjectAt(oldKey, 4096);
        QVERIFY(fd >= 0);
        auto removeObject = qScopeGuard([&] {
            ::close(fd);
            ownershipTestRemoveAt(oldKey);
        });
        QVERIFY(ownershipTestSquat(fd, foreign));

        auto controller = ownershipTestLink(5);
        QVERIFY(controller->dmxChannel()->writeUniverse(QByteArray(512, '\x33'), 0));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("p"), 7, 0, quint64(1)));
        QVERIFY(controller->fixturesChannel()->commit());
        QVERIFY(controller->fixturesPosChannel()->addFixture(quint64(1), 10, 20, {}));
        QVERIFY(controller->fixturesPosChannel()->commit());
        QVERIFY2(controller->refusal().isEmpty(), qPrintable(controller->refusal()));

        auto visualizer = ownershipTestLink(0);
        visualizer->settings()->checkChanges();
        QVERIFY(visualizer->isControllerPresent());
        QCOMPARE(ownershipTestDmx(*visualizer), QByteArray(512, '\x33'));
        QCOMPARE(visualizer->fixturesChannel()->count(), 1);
        QCOMPARE(visualizer->fixturesPosChannel()->count(), 1);
        QVERIFY2(visualizer->refusal().isEmpty(), qPrintable(visualizer->refusal()));
        // The stranger's object is left as it was found.
        struct stat info = {};
        QCOMPARE(fstat(fd, &info), 0);
        QCOMPARE(qint64(info.st_size), qint64(4096));
    }

    // A name of the run itself that somebody holds open to others, or owns,
    // is still refused with a message (the run's names are known to this
    // user only; a process of this user could do it), and the next access
    // after it is gone uses the segment.
    void aSquattedNameOfTheRunIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("message");
        const QString exposed = QStringLiteral("is open to other users and is not used");
        const QString foreign = QStringLiteral("belongs to another user and is not used");
        QTest::newRow("DMX open to others") << QStringLiteral("Com3D2_DMX") << false << exposed;
        QTest::newRow("patch of another user") << QStringLiteral("Com3D2_Fixtures") << true << foreign;
    }
    void aSquattedNameOfTheRunIsRefusedWithAMessage()
    {
        QFETCH(QString, segment);
        QFETCH(bool, foreign);
        QFETCH(QString, message);
        if (foreign && !link3dtest::canActAsAnotherUser())
            QSKIP("giving an object to another user needs root of the machine");
        // The run is announced; its data segments open on first use.
        auto controller = ownershipTestLink(5);
        const int fd = ownershipTestObject(segment, 4096);
        QVERIFY(fd >= 0);
        auto removeObject = qScopeGuard([&] {
            ::close(fd);
            ownershipTestRemoveAt(controller->segmentKey(segment));
        });
        QVERIFY(ownershipTestSquat(fd, foreign));
        const bool dmxWritten = controller->dmxChannel()->writeUniverse(QByteArray(512, '\x33'), 0);
        controller->fixturesChannel()->commit();
        QVERIFY(controller->refusal().contains(message));
        QVERIFY(controller->refusal().contains(segment));
        QCOMPARE(dmxWritten, segment != QLatin1String("Com3D2_DMX"));

        auto visualizer = ownershipTestLink(0);
        visualizer->settings()->checkChanges();
        visualizer->fixturesChannel()->isValid();
        QVERIFY(visualizer->refusal().contains(message));
        QVERIFY(visualizer->isControllerPresent());
        QCOMPARE(ownershipTestDmx(*visualizer).isEmpty(), segment == QLatin1String("Com3D2_DMX"));
        struct stat info = {};
        QCOMPARE(fstat(fd, &info), 0);
        QCOMPARE(qint64(info.st_size), qint64(4096));

        removeObject.dismiss();
        ::close(fd);
        ownershipTestRemoveAt(controller->segmentKey(segment));
        visualizer->settings()->checkChanges();
        visualizer->fixturesChannel()->isValid();
        QVERIFY2(visualizer->refusal().isEmpty(), qPrintable(visualizer->refusal()));
    }

    // The settings name of an ended run, taken by somebody since: the next
    // link starts a run of its own, which its visualizer follows.
    void aTakenNameOfAnEndedRunStartsANewRun()
    {
        const QString ended = link3dtest::announceRun();
        QVERIFY(!ended.isEmpty());
        const QString key = segmentKey(QStringLiteral("Com3D2_Settings"));
        const int fd = ownershipTestObjectAt(key, 4096);
        QVERIFY(fd >= 0);
        auto removeObject = qScopeGuard([&] {
            ::close(fd);
            ownershipTestRemoveAt(key);
        });
        QVERIFY(ownershipTestSquat(fd, false));
        auto controller = ownershipTestLink(5);
        QVERIFY(controller->token() != ended);
        QVERIFY(controller->settings()->channel()->isOpen());
        QVERIFY(controller->dmxChannel()->writeUniverse(QByteArray(4, '\x21'), 0));
        auto visualizer = ownershipTestLink(0);
        QCOMPARE(visualizer->token(), controller->token());
        visualizer->settings()->checkChanges();
        QCOMPARE(ownershipTestDmx(*visualizer), QByteArray(4, '\x21'));
    }

    // A run goes on while one of its programs runs; once all have ended, a
    // new one starts with names of its own.
    void aRunGoesOnWhileAProgramHoldsIt()
    {
        auto first = ownershipTestLink(5);
        const QString run = first->token();
        QVERIFY(CLinkAnnouncement::isToken(run));
        auto visualizer = ownershipTestLink(0);
        QCOMPARE(visualizer->token(), run);
        first.reset();
        auto second = ownershipTestLink(5);
        QCOMPARE(second->token(), run);
        QVERIFY(second->dmxChannel()->writeUniverse(QByteArray(2, '\x05'), 1));
        visualizer->settings()->checkChanges();
        QVERIFY(visualizer->isControllerPresent());
        QCOMPARE(ownershipTestDmx(*visualizer), QByteArray(512, '\0') + QByteArray(2, '\x05'));
        second.reset();
        visualizer.reset();
        auto third = ownershipTestLink(5);
        QVERIFY(third->token() != run);
    }

    // The announcement is a file of the user's runtime folder that only the
    // user may read; the segments' names show neither the token nor each
    // other.
    void theAnnouncementIsTheUsersAlone()
    {
        auto controller = ownershipTestLink(5);
        QVERIFY(controller->dmxChannel()->writeUniverse(QByteArray(4, '\x01'), 0));
        const QString folder = CLinkAnnouncement::runtimeFolder();
        QVERIFY(!folder.isEmpty());
        const QString path = CLinkAnnouncement::announcementPath(folder, currentDisplay());
        struct stat info = {};
        QCOMPARE(lstat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(int(info.st_mode & 07777), 0600);
        QCOMPARE(quint32(info.st_uid), quint32(geteuid()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(file.readAll()).trimmed(), controller->token());
        // The names keep their base names and the login; the token is not
        // among them, and one name does not give away another.
        const QString settingsKey = controller->segmentKey(QStringLiteral("Com3D2_Settings"));
        const QString dmxKey = controller->segmentKey(QStringLiteral("Com3D2_DMX"));
        QVERIFY(settingsKey.startsWith(ownershipTestOldKey(QStringLiteral("Com3D2_Settings")) + QLatin1Char('.')));
        QVERIFY(dmxKey.startsWith(ownershipTestOldKey(QStringLiteral("Com3D2_DMX")) + QLatin1Char('.')));
        QVERIFY(settingsKey.mid(settingsKey.lastIndexOf(QLatin1Char('.'))) != dmxKey.mid(dmxKey.lastIndexOf(QLatin1Char('.'))));
        QCOMPARE(ownershipTestShmNames(settingsKey), QStringList{settingsKey});
        QCOMPARE(ownershipTestShmNames(dmxKey), QStringList{dmxKey});
        QVERIFY(ownershipTestShmNames(controller->token()).isEmpty());
    }

    // A runtime folder that others may enter, or of another user, is
    // refused: the link opens nothing and says why.
    void aRuntimeFolderNotTheUsersAloneIsRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("reason");
        QTest::newRow("readable by all") << 0755 << false << QStringLiteral("is open to other users (mode 755)");
        QTest::newRow("group may write") << 0770 << false << QStringLiteral("is open to other users (mode 770)");
        QTest::newRow("another user's") << 0700 << true << QStringLiteral("belongs to another user");
    }
    void aRuntimeFolderNotTheUsersAloneIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(bool, foreign);
        QFETCH(QString, reason);
        if (foreign && !link3dtest::canActAsAnotherUser())
            QSKIP("giving a folder to another user needs root of the machine");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(chmod(QFile::encodeName(folder.path()).constData(), mode_t(mode)), 0);
        if (foreign)
            QCOMPARE(chown(QFile::encodeName(folder.path()).constData(), link3dtest::otherUser, link3dtest::otherUser), 0);
        auto restoreOwner = qScopeGuard([&] {
            chown(QFile::encodeName(folder.path()).constData(), geteuid(), getegid());
        });
        OwnershipTestRuntime runtime(folder.path());
        auto controller = ownershipTestLink(5);
        QVERIFY2(controller->refusal().contains(reason), qPrintable(controller->refusal()));
        QVERIFY(controller->refusal().contains(folder.path()));
        QVERIFY(controller->token().isEmpty());
        QVERIFY(!controller->settings()->channel()->isOpen());
        QVERIFY(!controller->dmxChannel()->writeUniverse(QByteArray(4, '\x01'), 0));
        QVERIFY(ownershipTestShmNames(keyPrefix()).isEmpty());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void aControllerOfAnotherVersionIsNotFollowed()
    {
        auto visualizer = ownershipTestLink(0);
        // A controller built with another layout announces itself and
        // publishes a frame.
        CSharedSegment dmx(segmentKey(QStringLiteral("Com3D2_DMX")));
        QVERIFY(dmx.open(qint64(sizeof(SDmxData))));
        QVERIFY(link3dtest::editRecord<SDmxData>(QStringLiteral("Com3D2_DMX"), [](SDmxData &block) {
            block.dmx[0] = 0x44;
            block.highestByte = 512;
            block.timeStamp = counterNow();
        }));
        auto announce = [](quint32 version) {
            return link3dtest::editRecord<SSettings>(QStringLiteral("Com3D2_Settings"), [version](SSettings &block) {
                block.controllerVersion = version;
                block.hostKind = 5;
                block.controllerHeartbeat = kHeartbeatStart;
                block.timeStamp = counterNow();
            });
        };
        QVERIFY(announce(20210101));
        visualizer->settings()->checkChanges();
        QVERIFY(!visualizer->mayAttachData());
        QCOMPARE(ownershipTestDmx(*visualizer), QByteArray());
        QVERIFY(!visualizer->dmxChannel()->channel()->isOpen());
        QVERIFY(visualizer->refusal().contains(QStringLiteral("link version 20210101")));

        // The same controller of this version is followed.
        QVERIFY(announce(kLinkVersion));
        visualizer->settings()->checkChanges();
        QVERIFY(visualizer->mayAttachData());
        const QByteArray frame = ownershipTestDmx(*visualizer);
        QCOMPARE(frame.size(), 512);
        QCOMPARE(frame.at(0), '\x44');
        QVERIFY(visualizer->refusal().isEmpty());
    }

    void aSegmentCutShortIsReadWithoutFault()
    {
        auto controller = ownershipTestLink(5);
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("p"), 7, 0, quint64(1)));
        QVERIFY(controller->fixturesChannel()->commit());
        auto visualizer = ownershipTestLink(0);
        visualizer->settings()->checkChanges();
        QCOMPARE(visualizer->fixturesChannel()->count(), 1);

        // A process of this user cuts the patch segment to a few bytes.
        const int fd = ownershipTestObject(QStringLiteral("Com3D2_Fixtures"), 100);
        QVERIFY(fd >= 0);
        ::close(fd);
        QVERIFY(!visualizer->fixturesChannel()->isValid());
        QVERIFY(visualizer->refusal().contains(QStringLiteral("shorter than its record")));
        // The last good list is kept.
        QCOMPARE(visualizer->fixturesChannel()->count(), 1);
        QCOMPARE(visualizer->fixturesChannel()->records()[0].absoluteChannel, 7);

        // The controller's own read of it fails the same way.
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("q"), 9, 0, quint64(2)));
        QVERIFY(!controller->fixturesChannel()->commit());
        visualizer->settings()->checkChanges();
        QCOMPARE(visualizer->fixturesChannel()->count(), 1);
        QCOMPARE(visualizer->fixturesChannel()->records()[0].absoluteChannel, 7);
    }
};

QTEST_GUILESS_MAIN(TestCom3D2Ownership)
#include "tst_com3d2ownership.moc"
