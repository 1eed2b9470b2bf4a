// Media and relay block racks: their content in the project file, their
// lengths, relay output on relay fixtures, and the scene's timeline rack
// playing the audio of media blocks as the scene plays.

#include "AudioFileObject.h"
#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithMedia.h"
#include "CBlockRackWithRelay.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "CRessourceManager.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CShowArchi.h"
#include "CArea.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomation.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"

#include "../../common/show/ShowPatchTestSupport.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// A mono 16-bit PCM WAV of the given length, header written by hand.
QByteArray mediaRelayRackWav(int sampleRate, int ms)
{
    // Widened to 64 bits before multiplying, since rate times milliseconds soon passes the int
    // range: 44100 * 60000 is over 2.6 billion. At 8000 Hz, 20 ms give 160 frames.
    const int frames = int(qint64(sampleRate) * ms / 1000);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    s.setByteOrder(QDataStream::LittleEndian);
    // Raw writes keep the chunk names at four bytes; streaming a C string would put a length in
    // front of it.
    s.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: the header is 44 bytes, so 36 plus 2 bytes per
    // frame. 160 frames give 356.
    s << quint32(36 + frames * 2);
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    // Format chunk: 16 bytes long, PCM, one channel, the sample rate, bytes per second, then 2
    // bytes per frame and 16 bits per sample.
    s << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
      << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(frames * 2);
    // A square wave, 8 samples low and 8 high, so the file is not silent. The cast to qint16
    // matters: a plain int would be streamed as four bytes.
    for (int i = 0; i < frames; ++i)
        s << qint16((i / 8) % 2 ? 8000 : -8000);
    return out;
}

// A scene of one area with fixtures of a plain profile and relay fixtures
// (profile type 12: one channel, "off" then "on").
struct MediaRelayRackStage
{
    CShowArchi *show = nullptr;
    CArea *area = nullptr;
    CTLScenario *scene = nullptr;
    // The fixtures are built on these profiles by raw pointer, so the profiles must outlive them.
    // The destructor body deletes the fixtures before these members go.
    std::unique_ptr<CFXLFixture> plain;
    std::unique_ptr<CFXLFixture> relay;
    QList<CDmxFixture *> fixtures;

    MediaRelayRackStage()
    {
        using namespace ShowTest;
        // A show left current by an earlier test is removed first, so each stage starts with its
        // own.
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(1);
        area = new CArea(show, QStringLiteral("Stage"), QColor(255, 128, 0));
        show->addArea(area);
        plain.reset(dimmerProfile(QStringLiteral("Dimmer.fxl2"), 1));
        relay.reset(profile(QStringLiteral("Relay.fxl2"), {channel(1, {preset(1, 0, 127, true), preset(1, 128, 255)})},
                            {QPointF(0, 0)}, 12));
        // The order fixes the indexes the tests use: 0 and 1 are relays, 2 is the dimmer.
        addFixture(relay.get(), 1);
        addFixture(relay.get(), 2);
        addFixture(plain.get(), 3);
        scene = new CTLScenario(show, area, true);
        area->addScene(scene);
        show->InsertScene(scene, -1);
    }
    ~MediaRelayRackStage()
    {
        // A list of its own, since the show's collection changes when the fixtures are taken out
        // of it. They leave the show before they are deleted, so it never refers to deleted
        // fixtures, and the show goes last.
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
        CShow::destroyCurrent();
    }
    void addFixture(CFXLFixture *profile, int address)
    {
        auto *f = new CDmxFixture(profile);
        const CDmxAddr at{quint16(address), 1};
        f->setAddress(&at);
        f->setArea(area);
        show->AddFixture(f);
        area->addFixture(f);
        fixtures.append(f);
    }
    CTimeLineArchi *line(int index = 0) { return scene->timeLine(index); }
    // A block of the rack on the timeline from start for length milliseconds.
    CTimeLineBlockArchi *block(CBlockRack *(*make)(CTimeLineBlockArchi *), int timeLine, int startMs, int lengthMs)
    {
        auto *b = new CTimeLineBlockArchi(line(timeLine), 1);
        b->setRack(make(b));
        // Which automations a block has depends on its rack: media blocks have a Volume, relay
        // blocks have none. They are therefore rebuilt once the rack is in place.
        b->rebuildAutomations();
        b->setStartTime(KVLTime(0, 0, startMs));
        b->setDuration(KVLTime(0, 0, lengthMs));
        scene->addBlock(line(timeLine), b);
        return b;
    }
    CTimeLineBlockArchi *mediaBlock(const QString &path, int timeLine, int startMs, int lengthMs)
    {
        CTimeLineBlockArchi *b =
            block([](CTimeLineBlockArchi *owner) -> CBlockRack * { return new CBlockRackWithMedia(owner); }, timeLine,
                  startMs, lengthMs);
        static_cast<CBlockRackWithMedia *>(b->rack())->setMediaPath(path);
        // Set again after the path, because the block takes over the file's length as its content
        // length and the test wants exactly the length it asked for. The end of the scene is then
        // computed anew, as the block was changed after it was added.
        b->setDuration(KVLTime(0, 0, lengthMs));
        scene->computeEndTime();
        return b;
    }
    int dmx(int fixture)
    {
        // Reads what the scene last computed for the first channel, so compute() has to run after
        // a change of time or selection.
        return CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), fixtures.at(fixture))->getChannelDmxValue(0);
    }
};

