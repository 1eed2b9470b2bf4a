#pragma once

#include "CStep.h"

#include <QByteArray>
#include <QVector>

class CFixtureAddr;

// A step that holds one recorded DMX frame instead of fixture data: one
// 512-byte buffer per recorded universe, plus the step's fade and wait times.
// Only the recorded universes are kept: buffer i holds the show universe
// named by config()[i] (0-based), or universe i when the config is empty.
//
// Stored as an empty "STEP" element: "WAITTIME" and "FADETIME" in
// milliseconds, "KVLTLCONFIG" (the universe indexes joined by "."),
// "VERSION" 2 and "DATA": Base64 of one byte N (the buffer count) followed by
// N x 512 channel bytes, each XORed with DmxFrameList::StreamMask. Elements
// of versions 0 and 1 hold their times in 40 ms ticks.
//
// Limits: fade and wait within 0 .. 59:59.960; a step shorter than 1 ms waits
// one tick.
class CStepRecorded : public CStep
{
public:
    static constexpr int ChannelCount = 512;
    static constexpr int LongestMsecs = 3599960;

    // No owner, fade 0, wait 1 s, the show's default number of buffers.
    CStepRecorded();
    explicit CStepRecorded(const QList<int> &universes);
    CStepRecorded(const CStepRecorded &other);
    ~CStepRecorded() override;

    // CStep
    bool read(QXmlStreamReader *reader) override;
    KVLTime getDuration() const override;
    void normalise() override;

    bool write(QXmlStreamWriter *writer) const;

    // Replaces every buffer by one zero buffer per listed universe (each index
    // keeps its low 8 bits, as stored).
    void setConfig(const QList<int> &universes);
    QList<int> config() const;
    int bufferCount() const { return m_buffers.size(); }
    const QByteArray &buffer(int index) const { return m_buffers.at(index); }

    // Takes the recorded universes out of a full list of universe frames; a
    // universe the list lacks leaves its buffer as it was.
    void setFrame(const DmxFrameList &frames);
    // The show's default number of zero frames with the recorded universes
    // put in place.
    DmxFrameList frame() const;
    // The recorded value at a 1-based universe and channel; 0 when that
    // universe was not recorded.
    quint8 channelValue(int universe, int channel) const;
    quint8 channelValue(const CFixtureAddr &address) const;
    // Sets a recorded channel (1-based universe and channel); ignored when
    // the universe is not recorded or the channel is outside 1 .. 512.
    void setChannelValue(int universe, int channel, quint8 value);

private:
    int bufferIndexOf(int universe) const;

    QVector<QByteArray> m_buffers;
    QVector<quint8> m_config;
};
