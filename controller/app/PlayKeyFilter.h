#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The window's play key (Space) plays only where the focused control does
// not take the key itself: a text or time field always keeps it (it types,
// or ignores it); a button, a palette tile or a list box keeps it when the
// keyboard brought the focus there (Tab, Backtab, a shortcut), so that it
// presses what the user moved to, while a control the mouse just clicked
// leaves Space to the play key. A button that does not react to Space (an
// icon switch) never keeps it. Installed on the application, it accepts the
// key's shortcut-override request for the controls that keep it.
class PlayKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit PlayKeyFilter(QObject *parent = nullptr);
    ~PlayKeyFilter() override;

    // Whether the focused widget keeps the Space key, given whether the
    // keyboard moved the focus to it.
    static bool takesSpace(const QWidget *widget, bool keyboardFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget the keyboard last moved the focus to, while it keeps it.
    QPointer<QWidget> m_keyboardFocus;
};
