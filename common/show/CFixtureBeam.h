#pragma once

#include "QKvlColor.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class CDmxFixtureData;
class CFixture;
class CFixtureBeamSelections;
class CFXLBeam;
class CFXLChannel;

// One light-emitting cell of a patched fixture, made from one beam of the
// fixture's profile: the head of a spot, one pixel of a matrix. Knows where
// it sits in the fixture drawing and on the plan, which selections hold it,
// and keeps a small image of the light it gives now. The images are made
// when the beam is first drawn (or its image first asked for), so that a
// patch of many fixtures with many beams costs no pictures until shown.
class CFixtureBeam
{
public:
    CFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    virtual ~CFixtureBeam();

    virtual void render() = 0;
    // Recomputes the beam's light from the fixture's channel data, then renders.
    virtual void update(CDmxFixtureData *data) = 0;

    CFixture *getFixture() const { return fixture; }
    CFXLBeam *getFXLBeam() const { return profileBeam; }
    void setFXLBeam(CFXLBeam *beam) { profileBeam = beam; }
    int getIndex() const { return index; }
    // The beam's picture; a black one before the beam was first drawn.
    const QImage &getImage() const;
    // True once the beam's pictures exist.
    bool hasDrawing() const { return !image.isNull(); }
    const QColor &getColor() const { return color; }
    const QRect &getRect() const { return rect; }
    const QKvlColor &getEmitters() const { return emitters; }

    QPoint getOffset() const { return offset; }
    void setOffset(const QPoint &value) { offset = value; }
    // (0, 0, w, s): s the fixture size, w three times that for the wide shape.
    void updateRect();
    // The beam's centre on the plan, turned with the fixture drawing.
    QPoint getPosition() const;

    QList<CFXLChannel *> getFXLChannels() const;
    bool hasChannel(CFXLChannel *channel) const;
    bool hasDimmer() const;
    bool hasPanTilt() const;
    bool hasColor() const;
    QString getName() const;

    // The selections that hold this beam, kept by the show so that a deleted
    // and re-added fixture returns into them. Not owned.
    QList<CFixtureBeamSelections *> &getSelections() { return selections; }
    const QList<CFixtureBeamSelections *> &getSelections() const { return selections; }

    // Side of the square beam images, process-wide (the controller sets 36).
    static int imageSize();
    static void setImageSize(int size);

protected:
    // For the subclass constructors: places the beam in the fixture drawing
    // after its profile beam and sets the rectangle (no images yet).
    void initDrawing();
    // Makes the image, black, when it is missing or not of the current size.
    void ensureImage() const;

    QList<CFixtureBeamSelections *> selections;
    CFixture *fixture;
    CFXLBeam *profileBeam;
    int index;
    QPoint offset;
    QColor color;
    QRect rect;
    QImage workImage;
    // Made on first use (see ensureImage).
    mutable QImage image;
    QKvlColor emitters;

private:
    CFixtureBeam(const CFixtureBeam &) = delete;
    CFixtureBeam &operator=(const CFixtureBeam &) = delete;
};
