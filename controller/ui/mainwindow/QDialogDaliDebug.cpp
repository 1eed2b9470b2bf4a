/*
 * Shows a log by polling: a timer requests repaints, and paintEvent() copies the lines, fits the
 * scroll bar to their number and draws those in view. The copied lines, text rectangle and offset
 * stay as members, so shownLines() and lineRect() describe the last paint. The recursive mutex
 * guards that state.
 */
#include "QDialogDaliDebug.h"

#include "QtKvlGearwick.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QSignalBlocker>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

QDialogDaliDebug::QDialogDaliDebug(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("DaliDebugDialog"));
    setWindowTitle(QCoreApplication::translate("QDialogDaliDebug", "DALI debug"));
    setStyleSheet(QStringLiteral("QDialog{ background:white;}"));
    setMinimumSize(300, 200);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(LineHeight);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this]() { update(); });
    show();
    m_timer.start(RepaintMs, Qt::CoarseTimer, this);
}

QDialogDaliDebug::~QDialogDaliDebug() = default;

QStringList QDialogDaliDebug::shownLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

QRect QDialogDaliDebug::lineRect(int i) const
{
    QMutexLocker lock(&m_mutex);
    // Same formula as the band in paintEvent(); the two must change together.
    return QRect(m_textRect.left(), Margin + i * LineHeight - m_offset, m_textRect.width(), LineHeight);
}

int QDialogDaliDebug::fullHeight()
{
    return 2 * Margin + QtKvlGearwick::MaxLogLines * LineHeight;
}

int QDialogDaliDebug::contentHeight(int lines) const
{
    return 2 * Margin + lines * LineHeight;
}

void QDialogDaliDebug::fitScrollBar(int lines)
{
    const int hidden = qMax(0, contentHeight(lines) - height());
    // Read before the range changes, or a grown log would look scrolled up. In a 200 pixel window
    // 30 lines hide 420 pixels; a 31st makes it 440, and a view at 420 moves to 440 while one at
    // 100 stays. The initial range of 0 to 0 counts as the end.
    const bool atEnd = m_scroll->value() >= m_scroll->maximum();
    // This runs inside paintEvent(); without the blocker a changed value would request another
    // repaint through valueChanged.
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setRange(0, hidden);
    m_scroll->setPageStep(qMax(LineHeight, height()));
    if (atEnd)
        m_scroll->setValue(hidden);
    m_scroll->setVisible(hidden > 0);
}

void QDialogDaliDebug::timerEvent(QTimerEvent *event)
{
    // Timers other than the repaint timer belong to the base class.
    if (event->timerId() == m_timer.timerId()) {
        update();
        return;
    }
    QDialog::timerEvent(event);
}

void QDialogDaliDebug::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int width = m_scroll->sizeHint().width();
    // Only the geometry is set here; the range follows in the repaint requested below.
    m_scroll->setGeometry(this->width() - width, 0, width, height());
    update();
}

void QDialogDaliDebug::wheelEvent(QWheelEvent *event)
{
    if (m_scroll->isVisible())
        QCoreApplication::sendEvent(m_scroll, event);
    else
        QDialog::wheelEvent(event);
}

void QDialogDaliDebug::mousePressEvent(QMouseEvent *event)
{
    {
        QMutexLocker lock(&m_mutex);
        for (int &counter : m_counters)
            counter = 0;
        for (QList<double> &curve : m_curves)
            curve.clear();
    }
    QDialog::mousePressEvent(event);
}

void QDialogDaliDebug::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QMutexLocker lock(&m_mutex);
    QPainter painter(this);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_textRect = rect().adjusted(Margin, 0, Margin, 0);
    const QtKvlGearwick *gearwick = daliCommandManager();
    m_shown = gearwick ? gearwick->logLines() : QStringList();
    // Must come before the offset is read, since it may move the scroll bar to the new end.
    fitScrollBar(m_shown.size());
    m_offset = m_scroll->value();
    for (int i = 0; i < m_shown.size(); ++i) {
        const QRect band(m_textRect.left(), Margin + i * LineHeight - m_offset, m_textRect.width(), LineHeight);
        if (band.bottom() < 0)
            continue;
        if (band.top() > height())
            break;
        painter.drawText(band, m_shown.at(i), QTextOption());
    }
}
