// The recorded-file rack: a block made for a dropped ".drec" file learns the
// recording's length and name, its copy on the timeline reads the frames,
// the scene plays them as DMX bytes of real fixtures tick by tick, the rack
// element keeps only name and path, and damaged files or a wrong key give a
// message and no data.

#include "StageTestSupport.h"
#include "DmxRecTestSupport.h"

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithDmxRec.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CDmxRecCipher.h"
#include "CRessourceManager.h"
#include "CShowArchi.h"
#include "CStepRecorded.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

#include "QGlobalIni.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The shipped master key: files made for it play without any setting.
const QByteArray dmxRecRackMaster = QByteArray::fromHex("4e7a19c2d05b83f6a1e74d2c9b0f5836");
// The header carries this key enciphered under the master key, and the slices are enciphered under
// this one. A wrong master key therefore spoils every slice.
const QByteArray dmxRecRackDataKey = QByteArray::fromHex("31415926535897932384626433832795");
const QByteArray dmxRecRackIv = QByteArray::fromHex("27182818284590452353602874713526");

QByteArray dmxRecRackEncrypt(const QByteArray &key, const QByteArray &plain, bool padding)
{
    return DmxRecTest::encrypt(key, dmxRecRackIv, plain, padding);
}

// The value a frame holds at a 1-based universe and channel.
quint8 dmxRecRackValue(int frame, int universe, int channel)
{
    // Neighbouring frames differ by 3, channels by 1 and universes by 7, so reading from a nearby
    // wrong place changes the value. Frame 249, universe 2, channel 300 gives 747 + 300 + 14 =
    // 1061, and 1061 % 251 = 57. The modulus keeps the result within 0 to 250, so the cast loses
    // nothing.
    return quint8((frame * 3 + channel + universe * 7) % 251);
}

// The defaults agree with each other: 250 frames of 40 ms are 10000 ms. The length is written to
// the header as given and is not worked out from the frames, so a test that changes the frame
// count and checks the length has to set both.
struct DmxRecRackFile
{
    QByteArray name = "Show";
    quint32 universes = 2;
    quint8 period = 40;
    int frames = 250;
    quint32 lengthMs = 10000;
    bool compressed = false;
};

// A recording whose slices hold 511 channels each (512 bytes enciphered).
QByteArray dmxRecRackBytes(const DmxRecRackFile &recording)
{
    DmxRecTest::Header h;
    h.name = recording.name;
    h.universes = recording.universes;
    h.period = recording.period;
    h.compressed = recording.compressed;
    h.lengthMs = recording.lengthMs;
    const QByteArray head = DmxRecTest::header(h, dmxRecRackMaster, dmxRecRackDataKey, dmxRecRackIv);
    QByteArray body;
    for (int f = 0; f < recording.frames; ++f) {
        // The header gets the universe count as given, but at most 4 slices are written per frame,
        // which keeps the file small for a count such as 0xffffffff. The comparison is made
        // unsigned before the cast; as an int that count would be -1 and the loop would write
        // nothing.
        for (int u = 1; u <= int(qMin<quint32>(recording.universes, 4)); ++u) {
            QByteArray channels(511, '\0');
            for (int c = 1; c <= 511; ++c)
                channels[c - 1] = char(dmxRecRackValue(f, u, c));
            body += dmxRecRackEncrypt(dmxRecRackDataKey, channels, true);
        }
    }
    // Only the body is compressed; the header stays clear because it holds the flag that says so.
    // mid(4) drops the length that qCompress() puts before the zlib stream.
    if (recording.compressed)
        body = qCompress(body).mid(4);
    return head + body;
}

// Returns an empty path when the file cannot be opened or not all bytes are taken, so a failed
// write shows up in the test as a file that cannot be read.
QString dmxRecRackWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A show with two fixtures of three dimmer channels, one at the start of
// universe 1 and one at channels 509 to 511 of universe 2, and a timeline
// scene of their area.
struct DmxRecRackStage : ScenarioStage
{
    DmxRecRackStage()
        : ScenarioStage(2, QColor(0, 128, 255))
    {
        profile.reset(ShowTest::dimmerProfile(QStringLiteral("Dimmer3.fxl2"), 3, 1));
        // The order of the patches gives the index that dmx() takes: 0 for this fixture, 1 for the
        // next. Channels 509 to 511 of universe 2 are the last ones a 511-channel slice carries,
        // so the second fixture checks the far end of a frame.
        patch(1, 1);
        patch(509, 2);
        addScene();
    }

