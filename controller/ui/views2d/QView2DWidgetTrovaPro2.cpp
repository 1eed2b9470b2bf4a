#include "QView2DWidgetTrovaPro2.h"

#include "CPerformanceTimeProbe.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

#include <QElapsedTimer>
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
    const QRegion changed = refreshLiveColours();
    bool scenePlays = false;
    {
        QTimerLocker lock(QStringLiteral("QView2DWidgetTrovaPro2::advance"));
        if (auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow()))
            scenePlays = !show->getPlayingScenes().isEmpty();
    }
    setMappingsVisible(!scenePlays);
    // While a scene plays only its beams move: the plan is painted again
    // where their look changed. Otherwise (mapping previews, the moment
    // playing starts or stops) all of it.
    if (!scenePlays || scenePlays != lastScenePlays)
        update();
    else if (!changed.isEmpty())
        update(changed);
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
