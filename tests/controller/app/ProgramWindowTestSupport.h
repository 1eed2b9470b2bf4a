#pragma once

// The main window as main() builds it: the plan and timeline editors, the
// palettes, the scene list and the properties dock installed as the program
// installs them, every question answered (a save question with Discard),
// the window shown. The engine is ticked by the test.

#include "KvlUndoStack.h"
#include "NextModal.h"
#include "QDialogAddLight.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QKvlIntEdit.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ProgramHost.h"
#include "QWidgetFixtureType.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "QtTimeLineArchiWidget.h"
#include "TrovaPro2.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2TimelineEditor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The program's host without output devices: the engine follows the
// window's project as in the program.
class ProgramWindowHost : public TrovaPro2ProgramHost
{
public:
    void attachWindow(QTrovaPro2MainWindow *) override {}
    void releaseProject() override { TrovaPro2::setEngineProject(nullptr); }
};

struct ProgramWindow
{
    QTrovaPro2MainWindow *window = nullptr;
    QFixtureView *plan = nullptr;
    QWidget *palettes = nullptr;
    QtTimeLineArchiWidget *timeline = nullptr;
    QSceneView *scenes = nullptr;
    QWidgetPropertiesView *dock = nullptr;

    // The window on the host, its editors, scene list and properties dock
    // installed as main() installs them, a save question answered with
    // Discard, its messages given to `messages`; not shown yet.
    void install(QTrovaPro2ProgramHost *host, const QTrovaPro2MainWindow::MessageHandler &messages)
    {
        window = new QTrovaPro2MainWindow;
        window->setProgramHost(host);
        window->setSaveQuestionHandler(
            [](const QString &, const QString &) { return QTrovaPro2MainWindow::AnswerDiscard; });
        window->setMessageHandler(messages);
        window->setBrokenLinkHandler([](QtKvlBrokenLinkFixerDialog *) {});
        window->createDocksAndViews();
        plan = TrovaPro2PlanEditor::install(window);
        palettes = TrovaPro2Palettes::install(window, plan);
        timeline = TrovaPro2TimelineEditor::install(window);
        TrovaPro2::instance()->setMainWindow(window);
        scenes = QSceneViews::install(window);
        dock = QWidgetPropertiesDock::install(window);
    }

    // The same, every question answered and the window shown at the size.
    void build(QTrovaPro2ProgramHost *host, const QSize &size)
    {
        install(host, [](const QString &, const QString &) {});
        window->setQuestionHandler([](const QString &, const QString &) { return 1; });
        window->resize(size);
        window->show();
    }

    void drop()
    {
        TrovaPro2::setEngineProject(nullptr);
        TrovaPro2::instance()->setMainWindow(nullptr);
        clearUndoStack();
        delete window; // releases the project
        window = nullptr;
        plan = nullptr;
        palettes = nullptr;
        timeline = nullptr;
        scenes = nullptr;
        dock = nullptr;
    }

    // The palette's RGB tile clicked, `count` fixtures asked for; `patch`
    // answers the patch dialog the add dialog opens, which is accepted then.
    // Fails the calling test when a dialog does not come.
    void addRgb(const std::function<void(QDialogPatch *)> &patch, int count = 1) { addFromTile(1, patch, count); }

    // The same with the fixture-type tile of the type (FixtureType<type>),
    // its add dialog otherwise as it opens.
    void addFromTile(int type, const std::function<void(QDialogPatch *)> &patch, int count = 1)
    {
        auto *tile = palettes->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType%1").arg(type));
        QVERIFY(tile && tile->isVisible());
        bool patched = false;
        const auto add = testsupport::NextModal::watch<QDialogAddLight>([count](QDialogAddLight *dialog) {
            dialog->numberEdit()->setValue(count);
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        const auto answer = testsupport::NextModal::watch<QDialogPatch>([&patched, patch](QDialogPatch *dialog) {
            patch(dialog);
            patched = true;
            dialog->accept();
        });
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(add.fired());
        QVERIFY(patched);
    }
};

// main() of a test of the program's window: the program's settings in a
// folder of the test, no first-run question; prepare, when given, gets the
// test object before it runs.
template <typename Test>
int runProgramWindowTest(int argc, char **argv, const std::function<void(Test &)> &prepare = {})
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("TROVAPRO2_NO_QUICKSTART", "1");
    TrovaPro2 app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    if (prepare)
        prepare(test);
    return QTest::qExec(&test, argc, argv);
}
