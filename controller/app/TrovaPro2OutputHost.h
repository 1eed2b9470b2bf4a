#pragma once

#include "HardwareOutputHost.h"

#include <QHostAddress>
#include <QList>

// The controller's side of the hardware output until the stand-alone
// configuration exists: one configured interface (the simulated one of the
// demo, or the first USB interface with that serial) carrying the show's
// first universes, plus the Art-Net and sACN nodes the settings name, each
// receiving the same universes.
class TrovaPro2OutputHost : public HardwareOutputHost
{
public:
    // A network node from the settings: "address" or "address:port".
    struct Node
    {
        QHostAddress address;
        quint16 port = 0;
        bool isValid() const { return !address.isNull(); }
    };

    TrovaPro2OutputHost();
    ~TrovaPro2OutputHost() override;

    // The interface's serial and how many universes it carries (show
    // universes 0 to count - 1 on its ports 0 to count - 1).
    void setInterface(const QString &serial, int universes);
    // Universes 0 to count - 1 to the node: Art-Net port addresses 0 to
    // count - 1, sACN universes 1 to count.
    void setArtNetNode(const Node &node, int universes);
    void setSacnNode(const Node &node, int universes);

    // IPv4 address with an optional port (1 to 65535); anything else gives
    // an invalid node.
    static Node parseNode(const QString &text, quint16 defaultPort);

    QList<OutputConfigDevice *> configDevices() const override;

private:
    void rebuild();

    QString serial;
    int interfaceUniverses = 0;
    Node artNet;
    int artNetUniverses = 0;
    Node sacn;
    int sacnUniverses = 0;
    QList<OutputConfigDevice *> devices;
};
