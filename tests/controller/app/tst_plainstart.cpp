// The program started without a file, as a new user starts it: the project
// it opens takes what the user builds in the window. A fixture added from
// the palette shows in the Fixture list and is patched from the patch
// dialog, two scenes added from the scene list are saved, and the project
// opened again (in this process and in a process of its own) has both and
// plays the same bytes. The same after a start-up file that cannot be read.
// A start-up file keeps its name and path; with --demo only the demo loops.

#include "ShowReloadTestSupport.h"
#include "ProgramWindowTestSupport.h"

#include "CArea.h"
#include "CTimeLineKeyValue.h"
#include "QKvlColor.h"
#include "KvlUndoStack.h"
#include "QDialogAddLight.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QFixtureViewTabBar.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetFixtureList.h"
#include "QWidgetFixtureType.h"
#include "QWidgetPropertiesDock.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "TrovaPro2.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2TimelineEditor.h"
#include "NextModal.h"
#include "TestScreenshots.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>


using namespace showreloadtest;

namespace {

constexpr int kPlainStartTicks = 50;

// The scenes of every zone of the open project.
QList<CScene *> plainStartScenes()
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    QList<CScene *> scenes;
    for (int a = 0; show && a < show->getNumberOfAreas(); ++a)
        scenes += show->getArea(a)->getScenes();
    return scenes;
}

// The first scene played from its start (the others stopped).
QByteArray plainStartBytes(CTrovaPro2Project *project)
{
    CScene *first = plainStartScenes().value(0);
    if (!first)
        return QByteArray();
    {
        QTimerLocker lock(QStringLiteral("plain start test"));
        project->StopAllScenes();
        project->startScene(first);
        first->setCurrentTime(KVLTime(0));
    }
    return engineBytes(project, kPlainStartTicks);
}

} // namespace

class TestPlainStart : public QObject, private ProgramWindow
{
    Q_OBJECT

    QTemporaryDir dir;

    CTrovaPro2Project *project() const { return dynamic_cast<CTrovaPro2Project *>(window->project()); }

