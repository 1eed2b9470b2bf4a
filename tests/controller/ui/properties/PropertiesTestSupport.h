#pragma once

// The demo project in the main window with the plan editor, the timeline
// editor, the scene list and the properties dock installed as the program
// installs them, in the program's style; the window shown.

#include "CBlockRack.h"
#include "CSceneArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QDockWidgetCustom.h"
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
#include "QWidgetProperties.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlCore.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2TimelineEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QXmlStreamWriter>
#include <QDir>
#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

namespace propertiestest {

// The program's style, once per test program (glyph buttons, style sheet).
inline void installStyle()
{
    if (qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        return;
    QKvlWidgetHost::setInstance(new QTrovaPro2WidgetHost);
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QApplication::setStyle(style);
    QKvlStyle::install(style, nullptr);
}

// The device as its configuration file holds it.
inline QByteArray deviceXml(CSATouchDevice *device)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    device->save(writer);
    return bytes;
}

// Types the text over the field's text and confirms it with Return.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Opens the list with a click and clicks the item at the index.
inline bool chooseWithMouse(QComboBox *box, int index)
{
    if (index < 0 || !box->isVisible())
        return false;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QAbstractItemView *view = box->view();
    // The open list takes a click on an item once its opening click is
    // over (it ignores releases for a moment after opening).
    return QTest::qWaitFor([box, view, index] {
        if (view->isVisible()) {
            const QRect rect = view->visualRect(view->model()->index(index, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        }
        return !view->isVisible();
    }) && box->currentIndex() == index;
}

// With PROPERTIES_SCREENSHOT=<folder> the widget is saved there.
inline void shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PROPERTIES_SCREENSHOT");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    // Layouts settle in posted events.
    QApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name));
}

struct PropertiesWindow
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    CTLScenario *scene = nullptr;
    QFixtureView *plan = nullptr;
    QtTimeLineArchiWidget *timeLines = nullptr;
    QSceneView *sceneView = nullptr;
    QWidgetPropertiesView *dock = nullptr;

    bool setUp()
    {
        installStyle();
        if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        window = new QTrovaPro2MainWindow;
        window->createDocksAndViews();
        project = TrovaPro2DemoProject::create();
        if (!project)
            return false;
        {
            QTimerLocker lock(QStringLiteral("properties test"));
            project->StopAllScenes();
        }
        scene = TrovaPro2DemoProject::demoScene(project);
        QKvlApplication::setMainWindow(window);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->zoneBar()->setProject(project);
        plan = TrovaPro2PlanEditor::install(window);
        timeLines = TrovaPro2TimelineEditor::install(window);
        sceneView = QSceneViews::install(window);
        dock = QWidgetPropertiesDock::install(window);
        if (!plan || !timeLines || !sceneView || !dock)
            return false;
        window->resize(1280, 1000);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        window->OnUpdateView();
        clearUndoStack();
        window->setWindowModified(false);
        return true;
    }

    ~PropertiesWindow()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        QKvlApplication::setMainWindow(nullptr);
        clearUndoStack();
        delete window; // releases the project
        QtTimeLineManager::destroyInstance();
    }

    // The demo scene's block of that rack type (1 feature, 2 colour or
    // pixel effect, 4 position effect), or null.
    CTimeLineBlockArchi *block(int rackType) const
    {
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            for (CTimeLineBlock *b : scene->timeLine(i)->blocks()) {
                auto *archi = dynamic_cast<CTimeLineBlockArchi *>(b);
                if (archi && archi->rackType() == rackType)
                    return archi;
            }
        }
        return nullptr;
    }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < dock->tabBar()->count(); ++i)
            texts << dock->tabBar()->tabText(i);
        return texts;
    }

    QString panelClass() const
    {
        return dock->currentPanel() ? QString::fromLatin1(dock->currentPanel()->metaObject()->className())
                                    : QString();
    }

    QString dockTitle() const { return window->dock(QTrovaPro2MainWindow::PropertiesDock)->windowTitle(); }
};

} // namespace propertiestest
