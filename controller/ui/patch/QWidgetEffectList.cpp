/*
 * Passes true to the base list; the kind stays 0 until set.
 */
#include "QWidgetEffectList.h"

QWidgetEffectList::QWidgetEffectList(QWidget *parent)
    : QWidgetFoldableList(parent, true)
{
}
