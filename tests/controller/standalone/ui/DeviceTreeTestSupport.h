#pragma once

// Shared set-up of the device tree tests: a hardware output manager on a
// fresh simulated library with its settings in a temporary folder, the site
// written there, and a configuration of stand-alone devices.

#include "OutputTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"

#include <QColor>
#include <QDateTime>
#include <QSettings>

#include <memory>

namespace devicetreetest {

// Montpellier and Adelaide as the built-in cities name them.
constexpr float kMontpellierLatitude = 43.6f;
constexpr float kMontpellierLongitude = 3.883f;
constexpr float kAdelaideLatitude = -34.933f;
constexpr float kAdelaideLongitude = 138.6f;

struct HardwareSetUp
{
    HardwareSetUp()
    {
        host = std::make_unique<outputtest::TestHost>();
        frame = std::make_unique<outputtest::TestFrame>();
        manager = outputtest::freshManager(dir, host.get(), frame.get());
        writeSite(kMontpellierLatitude, kMontpellierLongitude);
    }
    ~HardwareSetUp()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
    }

    void writeSite(float latitude, float longitude)
    {
        QSettings settings(dir.filePath(QStringLiteral("global.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("location/country"), 47);
        settings.setValue(QStringLiteral("location/latitude"), double(latitude));
        settings.setValue(QStringLiteral("location/longitude"), double(longitude));
        settings.setValue(QStringLiteral("location/timezone"), 0);
        settings.sync();
    }

    // A simulated stand-alone controller with that serial, its clock set to
    // the computer's plus drift seconds and its location stored. The clock
    // is set to the whole second (the device takes no less) and counts whole
    // seconds from then on, out of step with the computer's: read back, the
    // clock may show up to two seconds behind where drift puts it (one for
    // each cut), never ahead of it.
    std::shared_ptr<ferrolink::sim::SimDevice> plug(uint32_t serial, int drift, float latitude, float longitude)
    {
        auto sim = ferrolink::sim::plug(ferrolink::sim::SimStandAlone::controllerConfig(33, 24, serial));
        const QDateTime now = QDateTime::currentDateTime();
        ferrolink::sim::SimStandAlone::ClockTime t;
        t.year = now.date().year();
        t.month = now.date().month();
        t.day = now.date().day();
        t.hours = now.time().hour();
        t.minutes = now.time().minute();
        t.seconds = now.time().second();
        sim->standAlone()->setClock(t);
        sim->standAlone()->driftClock(drift);
        sim->standAlone()->setLocation(60, double(latitude), double(longitude));
        // Configured on the output side too, so that the manager opens it.
        host->addController(QString::number(serial));
        return sim;
    }

    bool enumerateAndOpen()
    {
        if (!frlktest::enumerate())
            return false;
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        return true;
    }

    QTemporaryDir dir;
    std::unique_ptr<outputtest::TestHost> host;
    std::unique_ptr<outputtest::TestFrame> frame;
    HardwareOutputManager *manager = nullptr;
};

// A controller of type 0 known by USB serial, appended to the configuration.
inline CSAControllerDevice *addController(CSAConfig &config, const QString &name, const QString &serial,
                                          bool active = true)
{
    auto *device = new CSAControllerDevice(&config, name, QString());
    device->setDeviceType(0);
    device->setSerial(serial);
    device->setActive(active);
    config.insertDevice(device, -1);
    return device;
}

inline std::unique_ptr<CSAConfig> newConfig()
{
    return std::make_unique<CSAConfig>(QStringLiteral("Config"), QColor(Qt::red), QString());
}

} // namespace devicetreetest
