/*
 * Gives the parameter rows their shared start: a default object name, deletion on close, the
 * stored parameter pointer and a background painted by the kit's helper.
 */
#include "QControlParameter.h"

#include "IEffectParameter.h"
#include "WidgetKit.h"

int QControlParameter::labelWidth = 90;

QControlParameter::QControlParameter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandardListItem_Big"));
    setAttribute(Qt::WA_DeleteOnClose);
}

QControlParameter::~QControlParameter() = default;

void QControlParameter::setParameter(IEffectParameter *parameter)
{
    m_parameter = parameter;
}

void QControlParameter::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
