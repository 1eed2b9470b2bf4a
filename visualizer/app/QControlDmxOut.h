#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

// The levels of one universe: a grid of 32 x 16 cells, channel n in column
// (n - 1) mod 32 and row (n - 1) div 32, each with its channel number in a
// strip at the bottom and a bar with the value above it. The grid, strips
// and numbers are drawn once per size and pixel ratio into a cache.
class QControlDmxOut : public QWidget
{
public:
    explicit QControlDmxOut(QWidget *parent = nullptr);

    // 512 values (fewer are taken as given, the rest 0).
    void setLevels(const QByteArray &values);
    // The 512 values of a zero-based universe of a frame of universes.
    void setLevels(const quint8 *frame, int universeIndex);
    const QByteArray &levels() const { return m_levels; }
    // The cell of a 1-based channel at the current size.
    QRect cellRect(int channel);
    bool hasBackgroundCache() const { return !m_background.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCellSize();
    void buildBackground();

    QImage m_background;
    QByteArray m_levels;
    quint8 m_cellWidth = 22;
    quint8 m_cellHeight = 32;
};
