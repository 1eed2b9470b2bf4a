// Instance, versions, errors, log streams, software profile and the value
// types of the hardware-access layer.

#include "FrlkTestSupport.h"

#include <QtTest>

#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using namespace frlktest;

namespace {

// Counts its destructions, to see who deletes a profile.
class CountingProfile : public Frlk_StandardSoftwareProfile
{
public:
    CountingProfile(int *destroyed, bool libraryOwned) : m_destroyed(destroyed), m_libraryOwned(libraryOwned) {}
    ~CountingProfile() override { ++*m_destroyed; }
    bool shouldBeDeletedByFrlk() override { return m_libraryOwned; }

private:
    int *m_destroyed;
    bool m_libraryOwned;
};

// The threads the start hook ran on.
std::mutex g_frlkCoreHookMutex;
std::set<std::thread::id> g_frlkCoreHookThreads;

void frlkCoreHook()
{
    std::lock_guard<std::mutex> lock(g_frlkCoreHookMutex);
    g_frlkCoreHookThreads.insert(std::this_thread::get_id());
}

bool frlkCoreHookRanOn(std::thread::id thread)
{
    std::lock_guard<std::mutex> lock(g_frlkCoreHookMutex);
    return g_frlkCoreHookThreads.count(thread) > 0;
}

// Notes the threads that call it.
class FrlkCoreThreadListener : public Frlk_Ferrolink::CallBackEnumerate, public Frlk_Bus::CallBackHotPlug
{
public:
    void onEnumerateBusStarted(Frlk_BusType) override { note(); }
    void onEnumerateEnd() override { note(); }
    bool onHotPlugArrival(const Frlk_DeviceDescription &, int) override
    {
        note();
        log.add(QStringLiteral("arrival"));
        return true;
    }
    bool onHotPlugLeft(const Frlk_DeviceDescription &, int) override { return true; }
    void onHotPlugDeviceListChanged() override {}

    std::vector<std::thread::id> threads() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
    EventLog log;

private:
    void note()
    {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(std::this_thread::get_id());
    }
    mutable std::mutex mutex;
    std::vector<std::thread::id> seen;
};

} // namespace

