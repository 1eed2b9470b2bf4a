#pragma once

// Shared fixtures of the hardware output tests: a controller stand-in with a
// configuration and recorded questions, a frame of plain byte arrays, and a
// debug-line catcher.

#include "../../ferrolink/FrlkTestSupport.h"

#include "HardwareOutputFrameSource.h"
#include "HardwareOutputHost.h"
#include "HardwareOutputManager.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

namespace outputtest {

// Owns the devices in its list and deletes them when it is destroyed, so a test must not delete
// one itself or use it after the host is gone.
class TestHost : public HardwareOutputHost
{
public:
    ~TestHost() override { qDeleteAll(devices); }

    QList<OutputConfigDevice *> configDevices() const override { return devices; }
    QList<OutputConfigPort> networkOutputs() const override { return nodePorts; }
    void editDevice(OutputConfigDevice *device, const OutputConfigDevice::Settings &settings) override
    {
        // The name is noted before the base class applies the settings, so a renaming edit is
        // listed under the old name.
        edits << device->name();
        HardwareOutputHost::editDevice(device, settings);
    }
    bool question(const QString &title, const QString &text) override
    {
        // Title and text are joined with a bar, so one string comparison checks both. The reply is
        // false unless the test sets it beforehand.
        questions << title + QLatin1Char('|') + text;
        return answer;
    }
    void recordInputFrame(Frlk_DmxUniverse *, const Frlk_SecuredBuffer &frame) override
    {
        // The bytes are copied under the lock, so the record stays valid after the caller's buffer
        // goes and can be read from another thread.
        QMutexLocker lock(&mutex);
        inputFrames << QByteArray(reinterpret_cast<const char *>(frame.getData()), int(frame.getSize()));
    }
    QList<QByteArray> recordedInput() const
    {
        QMutexLocker lock(&mutex);
        return inputFrames;
    }
    void setDeviceCapabilities(const QVector<CDeviceTypeCapabilities> &table) override { published = table; }

    // A controller of stand-alone type 0 found by USB serial.
    OutputConfigDevice *addController(const QString &serial, int type = 0)
    {
        // The host's list owns the new device; the returned pointer is only borrowed. Serial "12"
        // gives the name "Controller 12".
        auto *d = new OutputConfigDevice(type);
        OutputConfigDevice::Settings s;
        s.name = QStringLiteral("Controller ") + serial;
        s.serial = serial;
        s.idType = OutputConfigDevice::ByUsb;
        d->applySettings(s);
        devices << d;
        return d;
    }

    QList<OutputConfigDevice *> devices;
    // Nodes the computer sends to by itself.
    QList<OutputConfigPort> nodePorts;
    QStringList questions;
    QStringList edits;
    bool answer = false;
    QVector<CDeviceTypeCapabilities> published;

private:
    mutable QMutex mutex;
    QList<QByteArray> inputFrames;
};

inline OutputConfigPort port(int kind, int index, int target, const QString &address = QString(), bool output = true)
{
    OutputConfigPort p;
    p.kind = kind;
    p.index = index;
    // The target is kept as text, so 3 becomes "3".
    p.target = QString::number(target);
    p.address = address;
    p.output = output;
    return p;
}

class TestFrame : public HardwareOutputFrameSource
{
public:
    // DMX universes start as 512 zero bytes each, but LED universes start as empty arrays with
    // length 0 until a test fills them.
    TestFrame(int universes = 4, int ledUniverses = 0) : dmx(universes, QByteArray(512, '\0')), led(ledUniverses) {}

    int dmxUniverseCount() const override { return dmx.size(); }
    const quint8 *dmxUniverse(int index, int &length) const override
    {
        // The pointer leads into the stored array and holds only until that array is changed. The
        // index must be below the universe count.
        length = dmx.at(index).size();
        return reinterpret_cast<const quint8 *>(dmx.at(index).constData());
    }
    int ledPixelUniverseCount() const override { return led.size(); }
    const quint8 *ledPixelUniverse(int index, int &length) const override
    {
        length = led.at(index).size();
        return reinterpret_cast<const quint8 *>(led.at(index).constData());
    }
    bool relayFixtureValue(const QString &uuid, quint8 &value) const override
    {
        // A fixture that was never set answers false and leaves the value untouched, which keeps
        // it distinct from one set to 0.
        if (!relays.contains(uuid))
            return false;
        value = relays.value(uuid);
        return true;
    }

    QVector<QByteArray> dmx;
    QVector<QByteArray> led;
    QHash<QString, quint8> relays;
};

// Counts debug lines of the output while alive.
class DebugLines
{
public:
    DebugLines()
    {
        // The instance is published before the handler is installed, so the first message already
        // finds it. There is one shared slot, so only one catcher may be alive at a time.
        current() = this;
        previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines()
    {
        // The old handler goes back first; clearing the slot first would drop messages that arrive
        // in between.
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    int count(const QString &line) const
    {
        QMutexLocker lock(&mutex);
        // Counts whole lines that match exactly, not lines that merely contain the text.
        return lines.count(line);
    }
    QStringList all() const
    {
        QMutexLocker lock(&mutex);
        return lines;
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        lines.clear();
    }

private:
    static DebugLines *&current()
    {
        static DebugLines *instance = nullptr;
        return instance;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (DebugLines *d = current()) {
            QMutexLocker lock(&d->mutex);
            QString text = message;
            // Streaming a QString to qDebug adds quotes, so one surrounding pair is removed and
            // tests can compare the bare text. Messages are kept here and not passed on to the
            // previous handler.
            if (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
                text = text.mid(1, text.size() - 2);
            d->lines << text;
        }
    }

    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList lines;
};

// A manager on a fresh library, with its settings and key in a temporary folder.
inline HardwareOutputManager *freshManager(const QTemporaryDir &dir, TestHost *host, HardwareOutputFrameSource *frame,
                                           bool networkBuses = false, uint16_t artNetPort = 9)
{
    // The old manager has to go before the library under it is reset. Paths, host and frame source
    // are all set before init, so it starts with the test's files and not the user's.
    HardwareOutputManager::deleteInstance();
    frlktest::resetLibrary(networkBuses, artNetPort);
    HardwareOutputManager *m = HardwareOutputManager::instance();
    m->setSettingsPath(dir.filePath(QStringLiteral("global.ini")));
    m->setCredentialKeyPath(dir.filePath(QStringLiteral("keys/device.key")));
    m->setRoutingSettleTime(0);
    m->setHost(host);
    m->setFrameSource(frame);
    m->init();
    return m;
}

} // namespace outputtest
