#pragma once

#include "QWidgetFoldableListItem.h"

// A fixture-type tile: a button that asks for fixtures of its type.
class QWidgetFixtureType : public QWidgetFoldableListItem
{
public:
    explicit QWidgetFixtureType(QWidget *parent = nullptr);

    void setItem(const QPixmap &pixmap, const QString &name, int typeId, bool scale);
    int typeId() const { return m_typeId; }

private:
    int m_typeId = -1;
};
