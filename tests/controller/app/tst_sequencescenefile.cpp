// A project file holding a sequence scene (kind 1: blocks on slots), opened
// with File > Open as a user opens one: the scene list shows it with its
// kind's icon and its length, the properties panel the same length, the
// timeline editor its rows and blocks, and "Play from the beginning" plays
// each slot's block from the slot's start tick on the Art-Net node.

#include "NewProjectTestSupport.h"

#include "CBlockRackWithFeature.h"
#include "CFeatureGroup.h"
#include "CTLSequence.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"
#include "MenuByMouse.h"
#include "QKvlColor.h"
#include "QKvlTimeEdit.h"
#include "QTrovaPro2Style.h"
#include "QSceneListTable.h"
#include "QWidgetPropertiesScene.h"
#include "QWidgetPropertiesView.h"
#include "TestScreenshots.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "WidgetKit.h"

#include <QMenuBar>
#include <QPixmap>
#include <QTemporaryDir>

using namespace newprojecttest;

class TestSequenceSceneFile : public QObject, private NewProjectWindow
{
    Q_OBJECT

    // A feature block over the zone's beams holding one colour at full on
    // the slots from..to of the sequence's first timeline.
    static void addSlotBlock(CTLSequence *sequence, int from, int to, const QKvlColor &colour)
    {
        CTimeLineArchi *line = sequence->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        const QList<qint32> &ticks = sequence->slotTicks();
        block->setStartTime(KVLTime(int(ticks.at(from))));
        block->setDuration(KVLTime(int(ticks.at(to) - ticks.at(from))));
        block->setContentDuration(KVLTime(int(ticks.at(to) - ticks.at(from))));
        block->setSlots(from, to);
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        rack->setSelection(CFixtureBeamSelections(sequence->area()->getBeams()));
        rack->update();
        rack->genericGroup()->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(colour), 0.0f, 0));
        rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
        sequence->addBlock(line, block);
    }

    // A project file of the RGB fixture with a sequence of three slots
    // (0, 1 s and 3 s): red on the first, blue on the second.
    bool writeSequenceFile(const QString &path)
    {
        TrovaPro2KvlCoreBuilder builder;
        CArea *area = window->currentArea();
        CTLSequence *sequence = nullptr;
        {
            QTimerLocker lock(QStringLiteral("sequence file test"));
            sequence = static_cast<CTLSequence *>(builder.createSceneArchi(project(), area, 1, true));
            sequence->setName(QStringLiteral("Slots"));
            project()->addSceneToArea(area, sequence, -1);
            sequence->setSlotTicks({0, 25, 75});
            addSlotBlock(sequence, 0, 1, QKvlColor(1.0f, 0.0f, 0.0f, 1.0f));
            addSlotBlock(sequence, 1, 2, QKvlColor(0.0f, 0.0f, 1.0f, 1.0f));
            sequence->insertTimeLine(builder.createTimeLine(sequence, QString()), -1);
        }
        QString why;
        return project()->saveProjectFile(path, &why);
    }

private slots:
    void initTestCase()
    {
        // The program's style, which draws the list's kind icons.
        initWidgetKitResources();
        auto *style = new QTrovaPro2Style;
        style->setUp();
        QApplication::setFont(style->regularFont());
        QKvlStyle::install(style, nullptr);
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void openedAndPlayed()
    {
        start(false);
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sequence.arc2"));
        QVERIFY(writeSequenceFile(path));
        // File > New, then File > Open of the file.
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionNew"))));
        QCOMPARE(project()->getNumberOfFixtures(), 0);
        window->setFileDialogHandler([path](bool, const QString &, const QString &, const QString &) { return path; });
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionOpen"))));
        QTRY_COMPARE(project()->getNumberOfFixtures(), 1);
        auto *sequence = dynamic_cast<CTLSequence *>(projectScenes().value(0));
        QVERIFY(sequence);
        QCOMPARE(sequence->slotTicks(), (QList<qint32>{0, 25, 75}));

        // The list: its kind's icon and its length.
        QSceneListTable *table = scenes->table();
        const QModelIndex kindCell = table->model()->index(0, 1);
        QVERIFY(!table->model()->data(kindCell, Qt::DecorationRole).value<QPixmap>().isNull());
        const QString listed = table->model()->index(0, 3).data().toString();
        QCOMPARE(listed, sequence->getDuration().toString(false));

        // Chosen in the list: the timeline editor shows its rows and blocks.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 2)).center());
        QTRY_COMPARE(timeline->scene(), static_cast<CSceneArchi *>(sequence));
        QCOMPARE(timeline->view()->list()->rows().size(), sequence->timeLineCount());
        QCOMPARE(timeline->view()->list()->rowOf(sequence->timeLine(0))->blockWidgets().size(), 2);
        // The properties panel gives the length the list gives.
        auto *panel = qobject_cast<QWidgetPropertiesScene *>(dock->currentPanel());
        QVERIFY(panel && panel->durationEdit());
        QCOMPARE(panel->durationEdit()->time(), sequence->getDuration().toQTime());
        shot(QStringLiteral("sequence-scene-opened.png"));

        // Played from the start: red from the first slot, blue from the
        // second one's start tick (25) on.
        QVERIFY(playFromTheStart());
        for (int t = 0; t < 60; ++t) {
            tick(1);
            const QByteArray rgb = rgbAt(wireFrame(), 1);
            const QByteArray expected = t < 25 ? QByteArray("\xff\x00\x00", 3) : QByteArray("\x00\x00\xff", 3);
            QVERIFY2(rgb == expected,
                     qPrintable(QStringLiteral("tick %1: %2").arg(t).arg(QString::fromLatin1(rgb.toHex(' ')))));
        }
        shot(QStringLiteral("sequence-scene-played.png"));
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestSequenceSceneFile>(argc, argv);
}

#include "tst_sequencescenefile.moc"
