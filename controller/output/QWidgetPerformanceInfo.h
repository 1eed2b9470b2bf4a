#pragma once

#include <QRecursiveMutex>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

// The live figures of the performance dialog: per group of stages, one line
// per stage with its latest text, the average of its newest 100 durations
// and its largest duration. Reports come from any thread and never wait:
// one that comes while another thread holds the rows (the GUI copying them
// to paint) is left out. Painting is paced by a 33 ms timer, never by the
// reports.
class QWidgetPerformanceInfo : public QWidget
{
public:
    explicit QWidgetPerformanceInfo(QWidget *parent = nullptr);
    ~QWidgetPerformanceInfo() override;

    void addTiming(int group, int line, const QString &text, double milliseconds);

    // The rows painted, in order: group titles, " - " lines and the empty
    // spacer row after each group.
    QStringList rows() const;
    // The line's text ("probe text - average - maximum ms"); empty when the
    // line never reported.
    QString lineText(int group, int line) const;
    int sampleCount(int group, int line) const;
    int groupCount() const;

    static constexpr int MaxSamples = 100;
    static constexpr int RefreshMs = 33;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Group
    {
        QStringList texts;
        QVector<double> maxima;
        QVector<QVector<double>> samples;
    };

    static QString groupTitle(int group);

    QRect textArea;
    mutable QRecursiveMutex lock;
    QVector<Group> groups;
    int refreshTimer = 0;
};
