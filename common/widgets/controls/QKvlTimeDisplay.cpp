/*
 * Shows a time as a row of fixed-size labels that the constructor builds once. setTimeValue() goes
 * through setTime(), which decides whether the time is accepted, stores it in m_time and has
 * refresh() rewrite the four number labels; the unit labels keep their text. Hiding the hours also
 * narrows what setTime() accepts.
 */
#include "QKvlTimeDisplay.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

#include "QKvlStyle.h"

QKvlTimeDisplay::QKvlTimeDisplay(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QWidget { background-color: transparent; }"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QFontMetrics metrics(font());
    // Number labels are fixed at the width of "00", so a changing value does not shift the row.
    const int digitWidth = metrics.horizontalAdvance(QStringLiteral("00"));
    const int height = metrics.height();
    const int unitExtra = int(QKvlStyle::scaledValue(1, false));
    auto makeLabel = [&](const QString &unit) {
        auto *label = new QLabel(this);
        label->setContentsMargins(0, 0, 0, 0);
        label->setStyleSheet(QStringLiteral("QLabel { background-color: transparent; }"));
        if (unit.isEmpty()) {
            label->setFixedSize(digitWidth, height);
        } else {
            label->setText(unit);
            label->setFixedSize(unitExtra + metrics.horizontalAdvance(unit), height);
        }
        layout->addWidget(label);
        m_ordered << label;
        return label;
    };
    m_hours = makeLabel(QString());
    m_hoursUnit = makeLabel(QStringLiteral("h"));
    m_minutes = makeLabel(QString());
    makeLabel(QStringLiteral("m"));
    m_seconds = makeLabel(QString());
    makeLabel(QStringLiteral("s"));
    m_hundredths = makeLabel(QString());
    setHoursVisible(true);
    refresh();
}

QKvlTimeDisplay::~QKvlTimeDisplay() = default;

void QKvlTimeDisplay::setTimeValue(const KVLTime &value)
{
    // An hour of 24 or more makes an invalid QTime, which setTime() does not store, so the last
    // time stays shown.
    setTime(QTime(value.hour(), value.minute(), value.second(), value.msec()));
}

void QKvlTimeDisplay::setTime(const QTime &time)
{
    // Hidden hours keep the display below an hour; QTime cannot hold 24 h.
    if (!m_hoursShown && time.isValid() && time.hour() >= 1)
        return;
    if (time.isValid())
        m_time = time;
    refresh();
}

KVLTime QKvlTimeDisplay::timeValue() const
{
    // The hours go in as minutes: 2 h 5 min becomes 125.
    return KVLTime(m_time.hour() * 60 + m_time.minute(), m_time.second(), m_time.msec());
}

void QKvlTimeDisplay::setHoursVisible(bool visible)
{
    // m_time is left as it is; only later setTime() calls are held below an hour.
    m_hoursShown = visible;
    m_hours->setVisible(visible);
    m_hoursUnit->setVisible(visible);
}

QStringList QKvlTimeDisplay::shownTexts() const
{
    QStringList texts;
    for (QLabel *label : m_ordered)
        if (!label->isHidden())
            texts << label->text();
    return texts;
}

void QKvlTimeDisplay::refresh()
{
    auto two = [](int n) { return QStringLiteral("%0").arg(n, 2, 10, QLatin1Char('0')); };
    m_hours->setText(two(m_time.hour()));
    m_minutes->setText(two(m_time.minute()));
    m_seconds->setText(two(m_time.second()));
    // Hundredths are cut, not rounded: 129 ms shows 12.
    m_hundredths->setText(two(m_time.msec() / 10));
}

void QKvlTimeDisplay::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw PE_Widget itself for its style-sheet background to apply.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
