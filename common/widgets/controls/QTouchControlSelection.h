#pragma once

#include <QList>

class QObject;

// Plain base of the widgets that share the touch designer's control
// selection: one list of the selected controls.
class QTouchControlSelection
{
public:
    QList<QObject *> &touchSelection() { return m_touchSelection; }
    const QList<QObject *> &touchSelection() const { return m_touchSelection; }

private:
    QList<QObject *> m_touchSelection;
};
