// The device wizard over simulated controllers: the cards of the project's
// and the detected devices, the buttons per tab, "Disconnect all" as one
// undo step, connecting a project device, and the messages of "Add device
// manually".

#include "../../output/OutputTestSupport.h"
#include "NextModal.h"
#include "TestScreenshots.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "KvlUndoStack.h"
#include "QDialogAddVPNDevice.h"
#include "QDialogDeviceWizard.h"
#include "QKvlFieldNote.h"
#include "QKvlIntEdit.h"
#include "QSplitButton.h"
#include "QWidgetDeviceWizardItem.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "sStandAloneModelInfo.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

using namespace outputtest;
using ferrolink::sim::SimStandAlone;

class tst_DeviceWizard : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::unique_ptr<QtKvlStandAloneManager> sa;
    CSAControllerDevice *projectDevice = nullptr;

    // A controller on the network that only an address reaches, at port
    // 2431 with the password.
    static std::shared_ptr<ferrolink::sim::SimDevice> plugManualDevice(uint32_t serial, const char *ip,
                                                                      const char *password)
    {
        ferrolink::sim::SimDeviceConfig config = frlktest::networkConfig(serial, ip);
        config.networkPort = 2431;
        config.password = password;
        return ferrolink::sim::plug(config);
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame, true);
        sa = std::make_unique<QtKvlStandAloneManager>();
        QVector<sStandAloneModelInfo> table(27);
        table[0].connectionKinds = {0, 1};
        sa->setModelTable(table);
        CSAConfig *config = sa->newConfig(QStringLiteral("Config"), -1);
        sa->setCurrentConfig(config);
        projectDevice = new CSAControllerDevice(config, QStringLiteral("Stage box"), QString());
        projectDevice->setDeviceType(0);
        projectDevice->setSerial(QStringLiteral("1001"));
        config->insertDevice(projectDevice, -1);
        undoStack()->clear();
        // The project's controller and one that belongs to no project device.
        ferrolink::sim::SimDeviceConfig one = SimStandAlone::controllerConfig(33, 24, 1001);
        one.firmwareVersion = 0x0100;
        one.availableFirmwareVersion = 0x0112;
        QVERIFY(ferrolink::sim::plug(one));
        QVERIFY(ferrolink::sim::plug(SimStandAlone::controllerConfig(33, 24, 1002)));
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
    }
    void cleanup()
    {
        if (QDialogDeviceWizard *w = QDialogDeviceWizard::instance())
            delete w;
        undoStack()->clear();
        sa.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void cardsAndButtons()
    {
        auto *wizard = new QDialogDeviceWizard;
        QCOMPARE(QDialogDeviceWizard::instance(), wizard);
        // The output goes on, and other device operations may run, while
        // the wizard is merely open.
        QVERIFY(!manager->isBusy());
        wizard->resize(wizard->minimumSize().expandedTo(QSize(640, 360)));
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QCOMPARE(wizard->shownDevices().size(), 2);
        QCOMPARE(wizard->items().size(), 2);
        QCOMPARE(wizard->items().at(0)->nameText(), QStringLiteral("Stage box"));
        QVERIFY(wizard->items().at(0)->isInProject());
        QVERIFY(wizard->items().at(0)->isPresentOnUsb());
        QVERIFY(!wizard->items().at(1)->isInProject());
        QCOMPARE(wizard->items().at(1)->actionTexts().last(), QStringLiteral("Import without connecting"));
        QVERIFY(wizard->updateButton()->isEnabled());
        QVERIFY(wizard->connectAllButton()->isEnabled());
        testsupport::TestScreenshots::keep(wizard->grab(), QStringLiteral("device-wizard-cards.png"));

        wizard->tabBar()->setCurrentIndex(1);
        QCOMPARE(wizard->items().size(), 0);
        QVERIFY(wizard->refreshButton()->isEnabled());
        for (QPushButton *b : {wizard->updateButton(), wizard->connectAllButton(), wizard->disconnectAllButton(),
                               wizard->addManualButton()})
            QVERIFY(!b->isEnabled());
        delete wizard;
        QVERIFY(!QDialogDeviceWizard::instance());
        QVERIFY(!manager->isBusy());
    }

    // By mouse alone: the card's main choice connects the project device,
    // "Disconnect all" lets it go; the dialogs the wizard opens are seen.
    void mouseConnectsAndDisconnects()
    {
        auto *wizard = new QDialogDeviceWizard;
        wizard->resize(wizard->minimumSize().expandedTo(QSize(640, 360)));
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QWidgetDeviceWizardItem *card = wizard->items().at(0);
        QCOMPARE(card->splitButton()->currentText(), QStringLiteral("Connect via USB"));
        QTest::mouseClick(card->splitButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, card->splitButton()->height() / 2));
        QVERIFY(projectDevice->isActive());
        QCOMPARE(projectDevice->currentIdType(), 0);
        QTest::mouseClick(wizard->disconnectAllButton(), Qt::LeftButton);
        QVERIFY(!projectDevice->isActive());
        QCOMPARE(undoStack()->count(), 2);

        {
            QDialogAddVPNDevice vpn(wizard);
            vpn.setTitle(QStringLiteral("Add device manually"));
            vpn.show();
            QVERIFY(QTest::qWaitForWindowExposed(&vpn));
            testsupport::TestScreenshots::keep(vpn.grab(), QStringLiteral("device-wizard-vpn.png"));
        }
        delete wizard;
    }

    void connectAndDisconnect()
    {
        auto *wizard = new QDialogDeviceWizard;
        wizard->onRequestConnect(projectDevice, 0);
        QVERIFY(projectDevice->isActive());
        QCOMPARE(projectDevice->currentIdType(), 0);
        QCOMPARE(undoStack()->count(), 1);
        wizard->onDisconnectAllClicked();
        QVERIFY(!projectDevice->isActive());
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(undoStack()->text(1), QStringLiteral("Disconnect all"));
        // Already inactive: still one step of its own.
        wizard->onDisconnectAllClicked();
        QCOMPARE(undoStack()->count(), 3);
        undoStack()->undo();
        undoStack()->undo();
        QVERIFY(projectDevice->isActive());
        delete wizard;
    }

    void addManuallyMessages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << "0.0.0.0/255.255.255.0" << 2431
                                    << "Add device manually|You must provide an IP address.";
        QTest::newRow("empty") << "" << 2431 << "Add device manually|You must provide an IP address.";
        QTest::newRow("nobody there") << "10.9.9.9/255.255.255.0" << 2431
                                      << "Add device manually|Device not found at 10.9.9.9:2431\nLast error:";
    }
    void addManuallyMessages()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, message);
        auto *wizard = new QDialogDeviceWizard;
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        wizard->addManualDevice(address, port, QStringLiteral("pw"));
        QCOMPARE(messages.count(), 1);
        const QString told = messages.at(0).at(0).toString() + QLatin1Char('|') + messages.at(0).at(1).toString();
        QVERIFY2(told.startsWith(message), qPrintable(told));
        QCOMPARE(wizard->shownDevices().size(), 2);
        delete wizard;
    }

    // "Add device manually" by mouse and keys: a port typed beyond 1 to
    // 10000, or the field emptied, is refused (never taken as the nearer
    // bound) with the reason under the field, which shows the port kept;
    // the OK that ended the typing leaves the dialog open, and with a port
    // that fits the device is found there.
    void addManuallyRefusesAPortOutOfRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("above the highest port") << "20000" << "20000 is not a number from 1 to 10000: 2431 is kept.";
        QTest::newRow("zero") << "0" << "0 is not a number from 1 to 10000: 2431 is kept.";
        QTest::newRow("emptied") << "" << "The field was left empty: 2431 is kept.";
    }
    void addManuallyRefusesAPortOutOfRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        auto sim = plugManualDevice(3004, "10.4.0.31", "pw");
        QVERIFY(sim);
        auto *wizard = new QDialogDeviceWizard;
        wizard->resize(wizard->minimumSize().expandedTo(QSize(640, 360)));
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        bool refusedOpen = false;
        int portAfterRefusal = -1;
        QString shownAfterRefusal;
        QString note;
        auto typePort = [](QDialogAddVPNDevice *d, const QString &text) {
            QKvlIntEdit *port = d->portField();
            QTest::mouseClick(port, Qt::LeftButton);
            QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                QTest::keyClick(port, Qt::Key_Delete);
            else
                QTest::keyClicks(port, text);
        };
        auto ok = [](QDialogAddVPNDevice *d) {
            auto *box = d->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        testsupport::NextModal answer = testsupport::NextModal::watch<QDialogAddVPNDevice>([&](QDialogAddVPNDevice *d) {
            const QStringList octets = QStringLiteral("10.4.0.31").split(QLatin1Char('.'));
            for (int i = 0; i < 4; ++i) {
                QTest::mouseDClick(d->ipField()->field(i), Qt::LeftButton);
                QTest::keyClicks(d->ipField()->field(i), octets.at(i));
            }
            typePort(d, typed);
            ok(d);
            refusedOpen = d->isVisible() && d->result() != QDialog::Accepted;
            portAfterRefusal = d->port();
            shownAfterRefusal = d->portField()->text();
            note = d->portNote()->isVisible() ? d->portNote()->text() : QString();
            testsupport::TestScreenshots::keep(d->grab(), QStringLiteral("device-wizard-vpn-refused.png"));
            typePort(d, QStringLiteral("2431"));
            QTest::mouseClick(d->passwordField(), Qt::LeftButton);
            QTest::keyClicks(d->passwordField(), QStringLiteral("pw"));
            QTest::keyClick(d->passwordField(), Qt::Key_Return);
            if (d->isVisible())
                ok(d);
        });
        QTest::mouseClick(wizard->addManualButton(), Qt::LeftButton);
        QVERIFY(answer.fired());
        QVERIFY(refusedOpen);
        QCOMPARE(portAfterRefusal, QDialogAddVPNDevice::DefaultPort);
        QCOMPARE(shownAfterRefusal, QString::number(QDialogAddVPNDevice::DefaultPort));
        QCOMPARE(note, reason);
        // Nothing told in a box: the device answered at its port.
        QCOMPARE(messages.count(), 0);
        QVERIFY(sim->libraryDevice());
        QVERIFY(sim->libraryDevice()->isOpen());
        delete wizard;
    }

    // A device found by address: opened with the password, which is kept
    // in the protected store and nowhere in the clear.
    void addManuallyFindsTheDevice()
    {
        auto sim = plugManualDevice(3003, "10.4.0.30", "Secr3t-pw");
        QVERIFY(sim);
        auto *wizard = new QDialogDeviceWizard;
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        wizard->addManualDevice(QStringLiteral("10.4.0.30/255.255.255.0"), 2431, QStringLiteral("Secr3t-pw"));
        QCOMPARE(messages.count(), 0);
        QVERIFY(sim->libraryDevice());
        QVERIFY(sim->libraryDevice()->isOpen());
        QVERIFY(manager->loadCredentials().values().contains(QStringLiteral("Secr3t-pw")));
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("Secr3t-pw"), qPrintable(f.fileName()));
        }
        delete wizard;
    }
};

QTEST_MAIN(tst_DeviceWizard)
#include "tst_devicewizard.moc"
