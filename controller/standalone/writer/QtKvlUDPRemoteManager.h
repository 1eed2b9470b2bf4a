#pragma once

#include "sUDPRemoteCommand.h"

#include <QColor>
#include <QString>

class CSAConfigScene;
class CSAControllerDevice;
struct sUDPRemoteMessage;

// The value as upper-case hexadecimal, zero-padded to the digits (more when
// it does not fit), cut into groups of two digits joined by single spaces;
// the groups in reverse order when littleEndian is set. Negative values
// count as 0.
QString hexBytesText(qint64 value, int digits, bool littleEndian);
// The decimal number with leading zeros up to the digits.
QString paddedDecimalText(qint64 value, int digits);

// Composes the UDP datagrams that another system (a home-automation or show
// controller) sends to drive a stand-alone controller on the network, and
// writes them as one plain line or as labelled HTML rows for the UDP wizard.
// Nothing is sent from here. A base of the stand-alone manager; GUI thread.
class QtKvlUDPRemoteManager
{
public:
    QtKvlUDPRemoteManager() = default;
    virtual ~QtKvlUDPRemoteManager();

    // The message of a command to a scene entry of the device; empty when
    // device or entry is missing, the entry is on another controller's page
    // or the device's family takes no such message.
    QString udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry, int command, bool html);
    // With the fraction 0..1 of the command's maximum (dimmer, speed,
    // saturation, hue); fractions outside are held to the range.
    QString udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry, int command, float value,
                             bool html);
    // With the 1-based extra colour number and its level.
    QString udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry, int command,
                             int extraColor, float value, bool html);
    QString udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry, int command,
                             const QColor &color, bool html);

    // The command catalogue.
    static QString udpCommandName(int command);
    // 0 scene only, 1 value, 2 blackout, 3 colour, 5 extra colour; -1 none.
    static int udpCommandValueKind(int command);
    static int udpCommandMaxValue(const CSAControllerDevice *device, int command);
    static bool udpCommandAvailable(const CSAControllerDevice *device, int command);

    QString udpCommandCode(const CSAControllerDevice *device, int command) const;
    QString udpOpCode(const CSAControllerDevice *device) const;

    // Numbers as hexadecimal byte groups (the default) or as zero-padded
    // decimal numbers where a field allows it.
    bool hexMode() const { return m_hexMode; }
    void setHexMode(bool on) { m_hexMode = on; }

    // How many bytes the packet-size field of a native-engine message
    // announces for its plain text: the byte groups, empty parts (a command
    // without parameters) not counted.
    static int tsaPacketByteCount(const QString &plainText);

private:
    // A reset command record with the arguments every message takes.
    void begin(const CSAControllerDevice *device, const CSAConfigScene *entry, int command, bool html);
    QString compose();
    // Hexadecimal (little-endian) or decimal by the mode.
    QString number(qint64 value, int hexDigits, int decimalDigits) const;
    // The nearest integer to the command's maximum times the fraction.
    qint64 scaledValue() const;
    void fillCsa(sUDPRemoteMessage &message) const;
    void fillCsaShort(sUDPRemoteMessage &message) const;
    void fillTsa(sUDPRemoteMessage &message) const;

    sUDPRemoteCommand m_command;
    bool m_hexMode = true;
};
