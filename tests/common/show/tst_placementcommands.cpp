#include "C2DFrameItem.h"
#include "CMappingItem.h"
#include "CRessourceManager.h"
#include "CShowWithScene.h"
#include "ChangeFixture2DPosCommand.h"
#include "ChangeFrame2DPosCommand.h"
#include "ChangeMapping2DPosCommand.h"
#include "KvlUndoStack.h"
#include "ModifyFramePathCommand.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "SceneTestSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWidget>
#include <QtTest>

// Stands in for the 2D plan: counts each refresh it is told of, and notes
// any that comes without the process lock.
class PlanView : public QObject
{
    Q_OBJECT
public:
    int updates = 0;
    int fixtureMoved = 0;
    int frameMoved = 0;
    int frameScaled = 0;
    int frameRotated = 0;
    int mappingMoved = 0;
    int unlocked = 0;

    void reset() { updates = fixtureMoved = frameMoved = frameScaled = frameRotated = mappingMoved = unlocked = 0; }
    QString frameSignals() const
    {
        return QStringLiteral("%1%2%3").arg(frameMoved ? "M" : "").arg(frameScaled ? "S" : "").arg(frameRotated ? "R" : "");
    }

public slots:
    void OnUpdateView() { note(updates); }
    void OnUpdateViewFixtureMoved() { note(fixtureMoved); }
    void OnUpdateViewFrameMoved() { note(frameMoved); }
    void OnUpdateViewFrameScaled() { note(frameScaled); }
    void OnUpdateViewFrameRotated() { note(frameRotated); }
    void OnUpdateViewMappingMoved() { note(mappingMoved); }

private:
    void note(int &counter)
    {
        ++counter;
        if (!QTimerLocker::isHeldByCurrentThread())
            ++unlocked;
    }
};

// A show that records which mapping items it was asked to refit.
class MappingShow : public CShowWithScene
{
public:
    void updateMapping(CMappingItem *item) override { refitted.append(item); }
    QList<CMappingItem *> refitted;
};

class TestPlacementCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fixtureMoveAndRotate();
    void fixtureAngleKeepsFraction_data();
    void fixtureAngleKeepsFraction();
    void fixtureControlPoints();
    void fixtureMoveRefitsMappings();
    void fixtureShortListsStayAligned();

    void frameSignals_data();
    void frameSignals();
    void frameMinimumSize_data();
    void frameMinimumSize();
    void frameKeepsFractions();

    void mappingAlwaysSignals();
    void mappingRedoUndo();

    void framePathSwapsOutlineAndSettings();
    void framePathRegistersMedia();

    void commandsNeverMerge();

private:
    QWidget m_window;
    QTemporaryDir m_dir;
    MappingShow *m_show = nullptr;
};

void TestPlacementCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QKvlApplication::setMainWindow(&m_window);
}

void TestPlacementCommands::init()
{
    m_show = new MappingShow;
    m_window.setWindowModified(false);
}

void TestPlacementCommands::cleanup()
{
    clearUndoStack();
    CShow::destroyCurrent();
    m_show = nullptr;
}

