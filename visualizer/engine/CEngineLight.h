#pragma once

#include "CEngineObject.h"
#include "CFrustum.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

class CVscaLight;
class CVscaFixture;
class CFXLPreset;
class CFXLWheelState;
class QOpenGLFramebufferObject;

// The engine object of one light beam. Every tick it reads the fixture's
// current DMX values through the profile's presets and turns them into
// intensity, colour, strobe, iris, zoom, focus, prism and wheel positions;
// the lighting passes read the results. The framebuffers of its beam
// pictures and shadow map belong to the render passes, which create them
// with the GL context current.
class CEngineLight : public CEngineObject
{
public:
    explicit CEngineLight(CVscaObject *sceneObject);
    ~CEngineLight() override;

    void updateMatrix(const QMatrix4x4 &parentMatrix) override;
    void update() override;
    void animateWheels();
    // Places the lamp face of a multi-beam fixture in the fixture's grid.
    void placeInBeamGrid();

    // (colour + added white) x filter colour x lamp colour.
    QVector3D color() const;
    QVector4D lightColor(bool squareRoot, bool premultiplied) const;
    bool isOff() const;
    float beamAngle() const;
    bool hasSecondBeamShape() const;
    bool shapeChanged();
    bool beamPictureChanged();
    bool updateShadowMatrices();

    CVscaLight *light() const;
    // The wheel states of the fixture that this beam's channels move.
    QList<CFXLWheelState *> beamWheels() const;
    CVscaFixture *fixture() const;

    QOpenGLFramebufferObject *beamPictureA = nullptr;
    QOpenGLFramebufferObject *beamPictureB = nullptr;
    QOpenGLFramebufferObject *shadowMap = nullptr;
    QMatrix4x4 shadowTextureMatrix;
    QMatrix4x4 lightViewMatrix;
    QMatrix4x4 lightViewProjection;
    QVector3D beamPoint;
    bool pictureDirty = true;
    float dimmer = 1.0f;
    float intensity = 1.0f;
    float pulseFactor = 1.0f;
    bool shutterOpen = true;
    bool strobeLit = true;
    int prismFacets = 1;
    float prismRotation = 0.0f;
    float focus = 1.0f;
    float zoom = 1.0f;
    float iris = 1.0f;
    float bulbHalfX = 0.5f;
    float bulbHalfZ = 0.5f;
    CFrustum frustum;
    QVector3D colour = QVector3D(1, 1, 1);
    QVector3D addedWhite;
    unsigned int frameCounter = 0;

private:
    void applyPreset(CFXLPreset *preset, int value, int start);
    CFXLWheelState *wheelOfChannel(const class CFXLChannel *channel) const;

    float lastIris = -1.0f;
    int lastSecondKind = -1;
    float lastShape[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    float lastFocus = -1.0f;
    float lastShadowAngle = -1.0f;
    QMatrix4x4 lastShadowMatrix;
    bool lastShadowFlags[2] = {false, false};
    bool shadowDone = false;
};

// Cycle length in ticks of a pulse or strobe preset at a DMX value (tenths
// of a hertz between the preset's value minimum and maximum); the largest
// unsigned value when the speed is not above 0.
quint32 pulseSteps(int value, int first, int last, int minimum, int maximum, double rate);
// The preset's position 0..1 for a DMX value (see the light update).
float rangePosition(int value, int first, int last, int minimum, int maximum);
