#include "AudioOutputDevices.h"

#include <QAudioDeviceInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &audioOutputDevicesLock()
{
    static QMutex lock;
    return lock;
}

QList<AudioOutputDevices::Device> &audioOutputDevicesList()
{
    static QList<AudioOutputDevices::Device> list;
    return list;
}

} // namespace

QList<AudioOutputDevices::Device> AudioOutputDevices::devices()
{
    QMutexLocker locker(&audioOutputDevicesLock());
    return audioOutputDevicesList();
}

QByteArray AudioOutputDevices::deviceIdAt(int position)
{
    QMutexLocker locker(&audioOutputDevicesLock());
    const QList<Device> &list = audioOutputDevicesList();
    if (position < 0 || position >= list.size())
        return QByteArray();
    return list.at(position).first;
}

void AudioOutputDevices::setDevices(const QList<Device> &devices)
{
    QMutexLocker locker(&audioOutputDevicesLock());
    audioOutputDevicesList() = devices;
}

bool enumerateAudioOutputDevices()
{
    QList<AudioOutputDevices::Device> found;
    for (const QAudioDeviceInfo &info : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput)) {
        const QString name = info.deviceName();
        if (!name.isEmpty())
            found.append(qMakePair(name.toUtf8(), name));
    }
    AudioOutputDevices::setDevices(found);
    return !found.isEmpty();
}
