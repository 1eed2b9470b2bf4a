#pragma once

#include <QPoint>
#include <QSize>

// A 2D mapping item of the plan: the rectangle whose covered beams a mapping
// effect drives. Here only its outline fields.
class CMappingItem
{
public:
    CMappingItem();
    virtual ~CMappingItem();

    QPoint position;
    QSize size;
    float angle;
};
