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
    void waveformUnderTheLane();
};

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

void TestTimeLineEditorMedia::audioFileDrops()
{
    QFETCH(QString, name);
    QFETCH(int, msecs);
    QFETCH(bool, playable);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (msecs > 0) {
        QVERIFY(timeLineEditorWriteWav(path, msecs));
    } else {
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
    QVERIFY(qAbs(block->duration().totalMsecs() - msecs) <= 40);
    const int steps = undoStack()->count();
    QVERIFY(s.view()->dropBlockAt(block, s.at(2, 4000, 10)));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.stage.line(2)->blocks().size(), 1);
    auto *placed = static_cast<CTimeLineBlockArchi *>(s.block(2, 0));
    QCOMPARE(placed->rackType(), 6);
    QVERIFY(qAbs(placed->duration().totalMsecs() - msecs) <= 40);
    QVERIFY(s.stage.xml().join(QLatin1Char('\n')).contains(name));
    undoLast();
    QCOMPARE(s.stage.line(2)->blocks().size(), 0);
}

void TestTimeLineEditorMedia::mediaTileAsksForItsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Theme.wav"));
    QVERIFY(timeLineEditorWriteWav(path, 2000));
    TimeLineEditorStage s;
    QMimeData mime;
    mime.setData(QStringLiteral("EffectID"), "-7");
    QVERIFY(s.view()->acceptsDrop(&mime));
    // Cancelled: nothing made, nothing said.
    QString error;
    QVERIFY(!s.view()->beforeDrop(&mime, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(s.manager->openRequests.size(), 1);
    QVERIFY(s.manager->openRequests.first().startsWith(QStringLiteral("Open Media|Audio files (")));
    QVERIFY(s.manager->openRequests.first().contains(QStringLiteral("*.wav")));
    // A file chosen: the drop puts its media block under the pointer.
    s.manager->openPath = path;
    const int steps = undoStack()->count();
    QDropEvent drop(QPointF(s.at(2, 4000, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(s.view())->event(&drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.stage.line(2)->blocks().size(), 1);
    QCOMPARE(static_cast<CTimeLineBlockArchi *>(s.block(2, 0))->rackType(), 6);
    QCOMPARE(s.block(2, 0)->name(), QStringLiteral("Theme"));
    QVERIFY(s.manager->warnings.isEmpty());
    // A file that cannot be played: refused with its reason.
    const QString broken = dir.filePath(QStringLiteral("Broken.mp3"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no sound here");
    file.close();
    s.manager->openPath = broken;
    QDropEvent again(QPointF(s.at(2, 8000, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(s.view())->event(&again);
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.manager->warnings.size(), 1);
    QVERIFY(s.manager->warnings.first().contains(QStringLiteral("Broken.mp3")));
}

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

void TestTimeLineEditorMedia::noBeamsWarning()
{
    QFETCH(QByteArray, effect);
    QFETCH(int, selectedBeams);
    QFETCH(bool, skip);
    QFETCH(QString, warning);
    QFETCH(int, targets);
    QSettings().setValue(QStringLiteral("Timeline/skipNoFixtureWarning"), skip);
    TimeLineEditorStage s;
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

void TestTimeLineEditorMedia::waveformUnderTheLane()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Loud.wav"));
    QVERIFY(timeLineEditorWriteWav(path, 4000, 30000));
    TimeLineEditorStage s;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(s.view()->dropBlockAt(s.view()->createDropBlock(&mime), s.at(2, 1000, 10)));
    auto *media = dynamic_cast<QtTimeLineBlockMedia *>(s.blockWidget(2, 0));
    QVERIFY(media);
    QVERIFY(media->audio());
    QTRY_VERIFY(media->audio()->isWaveformLoaded());
    s.stage.line(2)->setFolded(false);
    s.widget->updateView(true);
    QtTimeLine *row = s.row(2);
    QVERIFY(!row->isFolded());
    QVERIFY(row->subLineCount() > 0);
    const QImage picture = s.view()->grab().toImage();
    testsupport::TestScreenshots::keep(picture, QStringLiteral("i39-waveform.png"));
    // The band under the lane, inside the block: waveform lines differ from
    // the row's background beside the block.
    const QRectF r = row->rect();
    const int y = int(r.top() + row->laneHeight() + row->subLineCount() * row->subLineHeight() - 4);
    const QPoint inside = s.at(2, 2500, 0);
    const QRgb background = picture.pixel(s.at(2, 6500, 0).x(), y);
    int drawn = 0;
    for (int x = inside.x() - 20; x < inside.x() + 20; ++x)
        drawn += picture.pixel(x, y) != background ? 1 : 0;
    QVERIFY2(drawn > 10, qPrintable(QString::number(drawn)));
}

QTEST_MAIN(TestTimeLineEditorMedia)
#include "tst_timelineeditormedia.moc"
