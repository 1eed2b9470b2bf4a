/*
 * Implements the kind that sets no colour: it has no values, and its text is always "Ignored".
 */
#include "DaliColorNoColor.h"

DaliColorNoColor::DaliColorNoColor(QObject *parent)
    : DaliColor(parent)
{
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorNoColor::getColorMode() const
{
    return CM_NO_COLOR;
}

void DaliColorNoColor::updateTextualValue()
{
    setTextualValue(QStringLiteral("Ignored"));
}

// Class and mode were already compared by the base operator.
bool DaliColorNoColor::isEqual(const DaliColor *other) const
{
    Q_UNUSED(other)
    return true;
}

DaliColorNoColor *DaliColorNoColor::clone() const
{
    return new DaliColorNoColor();
}

void DaliColorNoColor::copyValues(const DaliColor *other)
{
    Q_UNUSED(other)
}
