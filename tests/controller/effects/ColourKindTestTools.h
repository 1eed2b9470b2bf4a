#pragma once

// Helpers shared by the colour kind tests: making a kind at a chosen grid
// size and step count, computing its frames synchronously and reading pixels.

#include "CEffectColor.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QRgba64>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace ColourKindTestTools {

// A suspended colour effect of the catalogue kind with the given steps and
// grid side (strips: width); null when the kind cannot be made.
inline std::unique_ptr<CEffectColor> make(int kindId, int steps, int side)
{
    CEffect *effect = createEffect(effectCatalogue(), kindId, true);
    auto *colour = qobject_cast<CEffectColor *>(effect);
    if (!colour) {
        delete effect;
        return nullptr;
    }
    colour->setDuration(uint(steps * CEffect::StepMilliseconds));
    colour->setFrameSize(side);
    return std::unique_ptr<CEffectColor>(colour);
}

// Resumes the effect and waits for its table.
inline bool compute(CEffectColor &effect)
{
    effect.setComputationSuspended(false);
    effect.computation().waitForFinished();
    return effect.isComputed();
}

inline QEffectParameter *param(const CEffect &effect, int id)
{
    for (QEffectParameter *p : effect.params()) {
        if (p->id() == id)
            return p;
    }
    return nullptr;
}

inline QRgba64 pixel(const CEffectColor &effect, int frame, int layer, int x, int y)
{
    const QImage *image = effect.frontTable().image(frame, layer);
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return QRgba64::fromRgba64(0xffff, 0xffff, 0xffff, 0);
    return reinterpret_cast<const QRgba64 *>(image->constScanLine(y))[x];
}

inline QByteArray saved(const CEffect &effect)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    effect.save(writer);
    writer.writeEndDocument();
    return xml;
}

// Reads saved XML into the effect (left suspended).
inline bool load(CEffect &effect, const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    return effect.load(reader);
}

} // namespace ColourKindTestTools
