#include "QView2DWidgetTrovaPro2.h"

#include "CPerformanceTimeProbe.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRegion>

QView2DWidgetTrovaPro2::QView2DWidgetTrovaPro2(QWidget *parent)
    : QView2DWidget(parent)
{
}

QView2DWidgetTrovaPro2::~QView2DWidgetTrovaPro2() = default;

void QView2DWidgetTrovaPro2::advance()
{
    CPerformanceTimeProbe probe(QStringLiteral("Advance"), 1, 2);
    QView2DWidget::advance();
    const QRegion changed = takeNotedLiveLooks();
    bool scenePlays = false;
    {
        QTimerLocker lock(QStringLiteral("QView2DWidgetTrovaPro2::advance"), QTimerLocker::ReadOnly);
        if (auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow()))
            scenePlays = !show->getPlayingScenes().isEmpty();
    }
    setMappingsVisible(!scenePlays);
    // The plan is painted again only where beams' looks changed (mapping
    // previews ask for their own repaint); all of it the moment playing
    // starts or stops (mappings show or hide). Nothing when nothing moved.
    if (scenePlays != lastScenePlays) {
        update();
    } else if (!changed.isEmpty()) {
        // Beams side by side (a row or a grid of them) are painted as the
        // one rectangle round them: every widget the plan is composed over
        // paints its background under a clip of one rectangle faster than
        // under one of many, and the gaps between the beams are small.
        const QRect box = changed.boundingRect();
        qint64 area = 0;
        for (const QRect &r : changed)
            area += qint64(r.width()) * r.height();
        if (2 * area >= qint64(box.width()) * box.height())
            update(box);
        else
            update(changed);
    }
    lastScenePlays = scenePlays;
}

void QView2DWidgetTrovaPro2::paintEvent(QPaintEvent *event)
{
    lastPaintMs -= 40;
    if (lastPaintMs > 0) {
        setFullPaint(false);
        QView2DWidget::paintEvent(event);
        return;
    }
    CPerformanceTimeProbe probe(QStringLiteral("Drawing"), 2, 2);
    QElapsedTimer timer;
    timer.start();
    setFullPaint(true);
    QView2DWidget::paintEvent(event);
    lastPaintMs = int(timer.elapsed());
}
