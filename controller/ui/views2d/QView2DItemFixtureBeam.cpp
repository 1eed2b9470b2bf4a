#include "QView2DItemFixtureBeam.h"

#include "QKvlStyle.h"

#include "CFixture.h"
#include "CFixtureBeam.h"
#include "QtKvlWord.h"
#include "QView2DItemFixture.h"
#include "QView2DWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

QView2DItemFixtureBeam::QView2DItemFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam)
    : QView2DItem(fixture->widget())
    , model(beam)
{
    parent = fixture;
    rect_ = QRectF(beam->getRect());
    pos_ = beam->getOffset();
    outline.addRect(rect_);
    const QRectF r = rect_.translated(pos_).adjusted(1, 1, -1, -1);
    const int shapeKind = beam->getFixture() ? beam->getFixture()->getShape() : 1;
    squareOutline = shapeKind != 0;
    if (shapeKind == 0)
        beamOutline.addEllipse(r);
    else if (shapeKind == 1 || shapeKind == 2)
        beamOutline.addRect(r);
    beamOutlineBox = beamOutline.boundingRect();
    normalColor = QColor(119, 119, 119);
}

QView2DItemFixtureBeam::~QView2DItemFixtureBeam() = default;

QView2DItemFixture *QView2DItemFixtureBeam::fixtureItem() const
{
    return static_cast<QView2DItemFixture *>(parent);
}

void QView2DItemFixtureBeam::dropLabelPicture()
{
    labelPicture.reset();
}

void QView2DItemFixtureBeam::setLabel(const QString &label)
{
    if (label != labelText)
        dropLabelPicture();
    labelText = label;
}

void QView2DItemFixtureBeam::setLabelMode(int mode)
{
    if (mode != labelMode)
        dropLabelPicture();
    labelMode = mode;
}

void QView2DItemFixtureBeam::setNumber(int value)
{
    if (value == number)
        return;
    number = value;
    dropLabelPicture();
}

void QView2DItemFixtureBeam::setSelected(bool on)
{
    if (on == selected || !(flagBits & Selectable))
        return;
    if (on) {
        widget_->addSelectedBeam(this);
        if (!widget_->selectionTool().contains(parent))
            widget_->selectionTool().add(parent);
        setNumber(selectionCounter());
        setOwnSelected(true);
    } else {
        setOwnSelected(false);
        widget_->removeSelectedBeam(this);
        if (!parent->isSelected())
            widget_->selectionTool().remove(parent);
    }
}

void QView2DItemFixtureBeam::setPosition(const QPoint &p)
{
    beamOutline.translate(QPointF(p - pos_));
    beamOutlineBox.translate(QPointF(p - pos_));
    // The kept ground was drawn for the outline's old place.
    groundPicture = QImage();
    pos_ = p;
    model->setOffset(p);
    outline = QPainterPath();
    outline.addRect(rect_);
}

QString QView2DItemFixtureBeam::toolTip()
{
    CFixture *fixture = model->getFixture();
    if (!fixture)
        return text;
    if (fixture->getNumberOfBeams() < 2)
        text = fixture->getDisplayName();
    else
        text = QStringLiteral("%0\n%1: %2")
                   .arg(fixture->getDisplayName(), QtKvlWord::tr(QStringLiteral("Beam Index")))
                   .arg(model->getIndex());
    return text;
}

void QView2DItemFixtureBeam::mousePressEvent(QMouseEvent *event)
{
    parent->mousePressEvent(event);
    if (parent->flags() & Movable)
        widget_->setCursor(Qt::SizeAllCursor);
    if (QView2DWidget::isLightKeyDown()) {
        lit = true;
        emit widget_->beamLightOn(this);
    }
}

void QView2DItemFixtureBeam::mouseMoveEvent(QMouseEvent *event)
{
    parent->mouseMoveEvent(event);
    if (isSelected() && (parent->flags() & Movable))
        widget_->setCursor(Qt::SizeAllCursor);
}

void QView2DItemFixtureBeam::mouseReleaseEvent(QMouseEvent *event)
{
    parent->mouseReleaseEvent(event);
    if (lit) {
        lit = false;
        emit widget_->beamLightOff(this);
    }
}

QRectF QView2DItemFixtureBeam::boundingRect() const
{
    return parent->boundingRect();
}

