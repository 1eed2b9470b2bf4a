/*
 * Edits an IPv4 address in four line edits, one per octet, and moves the focus between them as the
 * user types. Key presses and focus losses of the fields pass through the event filter, which may
 * emit signalTextChanged; the slot connected to it moves on from a completed octet and then
 * reports validAddressChanged. The address is not stored: it is assembled from the field texts on
 * demand.
 */
#include "QtKvlIPControl.h"

#include "QKvlStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>

QtKvlIPControl::QtKvlIPControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Accepts 0 to 255, also with leading zeros such as "007".
    const QRegExp octet(QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)"), Qt::CaseSensitive, QRegExp::RegExp);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto *edit = new QLineEdit(this);
        edit->installEventFilter(this);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new QRegExpValidator(octet, edit));
        edit->setFixedWidth(int(QKvlStyle::scaledValue(35)));
        layout->addWidget(edit);
        m_fields[i] = edit;
    }
    layout->addStretch(0);
    connect(this, &QtKvlIPControl::signalTextChanged, this, &QtKvlIPControl::slotTextChanged);
}

QLineEdit *QtKvlIPControl::field(int index) const
{
    return index >= 0 && index < 4 ? m_fields[index] : nullptr;
}

QHostAddress QtKvlIPControl::address() const
{
    quint32 value = 0;
    for (QLineEdit *edit : m_fields) {
        bool ok = false;
        const uint octet = edit->text().toUInt(&ok, 10);
        value = (value << 8) | (ok && octet <= 255 ? octet : 0);
    }
    return QHostAddress(value);
}

void QtKvlIPControl::setAddress(const QHostAddress &address)
{
    if (address.isNull()) {
        for (QLineEdit *edit : m_fields)
            edit->clear();
        return;
    }
    bool ok = false;
    // An address with no IPv4 form leaves ok false and empties the fields. Otherwise field 0 takes
    // the top byte (shift 24) and field 3 the lowest (shift 0).
    const quint32 value = address.toIPv4Address(&ok);
    for (int k = 0; k < 4; ++k)
        m_fields[k]->setText(ok ? QString::number((value >> (8 * (3 - k))) & 0xff) : QString());
}

int QtKvlIPControl::indexOf(QObject *object) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_fields[i] == object)
            return i;
    }
    return -1;
}

void QtKvlIPControl::focusNext(int index)
{
    if (index >= 3)
        return;
    QLineEdit *next = m_fields[index + 1];
    next->setFocus();
    next->setCursorPosition(0);
    // With the old octet selected, the next digit replaces it.
    next->selectAll();
}

void QtKvlIPControl::focusPrevious(int index)
{
    if (index <= 0)
        return;
    QLineEdit *previous = m_fields[index - 1];
    previous->setFocus();
    previous->setCursorPosition(previous->text().size());
}

bool QtKvlIPControl::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = QWidget::eventFilter(watched, event);
    const int i = indexOf(watched);
    if (i < 0)
        return result;
    QLineEdit *edit = m_fields[i];
    if (event->type() == QEvent::FocusOut) {
        // Left before a key was typed there: the field is no longer the
        // one the typing moved to.
        if (i == m_advancedTo)
            m_advancedTo = -1;
        emit signalTextChanged(edit);
        return result;
    }
    if (event->type() != QEvent::KeyPress)
        return result;
    auto *key = static_cast<QKeyEvent *>(event);
    // Read before the reset, so the mark only affects the first key after an automatic move. The
    // filter runs ahead of the line edit, so text and cursor below are those from before this key.
    const bool advancedHere = m_advancedTo == i;
    m_advancedTo = -1;
    const QString text = edit->text();
    const bool atStart = edit->cursorPosition() == 0;
    const bool atEnd = edit->cursorPosition() == text.size();
    switch (key->key()) {
    case Qt::Key_Left:
        if (atStart)
            focusPrevious(i);
        break;
    case Qt::Key_Right:
        if (text.isEmpty() || atEnd)
            focusNext(i);
        break;
    case Qt::Key_Backspace:
        if (text.isEmpty() || atStart)
            focusPrevious(i);
        break;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // "127.0.0.1" typed in one go: each octet completed moved on
        // already, its separator does not skip a field.
        if (!advancedHere)
            focusNext(i);
        break;
    case Qt::Key_0: {
        // Typing 0 over a selected "10" gives "0" and moves on; with the cursor behind "1" the key
        // goes to the line edit and makes "10".
        const bool wholeSelected = text.isEmpty() || edit->selectedText() == text;
        if (text.isEmpty() || text == QLatin1String("0") || wholeSelected) {
            edit->setText(QStringLiteral("0"));
            if (wholeSelected)
                focusNext(i);
            emit signalTextChanged(edit);
            // A zero is a whole octet: the focus moved on by itself.
            m_advancedTo = i < 3 ? i + 1 : -1;
            // Consumed here, or the line edit would insert a second 0.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return result;
}

void QtKvlIPControl::slotTextChanged(QLineEdit *pEdit)
{
    const int i = indexOf(pEdit);
    if (i >= 0 && i < 3) {
        const QString text = pEdit->text();
        // An octet is complete with three digits and the cursor behind them, or as a lone "0";
        // "25" stays, since a digit may follow.
        if ((text.size() == 3 && pEdit->cursorPosition() == text.size()) || text == QLatin1String("0")) {
            QLineEdit *next = m_fields[i + 1];
            next->setFocus();
            next->selectAll();
        }
    }
    emit validAddressChanged();
}
