// "Read BUS configuration" reaches the output manager's devices: their DALI
// lines are listed, a device that is not there and a line it does not have
// each end in a clear answer, and a line that is there is read into the
// record of the chosen show bus.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../../output/OutputTestSupport.h"

#include "PatchDaliBusAccess.h"
#include "PatchTestSupport.h"

#include "ComboByMouse.h"
#include "NextModal.h"
#include "QBorderlessMessageBox.h"
#include "QDialogGetDaliBus.h"
#include "QKvlComboBox.h"
#include "QtKvlGearwick.h"
#include "TestScreenshots.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <memory>

// Runs bus reading against simulated controllers, first through PatchDaliBusAccess alone and then
// through the dialog by mouse. init() builds a new host, frame and output manager for each test,
// and cleanup() takes them down again. A reading is started with a device, a line and a show bus;
// its result comes later by signal and is found in the QtKvlGearwick record of that bus.
class TestDaliBusAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Host and frame are owned here and deleted in cleanup(). The manager is a single instance,
    // removed through deleteInstance() and not by deleting this pointer.
    outputtest::TestHost *host = nullptr;
    outputtest::TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new outputtest::TestHost;
        frame = new outputtest::TestFrame;
        manager = outputtest::freshManager(dir, host, frame);
    }

    void cleanup()
    {
        // The manager was given host and frame, so it goes before them; otherwise it would hold
        // pointers to deleted objects.
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void noDevice()
    {
        PatchDaliBusAccess access(manager);
        QCOMPARE(access.deviceCount(), 0);
        QCOMPARE(access.startReading(0, 0, 1), QDaliBusAccess::DeviceNotOpen);
        // A negative device number gets the same answer as one past the end of the list.
        QCOMPARE(access.startReading(-3, 0, 1), QDaliBusAccess::DeviceNotOpen);
    }

    // A controller with two DALI lines, gear 7 in group 2 on the second,
    // configured and enumerated.
    bool plugTwoLineController()
    {
        ferrolink::sim::SimDeviceConfig config = frlktest::usbConfig(401, 1);
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        config.daliUniverseCount = 2;
        ferrolink::sim::SimDaliBusConfig bus;
        ferrolink::sim::SimDaliGearConfig gear;
        gear.shortAddress = 7;
        // One bit per group: 1 << 2 sets the bit of group 2.
        gear.groups = 1u << 2;
        bus.gear = {gear};
        // The first line is left without gear, so finding gear 7 later proves that the second line
        // was read.
        config.daliBuses = {ferrolink::sim::SimDaliBusConfig(), bus};
        ferrolink::sim::plug(config);
        OutputConfigDevice *device = host->addController(QStringLiteral("401"));
        device->addUniverse(outputtest::port(OutputConfigPort::Dali, 0, 1));
        if (!frlktest::enumerate())
            return false;
        // The manager is told by hand that the enumeration has ended, and the outputs are updated
        // after that, when the device has been found.
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        // Qt Test runs only private slots that return void, so the bool keeps this helper from
        // running as a test.
        return true;
    }

    void aControllerWithTwoDaliLines()
    {
        // Not passed to the access object, yet the record is read back from it, so it exists
        // before the reading starts.
        const auto gearwick = std::make_unique<QtKvlGearwick>();
        QVERIFY(plugTwoLineController());

        PatchDaliBusAccess access(manager);
        QCOMPARE(access.deviceCount(), 1);
        const QDaliBusAccess::Device listed = access.deviceAt(0);
        QCOMPARE(listed.serial, QStringLiteral("401"));
        QCOMPARE(listed.universes, (QList<QPair<int, int>>{{4, 0}, {4, 1}}));
        // Lines count from 0, so with two of them 2 is the first that is missing.
        QCOMPARE(access.startReading(0, 2, 1), QDaliBusAccess::LineMissing);
        // Connected before the reading starts, so the signal cannot be missed.
        QSignalSpy refreshed(&access, &QDaliBusAccess::daliBusRefreshed);
        QVERIFY(listed.active);
        QCOMPARE(access.startReading(0, 1, 3), QDaliBusAccess::ReadStarted);
        QVERIFY(refreshed.wait());
        QCOMPARE(refreshed.first().at(0).toInt(), 3);
        QCOMPARE(refreshed.first().at(1).toBool(), true);
        QCOMPARE(refreshed.first().at(2).toString(), QString());
        const sDaliBusInfo record = gearwick->busInfo(3);
        QCOMPARE(record.gears.size(), 64);
        QVERIFY(!record.gears.at(7).isEmpty());
        // One slot per short address: only slot 7 is filled, leaving 64 - 1 = 63 empty. The groups
        // follow the same pattern, 16 - 1 = 15.
        QCOMPARE(record.gears.count(QString()), 63);
        QCOMPARE(record.groups.size(), 16);
        QVERIFY(!record.groups.at(2).isEmpty());
        QCOMPARE(record.groups.count(QString()), 15);
        QVERIFY(!manager->isBusy());
    }

    // Read BUS configuration by mouse: a reading that succeeded is told in
    // the program's information box (not a warning) with its whole title.
    void aSuccessfulReadingIsToldAsInformation()
    {
        // Done before the dialog is made, because the icon and the title's width depend on style
        // and font. Both are set for the whole application.
        PatchTest::installProgramStyle();
        const auto gearwick = std::make_unique<QtKvlGearwick>();
        QVERIFY(plugTwoLineController());
        PatchDaliBusAccess access(manager);
        QSignalSpy warnings(manager, &HardwareOutputManager::showMessage);
        QDialogGetDaliBus dialog(nullptr, 2, &access);
        dialog.setTitle(QStringLiteral("Read BUS configuration"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(testsupport::chooseByMouse(dialog.lineList(), 2));
        // The callback only fills these variables; a QVERIFY inside it would leave just the
        // lambda, not the test.
        QString kind;
        QString title;
        bool icon = false;
        bool titleWhole = false;
        // The reading dialog is modal too: the box watched for is the one
        // that tells the outcome.
        const auto outcome = testsupport::NextModal::watch<QDialog>(
            [&](QDialog *modal) {
                kind = QString::fromLatin1(modal->metaObject()->className());
                auto *box = qobject_cast<QBorderlessMessageBox *>(modal);
                if (!box) {
                    // An unexpected dialog is closed as well, so the test goes on and reports its
                    // class name instead of waiting on it.
                    modal->reject();
                    return;
                }
            title = box->title();
            icon = box->iconLabel()->isVisible()
                   && box->iconLabel()->pixmap()->toImage()
                          == QMessageBox::standardIcon(QMessageBox::Information).toImage();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text() == title)
                    titleWhole = label->width() >= QFontMetrics(label->font()).horizontalAdvance(title);
            }
            testsupport::TestScreenshots::keep(box->grab(), QStringLiteral("read-bus-success.png"));
            QTest::mouseClick(box->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            },
            [&dialog](QDialog *modal) { return modal != &dialog; });
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
        QVERIFY(outcome.fired());
        QCOMPARE(kind, QStringLiteral("QBorderlessMessageBox"));
        QCOMPARE(title, QStringLiteral("Reading Dali BUS"));
        QVERIFY(icon);
        QVERIFY(titleWhole);
        QCOMPARE(warnings.count(), 0);
        // The record is filled for bus 2, the one given to the dialog, and gear 7 shows that the
        // entry chosen was the second line.
        QVERIFY(!gearwick->busInfo(2).gears.at(7).isEmpty());
    }
};

QTEST_MAIN(TestDaliBusAccess)
#include "tst_dalibusaccess.moc"
