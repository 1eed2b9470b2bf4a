#pragma once

#include "CFixtureBeam.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>

class CFXLPreset;
class CFXLWheelState;

// The beam of a DMX fixture: computes its light from the fixture's channel
// data (intensity through the dimmer range, additive or subtractive colour and
// extra emitters, shutter, strobe and pulse, iris, zoom and focus) and
// animates and composes the colour, gobo and prism wheels into its image.
class CDmxFixtureBeam : public CFixtureBeam
{
public:
    CDmxFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    ~CDmxFixtureBeam() override;

    void render() override;
    void update(CDmxFixtureData *data) override;
    bool changesWithTime() const override { return movesWithTime; }
    virtual bool isDark() const;

    // Moves every wheel of the beam one update further.
    void advanceWheels();

    // Cycle length, in updates, of a strobe or pulse: value d between the
    // speeds a and b (tenths of a cycle per second) at rate updates per second.
    static int cycleLength(float d, int a, int b, double rate);

    float getZoom() const { return zoom; }
    float getFocus() const { return focus; }
    bool isShutterOpen() const { return shutterOpen; }
    bool isStrobeLit() const { return strobeLit; }
    float getIntensity() const { return intensity; }
    float getPulse() const { return pulse; }
    float getIris() const { return iris; }
    float getRed() const { return red; }
    float getGreen() const { return green; }
    float getBlue() const { return blue; }
    unsigned int getFrameCount() const { return frameCount; }
    int getElapsedMs() const { return elapsedMs; }

    // Overrides the time between updates for the next update (tests and
    // offline rendering); a value of 0 or less lets the timer decide.
    void setNextElapsed(int ms) { forcedElapsedMs = ms; }

protected:
    // The wheel states of the fixture whose picture belongs to this beam.
    QList<CFXLWheelState *> beamWheelStates() const;
    CFXLWheelState *wheelStateOf(const CFXLPreset *preset) const;
    void applyPreset(CFXLPreset *preset, float d, double rate);

    QElapsedTimer timer;
    int elapsedMs;
    float zoom;
    float focus;
    bool shutterOpen;
    bool strobeLit;
    float intensity;
    float pulse;
    float iris;
    float red;
    float green;
    float blue;
    float extraRed;
    float extraGreen;
    float extraBlue;
    unsigned int frameCount;
    // Kept for subclasses; the base operations do not use it.
    QList<void *> reserved;
    QMutex lock;

private:
    // Makes the picture writable without copying it: while the 2D plan
    // still shows the previous picture, the spare one (which the plan let
    // go) takes its place.
    void writablePicture(int side);
    // Makes the picture (and, withWheels, the wheels' work picture) of the
    // current size where they are missing.
    void preparePictures(int side, bool withWheels);

    int forcedElapsedMs = 0;
    // Set by update: a strobe, pulse or iris cycle runs or a wheel moves.
    bool movesWithTime = false;
    // What the picture shows when it is a plain fill (dark, or one colour
    // with an iris), so that an unchanged beam is not drawn again.
    enum class Drawn { Nothing, Dark, Plain };
    Drawn drawn = Drawn::Nothing;
    QRgb drawnColour = 0;
    float drawnIris = 1.0f;
    int drawnSide = 0;
    QImage spareImage;
};
