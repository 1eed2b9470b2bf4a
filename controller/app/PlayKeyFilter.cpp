#include "PlayKeyFilter.h"

#include "QImageButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

PlayKeyFilter::PlayKeyFilter(QObject *parent)
    : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

PlayKeyFilter::~PlayKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PlayKeyFilter::takesSpace(const QWidget *widget, bool keyboardFocus)
{
    if (!widget || !widget->isEnabled())
        return false;
    // Text and time fields, whatever brought the focus.
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return true;
    if (!keyboardFocus)
        return false;
    if (auto *image = qobject_cast<const QImageButton *>(widget))
        return image->isPressedByKeys();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget);
}

bool PlayKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            m_keyboardFocus = widget;
        else if (widget != m_keyboardFocus
                 || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason))
            // A window or a menu that gives the focus back keeps how it came.
            m_keyboardFocus = nullptr;
        break;
    }
    case QEvent::MouseButtonPress:
        // A click on the focused control: the mouse has it now.
        if (m_keyboardFocus && watched == m_keyboardFocus.data())
            m_keyboardFocus = nullptr;
        break;
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget == QApplication::focusWidget() && takesSpace(widget, widget == m_keyboardFocus))
            // The key goes to the control instead of the play key.
            event->accept();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
