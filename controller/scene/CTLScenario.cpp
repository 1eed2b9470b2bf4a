#include "CTLScenario.h"

#include "CBlockRackWithSteps.h"
#include "CSceneArchiSteps.h"
#include "CTimeLineArchi.h"

#include <QCoreApplication>

CTLScenario::CTLScenario(CShowArchi *project, CArea *area, bool addTimeLine)
    : CSceneArchi(project, area, 0, addTimeLine)
{
    setName(QCoreApplication::translate("CTLScenario", "New Scene"));
}

CTLScenario::CTLScenario(const CTLScenario &source)
    : CSceneArchi(source)
{
}

CTLScenario::CTLScenario(const CSceneArchiSteps &steps)
    : CSceneArchi(steps)
{
    m_kind = 0;
    auto *rack = dynamic_cast<CBlockRackWithSteps *>(recordedDmxRack());
    if (rack) {
        if (const CBlockRack *source = steps.recordedDmxRack())
            rack->setSelection(source->selection());
        rack->rebuildFixtureData();
    }
    // A timeline scene ends with an empty timeline, which a sequence whose
    // step editor never touched lacks: the made scene has it at once, as
    // the editor and a reopened file give it.
    if (timeLineCount() == 0 || timeLine(timeLineCount() - 1)->getNumberOfBlocks() > 0)
        insertTimeLine(new CTimeLineArchi(this, QStringLiteral("Timeline")), -1);
    updateKeyTimes();
    computeEndTime();
}

CTLScenario::~CTLScenario() = default;
