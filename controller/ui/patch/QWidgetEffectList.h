#pragma once

#include "QWidgetFoldableList.h"

// A foldable list of effect tiles; its kind (0 effects, 1 colour effects,
// 2 DALI actions) lets the window show the lists that suit the context.
class QWidgetEffectList : public QWidgetFoldableList
{
public:
    explicit QWidgetEffectList(QWidget *parent = nullptr);

    void addEffect(QWidgetFoldableListItem *tile) { addItem(tile); }
    void setKindColor() { m_kind = 1; }
    void setKindDali() { m_kind = 2; }
    int kind() const { return m_kind; }

private:
    int m_kind = 0;
};
