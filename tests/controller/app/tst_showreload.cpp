// A show saved and opened again plays as before: the DMX and LED-pixel bytes
// of 200 engine ticks are the same before the save and after the reload, for
// the demo and for small shows of every block kind, inverted and swapped
// axes, 8- and 16-bit heads and LED-pixel buses; saving the reopened show
// again writes the same file.

#include "ShowReloadTestSupport.h"
#include "ShowReloadChild.h"

#include "AddDaliBlockToDaliSceneCommand.h"
#include "CBlockRackWithDALI.h"
#include "CBlockRackWithDmxIn.h"
#include "CDaliAction.h"
#include "CStepRecorded.h"
#include "sDaliTarget.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace showreloadtest;

namespace {

// What a small show plays.
enum ShowReloadContent {
    FeatureBlock,
    PixelEffectBlock,
    PositionEffectBlock,
    PaintBlock,
    LinkedEffectBlocks,
    RelayBlock,
    DmxInputBlock,
    MappingEffectBlock,
    RecordedDmxBlock,
    EveryKind,
    // Every kind above on one timeline scene of six lines.
    RealisticShow,
};

// Recorded frames of universe 1: two steps, the second fading in.
void showReloadDmxInput(SmallShow &show, int timeLine, int start = 0, int length = SmallShow::Length)
{
    // Kind 10 must yield a block whose rack is a CBlockRackWithDmxIn; the cast and the check below
    // stop the helper if it does not. A failing QVERIFY returns from this helper only, so the test
    // that called it has to ask QTest::currentTestFailed() before it goes on.
    CTimeLineBlockArchi *block = show.newBlock(timeLine, 10, start, length);
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
    QVERIFY(rack);
    QList<CStepRecorded *> steps;
    for (int i = 0; i < 2; ++i) {
        auto *step = new CStepRecorded(QList<int>{0});
        // The mask keeps each value within a byte. Channel 7 gets 7 * 37 = 259, stored as 3, in
        // the first step and 259 + 101 = 360, stored as 104, in the second. A channel's two values
        // always differ, so the fade between the steps has something to move on all 64 channels.
        for (int channel = 1; channel <= 64; ++channel)
            step->setChannelValue(1, channel, quint8((channel * 37 + i * 101) & 0xFF));
        // The first step gets a fade time of 0 and the second one of 20; both wait for 40.
        step->setFadeTime(KVLTime(i * 20));
        step->setWaitTime(KVLTime(40));
        steps << step;
    }
    // The rack is filled before the block is placed on its timeline. The steps are handed over
    // here and not deleted by this helper.
    rack->setSteps(steps);
    show.place(block);
}

// Builds a feature block that drives both head profiles: one generic key point for the whole
// block, then two moving channels for each profile. The start and length defaults fill the whole
// show; callers that put several blocks on one timeline pass their own.
void showReloadFeature(SmallShow &show, int timeLine, int start = 0, int length = SmallShow::Length)
{
    CTimeLineBlockArchi *block = show.newBlock(timeLine, 1, start, length);
    auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
    QVERIFY(rack);
    rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.8f, 0.0f, 0));
    for (CFXLFixture *profile : {Profiles::get().head16.get(), Profiles::get().head8.get()}) {
        // A rack may already hold a group for this profile, and that one is reused; a new group is
        // made and inserted only when the lookup gives null.
        CFeatureGroup *group = rack->featureGroupForMode(profile);
        if (!group) {
            group = new CFeatureGroup(profile, rack);
            rack->insertFeatureGroup(group, -1);
        }
        // The 16-bit head uses channels 0 and 2, the 8-bit head 0 and 1. The same number picks the
        // channel in the profile and the line in the feature group, so the two have to stay in
        // step.
        for (int channel : {0, profile == Profiles::get().head16.get() ? 2 : 1}) {
            CFXLPreset *preset = profile->getChannel(channel)->getPreset(0);
            CTimeLineAutomationArchi *line = group->line(channel);
            QVERIFY(line);
            // Two key points with different values, 0.25 at 0 and 0.7 at 4000, make the channel
            // change while the show plays. A constant value could hide an error in the times after
            // a reload.
            line->insertKeyPoint(CTimeLineKeyPoint(preset, 0.25f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(preset, 0.7f, 4000.0f, 0));
        }
    }
    show.place(block);
}

