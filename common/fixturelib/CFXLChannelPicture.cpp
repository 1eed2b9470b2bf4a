/*
 * Paints the slots of a wheel channel side by side as a strip and gives the part seen at a wheel
 * angle. The constructor picks the presets that count as slots, spreads them over 360 degrees and
 * stores the strip twice in a row in one image. angleForValue turns a DMX value into an angle, and
 * imageAt cuts the view from the doubled image. Slots point at the channel's presets, so
 * angleForValue needs those to be alive still.
 */
#include "CFXLChannelPicture.h"

#include "CFXLChannel.h"
#include "CFXLPictureCache.h"
#include "CFXLPictureSlot.h"
#include "CFXLPreset.h"

#include <QPainter>
#include <QPainterPath>
#include <QUuid>

#include <cmath>

namespace {

// The types for channel type 5 are the ones paintColorSlot has cases for; one added only here
// would show as a white slot.
bool isSlotOf(int channelType, int presetType)
{
    switch (channelType) {
    case 5: return presetType == 1 || presetType == 2 || presetType == 43 || presetType == 44;
    case 8: return presetType == 7 || presetType == 19;
    case 19: return presetType == 31;
    default: return false;
    }
}

void paintColorSlot(QPainter &painter, const QRect &r, const CFXLPreset *preset)
{
    const int h = r.width() / 2;
    switch (preset->type) {
    case 1:
        painter.fillRect(r, preset->color);
        break;
    case 2:
        painter.fillRect(QRect(r.x(), r.y(), h, r.height()), preset->color);
        painter.fillRect(QRect(r.x() + h, r.y(), h, r.height()), preset->color2);
        break;
    case 43: {
        // Three areas meet in the centre: a triangle on top and two shapes reaching down to the
        // middle of the lower edge.
        const QPointF centre = r.center();
        const QPointF bottomMiddle(r.center().x(), r.bottom());
        QPainterPath left;
        left.moveTo(r.topLeft());
        left.lineTo(centre);
        left.lineTo(bottomMiddle);
        left.lineTo(r.bottomLeft());
        left.closeSubpath();
        QPainterPath top;
        top.moveTo(r.topLeft());
        top.lineTo(r.topRight());
        top.lineTo(centre);
        top.closeSubpath();
        QPainterPath right;
        right.moveTo(r.topRight());
        right.lineTo(r.bottomRight());
        right.lineTo(bottomMiddle);
        right.lineTo(centre);
        right.closeSubpath();
        painter.fillPath(left, preset->color);
        painter.fillPath(top, preset->color2);
        painter.fillPath(right, preset->color3);
        break;
    }
    case 44:
        // Half the width also serves as the height, so the rectangle must be square.
        painter.fillRect(QRect(r.x(), r.y(), h, h), preset->color);
        painter.fillRect(QRect(r.x() + h, r.y(), h, h), preset->color2);
        painter.fillRect(QRect(r.x(), r.y() + h, h, h), preset->color3);
        painter.fillRect(QRect(r.x() + h, r.y() + h, h, h), preset->color4);
        break;
    default:
        break;
    }
}

} // namespace

// Has to name the same channel types as isSlotOf and the switch in the constructor.
bool CFXLChannelPicture::hasPicture(int channelType)
{
    return channelType == 5 || channelType == 8 || channelType == 19;
}

// Uses the constructor's own slot test, so it gives the slot count without painting. The channel
// must not be null.
int CFXLChannelPicture::slotCountOf(const CFXLChannel *channel)
{
    int count = 0;
    for (const QList<CFXLPreset *> &range : channel->presets) {
        for (const CFXLPreset *preset : range) {
            if (isSlotOf(channel->type, preset->type))
                ++count;
        }
    }
    return count;
}

CFXLChannelPicture::CFXLChannelPicture(CFXLChannel *channel)
    : name(channel->name)
    , uuid(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , kind(-1)
    , doubledStrip(nullptr)
{
    switch (channel->type) {
    case 5: kind = 0; break;
    case 8: kind = 1; break;
    case 19: kind = 2; break;
    default: break;
    }

    for (const QList<CFXLPreset *> &range : channel->presets) {
        for (CFXLPreset *preset : range) {
            if (!isSlotOf(channel->type, preset->type))
                continue;
            auto *slot = new CFXLPictureSlot;
            slot->preset = preset;
            slot->isPrism = preset->type == 31;
            // Prism types 0 to 13 become codes 1 to 14, which leaves 0 for any other prism type
            // and for slots that are not prisms.
            slot->prismCode = slot->isPrism && preset->prismType >= 0 && preset->prismType <= 13 ? preset->prismType + 1 : 0;
            wheelSlots.append(slot);
        }
    }

    const int count = wheelSlots.size();
    // Four slots get 0, 90, 180 and 270 degrees. Without slots the loop does not run, so nothing
    // is divided by zero.
    for (int i = 0; i < count; ++i)
        wheelSlots.at(i)->angle = (360.0f / float(count)) * float(i);

    const int d = CFXLPictureCache::iconSize();
    if (kind >= 0 && count > 0) {
        strip = QImage(count * d, d, QImage::Format_ARGB32_Premultiplied);
        strip.fill(kind == 0 ? Qt::white : Qt::black);
        QPainter painter(&strip);
        if (kind == 1) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
        }
        for (int i = 0; i < count; ++i) {
            const QRect square(i * d, 0, d, d);
            CFXLPreset *preset = wheelSlots.at(i)->preset;
            if (kind == 0)
                paintColorSlot(painter, square, preset);
            else
                painter.drawImage(square, preset->getVscagIcon());
        }
    }

    // Without slots the strip is null and this image has no size, which imageAt answers with an
    // empty image.
    doubledStrip = new QImage(strip.width() * 2, strip.height(), QImage::Format_ARGB32);
    if (!strip.isNull()) {
        doubledStrip->fill(Qt::transparent);
        QPainter painter(doubledStrip);
        painter.drawImage(0, 0, strip);
        painter.drawImage(strip.width(), 0, strip);
    }
}

CFXLChannelPicture::~CFXLChannelPicture()
{
    delete doubledStrip;
    qDeleteAll(wheelSlots);
}

float CFXLChannelPicture::angleForValue(int value) const
{
    for (const CFXLPictureSlot *slot : wheelSlots) {
        if (slot->preset->dmxStart <= value && value <= slot->preset->dmxEnd)
            return slot->angle;
    }
    // A value outside the slots gives the same angle as the first slot.
    return 0.0f;
}

QImage CFXLChannelPicture::imageAt(float angle) const
{
    if (!doubledStrip || doubledStrip->isNull())
        return QImage();
    const int d = strip.height();
    // With 4 slots of 64 pixels, 315 degrees gives x = 224. The cut runs to column 287, past the
    // strip's 256, and the second copy supplies the first slot there. Angles are expected from 0
    // to 360, as nothing wraps them here.
    const double x = std::trunc(double(wheelSlots.size()) * double(d) * (double(angle) / 360.0));
    return doubledStrip->copy(int(x), 0, d, d);
}
