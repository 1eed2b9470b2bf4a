// The demo as the program runs it (the window with its editors and docks,
// the output on the demo's controller and DALI interface, the engine ticking
// on its own timer) and a user's road through it with the mouse while the
// demo scene plays: RDM > the demo controller > two responders (matched to
// the demo's profiles) > Import > Yes > Close; Edit > Undo; the scene
// "DALI", its Color block, Dali commands > Type > Temperature. The last edit
// drops the undone import and with it the fixtures it made; the engine
// plays on without a fault, ten times over, and the nodes keep receiving.

#include "ProgramWindowTestSupport.h"

#include "MenuByMouse.h"
#include "CDaliFixture.h"
#include "TestScreenshots.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CSceneArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "FrlkSim.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "QDaliPresetColourForm.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlTimer.h"
#include "QSceneListTable.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlGearwick.h"
#include "QtKvlRDMDialog.h"
#include "QtKvlRDMFixtureWidget.h"
#include "QtKvlRDMFixturesEnumWidget.h"
#include "QtKvlRDMManager.h"
#include "QtKvlRDMUniverseWidget.h"
#include "QtKvlRDMView.h"
#include "QtKvlStandAloneManager.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "SimDevice.h"
#include "SimRecord.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2FrameSource.h"
#include "TrovaPro2OutputHost.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2TimelineEditor.h"
#include "../../ferrolink/FrlkTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int undoWhilePlayingRounds = 10;

// Opens the combo's list with the mouse and picks the row with the mouse.
bool undoWhilePlayingPick(QComboBox *combo, int row)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
        return false;
    const QModelIndex index = combo->model()->index(row, 0);
    list->scrollTo(index);
    // The pointer moves onto the row first, as a hand would: the list takes
    // a release only away from where the press opened it.
    QWidget *viewport = list->viewport();
    const QPoint at = list->visualRect(index).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([combo, row] { return combo->currentIndex() == row; }, 5000);
}

// The entry of a menu of the menu bar, with the mouse.
bool undoWhilePlayingMenu(QMenuBar *bar, QMenu *menu, QAction *entry)
{
    return entry->associatedWidgets().contains(menu) && testsupport::chooseInMenuBar(bar, entry);
}

} // namespace

