#include "CTLScenario.h"

#include "CBlockRackWithSteps.h"
#include "CSceneArchiSteps.h"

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
    updateKeyTimes();
    computeEndTime();
}

CTLScenario::~CTLScenario() = default;