CBlockRackWithMedia *mediaRelayRackOf(CTimeLineBlockArchi *block)
{
    // An unchecked cast: the block must hold a media rack.
    return static_cast<CBlockRackWithMedia *>(block->rack());
}

QByteArray mediaRelayRackSaveBlock(const CTimeLineBlockArchi *block)
{
    QByteArray xml;
    // Auto-formatting stays off, so the elements follow one another without white space. The tests
    // compare this text exactly.
    QXmlStreamWriter writer(&xml);
    block->save(writer);
    return xml;
}

bool mediaRelayRackLoadBlock(CTimeLineBlockArchi *block, const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // The reader has to stand on the block's element before its attributes can be read. Text
    // without any element gives false.
    return reader.readNextStartElement() && block->loadAttributes(reader);
}

} // namespace

class TstMediaRelayRack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kinds();
    void mediaDuration_data();
    void mediaDuration();
    void mediaRoundTrip();
    void mediaWithoutPathAttribute();
    void emptyPathKeepsBlockLength();
    void mediaCopy();
    void relayRoundTrip();
    void relayOutput();
    void sceneStartsAndStopsMedia();
    void sceneSeekRepositionsMedia();
    void mutedTimelineStopsMedia();
    void heldSceneStopsMedia();
    void followingMediaBlocks();
    void volumeFollowsAutomationAndFades();
    void loopingContentSeeksBack();

private:
    QString wav(const QString &name, int ms);
    // One directory for the whole run, removed with the test object. The WAV files in it are
    // shared between tests.
    QTemporaryDir m_dir;
};

void TstMediaRelayRack::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to come before any rack is created through the registry or loaded from XML. initTestCase
    // runs once, ahead of the other test functions.
    CBlockRackKinds::registerAll();
    AudioFileObject::setSilentOutput(true);
}

QString TstMediaRelayRack::wav(const QString &name, int ms)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A file is written once and then reused by name, so callers must always pass the same length
    // with the same name: a second call for long.wav with another length would still get 12500 ms.
    // An empty path reports a failed write.
    if (!file.exists()) {
        const QByteArray bytes = mediaRelayRackWav(8000, ms);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
    }
    return path;
}

void TstMediaRelayRack::kinds()
{
    QVERIFY(CBlockRackRegistry::isRegistered(6));
    QVERIFY(CBlockRackRegistry::isRegistered(8));
    // The registry hands over ownership, and a null block is accepted as the owner of the rack.
    std::unique_ptr<CBlockRack> media(CBlockRackRegistry::create(6, nullptr));
    std::unique_ptr<CBlockRack> relay(CBlockRackRegistry::create(8, nullptr));
    QCOMPARE(media->rackType(), 6);
    QCOMPARE(media->displayName(), QStringLiteral("MEDIA"));
    QCOMPARE(relay->rackType(), 8);
    QCOMPARE(relay->displayName(), QStringLiteral("Relay"));
    QCOMPARE(relay->duration(), 40);
    QCOMPARE(static_cast<CBlockRackWithMedia *>(media.get())->audioObject(), nullptr);
    // Without a file the length is one tick of 40 ms, not 0.
    QCOMPARE(media->duration(), 40);
}

void TstMediaRelayRack::mediaDuration_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("duration");
    QTest::newRow("12.5 s") << QStringLiteral("long") << 12500;
    // A file of 20 ms is raised to the 40 ms of one tick.
    QTest::newRow("shorter than a tick") << QStringLiteral("tiny") << 40;
    QTest::newRow("missing file") << QStringLiteral("missing") << 40;
    QTest::newRow("damaged file") << QStringLiteral("damaged") << 40;
}

