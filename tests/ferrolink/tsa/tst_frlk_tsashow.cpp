// Stand-alone shows: built through the Frlk_ calls, written to simulated
// controllers, folders and XSA files, read back; limits, damaged files,
// steps, scene order, capabilities and threads.

#include "FrlkTsaTestSupport.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <thread>

using namespace frlktest;
using namespace frlktsatest;

namespace {

// Records the thread of every progress call; may remove itself on its
// first call.
class TsaShowTestProgress : public Frlk_TsaInterface::CallBackOnProgress
{
public:
    void onWriteProgress(const Frlk_WString &message) override { note(message); }
    void onTestProgress(const Frlk_WString &message) override { note(message); }

    // Both callbacks end here, so threads and messages grow together and the same index in each
    // belongs to the same call.
    void note(const Frlk_WString &message)
    {
        // The lock is still held while removeCallBackOnProgress runs below. That call must not
        // come back into note() of the same object, because std::mutex is not recursive and the
        // thread would block itself.
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(std::this_thread::get_id());
        messages.push_back(message.toUtf8());
        if (removeFrom) {
            // The call is recorded before the removal, so a listener that removes itself ends with
            // exactly one message. Clearing the pointer makes this happen once.
            removeFrom->removeCallBackOnProgress(this);
            removeFrom = nullptr;
        }
    }

    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<std::string> messages;
    // Not owned. While it is null the listener stays registered until the test removes it.
    Frlk_TsaInterface *removeFrom = nullptr;
};

QByteArray tsaShowTestFile(const QString &path)
{
    // A file that can't be opened gives the same empty array as an empty file, so a test that
    // compares two results has to check one of them for emptiness first.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool tsaShowTestWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate matters when a damaged text is shorter than the file it replaces: the old tail
    // would otherwise remain. The file is closed when f goes out of scope, so callers can read it
    // back at once.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

Frlk_TsaModelData::Values tsaShowTestSmallModel()
{
    // The limits are kept tiny so that a test passes one of them by adding one or two objects to
    // the small show. Fields not set here keep what Values starts with.
    Frlk_TsaModelData::Values v;
    v.universes[0] = 1;
    v.channelCapacity = 512;
    v.mode = 1;
    v.zoneLimit = 2;
    v.scenesPerZone = 2;
    v.timeTriggerLimit = 1;
    return v;
}

// A show that fits the small model: one zone with one scene of one step.
void tsaShowTestSmallShow(Frlk_TsaShow &show)
{
    // With 16 channels the valid indices are 0 to 15. The stepChannel row relies on this when it
    // sets channel 16.
    show.setChannelsCount(16);
    auto *zone = new Frlk_TsaZone(&show, false);
    show.addZone(zone);
    // The scene is given its zone here, so the zone has to exist first. The step count is set
    // before the step, as it makes the slot that setStep fills.
    auto *scene = new Frlk_TsaScene(&show, zone);
    scene->setStepCount(1);
    auto *step = new Frlk_TsaStep(&show);
    step->setValue(3, 200);
    scene->setStep(0, step);
    show.addScene(scene);
}

Frlk_TsaTriggerConditionAction *tsaShowTestTimeRule(Frlk_TsaShow &show)
{
    // The rule is returned without being added; the caller passes it to addTca. Each such rule
    // counts as one time trigger against the model's limit.
    auto *tca = new Frlk_TsaTriggerConditionAction(&show);
    auto *time = new Frlk_TsaConditionOnTimeEveryDayAtGivenHour();
    time->setTriggerHour(Frlk_SaHour(7, 30));
    tca->addTrigger(time);
    tca->addAction(new Frlk_TsaActionBlackOutOn());
    return tca;
}

} // namespace

// Nearly every test builds a show, sends it through a writer, a simulated controller or an XSA
// file and compares canonicalDump() of what the reader returns with that of the source. The
// refusal tests change one thing in a show or file that is otherwise accepted, so the expected
// error code can be traced to that change. Shared state is the library instance with its last
// error, which init and cleanup renew around each test and each data row.
class TestFrlkTsaShow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every row as well as every plain slot, also after a
    // failed check. A last error or a plugged controller therefore can't reach the next row.
    void init() { resetLibrary(); }
    void cleanup() { Frlk_Ferrolink::destroyInstance(); }

