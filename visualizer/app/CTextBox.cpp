/*
 * Lets the line edit paint itself first and then draws the mark over it, in the style's colour or
 * else the palette's text colour.
 */
#include "CTextBox.h"

#include "QKvlStyle.h"

#include <QPainter>

CTextBox::CTextBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void CTextBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!mixed)
        return;
    QPainter painter(this);
    painter.setPen(QKvlStyle::instance() ? QKvlStyle::instance()->color(4) : palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("*"));
}
