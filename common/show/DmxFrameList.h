#pragma once

#include <QByteArray>
#include <QVector>

class CFixtureAddr;
class QDataStream;

// A plain list of DMX frames, one byte array per universe: the raw DMX of
// steps and recorded steps, the fader board and the recorded-DMX block.
// Addresses outside the list are ignored (reads give 0).
class DmxFrameList
{
public:
    // n frames of 512 zero bytes; a negative n means CShow::maxUniverse.
    explicit DmxFrameList(int n = -1);
    DmxFrameList(const DmxFrameList &other) = default;
    DmxFrameList &operator=(const DmxFrameList &other) = default;

    int count() const { return frames.size(); }
    int getFrameSize() const { return frameSize; }

    // Copies the other's frames over the frames of the same index.
    void assign(const DmxFrameList &other);
    // Appends zero frames up to n (never shrinks).
    void resize(int n);

    // Byte at the address (universe and address 1-based).
    quint8 getValue(const CFixtureAddr &address) const;
    void setValue(const CFixtureAddr &address, quint8 value);
    quint8 getValue(int universe, int address) const;
    void setValue(int universe, int address, quint8 value);

    // Frame access; an index outside the list gives an empty array.
    QByteArray frame(int index) const;
    const char *frameData(int index) const;
    // Copies the bytes of one frame over another (as many as the target holds).
    void copyFrame(int source, int target);
    // Copies raw bytes into the start of a frame; bytes beyond it are dropped.
    void setRawData(int index, const char *data, int size);
    // Copies a frame's bytes out, at most size of them; returns the count copied.
    int copyRawData(int index, char *data, int size) const;

    // Whether the first n frames agree within a tolerance of t per byte.
    bool isSimilar(const DmxFrameList &other, int n, quint8 t) const;
    // Per byte k (counted across the frames) the tolerance is mask[k] * p / 100.
    bool isSimilarWeighted(const DmxFrameList &other, const QByteArray &mask, int n, quint8 p) const;

    // The byte every stored frame byte is XORed with.
    static const quint8 StreamMask = 0xA5;

private:
    friend QDataStream &operator<<(QDataStream &stream, const DmxFrameList &list);
    friend QDataStream &operator>>(QDataStream &stream, DmxFrameList &list);

    QVector<QByteArray> frames;
    int frameSize = 512;
};

QDataStream &operator<<(QDataStream &stream, const DmxFrameList &list);
QDataStream &operator>>(QDataStream &stream, DmxFrameList &list);
