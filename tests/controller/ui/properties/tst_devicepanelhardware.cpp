// The device panel over simulated controllers: the demo controller's
// product, firmware with its update, memory and open state as the connected
// hardware reports them; a serial number that belongs to hardware of
// another model is refused with the manager's message and changes nothing;
// the firmware update runs on its own thread and the panel follows it.

#include "../../output/OutputTestSupport.h"
#include "PropertiesTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "Frlk_FirmwareImage.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesListItem.h"
#include "QtKvlStandAloneManager.h"
#include "SimStandAlone.h"
#include "sStandAloneModelInfo.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

using ferrolink::sim::SimStandAlone;
using propertiestest::PropertiesWindow;

// Runs the device panel in the full main window while simulated controllers answer in place of
// hardware. init() links the two sides by serial number: the project's controller and one
// simulated device both carry 5151, and a second device of another model carries 9090. Each test
// opens the panel through showController() and works its buttons, then reads the panel, the
// controller, the undo stack or the window's busy depth. The output manager and the simulated
// devices are shared by the whole program, so cleanup() has to remove them after every test.
class TestDevicePanelHardware : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectedHardwareFillsThePanel();
    void serialOfAnotherModelIsRefused();
    void firmwareUpdateRunsAndEnds();
    void firmwareUpdateEndsAfterTheSelectionMoved();

private:
    QWidgetPropertiesDevice *showController(int tab);

    QTemporaryDir m_dir;
    std::unique_ptr<outputtest::TestHost> m_host;
    std::unique_ptr<outputtest::TestFrame> m_frame;
    // Not owned here: cleanup() ends it through deleteInstance(), and the pointer is stale until
    // the next init().
    HardwareOutputManager *m_output = nullptr;
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    std::unique_ptr<PropertiesWindow> m_window;
    // Borrowed from the stand-alone manager's first configuration and looked up afresh in each
    // init().
    CSAControllerDevice *m_controller = nullptr;
};

void TestDevicePanelHardware::init()
{
    QVERIFY(m_dir.isValid());
    m_host = std::make_unique<outputtest::TestHost>();
    m_frame = std::make_unique<outputtest::TestFrame>();
    m_output = outputtest::freshManager(m_dir, m_host.get(), m_frame.get(), true);
    // The manager has to exist before the configuration is added, since the controller is then
    // fetched from it through configAt(0).
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    m_window = std::make_unique<PropertiesWindow>();
    QVERIFY(m_window->setUp());
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(m_window->project, QStringLiteral("5151")));
    m_controller = dynamic_cast<CSAControllerDevice *>(m_manager->configAt(0)->deviceAt(0));
    QVERIFY(m_controller);
    QVector<sStandAloneModelInfo> table(27);
    // Only entry 0, the demo controller's type, is filled in; the other 26 keep their defaults.
    table[0].showMemory = true;
    table[0].connectionKinds = {0, 1};
    m_manager->setModelTable(table);

    // The demo controller (type 0) and a controller of another model.
    ferrolink::sim::SimDeviceConfig demo = SimStandAlone::controllerConfig(33, 24, 5151);
    // The installed version 0x0100 is lower than the available 0x0112, which is what makes the
    // panel offer an update.
    demo.firmwareVersion = 0x0100;
    demo.availableFirmwareVersion = 0x0112;
    QVERIFY(ferrolink::sim::plug(demo));
    // The library carries the demo controller's firmware image.
    Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(33), std::vector<uint8_t>(4096, 0x2e));
    QVERIFY(ferrolink::sim::plug(SimStandAlone::controllerConfig(41, 25, 9090)));
    // Devices are found only by an enumeration after they are plugged in. The manager is then told
    // directly that it has ended.
    QVERIFY(frlktest::enumerate());
    m_output->onEndEnumeration();
    // Last, so that whatever the setup pushed is gone and the tests can count undo steps from 0.
    clearUndoStack();
}

void TestDevicePanelHardware::cleanup()
{
    // The panel is dropped first, while the controller, the manager and the hardware it shows are
    // all still there.
    m_window->dock->clearProperties(true);
    QApplication::processEvents();
    // The tests install handlers that write to their own local lists. Those are gone by now, so a
    // message sent during the teardown must not reach them.
    m_window->window->setMessageHandler(nullptr);
    m_window.reset();
    m_manager.reset();
    // The output manager goes before the simulated devices are unplugged, and before the host and
    // frame whose plain pointers it was created with.
    HardwareOutputManager::deleteInstance();
    ferrolink::sim::unplugAll();
    Frlk_FirmwareImage::clearImages();
    m_host.reset();
    m_frame.reset();
}

QWidgetPropertiesDevice *TestDevicePanelHardware::showController(int tab)
{
    m_window->dock->showDevice(m_controller);
    // Gives null if the dock shows some other panel, which is why callers check the result. The
    // tab is clicked only when it is not already the current one.
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    if (panel && tab != panel->currentTab())
        QTest::mouseClick(panel->tabBar(), Qt::LeftButton, Qt::NoModifier, panel->tabBar()->tabRect(tab).center());
    return panel;
}

