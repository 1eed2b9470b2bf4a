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

CSkyTexture::CSkyTexture(const QString &path)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    int s = 0;
    QByteArray volume = volumeFromImage(QImage(path), &s);
    if (volume.isEmpty()) {
        // A flat haze rather than none.
        s = 2;
        volume = QByteArray(8, char(128));
    }
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    gl->glGenTextures(1, &id);
    gl->glBindTexture(GL_TEXTURE_3D, id);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage3D(GL_TEXTURE_3D, 0, GL_R8, s, s, s, 0, GL_RED, GL_UNSIGNED_BYTE, volume.constData());
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    gl->glBindTexture(GL_TEXTURE_3D, 0);
    edge = s;
}

CSkyTexture::~CSkyTexture()
{
    if (id && QOpenGLContext::currentContext())
        QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &id);
}
