/*
 * Fixes the rule's width and lets the style sheet paint it.
 */
#include "CVerticalSeparator.h"

CVerticalSeparator::CVerticalSeparator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vertSep"));
    setFixedWidth(2);
    setAttribute(Qt::WA_StyledBackground, true);
}