void TestDevicePanelHardware::connectedHardwareFillsThePanel()
{
    QWidgetPropertiesDevice *panel = showController(0);
    QVERIFY(panel);
    QCOMPARE(panel->productEdit()->text(), QStringLiteral("Stand-alone controller"));
    QVERIFY(panel->activeButton()->isEnabled());

    panel = showController(1);
    QCOMPARE(panel->currentTab(), 1);
    QVERIFY(!panel->firmwareEdit()->text().isEmpty());
    QVERIFY(panel->firmwareButton()->isEnabled());
    QVERIFY(panel->firmwareButton()->toolTip().startsWith(QStringLiteral("Update Firmware: ")));

    Frlk_Device *hardware = m_output->findDeviceBySerial(5151, 0);
    QVERIFY(hardware);
    QVERIFY(m_output->openDevice(hardware));
    // Opening the device happened behind the panel's back, so it is asked to read the hardware
    // again.
    panel->updateProperties();
    // 64 MiB of memory.
    QCOMPARE(panel->memoryEdit()->text(), QStringLiteral("67 MB"));
    QVERIFY(panel->activeButton()->isChecked());
    propertiestest::shot(m_window->window, QStringLiteral("device-hardware.png"));
}

void TestDevicePanelHardware::serialOfAnotherModelIsRefused()
{
    QStringList messages;
    m_window->window->setMessageHandler(
        [&messages](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; });
    QWidgetPropertiesDevice *panel = showController(0);
    QVERIFY(panel);
    const QString name = m_controller->name();
    // The chooser takes the place of the dialog: it writes the number and returns true for a
    // confirmed choice. 9090 belongs to the plugged-in device of type 41, so it exists but does
    // not fit this controller.
    panel->setSerialChooser([](int, int &chosen) {
        chosen = 9090;
        return true;
    });
    QTest::mouseClick(panel->serialButton()->labelButton(), Qt::LeftButton);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Serial|")), qPrintable(messages.first()));
    QVERIFY(messages.first().contains(QStringLiteral("different type")));
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(m_controller->serial(), QStringLiteral("5151"));
    QCOMPARE(m_controller->name(), name);

    // A number no hardware answers to is stored as it is, one undo step.
    panel->setSerialChooser([](int, int &chosen) {
        chosen = 3131;
        return true;
    });
    QTest::mouseClick(panel->serialButton()->labelButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(m_controller->serial(), QStringLiteral("3131"));
    // Cleared with its clear button, another step.
    QTest::mouseClick(panel->serialButton()->clearButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->count(), 2);
    QVERIFY(m_controller->serial().isEmpty());
    QCOMPARE(panel->serialButton()->labelButton()->text(), QStringLiteral("None set"));
    // The steps come back in reverse: the empty serial becomes 3131, then 3131 becomes 5151.
    undoStack()->undo();
    undoStack()->undo();
    QCOMPARE(m_controller->serial(), QStringLiteral("5151"));
}

void TestDevicePanelHardware::firmwareUpdateRunsAndEnds()
{
    QWidgetPropertiesDevice *panel = showController(1);
    QVERIFY(panel);
    QVERIFY(panel->firmwareButton()->isEnabled());
    const QString before = panel->firmwareEdit()->text();
    QStringList messages;
    m_window->window->setMessageHandler(
        [&messages](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; });
    // Messages can come through the window's handler or through the manager's own signal, so both
    // are collected in one list.
    QObject::connect(m_output, &HardwareOutputManager::showMessage, m_window->window,
                     [&messages](const QString &title, const QString &text) {
                         messages << title + QLatin1Char('|') + text;
                     });
    QTest::mouseClick(panel->firmwareButton(), Qt::LeftButton);
    // The busy depth is still 1 when the click returns, which shows that the update goes on in the
    // background and did not block the click.
    QCOMPARE(m_window->window->busyDepth(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->window->busyDepth(), 0, 30000);
    QVERIFY(!messages.isEmpty());
    // Polled and not checked once, because the device may be away for a moment after the update
    // before it can be found by its serial again.
    QTRY_VERIFY_WITH_TIMEOUT(m_output->findDeviceBySerial(5151, 0), 10000);
    panel->updateProperties();
    QVERIFY(panel->firmwareEdit()->text() != before);
    // With the newer firmware installed there is nothing left to offer, so the button has to be
    // disabled.
    QVERIFY(!panel->firmwareButton()->isEnabled());
}

void TestDevicePanelHardware::firmwareUpdateEndsAfterTheSelectionMoved()
{
    // Messages are swallowed here: this test is only about the update ending, and an open message
    // box would stop it.
    m_window->window->setMessageHandler([](const QString &, const QString &) {});
    QWidgetPropertiesDevice *panel = showController(1);
    QVERIFY(panel);
    QTest::mouseClick(panel->firmwareButton(), Qt::LeftButton);
    QCOMPARE(m_window->window->busyDepth(), 1);
    // The user picks a page while the update runs: the device panel goes.
    m_window->dock->showConfigPage(m_controller->pageAt(0));
    // Carries out the panel's pending deletion at once, so the rest of the update really runs
    // without it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The busy state must still return to 0; if ending it depended on the deleted panel, the
    // window would stay busy and this would time out.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->window->busyDepth(), 0, 30000);
}

QTEST_MAIN(TestDevicePanelHardware)
#include "tst_devicepanelhardware.moc"