void QView2DItemFixtureBeam::takeLiveLook()
{
    QRgb pixel = 0;
    colour = model->getColor();
    // A beam not drawn yet shows black (its picture would be a black one):
    // a plan of many new fixtures makes no pictures for them.
    if (!model->hasDrawing()) {
        plainLook = true;
        plainLookPixel = qPremultiply(QColor(Qt::black).rgba());
        image = QImage();
        return;
    }
    if (model->plainPicture(&pixel)) {
        // No picture is kept (nor made) for a plain look.
        plainLook = true;
        plainLookPixel = pixel;
        image = QImage();
        return;
    }
    // A shared copy: the beam's next render writes into a picture of its own.
    plainLook = false;
    image = model->getImage();
}

bool QView2DItemFixtureBeam::takeLiveLookChanged()
{
    const QColor colourBefore = colour;
    const bool plainBefore = plainLook;
    const QRgb pixelBefore = plainLookPixel;
    const QImage pictureBefore = image;
    takeLiveLook();
    if (colour != colourBefore || plainLook != plainBefore)
        return true;
    return plainLook ? plainLookPixel != pixelBefore : image != pictureBefore;
}

const QImage &QView2DItemFixtureBeam::liveImage() const
{
    if (!plainLook)
        return image;
    const int side = CFixtureBeam::imageSize();
    if (plainLookPicture.width() != side || plainLookPicture.height() != side
        || plainLookPicture.format() != QImage::Format_ARGB32_Premultiplied
        || plainLookPicture.pixel(0, 0) != plainLookPixel)
        plainLookPicture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    else
        return plainLookPicture;
    plainLookPicture.fill(uint(plainLookPixel));
    return plainLookPicture;
}

QSize QView2DItemFixtureBeam::lookSize() const
{
    if (plainLook)
        return QSize(CFixtureBeam::imageSize(), CFixtureBeam::imageSize());
    return image.size();
}

QRectF QView2DItemFixtureBeam::liveArea() const
{
    // The picture fills the outline's box (or the item's rectangle, clipped
    // to the outline), the small square starts at the outline's corner and
    // the label lies inside the outline's box. The ground and the outline
    // under and around them do not follow the look.
    return beamOutlineBox.united(rect_.translated(pos_));
}

int QView2DItemFixtureBeam::outlineWidth(double scale, bool selectedBeam)
{
    if (selectedBeam)
        return qBound(4, int(8 / scale), 12);
    return qBound(2, int(4 / scale), 6);
}

QColor QView2DItemFixtureBeam::contrastColorOf(QRgb premultiplied)
{
    // As pixelColor reads a premultiplied picture.
    return contrastColorOfCentre(QColor(QRgba64::fromArgb32(premultiplied).unpremultiplied()));
}

QColor QView2DItemFixtureBeam::contrastColor(const QImage &picture)
{
    return contrastColorOfCentre(picture.pixelColor(picture.width() / 2, picture.height() / 2));
}

QColor QView2DItemFixtureBeam::contrastColorOfCentre(const QColor &centre)
{
    const double luminance = 0.299 * centre.redF() + 0.587 * centre.greenF() + 0.114 * centre.blueF();
    if (centre.alpha() > 0 && 1.0 - luminance >= 0.3)
        return QColor(Qt::white);
    return QColor(Qt::darkGray);
}

void QView2DItemFixtureBeam::drawSmallSquare(QPainter *painter, double c, double s)
{
    const int side = int(c / s);
    painter->fillRect(QRectF(beamOutlineBox.topLeft(), QSizeF(side, side)), colour);
}

void QView2DItemFixtureBeam::drawGround(QPainter *painter, int penWidth)
{
    updateGround(painter, penWidth);
    copyGround(painter);
}

