#pragma once

// The demo in its window with the stand-alone views installed as main()
// installs them, and the Outputs tab's Add driven by mouse: shared by the
// tests of the nodes a user adds in the window.

#include "NewProjectTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "ComboByMouse.h"
#include "ComboOutputDelegate.h"
#include "NextModal.h"
#include "OutputsByMouse.h"
#include "QDialogAddSubDevice.h"
#include "QKvlComboBox.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QTriggerTabView.h"
#include "QWidgetPropertiesDock.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "TestScreenshots.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2StandAloneShows.h"
#include "TrovaPro2TriggerViews.h"

#include <QDialogButtonBox>
#include <QTabBar>
#include <QToolBar>

#include <memory>

namespace newprojecttest {

struct StandAloneDemoWindow : NewProjectWindow
{
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    QtKvlDeviceView *devices = nullptr;
    QTriggerTabView *triggers = nullptr;
    QOutputsView *outputs = nullptr;

    // From the test's initTestCase: the settings' output keys (the given
    // nodes, none where empty; the program's own receiving sockets on free
    // ports, beside the test's listeners), then the stand-alone manager,
    // the model and the hardware output of the demo, started as main()
    // starts them.
    void startDemoHardware(const QString &artNetNode, const QString &sacnNode)
    {
        {
            const std::unique_ptr<QSettings> settings = TrovaPro2::globalSettings();
            const auto name = [&settings](const QString &key, const QString &node) {
                if (node.isEmpty())
                    settings->remove(key);
                else
                    settings->setValue(key, node);
            };
            name(QStringLiteral("output/artNetNode"), artNetNode);
            name(QStringLiteral("output/sacnNode"), sacnNode);
            settings->setValue(QStringLiteral("output/artNetListenPort"), 0);
            settings->setValue(QStringLiteral("output/sacnListenPort"), 0);
            settings->setValue(QStringLiteral("devices/skipAskImport"), true);
        }
        standAlone = std::make_unique<QtKvlStandAloneManager>();
        TrovaPro2StartUp::installModel();
        TrovaPro2::instance()->setDemoMode(true);
        TrovaPro2::instance()->initHardware();
        TrovaPro2::instance()->startHardware();
    }

    // The demo as the program opens it with --demo, the stand-alone views
    // installed as main() installs them.
    void startDemo()
    {
        build(new TrovaPro2ProgramHost, QSize(1600, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TrovaPro2TriggerViews::install(window);
        QOutputsView::install(window);
        TrovaPro2DeviceViews::install(window);
        QtKvlStandAlonePageView::install(window);
        TrovaPro2DeviceViews::connectStandAloneViews(window);
        QWidgetPropertiesDock::connectStandAloneViews(window);
        // Tools > Device import and the wizard, as main() installs them.
        TrovaPro2StandAloneShows::install(window);
        TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
        window->projectOpened();
        QVERIFY(project());
        window->showView(QTrovaPro2ViewTable::StandAlone);
        window->OnUpdateView();
        devices = qobject_cast<QtKvlDeviceView *>(window->deviceView());
        triggers = qobject_cast<QTriggerTabView *>(window->triggerTabView());
        outputs = triggers ? dynamic_cast<QOutputsView *>(triggers->outputsView()) : nullptr;
        QVERIFY(devices && triggers && outputs);
    }

    // The end of a case: the window and the shows' hooks gone, and the
    // configuration (the next demo comes with one of its own).
    void endStandAloneCase()
    {
        TrovaPro2StandAloneShows::uninstall();
        if (window)
            drop();
        standAlone->clearConfigurations();
    }

    // The end of the test: the nodes and the stand-alone manager gone.
    void endStandAloneDemo()
    {
        tearDownNodes();
        if (standAlone)
            standAlone->clearConfigurations();
        standAlone.reset();
    }

    CSAControllerDevice *demoController() const
    {
        CSAConfig *config = standAlone->currentConfig();
        return config ? dynamic_cast<CSAControllerDevice *>(config->deviceAt(0)) : nullptr;
    }

    // The demo's controller clicked in the device tree, then the Outputs tab.
    void openControllerOutputs()
    {
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        QtKvlDeviceTree *tree = devices->tree();
        const QModelIndex row = tree->indexOfDevice(controller);
        QVERIFY(row.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
        QTabBar *tabs = triggers->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(QTriggerTabView::OutputsTab).center());
        QCOMPARE(outputs->device(), controller);
    }

    // The demo controller's port of that row of its Outputs tab set to
    // Input by mouse (a port the controller records or reads from).
    void portToInputByMouse(int row, const QString &name)
    {
        openControllerOutputs();
        if (QTest::currentTestFailed())
            return;
        outputstest::portRowToInputByMouse(outputs, row, name);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(demoController()->universeAt(row)->type(), 0);
    }

    // The Outputs tab's Add, the row of the dialog's Device box with that
    // text chosen by mouse, OK: the node the controller got. rows: the
    // box's texts as the dialog showed them.
    CSASubDevice *addListedNode(const QString &row, QStringList *rows = nullptr)
    {
        CSAControllerDevice *controller = demoController();
        if (!controller)
            return nullptr;
        bool chosen = false;
        testsupport::NextModal answer =
            testsupport::NextModal::watch<QDialogAddSubDevice>([&chosen, &row, rows](QDialogAddSubDevice *d) {
                QComboBox *box = d->nodeBox();
                if (rows) {
                    for (int i = 0; i < box->count(); ++i)
                        *rows << box->itemText(i);
                }
                chosen = testsupport::chooseByMouse(box, box->findText(row));
                auto *buttons = d->findChild<QDialogButtonBox *>();
                QTest::mouseClick(buttons->button(chosen ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                                  Qt::LeftButton);
            });
        return pressAdd(controller, answer, chosen);
    }

    // The Outputs tab's Add, the dialog's type chosen, the address typed,
    // OK: the node the controller got.
    CSASubDevice *addNode(int type, const QString &address)
    {
        CSAControllerDevice *controller = demoController();
        if (!controller)
            return nullptr;
        bool typed = false;
        testsupport::NextModal answer = testsupport::NextModal::watch<QDialogAddSubDevice>(
            [&typed, type, address](QDialogAddSubDevice *d) {
                if (!testsupport::chooseByMouse(d->typeBox(), d->typeBox()->findData(type)))
                    return;
                const QStringList octets = address.split(QLatin1Char('.'));
                for (int i = 0; i < 4; ++i) {
                    QTest::mouseDClick(d->ipField()->field(i), Qt::LeftButton);
                    QTest::keyClicks(d->ipField()->field(i), octets.at(i));
                }
                typed = d->ipField()->address().toString() == address;
                testsupport::TestScreenshots::keep(d->grab(), QStringLiteral("nodeoutput-add-%1.png").arg(type));
                auto *box = d->findChild<QDialogButtonBox *>();
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        return pressAdd(controller, answer, typed);
    }

    // The Outputs tab's Add pressed, the dialog's answer waiting for it
    // (answered: set by the answer when it did its part): the node the
    // controller got, null when none came.
    CSASubDevice *pressAdd(CSAControllerDevice *controller, const testsupport::NextModal &answer,
                           const bool &answered)
    {
        const int before = controller->followerCount();
        QWidget *add = outputs->toolBar()->widgetForAction(outputs->addAction());
        if (!add || !add->isVisible())
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        if (!answer.fired() || !answered || controller->followerCount() != before + 1)
            return nullptr;
        return dynamic_cast<CSASubDevice *>(controller->followerAt(before));
    }
};

} // namespace newprojecttest
