#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One Ethernet DMX target that a new universe can use: an Art-Net port or
// an sACN universe of a network device.
struct sEdmxTarget
{
    enum Kind { ArtNetPort = 1, SacnUniverse = 2 };

    int kind = ArtNetPort;
    // The device's name and IP address.
    QString name;
    QString address;
    // 0-based: the Art-Net port's universe, or the sACN universe's position
    // on the device.
    int targetIndex = 0;
    bool ticked = false;

    bool operator==(const sEdmxTarget &o) const
    {
        return kind == o.kind && name == o.name && address == o.address && targetIndex == o.targetIndex
               && ticked == o.ticked;
    }
};

Q_DECLARE_METATYPE(sEdmxTarget)
