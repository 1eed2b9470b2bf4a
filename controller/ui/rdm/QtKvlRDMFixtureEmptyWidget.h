#pragma once

#include "QWidgetFoldableListItem.h"

// The single tile of a universe on which no responder answered.
class QtKvlRDMFixtureEmptyWidget : public QWidgetFoldableListItem
{
public:
    explicit QtKvlRDMFixtureEmptyWidget(QWidget *parent = nullptr);
};
