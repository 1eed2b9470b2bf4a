// A block's time field set with the mouse wheel, as a designer does on the
// demo's Levels block: its General tab, the Fade Out seconds double-clicked,
// the wheel turned up twice, a click elsewhere. The field's text follows
// the wheel, the block keeps the fade it shows, the whole gesture is one
// undo step, and the dimmers on the Art-Net node fade out over it near the
// block's end (and no longer once it is undone).

#include "NewProjectTestSupport.h"
#include "DemoWireTestSupport.h"

#include "QKvlTimeEdit.h"
#include "QWidgetPropertiesBlock.h"
#include "QWidgetPropertiesView.h"
#include "TestScreenshots.h"

#include <QLineEdit>
#include <QTabBar>
#include <QWheelEvent>

#include <cmath>

using namespace demowiretest;
using namespace newprojecttest;

namespace {

const int TimeFieldWireLevelsLine = 2;

} // namespace

class TestBlockTimeFieldWire : public NewProjectTest
{
    Q_OBJECT

    // The dimmers the node gets at a time of the scene; -1 when the
    // fixtures disagree or no frame came.
    int dimmersAt(CSceneArchi *scene, int msecs)
    {
        {
            QTimerLocker lock(QStringLiteral("time field wire test"));
            scene->setCurrentTime(KVLTime(0, 0, msecs));
        }
        const QList<QByteArray> universes = nextWireFrames();
        if (universes.size() != 2 || universes.contains(QByteArray()))
            return -1;
        const int first = dimmerByte(universes, demoFixtures().first());
        for (const DemoFixture &f : demoFixtures()) {
            if (dimmerByte(universes, f) != first)
                return -1;
        }
        return first;
    }

    static void wheelUp(QWidget *field)
    {
        const QPoint at = field->rect().center();
        QWheelEvent wheel(QPointF(at), QPointF(field->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    }

private slots:
    void wheelOnTheFadeOutSeconds()
    {
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(TimeFieldWireLevelsLine)->getBlock(0));
        QVERIFY(showByClick(scene, block));
        QTabBar *tabs = dock->tabBar();
        QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(dock->currentPanel());
        QVERIFY(panel && panel->fadeOutEdit() && panel->fadeOutEdit()->isVisible());
        QCOMPARE(block->fadeOut().totalMsecs(), 0);
        // Near the end, without a fade, the dimmers stand at full.
        QCOMPARE(dimmersAt(scene, 9000), 255);

        QLineEdit *seconds = panel->fadeOutEdit()->field(2);
        const int steps = undoStack()->count();
        QTest::mouseDClick(seconds, Qt::LeftButton, Qt::NoModifier, seconds->rect().center());
        QVERIFY(seconds->hasFocus());
        wheelUp(seconds);
        QCOMPARE(seconds->text(), QStringLiteral("01"));
        wheelUp(seconds);
        QCOMPARE(seconds->text(), QStringLiteral("02"));
        shot(QStringLiteral("fade-out-wheel.png"));
        // A click elsewhere (the name) leaves the field.
        QTest::mouseClick(panel->nameEdit(), Qt::LeftButton);
        QVERIFY(!seconds->hasFocus());
        QCOMPARE(seconds->text(), QStringLiteral("02"));
        QCOMPARE(block->fadeOut().totalMsecs(), 2000);
        QCOMPARE(undoStack()->count(), steps + 1);
        shot(QStringLiteral("fade-out-left.png"));
        // The last two seconds fade the dimmers out.
        for (int msecs : {8600, 9000, 9400}) {
            const int expected = int(std::lround(255.0 * (10000 - msecs) / 2000.0));
            const int dimmers = dimmersAt(scene, msecs);
            QVERIFY2(qAbs(dimmers - expected) <= 2,
                     qPrintable(QStringLiteral("at %1 ms: %2, not %3").arg(msecs).arg(dimmers).arg(expected)));
        }

        undoStack()->undo();
        QCOMPARE(block->fadeOut().totalMsecs(), 0);
        QCOMPARE(seconds->text(), QStringLiteral("00"));
        QCOMPARE(dimmersAt(scene, 9400), 255);
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestBlockTimeFieldWire>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_blocktimefieldwire.moc"
