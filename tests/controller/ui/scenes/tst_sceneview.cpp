#include "ScenesTestSupport.h"

#include "../../app/ShowReloadTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CFixtureBeam.h"
#include "CSceneArchi.h"
#include "CStep.h"
#include "QDialogGetText.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QTimerLocker.h"
#include "QTrovaPro2ZoneBar.h"
#include "ComboByMouse.h"
#include "NextModal.h"
#include "QDialogMessage.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

class tst_sceneview : public QObject
{
    Q_OBJECT

    scenestest::SceneWindow sw;

    CSceneArchi *sceneOfRow(int row) const { return QSceneListItem::sceneOf(sw.model()->index(row, 0)); }
    // Puts scenes of these names into the current zone, as the user would:
    // with the plus button, then renamed.
    void addNamed(const QStringList &names) { QVERIFY(scenestest::addNamed(sw, names)); }
    QPoint cellCentre(int row, int column) const
    {
        return sw.table()->visualRect(sw.model()->index(row, column)).center();
    }

private slots:
    void init() { QVERIFY(sw.setUp()); }
    void cleanup() { sw.tearDown(); }

    // A new user opens the demo: its scene is listed and selected, and the
    // window edits it.
    void showsDemoScene()
    {
        CArea *zone = sw.zone();
        QVERIFY(zone);
        QCOMPARE(sw.model()->rowCount(), zone->getNumberOfScenes());
        CTLScenario *demoScene = TrovaPro2DemoProject::demoScene(sw.demo);
        QCOMPARE(sceneOfRow(0), demoScene);
        QCOMPARE(sw.model()->index(0, 2).data().toString(), demoScene->getName());
        QVERIFY(!sw.model()->index(0, 3).data().toString().isEmpty());
        QCOMPARE(sw.view->currentScene(), demoScene);
        QCOMPARE(sw.w.window->currentScene(), static_cast<CScene *>(demoScene));
        QCOMPARE(sw.w.window->sceneView(), sw.view);
    }

    // The next project (read back from a controller, opened, File > New)
    // shows in the list with the scene the window edits highlighted: its
    // zone's first. Its scenes may be made where scenes of the project
    // before lay: here its second scene is the very object the list had
    // highlighted, which the project before no longer held when it went.
    void theNextProjectShowsItsEditedScene()
    {
        CArea *zone = sw.zone();
        CSceneArchi *kept = scenestest::addZoneScenes(zone, {QStringLiteral("Kept")}).first();
        sw.view->OnUpdateView();
        const int keptRow = sw.model()->rowCount() - 1;
        QCOMPARE(sceneOfRow(keptRow), kept);
        QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(keptRow, 2));
        QCOMPARE(sw.w.window->currentScene(), static_cast<CScene *>(kept));
        zone->removeScene(kept);
        sw.demo->DeleteScene(kept);

        sw.w.host->beforeActivating = [kept](CShowArchi *project) {
            CArea *area = project->getArea(0);
            scenestest::addZoneScenes(area, {QStringLiteral("First")});
            kept->setName(QStringLiteral("Second"));
            kept->setArea(area);
            area->addScene(kept);
            project->InsertScene(kept, -1);
        };
        sw.w.answers = {QTrovaPro2MainWindow::AnswerDiscard};
        auto *fileNew = sw.w.window->findChild<QAction *>(QStringLiteral("actionNew"));
        QVERIFY(fileNew);
        fileNew->trigger();
        sw.w.host->beforeActivating = nullptr;

