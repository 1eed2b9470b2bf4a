// An effect tile dropped in the timeline editor on the demo scene plays over
// the selected beams, and the project saved after it opens again with the
// same block and plays the same DMX bytes.

#include "ShowReloadTestSupport.h"

#include "KvlUndoStack.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"

#include <QMimeData>
#include <QUndoStack>
#include <QTemporaryDir>
#include <QtTest>

using namespace showreloadtest;

namespace {

constexpr int kEditorDropTicks = 100;

// The demo scene's timeline of that name, or null.
CTimeLineArchi *editorDropLine(CTrovaPro2Project *project, const QString &name)
{
    CTLScenario *scene = TrovaPro2DemoProject::demoScene(project);
    for (int i = 0; scene && i < scene->timeLineCount(); ++i) {
        if (scene->timeLine(i)->getName() == name)
            return scene->timeLine(i);
    }
    return nullptr;
}

// Puts the scene back to its start and plays the ticks.
QByteArray editorDropBytesFromStart(CTrovaPro2Project *project, CTLScenario *scene)
{
    {
        QTimerLocker lock(QStringLiteral("timeline editor drop test"));
        project->stopScene(scene);
        project->startScene(scene);
        scene->setCurrentTime(KVLTime(0));
    }
    return engineBytes(project, kEditorDropTicks);
}

} // namespace

class TestTimeLineEditorDrop : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void droppedEffectPlaysAndReloads();
};

void TestTimeLineEditorDrop::droppedEffectPlaysAndReloads()
{
    builder();
    EngineRun run;
    CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
    QVERIFY(demo);
    run.attach(demo);
    CTLScenario *scene = TrovaPro2DemoProject::demoScene(demo);
    QVERIFY(scene);
    // Only the new timeline plays: the demo's own are muted.
    {
        QTimerLocker lock(QStringLiteral("timeline editor drop test"));
        for (int i = 0; i < scene->timeLineCount(); ++i)
            scene->timeLine(i)->setMuted(true);
        scene->insertTimeLine(new CTimeLineArchi(scene, QStringLiteral("Dropped")), -1);
    }
    const QByteArray silent = editorDropBytesFromStart(demo, scene);

    QtTimeLineArchiWidget editor;
    editor.resize(1400, 700);
    editor.setScene(scene);
    editor.show();
    editor.updateView(true);
    CShow::currentShow()->getSelectedBeams() = CFixtureBeamSelections(scene->area()->getBeams());
    QVERIFY(!scene->area()->getBeams().isEmpty());
    QMimeData mime;
    // The beams' rainbow tile (the effect palette's beam colour effect).
    mime.setData(QStringLiteral("EffectID"), "130");
    CTimeLineBlockArchi *block = editor.view()->createDropBlock(&mime);
    QVERIFY(block);
    CTimeLineArchi *line = editorDropLine(demo, QStringLiteral("Dropped"));
    QVERIFY(line);
    QtTimeLine *row = editor.view()->list()->rowOf(line);
    QVERIFY(row);
    const int steps = undoStack()->count();
    const QPoint start(int(editor.manager()->metric(1)) + 1, int(row->rect().top() + 10));
    QVERIFY(editor.view()->dropBlockAt(block, start));
    CShow::currentShow()->getSelectedBeams().clear();
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(line->blocks().size(), 1);
    const CTimeLineBlock *dropped = line->blocks().first();
    QCOMPARE(dropped->startTime().totalMsecs(), 0);
    QCOMPARE(static_cast<const CTimeLineBlockArchi *>(dropped)->rack()->selection().count(),
             scene->area()->getBeams().size());
    QVERIFY(waitForEffects(demo));
    const QByteArray lit = editorDropBytesFromStart(demo, scene);
    QVERIFY(lit != silent);

    // Saved and opened again: the same block, the same bytes.
    const QString name = dropped->name();
    const int duration = dropped->duration().totalMsecs();
    const QString path = dir.filePath(QStringLiteral("dropped.arc2"));
    QVERIFY(demo->saveProjectFile(path));
    editor.setScene(nullptr);
    clearUndoStack();
    run.close();
    QVERIFY(run.open(path));
    QVERIFY(waitForEffects(run.project));
    CTimeLineArchi *again = editorDropLine(run.project, QStringLiteral("Dropped"));
    QVERIFY(again);
    QCOMPARE(again->blocks().size(), 1);
    QCOMPARE(again->blocks().first()->name(), name);
    QCOMPARE(again->blocks().first()->startTime().totalMsecs(), 0);
    QCOMPARE(again->blocks().first()->duration().totalMsecs(), duration);
    CTLScenario *reopened = TrovaPro2DemoProject::demoScene(run.project);
    QVERIFY(reopened);
    QCOMPARE(editorDropBytesFromStart(run.project, reopened), lit);
    run.close();
}

QTEST_MAIN(TestTimeLineEditorDrop)
#include "tst_timelineeditordrop.moc"
