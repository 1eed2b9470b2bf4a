// The device show builder and its scene computation: a show with zones,
// start scenes, loops, sync, compression and a picture written to a
// simulated controller, a folder and an XSA file and read back equal;
// "sync.ini" of a leader and its follower; failed writes that leave the
// older show in place.

#include "ShowBuilderTestSupport.h"

#include "ARACrypt.h"
#include "CBlockRackWithDALI.h"
#include "QtKvlGearwick.h"
#include "CSASceneTask.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlVariableManager.h"

#include "FrlkTestSupport.h"
#include "FrlkTsaTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUdpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace buildertest;

namespace {

// A missing or unreadable file gives an empty array, the same as an empty file. Two absent files
// would therefore compare equal, so a test that compares contents must first check that one side
// is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks the file up in a local copy of the file table, so the iterator stays valid while the bytes
// are copied out. Names are relative to the device root, as in "Show1/show.tsa.json". As with
// fileBytes, a missing file comes back as an empty array.
QByteArray simFile(const std::shared_ptr<ferrolink::sim::SimDevice> &sim, const std::string &name)
{
    const auto files = sim->standAlone()->files();
    const auto it = files.find(name);
    return it == files.end() ? QByteArray()
                             : QByteArray(reinterpret_cast<const char *>(it->second.data()), int(it->second.size()));
}

// The value that goes beside a controller in the device map of onWriteASync and ties the project's
// controller to one plugged simulated device. Writes to a folder can leave this value empty.
QString pathUid(const std::shared_ptr<ferrolink::sim::SimDevice> &sim)
{
    return QString::fromStdString(sim->libraryDevice()->getPathUid());
}

// Finds a scene of the dump by its name, since the tests do not rely on the order of the scenes.
// With no match the result is an empty object, whose numbers read as 0 and whose arrays are empty,
// so a missing scene fails a later comparison instead of crashing.
QJsonObject sceneNamed(const QJsonObject &dump, const QString &name)
{
    for (const QJsonValue &v : dump.value("scenes").toArray()) {
        if (v.toObject().value("name").toString() == name)
            return v.toObject();
    }
    return QJsonObject();
}

// PNG is lossless, so the red stays exactly 255, 0, 0 and the converted pixels can be compared
// byte by byte. The file lives in the caller's temporary directory, which has to outlive each
// write that reads the picture.
QString redPicture(const QTemporaryDir &dir)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    const QString path = dir.filePath("red.png");
    image.save(path);
    return path;
}

// The demo-like show of the tests: two zones, four entries.
struct WrittenShow : BuilderStage
{
    // Kept by name so that the constructor can go on setting up an entry after adding it. The
    // first two entries belong to page 0 and the other two to page 1.
    CSAConfigScene *intro = nullptr;
    CSAConfigScene *looped = nullptr;
    CSAConfigScene *sparse = nullptr;
    CSAConfigScene *ramp = nullptr;

    explicit WrittenShow(const QString &picture)
    {
        // A StepRecord holds the step's place, its fade, its wait and its values, each value keyed
        // by universe and address counted from 1. The record "full" is place 1, no fade, wait 25,
        // with 255 on address 1 and 128 on address 2 of universe 1.
        StepRecord empty;
        StepRecord full{1, 0, 25, {{{1, 1}, 255}, {{1, 2}, 128}}};
        StepRecord last{2, 10, 5, {{{2, 3}, 64}}};
        intro = addEntry(0, "Intro", {empty, full, last});
        // One single step with a fade of 10 and no wait. In the written show this fade is expected
        // as the wait: wait 10, fade 0.
        looped = addEntry(0, "Loop", {StepRecord{0, 10, 0, {{{1, 4}, 200}}}});
        looped->setLoop(3);
        looped->setReleaseMode(true);
        looped->setMediaPath(picture);
        // Port 2 starts it: an automatic rule of the entry.
        looped->setPort(2);
        // Place -1 marks a hole: the record has no step of its own but still counts. The show must
        // keep three places and hold two steps, with the last one still at place 2.
        sparse = addEntry(1, "Sparse", {StepRecord{0, 0, 5, {{{1, 1}, 1}}}, StepRecord{-1, 0, 0, {}},
                                        StepRecord{2, 0, 5, {{{1, 1}, 3}}}});
        QVector<StepRecord> rising;
        // A fade in ten steps: compressed into fewer.
        rising.append(StepRecord{0, 0, 5, {}});
        // Values rise evenly, 10, 20 and so on up to 90, each with the same fade of 5. The steps
        // in between lie on a straight line, which gives the compression something to remove.
        for (int i = 1; i < 10; ++i)
            rising.append(StepRecord{i, 5, 0, {{{1, 1}, i * 10}}});
        ramp = addEntry(1, "Ramp", rising);
        ramp->setCompression(0.5f);
        // Mode 2 starts the zone with a chosen entry, here the looped one. It has to follow
        // addEntry, because it needs the finished entry.
        controller->pageAt(0)->setStartScene(2, looped);
        controller->pageAt(1)->setSync(true);
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the rows for the slot of the same name without the suffix, and the column names
// there must match the QFETCH names exactly, or the test aborts.
class TestShowBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Sends the standard paths to Qt's test locations, so a run neither reads nor changes the
    // settings of the user's own installation. It has to happen before the first test asks for
    // such a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test and before each data row, with cleanup after each. A failed QVERIFY
    // leaves its slot at once, so the reset belongs here and not at the end of a test body.
    void init() { frlktest::resetLibrary(); }
    void cleanup() { frlktest::resetLibrary(); }

    // One writer puts the same project on three targets, and each result is read back by the
    // library. The device and the folder are compared byte by byte, the XSA file through its
    // canonical dump; the later checks then need to look at one copy alone.
    void writesMemoryFolderAndXsaAlike()
    {
        // Declared before the stage so that it is destroyed after it: the picture of the looped
        // entry lies in this directory and is needed by all three writes.
        QTemporaryDir dir;
        WrittenShow stage(redPicture(dir));
        // The last number is the serial of the simulated controller, 70000. It comes back in the
        // name of the output folder and, in the sync test, in the bytes of "sync.ini".
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        writer.setStoreProject(true);

        QMap<CSAControllerDevice *, QString> devices{{stage.controller, pathUid(sim)}};
        QCOMPARE(int(writer.onWriteASync(devices, ToDeviceMemory, QString())), int(WrittenWithNotice));
        // The panel file the program cannot make is named.
        QVERIFY2(writer.lastResultText().contains("rctpanel.zip"), qPrintable(writer.lastResultText()));
        QCOMPARE(int(writer.onWriteASync(devices, ToComputerFolder, dir.path())), int(WrittenWithNotice));
        const QString xsa = dir.filePath("show.xsa");
        QCOMPARE(int(writer.onWriteASync(devices, ToXsaFile, xsa)), int(WrittenWithNotice));

        // The same bytes in the device and in the folder.
        const QString folder = dir.filePath("Show_Bar_1_A_70000/Show1");
        const QByteArray description = fileBytes(folder + "/show.tsa.json");
        // Without this check the next comparison would also pass if neither target had the file,
        // since both helpers return an empty array then.
        QVERIFY(!description.isEmpty());
        QCOMPARE(simFile(sim, "Show1/show.tsa.json"), description);
        QCOMPARE(simFile(sim, "Show1/show.arc2"), fileBytes(folder + "/show.arc2"));
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> fromFolder = reader.readFolder(Frlk_WString(folder.toStdWString()));
        std::unique_ptr<Frlk_TsaShow> fromXsa = reader.readXsa(Frlk_WString(xsa.toStdWString()));
        std::unique_ptr<Frlk_TsaShow> fromDevice = nsaInterface(sim)->readShow(Frlk_WString(L"Show1"));
        // The readers give a null pointer on failure, and the dumps below dereference all three,
        // so this check has to come first.
        QVERIFY(fromFolder && fromXsa && fromDevice);
        QCOMPARE(fromXsa->canonicalDump(), fromFolder->canonicalDump());
        QCOMPARE(fromDevice->canonicalDump(), fromFolder->canonicalDump());

        // The stored project is the project, scrambled.
        QByteArray project = fileBytes(folder + "/show.arc2");
        ARACrypt crypt;
        crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), project);
        QVERIFY(project.contains("Zone 2"));

