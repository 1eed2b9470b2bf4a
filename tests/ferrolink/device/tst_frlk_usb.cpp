// The USB interface of the hardware-access layer: the programs holding a
// device, from a simulated device and from the system's process table.

#include "FrlkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <unistd.h>

using namespace frlktest;

// Checks which processes the library reports as holding a USB device, first with holders
// configured on a simulated device, then with real and imitated process tables. The simulated path
// runs through openUsb, which plugs, enumerates and fetches the USB interface. The other tests
// call the static scan directly and need no device. init resets the library before each test,
// while unplugging and destroying the instance wait for the end of the run.
class TestFrlkUsb : public QObject
{
    Q_OBJECT

    Frlk_UsbInterface *openUsb(const ferrolink::sim::SimDeviceConfig &c)
    {
        auto sim = ferrolink::sim::plug(c);
        // Null covers a failed plug, a failed enumeration and, below, a missing library device or
        // interface.
        if (!sim || !enumerate())
            return nullptr;
        Frlk_Device *d = sim->libraryDevice();
        return d ? d->getInterface<Frlk_IT_Usb>() : nullptr;
    }

private slots:
    void init() { resetLibrary(); }
    void cleanupTestCase()
    {
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    void simulatedHolders_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("holders");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        QTest::newRow("nobody") << false << 0 << true << int(Frlk_Error_NotSet);
        QTest::newRow("two programs") << false << 2 << true << int(Frlk_Error_NotSet);
        QTest::newRow("scan refused") << true << 0 << false << int(Frlk_Error_System_NeedAdministratorPrivilege);
    }
    void simulatedHolders()
    {
        QFETCH(bool, refused);
        QFETCH(int, holders);
        QFETCH(bool, ok);
        QFETCH(int, error);
        ferrolink::sim::SimDeviceConfig c = usbConfig(9100);
        c.interfaces = {Frlk_IT_Identity, Frlk_IT_Usb, Frlk_IT_Dali};
        c.usbScanRefused = refused;
        if (holders == 2)
            c.usbHolders = {{4321, "OtherTool"}, {77, "Console"}};
        Frlk_UsbInterface *usb = openUsb(c);
        QVERIFY(usb);
        QVERIFY(libFrw().getDevice(0)->isInterfaceSupported(Frlk_IT_Usb));
        QCOMPARE(QString::fromStdString(usb->getResourceCheckArgument()),
                 QStringLiteral("sim:") + QString::fromStdString(usb->getDevice()->getPathUid()));
        // Clears what plugging and enumeration may have left, so the successful rows can expect
        // Frlk_Error_NotSet.
        Frlk_Object::resetLastError();
        // The stale entry shows that the call replaces the map: with no holders it must end up
        // empty, even when the scan is refused.
        std::map<uint32_t, std::string> found{{1, "stale"}};
        QCOMPARE(usb->getProcessesUsingDevice(found), ok);
        QCOMPARE(int(libFrw().getLastError()), error);
        QCOMPARE(int(found.size()), holders);
        if (holders == 2) {
            // The map is ordered by process id, so 77 comes first although 4321 was configured
            // before it.
            QCOMPARE(QString::fromStdString(found.begin()->second), QStringLiteral("Console"));
            QCOMPARE(found.begin()->first, 77u);
        }
    }

    // This process holds a file open: the scan of the system finds it.
    void systemScanFindsThisProcess()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile held(dir.filePath(QStringLiteral("device-node")));
        QVERIFY(held.open(QIODevice::WriteOnly));
        std::map<uint32_t, std::string> found;
        QVERIFY(Frlk_UsbInterface::scanProcessesUsing(held.fileName().toStdString(), found));
        QVERIFY(found.count(uint32_t(::getpid())) == 1);
        // operator[] would insert an empty name for a missing id, so the count check has to come
        // first.
        QVERIFY(!found[uint32_t(::getpid())].empty());
        held.close();
        // Scans into the same map again: the entry found before must be gone, not merely left
        // unrefreshed.
        QVERIFY(Frlk_UsbInterface::scanProcessesUsing(held.fileName().toStdString(), found));
        QCOMPARE(found.count(uint32_t(::getpid())), size_t(0));
    }

    // A process table laid out like the system's: only processes whose
    // open files point at the device count, with their names.
    void scanOfAProcessTable()
    {
        QTemporaryDir proc;
        QVERIFY(proc.isValid());
        const QString node = proc.filePath(QStringLiteral("node"));
        // The temporary QFile closes at the end of the statement and leaves an empty file for the
        // links to point at.
        QFile(node).open(QIODevice::WriteOnly);
        // Lays out one process: comm holds the name with a line feed that must not show up in the
        // result, and fd/3 links to the open file. A QVERIFY failing in here returns from the
        // lambda alone, not from the test.
        auto process = [&](const QString &pid, const QString &name, const QString &target) {
            QDir(proc.path()).mkpath(pid + QStringLiteral("/fd"));
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            QVERIFY(comm.open(QIODevice::WriteOnly));
            comm.write(name.toUtf8() + "\n");
            if (!target.isEmpty())
                QVERIFY(QFile::link(target, proc.filePath(pid + QStringLiteral("/fd/3"))));
        };
        process(QStringLiteral("12"), QStringLiteral("holder"), node);
        process(QStringLiteral("34"), QStringLiteral("bystander"), proc.filePath(QStringLiteral("other")));
        process(QStringLiteral("56"), QStringLiteral("idle"), QString());
        // An entry whose name is not a number must not disturb the scan.
        QDir(proc.path()).mkpath(QStringLiteral("self/fd"));
        std::map<uint32_t, std::string> found;
        QVERIFY(Frlk_UsbInterface::scanProcessesUsing(node.toStdString(), found, proc.path().toStdString()));
        QCOMPARE(int(found.size()), 1);
        QCOMPARE(QString::fromStdString(found[12]), QStringLiteral("holder"));
        // A table that cannot be read is a failure, distinct from a scan that succeeds and finds
        // nobody.
        QVERIFY(!Frlk_UsbInterface::scanProcessesUsing(node.toStdString(), found,
                                                       proc.filePath(QStringLiteral("missing")).toStdString()));
    }
};

QTEST_GUILESS_MAIN(TestFrlkUsb)
#include "tst_frlk_usb.moc"
