#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The process-wide list of the system's audio output devices as pairs of
// (device id, display name). Empty at start; every enumeration replaces it.
class AudioOutputDevices
{
public:
    using Device = QPair<QByteArray, QString>;

    static QList<Device> devices();
    // The id of list position p; empty (the default device) when p < 0 or
    // past the end of the list.
    static QByteArray deviceIdAt(int position);
    // Test seam: replaces the list.
    static void setDevices(const QList<Device> &devices);
};

// Refills the device list; false when the system lists no output device.
bool enumerateAudioOutputDevices();
