#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CSADevice;
class CSADeviceUniverse;

// One entry of a routing editor's list: the text shown and the target it
// stores ("-2" input, "-1" none, else a bus or universe number or a relay
// fixture's UUID).
struct sOutputChoice
{
    QString text;
    QString data;
    bool operator==(const sOutputChoice &o) const { return text == o.text && data == o.data; }
};

// What the routing views show of a device's universes: the row names, the
// target choices per output kind, and the input mapping text of an input
// timeline ("i=h|..." per own universe position i of the controller, h the
// project universe receiving it, -1 none).
class OutputRouting
{
public:
    // Art-Net and sACN node models.
    static bool isNodeModel(int deviceType) { return deviceType == 21 || deviceType == 22; }
    // DMX, Art-Net and sACN universes can bring DMX in.
    static bool isInputCapable(const CSADeviceUniverse *universe);
    static bool isSubDevice(const CSADevice *device);
    // Whether the device (or node) is still one of the stand-alone
    // manager's configurations; a view checks this before it reads it.
    static bool isInConfiguration(const CSADevice *device);

    // Every universe of the device (its own, then its nodes').
    static QList<CSADeviceUniverse *> allUniverses(const CSADevice *device);
    // The input-capable universes among the device's own, in order.
    static QList<CSADeviceUniverse *> inputUniverses(const CSADevice *device);

    // The name of a row of the outputs table showing the device.
    static QString outputName(const CSADevice *shown, const CSADeviceUniverse *universe);
    // The name of a row of the inputs table.
    static QString inputName(const CSADeviceUniverse *universe);
    // The entries of a target list: for the outputs table by the
    // universe's kind, for the inputs table "-" and the project universes.
    static QList<sOutputChoice> targetChoices(const CSADeviceUniverse *universe, bool outputTable);
    // What the target lists are made of, as one text: it differs when a
    // list would (a relay fixture added, renamed or deleted, a universe or
    // bus count changed).
    static QString targetChoicesStamp();

    // One "g=h" entry per own universe of the controller: the entry of the
    // text at that position, completed (a missing entry maps the position to
    // the universe's own target, a missing part stands for the position;
    // where DMX ports are set to input, a missing entry maps those to the
    // universe of their number and leaves the others out).
    static QStringList normalisedMapping(const CSADevice *controller, const QString &text);
    // The text after routing the own universe at position to target.
    static QString editedMapping(const CSADevice *controller, const QString &text, int position, int target);
    // The text a newly chosen recording controller starts with: each own
    // universe's position mapped to its target number (only its input
    // ports, where it has some, each to the universe of its number); empty
    // for no controller or one without universes.
    static QString initialMapping(const CSADevice *controller);
    // h of a normalised entry; -1 when it is no number.
    static int mappedTarget(const QString &entry);

    // Most entries a mapping text is read with.
    static constexpr int MaxMappingEntries = 1024;
};
