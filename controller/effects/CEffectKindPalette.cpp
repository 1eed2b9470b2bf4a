/*
 * Supplies fixed colour lists and writes a kind's starting colours and count limits into its
 * palette parameter.
 */
#include "CEffectKindPalette.h"

#include "CEffectColor.h"
#include "QEffectParameter.h"

QList<QKvlColor> CEffectKindPalette::blackAndRainbow(int count)
{
    const QList<QKvlColor> all = {QKvlColor(QColor(Qt::black)),     QKvlColor(QColor(255, 0, 0)),
                                  QKvlColor(QColor(255, 127, 0)),   QKvlColor(QColor(255, 255, 0)),
                                  QKvlColor(QColor(0, 255, 0)),     QKvlColor(QColor(0, 255, 255)),
                                  QKvlColor(QColor(0, 0, 255)),     QKvlColor(QColor(139, 0, 255)),
                                  QKvlColor(QColor(255, 0, 255))};
    // mid() stops at the end of the list, so a count of 3 gives black, red and orange, and 12
    // still gives nine colours.
    return all.mid(0, count);
}

QList<QKvlColor> CEffectKindPalette::blackAndWhite()
{
    return {QKvlColor(QColor(Qt::black)), QKvlColor(QColor(Qt::white))};
}

void CEffectKindPalette::apply(CEffectColor *effect, const QList<QKvlColor> &colours, int minCount, int maxCount)
{
    QEffectParameter *palette = effect->paletteParameter();
    // The limits go in first, so the parameter already holds this kind's counts when the colours
    // arrive.
    palette->setColorMinCount(minCount);
    palette->setColorMaxCount(maxCount);
    palette->setColorsValue(colours, false);
}
