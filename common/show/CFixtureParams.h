#pragma once

#include <QPoint>
#include <QString>

// The editable settings of a patched fixture as one value: the properties
// panel, the fixture list and the parameter undo command read a record,
// change fields and apply it (CFixture::getParams / CFixture::setParams).
class CFixtureParams
{
public:
    QString name;
    bool invertPan = false;
    bool invertTilt = false;
    bool swapPanTilt = false;
    QPoint position;
    bool listChecked = false;
    quint32 size = 30;
    quint32 shape = 1;
    float angle = 0.0f;

    bool operator==(const CFixtureParams &o) const
    {
        return name == o.name && invertPan == o.invertPan && invertTilt == o.invertTilt
               && swapPanTilt == o.swapPanTilt && position == o.position && listChecked == o.listChecked
               && size == o.size && shape == o.shape && angle == o.angle;
    }
    bool operator!=(const CFixtureParams &o) const { return !(*this == o); }
};