class TestFrlkCore : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLibrary(); }

    // A crash handler covers the library's own threads through the start
    // hook: every thread that calls the program back ran it first.
    void libraryThreadsRunTheStartHook()
    {
        Frlk_Ferrolink::destroyInstance();
        Frlk_Ferrolink::setThreadStartHook(&frlkCoreHook);
        resetLibrary(true);
        FrlkCoreThreadListener listener;
        libFrw().addCallBackEnumerate(&listener);
        libFrw().addCallBackHotPlug(&listener);
        QVERIFY(enumerate());
        auto device = ferrolink::sim::plug(usbConfig(77));
        QVERIFY(listener.log.waitFor(QStringLiteral("arrival")));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        libFrw().removeCallBackHotPlug(&listener);
        libFrw().removeCallBackEnumerate(&listener);
        Frlk_Ferrolink::setThreadStartHook(nullptr);
        const std::vector<std::thread::id> threads = listener.threads();
        QVERIFY(threads.size() >= 3);
        for (const std::thread::id &t : threads) {
            QVERIFY(t != std::this_thread::get_id());
            QVERIFY(frlkCoreHookRanOn(t));
        }
        Q_UNUSED(device)
    }
    void cleanupTestCase() { Frlk_Ferrolink::destroyInstance(); }

    void versionIdentity()
    {
        QCOMPARE(Frlk_Ferrolink::getMajorVersion(), 1u);
        QCOMPARE(Frlk_Ferrolink::getMinorVersion(), 16u);
        QCOMPARE(Frlk_Ferrolink::getBugCorrectionVersion(), 13u);
        QCOMPARE(Frlk_Ferrolink::getBuildVersion(), 31171u);
        QCOMPARE(QString::fromStdString(Frlk_Ferrolink::getVersionName()), QStringLiteral("1.16.13-31171"));
        QCOMPARE(Frlk_Ferrolink::getVersion(), (1u << 24) | (16u << 16) | 13u);
        QVERIFY(!Frlk_Ferrolink::getCompilationDate().empty());
        QVERIFY(!Frlk_Ferrolink::getBuildConfiguration().empty());
    }

    void deviceTypeLists()
    {
        const auto all = Frlk_Ferrolink::getAllDeviceTypeId();
        QCOMPARE(int(all.size()), int(Frlk_DT_LastModel));
        QCOMPARE(all.front(), Frlk_DT_FirstModel);
        for (Frlk_DeviceTypeId id : Frlk_Ferrolink::getMainSupportedDevices())
            QVERIFY(std::find(all.begin(), all.end(), id) != all.end());
        QCOMPARE(QString::fromStdString(Frlk_Device::getDeviceTypeNameForTypeId(Frlk_DT_ArtNetNode)),
                 QStringLiteral("Art-Net node"));
        QCOMPARE(QString::fromStdString(Frlk_Device::getDeviceTypeNameForTypeId(Frlk_DeviceTypeId(500))),
                 QStringLiteral("Unknown device"));
    }

    void busNames_data()
    {
        QTest::addColumn<int>("bus");
        QTest::addColumn<QString>("name");
        QTest::newRow("usb") << int(Frlk_BT_KvlUsb) << "USB";
        QTest::newRow("secondary usb") << int(Frlk_BT_KvlUsbSecondary) << "USB (secondary)";
        QTest::newRow("network") << int(Frlk_BT_KvlNet) << "Network";
        QTest::newRow("art-net") << int(Frlk_BT_Artnet) << "Art-Net";
        QTest::newRow("sacn") << int(Frlk_BT_Sacn) << "sACN";
        QTest::newRow("outside the enumeration") << 42 << "Unknown bus";
    }
    void busNames()
    {
        QFETCH(int, bus);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(Frlk_Bus::getNameForBusType(Frlk_BusType(bus))), name);
    }

    void errorDescriptions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("already used") << 16 << "Device is already used by another software";
        QTest::newRow("try again") << 29 << "Device busy, try again";
        QTest::newRow("enumeration") << 62 << "A bus failed to enumerate";
        QTest::newRow("password") << 100 << "Invalid login or password";
        QTest::newRow("unknown code") << 9999 << "Unknown error (9999)";
    }
    void errorDescriptions()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(Frlk_Error::getErrorDescription(Frlk_ErrorCode(code))), text);
    }

    // An error recorded on a worker is read on another thread, and stays
    // until the next failure replaces it.
    void lastErrorIsReadableFromAnyThread()
    {
        QCOMPARE(libFrw().getLastError(), Frlk_Error_NotSet);
        std::thread worker([] {
            Frlk_Object::setErrorD(Frlk_Error_Frlk_DeviceAlreadyUsed, "held by the controller", false, __FILE__,
                                   __LINE__);
        });
        worker.join();
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceAlreadyUsed);
        QCOMPARE(QString::fromStdString(libFrw().getLastErrorDescription()), QStringLiteral("held by the controller"));

        // A successful call keeps it.
        QVERIFY(libFrw().setBusTypeEnabled(Frlk_BT_KvlUsb, true));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceAlreadyUsed);

        // Without a message the standard description is used.
        Frlk_Object::setErrorD(Frlk_Error_TryAgain, std::string(), false, __FILE__, __LINE__);
        QCOMPARE(QString::fromStdString(libFrw().getLastErrorDescription()), QStringLiteral("Device busy, try again"));

        // A new instance starts without error.
        Frlk_Ferrolink::destroyInstance();
        QCOMPARE(libFrw().getLastError(), Frlk_Error_NotSet);
    }

    void logStreams()
    {
        std::ostringstream errors;
        std::ostringstream info;
        Frlk_Ferrolink::setErrorStream(&errors);
        Frlk_Ferrolink::setInfoStream(&info);

        Frlk_Object::setErrorD(Frlk_Error_Internal, "not logged", false, "a/b/source.cpp", 10);
        QVERIFY(errors.str().empty());
        Frlk_Object::setErrorD(Frlk_Error_Internal, "encapsulated object missing", true, "a/b/source.cpp", 12);
        const QString line = QString::fromStdString(errors.str());
        QVERIFY2(line.contains("error 70: encapsulated object missing (source.cpp:12)"), qPrintable(line));

        auto device = ferrolink::sim::plug(usbConfig(7));
        QVERIFY(enumerate());
        QVERIFY(libFrw().getDeviceByPathUid(device->pathUid())->open());
        QVERIFY(QString::fromStdString(info.str()).contains("opened " + QString::fromStdString(device->pathUid())));

        Frlk_Ferrolink::resetStreamsToDefault();
        const std::string before = errors.str();
        Frlk_Object::setErrorD(Frlk_Error_Internal, "after reset", true, __FILE__, __LINE__);
        QCOMPARE(errors.str(), before);
    }

    void assertTestWritesFailures()
    {
        std::ostringstream errors;
        Frlk_Ferrolink::setErrorStream(&errors);
        QVERIFY(Frlk_AssertTest(true, "true", "Frlk_VersionChecker", 59));
        QVERIFY(errors.str().empty());
        QVERIFY(!Frlk_AssertTest(false, "false", "Frlk_VersionChecker", 59));
        QCOMPARE(QString::fromStdString(errors.str()),
                 QStringLiteral("[Frlk][error] assertion failed: false (Frlk_VersionChecker:59)\n"));
        Frlk_Ferrolink::resetStreamsToDefault();
    }

    void softwareRegistration()
    {
        QCOMPARE(libFrw().getSoftware(), -1);
        int destroyed = 0;
        QVERIFY(libFrw().setSoftware(24, "TrovaPro2", new CountingProfile(&destroyed, true)));
        QCOMPARE(libFrw().getSoftware(), 24);
        QCOMPARE(QString::fromStdString(libFrw().getSoftwareName()), QStringLiteral("TrovaPro2"));
        QCOMPARE(QString::fromStdString(
                     libFrw().getInterCom()->getFrlkInstanceById(libFrw().getInterCom()->getOwnInstanceId())
                         .getSoftwareName()),
                 QStringLiteral("TrovaPro2"));
        QVERIFY(!libFrw().setSoftware(-5, "bad", nullptr));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidParameter);
        QCOMPARE(libFrw().getSoftware(), 24);

        // The library deletes a profile that asks for it...
        Frlk_Ferrolink::destroyInstance();
        QCOMPARE(destroyed, 1);

        // ...and leaves one the program owns.
        int kept = 0;
        {
            CountingProfile owned(&kept, false);
            QVERIFY(libFrw().setSoftware(30, "Gearwick", &owned));
            Frlk_Ferrolink::destroyInstance();
            QCOMPARE(kept, 0);
        }
        QCOMPARE(kept, 1);
    }

    void standardProfileAnswers()
    {
        Frlk_StandardSoftwareProfile p;
        QVERIFY(p.enumerateUsedDevice());
        QVERIFY(!p.enumerateCloseAllDevices());
        for (int bus = 0; bus < Frlk_BusTypeCount; ++bus)
            QVERIFY(p.getBusSupport(Frlk_BusType(bus)));
        QVERIFY(!p.getBusSupport(Frlk_BT_Unknown));
        QVERIFY(p.shouldBeDeletedByFrlk());
        QVERIFY(p.updateDeviceListOnManualChange(Frlk_BT_Artnet));
        QVERIFY(!p.allowUsbMassStorage());
        QVERIFY(!p.allowCommunicationOnlyForRtc());
    }

    void assetDir()
    {
        libFrw().setAssetDir(std::wstring(L"/opt/trova/"));
        QCOMPARE(libFrw().getAssetDir().toStdWString(), std::wstring(L"/opt/trova/"));
    }

    void securedBufferBounds()
    {
        Frlk_SecuredBuffer b(4);
        QCOMPARE(b.getSize(), 4u);
        QVERIFY(b.setValue(3, 200));
        QVERIFY(!b.setValue(4, 1));
        QVERIFY(!b.setValue(uint32_t(-1), 1));
        QCOMPARE(b.getValue(3), uint8_t(200));
        QCOMPARE(b.getValue(4), uint8_t(0));
        QCOMPARE(b.getValue(1000000), uint8_t(0));

        QVERIFY(b.setSize(512));
        QCOMPARE(b.getValue(3), uint8_t(200));
        QCOMPARE(b.getValue(511), uint8_t(0));
        QVERIFY(b.setSize(2));
        QCOMPARE(b.getValue(3), uint8_t(0));
        QVERIFY(!b.setSize(Frlk_SecuredBuffer::MaxSize + 1));
        QCOMPARE(b.getSize(), 2u);
        QVERIFY(!b.setData(nullptr, 3));

        Frlk_SecuredBuffer copy = b;
        QVERIFY(copy.setValue(0, 9));
        QCOMPARE(b.getValue(0), uint8_t(0));
        QVERIFY(copy != b);
    }

    void hostAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("value");
        QTest::newRow("plain") << "192.168.1.20" << true << 0xC0A80114u;
        QTest::newRow("zero") << "0.0.0.0" << true << 0u;
        QTest::newRow("broadcast") << "255.255.255.255" << true << 0xFFFFFFFFu;
        QTest::newRow("octet too big") << "192.168.1.256" << false << 0u;
        QTest::newRow("three parts") << "10.0.1" << false << 0u;
        QTest::newRow("five parts") << "10.0.0.1.2" << false << 0u;
        QTest::newRow("trailing text") << "10.0.0.1x" << false << 0u;
        QTest::newRow("empty part") << "10..0.1" << false << 0u;
        QTest::newRow("sign") << "-1.0.0.1" << false << 0u;
        QTest::newRow("long digits") << "0010.0.0.1" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void hostAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, value);
        Frlk_HostAddress a(text.toStdString());
        QCOMPARE(!a.isNull(), valid);
        if (valid) {
            QCOMPARE(a.toIPv4Address(), uint32_t(value));
            QCOMPARE(QString::fromStdString(a.toString()), text);
        }
    }

    void hostAddressBroadcast()
    {
        const Frlk_HostAddress ip(192, 168, 1, 20);
        QCOMPARE(QString::fromStdString(ip.broadcastFor(Frlk_HostAddress(255, 255, 255, 0)).toString()),
                 QStringLiteral("192.168.1.255"));
        QCOMPARE(QString::fromStdString(ip.broadcastFor(Frlk_HostAddress(255, 0, 0, 0)).toString()),
                 QStringLiteral("192.255.255.255"));
        QCOMPARE(ip.broadcastFor(Frlk_HostAddress(255, 255, 255, 255)), ip);
        QVERIFY(Frlk_HostAddress(239, 255, 0, 7).isMulticast());
        QVERIFY(!ip.isMulticast());
    }

    void wideTextRoundTrip()
    {
        const std::string utf8 = "B\xC3\xBChne \xE2\x9C\x93 \xF0\x9D\x84\x9E";
        const Frlk_WString w = Frlk_WString::fromUtf8(utf8);
        QCOMPARE(QString::fromStdWString(w.toStdWString()), QString::fromUtf8(utf8.c_str()));
        QCOMPARE(w.toUtf8(), utf8);
    }

    void wideTextFromBrokenUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone continuation") << QByteArray("a\x80" "b");
        QTest::newRow("truncated at end") << QByteArray("ab\xE2\x9C");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    }
    void wideTextFromBrokenUtf8()
    {
        QFETCH(QByteArray, bytes);
        const Frlk_WString w = Frlk_WString::fromUtf8(bytes.toStdString());
        QVERIFY(w.toStdWString().find(wchar_t(0xFFFD)) != std::wstring::npos);
        // Whatever came in, what goes out is valid UTF-8.
        QCOMPARE(QString::fromUtf8(w.toUtf8().c_str()).toUtf8(), QByteArray(w.toUtf8().c_str()));
    }

    void variantConversions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("intOk");
        QTest::newRow("true") << 0 << true << 1 << true;
        QTest::newRow("int 0") << 1 << false << 0 << true;
        QTest::newRow("text on") << 2 << true << 0 << false;
        QTest::newRow("text 12") << 3 << true << 12 << true;
        QTest::newRow("double 2.6") << 4 << true << 3 << true;
        QTest::newRow("invalid") << 5 << false << 0 << false;
    }
    void variantConversions()
    {
        QFETCH(int, kind);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        QFETCH(bool, intOk);
        const Frlk_Variant values[] = {Frlk_Variant(true), Frlk_Variant(0), Frlk_Variant("On"),
                                       Frlk_Variant("12"), Frlk_Variant(2.6), Frlk_Variant()};
        const Frlk_Variant &v = values[kind];
        QCOMPARE(v.toBool(), asBool);
        bool ok = false;
        QCOMPARE(v.toInt(&ok), asInt);
        QCOMPARE(ok, intOk);
    }
};

QTEST_GUILESS_MAIN(TestFrlkCore)
#include "tst_frlk_core.moc"
