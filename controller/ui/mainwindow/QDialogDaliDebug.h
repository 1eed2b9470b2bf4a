#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <QList>
#include <QRecursiveMutex>
#include <QRect>
#include <QStringList>

// A small diagnostic window over the DALI log of the DALI control manager
// (daliCommandManager): the last 50 lines of commands sent, oldest at the
// top, repainted about 30 times a second (a coarse 33 ms timer on the GUI
// thread, which copies the log under the manager's lock). It shows itself
// when made.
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

    static constexpr int RepaintMs = 33;
    static constexpr int LineHeight = 20;
    static constexpr int Margin = 10;

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Held while painting.
    mutable QRecursiveMutex m_mutex;
    QRect m_textRect;
    QList<int> m_counters;
    QList<QList<double>> m_curves;
    QStringList m_shown;
    QBasicTimer m_timer;
};