void QView2DItemFixtureBeam::updateGround(QPainter *painter, int penWidth)
{
    // The black ground and the outline stay the same from tick to tick while
    // the picture changes: they are drawn once per place on the device, zoom
    // and pen into a picture in device pixels, and copied from there.
    const QTransform device = painter->deviceTransform();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    if (groundPicture.isNull() || device != groundTransform || penWidth != groundPen
        || normalColor != groundColour || antialiased != groundAntialiased) {
        const qreal margin = penWidth;
        const QRect area = device.mapRect(beamOutlineBox.adjusted(-margin, -margin, margin, margin))
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        QImage drawn(area.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            // Filled from a path of its own: a path filled keeps the
            // engine's converted form of it (some kilobytes) while it lives.
            QPainterPath outline;
            outline.addPath(beamOutline);
            QPainter ground(&drawn);
            ground.setRenderHint(QPainter::Antialiasing, antialiased);
            ground.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
            ground.fillPath(outline, Qt::black);
            if (penWidth > 0)
                ground.strokePath(outline, QPen(normalColor, penWidth));
        }
        // A picture painted on keeps its paint engine (some kilobytes) as
        // long as it lives: each beam of a large plan keeps a copy without.
        groundPicture = drawn.copy();
        groundTransform = device;
        groundPen = penWidth;
        groundColour = normalColor;
        groundAntialiased = antialiased;
        groundOrigin = area.topLeft();
        pictureLayoutStale = true;
    }
}

void QView2DItemFixtureBeam::copyGround(QPainter *painter)
{
    copyImage(painter, groundOrigin, groundPicture);
}

void QView2DItemFixtureBeam::copyImage(QPainter *painter, const QPoint &origin, QImage &picture)
{
    // Device pixels, placed at whole device pixels: on a device with a pixel
    // ratio the painter's transform is undone by the inverse scale (the
    // identity within rounding, which the painter takes for it), so that the
    // copy is a plain one, not a resampling at the scale of one.
    // Only the transform changes: it is put back without a whole save and
    // restore of the painter's state.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    picture.setDevicePixelRatio(1.0);
    const QTransform world = painter->transform();
    painter->setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter->drawImage(QPointF(origin), picture);
    painter->setTransform(world);
}

void QView2DItemFixtureBeam::draw(QPainter *painter)
{
    const double s = widget_->scale();
    const double c = rect_.width() * s;
    if (!hasLook())
        return;
    // A plan draws thousands of beams: the painter's state is kept whole
    // only round the clip of a round outline; what else a beam changes (the
    // smoothing hint, the transform of its copies) is put back by itself.
    const QRect target = rect_.translated(pos_).toAlignedRect().adjusted(1, 1, -1, -1);
    const bool stroked = !widget_->isPlaying() && (selected || c > 5);
    const int penWidth = stroked ? outlineWidth(s, selected) : 0;
    if (c <= 5) {
        drawGround(painter, penWidth);
        drawSmallSquare(painter, c, s);
        return;
    }
    const bool smoothBefore = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (!squareOutline)
        painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, c > 20);
    drawGroundAndPicture(painter, penWidth, squareOutline ? beamOutlineBox : QRectF(target));
    const QColor contrast = plainLook ? contrastColorOf(plainLookPixel) : contrastColor(image);
    if (contrast != labelColor) {
        labelColor = contrast;
        dropLabelPicture();
    }
    const double parentAngle = parent->rotation();
    if (parentAngle != double(labelAngle)) {
        dropLabelPicture();
        labelAngle = int(parentAngle);
    }
    const bool labelDue = (labelMode == 1 && selected) || (labelMode == 2 && !labelText.isEmpty());
    if (c >= 20 && labelDue) {
        if (!labelPicture) {
            labelPicture = std::make_unique<QPixmap>(80, 80);
            labelPicture->fill(Qt::transparent);
            QPainter p(labelPicture.get());
            QFont font = p.font();
            font.setPixelSize(80 / 3);
            p.setFont(font);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(labelColor);
            if (labelAngle != 0) {
                p.translate(40, 40);
                p.rotate(-labelAngle);
                p.translate(-40, -40);
            }
            if (labelMode == 1) {
                p.drawText(QRect(0, 0, 80, 80), Qt::AlignCenter, QStringLiteral("%0").arg(number));
            } else {
                p.setOpacity(model->getIndex() > 0 ? 0.65 : 1.0);
                p.drawText(QRect(0, 0, 80, 80), Qt::AlignCenter, labelText);
            }
        }
        const QRectF box = beamOutlineBox;
        const double h = box.height();
        drawLabel(painter, QRectF(box.center().x() - h / 2, box.top(), h, h));
    }
    if (!squareOutline)
        painter->restore();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smoothBefore);
}

bool QView2DItemFixtureBeam::s_labelCopies = true;
bool QView2DItemFixtureBeam::s_pictureCopies = true;

void QView2DItemFixtureBeam::setLabelCopiesUsed(bool used)
{
    s_labelCopies = used;
}

