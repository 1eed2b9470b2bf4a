#include "QKvlComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "QKvlStyle.h"

QKvlComboBox::QKvlComboBox(QWidget *parent)
    : QComboBox(parent)
{
    installEventFilter(this);
    view()->installEventFilter(this);
}

QKvlComboBox::~QKvlComboBox() = default;

bool QKvlComboBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (watched == this) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    }
    default:
        return false;
    }
}

void QKvlComboBox::showPopup()
{
    const int width = int(float(view()->sizeHintForColumn(0)) + QKvlStyle::scaledValue(25));
    view()->setMinimumWidth(width);
    QComboBox::showPopup();
}
