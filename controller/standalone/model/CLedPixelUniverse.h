#pragma once

#include "CSADeviceUniverse.h"

#include <QtGlobal>

// An LED-pixel output of a stand-alone device (output 5): beside the common
// port attributes it carries the eight driver settings it was stored with.
// The output configuration sent to the hardware comes from the profile
// assigned to the target bus; these values are only read and written back.
class CLedPixelUniverse : public CSADeviceUniverse
{
public:
    struct DriverSettings
    {
        qint32 type = 0;
        qint32 driver = 0;
        qint32 colorOrder = 0;
        quint32 baudRate = 0;
        quint32 timing0 = 0;
        quint32 timing1 = 0;
        quint32 timingOverall = 0;
        quint32 timingReset = 0;
    };

    // Type 1 (output), output 5.
    CLedPixelUniverse(int index, int target);

    bool read(QXmlStreamReader &reader) override;
    bool write(QXmlStreamWriter &writer) override;

    DriverSettings driverSettings() const { return m_driver; }
    void setDriverSettings(const DriverSettings &settings) { m_driver = settings; }

private:
    DriverSettings m_driver;
};
