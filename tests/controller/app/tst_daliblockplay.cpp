// A DALI block played on its own from the properties dock, as a user does
// it: its row clicked in the DALI scene editor, the dock's play button
// clicked. The engine's next tick sends the block's commands once, as the
// scene's tick sends them where the block starts: they reach the gear on the
// demo's simulated DALI line and are listed in the DALI debug window.

#include "DemoEngineTestSupport.h"
#include "../ui/dali/DaliEditorsTestSupport.h"

#include "QDaliSceneContentTableView.h"
#include "QDialogDaliDebug.h"
#include "QImageButton.h"
#include "TrovaPro2DaliDebug.h"

#include <QtTest>

#include <memory>

class TestDaliBlockPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<dalitest::DaliWindow> w;
    std::unique_ptr<TrovaPro2FrameSource> frame;
    std::unique_ptr<outputtest::TestHost> host;
    HardwareOutputManager *manager = nullptr;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;

    // Engine ticks, as the engine's timer runs them.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            QTimerLocker lock(QStringLiteral("dali block play test"));
            TrovaPro2::processTask();
        }
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        w = std::make_unique<dalitest::DaliWindow>();
        QVERIFY(w->setUp());
        w->openSequence();
        frame = std::make_unique<TrovaPro2FrameSource>(w->project);
        host = std::make_unique<outputtest::TestHost>();
        manager = outputtest::freshManager(dir, host.get(), frame.get());
        TrovaPro2::setEngineOutput(manager);
        sim = demoenginetest::plugDemoDali(host.get(), manager);
        QVERIFY(sim);
    }
    void cleanup()
    {
        TrovaPro2::setEngineOutput(nullptr);
        HardwareOutputManager::deleteInstance();
        manager = nullptr;
        ferrolink::sim::unplugAll();
        sim.reset();
        w.reset();
        host.reset();
        frame.reset();
    }

    void playSendsTheBlockOnce_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("On, to the bus") << 0 << QStringList{"FF05"} << " : BROADCAST BUS(1) - RECALL_MAX_LEVEL(0)";
        QTest::newRow("Dimmer, to the group") << 1 << QStringList{"8080"} << " : DALI LEDs (1:0) - DAPC(128)";
        QTest::newRow("Color, to two gears")
            << 2
            << QStringList{"A3FE", "C378", "C500", "C108", "05EB", "C108", "05E2",
                           "A3FE", "C378", "C500", "C108", "07EB", "C108", "07E2"}
            << " : DALI Colour 2 (1:3) - ACTIVATE (DT8)(0)";
    }
    void playSendsTheBlockOnce()
    {
        QFETCH(int, row);
        QFETCH(QStringList, frames);
        QFETCH(QString, lastLine);
        std::shared_ptr<ferrolink::sim::SimDaliBus> bus = sim->daliBus(0);
        QVERIFY(bus);
        QDialogDaliDebug *debug = TrovaPro2DaliDebug::open(w->window);
        QVERIFY(debug);

        // The block's row clicked: the dock shows it with its play button.
        QDaliSceneContentTableView *list = w->editor->contentList();
        const QModelIndex index = list->model()->index(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        QCOMPARE(w->dock->shownBlock(), w->block(row));
        QImageButton *play = w->dock->playButton();
        QVERIFY(play->isVisible() && play->isEnabled());

        // Nothing plays before the click.
        bus->clearFrames();
        ticks(5);
        QVERIFY(manager->waitForDaliQueue(frlktest::kWaitMs));
        QCOMPARE(demoenginetest::daliFrameTexts(*bus), QStringList());

        QTest::mouseClick(play, Qt::LeftButton);
        ticks(5);
        QVERIFY(manager->waitForDaliQueue(frlktest::kWaitMs));
        QCOMPARE(demoenginetest::daliFrameTexts(*bus), frames);
        // Once: more ticks send nothing more.
        ticks(5);
        QVERIFY(manager->waitForDaliQueue(frlktest::kWaitMs));
        QCOMPARE(demoenginetest::daliFrameTexts(*bus), frames);

        // The DALI debug window lists the commands, the newest in view.
        QTRY_VERIFY(!debug->shownLines().isEmpty() && debug->shownLines().last().endsWith(lastLine));
        const QRect newest = debug->lineRect(debug->shownLines().size() - 1);
        QVERIFY(newest.top() >= 0 && newest.bottom() < debug->height());
        dalitest::shot(w->window, QStringLiteral("dali-block-played-%1.png").arg(row));
        debug->close();
    }
};

QTEST_MAIN(TestDaliBlockPlay)
#include "tst_daliblockplay.moc"
