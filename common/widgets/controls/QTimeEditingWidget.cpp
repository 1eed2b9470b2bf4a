#include "QTimeEditingWidget.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>

QTimeEditingWidget::QTimeEditingWidget(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("QTimeEditingWidget"));
    applyFormat();
    connect(this, &QLineEdit::editingFinished, this, &QTimeEditingWidget::onTimeEdited);
    connect(this, &QLineEdit::textEdited, this, &QTimeEditingWidget::onTimeChanged);
    connect(&m_commitTimer, &QTimer::timeout, this, &QTimeEditingWidget::onTimerTimeOut);
    rebuildText();
}

void QTimeEditingWidget::setLongFormat(bool longFormat)
{
    m_longFormat = longFormat;
    applyFormat();
}

void QTimeEditingWidget::applyFormat()
{
    // Separators drawn in black whatever the text colour.
    QTextCharFormat black;
    black.setForeground(QBrush(Qt::black, Qt::SolidPattern));
    QList<QInputMethodEvent::Attribute> attributes;
    QList<int> positions{2};
    if (m_longFormat)
        positions << 5 << 8;
    for (int position : positions)
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, position - cursorPosition(), 1,
                                                   black);
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(this, &event);
    setInputMask(m_longFormat ? QStringLiteral("99:99:99.99") : QStringLiteral("99:99"));
}

void QTimeEditingWidget::rebuildText()
{
    const bool wasBlocked = blockSignals(true);
    const QString hh = QString::number(m_time.hour()).rightJustified(2, QLatin1Char('0'));
    const QString mm = QString::number(m_time.minute()).rightJustified(2, QLatin1Char('0'));
    if (m_longFormat) {
        const QString ss = QString::number(m_time.second()).rightJustified(2, QLatin1Char('0'));
        const QString ms = QString::number(m_time.msec()).rightJustified(3, QLatin1Char('0'));
        setText(QStringLiteral("%1:%2:%3.%4").arg(hh, mm, ss, ms));
    } else {
        setText(QStringLiteral("%1:%2").arg(hh, mm));
    }
    blockSignals(wasBlocked);
    update();
}

void QTimeEditingWidget::setTime(const KVLTime &t)
{
    m_time = t;
    rebuildText();
    if (!signalsBlocked())
        emit timeChanged(m_time);
}

void QTimeEditingWidget::onTimeChanged(const QString &)
{
    m_commitTimer.start(2000);
}

void QTimeEditingWidget::onTimeEdited()
{
    // Every commit ends the pending one, so one change gives one timeChanged
    // (and one undo step in the owner).
    m_commitTimer.stop();
    const QStringList parts = text().split(QLatin1Char(':'), Qt::KeepEmptyParts);
    const int hours = parts.value(0).trimmed().toInt();
    const int minutes = parts.value(1).trimmed().toInt();
    int seconds = 0;
    int hundredths = 0;
    if (m_longFormat) {
        const QStringList secondParts = parts.value(2).split(QLatin1Char('.'), Qt::KeepEmptyParts);
        seconds = secondParts.value(0).trimmed().toInt();
        hundredths = secondParts.value(1).trimmed().toInt();
    }
    KVLTime typed(hours * 60 + minutes, seconds, hundredths * 10);
    // Minutes and seconds of 60 or more carry into the hours; past 99 hours
    // the mask could not show the value, so the field stops at the most it
    // shows rather than show a time other than the one it holds.
    const KVLTime most = m_longFormat ? KVLTime(99 * 60 + 59, 59, 990) : KVLTime(99 * 60 + 59, 0, 0);
    if (typed.totalMsecs() > most.totalMsecs())
        typed = most;
    setTime(typed);
}

void QTimeEditingWidget::onTimerTimeOut()
{
    onTimeEdited();
    m_commitTimer.stop();
}
