/*
 * Describes a target's colour abilities as six properties that QML can read and write. They all
 * share one change signal, so a listener cannot tell which of them changed and has to read again
 * what it uses. A new object starts with everything supported and the widest ranges, to be
 * narrowed through the setters or by copyFrom().
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colour kinds and ranges a DALI target supports.
class DaliColorCapabilities : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool xyCapable READ isXyCapable WRITE setXyCapable NOTIFY capabilitiesChange)
    Q_PROPERTY(bool tcCapable READ isTcCapable WRITE setTcCapable NOTIFY capabilitiesChange)
    Q_PROPERTY(int tcColdest READ getTcColdest WRITE setTcColdest NOTIFY capabilitiesChange)
    Q_PROPERTY(int tcWarmest READ getTcWarmest WRITE setTcWarmest NOTIFY capabilitiesChange)
    Q_PROPERTY(int numberOfprimaries READ getNumberOfprimaries WRITE setNumberOfprimaries NOTIFY capabilitiesChange)
    Q_PROPERTY(int numberOfRgbwafChannels READ getNumberOfRgbwafChannels WRITE setNumberOfRgbwafChannels NOTIFY capabilitiesChange)

public:
    explicit DaliColorCapabilities(QObject *parent = nullptr);

    bool isXyCapable() const { return m_xyCapable; }
    bool isTcCapable() const { return m_tcCapable; }
    int getTcColdest() const { return m_tcColdest; }
    int getTcWarmest() const { return m_tcWarmest; }
    int getNumberOfprimaries() const { return m_numberOfprimaries; }
    int getNumberOfRgbwafChannels() const { return m_numberOfRgbwafChannels; }

    void setXyCapable(bool capable);
    void setTcCapable(bool capable);
    void setTcColdest(int mirek);
    void setTcWarmest(int mirek);
    void setNumberOfprimaries(int count);
    void setNumberOfRgbwafChannels(int count);

    // Ignores the two temperature limits when neither side supports colour temperature.
    bool operator==(const DaliColorCapabilities &other) const;
    bool operator!=(const DaliColorCapabilities &other) const { return !(*this == other); }
    // Takes over the limits even when equality would ignore them; null or the object itself
    // changes nothing.
    void copyFrom(const DaliColorCapabilities *other);

signals:
    void capabilitiesChange();

private:
    bool m_xyCapable = true;
    bool m_tcCapable = true;
    // Mirek is a million divided by kelvin, so the coldest colour has the smallest number and the
    // warmest the largest.
    int m_tcColdest = 0;
    int m_tcWarmest = 65535;
    // Both counts run from 0 to 6.
    int m_numberOfprimaries = 6;
    int m_numberOfRgbwafChannels = 6;
};
