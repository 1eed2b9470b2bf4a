// What reaches the discovery responder: datagrams of any bytes from any
// sender address and port, at any pace. Each input is a run of datagrams,
// each record: sender kind, host byte, port byte, milliseconds since the
// one before (two bytes), length byte, then that many bytes. The responder
// must end without fault, answer only a discovery request from a peer on
// one of the controller's subnets (never its network or broadcast address,
// never the controller itself, never port 0), name the local address of
// that subnet to listen on, and keep within the link's and each sender's
// rate in every window.

#include "FuzzSeeds.h"

#include "CRemoteDiscovery.h"
#include "QtKvlRemoteProtocolManager.h"
#include "RemoteProtocolSettings.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <deque>

namespace {

void discoveryFuzzSilent(QtMsgType, const QMessageLogContext &, const QString &)
{
}

QNetworkAddressEntry discoveryFuzzEntry(const char *ip, int prefix)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(QString::fromLatin1(ip)));
    e.setPrefixLength(prefix);
    return e;
}

const QList<QNetworkAddressEntry> &discoveryFuzzInterfaces()
{
    static const QList<QNetworkAddressEntry> list = {discoveryFuzzEntry("10.1.2.3", 24),
                                                     discoveryFuzzEntry("192.168.7.1", 30),
                                                     discoveryFuzzEntry("172.16.0.9", 32),
                                                     discoveryFuzzEntry("fe80::1", 64)};
    return list;
}

QHostAddress discoveryFuzzSender(quint8 kind, quint8 host)
{
    switch (kind % 6) {
    case 0: return QHostAddress(0x0a010200u | host);             // 10.1.2.x
    case 1: return QHostAddress(0xc0a80700u | (host & 7));       // 192.168.7.0-7
    case 2: return QHostAddress(0xac100008u | (host & 3));       // 172.16.0.8-11
    case 3: return QHostAddress(0x0a010300u | host);             // 10.1.3.x, elsewhere
    case 4: return QHostAddress(QStringLiteral("::ffff:10.1.2.%1").arg(host));
    default: return QHostAddress(QStringLiteral("fe80::%1").arg(host, 0, 16));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(&discoveryFuzzSilent);
    if (trovafuzz::seedFolder()) {
        QByteArray request = QByteArray("TrovaPro") + QByteArray(2, '\0');
        request += char(18);
        request += QByteArray(3, '\0');
        auto record = [](quint8 kind, quint8 host, quint8 port, quint16 wait, const QByteArray &datagram) {
            QByteArray r;
            r += char(kind);
            r += char(host);
            r += char(port);
            r += char(wait & 0xff);
            r += char(wait >> 8);
            r += char(datagram.size());
            return r + datagram;
        };
        QByteArray flood;
        for (int i = 0; i < 40; ++i)
            flood += record(0, quint8(i), 9, 3, request);
        const QList<QByteArray> seeds = {
            record(0, 20, 40, 0, request),
            record(0, 20, 40, 0, request.left(13)) + record(0, 20, 40, 5, request + "tail"),
            record(1, 3, 1, 0, request) + record(1, 1, 1, 0, request) + record(2, 1, 1, 0, request),
            record(3, 7, 7, 0, request) + record(4, 7, 7, 0, request) + record(5, 7, 7, 0, request),
            record(0, 3, 0, 0, request) + record(0, 255, 3, 0, request) + record(0, 0, 3, 0, request),
            flood + record(0, 1, 9, 1000, request),
        };
        std::vector<trovafuzz::Seed> out;
        for (const QByteArray &b : seeds)
            out.emplace_back(reinterpret_cast<const uint8_t *>(b.constData()),
                             reinterpret_cast<const uint8_t *>(b.constData()) + b.size());
        trovafuzz::writeSeedsAndExit("remote_discovery", out);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RemoteProtocolSettings settings;
    settings.discoveryRepliesPerWindow = 12;
    settings.discoveryWindowMs = 1000;
    CRemoteDiscovery discovery(settings);
    const QList<QNetworkAddressEntry> &interfaces = discoveryFuzzInterfaces();
    QList<QHostAddress> own;
    for (const QNetworkAddressEntry &e : interfaces)
        own.append(e.ip());
    own.append(QHostAddress(QHostAddress::LocalHost));

    // Replies in the last window, of the link and of each sender; a window
    // that starts anywhere holds at most twice a fixed window's share.
    std::deque<qint64> replies;
    QHash<QString, std::deque<qint64>> bySender;
    qint64 now = 0;
    size_t at = 0;
    while (at + 6 <= size) {
        const quint8 kind = data[at];
        const quint8 host = data[at + 1];
        const quint16 port = data[at + 2];
        now += data[at + 3] | (data[at + 4] << 8);
        const size_t length = qMin<size_t>(data[at + 5], size - at - 6);
        const QByteArray datagram(reinterpret_cast<const char *>(data) + at + 6, int(length));
        at += 6 + length;

        const QHostAddress sender = discoveryFuzzSender(kind, host);
        const CRemoteDiscovery::Outcome outcome = discovery.handle(datagram, sender, port, now, interfaces, own);
        const QHostAddress v4 = CRemoteDiscovery::ipv4(sender);
        const QHostAddress local = CRemoteDiscovery::localAddressFor(v4, interfaces);
        if (!outcome.listenOn.isNull() && outcome.listenOn != local)
            std::abort(); // listening asked elsewhere than the sender's subnet
        if (!outcome.reply)
            continue;
        if (local.isNull() || port == 0 || own.contains(v4) || !CRemoteDiscovery::isRequest(datagram, settings.identifier))
            std::abort(); // a reply that must not be sent
        replies.push_back(now);
        while (!replies.empty() && replies.front() <= now - settings.discoveryWindowMs)
            replies.pop_front();
        if (int(replies.size()) > 2 * settings.discoveryRepliesPerWindow)
            std::abort(); // past the link's rate
        std::deque<qint64> &mine = bySender[v4.toString()];
        mine.push_back(now);
        while (!mine.empty() && mine.front() <= now - settings.discoveryWindowMs)
            mine.pop_front();
        // (A sender that made room for others starts afresh.)
        if (int(mine.size()) > 2 * QtKvlRemoteProtocolManager::MaxRepliesPerSender
            && discovery.knownSenders() < QtKvlRemoteProtocolManager::MaxKnownSenders)
            std::abort(); // past the sender's rate
    }
    if (discovery.knownSenders() > QtKvlRemoteProtocolManager::MaxKnownSenders)
        std::abort(); // senders kept without bound
    return 0;
}
