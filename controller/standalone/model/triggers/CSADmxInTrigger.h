#pragma once

#include <QString>

#include <cstdint>

class CDmxAddr;
class CSAVariable;
class QXmlStreamAttributes;
class QXmlStreamWriter;

// One channel of a DMX input of a controller, read by a DMX-input condition
// or by an action whose value comes from DMX input. The channel (1-512) and
// the universe (1-100) are each a fixed number (type 0) or a stand-alone
// variable named by UUID (type 1). A plain value, owned by its condition or
// action.
class CSADmxInTrigger
{
public:
    CSADmxInTrigger() = default;
    explicit CSADmxInTrigger(const CDmxAddr &address);

    void setFromAddress(const CDmxAddr &address);
    void setAddress(int address);
    void setAddressVariable(const CSAVariable *variable);
    void setUniverse(int universe);
    void setUniverseVariable(const CSAVariable *variable);

    int addressType() const { return m_addressType; }
    int address() const { return m_address; }
    const QString &addressVariableUuid() const { return m_addressVariable; }
    int universeType() const { return m_universeType; }
    int universe() const { return m_universe; }
    const QString &universeVariableUuid() const { return m_universeVariable; }
    // Null for an empty UUID or one that names no variable.
    CSAVariable *addressVariable() const;
    CSAVariable *universeVariable() const;

    // Both parts usable: a number in range, or a variable that exists.
    bool isValid() const;

    // The expression that reads the channel on the device, and the name of
    // the automatic variable that holds it.
    QString dmxInExpression() const;
    QString dmxInVariableName() const;

    // The "DMX" attribute: six fields joined by "|".
    QString text() const;
    void save(QXmlStreamWriter &writer) const;
    // Reads the "DMX" attribute of the element; missing fields read 0 or
    // empty, numbers are held to 0-65535.
    bool load(const QXmlStreamAttributes &attributes);
    void fromText(const QString &text);

    bool operator==(const CSADmxInTrigger &other) const;
    bool operator!=(const CSADmxInTrigger &other) const { return !(*this == other); }

private:
    static CSAVariable *variableOf(const QString &uuid);
    static QString partOfExpression(int type, int number, const QString &uuid);

    int m_addressType = 0;
    uint16_t m_address = 1;
    QString m_addressVariable;
    int m_universeType = 0;
    uint16_t m_universe = 1;
    QString m_universeVariable;
};