void TstMediaRelayRack::mediaDuration()
{
    QFETCH(QString, file);
    QFETCH(int, duration);
    QString path;
    if (file == QLatin1String("long")) {
        path = wav(QStringLiteral("long.wav"), 12500);
    } else if (file == QLatin1String("tiny")) {
        path = wav(QStringLiteral("tiny.wav"), 20);
    } else if (file == QLatin1String("missing")) {
        path = m_dir.filePath(QStringLiteral("nothing-here.wav"));
        // Has to be announced before the file is loaded. It works as a check too: the test fails
        // if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load file ")));
    } else {
        path = m_dir.filePath(QStringLiteral("damaged.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first 20 bytes end just after the size of the format chunk, so RIFF and WAVE are
        // still in place, but the format fields are filled with 0x01 bytes and no longer describe
        // PCM.
        f.write(mediaRelayRackWav(8000, 500).left(20) + QByteArray(64, '\x01'));
        // Closed before the rack opens the file, so the bytes are on disk and not in the buffer.
        f.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load file ")));
    }
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(path, 0, 0, 1000);
    CBlockRackWithMedia *rack = mediaRelayRackOf(b);
    // The audio object exists even when its file could not be loaded; only the length falls back
    // to 40.
    QVERIFY(rack->audioObject());
    QCOMPARE(rack->duration(), duration);
    QCOMPARE(rack->durationTime(), KVLTime(0, 0, duration));
    // The block takes the file's length as its content length.
    QCOMPARE(b->contentDuration(), duration);
}

void TstMediaRelayRack::mediaRoundTrip()
{
    const QString path = wav(QStringLiteral("long.wav"), 12500);
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(path, 0, 0, 4000);
    QCOMPARE(CRessourceManager::instance()->useCountOf(1, path), 1);
    const QByteArray xml = mediaRelayRackSaveBlock(b);
    // The saved duration is that of the content, 12500, and not the 4000 ms of the block. On a
    // failure the whole XML is printed.
    QVERIFY2(xml.contains("<KVLRACK RACKTYPE=\"6\" KVLTLDURATION=\"12500\" KVLTLMEDIAPATH=\"" + path.toUtf8() + "\"/>"),
             xml.constData());

    // This block is never added to the scene, so the test has to delete it.
    auto *back = new CTimeLineBlockArchi(stage.line(), 1);
    QVERIFY(mediaRelayRackLoadBlock(back, xml));
    QCOMPARE(back->rackType(), 6);
    CBlockRackWithMedia *rack = mediaRelayRackOf(back);
    QCOMPARE(rack->mediaPath(), path);
    QVERIFY(rack->audioObject());
    QCOMPARE(rack->duration(), 12500);
    QCOMPARE(back->contentDuration(), 12500);
    QCOMPARE(back->duration(), KVLTime(0, 0, 4000));
    // Media blocks carry the Volume automation.
    QVERIFY(back->getAutomation(3));
    // The first block's uuid is put in place of the second's, so all the rest must match byte for
    // byte.
    QCOMPARE(mediaRelayRackSaveBlock(back).replace(back->getUuid().toUtf8(), b->getUuid().toUtf8()), xml);
    // Both blocks use the same file, so it is counted twice, and deleting one block has to give
    // back exactly one use.
    QCOMPARE(CRessourceManager::instance()->useCountOf(1, path), 2);
    delete back;
    QCOMPARE(CRessourceManager::instance()->useCountOf(1, path), 1);
}

void TstMediaRelayRack::mediaWithoutPathAttribute()
{
    const QString path = wav(QStringLiteral("long.wav"), 12500);
    CBlockRackWithMedia rack(nullptr, path);
    QByteArray xml("<KVLRACK RACKTYPE=\"6\" KVLTLDURATION=\"40\"/>");
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    // Without the path attribute loading reports failure and leaves the rack as it was: the length
    // stays 12500, although the XML says 40.
    QVERIFY(!rack.loadContent(reader));
    QCOMPARE(rack.mediaPath(), path);
    QCOMPARE(rack.duration(), 12500);

    // An empty path reads as success and leaves no audio file.
    QXmlStreamReader empty(QByteArray("<KVLRACK RACKTYPE=\"6\" KVLTLMEDIAPATH=\"\"/>"));
    QVERIFY(empty.readNextStartElement());
    QVERIFY(rack.loadContent(empty));
    QVERIFY(rack.mediaPath().isEmpty());
    QCOMPARE(rack.audioObject(), nullptr);
    QCOMPARE(rack.duration(), 40);
}

void TstMediaRelayRack::emptyPathKeepsBlockLength()
{
    MediaRelayRackStage stage;
    const QString path = wav(QStringLiteral("long.wav"), 12500);
    CTimeLineBlockArchi *b = stage.mediaBlock(path, 0, 0, 4000);
    CBlockRackWithMedia *rack = mediaRelayRackOf(b);
    QCOMPARE(b->contentDuration(), 12500);
    rack->setMediaPath(QString());
    QCOMPARE(rack->audioObject(), nullptr);
    // Rack and block part ways here: the rack falls back to 40 ms, while the block keeps the
    // content length it took from the file.
    QCOMPARE(b->contentDuration(), 12500);
    // -1 instead of 0: with its last use gone the file is no longer listed at all.
    QCOMPARE(CRessourceManager::instance()->useCountOf(1, path), -1);
    QCOMPARE(rack->duration(), 40);
}

void TstMediaRelayRack::mediaCopy()
{
    MediaRelayRackStage stage;
    const QString path = wav(QStringLiteral("long.wav"), 12500);
    CTimeLineBlockArchi *b = stage.mediaBlock(path, 0, 0, 4000);
    std::unique_ptr<CTimeLineBlockArchi> copy(new CTimeLineBlockArchi(*b));
    CBlockRackWithMedia *rack = mediaRelayRackOf(copy.get());
    QCOMPARE(rack->rackType(), 6);
    QCOMPARE(rack->mediaPath(), path);
    QVERIFY(rack->audioObject());
    // Each rack needs an audio object of its own, otherwise starting or stopping one block would
    // act on the other.
    QVERIFY(rack->audioObject() != mediaRelayRackOf(b)->audioObject());
    QCOMPARE(rack->duration(), 12500);
    // The copy reads its waveform in the background.
    QSignalSpy loaded(rack->audioObject(), &AudioFileObject::waveformLoaded);
    // Waiting only makes sense while the signal is still to come: if the waveform is already
    // there, wait() would run into its 10 s limit and fail.
    if (!rack->audioObject()->isWaveformLoaded())
        QVERIFY(loaded.wait(10000));
    // 8 kHz mono: 8 samples a millisecond, one peak per 9 samples.
    QCOMPARE(rack->audioObject()->waveformPeaks().size(), (100000 + 8) / 9);
}

void TstMediaRelayRack::relayRoundTrip()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.block(
        [](CTimeLineBlockArchi *owner) -> CBlockRack * { return new CBlockRackWithRelay(owner); }, 0, 0, 4000);
    CFixtureBeamSelections two;
    two.addBeam(stage.fixtures.at(0)->getBeam(0));
    two.addBeam(stage.fixtures.at(1)->getBeam(0));
    b->rack()->setSelection(two);
    const QByteArray xml = mediaRelayRackSaveBlock(b);
    QVERIFY2(xml.contains("<KVLRACK RACKTYPE=\"8\" KVLTLDURATION=\"40\"><KVLTLBEAMS KVLUID=\"\" KVLTLNB=\"2\">"),
             xml.constData());
    QVERIFY(xml.contains("KVLTLSLOT=\"2\""));
    // Relay blocks carry no automation.
    QCOMPARE(b->getAutomation(1), nullptr);

    auto *back = new CTimeLineBlockArchi(stage.line(), 1);
    QVERIFY(mediaRelayRackLoadBlock(back, xml));
    QCOMPARE(back->rackType(), 8);
    QCOMPARE(static_cast<const CRack *>(back->rack())->selection().count(), 2);
    QCOMPARE(mediaRelayRackSaveBlock(back).replace(back->getUuid().toUtf8(), b->getUuid().toUtf8()), xml);
    delete back;

    // The copy is tied to the block but not set as its rack, so it lives and dies on the stack.
    // The selection has to come along with it.
    CBlockRackWithRelay copy(*static_cast<CBlockRackWithRelay *>(b->rack()), b);
    QCOMPARE(static_cast<const CRack &>(copy).selection().count(), 2);
}

void TstMediaRelayRack::relayOutput()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.block(
        [](CTimeLineBlockArchi *owner) -> CBlockRack * { return new CBlockRackWithRelay(owner); }, 0, 1000, 3000);
    // No beams: nothing is switched.
    stage.scene->setCurrentTime(KVLTime(30));
    stage.scene->compute();
    QCOMPARE(stage.dmx(0), 0);
    QCOMPARE(stage.dmx(1), 0);

    // The first relay and the dimmer are selected: outside the block
    // nothing switches, inside it only the relay does.
    CFixtureBeamSelections selected;
    selected.addBeam(stage.fixtures.at(0)->getBeam(0));
    selected.addBeam(stage.fixtures.at(2)->getBeam(0));
    b->rack()->setSelection(selected);
    stage.scene->setCurrentTime(KVLTime(0, 0, 400));
    stage.scene->compute();
    QCOMPARE(stage.dmx(0), 0);
    stage.scene->setCurrentTime(KVLTime(30));
    stage.scene->compute();
    QCOMPARE(stage.dmx(0), 255);
    QCOMPARE(stage.dmx(1), 0);
    // The dimmer is selected as well, but its profile is not of the relay type, so it stays at 0.
    QCOMPARE(stage.dmx(2), 0);
    CDmxFixtureData *record = CDmxFixtureData::getMapEntry(stage.scene->getFixtureDatas(), stage.fixtures.at(0));
    // The record has to name the channel's second preset, the one from 128 to 255, and not only
    // carry its DMX value.
    QCOMPARE(record->getPresetValue(0).preset, stage.relay->getChannels().at(0)->getPreset(1));
}

