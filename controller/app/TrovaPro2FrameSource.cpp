#include "TrovaPro2FrameSource.h"

#include "CTrovaPro2Project.h"

#include <atomic>

namespace {
std::atomic<TrovaPro2FrameSource::DaliActionReader> g_trovaFrameDaliReader{nullptr};
} // namespace

TrovaPro2FrameSource::TrovaPro2FrameSource(CTrovaPro2Project *p)
    : ShowFrameSource(p, p ? p->ledPixelBusCount() : 0), project(p)
{
}

QVector<HardwareDaliAction> TrovaPro2FrameSource::daliActions() const
{
    QVector<HardwareDaliAction> actions;
    const DaliActionReader reader = g_trovaFrameDaliReader.load();
    if (!project || !reader)
        return actions;
    for (const CBlockRack *content : project->getDaliBlocks()) {
        HardwareDaliAction action;
        if (content && reader(content, action))
            actions.append(action);
    }
    return actions;
}

void TrovaPro2FrameSource::setDaliActionReader(DaliActionReader reader)
{
    g_trovaFrameDaliReader.store(reader);
}

TrovaPro2FrameSource::DaliActionReader TrovaPro2FrameSource::daliActionReader()
{
    return g_trovaFrameDaliReader.load();
}