    // The start the program makes, then the user's road in the window.
    void buildShow(const QStringList &arguments)
    {
        build(new ProgramWindowHost, QSize(1400, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2::instance()->handleArguments(arguments);
        window->projectOpened();
        QVERIFY(project());

        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        QCOMPARE(project()->getNumberOfFixtures(), 1);
        QVERIFY(project()->getFixtures()->toList().first()->isPatched());
        // The Fixture list shows it.
        auto *list = window->findChild<QWidgetFixtureList *>();
        QVERIFY(list);
        QTRY_COMPARE(list->listView->model()->rowCount(), 1);

        // Two scenes from the scene list's plus button.
        scenes->kindCombo()->setCurrentIndex(0);
        QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        QCOMPARE(plainStartScenes().size(), 2);

        // A feature block on the fixture's beams, dropped at the start of
        // the first scene's timeline, at full level.
        auto *first = dynamic_cast<CSceneArchi *>(plainStartScenes().first());
        QVERIFY(first && first->timeLineCount() > 0);
        window->setEditedScene(first);
        QTRY_COMPARE(timeline->scene(), first);
        timeline->updateView(true);
        CShow::currentShow()->getSelectedBeams() = CFixtureBeamSelections(first->area()->getBeams());
        QVERIFY(!first->area()->getBeams().isEmpty());
        QMimeData mime;
        mime.setData(QStringLiteral("EffectID"), "0");
        CTimeLineBlockArchi *block = timeline->view()->createDropBlock(&mime);
        QVERIFY(block);
        QtTimeLine *row = timeline->view()->list()->rowOf(first->timeLine(0));
        QVERIFY(row);
        QVERIFY(timeline->view()->dropBlockAt(
            block, QPoint(int(timeline->manager()->metric(1)) + 1, int(row->rect().top() + 10))));
        CShow::currentShow()->getSelectedBeams().clear();
        QCOMPARE(blocksOf(project()).size(), 1);
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(blocksOf(project()).first()->rack());
        QVERIFY(rack);
        {
            QTimerLocker lock(QStringLiteral("plain start test"));
            CTimeLineAutomationArchi *dimmer = rack->genericGroup()->line(2);
            QVERIFY(dimmer);
            dimmer->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
            CTimeLineAutomationArchi *colour = rack->genericGroup()->line(0);
            QVERIFY(colour);
            colour->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QKvlColor(QColor(255, 120, 0))), 0.0f, 0));
        }
        QVERIFY(waitForEffects(project()));
        rack->update();
        // Scenes play while the plan is off its Builder tab.
        QTest::mouseClick(plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          plan->tabBar()->tabRect(QFixtureView::CanvasTab).center());
        QVERIFY(!window->isBuilderTabShown());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        TrovaPro2StartUp::installModel();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    // A project file named on the command line opens as File > Open opens
    // one: the window's title names it and File > Save writes there without
    // asking for a name. The demo's title names the demo.
    void aStartUpProjectKeepsItsNameAndPath()
    {
        const QString path = dir.filePath(QStringLiteral("named show.arc2"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\"?><SHWFILE><PATCH KVLTLNB=\"0\" KVLTLUNIVERSE=\"2\"></PATCH></SHWFILE>");
        }
        const qint64 written = QFileInfo(path).size();
        build(new ProgramWindowHost, QSize(1400, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath(), path});
        window->projectOpened();
        QVERIFY2(window->windowTitle().startsWith(QStringLiteral("named show.arc2")), qPrintable(window->windowTitle()));
        QCOMPARE(window->currentFile(), QFileInfo(path).absoluteFilePath());
        int asked = 0;
        window->setFileDialogHandler([&asked](bool, const QString &, const QString &, const QString &) {
            ++asked;
            return QString();
        });
        QVERIFY(window->save());
        QCOMPARE(asked, 0);
        // The whole project went there (its zone, its sections).
        QVERIFY(QFileInfo(path).size() > written);
        drop();

        TrovaPro2::instance()->setDemoMode(true);
        build(new ProgramWindowHost, QSize(1400, 1000));
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        TrovaPro2::instance()->setDemoMode(false);
        QVERIFY2(window->windowTitle().startsWith(QStringLiteral("Demo")), qPrintable(window->windowTitle()));
        QVERIFY(window->currentFile().isEmpty());
    }