void TstMediaRelayRack::sceneStartsAndStopsMedia()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("three.wav"), 3000), 0, 0, 3000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    CSceneRackWithTimelineArchi *rack = stage.scene->timeLineRack();

    // A stopped scene plays nothing.
    stage.scene->compute();
    QVERIFY(!audio->isPlaying());
    QCOMPARE(rack->currentMedia(stage.line()), nullptr);

    // Playback begins within start() itself, without waiting for a compute().
    stage.scene->start();
    QVERIFY(audio->isPlaying());
    QCOMPARE(rack->currentMedia(stage.line()), audio);
    // Further passes must leave a running sound alone and not stop it.
    stage.scene->compute();
    stage.scene->compute();
    QVERIFY(audio->isPlaying());
    // Polled with the event loop running, since the sound may still be muted right after the
    // start.
    QTRY_VERIFY(!audio->isMuted());

    stage.scene->stop();
    QVERIFY(!audio->isPlaying());
    QCOMPARE(rack->currentMedia(stage.line()), nullptr);
}

void TstMediaRelayRack::sceneSeekRepositionsMedia()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("five.wav"), 5000), 0, 0, 5000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    stage.scene->start();
    QVERIFY(audio->isPlaying());
    // A seek of the scene moves the sound to the block's content position.
    stage.scene->setCurrentTime(KVLTime(0, 3, 0));
    stage.scene->compute();
    QTRY_VERIFY(audio->position() >= 3000);
    QVERIFY(audio->position() < 5000);
    QTRY_VERIFY(!audio->isMuted());
    // Once the seek is done the flag is down again, so later passes do not seek anew.
    QVERIFY(!stage.scene->timeLineRack()->resync());
    // Leaving the block stops the sound.
    b->setDuration(KVLTime(0, 2, 0));
    // The block now ends at 2 s, so the same 3 s lie behind it.
    stage.scene->setCurrentTime(KVLTime(0, 3, 0));
    stage.scene->compute();
    QVERIFY(!audio->isPlaying());
    stage.scene->stop();
}

