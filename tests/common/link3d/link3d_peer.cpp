// The visualizer side of the link in a process of its own, for the
// two-process test: opens the link (host kind 0, segment keys prefixed by
// COM3D2_KEY_PREFIX, login from DISPLAY), runs one pass and prints what it
// read, then closes. With LINK3D_PEER_USER set (and run as root) it first
// becomes that user, as another user's visualizer on the same machine.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "Com3D2_SharedSettings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <grp.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const QByteArray user = qgetenv("LINK3D_PEER_USER");
    if (!user.isEmpty()) {
        const uid_t id = uid_t(user.toUInt());
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            return 3;
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    {
        CCom3D2 link(0, QString(), QString());
        link.stopPolling();
        bool dmx = false;
        bool fixtures = false;
        link.settings()->checkChanges(&dmx, &fixtures);
        QByteArray area(com3d2::kDmxAreaSize, '\0');
        int count = 0;
        link.dmxChannel()->readDmx(reinterpret_cast<quint8 *>(area.data()), area.size(), &count);
        out << "controller " << (link.isControllerPresent() ? 1 : 0) << '\n';
        out << "software " << link.settings()->softwareName() << '\n';
        out << "process " << link.settings()->controllerProcessId() << '\n';
        out << "changed " << (dmx ? 1 : 0) << ' ' << (fixtures ? 1 : 0) << '\n';
        out << "dmx " << area.left(count).toHex() << '\n';
        out << "fixtures " << link.fixturesChannel()->count() << '\n';
        for (int i = 0; i < link.fixturesChannel()->count(); ++i)
            out << "channel " << link.fixturesChannel()->records()[i].absoluteChannel << '\n';
        out.flush();
    }
    return 0;
}
