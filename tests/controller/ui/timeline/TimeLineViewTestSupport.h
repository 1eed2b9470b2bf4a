#pragma once

// What the timeline layer tests share: a timeline manager whose grid step
// the test sets, a timeline scene of the scene model with blocks and cues,
// and a generic view over it that draws the scene's rows (header column
// with the names, lanes with the blocks), as the timeline editor will.

#include "../../scene/SceneCommandTestSupport.h"

#include "QtTimeLineGenericView.h"
#include "QtTimeLineTimeControl.h"
#include "QtTimeLineManager.h"

#include <QApplication>
#include <QtTest>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

// Unscaled metrics: header width 125, time bar 20, navigation band 20,
// auto-scroll margin 60.
class TimeLineTestManager : public QtTimeLineManager
{
public:
    TimeLineTestManager() { initialise(); }
    ~TimeLineTestManager() override { setTargetScene(nullptr); }
    double gridStep() const override { return qIsNaN(step) ? QtTimeLineManager::gridStep() : step; }
    // Not a number: the ruler's step.
    double step = qQNaN();
};

// A view over the manager's target scene; records what the hooks get.
class TimeLineTestView : public QtTimeLineGenericView
{
public:
    explicit TimeLineTestView(QtTimeLineManager *manager, QWidget *parent = nullptr)
        : QtTimeLineGenericView(manager, parent)
        , timeLines(manager)
    {
        initialise();
    }

    static constexpr int RowHeight = 42;

    void durationEdited(const KVLTime &duration) override
    {
        editedDurations.append(duration.totalMsecs());
        durationsBeforeEdit.append(timeLines->targetDuration().totalMsecs());
        QtTimeLineGenericView::durationEdited(duration);
    }
    bool contentMousePressEvent(QMouseEvent *) override
    {
        ++contentPresses;
        return true;
    }
    void updateContent(bool) override { ++contentUpdates; }
    void cueEdited(int index, const KVLTime &time) override { editedCues.append(qMakePair(index, time.totalMsecs())); }
    bool keepsContentLayer() const override { return layered; }
    // The markers and overlays drawn over the content.
    void drawLiveOnly(QPainter *painter) { drawLive(painter); }
    void drawTimeLines(QPainter *painter) override
    {
        ++contentDraws;
        CRackForSceneWithTimeline *rack = timeLines->targetRack();
        const QRectF content = contentRect();
        const double header = timeLines->metric(1);
        painter->save();
        painter->fillRect(QRectF(0, content.top(), header, content.height()), timeLines->color(12));
        if (rack) {
            for (int i = 0; i < rack->getNumberOfTimeLines(); ++i) {
                CTimeLine *line = rack->getTimeLine(i);
                const QRectF row(0, content.top() + i * RowHeight, width(), RowHeight);
                painter->setPen(timeLines->color(0));
                painter->drawText(row.adjusted(8, 0, 0, 0).intersected(QRectF(0, row.top(), header, RowHeight)),
                                  Qt::AlignVCenter | Qt::AlignLeft, line->getName());
                painter->setClipRect(QRectF(header, content.top(), width() - header, content.height()));
                for (CTimeLineBlock *block : line->blocks()) {
                    const double x = positionOf(block->startTime());
                    const double w = timeLines->timeToPosition(block->duration(), false);
                    const QRectF r(x, row.top() + 3, w, RowHeight - 6);
                    painter->setPen(QPen(QColor(255, 255, 255, 120), 1));
                    painter->setBrush(timeLines->isBlockSelected(block) ? QColor(70, 140, 230) : QColor(60, 110, 170));
                    painter->drawRoundedRect(r, 2, 2);
                    painter->setPen(timeLines->color(0));
                    painter->drawText(r.adjusted(5, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, block->name());
                }
                painter->setClipping(false);
                painter->setPen(timeLines->color(9));
                painter->drawLine(QPointF(0, row.bottom() + 0.5), QPointF(width(), row.bottom() + 0.5));
            }
        }
        painter->setPen(timeLines->color(3));
        painter->drawLine(QPointF(header - 0.5, content.top()), QPointF(header - 0.5, content.bottom()));
        painter->restore();
    }

    QtTimeLineManager *timeLines;
    QList<int> editedDurations;
    // The target's duration when durationEdited came.
    QList<int> durationsBeforeEdit;
    QList<QPair<int, int>> editedCues;
    int contentPresses = 0;
    int contentUpdates = 0;
    // Whether the view keeps its content as a picture (as the timeline
    // editor's does), and how often the rows were drawn.
    bool layered = false;
    int contentDraws = 0;
};

// A scene of the scene model with two timelines, three blocks and a cue,
// targeted by a test manager, shown in a view of the given size.
struct TimeLineViewStage
{
    SceneCommandStage scene{2};
    TimeLineTestManager manager;
    TimeLineTestView view{&manager};

    explicit TimeLineViewStage(const QSize &size = QSize(1125, 300))
    {
        auto *a = scene.block(0, 25, 50);  // 1 s to 3 s
        a->setName(QStringLiteral("Wash"));
        auto *b = scene.block(0, 125, 75); // 5 s to 8 s
        b->setName(QStringLiteral("Chase"));
        auto *c = scene.block(1, 50, 100); // 2 s to 6 s
        c->setName(QStringLiteral("Position"));
        scene.scene->insertCue(new CTimeLineCue(KVLTime(0, 4, 0), QStringLiteral("Drop")));
        scene.scene->setDuration(KVLTime(0, 10, 0));
        manager.setTargetScene(scene.scene);
        view.resize(size);
        manager.setViewSize(size);
        for (CTimeLineCue *cue : scene.rack()->cues())
            view.timeControl()->appendCue(cue->getTime(), cue->getName(), QString(), cue->getColor());
        view.updateControl(true);
    }
    ~TimeLineViewStage() { manager.setTargetScene(nullptr); }

    CTimeLineBlock *blockAt(int line, int index) const { return scene.line(line)->getBlock(index); }

    // Press, moves and release of the left button with exact positions.
    void drag(const QPoint &from, const QList<QPoint> &moves, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&view, Qt::LeftButton, modifiers, from);
        for (const QPoint &p : moves) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view.mapToGlobal(p)), Qt::NoButton, Qt::LeftButton,
                             modifiers);
            QApplication::sendEvent(&view, &move);
        }
        QTest::mouseRelease(&view, Qt::LeftButton, modifiers, moves.isEmpty() ? from : moves.last());
    }
    void wheel(const QPoint &at, int angle, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(at), QPointF(view.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
};