void TestPlacementCommands::fixtureMoveAndRotate()
{
    PlainTestFixture a;
    PlainTestFixture b;
    a.setPosition(QPoint(10, 20));
    a.setAngle(30.0f);
    b.setPosition(QPoint(-5, 7));

    PlanView view;
    auto *command = new ChangeFixture2DPosCommand({&a, &b}, {QPoint(100, 200), QPoint(0, 0)}, {90.0f, 180.0f},
                                                  nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Change Fixture(s) position"));
    // Built before anything moves: nothing has changed yet.
    QCOMPARE(a.getPosition(), QPoint(10, 20));

    pushUndoCommand(command);
    QCOMPARE(a.getPosition(), QPoint(100, 200));
    QCOMPARE(a.getAngle(), 90.0f);
    QCOMPARE(b.getPosition(), QPoint(0, 0));
    QCOMPARE(b.getAngle(), 180.0f);
    QVERIFY(m_window.isWindowModified());

    undoLast();
    QCOMPARE(a.getPosition(), QPoint(10, 20));
    QCOMPARE(a.getAngle(), 30.0f);
    QCOMPARE(b.getPosition(), QPoint(-5, 7));
    QCOMPARE(b.getAngle(), 0.0f);

    redoLast();
    QCOMPARE(a.getPosition(), QPoint(100, 200));
    QCOMPARE(b.getAngle(), 180.0f);

    // Only the command's own signal reaches the view.
    QCOMPARE(view.fixtureMoved, 3);
    QCOMPARE(view.updates, 0);
    QCOMPARE(view.unlocked, 0);
}

void TestPlacementCommands::fixtureAngleKeepsFraction_data()
{
    QTest::addColumn<float>("oldAngle");
    QTest::addColumn<float>("newAngle");

    QTest::newRow("45.7 to 90") << 45.7f << 90.0f;
    QTest::newRow("negative fraction") << -12.25f << 0.0f;
    QTest::newRow("new angle fractional") << 0.0f << 359.9f;
}

void TestPlacementCommands::fixtureAngleKeepsFraction()
{
    QFETCH(float, oldAngle);
    QFETCH(float, newAngle);

    PlainTestFixture fixture;
    fixture.setAngle(oldAngle);
    pushUndoCommand(new ChangeFixture2DPosCommand({&fixture}, {QPoint(1, 1)}, {newAngle}));
    QCOMPARE(fixture.getAngle(), newAngle);
    undoLast();
    QCOMPARE(fixture.getAngle(), oldAngle);
    redoLast();
    QCOMPARE(fixture.getAngle(), newAngle);
}

void TestPlacementCommands::fixtureControlPoints()
{
    PlainTestFixture curved;
    PlainTestFixture straight;
    const QVector<QPointF> oldPoints{QPointF(0.5, 1.25), QPointF(3, 4)};
    const QVector<QPointF> newPoints{QPointF(-1.5, 2), QPointF(8, 9), QPointF(10.75, 0)};
    curved.setControlPoints(oldPoints);

    auto *command = new ChangeFixture2DPosCommand({&curved, &straight}, {QPoint(), QPoint()}, {0.0f, 0.0f});
    command->addControlPointChange(&curved, newPoints);
    command->addControlPointChange(nullptr, newPoints);
    pushUndoCommand(command);
    QCOMPARE(curved.getControlPoints(), newPoints);
    QVERIFY(straight.getControlPoints().isEmpty());
    undoLast();
    QCOMPARE(curved.getControlPoints(), oldPoints);
    redoLast();
    QCOMPARE(curved.getControlPoints(), newPoints);
}

void TestPlacementCommands::fixtureMoveRefitsMappings()
{
    CMappingItem first;
    CMappingItem second;
    m_show->getMappingItems() << &first << &second;
    PlainTestFixture fixture;
    pushUndoCommand(new ChangeFixture2DPosCommand({&fixture}, {QPoint(5, 5)}, {0.0f}));
    QCOMPARE(m_show->refitted, (QList<CMappingItem *>{&first, &second}));
    undoLast();
    QCOMPARE(m_show->refitted.count(), 4);
    m_show->getMappingItems().clear();
}

void TestPlacementCommands::fixtureShortListsStayAligned()
{
    PlainTestFixture a;
    PlainTestFixture b;
    b.setPosition(QPoint(3, 3));
    // One position for two fixtures: the second fixture is left alone.
    pushUndoCommand(new ChangeFixture2DPosCommand({&a, &b}, {QPoint(9, 9)}, {10.0f, 20.0f}));
    QCOMPARE(a.getPosition(), QPoint(9, 9));
    QCOMPARE(b.getPosition(), QPoint(3, 3));
    QCOMPARE(b.getAngle(), 0.0f);
    undoLast();
    QCOMPARE(a.getPosition(), QPoint(0, 0));
}

void TestPlacementCommands::frameSignals_data()
{
    QTest::addColumn<QPointF>("positionBefore");
    QTest::addColumn<QSize>("sizeBefore");
    QTest::addColumn<float>("angleBefore");
    QTest::addColumn<QString>("expected"); // M moved, S scaled, R rotated

    // The frame is at (50, 60), 100 x 80, 15 degrees after the user's change.
    QTest::newRow("nothing changed") << QPointF(50, 60) << QSize(100, 80) << 15.0f << "";
    QTest::newRow("moved") << QPointF(10, 60) << QSize(100, 80) << 15.0f << "M";
    QTest::newRow("moved by a fraction") << QPointF(50, 60.5) << QSize(100, 80) << 15.0f << "M";
    QTest::newRow("scaled") << QPointF(50, 60) << QSize(100, 40) << 15.0f << "S";
    QTest::newRow("rotated") << QPointF(50, 60) << QSize(100, 80) << 0.0f << "R";
    QTest::newRow("rotated by a fraction") << QPointF(50, 60) << QSize(100, 80) << 15.5f << "R";
    QTest::newRow("all three") << QPointF(0, 0) << QSize(20, 20) << 90.0f << "MSR";
}

void TestPlacementCommands::frameSignals()
{
    QFETCH(QPointF, positionBefore);
    QFETCH(QSize, sizeBefore);
    QFETCH(float, angleBefore);
    QFETCH(QString, expected);

    C2DFrameItem frame;
    frame.setPosition(QPointF(50, 60));
    frame.setSize(QSize(100, 80));
    frame.setAngle(15.0f);

    PlanView view;
    auto *command = new ChangeFrame2DPosCommand({&frame}, {positionBefore}, {sizeBefore}, {angleBefore}, nullptr,
                                                &view);
    QCOMPARE(command->text(), QStringLiteral("Change Frame(s) transform"));
    pushUndoCommand(command);
    QCOMPARE(view.frameSignals(), expected);
    QCOMPARE(frame.position(), QPointF(50, 60));
    // Even a change of nothing is a change of the project.
    QVERIFY(m_window.isWindowModified());

    view.reset();
    undoLast();
    QCOMPARE(view.frameSignals(), expected);
    QCOMPARE(frame.position(), positionBefore);
    QCOMPARE(frame.size(), sizeBefore);
    QCOMPARE(frame.angle(), angleBefore);

    view.reset();
    redoLast();
    QCOMPARE(view.frameSignals(), expected);
    QCOMPARE(frame.position(), QPointF(50, 60));
    QCOMPARE(frame.size(), QSize(100, 80));
    QCOMPARE(frame.angle(), 15.0f);
    QCOMPARE(view.updates, 0);
    QCOMPARE(view.unlocked, 0);
}

void TestPlacementCommands::frameMinimumSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("restored");

    QTest::newRow("rectangle") << int(C2DFrameItem::Rectangle) << QSize(12, 12);
    QTest::newRow("circle") << int(C2DFrameItem::Circle) << QSize(12, 12);
    QTest::newRow("image") << int(C2DFrameItem::Image) << QSize(12, 12);
    QTest::newRow("label") << int(C2DFrameItem::Label) << QSize(5, 3);
}