void showReloadPaint(SmallShow &show, int timeLine, int start = 0, int length = SmallShow::Length)
{
    CTimeLineBlockArchi *block = show.newBlock(timeLine, 7, start, length);
    auto *steps = dynamic_cast<CBlockRackWithSteps *>(block->rack());
    QVERIFY(steps);
    // The step painted below is the one the new block already comes with. The count is checked
    // first because first() must not be called on an empty list.
    QVERIFY(steps->stepCount() > 0);
    CStep *step = steps->steps().first();
    for (CFixture *fixture : *show.project->getFixtures()) {
        CDmxFixtureData *data = CDmxFixtureData::getMapEntry(step->getFixtureDatas(), fixture);
        // The two coordinates differ on purpose of the comparison: with equal ones, an exchange of
        // the axes would leave the bytes unchanged.
        data->setBeamPosition(QPointF(0.6, 0.25), -1);
        data->setColor(QKvlColor(0.3f, 0.8f, 0.1f, 1.0f), -1);
        data->setIntensity(0.9f, -1);
    }
    show.place(block);
}

// Puts the blocks for one content value on the timelines of a show that is already built, and
// relies on that show having enough of them: four for EveryKind, six for RealisticShow, at most
// two for the others. Failures in here or in the nested helpers only end the function they occur
// in, so callers check QTest::currentTestFailed() afterwards.
void showReloadFill(SmallShow &show, int content)
{
    switch (content) {
    case FeatureBlock:
        showReloadFeature(show, 0);
        break;
    case PixelEffectBlock:
        show.addEffect(0, TrovaPro2DemoProject::ColourEffectKind, 3000);
        showReloadFeature(show, 1);
        break;
    case PositionEffectBlock:
        show.addEffect(0, TrovaPro2DemoProject::PositionEffectKind, 2000);
        break;
    case PaintBlock:
        showReloadPaint(show, 0);
        break;
    case LinkedEffectBlocks: {
        // The first fades into the second over its last two seconds.
        CTimeLineBlockArchi *first = show.addEffect(0, TrovaPro2DemoProject::ColourEffectKind, 3000, 0, 150);
        show.addEffect(0, TrovaPro2DemoProject::PositionEffectKind, 2000, 150, 100);
        // The first block covers 0 to 150, so a fade of 50 runs from 100 to 150, exactly where the
        // second block begins. Fade and link are set once that second block is in place.
        first->setFadeOut(KVLTime(50));
        first->setLink(true);
        showReloadFeature(show, 1);
        break;
    }
    case RelayBlock:
        show.place(show.newBlock(0, 8));
        showReloadFeature(show, 1);
        break;
    case DmxInputBlock:
        showReloadDmxInput(show, 0);
        break;
    case RecordedDmxBlock: {
        // The directory is static so that the recording outlives this call. A local QTemporaryDir
        // would delete the file on leaving the case, before the show is saved and opened again.
        static QTemporaryDir recordings;
        const QString path = writeRecording(recordings.path());
        QVERIFY(!path.isEmpty());
        CTimeLineBlockArchi *block = show.addRecording(0, path);
        // The rack type is tested before the static_cast in the next check, which has no run-time
        // test of its own. The count of 100 then shows that the whole recording was read and not
        // just a part of it.
        QVERIFY(block->rack() && block->rack()->rackType() == 11);
        QVERIFY(static_cast<CBlockRackWithDmxIn *>(block->rack())->stepCount() == 100);
        break;
    }
    case MappingEffectBlock:
        QVERIFY(show.addMappingEffect(0, 36, 3000));
        showReloadFeature(show, 1);
        break;
    case RealisticShow: {
        // The nested call fills timelines 0 to 3; the recording and the mapping effect, which
        // EveryKind does not hold, go on 4 and 5.
        showReloadFill(show, EveryKind);
        static QTemporaryDir takes;
        const QString path = writeRecording(takes.path());
        QVERIFY(!path.isEmpty());
        QVERIFY(show.addRecording(4, path));
        QVERIFY(show.addMappingEffect(5, 36, 3000));
        break;
    }
    case EveryKind:
        show.addEffect(0, TrovaPro2DemoProject::ColourEffectKind, 3000, 0, 120);
        showReloadFeature(show, 0, 120, 130);
        show.addEffect(1, TrovaPro2DemoProject::PositionEffectKind, 2000, 0, 100);
        showReloadPaint(show, 1, 100, 150);
        show.place(show.newBlock(2, 8, 0, 125));
        show.place(show.newBlock(2, 9, 125, 125));
        showReloadDmxInput(show, 3);
        break;
    // The content arrives as a plain int, so a value outside the enum is possible; it leaves the
    // show without blocks.
    default:
        break;
    }
}

