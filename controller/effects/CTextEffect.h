#pragma once

#include "CEffectColor.h"

#include <QImage>

// Mapping kind: a text in a chosen font, its characters in the palette's
// colours after the first (the background), scrolled across the grid in one
// of eight directions and re-entering from the opposite side once per cycle.
class CTextEffect : public CEffectColor
{
    Q_OBJECT

public:
    enum ParameterId {
        TextParameterId = 10,
        TextSizeParameterId = 11,
        AntiAliasParameterId = 12,
        DirectionParameterId = 13,
        VerticalParameterId = 14,
        VerticalOffsetParameterId = 15,
        HorizontalOffsetParameterId = 16
    };

    // The rendered text never grows beyond this many pixels either way.
    static constexpr int MaxTextImageSide = 16384;
    // ... nor beyond this many pixels in all (32 MB).
    static constexpr qint64 MaxTextImagePixels = 4 * 1024 * 1024;

    explicit CTextEffect(const CEffectDescriptor &descriptor);
    ~CTextEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

    // The rendered text (16 bits a channel, palette index in red).
    QImage textImage() const { return m_textImage; }
    // Motion per frame (x, y) of a direction for a text image and frame count.
    static QPointF motionPerFrame(int direction, QSize textSize, QSize grid, int frames);

    QEffectParameter *textParameter() const { return m_text; }
    QEffectParameter *textSizeParameter() const { return m_textSize; }
    QEffectParameter *antiAliasParameter() const { return m_antiAlias; }
    QEffectParameter *directionParameter() const { return m_direction; }
    QEffectParameter *verticalParameter() const { return m_vertical; }
    QEffectParameter *verticalOffsetParameter() const { return m_verticalOffset; }
    QEffectParameter *horizontalOffsetParameter() const { return m_horizontalOffset; }

private:
    void renderText();

    QEffectParameter *m_text = nullptr;
    QEffectParameter *m_textSize = nullptr;
    QEffectParameter *m_antiAlias = nullptr;
    QEffectParameter *m_direction = nullptr;
    QEffectParameter *m_vertical = nullptr;
    QEffectParameter *m_verticalOffset = nullptr;
    QEffectParameter *m_horizontalOffset = nullptr;
    QImage m_textImage;
    float m_scrollX = 0.0f;
    float m_scrollY = 0.0f;
};
