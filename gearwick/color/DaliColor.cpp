/*
 * Holds what all colour kinds share: type registration, guarded copying, comparison, and the
 * stored render colour and text. Copying and comparing first match class and mode here, then hand
 * over to the virtual copyValues() and isEqual() of the concrete kind. The protected setters only
 * store; announcing colorChanged() is left to the kinds.
 */
#include "DaliColor.h"

#include <QMetaType>

#include "ColorModesListModel.h"
#include "DaliColorCapabilities.h"
#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"

// Colours travel by pointer through bindings and queued calls: their pointer
// types are known by name from the start, with or without a QML engine.
static void daliColorRegisterMetaTypes()
{
    qRegisterMetaType<DaliColor *>();
    qRegisterMetaType<const DaliColor *>();
    qRegisterMetaType<DaliColorMask *>();
    qRegisterMetaType<DaliColorNoColor *>();
    qRegisterMetaType<DaliColorCct *>();
    qRegisterMetaType<DaliColorRgbwaf *>();
    qRegisterMetaType<DaliColorXy *>();
    qRegisterMetaType<DaliColorPrimaryN *>();
    qRegisterMetaType<ColorModesListModel *>();
    qRegisterMetaType<DaliColorCapabilities *>();
}
// Runs the registration while the library or program is being loaded, before main() when linked
// into the program.
Q_CONSTRUCTOR_FUNCTION(daliColorRegisterMetaTypes)

DaliColor::DaliColor(QObject *parent)
    : QObject(parent)
{
}

DaliColor::~DaliColor() = default;

// Kinds that can be shown on screen override this together with updateRender(), which does nothing
// here.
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
    // Comparing meta-objects demands the very same class, so a derived class does not pass for its
    // base.
    if (other->metaObject() != metaObject() || other->getColorMode() != getColorMode())
        return;
    copyValues(other);
}

bool DaliColor::operator==(const DaliColor &other) const
{
    if (&other == this)
        return true;
    // The order matters: isEqual() runs only after class and mode match, which lets kinds without
    // values simply answer true.
    return other.metaObject() == metaObject() && other.getColorMode() == getColorMode() && isEqual(&other);
}

// Emits nothing, so a caller can update render and text first and then signal once.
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
