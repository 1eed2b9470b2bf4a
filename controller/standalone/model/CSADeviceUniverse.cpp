/*
 * Holds the values of one device port and moves them between memory, a settings struct and the
 * attributes of its file element. The target stays text, since it can be a number or a fixture
 * UUID. Writing passes it through savedTarget, so a file can hold "-1" while memory still has the
 * UUID.
 */
#include "CSADeviceUniverse.h"

#include "CFixture.h"
#include "CShow.h"
#include "QKvlUuidManager.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Index 3 with target -1 stores "3"; with target 0 it stores "0".
CSADeviceUniverse::CSADeviceUniverse(int index, int type, int output, int target)
    : m_type(type), m_output(output), m_index(index), m_target(QString::number(target < 0 ? index : target))
{
}

CSADeviceUniverse::~CSADeviceUniverse() = default;

int CSADeviceUniverse::target() const
{
    // A UUID gives 0 here, the same as universe 0; targetText tells them apart.
    return m_target.toInt();
}

bool CSADeviceUniverse::read(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A missing attribute gives empty text, which replaces the target set by the constructor.
    m_target = a.value(QLatin1String("KVLTLTARGET")).toString();
    m_address = a.value(QLatin1String("ADDRESS")).toString();
    return true;
}

QString CSADeviceUniverse::savedTarget() const
{
    if (m_output != Relay || m_target == QLatin1String("-1"))
        return m_target;
    // A relay fixture deleted since (the undo stack may hold it) is no
    // target a file keeps: the port drives none, as the Outputs tab shows.
    CShow *show = CShow::currentShow();
    if (!show)
        return m_target;
    // The cast gives null both for an unknown UUID and for an object that is no fixture, so either
    // is written as "-1".
    auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(m_target));
    return fixture && show->containsFixture(fixture) ? m_target : QStringLiteral("-1");
}

void CSADeviceUniverse::writeCommonAttributes(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_type));
    writer.writeAttribute(QStringLiteral("KVLOUTPUT"), QString::number(m_output));
    writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(m_index));
    writer.writeAttribute(QStringLiteral("KVLTLTARGET"), savedTarget());
    writer.writeAttribute(QStringLiteral("ADDRESS"), m_address);
}

bool CSADeviceUniverse::write(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLUNIVERSE"));
    writeCommonAttributes(writer);
    writer.writeEndElement();
    return true;
}

void CSADeviceUniverse::getSettings(CSADeviceUniverseSettings &settings) const
{
    settings.type = m_type;
    settings.output = m_output;
    settings.index = m_index;
    settings.target = m_target;
    settings.address = m_address;
}

void CSADeviceUniverse::applySettings(const CSADeviceUniverseSettings &settings)
{
    // The owner is not part of the settings and stays as it is.
    m_type = settings.type;
    m_output = settings.output;
    m_index = settings.index;
    m_target = settings.target;
    m_address = settings.address;
}
