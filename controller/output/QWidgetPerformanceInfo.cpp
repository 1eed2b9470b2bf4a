#include "QWidgetPerformanceInfo.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTimerEvent>

#include <mutex>

#include "QKvlStyle.h"
#include "QtKvlWord.h"

QWidgetPerformanceInfo::QWidgetPerformanceInfo(QWidget *parent)
    : QWidget(parent)
{
    refreshTimer = startTimer(RefreshMs, Qt::CoarseTimer);
}

QWidgetPerformanceInfo::~QWidgetPerformanceInfo()
{
    if (refreshTimer)
        killTimer(refreshTimer);
}

void QWidgetPerformanceInfo::addTiming(int group, int line, const QString &text, double milliseconds)
{
    if (group < 0 || line < 0)
        return;
    // The engine tick reports here: it never waits for the GUI thread, which
    // holds the lock while it copies the rows. A report that finds the lock
    // held is left out of the statistics.
    std::unique_lock<QRecursiveMutex> guard(lock, std::try_to_lock);
    if (!guard.owns_lock())
        return;
    if (group >= groups.size())
        groups.resize(group + 1);
    Group &g = groups[group];
    if (line >= g.texts.size()) {
        while (g.texts.size() <= line)
            g.texts.append(QString());
        g.maxima.resize(line + 1);
        g.samples.resize(line + 1);
    }
    QVector<double> &samples = g.samples[line];
    samples.append(milliseconds);
    if (samples.size() > MaxSamples)
        samples.removeFirst();
    double sum = 0.0;
    for (double v : qAsConst(samples))
        sum += v;
    const double average = sum / samples.size();
    if (milliseconds > g.maxima[line])
        g.maxima[line] = milliseconds;
    g.texts[line] = QStringLiteral("%1 - %3 - %2 ms")
                        .arg(text)
                        .arg(g.maxima[line], 6, 'f', 2)
                        .arg(average, 4, 'f', 1);
}

QString QWidgetPerformanceInfo::groupTitle(int group)
{
    switch (group) {
    case 0:
        return QtKvlWord::tr(QStringLiteral("Main process"), 0, -1, false);
    case 2:
        return QtKvlWord::tr(QStringLiteral("Fixture view"), 0, -1, false);
    case 3:
        return QtKvlWord::tr(QStringLiteral("Timeline view"), 0, -1, false);
    default:
        return QString();
    }
}

QStringList QWidgetPerformanceInfo::rows() const
{
    QMutexLocker guard(&lock);
    QStringList out;
    for (int g = 0; g < groups.size(); ++g) {
        out << groupTitle(g);
        for (const QString &text : groups.at(g).texts) {
            if (!text.isEmpty())
                out << QStringLiteral(" - ") + text;
        }
        out << QString();
    }
    return out;
}

QString QWidgetPerformanceInfo::lineText(int group, int line) const
{
    QMutexLocker guard(&lock);
    if (group < 0 || group >= groups.size())
        return QString();
    return groups.at(group).texts.value(line);
}

int QWidgetPerformanceInfo::sampleCount(int group, int line) const
{
    QMutexLocker guard(&lock);
    if (group < 0 || group >= groups.size())
        return 0;
    const Group &g = groups.at(group);
    return line >= 0 && line < g.samples.size() ? g.samples.at(line).size() : 0;
}

int QWidgetPerformanceInfo::groupCount() const
{
    QMutexLocker guard(&lock);
    return groups.size();
}

void QWidgetPerformanceInfo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int rowHeight = int(QKvlStyle::scaledValue(20));
    const int left = int(QKvlStyle::scaledValue(10));
    int y = int(QKvlStyle::scaledValue(10));
    textArea = rect().adjusted(left, y, 0, 0);
    const QStringList all = rows();
    for (const QString &row : all) {
        if (!row.isEmpty())
            painter.drawText(QRect(left, y, width() - left, rowHeight), Qt::AlignLeft, row);
        y += rowHeight;
    }
}

void QWidgetPerformanceInfo::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == refreshTimer)
        update();
    else
        QWidget::timerEvent(event);
}
