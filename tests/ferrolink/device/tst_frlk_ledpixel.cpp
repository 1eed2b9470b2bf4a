// LED-pixel outputs of simulated devices: presets, configurations, bounds.

#include "FrlkTestSupport.h"

#include <QtTest>

using namespace frlktest;
using ferrolink::sim::SimRecord;

// Plugs simulated USB devices that carry an LED-pixel interface and checks the outputs the library
// offers for them. The device tests go through plugPixels, which plugs first and enumerates
// second, because the library learns of a device through enumeration. What a test sends through an
// output is read back from the records of the simulated device, so the checks see what arrived and
// not just what was asked for. The library is reset before each test and its instance destroyed
// after it.
class TestFrlkLedPixel : public QObject
{
    Q_OBJECT

    std::shared_ptr<ferrolink::sim::SimDevice> plugPixels(int outputs, int authorized)
    {
        ferrolink::sim::SimDeviceConfig deviceConfig = usbConfig(42);
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_LedPixel};
        deviceConfig.ledPixelOutputCount = outputs;
        deviceConfig.ledPixelAuthorizedCount = authorized;
        auto sim = ferrolink::sim::plug(deviceConfig);
        // Null stands for a failed plug as well as a failed enumeration, so callers verify the
        // pointer before they use libraryDevice().
        return sim && enumerate() ? sim : nullptr;
    }

private slots:
    void init() { resetLibrary(); }
    void cleanup() { Frlk_Ferrolink::destroyInstance(); }

    void presets()
    {
        using T = Frlk_LedPixelTypesAndConstants;
        QCOMPARE(int(T::getDriversForProtocol(T::Protocol_Clocked).size()), 3);
        QCOMPARE(int(T::getDriversForProtocol(T::Protocol_Timed).size()), 4);
        // The preset index doubles as the driver number: preset d has to report driver d, so the
        // two numberings must stay aligned.
        for (int d = 0; d < T::Driver_PresetCount; ++d) {
            const T::OutputConfig c = T::getOutputConfigPreset(d);
            QVERIFY(c.isValid());
            QCOMPARE(c.getDriver(), d);
            QVERIFY(T::driverToString(d) != "Unknown");
        }
        QCOMPARE(T::getOutputConfigPreset(7).getProtocol(), int(T::Protocol_None));
        QCOMPARE(T::driverToString(-1), std::string("Unknown"));
    }

    void authorisedOutputsOnly()
    {
        auto sim = plugPixels(4, 2);
        QVERIFY(sim);
        auto *led = sim->libraryDevice()->getInterface<Frlk_LedPixelInterface>();
        QVERIFY(led);
        QCOMPARE(led->getOutputsCount(), 4);
        QCOMPARE(led->getAuthorizedOutputsCount(), 2);
        QVERIFY(led->getOutput(1));
        // Index 2 is below getOutputsCount() and still gives no output: with 2 of 4 authorized, 1
        // is the last usable index.
        QVERIFY(!led->getOutput(2));
        QVERIFY(!led->getOutput(-1));
    }

    void configurationAndFrames()
    {
        auto sim = plugPixels(1, 1);
        QVERIFY(sim);
        std::shared_ptr<Frlk_LedPixelOutput> out =
            sim->libraryDevice()->getInterface<Frlk_LedPixelInterface>()->getOutput(0);
        using T = Frlk_LedPixelTypesAndConstants;
        const T::OutputConfig config(3, 0, 6, 400, 800, 1250, 280000);
        // Has to run before open(): the same configuration is accepted further down, so this
        // refusal can only come from the closed device.
        QVERIFY(!out->sendConfiguration(config)); // closed device
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
        QVERIFY(sim->libraryDevice()->open());
        // Refused configurations must not reach the device: the LedConfig records counted below
        // hold just the one accepted.
        QVERIFY(!out->sendConfiguration(T::OutputConfig(3, 9, 6, 100000)));         // colour order
        QVERIFY(!out->sendConfiguration(T::OutputConfig(3, 0, T::MaxChannelCount + 1, 1))); // too many channels
        QVERIFY(!out->sendConfiguration(T::OutputConfig()));
        QVERIFY(out->sendConfiguration(config));
        QCOMPARE(out->getConfiguration(), config);

        const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        QVERIFY(out->sendPixels(Frlk_SecuredBuffer(pixels, 8)));
        // An empty buffer still makes a frame, recorded without data and not padded to 6 channels.
        QVERIFY(out->sendPixels(Frlk_SecuredBuffer(0)));
        const auto frames = sim->records(SimRecord::LedFrame);
        QCOMPARE(int(frames.size()), 2);
        QCOMPARE(bytesOf(frames.at(0).data), QByteArray("\x01\x02\x03\x04\x05\x06", 6)); // cut to 6 channels
        QVERIFY(frames.at(1).data.empty());
        const auto configs = sim->records(SimRecord::LedConfig);
        QCOMPARE(int(configs.size()), 1);
        // A configuration record reuses general fields: universe holds the first constructor
        // argument, 3, and timeoutMs the third, the 6 channels.
        QCOMPARE(configs.at(0).universe, 3);
        QCOMPARE(configs.at(0).timeoutMs, 6u);
    }

    void modelDataTable()
    {
        // The caller owns the returned table, and a pair without an entry gives null.
        std::unique_ptr<Frlk_TsaModelData> byCode(Frlk_GetTsaModelDataForDevice(33, 24));
        QVERIFY(byCode);
        QVERIFY(byCode->ioTypeToUniverseCount(0) > 0);
        QCOMPARE(int(byCode->ioTypeToUniverseCount(5)), 0);
        std::unique_ptr<Frlk_TsaModelData> byId(Frlk_GetTsaModelDataForDevice(59, 51));
        QVERIFY(byId);
        std::unique_ptr<Frlk_TsaModelData> none(Frlk_GetTsaModelDataForDevice(3, 99));
        QVERIFY(!none);
    }
};

QTEST_GUILESS_MAIN(TestFrlkLedPixel)
#include "tst_frlk_ledpixel.moc"
