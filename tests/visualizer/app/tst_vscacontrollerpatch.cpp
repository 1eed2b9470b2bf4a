// The controller's patch reaches the visualizer's window through the real
// link segments (the controller is a link half of this process): fixtures
// it takes away leave the scene, and the undo and redo buttons clicked
// afterwards never reach them.

#include "VscaAppTestSupport.h"

#include "../../common/show/ShowPatchTestSupport.h"

#include "CCom3D2.h"
#include "CFixturesChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "CVscaFixture.h"
#include "KvlUndoStack.h"
#include "MenuByMouse.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>

#include <memory>

using namespace VscaAppTest;

namespace {

struct ControllerPatchRecord
{
    QString profile;
    int channel;
    quint64 key;
};

// Every name the scene tree shows, in its order.
QStringList controllerPatchTreeNames(QWidget *window)
{
    QStringList names;
    for (QTreeWidget *tree : window->findChildren<QTreeWidget *>()) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            names << (*it)->text(0);
    }
    return names;
}

} // namespace

Q_DECLARE_METATYPE(ControllerPatchRecord)

class tst_VscaControllerPatch : public QObject
{
    Q_OBJECT

private:
    int round = 0;
    std::unique_ptr<FxlTest::TempLibrary> library;
    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<CCom3D2> controller;
    CViscora2App *app() { return CViscora2App::instance(); }

    // The controller writes its whole patch, as it does after every change.
    bool publish(const QList<ControllerPatchRecord> &records)
    {
        for (const ControllerPatchRecord &r : records) {
            if (!controller->fixturesChannel()->addFixture(r.profile, r.channel, 0, r.key))
                return false;
        }
        return controller->fixturesChannel()->commit();
    }

    // A profile group chosen and renamed in the properties' name field.
    void renameGroup(const QString &from, const QString &to)
    {
        CVscaProject *project = CVscaProject::current();
        CVscaObject *group = nullptr;
        for (CVscaObject *o : project->objects) {
            if (o->getType() == CVscaObject::Group && o->name == from)
                group = o;
        }
        QVERIFY(group);
        project->clearSelection();
        group->setSelected(true, true);
        QLineEdit *name = nullptr;
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->text() == from)
                name = edit;
        }
        QVERIFY(name);
        QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, name->rect().center());
        QTRY_VERIFY(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, to);
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(controllerPatchTreeNames(window.get()).contains(to));
    }

    // The tool bar's undo (or redo) button clicked, each time waiting for
    // its step when there is one to take.
    void clickUndo(int times, bool redo = false)
    {
        const QKeySequence key(redo ? QKeySequence::Redo : QKeySequence::Undo);
        QToolButton *button = nullptr;
        for (QToolButton *b : window->findChildren<QToolButton *>()) {
            if (b->isVisible() && b->defaultAction() && b->defaultAction()->shortcut() == key)
                button = b;
        }
        QVERIFY(button);
        for (int i = 0; i < times; ++i) {
            const bool step = redo ? undoStack()->canRedo() : undoStack()->canUndo();
            const int before = undoStack()->index();
            QTest::mouseClick(button, Qt::LeftButton);
            if (step)
                QTRY_VERIFY(undoStack()->index() != before);
        }
    }

    // The status line's "Points:" value: the vertices the scene draws.
    QString pointsShown() const
    {
        for (QLabel *caption : window->statusBar()->findChildren<QLabel *>()) {
            if (caption->text().trimmed() != QLatin1String("Points:"))
                continue;
            if (auto *value = caption->parentWidget()->findChild<QLabel *>(QStringLiteral("value")))
                return value->text();
        }
        return QString();
    }

    // Where each fixture object stands, by its controller identity.
    QMap<quint64, QVector3D> fixturePlaces() const
    {
        QMap<quint64, QVector3D> places;
        for (CVscaObject *o : CVscaProject::current()->fixtureObjects) {
            if (auto *fixture = dynamic_cast<CVscaFixture *>(o))
                places.insert(fixture->controllerIdentity, fixture->position);
        }
        return places;
    }

    // The project saved by File > Save as... to path; its bytes.
    QByteArray saveAsByMenu(const QString &path)
    {
        window->savePath = path;
        QFile::remove(path);
        if (!testsupport::chooseInMenuBar(window->menuBar(), window->saveAsAction()))
            return QByteArray();
        if (!QFileInfo(path).isFile())
            return QByteArray();
        return fileBytes(path);
    }