    void writtenToControllerReadsBackEqual()
    {
        auto first = plugController(controllerConfig(101));
        auto second = plugController(controllerConfig(102));
        QVERIFY(first && second);
        auto *tsa = first->libraryDevice()->getInterface<Frlk_TsaInterface>();
        QVERIFY(tsa);
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        // The dump is taken before the write, so a show read back is compared with the state the
        // caller had, even if writing were to alter the object.
        const std::string dump = show.canonicalDump();
        QVERIFY2(tsa->writeShow(&show, Frlk_DmxComputedStandAloneInterface::DefaultProjectDirectory, true),
                 libFrw().getLastErrorDescription().c_str());

        const auto written = first->standAlone()->files();
        // Two custom files and the description make three. The record count below is also 3, so
        // each of them is written once, without a second pass over any file.
        QCOMPARE(int(written.size()), 3);
        QVERIFY(written.count("Show1/show.tsa.json"));
        QCOMPARE(bytesOf(written.at("Show1/show.arc2")), bytesOf(show.getCustomFiles()[1].bytes.bytes()));
        QCOMPARE(int(first->recordCount(ferrolink::sim::SimRecord::FileWrite)), 3);

        // The default project directory is read back under the name Show1, the prefix of the paths
        // checked above.
        std::unique_ptr<Frlk_TsaShow> back = tsa->readShow(Frlk_WString(L"Show1"));
        QVERIFY2(back, libFrw().getLastErrorDescription().c_str());
        // The dumps are compared as QString because QCOMPARE then prints both texts when they
        // differ.
        QCOMPARE(QString::fromStdString(back->canonicalDump()), QString::fromStdString(dump));

        // Through the file manager, with the reader.
        auto *files = first->libraryDevice()->getInterface<Frlk_FileManagerInterface>();
        QVERIFY(files);
        // Given the interface, this reader works for the connected controller; the folder and XSA
        // tests use one without it. Both ways of reading have to give the same show.
        Frlk_TsaShowReader reader(tsa);
        std::unique_ptr<Frlk_TsaShow> viaFiles = reader.readFromDevice(*files);
        QVERIFY(viaFiles);
        QCOMPARE(QString::fromStdString(viaFiles->canonicalDump()), QString::fromStdString(dump));

        // Written again, to another controller: the same bytes.
        auto *tsa2 = second->libraryDevice()->getInterface<Frlk_TsaInterface>();
        // The show written here is the one read back, not the one built. Equal bytes on the second
        // controller prove that reading lost nothing that writing puts out, including anything the
        // dump comparison could miss in the custom files.
        QVERIFY(tsa2->writeShow(back.get(), Frlk_WString(L"Show1"), true));
        const auto again = second->standAlone()->files();
        // The counts are compared first, so a surplus file on the second controller is noticed
        // too; the loop alone only looks up names known from the first.
        QCOMPARE(again.size(), written.size());
        for (const auto &f : written)
            QCOMPARE(bytesOf(again.at(f.first)), bytesOf(f.second));
    }

    void writtenToFolderReadsBackEqual()
    {
        QTemporaryDir dir;
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        // Only the temporary directory exists at this point, so the writer has to create both
        // levels of this path itself.
        const QString folder = dir.path() + "/Show_A_1/Show1";
        struct Listener : Frlk_FileManagerInterface::CallBackOnProgress
        {
            void onFileWritingProgress(const Frlk_WString &m) override { files.push_back(m.toUtf8()); }
            std::vector<std::string> files;
        } listener;
        // This path ends in a slash and the one for writer2 below doesn't; both forms must lead to
        // the same folder. The two writeShow calls also differ, one taking the writer by reference
        // and the other by pointer.
        Frlk_FileSystemWriter writer(Frlk_WString::fromUtf8((folder + "/").toStdString()), &listener);
        QVERIFY2(show.writeShow(writer, nullptr), libFrw().getLastErrorDescription().c_str());
        QCOMPARE(int(listener.files.size()), 3);
        // The description has to come last. A write that stops early then leaves no description
        // that names custom files not yet written.
        QVERIFY(QString::fromStdString(listener.files.back()).endsWith("show.tsa.json"));
        const auto files = folderFiles(folder);
        QCOMPARE(int(files.size()), 3);
        QCOMPARE(files.at("show.arc2"), bytesOf(show.getCustomFiles()[1].bytes.bytes()));
        // The description file is the canonical dump byte for byte, which is why the dump can
        // stand for the file in the other tests.
        QCOMPARE(files.at("show.tsa.json"), QByteArray::fromStdString(show.canonicalDump()));

        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> back = reader.readFolder(Frlk_WString::fromUtf8(folder.toStdString()));
        QVERIFY2(back, reader.getErrorDescription().c_str());
        QCOMPARE(QString::fromStdString(back->canonicalDump()), QString::fromStdString(show.canonicalDump()));

        const QString folder2 = dir.path() + "/again";
        Frlk_FileSystemWriter writer2(Frlk_WString::fromUtf8(folder2.toStdString()));
        QVERIFY(back->writeShow(&writer2, nullptr));
        // The maps hold names and bytes, so this one comparison covers missing, surplus and
        // changed files.
        QVERIFY(folderFiles(folder2) == files);
    }

    void exportedAsXsaReadsBackEqual()
    {
        QTemporaryDir dir;
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        const QString file = dir.path() + "/show.xsa";
        QVERIFY(show.exportAsXsa(Frlk_WString::fromUtf8(file.toStdString())));
        const QByteArray bytes = tsaShowTestFile(file);
        // Needed for the last check of this test: if both files were unreadable, two empty arrays
        // would compare equal.
        QVERIFY(!bytes.isEmpty());

        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> back = reader.readXsa(Frlk_WString::fromUtf8(file.toStdString()));
        QVERIFY2(back, reader.getErrorDescription().c_str());
        QCOMPARE(QString::fromStdString(back->canonicalDump()), QString::fromStdString(show.canonicalDump()));
        QCOMPARE(int(back->getCustomFiles().size()), 2);
        // An XSA is a single file, so the custom files have to travel inside it. The dump
        // comparison is backed here by their actual bytes.
        QVERIFY(back->getCustomFiles()[1].bytes == show.getCustomFiles()[1].bytes);

        const QString file2 = dir.path() + "/again.xsa";
        QVERIFY(back->exportAsXsa(Frlk_WString::fromUtf8(file2.toStdString())));
        // The second export must match to the byte. The format can therefore hold nothing that
        // changes between two exports of the same show, such as the time of writing or the file's
        // own name.
        QCOMPARE(tsaShowTestFile(file2), bytes);
    }

