#pragma once

#include <QMetaType>
#include "QView2DItem.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTransform>
#include <QVector>

#include <memory>

class CFixtureBeam;
class QView2DItemFixture;

// One beam of a fixture on the plan (kind 0): its live picture, its outline
// and a label (its selection number or a short text). The picture and colour
// drawn are copies taken on the plan's per-tick refresh (takeLiveLook); the
// beams' pictures are drawn on the GUI thread alone (from the engine's live
// frame), so neither needs the process lock.
class QView2DItemFixtureBeam : public QView2DItem
{
public:
    QView2DItemFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam);
    ~QView2DItemFixtureBeam() override;

    void setSelected(bool on) override;
    void setNumber(int value) override;
    void setPosition(const QPoint &p) override;
    QString toolTip() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void draw(QPainter *painter) override;
    void advance() override {}
    QRectF boundingRect() const override;

    void setLabel(const QString &label);
    void setLabelText(const QString &label) { setLabel(label); }
    void setLabelMode(int mode);
    int labelModeValue() const { return labelMode; }
    QString labelTextValue() const { return labelText; }
    bool hasLabelPicture() const { return labelPicture != nullptr; }
    qint64 labelPictureKey() const { return labelPicture ? labelPicture->cacheKey() : 0; }
    QColor labelTextColor() const { return labelColor; }
    bool isLit() const { return lit; }

    CFixtureBeam *beam() const { return model; }
    QView2DItemFixture *fixtureItem() const;
    QPainterPath beamOutlinePath() const { return beamOutline; }
    bool hasSquareOutline() const { return squareOutline; }

    // Copies the model beam's picture and colour (the beams are drawn on
    // the plan's thread: no lock). A plain picture (one colour throughout)
    // is kept as its pixel, not as a picture. takeLiveLookChanged tells
    // whether the look differs from the one before.
    void takeLiveLook();
    bool takeLiveLookChanged();
    void setLiveLook(const QImage &picture, const QColor &colourNow)
    {
        image = picture;
        colour = colourNow;
        plainLook = false;
    }
    // Where the live picture and what follows it (the label's colour) are
    // drawn, in the fixture's drawing coordinates: all a new look changes.
    QRectF liveArea() const;
    // The live picture (for a plain look, one made of its pixel when asked
    // for, the same while the look stays).
    const QImage &liveImage() const;
    QColor liveColor() const { return colour; }
    // True with the pixel when the live picture is one colour throughout.
    bool hasPlainLook(QRgb *pixel) const
    {
        if (plainLook)
            *pixel = plainLookPixel;
        return plainLook;
    }

    // Outline pen widths at a zoom scale: an unselected beam and a selected one.
    static int outlineWidth(double scale, bool selectedBeam);
    // The label colour for a picture: white on dark, dark grey on light.
    static QColor contrastColor(const QImage &image);
    // The same for a picture of one premultiplied pixel value.
    static QColor contrastColorOf(QRgb premultiplied);
    // The same for the colour at a picture's centre.
    static QColor contrastColorOfCentre(const QColor &centre);
    // Labels are copied from their scaled copy (the default), or scaled onto
    // the plan at every paint (what the copies are compared with).
    static void setLabelCopiesUsed(bool used);
    // Plain pictures are coloured into their kept coverage at whole device
    // pixels and copied (the default), or scaled onto the plan at every
    // paint (what the copies are compared with).
    static void setPictureCopiesUsed(bool used);

protected:
    // The DALI and relay beams: picture and outline, and above 20 pixels a
    // cached 80 x 80 badge that paintIcon fills.
    void drawIconBeam(QPainter *painter);
    virtual void paintIcon(QPainter &painter) {}
    // A badge's picture: the style's glyph in a colour (none: as drawn),
    // scaled to the size; null without a style or without a picture of that
    // glyph, when the badge draws its stand-in.
    static QPixmap badgeGlyph(int glyph, const QColor &colour, const QSize &size);
    void dropLabelPicture();
    // Common start of a beam paint: picture and outline, clipped picture.
    // Returns the on-screen width; -1 when nothing was drawn.
    void drawSmallSquare(QPainter *painter, double c, double s);
    // The black ground under the picture and, with a pen width, the outline.
    void drawGround(QPainter *painter, int penWidth);
    // drawGround's picture made for the painter, and its copy onto it.
    void updateGround(QPainter *painter, int penWidth);
    void copyGround(QPainter *painter);
    // The label picture scaled into a box of the item.
    void drawLabel(QPainter *painter, const QRectF &box);
    // The ground, then the live picture scaled into a box of the item.
    void drawGroundAndPicture(QPainter *painter, int penWidth, const QRectF &box);
    // The shares of the device pixels the box covers, for the painter; false
    // when the box is too large for a copy.
    bool updatePictureCover(QPainter *painter, const QRectF &box);
    static constexpr qint64 MaxPictureCopyPixels = 2048 * 2048;
    // A picture of one colour (premultiplied pixel) over the ground.
    void drawPlainPicture(QPainter *painter, QRgb pixel);
    void copyImage(QPainter *painter, const QPoint &origin, QImage &picture);

    CFixtureBeam *model;
    std::unique_ptr<QPixmap> labelPicture;
    QPainterPath beamOutline;
    // Its bounding rectangle, kept (a path works it out at every call).
    QRectF beamOutlineBox;
    // The outline is a plain rectangle: the picture needs no clip.
    bool squareOutline = true;
    bool lit = false;
    int labelMode = 1;
    QString labelText;
    int labelAngle = 0;
    QImage image;
    QColor colour;
    // A plain look: no picture, its pixel (premultiplied); the picture
    // liveImage makes of it when asked for.
    bool plainLook = false;
    QRgb plainLookPixel = 0;
    mutable QImage plainLookPicture;
    // The size the look's picture has (a plain look's: the beams' side).
    QSize lookSize() const;
    bool hasLook() const { return plainLook || !image.isNull(); }
    // drawGround's picture and what it was drawn for.
    QImage groundPicture;
    QTransform groundTransform;
    QPoint groundOrigin;
    QColor groundColour;
    int groundPen = -1;
    bool groundAntialiased = false;
    // drawLabel's copy in device pixels and what it was drawn for.
    QPixmap labelCopy;
    QTransform labelCopyTransform;
    QPoint labelCopyOrigin;
    QRectF labelCopyBox;
    qint64 labelCopyKey = 0;
    int labelCopyHints = -1;
    // A plain picture's coverage in device pixels and what it was worked out
    // for: the copy the colour is filled into, its pixels covered in part
    // (index << 8 | share of 255); and, where the ground under it is opaque,
    // the same laid over the ground's picture: the runs of whole pixels
    // (index, length) and the pixels covered in part, in the ground's copy.
    QImage pictureCopy;
    QVector<quint32> pictureEdge;
    QImage groundAndPicture;
    QVector<quint32> pictureRuns;
    QVector<quint32> pictureBlends;
    bool pictureOverGround = false;
    bool pictureLayoutStale = true;
    QTransform pictureCoverTransform;
    QPoint pictureCoverOrigin;
    QRectF pictureCoverBox;
    QSize pictureCoverSize;
    int pictureCoverHints = -1;
    static bool s_labelCopies;
    static bool s_pictureCopies;
};

Q_DECLARE_METATYPE(QView2DItemFixtureBeam *)
