/*
 * Gives access to one QEffectParameter through a uniform set of getters and setters, forwarding
 * each call to it. No value is kept here, so a getter reads the parameter's present state, and the
 * notify flag is handed on unchanged except by setDirectionValue(). Which calls make sense depends
 * on type(), which also decides what minimum() and maximum() mean.
 */
#include "QEffectParameterAdapter.h"

#include "QEffectParameter.h"

// The parameter must not be null and must stay alive while the adapter is in use, since the
// methods use it without a check.
QEffectParameterAdapter::QEffectParameterAdapter(QEffectParameter *parameter, QObject *parent)
    : QObject(parent), m_parameter(parameter)
{
}

QEffectParameterAdapter::~QEffectParameterAdapter() = default;

int QEffectParameterAdapter::type() const
{
    return m_parameter->type();
}

QString QEffectParameterAdapter::name() const
{
    return m_parameter->name();
}

int QEffectParameterAdapter::intValue() const
{
    return m_parameter->intValue();
}

float QEffectParameterAdapter::floatValue() const
{
    return m_parameter->floatValue();
}

bool QEffectParameterAdapter::boolValue() const
{
    return m_parameter->boolValue();
}

QString QEffectParameterAdapter::stringValue() const
{
    return m_parameter->stringValue();
}

QString QEffectParameterAdapter::fontFamily() const
{
    return m_parameter->fontValue();
}

QList<QKvlColor> QEffectParameterAdapter::colorsValue() const
{
    return m_parameter->colorsValue();
}

QList<QPointF> QEffectParameterAdapter::pointsValue() const
{
    return m_parameter->pointsValue();
}

// For colours and points this is the smallest number of entries, not a value; all other types get
// the integer minimum.
int QEffectParameterAdapter::minimum() const
{
    switch (m_parameter->type()) {
    case QEffectParameter::TypeColors:
        return m_parameter->colorMinCount();
    case QEffectParameter::TypePoints:
        return m_parameter->pointMinCount();
    default:
        return m_parameter->intMinimum();
    }
}

// Its cases must match those of minimum(), or the two ends of a range would describe different
// things.
int QEffectParameterAdapter::maximum() const
{
    switch (m_parameter->type()) {
    case QEffectParameter::TypeColors:
        return m_parameter->colorMaxCount();
    case QEffectParameter::TypePoints:
        return m_parameter->pointMaxCount();
    default:
        return m_parameter->intMaximum();
    }
}

QStringList QEffectParameterAdapter::choiceTexts() const
{
    return m_parameter->textOptions();
}

QList<QPixmap> QEffectParameterAdapter::choicePictures() const
{
    return m_parameter->pictureOptions();
}

int QEffectParameterAdapter::choiceIndex() const
{
    return m_parameter->index();
}

int QEffectParameterAdapter::directionValue() const
{
    return m_parameter->direction();
}

QString QEffectParameterAdapter::mediaFilter() const
{
    return m_parameter->fileFilterText();
}

void QEffectParameterAdapter::setIntValue(int value, bool notify)
{
    m_parameter->setIntValue(value, notify);
}

void QEffectParameterAdapter::setFloatValue(float value, bool notify)
{
    m_parameter->setFloatValue(value, notify);
}

// Takes an int, and anything but 0 counts as true: 2 and -1 both switch the parameter on.
void QEffectParameterAdapter::setBoolValue(int value, bool notify)
{
    m_parameter->setBoolValue(value != 0, notify);
}

void QEffectParameterAdapter::setStringValue(const QString &text, bool notify)
{
    m_parameter->setStringValue(text, notify);
}

void QEffectParameterAdapter::setFontValue(const QString &family, bool notify)
{
    m_parameter->setFontValue(family, notify);
}

void QEffectParameterAdapter::setColorsValue(const QList<QKvlColor> &colors, bool notify)
{
    m_parameter->setColorsValue(colors, notify);
}

void QEffectParameterAdapter::setPointsValue(const QList<QPointF> &points, bool notify)
{
    m_parameter->setPointsValue(points, notify);
}

// Changes the number of points by resampling the present ones to n, whereas setPointsValue()
// replaces them with a given list.
void QEffectParameterAdapter::setPointCount(int n, bool notify)
{
    m_parameter->resamplePoints(n, notify);
}

void QEffectParameterAdapter::setChoiceIndex(int index, bool notify)
{
    m_parameter->setIndex(index, notify);
}

// Passing false for notify does not silence this setter, so a caller that must not trigger the
// effect cannot rely on it.
void QEffectParameterAdapter::setDirectionValue(int id, bool notify)
{
    // The parameter always tells its effect of a new direction.
    Q_UNUSED(notify)
    m_parameter->setDirection(id);
}
