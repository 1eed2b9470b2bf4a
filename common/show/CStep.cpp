#include "CStep.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CStep::CStep(void *owner)
    : owner(owner)
    , dmxFrames(0)
{
}

CStep::CStep(const CStep &other)
    : owner(other.owner)
    , datas(CDmxFixtureData::copyMap(other.datas))
    , dmxFrames(0)
{
}

CStep::~CStep()
{
    CDmxFixtureData::deleteMap(datas);
}

CFixtureDataMap &CStep::getFixtureDatas()
{
    modified = true;
    return datas;
}

bool CStep::read(QXmlStreamReader *reader)
{
    while (!reader->atEnd()) {
        const QXmlStreamReader::TokenType token = reader->readNext();
        if (token == QXmlStreamReader::Invalid || reader->hasError())
            break;
        if (token == QXmlStreamReader::EndElement && reader->name() == QLatin1String("STEP"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader->name() == QLatin1String("FIXTUREDATAS")) {
            modified = true;
            CDmxFixtureData::loadMap(datas, reader);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

bool CStep::write(QXmlStreamWriter *writer) const
{
    writer->writeStartElement(QStringLiteral("STEP"));
    CDmxFixtureData::saveMap(datas, writer);
    writer->writeEndElement();
    return true;
}