// A DALI sequence of the show's zone, made as the scene list's plus button
// makes it, with DALI blocks put in as its editor puts them.
void showReloadDaliSequence(SmallShow &show, int blocks)
{
    // Scene kind 2 is the DALI sequence; the step sequence below asks for kind 3.
    CSceneArchi *dali = builder()->createSceneArchi(show.project, show.zone, 2, true);
    QVERIFY(dali);
    dali->setName(QStringLiteral("Dali"));
    show.project->addSceneToArea(show.zone, dali, -1);
    // With a count of 0 the loop does not run and the sequence stays as the builder made it, which
    // is the empty case of the test table.
    for (int i = 0; i < blocks; ++i) {
        auto *block = new CTimeLineBlockArchi(dali->timeLine(0), 9);
        block->setName(QStringLiteral("Step %1").arg(i + 1));
        auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
        QVERIFY(rack);
        rack->setTargets({sDaliTarget(4, 0, 0)});
        // setAction gives back a pointer that the caller has to delete, so the result is not
        // dropped; deleting null does nothing. The actions alternate: three blocks get 0, 3 and 0.
        delete rack->setAction(rack->createAction(i % 2 == 0 ? 0 : 3));
        // The command is run by hand, without an undo stack, and is destroyed at the end of each
        // pass while its block has to stay in the scene. That is why isAdded() is checked before
        // the command goes.
        AddDaliBlockToDaliSceneCommand add(dali, block, -1);
        add.redo();
        QVERIFY(add.isAdded());
    }
}

// A DMX sequence of the show's zone, made as the scene list's plus button
// makes it (one recorder block), holding the given number of recorded steps
// as a recording leaves them.
void showReloadStepSequence(SmallShow &show, int steps)
{
    CSceneArchi *sequence = builder()->createSceneArchi(show.project, show.zone, 3, true);
    QVERIFY(sequence);
    sequence->setName(QStringLiteral("Steps"));
    show.project->addSceneToArea(show.zone, sequence, -1);
    // The new sequence already owns the rack to fill, so no block is created here.
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(sequence->recordedDmxRack());
    QVERIFY(rack);
    QList<CStepRecorded *> recorded;
    for (int i = 0; i < steps; ++i) {
        auto *step = new CStepRecorded(QList<int>{0});
        // Every step sets a different channel to a different value: step 0 sets channel 1 to 40,
        // step 1 sets channel 2 to 41. A lost, doubled or reordered step therefore changes the
        // saved file.
        step->setChannelValue(1, 1 + i, quint8(40 + i));
        step->setWaitTime(KVLTime(25));
        recorded << step;
    }
    // For a count of 0 this hands over an empty list, so the sequence keeps its rack but has no
    // recorded steps.
    rack->setSteps(recorded);
}

// The timelines of every scene, by name and block count, for a message.
QString timeLinesOf(const QByteArray &file)
{
    // A scene starts a new entry and each timeline after it is appended to the last entry, so a
    // scene Steps with timelines A and B reads "Steps: A B". Timelines met before any scene are
    // skipped, as there is no entry to extend. On malformed XML atEnd() turns true as well, so the
    // loop ends with what was read so far.
    QStringList lines;
    QXmlStreamReader reader(file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("KVLTLSCENE"))
            lines << reader.attributes().value(QLatin1String("KVLTLNAME")).toString() + QLatin1Char(':');
        else if (reader.isStartElement() && reader.name() == QLatin1String("KVLTLTIMELINE") && !lines.isEmpty())
            lines.last() += QLatin1Char(' ') + reader.attributes().value(QLatin1String("KVLTLNAME")).toString();
    }
    return lines.join(QLatin1String("; "));
}

} // namespace

