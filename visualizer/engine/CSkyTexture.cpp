#include "CSkyTexture.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <cmath>

QByteArray CSkyTexture::volumeFromImage(const QImage &image, int *side)
{
    *side = 0;
    if (image.isNull())
        return QByteArray();
    // n slices of s x s, c per row: w = c s, h = (n / c) s, n = s.
    const int w = image.width(), h = image.height();
    int s = int(std::lround(std::cbrt(double(w) * double(h))));
    if (s <= 0 || s > 256 || w % s != 0 || h % s != 0 || (w / s) * (h / s) < s)
        return QByteArray();
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int columns = w / s;
    QByteArray volume(s * s * s, '\0');
    for (int z = 0; z < s; ++z) {
        const int ox = (z % columns) * s, oy = (z / columns) * s;
        for (int y = 0; y < s; ++y) {
            const uchar *line = grey.constScanLine(oy + y) + ox;
            memcpy(volume.data() + (z * s + y) * s, line, size_t(s));
        }
    }
    *side = s;
    return volume;
}

QVector<quint32> CSkyTexture::cornerTexels(const QByteArray &volume, int side)
{
    if (side <= 0 || side > 256 || (side & (side - 1)) != 0 || volume.size() != side * side * side)
        return QVector<quint32>();
    const int m = side - 1;
    const auto at = [&](int x, int y, int z) {
        return quint32(uchar(volume.at(((z & m) * side + (y & m)) * side + (x & m))));
    };
    QVector<quint32> texels(2 * side * side * side);
    quint32 *out = texels.data();
    for (int z = 0; z < side; ++z) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (int k = z; k <= z + 1; ++k)
                    *out++ = at(x, y, k) | at(x + 1, y, k) << 8 | at(x, y + 1, k) << 16 | at(x + 1, y + 1, k) << 24;
            }
        }
    }
    return texels;
}

CSkyTexture::CSkyTexture(const QString &path)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    int s = 0;
    const QByteArray volume = volumeFromImage(QImage(path), &s);
    QVector<quint32> texels = cornerTexels(volume, s);
    if (texels.isEmpty()) {
        // A flat haze rather than none.
        s = 2;
        texels = cornerTexels(QByteArray(8, char(128)), s);
    }
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    gl->glGenTextures(1, &id);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RG32UI, s, s, s, 0, GL_RG_INTEGER, GL_UNSIGNED_INT, texels.constData());
    // An integer texture is complete only unfiltered.
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    edge = s;
}

CSkyTexture::~CSkyTexture()
{
    if (id && QOpenGLContext::currentContext())
        QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &id);
}
