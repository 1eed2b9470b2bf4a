// Writing, testing and reading the demo's stand-alone show through the
// hardware output manager, as the window's buttons do: the clock and DHCP
// questions, the messages of a missing or inactive device, the files on
// disk and in a simulated controller's memory, and the device wizard that
// comes up when devices appear. Every dialog is answered by a timer.

#include "../standalone/writer/ShowWriterTestSupport.h"
#include "TestScreenshots.h"

#include "CSAConfig.h"
#include "QButtonCheckBox.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "CSceneOutputFile.h"
#include "CTLScenario.h"
#include "CTrovaPro2Project.h"
#include "QKvlApplication.h"
#include "HardwareOutputManager.h"
#include "QDialogDeviceWizard.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2OutputHost.h"
#include "TrovaPro2StandAloneShows.h"

#include "ModalAnswerer.h"

#include "FrlkSim.h"
#include "../../ferrolink/FrlkTestSupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using ferrolink::sim::SimRecord;
using ferrolink::sim::SimStandAlone;
using testsupport::ModalAnswerer;

namespace {

SimStandAlone::ClockTime showsClockTime(const QDateTime &t)
{
    SimStandAlone::ClockTime c;
    c.year = t.date().year();
    c.month = t.date().month();
    c.day = t.date().day();
    c.hours = t.time().hour();
    c.minutes = t.time().minute();
    c.seconds = t.time().second();
    return c;
}

} // namespace

