// Every way the window offers to play a scene, as a user takes it: the play
// key with the keyboard in the scene list, after a click on the plan and
// after a click on the timeline (those clicks take the keyboard from a text
// field); "Play from" and "Play from the beginning" of the timeline's menu;
// "Play from cue" of a cue's menu. Each starts the scene at the time it
// names, and the scene list and the editor show it playing.

#include "TimelineWindowTestSupport.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineCue.h"
#include "QSceneListTable.h"
#include "QView2DWidget.h"
#include "QImageButton.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QtTimeLineTimeControl.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

class TestPlayRoads : public QObject
{
    Q_OBJECT

    TimelineWindow m_stage;

    // Chooses the entry of that text in the menu the next event opens.
    void answerMenu(const QString &text, bool *answered)
    {
        *answered = false;
        QTimer::singleShot(0, this, [this, text, answered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                answerMenu(text, answered);
                return;
            }
            for (QAction *action : menu->actions()) {
                if (action->text() == text) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    *answered = true;
                    return;
                }
            }
            menu->close();
        });
    }

    int sceneTime() const
    {
        QTimerLocker lock(QStringLiteral("play roads test"));
        return m_stage.scene->getCurrentTime().totalMsecs();
    }

    // A text field of the window holding the keyboard.
    QLineEdit *focusTextField()
    {
        auto *field = new QLineEdit(m_stage.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
        field->show();
        field->setFocus();
        return field;
    }

private slots:
    void init()
    {
        QVERIFY(m_stage.setUp());
        QWidgetPropertiesDock::install(m_stage.window);
        m_stage.stopAll();
        m_stage.editor->updateView(false);
    }
    void cleanup() { m_stage.tearDown(); }

    void spaceInTheSceneList()
    {
        QSceneListTable *table = m_stage.sceneView->table();
        QVERIFY(table->model()->rowCount() > 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(m_stage.isPlaying());
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(!m_stage.isPlaying());
    }

    void clickTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("plan") << QStringLiteral("plan");
        QTest::newRow("timeline") << QStringLiteral("timeline");
    }

    void clickTakesTheKeyboard()
    {
        QFETCH(QString, where);
        QLineEdit *field = focusTextField();
        QTRY_VERIFY(field->hasFocus());
        QWidget *target = nullptr;
        QPoint at;
        if (where == QLatin1String("plan")) {
            target = m_stage.window->fixtureView()->findChild<QView2DWidget *>();
            QVERIFY(target);
            // An empty place of the plan, off the fixtures.
            at = QPoint(5, target->height() - 5);
        } else {
            target = m_stage.editor->view();
            // The empty lane below the rows.
            at = QPoint(target->width() / 2, target->height() - 20);
        }
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY(!field->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(m_stage.isPlaying());
        QCOMPARE(field->text(), QString());
    }

    void playFromTheMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("fromPointer");
        QTest::newRow("Play from") << QStringLiteral("Play from") << true;
        QTest::newRow("Play from the beginning") << QStringLiteral("Play from the beginning") << false;
    }

    void playFromTheMenu()
    {
        QFETCH(QString, entry);
        QFETCH(bool, fromPointer);
        QtTimeLineViewArchi *view = m_stage.editor->view();
        {
            QTimerLocker lock(QStringLiteral("play roads test"));
            m_stage.scene->setCurrentTime(KVLTime(0, 0, 3000));
        }
        const QPoint at(m_stage.at(0, 2000, 0).x(), view->height() - 20);
        bool answered = false;
        answerMenu(entry, &answered);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &menu);
        QVERIFY(answered);
        QVERIFY(m_stage.isPlaying());
        // The pointer stood at 2 s.
        const int expected = fromPointer ? 2000 : 0;
        QCOMPARE(sceneTime(), expected);
    }

    void playFromCue()
    {
        QtTimeLineViewArchi *view = m_stage.editor->view();
        CRackForSceneWithTimeline *rack = m_stage.editor->manager()->targetRack();
        QVERIFY(rack);
        // The rack does not own its cues.
        CTimeLineCue cueAt1s(KVLTime(0, 0, 1000), QStringLiteral("Cue"));
        {
            QTimerLocker lock(QStringLiteral("play roads test"));
            rack->insertCue(&cueAt1s);
        }
        struct TakeBack
        {
            CRackForSceneWithTimeline *rack;
            CTimeLineCue *cue;
            ~TakeBack()
            {
                QTimerLocker lock(QStringLiteral("play roads test"));
                rack->removeCue(cue);
            }
        } takeBack{rack, &cueAt1s};
        m_stage.editor->updateView(true);
        QtTimeLineTimeControl *bar = view->timeControl();
        QRectF cue;
        if (bar)
            cue = bar->cueRect(0);
        QVERIFY(!cue.isEmpty());
        const QPoint at = cue.center().toPoint();
        bool answered = false;
        answerMenu(QStringLiteral("Play from cue"), &answered);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &menu);
        QVERIFY(answered);
        QVERIFY(m_stage.isPlaying());
        QCOMPARE(sceneTime(), 1000);
    }

    // The block tool bar's play button: the block's content plays on its
    // own, tick after tick, while the scene stays where it is.
    void blockToolBarPlays()
    {
        CTimeLineArchi *line = m_stage.scene->timeLine(0);
        QVERIFY(line && line->getNumberOfBlocks() > 0);
        CTimeLineBlock *block = line->blocks().first();
        const int middle = block->startTime().totalMsecs() + block->duration().totalMsecs() / 2;
        QWidget *view = m_stage.editor->view();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, m_stage.at(0, middle, 20));
        QTRY_COMPARE(m_stage.window->propertiesBlock(), block);
        auto *properties = qobject_cast<QWidgetPropertiesView *>(m_stage.window->propertiesView());
        QVERIFY(properties);
        QImageButton *play = properties->playButton();
        QVERIFY(play && play->isVisible());
        auto bytesAfter = [this](int ticks) {
            m_stage.tick(ticks);
            return QByteArray(reinterpret_cast<const char *>(m_stage.project->getUniverseBuffer(0)), 512);
        };
        const int before = sceneTime();
        // Paused: the same bytes tick after tick.
        QByteArray first = bytesAfter(1);
        QCOMPARE(bytesAfter(10), first);
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!m_stage.isPlaying());
        first = bytesAfter(1);
        QVERIFY(bytesAfter(10) != first);
        QCOMPARE(sceneTime(), before);
        // Pressed again: paused.
        QTest::mouseClick(play, Qt::LeftButton);
        first = bytesAfter(1);
        QCOMPARE(bytesAfter(10), first);
    }
};

QTEST_MAIN(TestPlayRoads)
#include "tst_playroads.moc"
