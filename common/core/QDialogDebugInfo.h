#pragma once

#include <QDialog>
#include <QList>
#include <QRecursiveMutex>
#include <QStringList>

#include <atomic>

// Always-on-top developer window showing, one line per measuring point, how
// long recurring work takes: last value, average of the last 100 and maximum
// since the last reset (a mouse press resets). Reports come from any thread
// and never wait: one that comes while another thread holds the lines (the
// GUI copying them to paint) is left out. Reporting sites test current()
// first and do no timing work while it is null.
class QDialogDebugInfo : public QDialog
{
public:
    explicit QDialogDebugInfo(QWidget *parent = nullptr);
    ~QDialogDebugInfo() override;

    void addTiming(int slot, const QString &text, double milliseconds);

    // The process-wide overlay, or null when none exists.
    static QDialogDebugInfo *current();
    static void setCurrent(QDialogDebugInfo *overlay);

    // Snapshot of the lines, for inspection.
    QStringList lines() const;
    static constexpr int kHistorySize = 100;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void resetStatistics();

    QRect m_textArea;
    mutable QRecursiveMutex m_lock;
    QStringList m_lines;
    QList<double> m_maxima;
    QList<QList<double>> m_histories;
    int m_repaintTimer = 0;
};
