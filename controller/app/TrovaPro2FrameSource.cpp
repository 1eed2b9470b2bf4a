/*
 * Hands over the project's DALI blocks as racks, listed anew on each call; a null project gives no
 * racks and no LED-pixel buses.
 */
#include "TrovaPro2FrameSource.h"

#include "CBlockRackWithDALI.h"
#include "CTrovaPro2Project.h"

TrovaPro2FrameSource::TrovaPro2FrameSource(CTrovaPro2Project *p)
    : ShowFrameSource(p, p ? p->ledPixelBusCount() : 0), project(p)
{
}

QVector<const IDaliRack *> TrovaPro2FrameSource::daliRacks() const
{
    QVector<const IDaliRack *> racks;
    if (!project)
        return racks;
    for (const CBlockRack *content : project->getDaliBlocks()) {
        // Blocks of another rack type are passed over.
        if (const auto *rack = dynamic_cast<const CBlockRackWithDALI *>(content))
            racks.append(rack);
    }
    return racks;
}