void TestPlacementCommands::frameMinimumSize()
{
    QFETCH(int, kind);
    QFETCH(QSize, restored);

    C2DFrameItem frame;
    frame.setKind(kind);
    frame.setSize(QSize(40, 40));
    pushUndoCommand(new ChangeFrame2DPosCommand({&frame}, {QPointF()}, {QSize(5, 3)}, {0.0f}));
    undoLast();
    QCOMPARE(frame.size(), restored);
    redoLast();
    QCOMPARE(frame.size(), QSize(40, 40));

    // A label made smaller than 12 by 12 goes back to that size on redo too.
    if (kind == C2DFrameItem::Label) {
        frame.setSize(QSize(4, 4));
        pushUndoCommand(new ChangeFrame2DPosCommand({&frame}, {QPointF()}, {QSize(40, 40)}, {0.0f}));
        undoLast();
        redoLast();
        QCOMPARE(frame.size(), QSize(4, 4));
    }
}

void TestPlacementCommands::frameKeepsFractions()
{
    C2DFrameItem a;
    C2DFrameItem b;
    a.setPosition(QPointF(10.25, -3.5));
    a.setAngle(45.7f);
    b.setPosition(QPointF(1, 2));
    pushUndoCommand(new ChangeFrame2DPosCommand({&a, &b}, {QPointF(0.125, 0.75), QPointF(7.5, 8.5)},
                                                {a.size(), b.size()}, {12.3f, -0.5f}));
    undoLast();
    QCOMPARE(a.position(), QPointF(0.125, 0.75));
    QCOMPARE(a.angle(), 12.3f);
    QCOMPARE(b.position(), QPointF(7.5, 8.5));
    QCOMPARE(b.angle(), -0.5f);
    redoLast();
    QCOMPARE(a.position(), QPointF(10.25, -3.5));
    QCOMPARE(a.angle(), 45.7f);
    QCOMPARE(b.position(), QPointF(1, 2));
}

