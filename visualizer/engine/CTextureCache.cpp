/*
 * Loads pictures into GL textures and keeps them by path or key until clear. texture looks in the
 * hash first, then has loadImage check and decode the file or fall back to the built-in picture.
 * The cache owns what it hands out, so callers must neither delete a texture nor use it after
 * clear, which has to run with the context current.
 */
#include "CTextureCache.h"

#include "CFilePath.h"
#include "IVscaHost.h"
#include "VscaResources.h"

#include <QFileInfo>
#include <QImageReader>
#include <QOpenGLContext>
#include <QOpenGLTexture>

namespace {
const QString TEXTURECACHE_MISSING = QStringLiteral(":/library/missing_tex.bmp");
} // namespace

CTextureCache &CTextureCache::instance()
{
    static CTextureCache cache;
    return cache;
}

QImage CTextureCache::loadImage(const QString &path, QString *problem)
{
    vscaInitResources();
    const QString found = findFileIgnoringCase(path);
    QImage image;
    if (found.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("Texture not found ") + path;
    } else if (!QFileInfo(found).isFile()) {
        // A FIFO or a device is not opened: the open could wait for ever.
        if (problem)
            *problem = QStringLiteral("Texture unreadable ") + path;
    } else {
        QImageReader reader(found);
        // The size is read before decoding, so that an oversized picture never takes the memory
        // for its pixels. 8192 x 4096 is just allowed; 8192 x 8192 passes the side limit but not
        // the pixel limit.
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > maxSide || size.height() > maxSide
            || qint64(size.width()) * size.height() > maxPixels) {
            if (problem)
                *problem = QStringLiteral("Texture too large or unreadable ") + path;
        } else if (!reader.read(&image)) {
            if (problem)
                *problem = QStringLiteral("Texture unreadable ") + path;
        }
    }
    if (image.isNull())
        image.load(TEXTURECACHE_MISSING);
    return image;
}

QOpenGLTexture *CTextureCache::texture(const QString &path)
{
    if (!QOpenGLContext::currentContext())
        return nullptr;
    // The key is the path as given, so two spellings of one file make two textures.
    if (QOpenGLTexture *t = textures.value(path))
        return t;
    QString problem;
    const QImage image = loadImage(path, &problem);
    if (!problem.isEmpty())
        dispatchLog(2, 0, problem);
    // Flipped because QImage starts at the top row and GL texture coordinates at the bottom.
    auto *t = new QOpenGLTexture(image.mirrored());
    t->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    t->setWrapMode(QOpenGLTexture::Repeat);
    // The fallback picture is kept under the path too, so the problem is logged once and a file
    // that turns up later is not seen before clear.
    textures.insert(path, t);
    return t;
}

// A known key returns its first texture and ignores the picture, so changed content needs a new
// key. Keys share the hash with file paths and must not equal one. The picture is not flipped
// here, unlike in texture.
QOpenGLTexture *CTextureCache::textureFromImage(const QString &key, const QImage &image)
{
    if (QOpenGLTexture *cached = textures.value(key))
        return cached;
    if (!QOpenGLContext::currentContext() || image.isNull())
        return nullptr;
    auto *texture = new QOpenGLTexture(image.convertToFormat(QImage::Format_RGBA8888));
    textures.insert(key, texture);
    return texture;
}

QOpenGLTexture *CTextureCache::whiteTexture()
{
    if (!QOpenGLContext::currentContext())
        return nullptr;
    if (!white) {
        QImage image(10, 10, QImage::Format_RGBA8888);
        image.fill(Qt::white);
        white = new QOpenGLTexture(image);
    }
    return white;
}

void CTextureCache::clear()
{
    qDeleteAll(textures);
    textures.clear();
    delete white;
    // Reset so that the next whiteTexture call makes a new one.
    white = nullptr;
}
