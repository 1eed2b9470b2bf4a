// The palettes in the main window on the demo project, as a new user meets
// them: the RGB tile clicked, four fixtures added with "Open patch window"
// set, the patch dialog answered on its DMX tab, one undo step taking them
// away again. With PATCH_SCREENSHOT=<folder> the window and the dialogs are
// saved as pictures there.

#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "../views2d/View2DTestSupport.h"

#include "QDialogAddColoredLight.h"
#include "QDialogPatch.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"
#include "QWidgetEffectWindow.h"
#include "QWidgetFixtureType.h"
#include "QWidgetProtocolsWindow.h"
#include "TrovaPro2Palettes.h"

class TestPalettesDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }

    void addRgbFromTheTile()
    {
        CShow::maxUniverse = 100;
        view2dtest::EditorPlan plan;
        QVERIFY(plan.setUp());
        QWidget *panel = TrovaPro2Palettes::install(plan.window, plan.editor);
        QVERIFY(panel);
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        auto *effects = panel->findChild<QWidgetEffectWindow *>();
        QVERIFY(effects && !effects->lists().isEmpty());
        auto *tile = panel->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType1"));
        QVERIFY(tile && tile->isVisible());
        QCOMPARE(tile->text(), QStringLiteral("RGB"));
        PatchTest::screenshot(plan.window, QStringLiteral("palettes-window.png"));

        const int fixturesBefore = plan.project->getNumberOfFixtures();
        const int stepsBefore = undoStack()->count();
        bool addAnswered = false;
        int patchTab = -1;
        // The add dialog first, then the patch dialog it asks for.
        std::function<void()> answer;
        answer = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *add = qobject_cast<QDialogAddColoredLight *>(modal)) {
                add->numberEdit()->setValue(4);
                QVERIFY(QTest::qWaitForWindowExposed(add));
                QVERIFY(add->numberEdit()->isVisible());
                QVERIFY(add->height() >= add->sizeHint().height());
                PatchTest::screenshot(add, QStringLiteral("palettes-add.png"));
                addAnswered = true;
                add->buttonBox()->button(QDialogButtonBox::Ok)->click();
                QTimer::singleShot(0, this, answer);
            } else if (auto *patch = qobject_cast<QDialogPatch *>(modal)) {
                patchTab = patch->tabBar()->currentIndex();
                PatchTest::screenshot(patch, QStringLiteral("palettes-patch.png"));
                patch->reject();
            } else {
                QTimer::singleShot(10, this, answer);
            }
        };
        QTimer::singleShot(0, this, answer);
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(addAnswered);
        QCOMPARE(patchTab, int(QDialogPatch::DmxTab));
        QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore + 4);
        QCOMPARE(undoStack()->count(), stepsBefore + 1);
        PatchTest::screenshot(plan.window, QStringLiteral("palettes-added.png"));
        undoStack()->undo();
        QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore);
    }
};

QTEST_MAIN(TestPalettesDemo)
#include "tst_palettesdemo.moc"