class TestStandAloneShows : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TrovaPro2OutputHost> host;
    std::unique_ptr<TrovaPro2StandAloneShows> shows;
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    CTrovaPro2Project *project = nullptr;
    CSAControllerDevice *controller = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::vector<std::shared_ptr<ferrolink::sim::SimDevice>> sims;

    QString settingsFile() const { return dir.filePath(QStringLiteral("global.ini")); }
    void setSetting(const QString &key, bool value)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    bool setting(const QString &key)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        return settings.value(key, false).toBool();
    }

    // Plugs the simulated devices and lets the manager take them in.
    bool plug(const std::vector<ferrolink::sim::SimDeviceConfig> &configs)
    {
        for (const auto &c : configs) {
            auto sim = ferrolink::sim::plug(c);
            if (!sim)
                return false;
            sims.push_back(sim);
        }
        if (!frlktest::enumerate())
            return false;
        manager->onEndEnumeration();
        for (const auto &sim : sims) {
            if (!sim->libraryDevice())
                return false;
        }
        return true;
    }
    static ferrolink::sim::SimDeviceConfig controllerSim(uint32_t serial)
    {
        return SimStandAlone::controllerConfig(41, 25, serial);
    }
    void setClock(const std::shared_ptr<ferrolink::sim::SimDevice> &sim, int drift)
    {
        QCOMPARE(sim->standAlone()->setClock(showsClockTime(QDateTime::currentDateTime())), Frlk_Error_NoError);
        sim->standAlone()->driftClock(drift);
        sim->clearRecords();
    }
    CSASubDevice *addNode(const QString &name, const QString &ip)
    {
        auto *node = new CSASubDevice(controller, name, QString());
        node->setDeviceType(21);
        node->setCurrentIdType(1);
        node->setAddress(ip + QStringLiteral("/255.255.255.0"));
        controller->addFollower(node, -1);
        return node;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    void init()
    {
        QFile::remove(settingsFile());
        // Automatic imports stay away unless a test asks for them.
        setSetting(QStringLiteral("devices/skipAskImport"), true);
        HardwareOutputManager::deleteInstance();
        frlktest::resetLibrary();
        manager = HardwareOutputManager::instance();
        manager->setSettingsPath(settingsFile());
        manager->setCredentialKeyPath(dir.filePath(QStringLiteral("keys/device.key")));
        manager->setRoutingSettleTime(0);
        host = std::make_unique<TrovaPro2OutputHost>();
        shows = std::make_unique<TrovaPro2StandAloneShows>();
        host->setStandAloneShows(shows.get());
        manager->setHost(host.get());
        manager->init();
        standAlone = std::make_unique<QtKvlStandAloneManager>();
        project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(project, QStringLiteral("70000")));
        controller = dynamic_cast<CSAControllerDevice *>(standAlone->currentConfig()->deviceAt(0));
        QVERIFY(controller);
        // A model that keeps the project in its memory.
        controller->setDeviceType(4);
    }

    void cleanup()
    {
        delete QDialogDeviceWizard::instance();
        host->setStandAloneShows(nullptr);
        shows.reset();
        if (CTLScenario *scene = TrovaPro2DemoProject::demoScene(project))
            CSceneOutputFile(scene).removeOutputFile();
        standAlone->clearConfigurations();
        delete project;
        project = nullptr;
        standAlone.reset();
        manager->setHost(nullptr);
        HardwareOutputManager::deleteInstance();
        host.reset();
        sims.clear();
        ferrolink::sim::unplugAll();
    }

    void dhcpNames_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "a";
        QTest::newRow("2") << 2 << "a and b";
        QTest::newRow("5") << 5 << "a, b, c, d and e";
        QTest::newRow("6") << 6 << "a, b, c, d and 2 more";
        QTest::newRow("7") << 7 << "a, b, c, d and 3 more";
    }
    void dhcpNames()
    {
        QFETCH(int, entries);
        QFETCH(QString, text);
        QStringList names;
        for (int i = 0; i < entries; ++i)
            names << QString(QChar('a' + i));
        QCOMPARE(HardwareOutputManager::dhcpNamesText(names), text);
    }

    void clockDifference_data()
    {
        // The device's whole seconds against the computer's time at some
        // millisecond of its second.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("msec");
        QTest::addColumn<bool>("off");
        QTest::newRow("same") << 0 << 0 << false;
        QTest::newRow("60 s ahead") << 60 << 0 << false;
        QTest::newRow("60 s ahead, late in the second") << 60 << 999 << false;
        QTest::newRow("60 s behind") << -60 << 0 << false;
        QTest::newRow("60 s behind, late in the second") << -60 << 999 << false;
        QTest::newRow("61 s ahead") << 61 << 0 << true;
        QTest::newRow("61 s ahead, mid-second") << 61 << 500 << true;
        QTest::newRow("61 s behind") << -61 << 0 << true;
        QTest::newRow("61 s behind, mid-second") << -61 << 500 << true;
        QTest::newRow("a day behind") << -86400 << 0 << true;
    }
    void clockDifference()
    {
        QFETCH(int, seconds);
        QFETCH(int, msec);
        QFETCH(bool, off);
        const QDateTime second(QDate(2026, 3, 29), QTime(1, 59, 30));
        QCOMPARE(HardwareOutputManager::isClockOff(second.addSecs(seconds), second.addMSecs(msec)), off);
    }

    // The questions before a write, to a folder with the controller (and
    // its nodes) connected: the clock question once however many clocks
    // are off, the DHCP question naming the nodes that use DHCP.
    void writeQuestions_data()
    {
        QTest::addColumn<int>("drift");
        QTest::addColumn<int>("dhcpNodes");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("dhcpWords");
        QTest::newRow("in step") << 30 << 0 << true << QString();
        QTest::newRow("clock off, yes") << 3600 << 0 << true << QString();
        QTest::newRow("clock off, no") << -3600 << 0 << false << QString();
        QTest::newRow("one node, yes") << 0 << 1 << true << "the device Node 1 is set";
        QTest::newRow("two nodes, no") << 0 << 2 << false << "the devices Node 1 and Node 2 are set";
    }
    void writeQuestions()
    {
        QFETCH(int, drift);
        QFETCH(int, dhcpNodes);
        QFETCH(bool, yes);
        QFETCH(QString, dhcpWords);
        std::vector<ferrolink::sim::SimDeviceConfig> configs{controllerSim(70000)};
        // Two nodes, of which the first dhcpNodes use DHCP.
        for (int i = 0; i < 2; ++i) {
            const std::string ip = "192.168.1." + std::to_string(61 + i);
            ferrolink::sim::SimDeviceConfig node = frlktest::networkConfig(uint32_t(80001 + i), ip);
            node.dhcp = i < dhcpNodes;
            configs.push_back(node);
            addNode(QStringLiteral("Node %1").arg(i + 1), QString::fromStdString(ip));
        }
        QVERIFY(plug(configs));
        setClock(sims.front(), drift);

        ModalAnswerer answers(yes ? ModalAnswerer::Yes : ModalAnswerer::No);
        QVERIFY(manager->writeShow({controller}, 1, dir.filePath(QStringLiteral("folder"))));
        QVERIFY(!manager->isBusy());
        const bool off = std::abs(drift) > 60;
        QCOMPARE(answers.count(QStringLiteral("Device clock doesn't match the system's clock.\nDo you want to update "
                                              "the device?")),
                 off ? 1 : 0);
        QCOMPARE(sims.front()->recordCount(SimRecord::ClockWrite), size_t(off && yes ? 1 : 0));
        QCOMPARE(answers.count(QStringLiteral("set to work in DHCP")), dhcpNodes > 0 ? 1 : 0);
        if (dhcpNodes > 0) {
            QCOMPARE(answers.count(dhcpWords), 1);
            QCOMPARE(answers.count(QStringLiteral("we recommend to switch sub devices to a fixed IP setting.\nDo you "
                                                  "want to apply this setting?")),
                     1);
        }
        for (int i = 0; i < 2; ++i) {
            Frlk_Device *node = sims.at(size_t(1 + i))->libraryDevice();
            QCOMPARE(manager->isDhcp(node), i < dhcpNodes && !yes);
        }
        // The show went to the folder all the same.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("folder/Show_Demo_controller_70000/Show1"))));
    }

    // Nothing to write to: the message, nothing written, the busy flag
    // clear; an empty list ends silently.
    void writeWithoutTarget()
    {
        ModalAnswerer answers(ModalAnswerer::Yes);
        QVERIFY(!manager->writeShow({}, 0, QString()));
        QVERIFY(answers.texts.isEmpty());
        QVERIFY(!manager->writeShow({controller}, 0, QString()));
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY(answers.texts.first().contains(QStringLiteral("Write memory")));
        QVERIFY(answers.texts.first().contains(QStringLiteral("Impossible to write the memory!\nNo target device.")));
        QVERIFY(!manager->isBusy());
    }

    // The demo's show from the manager to a folder and an XSA file with no
    // hardware (no question about clocks), then into a simulated
    // controller's memory, whose stored project reads back.
    void writesFolderXsaAndMemory()
    {
        {
            ModalAnswerer answers(ModalAnswerer::Yes);
            QVERIFY(manager->writeShow({controller}, 1, dir.filePath(QStringLiteral("out"))));
            QVERIFY(manager->writeShow({controller}, 2, dir.filePath(QStringLiteral("out/demo.xsa"))));
            QCOMPARE(answers.count(QStringLiteral("clock")), 0);
        }
        const QDir show(dir.filePath(QStringLiteral("out/Show_Demo_controller_70000/Show1")));
        QVERIFY(show.exists());
        QVERIFY(!show.entryList(QDir::Files).isEmpty());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("out/demo.xsa"))).size() > 0);
        QVERIFY(!manager->isBusy());

        QVERIFY(plug({controllerSim(70000)}));
        setClock(sims.front(), 0);
        {
            ModalAnswerer answers(ModalAnswerer::Yes);
            QVERIFY(manager->writeShow({controller}, 0, QString()));
            QCOMPARE(answers.count(QStringLiteral("Store file in device's memory")), 1);
        }
        const auto files = sims.front()->standAlone()->files();
        QVERIFY(files.count("Show1/show.arc2") || files.count("Show1\\show.arc2"));
        QVERIFY(!manager->isBusy());

        // Read back (declined: the open project stays).
        ModalAnswerer answers;
        QVERIFY(manager->readShow(controller));
        QCOMPARE(answers.count(QStringLiteral("Do you want to load the project file from the connected device?")), 1);
        QVERIFY(!manager->isBusy());
    }

    // A controller whose card refuses the write: the result says so, the
    // busy flag is clear and the next write to a sound card succeeds.
    void refusedWrite()
    {
        QVERIFY(plug({controllerSim(70000)}));
        setClock(sims.front(), 0);
        QSignalSpy finished(&shows->writer(), &QtKvlStandAloneShowWriter::readWriteFinished);
        ModalAnswerer answers;
        sims.front()->standAlone()->setCardFailing(true, false);
        manager->writeShow({controller}, 0, QString());
        QVERIFY(!manager->isBusy());
        QVERIFY(!finished.isEmpty());
        const QString refused = finished.last().at(0).toString();
        QVERIFY2(!refused.startsWith(QStringLiteral("Memory written successfully")), qPrintable(refused));
        sims.front()->standAlone()->setCardFailing(false);
        QVERIFY(manager->writeShow({controller}, 0, QString()));
        const QString written = finished.last().at(0).toString();
        QVERIFY2(written.startsWith(QStringLiteral("Memory written successfully")), qPrintable(written));
        QVERIFY(!manager->isBusy());
    }

    // Test and read: a missing device, a device that is not open, a
    // memory test that passes and one on a failing card.
    void testAndReadMessages()
    {
        {
            ModalAnswerer answers(ModalAnswerer::Yes);
            QVERIFY(!manager->testShow(controller));
            QVERIFY(!manager->readShow(controller));
            QCOMPARE(answers.texts.size(), 2);
            QVERIFY(answers.texts.at(0).contains(QStringLiteral("Test memory")));
            QVERIFY(answers.texts.at(0).contains(QStringLiteral("Impossible to test the memory!\nNo target device")));
            QVERIFY(answers.texts.at(1).contains(QStringLiteral("Read memory")));
            QVERIFY(answers.texts.at(1).contains(QStringLiteral("Impossible to read the memory!\nNo target device.")));
            QVERIFY(!manager->isBusy());
        }
        QVERIFY(plug({controllerSim(70000)}));
        Frlk_Device *hardware = sims.front()->libraryDevice();
        manager->closeDevice(hardware);
        QVERIFY(!hardware->isOpen());
        {
            ModalAnswerer answers(ModalAnswerer::Yes);
            QVERIFY(!manager->testShow(controller));
            QCOMPARE(answers.count(QStringLiteral("Impossible to test the memory!\nDevice not activated")), 1);
            // Reading goes on with a device that is not open.
            QVERIFY(manager->readShow(controller));
            QCOMPARE(answers.count(QStringLiteral("No project file to read.")), 1);
        }
        QVERIFY(manager->openDevice(hardware));
        {
            ModalAnswerer answers(ModalAnswerer::Yes);
            bool busyDuringTest = false;
            answers.duringTest = [&] { busyDuringTest = manager->isBusy(); };
            // The card runs its test by itself, here a hundred times fast.
            sims.front()->standAlone()->setMemoryTestSpeed(100);
            QVERIFY(manager->testShow(controller));
            QCOMPARE(answers.count(QStringLiteral("Memory test passed.")), 1);
            QVERIFY(busyDuringTest);
            sims.front()->standAlone()->setCardFailing(true);
            QVERIFY(manager->testShow(controller));
            QVERIFY2(answers.count(QStringLiteral("Memory test failed.")) == 1, qPrintable(answers.texts.join("\n")));
        }
        QVERIFY(!manager->isBusy());
    }

    // While another device operation holds the guard (a DALI bus read, an
    // import), a write, a test and a read are refused with that reason;
    // the refusal does not end the other operation's guard.
    void busyGuardsAreCounted()
    {
        QVERIFY(plug({controllerSim(70000)}));
        manager->setBusy(true);
        ModalAnswerer answers(ModalAnswerer::Yes);
        QVERIFY(!manager->writeShow({controller}, 0, QString()));
        QVERIFY(!manager->testShow(controller));
        QVERIFY(!manager->readShow(controller));
        QCOMPARE(answers.count(QStringLiteral("Another device operation is running")), 3);
        QVERIFY(manager->isBusy());
        manager->setBusy(false);
        QVERIFY(!manager->isBusy());
    }

    // The wizard: an automatic call without entries leaves none; one the
    // user asked not to see stays away unless forced; an open wizard is
    // refreshed, not made again; its check boxes store the settings; a
    // controller plugged in brings it up.
    void importDevices()
    {
        setSetting(QStringLiteral("devices/skipAskImport"), false);
        standAlone->clearConfigurations();
        standAlone->setCurrentConfig(standAlone->newConfig(QStringLiteral("Empty"), -1));
        manager->importDevices(false);
        QVERIFY(!QDialogDeviceWizard::instance());
        QVERIFY(!manager->isBusy());

        setSetting(QStringLiteral("devices/skipAskImport"), true);
        setSetting(QStringLiteral("devices/autoOpenDevices"), true);
        manager->importDevices(false);
        QVERIFY(!QDialogDeviceWizard::instance());
        manager->importDevices(true);
        QPointer<QDialogDeviceWizard> wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QVERIFY(wizard->isVisible());
        // An open wizard holds nothing back.
        QVERIFY(!manager->isBusy());
        manager->importDevices(false);
        QCOMPARE(QDialogDeviceWizard::instance(), wizard.data());

        // The check boxes show the settings; the user's clicks store them.
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        int clicked = 0;
        for (QButtonCheckBox *box : wizard->findChildren<QButtonCheckBox *>()) {
            QVERIFY(box->isChecked());
            QTest::mouseClick(box->checkButton(), Qt::LeftButton);
            QVERIFY(!box->isChecked());
            ++clicked;
        }
        QCOMPARE(clicked, 2);
        QVERIFY(!setting(QStringLiteral("devices/skipAskImport")));
        QVERIFY(!setting(QStringLiteral("devices/autoOpenDevices")));
        delete wizard.data();
        QVERIFY(!manager->isBusy());

        // A controller appears: the wizard comes up by itself with its card.
        auto sim = ferrolink::sim::plug(controllerSim(70500));
        QVERIFY(sim);
        sims.push_back(sim);
        QVERIFY(frlktest::enumerate());
        manager->onSlotDeviceArrival(QString::fromStdString(sim->libraryDevice()->getPathUid()));
        wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->shownDevices().size(), 1);
        // It leaves while the wizard is open: the wizard is refreshed.
        sims.clear();
        ferrolink::sim::unplugAll();
        manager->onSlotDeviceLeft(QString());
        QCOMPARE(QDialogDeviceWizard::instance(), wizard.data());
    }

    // The window's device-import action, from its menu with the mouse,
    // shows the wizard even when the user asked not to be asked.
    void windowAction()
    {
        auto *window = new QTrovaPro2MainWindow;
        QKvlApplication::setMainWindow(window);
        host->setStandAloneShows(nullptr);
        shows = std::make_unique<TrovaPro2StandAloneShows>(window);
        host->setStandAloneShows(shows.get());
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QMenu *tools = window->toolsMenu();
        QVERIFY(tools->menuAction()->isVisible());
        QMenuBar *bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        QTRY_VERIFY(tools->isVisible());
        QAction *action = shows->importAction();
        QVERIFY(tools->actions().contains(action));
        QVERIFY(!action->shortcut().isEmpty());
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(action).center());
        QTRY_VERIFY(QDialogDeviceWizard::instance() && QDialogDeviceWizard::instance()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(QDialogDeviceWizard::instance()));
        // The window behind it stays live.
        QCOMPARE(window->busyDepth(), 0);
        testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("device-import-window.png"));
        testsupport::TestScreenshots::keep(QDialogDeviceWizard::instance()->grab(), QStringLiteral("device-import-wizard.png"));
        // Neither the open wizard nor its closing holds the output.
        QVERIFY(!manager->isBusy());
        QDialogDeviceWizard::instance()->close();
        QTRY_VERIFY(!QDialogDeviceWizard::instance());
        QVERIFY(!manager->isBusy());
        host->setStandAloneShows(nullptr);
        shows.reset();
        QKvlApplication::setMainWindow(nullptr);
        // The window releases the current project with it.
        if (CTLScenario *scene = TrovaPro2DemoProject::demoScene(project))
            CSceneOutputFile(scene).removeOutputFile();
        standAlone->clearConfigurations();
        delete window;
        project = nullptr;
        shows = std::make_unique<TrovaPro2StandAloneShows>();
        host->setStandAloneShows(shows.get());
    }
};

QTEST_MAIN(TestStandAloneShows)
#include "tst_standaloneshows.moc"