void QView2DItemFixtureBeam::setPictureCopiesUsed(bool used)
{
    s_pictureCopies = used;
}

namespace {

// The one pixel value (premultiplied) a picture is filled with; false when
// its pixels differ or it is stored otherwise.
bool beamPicturePlainPixel(const QImage &picture, QRgb *pixel)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.isNull())
        return false;
    const auto *top = reinterpret_cast<const QRgb *>(picture.constScanLine(0));
    const int width = picture.width();
    if (std::any_of(top, top + width, [top](QRgb value) { return value != top[0]; }))
        return false;
    // The other lines as the first.
    const size_t lineBytes = size_t(width) * sizeof(QRgb);
    for (int y = 1; y < picture.height(); ++y) {
        if (std::memcmp(picture.constScanLine(y), top, lineBytes) != 0)
            return false;
    }
    *pixel = top[0];
    return true;
}

// The smallest rectangle holding every pixel of a picture that is not fully
// transparent; empty when there is none.
QRect beamPictureInkBounds(const QImage &picture)
{
    const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void QView2DItemFixtureBeam::drawGroundAndPicture(QPainter *painter, int penWidth, const QRectF &box)
{
    QRgb pixel = plainLookPixel;
    const bool plain = plainLook || beamPicturePlainPixel(image, &pixel);
    if (squareOutline && painter->opacity() >= 1.0 && s_pictureCopies && plain && updatePictureCover(painter, box)) {
        updateGround(painter, penWidth);
        drawPlainPicture(painter, pixel);
        return;
    }
    // The ground lies outside the clip path.
    drawGround(painter, penWidth);
    if (!squareOutline)
        painter->setClipPath(beamOutline, Qt::IntersectClip);
    if (!plainLook) {
        painter->drawImage(box, image);
        return;
    }
    // A plain look is scaled from a picture of its pixel, one for every
    // beam: the raster painter has drawn it before the next beam fills it.
    static QImage plainPicture;
    const QSize size = lookSize();
    if (plainPicture.size() != size)
        plainPicture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    plainPicture.fill(uint(pixel));
    painter->drawImage(box, plainPicture);
}

bool QView2DItemFixtureBeam::updatePictureCover(QPainter *painter, const QRectF &box)
{
    // A plain picture (one colour: a beam without wheels or iris) scaled onto
    // the plan leaves on each device pixel its colour times the share of the
    // pixel the box covers, as the painter blends a pixel it covers in part.
    // The shares stay the same from tick to tick while the colour changes:
    // they are worked out once per place on the device, zoom, hints and
    // picture size, by drawing a white picture through the same transform
    // into a transparent one at whole device pixels.
    const QTransform device = painter->deviceTransform();
    const int hints = int(painter->renderHints());
    const QSize pictureSize = lookSize();
    if (!pictureCopy.isNull() && device == pictureCoverTransform && box == pictureCoverBox
        && pictureSize == pictureCoverSize && hints == pictureCoverHints)
        return true;
    const QRect area = device.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
    // A beam zoomed far beyond the screen is scaled onto the plan: its copy
    // would be large and the pixel indices must fit in 24 bits.
    if (area.isEmpty() || qint64(area.width()) * area.height() > MaxPictureCopyPixels) {
        pictureCopy = QImage();
        pictureEdge.clear();
        return false;
    }
    QImage cover(area.size(), QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    QImage white(pictureSize, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    QPainter coverPainter(&cover);
    coverPainter.setRenderHints(painter->renderHints());
    coverPainter.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
    coverPainter.drawImage(box, white);
    coverPainter.end();
    pictureCopy = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    const int stride = pictureCopy.bytesPerLine() / int(sizeof(QRgb));
    pictureEdge.clear();
    for (int y = 0; y < cover.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(cover.constScanLine(y));
        for (int x = 0; x < cover.width(); ++x) {
            const quint32 share = quint32(qAlpha(line[x]));
            if (share != 255)
                pictureEdge.append(quint32(y * stride + x) << 8 | share);
        }
    }
    pictureCoverTransform = device;
    pictureCoverBox = box;
    pictureCoverSize = pictureSize;
    pictureCoverHints = hints;
    pictureCoverOrigin = area.topLeft();
    pictureLayoutStale = true;
    return !pictureCopy.isNull();
}

namespace {

// A channel times a share over 255, rounded as the painter rounds.
inline quint32 beamChannelPart(quint32 channel, quint32 share)
{
    const quint32 t = channel * share;
    return (t + (t >> 8) + 0x80) >> 8;
}

// A premultiplied pixel times a share over 255.
inline QRgb beamPixelPart(QRgb pixel, quint32 share)
{
    return qRgba(int(beamChannelPart(quint32(qRed(pixel)), share)), int(beamChannelPart(quint32(qGreen(pixel)), share)),
                 int(beamChannelPart(quint32(qBlue(pixel)), share)), int(beamChannelPart(quint32(qAlpha(pixel)), share)));
}

// A premultiplied pixel blended over another as the painter blends it.
inline QRgb beamPixelOver(QRgb source, QRgb below)
{
    if (qAlpha(source) == 255)
        return source;
    if (source == 0)
        return below;
    return source + beamPixelPart(below, 255 - quint32(qAlpha(source)));
}

} // namespace

void QView2DItemFixtureBeam::drawPlainPicture(QPainter *painter, QRgb pixel)
{
    if (pictureLayoutStale) {
        // The picture laid over the ground's copy: possible where every pixel
        // the picture covers, even in part, has an opaque ground (the black
        // ground and the outline round it), so that the ground blended over
        // the plan leaves itself there.
        pictureLayoutStale = false;
        pictureRuns.clear();
        pictureBlends.clear();
        const QPoint offset = pictureCoverOrigin - groundOrigin;
        const int copyStride = pictureCopy.bytesPerLine() / int(sizeof(QRgb));
        const int groundStride = groundPicture.bytesPerLine() / int(sizeof(QRgb));
        pictureOverGround = QRect(QPoint(), groundPicture.size())
                                .contains(QRect(offset, pictureCopy.size()));
        // The shares by pixel again: whole where no part is listed.
        QVector<quint8> shares(pictureCopy.width() * pictureCopy.height(), 255);
        for (const quint32 edge : qAsConst(pictureEdge)) {
            const int index = int(edge >> 8);
            shares[(index / copyStride) * pictureCopy.width() + index % copyStride] = quint8(edge & 0xff);
        }
        for (int y = 0; y < pictureCopy.height() && pictureOverGround; ++y) {
            const int groundY = y + offset.y();
            const auto *groundLine = reinterpret_cast<const QRgb *>(groundPicture.constScanLine(groundY));
            int runStart = -1;
            for (int x = 0; x <= pictureCopy.width(); ++x) {
                const quint32 share = x < pictureCopy.width() ? shares[y * pictureCopy.width() + x] : 0;
                const int groundIndex = groundY * groundStride + x + offset.x();
                if (share == 255 && runStart < 0)
                    runStart = x;
                if (share != 255 && runStart >= 0) {
                    pictureRuns.append(quint32(groundY * groundStride + runStart + offset.x()));
                    pictureRuns.append(quint32(x - runStart));
                    runStart = -1;
                }
                if (x == pictureCopy.width() || share == 0)
                    continue;
                if (qAlpha(groundLine[x + offset.x()]) != 255) {
                    pictureOverGround = false;
                    break;
                }
                if (share != 255)
                    pictureBlends.append(quint32(groundIndex) << 8 | share);
            }
        }
        if (pictureOverGround)
            groundAndPicture = QImage(groundPicture.size(), QImage::Format_ARGB32_Premultiplied);
        else
            groundAndPicture = QImage();
    }
    if (pictureOverGround && qAlpha(pixel) == 255) {
        // One copy: the ground's picture with the picture laid over it.
        std::copy_n(groundPicture.constBits(), groundPicture.sizeInBytes(), groundAndPicture.bits());
        auto *bits = reinterpret_cast<QRgb *>(groundAndPicture.bits());
        for (int i = 0; i + 1 < pictureRuns.size(); i += 2)
            std::fill_n(bits + pictureRuns.at(i), pictureRuns.at(i + 1), pixel);
        for (const quint32 blend : qAsConst(pictureBlends)) {
            QRgb &target = bits[blend >> 8];
            target = beamPixelOver(beamPixelPart(pixel, blend & 0xff), target);
        }
        copyImage(painter, groundOrigin, groundAndPicture);
        return;
    }
    // The ground, then the picture's copy: the colour times the shares.
    copyGround(painter);
    pictureCopy.fill(pixel);
    auto *bits = reinterpret_cast<QRgb *>(pictureCopy.bits());
    for (const quint32 edge : qAsConst(pictureEdge))
        bits[edge >> 8] = beamPixelPart(pixel, edge & 0xff);
    copyImage(painter, pictureCoverOrigin, pictureCopy);
}

void QView2DItemFixtureBeam::drawLabel(QPainter *painter, const QRectF &box)
{
    const QRectF source(0, 0, 80, 80);
    // Under a clip path or an opacity the label is scaled onto the plan
    // directly. Else it stays the same from tick to tick while the picture
    // under it changes: it is scaled once per place on the device, zoom and
    // label, through the same transform and hints, into a transparent
    // picture at whole device pixels, and copied from there (blending the
    // copy gives the pixels blending the scaled label gives).
    if (!squareOutline || painter->opacity() < 1.0 || !s_labelCopies) {
        painter->drawPixmap(box, *labelPicture, source);
        return;
    }
    const QTransform device = painter->deviceTransform();
    const int hints = int(painter->renderHints());
    if (labelCopy.isNull() || device != labelCopyTransform || box != labelCopyBox
        || labelPicture->cacheKey() != labelCopyKey || hints != labelCopyHints) {
        const QRect area = device.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
        labelCopy = QPixmap(area.size());
        labelCopy.fill(Qt::transparent);
        QPainter copy(&labelCopy);
        copy.setRenderHints(painter->renderHints());
        copy.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
        copy.drawPixmap(box, *labelPicture, source);
        copy.end();
        // Most of the box is clear round the text, and a clear pixel leaves
        // the plan under it as it was: only the part with the text is kept.
        const QRect part = beamPictureInkBounds(labelCopy.toImage());
        labelCopy = labelCopy.copy(part.isEmpty() ? QRect(0, 0, 1, 1) : part);
        labelCopyTransform = device;
        labelCopyBox = box;
        labelCopyKey = labelPicture->cacheKey();
        labelCopyHints = hints;
        labelCopyOrigin = area.topLeft() + (part.isEmpty() ? QPoint() : part.topLeft());
    }
    // Placed as copyImage places its copies.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    labelCopy.setDevicePixelRatio(1.0);
    const QTransform world = painter->transform();
    painter->setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter->drawPixmap(QPointF(labelCopyOrigin), labelCopy);
    painter->setTransform(world);
}

QPixmap QView2DItemFixtureBeam::badgeGlyph(int glyph, const QColor &colour, const QSize &size)
{
    // The style answers a glyph it has no picture of with a transparent
    // one: that is no badge.
    QKvlStyle *style = QKvlStyle::instance();
    if (!style || style->glyphResource(glyph).isEmpty())
        return QPixmap();
    const QImage picture = style->iconImage(glyph, colour);
    if (picture.isNull() || picture.size().isEmpty())
        return QPixmap();
    return QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void QView2DItemFixtureBeam::drawIconBeam(QPainter *painter)
{
    const double s = widget_->scale();
    const double c = beamOutlineBox.width() * s;
    painter->save();
    painter->setOpacity(parent->isActive() ? 1.0 : 0.3);
    const QRect target = rect_.translated(pos_).toAlignedRect().adjusted(1, 1, -1, -1);
    if (!hasLook()) {
        painter->restore();
        return;
    }
    const QImage &picture = liveImage();
    QPen pen(selected ? selectedColor : normalColor, qBound(2, int(4 / s), 6), Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    if (!widget_->isPlaying() && (selected || c > 5))
        painter->strokePath(beamOutline, pen);
    if (c <= 5) {
        drawSmallSquare(painter, c, s);
        painter->restore();
        return;
    }
    painter->setClipPath(beamOutline, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, c > 20);
    painter->drawImage(target, picture);
    const QColor contrast = contrastColor(picture);
    if (contrast != labelColor) {
        labelColor = contrast;
        dropLabelPicture();
    }
    if (c > 20) {
        if (!labelPicture) {
            labelPicture = std::make_unique<QPixmap>(80, 80);
            labelPicture->fill(Qt::transparent);
            QPainter p(labelPicture.get());
            paintIcon(p);
        }
        const QRectF box = beamOutlineBox;
        const double h = box.height();
        painter->drawPixmap(QRectF(box.center().x() - h / 2, box.top(), h, h), *labelPicture, QRectF(0, 0, 80, 80));
    }
    painter->restore();
}
