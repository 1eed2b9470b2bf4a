#include "TestScreenshots.h"
#include "TimeLineEditorTestSupport.h"

#include "CTLScenario.h"
#include "CTrovaPro2Project.h"
#include "QtAutomation.h"
#include "TrovaPro2DemoProject.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

// The editor on the built-in demo project, driven as a user would: the demo
// scene's timelines with their blocks, then a resize, a move, a copy with
// Ctrl, a crossfade, an unfolded row with an automation point added,
// dragged finely and given a transition from its menu; each one undo step
// that undo takes back. Needs a display (fine drags put the cursor back).
class TestTimeLineEditorDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheDemoScene();
    void editsTheDemoScene();

private:
    QStringList sceneXml() const;
    QPoint at(int line, int msecs, double dy) const;
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    CTrovaPro2Project *m_project = nullptr;
    CTLScenario *m_scene = nullptr;
    QtTimeLineArchiWidget *m_widget = nullptr;
};

void TestTimeLineEditorDemo::initTestCase()
{
    // The demo's built-in profiles are kept in a static filled on first
    // use; the registry of object identities they leave at exit must have
    // been made before it, or it is gone when they are: a first identity
    // is taken here.
    delete new CTimeLineCue(KVLTime());
    m_project = TrovaPro2DemoProject::create();
    QVERIFY(m_project);
    m_scene = TrovaPro2DemoProject::demoScene(m_project);
    QVERIFY(m_scene);
    // A block's unset end slot reads back as the slot after its start once
    // an edit stored it: settled here, as the scene command tests do, so
    // that the saved scene compares before and after an edit.
    for (int i = 0; i < m_scene->timeLineCount(); ++i) {
        for (CTimeLineBlock *b : m_scene->timeLine(i)->blocks()) {
            auto *block = static_cast<CTimeLineBlockArchi *>(b);
            CTimeLineBlockParams params;
            block->readParams(params);
            block->applyParams(params);
        }
    }
    clearUndoStack();
    m_widget = new QtTimeLineArchiWidget;
    m_widget->setWindowTitle(QStringLiteral("Timeline"));
    m_widget->resize(1125, 520);
    m_widget->setScene(m_scene);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    m_widget->updateView(true);
}

void TestTimeLineEditorDemo::cleanupTestCase()
{
    clearUndoStack();
    delete m_widget;
    QtTimeLineManager::destroyInstance();
}

QStringList TestTimeLineEditorDemo::sceneXml() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    m_scene->save(writer);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // A block whose loop follows its content keeps, as its stored loop
    // count, what it answered at its last edit: the saved number changes
    // with edits and undo although nothing plays otherwise. It is left out.
    static const QRegularExpression loop(QStringLiteral(" KVLTLLOOP=\"[^\"]*\"(?=.* KVLTLCUSTOMLOOP=\"FALSE\")"));
    for (QString &line : lines)
        line.remove(loop);
    return lines;
}

QPoint TestTimeLineEditorDemo::at(int line, int msecs, double dy) const
{
    QtTimeLine *row = m_widget->view()->list()->rowOf(m_scene->timeLine(line));
    return QPoint(int(std::lround(m_widget->manager()->metric(1)
                                  + m_widget->manager()->timeToPosition(KVLTime(0, 0, msecs), true))),
                  int(row->rect().top() + dy));
}