    // The block made for the dropped file, then its copy placed on the first
    // timeline over every beam of the area.
    CTimeLineBlockArchi *place(const QString &path)
    {
        CTimeLineArchi *line = scene->timeLine(0);
        // Made from a path, the block has read the header only; it is the copy on the next line
        // that reads the frames. The first block can therefore go out of scope here while the copy
        // stays on the timeline.
        CTimeLineBlockArchi dropped(line, 11, path);
        auto *block = new CTimeLineBlockArchi(dropped, line);
        block->rack()->setSelection(CFixtureBeamSelections(area->getBeams()));
        scene->addBlock(line, block);
        return block;
    }

    // The fixture is its index in patch order and the channel counts from 0 within the fixture:
    // dmx(1, 0) is channel 509 of universe 2.
    int dmx(int fixture, int channel)
    {
        return CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), fixtures.at(fixture))->getChannelDmxValue(channel);
    }
};

// The rack writes its name, path and step count as attributes of the element opened here. They can
// only be added while the start tag is open, so nothing but attributes may be written before
// saveContent().
QByteArray dmxRecRackSave(CBlockRack *rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QStringLiteral("11"));
    rack->saveContent(writer);
    writer.writeEndElement();
    return xml;
}

} // namespace

class TestDmxRecRack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("dmxrecracktest"));
        QCoreApplication::setApplicationName(QStringLiteral("dmxrecracktest"));
        // Without a setting the shipped key applies, and that is the key dmxRecRackBytes() uses. A
        // key left from an earlier run would make the good files unreadable.
        QGlobalIni().remove(QString::fromLatin1(CDmxRecCipher::settingsKey()));
        // The tests ask for a rack by the number 11 or by the RACKTYPE attribute and expect a
        // CBlockRackWithDmxRec back, so the kinds are registered before the first block is made.
        CBlockRackKinds::registerAll();
        CBlockRackWithDmxRec::registerRackKind();
    }

    // Runs after every test function and data row, also when a check has failed and returned
    // early, so a wrong key set by damagedFilesGiveNoData() cannot reach the next row.
    void cleanup() { QGlobalIni().remove(QString::fromLatin1(CDmxRecCipher::settingsKey())); }

    void droppedFileMakesBlock_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("plain") << false;
        QTest::newRow("compressed") << true;
    }

    void droppedFileMakesBlock()
    {
        QFETCH(bool, compressed);
        QTemporaryDir dir;
        DmxRecRackFile recording;
        recording.compressed = compressed;
        const QString path = dmxRecRackWrite(dir, QStringLiteral("show.drec"), dmxRecRackBytes(recording));
        DmxRecRackStage stage;
        CTimeLineArchi *line = stage.scene->timeLine(0);

        // Header only: one step of the recording's whole length.
        CTimeLineBlockArchi dropped(line, 11, path);
        auto *header = dynamic_cast<CBlockRackWithDmxRec *>(dropped.rack());
        QVERIFY(header);
        QCOMPARE(dropped.rackType(), 11);
        QVERIFY(header->isHeaderOnly());
        QCOMPARE(header->stepCount(), 1);
        // The single step stands for the whole recording and takes its 10000 ms from the header,
        // as no frame has been read yet. This gives the dropped block its proper length on the
        // timeline.
        QCOMPARE(header->step(0)->getWaitTime().totalMsecs(), 10000);
        QCOMPARE(dropped.duration().totalMsecs(), 10000);
        QCOMPARE(dropped.name(), QStringLiteral("Show"));
        QCOMPARE(header->displayName(), QStringLiteral("Show"));
        QCOMPARE(header->filePath(), path);

        // The copy reads every frame: 250 steps of 40 ms over both universes.
        CTimeLineBlockArchi placed(dropped, line);
        // Copying changes the state of the rack: the source stays header-only, while the copy has
        // the frames.
        auto *rack = dynamic_cast<CBlockRackWithDmxRec *>(placed.rack());
        QVERIFY(rack);
        QVERIFY(!rack->isHeaderOnly());
        QCOMPARE(rack->stepCount(), 250);
        // Now the length is the sum of the steps, 250 times 40 ms. It equals the header's 10000 ms
        // only because the recording's defaults agree.
        QCOMPARE(rack->durationTime().totalMsecs(), 10000);
        QCOMPARE(placed.contentDuration(), 10000);
        QCOMPARE(rack->displayName(), QStringLiteral("Show"));
        const CStepRecorded *last = rack->recordedStep(249);
        QCOMPARE(last->getWaitTime().totalMsecs(), 40);
        // With no fade each frame's values apply at once, without passing through values that were
        // never recorded.
        QCOMPARE(last->getFadeTime().totalMsecs(), 0);
        // This list counts from 0, while channelValue() takes universe and channel from 1, as
        // dmxRecRackValue() does.
        QCOMPARE(last->config(), (QList<int>{0, 1}));
        QCOMPARE(last->channelValue(2, 300), dmxRecRackValue(249, 2, 300));
        // Channel 512 was not recorded in a 511-channel slice.
        QCOMPARE(last->channelValue(1, 512), quint8(0));
    }

    void scenePlaysFrames_data()
    {
        QTest::addColumn<int>("tick");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("middle") << 117;
        QTest::newRow("last") << 249;
    }

    void scenePlaysFrames()
    {
        QFETCH(int, tick);
        QTemporaryDir dir;
        const QString path = dmxRecRackWrite(dir, QStringLiteral("play.drec"), dmxRecRackBytes(DmxRecRackFile()));
        DmxRecRackStage stage;
        stage.place(path);
        // The recording's period is one tick, 40 ms, so the tick is also the frame number. At tick
        // 117 the first channel of the first fixture is (351 + 1 + 7) % 251 = 108, and that of the
        // second is (351 + 509 + 14) % 251 = 121.
        stage.scene->setCurrentTime(KVLTime(tick));
        stage.scene->compute();
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(stage.dmx(0, c), int(dmxRecRackValue(tick, 1, 1 + c)));
            QCOMPARE(stage.dmx(1, c), int(dmxRecRackValue(tick, 2, 509 + c)));
        }
    }

    void contentKeepsNameAndPathOnly()
    {
        QTemporaryDir dir;
        const QString path = dmxRecRackWrite(dir, QStringLiteral("kept.drec"), dmxRecRackBytes(DmxRecRackFile()));
        DmxRecRackStage stage;
        CTimeLineBlockArchi *block = stage.place(path);
        const QByteArray xml = dmxRecRackSave(block->rack());
        QVERIFY(xml.contains("KVLTLNAME=\"Show\""));
        // The path is compared as it stands, which holds as long as it has no character that XML
        // escapes, such as an ampersand.
        QVERIFY(xml.contains("SHWFILE=\"" + path.toUtf8() + "\""));
        // The stored count is 0 although the rack holds 250 steps: the frames belong to the
        // recording and are read from it again on loading.
        QVERIFY(xml.contains("KVLTLNB=\"0\""));
        QVERIFY(!xml.contains("<STEP "));
        // The steps are still there after the write.
        QCOMPARE(static_cast<CBlockRackWithDmxRec *>(block->rack())->stepCount(), 250);

        // Reading the element reads the file again; the scene plays it.
        CTimeLineArchi *line = stage.scene->timeLine(0);
        // The block starts with another rack type; loadRack() takes type 11 from the element and
        // replaces the rack, which the cast below confirms.
        auto *read = new CTimeLineBlockArchi(line, 1);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(read->loadRack(reader));
        auto *rack = dynamic_cast<CBlockRackWithDmxRec *>(read->rack());
        QVERIFY(rack);
        QCOMPARE(rack->stepCount(), 250);
        QCOMPARE(rack->displayName(), QStringLiteral("Show"));
        QCOMPARE(rack->filePath(), path);
        // This block was never added to the scene, so the test deletes it itself.
        delete read;
    }

    void damagedFilesGiveNoData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("masterKey");
        DmxRecRackFile good;
        good.frames = 3;
        // Two universes and three frames make six slices of 512 bytes behind the 306-byte header.
        // The rows that start from these bytes each spoil one thing, so the refusal can be traced
        // to it.
        const QByteArray valid = dmxRecRackBytes(good);
        QTest::newRow("bad slice") << valid + QByteArray(100, 'x') << QString();
        QByteArray flipped = valid;
        // The last byte belongs to the block that holds the padding of the last slice. The file
        // keeps its length, so only deciphering can reveal the damage.
        flipped[flipped.size() - 1] = char(flipped.at(flipped.size() - 1) ^ 0x5a);
        QTest::newRow("bad padding") << flipped << QString();
        DmxRecRackFile huge = good;
        huge.universes = 0xffffffffu;
        QTest::newRow("huge universe count") << dmxRecRackBytes(huge) << QString();
        DmxRecRackFile noPeriod = good;
        noPeriod.period = 0;
        QTest::newRow("no period") << dmxRecRackBytes(noPeriod) << QString();
        // One byte less than the full header of 306 bytes.
        QTest::newRow("short header") << valid.left(305) << QString();
        DmxRecRackFile packed = good;
        packed.compressed = true;
        QByteArray broken = dmxRecRackBytes(packed);
        // Keeps the header and the first 20 bytes of the stream: it begins as proper zlib data and
        // then breaks off.
        broken.truncate(306 + 20);
        QTest::newRow("broken stream") << broken << QString();
        // Well formed and of the right size, but not the key the file was made with. The next row
        // has text that gives no key at all.
        QTest::newRow("wrong key") << valid << QStringLiteral("00112233445566778899aabbccddeeff");
        QTest::newRow("malformed key setting") << valid << QStringLiteral("not a key");
    }

    void damagedFilesGiveNoData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, masterKey);
        // An empty column leaves the shipped key in force. The setting has to be written before
        // place(), because that call reads the file.
        if (!masterKey.isEmpty())
            QGlobalIni().setValue(QString::fromLatin1(CDmxRecCipher::settingsKey()), masterKey);
        QTemporaryDir dir;
        const QString path = dmxRecRackWrite(dir, QStringLiteral("bad.drec"), bytes);
        DmxRecRackStage stage;
        CTimeLineBlockArchi *block = stage.place(path);
        auto *rack = static_cast<CBlockRackWithDmxRec *>(block->rack());
        // No steps at all, even where the damage sits behind good frames: a recording is taken
        // whole or not at all.
        QCOMPARE(rack->stepCount(), 0);
        QVERIFY(!rack->readError().isEmpty());
        // The path stays so that the file can be relinked.
        QCOMPARE(rack->filePath(), path);
        stage.scene->setCurrentTime(KVLTime(1));
        stage.scene->compute();
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(stage.dmx(0, c), 0);
            QCOMPARE(stage.dmx(1, c), 0);
        }
    }

    // A recording missing when the project is read keeps the length the
    // project stored and says the file is missing; the next save writes the
    // same length, and relinking takes the file's.
    void missingFileKeepsStoredLength_data()
    {
        QTest::addColumn<int>("blockLength");
        QTest::addColumn<int>("contentLength");
        // The first number is the length of the block, the second that of the rack inside it. Only
        // the row with 9000 and 3000 shows whether the two are kept apart on loading and saving.
        QTest::newRow("4 s") << 4000 << 4000;
        QTest::newRow("block longer than its content") << 9000 << 3000;
        QTest::newRow("one tick") << 40 << 40;
    }

    void missingFileKeepsStoredLength()
    {
        QFETCH(int, blockLength);
        QFETCH(int, contentLength);
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone.drec"));
        // The path is filled in last, so a percent sign in it is not taken for a place marker by a
        // later arg().
        const QByteArray xml = QStringLiteral("<KVLTLBLOCK KVLUID=\"{6f1c1a52-4a34-4c55-9d0e-3f5b4a2f7d10}\" "
                                              "KVLTLNAME=\"Recorded\" KVLTLDURATION=\"%1\" KVLTLSTARTTIME=\"0\">"
                                              "<KVLRACK RACKTYPE=\"11\" KVLTLDURATION=\"%2\" KVLTLNAME=\"Show\" "
                                              "SHWFILE=\"%3\"/></KVLTLBLOCK>")
                                   .arg(blockLength)
                                   .arg(contentLength)
                                   .arg(gone)
                                   .toUtf8();
        DmxRecRackStage stage;
        CTimeLineArchi *line = stage.scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        stage.scene->addBlock(line, block);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // The expected warning has to be announced before the call that logs it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Recorded DMX:.*is missing")));
        QVERIFY(block->loadAttributes(reader));
        auto *rack = dynamic_cast<CBlockRackWithDmxRec *>(block->rack());
        QVERIFY(rack);
        QCOMPARE(rack->stepCount(), 0);
        // With no steps there is nothing to add up, so this length can only come from the rack
        // element.
        QCOMPARE(rack->durationTime().totalMsecs(), contentLength);
        QCOMPARE(block->contentDuration(), contentLength);
        QVERIFY2(rack->readError().contains(QStringLiteral("is missing")), qPrintable(rack->readError()));
        QVERIFY(rack->readError().contains(gone));

        QByteArray saved;
        QXmlStreamWriter writer(&saved);
        QVERIFY(block->save(writer));
        QVERIFY2(saved.contains(QStringLiteral("KVLTLNAME=\"Recorded\" KVLTLDURATION=\"%1\"").arg(blockLength).toUtf8()),
                 saved.constData());
        // Saving without the recording must not write 0 here, or the next load would have lost the
        // length for good.
        QVERIFY2(saved.contains(QStringLiteral("RACKTYPE=\"11\" KVLTLDURATION=\"%1\"").arg(contentLength).toUtf8()),
                 saved.constData());
        QVERIFY(saved.contains("SHWFILE=\"" + gone.toUtf8() + "\""));
        // Nothing plays where there is no recording.
        stage.scene->setCurrentTime(KVLTime(1));
        stage.scene->compute();
        for (int c = 0; c < 3; ++c)
            QCOMPARE(stage.dmx(0, c), 0);

        // The file found again: its own length.
        DmxRecRackFile recording;
        // Five frames of 40 ms agree with the 200 ms in the header. That differs from every stored
        // length in the rows, so a length left over from the project would be noticed.
        recording.frames = 5;
        recording.lengthMs = 200;
        const QString good = dmxRecRackWrite(dir, QStringLiteral("found.drec"), dmxRecRackBytes(recording));
        QVERIFY(rack->setFile(good, false));
        QCOMPARE(rack->durationTime().totalMsecs(), 200);
        QCOMPARE(block->contentDuration(), 200);
    }

    // The project's resources list the file for as long as a rack holds it.
    void pathRegisteredWhileHeld()
    {
        // The racks are not handed this manager, so it has to exist before the first setFile() and
        // outlive both racks for their uses to be counted and given up.
        CRessourceManager manager;
        QTemporaryDir dir;
        DmxRecRackFile recording;
        recording.frames = 2;
        const QString path = dmxRecRackWrite(dir, QStringLiteral("held.drec"), dmxRecRackBytes(recording));
        {
            CBlockRackWithDmxRec rack(nullptr);
            QVERIFY(rack.setFile(path, false));
            QCOMPARE(manager.useCountOf(CRessourceManager::Other, path), 1);
            // The copy counts as a user of its own, so destroying one rack does not drop the file
            // while the other still holds it.
            CBlockRackWithDmxRec copy(rack, nullptr);
            QCOMPARE(copy.stepCount(), 2);
            QCOMPARE(manager.useCountOf(CRessourceManager::Other, path), 2);
        }
        // Here -1 means that the path is no longer listed.
        QCOMPARE(manager.useCountOf(CRessourceManager::Other, path), -1);
    }

    void missingFileKeepsPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gone.drec"));
        CBlockRackWithDmxRec rack(nullptr);
        // Two warnings are expected from the one call below, the first about opening the file and
        // the second from the rack.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to open file:")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Recorded DMX:")));
        QVERIFY(!rack.setFile(path, false));
        QCOMPARE(rack.stepCount(), 0);
        QCOMPARE(rack.filePath(), path);
        QVERIFY(rack.readError().contains(path));

        // Relinked to a good file, the rack reads it.
        DmxRecRackFile recording;
        recording.frames = 5;
        // Three zero bytes sit inside the name, and the rack must drop them without ending the
        // name there: "Relink", not "Re". The name is joined from parts because a plain literal
        // would be cut at its first zero byte.
        recording.name = QByteArray("Re") + QByteArray(3, '\0') + QByteArray("link");
        const QString good = dmxRecRackWrite(dir, QStringLiteral("good.drec"), dmxRecRackBytes(recording));
        QVERIFY(rack.setFile(good, false));
        QCOMPARE(rack.stepCount(), 5);
        QCOMPARE(rack.displayName(), QStringLiteral("Relink"));
        // A successful read clears the message of the failed one, so an empty text can be taken to
        // mean that the current file was read.
        QVERIFY(rack.readError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDmxRecRack)
#include "tst_dmxrecrack.moc"