class TestUndoWhilePlaying : public QObject, private ProgramWindow
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    std::unique_ptr<TrovaPro2OutputHost> host;
    std::unique_ptr<TrovaPro2FrameSource> frame;
    std::unique_ptr<QtKvlGearwick> gearwick;
    QtKvlRDMManager *rdm = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::shared_ptr<ferrolink::sim::SimDevice> controllerSim;
    std::shared_ptr<ferrolink::sim::SimDevice> daliSim;
    std::unique_ptr<QKvlTimer> engine;
    CTrovaPro2Project *project = nullptr;

    // Answers the boxes the road brings up (Yes to questions, Ok to
    // messages) and drives the RDM window, which runs modally.
    QTimer driver;
    std::function<void()> inRdmWindow;
    QStringList told;

    void answerBoxes()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || qobject_cast<QtKvlRDMDialog *>(box))
            return;
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QPushButton *yes = buttons ? buttons->button(QDialogButtonBox::Yes) : nullptr;
        if (!yes && buttons)
            yes = buttons->button(QDialogButtonBox::Ok);
        told << QString::fromLatin1(box->metaObject()->className());
        if (yes)
            QTest::mouseClick(yes, Qt::LeftButton);
        else
            box->accept();
    }

    quint64 ticks() const { return engine->worker()->tickCount(); }

    // RDM window: the demo controller chosen, two responders (the spots)
    // imported after the question, the window closed; the import made
    // fixtures of the demo's profile, returned in imported.
    void importTwoResponders(QList<CFixture *> &imported)
    {
        const int before = project->getFixtures()->count();
        const QList<CFixture *> listed = project->getFixtures()->toList();
        const QSet<CFixture *> demo(listed.begin(), listed.end());
        int step = 0;
        QString failure;
        QElapsedTimer waited;
        waited.start();
        inRdmWindow = [&] {
            QtKvlRDMDialog *dialog = QtKvlRDMDialog::instance();
            if (!dialog || !dialog->isVisible())
                return;
            // A road that does not go on: what the window shows, and out.
            if (!failure.isEmpty() || waited.elapsed() > 60000) {
                QtKvlRDMUniverseWidget *universe = dialog->view()->fixtureList()->universeWidgets().value(0);
                failure += QStringLiteral(" (at step %1: device %2 of %3, %4 responders, import %5; told: %6)")
                              .arg(step)
                              .arg(dialog->deviceCombo()->currentIndex())
                              .arg(dialog->deviceCombo()->count())
                              .arg(universe ? universe->tiles().size() : -1)
                              .arg(dialog->importButton()->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                              .arg(told.join(QLatin1String(" / ")));
                dialog->reject();
                return;
            }
            // One step at a time; each waits for what the window shows.
            switch (step) {
            case 0:
                step = 1;
                if (!undoWhilePlayingPick(dialog->deviceCombo(), 1))
                    failure = QStringLiteral("the demo controller could not be chosen");
                step = 2;
                break;
            case 2: {
                QtKvlRDMUniverseWidget *universe = dialog->view()->fixtureList()->universeWidgets().value(0);
                if (!universe || universe->tiles().size() != 3 || !dialog->importButton()->isEnabled())
                    return;
                // The wash stays out: two spots go in.
                QtKvlRDMFixtureWidget *wash = universe->tiles().at(2);
                QTest::mouseClick(wash->importButton(), Qt::LeftButton);
                step = 3;
                break;
            }
            case 3:
                if (!dialog->importButton()->isEnabled())
                    return;
                step = 5;
                // Its question runs modally: clicked from a timer of its
                // own, so that this driver answers the question.
                QTimer::singleShot(0, dialog->importButton(),
                                   [dialog] { QTest::mouseClick(dialog->importButton(), Qt::LeftButton); });
                break;
            case 5:
                if (project->getFixtures()->count() != before + 2)
                    return;
                step = 6;
                if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
                else
                    dialog->reject();
                break;
            default:
                break;
            }
        };
        QPushButton *rdmButton = nullptr;
        for (QPushButton *button : palettes->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("RDM"))
                rdmButton = button;
        }
        QVERIFY(rdmButton);
        // The window runs modally until it is closed, inside the release;
        // the palettes may be made again meanwhile, so nothing reads the
        // button after its release.
        const QPoint centre = rdmButton->rect().center();
        const QPoint global = rdmButton->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rdmButton, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rdmButton, &release);
        inRdmWindow = nullptr;
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(step, 6);
        QCOMPARE(project->getFixtures()->count(), before + 2);
        imported.clear();
        QSet<QString> demoProfiles;
        for (CFixture *fixture : project->getFixtures()->toList()) {
            if (!demo.contains(fixture))
                imported << fixture;
            else
                demoProfiles.insert(fixture->getFXLFixture()->getFileKey());
        }
        QCOMPARE(imported.size(), 2);
        // Matched to the demo's own profiles.
        for (CFixture *fixture : qAsConst(imported))
            QVERIFY(demoProfiles.contains(fixture->getFXLFixture()->getFileKey()));
    }

    // The scene "DALI" from the scene list, its Color block in the
    // timeline editor, then Dali commands > Type > Temperature.
    void colourTypeToTemperature()
    {
        CSceneArchi *dali = dynamic_cast<CSceneArchi *>(TrovaPro2DemoProject::daliScene(project));
        QVERIFY(dali);
        QSceneListTable *table = scenes->table();
        int row = -1;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            if (table->sceneAt(table->model()->index(r, 0)) == dali)
                row = r;
        }
        QVERIFY(row >= 0);
        const QModelIndex cell = table->model()->index(row, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(cell).center());
        QTRY_COMPARE(timeline->scene(), static_cast<CScene *>(dali));
        timeline->updateView(true);

        CTimeLineBlockArchi *colour = nullptr;
        for (CTimeLineBlockArchi *block : dali->daliBlocks()) {
            if (block->name() == QLatin1String("Color"))
                colour = block;
        }
        QVERIFY(colour);
        QtTimeLine *line = timeline->view()->list()->rowOf(dynamic_cast<CTimeLineArchi *>(colour->timeLine()));
        QVERIFY(line);
        const KVLTime middle(0, 0, colour->startTime().totalMsecs() + colour->duration().totalMsecs() / 2);
        const QPoint at(int(std::lround(timeline->manager()->metric(1)
                                        + timeline->manager()->timeToPosition(middle, true))),
                        int(line->rect().top() + line->rect().height() / 2));
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(dock->shownBlock(), colour);

        QTabBar *tabs = dock->tabBar();
        int daliTab = -1;
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->tabText(t) == QLatin1String("Dali commands"))
                daliTab = t;
        }
        QVERIFY(daliTab >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(daliTab).center());
        QDaliPresetColourForm *form = nullptr;
        QTRY_VERIFY(([&form, this] {
            for (QDaliPresetColourForm *f : dock->findChildren<QDaliPresetColourForm *>()) {
                if (f->isVisible() && f->typeCombo()->isVisible())
                    form = f;
            }
            return form != nullptr;
        }()));
        QKvlComboBox *type = form->typeCombo();
        const int temperature = type->findText(QStringLiteral("Temperature"));
        QVERIFY(temperature >= 0);
        // Another type first when it shows Temperature already (a later
        // round): the choice is an edit every time.
        if (type->currentIndex() == temperature)
            QVERIFY(undoWhilePlayingPick(type, 0));
        QVERIFY(undoWhilePlayingPick(type, temperature));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        TrovaPro2StartUp::installModel();
        connect(&driver, &QTimer::timeout, this, [this] {
            answerBoxes();
            if (inRdmWindow)
                inRdmWindow();
        });
        driver.start(20);

        // The window as main() builds it (the editors, the scene list, the
        // properties dock).
        install(new ProgramWindowHost, [this](const QString &, const QString &text) { told << text; });
        QVERIFY(plan && palettes && timeline && scenes && dock);

        // The output as the program starts it on the demo's devices.
        {
            QSettings settings(dir.filePath(QStringLiteral("output.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("devices/skipAskImport"), true);
        }
        HardwareOutputManager::deleteInstance();
        frlktest::resetLibrary();
        manager = HardwareOutputManager::instance();
        manager->setSettingsPath(dir.filePath(QStringLiteral("output.ini")));
        manager->setCredentialKeyPath(dir.filePath(QStringLiteral("keys/device.key")));
        manager->setRoutingSettleTime(0);
        host = std::make_unique<TrovaPro2OutputHost>();
        host->setDaliInterface(QString::number(TrovaPro2DemoProject::DaliSerial), 1);
        manager->setHost(host.get());
        host->setOutputManager(manager);
        manager->init();
        standAlone = std::make_unique<QtKvlStandAloneManager>();
        manager->publishCapabilities();
        gearwick = std::make_unique<QtKvlGearwick>();
        rdm = new QtKvlRDMManager;
        controllerSim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(TrovaPro2::kDemoSerial));
        daliSim = ferrolink::sim::plug(TrovaPro2DemoProject::daliInterface());
        QVERIFY(controllerSim && daliSim);

        // The demo, opened as the program opens it.
        CShow::destroyCurrent();
        project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        QVERIFY(TrovaPro2DemoProject::addDali(project));
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(project, QString::number(TrovaPro2::kDemoSerial)));
        host->setConfiguration(standAlone->currentConfig());
        host->setNodeUniverses(CShow::getNumberOfUniverses());
        frame = std::make_unique<TrovaPro2FrameSource>(project);
        manager->setFrameSource(frame.get());
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        QVERIFY(manager->openedDeviceList().contains(controllerSim->libraryDevice()));
        window->setLoopEnabled(true);
        TrovaPro2::setEngineOutput(manager);
        TrovaPro2::setEngineProject(project);
        window->projectOpened();
        window->resize(1500, 1000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        engine = std::make_unique<QKvlTimer>(&TrovaPro2::processTask, 0);
        QVERIFY(engine->waitArmed());
        QTRY_VERIFY(ticks() > 5);
        QVERIFY(TrovaPro2DemoProject::demoScene(project)->getState() == 1);
    }

    void cleanupTestCase()
    {
        driver.stop();
        if (engine)
            engine->stop();
        engine.reset();
        TrovaPro2::setEngineOutput(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        TrovaPro2::instance()->setMainWindow(nullptr);
        clearUndoStack();
        delete rdm;
        rdm = nullptr;
        manager->setFrameSource(nullptr);
        manager->setHost(nullptr);
        host->setOutputManager(nullptr);
        HardwareOutputManager::deleteInstance();
        standAlone->clearConfigurations();
        delete window; // releases the project
        window = nullptr;
        gearwick.reset();
        frame.reset();
        standAlone.reset();
        host.reset();
        controllerSim.reset();
        daliSim.reset();
        ferrolink::sim::unplugAll();
    }

    void importUndoAndEditWhilePlaying()
    {
        const int patched = project->getFixtures()->count();
        for (int round = 0; round < undoWhilePlayingRounds; ++round) {
            QList<CFixture *> imported;
            importTwoResponders(imported);
            if (QTest::currentTestFailed())
                return;
            // The scene plays with them.
            const quint64 withThem = ticks();
            QTRY_VERIFY(ticks() > withThem + 3);
            if (round == 0)
                QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("undo-while-playing-imported.png")));

            QMenu *edit = nullptr;
            for (QAction *entry : window->menuBar()->actions()) {
                if (entry->menu() && entry->menu()->actions().contains(window->undoAction()))
                    edit = entry->menu();
            }
            QVERIFY(edit);
            QVERIFY(undoWhilePlayingMenu(window->menuBar(), edit, window->undoAction()));
            QTRY_COMPARE(project->getFixtures()->count(), patched);
            colourTypeToTemperature();
            if (QTest::currentTestFailed())
                return;
            // The edit is the last step; the undone import is gone.
            QVERIFY(!undoStack()->canRedo());
            QVERIFY(undoStack()->canUndo());
            // The edit dropped the undone import: its fixtures are freed,
            // and nothing the engine reads names them.
            {
                QTimerLocker lock(QStringLiteral("undo while playing test"));
                for (CFixture *fixture : qAsConst(imported))
                    QVERIFY(!project->engineHolds(fixture));
            }
            const quint64 after = ticks();
            const size_t frames = controllerSim->recordCount(ferrolink::sim::SimRecord::Frame);
            QTRY_VERIFY(ticks() > after + 10);
            QTRY_VERIFY(controllerSim->recordCount(ferrolink::sim::SimRecord::Frame) > frames + 10);
            if (round == 0)
                QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("undo-while-playing-edited.png")));
            // A scene plays on (the demo's, looping).
            QTimerLocker lock(QStringLiteral("undo while playing test"));
            QVERIFY(!project->getPlayingScenes().isEmpty());
        }
    }
};

int main(int argc, char **argv)
{
    return runProgramWindowTest<TestUndoWhilePlaying>(argc, argv);
}

#include "tst_undowhileplaying.moc"