    // With --demo, the demo scene loops (the tick reads the window's flag);
    // a project file given beside it does not, nor one opened after the
    // demo.
    void onlyTheDemoLoops_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("loops");
        QTest::newRow("the demo") << false << true;
        QTest::newRow("a project beside the demo") << true << false;
    }
    void onlyTheDemoLoops()
    {
        QFETCH(bool, file);
        QFETCH(bool, loops);
        QStringList arguments{QCoreApplication::applicationFilePath()};
        if (file) {
            const QString path = dir.filePath(QStringLiteral("beside the demo.arc2"));
            QFile project(path);
            QVERIFY(project.open(QIODevice::WriteOnly));
            project.write("<?xml version=\"1.0\"?><SHWFILE><PATCH KVLTLNB=\"0\" KVLTLUNIVERSE=\"2\"></PATCH></SHWFILE>");
            project.close();
            arguments << path;
        }
        TrovaPro2::instance()->setDemoMode(true);
        build(new ProgramWindowHost, QSize(1400, 1000));
        TrovaPro2::instance()->handleArguments(arguments);
        window->projectOpened();
        const bool started = window->isLoopEnabled();
        // File > New after it, still in demo mode: its scenes end.
        auto *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
        QVERIFY(fileNew);
        fileNew->trigger();
        const bool renewed = window->isLoopEnabled();
        TrovaPro2::instance()->setDemoMode(false);
        QCOMPARE(started, loops);
        QVERIFY(!renewed);
    }

    // A project without a scene shows the timeline editor, empty, under the
    // plan: on a plain start as after File > New, whichever editor the
    // scene shown before had.
    void anEmptyProjectShowsTheEmptyTimeline_data()
    {
        QTest::addColumn<int>("kindBefore"); // the scene made before File > New, -1 none
        QTest::newRow("plain start") << -1;
        QTest::newRow("File > New after a scene") << 0;
        QTest::newRow("File > New after a Dali sequence") << 2;
    }

    void anEmptyProjectShowsTheEmptyTimeline()
    {
        QFETCH(int, kindBefore);
        build(new ProgramWindowHost, QSize(1400, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        QVERIFY(project());
        QWidget *dali = window->daliWidget();
        QVERIFY(dali);
        if (kindBefore >= 0) {
            // The combo's entry of that kind, then the plus button.
            const int entry = scenes->kindCombo()->findData(kindBefore);
            QVERIFY(entry >= 0);
            scenes->kindCombo()->setCurrentIndex(entry);
            QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
            QCOMPARE(plainStartScenes().size(), 1);
            QCOMPARE(dali->isVisible(), kindBefore == 2);
            auto *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
            QVERIFY(fileNew);
            fileNew->trigger();
            QVERIFY(plainStartScenes().isEmpty());
        }
        QCoreApplication::processEvents();
        testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("empty-project-%1.png").arg(kindBefore + 1));
        QVERIFY(!dali->isVisible());
        QVERIFY(timeline->isVisible());
        QVERIFY(!timeline->scene());
        QVERIFY(timeline->view()->list()->rows().isEmpty());
    }

    void plainStartKeepsWhatTheUserBuilds_data()
    {
        QTest::addColumn<QByteArray>("startFile");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("file that cannot be read") << QByteArray("<SHWFILE><broken");
    }

    void plainStartKeepsWhatTheUserBuilds()
    {
        QFETCH(QByteArray, startFile);
        QStringList arguments{QCoreApplication::applicationFilePath()};
        if (!startFile.isEmpty()) {
            const QString damaged = dir.filePath(QStringLiteral("damaged.arc2"));
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(startFile);
            file.close();
            arguments << damaged;
        }
        buildShow(arguments);
        if (QTest::currentTestFailed())
            return;
        const QByteArray played = plainStartBytes(project());
        QVERIFY(played.count('\0') < played.size());

        // Saved from the window.
        const QString path = dir.filePath(QStringLiteral("plain-%1.arc2").arg(QTest::currentDataTag()).replace(' ', '-'));
        window->setFileDialogHandler([path](bool, const QString &, const QString &, const QString &) { return path; });
        window->onSaveAs();
        QVERIFY(QFileInfo(path).isFile());
        const QStringList names{plainStartScenes().at(0)->getName(), plainStartScenes().at(1)->getName()};

        // Opened again in the window: both scenes, the same bytes.
        window->setFileDialogHandler([](bool, const QString &, const QString &, const QString &) { return QString(); });
        QVERIFY(window->openFile(path, false));
        QCOMPARE(plainStartScenes().size(), 2);
        QCOMPARE((QStringList{plainStartScenes().at(0)->getName(), plainStartScenes().at(1)->getName()}), names);
        QVERIFY(waitForEffects(project()));
        QCOMPARE(plainStartBytes(project()), played);

        // And in a process of its own, as the program opens it.
        QProcess child;
        const QString out = path + QStringLiteral(".bytes");
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/showreload_child"),
                    {path, QString::number(kPlainStartTicks), out});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // That one starts every scene; the second one is empty.
        QCOMPARE(fileBytes(out), played);
    }
};

int main(int argc, char **argv)
{
    return runProgramWindowTest<TestPlainStart>(argc, argv);
}

#include "tst_plainstart.moc"
