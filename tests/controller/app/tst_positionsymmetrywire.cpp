// A position effect's Symmetry ticked by mouse in the block's panel, on
// the demo's circle (a phasing of 0): the heads of the second half of the
// block's beams run the circle the other way, starting half a cycle on,
// while the first half keeps its course; what the Art-Net node gets over a
// whole cycle. Ticked off again, every head runs the same course.

#include "NewProjectTestSupport.h"
#include "DemoWireTestSupport.h"

#include "CBlockRackWithEffectPosition.h"
#include "CEffect.h"
#include "QControlCheckBoxParameter.h"
#include "QDialogControlEffect.h"
#include "QEffectParameter.h"
#include "QWidgetPropertiesView.h"
#include "TestScreenshots.h"

#include <QLabel>
#include <QTabBar>

using namespace demowiretest;
using namespace newprojecttest;

namespace {

const int SymmetryWirePositionLine = 1;

} // namespace

class TestPositionSymmetryWire : public NewProjectTest
{
    Q_OBJECT

    // The panel's "Effect settings" tab clicked, its Symmetry box found.
    QControlCheckBoxParameter *symmetryBox()
    {
        QTabBar *tabs = dock->tabBar();
        int tab = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String("Effect settings"))
                tab = i;
        }
        if (tab < 0)
            return nullptr;
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        for (QControlParameter *control : dock->effectEditor()->controls()) {
            auto *box = qobject_cast<QControlCheckBoxParameter *>(control);
            if (box && box->label()->text() == QLatin1String("Symmetry"))
                return box->isVisible() ? box : nullptr;
        }
        return nullptr;
    }

    // One cycle of the circle as the node got it, each frame with the
    // circle's step at its tick; empty when a frame did not come.
    struct Frame
    {
        int step;
        QList<QByteArray> universes;
    };
    QList<Frame> oneCycle(CSceneArchi *scene, int steps)
    {
        QList<Frame> cycle;
        for (int t = 0; t < steps; ++t) {
            int step = 0;
            {
                QTimerLocker lock(QStringLiteral("symmetry wire test"));
                step = scene->getCurrentTime().toTicks() % steps;
            }
            const QList<QByteArray> universes = nextWireFrames();
            if (universes.size() != 2 || universes.contains(QByteArray()))
                return {};
            cycle.append({step, universes});
        }
        return cycle;
    }

private slots:
    void mirroredHalfRunsTheOtherWay()
    {
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(SymmetryWirePositionLine)->getBlock(0));
        auto *rack = dynamic_cast<CBlockRackWithEffectPosition *>(block->rack());
        QVERIFY(rack && rack->effect());
        CEffect *effect = rack->effect();
        QCOMPARE(effect->phasing(), 0.0f);
        QVERIFY(showByClick(scene, block));
        QControlCheckBoxParameter *box = symmetryBox();
        QVERIFY(box);
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box->checkButton(), Qt::LeftButton);
        QVERIFY(box->isChecked());
        QVERIFY(CBlockRackWithEffectPosition::symmetryParameterOf(effect)->boolValue());
        shot(QStringLiteral("position-symmetry.png"));

        const int steps = int(TrovaPro2DemoProject::PositionCycleMsecs / 40);
        const QList<DemoFixture> heads = demoHeads();
        const int half = demoFixtures().size() / 2;
        QList<Frame> cycle = oneCycle(scene, steps);
        QCOMPARE(cycle.size(), steps);
        // The first head's course, step by step of the circle.
        QHash<int, QByteArray> course;
        for (const Frame &f : cycle)
            course.insert(f.step, panTiltBytes(f.universes, heads.first()));
        QCOMPARE(course.size(), steps);
        for (const Frame &f : cycle) {
            for (const DemoFixture &head : heads) {
                // The mirrored half: at step a, the circle's step half a
                // cycle minus a.
                const int step = head.slot < half ? f.step : ((steps / 2 - f.step) % steps + steps) % steps;
                QVERIFY2(panTiltBytes(f.universes, head) == course.value(step),
                         qPrintable(QStringLiteral("step %1, head at %2:%3: %4, not %5 (the first head at step %6)")
                                        .arg(f.step)
                                        .arg(head.universe + 1)
                                        .arg(head.address)
                                        .arg(QString::fromLatin1(panTiltBytes(f.universes, head).toHex(' ')),
                                             QString::fromLatin1(course.value(step).toHex(' ')))
                                        .arg(step)));
            }
        }
        // Some step shows the two halves apart.
        bool apart = false;
        for (const Frame &f : cycle)
            apart = apart || panTiltBytes(f.universes, heads.first()) != panTiltBytes(f.universes, heads.last());
        QVERIFY(apart);

        // Ticked off: all heads together again.
        QTest::mouseClick(box->checkButton(), Qt::LeftButton);
        QVERIFY(!CBlockRackWithEffectPosition::symmetryParameterOf(effect)->boolValue());
        cycle = oneCycle(scene, steps);
        QCOMPARE(cycle.size(), steps);
        for (const Frame &f : cycle) {
            for (const DemoFixture &head : heads)
                QCOMPARE(panTiltBytes(f.universes, head), panTiltBytes(f.universes, heads.first()));
        }
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestPositionSymmetryWire>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_positionsymmetrywire.moc"
