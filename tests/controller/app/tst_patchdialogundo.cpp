// The patch dialog on the demo as --demo opens it, reached as a user
// reaches it: a DALI group added on the plan's Dali tab with "Open patch
// window" ticked, or Tools > Patch. OK with no change adds nothing to the
// project; a driver chosen on the LED-pixel tab and undone with
// Edit > Undo, or the new group undone, leaves the saved project as it was
// before, byte for byte. A driver whose timing was edited is the one the
// LED-pixel tab shows when the dialog opens again; a change undone with the
// keys in a dialog opened again shows there, and the next edit keeps it.

#include "NewProjectTestSupport.h"

#include "CDaliFixture.h"
#include "ComboByMouse.h"
#include "MenuByMouse.h"
#include "QDialogGetTextWithPatchButton.h"
#include "QButtonCheckBox.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QLedPixelProfileWidget.h"
#include "QControlUnpatchFixtureList.h"
#include "SavedFiles.h"
#include "CLedPixelProfileManager.h"

#include <QMenuBar>
#include <QToolBar>

#include <functional>

using namespace newprojecttest;

class TestPatchDialogUndo : public NewProjectTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (window)
            drop();
        // The next row starts as the program does, with no bus profile an
        // earlier row gave.
        if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
            profiles->clearAssignments();
    }

    void patchDialogAddsNothing_data()
    {
        QTest::addColumn<bool>("group"); // a DALI group with the patch window, else Tools > Patch
        QTest::addColumn<bool>("driver"); // a driver chosen on the LED-pixel tab, else no change
        QTest::newRow("DALI group, OK, group undone") << true << false;
        QTest::newRow("Tools > Patch, OK") << false << false;
        QTest::newRow("Tools > Patch, driver chosen, undone") << false << true;
    }

    void patchDialogAddsNothing()
    {
        QFETCH(bool, group);
        QFETCH(bool, driver);
        QVERIFY(startDemo());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Stopped: a playing scene is not what this is about.
        QTest::keyClick(window, Qt::Key_Space);
        QTemporaryDir dir;
        const QString beforePath = dir.filePath(QStringLiteral("before.arc2"));
        QVERIFY(window->saveFile(beforePath));
        const QByteArray before = testsupport::fileBytes(beforePath);
        QVERIFY(!before.isEmpty());
        const int steps = undoStack()->count();
        const int groups = project()->getDaliGroups().size();

        bool patched = false;
        bool opened = false;
        const auto patch = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
            opened = true;
            if (driver) {
                QTabBar *tabs = dialog->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabRect(QDialogPatch::LedPixelTab).center());
                QKvlComboBox *drivers = dialog->profileWidget()->driverList();
                if (QTest::qWaitFor([drivers] { return drivers->isVisible(); }))
                    patched = testsupport::chooseByMouse(drivers, drivers->count() - 1);
            }
            testsupport::TestScreenshots::keep(dialog->grab(), QStringLiteral("patch-undo-%1-%2.png")
                                                                   .arg(int(group))
                                                                   .arg(int(driver)));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        if (group) {
            // The DALI gear banded on the Dali tab, the list's Add, a name
            // with the patch window left ticked.
            showPlanTab(QFixtureView::DaliTab);
            QList<CFixture *> gear;
            for (CDaliFixture *fixture : project()->getDaliFixtures())
                gear.append(fixture);
            QVERIFY(!gear.isEmpty());
            dragOnPlan(fixturesOnPlan(gear).adjusted(-8, -8, 8, 8));
            QToolButton *add = nullptr;
            for (QWidget *widget : plan->listAction(QFixtureView::DaliTab, 0)->associatedWidgets()) {
                if (auto *button = qobject_cast<QToolButton *>(widget); button && button->isVisible())
                    add = button;
            }
            QVERIFY(add);
            bool ticked = false;
            const auto named = testsupport::NextModal::watch<QDialogGetTextWithPatchButton>(
                [&](QDialogGetTextWithPatchButton *prompt) {
                    ticked = prompt->openPatchBox()->isChecked();
                    prompt->setText(QStringLiteral("Stage"), false);
                    prompt->accept();
                });
            QTest::mouseClick(add, Qt::LeftButton);
            QVERIFY(named.fired());
            QVERIFY(ticked);
            QTRY_VERIFY(opened);
            QCOMPARE(project()->getDaliGroups().size(), groups + 1);
            QCOMPARE(undoStack()->count(), steps + 1);
        } else {
            auto *tool = window->findChild<QAction *>(QStringLiteral("PatchAction"));
            QVERIFY(tool);
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), tool));
            QTRY_VERIFY(opened);
            if (driver) {
                QVERIFY(patched);
                QCOMPARE(undoStack()->count(), steps + 1);
            } else {
                // OK with no change is no edit.
                QCOMPARE(undoStack()->count(), steps);
            }
        }
        if (undoStack()->count() > steps)
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(project()->getDaliGroups().size(), groups);
        const QString afterPath = dir.filePath(QStringLiteral("after.arc2"));
        QVERIFY(window->saveFile(afterPath));
        const QByteArray after = testsupport::fileBytes(afterPath);
        QVERIFY2(after == before, qPrintable(testsupport::firstDifferentLine(before, after)));
    }

    // The LED-pixel tab of Tools > Patch: a driver chosen and its bit time
    // typed, OK. Opened again, the tab shows the driver the bus puts out,
    // and another driver chosen by mouse is the one the saved project holds.
    void editedDriverShownWhenOpenedAgain()
    {
        QVERIFY(startDemo());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        auto *tool = window->findChild<QAction *>(QStringLiteral("PatchAction"));
        QVERIFY(tool);

        // In the dialog, on its LED-pixel tab: what the driver list shows,
        // then the driver of that name chosen by mouse (when given) and the
        // bit time typed (when given), then OK.
        const auto patchBus = [&](const QString &driver, int bitTime) {
            QString shown;
            bool done = false;
            const auto patch = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
                QTabBar *tabs = dialog->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabRect(QDialogPatch::LedPixelTab).center());
                QLedPixelProfileWidget *profile = dialog->profileWidget();
                QKvlComboBox *drivers = profile->driverList();
                if (!QTest::qWaitFor([drivers] { return drivers->isVisible(); }))
                    return;
                shown = drivers->currentText();
                const int entry = drivers->findText(driver);
                if (!driver.isEmpty() && (entry < 0 || !testsupport::chooseByMouse(drivers, entry)))
                    return;
                if (bitTime > 0) {
                    QKvlIntEdit *field = profile->bitTimeField();
                    QTest::mouseClick(field, Qt::LeftButton);
                    field->selectAll();
                    QTest::keyClicks(field, QString::number(bitTime));
                    QTest::keyClick(field, Qt::Key_Return);
                }
                testsupport::TestScreenshots::keep(dialog->grab(),
                                                   QStringLiteral("patch-driver-%1-%2.png").arg(driver).arg(bitTime));
                done = true;
                QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            if (!testsupport::chooseInMenuBar(window->menuBar(), tool) || !QTest::qWaitFor([&] { return patch.fired(); }))
                return QStringLiteral("(no dialog)");
            return done ? shown : QStringLiteral("(not done)");
        };
        CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
        QVERIFY(profiles);
        const int ws2805 = profiles->findBuiltinProfileByName(QStringLiteral("WS2805"));
        const int ws2812 = profiles->findBuiltinProfileByName(QStringLiteral("WS2812"));
        QVERIFY(ws2805 >= 0 && ws2812 >= 0 && profiles->builtinProfile(ws2805).bitTime != 1200);

        QVERIFY(!patchBus(QStringLiteral("WS2805"), 1200).startsWith(QLatin1Char('(')));
        QCOMPARE(profiles->profileOf(0).name, QStringLiteral("WS2805"));
        QCOMPARE(profiles->profileOf(0).bitTime, 1200u);

        QCOMPARE(patchBus(QStringLiteral("WS2812"), 0), QStringLiteral("WS2805"));
        QCOMPARE(profiles->profileOf(0).name, QStringLiteral("WS2812"));
        QCOMPARE(profiles->profileOf(0).bitTime, profiles->builtinProfile(ws2812).bitTime);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("driver.arc2"));
        QVERIFY(window->saveFile(path));
        const QByteArray saved = testsupport::fileBytes(path);
        QVERIFY(saved.contains("WS2812"));
        QVERIFY(!saved.contains("WS2805"));
    }

    // A change made in one Tools > Patch and undone with the keys in the
    // next one: that dialog shows what the undo left, and an edit made
    // there builds on it (the undone value does not come back).
    void undoInTheDialogOpenedAgain_data()
    {
        QTest::addColumn<bool>("pixel"); // a timing on the LED-pixel tab, else a universe added
        QTest::newRow("universe added") << false;
        QTest::newRow("LED-pixel timing typed") << true;
    }

    void undoInTheDialogOpenedAgain()
    {
        QFETCH(bool, pixel);
        QVERIFY(startDemo());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
        QVERIFY(profiles);
        const int ws2805 = profiles->findBuiltinProfileByName(QStringLiteral("WS2805"));
        QVERIFY(ws2805 >= 0);
        const CSpiDriverProfile stock = profiles->builtinProfile(ws2805);
        QVERIFY(stock.bitTime != 1200 && stock.bit0HighTime != 250);
        const int universes = CShow::getNumberOfUniverses();
        QVERIFY(universes >= 2);
        const auto typeInto = [](QKvlIntEdit *field, int value) {
            QTest::mouseClick(field, Qt::LeftButton);
            field->selectAll();
            QTest::keyClicks(field, QString::number(value));
            QTest::keyClick(field, Qt::Key_Return);
        };
        const auto openPixelTab = [](QDialogPatch *dialog) {
            QTabBar *tabs = dialog->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(QDialogPatch::LedPixelTab).center());
            QLedPixelProfileWidget *profile = dialog->profileWidget();
            return QTest::qWaitFor([profile] { return profile->isVisible(); }) ? profile : nullptr;
        };

        QVERIFY(inPatchDialog([&](QDialogPatch *dialog) {
            if (!pixel) {
                QWidget *add = toolButtonOf(dialog, dialog->addAction());
                if (!add)
                    return false;
                QTest::mouseClick(add, Qt::LeftButton);
                return CShow::getNumberOfUniverses() == universes + 1;
            }
            QLedPixelProfileWidget *profile = openPixelTab(dialog);
            if (!profile || !testsupport::chooseByMouse(profile->driverList(), profile->driverList()->findText(stock.name)))
                return false;
            typeInto(profile->bitTimeField(), 1200);
            return profiles->profileOf(0).bitTime == 1200;
        }));

        QString shown;
        QVERIFY(inPatchDialog([&](QDialogPatch *dialog) {
            QWidget *focus = pixel ? static_cast<QWidget *>(openPixelTab(dialog)->bitTimeField())
                                   : static_cast<QWidget *>(dialog->universeList());
            focus->setFocus();
            if (!QTest::qWaitFor([focus] { return QApplication::focusWidget() == focus; }))
                return false;
            QTest::keySequence(focus, QKeySequence::Undo);
            if (!pixel) {
                shown = QStringLiteral("%1 universes").arg(dialog->universeList()->count());
                return true;
            }
            QLedPixelProfileWidget *profile = dialog->profileWidget();
            shown = QStringLiteral("bit time %1").arg(profile->bitTimeField()->value());
            typeInto(profile->bit0HighField(), 250);
            return true;
        }));
        if (!pixel) {
            QCOMPARE(CShow::getNumberOfUniverses(), universes);
            QCOMPARE(shown, QStringLiteral("%1 universes").arg(universes));
        } else {
            QCOMPARE(shown, QStringLiteral("bit time %1").arg(stock.bitTime));
            QCOMPARE(profiles->profileOf(0).bit0HighTime, 250u);
            QCOMPARE(profiles->profileOf(0).bitTime, stock.bitTime);
        }
    }

private:
    // Tools > Patch as a user chooses it; the step runs in the dialog, then
    // OK is clicked. False when the dialog did not come or the step failed.
    bool inPatchDialog(const std::function<bool(QDialogPatch *)> &step)
    {
        auto *tool = window->findChild<QAction *>(QStringLiteral("PatchAction"));
        bool done = false;
        const auto patch = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
            done = step(dialog);
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        return tool && testsupport::chooseInMenuBar(window->menuBar(), tool)
               && QTest::qWaitFor([&] { return patch.fired(); }) && done;
    }

    // The tool bar button of the action, once it shows.
    static QWidget *toolButtonOf(QWidget *dialog, QAction *action)
    {
        QWidget *button = nullptr;
        QTest::qWaitFor([&] {
            for (QToolBar *bar : dialog->findChildren<QToolBar *>())
                if (QWidget *shown = bar->widgetForAction(action))
                    button = shown->isVisible() ? shown : nullptr;
            return button != nullptr;
        });
        return button;
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestPatchDialogUndo>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_patchdialogundo.moc"
