/*
 * Describes one DMX input channel as two independent halves, an address and a universe. Each half
 * has a type: 0 means the stored 1-based number counts, 1 means a variable known by its uuid
 * supplies the value. The setters fill one form and blank the other, so no stale value reaches the
 * saved text or a comparison. Saving and loading pass through a single attribute of six fields,
 * while the expression and variable name are built on demand from the same state.
 */
#include "CSADmxInTrigger.h"

#include "CDmxAddr.h"
#include "CSATriggerLimits.h"
#include "CSAVariable.h"

#include <QDebug>
#include <QStringList>
#include <QVector>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

#include <exception>

namespace {

// A decimal number field held to the 16-bit range: a negative number reads 0 and
// one beyond 65535 reads 65535, never a wrapped number that could look valid.
uint16_t field16(const QStringRef &text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    // Both extremes fail isValid() as fixed numbers: 70000 becomes 65535, and empty or non-numeric
    // text becomes 0.
    if (!ok || number < 0)
        return 0;
    return number > 0xffff ? uint16_t(0xffff) : uint16_t(number);
}

} // namespace

CSADmxInTrigger::CSADmxInTrigger(const CDmxAddr &address)
{
    setFromAddress(address);
}

void CSADmxInTrigger::setFromAddress(const CDmxAddr &address)
{
    m_addressType = 0;
    m_universeType = 0;
    m_addressVariable.clear();
    m_universeVariable.clear();
    m_address = address.getAddress();
    m_universe = address.getUniverse();
}

void CSADmxInTrigger::setAddress(int address)
{
    m_addressType = 0;
    m_addressVariable.clear();
    m_address = uint16_t(address);
}

// A null variable still switches the type to 1 but leaves the uuid empty, so isValid() fails until
// a variable or number is set.
void CSADmxInTrigger::setAddressVariable(const CSAVariable *variable)
{
    m_addressType = 1;
    m_addressVariable = variable ? variable->getUuid() : QString();
    m_address = 0;
}

void CSADmxInTrigger::setUniverse(int universe)
{
    m_universeType = 0;
    m_universeVariable.clear();
    m_universe = uint16_t(universe);
}

void CSADmxInTrigger::setUniverseVariable(const CSAVariable *variable)
{
    m_universeType = 1;
    m_universeVariable = variable ? variable->getUuid() : QString();
    m_universe = 0;
}

// Looked up afresh on each call, as only the uuid is kept; an object of another class under that
// uuid also gives null.
CSAVariable *CSADmxInTrigger::variableOf(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    return dynamic_cast<CSAVariable *>(QKvlUuidManager::findObject(uuid));
}

CSAVariable *CSADmxInTrigger::addressVariable() const
{
    return variableOf(m_addressVariable);
}

CSAVariable *CSADmxInTrigger::universeVariable() const
{
    return variableOf(m_universeVariable);
}

// Types come unchecked from loaded text, so a type other than 0 or 1 leaves its half invalid.
bool CSADmxInTrigger::isValid() const
{
    bool addressOk = false;
    if (m_addressType == 0)
        addressOk = m_address >= 1 && m_address <= 512;
    else if (m_addressType == 1)
        addressOk = addressVariable() != nullptr;
    bool universeOk = false;
    if (m_universeType == 0)
        universeOk = m_universe >= 1 && m_universe <= 100;
    else if (m_universeType == 1)
        universeOk = universeVariable() != nullptr;
    return addressOk && universeOk;
}

// Stored numbers count from 1, the expression from 0: address 5 in universe 1 gives
// hard_DmxIn(4,0). A variable that can't be found gives an empty argument.
QString CSADmxInTrigger::partOfExpression(int type, int number, const QString &uuid)
{
    if (type == 0)
        return QString::number(number - 1);
    const CSAVariable *variable = variableOf(uuid);
    return variable ? variable->name() : QString();
}

QString CSADmxInTrigger::dmxInExpression() const
{
    return QStringLiteral("hard_DmxIn(%1,%2)")
        .arg(partOfExpression(m_addressType, m_address, m_addressVariable))
        .arg(partOfExpression(m_universeType, m_universe, m_universeVariable));
}

// Uses the variable's uuid where the expression uses its name, so renaming a variable leaves this
// name unchanged.
QString CSADmxInTrigger::dmxInVariableName() const
{
    const QString address = m_addressType == 0 ? QString::number(int(m_address) - 1) : m_addressVariable;
    const QString universe = m_universeType == 0 ? QString::number(int(m_universe) - 1) : m_universeVariable;
    return QStringLiteral("AUTOVAR_DMX_IN_%1_%2").arg(address).arg(universe);
}

// The field order must match fromText(); address 5 in universe 1 is written as "0|5||0|1|".
QString CSADmxInTrigger::text() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(m_addressType)
        .arg(m_address)
        .arg(m_addressVariable)
        .arg(m_universeType)
        .arg(m_universe)
        .arg(m_universeVariable);
}

void CSADmxInTrigger::save(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("DMX"), text());
}

void CSADmxInTrigger::fromText(const QString &text)
{
    // Empty parts must be kept, since a fixed number leaves its uuid field blank and dropping it
    // would shift the later fields.
    const QVector<QStringRef> fields = text.splitRef(QLatin1Char('|'), Qt::KeepEmptyParts);
    const auto field = [&fields](int index) { return index < fields.size() ? fields.at(index) : QStringRef(); };
    m_addressType = field(0).toInt();
    m_address = field16(field(1));
    m_addressVariable = field(2).left(CSATriggerLimits::MaxTextLength).toString();
    m_universeType = field(3).toInt();
    m_universe = field16(field(4));
    m_universeVariable = field(5).left(CSATriggerLimits::MaxTextLength).toString();
}

// A missing attribute still returns true, leaving both numbers 0; isValid() tells whether the
// result is usable.
bool CSADmxInTrigger::load(const QXmlStreamAttributes &attributes)
{
    try {
        fromText(attributes.value(QLatin1String("DMX")).toString());
        return true;
    } catch (const std::exception &) {
        qWarning() << "CSADmxInTrigger::load";
        return false;
    }
}

bool CSADmxInTrigger::operator==(const CSADmxInTrigger &other) const
{
    return m_addressType == other.m_addressType && m_address == other.m_address
           && m_addressVariable == other.m_addressVariable && m_universeType == other.m_universeType
           && m_universe == other.m_universe && m_universeVariable == other.m_universeVariable;
}
