#include "DaliColor.h"

DaliColor::DaliColor(QObject *parent)
    : QObject(parent)
{
}

DaliColor::~DaliColor() = default;

bool DaliColor::isRenderAvailable() const
{
    return false;
}

void DaliColor::updateRender()
{
}

void DaliColor::copyFrom(const DaliColor *other)
{
    if (!other || other == this)
        return;
    if (other->metaObject() != metaObject() || other->getColorMode() != getColorMode())
        return;
    copyValues(other);
}

bool DaliColor::operator==(const DaliColor &other) const
{
    if (&other == this)
        return true;
    return other.metaObject() == metaObject() && other.getColorMode() == getColorMode() && isEqual(&other);
}

void DaliColor::setRender(const QColor &render)
{
    if (render != m_render)
        m_render = render;
}

void DaliColor::setTextualValue(const QString &textualValue)
{
    if (textualValue != m_textualValue)
        m_textualValue = textualValue;
}
