#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// What the DALI bus reading dialog needs of the hardware side: the devices of
// the first stand-alone configuration with their own universes, a way to
// start reading one DALI line into a bus of the show, the program's message
// channel and the signal that ends a reading. The program installs its own
// access at start-up; without one the dialog offers no line.
class QDaliBusAccess : public QObject
{
    Q_OBJECT
public:
    // One configured device as the dialog lists it.
    struct Device
    {
        QString name;
        QString serial;
        int kind = 0;       // 0 controller device, 2 network node, ...
        bool active = false;
        // Own universes in the device's order: (output kind, universe index);
        // output kind 4 is a DALI line.
        QList<QPair<int, int>> universes;
    };

    enum ReadStart {
        ReadStarted,     // daliBusRefreshed follows
        DeviceNotOpen,   // no connected hardware, or it is not open
        NoDaliInterface, // the hardware has no DALI interface
        LineMissing      // the hardware has no DALI line with that index
    };

    explicit QDaliBusAccess(QObject *parent = nullptr);
    ~QDaliBusAccess() override;

    virtual int deviceCount() const = 0;
    virtual Device deviceAt(int index) const = 0;
    // Starts reading the DALI line of universe `universe` (position among the
    // device's own universes) of device `device` into the show's bus
    // targetBus; ReadStarted only when daliBusRefreshed will follow.
    virtual ReadStart startReading(int device, int universe, int targetBus) = 0;
    virtual void showMessage(const QString &title, const QString &text) = 0;
    // A report of success; by default through the message channel.
    virtual void showInformation(const QString &title, const QString &text) { showMessage(title, text); }

    // The installed access, or null.
    static QDaliBusAccess *instance();
    // Installs an access (not owned); null removes it.
    static void setInstance(QDaliBusAccess *access);

signals:
    // A reading ended: the bus, whether it succeeded and the error text.
    void daliBusRefreshed(int bus, bool success, const QString &error);
};
