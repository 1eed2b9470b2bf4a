// An LED strip reshaped on the plan by mouse and the edit undone and redone
// from the keys, on a project made from nothing: a strip of eight RGB dots
// from the palette, patched at 1:1, lit by a media mapping effect whose
// picture has four coloured quarters (the pixel colour tells where a dot
// lies). For a bend point dragged, a point added and one removed by double
// clicks, and the strip turned by its handle: the edit is one undo step;
// undo gives the strip its points back (the plan's and the file's) and the
// Art-Net node the pixels as before the edit, in their order; redo gives
// the edited ones again.

#include "NewProjectTestSupport.h"

#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CFixtureBeam.h"
#include "CMappingItem.h"
#include "DragByMouse.h"
#include "OwnDisplay.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemStrip.h"
#include "QWidgetEffect.h"
#include "TestScreenshots.h"


using namespace newprojecttest;

class TestStripUndoWire : public NewProjectTest
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    static constexpr int Dots = 8;
    QTemporaryDir folder;
    CFixture *strip = nullptr;
    // The mapping on the plan.
    QRectF mappingBox;

    QView2DItemStrip *stripItem() const
    {
        for (QView2DItemFixture *item : plan->canvas()->fixtureItems())
            if (item->fixture() == strip)
                return dynamic_cast<QView2DItemStrip *>(item);
        return nullptr;
    }

    // The strip's bend points on the plan, as its item shows them.
    QVector<QPointF> shownPoints() const
    {
        QVector<QPointF> points;
        if (QView2DItemStrip *item = stripItem())
            for (const QPointF &p : stripItem()->bendPoints())
                points.append(QPointF(item->position()) + p);
        return points;
    }

    // The strip's control points on the plan as the model holds them.
    QVector<QPointF> modelPoints() const
    {
        QVector<QPointF> points;
        for (const QPointF &p : strip->getControlPoints())
            points.append(QPointF(strip->getPosition()) + p);
        return points;
    }

    // The canvas point of a plan point.
    QPoint onCanvas(const QPointF &planPoint) const
    {
        return plan->canvas()->viewTransform().map(planPoint).toPoint();
    }

    void send(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *canvas = plan->canvas();
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }

    // The pointer rests on a place, then drags from it with the left button.
    void dragFrom(const QPoint &from, const QPoint &to)
    {
        send(QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }

    void doubleClick(const QPoint &at)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }

    void click(const QPoint &at)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }

    // The Builder tab, the strip selected by a click on one of its dots.
    void editOnBuilder()
    {
        showPlanTab(QFixtureView::BuilderTab);
        const QList<QView2DItemFixtureBeam *> dots = stripItem()->beamItems();
        click(plan->canvas()->viewTransform().map(dots.at(2)->sceneShape().boundingRect().center()).toPoint());
        QTRY_VERIFY(stripItem()->isSelected());
    }

    // The dots' colours on the node, "rrggbb" each, in the strip's order,
    // once the engine computed the edited scene (it is previewed off the
    // Builder tab, which shows the fixtures as they are patched).
    QStringList pixelsOnTheWire()
    {
        showPlanTab(QFixtureView::CanvasTab);
        tick(3);
        const QByteArray wire = wireFrame(0);
        QStringList pixels;
        if (wire.size() != 512)
            return pixels;
        const int first = strip->getAddress()->getAddress() - 1;
        for (int i = 0; i < Dots; ++i)
            pixels << QString::fromLatin1(wire.mid(first + 3 * i, 3).toHex());
        return pixels;
    }

    // The points as the saved project file holds them.
    QString savedPoints()
    {
        const QString path = folder.filePath(QStringLiteral("strip.arc2"));
        if (!project()->saveProjectFile(path))
            return QString();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray text = file.readAll();
        const int at = text.indexOf("CONTROLPOINTS2=\"");
        if (at < 0)
            return QString();
        const int from = at + 16;
        return QString::fromLatin1(text.mid(from, text.indexOf('"', from) - from));
    }

    // The project made from nothing: the strip patched, the scene with the
    // media effect on a mapping around it, the picture chosen in the
    // block's "Effect settings", the scene stopped and edited (previewed).
    void setUpStrip()
    {
        start(false);
        addFromTile(2, [](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); },
                    Dots);
        QCOMPARE(project()->getNumberOfFixtures(), 1);
        strip = project()->getFixtures()->at(0);
        QCOMPARE(strip->getNumberOfBeams(), Dots);
        QVERIFY(strip->isPatched());
        QVERIFY(stripItem());
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        // The mapping: room below and around the strip, which lies in its
        // upper half.
        const QRect shown = fixturesOnPlan({strip});
        const QPoint onMapping = drawMappingAround({strip}, QMargins(60, 60, 60, 60 + 2 * shown.height() + 120));
        QVERIFY(plan->canvas()->rect().contains(onMapping));
        QCOMPARE(project()->getMappingsOfArea(project()->getArea(0)).size(), 1);
        CMappingItem *mapping = project()->getMappingsOfArea(project()->getArea(0)).first();
        mappingBox = QRectF(mapping->getPosition(), mapping->getSize());
        auto *media = palettes->findChild<QWidgetEffect *>(QStringLiteral("EffectTile33"));
        QVERIFY(media && media->isVisible());
        QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QVERIFY(block->rack()->isMapping());
        const QString picture = quartersPicture(folder.path());
        QVERIFY(!picture.isEmpty());
        QVERIFY(chooseMediaFile(scene, block, picture));
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        QVERIFY(rack && rack->effect());
        QTRY_VERIFY_WITH_TIMEOUT(rack->effect()->isComputed(), 20000);
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the tile is dragged on a display of the test's own");
        setUpNodes();
    }
    void cleanup()
    {
        if (window)
            drop();
        strip = nullptr;
    }

    // Fixtures of a strip profile are drawn along their bend points, a DMX
    // strip as an LED-pixel one; an LED-pixel matrix keeps its grid (its
    // pixels stay in their rows).
    void stripsAndMatricesOnThePlan_data()
    {
        QTest::addColumn<int>("tile"); // the palette's fixture-type tile
        QTest::addColumn<bool>("drawnAsStrip");
        QTest::newRow("Led Strip (DMX)") << 2 << true;
        QTest::newRow("Strip pixel") << 6 << true;
        QTest::newRow("Matrix pixel") << 7 << false;
        QTest::newRow("Matrix (DMX)") << 3 << false;
    }
    void stripsAndMatricesOnThePlan()
    {
        QFETCH(int, tile);
        QFETCH(bool, drawnAsStrip);
        start(false);
        addFromTile(tile, [](QDialogPatch *) {}, Dots);
        QCOMPARE(project()->getNumberOfFixtures(), 1);
        strip = project()->getFixtures()->at(0);
        QView2DItemFixture *item = nullptr;
        for (QView2DItemFixture *candidate : plan->canvas()->fixtureItems())
            if (candidate->fixture() == strip)
                item = candidate;
        QVERIFY(item);
        QCOMPARE(dynamic_cast<QView2DItemStrip *>(item) != nullptr, drawnAsStrip);
        // A strip's pixels in one row; a matrix's on a full grid of rows
        // and columns.
        QSet<int> columns;
        QSet<int> rows;
        for (CFixtureBeam *beam : strip->getBeams()) {
            columns.insert(beam->getOffset().x());
            rows.insert(beam->getOffset().y());
        }
        const QString shown = QStringLiteral("%1 columns, %2 rows").arg(columns.size()).arg(rows.size());
        if (drawnAsStrip)
            QVERIFY2(rows.size() == 1, qPrintable(shown));
        else
            QVERIFY2(rows.size() > 1 && columns.size() * rows.size() == strip->getNumberOfBeams(), qPrintable(shown));
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("strip-kind-%1.png").arg(tile)));
    }

    void reshapedStripComesBack_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"point dragged", "point added", "point removed", "strip turned"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    void reshapedStripComesBack()
    {
        QFETCH(QString, edit);
        setUpStrip();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(stripItem()->bendPoints().size(), 2);
        const QVector<QPointF> straight = shownPoints();
        QCOMPARE(modelPoints(), straight);
        const QPointF middle = (straight.at(0) + straight.at(1)) / 2;
        const double length = QLineF(straight.at(0), straight.at(1)).length();
        const QStringList wireStraight = pixelsOnTheWire();
        QCOMPARE(wireStraight.size(), Dots);
        // Lit, the left dots red and the right ones green.
        QCOMPARE(wireStraight.first(), QStringLiteral("ff0000"));
        QCOMPARE(wireStraight.last(), QStringLiteral("00ff00"));

        if (edit == QLatin1String("point removed")) {
            // A third point to remove: added in the middle and pulled down.
            const int start = undoStack()->index();
            editOnBuilder();
            doubleClick(onCanvas(middle));
            QCOMPARE(stripItem()->bendPoints().size(), 3);
            // Down into the lower quarters.
            dragFrom(onCanvas(shownPoints().at(1)), onCanvas(QPointF(middle.x(), mappingBox.bottom() - mappingBox.height() / 8)));
            QCOMPARE(undoStack()->index(), start + 2);
        }
        const QVector<QPointF> before = shownPoints();
        QCOMPARE(modelPoints(), before);
        const QString savedBefore = savedPoints();
        const QStringList wireBefore = pixelsOnTheWire();
        const int steps = undoStack()->index();

        editOnBuilder();
        if (edit == QLatin1String("point dragged")) {
            // The right end pulled down and left, under the left half.
            dragFrom(onCanvas(before.at(1)),
                     onCanvas(QPointF(before.at(0).x() + length / 4, mappingBox.bottom() - mappingBox.height() / 8)));
        } else if (edit == QLatin1String("point added")) {
            doubleClick(onCanvas(middle));
        } else if (edit == QLatin1String("point removed")) {
            doubleClick(onCanvas(before.at(1)));
        } else {
            // The turn handle beyond the top right corner, taken half round
            // the strip's middle.
            const QRectF box = plan->canvas()->viewTransform().mapRect(QRectF(plan->canvas()->selectionTool().rect()));
            const QPoint handle = (box.topRight() + QPointF(8, -8)).toPoint();
            const QPoint centre = box.center().toPoint();
            dragFrom(handle, centre - (handle - centre));
        }
        const QVector<QPointF> after = shownPoints();
        QVERIFY(after != before);
        QCOMPARE(stripItem()->bendPoints().size(), edit == QLatin1String("point added") ? 3
                                            : edit == QLatin1String("point removed") ? 2
                                                                                       : before.size());
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(modelPoints(), after);
        const QString savedAfter = savedPoints();
        QVERIFY(savedAfter != savedBefore);
        const QStringList wireAfter = pixelsOnTheWire();
        if (edit == QLatin1String("point dragged") || edit == QLatin1String("point removed"))
            QVERIFY2(wireAfter != wireBefore, qPrintable(wireAfter.join(QLatin1Char(' '))));
        if (edit == QLatin1String("strip turned")) {
            // Turned half round: the dots in the other order.
            QStringList reversed = wireBefore;
            std::reverse(reversed.begin(), reversed.end());
            QCOMPARE(wireAfter, reversed);
        }
        QVERIFY(testsupport::TestScreenshots::keep(
            window->grab(), QStringLiteral("strip-%1.png").arg(edit.section(QLatin1Char(' '), 1))));

        // Undone with the keys: the points and the pixels as before.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undoStack()->index(), steps);
        QCOMPARE(shownPoints(), before);
        QCOMPARE(modelPoints(), before);
        QCOMPARE(savedPoints(), savedBefore);
        QCOMPARE(pixelsOnTheWire(), wireBefore);
        QVERIFY(testsupport::TestScreenshots::keep(
            window->grab(), QStringLiteral("strip-%1-undone.png").arg(edit.section(QLatin1Char(' '), 1))));

        // Redone: the edited ones again.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(shownPoints(), after);
        QCOMPARE(modelPoints(), after);
        QCOMPARE(savedPoints(), savedAfter);
        QCOMPARE(pixelsOnTheWire(), wireAfter);
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestStripUndoWire>(argc, argv,
                                                [own](TestStripUndoWire &test) { test.onOwnDisplay = own; });
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_stripundowire.moc"