// Compares engine output and saved files across a reload, first within this process and then
// against a child process. All rows write into one temporary directory that lives as long as the
// test object, so file names have to differ from row to row; they are built from the row tags.
class TestShowReload : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Saves the running project, plays 200 ticks, opens the file into a
    // fresh project, plays 200 ticks there and saves it again.
    void playSaveReload(EngineRun &run, const QString &name)
    {
        const QString first = dir.filePath(name + QStringLiteral(".arc2"));
        const QString second = dir.filePath(name + QStringLiteral("-again.arc2"));
        // The save comes before the first tick, so the file holds the show as it was built and not
        // a state reached by playing.
        QVERIFY(run.project->saveProjectFile(first));
        const QByteArray before = engineBytes(run.project, Ticks);
        // At least one byte must be non-zero. Two dark runs would be equal too and would prove
        // nothing.
        QVERIFY(before.count('\0') < before.size());
        run.close();

        QVERIFY(run.open(first));
        // Effects are waited for before the blocks start; otherwise the first ticks could depend
        // on how quickly the effects become ready.
        QVERIFY(waitForEffects(run.project));
        run.startAll();
        const QByteArray after = engineBytes(run.project, Ticks);
        // Equal sizes are required first, because the search below uses the indexes of one array
        // on the other.
        QCOMPARE(after.size(), before.size());
        if (after != before) {
            // Every tick adds the same number of bytes, so the division gives the bytes per tick.
            // If that were 512, index 1030 would be reported as tick 2, byte 6. QFAIL returns, so
            // only the first difference is named.
            const int universeBytes = int(before.size() / Ticks);
            for (int i = 0; i < before.size(); ++i) {
                if (before.at(i) != after.at(i)) {
                    QFAIL(qPrintable(QStringLiteral("tick %1, byte %2: %3 before the save, %4 after the reload")
                                         .arg(i / universeBytes)
                                         .arg(i % universeBytes)
                                         .arg(quint8(before.at(i)))
                                         .arg(quint8(after.at(i)))));
                }
            }
        }
        QVERIFY(run.project->saveProjectFile(second));
        // The first file was written before its ticks and the second after them, so this also
        // requires that playing leaves nothing behind in the saved data.
        QCOMPARE(fileBytes(second), fileBytes(first));
    }

