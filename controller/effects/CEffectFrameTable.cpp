/*
 * Keeps a list of frames, each a list of layer slots holding raw owning pointers, with null for an
 * empty slot. setLayerCount only records a number and resize applies it, so the recorded count and
 * the real rows can differ in between; hasShape compares the two.
 */
#include "CEffectFrameTable.h"

#include <QImage>

#include <algorithm>

CEffectFrameTable::~CEffectFrameTable()
{
    clear();
}

QImage *CEffectFrameTable::image(int frame, int layer) const
{
    if (frame < 0 || frame >= m_frames.size())
        return nullptr;
    const QVector<QImage *> &layers = m_frames.at(frame);
    if (layer < 0 || layer >= layers.size())
        return nullptr;
    return layers.at(layer);
}

bool CEffectFrameTable::setImage(int frame, int layer, QImage *image)
{
    if (frame < 0 || frame >= m_frames.size() || layer < 0 || layer >= m_frames.at(frame).size()) {
        delete image;
        return false;
    }
    QImage *&slot = m_frames[frame][layer];
    // Storing the pointer that is already in the slot must not delete it, or the slot would
    // dangle.
    if (slot != image)
        delete slot;
    slot = image;
    return true;
}

void CEffectFrameTable::setLayerCount(int n)
{
    m_layerCount = quint8(std::max(1, std::min(n, 255)));
}

void CEffectFrameTable::resize(int n)
{
    n = std::max(0, n);
    // The images go before the outer list shrinks, because dropping a row of raw pointers frees
    // none of them.
    for (int f = n; f < m_frames.size(); ++f)
        qDeleteAll(m_frames[f]);
    m_frames.resize(n);
    // Kept frames are reshaped too: from 3 layers to 2, entry 2 of each is deleted; from 1 to 2,
    // each gains a null.
    for (QVector<QImage *> &layers : m_frames) {
        for (int l = m_layerCount; l < layers.size(); ++l)
            delete layers[l];
        layers.resize(m_layerCount); // new entries are null
    }
}

void CEffectFrameTable::clear()
{
    for (QVector<QImage *> &layers : m_frames)
        qDeleteAll(layers);
    m_frames.clear();
}

bool CEffectFrameTable::hasShape(int frames) const
{
    if (m_frames.size() != frames)
        return false;
    for (const QVector<QImage *> &layers : m_frames) {
        if (layers.size() != m_layerCount)
            return false;
    }
    return true;
}

qint64 CEffectFrameTable::imageBytes() const
{
    qint64 bytes = 0;
    for (const QVector<QImage *> &layers : m_frames) {
        for (const QImage *image : layers) {
            if (image)
                bytes += image->sizeInBytes();
        }
    }
    return bytes;
}