        QCOMPARE(sw.rowNames(), QStringLiteral("First|Second"));
        QList<int> highlighted;
        for (const QModelIndex &index : sw.table()->selectionModel()->selectedRows(0))
            highlighted.append(index.row());
        QCOMPARE(highlighted, QList<int>{0});
        CScene *edited = sw.w.window->currentScene();
        QVERIFY(edited);
        QCOMPARE(edited->getName(), QStringLiteral("First"));
        QCOMPARE(sw.view->selectedScenes(), QList<CSceneArchi *>{sceneOfRow(0)});
    }

    // The duration cell follows the scene while its steps change (the view
    // refreshes it on the window's periodic update).
    void durationFollowsTheSteps()
    {
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        CSceneArchi *sequence = sw.view->currentScene();
        QVERIFY(sequence);
        auto *rack = dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack());
        QVERIFY(rack);
        {
            QTimerLocker lock(QStringLiteral("tst_sceneview durationFollowsTheSteps"));
            rack->addStep(false);
        }
        QVERIFY(rack->step(0));
        const int row = sw.model()->rowCount() - 1;
        QCOMPARE(sceneOfRow(row), sequence);
        QString before = sw.model()->index(row, 3).data().toString();
        for (int seconds : {7, 12, 7}) {
            {
                QTimerLocker lock(QStringLiteral("tst_sceneview durationFollowsTheSteps"));
                rack->step(0)->setWaitTime(KVLTime(0, seconds, 0));
                rack->updateDuration();
            }
            const QString expected = sequence->getDuration().toString(false);
            QVERIFY(expected != before);
            emit sw.w.window->periodicUpdate();
            QTRY_COMPARE(sw.model()->index(row, 3).data().toString(), expected);
            before = expected;
        }
    }

    void create_data()
    {
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("durationShown");
        QTest::newRow("timeline scene") << 0 << 0 << "New Scene" << true;
        QTest::newRow("DMX step sequence") << 1 << 3 << "New DMX sequence" << true;
        QTest::newRow("DALI sequence") << 2 << 2 << "New Dali sequence" << false;
    }
    // The plus button makes a scene of the chosen kind at the end of the
    // zone, selects it, and is one undo step.
    void create()
    {
        QFETCH(int, comboIndex);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, durationShown);
        const QString before = scenestest::zoneNames(sw.zone());
        const int steps = undoStack()->count();
        sw.view->kindCombo()->setCurrentIndex(comboIndex);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        QCOMPARE(undoStack()->count(), steps + 1);
        const int last = sw.model()->rowCount() - 1;
        CSceneArchi *scene = sceneOfRow(last);
        QVERIFY(scene);
        QCOMPARE(int(scene->kind()), kind);
        QCOMPARE(scene->getName(), name);
        QCOMPARE(scene->area(), sw.zone());
        QCOMPARE(sw.view->currentScene(), scene);
        QCOMPARE(sw.table()->selectionModel()->selectedRows(0).value(0).row(), last);
        QCOMPARE(sw.model()->index(last, 3).data().toString().isEmpty(), !durationShown);
        // A second one gets a free name.
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        QCOMPARE(sceneOfRow(last + 1)->getName(), name + QStringLiteral("(2)"));
        undoLast();
        undoLast();
        QCOMPARE(scenestest::zoneNames(sw.zone()), before);
        QCOMPARE(sw.model()->rowCount(), sw.zone()->getNumberOfScenes());
    }

    void rename_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("pushed");
        QTest::newRow("plain") << "Opening" << "Opening" << true;
        QTest::newRow("white space simplified") << "  Big   finale " << "Big finale" << true;
        QTest::newRow("trailing number dropped") << "Show(7)" << "Show" << true;
        QTest::newRow("taken name") << "Other" << "Other(2)" << true;
        QTest::newRow("taken twice") << "Busy" << "Busy(3)" << true;
        QTest::newRow("empty") << "   " << "A" << false;
        QTest::newRow("unchanged") << "A" << "A" << false;
    }
    // The rename makes the name unique in the zone; undo gives back the old.
    void rename()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, pushed);
        addNamed({QStringLiteral("A"), QStringLiteral("Other"), QStringLiteral("Busy"), QStringLiteral("Busy")});
        CSceneArchi *scene = sceneOfRow(sw.model()->rowCount() - 4);
        QCOMPARE(scene->getName(), QStringLiteral("A"));
        const int steps = undoStack()->count();
        QCOMPARE(sw.table()->applySceneName(scene, text), pushed);
        QCOMPARE(scene->getName(), expected);
        QCOMPARE(undoStack()->count(), steps + (pushed ? 1 : 0));
        QVERIFY(sw.rowNames().contains(expected));
        if (pushed) {
            undoLast();
            QCOMPARE(scene->getName(), QStringLiteral("A"));
        }
    }

    // Double click on the name asks for it in a dialog.
    void renameByDoubleClick()
    {
        testsupport::NextModal::answer([](QDialog *dialog) {
            if (auto *edit = dialog->findChild<QLineEdit *>())
                edit->setText(QStringLiteral("Welcome"));
            dialog->accept();
        });
        QTest::mouseDClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        QCOMPARE(sceneOfRow(0)->getName(), QStringLiteral("Welcome"));
        QCOMPARE(sw.model()->index(0, 2).data().toString(), QStringLiteral("Welcome"));
    }

    // Two selected scenes duplicate in one undo step; the copies stay
    // selected.
    void duplicate()
    {
        addNamed({QStringLiteral("A"), QStringLiteral("B")});
        const int count = sw.model()->rowCount();
        sw.view->setSelectedScenes({sceneOfRow(count - 2), sceneOfRow(count - 1)});
        const QString before = scenestest::zoneNames(sw.zone());
        const int steps = undoStack()->count();
        sw.view->onDuplicateSelectedScene();
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Duplicate scenes"));
        QCOMPARE(scenestest::zoneNames(sw.zone()), before + QStringLiteral(" A(2) B(2)"));
        QCOMPARE(sw.view->selectedScenes().size(), 2);
        QCOMPARE(sw.view->selectedScenes().at(0)->getName(), QStringLiteral("A(2)"));
        QCOMPARE(sw.table()->selectionModel()->selectedRows().size(), 2);
        undoLast();
        QCOMPARE(scenestest::zoneNames(sw.zone()), before);
    }

    void reorder_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first just before third") << QList<int>{1} << 3 << "demo B A C";
        QTest::newRow("last to the top") << QList<int>{3} << 0 << "C demo A B";
        QTest::newRow("two to the end") << QList<int>{0, 1} << -1 << "B C demo A";
        QTest::newRow("onto itself") << QList<int>{2} << 2 << "demo A B C";
    }
    // Rows dragged within the table reorder the zone: one undo step.
    void reorder()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QString, expected);
        sw.table()->applySceneName(sceneOfRow(0), QStringLiteral("demo"));
        addNamed({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const QString before = scenestest::zoneNames(sw.zone());
        QModelIndexList indexes;
        for (int row : rows)
            indexes.append(sw.model()->index(row, 2));
        std::unique_ptr<QMimeData> data(sw.model()->mimeData(indexes));
        const QModelIndex parent = target >= 0 ? sw.model()->index(target, 0) : QModelIndex();
        QVERIFY(sw.model()->dropMimeData(data.get(), Qt::CopyAction, -1, -1, parent));
        QCOMPARE(scenestest::zoneNames(sw.zone()), expected);
        QCOMPARE(sw.rowNames(), expected.split(QLatin1Char(' ')).join(QLatin1Char('|')));
        undoLast();
        QCOMPARE(scenestest::zoneNames(sw.zone()), before);
    }

    // Scene rows that come from anywhere but this table are refused.
    void foreignDropIgnored()
    {
        addNamed({QStringLiteral("A"), QStringLiteral("B")});
        const QString before = scenestest::zoneNames(sw.zone());
        const int steps = undoStack()->count();
        std::unique_ptr<QMimeData> data(sw.model()->mimeData({sw.model()->index(0, 0)}));
        QDropEvent drop(cellCentre(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sw.table()->viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(scenestest::zoneNames(sw.zone()), before);
        QCOMPARE(undoStack()->count(), steps);
        // Foreign payloads name no rows.
        QMimeData text;
        text.setText(QStringLiteral("0"));
        QVERIFY(QSceneListItem::draggedRows(&text).isEmpty());
        QVERIFY(!sw.model()->dropMimeData(&text, Qt::CopyAction, 0, 0, QModelIndex()));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("after");
        QTest::newRow("yes") << true << "A C";
        QTest::newRow("no") << false << "A B C D";
    }
    // Delete asks first; Yes takes the scenes out in one step, undo puts
    // them back at their places.
    void deleting()
    {
        QFETCH(bool, yes);
        QFETCH(QString, after);
        sw.table()->applySceneName(sceneOfRow(0), QStringLiteral("A"));
        addNamed({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        sw.yes = yes;
        sw.view->setSelectedScenes({sceneOfRow(1), sceneOfRow(3)});
        sw.table()->setFocus();
        QTest::keyClick(sw.table(), Qt::Key_Delete);
        QCOMPARE(sw.asked.last(), QStringLiteral("Delete multiple scenes"));
        QCOMPARE(scenestest::zoneNames(sw.zone()), after);
        QCOMPARE(sw.rowNames(), after.split(QLatin1Char(' ')).join(QLatin1Char('|')));
        if (yes) {
            QCOMPARE(sw.view->currentScene(), sceneOfRow(0));
            undoLast();
            QCOMPARE(scenestest::zoneNames(sw.zone()), QStringLiteral("A B C D"));
        }
    }

    void switches_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("preselect") << 4;
        QTest::newRow("lock") << 5;
    }
    // A click on a switch cell toggles it through one undo step.
    void switches()
    {
        QFETCH(int, column);
        CSceneArchi *scene = sceneOfRow(0);
        auto state = [&] { return column == 4 ? scene->selectionFlag() : scene->isLocked(); };
        const bool before = state();
        QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, column));
        QCOMPARE(state(), !before);
        undoLast();
        QCOMPARE(state(), before);
    }

    // Keys: Down before any press only clears; Shift+Down extends from the
    // anchor; Up on the first row changes nothing.
    void keys()
    {
        addNamed({QStringLiteral("A"), QStringLiteral("B")});
        sw.table()->setFocus();
        QTest::keyClick(sw.table(), Qt::Key_Down);
        QVERIFY(sw.view->selectedScenes().isEmpty());
        QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        QCOMPARE(sw.view->selectedScenes(), QList<CSceneArchi *>{sceneOfRow(0)});
        QTest::keyClick(sw.table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(sw.table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(sw.view->selectedScenes().size(), 3);
        QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        QTest::keyClick(sw.table(), Qt::Key_Up);
        QCOMPARE(sw.view->selectedScenes(), QList<CSceneArchi *>{sceneOfRow(0)});
    }

    // Copy in one zone, paste in another: the copy belongs to the new zone,
    // keeps only beams of that zone's fixtures, and goes in one undo step.
    void pasteIntoOtherZone()
    {
        CTLScenario *demoScene = TrovaPro2DemoProject::demoScene(sw.demo);
        sw.view->setCurrentScene(demoScene);
        sw.view->copyAction()->trigger();
        QCOMPARE(sw.demo->getSceneClipboard().size(), 1);
        sw.w.window->addArea();
        CArea *target = sw.demo->getArea(sw.demo->getNumberOfAreas() - 1);
        sw.w.window->zoneBar()->setCurrentArea(target);
        QCOMPARE(sw.view->area(), target);
        QCOMPARE(sw.model()->rowCount(), 0);
        const int steps = undoStack()->count();
        sw.view->pasteAction()->trigger();
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(target->getNumberOfScenes(), 1);
        auto *copy = dynamic_cast<CSceneArchi *>(target->getScene(0));
        QVERIFY(copy && copy != demoScene);
        QCOMPARE(copy->area(), target);
        QCOMPARE(copy->getName(), demoScene->getName());
        QCOMPARE(sw.view->currentScene(), copy);
        for (int t = 0; t < copy->timeLineCount(); ++t) {
            for (CTimeLineBlock *block : copy->timeLine(t)->blocks()) {
                auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block);
                if (archi && archi->rack()) {
                    for (CFixtureBeam *beam : archi->rack()->selection().getBeams())
                        QVERIFY(target->containsFixture(beam->getFixture()));
                }
            }
        }
        // The source keeps its beams.
        QVERIFY(!TrovaPro2DemoProject::demoScene(sw.demo)->timeLine(0)->blocks().isEmpty());
        undoLast();
        QCOMPARE(target->getNumberOfScenes(), 0);
    }

    // A damaged recording gives a message and no scene.
    void damagedRecording()
    {
        QStringList messages;
        sw.view->setMessageHandler([&](const QString &, const QString &text) { messages.append(text); });
        const QString path = sw.w.path(QStringLiteral("broken.drec"));
        QVERIFY(mainwindowtest::writeFile(path, QByteArray("not a recording at all", 22)));
        const int rows = sw.model()->rowCount();
        const int steps = undoStack()->count();
        QVERIFY(!sw.view->addRecordedSequence(path));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(sw.model()->rowCount(), rows);
        QCOMPARE(undoStack()->count(), steps);
    }

    // "Add Recorded sequence" by mouse with a file that is not a recording:
    // the real file dialog, then the real message, answered by its OK button;
    // the message goes without freeing what it was not given (a message of
    // the view lives on its stack), and no scene is made.
    void damagedRecordingByMouse()
    {
        const QString path = sw.w.path(QStringLiteral("broken.drec"));
        QVERIFY(mainwindowtest::writeFile(path, QByteArray("not a recording at all", 22)));
        sw.w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(sw.w.window));
        const int rows = sw.model()->rowCount();
        const int steps = undoStack()->count();
        const int recorded = sw.view->kindCombo()->findData(3);
        QVERIFY(recorded >= 0);
        QVERIFY(testsupport::chooseByMouse(sw.view->kindCombo(), recorded));
        QString told;
        QPointer<QDialogMessage> message;
        const auto chooser = testsupport::NextModal::watch<QFileDialog>([&](QFileDialog *dialog) {
            // The message comes once the file is chosen.
            testsupport::NextModal::answer<QDialogMessage>([&](QDialogMessage *shown) {
                message = shown;
                told = shown->text();
                QTest::mouseClick(shown->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        QVERIFY(chooser.fired());
        QVERIFY2(told.startsWith(QStringLiteral("The recorded sequence could not be read")), qPrintable(told));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!message);
        QCOMPARE(sw.model()->rowCount(), rows);
        QCOMPARE(undoStack()->count(), steps);
        // The list still answers.
        QTest::mouseClick(sw.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        QCOMPARE(sw.view->currentScene(), sceneOfRow(0));
    }

    // A readable recording becomes a DMX step sequence of the zone, named
    // after its take, in one undo step.
    void importRecording()
    {
        const QString path = showreloadtest::writeRecording(sw.w.path(QString()));
        QVERIFY(!path.isEmpty());
        const int rows = sw.model()->rowCount();
        const int steps = undoStack()->index();
        QVERIFY(sw.view->addRecordedSequence(path));
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(sw.model()->rowCount(), rows + 1);
        CSceneArchi *scene = sceneOfRow(rows);
        QCOMPARE(int(scene->kind()), 3);
        QCOMPARE(scene->area(), sw.zone());
        QVERIFY(scene->recordedDmxRack());
        QCOMPARE(sw.view->currentScene(), scene);
        undoLast();
        QCOMPARE(sw.model()->rowCount(), rows);
    }

    // What a new user sees: the window with the scene list in its dock.
    void screenshotOfWindow()
    {
        addNamed({QStringLiteral("Intro"), QStringLiteral("Finale")});
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        sw.w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(sw.w.window));
        QVERIFY(sw.view->isVisible());
        QVERIFY(sw.table()->visualRect(sw.model()->index(3, 2)).height() > 0);
        scenestest::screenshot(sw.w.window, QStringLiteral("sceneview"));
    }
};

QTEST_MAIN(tst_sceneview)
#include "tst_sceneview.moc"
