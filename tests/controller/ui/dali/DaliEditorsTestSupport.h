/*
 * Prepares the shared surroundings for the DALI editor tests and offers small helpers for
 * screenshots, rack content and drop events. A test creates a DaliWindow, calls setUp() and goes
 * on only if that returns true, then calls openSequence() to put the sequence in the editor.
 * setUp() registers the window and project in global pointers, which the destructor clears again.
 * Reads of the sequence's blocks and racks take a QTimerLocker.
 */
#pragma once

// The demo project in the main window with the editors installed as the
// program installs them (plan, timeline, scene list with the DALI scene
// editor, properties dock) and a DALI sequence of three blocks (on, dimmer,
// colour) made from the demo's DALI scene; the window shown.

#include "CBlockRackKinds.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QDaliWidget.h"
#include "QFixtureView.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"
#include "QTrovaPro2ZoneBar.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlCore.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneManager.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2TimelineEditor.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QMimeData>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace dalitest {

inline void installStyle()
{
    CBlockRackKinds::registerAll();
    // Makes repeated calls harmless: a test may install the style itself and DaliWindow::setUp()
    // calls this again, but the host and style are created once.
    if (qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        return;
    QKvlWidgetHost::setInstance(new QTrovaPro2WidgetHost);
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QApplication::setStyle(style);
    QKvlStyle::install(style, nullptr);
}

// With DALI_SCREENSHOT=<folder> the widget is saved there.
inline void shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("DALI_SCREENSHOT");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    // Lets pending layout and paint events run, so that the picture shows the widget's current
    // state.
    QApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name));
}

// The rack's content as the project file holds it.
inline QByteArray rackXml(CBlockRackWithDALI *rack)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // saveContent() writes into an element that is already open, so the caller supplies the
    // surrounding one.
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    QTimerLocker lock(QStringLiteral("dali test"));
    rack->saveContent(writer);
    writer.writeEndElement();
    return bytes;
}

inline CBlockRackWithDALI *daliRack(CTimeLineBlockArchi *block)
{
    // Null for a null block as well as for a rack of another kind, so the result of block() can be
    // passed in unchecked.
    return block ? dynamic_cast<CBlockRackWithDALI *>(block->rack()) : nullptr;
}

// A drop event of that MIME data at the position (with the modifiers).
inline std::unique_ptr<QDropEvent> dropEvent(const QPoint &pos, QMimeData *data,
                                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event only points to the MIME data; the caller keeps it alive until the event has been
    // handled.
    return std::make_unique<QDropEvent>(QPointF(pos), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                                        modifiers);
}

struct DaliWindow
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    CSceneArchi *sequence = nullptr;
    QSceneView *sceneView = nullptr;
    QWidgetPropertiesView *dock = nullptr;
    QDaliWidget *editor = nullptr;
    // Filled only if no instance exists yet, so an existing one is neither replaced nor deleted.
    // As members they are destroyed after the destructor's body, when the window is already gone.
    std::unique_ptr<QtKvlGearwick> manager;
    std::unique_ptr<QtKvlStandAloneManager> standAlone;

    // On false the object is only partly set up, with a warning printed unless the window just
    // failed to appear. The destructor copes with that state, a null window included.
    bool setUp()
    {
        installStyle();
        if (!daliCommandManager())
            manager.reset(new QtKvlGearwick);
        if (!QtKvlStandAloneManager::instance())
            standAlone.reset(new QtKvlStandAloneManager);
        // The cast tests the builder's type, because createSceneArchi() below is called through
        // this class.
        if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        window = new QTrovaPro2MainWindow;
        window->createDocksAndViews();
        project = TrovaPro2DemoProject::create();
        if (!project || !TrovaPro2DemoProject::addDali(project)) {
            qWarning("dali test: no demo project");
            return false;
        }
        {
            // Held for the whole change to the project and released at the end of this block,
            // before the window and its editors are connected.
            QTimerLocker lock(QStringLiteral("dali test"));
            project->StopAllScenes();
            CSceneArchi *demo = TrovaPro2DemoProject::daliScene(project);
            auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
            if (!demo || !builder) {
                qWarning("dali test: no demo DALI scene or builder");
                return false;
            }
            sequence = builder->createSceneArchi(project, demo->area(), 2, true);
            sequence->setName(QStringLiteral("DALI sequence"));
            CTimeLineArchi *line = sequence->timeLine(0);
            for (CTimeLineBlockArchi *block : demo->daliBlocks()) {
                // Copies keep the demo scene's own blocks in place; each copy starts at time 0 and
                // belongs to the new line.
                auto *copy = new CTimeLineBlockArchi(*block, line);
                copy->setStartTime(KVLTime(0));
                sequence->addBlock(line, copy);
            }
            project->addSceneToArea(demo->area(), sequence, -1);
        }
        QKvlApplication::setMainWindow(window);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        // Answers each question with 0 at once, so that no test waits for a user.
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->zoneBar()->setProject(project);
        TrovaPro2PlanEditor::install(window);
        TrovaPro2TimelineEditor::install(window);
        sceneView = QSceneViews::install(window);
        dock = QWidgetPropertiesDock::install(window);
        editor = qobject_cast<QDaliWidget *>(window->daliWidget());
        if (!sceneView || !dock || !editor) {
            qWarning("dali test: an editor is missing");
            return false;
        }
        window->resize(1280, 1000);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        window->OnUpdateView();
        // Comes last, so that a test starts with an empty undo stack whatever the setup has
        // pushed.
        clearUndoStack();
        return true;
    }

    // The global pointers are cleared first, so that nothing finds the window through them while
    // it is being deleted. The undo stack is emptied while the window still exists, and the
    // timeline manager goes last.
    ~DaliWindow()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        QKvlApplication::setMainWindow(nullptr);
        clearUndoStack();
        delete window;
        QtTimeLineManager::destroyInstance();
    }

    // The sequence shown in the DALI editor.
    void openSequence()
    {
        editor->setScene(sequence);
        editor->refresh(false);
        window->showSceneEditor(QTrovaPro2MainWindow::DaliWidget);
    }

    CTimeLineBlockArchi *block(int index) const
    {
        QTimerLocker lock(QStringLiteral("dali test"));
        // An index out of range gives null. The lock covers the lookup only, not the caller's
        // later use of the block.
        return sequence->daliBlocks().value(index, nullptr);
    }
    int blockCount() const
    {
        QTimerLocker lock(QStringLiteral("dali test"));
        return sequence->daliBlocks().size();
    }
};

} // namespace dalitest
