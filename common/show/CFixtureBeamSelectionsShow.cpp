/*
 * Adds a UUID and a name to a beam selection and stores both as attributes of the element that
 * holds the entries. The entries themselves are read and written by the base class.
 */
#include "CFixtureBeamSelectionsShow.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CFixtureBeamSelectionsShow::CFixtureBeamSelectionsShow() = default;

CFixtureBeamSelectionsShow::CFixtureBeamSelectionsShow(const QString &selectionName)
    : name(selectionName)
{
}

CFixtureBeamSelectionsShow::CFixtureBeamSelectionsShow(const CFixtureBeamSelectionsShow &other)
    : CFixtureBeamSelections(other)
    , QKvlUuidManager()
    , name(other.name)
{
}

CFixtureBeamSelectionsShow::~CFixtureBeamSelectionsShow()
{
    qDebug() << "CFixtureBeamSelectionsShow";
}

bool CFixtureBeamSelectionsShow::read(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    // Taken before readBeamEntries moves the reader off the start tag that carries them.
    const QXmlStreamAttributes a = reader->attributes();
    setUuid(a.value(QLatin1String("KVLUID")).toString());
    name = a.value(QLatin1String("NAME")).toString();
    readBeamEntries(reader);
    return true;
}

bool CFixtureBeamSelectionsShow::write(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartElement(QStringLiteral("BEAMS"));
    // Both attributes must precede writeEntries, whose first child element closes the start tag.
    writer->writeAttribute(QStringLiteral("KVLUID"), uuid);
    writer->writeAttribute(QStringLiteral("NAME"), name);
    writeEntries(writer);
    writer->writeEndElement();
    return true;
}
