#pragma once

#include "QWidgetFoldableList.h"

// A foldable list of fixture-type tiles of one protocol (0 DMX, 1 DALI,
// 2 LED pixel, 3 relay), which titles it.
class QWidgetFixtureTypeList : public QWidgetFoldableList
{
public:
    QWidgetFixtureTypeList(QWidget *parent, int protocol);
};
