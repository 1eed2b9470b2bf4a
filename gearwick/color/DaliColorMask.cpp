/*
 * Implements the mask colour, a kind without values: its text is fixed and copying has nothing to
 * do.
 */
#include "DaliColorMask.h"

DaliColorMask::DaliColorMask(QObject *parent)
    : DaliColor(parent)
{
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorMask::getColorMode() const
{
    return CM_MASK;
}

void DaliColorMask::updateTextualValue()
{
    setTextualValue(QStringLiteral("MASK"));
}

// The base operator has already matched class and mode.
bool DaliColorMask::isEqual(const DaliColor *other) const
{
    Q_UNUSED(other)
    return true;
}

DaliColorMask *DaliColorMask::clone() const
{
    return new DaliColorMask();
}

void DaliColorMask::copyValues(const DaliColor *other)
{
    Q_UNUSED(other)
}
