#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The drawing style of the touch designer: colour roles and fonts of the
// control widgets and the page canvas. One process-wide instance: the most
// recently constructed style is the one in use (destroying it does not
// unregister it, so the program keeps its style for the process's life).
class QTouchStyle
{
public:
    QTouchStyle();
    virtual ~QTouchStyle();
    QTouchStyle(const QTouchStyle &) = delete;
    QTouchStyle &operator=(const QTouchStyle &) = delete;

    // A copy of the widget's own font.
    virtual QFont font(const QWidget *control) const;
    // An invalid colour: the base style gives no role.
    virtual QColor color(int role) const;

    // The style in use; a plain QTouchStyle is made on first call when none
    // was constructed.
    static QTouchStyle *instance();

private:
    static QTouchStyle *s_instance;
};