private slots:
    // Runs once before all tests; if the directory cannot be made, QtTest skips the rest. The
    // builder is called here for its set-up alone, ahead of the first show.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        builder();
    }

    // Runs after every row, failed ones included, where a QVERIFY may have returned before
    // run.close(). The engine's window and project pointers are static and would otherwise still
    // point at objects of the finished row.
    void cleanup()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
    }

    void theDemoPlaysTheSameAfterASaveAndReload()
    {
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        QVERIFY(demo);
        run.attach(demo);
        playSaveReload(run, QStringLiteral("demo"));
        run.close();
    }

    // A scene whose file holds something its readers do not take (a
    // parameter of another kind, a count that does not match) is kept with
    // what was read, and the scenes after it are read as well.
    void oddContentKeepsEveryScene_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("parameter of another kind")
            << QStringLiteral("<PARAM TYPE=\"6\" ID=\"3\" VAL=\"0\"/>")
            << QStringLiteral("<PARAM TYPE=\"9\" ID=\"3\" VAL=\"abc\"/>");
        QTest::newRow("block count off by one")
            << QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"1\">") << QStringLiteral("<KVLTLBLOCKS KVLTLNB=\"2\">");
    }

    void oddContentKeepsEveryScene()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        EngineRun run;
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        QVERIFY(demo);
        run.attach(demo);
        QStringList names;
        // The names are copied while the demo is open, since its scenes are not to be used after
        // run.close().
        for (CScene *scene : demo->getScenesOfArea(nullptr))
            names << scene->getName();
        QVERIFY(!names.isEmpty());
        const QString good = dir.filePath(QStringLiteral("odd-good.arc2"));
        QVERIFY(demo->saveProjectFile(good));
        run.close();
        QString text = QString::fromUtf8(fileBytes(good));
        // Without this check a change in the file format would turn the replacement into nothing,
        // and the test would pass on an undamaged file.
        QVERIFY(text.contains(from));
        // Only the first occurrence is changed, so one scene is damaged and the ones after it show
        // whether reading goes on.
        text.replace(text.indexOf(from), from.size(), to);
        const QString odd = dir.filePath(QStringLiteral("odd.arc2"));
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();

        run.open(odd);
        QStringList back;
        for (CScene *scene : run.project->getScenesOfArea(nullptr))
            back << scene->getName();
        // The lists are compared in order, so a scene that is missing, doubled or moved fails the
        // test.
        QCOMPARE(back, names);
        QVERIFY(waitForEffects(run.project));
        run.startAll();
        const QByteArray bytes = engineBytes(run.project, Ticks);
        // The output is not compared with that of the good file, because the damaged part may be
        // missing from it; the show only has to play something.
        QVERIFY(bytes.count('\0') < bytes.size());
        run.close();
    }

    void smallShowsPlayTheSameAfterASaveAndReload_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("axes");
        QTest::addColumn<bool>("pixels");
        // The enum values are cast to int to match the column types, and the axes are flags that
        // can be combined, as in Swap | InvertTilt. The row tags also become file names.
        QTest::newRow("feature block") << int(FeatureBlock) << int(Plain) << false;
        QTest::newRow("feature block, pan inverted") << int(FeatureBlock) << int(InvertPan) << false;
        QTest::newRow("feature block, swapped, tilt inverted") << int(FeatureBlock) << int(Swap | InvertTilt) << false;
        QTest::newRow("pixel effect on LED pixels") << int(PixelEffectBlock) << int(Plain) << true;
        QTest::newRow("position effect") << int(PositionEffectBlock) << int(Plain) << false;
        QTest::newRow("position effect, tilt inverted") << int(PositionEffectBlock) << int(InvertTilt) << false;
        QTest::newRow("position effect, swapped, pan inverted")
            << int(PositionEffectBlock) << int(Swap | InvertPan) << false;
        QTest::newRow("paint block") << int(PaintBlock) << int(Plain) << true;
        QTest::newRow("paint block, tilt inverted") << int(PaintBlock) << int(InvertTilt) << false;
        QTest::newRow("paint block, pan inverted, swapped") << int(PaintBlock) << int(InvertPan | Swap) << false;
        QTest::newRow("linked effect blocks") << int(LinkedEffectBlocks) << int(Plain) << true;
        QTest::newRow("relay block") << int(RelayBlock) << int(Plain) << false;
        QTest::newRow("DMX input block, tilt inverted") << int(DmxInputBlock) << int(InvertTilt) << false;
        QTest::newRow("mapping effect") << int(MappingEffectBlock) << int(Plain) << true;
        QTest::newRow("recorded DMX block, pan inverted") << int(RecordedDmxBlock) << int(InvertPan) << false;
        QTest::newRow("every kind, both axes inverted") << int(EveryKind) << int(InvertPan | InvertTilt) << true;
    }

    void smallShowsPlayTheSameAfterASaveAndReload()
    {
        QFETCH(int, content);
        QFETCH(int, axes);
        QFETCH(bool, pixels);
        SmallShow show;
        show.build(axes, pixels, content == EveryKind ? 4 : 2);
        showReloadFill(show, content);
        // A failed check inside the fill helpers does not end this function, so it has to stop
        // here itself instead of playing a half-built show.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForEffects(show.project));
        EngineRun run;
        run.attach(show.project);
        run.startAll();
        // The tag "relay block" becomes relay_block, which gives relay_block.arc2 and
        // relay_block-again.arc2.
        playSaveReload(run, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        run.close();
    }

    // A show saved here, opened by the program's own loader in a second
    // process and saved there again gives back the same file: no scene
    // gains or loses a timeline on the way.
    void aShowSavedAgainInAnotherProcessIsTheSameFile_data()
    {
        QTest::addColumn<int>("sequenceKind"); // 0: none beside the timeline scene
        QTest::addColumn<int>("count");        // DALI blocks or recorded steps
        QTest::newRow("timeline scene") << 0 << 0;
        QTest::newRow("empty DALI sequence") << 2 << 0;
        QTest::newRow("DALI sequence of one block") << 2 << 1;
        QTest::newRow("DALI sequence of three blocks") << 2 << 3;
        QTest::newRow("new DMX sequence") << 3 << 0;
        QTest::newRow("DMX sequence of two recorded steps") << 3 << 2;
    }

    void aShowSavedAgainInAnotherProcessIsTheSameFile()
    {
        QFETCH(int, sequenceKind);
        QFETCH(int, count);
        SmallShow show;
        show.build(Plain, false, 1);
        showReloadFill(show, FeatureBlock);
        // Kind 0 adds no sequence and leaves only the timeline scene; 2 and 3 are the same scene
        // kinds the two helpers pass to the builder.
        if (sequenceKind == 2)
            showReloadDaliSequence(show, count);
        else if (sequenceKind == 3)
            showReloadStepSequence(show, count);
        if (QTest::currentTestFailed())
            return;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString first = dir.filePath(tag + QStringLiteral("-here.arc2"));
        const QString second = dir.filePath(tag + QStringLiteral("-there.arc2"));
        EngineRun run;
        run.attach(show.project);
        QVERIFY(run.project->saveProjectFile(first));
        run.close();

        // The helper returns an empty string on success and otherwise the text to show as the
        // failure message.
        const QString said = savedAgainInAnotherProcess(first, second);
        QVERIFY2(said.isEmpty(), qPrintable(said));
        const QByteArray here = fileBytes(first);
        const QByteArray there = fileBytes(second);
        // The timelines are compared first, so that a gained or lost one is reported with its
        // scene. The comparison of all bytes after it catches every other difference.
        QCOMPARE(timeLinesOf(there), timeLinesOf(here));
        QVERIFY(here == there);
    }

    // A realistic show (one timeline scene holding every block kind, an
    // inverted 16-bit head, LED pixels) saved here and opened by the
    // program's own set-up and loader in a second process: the 200 ticks of
    // bytes there are the ones played here.
    void aRealisticShowPlaysTheSameInAnotherProcess()
    {
        SmallShow show;
        show.build(InvertPan | InvertTilt, true, 6);
        showReloadFill(show, RealisticShow);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForEffects(show.project));
        // Collects the distinct rack types in use, to make sure the show really is varied before
        // it is played. They are sorted as text, so 10 comes before 7; that only affects the
        // message.
        const QStringList kinds = [&] {
            QStringList k;
            for (CTimeLineBlockArchi *block : blocksOf(show.project))
                k << QString::number(block->rackType());
            k.removeDuplicates();
            k.sort();
            return k;
        }();
        QVERIFY2(kinds.size() >= 8, qPrintable(kinds.join(QLatin1Char(','))));
        EngineRun run;
        run.attach(show.project);
        run.startAll();
        const QString file = dir.filePath(QStringLiteral("realistic.arc2"));
        QVERIFY(run.project->saveProjectFile(file));
        const QByteArray here = engineBytes(run.project, Ticks);
        QVERIFY(here.count('\0') < here.size());
        run.close();

        const QString out = dir.filePath(QStringLiteral("realistic.bytes"));
        QProcess child;
        // Error output is merged into standard output, so a single readAll() gets everything the
        // child said for the failure messages.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child program is expected in the same directory as this test. It gets the show file,
        // the number of ticks and the path it writes its bytes to.
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/showreload_child"),
                    {file, QString::number(Ticks), out});
        QVERIFY(child.waitForStarted(30000));
        QVERIFY(child.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(child.readAll());
        // An exit code means something only after a normal exit, so both are checked before the
        // bytes are read.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
        const QString difference = engineBytesDifference(fileBytes(out), here, Ticks);
        QVERIFY2(difference.isEmpty(), qPrintable(difference + QLatin1Char('\n') + said));
    }

private:
    // Shared by all runs, the division into ticks and the child's arguments, so the byte arrays
    // stay comparable when it changes.
    static constexpr int Ticks = 200;
};

// Supplies main(). The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be
// included after it.
QTEST_MAIN(TestShowReload)
#include "tst_showreload.moc"
