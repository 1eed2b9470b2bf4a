/*
 * Collects durations per slot and paints them as rows of text. Measuring code finds the window
 * through current() and calls addTiming(), which updates the slot's history, maximum and finished
 * line under one lock. A timer repaints independently of the reports, and painting works on a copy
 * of the lines.
 */
#include "QDialogDebugInfo.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTimerEvent>

#include <mutex>

namespace {
// Atomic because reporting threads read it while another thread may set it; it does not own the
// window.
std::atomic<QDialogDebugInfo *> g_current{nullptr};
}

QDialogDebugInfo::QDialogDebugInfo(QWidget *parent)
    : QDialog(parent)
{
    setStyleSheet(QStringLiteral("QDialog{ background:white;}"));
    setMinimumSize(300, 200);
    setWindowFlags(Qt::Tool);
    show();
    m_repaintTimer = startTimer(33, Qt::CoarseTimer);
}

QDialogDebugInfo::~QDialogDebugInfo()
{
    // Clears the pointer only if it still names this window, so a newer overlay stays registered.
    // The local copy is needed because a failed exchange overwrites it.
    QDialogDebugInfo *self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

QDialogDebugInfo *QDialogDebugInfo::current()
{
    return g_current.load();
}

void QDialogDebugInfo::setCurrent(QDialogDebugInfo *overlay)
{
    g_current.store(overlay);
}

void QDialogDebugInfo::addTiming(int slot, const QString &text, double milliseconds)
{
    if (slot < 0)
        return;
    // The engine tick reports here: it never waits for the GUI thread, which
    // holds the lock while it copies the lines. A report that finds the lock
    // held is left out of the statistics.
    std::unique_lock<QRecursiveMutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    // The three lists grow together and keep equal lengths: a first report for slot 3 creates four
    // entries, the unused ones with empty text.
    while (m_lines.size() <= slot) {
        m_lines.append(QString());
        m_maxima.append(0.0);
        m_histories.append(QList<double>());
    }
    QList<double> &history = m_histories[slot];
    history.append(milliseconds);
    while (history.size() > kHistorySize)
        history.removeFirst();
    double sum = 0.0;
    for (double v : history)
        sum += v;
    const double average = sum / history.size();
    if (milliseconds > m_maxima[slot])
        m_maxima[slot] = milliseconds;
    // The numbered places put the average before the maximum: an average of 3 and a maximum of
    // 12.5 show as 3.0, then 12.50.
    m_lines[slot] = QStringLiteral("%1 - %3 - %2 ms")
                        .arg(text)
                        .arg(m_maxima[slot], 6, 'f', 2)
                        .arg(average, 4, 'f', 1);
}

QStringList QDialogDebugInfo::lines() const
{
    QMutexLocker lock(&m_lock);
    return m_lines;
}

// The line texts stay until the next report of their slot rebuilds them.
void QDialogDebugInfo::resetStatistics()
{
    QMutexLocker lock(&m_lock);
    for (int i = 0; i < m_maxima.size(); ++i) {
        m_maxima[i] = 0.0;
        m_histories[i].clear();
    }
}

void QDialogDebugInfo::paintEvent(QPaintEvent *)
{
    // A copy: the lock is not held while drawing.
    const QStringList shown = lines();
    QPainter painter(this);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const qreal d = devicePixelRatioF();
    for (int i = 0; i < shown.size(); ++i) {
        // Rows are 20 units high after a margin of 10: at ratio 1, slot 2 spans 50 to 70. An empty
        // slot leaves its row blank.
        const int top = int(10 * d + 20 * d * i);
        const int bottom = int(30 * d + 20 * d * i);
        m_textArea = QRect(QPoint(10, top), QPoint(width() + 10, bottom));
        if (!shown.at(i).isEmpty())
            painter.drawText(m_textArea, Qt::AlignLeft | Qt::AlignVCenter, shown.at(i));
    }
}

void QDialogDebugInfo::mousePressEvent(QMouseEvent *)
{
    resetStatistics();
}

void QDialogDebugInfo::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_repaintTimer)
        update();
    else
        QDialog::timerEvent(event);
}
