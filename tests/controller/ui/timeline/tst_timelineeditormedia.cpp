/*
 * Sends audio files and the media tile through a timeline editor's drop path and checks the block
 * that comes out, its undo step, its saved XML and the recorded warnings. Files go through
 * createDropBlock and dropBlockAt directly, while effect tiles reach the view as a QDropEvent, so
 * that the question for a file or the warning about beams runs as well. A TimeLineEditorStage made
 * in each test supplies the view, the timelines and a manager that records open requests and
 * warnings instead of showing them. The last test drops a loud file, waits for its waveform and
 * reads pixels from a picture of the view.
 */
#include "TestScreenshots.h"
#include "TimeLineEditorTestSupport.h"

#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "AudioFileObject.h"
#include "QtTimeLineBlockMedia.h"

#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

// Audio files and the media tile dropped on the editor, and the warning
// after a drop of a block without beams. The rack kinds are registered as
// the program does at start-up (a dropped media block goes as its copy);
// audio plays into no device. Drops go to the view's event handler, as
// Qt's drag manager would hand them over.
class TestTimeLineEditorMedia : public QObject
{
    Q_OBJECT

public:
    // Runs once, before the first test function, so the kinds and the silent-audio variable are in
    // place before a stage or an audio file exists.
    TestTimeLineEditorMedia()
    {
        CBlockRackKinds::registerAll();
        qputenv("TROVA_SILENT_AUDIO", "1");
    }

private slots:
    void audioFileDrops_data();
    void audioFileDrops();
    void mediaTileAsksForItsFile();
    void noBeamsWarning_data();
    void noBeamsWarning();
    void waveformUnderTheLane_data();
    void waveformUnderTheLane();
};

// A length of -1 makes the test write plain text instead of sound. Notes.txt does hold a proper
// second of WAV data, so that row is refused for its suffix alone, and Broken.wav for its content
// alone.
void TestTimeLineEditorMedia::audioFileDrops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<bool>("playable");
    QTest::newRow("wav, 3 s") << "Intro.wav" << 3000 << true;
    QTest::newRow("upper-case suffix") << "Drums.WAV" << 1500 << true;
    QTest::newRow("not audio inside") << "Broken.wav" << -1 << false;
    QTest::newRow("unknown suffix") << "Notes.txt" << 1000 << false;
}

// Builds the block from the file's URL, drops it, then undoes the drop. Refused files end early,
// after the check that the error names the file.
void TestTimeLineEditorMedia::audioFileDrops()
{
    QFETCH(QString, name);
    QFETCH(int, msecs);
    QFETCH(bool, playable);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (msecs > 0) {
        QVERIFY(testsupport::writeWav(path, msecs));
    } else {
        // The QFile closes at the end of this branch, so the text is on disk before
        // createDropBlock opens the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no sound");
    }
    TimeLineEditorStage s;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QString error;
    CTimeLineBlockArchi *block = s.view()->createDropBlock(&mime, &error);
    QCOMPARE(block != nullptr, playable);
    if (!block) {
        QVERIFY2(error.contains(name), qPrintable(error));
        return;
    }
    QCOMPARE(block->rackType(), 6);
    QCOMPARE(block->name(), QFileInfo(name).completeBaseName());
    // The length may be off by up to 40 ms: a file of 3000 ms passes with 2960 to 3040.
    QVERIFY(qAbs(block->duration().totalMsecs() - msecs) <= 40);
    const int steps = undoStack()->count();
    QVERIFY(s.view()->dropBlockAt(block, s.at(2, 4000, 10)));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.stage.line(2)->blocks().size(), 1);
    // Fetched from the timeline again, because what lies there is a copy and not the block given
    // to dropBlockAt.
    auto *placed = static_cast<CTimeLineBlockArchi *>(s.block(2, 0));
    QCOMPARE(placed->rackType(), 6);
    QVERIFY(qAbs(placed->duration().totalMsecs() - msecs) <= 40);
    // The name is searched with its suffix, so the block's own name, Intro, cannot satisfy the
    // check for Intro.wav.
    QVERIFY(s.stage.xml().join(QLatin1Char('\n')).contains(name));
    undoLast();
    QCOMPARE(s.stage.line(2)->blocks().size(), 0);
}