void TestPlacementCommands::mappingAlwaysSignals()
{
    CMappingItem item;
    item.position = QPoint(3, 4);
    item.size = QSize(5, 6);
    item.angle = 7.5f;
    PlanView view;
    auto *command = new ChangeMapping2DPosCommand({&item}, {item.position}, {item.size}, {item.angle}, nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Change Mapping(s) position"));
    pushUndoCommand(command);
    QCOMPARE(view.mappingMoved, 1);
    undoLast();
    QCOMPARE(view.mappingMoved, 2);
    QCOMPARE(view.updates, 0);
    QCOMPARE(view.unlocked, 0);
}

void TestPlacementCommands::mappingRedoUndo()
{
    CMappingItem a;
    CMappingItem b;
    a.position = QPoint(100, 100);
    a.size = QSize(50, 20);
    a.angle = 33.3f;
    b.size = QSize(2, 2);

    pushUndoCommand(new ChangeMapping2DPosCommand({&a, &b}, {QPoint(0, 0), QPoint(-1, -1)},
                                                  {QSize(3, 3), QSize(4, 4)}, {0.0f, 1.5f}));
    // The show refits every item, in list order.
    QCOMPARE(m_show->refitted, (QList<CMappingItem *>{&a, &b}));
    QCOMPARE(a.position, QPoint(100, 100));

    undoLast();
    // Set directly: no minimum size for mapping items.
    QCOMPARE(a.position, QPoint(0, 0));
    QCOMPARE(a.size, QSize(3, 3));
    QCOMPARE(a.angle, 0.0f);
    QCOMPARE(b.position, QPoint(-1, -1));
    QCOMPARE(b.size, QSize(4, 4));
    QCOMPARE(b.angle, 1.5f);

    redoLast();
    QCOMPARE(a.position, QPoint(100, 100));
    QCOMPARE(a.size, QSize(50, 20));
    QCOMPARE(a.angle, 33.3f);
    QCOMPARE(b.size, QSize(2, 2));
    QCOMPARE(m_show->refitted.count(), 6);
}

void TestPlacementCommands::framePathSwapsOutlineAndSettings()
{
    C2DFrameItem frame;
    QPainterPath oldOutline;
    oldOutline.addRect(0, 0, 10, 10);
    frame.setOutline(oldOutline);
    frame.setName(QStringLiteral("Stage"));
    frame.setBorderColor(Qt::red);
    const C2DFrameItemSettings oldSettings = frame.settings();

    QPainterPath newOutline;
    newOutline.moveTo(0, 0);
    newOutline.lineTo(20, 5.5);
    newOutline.lineTo(3, 17);
    newOutline.closeSubpath();
    C2DFrameItemSettings newSettings = oldSettings;
    newSettings.kind = C2DFrameItem::Custom;
    newSettings.name = QStringLiteral("Riser");
    newSettings.borderColor = Qt::green;
    newSettings.position = QPointF(1.5, 2.5);
    newSettings.size = QSize(20, 17);
    newSettings.angle = 12.5f;

    PlanView view;
    auto *command = new ModifyFramePathCommand(&frame, oldOutline, oldSettings, newOutline, newSettings, nullptr,
                                               &view);
    QCOMPARE(command->text(), QStringLiteral("Change Frame path"));
    pushUndoCommand(command);
    QCOMPARE(frame.outline(), newOutline);
    QCOMPARE(frame.name(), QStringLiteral("Riser"));
    QCOMPARE(frame.kind(), int(C2DFrameItem::Custom));
    QCOMPARE(frame.borderColor(), QColor(Qt::green));
    QCOMPARE(frame.position(), QPointF(1.5, 2.5));
    QCOMPARE(frame.angle(), 12.5f);

    undoLast();
    QCOMPARE(frame.outline(), oldOutline);
    QCOMPARE(frame.name(), QStringLiteral("Stage"));
    QCOMPARE(frame.borderColor(), QColor(Qt::red));
    QCOMPARE(frame.position(), oldSettings.position);

    redoLast();
    QCOMPARE(frame.outline(), newOutline);
    QCOMPARE(view.updates, 3);
    QCOMPARE(view.unlocked, 0);
}

void TestPlacementCommands::framePathRegistersMedia()
{
    const QString oldPicture = m_dir.filePath(QStringLiteral("old.png"));
    const QString newPicture = m_dir.filePath(QStringLiteral("new.png"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(oldPicture));
    image.fill(Qt::blue);
    QVERIFY(image.save(newPicture));

    CRessourceManager *manager = CRessourceManager::instance();
    const int images = CRessourceManager::Images;
    {
        C2DFrameItem frame;
        frame.setKind(C2DFrameItem::Image);
        frame.setMediaPath(oldPicture, false);
        QCOMPARE(manager->useCountOf(images, oldPicture), 1);

        C2DFrameItemSettings newSettings = frame.settings();
        newSettings.mediaPath = newPicture;
        pushUndoCommand(
            new ModifyFramePathCommand(&frame, frame.outline(), frame.settings(), frame.outline(), newSettings));
        QCOMPARE(frame.mediaPath(), newPicture);
        QCOMPARE(manager->useCountOf(images, newPicture), 1);
        QCOMPARE(manager->useCountOf(images, oldPicture), -1);

        undoLast();
        QCOMPARE(frame.mediaPath(), oldPicture);
        QCOMPARE(manager->useCountOf(images, oldPicture), 1);
        QCOMPARE(manager->useCountOf(images, newPicture), -1);

        redoLast();
        QCOMPARE(manager->useCountOf(images, newPicture), 1);
        QCOMPARE(manager->useCountOf(images, oldPicture), -1);
        clearUndoStack();
    }
    // The frame let its picture go with it.
    QCOMPARE(manager->useCountOf(images, newPicture), -1);
}

void TestPlacementCommands::commandsNeverMerge()
{
    C2DFrameItem frame;
    PlainTestFixture fixture;
    CMappingItem item;
    QUndoStack *stack = undoStack();
    const int steps = stack->count();
    for (int i = 0; i < 2; ++i) {
        pushUndoCommand(new ChangeFixture2DPosCommand({&fixture}, {QPoint(i, i)}, {float(i)}));
        pushUndoCommand(new ChangeFixture2DPosCommand({&fixture}, {QPoint(i, i + 1)}, {float(i)}));
        pushUndoCommand(new ChangeFrame2DPosCommand({&frame}, {QPointF(i, i)}, {QSize(20, 20)}, {0.0f}));
        pushUndoCommand(new ChangeFrame2DPosCommand({&frame}, {QPointF(i, i)}, {QSize(20, 20)}, {0.0f}));
        pushUndoCommand(new ChangeMapping2DPosCommand({&item}, {QPoint(i, i)}, {QSize(1, 1)}, {0.0f}));
        pushUndoCommand(new ChangeMapping2DPosCommand({&item}, {QPoint(i, i)}, {QSize(1, 1)}, {0.0f}));
    }
    QCOMPARE(stack->count(), steps + 12);
    // Consecutive fixture moves share an id but stay two steps.
    undoLast();
    undoLast();
    undoLast();
    undoLast();
    QCOMPARE(fixture.getPosition(), QPoint(1, 2));
    undoLast();
    QCOMPARE(fixture.getPosition(), QPoint(1, 1));
}

QTEST_MAIN(TestPlacementCommands)
#include "tst_placementcommands.moc"
