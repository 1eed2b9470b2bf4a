#pragma once

#include <QString>

class CSADevice;
class QXmlStreamReader;
class QXmlStreamWriter;

struct CSADeviceUniverseSettings
{
    int type = 1;
    int output = 0;
    int index = 0;
    QString target;
    QString address;
};

// One port of a stand-alone device: its direction (type 0 input, 1 output),
// its kind (output: 0 DMX, 1 Art-Net, 2 sACN, 3 relay port, 4 DALI bus, 5
// LED pixel), its number on the device, what it carries (the 0-based show
// universe or bus, or the UUID of a relay fixture) and, for network ports,
// its node address ("IP/mask"; empty means the device's). Owned by its
// device.
class CSADeviceUniverse
{
public:
    enum Output { Dmx = 0, ArtNet = 1, Sacn = 2, Relay = 3, Dali = 4, LedPixel = 5 };

    // A negative target gives the index as target.
    CSADeviceUniverse(int index, int type, int output, int target);
    virtual ~CSADeviceUniverse();
    CSADeviceUniverse(const CSADeviceUniverse &) = delete;
    CSADeviceUniverse &operator=(const CSADeviceUniverse &) = delete;

    // The attributes of the current "KVLTLUNIVERSE" start tag beyond type,
    // output and index (which the device reads); does not move the reader.
    virtual bool read(QXmlStreamReader &reader);
    // One "KVLTLUNIVERSE" element.
    virtual bool write(QXmlStreamWriter &writer);

    CSADevice *owner() const { return m_owner; }
    void setOwner(CSADevice *device) { m_owner = device; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int output() const { return m_output; }
    int index() const { return m_index; }
    const QString &targetText() const { return m_target; }
    void setTargetText(const QString &text) { m_target = text; }
    // The target as a decimal number; 0 when it is none.
    int target() const;
    // The target as a file keeps it: a relay port's relay fixture only
    // while the current show holds it, else "-1".
    QString savedTarget() const;
    const QString &address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }

    void getSettings(CSADeviceUniverseSettings &settings) const;
    void applySettings(const CSADeviceUniverseSettings &settings);

protected:
    // The five common attributes, in their order.
    void writeCommonAttributes(QXmlStreamWriter &writer) const;

private:
    CSADevice *m_owner = nullptr;
    int m_type;
    int m_output;
    int m_index;
    QString m_target;
    QString m_address;
};