// Uses one tile three times: with the file question cancelled, with a playable file and with a
// broken one. The manager's openPath is the answer to the question; it is still unset in the first
// round, which counts as cancelled.
void TestTimeLineEditorMedia::mediaTileAsksForItsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Theme.wav"));
    QVERIFY(testsupport::writeWav(path, 2000));
    TimeLineEditorStage s;
    QMimeData mime;
    mime.setData(QStringLiteral("EffectID"), "-7");
    QVERIFY(s.view()->acceptsDrop(&mime));
    // Cancelled: nothing made, nothing said.
    QString error;
    // False with an empty error means the user backed out; a real failure would carry a text.
    QVERIFY(!s.view()->beforeDrop(&mime, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(s.manager->openRequests.size(), 1);
    QVERIFY(s.manager->openRequests.first().startsWith(QStringLiteral("Open Media|Audio files (")));
    QVERIFY(s.manager->openRequests.first().contains(QStringLiteral("*.wav")));
    // A file chosen: the drop puts its media block under the pointer.
    s.manager->openPath = path;
    const int steps = undoStack()->count();
    QDropEvent drop(QPointF(s.at(2, 4000, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // event() is protected in QWidget but public in QObject. Calling it through the base still
    // reaches the view's override, as it is virtual.
    static_cast<QObject *>(s.view())->event(&drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.stage.line(2)->blocks().size(), 1);
    QCOMPARE(static_cast<CTimeLineBlockArchi *>(s.block(2, 0))->rackType(), 6);
    QCOMPARE(s.block(2, 0)->name(), QStringLiteral("Theme"));
    QVERIFY(s.manager->warnings.isEmpty());
    // Its one automation is the volume, as the saved block says.
    auto *media = static_cast<CTimeLineBlockArchi *>(s.block(2, 0));
    QVERIFY(media->automationOfKind(3));
    QVERIFY(!media->automationOfKind(1));
    const QString saved = s.stage.xml().join(QLatin1Char('\n'));
    const int at = saved.indexOf(QStringLiteral("KVLTLNAME=\"Theme\""));
    QVERIFY(at > 0);
    // Cut from the name to the block's closing tag, so the sub-line checks below cannot be met by
    // another block in the saved text.
    const QString block = saved.mid(at, saved.indexOf(QStringLiteral("</KVLTLBLOCK>"), at) - at);
    QVERIFY2(block.contains(QStringLiteral("<KVLTLSUBLINES KVLTLNB=\"1\">")), qPrintable(block));
    QVERIFY2(block.contains(QStringLiteral("<KVLTLSUBLINE KVLTLTYPE=\"3\">")), qPrintable(block));
    // A file that cannot be played: refused with its reason.
    const QString broken = dir.filePath(QStringLiteral("Broken.mp3"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no sound here");
    // Closed by hand because the QFile lives until the end of the function; without this the text
    // could still sit in its buffer when the drop reads the file.
    file.close();
    s.manager->openPath = broken;
    QDropEvent again(QPointF(s.at(2, 8000, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(s.view())->event(&again);
    // Still one step more than at the start: the refused drop left nothing to undo.
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.manager->warnings.size(), 1);
    QVERIFY(s.manager->warnings.first().contains(QStringLiteral("Broken.mp3")));
}

// Switching the warning off silences the text only; the block still gets no targets. The mapping
// row has six beams selected and still warns, since a mapping effect takes no beams from the
// selection.
void TestTimeLineEditorMedia::noBeamsWarning_data()
{
    QTest::addColumn<QByteArray>("effect");
    QTest::addColumn<int>("selectedBeams");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("targets");
    const QString beams = QStringLiteral("Warning|You're adding a block without selected beams\n\n"
                                         "You will need to give this block at least one beam to target.");
    const QString mapping = QStringLiteral("Warning|You're adding a block without selected mapping\n\n"
                                           "You will need to give this block a target");
    QTest::newRow("basic, no beams selected") << QByteArray("0") << 0 << false << beams << 0;
    QTest::newRow("basic, warning switched off") << QByteArray("0") << 0 << true << QString() << 0;
    QTest::newRow("basic, beams of two fixtures") << QByteArray("0") << 6 << false << QString() << 6;
    QTest::newRow("beam effect, no beams") << QByteArray("130") << 0 << false << beams << 0;
    QTest::newRow("beam effect, beams") << QByteArray("130") << 6 << false << QString() << 6;
    QTest::newRow("mapping effect, no mapping") << QByteArray("36") << 6 << false << mapping << 0;
}

// Selects the first beams of two fixtures, drops an effect tile and compares the warnings and the
// beams the new block targets.
void TestTimeLineEditorMedia::noBeamsWarning()
{
    QFETCH(QByteArray, effect);
    QFETCH(int, selectedBeams);
    QFETCH(bool, skip);
    QFETCH(QString, warning);
    QFETCH(int, targets);
    QSettings().setValue(QStringLiteral("Timeline/skipNoFixtureWarning"), skip);
    TimeLineEditorStage s;
    // Fixture 1's beams come first. With six selected, the first four fall into group 1 and the
    // other two into group 2, which the loop at the end relies on.
    QList<CFixtureBeam *> beams = s.stage.stage.fixture(1)->getBeams();
    beams += s.stage.stage.fixture(20)->getBeams();
    CFixtureBeamSelections &selected = s.stage.stage.show->getSelectedBeams();
    selected.clear();
    for (int i = 0; i < selectedBeams; ++i)
        selected.addBeam(beams.at(i));
    QMimeData mime;
    mime.setData(QStringLiteral("EffectID"), effect);
    QDropEvent drop(QPointF(s.at(2, 4000, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(s.view())->event(&drop);
    // The selection and the setting are cleared before the checks, because a failing check returns
    // at once and would leave both behind for the next row.
    selected.clear();
    QSettings().remove(QStringLiteral("Timeline/skipNoFixtureWarning"));
    QVERIFY(drop.isAccepted());
    QCOMPARE(s.manager->warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    // The block lights the selected beams, one group per fixture (a mapping
    // effect its mapping item's).
    auto *block = static_cast<CTimeLineBlockArchi *>(s.block(2, 0));
    QCOMPARE(block->rack()->isMapping(), effect == "36");
    const CFixtureBeamSelections &selection = block->rack()->selection();
    QCOMPARE(selection.count(), targets);
    for (int i = 0; i < selection.count(); ++i)
        QCOMPARE(int(selection.at(i).second), i < 4 ? 1 : 2);
}

// Each looked time lies inside both the window and the file. In the row scrolled to the end, the
// window runs to 301000 ms and the file ends at 300000, so 296000 still meets sound.
void TestTimeLineEditorMedia::waveformUnderTheLane_data()
{
    QTest::addColumn<int>("fileMsecs");
    QTest::addColumn<int>("from"); // the window the view shows, in ms
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("looked"); // where the lane is looked at, in ms
    // The editor's own window (11 s over 1000 px) puts a five-minute song
    // 27,000 px wide; zoomed in, millions of pixels.
    QTest::newRow("4 s, the editor's window") << 4000 << 0 << 11000 << 1500;
    QTest::newRow("5 min, all in sight") << 300000 << 0 << 310000 << 150000;
    QTest::newRow("5 min, the editor's window") << 300000 << 0 << 11000 << 6000;
    QTest::newRow("5 min, scrolled to its end") << 300000 << 290000 << 301000 << 296000;
    QTest::newRow("5 min, zoomed in at 2 min") << 300000 << 120000 << 120400 << 120200;
}

void TestTimeLineEditorMedia::waveformUnderTheLane()
{
    QFETCH(int, fileMsecs);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, looked);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Loud.wav"));
    // Loud throughout: the lines fill 90 % of the band under the lane.
    QVERIFY(testsupport::writeWav(path, fileMsecs, 29500, false));
    TimeLineEditorStage s;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // Dropped at time 0, so a time in the file is the same time on the timeline and looked serves
    // for both.
    QVERIFY(s.view()->dropBlockAt(s.view()->createDropBlock(&mime), s.at(2, 0, 10)));
    auto *media = dynamic_cast<QtTimeLineBlockMedia *>(s.blockWidget(2, 0));
    QVERIFY(media);
    QVERIFY(media->audio());
    // Loading finishes later, so this keeps the event loop running until the flag is set or the
    // macro's time runs out.
    QTRY_VERIFY(media->audio()->isWaveformLoaded());
    // A folded row shows no band under its lane, and the view has to be updated before the row's
    // sub-lines can be measured.
    s.stage.line(2)->setFolded(false);
    s.widget->updateView(true);
    s.manager->setVisibleRange(KVLTime(0, 0, from), KVLTime(0, 0, to));
    s.widget->updateView(true);
    // Makes sure the window was taken as given; a shifted one would put the looked time elsewhere
    // in the picture.
    QCOMPARE(s.manager->visibleStart().totalMsecs(), qint64(from));
    QtTimeLine *row = s.row(2);
    QVERIFY(!row->isFolded());
    QVERIFY(row->subLineCount() > 0);
    const QImage picture = s.view()->grab().toImage();
    testsupport::TestScreenshots::keep(
        picture, QStringLiteral("waveform-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    // The band under the lane, inside the block: halfway down, the waveform
    // lines differ from the band's top, which they do not reach.
    const QRectF r = row->rect();
    const double band = row->subLineCount() * row->subLineHeight();
    const int top = int(r.top() + row->laneHeight() + 1);
    const int middle = int(r.top() + row->laneHeight() + band / 2);
    const QPoint inside = s.at(2, looked, 0);
    // The 40 columns read below must lie between the header and the right edge, or they would
    // compare header pixels or fall outside the picture.
    QVERIFY(inside.x() - 20 > s.manager->metric(1) && inside.x() + 20 < s.view()->width());
    int drawn = 0;
    // Each column is compared with its own pixel at the band's top, so no colour has to be known
    // here. At least 31 of the 40 must differ.
    for (int x = inside.x() - 20; x < inside.x() + 20; ++x)
        drawn += picture.pixel(x, middle) != picture.pixel(x, top) ? 1 : 0;
    QVERIFY2(drawn > 30, qPrintable(QString::number(drawn)));
}

QTEST_MAIN(TestTimeLineEditorMedia)
#include "tst_timelineeditormedia.moc"
