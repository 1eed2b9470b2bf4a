#include "QTouchStyle.h"

#include <QWidget>

QTouchStyle *QTouchStyle::s_instance = nullptr;

QTouchStyle::QTouchStyle()
{
    s_instance = this;
}

QTouchStyle::~QTouchStyle()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QFont QTouchStyle::font(const QWidget *control) const
{
    return control ? control->font() : QFont();
}

QColor QTouchStyle::color(int) const
{
    return QColor();
}

QTouchStyle *QTouchStyle::instance()
{
    if (!s_instance)
        new QTouchStyle; // registers itself; lives for the process
    return s_instance;
}
