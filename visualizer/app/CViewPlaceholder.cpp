/*
 * Draws the view's name centred on a dark ground and lets the layout stretch the widget from a
 * small minimum size.
 */
#include "CViewPlaceholder.h"


#include <QPainter>

CViewPlaceholder::CViewPlaceholder(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setMinimumSize(64, 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CViewPlaceholder::paintEvent(QPaintEvent *)
{
    static const char *const names[] = {"3D view", "Top view", "Right view", "Front view"};
    QPainter painter(this);
    painter.fillRect(rect(), QColor(5, 4, 7));
    painter.setPen(QColor(80, 75, 99));
    // An index outside 0 to 3 takes the first name: 5 gives "3D view".
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromLatin1(names[m_index >= 0 && m_index < 4 ? m_index : 0])
                         + QStringLiteral("\n(no renderer in this build)"));
}
