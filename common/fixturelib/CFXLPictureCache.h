#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Process-wide picture caches of the profile library: preset icons and
// swatches, and gobo/prism slot icons. Entries are made once per key and
// never replaced, so references handed out stay valid for the whole process.
class CFXLPictureCache
{
public:
    // Side of colour swatches in pixels.
    static constexpr int SwatchSize = 128;
    // Largest icon file read from beside the library.
    static constexpr qint64 MaxIconFileSize = 8 * 1024 * 1024;

    // Side of gobo and prism slot icons and of channel-picture slots.
    static int iconSize();
    static void setIconSize(int size);

    // Byte offset of the ".vscag" picture scrambler (shared with the tool
    // that writes those files).
    static quint8 vscagOffset();

    // The cached image of a key, made by make() on the first request.
    static const QImage &icon(const QString &key, const std::function<QImage()> &make);
    static const QImage &slotIcon(const QString &key, const std::function<QImage()> &make);

    // Makes the built-in icon set available (it lives in a static library).
    static void initResources();

private:
    CFXLPictureCache() = delete;
};
