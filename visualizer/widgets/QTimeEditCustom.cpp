/*
 * Edits a time as seconds and hundredths, each stepped by its own arrow pair, with the members as
 * the value and the text drawn from them. An arrow's valueChanged calls the matching setter, which
 * writes the value back to the arrows; that ends there because setting an unchanged value emits
 * nothing. setTime loads both parts at once.
 */
#include "QTimeEditCustom.h"

#include "QSpinBoxTime.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

QTimeEditCustom::QTimeEditCustom(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_text = new QLineEdit(this);
    m_text->setReadOnly(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_secondsArrows = new QSpinBoxTime(this);
    m_secondsArrows->setSingleStep(1);
    m_secondsArrows->setRange(0, std::numeric_limits<int>::max());
    m_hundredthsArrows = new QSpinBoxTime(this);
    m_hundredthsArrows->setSingleStep(4);
    // The ends are not times but signals: stepping down from 0 gives -4, a borrow, and stepping up
    // from 96 gives 100, a carry.
    m_hundredthsArrows->setRange(-4, 100);
    row->addWidget(m_text);
    row->addWidget(m_secondsArrows);
    row->addWidget(m_hundredthsArrows);
    connect(m_secondsArrows, QOverload<int>::of(&QSpinBox::valueChanged), this, &QTimeEditCustom::setSeconds);
    connect(m_hundredthsArrows, QOverload<int>::of(&QSpinBox::valueChanged), this, &QTimeEditCustom::setMSeconds);
    // The arrows already stand at 0 and emit nothing, so these calls are needed to fill the text
    // and disable stepping down.
    setSeconds(0);
    setMSeconds(0);
}

void QTimeEditCustom::showText()
{
    // Two digits are a minimum: 125 seconds show as "125s00".
    m_text->setText(tr("%1s%2").arg(m_seconds, 2, 10, QLatin1Char('0')).arg(m_hundredths, 2, 10, QLatin1Char('0')));
}

void QTimeEditCustom::setSeconds(int value)
{
    m_seconds = value;
    m_secondsArrows->setStepDownEnabled(value != 0);
    m_secondsArrows->setValue(value);
    showText();
}

void QTimeEditCustom::setMSeconds(int value)
{
    if (value <= -4) {
        if (m_seconds > 0) {
            // Both calls come back through the setters, which update the members: 02s00 stepped
            // down becomes 01s96.
            m_secondsArrows->setValue(m_seconds - 1);
            m_hundredthsArrows->setValue(96);
        } else {
            m_hundredths = 0;
            // Nothing is left to borrow, so the arrows return to 0 without calling this method
            // again.
            const QSignalBlocker quiet(m_hundredthsArrows);
            m_hundredthsArrows->setValue(0);
            m_hundredthsArrows->setStepDownEnabled(false);
        }
    } else if (value >= 100) {
        m_secondsArrows->setValue(m_seconds + 1);
        m_hundredthsArrows->setValue(0);
    } else {
        m_hundredths = value;
        m_hundredthsArrows->setValue(value);
        m_hundredthsArrows->setStepDownEnabled(m_seconds != 0 || m_hundredths != 0);
    }
    showText();
}

void QTimeEditCustom::setFocus()
{
    m_hundredthsArrows->setFocus();
}

void QTimeEditCustom::setTime(int milliseconds)
{
    const int ms = qMax(0, milliseconds);
    // Below a hundredth is cut off: 1965 gives 1 s and 96, and time() then returns 1960. The value
    // is at most 99, so no carry can occur.
    setMSeconds((ms % 1000) / 10);
    m_seconds = ms / 1000;
    m_secondsArrows->setStepDownEnabled(m_seconds != 0);
    {
        const QSignalBlocker quiet(m_secondsArrows);
        m_secondsArrows->setValue(m_seconds);
    }
    // Decided again because setMSeconds judged it by the old seconds: going from 0 to 2000 ms
    // would leave stepping down disabled.
    m_hundredthsArrows->setStepDownEnabled(m_seconds != 0 || m_hundredths != 0);
    showText();
}
