#pragma once

#include "CDmxFixtureBeam.h"
#include "CVscaObject.h"

#include <QColor>

class CVscaFixture;

// One light beam of a fixture: a scene object that is also the shared
// model's DMX fixture beam. Its lamp values come from the fixture's profile
// (CVscaFixture::applyBeamSettings); it writes no element of its own, lights
// are rebuilt from the profile whenever a fixture is read.
class CVscaLight : public CVscaObject, public CDmxFixtureBeam
{
public:
    CVscaLight(CFixture *fixture, CFXLBeam *profileBeam, int index);
    ~CVscaLight() override;

    void writeXml(QXmlStreamWriter &writer) override;

    // Stores the lamp illuminance and recomputes the power: the illuminance
    // at 5 units spread over the cone's solid angle.
    void setPower(int illuminance);
    CVscaFixture *fixtureObject() const;

    float beamAngle = 30.0f;
    int lampSmoothingMode = 0;
    float power = 0.0f;
    QColor lampColor = QColor(Qt::white);
    int firstBeamKind = 1;
    float shapeA[4] = {0, 0, 0, 0};
    float shapeB[4] = {0, 0, 0, 0};
    float framingAngle = 0.0f;
    int secondBeamKind = 1;
    bool castsBeam = true;
    bool castsShadow = false;
    bool receivesShadow = false;
    float furtherValue = 1.0f;
    int lampIlluminance = 1000;
    int colorTemperature = 6600;
};

// The colour of a colour temperature (1000 K to 40000 K).
QColor kelvinToColor(int kelvin);
