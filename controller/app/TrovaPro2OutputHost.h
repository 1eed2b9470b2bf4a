#pragma once

#include "HardwareOutputHost.h"
#include "ISAOutputRefresh.h"
#include "ISARecorderHardware.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QString>

class CSAConfig;
class HardwareOutputManager;
class TrovaPro2StandAloneShows;

// The controller's side of the hardware output: the devices of the current
// stand-alone configuration (views rebuilt by setConfiguration whenever the
// configuration changes: each controller with its own ports followed by its
// network nodes' ports, its nodes and touch panels as followers), and the
// Art-Net and sACN nodes the settings name, each receiving the show's
// universes straight from the computer, with or without an interface.
// While the configuration holds no device, one configured interface (the
// first USB interface with the serial of setInterface) stands in for it.
//
// Registered as the stand-alone undo commands' output refresh once the
// hardware output manager runs (setOutputManager): a refresh rebuilds the
// views of the current configuration, then the routing of the device's
// hardware.
class TrovaPro2OutputHost : public HardwareOutputHost, public ISAOutputRefresh, public ISARecorderHardware
{
public:
    // A network node from the settings: "host" or "host:port", the host an
    // IPv4 address or a name.
    struct Node
    {
        // The host as the settings give it.
        QString host;
        // The IPv4 address (once a name is resolved); null while unknown.
        QHostAddress address;
        quint16 port = 0;
        // Why the setting cannot be used; empty when it can.
        QString error;
        bool isValid() const { return !address.isNull(); }
        // A name still to be looked up (no error, no address yet).
        bool needsLookup() const { return error.isEmpty() && address.isNull() && !host.isEmpty(); }
    };

    TrovaPro2OutputHost();
    ~TrovaPro2OutputHost() override;

    // The interface's serial and how many universes it carries (show
    // universes 0 to count - 1 on its ports 0 to count - 1), and its model:
    // 0 for a plain DMX interface, else the device type of the controller
    // plugged with that serial (the demo's), so that the device found
    // matches the one standing in for it.
    void setInterface(const QString &serial, int universes, int deviceType = 0);
    // A DALI interface (by serial) whose DALI ports 0 to buses - 1 carry
    // the show's DALI buses 0 to buses - 1 (the demo's).
    void setDaliInterface(const QString &serial, int buses);
    // Universes 0 to count - 1 to the node: Art-Net port addresses 0 to
    // count - 1, sACN universes 1 to count.
    void setArtNetNode(const Node &node, int universes);
    void setSacnNode(const Node &node, int universes);
    // The show's universe count changed (another project): every node
    // receives that many.
    void setNodeUniverses(int universes);
    const Node &artNetNode() const { return artNet; }
    const Node &sacnNode() const { return sacn; }

    // An empty text gives an empty node (no host, no error). An IPv4
    // address or a host name with an optional port (1 to 65535); anything
    // else gives a node whose error says why it cannot be used.
    static Node parseNode(const QString &text, quint16 defaultPort);
    // Takes the answer of a host name look-up: the first IPv4 address, or
    // an error that says why there is none.
    static void takeLookup(Node &node, const QHostInfo &info);
    int artNetUniverseCount() const { return artNetUniverses; }
    int sacnUniverseCount() const { return sacnUniverses; }

    // Views of the configuration's controllers (null or empty: the
    // stand-in interface). Called between engine ticks, as the project
    // opens or after an edit of the configuration, before updateOutputs.
    void setConfiguration(const CSAConfig *config);
    int configurationViewCount() const { return configViews.size(); }

    QList<OutputConfigDevice *> configDevices() const override;
    // The view and the configured device it shows.
    void editDevice(OutputConfigDevice *device, const OutputConfigDevice::Settings &settings) override;
    QList<OutputConfigPort> networkOutputs() const override;
    // A controller of the model with the device's identity, put into the
    // first configuration by one undoable edit that refreshes the window's
    // device and stand-alone views; its view, or null without a
    // configuration or a model the manager can make.
    OutputConfigDevice *addControllerDevice(int deviceType, int universeCount, int capacity,
                                            const OutputConfigDevice::Settings &settings) override;
    // A Yes/No question over the main window; No without a widget
    // application.
    bool question(const QString &title, const QString &text) override;
    // The hardware output manager the refreshes go to (null: none); it
    // withdraws the host before it goes.
    void setOutputManager(HardwareOutputManager *manager);
    bool hasHardware(const CSADevice *device) const override;
    void updateOutputs(const CSADevice *device) override;
    // The views of the current configuration rebuilt (setConfiguration).
    void configurationChanged() override;
    void restartInput(const CSADevice *device) override;

    // The DMX input recorder's view of the hardware (ISARecorderHardware);
    // the frames of input ports go to the recorder.
    void *hardwareDevice(const CSADevice *device) override;
    int dmxUniverseCount(void *hardware) override;
    const void *dmxUniverse(void *hardware, int index) override;
    void recordInputFrame(Frlk_DmxUniverse *universe, const Frlk_SecuredBuffer &frame) override;

    // Hands the model table to the stand-alone manager.
    void setDeviceCapabilities(const QVector<CDeviceTypeCapabilities> &table) override;

    // The show writer and device wizard the manager's show and import
    // operations go to (null: none; not owned).
    void setStandAloneShows(TrovaPro2StandAloneShows *shows) { standAloneShows = shows; }
    bool writeStandAloneShow(const QMap<CSAControllerDevice *, QString> &devices, int mode,
                             const QString &path) override;
    bool testDeviceMemory(CSADevice *device, Frlk_Device *hardware) override;
    bool readDeviceProject(CSADevice *device, Frlk_Device *hardware) override;
    void showOperationResult(const QString &text) override;
    bool isDeviceWizardOpen() const override;
    void refreshDeviceWizard() override;
    int createDeviceWizard(bool doNotDetect, bool autoConnect) override;
    void discardDeviceWizard() override;
    void showDeviceWizard() override;

    // Node universes are bounded like the show's.
    static constexpr int MaxNodeUniverses = 1024;

private:
    void rebuild();
    OutputConfigDevice *viewOf(const CSADevice *device) const;

    HardwareOutputManager *outputManager = nullptr;
    TrovaPro2StandAloneShows *standAloneShows = nullptr;

    QString serial;
    int interfaceUniverses = 0;
    int interfaceType = 0;
    QString daliSerial;
    int daliBuses = 0;
    Node artNet;
    int artNetUniverses = 0;
    Node sacn;
    int sacnUniverses = 0;
    QList<OutputConfigDevice *> devices;
    QList<OutputConfigPort> nodePorts;
    QList<OutputConfigDevice *> configViews;
};
