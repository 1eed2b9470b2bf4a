#include "CFXLPictureCache.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <map>

static void initFxlIconResources()
{
    Q_INIT_RESOURCE(fxlicons);
}

namespace {

std::atomic<int> g_iconSize{36};

struct Caches
{
    QMutex mutex;
    std::map<QString, QImage> icons;
    std::map<QString, QImage> slotIcons;
};

Caches &caches()
{
    static Caches c;
    return c;
}

const QImage &lookup(std::map<QString, QImage> &map, const QString &key, const std::function<QImage()> &make)
{
    QMutex &mutex = caches().mutex;
    {
        QMutexLocker lock(&mutex);
        auto it = map.find(key);
        if (it != map.end())
            return it->second;
    }
    // Made outside the lock: making a picture may read files and render.
    QImage image = make();
    QMutexLocker lock(&mutex);
    // A picture made meanwhile by another thread wins; the first one stays.
    auto result = map.emplace(key, std::move(image));
    return result.first->second;
}

} // namespace

int CFXLPictureCache::iconSize()
{
    return g_iconSize.load();
}

void CFXLPictureCache::setIconSize(int size)
{
    if (size > 0)
        g_iconSize.store(size);
}

quint8 CFXLPictureCache::vscagOffset()
{
    return 0x2F;
}

const QImage &CFXLPictureCache::icon(const QString &key, const std::function<QImage()> &make)
{
    return lookup(caches().icons, key, make);
}

const QImage &CFXLPictureCache::slotIcon(const QString &key, const std::function<QImage()> &make)
{
    return lookup(caches().slotIcons, key, make);
}

void CFXLPictureCache::initResources()
{
    static const bool done = (initFxlIconResources(), true);
    Q_UNUSED(done);
}
