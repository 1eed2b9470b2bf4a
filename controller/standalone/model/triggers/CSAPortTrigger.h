#pragma once

#include <QString>

#include <cstdint>

// The port pattern of a port condition: which of the device's input ports
// must be on (value bit set) or off, among those that take part (mask bit
// set). Bit 0 belongs to the first port; at most sixteen ports. A plain
// value, owned by the condition that holds it.
class CSAPortTrigger
{
public:
    CSAPortTrigger() = default;
    // The value, over the eight default ports.
    explicit CSAPortTrigger(uint16_t value);
    CSAPortTrigger(uint16_t value, uint16_t mask);
    CSAPortTrigger(const QString &valueText, const QString &maskText, int portCount);

    // Value and mask from texts of '1' and other characters, port 0 first;
    // characters past the sixteenth have no effect. Clears mask-all.
    void fromText(const QString &valueText, const QString &maskText, int portCount);
    // Another count clears value and mask; mask-all is cleared either way.
    void setPortCount(int count);
    // Every one of the sixteen bits, with mask-all set.
    void selectAllPorts();
    // The ports of the count, mask-all cleared.
    void maskAllPorts();
    void setValueAndMask(uint16_t value, uint16_t mask);
    void setValue(uint16_t value) { m_value = value; }
    // The mask of all ports of the count, then the value.
    void setValueOfAllPorts(uint16_t value);

    uint16_t value() const { return m_value; }
    uint16_t mask() const { return m_mask; }
    void valueAndMask(uint16_t &value, uint16_t &mask) const;
    int portCount() const { return m_portCount; }
    bool isMaskAll() const { return m_maskAll; }
    bool hasMask() const { return m_mask != 0; }

    // One character per port ('1' or '0'), port 0 first.
    QString valueText() const;
    QString maskText() const;
    // The value text with '-' for each port outside the mask.
    QString patternText() const;

    bool operator==(const CSAPortTrigger &other) const;
    bool operator!=(const CSAPortTrigger &other) const { return !(*this == other); }

private:
    static QString bitsText(uint16_t bits, int count);
    uint16_t portsMask() const;

    uint16_t m_value = 0;
    uint16_t m_mask = 0;
    int m_portCount = 8;
    bool m_maskAll = false;
};