    void roundTripKeepsReferencesAndValues()
    {
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        Frlk_TsaShowReader reader;
        std::map<std::string, Frlk_ByteArray> files;
        // The description doesn't carry the contents of the custom files, so readBytes gets them
        // separately, keyed by name.
        for (const auto &f : show.getCustomFiles())
            files[f.name.toUtf8()] = f.bytes;
        const std::string dump = show.canonicalDump();
        std::unique_ptr<Frlk_TsaShow> back = reader.readBytes(Frlk_ByteArray(dump.data(), dump.size()), files);
        QVERIFY(back);
        QCOMPARE(int(back->getZones().size()), 2);
        QCOMPARE(int(back->getZone(0)->getAffectedScenes().size()), 2);
        // These are pointer comparisons: the start scene must be the very object in the new show's
        // scene list, not an equal copy. The bound cue and the zone of the condition below are
        // checked the same way.
        QCOMPARE(back->getZone(0)->getStartScene(), back->getScenes()[1]);
        QCOMPARE(back->getZone(1)->getStartSpecialIndex(), int(Frlk_TsaZone::StartBlackout));
        const Frlk_TsaScene *scene = back->getScenes()[2];
        QCOMPARE(int(scene->getStepsCount()), 3);
        // A slot that is counted but has no step must come back as null and keep its place, or
        // step 2 would move to index 1.
        QVERIFY(!scene->getStep(1));
        // Channel 512 is the first index past a block of 512 channels (0 to 511), so this value is
        // lost if only the first block is stored.
        QCOMPARE(int(scene->getStep(2)->getValue(512)), 255);
        QCOMPARE(scene->getStep(0)->getFadeTime(), 40u);
        QCOMPARE(int(scene->getPicture().size()), int(Frlk_AbstractTsaScene::PictureBytes));
        QCOMPARE(int(back->getScenes()[0]->getBoundSmcas().size()), 1);
        QCOMPARE(back->getScenes()[0]->getBoundSmcas()[0].first, back->getSmcas()[0]);
        // The full show has one rule per condition type and one more, the last, which gathers the
        // actions. Types count from 1 and are added in order, so the entry for a type is found at
        // index Type - 1, for rules and actions alike.
        QCOMPARE(int(back->getTcas().size()), Frlk_TsaCondition::TypeCount + 1);
        const Frlk_TsaTriggerConditionAction *every = back->getTcas().back();
        QCOMPARE(int(every->getActionsCount()), Frlk_TsaAction::DaliActionType + 1);
        auto *dali = dynamic_cast<Frlk_DaliAction *>(every->getActions()[Frlk_DaliAction::Type - 1]);
        QVERIFY(dali);
        QCOMPARE(int(dali->getCommands().size()), 2);
        QCOMPARE(dali->getCommands()[1].getValue().getVariableName(), Frlk_WString(L"level"));
        QCOMPARE(dali->getCommands()[1].getTargetType(), 8);
        auto *zoneCondition = dynamic_cast<Frlk_TsaConditionIsTsaStateZonePlaying *>(
            back->getTcas()[Frlk_TsaConditionIsTsaStateZonePlaying::Type - 1]->getTrigger());
        // dynamic_cast gives null if another type was restored at this index, so this check also
        // guards the call that follows.
        QVERIFY(zoneCondition);
        QCOMPARE(zoneCondition->getZone(), back->getZone(1));
        QCOMPARE(back->getTcas()[2]->getTrigger()->getNegate(), true);
        QVERIFY(back->isUserVariable(Frlk_WString(L"level")));
        QCOMPARE(int(back->getPatchIoEntries().size()), 6);
        QCOMPARE(back->getPatchIoEntries()[2]->getHostAddress().toString(), std::string("192.168.1.30"));
        QCOMPARE(back->channelSetting(2).getColorModelMax(), 0xFFBF00u);
        QCOMPARE(int(back->getExtraColorMap(nullptr).size()), 1);
        QCOMPARE(back->getSettings().uiPriority, 255);
        QVERIFY(!back->getSettings().sendArtSync);
    }