        const QJsonObject dump = dumpOf(*fromFolder);
        const QJsonArray zones = dump.value("zones").toArray();
        QCOMPARE(zones.size(), 2);
        QCOMPARE(zones.at(0).toObject().value("name").toString(), QString("Zone 1"));
        QCOMPARE(zones.at(1).toObject().value("syncEnabled").toBool(), true);
        QCOMPARE(zones.at(1).toObject().value("syncId").toInt(), 1);
        // Two universes of four channels each in this layout. A show channel is therefore
        // (universe - 1) * 4 + address - 1, which the step checks below depend on.
        QCOMPARE(dump.value("channels").toInt(), 8);

        // Intro: the empty first step is gone.
        const QJsonObject intro = sceneNamed(dump, "Intro");
        // Three records go in and two steps come out. The step that was second, with wait 25, is
        // now the first, so the places of the later steps move down by one.
        QCOMPARE(intro.value("stepCount").toInt(), 2);
        const QJsonObject first = intro.value("steps").toArray().at(0).toObject();
        QCOMPARE(first.value("wait").toInt(), 25);
        // The values 255 and 128 are the bytes FF and 80. The length is given explicitly, as for
        // the other byte literals, because a literal that contains a zero byte would otherwise be
        // cut short there.
        QCOMPARE(stepValues(first).left(2), QByteArray("\xFF\x80", 2));
        const QJsonObject second = intro.value("steps").toArray().at(1).toObject();
        // Address 3 of universe 2 is show channel (2 - 1) * 4 + 3 - 1 = 6, and "last" set it to
        // 64.
        QCOMPARE(stepValues(second).at(6), char(64));
        // Loop: three loops that stop at the end; its fade became its wait;
        // the start scene of its zone; its red picture.
        const QJsonObject loop = sceneNamed(dump, "Loop");
        QCOMPARE(loop.value("loops").toInt(), 3);
        QCOMPARE(loop.value("stopAtEnd").toBool(), true);
        const QJsonObject only = loop.value("steps").toArray().at(0).toObject();
        QCOMPARE(only.value("wait").toInt(), 10);
        QCOMPARE(only.value("fade").toInt(), 0);
        // The zone and the rule refer to a scene by its index in the show, so the index is looked
        // up instead of assumed from the order of adding. The loop count checked above has already
        // shown that the scene exists.
        int loopIndex = -1;
        const QJsonArray dumped = dump.value("scenes").toArray();
        for (int i = 0; i < dumped.size(); ++i) {
            if (dumped.at(i).toObject().value("name").toString() == "Loop")
                loopIndex = i;
        }
        QCOMPARE(zones.at(0).toObject().value("startScene").toInt(), loopIndex);
        // The scene list of the show and the scenes array of the dump have the same order, so the
        // index found in the dump also fits here. The picture is compared as raw bytes because the
        // dump is not used for it.
        const Frlk_ByteArray &stored = fromFolder->getScenes().at(size_t(loopIndex))->getPicture();
        const QByteArray picture(reinterpret_cast<const char *>(stored.data()), int(stored.size()));
        // A bitmap of 160 by 128 pixels with two bytes each: 160 * 128 * 2 = 40960, plus 54 bytes
        // of headers, makes 41014.
        QCOMPARE(picture.size(), 41014);
        // Pixels start right after the 54 header bytes. Pure red with five red, six green and five
        // blue bits is 0xF800, stored low byte first as 00 F8.
        QCOMPARE(picture.mid(54, 2), QByteArray("\x00\xF8", 2));
        // The entry's port rule starts the scene.
        const QJsonArray rules = dump.value("rules").toArray();
        // The project has no rule of the user's own, so the single rule must be the one derived
        // from port 2 of the looped entry.
        QCOMPARE(rules.size(), 1);
        // The rule is searched as text, which spares the test the nesting of its actions. The
        // default indented form of toJson writes a space after the colon, and the searched text
        // depends on that.
        QVERIFY2(QJsonDocument(rules.at(0).toObject()).toJson().contains("\"scene\": " + QByteArray::number(loopIndex)),
                 QJsonDocument(rules.at(0).toObject()).toJson().constData());
        // Sparse: three places, two steps.
        const QJsonObject sparse = sceneNamed(dump, "Sparse");
        QCOMPARE(sparse.value("stepCount").toInt(), 3);
        QCOMPARE(sparse.value("steps").toArray().size(), 2);
        // Ramp: compressed below its ten steps.
        const QJsonObject ramp = sceneNamed(dump, "Ramp");
        // Only bounds are checked, since the exact number of steps is a matter for the
        // compression. Fewer than two steps could no longer describe a rise.
        QVERIFY(ramp.value("steps").toArray().size() < 10);
        QVERIFY(ramp.value("steps").toArray().size() >= 2);
    }

    // The user's own rules of a controller whose model has no rule engine
    // of its own (its model was changed after they were made) are not
    // written, and the result says so by name; derived rules still are.
    void ownRulesWithoutARuleEngine_data()
    {
        QTest::addColumn<bool>("native");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("rules");
        QTest::addColumn<bool>("told");
        // Every row has one rule derived from the entry's port. With an engine the user's rule
        // joins it, which makes 2; without one the derived rule stays alone, and the user's rule
        // is named in the result only if it was active.
        QTest::newRow("native engine") << true << true << 2 << false;
        QTest::newRow("no engine") << false << true << 1 << true;
        QTest::newRow("no engine, inactive rule") << false << false << 1 << false;
    }
    void ownRulesWithoutARuleEngine()
    {
        QFETCH(bool, native);
        QFETCH(bool, active);
        QFETCH(int, rules);
        QFETCH(bool, told);
        BuilderStage stage;
        CSAConfigScene *entry = stage.addEntry(0, "A", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        // Makes the derived rule that is counted in each row. It shows that the missing engine
        // costs the user's rules alone and not the rules that come from the entries.
        entry->setPort(2);
        stage.controller->setNativeTsa(native);
        auto *night = new CSATrigger(QStringLiteral("Night"), CSATrigger::User);
        night->setActive(active);
        night->event()->setType(CSATriggerCondition::AudioBeat);
        night->addAction(new CSATriggerAction(CSATriggerAction::BlackoutOn), -1);
        stage.controller->insertTrigger(night, -1);
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        const int result = int(writer.onWriteASync({{stage.controller, pathUid(sim)}}, ToDeviceMemory, QString()));
        // Outcomes that still left a show behind are numbered at or below NoError,
        // WrittenWithNotice among them. The comparison is therefore "at most", not "equal"; an
        // equality test would reject a write that merely has something to report.
        QVERIFY(result <= int(NoError));
        std::unique_ptr<Frlk_TsaShow> show = nsaInterface(sim)->readShow(Frlk_WString(L"Show1"));
        QVERIFY(show);
        QCOMPARE(dumpOf(*show).value("rules").toArray().size(), rules);
        const QString text = writer.lastResultText();
        // Both the name of the rule and the reason must be there, so a text that names the rule in
        // some other connection does not count.
        const bool named = text.contains("\"Night\"") && text.contains("no rule engine");
        QVERIFY2(named == told, qPrintable(text));
        if (told)
            QCOMPARE(result, int(WrittenWithNotice));
    }

    // A rule the device show cannot hold (an event the device has no
    // condition for, an action whose scene left its page) is left out of the
    // show, and the write says it is not the whole of it by the rule's name;
    // the other rules are written.
    void leftOutRulesAreNotASuccess_data()
    {
        // An empty "why" marks the row in which nothing may be left out. In the other rows it is a
        // part of the result text that must appear beside the rule's name.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("why");
        QTest::newRow("writable") << int(CSATriggerCondition::AudioBeat) << int(CSATriggerAction::BlackoutOn)
                                  << QString();
        QTest::newRow("no such event") << int(CSATriggerCondition::ZonePlaying) << int(CSATriggerAction::BlackoutOn)
                                       << "its event cannot be written";
        QTest::newRow("scene gone") << int(CSATriggerCondition::AudioBeat) << int(CSATriggerAction::StartScene)
                                    << "no action can be written";
    }
    void leftOutRulesAreNotASuccess()
    {
        QFETCH(int, event);
        QFETCH(int, action);
        QFETCH(QString, why);
        BuilderStage stage;
        stage.addEntry(0, "A", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        stage.controller->setNativeTsa(true);
        // A rule that can be written in each row. It shows that one unusable rule is left out
        // alone and does not take its neighbours with it.
        auto *kept = new CSATrigger(QStringLiteral("Kept"), CSATrigger::User);
        kept->event()->setType(CSATriggerCondition::AudioBeat);
        kept->addAction(new CSATriggerAction(CSATriggerAction::BlackoutOff), -1);
        stage.controller->insertTrigger(kept, -1);
        auto *rule = new CSATrigger(QStringLiteral("Night"), CSATrigger::User);
        rule->event()->setType(event);
        auto *act = new CSATriggerAction(action);
        // A start that names the page but no entry of it: its scene is gone.
        act->setZone(stage.controller->pageAt(0));
        rule->addAction(act, -1);
        // Index -1 appends, so this rule follows "Kept". The expected list {"Kept", "Night"}
        // relies on that order.
        stage.controller->insertTrigger(rule, -1);
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        const int result = int(writer.onWriteASync({{stage.controller, pathUid(sim)}}, ToDeviceMemory, QString()));
        // The show is read before the result is judged, because even the rows with a left-out rule
        // must leave a readable show on the device.
        std::unique_ptr<Frlk_TsaShow> show = nsaInterface(sim)->readShow(Frlk_WString(L"Show1"));
        QVERIFY(show);
        QStringList written;
        for (const QJsonValue &r : dumpOf(*show).value("rules").toArray())
            written << r.toObject().value("name").toString();
        const QString text = writer.lastResultText();
        if (why.isEmpty()) {
            // The range check alone does not tell the two outcomes apart clearly enough, so
            // WrittenWithoutRules is excluded by name. A plain notice, such as the one about the
            // panel file, stays acceptable here.
            QVERIFY2(result <= int(NoError) && result != int(WrittenWithoutRules), qPrintable(text));
            QCOMPARE(written, (QStringList{"Kept", "Night"}));
            return;
        }
        // Leaving out a rule has a result of its own, apart from WrittenWithNotice, so a caller
        // can tell an incomplete show from a complete one with a remark.
        QCOMPARE(result, int(WrittenWithoutRules));
        QCOMPARE(written, QStringList{"Kept"});
        QVERIFY2(text.contains("\"Night\"") && text.contains(why), qPrintable(text));
    }

    void projectStoredOnlyWhenAsked()
    {
        QTemporaryDir dir;
        // The braces matter: with round brackets this line would declare a function and not an
        // object. The same form is used in the other tests that need no picture.
        WrittenShow stage{QString()};
        LayoutWriter writer;
        writer.setStoreProject(false);
        QMap<CSAControllerDevice *, QString> devices{{stage.controller, QString()}};
        QVERIFY(writer.onWriteASync(devices, ToComputerFolder, dir.path()) <= NoError);
        const QString folder = dir.filePath("Show_Bar_1_A_70000/Show1");
        // The description must be there as well. Otherwise the missing project file below would
        // also be reported as correct if the write had gone to some other folder.
        QVERIFY(QFile::exists(folder + "/show.tsa.json"));
        QVERIFY(!QFile::exists(folder + "/show.arc2"));
    }

    // The six bytes of "sync.ini" are a flag byte, 1 for the leader and 0 for the follower, a zero
    // byte, and the leader's serial in four bytes, low byte first. 70000 is 0x00011170, hence 70
    // 11 01 00. Both devices carry the serial of the leader, not their own.
    void syncFileOfLeaderAndFollower()
    {
        BuilderStage stage;
        stage.addEntry(0, "A", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        // A follower of model 7 plays its leader's pages.
        CSAControllerDevice *follower = stage.addController("Follower", 7, "5");
        // The link has to exist before the writes: the follower's file takes its serial from the
        // leader, and the follower's show takes its scene from the leader's page.
        stage.controller->addFollower(follower, -1);
        auto leaderSim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        auto followerSim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(14, 29, 5));
        QVERIFY(leaderSim && followerSim);
        LayoutWriter writer;
        QVERIFY(writer.onWriteASync({{stage.controller, pathUid(leaderSim)}}, ToDeviceMemory, QString()) <= NoError);
        QCOMPARE(simFile(leaderSim, "sync.ini"), QByteArray("\x01\x00\x70\x11\x01\x00", 6));
        QVERIFY2(writer.onWriteASync({{follower, pathUid(followerSim)}}, ToDeviceMemory, QString()) <= NoError,
                 qPrintable(writer.lastResultText()));
        QCOMPARE(simFile(followerSim, "sync.ini"), QByteArray("\x00\x00\x70\x11\x01\x00", 6));
        // The follower's show holds the leader's scene.
        std::unique_ptr<Frlk_TsaShow> show = nsaInterface(followerSim)->readShow(Frlk_WString(L"Show1"));
        QVERIFY(show);
        // The follower was given no entry of its own, so the one scene counted here can only have
        // come from the leader.
        QCOMPARE(int(show->getScenes().size()), 1);
    }

    void failedWritesKeepTheOlderShow_data()
    {
        QTest::addColumn<int>("target");
        QTest::newRow("memory") << int(ToDeviceMemory);
        QTest::newRow("folder") << int(ToComputerFolder);
        QTest::newRow("xsa") << int(ToXsaFile);
    }
    void failedWritesKeepTheOlderShow()
    {
        QFETCH(int, target);
        QTemporaryDir dir;
        WrittenShow stage{QString()};
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        const QMap<CSAControllerDevice *, QString> devices{{stage.controller, pathUid(sim)}};
        const QString xsa = dir.filePath("show.xsa");
        // The XSA target is given the path of a file; the folder target is given the directory in
        // which the writer makes its own subfolders.
        const QString path = target == ToXsaFile ? xsa : dir.path();
        QVERIFY(writer.onWriteASync(devices, eWritingTarget(target), path) <= NoError);
        // Reads what the chosen target holds at the moment of the call, so one comparison serves
        // all three rows. For the XSA row it is the whole file, for the others the show
        // description.
        auto written = [&]() {
            if (target == ToDeviceMemory)
                return simFile(sim, "Show1/show.tsa.json");
            if (target == ToXsaFile)
                return fileBytes(xsa);
            return fileBytes(dir.filePath("Show_Bar_1_A_70000/Show1/show.tsa.json"));
        };
        const QByteArray good = written();
        // The reference for both failures below. If it were empty, a failed write that removed the
        // older show would go unnoticed.
        QVERIFY(!good.isEmpty());

        // A scene whose steps are lost: nothing is written.
        QVERIFY(QFile::remove(CSceneOutputFile(stage.scenes.at(2)).filePath()));
        QCOMPARE(int(writer.onWriteASync(devices, eWritingTarget(target), path)), int(ShowError));
        QCOMPARE(written(), good);
        // A damaged step file: the same.
        QFile damaged(CSceneOutputFile(stage.scenes.at(2)).filePath());
        // WriteOnly creates the file anew, since it was removed above. The writer now finds a step
        // file, but one whose contents it cannot use.
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\x00\x00\x00\x05\x00\x00", 6));
        // Closing flushes the bytes to disk; without it the writer could still see an empty file.
        damaged.close();
        QCOMPARE(int(writer.onWriteASync(devices, eWritingTarget(target), path)), int(ShowError));
        QCOMPARE(written(), good);
    }

    void buttonRulesSetTheKeypad_data()
    {
        QTest::addColumn<bool>("buttonRule");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("stored");
        // Mode 1 is expected with a button rule, and the setting must also be stored on the
        // device. Without such a rule the value reads 0 and nothing may have been stored.
        QTest::newRow("a rule reads a button") << true << 1 << true;
        // The model table names no buttons: the keypad is left alone.
        QTest::newRow("no button rule") << false << 0 << false;
    }
    void buttonRulesSetTheKeypad()
    {
        QFETCH(bool, buttonRule);
        QFETCH(int, mode);
        QFETCH(bool, stored);
        BuilderStage stage;
        stage.addEntry(0, "A", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        if (buttonRule) {
            // The rule is given no action: an event that reads a button is enough to decide the
            // keypad mode.
            auto *rule = new CSATrigger("Button", 0);
            rule->event()->setType(CSATriggerCondition::ButtonPressed);
            stage.controller->insertTrigger(rule, -1);
        }
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        QVERIFY(writer.onWriteASync({{stage.controller, pathUid(sim)}}, ToDeviceMemory, QString()) <= NoError);
        QCOMPARE(sim->standAlone()->settingValue("Keypad Mode").toInt(), mode);
        // Setting a value and storing the settings are separate steps on the device, so both are
        // checked. In the second row this also catches a store that was made without need.
        QCOMPARE(sim->standAlone()->settingsStored(), stored);
    }

    // The writer's own channel layout: the channels the scene drives, the
    // patch table to the device output, the zone's channels, the step
    // values and the automatic dimming rules of a held port, read back from
    // the simulated controller.
    void ownChannelLayoutReachesTheDevice()
    {
        // The writer gets a pointer to this object, so it is declared first and outlives the
        // writer. The expressions of the automatic rules need its tokens loaded.
        QtKvlVariableManager tokens;
        tokens.loadExpressionTokens();
        BuilderStage stage;
        // The step has values for addresses 10 and 11, but the fixture below drives address 10
        // alone. The 7 must therefore not reach the show, which ends up with one channel of value
        // 200.
        CSAConfigScene *entry = stage.addEntry(0, "Lit", {StepRecord{0, 0, 5, {{{1, 10}, 200}, {{1, 11}, 7}}}});
        QVERIFY(entry);
        auto *scene = static_cast<CTLScenario *>(entry->scene());
        stage.driveFixture(scene, 10);
        // The list of driven channels is gathered on request, so the call has to come after
        // driveFixture. Called earlier it would miss the fixture's channel.
        scene->collectDrivenChannels();
        QCOMPARE(scene->drivenChannels().size(), 1);
        stage.controller->setNativeTsa(true);
        auto *rule = new CSATrigger("Dim up", CSATrigger::User);
        stage.controller->insertTrigger(rule, -1);
        rule->event()->setType(CSATriggerCondition::PortHeld);
        rule->event()->port().setValueAndMask(0x1, 0x1);
        // One action of the user that the writer spreads over several rules and a variable, all
        // checked below by name.
        rule->addAction(new CSATriggerAction(CSATriggerAction::DmxDimmerVariations));

        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        QtKvlStandAloneShowWriter writer(&tokens);
        QCOMPARE(int(writer.onWriteASync({{stage.controller, pathUid(sim)}}, ToDeviceMemory, QString())),
                 int(WrittenWithNotice));
        // Without the remote-app manager the panel file is named as left out.
        QVERIFY2(writer.lastResultText().contains("rctpanel.zip"), qPrintable(writer.lastResultText()));
        QCOMPARE(writer.showChannelCount(), 1);
        std::unique_ptr<Frlk_TsaShow> back = nsaInterface(sim)->readShow(Frlk_WString(L"Show1"));
        QVERIFY(back);
        const QJsonObject dump = dumpOf(*back);
        QCOMPARE(dump.value("channels").toInt(), 1);
        // One run: show channel 0 to address 10 of the first DMX output.
        const QJsonArray patch = dump.value("patch").toArray();
        QCOMPARE(patch.size(), 1);
        const QJsonObject run = patch.at(0).toObject();
        QCOMPARE(run.value("showStart").toInt(), 0);
        // Addresses in the project count from 1 and those in the patch from 0, so address 10
        // becomes 9. The run covers a single channel and starts at show channel 0.
        QCOMPARE(run.value("deviceStart").toInt(), 9);
        QCOMPARE(run.value("count").toInt(), 1);
        QCOMPARE(run.value("target").toInt(), 0);
        QCOMPARE(run.value("mode").toInt(), 1);
        QCOMPARE(dump.value("zones").toArray().at(0).toObject().value("channels").toArray(), QJsonArray({0}));
        const QJsonArray steps = sceneNamed(dump, "Lit").value("steps").toArray();
        QCOMPARE(steps.size(), 1);
        // The step holds one byte per show channel, so its whole content is the value 200.
        QCOMPARE(stepValues(steps.at(0).toObject()), QByteArray(1, char(200)));
        QStringList names;
        for (const QJsonValue &r : dump.value("rules").toArray())
            names << r.toObject().value("name").toString();
        // One rule of the user becomes four: the rule itself, one for the press and two for the
        // release. The derived names are built from the user's name, and the order in the show is
        // part of the check.
        QCOMPARE(names, QStringList({"Dim up", "Dim up (Auto-Pressed)", "Dim up (Auto-Released1)",
                                     "Dim up (Auto-Released2)"}));
        QStringList variables;
        for (const QJsonValue &v : dump.value("variables").toArray())
            variables << v.toObject().value("name").toString();
        QVERIFY2(variables.contains("AUTOVAR_DMXDIM_ALL_VAR_VALUE"), qPrintable(variables.join(' ')));

        // Without the native trigger engine neither the device's rules nor
        // their automatic ones are written.
        stage.controller->setNativeTsa(false);
        // The same writer is used again on purpose: the rules and variables gathered in the first
        // write must not show up in the second.
        QVERIFY(writer.onWriteASync({{stage.controller, pathUid(sim)}}, ToDeviceMemory, QString()) <= NoError);
        back = nsaInterface(sim)->readShow(Frlk_WString(L"Show1"));
        QVERIFY(back);
        QVERIFY(dumpOf(*back).value("rules").toArray().isEmpty());
    }

    // A model without a patch table numbers a show channel by its address
    // on the device's own universes.
    void directModeNumbersChannelsByDeviceAddress()
    {
        QTemporaryDir dir;
        // Model 7 has no patch table, so a step must hold a byte for each address up to the
        // highest one used. Address 10 gives channel 9 and ten channels in all, although only one
        // is driven.
        BuilderStage stage(7);
        CSAConfigScene *entry = stage.addEntry(0, "Lit", {StepRecord{0, 0, 5, {{{1, 10}, 200}}}});
        QVERIFY(entry);
        auto *scene = static_cast<CTLScenario *>(entry->scene());
        stage.driveFixture(scene, 10);
        scene->collectDrivenChannels();
        QtKvlStandAloneShowWriter writer;
        QVERIFY(writer.onWriteASync({{stage.controller, QString()}}, ToComputerFolder, dir.path()) <= NoError);
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> back =
            reader.readFolder(Frlk_WString(dir.filePath("Show_Bar_1_A_70000/Show1").toStdWString()));
        QVERIFY(back);
        const QJsonObject dump = dumpOf(*back);
        QCOMPARE(dump.value("channels").toInt(), 10);
        QVERIFY(dump.value("patch").toArray().isEmpty());
        QCOMPARE(dump.value("zones").toArray().at(0).toObject().value("channels").toArray(), QJsonArray({9}));
        const QJsonArray steps = sceneNamed(dump, "Lit").value("steps").toArray();
        QCOMPARE(steps.size(), 1);
        // Nine zero bytes for the addresses that are not driven, then 200 at index 9. The show of
        // the previous test needs a single byte for the same scene.
        QByteArray values(10, char(0));
        values[9] = char(200);
        QCOMPARE(stepValues(steps.at(0).toObject()), values);
    }

    // With the remote-app manager the touch panel goes into the show, and
    // more extra colours than the apps control are named in the result.
    void remotePanelAndItsExtraColours()
    {
        // The default settings are kept except for the two ports, which are replaced so that a
        // running program or a parallel test does not already hold them.
        RemoteProtocolSettings settings = QTrovaPro2RemoteManager::defaultSettings();
        {
            // Port 0 lets the system choose a free port, which is then read from the open socket.
            // The block closes both sockets before the manager is created, because it has to bind
            // the same ports itself.
            QTcpServer tcp;
            tcp.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
            QUdpSocket udp;
            udp.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(0));
            settings.tcpPort = tcp.serverPort();
            settings.udpPort = udp.localPort();
        }
        QVERIFY(QTrovaPro2RemoteManager::createInstance(settings));
        struct Remote
        {
            // Ends the manager on every way out of the test, including a failed check that returns
            // early. It is declared before the stage and the writer, so these are destroyed while
            // the manager still exists.
            ~Remote() { QTrovaPro2RemoteManager::destroyInstance(); }
        } remote;

        QTemporaryDir dir;
        BuilderStage stage;
        CFXLChannel *amber = ShowTest::channel(43);
        amber->name = "Amber";
        amber->maxColor = QColor(255, 191, 0);
        // The profile is replaced before the fixture is placed in the scene, so that address 3
        // counts as an amber channel of type 43.
        stage.profile.reset(ShowTest::profile(QStringLiteral("Amber.fxl2"), {amber}));
        CSAConfigScene *entry = stage.addEntry(0, "Amber", {StepRecord{0, 0, 5, {{{1, 3}, 90}}}});
        QVERIFY(entry);
        auto *scene = static_cast<CTLScenario *>(entry->scene());
        stage.driveFixture(scene, 3);
        scene->collectDrivenChannels();
        // A touch panel among the followers gives the writer pages to pack. The last part of the
        // test removes it again to show the opposite case.
        stage.controller->addFollower(new CSATouchDevice(CSATouchDevice::SmallPanel, "Panel"), -1);

        QtKvlStandAloneShowWriter writer;
        // The notice comes from the extra colour here, not from the panel: the checks below demand
        // that the panel file is not mentioned.
        QCOMPARE(int(writer.onWriteASync({{stage.controller, QString()}}, ToComputerFolder, dir.path())),
                 int(WrittenWithNotice));
        const QString text = writer.lastResultText();
        QVERIFY2(!text.contains("rctpanel.zip"), qPrintable(text));
        QVERIFY2(text.contains("Your project contains 1 extra colors.\nThis is more than the maximum number (0) "
                               "which can be controlled remotely via our apps and cloud."),
                 qPrintable(text));
        // Extra colours are numbered from 0 in the order of the show. Type 43 is the first of
        // them, while type 31 is not one and stays at -1.
        QCOMPARE(writer.extraColourIndex().value(43), 0);
        QCOMPARE(writer.extraColourIndex().value(31), -1);
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> back =
            reader.readFolder(Frlk_WString(dir.filePath("Show_Bar_1_A_70000/Show1").toStdWString()));
        QVERIFY(back);
        QStringList files;
        for (const QJsonValue &f : dumpOf(*back).value("customFiles").toArray())
            files << f.toObject().value("name").toString();
        QCOMPARE(files, QStringList({"rctpanel.zip"}));
        const QJsonObject setting = dumpOf(*back).value("channelSettings").toArray().at(0).toObject();
        // The amber channel is type 43 in the project but is expected as type 31 in the show. Its
        // own name is kept, so the colour can still be recognised.
        QCOMPARE(setting.value("type").toInt(), 31);
        QCOMPARE(setting.value("name").toString(), QString("Amber"));

        // Without touch pages there is no panel to pack: the show is
        // written without it and the result says why.
        CSADeviceInterface *panel = stage.controller->followerAt(0);
        // Removing a follower does not destroy it; the caller owns it again afterwards and has to
        // delete it.
        stage.controller->removeFollower(panel);
        delete panel;
        QCOMPARE(int(writer.onWriteASync({{stage.controller, QString()}}, ToComputerFolder, dir.path())),
                 int(WrittenWithNotice));
        // The colon is part of the searched text because the reason follows it. The result code is
        // the same as before, so only the text tells the two cases apart.
        QVERIFY2(writer.lastResultText().contains("rctpanel.zip was not written: "), qPrintable(writer.lastResultText()));
    }

    // A first write succeeds and leaves a show to lose. The second one meets full memory and must
    // end as StorageError with the library's own code still available, and the first show must be
    // unchanged.
    void fullMemoryIsAStorageError()
    {
        WrittenShow stage{QString()};
        auto sim = frlktsatest::plugController(ferrolink::sim::SimStandAlone::controllerConfig(41, 25, 70000));
        QVERIFY(sim);
        LayoutWriter writer;
        const QMap<CSAControllerDevice *, QString> devices{{stage.controller, pathUid(sim)}};
        QVERIFY(writer.onWriteASync(devices, ToDeviceMemory, QString()) <= NoError);
        const QByteArray good = simFile(sim, "Show1/show.tsa.json");
        sim->standAlone()->setMemoryFull(true);
        QCOMPARE(int(writer.onWriteASync(devices, ToDeviceMemory, QString())), int(StorageError));
        // Code 131 lies within the run from 123 to 141 that libraryErrorResult turns into
        // StorageError, so the code and the result agree.
        QCOMPARE(writer.lastLibraryError(), 131);
        QCOMPARE(simFile(sim, "Show1/show.tsa.json"), good);
    }

    void buildResults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("no universes") << "no universes" << int(NoActiveChannel);
        QTest::newRow("no channels") << "no channels" << int(NoActiveChannel);
        QTest::newRow("too many scenes") << "too many scenes" << int(TooManyScenes);
        QTest::newRow("unmapped model") << "unmapped model" << int(NoDevice);
        QTest::newRow("page without zone") << "page without zone" << int(WrittenWithNotice);
    }
    // Calls the building step directly for one controller, without the device map. Each row spoils
    // one thing in an otherwise valid stage, so the expected result can be traced to that one
    // change.
    void buildResults()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        QTemporaryDir dir;
        BuilderStage stage;
        stage.addEntry(0, "A", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        LayoutWriter writer;
        if (kind == "no universes") {
            // The first universe is taken out until none is left, with the count read anew each
            // time because the list shrinks. A removed universe belongs to the caller, so it is
            // deleted here.
            while (stage.controller->universeCount(true) > 0) {
                CSADeviceUniverse *u = stage.controller->universeAt(0);
                stage.controller->removeUniverse(u);
                delete u;
            }
        } else if (kind == "no channels") {
            // The universes stay, but the layout gives them no channels. Together with the row
            // before, this shows that both ways to an empty channel list end in the same result.
            writer.perUniverse = 0;
        } else if (kind == "too many scenes") {
            // A page of no zone with more entries than a zone holds.
            for (int i = 0; i < 300; ++i)
                stage.controller->pageAt(1)->addScene(new CSAConfigScene(nullptr), -1);
        } else if (kind == "unmapped model") {
            stage.controller->setDeviceType(11);
        } else if (kind == "page without zone") {
            // The controller gets a page for which the show has no zone. This costs the user a
            // notice, not the show.
            stage.controller->insertPage(new CSADevicePage(stage.controller, "Loose", 16), -1);
        }
        QCOMPARE(int(writer.buildAndWriteShow(stage.controller, nullptr, ToComputerFolder, dir.path())), expected);
    }

    void daliMomentsOnTheirLine_data()
    {
        QTest::addColumn<int>("portLine");
        QTest::addColumn<int>("moments");
        // A moment is written only if the controller has a DALI port on the line of the block's
        // target. With the port on another line the scene is still written, just without moments.
        QTest::newRow("port on the block's line") << 1 << 1;
        QTest::newRow("no port on that line") << 0 << 0;
    }
    void daliMomentsOnTheirLine()
    {
        QFETCH(int, portLine);
        QFETCH(int, moments);
        QTemporaryDir dir;
        std::unique_ptr<QtKvlGearwick> gearwick;
        // The rack needs a DALI command manager. One is made only if none exists yet, and since it
        // is declared before the stage it outlives the blocks that use it.
        if (!daliCommandManager())
            gearwick = std::make_unique<QtKvlGearwick>();
        BuilderStage stage;
        CSAConfigScene *entry = stage.addEntry(0, "Dali", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        QVERIFY(entry);
        auto *scene = static_cast<CTLScenario *>(entry->scene());
        CTimeLineArchi *line = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        auto *rack = new CBlockRackWithDALI(block, -1);
        block->setRack(rack);
        rack->setTargets({sDaliTarget(4, 0, 1)});
        block->setName("Lights up");
        block->setStartTime(KVLTime(25));
        block->setDuration(KVLTime(10));
        scene->addBlock(line, block);
        // Comes last because the block has its rack, targets and times by now and is part of the
        // scene.
        rack->initialise();
        stage.controller->insertUniverse(new CSADeviceUniverse(2, 1, CSADeviceUniverse::Dali, portLine), -1);

        LayoutWriter writer;
        // Must succeed in both rows: a moment without a matching port is left out and is not an
        // error.
        QVERIFY(writer.buildAndWriteShow(stage.controller, nullptr, ToComputerFolder, dir.path()) <= NoError);
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> show =
            reader.readFolder(Frlk_WString(dir.filePath("Show_Bar_1_A_70000/Show1").toStdWString()));
        QVERIFY(show);
        QCOMPARE(int(show->getSmcas().size()), moments);
        const QJsonObject dumped = sceneNamed(dumpOf(*show), "Dali");
        QCOMPARE(dumped.value("moments").toArray().size(), moments);
        if (moments) {
            QCOMPARE(QString::fromStdString(show->getSmcas().front()->getName().toUtf8()), QString("Lights up"));
            // The block starts at 25 and the moment is expected at 1000, so one unit of project
            // time is 40 milliseconds, or 25 units per second.
            QCOMPARE(dumped.value("moments").toArray().at(0).toObject().value("time").toInt(), 1000);
            QCOMPARE(int(show->getSmcas().front()->getActionsCount()), 1);
        }
    }

    void startScenes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("startMode");
        // The column "special" holds the zone's special start index and "scene" the index of a
        // real start scene, or -1 for none. A row expects one or the other: with a real scene the
        // special index is 0.
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("scene");
        // A basic model knows only the blackout start.
        QTest::newRow("last played, basic model") << 7 << 0 << 0xFFFE << -1;
        QTest::newRow("last played") << 4 << 0 << 0xFFFF << -1;
        QTest::newRow("blackout") << 4 << 1 << 0xFFFE << -1;
        QTest::newRow("start entry") << 4 << 2 << 0 << 1;
        // Model 12 is told to play its first scene by a special index, while model 4 gets a
        // reference to scene 0. The same start mode thus has two forms, depending on the model.
        QTest::newRow("first scene, by index") << 12 << 3 << 0xFFFC << -1;
        QTest::newRow("first scene, by scene") << 4 << 3 << 0 << 0;
    }
    void startScenes()
    {
        QFETCH(int, model);
        QFETCH(int, startMode);
        QFETCH(int, special);
        QFETCH(int, scene);
        QTemporaryDir dir;
        BuilderStage stage(model);
        stage.addEntry(0, "First", {StepRecord{0, 0, 5, {{{1, 1}, 9}}}});
        CSAConfigScene *second = stage.addEntry(0, "Second", {StepRecord{0, 0, 5, {{{1, 1}, 7}}}});
        // The second entry is handed over in each row, but it counts in mode 2 alone. In mode 3
        // scene 0 is expected for model 4, although the entry given is scene 1.
        stage.controller->pageAt(0)->setStartScene(startMode, second);
        LayoutWriter writer;
        QVERIFY(writer.buildAndWriteShow(stage.controller, nullptr, ToComputerFolder, dir.path()) <= NoError);
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> show =
            reader.readFolder(Frlk_WString(QtKvlStandAloneShowWriter::deviceFolder(stage.controller, dir.path()).toStdWString()));
        QVERIFY(show);
        // The zone belongs to the show and is valid only as long as the show is.
        const Frlk_TsaZone *zone = show->getZone(0);
        QVERIFY(zone);
        QCOMPARE(zone->getStartSpecialIndex(), special);
        QCOMPARE(zone->getStartScene() ? int(show->indexOfScene(zone->getStartScene())) : -1, scene);
    }

    void libraryErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::newRow("show too big") << 20 << int(ShowTooBig);
        QTest::newRow("time triggers") << 22 << int(TooManyTimeTriggers);
        QTest::newRow("empty page") << 24 << int(EmptyPage);
        QTest::newRow("channels") << 58 << int(TooManyChannels);
        // Both ends of the run from 123 to 141 are tested, and 142 just behind it, so a limit that
        // is off by one shows up. The codes from 180 on are checked one by one.
        QTest::newRow("storage, first") << 123 << int(StorageError);
        QTest::newRow("storage, card") << 130 << int(StorageError);
        QTest::newRow("storage, last of the run") << 141 << int(StorageError);
        QTest::newRow("after the run") << 142 << int(DeviceError);
        QTest::newRow("storage 180") << 180 << int(StorageError);
        QTest::newRow("storage 187") << 187 << int(StorageError);
        QTest::newRow("storage 221") << 221 << int(StorageError);
        QTest::newRow("storage 222") << 222 << int(StorageError);
        // A code without a result of its own falls back to DeviceError, as 142 does.
        QTest::newRow("other") << 14 << int(DeviceError);
    }
    void libraryErrors()
    {
        QFETCH(int, code);
        QFETCH(int, result);
        QCOMPARE(int(QtKvlStandAloneShowWriter::libraryErrorResult(code)), result);
    }

    void sceneTaskSteps()
    {
        QTemporaryDir dir;
        Frlk_TsaShow show(1024);
        auto *zone = new Frlk_TsaZone(&show, false);
        show.addZone(zone);
        std::atomic<int> built{0};
        QMutex lock;
        std::list<std::unique_ptr<sScenePictureStream>> pictures;
        // Each source gives a universe, an address and the show channel it feeds. The second uses
        // 512, the last address of a DMX universe, and the third a universe for which no values
        // exist.
        QVector<sShowChannelSource> channels{{false, 1, 1, 0}, {false, 2, 512, 1}, {false, 9, 1, 2}};
        // The task puts its scene into the slot whose number it is called with. The slot is made
        // beforehand, and a null pointer left in it means that no scene was built.
        QVector<Frlk_TsaScene *> scenes(1, nullptr);
        std::atomic<bool> dali{false};
        CSASceneTask::Context context;
        // The context holds plain pointers to the local variables above, so these must outlive the
        // task. The counter and the DALI flag are atomic and the show has a lock, so that several
        // tasks can work on one show.
        context.builtSceneCount = &built;
        context.show = &show;
        context.zone = zone;
        context.showLock = &lock;
        context.pictures = &pictures;
        context.channels = &channels;
        context.builtScenes = &scenes;
        context.hasDaliEvents = &dali;
        // With broadcast sync on, the scene takes its index in the show as sync number, which is
        // why 7 is expected below.
        context.broadcastSync = true;
        const CSASceneTask task(context);
        sSceneEntrySnapshot entry;
        entry.showSceneIndex = 7;
        entry.stepFile = dir.filePath("steps.emp");
        QVERIFY(writeStepFile(entry.stepFile, {StepRecord{0, 10, 0, {{{1, 1}, 5}, {{2, 512}, 6}}}, StepRecord{-1, 0, 0, {}},
                                               StepRecord{2, 3, 4, {}}}));
        QCOMPARE(int(task(&entry, 0)), int(NoError));
        Frlk_TsaScene *scene = scenes.at(0);
        QVERIFY(scene);
        QCOMPARE(int(scene->getStepsCount()), 3);
        // The hole in the middle is a null step within the count of 3. Code that walks over the
        // steps must therefore test each pointer before using it.
        QVERIFY(scene->getStep(0) && !scene->getStep(1) && scene->getStep(2));
        // The fade of the first step, 10 units, moves to its wait: 10 * 40 = 400 milliseconds, and
        // the fade is left at 0.
        QCOMPARE(scene->getStep(0)->getWaitTime(), 400u);
        QCOMPARE(scene->getStep(0)->getFadeTime(), 0u);
        QCOMPARE(int(scene->getStep(0)->getValue(0)), 5);
        QCOMPARE(int(scene->getStep(0)->getValue(1)), 6);
        // A universe outside the buffers reads 0.
        QCOMPARE(int(scene->getStep(0)->getValue(2)), 0);
        QCOMPARE(int(scene->getSyncId()), 7);
        QCOMPARE(built.load(), 1);
        // The task hands over the scene through its slot and has not given it to the show, so the
        // caller deletes it.
        delete scene;

        // Only an empty first step: the scene ends without steps, and
        // nothing reads a missing first step.
        QVERIFY(writeStepFile(entry.stepFile, {StepRecord{0, 0, 0, {}}}));
        // Cleared before the next run, since the slot still holds the pointer to the deleted scene
        // and would look like a result.
        scenes[0] = nullptr;
        QCOMPARE(int(task(&entry, 0)), int(NoError));
        QVERIFY(scenes.at(0));
        QCOMPARE(int(scenes.at(0)->getStepsCount()), 0);
        delete scenes.at(0);

        // A step number outside the count is a damaged file.
        QVERIFY(writeStepFile(entry.stepFile, {StepRecord{5, 0, 1, {}}}));
        scenes[0] = nullptr;
        QCOMPARE(int(task(&entry, 0)), int(ShowError));
        QVERIFY(!scenes.at(0));
        // The show is a local object, but its zone was made with new. This call frees the
        // contents, which the test set up by hand.
        show.deleteAndCleanContents();
    }

    void scenePicture_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QByteArray>("pixel");
        // Five bits of red, six of green and five of blue, stored low byte first: red is 0xF800,
        // green 0x07E0 and blue 0x001F.
        QTest::newRow("red") << QColor(255, 0, 0) << QByteArray("\x00\xF8", 2);
        QTest::newRow("green") << QColor(0, 255, 0) << QByteArray("\xE0\x07", 2);
        QTest::newRow("blue") << QColor(0, 0, 255) << QByteArray("\x1F\x00", 2);
    }
    void scenePicture()
    {
        QFETCH(QColor, colour);
        QFETCH(QByteArray, pixel);
        QTemporaryDir dir;
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath("p.jpg");
        // PNG data under a JPEG name: the picture must be recognised by its content and not by its
        // ending. PNG also keeps the colour exact, which JPEG would not.
        QVERIFY(image.save(path, "PNG"));
        std::unique_ptr<sScenePictureStream> record = CSASceneTask::scenePictureStream(path);
        QVERIFY(record);
        const QByteArray bytes(reinterpret_cast<const char *>(record->bytes.data()), int(record->bytes.size()));
        QCOMPARE(bytes.size(), 41014);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Fixed places of a bitmap header: the file size at 2, the width at 18 and the height at
        // 22, all low byte first.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 2), 41014u);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 160);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), 128);
        QCOMPARE(bytes.mid(54, 2), pixel);
        // The last pixel has the colour too, so the picture fills the whole area. An 800 by 600
        // image does not have the proportions of 160 by 128; fitted with its proportions kept it
        // would leave bars.
        QCOMPARE(bytes.right(2), pixel);
        // Not a picture.
        QFile text(dir.filePath("note.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();
        // Text under a picture's name and a missing file both give a null pointer, so a caller has
        // to test the result before using its bytes.
        QVERIFY(!CSASceneTask::scenePictureStream(text.fileName()));
        QVERIFY(!CSASceneTask::scenePictureStream(dir.filePath("missing.png")));
    }

    void folderNamesAndSyncBytes()
    {
        CSAControllerDevice device(nullptr, "Bar 1/A", QString());
        device.setSerial("1234");
        QCOMPARE(QtKvlStandAloneShowWriter::deviceFolder(&device, "C:/out"), QString("C:/out/Show_Bar_1_A_1234/Show1"));
        device.setSerial(QString());
        // Without a serial the address takes its place in the folder name, cut off at the slash so
        // that the network mask is left out.
        device.setAddress("192.168.1.20/255.255.255.0");
        QCOMPARE(QtKvlStandAloneShowWriter::deviceFolder(&device, "/o"), QString("/o/Show_Bar_1_A_192.168.1.20/Show1"));
        // A name that would climb out of the folder stays one folder name.
        CSAControllerDevice climber(nullptr, "../../etc", QString());
        climber.setSerial("1");
        // The slashes become underscores while the dots stay, which makes ".." a harmless part of
        // one longer name.
        QCOMPARE(QtKvlStandAloneShowWriter::deviceFolder(&climber, "/o"), QString("/o/Show_.._.._etc_1/Show1"));
        QCOMPARE(QtKvlStandAloneShowWriter::syncIniBytes(true, "70000"), QByteArray("\x01\x00\x70\x11\x01\x00", 6));
        // A serial that is not a number leaves the four serial bytes at zero, and the array still
        // has its full six bytes.
        QCOMPARE(QtKvlStandAloneShowWriter::syncIniBytes(false, "x"), QByteArray(6, '\0'));
    }

private:
    // Reaches the show functions of the simulated device through the writer's own lookup, so the
    // tests read shows back over the same interface the writer uses.
    static Frlk_TsaInterface *nsaInterface(const std::shared_ptr<ferrolink::sim::SimDevice> &sim)
    {
        return QtKvlStandAloneShowWriter::nsaInterface(sim->libraryDevice());
    }
};

// Supplies main() with the application object. The moc file must be included below, because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestShowBuilder)
#include "tst_showbuilder.moc"
