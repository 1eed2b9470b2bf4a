#pragma once

// The controller's main window on a test settings file, with every question,
// message and file dialog answered by the test, and the controller's project
// classes behind it. The window's project host hands the projects to the
// engine tick as the program does, so the tests read the DMX bytes the
// program would send.

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ProgramHost.h"
#include "QTrovaPro2Style.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "QTrovaPro2WidgetHost.h"
#include "QtKvlCore.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2ProgramHost.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace mainwindowtest {

// The global settings of the tests: a file of their own.
class SettingsHost : public QTrovaPro2WidgetHost
{
public:
    std::unique_ptr<QSettings> settings() const override
    {
        return std::make_unique<QSettings>(dir.filePath(QStringLiteral("global.ini")), QSettings::IniFormat);
    }
    QTemporaryDir dir;
};

// A controller project whose save can be made to fail.
class FailingProject : public CTrovaPro2Project
{
public:
    bool saveProject(QXmlStreamWriter &writer) override
    {
        if (failSaves)
            return false;
        return CTrovaPro2Project::saveProject(writer);
    }
    static inline bool failSaves = false;
};

// The program's host, whose engine tick follows the window's project, as in
// the program (here without output devices).
class EngineHost : public TrovaPro2ProgramHost
{
public:
    // No output devices here.
    void attachWindow(QTrovaPro2MainWindow *) override {}
    void releaseProject() override { TrovaPro2::setEngineProject(nullptr); }
    CShowArchi *createProject() override
    {
        TrovaPro2ProgramHost::resetProjectState();
        return new FailingProject;
    }
    void activateProject(CShowArchi *project) override
    {
        if (beforeActivating)
            beforeActivating(project);
        TrovaPro2::setEngineProject(dynamic_cast<CTrovaPro2Project *>(project));
    }
    bool isHardwareBusy() const override { return hardwareBusy; }
    bool hardwareBusy = false;
    // Fills a project the window made or read before it is shown.
    std::function<void(CShowArchi *)> beforeActivating;
};

inline void installControllerBuilders()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    CBlockRackKinds::registerAll();
}

// The program's style on the application, as the program installs it (once
// per test program).
inline void installProgramStyle(QKvlWidgetHost *host)
{
    if (QKvlStyle::instance())
        return;
    QKvlWidgetHost::setInstance(host);
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QApplication::setStyle(style);
}

struct Window
{
    SettingsHost settings;
    QTrovaPro2MainWindow *window = nullptr;
    EngineHost *host = nullptr;
    QStringList questions;
    QStringList messages;
    QList<QTrovaPro2MainWindow::SaveAnswer> answers;
    QString chosenFile;
    int brokenLinkDialogs = 0;

    void setUp(bool docks = false)
    {
        installControllerBuilders();
        QKvlWidgetHost::setInstance(&settings);
        FailingProject::failSaves = false;
        // Each test starts without settings (recent list, layout).
        QFile::remove(settings.dir.filePath(QStringLiteral("global.ini")));
        questions.clear();
        messages.clear();
        answers.clear();
        chosenFile.clear();
        window = new QTrovaPro2MainWindow;
        // Undo commands mark the application's main window modified.
        QKvlApplication::setMainWindow(window);
        host = new EngineHost;
        window->setProgramHost(host);
        window->setSaveQuestionHandler([this](const QString &, const QString &text) {
            questions.append(text);
            return answers.isEmpty() ? QTrovaPro2MainWindow::AnswerCancel : answers.takeFirst();
        });
        window->setMessageHandler([this](const QString &, const QString &text) { messages.append(text); });
        window->setFileDialogHandler([this](bool, const QString &, const QString &, const QString &) { return chosenFile; });
        window->setQuestionHandler([](const QString &, const QString &) { return 1; });
        // Missing media are counted, not shown (the dialog is modal).
        brokenLinkDialogs = 0;
        window->setBrokenLinkHandler([this](QtKvlBrokenLinkFixerDialog *) { ++brokenLinkDialogs; });
        TrovaPro2::setEngineWindow(window);
        if (docks)
            window->createDocksAndViews();
        window->createNewProject();
    }

    void tearDown()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        QKvlApplication::setMainWindow(nullptr);
        delete window; // releases the project
        window = nullptr;
        QKvlWidgetHost::setInstance(nullptr);
    }

    // The demo project in place of the open one, as the program opens its
    // start-up project.
    CTrovaPro2Project *openDemo()
    {
        host->releaseProject();
        clearUndoStack();
        CShow::destroyCurrent();
        CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
        if (demo) {
            host->activateProject(demo);
            window->projectOpened();
        }
        return demo;
    }

    CTrovaPro2Project *project() const { return dynamic_cast<CTrovaPro2Project *>(window->project()); }

    QString path(const QString &name) const { return settings.dir.filePath(name); }
};

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Waits (events running) until every effect of the project's scenes has its
// tables.
inline bool waitForEffects(CTrovaPro2Project *project, int msecs = 10000)
{
    QList<CEffect *> effects;
    for (CScene *scene : project->getScenesOfArea(nullptr)) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        for (int t = 0; archi && t < archi->timeLineCount(); ++t) {
            for (CTimeLineBlock *block : archi->timeLine(t)->blocks()) {
                auto *blockArchi = dynamic_cast<CTimeLineBlockArchi *>(block);
                auto *rack = blockArchi ? dynamic_cast<CBlockRackWithEffect *>(blockArchi->rack()) : nullptr;
                if (rack && rack->effect())
                    effects.append(rack->effect());
            }
        }
    }
    return QTest::qWaitFor(
        [&effects] {
            return std::all_of(effects.cbegin(), effects.cend(), [](CEffect *effect) { return effect->isComputed(); });
        },
        msecs);
}

// The universes' bytes after the project's first scene played the given
// number of engine ticks from its start (every other scene stopped).
inline QByteArray dmxAfterTicks(CTrovaPro2Project *project, int ticks)
{
    CScene *scene = project->getScenesOfArea(nullptr).value(0, nullptr);
    if (!scene)
        return QByteArray();
    {
        QTimerLocker lock(QStringLiteral("mainwindowtest::dmxAfterTicks"));
        project->StopAllScenes();
        project->startScene(scene);
        for (int i = 0; i < ticks; ++i)
            TrovaPro2::processTask();
    }
    QByteArray bytes;
    for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
        bytes += QByteArray(reinterpret_cast<const char *>(project->getUniverseBuffer(u)), 512);
    return bytes;
}

} // namespace mainwindowtest
