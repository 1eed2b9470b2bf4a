#include "CTLScenario.h"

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

CTLScenario::~CTLScenario() = default;
