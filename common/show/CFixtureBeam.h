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
// patch of many fixtures with many beams costs no pictures until shown. A
// beam whose light is one colour throughout (dark, or a plain colour without
// iris or wheels) keeps only that colour: its picture is filled when it is
// asked for, so that a large patch of plain beams keeps no pictures.
class CFixtureBeam
{
public:
    CFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    virtual ~CFixtureBeam();

    virtual void render() = 0;
    // Recomputes the beam's light from the fixture's channel data, then renders.
    virtual void update(CDmxFixtureData *data) = 0;
    // True when the last update's light moves on with time even while the
    // data stay as they are (a strobe, a turning or scrolling wheel): a view
    // that draws only changed data updates such a beam at every refresh.
    virtual bool changesWithTime() const { return false; }

    CFixture *getFixture() const { return fixture; }
    CFXLBeam *getFXLBeam() const { return profileBeam; }
    void setFXLBeam(CFXLBeam *beam) { profileBeam = beam; }
    int getIndex() const { return index; }
    // The beam's picture; a black one before the beam was first drawn.
    // Filled here when the beam's light is plain (see plainPicture).
    const QImage &getImage() const;
    // True once the beam has been drawn (its picture may still be a plain
    // colour kept without pixels).
    bool hasDrawing() const { return plainValid || !image.isNull(); }
    // True when the beam's picture is one premultiplied pixel value
    // throughout (the value in *pixel): what getImage would give, without
    // making it.
    bool plainPicture(QRgb *pixel) const
    {
        if (!plainValid)
            return false;
        *pixel = plainPixel;
        return true;
    }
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
    // Makes the image, black, when it is missing or not of the current size;
    // fills it with the plain pixel when the beam's light is plain and the
    // picture does not show it yet.
    void ensureImage() const;
    // The light is one colour throughout (premultiplied pixel value): the
    // picture is left as it is until asked for. clearPlainPicture: the
    // picture holds the light again (the subclass drew it).
    void setPlainPicture(QRgb pixel)
    {
        plainValid = true;
        plainFilled = plainFilled && pixel == plainPixel;
        plainPixel = pixel;
    }
    void clearPlainPicture()
    {
        plainValid = false;
        plainFilled = false;
    }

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
    // The plain light (see plainPicture), and whether image shows it.
    QRgb plainPixel = 0;
    bool plainValid = false;
    mutable bool plainFilled = false;

private:
    CFixtureBeam(const CFixtureBeam &) = delete;
    CFixtureBeam &operator=(const CFixtureBeam &) = delete;
};
