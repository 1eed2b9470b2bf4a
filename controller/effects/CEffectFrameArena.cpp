/*
 * Cuts one aligned allocation into equal slices and wraps each in a QImage that uses the memory in
 * place. The images share a record whose count starts at the number of images; Qt calls the
 * release function as each image's data goes away, and the last call frees memory and record. If
 * either allocation fails, the list comes back empty and nothing stays allocated.
 */
#include "CEffectFrameArena.h"

#include <QAtomicInt>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

const size_t CEffectFrameArenaHugePage = size_t(2) * 1024 * 1024;

struct CEffectFrameArenaBlock
{
    void *memory;
    QAtomicInt users;
};

void CEffectFrameArenaRelease(void *info)
{
    auto *block = static_cast<CEffectFrameArenaBlock *>(info);
    // deref() returns false just for the call that brings the count to zero, so one caller frees
    // even when images die on different threads.
    if (!block->users.deref()) {
        std::free(block->memory);
        delete block;
    }
}

} // namespace

QVector<QImage *> CEffectFrameArena::createImages(int count, int width, int height, QRgba64 fill)
{
    QVector<QImage *> images;
    if (count <= 0 || width <= 0 || height <= 0)
        return images;
    const size_t bytesPerLine = size_t(width) * sizeof(QRgba64);
    const size_t imageBytes = bytesPerLine * size_t(height);
    const size_t total = imageBytes * size_t(count);
    void *memory = nullptr;
    const size_t alignment = total >= CEffectFrameArenaHugePage ? CEffectFrameArenaHugePage : 64;
    if (posix_memalign(&memory, alignment, total) != 0 || !memory)
        return images;
#ifdef MADV_HUGEPAGE
    // Only whole huge pages are advised: of 60,000,000 bytes, 28 pages cover 58,720,256, and the
    // last 1,279,744 bytes are left out.
    if (alignment == CEffectFrameArenaHugePage)
        madvise(memory, total - total % CEffectFrameArenaHugePage, MADV_HUGEPAGE);
#endif
    auto *block = new (std::nothrow) CEffectFrameArenaBlock{memory, QAtomicInt(count)};
    if (!block) {
        std::free(memory);
        return images;
    }
    std::fill_n(static_cast<QRgba64 *>(memory), total / sizeof(QRgba64), fill);
    images.reserve(count);
    uchar *at = static_cast<uchar *>(memory);
    for (int i = 0; i < count; ++i, at += imageBytes)
        images.append(new QImage(at, width, height, qsizetype(bytesPerLine), QImage::Format_RGBA64,
                                 &CEffectFrameArenaRelease, block));
    return images;
}
