#pragma once

#include "QtKvlRDMFixturesEnumerator.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class CFixture;
class CRdmFixture;
class Frlk_Device;
class Frlk_DmxUniverse;
class OutputConfigDevice;

// The process-wide RDM manager. The controller creates it once at start-up
// ("Initializing hardware") and deletes it at exit, after the LED-pixel
// profile manager; the constructor registers the instance, the destructor
// withdraws it.
//
// It remembers the device the user works with (the configured device and
// the library's device for it), the universes of that device that carry
// RDM, the responders the last discovery pass found and the patched DMX
// fixtures a responder may be paired with. Discovery runs on its
// enumerator thread. It also relays the busy notifications of the RDM
// windows.
class QtKvlRDMManager : public QObject
{
    Q_OBJECT

public:
    QtKvlRDMManager();
    ~QtKvlRDMManager() override;

    // The manager, or null before it exists and after it is gone.
    static QtKvlRDMManager *instance();

    // Chooses the device (null lets it go); true when both the configured
    // device and its hardware are known afterwards.
    bool setDevice(OutputConfigDevice *device);
    // The configured device, null once the configuration no longer holds
    // it (its views are rebuilt with every change).
    OutputConfigDevice *configDevice() const;
    Frlk_Device *hardwareDevice() const { return hardware; }
    const QVector<Frlk_DmxUniverse *> &universes(bool refresh = false);
    bool hasUniverses() const { return !rdmUniverses.isEmpty(); }
    // Starts a discovery pass over the RDM universes (nothing without a
    // hardware device).
    void startEnumeration(bool full);
    bool isEnumerating() const { return enumerating; }
    // Stops RDM on the hardware device and forgets it.
    bool releaseDevice();
    // The responders of one universe number, or all for a negative number.
    QList<CRdmFixture *> fixtures(int universeNumber = -1) const;
    // The responder can be patched at its own address.
    bool canImport(CRdmFixture *fixture) const;
    // The show universe (1-based) the configured device routes universe
    // number n to (n + 1 when it names none).
    int showUniverseOf(int universeNumber) const;
    void collectPatchedFixtures();
    const QList<CFixture *> &patchedFixtures() const { return patched; }
    bool hasPatchedFixtures() const { return !patched.isEmpty(); }
    QtKvlRDMFixturesEnumerator *enumerator() const { return enumeratorThread; }
    // The outcome of the last finished pass, with the library's reason.
    eRmdEnumError lastError() const { return lastPassError; }
    QString lastErrorText() const { return lastPassErrorText; }

signals:
    // A pass starts: the responders shown so far are about to go.
    void fixturesEnumerationStarted();
    void fixturesEnumerationFinished();
    void startLoading();
    void startLoading(QString message);
    void stopLoading();
    void updateFixture(CRdmFixture *fixture);

public slots:
    void onEndEnumeratingFixtures(QList<CRdmFixture *> lFixturesList);
    void onEndEnumeratingFixtures(QList<CRdmFixture *> lFixturesList, eRmdEnumError error);

private:
    void rebuildUniverses();

    QtKvlRDMFixturesEnumerator *enumeratorThread;
    OutputConfigDevice *config = nullptr;
    Frlk_Device *hardware = nullptr;
    QVector<Frlk_DmxUniverse *> rdmUniverses;
    QList<CRdmFixture *> fixtureList;
    QList<CFixture *> patched;
    bool enumerating = false;
    eRmdEnumError lastPassError = RdmEnumNoError;
    QString lastPassErrorText;
};