void TstMediaRelayRack::mutedTimelineStopsMedia()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("three.wav"), 3000), 0, 0, 3000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    stage.scene->start();
    QVERIFY(audio->isPlaying());
    stage.line()->setMuted(true);
    // The mute takes effect on the next pass, not when the flag is set.
    stage.scene->compute();
    QVERIFY(!audio->isPlaying());
    QCOMPARE(stage.scene->timeLineRack()->currentMedia(stage.line()), nullptr);
    stage.line()->setMuted(false);
    // The scene is still running, so unmuting is enough to bring the sound back without another
    // start().
    stage.scene->compute();
    QVERIFY(audio->isPlaying());
    stage.scene->stop();
    QVERIFY(!audio->isPlaying());
}

void TstMediaRelayRack::heldSceneStopsMedia()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("three.wav"), 3000), 0, 0, 3000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    CSceneRackWithTimelineArchi *rack = stage.scene->timeLineRack();
    stage.scene->start();
    QVERIFY(audio->isPlaying());
    // A held scene's racks hear no tick from the scene, but the engine drives
    // the rack itself at the scene's end: the sound stops there too.
    stage.scene->setSilent(true);
    // Called directly, in place of the engine, because the held scene passes no tick on to its
    // rack.
    rack->onTick();
    QVERIFY(!audio->isPlaying());
    stage.scene->setSilent(false);
    // Released, the same call starts the sound again, as the scene itself was never stopped.
    rack->onTick();
    QVERIFY(audio->isPlaying());
    stage.scene->stop();
    QVERIFY(!audio->isPlaying());
}

