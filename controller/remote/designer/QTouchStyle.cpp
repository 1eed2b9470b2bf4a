/*
 * Keeps the style in use in one static pointer: each construction takes it over, destruction
 * clears it only while it still points at that object, and instance() makes a plain style when it
 * is null.
 */
#include "QTouchStyle.h"

#include <QWidget>

QTouchStyle *QTouchStyle::s_instance = nullptr;

static void loadTouchDesignerIcons()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    Q_INIT_RESOURCE(touchdesigner);
}

QTouchStyle::QTouchStyle()
{
    loadTouchDesignerIcons();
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
