#include "TrovaPro2OutputHost.h"

#include "OutputConfigPort.h"

namespace {

OutputConfigPort outputHostPort(int kind, int index, int target, const QString &address = QString())
{
    OutputConfigPort p;
    p.kind = kind;
    p.index = index;
    p.target = QString::number(target);
    p.address = address;
    p.output = true;
    return p;
}

} // namespace

TrovaPro2OutputHost::TrovaPro2OutputHost() = default;

TrovaPro2OutputHost::~TrovaPro2OutputHost()
{
    qDeleteAll(devices);
}

void TrovaPro2OutputHost::setInterface(const QString &serialNumber, int universes)
{
    serial = serialNumber;
    interfaceUniverses = qBound(0, universes, 1024);
    rebuild();
}

void TrovaPro2OutputHost::setArtNetNode(const Node &node, int universes)
{
    artNet = node;
    artNetUniverses = qBound(0, universes, 1024);
    rebuild();
}

void TrovaPro2OutputHost::setSacnNode(const Node &node, int universes)
{
    sacn = node;
    sacnUniverses = qBound(0, universes, 1024);
    rebuild();
}

TrovaPro2OutputHost::Node TrovaPro2OutputHost::parseNode(const QString &text, quint16 defaultPort)
{
    Node node;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return node;
    QString host = trimmed;
    quint16 port = defaultPort;
    const int colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = trimmed.left(colon);
        bool ok = false;
        const uint value = trimmed.mid(colon + 1).toUInt(&ok);
        if (!ok || value < 1 || value > 65535)
            return node;
        port = quint16(value);
    }
    QHostAddress address;
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return node;
    node.address = address;
    node.port = port;
    return node;
}

void TrovaPro2OutputHost::rebuild()
{
    qDeleteAll(devices);
    devices.clear();
    if (serial.isEmpty())
        return;
    auto *d = new OutputConfigDevice(0);
    OutputConfigDevice::Settings s;
    s.name = QStringLiteral("Interface ") + serial;
    s.serial = serial;
    s.idType = OutputConfigDevice::ByUsb;
    d->applySettings(s);
    for (int u = 0; u < interfaceUniverses; ++u)
        d->addUniverse(outputHostPort(OutputConfigPort::DmxPort, u, u));
    const QString mask = QStringLiteral("/255.255.255.255");
    if (artNet.isValid()) {
        for (int u = 0; u < artNetUniverses; ++u)
            d->addUniverse(outputHostPort(OutputConfigPort::ArtNet, u, u, artNet.address.toString() + mask));
    }
    if (sacn.isValid()) {
        for (int u = 0; u < sacnUniverses; ++u)
            d->addUniverse(outputHostPort(OutputConfigPort::Sacn, u + 1, u, sacn.address.toString() + mask));
    }
    devices << d;
}

QList<OutputConfigDevice *> TrovaPro2OutputHost::configDevices() const
{
    return devices;
}