void TstMediaRelayRack::followingMediaBlocks()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *first = stage.mediaBlock(wav(QStringLiteral("three.wav"), 3000), 0, 0, 1000);
    CTimeLineBlockArchi *second = stage.mediaBlock(wav(QStringLiteral("five.wav"), 5000), 0, 1000, 2000);
    AudioFileObject *a = mediaRelayRackOf(first)->audioObject();
    AudioFileObject *c = mediaRelayRackOf(second)->audioObject();
    stage.scene->start();
    QVERIFY(a->isPlaying());
    QVERIFY(!c->isPlaying());
    // 1500 ms is past the first block, which ends at 1000 although its file lasts 3000, and 500 ms
    // into the second.
    stage.scene->setCurrentTime(KVLTime(0, 1, 500));
    stage.scene->compute();
    QVERIFY(!a->isPlaying());
    QVERIFY(c->isPlaying());
    QCOMPARE(stage.scene->timeLineRack()->currentMedia(stage.line()), c);
    // Started inside the block: sought to its content position.
    QTRY_VERIFY(c->position() >= 500);
    stage.scene->stop();
    QVERIFY(!c->isPlaying());
}

void TstMediaRelayRack::volumeFollowsAutomationAndFades()
{
    MediaRelayRackStage stage;
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("five.wav"), 5000), 0, 0, 5000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    stage.scene->start();
    // Without key points the volume is the fade level: 1 outside the fades.
    QCOMPARE(audio->volume(), 1.0);
    b->setFadeIn(KVLTime(0, 1, 0));
    // Half of the one-second fade-in, so the level is 0.5.
    stage.scene->setCurrentTime(KVLTime(0, 0, 500));
    stage.scene->compute();
    QVERIFY(qAbs(audio->volume() - 0.5) < 0.01);
    // A Volume automation at 50 % halves it again.
    b->getAutomation(3)->insertKeyPoint(CTimeLineKeyPoint(0.5f, 0.0f));
    b->getAutomation(3)->insertKeyPoint(CTimeLineKeyPoint(0.5f, 5000.0f));
    // The points were inserted directly and not through a command, so the block's cached values
    // have to be dropped by hand, or the old volume would go on being used.
    b->invalidateAutomationCache();
    stage.scene->setCurrentTime(KVLTime(0, 0, 500));
    stage.scene->compute();
    QVERIFY(qAbs(audio->volume() - 0.25) < 0.01);
    // Past the fade-in the fade level is 1 again, so only the automation's 0.5 is left.
    stage.scene->setCurrentTime(KVLTime(0, 2, 0));
    stage.scene->compute();
    QVERIFY(qAbs(audio->volume() - 0.5) < 0.01);
    stage.scene->stop();
}

void TstMediaRelayRack::loopingContentSeeksBack()
{
    MediaRelayRackStage stage;
    // A one-second file in a four-second block: the content loops.
    CTimeLineBlockArchi *b = stage.mediaBlock(wav(QStringLiteral("one.wav"), 1000), 0, 0, 4000);
    AudioFileObject *audio = mediaRelayRackOf(b)->audioObject();
    QCOMPARE(b->contentDuration(), 1000);
    stage.scene->start();
    // Brings the sound near the end of the first pass, so that a jump back to the start can be
    // told from normal playback.
    stage.scene->setCurrentTime(KVLTime(0, 0, 800));
    stage.scene->compute();
    QTRY_VERIFY(audio->position() >= 800);
    QTRY_VERIFY(!audio->isMuted());
    // Where the content starts again the sound is sought back to 0.
    stage.scene->setCurrentTime(KVLTime(0, 2, 0));
    // The scene was just moved, which by itself leads to a seek. With the flag cleared, the jump
    // has to come from the content starting over: 2000 ms is the start of the third one-second
    // pass.
    stage.scene->timeLineRack()->setResync(false);
    stage.scene->compute();
    QTRY_VERIFY(audio->position() < 800);
    stage.scene->stop();
}

// This test class too is declared in the .cpp, so the moc include has to stay below it.
QTEST_MAIN(TstMediaRelayRack)
#include "tst_mediarelayrack.moc"
