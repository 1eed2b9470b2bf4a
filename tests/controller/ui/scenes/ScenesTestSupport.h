#pragma once

// Shared set-up of the control dialog tests: the program's style, global
// settings in a temporary folder (both the core's and the widget kit's),
// the demo project, and a way to answer modal dialogs.

#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixture.h"
#include "../mainwindow/MainWindowTestSupport.h"
#include "CShow.h"
#include "QFaderView.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QSceneListItem.h"
#include "QSceneListTable.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "CShowArchi.h"
#include "CShowWithScene.h"
#include "CArea.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QGlobalIni.h"
#include "QKvlWidgetHost.h"
#include "QTrovaPro2Style.h"
#include "QtFeatureManager.h"
#include "TrovaPro2DemoProject.h"
#include "WidgetKit.h"

#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace scenestest {

class SettingsHost : public QKvlWidgetHost
{
public:
    std::unique_ptr<QSettings> settings() const override
    {
        return std::make_unique<QSettings>(QGlobalIni::filePath(), QSettings::IniFormat);
    }
};

// Once per process: the style and the settings file; every call empties the
// settings and sets the percent display.
inline void setUpEnvironment(bool percent = false)
{
    static QTemporaryDir *dir = nullptr;
    if (!dir) {
        dir = new QTemporaryDir;
        QGlobalIni::setFilePath(dir->filePath(QStringLiteral("global.ini")));
        QKvlWidgetHost::setInstance(new SettingsHost);
        initWidgetKitResources();
        auto *style = new QTrovaPro2Style;
        style->setUp();
        QApplication::setFont(style->regularFont());
        QKvlStyle::install(style, nullptr);
    }
    {
        QGlobalIni settings;
        settings.clear();
        settings.setValue(QStringLiteral("timeline/percents"), percent);
    }
    if (QtFeatureManager *manager = QtFeatureManager::instance())
        manager->reloadSettings();
}