    void writeRefusesBeyondLimits_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("no scene") << "noScene" << int(Frlk_Error_Show_Empty);
        QTest::newRow("too many zones") << "zones" << int(Frlk_Error_Show_TooManyZones);
        QTest::newRow("too many channels") << "channels" << int(Frlk_Error_Show_TooManyChannels);
        // The same code as the row above, reached another way: the show's channel count is within
        // the model, but a step uses a channel beyond that count.
        QTest::newRow("step past the channels") << "stepChannel" << int(Frlk_Error_Show_TooManyChannels);
        QTest::newRow("too many scenes in a zone") << "scenesInZone" << int(Frlk_Error_Show_TooManyScenes);
        QTest::newRow("too many scenes in the show") << "scenesInShow" << int(Frlk_Error_Show_TooManyScenesInShow);
        QTest::newRow("zone without scene") << "emptyZone" << int(Frlk_Error_Show_EmptyPage);
        QTest::newRow("too many time triggers") << "timeTriggers" << int(Frlk_Error_Show_TooManyTimeTriggers);
        QTest::newRow("too big") << "tooBig" << int(Frlk_Error_Show_TooBig);
    }

    void writeRefusesBeyondLimits()
    {
        QFETCH(QString, fault);
        QFETCH(int, code);
        Frlk_TsaModelData::Values model = tsaShowTestSmallModel();
        // The row ends with three scenes, only one of them in the zone, so the per-zone limit of 2
        // isn't reached. With a single zone allowed, three must be more than the whole show may
        // hold.
        if (fault == "scenesInShow")
            model.zoneLimit = 1;
        Frlk_TsaCapabilities spec(model);
        Frlk_TsaShow show(512);
        if (fault != "noScene")
            tsaShowTestSmallShow(show);
        // The noScene row has no zone, so this value must not be used there. Only the scenesInZone
        // branch reads it.
        Frlk_TsaZone *zone = show.getZone(0);
        if (fault == "zones") {
            // One zone plus two makes three against a limit of 2. The new zones are also empty,
            // which has its own error, so the zone count has to be checked before the contents of
            // the zones.
            for (int i = 0; i < 2; ++i)
                show.addZone(new Frlk_TsaZone(&show, false));
        } else if (fault == "channels") {
            show.setChannelsCount(513);
        } else if (fault == "stepChannel") {
            // Index 16 is the first one outside the show's 16 channels, although the model itself
            // would take 512.
            show.getScenes()[0]->getStep(0)->setValue(16, 1);
        } else if (fault == "scenesInZone") {
            // One scene plus two makes three in a zone that may hold 2.
            for (int i = 0; i < 2; ++i)
                show.addScene(new Frlk_TsaScene(&show, zone));
        } else if (fault == "scenesInShow") {
            // Scenes outside the zones count in the show only.
            for (int i = 0; i < 2; ++i)
                show.addScene(new Frlk_TsaScene(&show, nullptr));
        } else if (fault == "emptyZone") {
            // The second zone is still within the limit of 2, so its lack of scenes is the only
            // fault.
            show.addZone(new Frlk_TsaZone(&show, false));
        } else if (fault == "timeTriggers") {
            // Two time rules against a limit of 1; smallShowFitsTheSmallModel shows that a single
            // one is accepted.
            show.addTca(tsaShowTestTimeRule(show));
            show.addTca(tsaShowTestTimeRule(show));
        } else if (fault == "tooBig") {
            // This file alone takes up the whole allowance, so the description added to it carries
            // the total over the limit.
            show.addCustomFile(Frlk_WString(L"big.bin"), Frlk_ByteArray(std::vector<uint8_t>(spec.getMaxShowBytes())));
        }
        QTemporaryDir dir;
        Frlk_FileSystemWriter writer(Frlk_WString::fromUtf8(dir.path().toStdString() + "/Show1"));
        // Building the show may have set an error already. After the reset, the code compared
        // below comes from the write.
        Frlk_Object::resetLastError();
        QVERIFY(!show.writeShow(&writer, &spec));
        QCOMPARE(int(libFrw().getLastError()), code);
        // The limits are checked before the description is written, so a refused show leaves
        // nothing in the folder that a reader would take for a show.
        QVERIFY(!QFile::exists(dir.path() + "/Show1/show.tsa.json"));
        QVERIFY(!show.exportAsXsa(Frlk_WString::fromUtf8(dir.path().toStdString() + "/x.xsa"), &spec));
        QCOMPARE(int(libFrw().getLastError()), code);
    }

    // The counterpart of the refusal rows: the same small show with one time rule sits exactly on
    // that limit and is written. It shows that the refusals above come from the added fault and
    // not from the base show.
    void smallShowFitsTheSmallModel()
    {
        Frlk_TsaCapabilities spec(tsaShowTestSmallModel());
        Frlk_TsaShow show(512);
        tsaShowTestSmallShow(show);
        show.addTca(tsaShowTestTimeRule(show));
        QTemporaryDir dir;
        Frlk_FileSystemWriter writer(Frlk_WString::fromUtf8(dir.path().toStdString() + "/Show1"));
        QVERIFY(show.writeShow(&writer, &spec));
    }

    void deleteAndCleanContentsEmptiesTheShow()
    {
        Frlk_TsaShow show(4096);
        // Taken from the untouched show, so emptying must also bring back names, settings and the
        // channel count as far as the dump holds them, not only clear the lists.
        const std::string empty = show.canonicalDump();
        buildFullShow(show);
        QVERIFY(show.canonicalDump() != empty);
        show.deleteAndCleanContents();
        QCOMPARE(QString::fromStdString(show.canonicalDump()), QString::fromStdString(empty));
        QVERIFY(show.getZones().empty() && show.getScenes().empty() && show.getTcas().empty());
        QVERIFY(show.getCustomFiles().empty() && show.getUserVariables().empty());
        // The show can be built again.
        buildFullShow(show);
        // Three scenes and not six: nothing of the first build may survive the cleanup.
        QCOMPARE(int(show.getScenes().size()), 3);
    }

    void damagedFilesGiveTheirError_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("code");
        // The codes tell three stages apart. Text that isn't complete JSON gives Gfs_Invalid, a
        // wrong format or version gives Gfs_InvalidHeader, and a well-formed description with
        // impossible contents gives Gfs_InvalidContent.
        QTest::newRow("truncated") << "truncated" << int(Frlk_Error_Gfs_Invalid);
        QTest::newRow("not a show") << "format" << int(Frlk_Error_Gfs_InvalidHeader);
        QTest::newRow("later version") << "version" << int(Frlk_Error_Gfs_InvalidHeader);
        QTest::newRow("huge step count") << "stepCount" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("more steps than counted") << "steps" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("scene of a missing zone") << "sceneZone" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("rule naming a missing scene") << "ruleScene" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("huge channel count") << "channels" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("huge size") << "size" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("bad base64") << "base64" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("short picture") << "picture" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("wrong type") << "type" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("more zones than the model") << "zones" << int(Frlk_Error_Gfs_InvalidContent);
        // A name that leads out of the show's folder has its own code, distinct from a file that
        // merely isn't there.
        QTest::newRow("custom file outside") << "dotdot" << int(Frlk_Error_System_PermissionDenied);
        QTest::newRow("custom file missing") << "missing" << int(Frlk_Error_FileNotFound);
        QTest::newRow("custom file damaged") << "damagedFile" << int(Frlk_Error_Gfs_InvalidContent);
        QTest::newRow("description too big") << "tooBig" << int(Frlk_Error_Show_TooBig);
        QTest::newRow("no description") << "noDescription" << int(Frlk_Error_FileNotFound);
    }

    void damagedFilesGiveTheirError()
    {
        QFETCH(QString, damage);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/Show1";
        {
            // The intact show lives in this inner block only. Every row starts from a complete,
            // correct folder and then damages one thing in it.
            Frlk_TsaShow show(4096);
            buildFullShow(show);
            Frlk_FileSystemWriter writer(Frlk_WString::fromUtf8(folder.toStdString()));
            QVERIFY(show.writeShow(&writer, nullptr));
        }
        const QString descriptionPath = folder + "/show.tsa.json";
        QByteArray text = tsaShowTestFile(descriptionPath);
        nlohmann::json j = nlohmann::json::parse(text.toStdString());
        if (damage == "truncated") {
            // Half of the text has lost its closing brackets, so parsing fails before any field is
            // looked at.
            text.truncate(text.size() / 2);
        } else if (damage == "tooBig") {
            // One byte over the limit, and only blanks, which would be invalid JSON as well. The
            // expected code is Show_TooBig, so the size has to be tested before the text is
            // parsed.
            text = QByteArray(int(Frlk_TsaShowReader::MaxDescriptionBytes + 1), ' ');
        } else if (damage == "noDescription") {
            QVERIFY(QFile::remove(descriptionPath));
            text.clear();
        } else if (damage == "missing") {
            QVERIFY(QFile::remove(folder + "/show.arc2"));
        } else if (damage == "damagedFile") {
            // The file is present under its right name, so only a check of its contents against
            // the description can refuse it.
            QVERIFY(tsaShowTestWriteFile(folder + "/show.arc2", QByteArray(3000, 'x')));
        } else {
            // These rows edit the parsed description and write it out again, so it stays valid
            // JSON. The step count of 4000000000 still fits in 32 bits (at most 4294967295), so
            // the integer type alone won't stop it; it must be refused before memory is reserved
            // for that many steps. The size of 1 << 40 goes beyond 32 bits and must not be cut
            // down to a small number, as its low 32 bits are all zero.
            if (damage == "format")
                j["format"] = "something else";
            else if (damage == "version")
                j["version"] = 2;
            else if (damage == "stepCount")
                j["scenes"][0]["stepCount"] = 4000000000ull;
            else if (damage == "steps")
                j["scenes"][0]["stepCount"] = 1;
            else if (damage == "sceneZone")
                j["scenes"][0]["zone"] = 7;
            else if (damage == "ruleScene")
                j["rules"][0]["trigger"]["parameters"]["scene"] = {{"scene", 99}};
            else if (damage == "channels")
                j["channels"] = 1u << 30;
            else if (damage == "size")
                j["size"] = 1ull << 40;
            else if (damage == "base64")
                j["scenes"][0]["steps"][0]["values"] = "not*base64";
            else if (damage == "picture")
                j["scenes"][0]["picture"] = "Qk0=";
            else if (damage == "type")
                j["rules"][0]["actions"][0]["type"] = 999;
            else if (damage == "zones")
                j["zones"].push_back(j["zones"][0]);
            else if (damage == "dotdot")
                j["customFiles"][0]["name"] = "../../outside";
            text = QByteArray::fromStdString(j.dump());
        }
        // In the noDescription row the file has to stay deleted. The missing and damagedFile rows
        // write the description back unchanged.
        if (damage != "noDescription")
            QVERIFY(tsaShowTestWriteFile(descriptionPath, text));

        // The zone limit row reads against a model of two zones.
        Frlk_TsaModelData::Values model = tsaShowTestSmallModel();
        // Channels, scenes and time triggers are raised so that the full show passes them. The
        // copied third zone is then the only thing beyond the model, whose zone limit is still 2.
        model.channelCapacity = 4096;
        model.scenesPerZone = 255;
        model.timeTriggerLimit = 255;
        Frlk_TsaCapabilities spec(model);
        // The other rows read without a model, so their refusals come from the file's own
        // contents.
        Frlk_TsaShowReader reader(damage == "zones" ? &spec : nullptr);
        std::unique_ptr<Frlk_TsaShow> show = reader.readFolder(Frlk_WString::fromUtf8(folder.toStdString()));
        QVERIFY(!show);
        QCOMPARE(int(reader.getError()), code);
        // The reader keeps its own error and also sets the library's, and both have to agree.
        QCOMPARE(int(libFrw().getLastError()), code);
        QVERIFY(!reader.getErrorDescription().empty());
    }

    void damagedXsaIsRefused()
    {
        QTemporaryDir dir;
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        const QString file = dir.path() + "/show.xsa";
        QVERIFY(show.exportAsXsa(Frlk_WString::fromUtf8(file.toStdString())));
        QByteArray bytes = tsaShowTestFile(file);
        Frlk_TsaShowReader reader;
        // Cutting the last 40 bytes removes the end of the JSON text, so the file can't be parsed
        // at all.
        QVERIFY(tsaShowTestWriteFile(file, bytes.left(bytes.size() - 40)));
        QVERIFY(!reader.readXsa(Frlk_WString::fromUtf8(file.toStdString())));
        QCOMPARE(int(reader.getError()), int(Frlk_Error_Gfs_Invalid));
        // Parsed from the intact bytes still in memory, not from the shortened file. The container
        // is valid again and only the contents of show.arc2 differ, so the code changes from
        // Gfs_Invalid to Gfs_InvalidContent. The same reader is used twice, so the second error
        // must replace the first.
        nlohmann::json j = nlohmann::json::parse(bytes.toStdString());
        j["files"]["show.arc2"] = "AAAA";
        QVERIFY(tsaShowTestWriteFile(file, QByteArray::fromStdString(j.dump())));
        QVERIFY(!reader.readXsa(Frlk_WString::fromUtf8(file.toStdString())));
        QCOMPARE(int(reader.getError()), int(Frlk_Error_Gfs_InvalidContent));
    }

    void customFileNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "show.arc2" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("folder") << "a/b" << false;
        // A backslash separates folders on Windows only, but the row has no platform condition:
        // the name is refused everywhere.
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // This name belongs to the description. A custom file with it would take the place of the
        // show's own data in the folder.
        QTest::newRow("description") << "show.tsa.json" << false;
        QTest::newRow("empty") << "" << false;
    }

    void customFileNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        Frlk_TsaShow show(512);
        // The contents are empty in every row, so the name alone decides, and an empty file is
        // acceptable. The count afterwards shows that a refused name leaves no entry.
        QCOMPARE(show.addCustomFile(Frlk_WString(name.toStdWString()), Frlk_ByteArray()), accepted);
        QCOMPARE(int(show.getCustomFiles().size()), accepted ? 1 : 0);
    }

    void scenePictureMustBeABitmapOfItsSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bitmap");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("bitmap") << int(Frlk_AbstractTsaScene::PictureBytes) << true << true;
        // One byte less and one byte more are both refused, so the size has to match exactly and
        // isn't just a lower or upper bound.
        QTest::newRow("short") << int(Frlk_AbstractTsaScene::PictureBytes) - 1 << true << false;
        QTest::newRow("long") << int(Frlk_AbstractTsaScene::PictureBytes) + 1 << true << false;
        QTest::newRow("not a bitmap") << int(Frlk_AbstractTsaScene::PictureBytes) << false << false;
        QTest::newRow("empty") << 0 << false << false;
    }

    void scenePictureMustBeABitmapOfItsSize()
    {
        QFETCH(int, size);
        QFETCH(bool, bitmap);
        QFETCH(bool, accepted);
        Frlk_ByteArray bytes = scenePicture(1);
        // The bytes start as a valid picture. Resizing keeps the beginning, so the short and long
        // rows still have a bitmap header and fail on their length only.
        bytes.resize(size_t(size));
        // A bitmap file starts with the letters BM, so changing the first byte spoils the header
        // at the right size. An empty array has no first byte to change.
        if (!bitmap && size > 0)
            bytes.data()[0] = 'X';
        Frlk_StreamBuffer buffer(bytes);
        std::istream in(&buffer);
        Frlk_TsaShow show(512);
        Frlk_TsaScene scene(&show, nullptr);
        QCOMPARE(scene.setPicture(in), accepted);
        QCOMPARE(int(scene.getPicture().size()), accepted ? size : 0);
        // Null goes to the overload that takes a pointer and is refused like any other unusable
        // picture.
        QVERIFY(!scene.setPicture(nullptr));
    }

    void splitStepCutsLongSteps()
    {
        Frlk_TsaShow show(512);
        auto *zone = new Frlk_TsaZone(&show, false);
        show.addZone(zone);
        auto *scene = new Frlk_TsaScene(&show, zone);
        scene->setStepCount(3);
        auto *a = new Frlk_TsaStep(&show);
        a->setValue(0, 0);
        a->setWaitTick(10);
        // Slot 1 is left without a step. The fade of the step in slot 2 then starts from the
        // values of this one, two slots earlier.
        scene->setStep(0, a);
        auto *b = new Frlk_TsaStep(&show);
        b->setValue(0, 200);
        // 100 ticks are 4 s, so one tick is 40 ms.
        b->setFadeTick(100); // 4 s of fade
        b->setWaitTick(120);
        scene->setStep(2, b);
        show.addScene(scene);
        show.splitStep(50);
        // 0: a; 1: no step; 2-3: fade 50 + 50 (values 100, 200); 4-6: wait 50 + 50 + 20.
        QCOMPARE(int(scene->getStepsCount()), 6);
        QVERIFY(!scene->getStep(1));
        QCOMPARE(scene->getStep(2)->getFadeTick(), 50u);
        // Half of the fade has passed after 50 of 100 ticks: 0 + (200 - 0) * 50 / 100 = 100.
        // Without this value in between, the output would reach 200 in half the time.
        QCOMPARE(int(scene->getStep(2)->getValue(0)), 100);
        QCOMPARE(scene->getStep(3)->getFadeTick(), 50u);
        // The last piece of the fade also takes the first piece of the wait. The wait of 120 is
        // cut into 50, 50 and 20: the first part stays here and the other two become steps 4 and
        // 5, which gives 6 steps.
        QCOMPARE(scene->getStep(3)->getWaitTick(), 50u);
        QCOMPARE(int(scene->getStep(3)->getValue(0)), 200);
        QCOMPARE(scene->getStep(4)->getWaitTick(), 50u);
        QCOMPARE(scene->getStep(5)->getWaitTick(), 20u);
        uint32_t total = 0;
        for (size_t i = 0; i < scene->getStepsCount(); ++i)
            total += scene->getStep(i) ? scene->getStep(i)->getDuration() : 0;
        // Cutting must not change the running time: 10 for the first step, then 100 of fade and
        // 120 of wait. Slots without a step count as zero.
        QCOMPARE(total, 230u);
    }

    void compressDropsStepsOnTheFade()
    {
        Frlk_TsaShow show(512);
        auto *zone = new Frlk_TsaZone(&show, false);
        show.addZone(zone);
        Frlk_TsaScene scene(&show, zone);
        scene.setName(Frlk_WString(L"Ramp"));
        scene.setStepCount(5);
        // With 10 ticks between the values, 50 lies exactly on the line from 0 to 100. 100 lies
        // just off the line from 0 to 151, and 151 is a peak before the fall to 40. Each value
        // therefore shows a different degree of tolerance.
        const int values[] = {0, 50, 100, 151, 40};
        for (int i = 0; i < 5; ++i) {
            auto *s = new Frlk_TsaStep(&show);
            s->setFadeTick(i ? 10 : 0);
            s->setWaitTick(i == 0 || i == 4 ? 5 : 0);
            s->setValue(0, uint8_t(values[i]));
            scene.setStep(size_t(i), s);
        }
        Frlk_TsaSceneMomentConditionAction *cue = show.addNewSmca();
        scene.bindSmcaAtMoment(cue, 600);
        // compress returns a new scene that the caller owns; it isn't added to the show. The cue
        // bound at 600 and the name must be carried over to it.
        std::unique_ptr<Frlk_TsaScene> exact(scene.compress(Frlk_TsaCompressTarget(&show, 0, 0, 0, 0)));
        QVERIFY(exact);
        QVERIFY(exact->getBoundSmcas() == scene.getBoundSmcas());
        QCOMPARE(int(exact->getStepsCount()), 4); // 50 lies on the fade from 0 to 100
        // On a straight fade from 0 to 151 over 30 ticks the output is about 50.3 after 10 ticks
        // and 100.7 after 20. The dropped steps had 50 and 100, both less than 2 away, so steps 0,
        // 151 and 40 remain and the middle one fades for 10 + 10 + 10 = 30 ticks.
        std::unique_ptr<Frlk_TsaScene> loose(scene.compress(Frlk_TsaCompressTarget(&show, 2, 0, 2, 0)));
        QVERIFY(loose);
        QCOMPARE(int(loose->getStepsCount()), 3);
        QCOMPARE(loose->getStep(1)->getFadeTick(), 30u);
        QCOMPARE(int(loose->getStep(1)->getValue(0)), 151);
        QCOMPARE(loose->getName(), Frlk_WString(L"Ramp"));
        // Only the last argument differs from the call above. With 15 in place of 0 the target
        // can't be met and the result is null, not a partly compressed scene.
        std::unique_ptr<Frlk_TsaScene> capped(scene.compress(Frlk_TsaCompressTarget(&show, 2, 0, 2, 15)));
        QVERIFY(!capped);
    }

    void scenesInsertedAndReindexed()
    {
        Frlk_TsaShow show(512);
        auto *z0 = new Frlk_TsaZone(&show, false);
        auto *z1 = new Frlk_TsaZone(&show, false);
        show.addZone(z0);
        show.addZone(z1);
        // The capabilities object is a temporary and is gone after this statement, so the index
        // must not refer back to it. With 2 scenes per zone, the second scene of the second zone
        // is at 1 * 2 + 1 = 3.
        std::unique_ptr<Frlk_TsaSceneIndex> index(Frlk_TsaCapabilities(tsaShowTestSmallModel()).getSceneIndex());
        QCOMPARE(index->getPosition(1, 1), int64_t(3));
        auto *a = new Frlk_TsaScene(&show, z1);
        auto *b = new Frlk_TsaScene(&show, z0);
        auto *c = new Frlk_TsaScene(&show, z0);
        show.addScene(a);
        show.addScene(b);
        show.addScene(c);
        // The scenes were added as a, b, c, but a belongs to the second zone. Reindexing puts the
        // first zone's b and c at 0 and 1, in the order they were added, and a at 2.
        show.reIndexScenes(index.get());
        QCOMPARE(show.getScenes()[0], b);
        QCOMPARE(show.getSceneNumber(c), 1u);
        QCOMPARE(show.getSceneNumber(a), 2u);
        QVERIFY(z0->getAffectedScenes() == std::vector<Frlk_TsaScene *>({b, c}));
        auto *d = new Frlk_TsaScene(&show, z1);
        // Three scenes occupy 0 to 2, so position 3 appends at the end.
        QVERIFY(show.insertScene(3, d));
        QCOMPARE(show.getScenes()[3], d);
        auto *e = new Frlk_TsaScene(&show, z1);
        // Position 2 is taken; the insertion shifts the scenes from there on and replaces none.
        QVERIFY(show.insertScene(2, e)); // a (2) and d (3) move up
        QCOMPARE(show.getSceneNumber(a), 3u);
        QCOMPARE(show.getSceneNumber(d), 4u);
    }

    void capabilitiesByProductCodeThenTypeId_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("productCode");
        QTest::addColumn<int>("capacity"); // 0: none
        QTest::newRow("model 8, first id pair") << 18 << 6 << 1024;
        QTest::newRow("model 8, second id pair") << 20 << 6 << 1024;
        // Without a usable product code the type id 20 is enough to find the same model as in the
        // row above.
        QTest::newRow("model 8 without code") << 20 << -1 << 1024;
        QTest::newRow("model 9, first id pair") << 51 << 28 << 2048;
        QTest::newRow("model 9, second id pair") << 23 << 28 << 2048;
        // Code 51 also appears with type id 61 in the next row, where the capacity is 8192. The
        // code alone doesn't settle the model, so the type id has to decide.
        QTest::newRow("model 9 generic code") << 23 << 51 << 2048;
        QTest::newRow("by type id") << 61 << 51 << 8192;
        QTest::newRow("by product code") << 33 << 24 << 512;
        QTest::newRow("unknown") << 3 << 99 << 0;
    }

    void capabilitiesByProductCodeThenTypeId()
    {
        QFETCH(int, typeId);
        QFETCH(int, productCode);
        QFETCH(int, capacity);
        std::unique_ptr<Frlk_TsaCapabilities> spec(Frlk_GetTsaCapabilitiesForDevice(typeId, productCode));
        // An unknown device gives a null pointer, which is mapped to the 0 of the table before
        // anything is read from it.
        QCOMPARE(spec ? int(spec->getChannelCapacity()) : 0, capacity);
    }

    void capabilitiesListsWhatTheModelRuns()
    {
        std::unique_ptr<Frlk_TsaCapabilities> basic(Frlk_GetTsaCapabilitiesForDevice(33, 24));
        std::unique_ptr<Frlk_TsaCapabilities> full(Frlk_GetTsaCapabilitiesForDevice(59, 51));
        QVERIFY(basic && full);
        QVERIFY(!basic->hasVariables() && full->hasVariables());
        QVERIFY(basic->isActionTypeSupported(Frlk_TsaActionNextScene::Type));
        QVERIFY(!basic->isActionTypeSupported(Frlk_TsaActionSendUdp::Type));
        QVERIFY(full->isActionTypeSupported(Frlk_DaliAction::Type));
        QVERIFY(!basic->isConditionTypeSupported(Frlk_TsaConditionOnVariableChanged::Type));
        QVERIFY(full->isConditionTypeSupported(Frlk_TsaConditionOnVariableChanged::Type));
        // The list is compared as a whole: this model offers a single special start index, while
        // for the full model only the first entry is fixed.
        QVERIFY(basic->getSpecialStartSceneIndices() == std::vector<int>({0xFFFE}));
        QCOMPARE(full->getSpecialStartSceneIndices().front(), 0xFFFF);
        // The controller's own capabilities are its TSA interface's.
        auto sim = plugController(controllerConfig(7, 61, 51));
        QVERIFY(sim);
        auto *tsa = sim->libraryDevice()->getInterface<Frlk_TsaInterface>();
        QCOMPARE(tsa->getCapabilities()->getChannelCapacity(), 8192u);
        QCOMPARE(int(tsa->getZoneLimit()), 32);
    }

    void twoControllersWrittenAtOnce()
    {
        auto first = plugController(controllerConfig(201));
        auto second = plugController(controllerConfig(202));
        QVERIFY(first && second);
        Frlk_TsaInterface *tsa[2] = {first->libraryDevice()->getInterface<Frlk_TsaInterface>(),
                                     second->libraryDevice()->getInterface<Frlk_TsaInterface>()};
        TsaShowTestProgress progress[2];
        std::thread::id writers[2];
        std::atomic<int> ok{0};
        // Listeners are registered before either thread starts, so no message of the first round
        // is missed.
        for (int i = 0; i < 2; ++i)
            QVERIFY(tsa[i]->addCallBackOnProgress(&progress[i]));
        // Each thread writes its own element of writers and works on its own interface. The
        // success count is the one variable of the test that both change, so it is atomic.
        auto write = [&](int i) {
            writers[i] = std::this_thread::get_id();
            for (int round = 0; round < 5; ++round) {
                // Every round builds its own show, so the threads have only the library in common.
                // The name carries the thread's number; if writes got mixed up between the
                // controllers, it would show when reading back.
                Frlk_TsaShow show(4096);
                buildFullShow(show);
                show.setName(Frlk_WString(L"Show of " + std::to_wstring(i)));
                if (tsa[i]->writeShow(&show, Frlk_WString(L"Show1"), true))
                    ++ok;
            }
        };
        std::thread a(write, 0);
        std::thread b(write, 1);
        a.join();
        b.join();
        // Two threads with five rounds each. The workers count their successes and the check is
        // made here after both joins, because a failed QVERIFY inside the lambda would only leave
        // the lambda and not the test.
        QCOMPARE(ok.load(), 10);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!progress[i].threads.empty());
            // Progress must be reported on the thread that called writeShow, not on a thread of
            // the library or of the other writer. The lists are read without their lock, as both
            // writers have ended.
            for (const std::thread::id &t : progress[i].threads)
                QVERIFY(t == writers[i]);
            std::unique_ptr<Frlk_TsaShow> back = tsa[i]->readShow(Frlk_WString(L"Show1"));
            QVERIFY(back);
            QCOMPARE(back->getName(), Frlk_WString(L"Show of " + std::to_wstring(i)));
            // The interface was given a plain pointer, so the listener is taken out before the
            // array goes out of scope.
            tsa[i]->removeCallBackOnProgress(&progress[i]);
        }
    }

    void listenerRemovedInItsCallbackIsNotCalledAgain()
    {
        auto sim = plugController(controllerConfig(301));
        QVERIFY(sim);
        auto *tsa = sim->libraryDevice()->getInterface<Frlk_TsaInterface>();
        TsaShowTestProgress once;
        TsaShowTestProgress always;
        once.removeFrom = tsa;
        QVERIFY(tsa->addCallBackOnProgress(&once));
        // This listener is registered after the one that removes itself. Taking an entry out
        // during the notification must neither skip this one nor upset the loop that calls them.
        QVERIFY(tsa->addCallBackOnProgress(&always));
        Frlk_TsaShow show(4096);
        buildFullShow(show);
        QVERIFY(tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        // The message that triggered the removal is the only one; the rest of the same write must
        // already pass this listener by.
        QCOMPARE(int(once.messages.size()), 1);
        QVERIFY(always.messages.size() > 1);
        QCOMPARE(always.messages.back(), std::string("Show written"));
        // Returns true because this listener was still registered. The write that follows has no
        // listener left and must succeed all the same, and the first listener's count stays at 1.
        QVERIFY(tsa->removeCallBackOnProgress(&always));
        QVERIFY(tsa->writeShow(&show, Frlk_WString(L"Show1"), true));
        QCOMPARE(int(once.messages.size()), 1);
    }
};

QTEST_GUILESS_MAIN(TestFrlkTsaShow)
#include "tst_frlk_tsashow.moc"
