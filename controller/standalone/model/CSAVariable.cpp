/*
 * Holds one named variable and turns its type and parameters into the expression text in m_value.
 * Type 0 keeps the text it is given; the built-in types get theirs from rebuildValue(), which
 * fills a fixed template through parameterText(). The length of the parameter list follows the
 * type, so resizeParameters() runs after the type is set and before a value is built. load() and
 * save() carry the finished text only.
 */
#include "CSAVariable.h"

#include "CSAXml.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>

CSAVariable::CSAVariable(const QString &name, int type) : m_type(type), m_name(name)
{
    resizeParameters();
    rebuildValue();
}

// m_type is set before the body runs because applySettings() chooses its path by it. The base is
// default-constructed, so the UUID of other is not taken over.
CSAVariable::CSAVariable(const CSAVariable &other) : QKvlUuidManager(), m_type(other.m_type)
{
    CSAVariableSettings s;
    other.getSettings(s);
    applySettings(s);
}

void CSAVariable::setValue(const QString &value)
{
    if (m_type == Expression)
        m_value = value;
}

void CSAVariable::getSettings(CSAVariableSettings &settings) const
{
    settings.name = m_name;
    settings.value = m_value;
    settings.storage = m_storage;
    settings.cache = m_cache;
    settings.parameters = m_parameters;
}

void CSAVariable::applySettings(const CSAVariableSettings &settings)
{
    m_name = settings.name;
    m_cache = settings.cache;
    m_storage = settings.storage;
    if (m_type == Expression) {
        setValue(settings.value);
        return;
    }
    m_parameters = settings.parameters;
    // Parameters are not stored in the file: a variable read from one has
    // only empty ones, and its stored expression is what the user made.
    // Rebuilding from nothing would lose it, so it is kept.
    const bool templated = m_type == Circadian || m_type == DmxIn || m_type == ActiveScene;
    const bool allEmpty = std::all_of(m_parameters.begin(), m_parameters.end(),
                                      [](const CSAVariableParameter &p) { return p.text.isEmpty(); });
    // all_of is also true for an empty list, hence the size test: a Circadian variable given fewer
    // than four parameters goes on to rebuildValue(), which clears its value.
    if (templated && allEmpty && !settings.value.isEmpty()
        && m_parameters.size() >= parameterCountOfType(m_type)) {
        m_value = settings.value;
        return;
    }
    rebuildValue();
}

int CSAVariable::parameterCountOfType(int type)
{
    switch (type) {
    case Circadian: return 4;
    case DmxIn: return 2;
    case ActiveScene: return 1;
    default: return 0;
    }
}

void CSAVariable::resizeParameters()
{
    m_parameters = QVector<CSAVariableParameter>(parameterCountOfType(m_type));
}

QString CSAVariable::parameterText(int index) const
{
    if (index < 0 || index >= m_parameters.size())
        return QString();
    const CSAVariableParameter &p = m_parameters.at(index);
    if (!p.isVariable)
        return p.text;
    // Here the text is a UUID. The other variable's value is taken as it is now; a later change
    // there shows only after the next rebuildValue(). An unknown UUID gives an empty text.
    auto *other = dynamic_cast<CSAVariable *>(QKvlUuidManager::findObject(p.text));
    return other ? other->value() : QString();
}

bool CSAVariable::rebuildValue()
{
    // Clearing first leaves type 0 and unknown types with an empty value and false, so
    // applySettings() returns before this call for type 0.
    m_value.clear();
    switch (m_type) {
    case Hour: m_value = QStringLiteral("clock_Hour()"); return true;
    case Minute: m_value = QStringLiteral("clock_Minute()"); return true;
    case DayOfMonth: m_value = QStringLiteral("clock_DayOfMonth()"); return true;
    case DayOfYear: m_value = QStringLiteral("clock_YearDay()"); return true;
    case DayOfWeek: m_value = QStringLiteral("clock_WeekDay()"); return true;
    case Port: m_value = QStringLiteral("hard_IoPort()"); return true;
    case Circadian:
        if (m_parameters.size() < 4)
            return false;
        // One arg() call fills all four markers in a single pass; chained calls would also replace
        // a "%2" inside a parameter's own text.
        m_value = QStringLiteral("sun_Circardian(%1, %2, %3, %4)")
                      .arg(parameterText(0), parameterText(1), parameterText(2), parameterText(3));
        return true;
    case DmxIn:
        m_value = QStringLiteral("hard_DmxIn(%1, %2)").arg(parameterText(0), parameterText(1));
        return true;
    case ActiveScene:
        if (m_parameters.size() < 1)
            return false;
        m_value = QStringLiteral("show_GetActiveSceneInZone(%1)").arg(parameterText(0));
        return true;
    default: return false;
    }
}

// Reads the attributes of the current start tag and does not move the reader; going past the
// element is left to the caller.
bool CSAVariable::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        const QString uid = CSAXml::text(a, "KVLUID");
        if (!uid.isEmpty())
            setUuid(uid);
        m_name = CSAXml::text(a, "KVLTLNAME");
        m_type = CSAXml::number(a, "KVLTLTYPE", 0);
        m_value = CSAXml::text(a, "KVLTLVALUE");
        m_cache = CSAXml::isTrue(a, "KVLTLCACHE");
        m_storage = CSAXml::isTrue(a, "KVLTLSTORAGE");
        // The value stays as read. Rebuilding it from the fresh, empty parameters would turn
        // "hard_DmxIn(1, 5)" into "hard_DmxIn(, )".
        resizeParameters();
        return true;
    } catch (const std::exception &) {
        qWarning() << "CSAVariable::load";
        return false;
    }
}

bool CSAVariable::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLVARIABLE"));
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_type));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLVALUE"), m_value);
    writer.writeAttribute(QStringLiteral("KVLTLCACHE"), CSAXml::flag(m_cache));
    writer.writeAttribute(QStringLiteral("KVLTLSTORAGE"), CSAXml::flag(m_storage));
    writer.writeEndElement();
    return true;
}
