#pragma once

// Where the demo's fixtures sit in the frames its nodes receive: a moving
// head (pan, pan fine, tilt, tilt fine, dimmer, red, green, blue) then an
// RGB wash (dimmer, red, green, blue), six to a universe on two universes,
// each beam the next slot of the demo's blocks.

#include "TrovaPro2DemoProject.h"

#include <QByteArray>
#include <QList>

namespace demowiretest {

struct DemoFixture
{
    int universe; // 0-based
    int address;  // 1-based
    bool head;
    int slot; // its beam's place among the blocks' beams
};

inline QList<DemoFixture> demoFixtures()
{
    QList<DemoFixture> list;
    int slot = 0;
    for (int u = 0; u < 2; ++u) {
        int address = 1;
        for (int i = 0; i < 6; ++i, ++slot) {
            const bool head = slot % 2 == 0;
            list.append({u, address, head, slot});
            address += head ? TrovaPro2DemoProject::HeadChannels : TrovaPro2DemoProject::WashChannels;
        }
    }
    return list;
}

inline QList<DemoFixture> demoHeads()
{
    QList<DemoFixture> heads;
    for (const DemoFixture &f : demoFixtures()) {
        if (f.head)
            heads.append(f);
    }
    return heads;
}

// The bytes of a fixture in the universes (one frame each).
inline int dimmerByte(const QList<QByteArray> &universes, const DemoFixture &f)
{
    return quint8(universes.at(f.universe).at(f.address - 1 + (f.head ? 4 : 0)));
}

inline QByteArray rgbBytes(const QList<QByteArray> &universes, const DemoFixture &f)
{
    return universes.at(f.universe).mid(f.address - 1 + (f.head ? 5 : 1), 3);
}

// A head's pan, pan fine, tilt and tilt fine.
inline QByteArray panTiltBytes(const QList<QByteArray> &universes, const DemoFixture &f)
{
    return universes.at(f.universe).mid(f.address - 1, 4);
}

} // namespace demowiretest
