#include "CBlockRackWithRelay.h"

#include "CBlockRackRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CBlockRackWithRelay::CBlockRackWithRelay(CTimeLineBlockArchi *block)
    : CBlockRack(block)
{
}

CBlockRackWithRelay::CBlockRackWithRelay(const CBlockRackWithRelay &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
{
}

CBlockRackWithRelay::~CBlockRackWithRelay() = default;

bool CBlockRackWithRelay::loadContent(QXmlStreamReader &reader)
{
    bool result = true;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLBEAMS"))
            result = loadBeams(reader) && result;
        else
            reader.skipCurrentElement();
    }
    return result;
}

bool CBlockRackWithRelay::saveContent(QXmlStreamWriter &writer)
{
    return saveBeams(writer);
}

void CBlockRackWithRelay::registerRackKind()
{
    CBlockRackRegistry::registerKind(
        8, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithRelay(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithRelay(static_cast<const CBlockRackWithRelay &>(source), block);
        });
}