// Chooses the entry of that text in the next pop-up menu shown (after its
// exec has started); records the entries' texts.
inline void chooseInPopup(const QString &text, QStringList *entries = nullptr)
{
    QTimer::singleShot(0, qApp, [text, entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (entries && !action->isSeparator())
                entries->append(action->text());
            if (action->text() == text)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
}

// The demo project as the current show, and its blocks.
struct Demo
{
    CTrovaPro2Project *project = nullptr;
    CTLScenario *scene = nullptr;

    bool open()
    {
        clearUndoStack();
        project = TrovaPro2DemoProject::create();
        scene = project ? TrovaPro2DemoProject::demoScene(project) : nullptr;
        return scene != nullptr;
    }
    void close()
    {
        clearUndoStack();
        CShow::destroyCurrent();
        project = nullptr;
        scene = nullptr;
    }
    // The block of a timeline (0 colour effect, 1 position effect).
    CTimeLineBlockArchi *block(int timeLine) const
    {
        CTimeLineArchi *line = scene->timeLine(timeLine);
        return line ? dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(0)) : nullptr;
    }
    CEffect *effect(int timeLine) const
    {
        CTimeLineBlockArchi *b = block(timeLine);
        auto *rack = b ? dynamic_cast<CBlockRackWithEffect *>(b->rack()) : nullptr;
        return rack ? rack->effect() : nullptr;
    }
    // The profile channel at a position of the first fixture (a moving head).
    CFXLChannel *headChannel(int position) const
    {
        CFixture *fixture = project->getFixtures()->at(0);
        CFXLMode *mode = fixture && fixture->getFXLFixture() ? fixture->getFXLFixture()->getMode() : nullptr;
        return mode ? mode->getChannel(position) : nullptr;
    }
};

// A timeline scene that counts how many of its kind are alive.
class CountedScenario : public CTLScenario
{
public:
    CountedScenario(CShowArchi *show, CArea *area, const QString &name)
        : CTLScenario(show, area, false)
    {
        ++alive;
        setName(name);
    }
    ~CountedScenario() override { --alive; }
    static inline int alive = 0;
};

// Puts counted scenes of these names into the zone and the show (no command).
inline QList<CSceneArchi *> addZoneScenes(CArea *zone, const QStringList &names)
{
    QList<CSceneArchi *> made;
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    for (const QString &name : names) {
        auto *scene = new CountedScenario(dynamic_cast<CShowArchi *>(show), zone, name);
        zone->addScene(scene);
        show->InsertScene(scene, -1);
        made.append(scene);
    }
    return made;
}

// The names of the zone's scenes in zone order, joined by spaces.
inline QString zoneNames(const CArea *zone)
{
    QStringList names;
    for (CScene *scene : zone->getScenes())
        names.append(scene->getName());
    return names.join(QLatin1Char(' '));
}

// A new, empty zone of the current project.
inline CArea *newZone(const QString &name)
{
    auto *show = dynamic_cast<CShowArchi *>(currentShow());
    CArea *zone = show->createArea();
    zone->setName(name);
    show->addArea(zone);
    return zone;
}

// The main window with its docks, the scene list in its project dock and
// the demo project open, every question answered by the test.
struct SceneWindow
{
    mainwindowtest::Window w;
    QSceneView *view = nullptr;
    CTrovaPro2Project *demo = nullptr;
    // The answer to the window's Yes/No questions.
    bool yes = true;
    QStringList asked;

    bool setUp()
    {
        setUpEnvironment(false);
        w.setUp(true);
        w.window->setQuestionHandler([this](const QString &title, const QString &) {
            asked.append(title);
            return yes ? 0 : 1;
        });
        view = QSceneViews::install(w.window);
        demo = w.openDemo();
        w.window->resize(1280, 900);
        return view && demo;
    }
    void tearDown()
    {
        w.tearDown();
        view = nullptr;
        demo = nullptr;
    }
    QSceneListTable *table() const { return view->table(); }
    QSceneListItem *model() const { return view->table()->sceneModel(); }
    QString rowNames() const
    {
        QStringList names;
        for (int row = 0; row < model()->rowCount(); ++row)
            names.append(model()->index(row, 2).data().toString());
        return names.join(QLatin1Char('|'));
    }
    CArea *zone() const { return w.window->currentArea(); }
    QFaderView *faders() const { return QSceneViews::faderView(w.window); }
};

// Puts scenes of these names into the window's current zone, as the user
// would: with the plus button, then renamed. False when one is refused.
inline bool addNamed(SceneWindow &sw, const QStringList &names)
{
    for (const QString &name : names) {
        sw.view->kindCombo()->setCurrentIndex(0);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        if (!sw.table()->applySceneName(sw.view->currentScene(), name))
            return false;
    }
    return true;
}

// The universes' bytes after the named scene played the given number of
// engine ticks from its start (every other scene stopped).
inline QByteArray dmxOfScene(CTrovaPro2Project *project, const QString &name, int ticks)
{
    const int index = project->findScene(name, false);
    CScene *scene = index >= 0 ? project->GetScene(index) : nullptr;
    if (!scene)
        return QByteArray();
    {
        QTimerLocker lock(QStringLiteral("scenestest::dmxOfScene"));
        project->StopAllScenes();
        scene->setCurrentTime(KVLTime(0));
        project->startScene(scene);
        for (int i = 0; i < ticks; ++i)
            TrovaPro2::processTask();
        project->StopAllScenes();
    }
    QByteArray bytes;
    for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
        bytes += QByteArray(reinterpret_cast<const char *>(project->getUniverseBuffer(u)), 512);
    return bytes;
}

// Saves a picture of a window when TROVA_SCREENSHOTS names a folder.
inline void screenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TROVA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // On a display, what it shows of a window (OpenGL parts included).
    QPixmap shot;
    if (widget->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb") && widget->screen()) {
        widget->repaint();
        QCoreApplication::processEvents();
        shot = widget->screen()->grabWindow(widget->winId());
    }
    if (shot.isNull())
        shot = widget->grab();
    shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace scenestest
