#pragma once

#include <QImage>
#include <QVector>

// The haze noise of the beam volumes, from the slices of
// ":/library/clouds.png" (square slices side by side, row by row), whose
// side must be a power of two. The beam shaders filter the noise themselves
// from one unfiltered lookup in a buffer texture of RG32UI texels: the texel
// of corner (x, y, z) holds the eight values of the volume around it, so a
// software rasteriser reads eight bytes at one place instead of eight
// single bytes of a 3D texture.
class CSkyTexture
{
public:
    // Uploads the volume; needs a current GL context.
    explicit CSkyTexture(const QString &path = QStringLiteral(":/library/clouds.png"));
    ~CSkyTexture();
    CSkyTexture(const CSkyTexture &) = delete;
    CSkyTexture &operator=(const CSkyTexture &) = delete;

    // The buffer texture; 0 without a GL context.
    unsigned int textureId() const { return id; }
    int side() const { return edge; }
    // The grey bytes of the volume (side^3, x fastest) that the picture holds;
    // empty when it is not a grid of square slices.
    static QByteArray volumeFromImage(const QImage &image, int *side);
    // The texels of such a volume (side^3 pairs of words, x fastest): for
    // corner (x, y, z) the word of slice z, then that of slice z + 1, each
    // with the values at (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1)
    // from its low byte up, every place taken modulo the side. Empty when
    // the side is not a power of two or the volume does not hold side^3 bytes.
    static QVector<quint32> cornerTexels(const QByteArray &volume, int side);

private:
    unsigned int id = 0;
    unsigned int buffer = 0;
    int edge = 0;
};
