#pragma once

#include "IEffectPath.h"

#include <QObject>

class CEffectPosition;

// Shows a position effect's steps and figure in the kit's point editor.
// Made a child of the editor, so that it lives exactly as long.
class QEffectPathAdapter : public QObject, public IEffectPath
{
public:
    QEffectPathAdapter(CEffectPosition *effect, QObject *parent);
    ~QEffectPathAdapter() override;

    int stepCount() const override;
    QPointF positionAtStep(int step) const override;
    QPainterPath stepPath(int width, int height) const override;

private:
    CEffectPosition *m_effect;
};
