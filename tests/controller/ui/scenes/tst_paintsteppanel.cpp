#include "ScenesTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CFixtureBeam.h"
#include "CSceneParams.h"
#include "EditTLSceneCommand.h"
#include "QKvlComboBox.h"
#include "QImageButton.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"

#include <QAction>
#include <QActionGroup>
#include <QUndoStack>
#include <QtTest>

class tst_paintsteppanel : public QObject
{
    Q_OBJECT

    scenestest::SceneWindow sw;
    CSceneArchi *sequence = nullptr;
    QPaintStepPanel *panel = nullptr;
    QStringList messages;

    CBlockRackWithSteps *rack() const { return dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack()); }
    void openSequence()
    {
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        sequence = sw.view->currentScene();
        QVERIFY(sequence && rack());
        panel = new QPaintStepPanel(sw.w.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
        messages.clear();
        panel->setMessageHandler([this](const QString &, const QString &text) { messages.append(text); });
        panel->setBlock(rack()->block());
        panel->resize(320, 300);
        panel->show();
    }
    QAction *action(int index) const { return panel->actions()->actions().at(index); }

private slots:
    void init() { QVERIFY(sw.setUp()); }
    void cleanup()
    {
        delete panel;
        panel = nullptr;
        sequence = nullptr;
        sw.tearDown();
    }

    // The tool bar runs the table's operations, and none on a locked scene.
    void toolBar()
    {
        openSequence();
        QCOMPARE(panel->block(), rack()->block());
        action(0)->trigger();
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        panel->table()->selectRows({1});
        action(2)->trigger();
        action(3)->trigger();
        QCOMPARE(rack()->stepCount(), 3);
        panel->table()->selectRows({0});
        action(4)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        CSceneParams locked = CSceneParams::read(sequence);
        locked.locked = true;
        pushUndoCommand(new EditTLSceneCommand(sequence, locked));
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        scenestest::screenshot(panel, QStringLiteral("paintsteppanel"));
    }

    // A block of other content leaves the panel as it was; null clears it.
    void blocks()
    {
        openSequence();
        CTimeLineBlockArchi *demoBlock = scenestest::Demo{sw.demo, TrovaPro2DemoProject::demoScene(sw.demo)}.block(0);
        QVERIFY(demoBlock);
        panel->setBlock(demoBlock);
        QCOMPARE(panel->block(), rack()->block());
        panel->setBlock(nullptr);
        QVERIFY(!panel->block());
    }

    void painting_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("stepSelected");
        QTest::addColumn<int>("pushed");
        QTest::addColumn<int>("messageCount");
        QTest::newRow("picker, no step") << true << false << 0 << 1;
        QTest::newRow("picker always pushes") << true << true << 1 << 0;
        QTest::newRow("brush, no step") << false << false << 0 << 1;
        QTest::newRow("brush changing nothing pushes nothing") << false << true << 0 << 0;
    }
    // Painting needs a selected step; the picker always makes one undo
    // step, brushing only when a colour changed.
    void painting()
    {
        QFETCH(bool, picker);
        QFETCH(bool, stepSelected);
        QFETCH(int, pushed);
        QFETCH(int, messageCount);
        openSequence();
        action(0)->trigger();
        if (!stepSelected)
            panel->table()->selectRows({});
        const int steps = undoStack()->index();
        const QKvlColor red(QColor(Qt::red));
        if (picker) {
            panel->onPickerColorChanged(red);
        } else {
            CFixture *fixture = sw.demo->getFixtures()->at(0);
            panel->onBeamsBrushed({fixture->getBeam(0)}, red);
        }
        QCOMPARE(undoStack()->index(), steps + pushed);
        QCOMPARE(messages.size(), messageCount);
    }
};

QTEST_MAIN(tst_paintsteppanel)
#include "tst_paintsteppanel.moc"
