#pragma once

#include <QHash>
#include <QImage>
#include <QString>

class QOpenGLTexture;

// The textures of material files, loaded once per path with the GL context
// current. A file that is missing, unreadable or larger than the bounds
// gives the built-in missing-texture picture (and one log line).
class CTextureCache
{
public:
    static constexpr int maxSide = 8192;
    static constexpr qint64 maxPixels = 32 * 1024 * 1024;

    static CTextureCache &instance();

    // Never null while a GL context is current; null without one.
    QOpenGLTexture *texture(const QString &path);
    // The texture kept under a key, made from the picture at the first call
    // (mipmaps generated); null without a GL context or for a null picture.
    QOpenGLTexture *textureFromImage(const QString &key, const QImage &image);
    // A 10 x 10 white texture.
    QOpenGLTexture *whiteTexture();
    // Deletes every texture (with the context that made them current).
    void clear();
    // The picture a texture of that file would show (bounds applied).
    static QImage loadImage(const QString &path, QString *problem);

private:
    CTextureCache() = default;
    QHash<QString, QOpenGLTexture *> textures;
    QOpenGLTexture *white = nullptr;
};
