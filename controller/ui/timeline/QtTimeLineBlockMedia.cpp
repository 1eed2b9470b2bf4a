#include "QtTimeLineBlockMedia.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockMedia::QtTimeLineBlockMedia(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockMedia::initAppearance();
}

int QtTimeLineBlockMedia::kind() const
{
    return 6;
}

bool QtTimeLineBlockMedia::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpLoop;
}

void QtTimeLineBlockMedia::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}
