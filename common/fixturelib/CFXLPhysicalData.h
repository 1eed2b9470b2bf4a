#pragma once

#include <QString>

// The physical and lamp data of a profile that the profile editors change as
// one record (CFXLFixture::getPhysicalData / setPhysicalData).
struct CFXLPhysicalData
{
    int sizeX = -1;
    int sizeY = -1;
    int sizeZ = -1;
    int fixtureType = 0;
    int beamType = 0;
    QString objectFile2;
    int lampLux = -1;
    int lampTemperature = 7000;
    int beamOpening = 16;
    int beamOpening2 = 60;
    bool invertPan = false;
    bool invertTilt = false;
    int panAmplitude = 360;
    int tiltAmplitude = 220;
    int panTime = 1000;
    int tiltTime = 1000;
};
