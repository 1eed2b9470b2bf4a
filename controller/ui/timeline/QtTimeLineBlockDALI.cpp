#include "QtTimeLineBlockDALI.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockDALI::QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockDALI::initAppearance();
}

int QtTimeLineBlockDALI::kind() const
{
    return 9;
}

bool QtTimeLineBlockDALI::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpResizeEnd && operation != OpResizeStart && operation != OpLoop && operation != OpFade;
}

void QtTimeLineBlockDALI::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}
