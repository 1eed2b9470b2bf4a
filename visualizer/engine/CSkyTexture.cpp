/*
 * Cuts a picture of square slices into a cube of grey bytes, packs the eight neighbours of each
 * corner into one texel and uploads them as a buffer texture. The constructor runs
 * volumeFromImage, then cornerTexels, and each reports unusable input by an empty result, which
 * leads to a small uniform volume instead.
 */
#include "CSkyTexture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>

#include <cmath>

QByteArray CSkyTexture::volumeFromImage(const QImage &image, int *side)
{
    *side = 0;
    if (image.isNull())
        return QByteArray();
    // n slices of s x s, c per row: w = c s, h = (n / c) s, n = s.
    const int w = image.width(), h = image.height();
    // The picture holds about s slices of s x s pixels, so its area is about s cubed. A 512 x 512
    // picture gives s = 64 in 8 columns and 8 rows; slice 10 then starts at x = 128, y = 64. The
    // limit of 256 also keeps s cubed within an int.
    int s = int(std::lround(std::cbrt(double(w) * double(h))));
    if (s <= 0 || s > 256 || w % s != 0 || h % s != 0 || (w / s) * (h / s) < s)
        return QByteArray();
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int columns = w / s;
    QByteArray volume(s * s * s, '\0');
    for (int z = 0; z < s; ++z) {
        const int ox = (z % columns) * s, oy = (z / columns) * s;
        for (int y = 0; y < s; ++y) {
            // Rows are fetched one by one, as QImage pads its scan lines to four bytes.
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
    // For a power of two, masking with side - 1 is the modulo: at side 64, place 64 becomes 0, so
    // the noise repeats without a seam.
    const int m = side - 1;
    const auto at = [&](int x, int y, int z) {
        // The uchar step matters: a negative char would be sign-extended and spill into the other
        // three bytes of the word.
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
    auto *gl = context ? context->versionFunctions<QOpenGLFunctions_3_3_Core>() : nullptr;
    if (!gl)
        return;
    int s = 0;
    const QByteArray volume = volumeFromImage(QImage(path), &s);
    QVector<quint32> texels = cornerTexels(volume, s);
    GLint most = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &most);
    // The GL limit counts texels, and a texel is two words, so s cubed is compared and not
    // texels.size().
    if (texels.isEmpty() || s * s * s > most) {
        // A flat haze rather than none.
        s = 2;
        texels = cornerTexels(QByteArray(8, char(128)), s);
    }
    gl->glGenBuffers(1, &buffer);
    gl->glBindBuffer(GL_TEXTURE_BUFFER, buffer);
    gl->glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(texels.size()) * GLsizeiptr(sizeof(quint32)), texels.constData(),
                     GL_STATIC_DRAW);
    gl->glBindBuffer(GL_TEXTURE_BUFFER, 0);
    gl->glGenTextures(1, &id);
    gl->glBindTexture(GL_TEXTURE_BUFFER, id);
    // The texture has no storage of its own and reads from the buffer, so the buffer is kept for
    // as long as the texture.
    gl->glTexBuffer(GL_TEXTURE_BUFFER, GL_RG32UI, buffer);
    gl->glBindTexture(GL_TEXTURE_BUFFER, 0);
    edge = s;
}

CSkyTexture::~CSkyTexture()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    if (id)
        context->functions()->glDeleteTextures(1, &id);
    if (buffer)
        context->functions()->glDeleteBuffers(1, &buffer);
}
