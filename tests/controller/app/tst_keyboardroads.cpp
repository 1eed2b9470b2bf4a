// A project made from nothing, worked from the keyboard on a display of the
// test's own with its window manager. Space presses the control the
// keyboard moved to (the fixture palette's RGB tile, the scene list's add
// button: a fixture or a scene added; Enter does the same) and stays in a
// focused time field; it plays and stops the scene where no control takes
// it (the timeline clicked, a tile the mouse clicked). A tile reached with
// Tab shows a ring; one clicked does not. The menus open from the keyboard
// (F10, Alt then Down, Alt and a title's letter) and their entries answer
// their letters: File > New by its letter empties the project.

#include "NewProjectTestSupport.h"

#include "DragByMouse.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "QKvlTimeEdit.h"
#include "QWidgetFixtureType.h"
#include "QWidgetPropertiesBlock.h"

#include <QMenu>
#include <QMenuBar>

using namespace newprojecttest;

class TestKeyboardRoads : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    QWidgetFixtureType *rgbTile() const { return palettes->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType1")); }

    // A key as the keyboard gives it: to the widget that has the focus, or
    // to the active window when none has it.
    // A dialog that just closed may leave the window manager still handing
    // the focus back (no window active for a moment on a loaded machine):
    // the key is typed once it has landed, as a user's would be. On a
    // loaded display the window manager may also leave no window active at
    // all after a new window was mapped; the user then brings the window
    // back before typing, and so does this (the window gives the focus
    // back to the control that had it, as the keyboard or the mouse gave it).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!QTest::qWaitFor([]() { return QApplication::activeWindow() != nullptr; }, 2000))
            activate();
        QVERIFY(QApplication::activeWindow());
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            focus = QApplication::activeWindow();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    }

    // Tab pressed from the scene list's kind box until the widget has the
    // focus (false when a round of the window's chain never reached it).
    bool tabTo(QWidget *target)
    {
        scenes->kindCombo()->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 400 && QApplication::focusWidget() != target; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return false;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }

    void activate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // How many pixels of the tile's picture differ from the picture given.
    static int differingPixels(QWidget *tile, const QImage &plain)
    {
        const QImage picture = tile->grab().toImage().convertToFormat(plain.format());
        if (picture.size() != plain.size())
            return picture.width() * picture.height();
        int found = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                found += picture.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
        return found;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the keys go to a display of the test's own");
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void spaceGoesToTheFocusedControl_data()
    {
        QTest::addColumn<QString>("control"); // "tile", "plus", "time", "timeline", "clicked tile"
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("plays"); // else the control took the key
        QTest::newRow("RGB tile reached with Tab, Space") << "tile" << int(Qt::Key_Space) << false;
        QTest::newRow("RGB tile reached with Tab, Enter") << "tile" << int(Qt::Key_Return) << false;
        QTest::newRow("add-scene button reached with Tab, Space") << "plus" << int(Qt::Key_Space) << false;
        QTest::newRow("add-scene button reached with Tab, Enter") << "plus" << int(Qt::Key_Return) << false;
        QTest::newRow("a block's start time field clicked, Space") << "time" << int(Qt::Key_Space) << false;
        QTest::newRow("the timeline clicked, Space") << "timeline" << int(Qt::Key_Space) << true;
        QTest::newRow("RGB tile clicked with the mouse, Space") << "clicked tile" << int(Qt::Key_Space) << true;
    }

    void spaceGoesToTheFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, plays);
        start(false);
        addPatched(1, 1);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        activate();
        const int fixtures = project()->getNumberOfFixtures();
        const int sceneCount = projectScenes().size();
        // The control that is to have the focus when the key comes, and how
        // the user gives it the focus again.
        QWidget *focused = nullptr;
        std::function<void()> regain;
        if (control == QLatin1String("tile")) {
            QVERIFY(tabTo(rgbTile()));
            focused = rgbTile();
        } else if (control == QLatin1String("plus")) {
            QVERIFY(tabTo(scenes->plusButton()));
            focused = scenes->plusButton();
        } else if (control == QLatin1String("clicked tile")) {
            // Its dialog cancelled: the focus stays on the tile.
            const auto cancel = testsupport::NextModal::watch<QDialogAddLight>([](QDialogAddLight *d) { d->reject(); });
            QTest::mouseClick(rgbTile(), Qt::LeftButton);
            QVERIFY(cancel.fired());
            activate();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rgbTile()));
            focused = rgbTile();
        } else if (control == QLatin1String("time")) {
            // A block from the palette's Basic tile dragged onto the new
            // scene's timeline, shown in the dock; its start field clicked.
            QWidget *basic = palettes->findChild<QWidget *>(QStringLiteral("EffectTile0"));
            QVERIFY(basic && basic->isVisible());
            {
                testsupport::ModalAnswerer answers;
                QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), timeline->view(),
                                                 onTimeline(scene, 0, 200)));
            }
            QTRY_COMPARE(blocksOf(scene).size(), 1);
            activate();
            QVERIFY(showByClick(scene, blocksOf(scene).first()));
            auto *panel = qobject_cast<QWidgetPropertiesBlock *>(dock->currentPanel());
            QVERIFY(panel);
            QKvlTimeEdit *startField = panel->findChild<QKvlTimeEdit *>();
            QVERIFY(startField && startField->isVisible());
            QLineEdit *seconds = startField->field(2);
            focused = seconds;
            regain = [seconds] { QTest::mouseClick(seconds, Qt::LeftButton); };
        } else {
            focused = timeline->view();
            regain = [this] {
                QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(timeline->view()->width() / 2, timeline->view()->height() - 20));
            };
        }
        if (regain) {
            regain();
            QTRY_COMPARE(QApplication::focusWidget(), focused);
        }
        bool dialogCame = false;
        // The add dialog the tile opens, answered with one fixture, then the
        // patch dialog with Automatic Patch.
        const auto add = testsupport::NextModal::watch<QDialogAddLight>([&](QDialogAddLight *dialog) {
            dialogCame = true;
            dialog->numberEdit()->setValue(1);
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        const auto patch = testsupport::NextModal::watch<QDialogPatch>([](QDialogPatch *dialog) {
            QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton);
            dialog->accept();
        });
        shot(QStringLiteral("keys-%1-focused.png").arg(QString(control).replace(' ', '-')));
        // On a loaded display the window manager may take the activation
        // away for a moment and give it back; a field that had the focus
        // does not get it back with the window. The user gives it the focus
        // again before the key, as the row did (a control reached with Tab
        // is reached with Tab again).
        if (QApplication::focusWidget() != focused) {
            activate();
            if (regain)
                regain();
            else
                QVERIFY(tabTo(focused));
            QTRY_COMPARE(QApplication::focusWidget(), focused);
        }
        press(Qt::Key(key));
        QApplication::processEvents();
        QCOMPARE(isPlaying(scene), plays);
        if (plays) {
            // The same key stops it (in the window, active as the user has
            // it).
            activate();
            press(Qt::Key(key));
            QVERIFY(!isPlaying(scene));
            return;
        }
        if (control == QLatin1String("tile")) {
            QVERIFY(dialogCame);
            QCOMPARE(project()->getNumberOfFixtures(), fixtures + 1);
        } else if (control == QLatin1String("plus")) {
            QCOMPARE(projectScenes().size(), sceneCount + 1);
        } else {
            QCOMPARE(projectScenes().size(), sceneCount);
            QCOMPARE(project()->getNumberOfFixtures(), fixtures);
        }
    }

    // The RGB tile reached with Tab shows a ring; the same tile focused by
    // a mouse click looks as it does without the focus.
    void tilesShowTheirFocus()
    {
        start(false);
        activate();
        QWidgetFixtureType *tile = rgbTile();
        QVERIFY(tile);
        const QImage plain = tile->grab().toImage();
        QVERIFY(tabTo(tile));
        QApplication::processEvents();
        // A ring all round: at least the tile's width twice over.
        QVERIFY(differingPixels(tile, plain) > 2 * tile->width());
        testsupport::TestScreenshots::keep(tile->grab(), QStringLiteral("keys-tile-ring.png"));
        shot(QStringLiteral("keys-tile-ring-window.png"));
        const auto cancel = testsupport::NextModal::watch<QDialogAddLight>([](QDialogAddLight *d) { d->reject(); });
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(cancel.fired());
        activate();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tile));
        QCOMPARE(differingPixels(tile, plain), 0);
    }

    void menusFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("F10") << "F10";
        QTest::newRow("Alt then Down") << "Alt";
        QTest::newRow("Alt and the title's letter") << "Alt+F";
    }

    // A fixture added, the plan clicked; the File menu opened from the
    // keyboard, its New entry chosen by its letter: the project is a new
    // one (the save question answered Discard).
    void menusFromTheKeyboard()
    {
        QFETCH(QString, road);
        start(false);
        addPatched(1, 1);
        QCOMPARE(project()->getNumberOfFixtures(), 1);
        activate();
        QTest::mouseClick(plan->canvas(), Qt::LeftButton, Qt::NoModifier, plan->canvas()->rect().center());
        QTRY_VERIFY(QApplication::focusWidget());
        QAction *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
        QVERIFY(fileNew);
        QMenu *file = nullptr;
        for (QAction *title : window->menuBar()->actions()) {
            if (title->menu() && title->menu()->actions().contains(fileNew))
                file = title->menu();
        }
        QVERIFY(file);
        QCOMPARE(file->title(), QStringLiteral("&File"));
        if (road == QLatin1String("F10")) {
            press(Qt::Key_F10);
        } else if (road == QLatin1String("Alt")) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(focus, Qt::Key_Alt);
            QTRY_VERIFY(window->menuBar()->hasFocus());
            QTest::keyClick(window->menuBar(), Qt::Key_Down);
        } else {
            press(Qt::Key_F, Qt::AltModifier);
        }
        QTRY_VERIFY(file->isVisible());
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(file));
        testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("keys-menu-%1.png").arg(road));
        QCOMPARE(fileNew->text(), QStringLiteral("&New"));
        QTest::keyClick(file, Qt::Key_N);
        QTRY_VERIFY(!file->isVisible());
        QTRY_COMPARE(project()->getNumberOfFixtures(), 0);
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestKeyboardRoads>(argc, argv, [own](TestKeyboardRoads &test) { test.onOwnDisplay = own; });
}

#include "tst_keyboardroads.moc"