private slots:
    void init()
    {
        com3d2::setKeyPrefix(QStringLiteral("vcp%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
        resetSettings();
        library = std::make_unique<FxlTest::TempLibrary>();
        QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Spots/Wash.fxl2"), 4));
        QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Spots/Bar.fxl2"), 3));
        clearUndoStack();
        CVscaProject::setCurrent(new CVscaProject());
        CVscaProject::current()->createNew();
        window = std::make_unique<TestMainWindow>();
        QVERIFY(showBuildView(*window, QSize(1000, 700)));
        window->setCurrentFile(QString());
        // The user ticked "Always import the patch" before.
        app()->setAlwaysImportPatch(true);
        // The controller's half first: the visualizer's half is then this
        // process's link, as it is in the visualizer's own process, and the
        // import reads what the visualizer received.
        controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        app()->startControllerLink();
        QCOMPARE(CCom3D2::instance(), app()->link());
        QVERIFY(QTest::qWaitFor([this] { return app()->isControlled(); }, 10000));
    }
    void cleanup()
    {
        app()->stopControllerLink();
        controller.reset();
        window.reset();
        clearUndoStack();
        CVscaProject::destroyCurrent();
        library.reset();
        com3d2::setKeyPrefix(QString());
    }

    // Undo and redo, by their buttons, after the controller took fixtures
    // away: the fixtures that are gone stay gone, the others stay, and the
    // program goes on.
    void undoAfterTheControllerTookFixturesAway_data()
    {
        QTest::addColumn<bool>("renamedFirst");
        QTest::addColumn<bool>("undoneFirst");
        QTest::newRow("imported only") << false << false;
        QTest::newRow("its profile group renamed") << true << false;
        QTest::newRow("the rename undone") << true << true;
    }
    void undoAfterTheControllerTookFixturesAway()
    {
        QFETCH(bool, renamedFirst);
        QFETCH(bool, undoneFirst);
        const QString wash = QStringLiteral("Spots/Wash.fxl2");
        const QString bar = QStringLiteral("Spots/Bar.fxl2");
        CVscaProject *project = CVscaProject::current();
        QVERIFY(publish({{wash, 0, 11}, {bar, 8, 12}}));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), 2, 10000);
        QTRY_VERIFY(controllerPatchTreeNames(window.get()).contains(QStringLiteral("Bar")));

        if (renamedFirst) {
            // The profile group of the fixture that will go is renamed.
            renameGroup(QStringLiteral("Bar"), QStringLiteral("Truss bars"));
            if (QTest::currentTestFailed())
                return;
            if (undoneFirst) {
                clickUndo(1);
                QTRY_VERIFY(controllerPatchTreeNames(window.get()).contains(QStringLiteral("Bar")));
            }
        }

        // The controller deletes the bar.
        QVERIFY(publish({{wash, 0, 11}}));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), 1, 10000);
        QTRY_VERIFY(!controllerPatchTreeNames(window.get()).contains(QStringLiteral("Bar")));

        clickUndo(4);
        clickUndo(4, true);
        QCOMPARE(project->getNumberOfFixtures(), 1);
        QCOMPARE(project->fixtureObjects.size(), 1);
        const QStringList names = controllerPatchTreeNames(window.get());
        QVERIFY2(names.contains(QStringLiteral("Wash")), qPrintable(names.join(QLatin1Char('|'))));
        QVERIFY2(!names.contains(QStringLiteral("Bar")) && !names.contains(QStringLiteral("Truss bars")),
                 qPrintable(names.join(QLatin1Char('|'))));
    }

    // One import of the controller's patch is one undo step: the undo
    // button gives back the scene as it was before it (the fixtures there
    // before stay where they stood, the saved file is the one saved before)
    // and redo brings the import back as it was laid out.
    void undoOfAnImportGivesBackTheSceneBefore_data()
    {
        QTest::addColumn<QList<ControllerPatchRecord>>("before");
        QTest::addColumn<QList<ControllerPatchRecord>>("after");
        const QString wash = QStringLiteral("Spots/Wash.fxl2");
        const QString bar = QStringLiteral("Spots/Bar.fxl2");
        QTest::newRow("into an empty scene")
            << QList<ControllerPatchRecord>{}
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}, {bar, 16, 13}, {wash, 24, 14}};
        QTest::newRow("beside fixtures imported before")
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}, {wash, 16, 13}}
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}, {wash, 16, 13}, {bar, 40, 14}, {bar, 48, 15}};
        QTest::newRow("one fixture new beside them")
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}}
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}, {bar, 40, 13}};
        QTest::newRow("one re-addressed, two new")
            << QList<ControllerPatchRecord>{{wash, 0, 11}, {wash, 8, 12}}
            << QList<ControllerPatchRecord>{{wash, 100, 11}, {wash, 8, 12}, {bar, 40, 13}, {bar, 48, 14}};
    }
    void undoOfAnImportGivesBackTheSceneBefore()
    {
        QFETCH(QList<ControllerPatchRecord>, before);
        QFETCH(QList<ControllerPatchRecord>, after);
        CVscaProject *project = CVscaProject::current();
        if (!before.isEmpty()) {
            QVERIFY(publish(before));
            QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), before.size(), 10000);
        }
        QTemporaryDir dir;
        const QByteArray saved = saveAsByMenu(dir.filePath(QStringLiteral("before.vsca2")));
        QVERIFY(!saved.isEmpty());
        QVERIFY(!undoStack()->canUndo());
        const QMap<quint64, QVector3D> placesBefore = fixturePlaces();
        QCOMPARE(placesBefore.size(), before.size());

        QVERIFY(publish(after));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), after.size(), 10000);
        QTRY_VERIFY(!window->isBusy() && !app()->isPatchImportPending());
        const QMap<quint64, QVector3D> placesAfter = fixturePlaces();
        QCOMPARE(placesAfter.size(), after.size());
        const QString pointsAfter = pointsShown();
        QVERIFY(!pointsAfter.isEmpty());

        clickUndo(1);
        QCOMPARE(fixturePlaces(), placesBefore);
        QCOMPARE(project->getNumberOfFixtures(), before.size());
        QVERIFY(!undoStack()->canUndo());
        QVERIFY(saveAsByMenu(dir.filePath(QStringLiteral("undone.vsca2"))) == saved);

        // Saving cleared the steps: the import is published again and
        // taken again, then undone and redone by the buttons.
        QVERIFY(publish(before));
        QVERIFY(publish(after));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), after.size(), 10000);
        QTRY_VERIFY(!window->isBusy() && !app()->isPatchImportPending());
        QCOMPARE(fixturePlaces(), placesAfter);
        clickUndo(1);
        QCOMPARE(fixturePlaces(), placesBefore);
        clickUndo(1, true);
        QCOMPARE(fixturePlaces(), placesAfter);
        // The fixtures back are drawn once, as after the import.
        QCOMPARE(pointsShown(), pointsAfter);
    }

    // The controller changes its patch while File > Save as... writes the
    // project (the window busy): the change is imported once the save is
    // over, not lost until the controller's next change.
    void aPatchChangeDuringASaveIsImportedAfterIt()
    {
        const QString wash = QStringLiteral("Spots/Wash.fxl2");
        CVscaProject *project = CVscaProject::current();
        QVERIFY(publish({{wash, 0, 11}}));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), 1, 10000);
        QTRY_VERIFY(!window->isBusy() && !app()->isPatchImportPending());

        QSignalSpy seen(app()->link(), &CCom3D2::onFixturesChanged);
        bool publishedWhileBusy = false;
        QTimer duringSave;
        duringSave.setInterval(0);
        connect(&duringSave, &QTimer::timeout, this, [&] {
            if (!window->isBusy())
                return;
            duringSave.stop();
            publishedWhileBusy = publish({{wash, 0, 11}, {wash, 8, 12}});
            // The link's poll has seen the change; its slot call is then
            // queued, and delivered while the save is still under way.
            if (!QTest::qWaitFor([&] { return seen.count() > 0; }, 10000))
                publishedWhileBusy = false;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        duringSave.start();
        QTemporaryDir dir;
        QVERIFY(!saveAsByMenu(dir.filePath(QStringLiteral("saved.vsca2"))).isEmpty());
        QVERIFY(publishedWhileBusy);
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), 2, 10000);
        QTRY_VERIFY(!app()->isPatchImportPending());
        QCOMPARE(fixturePlaces().keys(), (QList<quint64>{11, 12}));
    }

    // An imported fixture whose profile group was renamed, once the
    // controller has ended: undoing both steps and redoing them brings back
    // the fixture in its renamed group.
    void undoneImportComesBackInItsRenamedGroup()
    {
        CVscaProject *project = CVscaProject::current();
        QVERIFY(publish({{QStringLiteral("Spots/Bar.fxl2"), 8, 12}}));
        QTRY_COMPARE_WITH_TIMEOUT(project->getNumberOfFixtures(), 1, 10000);
        QTRY_VERIFY(controllerPatchTreeNames(window.get()).contains(QStringLiteral("Bar")));
        renameGroup(QStringLiteral("Bar"), QStringLiteral("Truss bars"));
        if (QTest::currentTestFailed())
            return;
        // The controller ends; the visualizer goes on alone.
        app()->stopControllerLink();
        controller.reset();
        // Everything undone, then everything redone.
        const int steps = undoStack()->index();
        clickUndo(steps);
        QVERIFY(!undoStack()->canUndo());
        QCOMPARE(project->getNumberOfFixtures(), 0);
        clickUndo(steps, true);
        QVERIFY(!undoStack()->canRedo());
        QCOMPARE(project->getNumberOfFixtures(), 1);
        const QStringList names = controllerPatchTreeNames(window.get());
        QVERIFY2(names.contains(QStringLiteral("Truss bars")) && !names.contains(QStringLiteral("Bar")),
                 qPrintable(names.join(QLatin1Char('|'))));
        QCOMPARE(project->fixtureObjects.size(), 1);
        QCOMPARE(project->fixtureObjects.first()->getParent()->name, QStringLiteral("Truss bars"));
    }
};

VSCA_APP_TEST_MAIN(tst_VscaControllerPatch)
#include "tst_vscacontrollerpatch.moc"
