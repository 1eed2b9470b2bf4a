#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <QList>
#include <QRecursiveMutex>
#include <QRect>
#include <QStringList>

class QScrollBar;

// A small diagnostic window over the DALI log of the DALI control manager
// (daliCommandManager): the last 50 lines of commands sent, oldest at the
// top, repainted about 30 times a second (a coarse 33 ms timer on the GUI
// thread, which copies the log under the manager's lock). It shows itself
// when made. Lines that do not fit scroll: the scroll bar at the right
// keeps the newest line in view until the user scrolls up, and follows it
// again once scrolled back to the end.
//
// Q_OBJECT: the Tools entry finds an open one with findChildren.
class QDialogDaliDebug : public QDialog
{
    Q_OBJECT

public:
    explicit QDialogDaliDebug(QWidget *parent = nullptr);
    ~QDialogDaliDebug() override;

    // What the last paint drew (tests read it).
    QStringList shownLines() const;
    // Where the last paint put line i of shownLines(), in the window.
    QRect lineRect(int i) const;
    QScrollBar *scrollBar() const { return m_scroll; }

    static constexpr int RepaintMs = 33;
    static constexpr int LineHeight = 20;
    static constexpr int Margin = 10;
    // The height that shows every line of a full log.
    static int fullHeight();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The scroll bar's range for that many lines; at the end it stays there.
    void fitScrollBar(int lines);
    int contentHeight(int lines) const;

    // Held while painting.
    mutable QRecursiveMutex m_mutex;
    QRect m_textRect;
    QList<int> m_counters;
    QList<QList<double>> m_curves;
    QStringList m_shown;
    QBasicTimer m_timer;
    QScrollBar *m_scroll = nullptr;
    int m_offset = 0;
};
