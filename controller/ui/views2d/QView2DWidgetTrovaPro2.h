#pragma once

#include "QView2DWidget.h"

// The controller's plan canvas: recomposes the picture only as often as its
// own cost allows (a full paint of T ms is followed by ceil(T / 40) - 1 paints
// that show the last picture again) and, on each tick of the plan editor's
// periodic refresh, takes the beams' live colours under the process lock,
// hides mapping shapes while a scene plays and then repaints only where a
// beam's look changed.
class QView2DWidgetTrovaPro2 : public QView2DWidget
{
public:
    explicit QView2DWidgetTrovaPro2(QWidget *parent = nullptr);
    ~QView2DWidgetTrovaPro2() override;

    void advance() override;
    int lastPaintMilliseconds() const { return lastPaintMs; }
    // For the pacing: what the last full paint cost.
    void setLastPaintMilliseconds(int ms) { lastPaintMs = ms; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lastPaintMs = 0;
    bool lastScenePlays = false;
};
