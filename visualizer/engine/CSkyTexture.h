#pragma once

#include <QImage>

// The haze noise of the beam volumes: a small 3D texture stacked from the
// slices of ":/library/clouds.png" (square slices side by side, row by row).
class CSkyTexture
{
public:
    // Uploads the volume; needs a current GL context.
    explicit CSkyTexture(const QString &path = QStringLiteral(":/library/clouds.png"));
    ~CSkyTexture();
    CSkyTexture(const CSkyTexture &) = delete;
    CSkyTexture &operator=(const CSkyTexture &) = delete;

    unsigned int textureId() const { return id; }
    int side() const { return edge; }
    // The grey bytes of the volume (side^3, x fastest) that the picture holds;
    // empty when it is not a grid of square slices.
    static QByteArray volumeFromImage(const QImage &image, int *side);

private:
    unsigned int id = 0;
    int edge = 0;
};