void TestTimeLineEditorDemo::drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers)
{
    // QTest's moves on a widget go through the window system, which does
    // not know of QTest's pressed button: the moves are sent with it.
    QWidget *view = m_widget->view();
    auto move = [view, modifiers](const QPoint &p, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(view, &e);
    };
    move(from, Qt::NoButton);
    QTest::mousePress(view, Qt::LeftButton, modifiers, from);
    for (int i = 1; i <= 4; ++i)
        move(from + (to - from) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(view, Qt::LeftButton, modifiers, to);
}

void TestTimeLineEditorDemo::showsTheDemoScene()
{
    QtTimeLineList *list = m_widget->view()->list();
    QCOMPARE(list->rows().size(), m_scene->timeLineCount());
    int shown = 0;
    for (int i = 0; i < m_scene->timeLineCount(); ++i) {
        QtTimeLine *row = list->rowOf(m_scene->timeLine(i));
        QVERIFY(row);
        QCOMPARE(row->blockWidgets().size(), m_scene->timeLine(i)->getNumberOfBlocks());
        shown += row->blockWidgets().size();
        for (QtTimeLineBlock *w : row->blockWidgets())
            QVERIFY(w->zoneRect(QtTimeLineBlock::ZoneFull).width() > 100);
    }
    // Colour, position and feature blocks.
    QVERIFY(shown >= 3);
    testsupport::TestScreenshots::keep(m_widget->grab(), QStringLiteral("i39-demo-shown.png"));
}

void TestTimeLineEditorDemo::editsTheDemoScene()
{
    CTimeLineBlock *colour = m_scene->timeLine(0)->getBlock(0);
    QVERIFY(colour);
    const int length = colour->duration().totalMsecs();
    QVERIFY(length >= 8000);
    QtTimeLine *row = m_widget->view()->list()->rowOf(m_scene->timeLine(0));
    const double lane = row->laneHeight();
    // Unfold the first row (a view setting, saved, no undo step).
    QTest::mouseClick(m_widget->view(), Qt::LeftButton, Qt::NoModifier,
                      row->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
    QVERIFY(!row->isFolded());
    m_widget->updateView(true);
    QList<QStringList> states{sceneXml()};
    const int steps = undoStack()->count();

    // Resize the end to 4 s.
    drag(at(0, length - 40, 10), at(0, 4000, 10));
    QCOMPARE(colour->duration().totalMsecs(), 4000);
    states << sceneXml();
    // Move it to 1 s.
    drag(at(0, 2000, 10), at(0, 3000, 10));
    QCOMPARE(colour->startTime().totalMsecs(), 1000);
    states << sceneXml();
    // Copy it with Ctrl to 6 s.
    drag(at(0, 3000, 10), at(0, 8000, 10), Qt::ControlModifier);
    QCOMPARE(m_scene->timeLine(0)->getNumberOfBlocks(), 2);
    CTimeLineBlock *copy = m_scene->timeLine(0)->getBlock(1);
    QCOMPARE(copy->startTime().totalMsecs(), 6000);
    states << sceneXml();
    // Bring the copy to the first one's end and crossfade them.
    drag(at(0, 8000, 10), at(0, 7000, 10));
    QCOMPARE(copy->startTime().totalMsecs(), 5000);
    states << sceneXml();
    drag(at(0, 4960, lane - 8), at(0, 4360, lane - 8));
    QCOMPARE(colour->fadeOut().totalMsecs(), 600);
    QCOMPARE(colour->linkedNext(), copy);
    states << sceneXml();
    QCOMPARE(undoStack()->count(), steps + 5);

    // Two points on the first sub-line, the second dragged finely, then
    // the segment's transition from the menu.
    const double sub = row->subLineHeight();
    QTest::mouseDClick(m_widget->view(), Qt::LeftButton, Qt::NoModifier, at(0, 2000, lane + sub - 10));
    states << sceneXml();
    QTest::mouseDClick(m_widget->view(), Qt::LeftButton, Qt::NoModifier, at(0, 3000, lane + 10));
    states << sceneXml();
    QCOMPARE(undoStack()->count(), steps + 7);
    QtAutomation *envelope = row->widgetOf(colour)->automations().first();
    QCOMPARE(envelope->pointCount(), 2);
    const double before = envelope->point(1).value;
    const QPoint p1 = (envelope->pointPos(1) + envelope->rect().topLeft()).toPoint();
    // Select it, then drag it with Shift held (fine mode).
    QTest::mouseClick(m_widget->view(), Qt::LeftButton, Qt::NoModifier, p1);
    QCOMPARE(envelope->selection(), QList<int>({1}));
    drag(p1, p1 + QPoint(0, 30), Qt::ShiftModifier);
    QCOMPARE(undoStack()->count(), steps + 8);
    // A hundredth of the mouse: the value moved, but only a little.
    QVERIFY(envelope->point(1).value < before);
    QVERIFY(before - envelope->point(1).value < 0.1);
    states << sceneXml();
    const QPoint p0 = (envelope->pointPos(0) + envelope->rect().topLeft()).toPoint();
    QTest::mouseClick(m_widget->view(), Qt::LeftButton, Qt::NoModifier, p0);
    QTest::mouseClick(m_widget->view(), Qt::LeftButton, Qt::ShiftModifier,
                      (envelope->pointPos(1) + envelope->rect().topLeft()).toPoint());
    QCOMPARE(envelope->selection().size(), 2);
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QMenu *top = menu;
        QAction *found = nullptr;
        for (const QString &name : {QStringLiteral("Transition"), QStringLiteral("Bounce"), QStringLiteral("Out")}) {
            found = nullptr;
            for (QAction *a : menu ? menu->actions() : QList<QAction *>()) {
                if (a->text() == name)
                    found = a;
            }
            menu = found ? found->menu() : nullptr;
        }
        if (found)
            found->trigger();
        if (top)
            top->close();
    });
    const QPoint q1 = (envelope->pointPos(1) + envelope->rect().topLeft()).toPoint();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, q1, m_widget->view()->mapToGlobal(q1));
    QApplication::sendEvent(m_widget->view(), &menu);
    QCOMPARE(undoStack()->count(), steps + 9);
    CTimeLineAutomationArchi *line = static_cast<CTimeLineBlockArchi *>(colour)
                                         ->automationOfKind(m_scene->timeLine(0)->automationKinds().first());
    QCOMPARE(line->getKeyPoint(1)->transition(), 38);
    states << sceneXml();
    m_widget->updateView(true);
    testsupport::TestScreenshots::keep(m_widget->grab(), QStringLiteral("i39-demo-edited.png"));

    // Undo each step, newest first: the scene comes back state by state.
    QCOMPARE(states.size(), 10);
    for (int i = states.size() - 2; i >= 0; --i) {
        undoLast();
        QCOMPARE(sceneXml(), states.at(i));
    }
    m_widget->updateView(true);
    testsupport::TestScreenshots::keep(m_widget->grab(), QStringLiteral("i39-demo-undone.png"));
}

QTEST_MAIN(TestTimeLineEditorDemo)
#include "tst_timelineeditordemo.moc"
