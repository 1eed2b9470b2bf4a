#pragma once

#include <QVector>

class QImage;

// The frame images of a colour effect: one image per frame and layer, owned
// by the table. A colour effect keeps two tables, the one being read and the
// one being computed, and swaps them when a computation completes.
class CEffectFrameTable
{
public:
    CEffectFrameTable() = default;
    ~CEffectFrameTable();

    CEffectFrameTable(const CEffectFrameTable &) = delete;
    CEffectFrameTable &operator=(const CEffectFrameTable &) = delete;

    int frameCount() const { return m_frames.size(); }
    // Layer count used by the next resize (1 for a new table).
    int layerCount() const { return m_layerCount; }
    // The image of a frame and layer; null when none was stored or when an
    // index lies outside the table.
    QImage *image(int frame, int layer) const;
    // Stores the image (the table takes it over, deleting the one it
    // replaces). Outside the table the image is deleted and false returned.
    bool setImage(int frame, int layer, QImage *image);
    // Layer count for the next resize; below 1 counts as 1 (indexes stay
    // below 256).
    void setLayerCount(int n);
    // n frames of exactly layerCount entries each; new entries are null, the
    // images of removed frames and layers are deleted.
    void resize(int n);
    // Deletes every image; no frames remain (the layer count stays).
    void clear();
    // Whether the table has n frames of layerCount entries each.
    bool hasShape(int frames) const;
    // Bytes held by the images.
    qint64 imageBytes() const;

private:
    QVector<QVector<QImage *>> m_frames;
    quint8 m_layerCount = 1;
};
