#include "CArea.h"

CArea::CArea(CShowArchi *owner, const QString &areaName, const QColor &areaColor)
    : show(owner)
    , name(areaName)
    , color(areaColor)
{
}

CArea::~CArea() = default;
